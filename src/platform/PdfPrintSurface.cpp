#include "platform/PdfPrintSurface.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

PdfPrintSurface::PdfPrintSurface(const QString& fileName) : fileName_(fileName) {}

PdfPrintSurface::~PdfPrintSurface() {
    // A document left open still gets its file.
    if (isActive()) endDoc();
}

bool PdfPrintSurface::startJob() {
    writer_ = std::make_unique<QPdfWriter>(fileName_);
    writer_->setResolution(1200);
    writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    writer_->setCreator(QStringLiteral("Velutra"));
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
