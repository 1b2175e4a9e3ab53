#pragma once
// What the due-date notices show: the unpaid payables, receivables (those of
// cheques excepted) and received cheques falling due within fifteen days
// either side of a day, and the clients whose credit account does not stand
// at zero. Each list is one query.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class Database;

namespace Notices {

// The first and last day of the window around `today` (both included).
inline QDate firstDay(const QDate& today) { return today.addDays(-15); }
inline QDate lastDay(const QDate& today) { return today.addDays(15); }

// Rows of three texts; each list that found rows ends in its "TOTAL:" row.
using Rows = QVector<QStringList>;
Rows payables(Database& db, const QDate& today);
Rows receivables(Database& db, const QDate& today);
Rows cheques(Database& db, const QDate& today);
// Name (or "REGISTRO NÃO LOCALIZADO" for a code without a client), current
// balance (the last row in (Data, Codigo) order) and that row's date, for
// every client whose balance is not zero; "Registro não Localizado" alone
// when the account table is empty.
Rows clientBalances(Database& db);

}  // namespace Notices
