/*
 * Takes a supplier's entry note from the keyboard. The supplier and each part are looked up when
 * their fields are left, each line is checked and added to the list as display texts, and saving
 * rebuilds the note from those texts and hands it to EntryNotes::save. Two members tie the lookups
 * to later steps: foundPartCode_ must still equal the part code field when a line is added, and
 * shownSupplier_ must match the supplier field when the note is saved. Quantities are handled in
 * thousandths and money in cents, and the total is recomputed from the list rows rather than kept
 * as a running sum.
 */
#include "stock/frmMoviEntradaPeca.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <iterator>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "orders/ItemEntry.h"
#include "orders/Items.h"
#include "platform/Dialogs.h"
#include "platform/FocusFilter.h"
#include "platform/Forms.h"
#include "platform/KeyRule.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "stock/EntryNotes.h"

VELUTRA_REGISTER_FORM(frmMoviEntradaPeca)

namespace {

// Name of the dynamic property that carries the looked-up part's kind on the code field and its
// unit on the quantity field; clearEntry and btnCancelar_Click reset both to an invalid QVariant.
const char* const kTag = "Tag";

// Every notice in this window uses the exclamation icon with NomeEmpresa as its title.
void say(const QString& text) { MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, NomeEmpresa); }

// After the message the faulty field takes the focus with its text selected, so the operator
// retypes it at once; most refusals in adding and saving return through this.
void refuse(const QString& text, QWidget* field) {
    say(text);
    FocusSelectAll(field);
}

QLabel* caption(QWidget* parent, int index, const QString& text) {
    return WindowBuild::label(parent, QStringLiteral("Rotulos_%1").arg(index), text);
}

// A whole quantity in thousandths, a money text in cents.
std::optional<qint64> milli(const QString& text) {
    const auto v = PtBr::parseNumber(text);
    qint64 units = 0;
    if (!v || !PtBr::scaledUnits(*v, 3, &units)) return std::nullopt;
    return units;
}
// Same as milli at two places, so a cost of 12.34 becomes 1234 cents.
std::optional<qint64> cents(const QString& text) {
    const auto v = PtBr::parseNumber(text);
    qint64 units = 0;
    if (!v || !PtBr::scaledUnits(*v, 2, &units)) return std::nullopt;
    return units;
}

}  // namespace

// Builds, lays out and wires the widgets; the list's columns and the remembered descriptions are
// filled later, in Form_Load.
frmMoviEntradaPeca::frmMoviEntradaPeca() {
    using namespace WindowBuild;
    txtCodFornecedor_ = lineEdit(this, QStringLiteral("txtCodFornecedor"), 8);
    txtCodFornecedor_->setFixedWidth(90);
    auto* btnClienteFind =
        pushButton(this, QStringLiteral("btnClienteFind"), QStringLiteral("..."),
                   QStringLiteral("Clique aqui para pesquisar o código do Fornecedor"));
    auto* btnClienteAdd =
        pushButton(this, QStringLiteral("btnClienteAdd"), QStringLiteral("+"),
                   QStringLiteral("Clique aqui para incluiir um novo Fornecedor"));
    lblNome_ = valuePanel(this, QStringLiteral("lblNome"), 320);

    row_ = ItemEntry::makeRow(this, 8, 90);
    row_.txtQuantidade->setAlignment(Qt::AlignRight);
    row_.txtDescricao->setMinimumWidth(260);
    row_.txtValor->setAlignment(Qt::AlignRight);
    for (QPushButton* b : {btnClienteFind, btnClienteAdd}) b->setFixedWidth(28);
    Lista_ = ItemEntry::itemList(this, "Lista");
    Lista_->setMinimumHeight(200);
    lblTotal_ = ItemEntry::totalPanel(this, "lblTotal", 110);
    lblTotal_->setFont(Form::houseFont());
    // The column keeps 200 characters: the box takes no more.
    txtObs_ = lineEdit(this, QStringLiteral("txtObs"), EntryNotes::ObservationsMax);
    auto* btnIncluir = pushButton(this, QStringLiteral("btnIncluir"), QStringLiteral("Incluir"));
    auto* btnCancelar =
        pushButton(this, QStringLiteral("btnCancelar"), QStringLiteral("Limpar Campos"),
                   QStringLiteral("Clique aqui para Limpar todos os Campos"));
    auto* btnLimpa = pushButton(this, QStringLiteral("btnLimpa"), QStringLiteral("Limpar Lista"),
                                QStringLiteral("Clique aqui para Limpar toda a Lista"));
    auto* btnVoltar = pushButton(this, QStringLiteral("btnVoltar"), QStringLiteral("Voltar"),
                                 QStringLiteral("Clique aqui para Voltar à Tela Inicial"));

    // ---- layout ----
    auto* head = new QHBoxLayout;
    head->addWidget(caption(this, 0, QStringLiteral("Cód. Forn.:")));
    head->addWidget(txtCodFornecedor_);
    head->addWidget(btnClienteFind);
    head->addWidget(btnClienteAdd);
    head->addWidget(caption(this, 1, QStringLiteral("Nome:")));
    head->addWidget(lblNome_, 1);

    auto* entry = new QGridLayout;
    auto* code = new QHBoxLayout;
    code->addWidget(row_.txtCodPeca);
    code->addWidget(row_.btnPecaFind);
    code->addWidget(row_.btnPecaAdd);
    entry->addWidget(caption(this, 2, QStringLiteral("Codigo Peça:")), 0, 0);
    entry->addLayout(code, 1, 0);
    entry->addWidget(caption(this, 3, QStringLiteral("Quantidade:")), 0, 1);
    entry->addWidget(row_.txtQuantidade, 1, 1);
    auto* desc = new QHBoxLayout;
    desc->addWidget(row_.txtDescricao, 1);
    desc->addWidget(row_.btnMarcaAdd);
    desc->addWidget(row_.btnMarcaRemove);
    entry->addWidget(caption(this, 4, QStringLiteral("Descrição:")), 0, 2);
    entry->addLayout(desc, 1, 2);
    entry->addWidget(caption(this, 5, QStringLiteral("V. Custo Unit.:")), 0, 3);
    entry->addWidget(row_.txtValor, 1, 3);
    entry->setColumnStretch(2, 1);
    auto* itemButtons = ItemEntry::buttonsLayout(row_);

    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    totalRow->addWidget(caption(this, 7, QStringLiteral("Valor Total:")));
    totalRow->addWidget(lblTotal_);
    auto* obsRow = new QHBoxLayout;
    obsRow->addWidget(caption(this, 8, QStringLiteral("Observações:")));
    obsRow->addWidget(txtObs_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {btnIncluir, btnCancelar, btnLimpa, btnVoltar}) buttons->addWidget(b);

    auto* main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addLayout(entry);
    main->addLayout(itemButtons);
    main->addWidget(caption(this, 6, QStringLiteral("Lista de Peças/Serviços:")));
    main->addWidget(Lista_, 1);
    main->addLayout(totalRow);
    main->addLayout(obsRow);
    main->addLayout(buttons);
    resize(860, 560);

    // Enter walks the fields in reading order to "Adicionar"; the small
    // buttons beside the fields (find, add, remember, forget) come after the
    // window's buttons, so Enter never lands on one, where the next Enter
    // would open a register or change the remembered descriptions.
    QWidget* order[] = {txtCodFornecedor_,  row_.txtCodPeca,  row_.txtQuantidade,
                        row_.txtDescricao,  row_.txtValor,    row_.btnItemAdd,
                        row_.btnItemRemove, Lista_,           txtObs_,
                        btnIncluir,         btnCancelar,      btnLimpa,
                        btnVoltar,          btnClienteFind,   btnClienteAdd,
                        row_.btnPecaFind,   row_.btnPecaAdd,  row_.btnMarcaAdd,
                        row_.btnMarcaRemove};
    WindowBuild::chainTabOrder(order);

    // ---- behaviour ----
    KeyRule::install(this);
    // The supplier field answers F1 only; the part field F1 and F2.
    KeyRule::setFindAdd(txtCodFornecedor_, btnClienteFind, nullptr);
    FocusFilter::buttonsTakeFocus(this);
    // Leaving the supplier field runs its lookup, which sets or clears shownSupplier_.
    FocusFilter::onLostFocus(txtCodFornecedor_, [this] { txtCodFornecedor_LostFocus(); });
    ItemEntry::connectRow(this, row_, Lista_);
    // Entering the quantity field puts 1 into an empty one; leaving it reformats the number.
    FocusFilter::onGotFocus(row_.txtQuantidade, [this] { txtQuantidade_GotFocus(); });
    FocusFilter::onLostFocus(row_.txtQuantidade, [this] { txtQuantidade_LostFocus(); });
    FocusFilter::onGotFocus(row_.txtValor, [this] { FocusSelectAll(row_.txtValor); });
    InstallKeyPressNumeric(txtCodFornecedor_, false);
    InstallKeyPressNumeric(row_.txtQuantidade, true);
    InstallKeyPressNumeric(row_.txtValor, true);
    InstallMaskInput(row_.txtValor, MaskValor);
    InstallComboAutoComplete(row_.txtDescricao);

    connect(btnClienteFind, &QPushButton::clicked, this, [this] { btnClienteFind_Click(); });
    connect(btnClienteAdd, &QPushButton::clicked, this, [this] { btnClienteAdd_Click(); });
    connect(row_.btnMarcaAdd, &QPushButton::clicked, this, [this] { btnMarcaAdd_Click(); });
    connect(row_.btnMarcaRemove, &QPushButton::clicked, this, [this] { btnMarcaRemove_Click(); });
    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluir_Click(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelar_Click(); });
    connect(btnLimpa, &QPushButton::clicked, this, [this] { btnLimpa_Click(); });
    connect(btnVoltar, &QPushButton::clicked, this, [this] { btnVoltar_Click(); });
    connect(Lista_, &ListView::itemActivated, this, [this](int) { Lista_DblClick(); });
}

void frmMoviEntradaPeca::Form_Load() {
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Entrada de Peças]"));
    CentreForm(this, 0);
    // The columns are added in the order btnItemAdd_Click fills each row (code, kind, quantity,
    // description, unit cost, line total), and the Items::Col constants read them back in that
    // order.
    Lista_->clearColumns();
    Lista_->addColumn(QStringLiteral("Código"), 1000);
    Lista_->addColumn(QStringLiteral("Tipo"), 500);
    Lista_->addColumn(QStringLiteral("Quantidade"), 1100, Qt::AlignRight);
    Lista_->addColumn(QStringLiteral("Descrição"), 4575);
    Lista_->addColumn(QStringLiteral("V.C. Unit."), 1244, Qt::AlignRight);
    Lista_->addColumn(QStringLiteral("V. Total"), 1184, Qt::AlignRight);
    ComboTexts(row_.txtDescricao, ListaDescricaoItens, 1);
    txtCodFornecedor_->setFocus(Qt::OtherFocusReason);
}

// ---- supplier ----------------------------------------------------------------------

void frmMoviEntradaPeca::txtCodFornecedor_LostFocus() {
    // A blank or non-numeric field is left alone: the shown name and shownSupplier_ keep their
    // values, and saving then compares the field against shownSupplier_.
    const QString typed = txtCodFornecedor_->text().trimmed();
    if (typed.isEmpty() || !PtBr::isNumeric(typed)) return;
    const qint64 code = qint64(PtBr::val(typed));
    const auto name = EntryNotes::supplierName(BancoDados(), code);
    // An unknown code clears the name and shownSupplier_, so saving refuses until a code that is
    // found is entered.
    if (!name) {
        lblNome_->clear();
        shownSupplier_ = 0;
        refuse(QStringLiteral("Código do Fornecedor Não Localizado"), txtCodFornecedor_);
        return;
    }
    // The field is rewritten in PtBr::code form; saving compares the field's numeric value with
    // shownSupplier_.
    shownSupplier_ = code;
    txtCodFornecedor_->setText(PtBr::code(code));
    lblNome_->setText(*name);
}

void frmMoviEntradaPeca::btnClienteFind_Click() {
    // ModoAbertura is set before frmCadaFornecedor is shown, so the mode is in place when that
    // window opens.
    ModoAbertura = ModoBuscaFornecedorEntrada;
    Forms::show(QStringLiteral("frmCadaFornecedor"));
}

void frmMoviEntradaPeca::btnClienteAdd_Click() {
    ModoAbertura = ModoNovoFornecedorEntrada;
    Forms::show(QStringLiteral("frmCadaFornecedor"));
}

// ---- line entry --------------------------------------------------------------------

void frmMoviEntradaPeca::txtCodPeca_LostFocus() {
    // The part code is taken untrimmed; an empty field makes no lookup and leaves foundPartCode_
    // as it was.
    const QString typed = row_.txtCodPeca->text();
    if (typed.isEmpty()) return;
    // Cleared before the lookup, so a refused code leaves no found code and btnItemAdd_Click
    // refuses that code as well.
    foundPartCode_.clear();
    const auto part = EntryNotes::findPart(BancoDados(), typed);
    if (!part) {
        refuse(QStringLiteral("Código não Localizado"), row_.txtCodPeca);
        return;
    }
    // Only parts of KindPart are taken; any other kind is refused at the code field.
    if (part->ps != EntryNotes::KindPart) {
        refuse(QStringLiteral("Somente peças podem ser adicionadas na lista"), row_.txtCodPeca);
        return;
    }
    row_.txtDescricao->setEditText(part->nome);
    // The cost is held in cents and shown with two decimals, so 1234 shows as 12,34.
    row_.txtValor->setText(PtBr::formatUnits(part->costCents, 2));
    foundPartCode_ = PtBr::code(part->codigo);
    // The field gets exactly the string kept in foundPartCode_, so adding accepts the code until
    // it is typed over.
    row_.txtCodPeca->setText(foundPartCode_);
    row_.txtCodPeca->setProperty(kTag, part->ps);
    // The part's unit rides on the quantity field for txtQuantidade_LostFocus to format by.
    row_.txtQuantidade->setProperty(kTag, part->um);
    FocusSelectAll(row_.txtQuantidade);
}

void frmMoviEntradaPeca::btnPecaFind_Click() {
    // The shared opening mode is set before frmCadaPecas is shown, as for the supplier buttons.
    ModoAbertura = ModoBuscaPecaEntrada;
    Forms::show(QStringLiteral("frmCadaPecas"));
}

void frmMoviEntradaPeca::btnPecaAdd_Click() {
    ModoAbertura = ModoNovaPecaEntrada;
    Forms::show(QStringLiteral("frmCadaPecas"));
}

void frmMoviEntradaPeca::txtQuantidade_GotFocus() {
    // An empty quantity starts at 1, selected so that typing replaces it.
    if (row_.txtQuantidade->text().isEmpty()) row_.txtQuantidade->setText(QStringLiteral("1"));
    row_.txtQuantidade->selectAll();
}

void frmMoviEntradaPeca::txtQuantidade_LostFocus() {
    const QString text = row_.txtQuantidade->text();
    if (text.isEmpty() || !PtBr::isNumeric(text)) return;  // the add refuses it
    const QVariant unit = row_.txtQuantidade->property(kTag);
    QString formatted;
    // A unit from the part lookup decides the format. Without one, or with an empty one, a text
    // with a comma goes to FormatQtyByUnit with 2, and a whole number goes to the pattern "00".
    if (unit.isValid() && !unit.toString().isEmpty())
        formatted = FormatQtyByUnit(text, unit.toInt());
    else if (text.contains(QLatin1Char(',')))
        formatted = FormatQtyByUnit(text, 2);
    else
        formatted = PtBr::format(*PtBr::parseNumber(text), QStringLiteral("00"));
    if (!formatted.isEmpty()) row_.txtQuantidade->setText(formatted);
}

void frmMoviEntradaPeca::btnMarcaAdd_Click() { ItemEntry::rememberDescription(row_.txtDescricao); }

void frmMoviEntradaPeca::btnMarcaRemove_Click() {
    ItemEntry::forgetDescription(row_.txtDescricao);
}

// Empties the line fields and drops the kind, unit and found code, so the next line carries
// nothing over from the previous part.
void frmMoviEntradaPeca::clearEntry() {
    row_.txtQuantidade->clear();
    row_.txtQuantidade->setProperty(kTag, QVariant());
    row_.txtValor->clear();
    row_.txtDescricao->setEditText(QString());
    row_.txtCodPeca->clear();
    row_.txtCodPeca->setProperty(kTag, QVariant());
    foundPartCode_.clear();
}

void frmMoviEntradaPeca::showTotal() {
    // The total is the sum of the lines as they stand, in whole cents.
    qint64 sum = 0;
    // ListView rows are numbered from 1 (0 stands for no selection), and a total text that does
    // not parse counts as 0: lines of 12,34 and 5,00 give 1234 + 500 = 1734 cents, shown as 17,34.
    for (int i = 1; i <= Lista_->count(); ++i)
        sum += cents(Lista_->text(i, Items::ColTotal)).value_or(0);
    lblTotal_->setText(PtBr::formatUnits(sum, 2));
}

// Checks, in this order, the quantity, the unit cost, the description, the part code and the
// totals; the first failure returns through refuse at its field, and nothing is added.
void frmMoviEntradaPeca::btnItemAdd_Click() {
    const auto qty = milli(row_.txtQuantidade->text());
    if (!qty) return refuse(QStringLiteral("Quantidade Inválida"), row_.txtQuantidade);
    const auto unit = cents(row_.txtValor->text());
    if (!unit) return refuse(QStringLiteral("Valor Unitário Inválido"), row_.txtValor);
    const QString description = row_.txtDescricao->currentText();
    // The description is the combo's current text, from 1 to DescriptionMax characters long.
    if (description.isEmpty() || description.size() > EntryNotes::DescriptionMax)
        return refuse(QStringLiteral("Descrição da Peça/Serviço Inválido"), row_.txtDescricao);
    const QString codeText = row_.txtCodPeca->text();
    // A code becomes a part line only as the last lookup found it: a code
    // the lookup refused, or one typed over since, names no part.
    if (!codeText.isEmpty() && codeText != foundPartCode_)
        return refuse(QStringLiteral("Código não Localizado"), row_.txtCodPeca);

    // A line, or the note with it, past what a note holds to the cent is
    // refused at the quantity, before it is shown.
    const qint64 lineTotal = EntryNotes::lineTotalCents(*qty, *unit);
    // The note's total is summed from the list texts as showTotal sums them, so the limit applies
    // to the total the window shows.
    qint64 noteTotal = 0;
    for (int i = 1; i <= Lista_->count(); ++i)
        noteTotal += cents(Lista_->text(i, Items::ColTotal)).value_or(0);
    // Absolute values bound negative lines and notes as well as positive ones.
    if (std::abs(lineTotal) > EntryNotes::MaxTotalCents ||
        std::abs(noteTotal + lineTotal) > EntryNotes::MaxTotalCents)
        return refuse(QStringLiteral("Valor Total Inválido: a nota comporta no máximo ") +
                          PtBr::formatUnits(EntryNotes::MaxTotalCents, 2),
                      row_.txtQuantidade);

    // An empty code makes a free line, stored with code PtBr::code(0) and KindFree.
    const bool partLine = !codeText.isEmpty();
    // The quantity column holds the field's text as it stands, not *qty; saving parses it again
    // with milli.
    const QStringList row{partLine ? codeText : PtBr::code(0),
                          partLine ? EntryNotes::KindPart : EntryNotes::KindFree,
                          row_.txtQuantidade->text(),
                          description,
                          PtBr::formatUnits(*unit, 2),
                          PtBr::formatUnits(lineTotal, 2)};
    const int index = Lista_->addRow(row);
    if (partLine) Lista_->setIcon(index, style()->standardIcon(QStyle::SP_FileIcon));
    Lista_->ensureVisible(index);
    // The total is re-summed before the fields are cleared, and focus returns to the code for the
    // next line.
    showTotal();
    clearEntry();
    row_.txtCodPeca->setFocus(Qt::OtherFocusReason);
}

void frmMoviEntradaPeca::btnItemRemove_Click() {
    // selectedIndex gives 0 when no row is selected, and then nothing is removed.
    const int i = Lista_->selectedIndex();
    if (!i) return;
    Lista_->removeItem(i);
    showTotal();
}

void frmMoviEntradaPeca::Lista_DblClick() {
    // Free lines carry PtBr::code(0) in the code column, and that is what ShowInfo receives for
    // them.
    if (const int i = Lista_->selectedIndex()) ShowInfo(InfoPeca, Lista_->text(i, Items::ColCode));
}

void frmMoviEntradaPeca::btnLimpa_Click() {
    // The total is set to 0,00 directly, since the list is now empty.
    Lista_->clear();
    lblTotal_->setText(QStringLiteral("0,00"));
}

void frmMoviEntradaPeca::btnCancelar_Click() {
    // Clears the fields, the tags, the found code, the supplier name and shownSupplier_, but not
    // the list, so lines already added stay.
    for (QLineEdit* e : {txtCodFornecedor_, row_.txtCodPeca, row_.txtQuantidade, row_.txtValor, txtObs_})
        e->clear();
    row_.txtCodPeca->setProperty(kTag, QVariant());
    row_.txtQuantidade->setProperty(kTag, QVariant());
    foundPartCode_.clear();
    lblNome_->clear();
    shownSupplier_ = 0;
    row_.txtDescricao->setEditText(QString());
    // The list keeps its lines, so the total stays their sum.
    showTotal();
    txtCodFornecedor_->setFocus(Qt::OtherFocusReason);
}

void frmMoviEntradaPeca::btnVoltar_Click() { unload(); }

// ---- saving ------------------------------------------------------------------------

void frmMoviEntradaPeca::btnIncluir_Click() {
    // The supplier must be numeric, with a name shown and a value equal to shownSupplier_: if a
    // lookup found 12 and the field now reads 13, the note is refused at the supplier field.
    const QString supplierText = txtCodFornecedor_->text().trimmed();
    if (supplierText.isEmpty() || lblNome_->text().isEmpty() || !PtBr::isNumeric(supplierText) ||
        qint64(PtBr::val(supplierText)) != shownSupplier_)
        return refuse(QStringLiteral("Código do Fornecedor Inválido"), txtCodFornecedor_);
    // An empty list is refused at the part code.
    if (Lista_->count() == 0) return refuse(QStringLiteral("Lista de Peças Vazia"), row_.txtCodPeca);

    std::vector<EntryNotes::Line> lines;
    lines.reserve(size_t(Lista_->count()));
    // Each note line is rebuilt from the list texts: the code through PtBr::val (0 for free
    // lines); a quantity or cost that does not parse becomes 0.
    for (int i = 1; i <= Lista_->count(); ++i) {
        EntryNotes::Line l;
        l.codPeca = qint64(PtBr::val(Lista_->text(i, Items::ColCode)));
        l.psa = Lista_->text(i, Items::ColKind);
        l.quantityMilli = milli(Lista_->text(i, Items::ColQty)).value_or(0);
        l.descricao = Lista_->text(i, Items::ColDesc);
        l.unitCents = cents(Lista_->text(i, Items::ColUnit)).value_or(0);
        lines.push_back(l);
    }
    // Only Yes goes on; No leaves the list and the fields as they are, with nothing written.
    if (MsgBox(QStringLiteral("Confirma Inclusão"), MsgButtons::YesNo, MsgIcon::Question,
               NomeEmpresa) != MsgResult::Yes)
        return;

    // The note is dated today, and an empty observation goes through NullIfEmpty.
    const EntryNotes::SaveResult saved = EntryNotes::save(
        BancoDados(), shownSupplier_, QDate::currentDate(), lines, NullIfEmpty(txtObs_));
    if (!saved.ok()) {
        // A failed save shows the save's error after a line break and returns before clearing, so
        // the list and fields stay for another try.
        MsgBox(QStringLiteral("Não foi possível gravar a Nota de Entrada. Nada foi gravado.") +
                   QChar(13) + saved.error,
               MsgButtons::OK, MsgIcon::Critical, NomeEmpresa);
        return;
    }
    say(QStringLiteral("Nota Nº ") + PtBr::code(saved.codigo) +
        QStringLiteral(" incluída com sucesso"));
    // The list is emptied before btnCancelar_Click, whose showTotal then sums no rows and shows
    // 0,00; that call also resets shownSupplier_ and the found code for the next note.
    btnLimpa_Click();
    btnCancelar_Click();
    FocusSelectAll(txtCodFornecedor_);
}
