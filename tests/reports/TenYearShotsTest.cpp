// Pictures of the main window at the screen's size with the report windows
// over the generated ten-year workshop, and the PDF of the ten-year parts-sold
// report, for a person to look at. Not run by CI; on a 1366x768 X screen:
//   WORKSHOP_DB=build/bench-data/workshop-s1-seed1-p.db SHOTS_DIR=/tmp/shots
//   QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1366x768x24" tests/test_reports
//     --gtest_also_run_disabled_tests --gtest_filter='*TenYearShots*'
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
#include "shell/StartUp.h"
#include "shell/frmMDI.h"
#include "support/ScriptedDialogs.h"
#include "support/Shots.h"
#include "support/TempProgramFolder.h"

namespace {

class TenYearShots : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString source = qEnvironmentVariable("WORKSHOP_DB");
        if (source.isEmpty()) GTEST_SKIP() << "WORKSHOP_DB names no generated workshop";
        ASSERT_TRUE(QFile::copy(source, folder_.file("dados/dados.db")));
        resetProgramValues();
        StartUp::setConfigPath();
        StartUp::readValues(0);
        ASSERT_TRUE(StartUp::openDataFile().ok);
        NomeEmpresa = QStringLiteral("OFICINA DEZ ANOS");
        CodOperador = 1;
        ASSERT_TRUE(WriteIni("Config", "ExibeAviso", "N"));
        main_ = std::make_unique<frmMDI>();
        main_->MDIForm_Load();
        main_->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        main_->show();
        QTest::qWait(200);
    }
    void TearDown() override {
        Forms::discardAll();
        main_.reset();
        resetProgramValues();
    }
    // The whole screen, as the operator sees it.
    void shot(const QString& name) {
        QTest::qWait(300);
        const QString dir = Shots::dir(QStringLiteral("/tmp/shots-ten-years"));
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/" + name));
    }
    void period(Form* f, const QDate& from, const QDate& to) {
        f->findChild<QDateEdit*>(QStringLiteral("txtDataInicio"))->setDate(from);
        f->findChild<QDateEdit*>(QStringLiteral("txtDataFim"))->setDate(to);
    }
    void click(Form* f, const char* button) {
        f->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }

    TempProgramFolder folder_;
    ScriptedDialogs boxes_;
    std::unique_ptr<frmMDI> main_;
};

}  // namespace

TEST_F(TenYearShots, DISABLED_ReportWindowsAndTheCashBook) {
    const QDate first(2015, 1, 1), last(2024, 12, 31);
    main_->item(QStringLiteral("itmRelaEstoqueGeralPecas"))->trigger();
    shot("stock-report.png");
    Forms::discardAll();

    main_->item(QStringLiteral("itmRelaLivroCaixa"))->trigger();
    Form* book = Forms::find(QStringLiteral("frmMoviCaixa"));
    ASSERT_NE(book, nullptr);
    period(book, first, last);
    click(book, "btnPreenche");
    shot("cash-book.png");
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
        PdfPrintSurface pdf(Shots::dir(QStringLiteral("/tmp/shots-ten-years")) + "/parts-sold.pdf");
        PrinterOutput::Capture to(pdf);
        click(report, "btnPrint");
    }
    Forms::discardAll();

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
    main_->item(QStringLiteral("itmRelaOrdensServicos"))->trigger();
    Form* orders = Forms::find(QStringLiteral("frmRelaSelecaoOS"));
    ASSERT_NE(orders, nullptr);
    period(orders, first, last);
    click(orders, "btnPreenche");
    shot("orders.png");
}
