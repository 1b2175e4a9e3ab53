// A review of a booklet with interest whose money came in above what a
// reclosing that charges less leaves of the order: one instalment settled
// whole, another in part with its remainder typed down by hand and settled
// (a write-off), a line added and paid in cash, then a line taken off. Worked
// at the counter through the real windows at the week's interest (0,03), and
// read back with plain SQL, in cents: what came in, less what the closing
// said to give back, plus what is still asked, against what the order
// charges (its lines and the interest its payments keep).
#include "closing/CounterReviewFixture.h"

namespace {

class Review5Closing : public CounterReviewSteps {
  protected:
    // An open order of 129,70: a filter of 25,00, 29,70 of labour and a
    // 75,00 alignment.
    qint64 order12970() {
        const qint64 o = order(silva, gol);
        item(o, filtro, 1, "FILTRO", 25, "P");
        item(o, servico, 1, "MAO DE OBRA", 29.70, "S");
        item(o, servico, 1, "ALINHAMENTO", 75, "S");
        EXPECT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 129.70 WHERE Codigo = ?", {o}));
        return o;
    }
    // A booklet of `instalments`, every question of the closing answered
    // Yes but the print offer.
    void closeBooklet(qint64 o, int instalments) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabCarne);
        for (int i = 1; i < instalments; ++i) click(button("btnParcelasAdd_2"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
        yesToAll([&] { click(button("btnFechar_2")); });
        EXPECT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    // The interest the order's payments keep, as stored.
    qint64 interestOf(qint64 o) {
        return sql("SELECT IFNULL(SUM(ROUND(IFNULL(Juros, 0) * 100)), 0) FROM Pagamentos WHERE "
                   "CodOs = ?",
                   {o});
    }
};

// The order of 129,70 closed on a booklet of three at 0,03 (45,83, 45,83
// and 45,82: 7,78 of interest). Reopened and given a 30,00 line; meanwhile
// the first instalment settled whole (45,83) and the second in part (45,65,
// a remainder of 0,18 left); the order closed again, its 30,00 paid in
// cash. The remainder typed down to 0,09 and settled: 121,57 came in, 0,09
// written off, the third instalment (45,82) still open. The 75,00
// alignment then taken off and the order closed again: it charges 84,70.
// (The counter's walk, seed 57236, cut down to twelve actions.) The same
// with the remainder settled whole (121,66 in, nothing written off): the
// write-off is no part of the fault.
// What is sound: 121,57 is far above anything the order now charges (84,70
// with at most the 7,78 of interest its booklet carried), so the open
// instalment goes whole and nothing is still asked while money is given
// back; what came in, less what is given back, plus what is still asked, is
// the order's lines with the interest its payments keep.
// What the program did: the reclosing's lowering (Writer::lowerOpenDocuments
// in Closing.cpp) cut the third instalment (45,82: 43,23 of charge, 2,59
// of interest) partly in the place of the 30,00 paid in cash (cut bearing
// none of the interest) and the rest of its charge (13,23) through
// Payments::lowering, which took only the interest in proportion to that
// rest (0,79): 44,02 off, 1,80 left open, all of it interest, on a payment
// that settled nothing of the order any more. One whose charge all goes
// took its interest with it while money was to be given back only where
// the cash alone covered its charge, not where the cash and the rest
// covered it together. Payments::toGiveBack then found 33,59 above the
// price: "ainda têm R$ 1,80 em aberto" beside "R$ 33,59 ... valor a
// devolver". Once no money stood in for the instalment's charge where money
// was to be given back anyway, it went whole with its interest (31,79 given
// back, 31,88 without the write-off, nothing open), yet with the write-off
// the figures were still a cent apart: 121,57 - 31,79 = 89,78, the order's
// price (as without the write-off: 121,66 - 31,88), while the payments kept
// 5,09 of interest (the second instalment 0,70): the write-off's 0,01 share
// stayed on its payment's interest though the excess took that write-off
// whole and its plan's cut counted the share as gone. It proves both: a
// document whose charge goes while money is given back takes its interest
// with it, and a write-off taken whole leaves its payment's interest as
// if it had been paid (0,69).
TEST_F(Review5Closing, NothingIsStillAskedWhileMoneyIsGivenBack) {
    struct Case {
        const char* name;
        const char* remainderTo;  // the remainder typed down to this first ("" for none)
        qint64 in;                // what came in
    };
    const std::vector<Case> cases = {
        {"the remainder typed down to 0,09 and settled", "0,09", 12157},
        {"the remainder settled whole", "", 12166},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order12970();
        closeBooklet(o, 3);
        ASSERT_EQ(interestOf(o), 778) << rowsOf(o);
        const qint64 first = receivableOf(o, "CARN%-01");
        const qint64 second = receivableOf(o, "CARN%-02");
        ASSERT_GT(first, 0) << rowsOf(o);
        ASSERT_GT(second, 0) << rowsOf(o);
        boxes_.clear();

        reopenOrder(o);
        addLine(o, "REGULAGEM", "30,00");
        settle(first, 0, 0, "optBanco2");
        settle(second, 4565, 0, "optCaixa");
        const qint64 remainder = receivableOf(o, "PAG. PARCIAL%");
        ASSERT_GT(remainder, 0) << rowsOf(o);
        ASSERT_EQ(
            sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {remainder}), 18)
            << rowsOf(o);
        QString asked;
        recloseInCash(o, &asked);
        ASSERT_EQ(asked, "30,00") << rowsOf(o);
        boxes_.clear();

        if (*c.remainderTo) alterAmount(remainder, QString::fromLatin1(c.remainderTo));
        settle(remainder, 0, 0, "optBanco2");
        ASSERT_EQ(inBooks(o), c.in) << rowsOf(o);
        ASSERT_EQ(openOf(o), 4582) << rowsOf(o);
        boxes_.clear();

        const QString said = recloseWithout(o, "ALINHAMENTO");
        ASSERT_EQ(itemsOf(o), 8470) << rowsOf(o);
        EXPECT_GT(givenBack(said), 0) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(accounted(o, said), itemsOf(o) + interestOf(o))
            << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
        Forms::discardAll();
    }
}

}  // namespace
