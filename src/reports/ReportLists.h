#pragma once
// The rows of the report window's list reports, read from the data file by one
// query each, and the printed page of each. The window shows the rows in its
// list as they come; printing and preview print the list's rows as they then
// stand (sorted by the operator or not), never querying again.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include "common/PaginaRelatorio.h"
#include "platform/TextTable.h"

class Database;

namespace Reports {

// One list column: its header, width in twips and alignment.
struct Column {
    QString header;
    int twips = 1000;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// A filled report list: its columns, its rows (cell 0 the row's own text,
// cell k its k-th sub-item) and which rows carry the record icon.
//
// A report that can run to tens of thousands of rows writes them into
// `table` instead of `rows`: every cell as UTF-8 in one buffer (a string per
// cell took 38 MiB for ten years of orders), each row with every column. The
// list window keeps that table as it is. A report gives its rows in one of the
// two; rowCount, row and allRows read either.
struct List {
    QVector<Column> columns;
    QList<QStringList> rows;
    TextTable table{1};
    QVector<bool> icon;  // one per row; empty means no row has it
    // The message box shown instead of rows, when the report says so ("" none).
    QString emptyMessage;
    // That box has no icon and the program's title (not the workshop's).
    bool emptyMessagePlain = false;
    // Why the rows could not be read ("" when they were).
    QString error;

    int rowCount() const { return rows.isEmpty() ? table.rowCount() : int(rows.size()); }
    // Row i (0-based) as text cells; the cells of a table row are all its columns.
    QStringList row(int i) const { return rows.isEmpty() ? table.rowList(i) : rows.value(i); }
    QList<QStringList> allRows() const;
};

// The text every list report shows on its own single row when nothing matches.
inline const QString NotFoundRow = QStringLiteral("Registro não Localizado");
// The box some reports show instead.
inline const QString NotFoundMessage = QStringLiteral("Nenhum Registro Localizado com sua pesquisa");

// ---- stock and parts ----
// Every stock-controlled part (ControlaEstoque <> 0), by name, with its unit,
// minimum and current stock (empty when it has no ledger row).
List stockList(Database& db);
// Every part, then every service, by name and application.
List partsList(Database& db);
ReportPage::Layout stockLayout();
// With or without the cost price column (the question asked before printing).
ReportPage::Layout partsLayout(bool withCost);
// The list's rows as the parts list prints them: the kind letter and the code
// joined ("P0012") in an extra last cell.
QList<QStringList> partsPrintRows(const QList<QStringList>& rows);

// ---- one supplier's entry notes ----
// The notes of the supplier dated in the period (0 paid, 1 unpaid, other
// all), in code order, with their totals row.
List supplierNotes(Database& db, qint64 supplier, const QDate& first, const QDate& last,
                   int situation);
// The page's labels name the supplier, the period and the situation as the
// selection had them.
ReportPage::Layout supplierNotesLayout(const QString& supplierName, const QDate& first,
                                       const QDate& last, const QString& situationText);

// ---- visits ----
// Clients (by name) or vehicles (by code) with at least one order: how many
// orders and the opening day of the latest.
List clientVisits(Database& db);
List vehicleVisits(Database& db);
ReportPage::Layout visitsLayout(bool clients);

// ---- shopping list and birthdays ----
// Stock-controlled parts whose current stock is below their minimum.
List shoppingList(Database& db);
// Clients born in the month of `today`, with the age they reach this year.
List birthdayList(Database& db, const QDate& today);
ReportPage::Layout shoppingLayout();
// The list's rows as the shopping list prints them: a line to write the
// quantity to buy on ("__________") in an extra last cell.
QList<QStringList> shoppingPrintRows(const QList<QStringList>& rows);
ReportPage::Layout birthdayLayout(const QDate& today);

// The month's name in Portuguese, in lower case ("dezembro").
QString monthName(int month);

}  // namespace Reports
