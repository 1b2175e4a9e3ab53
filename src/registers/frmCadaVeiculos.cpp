/*
 * Builds and runs the vehicle register window. The constructor creates the detail fields, the icon
 * buttons for the owner and the make/model, the record buttons and the search row, then lays them
 * out and wires keys, masks, focus-loss handlers and clicks. The RegisterWindow base is given the
 * query that lists every vehicle and loadVehicle, which fills the fields for a chosen code.
 * Form_Load adds the list columns and retitles and shows the window according to the shared
 * ModoAbertura mode. Each record button reads the fields through fields(), checks them with the
 * owner name shown, asks for confirmation, writes through Vehicles, then relists and clears.
 */
#include "registers/frmCadaVeiculos.h"

#include <QComboBox>
#include <QFormLayout>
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
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "registers/HandBack.h"
#include "registers/RegisterCommon.h"
#include "registers/Vehicles.h"

VELUTRA_REGISTER_FORM(frmCadaVeiculos)

using namespace Registers;

namespace {

// An icon-only button: it gets an empty caption and a width fixed at 28 pixels, so it fits in a
// row beside a field.
QPushButton* pictureButton(QWidget* parent, const QString& name, QStyle::StandardPixmap icon,
                           const QString& toolTip) {
    QPushButton* b = button(parent, name, QString(), toolTip);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setFixedWidth(28);
    return b;
}

}  // namespace

// .found is null because this class overrides btnPesquisar_Click with its own search. .show is
// called with the code of a vehicle to put in the fields.
frmCadaVeiculos::frmCadaVeiculos()
    : RegisterWindow(
          {.kind = HandBack::Register::Veiculos,
           .all = [] { return Vehicles::listRows(BancoDados(), Vehicles::allSql(), {}); },
           .found = nullptr,  // a Pesquisar of its own
           .show = [this](qint64 code) { loadVehicle(code); },
           .locateColumn = 3}) {
    setWindowTitle(QStringLiteral("Cadastro de Veículos"));

    auto* heading = label(this, QStringLiteral("Veículos Cadastrados:"));
    buildSearchRow(this, Vehicles::searchFields(),
                   QStringLiteral("Clique aqui para Localizar um Registro na Lista Acima "
                                  "Somente por NOME"));
    Lista_->setFont(Form::houseFont());  // the vehicle list keeps the fields' font
    Lista_->setMinimumSize(520, 200);    // the register fits a 1366 x 768 screen

    lblCodigo = valueLabel(this, QStringLiteral("lblCodigo"));
    setCodeLabel(lblCodigo);
    txtCodCliente = field(this, QStringLiteral("txtCodCliente"), 8, true);
    lblNomeCliente = valueLabel(this, QStringLiteral("lblNomeCliente"));
    cboMarca_ = new QComboBox(this);
    cboMarca_->setObjectName(QStringLiteral("cboMarca"));
    // NoInsert keeps a make typed into the editable box from being added to its list when Enter is
    // pressed. Adding and removing makes goes through btnMarcaAdd_ and btnMarcaRemove_ instead.
    cboMarca_->setEditable(true);
    cboMarca_->setInsertPolicy(QComboBox::NoInsert);
    cboMarca_->lineEdit()->setMaxLength(200);
    {
        // The required colour goes on the combo's line edit and not on the combo itself, because
        // the line edit is where the text is typed.
        QPalette pal = cboMarca_->lineEdit()->palette();
        pal.setColor(QPalette::Base, Form::requiredColour());
        cboMarca_->lineEdit()->setPalette(pal);
    }
    txtAno = field(this, QStringLiteral("txtAno"), 9);
    txtCor = field(this, QStringLiteral("txtCor"), 30);
    txtPlaca = field(this, QStringLiteral("txtPlaca"), 0);
    limitTyping(txtPlaca, 7);  // a stored plate may be longer ("ABC-1234")
    txtCombustivel = field(this, QStringLiteral("txtCombustivel"), 30);
    txtChassi = field(this, QStringLiteral("txtChassi"), 0);
    limitTyping(txtChassi, 30);
    txtObservacoes = field(this, QStringLiteral("txtObservacoes"), 200);

    btnClienteFind =
        pictureButton(this, QStringLiteral("btnClienteFind"), QStyle::SP_FileDialogContentsView,
                      QStringLiteral("Clique aqui para pesquisar o código do cliente"));
    btnClienteAdd =
        pictureButton(this, QStringLiteral("btnClienteAdd"), QStyle::SP_FileDialogNewFolder,
                      QStringLiteral("Clique aqui para incluiir um novo Cliente"));
    btnClienteInfo =
        pictureButton(this, QStringLiteral("btnClienteInfo"), QStyle::SP_MessageBoxInformation,
                      QStringLiteral("Exibe Informações sobre o Cliente selecionado"));
    btnMarcaAdd_ = pictureButton(this, QStringLiteral("btnMarcaAdd"), QStyle::SP_DialogApplyButton,
                                 QStringLiteral("Clique Aqui para Adicionar uma Marca/Modelo"));
    btnMarcaRemove_ =
        pictureButton(this, QStringLiteral("btnMarcaRemove"), QStyle::SP_DialogDiscardButton,
                      QStringLiteral("Clique Aqui para Remover a Marca/Modelo Selecionada"));

    buildRecordButtons(this, QStringLiteral("Clique aqui para Incluir um novo Registro"),
                       QStringLiteral("Clique aqui para limpar todos os campos acima"),
                       QStringLiteral("Clique aqui para Excluir o registro selecionado"));

    // ---- arrangement ----
    auto* form = new QFormLayout;
    // Adds one captioned form row. With no buttons beside it, the widget takes the row alone.
    // Otherwise the widget gets stretch factor 1 and the buttons follow at their fixed width. For
    // example, the "Código Cliente:" row holds the field and then its three buttons.
    const auto add = [&](const QString& caption, QWidget* w, QList<QWidget*> beside = {}) {
        if (beside.isEmpty()) {
            form->addRow(label(this, caption, w), w);
            return;
        }
        auto* row = new QHBoxLayout;
        row->addWidget(w, 1);
        for (QWidget* b : beside) row->addWidget(b);
        form->addRow(label(this, caption, w), row);
    };
    add(QStringLiteral("Código Veículo:"), lblCodigo);
    add(QStringLiteral("Código Cliente:"), txtCodCliente,
        {btnClienteFind, btnClienteAdd, btnClienteInfo});
    add(QStringLiteral("Nome:"), lblNomeCliente);
    add(QStringLiteral("Marca/Modelo:"), cboMarca_, {btnMarcaAdd_, btnMarcaRemove_});
    add(QStringLiteral("Ano/Modelo:"), txtAno);
    add(QStringLiteral("Cor:"), txtCor);
    add(QStringLiteral("Placas:"), txtPlaca);
    add(QStringLiteral("Combustível:"), txtCombustivel);
    add(QStringLiteral("Chassi:"), txtChassi);
    add(QStringLiteral("Observações:"), txtObservacoes);
    QHBoxLayout* buttons = recordButtonRow();
    auto* search = new QHBoxLayout;
    search->addWidget(cboPesquisa_);
    search->addWidget(txtTexto_, 1);
    search->addWidget(btnPesquisar_);
    search->addWidget(btnLocalizar_);
    search->addWidget(btnTodos_);
    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(buttons);
    top->addWidget(heading);
    top->addWidget(Lista_, 1);
    top->addLayout(search);

    setUpKeys({txtCodCliente, cboMarca_, txtAno, txtCor, txtPlaca, txtCombustivel, txtChassi,
               txtObservacoes, btnIncluir_, btnCancelar_, btnExcluir_, btnAlterar_, btnVoltar_,
               Lista_, cboPesquisa_, txtTexto_, btnPesquisar_, btnLocalizar_, btnTodos_});

    // ---- behaviour ----
    InstallKeyPressNumeric(txtCodCliente, false);
    KeyRule::setFindAdd(txtCodCliente, btnClienteFind, btnClienteAdd);
    InstallMaskInput(txtAno, MaskAnoModelo);
    // wireMakeModel comes from MakeModelControls and connects the make/model box with its add and
    // remove buttons.
    wireMakeModel(this);
    FocusFilter::onLostFocus(txtCodCliente, [this] { txtCodCliente_LostFocus(); });
    FocusFilter::onLostFocus(txtPlaca, [this] { txtPlaca_LostFocus(); });
    // connectHandlers covers the base's buttons; the three client buttons are not among them and
    // are connected by hand below.
    connectHandlers(this);
    connect(btnClienteFind, &QPushButton::clicked, this, &frmCadaVeiculos::btnClienteFind_Click);
    connect(btnClienteAdd, &QPushButton::clicked, this, &frmCadaVeiculos::btnClienteAdd_Click);
    connect(btnClienteInfo, &QPushButton::clicked, this, &frmCadaVeiculos::btnClienteInfo_Click);
}

void frmCadaVeiculos::Form_Load() {
    CentreForm(this, 0);
    setWindowTitle(caption(QStringLiteral(" - [Cadastro de Veículos]")));
    cboPesquisa_->setCurrentIndex(0);
    Lista_->addColumn(QStringLiteral("Código"), 1000);
    Lista_->addColumn(QStringLiteral("Nome Cliente"), 3700);
    Lista_->addColumn(QStringLiteral("Marca/Modelo"), 2500);
    Lista_->addColumn(QStringLiteral("Ano"), 1500);
    Lista_->addColumn(QStringLiteral("Cor"), 1500);
    Lista_->addColumn(QStringLiteral("Placas"), 1500);
    Lista_->addColumn(QStringLiteral("Combustível"), 2000);
    Lista_->addColumn(QStringLiteral("Observações"), 3500);
    // The list is filled on opening only when autoFillOnOpen() allows it. The make/model choices
    // are filled either way.
    if (autoFillOnOpen()) btnTodos_Click();
    fillMakeModels();
    // The two order modes retitle the window and show it from here. In search mode focus goes to
    // the search text; in new-vehicle mode it goes to the client code. Any other mode keeps the
    // title set above.
    if (ModoAbertura == ModoBuscaVeiculoOS) {
        setWindowTitle(caption(QStringLiteral(" - [Consulta Código de Veículos]")));
        Forms::show(this);
        FocusSelectAll(txtTexto_);
    } else if (ModoAbertura == ModoNovoVeiculoOS) {
        setWindowTitle(caption(QStringLiteral(" - [Incluir Veículo]")));
        Forms::show(this);
        FocusSelectAll(txtCodCliente);
    }
}

// Takes a snapshot of the editable fields only. The vehicle code and the owner's name are not part
// of it; the name is passed to Vehicles::check separately.
Vehicles::Fields frmCadaVeiculos::fields() const {
    Vehicles::Fields f;
    f.codCliente = txtCodCliente->text();
    f.marca = cboMarca_->currentText();
    f.ano = txtAno->text();
    f.cor = txtCor->text();
    f.placa = txtPlaca->text();
    f.combustivel = txtCombustivel->text();
    f.chassi = txtChassi->text();
    f.observacoes = txtObservacoes->text();
    return f;
}

// The order of steps is check, confirm, write. Nothing is written when the check fails or the
// answer is not Yes.
void frmCadaVeiculos::btnIncluir_Click() {
    const Vehicles::Fields f = fields();
    if (!report(this, Vehicles::check(BancoDados(), f, lblNomeCliente->text()))) return;
    if (MsgBox(QStringLiteral("Confirma a Inclusão"), MsgButtons::YesNo, MsgIcon::Question) !=
        MsgResult::Yes)
        return;
    // A negative code means the insert failed. The database's last error is then appended to the
    // message.
    const qint64 code = Vehicles::insert(BancoDados(), f);
    if (code < 0) {
        MsgBox(QStringLiteral("Não foi possível gravar o Veículo.\r\n") + BancoDados().lastError(),
               MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // When HandBack::insert returns true, the new code went back to the window that opened this
    // one. In that case the list is not refilled and the fields are not cleared.
    if (HandBack::insert(HandBack::Register::Veiculos, this, code)) return;
    // The list is refilled first so that btnCancelar_Click's selectRowOnShow works on the fresh
    // rows.
    btnTodos_Click();
    btnCancelar_Click();
}

// The check and the confirmation come before the code lookup, so an empty or stale code is
// reported only after the user has confirmed.
void frmCadaVeiculos::btnAlterar_Click() {
    const Vehicles::Fields f = fields();
    if (!report(this, Vehicles::check(BancoDados(), f, lblNomeCliente->text()))) return;
    if (MsgBox(QStringLiteral("Confirma a Alteração"), MsgButtons::YesNo, MsgIcon::Question) !=
        MsgResult::Yes)
        return;
    qint64 code = 0;
    // No vehicle on show is a vehicle that cannot be found.
    if (!parseCode(lblCodigo->text(), &code) || !Vehicles::exists(BancoDados(), code)) {
        MsgBox(QStringLiteral("Código Não Localizado"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    if (!Vehicles::update(BancoDados(), code, f)) {
        MsgBox(QStringLiteral("Não foi possível gravar o Veículo.\r\n") + BancoDados().lastError(),
               MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    btnTodos_Click();
    btnCancelar_Click();
}

// removeOnShow deletes the vehicle whose code the label shows. It is given the in-use message and
// the prefix for the failure message.
void frmCadaVeiculos::btnExcluir_Click() {
    removeOnShow(lblCodigo, Vehicles::remove, Vehicles::kInUseMessage,
                 QStringLiteral("Não foi possível excluir o Veículo.\r\n"));
}

void frmCadaVeiculos::btnCancelar_Click() {
    lblCodigo->clear();
    txtCodCliente->clear();
    lblNomeCliente->clear();
    // The make box is editable, so it is cleared through its edit text rather than its selected
    // index.
    cboMarca_->setEditText(QString());
    for (QLineEdit* e : {txtAno, txtCor, txtPlaca, txtCombustivel, txtChassi, txtObservacoes})
        e->clear();
    selectRowOnShow();
    FocusSelectAll(txtCodCliente);
}

// The shared mode tells the client register that it was opened to pick an owner for this window.
void frmCadaVeiculos::btnClienteFind_Click() {
    ModoAbertura = ModoBuscaClienteVeiculo;
    Forms::show(QStringLiteral("frmCadaCliente"));
}

void frmCadaVeiculos::btnClienteAdd_Click() {
    // Adding a vehicle for an order keeps that mode: the client register
    // returns the new client here all the same, and this window's own insert
    // still hands the vehicle to the order afterwards.
    if (ModoAbertura != ModoNovoVeiculoOS) ModoAbertura = ModoNovoClienteVeiculo;
    Forms::show(QStringLiteral("frmCadaCliente"));
}

void frmCadaVeiculos::btnClienteInfo_Click() { ShowInfo(InfoCliente, txtCodCliente->text()); }

// There are three outcomes. A failed query reports the error and leaves the list as it was. An
// empty result says so and lists every vehicle again. Otherwise the list shows the found rows.
void frmCadaVeiculos::btnPesquisar_Click() {
    const Vehicles::Search s = Vehicles::search(cboPesquisa_->currentIndex(), txtTexto_->text());
    bool ok = false;
    TextTable rows = Vehicles::listRows(BancoDados(), s.sql, s.params, &ok);
    if (!ok) {
        MsgBox(QStringLiteral("Erro de Pesquisa"), MsgButtons::OK, MsgIcon::Exclamation);
        FocusSelectAll(txtTexto_);
        return;
    }
    if (rows.isEmpty()) {
        MsgBox(QStringLiteral("Pesquisa sem Resultado!"), MsgButtons::OK, MsgIcon::Exclamation);
        btnTodos_Click();
        FocusSelectAll(txtTexto_);
        return;
    }
    fillList(Lista_, std::move(rows));
    selectRowOnShow();
}

// An empty code does nothing. An unknown code clears the owner's name but keeps the typed text. A
// known code shows the name and rewrites the code in PtBr::code form.
void frmCadaVeiculos::txtCodCliente_LostFocus() {
    const QString t = txtCodCliente->text();
    if (t.isEmpty()) return;
    const std::optional<QString> nome = Vehicles::ownerName(BancoDados(), t);
    if (!nome) {
        MsgBox(QStringLiteral("Código do Cliente não Localizado ou não Cadastrado"), MsgButtons::OK,
               MsgIcon::Exclamation);
        lblNomeCliente->clear();
        return;
    }
    lblNomeCliente->setText(*nome);
    qint64 code = 0;
    parseCode(t, &code);
    txtCodCliente->setText(PtBr::code(code));
}

// Only warns: the plate stays in the field, and nothing here blocks a later insert or update.
void frmCadaVeiculos::txtPlaca_LostFocus() {
    if (Vehicles::plateExists(BancoDados(), txtPlaca->text()))
        MsgBox(QStringLiteral("Placa já cadastrada"), MsgButtons::OK, MsgIcon::Exclamation);
}

// An unknown code returns early and leaves every field as it was.
void frmCadaVeiculos::loadVehicle(qint64 code) {
    const std::optional<Vehicles::Loaded> l = Vehicles::load(BancoDados(), code);
    if (!l) return;
    lblCodigo->setText(PtBr::code(l->codigo));
    txtCodCliente->setText(l->f.codCliente);
    lblNomeCliente->setText(l->nomeCliente);
    cboMarca_->setEditText(l->f.marca);
    txtAno->setText(l->f.ano);
    txtCor->setText(l->f.cor);
    txtPlaca->setText(l->f.placa);
    txtCombustivel->setText(l->f.combustivel);
    txtObservacoes->setText(l->f.observacoes);
    txtChassi->setText(l->f.chassi);
}
