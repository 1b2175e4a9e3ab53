// Counter steps for every open document of an order settled, the cash-book row
// of a receivable and the client's account read back. Shared by the reclosing
// test files.
//
// A new data file worked at the counter through the real windows: hand edits
// of one document of a payment that has several, a cash closing's row changed
// by hand, and reversals after a reclosing that charged less. After each step
// the books and the open documents are read back with plain SQL and held
// against the workshop owner's own arithmetic: what came in plus what is
// still asked is what the order charges, less nothing that came in and more
// nothing that did not.
#pragma once
#include "closing/CounterOrderFixture.h"

namespace {

class SettleAllOpenSteps : public CounterOrder {
  protected:
    void SetUp() override {
        CounterOrder::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Desconto", "0"));
    }
    // The cash-book row a receivable's settlement wrote.
    qint64 cashRowOfReceivable(qint64 receivable) {
        return sql("SELECT MAX(Codigo) FROM Caixa WHERE CodReceber = ?", {receivable});
    }
    // Every open receivable of the order settled in full into the cash book.
    void settleAllOpen(qint64 o) {
        for (;;) {
            const qint64 r =
                sql("SELECT MIN(Codigo) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 "
                    "AND CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE "
                    "CodOs = ?)",
                    {o});
            if (r <= 0) return;
            yesToAll([&] { settle(r, 0, 0, "optCaixa"); });
            if (sql("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?", {r}) == 0) {
                ADD_FAILURE() << "not settled: " << r;
                return;
            }
        }
    }
    // Every open receivable of the order settled in full into the cash book,
    // every question at its default (a payment posted before: not again).
    void settleAllOpenAtDefaults(qint64 o) {
        boxes_.setAnswerDefaults(true);
        for (int i = 0; i < 10; ++i) {
            const qint64 r =
                sql("SELECT MIN(Codigo) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 "
                    "AND CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE "
                    "CodOs = ?)",
                    {o});
            if (r <= 0) break;
            settle(r, 0, 0, "optCaixa");
        }
        boxes_.setAnswerDefaults(false);
    }
    // What the client's account owes of the order's payments.
    qint64 accountOf(qint64 o) {
        return sql(
            "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100)), 0) - "
            "IFNULL(SUM(ROUND(IFNULL(Saida, 0) * 100)), 0) FROM ContaFiado WHERE "
            "CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
            {o});
    }
    static qint64 cents(const QString& shown) {
        QString s = shown;
        s.remove(QLatin1Char('.'));
        const QStringList parts = s.split(QLatin1Char(','));
        if (parts.size() != 2) return -1;
        return parts[0].toLongLong() * 100 + parts[1].toLongLong();
    }
};













}  // namespace
