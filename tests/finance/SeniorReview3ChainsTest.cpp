// Senior review of the late money changes, earlier files: remainders
// measured by what their chain stood for, and the two halves of an
// instalment left apart. Every figure is read back with plain SQL, in cents.
#include <vector>

#include "finance/OlderFileFixture.h"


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

class ReviewChains : public OlderTwinChains, public ::testing::WithParamInterface<ChainStory> {};

TEST_P(ReviewChains, EachInstalmentKeepsItsOwnChain) {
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
    if (qEnvironmentVariableIsSet("REVIEW_DUMP"))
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

INSTANTIATE_TEST_SUITE_P(Stories, ReviewChains, ::testing::ValuesIn(kChainStories),
                         [](const ::testing::TestParamInfo<ChainStory>& info) {
                             return caseName(info.param.name);
                         });

}  // namespace

namespace {

// A custom plan of two 50,00 instalments sold on the client's account, as
// the earlier version wrote it; the first sale corrected by hand to 55,00
// (its halves left apart at the first start) or left as it was (the control:
// sale and receivable one payment).
class ReviewHalves : public OlderFileFixture {
  protected:
    qint64 owed() {
        return number(
            "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - ROUND(IFNULL(Saida, 0) * 100)), "
            "0) FROM ContaFiado WHERE CodCliente = ?",
            {kClient});
    }
    PlanRow upgraded(bool corrected) {
        const PlanRow row = creditRow(5000, today.addDays(-20), 1, today.addDays(5));
        creditRow(5000, today.addDays(-20), 2, today.addDays(10));
        if (corrected) EXPECT_TRUE(db().exec("UPDATE Fiados SET Valor = 55 WHERE Codigo = ?", {row.sale}));
        upgrade();
        return row;
    }
};

// The sale marked paid with nothing posted ("Lançar pagamento … no Livro
// Caixa" answered No), marked unpaid again (no reversal is offered: nothing
// is in a book), then marked again posting it: an instalment whose halves
// stand apart (its sale corrected by hand) leaves the client's account as an
// instalment whose halves are one payment does, at every step, and its
// second instalment owed throughout.
TEST_F(ReviewHalves, AMarkingUndoneAndDoneAgainMovesTheAccountAsForOnePayment) {
    std::vector<qint64> seen[2];
    for (const bool corrected : {false, true}) {
        SCOPED_TRACE(corrected ? "sale corrected, halves apart" : "halves one payment");
        Forms::discardAll();
        boxes.clear();
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        const PlanRow row = upgraded(corrected);
        std::vector<qint64>& owes = seen[corrected ? 1 : 0];
        owes.push_back(owed());
        boxes.setPermissive(true);
        for (const MsgResult post : {MsgResult::No, MsgResult::Yes}) {
            boxes.answer(post);  // "Lançar pagamento …"
            pressOnSale(row.sale);
            Forms::discardAll();
            EXPECT_TRUE(paid("Fiados", row.sale));
            owes.push_back(owed());
            if (post == MsgResult::No) {
                pressOnSale(row.sale);  // unpaid again, nothing to reverse
                Forms::discardAll();
                EXPECT_FALSE(paid("Fiados", row.sale));
                owes.push_back(owed());
            }
        }
        EXPECT_EQ(owes.back(), 5000) << boxes.texts().join('|').toStdString();
    }
    EXPECT_EQ(seen[1], seen[0]);
}

}  // namespace
