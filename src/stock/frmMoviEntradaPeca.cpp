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

const char* const kTag = "Tag";

void say(const QString& text) { MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, NomeEmpresa); }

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
std::optional<qint64> cents(const QString& text) {
    const auto v = PtBr::parseNumber(text);
    qint64 units = 0;
    if (!v || !PtBr::scaledUnits(*v, 2, &units)) return std::nullopt;
    return units;
}

}  // namespace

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

    txtCodPeca_ = lineEdit(this, QStringLiteral("txtCodPeca"), 8);
    txtCodPeca_->setFixedWidth(90);
    auto* btnPecaFind = pushButton(this, QStringLiteral("btnPecaFind"), QStringLiteral("..."),
                                   QStringLiteral("Clique aqui para pesquisar uma Peça/Serviço"));
    auto* btnPecaAdd = pushButton(this, QStringLiteral("btnPecaAdd"), QStringLiteral("+"),
                                  QStringLiteral("Clique aqui para Adicionar uma Peça/Serviço"));
    txtQuantidade_ = lineEdit(this, QStringLiteral("txtQuantidade"), 10);
    txtQuantidade_->setFixedWidth(80);
    txtQuantidade_->setAlignment(Qt::AlignRight);
    txtDescricao_ = ItemEntry::editableCombo(this, "txtDescricao");
    txtDescricao_->setMinimumWidth(260);
    auto* btnMarcaAdd =
        pushButton(this, QStringLiteral("btnMarcaAdd"), QStringLiteral("+"),
                   QStringLiteral("Clique Aqui para Adicionar o texto a lista de Descrição"));
    auto* btnMarcaRemove =
        pushButton(this, QStringLiteral("btnMarcaRemove"), QStringLiteral("-"),
                   QStringLiteral("Clique aqui Remover o Texto selecionado da Lista de Descrição"));
    txtValor_ = lineEdit(this, QStringLiteral("txtValor"), 10);
    txtValor_->setFixedWidth(90);
    txtValor_->setAlignment(Qt::AlignRight);
    auto* btnItemAdd = pushButton(this, QStringLiteral("btnItemAdd"), QStringLiteral("Adicionar"),
                                  QStringLiteral("Clique aqui para adicionar o item a lista"));
    auto* btnItemRemove =
        pushButton(this, QStringLiteral("btnItemRemove"), QStringLiteral("Remover"),
                   QStringLiteral("Clique aqui para Remover o item selecionado da lista"));
    for (QPushButton* b :
         {btnClienteFind, btnClienteAdd, btnPecaFind, btnPecaAdd, btnMarcaAdd, btnMarcaRemove})
        b->setFixedWidth(28);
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
    code->addWidget(txtCodPeca_);
    code->addWidget(btnPecaFind);
    code->addWidget(btnPecaAdd);
    entry->addWidget(caption(this, 2, QStringLiteral("Codigo Peça:")), 0, 0);
    entry->addLayout(code, 1, 0);
    entry->addWidget(caption(this, 3, QStringLiteral("Quantidade:")), 0, 1);
    entry->addWidget(txtQuantidade_, 1, 1);
    auto* desc = new QHBoxLayout;
    desc->addWidget(txtDescricao_, 1);
    desc->addWidget(btnMarcaAdd);
    desc->addWidget(btnMarcaRemove);
    entry->addWidget(caption(this, 4, QStringLiteral("Descrição:")), 0, 2);
    entry->addLayout(desc, 1, 2);
    entry->addWidget(caption(this, 5, QStringLiteral("V. Custo Unit.:")), 0, 3);
    entry->addWidget(txtValor_, 1, 3);
    entry->setColumnStretch(2, 1);
    auto* itemButtons = new QHBoxLayout;
    itemButtons->addWidget(btnItemAdd);
    itemButtons->addWidget(btnItemRemove);
    itemButtons->addStretch(1);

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
    QWidget* order[] = {txtCodFornecedor_, txtCodPeca_,    txtQuantidade_, txtDescricao_,
                        txtValor_,         btnItemAdd,     btnItemRemove,  Lista_,
                        txtObs_,           btnIncluir,     btnCancelar,    btnLimpa,
                        btnVoltar,         btnClienteFind, btnClienteAdd,  btnPecaFind,
                        btnPecaAdd,        btnMarcaAdd,    btnMarcaRemove};
    WindowBuild::chainTabOrder(order);

    // ---- behaviour ----
    KeyRule::install(this);
    // The supplier field answers F1 only; the part field F1 and F2.
    KeyRule::setFindAdd(txtCodFornecedor_, btnClienteFind, nullptr);
    KeyRule::setFindAdd(txtCodPeca_, btnPecaFind, btnPecaAdd);
    FocusFilter::buttonsTakeFocus(this);
    FocusFilter::onLostFocus(txtCodFornecedor_, [this] { txtCodFornecedor_LostFocus(); });
    FocusFilter::onLostFocus(txtCodPeca_, [this] { txtCodPeca_LostFocus(); });
    FocusFilter::onGotFocus(txtQuantidade_, [this] { txtQuantidade_GotFocus(); });
    FocusFilter::onLostFocus(txtQuantidade_, [this] { txtQuantidade_LostFocus(); });
    FocusFilter::onGotFocus(txtValor_, [this] { FocusSelectAll(txtValor_); });
    InstallKeyPressNumeric(txtCodFornecedor_, false);
    InstallKeyPressNumeric(txtQuantidade_, true);
    InstallKeyPressNumeric(txtValor_, true);
    InstallMaskInput(txtValor_, MaskValor);
    InstallComboAutoComplete(txtDescricao_);

    connect(btnClienteFind, &QPushButton::clicked, this, [this] { btnClienteFind_Click(); });
    connect(btnClienteAdd, &QPushButton::clicked, this, [this] { btnClienteAdd_Click(); });
    connect(btnPecaFind, &QPushButton::clicked, this, [this] { btnPecaFind_Click(); });
    connect(btnPecaAdd, &QPushButton::clicked, this, [this] { btnPecaAdd_Click(); });
    connect(btnMarcaAdd, &QPushButton::clicked, this, [this] { btnMarcaAdd_Click(); });
    connect(btnMarcaRemove, &QPushButton::clicked, this, [this] { btnMarcaRemove_Click(); });
    connect(btnItemAdd, &QPushButton::clicked, this, [this] { btnItemAdd_Click(); });
    connect(btnItemRemove, &QPushButton::clicked, this, [this] { btnItemRemove_Click(); });
    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluir_Click(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelar_Click(); });
    connect(btnLimpa, &QPushButton::clicked, this, [this] { btnLimpa_Click(); });
    connect(btnVoltar, &QPushButton::clicked, this, [this] { btnVoltar_Click(); });
    connect(Lista_, &ListView::deletePressed, this, [this](int) { btnItemRemove_Click(); });
    connect(Lista_, &ListView::itemActivated, this, [this](int) { Lista_DblClick(); });
}

void frmMoviEntradaPeca::Form_Load() {
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Entrada de Peças]"));
    CentreForm(this, 0);
    Lista_->clearColumns();
    Lista_->addColumn(QStringLiteral("Código"), 1000);
    Lista_->addColumn(QStringLiteral("Tipo"), 500);
    Lista_->addColumn(QStringLiteral("Quantidade"), 1100, Qt::AlignRight);
    Lista_->addColumn(QStringLiteral("Descrição"), 4575);
    Lista_->addColumn(QStringLiteral("V.C. Unit."), 1244, Qt::AlignRight);
    Lista_->addColumn(QStringLiteral("V. Total"), 1184, Qt::AlignRight);
    ComboTexts(txtDescricao_, ListaDescricaoItens, 1);
    txtCodFornecedor_->setFocus(Qt::OtherFocusReason);
}

// ---- supplier ----------------------------------------------------------------------

void frmMoviEntradaPeca::txtCodFornecedor_LostFocus() {
    const QString typed = txtCodFornecedor_->text().trimmed();
    if (typed.isEmpty() || !PtBr::isNumeric(typed)) return;
    const qint64 code = qint64(PtBr::val(typed));
    const auto name = EntryNotes::supplierName(BancoDados(), code);
    if (!name) {
        lblNome_->clear();
        shownSupplier_ = 0;
        refuse(QStringLiteral("Código do Fornecedor Não Localizado"), txtCodFornecedor_);
        return;
    }
    shownSupplier_ = code;
    txtCodFornecedor_->setText(PtBr::code(code));
    lblNome_->setText(*name);
}

void frmMoviEntradaPeca::btnClienteFind_Click() {
    ModoAbertura = ModoBuscaFornecedorEntrada;
    Forms::show(QStringLiteral("frmCadaFornecedor"));
}

void frmMoviEntradaPeca::btnClienteAdd_Click() {
    ModoAbertura = ModoNovoFornecedorEntrada;
    Forms::show(QStringLiteral("frmCadaFornecedor"));
}

// ---- line entry --------------------------------------------------------------------

void frmMoviEntradaPeca::txtCodPeca_LostFocus() {
    const QString typed = txtCodPeca_->text();
    if (typed.isEmpty()) return;
    foundPartCode_.clear();
    const auto part = EntryNotes::findPart(BancoDados(), typed);
    if (!part) {
        refuse(QStringLiteral("Código não Localizado"), txtCodPeca_);
        return;
    }
    if (part->ps != EntryNotes::KindPart) {
        refuse(QStringLiteral("Somente peças podem ser adicionadas na lista"), txtCodPeca_);
        return;
    }
    txtDescricao_->setEditText(part->nome);
    txtValor_->setText(PtBr::formatUnits(part->costCents, 2));
    foundPartCode_ = PtBr::code(part->codigo);
    txtCodPeca_->setText(foundPartCode_);
    txtCodPeca_->setProperty(kTag, part->ps);
    txtQuantidade_->setProperty(kTag, part->um);
    FocusSelectAll(txtQuantidade_);
}

void frmMoviEntradaPeca::btnPecaFind_Click() {
    ModoAbertura = ModoBuscaPecaEntrada;
    Forms::show(QStringLiteral("frmCadaPecas"));
}

void frmMoviEntradaPeca::btnPecaAdd_Click() {
    ModoAbertura = ModoNovaPecaEntrada;
    Forms::show(QStringLiteral("frmCadaPecas"));
}

void frmMoviEntradaPeca::txtQuantidade_GotFocus() {
    if (txtQuantidade_->text().isEmpty()) txtQuantidade_->setText(QStringLiteral("1"));
    txtQuantidade_->selectAll();
}

void frmMoviEntradaPeca::txtQuantidade_LostFocus() {
    const QString text = txtQuantidade_->text();
    if (text.isEmpty() || !PtBr::isNumeric(text)) return;  // the add refuses it
    const QVariant unit = txtQuantidade_->property(kTag);
    QString formatted;
    if (unit.isValid() && !unit.toString().isEmpty())
        formatted = FormatQtyByUnit(text, unit.toInt());
    else if (text.contains(QLatin1Char(',')))
        formatted = FormatQtyByUnit(text, 2);
    else
        formatted = PtBr::format(*PtBr::parseNumber(text), QStringLiteral("00"));
    if (!formatted.isEmpty()) txtQuantidade_->setText(formatted);
}

void frmMoviEntradaPeca::btnMarcaAdd_Click() {
    ComboTexts(txtDescricao_, ListaDescricaoItens, 2, QString());
}

void frmMoviEntradaPeca::btnMarcaRemove_Click() {
    ComboTexts(txtDescricao_, ListaDescricaoItens, 3, QString());
}

void frmMoviEntradaPeca::clearEntry() {
    txtQuantidade_->clear();
    txtQuantidade_->setProperty(kTag, QVariant());
    txtValor_->clear();
    txtDescricao_->setEditText(QString());
    txtCodPeca_->clear();
    txtCodPeca_->setProperty(kTag, QVariant());
    foundPartCode_.clear();
}

void frmMoviEntradaPeca::showTotal() {
    // The total is the sum of the lines as they stand, in whole cents.
    qint64 sum = 0;
    for (int i = 1; i <= Lista_->count(); ++i)
        sum += cents(Lista_->text(i, Items::ColTotal)).value_or(0);
    lblTotal_->setText(PtBr::formatUnits(sum, 2));
}

void frmMoviEntradaPeca::btnItemAdd_Click() {
    const auto qty = milli(txtQuantidade_->text());
    if (!qty) return refuse(QStringLiteral("Quantidade Inválida"), txtQuantidade_);
    const auto unit = cents(txtValor_->text());
    if (!unit) return refuse(QStringLiteral("Valor Unitário Inválido"), txtValor_);
    const QString description = txtDescricao_->currentText();
    if (description.isEmpty() || description.size() > EntryNotes::DescriptionMax)
        return refuse(QStringLiteral("Descrição da Peça/Serviço Inválido"), txtDescricao_);
    const QString codeText = txtCodPeca_->text();
    // A code becomes a part line only as the last lookup found it: a code
    // the lookup refused, or one typed over since, names no part.
    if (!codeText.isEmpty() && codeText != foundPartCode_)
        return refuse(QStringLiteral("Código não Localizado"), txtCodPeca_);

    // A line, or the note with it, past what a note holds to the cent is
    // refused at the quantity, before it is shown.
    const qint64 lineTotal = EntryNotes::lineTotalCents(*qty, *unit);
    qint64 noteTotal = 0;
    for (int i = 1; i <= Lista_->count(); ++i)
        noteTotal += cents(Lista_->text(i, Items::ColTotal)).value_or(0);
    if (std::abs(lineTotal) > EntryNotes::MaxTotalCents ||
        std::abs(noteTotal + lineTotal) > EntryNotes::MaxTotalCents)
        return refuse(QStringLiteral("Valor Total Inválido: a nota comporta no máximo ") +
                          PtBr::formatUnits(EntryNotes::MaxTotalCents, 2),
                      txtQuantidade_);

    const bool partLine = !codeText.isEmpty();
    const QStringList row{partLine ? codeText : PtBr::code(0),
                          partLine ? EntryNotes::KindPart : EntryNotes::KindFree,
                          txtQuantidade_->text(),
                          description,
                          PtBr::formatUnits(*unit, 2),
                          PtBr::formatUnits(lineTotal, 2)};
    const int index = Lista_->addRow(row);
    if (partLine) Lista_->setIcon(index, style()->standardIcon(QStyle::SP_FileIcon));
    Lista_->ensureVisible(index);
    showTotal();
    clearEntry();
    txtCodPeca_->setFocus(Qt::OtherFocusReason);
}

void frmMoviEntradaPeca::btnItemRemove_Click() {
    const int i = Lista_->selectedIndex();
    if (!i) return;
    Lista_->removeItem(i);
    showTotal();
}

void frmMoviEntradaPeca::Lista_DblClick() {
    if (const int i = Lista_->selectedIndex()) ShowInfo(InfoPeca, Lista_->text(i, Items::ColCode));
}

void frmMoviEntradaPeca::btnLimpa_Click() {
    Lista_->clear();
    lblTotal_->setText(QStringLiteral("0,00"));
}

void frmMoviEntradaPeca::btnCancelar_Click() {
    for (QLineEdit* e : {txtCodFornecedor_, txtCodPeca_, txtQuantidade_, txtValor_, txtObs_})
        e->clear();
    txtCodPeca_->setProperty(kTag, QVariant());
    txtQuantidade_->setProperty(kTag, QVariant());
    foundPartCode_.clear();
    lblNome_->clear();
    shownSupplier_ = 0;
    txtDescricao_->setEditText(QString());
    // The list keeps its lines, so the total stays their sum.
    showTotal();
    txtCodFornecedor_->setFocus(Qt::OtherFocusReason);
}

void frmMoviEntradaPeca::btnVoltar_Click() { unload(); }

// ---- saving ------------------------------------------------------------------------

void frmMoviEntradaPeca::btnIncluir_Click() {
    const QString supplierText = txtCodFornecedor_->text().trimmed();
    if (supplierText.isEmpty() || lblNome_->text().isEmpty() || !PtBr::isNumeric(supplierText) ||
        qint64(PtBr::val(supplierText)) != shownSupplier_)
        return refuse(QStringLiteral("Código do Fornecedor Inválido"), txtCodFornecedor_);
    if (Lista_->count() == 0) return refuse(QStringLiteral("Lista de Peças Vazia"), txtCodPeca_);

    std::vector<EntryNotes::Line> lines;
    lines.reserve(size_t(Lista_->count()));
    for (int i = 1; i <= Lista_->count(); ++i) {
        EntryNotes::Line l;
        l.codPeca = qint64(PtBr::val(Lista_->text(i, Items::ColCode)));
        l.psa = Lista_->text(i, Items::ColKind);
        l.quantityMilli = milli(Lista_->text(i, Items::ColQty)).value_or(0);
        l.descricao = Lista_->text(i, Items::ColDesc);
        l.unitCents = cents(Lista_->text(i, Items::ColUnit)).value_or(0);
        lines.push_back(l);
    }
    if (MsgBox(QStringLiteral("Confirma Inclusão"), MsgButtons::YesNo, MsgIcon::Question,
               NomeEmpresa) != MsgResult::Yes)
        return;

    const EntryNotes::SaveResult saved = EntryNotes::save(
        BancoDados(), shownSupplier_, QDate::currentDate(), lines, NullIfEmpty(txtObs_));
    if (!saved.ok()) {
        MsgBox(QStringLiteral("Não foi possível gravar a Nota de Entrada. Nada foi gravado.") +
                   QChar(13) + saved.error,
               MsgButtons::OK, MsgIcon::Critical, NomeEmpresa);
        return;
    }
    say(QStringLiteral("Nota Nº ") + PtBr::code(saved.codigo) +
        QStringLiteral(" incluída com sucesso"));
    btnLimpa_Click();
    btnCancelar_Click();
    FocusSelectAll(txtCodFornecedor_);
}
