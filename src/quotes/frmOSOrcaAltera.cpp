/*
 * Runs the window that alters a stored quote. Leaving the quote-number field loads the header and
 * the item list from the database, and each list row is tagged with its OrcaPecas Codigo. From
 * then on, each item added or removed is written at once through Quotes::addItem or
 * Quotes::removeItem together with the new total. The header fields are written only when Alterar
 * is confirmed. Excluir deletes the whole quote, and btnCancelar_Click resets the window after
 * each successful save or delete. Printing checks the layout, asks for confirmation and passes a
 * QuotePrint::Document to printDocument.
 */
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

using ItemEntry::caption;
using ItemEntry::smallButton;

namespace {
const QString kCodigoInvalido = QStringLiteral("Código do Orçamento Inválido");

// The quote number a text names (digits only).
std::optional<qint64> quoteNumber(const QString& text) {
    qint64 code = 0;
    // The text is trimmed and accepted only when Registers::parseCode reads a code from it; an
    // empty or malformed text gives nullopt.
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
    auto* btnIncluir = WindowBuild::pushButton(this, "btnIncluir", QStringLiteral("Alterar"));
    auto* btnExcluir = WindowBuild::pushButton(this, "btnExcluir", QStringLiteral("Excluir"));
    auto* btnCancelar =
        WindowBuild::pushButton(this, "btnCancelar", QStringLiteral("Limpar Campos"));
    auto* btnVoltar = WindowBuild::pushButton(this, "btnVoltar", QStringLiteral("Voltar"));

    // ---- layout ----
    auto* grid = new QGridLayout;
    // r is the current grid row; it is advanced on the last widget placed in each row.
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
        h->addWidget(btnMarcaAdd_[0]);
        h->addWidget(btnMarcaRemove_[0]);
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

    // The description comes before the quantity in this window's row.
    auto* entry = new QHBoxLayout;
    entry->addWidget(caption(this, 9, QStringLiteral("Codigo P/S.:")));
    entry->addWidget(row_.txtCodPeca);
    entry->addWidget(row_.btnPecaFind);
    entry->addWidget(row_.btnPecaAdd);
    entry->addWidget(caption(this, 11, QStringLiteral("Descrição:")));
    entry->addWidget(row_.txtDescricao, 1);
    entry->addWidget(btnMarcaAdd_[1]);
    entry->addWidget(btnMarcaRemove_[1]);
    entry->addWidget(caption(this, 10, QStringLiteral("Quantidade:")));
    entry->addWidget(row_.txtQuantidade);
    entry->addWidget(caption(this, 12, QStringLiteral("V. Unit.:")));
    entry->addWidget(row_.txtValor);

    QuoteWindows::stackWindow(
        this, grid, entry, ItemEntry::buttonsLayout(row_),
        QuoteWindows::totalsRow(this, 8, 13, lblTotal_), Lista_,
        QuoteWindows::buttonRow(btnPrint_, {btnIncluir, btnExcluir, btnCancelar, btnVoltar}));

    // chainTabOrder links these in sequence. Tab goes through the header fields, the item fields
    // and the main buttons first; the find, add and Marca buttons come last.
    QWidget* order[] = {txtCodOrcamento_,   cboMarca_,          cboAno_,
                        txtCodCliente_,     txtNome_,           txtFone1_,
                        txtObs_,            row_.txtCodPeca,    row_.txtDescricao,
                        row_.txtQuantidade, row_.txtValor,      row_.btnItemAdd,
                        row_.btnItemRemove, Lista_,             btnIncluir,
                        btnExcluir,         btnPrint_,          btnCancelar,
                        btnVoltar,          btnOSFind,          btnOSAdd,
                        row_.btnPecaFind,   row_.btnPecaAdd,    btnMarcaAdd_[0],
                        btnMarcaRemove_[0], btnMarcaAdd_[1],    btnMarcaRemove_[1]};
    WindowBuild::chainTabOrder(order);

    // ---- behaviour ----
    installBehaviour(btnVoltar);
    KeyRule::setFindAdd(txtCodOrcamento_, btnOSFind, btnOSAdd);
    InstallKeyPressNumeric(txtCodOrcamento_, false);
    FocusFilter::onLostFocus(txtCodOrcamento_, [this] { txtCodOrcamento_LostFocus(); });
    connect(btnOSFind, &QPushButton::clicked, this, [this] { btnOSFind_Click(); });
    connect(btnOSAdd, &QPushButton::clicked, this, [this] { btnOSAdd_Click(); });
    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluir_Click(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluir_Click(); });
    connect(btnPrint_, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelar_Click(); });
    connect(btnVoltar, &QPushButton::clicked, this, [this] { btnVoltar_Click(); });
}

void frmOSOrcaAltera::Form_Load() {
    loadWindow(QStringLiteral(" - [Altera Orçamento]"), txtCodOrcamento_);
}

void frmOSOrcaAltera::warn(const QString& text, QWidget* focus) {
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
    FocusSelectAll(focus);
}

// ---- loading ----------------------------------------------------------------------------

void frmOSOrcaAltera::txtCodOrcamento_LostFocus() {
    const QString t = txtCodOrcamento_->text();
    // An empty field is left alone, so tabbing through it neither warns nor clears the window.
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
        // A number that names no quote clears the whole window, including the number typed.
        btnCancelar_Click();
        return;
    }
    // The field is rewritten with the code in PtBr::code's format, replacing what was typed.
    txtCodOrcamento_->setText(PtBr::code(q->codigo));
    lblData_->setText(q->data);
    cboMarca_->setEditText(q->marcaModelo);
    QuoteWindows::selectYear(cboAno_, q->ano);
    txtCodCliente_->setText(q->codCliente.isNull() ? QString()
                                                   : PtBr::code(q->codCliente.toLongLong()));
    txtNome_->setText(q->nomeCliente);
    txtFone1_->setText(q->fone);
    txtObs_->setText(q->observacoes);
    // The total shown comes from the stored Valor, not from a sum of the loaded items.
    setTotalCents(q->valorCents);
    // PreencheLista takes a non-const qint32 reference, so the number is first copied into a
    // local.
    qint32 n = static_cast<qint32>(q->codigo);
    PreencheLista(n);
}

void frmOSOrcaAltera::PreencheLista(qint32& codigo) {
    const auto items = Quotes::items(BancoDados(), codigo);
    QVector<QStringList> rows;
    rows.reserve(items.size());
    for (const Quotes::StoredItem& it : items) rows.push_back(it.row());
    Lista_->setRows(rows);
    // List indices start at 1 (selectedIndex 0 means no row), hence i + 1. Each tag holds the
    // item's OrcaPecas Codigo, which btnItemRemove_Click uses to delete it.
    for (int i = 0; i < items.size(); ++i) Lista_->setTag(i + 1, QString::number(items[i].codigo));
}

void frmOSOrcaAltera::txtCodCliente_LostFocus() {
    // Name and phone are cleared only when showClient reports NotFound; any other result leaves
    // them as they are.
    if (showClient() != Client::NotFound) return;
    txtNome_->clear();
    txtFone1_->clear();
}

// ---- header, deletion, clearing ---------------------------------------------------------

void frmOSOrcaAltera::btnIncluir_Click() {
    // The checks run in this order and stop at the first failure, most of them putting focus on
    // the field at fault. The database is read only after the number parses.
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
    Quotes::Header h = header();
    // Valor is written from the total on screen, so saving the header also rewrites the stored
    // Valor.
    h.valorCents = totalCents();
    if (!Quotes::saveHeader(BancoDados(), *code, h)) {
        MsgBox(QStringLiteral("Não foi possível gravar o Orçamento. Nada foi gravado.") +
                   QChar(13) + BancoDados().lastError(),
               MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // After a successful save the window is cleared for the next quote.
    btnCancelar_Click();
}

void frmOSOrcaAltera::btnExcluir_Click() {
    const auto code = quoteNumber(txtCodOrcamento_->text());
    if (!code) {
        warn(QStringLiteral("Código do Orcamento Inválido"), txtCodOrcamento_);
        return;
    }
    // Any answer but No goes on; No is the default button.
    if (MsgBox(QStringLiteral("Excluir a Orçamento selecionado"), MsgButtons::YesNoDefaultNo,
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
    forgetPart();
    FocusSelectAll(txtCodOrcamento_);
    clearList();
}

void frmOSOrcaAltera::btnVoltar_Click() { unload(); }

void frmOSOrcaAltera::btnOSFind_Click() {
    // Sets the shared ModoAbertura to ModoBuscaOrcamento before frmOSOrcaConsulta is shown.
    ModoAbertura = ModoBuscaOrcamento;
    Forms::show(QStringLiteral("frmOSOrcaConsulta"));
}

void frmOSOrcaAltera::btnOSAdd_Click() {
    Forms::show(QStringLiteral("frmOSOrcaNovo"));
    // This window closes once the new-quote window is shown.
    unload();
}

// ---- items ------------------------------------------------------------------------------

void frmOSOrcaAltera::btnItemAdd_Click() {
    // checkLine returns nullopt when it rejects the line; Quotes::MaxDescricao is passed as the
    // description's limit.
    const auto line = ItemEntry::checkLine(entryFields(), Quotes::MaxDescricao);
    if (!line) return;
    // A line needs a stored quote to go into.
    const auto quote = quoteNumber(txtCodOrcamento_->text());
    // Items are written to the database at once, so the line is refused unless the number names a
    // stored quote.
    if (!quote || !Quotes::quoteExists(BancoDados(), *quote)) {
        warn(kCodigoInvalido, txtCodOrcamento_);
        return;
    }
    if (!codeAsFound()) return;
    const QString codeText = row_.txtCodPeca->text();
    const bool coded = !codeText.isEmpty();
    Quotes::Item item;
    // A coded line takes its part number from the code field and its kind from the entry fields. A
    // line with an empty code gets codPeca 0 and the typed-line kind.
    item.codPeca = coded ? codeText.toLongLong() : 0;
    item.quantidade = line->quantity;
    item.descricao = line->description;
    item.valorUnitCents = PtBr::toCents(line->unitValue);
    item.psa = coded ? ItemEntry::kindTag(entryFields()) : Items::KindTyped;
    const double lineTotal = Items::lineTotal(line->quantity, line->unitValue);
    // The new total is the shown total plus this line's total in cents. For example, a line total
    // of 21.00 adds 2100 cents, so a shown total of 10000 becomes 12100.
    const qint64 total = totalCents() + PtBr::toCents(lineTotal);
    // The item and the new Valor are written together; the list changes only after both succeed.
    const qint64 codigo = Quotes::addItem(BancoDados(), *quote, item, total);
    if (codigo <= 0) {
        MsgBox(QStringLiteral("Não foi possível gravar o item. Nada foi gravado.") + QChar(13) +
                   BancoDados().lastError(),
               MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    const int index =
        Lista_->addRow(Items::LinhaItem(item.codPeca, item.psa, row_.txtQuantidade->text(),
                                        item.descricao, line->unitValue, lineTotal));
    // The tag ties the new row to its OrcaPecas Codigo so that it can be deleted later.
    Lista_->setTag(index, QString::number(codigo));
    lineAdded(index, total);
}

void frmOSOrcaAltera::btnItemRemove_Click() {
    const int i = Lista_->selectedIndex();
    // Index 0 means no row is selected.
    if (!i) return;
    // The new total is the shown total less the row's total cell read as cents.
    const qint64 total = totalCents() - Items::readCents(Lista_->text(i, Items::ColTotal));
    bool okTag = false;
    const qint64 codItem = Lista_->tag(i).toString().toLongLong(&okTag);
    const qint64 quote = quoteNumber(txtCodOrcamento_->text()).value_or(0);
    // A row whose tag is not a number is removed from the list and the total without any database
    // write. The quote number is 0 when the field does not parse.
    if (okTag && !Quotes::removeItem(BancoDados(), quote, codItem, total)) {
        MsgBox(QStringLiteral("Não foi possível excluir o item. Nada foi alterado.") + QChar(13) +
                   BancoDados().lastError(),
               MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // The row and the total change only after the delete succeeded, or when no write was needed.
    Lista_->removeItem(i);
    setTotalCents(total);
}

// ---- printing ---------------------------------------------------------------------------

void frmOSOrcaAltera::btnPrint_Click() { printByLayout(Items::currentLayout(), 5); }

void frmOSOrcaAltera::print(int layout, int acao) {
    if (!printChecked()) return;
    // Layout 2 needs a quote number before anything else.
    if (layout == 2 && txtCodOrcamento_->text().isEmpty()) {
        warn(QStringLiteral("Código do Orçamento Inválida"), txtCodOrcamento_);
        return;
    }
    const QString numbered = QStringLiteral("Confirma impressão do Orçamento Nº ") +
                             PtBr::code(quoteNumber(txtCodOrcamento_->text()).value_or(0));
    // Layout 1 always asks with the number, layout 2 asks only for action 4, and layout 3 asks
    // with the generic text. After that, any action other than 4 or 5 stops without printing.
    if (layout == 1 && !QuoteWindows::askPrint(numbered)) return;
    if (layout == 2 && acao == 4 && !QuoteWindows::askPrint(numbered)) return;
    if (layout == 3 && !QuoteWindows::askPrint(QuoteWindows::kConfirmaImpressao)) return;
    if (acao != 4 && acao != 5) return;
    QuotePrint::Document doc;
    doc.number = txtCodOrcamento_->text();
    // Layout 1 prints the quote's stored date from the label; the other layouts print today's
    // date.
    doc.date = layout == 1 ? lblData_->text() : PtBr::date(QDate::currentDate());
    printDocument(doc, layout, acao);
}
