// What the counter is told on an earlier version's order upgraded by the real
// first start: the first posting question of a sale, a cheque or a remainder
// names what the posting brings. (Beside CounterTextsTest until the counter's
// fixture and the earlier-file fixtures share one PrintTo.)
#include "finance/EarlierOrderMoney.h"

namespace earlier_sale {

namespace {

class EarlierSalePostingQuestion : public EarlierOrderMoney {};

// A custom plan's row of 100,00 sold by the earlier version on the client's
// account (sale, debit, pending receivable); the earlier version settled the
// pending receivable in part, 40,00 into the cash book, leaving a remainder
// of 60,00: the order still owes 60,00 at the first start. Since then the
// remainder was settled in part, 40,00, so the order lacks 20,00. "P" on the
// sale in O.S. Pendentes: the posting question names what the marking will
// post, the 20,00 the order lacks (the sale's own 60,00 passes it, which the
// second question, answered at its default Não, says), and 20,00 comes in.
TEST_F(EarlierSalePostingQuestion, TheFirstPostingQuestionOfAnEarlierSaleNamesWhatThePostingBrings) {
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 100 WHERE Codigo = ?", {kOrder}));
    const PlanRow row = creditRow(10000, closed, 1, today.addDays(5));
    const qint64 rest =
        settledInPart(row.pending, 4000, partDay, Books::Book::Caixa, today.addDays(5));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    const qint64 restOfRest = settlePart(rest, QStringLiteral("40,00"));
    Forms::discardAll();
    ASSERT_GT(restOfRest, 0) << op_->said().toStdString();
    judge("the remainder settled in part", 4000);

    op_.emplace();
    pressOnSale(row.sale);
    Forms::discardAll();
    ASSERT_TRUE(paid("Fiados", row.sale)) << op_->said().toStdString();
    const QString said = op_->said();
    EXPECT_TRUE(said.contains(QStringLiteral("Livro Caixa: R$ 20,00"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Livro Caixa: R$ 60,00"))) << said.toStdString();
    judge("the sale marked at the defaults", 6000);
}

}  // namespace

}  // namespace earlier_sale

namespace earlier_cheque_and_remainder {

namespace {

class EarlierPostingQuestions : public EarlierOrderMoney {};

// An instalment cheque of 100,00 whose receivable the earlier version settled
// in part, 40,00 into the cash book, leaving a remainder of 60,00: the order
// still owes 60,00 at the first start. Since then the remainder was settled
// in part, 40,00, so the order lacks 20,00. "P" on the cheque: the posting
// question names no more than the clearing then posts, the 20,00 the order
// lacks (the second question, answered at its default Não, says what the
// cheque would bring beyond it), and 20,00 comes in.
TEST_F(EarlierPostingQuestions, TheFirstPostingQuestionOfAnEarlierChequeNamesWhatThePostingBrings) {
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 100 WHERE Codigo = ?", {kOrder}));
    const ChequeRow row = instalmentCheque(10000, 1);
    const qint64 rest =
        settledInPart(row.receivable, 4000, partDay, Books::Book::Caixa, today.addDays(5));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    const qint64 restOfRest = settlePart(rest, QStringLiteral("40,00"));
    Forms::discardAll();
    ASSERT_GT(restOfRest, 0) << op_->said().toStdString();
    judge("the remainder settled in part", 4000);

    op_.emplace();
    pressOnCheque(row.cheque);
    Forms::discardAll();
    ASSERT_TRUE(paid("Cheques", row.cheque)) << op_->said().toStdString();
    const QString said = op_->said();
    const qint64 posted = orderMoney() - 4000;
    EXPECT_EQ(posted, 2000) << said.toStdString();
    // The posting question (the first box) names the figure posted.
    const QString first = op_->seen.value(0);
    EXPECT_TRUE(first.startsWith(QStringLiteral("Lançar Recebimento do Cheque"))) << said.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Livro Caixa: R$ 20,00"))) << said.toStdString();
    judge("the cheque cleared at the defaults", 6000);
}

// Two rows of a custom plan sold on the client's account, 100,00 and 50,00;
// the earlier version settled the first one's pending receivable in part,
// 40,00 into the cash book, leaving a remainder of 60,00: the order still
// owes 110,00 at the first start. Since then the first sale was marked with
// its posting (60,00 in), so the order lacks 50,00. Settling the 60,00
// remainder in full: the settlement's first question is the one about the
// order, which names what the order still lacks (50,00) beside the
// remainder's 60,00; answered at its default Não, 50,00 comes in, no more
// than it named. The second sale's receivable then brings nothing more in at
// the defaults: 110,00 in all.
TEST_F(EarlierPostingQuestions, TheFirstQuestionOfSettlingAnEarlierRemainderNamesWhatThePostingBrings) {
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 150 WHERE Codigo = ?", {kOrder}));
    const PlanRow one = creditRow(10000, closed, 1, today.addDays(5));
    const PlanRow two = creditRow(5000, closed, 2, today.addDays(6));
    const qint64 rest =
        settledInPart(one.pending, 4000, partDay, Books::Book::Caixa, today.addDays(5));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    pressOnSale(one.sale);
    Forms::discardAll();
    ASSERT_TRUE(paid("Fiados", one.sale)) << op_->said().toStdString();
    judge("the first sale marked at the defaults", 6000);

    op_.emplace();
    settle(rest);
    ASSERT_TRUE(paid("ContasReceber", rest)) << op_->said().toStdString();
    const QString said = op_->said();
    EXPECT_EQ(orderMoney(), 11000) << said.toStdString();
    const QString first = op_->seen.value(0);
    EXPECT_TRUE(first.contains(QStringLiteral("(R$ 50,00)"))) << said.toStdString();
    EXPECT_FALSE(first.startsWith(QStringLiteral("Lançar"))) << said.toStdString();

    op_.emplace();
    settle(two.pending);
    judge("the second sale's receivable settled at the defaults", 11000);
}

}  // namespace

}  // namespace earlier_cheque_and_remainder
