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

// How the third and the last rows of the plan are paid: 0 in cash, 1 on
// credit in 30 days (its receivable settled into the cash book at once), 2 in
// a cheque held.
struct Shape {
    int third = 0, last = 0;
};

class RaiseRecordReview : public CounterReview {
  protected:
    void SetUp() override {
        CounterReview::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Desconto", "0"));
    }
    // The order of 65,00 on the custom plan: 5,00 in cash today, 20,00 on
    // the client's account in 30 days, then 20,00 and 20,00 paid as `shape`
    // says; the sale's receivable then typed up from 20,00 by `raise`.
    void closeAndRaise(qint64 o, qint64 raise, Shape shape) {
        const bool cheque = shape.third == 2 || shape.last == 2;
        ASSERT_TRUE(handOver(o));
        typeCustom({{0, 0, "5"},
                    {1, 30, "20"},
                    {shape.third, shape.third == 1 ? 30 : 0, "20"},
                    {shape.last, shape.last == 1 ? 30 : 0, "20"}});
        boxes_.answer(MsgResult::Yes);
        for (const int d : {shape.third, shape.last})
            if (d == 2)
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
        for (const QVariantList& r :
             db().rows("SELECT Codigo FROM ContasReceber WHERE Codigo <> ? AND Descricao LIKE "
                       "'O.S. PENDENTE%' AND CodPagamento IN (SELECT Codigo FROM Pagamentos "
                       "WHERE CodOs = ?) ORDER BY Codigo",
                       {pending, o})) {
            settle(r[0].toLongLong(), 0, 0, "optCaixa");
            boxes_.clear();
        }
        ASSERT_EQ(inBooks(o) + openOf(o), 6500) << rowsOf(o, cheque);
        yesToAll([&] { alterAmount(pending, PtBr::formatUnits(2000 + raise, 2)); });
        ASSERT_EQ(inBooks(o) + openOf(o), 6500 + raise) << rowsOf(o, cheque);
        boxes_.clear();
    }
    // The same, then the labour of 40,00 taken off (25,00): the sale's
    // charge goes whole, and the 20,00 held above the price pays the raise
    // as far as it goes; the receivable asks the rest, nothing is given
    // back. The client owes 25,00 and the raise.
    void raiseThenLower(qint64 o, qint64 raise, Shape shape = {}) {
        const bool cheque = shape.third == 2 || shape.last == 2;
        ASSERT_NO_FATAL_FAILURE(closeAndRaise(o, raise, shape));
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
    // The order closed and raised by 30,00 (closeAndRaise), then both lines
    // taken off at once (0,00): the 30,00 typed on is owed.
    void lowerToNothingAtOnce(qint64 o, Shape shape) {
        const bool cheque = shape.third == 2 || shape.last == 2;
        ASSERT_NO_FATAL_FAILURE(closeAndRaise(o, 3000, shape));
        reopenOrder(o);
        removeLine(o, "MAO DE OBRA");
        QString asked;
        const QString none = recloseWithout(o, "FILTRO", &asked);
        EXPECT_EQ(cents(asked), 0) << none.toStdString();
        EXPECT_EQ(accounted(o, none), 3000) << none.toStdString() << "\n"
                                            << rowsOf(o, cheque) << "\n"
                                            << recorded(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
    // The order raised and lowered with a raise of 30,00 (20,00 of it paid
    // by the newest cash row), that row deleted by hand in the cash book,
    // and the order closed again as it stands: 20,00 asked and paid in cash.
    void deleteThePayingRowAndAskItAgain(qint64 o) {
        ASSERT_NO_FATAL_FAILURE(raiseThenLower(o, 3000));
        const std::vector<qint64> cash = cashRowsOf(o);
        ASSERT_EQ(cash.size(), 3u) << rowsOf(o);
        handEditCashRow(cash.back(), "");
        boxes_.clear();
        reopenOrder(o);
        QString asked;
        const QString again = recloseInCash(o, &asked);
        ASSERT_EQ(cents(asked), 2000) << again.toStdString() << "\n" << rowsOf(o);
        ASSERT_EQ(accounted(o, again), 5500) << again.toStdString() << "\n" << rowsOf(o);
        boxes_.clear();
    }
    // The order of 65,00 on the custom plan: 5,00 in cash today, two sales
    // on the client's account of 10,00 each in 30 days, then 20,00 and
    // 20,00 in cash; `sales` their receivables, oldest first.
    void closeWithTwoSales(qint64 o, std::vector<qint64>& sales) {
        ASSERT_TRUE(handOver(o));
        typeCustom({{0, 0, "5"}, {1, 30, "10"}, {1, 30, "10"}, {0, 0, "20"}, {0, 0, "20"}});
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
        yesToAll([&] { click(button("btnFechar_5")); });
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        boxes_.clear();
        ASSERT_EQ(inBooks(o) + openOf(o), 6500) << rowsOf(o);
        sales.clear();
        for (const QVariantList& r : db().rows(
                 "SELECT Codigo FROM ContasReceber WHERE Descricao LIKE 'O.S. PENDENTE%' AND "
                 "CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?) ORDER BY Codigo",
                 {o}))
            sales.push_back(r[0].toLongLong());
        ASSERT_EQ(sales.size(), 2u) << rowsOf(o);
    }
    // Two sales on the client's account of 10,00 each, then 20,00 and 20,00
    // in cash (65,00); the newer sale typed up by 15,00 and the filter taken
    // off (40,00, `first` the closing's message): 55,00 owed. Then the sale
    // left open typed up by 15,00 more (70,00 owed), and the labour taken
    // off (0,00, `second` the closing's message): nothing asked.
    void raiseAtTwoReclosings(qint64 o, QString& first, QString& second) {
        std::vector<qint64> sales;
        ASSERT_NO_FATAL_FAILURE(closeWithTwoSales(o, sales));
        yesToAll([&] { alterAmount(sales[1], "25,00"); });
        boxes_.clear();
        ASSERT_EQ(inBooks(o) + openOf(o), 8000) << rowsOf(o);
        QString asked;
        first = recloseWithout(o, "FILTRO", &asked);
        EXPECT_EQ(cents(asked), 0) << first.toStdString();
        EXPECT_EQ(accounted(o, first), 4000 + 1500) << first.toStdString() << "\n"
                                                    << rowsOf(o) << "\n"
                                                    << recorded(o);
        boxes_.clear();
        const qint64 before = inBooks(o) + openOf(o);
        const qint64 open = sql(
            "SELECT MIN(Codigo) FROM ContasReceber WHERE Descricao LIKE 'O.S. PENDENTE%' AND "
            "IFNULL(Pago, 0) = 0 AND CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
            {o});
        ASSERT_GT(open, 0) << rowsOf(o);
        const qint64 stands =
            sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {open});
        yesToAll([&] { alterAmount(open, PtBr::formatUnits(stands + 1500, 2)); });
        boxes_.clear();
        ASSERT_EQ(inBooks(o) + openOf(o), before + 1500) << rowsOf(o);
        second = recloseWithout(o, "MAO DE OBRA", &asked);
        EXPECT_EQ(cents(asked), 0) << second.toStdString();
    }
    // Then the filter taken off too (0,00, `said` the closing's message):
    // nothing asked, 25,00 given back.
    void nothingLeftAfterAskingAgain(qint64 o, QString& said) {
        ASSERT_NO_FATAL_FAILURE(deleteThePayingRowAndAskItAgain(o));
        QString asked;
        said = recloseWithout(o, "FILTRO", &asked);
        EXPECT_EQ(cents(asked), 0) << said.toStdString();
        EXPECT_EQ(givenBack(said), 2500) << said.toStdString() << "\n" << rowsOf(o) << "\n"
                                         << recorded(o);
    }
    // The order's payments with what each records of a raise paid, for a
    // failure's message.
    std::string recorded(qint64 o) {
        return rows("Pagamentos", "Codigo, AjustePago",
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
// price was cash or a cheque held (not 20,00: the 20,00 that paid the raise
// counted again as paying for the item, the raise lost).
TEST_F(RaiseRecordReview, AnItemPutBackAfterARaisePaidWholeIsAskedWhole) {
    for (const bool cheque : {false, true}) {
        SCOPED_TRACE(cheque ? "a cheque held last" : "cash");
        const qint64 o = order65();
        ASSERT_NO_FATAL_FAILURE(raiseThenLower(o, 2000, {0, cheque ? 2 : 0}));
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
// at the same price must ask 20,00 (not 0,00: the 5,00 and the first 20,00
// read as settling the whole price of 25,00, the raise lost with the money
// that paid it).
TEST_F(RaiseRecordReview, TheMoneyThatPaidARaiseWholeDeletedIsAskedAgain) {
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
// the order closed again without it, a second lower reclosing: the raise
// money began to pay stays the client's debt, so the client owes 55,00
// again; the books hold 50,00 and the sale's receivable keeps asking its
// 10,00 of the raise, so the 5,00 is given back.
// It failed cutting the receivable's 10,00 as well ("Os documentos em aberto
// desta O.S. foram reduzidos em R$ 10,00") while giving back 5,00: the
// client ended owing 45,00, the rest of the raise let go.
TEST_F(RaiseRecordReview, ASecondLowerReclosingKeepsTheRestOfTheRaiseAsked) {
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

// The third or the last 20,00 on credit, its receivable settled into the
// cash book before the raise; the newest money above the price pays 20,00
// of the raise of 30,00 (the sale's receivable asking the other 10,00; 55,00
// owed). Then that settlement reversed (the receivable reopened, its money
// taken out of the cash book), whether its money paid the raise or not: the
// client still owes 55,00 and the books hold 25,00, so the order's documents
// must ask 30,00, the reopened receivable its 20,00 and the sale's the
// 10,00. Then the order closed again as it stands: it asks nothing more and
// gives nothing back.
TEST_F(RaiseRecordReview, TheSettlementOfMoneyAboveThePriceReversedAfterItPaidARaise) {
    struct Case {
        const char* name;
        Shape shape;
    };
    const std::vector<Case> cases = {
        {"the last, whose money paid the raise", {0, 1}},
        {"the third, the last in cash paying the raise", {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        ASSERT_NO_FATAL_FAILURE(raiseThenLower(o, 3000, c.shape));
        const qint64 settled = sql(
            "SELECT MAX(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM "
            "Pagamentos WHERE CodOs = ?)",
            {o});
        yesToAll([&] { pressOnReceivable(settled, {MsgResult::Yes, MsgResult::Yes}); });
        EXPECT_EQ(inBooks(o), 2500) << rowsOf(o) << "\n" << recorded(o);
        EXPECT_EQ(openOf(o), 3000) << rowsOf(o) << "\n" << recorded(o);
        boxes_.clear();
        reopenOrder(o);
        QString asked;
        const QString again = recloseInCash(o, &asked);
        EXPECT_EQ(cents(asked), 0) << again.toStdString();
        EXPECT_EQ(givenBack(again), 0) << again.toStdString();
        EXPECT_EQ(accounted(o, again), 5500) << again.toStdString() << "\n"
                                             << rowsOf(o) << "\n"
                                             << recorded(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// The raise of 30,00 paid 20,00 by a cheque held above the price (55,00
// owed), the cheque then cleared into the bank and un-cleared with its
// reversal: nothing changes what the client owes. The order then closed
// again as it stands (nothing asked or given back), and with an item of
// 40,00 put back (95,00 owed: 40,00 asked).
TEST_F(RaiseRecordReview, TheChequeThatPaidARaiseClearedAndUnCleared) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(raiseThenLower(o, 3000, {0, 2}));
    const qint64 cheque = chequeOf(o);
    yesToAll([&] { pressOnCheque(cheque, {}); });
    ASSERT_EQ(inBooks(o), 4500) << rowsOf(o, true);
    EXPECT_EQ(inBooks(o) + openOf(o), 5500) << rowsOf(o, true);
    boxes_.clear();
    yesToAll([&] { pressOnCheque(cheque, {}); });
    ASSERT_EQ(inBooks(o), 2500) << rowsOf(o, true);
    EXPECT_EQ(inBooks(o) + openOf(o), 5500) << rowsOf(o, true);
    boxes_.clear();
    reopenOrder(o);
    QString asked;
    const QString again = recloseInCash(o, &asked);
    EXPECT_EQ(cents(asked), 0) << again.toStdString();
    EXPECT_EQ(givenBack(again), 0) << again.toStdString();
    EXPECT_EQ(accounted(o, again), 5500) << again.toStdString() << "\n"
                                         << rowsOf(o, true) << "\n"
                                         << recorded(o);
    boxes_.clear();
    const QString higher = recloseWithLine(o, "MOTOR", "40,00", &asked);
    EXPECT_EQ(cents(asked), 4000) << higher.toStdString() << "\n"
                                  << rowsOf(o, true) << "\n"
                                  << recorded(o);
    EXPECT_EQ(accounted(o, higher), 9500) << higher.toStdString() << "\n"
                                          << rowsOf(o, true) << "\n"
                                          << recorded(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// The raise of 30,00 paid 20,00 by the money above the price, then the
// sale's receivable that still asks the other 10,00 deleted ("Excluir" in
// Contas a Receber). An item of 40,00 then put back: the 20,00 that paid the
// raise pays none of it, so the closing asks the item whole, 40,00, and
// gives nothing back. (What the sale left on the client's account after
// the deletion is the write-off's own matter, not read here.)
TEST_F(RaiseRecordReview, TheRestOfTheRaiseDeletedThenAnItemPutBackIsAskedWhole) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(raiseThenLower(o, 3000));
    const qint64 pending = receivableOf(o, "O.S. PENDENTE%");
    frmMoviContasPR* f = accounts();
    ListView* l = f->list(Accounts::Table::Receber);
    const int i = listRowOf(l, pending);
    ASSERT_GT(i, 0);
    l->setSelectedIndex(i);
    boxes_.setLenient(true);
    QTest::mouseClick(ctl<QPushButton>(f, "btnExcluir"), Qt::LeftButton);
    boxes_.setLenient(false);
    Forms::discardAll();
    boxes_.clear();
    ASSERT_EQ(sql("SELECT COUNT(*) FROM ContasReceber WHERE Codigo = ?", {pending}), 0);
    ASSERT_EQ(inBooks(o), 4500) << rowsOf(o);
    QString asked;
    const QString higher = recloseWithLine(o, "MOTOR", "40,00", &asked);
    EXPECT_EQ(cents(asked), 4000) << higher.toStdString() << "\n" << rowsOf(o) << "\n"
                                  << recorded(o);
    EXPECT_EQ(givenBack(higher), 0) << higher.toStdString();
    EXPECT_EQ(brokenChains(), QStringList());
}

// Two sales on the client's account of 10,00 each, both typed up by 15,00
// (30,00 typed on), then 20,00 and 20,00 in cash: the labour of 40,00 taken
// off (25,00), both sales' charges go, and the 20,00 held above the price
// pays 20,00 of the two raises: the sales' receivables ask the other 10,00,
// nothing is given back, the client owes 55,00. An item of 40,00 then put
// back (95,00 owed) is asked whole: 40,00 (not 25,00: the 15,00 that paid
// the older sale's raise whole counted again as paying for the item, the
// client owing 80,00).
TEST_F(RaiseRecordReview, MoneyAboveThePricePayingRaisesOnTwoPayments) {
    const qint64 o = order65();
    std::vector<qint64> sales;
    ASSERT_NO_FATAL_FAILURE(closeWithTwoSales(o, sales));
    for (const qint64 sale : sales) {
        yesToAll([&] { alterAmount(sale, "25,00"); });
        boxes_.clear();
    }
    ASSERT_EQ(inBooks(o) + openOf(o), 9500) << rowsOf(o);
    QString asked;
    const QString lower = recloseWithout(o, "MAO DE OBRA", &asked);
    EXPECT_EQ(cents(asked), 0) << lower.toStdString();
    EXPECT_EQ(givenBack(lower), 0) << lower.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(accounted(o, lower), 5500) << lower.toStdString() << "\n"
                                         << rowsOf(o) << "\n"
                                         << recorded(o);
    boxes_.clear();
    const qint64 before = inBooks(o) + openOf(o);
    const QString higher = recloseWithLine(o, "MOTOR", "40,00", &asked);
    EXPECT_EQ(cents(asked), 9500 - before)
        << higher.toStdString() << "\n" << rowsOf(o) << "\n" << recorded(o);
    EXPECT_EQ(givenBack(higher), 0) << higher.toStdString();
    EXPECT_EQ(accounted(o, higher), 9500) << higher.toStdString() << "\n"
                                          << rowsOf(o) << "\n"
                                          << recorded(o);
    EXPECT_EQ(brokenChains(), QStringList());
    expectAccountFollowsTheSales(o);
}

// The raise of 30,00 paid 20,00 by the newest cash row (its record kept),
// that row then deleted by hand and the order closed again at the same
// price: 20,00 asked and paid in cash (55,00 owed, the books holding 45,00
// and the receivable 10,00). The record on the payment whose money was
// deleted is still there. Then an item of 40,00 put back: 95,00 owed, 40,00 asked.
TEST_F(RaiseRecordReview, AnItemPutBackAfterTheMoneyThatPaidARaiseWasDeletedAndAskedAgain) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(deleteThePayingRowAndAskItAgain(o));
    QString asked;
    const QString said = recloseWithLine(o, "MOTOR", "40,00", &asked);
    EXPECT_EQ(cents(asked), 4000) << said.toStdString() << "\n" << rowsOf(o) << "\n"
                                  << recorded(o);
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_EQ(accounted(o, said), 9500) << said.toStdString() << "\n"
                                        << rowsOf(o) << "\n"
                                        << recorded(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// Then the filter taken off too (0,00): the client owes the 30,00 typed on.
// The 20,00 asked again paid the raise in the deleted money's place, so the
// raise stays paid 20,00 and its receivable keeps asking the other 10,00
// (as when no money was deleted): the books hold 45,00, 25,00 is given
// back, the client owes 30,00.
// It failed giving back 25,00 and cutting the receivable's 10,00 as well
// ("reduzidos em R$ 10,00 ao que ela cobra agora (R$ 0,00)"): the client
// ended owing 20,00, the rest of the raise let go.
TEST_F(RaiseRecordReview, NothingLeftAfterTheMoneyThatPaidARaiseWasDeletedAndAskedAgain) {
    const qint64 o = order65();
    QString said;
    ASSERT_NO_FATAL_FAILURE(nothingLeftAfterAskingAgain(o, said));
    EXPECT_EQ(accounted(o, said), 3000) << said.toStdString() << "\n"
                                        << rowsOf(o) << "\n"
                                        << recorded(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// The same reclosing to nothing: what it gives back is what it gives back
// with no money deleted, 25,00, the 20,00 asked again in the deleted
// money's place paying the raise as that money did; the books keep the
// 20,00 of the raise paid.
// It failed giving back 45,00, every cent held: the raise's record stayed
// on the payment whose money was deleted, holding nothing, and the money
// asked again counted as money above the price.
TEST_F(RaiseRecordReview, NothingLeftAfterThePayingMoneyWasAskedAgainGivesBackAsBefore) {
    const qint64 o = order65();
    QString said;
    ASSERT_NO_FATAL_FAILURE(nothingLeftAfterAskingAgain(o, said));
    EXPECT_EQ(inBooks(o) - givenBack(said), 2000) << said.toStdString() << "\n"
                                                  << rowsOf(o) << "\n"
                                                  << recorded(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// The raise of 30,00 paid 20,00 by a cheque held above the price (55,00
// owed), the cheque then typed down by hand from 20,00 to 10,00 in Relação de
// Cheques (every question Sim): the 10,00 typed off is given up, the client
// owes 45,00, which the books, the cheque and the receivable hold. The order
// closed again as it stands asks nothing and gives nothing back.
TEST_F(RaiseRecordReview, TheChequeThatPaidARaiseTypedDown) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(raiseThenLower(o, 3000, {0, 2}));
    typeChequeOver(chequeOf(o), "10,00");
    const QString typed = boxes_.texts().join(" | ");
    EXPECT_EQ(inBooks(o) + openOf(o), 4500) << typed.toStdString() << "\n"
                                            << rowsOf(o, true) << "\n"
                                            << recorded(o);
    boxes_.clear();
    reopenOrder(o);
    QString asked;
    const QString again = recloseInCash(o, &asked);
    EXPECT_EQ(cents(asked), 0) << typed.toStdString() << "\n"
                               << again.toStdString() << "\n"
                               << rowsOf(o, true) << "\n"
                               << recorded(o);
    EXPECT_EQ(givenBack(again), 0) << again.toStdString();
    EXPECT_EQ(accounted(o, again), 4500) << again.toStdString() << "\n"
                                         << rowsOf(o, true) << "\n"
                                         << recorded(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// The raise of 20,00 paid whole by the last 20,00, on credit and settled
// into the cash book (45,00 owed), then that settlement reversed: the
// client still owes 45,00, the books hold 25,00, so the reopened receivable
// asks its 20,00; the order closed again as it stands asks nothing more.
// (Not the receivable and its sale reopened at 0,00 and nothing asked by
// the reclosing: the client owing 25,00, the raise lost with the money that
// paid it.)
TEST_F(RaiseRecordReview, TheSettlementThatPaidARaiseWholeReversed) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(raiseThenLower(o, 2000, {0, 1}));
    const qint64 settled = sql(
        "SELECT MAX(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM "
        "Pagamentos WHERE CodOs = ?)",
        {o});
    yesToAll([&] { pressOnReceivable(settled, {MsgResult::Yes, MsgResult::Yes}); });
    EXPECT_EQ(inBooks(o), 2500) << rowsOf(o);
    EXPECT_EQ(openOf(o), 2000) << rowsOf(o);
    boxes_.clear();
    reopenOrder(o);
    QString asked;
    const QString again = recloseInCash(o, &asked);
    EXPECT_EQ(cents(asked), 0) << again.toStdString();
    EXPECT_EQ(givenBack(again), 0) << again.toStdString();
    EXPECT_EQ(accounted(o, again), 4500) << again.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// Two sales on the client's account of 10,00 each, then 20,00 and 20,00 in
// cash (65,00). The newer sale typed up by 15,00 and the filter taken off
// (40,00): the older sale is cut whole and the newer to 10,00, 5,00 of the
// money above the price paying the raise (recorded on the raised sale's
// payment), 55,00 owed. Then the sale left open typed up by 15,00 more
// (10,00 to 25,00: 70,00 owed) and the labour taken off (0,00): the client
// owes the 30,00 typed on. Money began to pay that sale's raise, so all it
// still asks, 25,00, stays asked; the books hold 45,00, of which 5,00 paid
// a raise, so the other 40,00 is given back; the client's account owes
// what the open sales ask.
// It failed cutting the sale's 25,00 with the order's charge while giving
// back 40,00 ("passam o total da O.S. em R$ 40,00"): the client ended owing
// 5,00, 25,00 of the raises let go.
TEST_F(RaiseRecordReview, OneCashPaymentPayingRaisesAtTwoLowerReclosings) {
    const qint64 o = order65();
    QString first, second;
    ASSERT_NO_FATAL_FAILURE(raiseAtTwoReclosings(o, first, second));
    // (What the first gave back is still in the books: the second's message
    // names it again with the rest held above the price.)
    EXPECT_EQ(givenBack(second), 4000) << second.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(openOf(o), 2500) << second.toStdString() << "\n" << rowsOf(o) << "\n"
                               << recorded(o);
    EXPECT_EQ(accounted(o, second), 3000)
        << first.toStdString() << "\n"
        << second.toStdString() << "\n"
        << rowsOf(o) << "\n"
        << recorded(o);
    EXPECT_EQ(brokenChains(), QStringList());
    expectAccountFollowsTheSales(o);
}

// The same second lower reclosing: whatever it leaves of the raises, the
// sale it cuts and the client's account fall together, so the account owes
// exactly what the unpaid sales ask.
// It failed marking the newer sale paid at 10,00 while the client's account
// still owed those 10,00: the sale's own amount there was the raise kept at
// the first reclosing, and the cut took it off the receivable alone.
TEST_F(RaiseRecordReview, TheSaleCutAtASecondLowerReclosingLeavesItsAccountOwingNothing) {
    const qint64 o = order65();
    QString first, second;
    ASSERT_NO_FATAL_FAILURE(raiseAtTwoReclosings(o, first, second));
    expectAccountFollowsTheSales(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// The order closed with 5,00 in cash, 20,00 on the client's account and the
// last two 20,00 as `shape` says, the sale's receivable typed up by 30,00
// (95,00 owed); then both lines taken off at once (0,00): the client owes
// the 30,00 typed on. The books and the cheques held hold 45,00 and the
// receivable asks 50,00: whatever is given back, the books less that, with
// what the documents still ask, must hold 30,00, whichever money is held.
TEST_F(RaiseRecordReview, EveryLineTakenOffAtOnceKeepsTheRaiseOwed) {
    for (const Shape shape : {Shape{0, 0}, Shape{0, 2}}) {
        SCOPED_TRACE(shape.last == 2 ? "one cheque held" : "cash");
        const qint64 o = order65();
        ASSERT_NO_FATAL_FAILURE(lowerToNothingAtOnce(o, shape));
    }
}

// The same with both 20,00 in cheques held: the cheques go back as they
// are, so the 30,00 typed on is asked again on the receivable.
// It failed cutting the receivable's 50,00 and giving back 45,00 ("passam
// o total da O.S. em R$ 45,00"): the client ended owing nothing, the 30,00
// typed on let go because the money above the price was paper (with cash,
// or one cheque and cash, it was kept).
TEST_F(RaiseRecordReview, EveryLineTakenOffAtOnceWithChequesHeldKeepsTheRaiseOwed) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(lowerToNothingAtOnce(o, {2, 2}));
}

// The order closed with 5,00 in cash, 20,00 on the client's account and
// both last 20,00 in cheques held, the sale's receivable typed up by 10,00
// (75,00 owed); then the labour taken off (25,00): the cheques take the
// sale's whole charge in its place and hold 20,00 above the price. Neither
// cheque can go back as it is (the price needs 20,00 of them beside the
// cash), so the paper held above the price pays the 10,00 typed on as cash
// would: 10,00 is given back and nothing but the cheques is asked (the
// books less what is given back, with the cheques held, hold 35,00).
// It failed asking the 10,00 again on the receivable while giving back
// 20,00 ("passam o total da O.S. em R$ 20,00"): money asked and given back
// at once, as though both cheques went back.
TEST_F(RaiseRecordReview, ChequesThatCannotGoBackPayTheRaiseAboveThePrice) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(closeAndRaise(o, 1000, {2, 2}));
    const qint64 sale = receivableOf(o, "O.S. PENDENTE%");
    QString asked;
    const QString lower = recloseWithout(o, "MAO DE OBRA", &asked);
    EXPECT_EQ(cents(asked), 0) << lower.toStdString();
    EXPECT_EQ(givenBack(lower), 1000) << lower.toStdString() << "\n" << rowsOf(o, true);
    EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ? AND "
                  "IFNULL(Pago, 0) = 0",
                  {sale}),
              0)
        << rowsOf(o, true);
    EXPECT_EQ(accounted(o, lower), 3500) << lower.toStdString() << "\n"
                                         << rowsOf(o, true) << "\n"
                                         << recorded(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
