// The window key rule (Enter moves on, capitals with accents, Escape, F1/F2)
// and the lost-focus/got-focus handlers, with real key and mouse events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "platform/FocusFilter.h"
#include "platform/Form.h"
#include "platform/KeyRule.h"
#include "platform/ListView.h"

namespace {

// Types one character the way the keyboard delivers it (keyClicks is ASCII
// only, so accented letters go as a key event carrying the text).
void typeChar(QWidget* w, const QString& ch) {
    QKeyEvent press(QEvent::KeyPress, ch.at(0).toUpper().unicode(), Qt::NoModifier, ch);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, ch.at(0).toUpper().unicode(), Qt::NoModifier, ch);
    QCoreApplication::sendEvent(w, &release);
}

void typeText(QWidget* w, const QString& text) {
    for (QChar c : text) typeChar(w, QString(c));
}

struct Window {
    std::unique_ptr<Form> form = std::make_unique<Form>();
    QLineEdit* txtNome;
    QLineEdit* txtEmail;
    QComboBox* cboMarca;
    QDateEdit* txtData;
    QPlainTextEdit* txtObservacoes;
    QCheckBox* chkAtivo;
    QPushButton* btnGravar;
    QLineEdit* txtCodCliente;
    QPushButton* btnClienteFind;
    QPushButton* btnClienteAdd;

    Window() {
        auto* lay = new QVBoxLayout(form.get());
        auto add = [&](auto* w, const char* name) {
            w->setObjectName(name);
            lay->addWidget(w);
            return w;
        };
        txtNome = add(new QLineEdit, "txtNome");
        txtEmail = add(new QLineEdit, "txtEmail");
        cboMarca = add(new QComboBox, "cboMarca");
        cboMarca->setEditable(true);
        txtData = add(new QDateEdit, "txtData");
        txtData->setDisplayFormat("dd/MM/yyyy");
        txtObservacoes = add(new QPlainTextEdit, "txtObservacoes");
        chkAtivo = add(new QCheckBox("Ativo"), "chkAtivo");
        btnGravar = add(new QPushButton("Gravar"), "btnGravar");
        txtCodCliente = add(new QLineEdit, "txtCodCliente");
        btnClienteFind = add(new QPushButton("..."), "btnClienteFind");
        btnClienteAdd = add(new QPushButton("+"), "btnClienteAdd");
    }
    void showActive() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

}  // namespace

TEST(KeyRule, LettersArriveInCapitalsAccentsIncluded) {
    Window w;
    KeyRule::install(w.form.get());
    QTest::keyClicks(w.txtNome, "joao 12");
    typeText(w.txtNome, QString::fromUtf8(" conceição é"));
    EXPECT_EQ(w.txtNome->text(), QString::fromUtf8("JOAO 12 CONCEIÇÃO É"));

    // An editable drop-down list too.
    QTest::keyClicks(w.cboMarca, "fiat ");
    typeChar(w.cboMarca, QString::fromUtf8("ç"));
    EXPECT_EQ(w.cboMarca->currentText(), QString::fromUtf8("FIAT Ç"));

    // A letter composed with a dead key comes as an input-method commit.
    QInputMethodEvent composed;
    composed.setCommitString(QString::fromUtf8("ã"));
    QCoreApplication::sendEvent(w.txtNome, &composed);
    EXPECT_EQ(w.txtNome->text(), QString::fromUtf8("JOAO 12 CONCEIÇÃO ÉÃ"));

    // Capitals and digits pass unchanged; a field marked to keep its case does.
    KeyRule::keepCase(w.txtEmail);
    QTest::keyClicks(w.txtEmail, "Ana@x.com");
    typeChar(w.txtEmail, QString::fromUtf8("ç"));
    EXPECT_EQ(w.txtEmail->text(), QString::fromUtf8("Ana@x.comç"));
    QInputMethodEvent kept;
    kept.setCommitString(QString::fromUtf8("é"));
    QCoreApplication::sendEvent(w.txtEmail, &kept);
    EXPECT_EQ(w.txtEmail->text(), QString::fromUtf8("Ana@x.comçé"));
}

TEST(KeyRule, WindowsWithoutTheRuleKeepTheLetters) {
    Window w;
    QTest::keyClicks(w.txtNome, "joao");
    typeChar(w.txtNome, QString::fromUtf8("ç"));
    EXPECT_EQ(w.txtNome->text(), QString::fromUtf8("joaoç"));

    KeyRule::install(w.form.get(), {.enterMovesOn = true, .upperCase = false});
    QTest::keyClicks(w.txtEmail, "abc");
    EXPECT_EQ(w.txtEmail->text(), "abc");

    KeyRule::install(w.form.get());
    KeyRule::uninstall(w.form.get());
    EXPECT_FALSE(KeyRule::isInstalled(w.form.get()));
    QTest::keyClicks(w.txtCodCliente, "x");
    EXPECT_EQ(w.txtCodCliente->text(), "x");
}

TEST(KeyRule, EnterMovesToTheNextFieldAndPressesButtons) {
    Window w;
    KeyRule::install(w.form.get());
    w.showActive();
    w.txtNome->setFocus();
    w.txtNome->setText("ABC");
    QTest::keyClick(w.txtNome, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtEmail);
    EXPECT_EQ(w.txtNome->text(), "ABC");  // the Enter itself is discarded
    QTest::keyClick(w.txtEmail, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.cboMarca);
    QTest::keyClick(w.cboMarca, Qt::Key_Return);
    // A date field is left at once, not walked section by section.
    EXPECT_EQ(QApplication::focusWidget(), w.txtData);
    QTest::keyClick(w.txtData, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtObservacoes);

    // A multi-line field keeps its Enter for a new line.
    w.txtObservacoes->setFocus();
    QTest::keyClicks(w.txtObservacoes, "a");
    QTest::keyClick(w.txtObservacoes, Qt::Key_Return);
    QTest::keyClicks(w.txtObservacoes, "b");
    EXPECT_EQ(w.txtObservacoes->toPlainText(), "A\nB");
    EXPECT_EQ(QApplication::focusWidget(), w.txtObservacoes);

    // A check box moves on like a field.
    w.chkAtivo->setFocus();
    QTest::keyClick(w.chkAtivo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.btnGravar);
    EXPECT_FALSE(w.chkAtivo->isChecked());

    // On a button Enter presses it.
    QSignalSpy clicked(w.btnGravar, &QPushButton::clicked);
    QTest::keyClick(w.btnGravar, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 1);

    // Disabled and hidden fields are passed over; after the last field the
    // focus wraps round to the first field of the same window.
    w.txtObservacoes->setEnabled(false);
    w.chkAtivo->hide();
    w.txtData->setFocus();
    QTest::keyClick(w.txtData, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.btnGravar);
    auto* lastField = new QLineEdit(w.form.get());
    w.form->layout()->addWidget(lastField);
    lastField->setFocus();
    QTest::keyClick(lastField, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtNome);
}

// A check box or a button reached by Enter shows the focus, as one reached
// by Tab does, also in a form inside the main window's workspace: the clerk
// must see where the next Enter or space goes. A box given the focus by the
// mouse shows none, so the two pictures differ only where Enter drew it.
TEST(KeyRule, AFieldReachedByEnterShowsTheFocusInsideTheWorkspace) {
    const auto picture = [](bool byEnter) {
        QMdiArea area;
        area.resize(500, 500);
        Window w;
        Form* form = w.form.get();
        KeyRule::install(form);
        QMdiSubWindow* sub = area.addSubWindow(w.form.release());
        area.show();
        sub->show();
        area.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&area));
        auto* box = form->findChild<QCheckBox*>("chkAtivo");
        auto* before = form->findChild<QPlainTextEdit*>("txtObservacoes");
        before->setEnabled(false);  // keeps its Enter for a new line
        auto* date = form->findChild<QDateEdit*>("txtData");
        if (byEnter) {
            date->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(date, Qt::Key_Return);
        } else {
            box->setFocus(Qt::MouseFocusReason);
        }
        EXPECT_EQ(QApplication::focusWidget(), box);
        QApplication::processEvents();
        return box->grab().toImage();
    };
    const QImage clicked = picture(false);
    const QImage entered = picture(true);
    ASSERT_EQ(clicked.size(), entered.size());
    EXPECT_NE(clicked, entered) << "a check box reached by Enter looks as one clicked";
}

TEST(KeyRule, EnterInAListIsTheListsOwn) {
    Window w;
    auto* lista = new ListView(w.form.get());
    lista->setObjectName("Lista");
    lista->addColumn("Codigo");
    lista->addItem("0001");
    KeyRule::install(w.form.get());
    QSignalSpy activated(lista, &ListView::itemActivated);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(activated.count(), 1);
}

TEST(KeyRule, EscapeClosesOnlyWhereAsked) {
    auto* f = new Form;  // deletes itself on close
    QPointer<Form> guard(f);
    auto* t = new QLineEdit(f);
    KeyRule::install(f);
    f->show();
    QTest::keyClick(t, Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());

    KeyRule::install(f, {.escapeCloses = true});
    QTest::keyClick(t, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->isClosing());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST(KeyRule, F1AndF2RunTheFindAndAddButtons) {
    Window w;
    KeyRule::install(w.form.get());
    KeyRule::setFindAdd(w.txtCodCliente, w.btnClienteFind, w.btnClienteAdd);
    QSignalSpy find(w.btnClienteFind, &QPushButton::clicked);
    QSignalSpy add(w.btnClienteAdd, &QPushButton::clicked);
    QTest::keyClick(w.txtCodCliente, Qt::Key_F1);
    EXPECT_EQ(find.count(), 1);
    EXPECT_EQ(add.count(), 0);
    QTest::keyClick(w.txtCodCliente, Qt::Key_F2);
    EXPECT_EQ(add.count(), 1);
    // Other fields do not answer F1.
    QTest::keyClick(w.txtNome, Qt::Key_F1);
    EXPECT_EQ(find.count(), 1);
    // A disabled button is not pressed.
    w.btnClienteAdd->setEnabled(false);
    QTest::keyClick(w.txtCodCliente, Qt::Key_F2);
    EXPECT_EQ(add.count(), 1);
}

TEST(FocusFilter, LostFocusRunsBeforeTheClickedButtonsHandler) {
    Window w;
    QStringList order;
    FocusFilter::onLostFocus(w.txtNome, [&] { order << "txtNome_LostFocus"; });
    FocusFilter::onGotFocus(w.txtEmail, [&] { order << "txtEmail_GotFocus"; });
    QObject::connect(w.btnGravar, &QPushButton::clicked, [&] { order << "btnGravar_Click"; });
    FocusFilter::buttonsTakeFocus(w.form.get());
    w.showActive();
    w.txtNome->setFocus();
    order.clear();

    QTest::mouseClick(w.btnGravar, Qt::LeftButton);
    EXPECT_EQ(order, QStringList({"txtNome_LostFocus", "btnGravar_Click"}));

    // Tab (and Enter under the key rule) leave a field too.
    KeyRule::install(w.form.get());
    order.clear();
    w.txtNome->setFocus();
    QTest::keyClick(w.txtNome, Qt::Key_Return);
    EXPECT_EQ(order, QStringList({"txtNome_LostFocus", "txtEmail_GotFocus"}));
}

TEST(FocusFilter, AnotherWindowTakingTheFocusDoesNotRunTheHandlers) {
    Window w;
    int lost = 0, got = 0;
    FocusFilter::onLostFocus(w.txtNome, [&] { ++lost; });
    FocusFilter::onGotFocus(w.txtNome, [&] { ++got; });
    w.showActive();
    w.txtNome->setFocus();
    got = 0;

    // A box opens over the window and closes again: the field keeps its focus
    // within the window and its handlers stay quiet.
    QWidget box;
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    box.close();
    w.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(QApplication::focusWidget(), w.txtNome);
}

TEST(FocusFilter, AHandlerThatTakesTheFocusBackDoesNotRunItselfAgain) {
    Window w;
    int lost = 0;
    // A failed check puts the operator back in the field.
    FocusFilter::onLostFocus(w.txtNome, [&] {
        ++lost;
        w.txtNome->setFocus();
        w.txtNome->selectAll();
    });
    w.showActive();
    w.txtNome->setFocus();
    QTest::keyClick(w.txtNome, Qt::Key_Tab);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(QApplication::focusWidget(), w.txtNome);
    // Leaving again runs it again.
    QTest::keyClick(w.txtNome, Qt::Key_Tab);
    EXPECT_EQ(lost, 2);
    FocusFilter::clear(w.txtNome);
    QTest::keyClick(w.txtNome, Qt::Key_Tab);
    EXPECT_EQ(lost, 2);
    EXPECT_EQ(QApplication::focusWidget(), w.txtEmail);
}

TEST(FocusFilter, AFieldSkippedByAHandlerMovingTheFocusWasNeitherEnteredNorLeft) {
    // Leaving txtNome heads for txtEmail, but txtNome's handler sends the
    // operator on to cboMarca (as a code look-up that fills the fields does):
    // txtEmail never had the focus, so its handlers stay quiet, however the
    // operator left txtNome.
    for (const QString how : {"Tab", "Enter", "Click"}) {
        SCOPED_TRACE(how.toStdString());
        Window w;
        QStringList order;
        FocusFilter::onLostFocus(w.txtNome, [&] {
            order << "txtNome_LostFocus";
            w.cboMarca->setFocus();
        });
        FocusFilter::onGotFocus(w.txtEmail, [&] { order << "txtEmail_GotFocus"; });
        FocusFilter::onLostFocus(w.txtEmail, [&] { order << "txtEmail_LostFocus"; });
        FocusFilter::onGotFocus(w.cboMarca, [&] { order << "cboMarca_GotFocus"; });
        KeyRule::install(w.form.get());
        w.showActive();
        w.txtNome->setFocus();
        order.clear();

        if (how == "Tab") QTest::keyClick(w.txtNome, Qt::Key_Tab);
        if (how == "Enter") QTest::keyClick(w.txtNome, Qt::Key_Return);
        if (how == "Click") QTest::mouseClick(w.txtEmail, Qt::LeftButton);
        EXPECT_EQ(order, QStringList({"txtNome_LostFocus", "cboMarca_GotFocus"}));
        EXPECT_EQ(QApplication::focusWidget(), w.cboMarca);

        // Entering and leaving it for real runs its handlers once each.
        order.clear();
        QTest::mouseClick(w.txtEmail, Qt::LeftButton);
        QTest::keyClick(w.txtEmail, Qt::Key_Tab);
        EXPECT_EQ(order,
                  QStringList({"txtEmail_GotFocus", "txtEmail_LostFocus", "cboMarca_GotFocus"}));
    }
}

TEST(FocusFilter, AFieldSkippedWhileABoxIsUpIsStillEnteredWhenTheBoxCloses) {
    // txtNome's handler opens a box while the focus is on its way to
    // txtEmail: the box takes the focus from txtEmail before txtEmail got it
    // and gives it back when it closes. txtEmail is then entered once and its
    // lost-focus handler runs when the operator leaves it.
    Window w;
    QStringList order;
    QWidget box;
    FocusFilter::onLostFocus(w.txtNome, [&] {
        order << "txtNome_LostFocus";
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        box.close();
        w.form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    });
    FocusFilter::onGotFocus(w.txtEmail, [&] { order << "txtEmail_GotFocus"; });
    FocusFilter::onLostFocus(w.txtEmail, [&] { order << "txtEmail_LostFocus"; });
    w.showActive();
    w.txtNome->setFocus();
    order.clear();

    QTest::keyClick(w.txtNome, Qt::Key_Tab);
    EXPECT_EQ(order, QStringList({"txtNome_LostFocus", "txtEmail_GotFocus"}));
    EXPECT_EQ(QApplication::focusWidget(), w.txtEmail);
    QTest::keyClick(w.txtEmail, Qt::Key_Tab);
    EXPECT_EQ(order, QStringList({"txtNome_LostFocus", "txtEmail_GotFocus", "txtEmail_LostFocus"}));
}

TEST(FocusFilter, AClickIntoAFieldThatSelectsOnEntryKeepsTheSelectionForTheFirstKey) {
    // txtNome selects its "1" on entry (as the quantity boxes do); txtEmail
    // selects nothing. The click that enters the field must not turn the
    // selection into a caret, whichever side of the text it lands on.
    Window w;
    FocusFilter::onGotFocus(w.txtNome, [&] {
        if (w.txtNome->text().isEmpty()) w.txtNome->setText("1");
        w.txtNome->selectAll();
    });
    w.showActive();
    for (const int x : {2, 60}) {
        SCOPED_TRACE(x);
        w.txtNome->clear();
        w.txtEmail->setFocus();
        const QPoint at(x, w.txtNome->height() / 2);
        QTest::mouseClick(w.txtNome, Qt::LeftButton, {}, at);
        ASSERT_TRUE(w.txtNome->hasFocus());
        EXPECT_EQ(w.txtNome->selectedText(), "1");
        QTest::keyClick(w.txtNome, Qt::Key_3);
        EXPECT_EQ(w.txtNome->text(), "3");

        // Once in, a click places the caret as usual.
        w.txtNome->setText("12");
        w.txtNome->selectAll();
        QTest::mouseClick(w.txtNome, Qt::LeftButton, {}, QPoint(1, w.txtNome->height() / 2));
        EXPECT_FALSE(w.txtNome->hasSelectedText());
        QTest::keyClick(w.txtNome, Qt::Key_5);
        EXPECT_EQ(w.txtNome->text(), "512");
    }

    // A field whose handler selects nothing gets its caret where clicked.
    FocusFilter::onGotFocus(w.txtEmail, [] {});
    w.txtEmail->setText("ab");
    w.txtNome->setFocus();
    QTest::mouseClick(w.txtEmail, Qt::LeftButton, {}, QPoint(1, w.txtEmail->height() / 2));
    EXPECT_FALSE(w.txtEmail->hasSelectedText());
    QTest::keyClick(w.txtEmail, Qt::Key_C);
    EXPECT_EQ(w.txtEmail->text(), "cab");
}
