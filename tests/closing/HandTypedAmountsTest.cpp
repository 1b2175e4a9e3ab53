// Amounts typed by hand over a document (a raise or a cut of a receivable, a
// cheque, a sale, the cash tab): what was typed stays asked across reclosings,
// reversals and settlements, and money above the price pays a raise first.
#include <QComboBox>
#include <QRegularExpression>
#include <QTabWidget>
#include <functional>
#include <vector>

#include "closing/ActedMeanwhileSteps.h"
#include "closing/ChequesInInstalmentsSteps.h"
#include "closing/CounterOrderFixture.h"
#include "closing/DeletedReceivableSteps.h"
#include "closing/EveryPlanSteps.h"
#include "closing/OtherSideSteps.h"
#include "closing/PlansAboveTheOrderSteps.h"
#include "closing/SettleAllOpenSteps.h"
#include "closing/SettleEverythingSteps.h"
#include "closing/TypedOnFixture.h"
#include "closing/TypedUpAndReclosedSteps.h"
#include "common/Funcoes.h"
#include "finance/CreditSales.h"
#include "finance/frmMoviFiados.h"

// An order whose sale receivable was typed up by hand, then closed again for
// so much less that money held above the price pays that raise, whole or in
// part; then what the order goes through afterwards: an item put back, the
// paying money taken out of the books, the order closed again lower a
// second time, a settlement of the paying money reversed. Every step through
// the real windows; the figures read back from the data file with plain SQL,
// in cents: what the client owes is the order's price and what was typed on
// by hand, and the books and the open documents must hold it.
namespace raise_record {

namespace {

// How the third and the last rows of the plan are paid: 0 in cash, 1 on
// credit in 30 days (its receivable settled into the cash book at once), 2 in
// a cheque held.
struct Shape {
    int third = 0, last = 0;
};

class RaiseRecord : public CounterOrder {
  protected:
    void SetUp() override {
        CounterOrder::SetUp();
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
TEST_F(RaiseRecord, AnItemPutBackAfterARaisePaidWholeIsAskedWhole) {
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
TEST_F(RaiseRecord, TheMoneyThatPaidARaiseWholeDeletedIsAskedAgain) {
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
TEST_F(RaiseRecord, ClosedAgainAsItStandsTheRaisePaidInPartIsCountedOnce) {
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
TEST_F(RaiseRecord, ASecondLowerReclosingKeepsTheRestOfTheRaiseAsked) {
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
TEST_F(RaiseRecord, TheSettlementOfMoneyAboveThePriceReversedAfterItPaidARaise) {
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
TEST_F(RaiseRecord, TheChequeThatPaidARaiseClearedAndUnCleared) {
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
TEST_F(RaiseRecord, TheRestOfTheRaiseDeletedThenAnItemPutBackIsAskedWhole) {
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
TEST_F(RaiseRecord, MoneyAboveThePricePayingRaisesOnTwoPayments) {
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
TEST_F(RaiseRecord, AnItemPutBackAfterTheMoneyThatPaidARaiseWasDeletedAndAskedAgain) {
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
TEST_F(RaiseRecord, NothingLeftAfterTheMoneyThatPaidARaiseWasDeletedAndAskedAgain) {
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
TEST_F(RaiseRecord, NothingLeftAfterThePayingMoneyWasAskedAgainGivesBackAsBefore) {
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
TEST_F(RaiseRecord, TheChequeThatPaidARaiseTypedDown) {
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
TEST_F(RaiseRecord, TheSettlementThatPaidARaiseWholeReversed) {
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
TEST_F(RaiseRecord, OneCashPaymentPayingRaisesAtTwoLowerReclosings) {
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
TEST_F(RaiseRecord, TheSaleCutAtASecondLowerReclosingLeavesItsAccountOwingNothing) {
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
TEST_F(RaiseRecord, EveryLineTakenOffAtOnceKeepsTheRaiseOwed) {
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
TEST_F(RaiseRecord, EveryLineTakenOffAtOnceWithChequesHeldKeepsTheRaiseOwed) {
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
TEST_F(RaiseRecord, ChequesThatCannotGoBackPayTheRaiseAboveThePrice) {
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

}  // namespace raise_record

// A custom plan's on-credit row (a sale on the client's account with its
// pending receivable) whose receivable is typed up by hand in Contas a
// Receber ("Alterar"), the order then reopened and items taken off: the
// reclosing lowers the receivable as it stands, what was typed on it
// included, not only the sale's own amount. The client is never left asked
// for money on an order whose closing says money is to be given back, and the
// client's account never owes (nor credits) more than what is left of it.
// Every figure is read back from the data file with plain SQL, in cents.
namespace typed_on_sale {

namespace {

class TypedOnSale : public TypedOnFixture {
  public:
    // Discounts up to 10% allowed.
    void freshOrder() { TypedOnFixture::freshOrder("Desconto", "0,10"); }
    qint64 open() { return openReceivables(false); }
};

}  // namespace

// An order of 100,00 closed with 4,00 off on a custom plan: 50,00 on the
// client's account and a cheque of 46,00. The on-credit row's receivable
// typed up to 55,00, the order reopened and items taken off. What the client
// is still asked, what the account and the books hold, and what the closing
// says, as a workshop owner reckons them:
TEST_F(TypedOnSale, AReceivableRaisedOverItsSaleGoesWhole) {
    struct Case {
        const char* name;
        std::function<void(TypedOnSale&)> story;
        bool filterToo;      // the order comes down to 25,00, else to 50,00
        qint64 books;        // what the client paid, in the three books
        const char* said;    // in the closing's message
        const char* unsaid;  // never in it ("" for none)
        // Reopened again and given a 40,00 service: what is asked (the order
        // less what the client paid for it: the cheque, the discount, the
        // money received on the account).
        qint64 lacks;
    };
    const std::vector<Case> cases = {
        // Down to 50,00: the cheque and the discount pay for it all; the
        // raised receivable, all of whose 50,00 is gone, asks nothing, and
        // nothing is to be given back.
        {"raised, down to 50,00", [](TypedOnSale& t) { t.typeOver(t.onCredit(), "55,00"); }, false,
         0, "reduzidos em R$ 55,00", "devolver", 4000},
        // Down to 25,00, the 4,00 discount kept: 21,00 is asked, so 25,00
        // of the cheque is above it.
        {"raised, down to 25,00", [](TypedOnSale& t) { t.typeOver(t.onCredit(), "55,00"); }, true,
         0, "em R$ 25,00 (dinheiro recebido ou cheques): valor a devolver", "", 1500},
        // 20,00 paid on the raised receivable, its remainder (35,00) open,
        // down to 50,00: the 20,00 stays paid, the remainder goes, and the
        // cheque with the 20,00 pass what the order asks (46,00, the
        // discount kept) by 20,00.
        {"raised, 20,00 paid on it, down to 50,00",
         [](TypedOnSale& t) {
             t.typeOver(t.onCredit(), "55,00");
             t.settle(t.onCredit(), 2000);
         },
         false, 2000, "em R$ 20,00 (dinheiro recebido ou cheques): valor a devolver", "", 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder();
        closeCustomPlan();
        c.story(*this);
        reopenOrder();
        takeOff(c.filterToo);
        ASSERT_TRUE(handOver(os));
        const QString said = closeOnEarlierPayments();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
        if (*c.unsaid) {
            EXPECT_FALSE(said.contains(QString::fromUtf8(c.unsaid))) << said.toStdString();
        }
        EXPECT_EQ(books(), c.books);
        // Nothing is asked of the client: not in Contas a Receber, not on
        // the account, and the sale is paid.
        EXPECT_EQ(open(), 0);
        EXPECT_FALSE(open() > 0 && said.contains("devolver")) << said.toStdString();
        EXPECT_EQ(code("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND "
                       "IFNULL(Valor, 0) <= 0"),
                  0);
        EXPECT_EQ(code("SELECT COUNT(*) FROM Fiados WHERE IFNULL(Pago, 0) = 0"), 0);
        EXPECT_EQ(cents("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM "
                        "ContaFiado"),
                  0);
        // The account credits what the client paid on it, no more, no less.
        EXPECT_EQ(cents("SELECT IFNULL(SUM(IFNULL(Saida, 0)), 0) FROM ContaFiado"), c.books);

        // Reopened and given a 40,00 service: what the order lacks after what
        // the client paid for it is asked, and closed in cash the books get
        // it.
        reopenOrder();
        item(os, servico, 1, "BALANCEAMENTO", 40, "S");
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = Valor + 40 WHERE Codigo = ?", {os}));
        ASSERT_TRUE(handOver(os));
        EXPECT_EQ(text("lblValor"), PtBr::formatUnits(c.lacks, 2));
        tab(0);
        close(0);
        ASSERT_TRUE(bothClosed());
        EXPECT_EQ(books(), c.books + c.lacks);
        boxes_.clear();
    }
}

namespace {

class TypedOnSaleBesideCash : public TypedOnFixture {
  public:
    // Discounts up to 10% allowed.
    void freshOrder() { TypedOnFixture::freshOrder("Desconto", "0,10"); }
    // The custom tab closed with 4,00 off: 40,00 on the client's account
    // (row 01, which carries the discount) and 56,00 in cash today (row 02).
    void closeCreditAndCash() {
        ASSERT_TRUE(handOver(os));
        typeAndLeave(edit("txtDesconto"), "4");
        tab(Closing::TabPersonalizado);
        const auto add = [&](const char* n, const QDate& d, const char* v, int doc) {
            typeAndLeave(edit("txtParcela_5"), n);
            typeAndLeave(edit("txtData_5"), PtBr::date(d));
            typeAndLeave(edit("txtValor_5"), v);
            ctl<QRadioButton>(pagto_, QStringLiteral("optDocumento_%1").arg(doc))->setChecked(true);
            click(button("btnItemAdd"));
        };
        add("1", QDate::currentDate().addDays(20), "40", 1);
        add("2", QDate::currentDate(), "56", 0);
        ASSERT_EQ(text("lblSaldo_5"), "0,00");
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join('|').toStdString();
        ASSERT_EQ(cents("SELECT SUM(Valor) FROM Fiados"), 4000);
        ASSERT_EQ(books(), 5600);
    }
};

}  // namespace

// An order of 100,00 closed with 4,00 off: 40,00 on the client's account and
// 56,00 in cash. The on-credit row's receivable typed up by hand, the order
// reopened and its service taken off (50,00): its price is 46,00 (the
// discount stays granted), so 10,00 of the cash is above it. That money pays
// what was typed on the receivable first: only what it leaves of the raise
// is still asked (on the receivable, the sale and the client's account
// alike), and only what is left of the money after the raise is to be given
// back. (So too cash and a discount beside a raised instalment: what is still
// asked is the raise less the money above the price, the discount counted as
// paid.)
TEST_F(TypedOnSaleBesideCash, MoneyAboveThePricePaysTheRaiseFirst) {
    struct Case {
        const char* typed;   // the receivable typed over to
        qint64 open;         // still asked of the client
        const char* said;    // in the closing's message
        const char* unsaid;  // never in it
    };
    const std::vector<Case> cases = {
        // Raised by 30,00: the 10,00 above pays that much of it, 20,00 is
        // still asked and nothing is to be given back.
        {"70,00", 2000, "ainda têm R$ 20,00 em aberto", "devolver"},
        // Raised by 5,00: the money above pays all of it, and the 5,00 left
        // goes back to the client; nothing is asked.
        {"45,00", 0, "em R$ 5,00 (dinheiro recebido ou cheques): valor a devolver", "ainda têm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        freshOrder();
        closeCreditAndCash();
        typeOver(onCredit(), QString::fromUtf8(c.typed));
        reopenOrder();
        takeOff(false);
        ASSERT_TRUE(handOver(os));
        const QString said = closeOnEarlierPayments();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
        EXPECT_FALSE(said.contains(QString::fromUtf8(c.unsaid))) << said.toStdString();
        EXPECT_EQ(books(), 5600);
        EXPECT_EQ(openReceivables(false), c.open);
        EXPECT_EQ(cents("SELECT IFNULL(SUM(Valor), 0) FROM Fiados WHERE IFNULL(Pago, 0) = 0"),
                  c.open);
        EXPECT_EQ(cents("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM "
                        "ContaFiado"),
                  c.open);
        boxes_.clear();
    }
}

}  // namespace typed_on_sale

// Faults cut down to the fewest steps through the real windows: the order's booklet closed in the closing window, its instalments
// settled, typed over and reopened in Contas a Receber, the order reopened
// and closed again on what was paid before. Read back with plain SQL, in
// cents.
namespace raise_on_another_payment {

namespace {

class RaiseOnAnotherPayment : public TypedOnFixture {
  public:
    // The order of 100,00 closed on a booklet of three at the plan's rate.
    std::vector<qint64> booklet() {
        std::vector<qint64> rows;
        freshOrder("Juros", "0,03");
        if (!handOver(os)) return rows;
        tab(Closing::TabCarne);
        for (int i = 0; i < 2; ++i) click(button("btnParcelasAdd_2"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
        click(button("btnFechar_2"));
        EXPECT_TRUE(bothClosed()) << boxes_.texts().join('|').toStdString();
        for (const QVariantList& r : db().rows("SELECT Codigo FROM ContasReceber ORDER BY Codigo"))
            rows.push_back(r[0].toLongLong());
        boxes_.clear();
        return rows;
    }
    qint64 asks(qint64 receivable) {
        return cents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {receivable});
    }
    // "P" on the paid receivable in Contas a Receber: reopened, its money
    // taken out of the book or left there.
    void reopen(qint64 receivable, bool reversal) {
        frmMoviContasPR* f = accounts();
        boxes_.answer(MsgResult::Yes).answer(reversal ? MsgResult::Yes : MsgResult::No);
        pressKeyOnRow(f->list(Accounts::Table::Receber), receivable);
        f->unload();
        boxes_.clear();
    }
    // The service taken off and the order closed again on what came in.
    void lowered() {
        reopenOrder();
        takeOff(false);
        ASSERT_TRUE(handOver(os));
        closeOnEarlierPayments();
        boxes_.clear();
    }
    qint64 interest() { return cents("SELECT IFNULL(SUM(Juros), 0) FROM Pagamentos"); }
};

}  // namespace

// The booklet of 100,00 at 3%: the first two instalments settled in full, the
// last settled for 5,00 (its remainder open). Lowered to 50,00: the remainder
// is cut to nothing and money is to be given back. The last instalment's
// 5,00 reopened without its reversal (the money stays in the book; its
// payment asks nothing more, so the instalment is paid again at nothing and
// the remainder stands open at nothing). Then, or not, the operator types
// 12,00 on that remainder in "Alterar": 7,00 above the 5,00 its payment holds,
// typed on by hand, owed on that document. The second instalment reopened
// with its reversal must ask alike either way: a raise typed by hand is no
// charge of the order and pays for none of it, so it never makes another
// payment ask less; nor does the reopening move the plan's interest, which is
// the price's.
// Once 2,69 typed on a remainder made a reopened instalment ask 7,93 for
// 10,62 and took 0,15 of its interest; alike, a sale's receivable raised by 5,07 made the
// other sale, un-marked with its reversal, ask 28,95 for 32,45 and took
// 0,10). What a payment reopened after a lower reclosing still asks counted
// the other payments' open documents at what they stood as typed, the raise
// included: here the instalment asked 5,67 for 12,67, and the cut beyond what
// the payments settle above the order took 0,55 of the plan's interest with
// it. It now counts of another payment what it holds and what its documents
// ask of what its closing charged, never a raise typed on them by hand.
TEST_F(RaiseOnAnotherPayment, ARaiseTypedOnAnotherPaymentMakesNoReopenedInstalmentAskLess) {
    struct Case {
        const char* name;
        std::function<void(RaiseOnAnotherPayment&, qint64)> remainder;
    };
    const std::vector<Case> cases = {
        {"left at nothing", [](RaiseOnAnotherPayment&, qint64) {}},
        {"typed to 12,00",
         [](RaiseOnAnotherPayment& t, qint64 r) {
             t.typeOver(r, QStringLiteral("12,00"));
             ASSERT_EQ(t.asks(r), 1200);
         }},
    };
    std::vector<qint64> asked, carried;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<qint64> rows = booklet();
        ASSERT_EQ(rows.size(), 3u);
        settle(rows[0]);
        settle(rows[1]);
        settle(rows[2], 500);
        const qint64 rest = code(
            "SELECT Codigo FROM ContasReceber WHERE Descricao LIKE 'PAG. PARCIAL%' AND "
            "IFNULL(Pago, 0) = 0");
        ASSERT_GT(rest, 0);
        lowered();
        ASSERT_EQ(openReceivables(true), 0);
        reopen(rows[2], false);
        ASSERT_EQ(cents("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?", {rest}), 0);
        ASSERT_EQ(asks(rest), 0);
        c.remainder(*this, rest);
        const qint64 before = interest();
        reopen(rows[1], true);
        asked.push_back(asks(rows[1]));
        carried.push_back(interest() - before);
    }
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_GT(asked[0], 0);
    EXPECT_EQ(asked[1], asked[0]) << "a raise typed on another payment made the instalment ask less";
    EXPECT_EQ(carried[1], carried[0]) << "the reopening moved the plan's interest";
}

}  // namespace raise_on_another_payment

// Faults cut down to the fewest steps through the real windows: the order closed on a custom plan whose rows carry interest, a
// row's pending receivable typed over in Contas a Receber, another settled,
// the order reopened and closed again on what was paid before. Read back
// with plain SQL, in cents.
namespace raised_sale_with_interest {

namespace {

class RaisedSaleWithInterest : public TypedOnFixture {
  public:
    // The order of 100,00 closed on a custom plan of two rows on the client's
    // account, 50,00 in 20 days and 53,00 in 40: 3,00 above the order, the
    // plan's interest. The excess accepted, the print offer declined.
    void closeOnTwoSales() {
        freshOrder("Juros", "0,03");
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabPersonalizado);
        const auto add = [&](const char* n, int days, const char* v) {
            typeAndLeave(edit("txtParcela_5"), n);
            typeAndLeave(edit("txtData_5"), PtBr::date(QDate::currentDate().addDays(days)));
            typeAndLeave(edit("txtValor_5"), v);
            ctl<QRadioButton>(pagto_, QStringLiteral("optDocumento_1"))->setChecked(true);
            click(button("btnItemAdd"));
        };
        add("1", 20, "50");
        add("2", 40, "53");
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        boxes_.clear();
        ASSERT_EQ(cents("SELECT SUM(Valor) FROM Fiados"), 10300);
    }
    qint64 receivable(int row) {
        return db()
            .scalar(QStringLiteral("SELECT Codigo FROM ContasReceber WHERE Descricao LIKE "
                                   "'O.S. PENDENTE%%-0%1'")
                        .arg(row))
            .toLongLong();
    }
    static qint64 givenBack(const QString& said) {
        static const QRegularExpression back(
            QStringLiteral("passam o total da O\\.S\\. em R\\$ ([0-9.]+),([0-9]{2})"));
        const QRegularExpressionMatch m = back.match(said);
        if (!m.hasMatch()) return 0;
        return QString(m.captured(1)).remove(QLatin1Char('.')).toLongLong() * 100 +
               m.captured(2).toLongLong();
    }
};

}  // namespace

// Once a raise on another payment no longer made a reopened payment ask less
// (ARaiseTypedOnAnotherPaymentMakesNoReopenedInstalmentAskLess), a custom plan at 3% on three rows
// (sales of 32,45 and 35,37 with their pending receivables, a cheque of
// 32,45), the second sale's receivable typed up by 19,36 to 54,73, 62,00 more
// in cash after a line was added, the first sale marked paid with its
// posting; the order brought down from 159,35 to 109,35: the reclosing
// lowered the raised receivable by the 34,34 its sale charged and left 20,39
// open (the raise, and the sale's 1,03 of interest with its whole charge
// gone) while it said 15,66 was to be given back.
// Here: the order of 100,00 on two sales of 50,00 and 53,00 (3,00 of the
// plan's interest: 1,46 and 1,54), the second's receivable typed up to 73,00
// (20,00 typed on), a line of 62,00 added and closed again in cash, the first
// settled into the cash book: 112,00 in. The service and a filter taken off,
// the order charges 87,00; at the plan's rate, its price is 89,61 (the
// cash's 62,00 and 13,00 of the second sale's charge go, with 0,39 of its
// interest), and the 20,00 typed on is owed besides: 109,61.
// What is sound: nothing is left asked of the client while the same
// reclosing says money is to be given back (money given back would pay what
// is asked): the second sale goes whole, its raise and interest with it, and
// 2,39 (112,00 less 109,61) is given back.
// What the program did: it lowered the second receivable by the 51,46 its
// sale charged only, leaving 21,54 open (the 20,00 typed on and the 1,54 of
// interest), and said 23,93 was to be given back. A document lowered whole in
// the place of money received now goes whole, what was typed on it kept out
// of the money given back.
TEST_F(RaisedSaleWithInterest, ARaisedSaleOfAPlanWithInterestIsNotLeftOpenWhileMoneyIsGivenBack) {
    closeOnTwoSales();
    const qint64 first = receivable(1), second = receivable(2);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    typeOver(second, QStringLiteral("73,00"));
    ASSERT_EQ(cents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {second}), 7300);
    // A line of 62,00 added and the order closed again in cash.
    reopenOrder();
    item(os, servico, 1, "BALANCEAMENTO", 62, "S");
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = Valor + 62 WHERE Codigo = ?", {os}));
    ASSERT_TRUE(handOver(os));
    tab(0);
    close(0);
    ASSERT_TRUE(bothClosed());
    boxes_.clear();
    ASSERT_EQ(books(), 6200);
    settle(first);
    ASSERT_EQ(books(), 11200);
    // The 50,00 service and a filter taken off: the order charges 87,00.
    reopenOrder();
    ASSERT_TRUE(
        db().exec("DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = 'ALINHAMENTO'", {os}));
    ASSERT_TRUE(db().exec(
        "UPDATE OSPecas SET Quantidade = 1 WHERE CodOS = ? AND Descricao = 'FILTRO'", {os}));
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = Valor - 75 WHERE Codigo = ?", {os}));
    ASSERT_TRUE(handOver(os));
    const QString said = closeOnEarlierPayments();
    const qint64 back = givenBack(said), open = openReceivables(false);
    EXPECT_FALSE(back > 0 && open > 0)
        << "asks " << open << " while " << back << " is to be given back: " << said.toStdString();
    EXPECT_EQ(open, 0) << said.toStdString();
    EXPECT_EQ(back, 239) << said.toStdString();
    EXPECT_EQ(books() - back + open, 8700 + 261 + 2000) << said.toStdString();
}

}  // namespace raised_sale_with_interest

// Faults cut down to the fewest steps through the real windows: an order closed on a custom plan of money today, a sale on the
// client's account and a post-dated cheque, the sale's pending receivable
// typed up in Contas a Receber, the order reopened, a line taken off in
// "Altera O.S." and closed again on what was paid before. Read back with
// plain SQL, in cents.
namespace raise_above_the_money {

namespace {

class RaiseAboveTheMoney : public CounterOrder {
  protected:
    // An open order of 100,00: a filter of 25,00, 45,00 of service and a
    // wash of 30,00.
    qint64 order100() {
        const qint64 o = order(silva, gol);
        item(o, filtro, 1, "FILTRO", 25, "P");
        item(o, servico, 1, "ALINHAMENTO", 45, "S");
        item(o, servico, 1, "LAVAGEM", 30, "S");
        EXPECT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 100 WHERE Codigo = ?", {o}));
        return o;
    }
    // The custom plan of four rows of 25,00: money today, a sale on the
    // client's account in 30 days, money today, a cheque for 60 days; every
    // question Yes but the print offer.
    void closeOnFourRows(qint64 o) {
        ASSERT_TRUE(handOver(o));
        typeCustom({{0, 0, "25"}, {1, 30, "25"}, {0, 0, "25"}, {2, 60, "25"}});
        boxes_.answer(MsgResult::Yes);
        for (const char* t : {"ITAU", "12345", "901"}) boxes_.answerInput(t);
        boxes_.answer(MsgResult::No);
        yesToAll([&] { click(button("btnFechar_5")); });
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        boxes_.clear();
    }
    // The cheques of the order still held (not cleared).
    qint64 chequesHeld(qint64 o) {
        return sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM Cheques WHERE IFNULL(Pago, "
                   "0) = 0 AND CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
                   {o});
    }
    // What the order's documents other than its cheques still ask.
    qint64 openBesidesCheques(qint64 o) {
        return openOf(o) -
               sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM ContasReceber WHERE "
                   "IFNULL(Pago, 0) = 0 AND Descricao LIKE 'CHEQUE%' AND CodPagamento IN "
                   "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
                   {o});
    }
};

}  // namespace

// An order of 151,75
// closed on a custom plan of four rows (37,93 in cash, a sale of 37,94 on the
// client's account, 37,94 in cash, a cheque of 37,94), reopened in "Altera
// O.S." and its items changed to 106,75, the sale's receivable typed up to
// 52,72 (14,78 typed on), the sale marked paid with no posting and un-marked,
// and the order closed again on what was paid. The reclosing cut the raised
// receivable whole (52,72) and said nothing was to be given back: the client
// holds 113,81 in (75,87 in cash, the cheque of 37,94) for items of 106,75.
// Here: the order of 100,00 on four rows of 25,00 (cash, a sale, cash, a
// cheque), the sale's receivable typed up to 40,00 (15,00 typed on), the
// 30,00 wash taken off: the order charges 70,00. Its price cuts the newest
// first: the cheque whole and 5,00 of the second cash row, so the price
// keeps the sale's 25,00, paid by the money; 75,00 is held for 70,00.
// What is sound: the raise is owed whichever side is recorded (as the
// reclosing that gives back money less the raise on a document lowered in
// the place of money received holds it), so the 5,00 the money holds above
// the price pays 5,00 of the 15,00 raise and the sale's receivable still
// asks the other 10,00: nothing to give back, and 50,00 in the books, the
// cheque's 25,00 and the 10,00 still asked make the order's 70,00 with the
// 15,00 typed on. Nothing is left unsaid: what is kept of the money is asked
// no more, what is still owed is open.
// What the program did: it took what the raise came to (15,00) off the 5,00
// to give back and cut the receivable whole all the same, so 10,00 of the
// raise was let go without a word and the 5,00 kept was told nowhere: the
// client paid 75,00 for items of 70,00 and a raise it no longer owed. A
// first mend put the 10,00 back on the receivable alone, leaving the sale and
// the client's account debit at 0,00. It proves the 10,00 is asked again on
// every open side of that instalment in the reclosing's one transaction: the
// receivable, the sale (unpaid) and its debit on the client's account, the
// account's balance owing 10,00.
TEST_F(RaiseAboveTheMoney, ARaiseAboveWhatTheMoneyHoldsOverThePriceStaysAsked) {
    const qint64 o = order100();
    closeOnFourRows(o);
    ASSERT_EQ(inBooks(o), 5000) << rowsOf(o);
    ASSERT_EQ(chequesHeld(o), 2500) << rowsOf(o, true);
    const qint64 pending = receivableOf(o, "O.S. PENDENTE%");
    ASSERT_GT(pending, 0) << rowsOf(o);

    // The sale's receivable typed up by 15,00.
    alterAmount(pending, QStringLiteral("40,00"));
    ASSERT_EQ(openBesidesCheques(o), 4000) << rowsOf(o);
    boxes_.clear();

    // The wash taken off: the order charges 70,00.
    const QString said = recloseWithout(o, "LAVAGEM");
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {o}), 7000)
        << said.toStdString();
    const qint64 back = givenBack(said), open = openBesidesCheques(o);
    EXPECT_EQ(back, 0) << said.toStdString() << "\n" << rowsOf(o, true);
    EXPECT_EQ(open, 1000) << said.toStdString() << "\n" << rowsOf(o, true);
    EXPECT_EQ(inBooks(o) + chequesHeld(o) - back + open, 7000 + 1500)
        << said.toStdString() << "\n"
        << rowsOf(o, true);
    // Said: what stays open, the cheque held and the raise still asked; and
    // the order is not shown paid while its sale's receivable asks.
    EXPECT_TRUE(said.contains(QStringLiteral("R$ 35,00 em aberto"))) << said.toStdString();
    EXPECT_EQ(sql("SELECT IFNULL(Pago, 0) FROM OrdemServico WHERE Codigo = ?", {o}), 0)
        << rowsOf(o);
    // The client's account owes what the sale's receivable asks.
    EXPECT_EQ(sql("SELECT ROUND((IFNULL(SUM(Entrada), 0) - IFNULL(SUM(Saida), 0)) * 100) FROM "
                  "ContaFiado"),
              1000)
        << rowsOf(o, true);
    // Every open side of the instalment asks the 10,00 kept alike: the
    // sale's receivable, the sale itself (unpaid), its debit on the account,
    // and the account's running balance after its last row.
    EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ? AND "
                  "IFNULL(Pago, 0) = 0",
                  {pending}),
              1000)
        << rowsOf(o, true);
    EXPECT_EQ(sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM Fiados WHERE CodOs = ? AND "
                  "IFNULL(Pago, 0) = 0",
                  {o}),
              1000)
        << rowsOf(o, true);
    EXPECT_EQ(sql("SELECT IFNULL(SUM(ROUND(Entrada * 100)), 0) FROM ContaFiado WHERE "
                  "Descricao NOT LIKE 'ESTORNO: %' AND CodPagamento IN (SELECT CodPagamento "
                  "FROM Fiados WHERE CodOs = ?)",
                  {o}),
              1000)
        << rowsOf(o, true);
    EXPECT_EQ(sql("SELECT ROUND(Saldo * 100) FROM ContaFiado ORDER BY Data DESC, Codigo DESC "
                  "LIMIT 1"),
              1000)
        << rowsOf(o, true);
    EXPECT_EQ(brokenChains(), QStringList());
}

// The same reclosing, the client's account refusing the kept raise's debit
// (a trigger aborts any raise of an account debit, which only that step
// writes here): the closing is refused with the file's reason, and nothing
// of it is written, neither the cut of the receivable, the sale and its
// debit nor the order's closing; closed again once the account takes it, it
// ends as above.
TEST_F(RaiseAboveTheMoney, AKeptRaiseTheAccountRefusesWritesNothing) {
    const qint64 o = order100();
    closeOnFourRows(o);
    const qint64 pending = receivableOf(o, "O.S. PENDENTE%");
    ASSERT_GT(pending, 0) << rowsOf(o);
    alterAmount(pending, QStringLiteral("40,00"));
    boxes_.clear();
    reopenOrder(o);
    removeLine(o, "LAVAGEM");
    ASSERT_TRUE(db().exec("CREATE TRIGGER NoDebitRaised BEFORE UPDATE OF Entrada ON ContaFiado "
                          "WHEN NEW.Entrada > OLD.Entrada BEGIN SELECT RAISE(ABORT, 'conta "
                          "travada'); END"));
    const auto all = [&] {
        QStringList out = everything();
        for (const char* t : {"Pagamentos", "Banco1", "Banco2"}) out << rows(t, "*");
        return out;
    };
    const QStringList before = all();

    ASSERT_TRUE(handOver(o));
    tab(0);
    yesToAll([&] { click(button("btnFechar_0")); });
    EXPECT_TRUE(Forms::isOpen("frmOSFormaPagto"));
    EXPECT_TRUE(boxes_.texts().join(" | ").contains(
        QStringLiteral("A Ordem de Serviço não foi fechada; nada foi gravado.")))
        << boxes_.texts().join(" | ").toStdString();
    EXPECT_TRUE(boxes_.texts().join(" | ").contains(QStringLiteral("conta travada")))
        << boxes_.texts().join(" | ").toStdString();
    EXPECT_EQ(all(), before);
    EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1);

    // The account takes it again: the same closing, from the window left open.
    ASSERT_TRUE(db().exec("DROP TRIGGER NoDebitRaised"));
    boxes_.clear();
    yesToAll([&] { click(button("btnFechar_0")); });
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    const QString said = boxes_.texts().join(" | ");
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("R$ 35,00 em aberto"))) << said.toStdString();
    EXPECT_EQ(openBesidesCheques(o), 1000) << rowsOf(o, true);
    EXPECT_EQ(sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM Fiados WHERE CodOs = ? AND "
                  "IFNULL(Pago, 0) = 0",
                  {o}),
              1000)
        << rowsOf(o, true);
    EXPECT_EQ(sql("SELECT ROUND((IFNULL(SUM(Entrada), 0) - IFNULL(SUM(Saida), 0)) * 100) FROM "
                  "ContaFiado"),
              1000)
        << rowsOf(o, true);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace raise_above_the_money

// The reclosing's lowering of a
// sale's receivable typed over by hand, the linking of an earlier file's
// remainders, and the two halves of an upgraded instalment. Every figure is
// read back from the data file with plain SQL, in cents.
namespace lowered_sale {

namespace {

class LoweredSale : public TypedOnFixture {
  public:
    // Discounts up to 10% allowed.
    void freshOrder() { TypedOnFixture::freshOrder("Desconto", "0,10"); }
    qint64 open() { return openReceivables(false); }

    // "P" on the order's sale in O.S. Pendentes (marked paid, or unpaid
    // again), the boxes answered as queued.
    void pressOnSale() {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviFiados*>(Forms::show(QStringLiteral("frmMoviFiados")));
        ASSERT_NE(f, nullptr);
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);  // Todas
        ctl<QPushButton>(f, "btnTodos")->click();
        pressKeyOnRow(ctl<ListView>(f, "Lista"), code("SELECT Codigo FROM Fiados"));
        f->unload();
    }
};


}  // namespace

// (Failed before the mend: the sale and its account debit were lowered only
// by the receivable's 45,00, leaving the account owing 5,00 for a sale
// marked paid and the 5,00 forgiven counted as money to give back: R$ 1,00
// and R$ 26,00.)
// The on-credit row's receivable typed DOWN by hand (50,00 -> 45,00, the
// operator forgiving 5,00 of it), the order reopened and brought down: the
// cheque (46,00) and the discount (4,00) pay for what the order now charges
// or more. Nothing of the sale is left on the client's account, nothing is
// left open, and what is to be given back is what the cheque holds above
// what the order now asks (its discount kept, as a lowered sale keeps it),
// nothing made up from the 5,00 forgiven.
TEST_F(LoweredSale, AReceivableLoweredByHandLeavesNoDebtAndNoMoneyToGiveBack) {
    struct Case {
        const char* name;
        bool filterToo;      // down to 25,00, else to 50,00
        const char* said;    // in the closing's message ("" for nothing)
        const char* unsaid;  // never in it
    };
    const Case cases[] = {
        {"lowered, down to 50,00", false, "", "devolver"},
        {"lowered, down to 25,00", true,
         "em R$ 25,00 (dinheiro recebido ou cheques): valor a devolver", "R$ 26,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder();
        closeCustomPlan();
        typeOver(onCredit(), "45,00");
        reopenOrder();
        takeOff(c.filterToo);
        ASSERT_TRUE(handOver(os));
        const QString said = closeOnEarlierPayments();
        if (*c.said) {
            EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
        }
        EXPECT_FALSE(said.contains(QString::fromUtf8(c.unsaid))) << said.toStdString();
        EXPECT_EQ(books(), 0);
        EXPECT_EQ(open(), 0);
        EXPECT_EQ(code("SELECT COUNT(*) FROM Fiados WHERE IFNULL(Pago, 0) = 0"), 0);
        // The client owes nothing on the account for a sale marked paid.
        EXPECT_EQ(cents("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM "
                        "ContaFiado"),
                  0);
        EXPECT_GE(cents("SELECT MIN(IFNULL(ValorOS, 0)) FROM Pagamentos"), 0);
        boxes_.clear();
    }
}


// (The reclosing once lowered only the 5,00 typed on and left the
// receivable open for 50,00 beside the 50,00 in the cash book, while its
// message said the earlier payments passed the order by R$ 50,00 "valor a
// devolver ao cliente": Contas a Receber asked the client for money counted
// as received and to be given back.)
//
// The on-credit row's sale marked paid in O.S. Pendentes with its 50,00
// posted, marked unpaid again keeping the money (the reversal declined): its
// receivable is open again beside 50,00 in the cash book. The receivable is
// then typed up to 55,00, the order reopened and brought down to 50,00. The
// cheque (46,00) and the 50,00 received pay for it and more: nothing is left
// open while money is to be given back, and the account owes nothing.
TEST_F(LoweredSale, ARaisedReceivableBesideMoneyReceivedIsNotLeftOpen) {
    freshOrder();
    closeCustomPlan();
    boxes_.answer(MsgResult::Yes);  // posted
    pressOnSale();
    ASSERT_EQ(books(), 5000) << boxes_.texts().join('|').toStdString();
    boxes_.answer(MsgResult::No);  // no reversal
    pressOnSale();
    ASSERT_EQ(books(), 5000);
    ASSERT_EQ(open(), 5000) << boxes_.texts().join('|').toStdString();
    typeOver(onCredit(), "55,00");
    reopenOrder();
    takeOff(false);
    ASSERT_TRUE(handOver(os));
    const QString said = closeOnEarlierPayments();
    EXPECT_EQ(books(), 5000);
    EXPECT_EQ(open(), 0) << said.toStdString();
    EXPECT_FALSE(open() > 0 && said.contains("devolver")) << said.toStdString();
    EXPECT_EQ(cents("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM "
                    "ContaFiado"),
              0);
    EXPECT_GE(cents("SELECT MIN(IFNULL(ValorOS, 0)) FROM Pagamentos"), 0);
}

}  // namespace lowered_sale

namespace deleted_receivable {

class HandTypedAmountsDeletedReceivable : public DeletedReceivableSteps {};

// A custom plan's on-credit row
// of 100,00 whose receivable is raised to 120,00 in "Alterar", settled in
// part (105,00 into the cash book, more than the sale) and its remainder of
// 15,00 deleted: nothing of the payment is open and the client's account owes
// nothing on it. The order reopened, its service taken off and closed again
// (50,00): the sale is no document the client still owes.
TEST_F(HandTypedAmountsDeletedReceivable, ASaleWhoseRaisedReceivableWasPaidStaysNoDebtAfterALowerReclosing) {
    freshOrder("Juros", "0");
    closeOnCredit();
    if (HasFatalFailure()) return;
    typeOver(firstReceivable(), "120,00");
    if (HasFatalFailure()) return;
    settle(firstReceivable(), 10500);
    if (HasFatalFailure()) return;
    deleteReceivable(newestReceivable());
    if (HasFatalFailure()) return;
    ASSERT_EQ(books(), 10500);
    ASSERT_EQ(openReceivables(true), 0);
    reopenOrder();
    takeOff(false);
    closeInCash();
    if (HasFatalFailure()) return;
    EXPECT_EQ(cents("SELECT IFNULL(SUM(Valor), 0) FROM Fiados WHERE IFNULL(Pago, 0) = 0"), 0);
    EXPECT_EQ(cents("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM ContaFiado"),
              0);
    EXPECT_EQ(db().scalar("SELECT IFNULL(Pago, 0) <> 0 FROM OrdemServico WHERE Codigo = ?", {os})
                  .toLongLong(),
              1);
}

}  // namespace deleted_receivable

namespace other_side {

class HandTypedAmountsOtherSide : public OtherSideSteps {};

// A booklet of two at 3% (66,95: 33,48 and 33,47). The operator types a
// smaller amount over the first instalment in the settling dialog's
// "Pagamento Parcial" (20,00 into Banco 01, 13,48 left due in a month); an
// amount above the instalment (34,00) is refused with nothing written, and
// the whole instalment typed with no new due date settles it. Then the order
// is reopened, its filter taken off and closed again (40,00 and its 3%:
// 41,20): nothing is to be given back, and what came in plus what is still
// asked is 41,20.
TEST_F(HandTypedAmountsOtherSide, AnInstalmentTypedOverInTheSettlingDialogThenALowerReclosing) {
    struct Case {
        const char* name;
        const char* typed;  // the amount typed in "Pagamento Parcial"
        bool refused;       // "Valor Pagamento Inválido", nothing written
        qint64 in;          // the payment's money after the settling
        qint64 open;        // what the booklet still asks after it
    };
    const std::vector<Case> cases = {
        {"less than the instalment", "20,00", false, 2000, 4695},
        {"more than the instalment", "34,00", true, 0, 6695},
        {"the whole instalment, no new due date", "33,48", false, 3348, 3347},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        ASSERT_EQ(openOf(o), 6695) << rowsOf(o);
        const qint64 first = receivableOf(o, "CARN%-01");
        auto* d = openDialog(first);
        ASSERT_NE(d, nullptr);
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
        ctl<QRadioButton>(d, "optBanco1")->setChecked(true);
        ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
        ctl<QLineEdit>(d, "txtDataPagto")->setText(day(0));
        auto* valor = ctl<QLineEdit>(d, "txtValor");
        valor->setFocus();
        QTest::keyClicks(valor, QString::fromLatin1(c.typed));
        d->txtValor_LostFocus();
        if (QString::fromLatin1(c.typed) != "33,48")
            ctl<QLineEdit>(d, "txtNovaData")->setText(day(30));
        const int before = boxes_.count();
        if (c.refused) boxes_.answer(MsgResult::OK);
        ctl<QPushButton>(d, "btnSalvar")->click();
        if (c.refused) {
            ASSERT_GT(boxes_.count(), before);
            EXPECT_EQ(boxes_.last().text, Accounts::kValorPagamentoInvalido);
        }
        Forms::discardAll();
        EXPECT_EQ(bookOf(o, "Banco1"), c.in) << rowsOf(o);
        EXPECT_EQ(inBooks(o), c.in) << rowsOf(o);
        EXPECT_EQ(openOf(o), c.open) << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o), 6695) << rowsOf(o);

        const QString said = recloseWithout(o, "FILTRO", nullptr, Windows::Kept);
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(inBooks(o), c.in) << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o), 4120) << rowsOf(o);
        EXPECT_EQ(owed(), 0) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// The settling dialog worked with the keyboard only, as a new operator does,
// on its "Pagamento Parcial" tab: the payment date typed, Enter, 20,00 typed
// over the booklet's first instalment (33,48 at 3%), Enter, the new due date
// typed, then Enter through every choice until the dialog is gone, every
// question at its default. The cash book gets the 20,00, the instalment's
// remainder asks 13,48, and the booklet still asks 66,95 in all.
TEST_F(HandTypedAmountsOtherSide, EnterThroughAPartSettlementTypedOver) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    auto* f = accounts();
    auto* list = f->list(Table::Receber);
    f->show();
    QApplication::setActiveWindow(f);
    list->setSelectedIndex(listRowOf(list, first));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_P);
    auto* d = Forms::find<frmMoviContasPRBaixa>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(ctl<QLabel>(d, "lblValor")->text(), "33,48");
    ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
    QApplication::setActiveWindow(d);
    auto* date = ctl<QLineEdit>(d, "txtDataPagto");
    date->setFocus();
    QCoreApplication::processEvents();
    const auto at = [&] {
        QWidget* w = QApplication::focusWidget();
        return w ? w : d->focusWidget() ? d->focusWidget() : static_cast<QWidget*>(d);
    };
    QTest::keyClicks(at(), QDate::currentDate().toString("ddMMyyyy"));
    QTest::keyClick(at(), Qt::Key_Return);
    EXPECT_EQ(at()->objectName(), "txtValor");
    QTest::keyClicks(at(), "20,00");
    QTest::keyClick(at(), Qt::Key_Return);
    EXPECT_EQ(at()->objectName(), "txtNovaData");
    EXPECT_EQ(ctl<QLabel>(d, "lblSaldo")->text(), "13,48");
    QTest::keyClicks(at(), QDate::currentDate().addMonths(1).toString("ddMMyyyy"));
    boxes_.setAnswerDefaults(true);
    for (int i = 0; i < 12 && Forms::find<frmMoviContasPRBaixa>(); ++i)
        QTest::keyClick(at(), Qt::Key_Return);
    boxes_.setAnswerDefaults(false);
    EXPECT_EQ(Forms::find<frmMoviContasPRBaixa>(), nullptr) << "the dialog stayed open";
    Forms::discardAll();
    EXPECT_EQ(net("Caixa"), 2000) << rowsOf(o);
    EXPECT_EQ(inBooks(o), 2000) << rowsOf(o);
    EXPECT_EQ(openOf(o), 4695) << rowsOf(o);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND "
                  "ROUND(Valor * 100) = 1348"),
              1)
        << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// A booklet of two at 3% whose first instalment the operator raised by hand
// in "Alterar" for a late payment (33,48 to 35,00) and settled; the order is
// then reopened, its filter taken off and closed again (40,00 and its 3%:
// 41,20). The raise is owed whatever the order charges: nothing is given
// back, and what came in plus what is still asked is 41,20 and the 1,52 raise.
TEST_F(HandTypedAmountsOtherSide, ARaisedInstalmentSettledThenALowerReclosingKeepsTheRaise) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    alterAmount(first, "35,00");
    EXPECT_EQ(settle(first, 0, 0, "optCaixa"), "35,00");
    EXPECT_EQ(inBooks(o), 3500);
    EXPECT_EQ(inBooks(o) + openOf(o), 6847) << rowsOf(o);
    const QString said = recloseWithout(o, "FILTRO", nullptr, Windows::Kept);
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_EQ(inBooks(o), 3500) << rowsOf(o);
    EXPECT_EQ(inBooks(o) + openOf(o), 4272) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace other_side

namespace cheques_in_instalments {

class HandTypedAmountsChequesInInstalments : public ChequesInInstalmentsSteps {};

// A booklet of two at 3% (33,48 and 33,47) whose second instalment the
// operator types down in "Alterar" to 30,00 (3,47 forgiven); the order is
// reopened with 30,00 of service added and closed in cash, twice in a row
// (the second time unchanged). The forgiven 3,47 stays forgiven and the line
// is asked once: what came in plus what is still asked is 66,95 less 3,47
// and the 30,00, and nothing is given back.
TEST_F(HandTypedAmountsChequesInInstalments, AnInstalmentTypedDownThenClosedAgainHigherTwice) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    alterAmount(receivableOf(o, "CARN%-02"), "30,00");
    ASSERT_EQ(openOf(o), 3348 + 3000) << rowsOf(o);

    QString asked;
    const QString first = recloseWithLine(o, "REGULAGEM", "30,00", &asked);
    EXPECT_EQ(asked, "30,00") << first.toStdString();
    EXPECT_EQ(givenBack(first), 0) << first.toStdString();
    EXPECT_EQ(inBooks(o) + openOf(o), 6695 - 347 + 3000) << rowsOf(o);

    reopenOrder(o);
    const QString second = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "0,00") << second.toStdString();
    EXPECT_EQ(givenBack(second), 0) << second.toStdString();
    EXPECT_EQ(inBooks(o) + openOf(o), 6695 - 347 + 3000) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// The closing window worked with the keyboard: a discount above the
// maximum typed in "Desconto" and Enter (refused, OK), the discount erased
// with Backspace, Enter to "Valor Recebido" and 70 typed for the 65,00 the
// client hands over. The amount field takes the focus with its whole text
// selected, so what is typed replaces it: it reads 70 and the change is
// 5,00.
TEST_F(HandTypedAmountsChequesInInstalments, ValorRecebidoTypedOverAfterARefusedDiscount) {
    const qint64 o = order65();
    ASSERT_TRUE(handOver(o));
    auto* desconto = edit("txtDesconto");
    desconto->setFocus();
    QCoreApplication::processEvents();
    const auto at = [&]() -> QWidget* {
        QWidget* w = QApplication::focusWidget();
        return w ? w : pagto_;
    };
    QTest::keyClicks(at(), "10");
    boxes_.answer(MsgResult::OK);
    QTest::keyClick(at(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_GT(boxes_.count(), 0);
    EXPECT_TRUE(boxes_.last().text.startsWith("Desconto máximo")) << boxes_.last().text.toStdString();
    EXPECT_EQ(at(), desconto);
    QTest::keyClick(at(), Qt::Key_Backspace);
    QTest::keyClick(at(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(at(), edit("txtValor_0"));
    QTest::keyClicks(at(), "70");
    EXPECT_EQ(edit("txtValor_0")->text(), "70");
    leave(edit("txtValor_0"));
    EXPECT_EQ(text("lblTroco"), "5,00");
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
}
// A custom plan of one on-credit row of 65,00 (a sale on the client's
// account with its receivable); the receivable raised in "Alterar" to 70,00
// for a late payment and settled into the cash book (70,00 in). Then the
// sale is un-marked in O.S. Pendentes with its reversal answered Sim and
// marked again with its posting answered Sim, every other question at Sim.
// The raise is owed whichever window records the payment: the books hold
// 70,00 once, nothing is asked and the account owes nothing.
TEST_F(HandTypedAmountsChequesInInstalments, ARaisedReceivableSettledThenItsSaleUnmarkedAndMarkedAgain) {
    ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
    const qint64 o = order65();
    ASSERT_TRUE(handOver(o));
    typeCustom({{1, 30, "65"}});
    closeOn(Closing::TabPersonalizado, {MsgResult::Yes, MsgResult::No});
    const qint64 r = receivableOf(o, "%");
    ASSERT_GT(r, 0) << rowsOf(o);
    alterAmount(r, "70,00");
    settle(r, 0, 0, "optCaixa");
    ASSERT_EQ(inBooks(o), 7000) << rowsOf(o);
    ASSERT_EQ(owed(), 0) << rowsOf(o);

    yesToAll([&] { pressOnSale(saleOf(o), {}); });
    EXPECT_FALSE(salePaid(saleOf(o))) << rowsOf(o);
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
    EXPECT_EQ(openOf(o), 7000) << rowsOf(o);
    yesToAll([&] { pressOnSale(saleOf(o), {}); });
    EXPECT_TRUE(salePaid(saleOf(o))) << rowsOf(o);
    EXPECT_EQ(inBooks(o), 7000) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace cheques_in_instalments

namespace plans_above {

class HandTypedAmountsPlansAboveTheOrder : public PlansAboveTheOrderSteps {};

// A booklet of two at 3% for 65,00 (33,48 and 33,47); its second
// instalment typed over in "Alterar" in Contas a Receber, up to 40,00 (a
// late fee) or down to 30,00 (3,47 forgiven); the order reopened with 30,00
// of service added and closed in cash, then reopened and closed again with
// nothing changed, twice. Each closing after the first asks nothing; the
// first asks the 30,00 the order added. What came in plus what the
// booklet still asks is the booklet as it was typed, and the 30,00.
TEST_F(HandTypedAmountsPlansAboveTheOrder, AnInstalmentTypedOverThenHigherThenUnchangedTwice) {
    struct Case {
        const char* name;
        const char* typed;
        qint64 booklet;  // the booklet as it stands after the typing
    };
    const std::vector<Case> cases = {
        {"typed up to 40,00", "40,00", 3348 + 4000},
        {"typed down to 30,00", "30,00", 3348 + 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        alterAmount(receivableOf(o, "CARN%-02"), c.typed);
        ASSERT_EQ(openOf(o), c.booklet) << rowsOf(o);

        reopenOrder(o);
        addLine(o, "REGULAGEM", "30,00");
        QString asked;
        QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "30,00") << said.toStdString();
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(inBooks(o), 3000) << rowsOf(o);
        EXPECT_EQ(accounted(o, said), c.booklet + 3000) << said.toStdString() << "\n"
                                                         << rowsOf(o);
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            reopenOrder(o);
            said = recloseInCash(o, &asked);
            EXPECT_EQ(asked, "0,00") << said.toStdString();
            EXPECT_EQ(givenBack(said), 0) << said.toStdString();
            EXPECT_EQ(inBooks(o), 3000) << rowsOf(o);
            EXPECT_EQ(accounted(o, said), c.booklet + 3000) << said.toStdString() << "\n"
                                                             << rowsOf(o);
        }
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// A custom plan of one on-credit row of 65,00 (a sale on the client's
// account with its receivable, due in a month); the receivable typed up to
// 70,00 in "Alterar" (a late fee). The order reopened with 30,00 of
// service added and closed in cash: it asks the 30,00 and nothing else.
// Then the sale is marked paid in O.S. Pendentes with its posting: the
// raise is owed whichever window records the payment, so 70,00 comes in.
// Closed once more with nothing changed, the order asks nothing; the books
// hold 30,00 and 70,00, nothing is open and the account owes nothing.
TEST_F(HandTypedAmountsPlansAboveTheOrder, ARaisedSaleClosedAgainHigherThenMarkedPaid) {
    ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
    const qint64 o = order65();
    ASSERT_TRUE(handOver(o));
    typeCustom({{1, 30, "65"}});
    closeOn(Closing::TabPersonalizado, {MsgResult::Yes, MsgResult::No});
    const qint64 r = receivableOf(o, "%");
    ASSERT_GT(r, 0) << rowsOf(o);
    alterAmount(r, "70,00");
    ASSERT_EQ(openOf(o), 7000) << rowsOf(o);

    reopenOrder(o);
    addLine(o, "REGULAGEM", "30,00");
    QString asked;
    QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "30,00") << said.toStdString();
    EXPECT_EQ(inBooks(o), 3000) << rowsOf(o);
    EXPECT_EQ(accounted(o, said), 7000 + 3000) << said.toStdString() << "\n" << rowsOf(o);

    yesToAll([&] { pressOnSale(saleOf(o), {}); });
    EXPECT_TRUE(salePaid(saleOf(o))) << rowsOf(o);
    EXPECT_EQ(inBooks(o), 3000 + 7000) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);

    reopenOrder(o);
    said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "0,00") << said.toStdString();
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_EQ(inBooks(o), 3000 + 7000) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// Worked at the windows: a booklet of two at 3% for 65,00 (33,48
// and 33,47); the order reopened with a line of 74,00 added, the second
// instalment typed up to 63,47 in "Alterar" (30,00 of late fee) and the
// order closed again in cash (74,00 in); reopened, its filter taken off
// and closed again (the second instalment lowered to 38,47, the 30,00
// typed on kept); the first instalment settled into Banco 02; then
// reopened, its service taken off and closed again in cash: the order now
// charges its 74,00 line, with the booklet's 1,95 of interest and the
// 30,00 typed on by hand (105,95), and holds 107,48.
// What is sound: nothing is left open while money is to be given back: the
// second instalment goes (its late fee with it, all that is open of it)
// and what the books hold above the 105,95 is given back, 1,53.
// It failed before: the program lowered the second instalment by 7,50
// only, to 30,97, and said at the same time that 32,50 was to be given
// back: the client was told to take 32,50 back and still owed 30,97.
TEST_F(HandTypedAmountsPlansAboveTheOrder, NothingLeftOpenWhileMoneyIsGivenBackAfterARaise) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    const qint64 second = receivableOf(o, "CARN%-02");
    reopenOrder(o);
    addLine(o, "REGULAGEM", "74,00");
    alterAmount(second, "63,47");
    QString asked;
    QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "74,00") << said.toStdString();
    ASSERT_EQ(inBooks(o), 7400) << rowsOf(o);

    reopenOrder(o);
    removeLine(o, "FILTRO");
    said = recloseInCash(o, &asked);
    EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {second}),
              3847)
        << said.toStdString() << "\n" << rowsOf(o);

    settle(first, 0, 0, "optBanco2");
    ASSERT_EQ(inBooks(o), 7400 + 3348) << rowsOf(o);

    reopenOrder(o);
    removeLine(o, "MAO DE OBRA");
    said = recloseInCash(o, &asked);
    EXPECT_EQ(openOf(o), 0) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(givenBack(said), 153) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(accounted(o, said), 7400 + 195 + 3000) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace plans_above

namespace settle_everything {

class HandTypedAmountsSettleEverything : public SettleEverythingSteps {};

// A document typed over by hand, then the order reopened untouched and
// closed again in cash: a booklet of two at 3% (33,48 and 33,47) its second
// instalment typed in "Alterar" of Contas a Receber up to 40,00 or down to
// 20,00; a post-dated cheque of 65,00 typed in Relação de Cheques up to
// 70,00 or down to 60,00. The unchanged reclosing asks nothing and leaves
// the documents as typed and the books as they stood: what the operator
// typed is what the client owes.
TEST_F(HandTypedAmountsSettleEverything, ADocumentTypedOverThenAnUnchangedReclosingLeavesItAsTyped) {
    struct Case {
        const char* name;
        bool cheque;
        const char* amount;
    };
    const std::vector<Case> cases = {{"instalment up", false, "40,00"},
                                     {"instalment down", false, "20,00"},
                                     {"cheque up", true, "70,00"},
                                     {"cheque down", true, "60,00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        if (c.cheque) {
            ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, Plan::ChequePre));
            typeChequeOver(chequeOf(o), c.amount);
        } else {
            ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, Plan::Booklet));
            alterAmount(receivableOf(o, "CARN%-02"), c.amount);
        }
        const QStringList books = rows("Caixa", "*") + rows("Banco1", "*") +
                                  rows("ContasReceber", "Codigo, Valor, Pago") +
                                  rows("Cheques", "Codigo, Valor, Pago") + rows("Fiados", "*");
        const qint64 open = openOf(o);
        reopenOrder(o);
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(openOf(o), open) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(rows("Caixa", "*") + rows("Banco1", "*") +
                      rows("ContasReceber", "Codigo, Valor, Pago") +
                      rows("Cheques", "Codigo, Valor, Pago") + rows("Fiados", "*"),
                  books)
            << said.toStdString();
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// The cash tab's "Valor Recebido" typed over: 100,00 for an order of 65,00
// (the window shows 35,00 of change) or 50,00 (less than the order). The
// cash book takes what the order charges, 65,00, never the 100,00 handed
// over; the 50,00 is either refused with nothing written or the order
// closed with the 15,00 still asked: what came in plus what is open is
// 65,00.
TEST_F(HandTypedAmountsSettleEverything, TheCashTabsAmountTypedOver) {
    for (const char* typed : {"100,00", "50,00"}) {
        SCOPED_TRACE(typed);
        const qint64 o = order65();
        const QStringList before = everyRow();
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabAVista);
        typeAndLeave(edit("txtValor_0"), typed);
        const int at = boxes_.count();
        yesToAll([&] { click(button("btnFechar_0")); });
        const QString said = boxes_.texts().mid(at).join(" | ");
        Forms::discardAll();
        if (sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}) == 1) {
            EXPECT_EQ(everyRow(), before) << said.toStdString();
        } else {
            EXPECT_EQ(inBooks(o) + openOf(o), 6500) << said.toStdString() << "\n" << rowsOf(o);
            EXPECT_LE(inBooks(o), 6500) << said.toStdString() << "\n" << rowsOf(o);
        }
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// A booklet of two at 3% (33,48 and 33,47); the first instalment settled
// in part with an amount typed above it: 40,00 (6,52 more than it asks) or
// exactly 33,48. The dialog either refuses the 40,00 with nothing written,
// or takes it and no document of the order asks the 6,52 again: what came
// in plus what is open is never above 66,95 plus the 6,52 taken beyond.
// Settled in full afterwards, the books hold what the documents asked.
TEST_F(HandTypedAmountsSettleEverything, AnInstalmentSettledInPartWithMoreThanItAsks) {
    for (const qint64 cents : {qint64(4000), qint64(3348)}) {
        SCOPED_TRACE(cents);
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 first = receivableOf(o, "CARN%-01");
        boxes_.setLenient(true);
        auto* f = accounts();
        pressKeyOnRow(f->list(Table::Receber), first);
        auto* d = Forms::find<frmMoviContasPRBaixa>();
        ASSERT_NE(d, nullptr);
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
        ctl<QRadioButton>(d, "optCaixa")->setChecked(true);
        ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
        ctl<QLineEdit>(d, "txtDataPagto")->setText(day(0));
        ctl<QLineEdit>(d, "txtValor")->setText(PtBr::formatUnits(cents, 2));
        d->txtValor_LostFocus();
        ctl<QLineEdit>(d, "txtNovaData")->setText(day(30));
        ctl<QPushButton>(d, "btnSalvar")->click();
        QCoreApplication::processEvents();
        boxes_.setLenient(false);
        const QString said = boxes_.texts().join(" | ");
        Forms::discardAll();
        const qint64 in = inBooks(o);
        EXPECT_TRUE(in == 0 || in == cents) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(in + openOf(o), std::max<qint64>(6695, 3347 + in)) << said.toStdString()
                                                                   << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// A discount typed in "Desconto" of the reclosing window (it is taken off
// what is left to pay, at most the [Config] share of it): the order of
// 65,00 closed in cash or on the client's account (no interest), reopened,
// a typed line of 20,00 added, and closed again in cash with 2,00 off the
// 20,00 asked. The order now charges 83,00: what came in, less what the
// closing says to give back, plus what is still asked is 83,00, and the
// client's account owes what its sales ask.
TEST_F(HandTypedAmountsSettleEverything, ADiscountTypedOnTheReclosing) {
    for (const Closed& c : {everyPlan()[0], everyPlan()[4]}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, c.plan));
        reopenOrder(o);
        addLine(o, "REGULAGEM", "20,00");
        ASSERT_TRUE(handOver(o));
        ASSERT_EQ(text("lblValor"), "20,00");
        typeAndLeave(edit("txtDesconto"), "2,00");
        tab(Closing::TabAVista);
        const int at = boxes_.count();
        yesToAll([&] { click(button("btnFechar_0")); });
        const QString said = boxes_.texts().mid(at).join(" | ");
        Forms::discardAll();
        if (sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}) == 0) {
            EXPECT_EQ(accounted(o, said), 8300) << said.toStdString() << "\n" << rowsOf(o);
        }
        expectAccountFollowsTheSales(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// A raise closed on each plan and the same line taken off again. The order
// of 65,00 closed first in cash, on a booklet of two at 3%, on the
// client's account or on a post-dated cheque; reopened, a typed line of
// 20,00 added and closed again on a booklet of two, two cheques, a
// post-dated cheque for the 20,00 or the client's account; everything
// still open then settled (receivables into Banco 01, cheques cleared,
// sales marked paid) or nothing; then the line taken off and the order
// closed again in cash. The order charges what its first closing charged:
// what came in, less what the newest closing says to give back, plus what
// is still open is that, whatever the raise's plan (a post-dated cheque
// still open stays as written and pays its part of the items, the booklet
// financing the rest); the client's account owes what the sales still ask.
TEST_F(HandTypedAmountsSettleEverything, ARaiseOnEachPlanTakenOffAgain) {
    const std::vector<Closed> firsts = {everyPlan()[0], everyPlan()[1], everyPlan()[4],
                                        everyPlan()[3]};
    struct Raise {
        const char* name;
        Plan plan;
        qint64 charged;  // what the raise charges for 20,00
    };
    const std::vector<Raise> raises = {{"raise on a booklet", Plan::Booklet, 2060},
                                       {"raise on two cheques", Plan::Cheques, 2060},
                                       {"raise on a post-dated cheque", Plan::ChequePre, 2000},
                                       {"raise on the account", Plan::Account, 2000}};
    for (const Closed& c : firsts)
        for (const Raise& r : raises)
            for (const bool settled : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + ", " + r.name +
                             (settled ? ", all settled" : ", nothing settled"));
                ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
                const qint64 o = order65();
                ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, c.plan));
                reopenOrder(o);
                addLine(o, "REGULAGEM", "20,00");
                chequeAmount_ = "20,00";
                ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, r.plan));
                chequeAmount_ = "65,00";
                EXPECT_EQ(accounted(o, {}), c.charged + r.charged) << rowsOf(o);
                if (settled) settleEverything(o);
                EXPECT_EQ(accounted(o, {}), c.charged + r.charged) << rowsOf(o);
                QString asked;
                const QString said = recloseWithout(o, "REGULAGEM", &asked);
                EXPECT_EQ(asked, "0,00") << said.toStdString();
                // A post-dated cheque is paper, never cut: it pays 20,00 of
                // the items, and a booklet before it finances the rest at
                // its rate (20,00 and 45,00 at 3%: 66,35).
                const qint64 paper = 2000 + atRate(4500, c.charged);
                const qint64 now = accounted(o, said);
                EXPECT_TRUE(now == c.charged || (r.plan == Plan::ChequePre && now == paper))
                    << now << " for " << c.charged << "\n" << said.toStdString() << "\n"
                    << rowsOf(o);
                expectAccountFollowsTheSales(o);
                EXPECT_EQ(brokenChains(), QStringList());
                boxes_.clear();
                Forms::discardAll();
            }
}
// A document typed over by hand, then the filter's row taken off and the
// order closed again in cash. A booklet of two at 3% (66,95) its second
// instalment typed in "Alterar" of Contas a Receber up to 40,00 (6,53 of
// late fee) or down to 20,00 (13,47 forgiven); a post-dated cheque of
// 65,00 typed up to 70,00 or down to 60,00. A fee typed on stays the
// client's: the lower reclosing takes off only what the filter cost at the
// plan's rate (25,75 or 25,00). What was let go comes off the lowering
// first: the client pays what the order now charges. What came in, less
// what is given back, plus what is open is 41,20 (or 40,00), with the fee.
TEST_F(HandTypedAmountsSettleEverything, ADocumentTypedOverThenALowerReclosing) {
    struct Case {
        const char* name;
        bool cheque;
        const char* amount;
        qint64 typed;  // what the typing moved the documents by
        qint64 kept;   // what of it the lower reclosing leaves
        qint64 price;  // 40,00 at the plan's rate
    };
    const std::vector<Case> cases = {{"instalment up", false, "40,00", 653, 653, 4120},
                                     {"instalment down", false, "20,00", -1347, 0, 4120},
                                     {"cheque up", true, "70,00", 500, 500, 4000},
                                     {"cheque down", true, "60,00", -500, 0, 4000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        if (c.cheque) {
            ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, Plan::ChequePre));
            typeChequeOver(chequeOf(o), c.amount);
        } else {
            ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, Plan::Booklet));
            alterAmount(receivableOf(o, "CARN%-02"), c.amount);
        }
        const qint64 before = inBooks(o) + openOf(o);
        ASSERT_EQ(before, (c.cheque ? 6500 : 6695) + c.typed) << rowsOf(o);
        QString asked;
        const QString said = recloseWithout(o, "FILTRO", &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString();
        EXPECT_EQ(accounted(o, said), c.price + c.kept) << said.toStdString() << "\n"
                                                         << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace settle_everything

namespace typed_up {

class HandTypedAmountsTypedUpAndReclosed : public TypedUpAndReclosedSteps {};

// A booklet of three (21,67, 21,67 and 21,66), the second instalment typed
// up by 5,00 in "Alterar" (26,67), the third settled into the cash book or
// left open, then the filter taken off and the order closed again (40,00).
// Nothing is given back either way (at most 21,66 came in). The client owes
// the 40,00 the order charges and the 5,00 typed on: 45,00, whether the
// third's money had come in or not (the price is the same either way, and a
// raise is owed whichever document is recorded).
// With the third open the program cuts it whole and the second by 3,34:
// 45,00, right. With the third settled the cut of 25,00 falls on the second
// first and takes all of it, the 5,00 typed on with its charge, then 3,33 of
// the first: the client owes 40,00, the raise let go with nothing given back,
// only because another instalment's money came in first.
// Known fault R91: a lower reclosing's cut takes a raise with it when another instalment was paid first.
TEST_F(HandTypedAmountsTypedUpAndReclosed, DISABLED_ARaiseOnAnInstalmentStaysOwedWhenTheCutMovesOntoIt) {
    for (const bool thirdSettled : {false, true}) {
        SCOPED_TRACE(thirdSettled ? "the third settled" : "nothing settled");
        const qint64 o = order65();
        closeBooklet(o, 3);
        const qint64 second = receivableOf(o, "CARN%-02");
        ASSERT_EQ(amountOf(second), 2167) << rowsOf(o);
        typeUp(second, 500);
        if (thirdSettled) settle(receivableOf(o, "CARN%-03"), 0, 0, "optCaixa");
        const QString said = recloseWithout(o, "FILTRO");
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(price(o, said), 4500) << said.toStdString() << "\n" << rowsOf(o);
        Forms::discardAll();
        boxes_.clear();
    }
}
// A booklet of three (21,67, 21,67 and 21,66), the first typed up by 10,00
// (31,67), then the labour taken off and the order closed again (25,00),
// the other two settled into the cash book first or left open. With both
// open the program cuts the third whole and the second to 3,33: the client
// owes 35,00, the 25,00 the order charges and the 10,00 typed on. With both
// settled (43,33 in) the order's price is the same 35,00: the money above
// the 25,00 pays the 10,00 typed on and only 8,33 is given back.
// The program cuts the first whole, 31,67, the 10,00 typed on with it, and
// gives back 18,33: the client pays 25,00, the raise let go because the
// money above the price (18,33) falls short of the first's charge (21,67),
// though it covers the raise.
// Known fault R92: a raise is let go when the money above the price falls short of its document's charge.
TEST_F(HandTypedAmountsTypedUpAndReclosed, DISABLED_ARaiseStaysOwedWhenTheMoneyAboveFallsShortOfItsCharge) {
    for (const bool othersSettled : {false, true}) {
        SCOPED_TRACE(othersSettled ? "the other two settled" : "nothing settled");
        const qint64 o = order65();
        closeBooklet(o, 3);
        const qint64 first = receivableOf(o, "CARN%-01");
        ASSERT_EQ(amountOf(first), 2167) << rowsOf(o);
        typeUp(first, 1000);
        if (othersSettled) {
            settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa");
            settle(receivableOf(o, "CARN%-03"), 0, 0, "optCaixa");
            ASSERT_EQ(inBooks(o), 4333) << rowsOf(o);
        }
        const QString said = recloseWithout(o, "MAO DE OBRA");
        EXPECT_EQ(givenBack(said), othersSettled ? 833 : 0) << said.toStdString();
        EXPECT_EQ(price(o, said), 3500) << said.toStdString() << "\n" << rowsOf(o);
        Forms::discardAll();
        boxes_.clear();
    }
}
// Half the order (32,50) paid and the other half owed on a document typed
// up by 10,00 (42,50), then every line taken off and the order closed again
// (0,00): the money in (32,50) is above the price and pays the 10,00 typed
// on, so 22,50 is given back and the client pays 10,00 in all, whichever
// way the plan was laid out and whichever money it was: a custom plan of
// 32,50 on the client's account (the sale's receivable typed up) then 32,50
// in cash (the program keeps the raise: right), the same two rows the other
// way round, the sale then a post-dated cheque of 32,50 cleared into the
// cash book, or a booklet of two whose second instalment was settled into
// the cash book (the first typed up).
// With the cash row first, or the booklet, the program cuts the raised
// document whole, 42,50, the raise with it, and gives back all 32,50: the
// client pays nothing, only because the raised document is the newest; so
// it does beside the cheque cleared, which, held, would have left the raise
// asked on the sale (10,00 owed, the cheque going back as it is).
// Known fault R93: every line taken off lets a raise go when the raised document is the newest.
TEST_F(HandTypedAmountsTypedUpAndReclosed, DISABLED_EveryLineTakenOffKeepsARaiseOwedWhicheverMoneyPaidTheRest) {
    struct Case {
        const char* name;
        std::vector<Row> plan;  // none: a booklet of two
    };
    const Case cases[] = {
        {"the sale, then the cash", {{1, 30, "32,50"}, {0, 0, "32,50"}}},
        {"the cash, then the sale", {{0, 0, "32,50"}, {1, 30, "32,50"}}},
        {"the sale, then a cheque cleared", {{1, 30, "32,50"}, {2, 60, "32,50"}}},
        {"a booklet's second instalment settled", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        qint64 raised = 0;
        if (c.plan.empty()) {
            closeBooklet(o, 2);
            raised = receivableOf(o, "CARN%-01");
            settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa");
        } else {
            ASSERT_NO_FATAL_FAILURE(closeCustom(o, c.plan));
            raised = receivableOf(o, "O.S. PENDENTE%");
            if (const qint64 cheque = chequeOf(o); cheque > 0)
                yesToAll([&] { pressOnCheque(cheque, {}); });
        }
        ASSERT_EQ(inBooks(o), 3250) << rowsOf(o);
        ASSERT_EQ(amountOf(raised), 3250) << rowsOf(o);
        typeUp(raised, 1000);
        const QString said = recloseWithNoLine(o);
        EXPECT_EQ(givenBack(said), 2250) << said.toStdString();
        EXPECT_EQ(price(o, said), 1000) << said.toStdString() << "\n" << rowsOf(o);
        Forms::discardAll();
        boxes_.clear();
    }
}
// A custom plan: 20,00 in cash today, a post-dated cheque of 20,00 and
// 25,00 on the client's account; the sale's receivable typed up by 5,00
// (30,00), then the filter taken off and the order closed again (40,00).
// The cash and the cheque held make the 40,00 the order charges, so nothing
// is given back and the sale's charge goes; the 5,00 typed on it is owed all
// the same: 45,00 in all, the sale still asking 5,00 (as when the sale's
// receivable had been settled first: its 5,00 stays paid).
// The program cuts the sale's receivable whole, 30,00, the raise with it:
// the client owes 40,00, nothing given back.
// Known fault R94: a lower reclosing cuts a raised sale whole, its raise with it.
TEST_F(HandTypedAmountsTypedUpAndReclosed, DISABLED_ARaiseOnASaleStaysOwedBesideItsPlansOtherMoney) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(closeCustom(o, {{0, 0, "20"}, {2, 30, "20"}, {1, 60, "25"}}));
    const qint64 sale = receivableOf(o, "O.S. PENDENTE%");
    ASSERT_EQ(amountOf(sale), 2500) << rowsOf(o);
    typeUp(sale, 500);
    const QString said = recloseWithout(o, "FILTRO");
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_EQ(price(o, said), 4500) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(amountOf(sale), 500) << rowsOf(o);
    expectAccountFollowsTheSales(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// A booklet of two (32,50 each), the first typed up by 5,00 (37,50), then
// every line taken off and the order closed again (0,00).
// The rule (docs/money-rules.md R55): a raise no money paid goes with its
// document's charge at a lower reclosing; one its own money paid stays.
// With the first instalment settled (37,50 in), its money paid the raise: the
// client owes the 5,00 typed on, and 37,50 - 5,00 = 32,50 is given back.
// With nothing in, the raise goes with the lowering: both instalments are cut
// to nothing, 37,50 + 32,50 = 70,00 ("reduzidos em R$ 70,00"), nothing is
// given back and the client owes nothing.
TEST_F(HandTypedAmountsTypedUpAndReclosed, EveryLineTakenOffTakesARaiseNoMoneyPaidWithIt) {
    struct Case {
        const char* name;
        bool firstSettled;
        qint64 givenBack;
        qint64 price;
    };
    for (const Case& c : {Case{"the first settled", true, 3250, 500},
                          Case{"nothing in", false, 0, 0}}) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 first = receivableOf(o, "CARN%-01");
        typeUp(first, 500);
        if (c.firstSettled) settle(first, 0, 0, "optCaixa");
        const QString said = recloseWithNoLine(o);
        EXPECT_EQ(givenBack(said), c.givenBack) << said.toStdString();
        EXPECT_EQ(price(o, said), c.price) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        if (!c.firstSettled)
            EXPECT_TRUE(said.contains(QStringLiteral("reduzidos em R$ 70,00"))) << said.toStdString();
        Forms::discardAll();
        boxes_.clear();
    }
}
// A custom plan: 30,00 on the client's account and a post-dated cheque of
// 35,00; the sale's receivable typed up by 5,00 (35,00). The filter taken
// off (40,00): 45,00 owed, right. Every line taken off (0,00): the sale asks
// the 5,00 typed on and the cheque's 35,00 is to be given back: 5,00 owed,
// right. Then a line of 30,00 put back: the item put back is asked whole,
// so the client owes 35,00 (the cheque held pays the line and the raise,
// nothing given back; or the sale still asks 5,00 and 5,00 is given back).
// The program cuts the sale's 5,00 and gives back 5,00 of the cheque: the
// client owes 30,00, the line put back asked only 25,00.
// Known fault R95: a line of 30,00 put back beside a raise kept at nothing asks 25,00.
TEST_F(HandTypedAmountsTypedUpAndReclosed, DISABLED_ALinePutBackIsAskedWholeBesideARaiseKeptAtNothing) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(closeCustom(o, {{1, 30, "30"}, {2, 60, "35"}}));
    const qint64 sale = receivableOf(o, "O.S. PENDENTE%");
    ASSERT_EQ(amountOf(sale), 3000) << rowsOf(o);
    typeUp(sale, 500);
    QString said = recloseWithout(o, "FILTRO");
    ASSERT_EQ(price(o, said), 4500) << said.toStdString() << "\n" << rowsOf(o, true);
    said = recloseWithout(o, "MAO DE OBRA");
    ASSERT_EQ(price(o, said), 500) << said.toStdString() << "\n" << rowsOf(o, true);
    said = recloseWithLine(o, "LAVAGEM", "30,00");
    EXPECT_EQ(price(o, said), 3500) << said.toStdString() << "\n" << rowsOf(o, true);
    expectAccountFollowsTheSales(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// A booklet of two (32,50 each), the first typed up by 2,50 in "Alterar"
// (a late charge) and settled at 35,00 into the cash book; the filter taken
// off (40,00: the second falls to 7,50) and the settlement reopened with its
// reversal, or the reversal first and then the reclosing. Either way nothing
// is in the books and the client owes the 40,00 with the 2,50 typed on: the
// first asks its 35,00 again and the second 7,50.
TEST_F(HandTypedAmountsTypedUpAndReclosed, ARaiseSettledAndReversedAroundALowerReclosingIsAskedAgain) {
    for (const bool reversedFirst : {false, true}) {
        SCOPED_TRACE(reversedFirst ? "reversed, then closed again" : "closed again, then reversed");
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 first = receivableOf(o, "CARN%-01");
        typeUp(first, 250);
        settle(first, 0, 0, "optCaixa");
        ASSERT_EQ(inBooks(o), 3500);
        if (reversedFirst) reopenWithReversal(first);
        const QString said = recloseWithout(o, "FILTRO");
        if (!reversedFirst) reopenWithReversal(first);
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
        EXPECT_EQ(amountOf(first), 3500) << rowsOf(o);
        EXPECT_EQ(openOf(o), 4250) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        Forms::discardAll();
        boxes_.clear();
    }
}

}  // namespace typed_up

namespace every_plan {

class HandTypedAmountsEveryPlan : public EveryPlanSteps {};

// A custom plan's on-credit row of 100,00 whose receivable is typed down to
// 80,00 in "Alterar": settling the receivable brings 80,00 into the books and
// marks the sale paid. Marking the sale in "O.S. Pendentes" instead, with its
// posting, should bring the same 80,00: what the client owes on the payment
// is one figure whichever window records it.
// The marking once brought the sale's 100,00 and marked the 80,00 receivable
// paid: 20,00 more than settling the same document.
TEST_F(HandTypedAmountsEveryPlan, AReceivableTypedDownBringsTheSameWhicheverSideIsRecorded) {
    struct Case {
        const char* name;
        std::function<void(EveryPlanSteps&)> record;
    };
    const std::vector<Case> cases = {
        {"the receivable settled", [](EveryPlanSteps& t) { t.settle(t.onlyReceivable()); }},
        {"the sale marked", [](EveryPlanSteps& t) { t.pressP({MsgResult::Yes}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        closeCustomOnCredit();
        typeOver(onlyReceivable(), "80,00");
        c.record(*this);
        EXPECT_EQ(books(), 8000);
        EXPECT_EQ(stillAsked(), 0);
        EXPECT_EQ(owed(), 0);
        boxes_.clear();
    }
}
// A booklet of one instalment, or a custom plan's on-credit row, of 100,00
// typed down in "Alterar" (to 80,00: 20,00 written off; to 30,00: 70,00) and
// left open; the order reopened, its service taken off and closed again (it
// charges 50,00). Had the 80,00 been settled first, 30,00 would be given back
// and the client would end up paying 50,00; had the 30,00, nothing would be
// given back and the client would pay 30,00. Left open, the document should
// ask the same (no more than it asked, no more than the order charges), and
// the client's account owe what the document asks. (Cutting the whole 50,00
// off the open document would take the write-off off twice: 30,00 asked for
// 50,00, nothing at all for 30,00.)
TEST_F(HandTypedAmountsEveryPlan, ADocumentTypedDownAndLeftOpenAsksWhatTheOrderNowCharges) {
    struct Case {
        const char* name;
        std::function<void(EveryPlanSteps&)> close;
        bool onAccount;
        const char* typed;
        qint64 asked;
    };
    const std::vector<Case> cases = {
        {"a booklet of one, to 80,00", [](EveryPlanSteps& t) { t.closeBooklet(1); }, false, "80,00",
         5000},
        {"a booklet of one, to 30,00", [](EveryPlanSteps& t) { t.closeBooklet(1); }, false, "30,00",
         3000},
        {"a custom on-credit row, to 80,00", [](EveryPlanSteps& t) { t.closeCustomOnCredit(); },
         true, "80,00", 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.close(*this);
        typeOver(onlyReceivable(), QString::fromLatin1(c.typed));
        reopenWithoutService();
        const QString said = closeOnEarlierPayments();
        EXPECT_EQ(books(), 0);
        EXPECT_EQ(giveBackSaid(said), 0) << said.toStdString();
        EXPECT_EQ(stillAsked(), c.asked) << said.toStdString();
        if (c.onAccount) {
            EXPECT_EQ(owed(), stillAsked());
        }
        boxes_.clear();
    }
}
// A document reopened beside its money (the reversal declined), then raised
// by hand from 100,00 to 110,00, and the order brought down to 50,00: the
// reclosing takes the 10,00 typed on off it, which leaves it asking nothing
// beyond the 100,00 already in the cash book. It is paid, nothing posted:
// nothing stays open while the 50,00 above the order is to be given back, and
// the client's account owes nothing.
TEST_F(HandTypedAmountsEveryPlan, ARaisedDocumentBesideItsMoneyIsPaidWhenTheReclosingLowersIt) {
    struct Case {
        const char* name;
        std::function<void(EveryPlanSteps&)> story;
    };
    const std::vector<Case> cases = {
        {"a booklet instalment settled, reopened with no reversal",
         [](EveryPlanSteps& t) {
             t.closeBooklet(1);
             t.settleAll();
             t.reopenReceivable(t.onlyReceivable(), {MsgResult::Yes, MsgResult::No});
         }},
        {"an on-credit row's sale marked with its posting, un-marked with no reversal",
         [](EveryPlanSteps& t) {
             t.closeCustomOnCredit();
             t.pressP({MsgResult::Yes});
             t.pressP({MsgResult::No});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.story(*this);
        ASSERT_EQ(books(), 10000);
        ASSERT_EQ(stillAsked(), 10000);
        typeOver(onlyReceivable(), "110,00");
        reopenWithoutService();
        const QString said = closeOnEarlierPayments();
        EXPECT_EQ(books(), 10000);
        EXPECT_EQ(stillAsked(), 0) << said.toStdString();
        EXPECT_EQ(giveBackSaid(said), 5000) << said.toStdString();
        EXPECT_EQ(owed(), 0);
        EXPECT_EQ(code("SELECT COUNT(*) FROM Fiados WHERE IFNULL(Pago, 0) = 0"), 0);
        boxes_.clear();
    }
}

}  // namespace every_plan

namespace settle_all_open {

class HandTypedAmountsSettleAllOpen : public SettleAllOpenSteps {};

// A booklet of one (65,00) settled in part, 30,00 into the cash book (a
// remainder of 35,00 in the same payment), the remainder settled in full;
// the first settlement's cash row then deleted or typed down to 10,00 by hand
// in the cash book window. One of the two receivables reopened in Contas a
// Receber, its reversal answered Sim or Não: what the books hold plus what
// the documents ask is the order's 65,00. Every open document then settled
// in full ("Lançar novamente?" at its default, Não, after a reopening with
// no reversal), and the order reopened and closed again unchanged: nothing
// asked, nothing to give back. The hand edit of one document
// is counted once, whichever document of the payment is reopened.
TEST_F(HandTypedAmountsSettleAllOpen, AHandEditOfOneDocumentOfAPaymentIsCountedOnceAtAReopening) {
    struct Case {
        const char* name;
        const char* typed;  // the first settlement's cash row ("": deleted)
        bool reopenFirst;   // else the remainder
        bool reverse;
        qint64 heldAfter;  // what the books hold once reopened
    };
    const std::vector<Case> cases = {
        {"deleted, the remainder reopened, reversal Sim", "", false, true, 0},
        {"deleted, the remainder reopened, reversal Nao", "", false, false, 3500},
        {"deleted, the first reopened, reversal Sim", "", true, true, 0},
        {"deleted, the first reopened, reversal Nao", "", true, false, 3500},
        {"typed down, the remainder reopened, reversal Sim", "10,00", false, true, 0},
        {"typed down, the remainder reopened, reversal Nao", "10,00", false, false, 4500},
        {"typed down, the first reopened, reversal Nao", "10,00", true, false, 4500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 1);
        const qint64 first = receivableOf(o, "CARN%");
        ASSERT_GT(first, 0) << rowsOf(o);
        yesToAll([&] { settle(first, 3000, 0, "optCaixa"); });
        const qint64 remainder = receivableOf(o, "PAG. PARCIAL%");
        ASSERT_GT(remainder, 0) << rowsOf(o);
        ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {remainder}),
                  3500);
        yesToAll([&] { settle(remainder, 0, 0, "optCaixa"); });
        ASSERT_EQ(inBooks(o), 6500) << rowsOf(o);
        const qint64 row = cashRowOfReceivable(first);
        ASSERT_GT(row, 0) << rowsOf(o);
        handEditCashRow(row, QString::fromLatin1(c.typed));
        ASSERT_EQ(inBooks(o), *c.typed ? 4500 : 3500) << rowsOf(o);

        pressOnReceivable(c.reopenFirst ? first : remainder,
                          {MsgResult::Yes, c.reverse ? MsgResult::Yes : MsgResult::No});
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
        EXPECT_EQ(inBooks(o), c.heldAfter) << rowsOf(o);
        if (c.reverse) {
            EXPECT_EQ(inBooks(o) + openOf(o), 6500) << rowsOf(o);
            settleAllOpen(o);
            EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
        } else {
            // Reopened with its money left in the books: settled again with
            // "Lançar novamente?" at its default, Não, only what the books
            // lack is posted: the money the hand edit took out.
            settleAllOpenAtDefaults(o);
            EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
        }
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        reopenOrder(o);
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// An order of 65,00 closed in a booklet of one or in one on-credit row of
// the custom tab; the receivable raised to 80,00 in "Alterar" (a late fee)
// and settled into the cash book. Reopened, its filter taken off and closed
// again (40,00): the raise is owed whatever the order charges, so of the
// 80,00 that came in 25,00 is to be given back, nothing asked, nothing left
// open, the client's account owing nothing more; alike for both documents.
TEST_F(HandTypedAmountsSettleAllOpen, ARaisedReceivableSettledThenALowerReclosingKeepsTheRaise) {
    struct Case {
        const char* name;
        bool sale;
    };
    const std::vector<Case> cases = {{"a booklet of one", false}, {"an on-credit row", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        if (c.sale) {
            ASSERT_TRUE(handOver(o));
            typeCustom({{1, 30, "65"}});
            closeOn(Closing::TabPersonalizado, {MsgResult::Yes, MsgResult::No});
        } else {
            closeBooklet(o, 1);
        }
        const qint64 r =
            sql("SELECT MIN(Codigo) FROM ContasReceber WHERE CodPagamento IN "
                "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
                {o});
        ASSERT_GT(r, 0) << rowsOf(o);
        alterAmount(r, "80,00");
        yesToAll([&] { settle(r, 0, 0, "optCaixa"); });
        ASSERT_EQ(inBooks(o), 8000) << rowsOf(o);
        const qint64 owedBefore = owed();

        reopenOrder(o);
        removeLine(o, "FILTRO");
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(givenBack(said), 2500) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(inBooks(o), 8000) << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(owed(), owedBefore) << rowsOf(o);
        if (c.sale) EXPECT_TRUE(salePaid(saleOf(o))) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace settle_all_open

namespace acted_meanwhile {

class HandTypedAmountsActedMeanwhile : public ActedMeanwhileSteps {};

// A booklet of two (32,50 each), the first typed up by 10,00 in "Alterar"
// (42,50: a raise owed whatever happens to the order), then the order
// closed again for less. The client owes what the order then charges and
// the 10,00 typed on, whether part of the first's money had come in before
// or none: the labour taken off (25,00): 35,00; the filter taken off with
// the second instalment settled (40,00): 50,00.
// With none of the first's money in the program asks that. With 35,00 of
// the first settled in part (7,50 of the raise left in its remainder) it
// cuts the remainder and the second whole (40,00) and gives back 7,50: the
// client pays 27,50. With the second settled and 10,00 of the first settled
// in part, it cuts the remainder (32,50, the raise with it) and gives back
// 2,50: the client pays 40,00. The raise is let go and money given back in
// its place, only because some of the raised instalment's money came in
// first: the reclosing (Writer in src/closing/Closing.cpp) reads the money
// the raised payment holds above its charge as what pays its raise
// (ownAbove less ownAboveBefore) and counts none of the money above the
// price as standing in its place (paidByMoney stays false where no cash or
// cheque is counted above), so the raise goes with the documents cut.
// Known fault R90: a raise is let go when part of its instalment's money came in.
TEST_F(HandTypedAmountsActedMeanwhile, DISABLED_ARaiseStaysOwedWhenPartOfItsInstalmentCameIn) {
    struct Case {
        const char* name;
        bool secondSettled;
        qint64 firstPart;  // settled of the first in part; 0: none
        const char* off;
        qint64 price;
    };
    const Case cases[] = {
        {"the labour off, nothing of the first in", false, 0, "MAO DE OBRA", 3500},
        {"the labour off, 35,00 of the first in", false, 3500, "MAO DE OBRA", 3500},
        {"the second settled, the filter off, nothing of the first in", true, 0, "FILTRO", 5000},
        {"the second settled, the filter off, 10,00 of the first in", true, 1000, "FILTRO", 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 first = receivableOf(o, "CARN%-01");
        alterAmount(first, "42,50");
        if (c.secondSettled) settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa");
        if (c.firstPart > 0) settle(first, c.firstPart, 0, "optCaixa");
        const QString said = recloseWithout(o, QString::fromLatin1(c.off));
        EXPECT_EQ(accounted(o, said), c.price) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        Forms::discardAll();
        boxes_.clear();
    }
}

}  // namespace acted_meanwhile

// A booklet instalment typed up by hand in Contas a Receber ("Alterar"), the
// order then reopened and items taken off it: the reclosing lowers the open
// documents, and what was typed on by hand goes with them once all that
// instalment charged is above what the order charges now. The client is never
// asked for money on an order whose closing says money is to be given back,
// and what the client paid on an instalment still counts as paid.
// Every figure is read back from the data file with plain SQL, in cents.
namespace typed_on_lowering {

namespace {

class TypedOnLowering : public TypedOnFixture {
  public:
    // [Config] `Juros` 0,05.
    void freshOrder() { TypedOnFixture::freshOrder("Juros", "0,05"); }
    // The booklet tab closed in two instalments (52,50 each at 5%).
    void closeBooklet() {
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabCarne);
        click(button("btnParcelasAdd_2"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_2"));
        ASSERT_TRUE(bothClosed());
        ASSERT_EQ(cents("SELECT SUM(Valor) FROM ContasReceber"), 10500);
    }
    qint64 instalment(int n) {
        return db()
            .scalar("SELECT Codigo FROM ContasReceber WHERE Descricao LIKE ? ORDER BY Codigo",
                    {QStringLiteral("CARNÊ Nº %-%1").arg(n, 2, 10, QChar('0'))})
            .toLongLong();
    }
    qint64 open() { return openReceivables(true); }
};

}  // namespace

// Two booklet instalments of 52,50 (50,00 each and 2,50 of interest) on an
// order of 100,00; one of them typed over by hand, the order reopened and
// items taken off. What the client is still asked, what the books hold, and
// what the closing says, as a workshop owner reckons them:
TEST_F(TypedOnLowering, WhatWasTypedOnGoesWithTheInstalmentsCharge) {
    struct Case {
        const char* name;
        std::function<void(TypedOnLowering&)> story;
        bool filterToo;      // the order comes down to 25,00, else to 50,00
        qint64 books;        // what the client paid, in the three books
        qint64 open;         // what is still asked of the client
        const char* said;    // in the closing's message
        const char* unsaid;  // never in it ("" for none)
        // Reopened again and given a 40,00 service: what is asked (the order
        // less what the client paid for it and what is still open for it,
        // their interest excluded).
        qint64 lacks;
    };
    const std::vector<Case> cases = {
        // The first paid (52,50), the second raised to 60,00, the order down
        // to 25,00: its price is 26,25 (25,00 and the plan's interest in
        // proportion, 1,25, as with its booklet still open), so 26,25 is the
        // client's to get back, and the instalment raised, all of whose
        // 50,00 is gone, asks nothing. The 40,00 service is paid first with
        // that money: 13,75 is asked.
        {"first paid, second raised, down to 25,00",
         [](TypedOnLowering& t) {
             t.settle(t.instalment(1));
             t.typeOver(t.instalment(2), "60,00");
         },
         true, 5250, 0, "em R$ 26,25 (dinheiro recebido ou cheques): valor a devolver", "",
         1375},
        // The same down to 50,00: the first pays for it all, nothing is to
        // be given back and the raised instalment asks nothing either (its
        // 60,00, interest and raise included, is what the documents lost).
        {"first paid, second raised, down to 50,00",
         [](TypedOnLowering& t) {
             t.settle(t.instalment(1));
             t.typeOver(t.instalment(2), "60,00");
         },
         false, 5250, 0, "reduzidos em R$ 60,00", "devolver", 4000},
        // 10,00 paid on the second, its remainder (42,50) raised to 50,00,
        // the first open, the order down to 25,00: the 10,00 paid is kept as
        // paid and the raise of 7,50, which bears no interest, goes with the
        // second's charge; the first is lowered to what the order's price at
        // 5% (26,25) still lacks, 16,25, and nothing is to be given back.
        // (It once spread the plan's interest over the raise, read the 10,00
        // as 9,58 and 0,42 of interest and asked 16,19: 6 cents below the
        // price, as against the same story without the raise.)
        {"part of the second paid, its remainder raised, down to 25,00",
         [](TypedOnLowering& t) {
             t.settle(t.instalment(2), 1000);
             t.typeOver(t.code("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND "
                               "Descricao LIKE 'PAG. PARCIAL%'"),
                        "50,00");
         },
         true, 1000, 1625, "reduzidos em R$ ", "devolver", 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder();
        closeBooklet();
        c.story(*this);
        reopenOrder();
        takeOff(c.filterToo);
        ASSERT_TRUE(handOver(os));
        const QString said = closeOnEarlierPayments();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
        if (*c.unsaid) {
            EXPECT_FALSE(said.contains(QString::fromUtf8(c.unsaid))) << said.toStdString();
        }
        EXPECT_EQ(books(), c.books);
        EXPECT_EQ(open(), c.open);
        // Never both: money asked and money to be given back.
        EXPECT_FALSE(open() > 0 && said.contains("devolver")) << said.toStdString();
        // A document lowered to nothing is paid.
        EXPECT_EQ(code("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND "
                       "IFNULL(Valor, 0) <= 0"),
                  0);

        // Reopened and given a 40,00 service: what the order lacks after what
        // the client paid for it is asked, and closed in cash the books get
        // it.
        reopenOrder();
        item(os, servico, 1, "BALANCEAMENTO", 40, "S");
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = Valor + 40 WHERE Codigo = ?", {os}));
        ASSERT_TRUE(handOver(os));
        EXPECT_EQ(text("lblValor"), PtBr::formatUnits(c.lacks, 2));
        tab(0);
        close(0);
        ASSERT_TRUE(bothClosed());
        EXPECT_EQ(books(), c.books + c.lacks);
        boxes_.clear();
    }
}

}  // namespace typed_on_lowering

// A sale on the client's account whose pending receivable was typed up by
// hand and then settled in part, so that some of the raise came in on its
// own payment, the order then closed again for less: the money above the
// price that pays what is still open of the raise is only what came in for
// the items, never the raise's own money a second time.
// Every step through the real windows; the figures read back from the data
// file with plain SQL, in cents, against the workshop's own arithmetic.
namespace raise_on_its_own_payment {

namespace {

class RaiseComeInOnItsOwnPayment : public CounterOrder {
  protected:
    void SetUp() override {
        CounterOrder::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Desconto", "0"));
    }
};

}  // namespace

// An order of 65,00 closed on four
// rows of 16,25 (three sales on the account and a cheque), the second sale's
// receivable typed up and settled at 24,66, 8,41 above its charge, with
// 25,87 of the raise left on a remainder; the filter taken off (40,00). The
// cheque held stands in for the newest sale, and 57,16 came in: 48,75 for
// the items, 8,75 above the 40,00, which pays that much of the 25,87 still
// open of the raise, 17,12 still asked. It asked 8,71: the 8,41 of the
// raise that had come in on its own payment was counted again as money
// above the price, and so much of the raise was let go with nothing said.
// Here: a sale of 25,00 on the account typed up to 45,00 (20,00 typed on)
// and settled in part for 30,00 (5,00 of the raise in, 15,00 left on a
// remainder), a cheque of 20,00 and a sale of 20,00 left open; the filter of
// 25,00 taken off (40,00). The cheque stands in for the newest sale, 45,00
// came in for the items (25,00 and the cheque), 5,00 above the price, which
// pays that much of the 15,00: the remainder still asks 10,00 beside the
// cheque's 20,00, nothing given back, the client owing the 40,00 and the
// 20,00 typed on, 60,00. It asked 5,00: 55,00 in all.
TEST_F(RaiseComeInOnItsOwnPayment, TheRaiseThatCameInPaysNoMoreOfItsRest) {
    const qint64 o = order65();
    ASSERT_TRUE(handOver(o));
    typeCustom({{1, 30, "25"}, {2, 0, "20"}, {1, 60, "20"}});
    boxes_.answer(MsgResult::Yes);
    for (const char* t : {"ITAU", "12345", "901"}) boxes_.answerInput(t);
    boxes_.answer(MsgResult::No);
    yesToAll([&] { click(button("btnFechar_5")); });
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    boxes_.clear();
    ASSERT_GT(chequeOf(o), 0) << rowsOf(o, true);

    const qint64 pending = receivableOf(o, "O.S. PENDENTE%");
    ASSERT_GT(pending, 0) << rowsOf(o);
    yesToAll([&] { alterAmount(pending, "45,00"); });
    yesToAll([&] { settle(pending, 3000, 0, "optBanco1"); });
    ASSERT_EQ(inBooks(o), 3000) << boxes_.texts().join(" | ").toStdString() << "\n" << rowsOf(o);
    boxes_.clear();

    QString asked;
    const QString lower = recloseWithout(o, "FILTRO", &asked);
    EXPECT_EQ(givenBack(lower), 0) << lower.toStdString();
    EXPECT_EQ(openOf(o), 2000 + 1000) << lower.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(inBooks(o) - givenBack(lower) + openOf(o), 4000 + 2000)
        << lower.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// An order closed on a sale, again
// on a booklet of 8,00 for a line added, whose instalment was typed up by
// hand by 66,27 and settled in part for 13,53 (5,53 of the raise in), then
// reopened with its reversal declined (the 13,53 stays in the book while the
// instalment asks it again on paper), the order closed again in cash for a
// line of 60,00 and that line taken off. 108,00 came in for the items (the
// discount counted), 54,00 above the 54,00 the order now charges, which pays
// that much of the 60,74 of the raise still out: 6,74 still asked, nothing
// given back. It asked 1,21: the 5,53 the booklet's own money held above
// its charge, already not open, was taken off the raise the cut took a
// second time, and so much of the raise was let go with nothing said.
// Here: 65,00 paid in cash, a line of 10,00 closed on a booklet, its
// instalment typed up to 70,00 (60,00 typed on) and settled in part for
// 25,00 (15,00 of the raise in, 45,00 left on a remainder), the instalment
// reopened without its reversal, a line of 30,00 paid in cash and taken off
// again. The order charges 75,00: 120,00 came in, 30,00 above the price of
// the items, which pays that much of the 45,00 still out of the raise. The
// remainder still asks 15,00, nothing given back: 135,00 in all, the 75,00
// and the 60,00 typed on. It asked nothing: 120,00.
TEST_F(RaiseComeInOnItsOwnPayment, ARaiseOnAReopenedInstalmentIsTakenOffOnce) {
    const qint64 o = order65();
    recloseInCash(o);
    ASSERT_EQ(inBooks(o), 6500) << rowsOf(o);
    reopenOrder(o);
    addLine(o, "LAVAGEM", "10,00");
    closeBooklet(o, 1);
    const qint64 instalment = receivableOf(o, "CARN%-01");
    ASSERT_GT(instalment, 0) << rowsOf(o);
    ASSERT_EQ(openOf(o), 1000) << rowsOf(o);

    yesToAll([&] { alterAmount(instalment, "70,00"); });
    yesToAll([&] { settle(instalment, 2500, 0, "optBanco1"); });
    ASSERT_EQ(inBooks(o), 6500 + 2500) << rowsOf(o);
    ASSERT_EQ(openOf(o), 4500) << rowsOf(o);
    pressOnReceivable(instalment, {MsgResult::Yes, MsgResult::No});  // reopened, no reversal
    ASSERT_EQ(inBooks(o), 6500 + 2500) << rowsOf(o);
    ASSERT_EQ(openOf(o), 2500 + 4500) << rowsOf(o);

    const QString paid = recloseWithLine(o, "PINTURA", "30,00");
    ASSERT_EQ(inBooks(o), 6500 + 2500 + 3000) << paid.toStdString() << "\n" << rowsOf(o);
    boxes_.clear();

    const QString lower = recloseWithout(o, "PINTURA");
    ASSERT_EQ(itemsOf(o), 7500) << rowsOf(o);
    EXPECT_EQ(givenBack(lower), 0) << lower.toStdString();
    // What the books do not hold of what the documents ask.
    const qint64 missing =
        openOf(o) - sql("SELECT IFNULL(SUM(ROUND(Entrada * 100)), 0) FROM Banco1 WHERE "
                        "CodReceber IN (SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, "
                        "0) = 0 AND CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE "
                        "CodOs = ?))",
                        {o});
    EXPECT_EQ(missing, 1500) << lower.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(inBooks(o) - givenBack(lower) + missing, 7500 + 6000)
        << lower.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace raise_on_its_own_payment

// A sale on the client's account whose pending receivable was typed up by
// hand in Contas a Receber, the order then closed again for so much less
// that the sale's charge goes whole and money received on the order's other
// payment stands above the price: that money pays part of the raise and the
// rest of the raise is still asked on the receivable. Then an item put back
// and the order closed again: the new closing must ask for the item whole,
// the money that paid the raise being no longer there to pay for it.
// Every step through the real windows; the figures read back from the data
// file with plain SQL, in cents, against the workshop's own arithmetic.
namespace paid_by_money_then_raised {

namespace {

class RaisePaidByMoneyThenRaised : public CounterOrder {
  protected:
    void SetUp() override {
        CounterOrder::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Desconto", "0"));
    }
    // The order of 65,00 on the custom plan, its rows in this order: 5,00
    // in cash today, 20,00 on the client's account in 30 days (its sale with
    // an "O.S. PENDENTE" receivable), then 20,00 and 20,00 in cash today.
    void closeCashAndAccount(qint64 o) {
        ASSERT_TRUE(handOver(o));
        typeCustom({{0, 0, "5"}, {1, 30, "20"}, {0, 0, "20"}, {0, 0, "20"}});
        closeOn(Closing::TabPersonalizado, {MsgResult::Yes, MsgResult::No});
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
        ASSERT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 0);
    }
    // Closed so, the sale's receivable typed up from 20,00 to 50,00, and the
    // labour of 40,00 taken off (25,00): the sale's charge goes whole, the
    // 20,00 of cash above the price pays 20,00 of the raise, the receivable
    // asks the other 10,00 and nothing is given back.
    void raiseThenLower(qint64 o) {
        ASSERT_NO_FATAL_FAILURE(closeCashAndAccount(o));
        ASSERT_EQ(inBooks(o), 4500) << rowsOf(o);
        const qint64 pending = receivableOf(o, "O.S. PENDENTE%");
        ASSERT_GT(pending, 0) << rowsOf(o);
        yesToAll([&] { alterAmount(pending, "50,00"); });
        ASSERT_EQ(openOf(o), 5000) << rowsOf(o);
        boxes_.clear();

        QString asked;
        const QString lower = recloseWithout(o, "MAO DE OBRA", &asked);
        EXPECT_EQ(asked, "0,00") << lower.toStdString();
        EXPECT_EQ(givenBack(lower), 0) << lower.toStdString();
        EXPECT_EQ(openOf(o), 1000) << lower.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(inBooks(o) - givenBack(lower) + openOf(o), 2500 + 3000)
            << lower.toStdString() << "\n" << rowsOf(o);
    }
};

}  // namespace

// An order of 141,45 closed on four
// rows (three in cash, 34,30 each with 4,24 off the first, and a sale of
// 34,31 on the account), the sale's receivable typed up by 30,00 to 64,31,
// the order closed again at 91,45: the sale's 34,31 went whole and the
// 15,69 the cash stood above the price paid that much of the raise, the
// receivable still asking the other 14,31. The order then raised to 193,45
// and closed again: the window asked 86,31 where 102,00 was lacking (the
// 15,69 was counted a second time, as paying for items).
// Here: 45,00 in cash and a sale of 20,00 typed up to 50,00 (30,00 typed
// on); the labour of 40,00 taken off (25,00): the sale's charge goes whole,
// the 20,00 of cash above the price pays 20,00 of the raise, the receivable
// asks the other 10,00 and nothing is given back. A typed line of 40,00
// added (65,00): the client owes the 65,00 and the 30,00 typed on, 95,00;
// 45,00 came in and 10,00 is open, so the closing asks 40,00.
// It failed asking 20,00: the payments counted settling 45,00 of the order
// with the cash, though 20,00 of it paid the raise, and 20,00 of the raise
// was let go.
TEST_F(RaisePaidByMoneyThenRaised, AnItemPutBackIsAskedWholeAfterMoneyPaidARaise) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(raiseThenLower(o));

    QString asked;
    const QString higher = recloseWithLine(o, "REGULAGEM", "40,00", &asked);
    EXPECT_EQ(asked, "40,00") << higher.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(givenBack(higher), 0) << higher.toStdString();
    EXPECT_EQ(inBooks(o) - givenBack(higher) + openOf(o), 6500 + 3000)
        << higher.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// The same on a data file of the release before what money pays of a raise
// was kept on its payment: the two columns dropped, then the start-up's
// schema step run again, which adds them back (Null on every payment). The
// lower reclosing keeps its record there, and the line put back is asked
// whole (40,00), the closings writing nothing half done.
TEST_F(RaisePaidByMoneyThenRaised, AFileOfTheReleaseBeforeKeepsWhatTheMoneyPaid) {
    for (const char* column : {"AjustePago", "CodAjustePago"})
        ASSERT_TRUE(db().exec(
            QStringLiteral("ALTER TABLE Pagamentos DROP COLUMN %1").arg(QLatin1String(column))))
            << db().lastError().toStdString();
    CriarDB(db());
    ASSERT_TRUE(db().columns("Pagamentos").contains("AjustePago"));
    ASSERT_TRUE(db().columns("Pagamentos").contains("CodAjustePago"));
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(raiseThenLower(o));
    EXPECT_EQ(sql("SELECT IFNULL(SUM(ROUND(AjustePago * 100)), 0) FROM Pagamentos WHERE "
                  "CodOs = ?",
                  {o}),
              2000)
        << rowsOf(o);

    QString asked;
    const QString higher = recloseWithLine(o, "REGULAGEM", "40,00", &asked);
    EXPECT_EQ(asked, "40,00") << higher.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(inBooks(o) - givenBack(higher) + openOf(o), 6500 + 3000)
        << higher.toStdString() << "\n" << rowsOf(o);
}

// The same lower reclosing, then the filter taken off too (0,00): the
// 20,00 of cash that paid the raise stays its payment, so only the other
// 25,00 is given back (what is still open of the raise goes as the money
// is given back, as any raise cut with its document's charge).
// It failed giving back 45,00 while nothing recorded that 20,00 of the cash
// paid the raise.
TEST_F(RaisePaidByMoneyThenRaised, NothingLeftGivesBackOnlyWhatThePaidRaiseLeaves) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(raiseThenLower(o));

    QString asked;
    const QString none = recloseWithout(o, "FILTRO", &asked);
    EXPECT_EQ(asked, "0,00") << none.toStdString();
    EXPECT_EQ(givenBack(none), 2500) << none.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(inBooks(o) - givenBack(none), 2000) << none.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace paid_by_money_then_raised

// An order whose sale receivable was typed up by hand, then closed again for
// so much less that money held above the price pays part of that raise:
// what happens to the order afterwards, when the money that paid the raise
// goes (its cash row deleted by hand), or when the money above the price is
// a cheque held rather than cash. Every step through the real windows; the
// figures read back from the data file with plain SQL, in cents: what the
// client owes is the order's price and what was typed on by hand, and the
// books and the open documents must hold it, whichever money paid what.
namespace money_paid_a_raise {

namespace {

class MoneyPaidARaiseAfterwards : public CounterOrder {
  protected:
    void SetUp() override {
        CounterOrder::SetUp();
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

}  // namespace money_paid_a_raise

// A sale on the client's account whose receivable was settled in part, its
// remainder then raised by hand in Contas a Receber ("Alterar"): the raise is
// owed whichever side records the rest. Marking the sale paid in O.S.
// Pendentes brings in what the remainder asks as typed, as settling the
// remainder itself does, and leaves nothing open. Read back with plain SQL.
namespace raise_after_a_part {

namespace {

class RaiseAfterAPart : public TypedOnFixture {
  public:
    // The order of 100,00 closed on a custom plan with 4,00 off: 50,00 on
    // the client's account (a sale with its "O.S. PENDENTE" receivable) and
    // a post-dated cheque of 46,00.
    void customPlan() {
        TypedOnFixture::freshOrder("Desconto", "0,10");
        ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
        closeCustomPlan();
        boxes_.clear();
    }
    qint64 remainder() {
        return code("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND Descricao "
                    "NOT LIKE 'CHEQUE%'");
    }
    // "P" on the sale in O.S. Pendentes, its posting answered Yes.
    void markSale() {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviFiados*>(Forms::show(QStringLiteral("frmMoviFiados")));
        ASSERT_NE(f, nullptr);
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(CreditSales::Todas);
        ctl<QPushButton>(f, "btnTodos")->click();
        boxes_.answer(MsgResult::Yes);  // "Lançar pagamento…"
        pressKeyOnRow(ctl<ListView>(f, "Lista"), code("SELECT Codigo FROM Fiados"));
        f->unload();
    }
};

}  // namespace

// 20,00 settled into the cash book, the 30,00 remainder raised to 40,00:
// recording the rest brings 40,00 in, by either window.
// (Failed before the change for the marking: it brought 30,00, the sale less
// what was settled, and marked the 40,00 remainder paid.)
TEST_F(RaiseAfterAPart, TheRestComesInAsTypedWhicheverSideRecordsIt) {
    struct Case {
        const char* name;
        std::function<void(RaiseAfterAPart&)> rest;
    };
    const std::vector<Case> cases = {
        {"remainder settled in Contas a Receber",
         [](RaiseAfterAPart& t) { t.settle(t.remainder()); }},
        {"sale marked in O.S. Pendentes", [](RaiseAfterAPart& t) { t.markSale(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        customPlan();
        if (HasFatalFailure()) return;
        settle(onCredit(), 2000);
        if (HasFatalFailure()) return;
        ASSERT_EQ(books(), 2000);
        ASSERT_EQ(cents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {remainder()}), 3000);
        typeOver(remainder(), "40,00");
        if (HasFatalFailure()) return;
        c.rest(*this);
        if (HasFatalFailure()) return;
        const QString said = boxes_.texts().join(" | ");
        EXPECT_EQ(books(), 6000) << said.toStdString();
        EXPECT_EQ(openReceivables(false), 0) << said.toStdString();
        EXPECT_EQ(code("SELECT IFNULL(Pago, 0) FROM Fiados"), 1) << said.toStdString();
        Forms::discardAll();
        boxes_.clear();
    }
}

}  // namespace raise_after_a_part

// A booklet instalment raised by hand in Contas a Receber and settled all but
// the raise, beside its twin settled in full without a raise: the same money
// came in for the same order. The order reopened, its service taken off and
// closed again (the open rest of the raise cut away, money to give back); the
// last instalment reopened with its reversal; the service put back. The
// closing window then asks alike in both: a raise typed by hand is no charge
// of the order and bears none of the plan's interest, so cutting it takes no
// interest with it. Read back from the closing window and with plain SQL, in
// cents.
namespace raise_cut {

namespace {

class RaiseCutAtReclosing : public TypedOnFixture {
  public:
    // The order of 100,00 closed on a booklet of three at the plan's rate.
    std::vector<qint64> booklet() {
        std::vector<qint64> rows;
        freshOrder("Juros", "0,03");
        if (!handOver(os)) return rows;
        tab(Closing::TabCarne);
        for (int i = 0; i < 2; ++i) click(button("btnParcelasAdd_2"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
        click(button("btnFechar_2"));
        EXPECT_TRUE(bothClosed()) << boxes_.texts().join('|').toStdString();
        for (const QVariantList& r : db().rows("SELECT Codigo FROM ContasReceber ORDER BY Codigo"))
            rows.push_back(r[0].toLongLong());
        boxes_.clear();
        return rows;
    }
    qint64 asks(qint64 receivable) {
        return cents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {receivable});
    }
    // "P" on the paid receivable in Contas a Receber: reopened, with its
    // reversal.
    void reopenWithReversal(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes);  // reopen; reversal
        pressKeyOnRow(f->list(Accounts::Table::Receber), receivable);
        f->unload();
        boxes_.clear();
    }
    // The service taken off and the order closed again on what came in.
    void lowered() {
        reopenOrder();
        takeOff(false);
        ASSERT_TRUE(handOver(os));
        closeOnEarlierPayments();
        boxes_.clear();
    }
    // The service put back: what the closing window asks.
    qint64 putBackAsks() {
        reopenOrder();
        item(os, servico, 1, "ALINHAMENTO", 50, "S");
        EXPECT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 100 WHERE Codigo = ?", {os}));
        if (!handOver(os)) return -1;
        QString shown = text("lblValor");  // "1.234,56"
        shown.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double value = shown.toDouble(&ok);
        return ok ? PtBr::toCents(value) : -1;
    }
};

}  // namespace

// The booklet of 100,00 at 3%: three instalments of about 35,33. The second
// settled in full, or raised by 1,00 to about 36,33 and settled all but that
// 1,00; the first and the last settled in full. Lowered to 50,00 (the
// raise's open 1,00 cut away), the last instalment reopened with its
// reversal (it asks nothing: the others pay the lowered price), the service
// put back: what the window asks must not hang on the raise.
// It failed before: the lowering
// took the plan's interest in proportion with the raise it cut (0,06 with
// the 1,00), so the order asked that much more once the service was back:
// 32,40 where its twin asked 32,34.
TEST_F(RaiseCutAtReclosing, ARaiseCutAtALowerReclosingTakesNoInterestWithIt) {
    struct Case {
        const char* name;
        std::function<void(RaiseCutAtReclosing&, qint64)> second;
    };
    const std::vector<Case> cases = {
        {"settled in full", [](RaiseCutAtReclosing& t, qint64 r) { t.settle(r); }},
        {"raised by 1,00, settled all but it",
         [](RaiseCutAtReclosing& t, qint64 r) {
             const qint64 was = t.asks(r);
             t.typeOver(r, PtBr::formatUnits(was + 100, 2));
             ASSERT_EQ(t.asks(r), was + 100);
             t.settle(r, was);
             ASSERT_EQ(t.cents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE "
                               "IFNULL(Pago, 0) = 0 AND Descricao LIKE 'PAG. PARCIAL%'"),
                       100);
         }},
    };
    std::vector<qint64> asked;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<qint64> rows = booklet();
        ASSERT_EQ(rows.size(), 3u);
        const qint64 plan = asks(rows[0]) + asks(rows[1]) + asks(rows[2]);
        ASSERT_GT(plan, 10000);
        settle(rows[0]);
        c.second(*this, rows[1]);
        settle(rows[2]);
        ASSERT_EQ(books(), plan);
        lowered();
        ASSERT_EQ(openReceivables(true), 0);
        reopenWithReversal(rows[2]);
        EXPECT_EQ(openReceivables(true), 0);
        asked.push_back(putBackAsks());
    }
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_GT(asked[0], 0);
    EXPECT_EQ(asked[1], asked[0]) << "the raise cut at the lowering changed what the order asks";
}

}  // namespace raise_cut

// A sale on the client's account whose receivable was typed up by hand in
// Contas a Receber and then settled in part, the order reopened, an item
// taken off and closed again on what was paid before, the lowering reaching
// past what the sale's remainder still charged into the money received on
// it. Read back with plain SQL, in cents, the amount to give back from the
// closing's own message.
namespace raise_paid_in_part {

namespace {

class RaisePaidInPartAtReclosing : public TypedOnFixture {
  public:
    // The order of 100,00 closed on the custom plan with 4,00 off: a sale
    // of 50,00 on the client's account (the row that carries the discount)
    // and a post-dated cheque of 46,00, whose receivable is settled at once,
    // so the sale's is the only document left open.
    void closedAndChequeIn() {
        TypedOnFixture::freshOrder("Desconto", "0,10");
        ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
        closeCustomPlan();
        if (HasFatalFailure()) return;
        settle(code("SELECT Codigo FROM ContasReceber WHERE Descricao LIKE 'CHEQUE%'"));
        boxes_.clear();
    }
    // The amount the closing's message says is to be given back (0: none).
    static qint64 givenBack(const QString& said) {
        static const QRegularExpression back(
            QStringLiteral("passam o total da O\\.S\\. em R\\$ ([0-9.]+),([0-9]{2})"));
        const auto m = back.match(said);
        return m.hasMatch() ? QString(m.captured(1)).remove(QLatin1Char('.')).toLongLong() * 100 +
                                  m.captured(2).toLongLong()
                            : 0;
    }
};

}  // namespace

// An order of 119,40
// closed with 2,38 off on four rows, two cheques cleared after their
// receivables were typed up by hand (both raises came in), the sale's
// pending receivable typed up from 29,26 to 36,76 (7,50 typed on) and 6,07
// of it settled, the order reopened and its items changed to 94,40 and
// closed again on what was paid. The order's price is 92,02 (its discount
// kept); 93,83 came in for it besides the two raises, so the 1,81 above the
// price, all of it on the raised sale, pays 1,81 of the 7,50 typed on and
// 5,69 is still owed. The reclosing cut the sale's 30,69 remainder whole
// ("reduzidos em R$ 30,69", while the order charges 25,00 less) and said
// nothing was to be given back: 5,69 of the raise was let go without a word
// (Writer::lowerOpenDocuments in src/closing/Closing.cpp marked a raise
// paid by money only where money from other payments took the document's
// whole charge, not where the lowering reached past it into the money
// received on the same payment, so keepRaisesAsked asked nothing).
// Here: the sale's receivable typed up from 50,00 to 80,00 (30,00 typed on)
// and 45,00 of it settled (35,00 left open: 5,00 of its charge and the
// raise), a filter of 25,00 taken off: the order charges 75,00, its price
// 71,00. The sale's charge falls by 25,00 to 25,00, so 20,00 of the 45,00
// received on it is above the price and pays 20,00 of the raise: nothing
// to give back, and the remainder still asks the other 10,00, so the books'
// 91,00 and the 10,00 open make the price with the 30,00 typed on. It
// failed with "reduzidos em R$ 35,00 ao que ela cobra agora (R$ 75,00)",
// nothing to give back and nothing open, 10,00 of the raise let go; it
// proves a raise is paid by money in part, the rest still asked.
TEST_F(RaisePaidInPartAtReclosing, ARaiseTheMoneyAboveThePricePaysInPartStaysAsked) {
    closedAndChequeIn();
    if (HasFatalFailure()) return;
    typeOver(onCredit(), QStringLiteral("80,00"));
    if (HasFatalFailure()) return;
    settle(onCredit(), 4500);
    if (HasFatalFailure()) return;
    ASSERT_EQ(books(), 9100);
    ASSERT_EQ(openReceivables(false), 3500);
    boxes_.clear();

    reopenOrder();
    ASSERT_TRUE(
        db().exec("UPDATE OSPecas SET Quantidade = 1 WHERE CodOS = ? AND Descricao = 'FILTRO'", {os}));
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 75 WHERE Codigo = ?", {os}));
    ASSERT_TRUE(handOver(os));
    closeOnEarlierPayments();
    const QString said = boxes_.texts().join(" | ");
    const qint64 back = givenBack(said), open = openReceivables(false);
    EXPECT_EQ(back, 0) << said.toStdString();
    EXPECT_EQ(open, 1000) << said.toStdString();
    EXPECT_EQ(books() - back + open, 7100 + 3000) << said.toStdString();
}

}  // namespace raise_paid_in_part
