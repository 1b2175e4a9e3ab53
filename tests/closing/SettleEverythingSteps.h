// Counter steps for an order of the counter's plans settled whole, and the
// figures a reclosing's messages say. Shared by the reclosing test files.
//
// At the counter on a new data file, as a new operator works it through the
// real windows, with [Config] `Juros` at 0,03: orders of 65,00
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
#pragma once
#include <QApplication>
#include <QPointer>
#include "closing/CounterPlans.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "finance/frmMoviFiados.h"

namespace {

class SettleEverythingSteps : public CounterPlans {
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





















}  // namespace
