/*
 * Tests the program's text and data helpers: quantity formatting by unit of measure, fixed-width
 * padding, word-wrapped printing, tax-number punctuation, percentages, SQL date bounds and the
 * single-value lookup. Table-driven cases pin single outputs. Loops over thousands of generated
 * values compare FormatQtyByUnit with the PtBr patterns and with the buffer writer WriteQtyByUnit.
 * The DataFile fixture resets the program's global values, creates a data file in a temporary
 * folder and builds its schema before each test. It resets again afterwards so the open file
 * doesn't carry into later tests.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QVariant>
#include <limits>
#include <vector>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/PrintRecorder.h"
#include "platform/PtBr.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

// ---- quantities by unit -------------------------------------------------------------

namespace {

// One case: the quantity as a QVariant (a double, a typed QString or null), the unit code, whether
// the unit's name is wanted instead of the number, and the expected text in UTF-8.
struct Qty {
    QVariant quantity;
    int unit;
    bool naming;
    const char* text;
};

// Lets gtest name a failing case by its quantity, unit and naming flag instead of printing the
// struct's bytes.
void PrintTo(const Qty& q, std::ostream* os) {
    *os << q.quantity.toString().toStdString() << " unit " << q.unit << (q.naming ? " name" : "");
}

class FormatQtyByUnitCases : public ::testing::TestWithParam<Qty> {};

TEST_P(FormatQtyByUnitCases, Formats) {
    const Qty& q = GetParam();
    // The expected text is decoded as UTF-8, so cases such as "GALÃO" compare character by
    // character.
    EXPECT_EQ(FormatQtyByUnit(q.quantity, q.unit, q.naming), QString::fromUtf8(q.text));
}

// With naming on, units 0 to 4 give their name even for a null quantity, and units such as 7 and
// -1 give "". With naming off, units 0, 3 and 4 format whole quantities with "00" (3 gives "03").
// Units 1 and 2 use three decimals with thousands points (1234 gives "1.234,000"), and other units
// give "". A fraction gives three decimals under any unit, so 2.5 under unit 9 is "2,500". Typed
// texts are read in Brazilian notation, and null, empty or non-numeric input gives "".
INSTANTIATE_TEST_SUITE_P(
    Units, FormatQtyByUnitCases,
    ::testing::Values(Qty{3.0, 0, true, "UNIDADE"}, Qty{3.0, 1, true, "QUILOS"},
                      Qty{3.0, 2, true, "LITROS"}, Qty{3.0, 3, true, "GALÃO"},
                      Qty{QVariant(), 4, true, "PACOTE"}, Qty{3.0, 7, true, ""},
                      Qty{3.0, -1, true, ""},
                      // Whole quantities by the unit's pattern.
                      Qty{3.0, 0, false, "03"}, Qty{2.0, 3, false, "02"}, Qty{2.0, 4, false, "02"},
                      Qty{3.0, 1, false, "3,000"}, Qty{2.0, 2, false, "2,000"},
                      Qty{1234.0, 0, false, "1234"}, Qty{1234.0, 1, false, "1.234,000"},
                      Qty{3.0, 9, false, ""},
                      // A fraction shows three decimals whatever the unit.
                      Qty{0.25, 0, false, "0,250"}, Qty{2.5, 0, false, "2,500"},
                      Qty{2.5, 9, false, "2,500"}, Qty{1234.5, 2, false, "1.234,500"},
                      // Quantities given as typed texts, Brazilian notation.
                      Qty{QString("3"), 0, false, "03"}, Qty{QString("2,5"), 1, false, "2,500"},
                      Qty{QString("1.234,5"), 1, false, "1.234,500"},
                      // Nothing to format.
                      Qty{QVariant(), 0, false, ""}, Qty{QString(""), 1, false, ""},
                      Qty{QString("abc"), 0, false, ""}));

}  // namespace

// The direct path from whole thousandths against the patterns it stands for.
TEST(FormatQtyByUnit, MatchesThePatternsAcrossValues) {
    // Edge values include signed zeros and values on either side of a half-thousandth (0.0004 and
    // 0.0005). They also include binary-inexact sums such as 0.1 + 0.2 and a tiny 1e-9.
    std::vector<double> values = {0.0,      -0.0,      0.0004, 0.0005, -0.0005, 2.9995,
                                  2.4995,   -3.0,      -2.5,   9.9996, 99.9999, 1e-9,
                                  123456.0, 0.1 + 0.2, 1.0005, -0.0004};
    // Adds 3001 values spaced 0.1251 apart, from -187.65 to 187.65, whose thousandths vary and so
    // mix whole and fractional results.
    for (int i = -1500; i <= 1500; ++i) values.push_back(i * 0.125 + i * 0.0001);
    for (const double v : values) {
        // Units -1 and 5 are outside 0..4, so their whole values expect "".
        for (int unit = -1; unit <= 5; ++unit) {
            SCOPED_TRACE(QStringLiteral("%1 unit %2").arg(v).arg(unit).toStdString());
            // The reference decides by the three-decimal text: a value counts as fractional only
            // if its rounded last three digits are non-zero. So 0.0004, which formats as "0,000",
            // is treated as whole and uses "00" under unit 0.
            const QString three = PtBr::format(v, QStringLiteral("##,##0.000"));
            QString expected;
            if (three.right(3).toInt() > 0)
                expected = three;
            else if (unit == 0 || unit == 3 || unit == 4)
                expected = PtBr::format(v, QStringLiteral("00"));
            else if (unit == 1 || unit == 2)
                expected = three;
            // For whole values, units other than 0 to 4 leave expected empty.
            EXPECT_EQ(FormatQtyByUnit(v, unit), expected);
        }
    }
}

// The writer a list uses gives FormatQtyByUnit's text, and leaves the values
// beyond whole thousandths to it.
TEST(FormatQtyByUnit, WriterGivesTheSameTexts) {
    // Values up to 1e14 exercise the writer on long integer parts within its buffer.
    std::vector<double> values = {0.0, -0.0, 0.0004, -0.0005, 2.9995, -3.0, -2.5, 1e-9, 7.0,
                                  123456789.0, 0.1 + 0.2, 1.0005, 99.9999, 1e14};
    for (int i = -1000; i <= 1000; ++i) values.push_back(i * 0.375 + i * 0.0003);
    // The writer fills this buffer and returns the count of characters written, or -1 when it
    // declines.
    char buf[32];
    for (const double v : values) {
        for (int unit = -1; unit <= 5; ++unit) {
            SCOPED_TRACE(QStringLiteral("%1 unit %2").arg(v).arg(unit).toStdString());
            const int n = WriteQtyByUnit(v, unit, buf);
            // A negative count ends the test here, since there would be nothing in the buffer to
            // compare.
            ASSERT_GE(n, 0);
            // Only the first n characters are read, so no terminator in the buffer is relied on.
            EXPECT_EQ(QString::fromLatin1(buf, n), FormatQtyByUnit(v, unit));
        }
    }
    // At 1e16 the writer returns -1 and leaves the value to FormatQtyByUnit, which still gives all
    // 17 digits.
    EXPECT_EQ(WriteQtyByUnit(1e16, 0, buf), -1);
    EXPECT_EQ(FormatQtyByUnit(1e16, 0), "10000000000000000");
    // An infinite value also gives -1.
    EXPECT_EQ(WriteQtyByUnit(std::numeric_limits<double>::infinity(), 1, buf), -1);
}

// ---- fixed-width alignment ------------------------------------------------------------

TEST(Padding, CutsOrPadsToExactlyTheWidth) {
    // PadCentre puts the odd extra space on the left: three characters in width 6 get two spaces
    // before and one after.
    EXPECT_EQ(PadCentre("ABC", 6), "  ABC ");
    EXPECT_EQ(PadCentre("ABC", 7), "  ABC  ");
    // A text longer than the width keeps its start and is cut on the right.
    EXPECT_EQ(PadCentre("ABC", 2), "AB");
    EXPECT_EQ(PadCentre("", 3), "   ");
    EXPECT_EQ(PadLeft("ABCD", 4), "ABCD");
    // PadLeft right-aligns by adding spaces before the text.
    EXPECT_EQ(PadLeft("ABCD", 7), "   ABCD");
    EXPECT_EQ(PadLeft("ABCDEFGH", 3), "ABC");
    EXPECT_EQ(PadRight("", 3), "   ");
    EXPECT_EQ(PadRight("AB", 4), "AB  ");
    EXPECT_EQ(PadRight("ABCDEF", 4), "ABCD");
    // Width counts characters, not UTF-8 bytes, so "ÇÃO" gets two spaces to reach width 5.
    EXPECT_EQ(PadRight("ÇÃO", 5), "ÇÃO  ");
    // A zero or negative width gives an empty text from all three functions.
    for (int w : {0, -3}) {
        EXPECT_EQ(PadLeft("ABC", w), "");
        EXPECT_EQ(PadRight("ABC", w), "");
        EXPECT_EQ(PadCentre("ABC", w), "");
    }
}

// ---- wrapped printing ------------------------------------------------------------------

TEST(PrintWrapped, BreaksAfterTheLastSpaceWithinTheWidth) {
    EXPECT_EQ(PrintWrapped("ABCDEFGHI", 10), QStringList{"ABCDEFGHI"});
    // The break falls after the space, which stays at the end of the first line.
    EXPECT_EQ(PrintWrapped("AAAAA BBBBB", 10), (QStringList{"AAAAA ", "BBBBB"}));
    // At width 12, "TROCA DE OLEO" is 13 characters, so the break goes after "DE ". "OLEO E
    // FILTRO" is 13, so the next break comes after "E ". "FILTRO DO MOTOR" is 15, so it breaks
    // after "DO ".
    EXPECT_EQ(PrintWrapped("TROCA DE OLEO E FILTRO DO MOTOR", 12),
              (QStringList{"TROCA DE ", "OLEO E ", "FILTRO DO ", "MOTOR"}));
    // Empty input gives one empty line, not an empty list.
    EXPECT_EQ(PrintWrapped("", 10), QStringList{""});
}

TEST(PrintWrapped, BreaksAWordLongerThanTheWidthInsteadOfLooping) {
    // A word with no space within the width is cut hard at the width, so each line takes at least
    // one character and the loop always ends.
    EXPECT_EQ(PrintWrapped("ABCDEFGHIJKLMNOPQRSTUVWXY", 10),
              (QStringList{"ABCDEFGHIJ", "KLMNOPQRST", "UVWXY"}));
    // At width 5, "AB " breaks at its space, then the 14-letter word is cut into 5, 5 and 4
    // letters.
    EXPECT_EQ(PrintWrapped("AB CDEFGHIJKLMNOP", 5), (QStringList{"AB ", "CDEFG", "HIJKL", "MNOP"}));
    // A width of zero or below returns the text whole on one line.
    EXPECT_EQ(PrintWrapped("ABC DEF", 0), QStringList{"ABC DEF"});
    EXPECT_EQ(PrintWrapped("ABC DEF", -1), QStringList{"ABC DEF"});
}

TEST(PrintWrapped, PrintsTheLinesFromTheCurrentPositionThenAtTheLeftEdge) {
    PrintRecorder out;
    out.setCurrentX(3.0);
    out.setCurrentY(2.0);
    // The overload that takes a printer starts the first line at the current position and later
    // lines at x 0, each lower on the page.
    PrintWrapped("AAAAA BBBBB CC", 10, out);
    ASSERT_EQ(out.texts().size(), 2);
    EXPECT_EQ(out.texts()[0].text, "AAAAA ");
    EXPECT_DOUBLE_EQ(out.texts()[0].x, 3.0);
    EXPECT_DOUBLE_EQ(out.texts()[0].y, 2.0);
    // "BBBBB CC" is 8 characters and fits width 10, so only two lines print.
    EXPECT_EQ(out.texts()[1].text, "BBBBB CC");
    EXPECT_DOUBLE_EQ(out.texts()[1].x, 0.0);
    EXPECT_GT(out.texts()[1].y, out.texts()[0].y);
    // After printing, the current x is left at the left edge.
    EXPECT_DOUBLE_EQ(out.currentX(), 0.0);
}

// ---- tax-number punctuation and percentages ---------------------------------------------

TEST(FormatDocNumber, PunctuatesCpfAndCnpjAndStrips) {
    // Eleven digits get CPF punctuation, and fourteen get CNPJ punctuation.
    EXPECT_EQ(FormatDocNumber("52998224725", false), QVariant(QString("529.982.247-25")));
    EXPECT_EQ(FormatDocNumber("11222333000181", false), QVariant(QString("11.222.333/0001-81")));
    // Any other length gives an empty but non-null text, distinct from the null given for empty
    // input.
    const QVariant wrong = FormatDocNumber("5299822472", false);
    EXPECT_FALSE(wrong.isNull());
    EXPECT_EQ(wrong.toString(), "");
    // With stripping on, points, slash and hyphen are removed, and other characters such as " x"
    // are kept.
    EXPECT_EQ(FormatDocNumber("11.222.333/0001-81", true), QVariant(QString("11222333000181")));
    EXPECT_EQ(FormatDocNumber("529.982.247-25 x", true), QVariant(QString("52998224725 x")));
    // Empty input gives null in both modes.
    EXPECT_TRUE(FormatDocNumber("", false).isNull());
    EXPECT_TRUE(FormatDocNumber("", true).isNull());
}

TEST(PercentOf, GivesTheShareInMoneyFormat) {
    // The result is amount × percent / 100 in money format with two decimals and a comma: 200 ×
    // 12.5 / 100 = 25.
    EXPECT_EQ(PercentOf(200.0, 10.0), "20,00");
    EXPECT_EQ(PercentOf(200.0, 12.5), "25,00");
    EXPECT_EQ(PercentOf(200.0, 150.0), "300,00");
    EXPECT_EQ(PercentOf(12345.67, 0.0), "0,00");
    EXPECT_EQ(PercentOf(1000.0, 3.0004), "30,00");  // to the nearest thousandth
    // 3.0006 rounds to 3.001, and 1000 × 3.001 / 100 = 30.01.
    EXPECT_EQ(PercentOf(1000.0, 3.0006), "30,01");
    EXPECT_EQ(PercentOf(10.05, 50.0), "5,03");  // rounded half away from zero
    // 12345.67 × 0.99999 = 12345.5465…, which rounds to 12345.55 and gets a thousands point.
    EXPECT_EQ(PercentOf(12345.67, 99.999), "12.345,55");
    // A negative amount keeps its sign.
    EXPECT_EQ(PercentOf(-100.0, 10.0), "-10,00");
}

// ---- date bounds and the one-value lookup, on a real data file --------------------------

namespace {

// Each test gets a fresh data file under its own temporary folder, with the workshop name set and
// the schema built by CriarDB. Any message box it shows is recorded by boxes.
class DataFile : public ::testing::Test {
  protected:
    // The reset comes first so globals left by an earlier test don't carry in. If the file can't
    // be created, the ASSERT stops setup and prints the database's last error.
    void SetUp() override {
        resetProgramValues();
        NomeEmpresa = "Oficina Teste";
        ASSERT_TRUE(BancoDados().create(home.file("dados/dados.db")))
            << BancoDados().lastError().toStdString();
        CriarDB(BancoDados());
    }
    // TearDown runs before the members are destroyed, so the data file is closed while its
    // temporary folder still exists.
    void TearDown() override { resetProgramValues(); }

    Database& db() { return BancoDados(); }
    // Codes of the Caixa rows whose Data satisfies "Data <op> <bounds>".
    QList<qint64> codes(const QString& op, const SqlDateBounds& r) {
        QList<qint64> out;
        // Only the operator and the placeholder text are joined into the SQL, and the date values
        // are passed as bound parameters from r.values.
        for (const QVariantList& row : db().rows(
                 "SELECT Codigo FROM Caixa WHERE Data " + op + " " + r.sql + " ORDER BY Codigo",
                 r.values))
            out << row.value(0).toLongLong();
        return out;
    }
    // Inserts a Caixa row with Data stored exactly as given and returns the new row's code. Saldo
    // defaults to zero.
    qint64 addCash(const QString& isoDate, double saldo = 0.0) {
        return db().insert("Caixa", {{"Data", isoDate}, {"Descricao", "X"}, {"Saldo", saldo}});
    }

    TempProgramFolder home;
    ScriptedDialogs boxes;
};

}  // namespace

TEST_F(DataFile, SqlDateRangeGivesBoundValuesInTheStoredDateForm) {
    // Mode 1 gives one placeholder and the day at midnight in "yyyy-MM-dd hh:mm:ss" form, the form
    // the rows below store.
    const SqlDateBounds one = SqlDateRange("07/01/2025", 1);
    EXPECT_EQ(one.sql, "?");
    EXPECT_EQ(one.values, QVariantList{"2025-01-07 00:00:00"});
    // A whole day from the bare day to the last text a time of it sorts at.
    const SqlDateBounds day = SqlDateRange("7/1/2025", 3);
    EXPECT_EQ(day.sql, "? AND ?");
    // The upper bound "T99:99:99" sorts after any time of that day in either form, since "T" sorts
    // after a space and "9" after any digit of a real time. It still sorts before the next day.
    EXPECT_EQ(day.values, (QVariantList{"2025-01-07", "2025-01-07T99:99:99"}));
    // Mode 4 ends at midnight of the last day, for columns holding dates only. Mode 5 ends after
    // every time of the last day.
    const SqlDateBounds period = SqlDateRange("05/03/2025", 4, "31/03/2025");
    EXPECT_EQ(period.values, (QVariantList{"2025-03-05", "2025-03-31 00:00:00"}));
    const SqlDateBounds whole = SqlDateRange("05/03/2025", 5, "31/03/2025");
    EXPECT_EQ(whole.values, (QVariantList{"2025-03-05", "2025-03-31T99:99:99"}));
    // Modes 0, 2, 6 and -1 give empty bounds with no values.
    for (int mode : {0, 2, 6, -1}) {
        EXPECT_TRUE(SqlDateRange("05/03/2025", mode, "31/03/2025").isEmpty());
        EXPECT_TRUE(SqlDateRange("05/03/2025", mode, "31/03/2025").values.isEmpty());
    }
}

TEST_F(DataFile, SqlDateRangeSelectsTheRightRowsInSqlite) {
    // The six rows straddle the period: one second before its first day, the first and last days
    // at midnight, an evening on the last day, and the following day.
    const qint64 before = addCash("2025-03-04 23:59:59");
    const qint64 first = addCash("2025-03-05 00:00:00");
    const qint64 inside = addCash("2025-03-20 00:00:00");
    const qint64 lastMidnight = addCash("2025-03-31 00:00:00");
    const qint64 lastEvening = addCash("2025-03-31 18:30:00");
    const qint64 after = addCash("2025-04-01 00:00:00");
    (void)before;
    (void)after;
    // Date-only columns (stored at midnight): both days included.
    EXPECT_EQ(codes("BETWEEN", SqlDateRange("05/03/2025", 4, "31/03/2025")),
              (QList<qint64>{first, inside, lastMidnight}));
    // Columns with a time of day: both days whole.
    EXPECT_EQ(codes("BETWEEN", SqlDateRange("05/03/2025", 5, "31/03/2025")),
              (QList<qint64>{first, inside, lastMidnight, lastEvening}));
    // Mode 3 on a single day takes both rows of that day.
    EXPECT_EQ(codes("BETWEEN", SqlDateRange("31/03/2025", 3)),
              (QList<qint64>{lastMidnight, lastEvening}));
    EXPECT_EQ(codes("=", SqlDateRange("20/03/2025", 1)), QList<qint64>{inside});
    // A single bound works with whatever operator the caller puts before it.
    EXPECT_EQ(codes(">=", SqlDateRange("31/03/2025", 1)),
              (QList<qint64>{lastMidnight, lastEvening, after}));
}

// A file of an earlier version or another program may hold a day in the
// other forms the program reads: bare ("2025-03-05", which sorts before
// "2025-03-05 00:00:00") or with its time joined by "T" (which sorts after
// "2025-03-31 23:59:59"). A period of whole days takes them in on its first
// and last days, and only there.
TEST_F(DataFile, APeriodOfWholeDaysTakesInEveryFormADayIsReadIn) {
    // Each stored text, and whether the whole-day period and the single 31st should take it in.
    struct Row {
        const char* stored;
        bool inMarch;  // within 05/03/2025 .. 31/03/2025
        bool onThe31st;
    };
    const Row table[] = {
        {"2025-03-04", false, false},          {"2025-03-04T23:59:59", false, false},
        {"2025-03-05", true, false},           {"2025-03-05T00:00:00", true, false},
        {"2025-03-05 00:00:00", true, false},  {"2025-03-20T12:00", true, false},
        {"2025-03-31", true, true},            {"2025-03-31 23:59:59", true, true},
        {"2025-03-31T23:59:59", true, true},   {"2025-03-31T23:59:59.999", true, true},
        {"2025-04-01", false, false},          {"2025-04-01 00:00:00", false, false},
        {"2025-04-01T00:00:00", false, false},
    };
    QList<qint64> march, the31st;
    for (const Row& r : table) {
        const qint64 code = addCash(r.stored);
        if (r.inMarch) march << code;
        if (r.onThe31st) the31st << code;
    }
    // Plain text comparison does the work. "2025-03-05" equals the lower bound, every 31st form
    // sorts below "2025-03-31T99:99:99", and every 1 April form sorts above it.
    EXPECT_EQ(codes("BETWEEN", SqlDateRange("05/03/2025", 5, "31/03/2025")), march);
    EXPECT_EQ(codes("BETWEEN", SqlDateRange("31/03/2025", 3)), the31st);
    // PtBr::dayBounds gives the same two values from QDates, so bounds can be built without
    // parsing text.
    EXPECT_EQ(codes("BETWEEN", SqlDateBounds{QStringLiteral("? AND ?"),
                                             PtBr::dayBounds(QDate(2025, 3, 5),
                                                             QDate(2025, 3, 31))}),
              march);
    // Still an index range on the column (the lists of a ten-year file).
    db().exec("CREATE INDEX IF NOT EXISTS CaixaDataTeste ON Caixa (Data)");
    // EXPLAIN QUERY PLAN returns one row per plan step, and its fourth column (index 3) holds the
    // detail text.
    const std::vector<QVariantList> steps =
        db().rows("EXPLAIN QUERY PLAN SELECT Codigo FROM Caixa WHERE Data BETWEEN ? AND ?",
                  PtBr::dayBounds(QDate(2025, 3, 5), QDate(2025, 3, 31)));
    ASSERT_EQ(steps.size(), 1u);
    const QString plan = steps.front().value(3).toString();
    // A detail naming "USING" and the Data column shows SQLite searched the index instead of
    // scanning the table.
    EXPECT_TRUE(plan.contains(QStringLiteral("USING")) && plan.contains(QStringLiteral("Data")))
        << plan.toStdString();
}

TEST_F(DataFile, SqlDateRangeWithATextThatIsNoDateMatchesNothingWithoutAnError) {
    addCash("2025-03-05 00:00:00");
    // A February 31st, an empty text, a non-date and a text full of quotes.
    for (const QString& bad :
         {QString("31/02/2025"), QString(""), QString("abc"), QString("' OR '1'='1")}) {
        // A text that is no date still yields the two-placeholder form. Its bound values match no
        // row, and the query runs without an error.
        const SqlDateBounds r = SqlDateRange(bad, 5, "31/03/2025");
        EXPECT_EQ(r.sql, "? AND ?");
        EXPECT_TRUE(codes("BETWEEN", r).isEmpty()) << bad.toStdString();
        EXPECT_EQ(db().lastError(), "") << bad.toStdString();
    }
}

TEST_F(DataFile, DLookupReturnsTheFirstRowsValueOrNull) {
    // insert returns the code of the new row.
    const qint64 ana = db().insert("Clientes", {{"Nome", "ANA"}, {"Fone1", "(11) 1234-5678"}});
    db().insert("Clientes", {{"Nome", "O'BRIEN"}});
    EXPECT_EQ(DLookup("Nome", "Clientes", "Codigo = ?", {ana}).toString(), "ANA");
    // A found row whose column is NULL gives a null QVariant, equal to QVariant().
    EXPECT_EQ(DLookup("Fone1", "Clientes", "Nome = ?", {"O'BRIEN"}), QVariant());
    // In a fresh file the second client's code is one more than the first's.
    EXPECT_EQ(DLookup("Codigo", "Clientes", "Nome = ?", {"O'BRIEN"}).toLongLong(), ana + 1);
    // The expression may be an aggregate, and "1=1" selects every row.
    EXPECT_EQ(DLookup("count(Codigo)", "Clientes", "1=1").toInt(), 2);
    // No row.
    EXPECT_FALSE(DLookup("Nome", "Clientes", "Codigo = ?", {999}).isValid());
    EXPECT_EQ(DLookup("Nome", "Clientes", "Codigo = ?", {999}).toString(), "");
    // A typed value with wildcards and quotes is only a value.
    EXPECT_FALSE(DLookup("Nome", "Clientes", "Nome = ?", {"' OR 'A'='A"}).isValid());
    EXPECT_FALSE(DLookup("Nome", "Clientes", "Nome LIKE ?", {"%' --"}).isValid());
}

TEST_F(DataFile, DLookupWithAnOrderingAtTheEndReadsTheNewestRow) {
    addCash("2025-03-01 00:00:00", 10.0);
    addCash("2025-03-02 00:00:00", 25.5);
    addCash("2025-03-03 00:00:00", 7.25);
    // The criteria may end with ORDER BY, and the result comes from the first row in that order,
    // so DESC on Codigo reads the last insert.
    EXPECT_DOUBLE_EQ(DLookup("Saldo", "Caixa", "1=1 ORDER BY Codigo DESC").toDouble(), 7.25);
    EXPECT_DOUBLE_EQ(DLookup("Saldo", "Caixa", "Codigo = Codigo ORDER BY Codigo DESC").toDouble(),
                     7.25);
    const qint64 part = db().insert("Pecas", {{"Nome", "FILTRO"}, {"UM", 0}});
    db().insert("Estoque", {{"CodPeca", part}, {"Estoque", 4.0}});
    // A row for another part sits between the two, checking that the CodPeca filter still holds
    // alongside the ordering.
    db().insert("Estoque", {{"CodPeca", part + 1}, {"Estoque", 99.0}});
    db().insert("Estoque", {{"CodPeca", part}, {"Estoque", 3.0}});
    EXPECT_DOUBLE_EQ(
        DLookup("Estoque", "Estoque", "CodPeca = ? ORDER BY Codigo DESC", {part}).toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(
        DLookup("Estoque", "Estoque", "CodPeca = ? ORDER BY Codigo", {part}).toDouble(), 4.0);
}

TEST_F(DataFile, DLookupPassesOverEveryFailure) {
    // Empty criteria, an unknown column or table, and a placeholder with no value each give an
    // invalid result.
    EXPECT_FALSE(DLookup("Nome", "Clientes", "").isValid());
    EXPECT_FALSE(DLookup("NoSuchColumn", "Clientes", "1=1").isValid());
    EXPECT_FALSE(DLookup("Nome", "NoSuchTable", "1=1").isValid());
    EXPECT_FALSE(DLookup("Nome", "Clientes", "Codigo = ?", {}).isValid());
    // None of these failures shows a message box.
    EXPECT_EQ(boxes.count(), 0);
    resetProgramValues();  // the data file closed
    // With the data file closed, the lookup also returns an invalid result.
    EXPECT_FALSE(DLookup("Nome", "Clientes", "1=1").isValid());
}
