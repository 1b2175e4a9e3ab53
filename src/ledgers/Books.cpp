#include "ledgers/Books.h"

#include "ledgers/StoredDates.h"
#include "platform/Database.h"
#include "platform/PtBr.h"

namespace Books {

namespace {

bool isAccount(Book book) { return book == Book::ContaFiado; }

// The rows of one ledger that hold a balance: the whole book, or one
// client's rows of ContaFiado, of a date the program reads (or none, as
// SQLite orders Null first). A row of a date
// it cannot read ("25/03/2026", by another program) has no place in the
// (Data, Codigo) order: compared as text it would sort after every ISO date
// and be moved by any posting of today. It stays out of the running sum, no
// posting moves it, no balance is read from it, and it is never rewritten.
QString scope(Book book) {
    const QString dated = StoredDates::ordered(QStringLiteral("Data"));
    return isAccount(book) ? QStringLiteral(" WHERE CodCliente = ? AND ") + dated
                           : QStringLiteral(" WHERE ") + dated;
}
QVariantList scopeValues(Book book, qint64 client) {
    return isAccount(book) ? QVariantList{client} : QVariantList{};
}

qint64 centsOf(const QVariant& v) { return v.isNull() ? 0 : PtBr::toCents(v.toDouble()); }

}  // namespace

QString tableName(Book book) {
    switch (book) {
        case Book::Caixa:
            return QStringLiteral("Caixa");
        case Book::Banco1:
            return QStringLiteral("Banco1");
        case Book::Banco2:
            return QStringLiteral("Banco2");
        case Book::ContaFiado:
            return QStringLiteral("ContaFiado");
    }
    return {};
}

QString caption(Book book) {
    switch (book) {
        case Book::Banco1:
            return QStringLiteral("Banco 01");
        case Book::Banco2:
            return QStringLiteral("Banco 02");
        default:
            return QStringLiteral("Livro Caixa");
    }
}

qint64 balanceAt(Database& db, Book book, const QDate& date, qint64 client) {
    QVariantList values = scopeValues(book, client);
    values << PtBr::toDbDate(date);
    return centsOf(db.scalar(QStringLiteral("SELECT Saldo FROM %1%2 AND Data <= ? "
                                            "ORDER BY Data DESC, Codigo DESC LIMIT 1")
                                 .arg(tableName(book), scope(book)),
                             values));
}

qint64 currentBalance(Database& db, Book book, qint64 client) {
    return centsOf(db.scalar(
        QStringLiteral("SELECT Saldo FROM %1%2 ORDER BY Data DESC, Codigo DESC LIMIT 1")
            .arg(tableName(book), scope(book)),
        scopeValues(book, client)));
}

PostResult LancaNoLivro(Database& db, const Posting& p) {
    PostResult result;
    if (!p.date.isValid()) {
        result.error = QStringLiteral("Data inválida");
        return result;
    }
    if (p.cents < 0) {
        result.error = QStringLiteral("Valor inválido");
        return result;
    }
    if (p.description.size() > 100) {
        result.error = QStringLiteral("O Campo ultrapassou o limite máximo de caracteres (100)");
        return result;
    }
    if (isAccount(p.book) && p.client <= 0) {
        result.error = QStringLiteral("Código do Cliente Inválido");
        return result;
    }
    const QString table = tableName(p.book);
    const qint64 signedCents = p.direction == Direction::In ? p.cents : -p.cents;
    const double amount = PtBr::fromCents(p.cents);

    Database::Transaction transaction(db);
    // The new row comes last among the rows of its date (its Codigo is the
    // highest), so the balance before it is that of the last row dated on or
    // before it, and every row dated after it moves by its amount.
    const qint64 before = balanceAt(db, p.book, p.date, p.client);
    result.balanceCents = before + signedCents;

    Database::Values values;
    if (isAccount(p.book)) values.push_back({QStringLiteral("CodCliente"), p.client});
    values.push_back({QStringLiteral("Data"), PtBr::toDbDate(p.date)});
    values.push_back({QStringLiteral("Descricao"), p.description});
    values.push_back({QStringLiteral("Entrada"), p.direction == Direction::In ? QVariant(amount)
                                                                              : QVariant()});
    values.push_back({QStringLiteral("Saida"), p.direction == Direction::Out ? QVariant(amount)
                                                                             : QVariant()});
    values.push_back({QStringLiteral("Saldo"), PtBr::fromCents(result.balanceCents)});
    if (!isAccount(p.book))
        values.push_back({QStringLiteral("CodOs"), p.codOs ? QVariant(*p.codOs) : QVariant()});
    if (p.codPagamento > 0) values.push_back({QStringLiteral("CodPagamento"), p.codPagamento});
    if (p.codReceber > 0 && !isAccount(p.book))
        values.push_back({QStringLiteral("CodReceber"), p.codReceber});
    result.codigo = db.insert(table, values);
    if (result.codigo < 0) {
        result.error = db.lastError();
        return result;
    }
    if (signedCents != 0) {
        QVariantList moved{double(signedCents)};
        moved << scopeValues(p.book, p.client) << PtBr::toDbDate(p.date);
        // Sums in cents so a long book gathers no rounding error.
        if (!db.exec(QStringLiteral("UPDATE %1 SET Saldo = (ROUND(COALESCE(Saldo, 0) * 100) + ?) "
                                    "/ 100.0%2 AND Data > ?")
                         .arg(table, scope(p.book)),
                     moved)) {
            result.error = db.lastError();
            result.codigo = -1;
            return result;
        }
    }
    if (!transaction.commit()) {
        result.error = db.lastError();
        result.codigo = -1;
        return result;
    }
    result.ok = true;
    return result;
}

bool RecalculaSaldos(Database& db, Book book, qint64 client) {
    const QString table = tableName(book);
    Database::Transaction transaction(db);
    // One pass: the running sum in whole cents by a window over (Data, Codigo).
    // An in-row (Entrada not Null) adds Entrada, any other row takes off Saida.
    const QString sql =
        QStringLiteral(
            "UPDATE %1 SET Saldo = r.s / 100.0 FROM ("
            "SELECT Codigo AS c, SUM(CASE WHEN Entrada IS NOT NULL "
            "THEN CAST(ROUND(Entrada * 100) AS INTEGER) "
            "ELSE -CAST(ROUND(COALESCE(Saida, 0) * 100) AS INTEGER) END) "
            "OVER (ORDER BY Data, Codigo ROWS UNBOUNDED PRECEDING) AS s FROM %1%2) AS r "
            "WHERE %1.Codigo = r.c")
            .arg(table, scope(book));
    if (!db.exec(sql, scopeValues(book, client))) return false;
    return transaction.commit();
}

}  // namespace Books
