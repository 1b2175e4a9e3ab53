#pragma once
// The preview's pages: each page is a QPicture of the drawing calls (never a
// bitmap), so the preview window can show it at any scale. The page is the
// printer's: its printable area and the margins around it on the sheet, upright
// or turned as the printout asks (A4 without margins when no printer is
// installed), and the device name is that printer's.
#include <QList>
#include <QPicture>
#include <QSizeF>
#include <memory>

#include "platform/PrintSurface.h"

class PicturePrintSurface : public PainterPrintSurface {
  public:
    // A printer's sheet upright and turned, so that pages drawn in either
    // orientation get the sheet the printer would give them.
    struct Sheets {
        Sheet portrait;
        Sheet landscape;
    };
    // The sheets of `printer` (a surface not printing; its orientation is
    // given back as it was).
    static Sheets sheetsOf(PrintSurface& printer);

    // The current printer's printable page, as if the whole sheet were
    // printable.
    PicturePrintSurface();
    // Pages of the named printer with its sheets.
    PicturePrintSurface(const QString& deviceName, const Sheets& sheets);
    ~PicturePrintSurface() override;

    QString deviceName() const override { return deviceName_; }

    // The pages drawn (page 1 first). Ends the drawing of the current page,
    // as endDoc() does; call it when the printout is finished.
    QList<QPicture> pages();
    int pageCount() const { return static_cast<int>(pictures_.size()); }

    // Page size in millimetres.
    QSizeF pageSizeMillimetres() const { return pageSizeMm(); }

    // Draws a page stretched into target (device coordinates of painter).
    static void renderPage(QPainter& painter, const QPicture& page, const QSizeF& pageMm,
                           const QRectF& target);

  protected:
    bool startJob() override;
    void startNewPage() override;
    void finishJob() override;
    QSizeF pageSizeMm() const override { return sheetNow().printableMm; }
    QMarginsF pageMarginsMm() const override { return sheetNow().marginsMm; }

  private:
    void openPage();
    const Sheet& sheetNow() const { return landscape() ? sheets_.landscape : sheets_.portrait; }

    QString deviceName_;
    Sheets sheets_;
    QList<std::shared_ptr<QPicture>> pictures_;
};
