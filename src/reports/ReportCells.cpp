#include "reports/ReportCells.h"

#include "common/Funcoes.h"
#include "platform/PtBr.h"

namespace ReportCells {

namespace {

// "yyyy-MM-dd" at the start of a stored date, as the program writes it.
bool isoDay(QByteArrayView s) {
    if (s.size() < 10 || s[4] != '-' || s[7] != '-') return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// "dd/MM/yyyy" of a stored "yyyy-MM-dd...", written into `out` from `at`.
void writeDay(QByteArrayView s, QChar* out) {
    out[0] = QLatin1Char(s[8]), out[1] = QLatin1Char(s[9]), out[2] = QLatin1Char('/');
    out[3] = QLatin1Char(s[5]), out[4] = QLatin1Char(s[6]), out[5] = QLatin1Char('/');
    for (int i = 0; i < 4; ++i) out[6 + i] = QLatin1Char(s[i]);
}

}  // namespace

QString text(const Database::RowReader& r, int col) { return r.isNull(col) ? QString() : r.text(col); }

QString code(const Database::RowReader& r, int col) { return PtBr::code(r.toInt64(col)); }

qint64 cents(const Database::RowReader& r, int col) {
    return r.isNull(col) ? 0 : PtBr::toCents(r.toDouble(col));
}

// Whole cents are written as they are: the same text as money(fromCents(c))
// (below 10^13 cents the double of c / 100 reads back as c), without turning
// them into a double and rounding it back to cents.
QString money(qint64 c) {
    constexpr qint64 kExact = 10'000'000'000'000;
    if (c > -kExact && c < kExact) return PtBr::formatUnits(c, 2);
    return PtBr::money(PtBr::fromCents(c));
}

QString money(const Database::RowReader& r, int col) {
    return r.isNull(col) ? QString() : money(cents(r, col));
}

QString quantity(const Database::RowReader& r, int col, int unit) {
    return r.isNull(col) ? QString() : FormatQtyByUnit(r.toDouble(col), unit);
}

// The dates are rewritten from the stored bytes into one string each, with
// no string of the stored text in between (a report of ten years of orders
// has two of them on each of its 50,000 rows).
QString day(const Database::RowReader& r, int col) {
    if (r.isNull(col)) return QString();
    const QByteArrayView s = r.utf8(col);
    if (isoDay(s)) {
        QString out(10, Qt::Uninitialized);
        writeDay(s, out.data());
        return out;
    }
    const auto m = PtBr::fromDb(r.value(col));
    return m ? PtBr::date(m->date()) : QString();
}

QString moment(const Database::RowReader& r, int col) {
    if (r.isNull(col)) return QString();
    const QByteArrayView s = r.utf8(col);
    if (isoDay(s) && s.size() == 19 && s[10] == ' ') {
        QString out(19, Qt::Uninitialized);
        QChar* d = out.data();
        writeDay(s, d);
        for (int i = 10; i < 19; ++i) d[i] = QLatin1Char(s[i]);
        return out;
    }
    const auto m = PtBr::fromDb(r.value(col));
    return m ? PtBr::dateTime(*m) : QString();
}

QString count(qint64 n) {
    return n >= 0 && n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

QString yesNo(bool on) { return on ? QStringLiteral("Sim") : QStringLiteral("Não"); }

// ---- the same cells in a compact table ----

void appendText(TextTable& table, const Database::RowReader& r, int col) {
    r.appendText(col, table);  // Null is an empty cell
}

void appendMoney(TextTable& table, qint64 c) {
    constexpr qint64 kExact = 10'000'000'000'000;
    if (c > -kExact && c < kExact) {
        char buf[32];
        table.append(QByteArrayView(buf, PtBr::writeUnits(c, 2, buf)));
    } else {
        table.append(QStringView(money(c)));
    }
}

void appendMoney(TextTable& table, const Database::RowReader& r, int col) {
    if (r.isNull(col))
        table.appendEmpty();
    else
        appendMoney(table, cents(r, col));
}

void appendDay(TextTable& table, const Database::RowReader& r, int col) {
    if (r.isNull(col)) {
        table.appendEmpty();
        return;
    }
    const QByteArrayView s = r.utf8(col);
    if (isoDay(s)) {
        const char out[10] = {s[8], s[9], '/', s[5], s[6], '/', s[0], s[1], s[2], s[3]};
        table.append(QByteArrayView(out, 10));
        return;
    }
    table.append(QStringView(day(r, col)));
}

void appendMoment(TextTable& table, const Database::RowReader& r, int col, QByteArrayView blank) {
    if (!r.isNull(col)) {
        const QByteArrayView s = r.utf8(col);
        if (isoDay(s) && s.size() == 19 && s[10] == ' ') {
            char out[19] = {s[8], s[9], '/', s[5], s[6], '/', s[0], s[1], s[2], s[3]};
            for (int i = 10; i < 19; ++i) out[i] = s[i];
            table.append(QByteArrayView(out, 19));
            return;
        }
        const QString text = moment(r, col);
        if (!text.isEmpty()) {
            table.append(QStringView(text));
            return;
        }
    }
    table.append(blank);
}

void appendYesNo(TextTable& table, bool on) {
    table.append(on ? QByteArrayView("Sim") : QByteArrayView("N\xC3\xA3o"));
}

}  // namespace ReportCells
