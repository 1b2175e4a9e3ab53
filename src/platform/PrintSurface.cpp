/*
 * Implements the device-independent part of printing. PrintSurface keeps the current position in
 * millimetres and converts to and from scale units only at its public calls, so changing the scale
 * keeps the physical spot. Each drawing call first starts the job on demand through begin() and
 * startJob(), then passes millimetre coordinates to the device's protected hooks.
 * PainterPrintSurface turns those hooks into QPainter calls in 1/7200-inch drawing units.
 * PrinterInfo holds the program's chosen printer and a switch that hides the machine's printers.
 */
#include "platform/PrintSurface.h"

#include <QFontMetricsF>
#include <QPrinterInfo>
#include <cmath>
#include <mutex>

namespace {

// Centimetres are 10 mm per unit and millimetres 1, so setCurrentX(2.5) in centimetres stores 25
// mm and reads back as 25 after switching to millimetres.
double mmPerUnit(PrintSurface::Scale s) {
    return s == PrintSurface::Scale::Centimetres ? 10.0 : 1.0;
}

}  // namespace

void PrintSurface::installFontSubstitutions() {
    static std::once_flag once;
    // call_once registers the substitution once per process, although every surface's constructor
    // calls this.
    std::call_once(once, [] {
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    });
}

PrintSurface::PrintSurface() { installFontSubstitutions(); }

PrintSurface::~PrintSurface() = default;

bool PrintSurface::begin() {
    if (active_) return true;
    // Nothing in this file clears failed_, so startJob is tried at most once per surface: after
    // one failure every later drawing call is skipped without asking the device again.
    if (failed_) return false;
    if (!startJob()) {
        failed_ = true;
        return false;
    }
    active_ = true;
    page_ = 1;
    return true;
}

// Drawing calls go through this, so the first drawing starts the job; when starting fails they
// skip only the drawing, and the position still moves.
bool PrintSurface::ensureActive() { return active_ || begin(); }

double PrintSurface::toMm(double units) const { return units * mmPerUnit(scale_); }
double PrintSurface::fromMm(double mm) const { return mm / mmPerUnit(scale_); }

void PrintSurface::setCurrentX(double x) { xMm_ = toMm(x); }
void PrintSurface::setCurrentY(double y) { yMm_ = toMm(y); }
double PrintSurface::currentX() const { return fromMm(xMm_); }
double PrintSurface::currentY() const { return fromMm(yMm_); }

void PrintSurface::setFontName(const QString& name) { fontName_ = name; }
void PrintSurface::setFontSize(double points) {
    if (points > 0) fontSize_ = points;
}
void PrintSurface::setFontBold(bool on) { bold_ = on; }
void PrintSurface::setFontItalic(bool on) { italic_ = on; }
void PrintSurface::setFontUnderline(bool on) { underline_ = on; }
void PrintSurface::setColorMode(int mode) { colorMode_ = mode; }

// A size of 8.25 pt becomes lround(8.25 × 100) = 825 pixels of 1/7200 inch; a size that rounds
// below 1 is clamped to 1.
QFont PrintSurface::drawingFont() const {
    QFont f(fontName_.trimmed());
    // Pixel sizes are whole numbers; in 1/7200 inch a point is 100 units.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize_ * kUnitsPerInch / 72.0))));
    f.setBold(bold_);
    f.setItalic(italic_);
    f.setUnderline(underline_);
    // Kerning and hinting are off and outlines are preferred, so advances come from the font
    // outlines alone and textWidth matches the placement on every device.
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

double PrintSurface::lineHeightMm() const {
    // Font metrics are in drawing units; dividing by kUnitsPerMm (7200 / 25.4, about 283.5) gives
    // millimetres.
    return QFontMetricsF(drawingFont()).height() / kUnitsPerMm;
}

// Only the widest line counts: "ab\ncdef" measures "cdef", and any \r is removed before measuring.
double PrintSurface::textWidth(const QString& text) const {
    double widest = 0.0;
    const QFontMetricsF fm(drawingFont());
    for (const QString& part : text.split(QLatin1Char('\n'))) {
        QString p = part;
        p.remove(QLatin1Char('\r'));
        widest = std::max(widest, fm.horizontalAdvance(p));
    }
    return fromMm(widest / kUnitsPerMm);
}

double PrintSurface::textHeight(const QString& text) const {
    // Lines are newlines plus one, so "a\nb\n" is three lines high and "" is one.
    const int lines = std::max<qsizetype>(1, text.count(QLatin1Char('\n')) + 1);
    return fromMm(lines * lineHeightMm());
}

void PrintSurface::printLine(const QString& text, bool newLine) {
    // An empty text draws nothing and does not start the job, but a line end still moves down a
    // line.
    if (!text.isEmpty() && ensureActive()) drawText(xMm_, yMm_, text);
    if (newLine) {
        xMm_ = 0.0;
        yMm_ += lineHeightMm();
    } else {
        xMm_ += QFontMetricsF(drawingFont()).horizontalAdvance(text) / kUnitsPerMm;
    }
}

void PrintSurface::print(const QString& text, bool newLine) {
    QString all = text;
    // \r\n and a lone \r both become \n first. Every part except the last ends its line, and only
    // the last follows newLine, so print("a\nb", false) prints "a", moves down a line, prints "b"
    // and leaves X just after it.
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList parts = all.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool last = i == parts.size() - 1;
        printLine(parts[i], last ? newLine : true);
    }
}

namespace {
// The part of the rectangle a picture of that size fills with its own
// proportions, from the rectangle's top left corner.
QRectF fittedRect(const QSize& picture, double x, double y, double width, double height) {
    // The side that meets the rectangle first keeps its length exactly.
    if (width * picture.height() <= height * picture.width())
        return QRectF(x, y, width, width * picture.height() / picture.width());
    // Here the height limits the picture: a 100×200 picture in a 5×5 rectangle gives 5×200 = 1000
    // > 5×100 = 500, so the height stays 5 and the width becomes 2.5.
    return QRectF(x, y, height * picture.width() / picture.height(), height);
}
}  // namespace

void PrintSurface::paintPicture(const QImage& image, double x, double y, double width,
                                double height) {
    // The fit is worked out in scale units and only the result is turned into millimetres; the
    // empty source marks an image held in memory.
    if (image.isNull() || !ensureActive()) return;
    const QRectF r = fittedRect(image.size(), x, y, width, height);
    drawPicture(image, QRectF(toMm(r.x()), toMm(r.y()), toMm(r.width()), toMm(r.height())),
                QString());
}

bool PrintSurface::paintPicture(const QString& path, double x, double y, double width,
                                double height) {
    QImage image;
    // False only for an empty path or an unreadable file; a loaded file returns true even when the
    // job could not start and nothing was drawn.
    if (path.isEmpty() || !image.load(path)) return false;
    if (ensureActive()) {
        const QRectF r = fittedRect(image.size(), x, y, width, height);
        drawPicture(image, QRectF(toMm(r.x()), toMm(r.y()), toMm(r.width()), toMm(r.height())),
                    path);
    }
    return true;
}

void PrintSurface::line(double x1, double y1, double x2, double y2) {
    if (ensureActive()) drawLine(toMm(x1), toMm(y1), toMm(x2), toMm(y2));
    // The position moves to the end point even when the drawing was skipped.
    xMm_ = toMm(x2);
    yMm_ = toMm(y2);
}

void PrintSurface::box(double x1, double y1, double x2, double y2) {
    if (ensureActive()) drawBox(toMm(x1), toMm(y1), toMm(x2), toMm(y2));
    xMm_ = toMm(x2);
    yMm_ = toMm(y2);
}

void PrintSurface::newPage() {
    // Without a job, the first call starts one at page 1 and then starts page 2; the counter and
    // position advance even when the start failed.
    if (ensureActive()) startNewPage();
    ++page_;
    xMm_ = 0.0;
    yMm_ = 0.0;
}

void PrintSurface::endDoc() {
    // Only the page and position are reset: scale, font, orientation, fit and a failed start all
    // carry over to the next job.
    if (active_) finishJob();
    active_ = false;
    page_ = 1;
    xMm_ = 0.0;
    yMm_ = 0.0;
}

void PrintSurface::setLandscape(bool on) {
    // The device hook runs only on a real change.
    if (landscape_ == on) return;
    landscape_ = on;
    orientationChanged();
}

void PrintSurface::setFit(double factor) {
    // Zero, negative, NaN and values above 1 all become 1. With 0.8 an A4 portrait width reads 210
    // / 0.8 = 262.5 mm, or 26.25 in centimetres.
    if (!(factor > 0.0) || factor > 1.0) factor = 1.0;
    if (factor == fit_) return;
    fit_ = factor;
    fitChanged();
}

double PrintSurface::pageWidth() const { return fromMm(pageSizeMm().width() / fit_); }
double PrintSurface::pageHeight() const { return fromMm(pageSizeMm().height() / fit_); }

// ---------------------------------------------------------------------------

void PainterPrintSurface::setUpPainter() {
    // Without a device there is nothing to scale to, and the painter is left as it is.
    const QPaintDevice* device = painter_.device();
    if (!device) return;
    // The device's resolution turns drawing units into device pixels.
    painter_.resetTransform();
    painter_.scale(device->logicalDpiX() / kUnitsPerInch * fit(),
                   device->logicalDpiY() / kUnitsPerInch * fit());
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    QPen pen(Qt::black);
    // 7200 / 96 = 75 drawing units.
    pen.setWidthF(kUnitsPerInch / 96.0);  // a fine line, about a screen pixel
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
}

void PainterPrintSurface::fitChanged() {
    // An inactive painter is skipped; a device calls setUpPainter itself after opening the
    // painter.
    if (painter_.isActive()) setUpPainter();
}

void PainterPrintSurface::drawText(double xMm, double yMm, const QString& text) {
    if (!painter_.isActive()) return;
    const QFont f = drawingFont();
    painter_.setFont(f);
    // The stored Y is the top of the line, and QPainter places text by its baseline, so the font's
    // ascent is added.
    const double ascent = QFontMetricsF(f).ascent();
    painter_.drawText(QPointF(xMm * kUnitsPerMm, yMm * kUnitsPerMm + ascent), text);
}

void PainterPrintSurface::drawLine(double x1Mm, double y1Mm, double x2Mm, double y2Mm) {
    if (!painter_.isActive()) return;
    painter_.drawLine(QPointF(x1Mm * kUnitsPerMm, y1Mm * kUnitsPerMm),
                      QPointF(x2Mm * kUnitsPerMm, y2Mm * kUnitsPerMm));
}

void PainterPrintSurface::drawBox(double x1Mm, double y1Mm, double x2Mm, double y2Mm) {
    if (!painter_.isActive()) return;
    // normalized() gives the same box whichever two opposite corners are passed, in either order.
    painter_.drawRect(QRectF(QPointF(x1Mm * kUnitsPerMm, y1Mm * kUnitsPerMm),
                             QPointF(x2Mm * kUnitsPerMm, y2Mm * kUnitsPerMm))
                          .normalized());
}

void PainterPrintSurface::drawPicture(const QImage& image, const QRectF& rectMm, const QString&) {
    if (!painter_.isActive()) return;
    painter_.drawImage(QRectF(rectMm.x() * kUnitsPerMm, rectMm.y() * kUnitsPerMm,
                              rectMm.width() * kUnitsPerMm, rectMm.height() * kUnitsPerMm),
                       image);
}

// ---------------------------------------------------------------------------

namespace PrinterInfo {

namespace {
// Function-local statics hold the chosen printer (empty until set) and the hidden switch for the
// whole process.
QString& chosenPrinter() {
    static QString name;
    return name;
}
bool& printersHidden() {
    static bool h = false;
    return h;
}
}  // namespace

void setMachinePrintersHidden(bool hidden) { printersHidden() = hidden; }

bool machinePrintersHidden() { return printersHidden(); }

// The only two questions put to the printing system: every other look at the
// machine's printers (a job, a page size) first asks whether the printer is
// installed, so hiding the machine's printers here hides them everywhere.
QStringList installedPrinters() {
    // When hidden, an empty list makes isInstalled false for every name, so currentPrinter and
    // setCurrentPrinter find no printer either.
    if (machinePrintersHidden()) return {};
    return QPrinterInfo::availablePrinterNames();
}

QString defaultPrinter() {
    if (machinePrintersHidden()) return {};
    const QString name = QPrinterInfo::defaultPrinterName();
    if (!name.isEmpty()) return name;
    // A system with printers but no default one prints on the first.
    const QStringList all = installedPrinters();
    return all.isEmpty() ? QString() : all.first();
}

// An empty name is never installed, so the empty chosen printer falls through to the default.
bool isInstalled(const QString& name) {
    return !name.isEmpty() && installedPrinters().contains(name);
}

QString currentPrinter() {
    const QString& chosen = chosenPrinter();
    // A chosen printer that is no longer installed is kept, but the default is used until it comes
    // back.
    if (isInstalled(chosen)) return chosen;
    return defaultPrinter();
}

bool setCurrentPrinter(const QString& name) {
    if (!isInstalled(name)) return false;
    chosenPrinter() = name;
    return true;
}

}  // namespace PrinterInfo
