// Twin instalments of an earlier version's file whose remainders went
// different ways.
//
// Two equal instalments of one order (booklet instalments, instalment cheques
// or a custom plan's sales) were each settled in part for the same amount on
// one day, into two different books. Later only one of the two remainders was
// settled in part again (with no book ticked, or into the cash book), so it
// now holds its kept part and a remainder of its own; the other remainder is
// still open. The first start does not guess which remainder came from which
// instalment: each is a document of its own, and the order's figure is what
// its documents as they stand left owed, the open remainders (a part the
// earlier version marked received with no book ticked was received).
//
// Settling what is open brings it in once, nothing asked; a later clearing of
// the cheques (or marking of the sales), every question at its default,
// brings nothing beyond the order's figure. The figures are read back with
// plain SQL, in cents.
#include "finance/OlderFileFixture.h"

namespace {

constexpr qint64 kFirstPart = 3000;
using Plan = OlderPlan;

struct Story {
    const char* name;
    Plan plan;
    int again;            // the instalment (1 or 2) whose remainder was settled in part again
    qint64 secondPart;    // ... for this much
    bool secondIntoBook;  // ... into the cash book, else with no book ticked
};

void PrintTo(const Story& s, std::ostream* os) { *os << s.name; }

const Story kStories[] = {
    {"cheques, the first remainder again with no book", Plan::Cheques, 1, 3000, false},
    {"cheques, the second remainder again into the cash book", Plan::Cheques, 2, 2500, true},
    {"custom plan, the second remainder again into the cash book", Plan::Sales, 2, 6500, true},
    {"custom plan, the first remainder again with no book", Plan::Sales, 1, 3000, false},
    {"booklet, the second remainder again into the cash book", Plan::Booklet, 2, 6500, true},
    {"booklet, the first remainder again with no book", Plan::Booklet, 1, 3000, false},
};

class OlderChainAmounts : public OlderTwinChains, public ::testing::WithParamInterface<Story> {};

TEST_P(OlderChainAmounts, TwinsWhoseRemaindersWentDifferentWaysBringTheOrdersFigureOnce) {
    const Story& s = GetParam();
    // Both settled in part for the same amount on one day, into two books;
    // one remainder settled in part again on a later day, the other open.
    const Twins t =
        twinsSettledInPart(s.plan, kFirstPart, s.secondPart, s.secondIntoBook, {s.again});
    const qint64 last = t.last[s.again - 1];
    const qint64 open = t.rest[s.again == 1 ? 1 : 0];
    const qint64 noBook = s.secondIntoBook ? 0 : s.secondPart;
    const qint64 before = booksCents();
    upgrade();
    EXPECT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento IS NULL"), 0);

    // What is open settled: it comes in once, nothing asked.
    const qint64 openCents = (kEach - kFirstPart) + (kEach - kFirstPart - s.secondPart);
    boxes.setAnswerDefaults(true);
    settleIntoCash(last);
    settleIntoCash(open);
    EXPECT_FALSE(askedAgain()) << boxes.texts().join(" / ").toStdString();
    EXPECT_EQ(booksCents() - before, openCents);

    // Clearing the cheques or marking the sales afterwards, every question
    // at its default, brings nothing beyond the order's figure; what is
    // asked defaults to No.
    boxes.clear();
    markOrClear(s.plan, t);
    EXPECT_EQ(booksCents() - before, openCents) << boxes.texts().join(" / ").toStdString();
    for (const auto& box : boxes.boxes())
        if (box.text.contains(QStringLiteral("Lançar novamente?")))
            EXPECT_EQ(box.buttons, MsgButtons::YesNoDefaultNo) << box.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Stories, OlderChainAmounts, ::testing::ValuesIn(kStories),
                         [](const ::testing::TestParamInfo<Story>& info) {
                             return caseName(info.param.name);
                         });

}  // namespace
