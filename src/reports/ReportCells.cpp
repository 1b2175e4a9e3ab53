#include "reports/ReportCells.h"

#include "common/Funcoes.h"
#include "platform/PtBr.h"

namespace ReportCells {

namespace {

// "yyyy-MM-dd" at the start of a stored date, as the program writes it.
bool isoDay(const QString& s) {
    if (s.size() < 10 || s[4] != QLatin1Char('-') || s[7] != QLatin1Char('-')) return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!s[i].isDigit()) return false;
    return true;
}

}  // namespace

QString text(const Database::RowReader& r, int col) { return r.isNull(col) ? QString() : r.text(col); }

QString code(const Database::RowReader& r, int col) { return PtBr::code(r.toInt64(col)); }

qint64 cents(const Database::RowReader& r, int col) {
    return r.isNull(col) ? 0 : PtBr::toCents(r.toDouble(col));
}

QString money(qint64 c) { return PtBr::money(PtBr::fromCents(c)); }

QString money(const Database::RowReader& r, int col) {
    return r.isNull(col) ? QString() : money(cents(r, col));
}

QString quantity(const Database::RowReader& r, int col, int unit) {
    return r.isNull(col) ? QString() : FormatQtyByUnit(r.toDouble(col), unit);
}

QString day(const Database::RowReader& r, int col) {
    if (r.isNull(col)) return QString();
    const QString s = r.text(col);
    if (isoDay(s)) {
        QString out(10, QLatin1Char('/'));
        out[0] = s[8], out[1] = s[9], out[3] = s[5], out[4] = s[6];
        for (int i = 0; i < 4; ++i) out[6 + i] = s[i];
        return out;
    }
    const auto m = PtBr::fromDb(r.value(col));
    return m ? PtBr::date(m->date()) : QString();
}

QString moment(const Database::RowReader& r, int col) {
    if (r.isNull(col)) return QString();
    const QString s = r.text(col);
    if (isoDay(s) && s.size() == 19 && s[10] == QLatin1Char(' '))
        return day(r, col) + s.mid(10);
    const auto m = PtBr::fromDb(r.value(col));
    return m ? PtBr::dateTime(*m) : QString();
}

QString count(qint64 n) {
    return n >= 0 && n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

QString yesNo(bool on) { return on ? QStringLiteral("Sim") : QStringLiteral("Não"); }

}  // namespace ReportCells
