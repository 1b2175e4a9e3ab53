// A custom plan whose rows add up to less than the order, the shortfall
// accepted at the closing's question, then the order closed again: what the
// workshop let go at the first closing stays let go, as a discount typed in
// the closing does.
#include "closing/CounterReviewFixture.h"

namespace {

class ShortPlan : public CounterReview {
  protected:
    void SetUp() override {
        CounterReview::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    }
    // What came in, less what the closing said to give back, plus what the
    // order's documents still ask.
    qint64 accounted(qint64 o, const QString& said) {
        return inBooks(o) - givenBack(said) + openOf(o);
    }
    // A custom plan closed: the closing confirmed, the plan's sum against the
    // order accepted, the print offer declined.
    void closeCustomAccepted(qint64 o, const std::vector<Row>& plan) {
        ASSERT_TRUE(handOver(o));
        typeCustom(plan);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
};

// A custom plan of 60,00 for the order of 65,00: 20,00 in cash today and
// 40,00 on the client's account in a month, the closing's question "A soma
// das parcelas (60,00) é menor que o valor a pagar (65,00). Fechar assim
// mesmo?" answered Sim: the workshop let the client have the order for
// 60,00. The order is then reopened and closed again in cash, with 30,00
// of service added, with nothing changed (twice), or with its filter taken
// off.
// What the program did before: it counted the 5,00 it let go as still owed.
// The closing with 30,00 added asked 35,00 and booked it in the cash book;
// the closing with nothing changed asked 5,00 and booked it (money nobody
// paid); the closing with the filter taken off charged 40,00 (20,00 left on
// the sale) instead of 35,00.
// What it proves: the 5,00 let go at the question stays let go, as a
// discount typed in the closing does (ADiscountedClosingThenALowerReclosing)
// and as the 5,00 a plan above the order charges stays charged: the
// reclosings ask 30,00, nothing and nothing, and the order without its
// filter charges 40,00 less the 5,00, 35,00.
TEST_F(ShortPlan, ACustomPlanShortOfTheOrderIsNotAskedAgainAtAReclosing) {
    struct Case {
        const char* name;
        int change;  // 1 a line added, 0 nothing, -1 the filter taken off
        qint64 charged;
    };
    const std::vector<Case> cases = {
        {"30,00 added", 1, 6000 + 3000},
        {"nothing changed", 0, 6000},
        {"the filter taken off", -1, 3500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        closeCustomAccepted(o, {{0, 0, "20"}, {1, 30, "40"}});
        ASSERT_EQ(inBooks(o), 2000) << rowsOf(o);
        ASSERT_EQ(inBooks(o) + openOf(o), 6000) << rowsOf(o);

        for (int round = 1; round <= (c.change == 0 ? 2 : 1); ++round) {
            SCOPED_TRACE(round);
            reopenOrder(o);
            if (c.change > 0) addLine(o, "REGULAGEM", "30,00");
            if (c.change < 0) removeLine(o, "FILTRO");
            QString asked;
            const QString said = recloseInCash(o, &asked);
            EXPECT_EQ(asked, c.change > 0 ? "30,00" : "0,00") << said.toStdString();
            EXPECT_EQ(givenBack(said), 0) << said.toStdString();
            EXPECT_EQ(inBooks(o), 2000 + (c.change > 0 ? 3000 : 0)) << rowsOf(o);
            EXPECT_EQ(accounted(o, said), c.charged) << said.toStdString() << "\n" << rowsOf(o);
            EXPECT_EQ(owed(), openOf(o)) << rowsOf(o);
        }
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace
