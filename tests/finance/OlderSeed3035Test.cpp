// A custom plan of an earlier version's data file with remainders of
// settlements in part, one instalment's payment then reopened and recorded
// again through the real windows before a remainder is settled.
//
// Two instalments settled in part on one day with one remainder left of that
// day (the other deleted by hand): the first start does not guess which one
// the remainder came from; it is a document of its own, counted as itself in
// its order's figure. Reopening one of the two and recording it again never
// gives the remainder to the other.
//
// Every figure is read back from the data file with plain SQL, in cents.
#include "finance/OlderFileFixture.h"

namespace {

// The operator at the boxes: the reversal Yes; "… Lançar novamente?"
// answered No; everything else Yes (or OK).
class Operator : public OperatorAtTheBoxes {
  public:
    Operator() : OperatorAtTheBoxes(MsgResult::Yes) {}

  protected:
    MsgResult decide(const QString& text) override {
        if (text.contains(QStringLiteral("estorno"))) return MsgResult::Yes;
        if (text.contains(QStringLiteral("novamente"))) return MsgResult::No;
        if (text.startsWith(QStringLiteral("Imprime"))) return MsgResult::No;
        return MsgResult::Yes;
    }
};

class OlderSeed3035 : public OlderFileFixture {
  protected:
    const QDate start = today.addDays(-60);
    const QDate partDay = today.addDays(-50);
    const QDate laterDay = today.addDays(-40);
};

// Three instalments of 100,00. The first settled in part for 90,00 into
// Banco 01, its remainder of 10,00 deleted by hand; the second for 70,00 on
// another day, its remainder lowered by hand to 25,00 and settled; the third
// for 25,00 into Banco 01 on the first's day, its remainder of 75,00 open.
// The third's receivable is reopened and settled again today (its sale marked
// with it): the earlier version's 25,00 entry is no document's, so nothing is
// offered to reverse, and the 25,00 settled again is money of the order, which
// still lacks its 75,00. Then the 75,00 remainder is settled: only 50,00 are
// left of the order's figure, "… Lançar novamente?" answered No brings that
// in. The plan's 75,00 comes in once, and the first instalment's sale stays
// unpaid.
TEST_F(OlderSeed3035, ARemainderOfTwoSettlementsOfItsDayComesInOnceWhenOneIsRecordedAgain) {
    const PlanRow first = creditRow(10000, start, 1);
    const PlanRow second = creditRow(10000, start, 2);
    const PlanRow third = creditRow(10000, start, 3);
    const qint64 firstRest = settledInPart(first.pending, 9000, partDay, Books::Book::Banco1);
    ASSERT_TRUE(db().exec("DELETE FROM ContasReceber WHERE Codigo = ?", {firstRest}));
    const qint64 secondRest = settledInPart(second.pending, 7000, laterDay, Books::Book::Banco1);
    typedOver(secondRest, 2500);
    settledByEarlierVersion(secondRest, 2500, laterDay);
    const qint64 thirdRest = settledInPart(third.pending, 2500, partDay, Books::Book::Banco1);
    upgrade();
    // The remainder is a document of its own: its payment is neither
    // instalment's.
    ASSERT_GT(paymentOf("ContasReceber", thirdRest), 0);
    ASSERT_NE(paymentOf("ContasReceber", thirdRest), paymentOf("ContasReceber", third.pending));
    ASSERT_NE(paymentOf("ContasReceber", thirdRest), paymentOf("ContasReceber", first.pending));

    Operator op;
    pressOnReceivable(third.pending);  // reopened: no entry of its own to reverse
    Forms::discardAll();
    ASSERT_FALSE(paid("ContasReceber", third.pending)) << op.seen.join('|').toStdString();
    EXPECT_FALSE(op.seen.join('|').contains(QStringLiteral("estorno")))
        << op.seen.join('|').toStdString();
    ASSERT_EQ(broughtIn(), 0) << op.seen.join('|').toStdString();
    OlderFileFixture::settleFull(third.pending, today);
    Forms::discardAll();
    ASSERT_TRUE(paid("ContasReceber", third.pending)) << op.seen.join('|').toStdString();
    ASSERT_EQ(broughtIn(), 2500) << op.seen.join('|').toStdString();

    OlderFileFixture::settleFull(thirdRest, today);
    Forms::discardAll();
    ASSERT_TRUE(paid("ContasReceber", thirdRest)) << op.seen.join('|').toStdString();
    EXPECT_NE(paymentOf("ContasReceber", thirdRest), paymentOf("ContasReceber", first.pending))
        << "the remainder joined the first instalment, whose remainder was 10,00";
    EXPECT_FALSE(paid("Fiados", first.sale)) << rowsDump().toStdString();
    EXPECT_TRUE(op.seen.contains(QStringLiteral(
        "Este pagamento de R$ 75,00 passa o que esta O.S. ainda devia desde a conversão do "
        "arquivo de dados (R$ 50,00): o resto já foi lançado.\r\nLançar novamente?")))
        << op.seen.join('|').toStdString();
    EXPECT_EQ(broughtIn(), 7500) << op.seen.join('|').toStdString();
    // The third instalment is whole: its sale was marked with its receivable.
    EXPECT_TRUE(paid("Fiados", third.sale));
}

}  // namespace
