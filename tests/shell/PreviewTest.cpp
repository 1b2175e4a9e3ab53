/*
 * Drives the print preview window through its public calls and its buttons, labels and scroll
 * bars. Each test takes the preview from Forms, draws pages on the surface that beginPreview
 * returns, then calls showPreview, which returns the page count. It then reads the labels, the
 * page pictures (pic(0) is a hidden template, pic(1) onward are the pages) and the size and
 * position of the paper widget. PreviewOwnerForm, registered under two names, plays the window
 * that drew the pages, so print requests can be counted on its hidden label. Sizes are checked in
 * twips at 15 twips a pixel, against the current printer's sheet as currentPrinterSheet reads it.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>

#include "ModelWorkshopFixture.h"
#include "common/Modulo.h"
#include "platform/ChangeLabel.h"
#include "platform/Forms.h"
#include "platform/PrintSurface.h"
#include "platform/PrinterPrintSurface.h"
#include "shell/PrintRequest.h"
#include "shell/frmRelaPreVisualiza.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

namespace {

// A window that owns a report: its hidden print label counts the requests and
// its change "prints" the report (here: counts the printings).
class PreviewOwnerForm : public Form {
  public:
    // The label starts at "0" and stays hidden. Each changed signal adds one to printings, so a
    // test can tell the request, held in the label text, from the printing, held in the counter.
    // Tests that set the text by hand reset printings afterwards.
    PreviewOwnerForm() {
        lblPrint = new ChangeLabel(QStringLiteral("0"), this);
        lblPrint->setObjectName(QStringLiteral("lblPrint"));
        lblPrint->hide();
        connect(lblPrint, &ChangeLabel::changed, this, [this] { ++printings; });
    }
    ChangeLabel* lblPrint = nullptr;
    // Number of changed signals seen from lblPrint, standing for printings of the report.
    int printings = 0;
};

const QString kOwner = QStringLiteral("frmTestePreviewDono");
const QString kOtherOwner = QStringLiteral("frmTestePreviewOutro");
// Registers both owner names once, during static initialisation, so Forms can create either by
// name. SetUp asserts the result before each test.
const bool ownersRegistered = [] {
    Forms::registerForm(kOwner, [] { return new PreviewOwnerForm; });
    Forms::registerForm(kOtherOwner, [] { return new PreviewOwnerForm; });
    return true;
}();

// The current printer's whole sheet upright and the margins around its
// printable area, as the printer's driver gives them (A4 with no margins when
// no printer is installed): what the preview's page is drawn on, whatever
// printer this machine has and whichever way its pages are turned by default.
struct PrinterSheet {
    QSizeF sheetMm{210.0, 297.0};
    QMarginsF marginsMm;
};
// Keeps the A4 defaults when no printer is current or the driver reports an empty sheet or
// printable area. Example: a 210 mm wide sheet whose printable area runs from 4.2 to 205.8 mm
// gives left and right margins of 4.2 mm.
PrinterSheet currentPrinterSheet() {
    PrinterSheet out;
    const QString name = PrinterInfo::currentPrinter();
    if (name.isEmpty()) return out;
    QPrinter printer(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    // With full page off, paintRect is the printable area inside the margins rather than the whole
    // sheet. Forcing portrait keeps the measured sheet upright whatever the driver's default
    // orientation is.
    printer.setFullPage(false);
    printer.setPageOrientation(QPageLayout::Portrait);
    const QPageLayout layout = printer.pageLayout();
    const QRectF sheet = layout.fullRect(QPageLayout::Millimeter);
    const QRectF printable = layout.paintRect(QPageLayout::Millimeter);
    if (sheet.isEmpty() || printable.isEmpty()) return out;
    out.sheetMm = sheet.size();
    out.marginsMm = QMarginsF(printable.left() - sheet.left(), printable.top() - sheet.top(),
                              sheet.right() - printable.right(),
                              sheet.bottom() - printable.bottom());
    return out;
}

class PreviewTest : public ModelWorkshopFixture {
  protected:
    // Checks the owners' registration before the fixture's own set-up runs.
    void SetUp() override {
        ASSERT_TRUE(ownersRegistered);
        ModelWorkshopFixture::SetUp();
    }

    frmRelaPreVisualiza* preview() { return Forms::get<frmRelaPreVisualiza>(); }

    // Draws `pages` pages, each with its number and a line across its top.
    static void drawPages(PrintSurface& out, int pages) {
        out.setScaleMode(PrintSurface::Scale::Centimetres);
        out.setFontName(QStringLiteral("Courier New"));
        out.setFontSize(10);
        for (int p = 1; p <= pages; ++p) {
            // newPage is called only between pages, so n pages need n - 1 calls; the first page
            // exists as soon as beginPreview returns.
            if (p > 1) out.newPage();
            out.line(1, 1, 19, 1);
            out.setCurrentX(2);
            out.setCurrentY(2);
            out.print(QStringLiteral("PÁGINA %1").arg(p));
        }
    }

    // Looks up a label on the preview by object name and returns its text; lblPagina holds the
    // page on view and lblPaginas the page count.
    static QString text(frmRelaPreVisualiza* f, const char* label) {
        return f->control<QLabel>(QString::fromLatin1(label))->text();
    }
    // Left-clicks the named push button as a user would, so its click handler runs.
    static void click(frmRelaPreVisualiza* f, const char* button) {
        QTest::mouseClick(f->control<QPushButton>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    // The page numbers on view.
    static QList<int> visiblePages(frmRelaPreVisualiza* f) {
        // Starts at 0, so a template page that was left shown would be caught too. pic(n) may be
        // null for numbers past the drawing. isVisibleTo(f) judges visibility relative to the
        // preview, whether or not the preview window is on screen.
        QList<int> out;
        for (int n = 0; n <= f->pageCount(); ++n)
            if (f->pic(n) && f->pic(n)->isVisibleTo(f)) out.append(n);
        return out;
    }
    static bool hasInk(QWidget* page) {
        // Renders the widget and reports whether any pixel is darker than mid grey (qGray below
        // 128), so a page showing only its white background counts as blank.
        const QImage img = page->grab().toImage();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) return true;
        return false;
    }
};

}  // namespace

TEST_F(PreviewTest, LoadShowsThePrinterAndSizesTheSheetToItsPage) {
    frmRelaPreVisualiza* f = preview();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Oficina Modelo [Pré-Visualizar impressão]"));
    // Equals whatever PrinterInfo reports as the current printer, an empty name included.
    EXPECT_EQ(text(f, "lblPrinter"), PrinterInfo::currentPrinter());
    EXPECT_EQ(text(f, "lblPagina"), "1");
    EXPECT_EQ(text(f, "lblPaginas"), "1");
    EXPECT_FALSE(f->control<QPushButton>("btnPrint")->isHidden());

    // The page is the printer's whole sheet, margins included.
    const QSizeF mm = currentPrinterSheet().sheetMm;
    // Millimetres to twips at 1440 twips an inch and 25.4 mm an inch. On the A4 fallback, 210 mm
    // gives about 11906 twips, so pic(0) is about 794 px wide and Papel about (11906 + 250) / 15 ≈
    // 810 px. 297 mm gives about 16838 twips, or 1123 px high.
    const double pageWidthTw = mm.width() * 1440.0 / 25.4;
    const double pageHeightTw = mm.height() * 1440.0 / 25.4;
    // The template page and the paper, 250 twips wider than the page, at 15 twips a pixel.
    EXPECT_NEAR(f->pic(0)->width(), pageWidthTw / 15, 1);
    EXPECT_NEAR(f->pic(0)->height(), pageHeightTw / 15, 1);
    EXPECT_TRUE(f->pic(0)->isHidden());
    EXPECT_NEAR(f->Papel()->width(), (pageWidthTw + 250) / 15, 1);
    EXPECT_NEAR(f->Papel()->height(), pageHeightTw / 15, 1);

    // The scroll bars start at -176 twips: the sheet sits inside the grey area.
    EXPECT_EQ(f->barraLeft()->value(), -176);
    EXPECT_EQ(f->barraTop()->value(), -176);
    EXPECT_EQ(f->barraTop()->maximum(), 12100);
    EXPECT_EQ(f->barraLeft()->maximum(), 1760);
    EXPECT_EQ(f->Papel()->pos(), QPoint(12, 12));
}

TEST_F(PreviewTest, PagesOneAtATimeWithinTheDrawing) {
    frmRelaPreVisualiza* f = preview();
    drawPages(f->beginPreview(kOwner), 3);
    // showPreview returns the number of pages drawn and puts the window on screen.
    EXPECT_EQ(f->showPreview(), 3);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(text(f, "lblPaginas"), "3");
    EXPECT_EQ(text(f, "lblPagina"), "1");
    // Only page 1 is visible at first; the others stay hidden until the operator turns to them.
    EXPECT_EQ(visiblePages(f), QList<int>{1});

    click(f, "btnBack");  // nothing before page 1
    EXPECT_EQ(text(f, "lblPagina"), "1");
    EXPECT_EQ(visiblePages(f), QList<int>{1});

    click(f, "btnNext");
    click(f, "btnNext");
    EXPECT_EQ(text(f, "lblPagina"), "3");
    EXPECT_EQ(visiblePages(f), QList<int>{3});

    click(f, "btnNext");  // nothing after the last page
    EXPECT_EQ(text(f, "lblPagina"), "3");
    EXPECT_EQ(visiblePages(f), QList<int>{3});

    click(f, "btnBack");
    EXPECT_EQ(text(f, "lblPagina"), "2");
    EXPECT_EQ(visiblePages(f), QList<int>{2});
}

TEST_F(PreviewTest, OnePageDrawingLeavesBothPageButtonsWithoutEffect) {
    frmRelaPreVisualiza* f = preview();
    drawPages(f->beginPreview(kOwner), 1);
    EXPECT_EQ(f->showPreview(), 1);
    click(f, "btnNext");
    click(f, "btnBack");
    EXPECT_EQ(text(f, "lblPagina"), "1");
    EXPECT_EQ(text(f, "lblPaginas"), "1");
    EXPECT_EQ(visiblePages(f), QList<int>{1});
}

TEST_F(PreviewTest, EachPageShowsItsOwnDrawing) {
    frmRelaPreVisualiza* f = preview();
    PrintSurface& out = f->beginPreview(kOwner);
    out.box(1, 1, 19, 5);  // page 1: a box
    out.newPage();         // page 2: blank
    out.newPage();
    out.line(1, 20, 19, 20);  // page 3: a line
    ASSERT_EQ(f->showPreview(), 3);
    // Page 2 has nothing drawn between its two newPage calls, so its picture must have no dark
    // pixel at all.
    EXPECT_TRUE(hasInk(f->pic(1)));
    EXPECT_FALSE(hasInk(f->pic(2)));
    EXPECT_TRUE(hasInk(f->pic(3)));
    // Ink where the page put it: the line of page 3 is 20 cm below the top of
    // the printable area (the sheet's top margin above it), not at the top.
    const QImage page3 = f->pic(3)->grab().toImage();
    const double topMm = currentPrinterSheet().marginsMm.top();
    // The pixel row where the page 3 line is expected: the top margin plus 200 mm, in twips, at 15
    // twips a pixel. With the A4 fallback and no margin, 200 * 1440 / 25.4 / 15 ≈ 755.9, truncated
    // to 755.
    const int lineRow = static_cast<int>((topMm + 200.0) * 1440.0 / 25.4 / 15.0);
    bool inkNearLine = false;
    // Seven rows around the expected one, down the middle column, allow for rounding and for the
    // line's width.
    for (int y = lineRow - 3; y <= lineRow + 3; ++y)
        if (qGray(page3.pixel(page3.width() / 2, y)) < 128) inkNearLine = true;
    EXPECT_TRUE(inkNearLine);
    // Halfway down to the line, the middle column must be light, so the ink is not sitting near
    // the page's top.
    EXPECT_GT(qGray(page3.pixel(page3.width() / 2, lineRow / 2)), 128);
}

TEST_F(PreviewTest, ChangingPageKeepsTheSheetWhereItWasScrolled) {
    frmRelaPreVisualiza* f = preview();
    drawPages(f->beginPreview(kOwner), 2);
    f->showPreview();
    f->barraTop()->setValue(1200);
    f->barraLeft()->setValue(600);
    // Consistent with the paper sitting at minus the bar value over 15 px on each axis: 600 / 15 =
    // 40 across from barraLeft and 1200 / 15 = 80 down from barraTop. The starting -176 likewise
    // gives about 12.
    EXPECT_EQ(f->Papel()->pos(), QPoint(-40, -80));
    click(f, "btnNext");
    EXPECT_EQ(visiblePages(f), QList<int>{2});
    // The page turn swaps the visible page without resetting the bars or moving the paper.
    EXPECT_EQ(f->Papel()->pos(), QPoint(-40, -80));
}

TEST_F(PreviewTest, PrintAsksTheWindowThatDrewThePagesWhateverTheModeIsNow) {
    // Opening the owner first keeps a pointer to the very instance whose label the preview must
    // change.
    auto* owner = static_cast<PreviewOwnerForm*>(Forms::get(kOwner));
    ASSERT_NE(owner, nullptr);
    // The other owner is opened too, so a request sent to the wrong window would show on its
    // label.
    Forms::get(kOtherOwner);

    frmRelaPreVisualiza* f = preview();
    drawPages(f->beginPreview(kOwner), 2);
    f->showPreview();
    // Printing from page 2 shows that the page on view does not decide which owner is asked.
    click(f, "btnNext");
    // Another window set another mode while the preview stayed open.
    ModoAbertura = ModoRelaLivroCaixa;

    // Each click raises the owner's label by one, and that change counts as one printing.
    click(f, "btnPrint");
    EXPECT_EQ(owner->lblPrint->text(), "1");
    click(f, "btnPrint");
    EXPECT_EQ(owner->lblPrint->text(), "2");
    EXPECT_EQ(owner->printings, 2);
    auto* other = static_cast<PreviewOwnerForm*>(Forms::find(kOtherOwner));
    EXPECT_EQ(other->lblPrint->text(), "0");
    EXPECT_EQ(other->printings, 0);

    // The preview stays open and unchanged.
    EXPECT_TRUE(Forms::isOpen(QStringLiteral("frmRelaPreVisualiza")));
    EXPECT_EQ(text(f, "lblPagina"), "2");
    EXPECT_EQ(text(f, "lblPaginas"), "2");
    // No message box appeared along the way.
    EXPECT_EQ(boxes_.count(), 0);
}

TEST_F(PreviewTest, OwnerNotNamedIsTheOwnerOfTheModeWhileDrawing) {
    frmRelaPreVisualiza* f = preview();
    ModoAbertura = ModoRelaLivroOrigem;
    // No owner is named here, so the owner must come from ModoAbertura as it stood while drawing.
    // That is frmMoviLivroOrigem, not the mode restored before showPreview.
    drawPages(f->beginPreview(), 1);
    ModoAbertura = ModoNormal;
    f->showPreview();
    EXPECT_EQ(f->ownerForm(), QStringLiteral("frmMoviLivroOrigem"));
}

TEST_F(PreviewTest, ReportOwnerFollowsTheOpeningMode) {
    // Modes without a window of their own, ModoNormal included, fall to frmRelatorio.
    const struct {
        qint16 mode;
        const char* owner;
    } cases[] = {
        {ModoRelaLivroCaixa, "frmMoviCaixa"},
        {ModoConsultaNotasFornecedor, "frmMoviEntradaPecaConsultaFornecedor"},
        {ModoRelaLivroOrigem, "frmMoviLivroOrigem"},
        {ModoNormal, "frmRelatorio"},
        {ModoRelaVisitasVeiculos, "frmRelatorio"},
        {ModoRelaEstoqueGeral, "frmRelatorio"},
        {ModoRelaPecas, "frmRelatorio"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportOwnerForMode(c.mode), QString::fromLatin1(c.owner)) << c.mode;
}

TEST_F(PreviewTest, PrintRequestCountsFromWhatTheLabelHolds) {
    auto* owner = static_cast<PreviewOwnerForm*>(Forms::get(kOwner));
    // A numeric label is incremented: 9 becomes 10.
    owner->lblPrint->setText(QStringLiteral("9"));
    owner->printings = 0;
    EXPECT_EQ(PedidoImpressao(kOwner), PrintRequestResult::Sent);
    EXPECT_EQ(owner->lblPrint->text(), "10");
    // Text that is not a number counts as 0, so the request writes 1 and raises exactly one
    // printing.
    owner->lblPrint->setText(QStringLiteral("x"));
    owner->printings = 0;
    EXPECT_EQ(PedidoImpressao(kOwner), PrintRequestResult::Sent);
    EXPECT_EQ(owner->lblPrint->text(), "1");
    EXPECT_EQ(owner->printings, 1);
}

TEST_F(PreviewTest, PrintAfterTheOwnerClosedSaysSoAndPrintsNothing) {
    Form* owner = Forms::get(kOwner);
    frmRelaPreVisualiza* f = preview();
    drawPages(f->beginPreview(kOwner), 1);
    f->showPreview();
    // Once unloaded, the owner is closed while the preview still names it as the window that drew
    // the pages.
    ASSERT_TRUE(owner->unload());
    EXPECT_FALSE(Forms::isOpen(kOwner));

    // The OK reply is scripted before the click because the warning box the click raises waits for
    // an answer.
    boxes_.answer(MsgResult::OK);
    click(f, "btnPrint");
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(boxes_.last().title, QStringLiteral("Oficina Modelo"));
    EXPECT_TRUE(boxes_.last().text.contains(QStringLiteral("foi fechado")));
    // The owner was not opened again behind the operator's back.
    EXPECT_FALSE(Forms::isOpen(kOwner));
}

TEST_F(PreviewTest, OrderAndQuotePreviewsHaveNoPrintButton) {
    frmRelaPreVisualiza* f = preview();
    // An empty owner with the button flag false hides the Print button.
    drawPages(f->beginPreview(QString(), /*printButton=*/false), 2);
    f->showPreview();
    EXPECT_TRUE(f->control<QPushButton>("btnPrint")->isHidden());

    // A report drawn next in the same window offers it again.
    drawPages(f->beginPreview(kOwner, true), 1);
    f->showPreview();
    EXPECT_FALSE(f->control<QPushButton>("btnPrint")->isHidden());

    // And a fresh opening always starts with it.
    drawPages(f->beginPreview(QString(), false), 1);
    f->showPreview();
    // Unloading and fetching the preview again gives a form with no pages and the Print button
    // back, whatever the last drawing set.
    ASSERT_TRUE(f->unload());
    frmRelaPreVisualiza* again = preview();
    EXPECT_NE(again, nullptr);
    EXPECT_FALSE(again->control<QPushButton>("btnPrint")->isHidden());
    EXPECT_EQ(again->pageCount(), 0);
}

TEST_F(PreviewTest, NewDrawingReplacesThePagesOfTheEarlierOne) {
    frmRelaPreVisualiza* f = preview();
    drawPages(f->beginPreview(kOwner), 3);
    f->showPreview();
    click(f, "btnNext");
    click(f, "btnNext");
    ASSERT_EQ(text(f, "lblPagina"), "3");

    // Drawing again while page 3 is on view: the page count, the current page and the owner all
    // follow the new drawing.
    drawPages(f->beginPreview(kOtherOwner), 1);
    EXPECT_EQ(f->showPreview(), 1);
    EXPECT_EQ(text(f, "lblPaginas"), "1");
    EXPECT_EQ(text(f, "lblPagina"), "1");
    // Pictures for pages past the new count are gone, not merely hidden.
    EXPECT_EQ(f->pic(2), nullptr);
    EXPECT_EQ(visiblePages(f), QList<int>{1});
    EXPECT_EQ(f->ownerForm(), kOtherOwner);
    // With one page left, btnNext stays on page 1, so the old count of 3 was not kept.
    click(f, "btnNext");
    EXPECT_EQ(text(f, "lblPagina"), "1");
}

TEST_F(PreviewTest, DrawingNothingShowsOneBlankPage) {
    frmRelaPreVisualiza* f = preview();
    // beginPreview alone, with nothing drawn, still yields one blank page.
    f->beginPreview(kOwner);
    EXPECT_EQ(f->showPreview(), 1);
    EXPECT_EQ(text(f, "lblPaginas"), "1");
    EXPECT_FALSE(hasInk(f->pic(1)));
}

TEST_F(PreviewTest, HomeEndPageKeysAndTheWheelMoveThroughALongReport) {
    frmRelaPreVisualiza* f = preview();
    drawPages(f->beginPreview(kOwner), 40);
    ASSERT_EQ(f->showPreview(), 40);
    // Key clicks need the window active; the test stops if activation never comes.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // The keys reach the window from the button that has the focus.
    auto* next = f->control<QPushButton>("btnNext");
    next->setFocus();
    // Each key with the page it must lead to from the one before: End and Home jump to the ends,
    // and PageDown and PageUp move one page and stop at 40 and 1.
    const struct {
        Qt::Key key;
        const char* page;
    } steps[] = {
        {Qt::Key_End, "40"},      {Qt::Key_PageDown, "40"}, {Qt::Key_PageUp, "39"},
        {Qt::Key_PageUp, "38"},   {Qt::Key_Home, "1"},      {Qt::Key_PageUp, "1"},
        {Qt::Key_PageDown, "2"},  {Qt::Key_PageDown, "3"},  {Qt::Key_End, "40"},
    };
    for (const auto& step : steps) {
        QTest::keyClick(next, step.key);
        EXPECT_EQ(text(f, "lblPagina"), step.page) << step.key;
        // After each key, exactly the page named in the label is visible.
        EXPECT_EQ(visiblePages(f), QList<int>{text(f, "lblPagina").toInt()});
    }

    // The wheel over the sheet scrolls it down to its foot, then turns to the
    // next page from its top; turned up, back to the foot of the page before.
    QTest::keyClick(next, Qt::Key_Home);
    QWidget* view = f->control<QWidget>("Area");
    const auto wheel = [&](int notches) {
        // To the widget under the mouse in the middle of the viewing area,
        // where the page on view is.
        const QPoint inWindow = view->mapTo(f, view->rect().center());
        QWidget* under = f->childAt(inWindow);
        ASSERT_NE(under, nullptr);
        const QPoint at = under->mapFrom(f, inWindow);
        // angleDelta of 120 per notch, the usual step for one wheel notch; a negative count turns
        // the wheel towards the user, which scrolls down.
        QWheelEvent e(QPointF(at), QPointF(under->mapToGlobal(at)), QPoint(),
                      QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        // Marked spontaneous, as events from the window system are, then delivered straight to the
        // widget under the point.
        QSpontaneKeyEvent::setSpontaneous(&e);
        QCoreApplication::sendEvent(under, &e);
    };
    int notches = 0;
    wheel(-1);
    ++notches;
    // One notch moves the vertical bar one single step down from its minimum without turning the
    // page.
    EXPECT_EQ(f->barraTop()->value(), f->barraTop()->minimum() + f->barraTop()->singleStep());
    // Keeps turning down until the page changes, capped at 100 notches so a preview that never
    // turns cannot hang the test.
    while (text(f, "lblPagina") == "1" && notches < 100) {
        wheel(-1);
        ++notches;
    }
    EXPECT_EQ(text(f, "lblPagina"), "2");
    EXPECT_GT(notches, 1);  // the sheet scrolled before the page turned
    // The next page opens scrolled to its top.
    EXPECT_EQ(f->barraTop()->value(), f->barraTop()->minimum());
    ASSERT_EQ(visiblePages(f), QList<int>{2});
    // One notch up at the top of page 2 goes back to page 1, scrolled to its foot.
    wheel(1);
    EXPECT_EQ(text(f, "lblPagina"), "1");
    EXPECT_EQ(f->barraTop()->value(), f->barraTop()->maximum());
    EXPECT_EQ(visiblePages(f), QList<int>{1});
}

TEST_F(PreviewTest, EscapeAndVoltarCloseThePreviewWithItsPages) {
    // Runs once closing with Escape and once with the Voltar button; each pass fetches the preview
    // afresh because the previous pass closed it.
    for (bool escape : {true, false}) {
        frmRelaPreVisualiza* f = preview();
        drawPages(f->beginPreview(kOwner), 2);
        f->showPreview();
        f->activateWindow();
        if (escape)
            QTest::keyClick(f->control<QPushButton>("btnNext"), Qt::Key_Escape);
        else
            click(f, "btnVoltar");
        // Closed means Forms no longer lists the preview as open; streaming escape names the pass.
        EXPECT_FALSE(Forms::isOpen(QStringLiteral("frmRelaPreVisualiza"))) << escape;
    }
}

TEST_F(PreviewTest, WiderPagesOfAReportKeepTheirSize) {
    frmRelaPreVisualiza* f = preview();
    PrintSurface& out = f->beginPreview(kOwner);
    // The page and paper sizes are overridden after beginPreview but before drawing: the page is
    // 2000 twips wider than the printer's page, the paper is 13000 twips (about 867 px) and the
    // horizontal bar range is wider.
    const QSizeF page = f->printerPageTwips();
    f->setPageSizeTwips(page.width() + 2000, page.height());
    f->setPaperSizeTwips(13000, page.height());
    f->barraLeft()->setMaximum(2600);
    drawPages(out, 2);
    f->showPreview();
    // showPreview must keep the sizes that were set, for the drawn pages and the template alike,
    // rather than reset them to the printer's.
    EXPECT_NEAR(f->pic(1)->width(), (page.width() + 2000) / 15, 1);
    EXPECT_NEAR(f->pic(2)->width(), (page.width() + 2000) / 15, 1);
    EXPECT_NEAR(f->pic(0)->width(), (page.width() + 2000) / 15, 1);
    EXPECT_NEAR(f->Papel()->width(), 13000 / 15, 1);
    EXPECT_EQ(f->barraLeft()->maximum(), 2600);
}

TEST_F(PreviewTest, InTheMainWindowItsFrameCannotBeMaximisedOrMinimised) {
    QMdiArea area;
    area.resize(1000, 800);
    area.show();
    // With an MDI area set, the preview opens as a subwindow of it, reached through subWindow().
    Forms::setMdiArea(&area);
    frmRelaPreVisualiza* f = preview();
    drawPages(f->beginPreview(kOwner), 1);
    f->showPreview();
    QMdiSubWindow* sub = f->subWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    // The forms are discarded while the local area still exists, and the area is unset so later
    // tests do not reach it after it is destroyed.
    Forms::discardAll();
    Forms::setMdiArea(nullptr);
}

// However small the window is made, the scroll bars reach the sheet's right
// edge and foot, upright or turned, and a drawing turned to landscape shows the
// printer's sheet turned.
TEST_F(PreviewTest, TheBarsReachTheSheetsEdgesAtAnyWindowSize) {
    for (bool turned : {false, true}) {
        SCOPED_TRACE(turned);
        frmRelaPreVisualiza* f = preview();
        PrintSurface& out = f->beginPreview(kOwner);
        // The sheet from printerPageTwips stays upright, so for a landscape drawing the page
        // picture's width and height are swapped against it.
        out.setLandscape(turned);
        drawPages(out, 1);
        f->showPreview();
        const QSizeF sheet = f->printerPageTwips();
        EXPECT_NEAR(f->pic(1)->width(), (turned ? sheet.height() : sheet.width()) / 15, 1);
        EXPECT_NEAR(f->pic(1)->height(), (turned ? sheet.width() : sheet.height()) / 15, 1);
        // Checked as lower bounds, not exact ranges.
        EXPECT_EQ(f->barraLeft()->maximum() >= (turned ? 8066 : 1760), true);
        EXPECT_EQ(f->barraTop()->maximum() >= (turned ? 7137 : 12100), true);
        for (const QSize size : {QSize(860, 640), QSize(520, 420)}) {
            f->resize(size);
            // Lets the resize take effect before the bars are moved and read.
            QCoreApplication::processEvents();
            QWidget* area = f->control<QWidget>("Area");
            f->barraLeft()->setValue(f->barraLeft()->maximum());
            f->barraTop()->setValue(f->barraTop()->maximum());
            // The paper's bottom-right pixel in the viewing area's coordinates; with both bars at
            // maximum it must lie inside the area.
            const QPoint corner =
                f->Papel()->mapTo(area, QPoint(f->Papel()->width() - 1, f->Papel()->height() - 1));
            EXPECT_TRUE(area->rect().contains(corner))
                << size.width() << "x" << size.height() << ": " << corner.x() << "," << corner.y();
        }
        // Each pass unloads the preview so that the next pass starts from a fresh one.
        ASSERT_TRUE(f->unload());
    }
}
