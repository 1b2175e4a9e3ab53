/*
 * Writes a printout to a PDF file through QPdfWriter. startJob makes the writer with an A4 page in
 * the current orientation and the given margins, then begins the shared painter on it.
 * startNewPage adds a page, and finishJob ends the painter and drops the writer.
 */
#include "platform/PdfPrintSurface.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

PdfPrintSurface::PdfPrintSurface(const QString& fileName, const QMarginsF& marginsMm)
    : fileName_(fileName), marginsMm_(marginsMm) {}

QSizeF PdfPrintSurface::pageSizeMm() const {
    // The printable size is the A4 sheet (210 by 297 mm, swapped in landscape) less the margins;
    // e.g. 10 mm margins all round give 190 by 277 mm upright.
    const QSizeF sheet = landscape() ? QSizeF(297.0, 210.0) : QSizeF(210.0, 297.0);
    return QSizeF(sheet.width() - marginsMm_.left() - marginsMm_.right(),
                  sheet.height() - marginsMm_.top() - marginsMm_.bottom());
}

PdfPrintSurface::~PdfPrintSurface() {
    // A document left open still gets its file.
    if (isActive()) endDoc();
}

bool PdfPrintSurface::startJob() {
    writer_ = std::make_unique<QPdfWriter>(fileName_);
    writer_->setResolution(1200);
    writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                       landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                                       marginsMm_, QPageLayout::Millimeter));
    writer_->setCreator(QStringLiteral("Velutra"));
    // When the painter cannot begin, the writer is dropped, so a later startNewPage does nothing.
    if (!painter_.begin(writer_.get())) {
        writer_.reset();
        return false;
    }
    setUpPainter();
    return true;
}

void PdfPrintSurface::startNewPage() {
    if (!writer_) return;
    writer_->newPage();
    setUpPainter();
}

void PdfPrintSurface::finishJob() {
    if (painter_.isActive()) painter_.end();
    writer_.reset();
}
