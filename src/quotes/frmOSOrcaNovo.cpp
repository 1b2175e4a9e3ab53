/*
 * Builds a new quote from client, phone, vehicle and observation fields plus an item entry row,
 * and saves it with its items. Each item added or removed moves a running total kept in cents, and
 * removing an item subtracts the value read from its row. Incluir runs its checks in order, sums
 * the rows into the quote's value and saves the header and the items in one call. It then offers a
 * print, setting CodRegistro, justSaved_ and ModoAbertura so that print skips its question and
 * prints the new number, and resets them afterwards. The client buttons set ModoAbertura before
 * opening the client register.
 */
#include "quotes/frmOSOrcaNovo.h"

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
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "quotes/QuotePrint.h"
#include "quotes/QuoteWindows.h"
#include "quotes/Quotes.h"

VELUTRA_REGISTER_FORM(frmOSOrcaNovo)

using ItemEntry::caption;
using ItemEntry::smallButton;

frmOSOrcaNovo::frmOSOrcaNovo() {
    auto* btnClienteFind = smallButton(this, "btnClienteFind", "...",
                                       "Clique aqui para pesquisar o código do cliente");
    auto* btnClienteAdd =
        smallButton(this, "btnClienteAdd", "+", "Clique aqui para incluiir um novo Cliente");
    // The make/model is the first field Incluir checks and the only one it rejects as empty before
    // the shared header checks run.
    cboMarca_->setStyleSheet(QStringLiteral("QComboBox { background: rgb(255,255,192); }"));
    btnAdicionar_ =
        WindowBuild::pushButton(this, "btnAdicionar", QStringLiteral("Adicionar Itens"));
    auto* btnIncluir =
        WindowBuild::pushButton(this, "btnIncluir", QStringLiteral("Incluir"),
                                QStringLiteral("Clique aqui para Incluir a Orçamento"));
    auto* btnLimpa =
        WindowBuild::pushButton(this, "btnLimpa", QStringLiteral("Limpar Lista"),
                                QStringLiteral("Clique aqui para Limpar toda a Lista"));
    auto* btnCancelar =
        WindowBuild::pushButton(this, "btnCancelar", QStringLiteral("Limpar Campos"),
                                QStringLiteral("Clique aqui para Limpar todos os Campos"));
    auto* btnVoltar =
        WindowBuild::pushButton(this, "btnVoltar", QStringLiteral("Voltar"),
                                QStringLiteral("Clique aqui para Voltar à Tela Inicial"));

    // ---- layout ----
    auto* grid = new QGridLayout;
    int r = 0;
    {
        auto* h = new QHBoxLayout;
        h->addWidget(txtCodCliente_);
        h->addWidget(btnClienteFind);
        h->addWidget(btnClienteAdd);
        h->addStretch(1);
        grid->addWidget(caption(this, 0, QStringLiteral("Código Cliente:")), r, 0);
        grid->addLayout(h, r++, 1, 1, 3);
    }
    grid->addWidget(caption(this, 1, QStringLiteral("Nome Cliente:")), r, 0);
    grid->addWidget(txtNome_, r++, 1, 1, 3);
    grid->addWidget(caption(this, 2, QStringLiteral("Telefone:")), r, 0);
    grid->addWidget(txtFone1_, r++, 1);
    {
        auto* h = new QHBoxLayout;
        h->addWidget(cboMarca_, 1);
        h->addWidget(btnMarcaAdd_[0]);
        h->addWidget(btnMarcaRemove_[0]);
        grid->addWidget(caption(this, 3, QStringLiteral("Marca/Modelo:")), r, 0);
        grid->addLayout(h, r, 1);
        grid->addWidget(caption(this, 4, QStringLiteral("Ano:")), r, 2);
        grid->addWidget(cboAno_, r++, 3);
    }
    grid->addWidget(caption(this, 5, QStringLiteral("Observações:")), r, 0);
    grid->addWidget(txtObs_, r++, 1, 1, 3);
    grid->setColumnStretch(1, 1);

    QuoteWindows::stackWindow(
        this, grid, ItemEntry::rowLayout(this, row_, 6),
        ItemEntry::buttonsLayout(row_, btnAdicionar_),
        QuoteWindows::totalsRow(this, 10, 11, lblTotal_), Lista_,
        QuoteWindows::buttonRow(btnPrint_, {btnIncluir, btnLimpa, btnCancelar, btnVoltar}));

    // Enter walks the fields in reading order to "Adicionar"; the small
    // buttons beside the fields (find, add, remember, forget) come after the
    // window's buttons, so Enter never lands on one, where the next Enter
    // would open a register or change a remembered list.
    QWidget* order[] = {txtCodCliente_,    txtNome_,           txtFone1_,
                        cboMarca_,         cboAno_,            txtObs_,
                        row_.txtCodPeca,   row_.txtQuantidade, row_.txtDescricao,
                        row_.txtValor,     row_.btnItemAdd,    row_.btnItemRemove,
                        btnAdicionar_,     Lista_,             btnIncluir,
                        btnPrint_,         btnLimpa,           btnCancelar,
                        btnVoltar,         btnClienteFind,     btnClienteAdd,
                        btnMarcaAdd_[0],   btnMarcaRemove_[0], row_.btnPecaFind,
                        row_.btnPecaAdd,   btnMarcaAdd_[1],    btnMarcaRemove_[1]};
    WindowBuild::chainTabOrder(order);

    // ---- behaviour ----
    installBehaviour(btnVoltar);
    connect(btnClienteFind, &QPushButton::clicked, this, [this] { btnClienteFind_Click(); });
    connect(btnClienteAdd, &QPushButton::clicked, this, [this] { btnClienteAdd_Click(); });
    connect(btnAdicionar_, &QPushButton::clicked, this, [this] { btnAdicionar_Click(); });
    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluir_Click(); });
    connect(btnPrint_, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    connect(btnLimpa, &QPushButton::clicked, this, [this] { btnLimpa_Click(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelar_Click(); });
    connect(btnVoltar, &QPushButton::clicked, this, [this] { btnVoltar_Click(); });
}

void frmOSOrcaNovo::Form_Load() {
    loadWindow(QStringLiteral(" - [Abrir Novo Orçamento]"), txtCodCliente_);
    // The quick-items button shows only when the Personalizacao setting in the Config section
    // reads exactly "1-1".
    btnAdicionar_->setVisible(ReadIni(QStringLiteral("Config"), QStringLiteral("Personalizacao")) ==
                              QStringLiteral("1-1"));
}

// ---- client ---------------------------------------------------------------------------

void frmOSOrcaNovo::txtCodCliente_LostFocus() { showClient(); }

void frmOSOrcaNovo::btnClienteFind_Click() {
    // The mode is set before the client register opens, so the register opens in the quote's
    // client-search mode.
    ModoAbertura = ModoBuscaClienteOrca;
    Forms::show(QStringLiteral("frmCadaCliente"));
}

void frmOSOrcaNovo::btnClienteAdd_Click() {
    // Same as above, but in the mode for a new client for a quote.
    ModoAbertura = ModoNovoClienteOrca;
    Forms::show(QStringLiteral("frmCadaCliente"));
}

// ---- items ----------------------------------------------------------------------------

void frmOSOrcaNovo::btnItemAdd_Click() {
    const auto line = ItemEntry::checkLine(entryFields(), Quotes::MaxDescricao);
    // An invalid line (empty from checkLine) or a part code that was not found adds nothing and
    // leaves the total unchanged.
    if (!line || !codeAsFound()) return;
    const QString codeText = row_.txtCodPeca->text();
    const bool coded = !codeText.isEmpty();
    // A line typed without a part code is stored with code 0 and the typed-item kind.
    const QString kind = coded ? ItemEntry::kindTag(entryFields()) : Items::KindTyped;
    const double lineTotal = Items::lineTotal(line->quantity, line->unitValue);
    const int index = Lista_->addRow(Items::LinhaItem(coded ? codeText.toLongLong() : 0, kind,
                                                      row_.txtQuantidade->text(), line->description,
                                                      line->unitValue, lineTotal));
    // The running total grows by the line's total in cents. Example: if Items::lineTotal gives
    // 25.00, then 2500 is added.
    lineAdded(index, totalCents() + PtBr::toCents(lineTotal));
}

void frmOSOrcaNovo::btnItemRemove_Click() {
    const int i = Lista_->selectedIndex();
    if (!i) return;
    // The row's own total is subtracted before the row is removed, so the running total follows
    // the rows. Row numbers are 1-based, and 0 means nothing is selected.
    setTotalCents(totalCents() - Items::readCents(Lista_->text(i, Items::ColTotal)));
    Lista_->removeItem(i);
}

void frmOSOrcaNovo::btnLimpa_Click() { clearList(); }

void frmOSOrcaNovo::btnAdicionar_Click() {
    // Quick items are added through btnItemAdd_Click, which is their callback, so they get its
    // checks and its total update.
    ItemEntry::addQuickItems(entryFields(), [this] { btnItemAdd_Click(); });
}

// ---- saving ---------------------------------------------------------------------------

void frmOSOrcaNovo::btnIncluir_Click() {
    // Checks run in this order: make/model, header fields, list rows, any pending entry line, then
    // confirmation. Any failure returns with nothing saved.
    if (cboMarca_->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Marca/Modelo do Veículo Inválido"), MsgButtons::OK,
               MsgIcon::Exclamation);
        FocusSelectAll(cboMarca_);
        return;
    }
    if (!QuoteWindows::checkHeaderFields(cboMarca_, txtCodCliente_)) return;
    QStringList badRow;
    // itemsFromRows gives nothing when a row cannot become an item and fills badRow with that row,
    // which is shown joined by " | ".
    const auto items = Quotes::itemsFromRows(Lista_->listModel()->rows(), &badRow);
    if (!items) {
        MsgBox(QStringLiteral("Item inválido na lista: ") + badRow.join(QStringLiteral(" | ")),
               MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // A line typed in the entry row but never added makes QuoteWindows::goOnWithoutPendingLine
    // decide whether saving goes on; false stops the save.
    if (!QuoteWindows::goOnWithoutPendingLine(entryFields())) return;
    if (MsgBox(QStringLiteral("Confirma Inclusão"), MsgButtons::YesNo, MsgIcon::Question) !=
        MsgResult::Yes)
        return;

    Quotes::Header h = header();
    // The value is the sum of the rows saved with it.
    h.valorCents = Quotes::sumOfRows(Lista_->listModel()->rows());
    const Quotes::Result saved = Quotes::saveNewQuote(BancoDados(), h, *items);
    if (!saved.ok()) {
        // The save's own error text follows a carriage return after the message.
        MsgBox(QStringLiteral("Não foi possível gravar o Orçamento. Nada foi gravado.") +
                   QChar(13) + saved.error,
               MsgButtons::OK, MsgIcon::Critical);
        return;
    }

    // The print offer for the quote just saved.
    CodRegistro = static_cast<qint32>(saved.codigo);
    ModoAbertura = ModoNovoClienteOrca;
    justSaved_ = CodRegistro;
    if (MsgBox(QStringLiteral("Imprimir Orçamento Nº ") + PtBr::code(saved.codigo),
               MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes)
        btnPrint_Click();
    justSaved_ = 0;
    ModoAbertura = ModoNormal;
    CodRegistro = 0;

    // The list and then the fields are cleared, ready for the next quote.
    btnLimpa_Click();
    btnCancelar_Click();
}

void frmOSOrcaNovo::btnCancelar_Click() {
    // The list and its total go with the fields, so the total shown always
    // matches the rows.
    ClearControls(this, true, false, false, true, false, false);
    forgetPart();
    btnLimpa_Click();
    // Focus returns to the make/model, the first field Incluir checks.
    FocusSelectAll(cboMarca_);
}

void frmOSOrcaNovo::btnVoltar_Click() { unload(); }

// ---- printing -------------------------------------------------------------------------

void frmOSOrcaNovo::btnPrint_Click() { printByLayout(Items::currentLayout(), 4); }

void frmOSOrcaNovo::print(int layout, int acao) {
    // A false from printChecked stops before any question.
    if (!printChecked()) return;
    // The quote just saved carries its number and was asked about already.
    const bool saved =
        ModoAbertura == ModoNovoClienteOrca && justSaved_ != 0 && justSaved_ == CodRegistro;
    if (!saved && !QuoteWindows::askPrint(QuoteWindows::kConfirmaImpressao)) return;
    // As in the query window, only action 4 (printer) and action 5 (preview) produce output.
    if (acao != 4 && acao != 5) return;
    QuotePrint::Document doc;
    // Only the quote just saved prints with a number; at any other time doc.number stays empty.
    if (saved) doc.number = QString::number(CodRegistro);
    doc.date = PtBr::date(QDate::currentDate());
    printDocument(doc, layout, acao);
}
