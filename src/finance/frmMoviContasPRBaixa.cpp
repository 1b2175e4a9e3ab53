#include "finance/frmMoviContasPRBaixa.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "common/ListWindow.h"
#include "common/Modulo.h"
#include "common/ReportOutput.h"
#include "finance/FinanceWindow.h"
#include "finance/PaymentPairs.h"
#include "finance/Receipts.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/PostingTexts.h"
#include "platform/Dialogs.h"
#include "platform/EscapeClose.h"
#include "platform/FocusFilter.h"
#include "platform/Forms.h"
#include "platform/KeyRule.h"
#include "platform/ListTexts.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"

VELUTRA_REGISTER_FORM(frmMoviContasPRBaixa)

frmMoviContasPRBaixa::frmMoviContasPRBaixa() {
    setWindowTitle(QStringLiteral("Baixa Contas Receber"));
    using WindowBuild::label;
    using WindowBuild::valuePanel;
    lblData_ = valuePanel(this, QStringLiteral("lblData"), 90);
    lblDescricao_ = valuePanel(this, QStringLiteral("lblDescricao"), 300);
    lblValor_ = valuePanel(this, QStringLiteral("lblValor"), 90);
    lblVencimento_ = valuePanel(this, QStringLiteral("lblVencimento"), 90);
    lblCodOS_ = valuePanel(this, QStringLiteral("lblCodOS"), 60);
    lblCodCliente_ = valuePanel(this, QStringLiteral("lblCodCliente"), 60);
    lblNome_ = valuePanel(this, QStringLiteral("lblNome"), 300);

    tabPagto_ = new QTabWidget(this);
    tabPagto_->setObjectName(QStringLiteral("tabPagto"));
    auto* total = new QWidget(tabPagto_);
    txtVencimento_ = WindowBuild::lineEdit(total, QStringLiteral("txtVencimento"), 10);
    auto* gt = new QGridLayout(total);
    gt->addWidget(label(total, QStringLiteral("lblDataPagtoTotal"), QStringLiteral("Data Pagto.:")),
                  0, 0);
    gt->addWidget(txtVencimento_, 0, 1);
    gt->setColumnStretch(2, 1);
    gt->setRowStretch(1, 1);
    auto* parcial = new QWidget(tabPagto_);
    txtDataPagto_ = WindowBuild::lineEdit(parcial, QStringLiteral("txtDataPagto"), 10);
    txtValor_ = WindowBuild::lineEdit(parcial, QStringLiteral("txtValor"), 0);
    txtNovaData_ = WindowBuild::lineEdit(parcial, QStringLiteral("txtNovaData"), 10);
    lblSaldo_ = valuePanel(parcial, QStringLiteral("lblSaldo"), 90);
    auto* gp = new QGridLayout(parcial);
    gp->addWidget(
        label(parcial, QStringLiteral("lblDataPagtoParcial"), QStringLiteral("Data Pagto.:")), 0,
        0);
    gp->addWidget(txtDataPagto_, 0, 1);
    gp->addWidget(label(parcial, QStringLiteral("lblValorPagto"), QStringLiteral("Valor Pagto:")),
                  1, 0);
    gp->addWidget(txtValor_, 1, 1);
    gp->addWidget(label(parcial, QStringLiteral("lblNovoVenc"), QStringLiteral("Novo Venc.:")), 2,
                  0);
    gp->addWidget(txtNovaData_, 2, 1);
    gp->addWidget(label(parcial, QStringLiteral("lblSaldoRest"), QStringLiteral("Saldo Rest.:")), 3,
                  0);
    gp->addWidget(lblSaldo_, 3, 1);
    gp->setColumnStretch(2, 1);
    gp->setRowStretch(4, 1);
    tabPagto_->addTab(total, QStringLiteral("Pagamento Total"));
    tabPagto_->addTab(parcial, QStringLiteral("Pagamento Parcial"));

    chkCaixa_ = new QCheckBox(QStringLiteral("Lançar:"), this);
    chkCaixa_->setObjectName(QStringLiteral("chkCaixa"));
    optCaixa_ = new QRadioButton(QStringLiteral("Livro Caixa"), this);
    optCaixa_->setObjectName(QStringLiteral("optCaixa"));
    optBanco1_ = new QRadioButton(QStringLiteral("Banco 01"), this);
    optBanco1_->setObjectName(QStringLiteral("optBanco1"));
    optBanco2_ = new QRadioButton(QStringLiteral("Banco 02"), this);
    optBanco2_->setObjectName(QStringLiteral("optBanco2"));
    chkCliente_ = new QCheckBox(QStringLiteral("Lançar Conta Cliente"), this);
    chkCliente_->setObjectName(QStringLiteral("chkCliente"));
    chkCaixa_->setChecked(true);
    optCaixa_->setChecked(true);
    chkCliente_->setChecked(true);

    btnOSPrint_ = WindowBuild::pushButton(this, QStringLiteral("btnOSPrint"),
                                          QStringLiteral("Imprimir Recibo"));
    btnSalvar_ =
        WindowBuild::pushButton(this, QStringLiteral("btnSalvar"), QStringLiteral("Salvar"));

    auto* g = new QGridLayout;
    int r = 0;
    const auto row = [&](const QString& name, const QString& caption, QLabel* value) {
        g->addWidget(label(this, name, caption), r, 0);
        g->addWidget(value, r++, 1);
    };
    row(QStringLiteral("Rotulos_0"), QStringLiteral("Data:"), lblData_);
    row(QStringLiteral("Rotulos_1"), QStringLiteral("Descrição:"), lblDescricao_);
    row(QStringLiteral("Rotulos_2"), QStringLiteral("Valor Total:"), lblValor_);
    row(QStringLiteral("Rotulos_3"), QStringLiteral("Data Vencimento:"), lblVencimento_);
    row(QStringLiteral("Rotulos_4"), QStringLiteral("Ref. O.S.:"), lblCodOS_);
    row(QStringLiteral("Rotulos_5"), QStringLiteral("Cód. Cliente:"), lblCodCliente_);
    row(QStringLiteral("Rotulos_6"), QStringLiteral("Nome Cliente:"), lblNome_);
    g->setColumnStretch(1, 1);
    auto* post = new QHBoxLayout;
    post->addWidget(chkCaixa_);
    post->addWidget(optCaixa_);
    post->addWidget(optBanco1_);
    post->addWidget(optBanco2_);
    post->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkCliente_);
    buttons->addStretch(1);
    buttons->addWidget(btnOSPrint_);
    buttons->addWidget(btnSalvar_);
    auto* main = new QVBoxLayout(this);
    main->addLayout(g);
    main->addWidget(tabPagto_);
    main->addLayout(post);
    main->addLayout(buttons);
    resize(560, 460);

    // Enter after the last choice reaches "Salvar", not the receipt button
    // beside it: a receipt is printed on paper without a preview.
    setTabOrder(chkCliente_, btnSalvar_);
    setTabOrder(btnSalvar_, btnOSPrint_);

    KeyRule::install(this);
    FocusFilter::buttonsTakeFocus(this);
    for (QLineEdit* e : {txtVencimento_, txtDataPagto_}) ListWindow::dateField(e);
    InstallMaskInput(txtNovaData_, MaskData);
    InstallKeyPressNumeric(txtNovaData_, false);
    ListWindow::amountField(txtValor_);
    FocusFilter::onLostFocus(txtValor_, [this] { txtValor_LostFocus(); });
    connect(btnSalvar_, &QPushButton::clicked, this, [this] { btnSalvar_Click(); });
    connect(btnOSPrint_, &QPushButton::clicked, this, [this] { btnOSPrint_Click(); });
}

void frmMoviContasPRBaixa::Form_Load() {
    // No closing button of its own: Escape closes it, as its close box does.
    EscapeClose::install(this);
    CentreForm(this, 0);
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Baixa Contas Receber]"));
    if (ReadIni(QStringLiteral("Config"), QStringLiteral("LancarRegAutCRLivroCaixa")) ==
        QStringLiteral("S")) {
        chkCaixa_->setChecked(true);
        chkCliente_->setChecked(true);
        chkCaixa_->setEnabled(false);
        chkCliente_->setEnabled(false);
    }
}

void frmMoviContasPRBaixa::target(qint64 codigo, const Accounts::ReceivableInfo& info) {
    setProperty("Tag", QString::number(codigo));
    lblData_->setText(info.data);
    lblVencimento_->setText(info.vencimento);
    lblDescricao_->setText(info.descricao);
    lblValor_->setText(ListTexts::money(info.cents));
    lblCodOS_->setText(info.order > 0 ? PtBr::code(info.order) : QString());
    lblCodCliente_->setText(info.client > 0 ? PtBr::code(info.client) : QString());
    lblNome_->setText(info.clientName);
    // Only a payment whose debt the client's account holds (a sale on the
    // account, whichever of its receivables is settled, a remainder too) is
    // paid off there; a booklet or a cheque never went through it. The
    // operator may still tick it.
    if (chkCliente_->isEnabled()) chkCliente_->setChecked(info.accountDebt);
    openCents_ = info.cents;
    shown_.cents = info.cents;
    shown_.due = PtBr::parseDate(info.vencimento).value_or(QDate());
    // (One paid since is refused as "Esta Conta já Está Paga".)
    shown_.paid.reset();
    txtValor_LostFocus();
    // Ready for the payment date (F1 writes today), not on the tab bar.
    (tabPagto_->currentIndex() == 1 ? txtDataPagto_ : txtVencimento_)->setFocus();
}

qint64 frmMoviContasPRBaixa::receivable() const { return property("Tag").toString().toLongLong(); }

void frmMoviContasPRBaixa::txtValor_LostFocus() {
    // The field's own lost-focus handling comes first and keeps the focus-out
    // from the amount field's mask: the mask is applied here.
    MaskInput(txtValor_, MaskValor);
    const auto paid = ListTexts::parseAmount(txtValor_->text());
    lblSaldo_->setText(ListTexts::money(openCents_ - (paid ? *paid : 0)));
}

bool frmMoviContasPRBaixa::refuse(const QString& message, QLineEdit* field) {
    MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
    if (field) FocusSelectAll(field);
    return false;
}

void frmMoviContasPRBaixa::showChanged(const QString& why) {
    MsgBox(why, MsgButtons::OK, MsgIcon::Exclamation);
    target(receivable(), Accounts::DescribeReceivable(BancoDados(), receivable()));
    if (Form* accounts = Forms::find(QStringLiteral("frmMoviContasPR")))
        QMetaObject::invokeMethod(accounts, "fillReceivables", Qt::DirectConnection);
}

void frmMoviContasPRBaixa::btnSalvar_Click() {
    Accounts::Settlement s;
    s.receivable = receivable();
    // A receivable changed since the dialog showed it (lowered by a
    // reclosing) is said with its new figures before anything is asked.
    if (const QString why = ShownFigures::refusal(BancoDados(), ShownFigures::Document::Receivable,
                                                  s.receivable, shown_);
        !why.isEmpty()) {
        showChanged(why);
        return;
    }
    s.partial = tabPagto_->currentIndex() == 1;
    QLineEdit* dateField = s.partial ? txtDataPagto_ : txtVencimento_;
    s.paymentDate = FinanceWindow::typedDate(dateField);
    if (!s.paymentDate.isValid()) {
        refuse(QStringLiteral("Data de Pagamento Inválida"), dateField);
        return;
    }
    if (s.partial) {
        const auto paid = ListTexts::parseAmount(txtValor_->text());
        if (!paid || *paid <= 0 || *paid > openCents_) {
            refuse(Accounts::kValorPagamentoInvalido, txtValor_);
            return;
        }
        s.paidCents = *paid;
        s.newDue = FinanceWindow::typedDate(txtNovaData_);
        // The whole open value leaves nothing to fall due.
        if (!s.newDue.isValid() && *paid < openCents_) {
            refuse(QStringLiteral("Novo Vencimento Inválido"), txtNovaData_);
            return;
        }
    }
    s.postBook = chkCaixa_->isChecked();
    s.book = optBanco1_->isChecked()   ? Books::Book::Banco1
             : optBanco2_->isChecked() ? Books::Book::Banco2
                                       : Books::Book::Caixa;
    s.postClient = chkCliente_->isChecked();
    // The receivable's money may be in the books already (a part settled
    // before and reopened without its reversal, or its payment's other
    // side): posting it again is the operator's choice, and Enter answers
    // No, which posts only what is not there yet.
    if (s.postBook)
        if (const auto earlier = Accounts::postedBefore(BancoDados(), s.receivable,
                                                        s.partial ? s.paidCents : openCents_)) {
            if (MsgBox(PaymentPairs::postAgainQuestion(earlier->entry), MsgButtons::YesNoDefaultNo,
                       MsgIcon::Question) == MsgResult::Yes)
                s.postAgain = true;
            else if (earlier->withoutAsking == 0)
                s.postBook = false;
        }
    // A receivable of an earlier version's order asks before it brings in
    // more than the order lacks: Enter answers No.
    if (s.postBook && !s.postAgain) {
        const PaymentPairs::OrderAsk ask =
            Accounts::orderAsk(BancoDados(), s.receivable, s.partial ? s.paidCents : openCents_);
        if (!ask.ok) {
            refuse(QStringLiteral("A baixa não foi gravada: ") +
                       (ask.error.isEmpty() ? QStringLiteral("Falha ao ler o banco de dados")
                                            : ask.error),
                   nullptr);
            return;
        }
        // A remainder alike to one settled already may be that one written
        // twice or a remainder of its own: the operator says which. Beyond
        // the order's figure Enter answers No; within it Yes, unless the
        // upgrade read it as the twin written twice; No leaves the row open,
        // nothing written.
        const PaymentLinks::Twin twin = PaymentLinks::settledTwin(BancoDados(), s.receivable);
        if (!twin.ok) {
            refuse(QStringLiteral("A baixa não foi gravada: Falha ao ler o banco de dados"),
                   nullptr);
            return;
        }
        if (!ask.question.isEmpty())
            s.beyondOrder =
                MsgBox(twin.codigo ? PaymentPairs::twinQuestion(twin.codigo, openCents_,
                                                                ask.question)
                                   : ask.question,
                       MsgButtons::YesNoDefaultNo, MsgIcon::Question) == MsgResult::Yes;
        else if (twin.codigo) {
            // Read as its twin written twice, Enter answers No; Yes makes it a
            // remainder the order owes.
            if (MsgBox(PaymentPairs::twinQuestion(twin.codigo, openCents_, {}),
                       twin.counted ? MsgButtons::YesNo : MsgButtons::YesNoDefaultNo,
                       MsgIcon::Question) != MsgResult::Yes)
                return;
            s.anotherRemainder = !twin.counted;
        }
    }
    s.shown = shown_;
    const Accounts::SettleOutcome done = Accounts::Settle(BancoDados(), s);
    if (done.changed) {
        // Changed while a question was on screen: read again in the
        // settlement's transaction, nothing written.
        showChanged(done.error);
        return;
    }
    if (!done.ok) {
        refuse(QStringLiteral("A baixa não foi gravada: ") + done.error,
               done.error == Accounts::kValorPagamentoInvalido ? txtValor_ : nullptr);
        return;
    }
    if (done.alreadyPosted)
        MsgBox(PaymentPairs::alreadyPostedMessage(*done.alreadyPosted), MsgButtons::OK,
               MsgIcon::Information);
    unload();
    // The accounts window shows the settled receivable's new state.
    if (Form* accounts = Forms::find(QStringLiteral("frmMoviContasPR")))
        QMetaObject::invokeMethod(accounts, "fillReceivables", Qt::DirectConnection);
}

void frmMoviContasPRBaixa::btnOSPrint_Click() {
    // The receipt the client takes home names what the receivable asks: one
    // changed since the dialog showed it is said with its new figures, as
    // "Salvar" says it, and nothing is printed; so is one paid since (the
    // dialog only ever shows an open one).
    ShownFigures::Figures open = shown_;
    open.paid = false;
    if (const QString why = ShownFigures::refusal(BancoDados(), ShownFigures::Document::Receivable,
                                                  receivable(), open);
        !why.isEmpty()) {
        showChanged(why);
        return;
    }
    const bool partial = tabPagto_->currentIndex() == 1;
    // A part the counter cannot record ("Salvar" refuses it) gets no receipt.
    if (partial) {
        const auto paid = ListTexts::parseAmount(txtValor_->text());
        if (!paid || *paid <= 0 || *paid > openCents_) {
            refuse(Accounts::kValorPagamentoInvalido, txtValor_);
            return;
        }
    }
    Receipts::Receipt r;
    r.amountText = partial ? txtValor_->text() : lblValor_->text();
    r.showPayer = true;
    r.payer = lblNome_->text();
    r.referenceLabel = QStringLiteral("Referente.....: ");
    r.reference = lblDescricao_->text();
    r.dateText = partial ? txtDataPagto_->text() : txtVencimento_->text();
    r.partial = partial;
    r.originalText = lblValor_->text();
    r.nextDueText = txtNovaData_->text();
    r.logoPath = ArquivoLogo;
    PrinterOutput::Handle printer = PrinterOutput::open();
    Receipts::ImprimeRecibo(*printer, r);
}
