#pragma once
// A printout written to a PDF file: A4, text kept as text (so it can be
// searched and extracted). The whole sheet is printable unless margins are
// given: with them the PDF stands for a printer whose printable area starts
// that far from the sheet's edges (positions are measured from there).
#include <QMarginsF>
#include <QString>
#include <memory>

#include "platform/PrintSurface.h"

class QPdfWriter;

class PdfPrintSurface : public PainterPrintSurface {
  public:
    explicit PdfPrintSurface(const QString& fileName, const QMarginsF& marginsMm = QMarginsF());
    ~PdfPrintSurface() override;

    // The file's name.
    QString deviceName() const override { return fileName_; }
    QString fileName() const { return fileName_; }

  protected:
    bool startJob() override;
    void startNewPage() override;
    void finishJob() override;
    QSizeF pageSizeMm() const override;
    QMarginsF pageMarginsMm() const override { return marginsMm_; }

  private:
    QString fileName_;
    QMarginsF marginsMm_;
    std::unique_ptr<QPdfWriter> writer_;
};
