// A ninth week at the counter on a new data file, as a new operator works it
// through the real windows, with [Config] `Juros` at 0,03: orders of 65,00
// (a 25,00 filter and 40,00 of service) closed in cash, on a booklet, on
// cheques, on a post-dated cheque, on the client's account or on a custom
// plan; the order reopened and closed again several times in a row, higher,
// lower and unchanged; a settlement reversed, a cheque cleared and
// un-cleared, a sale marked paid and unpaid around the reclosings; the
// settling dialog left open while the order is closed again at the counter.
// After each step the books and the open documents are read back with plain
// SQL and held against the workshop owner's own arithmetic: what came in,
// less what the closings said to give back, plus what is still asked is
// what the order charges with the interest of its plan.
#include <QApplication>
#include <QPointer>

#include "closing/CounterWeekPlans.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "finance/frmMoviFiados.h"

namespace {

class CounterWeek9 : public CounterWeekPlans {
  protected:
    // Every document of the order still open settled: receivables into
    // Banco 01, cheques cleared, sales marked paid, every question Sim.
    void settleEverything(qint64 o) {
        for (const QVariantList& r :
             db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND "
                       "CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?) ORDER BY "
                       "Codigo",
                       {o}))
            yesToAll([&] { settle(r.value(0).toLongLong(), 0, 0, "optBanco1"); });
        for (const qint64 c : chequesOf(o))
            if (sql("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?", {c}) == 0)
                yesToAll([&] { pressOnCheque(c, {}); });
        for (const QVariantList& r : db().rows(
                 "SELECT Codigo FROM Fiados WHERE CodOs = ? AND IFNULL(Pago, 0) = 0", {o}))
            yesToAll([&] { pressOnSale(r.value(0).toLongLong(), {}); });
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    }
    // What `cents` of items cost at the rate of the plan that charged
    // `charged` for 65,00.
    static qint64 atRate(qint64 cents, qint64 charged) {
        return (cents * charged * 2 + 6500) / (6500 * 2);
    }
    // What the newest closing says to give back: each closing names the
    // whole of what the payments stand above the order, never a part.
    static qint64 givenBackAll(const QStringList& said) {
        return said.isEmpty() ? 0 : givenBack(said.back());
    }
    qint64 accountedAll(qint64 o, const QStringList& said) {
        return inBooks(o) - givenBackAll(said) + openOf(o);
    }
    std::vector<qint64> chequesOf(qint64 o) {
        std::vector<qint64> out;
        for (const QVariantList& r : db().rows(
                 "SELECT Codigo FROM Cheques WHERE CodPagamento IN (SELECT Codigo FROM Pagamentos "
                 "WHERE CodOs = ?) ORDER BY Codigo",
                 {o}))
            out.push_back(r.value(0).toLongLong());
        return out;
    }
    // The settling dialog of the receivable opened with "P" in Contas a
    // Receber and left on screen, in full, into the cash book.
    frmMoviContasPRBaixa* openSettling(qint64 receivable) {
        auto* f = accounts();
        pressKeyOnRow(f->list(Table::Receber), receivable);
        auto* d = Forms::find<frmMoviContasPRBaixa>();
        EXPECT_NE(d, nullptr);
        if (!d) return nullptr;
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
        ctl<QRadioButton>(d, "optCaixa")->setChecked(true);
        ctl<QLineEdit>(d, "txtVencimento")->setText(day(0));
        return d;
    }
};

// Every closing of the week, then three reclosings in a row on the cash
// tab: a typed line of 20,00 added (higher), the same line taken off again
// (lower), and the order closed once more untouched (unchanged). After each
// the order's documents and books hold what it charges: 65,00 at the plan's
// rate and the 20,00 at none (the raise is paid in cash); then 65,00 at the
// plan's rate again, less what the newest closing says to give back; and
// the unchanged reclosing asks nothing, writes nothing in the books and
// names the same amount to give back as the lower one.
TEST_F(CounterWeek9, ThreeReclosingsInARowHigherLowerUnchanged) {
    for (const Closed& c : everyPlan()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, c.plan));
        QStringList said;
        QString asked;

        said << recloseWithLine(o, "REGULAGEM", "20,00", &asked);
        EXPECT_EQ(asked, "20,00") << said.join(" | ").toStdString();
        EXPECT_EQ(valor(o), 8500);
        EXPECT_EQ(accountedAll(o, said), c.charged + 2000) << said.join(" | ").toStdString()
                                                            << "\n" << rowsOf(o);

        said << recloseWithout(o, "REGULAGEM", &asked);
        EXPECT_EQ(asked, "0,00") << said.join(" | ").toStdString();
        EXPECT_EQ(valor(o), 6500);
        EXPECT_EQ(accountedAll(o, said), c.charged) << said.join(" | ").toStdString() << "\n"
                                                    << rowsOf(o);

        const QStringList books = rows("Caixa", "*") + rows("Banco1", "*") +
                                  rows("ContasReceber", "*") + rows("Cheques", "*") +
                                  rows("Fiados", "*") + rows("ContaFiado", "*");
        reopenOrder(o);
        said << recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.join(" | ").toStdString();
        EXPECT_EQ(givenBack(said.back()), givenBack(said[1])) << said.back().toStdString();
        EXPECT_EQ(rows("Caixa", "*") + rows("Banco1", "*") + rows("ContasReceber", "*") +
                      rows("Cheques", "*") + rows("Fiados", "*") + rows("ContaFiado", "*"),
                  books);
        EXPECT_EQ(accountedAll(o, said), c.charged) << said.join(" | ").toStdString() << "\n"
                                                    << rowsOf(o);
        expectAccountFollowsTheSales(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A booklet of two at 3% (33,48 and 33,47). The second instalment's settling
// dialog is opened with "P" in Contas a Receber (in full, into the cash
// book) and left on screen; meanwhile the filter's row is taken off and the
// order closed again at the counter (41,20: the newest instalment lowered).
// Back at the dialog, "Salvar".
// What is sound: the dialog either refuses (the instalment changed while it
// was on screen) or settles the instalment as it now stands; never the
// 33,47 it showed. Then everything still open settled, the books hold 41,20
// and whatever the closing said to give back, nothing open.
TEST_F(CounterWeek9, TheSettlingDialogLeftOpenAcrossALowerReclosing) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 second = receivableOf(o, "CARN%-02");
    frmMoviContasPRBaixa* d = openSettling(second);
    ASSERT_TRUE(d);
    QPointer<frmMoviContasPRBaixa> kept(d);
    QString asked;
    reopenOrder(o, Windows::Kept);
    removeLine(o, "FILTRO", Windows::Kept);
    const QString said = recloseInCash(o, &asked, Windows::Kept);
    ASSERT_EQ(accounted(o, said), 4120) << said.toStdString() << "\n" << rowsOf(o);
    const qint64 lowered =
        sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {second});
    ASSERT_TRUE(kept);
    yesToAll([&] { ctl<QPushButton>(d, "btnSalvar")->click(); });
    QCoreApplication::processEvents();
    Forms::discardAll();
    EXPECT_LE(bookOf(o, "Caixa"), lowered) << rowsOf(o);
    EXPECT_EQ(accounted(o, said), 4120) << said.toStdString() << "\n" << rowsOf(o);
    for (const QVariantList& r :
         db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND "
                   "CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?) ORDER BY "
                   "Codigo",
                   {o}))
        yesToAll([&] { settle(r.value(0).toLongLong(), 0, 0, "optCaixa"); });
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(inBooks(o) - givenBack(said), 4120) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// A booklet of two at 3%: the first instalment settled in full into the
// cash book (33,48), then reopened with "P" in Contas a Receber. The
// reopening question answered Não writes nothing; answered Sim, with its
// money taken back out of the books (Sim), the instalment is open again
// and the order's books hold nothing. The filter's row taken off and the
// order closed again, it charges 41,20; every instalment settled, the books
// hold 41,20 beyond what the closing said to give back.
TEST_F(CounterWeek9, ASettlementReversedThenTheOrderReclosedLower) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    settle(first, 0, 0, "optCaixa");
    ASSERT_EQ(inBooks(o), 3348) << rowsOf(o);

    const QStringList before = everyRow();
    boxes_.clear();
    pressOnReceivable(first, {MsgResult::No});
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
    EXPECT_EQ(everyRow(), before);

    boxes_.clear();
    pressOnReceivable(first, {MsgResult::Yes, MsgResult::Yes});
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
    EXPECT_EQ(openOf(o), 6695) << rowsOf(o);

    QString asked;
    const QString said = recloseWithout(o, "FILTRO", &asked);
    EXPECT_EQ(asked, "0,00") << said.toStdString();
    EXPECT_EQ(accounted(o, said), 4120) << said.toStdString() << "\n" << rowsOf(o);
    for (const QVariantList& r :
         db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND "
                   "CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?) ORDER BY "
                   "Codigo",
                   {o}))
        yesToAll([&] { settle(r.value(0).toLongLong(), 0, 0, "optCaixa"); });
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(inBooks(o) - givenBack(said), 4120) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// Two cheques at 3% (33,48 and 33,47). The first cleared in Relação de
// Cheques (its 33,48 into the cash book); the filter's row taken off and
// the order closed again (41,20: the cheques are paper, 25,75 is to be
// given back); the first cheque un-cleared with its money taken back out:
// what came in, less what the closing says to give back, plus what is open
// is still 41,20.
TEST_F(CounterWeek9, AChequeClearedAndUnclearedAroundALowerReclosing) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, Plan::Cheques));
    const std::vector<qint64> cheques = chequesOf(o);
    ASSERT_EQ(cheques.size(), 2u);
    yesToAll([&] { pressOnCheque(cheques[0], {}); });
    ASSERT_EQ(inBooks(o), 3348) << rowsOf(o, true);

    QString asked;
    const QString said = recloseWithout(o, "FILTRO", &asked);
    EXPECT_EQ(asked, "0,00") << said.toStdString();
    EXPECT_EQ(accounted(o, said), 4120) << said.toStdString() << "\n" << rowsOf(o, true);

    yesToAll([&] { pressOnCheque(cheques[0], {}); });
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o, true);
    EXPECT_EQ(accounted(o, said), 4120) << said.toStdString() << "\n" << rowsOf(o, true);
    EXPECT_EQ(brokenChains(), QStringList());
}

// Two cheques at 3% for 65,00 (33,48 and 33,47), the order's items later
// 40,00 and then 60,00, both cheques still open and nothing in the books:
// the same documents and the same items, reached two ways.
// What an operator does: the first cheque cleared (33,48 into the cash
// book), the filter's row taken off and the order closed again in cash
// (41,20, 25,75 to give back), the first cheque un-cleared with its money
// taken back out (the cheque came back) or left cleared, a typed line of
// 20,00 added and the order closed again in cash: it asks nothing, the
// cheques cover it.
// Then both cheques cleared.
// What is sound: the cheques, not cash, carry the 20,00 (clearing a cheque
// changes where its money is, not the plan), so the order
// charges its 60,00 at the cheques' rate, 61,80, and the closing says to
// give back 5,15; the same as when the first cheque was never cleared (the
// order closed again at 40,00 and at 60,00 with both cheques open says
// 5,15: ReclosingOneOrderLeavesTheClientsOtherOrderAlone). Once both
// cheques are in, the books hold 61,80 beyond what is given back.
// The program said to give back 5,75 (the order at 61,20): the lower
// reclosing, with the first cheque's money in, restated that payment at
// 33,25 of the order and 0,23 of interest, and the raise carried by the
// cheques was then charged no interest (the payments kept 1,20 of
// interest, the rate on 40,00, for an order of 60,00). A cheque's payment
// now keeps its interest at a lower reclosing, cleared or not.
TEST_F(CounterWeek9, ARaiseCarriedByChequesOnceClearedAndReturnedBearsTheirRate) {
    for (const bool returned : {true, false}) {
        SCOPED_TRACE(returned ? "the first cheque returned" : "the first cheque kept cleared");
        const qint64 o = order65();
        ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, Plan::Cheques));
        const std::vector<qint64> cheques = chequesOf(o);
        ASSERT_EQ(cheques.size(), 2u);
        yesToAll([&] { pressOnCheque(cheques[0], {}); });
        ASSERT_EQ(inBooks(o), 3348) << rowsOf(o, true);
        QStringList said;
        QString asked;
        said << recloseWithout(o, "FILTRO", &asked);
        ASSERT_EQ(accountedAll(o, said), 4120) << said.join(" | ").toStdString() << "\n"
                                               << rowsOf(o, true);
        if (returned) {
            yesToAll([&] { pressOnCheque(cheques[0], {}); });
            ASSERT_EQ(inBooks(o), 0) << rowsOf(o, true);
        }

        said << recloseWithLine(o, "REGULAGEM", "20,00", &asked);
        EXPECT_EQ(asked, "0,00") << said.join(" | ").toStdString();
        EXPECT_EQ(givenBack(said.back()), 515) << said.back().toStdString();
        EXPECT_EQ(accountedAll(o, said), 6180) << said.join(" | ").toStdString() << "\n"
                                               << rowsOf(o);

        for (const qint64 c : chequesOf(o))
            if (sql("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?", {c}) == 0)
                yesToAll([&] { pressOnCheque(c, {}); });
        EXPECT_EQ(openOf(o), 0) << rowsOf(o, true);
        EXPECT_EQ(inBooks(o) - givenBackAll(said), 6180) << said.join(" | ").toStdString()
                                                         << "\n" << rowsOf(o, true);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// The whole order on the client's account (65,00). Its sale marked paid in
// O.S. Pendentes (the 65,00 into the cash book), then marked unpaid again
// with the money taken back out; the filter's row taken off and the order
// closed again (40,00); the sale marked paid again. After each step what
// came in, less what the closing said to give back, plus what is open is
// what the order charges, and the client's account owes what its unpaid
// sales ask.
TEST_F(CounterWeek9, ASaleMarkedPaidAndUnpaidAroundALowerReclosing) {
    ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, Plan::Account));
    const qint64 sale = saleOf(o);
    ASSERT_GT(sale, 0);
    yesToAll([&] { pressOnSale(sale, {}); });
    EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
    EXPECT_EQ(accounted(o, {}), 6500) << rowsOf(o);
    expectAccountFollowsTheSales(o);

    yesToAll([&] { pressOnSale(sale, {}); });
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
    EXPECT_EQ(accounted(o, {}), 6500) << rowsOf(o);
    expectAccountFollowsTheSales(o);

    QString asked;
    const QString said = recloseWithout(o, "FILTRO", &asked);
    EXPECT_EQ(asked, "0,00") << said.toStdString();
    EXPECT_EQ(accounted(o, said), 4000) << said.toStdString() << "\n" << rowsOf(o);
    expectAccountFollowsTheSales(o);

    for (const QVariantList& r : db().rows(
             "SELECT Codigo FROM Fiados WHERE CodOs = ? AND IFNULL(Pago, 0) = 0", {o}))
        yesToAll([&] { pressOnSale(r.value(0).toLongLong(), {}); });
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(inBooks(o) - givenBack(said), 4000) << said.toStdString() << "\n" << rowsOf(o);
    expectAccountFollowsTheSales(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// A document typed over by hand, then the order reopened untouched and
// closed again in cash: a booklet of two at 3% (33,48 and 33,47) its second
// instalment typed in "Alterar" of Contas a Receber up to 40,00 or down to
// 20,00; a post-dated cheque of 65,00 typed in Relação de Cheques up to
// 70,00 or down to 60,00. The unchanged reclosing asks nothing and leaves
// the documents as typed and the books as they stood: what the operator
// typed is what the client owes.
TEST_F(CounterWeek9, ADocumentTypedOverThenAnUnchangedReclosingLeavesItAsTyped) {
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
TEST_F(CounterWeek9, TheCashTabsAmountTypedOver) {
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
TEST_F(CounterWeek9, AnInstalmentSettledInPartWithMoreThanItAsks) {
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
TEST_F(CounterWeek9, ADiscountTypedOnTheReclosing) {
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
TEST_F(CounterWeek9, ARaiseOnEachPlanTakenOffAgain) {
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

// A booklet of two at 3% (33,48 and 33,47); the first instalment settled in
// part with 20,00 into the cash book (13,48 left on a new receivable), or
// the 13,48 settled too; then the part settled reopened with "P" in Contas
// a Receber, every question Sim (its money taken back out). What came in
// plus what is open is still 66,95, nothing asked twice: the part and
// whatever was left of it are one instalment again. The filter's row taken
// off and the order closed again in cash, it charges 41,20; everything
// open settled, the books hold 41,20 beyond what was given back.
TEST_F(CounterWeek9, APartSettlementReversed) {
    for (const bool restPaid : {false, true}) {
        SCOPED_TRACE(restPaid ? "the rest paid too" : "the rest open");
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 first = receivableOf(o, "CARN%-01");
        settle(first, 2000, 0, "optCaixa");
        ASSERT_EQ(inBooks(o), 2000) << rowsOf(o);
        ASSERT_EQ(inBooks(o) + openOf(o), 6695) << rowsOf(o);
        if (restPaid) {
            const qint64 rest = sql(
                "SELECT MAX(Codigo) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND "
                "CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?) AND Codigo <> ?",
                {o, receivableOf(o, "CARN%-02")});
            ASSERT_GT(rest, 0) << rowsOf(o);
            yesToAll([&] { settle(rest, 0, 0, "optCaixa"); });
            ASSERT_EQ(inBooks(o), 3348) << rowsOf(o);
        }
        yesToAll([&] { pressOnReceivable(first, {}); });
        EXPECT_EQ(inBooks(o) + openOf(o), 6695) << rowsOf(o);
        EXPECT_EQ(openOf(o), 6695 - inBooks(o)) << rowsOf(o);

        QString asked;
        const QString said = recloseWithout(o, "FILTRO", &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString();
        EXPECT_EQ(accounted(o, said), 4120) << said.toStdString() << "\n" << rowsOf(o);
        settleEverything(o);
        EXPECT_EQ(inBooks(o) - givenBack(said), 4120) << said.toStdString() << "\n"
                                                      << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// The first closing with the keyboard alone on each tab: handed over, the
// focus in "Desconto", Enter from field to field (on the booklet tab one
// instalment added first; on the post-dated cheque tab its bank, account,
// number and due day typed as the focus reaches them; on "Outros" its due
// day), every box answered by the button Enter presses. The order is
// closed and what came in plus what is open is what the plan charges.
TEST_F(CounterWeek9, EnterThroughTheFirstClosingOnEachTab) {
    struct Case {
        const char* name;
        int tab;
        qint64 charged;
    };
    const std::vector<Case> cases = {{"cash", Closing::TabAVista, 6500},
                                     {"booklet of two", Closing::TabCarne, 6695},
                                     {"post-dated cheque", Closing::TabChequePre, 6500},
                                     {"the account", 4, 6500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        ASSERT_TRUE(handOver(o));
        tab(c.tab);
        if (c.tab == Closing::TabCarne) click(button("btnParcelasAdd_2"));
        edit("txtDesconto")->setFocus();
        QCoreApplication::processEvents();
        const int before = boxes_.count();
        boxes_.setAnswerDefaults(true);
        QStringList walked;
        for (int i = 0; i < 14 && Forms::isOpen("frmOSFormaPagto"); ++i) {
            QWidget* at = QApplication::focusWidget();
            const QString name = at ? at->objectName() : QString("(none)");
            walked << name;
            if (name == "txtBanco_1") QTest::keyClicks(at, "ITAU");
            if (name == "txtConta_1") QTest::keyClicks(at, "12345");
            if (name == "txtNumCheque_1") QTest::keyClicks(at, "778");
            if (name == "txtData_1" || name == "txtData_4")
                QTest::keyClicks(at, QDate::currentDate().addDays(30).toString("ddMMyyyy"));
            QTest::keyClick(at ? at : pagto_, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        boxes_.setAnswerDefaults(false);
        const QString said = boxes_.texts().mid(before).join(" | ");
        Forms::discardAll();
        EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 0)
            << walked.join(" > ").toStdString() << "\n" << said.toStdString();
        EXPECT_EQ(inBooks(o) + openOf(o), c.charged) << walked.join(" > ").toStdString() << "\n"
                                                     << said.toStdString() << "\n" << rowsOf(o);
        expectAccountFollowsTheSales(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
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
TEST_F(CounterWeek9, ADocumentTypedOverThenALowerReclosing) {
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

// O.S. Pendentes (every sale listed) left open on the order sold on the
// client's account (65,00) while the filter's row is taken off and the
// order closed again at the counter (the sale lowered to 40,00). Back in
// the window left open, "P" on the sale, every question Sim: the window
// either refuses (the sale changed while it was on screen) with nothing
// written, or brings in what the sale asks now, 40,00; never the 65,00 it
// showed. What came in plus what is open is 40,00, and the account owes
// what the unpaid sales ask.
TEST_F(CounterWeek9, SalesWindowLeftOpenAcrossALowerReclosing) {
    ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, Plan::Account));
    const qint64 sale = saleOf(o);
    auto* f = window<frmMoviFiados>("frmMoviFiados");
    ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);
    ctl<QPushButton>(f, "btnTodos")->click();
    ASSERT_GT(listRowOf(ctl<ListView>(f, "Lista"), sale), 0);

    reopenOrder(o, Windows::Kept);
    removeLine(o, "FILTRO", Windows::Kept);
    QString asked;
    const QString said = recloseInCash(o, &asked, Windows::Kept);
    ASSERT_EQ(accounted(o, said), 4000) << said.toStdString() << "\n" << rowsOf(o);
    const QStringList before = everyRow();

    f->activateWindow();
    const int at = boxes_.count();
    yesToAll([&] { pressKeyOnRow(ctl<ListView>(f, "Lista"), sale); });
    const QString later = boxes_.texts().mid(at).join(" | ");
    Forms::discardAll();
    EXPECT_TRUE(inBooks(o) == 0 || inBooks(o) == 4000) << later.toStdString() << "\n"
                                                         << rowsOf(o);
    if (inBooks(o) == 0) EXPECT_EQ(everyRow(), before) << later.toStdString();
    EXPECT_EQ(accounted(o, said), 4000) << later.toStdString() << "\n" << rowsOf(o);
    expectAccountFollowsTheSales(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// Contas a Receber left open on a booklet of two at 3% (33,48 and 33,47)
// while the filter's row is taken off and the order closed again at the
// counter (the second instalment lowered). Back in the window left open,
// "Alterar" on the second instalment as it showed it, 30,00 typed, saved:
// the window either refuses (the instalment changed while it was on
// screen) with nothing written, or writes the 30,00 the operator typed on
// the instalment as it stands. Nothing else moves: the books and the first
// instalment are as the reclosing left them.
TEST_F(CounterWeek9, AccountsWindowLeftOpenAlterarAfterALowerReclosing) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    const qint64 second = receivableOf(o, "CARN%-02");
    frmMoviContasPR* f = accounts();
    ListView* l = f->list(Table::Receber);
    ASSERT_GT(listRowOf(l, second), 0);

    reopenOrder(o, Windows::Kept);
    removeLine(o, "FILTRO", Windows::Kept);
    const QString said = recloseInCash(o, nullptr, Windows::Kept);
    ASSERT_EQ(accounted(o, said), 4120) << said.toStdString() << "\n" << rowsOf(o);
    const QStringList before = everyRow();
    const QStringList firstRow =
        rows("ContasReceber", "Codigo, Valor, Pago", "Codigo = " + QString::number(first));

    f->activateWindow();
    const int at = boxes_.count();
    boxes_.setLenient(true);
    l->setSelectedIndex(listRowOf(l, second));
    f->Lista_ItemClick(0, listRowOf(l, second));
    ctl<QPushButton>(f, "btnAlterar")->click();
    if (f->isAltering()) {
        ctl<QLineEdit>(f, "txtValor")->setText("30,00");
        ctl<QPushButton>(f, "btnAlterar")->click();
    }
    boxes_.setLenient(false);
    const QString later = boxes_.texts().mid(at).join(" | ");
    Forms::discardAll();
    const qint64 now = sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {second});
    if (now != 3000) EXPECT_EQ(everyRow(), before) << later.toStdString();
    EXPECT_EQ(rows("ContasReceber", "Codigo, Valor, Pago", "Codigo = " + QString::number(first)),
              firstRow)
        << later.toStdString();
    EXPECT_EQ(inBooks(o), 0) << later.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// What a reclosing's messages say, held against the data file: "… que
// ainda têm R$ X em aberto" is what the order's documents still ask after
// the closing, and "… foram reduzidos em R$ Y …" is by how much they ask
// less than before it. Every plan of the week, nothing settled or its first
// document settled (receivables into the cash book, cheques cleared, sales
// marked paid), then the filter's row taken off (lower), a typed line of
// 20,00 added (higher) or nothing changed, and closed again in cash.
TEST_F(CounterWeek9, EveryReclosingMessagesFiguresAreTheFiles) {
    static const QRegularExpression stillOpen(
        QStringLiteral("ainda têm R\\$ ([0-9.]+,[0-9]{2}) em aberto"));
    static const QRegularExpression lowered(
        QStringLiteral("foram reduzidos em R\\$ ([0-9.]+,[0-9]{2})"));
    const auto cents = [](const QString& money) {
        return QString(money).remove(QLatin1Char('.')).remove(QLatin1Char(',')).toLongLong();
    };
    enum class Change { Lower, Higher, Same };
    for (const Closed& c : everyPlan())
        for (const bool firstSettled : {false, true})
            for (const Change change : {Change::Lower, Change::Higher, Change::Same}) {
                SCOPED_TRACE(std::string(c.name) + (firstSettled ? ", first settled" : "") +
                             (change == Change::Lower    ? ", lower"
                              : change == Change::Higher ? ", higher"
                                                         : ", unchanged"));
                ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
                const qint64 o = order65();
                ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, c.plan));
                if (firstSettled) {
                    const qint64 r = sql(
                        "SELECT MIN(Codigo) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND "
                        "CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
                        {o});
                    const std::vector<qint64> cheques = chequesOf(o);
                    if (!cheques.empty())
                        yesToAll([&] { pressOnCheque(cheques.front(), {}); });
                    else if (saleOf(o) > 0)
                        yesToAll([&] { pressOnSale(saleOf(o), {}); });
                    else if (r > 0)
                        yesToAll([&] { settle(r, 0, 0, "optCaixa"); });
                }
                const qint64 openBefore = openOf(o);
                reopenOrder(o);
                if (change == Change::Lower) removeLine(o, "FILTRO");
                if (change == Change::Higher) addLine(o, "REGULAGEM", "20,00");
                const QString said = recloseInCash(o);
                const QRegularExpressionMatch open = stillOpen.match(said);
                if (open.hasMatch())
                    EXPECT_EQ(cents(open.captured(1)), openOf(o)) << said.toStdString() << "\n"
                                                                  << rowsOf(o);
                const QRegularExpressionMatch less = lowered.match(said);
                if (less.hasMatch())
                    EXPECT_EQ(cents(less.captured(1)), openBefore - openOf(o))
                        << said.toStdString() << "\n" << rowsOf(o);
                const qint64 price = change == Change::Lower    ? atRate(4000, c.charged)
                                     : change == Change::Higher ? c.charged + 2000
                                                                : c.charged;
                EXPECT_EQ(accounted(o, said), price) << said.toStdString() << "\n" << rowsOf(o);
                expectAccountFollowsTheSales(o);
                EXPECT_EQ(brokenChains(), QStringList());
                boxes_.clear();
            }
}

// The closing's own question answered Não on every tab, for a first
// closing and for a reclosing that asks 20,00 more (a booklet of two at 3%
// closed first, a typed line of 20,00 added): nothing is written anywhere,
// no other question follows, and the payment window stays on screen with
// the order still open.
TEST_F(CounterWeek9, NaoToTheClosingQuestionWritesNothingOnEveryTab) {
    struct Tab {
        const char* name;
        int tab;
    };
    const std::vector<Tab> tabs = {{"cash", Closing::TabAVista},
                                   {"post-dated cheque", Closing::TabChequePre},
                                   {"booklet", Closing::TabCarne},
                                   {"cheques", Closing::TabParcCheque},
                                   {"account", 4}};
    for (const bool again : {false, true})
        for (const Tab& t : tabs) {
            SCOPED_TRACE(std::string(t.name) + (again ? ", a reclosing" : ", a first closing"));
            const qint64 o = order65();
            if (again) {
                closeBooklet(o, 2);
                reopenOrder(o);
                addLine(o, "REGULAGEM", "20,00");
            }
            const QStringList before = everyRow();
            ASSERT_TRUE(handOver(o));
            tab(t.tab);
            if (t.tab == Closing::TabChequePre) {
                type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
                typeAndLeave(edit("txtConta_1"), "12345");
                typeAndLeave(edit("txtNumCheque_1"), "779");
                type(edit("txtData_1"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
            }
            if (t.tab == 4)
                type(edit("txtData_4"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
            const int at = boxes_.count();
            boxes_.answer(MsgResult::No);
            click(button(QStringLiteral("btnFechar_%1").arg(t.tab)));
            QCoreApplication::processEvents();
            const QStringList seen = boxes_.texts().mid(at);
            EXPECT_TRUE(boxes_.allAnswered()) << seen.join(" | ").toStdString();
            EXPECT_EQ(seen.size(), 1) << seen.join(" | ").toStdString();
            EXPECT_TRUE(Forms::isOpen("frmOSFormaPagto"));
            Forms::discardAll();
            EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1);
            EXPECT_EQ(everyRow(), before) << seen.join(" | ").toStdString();
            boxes_.clear();
        }
}

// Two orders of the same client closed the same way, every plan of the
// week; the first one's filter taken off and closed again in cash, then a
// typed line of 20,00 added to it and closed again (asked in cash, or
// carried by two cheques still open at their 3%: 61,80). The second order's
// documents, sales and book rows are untouched by both, and the client's
// account owes what the two orders' unpaid sales ask.
TEST_F(CounterWeek9, ReclosingOneOrderLeavesTheClientsOtherOrderAlone) {
    for (const Closed& c : everyPlan()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 a = order65();
        ASSERT_NO_FATAL_FAILURE(closeOnPlan(a, c.plan));
        const qint64 b = order65();
        ASSERT_NO_FATAL_FAILURE(closeOnPlan(b, c.plan));
        const QString ofB =
            QStringLiteral("CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = %1)")
                .arg(b);
        const auto rowsOfB = [&] {
            return rows("ContasReceber", "*", ofB) + rows("Cheques", "*", ofB) +
                   rows("Fiados", "*", ofB) + rows("Caixa", "*", ofB) +
                   rows("Pagamentos", "*", QStringLiteral("CodOs = %1").arg(b));
        };
        const QStringList before = rowsOfB();
        const qint64 bAsks = inBooks(b) + openOf(b);
        const auto unpaidSales = [&] {
            return sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM Fiados WHERE CodOs IN "
                       "(?, ?) AND IFNULL(Pago, 0) = 0",
                       {a, b});
        };

        QString said = recloseWithout(a, "FILTRO");
        EXPECT_EQ(accounted(a, said), atRate(4000, c.charged)) << said.toStdString() << "\n"
                                                               << rowsOf(a);
        EXPECT_EQ(rowsOfB(), before);
        EXPECT_EQ(inBooks(b) + openOf(b), bAsks);
        EXPECT_EQ(owed(), unpaidSales()) << rowsOf(a);

        // The raise is asked in cash, or carried by cheques still open
        // at their rate when they cover it.
        said = recloseWithLine(a, "REGULAGEM", "20,00");
        EXPECT_EQ(accounted(a, said), c.plan == Plan::Cheques ? atRate(6000, c.charged)
                                                              : atRate(4000, c.charged) + 2000)
            << said.toStdString() << "\n" << rowsOf(a);
        EXPECT_EQ(rowsOfB(), before);
        EXPECT_EQ(owed(), unpaidSales()) << rowsOf(a);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A custom plan typed over so that its rows do not make the order: cash
// 30,00 and 30,00 on the account (60,00), or cash 30,00 and 40,00 on the
// account (70,00), for an order of 65,00. The closing asks "A soma das
// parcelas (…) é menor/maior que o valor a pagar (65,00). Fechar assim
// mesmo?": answered Não nothing is written and the window stays; answered
// Sim the documents and book rows make what the rows were typed for, and
// the account owes its sale.
TEST_F(CounterWeek9, ACustomPlanThatDoesNotMakeTheOrder) {
    for (const char* second : {"30", "40"})
        for (const int answer : {0, 2}) {  // Não, Sim
            SCOPED_TRACE(std::string(second) + (answer == 0 ? ", Nao" : ", Sim"));
            ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
            const qint64 o = order65();
            const QStringList before = everyRow();
            ASSERT_TRUE(handOver(o));
            typeCustom({{0, 0, "30"}, {1, 30, second}});
            const int at = boxes_.count();
            boxes_.answer(MsgResult::Yes);
            if (answer == 0) boxes_.answer(MsgResult::No);
            if (answer == 2) boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
            click(button("btnFechar_5"));
            QCoreApplication::processEvents();
            const QString said = boxes_.texts().mid(at).join(" | ");
            ASSERT_GE(boxes_.count() - at, 2) << said.toStdString();
            EXPECT_TRUE(boxes_.boxes()[at + 1].text.contains("Fechar assim mesmo?"))
                << said.toStdString();
            if (answer < 2) {
                EXPECT_EQ(boxes_.count() - at, 2) << said.toStdString();
                EXPECT_TRUE(Forms::isOpen("frmOSFormaPagto"));
                Forms::discardAll();
                EXPECT_EQ(everyRow(), before) << said.toStdString();
            } else {
                Forms::discardAll();
                EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 0);
                EXPECT_EQ(inBooks(o) + openOf(o), 3000 + QString(second).toLongLong() * 100)
                    << said.toStdString() << "\n" << rowsOf(o);
                expectAccountFollowsTheSales(o);
            }
            EXPECT_EQ(brokenChains(), QStringList());
            boxes_.clear();
        }
}

}  // namespace
