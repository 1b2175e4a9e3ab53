// Chains of settlements in part in a data file of an earlier version.
//
// Two instalments of one order (booklet instalments, instalment cheques or a
// custom plan's sales), each settled in part on one day into two different
// books, and each remainder settled in part again on a later day: with no
// book ticked, or into the cash book for the same amount as its twin's (two
// "P.P. PAG. PARCIAL O.S.: nnnn" entries alike). The entries tell no
// instalment apart, and the first start does not guess: every remainder is a
// document of its own, and the order's figure is what its documents as they
// stand left owed, the last remainders (a part the earlier version marked
// received with no book ticked was received).
//
// After the first start, settling the last remainders through the settling
// window brings in what they hold, asks nothing, and a later marking of the
// sales (or clearing of the cheques), every question at its default, brings
// nothing beyond the order's figure. The figures are read back with plain
// SQL.
#include "finance/OlderFileFixture.h"

namespace {

using Plan = OlderPlan;

struct Chain {
    const char* name;
    Plan plan;
    qint64 firstPart;     // settled in part into a book (Caixa, Banco1), one day
    qint64 secondPart;    // the remainder settled in part on a later day
    bool secondIntoBook;  // ... into the cash book, else with no book ticked
};

void PrintTo(const Chain& c, std::ostream* os) { *os << c.name; }

const Chain kChains[] = {
    {"booklet, second part with no book", Plan::Booklet, 3000, 3000, false},
    {"cheques, second part with no book", Plan::Cheques, 3000, 3000, false},
    {"custom plan, second part with no book", Plan::Sales, 3000, 3000, false},
    {"booklet, second parts alike in the cash book", Plan::Booklet, 5000, 1000, true},
    {"cheques, second parts alike in the cash book", Plan::Cheques, 5000, 1000, true},
    {"custom plan, second parts alike in the cash book", Plan::Sales, 5000, 1000, true},
};

class OlderRemainderChains : public OlderTwinChains, public ::testing::WithParamInterface<Chain> {};

TEST_P(OlderRemainderChains, EveryRemaindersMoneyComesInOnce) {
    const Chain& c = GetParam();
    // Both settled in part on one day, into two books; each remainder
    // settled in part on a later day for the same amount.
    const Twins t = twinsSettledInPart(c.plan, c.firstPart, c.secondPart, c.secondIntoBook, {1, 2});
    const qint64 last = kEach - c.firstPart - c.secondPart;
    const qint64 noBook = c.secondIntoBook ? 0 : c.secondPart;
    upgrade();
    EXPECT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento IS NULL"), 0);

    // The last remainders settled: what they hold comes in, nothing asked.
    const qint64 start = booksCents();
    boxes.setAnswerDefaults(true);
    settleIntoCash(t.last[0]);
    settleIntoCash(t.last[1]);
    EXPECT_FALSE(askedAgain()) << boxes.texts().join(" / ").toStdString();
    EXPECT_EQ(booksCents() - start, 2 * last);

    // Marking the sales or clearing the cheques afterwards, every question
    // at its default, brings nothing beyond the order's figure; what is
    // asked defaults to No.
    boxes.clear();
    markOrClear(c.plan, t);
    EXPECT_EQ(booksCents() - start, 2 * last) << boxes.texts().join(" / ").toStdString();
    for (const auto& box : boxes.boxes())
        if (box.text.contains(QStringLiteral("Lançar novamente?")))
            EXPECT_EQ(box.buttons, MsgButtons::YesNoDefaultNo) << box.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Stories, OlderRemainderChains, ::testing::ValuesIn(kChains),
                         [](const ::testing::TestParamInfo<Chain>& info) {
                             return caseName(info.param.name);
                         });

}  // namespace
