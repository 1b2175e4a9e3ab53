/*
 * Tests the print surfaces through the interface they share. PrintRecorder keeps every text, line,
 * box and picture with its place and page, so its tests assert on layout directly.
 * PdfPrintSurface, PicturePrintSurface and PrinterPrintSurface are checked by their output
 * instead: the written file, the recorded QPicture pages, or the dialog boxes they raise. Every
 * test drives the same call order a printout uses: font and position setters, then print with or
 * without a line end, newPage, and endDoc last. The PDF checks run pdfinfo and pdftotext and skip
 * when those tools are absent.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/PdfPrintSurface.h"
#include "platform/PicturePrintSurface.h"
#include "platform/PrintRecorder.h"
#include "platform/PrinterPrintSurface.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"

namespace {

// Courier New: every character is 0.6 em wide; a line is 1.1328 em high.
constexpr double kCm10ptChar = 10.0 * 0.6 / 72.0 * 2.54;
// Worked: a 10-point character is 6 pt, or 0.2117 cm, wide, and a line is 11.328 pt, or 0.3996 cm,
// high. Surfaces measure in centimetres unless a scale mode changes that, so tests compare
// positions with these directly.
constexpr double kCm10ptLine = 10.0 * 1.1328 / 72.0 * 2.54;

// Returns the tool's standard output, or an empty string when the tool is not on the path, which
// callers treat as the signal to skip. It waits at most 60 s and then reads whatever output there
// is.
QString runTool(const QString& tool, const QStringList& args) {
    const QString exe = QStandardPaths::findExecutable(tool);
    if (exe.isEmpty()) return QString();
    QProcess p;
    p.start(exe, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// The requested family is drawn with a substitute that keeps its metrics. Widths grow linearly: 80
// characters are 80 × 0.2117 = 16.93 cm. Two lines of text are twice one line height. The name
// lookup ignores letter case.
TEST(PrintSurface, CourierNewHasItsOwnMetricsThroughLiberationMono) {
    PrintRecorder r;
    r.setFontName("Courier New");
    r.setFontSize(10);
    EXPECT_EQ(QFontInfo(r.drawingFont()).family(), "Liberation Mono");
    EXPECT_NEAR(r.textWidth("A"), kCm10ptChar, 1e-3);
    EXPECT_NEAR(r.textWidth(QString(80, 'W')), 80 * kCm10ptChar, 1e-2);
    EXPECT_NEAR(r.textHeight(), kCm10ptLine, 5e-3);
    EXPECT_NEAR(r.textHeight("a\nb"), 2 * kCm10ptLine, 1e-2);
    // The name as some printouts spell it resolves alike.
    r.setFontName("courier New");
    EXPECT_NEAR(r.textWidth("A"), kCm10ptChar, 1e-3);
}

// print(text, false) leaves the cursor just after the text on the same line. print(text) ends the
// line: x goes back to 0 and y goes down one line of the current font.
TEST(PrintSurface, PrintWithAndWithoutLineEndMovesThePosition) {
    PrintRecorder r;
    r.setFontName("Courier New");
    r.setFontSize(10);
    r.setCurrentX(2);
    r.setCurrentY(5);
    r.setFontBold(true);
    // "Cliente: " is 9 characters, so x becomes 2 + 9 × 0.2117 = 3.905 cm while y stays at 5.
    r.print("Cliente: ", false);
    EXPECT_NEAR(r.currentX(), 2 + 9 * kCm10ptChar, 1e-3);
    EXPECT_DOUBLE_EQ(r.currentY(), 5);
    r.setFontBold(false);
    r.print("JOSÉ DA SILVA");
    // The line end returns to x = 0, the page edge, not to the x of 2 where the line began.
    EXPECT_DOUBLE_EQ(r.currentX(), 0);
    EXPECT_NEAR(r.currentY(), 5 + kCm10ptLine, 1e-3);
    r.print();  // an empty line moves down only
    EXPECT_NEAR(r.currentY(), 5 + 2 * kCm10ptLine, 1e-3);
    r.setFontSize(24);
    r.print("TITULO");
    // A 24-point line is 2.4 times a 10-point one: 2.4 × 0.3996 = 0.959 cm further down.
    EXPECT_NEAR(r.currentY(), 5 + 2 * kCm10ptLine + 2.4 * kCm10ptLine, 1e-3);

    // Only three texts are recorded because the empty print() adds none.
    ASSERT_EQ(r.texts().size(), 3);
    const auto& a = r.texts()[0];
    EXPECT_EQ(a.text, "Cliente: ");
    EXPECT_DOUBLE_EQ(a.x, 2);
    EXPECT_DOUBLE_EQ(a.y, 5);
    EXPECT_TRUE(a.bold);
    EXPECT_EQ(a.fontName, "Courier New");
    EXPECT_EQ(a.fontSize, 10);
    const auto& b = r.texts()[1];
    EXPECT_NEAR(b.x, 2 + 9 * kCm10ptChar, 1e-3);
    EXPECT_DOUBLE_EQ(b.y, 5);
    EXPECT_FALSE(b.bold);
    EXPECT_EQ(r.texts()[2].fontSize, 24);
    // 2 cm is nine and a half characters of 10 points.
    EXPECT_EQ(r.pageLines(1), (QStringList{"         Cliente: JOSÉ DA SILVA", "TITULO"}));
}

// Both "\r\n" and "\n" split the text. Each later part starts at the left edge, one line lower
// than the part before it.
TEST(PrintSurface, TextWithLineBreaksPrintsOneLinePerPart) {
    PrintRecorder r;
    r.setCurrentX(3);
    r.print("um\r\ndois\ntrês", false);
    ASSERT_EQ(r.texts().size(), 3);
    EXPECT_DOUBLE_EQ(r.texts()[0].x, 3);  // the first at the current position
    EXPECT_DOUBLE_EQ(r.texts()[1].x, 0);  // the others at the left edge
    // The start y was 0, so the third part lies exactly two line heights down.
    EXPECT_NEAR(r.texts()[2].y, 2 * r.textHeight(), 1e-9);
    EXPECT_NEAR(r.currentX(), r.textWidth("três"), 1e-9);  // the last left open
}

TEST(PrintSurface, ScaleModeGivesUnitsOfPositionsAndPage) {
    struct Case {
        PrintSurface::Scale scale;
        double x;
        double expectedMm;
        double pageWidth;
        double pageHeight;
    };
    const Case cases[] = {
        {PrintSurface::Scale::Centimetres, 4.0, 40.0, 21.0, 29.7},
        {PrintSurface::Scale::Millimetres, 4.0, 4.0, 210.0, 297.0},
    };
    for (const Case& c : cases) {
        PrintRecorder r;
        r.setScaleMode(c.scale);
        r.setCurrentX(c.x);
        r.setCurrentY(c.x);
        r.print("X");
        EXPECT_DOUBLE_EQ(r.texts()[0].x, c.x);
        EXPECT_DOUBLE_EQ(r.toMm(r.texts()[0].x), c.expectedMm);
        EXPECT_NEAR(r.pageWidth(), c.pageWidth, 1e-9);
        EXPECT_NEAR(r.pageHeight(), c.pageHeight, 1e-9);
        // In millimetres the width of "X" is 10 × 0.2117 = 2.117. In centimetres fromMm divides
        // that back to 0.2117.
        EXPECT_NEAR(r.textWidth("X"), r.fromMm(kCm10ptChar * 10), 1e-3);
    }
    // A change of scale keeps the physical position.
    PrintRecorder r;
    r.setScaleMode(PrintSurface::Scale::Millimetres);
    r.setCurrentY(125);
    // 125 mm set while in millimetres reads back as 12.5 once the unit is centimetres.
    r.setScaleMode(PrintSurface::Scale::Centimetres);
    EXPECT_DOUBLE_EQ(r.currentY(), 12.5);
}

// newPage moves the cursor to 0,0. endDoc counts the document and sets page() back to 1, but the
// record keeps all pages. Texts of the next document therefore land on record page 4 while page()
// reports 1.
TEST(PrintSurface, NewPageAndEndOfDocument) {
    PrintRecorder r;
    EXPECT_EQ(r.page(), 1);
    r.setCurrentY(20);
    r.print("primeira");
    r.setCurrentX(5);
    r.newPage();
    EXPECT_EQ(r.page(), 2);
    EXPECT_DOUBLE_EQ(r.currentX(), 0);
    EXPECT_DOUBLE_EQ(r.currentY(), 0);
    r.print("segunda");
    r.newPage();
    r.print("terceira");
    EXPECT_EQ(r.pageCount(), 3);
    r.endDoc();
    EXPECT_EQ(r.documentsEnded(), 1);
    EXPECT_EQ(r.page(), 1);
    EXPECT_EQ(r.pageLines(1), QStringList{"primeira"});
    EXPECT_EQ(r.pageLines(2), QStringList{"segunda"});
    EXPECT_EQ(r.pageLines(3), QStringList{"terceira"});
    // The next document follows on new pages of the record.
    r.print("outro documento");
    EXPECT_EQ(r.page(), 1);
    EXPECT_EQ(r.pageCount(), 4);
    EXPECT_EQ(r.texts().last().page, 4);
    EXPECT_EQ(r.allLines(), (QStringList{"primeira", "segunda", "terceira", "outro documento"}));
}

// pageLines orders texts by y and then by x, whatever the order they were printed in. It fills the
// horizontal gaps with spaces by character width. "Qtd" ends at 3 characters and "TOTAL" starts at
// 10, so 7 spaces separate them.
TEST(PrintSurface, PageLinesSortByHeightThenAcrossWithTheGaps) {
    PrintRecorder r;
    r.setFontName("Courier New");
    r.setFontSize(10);
    r.setCurrentY(3);
    r.setCurrentX(10 * kCm10ptChar);
    r.print("TOTAL");
    r.setCurrentY(3);
    r.setCurrentX(0);
    r.print("Qtd", false);
    r.setCurrentY(1);
    r.setCurrentX(0);
    r.print("Cabeçalho");
    EXPECT_EQ(r.pageLines(1), (QStringList{"Cabeçalho", "Qtd       TOTAL"}));
}

// A picture file that cannot be read makes paintPicture return false and records nothing. line()
// leaves currentX at the end point's x. box() is recorded in the same list with its box flag set.
TEST(PrintSurface, LinesBoxesAndPicturesAreRecorded) {
    QTemporaryDir dir;
    const QString logo = dir.filePath("logo.bmp");
    QImage img(120, 40, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(logo));

    PrintRecorder r;
    EXPECT_TRUE(r.paintPicture(logo, 4, 1.5, 12, 4));
    EXPECT_FALSE(r.paintPicture(dir.filePath("nada.bmp"), 4, 1.5, 12, 4));
    r.line(1, 10, 20, 10);
    EXPECT_DOUBLE_EQ(r.currentX(), 20);
    r.box(1, 11, 20, 12);
    ASSERT_EQ(r.pictures().size(), 1);
    EXPECT_EQ(r.pictures()[0].source, logo);
    EXPECT_EQ(r.pictures()[0].imageSize, QSize(120, 40));
    EXPECT_DOUBLE_EQ(r.pictures()[0].width, 12);
    ASSERT_EQ(r.lines().size(), 2);
    EXPECT_FALSE(r.lines()[0].box);
    EXPECT_TRUE(r.lines()[1].box);
    EXPECT_DOUBLE_EQ(r.lines()[1].y2, 12);
}

TEST(PrintSurface, PdfHasThePagesAndTheTextWhereItWasPlaced) {
    QTemporaryDir dir;
    const QString file = dir.filePath("os.pdf");
    {
        // The surface lives in its own block, so it is gone before the file is looked at.
        PdfPrintSurface pdf(file);
        EXPECT_EQ(pdf.deviceName(), file);
        EXPECT_NEAR(pdf.pageWidth(), 21.0, 1e-6);
        pdf.setFontName("Courier New");
        pdf.setFontSize(10);
        pdf.setCurrentX(4);
        pdf.setCurrentY(5);
        pdf.print("MARCA", false);
        // This continues the open line after "MARCA". Its leading space is what gives the single
        // line "MARCA ORDEM DE SERVIÇO Nº 0001" that pdftotext must find.
        pdf.print(" ORDEM DE SERVIÇO Nº 0001");
        pdf.line(1, 8, 20, 8);
        pdf.newPage();
        // The scale changes after the new page, so the 100 below means 100 mm, that is 10 cm, down
        // on page 2.
        pdf.setScaleMode(PrintSurface::Scale::Millimetres);
        pdf.setCurrentY(100);
        pdf.print("Segunda página");
        pdf.endDoc();
    }
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_GT(QFile(file).size(), 0);

    const QString info = runTool("pdfinfo", {file});
    // An empty result means pdfinfo is missing, and the rest of the test needs the same tools.
    if (info.isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\b"))) << info.toStdString();

    const QString page1 = runTool("pdftotext", {"-layout", "-f", "1", "-l", "1", file, "-"});
    EXPECT_TRUE(page1.contains("MARCA ORDEM DE SERVIÇO Nº 0001")) << page1.toStdString();
    const QString page2 = runTool("pdftotext", {"-layout", "-f", "2", "-l", "2", file, "-"});
    EXPECT_TRUE(page2.contains("Segunda página")) << page2.toStdString();

    // The word's box: 4 cm from the left (113.4 pt), its line 5 cm down (141.7 pt).
    const QString bbox = runTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", file, "-"});
    const QRegularExpression word(
        "xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">MARCA<");
    const auto m = word.match(bbox);
    ASSERT_TRUE(m.hasMatch()) << bbox.toStdString();
    // The left edge must be 4 / 2.54 × 72 = 113.4 pt, within 1 pt.
    EXPECT_NEAR(m.captured(1).toDouble(), 4 / 2.54 * 72, 1.0);
    EXPECT_NEAR(m.captured(2).toDouble(), 5 / 2.54 * 72, 3.0);
    // The bottom must stay within 11.4 pt of the line's top, about one 10-point line of 11.33 pt.
    // This puts the word on the line starting at 5 cm rather than the one below it.
    EXPECT_LT(m.captured(3).toDouble(), 5 / 2.54 * 72 + 11.4);
}

// PicturePrintSurface keeps each page as a QPicture and names the current printer as its device.
// With no printer installed its page is A4.
TEST(PrintSurface, PreviewKeepsOnePictureAPage) {
    PicturePrintSurface preview;
    EXPECT_EQ(preview.deviceName(), PrinterInfo::currentPrinter());
    if (PrinterInfo::installedPrinters().isEmpty()) {
        EXPECT_NEAR(preview.pageWidth(), 21.0, 1e-6);
        EXPECT_NEAR(preview.pageHeight(), 29.7, 1e-6);
    }
    QImage logo(60, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    for (int p = 1; p <= 3; ++p) {
        if (p > 1) preview.newPage();
        // The picture at 4, 1.5 cm sized 12 × 4 cm spans 40 to 160 mm across and 15 to 55 mm down.
        // That is where the pixel checks below look.
        preview.paintPicture(logo, 4, 1.5, 12, 4);
        preview.setCurrentY(6);
        preview.print(QString("Página %1").arg(p));
    }
    const QList<QPicture> pages = preview.pages();
    ASSERT_EQ(pages.size(), 3);
    for (const QPicture& pic : pages) {
        EXPECT_FALSE(pic.isNull());
        EXPECT_FALSE(pic.boundingRect().isEmpty());
    }

    // Drawn at a small scale the page shows the logo where it was painted.
    const QSizeF mm = preview.pageSizeMillimetres();
    QImage sheet(QSize(210, 297), QImage::Format_RGB32);  // 1 pixel a millimetre (A4)
    sheet.fill(Qt::white);
    {
        QPainter p(&sheet);
        // renderPage maps the page's millimetre size onto the target rectangle, here one pixel per
        // millimetre.
        PicturePrintSurface::renderPage(p, pages[1], mm, QRectF(0, 0, mm.width(), mm.height()));
    }
    EXPECT_EQ(sheet.pixelColor(100, 35), QColor(Qt::blue));  // inside 40..160 x 15..55 mm
    EXPECT_EQ(sheet.pixelColor(20, 35), QColor(Qt::white));

    // The text plays back too: dark pixels on its line (6 cm down, 4 mm high).
    QImage text(QSize(420, 594), QImage::Format_RGB32);  // 2 pixels a millimetre
    text.fill(Qt::white);
    {
        QPainter p(&text);
        PicturePrintSurface::renderPage(p, pages[2], mm, QRectF(0, 0, 420, 594));
    }
    int dark = 0;
    // At 2 px/mm the text line at 60 mm starts at row 120, and rows 120 to 127 cover 4 mm. Columns
    // below 50 px stay left of the logo, which starts at 80 px.
    for (int y = 120; y < 128; ++y)
        for (int x = 0; x < 50; ++x) dark += qGray(text.pixel(x, y)) < 128;
    EXPECT_GT(dark, 20);
    int darkElsewhere = 0;
    // Rows 140 to 199 are 70 to 100 mm down, below both the text and the logo, so they must stay
    // blank.
    for (int y = 140; y < 200; ++y)
        for (int x = 0; x < 50; ++x) darkElsewhere += qGray(text.pixel(x, y)) < 128;
    EXPECT_EQ(darkElsewhere, 0);
}

// This runs only where no printer exists. The first begin() raises one warning box and fails.
// Every later call goes on without printing, and a further begin() raises no second box.
TEST(PrintSurface, NoPrinterInstalledIsToldOnceAndNothingBreaks) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed on this machine";
    EXPECT_TRUE(PrinterInfo::installedPrinters().isEmpty());
    EXPECT_EQ(PrinterInfo::currentPrinter(), "");
    EXPECT_FALSE(PrinterInfo::setCurrentPrinter("HP LaserJet"));

    ScriptedDialogs boxes;
    boxes.answer(MsgResult::OK);
    PrinterPrintSurface printer;
    EXPECT_FALSE(printer.begin());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Nenhuma impressora instalada.");
    EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);

    // The printout goes on to its end without another box.
    printer.setCurrentY(5);
    printer.print("linha");
    // The position still advances even though nothing reaches a device.
    EXPECT_GT(printer.currentY(), 5);
    printer.paintPicture(QImage(4, 4, QImage::Format_RGB32), 0, 0, 1, 1);
    printer.newPage();
    EXPECT_EQ(printer.page(), 2);
    printer.endDoc();
    // begin() still fails after endDoc, but the count of boxes stays at one.
    EXPECT_FALSE(printer.begin());
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.allAnswered());
}

// The folders in the path do not exist, so the file cannot be made. print() marks the surface
// failed and inactive, yet still moves the cursor one line down. newPage and endDoc then do no
// harm, and no file appears.
TEST(PrintSurface, PdfThatCannotBeWrittenDrawsNothingAndGoesOn) {
    QTemporaryDir dir;
    PdfPrintSurface pdf(dir.filePath("sem/pasta/os.pdf"));
    pdf.print("linha");
    EXPECT_TRUE(pdf.failed());
    EXPECT_FALSE(pdf.isActive());
    EXPECT_NEAR(pdf.currentY(), pdf.textHeight(), 1e-9);
    pdf.newPage();
    pdf.endDoc();
    EXPECT_FALSE(QFile::exists(dir.filePath("sem/pasta/os.pdf")));
}
