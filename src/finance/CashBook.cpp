/*
 * Builds the cash book's list rows and printed layout from a book table, and makes the hand-typed
 * insert, alter and delete of a row. Each change runs inside one Database::Transaction that ends
 * with Books::RecalculaSaldos before the commit. Rows reads the period twice: first a count to
 * size the table, then the rows, writing each cell straight as bytes through appendDate and
 * appendMoney. Alter and Delete call recordOnPayment while the old row can still be read, so the
 * row's payment keeps the difference the change makes. listingLayout prints cells 1 to 5 of the
 * table Rows builds.
 */
#include "finance/CashBook.h"

#include "ledgers/PostingTexts.h"
#include "platform/Database.h"
#include "platform/PtBr.h"

namespace CashBook {

namespace {

// "yyyy-MM-dd..." as stored, written "dd/MM/yyyy" into `out` (10 bytes);
// false when the text is not a stored date.
bool writeDate(QByteArrayView stored, char* out) {
    if (stored.size() < 10 || stored[4] != '-' || stored[7] != '-') return false;
    // Output position i takes stored[from[i]], and -1 writes a slash. Positions 0-1 take the day
    // (stored 8-9), 3-4 the month (5-6) and 6-9 the year (0-3), so "YYYY-MM-DD..." becomes
    // "DD/MM/YYYY" and anything after stored position 9 is dropped.
    const int from[10] = {8, 9, -1, 5, 6, -1, 0, 1, 2, 3};
    for (int i = 0; i < 10; ++i) out[i] = from[i] < 0 ? '/' : stored[from[i]];
    return true;
}

}  // namespace

void appendDate(const Database::RowReader& r, int col, TextTable& table) {
    if (r.isNull(col)) {
        table.appendEmpty();
        return;
    }
    char buf[10];
    // A text writeDate rejects (shorter than 10, or without dashes at 4 and 7) is appended as read
    // rather than dropped.
    if (writeDate(r.utf8(col), buf))
        table.append(QByteArrayView(buf, 10));
    else
        r.appendText(col, table);
}

void appendMoney(const Database::RowReader& r, int col, TextTable& table, QByteArrayView nullText) {
    if (r.isNull(col)) {
        table.append(nullText);
        return;
    }
    char buf[32];
    // writeMoney returns the byte count it wrote into buf; a negative count sends the value
    // through the QString path instead, rounded to cents first, so the cell is written either way.
    const int n = PtBr::writeMoney(r.toDouble(col), buf);
    if (n >= 0)
        table.append(QByteArrayView(buf, n));
    else
        table.append(QStringView(PtBr::money(PtBr::roundCents(r.toDouble(col)))));
}

ListRows Rows(Database& db, Books::Book book, const QDate& from, const QDate& to, bool* ok) {
    ListRows out;
    const QString sql = QStringLiteral(
                            "SELECT Codigo, Data, Descricao, Entrada, Saida, Saldo, CodOs FROM %1 "
                            "WHERE Data BETWEEN ? AND ? ORDER BY Data, Codigo")
                            .arg(Books::tableName(book));
    const QVariantList bounds = PtBr::dayBounds(from, to);
    // Room for every row at once (the count reads only the date index), so
    // the rows are never copied while the table grows.
    const int expected =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Data BETWEEN ? AND ?")
                      .arg(Books::tableName(book)),
                  bounds)
            .toInt();
    // A failed count reads as 0 through QVariant::toInt, which only leaves the table to grow as
    // rows come.
    out.table.reserve(expected, 64);
    out.orderIcon.reserve(expected);
    out.codOs.reserve(expected);
    const bool done = db.forEachRow(sql, bounds, [&out](const Database::RowReader& r) {
        char buf[32];
        out.table.append(QByteArrayView(buf, PtBr::writeCode(r.toInt64(0), buf)));
        appendDate(r, 1, out.table);
        r.appendText(2, out.table);
        appendMoney(r, 3, out.table, QByteArrayView(" ", 1));
        appendMoney(r, 4, out.table, QByteArrayView(" ", 1));
        appendMoney(r, 5, out.table, QByteArrayView("0,00", 4));
        const qint64 codOs = r.isNull(6) ? 0 : r.toInt64(6);
        // The icon asks only for the prefix; a description is read whole
        // only when the row is opened.
        const QByteArrayView description = out.table.utf8(out.table.rowCount() - 1, 2);
        // Uses the same rule as isOrderRow, on the description cell just appended (last row, cell
        // 2). orderIcon and codOs gain one entry per table row, so index i in them matches row i.
        out.orderIcon.append(codOs != 0 || description.startsWith("O.S. ") ? 1 : 0);
        out.codOs.append(codOs);
    });
    // On a failed read the rows already appended are dropped, so a half list is never returned.
    if (!done) out = ListRows();
    if (ok) *ok = done;
    return out;
}

bool isOrderRow(const QString& description, qint64 codOs) {
    return codOs != 0 || description.startsWith(QStringLiteral("O.S. "));
}

qint64 orderOfRow(const QString& description, qint64 codOs) {
    if (codOs != 0) return codOs;
    return PostingTexts::orderNumber(description);
}

namespace {

Database::Values rowValues(const Entry& e) {
    // The amount goes in Entrada for In and in Saida for Out, with the other column Null; CodOs is
    // not among the columns written.
    const double amount = PtBr::fromCents(e.cents);
    const bool in = e.direction == Books::Direction::In;
    return {{QStringLiteral("Data"), PtBr::toDbDate(e.date)},
            {QStringLiteral("Descricao"), e.description},
            {QStringLiteral("Entrada"), in ? QVariant(amount) : QVariant()},
            {QStringLiteral("Saida"), in ? QVariant() : QVariant(amount)}};
}

// A row of a payment typed over or deleted by hand: what its money moved by
// (entries less exits, `after` the row's net now) is recorded on the payment
// (Pagamentos.AjusteLivros), so its settled documents are never read as
// money come in off the books for what the books no longer hold. False when
// a read or the write fails.
bool recordOnPayment(Database& db, Books::Book book, qint64 codigo, std::optional<qint64> after) {
    if (book == Books::Book::ContaFiado) return true;
    qint64 payment = 0, before = 0;
    if (!db.forEachRow(QStringLiteral("SELECT CodPagamento, Entrada, Saida FROM %1 WHERE Codigo = ?")
                           .arg(Books::tableName(book)),
                       {codigo}, [&](const Database::RowReader& r) {
                           payment = r.isNull(0) ? 0 : r.toInt64(0);
                           // before is the row's net in cents: Entrada 100,00 with Saida Null
                           // gives 10000. payment stays 0 unless a row is read, and a payment of 0
                           // writes nothing.
                           before = (r.isNull(1) ? 0 : PtBr::toCents(r.toDouble(1))) -
                                    (r.isNull(2) ? 0 : PtBr::toCents(r.toDouble(2)));
                       }))
        return false;
    // For Delete, after is nullopt and counts as 0. Worked: the row above altered to an exit of
    // 30,00 gives after -3000 and delta -13000; deleted, it gives delta -10000.
    const qint64 delta = after.value_or(0) - before;
    if (payment <= 0 || delta == 0) return true;
    // The sum is made in whole cents: an AjusteLivros of 1,50 with delta -13000 gives (150 -
    // 13000) / 100.0 = -128.5.
    return db.exec(QStringLiteral("UPDATE Pagamentos SET AjusteLivros = (ROUND(IFNULL(AjusteLivros, "
                                  "0) * 100) + ?) / 100.0 WHERE Codigo = ?"),
                   {delta, payment});
}

Outcome failed(Database& db) {
    const QString why = db.lastError();
    return Outcome::refused(why.isEmpty() ? QStringLiteral("Falha ao gravar no banco de dados")
                                          : why);
}

}  // namespace

Outcome Insert(Database& db, Books::Book book, const Entry& entry) {
    Database::Transaction transaction(db);
    Books::Posting p;
    p.book = book;
    p.date = entry.date;
    p.description = entry.description;
    p.cents = entry.cents;
    p.direction = entry.direction;
    const Books::PostResult posted = Books::LancaNoLivro(db, p);
    if (!posted.ok) return Outcome::refused(posted.error);
    if (!Books::RecalculaSaldos(db, book)) return failed(db);
    if (!transaction.commit()) return failed(db);
    return Outcome::done();
}

Outcome Alter(Database& db, Books::Book book, qint64 codigo, const Entry& entry) {
    const QString table = Books::tableName(book);
    Database::Transaction transaction(db);
    // The row is looked up inside the transaction; an invalid scalar means no row has that code.
    if (!db.scalar(QStringLiteral("SELECT Codigo FROM %1 WHERE Codigo = ?").arg(table), {codigo})
             .isValid())
        return Outcome::refused(kRegistroNaoLocalizado);
    const qint64 net = entry.direction == Books::Direction::In ? entry.cents : -entry.cents;
    // This must run before the update, because recordOnPayment reads the row's old Entrada and
    // Saida to get the difference.
    if (!recordOnPayment(db, book, codigo, net)) return failed(db);
    if (!db.update(table, rowValues(entry), codigo)) return failed(db);
    if (!Books::RecalculaSaldos(db, book)) return failed(db);
    if (!transaction.commit()) return failed(db);
    return Outcome::done();
}

Outcome Delete(Database& db, Books::Book book, qint64 codigo) {
    const QString table = Books::tableName(book);
    Database::Transaction transaction(db);
    // Runs before the DELETE for the same reason. A code no longer present deletes nothing, and
    // the book is still re-chained and committed.
    if (!recordOnPayment(db, book, codigo, std::nullopt)) return failed(db);
    if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE Codigo = ?").arg(table), {codigo}))
        return failed(db);
    if (!Books::RecalculaSaldos(db, book)) return failed(db);
    if (!transaction.commit()) return failed(db);
    return Outcome::done();
}

}  // namespace CashBook

#include "common/PaginaRelatorio.h"

namespace CashBook {

ReportPage::Layout listingLayout(const QDate& from, const QDate& to) {
    using ReportPage::Fit;
    using ReportPage::Label;
    ReportPage::Layout page;
    page.title = {QStringLiteral("LIVRO CAIXA")};
    page.labelLines = {{Label::today(QStringLiteral("Data.............: "))},
                       {Label::text(QStringLiteral("Registros Entre..: "),
                                    PtBr::date(from) + QStringLiteral(" à ") + PtBr::date(to))},
                       {Label::rowCount()},
                       {Label::showing()}};
    page.header = {
        QStringLiteral("DATA       - DESCRIÇÃO                                    - "
                       "ENTRADA    - SAÍDA      - SALDO     ")};
    constexpr int descriptionWidth = 44;
    const ReportPage::RowLine line = {{1, 10, Fit::PadRight},
                                      {2, descriptionWidth, Fit::PadRight},
                                      {3, 10, Fit::PadLeft},
                                      {4, 10, Fit::PadLeft},
                                      {5, 10, Fit::PadLeft}};
    page.rowLines = {line};
    // A description wider than its column keeps the order and instalment at
    // its tail (a reversal's prefix would otherwise push them out); the
    // client's name in it gives way.
    page.specialRow = [line](const QStringList& row) {
        // A row without a description cell, or with one of at most 44 characters, returns an empty
        // string and is left to the plain row line. Only a longer description is shortened by
        // fitToColumn, and that row is then formatted with the same cell widths.
        if (row.size() <= 2 || row[2].size() <= descriptionWidth) return QString();
        QStringList fitted = row;
        fitted[2] = PostingTexts::fitToColumn(row[2], descriptionWidth);
        return ReportPage::formatRowLine(fitted, line);
    };
    return page;
}

}  // namespace CashBook
