#pragma once
// The text report page: every printable list of the program (the book
// listings, the report window's reports, one supplier's entry notes) prints
// its rows as pages of fixed-pitch "Courier New" text with the same frame:
//
//     (24 pt)  " "
//     (24 pt bold)  title line(s), each centred in titleWidth characters
//     (10 pt bold)  NomeEmpresa centred in nameWidth characters
//                   " " twice
//     label lines   bold label literal, regular value; several pairs may
//                   share a line
//     blank lines   " " (blankLines of them)
//     (bold, underlined)  the header literal line(s)
//     (regular)     the rows: each list row gives one or more printed lines,
//                   every cell fitted to its width (PadRight, PadLeft or
//                   PadCentre) and followed by three spaces, the last cell of
//                   a line without them
//
// rowsPerPage list rows go on one page, the whole heading repeats on every
// page, and there is no footer or page number. The page takes plain rows (the
// texts a list shows, cell 0 the row's own text); it never queries anything,
// so a printout carries exactly what the list shows.
//
// How a listing uses it:
//
//     ReportPage::Layout page;
//     page.title = {QStringLiteral("LIVRO CAIXA")};
//     page.labelLines = {
//         {ReportPage::Label::today(QStringLiteral("Data.............: "))},
//         {ReportPage::Label::text(QStringLiteral("Registros Entre..: "), period)},
//         {ReportPage::Label::rowCount()},
//         {ReportPage::Label::showing()}};
//     page.header = {QStringLiteral("DATA       - DESCRIÇÃO ...")};
//     page.rowLines = {{{1, 10, Fit::PadRight}, {2, 44, Fit::PadRight}, ...}};
//     PaginaRelatorio(surface, page, rows, nomeEmpresa, QDate::currentDate());
//
// The surface is the printer, a preview page set or the test recorder; the
// choice between printer (output code 4) and preview (5) is made above this
// unit (common/ReportOutput.h), which calls PaginaRelatorio on the surface it
// chose.
//
// Row numbers and the page count are whole 32-bit numbers, so lists of any
// length page correctly.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class PrintSurface;

namespace ReportPage {

// How a cell is fitted to its width (all three cut a longer text), save one
// case: a number ("1.234.567,89") fitted by PadLeft that is wider than its
// cell is never cut nor printed as asterisks. It takes the blank room the line
// holds to its left (a totals row's label and empty cells), keeping one space,
// so it still ends where its column ends; where that room is short it drops
// its thousands points, and at last prints whole with the line growing.
enum class Fit { PadRight, PadLeft, PadCentre };

// One cell of a printed row line: the list column it prints (0 the row's own
// text, k its sub-item k), its width in characters and its fitting.
struct Cell {
    int column = 0;
    int width = 0;
    Fit fit = Fit::PadRight;
};
using RowLine = QList<Cell>;

// A label literal (printed bold) and its value (printed regular).
struct Label {
    enum class Value {
        Text,      // `value` as given, not fitted
        Today,     // the printing date, "dd/mm/yyyy"
        RowCount,  // the number of list rows, fitted by PadRight to 15
        Showing,   // the page's first row number, " à ", its last row number
    };
    QString literal;
    Value kind = Value::Text;
    QString value;

    static Label text(const QString& literal, const QString& value) {
        return {literal, Value::Text, value};
    }
    static Label today(const QString& literal = QStringLiteral("Data.......: ")) {
        return {literal, Value::Today, QString()};
    }
    static Label rowCount(const QString& literal = QStringLiteral("Nº de Registros..: ")) {
        return {literal, Value::RowCount, QString()};
    }
    static Label showing(const QString& literal = QStringLiteral("Exibindo.....: de: ")) {
        return {literal, Value::Showing, QString()};
    }
};
using LabelLine = QList<Label>;

struct Layout {
    QStringList title;  // one or more lines
    int titleWidth = 40;
    int nameWidth = 96;
    // Empty: the default three lines (date, row count, rows shown).
    QList<LabelLine> labelLines;
    int blankLines = 1;
    double rowFontSize = 10.0;
    // The row font size is set before the blank lines instead of before the
    // header (a report that prints its blank lines small says so).
    bool rowFontBeforeBlankLines = false;
    // Spaces in regular type in front of each header line (the header itself
    // is bold and underlined).
    int headerIndent = 0;
    // The first header lines that are bold only (the rest are also
    // underlined).
    int plainHeaderLines = 0;
    QStringList header;
    // Empty: one printed line of every list column in order, each PadRight
    // to the width of the longest cell.
    QList<RowLine> rowLines;
    // The row lines (by index in rowLines) printed underlined.
    QList<int> underlinedRowLines;
    // A row printed in a form of its own: a non-null text is printed as the
    // row's only line instead of its row lines.
    std::function<QString(const QStringList& row)> specialRow;
    // The listing is printed on a landscape page (set on the printer for this
    // job only, and on the preview pages).
    bool landscape = false;
    int rowsPerPage = 50;
    // Rows at the end of the list (a totals row) that are printed but not
    // counted: the row count and the last row of the "Exibindo" line leave
    // them out.
    int uncountedRows = 0;
    // Lines printed as they are after the list's last row (a listing's
    // totals lines): each takes a row place, so they page with the rows, and
    // none is counted.
    QStringList trailingLines;
};

// The default label lines: "Data.......: ", "Nº de Registros..: ",
// "Exibindo.....: de: ".
QList<LabelLine> defaultLabelLines();

// The printed line of one list row for one row line: the cells fitted and
// joined by three spaces.
QString formatRowLine(const QStringList& row, const RowLine& line);

// The page bounds: page n (1-based) shows list rows first..last (1-based,
// last < first when the list is empty). Counts as whole 32-bit numbers.
struct PageBounds {
    qint32 first = 1;
    qint32 last = 0;
};
qint32 pageCountFor(qint32 rows, int rowsPerPage);
PageBounds boundsOf(qint32 page, qint32 rows, int rowsPerPage);

// The pages of one listing, each of which can be drawn alone: every page sets
// its own fonts and repeats the whole heading, so page n drawn on a surface of
// its own carries exactly the calls it gets in the run of all pages. The
// preview draws a page only when it is first shown, so its first page is on
// screen at once however many pages follow.
class Pages {
  public:
    Pages(const Layout& layout, const QList<QStringList>& rows, const QString& nomeEmpresa,
          const QDate& today);
    qint32 count() const { return pages_; }
    bool landscape() const { return layout_.landscape; }
    // Draws page `page` (1-based) from where the surface stands; no newPage.
    void draw(PrintSurface& out, qint32 page) const;

  private:
    Layout layout_;
    QList<QStringList> rows_;  // implicitly shared with the caller's list
    QList<RowLine> rowLines_;
    QList<LabelLine> labelLines_;
    QString nomeEmpresa_;
    QDate today_;
    qint32 places_ = 0;
    qint32 pages_ = 1;
};

}  // namespace ReportPage

// Draws every page of the listing on the surface, pages separated by
// newPage(); the caller ends the document (endDoc on the printer, the
// preview's showPreview). `today` is the value of the date labels. An empty
// list still gives one page with the whole heading. Returns the page count.
int PaginaRelatorio(PrintSurface& out, const ReportPage::Layout& layout,
                    const QList<QStringList>& rows, const QString& nomeEmpresa, const QDate& today);
