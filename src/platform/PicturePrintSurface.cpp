/*
 * Records each page of a printout as a QPicture. startJob drops earlier pages and opens the first
 * one, and each new page ends the painter on the last picture and begins it on a fresh one.
 * pages() ends the document and hands out copies. Page size and margins come from the sheet of the
 * current orientation, and renderPage scales a recorded page into any rectangle.
 */
#include "platform/PicturePrintSurface.h"

#include "platform/PrinterPrintSurface.h"

// Reads the printer's sheet in both orientations by switching it, then puts its orientation back.
PicturePrintSurface::Sheets PicturePrintSurface::sheetsOf(PrintSurface& printer) {
    const bool wasLandscape = printer.landscape();
    printer.setLandscape(false);
    const Sheet portrait = printer.sheet();
    printer.setLandscape(true);
    const Sheet landscape = printer.sheet();
    printer.setLandscape(wasLandscape);
    return {portrait, landscape};
}

PicturePrintSurface::PicturePrintSurface() : deviceName_(PrinterInfo::currentPrinter()) {
    const QSizeF page = PrinterInfo::pageSizeMm(deviceName_);
    // The default printer's page is used whole, with no margins, and turned for landscape.
    sheets_ = {{page, QMarginsF()}, {page.transposed(), QMarginsF()}};
}

PicturePrintSurface::PicturePrintSurface(const QString& deviceName, const Sheets& sheets)
    : deviceName_(deviceName), sheets_(sheets) {}

PicturePrintSurface::~PicturePrintSurface() {
    if (painter_.isActive()) painter_.end();
}

void PicturePrintSurface::openPage() {
    if (painter_.isActive()) painter_.end();
    pictures_.append(std::make_shared<QPicture>());
    // If begin fails, the new picture stays empty and the painter stays inactive, which startJob
    // reports as failure.
    if (painter_.begin(pictures_.last().get())) setUpPainter();
}

bool PicturePrintSurface::startJob() {
    pictures_.clear();
    openPage();
    return painter_.isActive();
}

void PicturePrintSurface::startNewPage() { openPage(); }

void PicturePrintSurface::finishJob() {
    if (painter_.isActive()) painter_.end();
}

QList<QPicture> PicturePrintSurface::pages() {
    if (isActive()) endDoc();
    QList<QPicture> out;
    for (const auto& p : pictures_) out.append(*p);
    return out;
}

void PicturePrintSurface::renderPage(QPainter& painter, const QPicture& page, const QSizeF& pageMm,
                                     const QRectF& target) {
    // An empty page size would give a zero width or height below, so nothing is drawn.
    if (pageMm.isEmpty()) return;
    // The picture holds device pixels at its own resolution.
    const double w = pageMm.width() * page.logicalDpiX() / 25.4;
    const double h = pageMm.height() * page.logicalDpiY() / 25.4;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / w, target.height() / h);
    painter.drawPicture(0, 0, page);
    painter.restore();
}
