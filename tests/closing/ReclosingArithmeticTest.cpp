// The reclosing's price arithmetic: how an order closed again for less cuts
// its open documents, worked on plain figures without a window or a data
// file. Every expectation is worked out by hand in reais and written in
// cents.
#include <gtest/gtest.h>

#include "closing/Reclosing.h"

using namespace Closing::Reclosing;

namespace {

// R$ reais,centavos in cents: rs(110, 50) is R$ 110,50.
constexpr qint64 rs(qint64 reais, qint64 centavos = 0) { return reais * 100 + centavos; }

struct ShareCase {
    const char* name;
    qint64 cents, interest, base, share;
};

TEST(ReclosingArithmetic, TheInterestThatGoesWithPartOfADocument) {
    const ShareCase cases[] = {
        // 50,00 of 200,00 carrying 20,00: a quarter, 5,00.
        {"a quarter of the base takes a quarter", rs(50), rs(20), rs(200), rs(5)},
        // 33,33 of 100,00 carrying 10,00: 3,333 -> 3,33.
        {"below half a cent rounds down", rs(33, 33), rs(10), rs(100), rs(3, 33)},
        // 33,35 of 100,00 carrying 10,00: 3,335 -> 3,34.
        {"half a cent rounds up", rs(33, 35), rs(10), rs(100), rs(3, 34)},
        // 0,01 of 0,02 carrying 0,01: half a cent -> 0,01.
        {"the smallest half rounds up", 1, 1, 2, 1},
        // 0,01 of 0,03 carrying 0,01: a third of a cent -> 0,00.
        {"a third of a cent is none", 1, 1, 3, 0},
        // 300,00 of 200,00 carrying 20,00 would be 30,00: never above 20,00.
        {"never more than the interest", rs(300), rs(20), rs(200), rs(20)},
        {"a base of nothing carries none", rs(50), rs(20), 0, 0},
    };
    for (const ShareCase& c : cases)
        EXPECT_EQ(interestShare(c.cents, c.interest, c.base), c.share) << c.name;
}

struct TypedOnCase {
    const char* name;
    qint64 whole, receivablesWhole, discount, interest, settles, takenOut, typedOn;
};

TEST(ReclosingArithmetic, WhatWasTypedOnByHandAboveWhatTheClosingCharged) {
    const TypedOnCase cases[] = {
        // An instalment of 100,00 + 10,00 interest typed up to 125,00: 15,00.
        {"a booklet instalment typed up", rs(125), rs(125), 0, rs(10), rs(100), 0, rs(15)},
        // A sale of 100,00 whose receivable was raised to 108,00: 8,00.
        {"a receivable raised above its sale", rs(100), rs(108), 0, 0, rs(100), 0, rs(8)},
        // 100,00 with 10,00 off: the documents stand for 90,00, nothing typed.
        {"the discount is no raise", rs(90), rs(90), rs(10), 0, rs(100), 0, 0},
        // 15,00 typed on, 5,00 of the settled money taken out by hand: 10,00.
        {"money taken out by hand is asked again, no raise", rs(125), rs(125), 0, rs(10),
         rs(100), rs(5), rs(10)},
        // Typed down to 90,00 of 100,00: nothing typed on, never below zero.
        {"a document typed down has nothing typed on", rs(90), rs(90), 0, 0, rs(100), 0, 0},
        // Interest of 8,00 on documents of 5,00 counts only 5,00:
        // 20,00 - 5,00 = 15,00 (not 20,00 - 8,00 = 12,00).
        {"the interest counts no more than the documents", rs(5), rs(20), 0, rs(8), 0, 0,
         rs(15)},
    };
    for (const TypedOnCase& c : cases)
        EXPECT_EQ(typedOnByHand(c.whole, c.receivablesWhole, c.discount, c.interest, c.settles,
                                c.takenOut),
                  c.typedOn)
            << c.name;
}

struct CanLoseCase {
    const char* name;
    qint64 open, settles, interest, discount, canLose;
};

TEST(ReclosingArithmetic, WhatADocumentCanStillLoseOfWhatItSettles) {
    const CanLoseCase cases[] = {
        // 110,00 open (100,00 + 10,00 interest): all 100,00 of the charge.
        {"all open gives all it settles", rs(110), rs(100), rs(10), 0, rs(100)},
        // 55,00 open: 5,00 of it interest, 50,00 charge.
        {"half open gives half", rs(55), rs(100), rs(10), 0, rs(50)},
        // 0,05 open: interest 0,0045 -> 0,00: all 0,05.
        {"a share under half a cent leaves all", 5, rs(100), rs(10), 0, 5},
        // 0,06 open: interest 0,0055 -> 0,01: 0,05.
        {"a share over half a cent takes a cent", 6, rs(100), rs(10), 0, 5},
        // Raised to 200,00 open: never more than the 100,00 it settles.
        {"never more than it settles", rs(200), rs(100), rs(10), 0, rs(100)},
        // 100,00 less 10,00 discount, 90,00 open, no interest: 90,00.
        {"a discounted document gives what is open", rs(90), rs(100), 0, rs(10), rs(90)},
        {"nothing open gives nothing", 0, rs(100), rs(10), 0, 0},
    };
    for (const CanLoseCase& c : cases)
        EXPECT_EQ(settledItCanLose(c.open, c.settles, c.interest, c.discount), c.canLose)
            << c.name;
}

TEST(ReclosingArithmetic, APlansInterestIsWorkedOnThePlanAsOne) {
    // A booklet of three instalments of 100,00 + 10,00 interest, then a cash
    // payment of 50,00 of a plan of its own.
    std::vector<Payments::OrderPayments::Entry> payments(4);
    for (int k = 0; k < 3; ++k) {
        payments[k].settles = rs(100);
        payments[k].interest = rs(10);
    }
    payments[3].settles = rs(55);
    payments[3].discount = rs(5);
    payments[3].interest = -1;  // nothing below zero is counted
    const std::map<size_t, PlanCut> cuts = planCutsOf(payments, {0, 0, 0, 3});
    ASSERT_EQ(cuts.size(), 2u);
    const PlanCut& booklet = cuts.at(0);
    EXPECT_EQ(booklet.instalments, 3);
    EXPECT_EQ(booklet.interest, rs(30));
    EXPECT_EQ(booklet.base, rs(300));
    EXPECT_EQ(cuts.at(3).instalments, 1);
    EXPECT_EQ(cuts.at(3).interest, 0);
    EXPECT_EQ(cuts.at(3).base, rs(50));  // 55,00 less its 5,00 discount

    // 30,00 of interest on 300,00: a tenth of what the plan no longer charges.
    EXPECT_EQ(booklet.interestFor(rs(100)), rs(10));
    EXPECT_EQ(booklet.interestFor(rs(50)), rs(5));
    EXPECT_EQ(booklet.interestFor(14), 1);   // 0,014 -> 0,01
    EXPECT_EQ(booklet.interestFor(15), 2);   // 0,015 -> 0,02: half a cent up
    EXPECT_EQ(booklet.interestFor(4), 0);    // 0,004 -> nothing
    EXPECT_EQ(booklet.interestFor(rs(400)), rs(30));  // never more than the plan's
}

TEST(ReclosingArithmetic, MoneyStandsInCashFirstThenPaperWithinTheRoom) {
    struct Case {
        const char* name;
        qint64 cash, held, room;
        bool givenBack;
        qint64 fromCash, fromHeld, free, cashLeft, heldLeft;
    };
    const Case cases[] = {
        // 30,00 cash and 50,00 paper for a cut of 60,00: all the cash, 30,00 of paper.
        {"cash first, then paper", rs(30), rs(50), rs(60), false, rs(30), rs(30), rs(60), 0,
         rs(20)},
        // The same where money is given back anyway: nothing stands in for free.
        {"given back anyway, nothing is taken", rs(30), rs(50), rs(60), true, rs(30), rs(30), 0,
         rs(30), rs(50)},
        // 80,00 cash for a cut of 60,00: 60,00 of it, 20,00 stays.
        {"no more than the room", rs(80), rs(50), rs(60), false, rs(60), 0, rs(60), rs(20),
         rs(50)},
        {"no room, nothing", rs(30), rs(50), 0, false, 0, 0, 0, rs(30), rs(50)},
    };
    for (const Case& c : cases) {
        MoneyAbove money{c.cash, c.held};
        const StandIn s = standIn(money, c.room, c.givenBack);
        EXPECT_EQ(s.fromCash, c.fromCash) << c.name;
        EXPECT_EQ(s.fromHeld, c.fromHeld) << c.name;
        EXPECT_EQ(s.free, c.free) << c.name;
        EXPECT_EQ(money.cash, c.cashLeft) << c.name;
        EXPECT_EQ(money.held, c.heldLeft) << c.name;
    }
}

TEST(ReclosingArithmetic, MoneyTakesARaisedDocumentsChargeOnlyWhenItCoversIt) {
    // 125,00 open: 100,00 + 10,00 interest as closed, 15,00 typed on by hand.
    // Its charge without the interest is 110,00 - 10,00 = 100,00.
    const qint64 typedOn = rs(15), charged = rs(110), interest = rs(10), whole = rs(125);
    EXPECT_TRUE(takesTheCharge(rs(100), typedOn, charged, interest, whole));
    EXPECT_FALSE(takesTheCharge(rs(99, 99), typedOn, charged, interest, whole));
    EXPECT_FALSE(takesTheCharge(0, typedOn, charged, interest, whole));
    // Nothing typed on: no raise for money to pay.
    EXPECT_FALSE(takesTheCharge(rs(500), 0, charged, interest, whole));
}

TEST(ReclosingArithmetic, ASalesWriteOffGoesWithItsShareOfTheInterest) {
    struct Case {
        const char* name;
        qint64 whole, receivablesWhole, saleCents, cut, interestLeft, cents, interest;
    };
    const Case cases[] = {
        // Sale 100,00, receivables 80,00, all 80,00 cut: 20,00 written off.
        {"the write-off goes whole", rs(100), rs(80), rs(100), rs(80), 0, rs(20), 0},
        // Sale 110,00, receivables 88,00, cut 55,00, 5,00 interest left:
        // 22,00 gone of the 55,00 kept, 22/55 of 5,00 = 2,00 interest.
        {"in proportion to what the sale keeps", rs(110), rs(88), rs(110), rs(55), rs(5),
         rs(20), rs(2)},
        // 0,01 written off with 0,01 interest on 100,00: 0,0001 -> none.
        {"a share below half a cent is none", rs(100), rs(99, 99), rs(100), 0, 1, 1, 0},
        // Receivables 50,00 below a sale of 100,00 cut by 80,00: only the
        // 20,00 the sale keeps.
        {"no more than the sale keeps", rs(100), rs(50), rs(100), rs(80), 0, rs(20), 0},
        {"receivables above the sale write nothing off", rs(100), rs(120), rs(100), rs(100),
         0, 0, 0},
    };
    for (const Case& c : cases) {
        const SaleWriteOff w =
            saleWriteOff(c.whole, c.receivablesWhole, c.saleCents, c.cut, c.interestLeft);
        EXPECT_EQ(w.cents, c.cents) << c.name;
        EXPECT_EQ(w.interest, c.interest) << c.name;
    }
}

TEST(ReclosingArithmetic, ARaiseTypedByHandIsLeftOpenLast) {
    struct Case {
        const char* name;
        qint64 typedOn, open, cut, in, settles, interest, discount, drop, interestCut, gone;
    };
    const Case cases[] = {
        // 15,00 typed on 125,00, all cut, nothing in: all 15,00 goes.
        {"cut whole, the raise goes", rs(15), rs(125), rs(125), 0, rs(100), rs(10), 0, rs(100),
         rs(10), rs(15)},
        // Cut by 60,00: 65,00 left open covers the 15,00 raise.
        {"a cut that leaves the raise open takes none", rs(15), rs(125), rs(60), 0, rs(100),
         rs(10), 0, rs(55), rs(5), 0},
        // Cut by 120,00: 5,00 left open, 10,00 of the raise goes.
        {"a cut into the raise takes that part", rs(15), rs(125), rs(120), 0, rs(100), rs(10),
         0, rs(100), rs(10), rs(10)},
        // 115,00 in on 110,00 asked (5,00 above); after a drop of 5,00 it is
        // 10,00 above: 5,00 more, so 5,00 of the 15,00 cut was paid already.
        {"money in above what is asked paid part", rs(15), rs(15), rs(15), rs(115), rs(100),
         rs(10), 0, rs(5), 0, rs(10)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(raiseGone(c.typedOn, c.open, c.cut, c.in, c.settles, c.interest, c.discount,
                            c.drop, c.interestCut),
                  c.gone)
            << c.name;
}

// One booklet instalment of 100,00 + 10,00 interest, all open, of a payment
// that is the order's only one.
struct OneInstalment {
    Payments::OrderPayments::Entry e;
    Payments::State st;
    OpenDocuments d;
    Cutting c;
    OneInstalment(qint64 excess, qint64 cashAbove) {
        e.settles = rs(100);
        e.interest = rs(10);
        st.whole = rs(110);
        st.receivables = 1;
        d.open = {{1, rs(110)}};
        d.documents = d.cents = rs(110);
        c.excess = excess;
        c.plan = {0};
        c.planCuts = planCutsOf({e}, c.plan);
        c.writeOffInterest = {0};
        c.canTake = {rs(100)};
        c.money.cash = cashAbove;
    }
};

TEST(ReclosingArithmetic, AnInstalmentIsCutWithItsShareOfTheInterest) {
    struct Case {
        const char* name;
        qint64 excess, cashAbove, cut, interestCut, drop, cashLeft;
    };
    const Case cases[] = {
        // 50,00 less: 50,00 of the charge and 5,00 of the interest (a tenth
        // of 100,00 at 10,00 on 100,00): 55,00 off the instalment.
        {"part of the charge with its interest", rs(50), 0, rs(55), rs(5), rs(50), 0},
        // 50,00 less with 30,00 cash newer: the cash pays 30,00 of it with no
        // interest; the other 20,00 takes 2,00 interest: 52,00 off.
        {"newer cash stands in with no interest", rs(50), rs(30), rs(52), rs(2), rs(50), 0},
        // 120,00 less than 100,00 can take: money is given back anyway, the
        // instalment goes whole with its interest and the cash stays.
        {"given back anyway, the instalment goes whole", rs(120), rs(30), rs(110), rs(10),
         rs(100), rs(30)},
    };
    for (const Case& c : cases) {
        OneInstalment x(c.excess, c.cashAbove);
        const DocumentCut cut = cutOfDocuments(x.e, x.st, x.d, 0, x.c);
        EXPECT_TRUE(cut.any) << c.name;
        EXPECT_EQ(cut.cut, c.cut) << c.name;
        EXPECT_EQ(cut.interestCut, c.interestCut) << c.name;
        EXPECT_EQ(cut.drop, c.drop) << c.name;
        EXPECT_EQ(cut.typedCut, 0) << c.name;
        EXPECT_EQ(cut.raiseGone, 0) << c.name;
        EXPECT_EQ(x.c.money.cash, c.cashLeft) << c.name;
    }
}

}  // namespace
