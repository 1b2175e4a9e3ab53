// The main window's way into the cheques, credit-sales, client-account,
// origins and notices windows: its menu items, the cheques toolbar button and
// the notices shown at start-up when something is due.
#include <QAction>
#include <memory>

#include "CreditWindowsFixture.h"
#include "shell/frmMDI.h"

namespace {

class CreditMenuTest : public CreditWindowsFixture {
  protected:
    // An admin operator 1 is created and made current before any window is opened.
    void SetUp() override {
        CreditWindowsFixture::SetUp();
        ASSERT_TRUE(CreateSenhaTable(db()));
        ASSERT_TRUE(db().exec(
            "INSERT INTO Senha (Codigo, Nome, Senha, Admin) VALUES (1, 'CHEFE', 'x', 1)"));
        CodOperador = 1;
    }
    void TearDown() override {
        // Open windows are discarded before the main window is destroyed.
        Forms::discardAll();
        main.reset();
        CreditWindowsFixture::TearDown();
    }
    // Each load starts with no window open and builds a new main window, then runs MDIForm_Load,
    // where the start-up notices are decided.
    frmMDI* load() {
        Forms::discardAll();
        flush();
        main = std::make_unique<frmMDI>();
        main->MDIForm_Load();
        return main.get();
    }
    std::unique_ptr<frmMDI> main;
};

}  // namespace

TEST_F(CreditMenuTest, TheItemsAndTheToolbarOpenTheWindowsInTheirModes) {
    // ExibeAviso "N" keeps the notices from opening at start-up in this test.
    ASSERT_TRUE(WriteIni("Config", "ExibeAviso", "N"));
    frmMDI* m = load();
    EXPECT_TRUE(m->item("itmMoviOrigem")->isVisible());
    const struct {
        const char* item;
        const char* form;
        int mode;
    } openers[] = {
        {"itmMoviCheques", "frmMoviCheques", ModoNormal},
        {"itmMoviFiado", "frmMoviFiados", ModoNormal},
        {"itmMoviClientePendente", "frmMoviFiadosConta", ModoClientesPendentes},
        {"itmMoviOrigem", "frmMoviLivroOrigem", ModoNormal},
        {"itmRelaVencimentosContas", "frmInfoAviso", ModoNormal},
    };
    for (const auto& o : openers) {
        SCOPED_TRACE(o.item);
        // A mode no item sets, so the check proves each trigger set its own mode instead of
        // leaving an old one.
        ModoAbertura = 99;
        m->item(QString::fromLatin1(o.item))->trigger();
        EXPECT_TRUE(Forms::isOpen(QString::fromLatin1(o.form)));
        EXPECT_EQ(ModoAbertura, o.mode);
    }
    Forms::discardAll();
    flush();
    // Windows are closed first, so only the toolbar button can have opened the cheques window.
    m->toolbarButton(9)->trigger();
    EXPECT_TRUE(Forms::isOpen("frmMoviCheques"));

    // Without the customisation code the book of origins is not offered.
    ASSERT_TRUE(WriteIni("Config", "Personalizacao", "0"));
    EXPECT_FALSE(load()->item("itmMoviOrigem")->isVisible());
}

// The notices are checked over three loads: nothing due, a cheque due, and the notices switched
// off.
TEST_F(CreditMenuTest, TheNoticesOpenAtStartUpOnlyWhenSomethingIsDueAndAsked) {
    ASSERT_TRUE(WriteIni("Config", "ExibeAviso", "S"));
    load();
    EXPECT_FALSE(Forms::isOpen("frmInfoAviso"));  // nothing due

    // This is an unpaid cheque falling due in fifteen days.
    db().insert("Cheques", {{"CodOs", 0},
                            {"Data", day(today)},
                            {"Valor", 12.0},
                            {"Vencimento", day(today.addDays(15))},
                            {"Pago", 0}});
    load();
    Form* f = Forms::find("frmInfoAviso");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(list(f, "Lista_2")->count(), 2);

    ASSERT_TRUE(WriteIni("Config", "ExibeAviso", "N"));
    load();
    EXPECT_FALSE(Forms::isOpen("frmInfoAviso"));
}
