/*
 * Builds the quick-registration window, which writes an owner and a vehicle in one step. The owner
 * is either an existing client, loaded when a code is typed and txtCodCliente loses focus, or a
 * new one typed into the name, phone and address fields. The make/model combo and its buttons come
 * from the MakeModelControls base. Include gathers both parts into Vehicles::QuickClient and
 * Vehicles::Fields, runs Vehicles::checkQuick, and writes them with Vehicles::quickRegister. The
 * new vehicle's code is then delivered to the order-opening window's vehicle code field.
 */
#include "registers/frmCadaFast.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Dialogs.h"
#include "platform/FocusFilter.h"
#include "platform/Forms.h"
#include "platform/KeyRule.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "registers/Clients.h"
#include "registers/HandBack.h"
#include "registers/RegisterCommon.h"
#include "registers/Vehicles.h"

VELUTRA_REGISTER_FORM(frmCadaFast)

using namespace Registers;

frmCadaFast::frmCadaFast() {
    setWindowTitle(QStringLiteral("Cadastro Rápido"));
    txtCodCliente = field(this, QStringLiteral("txtCodCliente"), 8);
    txtNome = field(this, QStringLiteral("txtNome"), 200, true);
    txtFone1 = field(this, QStringLiteral("txtFone1"), 14);
    txtCelular = field(this, QStringLiteral("txtCelular"), 15);
    buildAddressFields(this, false);
    cboMarca_ = new QComboBox(this);
    cboMarca_->setObjectName(QStringLiteral("cboMarca"));
    // Editable so a make/model can be typed; NoInsert keeps typed text from becoming a list item
    // when Enter is pressed.
    cboMarca_->setEditable(true);
    cboMarca_->setInsertPolicy(QComboBox::NoInsert);
    cboMarca_->lineEdit()->setMaxLength(200);
    // Nine characters fit the longest year form: four digits, a slash and four digits, as in
    // 2010/2011.
    txtAno = field(this, QStringLiteral("txtAno"), 9);
    txtCor = field(this, QStringLiteral("txtCor"), 30);
    txtPlaca = field(this, QStringLiteral("txtPlaca"), 0);
    limitTyping(txtPlaca, 7);  // a plate handed over by the order window may be longer
    txtCombustivel = field(this, QStringLiteral("txtCombustivel"), 30);
    btnIncluir = button(this, QStringLiteral("btnIncluir"), QStringLiteral("Incluir"), QString());
    btnVoltar = button(this, QStringLiteral("btnVoltar"), QStringLiteral("Voltar"), QString());
    btnClienteFind = button(this, QStringLiteral("btnClienteFind"), QString(),
                            QStringLiteral("Clique aqui para pesquisar o código do cliente"));
    btnClienteFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnMarcaAdd_ = button(this, QStringLiteral("btnMarcaAdd"), QString(),
                          QStringLiteral("Clique Aqui para Adicionar uma Marca/Modelo"));
    btnMarcaAdd_->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    btnMarcaRemove_ = button(this, QStringLiteral("btnMarcaRemove"), QString(),
                             QStringLiteral("Clique Aqui para Remover a Marca/Modelo Selecionada"));
    btnMarcaRemove_->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));

    auto* client = new QGroupBox(QStringLiteral("Dados do Cliente:"), this);
    auto* cf = new QFormLayout(client);
    // row pairs a caption with its widget. When buttons are given, it puts the widget and buttons
    // side by side, and the widget takes the stretch.
    const auto row = [this](QFormLayout* f, const QString& caption, QWidget* w,
                            QList<QWidget*> beside = {}) {
        if (beside.isEmpty()) {
            f->addRow(label(this, caption, w), w);
            return;
        }
        auto* h = new QHBoxLayout;
        h->addWidget(w, 1);
        for (QWidget* b : beside) h->addWidget(b);
        f->addRow(label(this, caption, w), h);
    };
    row(cf, QStringLiteral("Código Cliente:"), txtCodCliente, {btnClienteFind});
    row(cf, QStringLiteral("Nome Cliente:"), txtNome);
    row(cf, QStringLiteral("Fone1:"), txtFone1);
    row(cf, QStringLiteral("Celular:"), txtCelular);
    row(cf, QStringLiteral("CEP:"), txtCEP_);
    row(cf, QStringLiteral("Endereço:"), txtEndereco_);
    row(cf, QStringLiteral("Número:"), txtNumero_);
    row(cf, QStringLiteral("Complemento:"), txtComplemento_);
    row(cf, QStringLiteral("Bairro:"), txtBairro_);
    row(cf, QStringLiteral("Cidade:"), txtCidade_);
    row(cf, QStringLiteral("Estado:"), cboEstado_);
    auto* vehicle = new QGroupBox(QStringLiteral("Dados do Veículo:"), this);
    auto* vf = new QFormLayout(vehicle);
    row(vf, QStringLiteral("Marca/Modelo:"), cboMarca_, {btnMarcaAdd_, btnMarcaRemove_});
    row(vf, QStringLiteral("Ano/Modelo:"), txtAno);
    row(vf, QStringLiteral("Cor:"), txtCor);
    row(vf, QStringLiteral("Placas:"), txtPlaca);
    row(vf, QStringLiteral("Combustível:"), txtCombustivel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnIncluir);
    buttons->addWidget(btnVoltar);
    auto* top = new QVBoxLayout(this);
    top->addWidget(client);
    top->addWidget(vehicle);
    top->addLayout(buttons);

    // Focus goes through the client fields first, then the vehicle fields, then the two buttons.
    QWidget* order[] = {txtCodCliente,  txtNome,    txtFone1,        txtCelular, txtCEP_,
                        txtEndereco_,   txtNumero_, txtComplemento_, txtBairro_, txtCidade_,
                        cboEstado_,     cboMarca_,  txtAno,          txtCor,     txtPlaca,
                        txtCombustivel, btnIncluir, btnVoltar};
    WindowBuild::chainTabOrder(order);

    KeyRule::install(this, {.enterPassesPickers = true});
    FocusFilter::buttonsTakeFocus(this);
    setCancelButton(btnVoltar);
    // Only the client code and postal code get the numeric key filter; the year is shaped by
    // MaskAnoModelo instead.
    InstallKeyPressNumeric(txtCodCliente, false);
    InstallKeyPressNumeric(txtCEP_, false);
    InstallMaskInput(txtAno, MaskAnoModelo);
    InstallMaskInput(txtFone1, MaskFone);
    InstallMaskInput(txtCelular, MaskFone);
    wireMakeModel(this);
    FocusFilter::onLostFocus(txtCodCliente, [this] { txtCodCliente_LostFocus(); });
    FocusFilter::onLostFocus(txtNome, [this] { txtNome_LostFocus(); });
    FocusFilter::onLostFocus(txtPlaca, [this] { txtPlaca_LostFocus(); });
    connect(btnClienteFind, &QPushButton::clicked, this, &frmCadaFast::btnClienteFind_Click);
    connect(btnIncluir, &QPushButton::clicked, this, &frmCadaFast::btnIncluir_Click);
    connect(btnVoltar, &QPushButton::clicked, this, &frmCadaFast::btnVoltar_Click);
}

void frmCadaFast::Form_Load() {
    CentreForm(this, 0);
    setWindowTitle(caption(QStringLiteral(" - [Cadastro Rápido]")));
    cboEstado_->setCurrentIndex(defaultStateIndex());
    // The make/model list is reloaded on every open.
    fillMakeModels();
}

void frmCadaFast::clearClient() {
    // Only client widgets are cleared; vehicle fields keep what was typed.
    for (QLineEdit* e : {txtCodCliente, txtNome, txtEndereco_, txtNumero_, txtComplemento_,
                         txtBairro_, txtCidade_, txtCEP_, txtFone1, txtCelular})
        e->clear();
    cboEstado_->setCurrentIndex(defaultStateIndex());
}

void frmCadaFast::txtCodCliente_LostFocus() {
    const QString t = txtCodCliente->text();
    // An emptied code means a new client will be typed, so every client field is cleared.
    if (t.isEmpty()) {
        clearClient();
        return;
    }
    qint64 code = 0;
    std::optional<Clients::Loaded> l;
    // A code that does not parse skips the load, leaves l empty, and is then treated like an
    // unknown code.
    if (parseCode(t, &code)) l = Clients::load(BancoDados(), code);
    if (!l) {
        // Clearing also drops any name or address typed before the code; focus returns to the code
        // with its text selected.
        clearClient();
        MsgBox(QStringLiteral("Código do Cliente não localizado"), MsgButtons::OK,
               MsgIcon::Exclamation);
        FocusSelectAll(txtCodCliente);
        return;
    }
    // The code is rewritten in PtBr::code form and the client's name, address and phones fill the
    // fields, before focus moves on to the vehicle.
    txtCodCliente->setText(PtBr::code(l->codigo));
    txtNome->setText(l->f.nome);
    showAddress(l->f);
    txtFone1->setText(l->f.fone1);
    txtCelular->setText(l->f.celular);
    FocusSelectAll(cboMarca_);
}

void frmCadaFast::btnClienteFind_Click() {
    // Set before the client register opens, so that window hands the chosen code back here by this
    // mode.
    ModoAbertura = ModoBuscaClienteFast;
    Forms::show(QStringLiteral("frmCadaCliente"));
}

void frmCadaFast::txtNome_LostFocus() {
    // A warning only; the name stays and focus is not moved.
    if (Clients::nameExists(BancoDados(), txtNome->text()))
        MsgBox(QStringLiteral("Nome de Cliente Já Cadastrado"), MsgButtons::OK,
               MsgIcon::Exclamation);
}

void frmCadaFast::txtPlaca_LostFocus() {
    // An unused plate passes silently. A used one is warned about and selected for retyping, but
    // nothing here blocks the include.
    if (!Vehicles::plateExists(BancoDados(), txtPlaca->text())) return;
    MsgBox(QStringLiteral("Placa já cadastrada"), MsgButtons::OK, MsgIcon::Exclamation);
    FocusSelectAll(txtPlaca);
}

void frmCadaFast::btnIncluir_Click() {
    Vehicles::QuickClient c;
    c.nome = txtNome->text();
    c.fone1 = txtFone1->text();
    c.celular = txtCelular->text();
    readAddress(c);
    Vehicles::Fields v;
    // The combo's current text is taken, so a typed make/model that is not in the list is passed
    // too.
    v.marca = cboMarca_->currentText();
    v.ano = txtAno->text();
    v.cor = txtCor->text();
    v.placa = txtPlaca->text();
    v.combustivel = txtCombustivel->text();
    const QString codCliente = txtCodCliente->text();
    // The code text goes in as typed; per Vehicles.h, the typed client is written only when that
    // code is empty.
    if (!report(this, Vehicles::checkQuick(BancoDados(), codCliente, c, v.marca, v))) return;
    if (!Registers::confirm(QStringLiteral("Confirma a Inclusão"))) return;
    // A negative result means nothing was written, so the window stays open with everything as
    // typed.
    const qint64 vehicle = Vehicles::quickRegister(BancoDados(), codCliente, c, v);
    if (vehicle < 0) {
        MsgBox(QStringLiteral("Não foi possível gravar o Cadastro.\r\n") + BancoDados().lastError(),
               MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // Always back to the order that asked for the registration.
    if (!HandBack::deliver(this, QStringLiteral("frmOSAbre"), QStringLiteral("txtCodVeiculo"),
                           HandBack::insertText(vehicle)))
        unload();
}

void frmCadaFast::btnVoltar_Click() { unload(); }
