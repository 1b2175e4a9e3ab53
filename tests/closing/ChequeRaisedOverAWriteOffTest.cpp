// A cheque typed up and back down in Relação de Cheques after its receivable
// was let go in part and the order closed again for less, read back with
// plain SQL, in cents.
#include "closing/CounterWeekPlans.h"

namespace {

class ChequeRaisedOverAWriteOff : public CounterWeekPlans {
  protected:
    qint64 receivableCents(qint64 r) {
        return sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {r});
    }
};

}  // namespace

// The order of 65,00 on a post-dated cheque of 65,00; its receivable typed
// down to 30,00 and settled into Banco 01 (35,00 let go); the filter taken
// off and the order closed again (40,00: nothing asked). The cheque typed up
// to 85,00 (20,00 more, asked on the cheque: nothing else of the order is
// open to give it up), the receivable's settlement reversed (it asks the
// 30,00 again and the raise: 50,00), then the cheque typed down to 55,00.
// What is sound: a lowering first undoes the raise typed before it, and what
// goes beyond is a write-off of the cheque's own: the receivable asks 50,00
// less the 30,00, 20,00. (Counter walk seed 63973: the raise was kept apart
// as if the order's other documents had given it up, and typed back down it
// was put back on the cheque's own receivable, which asked 40,00.)
TEST_F(ChequeRaisedOverAWriteOff, TypedBackDownAfterTheSettlementReversedAsksNoMoreThanItsPaper) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(closeChequePre(o, "65,00"));
    const qint64 cheque = chequeOf(o);
    ASSERT_GT(cheque, 0) << rowsOf(o, true);
    const qint64 r = receivableOf(o, "CHEQUE%");
    ASSERT_GT(r, 0) << rowsOf(o, true);
    alterAmount(r, "30,00");
    settle(r, 0, 0, "optBanco1");
    ASSERT_EQ(inBooks(o), 3000) << rowsOf(o, true);
    boxes_.clear();
    QString asked;
    const QString said = recloseWithout(o, "FILTRO", &asked);
    ASSERT_EQ(asked, "0,00") << said.toStdString();
    boxes_.clear();

    typeChequeOver(cheque, QStringLiteral("85,00"));
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM Cheques WHERE Codigo = ?", {cheque}), 8500);
    boxes_.clear();
    yesToAll([&] { pressOnReceivable(r, {}); });
    ASSERT_EQ(inBooks(o), 0) << rowsOf(o, true);
    ASSERT_EQ(receivableCents(r), 5000) << rowsOf(o, true);
    boxes_.clear();

    typeChequeOver(cheque, QStringLiteral("55,00"));
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM Cheques WHERE Codigo = ?", {cheque}), 5500);
    EXPECT_EQ(receivableCents(r), 2000) << rowsOf(o, true);
    EXPECT_EQ(openOf(o), 2000) << rowsOf(o, true);
    EXPECT_EQ(brokenChains(), QStringList());
}
