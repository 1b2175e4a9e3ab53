// Faults the counter walk found, cut down to the fewest steps through the real
// windows: the order's booklet closed in the closing window, its instalments
// settled, typed over and reopened in Contas a Receber, the order reopened
// and closed again on what was paid before. Read back with plain SQL, in
// cents.
#include <functional>
#include <vector>

#include "closing/TypedOnFixture.h"

namespace {

class CounterWalk12 : public TypedOnFixture {
  public:
    // The order of 100,00 closed on a booklet of three at the plan's rate.
    std::vector<qint64> booklet() {
        std::vector<qint64> rows;
        freshOrder("Juros", "0,03");
        if (!handOver(os)) return rows;
        tab(Closing::TabCarne);
        for (int i = 0; i < 2; ++i) click(button("btnParcelasAdd_2"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
        click(button("btnFechar_2"));
        EXPECT_TRUE(bothClosed()) << boxes_.texts().join('|').toStdString();
        for (const QVariantList& r : db().rows("SELECT Codigo FROM ContasReceber ORDER BY Codigo"))
            rows.push_back(r[0].toLongLong());
        boxes_.clear();
        return rows;
    }
    qint64 asks(qint64 receivable) {
        return cents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {receivable});
    }
    // "P" on the paid receivable in Contas a Receber: reopened, its money
    // taken out of the book or left there.
    void reopen(qint64 receivable, bool reversal) {
        frmMoviContasPR* f = accounts();
        boxes_.answer(MsgResult::Yes).answer(reversal ? MsgResult::Yes : MsgResult::No);
        pressKeyOnRow(f->list(Accounts::Table::Receber), receivable);
        f->unload();
        boxes_.clear();
    }
    // The service taken off and the order closed again on what came in.
    void lowered() {
        reopenOrder();
        takeOff(false);
        ASSERT_TRUE(handOver(os));
        closeOnEarlierPayments();
        boxes_.clear();
    }
    qint64 interest() { return cents("SELECT IFNULL(SUM(Juros), 0) FROM Pagamentos"); }
};

}  // namespace

// The booklet of 100,00 at 3%: the first two instalments settled in full, the
// last settled for 5,00 (its remainder open). Lowered to 50,00: the remainder
// is cut to nothing and money is to be given back. The last instalment's
// 5,00 reopened without its reversal (the money stays in the book; its
// payment asks nothing more, so the instalment is paid again at nothing and
// the remainder stands open at nothing). Then, or not, the operator types
// 12,00 on that remainder in "Alterar": 7,00 above the 5,00 its payment holds,
// typed on by hand, owed on that document. The second instalment reopened
// with its reversal must ask alike either way: a raise typed by hand is no
// charge of the order and pays for none of it, so it never makes another
// payment ask less; nor does the reopening move the plan's interest, which is
// the price's.
// The counter walk's seed 36776, cut down (there 2,69 typed on a remainder
// made a reopened instalment ask 7,93 for 10,62 and took 0,15 of its
// interest; seed 40859 alike: a sale's receivable raised by 5,07 made the
// other sale, un-marked with its reversal, ask 28,95 for 32,45 and took
// 0,10). What a payment reopened after a lower reclosing still asks counted
// the other payments' open documents at what they stood as typed, the raise
// included: here the instalment asked 5,67 for 12,67, and the cut beyond what
// the payments settle above the order took 0,55 of the plan's interest with
// it. It now counts of another payment what it holds and what its documents
// ask of what its closing charged, never a raise typed on them by hand.
TEST_F(CounterWalk12, ARaiseTypedOnAnotherPaymentMakesNoReopenedInstalmentAskLess) {
    struct Case {
        const char* name;
        std::function<void(CounterWalk12&, qint64)> remainder;
    };
    const std::vector<Case> cases = {
        {"left at nothing", [](CounterWalk12&, qint64) {}},
        {"typed to 12,00",
         [](CounterWalk12& t, qint64 r) {
             t.typeOver(r, QStringLiteral("12,00"));
             ASSERT_EQ(t.asks(r), 1200);
         }},
    };
    std::vector<qint64> asked, carried;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<qint64> rows = booklet();
        ASSERT_EQ(rows.size(), 3u);
        settle(rows[0]);
        settle(rows[1]);
        settle(rows[2], 500);
        const qint64 rest = code(
            "SELECT Codigo FROM ContasReceber WHERE Descricao LIKE 'PAG. PARCIAL%' AND "
            "IFNULL(Pago, 0) = 0");
        ASSERT_GT(rest, 0);
        lowered();
        ASSERT_EQ(openReceivables(true), 0);
        reopen(rows[2], false);
        ASSERT_EQ(cents("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?", {rest}), 0);
        ASSERT_EQ(asks(rest), 0);
        c.remainder(*this, rest);
        const qint64 before = interest();
        reopen(rows[1], true);
        asked.push_back(asks(rows[1]));
        carried.push_back(interest() - before);
    }
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_GT(asked[0], 0);
    EXPECT_EQ(asked[1], asked[0]) << "a raise typed on another payment made the instalment ask less";
    EXPECT_EQ(carried[1], carried[0]) << "the reopening moved the plan's interest";
}
