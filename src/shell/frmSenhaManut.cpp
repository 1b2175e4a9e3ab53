/*
 * Keeps the operators table: a list of operators, fields for code, name, password and its
 * confirmation, an administrator box, and buttons to add, alter, delete, clear, refresh and go
 * back. Clicking a row fills the fields and sets chosen_; after a refresh, btnAtualiza_Click and
 * selectChosenRow use it to select that row again. Altering runs in steps driven by the caption of
 * btnAlterar_. "Alterar" locks the window on the chosen operator and asks for the current
 * password; btnOk_ checks it and turns the caption to "Salvar"; "Salvar" writes the change and
 * "Cancelar" drops it. Going back sets closing_, which hides the window from instance(), and emits
 * returnedToLogin; each operator added emits operatorAdded.
 */
#include "shell/frmSenhaManut.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Dialogs.h"
#include "platform/FocusFilter.h"
#include "platform/Form.h"
#include "platform/KeyRule.h"
#include "platform/ListView.h"
#include "platform/Program.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "shell/Operators.h"

namespace {

// Guarded pointer that turns null when the window is destroyed; instance() also hides the window
// once closing_ is set.
QPointer<frmSenhaManut> current;
std::function<void(frmSenhaManut&)> modalRunner;

// Captions of btnAlterar_ that tell btnAlterar_Click which step of the alteration is in force.
const QString kAlterar = QStringLiteral("Alterar");
const QString kCancelar = QStringLiteral("Cancelar");
const QString kSalvar = QStringLiteral("Salvar");
// The level text of a non-administrator in the list; Lista_ItemClick takes any other text to mean
// an administrator.
const QString kUsuario = QStringLiteral("Usuário");

// A pasted text skips the key rule: the code must still be a number, and a
// password counts in capitals, the way the key rule types it.
bool isCode(const QString& text) {
    if (text.isEmpty()) return false;
    // Only '0' to '9' pass, so signs, spaces and any other character are refused.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}
// Passwords are compared and stored in this form, so letter case typed in the two fields makes no
// difference.
QString password(const QLineEdit* field) { return PtBr::upper(field->text()); }

// Minimum width of two: 7 gives "07", 123 gives "123".
QString twoDigits(int code) { return QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0')); }

}  // namespace

using WindowBuild::at;
using WindowBuild::boldButton;
using WindowBuild::houseLook;
using WindowBuild::label;
using WindowBuild::lineEdit;

frmSenhaManut::frmSenhaManut() {
    current = this;
    setObjectName(QStringLiteral("frmSenhaManut"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(520, 380);
    houseLook(this);

    txtCodigo_ = at(lineEdit(this, QStringLiteral("txtCodigo"), Operators::MaxCodeLength),
                    QRect(130, 16, 40, 22));
    txtNome_ = at(lineEdit(this, QStringLiteral("txtNome"), Operators::MaxNameLength),
                  QRect(130, 44, 250, 22));
    txtSenha_ = at(lineEdit(this, QStringLiteral("txtSenha"), Operators::MaxPasswordLength),
                   QRect(130, 72, 90, 22));
    txtConfirma_ = at(lineEdit(this, QStringLiteral("txtConfirma"), Operators::MaxPasswordLength),
                      QRect(130, 100, 90, 22));
    txtSenha_->setEchoMode(QLineEdit::Password);
    txtConfirma_->setEchoMode(QLineEdit::Password);
    at(label(this, QString(), QStringLiteral("Código:")), QRect(16, 16, 110, 22))
        ->setBuddy(txtCodigo_);
    at(label(this, QString(), QStringLiteral("Nome:")), QRect(16, 44, 110, 22))->setBuddy(txtNome_);
    at(label(this, QString(), QStringLiteral("Senha:")), QRect(16, 72, 110, 22))
        ->setBuddy(txtSenha_);
    at(label(this, QString(), QStringLiteral("Conf. Senha:")), QRect(16, 100, 110, 22))
        ->setBuddy(txtConfirma_);

    btnOk_ = at(boldButton(this, QStringLiteral("btnOk"), QStringLiteral("Ok"),
                           QStringLiteral("Alterar Dados do Operador")),
                QRect(226, 72, 44, 22));
    // Hidden until an alteration asks for the current password; it sits to the right of the
    // password field.
    btnOk_->hide();

    chkAdmin_ = new QCheckBox(QStringLiteral("Administrador"), this);
    chkAdmin_->setObjectName(QStringLiteral("chkAdmin"));
    chkAdmin_->setGeometry(130, 128, 200, 22);

    lista_ = new ListView(this);
    lista_->setObjectName(QStringLiteral("Lista"));
    lista_->setGeometry(16, 160, 380, 204);

    // The window's buttons in a column on the right, "Voltar" at the foot.
    // clang-format off
    const struct {
        // Each entry names the member the loop stores its button in. Voltar, at y 336 and 28 high,
        // ends at 364, level with the foot of the list (160 + 204).
        QPushButton* frmSenhaManut::*button;
        const char* name;
        const char* caption;
        const char* tip;
        int y;
    } buttons[] = {
        {&frmSenhaManut::btnIncluir_, "btnIncluir", "Incluir", "Incluir Operador", 16},
        {&frmSenhaManut::btnAlterar_, "btnAlterar", "Alterar", "Alterar Dados do Operador", 50},
        {&frmSenhaManut::btnExcluir_, "btnExcluir", "Excluir", "Excluir Operador", 84},
        {&frmSenhaManut::btnLimpar_, "btnLimpar", "Limpar", "Limpar campos", 118},
        {&frmSenhaManut::btnAtualiza_, "btnAtualiza", "Atualiza", "Preenche lista de Operadores", 152},
        {&frmSenhaManut::btnCancelar_, "btnCancelar", "Voltar", "Volta à tela anterior", 336},
    };
    // clang-format on
    for (const auto& b : buttons)
        this->*b.button = at(boldButton(this, QString::fromLatin1(b.name),
                                        QString::fromUtf8(b.caption), QString::fromUtf8(b.tip)),
                             QRect(412, b.y, 92, 28));

    // btnOk_ comes between the password and its confirmation, matching where it stands on screen.
    QWidget* order[] = {txtCodigo_,   txtNome_,   txtSenha_,    btnOk_,
                        txtConfirma_, chkAdmin_,  btnIncluir_,  btnExcluir_,
                        btnAlterar_,  btnLimpar_, btnAtualiza_, btnCancelar_};
    WindowBuild::chainTabOrder(order);

    InstallKeyPressNumeric(txtCodigo_, false);
    KeyRule::install(this);
    FocusFilter::buttonsTakeFocus(this);
    FocusFilter::onLostFocus(txtCodigo_, [this] { txtCodigo_LostFocus(); });
    // textEdited fires only on the user's typing, not on setText, so padding the code or clicking
    // a row does not move focus.
    connect(txtCodigo_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The second digit typed moves on to the name.
        if (text.size() == Operators::MaxCodeLength) FocusSelectAll(txtNome_);
    });
    connect(txtSenha_, &QLineEdit::textChanged, this, &frmSenhaManut::txtSenha_Change);
    connect(txtConfirma_, &QLineEdit::textChanged, this, &frmSenhaManut::txtConfirma_Change);
    connect(lista_, &ListView::itemClicked, this, &frmSenhaManut::Lista_ItemClick);
    connect(btnIncluir_, &QPushButton::clicked, this, &frmSenhaManut::btnIncluir_Click);
    connect(btnAlterar_, &QPushButton::clicked, this, &frmSenhaManut::btnAlterar_Click);
    connect(btnOk_, &QPushButton::clicked, this, &frmSenhaManut::btnOk_Click);
    connect(btnExcluir_, &QPushButton::clicked, this, &frmSenhaManut::btnExcluir_Click);
    connect(btnLimpar_, &QPushButton::clicked, this, &frmSenhaManut::btnLimpar_Click);
    connect(btnAtualiza_, &QPushButton::clicked, this, &frmSenhaManut::btnAtualiza_Click);
    connect(btnCancelar_, &QPushButton::clicked, this, &frmSenhaManut::btnCancelar_Click);

    // The load runs in the constructor, so the prepare function of runModal already sees the list
    // filled.
    Form_Load();
}

frmSenhaManut::~frmSenhaManut() = default;

frmSenhaManut* frmSenhaManut::instance() {
    // nullptr once closeWindow has run, even though the object lives until runModal returns; so
    // frmSenha::loginSucceeded does not close a window that is already closing.
    return current && !current->closing_ ? current.data() : nullptr;
}

void frmSenhaManut::setModalRunner(std::function<void(frmSenhaManut&)> runner) {
    modalRunner = std::move(runner);
}

void frmSenhaManut::runModal(const std::function<void(frmSenhaManut&)>& prepare) {
    ModoAbertura = ModoNormal;
    frmSenhaManut window;
    // prepare runs on the loaded window before it is shown, so the connections it makes are in
    // place for the first click.
    if (prepare) prepare(window);
    if (modalRunner)
        modalRunner(window);
    else
        window.exec();
}

void frmSenhaManut::Form_Load() {
    CentreForm(this, 1);
    setWindowTitle(QStringLiteral("Manutenção de Senhas"));
    lista_->addColumn(QStringLiteral("Código"), 900);
    lista_->addColumn(QStringLiteral("Nome Operador"), 2800);
    lista_->addColumn(QStringLiteral("Nível"), 1800);
    btnAtualiza_Click();
}

void frmSenhaManut::refuse(const QString& text, QWidget* focus) {
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
    FocusSelectAll(focus);
}

std::optional<int> frmSenhaManut::typedCode() {
    // Refuses by itself, so callers just return on nullopt.
    if (!isCode(txtCodigo_->text())) {
        refuse(QStringLiteral("Código do Operador Inválido"), txtCodigo_);
        return std::nullopt;
    }
    return txtCodigo_->text().toInt();
}

void frmSenhaManut::sayNotSaved(Database& db) {
    // A failed write for which the database gives no text still gets a message.
    MsgBox(db.lastError().isEmpty() ? QStringLiteral("Não foi possível gravar o operador.")
                                    : db.lastError(),
           MsgButtons::OK, MsgIcon::Critical);
}

void frmSenhaManut::btnAtualiza_Click() {
    const std::vector<Operators::Operator> operators = Operators::list(BancoDados());
    lista_->clear();
    // With no operators yet, the one about to be added must be an administrator, so the box is
    // ticked and hidden where it cannot be unticked.
    if (operators.empty()) {
        // The first operator is always an administrator.
        chkAdmin_->setChecked(true);
        chkAdmin_->hide();
        return;
    }
    for (const Operators::Operator& op : operators) {
        const int i = lista_->addItem(twoDigits(op.codigo));
        lista_->setSubItem(i, 1, op.nome);
        lista_->setSubItem(i, 2, op.admin ? QStringLiteral("Administrador") : kUsuario);
        lista_->setTag(i, int(op.codigo));
    }
    // With operators listed the box comes back, and the chosen row is selected again if it is
    // still there.
    chkAdmin_->show();
    selectChosenRow();
}

void frmSenhaManut::selectChosenRow() {
    // The loop runs only when an operator is chosen. Row 0 is selected when none is chosen or its
    // code is no longer listed. Example: chosen_ 7 and tags 3 and 7 select row 2.
    for (int i = 1; chosen_ && i <= lista_->count(); ++i) {
        if (lista_->tag(i).toInt() == *chosen_) {
            lista_->setSelectedIndex(i);
            return;
        }
    }
    lista_->setSelectedIndex(0);
}

void frmSenhaManut::Lista_ItemClick(int index) {
    if (index < 1 || index > lista_->count()) return;
    txtCodigo_->setText(lista_->text(index, 0));
    txtNome_->setText(lista_->text(index, 1));
    // chosen_ comes from the row's tag, the numeric code, not from the shown text.
    chosen_ = lista_->tag(index).toInt();
    chkAdmin_->setChecked(lista_->text(index, 2) != kUsuario);
}

void frmSenhaManut::txtCodigo_LostFocus() {
    // Pads "5" to "05" on leaving; a text that is not a number is left for typedCode to refuse.
    const QString text = txtCodigo_->text();
    if (text.isEmpty()) return;
    bool ok = false;
    const int code = text.toInt(&ok);
    if (ok) txtCodigo_->setText(twoDigits(code));
}

void frmSenhaManut::txtSenha_Change() {
    if (txtSenha_->text().size() == Operators::MaxPasswordLength) FocusSelectAll(txtConfirma_);
}

void frmSenhaManut::txtConfirma_Change() {
    if (txtConfirma_->text().size() != Operators::MaxPasswordLength) return;
    // Focus goes to the next control that can take it. That is the box when it shows. When the box
    // is hidden (empty list or an alteration), it is Incluir if enabled, else Alterar, which by
    // then reads "Salvar".
    if (!chkAdmin_->isHidden())
        chkAdmin_->setFocus();
    else if (btnIncluir_->isEnabled())
        btnIncluir_->setFocus();
    else
        btnAlterar_->setFocus();
}

void frmSenhaManut::btnIncluir_Click() {
    // Checks run in this order: code, name and password filled; the code a number; the code not
    // yet used; the two passwords alike. Each failure stops with its own message.
    if (!ValidateField(txtCodigo_, QStringLiteral("Código do Operador Inválido"), CheckPreenchido))
        return;
    if (!ValidateField(txtNome_, QStringLiteral("Nome do Operador Inválido"), CheckPreenchido))
        return;
    if (!ValidateField(txtSenha_, QStringLiteral("Senha do Operador Inválida"), CheckPreenchido))
        return;
    const std::optional<int> code = typedCode();
    if (!code) return;
    Database& db = BancoDados();
    if (Operators::find(db, *code)) {
        refuse(QStringLiteral("Código de Operador já cadastrado"), txtCodigo_);
        return;
    }
    // The confirmation is not checked for being filled; an empty one simply fails to match a
    // filled password.
    if (password(txtSenha_) != password(txtConfirma_)) {
        MsgBox(QStringLiteral("As senhas não conferem, por favor, redigite os campos de senha"),
               MsgButtons::OK, MsgIcon::Exclamation);
        txtSenha_->clear();
        txtConfirma_->clear();
        txtSenha_->setFocus();
        return;
    }
    // The administrator flag comes from the box, which is ticked and hidden for the first
    // operator.
    const Operators::Result r =
        Operators::add(db, *code, txtNome_->text(), password(txtSenha_), chkAdmin_->isChecked());
    if (r != Operators::Result::Ok) {
        sayNotSaved(db);
        return;
    }
    // Refresh before clearing: btnLimpar_Click ticks the box only for an empty list, so once the
    // first operator is in, the next one starts as a plain user.
    btnAtualiza_Click();
    btnLimpar_Click();
    // Sent on every addition; frmSenha stops its notice on it.
    emit operatorAdded();
}

void frmSenhaManut::btnAlterar_Click() {
    const QString caption = btnAlterar_->text();
    // Step one: lock the window on the operator chosen in the list and ask for the current
    // password.
    if (caption == kAlterar) {
        if (!ValidateField(txtCodigo_, QStringLiteral("Código do Operador Inválido"),
                           CheckPreenchido))
            return;
        // A filled code field is not enough; only a clicked row sets chosen_.
        if (!chosen_) {
            MsgBox(QStringLiteral("Selecione um operador na lista"), MsgButtons::OK,
                   MsgIcon::Exclamation);
            lista_->setFocus();
            return;
        }
        // The alteration acts on the operator chosen in the list, whatever was
        // typed in the code field since.
        txtCodigo_->setText(twoDigits(*chosen_));
        // Each alteration gets three tries at the current password.
        wrong_ = 0;
        lockForAlteration(true);
        btnAlterar_->setText(kCancelar);
        btnOk_->show();
        // The level cannot be altered here: change() takes no administrator flag, so the box is
        // hidden.
        chkAdmin_->hide();
        MsgBox(QStringLiteral("Digite a senha atual"), MsgButtons::OK, MsgIcon::Information);
        FocusSelectAll(txtSenha_);
        return;
    }

    // Step three, reached only after btnOk_ has accepted the current password.
    if (caption == kSalvar) {
        if (!ValidateField(txtNome_, QStringLiteral("Nome do Operador Inválido"), CheckPreenchido))
            return;
        if (password(txtConfirma_) != password(txtSenha_)) {
            MsgBox(QStringLiteral("Senhas não conferem"), MsgButtons::OK, MsgIcon::Exclamation);
            txtSenha_->setFocus();
            return;
        }
        Database& db = BancoDados();
        // The operator may have gone since it was chosen; the window then closes without emitting
        // returnedToLogin.
        if (!chosen_ || !Operators::find(db, *chosen_)) {
            MsgBox(QStringLiteral("Código Não Localizado"), MsgButtons::OK, MsgIcon::Exclamation);
            closeWindow();
            return;
        }
        // Both password fields empty: the operator keeps his password.
        const QString newPassword = password(txtSenha_);
        const Operators::Result r =
            Operators::change(db, *chosen_, txtNome_->text(),
                              newPassword.isEmpty() ? std::nullopt : std::optional(newPassword));
        if (r != Operators::Result::Ok) {
            sayNotSaved(db);
            return;
        }
        // btnLimpar_Click also resets chosen_, so no row stays selected once endAlteration runs.
        btnAtualiza_Click();
        btnLimpar_Click();
        endAlteration();
        lista_->setFocus();
        return;
    }

    // Any other caption is "Cancelar": the alteration ends unsaved.
    endAlteration();  // "Cancelar"
}

// While an operator is altered nothing may act on another one: the code,
// the list and the other buttons are locked; the name and the confirmation
// wait for the current password ("Ok").
void frmSenhaManut::lockForAlteration(bool locked) {
    // The password field stays enabled in both states: it takes the current password while locked
    // and the new one after.
    for (QWidget* w : std::initializer_list<QWidget*>{txtCodigo_, txtNome_, txtConfirma_})
        w->setEnabled(!locked);
    txtSenha_->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{btnIncluir_, btnExcluir_, btnAtualiza_,
                                                      btnLimpar_, lista_})
        w->setEnabled(!locked);
}

void frmSenhaManut::endAlteration() {
    // Unlocks the window, restores the captions and forgets chosen_, so selectChosenRow leaves no
    // row selected.
    lockForAlteration(false);
    btnAlterar_->setText(kAlterar);
    btnOk_->hide();
    chkAdmin_->show();
    chosen_.reset();
    selectChosenRow();
}

void frmSenhaManut::btnOk_Click() {
    // This count belongs to this window, apart from the login's, and starts again with each
    // alteration.
    if (!chosen_ || !Operators::checkPassword(BancoDados(), *chosen_, password(txtSenha_))) {
        refuse(QStringLiteral("Senha incorreta"), txtSenha_);
        if (++wrong_ >= 3) {
            // Nothing is saved; the program ends at once.
            Program::end();
            // closeWindow rather than btnCancelar_Click, so returnedToLogin is not emitted as the
            // program ends.
            closeWindow();
        }
        return;
    }
    // Step two done: the caption turns to "Salvar" and the name and confirmation open for editing.
    btnAlterar_->setText(kSalvar);
    txtNome_->setEnabled(true);
    txtConfirma_->setEnabled(true);
    btnOk_->hide();
    // The current password has done its job: the fields now take a new one.
    txtSenha_->clear();
    txtConfirma_->clear();
    FocusSelectAll(txtNome_);
}

void frmSenhaManut::btnExcluir_Click() {
    // The operator deleted is the one the typed code finds, which need not be the chosen row.
    if (!ValidateField(txtCodigo_, QStringLiteral("Código do Operador Inválido"), CheckPreenchido))
        return;
    const std::optional<int> code = typedCode();
    if (!code) return;
    Database& db = BancoDados();
    const std::optional<Operators::Operator> op = Operators::find(db, *code);
    if (!op) {
        refuse(QStringLiteral("Código Não Localizado"), txtCodigo_);
        return;
    }
    // The question names the operator that the code finds.
    if (MsgBox(QStringLiteral("Excluir o operador ") + op->nome, MsgButtons::YesNoDefaultNo,
               MsgIcon::Question) != MsgResult::Yes)
        return;
    // Operators::remove decides the refusal to delete the only administrator; any other failure
    // shows the database's own error text.
    switch (Operators::remove(db, *code)) {
        case Operators::Result::Ok:
            break;
        case Operators::Result::OnlyAdmin:
            refuse(QStringLiteral("Você não pode excluir o único administrador do sistema"),
                   txtCodigo_);
            return;
        case Operators::Result::NotFound:
            refuse(QStringLiteral("Código Não Localizado"), txtCodigo_);
            return;
        default:
            MsgBox(db.lastError(), MsgButtons::OK, MsgIcon::Critical);
            return;
    }
    btnAtualiza_Click();
    btnLimpar_Click();
}

void frmSenhaManut::btnLimpar_Click() {
    ClearControls(this, true, false, false, false, false, false);
    // A right is granted only when it is ticked for the operator being added,
    // never left over from the row last clicked; the first operator (the list
    // is empty and the box hidden) is always an administrator.
    chkAdmin_->setChecked(lista_->count() == 0);
    FocusSelectAll(txtCodigo_);
    // Clearing also forgets the chosen operator, so no row stays selected.
    chosen_.reset();
    selectChosenRow();
}

void frmSenhaManut::closeWindow() {
    // closing_ is set first: instance() stops returning the window, and the reject override will
    // not run Voltar again.
    closing_ = true;
    QDialog::reject();
}

void frmSenhaManut::btnCancelar_Click() {
    // The login is told after the window has closed; it then puts the cursor back on its code
    // field.
    closeWindow();
    emit returnedToLogin();
}

// Escape and the close box lead here. Once closing_ is set, reaching reject again does nothing, so
// returnedToLogin is emitted only once.
void frmSenhaManut::reject() {
    // Escape and the close box act as "Voltar".
    if (!closing_) btnCancelar_Click();
}
