#pragma once
// The preview's pages: each page is a QPicture of the drawing calls (never a
// bitmap), so the preview window can show it at any scale. The page size is
// that of the current printer's printable page (A4 when no printer is
// installed), and the device name is that printer's.
#include <QList>
#include <QPicture>
#include <QSizeF>
#include <memory>

#include "platform/PrintSurface.h"

class PicturePrintSurface : public PainterPrintSurface {
  public:
    PicturePrintSurface();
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
    QSizeF pageSizeMm() const override { return landscape() ? pageMm_.transposed() : pageMm_; }

  private:
    void openPage();

    QString deviceName_;
    QSizeF pageMm_;
    QList<std::shared_ptr<QPicture>> pictures_;
};
