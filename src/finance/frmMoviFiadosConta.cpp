/*
 * Shows one client's credit account as a ledger list and lets its entries be added, altered and
 * deleted. The client comes from the opening code in CodRegistro or, when opened for pending
 * clients, from a stepper over the clients with an account, moved by the < and > buttons. Each
 * change of the code label clears the chosen entry and lists again through btnTodos_Click. The
 * chosen entry is the code text of the last clicked row (selectedEntry_). Altering runs in two
 * phases on one button: Alterar copies the row into the fields and locks the list and the
 * stepping, then Salvar writes against the row as it was shown, as Excluir also does.
 */
#include "finance/frmMoviFiadosConta.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

#include "common/Funcoes.h"
#include "common/ListWindow.h"
#include "common/Modulo.h"
#include "finance/FinanceWindow.h"
#include "platform/ChangeLabel.h"
#include "platform/Dialogs.h"
#include "platform/FocusFilter.h"
#include "platform/Forms.h"
#include "platform/ListTexts.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "registers/RegisterCommon.h"

VELUTRA_REGISTER_FORM(frmMoviFiadosConta)

namespace {
// The entry buttons' captions double as the editing state: btnAlterar_Click and btnVoltar_Click
// compare the button text with these to tell which phase is running.
const QString kAlterar = QStringLiteral("Alterar");
const QString kSalvar = QStringLiteral("Salvar");
const QString kVoltar = QStringLiteral("Voltar");
}  // namespace

frmMoviFiadosConta::frmMoviFiadosConta() {
    setWindowTitle(QStringLiteral("Contas do Cliente"));
    using Registers::button;
    lblNome_ = WindowBuild::valuePanel(this, QStringLiteral("lblNome"), 300);
    lblFone_ = WindowBuild::valuePanel(this, QStringLiteral("lblFone"), 120);
    // Setting its text raises changed, which lists the client again through lblCodigo_Change.
    // btnProximo_Click and btnAnterior_Click rely on that, because showClient only sets the labels
    // and lists nothing.
    lblCodigo_ = new ChangeLabel(this);
    lblCodigo_->setObjectName(QStringLiteral("lblCodigo"));
    lblCodigo_->setFrameShape(QFrame::Panel);
    lblCodigo_->setFrameShadow(QFrame::Sunken);
    lblCodigo_->setAlignment(Qt::AlignCenter);
    lblCodigo_->setMinimumWidth(60);
    btnAnterior_ = button(this, QStringLiteral("btnAnterior"), QStringLiteral("<"), QString());
    btnProximo_ = button(this, QStringLiteral("btnProximo"), QStringLiteral(">"), QString());
    btnClienteFind_ = WindowBuild::iconButton(this, QStringLiteral("btnClienteFind"),
                                              QStyle::SP_FileDialogContentsView);
    btnClienteFind_->setToolTip(QStringLiteral("Clique aqui para pesquisar o código do cliente"));
    btnClienteInfo_ = WindowBuild::iconButton(this, QStringLiteral("btnClienteInfo"),
                                              QStyle::SP_MessageBoxInformation);
    btnClienteInfo_->setToolTip(QStringLiteral("Exibe Informações sobre o Cliente selecionado"));
    txtData_ = Registers::field(this, QStringLiteral("txtData"), 10);
    txtDescricao_ = Registers::field(this, QStringLiteral("txtDescricao"), 100);
    txtValor_ = Registers::field(this, QStringLiteral("txtValor"), 0);
    Registers::limitTyping(txtValor_, 10);
    optEntrada_ = new QRadioButton(QStringLiteral("Entrada"), this);
    optEntrada_->setObjectName(QStringLiteral("optEntrada"));
    optSaida_ = new QRadioButton(QStringLiteral("Pagamento"), this);
    optSaida_->setObjectName(QStringLiteral("optSaida"));
    for (QRadioButton* o : {optEntrada_, optSaida_}) o->setFont(WindowBuild::houseFont(true));
    Lista_ = ListWindow::list(this, QStringLiteral("Lista"), false);
    entryButtons_ = FinanceWindow::entryButtons(this, true);
    btnTodos_ =
        button(this, QStringLiteral("btnTodos"), QStringLiteral("Todos Registros"), QString());
    // Hidden, but its click handler is the listing routine that the load, the code label's change
    // and every write call.
    btnTodos_->hide();

    WindowBuild::Captions caption(this);
    auto* head = new QHBoxLayout;
    head->addWidget(caption(QStringLiteral("Nome Cliente:"), nullptr));
    head->addWidget(lblNome_, 1);
    head->addWidget(btnClienteFind_);
    head->addWidget(btnClienteInfo_);
    head->addWidget(caption(QStringLiteral("Telefone:"), nullptr));
    head->addWidget(lblFone_);
    head->addWidget(btnAnterior_);
    head->addWidget(lblCodigo_);
    head->addWidget(btnProximo_);

    auto* g = new QGridLayout;
    g->addWidget(caption(QStringLiteral("Data:"), txtData_), 0, 0);
    g->addWidget(txtData_, 0, 1);
    g->addWidget(caption(QStringLiteral("Operação:"), nullptr), 0, 2);
    auto* ops = new QHBoxLayout;
    ops->addWidget(optEntrada_);
    ops->addWidget(optSaida_);
    ops->addStretch(1);
    g->addLayout(ops, 0, 3);
    g->addWidget(caption(QStringLiteral("Descrição:"), txtDescricao_), 1, 0);
    g->addWidget(txtDescricao_, 1, 1, 1, 3);
    g->addWidget(caption(QStringLiteral("Valor:"), txtValor_), 2, 0);
    g->addWidget(txtValor_, 2, 1);
    g->setColumnStretch(3, 1);

    auto* main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addLayout(g);
    main->addWidget(Lista_, 1);
    main->addLayout(FinanceWindow::entryRow(entryButtons_));
    resize(820, 520);

    // Shown only when the window steps through the clients.
    for (QWidget* w : {static_cast<QWidget*>(lblCodigo_), static_cast<QWidget*>(btnAnterior_),
                       static_cast<QWidget*>(btnProximo_)})
        w->hide();

    ListWindow::inputAids(
        this,
        {txtData_, optEntrada_, optSaida_, txtDescricao_, txtValor_, entryButtons_.incluir,
         entryButtons_.alterar, entryButtons_.excluir, entryButtons_.voltar, Lista_, btnAnterior_,
         btnProximo_, btnClienteFind_, btnClienteInfo_},
        entryButtons_.voltar);
    ListWindow::dateField(txtData_);
    ListWindow::amountField(txtValor_);
    // On leaving the date field, a text that parses as a date is rewritten in the standard date
    // form; a text that does not parse is left as typed.
    FocusFilter::onLostFocus(txtData_, [this] {
        if (const auto d = PtBr::parseDate(txtData_->text())) txtData_->setText(PtBr::date(*d));
    });

    connect(lblCodigo_, &ChangeLabel::changed, this, [this] { lblCodigo_Change(); });
    connect(btnTodos_, &QPushButton::clicked, this, [this] { btnTodos_Click(); });
    connect(btnAnterior_, &QPushButton::clicked, this, [this] { btnAnterior_Click(); });
    connect(btnProximo_, &QPushButton::clicked, this, [this] { btnProximo_Click(); });
    FinanceWindow::connectEntryButtons(entryButtons_, this);
    connect(btnClienteFind_, &QPushButton::clicked, this, [this] { btnClienteFind_Click(); });
    connect(btnClienteInfo_, &QPushButton::clicked, this, [this] { btnClienteInfo_Click(); });
    // A single click only records the chosen entry; activation (double click or Enter) opens the
    // order behind the row.
    connect(Lista_, &ListView::itemClicked, this, [this](int i) { Lista_ItemClick(i); });
    connect(Lista_, &ListView::itemActivated, this, [this](int) { Lista_DblClick(); });
}

void frmMoviFiadosConta::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    // The first listing comes before the window has its size: its latest
    // rows are brought into sight once the window is laid out.
    QTimer::singleShot(0, Lista_, [list = Lista_] {
        // Rows are numbered from 1, so count() is the last row, the latest balance.
        if (list->count() > 0) list->ensureVisible(list->count());
    });
}

void frmMoviFiadosConta::Form_Load() {
    CentreForm(this, 0);
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Contas do Cliente]"));
    Lista_->clearColumns();
    Lista_->addColumn(QString(), 900);  // the row's code beside the order picture
    Lista_->addColumn(QStringLiteral("Data"), 1300);
    // A settlement's or an instalment's description shows whole.
    Lista_->addColumn(QStringLiteral("Descrição"), 4400);
    Lista_->addColumn(QStringLiteral("Entrada"), 1500, Qt::AlignRight);
    Lista_->addColumn(QStringLiteral("Saída"), 1500, Qt::AlignRight);
    Lista_->addColumn(QStringLiteral("Saldo"), 1500, Qt::AlignRight);
    // Entrada is the default operation; entry() only counts an entry as a payment when Pagamento
    // is checked.
    optEntrada_->setChecked(true);

    // The code label's change lists the client; the load lists once, at its end.
    const QSignalBlocker quiet(lblCodigo_);
    if (ModoAbertura == ModoClientesPendentes) {
        stepper_ = ClientAccount::Stepper(ClientAccount::clientsWithAccount(BancoDados()));
        // With no client to step through, the load stops here: the stepping controls stay hidden,
        // no client code is set and nothing is listed.
        if (stepper_.isEmpty()) {
            btnClienteFind_->hide();
            return;
        }
        lblCodigo_->show();
        btnAnterior_->show();
        btnProximo_->show();
        // The label is set while its signals are blocked, so the listing waits for btnTodos_Click
        // at the end of the load.
        showClient(*stepper_.first());
    } else {
        // A code with no client still shows in the label, with a placeholder name;
        // btnIncluir_Click then refuses entries for it.
        const qint64 code = CodRegistro;
        lblCodigo_->setText(PtBr::code(code));
        if (const auto c = ClientAccount::client(BancoDados(), code)) {
            lblNome_->setText(c->nome);
            lblFone_->setText(c->fone);
        } else {
            lblNome_->setText(QStringLiteral("Código Não Localizado"));
            lblFone_->clear();
        }
        btnClienteFind_->hide();
    }
    selectedEntry_.clear();
    btnTodos_Click();
}

// Gives 0 when the label holds no code that parses, for example when it is empty; btnIncluir_Click
// treats 0 as no client.
qint64 frmMoviFiadosConta::shownClient() const {
    qint64 code = 0;
    return Registers::parseCode(lblCodigo_->text(), &code) ? code : 0;
}

// The entry chosen for the previous client no longer applies, so the choice is dropped.
void frmMoviFiadosConta::showClient(const ClientAccount::Client& c) {
    lblCodigo_->setText(PtBr::code(c.codigo));
    lblNome_->setText(c.nome);
    lblFone_->setText(c.fone);
    selectedEntry_.clear();
}

void frmMoviFiadosConta::lblCodigo_Change() {
    // Another client is shown (a pick, a step): no entry of it is chosen yet.
    selectedEntry_.clear();
    btnTodos_Click();
}

void frmMoviFiadosConta::btnTodos_Click() {
    // With no client shown, the list is emptied and nothing is read.
    if (lblCodigo_->text().isEmpty()) {
        Lista_->clear();
        return;
    }
    ClientAccount::Listing l = ClientAccount::list(BancoDados(), shownClient());
    // Oldest first, as a ledger reads, with the latest rows (the balance now)
    // in sight.
    FinanceWindow::fill(Lista_, std::move(l.rows), l.orderRows, {}, true);
    // The row drawn selected is the entry Alterar and Excluir act on, or none:
    // no entry is chosen until a row is clicked.
    qint64 entry = 0;
    // Reselects the chosen entry after every listing; index 0 selects no row, because rows start
    // at 1.
    if (Registers::parseCode(selectedEntry_, &entry) && entry > 0)
        ListTexts::selectCode(Lista_, entry);
    else
        Lista_->setSelectedIndex(0);
}

void frmMoviFiadosConta::btnProximo_Click() {
    // next gives null past the last client, and the shown client then stays.
    if (const ClientAccount::Client* c = stepper_.next(shownClient())) showClient(*c);
}

void frmMoviFiadosConta::btnAnterior_Click() {
    if (const ClientAccount::Client* c = stepper_.previous(shownClient())) showClient(*c);
}

ClientAccount::Entry frmMoviFiadosConta::entry() const {
    // Amounts and dates go as typed text; the last flag is true for an Entrada, meaning anything
    // other than Pagamento checked.
    return {txtData_->text(), txtDescricao_->text(), txtValor_->text(), !optSaida_->isChecked()};
}

void frmMoviFiadosConta::btnIncluir_Click() {
    const ClientAccount::Entry e = entry();
    // The entry is checked before the client, so a bad amount is reported even when no client is
    // shown.
    if (!Registers::report(this, ClientAccount::check(e))) return;
    const qint64 client = shownClient();
    // A code that no client has (an opening on a deleted client) takes no
    // entries: they would belong to nobody.
    if (lblCodigo_->text().isEmpty() || client <= 0 ||
        !ClientAccount::client(BancoDados(), client)) {
        // The message is tied to the txtValor field through its object name.
        Registers::report(
            this, {QStringLiteral("txtValor"), QStringLiteral("Código do Cliente Inválido")});
        return;
    }
    if (ClientAccount::insert(BancoDados(), client, e) < 0) {
        Registers::reportFailedWrite(QStringLiteral("O registro não foi gravado.\r\n"));
        return;
    }
    // After a successful insert the fields are emptied and the account is listed again, so the new
    // row and its balance show.
    ClearControls(this, true, false, false, false, false, false);
    btnTodos_Click();
    txtData_->setFocus();
}

void frmMoviFiadosConta::leaveEditing() {
    // Undoes the locks set by Alterar's first phase and returns the entry buttons to their
    // non-editing state.
    for (QWidget* w : {static_cast<QWidget*>(Lista_), static_cast<QWidget*>(btnProximo_),
                       static_cast<QWidget*>(btnAnterior_)})
        w->setEnabled(true);
    FinanceWindow::setAltering(entryButtons_, false, true);
    txtData_->clear();
    txtDescricao_->clear();
    txtValor_->clear();
}

void frmMoviFiadosConta::btnAlterar_Click() {
    if (selectedEntry_.isEmpty()) return;
    // First phase: the chosen row is looked up by its code in column 0, copied into the fields and
    // the list and stepping are locked.
    if (entryButtons_.alterar->text() == kAlterar) {
        int row = 0;
        // Stops at the first row whose code matches; row stays 0 when none does.
        for (int i = 1; i <= Lista_->count() && row == 0; ++i)
            if (Lista_->text(i, 0) == selectedEntry_) row = i;
        if (row == 0) return;  // the entry is no longer listed
        const QString in = Lista_->text(row, 3);
        const QString out = Lista_->text(row, 4);
        txtData_->setText(Lista_->text(row, 1));
        txtDescricao_->setText(Lista_->text(row, 2));
        // An empty amount cell holds a single space, and the filled column sets the operation and
        // the value. For example, Entrada " " and Saída "50,00" give Pagamento with 50,00.
        if (in != QStringLiteral(" ")) optEntrada_->setChecked(true);
        if (out != QStringLiteral(" ")) optSaida_->setChecked(true);
        txtValor_->setText(in != QStringLiteral(" ") ? in : out);
        // The row as shown: the save is measured against it.
        editShown_ = {Lista_->text(row, 1), Lista_->text(row, 2), in, out};
        for (QWidget* w : {static_cast<QWidget*>(Lista_), static_cast<QWidget*>(btnProximo_),
                           static_cast<QWidget*>(btnAnterior_)})
            w->setEnabled(false);
        FinanceWindow::setAltering(entryButtons_, true, true);
        // The caret goes to the first field, not left on Salvar.
        FocusSelectAll(txtData_);
        return;
    }
    // Any other caption does nothing.
    if (entryButtons_.alterar->text() != kSalvar) return;
    const ClientAccount::Entry e = entry();
    if (!Registers::report(this, ClientAccount::check(e))) return;
    qint64 code = 0;
    // If the chosen code does not parse, nothing is written, but the edit still ends below.
    if (Registers::parseCode(selectedEntry_, &code)) {
        // Saved only over the row as it was shown: one changed since (a
        // reclosing lowered a sale's debit) is said with what it holds now
        // and shown again, nothing written.
        QString why;
        const ClientAccount::Saved saved =
            ClientAccount::update(BancoDados(), code, e, &editShown_, &why);
        // A failed write keeps the editing state, so the fields can be corrected and saved again.
        if (saved == ClientAccount::Saved::Failed) {
            Registers::reportFailedWrite(QStringLiteral("O registro não foi gravado.\r\n"));
            return;
        }
        if (saved == ClientAccount::Saved::Changed)
            MsgBox(why, MsgButtons::OK, MsgIcon::Exclamation);
    }
    btnTodos_Click();
    leaveEditing();
    // Back at the entry's first field, as after an insertion: on the list the
    // next Enter would open the order of the selected row.
    txtData_->setFocus();
}

void frmMoviFiadosConta::btnVoltar_Click() {
    // The Voltar caption means no edit is running, so the window closes. During an edit the same
    // button cancels it and discards the fields.
    if (entryButtons_.voltar->text() == kVoltar) {
        unload();
        return;
    }
    leaveEditing();
    Lista_->setFocus();
}

void frmMoviFiadosConta::btnExcluir_Click() {
    qint64 code = 0;
    // Nothing happens without a chosen entry whose code parses.
    if (selectedEntry_.isEmpty() || !Registers::parseCode(selectedEntry_, &code)) return;
    // What is deleted is the row as the list shows it, read before the
    // question: changed since (a reclosing lowered a sale's debit), nothing
    // is deleted, what it holds now is said and the list shown again.
    std::optional<ClientAccount::Shown> shown;
    // If the chosen row is no longer listed, shown stays empty and remove is given null.
    for (int i = 1; i <= Lista_->count() && !shown; ++i)
        if (Lista_->text(i, 0) == selectedEntry_)
            shown = ClientAccount::Shown{Lista_->text(i, 1), Lista_->text(i, 2), Lista_->text(i, 3),
                                         Lista_->text(i, 4)};
    if (!Registers::confirmDeletion(QStringLiteral("Excluir o Registro Selecionado"))) return;
    QString why;
    // A non-empty why means the row changed since it was shown; an empty one means the delete
    // itself failed.
    if (!ClientAccount::remove(BancoDados(), code, shown ? &*shown : nullptr, &why)) {
        if (!why.isEmpty())
            MsgBox(why, MsgButtons::OK, MsgIcon::Exclamation);
        else
            Registers::reportFailedWrite(QStringLiteral("O registro não foi excluído.\r\n"));
    }
    // Listed again with the entry still chosen when it stands.
    btnTodos_Click();
}

void frmMoviFiadosConta::btnClienteFind_Click() {
    // The register is opened in the client-search mode; this window lists nothing here, and its
    // list only follows a later change of the code label.
    ModoAbertura = ModoBuscaClienteConta;
    Forms::show(QStringLiteral("frmCadaCliente"));
}

// Passes the label text as it stands, which is empty when no client is shown.
void frmMoviFiadosConta::btnClienteInfo_Click() { ShowInfo(InfoCliente, lblCodigo_->text()); }

void frmMoviFiadosConta::Lista_ItemClick(int index) {
    // Clicks that report no row (index below 1) leave the choice as it was.
    if (index >= 1) selectedEntry_ = Lista_->text(index, 0);
}

void frmMoviFiadosConta::Lista_DblClick() {
    const int i = Lista_->selectedIndex();
    if (i < 1) return;
    // The order is taken from the row's description text in column 2, through
    // ClientAccount::orderOf.
    const qint64 order = ClientAccount::orderOf(Lista_->text(i, 2));
    FinanceWindow::showOrder(order);
}
