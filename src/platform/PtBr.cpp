#include "platform/PtBr.h"

#include <QTime>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace PtBr {
namespace {

// A decimal number as digit strings, rounded half away from zero to a fixed
// number of places. The rounding works on the shortest decimal text that
// reads back as the same double, so 2.675 (stored as 2.67499999...) rounds
// as the 2.675 the user typed and 0.1 + 0.2 gives 0.30.
struct Decimal {
    bool negative = false;
    std::string whole;     // at least one digit, no leading zeros except "0"
    std::string fraction;  // exactly the requested number of places
};

Decimal roundDecimal(double value, int places) {
    Decimal d;
    // The texts are built by length and count (assign(n, c), the range
    // constructor), not assigned from a literal: GCC 12 at -O3 takes a
    // literal assigned to a std::string for an overlapping copy (-Wrestrict).
    if (!std::isfinite(value)) {
        d.whole.assign(1, '0');
        d.fraction.assign(places, '0');
        return d;
    }
    d.negative = std::signbit(value);
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
    std::string text(buf, res.ec == std::errc() ? res.ptr : buf);
    if (text.empty()) text.assign(1, '0');
    const auto point = text.find('.');
    std::string whole = point == std::string::npos ? text : text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);

    const bool roundUp = fraction.size() > size_t(places) && fraction[places] >= '5';
    fraction.resize(places, '0');
    if (roundUp) {
        // Add one unit in the last place, carrying through the fraction into
        // the whole part.
        int i = places - 1;
        for (; i >= 0; --i) {
            if (fraction[i] == '9') {
                fraction[i] = '0';
            } else {
                ++fraction[i];
                break;
            }
        }
        if (i < 0) {
            int j = int(whole.size()) - 1;
            for (; j >= 0; --j) {
                if (whole[j] == '9') {
                    whole[j] = '0';
                } else {
                    ++whole[j];
                    break;
                }
            }
            if (j < 0) whole.insert(whole.begin(), '1');
        }
    }
    const auto firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
    if (whole == "0" && fraction.find_first_not_of('0') == std::string::npos) d.negative = false;
    d.whole = whole;
    d.fraction = fraction;
    return d;
}

QString groupThousands(const QString& digits) {
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char('.');
        out += digits[i];
    }
    return out;
}

bool allDigits(QStringView s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// A time of day after a typed date ("hh:mm" or "hh:mm:ss").
bool isTimeOfDay(QStringView s) {
    const auto parts = s.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3) return false;
    int values[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (!allDigits(parts[i]) || parts[i].size() > 2) return false;
        values[i] = parts[i].toInt();
    }
    return QTime::isValid(values[0], values[1], values[2]);
}

// Beyond this the digits no longer fit the units in 64 bits.
constexpr double kMaxScaled = 1e15;

}  // namespace

bool scaledUnits(double value, int places, qint64* units) {
    if (!std::isfinite(value) || places < 0 || places > 3 || std::fabs(value) >= kMaxScaled)
        return false;
    // The same rounding as roundDecimal, on the shortest text of the value,
    // without building strings.
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
    if (res.ec != std::errc()) return false;
    const char* p = buf;
    qint64 whole = 0;
    for (; p < res.ptr && *p != '.'; ++p) whole = whole * 10 + (*p - '0');
    qint64 n = whole;
    if (p < res.ptr) ++p;  // the point
    for (int i = 0; i < places; ++i) {
        n = n * 10;
        if (p < res.ptr) n += *p++ - '0';
    }
    if (p < res.ptr && *p >= '5') ++n;
    *units = std::signbit(value) ? -n : n;
    return true;
}

int writeUnits(qint64 units, int places, char* out) {
    if (places < 0 || places > 3) places = 0;
    const bool negative = units < 0;
    quint64 n = negative ? 0 - quint64(units) : quint64(units);
    char buf[40];
    char* end = buf + sizeof buf;
    char* p = end;
    for (int i = 0; i < places; ++i) {
        *--p = char('0' + n % 10);
        n /= 10;
    }
    if (places > 0) *--p = ',';
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) *--p = '.';
        *--p = char('0' + n % 10);
        n /= 10;
        ++digits;
    } while (n > 0);
    if (negative) *--p = '-';
    std::memcpy(out, p, size_t(end - p));
    return int(end - p);
}

int writeMoney(double value, char* out) {
    // Below 10^13 the cents have at most 15 digits, so the double nearest to
    // cents / 100 (what roundCents gives) reads back as exactly those cents:
    // rounding once here is the same as roundCents followed by money.
    qint64 cents = 0;
    if (!(std::fabs(value) < 1e13) || !scaledUnits(value, 2, &cents)) return -1;
    return writeUnits(cents, 2, out);
}

QString formatUnits(qint64 units, int places) {
    char buf[32];
    return QString::fromLatin1(buf, writeUnits(units, places, buf));
}

QString format(double value, const QString& pattern) {
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString intPattern = point < 0 ? pattern : pattern.left(point);
    const QString fracPattern = point < 0 ? QString() : pattern.mid(point + 1);
    const bool grouping = intPattern.contains(QLatin1Char(','));
    const int minWhole = int(intPattern.count(QLatin1Char('0')));
    const int maxPlaces =
        int(fracPattern.count(QLatin1Char('0')) + fracPattern.count(QLatin1Char('#')));
    const int minPlaces = int(fracPattern.count(QLatin1Char('0')));

    const Decimal d = roundDecimal(value, maxPlaces);
    QString whole = QString::fromStdString(d.whole);
    if (whole == QLatin1String("0") && minWhole == 0) whole.clear();
    if (whole.size() < minWhole) whole = QString(minWhole - whole.size(), QLatin1Char('0')) + whole;
    if (grouping) whole = groupThousands(whole);

    QString fraction = QString::fromStdString(d.fraction);
    while (fraction.size() > minPlaces && fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);

    QString out = d.negative ? QStringLiteral("-") : QString();
    out += whole;
    if (!fraction.isEmpty() || (point >= 0 && minPlaces > 0)) out += QLatin1Char(',') + fraction;
    return out;
}

QString money(double value) {
    qint64 cents = 0;
    if (scaledUnits(value, 2, &cents)) return formatUnits(cents, 2);
    return format(value, QStringLiteral("###,##0.00"));
}

int writeCode(qint64 value, char* out) {
    // At least four digits, the sign in front: 7 -> "0007", -7 -> "-0007".
    const bool negative = value < 0;
    quint64 n = negative ? 0 - quint64(value) : quint64(value);
    char buf[24];
    char* end = buf + sizeof buf;
    char* p = end;
    do {
        *--p = char('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (end - p < 4) *--p = '0';
    if (negative) *--p = '-';
    std::memcpy(out, p, size_t(end - p));
    return int(end - p);
}

QString code(qint64 value) {
    char buf[32];
    return QString::fromLatin1(buf, writeCode(value, buf));
}

QString date(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString dateTime(const QDateTime& dt) {
    return dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

std::optional<QDate> parseDate(const QString& text) {
    QStringView s = QStringView(text).trimmed();
    // A time after the date is allowed ("01/02/2026 10:30:00") and ignored.
    const qsizetype space = s.indexOf(QLatin1Char(' '));
    if (space >= 0) {
        if (!isTimeOfDay(s.mid(space + 1).trimmed())) return std::nullopt;
        s = s.left(space);
    }
    const auto parts = s.split(QLatin1Char('/'));
    if (parts.size() != 3) return std::nullopt;
    for (const auto& p : parts)
        if (!allDigits(p)) return std::nullopt;
    if (parts[0].size() > 2 || parts[1].size() > 2) return std::nullopt;
    if (parts[2].size() != 2 && parts[2].size() != 4) return std::nullopt;
    const int day = parts[0].toInt();
    const int month = parts[1].toInt();
    int year = parts[2].toInt();
    if (parts[2].size() == 2) year += year < 30 ? 2000 : 1900;  // the runtime's two-digit window
    if (year < 100) return std::nullopt;
    if (!QDate::isValid(year, month, day)) return std::nullopt;
    return QDate(year, month, day);
}

bool isDate(const QString& text) { return parseDate(text).has_value(); }

std::optional<qint64> wholeNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return v;
}

std::optional<double> parseNumber(const QString& text) {
    const QString s = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
        negative = s[i] == QLatin1Char('-');
        ++i;
    }
    const QStringView body = QStringView(s).mid(i);
    if (body.isEmpty()) return std::nullopt;
    for (QChar c : body)
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char(','))
            return std::nullopt;
    if (body.count(QLatin1Char(',')) > 1) return std::nullopt;

    QStringView whole = body;
    QStringView fraction;
    const qsizetype comma = body.indexOf(QLatin1Char(','));
    bool pointsGroup = true;  // are the points in `whole` thousands separators?
    if (comma >= 0) {
        whole = body.left(comma);
        fraction = body.mid(comma + 1);
        if (fraction.contains(QLatin1Char('.'))) return std::nullopt;
    } else if (body.contains(QLatin1Char('.'))) {
        // Without a comma the points group thousands only when every group
        // after a point has three digits and the first group is a real
        // leading group ("1.234", "12.345.678"); otherwise a lone point is
        // the decimal separator ("1.5", "0.125").
        const auto groups = body.split(QLatin1Char('.'));
        bool thousands =
            groups[0].size() >= 1 && groups[0].size() <= 3 && groups[0][0] != QLatin1Char('0');
        for (qsizetype g = 1; g < groups.size(); ++g)
            if (groups[g].size() != 3) thousands = false;
        if (!thousands) {
            if (groups.size() != 2) return std::nullopt;
            whole = groups[0];
            fraction = groups[1];
            pointsGroup = false;
        }
    }
    QString digits;
    if (pointsGroup && whole.contains(QLatin1Char('.'))) {
        const auto groups = whole.split(QLatin1Char('.'));
        if (groups[0].isEmpty() || groups[0].size() > 3) return std::nullopt;
        for (qsizetype g = 1; g < groups.size(); ++g)
            if (groups[g].size() != 3) return std::nullopt;
        for (const auto& g : groups) digits += g;
    } else {
        digits = whole.toString();
    }
    if (digits.isEmpty() && fraction.isEmpty()) return std::nullopt;
    const QString ascii = (digits.isEmpty() ? QStringLiteral("0") : digits) + QLatin1Char('.') +
                          (fraction.isEmpty() ? QStringLiteral("0") : fraction.toString());
    bool ok = false;
    const double v = ascii.toDouble(&ok);
    if (!ok) return std::nullopt;
    return negative ? -v : v;
}

bool isNumeric(const QString& text) { return parseNumber(text).has_value(); }

double val(const QString& text) {
    // Like the runtime's Val: blanks are skipped anywhere, a leading sign,
    // digits and one decimal point; reading stops at the first other character.
    std::string ascii;
    bool seenDigitOrPoint = false;
    bool seenPoint = false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u'\t' || u == u'\n' || u == u'\r') continue;
        if ((u == u'-' || u == u'+') && ascii.empty() && !seenDigitOrPoint) {
            ascii += char(u);
            continue;
        }
        if (u >= u'0' && u <= u'9') {
            ascii += char(u);
            seenDigitOrPoint = true;
            continue;
        }
        if (u == u'.' && !seenPoint) {
            ascii += '.';
            seenPoint = true;
            seenDigitOrPoint = true;
            continue;
        }
        break;
    }
    bool ok = false;
    const double v = QString::fromLatin1(ascii).toDouble(&ok);
    if (!ok) {
        // "-.", "+", "." alone and the like read as 0.
        return 0.0;
    }
    return v;
}

double roundCents(double value) {
    // Whole cents divide exactly rounded, to the same double the decimal text
    // reads back as.
    qint64 cents = 0;
    if (scaledUnits(value, 2, &cents) && std::fabs(value) < 1e13) return double(cents) / 100.0;
    const Decimal d = roundDecimal(value, 2);
    const std::string text = (d.negative ? "-" : "") + d.whole + "." + d.fraction;
    return QString::fromStdString(text).toDouble();
}

qint64 mulDivRound(qint64 a, qint64 b, qint64 c) {
    if (c <= 0) return 0;
    return static_cast<qint64>((static_cast<__int128>(a) * b + c / 2) / c);
}

qint64 lineCents(double quantity, qint64 unitCents) {
    const __int128 product = static_cast<__int128>(std::llround(quantity * 1e6)) * unitCents;
    const __int128 half = 500000;
    return static_cast<qint64>(product >= 0 ? (product + half) / 1000000
                                            : (product - half) / 1000000);
}

qint64 toCents(double value) {
    qint64 units = 0;
    if (scaledUnits(value, 2, &units)) return units;
    const Decimal d = roundDecimal(value, 2);
    const qint64 cents = QString::fromStdString(d.whole + d.fraction).toLongLong();
    return d.negative ? -cents : cents;
}

double fromCents(qint64 cents) { return double(cents) / 100.0; }

QDate addMonths(const QDate& d, int months) { return d.isValid() ? d.addMonths(months) : QDate(); }

qint64 daysBetween(const QDate& a, const QDate& b) {
    return a.isValid() && b.isValid() ? a.daysTo(b) : 0;
}

QString upper(const QString& text) { return text.toUpper(); }

QString toDbDate(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")
                       : QString();
}

QString dayStart(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString toDbDayEnd(const QDate& d) {
    // No time of day fromDb reads has an hour above 23.
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T99:99:99")
                       : QString();
}

QVariantList dayBounds(const QDate& first, const QDate& last) {
    return {dayStart(first), toDbDayEnd(last)};
}

QString toDbDateTime(const QDateTime& dt) {
    return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

namespace {

// The number written by n ASCII digits of s from `from`, or -1.
int digitsAt(const QString& s, qsizetype from, qsizetype n) {
    int value = 0;
    for (qsizetype i = from; i < from + n; ++i) {
        const char16_t c = s.at(i).unicode();
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + int(c - u'0');
    }
    return value;
}

// A stored moment read into its day and time of day. The file's own form
// ("yyyy-MM-dd HH:mm:ss") is read digit by digit: a ten-year file's start
// reads hundreds of thousands of them, and the general parser costs ten
// times as much for the same answer.
bool readStored(const QVariant& v, QDate& day, QTime& time) {
    if (!v.isValid() || v.isNull()) return false;
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid()) return false;
        day = dt.date();
        time = dt.time();
        return true;
    }
    if (v.typeId() == QMetaType::QDate) {
        day = v.toDate();
        time = QTime(0, 0);
        return day.isValid();
    }
    const QString s = v.toString().trimmed();
    if (s.size() < 10) return false;
    const int y = digitsAt(s, 0, 4), m = digitsAt(s, 5, 2), d = digitsAt(s, 8, 2);
    if (y >= 0 && m >= 0 && d >= 0 && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-'))
        day = QDate(y, m, d);
    else
        day = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid()) return false;
    if (s.size() == 10) {
        time = QTime(0, 0);
        return true;
    }
    if (s[10] != QLatin1Char(' ') && s[10] != QLatin1Char('T')) return false;
    const QString timeText = s.mid(11);
    if (timeText.size() == 8 && timeText[2] == QLatin1Char(':') && timeText[5] == QLatin1Char(':')) {
        const int h = digitsAt(timeText, 0, 2), mi = digitsAt(timeText, 3, 2),
                  se = digitsAt(timeText, 6, 2);
        if (h >= 0 && mi >= 0 && se >= 0) {
            time = QTime(h, mi, se);
            return time.isValid();
        }
    }
    time = QTime::fromString(timeText, QStringLiteral("HH:mm:ss"));
    if (!time.isValid()) time = QTime::fromString(timeText, QStringLiteral("HH:mm"));
    if (!time.isValid()) time = QTime::fromString(timeText, QStringLiteral("HH:mm:ss.zzz"));
    return time.isValid();
}

}  // namespace

std::optional<QDateTime> fromDb(const QVariant& v) {
    if (v.isValid() && v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? std::optional<QDateTime>(dt) : std::nullopt;
    }
    QDate day;
    QTime time;
    if (!readStored(v, day, time)) return std::nullopt;
    return QDateTime(day, time);
}

std::optional<QDate> dayFromDb(const QVariant& v) {
    QDate day;
    QTime time;
    if (!readStored(v, day, time)) return std::nullopt;
    return day;
}

}  // namespace PtBr
