// Earlier orders whose remainders are alike in every stored field, shrunk
// from the older-files walk: built row by row as the earlier version wrote
// them, upgraded by the real first start, worked through the real windows,
// and judged by the books read back with plain SQL.
#include "finance/EarlierOrderMoney.h"

namespace {

class OlderWalk5 : public EarlierOrderMoney {
  protected:
    // The order's total as its closing wrote it: `count` booklet
    // instalments of 100,00.
    void bookletOf(int count) {
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = ? WHERE Codigo = ?",
                              {PtBr::fromCents(10000 * count), kOrder}));
    }
    qint64 booklet(int n, qint64 cents = 10000) {
        return receivable(PostingTexts::bookletInstalment(kOrder, n), cents, closed,
                          today.addDays(-30), true);
    }
    // The question of a remainder alike named `first` as received.
    void askedNaming(qint64 first) {
        EXPECT_TRUE(op_->saw(QStringLiteral("igual ao resto %1, já recebido")
                                 .arg(first, 4, 10, QLatin1Char('0'))
                                 .toUtf8()
                                 .constData()))
            << op_->said().toStdString();
    }

    const QDate laterDay = today.addDays(-20);
};

// Three booklet instalments of 100,00. On one day the earlier version settled
// the first in part (40,00 into the cash book), its save clicked twice, so the
// remainder of 60,00 is written twice; the third was settled in part later
// and its remainder deleted (forgiven), which leaves the copy counted at the
// first start. The copy settled in part first (30,00) is no longer of the
// remainder's amount, yet it stood at it: settling the remainder after it
// asks, naming it. Answered No, nothing more comes in and the row stays open.
TEST_F(OlderWalk5, ACopySettledInPartFirstStillMakesTheOtherAsk) {
    bookletOf(3);
    const qint64 first = booklet(1);
    booklet(2);
    const qint64 third = booklet(3);
    const QDate remainderDue = today.addDays(5);
    const qint64 rest = settledInPart(first, 4000, partDay, Books::Book::Caixa, remainderDue);
    const qint64 copy = receivable(PostingTexts::partialRemainder(kOrder), 6000, partDay,
                                   remainderDue, true);
    const qint64 forgiven =
        settledInPart(third, 3000, laterDay, Books::Book::Caixa, today.addDays(8));
    ASSERT_TRUE(db().exec("DELETE FROM ContasReceber WHERE Codigo = ?", {forgiven}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    EXPECT_GT(settlePart(copy, QStringLiteral("30,00")), 0);
    Forms::discardAll();
    judge("the copy settled in part", 3000);
    op_->answer("igual ao resto", MsgResult::No);
    settle(rest);
    askedNaming(copy);
    judge("the remainder's settling answered No", 3000);
    EXPECT_FALSE(paid("ContasReceber", rest));
}

// Three booklet instalments of 100,00. On one day the earlier version
// settled the first in part (40,00 into the cash book), the remainder of
// 60,00 written twice, and the second in full (100,00 into the cash book);
// the third in part later, its remainder deleted (forgiven). The order owes
// 60,00, and one of the two rows alike may be a copy: what the other stands
// for is theirs alone. The second instalment reopened and settled again, at
// the defaults, brings in no more than the order owes; the remainder after
// it, nothing more.
TEST_F(OlderWalk5, WhatATwinStandsForIsNotSpentByAnotherDocument) {
    bookletOf(3);
    const qint64 first = booklet(1);
    // (Due in the list's days, so the paid row is listed to be reopened.)
    const qint64 second = receivable(PostingTexts::bookletInstalment(kOrder, 2), 10000, closed,
                                     today.addDays(3), true);
    const qint64 third = booklet(3);
    const QDate remainderDue = today.addDays(5);
    const qint64 rest = settledInPart(first, 4000, partDay, Books::Book::Caixa, remainderDue);
    receivable(PostingTexts::partialRemainder(kOrder), 6000, partDay, remainderDue, true);
    settledByEarlierVersion(second, 10000, partDay);
    const qint64 forgiven =
        settledInPart(third, 3000, laterDay, Books::Book::Caixa, today.addDays(8));
    ASSERT_TRUE(db().exec("DELETE FROM ContasReceber WHERE Codigo = ?", {forgiven}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    pressOnReceivable(second);
    Forms::discardAll();
    ASSERT_FALSE(paid("ContasReceber", second)) << op_->said().toStdString();
    settle(second);
    judge("the second instalment reopened and settled at the defaults", 6000);
    settle(rest);
    judge("the remainder settled at the defaults", 6000);
}

// Two booklet instalments of 100,00, each settled in part for 40,00 into the
// cash book on two days, the two remainders of 60,00 due on one day; the
// second remainder's day was retyped onto the first's. The order holds as
// many settlements in part as remainders, so neither is a copy: settled at
// the defaults, both come in (120,00).
TEST_F(OlderWalk5, TwoRealRemaindersWhoseDaysCameToBeOneComeInAtTheDefaults) {
    bookletOf(2);
    const qint64 first = booklet(1);
    const qint64 second = booklet(2);
    const QDate remainderDue = today.addDays(5);
    const qint64 rest1 = settledInPart(first, 4000, partDay, Books::Book::Caixa, remainderDue);
    const qint64 rest2 = settledInPart(second, 4000, laterDay, Books::Book::Caixa, remainderDue);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(partDay), rest2}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settle(rest1);
    judge("the first remainder settled", 6000);
    settle(rest2);
    askedNaming(rest1);
    judge("the second remainder settled at the defaults", 12000);
    EXPECT_TRUE(paid("ContasReceber", rest2));
}

// Two booklet instalments of 100,00. On one day the earlier version settled
// the first in part (40,00 into the cash book), the remainder of 60,00
// written twice, and the second in full with no book ticked. The second row
// settled first (60,00 in); the first then settled in part for 20,00 with no
// book ticked (no question: nothing goes into a book); what is left of it,
// 40,00, settled at the defaults brings nothing more: the order owed 60,00.
TEST_F(OlderWalk5, ATwinSettledOffTheBooksLeavesItsRemainderNoWayPastTheFigure) {
    bookletOf(2);
    const qint64 first = booklet(1);
    const qint64 second = booklet(2);
    const QDate remainderDue = today.addDays(5);
    const qint64 rest = settledInPart(first, 4000, partDay, Books::Book::Caixa, remainderDue);
    const qint64 copy = receivable(PostingTexts::partialRemainder(kOrder), 6000, partDay,
                                   remainderDue, true);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(partDay), second}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settle(copy);
    judge("the second row settled", 6000);
    const qint64 last = number("SELECT MAX(Codigo) FROM ContasReceber");
    frmMoviContasPRBaixa* d = openSettling(rest);
    ASSERT_NE(d, nullptr);
    ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
    type(d, "txtDataPagto", PtBr::date(today));
    type(d, "txtValor", QStringLiteral("20,00"));
    type(d, "txtNovaData", PtBr::date(today.addDays(10)));
    ctl<QCheckBox>(d, "chkCaixa")->setChecked(false);
    click(d, "btnSalvar");
    Forms::discardAll();
    const qint64 left = number("SELECT IFNULL(MAX(Codigo), 0) FROM ContasReceber WHERE Codigo > ?",
                               {last});
    ASSERT_GT(left, 0) << op_->said().toStdString();
    judge("the first settled in part off the books", 6000);
    settle(left);
    judge("what is left of it settled at the defaults", 6000);
}

// Two booklet instalments of 100,00. On one day the earlier version settled
// the first in part (40,00 into the cash book), the remainder of 60,00
// written twice, and the second in full with no book ticked. The first row
// settled in part for 20,00 and reopened with its money taken back out; the
// second row then settled (60,00 in). The first, settled again at the
// defaults, brings nothing more: the order owed 60,00.
TEST_F(OlderWalk5, ATwinReopenedAfterASettlementInPartBringsNothingMore) {
    bookletOf(2);
    const qint64 first = booklet(1);
    const qint64 second = booklet(2);
    const QDate remainderDue = today.addDays(5);
    const qint64 rest = settledInPart(first, 4000, partDay, Books::Book::Caixa, remainderDue);
    const qint64 copy = receivable(PostingTexts::partialRemainder(kOrder), 6000, partDay,
                                   remainderDue, true);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(partDay), second}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    EXPECT_GT(settlePart(rest, QStringLiteral("20,00")), 0);
    Forms::discardAll();
    judge("the first row settled in part", 2000);
    op_->answer("estorno", MsgResult::Yes);
    pressOnReceivable(rest);
    Forms::discardAll();
    ASSERT_FALSE(paid("ContasReceber", rest)) << op_->said().toStdString();
    judge("the first row reopened, its money taken back out", 0);
    settle(copy);
    judge("the second row settled", 6000);
    settle(rest);
    judge("the first row settled again at the defaults", 6000);
}

// Two instalments of 100,00 of each kind of plan. On one day the earlier
// version settled the first's receivable in part (40,00 into the cash book),
// the remainder of 60,00 written twice, and the second's receivable in full
// with no book ticked: it kept what its cheque, its sale or its booklet share
// asks, so it left no remainder, and the second row is a copy. Settled at the
// defaults, the remainder brings 60,00 in, and the copy, asked about with the
// remainder named, nothing more.
class OlderWalk5Plans : public OlderWalk5, public ::testing::WithParamInterface<OlderPlan> {
  protected:
    // Instalment `n`'s receivable, as its closing wrote it beside its cheque
    // or its sale and the account's debit.
    qint64 instalmentOf(int n) {
        const QDate due = today.addDays(-30 + 30 * n);
        switch (GetParam()) {
            case OlderPlan::Booklet:
                return booklet(n);
            case OlderPlan::Cheques: {
                const qint64 cheque = add("Cheques", {{"CodOs", kOrder},
                                                      {"Data", PtBr::toDbDate(closed)},
                                                      {"Banco", "BANCO"},
                                                      {"Numero", QString::number(100 + n)},
                                                      {"Valor", PtBr::fromCents(10000)},
                                                      {"Vencimento", PtBr::toDbDate(due)},
                                                      {"Pago", 0}});
                return receivable(PostingTexts::instalmentCheque(cheque, kOrder, n), 10000, closed,
                                  due, true);
            }
            case OlderPlan::Sales:
                sale(10000, closed, due);
                accountDebit(10000, closed, n);
                return receivable(pendingText(n), 10000, closed, due, true);
        }
        return 0;
    }
};

TEST_P(OlderWalk5Plans, ASettlementInFullWithNoBookLeavesTheCopyACopy) {
    bookletOf(2);
    const qint64 first = instalmentOf(1);
    const qint64 second = instalmentOf(2);
    const QDate remainderDue = today.addDays(5);
    const qint64 rest = settledInPart(first, 4000, partDay, Books::Book::Caixa, remainderDue);
    const qint64 copy = receivable(PostingTexts::partialRemainder(kOrder), 6000, partDay,
                                   remainderDue, true);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(partDay), second}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settle(rest);
    judge("the remainder settled", 6000);
    settle(copy);
    askedNaming(rest);
    judge("the copy's settling at the defaults", 6000);
}

// Two instalments of 100,00 of each kind of plan. The earlier version
// settled the first's receivable in part (40,00 into the cash book), the
// remainder of 60,00 written twice, and on a later day the second's in part
// (90,00 into the cash book), its remainder of 10,00 deleted (forgiven). The
// second kept what its cheque, sale or share asks less 10,00, so no
// remainder of 60,00 can be its own retyped: the second row is a copy.
TEST_P(OlderWalk5Plans, ADeletedRemainderLeavesTheCopyACopy) {
    bookletOf(2);
    const qint64 first = instalmentOf(1);
    const qint64 second = instalmentOf(2);
    const QDate remainderDue = today.addDays(5);
    const qint64 rest = settledInPart(first, 4000, partDay, Books::Book::Caixa, remainderDue);
    const qint64 copy = receivable(PostingTexts::partialRemainder(kOrder), 6000, partDay,
                                   remainderDue, true);
    const qint64 forgiven =
        settledInPart(second, 9000, laterDay, Books::Book::Caixa, today.addDays(8));
    ASSERT_TRUE(db().exec("DELETE FROM ContasReceber WHERE Codigo = ?", {forgiven}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settle(rest);
    judge("the remainder settled", 6000);
    settle(copy);
    askedNaming(rest);
    judge("the copy's settling at the defaults", 6000);
}

// Two instalments of 100,00 of each kind of plan. The earlier version
// settled the first's receivable in part (90,00 into the cash book), its
// remainder of 10,00 deleted (forgiven); the second's in part (40,00), the
// remainder of 60,00 written twice, and later that remainder in part for
// 10,00, leaving 50,00. The remainder settled in part kept 10,00 as the
// forgiven one asked, yet only a row of 60,00 beside its twin can be one
// retyped away: the second row of 60,00 is a copy, and the order owes 50,00.
TEST_P(OlderWalk5Plans, ARemainderSettledInPartKeepingAForgivenAmountLeavesTheCopyACopy) {
    bookletOf(2);
    const qint64 first = instalmentOf(1);
    const qint64 second = instalmentOf(2);
    const qint64 forgiven =
        settledInPart(first, 9000, partDay.addDays(-5), Books::Book::Caixa, today.addDays(8));
    ASSERT_TRUE(db().exec("DELETE FROM ContasReceber WHERE Codigo = ?", {forgiven}));
    const QDate remainderDue = today.addDays(5);
    const qint64 rest = settledInPart(second, 4000, partDay, Books::Book::Caixa, remainderDue);
    const qint64 copy = receivable(PostingTexts::partialRemainder(kOrder), 6000, partDay,
                                   remainderDue, true);
    const qint64 left = settledInPart(rest, 1000, laterDay, Books::Book::Caixa, today.addDays(9));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settle(left);
    judge("what is left of the remainder settled", 5000);
    settle(copy);
    judge("the copy's settling at the defaults", 5000);
}

// Three instalments of 100,00 of each kind of plan. On one day the earlier
// version settled the first's receivable in part (30,00 into the cash book)
// and the second's (25,00, no book ticked, its remainder typed down from
// 75,00 to 70,00): two real remainders of 70,00 alike. On a later day the
// third's in part (40,00), its remainder of 60,00 retyped onto the first
// day. Every remainder is real: at the defaults all three come in (200,00).
TEST_P(OlderWalk5Plans, ARemainderRetypedOntoADayOfRealTwinsMakesNoCopy) {
    bookletOf(3);
    const qint64 first = instalmentOf(1);
    const qint64 second = instalmentOf(2);
    const qint64 third = instalmentOf(3);
    const QDate twinsDue = today.addDays(5);
    const qint64 rest1 = settledInPart(first, 3000, partDay, Books::Book::Caixa, twinsDue);
    const qint64 rest2 = settledInPart(second, 2500, partDay, std::nullopt, twinsDue);
    ASSERT_NO_FATAL_FAILURE(typedOver(rest2, 7000));
    const qint64 rest3 = settledInPart(third, 4000, laterDay, Books::Book::Caixa, today.addDays(9));
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(partDay), rest3}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settle(rest1);
    settle(rest3);
    judge("the first and the retyped remainder settled", 13000);
    settle(rest2);
    askedNaming(rest1);
    judge("the second of the twins settled at the defaults", 20000);
}

std::string planName(const ::testing::TestParamInfo<OlderPlan>& info) {
    static const char* const names[] = {"Booklet", "Cheques", "Sales"};
    return names[static_cast<int>(info.param)];
}
INSTANTIATE_TEST_SUITE_P(Plans, OlderWalk5Plans,
                         ::testing::Values(OlderPlan::Booklet, OlderPlan::Cheques,
                                           OlderPlan::Sales),
                         planName);

}  // namespace
