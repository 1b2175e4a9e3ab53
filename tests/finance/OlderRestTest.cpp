// Plans of instalments in a data file of an earlier version whose remainders
// the first start could not give to the instalment they came from, walked on
// through the real windows after the upgrade: a payment reopened, with or
// without its reversal, and recorded again.
//
// A remainder left apart holds the rest of its instalment, whichever one that
// is: reopening an instalment's payment reopens what its documents hold (the
// part kept on its receivable), not the rest the remainder holds, so
// recording it again brings in what the reopening took out of the books, and
// never the remainder's money a second time.
//
// Every figure is read back from the data file with plain SQL, in cents.
#include "finance/OlderFileFixture.h"

namespace {

// The operator at the boxes: the reversal as the case says; "… Lançar
// novamente?" and money no document explains answered No (the default);
// everything else Yes (or OK).
class Operator : public OperatorAtTheBoxes {
  public:
    using OperatorAtTheBoxes::OperatorAtTheBoxes;

  protected:
    MsgResult decide(const QString& text) override {
        if (text.contains(QStringLiteral("estorno"))) return reversal;
        if (text.contains(QStringLiteral("novamente")) ||
            text.contains(QStringLiteral("nenhum documento explica")))
            return MsgResult::No;
        if (text.startsWith(QStringLiteral("Imprime"))) return MsgResult::No;
        return MsgResult::Yes;
    }
};

// Each window closed after its action.
class OlderRest : public OlderFileFixture {
  protected:
    // The settling dialog of the receivable, paid in full on `day`.
    void settleFull(qint64 code, const QDate& day) {
        OlderFileFixture::settleFull(code, day);
        Forms::discardAll();
    }
    // "P" on a paid receivable in Contas a Receber: reopened.
    void reopenReceivable(qint64 code) {
        pressOnReceivable(code);
        Forms::discardAll();
    }
    // "P" on the sale in O.S. Pendentes: marked paid, or unpaid again.
    void toggleSale(qint64 sale) {
        pressOnSale(sale);
        Forms::discardAll();
    }

    const QDate start = today.addDays(-60);
    const QDate partDay = today.addDays(-50);
};

enum Undo { UnmarkSale, ReopenReceivable };
enum Redo { MarkSale, SettleReceivable };
struct ReopenCase {
    const char* name;
    Undo undo;
    MsgResult reversal;
    Redo redo;
};
void PrintTo(const ReopenCase& c, std::ostream* os) { *os << c.name; }

class OlderRestReopened : public OlderRest, public ::testing::WithParamInterface<ReopenCase> {};

// Two instalments of 100,00 of a custom plan, each settled in part for 25,00
// on one day: the first into Banco 01, the second with no book ticked and its
// remainder lowered by hand 75,00 -> 70,00. The first start cannot tell which
// remainder came from which instalment (75,00 makes either whole) and leaves
// both apart. The client pays the first instalment's 75,00 at the counter: the
// instalment is whole, 75,00 came in. Its payment is then reopened (its sale
// un-marked in O.S. Pendentes, or its receivable reopened in Contas a
// Receber), with or without the reversal of its 25,00, and recorded again
// (its sale marked, or its receivable settled into the cash book): what comes
// in is what the reversal took out, never the remainder's 75,00 again.
TEST_P(OlderRestReopened, AnInstalmentWhoseRemainderStandsApartBringsInOnlyWhatWasReversed) {
    const ReopenCase& c = GetParam();
    const PlanRow first = creditRow(10000, start, 1);
    const PlanRow second = creditRow(10000, start, 2);
    const qint64 firstRest = settledInPart(first.pending, 2500, partDay, Books::Book::Banco1);
    const qint64 secondRest = settledInPart(second.pending, 2500, partDay, std::nullopt);
    typedOver(secondRest, 7000);
    upgrade();
    ASSERT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE Codigo IN (?, ?) AND "
                     "CodPagamento IS NOT NULL",
                     {firstRest, secondRest}),
              0)
        << "the remainders were to stand apart";

    Operator op(c.reversal);
    settleFull(firstRest, today);
    toggleSale(first.sale);
    ASSERT_EQ(broughtIn(), 7500) << op.seen.join('|').toStdString();
    ASSERT_TRUE(paid("Fiados", first.sale));

    if (c.undo == UnmarkSale)
        toggleSale(first.sale);
    else
        reopenReceivable(first.pending);
    ASSERT_FALSE(paid("Fiados", first.sale)) << op.seen.join('|').toStdString();
    ASSERT_FALSE(paid("ContasReceber", first.pending));
    const qint64 reversed = c.reversal == MsgResult::Yes ? 2500 : 0;
    ASSERT_EQ(broughtIn(), 7500 - reversed) << op.seen.join('|').toStdString();

    op.seen.clear();
    if (c.redo == MarkSale)
        toggleSale(first.sale);
    else
        settleFull(first.pending, today);
    EXPECT_TRUE(paid("Fiados", first.sale));
    EXPECT_TRUE(paid("ContasReceber", first.pending));
    EXPECT_EQ(broughtIn(), 7500) << "the first instalment's 100,00 came in as "
                                 << broughtIn() + 2500 << ": " << op.seen.join('|').toStdString();
    // The second instalment's remainder is still its own money to bring in.
    EXPECT_FALSE(paid("ContasReceber", secondRest));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OlderRestReopened,
    ::testing::Values(
        ReopenCase{"UnmarkedReversedMarked", UnmarkSale, MsgResult::Yes, MarkSale},
        ReopenCase{"UnmarkedReversedSettled", UnmarkSale, MsgResult::Yes, SettleReceivable},
        ReopenCase{"UnmarkedKeptMarked", UnmarkSale, MsgResult::No, MarkSale},
        ReopenCase{"UnmarkedKeptSettled", UnmarkSale, MsgResult::No, SettleReceivable},
        ReopenCase{"ReopenedReversedMarked", ReopenReceivable, MsgResult::Yes, MarkSale},
        ReopenCase{"ReopenedReversedSettled", ReopenReceivable, MsgResult::Yes, SettleReceivable},
        ReopenCase{"ReopenedKeptMarked", ReopenReceivable, MsgResult::No, MarkSale},
        ReopenCase{"ReopenedKeptSettled", ReopenReceivable, MsgResult::No, SettleReceivable}),
    [](const ::testing::TestParamInfo<ReopenCase>& i) { return std::string(i.param.name); });

}  // namespace
