#pragma once
// Whether anything unpaid falls due within fifteen days before or after a
// day: bills to pay, bills to receive, cheques and clients' credit sales. The
// main window opens the notices window at its load when this holds; tests
// reach it with a Database of their own.
#include <QDate>

class Database;

namespace DueNotices {

// True when a payable, receivable, cheque or credit sale with Pago = 0 falls
// due from `today` - 15 to `today` + 15 days, both included. A check that the
// data file refuses (a missing table) counts as nothing due.
bool pending(Database& db, const QDate& today);

}  // namespace DueNotices
