#pragma once
// The system printer (CUPS through QPrinter). Positions are measured from the
// top left of the printer's printable area. When no printer is installed, or
// the job cannot start, the operator is told once and the printout draws
// nothing.
#include <QString>
#include <memory>

#include "platform/PrintSurface.h"

class QPrinter;

class PrinterPrintSurface : public PainterPrintSurface {
  public:
    // The printer to print on; "" means the program's current printer.
    explicit PrinterPrintSurface(const QString& printerName = QString());
    ~PrinterPrintSurface() override;

    QString deviceName() const override { return printerName_; }

  protected:
    bool startJob() override;
    void startNewPage() override;
    void finishJob() override;
    QSizeF pageSizeMm() const override;
    QMarginsF pageMarginsMm() const override;
    void orientationChanged() override;

  private:
    QString printerName_;
    std::unique_ptr<QPrinter> printer_;
};

namespace PrinterInfo {
// Size of a printer's printable area in millimetres; A4 when the printer is
// not installed.
QSizeF pageSizeMm(const QString& printerName);
}  // namespace PrinterInfo
