#include "finance/frmMoviCheques.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "common/Funcoes.h"
#include "common/ListWindow.h"
#include "common/Modulo.h"
#include "finance/FinanceWindow.h"
#include "finance/PaymentPairs.h"
#include "finance/ReceivedCheques.h"
#include "finance/ShownFigures.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/ListTexts.h"
#include "platform/ListView.h"
#include "platform/WindowBuild.h"
#include "registers/RegisterCommon.h"

VELUTRA_REGISTER_FORM(frmMoviCheques)

namespace {
const QString kAlterar = QStringLiteral("Alterar");
const QString kSalvar = QStringLiteral("Salvar");
const QString kVoltar = QStringLiteral("Voltar");
}  // namespace

frmMoviCheques::frmMoviCheques() {
    setWindowTitle(QStringLiteral("Relação de Cheques"));
    using Registers::field;

    txtBanco_ = new QComboBox(this);
    txtBanco_->setObjectName(QStringLiteral("txtBanco"));
    txtBanco_->setEditable(true);
    txtBanco_->setFont(Form::houseFont());
    txtBanco_->lineEdit()->setMaxLength(50);
    txtConta_ = field(this, QStringLiteral("txtConta"), 50);
    txtNumCheque_ = field(this, QStringLiteral("txtNumCheque"), 50);
    txtValor_ = field(this, QStringLiteral("txtValor"), 0);
    Registers::limitTyping(txtValor_, 10);
    txtData_ = field(this, QStringLiteral("txtData"), 10);
    txtObs_ = field(this, QStringLiteral("txtObs"), 250);
    lblCodigo_ = WindowBuild::valuePanel(this, QStringLiteral("lblCodigo"), 60);
    ListWindow::Period period(this);
    txtDataInicio_ = period.inicio;
    txtDataFim_ = period.fim;
    lblCompensar_ = ListWindow::amountPanel(this, QStringLiteral("lblCompensar"));
    lblCompensado_ = ListWindow::amountPanel(this, QStringLiteral("lblCompensado"));
    lblTotal_ = ListWindow::amountPanel(this, QStringLiteral("lblTotal"));

    entryButtons_ = FinanceWindow::entryButtons(this, true);
    btnPreenche_ = ListWindow::fillButton(this, true);
    btnBancoAdd_ = WindowBuild::iconButton(this, QStringLiteral("btnBancoAdd"),
                                           QStyle::SP_FileDialogNewFolder);
    btnBancoAdd_->setToolTip(
        QStringLiteral("Clique Aqui para adicionar o texto a Lista de Bancos"));
    btnBancoRemove_ =
        WindowBuild::iconButton(this, QStringLiteral("btnBancoRemove"), QStyle::SP_TrashIcon);
    btnBancoRemove_->setToolTip(
        QStringLiteral("Clique Aqui para remover o texto da Lista de Bancos"));

    Lista_ = ListWindow::list(this, QStringLiteral("Lista"), false);

    // ---- layout: the cheque's fields, the period, the list, the totals ----
    WindowBuild::Captions caption(this);
    auto* g = new QGridLayout;
    auto* bank = new QHBoxLayout;
    bank->addWidget(txtBanco_, 1);
    bank->addWidget(btnBancoAdd_);
    bank->addWidget(btnBancoRemove_);
    g->addWidget(caption(QStringLiteral("Banco:"), txtBanco_), 0, 0);
    g->addLayout(bank, 0, 1);
    g->addWidget(caption(QStringLiteral("Nº da Conta:"), txtConta_), 0, 2);
    g->addWidget(txtConta_, 0, 3);
    g->addWidget(lblCodigo_, 0, 4);
    g->addWidget(caption(QStringLiteral("Nº do Cheque:"), txtNumCheque_), 1, 0);
    g->addWidget(txtNumCheque_, 1, 1);
    g->addWidget(caption(QStringLiteral("Valor Cheque:"), txtValor_), 1, 2);
    g->addWidget(txtValor_, 1, 3);
    g->addWidget(caption(QStringLiteral("Data Vencimento:"), txtData_), 2, 0);
    g->addWidget(txtData_, 2, 1);
    g->addWidget(caption(QStringLiteral("Observações:"), txtObs_), 3, 0);
    g->addWidget(txtObs_, 3, 1, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    QHBoxLayout* periodRow = period.row(caption);
    periodRow->addWidget(btnPreenche_);
    periodRow->addStretch(1);

    auto* main = new QVBoxLayout(this);
    main->addLayout(g);
    main->addLayout(periodRow);
    main->addWidget(Lista_, 1);
    lblNaoListados_ = FinanceWindow::notListedLabel(this, QStringLiteral("lblNaoListados"));
    main->addWidget(lblNaoListados_);
    main->addLayout(
        ListWindow::totalsRow(caption, {{QStringLiteral("Cheques à Compensar:"), lblCompensar_},
                                        {QStringLiteral("Cheques Compensados:"), lblCompensado_},
                                        {QStringLiteral("Total de Cheques:"), lblTotal_}}));
    main->addLayout(FinanceWindow::entryRow(entryButtons_));
    resize(900, 560);

    // ---- input aids ----
    ListWindow::inputAids(this,
                          {txtBanco_, txtConta_, txtNumCheque_, txtValor_, txtData_, txtObs_,
                           entryButtons_.incluir, entryButtons_.alterar, entryButtons_.excluir,
                           entryButtons_.voltar, Lista_, txtDataInicio_, txtDataFim_, btnPreenche_},
                          entryButtons_.voltar);
    ListWindow::amountField(txtValor_);
    InstallMaskInput(txtData_, MaskData);
    InstallComboAutoComplete(txtBanco_);

    FinanceWindow::connectEntryButtons(entryButtons_, this);
    connect(btnPreenche_, &QPushButton::clicked, this, [this] { btnPreenche_Click(); });
    connect(btnBancoAdd_, &QPushButton::clicked, this,
            [this] { ComboTexts(txtBanco_, ListaBancos, 2, txtBanco_->currentText()); });
    connect(btnBancoRemove_, &QPushButton::clicked, this,
            [this] { ComboTexts(txtBanco_, ListaBancos, 3, txtBanco_->currentText()); });
    connect(Lista_, &ListView::itemClicked, this, [this](int i) { Lista_ItemClick(i); });
    connect(Lista_, &ListView::itemActivated, this, [this](int) { Lista_DblClick(); });
    // "P" on the list is the window's own key: the list does not search by it.
    Lista_->setCommandKeys({Qt::Key_P});
    connect(Lista_, &ListView::keyPressed, this, [this](int key, int) { Lista_KeyDown(key); });
}

void frmMoviCheques::Form_Load() {
    CentreForm(this, 0);
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Relação de Cheques]"));
    // Each column as wide as its everyday texts: the cheque's code beside
    // the order picture, a bank's name (and "Registro Não Localizado"), an
    // amount to 99.999,99, a date.
    Lista_->clearColumns();
    Lista_->addColumn(QString(), 900);
    Lista_->addColumn(QStringLiteral("Cód. O.S."), 1100);
    Lista_->addColumn(QStringLiteral("Data"), 1300);
    Lista_->addColumn(QStringLiteral("Banco"), 2700);
    Lista_->addColumn(QStringLiteral("Conta"), 1300);
    Lista_->addColumn(QStringLiteral("Número"), 1200);
    Lista_->addColumn(QStringLiteral("Valor"), 1300, Qt::AlignRight);
    Lista_->addColumn(QStringLiteral("Vencimento"), 1300);
    Lista_->addColumn(QStringLiteral("Pago"), 700, Qt::AlignHCenter);
    Lista_->addColumn(QStringLiteral("Observações"), 3000);
    const QDate today = QDate::currentDate();
    txtDataInicio_->setDate(today.addDays(-15));
    txtDataFim_->setDate(today.addDays(15));
    btnPreenche_Click();
    ComboTexts(txtBanco_, ListaBancos, 1);
}

void frmMoviCheques::btnPreenche_Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ReceivedCheques::Listing l =
        ReceivedCheques::list(BancoDados(), txtDataInicio_->date(), txtDataFim_->date());
    if (l.rows.isEmpty()) {
        ListWindow::showNotFound(Lista_, 3);
    } else {
        FinanceWindow::fill(Lista_, std::move(l.rows), l.icons, l.orders);
        lblTotal_->setText(ListTexts::money(l.total));
        lblCompensado_->setText(ListTexts::money(l.cleared));
        lblCompensar_->setText(ListTexts::money(l.toClear));
    }
    FinanceWindow::showNotListed(lblNaoListados_, QStringLiteral("Cheques"));
    showSelectedCode();
    QApplication::restoreOverrideCursor();
}

// The code panel names the row drawn selected, the cheque Alterar, Excluir and
// "P" act on, as a click on it would: the fill selects the first row, and
// Excluir must not delete a cheque other than the one drawn selected.
void frmMoviCheques::showSelectedCode() {
    const int i = Lista_->selectedIndex();
    qint64 code = 0;
    // "Registro Não Localizado" ("0000") is no cheque: the panel stays blank.
    const bool cheque = i && Registers::parseCode(Lista_->text(i, 0), &code) && code > 0;
    lblCodigo_->setText(cheque ? Lista_->text(i, 0) : QString());
}

// The list filled again with the cheque `code` selected (none when it left
// the list) and named in the code panel: after an action, or after one
// refused because the cheque changed, the operator sees it as it stands.
void frmMoviCheques::showAgain(qint64 code) {
    btnPreenche_Click();
    ListTexts::selectCode(Lista_, code);
    showSelectedCode();
}

namespace {
ReceivedCheques::Entry entryOf(QComboBox* banco, QLineEdit* conta, QLineEdit* numero,
                               QLineEdit* valor, QLineEdit* data, QLineEdit* obs) {
    return {banco->currentText(), conta->text(), numero->text(),
            valor->text(),        data->text(),  obs->text()};
}
}  // namespace

void frmMoviCheques::btnIncluir_Click() {
    const ReceivedCheques::Entry e =
        entryOf(txtBanco_, txtConta_, txtNumCheque_, txtValor_, txtData_, txtObs_);
    if (!Registers::report(this, ReceivedCheques::check(e))) return;
    if (ReceivedCheques::insert(BancoDados(), e, QDate::currentDate()) < 0) {
        Registers::reportFailedWrite(QStringLiteral("O cheque não foi gravado.\r\n"));
        return;
    }
    ClearControls(this, true, true, false, true, false, false);
    txtBanco_->setFocus();
    btnPreenche_Click();
}

void frmMoviCheques::setEditing(bool editing) {
    Lista_->setEnabled(!editing);
    FinanceWindow::setAltering(entryButtons_, editing, true);
}

void frmMoviCheques::btnAlterar_Click() {
    if (entryButtons_.alterar->text() == kAlterar) {
        const int i = Lista_->selectedIndex();
        qint64 code = 0;
        // The "Registro Não Localizado" row is no cheque: nothing to alter.
        if (i < 1 || !Registers::parseCode(Lista_->text(i, 0), &code) || code <= 0) return;
        txtBanco_->setEditText(Lista_->text(i, 3));
        txtConta_->setText(Lista_->text(i, 4));
        txtNumCheque_->setText(Lista_->text(i, 5));
        txtValor_->setText(Lista_->text(i, 6));
        txtData_->setText(Lista_->text(i, 7));
        txtObs_->setText(Lista_->text(i, 9));
        lblCodigo_->setText(Lista_->text(i, 0));
        editShown_ = ShownFigures::fromTexts(Lista_->text(i, 6), Lista_->text(i, 7),
                                             Lista_->text(i, 8) == QStringLiteral("Sim"));
        setEditing(true);
        FocusSelectAll(txtBanco_);
        return;
    }
    if (entryButtons_.alterar->text() != kSalvar) return;
    qint64 code = 0;
    if (lblCodigo_->text().isEmpty() || !Registers::parseCode(lblCodigo_->text(), &code)) {
        MsgBox(QStringLiteral("Código Inválido"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    if (ReceivedCheques::find(BancoDados(), code)) {
        const ReceivedCheques::Entry e =
            entryOf(txtBanco_, txtConta_, txtNumCheque_, txtValor_, txtData_, txtObs_);
        if (!Registers::report(this, ReceivedCheques::check(e))) return;
        // Saved only over the cheque as its row showed it: one changed since
        // (at another computer, or by a reclosing) is said with its new
        // figures, nothing written, and shown again.
        QString changed;
        const ReceivedCheques::Saved saved = ReceivedCheques::update(
            BancoDados(), code, e, QDate::currentDate(), &editShown_, &changed);
        if (saved == ReceivedCheques::Saved::Changed)
            MsgBox(changed, MsgButtons::OK, MsgIcon::Exclamation);
        if (saved == ReceivedCheques::Saved::AmountLocked ||
            saved == ReceivedCheques::Saved::BelowReceived) {
            MsgBox(saved == ReceivedCheques::Saved::AmountLocked
                       ? ReceivedCheques::kValorCompensado
                       : ReceivedCheques::belowReceivedMessage(
                             ReceivedCheques::receivedCents(BancoDados(), code)),
                   MsgButtons::OK, MsgIcon::Exclamation);
            FocusSelectAll(txtValor_);
            return;
        }
        if (saved == ReceivedCheques::Saved::Failed) {
            Registers::reportFailedWrite(QStringLiteral("O cheque não foi gravado.\r\n"));
            return;
        }
    }
    setEditing(false);
    // Emptied before the refill, so the totals of the list shown stay in sight.
    ClearControls(this, true, true, false, true, false, false);
    btnPreenche_Click();
    // The altered cheque stays selected and in view, as after "P" (none when
    // it left the list): the next key or button acts on it.
    ListTexts::selectCode(Lista_, code);
    showSelectedCode();
    // Back at the entry's first field, as after an insertion: on the list the
    // next Enter would open the order of the selected row.
    txtBanco_->setFocus();
}

void frmMoviCheques::btnVoltar_Click() {
    if (entryButtons_.voltar->text() == kVoltar) {
        unload();
        return;
    }
    setEditing(false);
    ClearControls(this, true, false, false, true, false, false);
    Lista_->setFocus();
}

void frmMoviCheques::btnExcluir_Click() {
    qint64 code = 0;
    // The "Registro Não Localizado" row ("0000") is no cheque.
    if (lblCodigo_->text().isEmpty() || !Registers::parseCode(lblCodigo_->text(), &code) ||
        code <= 0)
        return;
    // What is deleted is the cheque as its row shows it (amount, due date,
    // cleared mark), read before the question: changed since (corrected,
    // moved or cleared at another computer, also while the question is on
    // screen), the deletion is refused with the new figures and the cheque
    // shown again.
    std::optional<ShownFigures::Figures> shown;
    for (int i = 1; i <= Lista_->count() && !shown; ++i) {
        qint64 listed = 0;
        if (Registers::parseCode(Lista_->text(i, 0), &listed) && listed == code)
            shown = ShownFigures::fromTexts(Lista_->text(i, 6), Lista_->text(i, 7),
                                            Lista_->text(i, 8) == QStringLiteral("Sim"));
    }
    if (!Registers::confirmDeletion(QStringLiteral("Excluir o Registro Selecionado"))) return;
    QString changed;
    if (!ReceivedCheques::remove(BancoDados(), code, shown ? &*shown : nullptr, &changed)) {
        if (!changed.isEmpty()) {
            MsgBox(changed, MsgButtons::OK, MsgIcon::Exclamation);
            showAgain(code);
            return;
        }
        Registers::reportFailedWrite(QStringLiteral("O cheque não foi excluído.\r\n"));
    }
    btnPreenche_Click();
}

void frmMoviCheques::Lista_ItemClick(int index) {
    if (index >= 1) lblCodigo_->setText(Lista_->text(index, 0));
}

void frmMoviCheques::Lista_DblClick() {
    const int i = Lista_->selectedIndex();
    if (i >= 1) FinanceWindow::showOrder(Lista_->tag(i).toLongLong());
}

bool frmMoviCheques::Lista_KeyDown(int key) {
    if (key != Qt::Key_P) return false;
    qint64 code = 0;
    const int i = Lista_->selectedIndex();
    if (i < 1 || !Registers::parseCode(Lista_->text(i, 0), &code)) return true;
    const std::optional<ReceivedCheques::Cheque> c = ReceivedCheques::find(BancoDados(), code);
    if (!c) return true;
    // The key acts on the cheque as its row shows it (amount, due date,
    // cleared mark): one changed since the list was filled (at another
    // computer) is said with its new figures and shown again.
    ShownFigures::Figures shown = ShownFigures::fromTexts(
        Lista_->text(i, 6), Lista_->text(i, 7), Lista_->text(i, 8) == QStringLiteral("Sim"));
    if (FinanceWindow::refusedByTables(QStringLiteral("O cheque não foi gravado.\r\n")))
        return true;
    if (const QString why =
            ShownFigures::refusal(BancoDados(), ShownFigures::Document::Cheque, code, shown);
        !why.isEmpty()) {
        MsgBox(why, MsgButtons::OK, MsgIcon::Exclamation);
        showAgain(code);
        return true;
    }
    // A cheque whose amount is no money is never cleared on nothing.
    if (!c->cleared)
        if (const QString why = ReceivedCheques::clearRefusal(BancoDados(), code); !why.isEmpty()) {
            MsgBox(why, MsgButtons::OK, MsgIcon::Exclamation);
            return true;
        }
    // A cheque becoming cleared brings in what its payment still misses in
    // the books; one whose money is all in a book already is not offered
    // again: the operator is told where it is. A cheque un-cleared (returned)
    // offers to take its money back out of the books.
    bool post = false;
    bool reverse = false;
    bool beyond = false;
    std::optional<PaymentPairs::Entry> standing;
    if (!c->cleared) {
        standing = ReceivedCheques::standingEntry(BancoDados(), *c);
        // The question names what the posting brings in when the row shows
        // another amount (its receivable typed over by hand, a part
        // settled), and the clearing brings in no other.
        if (!standing) {
            const qint64 toPost = ReceivedCheques::toPost(BancoDados(), *c);
            post = MsgBox(ShownFigures::postQuestion(
                              QStringLiteral("Lançar Recebimento do Cheque no Livro Caixa"),
                              toPost, shown),
                          MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes;
            if (toPost >= 0) shown.toPost = toPost;
        }
        // A cheque of an earlier version's order asks before it brings in
        // more than the order lacks: Enter answers No.
        if (post &&
            !FinanceWindow::askOrder(ReceivedCheques::orderAsk(BancoDados(), *c),
                                     QStringLiteral("O cheque não foi gravado.\r\n"), &beyond))
            return true;
    } else {
        reverse = FinanceWindow::askReversal(ReceivedCheques::moneyOf(BancoDados(), *c), &shown);
    }
    // Read again in the transaction: changed while the questions were on
    // screen, nothing is written.
    QString changed;
    if (!ReceivedCheques::toggleCleared(BancoDados(), *c, post, QDate::currentDate(), reverse,
                                        beyond, &shown, &changed)) {
        if (!changed.isEmpty())
            MsgBox(changed, MsgButtons::OK, MsgIcon::Exclamation);
        else
            Registers::reportFailedWrite(QStringLiteral("O cheque não foi gravado.\r\n"));
    } else if (standing) {
        MsgBox(PaymentPairs::alreadyPostedMessage(*standing), MsgButtons::OK, MsgIcon::Information);
    }
    // The selection stays on the cheque just marked (none when it left the
    // list): a second "P" to undo a slip must not mark the first row.
    showAgain(code);
    return true;
}
