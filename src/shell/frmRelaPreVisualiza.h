#pragma once
// The print preview: the pages of one printout, drawn with the same calls that
// would go to the printer, one QPicture per page (never a bitmap), shown one at
// a time on a sheet as large as the printer's page, with page buttons, the page
// count and a Print button that asks the report's own window to print again.
//
// How a printout draws into it (output to the preview):
//
//     auto* preview = Forms::get<frmRelaPreVisualiza>();  // loads it when closed
//     PrintSurface& out = preview->beginPreview(QStringLiteral("frmRelatorio"));
//     ... draw exactly as on the printer: fonts, CurrentX/Y, print, lines,
//         pictures, out.newPage() for every further page ...
//     preview->showPreview();  // shows page 1 of n, writes n into lblPaginas
//
// beginPreview(ownerForm, printButton):
//   - ownerForm is the window that drew the pages and prints them again when
//     Print is pressed (it has a hidden ChangeLabel "lblPrint"). It is taken
//     now, while the pages are drawn; an empty name takes the owner of the
//     report for the opening mode in force now (ReportOwnerForMode).
//   - printButton false hides Print (the previews of service orders and
//     quotes cannot be printed from here).
//   - The pages of an earlier drawing still on view are discarded: the window
//     always shows the pages of the last drawing only.
//   - The returned surface lives until the next beginPreview or until the
//     window closes.
//
// Each page is the printer's whole sheet, the drawing placed on it where the
// printer's printable area starts, so what prints on the sheet's margin shows
// there too. A drawing whose surface is turned to landscape (setLandscape
// before showPreview or showPages) shows the sheet turned, on paper as wide as
// that, with the scroll bars' turned maxima. While the window is on screen the
// bars always reach the paper's far edges. A printout whose page is not the
// printer's page says so between beginPreview and showPreview:
// setPageSizeTwips for the page pictures (the template pic(0) included),
// setPaperSizeTwips for the sheet, and the scroll bars' maxima on barraLeft() /
// barraTop().
//
// Units of the window's geometry are twips (1/1440 inch), shown at 15 twips
// per pixel.
#include <QList>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/PicturePrintSurface.h"
#include "platform/PreviewPages.h"

class PrintSurface;
class QKeyEvent;
class QWheelEvent;

class frmRelaPreVisualiza : public Form, public PreviewPages {
    Q_OBJECT
  public:
    frmRelaPreVisualiza();
    ~frmRelaPreVisualiza() override;

    // The main window's area frames a child window at this size (bounded by
    // the area): large enough to read most of a page's width at once.
    QSize sizeHint() const override { return QSize(860, 640); }

    static constexpr double kTwipsPerPixel = 15.0;
    static constexpr double kTwipsPerMm = 1440.0 / 25.4;

    // ---- Drawing into the preview (see above) ----
    PrintSurface& beginPreview(const QString& ownerForm = QString(),
                               bool printButton = true) override;
    void setPageSizeTwips(double width, double height) override;
    void setPaperSizeTwips(double width, double height);
    // Ends the drawing, lays out its pages (page 1 on view), writes the page
    // count into lblPaginas and shows the window. Returns the page count. A
    // drawing that drew nothing shows one blank page.
    int showPreview() override;
    // Ends the drawing as showPreview does, for a printout whose pages can
    // each be drawn alone: drawPage(out, n) draws page n (1-based) on a fresh
    // surface of its own (the pages drawn on the surface of beginPreview are
    // dropped). A page is drawn when it is first shown or grabbed, so page 1
    // is on screen at once however many pages follow.
    int showPages(int count, std::function<void(PrintSurface& out, int page)> drawPage) override;

    // ---- State ----
    // The window that prints these pages again ("" before any drawing).
    QString ownerForm() const { return owner_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // The page picture n (1-based; 0 is the hidden template); nullptr when the
    // drawing has no such page.
    QWidget* pic(int n) const;
    QWidget* Papel() const { return papel_; }
    QScrollBar* barraLeft() const { return barraLeft_; }
    QScrollBar* barraTop() const { return barraTop_; }
    // The printer's sheet, upright, in twips.
    QSizeF printerPageTwips() const { return printerPageTw_; }

    // ---- Handlers ----
    void Form_Load() override;
    void Form_Activate() override;
    void barraLeft_Change();
    void barraTop_Change();
    void btnBack_Click();
    void btnNext_Click();
    void lblPagina_Change();
    void btnPrint_Click();
    void btnVoltar_Click();

  protected:
    // Home, End, Page Up and Page Down turn to the first, last, previous and
    // next page; the wheel over the sheet scrolls it and, past its top or
    // foot, turns the page.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void turnTo(int page);
    void wheelTurned(QWheelEvent* event);
    void discardPages();
    void placePaper();
    int showPageWidgets(const QList<QWidget*>& pages);
    PrintSurface::Sheet drawingSheet(bool turned);
    void reachPaperEdges();
    static int toPixels(double twips);

    QString owner_;
    std::unique_ptr<PicturePrintSurface> surface_;
    PicturePrintSurface::Sheets sheets_{{QSizeF(210.0, 297.0), {}}, {QSizeF(297.0, 210.0), {}}};
    QSizeF printerPageTw_;
    QSizeF pageTw_;               // the page pictures of the current drawing
    bool pageSizeGiven_ = false;  // by the printout (setPageSizeTwips)

    QPushButton* btnBack_ = nullptr;
    QPushButton* btnNext_ = nullptr;
    QPushButton* btnPrint_ = nullptr;
    QPushButton* btnVoltar_ = nullptr;
    QLabel* lblPrinter_ = nullptr;
    ChangeLabel* lblPagina_ = nullptr;
    QLabel* lblPaginas_ = nullptr;
    QWidget* area_ = nullptr;
    QWidget* papel_ = nullptr;
    QScrollBar* barraLeft_ = nullptr;
    QScrollBar* barraTop_ = nullptr;
    QWidget* template_ = nullptr;  // pic(0)
    QList<QWidget*> pages_;        // pic(1) .. pic(n), children of Papel
    int wheelAngle_ = 0;           // wheel turn not yet taken (1/8 degree)
};
