/*
 * Tests the shared field procedures on real Qt widgets: focus and selection, the numeric key
 * filter, input masks, validation with its message box, list search, clearing controls, combo
 * autocomplete, window placement, waiting, and the combo texts remembered in a data file. The
 * Window fixture builds one QWidget with a vertical layout, adds named widgets through add<T>, and
 * show() makes the window active, because focus assertions only hold in an active window.
 * ScriptedDialogs records each message box; a test that expects a box queues its answer before the
 * call and can then check text, icon and title. Remembered extends Window with a fresh data file
 * built by CriarDB, so the ComboTexts tests can read and seed the Combos table directly.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/ChangeLabel.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

namespace {

// A window with fields, shown and active so that focus can be tested.
class Window : public ::testing::Test {
  protected:
    // NomeEmpresa is set to the text the title checks of the message boxes expect.
    void SetUp() override {
        resetProgramValues();
        NomeEmpresa = "Oficina Teste";
        installDefaultDialogTitle();
        layout = new QVBoxLayout(&window);
    }
    void TearDown() override { resetProgramValues(); }

    // The widget is parented to the window, which deletes it; the object name is set as on a real
    // form because some procedures choose controls by name, as the ClearControls test shows.
    template <class T>
    T* add(const QString& name) {
        auto* w = new T(&window);
        w->setObjectName(name);
        layout->addWidget(w);
        return w;
    }
    void show() {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Types one character as the keyboard does (text carried by the event).
    static void typeChar(QWidget* w, QChar c) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }

    QWidget window;
    // Owned by window through its constructor in SetUp; this pointer only lets add() reach it.
    QVBoxLayout* layout = nullptr;
    ScriptedDialogs boxes;
};

}  // namespace

// ---- FocusSelectAll ---------------------------------------------------------------------

TEST_F(Window, FocusSelectAllSelectsTheWholeTextAndFocuses) {
    auto* a = add<QLineEdit>("txtA");
    auto* b = add<QLineEdit>("txtB");
    auto* cbo = add<QComboBox>("cboMarca");
    cbo->setEditable(true);
    show();
    a->setFocus();
    b->setText("12,50");
    b->setCursorPosition(2);
    FocusSelectAll(b);
    EXPECT_TRUE(b->hasFocus());
    EXPECT_EQ(b->selectedText(), "12,50");
    cbo->setEditText("FIAT UNO");
    FocusSelectAll(cbo);
    EXPECT_TRUE(cbo->hasFocus());
    EXPECT_EQ(cbo->lineEdit()->selectedText(), "FIAT UNO");
}

TEST_F(Window, FocusSelectAllLeavesAControlThatCannotTakeTheFocus) {
    auto* a = add<QLineEdit>("txtA");
    auto* hidden = add<QLineEdit>("txtHidden");
    show();
    a->setFocus();
    hidden->hide();
    hidden->setText("X");
    FocusSelectAll(hidden);
    FocusSelectAll(nullptr);
    EXPECT_TRUE(a->hasFocus());
    QWidget notShown;
    QLineEdit inside(&notShown);
    inside.setText("ABC");
    FocusSelectAll(&inside);  // a window still loading: no error
    EXPECT_FALSE(inside.hasFocus());
}

// ---- KeyPressNumeric ----------------------------------------------------------------------

TEST(KeyPressNumeric, KeepsDigitsBackspaceAndDecimalsWhereAllowed) {
    // kept is the code KeyPressNumeric returns, where 0 means the key is swallowed.
    struct Case {
        int key;
        bool decimals;
        int kept;
    };
    // Comma and period survive only when decimals is true, backspace (8) always survives, and
    // Enter (13), letters, the minus sign, space and ç are swallowed.
    const Case cases[] = {{'5', false, '5'}, {'0', false, '0'}, {'9', true, '9'}, {',', false, 0},
                          {'.', false, 0},   {8, false, 8},     {8, true, 8},     {',', true, ','},
                          {'.', true, '.'},  {13, false, 0},    {13, true, 0},    {'A', true, 0},
                          {'-', true, 0},    {' ', false, 0},   {0x00E7, true, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(KeyPressNumeric(c.key, c.decimals), c.kept) << c.key << ' ' << c.decimals;
}

TEST_F(Window, NumberFieldTakesOnlyDigitsFromRealKeys) {
    auto* qtd = add<QLineEdit>("txtQtd");
    auto* valor = add<QLineEdit>("txtValor");
    InstallKeyPressNumeric(qtd, false);
    InstallKeyPressNumeric(valor, true);
    show();
    // Letters, both separators and the minus sign are dropped from the whole-number field, leaving
    // only "123".
    QTest::keyClicks(qtd, "12a,.3-");
    EXPECT_EQ(qtd->text(), "123");
    QTest::keyClick(qtd, Qt::Key_Backspace);
    EXPECT_EQ(qtd->text(), "12");
    // In the decimal field both "." and "," are kept and the trailing "x" is dropped.
    QTest::keyClicks(valor, "1.234,5x");
    EXPECT_EQ(valor->text(), "1.234,5");
    typeChar(valor, QChar(0x00E7));  // ç
    EXPECT_EQ(valor->text(), "1.234,5");
    // Keys that type no character still work in the field.
    QTest::keyClick(valor, Qt::Key_Home);
    // Home and Delete carry no text, so they reach the field and Delete removes the leading "1".
    QTest::keyClick(valor, Qt::Key_Delete);
    EXPECT_EQ(valor->text(), ".234,5");
    // Installing again changes the rule instead of stacking a second filter.
    InstallKeyPressNumeric(qtd, true);
    QTest::keyClicks(qtd, ",5");
    EXPECT_EQ(qtd->text(), "12,5");
}

TEST_F(Window, NumberFieldLeavesEnterToTheWindow) {
    auto* qtd = add<QLineEdit>("txtQtd");
    InstallKeyPressNumeric(qtd, false);
    int returns = 0;
    QObject::connect(qtd, &QLineEdit::returnPressed, [&] { ++returns; });
    show();
    // One returnPressed proves Enter passes through the filter and is not delivered twice.
    QTest::keyClick(qtd, Qt::Key_Return);
    EXPECT_EQ(returns, 1);
}

// ---- NullIfEmpty / NullToEmpty -----------------------------------------------------------

TEST_F(Window, NullIfEmptyReadsTextsAndCaptions) {
    auto* txt = add<QLineEdit>("txtA");
    auto* lbl = add<QLabel>("lblCodigo");
    auto* cbo = add<QComboBox>("cboMarca");
    cbo->setEditable(true);
    EXPECT_TRUE(NullIfEmpty(txt).isNull());
    // A blank is not empty, so it comes back untrimmed rather than as null, and so does the
    // trailing space of "O'BRIEN ".
    txt->setText(" ");
    EXPECT_EQ(NullIfEmpty(txt), QVariant(QString(" ")));
    txt->setText("O'BRIEN ");
    EXPECT_EQ(NullIfEmpty(txt), QVariant(QString("O'BRIEN ")));
    lbl->setText("0012");
    EXPECT_EQ(NullIfEmpty(lbl), QVariant(QString("0012")));
    lbl->setText("");
    EXPECT_TRUE(NullIfEmpty(lbl).isNull());
    EXPECT_TRUE(NullIfEmpty(cbo).isNull());
    cbo->setEditText("GOL");
    EXPECT_EQ(NullIfEmpty(cbo), QVariant(QString("GOL")));
    // Combos are read through their edit text, and a null control gives null.
    EXPECT_TRUE(NullIfEmpty(nullptr).isNull());
}

TEST(NullToEmpty, OnlyNullBecomesTheEmptyText) {
    // A null variant of any type, QString or Double alike, becomes the empty text, while 0 stays
    // the integer 0.
    EXPECT_EQ(NullToEmpty(QVariant()), QVariant(QString("")));
    EXPECT_EQ(NullToEmpty(QVariant(QMetaType(QMetaType::QString))).toString(), "");
    EXPECT_EQ(NullToEmpty(QVariant(QMetaType(QMetaType::Double))), QVariant(QString("")));
    EXPECT_EQ(NullToEmpty(0), QVariant(0));
    EXPECT_EQ(NullToEmpty(QString("")), QVariant(QString("")));
    EXPECT_EQ(NullToEmpty(QString("ABC")), QVariant(QString("ABC")));
}

// ---- FindInList ----------------------------------------------------------------------------

TEST_F(Window, FindInListSelectsScrollsAndFocusesTheFirstMatch) {
    auto* other = add<QLineEdit>("txtLocalizar");
    auto* list = add<ListView>("Lista");
    list->addColumn("Código");
    list->addColumn("Nome");
    list->beginFill();
    // Codes run 0001 to 0300; row 250 is JOÃO DA SILVA and row 260 JOAQUIM, which shares "JO" but
    // has A where JOÃO has Ã.
    for (int i = 1; i <= 300; ++i)
        list->addRow({QString("%1").arg(i, 4, 10, QChar('0')), i == 250 ? "JOÃO DA SILVA"
                                                               : i == 260
                                                                   ? "JOAQUIM"
                                                                   : QString("CLIENTE %1").arg(i)});
    list->endFill();
    show();
    other->setFocus();
    list->setSelectedIndex(1);
    // Rows and columns are counted from 1; lower-case "joã" matches JOÃO in row 250 and not
    // JOAQUIM, so case is ignored but the accent is not.
    EXPECT_EQ(FindInList(list, "joã", 2, true, true), 250);
    EXPECT_EQ(list->selectedIndex(), 250);
    EXPECT_TRUE(list->hasFocus());
    // Row 250 is model index 249, zero-based; the found row must have been scrolled into the
    // viewport.
    EXPECT_TRUE(
        list->visualRect(list->listModel()->index(249, 0)).intersects(list->viewport()->rect()));
    EXPECT_EQ(FindInList(list, "0260", 1, true, true), 260);
    EXPECT_EQ(list->selectedIndex(), 260);
}

TEST_F(Window, FindInListWithoutAMatchOrTextChangesNothing) {
    auto* other = add<QLineEdit>("txtLocalizar");
    auto* list = add<ListView>("Lista");
    list->addColumn("Código");
    list->addColumn("Nome");
    list->setRows({{"0001", "ANA"}, {"0002", "BRUNO"}});
    show();
    other->setFocus();
    list->setSelectedIndex(2);
    // Empty text gives -1, while no match, a missing column, column 0 or a null list give 0; in
    // every case the selection and focus stay as they were.
    EXPECT_EQ(FindInList(list, "", 2, true, true), -1);
    EXPECT_EQ(FindInList(list, "ZÉ", 2, true, true), 0);
    EXPECT_EQ(FindInList(list, "ANA MARIA", 2, true, true), 0);  // longer than the cell
    EXPECT_EQ(FindInList(list, "%", 2, true, true), 0);
    EXPECT_EQ(FindInList(list, "A", 9, true, true), 0);  // no such column
    EXPECT_EQ(FindInList(list, "A", 0, true, true), 0);
    EXPECT_EQ(FindInList(nullptr, "A", 1, true, true), 0);
    EXPECT_EQ(list->selectedIndex(), 2);
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(Window, FindInListToTheEndReturnsZeroAndKeepsTheFocus) {
    auto* other = add<QLineEdit>("txtLocalizar");
    auto* list = add<ListView>("Lista");
    list->addColumn("Nome");
    list->setRows({{"ANA"}, {"BRUNO"}, {"ANTONIO"}});
    show();
    other->setFocus();
    list->setSelectedIndex(2);
    // With both flags false, "an" matches ANA and ANTONIO in rows 1 and 3 regardless of case, yet
    // the result is 0 and focus stays in the other field.
    EXPECT_EQ(FindInList(list, "an", 1, false, false), 0);
    EXPECT_EQ(list->selectedIndex(), 2);  // matching rows unselected, the other kept
    EXPECT_TRUE(other->hasFocus());
}

// ---- ClearControls -------------------------------------------------------------------------

TEST_F(Window, ClearControlsEmptiesEachFlaggedKind) {
    auto* txt = add<QLineEdit>("txtNome");
    auto* obs = add<QPlainTextEdit>("txtObs");
    auto* lbl = add<QLabel>("lblTotal");
    auto* trigger = add<ChangeLabel>("lblPrint");
    // Labels named Rotulos_0 or Rotulos(1), and a label with no name, keep their captions when
    // labels are cleared, while lblTotal and lblPrint are emptied.
    auto* caption0 = add<QLabel>("Rotulos_0");
    auto* caption1 = add<QLabel>("Rotulos(1)");
    auto* unnamed = add<QLabel>("");
    auto* cbo = add<QComboBox>("cboMarca");
    auto* fixed = add<QComboBox>("cboEstado");
    auto* opt1 = add<QRadioButton>("optA");
    auto* opt2 = add<QRadioButton>("optB");
    auto* chk = add<QCheckBox>("chkPago");
    auto* list = add<ListView>("Lista");
    auto* btn = add<QPushButton>("btnIncluir");
    QButtonGroup group;
    group.addButton(opt1);
    group.addButton(opt2);
    cbo->setEditable(true);
    cbo->addItems({"FIAT", "GOL"});
    fixed->addItems({"SP", "RJ"});

    const auto fill = [&] {
        txt->setText("ANA");
        obs->setPlainText("LINHA");
        lbl->setText("10,00");
        trigger->setText("1");
        caption0->setText("Nome:");
        caption1->setText("Valor:");
        unnamed->setText("Fixo");
        // Items are added only when the list is empty, so filling again does not duplicate them.
        if (cbo->count() == 0) cbo->addItems({"FIAT", "GOL"});
        cbo->setEditText("FIAT");
        fixed->setCurrentIndex(1);
        opt2->setChecked(true);
        chk->setChecked(true);
        list->setRows({{"X"}});
        btn->setText("Incluir");
    };
    int triggers = 0;
    QObject::connect(trigger, &ChangeLabel::changed, [&] { ++triggers; });

    // Only the labels.
    fill();
    // Reset after fill(), because setting the trigger label there may itself count a change.
    triggers = 0;
    // The six flags are read from these three calls: the second alone clears the labels, and the
    // fourth to sixth, together with the first, clear text boxes, combo texts, option buttons and
    // check boxes.
    ClearControls(&window, false, true, false, false, false, false);
    EXPECT_EQ(txt->text(), "ANA");
    EXPECT_EQ(lbl->text(), "");
    EXPECT_EQ(trigger->text(), "");
    EXPECT_EQ(triggers, 1);  // a cleared trigger label runs its change
    EXPECT_EQ(caption0->text(), "Nome:");
    EXPECT_EQ(caption1->text(), "Valor:");
    EXPECT_EQ(unnamed->text(), "Fixo");
    EXPECT_EQ(cbo->currentText(), "FIAT");
    EXPECT_TRUE(opt2->isChecked());

    // Text boxes, combo texts, option buttons and check boxes.
    fill();
    ClearControls(&window, true, false, false, true, true, true);
    EXPECT_EQ(txt->text(), "");
    EXPECT_EQ(obs->toPlainText(), "");
    EXPECT_EQ(lbl->text(), "10,00");
    EXPECT_EQ(cbo->currentText(), "");
    // Clearing the combo text keeps its two items.
    EXPECT_EQ(cbo->count(), 2);
    EXPECT_EQ(fixed->currentText(), "RJ");  // a list-only box keeps its selection
    EXPECT_FALSE(opt1->isChecked());
    EXPECT_FALSE(opt2->isChecked());  // even inside an exclusive group
    EXPECT_TRUE(group.exclusive());
    EXPECT_FALSE(chk->isChecked());
    // The list view and the button are untouched by every flag.
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(btn->text(), "Incluir");

    // The combo lists.
    fill();
    // The third flag empties the item lists of both the editable and the list-only combo, while
    // text boxes stay filled.
    ClearControls(&window, false, false, true, false, false, false);
    EXPECT_EQ(cbo->count(), 0);
    EXPECT_EQ(fixed->count(), 0);
    EXPECT_EQ(txt->text(), "ANA");
    // A null form with every flag set must do nothing.
    ClearControls(nullptr, true, true, true, true, true, true);
}

// ---- MaskInput -----------------------------------------------------------------------------

TEST_F(Window, DateMaskAddsTheSlashesAsDigitsAreTyped) {
    auto* data = add<QLineEdit>("txtData");
    InstallMaskInput(data, MaskData);
    show();
    // A slash is added once the text reaches 2 and then 5 characters, and the cursor moves past
    // it.
    QTest::keyClicks(data, "12");
    EXPECT_EQ(data->text(), "12/");
    EXPECT_EQ(data->cursorPosition(), 3);
    QTest::keyClicks(data, "03");
    EXPECT_EQ(data->text(), "12/03/");
    EXPECT_EQ(data->cursorPosition(), 6);
    QTest::keyClicks(data, "2025");
    EXPECT_EQ(data->text(), "12/03/2025");
    // Erasing back to a trigger length puts the separator back.
    data->setText("12/0");
    QTest::keyClick(data, Qt::Key_End);
    // Backspace leaves "12", a trigger length, so the mask puts the slash back.
    QTest::keyClick(data, Qt::Key_Backspace);
    EXPECT_EQ(data->text(), "12/");
    // A text set by the program is masked too.
    data->setText("07");
    // The mask reacts to the text changing, not only to keys, so a text set by the program is
    // masked too.
    EXPECT_EQ(data->text(), "07/");
    data->setText("");
    EXPECT_EQ(data->text(), "");
}

TEST_F(Window, PhoneMaskGivesTheFullNumberFromTenDigits) {
    auto* fone = add<QLineEdit>("txtFone1");
    InstallMaskInput(fone, MaskFone);
    show();
    // "(" precedes the first digit, ") " follows the second, and "-" follows four more, giving the
    // 14 characters of "(11) 3456-7890".
    QTest::keyClicks(fone, "1");
    EXPECT_EQ(fone->text(), "(1");
    EXPECT_EQ(fone->cursorPosition(), 2);
    QTest::keyClicks(fone, "1");
    EXPECT_EQ(fone->text(), "(11) ");
    EXPECT_EQ(fone->cursorPosition(), 5);
    QTest::keyClicks(fone, "3456");
    EXPECT_EQ(fone->text(), "(11) 3456-");
    EXPECT_EQ(fone->cursorPosition(), 10);
    QTest::keyClicks(fone, "7890");
    EXPECT_EQ(fone->text(), "(11) 3456-7890");
}

// A mobile field is one character wider than a landline field, so an eleventh
// digit fits: the dash moves and no digit is lost; erasing moves it back.
TEST_F(Window, PhoneMaskKeepsAllElevenDigitsOfAMobileNumber) {
    auto* celular = add<QLineEdit>("txtCelular");
    celular->setMaxLength(15);
    InstallMaskInput(celular, MaskFone);
    show();
    // The 15-character limit fits 11 digits with the dash after five of them; erasing one digit
    // leaves ten and the dash returns to its place after four.
    QTest::keyClicks(celular, "11987654321");
    EXPECT_EQ(celular->text(), "(11) 98765-4321");
    QTest::keyClick(celular, Qt::Key_End);
    QTest::keyClick(celular, Qt::Key_Backspace);
    EXPECT_EQ(celular->text(), "(11) 9876-5432");
    // A landline field keeps its fourteen characters.
    auto* fone = add<QLineEdit>("txtFone1");
    fone->setMaxLength(14);
    InstallMaskInput(fone, MaskFone);
    // With a 14-character limit the eleventh digit, "1", is simply not taken.
    QTest::keyClicks(fone, "11345678901");
    EXPECT_EQ(fone->text(), "(11) 3456-7890");
}

// The operator often types the slash the mask has just put; it is absorbed.
TEST_F(Window, ASlashTypedWhereTheMaskPutOneIsAbsorbed) {
    auto* ano = add<QLineEdit>("txtAno");
    ano->setMaxLength(9);
    InstallMaskInput(ano, MaskAnoModelo);
    auto* data = add<QLineEdit>("txtData");
    data->setMaxLength(10);
    InstallMaskInput(data, MaskData);
    show();
    // The slash typed after 2010 falls where the mask has already put one, so the result has a
    // single slash.
    QTest::keyClicks(ano, "2010/2011");
    EXPECT_EQ(ano->text(), "2010/2011");
    QTest::keyClicks(data, "12/03/2025");
    EXPECT_EQ(data->text(), "12/03/2025");
}

TEST_F(Window, ModelYearMaskAndDirectCalls) {
    auto* ano = add<QLineEdit>("txtAno");
    InstallMaskInput(ano, MaskAnoModelo);
    show();
    QTest::keyClicks(ano, "20242025");
    EXPECT_EQ(ano->text(), "2024/2025");
    // Without installing: one call applies the mode once.
    QLineEdit plain;
    plain.setText("12");
    // Mode 9 is not a mask and leaves the text alone, MaskData applies once, and a null field is
    // ignored.
    MaskInput(&plain, 9);
    EXPECT_EQ(plain.text(), "12");
    MaskInput(&plain, MaskData);
    EXPECT_EQ(plain.text(), "12/");
    MaskInput(nullptr, MaskData);
}

TEST_F(Window, MoneyMaskFormatsANumberWhenTheFieldIsLeft) {
    auto* valor = add<QLineEdit>("txtValor");
    auto* next = add<QLineEdit>("txtNext");
    InstallMaskInput(valor, MaskValor);
    show();
    valor->setFocus();
    // The money mask does nothing while typing and formats only when focus leaves the field.
    QTest::keyClicks(valor, "12,5");
    EXPECT_EQ(valor->text(), "12,5");  // nothing while typing
    next->setFocus();
    EXPECT_EQ(valor->text(), "12,50");
    valor->setText("1234,567");
    valor->setFocus();
    next->setFocus();
    // "1234,567" becomes "1.234,57": rounded to two decimals and grouped by thousands.
    EXPECT_EQ(valor->text(), "1.234,57");
    valor->setText("DOZE");
    valor->setFocus();
    next->setFocus();
    // A text that is not a number is left as typed.
    EXPECT_EQ(valor->text(), "DOZE");
    // Installing another mask replaces the first.
    InstallMaskInput(valor, MaskData);
    valor->setText("10");
    EXPECT_EQ(valor->text(), "10/");
    valor->setFocus();
    next->setFocus();
    // Leaving the field no longer formats it, so the money mask was replaced rather than kept
    // alongside the date mask.
    EXPECT_EQ(valor->text(), "10/");
}

// ---- ValidateField -------------------------------------------------------------------------

TEST_F(Window, ValidateFieldWarnsSelectsAndFocuses) {
    auto* other = add<QLineEdit>("txtOther");
    auto* cod = add<QLineEdit>("txtCodigo");
    show();
    other->setFocus();
    boxes.answer(MsgResult::OK);
    // On failure the box shows the given text with an exclamation icon and the company name as
    // title, and focus moves to the field.
    EXPECT_FALSE(ValidateField(cod, "Código do Operador Inválido", CheckPreenchido));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Código do Operador Inválido");
    EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(boxes.last().title, "Oficina Teste");
    EXPECT_TRUE(cod->hasFocus());

    cod->setText("31/02/2025");
    other->setFocus();
    boxes.answer(MsgResult::OK);
    EXPECT_FALSE(ValidateField(cod, "Data Inválida", CheckData));
    EXPECT_TRUE(cod->hasFocus());
    // 31/02/2025 is not a real date, so the field is refused and its whole text is selected for
    // retyping.
    EXPECT_EQ(cod->selectedText(), "31/02/2025");

    cod->setText("28/02/2025");
    EXPECT_TRUE(ValidateField(cod, "Data Inválida", CheckData));
    cod->setText("12,5");
    EXPECT_TRUE(ValidateField(cod, "Valor Inválido", CheckNumero));
    cod->setText("12,5a");
    boxes.answer(MsgResult::OK);
    EXPECT_FALSE(ValidateField(cod, "Valor Inválido", CheckNumero));
    EXPECT_TRUE(ValidateField(cod, "x", CheckPreenchido));
    // Other kinds and other controls: false without a box.
    EXPECT_FALSE(ValidateField(cod, "x", 2));
    QLabel label("ABC");
    EXPECT_FALSE(ValidateField(&label, "x", CheckPreenchido));
    EXPECT_FALSE(ValidateField(nullptr, "x", CheckPreenchido));
    EXPECT_EQ(boxes.count(), 3);
    EXPECT_TRUE(boxes.allAnswered());
}

// ---- ComboAutoComplete ---------------------------------------------------------------------

TEST_F(Window, AutoCompleteShowsTheFirstItemWithTheUntypedPartSelected) {
    auto* cbo = add<QComboBox>("cboMarca");
    cbo->setEditable(true);
    cbo->addItems({"CHEVROLET CELTA", "FIAT PALIO", "FIAT UNO", "FORD KA"});
    cbo->setEditText("");
    InstallComboAutoComplete(cbo);
    AutoCompleteAtivo = true;
    show();
    cbo->setFocus();
    // "f" completes to the first item in list order that begins with F, FIAT PALIO, shown in the
    // item's case with the untyped part selected so the next key replaces it.
    QTest::keyClicks(cbo->lineEdit(), "f");
    EXPECT_EQ(cbo->currentText(), "FIAT PALIO");
    EXPECT_EQ(cbo->lineEdit()->selectedText(), "IAT PALIO");
    // Continuing to "fiat u" moves the completion to FIAT UNO, with only "NO" left selected.
    QTest::keyClicks(cbo->lineEdit(), "iat u");
    EXPECT_EQ(cbo->currentText(), "FIAT UNO");
    EXPECT_EQ(cbo->lineEdit()->selectedText(), "NO");
    // A text that no item begins with stays as typed.
    QTest::keyClicks(cbo->lineEdit(), "x");
    EXPECT_EQ(cbo->currentText().toStdString(), "FIAT Ux");
}

TEST_F(Window, AutoCompleteLetsTheOperatorEraseTheCompletion) {
    auto* cbo = add<QComboBox>("cboMarca");
    cbo->setEditable(true);
    cbo->addItems({"GOL", "GOLF"});
    cbo->setEditText("");
    InstallComboAutoComplete(cbo);
    AutoCompleteAtivo = true;
    show();
    cbo->setFocus();
    // Typing "GOL" stops at GOL itself, the first item beginning with it, rather than going on to
    // GOLF.
    QTest::keyClicks(cbo->lineEdit(), "GOL");
    EXPECT_EQ(cbo->currentText().toStdString(), "GOL");
    cbo->clearEditText();
    QTest::keyClicks(cbo->lineEdit(), "GO");
    EXPECT_EQ(cbo->currentText().toStdString(), "GOL");
    // After Delete or Backspace the remaining text is not completed again, so the operator can end
    // on a text shorter than any item.
    QTest::keyClick(cbo->lineEdit(), Qt::Key_Delete);  // erases the completed "L"
    EXPECT_EQ(cbo->currentText().toStdString(), "GO");
    QTest::keyClick(cbo->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(cbo->currentText().toStdString(), "G");
    QTest::keyClicks(cbo->lineEdit(), "OLF");
    EXPECT_EQ(cbo->currentText().toStdString(), "GOLF");
}

TEST_F(Window, AutoCompleteDoesNothingWhileSwitchedOff) {
    auto* cbo = add<QComboBox>("cboMarca");
    cbo->setEditable(true);
    cbo->addItems({"FIAT UNO"});
    cbo->setEditText("");
    InstallComboAutoComplete(cbo);
    // Switched off after installing, so the installed hook must check the flag as each key
    // arrives.
    AutoCompleteAtivo = false;
    show();
    cbo->setFocus();
    QTest::keyClicks(cbo->lineEdit(), "fi");
    EXPECT_EQ(cbo->currentText(), "fi");  // Qt's own completer is gone too
    cbo->setEditText("");
    ComboAutoComplete(nullptr);
}

TEST_F(Window, AutoCompleteAppliesToATextSetByTheProgram) {
    auto* cbo = add<QComboBox>("cboMarca");
    cbo->setEditable(true);
    cbo->addItems({"VW GOL 1.0"});
    InstallComboAutoComplete(cbo);
    AutoCompleteAtivo = true;
    show();
    // "VW G" set by the program completes to the full item; setting the full text leaves it
    // unchanged.
    cbo->setEditText("VW G");
    EXPECT_EQ(cbo->currentText(), "VW GOL 1.0");
    cbo->setEditText("VW GOL 1.0");
    EXPECT_EQ(cbo->currentText(), "VW GOL 1.0");
}

// ---- placement and the start-up pause ------------------------------------------------------

TEST_F(Window, CentreFormMode1CentresOnTheScreen) {
    window.resize(400, 300);
    // Mode 1 centres the frame on the screen; 2 pixels of tolerance allow for halving odd sizes
    // and for the frame.
    CentreForm(&window, 1);
    show();
    const QRect screen = window.screen()->geometry();
    const QRect frame = window.frameGeometry();
    EXPECT_NEAR(frame.center().x(), screen.center().x(), 2);
    EXPECT_NEAR(frame.center().y(), screen.center().y(), 2);
}

TEST(CentreForm, Mode0CentresInsideTheMainWindowRaisedByTheToolbar) {
    QMainWindow main;
    // Mode 0 relies on a main window named frmMDI with a toolbar named Toolbar1 and on the area
    // registered with Forms.
    main.setObjectName("frmMDI");
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    auto* bar = main.addToolBar("Toolbar1");
    bar->setObjectName("Toolbar1");
    bar->addAction("X");
    main.resize(1000, 700);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    Forms::setMdiArea(area);

    auto* child = new QWidget;
    child->resize(400, 200);
    QMdiSubWindow* sub = area->addSubWindow(child);
    CentreForm(child, 0);  // at load, before it shows
    sub->show();
    const QSize m = main.frameGeometry().size();
    // Expected position: centred in the main frame, then raised by the toolbar height plus 13.
    // With a 1000x700 frame, a 410x230 subwindow and a 30-pixel toolbar this gives (295, 235 - 30
    // - 13) = (295, 192).
    EXPECT_EQ(sub->pos(), QPoint((m.width() - sub->width()) / 2,
                                 (m.height() - sub->height()) / 2 - bar->height() - 13));

    // As tall as the main window: a negative top, applied as it is.
    auto* tall = new QWidget;
    QMdiSubWindow* tallSub = area->addSubWindow(tall);
    // As tall as the frame, half the difference is 0, so the toolbar and the 13 pixels push the
    // top above 0, and no clamp is applied.
    tallSub->resize(300, m.height());
    tallSub->show();
    CentreForm(tall, 0);
    EXPECT_LT(tallSub->pos().y(), 0);
    EXPECT_EQ(tallSub->pos().y(), (m.height() - tallSub->height()) / 2 - bar->height() - 13);
    // Placed while it loads, before the registry puts it in its MDI frame.
    auto* loading = new QWidget;
    loading->resize(300, 100);
    // Called before the widget has an MDI frame; the expected position holds once it is added and
    // shown.
    CentreForm(loading, 0);
    QMdiSubWindow* later = area->addSubWindow(loading);
    loading->show();
    later->show();
    EXPECT_EQ(later->pos(), QPoint((m.width() - later->width()) / 2,
                                   (m.height() - later->height()) / 2 - bar->height() - 13));
    // Cleared so later tests do not see this area; a null form then must do nothing.
    Forms::setMdiArea(nullptr);
    CentreForm(nullptr, 0);
}

TEST(WaitSeconds, ReturnsAtTheNextSecondWhileEventsRun) {
    WaitSeconds(0);
    WaitSeconds(-1);
    bool ran = false;
    // The zero-delay timer only fires if WaitSeconds runs the event loop while it waits.
    QTimer::singleShot(0, [&] { ran = true; });
    const QDateTime before = QDateTime::currentDateTime();
    WaitSeconds(1);
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_TRUE(ran);
    // The wait ends no earlier than the next whole second after the start: starting at second 12
    // plus 700 ms, wholeBefore is second 12 and the end must reach second 13, so the wait may last
    // only 300 ms.
    const QDateTime wholeBefore = before.addMSecs(-before.time().msec());
    EXPECT_GE(after, wholeBefore.addSecs(1));
}

// ---- ComboTexts, on a real data file -----------------------------------------------------

namespace {

class Remembered : public Window {
  protected:
    // Window::SetUp runs first so program values are reset before the data file is created and
    // CriarDB builds its tables.
    void SetUp() override {
        Window::SetUp();
        ASSERT_TRUE(BancoDados().create(home.file("dados/dados.db")));
        CriarDB(BancoDados());
        other = add<QLineEdit>("txtOther");
        cbo = add<QComboBox>("cboMarca");
        cbo->setEditable(true);
    }
    // Ordered by rowid, so the result shows insertion order and any duplicate rows.
    QStringList stored(int list) {
        QStringList out;
        for (const QVariantList& r :
             BancoDados().rows("SELECT Texto FROM Combos WHERE Codigo = ? ORDER BY rowid", {list}))
            out << r.value(0).toString();
        return out;
    }
    QStringList items() {
        QStringList out;
        for (int i = 0; i < cbo->count(); ++i) out << cbo->itemText(i);
        return out;
    }
    // Seeds Combos directly, without going through ComboTexts.
    void remember(int list, const QString& text) {
        BancoDados().insert("Combos", {{"Codigo", list}, {"Texto", text}});
    }

    TempProgramFolder home;
    QLineEdit* other = nullptr;
    QComboBox* cbo = nullptr;
};

}  // namespace

TEST_F(Remembered, FillListsOneListInTextOrderAndLeavesTheFocus) {
    remember(ListaMarcaModelo, "VW GOL");
    remember(ListaMarcaModelo, "ÁUDI A3");
    remember(ListaMarcaModelo, "fiat uno");
    remember(ListaBancos, "ITAU");
    cbo->setEditText("TYPED");
    show();
    other->setFocus();
    // Action 1 loads only this list's code, leaving out ITAU, in an order that ignores case and
    // accent: ÁUDI A3, then fiat uno, then VW GOL. It empties the text and gives the combo focus.
    ComboTexts(cbo, ListaMarcaModelo, 1);
    EXPECT_EQ(items(), (QStringList{"ÁUDI A3", "fiat uno", "VW GOL"}));
    EXPECT_EQ(cbo->currentText(), "");
    EXPECT_TRUE(cbo->hasFocus());
    // An empty list: no items and the text untouched.
    cbo->setEditText("KEEP");
    // A list with no rows leaves no items and keeps the text.
    ComboTexts(cbo, ListaMecanicos, 1);
    EXPECT_EQ(cbo->count(), 0);
    EXPECT_EQ(cbo->currentText(), "KEEP");
}

TEST_F(Remembered, AddStoresTheTypedTextOnceAndExactly) {
    show();
    const QStringList texts = {"D'AVILA", "' OR 'A'='A", "100% ALCOOL", "A_B*C", "JOÃO"};
    for (const QString& t : texts) {
        cbo->setEditText(t);
        QString arg = cbo->currentText();
        // Action 2 stores each text byte for byte, apostrophes and wildcards included, keeps it
        // shown and adds it as an item.
        ComboTexts(cbo, ListaMecanicos, 2, arg);
        EXPECT_EQ(cbo->currentText(), t);
        EXPECT_TRUE(cbo->hasFocus());
    }
    EXPECT_EQ(stored(ListaMecanicos), texts);
    EXPECT_EQ(cbo->count(), texts.size());
    EXPECT_EQ(BancoDados().scalar("SELECT count(*) FROM Combos").toInt(), texts.size());
    // Again: no second row, list as it was.
    cbo->setEditText("' OR 'A'='A");
    other->setFocus();
    // A text already stored is not stored again, no box appears, and focus still returns to the
    // combo.
    ComboTexts(cbo, ListaMecanicos, 2, QString());
    EXPECT_EQ(stored(ListaMecanicos), texts);
    EXPECT_EQ(cbo->currentText(), "' OR 'A'='A");
    EXPECT_TRUE(cbo->hasFocus());
    EXPECT_EQ(boxes.count(), 0);
    // An empty text does nothing.
    cbo->setEditText("");
    ComboTexts(cbo, ListaMecanicos, 2);
    EXPECT_EQ(stored(ListaMecanicos), texts);
}

TEST_F(Remembered, AddRefusesMoreThan200Characters) {
    show();
    cbo->setEditText(QString(200, 'A'));
    // Exactly 200 characters is stored; the 201-character text below is refused with a box, left
    // unstored and selected for correcting.
    ComboTexts(cbo, ListaDescricaoItens, 2);
    EXPECT_EQ(stored(ListaDescricaoItens), QStringList{QString(200, 'A')});
    other->setFocus();
    cbo->setEditText(QString(201, 'B'));
    boxes.answer(MsgResult::OK);
    ComboTexts(cbo, ListaDescricaoItens, 2);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "O Campo ultrapassou o limite máximo de caracteres (200)");
    EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(boxes.last().title, "Oficina Teste");
    EXPECT_EQ(stored(ListaDescricaoItens), QStringList{QString(200, 'A')});
    EXPECT_TRUE(cbo->hasFocus());
    EXPECT_EQ(cbo->lineEdit()->selectedText(), QString(201, 'B'));
}

TEST_F(Remembered, DeleteForgetsEveryRowWithExactlyThatTextInThatListOnly) {
    remember(ListaBancos, "D'ITALIA");
    remember(ListaBancos, "D'ITALIA");
    remember(ListaBancos, "BRADESCO");
    remember(ListaBancos, "D'ITALIA 2");
    remember(ListaDescricaoContas, "D'ITALIA");
    show();
    cbo->setEditText("D'ITALIA");
    QString arg = cbo->currentText();
    // Action 3 deletes every row with exactly this text in this list, leaving D'ITALIA 2 and the
    // other list's D'ITALIA, then reloads the items and empties both the combo text and the passed
    // string.
    ComboTexts(cbo, ListaBancos, 3, arg);
    EXPECT_EQ(arg, "");
    EXPECT_EQ(stored(ListaBancos), (QStringList{"BRADESCO", "D'ITALIA 2"}));
    EXPECT_EQ(stored(ListaDescricaoContas), QStringList{"D'ITALIA"});
    EXPECT_EQ(items(), (QStringList{"BRADESCO", "D'ITALIA 2"}));
    EXPECT_EQ(cbo->currentText(), "");
    // A wildcard or an injection text deletes only itself (nothing here).
    for (const QString& t : {QString("%"), QString("' OR 'A'='A"), QString("*")}) {
        cbo->setEditText(t);
        // No stored row has any of these exact texts, so nothing is deleted.
        ComboTexts(cbo, ListaBancos, 3);
    }
    EXPECT_EQ(stored(ListaBancos), (QStringList{"BRADESCO", "D'ITALIA 2"}));
}

TEST_F(Remembered, DeletingTheLastTextLeavesNoItemsAndTheTextShown) {
    remember(ListaDescricaoContas, "ALUGUEL");
    show();
    ComboTexts(cbo, ListaDescricaoContas, 1);
    cbo->setEditText("ALUGUEL");
    // When the list becomes empty the reload has nothing to show and, as with loading an empty
    // list, the text stays.
    ComboTexts(cbo, ListaDescricaoContas, 3);
    EXPECT_TRUE(stored(ListaDescricaoContas).isEmpty());
    EXPECT_EQ(cbo->count(), 0);
    EXPECT_EQ(cbo->currentText(), "ALUGUEL");
}

TEST_F(Remembered, OtherActionsAndMissingControlsDoNothing) {
    remember(ListaMarcaModelo, "GOL");
    cbo->setEditText("X");
    // Actions 0, 4 and -1 load no items and keep the text; a null combo stores nothing.
    for (int action : {0, 4, -1}) ComboTexts(cbo, ListaMarcaModelo, action);
    EXPECT_EQ(cbo->count(), 0);
    EXPECT_EQ(cbo->currentText(), "X");
    ComboTexts(nullptr, ListaMarcaModelo, 2);
    EXPECT_EQ(stored(ListaMarcaModelo), QStringList{"GOL"});
}
