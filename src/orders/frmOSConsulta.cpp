#include "orders/frmOSConsulta.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "ledgers/Payments.h"
#include "orders/ItemTabs.h"
#include "orders/Items.h"
#include "orders/OrderQuery.h"
#include "platform/ChangeLabel.h"
#include "platform/Dialogs.h"
#include "platform/FocusFilter.h"
#include "platform/Forms.h"
#include "platform/KeyRule.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"

VELUTRA_REGISTER_FORM(frmOSConsulta)

namespace {

const char* const kTag = "Tag";

frmOSConsulta::Printer& printer() {
    static frmOSConsulta::Printer p;
    return p;
}

ChangeLabel* changeValue(QWidget* parent, const QString& name) {
    auto* l = new ChangeLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

// A value label wide enough to show `sample`, the longest text it holds in
// everyday use, inside its sunken frame and the indent a framed label keeps
// before its text. The width is set, not left to the text: a label sized by
// its text would widen the whole window for one long name.
void fitTo(QLabel* l, const QString& sample) {
    const QFontMetrics fm = l->fontMetrics();
    const int indent = fm.horizontalAdvance(QLatin1Char('x'));  // half on each side
    l->setMinimumWidth(fm.horizontalAdvance(sample) + 2 * l->frameWidth() + indent + 2);
}

QString layoutSetting() { return ReadIni(QStringLiteral("Config"), QStringLiteral("LayoutOS")); }

QString simNao(bool v) { return v ? QStringLiteral("SIM") : QStringLiteral("NÃO"); }

}  // namespace

void frmOSConsulta::setPrinter(Printer p) { printer() = std::move(p); }

frmOSConsulta::frmOSConsulta() {
    setObjectName(QStringLiteral("frmOSConsulta"));
    int rotulo = 0;
    const auto caption = [&](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QStringLiteral("Rotulos_%1").arg(rotulo++));
        return l;
    };

    // ---- search and list ----
    txtTexto_ = new QLineEdit(this);
    txtTexto_->setObjectName(QStringLiteral("txtTexto"));
    cboPesquisa_ = new QComboBox(this);
    cboPesquisa_->setObjectName(QStringLiteral("cboPesquisa"));
    cboPesquisa_->addItems({QStringLiteral("Código O.S."), QStringLiteral("Nome do Cliente"),
                            QStringLiteral("Marca/Modelo"), QStringLiteral("Data Entrada"),
                            QStringLiteral("Data Saída"), QStringLiteral("Placas"),
                            QStringLiteral("Chassi")});
    btnPesquisar_ =
        WindowBuild::pushButton(this, QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar"));
    cboOS_ = new QComboBox(this);
    cboOS_->setObjectName(QStringLiteral("cboOS"));
    cboOS_->addItems(
        {QStringLiteral("Abertas"), QStringLiteral("Fechadas"), QStringLiteral("Todos")});
    btnTodos_ = WindowBuild::pushButton(this, QStringLiteral("btnTodos"),
                                        QStringLiteral("Todos Registros"));
    Lista_ = new ListView(this);
    Lista_->setObjectName(QStringLiteral("Lista"));

    auto* search = new QGridLayout;
    search->addWidget(caption(QStringLiteral("Pesquisar em:")), 0, 0);  // 0
    search->addWidget(cboPesquisa_, 0, 1);
    search->addWidget(txtTexto_, 0, 2);
    // The grid would otherwise squeeze the search text to a sliver.
    txtTexto_->setMinimumWidth(140);
    search->setColumnStretch(2, 1);
    search->addWidget(btnPesquisar_, 0, 3);
    search->addWidget(cboOS_, 1, 1);
    search->addWidget(btnTodos_, 1, 3);
    search->addWidget(caption(QStringLiteral("Ordem de Serviços:")), 2, 0);  // 1

    // ---- detail area (captions 2 to 13; the third subtotal's caption is 14) ----
    lblCodigo_ = WindowBuild::valuePanel(this, QStringLiteral("lblCodigo"));
    lblNome_ = WindowBuild::valuePanel(this, QStringLiteral("lblNome"));
    lblMarca_ = WindowBuild::valuePanel(this, QStringLiteral("lblMarca"));
    lblPlacas_ = WindowBuild::valuePanel(this, QStringLiteral("lblPlacas"));
    lblAno_ = WindowBuild::valuePanel(this, QStringLiteral("lblAno"));
    lblDataIn_ = WindowBuild::valuePanel(this, QStringLiteral("lblDataIn"));
    lblDataOut_ = WindowBuild::valuePanel(this, QStringLiteral("lblDataOut"));
    lblKm_ = WindowBuild::valuePanel(this, QStringLiteral("lblKm"));
    lblValor_ = WindowBuild::valuePanel(this, QStringLiteral("lblValor"));
    lblOsAberta_ = WindowBuild::valuePanel(this, QStringLiteral("lblOsAberta"));
    lblOsPaga_ = WindowBuild::valuePanel(this, QStringLiteral("lblOsPaga"));
    lblObs_ = changeValue(this, QStringLiteral("lblObs"));
    lblDataPg_ = WindowBuild::valuePanel(this, QStringLiteral("lblDataPg"));
    lblFormaPg_ = changeValue(this, QStringLiteral("lblFormaPg"));
    lblMecanico_ = WindowBuild::valuePanel(this, QStringLiteral("lblMecanico"));
    lblTotalP_ = WindowBuild::valuePanel(this, QStringLiteral("lblTotalP"));
    lblTotalS_ = WindowBuild::valuePanel(this, QStringLiteral("lblTotalS"));
    lblTotalT_ = WindowBuild::valuePanel(this, QStringLiteral("lblTotalT"));
    for (QLabel* l : {lblValor_, lblTotalP_, lblTotalS_, lblTotalT_})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* l : {lblTotalP_, lblTotalS_, lblTotalT_}) l->setText(QStringLiteral("0,00"));

    // Widths for the longest texts of everyday data: a forty-letter client
    // name, a vehicle's make and model, a date with its time, a money figure.
    const QString longText(40, QLatin1Char('N'));
    fitTo(lblCodigo_, QStringLiteral("000000"));
    fitTo(lblNome_, longText);
    fitTo(lblMarca_, longText);
    fitTo(lblMecanico_, longText);
    fitTo(lblPlacas_, QStringLiteral("WWW-0000WW"));
    fitTo(lblAno_, QStringLiteral("0000/0000"));
    for (QLabel* l : {lblDataIn_, lblDataOut_}) fitTo(l, QStringLiteral("00/00/0000 00:00:00"));
    fitTo(lblDataPg_, QStringLiteral("00/00/0000"));
    fitTo(lblKm_, QStringLiteral("0000000000"));
    for (QLabel* l : {lblOsAberta_, lblOsPaga_}) fitTo(l, QStringLiteral("NÃO"));
    for (QLabel* l : {lblValor_, lblTotalP_, lblTotalS_, lblTotalT_})
        fitTo(l, QStringLiteral("000.000,00"));
    // The payment form and the observation take the whole width of the area;
    // an observation longer than a line wraps (its tooltip also holds it).
    lblObs_->setWordWrap(true);
    lblObs_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Two columns: long texts on the left, short ones on the right.
    auto* detail = new QGridLayout;
    const auto put = [&](int r, int c, const QString& text, QWidget* w, int span = 1) {
        detail->addWidget(caption(text), r, c);
        detail->addWidget(w, r, c + 1, 1, span);
    };
    put(0, 0, QStringLiteral("Código O.S.:"), lblCodigo_);                // 2
    put(1, 0, QStringLiteral("Nome Cliente:"), lblNome_);                 // 3
    put(2, 0, QStringLiteral("Marca/Modelo:"), lblMarca_);                // 4
    put(2, 2, QStringLiteral("Placas:"), lblPlacas_);                     // 5
    put(3, 2, QStringLiteral("Ano:"), lblAno_);                           // 6
    put(4, 0, QStringLiteral("Data Entrada:"), lblDataIn_);               // 7
    put(5, 0, QStringLiteral("Data Saída:"), lblDataOut_);                // 8
    put(4, 2, QStringLiteral("KM:"), lblKm_);                             // 9
    put(0, 2, QStringLiteral("O.S. Aberta:"), lblOsAberta_);              // 10
    put(1, 2, QStringLiteral("O.S. Paga:"), lblOsPaga_);                  // 11
    put(7, 0, QStringLiteral("Observações:"), lblObs_, 3);                // 12
    detail->addWidget(caption(QStringLiteral("Data/Forma Pg.:")), 6, 0);  // 13
    auto* pagamento = new QHBoxLayout;
    pagamento->addWidget(lblDataPg_);
    pagamento->addWidget(lblFormaPg_, 1);
    detail->addLayout(pagamento, 6, 1, 1, 3);
    detail->setColumnStretch(1, 1);
    auto* totals = new QHBoxLayout;
    rotuloTT_ = caption(QStringLiteral("T.T.:"));                // 14
    totals->addWidget(caption(QStringLiteral("Valor Total:")));  // 15
    totals->addWidget(lblValor_);
    totals->addWidget(caption(QStringLiteral("T.P.:")));  // 16
    totals->addWidget(lblTotalP_);
    totals->addWidget(caption(QStringLiteral("T.S.:")));  // 17
    totals->addWidget(lblTotalS_);
    totals->addWidget(rotuloTT_);
    totals->addWidget(lblTotalT_);
    put(3, 0, QStringLiteral("Mecânico:"), lblMecanico_);  // 18

    // ---- item tabs ----
    tabItems_ = new QTabWidget(this);
    tabItems_->setObjectName(QStringLiteral("tabItems"));
    // Every tab whole, without scroll arrows: the tab control is as wide as
    // its four full captions.
    tabItems_->setUsesScrollButtons(false);
    tabItems_->setElideMode(Qt::ElideNone);
    txtServicos_ = new QLineEdit(this);
    txtServicos_->setObjectName(QStringLiteral("txtServicos"));
    txtServicos_->setReadOnly(true);
    // The items stay in the order they were stored: the printed order reads
    // them from these lists. Only the order list sorts by a header click.
    ItemTabs::build(tabItems_, this, txtServicos_, QStringLiteral("Material Consumo"), "lstPecas",
                    lstPecas_, lstServicos_, lstTercerizados_, lstMaterial_);

    // ---- actions ----
    btnFechar_ =
        WindowBuild::pushButton(this, QStringLiteral("btnFechar"), QStringLiteral("Fechar O.S."));
    btnFechar_->hide();
    btnOSAdd_ =
        WindowBuild::pushButton(this, QStringLiteral("btnOSAdd"), QStringLiteral("Nova O.S."));
    btnOSAltera_ = WindowBuild::pushButton(this, QStringLiteral("btnOSAltera"),
                                           QStringLiteral("Alterar O.S."));
    btnOSPrint_ =
        WindowBuild::pushButton(this, QStringLiteral("btnOSPrint"), QStringLiteral("Imprimir"));
    btnPrevisualizar_ = WindowBuild::pushButton(this, QStringLiteral("btnPrevisualizar"),
                                                QStringLiteral("Visualizar"));
    btnPagtoInfo_ = WindowBuild::pushButton(
        this, QStringLiteral("btnPagtoInfo"), QStringLiteral("Pagamento"),
        QStringLiteral("Exibe Informações sobre o pagamento da ordem de serviço selecionada"));
    btnPagtoInfo_->setEnabled(false);
    auto* btnClienteInfo =
        WindowBuild::pushButton(this, QStringLiteral("btnClienteInfo"), QStringLiteral("Cliente"));
    auto* btnVeiculoInfo =
        WindowBuild::pushButton(this, QStringLiteral("btnVeiculoInfo"), QStringLiteral("Veículo"));
    auto* actions = new QHBoxLayout;
    for (QPushButton* b : {btnFechar_, btnOSAdd_, btnOSAltera_, btnOSPrint_, btnPrevisualizar_,
                           btnPagtoInfo_, btnClienteInfo, btnVeiculoInfo})
        actions->addWidget(b);
    actions->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addLayout(search);
    left->addWidget(Lista_, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(detail);
    right->addWidget(tabItems_, 1);
    right->addLayout(totals);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addLayout(right, 3);
    auto* main = new QVBoxLayout(this);
    main->addLayout(body, 1);
    main->addLayout(actions);

    // Enter moves on, letters arrive in capitals, Escape closes the window.
    KeyRule::Options keys;
    keys.escapeCloses = true;
    KeyRule::install(this, keys);
    FocusFilter::buttonsTakeFocus(this);

    connect(btnTodos_, &QPushButton::clicked, this, [this] { btnTodos_Click(); });
    connect(cboOS_, &QComboBox::activated, this, [this](int) { cboOS_Click(); });
    connect(btnPesquisar_, &QPushButton::clicked, this, [this] { btnPesquisar_Click(); });
    connect(Lista_, &ListView::itemClicked, this, [this](int i) { Lista_ItemClick(i); });
    connect(Lista_, &ListView::itemActivated, this, [this](int) { Lista_DblClick(); });
    connect(btnFechar_, &QPushButton::clicked, this, [this] { btnFechar_Click(); });
    connect(btnOSAdd_, &QPushButton::clicked, this, [this] { btnOSAdd_Click(); });
    connect(btnOSAltera_, &QPushButton::clicked, this, [this] { btnOSAltera_Click(); });
    connect(btnOSPrint_, &QPushButton::clicked, this, [this] { btnOSPrint_Click(); });
    connect(btnPrevisualizar_, &QPushButton::clicked, this, [this] { btnPrevisualizar_Click(); });
    connect(btnPagtoInfo_, &QPushButton::clicked, this, [this] { btnPagtoInfo_Click(); });
    connect(btnClienteInfo, &QPushButton::clicked, this, [this] { btnClienteInfo_Click(); });
    connect(btnVeiculoInfo, &QPushButton::clicked, this, [this] { btnVeiculoInfo_Click(); });
    connect(lblFormaPg_, &ChangeLabel::changed, this, [this] { lblFormaPg_Change(); });
    connect(lblObs_, &ChangeLabel::changed, this, [this] { lblObs_Change(); });
}

// ---- load, list, search -------------------------------------------------------------------

void frmOSConsulta::Form_Load() {
    CentreForm(this, 0);
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Consulta O.S.]"));
    if (ModoAbertura == ModoFechaOS) {
        setWindowTitle(NomeEmpresa + QStringLiteral(" - [Fecha O.S.]"));
        cboOS_->setEnabled(false);
        btnFechar_->show();
    }
    const QString layout = layoutSetting();
    if (layout == QStringLiteral("1")) btnPrevisualizar_->hide();
    Items::applyLayout(tabItems_, rotuloTT_, Items::isTabLayout(Items::layoutNumber(layout)),
                       false);
    cboPesquisa_->setCurrentIndex(0);

    Lista_->clearColumns();
    Lista_->addColumn(QStringLiteral("Código"), 1000);
    Lista_->addColumn(QStringLiteral("Marca/Modelo"), 2500);
    Lista_->addColumn(QStringLiteral("Ano"), 1500);
    Lista_->addColumn(QStringLiteral("Placas"), 1500);
    for (ListView* l : {lstPecas_, lstServicos_, lstTercerizados_}) Items::setupItemColumns(l);
    Items::setupMaterialColumns(lstMaterial_);

    if (ModoAbertura == ModoVerOS) {
        setWindowTitle(NomeEmpresa + QStringLiteral(" - [Consulta O.S. ") +
                       PtBr::code(CodRegistro) + QStringLiteral("]"));
        for (QWidget* w : std::initializer_list<QWidget*>{
                 cboOS_, btnPesquisar_, btnTodos_, cboPesquisa_, Lista_, btnOSAdd_, btnOSAltera_})
            w->setEnabled(false);
        qint32 codigo = CodRegistro;
        MostraOS(codigo);
        return;
    }
    cboOS_->setCurrentIndex(0);
    btnTodos_Click();
}

void frmOSConsulta::fillList(TextTable rows) {
    Lista_->setTable(std::move(rows));
    showShownRow();
}

// The row drawn selected is always the order the detail area shows, or none:
// the list would select its first row by itself, beside an empty or another
// order's detail area, and "Fechar O.S." and the prints act on the details.
void frmOSConsulta::showShownRow() {
    const QString shown = lblCodigo_->text();
    int row = 0;
    for (int i = 1, n = Lista_->count(); i <= n && !row && !shown.isEmpty(); ++i)
        if (Lista_->text(i) == shown) row = i;
    Lista_->setSelectedIndex(row);
}

void frmOSConsulta::cboOS_Click() { btnTodos_Click(); }

void frmOSConsulta::btnTodos_Click() {
    auto rows = OrderQuery::listRows(BancoDados(), OrderQuery::allQuery(cboOS_->currentIndex()));
    if (rows.isEmpty()) {
        Lista_->clear();
        lstPecas_->clear();
        const QList<QLabel*> labels = {lblMarca_,   lblPlacas_, lblNome_,   lblDataIn_,
                                       lblDataOut_, lblValor_,  lblKm_,     lblOsAberta_,
                                       lblOsPaga_,  lblObs_,    lblDataPg_, lblFormaPg_};
        for (QLabel* l : labels) Items::setLabelText(l, QString());
        return;
    }
    fillList(std::move(rows));
}

void frmOSConsulta::btnPesquisar_Click() {
    const QString texto = txtTexto_->text();
    if (texto.isEmpty()) return;
    const auto consulta = OrderQuery::searchQuery(cboPesquisa_->currentIndex(), texto);
    TextTable rows;
    if (consulta) rows = OrderQuery::listRows(BancoDados(), *consulta);
    if (rows.isEmpty()) {
        Lista_->clear();
        lstPecas_->clear();
        ClearControls(this, false, true, false, false, false, false);
        return;
    }
    fillList(std::move(rows));
    Lista_->setFocus();
}

// ---- details --------------------------------------------------------------------------

// The order's own fields, as both the list click and an order handed in show them.
void frmOSConsulta::showHeader(const OrderQuery::Detail& d) {
    lblCodigo_->setText(PtBr::code(d.codigo));
    lblMarca_->setText(d.marcaModelo);
    lblPlacas_->setText(d.placas);
    lblAno_->setText(d.ano);
    lblNome_->setText(d.nome);
    lblNome_->setProperty(kTag, QString::number(d.codCliente));
    lblDataIn_->setText(d.dataIn);
    lblDataOut_->setText(d.dataOut);
    lblValor_->setText(PtBr::money(d.valor));
    lblKm_->setText(d.km);
    lblOsAberta_->setText(simNao(d.emAberto));
    lblOsPaga_->setText(simNao(d.pago));
    lblObs_->setText(d.observacao);
    lblDataPg_->setText(d.dataPagto);
    lblFormaPg_->setText(d.formaPagto);
    txtServicos_->setText(d.descricao);
}

void frmOSConsulta::Lista_ItemClick(int index) {
    const QString text = Lista_->text(index);
    bool ok = false;
    const qint64 codigo = text.toLongLong(&ok);
    if (!ok) return;
    const auto d = OrderQuery::loadDetail(BancoDados(), codigo);
    if (!d) {
        // An order deleted since it was listed: the details stay, and so
        // does the selection on their row.
        showShownRow();
        return;
    }
    showOrder(*d);
}

// The whole order: header, mechanic, chassis, the items in their lists by
// kind and the totals of the lists. An order opened on its own (ModoVerOS)
// shows and prints the same way as a row clicked in the list.
void frmOSConsulta::showOrder(const OrderQuery::Detail& d) {
    showHeader(d);
    lblMecanico_->setText(d.mecanico);
    lblPlacas_->setToolTip(d.chassi);

    // One query for the items with their units; each list filled at once.
    const auto itens = OrderQuery::items(BancoDados(), d.codigo);
    for (ListView* l : {lstPecas_, lstServicos_, lstTercerizados_, lstMaterial_}) l->clear();
    if (itens.isEmpty()) return;
    const bool tabs = Items::tabLayoutShown(tabItems_);
    QVector<QStringList> rows[4];
    QVector<qint64> tags[4];
    for (const OrderQuery::Item& it : itens) {
        const int k = static_cast<int>(Items::listForSavedKind(it.psa, tabs));
        if (tabs && it.psa == Items::KindMaterial) {
            rows[k].push_back(Items::materialRow(it.codPeca, it.quantityText(), it.descricao));
            continue;
        }
        QString kind = it.psa;
        if (tabs && (kind == Items::KindOtherService || kind == Items::KindOutsourced))
            kind = Items::KindTyped;
        rows[k].push_back(Items::LinhaItem(it.codPeca, kind, it.quantityText(), it.descricao,
                                           it.valorUnit, it.lineTotal()));
        tags[k].push_back(it.codigo);
    }
    ListView* lists[4] = {lstPecas_, lstServicos_, lstTercerizados_, lstMaterial_};
    for (int k = 0; k < 4; ++k) {
        lists[k]->setRows(rows[k]);
        for (int i = 0; i < tags[k].size(); ++i)
            lists[k]->setTag(i + 1, QString::number(tags[k][i]));
    }
    SomarItems();
}

void frmOSConsulta::SomarItems() {
    Items::SomarItems({lstPecas_, lstServicos_, lstTercerizados_, lstMaterial_, lblValor_,
                       lblTotalP_, lblTotalS_, lblTotalT_, Items::tabLayoutShown(tabItems_)});
}

void frmOSConsulta::MostraOS(qint32& codigo) {
    const auto d = OrderQuery::loadDetail(BancoDados(), codigo);
    if (!d) return;
    showOrder(*d);
}

// ---- actions ----------------------------------------------------------------------------

QString frmOSConsulta::closingRefusal() const {
    const QString changed = QStringLiteral(
        "A Ordem de Serviço mostrada foi alterada ou excluída. Selecione-a novamente na lista");
    bool ok = false;
    const qint64 codigo = lblCodigo_->text().toLongLong(&ok);
    if (!ok) return changed;
    const auto d = OrderQuery::loadDetail(BancoDados(), codigo);
    if (!d) return changed;
    if (!d->emAberto)
        return QStringLiteral("A Ordem de Serviço ") + PtBr::code(codigo) +
               QStringLiteral(" já está fechada");
    // The lists, the client and the value on screen must be the stored ones:
    // the closing takes its figures from the screen.
    if (lblNome_->property(kTag).toString() != QString::number(d->codCliente)) return changed;
    const bool tabs = Items::tabLayoutShown(tabItems_);
    QSet<qint64> stored;
    qint64 storedCents = 0;
    for (const OrderQuery::Item& it : OrderQuery::items(BancoDados(), codigo)) {
        if (tabs && it.psa == Items::KindMaterial) continue;
        stored.insert(it.codigo);
        storedCents += PtBr::toCents(it.lineTotal());
    }
    QSet<qint64> shown;
    int shownRows = 0;
    for (const ListView* l : {lstPecas_, lstServicos_, lstTercerizados_}) {
        for (int i = 1; i <= l->count(); ++i) {
            shown.insert(l->tag(i).toString().toLongLong());
            ++shownRows;
        }
    }
    const Items::Totals t = Items::computeTotals(lstPecas_, lstServicos_, lstTercerizados_, tabs);
    if (shown != stored || shownRows != stored.size() || t.total != storedCents ||
        Items::readCents(lblValor_->text()) != storedCents)
        return changed;
    return QString();
}

void frmOSConsulta::btnFechar_Click() {
    // An order closed before and reopened, every line taken off since, is
    // closed again: its closing settles the earlier payments against a total
    // of nothing. An order never closed has nothing to close.
    const auto closedBefore = [this] {
        bool ok = false;
        const qint64 codigo = lblCodigo_->text().toLongLong(&ok);
        const auto d = ok ? OrderQuery::loadDetail(BancoDados(), codigo) : std::nullopt;
        return d && !d->dataOut.isEmpty();
    };
    if (lstPecas_->count() == 0 && lstServicos_->count() == 0 && lstTercerizados_->count() == 0 &&
        !closedBefore()) {
        MsgBox(
            QStringLiteral("Você não pode Fechar uma Ordem de Serviço sem registros Cadastrados"),
            MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    const QString refusal = closingRefusal();
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    Form* pagto = Forms::get(QStringLiteral("frmOSFormaPagto"));
    if (!pagto) return;
    const qint64 totalCents = Items::readCents(lblValor_->text());
    const QString valor = PtBr::money(PtBr::fromCents(totalCents));
    // An order closed before and reopened has its earlier payments: only what
    // they leave is to pay now.
    const qint64 earlier =
        Payments::orderPayments(BancoDados(), lblCodigo_->text().toLongLong()).settled;
    const QString aPagar = PtBr::money(PtBr::fromCents(std::max<qint64>(0, totalCents - earlier)));
    const auto setLabel = [&](const char* name, const QString& text) {
        Items::setLabelText(pagto->findChild<QLabel*>(QString::fromLatin1(name)), text);
    };
    setLabel("lblCodigo", PtBr::code(lblCodigo_->text().toLongLong()));
    setLabel("lblValor", aPagar);
    setLabel("lblTotal", valor);
    setLabel("lblMarca", lblMarca_->text());
    setLabel("lblNome", lblNome_->text());
    if (auto* nome = pagto->findChild<QLabel*>(QStringLiteral("lblNome")))
        nome->setProperty(kTag, lblNome_->property(kTag));
    setLabel("lblPlacas", lblPlacas_->text());
    setLabel("lblAno", lblAno_->text());
    // The cash amount starts at what the closing window asks: it counts the
    // order's lines as its earlier closings did, which this window's layout
    // may not.
    if (auto* v = pagto->findChild<QLineEdit*>(QStringLiteral("txtValor_0")))
        if (auto* asked = pagto->findChild<QLabel*>(QStringLiteral("lblValor")))
            v->setText(asked->text());
    Forms::show(pagto);
}

void frmOSConsulta::btnOSAdd_Click() {
    Forms::show(QStringLiteral("frmOSAbre"));
    unload();
}

void frmOSConsulta::btnOSAltera_Click() {
    if (lblCodigo_->text().isEmpty()) return;
    auto* code =
        Forms::control<QLineEdit>(QStringLiteral("frmOSAltera"), QStringLiteral("txtCodOS"));
    if (!code) return;
    code->setText(lblCodigo_->text());
    Forms::show(QStringLiteral("frmOSAltera"));
    unload();
}

void frmOSConsulta::Lista_DblClick() {
    const int index = Lista_->selectedIndex();
    if (index == 0) return;
    const QString row = Lista_->text(index);
    switch (ModoAbertura) {
        case ModoBuscaOSAltera: {
            auto* code = Forms::control<QLineEdit>(QStringLiteral("frmOSAltera"),
                                                   QStringLiteral("txtCodOS"));
            if (!code) return;
            code->setText(row);
            Forms::show(QStringLiteral("frmOSAltera"));
            FocusSelectAll(code);
            unload();
            return;
        }
        case ModoFechaOS:
            // The closing takes the order of the detail area: it must be the
            // order of the row picked. The row the list selected by itself (or
            // one the detail area no longer shows) is shown first, as its
            // click would have done.
            if (lblCodigo_->text() != row) Lista_ItemClick(index);
            if (lblCodigo_->text() != row) {
                MsgBox(QStringLiteral("A Ordem de Serviço mostrada foi alterada ou excluída. "
                                      "Selecione-a novamente na lista"),
                       MsgButtons::OK, MsgIcon::Exclamation);
                return;
            }
            btnFechar_Click();
            return;
        case ModoBuscaOSNota: {
            // An invoice window closed meanwhile opens again to take the pick;
            // this window stays in front for the next one.
            const bool wasOpen = Forms::isOpen(QStringLiteral("frmNota"));
            Form* nota = Forms::get(QStringLiteral("frmNota"));
            auto* txtOS = Forms::control<QLineEdit>(nota, QStringLiteral("txtOS"));
            if (!txtOS) return;
            if (!wasOpen) {
                Forms::show(nota);
                Forms::show(this);
            }
            txtOS->setText(row);
            QMetaObject::invokeMethod(nota, "btnItemAdd_Click", Qt::DirectConnection);
            return;
        }
        default:
            return;
    }
}

void frmOSConsulta::PrintOSLay1() {
    if (printer()) printer()(*this, 1, 4);
}
void frmOSConsulta::PrintOSLay2(int destino) {
    if (printer()) printer()(*this, 2, destino);
}
void frmOSConsulta::PrintOSLay3(int destino) {
    if (printer()) printer()(*this, 3, destino);
}

void frmOSConsulta::btnOSPrint_Click() {
    if (lblCodigo_->text().isEmpty()) return;
    if (MsgBox(QStringLiteral("Confirma impressão da Ordem de Serviço Nº ") + lblCodigo_->text(),
               MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    // A setting that is not a number prints nothing.
    const auto layout = PtBr::parseNumber(layoutSetting());
    if (!layout) return;
    if (*layout == 1)
        PrintOSLay1();
    else if (*layout == 2)
        PrintOSLay2(4);
    else if (*layout == 3)
        PrintOSLay3(4);
}

void frmOSConsulta::btnPrevisualizar_Click() {
    if (lblCodigo_->text().isEmpty()) return;
    const auto layout = PtBr::parseNumber(layoutSetting());
    if (layout && *layout == 2)
        PrintOSLay2(5);
    else if (layout && *layout == 3)
        PrintOSLay3(5);
    // The preview of an order is not printed from the preview.
    if (auto* preview = Forms::find(QStringLiteral("frmRelaPreVisualiza")))
        if (auto* b = preview->findChild<QPushButton*>(QStringLiteral("btnPrint"))) b->hide();
}

void frmOSConsulta::lblFormaPg_Change() {
    const QString t = lblFormaPg_->text();
    lblFormaPg_->setToolTip(t);
    btnPagtoInfo_->setEnabled(OrderQuery::breakdownMode(t) != 0);
}

void frmOSConsulta::lblObs_Change() { lblObs_->setToolTip(lblObs_->text()); }

void frmOSConsulta::btnPagtoInfo_Click() {
    const int mode = OrderQuery::breakdownMode(lblFormaPg_->text());
    if (mode == 0) return;
    CodRegistro = static_cast<qint32>(lblCodigo_->text().toLongLong());
    ModoAbertura = static_cast<qint16>(mode);
    Forms::show(QStringLiteral("frmRelatorio"));
}

void frmOSConsulta::btnClienteInfo_Click() {
    ShowInfo(InfoCliente, lblNome_->property(kTag).toString());
}

void frmOSConsulta::btnVeiculoInfo_Click() { ShowInfo(InfoVeiculo, lblPlacas_->text()); }
