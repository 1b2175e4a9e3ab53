/*
 * Drives the login dialog with Qt Test keys and clicks, against a temporary program folder whose
 * data file is opened as start-up leaves it. The fixture makes the start-up pause do nothing. It
 * also swaps the modal run of the operators window for a counter plus an optional per-test script,
 * so that window never blocks. ScriptedDialogs records each message box and hands out the answers
 * queued with answer(). Outcomes are read from CodOperador, frmMDI::existing(),
 * Program::endRequests() and wrongPasswords(). Other tests cover the blinking notice shown when no
 * operator exists, the administrator-only operators window, the full modal start-up, and the
 * notice and splash layout.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/Program.h"
#include "shell/Operators.h"
#include "shell/StartUp.h"
#include "shell/frmMDI.h"
#include "shell/frmSenha.h"
#include "shell/frmSenhaManut.h"
#include "shell/frmSplash.h"
#include "support/ScriptedDialogs.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

namespace {

// An ASSERT inside a void helper only returns from the helper, so a window that never becomes
// active fails the test but the caller keeps running.
void showActive(QWidget* w) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// The data file open as the start-up leaves it, and a login window.
class LoginTest : public ::testing::Test {
  protected:
    // The start-up state is reset, and both hooks are installed, before the data file opens, so
    // nothing the test triggers can reach the real pause or a real modal loop.
    void SetUp() override {
        StartedProgram::reset();
        StartUp::setPause([] {});
        // The runner never opens an event loop. It counts each opening and runs the current test's
        // script, if one is set, synchronously on the window.
        frmSenhaManut::setModalRunner([this](frmSenhaManut& w) {
            ++operatorsWindows_;
            if (inOperatorsWindow_) inOperatorsWindow_(w);
        });
        ASSERT_TRUE(StartedProgram::openDataFile());
    }
    // The login is destroyed first, then any main window, then the remaining forms, and only after
    // that does the program end.
    void TearDown() override {
        login_.reset();
        delete frmMDI::existing();
        Forms::discardAll();
        StartedProgram::end();
    }

    Database& db() { return BancoDados(); }
    void addOperator(int code, const QString& name, const QString& password, bool admin) {
        ASSERT_EQ(Operators::add(db(), code, name, password, admin), Operators::Result::Ok);
    }
    void openLogin() {
        login_ = std::make_unique<frmSenha>();
        showActive(login_.get());
    }
    QLineEdit* code() { return login_->txtCodigo(); }
    QLineEdit* password() { return login_->txtSenha(); }
    QPushButton* button(const char* name) {
        return login_->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QString operatorName() {
        return login_->findChild<QLabel*>(QStringLiteral("lblOperador"))->text();
    }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Types the code and leaves the field with Enter, which looks it up.
    void typeCode(const char* text) {
        code()->setFocus();
        code()->clear();
        QTest::keyClicks(code(), text);
        // Enter is sent only if focus is still on the code field. Two typed digits already move
        // focus on to the password (as the first test shows), and Enter there would land on the
        // wrong widget.
        if (QApplication::focusWidget() == code()) QTest::keyClick(code(), Qt::Key_Return);
    }
    void typePassword(const char* text) {
        password()->setFocus();
        password()->clear();
        QTest::keyClicks(password(), text);
    }

    TempProgramFolder home_;
    ScriptedDialogs boxes_;
    std::unique_ptr<frmSenha> login_;
    // Counts every call to the replaced modal runner, whether or not a script ran.
    int operatorsWindows_ = 0;
    // Empty unless a test sets it. When set, it plays the operator's part inside the operators
    // window.
    std::function<void(frmSenhaManut&)> inOperatorsWindow_;
};

TEST_F(LoginTest, ASuccessfulLoginShowsTheMainWindowWithTheOperatorAndClosesTheOthers) {
    addOperator(5, QStringLiteral("José da Silva"), QStringLiteral("ABC123"), false);
    frmSplash splash;
    splash.show();
    frmSenhaManut operators;  // open (its showing does not matter here)
    openLogin();
    EXPECT_EQ(login_->windowTitle(), QStringLiteral("Senha"));
    EXPECT_EQ(login_->findChild<QLabel*>("lblTitulo")->text(),
              QStringLiteral("Velutra - Trevalis"));
    EXPECT_EQ(login_->findChild<QLabel*>("lblVersao")->text(), QStringLiteral("Versão: 2.1.34"));
    // An operator already exists, so the no-operator notice timer never starts.
    EXPECT_FALSE(login_->tmrAnima()->isActive());

    // Two digits move on to the password, which looks the operator up.
    code()->setFocus();
    QTest::keyClicks(code(), "05");
    EXPECT_EQ(QApplication::focusWidget(), password());
    EXPECT_EQ(operatorName(), QStringLiteral("José da Silva"));
    // Typed in lower case, entered in upper case; the sixth character moves
    // on to OK, which Enter presses.
    QTest::keyClicks(password(), "abc123");
    EXPECT_EQ(password()->text(), QStringLiteral("ABC123"));
    ASSERT_EQ(QApplication::focusWidget(), button("btnOk"));
    QTest::keyClick(button("btnOk"), Qt::Key_Return);

    EXPECT_EQ(boxes_.count(), 0) << boxes_.texts().join('|').toStdString();
    EXPECT_EQ(CodOperador, 5);
    frmMDI* mdi = frmMDI::existing();
    ASSERT_NE(mdi, nullptr);
    EXPECT_TRUE(mdi->isLoaded());
    EXPECT_TRUE(mdi->isVisible());
    // The panel shows the code padded to two digits, and its tooltip carries the name in capitals
    // although it was registered in mixed case.
    EXPECT_EQ(mdi->panel(1)->text(), QStringLiteral("Operador: 05"));
    EXPECT_EQ(mdi->panel(1)->property("Tag").toString(), QStringLiteral("05"));
    EXPECT_EQ(mdi->panel(1)->toolTip(), QStringLiteral("JOSÉ DA SILVA"));
    // The main window's load made every table.
    EXPECT_TRUE(db().hasTable(QStringLiteral("OrdemServico")));

    EXPECT_EQ(login_->result(), QDialog::Accepted);
    EXPECT_FALSE(login_->isVisible());
    EXPECT_FALSE(splash.isVisible());
    // The operators window created above no longer exists after the login.
    EXPECT_EQ(frmSenhaManut::instance(), nullptr);
    EXPECT_EQ(Program::endRequests(), 0);
}

TEST_F(LoginTest, ThreeWrongPasswordsThroughOkAndTheOperatorsButtonEndTheProgram) {
    addOperator(1, QStringLiteral("ANA"), QStringLiteral("CERTA"), true);
    openLogin();
    typeCode("1");
    // Typing "1" and pressing Enter leaves the code padded to "01".
    EXPECT_EQ(code()->text(), QStringLiteral("01"));

    // Each wrong password sent through OK shows one box but keeps the program running. Focus
    // returns to the password with its whole text selected, ready to be typed over.
    for (int i = 1; i <= 2; ++i) {
        typePassword("errada");
        boxes_.answer(MsgResult::OK);
        click("btnOk");
        EXPECT_EQ(boxes_.last().text, QStringLiteral("Senha Incorreta"));
        EXPECT_EQ(boxes_.last().icon, MsgIcon::Exclamation);
        EXPECT_EQ(boxes_.last().title, QStringLiteral("Velutra"));
        EXPECT_EQ(Program::endRequests(), 0);
        EXPECT_EQ(QApplication::focusWidget(), password());
        EXPECT_EQ(password()->selectedText(), password()->text());
    }
    typePassword("outra");
    boxes_.answer(MsgResult::OK);
    // The third wrong password counts even though it comes through the operators button. The
    // program is asked to end once, the dialog is rejected, and the operators window is never
    // opened.
    click("btnManutencao");
    EXPECT_EQ(boxes_.last().text, QStringLiteral("Senha Incorreta"));
    EXPECT_EQ(Program::endRequests(), 1);
    EXPECT_EQ(login_->result(), QDialog::Rejected);
    EXPECT_EQ(operatorsWindows_, 0);
    EXPECT_EQ(CodOperador, 0);
    EXPECT_EQ(frmMDI::existing(), nullptr);
}

TEST_F(LoginTest, ACodeThatNamesNoOperatorNeverLogsIn) {
    addOperator(1, QStringLiteral("ANA"), QStringLiteral("CERTA"), true);
    openLogin();

    // The answer is queued before typing because the lookup on Enter shows its box at once.
    boxes_.answer(MsgResult::OK);
    typeCode("7");
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().text, QStringLiteral("Código de Operador não localizado"));
    EXPECT_EQ(boxes_.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(code()->text(), QStringLiteral("07"));
    EXPECT_EQ(QApplication::focusWidget(), code());
    EXPECT_TRUE(operatorName().isEmpty());

    // OK with an empty password: refused once more, no login, no count.
    boxes_.answer(MsgResult::OK);
    click("btnOk");
    ASSERT_EQ(boxes_.count(), 2);
    EXPECT_EQ(boxes_.last().text, QStringLiteral("Código de Operador não localizado"));
    // No operator matched the code, so no password was compared and nothing was counted.
    EXPECT_EQ(login_->wrongPasswords(), 0);

    // An empty code is not a number.
    code()->clear();
    boxes_.answer(MsgResult::OK);
    click("btnOk");
    // The empty-code message differs in wording from the lookup failure above.
    EXPECT_EQ(boxes_.last().text, QStringLiteral("Código do operador Inválido"));

    EXPECT_EQ(CodOperador, 0);
    EXPECT_EQ(frmMDI::existing(), nullptr);
    EXPECT_EQ(Program::endRequests(), 0);
    EXPECT_TRUE(login_->isVisible());
    // Every queued answer was consumed, so exactly three boxes appeared.
    EXPECT_TRUE(boxes_.allAnswered());
}

// A password pasted into the field skips the key rule; it still counts in
// capitals, as the passwords are typed and registered.
TEST_F(LoginTest, APastedPasswordCountsInCapitalsAsTyped) {
    addOperator(3, QStringLiteral("ANA"), QStringLiteral("SEGRED"), true);
    openLogin();
    typeCode("3");
    ASSERT_EQ(operatorName(), QStringLiteral("ANA"));
    QApplication::clipboard()->setText(QStringLiteral("segred"));
    password()->setFocus();
    // Ctrl+V bypasses the key handling that turns typed letters into capitals, so the field keeps
    // lower case.
    QTest::keyClick(password(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(password()->text(), QStringLiteral("segred"));
    click("btnOk");
    EXPECT_EQ(boxes_.count(), 0) << boxes_.texts().join('|').toStdString();
    EXPECT_EQ(login_->wrongPasswords(), 0);
    // The login still succeeds, so the comparison treats the pasted text in capitals.
    EXPECT_EQ(CodOperador, 3);
}

TEST_F(LoginTest, CancelOrClosingTheWindowEndsTheProgramAndEscapeDoesNothing) {
    openLogin();
    // Escape in the code field neither closes the dialog nor asks the program to end.
    QTest::keyClick(code(), Qt::Key_Escape);
    EXPECT_TRUE(login_->isVisible());
    EXPECT_EQ(Program::endRequests(), 0);

    click("btnCancelar");
    EXPECT_EQ(Program::endRequests(), 1);
    EXPECT_EQ(login_->result(), QDialog::Rejected);

    // A fresh dialog closed through close() counts as a second end request.
    openLogin();
    login_->close();
    EXPECT_EQ(Program::endRequests(), 2);
}

TEST_F(LoginTest, WithNoOperatorTheNoticeBlinksAndTheFirstAdministratorIsRegistered) {
    openLogin();
    QTimer* timer = login_->tmrAnima();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_EQ(login_->Rotulos(2)->text(), QStringLiteral("Clique Aqui"));
    EXPECT_EQ(login_->Rotulos(4)->text(),
              QStringLiteral("Não Existe Operadores Cadastrados! Cadastre um operador agora."));
    for (int i = 2; i <= 4; ++i) EXPECT_TRUE(login_->Rotulos(i)->isHidden()) << i;

    // The slot is called directly instead of waiting for the timer. Each tick toggles labels 2 to
    // 4 together with the default flag of the operators button.
    login_->tmrAnima_Timer();
    for (int i = 2; i <= 4; ++i) EXPECT_FALSE(login_->Rotulos(i)->isHidden()) << i;
    EXPECT_TRUE(login_->btnManutencao()->isDefault());
    login_->tmrAnima_Timer();
    for (int i = 2; i <= 4; ++i) EXPECT_TRUE(login_->Rotulos(i)->isHidden()) << i;
    EXPECT_FALSE(login_->btnManutencao()->isDefault());
    login_->tmrAnima_Timer();  // showing again when the operator registers

    // The operators button opens the window without a code or password.
    inOperatorsWindow_ = [](frmSenhaManut& w) {
        showActive(&w);
        auto txt = [&w](const char* n) { return w.findChild<QLineEdit*>(QString::fromLatin1(n)); };
        txt("txtCodigo")->setFocus();
        QTest::keyClicks(txt("txtCodigo"), "1");
        QTest::keyClick(txt("txtCodigo"), Qt::Key_Return);
        QTest::keyClicks(txt("txtNome"), "ana");
        QTest::keyClick(txt("txtNome"), Qt::Key_Return);
        QTest::keyClicks(txt("txtSenha"), "abc123");
        QTest::keyClicks(txt("txtConfirma"), "abc123");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // on "Incluir"
        QTest::mouseClick(w.findChild<QPushButton*>("btnCancelar"), Qt::LeftButton);
    };
    click("btnManutencao");
    EXPECT_EQ(boxes_.count(), 0) << boxes_.texts().join('|').toStdString();
    EXPECT_EQ(operatorsWindows_, 1);
    const auto first = Operators::find(db(), 1);
    ASSERT_TRUE(first);
    // The name typed in lower case is stored as "ANA", and the first operator becomes an
    // administrator.
    EXPECT_EQ(first->nome, QStringLiteral("ANA"));
    EXPECT_TRUE(first->admin);

    // Registering him stopped the notice.
    EXPECT_FALSE(timer->isActive());
    for (int i = 2; i <= 4; ++i) EXPECT_TRUE(login_->Rotulos(i)->isHidden()) << i;
    EXPECT_FALSE(login_->btnManutencao()->isDefault());

    // The login is reactivated because the operators window took focus.
    showActive(login_.get());
    typeCode("01");
    typePassword("abc123");
    click("btnOk");
    EXPECT_EQ(CodOperador, 1);
    ASSERT_NE(frmMDI::existing(), nullptr);
    EXPECT_TRUE(frmMDI::existing()->isVisible());
}

TEST_F(LoginTest, OnlyAnAdministratorWithHisPasswordOpensTheOperatorsWindow) {
    addOperator(1, QStringLiteral("ANA"), QStringLiteral("ADM"), true);
    addOperator(2, QStringLiteral("BETO"), QStringLiteral("USU"), false);
    openLogin();
    EXPECT_FALSE(login_->tmrAnima()->isActive());

    // With an empty code, the operators button is refused with its own wording, in which
    // "Operador" is capitalized.
    boxes_.answer(MsgResult::OK);
    click("btnManutencao");
    EXPECT_EQ(boxes_.last().text, QStringLiteral("Código do Operador Inválido"));
    EXPECT_EQ(operatorsWindows_, 0);

    typeCode("1");
    typePassword("adm");
    click("btnManutencao");
    EXPECT_EQ(operatorsWindows_, 1);

    // A non-administrator with the right password gets an information box and no window, and this
    // is not counted as a wrong password.
    typeCode("2");
    typePassword("usu");
    boxes_.answer(MsgResult::OK);
    click("btnManutencao");
    EXPECT_EQ(boxes_.last().text,
              QStringLiteral("Você não tem permissão para acessar Manuteção de Senhas"));
    EXPECT_EQ(boxes_.last().icon, MsgIcon::Information);
    EXPECT_EQ(operatorsWindows_, 1);
    EXPECT_EQ(login_->wrongPasswords(), 0);

    // He may still log in.
    click("btnOk");
    EXPECT_EQ(CodOperador, 2);
    EXPECT_NE(frmMDI::existing(), nullptr);
    EXPECT_TRUE(boxes_.allAnswered());
}

TEST_F(LoginTest, AMissingOperatorsTableIsCreatedByTheFirstLookup) {
    // With the table dropped, the notice timer stays off. The first code lookup creates the table
    // again, empty, and reports the code as not found.
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TABLE Senha")));
    openLogin();
    EXPECT_FALSE(login_->tmrAnima()->isActive());

    boxes_.answer(MsgResult::OK);
    typeCode("3");
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().text, QStringLiteral("Código de Operador não localizado"));
    EXPECT_TRUE(db().hasTable(QStringLiteral("Senha")));
    EXPECT_EQ(Operators::count(db()), 0);
}

TEST_F(LoginTest, NoWidgetOfTheLoginHoldsTheStoredPassword) {
    addOperator(1, QStringLiteral("ANA"), QStringLiteral("SEGRED"), true);
    openLogin();
    typeCode("1");
    ASSERT_EQ(operatorName(), QStringLiteral("ANA"));
    // The dialog's descendants and the dialog itself are checked. No dynamic property, read as
    // text, may contain the argon2 marker.
    QList<QObject*> objects = login_->findChildren<QObject*>();
    objects << login_.get();
    for (QObject* o : objects)
        for (const QByteArray& p : o->dynamicPropertyNames())
            EXPECT_FALSE(o->property(p).toString().contains(QStringLiteral("argon2")))
                << o->objectName().toStdString() << "." << p.toStdString();
}

// The whole road: the start-up window shows the real modal login, which an
// operator fills in.
TEST_F(LoginTest, TheStartUpShowsTheLoginModallyAndTheLoginOpensTheProgram) {
    addOperator(9, QStringLiteral("CAIO"), QStringLiteral("XYZ"), true);
    // Clears program-wide values so that the same folder starts as a new run.
    resetProgramValues();  // a new run of the same folder

    bool filled = false;
    // Both zero-delay timers fire, in the order they were posted, inside the modal loop that
    // Form_Load starts. The code is typed, which looks the operator up, while the password is set
    // directly.
    QTimer::singleShot(0, [&filled] {
        frmSenha* login = frmSenha::instance();
        if (!login || !login->isVisible()) return;
        filled = true;
        QTest::keyClicks(login->txtCodigo(), "9");
        login->txtSenha()->setText(QStringLiteral("XYZ"));
        QTest::mouseClick(login->findChild<QPushButton*>("btnOk"), Qt::LeftButton);
    });
    // Should the login stay open, it is closed so that the test cannot hang.
    QTimer::singleShot(0, [] {
        if (frmSenha* login = frmSenha::instance(); login && login->isVisible()) login->done(0);
    });

    frmSplash splash;
    // Returns only after the modal login has ended, whether the first callback logged in or the
    // second one closed the dialog.
    splash.Form_Load();

    EXPECT_TRUE(filled);
    EXPECT_EQ(boxes_.count(), 0) << boxes_.texts().join('|').toStdString();
    EXPECT_EQ(CodOperador, 9);
    ASSERT_NE(frmMDI::existing(), nullptr);
    EXPECT_TRUE(frmMDI::existing()->isVisible());
    EXPECT_EQ(frmMDI::existing()->panel(1)->text(), QStringLiteral("Operador: 09"));
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(frmSenha::instance(), nullptr);
    EXPECT_EQ(Program::endRequests(), 0);
}

}  // namespace

TEST_F(LoginTest, NoticeArrowPointsDownAtTheOperatorsButton) {
    openLogin();
    // With no operator registered, one tick shows the notice so its geometry can be read.
    login_->tmrAnima_Timer();
    const QRect arrow = login_->Rotulos(3)->geometry();
    const QRect button = login_->btnManutencao()->geometry();
    const QRect clickHere = login_->Rotulos(2)->geometry();
    EXPECT_EQ(login_->Rotulos(3)->text(), QString(QChar(0x2B07)));  // a downward arrow
    // Right above the button, over its middle, and nothing of the notice on it.
    EXPECT_GE(arrow.center().x(), button.left());
    EXPECT_LE(arrow.center().x(), button.right());
    EXPECT_LE(arrow.bottom(), button.top());
    // The arrow's bottom sits no more than 8 pixels above the button's top.
    EXPECT_LE(button.top() - arrow.bottom(), 8);
    EXPECT_FALSE(clickHere.intersects(button));
    EXPECT_FALSE(clickHere.intersects(arrow));
    EXPECT_FALSE(login_->Rotulos(4)->geometry().intersects(button));
    // Every direct child must lie wholly inside the dialog.
    for (QWidget* w : login_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(login_->rect().contains(w->geometry())) << w->objectName().toStdString();
}

TEST_F(LoginTest, StartUpLogAndVersionStayInSightAroundTheLogin) {
    frmSplash splash;
    openLogin();
    const QSize outer = splash.size();
    auto* log = splash.findChild<QLabel*>(QStringLiteral("lblStatus"));
    auto* version = splash.findChild<QLabel*>(QStringLiteral("lblVersao"));
    ASSERT_NE(log, nullptr);
    ASSERT_NE(version, nullptr);
    // The three lines of an ordinary start fit the log.
    EXPECT_GE(log->height(), 3 * QFontMetrics(log->font()).lineSpacing());
    // Both windows centre themselves on the screen; the login may carry a
    // title bar of up to 32 pixels above its own area.
    for (int titleBar : {0, 32}) {
        // Example: a 600 x 400 splash and a 300 x 200 login with a 32-pixel title bar give a
        // covered rectangle at (150, 84) of size 300 x 232. Neither the log nor the version label
        // may touch it.
        const QSize inner(login_->width(), login_->height() + titleBar);
        const QRect covered(
            QPoint((outer.width() - inner.width()) / 2, (outer.height() - inner.height()) / 2),
            inner);
        EXPECT_FALSE(covered.intersects(log->geometry())) << titleBar;
        EXPECT_FALSE(covered.intersects(version->geometry())) << titleBar;
    }
}
