/*
 * Builds and runs the register window for parts and services, with a detail pane for one item, the
 * list and its search rows, and the record buttons. The constructor gives RegisterWindow the Parts
 * queries plus a callback that loads a chosen code through showPart, then lays out the widgets and
 * wires keys, input aids and handlers. Form_Load sets the list columns, fills the lists and picks
 * the caption and focus from ModoAbertura. Each record button reads the pane through fields(),
 * validates with Parts::check, asks for confirmation, writes through Parts, and then refreshes the
 * list and clears the pane. The stock switch shows or hides the two stock quantity fields and
 * always empties them, so showPart sets the switch before it fills those fields.
 */
#include "registers/frmCadaPecas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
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

VELUTRA_REGISTER_FORM(frmCadaPecas)

using Registers::button;
using Registers::field;

namespace {

// Caption suffixes passed to Registers::caption: kCadastro is used on every load, kConsulta in the
// lookup modes and kIncluir in the new-part modes.
const QString kCadastro = QStringLiteral(" - [Cadastro de Peças/Serviços]");
const QString kConsulta = QStringLiteral(" - [Consulta Código de Peças]");
const QString kIncluir = QStringLiteral(" - [Incluir Peça/Serviço]");

// Used on the four money and quantity fields so their numbers line up on the right.
void rightAlign(QLineEdit* e) { e->setAlignment(Qt::AlignRight); }

}  // namespace

// The callback receives a record code and loads that record into the detail pane through showPart.
frmCadaPecas::frmCadaPecas()
    : RegisterWindow(queryRecords(HandBack::Register::Pecas, Parts::searchQuery, Parts::allQuery,
                                  Parts::listRows, [this](qint64 code) { showPart(code); })) {
    setWindowTitle(QStringLiteral("Cadastro de Peças/Serviços"));

    // ---- detail fields ----
    lblCodigo_ = Registers::valueLabel(this, QStringLiteral("lblCodigo"));
    setCodeLabel(lblCodigo_);
    txtNome_ = field(this, QStringLiteral("txtNome"), Parts::MaxName, true);

    Frame1_ = new QGroupBox(this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    optPeca_ = new QRadioButton(QStringLiteral("Peça"), Frame1_);
    optPeca_->setObjectName(QStringLiteral("optPeca"));
    optServico_ = new QRadioButton(QStringLiteral("Serviço"), Frame1_);
    optServico_->setObjectName(QStringLiteral("optServico"));
    auto* kindRow = new QHBoxLayout(Frame1_);
    kindRow->setContentsMargins(4, 2, 4, 2);
    kindRow->addWidget(optPeca_);
    kindRow->addWidget(optServico_);
    // Peça is the default kind; fields() stores servico as "Peça not checked", so a fresh pane
    // saves a part.
    optPeca_->setChecked(true);

    txtCodExterno_ = field(this, QStringLiteral("txtCodExterno"), Parts::MaxExternalCode);
    txtICMS_ = field(this, QStringLiteral("txtICMS"), 2);
    // The length given here is 0; typing into this field is capped further down by limitTyping
    // with Parts::MaxFiscalClass.
    txtClass_ = field(this, QStringLiteral("txtClass"), 0);

    cboMarca_ = new QComboBox(this);
    cboMarca_->setObjectName(QStringLiteral("cboMarca"));
    // The combo is editable so a make/model can be typed, and NoInsert keeps Enter from adding the
    // typed text as a new list item.
    cboMarca_->setEditable(true);
    cboMarca_->setInsertPolicy(QComboBox::NoInsert);
    {
        // An editable combo paints its text area through its own line edit, so the required colour
        // goes on that line edit's palette rather than on the combo.
        QPalette pal = cboMarca_->lineEdit()->palette();
        pal.setColor(QPalette::Base, Form::requiredColour());
        cboMarca_->lineEdit()->setPalette(pal);
    }
    btnMarcaAdd_ = button(this, QStringLiteral("btnMarcaAdd"), QString(),
                          QStringLiteral("Clique Aqui para Adicionar uma Marca/Modelo"));
    btnMarcaAdd_->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    btnMarcaRemove_ = button(this, QStringLiteral("btnMarcaRemove"), QString(),
                             QStringLiteral("Clique Aqui para Remover a Marca/Modelo Selecionada"));
    btnMarcaRemove_->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));

    cboUnidade_ = new QComboBox(this);
    cboUnidade_->setObjectName(QStringLiteral("cboUnidade"));
    // The index of the chosen unit is what fields() stores and what FormatQtyByUnit receives when
    // a quantity is reformatted.
    cboUnidade_->addItems(Parts::units());
    {
        QPalette pal = cboUnidade_->palette();
        pal.setColor(QPalette::Base, Form::requiredColour());
        cboUnidade_->setPalette(pal);
    }

    txtCusto_ = field(this, QStringLiteral("txtCusto"), Parts::MaxValue, true);
    txtVenda_ = field(this, QStringLiteral("txtVenda"), Parts::MaxValue, true);
    txtEstoque_ = field(this, QStringLiteral("txtEstoque"), Parts::MaxValue, true);
    txtEstoqueAtual_ = field(this, QStringLiteral("txtEstoqueAtual"), Parts::MaxValue, true);
    for (QLineEdit* e : {txtCusto_, txtVenda_, txtEstoque_, txtEstoqueAtual_}) rightAlign(e);
    // Typed texts keep their limits; the texts the window writes itself
    // (thousands separators, a stored name longer than the field) show whole.
    Registers::limitTyping(txtNome_, Parts::MaxName);
    Registers::limitTyping(txtClass_, Parts::MaxFiscalClass);
    for (QLineEdit* e : {txtCusto_, txtVenda_, txtEstoque_, txtEstoqueAtual_})
        Registers::limitTyping(e, Parts::MaxValue);

    auto* stockFrame = new QWidget(this);
    stockFrame->setObjectName(QStringLiteral("Frame2"));
    optSim_ = new QRadioButton(QStringLiteral("Sim"), stockFrame);
    optSim_->setObjectName(QStringLiteral("optSim"));
    optNao_ = new QRadioButton(QStringLiteral("Não"), stockFrame);
    optNao_->setObjectName(QStringLiteral("optNao"));
    auto* stockRow = new QHBoxLayout(stockFrame);
    stockRow->setContentsMargins(0, 0, 0, 0);
    stockRow->addWidget(optSim_);
    stockRow->addWidget(optNao_);
    // Sim is the default, so the stock fields start out visible.
    optSim_->setChecked(true);

    // The caption labels; element 5 and 7 go with the stock fields.
    const QList<std::pair<QString, QWidget*>> captions = {
        {QStringLiteral("Código:"), nullptr},
        {QStringLiteral("Descrição Peça/Serviço:"), txtNome_},
        {QStringLiteral("Código Externo:"), txtCodExterno_},
        {QStringLiteral("Aplicação Marca/Modelo:"), cboMarca_},
        {QStringLiteral("Unidade &Medida:"), cboUnidade_},
        {QStringLiteral("&Estoque Mínimo:"), txtEstoque_},
        {QStringLiteral("Valor C&usto:"), txtCusto_},
        {QStringLiteral("&Estoque Atual:"), txtEstoqueAtual_},
        {QStringLiteral("Valor &Venda:"), txtVenda_},
        {QStringLiteral("ICMS:"), txtICMS_},
        {QStringLiteral("Class. Fiscal:"), txtClass_},
        {QStringLiteral("Controlar Estoque:"), nullptr},
        {QStringLiteral("Peças/Serviços Cadastrados:"), nullptr},
        {QStringLiteral("Pesquisar em:"), nullptr},
    };
    // Each label is named Rotulos_<index>, and the layout and visibility code address the labels
    // by that index, so the order of the caption list must stay fixed: 12 is the list heading, 13
    // the search caption, and 9 and 10 belong to the fiscal fields.
    for (int i = 0; i < captions.size(); ++i) {
        QLabel* l = Registers::label(this, captions[i].first, captions[i].second);
        l->setObjectName(QStringLiteral("Rotulos_%1").arg(i));
        Rotulos_.append(l);
    }
    {
        QFont heading = Form::houseFont();
        heading.setPointSizeF(9.75);
        heading.setBold(true);
        // Only the heading above the list (index 12) gets the larger bold font.
        Rotulos_[12]->setFont(heading);
    }

    // ---- list and search row ----
    buildSearchRow(
        this, {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Cód. Externo")},
        QStringLiteral("Clique aqui para Localizar um Registro na Lista Acima "
                       "Somente por Descrição Peça/Serviço"));

    // ---- record buttons ----
    buildRecordButtons(this, QStringLiteral("Clique aqui para Incluir um novo Registro"),
                       QStringLiteral("Clique aqui para limpar todos os campos acima"),
                       QStringLiteral("Clique aqui para Excluir o registro selecionado"));

    // ---- layout: list and search on the left, the part on the right ----
    auto* left = new QVBoxLayout;
    // The left column is the heading, then the list with stretch 1 so that it takes all spare
    // height, then the two search rows.
    left->addWidget(Rotulos_[12]);
    left->addWidget(Lista_, 1);
    auto* searchRow1 = new QHBoxLayout;
    searchRow1->addWidget(txtTexto_, 1);
    searchRow1->addWidget(btnLocalizar_);
    searchRow1->addWidget(btnTodos_);
    auto* searchRow2 = new QHBoxLayout;
    searchRow2->addWidget(Rotulos_[13]);
    searchRow2->addWidget(cboPesquisa_, 1);
    searchRow2->addWidget(btnPesquisar_);
    left->addLayout(searchRow1);
    left->addLayout(searchRow2);

    // The grid has four columns (caption, field, caption, field), and r counts the rows as they
    // are added.
    auto* g = new QGridLayout;
    int r = 0;
    g->addWidget(Rotulos_[0], r, 0);
    g->addWidget(lblCodigo_, r, 1);
    g->addWidget(Frame1_, r, 2, 1, 2);
    ++r;
    g->addWidget(Rotulos_[1], r, 0);
    g->addWidget(txtNome_, r, 1, 1, 3);
    ++r;
    g->addWidget(Rotulos_[2], r, 0);
    g->addWidget(txtCodExterno_, r, 1);
    g->addWidget(Rotulos_[9], r, 2);
    g->addWidget(txtICMS_, r, 3);
    ++r;
    // The fiscal class row leaves columns 0 and 1 empty so that it sits directly under ICMS.
    g->addWidget(Rotulos_[10], r, 2);
    g->addWidget(txtClass_, r, 3);
    ++r;
    g->addWidget(Rotulos_[3], r, 0);
    auto* marcaRow = new QHBoxLayout;
    marcaRow->addWidget(cboMarca_, 1);
    marcaRow->addWidget(btnMarcaAdd_);
    marcaRow->addWidget(btnMarcaRemove_);
    g->addLayout(marcaRow, r, 1, 1, 3);
    ++r;
    g->addWidget(Rotulos_[4], r, 0);
    g->addWidget(cboUnidade_, r, 1);
    g->addWidget(Rotulos_[11], r, 2);
    g->addWidget(stockFrame, r, 3);
    ++r;
    g->addWidget(Rotulos_[6], r, 0);
    g->addWidget(txtCusto_, r, 1);
    g->addWidget(Rotulos_[5], r, 2);
    g->addWidget(txtEstoque_, r, 3);
    ++r;
    g->addWidget(Rotulos_[8], r, 0);
    g->addWidget(txtVenda_, r, 1);
    g->addWidget(Rotulos_[7], r, 2);
    g->addWidget(txtEstoqueAtual_, r, 3);
    ++r;
    // Stretch goes on the empty row after the last one, which keeps the fields packed at the top.
    g->setRowStretch(r, 1);

    auto* top = new QHBoxLayout;
    // The list side gets three parts of the width and the detail grid two.
    top->addLayout(left, 3);
    top->addLayout(g, 2);
    QHBoxLayout* buttons = recordButtonRow();
    auto* main = new QVBoxLayout(this);
    main->addLayout(top, 1);
    main->addLayout(buttons);
    resize(1000, 470);

    // The fiscal fields show only under their customisation (load).
    for (QWidget* w : {static_cast<QWidget*>(Rotulos_[9]), static_cast<QWidget*>(Rotulos_[10]),
                       static_cast<QWidget*>(txtICMS_), static_cast<QWidget*>(txtClass_)})
        w->setVisible(false);

    // Tab walks the detail fields from the top (the kind of item stands above
    // the name), the money pair before the stock pair; Enter walks the same
    // order past the option buttons.
    setUpKeys({Lista_,      optPeca_,      optServico_,  txtNome_,      txtCodExterno_,
               txtICMS_,    txtClass_,     cboMarca_,    cboUnidade_,   optSim_,
               optNao_,     txtCusto_,     txtVenda_,    txtEstoque_,   txtEstoqueAtual_,
               btnIncluir_, btnCancelar_,  btnExcluir_,  btnAlterar_,   btnVoltar_,
               txtTexto_,   btnLocalizar_, cboPesquisa_, btnPesquisar_, btnTodos_});

    // ---- input aids ----
    InstallKeyPressNumeric(txtCusto_, true);
    // Cost, sale and both stock fields are installed with true and ICMS with false; the mask below
    // goes only on the two money fields.
    InstallKeyPressNumeric(txtVenda_, true);
    InstallKeyPressNumeric(txtEstoque_, true);
    InstallKeyPressNumeric(txtEstoqueAtual_, true);
    InstallKeyPressNumeric(txtICMS_, false);
    InstallMaskInput(txtCusto_, MaskValor);
    InstallMaskInput(txtVenda_, MaskValor);
    wireMakeModel(this);
    // The stock quantities are reformatted by unit when they lose focus instead of through an
    // input mask.
    FocusFilter::onLostFocus(txtEstoque_, [this] { txtEstoque_LostFocus(); });
    FocusFilter::onLostFocus(txtEstoqueAtual_, [this] { txtEstoqueAtual_LostFocus(); });

    // ---- handlers ----
    connectHandlers(this);
    // toggled fires on both buttons at each change, one turning on and one turning off; the check
    // on `on` runs the handler only once, for the button just chosen.
    connect(optSim_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optSim_Click();
    });
    connect(optNao_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optNao_Click();
    });
}

void frmCadaPecas::Form_Load() {
    // Only the exact text "2-2" reveals the four fiscal widgets; any other value leaves them
    // hidden, as the constructor set them.
    if (ReadIni(QStringLiteral("Config"), QStringLiteral("Personalizacao")) ==
        QLatin1String("2-2")) {
        for (QWidget* w : {static_cast<QWidget*>(Rotulos_[9]), static_cast<QWidget*>(Rotulos_[10]),
                           static_cast<QWidget*>(txtICMS_), static_cast<QWidget*>(txtClass_)})
            w->setVisible(true);
    }
    CentreForm(this, 0);
    setWindowTitle(Registers::caption(kCadastro));

    // The columns are cleared first so that a repeated load does not add a second set.
    Lista_->clearColumns();
    Lista_->addColumn(QStringLiteral("Código"), 900);
    Lista_->addColumn(QStringLiteral("Descrição Peça/Serviço"), 3400);
    Lista_->addColumn(QStringLiteral("Aplicação Marca/Modelo"), 3400);
    Lista_->addColumn(QStringLiteral("Peça/Serviço"), 400);
    Lista_->addColumn(QStringLiteral("U.M."), 1000);
    Lista_->addColumn(QStringLiteral("Valor Custo"), 1500, Qt::AlignRight);
    Lista_->addColumn(QStringLiteral("Valor de Venda"), 1500, Qt::AlignRight);
    Lista_->addColumn(QStringLiteral("Estoque Mínimo"), 1500, Qt::AlignRight);
    Lista_->addColumn(QStringLiteral("Controlar Estoque"), 1500);

    if (Registers::autoFillOnOpen()) btnTodos_Click();
    fillMakeModels();
    // The edit text is blanked after filling so that no make/model is preselected.
    cboMarca_->setEditText(QString());
    cboUnidade_->setCurrentIndex(0);
    cboPesquisa_->setCurrentIndex(Parts::SearchName);

    // The lookup modes open with the search text focused and the new-part modes open with the name
    // focused; in every other mode this method does not show the window.
    switch (ModoAbertura) {
        case ModoBuscaPecaOS:
        case ModoBuscaPecaEntrada:
        case ModoEstoquePeca:
            setWindowTitle(Registers::caption(kConsulta));
            Forms::show(this);
            FocusSelectAll(txtTexto_);
            break;
        case ModoNovaPecaOS:
        case ModoNovaPecaEntrada:
            setWindowTitle(Registers::caption(kIncluir));
            Forms::show(this);
            FocusSelectAll(txtNome_);
            break;
        default:
            break;
    }
}

// ---- the part on show ----------------------------------------------------------------

Parts::Fields frmCadaPecas::fields() const {
    // Copies the pane into Parts::Fields as raw text and flags, with no checks; validation is left
    // to Parts::check.
    Parts::Fields p;
    p.nome = txtNome_->text();
    p.marcaModelo = cboMarca_->currentText();
    p.servico = !optPeca_->isChecked();
    // currentIndex is -1 when the combo has no selection, and the max turns that into unit 0.
    p.unidade = std::max(0, cboUnidade_->currentIndex());
    p.custo = txtCusto_->text();
    p.venda = txtVenda_->text();
    p.controlaEstoque = optSim_->isChecked();
    p.estoqueMinimo = txtEstoque_->text();
    p.estoqueAtual = txtEstoqueAtual_->text();
    p.codExterno = txtCodExterno_->text();
    p.icms = txtICMS_->text();
    p.classFiscal = txtClass_->text();
    return p;
}

void frmCadaPecas::chooseStockSwitch(bool on) {
    QRadioButton* opt = on ? optSim_ : optNao_;
    {
        const QSignalBlocker b1(optSim_);
        const QSignalBlocker b2(optNao_);
        opt->setChecked(true);
    }
    // The choice runs its handler even when the option was chosen already.
    if (on)
        optSim_Click();
    else
        optNao_Click();
}

void frmCadaPecas::showPart(qint64 code) {
    // If the code cannot be loaded, the method returns and the pane keeps whatever it showed
    // before.
    const std::optional<Parts::Loaded> loaded = Parts::load(BancoDados(), code);
    if (!loaded) return;
    const Parts::Loaded& g = *loaded;
    const Parts::Fields& p = g.fields;
    // The switch first: choosing it empties the two stock fields.
    chooseStockSwitch(p.controlaEstoque);
    lblCodigo_->setText(PtBr::code(g.codigo));
    txtNome_->setText(p.nome);
    cboMarca_->setEditText(p.marcaModelo);
    (p.servico ? optServico_ : optPeca_)->setChecked(true);
    // A stored unit outside the combo's range, for example one equal to count(), shows as the
    // first unit.
    cboUnidade_->setCurrentIndex(p.unidade >= 0 && p.unidade < cboUnidade_->count() ? p.unidade
                                                                                    : 0);
    txtCusto_->setText(p.custo);
    txtVenda_->setText(p.venda);
    txtEstoque_->setText(p.estoqueMinimo);
    txtEstoqueAtual_->setText(p.estoqueAtual);
    txtCodExterno_->setText(p.codExterno);
    txtICMS_->setText(p.icms);
    txtClass_->setText(p.classFiscal);
}

// Empties the code, the texts and the make, and resets the unit; the kind and stock options keep
// their current choice.
void frmCadaPecas::clearFields() {
    lblCodigo_->clear();
    for (QLineEdit* e : {txtNome_, txtCusto_, txtVenda_, txtEstoque_, txtEstoqueAtual_,
                         txtCodExterno_, txtICMS_, txtClass_})
        e->clear();
    cboMarca_->setEditText(QString());
    cboUnidade_->setCurrentIndex(0);
    selectRowOnShow();
}

// Shows the refusal message and then moves focus to the widget that the refusal names, selecting
// its contents.
void frmCadaPecas::refuse(const Parts::Refusal& r) {
    MsgBox(r.message, MsgButtons::OK, MsgIcon::Exclamation);
    QWidget* w = nullptr;
    switch (r.field) {
        case Parts::Field::Name:
            w = txtNome_;
            break;
        case Parts::Field::Make:
            w = cboMarca_;
            break;
        case Parts::Field::Cost:
            w = txtCusto_;
            break;
        case Parts::Field::Price:
            w = txtVenda_;
            break;
        case Parts::Field::MinimumStock:
            w = txtEstoque_;
            break;
        case Parts::Field::CurrentStock:
            w = txtEstoqueAtual_;
            break;
        case Parts::Field::ExternalCode:
            w = txtCodExterno_;
            break;
        case Parts::Field::Icms:
            w = txtICMS_;
            break;
        case Parts::Field::FiscalClass:
            w = txtClass_;
            break;
        case Parts::Field::None:
            break;
    }
    FocusSelectAll(w);
}

// ---- record buttons -------------------------------------------------------------------

void frmCadaPecas::btnIncluir_Click() {
    // Steps are validate, confirm, then insert; a negative code from Parts::insert means the write
    // failed, and the pane is left as it was.
    const Parts::Fields p = fields();
    const Parts::Refusal r = Parts::check(p, true);
    if (!r.ok()) return refuse(r);
    if (!Registers::confirm(QStringLiteral("Confirma a Inclusão"))) return;
    const qint64 code = Parts::insert(BancoDados(), p);
    if (code < 0) {
        Registers::reportFailedWrite(QStringLiteral("Não foi possível incluir a Peça/Serviço: "));
        return;
    }
    // After a successful insert the list is reloaded and the pane cleared before the new code is
    // passed to HandBack::insert.
    btnTodos_Click();
    clearFields();
    HandBack::insert(HandBack::Register::Pecas, this, code);
}

// Goes on only when the pane shows a code that Parts::exists still finds.
void frmCadaPecas::btnAlterar_Click() {
    qint64 code = 0;
    if (!storedCodeOnShow(lblCodigo_, Parts::exists, &code)) return;
    const Parts::Fields p = fields();
    // Insert passes true as the second argument to Parts::check and this method passes false, so
    // the two can validate differently.
    const Parts::Refusal r = Parts::check(p, false);
    if (!r.ok()) return refuse(r);
    if (!Registers::confirm(QStringLiteral("Confirma a Alteração"))) return;
    // This notice is shown on every confirmed change, before the update runs.
    MsgBox(QStringLiteral(
               "O Campo Estoque Atual Não Pode ser Alterado Pelo Cadastro de Peças/Serviços"),
           MsgButtons::OK, MsgIcon::Information);
    // NotFound gets its own message; any other result except Ok is reported as a failed write, and
    // in both cases the pane is kept.
    switch (Parts::update(BancoDados(), code, p)) {
        case Parts::Result::Ok:
            break;
        case Parts::Result::NotFound:
            MsgBox(QStringLiteral("Código não localizado"), MsgButtons::OK, MsgIcon::Exclamation);
            return;
        default:
            Registers::reportFailedWrite(
                QStringLiteral("Não foi possível alterar a Peça/Serviço: "));
            return;
    }
    btnTodos_Click();
    clearFields();
}

void frmCadaPecas::btnExcluir_Click() {
    qint64 code = 0;
    if (!codeOnShow(lblCodigo_, &code)) return;
    // Usage is checked before the confirmation so the user is not asked to confirm a delete that
    // would be refused.
    const Parts::Usage uso = Parts::usage(BancoDados(), code);
    if (uso.inUse()) {
        MsgBox(Parts::inUseMessage(uso), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    if (!Registers::confirmDeletion(QStringLiteral("Deseja excluir o registro atual"))) return;
    switch (Parts::remove(BancoDados(), code)) {
        case Parts::Result::Ok:
            break;
        // Parts::remove can still report InUse after the first check; usage is read again so that
        // the message names the current uses.
        case Parts::Result::InUse:
            MsgBox(Parts::inUseMessage(Parts::usage(BancoDados(), code)), MsgButtons::OK,
                   MsgIcon::Exclamation);
            return;
        default:
            Registers::reportFailedWrite(
                QStringLiteral("Não foi possível excluir a Peça/Serviço: "));
            return;
    }
    btnTodos_Click();
    clearFields();
}

void frmCadaPecas::btnCancelar_Click() {
    // Clearing happens only after the user confirms it.
    if (!Registers::confirm(QStringLiteral("Limpar Campos"))) return;
    clearFields();
}

// ---- stock switch and quantity fields ------------------------------------------------

void frmCadaPecas::showStockFields(bool on) {
    // Both fields are emptied in either direction, so switching from Não to Sim starts them blank
    // and a hidden field never keeps a value.
    txtEstoque_->setVisible(on);
    txtEstoqueAtual_->setVisible(on);
    txtEstoque_->clear();
    txtEstoqueAtual_->clear();
    Rotulos_[5]->setVisible(on);
    Rotulos_[7]->setVisible(on);
}

void frmCadaPecas::optSim_Click() { showStockFields(true); }
void frmCadaPecas::optNao_Click() { showStockFields(false); }

void frmCadaPecas::txtEstoque_LostFocus() {
    // Only numeric text is reformatted, using the current unit index; any other text is left for
    // Parts::check to refuse.
    if (PtBr::isNumeric(txtEstoque_->text()))
        txtEstoque_->setText(FormatQtyByUnit(txtEstoque_->text(), cboUnidade_->currentIndex()));
}

void frmCadaPecas::txtEstoqueAtual_LostFocus() {
    if (PtBr::isNumeric(txtEstoqueAtual_->text()))
        txtEstoqueAtual_->setText(
            FormatQtyByUnit(txtEstoqueAtual_->text(), cboUnidade_->currentIndex()));
}
