/*
 * Lets the user open a new service order. A typed vehicle code or plate is looked up when the
 * field loses focus, filling the vehicle and owner details, two of them hidden code labels. Items
 * are entered on one row and placed in the first list or, in the tabbed layout, in the services,
 * outsourced or consumables list, with totals summed again after each change. Incluir checks the
 * vehicle, client, mechanic text and every list row before confirming and saving through
 * OrderSave. The window keeps its opening mode in its Tag property, and foundPartCode_ holds the
 * last part code the lookup found.
 */
#include "orders/frmOSAbre.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <optional>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "orders/ItemEntry.h"
#include "orders/ItemTabs.h"
#include "orders/OrderLookup.h"
#include "orders/OrderSave.h"
#include "platform/Dialogs.h"
#include "platform/FocusFilter.h"
#include "platform/Forms.h"
#include "platform/KeyRule.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"

VELUTRA_REGISTER_FORM(frmOSAbre)

namespace {

// The property name for the window's opening mode; on the part code field the same property is
// read as the kind letter of the part found.
const char* const kTag = "Tag";

const QString kCodigoVeiculoInvalido = QStringLiteral("Código de Veículo Inválido");
const QString kCodigoClienteInvalido = QStringLiteral("Código do Cliente Inválido");
const QString kCodigoNaoLocalizado = QStringLiteral("Código não Localizado");
const QString kDescricaoInvalida = QStringLiteral("Descrição da Peça/Serviço Inválido");

using ItemEntry::caption;

QLabel* detail(QWidget* parent, const char* name) {
    return WindowBuild::valuePanel(parent, QString::fromLatin1(name), 60);
}

// A short value that must show whole however long the make/model beside it:
// at least as wide as `widest`, its longest value.
QLabel* shortDetail(QWidget* parent, const char* name, const QString& widest) {
    // Minimum width is the widest sample's text advance plus both frame sides plus 4 pixels, and
    // never less than the minimum it already had.
    QLabel* l = detail(parent, name);
    l->setMinimumWidth(std::max(
        l->minimumWidth(), l->fontMetrics().horizontalAdvance(widest) + 2 * l->frameWidth() + 4));
    return l;
}

QLabel* total(QWidget* parent, const char* name) { return ItemEntry::totalPanel(parent, name, 60); }

using PtBr::wholeNumber;

}  // namespace

frmOSAbre::frmOSAbre() {
    setBackgroundRole(QPalette::Window);

    // ---- vehicle and client ----
    txtCodVeiculo_ = WindowBuild::lineEdit(this, "txtCodVeiculo", 50);
    txtCodVeiculo_->setFixedWidth(120);
    auto* btnVeiculoFind = WindowBuild::pushButton(this, "btnVeiculoFind", QStringLiteral("..."));
    auto* btnVeiculoAdd = WindowBuild::pushButton(this, "btnVeiculoAdd", QStringLiteral("+"));
    auto* btnInfoVeiculo = WindowBuild::pushButton(this, "btnInfoVeiculo", QStringLiteral("?"));
    auto* btnInfoCliente = WindowBuild::pushButton(this, "btnInfoCliente", QStringLiteral("?"));
    for (QPushButton* b : {btnVeiculoFind, btnVeiculoAdd, btnInfoVeiculo, btnInfoCliente})
        b->setFixedWidth(28);

    lblCodVeiculo_ = detail(this, "lblCodVeiculo");
    // The two hidden labels hold the codes of the vehicle and owner shown; vehicleShown, the info
    // buttons and Incluir read them, never the visible fields.
    lblCodVeiculo_->hide();
    lblCodCliente_ = detail(this, "lblCodCliente");
    lblCodCliente_->hide();
    lblMarca_ = detail(this, "lblMarca");
    lblAno_ = shortDetail(this, "lblAno", QStringLiteral("0000/0000"));
    lblCor_ = detail(this, "lblCor");
    lblPlacas_ = shortDetail(this, "lblPlacas", QStringLiteral("WWW-0000"));
    lblCombustivel_ = detail(this, "lblCombustivel");
    lblNome_ = detail(this, "lblNome");
    lblFone1_ = detail(this, "lblFone1");
    lblCelular_ = shortDetail(this, "lblCelular", QStringLiteral("(00) 00000-0000"));

    // ---- header ----
    txtKm_ = WindowBuild::lineEdit(this, "txtKm", 10);
    txtObs_ = WindowBuild::lineEdit(this, "txtObs", 250);
    txtMecanico_ = ItemEntry::editableCombo(this, "txtMecanico");
    auto* btnMecAdd = WindowBuild::pushButton(this, "btnMecAdd", QStringLiteral("+"));
    auto* btnMecRemove = WindowBuild::pushButton(this, "btnMecRemove", QStringLiteral("-"));
    btnMecAdd->setFixedWidth(28);
    btnMecRemove->setFixedWidth(28);

    // ---- item entry ----
    row_ = ItemEntry::makeRow(this, 15, 110);
    btnAdicionar_ =
        WindowBuild::pushButton(this, "btnAdicionar", QStringLiteral("Adicionar Itens"));

    // ---- item lists ----
    tabItems_ = new QTabWidget(this);
    tabItems_->setObjectName(QStringLiteral("tabItems"));
    Lista_ = ItemEntry::itemList(this, "Lista");
    lstServicos_ = ItemEntry::itemList(this, "lstServicos");
    lstTercerizados_ = ItemEntry::itemList(this, "lstTercerizados");
    lstMaterial_ = ItemEntry::itemList(this, "lstMaterial");
    txtServicos_ = WindowBuild::lineEdit(this, "txtServicos", 255);
    auto* servicesPage = new QWidget;
    {
        auto* v = new QVBoxLayout(servicesPage);
        v->addWidget(lstServicos_, 1);
        auto* h = new QHBoxLayout;
        h->addWidget(caption(this, 20, QStringLiteral("Descrição Serviços:")));
        h->addWidget(txtServicos_, 1);
        v->addLayout(h);
    }
    // Tab index 1 is a page holding lstServicos_ and txtServicos_, not a list, so code goes from a
    // tab to its list through listOfTab and not through the current widget.
    tabItems_->addTab(Lista_, QStringLiteral("Relação de Peças"));
    tabItems_->addTab(servicesPage, QStringLiteral("Relação de Serviços"));
    tabItems_->addTab(lstTercerizados_, QStringLiteral("Serviços Tercerizados"));
    tabItems_->addTab(lstMaterial_, QStringLiteral("Material Consumo"));

    lblTotal_ = total(this, "lblTotal");
    lblTotalP_ = total(this, "lblTotalP");
    lblTotalS_ = total(this, "lblTotalS");
    lblTotalT_ = total(this, "lblTotalT");

    auto* btnIncluir = WindowBuild::pushButton(this, "btnIncluir", QStringLiteral("Incluir"));
    auto* btnCancelar =
        WindowBuild::pushButton(this, "btnCancelar", QStringLiteral("Limpar Campos"));
    auto* btnLimpa = WindowBuild::pushButton(this, "btnLimpa", QStringLiteral("Limpar Lista"));
    auto* btnVoltar = WindowBuild::pushButton(this, "btnVoltar", QStringLiteral("Voltar"));

    // ---- layout ----
    auto* grid = new QGridLayout;
    int r = 0;
    {
        auto* h = new QHBoxLayout;
        h->addWidget(txtCodVeiculo_);
        h->addWidget(btnVeiculoFind);
        h->addWidget(btnVeiculoAdd);
        h->addWidget(btnInfoVeiculo);
        h->addStretch(1);
        grid->addWidget(caption(this, 0, QStringLiteral("Código/Placa Veículo:")), r, 0);
        grid->addLayout(h, r, 1, 1, 3);
        ++r;
    }
    grid->addWidget(caption(this, 1, QStringLiteral("Marca/Modelo:")), r, 0);
    grid->addWidget(lblMarca_, r, 1);
    grid->addWidget(caption(this, 2, QStringLiteral("Ano:")), r, 2);
    grid->addWidget(lblAno_, r, 3);
    ++r;
    grid->addWidget(caption(this, 3, QStringLiteral("Cor:")), r, 0);
    grid->addWidget(lblCor_, r, 1);
    grid->addWidget(caption(this, 4, QStringLiteral("Placas:")), r, 2);
    grid->addWidget(lblPlacas_, r, 3);
    ++r;
    grid->addWidget(caption(this, 5, QStringLiteral("Combustível:")), r, 0);
    grid->addWidget(lblCombustivel_, r, 1);
    ++r;
    {
        auto* h = new QHBoxLayout;
        h->addWidget(lblNome_, 1);
        h->addWidget(btnInfoCliente);
        grid->addWidget(caption(this, 6, QStringLiteral("Nome Cliente:")), r, 0);
        grid->addLayout(h, r, 1, 1, 3);
        ++r;
    }
    grid->addWidget(caption(this, 7, QStringLiteral("Telefone:")), r, 0);
    grid->addWidget(lblFone1_, r, 1);
    grid->addWidget(caption(this, 8, QStringLiteral("Celular:")), r, 2);
    grid->addWidget(lblCelular_, r, 3);
    ++r;
    grid->addWidget(caption(this, 9, QStringLiteral("Quilometragem:")), r, 0);
    grid->addWidget(txtKm_, r, 1);
    ++r;
    grid->addWidget(caption(this, 10, QStringLiteral("Observações:")), r, 0);
    grid->addWidget(txtObs_, r, 1, 1, 3);
    ++r;
    {
        auto* h = new QHBoxLayout;
        h->addWidget(txtMecanico_, 1);
        h->addWidget(btnMecAdd);
        h->addWidget(btnMecRemove);
        grid->addWidget(caption(this, 11, QStringLiteral("Mec. Resp.:")), r, 0);
        grid->addLayout(h, r, 1, 1, 3);
        ++r;
    }

    auto* entry = ItemEntry::rowLayout(this, row_, 12);
    auto* entryButtons = ItemEntry::buttonsLayout(row_, btnAdicionar_);

    auto* totals = new QHBoxLayout;
    totals->addWidget(caption(this, 17, QStringLiteral("T.P.:")));
    totals->addWidget(lblTotalP_);
    totals->addWidget(caption(this, 19, QStringLiteral("T.S.:")));
    totals->addWidget(lblTotalS_);
    captionTotalT_ = caption(this, 18, QStringLiteral("T.T.:"));
    totals->addWidget(captionTotalT_);
    totals->addWidget(lblTotalT_);
    totals->addStretch(1);
    totals->addWidget(caption(this, 16, QStringLiteral("Valor Total:")));
    totals->addWidget(lblTotal_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {btnIncluir, btnCancelar, btnLimpa, btnVoltar}) buttons->addWidget(b);

    auto* main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(entry);
    main->addLayout(entryButtons);
    main->addWidget(tabItems_, 1);
    main->addLayout(totals);
    main->addLayout(buttons);
    resize(900, 640);

    // Tab order: top to bottom as laid out.
    QWidget* order[] = {txtCodVeiculo_,      btnVeiculoFind,     btnVeiculoAdd,
                        btnInfoVeiculo,      btnInfoCliente,     txtKm_,
                        txtObs_,             txtMecanico_,       btnMecAdd,
                        btnMecRemove,        row_.txtCodPeca,    row_.btnPecaFind,
                        row_.btnPecaAdd,     row_.txtQuantidade, row_.txtDescricao,
                        row_.btnMarcaAdd,    row_.btnMarcaRemove, row_.txtValor,
                        row_.btnItemAdd,     row_.btnItemRemove, btnAdicionar_,
                        tabItems_,           Lista_,             lstServicos_,
                        txtServicos_,        lstTercerizados_,   lstMaterial_,
                        btnIncluir,          btnCancelar,        btnLimpa,
                        btnVoltar};
    WindowBuild::chainTabOrder(order);

    // ---- behaviour ----
    KeyRule::install(this, {.enterPassesPickers = true});
    KeyRule::setFindAdd(txtCodVeiculo_, btnVeiculoFind, btnVeiculoAdd);
    FocusFilter::buttonsTakeFocus(this);
    // The vehicle lookup runs only when this field loses focus; a vehicle picked in another window
    // reaches these labels some other way.
    FocusFilter::onLostFocus(txtCodVeiculo_, [this] { txtCodVeiculo_LostFocus(); });
    ItemEntry::installRules(entryFields());
    // Only the first list has keys: Delete removes, Insert edits.
    ItemEntry::connectRow(this, row_, Lista_);
    // Only Lista_ is connected to Insert, so only the first list can be edited in place.
    connect(Lista_, &ListView::insertPressed, this, [this](int) { Lista_Insert(); });

    connect(btnVeiculoFind, &QPushButton::clicked, this, [this] { btnVeiculoFind_Click(); });
    connect(btnVeiculoAdd, &QPushButton::clicked, this, [this] { btnVeiculoAdd_Click(); });
    connect(btnInfoVeiculo, &QPushButton::clicked, this, [this] { btnInfoVeiculo_Click(); });
    connect(btnInfoCliente, &QPushButton::clicked, this, [this] { btnInfoCliente_Click(); });
    connect(btnMecAdd, &QPushButton::clicked, this, [this] { btnMecAdd_Click(); });
    connect(btnMecRemove, &QPushButton::clicked, this, [this] { btnMecRemove_Click(); });
    connect(row_.btnMarcaAdd, &QPushButton::clicked, this, [this] { btnMarcaAdd_Click(); });
    connect(row_.btnMarcaRemove, &QPushButton::clicked, this, [this] { btnMarcaRemove_Click(); });
    connect(btnAdicionar_, &QPushButton::clicked, this, [this] { btnAdicionar_Click(); });
    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluir_Click(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelar_Click(); });
    connect(btnLimpa, &QPushButton::clicked, this, [this] { btnLimpa_Click(); });
    connect(btnVoltar, &QPushButton::clicked, this, [this] { btnVoltar_Click(); });
}

void frmOSAbre::Form_Load() {
    // The opening mode is kept: the registers used as pickers change
    // ModoAbertura while this window is open.
    setProperty(kTag, QString::number(ModoAbertura));
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Abrir Ordem de Serviço]"));
    CentreForm(this, 0);

    // Shown only when the Personalizacao setting reads exactly "1-1"; any other value, or none,
    // hides it.
    btnAdicionar_->setVisible(ReadIni(QStringLiteral("Config"), QStringLiteral("Personalizacao")) ==
                              QStringLiteral("1-1"));
    // Sets up either the single list or the tabs, which tabLayout() later reads back from the tab
    // widget.
    Items::applyLayout(tabItems_, captionTotalT_, Items::isTabLayout(Items::currentLayout()), true);

    Items::setupItemColumns(Lista_);
    Items::setupItemColumns(lstServicos_);
    Items::setupItemColumns(lstTercerizados_);
    Items::setupMaterialColumns(lstMaterial_);

    // The same call with mode 2 and mode 3 serves the add and remove buttons of the mechanic list.
    ComboTexts(row_.txtDescricao, ListaDescricaoItens, 1);
    ComboTexts(txtMecanico_, ListaMecanicos, 1);
    // Filling the remembered lists moves no focus: the window opens on its
    // first field.
    txtCodVeiculo_->setFocus(Qt::OtherFocusReason);
}

// Read from the tab widget each time, so it always follows the layout applyLayout set.
bool frmOSAbre::tabLayout() const { return Items::tabLayoutShown(tabItems_); }

// Rebuilt on each call, so every sum and tab lookup uses the current layout.
Items::WindowLists frmOSAbre::lists() const {
    return {Lista_,     lstServicos_, lstTercerizados_, lstMaterial_, lblTotal_,
            lblTotalP_, lblTotalS_,   lblTotalT_,       tabLayout()};
}

void frmOSAbre::SomarItems() { Items::SomarItems(lists()); }

ListView* frmOSAbre::listOfTab(int tab) const {
    return ItemTabs::listOfTab(lists(), tab);
}

// ---- vehicle and client -------------------------------------------------------------

void frmOSAbre::txtCodVeiculo_LostFocus() {
    // Empty text changes nothing, so the details of an earlier vehicle stay on display.
    const QString typed = txtCodVeiculo_->text();
    if (typed.isEmpty()) return;

    const std::optional<OrderLookup::Vehicle> found = OrderLookup::vehicle(BancoDados(), typed);

    if (!found) {
        const MsgResult answer = MsgBox(QStringLiteral("Código/Placa do Veículo não localizado") +
                                            QChar(13) + QStringLiteral("Deseja cadastrar agora?"),
                                        MsgButtons::YesNo, MsgIcon::Question);
        // Answering Yes opens the quick register with the typed text as its plate and leaves the
        // shown details as they were; answering No selects the text and clears the details, the
        // kilometres and the notes.
        if (answer == MsgResult::Yes) {
            if (Form* fast = Forms::get(QStringLiteral("frmCadaFast"))) {
                if (auto* placa = fast->findChild<QLineEdit*>(QStringLiteral("txtPlaca")))
                    placa->setText(typed);
                Forms::show(fast);
            }
            return;
        }
        FocusSelectAll(txtCodVeiculo_);
        // The hidden code labels are not cleared; vehicleShown still refuses saving because the
        // make/model label is now empty.
        clearVehicleDetails();
        txtKm_->clear();
        txtObs_->clear();
        return;
    }

    // The field is rewritten as the formatted code, and vehicleShown compares it with
    // lblCodVeiculo_ as whole numbers: "0007" and "7" both give 7.
    txtCodVeiculo_->setText(PtBr::code(found->codigo));
    lblCodVeiculo_->setText(QString::number(found->codigo));
    lblMarca_->setText(found->marcaModelo);
    lblPlacas_->setText(found->placas);
    lblCombustivel_->setText(found->combustivel);
    lblCor_->setText(found->cor);
    lblAno_->setText(found->ano);
    lblCodCliente_->setText(found->codCliente);
    lblNome_->setText(found->nome);
    lblFone1_->setText(found->fone1);
    lblCelular_->setText(found->celular);
    // Restores the opening mode kept in Tag, since the vehicle register opened as a picker had set
    // ModoAbertura to its own mode.
    ModoAbertura = static_cast<qint16>(property(kTag).toString().toInt());
}

void frmOSAbre::clearVehicleDetails() {
    for (QLabel* l : {lblMarca_, lblPlacas_, lblCombustivel_, lblCor_, lblAno_, lblNome_, lblFone1_,
                      lblCelular_})
        l->clear();
}

void frmOSAbre::btnVeiculoFind_Click() {
    // The vehicle register reads ModoAbertura to act as a picker for this window (or as a
    // new-vehicle form below); a found vehicle restores it from Tag.
    ModoAbertura = ModoBuscaVeiculoOS;
    Forms::show(QStringLiteral("frmCadaVeiculos"));
}

void frmOSAbre::btnVeiculoAdd_Click() {
    ModoAbertura = ModoNovoVeiculoOS;
    Forms::show(QStringLiteral("frmCadaVeiculos"));
}

void frmOSAbre::btnInfoCliente_Click() { ShowInfo(InfoCliente, lblCodCliente_->text()); }

void frmOSAbre::btnInfoVeiculo_Click() { ShowInfo(InfoVeiculo, lblCodVeiculo_->text()); }

void frmOSAbre::btnMecAdd_Click() { ComboTexts(txtMecanico_, ListaMecanicos, 2, QString()); }

void frmOSAbre::btnMecRemove_Click() { ComboTexts(txtMecanico_, ListaMecanicos, 3, QString()); }

void frmOSAbre::btnCancelar_Click() {
    ClearControls(this, true, true, false, true, false, false);
    FocusSelectAll(txtCodVeiculo_);
}

void frmOSAbre::btnLimpa_Click() {
    // Clears only the list of the tab shown (the first list in the one-list layout), then sums the
    // totals again.
    listOfTab(tabItems_->currentIndex())->clear();
    SomarItems();
}

void frmOSAbre::btnVoltar_Click() { unload(); }

// ---- item entry ---------------------------------------------------------------------

ItemEntry::Fields frmOSAbre::entryFields() const { return row_.fields(); }

void frmOSAbre::txtCodPeca_LostFocus() {
    // foundPartCode_ changes only when the lookup returns a code; btnItemAdd_Click accepts a code
    // only while the field still holds that exact text.
    if (const auto code = ItemEntry::lookupPart(entryFields())) foundPartCode_ = *code;
}

void frmOSAbre::txtQuantidade_GotFocus() { ItemEntry::quantityGotFocus(row_.txtQuantidade); }

void frmOSAbre::txtQuantidade_LostFocus() { ItemEntry::quantityLostFocus(row_.txtQuantidade); }

void frmOSAbre::btnMarcaAdd_Click() { ItemEntry::rememberDescription(row_.txtDescricao); }

void frmOSAbre::btnMarcaRemove_Click() { ItemEntry::forgetDescription(row_.txtDescricao); }

void frmOSAbre::clearEntry() {
    ItemEntry::clear(entryFields());
    // Forgetting the found code makes a new code typed into the cleared row wait for its own
    // lookup.
    foundPartCode_.clear();
}

void frmOSAbre::btnItemAdd_Click() {
    // A refused line gives nullopt; checkLine is taken to report why itself, since nothing more is
    // said here.
    const auto line = ItemEntry::checkLine(entryFields(), 200);
    if (!line) return;
    const QString& description = line->description;

    const QString codeText = row_.txtCodPeca->text();
    const bool coded = !codeText.isEmpty();
    const QString kind = row_.txtCodPeca->property(kTag).toString();
    // The destination comes from the layout, the tab shown, whether a code was typed and the kind
    // the lookup stored on the code field.
    const Items::Placement where =
        Items::placeNewItem(tabLayout(), tabItems_->currentIndex(), coded, kind);
    if (where == Items::Placement::RefusedTyped) {
        MsgBox(QStringLiteral("Somente Peças podem ser lançado aqui"), MsgButtons::OK,
               MsgIcon::Exclamation);
        FocusSelectAll(row_.txtCodPeca);
        return;
    }
    // A code is added only as the last lookup found it: a code typed over
    // since, or one that was never found, names no part.
    if (coded && (codeText != foundPartCode_ || where == Items::Placement::None)) {
        MsgBox(kCodigoNaoLocalizado, MsgButtons::OK, MsgIcon::Exclamation);
        FocusSelectAll(row_.txtCodPeca);
        return;
    }
    // A line without a code is saved with code 0 and, below, the typed-line letter.
    const qint64 code = coded ? codeText.toLongLong() : 0;

    // A material row carries no unit value, so it is added without summing the totals again.
    if (where == Items::Placement::Material) {
        lstMaterial_->addRow(Items::materialRow(code, row_.txtQuantidade->text(), description));
    } else {
        ListView* list = where == Items::Placement::Services     ? lstServicos_
                         : where == Items::Placement::Outsourced ? lstTercerizados_
                                                                 : Lista_;
        const double unitValue = line->unitValue;
        const int index = list->addRow(
            Items::LinhaItem(code, coded ? kind : Items::KindTyped, row_.txtQuantidade->text(),
                             description, unitValue, Items::lineTotal(line->quantity, unitValue)));
        list->ensureVisible(index);
        SomarItems();
    }
    clearEntry();
    row_.txtCodPeca->setFocus(Qt::OtherFocusReason);
}

void frmOSAbre::btnItemRemove_Click() {
    ListView* list = listOfTab(tabItems_->currentIndex());
    // A selected index of 0 means no row is selected and nothing is removed; the totals are summed
    // again in either case.
    if (const int i = list->selectedIndex()) list->removeItem(i);
    SomarItems();
}

void frmOSAbre::Lista_Insert() {
    const int i = Lista_->selectedIndex();
    // Without a selected row nothing is asked.
    if (!i) return;
    QStringList cells = Lista_->row(i);
    while (cells.size() < 6) cells << QString();

    QString answer = InputBox(QStringLiteral("Código"), QString(), cells[Items::ColCode]);
    // Each of the five prompts replaces its cell only when the answer is valid: a whole number for
    // the code, one of P, S or A for the kind, a readable number for quantity and unit value, any
    // nonempty text for the description. An empty or invalid answer keeps the old cell.
    if (const auto code = wholeNumber(answer)) cells[Items::ColCode] = PtBr::code(*code);

    answer = InputBox(QStringLiteral("Tipo:") + QChar(13) + QStringLiteral("P - Peça") + QChar(13) +
                          QStringLiteral("S - Serviços") + QChar(13) + QStringLiteral("A - Avulso"),
                      QString(), cells[Items::ColKind]);
    answer = PtBr::upper(answer);
    if (answer == Items::KindPart || answer == Items::KindService || answer == Items::KindTyped)
        cells[Items::ColKind] = answer;

    answer = InputBox(QStringLiteral("Quantidade"), QString(), cells[Items::ColQty]);
    if (Items::readNumber(answer)) cells[Items::ColQty] = answer;

    answer = InputBox(QStringLiteral("Descrição"), QString(), cells[Items::ColDesc]);
    if (!answer.isEmpty()) cells[Items::ColDesc] = PtBr::upper(answer);

    answer = InputBox(QStringLiteral("Valor Unitário"), QString(), cells[Items::ColUnit]);
    if (const auto v = Items::readNumber(answer)) cells[Items::ColUnit] = PtBr::money(*v);

    // The total is recomputed from the final cells: quantity 2 and unit 10,50 give 21.00 through
    // Items::lineTotal, formatted by PtBr::money; a cell that does not read counts as 0.
    const double qty = Items::readNumber(cells[Items::ColQty]).value_or(0);
    const double unit = Items::readNumber(cells[Items::ColUnit]).value_or(0);
    cells[Items::ColTotal] = PtBr::money(Items::lineTotal(qty, unit));
    for (int c = 0; c < 6; ++c) {
        // Column 0 is the row's own text and the others are subitems, so each is written through
        // its own call.
        if (c == 0)
            Lista_->setText(i, cells[c]);
        else
            Lista_->setSubItem(i, c, cells[c]);
    }
    SomarItems();
}

void frmOSAbre::btnPecaFind_Click() { ItemEntry::showPartsWindow(formName(), ModoBuscaPecaOS); }

void frmOSAbre::btnPecaAdd_Click() { ItemEntry::showPartsWindow(formName(), ModoNovaPecaOS); }

void frmOSAbre::btnAdicionar_Click() {
    // Each quick item goes through btnItemAdd_Click, so it passes the same checks and placement as
    // a single line.
    ItemEntry::addQuickItems(entryFields(), [this] { btnItemAdd_Click(); });
}

// ---- saving -------------------------------------------------------------------------

bool frmOSAbre::vehicleShown(qint64* codVeiculo) const {
    // Saving needs both a typed code and shown details; an empty make/model is taken to mean no
    // vehicle is shown.
    if (txtCodVeiculo_->text().isEmpty() || lblMarca_->text().isEmpty()) return false;
    // The field must still name the vehicle whose details are shown (a text
    // typed for the quick registration leaves an earlier vehicle on display).
    const auto typed = wholeNumber(txtCodVeiculo_->text());
    const auto shown = wholeNumber(lblCodVeiculo_->text());
    if (!typed || !shown || *typed != *shown) return false;
    *codVeiculo = *typed;
    return true;
}

void frmOSAbre::btnIncluir_Click() {
    qint64 codVeiculo = 0;
    // Every check below runs before the confirmation question, so a refused order asks nothing and
    // writes nothing.
    if (!vehicleShown(&codVeiculo)) {
        MsgBox(kCodigoVeiculoInvalido, MsgButtons::OK, MsgIcon::Exclamation);
        FocusSelectAll(txtCodVeiculo_);
        return;
    }
    // The client code comes from the hidden label set by the vehicle lookup, never from typed
    // text.
    const auto codCliente = wholeNumber(lblCodCliente_->text());
    if (!codCliente) {
        MsgBox(kCodigoClienteInvalido, MsgButtons::OK, MsgIcon::Exclamation);
        FocusSelectAll(txtCodVeiculo_);
        return;
    }
    // What the columns cannot hold is refused before anything is written.
    if (txtMecanico_->currentText().size() > OrderSave::MaxMecanico) {
        MsgBox(QStringLiteral("O Campo ultrapassou o limite máximo de caracteres (200)"),
               MsgButtons::OK, MsgIcon::Exclamation);
        FocusSelectAll(txtMecanico_);
        return;
    }
    bool itemsOk = true;
    QStringList badRow;
    const std::vector<OrderSave::Item> items = OrderSave::itemsFromLists(
        Lista_, lstServicos_, lstTercerizados_, lstMaterial_, tabLayout(), &itemsOk, &badRow);
    if (!itemsOk) {
        MsgBox(QStringLiteral("Item inválido na lista: ") + badRow.join(QStringLiteral(" | ")),
               MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    for (const OrderSave::Item& item : items) {
        // Descriptions are checked after all rows are read; the message shows the first 40
        // characters of the first one that is too long.
        if (item.descricao.size() > OrderSave::MaxItemDescription) {
            MsgBox(kDescricaoInvalida + QStringLiteral(": ") + item.descricao.left(40),
                   MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
    }

    if (MsgBox(QStringLiteral("Confirma Inclusão"), MsgButtons::YesNo, MsgIcon::Question) !=
        MsgResult::Yes)
        return;

    // The total as shown; emptied by "Limpar Campos", it is computed again.
    if (!Items::readNumber(lblTotal_->text())) SomarItems();
    OrderSave::Header header;
    header.codCliente = *codCliente;
    header.codVeiculo = codVeiculo;
    header.dataIn = QDateTime::currentDateTime();
    header.km = NullIfEmpty(txtKm_);
    header.observacao = NullIfEmpty(txtObs_);
    // Read in cents and converted back, so the header value is exact to the cent: "1.234,56" is
    // stored as 1234.56 if Items::readCents reads it so.
    header.valor = PtBr::fromCents(Items::readCents(lblTotal_->text()));
    header.descricao = NullIfEmpty(txtServicos_);
    header.mecanico = NullIfEmpty(txtMecanico_);

    const OrderSave::Result saved = OrderSave::saveNewOrder(BancoDados(), header, items);
    // A failed save leaves the lists and fields as they were, so the user can try again.
    if (!saved.ok()) {
        MsgBox(QStringLiteral("Não foi possível gravar a Ordem de Serviço. Nada foi gravado.") +
                   QChar(13) + saved.error,
               MsgButtons::OK, MsgIcon::Critical);
        return;
    }

    // The mode kept in Tag, not ModoAbertura, decides where the user goes next. The new number is
    // copied before unload, then passed to frmOSAltera's code field.
    if (property(kTag).toString().toInt() == ModoNovaOSAltera) {
        const qint64 n = saved.codigo;
        unload();
        if (Form* altera = Forms::get(QStringLiteral("frmOSAltera"))) {
            if (auto* field = altera->findChild<QLineEdit*>(QStringLiteral("txtCodOS"))) {
                field->setText(QString::number(n));
                Forms::show(altera);
                FocusSelectAll(field);
            }
        }
        return;
    }

    // Otherwise the window is reset for another order: fields, every list, the four totals at
    // "0,00", the kind on the entry fields and the found part code.
    ClearControls(this, true, true, false, true, false, false);
    for (ListView* l : {Lista_, lstServicos_, lstTercerizados_, lstMaterial_}) l->clear();
    for (QLabel* l : {lblTotal_, lblTotalP_, lblTotalS_, lblTotalT_})
        Items::setLabelText(l, QStringLiteral("0,00"));
    row_.txtCodPeca->setProperty(kTag, QString());
    row_.txtQuantidade->setProperty(kTag, QString());
    foundPartCode_.clear();
    FocusSelectAll(txtCodVeiculo_);
}
