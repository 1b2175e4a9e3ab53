#include "platform/PicturePrintSurface.h"

#include "platform/PrinterPrintSurface.h"

PicturePrintSurface::PicturePrintSurface()
    : deviceName_(PrinterInfo::currentPrinter()), pageMm_(PrinterInfo::pageSizeMm(deviceName_)) {}

PicturePrintSurface::~PicturePrintSurface() {
    if (painter_.isActive()) painter_.end();
}

void PicturePrintSurface::openPage() {
    if (painter_.isActive()) painter_.end();
    pictures_.append(std::make_shared<QPicture>());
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
