#include "quotes/frmOSOrcaAltera.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "orders/Items.h"
#include "platform/Dialogs.h"
#include "platform/FocusFilter.h"
#include "platform/Forms.h"
#include "platform/KeyRule.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "quotes/QuotePrint.h"
#include "quotes/QuoteWindows.h"
#include "quotes/Quotes.h"
#include "registers/RegisterCommon.h"

VELUTRA_REGISTER_FORM(frmOSOrcaAltera)

using QuoteWindows::caption;
using QuoteWindows::smallButton;

namespace {
const QString kCodigoInvalido = QStringLiteral("Código do Orçamento Inválido");

// The quote number a text names (digits only).
std::optional<qint64> quoteNumber(const QString& text) {
    qint64 code = 0;
    if (!Registers::parseCode(text.trimmed(), &code)) return std::nullopt;
    return code;
}
}  // namespace

frmOSOrcaAltera::frmOSOrcaAltera() {
    txtCodOrcamento_ = WindowBuild::lineEdit(this, "txtCodOrcamento", 7);
    txtCodOrcamento_->setFixedWidth(90);
    auto* btnOSFind = smallButton(this, "btnOSFind", "...");
    auto* btnOSAdd = smallButton(this, "btnOSAdd", "+");
    lblData_ = WindowBuild::valuePanel(this, QStringLiteral("lblData"), 100);
    cboMarca_ = ItemEntry::editableCombo(this, "cboMarca");
    QPushButton* btnMarcaAdd[2];
    QPushButton* btnMarcaRemove[2];
    btnMarcaAdd[0] = smallButton(this, "btnMarcaAdd_0", "+",
                                 "Clique aqui para adicionar o texto na lista de Marca/Modelo");
    btnMarcaRemove[0] = smallButton(this, "btnMarcaRemove_0", "-",
                                    "Clique aqui para remover o texto da lista de Marca/Modelo");
    cboAno_ = new QComboBox(this);
    cboAno_->setObjectName(QStringLiteral("cboAno"));
    txtCodCliente_ = WindowBuild::lineEdit(this, "txtCodCliente", 8);
    txtCodCliente_->setFixedWidth(90);
    txtNome_ = WindowBuild::lineEdit(this, "txtNome", 200);
    txtFone1_ = WindowBuild::lineEdit(this, "txtFone1", 14);
    txtFone1_->setFixedWidth(140);
    txtObs_ = WindowBuild::lineEdit(this, "txtObs", 250);

    const QuoteWindows::ItemEntryWidgets items = QuoteWindows::itemEntry(this);
    txtCodPeca_ = items.txtCodPeca;
    auto* btnPecaFind = items.btnPecaFind;
    auto* btnPecaAdd = items.btnPecaAdd;
    txtQuantidade_ = items.txtQuantidade;
    txtDescricao_ = items.txtDescricao;
    btnMarcaAdd[1] = items.btnMarcaAdd;
    btnMarcaRemove[1] = items.btnMarcaRemove;
    txtValor_ = items.txtValor;
    auto* btnItemAdd = items.btnItemAdd;
    auto* btnItemRemove = items.btnItemRemove;
    Lista_ = items.Lista;
    lblTotal_ = items.lblTotal;

    auto* btnIncluir = WindowBuild::pushButton(this, "btnIncluir", QStringLiteral("Alterar"));
    auto* btnExcluir = WindowBuild::pushButton(this, "btnExcluir", QStringLiteral("Excluir"));
    auto* btnPrint = WindowBuild::pushButton(this, "btnPrint", QStringLiteral("Imprimir"));
    auto* btnCancelar =
        WindowBuild::pushButton(this, "btnCancelar", QStringLiteral("Limpar Campos"));
    auto* btnVoltar = WindowBuild::pushButton(this, "btnVoltar", QStringLiteral("Voltar"));

    // ---- layout ----
    auto* grid = new QGridLayout;
    int r = 0;
    {
        auto* h = new QHBoxLayout;
        h->addWidget(txtCodOrcamento_);
        h->addWidget(btnOSFind);
        h->addWidget(btnOSAdd);
        h->addStretch(1);
        grid->addWidget(caption(this, 0, QStringLiteral("Código Orçamento:")), r, 0);
        grid->addLayout(h, r, 1);
        grid->addWidget(caption(this, 1, QStringLiteral("Data:")), r, 2);
        grid->addWidget(lblData_, r++, 3);
    }
    {
        auto* h = new QHBoxLayout;
        h->addWidget(cboMarca_, 1);
        h->addWidget(btnMarcaAdd[0]);
        h->addWidget(btnMarcaRemove[0]);
        grid->addWidget(caption(this, 2, QStringLiteral("Marca/Modelo:")), r, 0);
        grid->addLayout(h, r, 1);
        grid->addWidget(caption(this, 3, QStringLiteral("Ano:")), r, 2);
        grid->addWidget(cboAno_, r++, 3);
    }
    grid->addWidget(caption(this, 4, QStringLiteral("Código Cliente:")), r, 0);
    grid->addWidget(txtCodCliente_, r++, 1, Qt::AlignLeft);
    grid->addWidget(caption(this, 5, QStringLiteral("Nome Cliente:")), r, 0);
    grid->addWidget(txtNome_, r, 1);
    grid->addWidget(caption(this, 6, QStringLiteral("Telefone:")), r, 2);
    grid->addWidget(txtFone1_, r++, 3);
    grid->addWidget(caption(this, 7, QStringLiteral("Observações:")), r, 0);
    grid->addWidget(txtObs_, r++, 1, 1, 3);
    grid->setColumnStretch(1, 1);

    auto* entry = new QHBoxLayout;
    entry->addWidget(caption(this, 9, QStringLiteral("Codigo P/S.:")));
    entry->addWidget(txtCodPeca_);
    entry->addWidget(btnPecaFind);
    entry->addWidget(btnPecaAdd);
    entry->addWidget(caption(this, 11, QStringLiteral("Descrição:")));
    entry->addWidget(txtDescricao_, 1);
    entry->addWidget(btnMarcaAdd[1]);
    entry->addWidget(btnMarcaRemove[1]);
    entry->addWidget(caption(this, 10, QStringLiteral("Quantidade:")));
    entry->addWidget(txtQuantidade_);
    entry->addWidget(caption(this, 12, QStringLiteral("V. Unit.:")));
    entry->addWidget(txtValor_);
    auto* entryButtons = new QHBoxLayout;
    entryButtons->addWidget(btnItemAdd);
    entryButtons->addWidget(btnItemRemove);
    entryButtons->addStretch(1);

    QuoteWindows::stackWindow(
        this, grid, entry, entryButtons, QuoteWindows::totalsRow(this, 8, 13, lblTotal_), Lista_,
        QuoteWindows::buttonRow(btnPrint, {btnIncluir, btnExcluir, btnCancelar, btnVoltar}));

    QWidget* order[] = {txtCodOrcamento_,  cboMarca_,      cboAno_,          txtCodCliente_,
                        txtNome_,          txtFone1_,      txtObs_,          txtCodPeca_,
                        txtDescricao_,     txtQuantidade_, txtValor_,        btnItemAdd,
                        btnItemRemove,     Lista_,         btnIncluir,       btnExcluir,
                        btnPrint,          btnCancelar,    btnVoltar,        btnOSFind,
                        btnOSAdd,          btnPecaFind,    btnPecaAdd,       btnMarcaAdd[0],
                        btnMarcaRemove[0], btnMarcaAdd[1], btnMarcaRemove[1]};
    WindowBuild::chainTabOrder(order);

    // ---- behaviour ----
    KeyRule::install(this);
    KeyRule::setFindAdd(txtCodOrcamento_, btnOSFind, btnOSAdd);
    KeyRule::setFindAdd(txtCodPeca_, btnPecaFind, btnPecaAdd);
    setCancelButton(btnVoltar);
    FocusFilter::buttonsTakeFocus(this);
    InstallKeyPressNumeric(txtCodOrcamento_, false);
    InstallKeyPressNumeric(txtCodCliente_, false);
    FocusFilter::onLostFocus(txtCodOrcamento_, [this] { txtCodOrcamento_LostFocus(); });
    FocusFilter::onLostFocus(txtCodCliente_, [this] { txtCodCliente_LostFocus(); });
    FocusFilter::onLostFocus(txtCodPeca_, [this] { txtCodPeca_LostFocus(); });
    ItemEntry::installRules(entryFields());
    InstallComboAutoComplete(cboMarca_);

    connect(btnOSFind, &QPushButton::clicked, this, [this] { btnOSFind_Click(); });
    connect(btnOSAdd, &QPushButton::clicked, this, [this] { btnOSAdd_Click(); });
    for (int i = 0; i < 2; ++i) {
        connect(btnMarcaAdd[i], &QPushButton::clicked, this, [this, i] { btnMarcaAdd_Click(i); });
        connect(btnMarcaRemove[i], &QPushButton::clicked, this,
                [this, i] { btnMarcaRemove_Click(i); });
    }
    connect(btnPecaFind, &QPushButton::clicked, this, [this] { btnPecaFind_Click(); });
    connect(btnPecaAdd, &QPushButton::clicked, this, [this] { btnPecaAdd_Click(); });
    connect(btnItemAdd, &QPushButton::clicked, this, [this] { btnItemAdd_Click(); });
    connect(btnItemRemove, &QPushButton::clicked, this, [this] { btnItemRemove_Click(); });
    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluir_Click(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluir_Click(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelar_Click(); });
    connect(btnVoltar, &QPushButton::clicked, this, [this] { btnVoltar_Click(); });
    connect(Lista_, &ListView::deletePressed, this, [this](int) { btnItemRemove_Click(); });
}

void frmOSOrcaAltera::Form_Load() {
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Altera Orçamento]"));
    CentreForm(this, 0);
    QuoteWindows::loadLists(cboAno_, cboMarca_, txtDescricao_);
    txtCodOrcamento_->setFocus(Qt::OtherFocusReason);
}

ItemEntry::Fields frmOSOrcaAltera::entryFields() const {
    return {txtCodPeca_, txtQuantidade_, txtDescricao_, txtValor_};
}

void frmOSOrcaAltera::warn(const QString& text, QWidget* focus) {
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
    FocusSelectAll(focus);
}

// ---- loading ----------------------------------------------------------------------------

void frmOSOrcaAltera::txtCodOrcamento_LostFocus() {
    const QString t = txtCodOrcamento_->text();
    if (t.isEmpty()) return;
    const auto code = quoteNumber(t);
    if (!code) {
        warn(kCodigoInvalido, txtCodOrcamento_);
        return;
    }
    const auto q = Quotes::readQuote(BancoDados(), *code);
    if (!q) {
        MsgBox(QStringLiteral("Código do Orçamento não localizado"), MsgButtons::OK,
               MsgIcon::Exclamation);
        btnCancelar_Click();
        return;
    }
    txtCodOrcamento_->setText(PtBr::code(q->codigo));
    lblData_->setText(q->data);
    cboMarca_->setEditText(q->marcaModelo);
    QuoteWindows::selectYear(cboAno_, q->ano);
    txtCodCliente_->setText(q->codCliente.isNull() ? QString()
                                                   : PtBr::code(q->codCliente.toLongLong()));
    txtNome_->setText(q->nomeCliente);
    txtFone1_->setText(q->fone);
    txtObs_->setText(q->observacoes);
    lblTotal_->setText(PtBr::money(PtBr::fromCents(q->valorCents)));
    qint32 n = static_cast<qint32>(q->codigo);
    PreencheLista(n);
}

void frmOSOrcaAltera::PreencheLista(qint32& codigo) {
    const auto items = Quotes::items(BancoDados(), codigo);
    QVector<QStringList> rows;
    rows.reserve(items.size());
    for (const Quotes::StoredItem& it : items) rows.push_back(it.row());
    Lista_->setRows(rows);
    for (int i = 0; i < items.size(); ++i) Lista_->setTag(i + 1, QString::number(items[i].codigo));
}

void frmOSOrcaAltera::txtCodCliente_LostFocus() {
    const auto code = QuoteWindows::clientCode(txtCodCliente_);
    if (!code || code->isNull()) return;
    const auto c = Quotes::client(BancoDados(), code->toLongLong());
    if (!c) {
        txtNome_->clear();
        txtFone1_->clear();
        return;
    }
    txtCodCliente_->setText(PtBr::code(c->codigo));
    txtNome_->setText(c->nome);
    txtFone1_->setText(c->fone1);
}

// ---- header, deletion, clearing ---------------------------------------------------------

void frmOSOrcaAltera::btnIncluir_Click() {
    if (cboMarca_->currentText().isEmpty()) {
        warn(QStringLiteral("Código de Veículo Inválido"), cboMarca_);
        return;
    }
    const auto code = quoteNumber(txtCodOrcamento_->text());
    if (!code) {
        warn(kCodigoInvalido, txtCodOrcamento_);
        return;
    }
    if (!Quotes::quoteExists(BancoDados(), *code)) {
        warn(QStringLiteral("Código Não Localizado"), txtCodOrcamento_);
        return;
    }
    if (!QuoteWindows::checkHeaderFields(cboMarca_, txtCodCliente_)) return;
    if (!QuoteWindows::goOnWithoutPendingLine(entryFields())) return;
    if (MsgBox(QStringLiteral("Confirma Alteração"), MsgButtons::YesNo, MsgIcon::Question) !=
        MsgResult::Yes)
        return;
    Quotes::Header h;
    h.data = QDate::currentDate();
    h.marcaModelo = cboMarca_->currentText();
    h.ano = cboAno_->currentText();
    h.codCliente = *QuoteWindows::clientCode(txtCodCliente_);
    h.nomeCliente = txtNome_->text();
    h.fone = txtFone1_->text();
    h.observacoes = txtObs_->text();
    h.valorCents = Items::readCents(lblTotal_->text());
    if (!Quotes::saveHeader(BancoDados(), *code, h)) {
        MsgBox(QStringLiteral("Não foi possível gravar o Orçamento. Nada foi gravado.") +
                   QChar(13) + BancoDados().lastError(),
               MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    btnCancelar_Click();
}

void frmOSOrcaAltera::btnExcluir_Click() {
    const auto code = quoteNumber(txtCodOrcamento_->text());
    if (!code) {
        warn(QStringLiteral("Código do Orcamento Inválido"), txtCodOrcamento_);
        return;
    }
    if (MsgBox(QStringLiteral("Excluir a Orçamento selecionado"), MsgButtons::YesNo,
               MsgIcon::Question) == MsgResult::No)
        return;
    if (!Quotes::deleteQuote(BancoDados(), *code)) {
        MsgBox(QStringLiteral("Não foi possível excluir o Orçamento. Nada foi excluído.") +
                   QChar(13) + BancoDados().lastError(),
               MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    btnCancelar_Click();
}

void frmOSOrcaAltera::btnCancelar_Click() {
    ClearControls(this, true, true, false, true, false, false);
    txtCodPeca_->setProperty("Tag", QString());
    txtQuantidade_->setProperty("Tag", QString());
    foundPartCode_.clear();
    FocusSelectAll(txtCodOrcamento_);
    Lista_->clear();
    lblTotal_->setText(QStringLiteral("0,00"));
}

void frmOSOrcaAltera::btnVoltar_Click() { unload(); }

void frmOSOrcaAltera::btnOSFind_Click() {
    ModoAbertura = ModoBuscaOrcamento;
    Forms::show(QStringLiteral("frmOSOrcaConsulta"));
}

void frmOSOrcaAltera::btnOSAdd_Click() {
    Forms::show(QStringLiteral("frmOSOrcaNovo"));
    unload();
}

void frmOSOrcaAltera::btnMarcaAdd_Click(int index) {
    QuoteWindows::editListTexts(cboMarca_, txtDescricao_, index, 2);
}

void frmOSOrcaAltera::btnMarcaRemove_Click(int index) {
    QuoteWindows::editListTexts(cboMarca_, txtDescricao_, index, 3);
}

// ---- items ------------------------------------------------------------------------------

void frmOSOrcaAltera::btnPecaFind_Click() {
    QuoteWindows::showPartsWindow(formName(), ModoBuscaPecaOS);
}

void frmOSOrcaAltera::btnPecaAdd_Click() {
    QuoteWindows::showPartsWindow(formName(), ModoNovaPecaOS);
}

void frmOSOrcaAltera::txtCodPeca_LostFocus() {
    if (const auto code = ItemEntry::lookupPart(entryFields())) foundPartCode_ = *code;
}

void frmOSOrcaAltera::btnItemAdd_Click() {
    const auto line = ItemEntry::checkLine(entryFields(), Quotes::MaxDescricao);
    if (!line) return;
    // A line needs a stored quote to go into.
    const auto quote = quoteNumber(txtCodOrcamento_->text());
    if (!quote || !Quotes::quoteExists(BancoDados(), *quote)) {
        warn(kCodigoInvalido, txtCodOrcamento_);
        return;
    }
    const QString codeText = txtCodPeca_->text();
    const bool coded = !codeText.isEmpty();
    if (coded && codeText != foundPartCode_) {
        warn(QStringLiteral("Código não Localizado"), txtCodPeca_);
        return;
    }
    Quotes::Item item;
    item.codPeca = coded ? codeText.toLongLong() : 0;
    item.quantidade = line->quantity;
    item.descricao = line->description;
    item.valorUnitCents = PtBr::toCents(line->unitValue);
    item.psa = coded ? ItemEntry::kindTag(entryFields()) : Items::KindTyped;
    const double lineTotal = Items::lineTotal(line->quantity, line->unitValue);
    const qint64 total = Items::readCents(lblTotal_->text()) + PtBr::toCents(lineTotal);
    const qint64 codigo = Quotes::addItem(BancoDados(), *quote, item, total);
    if (codigo <= 0) {
        MsgBox(QStringLiteral("Não foi possível gravar o item. Nada foi gravado.") + QChar(13) +
                   BancoDados().lastError(),
               MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    const int index =
        Lista_->addRow(Items::LinhaItem(item.codPeca, item.psa, txtQuantidade_->text(),
                                        item.descricao, line->unitValue, lineTotal));
    Lista_->setTag(index, QString::number(codigo));
    Lista_->ensureVisible(index);
    lblTotal_->setText(PtBr::money(PtBr::fromCents(total)));
    ItemEntry::clear(entryFields());
    foundPartCode_.clear();
    FocusSelectAll(txtCodPeca_);
}

void frmOSOrcaAltera::btnItemRemove_Click() {
    const int i = Lista_->selectedIndex();
    if (!i) return;
    const qint64 total =
        Items::readCents(lblTotal_->text()) - Items::readCents(Lista_->text(i, Items::ColTotal));
    bool okTag = false;
    const qint64 codItem = Lista_->tag(i).toString().toLongLong(&okTag);
    const qint64 quote = quoteNumber(txtCodOrcamento_->text()).value_or(0);
    if (okTag && !Quotes::removeItem(BancoDados(), quote, codItem, total)) {
        MsgBox(QStringLiteral("Não foi possível excluir o item. Nada foi alterado.") + QChar(13) +
                   BancoDados().lastError(),
               MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    Lista_->removeItem(i);
    lblTotal_->setText(PtBr::money(PtBr::fromCents(total)));
}

// ---- printing ---------------------------------------------------------------------------

void frmOSOrcaAltera::btnPrint_Click() {
    const int layout = Items::currentLayout();
    if (layout == 1)
        ImprimeOrcaLay1();
    else if (layout == 2)
        ImprimeOrcaLay2(5);
    else if (layout == 3)
        ImprimeOrcaLay3(5);
}

void frmOSOrcaAltera::ImprimeOrcaLay1() { print(1, 4); }
void frmOSOrcaAltera::ImprimeOrcaLay2(int acao) { print(2, acao); }
void frmOSOrcaAltera::ImprimeOrcaLay3(int acao) { print(3, acao); }

void frmOSOrcaAltera::print(int layout, int acao) {
    if (!QuoteWindows::printChecks(cboMarca_->currentText(), cboMarca_, Lista_->count(),
                                   txtCodCliente_))
        return;
    if (layout == 2 && txtCodOrcamento_->text().isEmpty()) {
        warn(QStringLiteral("Código do Orçamento Inválida"), txtCodOrcamento_);
        return;
    }
    const QString numbered = QStringLiteral("Confirma impressão do Orçamento Nº ") +
                             PtBr::code(quoteNumber(txtCodOrcamento_->text()).value_or(0));
    if (layout == 1 && !QuoteWindows::askPrint(numbered)) return;
    if (layout == 2 && acao == 4 && !QuoteWindows::askPrint(numbered)) return;
    if (layout == 3 && !QuoteWindows::askPrint(QuoteWindows::kConfirmaImpressao)) return;
    if (acao != 4 && acao != 5) return;
    QuotePrint::Document doc;
    doc.number = txtCodOrcamento_->text();
    doc.date = layout == 1 ? lblData_->text() : PtBr::date(QDate::currentDate());
    QuoteWindows::fillDocument(doc, txtCodCliente_, txtNome_, txtFone1_, cboMarca_, cboAno_, Lista_,
                               lblTotal_, txtObs_);
    QuotePrint::output(layout, acao, doc);
}
