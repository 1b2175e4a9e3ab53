/*
 * Builds the supplier register window: the detail fields in a grid on top, then the record
 * buttons, then the list and the search row. queryRecords turns the Suppliers search, list-all and
 * row functions into the base's settings, and showSupplier fills the fields for a chosen code.
 * Include and alter read the fields and pass Suppliers::check's Refusal to refuse(), which shows
 * the message and focuses the offending widget; then they confirm and write. Delete only confirms
 * and removes. A supplier included for an entry note is handed back through HandBack instead of
 * refreshing the list.
 */
#include "registers/frmCadaFornecedor.h"

#include <QApplication>
#include <QComboBox>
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
#include "registers/HandBack.h"
#include "registers/RegisterCommon.h"

VELUTRA_REGISTER_FORM(frmCadaFornecedor)

using Registers::button;
using Registers::field;

// The loader lambda is what the base calls to show a supplier; it fills the fields through
// showSupplier.
frmCadaFornecedor::frmCadaFornecedor()
    : RegisterWindow(queryRecords(HandBack::Register::Fornecedores, Suppliers::searchQuery,
                                  Suppliers::allQuery, Suppliers::listRows,
                                  [this](qint64 code) { showSupplier(code); })) {
    setWindowTitle(QStringLiteral("Cadastro de Fornecedores"));

    lblCodigo_ = Registers::valueLabel(this, QStringLiteral("lblCodigo"));
    setCodeLabel(lblCodigo_);
    lblDataCadastro_ = Registers::valueLabel(this, QStringLiteral("lblDataCadastro"));
    txtNome_ = field(this, QStringLiteral("txtNome"), 200, true);
    txtContato_ = field(this, QStringLiteral("txtContato"), 200);
    buildAddressFields(this, false);
    txtPontoReferencia_ = field(this, QStringLiteral("txtPontoReferencia"), 120);
    txtFone1_ = field(this, QStringLiteral("txtFone1"), 14);
    txtFone2_ = field(this, QStringLiteral("txtFone2"), 14);
    txtCelular_ = field(this, QStringLiteral("txtCelular"), 15);
    // No maximum length here. limitTyping caps typing at 14 characters, the digit count of a CNPJ,
    // which txtCPF_LostFocus uses to choose its check.
    txtCPF_ = field(this, QStringLiteral("txtCPF"), 0);
    Registers::limitTyping(txtCPF_, 14);
    txtEmail_ = field(this, QStringLiteral("txtEmail"), 100);
    txtObservacoes_ = field(this, QStringLiteral("txtObservacoes"), 200);

    buildSearchRow(this, Suppliers::searchFields(),
                   QStringLiteral("Clique aqui para Localizar um Registro na Lista Acima "
                                  "Somente pelo campo NOME"));
    buildRecordButtons(this, QStringLiteral("Clique Aqui para incluir o novo Registro"),
                       QStringLiteral("Clique aqui para Limpar todos os campos acima"),
                       QStringLiteral("Clique aqui para excluir o registro selecionado"));

    // ---- layout: the supplier above, the list and search below ----
    WindowBuild::Captions caption(this);
    // Four columns: caption, value, caption, value. Name, landmark, e-mail and notes span columns
    // 1 to 3.
    auto* g = new QGridLayout;
    int r = 0;
    g->addWidget(caption(QStringLiteral("Código:"), nullptr), r, 0);
    g->addWidget(lblCodigo_, r, 1);
    g->addWidget(caption(QStringLiteral("Data Cadastro:"), nullptr), r, 2);
    g->addWidget(lblDataCadastro_, r, 3);
    ++r;
    g->addWidget(caption(QStringLiteral("Nome Empresa:"), txtNome_), r, 0);
    g->addWidget(txtNome_, r, 1, 1, 3);
    ++r;
    g->addWidget(caption(QStringLiteral("Contato:"), txtContato_), r, 0);
    g->addWidget(txtContato_, r, 1);
    g->addWidget(caption(QStringLiteral("CEP:"), txtCEP_), r, 2);
    g->addWidget(txtCEP_, r, 3);
    ++r;
    g->addWidget(caption(QStringLiteral("Endereço:"), txtEndereco_), r, 0);
    g->addWidget(txtEndereco_, r, 1);
    g->addWidget(caption(QStringLiteral("Número:"), txtNumero_), r, 2);
    g->addWidget(txtNumero_, r, 3);
    ++r;
    g->addWidget(caption(QStringLiteral("Complemento:"), txtComplemento_), r, 0);
    g->addWidget(txtComplemento_, r, 1);
    g->addWidget(caption(QStringLiteral("Bairro:"), txtBairro_), r, 2);
    g->addWidget(txtBairro_, r, 3);
    ++r;
    g->addWidget(caption(QStringLiteral("Cidade:"), txtCidade_), r, 0);
    g->addWidget(txtCidade_, r, 1);
    g->addWidget(caption(QStringLiteral("Estado:"), cboEstado_), r, 2);
    g->addWidget(cboEstado_, r, 3);
    ++r;
    g->addWidget(caption(QStringLiteral("Pto. Referência:"), txtPontoReferencia_), r, 0);
    g->addWidget(txtPontoReferencia_, r, 1, 1, 3);
    ++r;
    g->addWidget(caption(QStringLiteral("Fone1:"), txtFone1_), r, 0);
    g->addWidget(txtFone1_, r, 1);
    g->addWidget(caption(QStringLiteral("Fone2:"), txtFone2_), r, 2);
    g->addWidget(txtFone2_, r, 3);
    ++r;
    g->addWidget(caption(QStringLiteral("Celular:"), txtCelular_), r, 0);
    g->addWidget(txtCelular_, r, 1);
    g->addWidget(caption(QStringLiteral("CNPJ:"), txtCPF_), r, 2);
    g->addWidget(txtCPF_, r, 3);
    ++r;
    g->addWidget(caption(QStringLiteral("E-mail:"), txtEmail_), r, 0);
    g->addWidget(txtEmail_, r, 1, 1, 3);
    ++r;
    g->addWidget(caption(QStringLiteral("Observações:"), txtObservacoes_), r, 0);
    g->addWidget(txtObservacoes_, r, 1, 1, 3);

    QHBoxLayout* buttons = recordButtonRow();
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(caption(QStringLiteral("Pesquisar em:"), cboPesquisa_));
    searchRow->addWidget(cboPesquisa_);
    searchRow->addWidget(txtTexto_, 1);
    searchRow->addWidget(btnPesquisar_);
    searchRow->addWidget(btnLocalizar_);
    searchRow->addWidget(btnTodos_);

    auto* main = new QVBoxLayout(this);
    main->addLayout(g);
    main->addLayout(buttons);
    main->addWidget(Lista_, 1);
    main->addLayout(searchRow);
    resize(820, 600);

    // The order follows the layout: detail fields, record buttons, then the list and the search
    // row.
    setUpKeys({txtNome_,        txtContato_, txtCEP_,      txtEndereco_, txtNumero_,
               txtComplemento_, txtBairro_,  txtCidade_,   cboEstado_,   txtPontoReferencia_,
               txtFone1_,       txtFone2_,   txtCelular_,  txtCPF_,      txtEmail_,
               txtObservacoes_, btnIncluir_, btnCancelar_, btnExcluir_,  btnAlterar_,
               btnVoltar_,      Lista_,      cboPesquisa_, txtTexto_,    btnPesquisar_,
               btnLocalizar_,   btnTodos_});

    // ---- input aids ----
    for (QLineEdit* e : {txtFone1_, txtFone2_, txtCelular_, txtCEP_, txtCPF_})
        InstallKeyPressNumeric(e, false);
    InstallKeyPressNumeric(txtNumero_, true);
    // Only the three phone fields get a mask; the postal code and tax number take plain numeric
    // input.
    for (QLineEdit* e : {txtFone1_, txtFone2_, txtCelular_}) InstallMaskInput(e, MaskFone);
    // Unlike the client register, leaving the name runs no duplicate-name check.
    FocusFilter::onLostFocus(txtCEP_, [this] { txtCEP_LostFocus(); });
    FocusFilter::onLostFocus(txtCPF_, [this] { txtCPF_LostFocus(); });

    connectHandlers(this);
}

void frmCadaFornecedor::Form_Load() {
    CentreForm(this, 0);
    setWindowTitle(Registers::caption(QStringLiteral(" - [Cadastro de Fornecedores]")));
    // SP is preselected here and again by btnCancelar_Click.
    Registers::selectState(cboEstado_, QStringLiteral("SP"));
    cboPesquisa_->setCurrentIndex(Suppliers::SearchName);

    // Columns are cleared first, so the six below are the whole set.
    Lista_->clearColumns();
    Lista_->addColumn(QStringLiteral("Código"), 1000);
    Lista_->addColumn(QStringLiteral("Nome Fornecedor"), 3700);
    Lista_->addColumn(QStringLiteral("Contato"), 2000);
    Lista_->addColumn(QStringLiteral("Fone 1"), 2000);
    Lista_->addColumn(QStringLiteral("Fone 2"), 2000);
    Lista_->addColumn(QStringLiteral("Celular"), 2000);
    // The list opens as sorted by its first column: a first click on "Código"
    // sorts by code descending.
    Lista_->setStartingSortColumn(0);
    // The list is always filled on open, not only when autoFillOnOpen allows, as in the client
    // register.
    btnTodos_Click();

    // Focus goes to the name once the window is shown. In the entry-note search mode the title
    // changes and focus then moves on to the list, overriding the name.
    Forms::show(this);
    FocusSelectAll(txtNome_);
    if (ModoAbertura == ModoBuscaFornecedorEntrada) {
        setWindowTitle(Registers::caption(QStringLiteral(" - [Consulta de Código de Fornecedor]")));
        Lista_->setFocus(Qt::OtherFocusReason);
    }
}

// ---- the supplier on show ---------------------------------------------------------------

Suppliers::Fields frmCadaFornecedor::fields() const {
    Suppliers::Fields f;
    f.nome = txtNome_->text();
    f.contato = txtContato_->text();
    readAddress(f);
    f.pontoReferencia = txtPontoReferencia_->text();
    f.fone1 = txtFone1_->text();
    f.fone2 = txtFone2_->text();
    f.celular = txtCelular_->text();
    // The field named txtCPF_ holds the supplier's tax number and goes into cnpj.
    f.cnpj = txtCPF_->text();
    f.email = txtEmail_->text();
    f.observacoes = txtObservacoes_->text();
    return f;
}

void frmCadaFornecedor::showSupplier(qint64 code) {
    const std::optional<Suppliers::Loaded> loaded = Suppliers::load(BancoDados(), code);
    // An unknown code leaves the fields as they were.
    if (!loaded) return;
    const Suppliers::Loaded& g = *loaded;
    const Suppliers::Fields& f = g.fields;
    lblCodigo_->setText(PtBr::code(g.codigo));
    // An invalid date leaves the label empty.
    lblDataCadastro_->setText(g.dataCadastro.isValid() ? PtBr::date(g.dataCadastro) : QString());
    txtNome_->setText(f.nome);
    txtContato_->setText(f.contato);
    showAddress(f);
    txtPontoReferencia_->setText(f.pontoReferencia);
    txtFone1_->setText(f.fone1);
    txtFone2_->setText(f.fone2);
    txtCelular_->setText(f.celular);
    txtCPF_->setText(f.cnpj);
    txtEmail_->setText(f.email);
    txtObservacoes_->setText(f.observacoes);
}

bool frmCadaFornecedor::refuse(const Suppliers::Refusal& r) {
    // An acceptable Refusal returns false so the caller carries on; any other shows its message
    // and returns true.
    if (r.ok()) return false;
    using C = Suppliers::Field;
    QWidget* w = nullptr;
    // Each Suppliers::Field picks the widget that gets focus after the message; None picks no
    // widget.
    switch (r.field) {
        case C::Name:
            w = txtNome_;
            break;
        case C::Contact:
            w = txtContato_;
            break;
        case C::Address:
            w = txtEndereco_;
            break;
        case C::Number:
            w = txtNumero_;
            break;
        case C::Complement:
            w = txtComplemento_;
            break;
        case C::District:
            w = txtBairro_;
            break;
        case C::City:
            w = txtCidade_;
            break;
        case C::PostalCode:
            w = txtCEP_;
            break;
        case C::Landmark:
            w = txtPontoReferencia_;
            break;
        case C::Phone1:
            w = txtFone1_;
            break;
        case C::Phone2:
            w = txtFone2_;
            break;
        case C::Mobile:
            w = txtCelular_;
            break;
        case C::TaxNumber:
            w = txtCPF_;
            break;
        case C::Email:
            w = txtEmail_;
            break;
        case C::Notes:
            w = txtObservacoes_;
            break;
        case C::None:
            break;
    }
    MsgBox(r.message, MsgButtons::OK, MsgIcon::Exclamation);
    FocusSelectAll(w);
    return true;
}

// ---- record buttons --------------------------------------------------------------------

void frmCadaFornecedor::btnIncluir_Click() {
    const Suppliers::Fields f = fields();
    // refuse both reports and decides: true stops the include before any confirmation.
    if (refuse(Suppliers::check(f))) return;
    if (!Registers::confirm(QStringLiteral("Confirma a Inclusão"))) return;
    // A negative code is a failed insert, reported with this prefix.
    const qint64 code = Suppliers::insert(BancoDados(), f);
    if (code < 0) {
        Registers::reportFailedWrite(QStringLiteral("Não foi possível incluir o Fornecedor: "));
        return;
    }
    // Added for an entry note: the code goes back to it and the register closes.
    if (HandBack::insert(HandBack::Register::Fornecedores, this, code)) return;
    // Otherwise the list is refreshed with the new row and the fields are cleared for the next
    // entry.
    btnTodos_Click();
    btnCancelar_Click();
}

void frmCadaFornecedor::btnAlterar_Click() {
    qint64 code = 0;
    // Suppliers::exists confirms the code in lblCodigo_ before anything is read or asked.
    if (!storedCodeOnShow(lblCodigo_, Suppliers::exists, &code)) return;
    const Suppliers::Fields f = fields();
    if (refuse(Suppliers::check(f))) return;
    if (!Registers::confirm(QStringLiteral("Confirma a Alteração"))) return;
    // update separates a vanished code (NotFound) from a failed write (Failed); only Ok goes on to
    // refresh and clear.
    switch (Suppliers::update(BancoDados(), code, f)) {
        case Suppliers::Result::Ok:
            break;
        case Suppliers::Result::NotFound:
            MsgBox(QStringLiteral("Código não localizado"), MsgButtons::OK, MsgIcon::Exclamation);
            return;
        case Suppliers::Result::Failed:
            Registers::reportFailedWrite(QStringLiteral("Não foi possível alterar o Fornecedor: "));
            return;
    }
    btnTodos_Click();
    btnCancelar_Click();
}

void frmCadaFornecedor::btnExcluir_Click() {
    qint64 code = 0;
    // Deletion needs only a code on show, with no exists check; confirmDeletion asks, then a false
    // from remove is reported.
    if (!codeOnShow(lblCodigo_, &code)) return;
    if (!Registers::confirmDeletion(QStringLiteral("Deseja excluir o registro atual"))) return;
    if (!Suppliers::remove(BancoDados(), code)) {
        Registers::reportFailedWrite(QStringLiteral("Não foi possível excluir o Fornecedor: "));
        return;
    }
    // Only the list is refreshed after deleting; the detail fields are not cleared here.
    btnTodos_Click();
}

void frmCadaFornecedor::btnCancelar_Click() {
    // The state goes back to SP before the other controls are cleared.
    Registers::selectState(cboEstado_, QStringLiteral("SP"));
    ClearControls(this, true, true, false, false, false, false);
    selectRowOnShow();
    FocusSelectAll(txtNome_);
}

// ---- postal code and tax number ---------------------------------------------------------

void frmCadaFornecedor::txtCEP_LostFocus() {
    const auto a = fillFromPostalCode();
    if (!a) return;
    // Unlike the client register, the returned state goes straight to selectState, with no
    // allStates() test first.
    Registers::selectState(cboEstado_, a->estado);
    FocusSelectAll(txtNumero_);
}

void frmCadaFornecedor::txtCPF_LostFocus() {
    const QString t = txtCPF_->text();
    if (t.isEmpty()) return;
    // Length picks the check: a 14-character entry gets CheckCNPJ, and 11 characters or any other
    // length get CheckCPF.
    const QString verdict = t.size() == 14 ? CheckCNPJ(t) : CheckCPF(t);
    // The verdict must equal the valid constant of the check that ran; otherwise it is shown, and
    // focus is left where it went.
    if (verdict != (t.size() == 14 ? CnpjValido : CpfValido))
        MsgBox(verdict, MsgButtons::OK, MsgIcon::Exclamation);
}
