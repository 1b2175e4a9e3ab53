// What the payments wrote off meeting a reclosing that charges less
// (Payments::writeOffs), held against figures worked by hand: a write-off
// comes off the reclosing's excess only as far as the order now charges
// below the total the closing that made its payment charged; an excess that
// newer money made (a line added, paid and taken off again) leaves it
// forgiven, and what is not taken stays forgiven apart from the price. With
// the lines its closing charged for recorded, only their fall counts.
#include <gtest/gtest.h>

#include <vector>

#include "ledgers/Payments.h"

namespace {

using Payments::Kind;
using Payments::OrderPayments;

// One payment as orderPayments reads it: what it settles, its interest,
// what it wrote off and the order's total its closing charged.
OrderPayments::Entry payment(qint64 code, Kind kind, qint64 settles, qint64 interest,
                             qint64 writtenOff, qint64 closingTotal) {
    OrderPayments::Entry e;
    e.payment = code;
    e.kind = kind;
    e.settles = e.planSettles = settles;
    e.interest = e.planInterest = interest;
    e.writtenOff = writtenOff;
    e.closingTotal = closingTotal;
    return e;
}

TEST(ReclosingWriteOffs, ComeOffTheExcessOnlyAsFarAsTheOrderFallsBelowTheirClosing) {
    struct Case {
        const char* name;
        std::vector<OrderPayments::Entry> payments;
        qint64 upgrade, upgradeTotal;  // the earlier version's write-off, its total
        qint64 total;                  // what the order charges now
        std::vector<qint64> taken;     // by payment
        qint64 upgradeTaken, left;
    };
    const std::vector<Case> cases = {
        // A booklet of two of 32,50 for the order of 65,00, the second typed
        // down to 30,00 (2,50 written off), then its filter taken off: the
        // order charges 25,00 below the 65,00 the booklet was made for, so
        // the 2,50 comes off the excess whole.
        {"the filter taken off",
         {payment(1, Kind::Booklet, 3250, 0, 0, 6500), payment(2, Kind::Booklet, 3250, 0, 250, 6500)},
         0, -1, 4000, {0, 250}, 0, 0},
        // The same, the first instalment typed down instead: the booklet's
        // newer instalment was made by the same closing, so no newer money.
        {"the first typed down, the filter taken off",
         {payment(1, Kind::Booklet, 3250, 0, 250, 6500), payment(2, Kind::Booklet, 3250, 0, 0, 6500)},
         0, -1, 4000, {250, 0}, 0, 0},
        // A line of 50,00 added and paid in cash (the order at 115,00), then
        // taken off: the order is back at the 65,00 the booklet was made
        // for, the 50,00 excess is the cash's, the 2,50 stays forgiven.
        {"a line added, paid and taken off again",
         {payment(1, Kind::Booklet, 3250, 0, 0, 6500), payment(2, Kind::Booklet, 3250, 0, 250, 6500),
          payment(3, Kind::Cash, 5000, 0, 0, 11500)},
         0, -1, 6500, {0, 0, 0}, 0, 250},
        // The line and the filter taken off (40,00): 25,00 below the
        // booklet's 65,00, room enough for the 2,50.
        {"the line and the filter taken off",
         {payment(1, Kind::Booklet, 3250, 0, 0, 6500), payment(2, Kind::Booklet, 3250, 0, 250, 6500),
          payment(3, Kind::Cash, 5000, 0, 0, 11500)},
         0, -1, 4000, {0, 250, 0}, 0, 0},
        // Both instalments typed down by 20,00 and the filter taken off:
        // the two share the 25,00 the order fell, the older first; the
        // other 15,00 stays forgiven.
        {"both typed down by 20,00, the filter taken off",
         {payment(1, Kind::Booklet, 3250, 0, 2000, 6500),
          payment(2, Kind::Booklet, 3250, 0, 2000, 6500)},
         0, -1, 4000, {2000, 500}, 0, 1500},
        // A write-off on the booklet made for the line (2 x 25,00, 5,00
        // off) and one on the first booklet (2,50): the order down to
        // 40,00 is 25,00 below the first booklet's 65,00 and 75,00 below
        // the second's 115,00, room for both.
        {"a write-off on each of two closings, both taken",
         {payment(1, Kind::Booklet, 3250, 0, 250, 6500), payment(2, Kind::Booklet, 3250, 0, 0, 6500),
          payment(3, Kind::Booklet, 2500, 0, 500, 11500),
          payment(4, Kind::Booklet, 2500, 0, 0, 11500)},
         0, -1, 4000, {250, 0, 500, 0}, 0, 0},
        // A booklet of two at 3% (33,48 and 33,47: 1,95 of interest on
        // 65,00), the second typed down by 20,00: its share of the plan's
        // interest is 20,00 x 1,95 / 66,95 = 0,5825, so 0,58, and 19,42 of
        // it was a charge of the order. The filter taken off: the 19,42
        // comes off the 25,00.
        {"at 3%, the filter taken off",
         {payment(1, Kind::Booklet, 3250, 98, 0, 6500),
          payment(2, Kind::Booklet, 3250, 97, 2000, 6500)},
         0, -1, 4000, {0, 1942}, 0, 0},
        // At 3%, a line paid in cash and taken off again: nothing taken, the
        // whole 20,00 (its 0,58 of interest too) stays forgiven.
        {"at 3%, a line added, paid and taken off again",
         {payment(1, Kind::Booklet, 3250, 98, 0, 6500),
          payment(2, Kind::Booklet, 3250, 97, 2000, 6500),
          payment(3, Kind::Cash, 5000, 0, 0, 11500)},
         0, -1, 6500, {0, 0, 0}, 0, 2000},
        // The booklet written before the closing's total was kept, the line's
        // closing after it kept 115,00 and charged 50,00 of it: the booklet
        // was charged for the 65,00 the order stood at before that closing.
        // The line taken off again (65,00): the 2,50 stays forgiven.
        {"no total recorded, a line added, paid and taken off again",
         {payment(1, Kind::Booklet, 3250, 0, 0, -1), payment(2, Kind::Booklet, 3250, 0, 250, -1),
          payment(3, Kind::Cash, 5000, 0, 0, 11500)},
         0, -1, 6500, {0, 0, 0}, 0, 250},
        // The line and the filter taken off (40,00): 25,00 below the
        // booklet's 65,00, room for the 2,50.
        {"no total recorded, the line and the filter taken off",
         {payment(1, Kind::Booklet, 3250, 0, 0, -1), payment(2, Kind::Booklet, 3250, 0, 250, -1),
          payment(3, Kind::Cash, 5000, 0, 0, 11500)},
         0, -1, 4000, {0, 250, 0}, 0, 0},
        // The line paid with a booklet of two of 25,00 (one closing, both
        // keeping 115,00): the booklet before it was charged for 65,00.
        {"no total recorded, the line paid by two payments of one closing",
         {payment(1, Kind::Booklet, 3250, 0, 0, -1), payment(2, Kind::Booklet, 3250, 0, 250, -1),
          payment(3, Kind::Booklet, 2500, 0, 0, 11500),
          payment(4, Kind::Booklet, 2500, 0, 0, 11500)},
         0, -1, 6500, {0, 0, 0, 0}, 0, 250},
        // No closing after it kept a total: what it was charged for is not
        // known, so it is taken as far as the excess goes.
        {"no total recorded by any closing",
         {payment(1, Kind::Booklet, 3250, 0, 0, -1), payment(2, Kind::Booklet, 3250, 0, 250, -1),
          payment(3, Kind::Cash, 5000, 0, 0, -1)},
         0, -1, 6500, {0, 250, 0}, 0, 0},
        // An earlier version's order of 200,00 whose documents stand 20,00
        // below it, a line of 50,00 paid in cash and taken off again: the
        // order is back at its 200,00, the 20,00 stays forgiven.
        {"an earlier order, a line added, paid and taken off again",
         {payment(1, Kind::Cash, 5000, 0, 0, 25000)}, 2000, 20000, 20000, {0}, 0, 2000},
        // The same order with an item of 50,00 of its own taken off: 50,00
        // below its total at the upgrade, the 20,00 comes off the excess.
        {"an earlier order, an item of its own taken off",
         {payment(1, Kind::Cash, 5000, 0, 0, 25000)}, 2000, 20000, 15000, {0}, 2000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderPayments earlier;
        earlier.payments = c.payments;
        for (const OrderPayments::Entry& e : c.payments) {
            earlier.settled += e.settles;
            earlier.interest += e.interest;
            earlier.writtenOff += e.writtenOff;
        }
        // The earlier version's documents settle at least the total at the
        // upgrade (in no payment's entry here).
        earlier.settled += c.upgradeTotal > 0 ? c.upgradeTotal : 0;
        earlier.upgradeWrittenOff = c.upgrade;
        earlier.upgradeTotal = c.upgradeTotal;
        earlier.writtenOff += c.upgrade;
        const Payments::WriteOffs w = Payments::writeOffs(earlier, c.total, false);
        EXPECT_EQ(w.taken, c.taken);
        EXPECT_EQ(w.upgradeTaken, c.upgradeTaken);
        EXPECT_EQ(w.left, c.left);
        qint64 all = c.upgradeTaken;
        for (const qint64 t : c.taken) all += t;
        EXPECT_EQ(w.takenTotal, all);
    }
}

// The same payment with the highest line code its closing recorded and
// what the lines added since charge now (without the consumables, with
// them).
OrderPayments::Entry marked(OrderPayments::Entry e, qint64 item, qint64 laterCharged,
                            qint64 laterEveryRow) {
    e.closingItem = item;
    e.laterCharged = laterCharged;
    e.laterEveryRow = laterEveryRow;
    return e;
}

// A cheque of 119,40 for
// an order of three lines (a 25,00 filter, 44,40 of labour, a 50,00
// alignment; the highest line code 3) typed down to 74,03 and settled (45,37
// written off); a 34,00 line (code 4) added and paid with a cheque of 34,00
// (the order at 153,40). A write-off comes off a reclosing's excess only as
// far as the lines its closing charged for fell: the order's total now less
// what the lines added since charge, below the total that closing charged.
TEST(ReclosingWriteOffs, ComeOffAsFarAsTheLinesTheirClosingChargedForFell) {
    const OrderPayments::Entry first = payment(1, Kind::Cheque, 11940, 0, 4537, 11940);
    struct Case {
        const char* name;
        std::vector<OrderPayments::Entry> payments;
        qint64 total;                    // what the order charges now, as the window counts it
        qint64 itemsCharged, itemsEveryRow;  // its lines, without and with the consumables
        std::vector<qint64> taken;       // by payment
        qint64 left;
        bool withConsumables = false;    // the window's total counts them (one-list layout)
    };
    const std::vector<Case> cases = {
        // The alignment taken off (103,40): the cheque's lines fell by
        // 50,00 (119,40 less the 69,40 of them left), room for the whole
        // 45,37. (The order's whole total fell only 16,00 below 119,40.)
        {"an original line taken off after a line was added",
         {marked(first, 3, 3400, 3400),
          marked(payment(2, Kind::Cheque, 3400, 0, 0, 15340), 4, 0, 0)},
         10340, 10340, 10340, {4537, 0}, 0},
        // The 34,00 line taken off again (119,40): the cheque's lines did
        // not fall, the write-off stays.
        {"the added line taken off",
         {marked(first, 3, 0, 0), marked(payment(2, Kind::Cheque, 3400, 0, 0, 15340), 4, 0, 0)},
         11940, 11940, 11940, {0, 0}, 4537},
        // The filter taken off (128,40): the cheque's lines fell by 25,00.
        {"the filter taken off after a line was added",
         {marked(first, 3, 3400, 3400),
          marked(payment(2, Kind::Cheque, 3400, 0, 0, 15340), 4, 0, 0)},
         12840, 12840, 12840, {2500, 0}, 2037},
        // The cheque written before the lines were kept: as far as the
        // order's whole total fell, 16,00.
        {"no line recorded",
         {first, marked(payment(2, Kind::Cheque, 3400, 0, 0, 15340), 4, 0, 0)},
         10340, 10340, 10340, {1600, 0}, 2937},
        // A 10,00 consumable added with the 34,00 line, the second closing
        // in the one-list layout (44,00, the order at 163,40), the
        // alignment then taken off: the window counting the consumables
        // (113,40), the lines added since count them too (44,00), so the
        // cheque's lines fell by 50,00 either way.
        {"a consumable added, the window counting it",
         {marked(first, 3, 3400, 4400),
          marked(payment(2, Kind::Cheque, 4400, 0, 0, 16340), 5, 0, 0)},
         11340, 10340, 11340, {4537, 0}, 0, true},
        {"a consumable added, the window leaving it out",
         {marked(first, 3, 3400, 4400),
          marked(payment(2, Kind::Cheque, 4400, 0, 0, 16340), 5, 0, 0)},
         10340, 10340, 11340, {4537, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderPayments earlier;
        earlier.payments = c.payments;
        for (const OrderPayments::Entry& e : c.payments) {
            earlier.settled += e.settles;
            earlier.interest += e.interest;
            earlier.writtenOff += e.writtenOff;
        }
        earlier.itemsCharged = c.itemsCharged;
        earlier.itemsEveryRow = c.itemsEveryRow;
        const Payments::WriteOffs w = Payments::writeOffs(earlier, c.total, c.withConsumables);
        EXPECT_EQ(w.taken, c.taken);
        EXPECT_EQ(w.left, c.left);
    }
}

// An earlier version's order of 100,00 (two lines of 50,00, the highest
// line 2 at the upgrade, which its documents' payments carry) whose
// documents stand 20,00 below it: their write-off comes off a reclosing's
// excess only as far as the lines the order had at the upgrade fell, the
// lines added since (code 3) apart, as a payment of this program's.
TEST(ReclosingWriteOffs, AnEarlierOrdersComeOffAsFarAsTheLinesItHadAtTheUpgradeFell) {
    OrderPayments::Entry documents = payment(1, Kind::Booklet, 8000, 0, 0, -1);
    documents.earlier = true;
    const OrderPayments::Entry cash = marked(payment(2, Kind::Cash, 3400, 0, 0, 13400), 3, 0, 0);
    struct Case {
        const char* name;
        std::vector<OrderPayments::Entry> payments;
        qint64 settled;  // what the payments settle (the documents at least 100,00)
        qint64 total;    // what the order charges now
        qint64 upgradeTaken, left;
    };
    const std::vector<Case> cases = {
        // A 34,00 line added and paid in cash (134,00), then one of the
        // order's own lines taken off (84,00): its lines fell by 50,00, so
        // the 20,00 comes off the 50,00 excess (30,00 to give back).
        {"its own line taken off after one was added", {marked(documents, 2, 3400, 3400), cash},
         13400, 8400, 2000, 0},
        // The same with the upgrade's lines not recorded (an order upgraded
        // before they were kept): as far as its whole total fell, 16,00.
        {"its lines not recorded", {documents, cash}, 13400, 8400, 1600, 400},
        // The 34,00 line taken off again (100,00): the excess is the cash's,
        // the 20,00 stays forgiven.
        {"the added line taken off again", {marked(documents, 2, 0, 0), cash}, 13400, 10000, 0,
         2000},
        // One of its own lines taken off and a 10,00 line added in the same
        // reopening (60,00): 40,00 of excess, room for the 20,00.
        {"its own line taken off and a cheaper one added", {marked(documents, 2, 1000, 1000)},
         10000, 6000, 2000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderPayments earlier;
        earlier.payments = c.payments;
        earlier.settled = c.settled;
        earlier.upgradeWrittenOff = earlier.writtenOff = 2000;
        earlier.upgradeTotal = 10000;
        const Payments::WriteOffs w = Payments::writeOffs(earlier, c.total, false);
        EXPECT_EQ(w.upgradeTaken, c.upgradeTaken);
        EXPECT_EQ(w.left, c.left);
        EXPECT_EQ(w.takenTotal, c.upgradeTaken);
    }
}

}  // namespace
