// The stock movements window on a real data file: a part found by code or
// external code, entries, exits and counts typed by hand (one back-dated),
// the newest rows deleted by an administrator only, bad input refused with
// nothing written, the order of a sale row opened, the stock report's mode.
#include <QDateEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "StockWindowFixture.h"
#include "ledgers/PostingTexts.h"
#include "ledgers/StockLedger.h"
#include "platform/PtBr.h"
#include "stock/frmMoviEstoque.h"

// Stands for the order query window: remembers the mode and order it was
// opened with.
class StockOrderStandIn : public Form {
    Q_OBJECT
  public:
    StockOrderStandIn() { opened << qMakePair(int(ModoAbertura), int(CodRegistro)); }
    static inline QList<QPair<int, int>> opened;
};

namespace {

class StockWindow : public StockWindowFixture {
  protected:
    void SetUp() override {
        StockWindowFixture::SetUp();
        Forms::registerForm("frmOSConsulta", [] { return new StockOrderStandIn; });
        StockOrderStandIn::opened.clear();
        filtro = part("FILTRO DE ÓLEO", 0, 10.0, true, "7788");
        oleo = part("ÓLEO 5W30", 2, 30.0, true);
        livre = part("PARAFUSO", 0, 1.0, false);
        addOpeningStock(db(), filtro, 4.0);
        addOpeningStock(db(), oleo, 0.0);
    }

    frmMoviEstoque* openOn(const QString& code) {
        auto* w = open<frmMoviEstoque>();
        typeAndLeave(w, "txtCodPeca", code);
        return w;
    }
    // One movement through the window: date, description, operation,
    // quantity, then "Incluir" answered Yes.
    void post(frmMoviEstoque* w, const QString& date, const QString& desc, const char* op,
              const QString& qty) {
        type(w, "txtData", QString(date).remove('/'));  // the mask adds the slashes
        type(w, "txtDescricao", desc);
        ctl<QRadioButton>(w, op)->setChecked(true);
        typeAndLeave(w, "txtValor", qty);
        boxes.answer(MsgResult::Yes);
        click(w, "btnIncluir");
    }
    ListView* list(frmMoviEstoque* w) { return ctl<ListView>(w, "Lista"); }

    qint64 filtro = 0, oleo = 0, livre = 0;
};

TEST_F(StockWindow, EntriesExitsAndCountsByHandCarryTheBalance) {
    auto* w = openOn("7788");  // the external code finds the part
    EXPECT_EQ(w->windowTitle(), "OFICINA TESTE - [Movimentação de Estoque]");
    EXPECT_EQ(text(w, "txtCodPeca"), PtBr::code(filtro));
    EXPECT_EQ(text(w, "lblNome"), "FILTRO DE ÓLEO");
    EXPECT_EQ(text(w, "lblUM"), "UNIDADE");
    EXPECT_EQ(text(w, "lblEstoqueMin"), "02");
    EXPECT_TRUE(focusedSelected(w, "txtData"));
    ASSERT_EQ(list(w)->count(), 1);
    EXPECT_EQ(list(w)->row(1).mid(2), QStringList({"ENTRADA INICIAL", "04", " ", "04"}));

    const QString today = PtBr::date(QDate::currentDate());
    const QString lastMonth = PtBr::date(QDate::currentDate().addDays(-20));
    post(w, today, "COMPRA BALCAO", "optEntrada", "2,5");
    post(w, today, "USO OFICINA", "optSaida", "10");         // more than the stock: goes negative
    post(w, lastMonth, "ACERTO ANTIGO", "optEntrada", "1");  // back-dated, still the newest
    EXPECT_EQ(SaldoEstoque(db(), filtro), -2.5);
    post(w, today, "CONTAGEM", "optConf", "7");
    EXPECT_TRUE(boxes.allAnswered());
    EXPECT_EQ(boxes.texts().count("Confirma Inclusão"), 4);

    EXPECT_EQ(ledger(filtro),
              QStringList({"ENTRADA INICIAL|4|-|4", "COMPRA BALCAO|2.5|-|6.5",
                           "USO OFICINA|-|10|-3.5", "ACERTO ANTIGO|1|-|-2.5", "CONTAGEM|7|7|7"}));
    EXPECT_EQ(SaldoEstoque(db(), filtro), 7.0);
    // The list follows the ledger in code order, quantities by the unit.
    EXPECT_EQ(column(list(w), 5), QStringList({"04", "6,500", "-3,500", "-2,500", "07"}));
    EXPECT_EQ(column(list(w), 1).at(3), lastMonth);
    // The entry fields are emptied, the operation stays, the date has the focus.
    EXPECT_TRUE(text(w, "txtData").isEmpty());
    EXPECT_TRUE(text(w, "txtValor").isEmpty());
    EXPECT_TRUE(ctl<QRadioButton>(w, "optConf")->isChecked());

    // A period that leaves out the back-dated row lists the others only.
    ctl<QDateEdit>(w, "txtDataInicio")->setDate(QDate::currentDate().addDays(-5));
    EXPECT_EQ(list(w)->count(), 4);
    // A period without rows shows the one message row.
    ctl<QDateEdit>(w, "txtDataFim")->setDate(QDate::currentDate().addDays(-4));
    ASSERT_EQ(list(w)->count(), 1);
    EXPECT_EQ(list(w)->text(1, 2), "Registro Não Localizado");
}

TEST_F(StockWindow, QuantitiesAreShownByThePartsUnit) {
    auto* w = openOn(QString::number(oleo));
    typeAndLeave(w, "txtValor", "3");
    EXPECT_EQ(text(w, "txtValor"), "3,000");  // LITROS
    w = nullptr;
    Forms::discardAll();
    auto* f = openOn(QString::number(filtro));
    typeAndLeave(f, "txtValor", "3");
    EXPECT_EQ(text(f, "txtValor"), "03");
    typeAndLeave(f, "txtValor", "2,5");
    EXPECT_EQ(text(f, "txtValor"), "2,500");
}

TEST_F(StockWindow, BadInputIsRefusedWithTheFieldSelectedAndNothingWritten) {
    auto* w = openOn(QString::number(filtro));
    const int before = count("Estoque");
    const QString today = PtBr::date(QDate::currentDate());
    struct Case {
        const char* date;
        QString desc;
        const char* qty;
        const char* message;
        const char* field;
    } cases[] = {
        {"31/02/2026", "AJUSTE", "1", "Data Inválida", "txtData"},
        {"", "AJUSTE", "1", "Data Inválida", "txtData"},
        {"TODAY", "", "1", "Descrição Inválida", "txtDescricao"},
        {"TODAY", QString(51, 'X'), "1", "Descrição Inválida: no máximo 50 caracteres",
         "txtDescricao"},
        {"TODAY", "AJUSTE", "ABC", "Quantidade Inválida", "txtValor"},
        {"TODAY", "AJUSTE", "1,2,3", "Quantidade Inválida", "txtValor"},
        {"TODAY", "AJUSTE", "", "Quantidade Inválida", "txtValor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        boxes.clear();
        type(w, "txtData",
             QString(QString::fromLatin1(c.date) == "TODAY" ? today : c.date).remove('/'));
        type(w, "txtDescricao", c.desc);
        type(w, "txtValor", c.qty);
        boxes.answer(MsgResult::OK);
        click(w, "btnIncluir");
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, c.message);
        EXPECT_EQ(boxes.last().title, "OFICINA TESTE");
        EXPECT_TRUE(focusedSelected(w, c.field));
        EXPECT_EQ(count("Estoque"), before);
    }
    // A No to the question writes nothing either.
    boxes.clear();
    type(w, "txtData", QString(today).remove('/'));
    type(w, "txtDescricao", "AJUSTE");
    type(w, "txtValor", "1");
    boxes.answer(MsgResult::No);
    click(w, "btnIncluir");
    EXPECT_EQ(boxes.texts(), QStringList({"Confirma Inclusão"}));
    EXPECT_EQ(count("Estoque"), before);

    // A code typed over and not looked up no longer names the part shown.
    ctl<QLineEdit>(w, "txtCodPeca")->setText("9999");
    boxes.clear();
    boxes.answer(MsgResult::OK);
    click(w, "btnIncluir");
    EXPECT_EQ(boxes.texts(), QStringList({"Código da Peça/Serviço Inválido"}));
    EXPECT_TRUE(focusedSelected(w, "txtCodPeca"));
    EXPECT_EQ(count("Estoque"), before);
}

TEST_F(StockWindow, UnknownPartsAndPartsWithoutStockControlAreRefused) {
    auto* w = openOn(QString::number(filtro));
    EXPECT_EQ(list(w)->count(), 1);
    boxes.answer(MsgResult::OK);
    typeAndLeave(w, "txtCodPeca", "777");
    EXPECT_EQ(boxes.texts(), QStringList({"Código não localizado"}));
    EXPECT_TRUE(text(w, "lblNome").isEmpty());
    EXPECT_EQ(list(w)->count(), 0);
    EXPECT_TRUE(focusedSelected(w, "txtCodPeca"));
    boxes.clear();
    boxes.answer(MsgResult::OK);
    typeAndLeave(w, "txtCodPeca", QString::number(livre));
    EXPECT_EQ(boxes.texts(), QStringList({"Peça/Serviço com controle de estoque indisponível"}));
    EXPECT_TRUE(text(w, "lblUM").isEmpty());
    // A code text that is not a number is not looked up: the part shown stays.
    typeAndLeave(w, "txtCodPeca", QString::number(oleo));
    boxes.clear();
    typeAndLeave(w, "txtCodPeca", "X'; DROP TABLE Estoque; --");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(text(w, "lblNome"), "ÓLEO 5W30");
    EXPECT_TRUE(db().hasTable("Estoque"));
}

TEST_F(StockWindow, AStockPartWithoutRowsGetsItsZeroStartRow) {
    const qint64 novo = part("CORREIA", 0, 50.0, true);  // no opening row
    auto* w = openOn(QString::number(novo));
    EXPECT_EQ(ledger(novo), QStringList({"INÍCIO|0|-|0"}));
    ASSERT_EQ(list(w)->count(), 1);
    EXPECT_EQ(list(w)->text(1, 2), "INÍCIO");
    EXPECT_EQ(list(w)->text(1, 1), PtBr::date(QDate::currentDate()));
}

TEST_F(StockWindow, TheNewestRowsAreDeletedOneByOneByAnAdministratorOnly) {
    LancaNoEstoque(db(), filtro, QDate::currentDate(), "COMPRA", StockOperation::In, 5.0);
    LancaNoEstoque(db(), filtro, QDate::currentDate(), PostingTexts::stockSale(3),
                   StockOperation::Out, 2.0);
    auto* w = openOn(QString::number(filtro));
    EXPECT_TRUE(ctl<QPushButton>(w, "btnExcluir")->isEnabled());
    boxes.answer(MsgResult::Yes);
    click(w, "btnExcluir");
    EXPECT_EQ(boxes.texts(), QStringList({"Excluir o Último Registro dessa Peça/Serviço"}));
    EXPECT_EQ(SaldoEstoque(db(), filtro), 9.0);
    boxes.answer(MsgResult::No);
    click(w, "btnExcluir");
    EXPECT_EQ(SaldoEstoque(db(), filtro), 9.0);
    boxes.answer(MsgResult::Yes);
    click(w, "btnExcluir");
    EXPECT_EQ(ledger(filtro), QStringList({"ENTRADA INICIAL|4|-|4"}));
    EXPECT_EQ(list(w)->count(), 1);
    Forms::discardAll();

    // A clerk finds the button disabled from the menu; opened by the stock
    // report (where the button stays enabled) the handler still refuses.
    CodOperador = 2;
    auto* m = openOn(QString::number(filtro));
    EXPECT_FALSE(ctl<QPushButton>(m, "btnExcluir")->isEnabled());
    Forms::discardAll();
    CodRegistro = qint32(filtro);
    auto* r = open<frmMoviEstoque>(ModoEstoquePeca);
    ASSERT_TRUE(ctl<QPushButton>(r, "btnExcluir")->isEnabled());
    boxes.clear();
    boxes.answer(MsgResult::OK);
    r->btnExcluir_Click();
    EXPECT_EQ(boxes.texts(), QStringList({"Somente o administrador pode excluir estes registros"}));
    EXPECT_EQ(ledger(filtro).size(), 1);
}

TEST_F(StockWindow, ASaleRowOpensItsOrderReadWhole) {
    for (const int order : {10157, 42})
        ASSERT_TRUE(
            db().exec("INSERT INTO OrdemServico (Codigo, EmAberto) VALUES (?, 0)", {order}));
    LancaNoEstoque(db(), filtro, QDate::currentDate(), PostingTexts::stockSale(10157),
                   StockOperation::Out, 1.0);
    LancaNoEstoque(db(), filtro, QDate::currentDate(), PostingTexts::stockSale(42),
                   StockOperation::Out, 1.0);
    auto* w = openOn(QString::number(filtro));
    ListView* l = list(w);
    ASSERT_EQ(l->count(), 3);
    EXPECT_EQ(l->text(2, 2), "VENDA O.S. 10157");
    // Any other row does nothing.
    l->setSelectedIndex(1);
    emit l->itemActivated(1);
    EXPECT_TRUE(StockOrderStandIn::opened.isEmpty());
    l->setSelectedIndex(2);
    QTest::keyClick(l, Qt::Key_Return);
    ASSERT_EQ(StockOrderStandIn::opened.size(), 1);
    EXPECT_EQ(StockOrderStandIn::opened.at(0), qMakePair(int(ModoVerOS), 10157));
    EXPECT_EQ(ModoAbertura, ModoVerOS);  // opened from the menu: stays 10
    Forms::discardAll();

    // Opened by the stock report: the part is fixed, the mode comes back to
    // 23 after the order opens and becomes 22 when the window closes.
    CodRegistro = qint32(filtro);
    auto* r = open<frmMoviEstoque>(ModoEstoquePeca);
    EXPECT_EQ(text(r, "lblNome"), "FILTRO DE ÓLEO");
    EXPECT_FALSE(ctl(r, "txtCodPeca")->isEnabled());
    EXPECT_FALSE(ctl(r, "btnPecaFind")->isEnabled());
    ListView* rl = list(r);
    rl->setSelectedIndex(3);
    QTest::keyClick(rl, Qt::Key_Return);
    EXPECT_EQ(StockOrderStandIn::opened.last(), qMakePair(int(ModoVerOS), 42));
    EXPECT_EQ(ModoAbertura, ModoEstoquePeca);
    r->unload();
    EXPECT_EQ(ModoAbertura, ModoRelaEstoqueGeral);
}

}  // namespace

#include "StockWindowTest.moc"

namespace {

// A movement dated back is the newest row but lies outside the period on
// display: "Excluir Último Reg." then names the row it deletes, so the
// operator does not take the last row listed for it; a listed newest row
// keeps the plain question.
TEST_F(StockWindow, DeletingANewestRowOutsideThePeriodNamesIt) {
    const qint64 filtro = part("FILTRO", 0, 10.0, true);
    addOpeningStock(db(), filtro, 4.0);
    auto* w = openOn(QString::number(filtro));
    ASSERT_EQ(list(w)->count(), 1);
    const QDate back = QDate::currentDate().addYears(-1);
    boxes.answer(MsgResult::Yes);
    type(w, "txtData", PtBr::date(back).remove('/'));
    type(w, "txtDescricao", "COMPRA ANTIGA");
    type(w, "txtValor", "3");
    click(w, "btnIncluir");
    EXPECT_EQ(SaldoEstoque(db(), filtro), 7.0);
    EXPECT_EQ(list(w)->count(), 1);  // the new row is out of the period
    const qint64 newest =
        db().scalar("SELECT MAX(Codigo) FROM Estoque WHERE CodPeca = ?", {filtro}).toLongLong();

    boxes.clear();
    boxes.answer(MsgResult::No);
    click(w, "btnExcluir");
    EXPECT_EQ(boxes.texts(),
              QStringList({"Excluir o Último Registro dessa Peça/Serviço" + QString(QChar(13)) +
                           "O último registro (" + PtBr::code(newest) + ", " + PtBr::date(back) +
                           ", COMPRA ANTIGA) está fora do período mostrado."}));
    EXPECT_EQ(SaldoEstoque(db(), filtro), 7.0);

    boxes.clear();
    boxes.answer(MsgResult::Yes).answer(MsgResult::Yes);
    click(w, "btnExcluir");
    click(w, "btnExcluir");
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_EQ(boxes.texts().last(), "Excluir o Último Registro dessa Peça/Serviço");
    EXPECT_EQ(SaldoEstoque(db(), filtro), 0.0);
}

}  // namespace

// A write or read of the ledger that fails is said, with its reason, and
// leaves the ledger as it was: the deletion of the newest row, the zero start
// row of a part without rows, the list of a period.
TEST_F(StockWindow, FailedWritesAndReadsSayWhatFailed) {
    struct Case {
        const char* name;
        const char* sql;  // what makes the action fail
        const char* message;
    };
    const Case cases[] = {
        {"delete", "CREATE TRIGGER t BEFORE DELETE ON Estoque BEGIN SELECT RAISE(ABORT, 'disco cheio'); END",
         "Não foi possível excluir o último registro. Nada foi excluído."},
        {"start row", "CREATE TRIGGER t BEFORE INSERT ON Estoque BEGIN SELECT RAISE(ABORT, 'disco cheio'); END",
         "Não foi possível gravar o registro inicial (INÍCIO) do estoque. Nada foi gravado."},
        {"read", "ALTER TABLE Estoque RENAME TO EstoqueGuardado",
         "Não foi possível ler os registros do estoque."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 novo = part("CORREIA", 0, 50.0, true);  // no rows of its own yet
        const QString startCase = QString::fromUtf8(c.name);
        frmMoviEstoque* w = nullptr;
        if (startCase == "delete") {
            w = openOn(QString::number(filtro));
            ASSERT_TRUE(db().exec(c.sql));
            boxes.clear();
            boxes.answer(MsgResult::Yes).answer(MsgResult::OK);
            click(w, "btnExcluir");
            EXPECT_EQ(ledger(filtro), QStringList({"ENTRADA INICIAL|4|-|4"}));
            EXPECT_EQ(list(w)->count(), 1);  // the row is still listed
        } else if (startCase == "start row") {
            ASSERT_TRUE(db().exec(c.sql));
            boxes.clear();
            boxes.answer(MsgResult::OK);
            w = openOn(QString::number(novo));
            EXPECT_TRUE(ledger(novo).isEmpty());
            EXPECT_EQ(list(w)->count(), 0);
        } else {
            w = openOn(QString::number(filtro));
            ASSERT_TRUE(db().exec(c.sql));
            boxes.clear();
            boxes.answer(MsgResult::OK);
            click(w, "btnPreenche");
            EXPECT_EQ(list(w)->count(), 0);
        }
        ASSERT_FALSE(boxes.texts().isEmpty());
        const QString said = boxes.texts().last();
        EXPECT_TRUE(said.startsWith(QString::fromUtf8(c.message))) << said.toStdString();
        EXPECT_GT(said.size(), QString::fromUtf8(c.message).size() + 1) << "no reason given";
        EXPECT_EQ(boxes.boxes().last().icon, MsgIcon::Critical);
        EXPECT_TRUE(boxes.allAnswered());
        // Put the data file back for the next case.
        db().exec("DROP TRIGGER IF EXISTS t");
        db().exec("ALTER TABLE EstoqueGuardado RENAME TO Estoque");
        db().exec("DELETE FROM Pecas WHERE Codigo = ?", {novo});
        Forms::discardAll();
    }
}
