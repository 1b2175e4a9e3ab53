/*
 * Prints on the system printer through a high-resolution QPrinter. The constructor resolves the
 * name, with empty meaning the program's current printer, and makes the QPrinter only when that
 * name is installed. startJob tries again if needed, applies colour mode and orientation, opens
 * the painter and sets it up, telling the operator in a message box at each failure. Page size and
 * margins come from the printer's page layout, falling back to the base A4 when there is no
 * printer.
 */
#include "platform/PrinterPrintSurface.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/Dialogs.h"

namespace {

std::unique_ptr<QPrinter> makePrinter(const QString& name) {
    if (!PrinterInfo::isInstalled(name)) return nullptr;
    auto printer =
        std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    // With full page off, the painter's origin is the top left of the printable area, where
    // positions start.
    printer->setFullPage(false);
    return printer;
}

}  // namespace

QSizeF PrinterInfo::pageSizeMm(const QString& printerName) {
    // A temporary printer is made only to read its layout; an empty paint rect also gives A4
    // portrait.
    const std::unique_ptr<QPrinter> printer = makePrinter(printerName);
    if (printer) {
        const QRectF r = printer->pageLayout().paintRect(QPageLayout::Millimeter);
        if (!r.isEmpty()) return r.size();
    }
    return QSizeF(210.0, 297.0);
}

PrinterPrintSurface::PrinterPrintSurface(const QString& printerName)
    : printerName_(printerName.isEmpty() ? PrinterInfo::currentPrinter() : printerName),
      printer_(makePrinter(printerName_)) {}

PrinterPrintSurface::~PrinterPrintSurface() {
    // A job left open still goes out.
    if (isActive()) endDoc();
}

void PrinterPrintSurface::orientationChanged() {
    if (printer_)
        printer_->setPageOrientation(landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QSizeF PrinterPrintSurface::pageSizeMm() const {
    if (printer_) {
        const QRectF r = printer_->pageLayout().paintRect(QPageLayout::Millimeter);
        if (!r.isEmpty()) return r.size();
    }
    return PrintSurface::pageSizeMm();  // A4, turned with the job
}

QMarginsF PrinterPrintSurface::pageMarginsMm() const {
    if (!printer_) return {};
    const QPageLayout layout = printer_->pageLayout();
    const QRectF sheet = layout.fullRect(QPageLayout::Millimeter);
    const QRectF printable = layout.paintRect(QPageLayout::Millimeter);
    if (sheet.isEmpty() || printable.isEmpty()) return {};
    // Each margin is the distance between an edge of the sheet and the matching edge of the
    // printable area.
    return QMarginsF(printable.left() - sheet.left(), printable.top() - sheet.top(),
                     sheet.right() - printable.right(), sheet.bottom() - printable.bottom());
}

bool PrinterPrintSurface::startJob() {
    if (PrinterInfo::installedPrinters().isEmpty()) {
        MsgBox(QStringLiteral("Nenhuma impressora instalada."), MsgButtons::OK,
               MsgIcon::Exclamation);
        return false;
    }
    if (!printer_) printer_ = makePrinter(printerName_);
    if (!printer_) {
        MsgBox(QStringLiteral("A impressora \"%1\" não está instalada.").arg(printerName_),
               MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    // Mode 2 prints in colour; any other value prints in grayscale.
    printer_->setColorMode(colorMode() == 2 ? QPrinter::Color : QPrinter::GrayScale);
    // The orientation is set before the painter opens on the printer, so the first page already
    // has this job's layout.
    orientationChanged();
    if (!painter_.begin(printer_.get())) {
        MsgBox(QStringLiteral("Não foi possível imprimir na impressora \"%1\".").arg(printerName_),
               MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    setUpPainter();
    return true;
}

void PrinterPrintSurface::startNewPage() {
    if (!printer_ || !painter_.isActive()) return;
    printer_->newPage();
    // The painter is set up again, so the new page keeps the same scale, pen and brush.
    setUpPainter();
}

void PrinterPrintSurface::finishJob() {
    if (painter_.isActive()) painter_.end();
}
