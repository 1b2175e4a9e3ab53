/*
 * Keeps the LivroOrigem rows: list reads a date range and builds display rows plus a totals row,
 * while insert and update validate the typed Entry with check and then write it through columns.
 * Amounts are stored from their parsed cents, with any unparseable text counting as 0, and the
 * date is converted from the typed text to the database form.
 */
#include "finance/OriginsBook.h"

#include "common/Funcoes.h"
#include "platform/Database.h"
#include "platform/ListTexts.h"
#include "platform/PtBr.h"

namespace OriginsBook {

namespace {

Database::Values columns(const Entry& e) {
    // The typed date must parse here; insert and update ensure that by running check first.
    return {{QStringLiteral("Data"), PtBr::toDbDate(*PtBr::parseDate(e.data))},
            {QStringLiteral("Origem"), e.origem},
            {QStringLiteral("Dinheiro"), ListTexts::stored(amount(e.dinheiro))},
            {QStringLiteral("Avista"), ListTexts::stored(amount(e.avista))},
            {QStringLiteral("Aprazo"), ListTexts::stored(amount(e.aprazo))},
            {QStringLiteral("Duplicata"), ListTexts::stored(amount(e.duplicata))}};
}

}  // namespace

Listing list(Database& db, const QDate& from, const QDate& to) {
    Listing out;
    // One running sum per amount column, in the order Dinheiro, Avista, Aprazo, Duplicata.
    qint64 sums[4] = {0, 0, 0, 0};
    const SqlDateBounds range = SqlDateRange(PtBr::date(from), 5, PtBr::date(to));
    out.ok = db.forEachRow(
        QStringLiteral("SELECT Codigo, Data, Origem, Dinheiro, Avista, Aprazo, Duplicata FROM "
                       "LivroOrigem WHERE Data BETWEEN %1 ORDER BY Codigo")
            .arg(range.sql),
        range.values, [&](const Database::RowReader& r) {
            QStringList row = {PtBr::code(r.toInt64(0)), ListTexts::date(QStringView(r.text(1))),
                               r.text(2)};
            for (int i = 0; i < 4; ++i) {
                // Each amount becomes whole cents before it is summed; result columns 3 to 6 map
                // to sums 0 to 3.
                const qint64 c = ListTexts::cents(r.toDouble(3 + i));
                sums[i] += c;
                row.append(ListTexts::money(c));
            }
            out.rows.append(row);
        });
    // The totals row is added only when a row was read, so an empty period gives an empty list.
    if (!out.rows.isEmpty()) {
        QStringList total = {QString(), QString(), QStringLiteral("Total:")};
        for (qint64 s : sums) total.append(ListTexts::money(s));
        out.rows.append(total);
    }
    return out;
}

qint64 amount(const QString& text) { return ListTexts::parseAmount(text).value_or(0); }

Registers::FieldCheck check(const Entry& e) {
    if (!PtBr::parseDate(e.data))
        return {QStringLiteral("txtData"), QStringLiteral("Data Inválida")};
    if (e.origem.isEmpty()) return {QStringLiteral("txtOrigem"), QStringLiteral("Origem Inválida")};
    if (e.origem.size() > 100) return {QStringLiteral("txtOrigem"), Registers::tooLongMessage(100)};
    return Registers::passed();
}

qint64 insert(Database& db, const Entry& e) {
    if (!check(e).ok()) return -1;
    return db.insert(QStringLiteral("LivroOrigem"), columns(e));
}

Saved update(Database& db, qint64 codigo, const Entry& e) {
    if (!check(e).ok()) return Saved::Failed;
    // Existence is checked first so that a row deleted meanwhile gives Missing rather than Failed.
    if (!db.scalar(QStringLiteral("SELECT Codigo FROM LivroOrigem WHERE Codigo = ?"), {codigo})
             .isValid())
        return Saved::Missing;
    return db.update(QStringLiteral("LivroOrigem"), columns(e), codigo) ? Saved::Written
                                                                        : Saved::Failed;
}

bool remove(Database& db, qint64 codigo) {
    return db.exec(QStringLiteral("DELETE FROM LivroOrigem WHERE Codigo = ?"), {codigo});
}

}  // namespace OriginsBook
