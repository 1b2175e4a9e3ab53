// Chains of settlements in part in an earlier version's data file: two equal
// instalments each settled in part, their remainders settled in part again,
// some into no book. Every remainder is measured by what its own chain stood
// for, and the order's figure is what its documents as they stand left owed.
// The figures are read back with plain SQL, in cents.
#include <vector>

#include "finance/OlderFileFixture.h"

// ==========================================================================
// Remainders measured by what their chain stood for. Every figure is read
// back with plain SQL, in cents.
namespace {

// Two equal instalments settled in part by the earlier version, then some of
// their remainders settled in part again, in the order given: each step names
// the receivable settled (1, 2: the instalments; 3, 4: the first
// remainders of 1 and 2; 5...: the remainders written since, in order), the
// part, the day (0: the first day, 1: the second) and the book (0: none).
struct ChainStep {
    int of;
    qint64 part;
    int day;
    int book;
};
struct ChainStory {
    const char* name;
    OlderPlan plan;
    std::vector<ChainStep> steps;
};
void PrintTo(const ChainStory& s, std::ostream* os) { *os << s.name; }

class EarlierChains : public OlderTwinChains, public ::testing::WithParamInterface<ChainStory> {};

TEST_P(EarlierChains, EachInstalmentKeepsItsOwnChain) {
    const ChainStory& s = GetParam();
    std::vector<qint64> codes;
    const Instalment one = instalment(s.plan, 1), two = instalment(s.plan, 2);
    codes.push_back(one.receivable);
    codes.push_back(two.receivable);
    for (const ChainStep& step : s.steps) {
        const std::optional<Books::Book> into =
            step.book == 0   ? std::optional<Books::Book>()
            : step.book == 1 ? std::optional<Books::Book>(Books::Book::Caixa)
                             : std::optional<Books::Book>(Books::Book::Banco1);
        codes.push_back(settledInPart(codes[size_t(step.of - 1)], step.part,
                                      step.day == 0 ? firstDay : secondDay, into,
                                      firstDay.addDays(30)));
    }
    upgrade();
    if (qEnvironmentVariableIsSet("CHAINS_DUMP"))
        for (const QVariantList& r : db().rows("SELECT Codigo, Descricao, Valor, Pago, DataPagto, "
                                               "Data, CodPagamento, CodOs FROM ContasReceber"))
            qInfo() << r;
    // No payment holds more than one instalment (a remainder given to the
    // wrong chain, or a second remainder to one receivable). What the rule
    // cannot tell stays apart, its money asked about when settled.
    for (const QVariantList& p :
         db().rows("SELECT CodPagamento, SUM(ROUND(Valor * 100)) FROM ContasReceber WHERE "
                   "CodPagamento IS NOT NULL GROUP BY CodPagamento"))
        EXPECT_LE(p.value(1).toLongLong(), kEach) << rowsDump().toStdString();
    // What is open settled into the cash book: the books end at what the two
    // instalments are, nothing asked again.
    boxes.setPermissive(true);
    for (const QVariantList& r :
         db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo"))
        settleIntoCash(r.value(0).toLongLong());
    EXPECT_FALSE(askedAgain()) << boxes.texts().join(" / ").toStdString();
    const qint64 noBook = [&] {
        qint64 n = 0;
        for (const ChainStep& step : s.steps)
            if (step.book == 0) n += step.part;
        return n;
    }();
    EXPECT_EQ(booksCents() + noBook, 2 * kEach) << rowsDump().toStdString();
}

const ChainStory kChainStories[] = {
    {"both remainders settled again on one later day into the cash book", OlderPlan::Sales,
     {{1, 3000, 0, 1}, {2, 3000, 0, 2}, {3, 2000, 1, 1}, {4, 2500, 1, 1}}},
    {"both remainders settled again on one later day with no book", OlderPlan::Cheques,
     {{1, 3000, 0, 1}, {2, 3000, 0, 2}, {3, 2000, 1, 0}, {4, 2500, 1, 0}}},
    {"the first remainder settled again the same day", OlderPlan::Sales,
     {{1, 3000, 0, 1}, {2, 3000, 0, 2}, {3, 2000, 0, 1}}},
    {"the first remainder settled again the same day, booklet", OlderPlan::Booklet,
     {{1, 3000, 0, 1}, {2, 3000, 0, 2}, {3, 2000, 0, 0}}},
    {"a chain of three on the later day", OlderPlan::Cheques,
     {{1, 3000, 0, 1}, {2, 3000, 0, 2}, {3, 2000, 1, 1}, {5, 1000, 1, 1}}},
    {"the first's remainder again, then the second's on a later day", OlderPlan::Sales,
     {{1, 3000, 0, 1}, {2, 3000, 0, 2}, {3, 2000, 1, 0}, {4, 2000, 1, 1}}},
};

INSTANTIATE_TEST_SUITE_P(Stories, EarlierChains, ::testing::ValuesIn(kChainStories),
                         [](const ::testing::TestParamInfo<ChainStory>& info) {
                             return caseName(info.param.name);
                         });

}  // namespace

// ==========================================================================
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

// ==========================================================================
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
