/*
 * Finds rows whose stored date or due date cannot be read as a date, in a fixed list of eight
 * table and column pairs, and builds log lines and a list notice from them. ordered builds the SQL
 * test of a readable value, and unreadable selects the rows that fail it. These rows are counted
 * in full, but only their first few codes and values are kept. logLine, rowsText and quoted turn
 * those kept rows into text.
 */
#include "ledgers/StoredDates.h"

#include "platform/Database.h"
#include "platform/PtBr.h"

namespace StoredDates {
namespace {

struct DateColumn {
    const char* table;
    const char* column;
};

const DateColumn kColumns[] = {
    {"Caixa", "Data"},
    {"Banco1", "Data"},
    {"Banco2", "Data"},
    {"ContaFiado", "Data"},
    {"ContasReceber", "Vencimento"},
    {"ContasPagar", "Vencimento"},
    {"Cheques", "Vencimento"},
    {"Fiados", "Vencimento"},
};

// A stored value as the log quotes it: whole when short, else its start.
QString quoted(const QString& stored) {
    // A 45-character value is shown as its first 30 characters plus "...", inside double quotes.
    constexpr int kLongest = 30;
    const QString shown =
        stored.size() > kLongest ? stored.left(kLongest) + QStringLiteral("...") : stored;
    return u'"' + shown + u'"';
}

QString rowsText(const Unreadable& rows) {
    QStringList parts;
    for (const auto& [code, stored] : rows.first) parts << PtBr::code(code) + u' ' + quoted(stored);
    QString text = parts.join(QStringLiteral(", "));
    // For example, 7 rows with 3 of them listed adds " e mais 4".
    if (rows.count > rows.first.size())
        text += QStringLiteral(" e mais %1").arg(rows.count - rows.first.size());
    return text;
}

}  // namespace

QString ordered(const QString& c) {
    // date() with a modifier gives a real day back as it was given and moves
    // any other (2026-02-31 becomes 2026-03-03), or gives Null; IS keeps the
    // condition false, never Null, for a value that is not a date.
    return QStringLiteral(
               "(%1 IS NULL OR (substr(%1, 1, 10) IS date(substr(%1, 1, 10), '+0 days') AND "
               "(length(%1) = 10 OR (substr(%1, 11, 1) IN (' ', 'T') AND time(substr(%1, 12)) IS "
               "NOT NULL))))")
        .arg(c);
}

// A readable value gives its first 10 characters, the date without any time; any other value is
// passed through as stored.
QString day(const QString& c) {
    return QStringLiteral("(CASE WHEN %2 THEN substr(%1, 1, 10) ELSE %1 END)").arg(c, ordered(c));
}

Unreadable unreadable(Database& db, const QString& table, const QString& column) {
    Unreadable out;
    out.ok = db.forEachRow(
        QStringLiteral("SELECT Codigo, CAST(%2 AS TEXT) FROM %1 WHERE NOT %3 ORDER BY Codigo")
            .arg(table, column, ordered(column)),
        {}, [&](const Database::RowReader& r) {
            // Every failing row adds to count, but only the first kFirst rows are kept for
            // quoting.
            if (out.first.size() < kFirst) out.first.append({r.toInt64(0), r.text(1)});
            ++out.count;
        });
    // A failed read keeps none of the rows gathered before it failed.
    if (!out.ok) out = Unreadable();
    return out;
}

QString logLine(const QString& table, const QString& column, const Unreadable& rows) {
    if (rows.count == 0) return {};
    // A Vencimento column gets the due-date wording, and every other column the Data wording.
    const bool due = column == QLatin1String("Vencimento");
    // The single-row form is used only when that one row was kept; otherwise the plural form is
    // used.
    if (rows.count == 1 && !rows.first.isEmpty())
        return QStringLiteral("%1 ilegível na tabela %2, registro %3: %4")
            .arg(due ? QStringLiteral("Vencimento") : QStringLiteral("Data"), table,
                 PtBr::code(rows.first.front().first), quoted(rows.first.front().second));
    return QStringLiteral("%1 ilegíveis na tabela %2, %3 registros: %4")
        .arg(due ? QStringLiteral("Vencimentos") : QStringLiteral("Datas"), table)
        .arg(rows.count)
        .arg(rowsText(rows));
}

QStringList logLines(Database& db) {
    QStringList lines;
    for (const DateColumn& d : kColumns) {
        const QString table = QString::fromLatin1(d.table), column = QString::fromLatin1(d.column);
        const Unreadable rows = unreadable(db, table, column);
        // A table whose read failed adds no line, so one unreadable table does not stop the
        // others.
        if (rows.ok && rows.count > 0) lines << logLine(table, column, rows);
    }
    return lines;
}

QString notListed(const Unreadable& rows) {
    // Nothing to report gives an empty string, so the caller can show nothing.
    if (rows.count == 0) return {};
    if (rows.count == 1)
        return QStringLiteral("1 registro com vencimento ilegível não aparece na lista: ") +
               rowsText(rows);
    return QStringLiteral("%1 registros com vencimento ilegível não aparecem na lista: ")
               .arg(rows.count) +
           rowsText(rows);
}

}  // namespace StoredDates
