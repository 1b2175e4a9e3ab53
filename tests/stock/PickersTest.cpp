// The registers as pickers for the stock windows: the supplier and part
// picked with Enter on the register's list arrive in the asking window's code
// field, which resolves them when it is left.
#include "StockWindowFixture.h"
#include "ledgers/StockLedger.h"
#include "platform/PtBr.h"
#include "stock/frmMoviEntradaPeca.h"
#include "stock/frmMoviEstoque.h"
#include "stock/frmRelaSelecaoNotasEntradas.h"

namespace {

// Adds to the stock fixture a way to answer a register window that was opened as a picker.
class StockPickers : public StockWindowFixture {
  protected:
    // Enter on the register's row whose code is `code`.
    void pickIn(const char* registerName, qint64 code) {
        // The register has to be open already, opened by the asking window's find button;
        // otherwise the helper stops with a failure.
        Form* reg = Forms::find(registerName);
        ASSERT_NE(reg, nullptr) << registerName;
        ListView* l = reg->findChild<ListView*>("Lista");
        ASSERT_NE(l, nullptr);
        // List rows are numbered from 1, and the row's first column is compared with the code as
        // PtBr::code formats it.
        for (int i = 1; i <= l->count(); ++i)
            if (l->text(i) == PtBr::code(code)) {
                l->setSelectedIndex(i);
                l->setFocus();
                // The Return on the selected row is what hands the code back to the asking window
                // and closes the register.
                QTest::keyClick(l, Qt::Key_Return);
                return;
            }
        ADD_FAILURE() << "no row " << code;
    }
};

// The find button sets the supplier-search mode, the pick closes the register and puts the mode
// back to normal.
TEST_F(StockPickers, SupplierAndPartComeBackToTheEntryNote) {
    const qint64 casa = supplier("CASA DAS PEÇAS");
    const qint64 filtro = part("FILTRO", 0, 10.0, true);
    auto* w = open<frmMoviEntradaPeca>();
    click(w, "btnClienteFind");
    EXPECT_EQ(ModoAbertura, ModoBuscaFornecedorEntrada);
    pickIn("frmCadaFornecedor", casa);
    EXPECT_FALSE(Forms::isOpen("frmCadaFornecedor"));
    EXPECT_EQ(text(w, "txtCodFornecedor"), PtBr::code(casa));
    EXPECT_EQ(ModoAbertura, ModoNormal);
    // The pick only fills the code field; leaving the field is what looks up the supplier and
    // shows its name.
    typeAndLeave(w, "txtCodFornecedor", PtBr::code(casa));
    EXPECT_EQ(text(w, "lblNome"), "CASA DAS PEÇAS");

    click(w, "btnPecaFind");
    EXPECT_EQ(ModoAbertura, ModoBuscaPecaEntrada);
    pickIn("frmCadaPecas", filtro);
    EXPECT_EQ(text(w, "txtCodPeca"), PtBr::code(filtro));
    // Return on the part code looks up the part: its name and its cost of 10.0, shown as "10,00".
    QTest::keyClick(ctl(w, "txtCodPeca"), Qt::Key_Return);
    EXPECT_EQ(text(w, "txtDescricao"), "FILTRO");
    EXPECT_EQ(text(w, "txtValor"), "10,00");
}

TEST_F(StockPickers, APartComesBackToTheStockWindow) {
    const qint64 oleo = part("ÓLEO", 2, 30.0, true);
    addOpeningStock(db(), oleo, 3.0);
    auto* w = open<frmMoviEstoque>();
    click(w, "btnPecaFind");
    EXPECT_EQ(ModoAbertura, ModoEstoquePeca);
    pickIn("frmCadaPecas", oleo);
    EXPECT_EQ(text(w, "txtCodPeca"), PtBr::code(oleo));
    QTest::keyClick(ctl(w, "txtCodPeca"), Qt::Key_Return);
    EXPECT_EQ(text(w, "lblNome"), "ÓLEO");
    // The only ledger row is the opening stock.
    EXPECT_EQ(ctl<ListView>(w, "Lista")->count(), 1);
}

// The same find button keeps the consultation mode when the dialog is opened in it, and sets
// ModoRelaNotasFornecedor when the dialog is opened in ModoNormal.
TEST_F(StockPickers, ASupplierComesBackToTheSelectionDialogInItsMode) {
    const qint64 casa = supplier("CASA DAS PEÇAS");
    auto* d = open<frmRelaSelecaoNotasEntradas>(ModoConsultaNotasFornecedor);
    click(d, "btnFornecedorFind");
    EXPECT_EQ(ModoAbertura, ModoConsultaNotasFornecedor);
    pickIn("frmCadaFornecedor", casa);
    EXPECT_EQ(text(d, "txtCodForn"), PtBr::code(casa));
    EXPECT_EQ(ModoAbertura, ModoConsultaNotasFornecedor);
    // All windows are closed so that the second dialog opens fresh in its own mode.
    Forms::discardAll();
    d = open<frmRelaSelecaoNotasEntradas>(ModoNormal);
    click(d, "btnFornecedorFind");
    EXPECT_EQ(ModoAbertura, ModoRelaNotasFornecedor);
    pickIn("frmCadaFornecedor", casa);
    EXPECT_EQ(text(d, "txtCodForn"), PtBr::code(casa));
}

}  // namespace
