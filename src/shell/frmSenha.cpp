/*
 * Runs the login dialog, which ends either with an operator logged in or with the program ended.
 * The constructor lays out the fields and buttons, wires their handlers and runs Form_Load.
 * Form_Load starts the blinking notice only when the operators table exists and is empty. Leaving
 * the code field looks the code up: it puts the name and admin flag on lblOperador_ and the code
 * in found_ and lookedUp_. OK and the operators button reuse that lookup through operatorFound
 * before they check the password. Wrong passwords at both buttons share one count; the third one,
 * Cancel, closing the window or a lookup error answered Yes all go through endProgram, while a
 * right password goes through loginSucceeded.
 */
#include "shell/frmSenha.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Dialogs.h"
#include "platform/FocusFilter.h"
#include "platform/Form.h"
#include "platform/KeyRule.h"
#include "platform/Program.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "shell/Operators.h"
#include "shell/frmMDI.h"
#include "shell/frmSenhaManut.h"
#include "shell/StartUp.h"

namespace {

// Guarded pointer that turns null when the window is destroyed, so instance() reports nullptr once
// the stack window of runModal is gone.
QPointer<frmSenha> current;
// When set, runModal hands the loaded window to it instead of calling exec().
std::function<void(frmSenha&)> modalRunner;

// Name of the property on lblOperador_ that holds the found operator's admin flag as "True" or
// "False"; btnManutencao_Click reads it.
const char* const kTag = "Tag";

// The row of picture buttons, and the notice's arrow right above the
// operators button (the third one).
constexpr int kButtonsTop = 172;
constexpr int kOperatorsLeft = 144;
// Worked out: x 144, y 128, 44 wide and 172 - 2 - 128 = 42 high, so the foot of the arrow stops 2
// pixels above the buttons' top at 172.
constexpr QRect kNoticeArrow(kOperatorsLeft, 128, 44, kButtonsTop - 2 - 128);

}  // namespace

using WindowBuild::at;
using WindowBuild::backdrop;
using WindowBuild::houseLook;
using WindowBuild::iconButton;
using WindowBuild::label;

frmSenha::frmSenha() {
    // Set first, so instance() finds the window even while it is still being built and loaded.
    current = this;
    setObjectName(QStringLiteral("frmSenha"));
    setWindowTitle(QStringLiteral("Senha"));
    setModal(true);
    setFixedSize(420, 300);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    houseLook(this);

    picture_ = backdrop(this, QStringLiteral("picSenha"));

    lblTitulo_ = at(label(this, QStringLiteral("lblTitulo"), QString()), QRect(20, 10, 380, 26));
    QFont title = lblTitulo_->font();
    title.setPointSizeF(12);
    lblTitulo_->setFont(title);
    lblTitulo_->setAlignment(Qt::AlignCenter);

    // The caption array: (0) and (1) name the fields, (2) to (4) are the notice.
    rotulos_ << at(label(this, QStringLiteral("Rotulos_0"), QStringLiteral("&Senha:")),
                   QRect(40, 92, 80, 22))
             << at(label(this, QStringLiteral("Rotulos_1"), QStringLiteral("&Codigo:")),
                   QRect(40, 56, 80, 22))
             << at(label(this, QStringLiteral("Rotulos_2"), QStringLiteral("Clique Aqui")),
                   QRect(kNoticeArrow.right() + 4, kNoticeArrow.top(), 120, kNoticeArrow.height()))
             << at(label(this, QStringLiteral("Rotulos_3"), QString(QChar(0x2B07))), kNoticeArrow)
             << at(label(this, QStringLiteral("Rotulos_4"),
                         QStringLiteral("Não Existe Operadores Cadastrados! Cadastre um "
                                        "operador agora.")),
                   QRect(20, 226, 380, 36));
    for (int i = 0; i < rotulos_.size(); ++i) rotulos_[i]->setProperty("index", i);
    // The arrow stands right above the operators button and points down at it,
    // with "Clique Aqui" beside it.
    QFont arrow = rotulos_[3]->font();
    arrow.setPointSizeF(26);
    rotulos_[3]->setFont(arrow);
    rotulos_[3]->setAlignment(Qt::AlignCenter);
    // "Clique Aqui" starts at x 191 (the arrow's right edge, 144 + 44 - 1 = 187, plus 4) and
    // shares the arrow's top and height, so centring it vertically lines it up with the arrow.
    rotulos_[2]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rotulos_[3]->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    rotulos_[4]->setWordWrap(true);
    rotulos_[4]->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));

    txtCodigo_ = new QLineEdit(this);
    txtCodigo_->setObjectName(QStringLiteral("txtCodigo"));
    txtCodigo_->setMaxLength(Operators::MaxCodeLength);
    txtCodigo_->setGeometry(126, 56, 40, 22);
    // The "&Codigo:" mnemonic gives focus to the code field; "&Senha:" does the same for the
    // password below.
    rotulos_[1]->setBuddy(txtCodigo_);

    lblOperador_ =
        at(label(this, QStringLiteral("lblOperador"), QString()), QRect(176, 56, 230, 22));

    txtSenha_ = new QLineEdit(this);
    txtSenha_->setObjectName(QStringLiteral("txtSenha"));
    txtSenha_->setMaxLength(Operators::MaxPasswordLength);
    txtSenha_->setEchoMode(QLineEdit::Password);
    txtSenha_->setGeometry(126, 92, 90, 22);
    rotulos_[0]->setBuddy(txtSenha_);

    btnOk_ = at(iconButton(this, QStringLiteral("btnOk"), QStyle::SP_DialogOkButton),
                QRect(40, kButtonsTop, 44, 40));
    btnCancelar_ =
        at(iconButton(this, QStringLiteral("btnCancelar"), QStyle::SP_DialogCancelButton),
           QRect(92, kButtonsTop, 44, 40));
    btnManutencao_ =
        at(iconButton(this, QStringLiteral("btnManutencao"), QStyle::SP_FileDialogDetailedView),
           QRect(kOperatorsLeft, kButtonsTop, 44, 40));

    lblVersao_ =
        at(label(this, QStringLiteral("lblVersao"), QString(), false), QRect(20, 270, 240, 20));

    tmrAnima_ = new QTimer(this);
    tmrAnima_->setObjectName(QStringLiteral("tmrAnima"));
    // One tick a second, and each tick flips the notice, so it is seen for a second and gone for a
    // second. Only Form_Load starts it.
    tmrAnima_->setInterval(1000);

    setTabOrder(txtCodigo_, txtSenha_);
    setTabOrder(txtSenha_, btnOk_);
    setTabOrder(btnOk_, btnCancelar_);
    setTabOrder(btnCancelar_, btnManutencao_);

    // Whatever these key rules let through, typedCode still checks every character itself.
    InstallKeyPressNumeric(txtCodigo_, false);
    KeyRule::install(this);
    FocusFilter::buttonsTakeFocus(this);
    // Leaving the code field runs the lookup; this is where lblOperador_, found_ and lookedUp_ get
    // their values.
    FocusFilter::onLostFocus(txtCodigo_, [this] { txtCodigo_LostFocus(); });
    connect(txtCodigo_, &QLineEdit::textChanged, this, &frmSenha::txtCodigo_Change);
    connect(txtSenha_, &QLineEdit::textChanged, this, &frmSenha::txtSenha_Change);
    connect(btnOk_, &QPushButton::clicked, this, &frmSenha::btnOk_Click);
    connect(btnCancelar_, &QPushButton::clicked, this, &frmSenha::btnCancelar_Click);
    connect(btnManutencao_, &QPushButton::clicked, this, &frmSenha::btnManutencao_Click);
    connect(tmrAnima_, &QTimer::timeout, this, &frmSenha::tmrAnima_Timer);

    // Because the load runs in the constructor, a modal runner or exec() always receives a window
    // that is already filled.
    Form_Load();
}

frmSenha::~frmSenha() = default;

frmSenha* frmSenha::instance() { return current; }

void frmSenha::setModalRunner(std::function<void(frmSenha&)> runner) {
    modalRunner = std::move(runner);
}

void frmSenha::runModal() {
    // A stack window: it is destroyed when runModal returns, which also nulls the pointer behind
    // instance().
    frmSenha window;
    if (modalRunner)
        modalRunner(window);
    else
        window.exec();
}

void frmSenha::Form_Load() {
    CentreForm(this, 1);
    lblTitulo_->setText(AppTitle);
    lblVersao_->setText(QStringLiteral("Versão: ") + AppVersion);
    wrong_ = 0;

    const QPixmap picture(Program::path(QStringLiteral("dados/bg_senha.bmp")));
    if (!picture.isNull()) picture_->setPixmap(picture);
    // lower() keeps the backdrop under the fields and buttons; a missing file just leaves it
    // empty.
    picture_->lower();

    // All three parts of the notice start hidden, so the first timer tick, a second after load,
    // shows them.
    for (int i = 2; i <= 4; ++i) rotulos_[i]->hide();
    // No table: the notice stays off; the first lookup creates the table.
    const std::optional<int> operators = Operators::count(BancoDados());
    if (operators && *operators == 0) tmrAnima_->start();
}

void frmSenha::tmrAnima_Timer() {
    // The visibility of Rotulos(2) is the notice's state. When it is hidden, this tick shows all
    // three parts; when it is shown, this tick hides them.
    const bool showing = !rotulos_[2]->isHidden();
    for (int i = 2; i <= 4; ++i) rotulos_[i]->setVisible(!showing);
    // The operators button is marked while the notice shows.
    btnManutencao_->setDefault(!showing);
}

void frmSenha::stopNotice() {
    // Stops the blinking wherever it stands, hiding the notice and unmarking the button even when
    // it is caught in its shown phase.
    tmrAnima_->stop();
    for (int i = 2; i <= 4; ++i) rotulos_[i]->hide();
    btnManutencao_->setDefault(false);
}

void frmSenha::clearOperator() {
    // Forgets the operator but keeps lookedUp_, so operatorFound does not repeat the not-found
    // message for the same code.
    lblOperador_->clear();
    lblOperador_->setProperty(kTag, QString());
    found_.reset();
}

std::optional<int> frmSenha::typedCode() const {
    const QString text = txtCodigo_->text();
    // Empty text or any non-digit gives nullopt; "07" gives 7.
    if (text.isEmpty()) return std::nullopt;
    for (QChar c : text)
        if (!c.isDigit()) return std::nullopt;
    return text.toInt();
}

void frmSenha::txtCodigo_Change() {
    // textChanged also fires on setText, so the lookup padding "7" to "07" moves focus to the
    // password too.
    if (txtCodigo_->text().size() == 2) FocusSelectAll(txtSenha_);
}

void frmSenha::txtSenha_Change() {
    // A password typed to full length moves focus to OK.
    if (txtSenha_->text().size() == Operators::MaxPasswordLength) btnOk_->setFocus();
}

void frmSenha::txtCodigo_LostFocus() {
    const std::optional<int> code = typedCode();
    // With no number, nothing is looked up, and lookedUp_ is forgotten along with the operator.
    if (!code) {
        clearOperator();
        lookedUp_.reset();
        return;
    }
    // Pads to two digits: 7 becomes "07"; a wider number is kept whole.
    txtCodigo_->setText(QStringLiteral("%1").arg(*code, 2, 10, QLatin1Char('0')));
    // Recorded before the lookup, so a code that fails or is not found also counts as looked up.
    lookedUp_ = *code;

    Database& db = BancoDados();
    // A data file without the operators table gets it here; the code is then
    // simply not found. A table that cannot be made is told once by its own box.
    if (!db.hasTable(QStringLiteral("Senha"))) CreateSenhaTable(db);

    const Operators::LoginLookup lookup = Operators::lookupForLogin(db, *code);
    // A database error rather than a missing code: the box offers to quit. Yes ends the program;
    // No leaves the operator cleared.
    if (lookup.failed) {
        const QString text = QStringLiteral("Ocorreu um erro grave, \r\n") +
                             lookup.nativeErrorCode + QStringLiteral(" - ") + lookup.errorText +
                             QStringLiteral("\r\nAbandonar o sistema");
        clearOperator();
        if (MsgBox(text, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes) endProgram();
        return;
    }
    if (!lookup.found) {
        MsgBox(QStringLiteral("Código de Operador não localizado"), MsgButtons::OK,
               MsgIcon::Exclamation);
        clearOperator();
        FocusSelectAll(txtCodigo_);
        return;
    }
    lblOperador_->setText(lookup.found->nome);
    // The admin flag travels as text on the label; btnManutencao_Click opens the operators window
    // only on "True".
    lblOperador_->setProperty(kTag,
                              lookup.found->admin ? QStringLiteral("True") : QStringLiteral("False"));
    // found_ is set only here, on success, so it always names the operator whose name is on
    // lblOperador_.
    found_ = *code;
    FocusSelectAll(txtSenha_);
}

QString frmSenha::typedPassword() const {
    // A pasted password skips the key rule; it counts in capitals as typed.
    return PtBr::upper(txtSenha_->text());
}

bool frmSenha::operatorFound() {
    // Three cases. A code found last time gives true at once. A code already looked up and not
    // found gives false without a second message. Any other code is looked up now.
    const std::optional<int> code = typedCode();
    if (!code) return false;
    if (found_ && *found_ == *code) return true;
    // Leaving the code field has just looked this code up and told the
    // operator; a second notice for the same click would only repeat it.
    if (lookedUp_ && *lookedUp_ == *code) return false;
    txtCodigo_LostFocus();
    // After the lookup the field reads "07" and typedCode() gives 7 again, which matches found_
    // only if the lookup succeeded.
    return found_ && found_ == typedCode();
}

bool frmSenha::countWrongPassword() {
    // Wrong passwords at OK and at the operators button add to the same count, which only
    // Form_Load resets.
    ++wrong_;
    if (wrong_ >= 3) {
        endProgram();
        return true;
    }
    return false;
}

void frmSenha::endProgram() {
    // finished_ is set before ending, so a close that arrives meanwhile is accepted by closeEvent
    // instead of running Cancel again.
    finished_ = true;
    Program::end();
    reject();
}

void frmSenha::btnOk_Click() {
    // A code that is not a number is refused here; a number is left to operatorFound, which gives
    // its own messages.
    if (!typedCode()) {
        MsgBox(QStringLiteral("Código do operador Inválido"), MsgButtons::OK, MsgIcon::Exclamation);
        FocusSelectAll(txtCodigo_);
        return;
    }
    // A code that names no operator never logs in, whatever the password.
    if (!operatorFound()) return;

    // found_ equals the typed code here, because operatorFound has just returned true.
    if (Operators::checkPassword(BancoDados(), *found_, typedPassword())) {
        loginSucceeded(*found_);
        return;
    }
    MsgBox(QStringLiteral("Senha Incorreta"), MsgButtons::OK, MsgIcon::Exclamation);
    // On the third wrong password the window is already ending, so no field takes focus.
    if (countWrongPassword()) return;
    FocusSelectAll(txtSenha_);
}

void frmSenha::loginSucceeded(int code) {
    // Set before frmMDI::instance(), whose loading reads it.
    CodOperador = qint16(code);
    const QString codeText = txtCodigo_->text();
    const QString name = lblOperador_->text().toUpper();

    // Reaching the main window loads it (its load reads CodOperador).
    frmMDI* mdi = frmMDI::instance();
    // The panel gets a caption, the padded code and the name in capitals.
    mdi->setOperatorPanel(QStringLiteral("Operador: ") + codeText, codeText, name);

    // An operators window that is still open is closed before the login goes away.
    if (frmSenhaManut* operators = frmSenhaManut::instance()) operators->closeWindow();
    // Set before accept, so no closing of the login is taken for a Cancel.
    finished_ = true;
    tmrAnima_->stop();
    accept();
    // A splash that is still up closes only after the login has succeeded, and the main window
    // shows last.
    if (QWidget* splash = StartUp::splash()) splash->close();
    mdi->show();
}

void frmSenha::btnCancelar_Click() { endProgram(); }

// Without any operator (a table just made counts as empty) the operators window opens at once, so
// the first operator can be registered. Otherwise the typed operator must exist, give the right
// password and be an administrator.
void frmSenha::btnManutencao_Click() {
    FocusSelectAll(txtCodigo_);

    Database& db = BancoDados();
    std::optional<int> operators = Operators::count(db);
    if (!operators) {
        // A table that cannot be made keeps the operators window shut.
        if (!CreateSenhaTable(db)) return;
        operators = 0;
    }
    if (*operators > 0) {
        if (!ValidateField(txtCodigo_, QStringLiteral("Código do Operador Inválido"),
                           CheckPreenchido))
            return;
        if (!operatorFound()) return;
        if (!Operators::checkPassword(db, *found_, typedPassword())) {
            MsgBox(QStringLiteral("Senha Incorreta"), MsgButtons::OK, MsgIcon::Exclamation);
            // A wrong password here counts toward the same three as at OK.
            if (countWrongPassword()) return;
            FocusSelectAll(txtSenha_);
            return;
        }
        if (lblOperador_->property(kTag).toString() != QLatin1String("True")) {
            MsgBox(QStringLiteral("Você não tem permissão para acessar Manuteção de Senhas"),
                   MsgButtons::OK, MsgIcon::Information);
            return;
        }
    }
    // The operators window tells the login when the first operator is
    // registered (the notice stops) and when it goes back to it.
    frmSenhaManut::runModal([this](frmSenhaManut& operatorsWindow) {
        // These connections are made before the window is shown, and they go with it when runModal
        // destroys it.
        connect(&operatorsWindow, &frmSenhaManut::operatorAdded, this, &frmSenha::stopNotice);
        connect(&operatorsWindow, &frmSenhaManut::returnedToLogin, this,
                [this] { FocusSelectAll(txtCodigo_); });
    });
}

void frmSenha::closeEvent(QCloseEvent* event) {
    // Closing the login by its frame is a Cancel: the program does not go on
    // without an operator.
    if (!finished_) btnCancelar_Click();
    // After a login, or while the program ends, finished_ lets the close through without another
    // Cancel.
    event->accept();
}

void frmSenha::keyPressEvent(QKeyEvent* event) {
    // Escape does not leave the login behind without an operator.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Every other key, Enter included, gets the dialog's usual handling.
    QDialog::keyPressEvent(event);
}
