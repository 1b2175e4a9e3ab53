/*
 * Tests PtBr's fixed Brazilian formatting and parsing: patterned numbers with "." grouping and ","
 * decimals, money and codes, dd/mm/yyyy dates, database date text, month arithmetic and
 * uppercasing. Several direct paths (scaledUnits with formatUnits, writeMoney, toCents,
 * roundCents) are compared with the general pattern path over thousands of generated values, so
 * any change must keep them giving the same text. Rounding is half away from zero on the value as
 * typed rather than as stored.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/PtBr.h"

namespace {

struct FormatCase {
    double value;
    const char* pattern;
    const char* expected;
};

TEST(PtBr, FormatPatterns) {
    // Worked: 999.995 rounds up to 1000.00 and gains a group, giving "1.000,00". "0000" pads 7 to
    // four digits but never cuts 12345. "00" with 2.5 has no decimals, so it rounds half away to 3
    // and pads to "03".
    const FormatCase cases[] = {
        {1234.5, "###,##0.00", "1.234,50"},
        {0, "###,##0.00", "0,00"},
        {0.5, "###,##0.00", "0,50"},
        {-1234.5, "###,##0.00", "-1.234,50"},
        {1234567.891, "###,##0.00", "1.234.567,89"},
        {999.995, "###,##0.00", "1.000,00"},  // carry into a new group
        {2.675, "###,##0.00", "2,68"},        // as typed, not as stored in binary
        {2.665, "0.00", "2,67"},
        {-2.675, "0.00", "-2,68"},  // half away from zero
        {0.1 + 0.2, "0.00", "0,30"},
        {-0.001, "0.00", "0,00"},  // no "-0,00"
        {1234.5, "#,##0.00", "1.234,50"},
        {1234.5, "0.00", "1234,50"},
        {2, "##,##0.000", "2,000"},
        {2.5, "##,##0.000", "2,500"},
        {12345.6789, "##,##0.000", "12.345,679"},
        {0.25, "##,##0.000", "0,250"},
        {7, "0000", "0007"},
        {12345, "0000", "12345"},
        {3, "00", "03"},
        {1500, "00", "1500"},  // no grouping without ","
        {2.5, "00", "03"},
        {-2.5, "0", "-3"},
        {0.4, "0", "0"},
        {42, "000000", "000042"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PtBr::format(c.value, QString::fromLatin1(c.pattern)),
                  QString::fromUtf8(c.expected))
            << c.value << " " << c.pattern;
}

TEST(PtBr, FormatIgnoresTheSystemLocale) {
    const QLocale previous;
    // The default locale is switched to US English to show PtBr does not follow it. It is restored
    // afterwards so later tests are not affected.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(PtBr::money(1234.5), "1.234,50");
    EXPECT_EQ(PtBr::date(QDate(2026, 3, 5)), "05/03/2026");
    EXPECT_EQ(PtBr::parseNumber("1.234,56").value_or(-1), 1234.56);
    QLocale::setDefault(previous);
}

TEST(PtBr, MoneyAndCode) {
    EXPECT_EQ(PtBr::money(1234.5), "1.234,50");
    EXPECT_EQ(PtBr::money(-0.5), "-0,50");
    // Codes are padded to four digits, and a sign goes before the padding: -7 gives "-0007".
    EXPECT_EQ(PtBr::code(7), "0007");
    EXPECT_EQ(PtBr::code(123456), "123456");
    EXPECT_EQ(PtBr::code(-7), "-0007");
}

// A code typed into a field or shown in a list's code column: only digits
// 0-9, blanks around them allowed; a plate, a sign, a decimal, another
// script's digits or a number beyond 64 bits is no code.
TEST(PtBr, WholeNumberOfACode) {
    const struct {
        const char* text;
        std::optional<qint64> want;
    } cases[] = {
        {"0012", 12},
        {" 7 ", 7},
        {"0", 0},
        {"9223372036854775807", Q_INT64_C(9223372036854775807)},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"123ABC", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"1.000", std::nullopt},
        {"12 3", std::nullopt},
        {"\u0663", std::nullopt},  // ARABIC-INDIC DIGIT THREE
    };
    // The largest qint64 is accepted. One more is refused and gives no value rather than wrapping.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PtBr::wholeNumber(QString::fromUtf8(c.text)), c.want);
    }
}

// Money and quantities take a direct path from whole units; it must give
// exactly what the pattern gives, including the halves that only the
// shortest decimal text rounds right and the values that round to zero.
TEST(PtBr, WholeUnitsMatchThePatterns) {
    std::vector<double> values = {
        0.0,          -0.0,           0.005,     -0.005,  0.004999,   2.675,   -2.675,
        1.005,        0.1 + 0.2,      19.99 * 3, 999.995, 999999.995, -0.0004, 0.0005,
        1e12 + 0.125, 123456789.0125, 1e-9,      99.9995, -1234.5675, 7e13};
    // These add 4001 values that mix odd fractions with squares, from about -7.4 up to about
    // 1,000,007.4, around the fixed edge cases above.
    for (int i = -2000; i <= 2000; ++i) values.push_back(i * 0.0037 + i * i * 0.25);
    for (const double v : values) {
        SCOPED_TRACE(v);
        EXPECT_EQ(PtBr::money(v), PtBr::format(v, QStringLiteral("###,##0.00")));
        qint64 units = 0;
        ASSERT_TRUE(PtBr::scaledUnits(v, 3, &units));
        // Three decimal places of units are thousandths, so formatUnits must match the
        // "##,##0.000" pattern digit for digit.
        EXPECT_EQ(PtBr::formatUnits(units, 3), PtBr::format(v, QStringLiteral("##,##0.000")));
        ASSERT_TRUE(PtBr::scaledUnits(v, 2, &units));
        // With two decimal places the units are cents and must equal toCents.
        EXPECT_EQ(units, PtBr::toCents(v));
        const QString cents = PtBr::format(v, QStringLiteral("0.00"));
        EXPECT_EQ(PtBr::roundCents(v), QString(cents).replace(',', '.').toDouble());
    }
    // Worked: -123456789 units at two decimals give "-1.234.567,89", with grouping the same as the
    // pattern path.
    EXPECT_EQ(PtBr::formatUnits(-123456789, 2), "-1.234.567,89");
    EXPECT_EQ(PtBr::formatUnits(5, 3), "0,005");
    EXPECT_EQ(PtBr::formatUnits(1234567, 0), "1.234.567");
    qint64 units = 0;
    // Infinity and NaN cannot be turned into units, so scaledUnits refuses them.
    EXPECT_FALSE(PtBr::scaledUnits(std::numeric_limits<double>::infinity(), 2, &units));
    EXPECT_FALSE(PtBr::scaledUnits(std::nan(""), 2, &units));
    // Beyond the units the pattern path still answers.
    EXPECT_EQ(PtBr::money(1e16), "10.000.000.000.000.000,00");
    // Infinity formats as zero money.
    EXPECT_EQ(PtBr::money(std::numeric_limits<double>::infinity()), "0,00");
    EXPECT_EQ(PtBr::code(0), "0000");
    EXPECT_EQ(PtBr::code(12345), "12345");
}

TEST(PtBr, DateTexts) {
    EXPECT_EQ(PtBr::date(QDate(2026, 1, 7)), "07/01/2026");
    // An invalid date or date-time gives empty text.
    EXPECT_EQ(PtBr::date(QDate()), "");
    EXPECT_EQ(PtBr::dateTime(QDateTime(QDate(2026, 1, 7), QTime(15, 4, 9))), "07/01/2026 15:04:09");
    EXPECT_EQ(PtBr::dateTime(QDateTime()), "");
}

struct DateCase {
    const char* text;
    QDate expected;  // invalid: not a date
};

// Two-digit years 00 to 29 fall in the 2000s and 30 to 99 in the 1900s. A time after the date is
// allowed but must itself be valid, as the 25:00 case shows. isDate must agree with parseDate in
// every case.
TEST(PtBr, ParseDate) {
    const DateCase cases[] = {
        {"07/01/2026", QDate(2026, 1, 7)},
        {"7/1/2026", QDate(2026, 1, 7)},
        {" 29/02/2024 ", QDate(2024, 2, 29)},
        {"31/12/99", QDate(1999, 12, 31)},
        {"01/01/30", QDate(1930, 1, 1)},
        {"01/01/29", QDate(2029, 1, 1)},
        {"01/01/00", QDate(2000, 1, 1)},
        {"05/03/2026 10:30", QDate(2026, 3, 5)},
        {"05/03/2026 10:30:15", QDate(2026, 3, 5)},
        {"31/02/2026", QDate()},
        {"29/02/2025", QDate()},
        {"00/01/2026", QDate()},
        {"01/00/2026", QDate()},
        {"32/01/2026", QDate()},
        {"01/13/2026", QDate()},
        {"ab/01/2026", QDate()},
        {"1O/01/2026", QDate()},
        {"01/01/026", QDate()},
        {"01/01", QDate()},
        {"01-01-2026", QDate()},
        {"2026-01-01", QDate()},
        {"05/03/2026 25:00", QDate()},
        {"__/__/____", QDate()},
        {"", QDate()},
    };
    for (const auto& c : cases) {
        const auto d = PtBr::parseDate(QString::fromLatin1(c.text));
        if (c.expected.isValid()) {
            ASSERT_TRUE(d.has_value()) << c.text;
            EXPECT_EQ(*d, c.expected) << c.text;
        } else {
            EXPECT_FALSE(d.has_value()) << c.text;
        }
        EXPECT_EQ(PtBr::isDate(QString::fromLatin1(c.text)), c.expected.isValid()) << c.text;
    }
}

struct NumberCase {
    const char* text;
    bool ok;
    double expected;
};

// A point groups thousands only when the group before it has one to three digits and is not "0",
// and every group after a point has three digits. Otherwise a single point is the decimal mark.
// With both marks, the comma must come last.
TEST(PtBr, ParseNumber) {
    const NumberCase cases[] = {
        {"1.234,56", true, 1234.56},
        {"1234,56", true, 1234.56},
        {"-3", true, -3},
        {"+3", true, 3},
        {" 12 ", true, 12},
        {"0,5", true, 0.5},
        {",5", true, 0.5},
        {"5,", true, 5},
        {"1.234", true, 1234},  // a point before three digits groups thousands
        {"12.345.678", true, 12345678},
        {"1.234.567,89", true, 1234567.89},
        {"1.5", true, 1.5},  // a lone point is the decimal separator
        {"12.50", true, 12.5},
        {"0.125", true, 0.125},  // "0" is no leading group of thousands
        {"1234.567", true, 1234.567},
        {"-1.234,5", true, -1234.5},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {",", false, 0},
        {".", false, 0},
        {"1,2,3", false, 0},
        {"1.2.3", false, 0},
        {"12,3.4", false, 0},
        {"1.23,4", false, 0},
        {"abc", false, 0},
        {"12a", false, 0},
        {"1e5", false, 0},
        {"1 2", false, 0},
        {"3-", false, 0},
    };
    for (const auto& c : cases) {
        const auto v = PtBr::parseNumber(QString::fromLatin1(c.text));
        EXPECT_EQ(v.has_value(), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(PtBr::isNumeric(QString::fromLatin1(c.text)), c.ok) << c.text;
        // The value is compared only when a number is both expected and returned.
        if (c.ok && v) {
            EXPECT_DOUBLE_EQ(*v, c.expected) << c.text;
        }
    }
}

// val reads a leading number and stops at the first character it cannot use, giving 0 when there
// is none. It skips blanks inside ("  3 4" gives 34). Only "." is a decimal mark, so "12,5" stops
// at the comma.
TEST(PtBr, Val) {
    const std::pair<const char*, double> cases[] = {
        {"12abc", 12},  {"12,5", 12}, {"12.5", 12.5}, {"  3 4", 34}, {"-7", -7},
        {"+7", 7},      {".5", 0.5},  {"abc", 0},     {"", 0},       {"-", 0},
        {"1.2.3", 1.2}, {"0007", 7},  {"5-3", 5},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(PtBr::val(QString::fromLatin1(text)), expected) << text;
}

// A list writes money with one rounding: the same text as rounding to cents
// and then formatting; beyond 10^13 it leaves the value to that path.
TEST(PtBr, WriteMoneyRoundsOnceToTheSameText) {
    std::vector<double> values = {0.0,   -0.0,       0.005,   -0.005,          2.675,
                                  1.005, 0.1 + 0.2,  999.995, 999999999.995,   -0.0049,
                                  1e-9,  9.99999e12, 1e12 + 0.125, 123456789.0125};
    for (int i = -3000; i <= 3000; ++i) values.push_back(i * 0.0051 + i * i * 0.37);
    char buf[32];
    for (const double v : values) {
        SCOPED_TRACE(v);
        // writeMoney returns the count of characters written into buf, or -1 for a value it leaves
        // to the slower path.
        const int n = PtBr::writeMoney(v, buf);
        ASSERT_GE(n, 0);
        EXPECT_EQ(QString::fromLatin1(buf, n), PtBr::money(PtBr::roundCents(v)));
    }
    // Exactly 10^13 is already outside the range writeMoney handles.
    EXPECT_EQ(PtBr::writeMoney(1e13, buf), -1);
    EXPECT_EQ(PtBr::writeMoney(-2e14, buf), -1);
    EXPECT_EQ(PtBr::writeMoney(std::nan(""), buf), -1);
}

TEST(PtBr, CentsAreExact) {
    EXPECT_EQ(PtBr::roundCents(0.1 + 0.2), 0.3);
    EXPECT_EQ(PtBr::roundCents(2.675), 2.68);
    // 1.005 is stored slightly below the half but rounds as typed, giving 1.01.
    EXPECT_EQ(PtBr::roundCents(1.005), 1.01);
    EXPECT_EQ(PtBr::roundCents(-2.675), -2.68);
    EXPECT_EQ(PtBr::roundCents(2.674999), 2.67);
    EXPECT_EQ(PtBr::roundCents(19.99 * 3), 59.97);
    // 1e12 + 0.125 is exact in binary, and its half cent rounds away from zero to .13.
    EXPECT_EQ(PtBr::roundCents(1e12 + 0.125), 1000000000000.13);

    EXPECT_EQ(PtBr::toCents(0.1 + 0.2), 30);
    EXPECT_EQ(PtBr::toCents(2.675), 268);
    // Worked: -1234.565 is a half cent, which rounds away from zero to -123457 cents.
    EXPECT_EQ(PtBr::toCents(-1234.565), -123457);
    EXPECT_EQ(PtBr::toCents(0), 0);
    EXPECT_EQ(PtBr::fromCents(30), 0.3);
    EXPECT_EQ(PtBr::fromCents(-123457), -1234.57);

    // Summing a hundred rounded ten-cent amounts stays exact in cents.
    qint64 total = 0;
    // Adding integer cents keeps the total at exactly 1000 cents, which is 10.00.
    for (int i = 0; i < 100; ++i) total += PtBr::toCents(0.1);
    EXPECT_EQ(PtBr::fromCents(total), 10.0);
}

// When the target month is shorter, the day becomes its last day: 31 January plus one month is 28
// or 29 February. An invalid date stays invalid.
TEST(PtBr, AddMonthsClampsTheDay) {
    EXPECT_EQ(PtBr::addMonths(QDate(2025, 1, 31), 1), QDate(2025, 2, 28));
    EXPECT_EQ(PtBr::addMonths(QDate(2024, 1, 31), 1), QDate(2024, 2, 29));
    EXPECT_EQ(PtBr::addMonths(QDate(2024, 3, 31), -1), QDate(2024, 2, 29));
    EXPECT_EQ(PtBr::addMonths(QDate(2025, 11, 15), 3), QDate(2026, 2, 15));
    EXPECT_EQ(PtBr::addMonths(QDate(2025, 5, 31), 0), QDate(2025, 5, 31));
    EXPECT_FALSE(PtBr::addMonths(QDate(), 1).isValid());
}

TEST(PtBr, DaysBetween) {
    // The result is signed, the second date minus the first. January and February 2026 are 31 + 28
    // = 59 days.
    EXPECT_EQ(PtBr::daysBetween(QDate(2026, 1, 1), QDate(2026, 3, 1)), 59);
    EXPECT_EQ(PtBr::daysBetween(QDate(2024, 2, 28), QDate(2024, 3, 1)), 2);
    EXPECT_EQ(PtBr::daysBetween(QDate(2026, 3, 1), QDate(2026, 1, 1)), -59);
    EXPECT_EQ(PtBr::daysBetween(QDate(2026, 3, 1), QDate(2026, 3, 1)), 0);
}

TEST(PtBr, UpperWithAccents) {
    EXPECT_EQ(PtBr::upper(QString::fromUtf8("ação")), QString::fromUtf8("AÇÃO"));
    EXPECT_EQ(PtBr::upper(QString::fromUtf8("joão é órfão, ü à ê")),
              QString::fromUtf8("JOÃO É ÓRFÃO, Ü À Ê"));
    EXPECT_EQ(PtBr::upper("abc-123"), "ABC-123");
}

TEST(PtBr, DatabaseDates) {
    // A date alone is written with a midnight time. An invalid date gives empty text.
    EXPECT_EQ(PtBr::toDbDate(QDate(2026, 1, 7)), "2026-01-07 00:00:00");
    EXPECT_EQ(PtBr::toDbDateTime(QDateTime(QDate(2026, 1, 7), QTime(9, 5, 3))),
              "2026-01-07 09:05:03");
    EXPECT_EQ(PtBr::toDbDate(QDate()), "");

    const QDateTime noon(QDate(2026, 1, 7), QTime(12, 0, 0));
    const QDateTime midnight(QDate(2026, 1, 7), QTime(0, 0));
    // fromDb accepts dates alone, a space or "T" before the time, times without seconds,
    // fractional seconds, surrounding blanks, and QDate or QDateTime values. Null, empty and
    // dd/mm/yyyy text give no value, as does any impossible field.
    const std::pair<QVariant, std::optional<QDateTime>> cases[] = {
        {QVariant("2026-01-07"), midnight},
        {QVariant("2026-01-07 12:00:00"), noon},
        {QVariant("2026-01-07T12:00:00"), noon},
        {QVariant("2026-01-07 12:00"), noon},
        {QVariant(QDate(2026, 1, 7)), midnight},
        {QVariant(noon), noon},
        {QVariant(), std::nullopt},
        {QVariant(QMetaType::fromType<QString>()), std::nullopt},
        {QVariant(""), std::nullopt},
        {QVariant("07/01/2026"), std::nullopt},
        {QVariant("2026-02-31"), std::nullopt},
        {QVariant("2026-01-07 25:00:00"), std::nullopt},
        {QVariant("2026-01-07x12:00:00"), std::nullopt},
        {QVariant("2026-13-07 12:00:00"), std::nullopt},
        {QVariant("2026-01-07 12:0a:00"), std::nullopt},
        {QVariant("2026-01-07 12:60:00"), std::nullopt},
        {QVariant("  2026-01-07 12:00:00  "), noon},
        {QVariant("2026-01-07 12:00:00.000"), noon},
        {QVariant("2026-01-07 23:59:59"), QDateTime(QDate(2026, 1, 7), QTime(23, 59, 59))},
        {QVariant("2024-02-29"), QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {QVariant("2026-02-29"), std::nullopt},
    };
    for (const auto& [in, expected] : cases) {
        EXPECT_EQ(PtBr::fromDb(in), expected) << in.toString().toStdString();
        // The day alone is read alike, none where the moment is none.
        const std::optional<QDate> day = PtBr::dayFromDb(in);
        EXPECT_EQ(day.has_value(), expected.has_value()) << in.toString().toStdString();
        if (day && expected) {
            EXPECT_EQ(*day, expected->date());
        }
    }

    // Round trip through the stored text.
    EXPECT_EQ(PtBr::fromDb(PtBr::toDbDateTime(noon)), noon);
}

}  // namespace
