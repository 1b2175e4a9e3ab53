/*
 * Drives the parts register window through its fixture: opening it in a mode, typing into fields,
 * clicking buttons, and answering the message boxes it raises through the scripted boxes helper.
 * Tests check what reaches the Pecas and Estoque tables, what the list and fields show afterwards,
 * and where a hand-back lands. Some call Parts functions directly on db() to check the same rules
 * without the window. Answers must be queued with boxes.answer before the click that raises the
 * boxes, in the order they appear.
 */
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "ClientVehicleFixture.h"
#include "ledgers/StockLedger.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "registers/HandBack.h"
#include "registers/Parts.h"
#include "registers/frmCadaPecas.h"

namespace {

// Each test gets a fresh database and window set from RegisterFixture, plus the extra receiver and
// default asker set in SetUp.
class PartsTest : public RegisterFixture {
  protected:
    void SetUp() override {
        RegisterFixture::SetUp();
        // The quote-alteration window receives parts too.
        Forms::registerForm("frmOSOrcaAltera",
                            []() -> Form* { return new StandIn({"txtCodPeca"}, {}); });
        // Parts hand-backs default to frmOSAbre; tests that need another receiver name it
        // afterwards.
        HandBack::setPartsAsker("frmOSAbre");
    }

    // Returns the typed window so tests can also call its slots, such as Lista_DblClick and
    // btnTodos_Click, directly.
    frmCadaPecas* open(int mode = ModoNormal) {
        return openRegister<frmCadaPecas>("frmCadaPecas", mode);
    }
    // Finds a child of the parts window by object name; T defaults to QWidget for checks that only
    // need visibility or focus.
    template <class T = QWidget>
    T* w(const QString& name) {
        return ctl<T>("frmCadaPecas", name);
    }
    ListView* lista() { return w<ListView>("Lista"); }
    QLineEdit* edit(const QString& name) { return w<QLineEdit>(name); }

    // Inserts straight into Pecas, bypassing the window's checks, and writes no ledger row. Costs
    // are fixed at 10.0 and 25.5, so a loaded part shows 10,00 and 25,50. Without stock control
    // the minimum is Null and ControlaEstoque 0; with it, -1 and the given minimum.
    qint64 addPart(const QString& nome, const QString& ps = "P", bool controla = true, int um = 0,
                   QVariant minimo = 2.0) {
        return db().insert("Pecas", {{"Nome", nome},
                                     {"MarcaModelo", "GOL"},
                                     {"PS", ps},
                                     {"UM", um},
                                     {"ValorCusto", 10.0},
                                     {"ValorVenda", 25.5},
                                     {"EstoqueMinimo", controla ? minimo : QVariant()},
                                     {"ControlaEstoque", controla ? -1 : 0}});
    }
    int rowOf(qint64 code) { return listRowOf("frmCadaPecas", code); }
    void clickRow(qint64 code) { clickListRow("frmCadaPecas", code); }
    // Fills the fields of a new part by typing into them.
    void typePart(const QString& nome, const QString& custo, const QString& venda,
                  const QString& minimo, const QString& atual) {
        typeText(edit("txtNome"), nome);
        w<QComboBox>("cboMarca")->setEditText("GOL 1.0");
        // The fields that format on leaving are focused before typing, so the following Return
        // leaves them and applies the format.
        edit("txtCusto")->setFocus();
        typeText(edit("txtCusto"), custo);
        QTest::keyClick(edit("txtCusto"), Qt::Key_Return);  // leaves: money format
        typeText(edit("txtVenda"), venda);
        edit("txtEstoque")->setFocus();
        typeText(edit("txtEstoque"), minimo);
        QTest::keyClick(edit("txtEstoque"), Qt::Key_Return);
        typeText(edit("txtEstoqueAtual"), atual);
        QTest::keyClick(edit("txtEstoqueAtual"), Qt::Key_Return);
    }
    // Save is the include button; callers queue the confirmation answer first.
    void save() { w<QPushButton>("btnIncluir")->click(); }
};

}  // namespace

TEST_F(PartsTest, NewStockControlledPartGetsItsOpeningRowAndFieldsAreFormatted) {
    auto* f = open();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Oficina Teste - [Cadastro de Peças/Serviços]");
    EXPECT_EQ(w<QComboBox>("cboUnidade")->currentText(), "UNIDADE");
    EXPECT_EQ(w<QComboBox>("cboPesquisa")->currentText(), "Nome");
    EXPECT_TRUE(w<QRadioButton>("optPeca")->isChecked());
    EXPECT_TRUE(w<QRadioButton>("optSim")->isChecked());

    // Typed "1234,5" becomes 1.234,50 once left, with the comma as the decimal separator, and
    // stock "2" and "5" become 02 and 05 under UNIDADE.
    typePart("filtro de óleo", "1234,5", "2000", "2", "5");
    EXPECT_EQ(edit("txtNome")->text(), "FILTRO DE ÓLEO");  // typed letters in capitals
    EXPECT_EQ(edit("txtCusto")->text(), "1.234,50");
    EXPECT_EQ(edit("txtEstoque")->text(), "02");
    EXPECT_EQ(edit("txtEstoqueAtual")->text(), "05");

    // Yes is queued before the click because the confirmation opens during it.
    boxes.answer(MsgResult::Yes);
    save();
    EXPECT_EQ(boxes.texts(), QStringList{"Confirma a Inclusão"});
    EXPECT_EQ(boxes.last().icon, MsgIcon::Question);
    EXPECT_EQ(boxes.last().title, "Oficina Teste");

    const auto parts = db().rows(
        "SELECT Codigo, Nome, MarcaModelo, PS, UM, ValorCusto, ValorVenda, "
        "EstoqueMinimo, ControlaEstoque, CodExterno, ICMS, ClassFiscal "
        "FROM Pecas");
    ASSERT_EQ(parts.size(), 1u);
    const QVariantList& p = parts[0];
    EXPECT_EQ(p[1].toString(), "FILTRO DE ÓLEO");
    EXPECT_EQ(p[2].toString(), "GOL 1.0");
    EXPECT_EQ(p[3].toString(), "P");
    EXPECT_EQ(p[4].toInt(), 0);
    EXPECT_DOUBLE_EQ(p[5].toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(p[6].toDouble(), 2000.0);
    EXPECT_DOUBLE_EQ(p[7].toDouble(), 2.0);
    EXPECT_EQ(p[8].toInt(), -1);
    // Fields never typed are written as Null, not as empty strings.
    EXPECT_TRUE(p[9].isNull());
    EXPECT_TRUE(p[10].isNull());
    EXPECT_TRUE(p[11].isNull());

    // The insert adds exactly one opening ledger row, dated today, with the typed current stock 5
    // as both Entrada and Estoque and a Null Saida.
    const auto stock =
        db().rows("SELECT CodPeca, Data, Descricao, Entrada, Saida, Estoque FROM Estoque");
    ASSERT_EQ(stock.size(), 1u);
    EXPECT_EQ(stock[0][0].toLongLong(), p[0].toLongLong());
    EXPECT_EQ(stock[0][1].toString(), PtBr::toDbDate(QDate::currentDate()));
    EXPECT_EQ(stock[0][2].toString(), "ENTRADA INICIAL");
    EXPECT_DOUBLE_EQ(stock[0][3].toDouble(), 5.0);
    EXPECT_TRUE(stock[0][4].isNull());
    EXPECT_DOUBLE_EQ(stock[0][5].toDouble(), 5.0);

    // The list shows the new part, the fields are empty, the switch stays.
    ASSERT_EQ(lista()->count(), 1);
    EXPECT_EQ(lista()->row(1),
              (QStringList{PtBr::code(p[0].toLongLong()), "FILTRO DE ÓLEO", "GOL 1.0", "P",
                           "UNIDADE", "1.234,50", "2.000,00", "02", "Sim"}));
    for (const char* name : {"txtNome", "txtCusto", "txtVenda", "txtEstoque", "txtEstoqueAtual"})
        EXPECT_TRUE(edit(name)->text().isEmpty()) << name;
    EXPECT_TRUE(w<QLabel>("lblCodigo")->text().isEmpty());
    EXPECT_TRUE(w<QRadioButton>("optSim")->isChecked());
    EXPECT_TRUE(Forms::isOpen("frmCadaPecas"));
}

// Even a service without stock control gets an opening ledger row, with Entrada 0 rather than
// Null.
TEST_F(PartsTest, NewServiceWithoutStockControlStillOpensItsLedgerAtZero) {
    open();
    w<QRadioButton>("optServico")->click();
    w<QRadioButton>("optNao")->click();
    // "Não" hides both stock fields with their labels.
    for (const char* name : {"txtEstoque", "txtEstoqueAtual", "Rotulos_5", "Rotulos_7"})
        EXPECT_TRUE(w(name)->isHidden()) << name;
    EXPECT_EQ(w<QLabel>("Rotulos_5")->text(), "&Estoque Mínimo:");
    EXPECT_EQ(w<QLabel>("Rotulos_7")->text(), "&Estoque Atual:");
    typeText(edit("txtNome"), "ALINHAMENTO");
    w<QComboBox>("cboMarca")->setEditText("TODOS");
    edit("txtCusto")->setText("0");
    edit("txtVenda")->setText("80");
    boxes.answer(MsgResult::Yes);
    save();
    const auto p = db().rows("SELECT PS, ControlaEstoque, EstoqueMinimo FROM Pecas");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0][0].toString(), "S");
    EXPECT_EQ(p[0][1].toInt(), 0);
    EXPECT_TRUE(p[0][2].isNull());
    const auto s = db().rows("SELECT Descricao, Entrada, Saida, Estoque FROM Estoque");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0][0].toString(), "ENTRADA INICIAL");
    // Checked both ways: the value is 0 and it is not a Null that converts to 0.
    EXPECT_EQ(s[0][1].toDouble(), 0.0);
    EXPECT_FALSE(s[0][1].isNull());
    EXPECT_TRUE(s[0][2].isNull());
    EXPECT_EQ(s[0][3].toDouble(), 0.0);

    // "Sim" shows the two fields again, empty.
    edit("txtEstoque")->setText("3");
    w<QRadioButton>("optSim")->click();
    EXPECT_FALSE(w("txtEstoque")->isHidden());
    EXPECT_FALSE(w("Rotulos_7")->isHidden());
    EXPECT_TRUE(edit("txtEstoque")->text().isEmpty());
}

// Each case breaks only one field, in the order the checks run, so each save raises exactly one
// box naming that field and moves focus to it.
TEST_F(PartsTest, FieldChecksRefuseInOrderAndWriteNothing) {
    struct Case {
        const char* nome;
        QString marca;
        const char* custo;
        const char* venda;
        const char* minimo;
        const char* atual;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {"", "GOL", "1", "2", "1", "1", "Nome Inválido", "txtNome"},
        {"PECA", "", "1", "2", "1", "1", "Marca Inválida", "cboMarca"},
        {"PECA", QString(201, 'M'), "1", "2", "1", "1", "Marca Inválida", "cboMarca"},
        {"PECA", "GOL", "", "2", "1", "1", "Valor de Custo Inválido", "txtCusto"},
        {"PECA", "GOL", "1", "12a", "1", "1", "Valor de Venda Inválido", "txtVenda"},  // pasted
        {"PECA", "GOL", "1", "2", "", "1", "Estoque Mínimo Inválido", "txtEstoque"},
        {"PECA", "GOL", "1", "2", "1", "", "Estoque Atual Inválido", "txtEstoqueAtual"},
        {"PECA", "GOL", "1", "2", "1", "1,2,3", "Estoque Atual Inválido", "txtEstoqueAtual"},
    };
    // One window serves every case; the fields are overwritten each time, and the last case's
    // values are reused after the loop.
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        boxes.clear();
        edit("txtNome")->setText(c.nome);
        w<QComboBox>("cboMarca")->setEditText(c.marca);
        edit("txtCusto")->setText(c.custo);
        edit("txtVenda")->setText(c.venda);
        edit("txtEstoque")->setText(c.minimo);
        edit("txtEstoqueAtual")->setText(c.atual);
        boxes.answer(MsgResult::OK);
        save();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, c.message);
        EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
        // An editable QComboBox gives focus to its inner line edit, so a focused child of cboMarca
        // counts as the combo.
        QWidget* focused = QApplication::focusWidget();
        if (focused && focused->parentWidget() == w("cboMarca")) focused = w("cboMarca");
        EXPECT_EQ(focused, w(c.focus));
    }
    EXPECT_EQ(count("Pecas"), 0);
    EXPECT_EQ(count("Estoque"), 0);

    // "0" is a stock; "Não" leaves both stock fields untested.
    boxes.clear();
    // The fields still hold the last case, so "0" makes every field valid and only the
    // confirmation appears.
    edit("txtEstoqueAtual")->setText("0");
    boxes.answer(MsgResult::No);  // and No to the question writes nothing
    save();
    EXPECT_EQ(boxes.texts(), QStringList{"Confirma a Inclusão"});
    EXPECT_EQ(count("Pecas"), 0);
    // With Não the two stock fields are not checked, and the save passes with their old values.
    w<QRadioButton>("optNao")->click();
    boxes.answer(MsgResult::Yes);
    save();
    EXPECT_EQ(count("Pecas"), 1);
    EXPECT_EQ(count("Estoque"), 1);
}

// The SQLite trigger aborts every Estoque insert, so Pecas stays empty only if the part and its
// opening row are written as one unit.
TEST_F(PartsTest, PartAndOpeningRowAreWrittenTogetherOrNotAtAll) {
    // The ledger refuses rows: the part must not be left without its first row.
    ASSERT_TRUE(
        db().exec("CREATE TRIGGER falha BEFORE INSERT ON Estoque "
                  "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    Parts::Fields p;
    p.nome = "PECA";
    p.marcaModelo = "GOL";
    p.custo = "1";
    p.venda = "2";
    p.estoqueMinimo = "1";
    p.estoqueAtual = "4";
    ASSERT_TRUE(Parts::check(p, true).ok());
    // -1 is the failure value of Parts::insert, and count shows that no part row survived.
    EXPECT_EQ(Parts::insert(db(), p), -1);
    EXPECT_EQ(count("Pecas"), 0);

    open();
    edit("txtNome")->setText("PECA");
    w<QComboBox>("cboMarca")->setEditText("GOL");
    edit("txtCusto")->setText("1");
    edit("txtVenda")->setText("2");
    edit("txtEstoque")->setText("1");
    edit("txtEstoqueAtual")->setText("4");
    // Two answers: Yes to the confirmation, then OK to the failure notice.
    boxes.answer(MsgResult::Yes).answer(MsgResult::OK);
    save();
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.last().text.startsWith("Não foi possível incluir a Peça/Serviço"));
    EXPECT_EQ(count("Pecas"), 0);
    EXPECT_EQ(edit("txtNome")->text(), "PECA");  // the typed part is kept to try again
}

TEST_F(PartsTest, LoadingShowsTheNewestLedgerBalanceAndUpdateLeavesTheLedgerAlone) {
    const qint64 a = addPart("AMORTECEDOR");
    const qint64 b = addPart("BUCHA", "P", false);
    const qint64 k = addPart("GRAXA", "P", true, 1, 1.5);
    const QDate today = QDate::currentDate();
    // Opening stock 10 followed by an Out of 3 leaves a balance of 7, which must load as 07.
    addOpeningStock(db(), a, 10, today);
    LancaNoEstoque(db(), a, today, orderSaleText(3), StockOperation::Out, 3.0);
    open();
    // btnTodos lists every part, here three.
    w<QPushButton>("btnTodos")->click();
    ASSERT_EQ(lista()->count(), 3);

    clickRow(a);
    EXPECT_EQ(w<QLabel>("lblCodigo")->text(), PtBr::code(a));
    EXPECT_EQ(edit("txtNome")->text(), "AMORTECEDOR");
    EXPECT_EQ(w<QComboBox>("cboMarca")->currentText(), "GOL");
    EXPECT_EQ(edit("txtCusto")->text(), "10,00");
    EXPECT_EQ(edit("txtVenda")->text(), "25,50");
    EXPECT_EQ(edit("txtEstoque")->text(), "02");
    EXPECT_EQ(edit("txtEstoqueAtual")->text(), "07");
    clickRow(k);  // a part without rows: stock 0, in its unit's form
    EXPECT_EQ(w<QComboBox>("cboUnidade")->currentText(), "QUILOS");
    // GRAXA has UM 1, QUILOS, so its minimum 1.5 shows as 1,500 and the missing balance as 0,000.
    EXPECT_EQ(edit("txtEstoque")->text(), "1,500");
    EXPECT_EQ(edit("txtEstoqueAtual")->text(), "0,000");
    clickRow(b);
    EXPECT_TRUE(w<QRadioButton>("optNao")->isChecked());
    EXPECT_TRUE(w("txtEstoque")->isHidden());
    // A newest ledger row that carries no balance shows an empty field, not 0.
    const qint64 n = addPart("CORREIA");
    // Both rows carry today's date; the AJUSTE row is inserted last with a Null Estoque, and its
    // balance must win over the 4 before it.
    ASSERT_GT(db().insert("Estoque", {{"CodPeca", n},
                                      {"Data", PtBr::toDbDate(today)},
                                      {"Descricao", "ENTRADA INICIAL"},
                                      {"Entrada", 4.0},
                                      {"Estoque", 4.0}}),
              0);
    ASSERT_GT(db().insert("Estoque", {{"CodPeca", n},
                                      {"Data", PtBr::toDbDate(today)},
                                      {"Descricao", "AJUSTE"},
                                      {"Estoque", QVariant()}}),
              0);
    w<QPushButton>("btnTodos")->click();
    clickRow(n);
    EXPECT_EQ(edit("txtEstoque")->text(), "02");
    EXPECT_EQ(edit("txtEstoqueAtual")->text(), "");
    // The extra part and its rows are removed and the list refilled, so later counts see only a, b
    // and k.
    ASSERT_TRUE(db().exec("DELETE FROM Estoque WHERE CodPeca = ?", {n}));
    ASSERT_TRUE(db().exec("DELETE FROM Pecas WHERE Codigo = ?", {n}));
    w<QPushButton>("btnTodos")->click();

    // Update: the notice follows the confirmation; a typed stock goes nowhere.
    clickRow(a);
    // The 99 only raises the notice: the balance stays 7 and the ledger keeps its two rows.
    edit("txtEstoqueAtual")->setText("99");
    edit("txtVenda")->setText("30");
    boxes.answer(MsgResult::Yes).answer(MsgResult::OK);
    w<QPushButton>("btnAlterar")->click();
    EXPECT_EQ(boxes.texts(),
              (QStringList{"Confirma a Alteração",
                           "O Campo Estoque Atual Não Pode ser Alterado Pelo Cadastro de "
                           "Peças/Serviços"}));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Information);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT ValorVenda FROM Pecas WHERE Codigo = ?", {a}).toDouble(),
                     30.0);
    EXPECT_EQ(SaldoEstoque(db(), a), 7.0);
    EXPECT_EQ(count("Estoque"), 2);
    // A successful update empties the fields and the code label.
    EXPECT_TRUE(edit("txtNome")->text().isEmpty());
    EXPECT_TRUE(w<QLabel>("lblCodigo")->text().isEmpty());

    // Switching a part to "Não" empties its minimum; its rows stay.
    boxes.clear();
    clickRow(a);
    w<QRadioButton>("optNao")->click();
    boxes.answer(MsgResult::Yes).answer(MsgResult::OK);
    w<QPushButton>("btnAlterar")->click();
    const auto row =
        db().rows("SELECT ControlaEstoque, EstoqueMinimo FROM Pecas WHERE Codigo = ?", {a});
    EXPECT_EQ(row[0][0].toInt(), 0);
    EXPECT_TRUE(row[0][1].isNull());
    EXPECT_EQ(count("Estoque"), 2);

    // No part on show, or one deleted meanwhile: refused, nothing written.
    boxes.clear();
    // With the fields empty, no code is on show, and Alterar refuses with Código Inválido.
    boxes.answer(MsgResult::OK);
    w<QPushButton>("btnAlterar")->click();
    EXPECT_EQ(boxes.texts(), QStringList{"Código Inválido"});
    clickRow(b);
    // b is deleted behind the window while still shown, so the update finds no row to change.
    ASSERT_TRUE(db().exec("DELETE FROM Pecas WHERE Codigo = ?", {b}));
    boxes.clear();
    boxes.answer(MsgResult::OK);
    w<QPushButton>("btnAlterar")->click();
    EXPECT_EQ(boxes.texts(), QStringList{"Código não localizado"});
    // a and k remain, which shows the refused update wrote nothing.
    EXPECT_EQ(count("Pecas"), 2);
}

TEST_F(PartsTest, FiscalFieldsShowOnlyUnderTheirCustomisationButAlwaysPassThrough) {
    const qint64 a = addPart("VELA");
    // ICMS and ClassFiscal are set by SQL, since without the customisation the window hides their
    // fields.
    ASSERT_TRUE(
        db().exec("UPDATE Pecas SET ICMS = 18, ClassFiscal = '8511.10.00' WHERE Codigo = ?", {a}));
    open();
    for (const char* name : {"txtICMS", "txtClass", "Rotulos_9", "Rotulos_10"})
        EXPECT_TRUE(w(name)->isHidden()) << name;
    w<QPushButton>("btnTodos")->click();
    clickRow(a);
    EXPECT_EQ(edit("txtICMS")->text(), "18");
    EXPECT_EQ(edit("txtClass")->text(), "8511.10.00");
    // Updating with the fields hidden still writes the loaded values back unchanged.
    boxes.answer(MsgResult::Yes).answer(MsgResult::OK);
    w<QPushButton>("btnAlterar")->click();
    const auto row = db().rows("SELECT ICMS, ClassFiscal FROM Pecas WHERE Codigo = ?", {a});
    EXPECT_EQ(row[0][0].toInt(), 18);
    EXPECT_EQ(row[0][1].toString(), "8511.10.00");

    // Every form is closed before the setting is written, so the reopened window reads it on
    // opening.
    Forms::discardAll();
    flushClosed();
    ASSERT_TRUE(WriteIni("Config", "Personalizacao", "2-2"));
    open();
    for (const char* name : {"txtICMS", "txtClass", "Rotulos_9", "Rotulos_10"})
        EXPECT_FALSE(w(name)->isHidden()) << name;
    EXPECT_EQ(w<QLabel>("Rotulos_9")->text(), "ICMS:");
    EXPECT_EQ(w<QLabel>("Rotulos_10")->text(), "Class. Fiscal:");
    // ICMS takes two digits and nothing else.
    edit("txtICMS")->setFocus();
    // The letter and the comma are dropped; only the digits 1 and 7 reach the field.
    QTest::keyClicks(edit("txtICMS"), "1a,7");
    EXPECT_EQ(edit("txtICMS")->text(), "17");
}

// The column holds 20 characters while the field takes 13 typed ones: a longer
// stored classification is shown and written back whole, typing stays limited.
TEST_F(PartsTest, AStoredFiscalClassLongerThanTheFieldSurvivesAnUpdate) {
    const qint64 a = addPart("VELA");
    const QString stored = QStringLiteral("8511.10.00.123-456");  // 18 characters
    ASSERT_TRUE(db().exec("UPDATE Pecas SET ClassFiscal = ? WHERE Codigo = ?", {stored, a}));
    ASSERT_TRUE(WriteIni("Config", "Personalizacao", "2-2"));
    open();
    w<QPushButton>("btnTodos")->click();
    clickRow(a);
    // All 18 stored characters are loaded, beyond the 13 a user may type.
    EXPECT_EQ(edit("txtClass")->text(), stored);
    boxes.answer(MsgResult::Yes).answer(MsgResult::OK);
    w<QPushButton>("btnAlterar")->click();
    EXPECT_EQ(db().rows("SELECT ClassFiscal FROM Pecas WHERE Codigo = ?", {a})[0][0].toString(),
              stored);

    edit("txtClass")->clear();
    edit("txtClass")->setFocus();
    // Seventeen digits typed, thirteen kept.
    QTest::keyClicks(edit("txtClass"), "12345678901234567");
    EXPECT_EQ(edit("txtClass")->text(), "1234567890123");
}

TEST_F(PartsTest, DeletingAPartStillNamedByDocumentsIsRefused) {
    const qint64 used = addPart("PASTILHA");
    const qint64 free = addPart("LAMPADA");
    // Both parts have ledger rows, but only used is named by OSPecas and NotasPecas, so its delete
    // is refused and its balance of 4 stays.
    addOpeningStock(db(), used, 4);
    addOpeningStock(db(), free, 2);
    LancaNoEstoque(db(), free, QDate::currentDate(), "X", StockOperation::In, 1.0);
    db().insert("OSPecas", {{"CodOS", 1}, {"CodPeca", used}, {"PSA", "P"}});
    db().insert("NotasPecas", {{"CodNota", 1}, {"CodPeca", used}, {"PSA", "P"}});
    open();
    w<QPushButton>("btnTodos")->click();

    clickRow(used);
    boxes.answer(MsgResult::OK);
    w<QPushButton>("btnExcluir")->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              "Peça/Serviço não pode ser excluída: consta em Ordens de Serviço "
              "e Notas de Entrada");
    EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(count("Pecas"), 2);
    EXPECT_EQ(SaldoEstoque(db(), used), 4.0);

    // A quote alone is enough.
    ASSERT_TRUE(db().exec("DELETE FROM OSPecas"));
    ASSERT_TRUE(db().exec("DELETE FROM NotasPecas"));
    db().insert("OrcaPecas", {{"CodOrca", 1}, {"CodPeca", used}, {"PSA", "P"}});
    // Parts::remove and Parts::usage give the same verdict without the window, and the message
    // names only the tables that refer to the part.
    EXPECT_EQ(Parts::remove(db(), used), Parts::Result::InUse);
    EXPECT_EQ(Parts::inUseMessage(Parts::usage(db(), used)),
              "Peça/Serviço não pode ser excluída: consta em Orçamentos");

    // An unused part goes with its whole ledger, after the question.
    boxes.clear();
    clickRow(free);
    // No to the question leaves both parts in place.
    boxes.answer(MsgResult::No);
    w<QPushButton>("btnExcluir")->click();
    EXPECT_EQ(boxes.texts(), QStringList{"Deseja excluir o registro atual"});
    EXPECT_EQ(count("Pecas"), 2);
    boxes.answer(MsgResult::Yes);
    w<QPushButton>("btnExcluir")->click();
    // Deleting free removes its part row and both of its Estoque rows (opening and In), while used
    // keeps its balance.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Pecas WHERE Codigo = ?", {free}).toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Estoque WHERE CodPeca = ?", {free}).toInt(), 0);
    EXPECT_EQ(SaldoEstoque(db(), used), 4.0);
    EXPECT_EQ(lista()->count(), 1);
    EXPECT_TRUE(w<QLabel>("lblCodigo")->text().isEmpty());

    // Nothing on show.
    boxes.clear();
    boxes.answer(MsgResult::OK);
    w<QPushButton>("btnExcluir")->click();
    EXPECT_EQ(boxes.texts(), QStringList{"Código Inválido"});
}

TEST_F(PartsTest, HandBacksGoToTheWindowTheModeAndTheAskerName) {
    struct Case {
        int mode;
        const char* asker;  // for the order and quote modes
        bool insert;
        const char* form;
        const char* field;
    };
    const Case cases[] = {
        {ModoBuscaPecaOS, "frmOSAbre", false, "frmOSAbre", "txtCodPeca"},
        {ModoBuscaPecaOS, "frmOSAltera", false, "frmOSAltera", "txtCodPeca"},
        {ModoBuscaPecaOS, "frmOSOrcaNovo", false, "frmOSOrcaNovo", "txtCodPeca"},
        {ModoNovaPecaOS, "frmOSOrcaAltera", true, "frmOSOrcaAltera", "txtCodPeca"},
        {ModoNovaPecaOS, "frmOSAltera", true, "frmOSAltera", "txtCodPeca"},
        {ModoBuscaPecaEntrada, "", false, "frmMoviEntradaPeca", "txtCodPeca"},
        {ModoNovaPecaEntrada, "", true, "frmMoviEntradaPeca", "txtCodPeca"},
        {ModoEstoquePeca, "", false, "frmMoviEstoque", "txtCodPeca"},
    };
    // The pick cases select this part; the insert cases add a new one each time.
    const qint64 existing = addPart("CORREIA");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.asker);
        Forms::discardAll();
        flushClosed();
        // An empty asker keeps the one set before, and those receivers do not depend on it.
        if (*c.asker) HandBack::setPartsAsker(c.asker);
        // The asking window is open, as its button is; so are the other three.
        for (const char* asker : {"frmOSAbre", "frmOSAltera", "frmOSOrcaNovo", "frmOSOrcaAltera"})
            Forms::show(asker);
        // The receiver is shown before the register opens.
        Forms::show(c.form);
        auto* f = open(c.mode);
        ASSERT_TRUE(f);
        // The title tells the two kinds of opening apart: insert modes against pick modes.
        EXPECT_EQ(f->windowTitle(), c.insert ? "Oficina Teste - [Incluir Peça/Serviço]"
                                             : "Oficina Teste - [Consulta Código de Peças]");
        EXPECT_EQ(QApplication::focusWidget(), w(c.insert ? "txtNome" : "txtTexto"));
        QString expected;
        if (c.insert) {
            edit("txtNome")->setText("NOVA");
            w<QComboBox>("cboMarca")->setEditText("GOL");
            edit("txtCusto")->setText("1");
            edit("txtVenda")->setText("2");
            edit("txtEstoque")->setText("1");
            edit("txtEstoqueAtual")->setText("1");
            boxes.answer(MsgResult::Yes);
            save();
            // An insert hands back the new code as a plain number from MAX(Codigo); a pick hands
            // back the code as PtBr::code formats it.
            expected = QString::number(db().scalar("SELECT MAX(Codigo) FROM Pecas").toLongLong());
        } else {
            w<QPushButton>("btnTodos")->click();
            lista()->setSelectedIndex(rowOf(existing));
            lista()->setFocus();
            QTest::keyClick(lista(), Qt::Key_Return);  // Enter picks, as a double-click
            expected = PtBr::code(existing);
        }
        // Pending closes are flushed before isOpen is checked.
        flushClosed();
        EXPECT_FALSE(Forms::isOpen("frmCadaPecas"));
        auto* target = ctl<QLineEdit>(c.form, c.field);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->text(), expected);
        EXPECT_EQ(QApplication::focusWidget(), target);
        EXPECT_EQ(target->selectedText(), expected);
        EXPECT_EQ(ModoAbertura, ModoNormal);
        // No other asker received anything.
        for (const char* other : {"frmOSAbre", "frmOSAltera", "frmOSOrcaNovo", "frmOSOrcaAltera"}) {
            if (QString(other) != c.form && Forms::isOpen(other)) {
                EXPECT_TRUE(ctl<QLineEdit>(other, "txtCodPeca")->text().isEmpty()) << other;
            }
        }
    }
}

TEST_F(PartsTest, OutsideItsLookupModesThePickDoesNothingAndAnInsertStaysOpen) {
    const qint64 a = addPart("CORREIA");
    auto* f = open(ModoNormal);
    w<QPushButton>("btnTodos")->click();
    lista()->setSelectedIndex(rowOf(a));
    // In ModoNormal, Enter on a row hands nothing back, and the window stays open.
    QTest::keyClick(lista(), Qt::Key_Return);
    flushClosed();
    EXPECT_TRUE(Forms::isOpen("frmCadaPecas"));

    // Opened from the menu, then asked for by the alteration window's find
    // button: the caption stays, the pick follows the new mode.
    HandBack::setPartsAsker("frmOSAltera");
    ModoAbertura = ModoBuscaPecaOS;
    // show returns the window already open, not a new one, and the title set at the menu opening
    // is kept.
    EXPECT_EQ(Forms::show("frmCadaPecas"), f);
    EXPECT_EQ(f->windowTitle(), "Oficina Teste - [Cadastro de Peças/Serviços]");
    // An insertion in a pick mode keeps the window open with the new part listed.
    edit("txtNome")->setText("NOVA");
    w<QComboBox>("cboMarca")->setEditText("GOL");
    edit("txtCusto")->setText("1");
    edit("txtVenda")->setText("2");
    w<QRadioButton>("optNao")->click();
    boxes.answer(MsgResult::Yes);
    save();
    flushClosed();
    EXPECT_TRUE(Forms::isOpen("frmCadaPecas"));
    EXPECT_EQ(ModoAbertura, ModoBuscaPecaOS);
    // Two rows: CORREIA and the part just added.
    EXPECT_EQ(lista()->count(), 2);
    lista()->setSelectedIndex(rowOf(a));
    // Calling the slot directly picks as Enter does, now sending the code to frmOSAltera, the
    // asker named above.
    f->Lista_DblClick();
    flushClosed();
    EXPECT_FALSE(Forms::isOpen("frmCadaPecas"));
    EXPECT_EQ(ctl<QLineEdit>("frmOSAltera", "txtCodPeca")->text(), PtBr::code(a));

    // Voltar (Escape) closes without touching the mode.
    ModoAbertura = ModoBuscaPecaEntrada;
    open(ModoBuscaPecaEntrada);
    QTest::keyClick(edit("txtTexto"), Qt::Key_Escape);
    flushClosed();
    EXPECT_FALSE(Forms::isOpen("frmCadaPecas"));
    EXPECT_EQ(ModoAbertura, ModoBuscaPecaEntrada);
}

TEST_F(PartsTest, SearchesListLocateAndAutomaticFill) {
    // The four parts cover each search: a service without stock control, a part without a minimum,
    // and one with an external code.
    const qint64 s1 = addPart("TROCA DE ÓLEO", "S", false);
    const qint64 p1 = addPart("FILTRO DE OLEO");
    const qint64 p2 = addPart("BOMBA 100%", "P", true, 0, QVariant());
    const qint64 p3 = addPart("AMORTECEDOR");
    ASSERT_TRUE(db().exec("UPDATE Pecas SET CodExterno = 'X-99' WHERE Codigo = ?", {p3}));

    // With the automatic fill on, the list is filled at opening: parts
    // before services, each by name.
    ASSERT_TRUE(WriteIni("Config", "PreencheCadastroAutomatico", "S"));
    auto* f = open();
    QStringList names;
    for (int i = 1; i <= lista()->count(); ++i) names << lista()->text(i, 1);
    EXPECT_EQ(names, (QStringList{"AMORTECEDOR", "BOMBA 100%", "FILTRO DE OLEO", "TROCA DE ÓLEO"}));
    EXPECT_EQ(lista()->text(rowOf(p2), 7), " ");  // no minimum stock
    EXPECT_EQ(lista()->text(rowOf(s1), 8), "Não");

    // choice is the cboPesquisa index; the cases use 0 with numbers, 1 with names and 2 with an
    // external code. The lambda returns the listed codes in list order.
    const auto search = [&](int choice, const QString& text) {
        w<QComboBox>("cboPesquisa")->setCurrentIndex(choice);
        edit("txtTexto")->setText(text);
        w<QPushButton>("btnPesquisar")->click();
        QStringList codes;
        for (int i = 1; i <= lista()->count(); ++i) codes << lista()->text(i);
        return codes;
    };
    EXPECT_EQ(search(0, QString::number(p1)), QStringList{PtBr::code(p1)});
    EXPECT_EQ(search(1, "oleo"), (QStringList{PtBr::code(p1), PtBr::code(s1)}));  // accents folded
    EXPECT_EQ(search(1, "100%"), QStringList{PtBr::code(p2)});
    EXPECT_EQ(search(1, "%"), QStringList{PtBr::code(p2)});  // a typed % is itself
    // A quote and an accented letter give an empty list, not an error box.
    EXPECT_EQ(search(1, "D'ÁVILA"), QStringList{});
    EXPECT_EQ(search(2, "x-9"), QStringList{PtBr::code(p3)});
    // An empty text lists nothing.
    EXPECT_EQ(search(1, ""), QStringList{});
    EXPECT_EQ(boxes.count(), 0);

    boxes.answer(MsgResult::OK);
    // A non-numeric text under choice 0 raises the type box, selects the text for retyping and
    // leaves the list empty.
    EXPECT_EQ(search(0, "AB"), QStringList{});
    EXPECT_EQ(boxes.texts(), QStringList{"Tipo de Dados Inválido para Pesquisa"});
    EXPECT_EQ(QApplication::focusWidget(), edit("txtTexto"));
    EXPECT_EQ(edit("txtTexto")->selectedText(), "AB");

    // Locate: the first description that begins with the text, loaded in full.
    f->btnTodos_Click();
    edit("txtTexto")->setText("fil");
    // Locate matches the start of the name: "fil" selects FILTRO DE OLEO and loads all its fields.
    w<QPushButton>("btnLocalizar")->click();
    EXPECT_EQ(lista()->selectedIndex(), rowOf(p1));
    EXPECT_EQ(w<QLabel>("lblCodigo")->text(), PtBr::code(p1));
    EXPECT_EQ(w<QComboBox>("cboMarca")->currentText(), "GOL");
    // A text that begins no description reloads the row selected before.
    edit("txtNome")->setText("MEXIDO");
    edit("txtTexto")->setText("OLEO");
    w<QPushButton>("btnLocalizar")->click();
    EXPECT_EQ(lista()->selectedIndex(), rowOf(p1));
    EXPECT_EQ(edit("txtNome")->text(), "FILTRO DE OLEO");
}

TEST_F(PartsTest, QuantityAndMoneyFieldsFormatWhenLeftAndClearAsks) {
    open();
    // Types into a cleared field and tabs out, returning the text after its leave-time formatting.
    const auto leave = [&](const char* name, const QString& typed) {
        QLineEdit* e = edit(name);
        e->clear();
        e->setFocus();
        QTest::keyClicks(e, typed);
        QTest::keyClick(e, Qt::Key_Tab);
        return e->text();
    };
    // Under UNIDADE a whole quantity shows as two digits (5 → 05), while a fraction takes three
    // decimals (2,5 → 2,500).
    EXPECT_EQ(leave("txtEstoque", "5"), "05");
    EXPECT_EQ(leave("txtEstoque", "2,5"), "2,500");
    w<QComboBox>("cboUnidade")->setCurrentIndex(1);  // QUILOS
    EXPECT_EQ(edit("txtEstoque")->text(), "2,500");  // a unit change reformats nothing
    EXPECT_EQ(leave("txtEstoqueAtual", "5"), "5,000");
    // An empty field stays empty instead of becoming 0,00.
    EXPECT_EQ(leave("txtCusto", ""), "");
    EXPECT_EQ(leave("txtCusto", "1234,5"), "1.234,50");
    EXPECT_EQ(leave("txtVenda", "7a"), "7,00");  // letters never reach the field
    // Ten characters typed at most, but the formatted text shows whole: a
    // million with cents keeps its cents once the field is left.
    EXPECT_EQ(leave("txtCusto", "12345678901"), "1.234.567.890,00");
    EXPECT_EQ(leave("txtCusto", "1234567,89"), "1.234.567,89");
    EXPECT_EQ(leave("txtEstoque", "1234567,5"), "1.234.567,500");
    {
        // From 1.234.567,89, Backspace leaves 1.234.567,8; one typed 5 brings it back to its old
        // length, and a second 5 is refused.
        QLineEdit* e = edit("txtCusto");  // editing a long text can shorten it, not grow it
        e->setFocus();
        e->end(false);
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, "5");
        EXPECT_EQ(e->text(), "1.234.567,85");
        QTest::keyClicks(e, "5");
        EXPECT_EQ(e->text(), "1.234.567,85");
    }

    // Clear asks first; the switch keeps its choice, the unit goes back.
    w<QRadioButton>("optNao")->click();
    edit("txtNome")->setText("X");
    boxes.answer(MsgResult::No);
    w<QPushButton>("btnCancelar")->click();
    // No to Limpar Campos keeps the typed name.
    EXPECT_EQ(edit("txtNome")->text(), "X");
    boxes.answer(MsgResult::Yes);
    w<QPushButton>("btnCancelar")->click();
    EXPECT_EQ(boxes.texts(), (QStringList{"Limpar Campos", "Limpar Campos"}));
    EXPECT_TRUE(edit("txtNome")->text().isEmpty());
    EXPECT_TRUE(edit("txtCusto")->text().isEmpty());
    EXPECT_EQ(w<QComboBox>("cboUnidade")->currentIndex(), 0);
    EXPECT_TRUE(w<QRadioButton>("optNao")->isChecked());
}

TEST_F(PartsTest, RememberedMakesFillTheListAndCompleteALoadedText) {
    // Only ListaMarcaModelo entries fill the make combo; the ListaBancos entry must not appear.
    db().insert("Combos", {{"Codigo", ListaMarcaModelo}, {"Texto", "VOLKSWAGEN GOL"}});
    db().insert("Combos", {{"Codigo", ListaBancos}, {"Texto", "BANCO X"}});
    const qint64 a = addPart("CORREIA");
    // With AutoCompleteAtivo on, the stored VOLKS is completed on loading to the remembered
    // VOLKSWAGEN GOL.
    ASSERT_TRUE(db().exec("UPDATE Pecas SET MarcaModelo = 'VOLKS' WHERE Codigo = ?", {a}));
    AutoCompleteAtivo = true;
    open();
    auto* marca = w<QComboBox>("cboMarca");
    EXPECT_EQ(marca->count(), 1);
    EXPECT_EQ(marca->itemText(0), "VOLKSWAGEN GOL");

    w<QPushButton>("btnTodos")->click();
    clickRow(a);
    EXPECT_EQ(marca->currentText(), "VOLKSWAGEN GOL");

    marca->setEditText("FIAT UNO");
    // btnMarcaAdd stores the edit text in Combos and adds it to the combo; btnMarcaRemove deletes
    // it from both.
    w<QPushButton>("btnMarcaAdd")->click();
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM Combos WHERE Codigo = ?", {ListaMarcaModelo}).toInt(), 2);
    EXPECT_EQ(marca->count(), 2);
    marca->setEditText("FIAT UNO");
    w<QPushButton>("btnMarcaRemove")->click();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Combos WHERE Texto = 'FIAT UNO'").toInt(), 0);
    EXPECT_EQ(marca->count(), 1);

    // A saved part's make is not remembered by the save.
    edit("txtNome")->setText("NOVA");
    marca->setEditText("HONDA FIT");
    edit("txtCusto")->setText("1");
    edit("txtVenda")->setText("1");
    w<QRadioButton>("optNao")->click();
    boxes.answer(MsgResult::Yes);
    save();
    EXPECT_EQ(db().scalar("SELECT MarcaModelo FROM Pecas WHERE Nome = 'NOVA'").toString(),
              "HONDA FIT");
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM Combos WHERE Codigo = ?", {ListaMarcaModelo}).toInt(), 1);
}
