// Cheques at a reclosing of an earlier version's order upgraded by the real
// first start, worked through the real windows (the cheques, "Altera O.S.", the
// order's reclosing, the settling), every question at its default; the money of
// the order and its open documents judged with plain SQL on the data file.
// (Beside ChequesAtReclosingTest until the counter's fixture and the
// earlier-file fixtures share one PrintTo.)
#include "finance/EarlierReclosingFixture.h"

namespace earlier_cheques {

namespace {

class EarlierChequesAtReclosing : public EarlierReclosing {
  protected:
    // The order of 100,00 marked closed again as it is written.
    EarlierChequesAtReclosing() : EarlierReclosing(true) {}

    // The earlier version's cheque-pré closing: the cheque of 100,00 and its
    // receivable naming it by its code, both open.
    ChequeRow postDatedCheque() {
        return chequeWithItsReceivable(10000, 0, closed, today.addDays(5), ChequeKind::PostDated);
    }

    // "Excluir" on the cheque's row in Relação de Cheques, answered Sim.
    void deleteCheque(qint64 cheque) {
        deleteInWindow<frmMoviCheques>("frmMoviCheques", "Cheques", cheque);
    }

    // "Altera O.S.": the order put back in the open ("O.S. em aberto" Sim),
    // then its line `what` taken off.
    void reopenWithout(const QString& what) {
        op_.reset();
        AtTheReclosing altering(AtTheReclosing::Deletion::Confirmed);
        ASSERT_NO_FATAL_FAILURE(reopenOrder(Windows::Closed));
        ASSERT_NO_FATAL_FAILURE(removeLine(what));
    }

    // The order closed again on the cash tab from the order query; the amount
    // the payment window showed to pay.
    QString closedAgain() {
        AtTheReclosing closing(AtTheReclosing::Deletion::Confirmed);
        const std::optional<QString> shown =
            closedAgainInCash([&] { return closing.said().toStdString(); });
        if (!shown) return {};
        closingSaid_ = closing.said();
        op_.emplace();
        return *shown;
    }
};

}  // namespace

// An order of 100,00 closed by the earlier version on one post-dated cheque
// of 100,00 with its receivable naming it, both open at the first start. The
// order reopened in "Altera O.S.", a 50,00 line taken off, and closed again on
// the cash tab: the cheque is the client's own paper, held and not lowered, so
// the closing says 50,00 is to be given back, and settling the receivable at
// the defaults brings the cheque's 100,00 in.
TEST_F(EarlierChequesAtReclosing, AnEarlierChequeKeptAtALowerReclosingIsHeldAndItsExcessGivenBack) {
    const ChequeRow row = postDatedCheque();
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(reopenWithout(QStringLiteral("REVISAO")));
    ASSERT_EQ(number("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {kOrder}),
              5000);
    EXPECT_EQ(closedAgain(), "0,00") << closingSaid_.toStdString();
    EXPECT_EQ(givenBack(closingSaid_), 5000) << closingSaid_.toStdString();
    EXPECT_EQ(openOfOrder(), 10000) << rowsDump().toStdString();
    settleAllOpen();
    EXPECT_TRUE(paid("ContasReceber", row.receivable));
    SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
    judge("closed again for 50,00, the cheque's receivable settled at the defaults", 10000);
}

// An order of 100,00 closed by the earlier version on one post-dated cheque
// of 100,00 with its receivable naming it, both open at the first start. The
// cheque is then deleted in Relação de Cheques (the client took it back), its
// receivable left open as the client's debt of 100,00. The order reopened in
// "Altera O.S.", a 50,00 line taken off, and closed again on the cash tab: it
// now charges 50,00 and nothing came in, so sound is the receivable lowered
// to 50,00, and settling it at the defaults brings 50,00 in.
// It caught the closing saying "A O.S. foi fechada com os pagamentos
// anteriores, que ainda têm R$ 100,00 em aberto.", the receivable left at
// 100,00 and its settlement bringing in 100,00 for the order of 50,00: with
// its cheque gone the payment (of the cheque kind) read its amount from the
// cheque alone, 0,00, so the order's total at the upgrade counted as written
// off and came off the excess first, and the lowering passed over a payment
// of the cheque kind anyway.
TEST_F(EarlierChequesAtReclosing, AnOpenReceivableOfADeletedEarlierChequeFallsWithItsOrder) {
    const ChequeRow row = postDatedCheque();
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(deleteCheque(row.cheque));
    ASSERT_FALSE(paid("ContasReceber", row.receivable));
    ASSERT_EQ(openOfOrder(), 10000) << rowsDump().toStdString();

    ASSERT_NO_FATAL_FAILURE(reopenWithout(QStringLiteral("REVISAO")));
    ASSERT_EQ(number("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {kOrder}),
              5000);
    EXPECT_EQ(closedAgain(), "0,00") << closingSaid_.toStdString();
    EXPECT_EQ(openOfOrder(), 5000) << closingSaid_.toStdString() << "\n"
                                   << rowsDump().toStdString();
    settleAllOpen();
    SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
    judge("closed again for 50,00, every open receivable settled at the defaults", 5000);
}

}  // namespace earlier_cheques
