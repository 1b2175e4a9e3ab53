// The selection dialogs that stay loaded and hidden behind the window they
// opened: in the main window's area a hidden dialog leaves nothing on screen,
// so closing a preview brings back the window it was drawn from and no empty
// frame in front of it.
#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "ReportFixture.h"
#include "common/ReportOutput.h"
#include "platform/PrintRecorder.h"
#include "shell/frmMDI.h"
#include "support/OperatorSteps.h"

namespace {

class DialogAfterPreview : public ReportFixture {
  protected:
    void SetUp() override {
        ReportFixture::SetUp();
        boxes_.setLenient(true);  // a window may greet with a notice
        CodOperador = 1;
        if (!db().hasTable(QStringLiteral("Senha"))) {
            ASSERT_TRUE(CreateSenhaTable(db()));
        }
        ASSERT_TRUE(db().exec("INSERT INTO Senha (Codigo, Nome, Senha, Admin) VALUES (?, ?, ?, ?)",
                              {1, "CHEFE", "x", 1}));
        main_ = std::make_unique<frmMDI>();
        main_->MDIForm_Load();
        main_->setWindowState(Qt::WindowNoState);
        main_->setGeometry(0, 0, 1366, 740);
        main_->show();
        main_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    }
    void TearDown() override {
        ReportFixture::TearDown();
        main_.reset();
    }
    QMdiArea* area() { return main_->findChild<QMdiArea*>(); }

    // The frames on screen in the main window's area, by the name of the
    // window each holds ("" for a frame whose window is hidden: an empty frame).
    QStringList framesOnScreen() {
        QStringList out;
        for (QMdiSubWindow* sub : area()->subWindowList())
            if (sub->isVisible())
                out << (sub->widget() && sub->widget()->isVisible() ? sub->widget()->objectName()
                                                                    : QString());
        return out;
    }
    QString activeFrame() {
        QMdiSubWindow* sub = area()->activeSubWindow();
        return sub && sub->widget() ? sub->widget()->objectName() : QString();
    }

    std::unique_ptr<frmMDI> main_;
};

}  // namespace

TEST_F(DialogAfterPreview, ClosingThePreviewLeavesOnlyTheReportItWasDrawnFrom) {
    const qint64 supplier = db().insert("Fornecedores", {{"Nome", "CASA DAS PEÇAS"}});
    PrintRecorder printer;
    PrinterOutput::Capture capture(printer);
    const struct Case {
        const char* menuItem;
        const char* dialog;
        const char* report;  // the window the dialog opens and the preview is drawn from
    } cases[] = {
        {"itmRelaContasPagarReceber", "frmRelaSelecaoContasPR", "frmRelatorio"},
        {"itmRelaCheques", "frmRelaSelecaoCheques", "frmRelatorio"},
        {"itmRelaOrdensServicos", "frmRelaSelecaoOS", "frmRelatorio"},
        {"itmRelaNotaEntradaUmFornecedor", "frmRelaSelecaoNotasEntradas", "frmRelatorio"},
        {"itmMoviConsEntrPecaFornecedor", "frmRelaSelecaoNotasEntradas",
         "frmMoviEntradaPecaConsultaFornecedor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuItem);
        main_->item(QString::fromLatin1(c.menuItem))->trigger();
        Form* dialog = Forms::find(QString::fromLatin1(c.dialog));
        ASSERT_NE(dialog, nullptr);
        if (QString::fromLatin1(c.dialog) == "frmRelaSelecaoNotasEntradas")
            typeAndLeave(dialog->findChild<QWidget*>("txtCodForn"), QString::number(supplier));
        clickButton(dialog, "btnPreenche");
        Form* report = Forms::find(QString::fromLatin1(c.report));
        ASSERT_NE(report, nullptr);
        // The dialog stays loaded, and nothing of it is on screen.
        EXPECT_TRUE(Forms::isOpen(QString::fromLatin1(c.dialog)));
        EXPECT_EQ(framesOnScreen(), QStringList{c.report});

        clickButton(report, "btnPrevisualizar");
        Form* preview = Forms::find(QStringLiteral("frmRelaPreVisualiza"));
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(activeFrame(), "frmRelaPreVisualiza");
        clickButton(preview, "btnVoltar");
        flushClosed();
        EXPECT_EQ(framesOnScreen(), QStringList{c.report});
        EXPECT_EQ(activeFrame(), c.report);

        // "Voltar" closes the report and its dialog.
        clickButton(report, "btnVoltar");
        flushClosed();
        EXPECT_FALSE(Forms::isOpen(QString::fromLatin1(c.dialog)));
        EXPECT_TRUE(framesOnScreen().isEmpty());
    }
}

// The dialog shown again from its menu while its report is open comes back
// whole, with its controls, not as an empty frame.
TEST_F(DialogAfterPreview, ADialogOpenedAgainFromTheMenuShowsItsControls) {
    main_->item(QStringLiteral("itmRelaCheques"))->trigger();
    Form* dialog = Forms::find(QStringLiteral("frmRelaSelecaoCheques"));
    ASSERT_NE(dialog, nullptr);
    clickButton(dialog, "btnPreenche");
    ASSERT_TRUE(Forms::isOpen(QStringLiteral("frmRelatorio")));
    main_->item(QStringLiteral("itmRelaCheques"))->trigger();
    EXPECT_EQ(Forms::find(QStringLiteral("frmRelaSelecaoCheques")), dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->findChild<QComboBox*>("cboPago")->isVisible());
    EXPECT_EQ(activeFrame(), "frmRelaSelecaoCheques");
}
