// An earlier version's order upgraded by the real first start and worked
// through the real windows with every question at its default; the order's
// money read back with plain SQL, and the questions as the operator saw them.
#include "finance/EarlierOrderMoney.h"

namespace {

class SeniorReview9Earlier : public EarlierOrderMoney {};

// A custom plan's row of 100,00 sold by the earlier version on the client's
// account (sale, debit, pending receivable); the earlier version settled the
// pending receivable in part, 40,00 into the cash book, leaving a remainder
// of 60,00: the order still owes 60,00 at the first start. Since then the
// remainder was settled in part, 40,00, so the order lacks 20,00. "P" on the
// sale in O.S. Pendentes: the posting question names what the marking will
// post, the 20,00 the order lacks (the sale's own 60,00 passes it, which the
// second question, answered at its default Não, says), and 20,00 comes in.
TEST_F(SeniorReview9Earlier, TheFirstPostingQuestionOfAnEarlierSaleNamesWhatThePostingBrings) {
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
