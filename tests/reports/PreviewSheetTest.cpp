// The preview shows each page as the printer prints it: the printer's whole
// sheet, turned as the listing turns it, the drawing where the printer's
// printable area starts, and the last column reachable by scrolling.
#include <QDateEdit>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "common/ReportOutput.h"
#include "platform/Forms.h"
#include "platform/PdfPrintSurface.h"
#include "platform/PrintRecorder.h"
#include "platform/PtBr.h"
#include "platform/SystemPrinter.h"
#include "shell/frmMDI.h"
#include "shell/frmRelaPreVisualiza.h"
#include "support/NewDataFile.h"
#include "support/OperatorSteps.h"
#include "support/ScriptedDialogs.h"
#include "support/Shots.h"
#include "support/TempProgramFolder.h"

namespace {

// A PDF print queue: A4 sheets whose printable area leaves 10 points on every
// side, upright or turned.
class PdfQueue : public PrintRecorder {
  public:
    static constexpr double kMarginMm = 10.0 * 25.4 / 72.0;
    static QSizeF sheetMm(bool turned) { return turned ? QSizeF(297, 210) : QSizeF(210, 297); }

  protected:
    QSizeF pageSizeMm() const override { return sheetMm(landscape()).shrunkBy(pageMarginsMm()); }
    QMarginsF pageMarginsMm() const override {
        return QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm);
    }
};

class PreviewSheet : public ::testing::Test {
  protected:
    void SetUp() override {
        Forms::discardAll();
        // The book of origins is in the data file of this customisation only.
        ArquivoConfig = home.file("config.ini");
        ASSERT_TRUE(WriteIni("Config", "Personalizacao", "1-1"));
        ASSERT_TRUE(openNewDataFile(home, QStringLiteral("Oficina Teste")));
    }
    void TearDown() override {
        Forms::discardAll();
        flushClosed();
        resetProgramValues();
    }

    // Where a printed text ends: the right end of `needle` in the first text
    // of page 1 that holds it, in millimetres from the printable area's left,
    // and the top and foot of its line.
    struct Ink {
        double rightMm = -1;
        double topMm = 0;
        double footMm = 0;
        bool landscape = false;
    };
    static Ink printedEnd(const PrintRecorder& printed, const QString& needle) {
        for (const PrintRecorder::Text& t : printed.pageTexts(1)) {
            const qsizetype at = t.text.indexOf(needle);
            if (at < 0) continue;
            PrintRecorder measure;
            measure.setScaleMode(PrintSurface::Scale::Millimetres);
            measure.setFontName(t.fontName);
            measure.setFontSize(t.fontSize);
            measure.setFontBold(t.bold);
            const double k = t.scale == PrintSurface::Scale::Centimetres ? 10.0 : 1.0;
            const double left = t.x * k;
            return {left + measure.textWidth(t.text.left(at + needle.size())), t.y * k,
                    t.y * k + measure.textHeight(), t.landscape};
        }
        return {};
    }
    // The rightmost dark pixel of the image between the rows top and foot.
    static int rightmostInk(const QImage& image, int top, int foot) {
        int right = -1;
        for (int y = std::max(0, top); y < std::min(image.height(), foot); ++y)
            for (int x = image.width() - 1; x > right; --x)
                if (qGray(image.pixel(x, y)) < 100) {
                    right = x;
                    break;
                }
        return right;
    }

    TempProgramFolder home;
    ScriptedDialogs boxes;
};

}  // namespace

TEST_F(PreviewSheet, EachPageIsThePrintedSheetWithItsLastColumnInReach) {
    const QDate today = QDate::currentDate();
    const QString dbToday = PtBr::toDbDate(today);
    BancoDados().insert("Cheques", {{"CodOs", 0},
                                    {"Data", dbToday},
                                    {"Banco", "BANCO DO BRASIL"},
                                    {"Conta", "12345-6"},
                                    {"Numero", "000123"},
                                    {"Valor", 150.0},
                                    {"Vencimento", dbToday},
                                    {"Pago", 0},
                                    {"Observacoes", "ENTREGUE PELO CLIENTE NA PORTARIA"}});
    BancoDados().insert("LivroOrigem", {{"Data", dbToday},
                                        {"Origem", "VENDA BALCAO"},
                                        {"Dinheiro", 0.0},
                                        {"Avista", 0.0},
                                        {"Aprazo", 0.0},
                                        {"Duplicata", 30.0}});
    const struct Case {
        const char* name;
        std::function<Form*()> open;  // the window that prints and previews
        const char* lastColumn;       // the last column's text on a printed row
        bool landscape;
    } cases[] = {
        {"cheques report",
         [] {
             ModoAbertura = ModoRelaCheques;
             Form* dialog = Forms::show(QStringLiteral("frmRelaSelecaoCheques"));
             if (!dialog) return static_cast<Form*>(nullptr);
             clickButton(dialog, "btnPreenche");
             return Forms::find(QStringLiteral("frmRelatorio"));
         },
         "ENTREGUE PELO CLIENTE NA PORTARIA", true},
        {"book of origins",
         [] {
             ModoAbertura = ModoNormal;
             return Forms::show(QStringLiteral("frmMoviLivroOrigem"));
         },
         "30,00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfQueue printer;
        PrinterOutput::Capture capture(printer);
        Form* owner = c.open();
        ASSERT_NE(owner, nullptr);
        clickButton(owner, "btnPrint");
        ASSERT_EQ(printer.documentsEnded(), 1);
        const Ink printed = printedEnd(printer, QString::fromLatin1(c.lastColumn));
        ASSERT_GT(printed.rightMm, 0) << printer.pageLines(1).join('\n').toStdString();
        ASSERT_EQ(printed.landscape, c.landscape);
        // On paper the text ends inside the sheet.
        const QSizeF sheetMm = PdfQueue::sheetMm(c.landscape);
        ASSERT_LT(PdfQueue::kMarginMm + printed.rightMm, sheetMm.width());

        clickButton(owner, "btnPrevisualizar");
        auto* preview = Forms::find<frmRelaPreVisualiza>();
        ASSERT_NE(preview, nullptr);
        QWidget* page = preview->pic(1);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(preview->pageCount(), printer.pageCount());
        // The page is the printed sheet, turned as printed.
        const double pxPerMm =
            frmRelaPreVisualiza::kTwipsPerMm / frmRelaPreVisualiza::kTwipsPerPixel;
        EXPECT_NEAR(page->width(), sheetMm.width() * pxPerMm, 1);
        EXPECT_NEAR(page->height(), sheetMm.height() * pxPerMm, 1);
        EXPECT_EQ(page->width() > page->height(), c.landscape);
        // The paper holds the whole page.
        EXPECT_TRUE(preview->Papel()->rect().contains(page->geometry()));

        // The last column ends where it ends on paper.
        const int expectedRight =
            qRound((PdfQueue::kMarginMm + printed.rightMm) * page->width() / sheetMm.width());
        const int top = qRound((PdfQueue::kMarginMm + printed.topMm) * pxPerMm) + 1;
        const int foot = qRound((PdfQueue::kMarginMm + printed.footMm) * pxPerMm) - 1;
        EXPECT_LT(expectedRight, page->width());
        EXPECT_NEAR(rightmostInk(page->grab().toImage(), top, foot), expectedRight, 3);

        // Scrolled to the far right and the foot, the operator sees that text
        // and the page's right edge and foot.
        preview->barraLeft()->setValue(preview->barraLeft()->maximum());
        preview->barraTop()->setValue(preview->barraTop()->maximum());
        QWidget* area = preview->findChild<QWidget*>(QStringLiteral("Area"));
        ASSERT_NE(area, nullptr);
        const QPoint pageEnd = page->mapTo(area, QPoint(page->width() - 1, page->height() - 1));
        EXPECT_TRUE(area->rect().contains(pageEnd)) << pageEnd.x() << "," << pageEnd.y();
        preview->barraTop()->setValue(preview->barraTop()->minimum());
        const QPoint textEnd = page->mapTo(area, QPoint(expectedRight, (top + foot) / 2));
        ASSERT_TRUE(area->rect().contains(textEnd)) << textEnd.x() << "," << textEnd.y();
        const QPoint bandTop = page->mapTo(area, QPoint(0, top));
        EXPECT_NEAR(rightmostInk(area->grab().toImage(), bandTop.y(), bandTop.y() + foot - top),
                    textEnd.x(), 3);

        ASSERT_TRUE(preview->unload());
        ASSERT_TRUE(owner->unload());
        flushClosed();
    }
}

// The previews of the cheques report and of the book of origins in the main
// window at 1366 x 768, scrolled to their right edge, and the PDFs of the two
// printouts on a printer with 10-point margins, for a person to look at. Made
// on request, on a 1366x768 X screen:
//   VELUTRA_PICTURES=1 SHOTS_DIR=/tmp/shots QT_QPA_PLATFORM=xcb
//     xvfb-run -s "-screen 0 1366x768x24" tests/test_reports --gtest_filter='*PreviewShots*'
// (one command line).
TEST_F(PreviewSheet, PreviewShots) {
    MAKES_PICTURES_ON_REQUEST();
    const QString dbToday = PtBr::toDbDate(QDate::currentDate());
    for (int i = 0; i < 3; ++i)
        BancoDados().insert("Cheques", {{"CodOs", 0},
                                        {"Data", dbToday},
                                        {"Banco", "BANCO DO BRASIL"},
                                        {"Conta", "12345-6"},
                                        {"Numero", QStringLiteral("00012%1").arg(i)},
                                        {"Valor", 150.0 * (i + 1)},
                                        {"Vencimento", dbToday},
                                        {"Pago", i == 0 ? -1 : 0},
                                        {"Observacoes", "ENTREGUE PELO CLIENTE NA PORTARIA"}});
    BancoDados().insert("LivroOrigem", {{"Data", dbToday},
                                        {"Origem", "VENDA BALCAO"},
                                        {"Dinheiro", 120.0},
                                        {"Avista", 0.0},
                                        {"Aprazo", 0.0},
                                        {"Duplicata", 30.0}});
    if (!BancoDados().hasTable(QStringLiteral("Senha"))) {
        ASSERT_TRUE(CreateSenhaTable(BancoDados()));
    }
    ASSERT_TRUE(BancoDados().exec(
        "INSERT INTO Senha (Codigo, Nome, Senha, Admin) VALUES (1, 'CHEFE', 'x', 1)"));
    CodOperador = 1;
    boxes.setLenient(true);
    frmMDI main;
    main.MDIForm_Load();
    main.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    main.show();
    QTest::qWait(200);
    const QString dir = Shots::dir(QStringLiteral("/tmp/shots-preview"));
    const auto shot = [&](const QString& name) {
        QTest::qWait(300);
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/" + name));
    };
    const QMarginsF margins(PdfQueue::kMarginMm, PdfQueue::kMarginMm, PdfQueue::kMarginMm,
                            PdfQueue::kMarginMm);
    const auto previewAndPrint = [&](Form* owner, const QString& name) {
        ASSERT_NE(owner, nullptr);
        auto pdf = std::make_shared<PdfPrintSurface>(dir + "/" + name + ".pdf", margins);
        SystemPrinter::setOpener([pdf](const QString&) { return pdf; });
        clickButton(owner, "btnPrint");
        clickButton(owner, "btnPrevisualizar");
        auto* preview = Forms::find<frmRelaPreVisualiza>();
        ASSERT_NE(preview, nullptr);
        shot(name + "-preview.png");
        preview->barraLeft()->setValue(preview->barraLeft()->maximum());
        shot(name + "-preview-right.png");
        SystemPrinter::setOpener({});
        Forms::discardAll();
    };
    // The payables report after its preview is closed: the report alone.
    main.item(QStringLiteral("itmRelaContasPagarReceber"))->trigger();
    Form* accounts = Forms::find(QStringLiteral("frmRelaSelecaoContasPR"));
    ASSERT_NE(accounts, nullptr);
    clickButton(accounts, "btnPreenche");
    Form* report = Forms::find(QStringLiteral("frmRelatorio"));
    ASSERT_NE(report, nullptr);
    clickButton(report, "btnPrevisualizar");
    clickButton(Forms::find(QStringLiteral("frmRelaPreVisualiza")), "btnVoltar");
    shot("accounts-after-preview.png");
    Forms::discardAll();

    main.item(QStringLiteral("itmRelaCheques"))->trigger();
    Form* dialog = Forms::find(QStringLiteral("frmRelaSelecaoCheques"));
    ASSERT_NE(dialog, nullptr);
    clickButton(dialog, "btnPreenche");
    previewAndPrint(Forms::find(QStringLiteral("frmRelatorio")), "cheques");
    main.item(QStringLiteral("itmMoviOrigem"))->trigger();
    previewAndPrint(Forms::find(QStringLiteral("frmMoviLivroOrigem")), "origins");
}
