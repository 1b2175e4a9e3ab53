#include "finance/frmMoviContasPR.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "common/ListWindow.h"
#include "common/Modulo.h"
#include "finance/FinanceWindow.h"
#include "finance/PaymentPairs.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "ledgers/Payments.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/ListTexts.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"

VELUTRA_REGISTER_FORM(frmMoviContasPR)

using Accounts::Table;

namespace {
constexpr int kColData = 1, kColDescricao = 2, kColValor = 3, kColVencimento = 4, kColPago = 5;
int indexOf(Table t) { return t == Table::Receber ? 0 : 1; }
Table tableOf(int listIndex) { return listIndex == 0 ? Table::Receber : Table::Pagar; }
}  // namespace

frmMoviContasPR::frmMoviContasPR() {
    setWindowTitle(QStringLiteral("Contas a Pagar/Receber"));
    using WindowBuild::label;
    ListWindow::Period period(this);
    txtDataInicio_ = period.inicio;
    txtDataFim_ = period.fim;
    chkFiltrar_ = new QCheckBox(QStringLiteral("Filtrar"), this);
    chkFiltrar_->setObjectName(QStringLiteral("chkFiltrar"));
    btnPreenche_ = ListWindow::fillButton(this, false);
    txtData_ = WindowBuild::lineEdit(this, QStringLiteral("txtData"), 10);
    txtDescricao_ = new QComboBox(this);
    txtDescricao_->setObjectName(QStringLiteral("txtDescricao"));
    txtDescricao_->setEditable(true);
    txtDescricao_->setInsertPolicy(QComboBox::NoInsert);
    btnDescricaoAdd_ = WindowBuild::iconButton(this, QStringLiteral("btnDescricaoAdd"),
                                               QStyle::SP_DialogApplyButton);
    btnDescricaoAdd_->setToolTip(
        QStringLiteral("Clique Aqui para Adicionar o texto a lista de Descrição"));
    btnDescricaoRemove_ = WindowBuild::iconButton(this, QStringLiteral("btnDescricaoRemove"),
                                                  QStyle::SP_DialogDiscardButton);
    btnDescricaoRemove_->setToolTip(
        QStringLiteral("Clique aqui Remover o Texto selecionado da Lista de Descrição"));
    txtValor_ = WindowBuild::lineEdit(this, QStringLiteral("txtValor"), 0);
    txtVencimento_ = WindowBuild::lineEdit(this, QStringLiteral("txtVencimento"), 10);
    entryButtons_ = FinanceWindow::entryButtons(this);
    lblCodigo_ = WindowBuild::valuePanel(this, QStringLiteral("lblCodigo"), 60);

    tabContas_ = new QTabWidget(this);
    tabContas_->setObjectName(QStringLiteral("tabContas"));
    const QString captions[2] = {QStringLiteral("Contas à Receber"),
                                 QStringLiteral("Contas a Pagar")};
    const QString rotulos[2] = {QStringLiteral("Contas à Receber"),
                                QStringLiteral("Contas à Pagar")};
    const int rotuloIndex[2] = {6, 4};
    for (int i = 0; i < 2; ++i) {
        auto* page = new QWidget(tabContas_);
        auto* v = new QVBoxLayout(page);
        QLabel* rotulo = label(page, QStringLiteral("Rotulos_%1").arg(rotuloIndex[i]), rotulos[i]);
        v->addWidget(rotulo);
        Lista_[i] = ListWindow::list(page, QStringLiteral("Lista_%1").arg(i), false);
        v->addWidget(Lista_[i], 1);
        lblNaoListados_[i] =
            FinanceWindow::notListedLabel(page, QStringLiteral("lblNaoListados_%1").arg(i));
        v->addWidget(lblNaoListados_[i]);
        tabContas_->addTab(page, captions[i]);
    }

    // ---- layout ----
    WindowBuild::Captions caption(this, {QStringLiteral("lblPeriodo"), QStringLiteral("lblAte")});
    QHBoxLayout* top = period.row(caption);
    top->addWidget(chkFiltrar_);
    top->addWidget(btnPreenche_);
    top->addStretch(1);
    // The fields stand in the order they are typed (date, description,
    // value, due date), so Enter moves along each line and then down.
    auto* g = new QGridLayout;
    g->addWidget(label(this, QStringLiteral("lblData"), QStringLiteral("Data:")), 0, 0);
    g->addWidget(txtData_, 0, 1);
    g->addWidget(label(this, QStringLiteral("lblDescricao"), QStringLiteral("Descrição:")), 0, 2);
    auto* desc = new QHBoxLayout;
    desc->addWidget(txtDescricao_, 1);
    desc->addWidget(btnDescricaoAdd_);
    desc->addWidget(btnDescricaoRemove_);
    g->addLayout(desc, 0, 3, 1, 5);
    g->addWidget(label(this, QStringLiteral("lblValor"), QStringLiteral("Valor:")), 1, 0);
    g->addWidget(txtValor_, 1, 1);
    g->addWidget(label(this, QStringLiteral("lblVencimento"), QStringLiteral("Vencimento:")), 1, 2);
    g->addWidget(txtVencimento_, 1, 3);
    g->addWidget(label(this, QStringLiteral("lblCodigoCaption"), QStringLiteral("Código:")), 1, 4);
    g->addWidget(lblCodigo_, 1, 5);
    g->setColumnStretch(6, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(tabContas_, 1);
    main->addLayout(g);
    main->addLayout(FinanceWindow::entryRow(entryButtons_));
    resize(940, 600);

    // ---- input aids ----
    ListWindow::inputAids(
        this,
        {txtData_, txtDescricao_, txtValor_, txtVencimento_, entryButtons_.incluir,
         entryButtons_.alterar, entryButtons_.excluir, entryButtons_.voltar},
        entryButtons_.voltar);
    ListWindow::dateField(txtData_);
    InstallMaskInput(txtVencimento_, MaskData);
    InstallKeyPressNumeric(txtVencimento_, false);
    ListWindow::amountField(txtValor_);
    InstallComboAutoComplete(txtDescricao_);
    // F1 in the due date writes the same day of next month.
    ListWindow::onF1(txtVencimento_, [this] {
        txtVencimento_->setText(PtBr::date(PtBr::addMonths(QDate::currentDate(), 1)));
    });

    connect(tabContas_, &QTabWidget::currentChanged, this, [this] { showSelectedCode(); });
    connect(btnPreenche_, &QPushButton::clicked, this, [this] { btnPreenche_Click(); });
    FinanceWindow::connectEntryButtons(entryButtons_, this);
    connect(btnDescricaoAdd_, &QPushButton::clicked, this, [this] { btnDescricaoAdd_Click(); });
    connect(btnDescricaoRemove_, &QPushButton::clicked, this,
            [this] { btnDescricaoRemove_Click(); });
    for (int i = 0; i < 2; ++i) {
        connect(Lista_[i], &ListView::itemClicked, this,
                [this, i](int row) { Lista_ItemClick(i, row); });
        connect(Lista_[i], &ListView::itemActivated, this, [this, i](int) { Lista_DblClick(i); });
        // "P" and "A" are the window's own keys: the list does not search by them.
        Lista_[i]->setCommandKeys({Qt::Key_P, Qt::Key_A});
        connect(Lista_[i], &ListView::keyPressed, this,
                [this, i](int key, int) { Lista_KeyDown(i, key); });
    }
}

void frmMoviContasPR::Form_Load() {
    CentreForm(this, 0);
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Contas a Pagar/Receber]"));
    for (ListView* l : Lista_) {
        l->clearColumns();
        l->addColumn(QString(), 900);  // the code beside the order icon, readable
        l->addColumn(QStringLiteral("Data"), 1300);
        l->addColumn(QStringLiteral("Descrição"), 3200);
        l->addColumn(QStringLiteral("Valor"), 1200, Qt::AlignRight);
        l->addColumn(QStringLiteral("Vencimento"), 1300);
        l->addColumn(QStringLiteral("Pago"), 700, Qt::AlignHCenter);
        l->addColumn(QStringLiteral("Dia Pagto."), 1300);
        // The description takes the room left, so a settlement's text is read whole.
        l->header()->setSectionResizeMode(kColDescricao, QHeaderView::Stretch);
    }
    txtDataInicio_->setDate(QDate::currentDate().addDays(-15));
    txtDataFim_->setDate(QDate::currentDate().addDays(15));
    tabContas_->setCurrentIndex(1);
    btnPreenche_Click();
    tabContas_->setCurrentIndex(0);
    btnPreenche_Click();
    ComboTexts(txtDescricao_, ListaDescricaoContas, 1);
    admin_ = FinanceWindow::operatorIsAdmin();
    entryButtons_.alterar->setEnabled(admin_);
    entryButtons_.excluir->setEnabled(admin_);
}

Table frmMoviContasPR::shownTable() const { return tableOf(tabContas_->currentIndex()); }
ListView* frmMoviContasPR::list(Table t) const { return Lista_[indexOf(t)]; }

void frmMoviContasPR::btnPreenche_Click() { fillList(shownTable()); }

void frmMoviContasPR::fillList(Table table) {
    QString filter;
    if (chkFiltrar_->isChecked())
        filter = InputBox(QStringLiteral("Digite seu critério de pesquisa"), NomeEmpresa);
    bool ok = false;
    Accounts::ListRows rows = Accounts::Rows(BancoDados(), table, txtDataInicio_->date(),
                                             txtDataFim_->date(), filter, &ok);
    if (!ok) {
        MsgBox(FinanceWindow::readFailureText(BancoDados().lastError()), MsgButtons::OK,
               MsgIcon::Critical);
        return;
    }
    QVector<char> icon(rows.order.size());
    for (int i = 0; i < rows.order.size(); ++i) icon[i] = rows.order[i] != 0 ? 1 : 0;
    // The fill selects the first row; the list shows that row (not the totals
    // at its end), so the row a key or button acts on is the one in view.
    FinanceWindow::fill(list(table), std::move(rows.table), icon, rows.order, false);
    list(table)->ensureVisible(list(table)->selectedIndex());
    FinanceWindow::showNotListed(lblNaoListados_[indexOf(table)], Accounts::tableName(table));
    if (table == shownTable()) showSelectedCode();
}

// The code panel names the row drawn selected in the list on show, the row
// Alterar, Excluir and "P" act on, as a click on it would: after a fill (which
// selects the first row) and when the other tab comes to the front.
void frmMoviContasPR::showSelectedCode() {
    ListView* l = list(shownTable());
    const int i = l->selectedIndex();
    lblCodigo_->setText(i ? l->text(i) : QString());
}

// A list filled again after a key or a settlement acted on one of its rows
// keeps that row selected (none when it left the list), so the next key or
// button acts on it again and not on the first row.
void frmMoviContasPR::refillKeeping(Table table, qint64 code) {
    fillList(table);
    ListTexts::selectCode(list(table), code);
    if (table == shownTable()) showSelectedCode();
}

void frmMoviContasPR::fillReceivables() {
    const qint64 code = selectedCode(Table::Receber);
    if (code > 0)
        refillKeeping(Table::Receber, code);
    else
        fillList(Table::Receber);
}

qint64 frmMoviContasPR::selectedCode(Table table) const {
    ListView* l = list(table);
    const int i = l->selectedIndex();
    if (i < 1) return 0;
    bool ok = false;
    const qint64 code = l->text(i).toLongLong(&ok);
    return ok ? code : 0;  // 0 for the totals and "Registro Não Localizado"
}

void frmMoviContasPR::Lista_ItemClick(int listIndex, int index) {
    lblCodigo_->setText(list(tableOf(listIndex))->text(index));
}

void frmMoviContasPR::Lista_DblClick(int listIndex) {
    ListView* l = list(tableOf(listIndex));
    const int i = l->selectedIndex();
    if (i < 1) return;
    FinanceWindow::showOrder(l->tag(i).toLongLong());
}

bool frmMoviContasPR::checkAccount(Accounts::Account* a) {
    auto refuse = [](const QString& message, QWidget* field) {
        MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
        FocusSelectAll(field);
        return false;
    };
    a->date = FinanceWindow::typedDate(txtData_);
    if (!a->date.isValid()) return refuse(QStringLiteral("Data Inválida"), txtData_);
    a->description = txtDescricao_->currentText();
    if (a->description.trimmed().isEmpty())
        return refuse(QStringLiteral("Descrição Inválida"), txtDescricao_);
    if (a->description.size() > Accounts::kDescricaoMax)
        return refuse(QStringLiteral("O Campo ultrapassou o limite máximo de caracteres (100)"),
                      txtDescricao_);
    const auto cents = ListTexts::parseAmount(txtValor_->text());
    if (!cents) return refuse(QStringLiteral("Valor Inválido"), txtValor_);
    a->cents = *cents;
    a->due = FinanceWindow::typedDate(txtVencimento_);
    if (!a->due.isValid())
        return refuse(QStringLiteral("Data de Vencimento Inválida"), txtVencimento_);
    if (a->due < QDate::currentDate())
        return refuse(QStringLiteral("Data de Vencimento Já Passou"), txtVencimento_);
    return true;
}

void frmMoviContasPR::btnIncluir_Click() {
    Accounts::Account a;
    if (!checkAccount(&a)) return;
    const Table table = shownTable();
    const Accounts::Outcome done = Accounts::Insert(BancoDados(), table, a);
    if (!done.ok) {
        MsgBox(QStringLiteral("A conta não foi gravada: ") + done.error, MsgButtons::OK,
               MsgIcon::Critical);
        return;
    }
    txtData_->clear();
    txtDescricao_->setEditText(QString());
    txtValor_->clear();
    txtVencimento_->clear();
    fillList(table);
    FocusSelectAll(txtData_);
}

void frmMoviContasPR::btnAlterar_Click() {
    if (!admin_) return;
    if (!altering_) {
        const Table table = shownTable();
        const qint64 code = selectedCode(table);
        if (code <= 0) return;
        ListView* l = list(table);
        const int i = l->selectedIndex();
        editTable_ = table;
        editCode_ = code;
        editShown_ = shownRow(table, i);
        txtData_->setText(l->text(i, kColData));
        txtDescricao_->setEditText(l->text(i, kColDescricao));
        txtValor_->setText(l->text(i, kColValor));
        txtVencimento_->setText(l->text(i, kColVencimento));
        altering_ = true;
        tabContas_->setEnabled(false);
        FinanceWindow::setAltering(entryButtons_, true, admin_);
        FocusSelectAll(txtData_);
        return;
    }
    Accounts::Account a;
    if (!checkAccount(&a)) return;
    // Saved only over the account as its row showed it: one lowered by a
    // reclosing meanwhile is not written back with the amount loaded.
    bool changed = false;
    const Accounts::Outcome done =
        Accounts::Alter(BancoDados(), editTable_, editCode_, a, &editShown_, &changed);
    if (!done.ok)
        MsgBox(changed ? done.error : QStringLiteral("A alteração não foi gravada: ") + done.error,
               MsgButtons::OK, MsgIcon::Exclamation);
    // The list keeps the altered account selected, as after "P": the next key
    // or button acts on it and not on the first row.
    refillKeeping(editTable_, editCode_);
    endAlteration();
    // Back at the entry's first field, as after an insertion: on the list the
    // next Enter would open the order of the selected row.
    FocusSelectAll(txtData_);
}

void frmMoviContasPR::endAlteration() {
    altering_ = false;
    editCode_ = 0;
    tabContas_->setEnabled(true);
    FinanceWindow::setAltering(entryButtons_, false, admin_);
    txtData_->clear();
    txtDescricao_->setEditText(QString());
    txtValor_->clear();
    txtVencimento_->clear();
}

void frmMoviContasPR::btnVoltar_Click() {
    if (altering_) {
        endAlteration();
        list(shownTable())->setFocus();
        return;
    }
    unload();
}

void frmMoviContasPR::btnExcluir_Click() {
    if (!admin_ || altering_) return;
    // The row shown selected in the list on show, in that list's table (never
    // a row of the hidden list, nor a code left from an earlier click).
    const Table table = shownTable();
    const qint64 code = selectedCode(table);
    if (code <= 0) return;
    lblCodigo_->setText(PtBr::code(code));
    // What is deleted is the row as the list shows it: changed since (a
    // reclosing lowered it, another window settled it), the deletion is
    // refused with the new figures and the row shown again.
    const ShownFigures::Figures shown = shownRow(table, list(table)->selectedIndex());
    if (MsgBox(QStringLiteral("Excluir o Registro Selecionado"), MsgButtons::YesNoDefaultNo,
               MsgIcon::Question) != MsgResult::Yes)
        return;
    bool changed = false;
    const Accounts::Outcome done = Accounts::Delete(BancoDados(), table, code, &shown, &changed);
    if (changed) {
        MsgBox(done.error, MsgButtons::OK, MsgIcon::Exclamation);
        refillKeeping(table, code);
        return;
    }
    if (!done.ok)
        MsgBox(QStringLiteral("A conta não foi excluída: ") + done.error, MsgButtons::OK,
               MsgIcon::Critical);
    fillList(table);
}

void frmMoviContasPR::btnDescricaoAdd_Click() {
    ComboTexts(txtDescricao_, ListaDescricaoContas, 2, txtDescricao_->currentText());
}

void frmMoviContasPR::btnDescricaoRemove_Click() {
    ComboTexts(txtDescricao_, ListaDescricaoContas, 3, txtDescricao_->currentText());
}

void frmMoviContasPR::Lista_KeyDown(int listIndex, int keyCode) {
    if (altering_) return;
    if (keyCode == Qt::Key_P) settleKey(tableOf(listIndex));
    if (keyCode == Qt::Key_A) showClientNames(tableOf(listIndex));
}

void frmMoviContasPR::settleKey(Table table) {
    const qint64 code = selectedCode(table);
    if (code <= 0) return;
    Database& db = BancoDados();
    const auto rows = db.rows(QStringLiteral("SELECT Pago, Valor FROM %1 WHERE Codigo = ?")
                                  .arg(Accounts::tableName(table)),
                              {code});
    if (rows.empty()) return;
    // The key acts on the account as its row shows it: one changed since the
    // list was filled (lowered by a reclosing, paid or reopened in another
    // window) is said with its new figures and shown again, and the next key
    // acts on what is shown.
    ShownFigures::Figures shown = shownRow(table, list(table)->selectedIndex());
    const auto changedSinceShown = [&] {
        const QString why = ShownFigures::refusal(db, Accounts::document(table), code, shown);
        if (why.isEmpty()) return false;
        MsgBox(why, MsgButtons::OK, MsgIcon::Exclamation);
        refillKeeping(table, code);
        return true;
    };
    const bool paid = !rows.front().value(0).isNull() && rows.front().value(0).toLongLong() != 0;
    if (paid) {
        // Reopening is the administrator's, and asked first: the next "P"
        // settles the account again.
        if (!FinanceWindow::operatorIsAdmin()) return;
        if (FinanceWindow::refusedByTables(QStringLiteral("A conta não foi reaberta: "))) return;
        if (changedSinceShown()) return;
        if (const QString why = Accounts::reopenRefusal(db, table, code); !why.isEmpty()) {
            MsgBox(QStringLiteral("A conta não foi reaberta: ") + why, MsgButtons::OK,
                   MsgIcon::Exclamation);
            return;
        }
        if (MsgBox(Accounts::reopenQuestion(db, table, code), MsgButtons::YesNo,
                   MsgIcon::Question) != MsgResult::Yes)
            return;
        // The money of a reopened account leaves the books only when the
        // operator says so (a payment refunded, not a slip of the key).
        const auto money = Accounts::moneyInBooks(db, table, code);
        const bool reverse = money && FinanceWindow::askReversal(*money, &shown);
        bool changed = false;
        const Accounts::Outcome done =
            Accounts::Reopen(db, table, code, reverse, QDate::currentDate(), &shown, &changed);
        if (!done.ok)
            MsgBox(changed ? done.error : QStringLiteral("A conta não foi reaberta: ") + done.error,
                   MsgButtons::OK, MsgIcon::Exclamation);
        refillKeeping(table, code);
        return;
    }
    if (FinanceWindow::refusedByTables(table == Table::Receber
                                           ? QStringLiteral("A baixa não foi gravada: ")
                                           : QStringLiteral("O pagamento não foi gravado: ")))
        return;
    if (changedSinceShown()) return;
    if (table == Table::Receber) {
        // A receivable whose amount is no money is never settled as nothing.
        if (const QString why = Accounts::settleRefusal(db, code); !why.isEmpty()) {
            MsgBox(why, MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
        const Accounts::ReceivableInfo info = Accounts::DescribeReceivable(db, code);
        auto* dialog = Forms::get<frmMoviContasPRBaixa>();
        if (!dialog) return;
        dialog->target(code, info);
        Forms::show(dialog);
        return;
    }
    const QString dateText = InputBox(QStringLiteral("Digite a Data do Pagamento/Recebimento"),
                                      NomeEmpresa, PtBr::date(QDate::currentDate()));
    const auto date = PtBr::parseDate(dateText.trimmed());
    if (!date) return;
    // The payable's amount is proposed when it is money; one stored as no
    // money (a text, a negative or an absurd figure) proposes nothing, and
    // the operator types what was paid.
    const std::optional<qint64> stored = Payments::storedCents(rows.front().value(1));
    const QString valueText = InputBox(QStringLiteral("Digite o Valor Pago"), NomeEmpresa,
                                       stored ? ListTexts::money(*stored) : QString());
    const auto cents = ListTexts::parseAmount(valueText);
    if (!cents) return;
    // A payable paid before and reopened: its earlier exit may still stand.
    bool post = true;
    bool again = false;
    if (const auto earlier = Accounts::payablePostedBefore(db, code, *cents))
        post = again = MsgBox(PaymentPairs::postAgainQuestion(*earlier), MsgButtons::YesNoDefaultNo,
                              MsgIcon::Question) == MsgResult::Yes;
    // Read again in the transaction: changed while the date and the amount
    // were asked (at another computer), nothing is written.
    bool changed = false;
    const Accounts::Outcome done = Accounts::PayPayable(db, code, *date, *cents,
                                                        QDate::currentDate(), post, again, &shown,
                                                        &changed);
    if (!done.ok)
        MsgBox(changed ? done.error : QStringLiteral("O pagamento não foi gravado: ") + done.error,
               MsgButtons::OK, MsgIcon::Exclamation);
    refillKeeping(table, code);
}

ShownFigures::Figures frmMoviContasPR::shownRow(Table table, int index) const {
    ListView* l = list(table);
    return ShownFigures::fromTexts(l->text(index, kColValor), l->text(index, kColVencimento),
                                   l->text(index, kColPago) == QStringLiteral("Sim"));
}

void frmMoviContasPR::showClientNames(Table table) {
    ListView* l = list(table);
    ListViewModel* model = l->listModel();
    const QString cheque = QStringLiteral("CHEQUE CÓD ");
    const QString pending = QStringLiteral("O.S. PENDENTE");
    for (int i = 1; i <= l->count(); ++i) {
        const qint64 order = l->tag(i).toLongLong();
        if (order <= 0) continue;
        const QString description = l->text(i, kColDescricao);
        const bool isCheque = description.startsWith(cheque);
        const bool isPending = description.startsWith(pending);
        if (!isCheque && !isPending) continue;
        const QString name =
            Accounts::clientName(BancoDados(), Accounts::clientOfOrder(BancoDados(), order));
        model->cells(i - 1)[kColDescricao] =
            (isCheque ? QStringLiteral("CHEQUE CLIENTE: ") : QStringLiteral("O.S. PENDENTE: ")) +
            name;
        model->rowChanged(i - 1);
    }
}
