#pragma once
// The cash book window's rules, without widgets: the rows of a book over a
// period as the list shows them, the manual entry's checks, and the three
// manual changes (insert, alter, delete), each one transaction with the
// re-chaining of the book's running balance, so a change is never saved
// without its balances.
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

#include "ledgers/Books.h"
#include "platform/Database.h"
#include "platform/TextTable.h"

namespace CashBook {

// The list of a book: six columns (code "0000", "dd/mm/yyyy", description,
// entry, exit, balance; an empty amount is a single space), and for each row
// whether it carries the order icon and the order code its tag holds (0 when
// the row has no CodOs).
struct ListRows {
    TextTable table{6};
    QVector<char> orderIcon;  // one per row: 1 for a row linked to an order
    QVector<qint64> codOs;    // one per row: CodOs, 0 when Null
    int rowCount() const { return table.rowCount(); }
};

// The book's rows dated from..to (both included) in (Data, Codigo) order. On
// a failure the rows are empty and *ok is false.
ListRows Rows(Database& db, Books::Book book, const QDate& from, const QDate& to,
              bool* ok = nullptr);

// A row links to an order when its description is an order text of the
// closing (it begins "O.S. ") or it has a CodOs.
bool isOrderRow(const QString& description, qint64 codOs);
// The order a row names: its CodOs when set, else the order number read from
// the description by the shared parser; 0 when none.
qint64 orderOfRow(const QString& description, qint64 codOs);

// A manual entry as typed.
struct Entry {
    QDate date;
    QString description;
    qint64 cents = 0;
    Books::Direction direction = Books::Direction::In;
};

// The outcome of a change: done, or refused with the reason (nothing
// written).
struct Outcome {
    bool ok = false;
    QString error;
    static Outcome done() { return {true, QString()}; }
    static Outcome refused(const QString& why) { return {false, why}; }
};

inline const QString kRegistroNaoLocalizado = QStringLiteral("Registro Não Localizado");

// Posts the entry into the book and re-chains it, in one transaction.
Outcome Insert(Database& db, Books::Book book, const Entry& entry);
// Rewrites the row `codigo` of the book (date, description, the amount in
// Entrada or Saida, the other Null; CodOs kept) and re-chains the book, in
// one transaction. A row no longer there is refused with
// "Registro Não Localizado".
Outcome Alter(Database& db, Books::Book book, qint64 codigo, const Entry& entry);
// Deletes the row and re-chains the book, in one transaction.
Outcome Delete(Database& db, Books::Book book, qint64 codigo);

// List cells written straight from a read row (no string per cell): a stored
// date as "dd/mm/yyyy" ("" for Null), an amount as "###,##0.00" (`nullText`
// for Null).
void appendDate(const Database::RowReader& r, int col, TextTable& table);
void appendMoney(const Database::RowReader& r, int col, TextTable& table, QByteArrayView nullText);

}  // namespace CashBook

namespace ReportPage {
struct Layout;
}

namespace CashBook {

// The "LIVRO CAIXA" listing: the period line and the columns Data,
// Descrição, Entrada, Saída and Saldo of the list's rows (cells 1 to 5; the
// code is not printed), on the text report page.
ReportPage::Layout listingLayout(const QDate& from, const QDate& to);

}  // namespace CashBook
