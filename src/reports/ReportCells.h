#pragma once
// How the report lists write a stored value into a cell: the same text the
// program shows everywhere, read in place from the query's row.
#include <QString>

#include "platform/Database.h"
#include "platform/TextTable.h"

namespace ReportCells {

// The text as stored; Null is "".
QString text(const Database::RowReader& r, int col);
// A code "0000" (a longer code in full).
QString code(const Database::RowReader& r, int col);
// Whole cents of a money column (Null is 0) and their text "###,##0.00".
qint64 cents(const Database::RowReader& r, int col);
QString money(qint64 cents);
// The money text of a column; Null is "".
QString money(const Database::RowReader& r, int col);
// A quantity by the part's unit; Null is "".
QString quantity(const Database::RowReader& r, int col, int unit);
// A stored date (with or without its time) as "dd/mm/yyyy", and with its
// time as "dd/mm/yyyy hh:mm:ss"; Null or unreadable is "".
QString day(const Database::RowReader& r, int col);
QString moment(const Database::RowReader& r, int col);
// A count "00" (at least two digits).
QString count(qint64 n);
// "Sim" or "Não".
QString yesNo(bool on);

// The same texts appended to a report's compact table as UTF-8, with no
// string made on the way for the usual stored forms: the cell reads back as
// exactly the text the function of the same name above gives.
void appendText(TextTable& table, const Database::RowReader& r, int col);
void appendMoney(TextTable& table, qint64 cents);
void appendMoney(TextTable& table, const Database::RowReader& r, int col);
void appendDay(TextTable& table, const Database::RowReader& r, int col);
// `blank` stands for a cell that moment() gives as "".
void appendMoment(TextTable& table, const Database::RowReader& r, int col,
                  QByteArrayView blank = {});
void appendYesNo(TextTable& table, bool on);

}  // namespace ReportCells
