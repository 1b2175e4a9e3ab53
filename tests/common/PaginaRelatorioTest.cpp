#include <gtest/gtest.h>

#include "common/Funcoes.h"
#include "common/PaginaRelatorio.h"
#include "platform/PrintRecorder.h"

using namespace ReportPage;

namespace {

const QDate kToday(2026, 3, 5);
const QString kEmpresa = QStringLiteral("OFICINA MODELO");
const QString kHeader = QStringLiteral("CÓDIGO - NOME       -      VALOR");

Layout threeColumns() {
    Layout page;
    page.title = {QStringLiteral("RELATÓRIO DE TESTE")};
    page.header = {kHeader};
    page.rowLines = {{{0, 6, Fit::PadRight}, {1, 10, Fit::PadRight}, {2, 10, Fit::PadLeft}}};
    return page;
}

QList<QStringList> numberedRows(int n) {
    QList<QStringList> rows;
    rows.reserve(n);
    for (int i = 1; i <= n; ++i)
        rows.append({QString::number(i).rightJustified(4, '0'), QStringLiteral("NOME %1").arg(i),
                     QStringLiteral("%1,00").arg(i)});
    return rows;
}

const PrintRecorder::Text* findText(const QList<PrintRecorder::Text>& texts, const QString& t) {
    for (const auto& x : texts)
        if (x.text == t) return &x;
    return nullptr;
}

// The lines of a page with trailing blanks dropped.
QStringList trimmedLines(const PrintRecorder& r, int page) {
    QStringList out;
    for (const QString& l : r.pageLines(page)) {
        QString s = l;
        while (s.endsWith(' ')) s.chop(1);
        out.append(s);
    }
    return out;
}

}  // namespace

TEST(PaginaRelatorio, OnePageCarriesTheWholeHeadingInItsFonts) {
    PrintRecorder r;
    EXPECT_EQ(PaginaRelatorio(r, threeColumns(), numberedRows(2), kEmpresa, kToday), 1);
    const QStringList expected = {
        "",
        PadCentre("RELATÓRIO DE TESTE", 40),
        PadCentre(kEmpresa, 96),
        "",
        "",
        "Data.......: 05/03/2026",
        "Nº de Registros..: 2",
        "Exibindo.....: de: 1 à 2",
        "",
        kHeader,
        "0001     NOME 1             1,00",
        "0002     NOME 2             2,00",
    };
    QStringList want;
    for (QString s : expected) {
        while (s.endsWith(' ')) s.chop(1);
        want.append(s);
    }
    EXPECT_EQ(trimmedLines(r, 1), want);

    const auto texts = r.pageTexts(1);
    const auto* title = findText(texts, PadCentre("RELATÓRIO DE TESTE", 40));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->fontSize, 24);
    EXPECT_TRUE(title->bold);
    EXPECT_EQ(title->fontName, "Courier New");
    const auto* name = findText(texts, PadCentre(kEmpresa, 96));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->fontSize, 10);
    EXPECT_TRUE(name->bold);
    const auto* label = findText(texts, "Nº de Registros..: ");
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->bold);
    const auto* count = findText(texts, PadRight("2", 15));
    ASSERT_TRUE(count);
    EXPECT_FALSE(count->bold);
    const auto* header = findText(texts, kHeader);
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->bold);
    EXPECT_TRUE(header->underline);
    const auto* row = findText(texts, "0001     NOME 1             1,00");
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->bold);
    EXPECT_FALSE(row->underline);
    EXPECT_EQ(row->fontSize, 10);
}

TEST(PaginaRelatorio, FiftyRowsFillOnePageAndTheFiftyFirstStartsAnother) {
    {
        PrintRecorder r;
        EXPECT_EQ(PaginaRelatorio(r, threeColumns(), numberedRows(50), kEmpresa, kToday), 1);
        EXPECT_EQ(r.pageCount(), 1);
        EXPECT_TRUE(trimmedLines(r, 1).contains("Exibindo.....: de: 1 à 50"));
    }
    PrintRecorder r;
    EXPECT_EQ(PaginaRelatorio(r, threeColumns(), numberedRows(51), kEmpresa, kToday), 2);
    EXPECT_EQ(r.pageCount(), 2);
    const QStringList one = trimmedLines(r, 1);
    const QStringList two = trimmedLines(r, 2);
    EXPECT_TRUE(one.contains("Exibindo.....: de: 1 à 50"));
    EXPECT_TRUE(one.contains("0050     NOME 50           50,00"));
    EXPECT_FALSE(one.contains("0051     NOME 51           51,00"));
    // The second page repeats the heading and holds the one last row.
    EXPECT_EQ(two[1], one[1]);
    EXPECT_EQ(two[2], one[2]);
    EXPECT_TRUE(two.contains("Nº de Registros..: 51"));
    EXPECT_TRUE(two.contains("Exibindo.....: de: 51 à 51"));
    EXPECT_EQ(two.last(), "0051     NOME 51           51,00");
    EXPECT_EQ(two.indexOf(kHeader), two.size() - 2);
    EXPECT_EQ(r.documentsEnded(), 0);  // the caller ends the document
}

TEST(PaginaRelatorio, AnEmptyListStillPrintsTheHeading) {
    PrintRecorder r;
    EXPECT_EQ(PaginaRelatorio(r, threeColumns(), {}, kEmpresa, kToday), 1);
    const QStringList lines = trimmedLines(r, 1);
    EXPECT_TRUE(lines.contains("Nº de Registros..: 0"));
    EXPECT_TRUE(lines.contains("Exibindo.....: de: 1 à 0"));
    EXPECT_EQ(lines.last(), kHeader);
}

TEST(PaginaRelatorio, CellsAreCutToTheirWidthAndLabelValuesPrintWhole) {
    Layout page = threeColumns();
    const QString period =
        QStringLiteral("01/01/2026 à 31/12/2026 - FORNECEDOR DE NOME LONGO LTDA");
    page.labelLines = {{Label::today(QStringLiteral("Data.............: "))},
                       {Label::text(QStringLiteral("Período..: "), period),
                        Label::text(QStringLiteral(" Tipo: "), QStringLiteral("A"))},
                       {Label::rowCount()},
                       {Label::showing()}};
    page.blankLines = 2;
    QList<QStringList> rows = {{QStringLiteral("123456789"),
                                QStringLiteral("DESCRIÇÃO MUITO LONGA"),
                                QStringLiteral("1.234.567,89")}};
    PrintRecorder r;
    PaginaRelatorio(r, page, rows, kEmpresa, kToday);
    const QStringList lines = trimmedLines(r, 1);
    EXPECT_TRUE(lines.contains("Data.............: 05/03/2026"));
    EXPECT_TRUE(lines.contains("Período..: " + period + " Tipo: A"));
    // Texts are cut to their width, but an amount is never cut into another
    // amount: it takes the blank room before it and prints whole.
    EXPECT_EQ(lines.last(), "123456   DESCRIÇÃO  1.234.567,89");
    EXPECT_EQ(lines.last().size(), 6 + 3 + 10 + 3 + 10);
    // Two blank lines between the labels and the header.
    const int header = lines.indexOf(kHeader);
    EXPECT_EQ(lines[header - 1], "");
    EXPECT_EQ(lines[header - 2], "");
    EXPECT_TRUE(lines[header - 3].startsWith("Exibindo"));
}

TEST(PaginaRelatorio, ARowMayPrintOnSeveralLinesAndTitlesOnSeveral) {
    Layout page;
    page.title = {QStringLiteral("LISTA"), QStringLiteral("DE PEÇAS")};
    page.header = {QStringLiteral("A"), QStringLiteral("B")};
    page.rowLines = {{{0, 4, Fit::PadRight}, {1, 5, Fit::PadCentre}}, {{2, 8, Fit::PadLeft}}};
    page.rowsPerPage = 2;
    PrintRecorder r;
    EXPECT_EQ(PaginaRelatorio(r, page, numberedRows(3), kEmpresa, kToday), 2);
    const QStringList one = trimmedLines(r, 1);
    EXPECT_EQ(one[1].trimmed(), "LISTA");
    EXPECT_EQ(one[2].trimmed(), "DE PEÇAS");
    EXPECT_EQ(one.mid(one.size() - 4),
              QStringList({"0001   NOME", "    1,00", "0002   NOME", "    2,00"}));
    EXPECT_TRUE(trimmedLines(r, 2).contains("Exibindo.....: de: 3 à 3"));
}

TEST(PaginaRelatorio, PageCountersAreWholeThirtyTwoBitNumbers) {
    // Beyond 32,767 rows the counters of a 16-bit page would overflow.
    EXPECT_EQ(pageCountFor(40000, 50), 800);
    EXPECT_EQ(boundsOf(800, 40000, 50).first, 39951);
    EXPECT_EQ(boundsOf(800, 40000, 50).last, 40000);
    EXPECT_EQ(pageCountFor(0, 50), 1);
    EXPECT_EQ(boundsOf(1, 0, 50).last, 0);

    PrintRecorder r;
    EXPECT_EQ(PaginaRelatorio(r, threeColumns(), numberedRows(32801), kEmpresa, kToday), 657);
    const QStringList last = trimmedLines(r, 657);
    EXPECT_TRUE(last.contains("Nº de Registros..: 32801"));
    EXPECT_TRUE(last.contains("Exibindo.....: de: 32801 à 32801"));
    EXPECT_EQ(last.last(), "32801    NOME 32801     32801,00");
}

TEST(PaginaRelatorio, WithoutRowLinesEveryColumnPrintsAsWideAsItsLongestCell) {
    Layout page;
    page.title = {QStringLiteral("T")};
    page.header = {QStringLiteral("H")};
    PrintRecorder r;
    PaginaRelatorio(r, page, {{"A", "BB"}, {"CCC", "D"}}, kEmpresa, kToday);
    const QStringList lines = trimmedLines(r, 1);
    EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({"A     BB", "CCC   D"}));
}

TEST(PaginaRelatorio, ATotalsRowIsPrintedButNotCounted) {
    // Fifty rows and their totals row: the totals go alone on page 2, whose
    // range reads 51 to 50; the count is 50 on every page.
    Layout page = threeColumns();
    page.uncountedRows = 1;
    QList<QStringList> rows = numberedRows(50);
    rows.append({QString(), QStringLiteral("Total:"), QStringLiteral("1.275,00")});
    PrintRecorder r;
    EXPECT_EQ(PaginaRelatorio(r, page, rows, kEmpresa, kToday), 2);
    const QStringList one = trimmedLines(r, 1);
    const QStringList two = trimmedLines(r, 2);
    EXPECT_TRUE(one.contains("Nº de Registros..: 50"));
    EXPECT_TRUE(one.contains("Exibindo.....: de: 1 à 50"));
    EXPECT_TRUE(two.contains("Nº de Registros..: 50"));
    EXPECT_TRUE(two.contains("Exibindo.....: de: 51 à 50"));
    EXPECT_EQ(two.last(), "         Total:         1.275,00");

    // A list holding only its placeholder row: 0 rows, 1 to 0, the row printed.
    PrintRecorder empty;
    PaginaRelatorio(empty, page, {{QStringLiteral("0000"), QStringLiteral("VAZIO")}}, kEmpresa,
                    kToday);
    const QStringList lines = trimmedLines(empty, 1);
    EXPECT_TRUE(lines.contains("Nº de Registros..: 0"));
    EXPECT_TRUE(lines.contains("Exibindo.....: de: 1 à 0"));
    EXPECT_EQ(lines.last(), "0000     VAZIO");
}

TEST(PaginaRelatorio, TrailingLinesTakeRowPlacesAndAreNotCounted) {
    Layout page = threeColumns();
    page.trailingLines = {QStringLiteral("TOTAL.....: 1"), QStringLiteral("PAGAS.....: 2"),
                          QStringLiteral("ABERTAS...: 3")};
    // 48 rows: the rows and two lines on page 1, the third on page 2.
    PrintRecorder r;
    EXPECT_EQ(PaginaRelatorio(r, page, numberedRows(48), kEmpresa, kToday), 2);
    QStringList one = trimmedLines(r, 1);
    EXPECT_EQ(one.mid(one.size() - 3),
              QStringList({formatRowLine(numberedRows(48).last(), page.rowLines[0]),
                           "TOTAL.....: 1", "PAGAS.....: 2"}));
    EXPECT_TRUE(one.contains("Nº de Registros..: 48"));
    QStringList two = trimmedLines(r, 2);
    EXPECT_EQ(two.last(), "ABERTAS...: 3");
    EXPECT_EQ(two.at(two.size() - 2), kHeader);
    // 50 rows fill page 1; the three lines go to page 2.
    PrintRecorder full;
    EXPECT_EQ(PaginaRelatorio(full, page, numberedRows(50), kEmpresa, kToday), 2);
    EXPECT_EQ(trimmedLines(full, 2).mid(trimmedLines(full, 2).size() - 3), page.trailingLines);
    // An empty list prints its heading and the three lines.
    PrintRecorder empty;
    EXPECT_EQ(PaginaRelatorio(empty, page, {}, kEmpresa, kToday), 1);
    EXPECT_EQ(trimmedLines(empty, 1).mid(trimmedLines(empty, 1).size() - 3), page.trailingLines);
    EXPECT_TRUE(trimmedLines(empty, 1).contains("Nº de Registros..: 0"));
}

// A right-aligned amount wider than its ten places: never cut, never
// asterisks. It reaches into the blank room before it (one space kept) with
// its points; else without them; else the line grows by what is missing.
TEST(PaginaRelatorio, AnAmountWiderThanItsCellPrintsWholeEndingWhereItsColumnEnds) {
    const RowLine line = {{0, 6, Fit::PadRight}, {1, 10, Fit::PadRight}, {2, 10, Fit::PadLeft}};
    struct Case {
        QStringList row;
        QString printed;
    };
    const Case cases[] = {
        // a totals row: its label leaves room, the amount keeps its points
        {{"", "TOTAL:", "257.322.588,32"}, "         TOTAL:   257.322.588,32"},
        {{"", "TOTAL:", "-257.322.588,32"}, "         TOTAL:  -257.322.588,32"},
        {{"", "TOTAL:", "12.257.322.588,32"}, "         TOTAL:   12257322588,32"},
        // a full row: one space is kept before the amount
        {{"0001", "DESCRIÇÃO LONGA", "1.234.567,89"}, "0001     DESCRIÇÃO  1.234.567,89"},
        {{"0001", "DESCRIÇÃO LONGA", "123.456.789,01"}, "0001     DESCRIÇÃO  123456789,01"},
        // nothing else fits: the whole amount after one space, the line grows
        {{"0001", "DESCRIÇÃO LONGA", "123.456.789.012,34"},
         "0001     DESCRIÇÃO 123.456.789.012,34"},
        // a text is still cut to its width
        {{"0001", "DESCRIÇÃO", "ABCDEFGHIJKL"}, "0001     DESCRIÇÃO    ABCDEFGHIJ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatRowLine(c.row, line), c.printed) << c.row.join('|').toStdString();
    // An amount that opens the line has no room before it: the line grows.
    const RowLine first = {{0, 4, Fit::PadLeft}, {1, 3, Fit::PadRight}};
    EXPECT_EQ(formatRowLine({"12.345,67", "X"}, first), "12.345,67   X  ");
}

// The preview draws each page alone, on a surface of its own, when the page is
// first shown: every page must carry the calls it gets in the run of all pages
// (its fonts, its heading, its rows, the "Exibindo" of its rows, the totals and
// trailing lines on the last one), landscape or not, with or without row lines.
TEST(PaginaRelatorio, EachPageDrawnAloneIsThePageOfTheWholeRun) {
    Layout underlined = threeColumns();
    underlined.rowLines.append({{1, 20, Fit::PadCentre}});
    underlined.underlinedRowLines = {1};
    underlined.uncountedRows = 1;
    underlined.trailingLines = {QStringLiteral("TOTAL GERAL"), QStringLiteral("FIM")};
    underlined.specialRow = [](const QStringList& row) {
        return row.value(0) == "0007" ? QStringLiteral("-- ESPECIAL --") : QString();
    };
    Layout wide = threeColumns();
    wide.rowLines.clear();
    wide.landscape = true;
    wide.rowFontBeforeBlankLines = true;
    wide.headerIndent = 3;
    for (const Layout& layout : {threeColumns(), underlined, wide}) {
        const QList<QStringList> rows = numberedRows(123);
        PrintRecorder whole;
        whole.setLandscape(layout.landscape);
        const int count = PaginaRelatorio(whole, layout, rows, kEmpresa, kToday);
        const Pages pages(layout, rows, kEmpresa, kToday);
        ASSERT_EQ(pages.count(), count);
        for (int n = 1; n <= count; ++n) {
            PrintRecorder alone;
            alone.setLandscape(pages.landscape());
            pages.draw(alone, n);
            const auto expected = whole.pageTexts(n);
            const auto got = alone.pageTexts(1);
            ASSERT_EQ(got.size(), expected.size()) << "page " << n;
            for (int i = 0; i < got.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "page " << n << " text " << i);
                EXPECT_EQ(got[i].text, expected[i].text);
                EXPECT_DOUBLE_EQ(got[i].x, expected[i].x);
                EXPECT_DOUBLE_EQ(got[i].y, expected[i].y);
                EXPECT_EQ(got[i].fontName, expected[i].fontName);
                EXPECT_EQ(got[i].fontSize, expected[i].fontSize);
                EXPECT_EQ(got[i].bold, expected[i].bold);
                EXPECT_EQ(got[i].italic, expected[i].italic);
                EXPECT_EQ(got[i].underline, expected[i].underline);
                EXPECT_EQ(got[i].landscape, expected[i].landscape);
            }
        }
    }
}
