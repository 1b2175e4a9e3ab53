#pragma once
// The print preview as a printout sees it: a window that takes the pages of
// one drawing (shell/frmRelaPreVisualiza is the program's). A printout below
// the shell reaches it by name through the window registry:
//
//     if (PreviewPages* preview = PreviewPages::open()) {
//         PrintSurface& out = preview->beginPreview(owner);
//         ... draw ...
//         preview->showPreview();
//     }
#include <QString>
#include <functional>

class PrintSurface;

class PreviewPages {
  public:
    // The registry's name of the preview window.
    static inline const QString FormName = QStringLiteral("frmRelaPreVisualiza");

    virtual ~PreviewPages() = default;

    // Starts a drawing: the earlier pages go, and `ownerForm` prints these
    // again when the preview's Print is pressed (empty: the owner of the report
    // of the opening mode in force). The surface lives until the next
    // beginPreview or until the window closes.
    virtual PrintSurface& beginPreview(const QString& ownerForm = QString(),
                                       bool printButton = true) = 0;
    // The page pictures' size, for a printout whose page is not the printer's.
    // (A printout on the printer's sheet turned only turns the surface:
    // setLandscape before showPreview or showPages.)
    virtual void setPageSizeTwips(double width, double height) = 0;
    // Ends the drawing and shows page 1; returns the page count.
    virtual int showPreview() = 0;
    // Ends the drawing for a printout whose pages can each be drawn alone:
    // drawPage(out, n) draws page n (1-based) when it is first shown.
    virtual int showPages(int count, std::function<void(PrintSurface& out, int page)> drawPage) = 0;

    // The preview window (loaded when closed, not yet shown), or nullptr when
    // the program has none built in.
    static PreviewPages* open();
};
