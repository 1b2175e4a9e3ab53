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

// The order of 65,00 closed in a booklet (of one instalment at no interest,
// 65,00; of two at 3%, 33,48 and 33,47: 66,95), then the regulation of 30,00
// added and closed on two cheques at 3% (15,45 each), taken off again and the
// order closed again in cash: it makes the booklet's price again. The
// booklet's receivables settled into Banco 01 before that reclosing or after
// it, then their settlements reversed: reopened, they ask what the booklet's
// price leaves beside the 30,90 the cheques hold (34,10; 36,05), as the
// reclosing lowered them to when they were still open. Read at 65,90 (the
// order and the 0,90 the cheques' rows still carry), the booklet of no
// interest settled before the reclosing asked 35,00: 0,90 above the price
// the reclosing charged and gave back on. (The booklet at 3% has its rows'
// interest brought to the price's by the reclosing: read either way, the
// same.)
TEST_F(ChequeInterestAfterReclosing, ABookletReopenedAsksWhatTheReclosingsPriceLeavesIt) {
    struct Case {
        const char* name;
        const char* rate;  // [Config] Juros when the booklet is made
        int instalments;
        bool settledBefore;  // settled before the reclosing, else after it
        qint64 price;        // the booklet's price: what the order makes again
        qint64 back;         // what the reclosing says to give back
    };
    const std::vector<Case> cases = {
        {"one at no interest, settled before the reclosing", "0", 1, true, 6500, 3090},
        {"one at no interest, settled after the reclosing", "0", 1, false, 6500, 0},
        {"two at 3%, settled before the reclosing", "0,03", 2, true, 6695, 3090},
        {"two at 3%, settled after the reclosing", "0,03", 2, false, 6695, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteIni("Config", "Juros", c.rate));
        const qint64 o = order65();
        closeBooklet(o, c.instalments);
        std::vector<qint64> booklet;
        db().forEachRow(
            "SELECT Codigo FROM ContasReceber WHERE Descricao LIKE 'CARN%' AND CodPagamento IN "
            "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?) ORDER BY Codigo",
            {o}, [&](const Database::RowReader& r) { booklet.push_back(r.toInt64(0)); });
        ASSERT_EQ(booklet.size(), size_t(c.instalments)) << rowsOf(o);
        // Settled in full: before the reclosing its price, after it what the
        // reclosing lowered it to.
        const auto settleAll = [&](qint64 in) {
            for (const qint64 r : booklet) settle(r, 0, 0, "optBanco1");
            ASSERT_EQ(inBooks(o), in) << rowsOf(o);
        };
        if (c.settledBefore) ASSERT_NO_FATAL_FAILURE(settleAll(c.price));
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
        if (!c.settledBefore) ASSERT_NO_FATAL_FAILURE(settleAll(c.price - 2 * 1545));
        boxes_.clear();

        // Reversed, the newest first.
        for (auto r = booklet.rbegin(); r != booklet.rend(); ++r)
            yesToAll([&] { pressOnReceivable(*r, {}); });
        EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
        EXPECT_EQ(sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM ContasReceber WHERE "
                      "Descricao LIKE 'CARN%' AND IFNULL(Pago, 0) = 0 AND CodPagamento IN "
                      "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
                      {o}),
                  c.price - 2 * 1545)
            << rowsOf(o, true);
        EXPECT_EQ(openOf(o), c.price) << rowsOf(o, true);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace
