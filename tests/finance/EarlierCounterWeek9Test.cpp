// A day of the ninth week at the counter on a data file of an earlier
// version. The earlier version left an order of 200,00 (two typed lines of
// 100,00, REVISAO and MAO DE OBRA) closed on two booklet instalments of
// 100,00, nothing paid. After the first start the operator settles the
// first instalment with Enter, closes the order again three times in a row
// (lower, unchanged, higher) through the keys of "Alterar/Excluir O.S.",
// and reverses the settlement in Contas a Receber, answering its questions
// both ways. The books and the documents are read back with plain SQL: the
// money that came in since the first start, less what the newest closing
// said to give back, plus what is still asked is what the order charges.
#include "finance/EarlierAlterationFixture.h"

namespace {

class EarlierCounterWeek9 : public EarlierAlteration {};

// The first instalment settled with Enter (100,00 into the books). REVISAO
// removed with the Delete key (Sim) and the order closed again in cash: it
// asks nothing, the order charges 100,00. Closed again untouched: it asks
// nothing and writes nothing in the books. MAO DE OBRA typed up to 150,00
// with the Insert key and closed again: it asks the 50,00. After each
// closing what came in since the first start, less what the closing says to
// give back, plus what is still asked is the order's price. Then the first
// instalment's settlement reopened in Contas a Receber: answered Não,
// nothing is written; answered Sim with its money taken back out, the
// books lose the 100,00 and the instalment asks it again, the order's sum
// unchanged. Everything still open settled with Enter: the books hold the
// 150,00 beyond what was given back.
TEST_F(EarlierCounterWeek9, ThreeReclosingsInARowThenTheSettlementReversed) {
    const qint64 one = booklet(1);
    booklet(2);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_EQ(stillAsked(), 20000);
    settleWithEnter(one);
    ASSERT_EQ(orderMoney(), 10000) << why();

    press(Qt::Key_Delete, "REVISAO", MsgResult::Yes);
    op_->seen.clear();
    EXPECT_EQ(closedAgainInCash([this] { return why(); }).value_or(QString()), "0,00") << why();
    qint64 back = givenBack();
    EXPECT_EQ(orderMoney() - back + stillAsked(), 10000) << why();
    chained();

    const QStringList books = rowsOf("Caixa") + rowsOf("Banco1") + rowsOf("Banco2") +
                              rowsOf("ContasReceber");
    reopenOrder(Windows::Closed);
    op_->seen.clear();
    EXPECT_EQ(closedAgainInCash([this] { return why(); }).value_or(QString()), "0,00") << why();
    EXPECT_EQ(givenBack(), back) << why();
    EXPECT_EQ(rowsOf("Caixa") + rowsOf("Banco1") + rowsOf("Banco2") + rowsOf("ContasReceber"),
              books)
        << why();

    press(Qt::Key_Insert, "MAO DE OBRA", MsgResult::Yes, "150");
    op_->seen.clear();
    EXPECT_EQ(closedAgainInCash([this] { return why(); }).value_or(QString()), "50,00") << why();
    back = givenBack();
    EXPECT_EQ(orderMoney() - back + stillAsked(), 15000) << why();
    chained();

    const QStringList before = everyRow();
    op_->answer("Reabrir a conta\\?$", MsgResult::No);
    pressOnReceivable(one);
    Forms::discardAll();
    EXPECT_EQ(everyRow(), before) << why();

    const qint64 in = orderMoney();
    op_->answer("Reabrir a conta\\?$", MsgResult::Yes);
    op_->answer("estorno\\?$", MsgResult::Yes);
    pressOnReceivable(one);
    Forms::discardAll();
    EXPECT_EQ(orderMoney(), in - 10000) << why();
    EXPECT_EQ(orderMoney() - back + stillAsked(), 15000) << why();
    chained();

    settleWithEnterAll();
    EXPECT_EQ(stillAsked(), 0) << why();
    EXPECT_EQ(orderMoney() - back, 15000) << why();
    chained();
}

// The earlier version closed the order of 200,00 on two cheques of 100,00,
// nothing cleared. After the first start the first cheque is cleared in
// Relação de Cheques (100,00 into the books); REVISAO removed with the
// Delete key (Sim) and the order closed again in cash (100,00: the cheques
// are paper, the closing names what is to be given back); the first cheque
// un-cleared with its money taken back out; MAO DE OBRA typed up to 150,00
// with the Insert key and the order closed again; every cheque cleared.
// After each step what came in since the first start, less what the newest
// closing says to give back, plus what is still asked is the order's price.
TEST_F(EarlierCounterWeek9, AnEarlierOrdersChequeClearedAndUnclearedAroundTwoReclosings) {
    ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
    ASSERT_NO_FATAL_FAILURE(twoLines());
    ASSERT_TRUE(db().exec(
        "UPDATE OrdemServico SET Valor = 200, EmAberto = 0, Pago = 1 WHERE Codigo = ?", {kOrder}));
    const ChequeRow one = chequeWithItsReceivable(10000, 1, closed, today.addDays(5));
    const ChequeRow two = chequeWithItsReceivable(10000, 2, closed, today.addDays(35));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_EQ(stillAsked(), 20000);
    op_->answer("Livro Caixa", MsgResult::Yes);
    pressOnCheque(one.cheque);
    Forms::discardAll();
    ASSERT_EQ(orderMoney(), 10000) << why();
    ASSERT_EQ(orderMoney() + stillAsked(), 20000) << why();

    press(Qt::Key_Delete, "REVISAO", MsgResult::Yes);
    op_->seen.clear();
    EXPECT_EQ(closedAgainInCash([this] { return why(); }).value_or(QString()), "0,00") << why();
    qint64 back = givenBack();
    EXPECT_EQ(orderMoney() - back + stillAsked(), 10000) << why();
    chained();

    op_->answer("estorno\\?$", MsgResult::Yes);
    pressOnCheque(one.cheque);
    Forms::discardAll();
    EXPECT_EQ(orderMoney(), 0) << why();
    EXPECT_EQ(orderMoney() - back + stillAsked(), 10000) << why();
    chained();

    press(Qt::Key_Insert, "MAO DE OBRA", MsgResult::Yes, "150");
    op_->seen.clear();
    closedAgainInCash([this] { return why(); });
    back = givenBack();
    EXPECT_EQ(orderMoney() - back + stillAsked(), 15000) << why();
    chained();

    for (const qint64 c : {one.cheque, two.cheque})
        if (number("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?", {c}) == 0) {
            pressOnCheque(c);
            Forms::discardAll();
        }
    EXPECT_EQ(stillAsked(), 0) << why();
    EXPECT_EQ(orderMoney() - back, 15000) << why();
    chained();
}

}  // namespace
