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
#include "platform/FocusFilter.h"
#include "platform/Forms.h"
#include "platform/KeyRule.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "quotes/QuotePrint.h"
#include "quotes/QuoteWindows.h"
#include "quotes/Quotes.h"

VELUTRA_REGISTER_FORM(frmOSOrcaNovo)

using QuoteWindows::caption;
using QuoteWindows::smallButton;

frmOSOrcaNovo::frmOSOrcaNovo() {
    txtCodCliente_ = WindowBuild::lineEdit(this, "txtCodCliente", 8);
    txtCodCliente_->setFixedWidth(90);
    auto* btnClienteFind = smallButton(this, "btnClienteFind", "...",
                                       "Clique aqui para pesquisar o código do cliente");
    auto* btnClienteAdd =
        smallButton(this, "btnClienteAdd", "+", "Clique aqui para incluiir um novo Cliente");
    txtNome_ = WindowBuild::lineEdit(this, "txtNome", 200);
    txtFone1_ = WindowBuild::lineEdit(this, "txtFone1", 14);
    txtFone1_->setFixedWidth(140);
    cboMarca_ = ItemEntry::editableCombo(this, "cboMarca");
    cboMarca_->setStyleSheet(QStringLiteral("QComboBox { background: rgb(255,255,192); }"));
    QPushButton* btnMarcaAdd[2];
    QPushButton* btnMarcaRemove[2];
    btnMarcaAdd[0] = smallButton(this, "btnMarcaAdd_0", "+",
                                 "Clique aqui para adicionar o texto na lista de Marca/Modelo");
    btnMarcaRemove[0] = smallButton(this, "btnMarcaRemove_0", "-",
                                    "Clique aqui para remover o texto da lista de Marca/Modelo");
    cboAno_ = new QComboBox(this);
    cboAno_->setObjectName(QStringLiteral("cboAno"));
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

    btnAdicionar_ =
        WindowBuild::pushButton(this, "btnAdicionar", QStringLiteral("Adicionar Itens"));
    auto* btnIncluir =
        WindowBuild::pushButton(this, "btnIncluir", QStringLiteral("Incluir"),
                                QStringLiteral("Clique aqui para Incluir a Orçamento"));
    auto* btnPrint = WindowBuild::pushButton(this, "btnPrint", QStringLiteral("Imprimir"));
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
        h->addWidget(btnMarcaAdd[0]);
        h->addWidget(btnMarcaRemove[0]);
        grid->addWidget(caption(this, 3, QStringLiteral("Marca/Modelo:")), r, 0);
        grid->addLayout(h, r, 1);
        grid->addWidget(caption(this, 4, QStringLiteral("Ano:")), r, 2);
        grid->addWidget(cboAno_, r++, 3);
    }
    grid->addWidget(caption(this, 5, QStringLiteral("Observações:")), r, 0);
    grid->addWidget(txtObs_, r++, 1, 1, 3);
    grid->setColumnStretch(1, 1);

    auto* entry = new QHBoxLayout;
    entry->addWidget(caption(this, 6, QStringLiteral("Codigo P/S.:")));
    entry->addWidget(txtCodPeca_);
    entry->addWidget(btnPecaFind);
    entry->addWidget(btnPecaAdd);
    entry->addWidget(caption(this, 7, QStringLiteral("Quantidade:")));
    entry->addWidget(txtQuantidade_);
    entry->addWidget(caption(this, 8, QStringLiteral("Descrição:")));
    entry->addWidget(txtDescricao_, 1);
    entry->addWidget(btnMarcaAdd[1]);
    entry->addWidget(btnMarcaRemove[1]);
    entry->addWidget(caption(this, 9, QStringLiteral("V. Unit.:")));
    entry->addWidget(txtValor_);
    auto* entryButtons = new QHBoxLayout;
    entryButtons->addWidget(btnItemAdd);
    entryButtons->addWidget(btnItemRemove);
    entryButtons->addWidget(btnAdicionar_);
    entryButtons->addStretch(1);

    QuoteWindows::stackWindow(
        this, grid, entry, entryButtons, QuoteWindows::totalsRow(this, 10, 11, lblTotal_), Lista_,
        QuoteWindows::buttonRow(btnPrint, {btnIncluir, btnLimpa, btnCancelar, btnVoltar}));

    // Enter walks the fields in reading order to "Adicionar"; the small
    // buttons beside the fields (find, add, remember, forget) come after the
    // window's buttons, so Enter never lands on one, where the next Enter
    // would open a register or change a remembered list.
    QWidget* order[] = {txtCodCliente_, txtNome_,       txtFone1_,         cboMarca_,
                        cboAno_,        txtObs_,        txtCodPeca_,       txtQuantidade_,
                        txtDescricao_,  txtValor_,      btnItemAdd,        btnItemRemove,
                        btnAdicionar_,  Lista_,         btnIncluir,        btnPrint,
                        btnLimpa,       btnCancelar,    btnVoltar,         btnClienteFind,
                        btnClienteAdd,  btnMarcaAdd[0], btnMarcaRemove[0], btnPecaFind,
                        btnPecaAdd,     btnMarcaAdd[1], btnMarcaRemove[1]};
    WindowBuild::chainTabOrder(order);

    // ---- behaviour ----
    KeyRule::install(this);
    KeyRule::setFindAdd(txtCodPeca_, btnPecaFind, btnPecaAdd);
    setCancelButton(btnVoltar);
    FocusFilter::buttonsTakeFocus(this);
    InstallKeyPressNumeric(txtCodCliente_, false);
    FocusFilter::onLostFocus(txtCodCliente_, [this] { txtCodCliente_LostFocus(); });
    FocusFilter::onLostFocus(txtCodPeca_, [this] { txtCodPeca_LostFocus(); });
    ItemEntry::installRules(entryFields());
    InstallComboAutoComplete(cboMarca_);

    connect(btnClienteFind, &QPushButton::clicked, this, [this] { btnClienteFind_Click(); });
    connect(btnClienteAdd, &QPushButton::clicked, this, [this] { btnClienteAdd_Click(); });
    for (int i = 0; i < 2; ++i) {
        connect(btnMarcaAdd[i], &QPushButton::clicked, this, [this, i] { btnMarcaAdd_Click(i); });
        connect(btnMarcaRemove[i], &QPushButton::clicked, this,
                [this, i] { btnMarcaRemove_Click(i); });
    }
    connect(btnPecaFind, &QPushButton::clicked, this, [this] { btnPecaFind_Click(); });
    connect(btnPecaAdd, &QPushButton::clicked, this, [this] { btnPecaAdd_Click(); });
    connect(btnItemAdd, &QPushButton::clicked, this, [this] { btnItemAdd_Click(); });
    connect(btnItemRemove, &QPushButton::clicked, this, [this] { btnItemRemove_Click(); });
    connect(btnAdicionar_, &QPushButton::clicked, this, [this] { btnAdicionar_Click(); });
    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluir_Click(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    connect(btnLimpa, &QPushButton::clicked, this, [this] { btnLimpa_Click(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelar_Click(); });
    connect(btnVoltar, &QPushButton::clicked, this, [this] { btnVoltar_Click(); });
    connect(Lista_, &ListView::deletePressed, this, [this](int) { btnItemRemove_Click(); });
}

void frmOSOrcaNovo::Form_Load() {
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Abrir Novo Orçamento]"));
    CentreForm(this, 0);
    btnAdicionar_->setVisible(ReadIni(QStringLiteral("Config"), QStringLiteral("Personalizacao")) ==
                              QStringLiteral("1-1"));
    QuoteWindows::loadLists(cboAno_, cboMarca_, txtDescricao_);
    txtCodCliente_->setFocus(Qt::OtherFocusReason);
}

ItemEntry::Fields frmOSOrcaNovo::entryFields() const {
    return {txtCodPeca_, txtQuantidade_, txtDescricao_, txtValor_};
}

void frmOSOrcaNovo::setTotalCents(qint64 cents) {
    lblTotal_->setText(PtBr::money(PtBr::fromCents(cents)));
}

// ---- client ---------------------------------------------------------------------------

void frmOSOrcaNovo::txtCodCliente_LostFocus() {
    const auto code = QuoteWindows::clientCode(txtCodCliente_);
    if (!code || code->isNull()) return;
    const auto c = Quotes::client(BancoDados(), code->toLongLong());
    if (!c) return;
    txtCodCliente_->setText(PtBr::code(c->codigo));
    txtNome_->setText(c->nome);
    txtFone1_->setText(c->fone1);
}

void frmOSOrcaNovo::btnClienteFind_Click() {
    ModoAbertura = ModoBuscaClienteOrca;
    Forms::show(QStringLiteral("frmCadaCliente"));
}

void frmOSOrcaNovo::btnClienteAdd_Click() {
    ModoAbertura = ModoNovoClienteOrca;
    Forms::show(QStringLiteral("frmCadaCliente"));
}

void frmOSOrcaNovo::btnMarcaAdd_Click(int index) {
    QuoteWindows::editListTexts(cboMarca_, txtDescricao_, index, 2);
}

void frmOSOrcaNovo::btnMarcaRemove_Click(int index) {
    QuoteWindows::editListTexts(cboMarca_, txtDescricao_, index, 3);
}

// ---- items ----------------------------------------------------------------------------

void frmOSOrcaNovo::btnPecaFind_Click() {
    QuoteWindows::showPartsWindow(formName(), ModoBuscaPecaOS);
}

void frmOSOrcaNovo::btnPecaAdd_Click() {
    QuoteWindows::showPartsWindow(formName(), ModoNovaPecaOS);
}

void frmOSOrcaNovo::txtCodPeca_LostFocus() {
    if (const auto code = ItemEntry::lookupPart(entryFields())) foundPartCode_ = *code;
}

void frmOSOrcaNovo::btnItemAdd_Click() {
    const auto line = ItemEntry::checkLine(entryFields(), Quotes::MaxDescricao);
    if (!line) return;
    const QString codeText = txtCodPeca_->text();
    const bool coded = !codeText.isEmpty();
    // A code is added only as the last lookup found it: a code typed over
    // since names no part.
    if (coded && codeText != foundPartCode_) {
        MsgBox(QStringLiteral("Código não Localizado"), MsgButtons::OK, MsgIcon::Exclamation);
        FocusSelectAll(txtCodPeca_);
        return;
    }
    const QString kind = coded ? ItemEntry::kindTag(entryFields()) : Items::KindTyped;
    const double lineTotal = Items::lineTotal(line->quantity, line->unitValue);
    const int index = Lista_->addRow(Items::LinhaItem(coded ? codeText.toLongLong() : 0, kind,
                                                      txtQuantidade_->text(), line->description,
                                                      line->unitValue, lineTotal));
    Lista_->ensureVisible(index);
    setTotalCents(Items::readCents(lblTotal_->text()) + PtBr::toCents(lineTotal));
    ItemEntry::clear(entryFields());
    foundPartCode_.clear();
    FocusSelectAll(txtCodPeca_);
}

void frmOSOrcaNovo::btnItemRemove_Click() {
    const int i = Lista_->selectedIndex();
    if (!i) return;
    setTotalCents(Items::readCents(lblTotal_->text()) -
                  Items::readCents(Lista_->text(i, Items::ColTotal)));
    Lista_->removeItem(i);
}

void frmOSOrcaNovo::btnLimpa_Click() {
    Lista_->clear();
    lblTotal_->setText(QStringLiteral("0,00"));
}

void frmOSOrcaNovo::btnAdicionar_Click() {
    static const struct {
        const char* prompt;
        const char* description;
    } kQuickItems[] = {
        {"Digite o Valor de Funilaria", "FUNILARIA"},
        {"Digite o Valor de Pintura", "PINTURA"},
        {"Digite o Valor de Tapeceiro/Vidraceiro", "TAP./VID."},
        {"Digite o Valor de Elétrica", "ELÉTRICA"},
        {"Digite o Valor de Mecânica", "MECÂNICA"},
        {"Digite o Valor de Serv. Tercerizados", "SERVIÇOS TERCERIZADOS"},
    };
    for (const auto& item : kQuickItems) {
        const QString answer = InputBox(QString::fromUtf8(item.prompt));
        if (!Items::readNumber(answer)) continue;
        txtDescricao_->setEditText(QString::fromUtf8(item.description));
        txtQuantidade_->setText(QStringLiteral("01"));
        txtValor_->setText(answer);
        btnItemAdd_Click();
    }
}

// ---- saving ---------------------------------------------------------------------------

void frmOSOrcaNovo::btnIncluir_Click() {
    if (cboMarca_->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Marca/Modelo do Veículo Inválido"), MsgButtons::OK,
               MsgIcon::Exclamation);
        FocusSelectAll(cboMarca_);
        return;
    }
    if (!QuoteWindows::checkHeaderFields(cboMarca_, txtCodCliente_)) return;
    QStringList badRow;
    const auto items = Quotes::itemsFromRows(Lista_->listModel()->rows(), &badRow);
    if (!items) {
        MsgBox(QStringLiteral("Item inválido na lista: ") + badRow.join(QStringLiteral(" | ")),
               MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    if (!QuoteWindows::goOnWithoutPendingLine(entryFields())) return;
    if (MsgBox(QStringLiteral("Confirma Inclusão"), MsgButtons::YesNo, MsgIcon::Question) !=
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
    // The value is the sum of the rows saved with it.
    h.valorCents = Quotes::sumOfRows(Lista_->listModel()->rows());
    const Quotes::Result saved = Quotes::saveNewQuote(BancoDados(), h, *items);
    if (!saved.ok()) {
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

    btnLimpa_Click();
    btnCancelar_Click();
}

void frmOSOrcaNovo::btnCancelar_Click() {
    // The list and its total go with the fields, so the total shown always
    // matches the rows.
    ClearControls(this, true, false, false, true, false, false);
    txtCodPeca_->setProperty("Tag", QString());
    txtQuantidade_->setProperty("Tag", QString());
    foundPartCode_.clear();
    btnLimpa_Click();
    FocusSelectAll(cboMarca_);
}

void frmOSOrcaNovo::btnVoltar_Click() { unload(); }

// ---- printing -------------------------------------------------------------------------

void frmOSOrcaNovo::btnPrint_Click() {
    const int layout = Items::currentLayout();
    if (layout == 1)
        ImprimeOrcaLay1();
    else if (layout == 2)
        ImprimeOrcaLay2(4);
    else if (layout == 3)
        ImprimeOrcaLay3(4);
}

void frmOSOrcaNovo::ImprimeOrcaLay1() { print(1, 4); }
void frmOSOrcaNovo::ImprimeOrcaLay2(int acao) { print(2, acao); }
void frmOSOrcaNovo::ImprimeOrcaLay3(int acao) { print(3, acao); }

void frmOSOrcaNovo::print(int layout, int acao) {
    if (!QuoteWindows::printChecks(cboMarca_->currentText(), cboMarca_, Lista_->count(),
                                   txtCodCliente_))
        return;
    // The quote just saved carries its number and was asked about already.
    const bool saved =
        ModoAbertura == ModoNovoClienteOrca && justSaved_ != 0 && justSaved_ == CodRegistro;
    if (!saved && !QuoteWindows::askPrint(QuoteWindows::kConfirmaImpressao)) return;
    if (acao != 4 && acao != 5) return;
    QuotePrint::Document doc;
    if (saved) doc.number = QString::number(CodRegistro);
    doc.date = PtBr::date(QDate::currentDate());
    QuoteWindows::fillDocument(doc, txtCodCliente_, txtNome_, txtFone1_, cboMarca_, cboAno_, Lista_,
                               lblTotal_, txtObs_);
    QuotePrint::output(layout, acao, doc);
}
