// Every window the main window opens lies wholly inside its area on a
// 1366 x 768 screen, title bar and close box included, and the windows that
// have no closing button of their own close with Escape.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Forms.h"
#include "platform/PrintSurface.h"
#include "shell/MainWindowFixture.h"
#include "shell/frmMDI.h"
#include "shell/frmRelaPreVisualiza.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

namespace {

// Every test opens the main window with LayoutOS set to "3".
class WindowPlacement : public MainWindowFixture {
  protected:
    void SetUp() override { loadMainWindow("LayoutOS", "3"); }

    // The frame of the window lies inside the main window's area.
    static void expectInside(QMdiArea* area, const Form* f) {
        ASSERT_NE(f, nullptr);
        QMdiSubWindow* sub = f->subWindow();
        ASSERT_NE(sub, nullptr);
        const QRect inside = area->viewport()->rect();
        EXPECT_TRUE(inside.contains(sub->geometry()))
            << "frame " << sub->x() << "," << sub->y() << " " << sub->width() << "x"
            << sub->height() << " in an area of " << inside.width() << "x" << inside.height();
    }
};

}  // namespace

// Some forms are reached from more than one item. frmOSConsulta opens for both itmOSConsultar and
// itmOSFecha, and frmMoviCaixa for both a movement item and a report item.
TEST_F(WindowPlacement, EveryWindowOfTheMenusOpensWhollyInsideTheArea) {
    const struct {
        const char* item;
        const char* form;
    } cases[] = {
        {"itmCadaClie", "frmCadaCliente"},
        {"itmCadaVeiculos", "frmCadaVeiculos"},
        {"itmCadaPecas", "frmCadaPecas"},
        {"itmCadaFornecedores", "frmCadaFornecedor"},
        {"itmMoviEntradaPecas", "frmMoviEntradaPeca"},
        {"itmMoviEntradaPecasConsultar", "frmMoviEntradaPecaConsulta"},
        {"itmMoviConsEntrPecaFornecedor", "frmRelaSelecaoNotasEntradas"},
        {"itmMoviEstoque", "frmMoviEstoque"},
        {"itmMoviCaixa", "frmMoviCaixa"},
        {"itmMoviContasPR", "frmMoviContasPR"},
        {"itmMoviCheques", "frmMoviCheques"},
        {"itmMoviFiado", "frmMoviFiados"},
        {"itmMoviClientePendente", "frmMoviFiadosConta"},
        {"itmMoviOrigem", "frmMoviLivroOrigem"},
        {"itmOSAbrir", "frmOSAbre"},
        {"itmOSConsultar", "frmOSConsulta"},
        {"itmOSAltera", "frmOSAltera"},
        {"itmOSFecha", "frmOSConsulta"},
        {"itmOSImprimirNota", "frmNota"},
        {"itmOSOrcaNovo", "frmOSOrcaNovo"},
        {"itmOSOrcaConsulta", "frmOSOrcaConsulta"},
        {"itmOSOrcaAltera", "frmOSOrcaAltera"},
        {"itmRelaNotaEntradaUmFornecedor", "frmRelaSelecaoNotasEntradas"},
        {"itmRelaEstoqueGeralPecas", "frmRelatorio"},
        {"itmRelaPecaServVendidos", "frmRelaSelecaoPecas"},
        {"itmRelaVencimentosContas", "frmInfoAviso"},
        {"itmRelaOrdensServicos", "frmRelaSelecaoOS"},
        {"itmRelaContasPagarReceber", "frmRelaSelecaoContasPR"},
        {"itmRelaCheques", "frmRelaSelecaoCheques"},
        {"itmRelaLivroCaixa", "frmMoviCaixa"},
        {"itmRelaBalanco", "frmBalanco"},
        {"itmConfigLogo", "frmConfigLogo"},
        {"itmConfigOrcamento", "frmConfigOrcamento"},
        {"itmInfoSobre", "frmInfo"},
    };
    QMdiArea* area = window->mdiArea();
    // The window must have the 1366 width that every placement below is checked against.
    ASSERT_EQ(window->width(), 1366);
    // The area must have a real height before the fit is checked.
    ASSERT_GT(area->viewport()->height(), 500);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Closing every earlier window makes each item's window the only one open, so its check
        // and its place depend on nothing before it.
        Forms::discardAll();
        // Events are processed so the closes finish before the next item is triggered.
        QCoreApplication::processEvents();
        window->item(c.item)->trigger();
        // Events are processed again so the window is shown and placed before its frame is read.
        QCoreApplication::processEvents();
        ASSERT_TRUE(Forms::isOpen(c.form));
        expectInside(area, Forms::find(c.form));
    }
}

TEST_F(WindowPlacement, ThePreviewOfAPrintoutOpensInsideTheArea) {
    auto* preview = Forms::get<frmRelaPreVisualiza>();
    // A preview with one 18 cm line, 1 cm in from the top, is enough to open the preview window
    // with something drawn.
    PrintSurface& out = preview->beginPreview(QString(), false);
    out.setScaleMode(PrintSurface::Scale::Centimetres);
    out.line(1, 1, 19, 1);
    preview->showPreview();
    QCoreApplication::processEvents();
    expectInside(window->mdiArea(), preview);
}

// Unlike the first test, no window is closed between cases; each case only checks that its own
// form closes.
TEST_F(WindowPlacement, WindowsWithoutAClosingButtonOfTheirOwnCloseWithEscape) {
    const struct {
        const char* item;
        const char* form;
    } cases[] = {
        {"itmOSImprimirNota", "frmNota"},
        {"itmRelaBalanco", "frmBalanco"},
        {"itmInfoSobre", "frmInfo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        window->item(c.item)->trigger();
        Form* f = Forms::find(c.form);
        ASSERT_NE(f, nullptr);
        // The key goes to the focused widget if the form has one, otherwise to the form itself, as
        // a real key press would.
        QWidget* focus = f->focusWidget() ? f->focusWidget() : f;
        QTest::keyClick(focus, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(Forms::isOpen(c.form));
    }
}
