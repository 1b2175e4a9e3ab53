// A review of an order paid with cash, two post-dated cheques and a sale on
// the client's account, with a discount, closed again for less while one of
// its cheques stands cleared with its posting declined: the cheque came in
// all the same, so the money to give back counts it, and un-clearing it
// afterwards gives back nothing more. A raise typed by hand on the sale's
// receivable, lowered to nothing by the reclosing, is then asked in full.
// Worked at the counter through the real windows and read back with plain
// SQL, in cents.
#include "closing/CounterReviewFixture.h"

namespace {

class Review6Closing : public CounterReviewSteps {
  protected:
    // The order of 100,00 closed on the custom tab with 4,00 off (96,00): a
    // cheque of 24,00 (row 01, which carries the discount), 24,00 in cash
    // today, a second cheque of 24,00 and 24,00 on the client's account.
    void closeFourWays(qint64 o) {
        ASSERT_TRUE(handOver(o));
        typeAndLeave(edit("txtDesconto"), "4");
        typeCustom({{2, 30, "24"}, {0, 0, "24"}, {2, 60, "24"}, {1, 30, "24"}});
        ASSERT_EQ(text("lblSaldo_5"), "0,00");
        boxes_.answer(MsgResult::Yes);
        for (const char* t : {"ITAU", "12345", "901", "ITAU", "12345", "902"})
            boxes_.answerInput(t);
        boxes_.answer(MsgResult::No);
        yesToAll([&] { click(button("btnFechar_5")); });
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        boxes_.clear();
    }
    // The order's cheques, oldest first.
    std::vector<qint64> chequesOf(qint64 o) {
        std::vector<qint64> out;
        for (const QVariantList& r :
             db().rows("SELECT Codigo FROM Cheques WHERE CodPagamento IN (SELECT Codigo FROM "
                       "Pagamentos WHERE CodOs = ?) ORDER BY Codigo",
                       {o}))
            out.push_back(r[0].toLongLong());
        return out;
    }
    bool cleared(qint64 cheque) {
        return sql("SELECT IFNULL(Pago, 0) <> 0 FROM Cheques WHERE Codigo = ?", {cheque}) != 0;
    }
    // What the order's cheques and money held come to: the money in the
    // books and every cheque of its payments, cleared or not.
    qint64 held(qint64 o) {
        return inBooks(o) + sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM Cheques WHERE "
                                "CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
                                {o});
    }
    // What the sale's receivable asks while open (0 when settled).
    qint64 pendingAsks(qint64 receivable) {
        return sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM ContasReceber WHERE Codigo = "
                   "? AND IFNULL(Pago, 0) = 0",
                   {receivable});
    }
};

}  // namespace

// The order of 100,00 (4,00 off) closed in four ways as above. The second
// cheque cleared in Relação de Cheques with "Lançar Recebimento" answered
// Não, or left as it is; then the 50,00 alignment taken off and the order
// closed again: it charges 50,00, its price is 46,00 (the discount stays
// granted), the sale is lowered to nothing, and the cash with the two
// cheques (72,00) are 26,00 above the price: to give back, whether the
// cheque was cleared or not. The cleared cheque then un-cleared (nothing of
// it in a book to take back out), the sale un-marked in O.S. Pendentes and
// its receivable typed up from 0,00 to 23,82 in Contas a Receber: the raise
// is owed in full, the 26,00 having gone back. What the payments hold, less
// what was given back, plus what the receivable asks, is the price with the
// raise: 72,00 - 26,00 + 23,82 = 69,82. (The counter's walk, seed 62541,
// met it as 41,60 given back with the cheque cleared unposted, and judged
// the raise against what it then read as held without that cheque.)
TEST_F(Review6Closing, AChequeClearedUnpostedCountsInWhatAReclosingGivesBack) {
    struct Case {
        const char* name;
        bool clearUnposted;  // the second cheque cleared, its posting declined
    };
    const std::vector<Case> cases = {
        {"the second cheque cleared unposted, un-cleared after", true},
        {"the second cheque never cleared", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = newOrder();
        closeFourWays(o);
        const std::vector<qint64> cheques = chequesOf(o);
        ASSERT_EQ(cheques.size(), 2u) << rowsOf(o, true);
        ASSERT_EQ(inBooks(o), 2400) << rowsOf(o);
        const qint64 pending = receivableOf(o, "O.S. PENDENTE%");
        ASSERT_GT(pending, 0) << rowsOf(o);
        if (c.clearUnposted) {
            pressOnCheque(cheques[1], {MsgResult::No});
            ASSERT_TRUE(cleared(cheques[1])) << boxes_.texts().join(" | ").toStdString();
            ASSERT_EQ(inBooks(o), 2400) << rowsOf(o, true);
        }
        boxes_.clear();

        const QString said = recloseWithout(o, "ALINHAMENTO");
        ASSERT_EQ(itemsOf(o), 5000) << rowsOf(o);
        EXPECT_EQ(givenBack(said), 2600) << said.toStdString() << "\n" << rowsOf(o, true);
        EXPECT_EQ(pendingAsks(pending), 0) << rowsOf(o);
        boxes_.clear();

        if (c.clearUnposted) {
            yesToAll([&] { pressOnCheque(cheques[1], {}); });
            ASSERT_FALSE(cleared(cheques[1])) << boxes_.texts().join(" | ").toStdString();
            EXPECT_EQ(inBooks(o), 2400) << rowsOf(o, true);
            boxes_.clear();
        }
        const qint64 sale = sql("SELECT MIN(Codigo) FROM Fiados WHERE CodOs = ?", {o});
        ASSERT_GT(sale, 0) << rowsOf(o);
        if (sql("SELECT IFNULL(Pago, 0) FROM Fiados WHERE Codigo = ?", {sale}) != 0)
            yesToAll([&] { pressOnSale(sale, {}); });
        boxes_.clear();
        alterAmount(pending, "23,82");
        EXPECT_EQ(pendingAsks(pending), 2382) << rowsOf(o);
        EXPECT_EQ(held(o) - givenBack(said) + pendingAsks(pending), 4600 + 2382)
            << rowsOf(o, true);
        boxes_.clear();
    }
}
