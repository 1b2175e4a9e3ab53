/*
 * Records a printout instead of printing it: each text, line, box and picture is stored with its
 * page and a position converted through fromMm. Page counts carry across documents, so later
 * documents continue the page numbering. pageLines rebuilds a page as plain text lines, placing
 * each piece after a run of spaces sized to its font's space width.
 */
#include "platform/PrintRecorder.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

PrintRecorder::PrintRecorder(const QString& deviceName) : deviceName_(deviceName) {}

bool PrintRecorder::startJob() {
    // The new document's first page counts on top of the pages of documents already ended; e.g.
    // after a 3-page document the count becomes 4.
    pageCount_ = pageBase_ + 1;
    return true;
}

void PrintRecorder::drawText(double xMm, double yMm, const QString& text) {
    Text t;
    t.page = recordPage();
    t.x = fromMm(xMm);
    t.y = fromMm(yMm);
    t.text = text;
    t.fontName = fontName();
    t.fontSize = fontSize();
    t.bold = fontBold();
    t.italic = fontItalic();
    t.underline = fontUnderline();
    t.scale = scaleMode();
    t.landscape = landscape();
    texts_.append(t);
}

void PrintRecorder::drawLine(double x1Mm, double y1Mm, double x2Mm, double y2Mm) {
    lines_.append({recordPage(), fromMm(x1Mm), fromMm(y1Mm), fromMm(x2Mm), fromMm(y2Mm), false});
}

void PrintRecorder::drawBox(double x1Mm, double y1Mm, double x2Mm, double y2Mm) {
    lines_.append({recordPage(), fromMm(x1Mm), fromMm(y1Mm), fromMm(x2Mm), fromMm(y2Mm), true});
}

void PrintRecorder::drawPicture(const QImage& image, const QRectF& rectMm, const QString& source) {
    pictures_.append({recordPage(), fromMm(rectMm.x()), fromMm(rectMm.y()), fromMm(rectMm.width()),
                      fromMm(rectMm.height()), source, image.size()});
}

void PrintRecorder::startNewPage() {
    // page() is still the page being left.
    pageCount_ = std::max(pageCount_, recordPage() + 1);
}

void PrintRecorder::finishJob() {
    // The next document's pages are numbered after all pages so far.
    pageBase_ = pageCount_;
    ++documentsEnded_;
}

QList<PrintRecorder::Text> PrintRecorder::pageTexts(int page) const {
    QList<Text> out;
    for (const Text& t : texts_)
        if (t.page == page) out.append(t);
    return out;
}

QStringList PrintRecorder::pageLines(int page) const {
    // Work in millimetres so that pieces drawn under different scales meet.
    struct Piece {
        double x, y, charWidth;
        QString text;
    };
    QList<Piece> pieces;
    for (const Text& t : texts_) {
        if (t.page != page) continue;
        // Positions recorded under the centimetre scale are multiplied by 10 to give millimetres.
        const double k = t.scale == Scale::Centimetres ? 10.0 : 1.0;
        QFont f(t.fontName.trimmed());
        // The point size becomes a pixel size at kUnitsPerInch per inch (points times units per
        // inch over 72), at least 1 pixel.
        f.setPixelSize(
            std::max(1, static_cast<int>(std::lround(t.fontSize * kUnitsPerInch / 72.0))));
        f.setBold(t.bold);
        f.setItalic(t.italic);
        // The width of a space, in millimetres, is the step used to turn gaps into spaces.
        const double cw = QFontMetricsF(f).horizontalAdvance(QLatin1Char(' ')) / kUnitsPerMm;
        pieces.append({t.x * k, t.y * k, cw, t.text});
    }
    // Top to bottom, then left to right; y values within 1e-6 of each other count as one line.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        if (std::abs(a.y - b.y) > 1e-6) return a.y < b.y;
        return a.x < b.x;
    });
    QStringList lines;
    qsizetype i = 0;
    while (i < pieces.size()) {
        const double y = pieces[i].y;
        QString line;
        double endX = 0.0;  // where the text so far ends, in mm
        while (i < pieces.size() && std::abs(pieces[i].y - y) <= 1e-6) {
            const Piece& p = pieces[i];
            // For example, a piece at 30 mm after text ending at 20 mm, with 2 mm spaces, gets 5
            // spaces; an overlapping piece gets none.
            const double gap = p.x - endX;
            const int spaces =
                p.charWidth > 0 ? static_cast<int>(std::lround(gap / p.charWidth)) : 0;
            if (spaces > 0) line += QString(spaces, QLatin1Char(' '));
            line += p.text;
            // The line's end moves past this piece, taking each of its characters as one space
            // wide.
            endX = std::max(endX, p.x) + p.text.size() * p.charWidth;
            ++i;
        }
        lines.append(line);
    }
    return lines;
}

QStringList PrintRecorder::allLines() const {
    QStringList out;
    // Pages run from 1 through the count, so every recorded document comes out in order.
    for (int p = 1; p <= pageCount_; ++p) out += pageLines(p);
    return out;
}

// Forgets everything, including the numbering carried over from ended documents.
void PrintRecorder::clear() {
    texts_.clear();
    lines_.clear();
    pictures_.clear();
    pageCount_ = 0;
    pageBase_ = 0;
    documentsEnded_ = 0;
}
