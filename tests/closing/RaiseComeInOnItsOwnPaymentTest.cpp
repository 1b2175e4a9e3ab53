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
// 20,00 typed on, 60,00. It asked 5,00: 55,00 in all.
TEST_F(RaiseComeInOnItsOwnPayment, TheRaiseThatCameInPaysNoMoreOfItsRest) {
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

// The counter walk's seed 74597, cut down: an order closed on a sale, again
// on a booklet of 8,00 for a line added, whose instalment was typed up by
// hand by 66,27 and settled in part for 13,53 (5,53 of the raise in), then
// reopened with its reversal declined (the 13,53 stays in the book while the
// instalment asks it again on paper), the order closed again in cash for a
// line of 60,00 and that line taken off. 108,00 came in for the items (the
// discount counted), 54,00 above the 54,00 the order now charges, which pays
// that much of the 60,74 of the raise still out: 6,74 still asked, nothing
// given back. It asked 1,21: the 5,53 the booklet's own money held above
// its charge, already not open, was taken off the raise the cut took a
// second time, and so much of the raise was let go with nothing said.
// Here: 65,00 paid in cash, a line of 10,00 closed on a booklet, its
// instalment typed up to 70,00 (60,00 typed on) and settled in part for
// 25,00 (15,00 of the raise in, 45,00 left on a remainder), the instalment
// reopened without its reversal, a line of 30,00 paid in cash and taken off
// again. The order charges 75,00: 120,00 came in, 30,00 above the price of
// the items, which pays that much of the 45,00 still out of the raise. The
// remainder still asks 15,00, nothing given back: 135,00 in all, the 75,00
// and the 60,00 typed on. It asked nothing: 120,00.
TEST_F(RaiseComeInOnItsOwnPayment, ARaiseOnAReopenedInstalmentIsTakenOffOnce) {
    const qint64 o = order65();
    recloseInCash(o);
    ASSERT_EQ(inBooks(o), 6500) << rowsOf(o);
    reopenOrder(o);
    addLine(o, "LAVAGEM", "10,00");
    closeBooklet(o, 1);
    const qint64 instalment = receivableOf(o, "CARN%-01");
    ASSERT_GT(instalment, 0) << rowsOf(o);
    ASSERT_EQ(openOf(o), 1000) << rowsOf(o);

    yesToAll([&] { alterAmount(instalment, "70,00"); });
    yesToAll([&] { settle(instalment, 2500, 0, "optBanco1"); });
    ASSERT_EQ(inBooks(o), 6500 + 2500) << rowsOf(o);
    ASSERT_EQ(openOf(o), 4500) << rowsOf(o);
    pressOnReceivable(instalment, {MsgResult::Yes, MsgResult::No});  // reopened, no reversal
    ASSERT_EQ(inBooks(o), 6500 + 2500) << rowsOf(o);
    ASSERT_EQ(openOf(o), 2500 + 4500) << rowsOf(o);

    const QString paid = recloseWithLine(o, "PINTURA", "30,00");
    ASSERT_EQ(inBooks(o), 6500 + 2500 + 3000) << paid.toStdString() << "\n" << rowsOf(o);
    boxes_.clear();

    const QString lower = recloseWithout(o, "PINTURA");
    ASSERT_EQ(itemsOf(o), 7500) << rowsOf(o);
    EXPECT_EQ(givenBack(lower), 0) << lower.toStdString();
    // What the books do not hold of what the documents ask.
    const qint64 missing =
        openOf(o) - sql("SELECT IFNULL(SUM(ROUND(Entrada * 100)), 0) FROM Banco1 WHERE "
                        "CodReceber IN (SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, "
                        "0) = 0 AND CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE "
                        "CodOs = ?))",
                        {o});
    EXPECT_EQ(missing, 1500) << lower.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(inBooks(o) - givenBack(lower) + missing, 7500 + 6000)
        << lower.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
