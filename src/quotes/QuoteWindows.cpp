/*
 * Shared pieces for the quote windows, and the two bases they derive from. The free functions lay
 * out rows, build the item list, fill the year and remembered lists, read the client code, and run
 * the message-box checks and questions. QuotePrintingWindow sends each layout's print procedure to
 * the subclass's print. QuoteEditWindow's constructor makes the shared controls without placing
 * them. Its helpers tie the item row together: the part code a lookup records is compared by
 * codeAsFound and forgotten by lineAdded, and printDocument copies the controls into a Document
 * for QuotePrint::output.
 */
#include "quotes/QuoteWindows.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "orders/ItemEntry.h"
#include "orders/Items.h"
#include "platform/Dialogs.h"
#include "platform/FocusFilter.h"
#include "platform/KeyRule.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "quotes/QuotePrint.h"
#include "quotes/Quotes.h"
#include "registers/RegisterCommon.h"

namespace QuoteWindows {

QHBoxLayout* totalsRow(QWidget* parent, int listCaption, int totalCaption, QLabel* total) {
    auto* totals = new QHBoxLayout;
    totals->addWidget(caption(parent, listCaption, QStringLiteral("Lista de Peças/Serviços:")));
    // The stretch pushes the total caption and its panel to the right edge.
    totals->addStretch(1);
    totals->addWidget(caption(parent, totalCaption, QStringLiteral("Valor Total:")));
    totals->addWidget(total);
    return totals;
}

QHBoxLayout* buttonRow(QPushButton* print, std::initializer_list<QPushButton*> others) {
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addStretch(1);
    for (QPushButton* b : others) buttons->addWidget(b);
    return buttons;
}

void stackWindow(QWidget* window, QLayout* grid, QLayout* entry, QLayout* entryButtons,
                 QLayout* totals, ListView* lista, QLayout* buttons) {
    // Only the list has stretch 1, so any extra height the window gets goes to the list; 820 × 560
    // is the starting size.
    auto* main = new QVBoxLayout(window);
    main->addLayout(grid);
    main->addLayout(entry);
    main->addLayout(entryButtons);
    main->addLayout(totals);
    main->addWidget(lista, 1);
    main->addLayout(buttons);
    window->resize(820, 560);
}

ListView* itemList(QWidget* parent, const char* name) {
    ListView* l = ItemEntry::itemList(parent, name);
    Items::setupItemColumns(l);
    // A caption wider than its column ("Quantidade") gets the room it needs,
    // and the description takes the list's spare width: the columns as given
    // are narrower than the list the window shows.
    QHeaderView* h = l->header();
    const int margins = 2 * l->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int c = 0; c < l->columnCount(); ++c) {
        // Needed width is the caption's text width, plus the style's header margin on both sides,
        // plus 4 pixels of slack. Columns already that wide are left as they are.
        const int needed = h->fontMetrics().horizontalAdvance(l->columnText(c)) + margins + 4;
        if (h->sectionSize(c) < needed) h->resizeSection(c, needed);
    }
    h->setSectionResizeMode(Items::ColDesc, QHeaderView::Stretch);
    return l;
}

void fillYears(QComboBox* years) {
    years->clear();
    // Newest first, so index 0 is the current year.
    for (int y = QDate::currentDate().year(); y >= 1960; --y) years->addItem(QString::number(y));
    years->setCurrentIndex(0);
}

void loadLists(QComboBox* years, QComboBox* marca, QComboBox* descricao) {
    fillYears(years);
    ComboTexts(marca, ListaMarcaModelo, 1);
    ComboTexts(descricao, ListaDescricaoItens, 1);
}

bool selectYear(QComboBox* years, const QString& text) {
    // Only an exact match selects: "202" does not select "2023".
    const int i = years->findText(text, Qt::MatchExactly);
    if (i < 0) return false;
    years->setCurrentIndex(i);
    return true;
}

std::optional<QVariant> clientCode(const QLineEdit* field) {
    // Three outcomes: a blank field gives an engaged optional holding a null QVariant, which the
    // checks accept; text parseCode reads gives its number; anything else gives nullopt.
    const QString t = field->text().trimmed();
    if (t.isEmpty()) return QVariant();
    qint64 code = 0;
    if (!Registers::parseCode(t, &code)) return std::nullopt;
    return QVariant(code);
}

bool checkHeaderFields(QComboBox* marca, QLineEdit* codCliente) {
    // The checks stop at the first failure, so only one field is reported and focused at a time.
    if (marca->currentText().size() > Quotes::MaxMarcaModelo) {
        MsgBox(Registers::tooLongMessage(Quotes::MaxMarcaModelo), MsgButtons::OK,
               MsgIcon::Exclamation);
        FocusSelectAll(marca);
        return false;
    }
    if (!clientCode(codCliente)) {
        MsgBox(QStringLiteral("Código do Cliente Inválido"), MsgButtons::OK, MsgIcon::Exclamation);
        FocusSelectAll(codCliente);
        return false;
    }
    return true;
}

bool goOnWithoutPendingLine(const ItemEntry::Fields& entry) {
    // A line counts as pending when the code, the description or the unit value holds text; a
    // quantity alone does not count.
    if (entry.code->text().isEmpty() && entry.description->currentText().isEmpty() &&
        entry.value->text().isEmpty())
        return true;
    if (MsgBox(QStringLiteral(
                   "Há um item digitado que não foi adicionado à lista. Continuar sem ele?"),
               MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes)
        return true;
    FocusSelectAll(entry.code);
    return false;
}

bool printChecks(const QString& marca, QWidget* marcaFocus, int rowCount, QWidget* itemsFocus) {
    if (marca.isEmpty()) {
        MsgBox(QStringLiteral("Marca Inválida"), MsgButtons::OK, MsgIcon::Exclamation);
        FocusSelectAll(marcaFocus);
        // The focus targets may be null, so setFocus is guarded.
        if (marcaFocus) marcaFocus->setFocus();
        return false;
    }
    if (rowCount == 0) {
        MsgBox(QStringLiteral("Lista de Peças/Serviços Vazia"), MsgButtons::OK,
               MsgIcon::Exclamation);
        FocusSelectAll(itemsFocus);
        if (itemsFocus) itemsFocus->setFocus();
        return false;
    }
    return true;
}

bool askPrint(const QString& question) {
    return MsgBox(question, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes;
}

}  // namespace QuoteWindows

// ---- the printing windows ------------------------------------------------------------

void QuotePrintingWindow::ImprimeOrcaLay1() { print(1, 4); }
// Layouts 2 and 3 pass the caller's acao on; layout 1 always uses 4, the printer.
void QuotePrintingWindow::ImprimeOrcaLay2(int acao) { print(2, acao); }
void QuotePrintingWindow::ImprimeOrcaLay3(int acao) { print(3, acao); }

void QuotePrintingWindow::printByLayout(int layout, int acao) {
    // Any other layout prints nothing.
    if (layout == 1)
        ImprimeOrcaLay1();
    else if (layout == 2)
        ImprimeOrcaLay2(acao);
    else if (layout == 3)
        ImprimeOrcaLay3(acao);
}

// ---- the editing windows -------------------------------------------------------------

QuoteEditWindow::QuoteEditWindow() {
    using QuoteWindows::smallButton;
    // Index 0 of the add and remove arrays is the make/model pair made here; index 1 is the
    // description pair the entry row makes.
    cboMarca_ = ItemEntry::editableCombo(this, "cboMarca");
    btnMarcaAdd_[0] = smallButton(this, "btnMarcaAdd_0", "+",
                                  "Clique aqui para adicionar o texto na lista de Marca/Modelo");
    btnMarcaRemove_[0] = smallButton(this, "btnMarcaRemove_0", "-",
                                     "Clique aqui para remover o texto da lista de Marca/Modelo");
    cboAno_ = new QComboBox(this);
    cboAno_->setObjectName(QStringLiteral("cboAno"));
    txtCodCliente_ = WindowBuild::lineEdit(this, "txtCodCliente", 8);
    txtCodCliente_->setFixedWidth(90);
    txtNome_ = WindowBuild::lineEdit(this, "txtNome", 200);
    txtFone1_ = WindowBuild::lineEdit(this, "txtFone1", 14);
    txtFone1_->setFixedWidth(140);
    txtObs_ = WindowBuild::lineEdit(this, "txtObs", 250);

    row_ = ItemEntry::makeRow(this, 8, 90, "_1");
    btnMarcaAdd_[1] = row_.btnMarcaAdd;
    btnMarcaRemove_[1] = row_.btnMarcaRemove;
    Lista_ = QuoteWindows::itemList(this, "Lista");
    lblTotal_ = ItemEntry::totalPanel(this, "lblTotal", 110);
    btnPrint_ = WindowBuild::pushButton(this, "btnPrint", QStringLiteral("Imprimir"));
}

void QuoteEditWindow::installBehaviour(QPushButton* back) {
    // Every step attaches to an existing control, so this must run after the subclass has made and
    // laid out its own.
    KeyRule::install(this);
    setCancelButton(back);
    FocusFilter::buttonsTakeFocus(this);
    InstallKeyPressNumeric(txtCodCliente_, false);
    FocusFilter::onLostFocus(txtCodCliente_, [this] { txtCodCliente_LostFocus(); });
    ItemEntry::connectRow(this, row_, Lista_);
    ItemEntry::installRules(entryFields());
    InstallComboAutoComplete(cboMarca_);
    // Each lambda captures its own index, so one handler serves both lists.
    for (int i = 0; i < 2; ++i) {
        connect(btnMarcaAdd_[i], &QPushButton::clicked, this, [this, i] { btnMarcaAdd_Click(i); });
        connect(btnMarcaRemove_[i], &QPushButton::clicked, this,
                [this, i] { btnMarcaRemove_Click(i); });
    }
}

void QuoteEditWindow::loadWindow(const QString& title, QWidget* first) {
    setWindowTitle(NomeEmpresa + title);
    CentreForm(this, 0);
    QuoteWindows::loadLists(cboAno_, cboMarca_, row_.txtDescricao);
    // The focus is set last, after the lists are filled.
    first->setFocus(Qt::OtherFocusReason);
}

void QuoteEditWindow::btnMarcaAdd_Click(int index) {
    if (index == 0)
        ComboTexts(cboMarca_, ListaMarcaModelo, 2);
    else
        ItemEntry::rememberDescription(row_.txtDescricao);
}

void QuoteEditWindow::btnMarcaRemove_Click(int index) {
    if (index == 0)
        ComboTexts(cboMarca_, ListaMarcaModelo, 3);
    else
        ItemEntry::forgetDescription(row_.txtDescricao);
}

void QuoteEditWindow::btnPecaFind_Click() { ItemEntry::showPartsWindow(formName(), ModoBuscaPecaOS); }

void QuoteEditWindow::btnPecaAdd_Click() { ItemEntry::showPartsWindow(formName(), ModoNovaPecaOS); }

void QuoteEditWindow::txtCodPeca_LostFocus() {
    // Only a lookup that finds a part records its code; codeAsFound later compares the typed code
    // against it.
    if (const auto code = ItemEntry::lookupPart(entryFields())) foundPartCode_ = *code;
}

void QuoteEditWindow::setTotalCents(qint64 cents) {
    // The total lives only as the label's text; totalCents reads it back through Items::readCents.
    lblTotal_->setText(PtBr::money(PtBr::fromCents(cents)));
}

qint64 QuoteEditWindow::totalCents() const { return Items::readCents(lblTotal_->text()); }

void QuoteEditWindow::clearList() {
    Lista_->clear();
    lblTotal_->setText(QStringLiteral("0,00"));
}

void QuoteEditWindow::forgetPart() {
    row_.txtCodPeca->setProperty("Tag", QString());
    row_.txtQuantidade->setProperty("Tag", QString());
    // With the found code cleared, a code typed next must be looked up again before codeAsFound
    // lets it through.
    foundPartCode_.clear();
}

QuoteEditWindow::Client QuoteEditWindow::showClient() {
    const auto code = QuoteWindows::clientCode(txtCodCliente_);
    // Empty and unreadable codes both give NoCode without touching any field. NotFound also leaves
    // the fields as they were; a client found rewrites the code in PtBr::code form and fills the
    // name and phone.
    if (!code || code->isNull()) return Client::NoCode;
    const auto c = Quotes::client(BancoDados(), code->toLongLong());
    if (!c) return Client::NotFound;
    txtCodCliente_->setText(PtBr::code(c->codigo));
    txtNome_->setText(c->nome);
    txtFone1_->setText(c->fone1);
    return Client::Shown;
}

Quotes::Header QuoteEditWindow::header() const {
    Quotes::Header h;
    // The date is always today's, not taken from any field.
    h.data = QDate::currentDate();
    h.marcaModelo = cboMarca_->currentText();
    h.ano = cboAno_->currentText();
    // The dereference expects a code clientCode accepts, which checkHeaderFields makes sure of; an
    // empty field stores Null.
    h.codCliente = *QuoteWindows::clientCode(txtCodCliente_);
    h.nomeCliente = txtNome_->text();
    h.fone = txtFone1_->text();
    h.observacoes = txtObs_->text();
    return h;
}

bool QuoteEditWindow::codeAsFound() {
    const QString codeText = row_.txtCodPeca->text();
    // An empty code passes, as a line with no part; so does a code equal to the one the last
    // lookup found. A code edited after its lookup fails.
    if (codeText.isEmpty() || codeText == foundPartCode_) return true;
    MsgBox(QStringLiteral("Código não Localizado"), MsgButtons::OK, MsgIcon::Exclamation);
    FocusSelectAll(row_.txtCodPeca);
    return false;
}

void QuoteEditWindow::lineAdded(int index, qint64 totalCents) {
    // The entry row is emptied and the found code forgotten before the focus returns, so the next
    // line needs its own lookup.
    Lista_->ensureVisible(index);
    setTotalCents(totalCents);
    ItemEntry::clear(entryFields());
    foundPartCode_.clear();
    FocusSelectAll(row_.txtCodPeca);
}

bool QuoteEditWindow::printChecked() {
    // An empty list sends the focus to the client code field.
    return QuoteWindows::printChecks(cboMarca_->currentText(), cboMarca_, Lista_->count(),
                                     txtCodCliente_);
}

void QuoteEditWindow::printDocument(QuotePrint::Document& doc, int layout, int acao) {
    // The quote number and date are left for the caller to fill; the total is copied as the
    // label's text.
    doc.codCliente = txtCodCliente_->text();
    doc.nome = txtNome_->text();
    doc.fone = txtFone1_->text();
    doc.marca = cboMarca_->currentText();
    doc.ano = cboAno_->currentText();
    doc.rows = Lista_->listModel()->rows();
    doc.total = lblTotal_->text();
    doc.obs = txtObs_->text();
    QuotePrint::output(layout, acao, doc);
}
