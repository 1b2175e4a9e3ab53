#pragma once
// Dates as the data file holds them, and the ones it holds that the program
// cannot read.
//
// The program writes every date as ISO text ("yyyy-MM-dd HH:mm:ss", PtBr::
// toDbDate), so that text order is date order: the books' running balance,
// the periods of every list (PtBr::dayBounds, whose bounds take in the other
// ISO forms of a day too) and the due-date lists compare dates as text. A file of an earlier version or one changed by another
// program may hold a date in another form ("25/03/2026"): compared as text it
// falls outside every period, and "25/03/2026" reads as later than
// "2026-12-15". Such a row is never guessed at and never rewritten: the
// running balances leave it out (Books), the start-up names it in its log and
// the due-date lists say how many rows they could not list.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class Database;

namespace StoredDates {

// An SQL condition, true when `column` holds a date the program reads (a
// real day "yyyy-MM-dd", alone or followed by a space or "T" and a time) or
// nothing (Null: a row of no date, which SQLite orders before every date, as
// it always has); false for any other text or number.
QString ordered(const QString& column);

// An SQL expression: the day of a date the program reads ("yyyy-MM-dd",
// whichever of its forms is stored: bare, with a time, or with a time joined
// by "T"), the stored value itself for anything else. Rows compared by their
// day compare this, never the stored text.
QString day(const QString& column);

// The rows of one table whose date column holds something else.
struct Unreadable {
    bool ok = false;  // false when the table could not be read
    qint64 count = 0;
    // The first few rows, by code: their Codigo and the value as stored.
    QList<QPair<qint64, QString>> first;
};

// How many of the first rows Unreadable keeps.
constexpr int kFirst = 3;

Unreadable unreadable(Database& db, const QString& table, const QString& column);

// The start-up log's lines: one per table of the books (Data of Caixa,
// Banco1, Banco2 and ContaFiado) and of the due dates (Vencimento of
// ContasReceber, ContasPagar, Cheques and Fiados) that holds a date the
// program cannot read, with the count and the first rows' codes and texts.
// A table that cannot be read (missing, or without the column) is left to
// the check that names it.
QStringList logLines(Database& db);

// One table's line of the log: 'Data ilegível na tabela Caixa, registro
// 0012: "25/03/2026"', or for several 'Datas ilegíveis na tabela Caixa, 5
// registros: 0012 "25/03/2026", ... e mais 2'. Empty for none.
QString logLine(const QString& table, const QString& column, const Unreadable& rows);

// What a due-date list says of the rows it could not list: '1 registro com
// vencimento ilegível não aparece na lista: 0005 "30/04/2026"'. Empty for
// none.
QString notListed(const Unreadable& rows);

}  // namespace StoredDates
