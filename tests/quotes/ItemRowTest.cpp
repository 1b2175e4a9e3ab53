// The item entry row that the order-opening, quote and entry-note windows
// share: the "+" and "-" beside the description remember and forget the
// description typed, in every window that has the row (the quote windows number theirs after the
// make/model pair, whose own "+" and "-" keep the make/model list).
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "QuoteFixture.h"

namespace {

// Returns how many rows of Combos hold this text under the given list code. The tests expect
// exactly 0 or 1, so a duplicate saved by "+" would show up as 2.
int remembered(int list, const QString& text) {
    return BancoDados()
        .scalar("SELECT COUNT(*) FROM Combos WHERE Codigo = ? AND Texto = ?", {list, text})
        .toInt();
}

// One window that has the item row, with the object names of its "+" and "-" buttons beside the
// description. The quote windows use the "_1" pair because their "_0" pair belongs to make/model.
struct RowWindow {
    const char* form;
    const char* remember;
    const char* forget;
};
const RowWindow kWindows[] = {
    {"frmOSAbre", "btnMarcaAdd", "btnMarcaRemove"},
    {"frmOSOrcaNovo", "btnMarcaAdd_1", "btnMarcaRemove_1"},
    {"frmOSOrcaAltera", "btnMarcaAdd_1", "btnMarcaRemove_1"},
    {"frmMoviEntradaPeca", "btnMarcaAdd", "btnMarcaRemove"},
};

}  // namespace

class ItemRowTest : public QuoteFixture {
  protected:
    // Opens the window by its name in normal mode and makes it the fixture's w, so the combo and
    // click steps act on it. On failure it returns nullptr after a failed expectation, and the
    // caller's ASSERT stops the test.
    Form* openByName(const char* name) {
        ModoAbertura = ModoNormal;
        Form* f = Forms::show(QString::fromLatin1(name));
        EXPECT_NE(f, nullptr) << name;
        if (!f) return nullptr;
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        w = f;
        return f;
    }
};

// Runs the same steps in each window of kWindows. The window's name goes into the typed text, so
// every window works on its own text; a row left over from an earlier pass cannot change the
// counts of a later one.
TEST_F(ItemRowTest, PlusAndMinusBesideTheDescriptionRememberAndForgetIt) {
    for (const RowWindow& k : kWindows) {
        SCOPED_TRACE(k.form);
        const QString text = QStringLiteral("CORREIA DENTADA ") + QString::fromLatin1(k.form);
        ASSERT_NE(openByName(k.form), nullptr);
        QComboBox* description = combo("txtDescricao");
        description->setEditText(text);
        click(k.remember);
        EXPECT_EQ(remembered(ListaDescricaoItens, text), 1);
        // "+" beside the description files the text under the item description list only, never
        // under the make/model list.
        EXPECT_EQ(remembered(ListaMarcaModelo, text), 0);
        EXPECT_GE(description->findText(text), 0);

        // Types the text again before "-", so forgetting does not depend on what the "+" click
        // left in the edit field.
        description->setEditText(text);
        click(k.forget);
        EXPECT_EQ(remembered(ListaDescricaoItens, text), 0);
        EXPECT_LT(description->findText(text), 0);
        // Closes the window before the next pass opens another one.
        Forms::discardAll();
        flushClosed();
    }
}

// The make/model "+" and "-" ("_0") file under ListaMarcaModelo only, and the text never reaches
// the description combo.
TEST_F(ItemRowTest, TheQuoteWindowsMakeModelPairKeepsTheMakeModelList) {
    for (const char* form : {"frmOSOrcaNovo", "frmOSOrcaAltera"}) {
        SCOPED_TRACE(form);
        const QString text = QStringLiteral("FIAT UNO ") + QString::fromLatin1(form);
        ASSERT_NE(openByName(form), nullptr);
        QComboBox* marca = combo("cboMarca");
        marca->setEditText(text);
        click("btnMarcaAdd_0");
        EXPECT_EQ(remembered(ListaMarcaModelo, text), 1);
        EXPECT_EQ(remembered(ListaDescricaoItens, text), 0);
        EXPECT_LT(combo("txtDescricao")->findText(text), 0);

        marca->setEditText(text);
        click("btnMarcaRemove_0");
        EXPECT_EQ(remembered(ListaMarcaModelo, text), 0);
        Forms::discardAll();
        flushClosed();
    }
}
