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
#include "platform/WindowBuild.h"
#include "platform/Dialogs.h"
#include "platform/FocusFilter.h"
#include "platform/Forms.h"
#include "platform/KeyRule.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "registers/Cep.h"
#include "registers/Clients.h"
#include "registers/HandBack.h"
#include "registers/RegisterCommon.h"

VELUTRA_REGISTER_FORM(frmCadaCliente)

using namespace Registers;

frmCadaCliente::frmCadaCliente() {
    setWindowTitle(QStringLiteral("Cadastro de Clientes"));

    // ---- window side: list and search row ----
    auto* heading = label(this, QStringLiteral("Clientes Cadastrados:"));
    heading->setObjectName(QStringLiteral("Rotulos_0"));
    QFont hf = heading->font();
    hf.setPointSizeF(9.75);
    heading->setFont(hf);
    Lista = new ListView(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    QFont lf = Form::houseFont();
    lf.setPointSizeF(9);
    Lista->setFont(lf);
    Lista->setMinimumSize(520, 300);
    txtTexto = field(this, QStringLiteral("txtTexto"), 0);
    const SearchButtons finders =
        searchButtons(this, QStringLiteral("Clique aqui para Localizar um Registro na Lista Acima "
                                           "Somente pelo campo NOME"));
    btnPesquisar = finders.pesquisar;
    btnLocalizar = finders.localizar;
    btnTodos = finders.todos;
    cboPesquisa = new QComboBox(this);
    cboPesquisa->setObjectName(QStringLiteral("cboPesquisa"));
    cboPesquisa->addItems(Clients::searchFields());
    cboPesquisa->setToolTip(
        QStringLiteral("Selecione o tipo de Campo que você deseja fazer uma pesquisa"));

    // ---- record side ----
    lblCodigo = valueLabel(this, QStringLiteral("lblCodigo"));
    lblDataCadastro = valueLabel(this, QStringLiteral("lblDataCadastro"));
    txtNome = field(this, QStringLiteral("txtNome"), 200, true);
    buildAddressFields(this, true, address());
    txtPontoReferencia = field(this, QStringLiteral("txtPontoReferencia"), 120);
    txtFone1 = field(this, QStringLiteral("txtFone1"), 14);
    txtFone2 = field(this, QStringLiteral("txtFone2"), 14);
    txtCelular = field(this, QStringLiteral("txtCelular"), 15);
    txtRG = field(this, QStringLiteral("txtRG"), 15);
    cboPessoa = new QComboBox(this);
    cboPessoa->setObjectName(QStringLiteral("cboPessoa"));
    cboPessoa->addItems({QStringLiteral("Física"), QStringLiteral("Jurídica")});
    txtCPF = field(this, QStringLiteral("txtCPF"), 20);
    txtDataNascimento = field(this, QStringLiteral("txtDataNascimento"), 10);
    txtLimite = field(this, QStringLiteral("txtLimite"), 0);
    limitTyping(txtLimite, 10);  // "1.234.567,89" once left
    txtEmail = field(this, QStringLiteral("txtEmail"), 100);
    txtObservacoes = field(this, QStringLiteral("txtObservacoes"), 200);

    const RecordButtons record =
        recordButtons(this, QStringLiteral("Clique Aqui para incluir o novo Registro"),
                      QStringLiteral("Clique aqui para Limpar todos os campos acima"),
                      QStringLiteral("Clique aqui para excluir o registro selecionado"));
    btnIncluir = record.incluir;
    btnCancelar = record.cancelar;
    btnExcluir = record.excluir;
    btnAlterar = record.alterar;
    btnVoltar = record.voltar;

    // ---- arrangement ----
    auto* left = new QVBoxLayout;
    left->addWidget(heading);
    left->addWidget(Lista, 1);
    auto* row1 = new QHBoxLayout;
    row1->addWidget(txtTexto, 1);
    row1->addWidget(btnLocalizar);
    row1->addWidget(btnTodos);
    left->addLayout(row1);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(label(this, QStringLiteral("Pesquisar em:"), cboPesquisa));
    row2->addWidget(cboPesquisa, 1);
    row2->addWidget(btnPesquisar);
    left->addLayout(row2);

    auto* form = new QFormLayout;
    const auto add = [&](const QString& caption, QWidget* w) {
        form->addRow(label(this, caption, w), w);
    };
    add(QStringLiteral("Código:"), lblCodigo);
    add(QStringLiteral("Data Cadastro:"), lblDataCadastro);
    add(QStringLiteral("Nome Cliente:"), txtNome);
    add(QStringLiteral("CEP:"), txtCEP);
    add(QStringLiteral("Endereço:"), txtEndereco);
    add(QStringLiteral("Número:"), txtNumero);
    add(QStringLiteral("Complemento:"), txtComplemento);
    add(QStringLiteral("Bairro:"), txtBairro);
    add(QStringLiteral("Cidade:"), txtCidade);
    add(QStringLiteral("Estado:"), cboEstado);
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
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {btnIncluir, btnCancelar, btnExcluir, btnAlterar, btnVoltar})
        buttons->addWidget(b);
    right->addLayout(buttons);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left, 3);
    top->addLayout(right, 2);

    // Enter follows this order; the postal code comes before the address it fills.
    QWidget* order[] = {
        Lista,          txtNome,           txtCEP,      txtEndereco,  txtNumero,
        txtComplemento, txtBairro,         txtCidade,   cboEstado,    txtPontoReferencia,
        txtFone1,       txtFone2,          txtCelular,  txtRG,        cboPessoa,
        txtCPF,         txtDataNascimento, txtLimite,   txtEmail,     txtObservacoes,
        btnIncluir,     btnCancelar,       btnExcluir,  btnAlterar,   btnVoltar,
        txtTexto,       btnLocalizar,      cboPesquisa, btnPesquisar, btnTodos};
    WindowBuild::chainTabOrder(order);

    // ---- behaviour ----
    KeyRule::install(this, {.enterPassesPickers = true});
    FocusFilter::buttonsTakeFocus(this);
    setCancelButton(btnVoltar);
    InstallKeyPressNumeric(txtCEP, false);
    InstallKeyPressNumeric(txtNumero, true);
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
    connect(txtCEP, &QLineEdit::textChanged, this, &frmCadaCliente::txtCEP_Change);
    FocusFilter::onLostFocus(txtNome, [this] { txtNome_LostFocus(); });
    FocusFilter::onLostFocus(txtCEP, [this] { txtCEP_LostFocus(); });
    FocusFilter::onLostFocus(txtCPF, [this] { txtCPF_LostFocus(); });
    connect(Lista, &ListView::itemClicked, this, &frmCadaCliente::Lista_ItemClick);
    connect(Lista, &ListView::itemActivated, this, [this](int) { Lista_DblClick(); });
    connect(btnPesquisar, &QPushButton::clicked, this, &frmCadaCliente::btnPesquisar_Click);
    connect(btnLocalizar, &QPushButton::clicked, this, &frmCadaCliente::btnLocalizar_Click);
    connect(btnTodos, &QPushButton::clicked, this, &frmCadaCliente::btnTodos_Click);
    connect(btnVoltar, &QPushButton::clicked, this, &frmCadaCliente::btnVoltar_Click);
    connect(btnIncluir, &QPushButton::clicked, this, &frmCadaCliente::btnIncluir_Click);
    connect(btnAlterar, &QPushButton::clicked, this, &frmCadaCliente::btnAlterar_Click);
    connect(btnExcluir, &QPushButton::clicked, this, &frmCadaCliente::btnExcluir_Click);
    connect(btnCancelar, &QPushButton::clicked, this, &frmCadaCliente::btnCancelar_Click);
}

// The address fields as the shared builders take them.
Registers::AddressFields frmCadaCliente::address() {
    return {txtCEP, txtEndereco, txtNumero, txtComplemento, txtBairro, txtCidade, cboEstado};
}

void frmCadaCliente::Form_Load() {
    CentreForm(this, 0);
    setWindowTitle(caption(QStringLiteral(" - [Cadastro de Clientes]")));
    if (ModoAbertura == ModoBuscaClienteVeiculo || ModoAbertura == ModoBuscaClienteOrca ||
        ModoAbertura == ModoBuscaClienteConta) {
        setWindowTitle(caption(QStringLiteral(" - [Consulta Código de Clientes]")));
        Forms::show(this);
        FocusSelectAll(txtTexto);
    } else if (ModoAbertura == ModoNovoClienteVeiculo || ModoAbertura == ModoNovoClienteOrca) {
        setWindowTitle(caption(QStringLiteral(" - [Incluir Cliente]")));
        Forms::show(this);
        FocusSelectAll(txtNome);
    }
    cboPessoa->setCurrentIndex(0);
    cboEstado->setCurrentIndex(defaultStateIndex());
    cboPesquisa->setCurrentIndex(2);
    Lista->addColumn(QStringLiteral("Código"), 1000);
    Lista->addColumn(QStringLiteral("Nome Cliente"), 3700);
    Lista->addColumn(QStringLiteral("Endereço"), 2000);
    Lista->addColumn(QStringLiteral("Número"), 1000);
    Lista->addColumn(QStringLiteral("Bairro"), 1500);
    Lista->addColumn(QStringLiteral("Cidade"), 1500);
    Lista->addColumn(QStringLiteral("Fone 1"), 2000);
    Lista->addColumn(QStringLiteral("Fone 2"), 2000);
    Lista->addColumn(QStringLiteral("Celular"), 2000);
    Lista->addColumn(QStringLiteral("CPF"), 1800);
    Lista->addColumn(QStringLiteral("E-mail"), 3500);
    if (autoFillOnOpen()) btnTodos_Click();
}

// ---- window side ----------------------------------------------------------------

void frmCadaCliente::btnPesquisar_Click() {
    Lista->clear();
    const QString t = txtTexto->text();
    if (t.isEmpty()) return;
    const Clients::Search s = Clients::search(cboPesquisa->currentIndex(), t);
    bool ok = s.valid;
    TextTable rows;
    if (ok) rows = Clients::listRows(BancoDados(), s.sql, s.params, &ok);
    if (!ok) {
        refuse(Clients::kSearchError, txtTexto);
        return;
    }
    fillList(Lista, std::move(rows));
}

void frmCadaCliente::btnLocalizar_Click() {
    const QString t = txtTexto->text();
    FindInList(Lista, t, 2);
    if (t.isEmpty() || Lista->count() == 0) return;
    if (const int i = Lista->selectedIndex()) loadClient(Lista->text(i), false);
}

void frmCadaCliente::btnTodos_Click() {
    fillList(Lista, Clients::listRows(BancoDados(), Clients::allSql(), {}));
}

void frmCadaCliente::btnVoltar_Click() { unload(); }

void frmCadaCliente::Lista_DblClick() {
    const int i = Lista->selectedIndex();
    if (i == 0) return;
    const QString code = Lista->text(i);
    if (ModoAbertura == ModoBuscaClienteConta) {
        HandBack::pickClientAccount(this, code, txtFone1->text(), txtNome->text());
        return;
    }
    HandBack::pick(HandBack::Register::Clientes, this, code);
}

// ---- record side ----------------------------------------------------------------

Clients::Fields frmCadaCliente::fields() const {
    Clients::Fields f;
    f.nome = txtNome->text();
    f.cep = txtCEP->text();
    f.endereco = txtEndereco->text();
    f.numero = txtNumero->text();
    f.complemento = txtComplemento->text();
    f.bairro = txtBairro->text();
    f.cidade = txtCidade->text();
    f.estado = cboEstado->currentText();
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

void frmCadaCliente::refuse(const QString& text, QWidget* focus) {
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
    FocusSelectAll(focus);
}

void frmCadaCliente::btnIncluir_Click() {
    Clients::Fields f = fields();
    const FieldCheck c = Clients::check(f);
    txtLimite->setText(f.limite);  // "0,00" when it was empty
    if (!report(this, c)) return;
    if (!Registers::confirm(QStringLiteral("Confirma a Inclusão"))) return;
    const qint64 code = Clients::insert(BancoDados(), f);
    if (code < 0) {
        MsgBox(QStringLiteral("Não foi possível gravar o Cliente.\r\n") + BancoDados().lastError(),
               MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    if (HandBack::insert(HandBack::Register::Clientes, this, code)) return;
    btnTodos_Click();
    btnCancelar_Click();
}

void frmCadaCliente::btnAlterar_Click() {
    qint64 code = 0;
    if (!parseCode(lblCodigo->text(), &code)) {
        refuse(QStringLiteral("Código Inválido"), Lista);
        return;
    }
    if (!Clients::exists(BancoDados(), code)) {
        MsgBox(QStringLiteral("Código não localizado"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    Clients::Fields f = fields();
    const FieldCheck c = Clients::check(f);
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
    qint64 code = 0;
    if (!parseCode(lblCodigo->text(), &code)) {
        refuse(QStringLiteral("Código Inválido"), Lista);
        return;
    }
    if (!Registers::confirm(QStringLiteral("Deseja excluir o registro atual"))) return;
    switch (Clients::remove(BancoDados(), code)) {
        case Clients::DeleteResult::InUse:
            MsgBox(Clients::kInUseMessage, MsgButtons::OK, MsgIcon::Exclamation);
            return;
        case Clients::DeleteResult::Failed:
            MsgBox(QStringLiteral("Não foi possível excluir o Cliente.\r\n") +
                       BancoDados().lastError(),
                   MsgButtons::OK, MsgIcon::Critical);
            return;
        case Clients::DeleteResult::Deleted:
            btnTodos_Click();
            return;
    }
}

void frmCadaCliente::btnCancelar_Click() {
    // A state added for a loaded client whose state the list lacks goes away.
    while (cboEstado->count() > allStates().size())
        cboEstado->removeItem(cboEstado->count() - 1);
    cboEstado->setCurrentIndex(defaultStateIndex());
    ClearControls(this, true, true, false, false, false, false);
    FocusSelectAll(txtNome);
}

void frmCadaCliente::Lista_ItemClick(int index) {
    if (index < 1 || index > Lista->count()) return;
    loadClient(Lista->text(index), true);
}

void frmCadaCliente::loadClient(const QString& codeText, bool asClick) {
    qint64 code = 0;
    if (!parseCode(codeText, &code)) return;
    const std::optional<Clients::Loaded> l = Clients::load(BancoDados(), code);
    if (!l) return;
    lblCodigo->setText(PtBr::code(l->codigo));
    lblDataCadastro->setText(l->dataCadastro);
    txtNome->setText(l->f.nome);
    showAddress(address(), l->f);
    txtPontoReferencia->setText(l->f.pontoReferencia);
    txtFone1->setText(l->f.fone1);
    txtFone2->setText(l->f.fone2);
    txtCelular->setText(l->f.celular);
    txtRG->setText(l->f.rg);
    if (asClick) cboPessoa->setCurrentIndex(l->f.cpf.size() <= 11 ? 0 : 1);
    txtCPF->setText(l->f.cpf);
    txtDataNascimento->setText(l->f.dataNascimento);
    txtEmail->setText(l->f.email);
    txtLimite->setText(l->f.limite);
    txtObservacoes->setText(l->f.observacoes);
    if (asClick) txtCPF->setText(Clients::shownDocNumber(l->f.cpf));
}

void frmCadaCliente::txtNome_LostFocus() {
    if (Clients::nameExists(BancoDados(), txtNome->text()))
        MsgBox(QStringLiteral("Nome de Cliente Já Cadastrado"), MsgButtons::OK,
               MsgIcon::Exclamation);
}

void frmCadaCliente::txtCEP_Change() { maskPostalCode(txtCEP); }

void frmCadaCliente::txtCEP_LostFocus() {
    const auto a = fillFromPostalCode(txtCEP, txtEndereco, txtBairro, txtCidade);
    if (!a) return;
    // A state the list does not know leaves the choice as it was.
    if (allStates().contains(a->estado)) cboEstado->setCurrentText(a->estado);
    FocusSelectAll(txtNumero);
}

void frmCadaCliente::txtCPF_LostFocus() {
    const QString t = txtCPF->text();
    if (t.isEmpty()) return;
    const bool pessoaFisica = cboPessoa->currentIndex() == 0;
    const QString verdict = pessoaFisica ? CheckCPF(t) : CheckCNPJ(t);
    if (verdict != (pessoaFisica ? CpfValido : CnpjValido))
        MsgBox(verdict, MsgButtons::OK, MsgIcon::Exclamation);
}
