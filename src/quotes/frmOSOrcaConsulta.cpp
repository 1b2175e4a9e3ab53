/*
 * Lists stored quotes, shows the one clicked in the detail labels and the item list, and acts on
 * that quote: printing or previewing it, handing its number to the alteration window, or copying
 * its item rows into the order-opening window. The list is filled from Quotes::listRows, either
 * with every quote or with a search built from the combo's index and the search text. lblCodigo_
 * holds the number of the quote shown, and selectShownRow keeps the list's selection on that
 * quote's row, or on no row. The global ModoAbertura sets the window title and whether a
 * double-click hands the quote back.
 */
#include "quotes/frmOSOrcaConsulta.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "orders/Items.h"
#include "orders/frmOSAbre.h"
#include "platform/ChangeLabel.h"
#include "platform/FocusFilter.h"
#include "platform/Forms.h"
#include "platform/KeyRule.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "quotes/QuotePrint.h"
#include "quotes/QuoteWindows.h"
#include "quotes/Quotes.h"
#include "registers/HandBack.h"

VELUTRA_REGISTER_FORM(frmOSOrcaConsulta)

using ItemEntry::caption;

namespace {
// Builds one read-only detail field through WindowBuild::valuePanel; minWidth is 80 unless a wider
// field passes its own.
QLabel* detail(QWidget* parent, const char* name, int minWidth = 80) {
    return WindowBuild::valuePanel(parent, QString::fromLatin1(name), minWidth);
}
}  // namespace

frmOSOrcaConsulta::frmOSOrcaConsulta() {
    cboPesquisa_ = new QComboBox(this);
    cboPesquisa_->setObjectName(QStringLiteral("cboPesquisa"));
    // The index of the chosen entry goes to Quotes::sqlSearch, and Form_Load selects
    // Quotes::PesquisaNome among these entries, so reordering them changes which field a search
    // looks in.
    cboPesquisa_->addItems({QStringLiteral("Código Orçamento"), QStringLiteral("Nome do Cliente"),
                            QStringLiteral("Marca/Modelo"), QStringLiteral("Fone")});
    txtTexto_ = WindowBuild::lineEdit(this, "txtTexto", 0);
    auto* btnPesquisar = WindowBuild::pushButton(
        this, "btnPesquisar", QStringLiteral("Pesquisar"),
        QStringLiteral("Clique aqui para Pesquisar um Registro no Banco de Dados"));
    auto* btnTodos = WindowBuild::pushButton(
        this, "btnTodos", QStringLiteral("Todos Registros"),
        QStringLiteral("Clique aqui para Visualizar Todos os Registro do Banco de Dados"));

    Lista_ = new ListView(this);
    Lista_->setObjectName(QStringLiteral("Lista"));
    // Rows keep the order Quotes::listRows gave them.
    Lista_->setSortOnHeaderClick(false);
    // The first column holds the quote number; Lista_->text(i) reads it to load a quote, to find
    // the shown quote's row and to hand the quote over.
    Lista_->addColumn(QStringLiteral("Código"), 1000);
    Lista_->addColumn(QStringLiteral("Data"), 1500);
    Lista_->addColumn(QStringLiteral("Marca/Modelo"), 2500);
    Lista_->addColumn(QStringLiteral("Ano"), 1000);
    Lista_->addColumn(QStringLiteral("Nome Cliente"), 3500);
    // The client's name takes the list's spare width.
    Lista_->header()->setSectionResizeMode(4, QHeaderView::Stretch);

    lblCodigo_ = detail(this, "lblCodigo");
    lblData_ = detail(this, "lblData");
    lblMarca_ = detail(this, "lblMarca", 200);
    lblAno_ = detail(this, "lblAno");
    lblCodCliente_ = detail(this, "lblCodCliente");
    lblNome_ = detail(this, "lblNome", 200);
    lblFone_ = detail(this, "lblFone");
    lblValor_ = detail(this, "lblValor", 110);
    lblValor_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblValor_->setStyleSheet(QStringLiteral("QLabel { background: rgb(192,255,192); }"));
    // Observations can be longer than the label shows; the changed signal connected below copies
    // the whole text into the tooltip.
    lblObs_ = new ChangeLabel(this);
    lblObs_->setObjectName(QStringLiteral("lblObs"));
    lblObs_->setFrameShape(QFrame::Panel);
    lblObs_->setFrameShadow(QFrame::Sunken);
    lstPecas_ = QuoteWindows::itemList(this, "lstPecas");

    auto* btnOSPrint = WindowBuild::pushButton(this, "btnOSPrint", QStringLiteral("Imprimir"),
                                               QStringLiteral("Imprime Orçamento Selecionado"));
    btnPrevisualizar_ = WindowBuild::pushButton(
        this, "btnPrevisualizar", QStringLiteral("Visualizar"),
        QStringLiteral("Pré-Visualiza a impressão do Orçamento Selecionado"));
    auto* btnOSAltera = WindowBuild::pushButton(this, "btnOSAltera", QStringLiteral("Alterar"),
                                                QStringLiteral("Alterar Orçamento"));
    auto* btnOSAdd = WindowBuild::pushButton(this, "btnOSAdd", QStringLiteral("Novo"),
                                             QStringLiteral("Abre Novo Orçamento"));
    auto* btnOSNovo = WindowBuild::pushButton(
        this, "btnOSNovo", QStringLiteral("Abrir O.S."),
        QStringLiteral("Abrir Ordem de Serviço com o Orçamento selecionado"));

    // ---- layout ----
    auto* search = new QHBoxLayout;
    search->addWidget(caption(this, 0, QStringLiteral("Pesquisar em:")));
    search->addWidget(cboPesquisa_);
    search->addWidget(txtTexto_, 1);
    search->addWidget(btnPesquisar);
    search->addWidget(btnTodos);

    auto* grid = new QGridLayout;
    int r = 0;
    grid->addWidget(caption(this, 2, QStringLiteral("Código O.S.:")), r, 0);
    grid->addWidget(lblCodigo_, r, 1);
    grid->addWidget(caption(this, 3, QStringLiteral("Data:")), r, 2);
    grid->addWidget(lblData_, r++, 3);
    grid->addWidget(caption(this, 4, QStringLiteral("Marca/Modelo:")), r, 0);
    grid->addWidget(lblMarca_, r, 1);
    grid->addWidget(caption(this, 5, QStringLiteral("Ano:")), r, 2);
    grid->addWidget(lblAno_, r++, 3);
    grid->addWidget(caption(this, 6, QStringLiteral("Cód. Cliente:")), r, 0);
    grid->addWidget(lblCodCliente_, r, 1);
    grid->addWidget(caption(this, 8, QStringLiteral("Fone:")), r, 2);
    grid->addWidget(lblFone_, r++, 3);
    grid->addWidget(caption(this, 7, QStringLiteral("Nome Cliente:")), r, 0);
    grid->addWidget(lblNome_, r++, 1, 1, 3);
    grid->addWidget(caption(this, 10, QStringLiteral("Observações:")), r, 0);
    grid->addWidget(lblObs_, r++, 1, 1, 3);
    grid->addWidget(caption(this, 9, QStringLiteral("Valor Total:")), r, 0);
    grid->addWidget(lblValor_, r++, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnOSPrint, btnPrevisualizar_, btnOSAltera, btnOSAdd, btnOSNovo})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto* main = new QVBoxLayout(this);
    main->addLayout(search);
    main->addWidget(caption(this, 1, QStringLiteral("Orçamentos Cadastrados:")));
    main->addWidget(Lista_, 2);
    main->addLayout(grid);
    main->addWidget(caption(this, 11, QStringLiteral("Lista de Peças/Serviços:")));
    main->addWidget(lstPecas_, 2);
    main->addLayout(buttons);
    resize(820, 640);

    // ---- behaviour ----
    KeyRule::Options keys;
    keys.escapeCloses = true;
    KeyRule::install(this, keys);
    FocusFilter::buttonsTakeFocus(this);
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { btnPesquisar_Click(); });
    connect(btnTodos, &QPushButton::clicked, this, [this] { btnTodos_Click(); });
    // A single click shows the quote. Activation only hands it back, and only in picker mode (see
    // Lista_DblClick).
    connect(Lista_, &ListView::itemClicked, this, [this](int i) { Lista_ItemClick(i); });
    connect(Lista_, &ListView::itemActivated, this, [this](int) { Lista_DblClick(); });
    connect(lblObs_, &ChangeLabel::changed, this, [this] { lblObs_->setToolTip(lblObs_->text()); });
    connect(btnOSPrint, &QPushButton::clicked, this, [this] { btnOSPrint_Click(); });
    connect(btnPrevisualizar_, &QPushButton::clicked, this, [this] { btnPrevisualizar_Click(); });
    connect(btnOSAltera, &QPushButton::clicked, this, [this] { btnOSAltera_Click(); });
    connect(btnOSAdd, &QPushButton::clicked, this, [this] { btnOSAdd_Click(); });
    connect(btnOSNovo, &QPushButton::clicked, this, [this] { btnOSNovo_Click(); });
}

void frmOSOrcaConsulta::Form_Load() {
    // The title tells picker mode (ModoBuscaOrcamento) apart from a plain query.
    setWindowTitle(NomeEmpresa + (ModoAbertura == ModoBuscaOrcamento
                                      ? QStringLiteral(" - [Consulta Código de Orçamento]")
                                      : QStringLiteral(" - [Consulta Orçamentos]")));
    CentreForm(this, 0);
    // Preview does nothing under layout 1 (see btnPrevisualizar_Click), so its button is hidden.
    if (Items::currentLayout() == 1) btnPrevisualizar_->hide();
    cboPesquisa_->setCurrentIndex(Quotes::PesquisaNome);
    // The window opens with every quote listed and the search set to client name.
    btnTodos_Click();
}

// ---- list and search ------------------------------------------------------------------

bool frmOSOrcaConsulta::fillList(TextTable rows) {
    // With the details cleared, lblCodigo_ is empty, so print returns at once and no stale quote
    // can be printed or converted.
    if (rows.isEmpty()) {
        Lista_->clear();
        txtTexto_->clear();
        clearDetails();
        return false;
    }
    Lista_->setTable(std::move(rows));
    // After a new search, the shown quote stays selected if its row is still listed; otherwise no
    // row is selected.
    selectShownRow();
    return true;
}

// The row shown selected is the quote the details show, or none: the list
// would select its first row, which the alter button would hand over while
// print and conversion act on the details. With none, the first arrow key
// selects the first row and shows it.
void frmOSOrcaConsulta::selectShownRow() {
    const QString codigo = lblCodigo_->text();
    int shown = 0;
    // Rows are 1-based and 0 means no selection. The loop stops at the first match and does not
    // run when nothing is shown. Example: with "12" shown and rows 5, 12, 30, shown becomes 2.
    for (int i = 1, n = Lista_->count(); i <= n && !shown && !codigo.isEmpty(); ++i)
        if (Lista_->text(i) == codigo) shown = i;
    Lista_->setSelectedIndex(shown);
}

void frmOSOrcaConsulta::clearDetails() {
    for (QLabel* l :
         {lblCodigo_, lblData_, lblMarca_, lblAno_, lblCodCliente_, lblNome_, lblFone_, lblValor_})
        l->clear();
    lblObs_->clear();
    lstPecas_->clear();
}

void frmOSOrcaConsulta::btnTodos_Click() { fillList(Quotes::listRows(BancoDados(), Quotes::sqlAll())); }

void frmOSOrcaConsulta::btnPesquisar_Click() {
    const QString t = txtTexto_->text();
    // An empty search text does nothing, and the list stays as it is.
    if (t.isEmpty()) return;
    const auto consulta = Quotes::sqlSearch(cboPesquisa_->currentIndex(), t);
    TextTable rows;
    // A search that sqlSearch cannot build (an empty result) is handled like one that found
    // nothing, so the list and the details are cleared.
    if (consulta) rows = Quotes::listRows(BancoDados(), *consulta);
    // Focus moves to the list only when rows were found.
    if (fillList(std::move(rows))) Lista_->setFocus();
}

// ---- details --------------------------------------------------------------------------

void frmOSOrcaConsulta::Lista_ItemClick(int index) {
    bool ok = false;
    const qint64 codigo = Lista_->text(index).toLongLong(&ok);
    // A row whose first column is not a number changes nothing.
    if (!ok) return;
    const auto q = Quotes::readQuote(BancoDados(), codigo);
    if (!q) {
        // A quote deleted since it was listed: the details stay, and so does
        // the selection on their row.
        selectShownRow();
        return;
    }
    lblCodigo_->setText(PtBr::code(q->codigo));
    lblData_->setText(q->data);
    lblMarca_->setText(q->marcaModelo);
    lblAno_->setText(q->ano);
    // A quote with no client shows an empty client code instead of a number.
    lblCodCliente_->setText(q->codCliente.isNull() ? QString()
                                                   : PtBr::code(q->codCliente.toLongLong()));
    lblNome_->setText(q->nomeCliente);
    lblFone_->setText(q->fone);
    // The stored value is in cents and is shown as money.
    lblValor_->setText(PtBr::money(PtBr::fromCents(q->valorCents)));
    lblObs_->setText(q->observacoes);

    // One query for the items with their units.
    const auto items = Quotes::items(BancoDados(), q->codigo);
    QVector<QStringList> rows;
    rows.reserve(items.size());
    for (const Quotes::StoredItem& it : items) rows.push_back(it.row());
    // Row tags are 1-based, so items[0] tags row 1, items[1] tags row 2, and so on. Each tag holds
    // the stored item's codigo.
    lstPecas_->setRows(rows);
    for (int i = 0; i < items.size(); ++i)
        lstPecas_->setTag(i + 1, QString::number(items[i].codigo));
}

void frmOSOrcaConsulta::handToAlteration() {
    const int i = Lista_->selectedIndex();
    // With no row selected, nothing is handed over.
    if (!i) return;
    HandBack::deliver(this, QStringLiteral("frmOSOrcaAltera"), QStringLiteral("txtCodOrcamento"),
                      Lista_->text(i));
}

void frmOSOrcaConsulta::Lista_DblClick() {
    // Outside picker mode, the Alterar button is the only way to hand over a quote.
    if (ModoAbertura != ModoBuscaOrcamento) return;
    handToAlteration();
}

void frmOSOrcaConsulta::btnOSAltera_Click() { handToAlteration(); }

void frmOSOrcaConsulta::btnOSAdd_Click() {
    // The mode is reset before the new-quote window opens, and then this window closes.
    ModoAbertura = ModoNormal;
    Forms::show(QStringLiteral("frmOSOrcaNovo"));
    unload();
}

void frmOSOrcaConsulta::btnOSNovo_Click() {
    auto* order = qobject_cast<frmOSAbre*>(Forms::show(QStringLiteral("frmOSAbre")));
    // If the order window cannot be had as an frmOSAbre, nothing is copied and this window stays
    // open.
    if (!order) return;
    ListView* list = order->control<ListView>(QStringLiteral("Lista"));
    // The rows go into the order's list found by the name "Lista". If no such list exists, no rows
    // are copied, but the total is still summed and this window still closes.
    if (list) {
        for (const QStringList& row : lstPecas_->listModel()->rows()) list->addRow(row);
    }
    // The order's total is the sum of its rows (the quote's stored value may
    // differ from its rows); an order window that already held rows keeps
    // them, and the total counts them too.
    order->SomarItems();
    unload();
}

// ---- printing -------------------------------------------------------------------------

void frmOSOrcaConsulta::btnOSPrint_Click() { printByLayout(Items::currentLayout(), 4); }

// The preview has no layout 1.
void frmOSOrcaConsulta::btnPrevisualizar_Click() {
    const int layout = Items::currentLayout();
    if (layout != 1) printByLayout(layout, 5);
}

void frmOSOrcaConsulta::print(int layout, int acao) {
    // Nothing is printed until a quote is shown.
    if (lblCodigo_->text().isEmpty()) return;
    // A false result from QuoteWindows::printChecks, which gets the make/model, the item count and
    // the list, stops before any question is asked.
    if (!QuoteWindows::printChecks(lblMarca_->text(), Lista_, lstPecas_->count(), Lista_)) return;
    // Layout 2 asks only before the printer; the others always.
    const bool ask = layout != 2 || acao == 4;
    // Tracing ask: layout 2 with action 5 (preview) does not ask; layout 2 with action 4 (printer)
    // asks; layout 3 with action 5 asks.
    if (ask && !QuoteWindows::askPrint(QuoteWindows::kConfirmaImpressao)) return;
    // Only action 4 (printer) and action 5 (preview) produce output, even after the user confirms.
    if (acao != 4 && acao != 5) return;
    QuotePrint::Document doc;
    doc.number = lblCodigo_->text();
    // The printed date is today's, not the quote's stored date shown in lblData_.
    doc.date = PtBr::date(QDate::currentDate());
    doc.codCliente = lblCodCliente_->text();
    doc.nome = lblNome_->text();
    doc.fone = lblFone_->text();
    doc.marca = lblMarca_->text();
    doc.ano = lblAno_->text();
    doc.rows = lstPecas_->listModel()->rows();
    // The total is printed as lblValor_ shows it, that is, the stored value, and is not recomputed
    // from the rows.
    doc.total = lblValor_->text();
    doc.obs = lblObs_->text();
    QuotePrint::output(layout, acao, doc);
}
