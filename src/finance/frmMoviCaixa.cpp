/*
 * Builds the cash book window and drives each action through the CashBook functions for the book
 * picked by the three radio buttons. btnPreenche_Click is the single refill path: each book
 * change, each successful insertion and each alteration or deletion sent to the database calls it,
 * and it resets lblCodigo_, the hidden label whose code Excluir deletes. Alteration takes two
 * presses of one button, with altering_, editBook_ and editCode_ holding the loaded row between
 * them while the list is disabled. Form_Load creates the list's columns, fills it, switches to
 * report mode when ModoAbertura asks for it and reads admin_, which gates Alterar and Excluir.
 */
#include "finance/frmMoviCaixa.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "common/ListWindow.h"
#include "common/Modulo.h"
#include "common/PaginaRelatorio.h"
#include "common/ReportOutput.h"
#include "finance/FinanceWindow.h"
#include "finance/Receipts.h"
#include "platform/ChangeLabel.h"
#include "platform/Dialogs.h"
#include "platform/FocusFilter.h"
#include "platform/Forms.h"
#include "platform/ListTexts.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"

VELUTRA_REGISTER_FORM(frmMoviCaixa)

namespace {
// Shown by checkEntry when the description outgrows the size columnSize gives for Caixa.Descricao.
const QString kDescricaoLonga =
    QStringLiteral("O Campo ultrapassou o limite máximo de caracteres (100)");
// List column indices; column 0 holds the row's code, the text Alterar and lblCodigo_ take through
// text(i), and column 5 holds the running Saldo.
constexpr int kColData = 1, kColDescricao = 2, kColEntrada = 3, kColSaida = 4;
}  // namespace

frmMoviCaixa::frmMoviCaixa() {
    setWindowTitle(QStringLiteral("Livro Caixa"));
    using WindowBuild::label;

    auto* Frame1 = new QGroupBox(QStringLiteral("Conta:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    optCaixa_ = new QRadioButton(QStringLiteral("Livro Caixa"), Frame1);
    optCaixa_->setObjectName(QStringLiteral("optCaixa"));
    optBanco1_ = new QRadioButton(QStringLiteral("Banco 01"), Frame1);
    optBanco1_->setObjectName(QStringLiteral("optBanco1"));
    optBanco2_ = new QRadioButton(QStringLiteral("Banco 02"), Frame1);
    optBanco2_->setObjectName(QStringLiteral("optBanco2"));
    optCaixa_->setChecked(true);
    auto* books = new QHBoxLayout(Frame1);
    books->addWidget(optCaixa_);
    books->addWidget(optBanco1_);
    books->addWidget(optBanco2_);

    // Period creates the start and end date editors; they are kept as members, and period.row lays
    // them out further down while period is still in scope.
    ListWindow::Period period(this);
    txtDataInicio_ = period.inicio;
    txtDataFim_ = period.fim;
    btnPreenche_ = ListWindow::fillButton(this, false);

    Lista_ = ListWindow::list(this, QStringLiteral("Lista"), false);

    txtTexto_ = WindowBuild::lineEdit(this, QStringLiteral("txtTexto"), 0);
    btnLocalizar_ = WindowBuild::pushButton(
        this, QStringLiteral("btnLocalizar"), QStringLiteral("Localizar"),
        QStringLiteral(
            "Clique aqui para Localizar um Registro na Lista Acima Somente pelo campo NOME"));
    // The printouts' buttons say what they do (a picture of a disk read as saving).
    btnOSPrint_ =
        WindowBuild::pushButton(this, QStringLiteral("btnOSPrint"), QStringLiteral("Recibo"),
                                QStringLiteral("Imprimir Recibo"));

    // The entry panel, hidden as a whole in report mode.
    painel_ = new QFrame(this);
    painel_->setObjectName(QStringLiteral("painel"));
    painel_->setFrameShape(QFrame::StyledPanel);
    txtData_ = WindowBuild::lineEdit(painel_, QStringLiteral("txtData"), 10);
    txtDescricao_ = WindowBuild::lineEdit(painel_, QStringLiteral("txtDescricao"), 0);
    optEntrada_ = new QRadioButton(QStringLiteral("Entrada"), painel_);
    optEntrada_->setObjectName(QStringLiteral("optEntrada"));
    optSaida_ = new QRadioButton(QStringLiteral("Saída"), painel_);
    optSaida_->setObjectName(QStringLiteral("optSaida"));
    optEntrada_->setChecked(true);
    txtValor_ = WindowBuild::lineEdit(painel_, QStringLiteral("txtValor"), 0);
    entryButtons_ = FinanceWindow::entryButtons(painel_);
    lblCodigo_ = new QLabel(painel_);
    lblCodigo_->setObjectName(QStringLiteral("lblCodigo"));
    // Never shown: it carries the code of the row Excluir deletes, set by each fill, click, search
    // hit and alteration.
    lblCodigo_->hide();

    const ListWindow::PrintButtons print = ListWindow::printButtons(this);
    btnPrevisualizar_ = print.previsualizar;
    btnPrint_ = print.print;
    lblPrint_ = print.lblPrint;
    btnBack_ = WindowBuild::pushButton(this, QStringLiteral("btnBack"), QStringLiteral("Voltar"),
                                       QStringLiteral("Clique aqui para Voltar à Tela Inicial"));
    // The print row stays hidden unless Form_Load finds report mode.
    for (QPushButton* b : {btnPrevisualizar_, btnPrint_, btnBack_}) b->hide();

    // ---- layout: the book and period above, the list, the search row, the panel ----
    WindowBuild::Captions caption(this, {QStringLiteral("lblPeriodo"), QStringLiteral("lblAte")});
    QHBoxLayout* top = period.row(caption);
    // Index 0 puts the book selector ahead of the period captions the row already holds.
    top->insertWidget(0, Frame1);
    top->addWidget(btnPreenche_);
    top->addStretch(1);

    auto* search = new QHBoxLayout;
    search->addWidget(txtTexto_, 1);
    search->addWidget(btnLocalizar_);
    search->addWidget(btnOSPrint_);
    search->addStretch(1);
    search->addWidget(btnPrevisualizar_);
    search->addWidget(btnPrint_);
    search->addWidget(btnBack_);

    auto* g = new QGridLayout(painel_);
    g->addWidget(label(painel_, QStringLiteral("lblData"), QStringLiteral("Data:")), 0, 0);
    g->addWidget(txtData_, 0, 1);
    g->addWidget(label(painel_, QStringLiteral("lblOperacao"), QStringLiteral("Operação:")), 0, 2);
    auto* ops = new QHBoxLayout;
    ops->addWidget(optEntrada_);
    ops->addWidget(optSaida_);
    g->addLayout(ops, 0, 3);
    g->addWidget(label(painel_, QStringLiteral("lblValor"), QStringLiteral("Valor:")), 0, 4);
    g->addWidget(txtValor_, 0, 5);
    g->addWidget(label(painel_, QStringLiteral("lblDescricao"), QStringLiteral("Descrição:")), 1,
                 0);
    g->addWidget(txtDescricao_, 1, 1, 1, 5);
    g->addLayout(FinanceWindow::entryRow(entryButtons_), 2, 0, 1, 6);
    // Column 5 holds the amount field, and the description spans columns 1 to 5, so both take the
    // spare width.
    g->setColumnStretch(5, 1);

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(Lista_, 1);
    main->addLayout(search);
    main->addWidget(painel_);
    resize(900, 560);

    // ---- input aids ----
    ListWindow::inputAids(this,
                          {txtData_, optEntrada_, optSaida_, txtValor_, txtDescricao_,
                           entryButtons_.incluir, entryButtons_.alterar, entryButtons_.excluir,
                           entryButtons_.voltar, Lista_, txtTexto_, btnLocalizar_},
                          entryButtons_.voltar);
    ListWindow::dateField(txtData_);
    // Reformats a valid typed date as the field is left; see txtData_LostFocus.
    FocusFilter::onLostFocus(txtData_, [this] { txtData_LostFocus(); });
    ListWindow::amountField(txtValor_);

    connect(btnPreenche_, &QPushButton::clicked, this, [this] { btnPreenche_Click(); });
    connect(optCaixa_, &QRadioButton::clicked, this, [this] { optCaixa_Click(); });
    connect(optBanco1_, &QRadioButton::clicked, this, [this] { optBanco1_Click(); });
    connect(optBanco2_, &QRadioButton::clicked, this, [this] { optBanco2_Click(); });
    connect(Lista_, &ListView::itemClicked, this, [this](int i) { Lista_ItemClick(i); });
    // Activation of a row opens its order through Lista_DblClick.
    connect(Lista_, &ListView::itemActivated, this, [this](int) { Lista_DblClick(); });
    connect(btnLocalizar_, &QPushButton::clicked, this, [this] { btnLocalizar_Click(); });
    FinanceWindow::connectEntryButtons(entryButtons_, this);
    connect(btnBack_, &QPushButton::clicked, this, [this] { btnBack_Click(); });
    connect(btnOSPrint_, &QPushButton::clicked, this, [this] { btnOSPrint_Click(); });
    connect(btnPrevisualizar_, &QPushButton::clicked, this, [this] { btnPrevisualizar_Click(); });
    connect(btnPrint_, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    // A change of lblPrint_ prints straight to the printer, as btnPrint_ does.
    connect(lblPrint_, &ChangeLabel::changed, this, [this] { lblPrint_Change(); });
}

void frmMoviCaixa::Form_Load() {
    CentreForm(this, 0);
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Livro Caixa]"));
    Lista_->clearColumns();
    Lista_->addColumn(QString(), 900);  // the code beside the order icon, readable
    Lista_->addColumn(QStringLiteral("Data"), 1300);
    Lista_->addColumn(QStringLiteral("Descrição"), 3400);
    Lista_->addColumn(QStringLiteral("Entrada"), 1500, Qt::AlignRight);
    Lista_->addColumn(QStringLiteral("Saída"), 1500, Qt::AlignRight);
    Lista_->addColumn(QStringLiteral("Saldo"), 1500, Qt::AlignRight);
    // The description takes the room left, so a settlement's text is read whole.
    Lista_->header()->setSectionResizeMode(kColDescricao, QHeaderView::Stretch);
    // Both ends start at today, so the first fill lists today's entries of the Caixa book checked
    // in the constructor.
    txtDataInicio_->setDate(QDate::currentDate());
    txtDataFim_->setDate(QDate::currentDate());
    // The fill runs before report mode is decided, so both modes open with the same list.
    btnPreenche_Click();
    reportMode_ = ModoAbertura == ModoRelaLivroCaixa;
    if (reportMode_) {
        painel_->hide();
        for (QPushButton* b : {btnPrevisualizar_, btnPrint_, btnBack_}) b->show();
        setCancelButton(btnBack_);
        // 6220 / 15 is 414 in integer division; only the height changes, since the panel is
        // hidden.
        resize(width(), 6220 / 15);
        setWindowTitle(NomeEmpresa + QStringLiteral(" - [Relatório de Livro Caixa]"));
    }
    // The buttons are one gate; btnAlterar_Click and btnExcluir_Click test admin_ again.
    admin_ = FinanceWindow::operatorIsAdmin();
    entryButtons_.alterar->setEnabled(admin_);
    entryButtons_.excluir->setEnabled(admin_);
}

Books::Book frmMoviCaixa::selectedBook() const {
    // The three radios share Frame1 and are exclusive, so one is checked; Caixa is also the answer
    // when neither bank is.
    if (optBanco1_->isChecked()) return Books::Book::Banco1;
    if (optBanco2_->isChecked()) return Books::Book::Banco2;
    return Books::Book::Caixa;
}

void frmMoviCaixa::btnPreenche_Click() {
    bool ok = false;
    CashBook::ListRows rows = CashBook::Rows(BancoDados(), selectedBook(), txtDataInicio_->date(),
                                             txtDataFim_->date(), &ok);
    // On a failed read the list keeps its previous rows and lblCodigo_ is left alone; only the
    // database error is reported.
    if (!ok) {
        MsgBox(FinanceWindow::readFailureText(BancoDados().lastError()), MsgButtons::OK,
               MsgIcon::Critical);
        return;
    }
    FinanceWindow::fill(Lista_, std::move(rows.table), rows.orderIcon, rows.codOs);
    // Rows count from 1: the first row's code goes to lblCodigo_, or the label is emptied for an
    // empty list, so Excluir cannot act on a code from the listing just replaced.
    lblCodigo_->setText(Lista_->count() > 0 ? Lista_->text(1) : QString());
}

// Any click, even on the book already checked, refills the list.
void frmMoviCaixa::optCaixa_Click() { btnPreenche_Click(); }
void frmMoviCaixa::optBanco1_Click() { btnPreenche_Click(); }
void frmMoviCaixa::optBanco2_Click() { btnPreenche_Click(); }

void frmMoviCaixa::Lista_ItemClick(int index) { lblCodigo_->setText(Lista_->text(index)); }

void frmMoviCaixa::Lista_DblClick() {
    const int i = Lista_->selectedIndex();
    // The model's extras count from 0, one below the list's row number: row 3 reads extras(2).
    // Rows without extras or without an icon have no order to open.
    if (i < 1 || Lista_->listModel()->extras(i - 1) == nullptr ||
        Lista_->listModel()->extras(i - 1)->icon.isNull())
        return;
    FinanceWindow::showOrder(
        CashBook::orderOfRow(Lista_->text(i, kColDescricao), Lista_->tag(i).toLongLong()));
}

void frmMoviCaixa::btnLocalizar_Click() {
    // FindInList takes the description column as kColDescricao + 1, that is 3; a result of 0 or
    // below means no match and leaves lblCodigo_ unchanged.
    const int found = FindInList(Lista_, txtTexto_->text(), kColDescricao + 1);
    if (found > 0) Lista_ItemClick(found);
}

// Checks the panel's fields in order (date, past date when refusePast, description present,
// description length, amount) and stops at the first failure with a message and focus on that
// field; entry is written only when all pass. Insertion passes refusePast true and alteration
// false, so inserting yesterday's date is refused while an older entry keeps its date when
// altered.
bool frmMoviCaixa::checkEntry(bool refusePast, CashBook::Entry* entry) {
    const QDate date = FinanceWindow::typedDate(txtData_);
    if (!date.isValid()) {
        MsgBox(QStringLiteral("Data Inválida"), MsgButtons::OK, MsgIcon::Exclamation);
        FocusSelectAll(txtData_);
        return false;
    }
    if (refusePast && date < QDate::currentDate()) {
        MsgBox(QStringLiteral("A data escolhida já passou"), MsgButtons::OK, MsgIcon::Exclamation);
        FocusSelectAll(txtData_);
        return false;
    }
    const QString description = txtDescricao_->text();
    // Blank or spaces-only text is refused, but the description stored is the untrimmed text, and
    // its untrimmed length is what the next test measures.
    if (description.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Descrição Inválida"), MsgButtons::OK, MsgIcon::Exclamation);
        FocusSelectAll(txtDescricao_);
        return false;
    }
    if (description.size() > columnSize(QStringLiteral("Caixa"), QStringLiteral("Descricao"))) {
        MsgBox(kDescricaoLonga, MsgButtons::OK, MsgIcon::Exclamation);
        FocusSelectAll(txtDescricao_);
        return false;
    }
    // parseAmount yields cents or an empty result; the direction is taken from the radios below.
    const auto cents = ListTexts::parseAmount(txtValor_->text());
    if (!cents) {
        MsgBox(QStringLiteral("Valor Inválido"), MsgButtons::OK, MsgIcon::Exclamation);
        FocusSelectAll(txtValor_);
        return false;
    }
    entry->date = date;
    entry->description = description;
    entry->cents = *cents;
    entry->direction = optEntrada_->isChecked() ? Books::Direction::In : Books::Direction::Out;
    return true;
}

void frmMoviCaixa::btnIncluir_Click() {
    CashBook::Entry entry;
    // On any refusal or write failure the typed fields stay for another try.
    if (!checkEntry(true, &entry)) return;
    const CashBook::Outcome done = CashBook::Insert(BancoDados(), selectedBook(), entry);
    if (!done.ok) {
        MsgBox(QStringLiteral("O lançamento não foi gravado: ") + done.error, MsgButtons::OK,
               MsgIcon::Critical);
        return;
    }
    // Fields are cleared only after a successful write, then the list is refilled.
    txtData_->clear();
    txtDescricao_->clear();
    txtValor_->clear();
    btnPreenche_Click();
    txtData_->setFocus();
}

void frmMoviCaixa::btnAlterar_Click() {
    if (!admin_) return;
    // First press: load the selected row into the panel and lock the list; the second press, with
    // altering_ set, saves.
    if (!altering_) {
        const int i = Lista_->selectedIndex();
        if (i < 1) return;
        bool ok = false;
        const qint64 code = Lista_->text(i).toLongLong(&ok);
        // A first column that does not parse to a positive code leaves the window unchanged.
        if (!ok || code <= 0) return;
        // Book and code are kept so the save writes this row even if the book radios change before
        // it.
        editBook_ = selectedBook();
        editCode_ = code;
        lblCodigo_->setText(Lista_->text(i));
        txtData_->setText(Lista_->text(i, kColData));
        txtDescricao_->setText(Lista_->text(i, kColDescricao));
        // The Entrada column holding exactly one space marks an outgoing entry: Entrada " " with
        // Saída 50,00 checks Saída and loads 50,00 into Valor.
        const bool in = Lista_->text(i, kColEntrada) != QStringLiteral(" ");
        (in ? optEntrada_ : optSaida_)->setChecked(true);
        txtValor_->setText(Lista_->text(i, in ? kColEntrada : kColSaida));
        altering_ = true;
        // Disabling the list keeps the selection and lblCodigo_ from moving while the panel holds
        // the loaded row.
        Lista_->setEnabled(false);
        FinanceWindow::setAltering(entryButtons_, true, admin_);
        FocusSelectAll(txtData_);
        return;
    }
    CashBook::Entry entry;
    // A refused check returns with altering_ still set, so the operator can correct the fields and
    // press again.
    if (!checkEntry(false, &entry)) return;
    const CashBook::Outcome done = CashBook::Alter(BancoDados(), editBook_, editCode_, entry);
    // A failed write is reported, yet the alteration still ends below and the panel is cleared.
    if (!done.ok)
        MsgBox(QStringLiteral("A alteração não foi gravada: ") + done.error, MsgButtons::OK,
               MsgIcon::Exclamation);
    btnPreenche_Click();
    // The altered entry stays selected and in view, its code in the panel, so
    // Excluir or the next Alterar acts on it and not on the first row (none
    // when it left the list, or when another book is shown now).
    if (editBook_ == selectedBook()) {
        ListTexts::selectCode(Lista_, editCode_);
        const int i = Lista_->selectedIndex();
        lblCodigo_->setText(i > 0 ? Lista_->text(i) : QString());
    }
    endAlteration();
    // Back at the entry's first field, as after an insertion: on the list the
    // next Enter would open the order of the selected row.
    txtData_->setFocus();
}

// Shared by a save and by Voltar; zeroing editCode_ leaves no stale code for a later alteration.
void frmMoviCaixa::endAlteration() {
    altering_ = false;
    editCode_ = 0;
    Lista_->setEnabled(true);
    FinanceWindow::setAltering(entryButtons_, false, admin_);
    txtData_->clear();
    txtDescricao_->clear();
    txtValor_->clear();
}

void frmMoviCaixa::btnVoltar_Click() {
    // While altering, Voltar abandons the loaded row and returns to the list instead of closing
    // the window.
    if (altering_) {
        endAlteration();
        Lista_->setFocus();
        return;
    }
    unload();
}

void frmMoviCaixa::btnBack_Click() { unload(); }

void frmMoviCaixa::btnExcluir_Click() {
    // Refused while altering, when the list is locked and the panel shows the row being altered.
    if (!admin_ || altering_) return;
    bool ok = false;
    const qint64 code = lblCodigo_->text().toLongLong(&ok);
    // An empty or non-numeric lblCodigo_, as after an empty fill, makes the click do nothing.
    if (!ok || code <= 0) return;
    if (MsgBox(QStringLiteral("Excluir o Registro Selecionado"), MsgButtons::YesNoDefaultNo,
               MsgIcon::Question) != MsgResult::Yes)
        return;
    // The deletion uses the book shown now with the code in lblCodigo_, which each fill, click and
    // search hit keep in step with the list.
    const CashBook::Outcome done = CashBook::Delete(BancoDados(), selectedBook(), code);
    if (!done.ok)
        MsgBox(QStringLiteral("O registro não foi excluído: ") + done.error, MsgButtons::OK,
               MsgIcon::Critical);
    // Refilled whether or not the deletion succeeded, so the list shows the book as stored.
    btnPreenche_Click();
}

void frmMoviCaixa::txtData_LostFocus() {
    const QDate d = FinanceWindow::typedDate(txtData_);
    // An invalid text is left as typed, for checkEntry to refuse.
    if (d.isValid()) txtData_->setText(PtBr::date(d));
}

void frmMoviCaixa::btnOSPrint_Click() {
    // Only the amount is checked; date and description go onto the receipt as typed.
    if (!ListTexts::parseAmount(txtValor_->text())) {
        MsgBox(QStringLiteral("Valor Inválido"), MsgButtons::OK, MsgIcon::Exclamation);
        // In report mode the panel is hidden, and focus is not moved to the hidden field.
        if (txtValor_->isVisible()) FocusSelectAll(txtValor_);
        return;
    }
    Receipts::Receipt r;
    r.amountText = txtValor_->text();
    r.reference = txtDescricao_->text();
    r.dateText = txtData_->text();
    r.logoPath = ArquivoLogo;
    PrinterOutput::Handle printer = PrinterOutput::open();
    Receipts::ImprimeRecibo(*printer, r);
}

QList<QStringList> frmMoviCaixa::listRows() const {
    QList<QStringList> rows;
    const int n = Lista_->count();
    rows.reserve(n);
    // List rows count from 1, so i runs from 1 to count inclusive, copying each row's texts.
    for (int i = 1; i <= n; ++i) rows.append(Lista_->row(i));
    return rows;
}

void frmMoviCaixa::printListing(qint32 destino) {
    // The layout gets the period's two dates, and the rows come from listRows, the list as shown.
    PrintReportPage(destino, CashBook::listingLayout(txtDataInicio_->date(), txtDataFim_->date()),
                    listRows(), formName());
}

// Both print paths, and lblPrint_ through btnPrint_Click, go through printListing and differ only
// in the destination.
void frmMoviCaixa::btnPrevisualizar_Click() { printListing(DestinoPreVisualizacao); }
void frmMoviCaixa::btnPrint_Click() { printListing(DestinoImpressora); }
void frmMoviCaixa::lblPrint_Change() { btnPrint_Click(); }
