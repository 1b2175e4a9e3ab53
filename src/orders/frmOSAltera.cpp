/*
 * Loads a stored service order by its number and writes the operator's changes back to it: the
 * header fields, the items one by one, the client and the whole order's deletion. Everything
 * starts at txtCodOS_LostFocus, which shows the order, fills the item lists through PreencheLista
 * and records loadedOrder_ and loadedMarks_. Later writes go to loadedOrder_, and the header save
 * also passes the marks read at load. Each list row carries the stored item's code as its tag, and
 * adding, editing and removing items use that tag. When the store answers that the order was
 * closed or its items changed elsewhere, showOrderAgain reloads the window from what is stored.
 * writingCode_ keeps the window's own writes into the code field from starting a second load.
 */
#include "orders/frmOSAltera.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "orders/CostCalc.h"
#include "orders/ItemEntry.h"
#include "orders/ItemTabs.h"
#include "orders/Items.h"
#include "orders/OrderEdit.h"
#include "orders/OrderQuery.h"
#include "platform/Dialogs.h"
#include "platform/FocusFilter.h"
#include "platform/Forms.h"
#include "platform/KeyRule.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "registers/HandBack.h"

VELUTRA_REGISTER_FORM(frmOSAltera)

namespace {

using PtBr::wholeNumber;

// Name of the dynamic property on txtCodPeca that holds the kind letter of the part last found;
// btnItemAdd_Click reads it as the new item's kind, and every clearing of the strip empties it.
const char* const kTag = "Tag";

// Messages shared by several handlers: an order number that is empty or does not parse, and a
// write refused by the data file.
const QString kCodigoInvalido = QStringLiteral("Código da Ordem de Serviço Inválida");
const QString kErroGravacao =
    QStringLiteral("Não foi possível gravar no arquivo de dados. Nada foi alterado.");

// Every read-only value of the window (vehicle, client, totals, calculator results) is built
// through this one helper, so they all look alike.
QLabel* value(QWidget* parent, const QString& name) {
    return WindowBuild::valuePanel(parent, name, 60);
}

// Used both for a header column that overflows and for an edited item description longer than the
// description column allows.
QString tooLong(int size) {
    return QStringLiteral("O Campo ultrapassou o limite máximo de caracteres (%1)").arg(size);
}

// Every warning of the window is an exclamation box with a single OK button.
void warn(const QString& text) { MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation); }
// A refusal: the reason, then the field at fault with its text selected.
void refuse(const QString& text, QWidget* field) {
    warn(text);
    FocusSelectAll(field);
}

// A "Sim" and a "Não" option side by side in `box`, its whole content.
void yesNo(QWidget* box, QRadioButton*& sim, const char* simName, QRadioButton*& nao,
           const char* naoName) {
    // Both buttons get `box` as their parent. Qt's auto-exclusive radio buttons therefore form one
    // choice per box, and the "paid" and "open" pairs do not clear each other.
    sim = new QRadioButton(QStringLiteral("Sim"), box);
    sim->setObjectName(QString::fromLatin1(simName));
    nao = new QRadioButton(QStringLiteral("Não"), box);
    nao->setObjectName(QString::fromLatin1(naoName));
    // Zero margins keep the pair aligned with the single-line fields in the header grid.
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(sim);
    row->addWidget(nao);
}

}  // namespace

// Builds the widgets and layouts, then wires tab order, key rules, focus hooks and clicks. Nothing
// is loaded here: Form_Load sets defaults and list columns, and an order appears only once a code
// is entered.
frmOSAltera::frmOSAltera() {
    setObjectName(QStringLiteral("frmOSAltera"));
    // The captions are the window's "Rotulos" array, each with its number.
    const auto caption = [this](int index, const QString& text) {
        // Captions are numbered by their place in "Rotulos" rather than by their position in the
        // layout, so the numbers skip around in the grid below.
        return ItemEntry::caption(this, index, text);
    };

    // ---- order number and vehicle ----
    txtCodOS_ = WindowBuild::lineEdit(this, QStringLiteral("txtCodOS"), 7);
    // The find and add buttons stay local: only their click and the find/add key rule set below
    // refer to them.
    auto* btnOSFind =
        WindowBuild::pushButton(this, QStringLiteral("btnOSFind"), QStringLiteral("..."));
    auto* btnOSAdd = WindowBuild::pushButton(this, QStringLiteral("btnOSAdd"), QStringLiteral("+"));
    lblCodVeiculo_ = value(this, QStringLiteral("lblCodVeiculo"));
    lblMarca_ = value(this, QStringLiteral("lblMarca"));
    lblAno_ = value(this, QStringLiteral("lblAno"));
    lblPlacas_ = value(this, QStringLiteral("lblPlacas"));
    lblCombustivel_ = value(this, QStringLiteral("lblCombustivel"));
    lblCor_ = value(this, QStringLiteral("lblCor"));

    // ---- totals (captions 7 to 10: the third subtotal's caption is element 10) ----
    lblTotal_ = value(this, QStringLiteral("lblTotal"));
    // The four totals are members because SomarItems rewrites them from the lists and the writes
    // read lblTotal_ back as the order's value.
    lblTotalP_ = value(this, QStringLiteral("lblTotalP"));
    lblTotalS_ = value(this, QStringLiteral("lblTotalS"));
    lblTotalT_ = value(this, QStringLiteral("lblTotalT"));
    auto* totals = new QHBoxLayout;
    totals->addWidget(caption(7, QStringLiteral("Valor Total:")));
    totals->addWidget(lblTotal_);
    totals->addWidget(caption(8, QStringLiteral("T.P.:")));
    totals->addWidget(lblTotalP_);
    totals->addWidget(caption(9, QStringLiteral("T.S.:")));
    totals->addWidget(lblTotalS_);
    // Kept as a member because Form_Load hands this caption to Items::applyLayout together with
    // the layout choice.
    rotuloTT_ = caption(10, QStringLiteral("T.T.:"));
    totals->addWidget(rotuloTT_);
    totals->addWidget(lblTotalT_);
    // Totals start as "0,00" and line up on the right like money.
    for (QLabel* l : {lblTotal_, lblTotalP_, lblTotalS_, lblTotalT_}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setText(QStringLiteral("0,00"));
    }

    // ---- header fields and client ----
    txtKm_ = WindowBuild::lineEdit(this, QStringLiteral("txtKm"), 10);
    txtObs_ = WindowBuild::lineEdit(this, QStringLiteral("txtObs"), 250);
    lblCodCliente_ = value(this, QStringLiteral("lblCodCliente"));
    // The client code is kept here but never shown; btnInfoCliente_Click reads it to open the
    // client's details.
    lblCodCliente_->hide();
    lblNome_ = value(this, QStringLiteral("lblNome"));
    // The filter sends a double click on the client name to eventFilter, which opens the client
    // change in lblNome_DblClick.
    lblNome_->installEventFilter(this);
    lblFone1_ = value(this, QStringLiteral("lblFone1"));
    lblCelular_ = value(this, QStringLiteral("lblCelular"));
    txtDataPg_ = WindowBuild::lineEdit(this, QStringLiteral("txtDataPg"), 10);
    txtFormaPg_ = WindowBuild::lineEdit(this, QStringLiteral("txtFormaPg"), 200);
    // OptSim1_/optNao1_ hold the "paid" mark and optSim2_/optNao2_ the "open" mark;
    // btnIncluir_Click reads only the "Sim" button of each pair.
    auto* pago = new QWidget(this);
    yesNo(pago, OptSim1_, "OptSim1", optNao1_, "optNao1");
    auto* Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    yesNo(Picture1, optSim2_, "optSim2", optNao2_, "optNao2");
    txtMecanico_ = ItemEntry::editableCombo(this, "txtMecanico");
    auto* btnMecAdd =
        WindowBuild::pushButton(this, QStringLiteral("btnMecAdd"), QStringLiteral("+"));
    auto* btnMecRemove =
        WindowBuild::pushButton(this, QStringLiteral("btnMecRemove"), QStringLiteral("-"));
    auto* btnInfoCliente =
        WindowBuild::pushButton(this, QStringLiteral("btnInfoCliente"), QStringLiteral("?"));
    auto* btnInfoVeiculo =
        WindowBuild::pushButton(this, QStringLiteral("btnInfoVeiculo"), QStringLiteral("?"));

    // ---- the header's grid: each field after its caption ----
    auto* head = new QGridLayout;
    // Column 0 holds captions and column 1 holds fields. A second caption and field of the same
    // row go in columns 2 and 3, and the info buttons sit in column 4.
    head->addWidget(caption(0, QStringLiteral("Código O.S.:")), 0, 0);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(txtCodOS_);
    codeRow->addWidget(btnOSFind);
    codeRow->addWidget(btnOSAdd);
    head->addLayout(codeRow, 0, 1);
    // Row, column, the caption's number in "Rotulos", the caption, the field
    // and the columns it spans.
    // clang-format off
    const struct {
        // A table row places its caption at (row, col) and its field at (row, col + 1) across
        // `span` columns; only Observações spans the three columns up to the info buttons.
        int row, col, rotulo;
        const char* caption;
        QWidget* field;
        int span;
    } fields[] = {
        {0, 2, 1, "Código Veículo:", lblCodVeiculo_, 1},
        {1, 0, 2, "Marca/Modelo:", lblMarca_, 1},
        {1, 2, 3, "Ano:", lblAno_, 1},
        {2, 0, 4, "Placas:", lblPlacas_, 1},
        {2, 2, 5, "Combustível:", lblCombustivel_, 1},
        {3, 0, 6, "Cor:", lblCor_, 1},
        {3, 2, 11, "KM:", txtKm_, 1},
        {4, 0, 12, "Observações:", txtObs_, 3},
        {5, 0, 13, "Nome Cliente:", lblNome_, 1},
        {6, 0, 14, "Fone1:", lblFone1_, 1},
        {6, 2, 15, "Cel.:", lblCelular_, 1},
        {7, 0, 16, "Data Pg.:", txtDataPg_, 1},
        {7, 2, 17, "Forma Pagto.:", txtFormaPg_, 1},
        {8, 0, 18, "O.S. Pago?:", pago, 1},
        {8, 2, 19, "O.S. Aberta?:", Picture1, 1},
    };
    // clang-format on
    for (const auto& f : fields) {
        // Captions are built with their Rotulos number so that the numbering matches the window's
        // array regardless of grid position.
        head->addWidget(caption(f.rotulo, QString::fromUtf8(f.caption)), f.row, f.col);
        head->addWidget(f.field, f.row, f.col + 1, 1, f.span);
    }
    // Widgets that do not follow the caption/field pattern: the two info buttons, the hidden
    // client code and the mechanic row with its add and remove buttons.
    head->addWidget(btnInfoVeiculo, 3, 4);
    head->addWidget(lblCodCliente_, 5, 2);
    head->addWidget(btnInfoCliente, 5, 4);
    head->addWidget(caption(20, QStringLiteral("Mec. Resp.:")), 9, 0);
    auto* mecRow = new QHBoxLayout;
    mecRow->addWidget(txtMecanico_, 1);
    mecRow->addWidget(btnMecAdd);
    mecRow->addWidget(btnMecRemove);
    head->addLayout(mecRow, 9, 1, 1, 3);

    // ---- item tabs and calculator ----
    tabItems_ = new QTabWidget(this);
    tabItems_->setObjectName(QStringLiteral("tabItems"));
    // buildItemTabs sets Lista_, lstServicos_, lstTercerizados_ and lstMaterial_. The connections
    // at the end of the constructor and Form_Load use those lists, so it has to run here.
    buildItemTabs();

    // ---- item strip ----
    txtCodPeca_ = WindowBuild::lineEdit(this, QStringLiteral("txtCodPeca"), 15);
    txtQuantidade_ = WindowBuild::lineEdit(this, QStringLiteral("txtQuantidade"), 10);
    txtValor_ = WindowBuild::lineEdit(this, QStringLiteral("txtValor"), 10);
    txtDescricao_ = ItemEntry::editableCombo(this, "txtDescricao");
    auto* btnPecaFind = ItemEntry::smallButton(this, "btnPecaFind", "...");
    auto* btnPecaAdd = ItemEntry::smallButton(this, "btnPecaAdd", "+");
    auto* btnMarcaAdd = ItemEntry::smallButton(this, "btnMarcaAdd", "+");
    auto* btnMarcaRemove = ItemEntry::smallButton(this, "btnMarcaRemove", "-");
    // Item add and remove are members because loading a closed order disables them along with the
    // save button.
    btnItemAdd_ =
        WindowBuild::pushButton(this, QStringLiteral("btnItemAdd"), QStringLiteral("Adicionar"));
    btnItemRemove_ =
        WindowBuild::pushButton(this, QStringLiteral("btnItemRemove"), QStringLiteral("Remover"));
    // Fields wide enough to read what is typed: the strip shares one row with
    // the description box.
    txtCodPeca_->setMinimumWidth(110);
    txtQuantidade_->setMinimumWidth(80);
    txtValor_->setMinimumWidth(90);
    txtDescricao_->setMinimumWidth(160);
    auto* strip = new QHBoxLayout;
    strip->addWidget(new QLabel(QStringLiteral("Código:"), this));
    strip->addWidget(txtCodPeca_);
    strip->addWidget(btnPecaFind);
    strip->addWidget(btnPecaAdd);
    strip->addWidget(new QLabel(QStringLiteral("Qtde.:"), this));
    strip->addWidget(txtQuantidade_);
    strip->addWidget(new QLabel(QStringLiteral("V. Unit.:"), this));
    strip->addWidget(txtValor_);
    strip->addWidget(new QLabel(QStringLiteral("Descrição:"), this));
    strip->addWidget(txtDescricao_, 1);
    strip->addWidget(btnMarcaAdd);
    strip->addWidget(btnMarcaRemove);
    strip->addWidget(btnItemAdd_);
    strip->addWidget(btnItemRemove_);

    // ---- window buttons ----
    btnIncluir_ =
        WindowBuild::pushButton(this, QStringLiteral("btnIncluir"), QStringLiteral("Alterar"));
    auto* btnExcluir =
        WindowBuild::pushButton(this, QStringLiteral("btnExcluir"), QStringLiteral("Excluir"));
    auto* btnCancelar = WindowBuild::pushButton(this, QStringLiteral("btnCancelar"),
                                                QStringLiteral("Limpar Campos"));
    auto* btnVoltar =
        WindowBuild::pushButton(this, QStringLiteral("btnVoltar"), QStringLiteral("Voltar"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnIncluir_);
    buttons->addWidget(btnExcluir);
    buttons->addWidget(btnCancelar);
    buttons->addStretch(1);
    buttons->addWidget(btnVoltar);

    // From top to bottom: header, item strip, the tabs (which take the spare height), totals and
    // the window buttons.
    auto* main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addLayout(strip);
    main->addWidget(tabItems_, 1);
    main->addLayout(totals);
    main->addLayout(buttons);

    // ---- behaviour ----
    QWidget* order[] = {txtCodOS_,      txtKm_,         txtObs_,    txtDataPg_,    txtFormaPg_,
                        OptSim1_,       optNao1_,       optSim2_,   optNao2_,      txtMecanico_,
                        txtCodPeca_,    txtQuantidade_, txtValor_,  txtDescricao_, btnItemAdd_,
                        btnItemRemove_, btnIncluir_,    btnExcluir, btnCancelar,   btnVoltar};
    // Tab moves through the editable header fields, then the item strip, then the window buttons;
    // the find/add buttons and the read-only values are left out.
    WindowBuild::chainTabOrder(order);

    // Key behaviour for the whole window, with Enter passing through pickers. The find/add pairs
    // are bound to the code and part fields, and entry in the numeric fields is limited, with
    // masks on the payment date and unit value.
    KeyRule::install(this, {.enterPassesPickers = true});
    FocusFilter::buttonsTakeFocus(this);
    KeyRule::setFindAdd(txtCodOS_, btnOSFind, btnOSAdd);
    KeyRule::setFindAdd(txtCodPeca_, btnPecaFind, btnPecaAdd);
    InstallKeyPressNumeric(txtCodOS_, false);
    InstallKeyPressNumeric(txtQuantidade_, true);
    InstallKeyPressNumeric(txtValor_, true);
    InstallKeyPressNumeric(txtDataPg_, false);
    InstallMaskInput(txtDataPg_, MaskData);
    InstallMaskInput(txtValor_, MaskValor);
    InstallComboAutoComplete(txtDescricao_);

    // Focus hooks: leaving the order code loads the order and leaving the part code looks the part
    // up. The quantity field is prepared on entry and checked on exit, and the value field selects
    // its text on entry.
    FocusFilter::onLostFocus(txtCodOS_, [this] { txtCodOS_LostFocus(); });
    FocusFilter::onLostFocus(txtCodPeca_, [this] { txtCodPeca_LostFocus(); });
    FocusFilter::onGotFocus(txtQuantidade_, [this] { txtQuantidade_GotFocus(); });
    FocusFilter::onLostFocus(txtQuantidade_, [this] { txtQuantidade_LostFocus(); });
    FocusFilter::onGotFocus(txtValor_, [this] { txtValor_->selectAll(); });
    // Catches codes written in by other windows; typed codes are loaded in txtCodOS_LostFocus
    // instead.
    connect(txtCodOS_, &QLineEdit::textChanged, this, [this] { onCodeChanged(); });

    connect(btnOSFind, &QPushButton::clicked, this, [this] { btnOSFind_Click(); });
    connect(btnOSAdd, &QPushButton::clicked, this, [this] { btnOSAdd_Click(); });
    connect(btnPecaFind, &QPushButton::clicked, this, [this] { btnPecaFind_Click(); });
    connect(btnPecaAdd, &QPushButton::clicked, this, [this] { btnPecaAdd_Click(); });
    connect(btnMarcaAdd, &QPushButton::clicked, this, [this] { btnMarcaAdd_Click(); });
    connect(btnMarcaRemove, &QPushButton::clicked, this, [this] { btnMarcaRemove_Click(); });
    connect(btnItemAdd_, &QPushButton::clicked, this, [this] { btnItemAdd_Click(); });
    connect(btnItemRemove_, &QPushButton::clicked, this, [this] { btnItemRemove_Click(); });
    connect(btnIncluir_, &QPushButton::clicked, this, [this] { btnIncluir_Click(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluir_Click(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelar_Click(); });
    connect(btnVoltar, &QPushButton::clicked, this, [this] { btnVoltar_Click(); });
    connect(btnMecAdd, &QPushButton::clicked, this, [this] { btnMecAdd_Click(); });
    connect(btnMecRemove, &QPushButton::clicked, this, [this] { btnMecRemove_Click(); });
    connect(btnInfoCliente, &QPushButton::clicked, this, [this] { btnInfoCliente_Click(); });
    connect(btnInfoVeiculo, &QPushButton::clicked, this, [this] { btnInfoVeiculo_Click(); });
    // Insert edits and Delete removes a row of the three six-column lists; the
    // consumables list has neither key.
    for (ListView* list : {Lista_, lstServicos_, lstTercerizados_}) {
        // editItem receives the list that raised the key. Delete ignores its row argument and goes
        // through btnItemRemove_Click, which acts on the selected row of the current tab's list.
        connect(list, &ListView::insertPressed, this, [this, list](int) { editItem(list); });
        connect(list, &ListView::deletePressed, this, [this](int) { btnItemRemove_Click(); });
    }
}

// ItemTabs::build creates the item tabs with their lists and the services description field; the
// cost calculator is then added as the "Custos" tab.
void frmOSAltera::buildItemTabs() {
    txtServicos_ = WindowBuild::lineEdit(this, QStringLiteral("txtServicos"), 255);
    ItemTabs::build(tabItems_, this, txtServicos_, QStringLiteral("Material de Consumo"), "Lista",
                    Lista_, lstServicos_, lstTercerizados_, lstMaterial_);
    auto* custos = new QWidget;
    custos->setObjectName(QStringLiteral("tabCustos"));
    buildCalculator(custos);
    tabItems_->addTab(custos, QStringLiteral("Custos"));
}

// Built on the given page: the labour box on the left and the cost rows on the right, with
// Calcular on the total row.
void frmOSAltera::buildCalculator(QWidget* page) {
    txtHorasTrabalhadas_ = WindowBuild::lineEdit(page, QStringLiteral("txtHorasTrabalhadas"), 10);
    lblValorMO_ = value(page, QStringLiteral("lblValorMO"));
    lblTotalMO_ = value(page, QStringLiteral("lblTotalMO"));
    txtCustoPecas_ = WindowBuild::lineEdit(page, QStringLiteral("txtCustoPecas"), 10);
    txtPDespesa_ = WindowBuild::lineEdit(page, QStringLiteral("txtPDespesa"), 10);
    lblDespesasAdmin_ = value(page, QStringLiteral("lblDespesasAdmin"));
    txtPTaxaLucro_ = WindowBuild::lineEdit(page, QStringLiteral("txtPTaxaLucro"), 10);
    lblLucro_ = value(page, QStringLiteral("lblLucro"));
    txtPISS_ = WindowBuild::lineEdit(page, QStringLiteral("txtPISS"), 10);
    lblISS_ = value(page, QStringLiteral("lblISS"));
    txtPSimples_ = WindowBuild::lineEdit(page, QStringLiteral("txtPSimples"), 10);
    lblSimples_ = value(page, QStringLiteral("lblSimples"));
    lblCustoTotal_ = value(page, QStringLiteral("lblCustoTotal"));
    auto* btnCalcular =
        WindowBuild::pushButton(page, QStringLiteral("btnCalcular"), QStringLiteral("Calcular"));
    connect(btnCalcular, &QPushButton::clicked, this, [this] { btnCalcular_Click(); });

    auto* mo = new QGroupBox(QStringLiteral("Mão de Obra:"), page);
    auto* mg = new QGridLayout(mo);
    mg->addWidget(new QLabel(QStringLiteral("Horas Trabalhadas:"), mo), 0, 0);
    mg->addWidget(txtHorasTrabalhadas_, 0, 1);
    mg->addWidget(new QLabel(QStringLiteral("Valor Hora M.O.:"), mo), 1, 0);
    mg->addWidget(lblValorMO_, 1, 1);
    mg->addWidget(new QLabel(QStringLiteral("Total M.O.:"), mo), 2, 0);
    mg->addWidget(lblTotalMO_, 2, 1);

    auto* g = new QGridLayout;
    // A row is a caption, an input in column 1 and an optional result in column 2; the parts-cost
    // row has no result of its own.
    const auto row = [&](int r, const QString& text, QWidget* box, QWidget* result) {
        g->addWidget(new QLabel(text, page), r, 0);
        g->addWidget(box, r, 1);
        if (result) g->addWidget(result, r, 2);
    };
    row(0, QStringLiteral("Custos de Peças:"), txtCustoPecas_, nullptr);
    row(1, QStringLiteral("Despesas Admin.:"), txtPDespesa_, lblDespesasAdmin_);
    row(2, QStringLiteral("Taxa de Lucro:"), txtPTaxaLucro_, lblLucro_);
    row(3, QStringLiteral("ISS:"), txtPISS_, lblISS_);
    row(4, QStringLiteral("Simples:"), txtPSimples_, lblSimples_);
    // The total row has the result label in the input column and Calcular in the result column.
    row(5, QStringLiteral("Valor Total:"), lblCustoTotal_, btnCalcular);

    auto* l = new QHBoxLayout(page);
    l->addWidget(mo);
    l->addLayout(g, 1);
}

// ---- opening, loading, listing, clearing ----------------------------------------------

void frmOSAltera::Form_Load() {
    // Calculator defaults.
    txtHorasTrabalhadas_->setText(QStringLiteral("1"));
    // The labour hour value is a label, so the operator cannot change it here. The percentages and
    // hours are editable texts that CostCalc parses when Calcular is pressed.
    lblValorMO_->setText(QStringLiteral("18,60"));
    txtPDespesa_->setText(QStringLiteral("18"));
    txtPTaxaLucro_->setText(QStringLiteral("60"));
    txtPISS_->setText(QStringLiteral("00"));
    txtPSimples_->setText(QStringLiteral("00"));

    // NomeEmpresa is placed before the window's role in the title.
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Altera Ordem de Serviço]"));
    CentreForm(this, 0);

    // The layout setting is read once at load. From then on tabLayout() reads the layout from what
    // tabItems_ shows, and all placement and summing follow that.
    const bool tabs = Items::isTabLayout(Items::currentLayout());
    Items::applyLayout(tabItems_, rotuloTT_, tabs, false);
    tabItems_->setCurrentIndex(0);
    // The tab at index 4 stays disabled whatever the layout.
    tabItems_->setTabEnabled(4, false);

    // The three item lists share the six-column item layout that editItem and the Items::Col
    // indices rely on; consumables have their own shorter columns.
    for (ListView* l : {Lista_, lstServicos_, lstTercerizados_}) Items::setupItemColumns(l);
    Items::setupMaterialColumns(lstMaterial_);

    // The description and mechanic combos are filled from their stored text lists.
    ComboTexts(txtDescricao_, ListaDescricaoItens, 1);
    ComboTexts(txtMecanico_, ListaMecanicos, 1);
}

// Decided by what the tab widget shows, not by the stored setting, so the window stays consistent
// with itself after Form_Load.
bool frmOSAltera::tabLayout() const { return Items::tabLayoutShown(tabItems_); }

// The lists, the four total labels and the layout flag, in the order Items::WindowLists takes
// them; this is the bundle the Items helpers work on.
Items::WindowLists frmOSAltera::lists() const {
    return {Lista_,     lstServicos_, lstTercerizados_, lstMaterial_, lblTotal_,
            lblTotalP_, lblTotalS_,   lblTotalT_,       tabLayout()};
}

// The totals are always recomputed from the rows on screen, never kept as running sums.
void frmOSAltera::SomarItems() { Items::SomarItems(lists()); }

// QLineEdit::setText leaves the field unmodified, so onCodeChanged would load again without the
// flag. For example, txtCodOS_LostFocus writes the normalized code through here, and an unguarded
// write would start a second, nested load.
void frmOSAltera::setCodeText(const QString& text) {
    writingCode_ = true;
    txtCodOS_->setText(text);
    writingCode_ = false;
}

void frmOSAltera::onCodeChanged() {
    // A number written into the field by another window (a pick in the order
    // query, its alter button, a new order saved for alteration) is loaded at
    // once, so the window never shows one number over another order's data.
    // Typing is loaded when the field is left.
    if (writingCode_ || txtCodOS_->isModified()) return;
    // A code field emptied from outside loads nothing and leaves the window as it is.
    if (txtCodOS_->text().isEmpty()) return;
    txtCodOS_LostFocus();
}

// Empties the window and forgets the order. With loadedOrder_ at 0, item add refuses and item
// remove does nothing. The flag keeps the clearing of the code field out of onCodeChanged.
void frmOSAltera::clearWindow() {
    writingCode_ = true;
    ClearControls(this, true, true, false, false, false, false);
    writingCode_ = false;
    // The lists, the part's kind tags and resolvedCode_ are cleared by hand after ClearControls.
    for (ListView* l : {Lista_, lstServicos_, lstTercerizados_, lstMaterial_}) l->clear();
    txtCodPeca_->setProperty(kTag, QString());
    txtQuantidade_->setProperty(kTag, QString());
    resolvedCode_.clear();
    loadedOrder_ = 0;
    loadedMarks_ = {};
}

// Loads the order named by the field and shows it. On success the window's state (loadedOrder_,
// loadedMarks_, lists, totals) describes that order. On a bad code it refuses, and when the order
// is not found it clears the window.
void frmOSAltera::txtCodOS_LostFocus() {
    const QString typed = txtCodOS_->text();
    // An empty field is ignored, so leaving it empty keeps whatever order is shown.
    if (typed.isEmpty()) return;
    // Only a whole number is accepted; text such as "12a" is refused and left selected.
    const auto code = wholeNumber(typed);
    if (!code) {
        refuse(QStringLiteral("Código da O.S. Inválido"), txtCodOS_);
        return;
    }
    const auto ordem = OrderEdit::load(BancoDados(), *code);
    if (!ordem) {
        warn(QStringLiteral("Código da O.S. não localizado"));
        // An order that is not found clears everything, including the totals, so no earlier
        // order's data stays under the new number.
        clearWindow();
        txtCodOS_->setFocus();
        for (QLabel* l : {lblTotal_, lblTotalP_, lblTotalS_, lblTotalT_})
            l->setText(QStringLiteral("0,00"));
        return;
    }
    const auto& o = *ordem;
    // The field is rewritten in the code's display form through setCodeText, which keeps the
    // rewrite from starting another load.
    setCodeText(PtBr::code(*code));
    // These two values are what later writes rely on: every item and header write goes to
    // loadedOrder_, and the header save passes loadedMarks_ to detect a closing made elsewhere.
    loadedOrder_ = *code;
    loadedMarks_ = o.marks();
    lblCodVeiculo_->setText(PtBr::code(o.codVeiculo));
    lblMarca_->setText(o.marcaModelo);
    lblAno_->setText(o.ano);
    lblPlacas_->setText(o.placas);
    lblCombustivel_->setText(o.combustivel);
    lblCor_->setText(o.cor);
    txtKm_->setText(o.km);
    txtObs_->setText(o.observacao);
    lblCodCliente_->setText(QString::number(o.codCliente));
    lblNome_->setText(o.nome);
    lblFone1_->setText(o.fone1);
    lblCelular_->setText(o.celular);
    // The stored order value is shown first; the SomarItems at the end replaces it with the sum of
    // the listed rows.
    lblTotal_->setText(PtBr::money(o.valor));
    txtDataPg_->setText(o.dataPagto);
    txtFormaPg_->setText(o.formaPagto);
    (o.pago ? OptSim1_ : optNao1_)->setChecked(true);
    (o.emAberto ? optSim2_ : optNao2_)->setChecked(true);
    // A closed order disables save, add and remove. The lists' Insert and Delete keys still reach
    // editItem and btnItemRemove_Click, where mayChangeItems offers to reopen the order.
    for (QPushButton* b : {btnIncluir_, btnItemRemove_, btnItemAdd_}) b->setEnabled(o.emAberto);
    txtServicos_->setText(o.descricao);
    txtMecanico_->setEditText(o.mecanico);
    PreencheLista(static_cast<qint32>(*code));
    // The totals are recomputed from the rows PreencheLista has just placed.
    SomarItems();
}

// Distributes the stored items of the order over the lists. Each row's tag is set to the stored
// item code, which edits and removals use.
void frmOSAltera::PreencheLista(qint32 codOS) {
    (void)codOS;  // the field names the order, as for every other statement here
    // The order is read again from the field; the parameter is not used.
    const auto code = wholeNumber(txtCodOS_->text());
    const bool tabs = tabLayout();
    QVector<QStringList> rows[4];
    QVector<qint64> tags[4];
    if (code) {
        for (const OrderQuery::Item& it : OrderQuery::items(BancoDados(), *code)) {
            // Where an item goes depends on its stored kind and on whether the four tabbed lists
            // are shown.
            const Items::ListKind where = Items::listForSavedKind(it.psa, tabs);
            const int k = static_cast<int>(where);
            // Consumables are shown without unit value or line total.
            if (where == Items::ListKind::Material) {
                rows[k].push_back(Items::materialRow(it.codPeca, it.quantityText(), it.descricao));
            } else {
                // With tabs, other-service and outsourced items show the typed-item letter, since
                // their tab already tells them apart. The shown letter then differs from the
                // stored one, which is why editItem writes a kind only when the operator changes
                // it.
                QString kind = it.psa;
                if (tabs && (kind == Items::KindOtherService || kind == Items::KindOutsourced))
                    kind = Items::KindTyped;
                rows[k].push_back(Items::LinhaItem(it.codPeca, kind, it.quantityText(),
                                                   it.descricao, it.valorUnit, it.lineTotal()));
            }
            // tags[k] stays parallel to rows[k]: the i-th tag belongs to the i-th row of the same
            // list.
            tags[k].push_back(it.codigo);
        }
    }
    ListView* lists[4] = {Lista_, lstServicos_, lstTercerizados_, lstMaterial_};
    for (int k = 0; k < 4; ++k) {
        // Without the tab layout only Lista_ is written; the other three lists are left as they
        // are.
        if (!tabs && k > 0) continue;
        lists[k]->setRows(rows[k]);
        // Rows are numbered from 1 (0 means no selection elsewhere in this window), so tag i
        // belongs to row i + 1.
        for (int i = 0; i < tags[k].size(); ++i)
            lists[k]->setTag(i + 1, QString::number(tags[k][i]));
    }
    if (tabs) SomarItems();
}

// Empties the window and leaves the focus on the selected order code, ready for the next number.
void frmOSAltera::btnCancelar_Click() {
    FocusSelectAll(txtCodOS_);
    clearWindow();
    lblTotal_->setText(QStringLiteral("0,00"));
    txtMecanico_->setEditText(QString());
}

void frmOSAltera::btnVoltar_Click() { unload(); }

// ModoAbertura tells the order query which use it was opened for; the chosen number comes back
// through txtCodOS_, where onCodeChanged loads it.
void frmOSAltera::btnOSFind_Click() {
    ModoAbertura = ModoBuscaOSAltera;
    Forms::show(QStringLiteral("frmOSConsulta"));
}

// The new order is opened in the order-opening window, and the number it saves comes back into
// txtCodOS_ for alteration.
void frmOSAltera::btnOSAdd_Click() {
    ModoAbertura = ModoNovaOSAltera;
    Forms::show(QStringLiteral("frmOSAbre"));
}

// ---- item strip ----------------------------------------------------------------------------

void frmOSAltera::btnPecaFind_Click() {
    // The parts register is told that this window asked, so the part it hands back is written into
    // this window's part code field.
    ModoAbertura = ModoBuscaPecaOS;
    HandBack::setPartsAsker(QStringLiteral("frmOSAltera"));
    Forms::show(QStringLiteral("frmCadaPecas"));
}

void frmOSAltera::btnPecaAdd_Click() {
    ModoAbertura = ModoNovaPecaOS;
    HandBack::setPartsAsker(QStringLiteral("frmOSAltera"));
    Forms::show(QStringLiteral("frmCadaPecas"));
}

// Looks up the typed part. On success the strip is filled through ItemEntry and the code text is
// remembered, so btnItemAdd_Click can tell whether the field still names the part found.
void frmOSAltera::txtCodPeca_LostFocus() {
    const QString typed = txtCodPeca_->text();
    if (typed.isEmpty()) return;
    // The typed text is a part's code (its leading number) or its external code.
    const auto code =
        ItemEntry::lookupPart({txtCodPeca_, txtQuantidade_, txtDescricao_, txtValor_});
    // A failed lookup leaves resolvedCode_ unchanged; btnItemAdd_Click then refuses because the
    // field no longer matches it.
    if (!code) return;
    resolvedCode_ = *code;
    // The quantity field is prepared as if it had gained focus, and its text is selected for
    // overtyping.
    txtQuantidade_GotFocus();
    txtQuantidade_->selectAll();
}

void frmOSAltera::txtQuantidade_GotFocus() { ItemEntry::quantityGotFocus(txtQuantidade_); }

void frmOSAltera::txtQuantidade_LostFocus() { ItemEntry::quantityLostFocus(txtQuantidade_); }

// Maps a tab index to its list under the current layout.
ListView* frmOSAltera::listOfTab(int tab) const { return ItemTabs::listOfTab(lists(), tab); }

// Validates the strip, places the row in the right list and sums, then writes the item. When the
// write fails the row is taken off the list again; when the order was closed or changed elsewhere,
// the window is reloaded instead.
void frmOSAltera::btnItemAdd_Click() {
    // No order loaded (window cleared or the code was never found): nothing to add to.
    if (loadedOrder_ == 0) {
        refuse(kCodigoInvalido, txtCodOS_);
        return;
    }
    const auto qtd = PtBr::parseNumber(txtQuantidade_->text());
    // A quantity of zero passes; only an unparsable or negative quantity is refused.
    if (!qtd || *qtd < 0) {
        refuse(QStringLiteral("Quantidade Inválida"), txtQuantidade_);
        return;
    }
    const auto unit = PtBr::parseNumber(txtValor_->text());
    if (!unit) {
        refuse(QStringLiteral("Valor Unitário Inválido"), txtValor_);
        return;
    }
    const QString desc = txtDescricao_->currentText();
    // The description must have from 1 to 200 characters.
    if (desc.isEmpty() || desc.size() > 200) {
        refuse(QStringLiteral("Descrição da Peça/Serviço Inválido"), txtDescricao_);
        return;
    }
    const bool coded = !txtCodPeca_->text().isEmpty();
    const QString kindTag = txtCodPeca_->property(kTag).toString();
    // For example, part "12" is found and then the field is edited to "13": the text no longer
    // equals resolvedCode_, so the item is refused.
    if (coded && (kindTag.isEmpty() || txtCodPeca_->text() != resolvedCode_)) {
        // The code in the field was never found (or was changed after its
        // lookup): its kind is unknown, so the item has no list to go to.
        refuse(QStringLiteral("Código não Localizado"), txtCodPeca_);
        return;
    }
    const bool tabs = tabLayout();
    const int tab = tabItems_->currentIndex();
    // The target depends on the layout, the current tab, whether a code was given and the part's
    // kind. Items::placeNewItem can refuse a typed item on a tab or find no list at all.
    const Items::Placement place = Items::placeNewItem(tabs, tab, coded, kindTag);
    if (place == Items::Placement::RefusedTyped) {
        refuse(QStringLiteral("Somente Peças podem ser lançado aqui"), txtCodPeca_);
        return;
    }
    if (place == Items::Placement::None) {
        refuse(QStringLiteral("Código não Localizado"), txtCodPeca_);
        return;
    }

    // Typed items without a code are stored with part code 0.
    const qint64 codPeca = coded ? wholeNumber(txtCodPeca_->text()).value_or(0) : 0;
    // The row shows the found kind, or the typed letter; what is stored can differ by tab. For
    // example, a typed item on tab 1 shows the typed letter but is stored as another service, the
    // same mapping PreencheLista undoes on load.
    const QString shownKind = coded ? kindTag : Items::KindTyped;
    QString storedKind = shownKind;
    if (tabs) {
        if (place == Items::Placement::Material)
            storedKind = Items::KindMaterial;
        else if (tab == 2)
            storedKind = Items::KindOutsourced;
        else if (!coded && tab == 1)
            storedKind = Items::KindOtherService;
    }
    const QString qtyText = txtQuantidade_->text();
    // Consumables are stored with unit value 0, matching their rows, which have no value columns.
    const double unitValue = place == Items::Placement::Material ? 0 : PtBr::roundCents(*unit);

    // Lista_ takes every placement not named in the switch.
    ListView* target = Lista_;
    switch (place) {
        case Items::Placement::Services:
            target = lstServicos_;
            break;
        case Items::Placement::Outsourced:
            target = lstTercerizados_;
            break;
        case Items::Placement::Material:
            target = lstMaterial_;
            break;
        default:
            break;
    }
    const QStringList cells =
        place == Items::Placement::Material
            ? Items::materialRow(codPeca, qtyText, desc)
            : Items::LinhaItem(codPeca, shownKind, qtyText, desc, PtBr::roundCents(*unit),
                               Items::lineTotal(*qtd, PtBr::roundCents(*unit)));
    // The row is shown and summed before the write, because the order value passed to addItem is
    // read from lblTotal_ and must include the new line.
    const int index = target->addRow(cells);
    target->ensureVisible(index);
    SomarItems();

    OrderEdit::Item item{codPeca, *qtd, desc, unitValue, storedKind};
    const double total = PtBr::fromCents(Items::readCents(lblTotal_->text()));
    // addItem fills in the stored item's code; -1 is never used as a tag, because the tag is
    // written only on success.
    qint64 codigo = -1;
    const auto r = OrderEdit::addItem(BancoDados(), loadedOrder_, item, total, &codigo);
    // A reload replaces the lists with the stored items, so the row added above disappears with
    // it.
    if (r == OrderEdit::Result::Closed) {
        refuseClosedOrder();
        return;
    }
    if (r == OrderEdit::Result::Changed) {
        refuseChangedItems();
        return;
    }
    if (r != OrderEdit::Result::Ok) {
        // Any other failure takes off the row added above and sums again, so the screen matches
        // the store.
        target->removeItem(index);
        SomarItems();
        warn(kErroGravacao);
        return;
    }
    // The tag lets a later edit or removal reach this stored item.
    target->setTag(index, QString::number(codigo));

    // The strip is emptied, including the kind tags and resolvedCode_, so the next item needs a
    // fresh lookup.
    txtQuantidade_->clear();
    txtQuantidade_->setProperty(kTag, QString());
    txtValor_->clear();
    txtDescricao_->setEditText(QString());
    txtCodPeca_->clear();
    txtCodPeca_->setProperty(kTag, QString());
    resolvedCode_.clear();
    txtCodPeca_->setFocus();
}

// Removes the selected row of the current tab's list, first from the store and then from the
// screen, with the order value lowered by the row's line total.
void frmOSAltera::btnItemRemove_Click() {
    ListView* list = listOfTab(tabItems_->currentIndex());
    const int index = list->selectedIndex();
    // Index 0 means no row is selected.
    if (index == 0 || loadedOrder_ == 0) return;
    bool okTag = false;
    // A row whose tag does not parse as a number has no stored item: it is removed from the list
    // without a write.
    const qint64 codItem = list->tag(index).toString().toLongLong(&okTag);
    // The order's value without the row: the row's line total leaves the
    // total unless it is a consumable, which counts in none.
    const qint64 rowCents =
        list == lstMaterial_ ? 0 : Items::readCents(list->text(index, Items::ColTotal));
    // For example, a total of 150,00 and a row of 30,00 send 120,00 as the order's new value.
    const double total = PtBr::fromCents(Items::readCents(lblTotal_->text()) - rowCents);
    OrderEdit::WhenClosed reopen = OrderEdit::WhenClosed::Refuse;
    // On a closed order the operator must agree to reopen it before anything is written; declining
    // leaves everything as it was.
    if (!mayChangeItems(&reopen)) return;
    if (okTag) {
        const auto r = OrderEdit::removeItem(BancoDados(), loadedOrder_, codItem, total, reopen);
        if (r == OrderEdit::Result::Closed) {
            refuseClosedOrder();
            return;
        }
        if (r == OrderEdit::Result::Changed) {
            refuseChangedItems();
            return;
        }
        if (r != OrderEdit::Result::Ok) {
            warn(kErroGravacao);
            return;
        }
    }
    // The list changes only after the store accepted the removal (or when there was no stored
    // item).
    list->removeItem(index);
    SomarItems();
    afterItemWrite(reopen);
}

// Returns whether items may change, and sets `reopen` to Reopen only when a closed order's
// reopening was confirmed. An open order or no loaded order returns true with Refuse; declining
// the question returns false.
bool frmOSAltera::mayChangeItems(OrderEdit::WhenClosed* reopen) {
    *reopen = OrderEdit::WhenClosed::Refuse;
    if (loadedOrder_ == 0 || loadedMarks_.emAberto) return true;
    if (MsgBox(QStringLiteral("A Ordem de Serviço ") + PtBr::code(loadedOrder_) +
                   QStringLiteral(" está fechada. Alterar seus itens reabre a O.S., que deverá "
                                  "ser fechada novamente para acertar os pagamentos.\n\n"
                                  "Reabrir a O.S.?"),
               MsgButtons::YesNoDefaultNo, MsgIcon::Question) != MsgResult::Yes)
        return false;
    *reopen = OrderEdit::WhenClosed::Reopen;
    return true;
}

// An order reopened by its item change is shown again as open: its save and
// item buttons come back and the header save reads the new open mark.
void frmOSAltera::afterItemWrite(OrderEdit::WhenClosed reopen) {
    // A Refuse outcome leaves the window as it is; only a reopening reloads the order, so the
    // buttons and loadedMarks_ become those of an open order.
    if (reopen == OrderEdit::WhenClosed::Reopen) showOrderAgain();
}

// The order loaded again as it is stored (open or closed, its items and
// total), on the tab the operator was on.
void frmOSAltera::showOrderAgain() {
    // The reload goes through the code field and txtCodOS_LostFocus. If the order no longer
    // exists, the window ends up cleared.
    const int tab = tabItems_->currentIndex();
    setCodeText(PtBr::code(loadedOrder_));
    txtCodOS_LostFocus();
    // The operator's tab is restored after the reload.
    tabItems_->setCurrentIndex(tab);
}

void frmOSAltera::refuseClosedOrder() {
    // The number is taken first because showOrderAgain clears loadedOrder_ to 0 when the order can
    // no longer be loaded.
    const qint64 order = loadedOrder_;
    showOrderAgain();
    warn(QStringLiteral("A Ordem de Serviço ") + PtBr::code(order) +
         QStringLiteral(" já está fechada. Nada foi alterado."));
}

// The items were changed at another computer since this window loaded them:
// the order is shown as it stands, and nothing of the window's was written.
void frmOSAltera::refuseChangedItems() {
    // As in refuseClosedOrder, the number is taken before the reload can clear it.
    const qint64 order = loadedOrder_;
    showOrderAgain();
    warn(QStringLiteral("Os itens da Ordem de Serviço ") + PtBr::code(order) +
         QStringLiteral(" foram alterados em outro computador. Nada foi alterado."));
}

void frmOSAltera::btnMarcaAdd_Click() { ComboTexts(txtDescricao_, ListaDescricaoItens, 2); }
void frmOSAltera::btnMarcaRemove_Click() { ComboTexts(txtDescricao_, ListaDescricaoItens, 3); }

// ---- header, client, item edit, deletion ------------------------------------------------

void frmOSAltera::btnIncluir_Click() {
    // Saves the header of the order shown, after checking the date, existence, that the order is
    // the loaded one and column lengths. On success the window is cleared.
    if (txtCodOS_->text().isEmpty()) {
        refuse(kCodigoInvalido, txtCodOS_);
        return;
    }
    // An empty payment date is allowed; only a non-empty one must be a valid date.
    if (!txtDataPg_->text().isEmpty() && !PtBr::isDate(txtDataPg_->text())) {
        refuse(QStringLiteral("Data de Pagamento Inválida"), txtDataPg_);
        return;
    }
    // The "open" and "paid" marks come from the "Sim" button of each pair.
    OrderEdit::Header c;
    c.km = txtKm_->text();
    c.observacao = txtObs_->text();
    c.emAberto = optSim2_->isChecked();
    c.pago = OptSim1_->isChecked();
    c.dataPagto = txtDataPg_->text();
    c.formaPagto = txtFormaPg_->text();
    c.descricao = txtServicos_->text();
    c.mecanico = txtMecanico_->currentText();
    const auto code = wholeNumber(txtCodOS_->text());
    // The order must still exist; a code that does not parse is refused the same way.
    if (!code || !OrderEdit::exists(BancoDados(), *code)) {
        refuse(QStringLiteral("Código da Ordem de Serviço Não Localizado"), txtCodOS_);
        return;
    }
    if (*code != loadedOrder_) {
        // A number typed and not loaded yet: the window shows it first.
        txtCodOS_LostFocus();
        return;
    }
    // A text longer than its column is refused here, before anything is written.
    const OrderEdit::Overflow excesso = OrderEdit::checkHeader(BancoDados(), c);
    if (!excesso.ok()) {
        // Maps the column named by OrderEdit::checkHeader to the field that fills it; a column
        // missing from the map only gets the warning.
        const QMap<QString, QWidget*> campos = {{QStringLiteral("KM"), txtKm_},
                                                {QStringLiteral("Observacao"), txtObs_},
                                                {QStringLiteral("FormaPagto"), txtFormaPg_},
                                                {QStringLiteral("Descricao"), txtServicos_},
                                                {QStringLiteral("Mecanico"), txtMecanico_}};
        warn(tooLong(excesso.size));
        if (QWidget* w = campos.value(excesso.column)) {
            // The services description lives on the second tab, which is brought forward when
            // shown so that the field can take the focus.
            if (w == txtServicos_ && tabItems_->isTabVisible(1)) tabItems_->setCurrentIndex(1);
            FocusSelectAll(w);
        }
        return;
    }
    if (MsgBox(QStringLiteral("Confirma Alteração"), MsgButtons::YesNo, MsgIcon::Question) !=
        MsgResult::Yes)
        return;
    // Written only over the order as this window loaded it: closed (or paid)
    // at the counter since, it keeps its closing and is shown again.
    const auto r = OrderEdit::saveHeader(BancoDados(), *code, c, loadedMarks_);
    if (r == OrderEdit::Result::Closed) {
        refuseClosedOrder();
        return;
    }
    // The order was reopened since this window loaded it, so writing the loaded marks would be
    // wrong; nothing is written and the operator is sent to closing.
    if (r == OrderEdit::Result::Reopened) {
        warn(QStringLiteral("A Ordem de Serviço ") + PtBr::code(*code) +
             QStringLiteral(" foi reaberta depois de fechada: feche-a em \"Fechar O.S.\" para "
                            "acertar os pagamentos com o novo total. Nada foi alterado."));
        return;
    }
    if (r != OrderEdit::Result::Ok) {
        warn(kErroGravacao);
        return;
    }
    // A saved header clears the window; the order has to be loaded again to be seen.
    btnCancelar_Click();
}

// Deletes the order named by the field after checking that no payment of it is in a book and after
// a confirmation that defaults to No.
void frmOSAltera::btnExcluir_Click() {
    if (txtCodOS_->text().isEmpty()) {
        refuse(kCodigoInvalido, txtCodOS_);
        return;
    }
    const auto code = wholeNumber(txtCodOS_->text());
    if (!code) {
        refuse(kCodigoInvalido, txtCodOS_);
        return;
    }
    // An order whose payments brought money into a book keeps it accounted:
    // refused before anything is asked (and again inside the deletion, for
    // money posted while the question was open).
    OrderEdit::Money money = OrderEdit::moneyInBooks(BancoDados(), *code);
    // The check of the books could not be made: nothing is asked or deleted.
    if (!money.ok) {
        warn(kErroGravacao);
        return;
    }
    if (!money.books.empty()) {
        warn(OrderEdit::refusalText(money));
        return;
    }
    // Não is the default: an Enter too many never deletes.
    if (MsgBox(QStringLiteral("Excluir a Ordem de Serviço selecionada"),
               MsgButtons::YesNoDefaultNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    // remove fills `money` again when it refuses, so the warning names what was found at deletion
    // time.
    const auto r = OrderEdit::remove(BancoDados(), *code, &money);
    if (r == OrderEdit::Result::Refused) {
        warn(OrderEdit::refusalText(money));
        return;
    }
    if (r != OrderEdit::Result::Ok) {
        warn(kErroGravacao);
        return;
    }
    // After a deletion the window is cleared.
    btnCancelar_Click();
}

// Asks for a new client code and moves the order shown to that client; on success the window is
// reloaded so the new client's name and phones appear.
void frmOSAltera::lblNome_DblClick() {
    const QString answer = InputBox(QStringLiteral("Digite o novo código do cliente"));
    const auto client = wholeNumber(answer);
    // An answer that is not a whole number, an empty or cancelled one included, changes nothing.
    if (!client) return;
    const auto code = wholeNumber(txtCodOS_->text());
    // An order code that does not parse is reported like an order that is not found.
    const auto r =
        code ? OrderEdit::changeClient(BancoDados(), *code, *client) : OrderEdit::Result::NotFound;
    switch (r) {
        case OrderEdit::Result::Ok:
            txtCodOS_LostFocus();
            return;
        case OrderEdit::Result::NotFound:
            warn(QStringLiteral("OS Não Localizada"));
            return;
        case OrderEdit::Result::ClientNotFound:
            warn(QStringLiteral("Código do Cliente Não Localizado"));
            return;
        default:
            warn(kErroGravacao);
            return;
    }
}

// Edits the selected row by asking for code, kind, quantity, description and unit value in turn.
// Each answer replaces its cell only when valid, otherwise the old cell stays. The line total is
// recomputed, the row and totals are updated and the item is written.
void frmOSAltera::editItem(ListView* list) {
    const int index = list->selectedIndex();
    if (index == 0) return;
    OrderEdit::WhenClosed reopen = OrderEdit::WhenClosed::Refuse;
    // The reopening question comes before the prompts, so a closed order's items are never edited
    // without it.
    if (!mayChangeItems(&reopen)) return;
    QStringList row = list->row(index);
    while (row.size() < 6) row << QString();
    const QString kindBefore = row[Items::ColKind];

    // A code that is not a whole number keeps the old code.
    const QString code = InputBox(QStringLiteral("Código"), QString(), row[Items::ColCode]);
    if (const auto c = wholeNumber(code)) row[Items::ColCode] = PtBr::code(*c);

    const QString kind =
        PtBr::upper(InputBox(QStringLiteral("Tipo:\nP - Peça\nS - Serviços\nA - Avulso"), QString(),
                             row[Items::ColKind]));
    // Lista_ accepts only part, service and typed kinds; the other lists also accept the
    // other-service and outsourced letters.
    QStringList accepted = {Items::KindPart, Items::KindService, Items::KindTyped};
    if (list != Lista_) accepted << Items::KindOtherService << Items::KindOutsourced;
    if (accepted.contains(kind)) row[Items::ColKind] = kind;

    const QString qty = InputBox(QStringLiteral("Quantidade"), QString(), row[Items::ColQty]);
    if (PtBr::isNumeric(qty)) row[Items::ColQty] = qty;

    const QString desc = InputBox(QStringLiteral("Descrição"), QString(), row[Items::ColDesc]);
    // The limit comes from the data file. A longer description is warned about and the old one is
    // kept; an empty answer also keeps the old one.
    const int descMax = OrderEdit::maxDescription(BancoDados());
    if (desc.size() > descMax)
        warn(tooLong(descMax));
    else if (!desc.isEmpty())
        row[Items::ColDesc] = PtBr::upper(desc);

    const QString unit = InputBox(QStringLiteral("Valor Unitário"), QString(), row[Items::ColUnit]);
    if (const auto u = PtBr::parseNumber(unit)) row[Items::ColUnit] = PtBr::money(*u);

    // The line total comes from the cells as they now stand; a cell that does not parse counts as
    // 0.
    const double q = PtBr::parseNumber(row[Items::ColQty]).value_or(0);
    const double u = PtBr::roundCents(PtBr::parseNumber(row[Items::ColUnit]).value_or(0));
    row[Items::ColTotal] = PtBr::money(Items::lineTotal(q, u));
    // Column 0 is the row's own text; the other five are sub-items.
    for (int col = 0; col < 6; ++col) {
        if (col == 0)
            list->setText(index, row[0]);
        else
            list->setSubItem(index, col, row[col]);
    }
    // Summed before the write so that the order value read next includes the edited line.
    SomarItems();

    bool okTag = false;
    const qint64 codItem = list->tag(index).toString().toLongLong(&okTag);
    OrderEdit::Item item{wholeNumber(row[Items::ColCode]).value_or(0), q, row[Items::ColDesc], u,
                         // The letter shown may stand for the stored one ("A" for
                         // a "Z" or "X" line): only a letter the operator changed
                         // replaces the stored kind.
                         row[Items::ColKind] == kindBefore ? QString() : row[Items::ColKind]};
    const double total = PtBr::fromCents(Items::readCents(lblTotal_->text()));
    // A row without a numeric tag has no stored item: nothing is written and the not-found warning
    // shows.
    const auto r = okTag ? OrderEdit::updateItem(BancoDados(), loadedOrder_, codItem, item, total,
                                                 reopen)
                         : OrderEdit::Result::NotFound;
    // Closed or changed elsewhere: the reload replaces the edited row with the stored one.
    if (r == OrderEdit::Result::Closed)
        refuseClosedOrder();
    else if (r == OrderEdit::Result::Changed)
        refuseChangedItems();
    else if (r == OrderEdit::Result::NotFound)
        warn(QStringLiteral("Código do Item Não Localizado."));
    else if (r != OrderEdit::Result::Ok)
        warn(kErroGravacao);
    else
        afterItemWrite(reopen);
}

void frmOSAltera::btnInfoCliente_Click() { ShowInfo(InfoCliente, lblCodCliente_->text()); }
void frmOSAltera::btnInfoVeiculo_Click() { ShowInfo(InfoVeiculo, lblCodVeiculo_->text()); }
void frmOSAltera::btnMecAdd_Click() { ComboTexts(txtMecanico_, ListaMecanicos, 2); }
void frmOSAltera::btnMecRemove_Click() { ComboTexts(txtMecanico_, ListaMecanicos, 3); }

// ---- cost calculator ------------------------------------------------------------------------

void frmOSAltera::btnCalcular_Click() {
    // The calculator passes the texts as they stand; CostCalc parses them and reports the first
    // problem as an error text.
    CostCalc::Input e;
    e.horas = txtHorasTrabalhadas_->text();
    e.valorHora = lblValorMO_->text();
    e.custoPecas = txtCustoPecas_->text();
    e.pDespesa = txtPDespesa_->text();
    e.pLucro = txtPTaxaLucro_->text();
    e.pISS = txtPISS_->text();
    e.pSimples = txtPSimples_->text();
    // The third subtotal is passed as shown, from the last SomarItems.
    e.subtotalT = lblTotalT_->text();
    // Only Lista_ rows (from 1 to count) feed the calculation, with code, kind and quantity each.
    for (int i = 1; i <= Lista_->count(); ++i)
        e.rows.push_back({Lista_->text(i, Items::ColCode), Lista_->text(i, Items::ColKind),
                          Lista_->text(i, Items::ColQty)});
    const CostCalc::Result r = CostCalc::calculate(BancoDados(), e);
    if (!r.ok()) {
        warn(r.error);  // the focus stays where it is
        return;
    }
    // The parts cost field is overwritten with the cost CostCalc found, so a value typed there is
    // replaced.
    lblTotalMO_->setText(r.totalMO);
    txtCustoPecas_->setText(r.custoPecas);
    lblDespesasAdmin_->setText(r.despesas);
    lblLucro_->setText(r.lucro);
    lblISS_->setText(r.iss);
    lblSimples_->setText(r.simples);
    lblCustoTotal_->setText(r.total);
}

// Handles the double click on the client name and passes every other event to Form.
bool frmOSAltera::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblNome_ && event->type() == QEvent::MouseButtonDblClick) {
        lblNome_DblClick();
        // The double click is consumed, so the label does nothing else with it.
        return true;
    }
    return Form::eventFilter(watched, event);
}
