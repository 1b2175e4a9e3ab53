// The road of one job through the whole program, as the workshop lives it: a
// first start in an empty program folder, the first administrator, the main
// window's menu and toolbar opening the registers, a client, his car, a part
// and a service, an order opened for the car, found again in the query window,
// altered and deleted; then a counter clerk who logs in and finds the
// administrator's menus closed to him. Real windows, real keys and clicks,
// scripted boxes: what one window hands the next is what this test checks.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "orders/OrderQuery.h"
#include "orders/frmOSAbre.h"
#include "orders/frmOSAltera.h"
#include "orders/frmOSConsulta.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/Ini.h"
#include "platform/ListView.h"
#include "platform/Program.h"
#include "platform/PtBr.h"
#include "registers/frmCadaCliente.h"
#include "registers/frmCadaPecas.h"
#include "registers/frmCadaVeiculos.h"
#include "shell/Operators.h"
#include "shell/StartUp.h"
#include "shell/frmMDI.h"
#include "shell/frmSenha.h"
#include "shell/frmSenhaManut.h"
#include "shell/frmSplash.h"
#include "support/OperatorSteps.h"
#include "support/ScriptedDialogs.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

namespace {

// Shows, activates and waits for the window. The ASSERT returns only from this helper, so a failed
// activation is recorded but the calling test goes on.
void showActive(QWidget* w) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// Looks up a control by window name and object name, defaulting to a line edit. If the window is
// not open or the control is missing, it records a failure naming both and returns null, so
// callers that use the result check it first, as click does.
template <class T = QLineEdit>
T* ctl(const QString& form, const QString& name) {
    Form* f = Forms::find(form);
    T* c = f ? f->findChild<T*>(name) : nullptr;
    EXPECT_NE(c, nullptr) << form.toStdString() << "." << name.toStdString();
    return c;
}

// Returns a marker text instead of null, so a missing label fails the comparison rather than being
// dereferenced.
QString labelText(const QString& form, const QString& name) {
    auto* l = ctl<QLabel>(form, name);
    return l ? l->text() : QStringLiteral("<missing>");
}

// Sends a real mouse click, so the button's clicked handler runs as it would for the operator.
void click(const QString& form, const QString& name) {
    auto* b = ctl<QPushButton>(form, name);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Types into a field (its text replaced) and leaves it with Enter, which the
// windows turn into a move to the next field, so its lost-focus handler runs.
void typeAndLeave(const QString& form, const QString& name, const QString& text) {
    ::typeAndLeave(ctl<QWidget>(form, name), text);
}
// Types into an editable drop-down without leaving it.
void typeInto(const QString& form, const QString& name, const QString& text) {
    ::typeInto(ctl<QComboBox>(form, name), text);
}

// Rows are counted from 1, as the list's count and text use them, so the model index is one less.
// Clicking the centre of the row's first column selects it, so the window's click handler loads
// that row.
void clickRow(ListView* list, int index) {
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->count(), index);
    const QRect r = list->visualRect(list->model()->index(index - 1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// Drives the real program through its windows. Counters record how often the start-up paused and
// how often the login and the operators window ran. The two hooks hold what each test does inside
// those modal windows.
class EndToEnd : public ::testing::Test {
  protected:
    // Windows and program state left from earlier tests are cleared first. The start-up pause is
    // replaced by a counter.
    void SetUp() override {
        Forms::discardAll();
        flushClosed();
        StartedProgram::reset();
        StartUp::setPause([this] { ++pauses_; });
        // The real windows, whatever stand-ins other test files registered.
        Forms::registerForm("frmOSAbre", [] { return new frmOSAbre; });
        Forms::registerForm("frmOSAltera", [] { return new frmOSAltera; });
        Forms::registerForm("frmOSConsulta", [] { return new frmOSConsulta; });
        Forms::registerForm("frmCadaCliente", [] { return new frmCadaCliente; });
        Forms::registerForm("frmCadaVeiculos", [] { return new frmCadaVeiculos; });
        Forms::registerForm("frmCadaPecas", [] { return new frmCadaPecas; });
        // The modal dialogs are driven in place: each runner gets the loaded
        // window and does what the operator would do in it.
        frmSenha::setModalRunner([this](frmSenha& w) {
            // Each modal login is counted even when no hook is set, and an empty hook leaves the
            // window untouched.
            ++logins_;
            if (inLogin_) inLogin_(w);
        });
        frmSenhaManut::setModalRunner([this](frmSenhaManut& w) {
            // The operators window is counted the same way, whether or not a hook acts in it.
            ++operatorWindows_;
            if (inOperators_) inOperators_(w);
        });
    }
    // Open windows go first, then the main window itself, then the deferred closes are processed,
    // and only then is the program run ended.
    void TearDown() override {
        Forms::discardAll();
        delete frmMDI::existing();
        flushClosed();
        StartedProgram::end();
    }

    // A run of the program: the start-up window's load up to the login.
    void startProgram() {
        // The splash window lives on the stack for this run. Its load does the start-up work,
        // including the login through the modal runner, and its log is kept for the checks.
        frmSplash splash;
        splash.Form_Load();
        startLog_ = splash.logText();
    }
    // The program ends and starts again in the same folder.
    void restartProgram() {
        // Runs the same teardown as between tests. Then the single-instance lock is released and
        // program-wide values are reset, so the second start in the same folder runs through the
        // whole start-up again.
        Forms::discardAll();
        delete frmMDI::existing();
        flushClosed();
        StartUp::releaseInstanceLock();
        resetProgramValues();
        startProgram();
    }

    // Fills the operators window's fields for a new operator and presses
    // "Incluir" (Enter on the button the last password field leads to).
    static void addOperatorThroughWindow(frmSenhaManut& w, const char* code, const char* name,
                                         const char* password, bool admin) {
        // Finds a line edit of the operators window by object name.
        auto txt = [&w](const char* n) { return w.findChild<QLineEdit*>(QString::fromLatin1(n)); };
        ::typeAndLeave(txt("txtCodigo"), QString::fromLatin1(code));
        ::typeAndLeave(txt("txtNome"), QString::fromLatin1(name));
        // The passwords are typed without leaving their fields, unlike the code and the name.
        QTest::keyClicks(txt("txtSenha"), password);
        QTest::keyClicks(txt("txtConfirma"), password);
        auto* chk = w.findChild<QCheckBox*>(QStringLiteral("chkAdmin"));
        // The check box is clicked only when it is shown and in the wrong state. The click lands
        // near its left edge, at half its height.
        if (chk && chk->isVisible() && chk->isChecked() != admin)
            QTest::mouseClick(chk, Qt::LeftButton, {}, QPoint(5, chk->height() / 2));
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnIncluir")), Qt::LeftButton);
    }

    static void logIn(frmSenha& w, const char* code, const char* password) {
        showActive(&w);
        ::typeAndLeave(w.txtCodigo(), QString::fromLatin1(code));
        // The code field was left with Enter so its handler ran. The password is cleared before
        // typing so nothing already in it stays.
        w.txtSenha()->setFocus();
        w.txtSenha()->clear();
        QTest::keyClicks(w.txtSenha(), password);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    }

    // Presses a button that asks before it writes, answers Yes, and checks
    // that the question was the only box shown.
    void clickAndConfirm(const QString& form, const QString& button, const QString& question) {
        // The Yes answer is queued before the click, because the question appears during it.
        boxes_.answer(MsgResult::Yes);
        click(form, button);
        // Comparing the whole list catches any extra box the write raised.
        EXPECT_EQ(boxes_.texts(), QStringList{question}) << button.toStdString();
        boxes_.clear();
    }

    Database& db() { return BancoDados(); }
    frmMDI* mdi() { return frmMDI::existing(); }
    // A missing or disabled item stops the test, since an operator could not pick it either.
    void runMenu(const char* item) {
        QAction* a = mdi()->item(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        ASSERT_TRUE(a->isEnabled()) << item;
        a->trigger();
    }
    void clickToolbar(int index) {
        // Clicks the widget the toolbar shows for the numbered button, not the action itself.
        QWidget* b = mdi()->toolbar()->widgetForAction(mdi()->toolbarButton(index));
        ASSERT_NE(b, nullptr) << index;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The child window of that name as the main window shows it.
    Form* child(const char* name) {
        // The window must be open, visible and inside the main window's MDI area, checked by
        // walking up its parents.
        Form* f = Forms::find(QString::fromLatin1(name));
        EXPECT_NE(f, nullptr) << name;
        if (f) {
            EXPECT_TRUE(f->isVisible()) << name;
            bool inside = false;
            for (QWidget* p = f->parentWidget(); p; p = p->parentWidget())
                if (p == mdi()->mdiArea()) inside = true;
            EXPECT_TRUE(inside) << name << " is not a child of the main window";
        }
        return f;
    }

    TempProgramFolder home_;
    ScriptedDialogs boxes_;
    int pauses_ = 0;
    int logins_ = 0;
    int operatorWindows_ = 0;
    QString startLog_;
    // Hooks that run inside the modal login and operators windows. Each test sets them before the
    // start or menu item that opens those windows.
    std::function<void(frmSenha&)> inLogin_;
    std::function<void(frmSenhaManut&)> inOperators_;
};

TEST_F(EndToEnd, OneJobFromTheFirstStartToTheDeletedOrder) {
    // ---- 1. First start, first administrator, login --------------------------------
    bool noticeAtLogin = false;
    // On the first start, the login's maintenance button opens the operators window. This hook
    // adds the first administrator there and cancels out of the window.
    inOperators_ = [](frmSenhaManut& w) {
        showActive(&w);
        addOperatorThroughWindow(w, "1", "chefe", "abc123", true);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnCancelar")), Qt::LeftButton);
    };
    // The login opens with its animated notice running. Pressing maintenance must stop the notice
    // before the administrator logs in.
    inLogin_ = [&noticeAtLogin](frmSenha& w) {
        noticeAtLogin = w.tmrAnima()->isActive();
        showActive(&w);
        QTest::mouseClick(w.btnManutencao(), Qt::LeftButton);
        EXPECT_FALSE(w.tmrAnima()->isActive());
        logIn(w, "1", "abc123");
    };
    // The program folder starts with no configuration file.
    ASSERT_FALSE(QFile::exists(home_.file("config.ini")));
    // The whole start-up runs here, login included, before the main window is checked.
    startProgram();
    EXPECT_EQ(boxes_.count(), 0) << boxes_.texts().join('|').toStdString();
    EXPECT_EQ(Program::endRequests(), 0);
    // One start makes three pauses, with no message box and no request to end the program.
    EXPECT_EQ(pauses_, 3);
    EXPECT_EQ(logins_, 1);
    EXPECT_EQ(operatorWindows_, 1);
    EXPECT_TRUE(noticeAtLogin);
    EXPECT_TRUE(startLog_.contains(QStringLiteral("Iniciando Banco de Dados - OK")));
    EXPECT_TRUE(QFile::exists(home_.file("config.ini")));
    EXPECT_EQ(ReadIni("Config", "Nome"), QStringLiteral("Velutra"));
    EXPECT_EQ(ReadIni("Config", "LayoutOS"), QStringLiteral("1"));
    EXPECT_TRUE(QFile::exists(home_.file("dados/dados.db")));
    // The administrator's name was typed in lowercase and is stored in uppercase. He is the
    // logged-in operator, shown as a two-digit code on the main window's panel.
    const auto chefe = Operators::find(db(), 1);
    ASSERT_TRUE(chefe);
    EXPECT_EQ(chefe->nome, QStringLiteral("CHEFE"));
    EXPECT_TRUE(chefe->admin);
    EXPECT_EQ(CodOperador, 1);
    ASSERT_NE(mdi(), nullptr);
    showActive(mdi());
    EXPECT_EQ(mdi()->panel(1)->text(), QStringLiteral("Operador: 01"));
    // The first start has created every one of these tables in the data file.
    for (const char* table :
         {"Clientes",  "Veiculos",   "Pecas",         "Fornecedores",  "OrdemServico", "OSPecas",
          "Caixa",     "Banco1",     "Banco2",        "ContasReceber", "ContasPagar",  "Cheques",
          "Fiados",    "ContaFiado", "NotasEntradas", "NotasPecas",    "Estoque",      "Combos",
          "Orcamento", "OrcaPecas",  "Senha"})
        EXPECT_TRUE(db().hasTable(QString::fromLatin1(table))) << table;
    // An administrator has every menu.
    for (const char* m : {"mnuMovimentacoes", "mnuConfig", "mnuRelatorios"})
        EXPECT_TRUE(mdi()->menu(QString::fromLatin1(m))->menuAction()->isEnabled()) << m;
    // Written before any register window opens.
    ASSERT_TRUE(WriteIni("Config", "PreencheCadastroAutomatico", "N"));

    // ---- 2. The registers through the menu and the toolbar --------------------------
    runMenu("itmCadaClie");
    // Opened from the menu, the register is a child of the main window with its title set.
    Form* clientes = child("frmCadaCliente");
    ASSERT_NE(clientes, nullptr);
    EXPECT_EQ(clientes->windowTitle(), QStringLiteral("Velutra - [Cadastro de Clientes]"));
    clickToolbar(1);  // the same window, brought forward
    EXPECT_EQ(Forms::find("frmCadaCliente"), clientes);
    EXPECT_EQ(mdi()->mdiArea()->subWindowList().size(), 1);
    // Closed, and opened again from the toolbar alone.
    click("frmCadaCliente", "btnVoltar");
    // The close is deferred; flushing it lets the window count as closed.
    flushClosed();
    EXPECT_FALSE(Forms::isOpen("frmCadaCliente"));
    // The toolbar alone opens the register anew, and it is still the only child window.
    clickToolbar(1);
    clientes = child("frmCadaCliente");
    ASSERT_NE(clientes, nullptr);
    EXPECT_EQ(mdi()->mdiArea()->subWindowList().size(), 1);
    // Each field is left with Enter so its handler runs; the text is stored in uppercase.
    typeAndLeave("frmCadaCliente", "txtNome", "maria das dores");
    typeAndLeave("frmCadaCliente", "txtEndereco", "rua do sol");
    typeAndLeave("frmCadaCliente", "txtNumero", "45");
    typeAndLeave("frmCadaCliente", "txtFone1", "1332221111");
    // Only the confirmation question may appear. The new client then appears in the table and in
    // the window's list.
    clickAndConfirm("frmCadaCliente", "btnIncluir", "Confirma a Inclusão");
    const auto clientRows = db().rows("SELECT Codigo, Nome, Endereco, Numero FROM Clientes");
    ASSERT_EQ(clientRows.size(), 1u);
    const qint64 client = clientRows[0][0].toLongLong();
    EXPECT_EQ(clientRows[0][1].toString(), "MARIA DAS DORES");
    EXPECT_EQ(clientRows[0][2].toString(), "RUA DO SOL");
    EXPECT_EQ(ctl<ListView>("frmCadaCliente", "Lista")->count(), 1);

    runMenu("itmCadaVeiculos");
    ASSERT_NE(child("frmCadaVeiculos"), nullptr);
    // Leaving the client code field rewrites the typed code in its formatted form and fills in the
    // client's name.
    typeAndLeave("frmCadaVeiculos", "txtCodCliente", QString::number(client));
    EXPECT_EQ(ctl("frmCadaVeiculos", "txtCodCliente")->text(), PtBr::code(client));
    EXPECT_EQ(labelText("frmCadaVeiculos", "lblNomeCliente"), "MARIA DAS DORES");
    // The drop-down keeps focus. The brand, typed in lowercase, is stored in uppercase, as is the
    // plate.
    typeInto("frmCadaVeiculos", "cboMarca", "fiat palio");
    typeAndLeave("frmCadaVeiculos", "txtAno", "2012");
    typeAndLeave("frmCadaVeiculos", "txtPlaca", "pex2024");
    typeAndLeave("frmCadaVeiculos", "txtChassi", "9bd17122ze7123456");
    clickAndConfirm("frmCadaVeiculos", "btnIncluir", "Confirma a Inclusão");
    const auto vehicleRows =
        db().rows("SELECT Codigo, CodCliente, MarcaModelo, Placas, Chassi FROM Veiculos");
    ASSERT_EQ(vehicleRows.size(), 1u);
    const qint64 vehicle = vehicleRows[0][0].toLongLong();
    EXPECT_EQ(vehicleRows[0][1].toLongLong(), client);
    EXPECT_EQ(vehicleRows[0][2].toString(), "FIAT PALIO");
    EXPECT_EQ(vehicleRows[0][3].toString(), "PEX2024");

    runMenu("itmCadaPecas");
    ASSERT_NE(child("frmCadaPecas"), nullptr);
    // A part with stock control.
    EXPECT_TRUE(ctl<QRadioButton>("frmCadaPecas", "optPeca")->isChecked());
    EXPECT_TRUE(ctl<QRadioButton>("frmCadaPecas", "optSim")->isChecked());
    typeAndLeave("frmCadaPecas", "txtNome", "pastilha de freio");
    typeInto("frmCadaPecas", "cboMarca", "palio");
    // Of the figures typed here, the 10 entered as current stock is the amount the stock ledger
    // holds afterwards.
    typeAndLeave("frmCadaPecas", "txtCusto", "20");
    typeAndLeave("frmCadaPecas", "txtVenda", "33,33");
    typeAndLeave("frmCadaPecas", "txtEstoque", "2");
    typeAndLeave("frmCadaPecas", "txtEstoqueAtual", "10");
    clickAndConfirm("frmCadaPecas", "btnIncluir", "Confirma a Inclusão");
    // A service.
    QTest::mouseClick(ctl<QRadioButton>("frmCadaPecas", "optServico"), Qt::LeftButton, {},
                      QPoint(5, 5));
    // The service option must hold before stock control is set to no.
    ASSERT_TRUE(ctl<QRadioButton>("frmCadaPecas", "optServico")->isChecked());
    QTest::mouseClick(ctl<QRadioButton>("frmCadaPecas", "optNao"), Qt::LeftButton, {},
                      QPoint(5, 5));
    typeAndLeave("frmCadaPecas", "txtNome", "troca de pastilhas");
    typeInto("frmCadaPecas", "cboMarca", "geral");
    typeAndLeave("frmCadaPecas", "txtCusto", "0");
    typeAndLeave("frmCadaPecas", "txtVenda", "45,5");
    clickAndConfirm("frmCadaPecas", "btnIncluir", "Confirma a Inclusão");
    // Ordered by code, the part comes first and the service second.
    const auto partRows = db().rows(
        "SELECT Codigo, Nome, PS, ValorVenda, ControlaEstoque FROM Pecas ORDER BY Codigo");
    ASSERT_EQ(partRows.size(), 2u);
    const qint64 part = partRows[0][0].toLongLong();
    const qint64 service = partRows[1][0].toLongLong();
    EXPECT_EQ(partRows[0][2].toString(), "P");
    EXPECT_DOUBLE_EQ(partRows[0][3].toDouble(), 33.33);
    // The part controls stock and the service does not.
    EXPECT_NE(partRows[0][4].toInt(), 0);
    EXPECT_EQ(partRows[1][2].toString(), "S");
    EXPECT_DOUBLE_EQ(partRows[1][3].toDouble(), 45.5);
    EXPECT_EQ(partRows[1][4].toInt(), 0);
    EXPECT_DOUBLE_EQ(
        db().scalar("SELECT Estoque FROM Estoque WHERE CodPeca = ?", {part}).toDouble(), 10.0);

    // ---- 3. The order for the car -----------------------------------------------------
    runMenu("itmOSAbrir");
    // Typing the plate into the vehicle field finds the car. The field is rewritten with the
    // vehicle's code and the client and model labels are filled, with no box shown.
    ASSERT_NE(child("frmOSAbre"), nullptr);
    typeAndLeave("frmOSAbre", "txtCodVeiculo", "pex2024");
    EXPECT_EQ(boxes_.count(), 0) << boxes_.texts().join('|').toStdString();
    EXPECT_EQ(ctl("frmOSAbre", "txtCodVeiculo")->text(), PtBr::code(vehicle));
    EXPECT_EQ(labelText("frmOSAbre", "lblNome"), "MARIA DAS DORES");
    EXPECT_EQ(labelText("frmOSAbre", "lblMarca"), "FIAT PALIO");
    typeAndLeave("frmOSAbre", "txtKm", "45300");
    // Leaving the part code field fills the description with the part's registered name.
    typeAndLeave("frmOSAbre", "txtCodPeca", QString::number(part));
    EXPECT_EQ(ctl<QComboBox>("frmOSAbre", "txtDescricao")->currentText(), "PASTILHA DE FREIO");
    typeAndLeave("frmOSAbre", "txtQuantidade", "3");
    click("frmOSAbre", "btnItemAdd");
    // The service is picked from the parts register, still open from the menu:
    // F1 in the code field brings it forward, a double-click on its row hands
    // the code back.
    auto* codPeca = ctl("frmOSAbre", "txtCodPeca");
    // F1 in the part code field sets the search mode for order parts. It brings the parts
    // register, already open, forward as the active child.
    codPeca->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(codPeca, Qt::Key_F1);
    EXPECT_EQ(ModoAbertura, ModoBuscaPecaOS);
    ASSERT_TRUE(Forms::isOpen("frmCadaPecas"));
    EXPECT_EQ(mdi()->mdiArea()->activeSubWindow()->widget(), Forms::find("frmCadaPecas"));
    auto* pecasLista = ctl<ListView>("frmCadaPecas", "Lista");
    int serviceRow = 0;
    // The service's row is found by its code in the first column, with rows counted from 1.
    for (int i = 1; i <= pecasLista->count(); ++i)
        if (pecasLista->text(i) == PtBr::code(service)) serviceRow = i;
    ASSERT_GT(serviceRow, 0);
    {
        // A single click selects the row before the double-click hands its code back.
        const QRect r = pecasLista->visualRect(pecasLista->model()->index(serviceRow - 1, 0));
        QTest::mouseClick(pecasLista->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(pecasLista->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The register closes after handing the code back. The code field then holds it and has the
    // focus, and the order window is active again.
    flushClosed();
    EXPECT_FALSE(Forms::isOpen("frmCadaPecas"));
    EXPECT_EQ(codPeca->text(), PtBr::code(service));
    EXPECT_EQ(QApplication::focusWidget(), codPeca);
    EXPECT_EQ(mdi()->mdiArea()->activeSubWindow()->widget(), Forms::find("frmOSAbre"));
    // Enter on the code field loads the service's description.
    QTest::keyClick(codPeca, Qt::Key_Return);
    EXPECT_EQ(ctl<QComboBox>("frmOSAbre", "txtDescricao")->currentText(), "TROCA DE PASTILHAS");
    typeAndLeave("frmOSAbre", "txtQuantidade", "1");
    click("frmOSAbre", "btnItemAdd");
    EXPECT_EQ(boxes_.count(), 0) << boxes_.texts().join('|').toStdString();
    auto* aberta = ctl<ListView>("frmOSAbre", "Lista");
    ASSERT_EQ(aberta->count(), 2);
    EXPECT_EQ(aberta->row(1),
              QStringList({PtBr::code(part), "P", "03", "PASTILHA DE FREIO", "33,33", "99,99"}));
    EXPECT_EQ(aberta->row(2), QStringList({PtBr::code(service), "S", "01", "TROCA DE PASTILHAS",
                                           "45,50", "45,50"}));
    EXPECT_EQ(labelText("frmOSAbre", "lblTotal"), "145,49");
    clickAndConfirm("frmOSAbre", "btnIncluir", "Confirma Inclusão");
    const auto orders =
        db().rows("SELECT Codigo, CodCliente, CodVeiculo, Valor, EmAberto, KM FROM OrdemServico");
    ASSERT_EQ(orders.size(), 1u);
    const qint64 os = orders[0][0].toLongLong();
    EXPECT_EQ(orders[0][1].toLongLong(), client);
    EXPECT_EQ(orders[0][2].toLongLong(), vehicle);
    // The value is a double, so it is compared after rounding to cents. The order stays open and
    // keeps the typed kilometres.
    EXPECT_EQ(PtBr::roundCents(orders[0][3].toDouble()), 145.49);
    EXPECT_NE(orders[0][4].toInt(), 0);
    EXPECT_EQ(orders[0][5].toString(), "45300");
    const auto items = db().rows(
        "SELECT CodPeca, Quantidade, Descricao, ValorUnit, PSA FROM OSPecas WHERE CodOS = ? "
        "ORDER BY Codigo",
        {os});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0][0].toLongLong(), part);
    EXPECT_DOUBLE_EQ(items[0][1].toDouble(), 3);
    EXPECT_DOUBLE_EQ(items[0][3].toDouble(), 33.33);
    EXPECT_EQ(items[0][4].toString(), "P");
    EXPECT_EQ(items[1][0].toLongLong(), service);
    EXPECT_EQ(items[1][2].toString(), "TROCA DE PASTILHAS");
    EXPECT_EQ(items[1][4].toString(), "S");
    // Opening the order takes nothing from stock (closing does): the ledger
    // holds only the opening rows of the part and of the service.
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM Estoque WHERE Descricao <> 'ENTRADA INICIAL'").toInt(),
        0);
    // The part's latest ledger row still holds the 10 it was registered with.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Estoque FROM Estoque WHERE CodPeca = ? ORDER BY Codigo "
                                 "DESC LIMIT 1",
                                 {part})
                         .toDouble(),
                     10.0);

    // ---- 4. The query window finds it by plate and by client --------------------------
    runMenu("itmOSConsultar");
    ASSERT_NE(child("frmOSConsulta"), nullptr);
    auto* consulta = ctl<ListView>("frmOSConsulta", "Lista");
    const struct {
        int field;
        const char* text;
    } searches[] = {{OrderQuery::SearchPlates, "pex2024"}, {OrderQuery::SearchClient, "dores"}};
    for (const auto& s : searches) {
        SCOPED_TRACE(s.text);
        ctl<QComboBox>("frmOSConsulta", "cboPesquisa")->setCurrentIndex(s.field);
        auto* texto = ctl("frmOSConsulta", "txtTexto");
        texto->setFocus();
        texto->clear();
        QTest::keyClicks(texto, s.text);
        click("frmOSConsulta", "btnPesquisar");
        EXPECT_EQ(boxes_.count(), 0) << boxes_.texts().join('|').toStdString();
        ASSERT_EQ(consulta->count(), 1);
        EXPECT_EQ(consulta->text(1), PtBr::code(os));
        clickRow(consulta, 1);
        EXPECT_EQ(labelText("frmOSConsulta", "lblCodigo"), PtBr::code(os));
        EXPECT_EQ(labelText("frmOSConsulta", "lblNome"), "MARIA DAS DORES");
        EXPECT_EQ(labelText("frmOSConsulta", "lblMarca"), "FIAT PALIO");
        EXPECT_EQ(labelText("frmOSConsulta", "lblPlacas"), "PEX2024");
        EXPECT_EQ(labelText("frmOSConsulta", "lblKm"), "45300");
        EXPECT_EQ(labelText("frmOSConsulta", "lblValor"), "145,49");
        EXPECT_EQ(labelText("frmOSConsulta", "lblOsAberta"), "SIM");
        auto* pecas = ctl<ListView>("frmOSConsulta", "lstPecas");
        ASSERT_EQ(pecas->count(), 2);
        EXPECT_EQ(pecas->row(1), QStringList({PtBr::code(part), "P", "03", "PASTILHA DE FREIO",
                                              "33,33", "99,99"}));
        EXPECT_EQ(pecas->row(2), QStringList({PtBr::code(service), "S", "01", "TROCA DE PASTILHAS",
                                              "45,50", "45,50"}));
        click("frmOSConsulta", "btnTodos");
    }

    // The query window hands the clicked order to the alteration window and
    // closes.
    clickRow(consulta, 1);
    // The selected order is handed to the alteration window. That window opens with the code, the
    // client and both items loaded, and the query window closes.
    click("frmOSConsulta", "btnOSAltera");
    flushClosed();
    EXPECT_FALSE(Forms::isOpen("frmOSConsulta"));
    ASSERT_NE(child("frmOSAltera"), nullptr);
    EXPECT_EQ(ctl("frmOSAltera", "txtCodOS")->text(), PtBr::code(os));
    EXPECT_EQ(labelText("frmOSAltera", "lblNome"), "MARIA DAS DORES");
    EXPECT_EQ(ctl<ListView>("frmOSAltera", "Lista")->count(), 2);
    // Closed here so the menu opens the alteration window afresh.
    click("frmOSAltera", "btnVoltar");
    flushClosed();

    // ---- 5. Altered with a typed line, then deleted ----------------------------------
    runMenu("itmOSAltera");
    ASSERT_NE(child("frmOSAltera"), nullptr);
    // Leaving the order code field loads the order.
    typeAndLeave("frmOSAltera", "txtCodOS", QString::number(os));
    EXPECT_EQ(boxes_.count(), 0) << boxes_.texts().join('|').toStdString();
    EXPECT_EQ(labelText("frmOSAltera", "lblNome"), "MARIA DAS DORES");
    EXPECT_EQ(labelText("frmOSAltera", "lblPlacas"), "PEX2024");
    auto* altera = ctl<ListView>("frmOSAltera", "Lista");
    ASSERT_EQ(altera->count(), 2);
    EXPECT_EQ(labelText("frmOSAltera", "lblTotal"), "145,49");
    // This line has no part code, only a quantity, a unit value and a typed description.
    typeAndLeave("frmOSAltera", "txtQuantidade", "2");
    typeAndLeave("frmOSAltera", "txtValor", "12,5");
    typeInto("frmOSAltera", "txtDescricao", "lavagem");
    click("frmOSAltera", "btnItemAdd");
    EXPECT_EQ(boxes_.count(), 0) << boxes_.texts().join('|').toStdString();
    ASSERT_EQ(altera->count(), 3);
    // The line is added with code 0000 and kind A. 2 × 12,50 = 25,00, so the total goes from
    // 145,49 to 170,49.
    EXPECT_EQ(altera->row(3), QStringList({"0000", "A", "02", "LAVAGEM", "12,50", "25,00"}));
    EXPECT_EQ(labelText("frmOSAltera", "lblTotal"), "170,49");
    // Written at once, the order's value with it.
    const auto typed = db().rows(
        "SELECT CodPeca, Quantidade, Descricao, ValorUnit, PSA FROM OSPecas WHERE CodOS = ? AND "
        "Descricao = 'LAVAGEM'",
        {os});
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0][0].toLongLong(), 0);
    EXPECT_DOUBLE_EQ(typed[0][1].toDouble(), 2);
    EXPECT_DOUBLE_EQ(typed[0][3].toDouble(), 12.5);
    EXPECT_EQ(typed[0][4].toString(), "A");
    EXPECT_EQ(PtBr::roundCents(
                  db().scalar("SELECT Valor FROM OrdemServico WHERE Codigo = ?", {os}).toDouble()),
              170.49);

    // Deleting removes the order and all its items and clears the window.
    clickAndConfirm("frmOSAltera", "btnExcluir", "Excluir a Ordem de Serviço selecionada");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM OrdemServico").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM OSPecas").toInt(), 0);
    EXPECT_EQ(altera->count(), 0);
    EXPECT_EQ(labelText("frmOSAltera", "lblNome"), "");
    // The query window no longer lists it.
    runMenu("itmOSConsultar");
    ASSERT_NE(child("frmOSConsulta"), nullptr);
    // The query window, opened after the deletion, lists no order.
    EXPECT_EQ(ctl<ListView>("frmOSConsulta", "Lista")->count(), 0);
    // The registers keep what they had.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Pecas").toInt(), 2);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Veiculos").toInt(), 1);

    // ---- 6. A counter clerk: the administrator's menus are closed to him -------------
    inOperators_ = [](frmSenhaManut& w) {
        showActive(&w);
        addOperatorThroughWindow(w, "2", "balcao", "usu456", false);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnCancelar")), Qt::LeftButton);
    };
    runMenu("itmConfigSenha");
    EXPECT_EQ(operatorWindows_, 2);
    const auto balcao = Operators::find(db(), 2);
    ASSERT_TRUE(balcao);
    EXPECT_FALSE(balcao->admin);

    // Operators exist now, so the login opens without its animated notice.
    inLogin_ = [](frmSenha& w) {
        EXPECT_FALSE(w.tmrAnima()->isActive());
        logIn(w, "2", "usu456");
    };
    // The program starts again in the same folder and the clerk logs in.
    restartProgram();
    EXPECT_EQ(logins_, 2);
    EXPECT_EQ(boxes_.count(), 0) << boxes_.texts().join('|').toStdString();
    EXPECT_EQ(CodOperador, 2);
    ASSERT_NE(mdi(), nullptr);
    EXPECT_TRUE(mdi()->isVisible());
    // For the clerk, both the menu's action and the menu itself are disabled.
    for (const char* m : {"mnuMovimentacoes", "mnuConfig", "mnuRelatorios"}) {
        EXPECT_FALSE(mdi()->menu(QString::fromLatin1(m))->menuAction()->isEnabled()) << m;
        EXPECT_FALSE(mdi()->menu(QString::fromLatin1(m))->isEnabled()) << m;
    }
    // The toolbar buttons of the closed areas are disabled, taken by their numbers on the main
    // window.
    for (int b : {6, 7, 8, 9, 16, 17}) EXPECT_FALSE(mdi()->toolbarButton(b)->isEnabled()) << b;
    // His own work stays open to him.
    for (int b : {1, 2, 3, 11}) EXPECT_TRUE(mdi()->toolbarButton(b)->isEnabled()) << b;
    // The orders menu stays open to him.
    EXPECT_TRUE(mdi()->menu("mnuOS")->menuAction()->isEnabled());
    // There is no request to end the program, and every scripted answer was used.
    EXPECT_EQ(Program::endRequests(), 0);
    EXPECT_TRUE(boxes_.allAnswered());
}

}  // namespace
