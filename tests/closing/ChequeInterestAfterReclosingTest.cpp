// An order of 65,00 paid in cash, a regulation of 30,00 added and closed
// on two cheques at 3% (15,45 each: 0,90 of interest), then taken off again
// and the order closed again in cash: the order makes 65,00 again, its
// cheques' line and their interest gone with it (30,90 given back, as the
// closing's message and the printout say), while the cheques the workshop
// holds are no documents a reclosing lowers, so their payments' rows keep
// the 0,90 they were written with. Worked at the counter through the real
// windows; the data file read back with plain SQL.
#include "closing/CounterReviewFixture.h"

namespace {

class ChequeInterestAfterReclosing : public CounterReview {
  protected:
    // "Parcelado Cheque" in two cheques, their numbers typed in the boxes
    // that ask them; the print offer declined.
    void closeTwoCheques(qint64 o) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabParcCheque);
        click(button("btnParcelasAdd_3"));
        boxes_.answer(MsgResult::Yes);
        for (int i = 0; i < 2; ++i) boxes_.answerInput(QString::number(900 + i));
        boxes_.answer(MsgResult::No);
        click(button("btnFechar_3"));
        EXPECT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    qint64 newestCheque(qint64 o) {
        return sql(
            "SELECT MAX(Codigo) FROM Cheques WHERE CodPagamento IN (SELECT Codigo FROM "
            "Pagamentos WHERE CodOs = ?)",
            {o});
    }
    // What the cheque's open receivables ask, in cents.
    qint64 askedOn(qint64 cheque) {
        return PtBr::toCents(
            db().scalar("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE IFNULL(Pago, 0) = "
                        "0 AND CodPagamento = (SELECT CodPagamento FROM Cheques WHERE Codigo = ?)",
                        {cheque})
                .toDouble());
    }
};

// The newer cheque typed down to 0,45 in Relação de Cheques (its receivable
// follows: 15,00 written off) and back up to its 15,45. Raised, a cheque
// asks again only what the order's other payments do not hold above its
// price: here the cash's 65,00 and the other cheque's 15,45 hold 15,45
// above the 65,00 the order makes, so the 15,00 is no part of what the
// order charges and its receivable stays at 0,45. Read at 65,90 (the order
// and the 0,90 the cheques' rows still carry), they held only 14,55 above
// it, and the receivable asked 0,90: 0,45 charged above the price the
// reclosing charged and gave back on.
TEST_F(ChequeInterestAfterReclosing, AChequeTypedDownAndBackUpMeetsThePriceTheReclosingCharged) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    const qint64 o = order65();
    recloseInCash(o);
    ASSERT_EQ(inBooks(o), 6500) << rowsOf(o);
    reopenOrder(o);
    addLine(o, "REGULAGEM", "30,00");
    closeTwoCheques(o);
    const qint64 cheque = newestCheque(o);
    ASSERT_EQ(askedOn(cheque), 1545) << rowsOf(o, true);
    reopenOrder(o);
    removeLine(o, "REGULAGEM");
    const QString said = recloseInCash(o);
    ASSERT_EQ(givenBack(said), 3090) << said.toStdString();

    typeChequeOver(cheque, "0,45");
    ASSERT_EQ(askedOn(cheque), 45) << rowsOf(o, true);
    typeChequeOver(cheque, "15,45");
    EXPECT_EQ(askedOn(cheque), 45) << rowsOf(o, true);
    EXPECT_EQ(openOf(o), 1545 + 45) << rowsOf(o, true);
}

// The order of 65,00 closed at no interest in a booklet of one instalment,
// then the regulation of 30,00 added and closed on two cheques at 3% (15,45
// each), taken off again and the order closed again in cash: it makes 65,00
// again. The booklet's receivable settled into Banco 01 before that
// reclosing or after it, then its settlement reversed: reopened, it asks
// what the 65,00 leaves beside the 30,90 the cheques hold, 34,10, as the
// reclosing lowered it to when it was still open. Read at 65,90 (the order
// and the 0,90 the cheques' rows still carry), the receivable settled before
// the reclosing asked 35,00: 0,90 above the price the reclosing charged and
// gave back on.
TEST_F(ChequeInterestAfterReclosing, ABookletReopenedAsksWhatTheReclosingsPriceLeavesIt) {
    struct Case {
        const char* name;
        bool settledBefore;  // settled before the reclosing, else after it
        qint64 back;         // what the reclosing says to give back
    };
    const std::vector<Case> cases = {
        {"settled before the reclosing", true, 3090},
        {"settled after the reclosing", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
        const qint64 o = order65();
        closeBooklet(o, 1);
        const qint64 booklet = receivableOf(o, "CARN%");
        ASSERT_GT(booklet, 0) << rowsOf(o);
        if (c.settledBefore) settle(booklet, 0, 0, "optBanco1");
        ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
        reopenOrder(o);
        addLine(o, "REGULAGEM", "30,00");
        closeTwoCheques(o);
        ASSERT_EQ(askedOn(newestCheque(o)), 1545) << rowsOf(o, true);
        reopenOrder(o);
        removeLine(o, "REGULAGEM");
        boxes_.clear();
        const QString said = recloseInCash(o);
        ASSERT_EQ(givenBack(said), c.back) << said.toStdString();
        if (!c.settledBefore) settle(booklet, 0, 0, "optBanco1");
        boxes_.clear();

        yesToAll([&] { pressOnReceivable(booklet, {}); });
        EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
        EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ? AND "
                      "IFNULL(Pago, 0) = 0",
                      {booklet}),
                  6500 - 2 * 1545)
            << rowsOf(o, true);
        EXPECT_EQ(openOf(o), 6500) << rowsOf(o, true);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace
