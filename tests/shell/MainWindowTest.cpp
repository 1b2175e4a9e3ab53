/*
 * Checks the main window: its menu tree and toolbar against fixed tables, and its load. The load
 * titles the window, fills the status panels, creates tables, and applies operator rights, the
 * customisation code, the backup reminder, the background picture and due notices. It also checks
 * how items and buttons route to child windows with the opening mode ModoAbertura each sets.
 * Windows the program does not register are replaced by ProbeForm, which records loads and the
 * mode at each load in static maps held by Probe. load() discards every child and builds a fresh
 * window on each call.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolTip>
#include <QHelpEvent>
#include <memory>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Forms.h"
#include "platform/Program.h"
#include "platform/PtBr.h"
#include "shell/frmMDI.h"
#include "shell/MainWindowFixture.h"
#include "shell/frmSenhaManut.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

namespace {

// A stand-in for the windows of later parts of the program: it notes each
// load and the opening mode in force at that moment, and may refuse to close.
struct Probe {
    // Function-local statics are shared by every probe and outlive each ProbeForm; SetUp clears
    // the load counts and modes before each test.
    static QMap<QString, int>& loads() {
        static QMap<QString, int> m;
        return m;
    }
    static QMap<QString, int>& modeAtLoad() {
        static QMap<QString, int> m;
        return m;
    }
    // Read by every probe when asked to close. SetUp and TearDown set it back to false, so a
    // refusing test cannot leave windows that will not close.
    static bool& refuseClose() {
        static bool refuse = false;
        return refuse;
    }
    // Registrations are never undone, so this set keeps, across tests, the names already installed
    // as probes.
    static QSet<QString>& names() {
        static QSet<QString> s;
        return s;
    }
};

class ProbeForm : public Form {
  public:
    // Keyed by formName(), so one class serves every registered name. ModoAbertura is read at
    // load, so a test can compare the mode the window saw with the value after the item returns.
    void Form_Load() override {
        ++Probe::loads()[formName()];
        Probe::modeAtLoad()[formName()] = ModoAbertura;
    }
    // Setting cancel keeps the window open, which the closing test uses to make the main window's
    // close fail.
    void Form_QueryUnload(bool& cancel) override { cancel = Probe::refuseClose(); }
};

// Registers the probe under a window name that the program does not build
// (yet); a window the program builds keeps its own registration.
bool installProbe(const QString& name) {
    // Returns true when the name is, or has just become, a probe. Returns false when the program
    // registered a window of its own, so callers skip load-count checks for real windows. A second
    // call for a name already installed returns true from the set without registering again.
    if (Probe::names().contains(name)) return true;
    if (Forms::isRegistered(name)) return false;
    // The factory makes a new ProbeForm for each opening.
    Forms::registerForm(name, []() -> Form* { return new ProbeForm(); });
    Probe::names().insert(name);
    return true;
}

class MainWindow : public ::testing::Test {
  protected:
    // The probe maps are static, so they are cleared here along with the program values and end
    // requests, before the login writes the settings and data file again.
    void SetUp() override {
        resetProgramValues();
        Program::resetEndRequests();
        Probe::loads().clear();
        Probe::modeAtLoad().clear();
        Probe::refuseClose() = false;
        ASSERT_NO_FATAL_FAILURE(startWithChiefLoggedIn(home));
        // Operator code 2 has no admin rights; the rights and SQL console tests log it in.
        ASSERT_TRUE(BancoDados().exec(
            "INSERT INTO Senha (Codigo, Nome, Senha, Admin) VALUES (?, ?, ?, ?)",
            {2, "BALCAO", "x", 0}));
    }
    // Clearing refuseClose before discardAll lets refusing probes close. The menu popper and modal
    // runner a test may have set are cleared so the next test pops real menus and runs the real
    // dialog.
    void TearDown() override {
        Probe::refuseClose() = false;
        Forms::discardAll();
        window.reset();
        frmMDI::setMenuPopper({});
        frmSenhaManut::setModalRunner({});
        resetProgramValues();
    }

    // Discards every child and the previous window before building a new one, so settings written
    // between calls take effect at the next MDIForm_Load.
    frmMDI* load() {
        Forms::discardAll();
        window.reset();
        window = std::make_unique<frmMDI>();
        window->MDIForm_Load();
        return window.get();
    }

    // Clicks the toolbar widget of a 1-based button number, as toolbarButton counts, and fails
    // when no widget stands for it.
    void click(int button, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* w = window->toolbar()->widgetForAction(window->toolbarButton(button));
        ASSERT_NE(w, nullptr) << button;
        QTest::mouseClick(w, Qt::LeftButton, modifiers);
    }

    static QString config(const QString& key) { return ReadIni("Config", key); }
    // Gives the moment a number of calendar days before today at the given time, formatted as the
    // LastBackup setting holds it and itmBackData shows it.
    static QString lastBackupDaysAgo(int days, QTime at = QTime(10, 0)) {
        return PtBr::dateTime(QDateTime(QDate::currentDate().addDays(-days), at));
    }

    TempProgramFolder home;
    ScriptedDialogs boxes;
    std::unique_ptr<frmMDI> window;
};

// One top menu as expected: its object name, its caption with the & accelerator, and its items in
// order.
struct MenuDef {
    const char* name;
    const char* caption;
    std::vector<std::pair<const char*, const char*>> items;  // name, caption ("-": separator)
};

// The menu bar must hold these menus in this order, followed by mnuSair.
const std::vector<MenuDef> kMenus = {
    {"mnuCadastro",
     "&Cadastro",
     {{"itmCadaClie", "Cadastro de &Clientes..."},
      {"itmCadaVeiculos", "Cadastro de &Veiculos..."},
      {"itmCadaPecas", "Cadastro de &Peças/Serviços..."},
      {"itmCadaFornecedores", "Cadastro de &Fornecedores..."}}},
    {"mnuMovimentacoes",
     "&Movimentações",
     {{"itmMoviEntradaPecas", "&Entrada de Peças..."},
      {"itmMoviEntradaPecasConsultar", "Consulta &Entrada de Peças Geral..."},
      {"itmMoviConsEntrPecaFornecedor", "Consulta &Entrada de Peças Fornecedor..."},
      {"itmMoviEstoque", "E&stoque..."},
      {"itmMoviCaixa", "&Livro Caixa..."},
      {"itmMoviContasPR", "&Contas a Pagar/Receber..."},
      {"itmMoviCheques", "&Relação de Cheques..."},
      {"itmMoviFiado", "&Ordens de Serviços Pendentes..."},
      {"itmMoviClientePendente", "Clientes com &Pendências..."},
      {"itmMoviOrigem", "Livro de Origem..."}}},
    {"mnuOS",
     "&Ordem de Serviço",
     {{"itmOSAbrir", "&Abrir O.S. ..."},
      {"itmOSConsultar", "&Consultar O.S. ..."},
      {"itmOSAltera", "Alterar/&Excluir O.S. ..."},
      {"itmOSFecha", "&Fechar O.S. ..."},
      {"itmOSImprimirNota", "Imprimir Nota..."}}},
    {"mnuOrcamento",
     "Or&çamentos",
     {{"itmOSOrcaNovo", "&Novo Orçamento..."},
      {"itmOSOrcaConsulta", "&Consultar Orçamento..."},
      {"itmOSOrcaAltera", "&Alterar/Excluir Orçamento..."}}},
    {"mnuRelatorios",
     "&Relatórios",
     {{"itmRelaNotaEntradaUmFornecedor", "&Notas de Entrada de um Fornecedor..."},
      {"itmRelaEstoqueGeralPecas", "&Estoque Geral de Peças..."},
      {"itmRelaListaCompras", "Lis&ta de Compras..."},
      {"itmRelaListaPecas", "Lista de Peças / Serviços..."},
      {"itmRelaPecaServVendidos", "Peças/Serviços Vendidos..."},
      {"itmRelaVencimentosContas", "&Vencimentos de Contas..."},
      {"itmRelaOrdensServicos", "&Ordens de Serviços..."},
      {"itmRelaContasPagarReceber", "&Contas à Pagar/Receber..."},
      {"itmRelaListaDevedores", "&Lista de Devedores..."},
      {"itmRelaCheques", "C&heques..."},
      {"itmRelaLivroCaixa", "Livro Cai&xa..."},
      {"itmRelaVisitas", "V&isitas de Clientes..."},
      {"itmRelaVeiculos", "Visitas de Veíc&ulos..."},
      {"itmRelaNiver", "Aniversariantes do Mês..."},
      {"itmRelaBalanco", "&Balanço Geral..."}}},
    {"mnuConfig",
     "Confi&gurações",
     {{"itmConfigNome", "&Nome Empresa..."},
      {"itmConfigEndereco", "&Endereço..."},
      {"itmConfigBairro", "Ba&irro - Cidade - UF"},
      {"itmConfigTelefone", "Tele&fone..."},
      {"itmConfigLogo", "&Logo..."},
      {"Separador0", "-"},
      {"itmConfigTaxaJuros", "&Taxa de Juros Mensal..."},
      {"itmConfigDesconto", "&Desconto máximo permitido..."},
      {"itmConfigBloquearLC", "&Bloquear Limite de Crédito..."},
      {"itmConfigCEP", "B&uscar Endereço pelo CEP..."},
      {"itmConfigAutoComplete", "Ativar Função &Autocompletar..."},
      {"itmConfigAvisaVencimentoContas", "Avisar Vencimento de Contas..."},
      {"itmConfigAvisaBackup", "Avisar Quando Fazer Backup..."},
      {"itmConfigLancarReg", "Lançar Reg. Aut. C.R. no Livro Caixa..."},
      {"itmConfigCadastroAutomatico", "Preenchimento Cadastro Automático..."},
      {"itmConfigLayoutOS", "Cód. Layout Impressão O.S. ..."},
      {"itmConfigPrintFormaPagtoOs", "Imprime Forma Pagto. O.S. ..."},
      {"itmConfigPersonalizacao", "Código de &Personalização..."},
      {"Separador1", "-"},
      {"itmConfigOrcamento", "&Orçamento..."},
      {"itmConfigSenha", "&Manutenção de Senha..."}}},
    {"mnuBackup",
     "&Backup",
     {{"itmBackBackBD", "Fazer Backup Banco de Dados..."},
      {"itmBackBackFI", "Fazer Backup Figuras..."},
      {"itmBackRestBD", "Restaurar Banco de Dados..."},
      {"itmBackRestFI", "Restaurar Figuras..."},
      {"itmBackUltimo", "Último Backup Banco Dados em"},
      {"itmBackData", "Data"}}},
    {"mnuInfo", "&Info", {{"itmInfoSobre", "Sobre..."}}},
};

}  // namespace

// The window is built but not loaded, so the two fixed Backup entries still hold their built-in
// captions and not the last backup date the load writes.
TEST_F(MainWindow, MenuTreeHasEveryItemWithItsCaptionInOrder) {
    // Built before the load: the backup date is not written yet.
    window = std::make_unique<frmMDI>();
    const QList<QAction*> top = window->menuBar()->actions();
    // The + 1 is mnuSair, which is checked after the loop.
    ASSERT_EQ(top.size(), int(kMenus.size()) + 1);
    for (size_t m = 0; m < kMenus.size(); ++m) {
        const MenuDef& expected = kMenus[m];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(top[m]->objectName(), expected.name);
        EXPECT_EQ(top[m]->text(), QString::fromUtf8(expected.caption));
        QMenu* menu = window->menu(expected.name);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(top[m]->menu(), menu);
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), int(expected.items.size()));
        for (size_t i = 0; i < expected.items.size(); ++i) {
            const auto& [name, caption] = expected.items[i];
            EXPECT_EQ(items[i]->objectName(), name);
            // A '-' caption marks a separator, whose text is not compared.
            if (QString::fromLatin1(caption) == "-")
                EXPECT_TRUE(items[i]->isSeparator()) << name;
            else
                EXPECT_EQ(items[i]->text(), QString::fromUtf8(caption)) << name;
            // item(name) must return the very action in the menu, since other tests trigger items
            // through it.
            EXPECT_EQ(window->item(name), items[i]) << name;
        }
    }
    // Sair stands alone on the menu bar, with no items under it.
    EXPECT_EQ(top.last()->objectName(), "mnuSair");
    EXPECT_EQ(top.last()->text(), "&Sair");
    EXPECT_EQ(top.last()->menu(), nullptr);
    // Fixed entries of the Backup menu cannot be chosen; the invoice item is
    // hidden until the customisation code asks for it.
    EXPECT_FALSE(window->item("itmBackUltimo")->isEnabled());
    EXPECT_FALSE(window->item("itmBackData")->isEnabled());
    EXPECT_FALSE(window->item("itmOSImprimirNota")->isVisible());
}

TEST_F(MainWindow, ToolbarHasNineteenButtonsWithFourSeparatorsAndTheirTips) {
    load();
    EXPECT_EQ(window->toolbar()->objectName(), "Toolbar1");
    // nullptr entries stand for the separators at 5, 10, 13 and 15, which leaves fifteen real
    // buttons.
    const char* tips[19] = {"Cadastro de Clientes",
                            "Cadastro de Veículos",
                            "Cadastro de Peças/Serviços",
                            "Cadastro de Fornecedores",
                            nullptr,
                            "Entrada de Peças",
                            "Livro Caixa",
                            "Contas à Pagar/Receber",
                            "Cheques",
                            nullptr,
                            "Abrir Nova Ordem de Serviço",
                            "Fecha Ordem de Serviço",
                            nullptr,
                            "Novo Orçamento",
                            nullptr,
                            "Relatórios",
                            "Configurações",
                            "Backup",
                            "Fechar Programa"};
    EXPECT_EQ(window->toolbar()->actions().size(), 19);
    for (int i = 1; i <= 19; ++i) {
        SCOPED_TRACE(i);
        QAction* b = window->toolbarButton(i);
        ASSERT_NE(b, nullptr);
        // Button i must be action i - 1, so button numbers follow the order on screen.
        EXPECT_EQ(b, window->toolbar()->actions().at(i - 1));
        if (!tips[i - 1]) {
            EXPECT_TRUE(b->isSeparator());
        } else {
            EXPECT_FALSE(b->isSeparator());
            EXPECT_EQ(b->toolTip(), QString::fromUtf8(tips[i - 1]));
        }
    }
    // Past the last button the lookup gives nullptr.
    EXPECT_EQ(window->toolbarButton(20), nullptr);
}

// Each button has a picture of its own (none the same as another's, none
// missing) and shows its tip when the pointer rests on it.
TEST_F(MainWindow, ToolbarButtonsHaveDistinctPicturesAndShowTheirTips) {
    load();
    QVector<QImage> pictures;
    for (int i = 1; i <= 19; ++i) {
        SCOPED_TRACE(i);
        QAction* b = window->toolbarButton(i);
        if (b->isSeparator()) continue;
        const QImage picture = b->icon().pixmap(QSize(32, 32)).toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(32, 32));
        // Each picture is compared with every earlier one, so any two equal pictures fail; the
        // skipped separators leave fifteen pictures.
        for (const QImage& other : pictures) EXPECT_NE(picture, other);
        pictures << picture;

        QWidget* button = window->toolbar()->widgetForAction(b);
        ASSERT_NE(button, nullptr);
        const QPoint inside = button->rect().center();
        // A ToolTip help event sent straight to the button's widget makes it show its tip without
        // a hover delay; hideText clears it before the next button.
        QHelpEvent hover(QEvent::ToolTip, inside, button->mapToGlobal(inside));
        QApplication::sendEvent(button, &hover);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), b->toolTip());
        QToolTip::hideText();
    }
    EXPECT_EQ(pictures.size(), 15);
    EXPECT_EQ(window->toolbar()->iconSize(), QSize(32, 32));
}

// At load the window gets its title from the company name and the version, and six status panels
// in order: the date, and a time of five characters (HH:MM). It also creates the tables and points
// the forms registry at its MDI area.
TEST_F(MainWindow, LoadSetsCaptionPanelsAndCreatesTheTables) {
    load();
    EXPECT_EQ(window->windowTitle(), "Oficina Teste - Velutra Trevalis 2.1.34");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->statusBarWidget()->objectName(), "StatusBar");
    const char* names[6] = {"pnlOperador", "pnlTitulo", "pnlNum", "pnlCaps", "pnlData", "pnlHora"};
    for (int i = 1; i <= 6; ++i) {
        ASSERT_NE(window->panel(i), nullptr);
        EXPECT_EQ(window->panel(i)->objectName(), names[i - 1]);
    }
    EXPECT_EQ(window->panel(1)->text(), "Operador: ");
    EXPECT_EQ(window->panel(2)->text(), "Velutra - Trevalis 2.1.34");
    EXPECT_EQ(window->panel(3)->text(), "NUM");
    EXPECT_EQ(window->panel(4)->text(), "CAPS");
    EXPECT_EQ(window->panel(5)->text(), PtBr::date(QDate::currentDate()));
    EXPECT_EQ(window->panel(6)->text().size(), 5);
    EXPECT_TRUE(BancoDados().hasTable("OrdemServico"));
    EXPECT_TRUE(BancoDados().hasTable("NotasPecas"));
    EXPECT_EQ(Forms::mdiArea(), window->mdiArea());

    // setOperatorPanel puts its first argument in the text, the second in the Tag property and the
    // third in the tip.
    window->setOperatorPanel("Operador: 05", "05", "JOSE DA SILVA");
    EXPECT_EQ(window->panel(1)->text(), "Operador: 05");
    EXPECT_EQ(window->panel(1)->property("Tag").toString(), "05");
    EXPECT_EQ(window->panel(1)->toolTip(), "JOSE DA SILVA");
    EXPECT_EQ(boxes.count(), 0);
}

// instance() creates and loads the window on first use and returns the same one afterwards. The
// unique_ptr takes it so the reset below deletes it, after which existing() gives nullptr.
TEST_F(MainWindow, LoadRunsOnceAndInstanceIsTheSameWindow) {
    frmMDI* w = frmMDI::instance();
    window.reset(w);
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(frmMDI::existing(), w);
    EXPECT_FALSE(w->item("itmMoviOrigem")->isVisible());
    // A customisation code and a non-administrator that would change items and rights at a load;
    // instance() does not load again, so neither has any effect.
    ASSERT_TRUE(WriteIni("Config", "Personalizacao", "1-1"));
    CodOperador = 2;
    EXPECT_EQ(frmMDI::instance(), w);
    // What the load applied stays for the run.
    EXPECT_FALSE(w->item("itmMoviOrigem")->isVisible());
    EXPECT_TRUE(w->menu("mnuConfig")->menuAction()->isEnabled());
    window.reset();
    EXPECT_EQ(frmMDI::existing(), nullptr);
}

// Operator 1 is the administrator, 2 exists without rights, and 9 is not in the table. Only the
// administrator gets the three restricted menus and the buttons in adminButtons; every other menu
// and button stays enabled for all.
TEST_F(MainWindow, RightsOfAdministratorsAndOtherOperators) {
    struct Case {
        qint16 operatorCode;
        bool admin;
    };
    const Case cases[] = {{1, true}, {2, false}, {9, false}};
    const QSet<int> adminButtons = {6, 7, 8, 9, 15, 16, 17};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operatorCode);
        CodOperador = c.operatorCode;
        load();
        for (const char* m : {"mnuMovimentacoes", "mnuConfig", "mnuRelatorios"})
            EXPECT_EQ(window->menu(m)->menuAction()->isEnabled(), c.admin) << m;
        for (const char* m :
             {"mnuCadastro", "mnuOS", "mnuOrcamento", "mnuBackup", "mnuInfo", "mnuSair"})
            EXPECT_TRUE(window->item(m)->isEnabled()) << m;
        for (int b = 1; b <= 19; ++b)
            EXPECT_EQ(window->toolbarButton(b)->isEnabled(), c.admin || !adminButtons.contains(b))
                << b;
    }

    // The operator without rights still pops up the Backup menu, not the
    // settings one.
    QList<QMenu*> popped;
    // The popper stands in for showing a menu and records which one a button would pop. The last
    // operator loaded is 9, so the disabled button 17 records nothing and 18 pops Backup.
    frmMDI::setMenuPopper([&](QMenu* m) { popped << m; });
    click(17);
    click(18);
    ASSERT_EQ(popped.size(), 1);
    EXPECT_EQ(popped[0]->objectName(), "mnuBackup");
}

// Personalizacao is compared exactly: 1-1 shows the origins book item and 2-2 the invoice item. A
// trailing space or any other code shows neither.
TEST_F(MainWindow, CustomisationCodeShowsItsItemAtLoad) {
    struct Case {
        const char* code;
        bool origem;
        bool nota;
    };
    const Case cases[] = {
        {"1-1", true, false}, {"2-2", false, true}, {"1-1 ", false, false}, {"0", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(WriteIni("Config", "Personalizacao", c.code));
        load();
        EXPECT_EQ(window->item("itmMoviOrigem")->isVisible(), c.origem);
        EXPECT_EQ(window->item("itmOSImprimirNota")->isVisible(), c.nota);
    }
    // The book of origins' table came with the "1-1" load.
    EXPECT_TRUE(BancoDados().hasTable("LivroOrigem"));
}

// daysSinceBackup counts calendar days and ignores the time of day. A minute before midnight the
// day before counts as one day, a minute after midnight the same day as zero, and a span across a
// month's end still counts seven.
TEST_F(MainWindow, BackupReminderCountsCalendarDays) {
    EXPECT_EQ(
        frmMDI::daysSinceBackup(QDateTime(QDate(2026, 3, 9), QTime(23, 59)), QDate(2026, 3, 10)),
        1);
    EXPECT_EQ(
        frmMDI::daysSinceBackup(QDateTime(QDate(2026, 3, 10), QTime(0, 1)), QDate(2026, 3, 10)), 0);
    EXPECT_EQ(
        frmMDI::daysSinceBackup(QDateTime(QDate(2026, 2, 28), QTime(8, 0)), QDate(2026, 3, 7)), 7);

    struct Case {
        const char* avisa;
        const char* dias;
        int daysAgo;
        bool shown;
    };
    // AvisaBackup must be exactly S; a lower-case s gives no reminder. The reminder shows once the
    // days since the backup reach BackupDias: 7 days for 7, 0 for 0, and 0 days with abc. With 15
    // dias, fourteen days give none.
    const Case cases[] = {
        {"S", "7", 7, true},   {"S", "7", 6, false},  {"S", "7", 8, true},
        {"S", "0", 0, true},   {"S", "abc", 0, true}, {"S", "15 dias", 14, false},
        {"N", "7", 30, false}, {"s", "7", 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.avisa) + "/" + c.dias + "/" + std::to_string(c.daysAgo));
        const QString last = lastBackupDaysAgo(c.daysAgo);
        ASSERT_TRUE(WriteIni("Config", "AvisaBackup", c.avisa));
        ASSERT_TRUE(WriteIni("Config", "BackupDias", c.dias));
        ASSERT_TRUE(WriteIni("Config", "LastBackup", last));
        boxes.clear();
        // An OK answer is queued only when a box is expected, so the queue matches the single
        // reminder.
        if (c.shown) boxes.answer(MsgResult::OK);
        load();
        if (c.shown) {
            ASSERT_EQ(boxes.count(), 1);
            // The text ends with the stored date and the day count; seven days ago gives a text
            // ending in " - 7 dias atrás.".
            EXPECT_EQ(boxes.last().text,
                      QStringLiteral("Por favor, realize um backup do sistema, última base de "
                                     "dados salva em\r\n") +
                          last + QStringLiteral(" - %1 dias atrás.").arg(c.daysAgo));
            EXPECT_EQ(boxes.last().icon, MsgIcon::Information);
            EXPECT_EQ(boxes.last().buttons, MsgButtons::OK);
            EXPECT_EQ(boxes.last().title, "Oficina Teste");
        } else {
            EXPECT_EQ(boxes.count(), 0);
        }
        // Whatever the reminder, the Backup menu shows the last backup.
        EXPECT_EQ(window->item("itmBackData")->text(), last);
    }
}

// A backup at 23:59:30 the day before counts as one day and so meets BackupDias 1.
TEST_F(MainWindow, BackupReminderOfLastEveningAndOfAnUnreadableDate) {
    ASSERT_TRUE(WriteIni("Config", "BackupDias", "1"));
    const QString evening = lastBackupDaysAgo(1, QTime(23, 59, 30));
    ASSERT_TRUE(WriteIni("Config", "LastBackup", evening));
    boxes.answer(MsgResult::OK);
    load();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.endsWith(evening + " - 1 dias atrás."));

    boxes.clear();
    // A LastBackup that is not a date gives no reminder, yet itmBackData still shows it as it
    // stands.
    ASSERT_TRUE(WriteIni("Config", "LastBackup", "ontem"));
    load();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(window->item("itmBackData")->text(), "ontem");
}

// The picture is shown only when DesativarGraficos is exactly N and the file named by ArquivoFundo
// exists under the program folder; backslash and slash paths both reach it. A missing file gives a
// plain background and no message, which the final count of zero checks.
TEST_F(MainWindow, BackgroundPictureOnlyWhenGraphicsAreOnAndThePictureExists) {
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(home.file("dados/bg800.bmp"), "BMP"));
    struct Case {
        const char* desativar;
        const char* fundo;
        bool shown;
    };
    const Case cases[] = {
        {"N", "\\dados\\bg800.bmp", true},   {"N", "/dados/bg800.bmp", true},
        {"n", "\\dados\\bg800.bmp", false},  {"S", "\\dados\\bg800.bmp", false},
        {"N", "\\dados\\bg1280.bmp", false},  // missing: plain, no message
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.desativar) + " " + c.fundo);
        ASSERT_TRUE(WriteIni("Config", "DesativarGraficos", c.desativar));
        ArquivoFundo = QString::fromLatin1(c.fundo);
        load();
        EXPECT_EQ(window->hasBackgroundPicture(), c.shown);
        EXPECT_EQ(window->mdiArea()->background().textureImage().isNull(), !c.shown);
    }
    EXPECT_EQ(boxes.count(), 0);
}

// Each item is triggered with ModoAbertura preset to 99. Items with a mode must leave that value,
// and items marked -1 must leave 99. The named window must then be open in this window's MDI area,
// and a probe must have loaded once, already seeing that mode.
TEST_F(MainWindow, ItemsSetTheirModeAndOpenTheirWindow) {
    boxes.setLenient(true);  // windows of the program may greet with a notice
    struct Case {
        const char* item;
        const char* form;
        int mode;  // -1: the item keeps the mode
    };
    const Case cases[] = {
        {"itmCadaClie", "frmCadaCliente", 0},
        {"itmCadaVeiculos", "frmCadaVeiculos", 0},
        {"itmCadaPecas", "frmCadaPecas", 0},
        {"itmCadaFornecedores", "frmCadaFornecedor", 0},
        {"itmMoviEntradaPecas", "frmMoviEntradaPeca", 0},
        {"itmMoviEntradaPecasConsultar", "frmMoviEntradaPecaConsulta", 0},
        {"itmMoviConsEntrPecaFornecedor", "frmRelaSelecaoNotasEntradas", 34},
        {"itmMoviEstoque", "frmMoviEstoque", 0},
        {"itmMoviCaixa", "frmMoviCaixa", 0},
        {"itmMoviContasPR", "frmMoviContasPR", 0},
        {"itmMoviCheques", "frmMoviCheques", 0},
        {"itmMoviFiado", "frmMoviFiados", 0},
        {"itmMoviClientePendente", "frmMoviFiadosConta", 11},
        {"itmMoviOrigem", "frmMoviLivroOrigem", 0},
        {"itmOSAbrir", "frmOSAbre", 0},
        {"itmOSConsultar", "frmOSConsulta", 0},
        {"itmOSAltera", "frmOSAltera", 0},
        {"itmOSFecha", "frmOSConsulta", 9},
        {"itmOSImprimirNota", "frmNota", -1},
        {"itmOSOrcaNovo", "frmOSOrcaNovo", 0},
        {"itmOSOrcaConsulta", "frmOSOrcaConsulta", 0},
        {"itmOSOrcaAltera", "frmOSOrcaAltera", 0},
        {"itmRelaNotaEntradaUmFornecedor", "frmRelaSelecaoNotasEntradas", 0},
        {"itmRelaEstoqueGeralPecas", "frmRelatorio", 22},
        {"itmRelaListaCompras", "frmRelatorio", 32},
        {"itmRelaListaPecas", "frmRelatorio", 37},
        {"itmRelaPecaServVendidos", "frmRelaSelecaoPecas", -1},
        {"itmRelaVencimentosContas", "frmInfoAviso", 0},
        {"itmRelaOrdensServicos", "frmRelaSelecaoOS", 0},
        {"itmRelaContasPagarReceber", "frmRelaSelecaoContasPR", 27},
        {"itmRelaListaDevedores", "frmRelatorio", 28},
        {"itmRelaCheques", "frmRelaSelecaoCheques", 29},
        {"itmRelaLivroCaixa", "frmMoviCaixa", 30},
        {"itmRelaVisitas", "frmRelatorio", 30},
        {"itmRelaVeiculos", "frmRelatorio", 31},
        {"itmRelaNiver", "frmRelatorio", 33},
        {"itmRelaBalanco", "frmBalanco", 0},
        {"itmConfigLogo", "frmConfigLogo", 0},
        {"itmConfigOrcamento", "frmConfigOrcamento", -1},
        {"itmInfoSobre", "frmInfo", -1},
    };
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Windows the program builds itself still get the mode and area checks, but not the load
        // counts.
        const bool probe = installProbe(c.form);
        // Discarding every child first makes each trigger open its window anew, so a window shared
        // by two items, such as frmRelatorio, loads again.
        Forms::discardAll();
        Probe::loads().clear();
        ModoAbertura = 99;
        window->item(c.item)->trigger();
        const int expected = c.mode < 0 ? 99 : c.mode;
        EXPECT_EQ(ModoAbertura, expected);
        ASSERT_TRUE(Forms::isOpen(c.form));
        Form* f = Forms::find(c.form);
        EXPECT_EQ(f->subWindow() != nullptr && f->subWindow()->mdiArea() == window->mdiArea(),
                  true);
        if (probe) {
            EXPECT_EQ(Probe::loads().value(c.form), 1);
            EXPECT_EQ(Probe::modeAtLoad().value(c.form), expected);
        }
    }
}

// Needs a probe for its load count. The second item sets ModoAbertura to 32 but reuses the open
// report window without loading it again, so the mode seen at its load stays 22.
TEST_F(MainWindow, ASecondOpeningOnlyBringsTheWindowForward) {
    // Either outcome passes here; the skip below tells which one happened.
    ASSERT_TRUE(installProbe("frmRelatorio") || Forms::isRegistered("frmRelatorio"));
    if (!Probe::names().contains("frmRelatorio"))
        GTEST_SKIP() << "the report window is built in; its own tests cover this";
    load();
    window->item("itmRelaEstoqueGeralPecas")->trigger();
    Form* first = Forms::find("frmRelatorio");
    ASSERT_NE(first, nullptr);
    window->item("itmRelaListaCompras")->trigger();
    EXPECT_EQ(Forms::find("frmRelatorio"), first);
    EXPECT_EQ(Probe::loads().value("frmRelatorio"), 1);
    EXPECT_EQ(Probe::modeAtLoad().value("frmRelatorio"), 22);
    EXPECT_EQ(ModoAbertura, 32);
}

// Buttons 6, 9, 12 and 14 run their items; 12 opens the O.S. query in mode 9, as itmOSFecha does.
// Buttons 16 to 18 pop their menus, separators do nothing, and 19 and mnuSair each make one end
// request.
TEST_F(MainWindow, ToolbarButtonsRunTheirItems) {
    boxes.setLenient(true);
    load();
    struct Case {
        int button;
        const char* form;
        int mode;
    };
    const Case cases[] = {
        {6, "frmMoviEntradaPeca", 0},
        {9, "frmMoviCheques", 0},
        {12, "frmOSConsulta", 9},
        {14, "frmOSOrcaNovo", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        installProbe(c.form);
        Forms::discardAll();
        ModoAbertura = 99;
        click(c.button);
        EXPECT_EQ(ModoAbertura, c.mode);
        EXPECT_TRUE(Forms::isOpen(c.form));
    }

    QStringList popped;
    frmMDI::setMenuPopper([&](QMenu* m) { popped << m->objectName(); });
    click(16);
    click(17);
    click(18);
    EXPECT_EQ(popped, QStringList({"mnuRelatorios", "mnuConfig", "mnuBackup"}));

    // Separators do nothing.
    for (int b : {5, 10, 13, 15}) window->Toolbar1_ButtonClick(b);
    EXPECT_EQ(popped.size(), 3);
    EXPECT_EQ(Program::endRequests(), 0);

    // No end request has been made before this click, so 19 makes the first.
    click(19);
    EXPECT_EQ(Program::endRequests(), 1);
    window->item("mnuSair")->trigger();
    EXPECT_EQ(Program::endRequests(), 2);
}

// The modal runner stands in for running frmSenhaManut modally and only counts the run; the item
// also sets ModoAbertura to 0.
TEST_F(MainWindow, OperatorsItemOpensTheModalOperatorsWindow) {
    int runs = 0;
    frmSenhaManut::setModalRunner([&](frmSenhaManut&) { ++runs; });
    load();
    ModoAbertura = 7;
    window->item("itmConfigSenha")->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ModoAbertura, 0);
}

// The input box answer becomes NomeEmpresa and the title at once. An empty answer stands for
// Cancel and leaves the title as it was.
TEST_F(MainWindow, CompanyNameItemRetitlesTheWindowAtOnce) {
    load();
    boxes.answerInput("Auto Center Sul").answer(MsgResult::OK);
    window->item("itmConfigNome")->trigger();
    EXPECT_EQ(window->windowTitle(), "Auto Center Sul - Velutra - Trevalis 2.1.34");
    EXPECT_EQ(NomeEmpresa, "Auto Center Sul");

    // Cancel leaves the caption alone.
    boxes.answerInput("");
    window->item("itmConfigNome")->trigger();
    EXPECT_EQ(window->windowTitle(), "Auto Center Sul - Velutra - Trevalis 2.1.34");
}

// Closing asks each child whether it may close. One refusal makes close() return false, keeps the
// window shown and makes no end request. Once the children agree, all are gone and exactly one end
// request is made.
TEST_F(MainWindow, ClosingTheMainWindowClosesItsChildrenAndEndsTheProgram) {
    // Two child windows of test names only (every window the menus open is
    // built by now, with its own rules for closing).
    for (const char* name : {"frmProbeUm", "frmProbeDois"}) installProbe(name);
    load();
    Forms::show(QStringLiteral("frmProbeUm"));
    Forms::show(QStringLiteral("frmProbeDois"));
    ASSERT_EQ(Forms::openForms().size(), 2);

    // A child that refuses to close keeps the program running.
    Probe::refuseClose() = true;
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Program::endRequests(), 0);

    Probe::refuseClose() = false;
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(Forms::openForms().isEmpty());
    EXPECT_EQ(Program::endRequests(), 1);
}

// The console needs an administrator and exactly a right click with Shift alone, on the status bar
// or a panel. It asks for a statement, runs it and confirms. An unknown table, a broken statement,
// a SELECT and an empty answer each end in a critical box and leave Combos unchanged.
TEST_F(MainWindow, SqlConsoleRunsOnlyForAnAdministratorWithShiftRightClick) {
    Database& db = BancoDados();
    // Counts the rows in Combos, the table the statements target, to show whether anything
    // changed.
    auto combos = [&db]() { return db.scalar("SELECT COUNT(*) FROM Combos").toInt(); };
    const QString insert = QStringLiteral("INSERT INTO Combos (Codigo, Texto) VALUES (1, 'PNEU')");

    // Not an administrator: the console does not open at all.
    CodOperador = 2;
    load();
    QTest::mouseClick(window->statusBarWidget(), Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(combos(), 0);

    CodOperador = 1;
    load();
    // Other buttons and shift states do nothing.
    QTest::mouseClick(window->statusBarWidget(), Qt::RightButton);
    QTest::mouseClick(window->statusBarWidget(), Qt::RightButton,
                      Qt::ShiftModifier | Qt::ControlModifier);
    QTest::mouseClick(window->statusBarWidget(), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(boxes.count(), 0);

    // A statement runs and is confirmed; a click on a panel counts too.
    boxes.answerInput(insert).answer(MsgResult::OK);
    QTest::mouseClick(window->panel(2), Qt::RightButton, Qt::ShiftModifier);
    // Two boxes: the input box asking for the statement, then the confirmation.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.boxes()[0].text, "Comando SQL");
    EXPECT_EQ(boxes.boxes()[0].defaultText, "");
    EXPECT_EQ(boxes.boxes()[0].title, "Oficina Teste");
    EXPECT_EQ(boxes.last().text, "Comando Executado com sucesso");
    EXPECT_EQ(boxes.last().icon, MsgIcon::Information);
    EXPECT_EQ(combos(), 1);

    // Failures show the engine's reason in a critical box and change nothing.
    struct Case {
        const char* statement;
        const char* contains;
    };
    const Case failures[] = {
        {"DELETE FROM TabelaQueNaoExiste", "TabelaQueNaoExiste"},
        {"INSERT INTO Combos VALUES (", ""},
        {"SELECT * FROM Combos", ""},
        {"", ""},  // Cancel
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.statement);
        boxes.clear();
        boxes.answerInput(QString::fromLatin1(c.statement)).answer(MsgResult::OK);
        QTest::mouseClick(window->statusBarWidget(), Qt::RightButton, Qt::ShiftModifier);
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
        EXPECT_EQ(boxes.last().buttons, MsgButtons::OK);
        EXPECT_NE(boxes.last().text, "Comando Executado com sucesso");
        EXPECT_FALSE(boxes.last().text.isEmpty());
        // An empty expected text matches anything, so only the unknown table case checks the
        // engine's own message.
        EXPECT_TRUE(boxes.last().text.contains(QString::fromLatin1(c.contains)));
        EXPECT_EQ(combos(), 1);
    }
}

// dueNoticesPending finds unpaid rows due from 15 days before to 15 days after today. Rows due at
// 0, 15 and -15 count and one at 16 does not; a paid row due today does not count.
TEST_F(MainWindow, DueNoticesLookFifteenDaysEachWay) {
    load();
    Database& db = BancoDados();
    const QDate today = QDate::currentDate();
    EXPECT_FALSE(frmMDI::dueNoticesPending(db, today));

    ASSERT_GT(db.insert("Clientes", {{"Nome", "MARIA"}}), 0);
    const qint64 client = db.scalar("SELECT MAX(Codigo) FROM Clientes").toLongLong();
    // Keeps exactly one Fiados row for the client, due the given number of days from today, paid
    // or not.
    auto fiado = [&](int days, bool paid) {
        db.exec("DELETE FROM Fiados");
        db.insert("Fiados", {{"CodCliente", client},
                             {"Valor", 50.0},
                             {"Vencimento", PtBr::toDbDate(today.addDays(days))},
                             {"Pago", paid ? 1 : 0}});
    };
    fiado(0, false);
    EXPECT_TRUE(frmMDI::dueNoticesPending(db, today));
    fiado(0, true);
    EXPECT_FALSE(frmMDI::dueNoticesPending(db, today));
    fiado(15, false);
    EXPECT_TRUE(frmMDI::dueNoticesPending(db, today));
    fiado(-15, false);
    EXPECT_TRUE(frmMDI::dueNoticesPending(db, today));
    fiado(16, false);
    EXPECT_FALSE(frmMDI::dueNoticesPending(db, today));

    // At the load, a due row opens the notices window (when it is built in),
    // leaving the opening mode alone; with the notices switched off it stays
    // closed.
    if (installProbe("frmInfoAviso")) {
        fiado(2, false);
        ModoAbertura = 7;
        load();
        EXPECT_TRUE(Forms::isOpen("frmInfoAviso"));
        EXPECT_EQ(ModoAbertura, 7);
        ASSERT_TRUE(WriteIni("Config", "ExibeAviso", "N"));
        load();
        EXPECT_FALSE(Forms::isOpen("frmInfoAviso"));
        ASSERT_TRUE(WriteIni("Config", "ExibeAviso", "S"));
    }
    db.exec("DELETE FROM Fiados");

    // Payables, receivables and cheques are looked at too.
    for (const char* table : {"ContasPagar", "ContasReceber", "Cheques"}) {
        SCOPED_TRACE(table);
        ASSERT_GT(db.insert(table, {{"Valor", 10.0},
                                    {"Vencimento", PtBr::toDbDate(today.addDays(-3))},
                                    {"Pago", 0}}),
                  0);
        EXPECT_TRUE(frmMDI::dueNoticesPending(db, today));
        // Marking every row paid clears the notice; cheques use -1 and the other tables 1 as the
        // paid value.
        db.exec(QStringLiteral("UPDATE %1 SET Pago = %2")
                    .arg(table)
                    .arg(QString::fromLatin1(table) == "Cheques" ? "-1" : "1"));
        EXPECT_FALSE(frmMDI::dueNoticesPending(db, today));
    }
}
