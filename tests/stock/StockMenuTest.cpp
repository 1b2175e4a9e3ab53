// The main window opens the stock and entry-note windows from its movements
// menu and its sixth toolbar button, as child windows in its own area.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <memory>

#include "StockWindowFixture.h"
#include "shell/frmMDI.h"

namespace {

// Owns the main window; TearDown closes every form before it destroys the main window, so no child
// window outlives its area.
class StockMenu : public StockWindowFixture {
  protected:
    void TearDown() override {
        Forms::discardAll();
        window.reset();
        StockWindowFixture::TearDown();
    }
    std::unique_ptr<frmMDI> window;
};

TEST_F(StockMenu, TheMovementsItemsAndTheToolbarButtonOpenTheStockWindows) {
    window = std::make_unique<frmMDI>();
    window->MDIForm_Load();
    // Leniency is set after the load, so it covers the boxes of the items opened below.
    boxes.setLenient(true);  // the start-up notices, if any
    struct Case {
        const char* item;
        const char* form;
        qint16 mode;
    } cases[] = {
        {"itmMoviEntradaPecas", "frmMoviEntradaPeca", ModoNormal},
        {"itmMoviEntradaPecasConsultar", "frmMoviEntradaPecaConsulta", ModoNormal},
        {"itmMoviConsEntrPecaFornecedor", "frmRelaSelecaoNotasEntradas",
         ModoConsultaNotasFornecedor},
        {"itmMoviEstoque", "frmMoviEstoque", ModoNormal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Forms::discardAll();
        // 99 is a mode that no case expects, so the check below shows that the item itself set the
        // mode.
        ModoAbertura = 99;
        window->item(c.item)->trigger();
        EXPECT_EQ(ModoAbertura, c.mode);
        Form* f = Forms::find(c.form);
        ASSERT_NE(f, nullptr);
        // The form must be a child window, and it must sit in this main window's area.
        ASSERT_NE(f->subWindow(), nullptr);
        EXPECT_EQ(f->subWindow()->mdiArea(), window->mdiArea());
    }
    Forms::discardAll();
    // widgetForAction returns nullptr when the action is not on the toolbar, which the assert
    // catches.
    QWidget* button = window->toolbar()->widgetForAction(window->toolbarButton(6));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(Forms::isOpen("frmMoviEntradaPeca"));
}

}  // namespace
