// The quote windows driven as the operator drives them: a quote entered with
// and without a client, with parts, services and typed lines, saved, found by
// each search, altered, deleted and turned into a service order that saves
// with the quote's items and the sum of their values; the settings window.
#include <QDate>
#include <QFile>
#include <QRadioButton>

#include "common/ReportOutput.h"
#include "orders/frmOSAbre.h"
#include "platform/PrintRecorder.h"
#include "platform/PtBr.h"
#include "quotes/QuoteFixture.h"
#include "quotes/frmConfigOrcamento.h"
#include "quotes/frmOSOrcaAltera.h"
#include "quotes/frmOSOrcaConsulta.h"
#include "quotes/frmOSOrcaNovo.h"
#include "registers/HandBack.h"
#include "support/ItemTyping.h"

namespace {

// Window fixture that adds one helper, enterQuote, so a test can start from a stored quote whose
// items and total are known.
class QuoteWindows : public QuoteFixture {
  protected:
    // A quote of three lines (a part, a service, a typed line) for the
    // vehicle `marca`, saved through the new-quote window; its number.
    qint64 enterQuote(const QString& marca, bool withClient, bool printIt = false) {
        auto* f = open<frmOSOrcaNovo>();
        if (withClient) typeAndLeave("txtCodCliente", QString::number(ana));
        typeIn("cboMarca", marca);
        // The three lines come to 191,80: 2 × 25,90 = 51,80 for the part, 80,00 for the service,
        // and 1,5 × 40 = 60,00 for the typed line. Later tests compare their totals against that
        // sum.
        addItem(QString::number(filtro), "2", "", "");
        addItem(QString::number(alinhamento), "1", "", "");
        addItem("", "1,5", "mao de obra", "40");
        // Both answers are queued before the click because the save asks its questions in this
        // order. Yes confirms, and printIt decides the answer to the print question.
        boxes.answer(MsgResult::Yes);                            // Confirma Inclusão
        boxes.answer(printIt ? MsgResult::Yes : MsgResult::No);  // Imprimir Orçamento
        f->btnIncluir_Click();
        // The number is read back as the highest stored code, so it is the new quote only while no
        // higher code is already stored.
        return BancoDados().scalar("SELECT MAX(Codigo) FROM Orcamento").toLongLong();
    }
};

TEST_F(QuoteWindows, ANewQuoteIsSavedWithItsClientItemsAndTheSumOfItsLines) {
    auto* f = open<frmOSOrcaNovo>();
    EXPECT_EQ(f->windowTitle(), "OFICINA TESTE - [Abrir Novo Orçamento]");
    // The year box opens on the current year, and its last entry is 1960, so the list runs from
    // this year down to 1960.
    EXPECT_EQ(combo("cboAno")->currentText(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(combo("cboAno")->itemText(combo("cboAno")->count() - 1), "1960");
    // Leaving the client field looks the client up: the code comes back formatted by PtBr::code
    // and the name is filled in.
    typeAndLeave("txtCodCliente", QString::number(ana));
    EXPECT_EQ(edit("txtCodCliente")->text(), PtBr::code(ana));
    EXPECT_EQ(edit("txtNome")->text(), "ANA SOUZA");
    typeIn("cboMarca", "vw gol");
    // The part is found by its external code as well as by its number.
    addItem("FLT-77", "2", "", "");  // by its external code
    addItem(QString::number(oleo), "1,5", "", "");
    addItem(QString::number(alinhamento), "1", "", "");
    addItem("", "1", "mao de obra", "40");
    EXPECT_EQ(list("Lista")->count(), 4);
    EXPECT_EQ(list("Lista")->row(1),
              QStringList({PtBr::code(filtro), "P", "02", "FILTRO DE OLEO", "25,90", "51,80"}));
    // A fractional quantity is shown with three decimals, while whole quantities show two digits,
    // as in "02".
    EXPECT_EQ(list("Lista")->row(2)[2], "1,500");
    // A typed line has no part, so it shows code 0000 and type A.
    EXPECT_EQ(list("Lista")->row(4),
              QStringList({"0000", "A", "01", "MAO DE OBRA", "40,00", "40,00"}));
    EXPECT_EQ(label("lblTotal")->text(), "220,55");  // 51,80 + 48,75 + 80 + 40
    // Removing a line takes off exactly its total.
    list("Lista")->setSelectedIndex(2);
    QTest::keyClick(list("Lista"), Qt::Key_Delete);
    EXPECT_EQ(label("lblTotal")->text(), "171,80");

    // Yes answers the confirmation and No answers the print question.
    boxes.answer(MsgResult::Yes).answer(MsgResult::No);
    f->btnIncluir_Click();
    // The print question carries the new quote's number, 0001 for the first quote stored.
    EXPECT_EQ(boxes.texts(), QStringList({"Confirma Inclusão", "Imprimir Orçamento Nº 0001"}));
    Database& db = BancoDados();
    const auto o =
        db.rows("SELECT MarcaModelo, CodCliente, NomeCliente, Fone, Valor FROM Orcamento");
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0][0].toString(), "VW GOL");
    EXPECT_EQ(o[0][1].toLongLong(), ana);
    EXPECT_EQ(o[0][2].toString(), "ANA SOUZA");
    // The stored value is the list total after the removal, 171,80 kept as the number 171.80.
    EXPECT_DOUBLE_EQ(o[0][4].toDouble(), 171.80);
    const auto items = db.rows(
        "SELECT CodPeca, Quantidade, Descricao, ValorUnit, PSA FROM OrcaPecas "
        "ORDER BY Codigo");
    // Three rows remain (filter, alignment, typed line), read in insertion order through ORDER BY
    // Codigo.
    ASSERT_EQ(items.size(), 3u);
    // The service is stored with PSA "S", and the typed line with part code 0 and PSA "A".
    EXPECT_EQ(items[1][4].toString(), "S");
    EXPECT_EQ(items[2][0].toLongLong(), 0);
    EXPECT_EQ(items[2][4].toString(), "A");
    // The window is empty for the next quote; the mode pair is back to 0.
    EXPECT_EQ(list("Lista")->count(), 0);
    EXPECT_EQ(label("lblTotal")->text(), "0,00");
    EXPECT_TRUE(combo("cboMarca")->currentText().isEmpty());
    // ModoAbertura and CodRegistro are shared globals, checked right after the save.
    EXPECT_EQ(ModoAbertura, 0);
    EXPECT_EQ(CodRegistro, 0);
}

TEST_F(QuoteWindows, AQuantityTypedAfterAClickIntoTheBoxReplacesTheOne) {
    // The code typed, a click into the quantity box, 3: a line of 3.
    const auto codeClickThree = [&] {
        // A fatal failure inside the typing helper stops the lambda before it clicks add on a
        // half-entered line.
        typeCodeClickQuantity(w, QString::number(filtro), Qt::Key_3);
        if (HasFatalFailure()) return;
        click("btnItemAdd");
    };
    // In the alteration window a line is written to the stored quote at once, so Valor becomes
    // 191,80 + 3 × 25,90 = 269,50.
    const qint64 n = enterQuote("VW GOL", false);
    // Every window is discarded and the closes are processed before the next open, so no earlier
    // window is still found.
    Forms::discardAll();
    flushClosed();
    open<frmOSOrcaAltera>();
    typeAndLeave("txtCodOrcamento", QString::number(n));
    ASSERT_EQ(list("Lista")->count(), 3);
    codeClickThree();
    ASSERT_EQ(list("Lista")->count(), 4);
    EXPECT_EQ(list("Lista")->row(4)[2], "03");
    EXPECT_DOUBLE_EQ(BancoDados().scalar("SELECT Valor FROM Orcamento").toDouble(), 269.50);

    Forms::discardAll();
    flushClosed();
    // In the new-quote window nothing is stored yet, so only the list and the label change: 3 ×
    // 25,90 = 77,70.
    open<frmOSOrcaNovo>();
    codeClickThree();
    ASSERT_EQ(list("Lista")->count(), 1);
    EXPECT_EQ(list("Lista")->row(1)[2], "03");
    EXPECT_EQ(label("lblTotal")->text(), "77,70");
}

TEST_F(QuoteWindows, BadInputIsRefusedWithItsMessageAndNothingWritten) {
    auto* f = open<frmOSOrcaNovo>();
    struct Case {
        const char* code;
        const char* qty;
        const char* desc;
        const char* value;
        const char* message;
        const char* focus;
    } cases[] = {
        {"9999", "", "", "", "Código não Localizado", "txtCodPeca"},
        {"", "1", "X", "abc", "Valor Unitário Inválido", "txtValor"},
        {"", "", "X", "10", "Quantidade Inválida", "txtQuantidade"},
        {"", "1", "", "10", "Descrição da Peça/Serviço Inválido", "txtDescricao"},
    };
    // Each case must produce exactly one message, move focus to the offending field and add no
    // line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        boxes.clear();
        // A code case is refused by the lookup when the field is left. The other cases fill the
        // fields with setText, which skips the key filter, and press add.
        if (*c.code) {
            boxes.answer(MsgResult::OK);
            typeAndLeave("txtCodPeca", c.code);
        } else {
            edit("txtQuantidade")->setText(c.qty);  // as pasted: no key rule
            combo("txtDescricao")->setEditText(c.desc);
            edit("txtValor")->setText(c.value);
            boxes.answer(MsgResult::OK);
            f->btnItemAdd_Click();
        }
        EXPECT_EQ(boxes.texts(), QStringList({c.message}));
        EXPECT_TRUE(focused(c.focus));
        EXPECT_EQ(list("Lista")->count(), 0);
        // The fields are cleared between cases so one case's text cannot leak into the next.
        ItemEntry::clear(
            {edit("txtCodPeca"), edit("txtQuantidade"), combo("txtDescricao"), edit("txtValor")});
    }
    // A description over 200 characters, a make/model over 200, a client
    // code with letters pasted in.
    boxes.clear();
    // 201 characters is one over the 200 limit.
    combo("txtDescricao")->setEditText(QString(201, 'A'));
    edit("txtQuantidade")->setText("1");
    edit("txtValor")->setText("1");
    boxes.answer(MsgResult::OK);
    f->btnItemAdd_Click();
    EXPECT_EQ(boxes.last().text, "Descrição da Peça/Serviço Inválido");
    boxes.clear();
    // The make/model is checked by the save, not by adding a line.
    combo("cboMarca")->setEditText(QString(201, 'M'));
    boxes.answer(MsgResult::OK);
    f->btnIncluir_Click();
    EXPECT_EQ(boxes.texts(),
              QStringList({"O Campo ultrapassou o limite máximo de caracteres (200)"}));
    EXPECT_TRUE(focused("cboMarca"));
    boxes.clear();
    combo("cboMarca")->setEditText("GOL");
    // setText gets the letters past the key filter, so it is the save's own check that refuses the
    // code and selects the whole text.
    edit("txtCodCliente")->setText("12AB");
    boxes.answer(MsgResult::OK);
    f->btnIncluir_Click();
    EXPECT_EQ(boxes.texts(), QStringList({"Código do Cliente Inválido"}));
    EXPECT_TRUE(focused("txtCodCliente"));
    EXPECT_EQ(edit("txtCodCliente")->selectedText(), "12AB");
    // Letters typed into the client code never arrive.
    edit("txtCodCliente")->clear();
    edit("txtCodCliente")->setFocus();
    // Of "1a2" only the digits are kept, because the field drops the letter as it is typed.
    QTest::keyClicks(edit("txtCodCliente"), "1a2");
    EXPECT_EQ(edit("txtCodCliente")->text(), "12");
    // None of the refused inputs wrote a quote.
    EXPECT_EQ(BancoDados().scalar("SELECT COUNT(*) FROM Orcamento").toInt(), 0);
}

TEST_F(QuoteWindows, QuickItemsAddOneTypedLineEach) {
    // The Config/Personalizacao value "1-1" makes the btnAdicionar button visible.
    ASSERT_TRUE(WriteIni("Config", "Personalizacao", "1-1"));
    auto* f = open<frmOSOrcaNovo>();
    EXPECT_TRUE(f->control<QPushButton>("btnAdicionar")->isVisibleTo(f));
    // Six answers are queued for the button's prompts, but only two become lines: FUNILARIA at
    // 150,00 and SERVIÇOS TERCERIZADOS at 10,50. The total is 150,00 + 10,50 = 160,50.
    boxes.answerInput("150")
        .answerInput("")
        .answerInput("x")
        .answerInput("")
        .answerInput("")
        .answerInput("10,5");
    f->btnAdicionar_Click();
    ASSERT_EQ(list("Lista")->count(), 2);
    EXPECT_EQ(list("Lista")->row(1),
              QStringList({"0000", "A", "01", "FUNILARIA", "150,00", "150,00"}));
    EXPECT_EQ(list("Lista")->row(2)[3], "SERVIÇOS TERCERIZADOS");
    EXPECT_EQ(label("lblTotal")->text(), "160,50");
}

TEST_F(QuoteWindows, QueryListsSearchesShowsAndHandsTheQuoteToTheAlterationWindow) {
    // Quote a has the client ANA SOUZA and quote b has none, so searches by client reach only a.
    const qint64 a = enterQuote("VW GOL", true);
    const qint64 b = enterQuote("FIAT UNO", false);
    Forms::discardAll();
    flushClosed();
    auto* q = open<frmOSOrcaConsulta>();
    EXPECT_EQ(q->windowTitle(), "OFICINA TESTE - [Consulta Orçamentos]");
    // The search field opens at index 1, which in the cases below finds by client name.
    EXPECT_EQ(combo("cboPesquisa")->currentIndex(), 1);
    ASSERT_EQ(list("Lista")->count(), 2);
    // The columns are code, date, make/model, year and client name.
    EXPECT_EQ(list("Lista")->row(1),
              QStringList({PtBr::code(a), PtBr::date(QDate::currentDate()), "VW GOL",
                           QString::number(QDate::currentDate().year()), "ANA SOUZA"}));
    // Clicking a row fills the details: the total of 191,80 from enterQuote, and the typed line at
    // 1,5 × 40 = 60,00.
    q->Lista_ItemClick(1);
    EXPECT_EQ(label("lblCodigo")->text(), PtBr::code(a));
    EXPECT_EQ(label("lblCodCliente")->text(), PtBr::code(ana));
    EXPECT_EQ(label("lblValor")->text(), "191,80");
    ASSERT_EQ(list("lstPecas")->count(), 3);
    EXPECT_EQ(list("lstPecas")->row(3),
              QStringList({"0000", "A", "1,500", "MAO DE OBRA", "40,00", "60,00"}));

    struct Case {
        int field;
        const char* text;
        qint64 expected;  // 0: nothing found
    } cases[] = {{0, "2", b},    {1, "souza", a}, {2, "uno", b},
                 {3, "3222", a}, {0, "x1", 0},    {1, "%", 0}};
    // A hit leaves the earlier details of a on show. A miss clears the details, the search text
    // and the parts list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        combo("cboPesquisa")->setCurrentIndex(c.field);
        edit("txtTexto")->setText(c.text);
        q->btnPesquisar_Click();
        if (c.expected) {
            ASSERT_EQ(list("Lista")->count(), 1);
            EXPECT_EQ(list("Lista")->text(1), PtBr::code(c.expected));
            EXPECT_EQ(label("lblCodigo")->text(), PtBr::code(a));  // the details stay
        } else {
            EXPECT_EQ(list("Lista")->count(), 0);
            EXPECT_TRUE(label("lblCodigo")->text().isEmpty());
            EXPECT_TRUE(edit("txtTexto")->text().isEmpty());
            EXPECT_EQ(list("lstPecas")->count(), 0);
        }
    }
    // Double-click in the menu's mode does nothing; the alter button hands it.
    q->btnTodos_Click();
    list("Lista")->setSelectedIndex(2);
    q->Lista_DblClick();
    EXPECT_TRUE(Forms::isOpen("frmOSOrcaConsulta"));
    q->btnOSAltera_Click();
    flushClosed();
    EXPECT_FALSE(Forms::isOpen("frmOSOrcaConsulta"));
    auto* alt = Forms::find<frmOSOrcaAltera>();
    ASSERT_NE(alt, nullptr);
    EXPECT_EQ(alt->control<QLineEdit>("txtCodOrcamento")->text(), PtBr::code(b));
}

TEST_F(QuoteWindows, AConvertedQuoteSavesAsAnOrderWithItsItemsAndTheSumOfTheirValues) {
    // The same conversion runs once for each LayoutOS setting, 1 and 3.
    for (const char* layout : {"1", "3"}) {
        SCOPED_TRACE(layout);
        ASSERT_TRUE(WriteIni("Config", "LayoutOS", layout));
        const qint64 n = enterQuote("VW GOL", true);
        // The stored value no longer matches the rows (changed by hand).
        ASSERT_TRUE(BancoDados().exec("UPDATE Orcamento SET Valor = 999 WHERE Codigo = ?", {n}));
        // The order needs a vehicle of the same client before it can be saved.
        const qint64 gol = BancoDados().insert(
            "Veiculos", {{"CodCliente", ana}, {"MarcaModelo", "VW GOL"}, {"Placas", "ABC1234"}});
        Forms::discardAll();
        flushClosed();
        auto* q = open<frmOSOrcaConsulta>();
        // On the second pass the first pass's quote is still stored, so the newest quote is taken
        // as the last row.
        const int row = list("Lista")->count();
        list("Lista")->setSelectedIndex(row);
        q->Lista_ItemClick(row);
        EXPECT_EQ(label("lblValor")->text(), "999,00");
        q->btnOSNovo_Click();
        flushClosed();
        auto* order = Forms::find<frmOSAbre>();
        ASSERT_NE(order, nullptr);
        // Retargeting w makes the list, label and typing helpers act on the order window.
        w = order;
        EXPECT_EQ(list("Lista")->count(), 3);
        EXPECT_EQ(label("lblTotal")->text(), "191,80");
        typeAndLeave("txtCodVeiculo", QString::number(gol));
        boxes.answer(MsgResult::Yes);
        order->btnIncluir_Click();
        Database& db = BancoDados();
        const qint64 os = db.scalar("SELECT MAX(Codigo) FROM OrdemServico").toLongLong();
        EXPECT_DOUBLE_EQ(
            db.scalar("SELECT Valor FROM OrdemServico WHERE Codigo = ?", {os}).toDouble(), 191.80);
        const auto items = db.rows(
            "SELECT CodPeca, PSA, Quantidade FROM OSPecas WHERE CodOS = ? ORDER BY Codigo", {os});
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(items[0][0].toLongLong(), filtro);
        EXPECT_EQ(items[1][1].toString(), "S");
        EXPECT_EQ(items[2][1].toString(), "A");
        EXPECT_DOUBLE_EQ(items[2][2].toDouble(), 1.5);
        // The quote stays as it was.
        EXPECT_TRUE(db.scalar("SELECT 1 FROM Orcamento WHERE Codigo = ?", {n}).isValid());
        // Every window is closed so the next pass opens a fresh query window.
        Forms::discardAll();
        flushClosed();
    }
}

TEST_F(QuoteWindows, AlterationLoadsChangesItemsAtOnceSavesTheHeaderAndDeletes) {
    const qint64 n = enterQuote("VW GOL", true);
    Forms::discardAll();
    flushClosed();
    auto* f = open<frmOSOrcaAltera>();
    EXPECT_EQ(f->windowTitle(), "OFICINA TESTE - [Altera Orçamento]");
    // Not a number, not a quote.
    boxes.answer(MsgResult::OK);
    edit("txtCodOrcamento")->setText("99");
    typeAndLeave("txtCodOrcamento", "99");
    EXPECT_EQ(boxes.last().text, "Código do Orçamento não localizado");
    EXPECT_TRUE(edit("txtCodOrcamento")->text().isEmpty());

    // Loading the quote formats its code and fills the make, the client name, three lines and the
    // stored total.
    typeAndLeave("txtCodOrcamento", QString::number(n));
    EXPECT_EQ(edit("txtCodOrcamento")->text(), PtBr::code(n));
    EXPECT_EQ(combo("cboMarca")->currentText(), "VW GOL");
    EXPECT_EQ(edit("txtNome")->text(), "ANA SOUZA");
    EXPECT_EQ(list("Lista")->count(), 3);
    EXPECT_EQ(label("lblTotal")->text(), "191,80");

    Database& db = BancoDados();
    // Oil at 2 × 32,50 = 65,00 gives 256,80. Both the total and the new row are written at once,
    // and focus goes back to the part code for the next line.
    addItem(QString::number(oleo), "2", "", "");
    EXPECT_EQ(label("lblTotal")->text(), "256,80");
    EXPECT_DOUBLE_EQ(db.scalar("SELECT Valor FROM Orcamento").toDouble(), 256.80);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM OrcaPecas").toInt(), 4);
    EXPECT_TRUE(focused("txtCodPeca"));
    // Removing the first line deletes exactly its row.
    list("Lista")->setSelectedIndex(1);
    // Removing the filter line (51,80) gives 256,80 − 51,80 = 205,00.
    f->btnItemRemove_Click();
    EXPECT_EQ(label("lblTotal")->text(), "205,00");
    EXPECT_DOUBLE_EQ(db.scalar("SELECT Valor FROM Orcamento").toDouble(), 205.0);
    EXPECT_FALSE(db.scalar("SELECT 1 FROM OrcaPecas WHERE CodPeca = ?", {filtro}).isValid());

    // The header: an emptied make/model is refused, then saved with today.
    ASSERT_TRUE(db.exec("UPDATE Orcamento SET Data = '2020-01-01 00:00:00'"));
    combo("cboMarca")->setEditText("");
    boxes.clear();
    boxes.answer(MsgResult::OK);
    f->btnIncluir_Click();
    EXPECT_EQ(boxes.texts(), QStringList({"Código de Veículo Inválido"}));
    combo("cboMarca")->setEditText("VW GOL G5");
    edit("txtObs")->setText("TROCA URGENTE");
    boxes.answer(MsgResult::Yes);
    f->btnIncluir_Click();
    EXPECT_EQ(db.scalar("SELECT MarcaModelo FROM Orcamento").toString(), "VW GOL G5");
    EXPECT_EQ(db.scalar("SELECT Observacoes FROM Orcamento").toString(), "TROCA URGENTE");
    EXPECT_EQ(db.scalar("SELECT Data FROM Orcamento").toString(),
              PtBr::toDbDate(QDate::currentDate()));
    // A successful save clears the code field, which leaves the next line without a quote.
    EXPECT_TRUE(edit("txtCodOrcamento")->text().isEmpty());

    // A line for no quote is refused before anything is written.
    boxes.clear();
    boxes.answer(MsgResult::OK);
    // The refusal writes nothing, so OrcaPecas keeps its 3 rows.
    addItem("", "1", "X", "1");
    EXPECT_EQ(boxes.texts(), QStringList({"Código do Orçamento Inválido"}));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM OrcaPecas").toInt(), 3);

    // Deleting takes the items with it.
    edit("txtCodOrcamento")->setText(PtBr::code(n));
    boxes.clear();
    boxes.answer(MsgResult::No);
    f->btnExcluir_Click();
    EXPECT_TRUE(db.scalar("SELECT 1 FROM Orcamento").isValid());
    boxes.answer(MsgResult::Yes);
    f->btnExcluir_Click();
    EXPECT_EQ(boxes.last().text, "Excluir a Orçamento selecionado");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Orcamento").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM OrcaPecas").toInt(), 0);
}

TEST_F(QuoteWindows, AlterationFindButtonOpensTheQueryAsAPickerThatHandsTheQuoteBack) {
    const qint64 n = enterQuote("VW GOL", false);
    Forms::discardAll();
    flushClosed();
    auto* f = open<frmOSOrcaAltera>();
    // F1 in the code field opens the query window as a picker: it sets ModoBuscaOrcamento and
    // changes the title.
    QTest::keyClick(edit("txtCodOrcamento"), Qt::Key_F1);
    EXPECT_EQ(ModoAbertura, ModoBuscaOrcamento);
    auto* q = Forms::find<frmOSOrcaConsulta>();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->windowTitle(), "OFICINA TESTE - [Consulta Código de Orçamento]");
    q->control<ListView>("Lista")->setSelectedIndex(1);
    // In picker mode a double-click hands the code back and closes the query window, unlike the
    // menu mode shown earlier.
    q->Lista_DblClick();
    flushClosed();
    EXPECT_FALSE(Forms::isOpen("frmOSOrcaConsulta"));
    EXPECT_EQ(f->control<QLineEdit>("txtCodOrcamento")->text(), PtBr::code(n));
}

TEST_F(QuoteWindows, SettingsWindowLoadsSavesAndReportsAFileItCouldNotWrite) {
    // P3 is never written, so its option 1 is checked by default. Parcelas 25 is not among the
    // entries, so nothing is selected.
    ASSERT_TRUE(WriteIni("Orcamento", "P5", "1"));
    ASSERT_TRUE(WriteIni("Orcamento", "P4", "0"));
    ASSERT_TRUE(WriteIni("Orcamento", "Parcelas", "25"));
    auto* f = open<frmConfigOrcamento>();
    EXPECT_EQ(f->windowTitle(), "OFICINA TESTE - [Config. de Orçamento]");
    // opt(k, i) finds the radio button named opt{k}_{i}; for example opt(5, 1) is "opt5_1".
    auto opt = [&](int k, int i) {
        return f->control<QRadioButton>(QStringLiteral("opt%1_%2").arg(k).arg(i));
    };
    EXPECT_TRUE(opt(5, 1)->isChecked());
    EXPECT_TRUE(opt(4, 0)->isChecked());
    EXPECT_TRUE(opt(3, 1)->isChecked());  // the default "1"
    EXPECT_EQ(combo("cboParcelas")->currentIndex(), -1);
    EXPECT_EQ(edit("txtLinha1")->text(), "ORÇAMENTO VÁLIDO POR 15 DIAS");
    EXPECT_EQ(edit("txtLinha1")->maxLength(), 96);
    typeAndLeave("txtLinha2", "valido ate");
    // Only the typed tail is compared, and it comes back in capitals.
    EXPECT_EQ(edit("txtLinha2")->text().right(10), "VALIDO ATE");  // typed in capitals
    opt(5, 0)->setChecked(true);
    // Index 10 is stored as Parcelas=10. P5 is flipped to 0, and P4, left alone, stays 0.
    combo("cboParcelas")->setCurrentIndex(10);
    boxes.answer(MsgResult::OK);
    f->btnGravar_Click();
    EXPECT_EQ(boxes.last().text, "Gravação efetuada com sucesso");
    EXPECT_EQ(ReadIni("Orcamento", "P5"), "0");
    EXPECT_EQ(ReadIni("Orcamento", "P4"), "0");
    EXPECT_EQ(ReadIni("Orcamento", "Parcelas"), "10");
    // A successful save closes the settings window.
    flushClosed();
    EXPECT_FALSE(Forms::isOpen("frmConfigOrcamento"));

    // A settings file that cannot be written is reported, not "saved".
    f = open<frmConfigOrcamento>();
    // (a folder that is a plain file: no one, root included, can write there)
    QFile plain(home.file("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // ArquivoConfig is a shared path. It is pointed under a regular file and restored right after
    // the click, so nothing later reads or writes the unwritable path.
    const QString good = ArquivoConfig;
    ArquivoConfig = home.file("plain/config.ini");
    boxes.clear();
    boxes.answer(MsgResult::OK);
    f->btnGravar_Click();
    ArquivoConfig = good;
    EXPECT_EQ(boxes.texts(),
              QStringList({"Não foi possível gravar as configurações no arquivo config.ini"}));
    EXPECT_TRUE(Forms::isOpen("frmConfigOrcamento"));
}

}  // namespace

namespace {

class QuoteWindowEdges : public QuoteWindows {};

TEST_F(QuoteWindowEdges, RegistersHandTheirPicksBackIntoTheQuoteWindows) {
    // The new-quote window's client picker and the alteration window's part
    // picker, each through the registers' own hand-back.
    auto* novo = open<frmOSOrcaNovo>();
    // The client button opens the client register in ModoBuscaClienteOrca, and HandBack::pick
    // chooses ANA there as an operator would.
    novo->btnClienteFind_Click();
    EXPECT_EQ(ModoAbertura, ModoBuscaClienteOrca);
    Form* clientes = Forms::find("frmCadaCliente");
    ASSERT_NE(clientes, nullptr);
    ASSERT_TRUE(HandBack::pick(HandBack::Register::Clientes, clientes, PtBr::code(ana)));
    flushClosed();
    EXPECT_EQ(novo->control<QLineEdit>("txtCodCliente")->text(), PtBr::code(ana));
    // Picking a client leaves the mode set, while picking a part below resets it to ModoNormal.
    EXPECT_EQ(ModoAbertura, ModoBuscaClienteOrca);  // the client register leaves it

    const qint64 n = enterQuote("VW GOL", false);
    auto* alt = open<frmOSOrcaAltera>();
    typeAndLeave("txtCodOrcamento", QString::number(n));
    // F1 in the part field opens the part register in ModoBuscaPecaOS.
    QTest::keyClick(edit("txtCodPeca"), Qt::Key_F1);
    EXPECT_EQ(ModoAbertura, ModoBuscaPecaOS);
    Form* pecas = Forms::find("frmCadaPecas");
    ASSERT_NE(pecas, nullptr);
    ASSERT_TRUE(HandBack::pick(HandBack::Register::Pecas, pecas, PtBr::code(oleo)));
    flushClosed();
    EXPECT_EQ(alt->control<QLineEdit>("txtCodPeca")->text(), PtBr::code(oleo));
    EXPECT_EQ(ModoAbertura, ModoNormal);
}

TEST_F(QuoteWindowEdges, StoredValuesShownAsStoredAndAYearOutsideTheListKeepsTheSelection) {
    Database& db = BancoDados();
    // The row is inserted directly with year 1950, below the list's lowest entry of 1960, with
    // client 0 and a value of 77.7 but no items.
    const qint64 n = db.insert("Orcamento", {{"Data", "2021-02-03 00:00:00"},
                                             {"MarcaModelo", "FORD KA"},
                                             {"Ano", "1950"},
                                             {"CodCliente", 0},
                                             {"NomeCliente", "SEM CADASTRO"},
                                             {"Valor", 77.7}});
    auto* f = open<frmOSOrcaAltera>();
    // A known selection is made first so it can be seen to survive loading a year the list lacks.
    combo("cboAno")->setCurrentIndex(3);
    const QString before = combo("cboAno")->currentText();
    typeAndLeave("txtCodOrcamento", QString::number(n));
    EXPECT_EQ(combo("cboAno")->currentText(), before);
    EXPECT_EQ(edit("txtCodCliente")->text(), "0000");
    EXPECT_EQ(edit("txtNome")->text(), "SEM CADASTRO");
    EXPECT_EQ(label("lblData")->text(), "03/02/2021");
    EXPECT_EQ(list("Lista")->count(), 0);
    EXPECT_EQ(label("lblTotal")->text(), "77,70");  // the stored value, no items
    // Letters pasted into the number: refused, field selected.
    edit("txtCodOrcamento")->setText("12A");
    boxes.answer(MsgResult::OK);
    // LostFocus is called directly because setText does not leave the field.
    f->txtCodOrcamento_LostFocus();
    EXPECT_EQ(boxes.last().text, "Código do Orçamento Inválido");
    EXPECT_TRUE(focused("txtCodOrcamento"));
    EXPECT_EQ(edit("txtCodOrcamento")->selectedText(), "12A");
    // F2 opens the new-quote window and closes this one.
    QTest::keyClick(edit("txtCodOrcamento"), Qt::Key_F2);
    flushClosed();
    EXPECT_TRUE(Forms::isOpen("frmOSOrcaNovo"));
    EXPECT_FALSE(Forms::isOpen("frmOSOrcaAltera"));
}

TEST_F(QuoteWindowEdges, QueryWindowClosesOnEscapeAndConvertsNothingWithoutAQuote) {
    auto* q = open<frmOSOrcaConsulta>();
    EXPECT_EQ(list("Lista")->count(), 0);
    // With no quote selected, conversion still opens an order, but with no lines and a 0,00 total.
    q->btnOSNovo_Click();
    flushClosed();
    auto* order = Forms::find<frmOSAbre>();
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->control<ListView>("Lista")->count(), 0);
    EXPECT_EQ(order->control<QLabel>("lblTotal")->text(), "0,00");
    Forms::discardAll();
    flushClosed();
    q = open<frmOSOrcaConsulta>();
    // Escape in the search text closes the query window.
    QTest::keyClick(edit("txtTexto"), Qt::Key_Escape);
    flushClosed();
    EXPECT_FALSE(Forms::isOpen("frmOSOrcaConsulta"));
}

}  // namespace

namespace {

class QuoteQuerySelection : public QuoteWindows {};

// The row shown selected in the list of quotes is always the quote the
// details show, or none: a highlighted row beside empty or other details
// would be altered while print and conversion act on what is shown.
TEST_F(QuoteQuerySelection, TheSelectedRowIsTheQuoteShownOrNone) {
    const qint64 a = enterQuote("VW GOL", true);
    const qint64 b = enterQuote("FIAT UNO", false);
    Forms::discardAll();
    flushClosed();
    auto* q = open<frmOSOrcaConsulta>();
    ASSERT_EQ(list("Lista")->count(), 2);
    // Just opened: nothing shown, nothing selected, Alterar hands nothing.
    EXPECT_EQ(list("Lista")->selectedIndex(), 0);
    q->btnOSAltera_Click();
    flushClosed();
    EXPECT_TRUE(Forms::isOpen("frmOSOrcaConsulta"));
    EXPECT_FALSE(Forms::isOpen("frmOSOrcaAltera"));
    // The second quote clicked: listing all again keeps it selected.
    list("Lista")->setSelectedIndex(2);
    q->Lista_ItemClick(2);
    // Listing all again keeps row 2 selected, because it is still the quote on show.
    q->btnTodos_Click();
    EXPECT_EQ(list("Lista")->selectedIndex(), 2);
    // A search that lists another quote: none selected, the details stay.
    combo("cboPesquisa")->setCurrentIndex(0);
    edit("txtTexto")->setText(QString::number(a));
    // The search lists only a while the details still show b, so the selection is cleared rather
    // than highlighting a beside b's details.
    q->btnPesquisar_Click();
    ASSERT_EQ(list("Lista")->count(), 1);
    EXPECT_EQ(list("Lista")->selectedIndex(), 0);
    EXPECT_EQ(label("lblCodigo")->text(), PtBr::code(b));
    // Down in the list selects the first row and shows it.
    QTest::keyClick(list("Lista"), Qt::Key_Down);
    EXPECT_EQ(list("Lista")->selectedIndex(), 1);
    EXPECT_EQ(label("lblCodigo")->text(), PtBr::code(a));
}

}  // namespace

namespace {

class QuotePendingLine : public QuoteWindows {};

// A line typed in the item fields but not added to the list is not dropped
// silently by the save: the operator is asked, No keeps everything as it was
// (nothing written), Yes saves without it.
TEST_F(QuotePendingLine, SavingAsksAboutALineTypedButNotAdded) {
    const QString question =
        "Há um item digitado que não foi adicionado à lista. Continuar sem ele?";
    auto* f = open<frmOSOrcaNovo>();
    typeIn("cboMarca", "vw gol");
    addItem(QString::number(filtro), "1", "", "");
    // The code is looked up and shown but never added, so the item fields hold a pending line.
    typeAndLeave("txtCodPeca", QString::number(alinhamento));  // looked up, not added
    // No: nothing is written, and both the pending code and the one listed line remain.
    boxes.answer(MsgResult::No);
    f->btnIncluir_Click();
    EXPECT_EQ(boxes.texts(), QStringList({question}));
    EXPECT_EQ(BancoDados().scalar("SELECT COUNT(*) FROM Orcamento").toInt(), 0);
    EXPECT_EQ(edit("txtCodPeca")->text(), PtBr::code(alinhamento));
    EXPECT_EQ(list("Lista")->count(), 1);
    boxes.clear();
    // Yes continues without the pending line, Yes confirms and No skips printing, so only the one
    // listed line is saved.
    boxes.answer(MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::No);
    f->btnIncluir_Click();
    EXPECT_EQ(boxes.texts(),
              QStringList({question, "Confirma Inclusão", "Imprimir Orçamento Nº 0001"}));
    EXPECT_EQ(BancoDados().scalar("SELECT COUNT(*) FROM OrcaPecas").toInt(), 1);

    // The alteration window's "Alterar" clears the window after the save.
    const qint64 n = BancoDados().scalar("SELECT MAX(Codigo) FROM Orcamento").toLongLong();
    auto* alt = open<frmOSOrcaAltera>();
    typeAndLeave("txtCodOrcamento", QString::number(n));
    // A value alone in the item fields also counts as a pending line.
    edit("txtValor")->setText("12,00");
    boxes.clear();
    boxes.answer(MsgResult::No);
    alt->btnIncluir_Click();
    EXPECT_EQ(boxes.texts(), QStringList({question}));
    EXPECT_EQ(edit("txtValor")->text(), "12,00");
    EXPECT_EQ(edit("txtCodOrcamento")->text(), PtBr::code(n));
    // An empty line asks nothing.
    edit("txtValor")->clear();
    boxes.clear();
    boxes.answer(MsgResult::No);
    alt->btnIncluir_Click();
    EXPECT_EQ(boxes.texts(), QStringList({"Confirma Alteração"}));
}

}  // namespace
