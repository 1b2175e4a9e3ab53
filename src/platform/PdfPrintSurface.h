#pragma once
// A printout written to a PDF file: A4, the whole sheet printable, text kept
// as text (so it can be searched and extracted).
#include <QString>
#include <memory>

#include "platform/PrintSurface.h"

class QPdfWriter;

class PdfPrintSurface : public PainterPrintSurface {
  public:
    explicit PdfPrintSurface(const QString& fileName);
    ~PdfPrintSurface() override;

    // The file's name.
    QString deviceName() const override { return fileName_; }
    QString fileName() const { return fileName_; }

  protected:
    bool startJob() override;
    void startNewPage() override;
    void finishJob() override;

  private:
    QString fileName_;
    std::unique_ptr<QPdfWriter> writer_;
};
