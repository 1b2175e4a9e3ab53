// An order whose sale receivable was typed up by hand, then closed again for
// so much less that money held above the price pays that raise, whole or in
// part; then what the order goes through afterwards: an item put back, the
// paying money taken out of the books, the order closed again lower a
// second time, a settlement of the paying money reversed. Every step through
// the real windows; the figures read back from the data file with plain SQL,
// in cents: what the client owes is the order's price and what was typed on
// by hand, and the books and the open documents must hold it.
#include "closing/CounterReviewFixture.h"

namespace {

class RaiseRecordReview : public CounterReview {
  protected:
    void SetUp() override {
        CounterReview::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Desconto", "0"));
    }
    // The order of 65,00 on the custom plan: 5,00 in cash today, 20,00 on
    // the client's account in 30 days, then 20,00 and 20,00 today, the last
    // in a cheque where `cheque`, else in cash (or, where `lastOnCredit`, on
    // credit in 30 days, settled into the cash book at once). The sale's
    // receivable typed up from 20,00 to `typedTo`, and the labour of 40,00
    // taken off (25,00): the sale's charge goes whole, and the 20,00 held
    // above the price pays the raise as far as it goes; the receivable asks
    // the rest, nothing is given back. The client owes 25,00 and the raise.
    void raiseThenLower(qint64 o, qint64 raise, bool cheque = false, bool lastOnCredit = false) {
        ASSERT_TRUE(handOver(o));
        typeCustom({{0, 0, "5"},
                    {1, 30, "20"},
                    {0, 0, "20"},
                    {cheque ? 2 : lastOnCredit ? 1 : 0, lastOnCredit ? 30 : 0, "20"}});
        boxes_.answer(MsgResult::Yes);
        if (cheque)
            for (const char* t : {"ITAU", "12345", "901"}) boxes_.answerInput(t);
        boxes_.answer(MsgResult::No);
        yesToAll([&] { click(button("btnFechar_5")); });
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        boxes_.clear();
        ASSERT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 0);
        ASSERT_EQ(inBooks(o) + openOf(o), 6500) << rowsOf(o, cheque);
        const qint64 pending = receivableOf(o, "O.S. PENDENTE%");
        ASSERT_GT(pending, 0) << rowsOf(o);
        if (lastOnCredit) {
            const qint64 last = sql(
                "SELECT MAX(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo "
                "FROM Pagamentos WHERE CodOs = ?)",
                {o});
            ASSERT_NE(last, pending) << rowsOf(o);
            settle(last, 0, 0, "optCaixa");
            ASSERT_EQ(inBooks(o), 4500) << rowsOf(o);
            boxes_.clear();
        }
        yesToAll([&] { alterAmount(pending, PtBr::formatUnits(2000 + raise, 2)); });
        ASSERT_EQ(inBooks(o) + openOf(o), 6500 + raise) << rowsOf(o, cheque);
        boxes_.clear();

        QString asked;
        const QString lower = recloseWithout(o, "MAO DE OBRA", &asked);
        ASSERT_EQ(asked, "0,00") << lower.toStdString();
        ASSERT_EQ(givenBack(lower), 0) << lower.toStdString();
        ASSERT_EQ(accounted(o, lower), 2500 + raise) << lower.toStdString() << "\n"
                                                     << rowsOf(o, cheque);
        boxes_.clear();
    }
    static qint64 cents(const QString& shown) {
        QString s = shown;
        s.remove(QLatin1Char('.'));
        const QStringList parts = s.split(QLatin1Char(','));
        if (parts.size() != 2) return -1;
        return parts[0].toLongLong() * 100 + parts[1].toLongLong();
    }
    std::vector<qint64> cashRowsOf(qint64 o) {
        std::vector<qint64> out;
        for (const QVariantList& r : db().rows(
                 "SELECT Codigo FROM Caixa WHERE CodPagamento IN (SELECT Codigo FROM Pagamentos "
                 "WHERE CodOs = ?) ORDER BY Codigo",
                 {o}))
            out.push_back(r[0].toLongLong());
        return out;
    }
    std::string recorded(qint64 o) {
        return rows("Pagamentos", "Codigo, AjustePago, CodAjustePago",
                    QStringLiteral("CodOs = %1").arg(o))
            .join("\n")
            .toStdString();
    }
};

}  // namespace

// The raise of 20,00 (20,00 typed up to 40,00) paid whole by the 20,00 held
// above the new price of 25,00: the client owes 45,00 and the books hold it.
// An item of 40,00 then put back (65,00): the client owes 85,00, the books
// hold 45,00, so the closing must ask 40,00, whether the money above the
// price was cash or a cheque held.
// The program asks 20,00 (cash and cheque alike): the 20,00 that paid the
// raise, of which nothing is recorded, is counted again as paying for the
// item, and the client ends owing 65,00, the raise lost.
TEST_F(RaiseRecordReview, DISABLED_AnItemPutBackAfterARaisePaidWholeIsAskedWhole) {
    for (const bool cheque : {false, true}) {
        SCOPED_TRACE(cheque ? "a cheque held last" : "cash");
        const qint64 o = order65();
        ASSERT_NO_FATAL_FAILURE(raiseThenLower(o, 2000, cheque));
        QString asked;
        const QString higher = recloseWithLine(o, "REGULAGEM", "40,00", &asked);
        EXPECT_EQ(cents(asked), 4000) << higher.toStdString() << "\n"
                                      << rowsOf(o, cheque) << "\n"
                                      << recorded(o);
        EXPECT_EQ(givenBack(higher), 0) << higher.toStdString();
        EXPECT_EQ(accounted(o, higher), 6500 + 2000) << higher.toStdString() << "\n"
                                                     << rowsOf(o, cheque);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// The same raise of 20,00 paid whole, then the newest cash row (the 20,00
// held above the price that paid it) deleted by hand in the cash book: the
// client still owes 45,00 and the books hold 25,00, so the next reclosing
// at the same price must ask 20,00.
// The program asks 0,00 ("Nada resta a pagar nesta O.S."): the 5,00 and the
// first 20,00 are read as settling the whole price of 25,00, and the client
// ends owing 25,00, the raise lost with the money that paid it.
TEST_F(RaiseRecordReview, DISABLED_TheMoneyThatPaidARaiseWholeDeletedIsAskedAgain) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(raiseThenLower(o, 2000));
    const std::vector<qint64> cash = cashRowsOf(o);
    ASSERT_EQ(cash.size(), 3u) << rowsOf(o);
    handEditCashRow(cash.back(), "");
    ASSERT_EQ(inBooks(o), 2500) << rowsOf(o);
    boxes_.clear();
    reopenOrder(o);
    QString asked;
    const QString again = recloseInCash(o, &asked);
    EXPECT_EQ(cents(asked), 2000) << again.toStdString() << "\n" << rowsOf(o) << "\n"
                                  << recorded(o);
    EXPECT_EQ(givenBack(again), 0) << again.toStdString();
    EXPECT_EQ(accounted(o, again), 4500) << again.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// The raise of 30,00 (20,00 typed up to 50,00) of which the 20,00 held above
// the price pays 20,00, the receivable asking the other 10,00: the client
// owes 55,00. The order then closed again as it stands: nothing asked,
// nothing given back, and the raise stays paid once: an item of 40,00 put
// back after is asked whole (95,00 owed: the books hold 45,00 and the
// receivable asks 10,00, so 40,00 is asked).
TEST_F(RaiseRecordReview, ClosedAgainAsItStandsTheRaisePaidInPartIsCountedOnce) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(raiseThenLower(o, 3000));
    QString asked;
    reopenOrder(o);
    const QString again = recloseInCash(o, &asked);
    EXPECT_EQ(cents(asked), 0) << again.toStdString();
    EXPECT_EQ(givenBack(again), 0) << again.toStdString();
    EXPECT_EQ(accounted(o, again), 5500) << again.toStdString() << "\n"
                                         << rowsOf(o) << "\n"
                                         << recorded(o);
    boxes_.clear();
    const QString higher = recloseWithLine(o, "MOTOR", "40,00", &asked);
    EXPECT_EQ(cents(asked), 4000) << higher.toStdString() << "\n" << rowsOf(o) << "\n"
                                  << recorded(o);
    EXPECT_EQ(givenBack(higher), 0) << higher.toStdString();
    EXPECT_EQ(accounted(o, higher), 6500 + 3000) << higher.toStdString() << "\n"
                                                 << rowsOf(o) << "\n"
                                                 << recorded(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// The same raise of 30,00 paid 20,00 by the money above the price (55,00
// owed), then a line of 5,00 added (5,00 asked and paid in cash: 60,00) and
// the order closed again without it, a second lower reclosing: the client
// owes 55,00 again, the books hold 50,00 and the sale's receivable still
// asks its 10,00 of the raise, so the 5,00 is given back and the receivable
// keeps asking 10,00.
// The program cuts the receivable's 10,00 as well ("Os documentos em aberto
// desta O.S. foram reduzidos em R$ 10,00") and still gives back 5,00: the
// client ends owing 45,00, the 10,00 of the raise let go.
TEST_F(RaiseRecordReview, DISABLED_ASecondLowerReclosingKeepsTheRestOfTheRaiseAsked) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(raiseThenLower(o, 3000));
    QString asked;
    const QString up = recloseWithLine(o, "REGULAGEM", "5,00", &asked);
    ASSERT_EQ(cents(asked), 500) << up.toStdString() << "\n" << rowsOf(o);
    ASSERT_EQ(accounted(o, up), 6000) << up.toStdString() << "\n" << rowsOf(o);
    boxes_.clear();
    const QString down = recloseWithout(o, "REGULAGEM", &asked);
    EXPECT_EQ(cents(asked), 0) << down.toStdString();
    EXPECT_EQ(givenBack(down), 500) << down.toStdString() << "\n" << rowsOf(o) << "\n"
                                    << recorded(o);
    EXPECT_EQ(openOf(o), 1000) << down.toStdString() << "\n" << rowsOf(o) << "\n"
                               << recorded(o);
    EXPECT_EQ(accounted(o, down), 5500) << down.toStdString() << "\n"
                                        << rowsOf(o) << "\n"
                                        << recorded(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// The last 20,00 on credit, its receivable settled into the cash book before
// the raise: it is the money above the price that pays 20,00 of the raise of
// 30,00 (the receivable of the sale asking the other 10,00; 55,00 owed).
// Its settlement then reversed (the receivable reopened, its money taken out
// of the cash book): the client still owes 55,00, the books hold 25,00, so
// the order's documents must ask 30,00: the reopened receivable its 20,00
// and the sale's the 10,00. Then the order closed again as it stands: it
// asks nothing more.
TEST_F(RaiseRecordReview, TheSettlementOfTheMoneyThatPaidARaiseReversed) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(raiseThenLower(o, 3000, false, true));
    const qint64 last = sql(
        "SELECT MAX(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM "
        "Pagamentos WHERE CodOs = ?)",
        {o});
    yesToAll([&] { pressOnReceivable(last, {MsgResult::Yes, MsgResult::Yes}); });
    EXPECT_EQ(inBooks(o), 2500) << rowsOf(o) << "\n" << recorded(o);
    EXPECT_EQ(openOf(o), 3000) << rowsOf(o) << "\n" << recorded(o);
    boxes_.clear();
    reopenOrder(o);
    QString asked;
    const QString again = recloseInCash(o, &asked);
    EXPECT_EQ(givenBack(again), 0) << again.toStdString();
    EXPECT_EQ(accounted(o, again), 5500) << again.toStdString() << "\n"
                                         << rowsOf(o) << "\n"
                                         << recorded(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
