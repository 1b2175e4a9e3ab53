/*
 * Tests the operator password store and the operator maintenance window against a data file opened
 * afresh for each test. The first group calls the Operators functions directly and checks hashing,
 * the Result codes of add, remove and change, and the rule that the last administrator stays. The
 * second group opens frmSenhaManut and drives it with QTest key and mouse events. ScriptedDialogs
 * records each message box and gives it the answer queued beforehand. Each test then checks the
 * table through Operators::find and checkPassword, the list contents, and which widget holds the
 * focus.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Database.h"
#include "platform/ListView.h"
#include "platform/Program.h"
#include "shell/Operators.h"
#include "shell/StartUp.h"
#include "shell/frmSenhaManut.h"
#include "support/ScriptedDialogs.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

namespace {

// A program folder whose data file is open with its operators table, as the
// start-up leaves it.
class OperatorsFixture : public ::testing::Test {
  protected:
    // Resets the started-program state before opening the data file, so no test sees operators
    // left by another. An ASSERT failure here makes gtest skip the test body.
    void SetUp() override {
        StartedProgram::reset();
        ASSERT_TRUE(StartedProgram::openDataFile());
    }
    // Ends the program after every test, including one whose SetUp failed.
    void TearDown() override {
        StartedProgram::end();
    }
    Database& db() { return BancoDados(); }
    // A failed ASSERT inside this void helper returns only from the helper, not from the calling
    // test. The test goes on, and its later checks then fail in turn.
    void addOperator(int code, const QString& name, const QString& password, bool admin) {
        ASSERT_EQ(Operators::add(db(), code, name, password, admin), Operators::Result::Ok);
    }
    // Reads the Senha column directly with SQL rather than through Operators, so a test sees
    // exactly the text the data file holds for that code.
    QString storedHash(int code) {
        return db()
            .scalar(QStringLiteral("SELECT Senha FROM Senha WHERE Codigo = ?"), {code})
            .toString();
    }

    // Both members are built in the fixture's constructor, so they exist before SetUp runs and are
    // destroyed only after TearDown.
    TempProgramFolder home_;
    // Each message box the code under test raises is recorded here and given the answer queued
    // with answer(); count, last and texts inspect the boxes shown so far.
    ScriptedDialogs boxes_;
};

using OperatorsRules = OperatorsFixture;

// Two operators get the same password, so the test can show that the stored texts still differ and
// that neither one holds the password.
TEST_F(OperatorsRules, PasswordsAreStoredOnlyAsArgon2idHashes) {
    addOperator(1, QStringLiteral("ANA"), QStringLiteral("SEGRED"), true);
    addOperator(2, QStringLiteral("BETO"), QStringLiteral("SEGRED"), false);

    const QString h1 = storedHash(1);
    const QString h2 = storedHash(2);
    // "$argon2id$" is the PHC string prefix for the Argon2id variant; the stream text prints the
    // whole hash when the check fails.
    EXPECT_TRUE(h1.startsWith(QStringLiteral("$argon2id$"))) << h1.toStdString();
    EXPECT_FALSE(h1.contains(QStringLiteral("SEGRED")));
    // Neither the plain password nor its EncodeSetting form may appear inside the stored text.
    EXPECT_FALSE(h1.contains(EncodeSetting(QStringLiteral("SEGRED"))));
    // Salted: the same password never gives the same stored text.
    EXPECT_NE(h1, h2);

    // Only the exact text matches: different case, an empty string and an unknown code (3) all
    // fail.
    EXPECT_TRUE(Operators::checkPassword(db(), 1, QStringLiteral("SEGRED")));
    EXPECT_FALSE(Operators::checkPassword(db(), 1, QStringLiteral("segred")));
    EXPECT_FALSE(Operators::checkPassword(db(), 1, QString()));
    EXPECT_FALSE(Operators::checkPassword(db(), 3, QStringLiteral("SEGRED")));  // no operator

    // Whatever the data file holds that is not a hash matches nothing, not
    // even the same text typed.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Senha SET Senha = 'SEGRED' WHERE Codigo = 2")));
    // The row now holds the plain password itself, yet checkPassword still refuses it, because the
    // column must hold a hash that verifies.
    EXPECT_FALSE(Operators::checkPassword(db(), 2, QStringLiteral("SEGRED")));
    // A NULL column with an empty password typed also matches nothing.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Senha SET Senha = NULL WHERE Codigo = 2")));
    EXPECT_FALSE(Operators::checkPassword(db(), 2, QString()));
}

TEST_F(OperatorsRules, TheProgramsOwnHashesUseTheInteractiveCost) {
    // Selects the Interactive cost before hashing, so the parameters written into the hash are
    // known.
    Operators::setHashStrength(Operators::HashStrength::Interactive);
    const QString hash = Operators::hashPassword(QStringLiteral("ABC123"));
    // The PHC string carries version 19 and the costs m (memory in KiB), t (passes) and p (lanes);
    // this test pins them at 65536, 2 and 1.
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$")))
        << hash.toStdString();
    EXPECT_TRUE(Operators::verifyPassword(hash, QStringLiteral("ABC123")));
    EXPECT_FALSE(Operators::verifyPassword(hash, QStringLiteral("ABC124")));
}

TEST_F(OperatorsRules, AddRefusesTakenCodesEmptyAndOverlongValues) {
    addOperator(1, QStringLiteral("ANA"), QStringLiteral("A1"), true);
    // Every case has at least one invalid value. Code 1 is taken, the name or password is empty,
    // the password has seven characters, or the name has 31. None of these may insert a row.
    struct Case {
        int code;
        QString name, password;
        Operators::Result expected;
    } cases[] = {
        {1, "OUTRA", "X", Operators::Result::Exists},
        {2, "", "X", Operators::Result::EmptyField},
        {2, "BETO", "", Operators::Result::EmptyField},
        {2, "BETO", "1234567", Operators::Result::TooLong},
        {2, QString(31, QChar('N')), "X", Operators::Result::TooLong},
    };
    // The name is streamed into the failure message so a failing case can be told apart; code 2
    // stays free across all cases.
    for (const Case& c : cases)
        EXPECT_EQ(Operators::add(db(), c.code, c.name, c.password, false), c.expected)
            << c.name.toStdString();
    // Still only ANA: no refused case wrote anything, and ANA's name is unchanged.
    EXPECT_EQ(Operators::count(db()), 1);
    EXPECT_EQ(Operators::find(db(), 1)->nome, QStringLiteral("ANA"));
}

TEST_F(OperatorsRules, TheOnlyAdministratorIsNeverDeleted) {
    addOperator(1, QStringLiteral("ANA"), QStringLiteral("A"), true);
    addOperator(2, QStringLiteral("BETO"), QStringLiteral("B"), false);

    // ANA is the only administrator, so removal is refused and her row must still be found.
    EXPECT_EQ(Operators::remove(db(), 1), Operators::Result::OnlyAdmin);
    EXPECT_TRUE(Operators::find(db(), 1));
    // An unknown code yields NotFound, which is checked separately from the only-administrator
    // rule.
    EXPECT_EQ(Operators::remove(db(), 9), Operators::Result::NotFound);
    EXPECT_EQ(Operators::remove(db(), 2), Operators::Result::Ok);
    EXPECT_FALSE(Operators::find(db(), 2));

    // One of two administrators may go; the one left may not.
    addOperator(3, QStringLiteral("CAIO"), QStringLiteral("C"), true);
    // With CAIO also an administrator, removing ANA leaves one, so it succeeds; CAIO is then the
    // last and is refused.
    EXPECT_EQ(Operators::remove(db(), 1), Operators::Result::Ok);
    EXPECT_EQ(Operators::remove(db(), 3), Operators::Result::OnlyAdmin);
    EXPECT_EQ(Operators::adminCount(db()), 1);
}

TEST_F(OperatorsRules, ChangeKeepsTheAdministratorFlagAndKeepsOrReplacesThePassword) {
    addOperator(1, QStringLiteral("ANA"), QStringLiteral("VELHA"), true);
    const QString before = storedHash(1);

    // A nullopt password leaves the hash untouched. Hashes are salted, so byte equality with the
    // earlier text shows no re-hash took place.
    EXPECT_EQ(Operators::change(db(), 1, QStringLiteral("ANA MARIA"), std::nullopt),
              Operators::Result::Ok);
    EXPECT_EQ(storedHash(1), before);
    EXPECT_EQ(Operators::find(db(), 1)->nome, QStringLiteral("ANA MARIA"));
    EXPECT_TRUE(Operators::find(db(), 1)->admin);

    // Passing a password replaces the hash: the new one verifies and the old one no longer does,
    // while the admin flag stays set.
    EXPECT_EQ(Operators::change(db(), 1, QStringLiteral("ANA MARIA"), QStringLiteral("NOVA")),
              Operators::Result::Ok);
    EXPECT_TRUE(Operators::checkPassword(db(), 1, QStringLiteral("NOVA")));
    EXPECT_FALSE(Operators::checkPassword(db(), 1, QStringLiteral("VELHA")));
    EXPECT_TRUE(Operators::find(db(), 1)->admin);

    // An unknown code gives NotFound; an empty name gives EmptyField even for an existing
    // operator.
    EXPECT_EQ(Operators::change(db(), 7, QStringLiteral("X"), std::nullopt),
              Operators::Result::NotFound);
    EXPECT_EQ(Operators::change(db(), 1, QString(), std::nullopt), Operators::Result::EmptyField);
}

// ---- The operators window ----------------------------------------------------

class OperatorsWindow : public OperatorsFixture {
  protected:
    // Waiting until the window is active makes the key events the tests send, and the focus moves
    // they check, reach this window.
    void open() {
        w_ = std::make_unique<frmSenhaManut>();
        w_->show();
        w_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w_.get()));
    }
    // The window is destroyed before the base TearDown ends the program, so it never outlives the
    // started program.
    void TearDown() override {
        w_.reset();
        OperatorsFixture::TearDown();
    }
    // Looks a control up by objectName; a wrong name yields null, so the next call on it crashes
    // the test rather than failing it cleanly.
    template <class T>
    T* ctl(const char* name) {
        return w_->findChild<T*>(QString::fromLatin1(name));
    }
    QLineEdit* field(const char* name) { return ctl<QLineEdit>(name); }
    QPushButton* button(const char* name) { return ctl<QPushButton>(name); }
    // A real mouse click, so the button's clicked signal fires exactly as it does for a user.
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // A click on the list row with that 1-based index.
    void clickRow(int index) {
        ListView* list = w_->Lista();
        const QRect r = list->visualRect(list->model()->index(index - 1, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Focus is set first, so the window's own focus moves are measured from this field.
    void type(QLineEdit* f, const char* text) {
        f->setFocus();
        QTest::keyClicks(f, text);
    }

    std::unique_ptr<frmSenhaManut> w_;
};

// With an empty table, the first operator must be an administrator, so the box is hidden and
// already ticked.
TEST_F(OperatorsWindow, WithNoOperatorTheFirstOneAddedIsAnAdministrator) {
    open();
    QCheckBox* admin = ctl<QCheckBox>("chkAdmin");
    EXPECT_EQ(w_->windowTitle(), QStringLiteral("Manutenção de Senhas"));
    EXPECT_TRUE(admin->isHidden());
    EXPECT_TRUE(admin->isChecked());
    EXPECT_EQ(w_->Lista()->columnText(0), QStringLiteral("Código"));
    EXPECT_EQ(w_->Lista()->columnText(1), QStringLiteral("Nome Operador"));
    EXPECT_EQ(w_->Lista()->columnText(2), QStringLiteral("Nível"));

    // The second code digit moves on to the name; six password characters to
    // the confirmation; six more, with the box hidden, to "Incluir".
    type(field("txtCodigo"), "1");
    // One digit leaves the focus in the code field; the second digit moves it to the name.
    EXPECT_EQ(QApplication::focusWidget(), field("txtCodigo"));
    QTest::keyClicks(field("txtCodigo"), "2");
    EXPECT_EQ(QApplication::focusWidget(), field("txtNome"));
    EXPECT_EQ(field("txtCodigo")->text(), QStringLiteral("12"));
    QTest::keyClicks(field("txtNome"), "maria");
    QTest::keyClick(field("txtNome"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), field("txtSenha"));
    // Typed lower case comes out in capitals, and the key rule stops at six characters, so
    // "abc1234" becomes "ABC123".
    QTest::keyClicks(field("txtSenha"), "abc1234");  // the seventh cannot be typed
    EXPECT_EQ(field("txtSenha")->text(), QStringLiteral("ABC123"));
    EXPECT_EQ(QApplication::focusWidget(), field("txtConfirma"));
    QTest::keyClicks(field("txtConfirma"), "abc123");
    // With the administrator box hidden, a full confirmation jumps straight to Incluir.
    EXPECT_EQ(QApplication::focusWidget(), button("btnIncluir"));
    click("btnIncluir");

    // No message box may appear on a valid add; any texts shown are joined into the failure
    // message.
    EXPECT_EQ(boxes_.count(), 0) << boxes_.texts().join('|').toStdString();
    const auto op = Operators::find(db(), 12);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->nome, QStringLiteral("MARIA"));
    EXPECT_TRUE(op->admin);
    EXPECT_TRUE(Operators::checkPassword(db(), 12, QStringLiteral("ABC123")));
    // row() is 1-based like clickRow, and the level column shows "Administrador".
    ASSERT_EQ(w_->Lista()->count(), 1);
    EXPECT_EQ(w_->Lista()->row(1), (QStringList{"12", "MARIA", "Administrador"}));
    // Once an operator exists the box shows, and every entry field is emptied for the next
    // operator.
    EXPECT_FALSE(admin->isHidden());
    for (const char* f : {"txtCodigo", "txtNome", "txtSenha", "txtConfirma"})
        EXPECT_TRUE(field(f)->text().isEmpty()) << f;
}

// Checks that the administrator flag comes only from the box as it stands at Incluir. Neither the
// row clicked earlier nor the operator just added may carry it over.
TEST_F(OperatorsWindow, AnOperatorIsAnAdministratorOnlyWhenTheBoxIsTickedForHim) {
    addOperator(1, QStringLiteral("ANA"), QStringLiteral("A"), true);
    addOperator(2, QStringLiteral("BETO"), QStringLiteral("B"), false);
    open();
    QCheckBox* admin = ctl<QCheckBox>("chkAdmin");
    // The row drawn selected is the operator the fields show, or none.
    EXPECT_EQ(w_->Lista()->selectedIndex(), 0);
    // One case per add, run in order in the same window.
    struct Case {
        const char* what;
        int clickedRow;  // 1 the administrator ANA, 2 the user BETO, 0 none
        bool tick;       // the Space key on the box, where the confirmation leaves the focus
        bool administrator;
    };
    // Run in this order in one window: each add ends with the fields cleared,
    // so a case also shows that an add leaves no right behind for the next.
    const Case cases[] = {
        {"an administrator's row, Limpar, the box untouched", 1, false, false},
        {"an administrator's row, Limpar, the box ticked", 1, true, true},
        {"right after adding an administrator, the box untouched", 0, false, false},
        {"a user's row, Limpar, the box ticked", 2, true, true},
        {"a user's row, Limpar, the box untouched", 2, false, false},
    };
    // The code is raised before each use, so the cases add codes 11 to 15. Two digits fill the
    // code field and move the focus on without Return.
    int code = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++code;
        // Clicking a row loads that operator, including his flag, into the fields. Limpar must
        // then drop that flag as well.
        if (c.clickedRow) {
            clickRow(c.clickedRow);
            // ANA (row 1) is an administrator, so the box comes up ticked; BETO's row leaves it
            // clear.
            EXPECT_EQ(admin->isChecked(), c.clickedRow == 1);
            EXPECT_EQ(w_->Lista()->selectedIndex(), c.clickedRow);
            click("btnLimpar");
        }
        // After Limpar, or after the previous add, no row is selected and the box is clear.
        EXPECT_EQ(w_->Lista()->selectedIndex(), 0);
        EXPECT_FALSE(admin->isChecked());
        EXPECT_FALSE(admin->isHidden());
        // Limpar and a finished add both return the focus to the code field; the keys below depend
        // on this.
        EXPECT_EQ(QApplication::focusWidget(), field("txtCodigo"));
        QTest::keyClicks(field("txtCodigo"), QByteArray::number(code).constData());
        QTest::keyClicks(field("txtNome"), "novo");
        QTest::keyClick(field("txtNome"), Qt::Key_Return);
        QTest::keyClicks(field("txtSenha"), "abc123");
        QTest::keyClicks(field("txtConfirma"), "abc123");
        // The sixth confirmation character moves the focus to the visible box; the Space key below
        // relies on that.
        ASSERT_EQ(QApplication::focusWidget(), admin);
        if (c.tick) QTest::keyClick(admin, Qt::Key_Space);
        EXPECT_EQ(admin->isChecked(), c.tick);
        click("btnIncluir");

        EXPECT_EQ(boxes_.count(), 0) << boxes_.texts().join('|').toStdString();
        const auto op = Operators::find(db(), code);
        ASSERT_TRUE(op);
        EXPECT_EQ(op->admin, c.administrator);
        // The new operator appears as the last row of the list, with the level text matching the
        // flag stored.
        const int row = w_->Lista()->count();
        EXPECT_EQ(w_->Lista()->row(row),
                  (QStringList{QString::number(code), QStringLiteral("NOVO"),
                               c.administrator ? QStringLiteral("Administrador")
                                               : QStringLiteral("Usuário")}));
    }
    // ANA plus the two operators added with the box ticked (codes 12 and 14).
    EXPECT_EQ(Operators::adminCount(db()), 3);
}

// Limpar with an empty table must not clear the hidden box, or the first operator would be added
// as an ordinary user.
TEST_F(OperatorsWindow, WithNoOperatorLimparKeepsTheHiddenBoxTicked) {
    open();
    QCheckBox* admin = ctl<QCheckBox>("chkAdmin");
    // "05" fills both digits, so the focus moves on to the name by itself.
    QTest::keyClicks(field("txtCodigo"), "05");
    QTest::keyClicks(field("txtNome"), "rascunho");
    click("btnLimpar");
    EXPECT_TRUE(field("txtCodigo")->text().isEmpty());
    EXPECT_TRUE(admin->isHidden());
    EXPECT_TRUE(admin->isChecked());

    QTest::keyClicks(field("txtCodigo"), "01");
    QTest::keyClicks(field("txtNome"), "dono");
    QTest::keyClick(field("txtNome"), Qt::Key_Return);
    QTest::keyClicks(field("txtSenha"), "abc123");
    QTest::keyClicks(field("txtConfirma"), "abc123");
    EXPECT_EQ(QApplication::focusWidget(), button("btnIncluir"));
    // Space on the focused Incluir button presses it, as a keyboard user would.
    QTest::keyClick(button("btnIncluir"), Qt::Key_Space);
    EXPECT_EQ(boxes_.count(), 0) << boxes_.texts().join('|').toStdString();
    ASSERT_TRUE(Operators::find(db(), 1));
    EXPECT_TRUE(Operators::find(db(), 1)->admin);
    // With an operator in the list the box shows, cleared for the next one.
    EXPECT_FALSE(admin->isHidden());
    EXPECT_FALSE(admin->isChecked());
}

// One digit followed by Return is padded to two digits ("7" becomes "07").
TEST_F(OperatorsWindow, CodeIsWrittenWithTwoDigitsAndConfirmationGoesToTheAdministratorBox) {
    addOperator(1, QStringLiteral("ANA"), QStringLiteral("A"), true);
    open();
    type(field("txtCodigo"), "7");
    QTest::keyClick(field("txtCodigo"), Qt::Key_Return);
    EXPECT_EQ(field("txtCodigo")->text(), QStringLiteral("07"));
    // An operator already exists, so the box shows, and a full confirmation moves the focus to it
    // instead of to Incluir.
    type(field("txtConfirma"), "123456");
    EXPECT_EQ(QApplication::focusWidget(), ctl<QCheckBox>("chkAdmin"));
}

// Each invalid field gets its own message and sends the focus back to the field to correct.
TEST_F(OperatorsWindow, AddRefusesEmptyFieldsTakenCodesAndDifferentConfirmations) {
    addOperator(1, QStringLiteral("ANA"), QStringLiteral("A"), true);
    open();
    // Each step sets four field texts, then gives the message expected and the field that must get
    // the focus.
    struct Step {
        const char *code, *name, *password, *confirm;
        QString message;
        const char* focus;
    } steps[] = {
        {"", "BETO", "B", "B", "Código do Operador Inválido", "txtCodigo"},
        {"02", "", "B", "B", "Nome do Operador Inválido", "txtNome"},
        {"02", "BETO", "", "", "Senha do Operador Inválida", "txtSenha"},
        {"01", "BETO", "B", "B", "Código de Operador já cadastrado", "txtCodigo"},
        {"02", "BETO", "B", "C", "As senhas não conferem, por favor, redigite os campos de senha",
         "txtSenha"},
    };
    // setText skips the key rules and focus moves. The boxes are cleared and one OK is queued,
    // because each step raises exactly one box.
    for (const Step& s : steps) {
        field("txtCodigo")->setText(s.code);
        field("txtNome")->setText(s.name);
        field("txtSenha")->setText(s.password);
        field("txtConfirma")->setText(s.confirm);
        boxes_.clear();
        boxes_.answer(MsgResult::OK);
        click("btnIncluir");
        // Exactly one box per step; the message is streamed to show which step failed.
        ASSERT_EQ(boxes_.count(), 1) << s.message.toStdString();
        EXPECT_EQ(boxes_.last().text, s.message);
        EXPECT_EQ(boxes_.last().icon, MsgIcon::Exclamation);
        EXPECT_EQ(boxes_.last().title, QStringLiteral("Velutra"));
        // A taken code sends the focus to the code field; differing confirmations send it to the
        // first password field.
        EXPECT_EQ(QApplication::focusWidget(), field(s.focus)) << s.message.toStdString();
    }
    // The differing confirmation emptied both password fields.
    EXPECT_TRUE(field("txtSenha")->text().isEmpty());
    EXPECT_TRUE(field("txtConfirma")->text().isEmpty());
    // No step added an operator; only ANA remains.
    EXPECT_EQ(Operators::count(db()), 1);
}

// Alteration is a sequence: select a row, give the current password with Ok, then save a new name
// and, optionally, a new password.
TEST_F(OperatorsWindow, AlterationAsksTheCurrentPasswordThenANewOneAndKeepsTheFlag) {
    addOperator(1, QStringLiteral("ANA"), QStringLiteral("VELHA"), true);
    addOperator(2, QStringLiteral("BETO"), QStringLiteral("BB"), false);
    open();
    QPushButton* alterar = button("btnAlterar");

    // No row clicked yet.
    field("txtCodigo")->setText("02");
    // Typing a code alone does not select an operator; Alterar asks for a click on the list and
    // moves the focus there.
    boxes_.answer(MsgResult::OK);
    click("btnAlterar");
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().text, QStringLiteral("Selecione um operador na lista"));
    EXPECT_EQ(QApplication::focusWidget(), w_->Lista());

    // Clicking row 1 loads ANA's code, name and flag, but leaves the password field empty.
    clickRow(1);
    EXPECT_EQ(field("txtCodigo")->text(), QStringLiteral("01"));
    EXPECT_EQ(field("txtNome")->text(), QStringLiteral("ANA"));
    EXPECT_TRUE(field("txtSenha")->text().isEmpty());  // nothing of the password shows
    EXPECT_TRUE(ctl<QCheckBox>("chkAdmin")->isChecked());

    boxes_.clear();
    boxes_.answer(MsgResult::OK);
    // Alterar asks for the current password. Its caption turns to Cancelar, Ok appears, and the
    // code, the name, Incluir and the list are locked.
    click("btnAlterar");
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().text, QStringLiteral("Digite a senha atual"));
    EXPECT_EQ(boxes_.last().icon, MsgIcon::Information);
    EXPECT_EQ(alterar->text(), QStringLiteral("Cancelar"));
    EXPECT_FALSE(button("btnOk")->isHidden());
    EXPECT_FALSE(field("txtCodigo")->isEnabled());
    EXPECT_FALSE(field("txtNome")->isEnabled());
    EXPECT_FALSE(button("btnIncluir")->isEnabled());
    EXPECT_FALSE(w_->Lista()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), field("txtSenha"));

    // A wrong current password keeps the window in the Cancelar state.
    QTest::keyClicks(field("txtSenha"), "errada");
    boxes_.answer(MsgResult::OK);
    click("btnOk");
    EXPECT_EQ(boxes_.last().text, QStringLiteral("Senha incorreta"));
    EXPECT_EQ(alterar->text(), QStringLiteral("Cancelar"));

    // Typed as "velha", the key rule turns it into "VELHA", which matches the stored password.
    field("txtSenha")->clear();
    QTest::keyClicks(field("txtSenha"), "velha");
    click("btnOk");
    // Once the password is accepted, the button reads Salvar, Ok hides, both password fields are
    // empty and the name can be edited.
    EXPECT_EQ(alterar->text(), QStringLiteral("Salvar"));
    EXPECT_TRUE(button("btnOk")->isHidden());
    // The fields wait for a new password; the current one is not kept.
    EXPECT_TRUE(field("txtSenha")->text().isEmpty());
    EXPECT_TRUE(field("txtConfirma")->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), field("txtNome"));

    // Only the name changes: the password and the flag stay.
    QTest::keyClicks(field("txtNome"), "ana maria");
    // Saving with both password fields empty changes only the name; the old password and the flag
    // stay.
    click("btnAlterar");
    EXPECT_EQ(Operators::find(db(), 1)->nome, QStringLiteral("ANA MARIA"));
    EXPECT_TRUE(Operators::find(db(), 1)->admin);
    EXPECT_TRUE(Operators::checkPassword(db(), 1, QStringLiteral("VELHA")));
    // After saving, the window returns to its normal state and the list shows the new name in
    // column 1.
    EXPECT_EQ(alterar->text(), QStringLiteral("Alterar"));
    EXPECT_TRUE(field("txtCodigo")->isEnabled());
    EXPECT_EQ(w_->Lista()->text(1, 1), QStringLiteral("ANA MARIA"));

    // A new password, once confirmed, replaces the old one.
    clickRow(2);
    // BETO's current password "bb" is typed as "BB" and accepted.
    boxes_.answer(MsgResult::OK);
    click("btnAlterar");
    QTest::keyClicks(field("txtSenha"), "bb");
    click("btnOk");
    // The focus went to the name after Ok, so it is moved to the password field by hand.
    field("txtSenha")->setFocus();
    QTest::keyClicks(field("txtSenha"), "nova");
    QTest::keyClicks(field("txtConfirma"), "outra");
    boxes_.clear();
    boxes_.answer(MsgResult::OK);
    // "nova" and "outra" are typed as NOVA and OUTRA and differ, so saving is refused with a box.
    click("btnAlterar");
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().text, QStringLiteral("Senhas não conferem"));
    // setText skips the capitals rule, so the confirmation is given already in capitals to match
    // "NOVA".
    field("txtConfirma")->setText(QStringLiteral("NOVA"));
    click("btnAlterar");
    EXPECT_TRUE(Operators::checkPassword(db(), 2, QStringLiteral("NOVA")));
    EXPECT_FALSE(Operators::checkPassword(db(), 2, QStringLiteral("BB")));
    EXPECT_FALSE(Operators::find(db(), 2)->admin);
    // Nothing in a successful alteration asks the program to end.
    EXPECT_EQ(Program::endRequests(), 0);
}

// Each wrong current password shows a box. The third one also makes one end request and hides the
// window, and the hash stays as it was.
TEST_F(OperatorsWindow, ThreeWrongCurrentPasswordsEndTheProgramWithNothingSaved) {
    addOperator(1, QStringLiteral("ANA"), QStringLiteral("CERTA"), true);
    const QString before = storedHash(1);
    open();
    clickRow(1);
    boxes_.answer(MsgResult::OK);
    click("btnAlterar");
    // Counts from 1 so the third attempt is the one that must request the end.
    for (int i = 1; i <= 3; ++i) {
        field("txtSenha")->setText(QStringLiteral("ERRADA"));
        boxes_.answer(MsgResult::OK);
        click("btnOk");
        EXPECT_EQ(boxes_.last().text, QStringLiteral("Senha incorreta"));
        EXPECT_EQ(Program::endRequests(), i == 3 ? 1 : 0) << i;
    }
    EXPECT_FALSE(w_->isVisible());
    EXPECT_EQ(storedHash(1), before);
}

// Deletion works on the code field, asks for confirmation first, and refuses the last
// administrator only after the user has said Yes.
TEST_F(OperatorsWindow, DeletionAsksFirstAndNeverRemovesTheOnlyAdministrator) {
    addOperator(1, QStringLiteral("ANA"), QStringLiteral("A"), true);
    addOperator(2, QStringLiteral("BETO"), QStringLiteral("B"), false);
    open();

    // Code 09 is not in the table, so Excluir reports it without asking anything.
    field("txtCodigo")->setText("09");
    boxes_.answer(MsgResult::OK);
    click("btnExcluir");
    EXPECT_EQ(boxes_.last().text, QStringLiteral("Código Não Localizado"));

    clickRow(1);
    // Answers are queued in order: Yes for the confirmation, then OK for the refusal that follows.
    boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
    click("btnExcluir");
    ASSERT_GE(boxes_.count(), 2);
    // The question is the next-to-last box, with No as its default button.
    EXPECT_EQ(boxes_.boxes().at(boxes_.count() - 2).text, QStringLiteral("Excluir o operador ANA"));
    EXPECT_EQ(boxes_.boxes().at(boxes_.count() - 2).buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(boxes_.last().text,
              QStringLiteral("Você não pode excluir o único administrador do sistema"));
    EXPECT_TRUE(Operators::find(db(), 1));

    // Answering No leaves BETO in the table and still selected, so the next Excluir acts on him
    // again.
    clickRow(2);
    boxes_.answer(MsgResult::No);
    click("btnExcluir");
    EXPECT_TRUE(Operators::find(db(), 2));

    // Yes removes BETO, his row leaves the list, and the fields are emptied.
    boxes_.answer(MsgResult::Yes);
    click("btnExcluir");
    EXPECT_FALSE(Operators::find(db(), 2));
    EXPECT_EQ(w_->Lista()->count(), 1);
    EXPECT_TRUE(field("txtCodigo")->text().isEmpty());
    // Every queued answer was used, so no box was skipped.
    EXPECT_TRUE(boxes_.allAnswered());
}

// After the current password is accepted, no property or line edit may hold the password or any
// Argon2 text, and no list cell may hold the stored hash.
TEST_F(OperatorsWindow, NoWidgetEverHoldsAStoredPassword) {
    addOperator(1, QStringLiteral("ANA"), QStringLiteral("SEGRED"), true);
    const QString hash = storedHash(1);
    open();
    clickRow(1);
    boxes_.answer(MsgResult::OK);
    click("btnAlterar");
    field("txtSenha")->setText(QStringLiteral("SEGRED"));
    click("btnOk");

    // findChildren leaves out the window itself, so it is appended to be checked too.
    QList<QObject*> objects = w_->findChildren<QObject*>();
    objects << w_.get();
    for (QObject* o : objects) {
        // Dynamic properties are checked too, since they hold text invisible in the window.
        for (const QByteArray& p : o->dynamicPropertyNames()) {
            const QString v = o->property(p).toString();
            EXPECT_FALSE(v.contains(QStringLiteral("$argon2")) ||
                         v.contains(QStringLiteral("SEGRED")))
                << o->objectName().toStdString() << "." << p.toStdString();
        }
        // Line edits are the widgets that show text, so their contents are checked as well.
        if (auto* e = qobject_cast<QLineEdit*>(o)) {
            EXPECT_FALSE(e->text().contains(QStringLiteral("SEGRED")))
                << e->objectName().toStdString();
        }
    }
    // Row 1 is ANA; none of her three columns may show the hash. Her tag holds just her code.
    for (int c = 0; c < 3; ++c) EXPECT_NE(w_->Lista()->text(1, c), hash);
    EXPECT_EQ(w_->Lista()->tag(1).toInt(), 1);
}

// Pasting skips the window's key rule: a pasted code that is not a number is
// refused like an empty one (it never stands for operator 0), and a pasted
// password counts in capitals, the way the key rule would have typed it.
TEST_F(OperatorsWindow, PastedCodesMustBeNumbersAndPastedPasswordsCountInCapitals) {
    // Operator 0 exists, so a non-number code that was taken as 0 would find him; the checks below
    // show it is refused instead.
    addOperator(0, QStringLiteral("ZERO"), QStringLiteral("Z"), true);
    addOperator(1, QStringLiteral("ANA"), QStringLiteral("A"), true);
    open();
    // Ctrl+V inserts the clipboard text, and the ASSERT shows it arrives unchanged, lower case
    // included. A failed ASSERT here returns only from the lambda.
    auto paste = [](QLineEdit* f, const QString& text) {
        QApplication::clipboard()->setText(text);
        f->setFocus();
        f->clear();
        QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(f->text(), text);
    };

    // Both Incluir and Excluir must refuse the pasted "ab" with the invalid-code box and the focus
    // on the code field.
    for (const char* button : {"btnIncluir", "btnExcluir"}) {
        SCOPED_TRACE(button);
        paste(field("txtCodigo"), QStringLiteral("ab"));
        field("txtNome")->setText(QStringLiteral("BETO"));
        field("txtSenha")->setText(QStringLiteral("B"));
        field("txtConfirma")->setText(QStringLiteral("B"));
        boxes_.clear();
        boxes_.answer(MsgResult::OK);
        click(button);
        ASSERT_EQ(boxes_.count(), 1);
        EXPECT_EQ(boxes_.last().text, QStringLiteral("Código do Operador Inválido"));
        EXPECT_EQ(boxes_.last().icon, MsgIcon::Exclamation);
        EXPECT_EQ(QApplication::focusWidget(), field("txtCodigo"));
    }
    // Nothing was added, and operator 0 was not deleted.
    EXPECT_EQ(Operators::count(db()), 2);
    EXPECT_TRUE(Operators::find(db(), 0));

    // A new operator whose password was pasted in lower case logs in with it
    // typed (in capitals); a confirmation typed in capitals matches it.
    boxes_.clear();
    field("txtCodigo")->setText(QStringLiteral("05"));
    field("txtNome")->setText(QStringLiteral("CAIO"));
    // Pasted as "segred", the password still counts as "SEGRED", so the confirmation in capitals
    // matches it.
    paste(field("txtSenha"), QStringLiteral("segred"));
    field("txtConfirma")->setText(QStringLiteral("SEGRED"));
    click("btnIncluir");
    EXPECT_EQ(boxes_.count(), 0) << boxes_.texts().join('|').toStdString();
    // The new operator logs in with the password in capitals.
    EXPECT_TRUE(Operators::checkPassword(db(), 5, QStringLiteral("SEGRED")));

    // The alteration takes the current password pasted in lower case too.
    clickRow(3);
    // Row 3 must be CAIO, code 05, before the alteration starts.
    ASSERT_EQ(field("txtCodigo")->text(), QStringLiteral("05"));
    boxes_.answer(MsgResult::OK);
    click("btnAlterar");
    paste(field("txtSenha"), QStringLiteral("segred"));
    click("btnOk");
    EXPECT_EQ(button("btnAlterar")->text(), QStringLiteral("Salvar"));
    // The new password and its confirmation are both pasted, in different case, and still match.
    paste(field("txtSenha"), QStringLiteral("nova"));
    paste(field("txtConfirma"), QStringLiteral("NOVA"));
    click("btnAlterar");
    // The only box is the current-password prompt shown when Alterar was clicked; no mismatch box
    // appeared.
    EXPECT_EQ(boxes_.count(), 1) << boxes_.texts().join('|').toStdString();
    EXPECT_TRUE(Operators::checkPassword(db(), 5, QStringLiteral("NOVA")));
}

// Escape from a field closes the window and clears the frmSenhaManut instance, without any end
// request.
TEST_F(OperatorsWindow, EscapeClosesTheWindowLikeVoltar) {
    open();
    QTest::keyClick(field("txtCodigo"), Qt::Key_Escape);
    EXPECT_FALSE(w_->isVisible());
    EXPECT_EQ(frmSenhaManut::instance(), nullptr);
    EXPECT_EQ(Program::endRequests(), 0);
}

}  // namespace
