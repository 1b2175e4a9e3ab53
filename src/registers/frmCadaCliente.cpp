/*
 * Builds the client register window: the client list with its search row on the left, and one
 * client's detail fields with the record buttons on the right. The RegisterWindow base receives
 * the register kind and three callbacks: list every client, run a search, and load a client
 * through loadClient. Include and alter read the widgets into a Clients::Fields, run
 * Clients::check, ask for confirmation, write, then refresh the list and clear the fields. Other
 * windows open it in search or new-client modes. In those modes Form_Load retitles and shows it,
 * and a double click or a successful include hands the client code back through HandBack.
 */
#include "registers/frmCadaCliente.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Dialogs.h"
#include "platform/FocusFilter.h"
#include "platform/Forms.h"
#include "platform/KeyRule.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "registers/Cep.h"
#include "registers/Clients.h"
#include "registers/HandBack.h"
#include "registers/RegisterCommon.h"

VELUTRA_REGISTER_FORM(frmCadaCliente)

using namespace Registers;

// The loader passes asClick true, so every load the base makes through it also sets the person
// type and punctuates the tax number.
frmCadaCliente::frmCadaCliente()
    : RegisterWindow({HandBack::Register::Clientes,
                      [] { return Clients::listRows(BancoDados(), Clients::allSql(), {}); },
                      [](int field, const QString& text, bool* ok) {
                          const Clients::Search s = Clients::search(field, text);
                          // A search that Clients::search marks invalid returns an empty table
                          // without touching the database.
                          if (!s.valid) return TextTable();
                          return Clients::listRows(BancoDados(), s.sql, s.params, ok);
                      },
                      [this](qint64 code) { loadClient(code, true); }}) {
    setWindowTitle(QStringLiteral("Cadastro de Clientes"));

    // ---- window side: list and search row ----
    auto* heading = label(this, QStringLiteral("Clientes Cadastrados:"));
    heading->setObjectName(QStringLiteral("Rotulos_0"));
    QFont hf = heading->font();
    hf.setPointSizeF(9.75);
    heading->setFont(hf);
    buildSearchRow(this, Clients::searchFields(),
                   QStringLiteral("Clique aqui para Localizar um Registro na Lista Acima "
                                  "Somente pelo campo NOME"));
    Lista_->setMinimumSize(520, 300);

    // ---- record side ----
    lblCodigo = valueLabel(this, QStringLiteral("lblCodigo"));
    // lblCodigo is the label whose text the record buttons later read as the code on show.
    setCodeLabel(lblCodigo);
    lblDataCadastro = valueLabel(this, QStringLiteral("lblDataCadastro"));
    txtNome = field(this, QStringLiteral("txtNome"), 200, true);
    buildAddressFields(this, true);
    txtPontoReferencia = field(this, QStringLiteral("txtPontoReferencia"), 120);
    txtFone1 = field(this, QStringLiteral("txtFone1"), 14);
    txtFone2 = field(this, QStringLiteral("txtFone2"), 14);
    txtCelular = field(this, QStringLiteral("txtCelular"), 15);
    txtRG = field(this, QStringLiteral("txtRG"), 15);
    // Index 0 is "Física" and 1 is "Jurídica"; txtCPF_LostFocus and loadClient both rely on this
    // order.
    cboPessoa = new QComboBox(this);
    cboPessoa->setObjectName(QStringLiteral("cboPessoa"));
    cboPessoa->addItems({QStringLiteral("Física"), QStringLiteral("Jurídica")});
    txtCPF = field(this, QStringLiteral("txtCPF"), 20);
    txtDataNascimento = field(this, QStringLiteral("txtDataNascimento"), 10);
    txtLimite = field(this, QStringLiteral("txtLimite"), 0);
    limitTyping(txtLimite, 10);  // "1.234.567,89" once left
    txtEmail = field(this, QStringLiteral("txtEmail"), 100);
    txtObservacoes = field(this, QStringLiteral("txtObservacoes"), 200);

    buildRecordButtons(this, QStringLiteral("Clique Aqui para incluir o novo Registro"),
                       QStringLiteral("Clique aqui para Limpar todos os campos acima"),
                       QStringLiteral("Clique aqui para excluir o registro selecionado"));

    // ---- arrangement ----
    auto* left = new QVBoxLayout;
    left->addWidget(heading);
    left->addWidget(Lista_, 1);
    auto* row1 = new QHBoxLayout;
    row1->addWidget(txtTexto_, 1);
    row1->addWidget(btnLocalizar_);
    row1->addWidget(btnTodos_);
    left->addLayout(row1);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(label(this, QStringLiteral("Pesquisar em:"), cboPesquisa_));
    row2->addWidget(cboPesquisa_, 1);
    row2->addWidget(btnPesquisar_);
    left->addLayout(row2);

    auto* form = new QFormLayout;
    const auto add = [&](const QString& caption, QWidget* w) {
        form->addRow(label(this, caption, w), w);
    };
    add(QStringLiteral("Código:"), lblCodigo);
    add(QStringLiteral("Data Cadastro:"), lblDataCadastro);
    add(QStringLiteral("Nome Cliente:"), txtNome);
    add(QStringLiteral("CEP:"), txtCEP_);
    add(QStringLiteral("Endereço:"), txtEndereco_);
    add(QStringLiteral("Número:"), txtNumero_);
    add(QStringLiteral("Complemento:"), txtComplemento_);
    add(QStringLiteral("Bairro:"), txtBairro_);
    add(QStringLiteral("Cidade:"), txtCidade_);
    add(QStringLiteral("Estado:"), cboEstado_);
    add(QStringLiteral("Pto. Referência:"), txtPontoReferencia);
    add(QStringLiteral("Fone1:"), txtFone1);
    add(QStringLiteral("Fone2:"), txtFone2);
    add(QStringLiteral("Celular:"), txtCelular);
    add(QStringLiteral("RG / Inscr.:"), txtRG);
    add(QStringLiteral("Tipo Pessoa:"), cboPessoa);
    add(QStringLiteral("CPF/CNPJ:"), txtCPF);
    add(QStringLiteral("Data Nasc.:"), txtDataNascimento);
    add(QStringLiteral("Limite Crédito:"), txtLimite);
    add(QStringLiteral("E-mail:"), txtEmail);
    add(QStringLiteral("Observações:"), txtObservacoes);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addStretch(1);
    right->addLayout(recordButtonRow());
    // The list side takes three parts of the width to the detail side's two.
    auto* top = new QHBoxLayout(this);
    top->addLayout(left, 3);
    top->addLayout(right, 2);

    // Enter follows this order; the postal code comes before the address it fills.
    setUpKeys({Lista_,          txtNome,           txtCEP_,      txtEndereco_,  txtNumero_,
               txtComplemento_, txtBairro_,        txtCidade_,   cboEstado_,    txtPontoReferencia,
               txtFone1,        txtFone2,          txtCelular,   txtRG,         cboPessoa,
               txtCPF,          txtDataNascimento, txtLimite,    txtEmail,      txtObservacoes,
               btnIncluir_,     btnCancelar_,      btnExcluir_,  btnAlterar_,   btnVoltar_,
               txtTexto_,       btnLocalizar_,     cboPesquisa_, btnPesquisar_, btnTodos_});

    // ---- behaviour ----
    InstallKeyPressNumeric(txtCEP_, false);
    InstallKeyPressNumeric(txtNumero_, true);
    InstallKeyPressNumeric(txtFone1, false);
    InstallKeyPressNumeric(txtFone2, false);
    InstallKeyPressNumeric(txtCelular, false);
    InstallKeyPressNumeric(txtCPF, false);
    InstallKeyPressNumeric(txtDataNascimento, false);
    InstallKeyPressNumeric(txtLimite, true);
    InstallMaskInput(txtFone1, MaskFone);
    InstallMaskInput(txtFone2, MaskFone);
    InstallMaskInput(txtCelular, MaskFone);
    InstallMaskInput(txtDataNascimento, MaskData);
    InstallMaskInput(txtLimite, MaskValor);
    // These hooks only warn or fill. The name and tax-number checks show a message without
    // blocking anything, and the postal code fills in the address.
    FocusFilter::onLostFocus(txtNome, [this] { txtNome_LostFocus(); });
    FocusFilter::onLostFocus(txtCEP_, [this] { txtCEP_LostFocus(); });
    FocusFilter::onLostFocus(txtCPF, [this] { txtCPF_LostFocus(); });
    connectHandlers(this);
}

void frmCadaCliente::Form_Load() {
    CentreForm(this, 0);
    setWindowTitle(caption(QStringLiteral(" - [Cadastro de Clientes]")));
    // In the three search modes the window is shown with focus in the search text so a code can be
    // picked; in the two new-client modes focus goes to the name. In any other mode Form_Load does
    // not show the window itself.
    if (ModoAbertura == ModoBuscaClienteVeiculo || ModoAbertura == ModoBuscaClienteOrca ||
        ModoAbertura == ModoBuscaClienteConta) {
        setWindowTitle(caption(QStringLiteral(" - [Consulta Código de Clientes]")));
        Forms::show(this);
        FocusSelectAll(txtTexto_);
    } else if (ModoAbertura == ModoNovoClienteVeiculo || ModoAbertura == ModoNovoClienteOrca) {
        setWindowTitle(caption(QStringLiteral(" - [Incluir Cliente]")));
        Forms::show(this);
        FocusSelectAll(txtNome);
    }
    // These defaults are set on every open, whatever the mode, after the mode-specific focus
    // above.
    cboPessoa->setCurrentIndex(0);
    cboEstado_->setCurrentIndex(defaultStateIndex());
    cboPesquisa_->setCurrentIndex(2);
    Lista_->addColumn(QStringLiteral("Código"), 1000);
    Lista_->addColumn(QStringLiteral("Nome Cliente"), 3700);
    Lista_->addColumn(QStringLiteral("Endereço"), 2000);
    Lista_->addColumn(QStringLiteral("Número"), 1000);
    Lista_->addColumn(QStringLiteral("Bairro"), 1500);
    Lista_->addColumn(QStringLiteral("Cidade"), 1500);
    Lista_->addColumn(QStringLiteral("Fone 1"), 2000);
    Lista_->addColumn(QStringLiteral("Fone 2"), 2000);
    Lista_->addColumn(QStringLiteral("Celular"), 2000);
    Lista_->addColumn(QStringLiteral("CPF"), 1800);
    Lista_->addColumn(QStringLiteral("E-mail"), 3500);
    if (autoFillOnOpen()) btnTodos_Click();
}

// ---- window side ----------------------------------------------------------------

void frmCadaCliente::btnLocalizar_Click() {
    // locateTyped hands back the row it found. Row text that does not parse as a code loads
    // nothing, and a load here passes asClick false.
    locateTyped([this](int i) {
        qint64 code = 0;
        if (parseCode(Lista_->text(i), &code)) loadClient(code, false);
    });
}

void frmCadaCliente::Lista_DblClick() {
    const int i = Lista_->selectedIndex();
    // A selected index of 0 hands nothing back.
    if (i == 0) return;
    const QString code = Lista_->text(i);
    // The credit-account mode passes the name and first phone as they stand in the detail fields,
    // not as read from the double-clicked row.
    if (ModoAbertura == ModoBuscaClienteConta) {
        HandBack::pickClientAccount(this, code, txtFone1->text(), txtNome->text());
        return;
    }
    // Every other mode goes through HandBack::pick with the row's code text unparsed.
    HandBack::pick(HandBack::Register::Clientes, this, code);
}

// ---- record side ----------------------------------------------------------------

Clients::Fields frmCadaCliente::fields() const {
    // cboPessoa is not read here; it only chooses which tax-number check runs. readAddress fills
    // the address part from the AddressControls widgets.
    Clients::Fields f;
    f.nome = txtNome->text();
    readAddress(f);
    f.pontoReferencia = txtPontoReferencia->text();
    f.fone1 = txtFone1->text();
    f.fone2 = txtFone2->text();
    f.celular = txtCelular->text();
    f.rg = txtRG->text();
    f.cpf = txtCPF->text();
    f.dataNascimento = txtDataNascimento->text();
    f.limite = txtLimite->text();
    f.email = txtEmail->text();
    f.observacoes = txtObservacoes->text();
    return f;
}

void frmCadaCliente::btnIncluir_Click() {
    // f is not const because Clients::check may rewrite it, and the limit written back below comes
    // from this checked copy.
    Clients::Fields f = fields();
    const FieldCheck c = Clients::check(f);
    // Written back before report(), so the adjusted limit shows even when the check fails and the
    // include stops.
    txtLimite->setText(f.limite);  // "0,00" when it was empty
    if (!report(this, c)) return;
    if (!Registers::confirm(QStringLiteral("Confirma a Inclusão"))) return;
    // A negative code means the insert failed; the database's last error is appended to the
    // message.
    const qint64 code = Clients::insert(BancoDados(), f);
    if (code < 0) {
        MsgBox(QStringLiteral("Não foi possível gravar o Cliente.\r\n") + BancoDados().lastError(),
               MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // When HandBack::insert returns true, the opening mode has taken the new code, and the refresh
    // and clearing below are skipped.
    if (HandBack::insert(HandBack::Register::Clientes, this, code)) return;
    btnTodos_Click();
    btnCancelar_Click();
}

void frmCadaCliente::btnAlterar_Click() {
    qint64 code = 0;
    // Clients::exists is handed in so the code on show is confirmed before anything is read or
    // asked; a false return stops the change.
    if (!storedCodeOnShow(lblCodigo, Clients::exists, &code)) return;
    Clients::Fields f = fields();
    const FieldCheck c = Clients::check(f);
    // Same write-back of the adjusted limit as in btnIncluir_Click, also before the report.
    txtLimite->setText(f.limite);
    if (!report(this, c)) return;
    if (!Registers::confirm(QStringLiteral("Confirma a Alteração"))) return;
    if (!Clients::update(BancoDados(), code, f)) {
        MsgBox(QStringLiteral("Não foi possível gravar o Cliente.\r\n") + BancoDados().lastError(),
               MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    btnTodos_Click();
    btnCancelar_Click();
}

void frmCadaCliente::btnExcluir_Click() {
    // The whole deletion runs through removeOnShow with Clients::remove; kInUseMessage is the
    // refusal text, and the last string prefixes a failed write.
    removeOnShow(lblCodigo, Clients::remove, Clients::kInUseMessage,
                 QStringLiteral("Não foi possível excluir o Cliente.\r\n"));
}

void frmCadaCliente::btnCancelar_Click() {
    // A state added for a loaded client whose state the list lacks goes away.
    while (cboEstado_->count() > allStates().size())
        cboEstado_->removeItem(cboEstado_->count() - 1);
    cboEstado_->setCurrentIndex(defaultStateIndex());
    ClearControls(this, true, true, false, false, false, false);
    selectRowOnShow();
    FocusSelectAll(txtNome);
}

void frmCadaCliente::loadClient(qint64 code, bool asClick) {
    // A code with no client leaves every field as it was.
    const std::optional<Clients::Loaded> l = Clients::load(BancoDados(), code);
    if (!l) return;
    lblCodigo->setText(PtBr::code(l->codigo));
    lblDataCadastro->setText(l->dataCadastro);
    txtNome->setText(l->f.nome);
    showAddress(l->f);
    txtPontoReferencia->setText(l->f.pontoReferencia);
    txtFone1->setText(l->f.fone1);
    txtFone2->setText(l->f.fone2);
    txtCelular->setText(l->f.celular);
    txtRG->setText(l->f.rg);
    // The person type follows the stored number's length. 11 characters, a CPF's digit count, or
    // fewer gives Física (index 0); 14, a CNPJ's, gives Jurídica (index 1).
    if (asClick) cboPessoa->setCurrentIndex(l->f.cpf.size() <= 11 ? 0 : 1);
    txtCPF->setText(l->f.cpf);
    txtDataNascimento->setText(l->f.dataNascimento);
    txtEmail->setText(l->f.email);
    txtLimite->setText(l->f.limite);
    txtObservacoes->setText(l->f.observacoes);
    // The raw number written above is replaced, for a click only, by Clients::shownDocNumber's
    // form; locating keeps the raw text.
    if (asClick) txtCPF->setText(Clients::shownDocNumber(l->f.cpf));
}

void frmCadaCliente::txtNome_LostFocus() {
    // Only a warning: the name is kept and focus is not moved.
    if (Clients::nameExists(BancoDados(), txtNome->text()))
        MsgBox(QStringLiteral("Nome de Cliente Já Cadastrado"), MsgButtons::OK,
               MsgIcon::Exclamation);
}

void frmCadaCliente::txtCEP_LostFocus() {
    // fillFromPostalCode fills the address widgets and returns the address; an empty result leaves
    // focus wherever the user moved it.
    const auto a = fillFromPostalCode();
    if (!a) return;
    // A state the list does not know leaves the choice as it was.
    if (allStates().contains(a->estado)) cboEstado_->setCurrentText(a->estado);
    // After a found postal code the cursor jumps to the number field.
    FocusSelectAll(txtNumero_);
}

void frmCadaCliente::txtCPF_LostFocus() {
    const QString t = txtCPF->text();
    if (t.isEmpty()) return;
    // The check follows the person type chosen in cboPessoa, not the length of the number as in
    // the supplier register.
    const bool pessoaFisica = cboPessoa->currentIndex() == 0;
    const QString verdict = pessoaFisica ? CheckCPF(t) : CheckCNPJ(t);
    // The check functions return a verdict text. Anything other than the matching valid constant
    // is shown as the message, and focus is left where it went.
    if (verdict != (pessoaFisica ? CpfValido : CnpjValido))
        MsgBox(verdict, MsgButtons::OK, MsgIcon::Exclamation);
}
