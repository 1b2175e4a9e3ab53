// A sale on the client's account whose pending receivable was typed up by
// hand and then settled in part, so that some of the raise came in on its
// own payment, the order then closed again for less: the money above the
// price that pays what is still open of the raise is only what came in for
// the items, never the raise's own money a second time.
// Every step through the real windows; the figures read back from the data
// file with plain SQL, in cents, against the workshop's own arithmetic.
#include "closing/CounterReviewFixture.h"
#include "common/Funcoes.h"

namespace {

class RaiseComeInOnItsOwnPayment : public CounterReview {
  protected:
    void SetUp() override {
        CounterReview::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Desconto", "0"));
    }
};

}  // namespace

// The counter walk's seed 76311, cut down: an order of 65,00 closed on four
// rows of 16,25 (three sales on the account and a cheque), the second sale's
// receivable typed up and settled at 24,66, 8,41 above its charge, with
// 25,87 of the raise left on a remainder; the filter taken off (40,00). The
// cheque held stands in for the newest sale, and 57,16 came in: 48,75 for
// the items, 8,75 above the 40,00, which pays that much of the 25,87 still
// open of the raise, 17,12 still asked. It asked 8,71: the 8,41 of the
// raise that had come in on its own payment was counted again as money
// above the price, and so much of the raise was let go with nothing said.
// Here: a sale of 25,00 on the account typed up to 45,00 (20,00 typed on)
// and settled in part for 30,00 (5,00 of the raise in, 15,00 left on a
// remainder), a cheque of 20,00 and a sale of 20,00 left open; the filter of
// 25,00 taken off (40,00). The cheque stands in for the newest sale, 45,00
// came in for the items (25,00 and the cheque), 5,00 above the price, which
// pays that much of the 15,00: the remainder still asks 10,00 beside the
// cheque's 20,00, nothing given back, the client owing the 40,00 and the
// 20,00 typed on, 60,00. It asks 5,00: 55,00 in all.
TEST_F(RaiseComeInOnItsOwnPayment, DISABLED_TheRaiseThatCameInPaysNoMoreOfItsRest) {
    const qint64 o = order65();
    ASSERT_TRUE(handOver(o));
    typeCustom({{1, 30, "25"}, {2, 0, "20"}, {1, 60, "20"}});
    boxes_.answer(MsgResult::Yes);
    for (const char* t : {"ITAU", "12345", "901"}) boxes_.answerInput(t);
    boxes_.answer(MsgResult::No);
    yesToAll([&] { click(button("btnFechar_5")); });
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    boxes_.clear();
    ASSERT_GT(chequeOf(o), 0) << rowsOf(o, true);

    const qint64 pending = receivableOf(o, "O.S. PENDENTE%");
    ASSERT_GT(pending, 0) << rowsOf(o);
    yesToAll([&] { alterAmount(pending, "45,00"); });
    yesToAll([&] { settle(pending, 3000, 0, "optBanco1"); });
    ASSERT_EQ(inBooks(o), 3000) << boxes_.texts().join(" | ").toStdString() << "\n" << rowsOf(o);
    boxes_.clear();

    QString asked;
    const QString lower = recloseWithout(o, "FILTRO", &asked);
    EXPECT_EQ(givenBack(lower), 0) << lower.toStdString();
    EXPECT_EQ(openOf(o), 2000 + 1000) << lower.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(inBooks(o) - givenBack(lower) + openOf(o), 4000 + 2000)
        << lower.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
