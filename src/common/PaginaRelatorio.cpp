/*
 * Builds fixed-pitch text report pages from plain string rows. Pages works out the row lines,
 * label lines and page count once, and drawPage prints one page's heading, header and rows onto a
 * PrintSurface. formatRowLine fits each cell and joins the cells, handing a right-aligned number
 * wider than its cell to appendWideNumber. Trailing lines take row places after the last list row,
 * so they count toward the pages but not toward the row count. PaginaRelatorio draws the pages in
 * order with newPage between them.
 */
#include "common/PaginaRelatorio.h"

#include <QRegularExpression>

#include <algorithm>

#include "common/Funcoes.h"
#include "platform/PrintSurface.h"
#include "platform/PtBr.h"

namespace ReportPage {

QList<LabelLine> defaultLabelLines() {
    return {{Label::today()}, {Label::rowCount()}, {Label::showing()}};
}

namespace {

// A number written "1.234.567,89".
bool isFormattedNumber(const QString& text) {
    // Optional minus, digits and points, then an optional comma with digits: "1.234,5" matches,
    // "R$ 5" does not.
    static const QRegularExpression number(QStringLiteral("^-?[0-9.]+(,[0-9]+)?$"));
    return number.match(text).hasMatch();
}

int trailingSpaces(const QString& text) {
    int n = 0;
    while (n < text.size() && text.at(text.size() - 1 - n) == QLatin1Char(' ')) ++n;
    return n;
}

// A right-aligned number wider than its cell is never cut (that would print
// another amount) nor hidden: it reaches left into the blank room the line
// ends with, keeping one space, so it still ends where its column ends. A
// totals row has its label and empty cells there and prints whole with its
// thousands points. Where the room is short the points go; where even that
// does not fit, the whole number follows one space and the line grows.
void appendWideNumber(QString& line, const QString& text, int width) {
    QString plain = text;
    plain.remove(QLatin1Char('.'));
    // Room is the trailing blanks less the one kept space; a line ending without a blank gives -1.
    // Example: the line "TOTAL" plus 10 blanks, width 8, text "1.234.567,89" (12 characters): need
    // 4 ≤ room 9, so 4 blanks are chopped and the number ends where its column ends. With room 3
    // the plain "1234567,89" (need 2) is used; with room 1 neither fits, and the text follows
    // after one space.
    const int room = line.isEmpty() ? 0 : trailingSpaces(line) - 1;
    for (const QString& form : {text, plain}) {
        const int need = static_cast<int>(form.size()) - width;
        if (need > room) continue;
        // When the plain form fits the width (need ≤ 0), nothing is chopped.
        line.chop(std::max(0, need));
        line += PadLeft(form, width + std::max(0, need));
        return;
    }
    line.chop(std::max(0, room));
    line += text;
}

QString fit(const QString& text, const Cell& cell) {
    switch (cell.fit) {
        case Fit::PadLeft:
            return PadLeft(text, cell.width);
        case Fit::PadCentre:
            return PadCentre(text, cell.width);
        case Fit::PadRight:
            break;
    }
    return PadRight(text, cell.width);
}

// Without row lines of its own a listing prints every column, each as wide as
// its longest cell.
QList<RowLine> rowLinesOf(const Layout& layout, const QList<QStringList>& rows) {
    // A layout's own row lines always win, even if they skip columns.
    if (!layout.rowLines.isEmpty()) return layout.rowLines;
    RowLine line;
    for (const QStringList& row : rows) {
        for (int c = 0; c < row.size(); ++c) {
            // Cells are added as longer rows appear, so ragged rows give as many cells as the
            // longest row; widths start at 0.
            if (c >= line.size()) line.append(Cell{c, 0, Fit::PadRight});
            line[c].width = std::max<int>(line[c].width, static_cast<int>(row[c].size()));
        }
    }
    return {line};
}

QString labelValue(const Label& label, qint32 rows, const PageBounds& bounds, const QDate& today) {
    switch (label.kind) {
        case Label::Value::Today:
            return PtBr::date(today);
        case Label::Value::RowCount:
            return PadRight(QString::number(rows), 15);
        case Label::Value::Showing:
            // The end is held to the counted rows. Example: 40 rows plus 2 trailing lines give 42
            // places, and page 1 shows "1 à 40".
            return QString::number(bounds.first) + QStringLiteral(" à ") +
                   QString::number(std::min(bounds.last, rows));
        case Label::Value::Text:
            break;
    }
    return label.value;
}

void drawPage(PrintSurface& out, const Layout& layout, const QList<QStringList>& rows,
              const QList<RowLine>& rowLines, const QList<LabelLine>& labelLines,
              const QString& nomeEmpresa, const QDate& today, const PageBounds& bounds) {
    const qint32 count = static_cast<qint32>(rows.size());
    // A negative uncountedRows counts as 0, and the count never drops below 0.
    const qint32 counted = std::max<qint32>(0, count - std::max(0, layout.uncountedRows));
    out.setFontName(QStringLiteral("Courier New"));
    out.setFontSize(24);
    out.print(QStringLiteral(" "));
    out.setFontBold(true);
    for (const QString& line : layout.title) out.print(PadCentre(line, layout.titleWidth));
    out.setFontSize(10);
    out.print(PadCentre(nomeEmpresa, layout.nameWidth));
    out.print(QStringLiteral(" "));
    out.print(QStringLiteral(" "));
    for (const LabelLine& line : labelLines) {
        for (int i = 0; i < line.size(); ++i) {
            out.setFontBold(true);
            // Every print but the line's last value passes false, which is how several pairs share
            // one printed line.
            out.print(line[i].literal, false);
            out.setFontBold(false);
            out.print(labelValue(line[i], counted, bounds, today), i + 1 == line.size());
        }
        // An empty label line still gives a blank line.
        if (line.isEmpty()) out.print(QStringLiteral(" "));
    }
    out.setFontBold(false);
    // The row size is set either before or after the blank lines, never both, so the blank lines
    // print at the chosen size.
    if (layout.rowFontBeforeBlankLines) out.setFontSize(layout.rowFontSize);
    for (int i = 0; i < layout.blankLines; ++i) out.print(QStringLiteral(" "));
    if (!layout.rowFontBeforeBlankLines) out.setFontSize(layout.rowFontSize);
    for (int i = 0; i < layout.header.size(); ++i) {
        if (layout.headerIndent > 0) {
            out.setFontUnderline(false);
            out.setFontBold(false);
            out.print(QString(layout.headerIndent, QLatin1Char(' ')), false);
        }
        // Only the first plainHeaderLines lines are left without underline.
        out.setFontUnderline(i >= layout.plainHeaderLines);
        out.setFontBold(true);
        out.print(layout.header[i]);
    }
    out.setFontUnderline(false);
    out.setFontBold(false);
    for (qint32 r = bounds.first; r <= bounds.last; ++r) {
        if (r > count) {
            // Places past the list rows take trailing lines in order; value() gives an empty line
            // for an index out of range.
            out.print(layout.trailingLines.value(r - count - 1));
            continue;
        }
        // Row numbers are 1-based, hence r - 1.
        const QStringList& row = rows[r - 1];
        if (layout.specialRow) {
            const QString special = layout.specialRow(row);
            // Only a null text falls back to the row lines; an empty but non-null text prints as
            // an empty line.
            if (!special.isNull()) {
                out.print(special);
                continue;
            }
        }
        for (int i = 0; i < rowLines.size(); ++i) {
            // The underline is switched off after each such line so it does not spread to the
            // next.
            const bool underlined = layout.underlinedRowLines.contains(i);
            if (underlined) out.setFontUnderline(true);
            out.print(formatRowLine(row, rowLines[i]));
            if (underlined) out.setFontUnderline(false);
        }
    }
}

}  // namespace

QString formatRowLine(const QStringList& row, const RowLine& line) {
    QString text;
    for (int i = 0; i < line.size(); ++i) {
        const Cell& cell = line[i];
        const QString cellText =
            cell.column >= 0 && cell.column < row.size() ? row[cell.column] : QString();
        if (cell.fit == Fit::PadLeft && cellText.size() > cell.width &&
            isFormattedNumber(cellText))
            appendWideNumber(text, cellText, cell.width);
        else
            text += fit(cellText, cell);
        // Three spaces go between cells only, not after the last.
        if (i + 1 < line.size()) text += QStringLiteral("   ");
    }
    return text;
}

qint32 pageCountFor(qint32 rows, int rowsPerPage) {
    // An empty list or a non-positive page size still gives 1 page, so the heading prints.
    // Example: 101 rows at 50 give (100 / 50) + 1 = 3.
    if (rowsPerPage <= 0 || rows <= 0) return 1;
    return (rows - 1) / rowsPerPage + 1;
}

PageBounds boundsOf(qint32 page, qint32 rows, int rowsPerPage) {
    // The page size is taken as at least 1, and the sums are in 64 bits so a large page number
    // cannot overflow. Example: page 3 of 101 rows at 50 gives first 101, last min(150, 101) =
    // 101; an empty list gives 1 and 0.
    const qint64 per = std::max(1, rowsPerPage);
    const qint64 first = (static_cast<qint64>(page) - 1) * per + 1;
    const qint64 last = std::min<qint64>(first + per - 1, rows);
    return {static_cast<qint32>(first), static_cast<qint32>(last)};
}

}  // namespace ReportPage

namespace ReportPage {

Pages::Pages(const Layout& layout, const QList<QStringList>& rows, const QString& nomeEmpresa,
             const QDate& today)
    : layout_(layout),
      rows_(rows),
      rowLines_(rowLinesOf(layout, rows)),
      labelLines_(layout.labelLines.isEmpty() ? defaultLabelLines() : layout.labelLines),
      nomeEmpresa_(nomeEmpresa),
      today_(today),
      places_(static_cast<qint32>(rows.size()) + static_cast<qint32>(layout.trailingLines.size())),
      pages_(pageCountFor(places_, layout.rowsPerPage)) {}

void Pages::draw(PrintSurface& out, qint32 page) const {
    drawPage(out, layout_, rows_, rowLines_, labelLines_, nomeEmpresa_, today_,
             boundsOf(page, places_, layout_.rowsPerPage));
}

}  // namespace ReportPage

int PaginaRelatorio(PrintSurface& out, const ReportPage::Layout& layout,
                    const QList<QStringList>& rows, const QString& nomeEmpresa,
                    const QDate& today) {
    const ReportPage::Pages pages(layout, rows, nomeEmpresa, today);
    for (qint32 page = 1; page <= pages.count(); ++page) {
        // newPage goes only between pages; the caller ends the document.
        if (page > 1) out.newPage();
        pages.draw(out, page);
    }
    return pages.count();
}
