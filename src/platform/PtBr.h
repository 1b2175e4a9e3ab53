#pragma once
// Brazilian formats and conversions, independent of the system locale:
// decimal comma, point between thousands, dates dd/MM/yyyy.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace PtBr {

// Format(value, pattern) for the patterns the program uses:
// "###,##0.00", "#,##0.00", "0.00", "##,##0.000", "0000", "00", "0", "000000".
// Rounds half away from zero.
QString format(double value, const QString& pattern);
QString money(double value);  // "###,##0.00": 1234.5 -> "1.234,50"
QString code(qint64 value);   // "0000": 7 -> "0007"

// Dates: "dd/MM/yyyy" and "dd/MM/yyyy hh:mm:ss".
QString date(const QDate& d);
QString dateTime(const QDateTime& dt);
// Parses a typed date ("d/M/yyyy", "dd/MM/yy" ...). 31/02/2026 is not a date.
// Two-digit years 00-29 are 20xx, 30-99 are 19xx; a time after the date
// ("05/03/2026 10:30:00") is allowed and ignored.
std::optional<QDate> parseDate(const QString& text);
bool isDate(const QString& text);

// Numbers as typed: "1.234,56", "1234,56", "-3", " 12 ". A point followed
// by exactly three digits groups thousands; otherwise a lone point is
// taken as the decimal separator.
std::optional<double> parseNumber(const QString& text);
bool isNumeric(const QString& text);
// A code as typed or shown in a list: digits 0-9 only, blanks around allowed,
// as a whole number; any other text, none, or a number beyond 64 bits is
// nullopt (a plate like "123ABC" is never taken for a code).
std::optional<qint64> wholeNumber(const QString& text);
// Val(): the leading number of a text, 0 when none ("12abc" -> 12). Blanks
// are skipped, the decimal separator is the point ("12,5" -> 12).
double val(const QString& text);

// Money is exact to the cent: rounds half away from zero to 2 places.
double roundCents(double value);
qint64 toCents(double value);
double fromCents(qint64 cents);
// a * b / c in whole units, rounded half up, for non-negative a and b (a
// share of an amount in cents), without overflow; 0 when c is not above 0.
qint64 mulDivRound(qint64 a, qint64 b, qint64 c);
// An item line's charge in cents: the quantity taken to the millionth times
// the unit value in cents, rounded half away from zero once, in 128 bits (any
// product of the fields' ten characters fits). The orders' line total and
// the ledgers' reading of an order's lines both count a line by it.
qint64 lineCents(double quantity, qint64 unitCents);
// The value rounded half away from zero to `places` decimals (0 to 3), as a
// whole number of those units: scaledUnits(2.675, 2) = 268. False when the
// value is not finite or too large for the units.
bool scaledUnits(double value, int places, qint64* units);
// A whole number of units shown with `places` decimals (0 to 3) and points
// between thousands: formatUnits(123450, 2) = "1.234,50" (as "###,##0.00"),
// formatUnits(1500, 3) = "1,500" (as "##,##0.000").
QString formatUnits(qint64 units, int places);
// formatUnits and code as ASCII into `out` (room for 32 characters), for
// texts built without a string each; returns the length written.
int writeUnits(qint64 units, int places, char* out);
int writeCode(qint64 value, char* out);
// money(roundCents(value)) into `out` (room for 32 characters) with a single
// rounding to cents; the length written, or -1 for a value not finite or of
// 10^13 or more (money(roundCents(value)) then gives the text).
int writeMoney(double value, char* out);

QDate addMonths(const QDate& d, int months);         // DateAdd("m"), clamps the day
qint64 daysBetween(const QDate& a, const QDate& b);  // DateDiff("d", a, b)

// UCase with accented letters: "ação" -> "AÇÃO".
QString upper(const QString& text);

// Database date text ("yyyy-MM-dd HH:mm:ss") to and from QDate/QDateTime.
QString toDbDate(const QDate& d);
QString toDbDateTime(const QDateTime& dt);
// The two texts a day's stored moments sort between, in every form fromDb
// reads ("" for an invalid date): the bare day "yyyy-MM-dd" (which sorts
// before "yyyy-MM-dd 00:00:00") and "yyyy-MM-ddT99:99:99" (after the program's
// own "yyyy-MM-dd 23:59:59" and after any time joined by "T", since "T" sorts
// after the space). A file of an earlier version or another program may hold
// a day in those forms; a period bounded by the program's own form alone
// would leave them out on its first or last day. Bounds only: the program
// writes toDbDate.
QString dayStart(const QDate& d);
QString toDbDayEnd(const QDate& d);
// A period of whole days, both included: {dayStart(first), toDbDayEnd(last)},
// the two values of `column BETWEEN ? AND ?` (an index range on the column).
QVariantList dayBounds(const QDate& first, const QDate& last);
std::optional<QDateTime> fromDb(const QVariant& v);
// The day of a stored moment, read as fromDb reads it (none where fromDb
// gives none), without making a moment of local time.
std::optional<QDate> dayFromDb(const QVariant& v);

}  // namespace PtBr
