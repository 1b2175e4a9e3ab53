// Plans of instalments in a data file of an earlier version, settled in part
// before the upgrade so that their remainders cannot all be told apart, and
// settled after it through the real accounts and settling windows.
//
// A remainder the first start could not pair with the receivable it came from
// gets a payment of its own the first time a window settles it. It is still
// one of its day's remainders: the other remainder of that day is never
// given to an instalment by elimination (which would make a remainder lowered
// by hand another instalment's money, and marking that instalment's sale
// bring it in though that instalment is whole). And a remainder of a payment
// of its own whose money no book holds is settled without "… Lançar
// novamente?": the book rows of its text that the linking gave to other
// payments are their money, not this remainder's.
//
// Every figure is read back from the data file with plain SQL, in cents.
#include "finance/OlderFileFixture.h"

namespace {

class OlderPlanStories : public OlderFileFixture {
  protected:
    // "P" on a paid receivable: the reopening answered Yes, its reversal No.
    void reopenWithoutReversal(qint64 code) {
        boxes.answer(MsgResult::Yes);
        boxes.answer(MsgResult::No);
        pressOnReceivable(code);
    }
    // A box asked "… Lançar novamente?".
    bool askedAgain() const { return boxesSaid({"novamente"}); }

    const QDate start = today.addDays(-60);
    const QDate partDay = today.addDays(-50);
};

// Two instalments of 100,00 of a custom plan, each settled in part for 25,00
// on one day: the first into Banco 01, the second with no book ticked and its
// remainder lowered by hand 75,00 -> 70,00. The first start cannot tell which
// remainder came from which instalment and leaves both apart. The client pays
// the first instalment's 75,00 at the counter; the sale of the first
// instalment, whole now, is then marked paid in O.S. Pendentes: nothing comes
// in and the second instalment's remainder stays open, until its own 70,00 is
// paid and posted without a question.
TEST_F(OlderPlanStories, ARemainderSettledOnItsOwnLeavesItsDaysOtherRemainderApart) {
    const PlanRow first = creditRow(10000, start, 1);
    const PlanRow second = creditRow(10000, start, 2);
    const qint64 firstRest = settledInPart(first.pending, 2500, partDay, Books::Book::Banco1);
    const qint64 secondRest = settledInPart(second.pending, 2500, partDay, std::nullopt);
    typedOver(secondRest, 7000);
    upgrade();

    settleFull(firstRest, today);
    EXPECT_EQ(broughtIn(), 7500);
    EXPECT_FALSE(askedAgain()) << boxes.texts().join('|').toStdString();

    boxes.setLenient(true);  // the posting offer, if any, answered Yes
    pressOnSale(first.sale);
    boxes.setLenient(false);
    EXPECT_EQ(broughtIn(), 7500) << "the first instalment, whole, brought in more: "
                                 << boxes.texts().join('|').toStdString();
    EXPECT_FALSE(paid("ContasReceber", secondRest))
        << "the second instalment's remainder was paid by the first one's sale";

    boxes.clear();
    settleFull(secondRest, today);
    EXPECT_TRUE(paid("ContasReceber", secondRest));
    EXPECT_FALSE(askedAgain()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(broughtIn(), 7500 + 7000);
}

// Two booklet instalments of 100,00, each settled in part for 50,00 on its
// own day and its remainder settled in part for 25,00 into the cash book on
// one day: two "P.P. PAG. PARCIAL O.S.: 0012" entries of 25,00 alike, two
// remainders of 25,00 left apart by the first start. The second instalment's
// first remainder is reopened without its reversal (its 25,00 stays in the
// book, its own money). The client pays the last 25,00 of the second
// instalment: it is posted without "… Lançar novamente?", as no book holds
// it; so is the first instalment's last 25,00.
TEST_F(OlderPlanStories, ARemainderOfAPaymentOfItsOwnIsNotAskedAboutOtherPaymentsEntries) {
    const qint64 first =
        receivable(PostingTexts::bookletInstalment(kOrder, 1), 10000, start, today.addDays(5));
    const qint64 second =
        receivable(PostingTexts::bookletInstalment(kOrder, 2), 10000, start, today.addDays(5));
    const qint64 firstRest = settledInPart(first, 5000, start.addDays(2), Books::Book::Banco1);
    const qint64 secondRest = settledInPart(second, 5000, start.addDays(4), Books::Book::Caixa);
    const qint64 firstLast = settledInPart(firstRest, 2500, partDay, Books::Book::Caixa);
    const qint64 secondLast = settledInPart(secondRest, 2500, partDay, Books::Book::Caixa);
    upgrade();

    reopenWithoutReversal(secondRest);
    ASSERT_FALSE(paid("ContasReceber", secondRest));
    EXPECT_EQ(broughtIn(), 0);

    boxes.clear();
    settleFull(secondLast, today);
    EXPECT_TRUE(paid("ContasReceber", secondLast));
    EXPECT_FALSE(askedAgain()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(broughtIn(), 2500);

    boxes.clear();
    settleFull(firstLast, today);
    EXPECT_TRUE(paid("ContasReceber", firstLast));
    EXPECT_FALSE(askedAgain()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(broughtIn(), 5000);
}

}  // namespace
