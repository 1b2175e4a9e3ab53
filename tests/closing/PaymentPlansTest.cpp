// The plans of the closing window and its money arithmetic, without a window.
#include <gtest/gtest.h>

#include <numeric>

#include "closing/PaymentPlans.h"
#include "platform/PtBr.h"

using namespace PaymentPlans;

namespace {

// One row of the instalment table. Amounts are in cents. The rate is in millionths:
// readRate("0,05") is 50000, so 50000 means 5%. The count may lie outside the allowed range,
// because the test clamps it before comparing.
struct PlanCase {
    const char* name;
    qint64 amount;
    int count;
    qint64 rate;
    QDate today;
    std::vector<qint64> cents;  // every instalment, or (when shorter) the first ones
    qint64 last;                // the last instalment
    std::vector<QDate> dues;    // the first due dates
    // The due date of the last instalment. It is checked even when dues lists only the first
    // dates, so long plans still have their final month pinned.
    QDate lastDue;
};

// The last day of a month, so that adding a month has to clamp to a shorter month.
const QDate kDay(2026, 1, 31);

// Worked cases. At 5%, 200,00 in 3 is 20000 + 2 × 1000 = 22000 cents; 22000 / 3 = 7333,33 rounds
// to 7333 twice, and the last takes 22000 − 14666 = 7334. In 6, 10000 / 6 = 1666,67 rounds to 1667
// five times, leaving 10000 − 8335 = 1665. For 1,50 in 99, the share rounds to 2, but 98 × 2 = 196
// exceeds 150, so each takes 1 and the last takes 150 − 98 = 52.
const PlanCase kPlans[] = {
    {"one instalment is due a month on",
     10000,
     1,
     0,
     QDate(2026, 3, 10),
     {},
     10000,
     {QDate(2026, 4, 10)},
     QDate(2026, 4, 10)},
    {"two halves, today and a month on",
     10000,
     2,
     0,
     QDate(2026, 3, 10),
     {5000},
     5000,
     {QDate(2026, 3, 10), QDate(2026, 4, 10)},
     QDate(2026, 4, 10)},
    {"100,00 in 3: the last takes the remainder",
     10000,
     3,
     0,
     QDate(2026, 3, 10),
     {3333, 3333},
     3334,
     {},
     QDate(2026, 5, 10)},
    {"200,00 in 3 at 5%: 220,00",
     20000,
     3,
     50000,
     QDate(2026, 3, 10),
     {7333, 7333},
     7334,
     {},
     QDate(2026, 5, 10)},
    {"100,00 in 6: shares rounded up, the last smaller",
     10000,
     6,
     0,
     QDate(2026, 3, 10),
     {1667, 1667, 1667, 1667, 1667},
     1665,
     {},
     QDate(2026, 8, 10)},
    {"31 January + 1 month is the last of February, and the 28th stays",
     30000,
     3,
     0,
     kDay,
     {10000, 10000},
     10000,
     {kDay, QDate(2026, 2, 28), QDate(2026, 3, 28)},
     QDate(2026, 3, 28)},
    {"31 January in a leap year",
     10000,
     2,
     0,
     QDate(2024, 1, 31),
     {5000},
     5000,
     {QDate(2024, 1, 31), QDate(2024, 2, 29)},
     QDate(2024, 2, 29)},
    {"1,00 in 99: a cent each, the last two",
     100,
     99,
     0,
     QDate(2026, 3, 10),
     {1, 1, 1},
     2,
     {QDate(2026, 3, 10)},
     QDate(2034, 5, 10)},
    {"1,50 in 99: rounded shares would overdraw, so they are cut",
     150,
     99,
     0,
     QDate(2026, 3, 10),
     {1, 1},
     52,
     {},
     QDate(2034, 5, 10)},
    {"above 99 is 99", 9900, 150, 0, QDate(2026, 3, 10), {100}, 100, {}, QDate(2034, 5, 10)},
    {"below 1 is 1",
     9900,
     0,
     0,
     QDate(2026, 3, 10),
     {},
     9900,
     {QDate(2026, 4, 10)},
     QDate(2026, 4, 10)},
};

}  // namespace

// A single instalment falls due a month on; with two or more, the first falls due today and each
// later one a month after the one before. That chaining is why 28 February leads to 28 March and
// not 31 March.
TEST(PaymentPlans, InstalmentPlansAddUpToTheirTotalAndRunMonthByMonth) {
    for (const PlanCase& c : kPlans) {
        SCOPED_TRACE(c.name);
        const auto plan = instalmentPlan(c.amount, c.count, c.rate, c.today);
        // The expected size comes from the same clamp, so 150 becomes 99 and 0 becomes 1. The same
        // n is passed to planTotal below, so the sum is checked against the clamped count and not
        // the one asked for.
        const int n = std::clamp(c.count, MinInstalments, MaxInstalments);
        ASSERT_EQ(plan.size(), static_cast<size_t>(n));
        // cents and dues may be shorter than the plan; only their first entries are compared, and
        // the last row is checked separately.
        for (size_t k = 0; k < c.cents.size(); ++k) EXPECT_EQ(plan[k].cents, c.cents[k]) << k;
        for (size_t k = 0; k < c.dues.size(); ++k) EXPECT_EQ(plan[k].due, c.dues[k]) << k;
        EXPECT_EQ(plan.back().cents, c.last);
        EXPECT_EQ(plan.back().due, c.lastDue);
        qint64 sum = 0;
        // Instalment numbers run 1, 2, 3… with no gap, and no share may be negative, even in the
        // 99-way plans where the rounded shares had to be cut.
        for (size_t k = 0; k < plan.size(); ++k) {
            EXPECT_EQ(plan[k].number, static_cast<int>(k) + 1);
            EXPECT_GE(plan[k].cents, 0);
            sum += plan[k].cents;
        }
        EXPECT_EQ(sum, planTotal(c.amount, n, c.rate));
    }
}

// The expected totals are the amount plus the amount × rate for each instalment after the first.
// For example, 20000 × 5% × 2 = 2000, giving 22000. With one instalment the factor is zero. The
// last case multiplies 1e11 by 100000 by 98, which is about 9.8e17 and still inside qint64.
TEST(PaymentPlans, PlanTotalAddsSimpleInterestForEveryInstalmentAfterTheFirst) {
    EXPECT_EQ(planTotal(20000, 3, 50000), 22000);
    EXPECT_EQ(planTotal(20000, 1, 50000), 20000);  // one instalment carries no interest
    EXPECT_EQ(planTotal(10001, 2, 50000), 10501);  // 5% of 10001 cents is 500,05 cents
    EXPECT_EQ(planTotal(10000, 99, 0), 10000);
    // A large order at a large rate does not overflow.
    EXPECT_EQ(planTotal(100000000000LL, 99, 100000), 100000000000LL + 980000000000LL);
}

// Money is read with dots grouping thousands in threes and a comma before the cents. Surrounding
// spaces are ignored. A fraction finer than a cent rounds ("0,005" gives 1). Any minus sign is
// refused, even on zero. readSignedMoney is the variant that accepts the sign, and money() prints
// grouped digits with the sign kept.
TEST(PaymentPlans, MoneyAndRatesAreReadAsTheWindowHoldsThem) {
    const struct {
        const char* text;
        std::optional<qint64> cents;
    } money[] = {{"1.234,56", 123456},
                 {"1234,56", 123456},
                 {"10", 1000},
                 {"0,5", 50},
                 {"0,005", 1},
                 {" 7,10 ", 710},
                 {"", std::nullopt},
                 {"12a", std::nullopt},
                 {"1,2,3", std::nullopt},
                 {"-5,00", std::nullopt},
                 {"-0", std::nullopt},
                 {"abc", std::nullopt},
                 {"1.23.4", std::nullopt}};
    for (const auto& m : money) EXPECT_EQ(readMoney(m.text), m.cents) << m.text;
    EXPECT_EQ(readSignedMoney("-1.234,56"), -123456);
    EXPECT_EQ(readSignedMoney("0,00"), 0);
    EXPECT_EQ(PaymentPlans::money(123456), "1.234,56");
    EXPECT_EQ(PaymentPlans::money(-5), "-0,05");

    // Rates use the same decimal comma and are scaled by a million. An empty text reads as 0,
    // unlike readMoney, which gives nullopt. A negative rate or a word reads as nullopt.
    EXPECT_EQ(readRate("0,05"), 50000);
    EXPECT_EQ(readRate("0,10"), 100000);
    EXPECT_EQ(readRate("0"), 0);
    EXPECT_EQ(readRate(""), 0);
    EXPECT_EQ(readRate("cinco"), std::nullopt);
    EXPECT_EQ(readRate("-0,05"), std::nullopt);
}

// The maximum is amount × rate, rounded to the nearest cent with a half rounding up: 1234,5
// becomes 1235 and 1234,4 becomes 1234. A zero rate or a zero amount gives 0.
TEST(PaymentPlans, TheMaximumDiscountIsRoundedToTheCent) {
    EXPECT_EQ(maxDiscount(12345, 100000), 1235);  // 12,345 -> 12,35
    EXPECT_EQ(maxDiscount(12344, 100000), 1234);  // 12,344 -> 12,34
    EXPECT_EQ(maxDiscount(18500, 100000), 1850);
    EXPECT_EQ(maxDiscount(18500, 0), 0);
    EXPECT_EQ(maxDiscount(0, 100000), 0);
}

// The balance is the amount minus every row's cents: 10000 − 3000 − 4000 = 3000. It goes negative
// when rows exceed the amount (5000 − 7000 = −2000), and an empty list leaves the whole amount.
TEST(PaymentPlans, TheCustomPlanBalanceAndTheNextRowProposed) {
    std::vector<CustomRow> rows = {{1, QDate(2026, 1, 31), 3000, Document::DinheiroAVista},
                                   {2, QDate(2026, 2, 28), 4000, Document::DinheiroAPrazo}};
    EXPECT_EQ(customBalance(10000, rows), 3000);
    EXPECT_EQ(customBalance(5000, rows), -2000);
    EXPECT_EQ(customBalance(7000, {}), 7000);
    // The next proposal takes the number one past the row given and a due date a month on; 31
    // January clamps to 28 February. rowNumber pads to two digits but does not cut a third.
    const CustomRow next = nextProposal({99, QDate(2026, 1, 31), 100, Document::ChequePre});
    EXPECT_EQ(next.number, 100);
    EXPECT_EQ(next.due, QDate(2026, 2, 28));
    EXPECT_EQ(rowNumber(1), "01");
    EXPECT_EQ(rowNumber(100), "100");
    // Each document survives documentText followed by documentFromText; a text naming no document
    // reads as nullopt.
    for (Document d : {Document::DinheiroAVista, Document::DinheiroAPrazo, Document::ChequePre})
        EXPECT_EQ(documentFromText(documentText(d)), d);
    EXPECT_EQ(documentText(Document::ChequePre), "CHEQUE PRÉ");
    EXPECT_EQ(documentFromText("BOLETO"), std::nullopt);
}

// The interest of a plan shared over its rows: in proportion, never more than
// a row, adding up to exactly what the rows carry above the amount.
TEST(PaymentPlans, ThePlanInterestIsSharedOverItsRows) {
    // One case: the amount, the instalment values and the interest share expected for each row.
    struct Case {
        qint64 amount;
        std::vector<qint64> rows;
        std::vector<qint64> shares;
    };
    // The expected shares match rounding the running interest to the nearest cent and taking
    // differences. For {34,34,33} on 100, the interest is 1 over 101. After 34 the running share
    // is 0,34, which rounds to 0; after 68 it is 0,67, which rounds to 1; after 101 it is 1. The
    // shares are therefore 0, 1, 0. Rows summing below the amount carry no interest, and a zero
    // amount makes every cent interest.
    const std::vector<Case> cases = {
        {10000, {5250, 5250}, {250, 250}},                 // two at 5% on 100,00
        {10000, {3667, 3667, 3666}, {333, 334, 333}},      // three at 5% on 100,00: 110,00
        {20000, {7333, 7333, 7334}, {667, 666, 667}},      // three at 5% on 200,00: 220,00
        {10000, {10000}, {0}},                             // one instalment: no interest
        {10000, {4000, 4000}, {0, 0}},                     // rows short of the amount
        {100, {34, 34, 33}, {0, 1, 0}},                    // a cent of interest
        {0, {1, 1}, {1, 1}},                               // all interest
        {10000, {}, {}},
    };
    for (const Case& c : cases) {
        const auto shares = PaymentPlans::interestShares(c.amount, c.rows);
        EXPECT_EQ(shares, c.shares) << c.amount;
    }
    // Twelve at 3% on 3.000,00: 990,00 of interest over 3.990,00.
    const auto plan = PaymentPlans::instalmentPlan(300000, 12, 30000, QDate(2026, 1, 10));
    std::vector<qint64> rows;
    for (const auto& p : plan) rows.push_back(p.cents);
    const auto shares = PaymentPlans::interestShares(300000, rows);
    qint64 sum = 0;
    for (size_t i = 0; i < shares.size(); ++i) {
        EXPECT_LE(shares[i], rows[i]);
        EXPECT_GE(shares[i], 8249);
        EXPECT_LE(shares[i], 8251);
        sum += shares[i];
    }
    EXPECT_EQ(sum, 99000);
}
