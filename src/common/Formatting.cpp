// Quantities by unit, date bounds for conditions, fixed-width alignment,
// wrapped printing, one-value lookups, tax-number punctuation, percentages.
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <cstring>

#include "common/Funcoes.h"
#include "platform/PrintSurface.h"
#include "platform/PtBr.h"

namespace {

// A quantity as a number: numbers as they are, texts in the Brazilian
// notation; nothing for Null, empty or non-numeric values.
std::optional<double> quantityValue(const QVariant& quantity) {
    if (!quantity.isValid() || quantity.isNull()) return std::nullopt;
    // Only these numeric type ids take the direct conversion; a text or any other type goes to the
    // Brazilian-notation parse.
    switch (quantity.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort: {
            bool ok = false;
            const double v = quantity.toDouble(&ok);
            // Infinity and NaN count as no quantity, so they never reach the formatter.
            if (!ok || !std::isfinite(v)) return std::nullopt;
            return v;
        }
        default:
            return PtBr::parseNumber(quantity.toString());
    }
}

}  // namespace

QString FormatQtyByUnit(const QVariant& quantity, int unit, bool naming) {
    // The naming form ignores the quantity altogether, even a Null one.
    if (naming) {
        switch (unit) {
            case 0:
                return QStringLiteral("UNIDADE");
            case 1:
                return QStringLiteral("QUILOS");
            case 2:
                return QStringLiteral("LITROS");
            case 3:
                return QStringLiteral("GALÃO");
            case 4:
                return QStringLiteral("PACOTE");
            default:
                return QString();
        }
    }
    const auto value = quantityValue(quantity);
    if (!value) return QString();
    char buf[32];
    // A length of 0 or more is the finished text; -1 means the value could not be scaled, and the
    // text path below takes over.
    const int length = WriteQtyByUnit(*value, unit, buf);
    if (length >= 0) return QString::fromLatin1(buf, length);
    const QString threeDecimals = PtBr::format(*value, QStringLiteral("##,##0.000"));
    // The last three characters are the thousandths, so 2.5 gives "2,500" and is kept; 3 gives
    // "3,000", and the unit decides.
    if (threeDecimals.right(3).toInt() > 0) return threeDecimals;
    switch (unit) {
        case 0:
        case 3:
        case 4:
            return PtBr::format(*value, QStringLiteral("00"));
        case 1:
        case 2:
            return threeDecimals;
        default:
            return QString();
    }
}

int WriteQtyByUnit(double quantity, int unit, char* out) {
    // The thousandths as shown decide whether the quantity has a fraction.
    qint64 thousandths = 0;
    // When PtBr::scaledUnits cannot give a count of thousandths, -1 sends FormatQtyByUnit to its
    // text path.
    if (!PtBr::scaledUnits(quantity, 3, &thousandths)) return -1;
    // Example: 2.5 is 2500 thousandths, 2500 % 1000 = 500, so it is written with three decimals
    // whatever the unit; -2.5 leaves -500, also non-zero.
    if (thousandths % 1000 != 0) return PtBr::writeUnits(thousandths, 3, out);
    switch (unit) {
        case 0:
        case 3:
        case 4: {
            // A whole number of at least two digits, as "00"; the sign in front.
            const qint64 whole = thousandths / 1000;
            // The magnitude is taken in unsigned arithmetic, so the smallest qint64 does not
            // overflow on negation.
            quint64 n = whole < 0 ? 0 - quint64(whole) : quint64(whole);
            char digits[24];
            char* const end = digits + sizeof digits;
            char* p = end;
            // Digits are written backwards from the end of the buffer.
            do {
                *--p = char('0' + n % 10);
                n /= 10;
            } while (n > 0);
            // One digit gets a leading zero: 7 gives "07", and -7 gives "-07" once the sign is
            // added.
            if (end - p < 2) *--p = '0';
            if (whole < 0) *--p = '-';
            // No terminating zero is written; callers use the returned length.
            std::memcpy(out, p, size_t(end - p));
            return int(end - p);
        }
        case 1:
        case 2:
            return PtBr::writeUnits(thousandths, 3, out);
        default:
            // An unknown unit writes nothing, and length 0 becomes "" in FormatQtyByUnit.
            return 0;
    }
}

SqlDateBounds SqlDateRange(const QString& firstDate, int mode, const QString& secondDate) {
    // A day's midnight as the program writes it, or the start or end of the
    // texts every stored form of the day sorts between (PtBr::dayStart,
    // PtBr::toDbDayEnd).
    enum class Bound { Midnight, Start, End };
    const auto bound = [](const QString& typed, Bound b) -> QVariant {
        // The typed text is trimmed before parsing, so surrounding spaces do not turn a date into
        // Null.
        const auto d = PtBr::parseDate(typed.trimmed());
        if (!d) return QVariant();  // binds Null: the condition matches no row
        switch (b) {
            case Bound::Start:
                return PtBr::dayStart(*d);
            case Bound::End:
                return PtBr::toDbDayEnd(*d);
            default:
                return PtBr::toDbDate(*d);
        }
    };
    SqlDateBounds r;
    // Mode 2 falls to default: an empty sql, which isEmpty() reports, and no values.
    switch (mode) {
        case 1:
            r.sql = QStringLiteral("?");
            r.values = {bound(firstDate, Bound::Midnight)};
            break;
        case 3:
            r.sql = QStringLiteral("? AND ?");
            r.values = {bound(firstDate, Bound::Start), bound(firstDate, Bound::End)};
            break;
        case 4:
            r.sql = QStringLiteral("? AND ?");
            r.values = {bound(firstDate, Bound::Start), bound(secondDate, Bound::Midnight)};
            break;
        case 5:
            r.sql = QStringLiteral("? AND ?");
            r.values = {bound(firstDate, Bound::Start), bound(secondDate, Bound::End)};
            break;
        default:
            break;
    }
    return r;
}

QString PadLeft(const QString& text, int width) {
    if (width <= 0) return QString();
    if (text.size() > width) return text.left(width);
    return QString(width - text.size(), QLatin1Char(' ')) + text;
}

QString PadRight(const QString& text, int width) {
    if (width <= 0) return QString();
    if (text.size() >= width) return text.left(width);
    return text + QString(width - text.size(), QLatin1Char(' '));
}

QString PadCentre(const QString& text, int width) {
    if (width <= 0) return QString();
    if (text.size() > width) return text.left(width);
    // Spaces go alternately in front and behind, the first in front, so an
    // odd count leaves the extra one in front.
    const int missing = width - static_cast<int>(text.size());
    // Example: "AB" at width 5 leaves 3 missing, (3 + 1) / 2 = 2 spaces in front and 1 behind: "
    // AB ".
    const int front = (missing + 1) / 2;
    return QString(front, QLatin1Char(' ')) + text + QString(missing - front, QLatin1Char(' '));
}

QStringList PrintWrapped(const QString& text, int width) {
    // With no usable width the whole text is one line.
    if (width <= 0) return {text};
    QStringList lines;
    QString rest = text;
    while (rest.size() >= width) {
        // Example: "ABC DEF" at width 4 finds the space at index 3, cuts after it to give "ABC ",
        // and "DEF" is shorter than 4, so it becomes the last line.
        const qsizetype space = rest.lastIndexOf(QLatin1Char(' '), width - 1);
        // A run of `width` characters without a space is broken at the width,
        // so the loop always advances.
        const qsizetype cut = space >= 0 ? space + 1 : width;
        lines << rest.left(cut);
        rest = rest.mid(cut);
    }
    // The rest is added even when empty, so "ABCD" at width 4 gives "ABCD" and then "".
    lines << rest;
    return lines;
}

void PrintWrapped(const QString& text, int width, PrintSurface& out) {
    for (const QString& line : PrintWrapped(text, width)) out.print(line, true);
}

QVariant DLookup(Database& db, const QString& column, const QString& table,
                 const QString& condition, const QVariantList& values) {
    // A closed database gives Null without building a statement.
    if (!db.isOpen()) return QVariant();
    const QString sql = QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table +
                        QStringLiteral(" WHERE ") + condition;
    QSqlQuery q = db.query(sql, values);
    // Only the first row is read.
    if (!q.isActive() || !q.next()) return QVariant();
    const QVariant v = q.value(0);
    // A stored SQL NULL becomes an invalid QVariant, the same Null as no row.
    if (v.isNull()) return QVariant();
    return v;
}

QVariant DLookup(const QString& column, const QString& table, const QString& condition,
                 const QVariantList& values) {
    return DLookup(BancoDados(), column, table, condition, values);
}

QVariant FormatDocNumber(const QString& number, bool strip) {
    if (number.isEmpty()) return QVariant();
    if (strip) {
        QString s = number;
        // Stripping checks neither the length nor the digits.
        s.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
        return s;
    }
    // Example: "12345678901" gives "123.456.789-01"; "12345678000190" gives "12.345.678/0001-90".
    if (number.size() == 11)
        return number.mid(0, 3) + QLatin1Char('.') + number.mid(3, 3) + QLatin1Char('.') +
               number.mid(6, 3) + QLatin1Char('-') + number.mid(9, 2);
    if (number.size() == 14)
        return number.mid(0, 2) + QLatin1Char('.') + number.mid(2, 3) + QLatin1Char('.') +
               number.mid(5, 3) + QLatin1Char('/') + number.mid(8, 4) + QLatin1Char('-') +
               number.mid(12, 2);
    // Other lengths give an empty text, not Null, unlike an empty number.
    return QString(QLatin1String(""));
}

QString PercentOf(double amount, double percentage) {
    if (!std::isfinite(amount) || !std::isfinite(percentage)) return PtBr::money(0.0);
    // Example: 12.3456 rounds to 12.346; 200 × 12.346 / 100 = 24.692, which PtBr::roundCents takes
    // to cents before money formats it.
    const double rate = std::round(percentage * 1000.0) / 1000.0;
    return PtBr::money(PtBr::roundCents(amount * rate / 100.0));
}
