#pragma once
// The drawing surface of every printout: the operations of a printer object
// (current position in centimetres or millimetres, font, text with or without
// a line end, pictures, lines, pages). A printout draws the same calls on the
// system printer, a PDF file, the preview pages or a recorder (tests), and
// never knows which one it has.
//
// Positions are in the current scale units, measured from the top left corner
// of the printable area. Text is placed with the top of its line at CurrentY.
// Font metrics are the same on every surface ("Courier New" is drawn with
// Liberation Mono, which has its metrics), so line heights and text widths
// never depend on the device.
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <memory>

class PrintSurface {
  public:
    enum class Scale { Centimetres, Millimetres };

    PrintSurface();
    virtual ~PrintSurface();
    PrintSurface(const PrintSurface&) = delete;
    PrintSurface& operator=(const PrintSurface&) = delete;

    // Starts the print job. Drawing starts it by itself when needed; a surface
    // that cannot start (no printer installed) says so once and returns false,
    // and every drawing call afterwards is ignored. Positions still move, so a
    // printout runs to its end without harm.
    bool begin();
    bool isActive() const { return active_; }
    bool failed() const { return failed_; }

    // Scale mode: the units of positions, sizes, page width and height.
    // Changing it keeps the physical position.
    void setScaleMode(Scale s) { scale_ = s; }
    Scale scaleMode() const { return scale_; }

    void setCurrentX(double x);
    void setCurrentY(double y);
    double currentX() const;
    double currentY() const;

    // Font. The name is kept as given ("courier New" too); sizes in points.
    void setFontName(const QString& name);
    void setFontSize(double points);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);
    QString fontName() const { return fontName_; }
    double fontSize() const { return fontSize_; }
    bool fontBold() const { return bold_; }
    bool fontItalic() const { return italic_; }
    bool fontUnderline() const { return underline_; }

    // Colour mode of the printer object (1 monochrome, 2 colour). Only the
    // system printer uses it.
    void setColorMode(int mode);
    int colorMode() const { return colorMode_; }

    // Prints text at the current position. With newLine the position goes to
    // X 0 one line height (of the current font) lower; without it, X moves
    // past the text and Y stays (a piece of a line). A text holding line
    // breaks prints one line per part. print() alone prints an empty line.
    void print(const QString& text = QString(), bool newLine = true);

    // Width of the text and height of its lines in the current font, in scale
    // units (an empty text has the height of one line).
    double textWidth(const QString& text) const;
    double textHeight(const QString& text = QString()) const;

    // Paints a picture as large as fits the rectangle (x, y, width, height)
    // with its own proportions, from the rectangle's top left corner: a logo
    // is never printed wider or taller than it was made. The path form loads
    // the file; an unreadable file paints nothing and returns false.
    void paintPicture(const QImage& image, double x, double y, double width, double height);
    bool paintPicture(const QString& path, double x, double y, double width, double height);

    // A line, and the outline of a box, from (x1, y1) to (x2, y2). The current
    // position moves to (x2, y2).
    void line(double x1, double y1, double x2, double y2);
    void box(double x1, double y1, double x2, double y2);

    // A new page (position back to 0, 0), and the end of the document (the job
    // goes out; the next drawing starts a new job at page 1).
    void newPage();
    void endDoc();

    // Landscape pages for this job (set before drawing; a printer is turned
    // for this surface only, never for the next printout).
    void setLandscape(bool on);
    bool landscape() const { return landscape_; }

    // Draws the job evenly scaled down by `factor` (above 0, at most 1), so
    // that a page laid out wider than the device's printable area comes out
    // whole instead of cut at its right edge. Positions, sizes and fonts stay
    // in the layout's own units; the page width and height read back in those
    // units grow by 1 / factor. 1 (the default) draws as laid out.
    void setFit(double factor);
    double fit() const { return fit_; }

    // Size of the printable page in scale units (A4 unless the device says
    // otherwise), the device's name and the current page number (from 1).
    double pageWidth() const;
    double pageHeight() const;
    virtual QString deviceName() const = 0;
    int page() const { return page_; }

    // The sheet a page comes out on: the printable area where positions start,
    // and the margins between it and the sheet's edges (millimetres, turned as
    // this job's pages are). What is drawn past the printable area still lands
    // on the sheet's margin. A surface without margins prints on the whole
    // sheet.
    struct Sheet {
        QSizeF printableMm;
        QMarginsF marginsMm;
        QSizeF sizeMm() const { return printableMm.grownBy(marginsMm); }
    };
    Sheet sheet() const { return {pageSizeMm(), pageMarginsMm()}; }

    // Conversions between scale units and millimetres.
    double toMm(double units) const;
    double fromMm(double mm) const;

    // The font as drawn: family substituted, sized in drawing units (1/7200 in).
    QFont drawingFont() const;
    // Drawing units: painters draw in 1/7200 inch so fonts of any point size
    // (8.25, 10, 24) have an exact whole pixel size on every device.
    static constexpr double kUnitsPerInch = 7200.0;
    static constexpr double kUnitsPerMm = kUnitsPerInch / 25.4;

    // Makes "Courier New" resolve to Liberation Mono (same metrics). Called by
    // every surface; safe to call more than once.
    static void installFontSubstitutions();

  protected:
    // What a device does. Positions and sizes in millimetres from the top
    // left of the printable area.
    virtual bool startJob() { return true; }
    virtual void drawText(double xMm, double yMm, const QString& text) = 0;
    virtual void drawLine(double x1Mm, double y1Mm, double x2Mm, double y2Mm) = 0;
    virtual void drawBox(double x1Mm, double y1Mm, double x2Mm, double y2Mm) = 0;
    virtual void drawPicture(const QImage& image, const QRectF& rectMm, const QString& source) = 0;
    virtual void startNewPage() = 0;
    virtual void finishJob() = 0;
    virtual QSizeF pageSizeMm() const {
        return landscape_ ? QSizeF(297.0, 210.0) : QSizeF(210.0, 297.0);
    }
    // The margins around the printable area on the sheet (none: the whole
    // sheet is printable).
    virtual QMarginsF pageMarginsMm() const { return {}; }
    // The orientation changed (a device that holds a page layout follows it).
    virtual void orientationChanged() {}
    // The fit changed (a device that scales its drawing follows it).
    virtual void fitChanged() {}

  private:
    bool ensureActive();
    double lineHeightMm() const;
    void printLine(const QString& text, bool newLine);

    Scale scale_ = Scale::Centimetres;
    bool landscape_ = false;
    double fit_ = 1.0;
    double xMm_ = 0.0;
    double yMm_ = 0.0;
    QString fontName_ = QStringLiteral("Courier New");
    double fontSize_ = 10.0;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    int colorMode_ = 1;
    int page_ = 1;
    bool active_ = false;
    bool failed_ = false;
};

// A surface that draws with a QPainter on a paint device (PDF, preview page,
// printer). The painter works in drawing units (1/7200 inch).
class PainterPrintSurface : public PrintSurface {
  protected:
    void drawText(double xMm, double yMm, const QString& text) override;
    void drawLine(double x1Mm, double y1Mm, double x2Mm, double y2Mm) override;
    void drawBox(double x1Mm, double y1Mm, double x2Mm, double y2Mm) override;
    void drawPicture(const QImage& image, const QRectF& rectMm, const QString& source) override;
    void fitChanged() override;

    // Implementations open the painter on their device and call setUpPainter.
    QPainter painter_;
    void setUpPainter();
};

// Installed printers (device names as the system lists them), the system's
// default and the current printer of the program, which printouts use.
namespace PrinterInfo {
QStringList installedPrinters();
QString defaultPrinter();  // "" when none is installed
bool isInstalled(const QString& name);
// The printer that printouts go to; starts as the default printer.
QString currentPrinter();
// Chooses the current printer by device name; false (and no change) when no
// installed printer has that name.
bool setCurrentPrinter(const QString& name);
// The machine's printers hidden: none listed, none default (see
// SystemPrinter::setMachinePrintersHidden, which sets this).
void setMachinePrintersHidden(bool hidden);
bool machinePrintersHidden();
}  // namespace PrinterInfo
