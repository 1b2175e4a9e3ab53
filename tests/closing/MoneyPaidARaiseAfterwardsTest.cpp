// An order whose sale receivable was typed up by hand, then closed again for
// so much less that money held above the price pays part of that raise:
// what happens to the order afterwards, when the money that paid the raise
// goes (its cash row deleted by hand), or when the money above the price is
// a cheque held rather than cash. Every step through the real windows; the
// figures read back from the data file with plain SQL, in cents: what the
// client owes is the order's price and what was typed on by hand, and the
// books and the open documents must hold it, whichever money paid what.
#include "closing/CounterReviewFixture.h"

namespace {

class MoneyPaidARaiseAfterwards : public CounterReview {
  protected:
    void SetUp() override {
        CounterReview::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Desconto", "0"));
    }
    // The order of 65,00 on the custom plan: 5,00 in cash today, 20,00 on
    // the client's account in 30 days, then 20,00 and 20,00 today, the last
    // `cheques` of those two in a cheque each, the others in cash. The
    // sale's receivable typed up from 20,00 to 50,00 (30,00 typed on), and
    // the labour of 40,00 taken off (25,00): the sale's charge goes whole,
    // the 20,00 held above the price pays 20,00 of the raise, the receivable
    // asks the other 10,00 and nothing is given back. The client owes
    // 25,00 + 30,00 = 55,00.
    void raiseThenLower(qint64 o, int cheques) {
        const bool lastIsCheque = cheques > 0;
        ASSERT_TRUE(handOver(o));
        typeCustom({{0, 0, "5"},
                    {1, 30, "20"},
                    {cheques > 1 ? 2 : 0, 0, "20"},
                    {lastIsCheque ? 2 : 0, 0, "20"}});
        boxes_.answer(MsgResult::Yes);
        for (int k = 0; k < cheques; ++k)
            for (const char* t : {"ITAU", "12345", "901"}) boxes_.answerInput(t);
        boxes_.answer(MsgResult::No);
        yesToAll([&] { click(button("btnFechar_5")); });
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        boxes_.clear();
        ASSERT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 0);
        ASSERT_EQ(inBooks(o) + openOf(o), 6500) << rowsOf(o, lastIsCheque);
        const qint64 pending = receivableOf(o, "O.S. PENDENTE%");
        ASSERT_GT(pending, 0) << rowsOf(o);
        yesToAll([&] { alterAmount(pending, "50,00"); });
        ASSERT_EQ(inBooks(o) + openOf(o), 9500) << rowsOf(o, lastIsCheque);
        boxes_.clear();

        QString asked;
        const QString lower = recloseWithout(o, "MAO DE OBRA", &asked);
        ASSERT_EQ(asked, "0,00") << lower.toStdString();
        ASSERT_EQ(accounted(o, lower), 2500 + 3000) << lower.toStdString() << "\n"
                                                    << rowsOf(o, lastIsCheque);
        ASSERT_EQ(givenBack(lower), 0) << lower.toStdString();
        boxes_.clear();
    }
    // A figure as a window shows it ("1.234,56"), in cents; -1 when not one.
    static qint64 cents(const QString& shown) {
        QString s = shown;
        s.remove(QLatin1Char('.'));
        const QStringList parts = s.split(QLatin1Char(','));
        if (parts.size() != 2) return -1;
        return parts[0].toLongLong() * 100 + parts[1].toLongLong();
    }
    // The order raised and lowered so, an item of 40,00 put back and the
    // order closed again; then its cheques cleared.
    void putAnItemBack(int cheques) {
        const qint64 o = order65();
        ASSERT_NO_FATAL_FAILURE(raiseThenLower(o, cheques));
        QString asked;
        const QString higher = recloseWithLine(o, "REGULAGEM", "40,00", &asked);
        EXPECT_EQ(asked, "40,00") << higher.toStdString() << "\n" << rowsOf(o, cheques > 0);
        EXPECT_EQ(givenBack(higher), 0) << higher.toStdString();
        EXPECT_EQ(accounted(o, higher), 6500 + 3000) << higher.toStdString() << "\n"
                                                     << rowsOf(o, cheques > 0);
        boxes_.clear();
        for (const QVariantList& r :
             db().rows("SELECT Codigo FROM Cheques WHERE CodPagamento IN (SELECT Codigo FROM "
                       "Pagamentos WHERE CodOs = ?) ORDER BY Codigo",
                       {o})) {
            yesToAll([&] { pressOnCheque(r[0].toLongLong(), {}); });
            EXPECT_EQ(inBooks(o) + openOf(o), 6500 + 3000) << rowsOf(o, true);
        }
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
    // The order's cash book rows, oldest first.
    std::vector<qint64> cashRowsOf(qint64 o) {
        std::vector<qint64> out;
        for (const QVariantList& r : db().rows(
                 "SELECT Codigo FROM Caixa WHERE CodPagamento IN (SELECT Codigo FROM Pagamentos "
                 "WHERE CodOs = ?) ORDER BY Codigo",
                 {o}))
            out.push_back(r[0].toLongLong());
        return out;
    }
};

}  // namespace

// After the lower reclosing, one of the order's cash rows deleted by hand in
// the cash book (its money taken back out), or typed down to 10,00, then the
// order closed again as it stands. The client still owes 55,00; the books
// hold 45,00 less what the row lost, the receivable asks 10,00 (and the
// cheque held 20,00 where the last 20,00 is a cheque), so the reclosing must
// ask exactly what the row lost (5,00, 10,00 or 20,00), whichever row it
// was.
// It failed asking 0,00 while nothing recorded that 20,00 of the cash paid
// the raise: the payments read as settling the order's 25,00 with money to
// spare (the client ended owing up to 20,00 less than the 55,00). Where the
// row deleted is the one whose money paid the raise, that part of the raise
// is owed again as well as the row's share of the price.
TEST_F(MoneyPaidARaiseAfterwards, ACashRowDeletedAfterItPaidARaiseIsAskedAgain) {
    struct Case {
        const char* name;
        bool lastIsCheque;
        size_t row;         // of the order's cash rows, oldest first
        const char* typed;  // "": deleted
        qint64 asks;
    };
    const std::vector<Case> cases = {
        {"the 5,00 deleted", false, 0, "", 500},
        {"the first 20,00 deleted", false, 1, "", 2000},
        {"the newest 20,00 deleted (it paid the raise)", false, 2, "", 2000},
        {"the newest 20,00 typed down to 10,00", false, 2, "10,00", 1000},
        {"a cheque last, the 5,00 deleted", true, 0, "", 500},
        {"a cheque last, the 20,00 deleted", true, 1, "", 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        ASSERT_NO_FATAL_FAILURE(raiseThenLower(o, c.lastIsCheque ? 1 : 0));
        const std::vector<qint64> cash = cashRowsOf(o);
        ASSERT_EQ(cash.size(), c.lastIsCheque ? 2u : 3u) << rowsOf(o);
        const qint64 held = inBooks(o);
        handEditCashRow(cash[c.row], QString::fromLatin1(c.typed));
        ASSERT_EQ(inBooks(o), held - c.asks) << rowsOf(o);
        boxes_.clear();
        reopenOrder(o);
        QString asked;
        const QString again = recloseInCash(o, &asked);
        EXPECT_EQ(cents(asked), c.asks) << again.toStdString() << "\n" << rowsOf(o, c.lastIsCheque);
        EXPECT_EQ(givenBack(again), 0) << again.toStdString();
        EXPECT_EQ(accounted(o, again), 5500) << again.toStdString() << "\n"
                                             << rowsOf(o, c.lastIsCheque);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// The same order with the last 20,00 in a cheque held, or in cash: the money
// above the price pays the raise alike. An item of 40,00 then put back
// (65,00): the client owes 65,00 and the 30,00 typed on, 95,00; the closing
// asks 40,00 (what the books hold, the cheques held and the receivable's
// 10,00 leave). The cheques then cleared into the bank: nothing changes what
// the client owes.
// It failed asking 20,00 while nothing recorded what of the money paid the
// raise: that money was counted again as paying for the item.
TEST_F(MoneyPaidARaiseAfterwards, AnItemPutBackIsAskedWholeWhicheverMoneyPaidTheRaise) {
    for (const int cheques : {0, 1}) {
        SCOPED_TRACE(cheques ? "a cheque held last" : "cash");
        ASSERT_NO_FATAL_FAILURE(putAnItemBack(cheques));
    }
}

// The same with both 20,00 in cheques held, the only cash the 5,00: the
// 45,00 held and received stand 20,00 above the price of 25,00 as the cash
// does, so the lower reclosing must leave the order as with cash: nothing
// given back, the receivable asking the 10,00 of the raise the 20,00 does
// not pay, the client owing 55,00; then the item of 40,00 put back asked
// whole (95,00 owed).
// It failed where the lower reclosing cut the sale's receivable to nothing,
// the 30,00 typed on with it, and gave back 20,00 ("passam o total da O.S.
// em R$ 20,00"): the client owed 5,00 + 40,00 of cheques - 20,00 = 25,00,
// the whole raise let go because the money above the price was paper
// rather than cash (with one cheque and the other 20,00 in cash it was
// kept).
TEST_F(MoneyPaidARaiseAfterwards, ChequesHeldAboveThePricePayTheRaiseAsCashDoes) {
    ASSERT_NO_FATAL_FAILURE(putAnItemBack(2));
}

// The same order, then the filter taken off too (0,00): the 20,00 that paid
// the raise stays its payment (the raise stays paid), so 25,00 is given
// back, whether that 20,00 is cash or a cheque held; and the raise money
// began to pay stays the client's debt, so the sale's receivable keeps
// asking the other 10,00 of it. The client owes the 30,00 typed on: the
// books and the open documents less what is given back hold it.
// It failed giving back 45,00 while nothing recorded what of the money paid
// the raise; and then cutting the receivable's 10,00 with the order's
// charge, the client owing 20,00.
TEST_F(MoneyPaidARaiseAfterwards, NothingLeftGivesBackAlikeWhicheverMoneyPaidTheRaise) {
    for (const int cheques : {0, 1}) {
        SCOPED_TRACE(cheques);
        const bool cheque = cheques > 0;
        const qint64 o = order65();
        ASSERT_NO_FATAL_FAILURE(raiseThenLower(o, cheques));
        QString asked;
        const QString none = recloseWithout(o, "FILTRO", &asked);
        EXPECT_EQ(asked, "0,00") << none.toStdString();
        EXPECT_EQ(givenBack(none), 2500) << none.toStdString() << "\n" << rowsOf(o, cheque);
        EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ? AND "
                      "IFNULL(Pago, 0) = 0",
                      {receivableOf(o, "O.S. PENDENTE%")}),
                  1000)
            << none.toStdString() << "\n"
            << rowsOf(o, cheque);
        EXPECT_EQ(accounted(o, none), 3000) << none.toStdString() << "\n" << rowsOf(o, cheque);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// The same lower reclosing, then the 10,00 the receivable still asks of the
// raise paid into the cash book: the client has paid the 55,00 he owes.
// Then the order closed again with a line of 40,00 added (65,00 + 30,00
// owed: 40,00 asked, nothing given back), or with the filter taken off too
// (0,00 + 30,00 owed: 25,00 given back).
// It failed while nothing recorded what of the money paid the raise: that
// money was counted again as paying for the items.
TEST_F(MoneyPaidARaiseAfterwards, TheRestOfTheRaisePaidThenClosedAgain) {
    struct Case {
        const char* name;
        bool addLine;  // else the filter taken off
        qint64 asks, back, owes;
    };
    const std::vector<Case> cases = {
        {"a line of 40,00 added", true, 4000, 0, 9500},
        {"the filter taken off", false, 0, 2500, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        ASSERT_NO_FATAL_FAILURE(raiseThenLower(o, 0));
        settle(receivableOf(o, "O.S. PENDENTE%"), 0, 0, "optCaixa");
        ASSERT_EQ(inBooks(o), 5500) << rowsOf(o);
        ASSERT_EQ(openOf(o), 0) << rowsOf(o);
        boxes_.clear();
        QString asked;
        const QString said = c.addLine ? recloseWithLine(o, "REGULAGEM", "40,00", &asked)
                                       : recloseWithout(o, "FILTRO", &asked);
        EXPECT_EQ(cents(asked), c.asks) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(givenBack(said), c.back) << said.toStdString() << "\n" << rowsOf(o);
        // (What the closing asks is paid in cash as it closes.)
        EXPECT_EQ(accounted(o, said), c.owes) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
