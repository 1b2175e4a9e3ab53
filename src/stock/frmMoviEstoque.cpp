/*
 * Shows the stock ledger of one part and lets the operator add movements to it.
 * txtCodPeca_LostFocus looks up the typed code, stores shownPart_ and unit_, fills the labels and
 * lists the movements of the period through btnPreenche_Click. Every action first asks
 * partShown(), so the code in the field must still name the part on display. Entries (in, out or
 * count) go through LancaNoEstoque, and the part's newest ledger row can be deleted by an
 * administrator. The shared ModoAbertura decides the opening: ModoEstoquePeca locks the window to
 * the part in CodRegistro, the find button sets it before opening the parts register, and
 * Form_Unload sets it back. loading_ stops the date edits from refilling while Form_Load sets
 * them.
 */
#include "stock/frmMoviEstoque.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <iterator>

#include "common/Funcoes.h"
#include "common/ListWindow.h"
#include "common/Modulo.h"
#include "common/Operator.h"
#include "ledgers/PostingTexts.h"
#include "ledgers/StockLedger.h"
#include "orders/OrderLookup.h"
#include "platform/Dialogs.h"
#include "platform/FocusFilter.h"
#include "platform/Forms.h"
#include "platform/KeyRule.h"
#include "platform/ListTexts.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "stock/Rights.h"

VELUTRA_REGISTER_FORM(frmMoviEstoque)

namespace {

// The message shown whenever an action needs a part on display and finds none.
const QString kCodigoInvalido = QStringLiteral("Código da Peça/Serviço Inválido");

// A message box titled with the company name; it defaults to an OK button and an exclamation icon.
MsgResult say(const QString& text, MsgButtons buttons = MsgButtons::OK,
              MsgIcon icon = MsgIcon::Exclamation) {
    return MsgBox(text, buttons, icon, NomeEmpresa);
}

}  // namespace

frmMoviEstoque::frmMoviEstoque() {
    using namespace WindowBuild;
    txtCodPeca_ = lineEdit(this, QStringLiteral("txtCodPeca"), 8);
    txtCodPeca_->setFixedWidth(90);
    btnPecaFind_ = pushButton(this, QStringLiteral("btnPecaFind"), QStringLiteral("..."),
                              QStringLiteral("Clique aqui para pesquisar uma Peça/Serviço"));
    btnPecaFind_->setFixedWidth(28);
    lblNome_ = valuePanel(this, QStringLiteral("lblNome"), 320);
    lblUM_ = valuePanel(this, QStringLiteral("lblUM"), 90);
    lblEstoqueMin_ = valuePanel(this, QStringLiteral("lblEstoqueMin"), 90);
    lblEstoqueMin_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The two date edits of the listed period come from a shared period builder.
    ListWindow::Period period(this);
    txtDataInicio_ = period.inicio;
    txtDataFim_ = period.fim;
    auto* btnPreenche = ListWindow::fillButton(this, false);
    Lista_ = ListWindow::list(this, QStringLiteral("Lista"), false);  // a header click does nothing
    Lista_->setMinimumHeight(220);

    txtData_ = lineEdit(this, QStringLiteral("txtData"), 10);
    txtData_->setFixedWidth(90);
    txtDescricao_ = lineEdit(this, QStringLiteral("txtDescricao"), 100);
    optEntrada_ = new QRadioButton(QStringLiteral("Entrada"), this);
    optEntrada_->setObjectName(QStringLiteral("optEntrada"));
    optSaida_ = new QRadioButton(QStringLiteral("Saída"), this);
    optSaida_->setObjectName(QStringLiteral("optSaida"));
    optConf_ = new QRadioButton(QStringLiteral("Conferência"), this);
    optConf_->setObjectName(QStringLiteral("optConf"));
    // The group makes the three operations exclusive, and Entrada is chosen at start.
    auto* group = new QButtonGroup(this);
    for (QRadioButton* o : {optEntrada_, optSaida_, optConf_}) group->addButton(o);
    optEntrada_->setChecked(true);
    txtValor_ = lineEdit(this, QStringLiteral("txtValor"), 10);
    txtValor_->setFixedWidth(90);
    txtValor_->setAlignment(Qt::AlignRight);
    btnIncluir_ = pushButton(this, QStringLiteral("btnIncluir"), QStringLiteral("Incluir"),
                             QStringLiteral("Clique aqui para Incluir um novo Registro"));
    btnExcluir_ =
        pushButton(this, QStringLiteral("btnExcluir"), QStringLiteral("Excluir Último Reg."));
    auto* btnVoltar = pushButton(this, QStringLiteral("btnVoltar"), QStringLiteral("Voltar"),
                                 QStringLiteral("Clique aqui para voltar à Tela Inicial"));

    // ---- layout ----
    WindowBuild::Captions caption(this);
    auto* part = new QGridLayout;
    {
        auto* code = new QHBoxLayout;
        code->addWidget(txtCodPeca_);
        code->addWidget(btnPecaFind_);
        code->addStretch(1);
        part->addWidget(caption(QStringLiteral("Código Peça:")), 0, 0);
        part->addLayout(code, 0, 1);
        part->addWidget(caption(QStringLiteral("Descrição:")), 1, 0);
        part->addWidget(lblNome_, 1, 1, 1, 3);
        part->addWidget(caption(QStringLiteral("Unid. Med.:")), 2, 0);
        part->addWidget(lblUM_, 2, 1);
        part->addWidget(caption(QStringLiteral("Estoque Mín.:")), 2, 2);
        part->addWidget(lblEstoqueMin_, 2, 3);
        part->setColumnStretch(1, 1);
        part->setColumnStretch(3, 1);
    }
    QHBoxLayout* periodRow = period.row(caption);
    periodRow->addWidget(btnPreenche);
    periodRow->addStretch(1);

    auto* entry = new QGridLayout;
    entry->addWidget(caption(QStringLiteral("Data:")), 0, 0);
    entry->addWidget(txtData_, 0, 1);
    entry->addWidget(caption(QStringLiteral("Descrição:")), 0, 2);
    entry->addWidget(txtDescricao_, 0, 3);
    entry->addWidget(caption(QStringLiteral("Operação:")), 1, 0);
    auto* ops = new QHBoxLayout;
    for (QRadioButton* o : {optEntrada_, optSaida_, optConf_}) ops->addWidget(o);
    ops->addStretch(1);
    entry->addLayout(ops, 1, 1, 1, 3);
    auto* qty = new QHBoxLayout;
    qty->addWidget(txtValor_);
    qty->addStretch(1);
    entry->addWidget(caption(QStringLiteral("Quantidade:")), 2, 0);
    entry->addLayout(qty, 2, 1, 1, 3);
    entry->setColumnStretch(3, 1);

    QHBoxLayout* buttons = ListWindow::buttonRow({btnIncluir_, btnExcluir_, btnVoltar});

    auto* main = new QVBoxLayout(this);
    main->addLayout(part);
    main->addLayout(periodRow);
    main->addWidget(Lista_, 1);
    main->addLayout(entry);
    main->addLayout(buttons);
    resize(760, 560);

    // Enter walks the fields in reading order; the find button beside the
    // part's code comes last, so Enter never lands on it and opens the parts
    // register instead of moving on.
    QWidget* order[] = {txtCodPeca_, txtDataInicio_, txtDataFim_, btnPreenche, Lista_,
                        txtData_,    txtDescricao_,  optEntrada_, optSaida_,   optConf_,
                        txtValor_,   btnIncluir_,    btnExcluir_, btnVoltar,   btnPecaFind_};
    WindowBuild::chainTabOrder(order);

    // ---- behaviour ----
    KeyRule::install(this);
    FocusFilter::buttonsTakeFocus(this);
    // The operation is one stop, on the chosen option: the others are
    // reached with the arrow keys or the mouse.
    auto chosenTakesTab = [this] {
        for (QRadioButton* o : {optEntrada_, optSaida_, optConf_})
            o->setFocusPolicy(o->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    chosenTakesTab();
    // Runs again on every toggle, so the single tab stop follows whichever option is checked.
    connect(group, &QButtonGroup::buttonToggled, this, chosenTakesTab);
    FocusFilter::onLostFocus(txtCodPeca_, [this] { txtCodPeca_LostFocus(); });
    FocusFilter::onLostFocus(txtValor_, [this] { txtValor_LostFocus(); });
    // The entry date is typed through the date mask, and F1 there writes today's date.
    InstallMaskInput(txtData_, MaskData);
    ListWindow::onF1(txtData_, [this] { txtData_->setText(PtBr::date(QDate::currentDate())); });

    connect(btnPecaFind_, &QPushButton::clicked, this, [this] { btnPecaFind_Click(); });
    connect(btnPreenche, &QPushButton::clicked, this, [this] { btnPreenche_Click(); });
    connect(btnIncluir_, &QPushButton::clicked, this, [this] { btnIncluir_Click(); });
    connect(btnExcluir_, &QPushButton::clicked, this, [this] { btnExcluir_Click(); });
    connect(btnVoltar, &QPushButton::clicked, this, [this] { btnVoltar_Click(); });
    // Activating a row opens its sale order, when the row is a sale.
    connect(Lista_, &ListView::itemActivated, this, [this](int) { Lista_DblClick(); });
    for (QDateEdit* d : {txtDataInicio_, txtDataFim_})
        connect(d, &QDateEdit::dateChanged, this, [this] {
            // A period change refills at once, except while Form_Load sets the dates.
            if (!loading_) btnPreenche_Click();
        });
}

void frmMoviEstoque::Form_Load() {
    // Stops the two date settings below from each calling btnPreenche_Click.
    loading_ = true;
    CentreForm(this, 0);
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Movimentação de Estoque]"));
    Lista_->clearColumns();
    // Wide enough for the sale picture and a code of five digits.
    Lista_->addColumn(QStringLiteral("Código"), 1100);
    Lista_->addColumn(QStringLiteral("Data"), 1300);
    Lista_->addColumn(QStringLiteral("Descrição"), 3300);
    Lista_->addColumn(QStringLiteral("Entrada"), 1400, Qt::AlignRight);
    Lista_->addColumn(QStringLiteral("Saída"), 1400, Qt::AlignRight);
    Lista_->addColumn(QStringLiteral("Estoque"), 1400, Qt::AlignRight);
    const QDate today = QDate::currentDate();
    // The default period runs from one month back to today.
    txtDataInicio_->setDate(PtBr::addMonths(today, -1));
    txtDataFim_->setDate(today);
    loading_ = false;

    // Opened for a given part: its code is written and looked up as if typed. The field and the
    // find button are then disabled so the part cannot change.
    if (ModoAbertura == ModoEstoquePeca) {
        txtCodPeca_->setText(PtBr::code(CodRegistro));
        txtCodPeca_LostFocus();
        txtCodPeca_->setEnabled(false);
        btnPecaFind_->setEnabled(false);
    } else if (!Operator::isAdministrator()) {
        // Otherwise the delete button is greyed for non-administrators; btnExcluir_Click checks
        // the right again in every opening mode.
        btnExcluir_->setEnabled(false);
    }
}

void frmMoviEstoque::Form_Unload(bool& cancel) {
    (void)cancel;
    // The mode is set back only when it was ModoEstoquePeca, whether the find button or the opener
    // set it.
    if (ModoAbertura == ModoEstoquePeca) ModoAbertura = ModoRelaEstoqueGeral;
}

void frmMoviEstoque::clearPart() {
    // After this partShown() returns 0, so every action refuses until a part is looked up again.
    shownPart_ = 0;
    unit_ = 0;
    lblNome_->clear();
    lblUM_->clear();
    lblUM_->setProperty("Tag", QVariant());
    lblEstoqueMin_->clear();
    Lista_->clear();
}

qint64 frmMoviEstoque::partShown() const {
    // No part is shown when none was looked up or the name label is empty.
    if (shownPart_ == 0 || lblNome_->text().isEmpty()) return 0;
    // The field must still name the part on display (a code typed over since
    // and not looked up names another one, or none).
    const QString typed = txtCodPeca_->text().trimmed();
    if (typed.isEmpty() || !PtBr::isNumeric(typed)) return 0;
    // For example, with part 12 on display, a field reading "12" gives 12, and "13" gives 0 until
    // it is looked up.
    return qint64(PtBr::val(typed)) == shownPart_ ? shownPart_ : 0;
}

bool frmMoviEstoque::refuseWithoutPart() {
    // Returns true after warning and selecting the code field; callers return at once on true.
    if (partShown()) return false;
    say(kCodigoInvalido);
    FocusSelectAll(txtCodPeca_);
    return true;
}

void frmMoviEstoque::txtCodPeca_LostFocus() {
    const QString typed = txtCodPeca_->text().trimmed();
    // Empty or non-numeric text does nothing. The old part stays on screen, but partShown() no
    // longer accepts it.
    if (typed.isEmpty() || !PtBr::isNumeric(typed)) return;
    const auto part = StockLedger::findPart(BancoDados(), typed);
    if (!part) {
        say(QStringLiteral("Código não localizado"));
        clearPart();
        FocusSelectAll(txtCodPeca_);
        return;
    }
    // A part found without stock control is refused like an unknown one, and the display is
    // cleared.
    if (!part->controlaEstoque) {
        say(QStringLiteral("Peça/Serviço com controle de estoque indisponível"));
        FocusSelectAll(txtCodPeca_);
        clearPart();
        return;
    }
    // These are set before btnPreenche_Click below, which lists only when partShown() sees this
    // code in the field and a name in the label.
    shownPart_ = part->codigo;
    unit_ = part->um;
    txtCodPeca_->setText(PtBr::code(part->codigo));
    lblNome_->setText(part->nome);
    lblUM_->setText(FormatQtyByUnit(QVariant(), part->um, true));
    // The unit is also kept on the label's Tag property.
    lblUM_->setProperty("Tag", part->um);
    // A part with no minimum leaves that panel blank.
    lblEstoqueMin_->setText(part->estoqueMinimo.isNull()
                                ? QString()
                                : FormatQtyByUnit(part->estoqueMinimo.toDouble(), part->um));
    btnPreenche_Click();
    // Focus goes to the entry date, ready for a new movement.
    FocusSelectAll(txtData_);
}

void frmMoviEstoque::btnPecaFind_Click() {
    // The mode is set before the parts register opens; Form_Unload sets it back.
    ModoAbertura = ModoEstoquePeca;
    Forms::show(QStringLiteral("frmCadaPecas"));
}

void frmMoviEstoque::btnPreenche_Click() {
    // Without a part on display there is nothing to list.
    const qint64 part = partShown();
    // Without a part on display the list is cleared, which is also what the date edits get before
    // a lookup.
    if (!part) {
        Lista_->clear();
        return;
    }
    // A non-empty error text means the listing failed: the list is cleared and the text shown.
    StockLedger::Listing listing = StockLedger::listMovements(
        BancoDados(), part, unit_, txtDataInicio_->date(), txtDataFim_->date());
    if (!listing.error.isEmpty()) {
        Lista_->clear();
        say(listing.error, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    Lista_->setTable(std::move(listing.rows));
    const QIcon saleIcon = ListTexts::orderIcon();
    // Sale rows get the order icon and a true tag. Lista_DblClick opens an order only from a row
    // with that tag.
    for (const int row : std::as_const(listing.saleRows)) {
        Lista_->setIcon(row, saleIcon);
        Lista_->setTag(row, true);  // a sale row: its order is read when it is opened
    }
    // No row is drawn selected until one is picked: no button here acts on a
    // picked row ("Excluir Último Reg." deletes the part's newest row, listed
    // or not), and a first row drawn selected would look like the one meant.
    Lista_->setSelectedIndex(0);
    // Scrolls to the last row, the newest movement in the period.
    if (Lista_->count()) Lista_->ensureVisible(Lista_->count());
}

void frmMoviEstoque::btnIncluir_Click() {
    // The checks run in order (part, date, description, length, quantity, confirmation), and each
    // failure focuses its own field.
    if (refuseWithoutPart()) return;
    const auto date = PtBr::parseDate(txtData_->text());
    if (!date) {
        say(QStringLiteral("Data Inválida"));
        FocusSelectAll(txtData_);
        return;
    }
    const QString description = txtDescricao_->text();
    if (description.trimmed().isEmpty()) {
        say(QStringLiteral("Descrição Inválida"));
        FocusSelectAll(txtDescricao_);
        return;
    }
    // The ledger keeps 50 characters: a longer text is refused, not cut.
    if (description.size() > MaxStockDescription) {
        say(QStringLiteral("Descrição Inválida: no máximo %1 caracteres").arg(MaxStockDescription));
        FocusSelectAll(txtDescricao_);
        return;
    }
    const auto quantity = PtBr::parseNumber(txtValor_->text());
    if (!quantity) {
        say(QStringLiteral("Quantidade Inválida"));
        FocusSelectAll(txtValor_);
        return;
    }
    if (say(QStringLiteral("Confirma Inclusão"), MsgButtons::YesNo, MsgIcon::Question) !=
        MsgResult::Yes)
        return;
    // The checked option picks the operation: Saída is Out, Conferência is Count, and anything
    // else is In.
    const StockOperation op = optSaida_->isChecked()  ? StockOperation::Out
                              : optConf_->isChecked() ? StockOperation::Count
                                                      : StockOperation::In;
    // A negative result is a failure: nothing was written, and the inputs are kept for another
    // try.
    if (LancaNoEstoque(BancoDados(), shownPart_, *date, description, op, *quantity) < 0) {
        say(QStringLiteral("Não foi possível gravar o registro. Nada foi gravado.") + QChar(13) +
                BancoDados().lastError(),
            MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // After a success the list is refilled and the inputs cleared, while the part stays for the
    // next entry.
    btnPreenche_Click();
    txtData_->clear();
    txtDescricao_->clear();
    txtValor_->clear();
    txtData_->setFocus(Qt::OtherFocusReason);
}

void frmMoviEstoque::btnExcluir_Click() {
    // Only administrators delete ledger rows, however the window was opened.
    if (!StockRights::administratorOrRefuse()) return;
    if (refuseWithoutPart()) return;
    // The newest row may lie outside the period on display (a movement dated
    // back): the question then names the row, so the operator never deletes
    // a row he cannot see believing it is the last one listed.
    QString question = QStringLiteral("Excluir o Último Registro dessa Peça/Serviço");
    // When the part has no ledger row the plain question is asked, and the delete then reports
    // there is nothing to delete.
    if (const auto newest = StockLedger::newestRow(BancoDados(), shownPart_)) {
        bool listed = false;
        for (int i = 1; i <= Lista_->count() && !listed; ++i)
            listed = Lista_->text(i) == PtBr::code(newest->codigo);
        if (!listed)
            question += QChar(13) + QStringLiteral("O último registro (") +
                        PtBr::code(newest->codigo) + QStringLiteral(", ") +
                        PtBr::date(newest->data) + QStringLiteral(", ") + newest->descricao +
                        QStringLiteral(") está fora do período mostrado.");
    }
    // No is the default answer, so Enter does not delete.
    if (say(question, MsgButtons::YesNoDefaultNo, MsgIcon::Question) != MsgResult::Yes) return;
    // An empty error text after a failed delete is taken to mean the part has no ledger rows.
    if (!StockLedger::deleteNewestRow(BancoDados(), shownPart_)) {
        const QString reason = BancoDados().lastError();
        say(QStringLiteral("Não foi possível excluir o último registro. Nada foi excluído.") +
                QChar(13) +
                (reason.isEmpty()
                     ? QStringLiteral("Essa Peça/Serviço não tem registros no estoque.")
                     : reason),
            MsgButtons::OK, MsgIcon::Critical);
    }
    // Refilled whatever the outcome, so the list shows what the ledger now holds.
    btnPreenche_Click();
}

void frmMoviEstoque::Lista_DblClick() {
    const int i = Lista_->selectedIndex();
    // Index 0 means no row is selected.
    if (!i) return;
    if (!Lista_->tag(i).toBool()) return;  // only a sale row opens its order
    // The order number read whole by the one parser of the posting texts.
    const qint64 order = PostingTexts::orderNumber(Lista_->text(i, 2));
    if (order <= 0) return;
    const bool fromReport = ModoAbertura == ModoEstoquePeca;
    OrderLookup::showOrder(order);
    // ModoAbertura is set back to ModoEstoquePeca after the order is shown, so Form_Unload still
    // sees this window as opened for a part.
    if (fromReport) ModoAbertura = ModoEstoquePeca;
}

void frmMoviEstoque::txtValor_LostFocus() {
    const QString text = txtValor_->text();
    // Reformats the quantity by the part's unit only when a part is shown and the text is numeric;
    // other text is left for btnIncluir_Click to refuse.
    if (!partShown() || !PtBr::isNumeric(text)) return;
    txtValor_->setText(FormatQtyByUnit(text, unit_));
}

void frmMoviEstoque::btnVoltar_Click() { unload(); }
