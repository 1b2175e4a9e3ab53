/*
 * Tests PrintReportPage, which lays a ReportPage layout out over rows, sends the pages to a
 * destination code and returns the page count. With DestinoImpressora the pages go to the printer,
 * which is read here from a PrintRecorder through PrinterOutput::Capture. With
 * DestinoPreVisualizacao they land in the frmRelaPreVisualiza form under the given owner. The
 * other codes tried return 0 and produce nothing. The row counts are set against 50 rows a page:
 * 51 rows make 2 pages, 101 make 3, and 120 make pages of 50, 50 and 20.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "ModelWorkshopFixture.h"
#include "common/Modulo.h"
#include "common/PaginaRelatorio.h"
#include "common/ReportOutput.h"
#include "platform/ChangeLabel.h"
#include "platform/Forms.h"
#include "platform/PrintRecorder.h"
#include "shell/frmRelaPreVisualiza.h"
#include "support/TempProgramFolder.h"

namespace {

// A single row line with two fields, column 0 padded right to 4 characters and column 1 to 20,
// under one title line and one header line.
ReportPage::Layout listing() {
    ReportPage::Layout page;
    page.title = {QStringLiteral("LISTAGEM")};
    page.header = {QStringLiteral("COD   - NOME")};
    page.rowLines = {{{0, 4, ReportPage::Fit::PadRight}, {1, 20, ReportPage::Fit::PadRight}}};
    return page;
}

// n rows of a number and NOME with that number, counting from 1.
QList<QStringList> rows(int n) {
    QList<QStringList> out;
    for (int i = 1; i <= n; ++i) out.append({QString::number(i), QStringLiteral("NOME %1").arg(i)});
    return out;
}

class ReportOutputTest : public ModelWorkshopFixture {};

}  // namespace

TEST_F(ReportOutputTest, ThePrinterGetsThePagesAndTheEndOfTheDocument) {
    PrintRecorder printer;
    PrinterOutput::Capture capture(printer);
    EXPECT_EQ(PrintReportPage(DestinoImpressora, listing(), rows(51), QStringLiteral("frmX")), 2);
    EXPECT_EQ(printer.pageCount(), 2);
    EXPECT_EQ(printer.documentsEnded(), 1);
    // Page 1's recorded lines include Oficina Modelo, which the layout does not hold, so
    // PrintReportPage adds it to the page.
    EXPECT_TRUE(printer.pageLines(1).join('\n').contains("Oficina Modelo"));
}

TEST_F(ReportOutputTest, ThePreviewHoldsOnePicturePerPageAndOtherCodesDoNothing) {
    PrintRecorder printer;
    PrinterOutput::Capture capture(printer);
    EXPECT_EQ(PrintReportPage(DestinoPreVisualizacao, listing(), rows(101),
                              QStringLiteral("frmMoviCaixa")),
              3);
    auto* preview = Forms::find<frmRelaPreVisualiza>();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->pageCount(), 3);
    EXPECT_EQ(preview->ownerForm(), "frmMoviCaixa");
    EXPECT_EQ(preview->control<QLabel>(QStringLiteral("lblPaginas"))->text(), "3");
    EXPECT_TRUE(preview->pic(1)->isVisible());
    EXPECT_FALSE(preview->pic(2)->isVisible());
    EXPECT_EQ(printer.pageCount(), 0);  // nothing went to the printer

    // The codes other than the two destinations return 0 and leave both the printer and the
    // existing preview untouched.
    for (qint32 code : {0, 1, 2, 3, 6}) {
        EXPECT_EQ(PrintReportPage(code, listing(), rows(3), QStringLiteral("frmX")), 0);
    }
    EXPECT_EQ(printer.pageCount(), 0);
    EXPECT_EQ(preview->pageCount(), 3);
}

// The preview draws a listing's pages when they are first shown: page 1 at
// once, a later page when the operator turns to it, each with its own rows.
TEST_F(ReportOutputTest, ThePreviewDrawsEachPageOfAListingWhenItIsShown) {
    ASSERT_EQ(PrintReportPage(DestinoPreVisualizacao, listing(), rows(120),
                              QStringLiteral("frmMoviCaixa")),
              3);
    auto* preview = Forms::find<frmRelaPreVisualiza>();
    ASSERT_TRUE(preview);
    const auto inked = [](QWidget* page) {
        const QImage img = page->grab().toImage();
        int dark = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) ++dark;
        return dark;
    };
    // Setting the page label's text is enough to turn the preview to page 3.
    preview->control<ChangeLabel>(QStringLiteral("lblPagina"))->setText(QStringLiteral("3"));
    EXPECT_TRUE(preview->pic(3)->isVisible());
    EXPECT_FALSE(preview->pic(1)->isVisible());
    // Page 3 holds 120 - 100 = 20 rows and page 1 holds 50, so page 1 must have more dark pixels.
    const int last = inked(preview->pic(3));   // 20 rows
    const int first = inked(preview->pic(1));  // 50 rows
    EXPECT_GT(last, 0);
    EXPECT_GT(first, last);
}
