// Earlier orders whose remainders are alike in every stored field, shrunk
// from the older-files walk: built row by row as the earlier version wrote
// them, upgraded by the real first start, worked through the real windows,
// and judged by the books read back with plain SQL.
#include "finance/EarlierOrderMoney.h"

namespace {

class OlderWalk5 : public EarlierOrderMoney {
  protected:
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

// Two booklet instalments of 100,00, each settled in part for 40,00 into the
// cash book on two days, the two remainders of 60,00 due on one day; the
// second remainder's day was retyped onto the first's. The order holds as
// many settlements in part as remainders, so neither is a copy: settled at
// the defaults, both come in (120,00).
TEST_F(OlderWalk5, TwoRealRemaindersWhoseDaysCameToBeOneComeInAtTheDefaults) {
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

}  // namespace
