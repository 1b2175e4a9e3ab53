#pragma once
// Two summaries of a period: the parts and services that went into the
// orders opened in it, and the general balance of the workshop.
#include <QDate>
#include <array>

#include "reports/ReportLists.h"

class Database;

namespace Reports {

// ---- parts and services sold ---------------------------------------------------
// One row per registered part or service of the kind ("Peças", "Serviços",
// anything else both) on the lines of the orders opened in the period: summed
// quantity, the unit value and description of its first line, summed line
// values; the biggest quantity first, then the totals row. The period's lines
// are read in one pass and summed as they come: nothing is written to the data
// file.
List partsSold(Database& db, const QDate& first, const QDate& last, const QString& kind);
ReportPage::Layout partsSoldLayout();
// The box shown when no order was opened in the period.
inline const QString NoOrderMessage = QStringLiteral("Registro não localizado");

// ---- general balance -----------------------------------------------------------
struct BalanceLine {
    qint64 count = 0;
    qint64 total = 0;  // cents
    qint64 paid = 0;
    qint64 open = 0;
};
enum BalanceLineIndex {
    Orders = 0,        // orders opened in the period
    EntryNotes = 1,    // supplier notes dated in the period (spending)
    Receivables = 2,   // due in the period
    Payables = 3,      // due in the period (spending)
    LooseCheques = 4,  // cheques entered by hand, due in the period
    ClientDebts = 5,   // every client's current account balance not at zero
};
using Balance = std::array<BalanceLine, 6>;
// The six lines of the period. When a read fails, `error` (if given) gets the
// database's reason and the lines are not to be shown: zeros there would read
// as a period without business.
Balance balance(Database& db, const QDate& first, const QDate& last, QString* error = nullptr);
// The totals row over the ticked lines: counts added, the money of the entry
// notes and payables subtracted from the rest.
BalanceLine balanceTotals(const Balance& lines, const std::array<bool, 6>& ticked);

}  // namespace Reports
