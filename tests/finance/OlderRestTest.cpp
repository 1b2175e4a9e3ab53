// Plans of instalments in a data file of an earlier version settled in part
// before the upgrade, walked on through the real windows after it: a payment
// reopened, with or without its reversal, and recorded again.
//
// A remainder is a document of its own (the first start does not guess which
// instalment it came from), and the order is the unit of money: its figure is
// what its documents left owed. Reopening a payment takes out of the books
// only what the reversal says; recording it again brings in what the
// reopening took out, and the order never brings in more than its figure
// with every question at its default.
//
// Every figure is read back from the data file with plain SQL, in cents.
#include "finance/OlderFileFixture.h"

namespace {

// The operator at the boxes: the reversal as the case says; "… Lançar
// novamente?" answered No (the default); everything else Yes (or OK).
class Operator : public OperatorAtTheBoxes {
  public:
    using OperatorAtTheBoxes::OperatorAtTheBoxes;

  protected:
    MsgResult decide(const QString& text) override {
        if (text.contains(QStringLiteral("estorno"))) return reversal;
        if (text.contains(QStringLiteral("novamente"))) return MsgResult::No;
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
// remainder lowered by hand 75,00 -> 70,00. The order's documents leave
// 145,00 owed (the two remainders). The client pays the first instalment's
// 75,00 at the counter, and its sale is marked in O.S. Pendentes: the data
// cannot say the 75,00 remainder was that instalment's, so the sale brings in
// what the order still lacks, 70,00. Its payment is then reopened (its sale
// un-marked, or its receivable reopened in Contas a Receber), with or
// without the reversal of that money, and recorded again (its sale marked,
// or its receivable settled into the cash book). The second instalment's
// remainder is paid last, and a sale still open is marked: whatever the way,
// the order's 145,00 came in once with every question at its default.
TEST_P(OlderRestReopened, AReopenedInstalmentBringsInOnlyWhatWasReversed) {
    const ReopenCase& c = GetParam();
    const PlanRow first = creditRow(10000, start, 1);
    const PlanRow second = creditRow(10000, start, 2);
    const qint64 firstRest = settledInPart(first.pending, 2500, partDay, Books::Book::Banco1);
    const qint64 secondRest = settledInPart(second.pending, 2500, partDay, std::nullopt);
    typedOver(secondRest, 7000);
    upgrade();
    // Each remainder is a payment of its own, neither instalment's.
    for (const qint64 rest : {firstRest, secondRest}) {
        ASSERT_GT(paymentOf("ContasReceber", rest), 0);
        ASSERT_NE(paymentOf("ContasReceber", rest), paymentOf("ContasReceber", first.pending));
        ASSERT_NE(paymentOf("ContasReceber", rest), paymentOf("ContasReceber", second.pending));
    }

    Operator op(c.reversal);
    settleFull(firstRest, today);
    toggleSale(first.sale);
    ASSERT_EQ(broughtIn(), 7500 + 7000) << op.seen.join('|').toStdString();
    ASSERT_TRUE(paid("Fiados", first.sale));

    if (c.undo == UnmarkSale)
        toggleSale(first.sale);
    else
        reopenReceivable(first.pending);
    ASSERT_FALSE(paid("Fiados", first.sale)) << op.seen.join('|').toStdString();
    ASSERT_FALSE(paid("ContasReceber", first.pending));
    const qint64 reversed = c.reversal == MsgResult::Yes ? 7000 : 0;
    ASSERT_EQ(broughtIn(), 7500 + 7000 - reversed) << op.seen.join('|').toStdString();

    op.seen.clear();
    if (c.redo == MarkSale)
        toggleSale(first.sale);
    else
        settleFull(first.pending, today);
    EXPECT_TRUE(paid("ContasReceber", first.pending));
    // The sale brings back what the reversal took out. The receivable holds
    // only the part the earlier version received (25,00): settled again it
    // brings that in, within what the order lacks, and its sale stays open
    // for the rest the reversal took out (marking it would forgive it).
    const bool stillLacking = c.redo == SettleReceivable && reversed > 0;
    EXPECT_EQ(paid("Fiados", first.sale), !stillLacking) << op.seen.join('|').toStdString();
    EXPECT_EQ(broughtIn(), 7500 + 7000 - (stillLacking ? reversed - 2500 : 0))
        << op.seen.join('|').toStdString();

    // The second remainder brings in what the order lacks, nothing beyond;
    // then the sales still open are marked.
    op.seen.clear();
    settleFull(secondRest, today);
    EXPECT_TRUE(paid("ContasReceber", secondRest));
    EXPECT_TRUE(op.saw("passa o que esta O.S. ainda devia")) << op.seen.join('|').toStdString();
    for (const qint64 sale : {first.sale, second.sale})
        if (!paid("Fiados", sale)) toggleSale(sale);
    EXPECT_EQ(number("SELECT COUNT(*) FROM Fiados WHERE IFNULL(Pago, 0) = 0"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0"), 0);
    EXPECT_EQ(broughtIn(), 7500 + 7000) << op.seen.join('|').toStdString();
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
