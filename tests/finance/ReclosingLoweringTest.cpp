// A reclosing's lowering of one payment's open documents (Payments::lowering),
// held against figures worked by hand: what the documents lose, the interest
// that goes with it and what the payment then settles less. A raise typed by
// hand on a document bears none of the plan's interest: cut whole, it goes
// first with no interest, and only the rest of what is open takes its share.
#include <gtest/gtest.h>

#include <vector>

#include "ledgers/Payments.h"

namespace {

TEST(ReclosingLowering, TakesTheInterestWithWhatItsClosingChargedNeverWithARaise) {
    struct Case {
        const char* name;
        qint64 open, whole, interest, typedOn, most;
        qint64 cut, interestCut, drop;
    };
    const std::vector<Case> cases = {
        // An instalment of 33,47 (0,97 of it the plan's 3%), all of it open
        // and the excess above it: it goes whole with its interest.
        {"all open, no raise", 3347, 3347, 97, 0, 5000, 3347, 97, 3250},
        // The same cut by 5,58 of the order's charge: 5,58 at 97/3250 is
        // 0,1665, so 0,17 goes with it.
        {"cut short, no raise", 3347, 3347, 97, 0, 558, 575, 17, 558},
        // An instalment of 34,33 (1,00 of interest) raised by hand to 35,33
        // and settled all but the raise: the 1,00 open is the raise alone,
        // cut with no interest, and the payment settles no less.
        {"the raise alone open", 100, 3533, 100, 100, 3333, 100, 0, 0},
        // The raise and 10,00 of the instalment open: the 10,00 takes
        // 10,00 x 1,00 / 34,33 = 0,2913, so 0,29; the payment settles 9,71
        // less.
        {"the raise and part of the charge open", 1100, 3533, 100, 100, 5000, 1100, 29, 971},
        // The same cut by 5,00 of the order's charge only: 5,00 at
        // 1,00 / 33,33 is 0,15; the raise stays owed.
        {"the raise open, cut short", 1100, 3533, 100, 100, 500, 515, 15, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Payments::Lowering l =
            Payments::lowering(c.open, c.whole, c.interest, c.typedOn, c.most);
        EXPECT_EQ(l.cut, c.cut);
        EXPECT_EQ(l.interestCut, c.interestCut);
        EXPECT_EQ(l.drop, c.drop);
    }
}

}  // namespace
