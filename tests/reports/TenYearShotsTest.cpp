// Pictures of the main window at the screen's size with the report windows
// over the generated ten-year workshop, and the PDF of the ten-year parts-sold
// report, for a person to look at. Made on request, on a 1366x768 X screen:
//   VELUTRA_PICTURES=1 WORKSHOP_DB=build/bench-data/workshop-s1-seed1-p.db
//   SHOTS_DIR=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1366x768x24"
//     tests/test_reports --gtest_filter='*TenYearShots*'
// (one command line; the workshop made by ./scripts/bench.sh or by
// velutra_bench --generate-only).
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "common/ReportOutput.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PdfPrintSurface.h"
#include "reports/TenYearFixture.h"
#include "shell/StartUp.h"
#include "shell/frmMDI.h"
#include "support/ScriptedDialogs.h"
#include "support/Shots.h"
#include "support/TempProgramFolder.h"

namespace {

// Adds to the ten-year fixture a screenshot helper with its own default folder, plus helpers that
// set a form's period and click a named button.
class TenYearShots : public TenYearWorkshop {
  protected:
    void shot(const QString& name) { shotInto(name, QStringLiteral("/tmp/shots-ten-years")); }
    // Both date editors must exist on the form, because the lookups are used without a null check.
    void period(Form* f, const QDate& from, const QDate& to) {
        f->findChild<QDateEdit*>(QStringLiteral("txtDataInicio"))->setDate(from);
        f->findChild<QDateEdit*>(QStringLiteral("txtDataFim"))->setDate(to);
    }
    // The named button must exist on the form; click runs its handler at once.
    void click(Form* f, const char* button) {
        f->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }
};

}  // namespace

// Opens each report from its main-window menu item over the generated data and saves a screen
// picture of each. Where a dialog asks for a period, the full 2015 to 2024 range is set. The
// parts-sold report is also printed to PDF.
TEST_F(TenYearShots, ReportWindowsAndTheCashBook) {
    MAKES_PICTURES_ON_REQUEST();
    const QDate first(2015, 1, 1), last(2024, 12, 31);
    main_->item(QStringLiteral("itmRelaEstoqueGeralPecas"))->trigger();
    shot("stock-report.png");
    // Every form is closed so that the next picture shows only the next report.
    Forms::discardAll();

    main_->item(QStringLiteral("itmRelaLivroCaixa"))->trigger();
    Form* book = Forms::find(QStringLiteral("frmMoviCaixa"));
    ASSERT_NE(book, nullptr);
    period(book, first, last);
    click(book, "btnPreenche");
    shot("cash-book.png");
    // Scrolled to the last rows so that the second picture shows the end of the book.
    book->findChild<ListView*>(QStringLiteral("Lista"))->scrollToBottom();
    shot("cash-book-end.png");
    Forms::discardAll();

    main_->item(QStringLiteral("itmRelaPecaServVendidos"))->trigger();
    Form* dialog = Forms::find(QStringLiteral("frmRelaSelecaoPecas"));
    ASSERT_NE(dialog, nullptr);
    period(dialog, first, last);
    click(dialog, "btnPreenche");
    Form* report = Forms::find(QStringLiteral("frmRelatorio"));
    ASSERT_NE(report, nullptr);
    report->findChild<ListView*>(QStringLiteral("Lista"))->scrollToBottom();
    shot("parts-sold.png");
    {
        // The capture lasts only for this block, so the print button's output goes to the PDF
        // surface, and both end with the block.
        PdfPrintSurface pdf(Shots::dir(QStringLiteral("/tmp/shots-ten-years")) + "/parts-sold.pdf");
        PrinterOutput::Capture to(pdf);
        click(report, "btnPrint");
    }
    Forms::discardAll();

    // These three items are pictured as they open, with no period set.
    for (const char* mode : {"itmRelaListaCompras", "itmRelaVisitas", "itmRelaListaDevedores"}) {
        main_->item(QString::fromLatin1(mode))->trigger();
        shot(QString::fromLatin1(mode) + ".png");
        Forms::discardAll();
    }
    main_->item(QStringLiteral("itmRelaCheques"))->trigger();
    Form* cheques = Forms::find(QStringLiteral("frmRelaSelecaoCheques"));
    ASSERT_NE(cheques, nullptr);
    period(cheques, first, last);
    click(cheques, "btnPreenche");
    shot("cheques.png");
    Forms::discardAll();
    // The last report is left open; TearDown discards every form.
    main_->item(QStringLiteral("itmRelaOrdensServicos"))->trigger();
    Form* orders = Forms::find(QStringLiteral("frmRelaSelecaoOS"));
    ASSERT_NE(orders, nullptr);
    period(orders, first, last);
    click(orders, "btnPreenche");
    shot("orders.png");
}
