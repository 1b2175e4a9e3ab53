// Windows left open while the order or its documents change elsewhere (a
// reclosing, another computer, another window): what they then do is refused or
// done on the figures read again, never on the stale ones.
#include <QLabel>

#include "closing/ActedMeanwhileSteps.h"
#include "closing/ChequesInInstalmentsSteps.h"
#include "closing/CounterFixture.h"
#include "closing/EveryPlanSteps.h"
#include "closing/LineOnAndOffSteps.h"
#include "closing/OtherSideSteps.h"
#include "closing/PlansAboveTheOrderSteps.h"
#include "closing/ReclosingKeepingSteps.h"
#include "closing/SettleEverythingSteps.h"
#include "closing/TypedUpAndReclosedSteps.h"

// The closing window left open on a reopened order while one of its earlier
// documents is changed in Contas a Receber, worked through the real windows:
// an order of 100,00 (two 25,00 filters and a
// 50,00 service) closed in a custom plan (30,00 and 30,00 on the client's
// account, a 40,00 post-dated cheque), the first sale's receivable settled in
// part (20,00 into the cash book) and its 10,00 remainder deleted (a
// write-off), the order reopened without its filters and closed again (the
// second sale falls to nothing), then reopened with a 40,00 line added. The
// figures are read back from the data file with plain SQL, in cents.
namespace closing_window {

namespace {

class StaleClosingWindow : public AtTheCounter {
  protected:
    qint64 ofOrder(const char* table, qint64 o, const char* where = "1") {
        return sql(QStringLiteral("SELECT IFNULL(MIN(Codigo), 0) FROM %1 WHERE CodPagamento IN "
                                  "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?) AND %2")
                       .arg(QLatin1String(table), QLatin1String(where)),
                   {o});
    }
    // "Excluir" on the receivable's row, answered Yes.
    void deleteReceivable(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        ListView* l = f->list(Table::Receber);
        const int i = listRowOf(l, receivable);
        ASSERT_GT(i, 0);
        l->setSelectedIndex(i);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes);
        QTest::mouseClick(ctl<QPushButton>(f, "btnExcluir"), Qt::LeftButton);
        f->unload();
        Forms::discardAll();
        boxes_.clear();
        ASSERT_EQ(sql("SELECT COUNT(*) FROM ContasReceber WHERE Codigo = ?", {receivable}), 0);
    }
    // "Alterar" on the receivable in Contas a Receber, its amount typed over;
    // only that window is closed after (the closing window stays open).
    void alterLeavingOthersOpen(qint64 code, const QString& amount) {
        frmMoviContasPR* f = accounts();
        ListView* l = f->list(Table::Receber);
        l->setSelectedIndex(listRowOf(l, code));
        f->Lista_ItemClick(0, listRowOf(l, code));
        ctl<QPushButton>(f, "btnAlterar")->click();
        ctl<QLineEdit>(f, "txtValor")->setText(amount);
        ctl<QPushButton>(f, "btnAlterar")->click();
        ASSERT_FALSE(f->isAltering()) << boxes_.texts().join('|').toStdString();
        f->unload();
        QCoreApplication::processEvents();
    }
    qint64 cashOfOrder(qint64 o) {
        return sql(
            "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100)), 0) - "
            "IFNULL(SUM(ROUND(IFNULL(Saida, 0) * 100)), 0) FROM Caixa WHERE CodPagamento IN "
            "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
            {o});
    }
};

}  // namespace

// What the earlier payments settle is what their closing charged: the 10,00
// written off stays forgiven, the second sale lowered by the reclosing
// settles nothing, the cheque its 40,00; so the order of 90,00 lacks 20,00.
// The cheque's receivable raised by 30,00 while the window stands open is
// owed on the cheque, never payment for the items: the closing is refused
// with the figures read again, nothing written, and the closing confirmed
// again brings 20,00 into the cash book.
TEST_F(StaleClosingWindow, AReceivableRaisedWhileTheClosingWindowStandsOpen) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
    const qint64 o = newOrder();
    ASSERT_TRUE(handOver(o));
    typeCustom({{1, 0, "30"}, {1, 30, "30"}, {2, 60, "40"}});
    boxes_.answer(MsgResult::Yes);
    boxes_.answerInput("ITAU").answerInput("1").answerInput("501");
    boxes_.answer(MsgResult::No);
    click(button("btnFechar_5"));
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    boxes_.clear();

    const qint64 first = ofOrder("ContasReceber", o, "Descricao LIKE 'O.S. PENDENTE%'");
    const qint64 chequeReceivable = ofOrder("ContasReceber", o, "Descricao LIKE 'CHEQUE%'");
    ASSERT_GT(first, 0);
    ASSERT_GT(chequeReceivable, 0);
    settle(first, 2000, 0, "optCaixa");
    const qint64 rest = sql(
        "SELECT MAX(Codigo) FROM ContasReceber WHERE CodPagamento = (SELECT CodPagamento FROM "
        "ContasReceber WHERE Codigo = ?)",
        {first});
    ASSERT_NE(rest, first);
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {rest}), 1000);
    deleteReceivable(rest);

    reopenOrder(o);
    removeLine(o, "FILTRO");
    ASSERT_TRUE(handOver(o));
    tab(0);
    boxes_.setLenient(true);  // whatever the reclosing says of the lowering
    click(button("btnFechar_0"));
    boxes_.setLenient(false);
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    boxes_.clear();

    reopenOrder(o);
    addLine(o, "PASTILHA", "40,00");
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {o}),
              9000);
    ASSERT_TRUE(handOver(o));
    EXPECT_EQ(text("lblValor"), "20,00");

    const qint64 books = cashOfOrder(o);
    const qint64 payments = sql("SELECT COUNT(*) FROM Pagamentos");
    alterLeavingOthersOpen(chequeReceivable, "70,00");
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?",
                  {chequeReceivable}),
              7000);
    ASSERT_TRUE(Forms::isOpen("frmOSFormaPagto"));

    tab(0);
    int before = boxes_.count();
    boxes_.setLenient(true);
    click(button("btnFechar_0"));
    boxes_.setLenient(false);
    const QString said = boxes_.texts().mid(before).join(" | ");
    EXPECT_TRUE(said.contains("foram alterados enquanto esta janela estava aberta"))
        << said.toStdString();
    EXPECT_TRUE(said.contains("Resta a pagar: R$ 20,00")) << said.toStdString();
    EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM Pagamentos"), payments);
    EXPECT_EQ(cashOfOrder(o), books);
    EXPECT_EQ(text("lblValor"), "20,00");

    // Confirmed again on the figure read again.
    ASSERT_TRUE(Forms::isOpen("frmOSFormaPagto"));
    tab(0);
    before = boxes_.count();
    boxes_.setLenient(true);
    click(button("btnFechar_0"));
    boxes_.setLenient(false);
    EXPECT_TRUE(bothClosed()) << boxes_.texts().mid(before).join(" | ").toStdString();
    Forms::discardAll();
    EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 0);
    EXPECT_EQ(sql("SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100)), 0) FROM Caixa WHERE "
                  "CodPagamento > ?",
                  {payments}),
              2000);
    EXPECT_EQ(cashOfOrder(o), books + 2000);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace closing_window

namespace reclosing_keeping {

class StaleWindowsReclosingKeeping : public ReclosingKeepingSteps {};

// Day by day, each day's books read back: a booklet of two at 3%
// (66,95: 33,48 and 33,47), the first instalment settled in cash and a
// settling dialog left open on the second while the order is reopened, its
// filter taken off and closed again (the second falls to 7,72: the order now
// charges 41,20 with its interest); "Pagamento Total" in the dialog left open
// is refused with the new figure, and the first instalment reopened with its
// reversal opens 33,48 again (41,20 asked in all, never the old 66,95).
TEST_F(StaleWindowsReclosingKeeping, ABookletReclosedWithADialogLeftOpenThenReversed) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    const qint64 o = order65();
    closeBooklet(o, 2);
    ASSERT_EQ(openOf(o), 6695) << rowsOf(o);
    const qint64 first = receivableOf(o, "CARN%-01");
    const qint64 second = receivableOf(o, "CARN%-02");
    EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {first}), 3348);
    EXPECT_EQ(settle(first, 0, 0, "optCaixa"), "33,48");
    EXPECT_EQ(inBooks(o), 3348);

    // The settling dialog opened on the second instalment and left open.
    auto* f = accounts();
    pressKeyOnRow(f->list(Table::Receber), second);
    auto* d = Forms::find<frmMoviContasPRBaixa>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(ctl<QLabel>(d, "lblValor")->text(), "33,47");
    ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
    ctl<QRadioButton>(d, "optCaixa")->setChecked(true);
    ctl<QLineEdit>(d, "txtVencimento")->setText(day(0));

    reopenKeeping(o);
    removeLineKeeping(o, "FILTRO");
    const QString said = recloseInCash(o);
    EXPECT_TRUE(said.contains("7,72")) << said.toStdString();
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_EQ(openOf(o), 772) << rowsOf(o);

    // "Salvar" in the dialog that showed 33,47: refused with the new figure.
    const int before = boxes_.count();
    boxes_.answer(MsgResult::OK);
    ctl<QPushButton>(d, "btnSalvar")->click();
    ASSERT_GT(boxes_.count(), before);
    EXPECT_TRUE(boxes_.last().text.contains("7,72") && boxes_.last().text.contains("33,47"))
        << boxes_.last().text.toStdString();
    EXPECT_EQ(inBooks(o), 3348) << rowsOf(o);
    EXPECT_EQ(openOf(o), 772) << rowsOf(o);
    Forms::discardAll();

    // The first instalment reopened with its reversal.
    pressOnReceivable(first, {MsgResult::Yes, MsgResult::Yes});
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
    EXPECT_EQ(openOf(o), 4120) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// A payment of 65,00 whose receivable was typed down to 45,00 in "Alterar"
// and settled in the cash book (20,00 written off), then the order reopened,
// its filter taken off and closed again (40,00; 5,00 to give back), then the
// other side of the payment recorded or the settlement reversed. Whatever
// the window, the client never ends up charged more than the order: the
// books hold what came in, and what the documents still ask plus what is in
// the books, less what the closing said to give back, is at most 40,00.
TEST_F(StaleWindowsReclosingKeeping, AWriteOffThenAReclosingThenAnotherWindow) {
    struct Case {
        const char* name;
        bool cheque;  // a post-dated cheque, else an on-credit row of a custom plan
        int step;     // 0 the receivable reopened with its reversal, 1 the other side recorded
    };
    const std::vector<Case> cases = {
        {"on-credit row, the settlement reversed", false, 0},
        {"on-credit row, the sale marked paid", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        if (c.cheque) {
            closeChequePre(o);
        } else {
            closeCustomOnCredit(o);
        }
        const qint64 receivable = sql(
            "SELECT MIN(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM "
            "Pagamentos WHERE CodOs = ?)",
            {o});
        ASSERT_GT(receivable, 0);
        alterAmount(receivable, "45,00");
        EXPECT_EQ(settle(receivable, 0, 0, "optCaixa"), "45,00");
        reopenOrder(o);
        removeLine(o, "FILTRO");
        const QString said = recloseInCash(o);
        EXPECT_EQ(givenBack(said), 500) << said.toStdString();
        if (c.step == 0) {
            yesToAll([&] { pressOnReceivable(receivable, {}); });
        } else {
            const qint64 sale = sql("SELECT Codigo FROM Fiados WHERE CodOs = ?", {o});
            yesToAll([&] { pressOnSale(sale, {}); });
        }
        const qint64 asked = openOf(o);
        const qint64 owes = owed();
        EXPECT_LE(inBooks(o) + asked - givenBack(said), 4000)
            << "in " << inBooks(o) << ", asked " << asked << "\n" << rowsOf(o);
        EXPECT_LE(owes, 4000) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
    }
}

}  // namespace reclosing_keeping

namespace other_side {

class StaleWindowsOtherSide : public OtherSideSteps {};

// The cheques window filled and left open on a post-dated cheque of 65,00
// while the order is reopened, its filter taken off and closed again
// (40,00); "P" on the cheque in the window left open, whatever it asks
// answered Yes, then once more from a fresh window if it was refused. The
// client pays the order's 40,00: the books, less what the closing said to
// give back, plus what is still asked.
TEST_F(StaleWindowsOtherSide, AChequesWindowLeftOpenAcrossALowerReclosing) {
    const qint64 o = order65();
    closeChequePre(o);
    const qint64 cheque = sql("SELECT Codigo FROM Cheques WHERE CodOs = ?", {o});
    auto* f = window<frmMoviCheques>("frmMoviCheques");
    ctl<QPushButton>(f, "btnPreenche")->click();

    reopenOrder(o, Windows::Kept);
    removeLine(o, "FILTRO", Windows::Kept);
    const QString said = recloseInCash(o, nullptr, Windows::Kept);
    const qint64 back = givenBack(said);

    yesToAll([&] { pressKeyOnRow(ctl<ListView>(f, "Lista"), cheque); });
    Forms::discardAll();
    if (sql("SELECT IFNULL(Pago, 0) <> 0 FROM Cheques WHERE Codigo = ?", {cheque}) == 0) {
        // Refused with its new figure: recorded from a fresh window.
        EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
        yesToAll([&] { pressOnCheque(cheque, {}); });
    }
    EXPECT_EQ(sql("SELECT IFNULL(Pago, 0) <> 0 FROM Cheques WHERE Codigo = ?", {cheque}), 1);
    EXPECT_EQ(inBooks(o) - back + openOf(o), 4000) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// A settling dialog opened on the receivable of a payment and left open while
// the payment's other side is recorded in its own window (the custom plan's
// sale marked paid in O.S. Pendentes, or the cheque cleared, its posting
// answered Yes). "Salvar" in the dialog left open must not bring the money a
// second time: the books hold 65,00 and nothing is open.
TEST_F(StaleWindowsOtherSide, ASettlingDialogLeftOpenWhileTheOtherSideIsRecorded) {
    struct Case {
        const char* name;
        bool cheque;
    };
    const std::vector<Case> cases = {
        {"the sale marked paid", false},
        {"the cheque cleared", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        if (c.cheque) {
            closeChequePre(o);
        } else {
            closeCustomOnCredit(o);
        }
        const qint64 receivable = anyReceivableOf(o);
        ASSERT_GT(receivable, 0);
        auto* d = openDialog(receivable);
        ASSERT_NE(d, nullptr);
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
        ctl<QRadioButton>(d, "optCaixa")->setChecked(true);
        ctl<QLineEdit>(d, "txtVencimento")->setText(day(0));

        if (c.cheque) {
            auto* w = window<frmMoviCheques>("frmMoviCheques");
            ctl<QPushButton>(w, "btnPreenche")->click();
            boxes_.answer(MsgResult::Yes);
            pressKeyOnRow(ctl<ListView>(w, "Lista"),
                          sql("SELECT Codigo FROM Cheques WHERE CodOs = ?", {o}));
            w->unload();
        } else {
            auto* w = window<frmMoviFiados>("frmMoviFiados");
            ctl<QComboBox>(w, "cboOS")->setCurrentIndex(2);
            ctl<QPushButton>(w, "btnTodos")->click();
            boxes_.answer(MsgResult::Yes);
            pressKeyOnRow(ctl<ListView>(w, "Lista"),
                          sql("SELECT Codigo FROM Fiados WHERE CodOs = ?", {o}));
            w->unload();
        }
        EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);

        yesToAll([&] { ctl<QPushButton>(d, "btnSalvar")->click(); });
        Forms::discardAll();
        EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(owed(), 0) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace other_side

namespace cheques_in_instalments {

class StaleWindowsChequesInInstalments : public ChequesInInstalmentsSteps {};

// A booklet of two at 3% (33,48 and 33,47), the first instalment settled
// into the cash book. The settling dialog is opened on the second, its
// "Pagamento Parcial" tab filled (20,00 typed over, a new due date) and left
// open while the order is reopened, its filter taken off and closed again in
// cash in other windows (the order now 41,20: the instalment asks 7,72).
// "Salvar" in the dialog left open says the instalment changed and writes
// nothing; "Salvar" again with the 20,00 still typed is refused as more than
// the instalment; "Pagamento Total" then settles the 7,72. The books hold
// 41,20 for the order, nothing is given back and nothing stays open.
TEST_F(StaleWindowsChequesInInstalments, APartTypedInASettlingDialogLeftOpenAcrossALowerReclosing) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa");
    const qint64 second = receivableOf(o, "CARN%-02");
    auto* f = accounts();
    pressKeyOnRow(f->list(Table::Receber), second);
    auto* d = Forms::find<frmMoviContasPRBaixa>();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(ctl<QLabel>(d, "lblValor")->text(), "33,47");
    ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
    ctl<QRadioButton>(d, "optCaixa")->setChecked(true);
    ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
    ctl<QLineEdit>(d, "txtDataPagto")->setText(day(0));
    ctl<QLineEdit>(d, "txtValor")->setText("20,00");
    d->txtValor_LostFocus();
    ctl<QLineEdit>(d, "txtNovaData")->setText(day(30));

    reopenOrder(o, Windows::Kept);
    removeLine(o, "FILTRO", Windows::Kept);
    const QString said = recloseInCash(o, nullptr, Windows::Kept);
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    ASSERT_EQ(openOf(o), 772) << rowsOf(o);

    d = Forms::find<frmMoviContasPRBaixa>();
    ASSERT_NE(d, nullptr) << "the dialog left open was closed by the other windows";
    const qint64 before = inBooks(o);
    boxes_.answer(MsgResult::OK);
    ctl<QPushButton>(d, "btnSalvar")->click();
    EXPECT_EQ(inBooks(o), before) << rowsOf(o);
    EXPECT_EQ(ctl<QLabel>(d, "lblValor")->text(), "7,72");
    boxes_.answer(MsgResult::OK);
    ctl<QPushButton>(d, "btnSalvar")->click();
    EXPECT_EQ(boxes_.last().text, Accounts::kValorPagamentoInvalido);
    EXPECT_EQ(inBooks(o), before) << rowsOf(o);
    ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(0);
    ctl<QLineEdit>(d, "txtVencimento")->setText(day(0));
    boxes_.setLenient(true);
    ctl<QPushButton>(d, "btnSalvar")->click();
    boxes_.setLenient(false);
    Forms::discardAll();
    EXPECT_EQ(inBooks(o), 4120) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
}

}  // namespace cheques_in_instalments

namespace plans_above {

class StaleWindowsPlansAboveTheOrder : public PlansAboveTheOrderSteps {};

// A booklet of two at 3% (33,48 and 33,47), none settled; Contas a Receber
// filled and left open while, in other windows, the order is reopened with
// 30,00 of service added and closed again on a booklet of two (30,00 at 3%:
// 15,45 each). The first instalment has not changed: "P" on it in the
// window left open settles its 33,48. Then the order is reopened, the
// 30,00 line taken off and closed in cash: back to 66,95 in all.
TEST_F(StaleWindowsPlansAboveTheOrder, AccountsLeftOpenAcrossAHigherReclosingThenTheLineTakenOff) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    auto* f = window<frmMoviContasPR>("frmMoviContasPR");
    ctl<QPushButton>(f, "btnPreenche")->click();

    reopenKeeping(o);
    addLineKeeping(o, "REGULAGEM", "30,00");
    ASSERT_TRUE(handOver(o));
    EXPECT_EQ(text("lblValor"), "30,00");
    tab(Closing::TabCarne);
    click(button("btnParcelasAdd_2"));
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
    yesToAll([&] { click(button("btnFechar_2")); });
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    pagto_ = nullptr;
    query_ = nullptr;
    EXPECT_EQ(inBooks(o) + openOf(o), 6695 + 3090) << rowsOf(o);

    pressKeyOnRow(f->list(Table::Receber), first);
    auto* d = Forms::find<frmMoviContasPRBaixa>();
    ASSERT_NE(d, nullptr) << boxes_.texts().join(" | ").toStdString();
    ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
    ctl<QRadioButton>(d, "optCaixa")->setChecked(true);
    ctl<QLineEdit>(d, "txtVencimento")->setText(day(0));
    yesToAll([&] { ctl<QPushButton>(d, "btnSalvar")->click(); });
    EXPECT_EQ(Forms::find<frmMoviContasPRBaixa>(), nullptr);
    Forms::discardAll();
    EXPECT_EQ(inBooks(o), 3348) << rowsOf(o);
    EXPECT_EQ(inBooks(o) + openOf(o), 6695 + 3090) << rowsOf(o);

    reopenOrder(o);
    removeLine(o, "REGULAGEM");
    QString asked;
    const QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "0,00") << said.toStdString();
    EXPECT_EQ(accounted(o, said), 6695) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// The closing window open on the order of 65,00, its tab filled (cash, a
// booklet of two, or the client's account), while in "Altera O.S." a line
// of 30,00 is added to the order, still open. The closing button refuses
// with the new total and writes nothing; the window handed the order again
// asks the 95,00 (in cash) and closes it.
TEST_F(StaleWindowsPlansAboveTheOrder, ALineAddedWhileTheClosingWindowStandsOpen) {
    for (const int kind : {int(Closing::TabAVista), int(Closing::TabCarne), int(Closing::TabOutros)}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        ASSERT_TRUE(handOver(o));
        tab(kind);
        if (kind == Closing::TabCarne) click(button("btnParcelasAdd_2"));
        if (kind == Closing::TabOutros)
            type(edit("txtData_4"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        addLineKeeping(o, "REGULAGEM", "30,00");
        ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {o}), 9500);
        pagto_->activateWindow();
        const int before = boxes_.count();
        boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
        click(button(QStringLiteral("btnFechar_%1").arg(kind)));
        const QString said = boxes_.texts().mid(before).join(" | ");
        EXPECT_TRUE(said.contains("nada foi gravado")) << said.toStdString();
        EXPECT_TRUE(said.contains("95,00")) << said.toStdString();
        EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1);
        EXPECT_EQ(sql("SELECT COUNT(*) FROM Pagamentos WHERE CodOs = ?", {o}), 0) << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o), 0) << rowsOf(o);
        Forms::discardAll();

        QString asked;
        recloseInCash(o, &asked);
        EXPECT_EQ(asked, "95,00");
        EXPECT_EQ(inBooks(o), 9500) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace plans_above

namespace settle_everything {

class StaleWindowsSettleEverything : public SettleEverythingSteps {};

// A booklet of two at 3% (33,48 and 33,47). The second instalment's settling
// dialog is opened with "P" in Contas a Receber (in full, into the cash
// book) and left on screen; meanwhile the filter's row is taken off and the
// order closed again at the counter (41,20: the newest instalment lowered).
// Back at the dialog, "Salvar".
// What is sound: the dialog either refuses (the instalment changed while it
// was on screen) or settles the instalment as it now stands; never the
// 33,47 it showed. Then everything still open settled, the books hold 41,20
// and whatever the closing said to give back, nothing open.
TEST_F(StaleWindowsSettleEverything, TheSettlingDialogLeftOpenAcrossALowerReclosing) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 second = receivableOf(o, "CARN%-02");
    frmMoviContasPRBaixa* d = openSettling(second);
    ASSERT_TRUE(d);
    QPointer<frmMoviContasPRBaixa> kept(d);
    QString asked;
    reopenOrder(o, Windows::Kept);
    removeLine(o, "FILTRO", Windows::Kept);
    const QString said = recloseInCash(o, &asked, Windows::Kept);
    ASSERT_EQ(accounted(o, said), 4120) << said.toStdString() << "\n" << rowsOf(o);
    const qint64 lowered =
        sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {second});
    ASSERT_TRUE(kept);
    yesToAll([&] { ctl<QPushButton>(d, "btnSalvar")->click(); });
    QCoreApplication::processEvents();
    Forms::discardAll();
    EXPECT_LE(bookOf(o, "Caixa"), lowered) << rowsOf(o);
    EXPECT_EQ(accounted(o, said), 4120) << said.toStdString() << "\n" << rowsOf(o);
    for (const QVariantList& r :
         db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND "
                   "CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?) ORDER BY "
                   "Codigo",
                   {o}))
        yesToAll([&] { settle(r.value(0).toLongLong(), 0, 0, "optCaixa"); });
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(inBooks(o) - givenBack(said), 4120) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// O.S. Pendentes (every sale listed) left open on the order sold on the
// client's account (65,00) while the filter's row is taken off and the
// order closed again at the counter (the sale lowered to 40,00). Back in
// the window left open, "P" on the sale, every question Sim: the window
// either refuses (the sale changed while it was on screen) with nothing
// written, or brings in what the sale asks now, 40,00; never the 65,00 it
// showed. What came in plus what is open is 40,00, and the account owes
// what the unpaid sales ask.
TEST_F(StaleWindowsSettleEverything, SalesWindowLeftOpenAcrossALowerReclosing) {
    ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, Plan::Account));
    const qint64 sale = saleOf(o);
    auto* f = window<frmMoviFiados>("frmMoviFiados");
    ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);
    ctl<QPushButton>(f, "btnTodos")->click();
    ASSERT_GT(listRowOf(ctl<ListView>(f, "Lista"), sale), 0);

    reopenOrder(o, Windows::Kept);
    removeLine(o, "FILTRO", Windows::Kept);
    QString asked;
    const QString said = recloseInCash(o, &asked, Windows::Kept);
    ASSERT_EQ(accounted(o, said), 4000) << said.toStdString() << "\n" << rowsOf(o);
    const QStringList before = everyRow();

    f->activateWindow();
    const int at = boxes_.count();
    yesToAll([&] { pressKeyOnRow(ctl<ListView>(f, "Lista"), sale); });
    const QString later = boxes_.texts().mid(at).join(" | ");
    Forms::discardAll();
    EXPECT_TRUE(inBooks(o) == 0 || inBooks(o) == 4000) << later.toStdString() << "\n"
                                                         << rowsOf(o);
    if (inBooks(o) == 0) EXPECT_EQ(everyRow(), before) << later.toStdString();
    EXPECT_EQ(accounted(o, said), 4000) << later.toStdString() << "\n" << rowsOf(o);
    expectAccountFollowsTheSales(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// Contas a Receber left open on a booklet of two at 3% (33,48 and 33,47)
// while the filter's row is taken off and the order closed again at the
// counter (the second instalment lowered). Back in the window left open,
// "Alterar" on the second instalment as it showed it, 30,00 typed, saved:
// the window either refuses (the instalment changed while it was on
// screen) with nothing written, or writes the 30,00 the operator typed on
// the instalment as it stands. Nothing else moves: the books and the first
// instalment are as the reclosing left them.
TEST_F(StaleWindowsSettleEverything, AccountsWindowLeftOpenAlterarAfterALowerReclosing) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    const qint64 second = receivableOf(o, "CARN%-02");
    frmMoviContasPR* f = accounts();
    ListView* l = f->list(Table::Receber);
    ASSERT_GT(listRowOf(l, second), 0);

    reopenOrder(o, Windows::Kept);
    removeLine(o, "FILTRO", Windows::Kept);
    const QString said = recloseInCash(o, nullptr, Windows::Kept);
    ASSERT_EQ(accounted(o, said), 4120) << said.toStdString() << "\n" << rowsOf(o);
    const QStringList before = everyRow();
    const QStringList firstRow =
        rows("ContasReceber", "Codigo, Valor, Pago", "Codigo = " + QString::number(first));

    f->activateWindow();
    const int at = boxes_.count();
    boxes_.setLenient(true);
    l->setSelectedIndex(listRowOf(l, second));
    f->Lista_ItemClick(0, listRowOf(l, second));
    ctl<QPushButton>(f, "btnAlterar")->click();
    if (f->isAltering()) {
        ctl<QLineEdit>(f, "txtValor")->setText("30,00");
        ctl<QPushButton>(f, "btnAlterar")->click();
    }
    boxes_.setLenient(false);
    const QString later = boxes_.texts().mid(at).join(" | ");
    Forms::discardAll();
    const qint64 now = sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {second});
    if (now != 3000) EXPECT_EQ(everyRow(), before) << later.toStdString();
    EXPECT_EQ(rows("ContasReceber", "Codigo, Valor, Pago", "Codigo = " + QString::number(first)),
              firstRow)
        << later.toStdString();
    EXPECT_EQ(inBooks(o), 0) << later.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace settle_everything

namespace typed_up {

class StaleWindowsTypedUpAndReclosed : public TypedUpAndReclosedSteps {};

// Contas a Receber listing a booklet of two (32,50 each) is left open while
// the order is reopened, its filter taken off and closed again (40,00: the
// second instalment falls to 7,50). "Excluir" on the second's row, which
// still shows 32,50, answered Sim: like "Alterar" and "P" on that row, the
// deletion acts on the figures the list showed, so it is refused with the
// new ones (7,50), nothing written, and the list shows the row again; the
// next "Excluir" then forgives what the operator sees.
// It failed deleting the instalment at once: 7,50 written off from a row
// the operator saw at 32,50, with no word of the change.
TEST_F(StaleWindowsTypedUpAndReclosed, DeletingAReceivableLoweredSinceTheListShowedItIsRefused) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 second = receivableOf(o, "CARN%-02");
    frmMoviContasPR* f = accounts();
    ListView* l = f->list(Table::Receber);
    reopenOrder(o, Windows::Kept);
    removeLine(o, "FILTRO", Windows::Kept);
    const QString said = recloseInCash(o, nullptr, Windows::Kept);
    ASSERT_EQ(amountOf(second), 750) << said.toStdString() << "\n" << rowsOf(o);
    const QStringList before = everyRow();

    f->activateWindow();
    const int i = listRowOf(l, second);
    ASSERT_GT(i, 0);
    ASSERT_EQ(l->text(i, 3), "32,50") << l->row(i).join('|').toStdString();
    l->setSelectedIndex(i);
    f->Lista_ItemClick(0, i);
    boxes_.clear();
    boxes_.setPermissive(true);
    QTest::mouseClick(ctl<QPushButton>(f, "btnExcluir"), Qt::LeftButton);
    boxes_.setPermissive(false);
    EXPECT_EQ(amountOf(second), 750) << boxes_.texts().join(" | ").toStdString();
    EXPECT_EQ(everyRow(), before);
    EXPECT_TRUE(std::any_of(boxes_.boxes().begin(), boxes_.boxes().end(), [](const auto& b) {
        return b.text.contains("7,50");
    })) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
}
// The settling dialog of a booklet's second instalment (32,50) left open
// while the order is reopened, its filter taken off and closed again (40,00:
// the instalment falls to 7,50); then "Imprimir Recibo" in the dialog, as
// the clerk prints the receipt before saving. The receipt the client takes
// home names what the instalment asks (7,50), or none is printed and the
// new figure is said, as "Salvar" refuses it: never a receipt of 32,50 for
// an instalment that asks 7,50.
// It failed printing "RECIBO R$ 32,50" from the dialog's labels as loaded
// ("Salvar" then refused the 32,50 and showed 7,50).
TEST_F(StaleWindowsTypedUpAndReclosed, AReceiptFromASettlingDialogLeftOpenNamesTheNewFigure) {
    PrintRecorder printer;
    PrinterOutput::Capture capture{printer};
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 second = receivableOf(o, "CARN%-02");
    frmMoviContasPR* f = accounts();
    pressKeyOnRow(f->list(Table::Receber), second);
    QPointer<frmMoviContasPRBaixa> d = Forms::find<frmMoviContasPRBaixa>();
    ASSERT_TRUE(d);
    ASSERT_EQ(ctl<QLabel>(d, "lblValor")->text(), "32,50");
    ctl<QLineEdit>(d, "txtVencimento")->setText(day(0));
    reopenOrder(o, Windows::Kept);
    removeLine(o, "FILTRO", Windows::Kept);
    const QString said = recloseInCash(o, nullptr, Windows::Kept);
    ASSERT_EQ(amountOf(second), 750) << said.toStdString() << "\n" << rowsOf(o);
    ASSERT_TRUE(d);

    boxes_.setPermissive(true);
    ctl<QPushButton>(d, "btnOSPrint")->click();
    boxes_.setPermissive(false);
    QStringList printed;
    for (const PrintRecorder::Text& t : printer.texts()) printed << t.text;
    EXPECT_FALSE(printed.join('\n').contains("32,50")) << printed.join('\n').toStdString();
    Forms::discardAll();
}
// A booklet's first instalment (32,50) settled into the cash book, then
// reopened with "P" in Contas a Receber: while the reversal question names
// the 32,50 in the cash book, another computer types that cash row down to
// 20,00 in the cash book window. Sim: the question named money no longer
// there, so the reopening is refused with the new figure (20,00) and writes
// nothing, as a document changed while a question is on screen is; the
// next "P" asks about the 20,00.
// It failed writing a reversal of 20,00 and reopening the instalment under
// the question that named 32,50.
TEST_F(StaleWindowsTypedUpAndReclosed, AReversalAskedOfMoneyTypedDownMeanwhileWritesNothing) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    settle(first, 0, 0, "optCaixa");
    const qint64 row = newestCashRowOf(o);
    ASSERT_EQ(inBooks(o), 3250) << rowsOf(o);
    const QString text =
        db().scalar("SELECT Descricao FROM Caixa WHERE Codigo = ?", {row}).toString();
    QStringList seen;
    {
        ActedWhileAsked race(QStringLiteral("Lançar o estorno"), [&] {
            const CashBook::Entry e{QDate::currentDate(), text, 2000, Books::Direction::In};
            ASSERT_TRUE(CashBook::Alter(db(), Books::Book::Caixa, row, e).ok);
        });
        frmMoviContasPR* f = accounts();
        pressKeyOnRow(f->list(Table::Receber), first);
        Forms::discardAll();
        seen = race.texts();
    }
    ASSERT_TRUE(seen.join('|').contains("32,50")) << seen.join(" | ").toStdString();
    EXPECT_EQ(inBooks(o), 2000) << seen.join(" | ").toStdString() << "\n" << rowsOf(o);
    EXPECT_NE(sql("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?", {first}), 0)
        << rowsOf(o);
    EXPECT_TRUE(seen.last().contains("20,00")) << seen.join(" | ").toStdString();
}
// The same race in the other windows that undo a payment: a post-dated
// cheque (65,00) cleared into the cash book and un-cleared with "P" in
// Relação de Cheques, or a sale on the client's account marked paid into
// the cash book and marked unpaid in O.S. Pendentes. While the reversal
// question names the 65,00, another computer types the cash row down to
// 20,00. Sim: refused with the new figure, nothing written; the cheque
// stays cleared, the sale paid, the cash book holds the 20,00.
// It failed reversing the 20,00 and reopening the document under the
// question that named 65,00.
TEST_F(StaleWindowsTypedUpAndReclosed, AReversalAskedInTheChequeOrSaleWindowOfMoneyTypedDownWritesNothing) {
    for (const bool cheque : {true, false}) {
        SCOPED_TRACE(cheque ? "cheque" : "sale");
        const qint64 o = order65();
        qint64 doc = 0;
        if (cheque) {
            ASSERT_NO_FATAL_FAILURE(closeChequePre(o));
            doc = chequeOf(o);
            yesToAll([&] { pressOnCheque(doc, {}); });
        } else {
            ASSERT_NO_FATAL_FAILURE(closeOnAccount(o));
            doc = saleOf(o);
            yesToAll([&] { pressOnSale(doc, {}); });
        }
        ASSERT_EQ(inBooks(o), 6500) << rowsOf(o);
        const qint64 row = newestCashRowOf(o);
        const QString text =
            db().scalar("SELECT Descricao FROM Caixa WHERE Codigo = ?", {row}).toString();
        QStringList seen;
        {
            ActedWhileAsked race(QStringLiteral("Lançar o estorno"), [&] {
                const CashBook::Entry e{QDate::currentDate(), text, 2000, Books::Direction::In};
                ASSERT_TRUE(CashBook::Alter(db(), Books::Book::Caixa, row, e).ok);
            });
            if (cheque)
                pressOnCheque(doc, {});
            else
                pressOnSale(doc, {});
            seen = race.texts();
        }
        ASSERT_TRUE(seen.join('|').contains("65,00")) << seen.join(" | ").toStdString();
        EXPECT_EQ(inBooks(o), 2000) << seen.join(" | ").toStdString() << "\n" << rowsOf(o);
        if (cheque)
            EXPECT_NE(sql("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?", {doc}), 0);
        else
            EXPECT_TRUE(salePaid(doc));
        EXPECT_TRUE(seen.last().contains("20,00")) << seen.join(" | ").toStdString();
        boxes_.clear();
    }
}

}  // namespace typed_up

namespace line_on_and_off {

class StaleWindowsLineOnAndOff : public LineOnAndOffSteps {};

// The closing window shows the order at 70,00 (one-list layout: 25,00 of
// filter, 40,00 of labour, 5,00 of a consumable). Before its closing button
// is pressed, another computer types the filter over at 30,00: the order
// stands at 75,00 as this window's layout counts it.
// The closing window's figures are not the order's any more, so the closing
// is refused ("Os itens … foram alterados"), nothing written, as for any
// other change of the items. The program took the window's 70,00 as the
// order standing "without the consumables" (either count was accepted,
// whatever the layout: 30 + 40 = 70), closed the order, and the client paid
// 70,00 in cash for an order of 75,00: 5,00 lost. The count is now the
// layout's.
TEST_F(StaleWindowsLineOnAndOff, AClosingWindowShowingItemsChangedSinceNeverCloses) {
    const qint64 o = order70OnOneList();
    ASSERT_NO_FATAL_FAILURE(filterTypedOverElsewhere(o, 30));
    boxes_.clear();
    pressCashClosing();
    EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1)
        << boxes_.texts().join(" | ").toStdString();
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
    EXPECT_TRUE(boxes_.texts().join('|').contains("foram alterados"))
        << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
}
// The same window, the filter typed over at 35,00 elsewhere: the order now
// stands at 80,00 in this window's layout (75,00 without the consumable).
// The closing is refused, nothing written (this holds).
// The refusal names the order's total as the window's layout shows it,
// 80,00, beside the 70,00 the window shows. It said "o total agora é R$
// 75,00, e esta janela mostra R$ 70,00": the total of the tab layout, which
// no window on this computer shows.
TEST_F(StaleWindowsLineOnAndOff, TheRefusalOverChangedItemsNamesTheTotalTheWindowWouldShow) {
    const qint64 o = order70OnOneList();
    ASSERT_NO_FATAL_FAILURE(filterTypedOverElsewhere(o, 35));
    boxes_.clear();
    pressCashClosing();
    ASSERT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1);
    ASSERT_EQ(inBooks(o), 0) << rowsOf(o);
    const QString said = boxes_.texts().join('|');
    ASSERT_TRUE(said.contains("foram alterados")) << said.toStdString();
    EXPECT_TRUE(said.contains("80,00")) << said.toStdString();
    EXPECT_FALSE(said.contains("75,00")) << said.toStdString();
    Forms::discardAll();
}
// The alteration window (one-list layout) shows the open order at 70,00:
// 25,00 of filter, 40,00 of labour, a consumable at 5,00. Another computer
// types the filter over at 30,00 (the order stands at 75,00). In the window,
// still showing the filter at 25,00, the labour's row is taken off with the
// Delete key.
// The window's items are not the order's any more, so the write is refused
// ("foram alterados em outro computador"), nothing written: the labour stays
// and the order's Valor stays 75,00. The window's total after the change
// (30,00) was the stored items' without the consumable, which was accepted
// in either layout, so the labour was deleted and the order's Valor written
// at 30,00 while its lines added up to 35,00 in this layout.
TEST_F(StaleWindowsLineOnAndOff, AnAlterationWindowShowingItemsChangedSinceWritesNothing) {
    ASSERT_TRUE(WriteIni("Config", "LayoutOS", "1"));
    const qint64 o = order65();
    item(o, filtro, 1, "ESTOPA", 5, "K");
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 70 WHERE Codigo = ?", {o}));
    boxes_.clear();
    ASSERT_NO_FATAL_FAILURE(pressOnLine(o, Qt::Key_Delete, "MAO DE OBRA", {}, [&] {
        filterTypedOverElsewhere(o, 30);
    }));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM OSPecas WHERE CodOS = ? AND Descricao = 'MAO DE OBRA'",
                  {o}),
              1)
        << boxes_.texts().join(" | ").toStdString();
    EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {o}), 7500);
    EXPECT_TRUE(boxes_.texts().join('|').contains("foram alterados em outro computador"))
        << boxes_.texts().join(" | ").toStdString();
}

}  // namespace line_on_and_off

namespace every_plan {

class StaleWindowsEveryPlan : public EveryPlanSteps {};

// Sold on the client's account for 100,00. "Contas do Cliente" is open on the
// client, "Alterar" pressed on the sale's debit row (100,00 in its fields),
// while the order is reopened, its service taken off and closed again: the
// sale and its debit fall to 50,00. The window then saves the row with only
// its date changed. Like the other money windows, it should refuse a row
// changed since it showed it, with the row's new figure, and write nothing:
// the account owes the 50,00 the sale asks.
// (The window once wrote its 100,00 back over the lowering, without a word:
// the client's account owed 100,00 beside a sale of 50,00.)
TEST_F(StaleWindowsEveryPlan, TheClientsAccountLeftOpenAcrossAReclosingWritesNothingStale) {
    fresh();
    closeOnAccount();
    ASSERT_EQ(owed(), 10000);
    CodRegistro = static_cast<qint32>(silva);
    ModoAbertura = ModoNormal;
    auto* f = Forms::show<frmMoviFiadosConta>();
    ASSERT_NE(f, nullptr);
    ListView* l = ctl<ListView>(f, "Lista");
    int debit = 0;
    for (int i = 1; i <= l->count(); ++i)
        if (l->text(i, 3) == "100,00") debit = i;
    ASSERT_GT(debit, 0);
    l->setSelectedIndex(debit);
    f->Lista_ItemClick(debit);
    auto* alterar = ctl<QPushButton>(f, "btnAlterar");
    alterar->click();
    ASSERT_EQ(ctl<QLineEdit>(f, "txtValor")->text(), "100,00");

    reopenWithoutService();
    const QString said = closeOnEarlierPayments();
    ASSERT_EQ(cents("SELECT Valor FROM Fiados"), 5000) << said.toStdString();
    ASSERT_EQ(owed(), 5000);
    boxes_.clear();

    ctl<QLineEdit>(f, "txtData")->setText(PtBr::date(QDate::currentDate().addDays(1)));
    boxes_.answer(MsgResult::OK);  // the refusal, with the row's new figure
    alterar->click();
    EXPECT_EQ(owed(), 5000) << boxes_.texts().join('|').toStdString();
    EXPECT_EQ(cents("SELECT Valor FROM Fiados"), 5000);
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_TRUE(boxes_.last().text.contains("o valor agora é R$ 50,00 (a janela mostrava R$ 100,00)"))
        << boxes_.last().text.toStdString();
    EXPECT_TRUE(boxes_.last().text.endsWith("Nada foi alterado.")) << boxes_.last().text.toStdString();
    f->unload();
}

}  // namespace every_plan

namespace acted_meanwhile {

class StaleWindowsActedMeanwhile : public ActedMeanwhileSteps {};

// The settling dialog of the booklet's second instalment (32,50) is left
// open while another computer settles that instalment in full into the
// Livro Caixa; then "Imprimir Recibo" in the dialog, as the clerk prints the
// receipt before saving. The instalment asks nothing any more: no receipt
// is printed, and the clerk is told it is paid now ("Salvar" refuses it as
// "já está paga" all the same), so the client never takes home a receipt
// for money this counter will not record.
// What the program does: it prints "RECIBO" for 32,50 from the dialog's
// labels as loaded. The print's re-check compares the figures the dialog
// showed but not whether the instalment is still open (the dialog clears
// that figure, shown_.paid, in frmMoviContasPRBaixa::target).
TEST_F(StaleWindowsActedMeanwhile, NoReceiptIsPrintedForAnInstalmentPaidMeanwhile) {
    PrintRecorder printer;
    PrinterOutput::Capture capture{printer};
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 second = receivableOf(o, "CARN%-02");
    frmMoviContasPR* f = accounts();
    pressKeyOnRow(f->list(Table::Receber), second);
    QPointer<frmMoviContasPRBaixa> d = Forms::find<frmMoviContasPRBaixa>();
    ASSERT_TRUE(d);
    ASSERT_EQ(ctl<QLabel>(d, "lblValor")->text(), "32,50");
    ctl<QLineEdit>(d, "txtVencimento")->setText(day(0));
    ASSERT_NO_FATAL_FAILURE(settledElsewhere(second));
    ASSERT_TRUE(paid(second));
    ASSERT_EQ(inBooks(o), 3250) << rowsOf(o);
    const QStringList before = everyRow();

    boxes_.clear();
    boxes_.setPermissive(true);
    ctl<QPushButton>(d, "btnOSPrint")->click();
    boxes_.setPermissive(false);
    QStringList printed;
    for (const PrintRecorder::Text& t : printer.texts()) printed << t.text;
    EXPECT_TRUE(printed.isEmpty()) << printed.join('\n').toStdString();
    EXPECT_TRUE(boxes_.texts().join('|').contains("paga")) << boxes_.texts().join(" | ").toStdString();
    EXPECT_EQ(everyRow(), before);
    Forms::discardAll();
}
// The settling dialog of the booklet's second instalment (32,50) on the
// part-payment tab: "Imprimir Recibo" prints what the clerk typed as the
// part paid, with the instalment's amount as the original. A part above
// what the instalment asks is no part payment: "Salvar" refuses it
// ("Valor Pagamento Inválido"), and so is the receipt, which the client
// would otherwise take home for money the counter cannot record. Typed
// 40,00 on the 32,50; or typed 20,00, the order closed again meanwhile
// without the filter (the instalment falls to 7,50), "Imprimir Recibo"
// pressed (refused with the new figure, the dialog showing 7,50) and
// pressed again.
// What the program does: it prints "RECIBO R$ 40,00 … PAGAMENTO PARCIAL",
// "Valor Original: 32,50"; in the race, the second press prints "RECIBO
// R$ 20,00" against an original of 7,50: the re-check in
// frmMoviContasPRBaixa::btnOSPrint_Click compares the figures the dialog
// showed, never the part typed against what the instalment asks.
TEST_F(StaleWindowsActedMeanwhile, NoReceiptIsPrintedForAPartAboveWhatTheInstalmentAsks) {
    struct Case {
        const char* name;
        const char* part;
        bool lowered;  // the order closed again without the filter meanwhile
    };
    const Case cases[] = {
        {"40,00 typed on 32,50", "40,00", false},
        {"20,00 typed, the instalment lowered to 7,50", "20,00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintRecorder printer;
        PrinterOutput::Capture capture{printer};
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 second = receivableOf(o, "CARN%-02");
        frmMoviContasPR* f = accounts();
        pressKeyOnRow(f->list(Table::Receber), second);
        QPointer<frmMoviContasPRBaixa> d = Forms::find<frmMoviContasPRBaixa>();
        ASSERT_TRUE(d);
        ASSERT_EQ(ctl<QLabel>(d, "lblValor")->text(), "32,50");
        ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
        ctl<QLineEdit>(d, "txtDataPagto")->setText(day(0));
        ctl<QLineEdit>(d, "txtValor")->setText(QString::fromLatin1(c.part));
        d->txtValor_LostFocus();
        ctl<QLineEdit>(d, "txtNovaData")->setText(day(30));
        boxes_.clear();
        boxes_.setPermissive(true);
        if (c.lowered) {
            reopenOrder(o, Windows::Kept);
            removeLine(o, "FILTRO", Windows::Kept);
            recloseInCash(o, nullptr, Windows::Kept);
            ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?",
                          {second}),
                      750)
                << rowsOf(o);
            ASSERT_TRUE(d);
            boxes_.setPermissive(true);  // (the reclosing's steps set the boxes back)
            ctl<QPushButton>(d, "btnOSPrint")->click();
            ASSERT_TRUE(printer.texts().empty());
            ASSERT_EQ(ctl<QLabel>(d, "lblValor")->text(), "7,50");
        }
        ctl<QPushButton>(d, "btnOSPrint")->click();
        boxes_.setPermissive(false);
        QStringList printed;
        for (const PrintRecorder::Text& t : printer.texts()) printed << t.text;
        EXPECT_TRUE(printed.isEmpty()) << printed.join('\n').toStdString();
        EXPECT_TRUE(boxes_.texts().join('|').contains("Valor Pagamento Inválido"))
            << boxes_.texts().join(" | ").toStdString();
        EXPECT_FALSE(sql("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?", {second}))
            << rowsOf(o);
        Forms::discardAll();
        boxes_.clear();
    }
}
// Contas a Receber lists the booklet's first instalment open at 32,50; while
// "Excluir o Registro Selecionado" is on screen, another computer settles it
// in full into the Livro Caixa. Sim: the row is no longer what the operator
// chose to forgive (it is paid, its 32,50 in the book), so the deletion is
// refused with the new state and nothing is written: the instalment stays,
// paid, its money in the book with its document.
TEST_F(StaleWindowsActedMeanwhile, DeletingAnInstalmentPaidWhileTheQuestionIsOnScreenIsRefused) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    QStringList seen;
    QStringList after;
    {
        ActedWhileAsked race(QStringLiteral("Excluir o Registro"),
                             [&] { ASSERT_NO_FATAL_FAILURE(settledElsewhere(first)); });
        frmMoviContasPR* f = accounts();
        ListView* l = f->list(Table::Receber);
        const int i = listRowOf(l, first);
        ASSERT_GT(i, 0);
        ASSERT_EQ(l->text(i, 3), "32,50");
        l->setSelectedIndex(i);
        f->Lista_ItemClick(0, i);
        QTest::mouseClick(ctl<QPushButton>(f, "btnExcluir"), Qt::LeftButton);
        seen = race.texts();
        Forms::discardAll();
    }
    ASSERT_TRUE(seen.join('|').contains("Excluir o Registro")) << seen.join(" | ").toStdString();
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ContasReceber WHERE Codigo = ?", {first}), 1)
        << seen.join(" | ").toStdString();
    EXPECT_TRUE(paid(first));
    EXPECT_EQ(inBooks(o), 3250) << rowsOf(o);
    EXPECT_EQ(openOf(o), 3250) << rowsOf(o);
    EXPECT_TRUE(seen.last().contains("agora está paga")) << seen.join(" | ").toStdString();
    EXPECT_EQ(brokenChains(), QStringList());
}
// The first instalment settled 20,00 in part into the Livro Caixa and its
// remainder (12,50) in full into Banco 01; "P" on the part, reopening both
// (Sim). The reversal question names "no Livro Caixa … (R$ 20,00) e no
// Banco 01 … (R$ 12,50), total R$ 32,50"; while it is on screen another
// computer types the cash row down to 7,50 and the bank row up to 25,00.
// Sim: the question named rows that no longer stand as it said them, so
// the reopening is refused with the new figures and nothing is written,
// as it is when the total changed: the instalment stays paid, the Livro
// Caixa holds 7,50 of it and Banco 01 25,00.
// What the program does: the total is still 32,50, so the re-check
// (ShownFigures::reverseRefusal, called from Accounts::Reopen) lets it
// through: it writes exits of 7,50 from the Livro Caixa and 25,00 from
// Banco 01, neither of them the figure the question gave the clerk, and
// reopens the instalment. Only the payment's total is compared, never
// what each book holds.
TEST_F(StaleWindowsActedMeanwhile, AReversalOfMoneyMovedBetweenBooksMeanwhileWritesNothing) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    settle(first, 2000, 0, "optCaixa");
    const qint64 rest = sql(
        "SELECT MAX(Codigo) FROM ContasReceber WHERE Descricao LIKE 'PAG. PARCIAL%' AND "
        "IFNULL(Pago, 0) = 0 AND CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
        {o});
    ASSERT_GT(rest, 0) << rowsOf(o);
    settle(rest, 0, 0, "optBanco1");
    ASSERT_EQ(bookOf(o, "Caixa"), 2000) << rowsOf(o);
    ASSERT_EQ(bookOf(o, "Banco1"), 1250) << rowsOf(o);
    const qint64 cashRow = newestRowOf(o, "Caixa"), bankRow = newestRowOf(o, "Banco1");
    QStringList seen;
    {
        ActedWhileAsked race(QStringLiteral("Lançar o estorno"), [&] {
            ASSERT_NO_FATAL_FAILURE(typedOverElsewhere(Books::Book::Caixa, "Caixa", cashRow, 750));
            ASSERT_NO_FATAL_FAILURE(
                typedOverElsewhere(Books::Book::Banco1, "Banco1", bankRow, 2500));
        });
        frmMoviContasPR* f = accounts();
        pressKeyOnRow(f->list(Table::Receber), first);
        seen = race.texts();
        Forms::discardAll();
    }
    const QString asked = seen.join('|');
    ASSERT_TRUE(asked.contains("Lançar o estorno") && asked.contains("20,00") &&
                asked.contains("12,50"))
        << seen.join(" | ").toStdString();
    EXPECT_EQ(bookOf(o, "Caixa"), 750) << seen.join(" | ").toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(bookOf(o, "Banco1"), 2500) << seen.join(" | ").toStdString() << "\n" << rowsOf(o);
    EXPECT_TRUE(paid(first)) << rowsOf(o);
    EXPECT_TRUE(seen.last().contains("7,50") && seen.last().contains("25,00"))
        << seen.join(" | ").toStdString();
}
// The first instalment settled into the Livro Caixa (32,50) and reopened
// without its reversal, its money left in the book; "P" again, and "Salvar"
// in the settling dialog asks "Este pagamento já foi lançado no Livro Caixa
// … Lançar novamente?". While it is on screen another computer types that
// cash row down to 20,00; the clerk answers Não, meaning "it is in the
// book already". The question named money no longer there: the settlement
// is refused with the new figure and nothing is written, as the cheque and
// sale windows refuse a posting whose figure changed, or it brings in the
// 12,50 the book now lacks, as it does when the row was typed down before
// "P"; either way the instalment's 32,50 is in the book or still asked.
// What the program does: it marks the instalment paid with nothing posted
// (the Não turned the posting off in frmMoviContasPRBaixa::btnSalvar_Click,
// and Accounts::Settle compares the dialog's figures, not what the question
// said stood in the books): the book holds 20,00 and nothing asks the other
// 12,50.
// Known fault R88: Não to posting again money typed down meanwhile leaves it neither in a book nor asked.
TEST_F(StaleWindowsActedMeanwhile, DISABLED_NotPostingAgainMoneyTypedDownMeanwhileLeavesNothingUnasked) {
    for (const bool meanwhile : {false, true}) {
        SCOPED_TRACE(meanwhile ? "typed down while the question is on screen"
                               : "typed down before \"P\"");
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 first = receivableOf(o, "CARN%-01");
        settle(first, 0, 0, "optCaixa");
        pressOnReceivable(first, {MsgResult::Yes, MsgResult::No});
        ASSERT_FALSE(paid(first)) << rowsOf(o);
        ASSERT_EQ(inBooks(o), 3250) << rowsOf(o);
        const qint64 row = newestCashRowOf(o);
        if (!meanwhile)
            ASSERT_NO_FATAL_FAILURE(typedOverElsewhere(Books::Book::Caixa, "Caixa", row, 2000));
        QStringList seen;
        {
            ActedWhileAsked race(QStringLiteral("Lançar novamente"), [&] {
                if (meanwhile)
                    ASSERT_NO_FATAL_FAILURE(
                        typedOverElsewhere(Books::Book::Caixa, "Caixa", row, 2000));
            });
            race.answer(MsgResult::No);
            frmMoviContasPR* f = accounts();
            pressKeyOnRow(f->list(Table::Receber), first);
            QPointer<frmMoviContasPRBaixa> d = Forms::find<frmMoviContasPRBaixa>();
            ASSERT_TRUE(d);
            ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
            ctl<QRadioButton>(d, "optCaixa")->setChecked(true);
            ctl<QLineEdit>(d, "txtVencimento")->setText(day(0));
            ctl<QPushButton>(d, "btnSalvar")->click();
            seen = race.texts();
            Forms::discardAll();
        }
        ASSERT_TRUE(seen.join('|').contains("Lançar novamente")) << seen.join(" | ").toStdString();
        EXPECT_EQ(inBooks(o) + openOf(o), 6500) << seen.join(" | ").toStdString() << "\n"
                                                << rowsOf(o);
        boxes_.clear();
    }
}
// A payable of 80,00 ("FORNECEDOR ALFA") paid with "P" in Contas a Pagar
// (its 80,00 out of the Livro Caixa), then "P" again by the administrator
// to reopen it: while the reversal question names the 80,00, another
// computer types that exit down to 30,00. Sim: refused with the new figure,
// as a receivable's reversal is ("agora é R$ 30,00 (a pergunta dizia R$
// 80,00)": the money going out named as the clerk read it, never below
// nothing), nothing written: the payable stays paid and the 30,00 exit
// stands alone.
TEST_F(StaleWindowsActedMeanwhile, AReversalOfAPayableTypedDownMeanwhileWritesNothing) {
    const qint64 payable = db().insert(
        "ContasPagar", {{"Data", PtBr::toDbDate(QDate::currentDate())},
                        {"Descricao", "FORNECEDOR ALFA"},
                        {"Valor", 80.0},
                        {"Vencimento", PtBr::toDbDate(QDate::currentDate())},
                        {"Pago", 0}});
    ASSERT_GT(payable, 0);
    const auto listed = [&] {
        frmMoviContasPR* f = accounts();
        ctl<QTabWidget>(f, "tabContas")->setCurrentIndex(1);
        return f->list(Table::Pagar);
    };
    boxes_.answerInput(day(0)).answerInput("80,00");
    pressKeyOnRow(listed(), payable);
    Forms::discardAll();
    ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
    ASSERT_NE(sql("SELECT IFNULL(Pago, 0) FROM ContasPagar WHERE Codigo = ?", {payable}), 0);
    ASSERT_EQ(net("Caixa"), -8000);
    const qint64 exit = sql("SELECT MAX(Codigo) FROM Caixa");
    QStringList seen;
    {
        ActedWhileAsked race(QStringLiteral("Lançar o estorno"), [&] {
            const CashBook::Entry e{QDate::currentDate(), "FORNECEDOR ALFA", 3000,
                                    Books::Direction::Out};
            const CashBook::Outcome done = CashBook::Alter(db(), Books::Book::Caixa, exit, e);
            ASSERT_TRUE(done.ok) << done.error.toStdString();
        });
        pressKeyOnRow(listed(), payable);
        seen = race.texts();
        Forms::discardAll();
    }
    ASSERT_TRUE(seen.join('|').contains("(R$ 80,00). Lançar o estorno?"))
        << seen.join(" | ").toStdString();
    EXPECT_NE(sql("SELECT IFNULL(Pago, 0) FROM ContasPagar WHERE Codigo = ?", {payable}), 0);
    EXPECT_EQ(net("Caixa"), -3000);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM Caixa"), 1);
    EXPECT_TRUE(seen.last().contains("agora é R$ 30,00 (a pergunta dizia R$ 80,00)"))
        << seen.join(" | ").toStdString();
}

}  // namespace acted_meanwhile
