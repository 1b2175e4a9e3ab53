// Sales on the client's account (O.S. Pendentes, the client's account window):
// marking, unmarking and marking again, and the account left at what the sales
// still ask.
#include <QRegularExpression>
#include <functional>

#include "closing/CounterOrderFixture.h"
#include "closing/EveryPlanSteps.h"
#include "closing/OtherSideSteps.h"
#include "closing/SettledIntoNoBookSteps.h"
#include "finance/frmMoviFiadosConta.h"

namespace settled_into_no_book {

class CreditSalesSettledIntoNoBook : public SettledIntoNoBookSteps {};

// A receivable settled into Banco 01, reopened with its money kept (the
// reversal answered No) and settled again: in full at its 21,18, or in part
// for 85,89 after its cheque was raised from 75,87 to 89,02.
// The settlement asks "… Lançar novamente?"; at its default No it brings in
// what the receivable's own money in the book lacks of the amount: nothing,
// and 10,02 (75,87 + 10,02 = 85,89, the remainder 3,13 open: 89,02), not
// what the payment missed (4,35 and 13,15): the money the settling dialog
// brought while left open across a reclosing is the receivable's own.
// Here: a booklet of one instalment of 100,00 settled into Banco 01, reopened
// with its money kept; settled again in full, or raised to 120,00 and 110,00
// of it settled into the cash book.
TEST_F(CreditSalesSettledIntoNoBook, AReceivableReopenedWithItsMoneyKeptBringsInOnlyWhatItsOwnMoneyLacks) {
    struct Case {
        const char* name;
        const char* raisedTo;  // nullptr: not typed over
        qint64 paid;           // 0: in full
        qint64 inBooks, open;
    };
    const Case cases[] = {
        {"settled again in full", nullptr, 0, 10000, 0},
        {"raised to 120,00 and 110,00 settled", "120,00", 11000, 11000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = newOrder();
        closeBooklet(o, 1);
        const qint64 r = receivableOf(o, "CARN%");
        ASSERT_GT(r, 0) << rowsOf(o);
        boxes_.clear();
        settleFrom(r, 0, "optBanco1");
        ASSERT_EQ(bookOf(o, "Banco1"), 10000) << rowsOf(o);
        pressOnReceivable(r, {MsgResult::Yes, MsgResult::No});
        ASSERT_EQ(bookOf(o, "Banco1"), 10000) << rowsOf(o);
        ASSERT_EQ(openOf(o), 10000) << rowsOf(o);
        if (c.raisedTo) {
            alterAmount(r, QString::fromLatin1(c.raisedTo));
            ASSERT_EQ(openOf(o), 12000) << rowsOf(o);
        }
        boxes_.clear();
        settleFrom(r, c.paid, "optCaixa", {MsgResult::No});
        EXPECT_TRUE(asked("novamente")) << boxes_.texts().join(" | ").toStdString();
        EXPECT_EQ(inBooks(o), c.inBooks) << rowsOf(o);
        EXPECT_EQ(openOf(o), c.open) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace settled_into_no_book

namespace other_side {

class CreditSalesOtherSide : public OtherSideSteps {};

// A recording undone with its reversal answered No (the money stays in the
// book) and done again: a sale on the account marked paid with its posting,
// un-marked keeping the money, marked again; a cheque cleared with its
// posting, un-cleared keeping the money, cleared again. Whatever the second
// recording asks at its default, the books hold 65,00 once, and nothing is
// asked of the client.
TEST_F(CreditSalesOtherSide, ARecordingUndoneKeepingTheMoneyAndDoneAgainBringsItOnce) {
    struct Case {
        const char* name;
        bool cheque;
    };
    const std::vector<Case> cases = {
        {"sale on the account", false},
        {"post-dated cheque", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        const auto press = [&](std::initializer_list<MsgResult> answers) {
            pressOnOtherSide(o, c.cheque, answers);
        };
        closeOnChequeOrAccount(o, c.cheque);
        press({MsgResult::Yes});
        EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
        EXPECT_EQ(owed(), 0) << rowsOf(o);
        press({MsgResult::No});  // the reversal: the money stays in the book
        EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
        boxes_.setAnswerDefaults(true);
        press({});
        boxes_.setAnswerDefaults(false);
        EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(owed(), 0) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// A booklet instalment (no debt on the client's account) settled with
// "Lançar Conta Cliente" ticked by the operator: the client's account nets to
// what is still owed on it, nothing, never a credit for a debt it never held.
TEST_F(CreditSalesOtherSide, ABookletSettledWithTheClientsAccountTickedLeavesTheAccountAtNothing) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
    const qint64 o = order65();
    closeBooklet(o, 1);
    const qint64 r = receivableOf(o, "CARN%");
    auto* d = openDialog(r);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(ctl<QCheckBox>(d, "chkCliente")->isChecked());
    ctl<QCheckBox>(d, "chkCliente")->setChecked(true);
    ctl<QLineEdit>(d, "txtVencimento")->setText(day(0));
    ctl<QPushButton>(d, "btnSalvar")->click();
    Forms::discardAll();
    EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace other_side

namespace every_plan {

class CreditSalesEveryPlan : public EveryPlanSteps {};

// A custom plan's on-credit row (a sale with its receivable) marked paid in
// "O.S. Pendentes" with "Lançar pagamento…" answered No, then marked unpaid:
// the sale and its receivable are open again, and so is the client's debt.
TEST_F(CreditSalesEveryPlan, UnmarkingACustomSaleMarkedWithNoPostingOwesItAgain) {
    fresh();
    closeCustomOnCredit();
    ASSERT_EQ(owed(), 10000);
    pressP({MsgResult::No});
    ASSERT_EQ(owed(), 0);
    ASSERT_EQ(stillAsked(), 0);
    pressP({});
    EXPECT_EQ(books(), 0);
    EXPECT_EQ(stillAsked(), 10000);
    EXPECT_EQ(owed(), 10000);
    EXPECT_EQ(cents("SELECT Saldo FROM ContaFiado ORDER BY Data DESC, Codigo DESC LIMIT 1"), 10000);
}

}  // namespace every_plan

namespace at_the_counter {

class CreditSalesAtTheCounter : public CounterOrder {};

// An order of 65,00 closed on the client's account, the sale marked paid in
// O.S. Pendentes with its posting (65,00 in the cash book), that cash row
// deleted by hand in the cash book window, the sale un-marked (the account
// owes 65,00 again), then marked paid again with "Lançar pagamento…"
// answered Não: the client paid off the books, the account owes nothing.
// Reopened and closed again unchanged, the order asks nothing: the hand edit
// belonged to the marking that was undone.
TEST_F(CreditSalesAtTheCounter, AMarkingAfterAnUndoneMarkingWhoseRowWasDeletedIsPaid) {
    const qint64 o = order65();
    closeOnAccount(o);
    const qint64 sale = saleOf(o);
    ASSERT_GT(sale, 0) << rowsOf(o);
    pressOnSale(sale, {MsgResult::Yes});
    ASSERT_EQ(inBooks(o), 6500) << rowsOf(o);
    handEditCashRow(newestCashRowOf(o), QString());
    ASSERT_EQ(inBooks(o), 0) << rowsOf(o);

    yesToAll([&] { pressOnSale(sale, {}); });
    ASSERT_FALSE(salePaid(sale)) << rowsOf(o);
    EXPECT_EQ(owed(), 6500) << rowsOf(o);
    pressOnSale(sale, {MsgResult::No});
    ASSERT_TRUE(salePaid(sale)) << rowsOf(o);
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);

    reopenOrder(o);
    QString asked;
    const QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// A row of the client's account whose date an outside tool stored as
// "25/03/2026" (the list shows no date for it). "Alterar" on it in "Contas
// do Cliente", the date typed and the amount typed over, is saved: the row
// as shown is the row as it stands, so it is not refused as changed.
TEST_F(CreditSalesAtTheCounter, AnAccountRowDatedInAnotherFormIsSavedOverInTheAccountWindow) {
    const qint64 row = insert("ContaFiado", {{"CodCliente", silva},
                                             {"Data", "25/03/2026"},
                                             {"Descricao", "AJUSTE DE CONTA"},
                                             {"Entrada", 30.0},
                                             {"Saldo", 30.0}});
    CodRegistro = static_cast<qint32>(silva);
    ModoAbertura = ModoNormal;
    auto* f = Forms::show<frmMoviFiadosConta>();
    ASSERT_NE(f, nullptr);
    ListView* l = ctl<ListView>(f, "Lista");
    const int at = listRowOf(l, row);
    ASSERT_GT(at, 0);
    l->setSelectedIndex(at);
    f->Lista_ItemClick(at);
    ctl<QPushButton>(f, "btnAlterar")->click();
    ctl<QLineEdit>(f, "txtData")->setText("25/03/2026");
    ctl<QLineEdit>(f, "txtValor")->setText("35,00");
    const int before = boxes_.count();
    boxes_.setLenient(true);
    ctl<QPushButton>(f, "btnAlterar")->click();
    boxes_.setLenient(false);
    const QString said = boxes_.texts().mid(before).join(" | ");
    Forms::discardAll();
    EXPECT_FALSE(said.contains("foi alterado")) << said.toStdString();
    EXPECT_EQ(sql("SELECT ROUND(Entrada * 100) FROM ContaFiado WHERE Codigo = ?", {row}), 3500)
        << said.toStdString();
    EXPECT_EQ(owed(), 3500);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace at_the_counter
