// The money paths walked at random: orders closed by every tab (some through
// the closing window itself), receivables settled in full and in part into
// each book, cheques cleared and un-cleared, sales marked and unmarked,
// receivables and payables reopened with and without their reversal, amounts
// and due dates altered, entries typed by hand into the cash books and the
// client accounts, orders reopened and closed again. The operator's answers
// are drawn too, and every question is decided as the windows decide it.
//
// After every action the data file must keep the books right, in whole cents:
// every running balance chained; each payment's money in the books at most
// once, exactly once when every side of it is paid and no posting of it was
// declined, and never while its amount is open; a client's account credited
// no more than it was debited; a closed order's parts issued once.
//
// A failing walk is cut down to its fewest actions (replayed on a fresh copy
// of the data file) and printed with its seed. CI walks a fixed seed for a
// few seconds; VELUTRA_MONEY_SEED, VELUTRA_MONEY_STEPS and VELUTRA_MONEY_RUNS
// walk longer by hand.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "closing/Closing.h"
#include "closing/PaymentPlans.h"
#include "closing/frmOSFormaPagto.h"
#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "finance/Accounts.h"
#include "finance/CashBook.h"
#include "finance/ClientAccount.h"
#include "finance/CreditSales.h"
#include "finance/PaymentPairs.h"
#include "finance/ReceivedCheques.h"
#include "ledgers/Books.h"
#include "ledgers/Payments.h"
#include "ledgers/PostingTexts.h"
#include "ledgers/StockLedger.h"
#include "orders/Items.h"
#include "orders/OrderEdit.h"
#include "orders/OrderQuery.h"
#include "orders/frmOSConsulta.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "shell/StartUp.h"
#include "support/NewDataFile.h"
#include "support/SampleRecords.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

namespace {

Database& db() { return BancoDados(); }

qint64 cents(const QVariant& v) { return v.isNull() ? 0 : PtBr::toCents(v.toDouble()); }

// ---- the actions -----------------------------------------------------------------------------

enum Kind : int {
    CloseOrder,        // Closing::closeOrder with a plan built as the window builds it
    CloseInWindow,     // the closing window, cash or booklet
    SettleFull,        // frmMoviContasPRBaixa, "Pagamento Total"
    SettlePart,        // frmMoviContasPRBaixa, "Pagamento Parcial"
    ToggleCheque,      // frmMoviCheques, key P
    ToggleSale,        // frmMoviFiados, key P
    ReopenReceivable,  // frmMoviContasPR, key P on a paid receivable
    PayPayable,        // frmMoviContasPR, key P on an open payable (one typed first if none)
    ReopenPayable,     // frmMoviContasPR, key P on a paid payable
    AlterReceivable,   // frmMoviContasPR's alteration: amount of an open one, or a due date
    AlterCheque,       // frmMoviCheques' alteration: amount of one not cleared, or a due date
    AccountByHand,     // frmMoviFiadosConta: an entry typed into a client's account
    BookByHand,        // frmMoviCaixa: a back-dated entry typed into a book
    ReopenOrder,       // frmOSAltera: "Em Aberto" ticked again, an item added or taken off
    KindCount
};

const char* kindName(int k) {
    static const char* names[] = {
        "CloseOrder",  "CloseInWindow",    "SettleFull", "SettlePart",    "ToggleCheque",
        "ToggleSale",  "ReopenReceivable", "PayPayable", "ReopenPayable", "AlterReceivable",
        "AlterCheque", "AccountByHand",    "BookByHand", "ReopenOrder"};
    return names[k];
}

// An action holds only drawn numbers: which row it acts on and what the
// operator answers are read from them against the data file as it is then,
// so any subset of a walk replays.
struct Action {
    int kind = 0;
    quint32 r[5] = {};
};

std::string describe(const Action& a) {
    return std::string(kindName(a.kind)) + "(" + std::to_string(a.r[0]) + ", " +
           std::to_string(a.r[1]) + ", " + std::to_string(a.r[2]) + ", " + std::to_string(a.r[3]) +
           ", " + std::to_string(a.r[4]) + ")";
}

// What the operator's answers did to a payment, for the invariants.
struct Marks {
    std::set<qint64> declined;   // a posting or reversal of its money answered No
    std::set<qint64> postAgain;  // "Lançar novamente?" answered Yes
    // The amount of one side altered while another side keeps its own (a
    // cheque's and its receivable's): the open amounts no longer tell what
    // is missing.
    std::set<qint64> editedApart;
    // An amount altered (or a payable paid at another amount) while money of
    // the payment stood in the books.
    std::set<qint64> editedOverBooks;
};

// A row of `sql` picked by the drawn number; 0 when there is none.
qint64 pick(const QString& sql, quint32 r) {
    const auto rows = db().rows(sql);
    if (rows.empty()) return 0;
    return rows[r % rows.size()].value(0).toLongLong();
}

bool chance(quint32 r, int percent) { return static_cast<int>(r % 100) < percent; }

const QDate& today() {
    static const QDate d = QDate::currentDate();
    return d;
}

qint64 orderTotal(qint64 order) {
    qint64 total = 0;
    for (const OrderQuery::Item& it : OrderQuery::items(db(), order))
        if (it.psa != Items::KindMaterial) total += PtBr::toCents(it.lineTotal());
    return total;
}

qint64 clientOf(qint64 order) {
    return db()
        .scalar("SELECT CodCliente FROM OrdemServico WHERE Codigo = ?", {order})
        .toLongLong();
}

// ---- the walk --------------------------------------------------------------------------------

class Walk {
  public:
    explicit Walk(ScriptedDialogs& boxes) : boxes_(boxes) {}

    Marks marks;
    QString windowTrouble;  // what went wrong in a window, if anything

    void run(const Action& a) {
        switch (a.kind) {
            case CloseOrder:
                closeOrder(a);
                break;
            case CloseInWindow:
                closeInWindow(a);
                break;
            case SettleFull:
            case SettlePart:
                settle(a, a.kind == SettlePart);
                break;
            case ToggleCheque:
                toggleCheque(a);
                break;
            case ToggleSale:
                toggleSale(a);
                break;
            case ReopenReceivable:
                reopen(a, Accounts::Table::Receber);
                break;
            case PayPayable:
                payPayable(a);
                break;
            case ReopenPayable:
                reopen(a, Accounts::Table::Pagar);
                break;
            case AlterReceivable:
                alterReceivable(a);
                break;
            case AlterCheque:
                alterCheque(a);
                break;
            case AccountByHand:
                accountByHand(a);
                break;
            case BookByHand:
                bookByHand(a);
                break;
            case ReopenOrder:
                reopenOrder(a);
                break;
        }
    }

  private:
    ScriptedDialogs& boxes_;

    // What the closing window asks of a request before it writes.
    Closing::Request request(qint64 order, int tab, const Action& a) {
        Closing::Request r;
        r.order = order;
        r.tab = tab;
        r.totalCents = orderTotal(order);
        EXPECT_TRUE(Closing::readEarlierPayments(db(), r));
        const qint64 discount =
            r.earlierCents == 0 && chance(a.r[2], 30) ? (a.r[2] % 10) * r.totalCents / 100 : 0;
        r.amountCents = std::max<qint64>(0, r.totalCents - discount - r.earlierCents);
        r.client = clientOf(order);
        r.clientName = Accounts::clientName(db(), r.client);
        r.now = QDateTime(today(), QTime(10, 0));
        return r;
    }

    void closeOrder(const Action& a) {
        const qint64 order =
            pick("SELECT Codigo FROM OrdemServico WHERE EmAberto = 1 ORDER BY Codigo", a.r[0]);
        if (!order) return;
        int tab = static_cast<int>(a.r[1] % Closing::TabCount);
        Closing::Request r = request(order, tab, a);
        // Nothing left to pay: the cash tab closes it (a plan of nothing is
        // refused by the window).
        if (r.amountCents <= 0) r.tab = tab = Closing::TabAVista;
        const qint64 amount = r.amountCents;
        const int count = 1 + static_cast<int>(a.r[3] % 4);
        switch (tab) {
            case Closing::TabChequePre:
                r.chequeCents = amount + (chance(a.r[3], 20) ? 500 : 0);
                r.due = today().addDays(a.r[4] % 60);
                r.cheque = {"BANCO", "123", QString::number(a.r[4] % 1000)};
                break;
            case Closing::TabCarne:
            case Closing::TabParcCheque:
                for (const auto& i : PaymentPlans::instalmentPlan(
                         amount, count, chance(a.r[4], 50) ? 20000 : 0, today())) {
                    Closing::PlanRow row;
                    row.number = i.number;
                    row.due = i.due;
                    row.cents = i.cents;
                    if (tab == Closing::TabParcCheque) row.cheque = {"BANCO", "1", "N"};
                    r.plan.push_back(row);
                }
                break;
            case Closing::TabOutros:
                r.due = today().addDays(a.r[4] % 40);
                break;
            case Closing::TabPersonalizado: {
                qint64 left = amount;
                quint32 draw = a.r[4];
                for (int i = 1; i <= count && left > 0; ++i) {
                    Closing::PlanRow row;
                    row.number = i;
                    row.due = today().addMonths(i - 1);
                    row.cents = i == count ? left : std::max<qint64>(1, left / (count - i + 1));
                    row.document = static_cast<PaymentPlans::Document>(draw % 3);
                    draw /= 3;
                    if (row.document == PaymentPlans::Document::ChequePre)
                        row.cheque = {"BANCO", "9", QString::number(i)};
                    left -= row.cents;
                    r.plan.push_back(row);
                }
                break;
            }
            default:
                break;
        }
        Closing::closeOrder(db(), r);
    }

    // The order query window opened to close, the order's row clicked, its
    // closing button: the closing window, on the cash or the booklet tab,
    // closed as the operator closes it.
    void closeInWindow(const Action& a) {
        const qint64 order =
            pick("SELECT Codigo FROM OrdemServico WHERE EmAberto = 1 ORDER BY Codigo", a.r[0]);
        if (!order) return;
        ModoAbertura = ModoFechaOS;
        auto* query = Forms::show<frmOSConsulta>();
        auto* lista = query->findChild<ListView*>(QStringLiteral("Lista"));
        query->activateWindow();
        (void)QTest::qWaitForWindowActive(query);
        for (int i = 1; i <= lista->count(); ++i)
            if (lista->text(i) == PtBr::code(order)) {
                const QRect rect = lista->visualRect(lista->model()->index(i - 1, 0));
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, rect.center());
            }
        query->findChild<QPushButton*>(QStringLiteral("btnFechar"))->click();
        auto* pagto = Forms::find<frmOSFormaPagto>();
        if (!pagto) {
            windowTrouble = "the closing window did not open for order " + QString::number(order);
            Forms::discardAll();
            return;
        }
        pagto->activateWindow();
        (void)QTest::qWaitForWindowActive(pagto);
        const bool nothingToPay =
            PaymentPlans::readMoney(pagto->findChild<QLabel*>(QStringLiteral("lblValor"))->text())
                .value_or(0) == 0;
        const int tab = nothingToPay || a.r[1] % 2 == 0 ? Closing::TabAVista : Closing::TabCarne;
        pagto->findChild<QTabWidget*>(QStringLiteral("tabPagto"))->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // close; no printout
        QTest::mouseClick(pagto->findChild<QPushButton*>(QStringLiteral("btnFechar_%1").arg(tab)),
                          Qt::LeftButton);
        QCoreApplication::processEvents();
        if (!boxes_.allAnswered() || Forms::isOpen("frmOSFormaPagto")) {
            QStringList seen;
            for (const auto& b : boxes_.boxes()) seen << b.text;
            windowTrouble = "the closing window of order " + QString::number(order) +
                            " did not close: " + seen.join(" / ");
        }
        boxes_.clear();
        Forms::discardAll();
    }

    // frmMoviContasPRBaixa::btnSalvar_Click with the dialog filled.
    void settle(const Action& a, bool partial) {
        const qint64 code = pick(
            "SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo", a.r[0]);
        if (!code) return;
        const Accounts::ReceivableInfo info = Accounts::DescribeReceivable(db(), code);
        const qint64 payment = PaymentPairs::paymentOfReceivable(db(), code);
        Accounts::Settlement s;
        s.receivable = code;
        s.partial = partial;
        s.paymentDate = today().addDays(static_cast<int>(a.r[1] % 21) - 10);
        if (partial) {
            if (info.cents <= 0) return;
            s.paidCents = 1 + static_cast<qint64>(a.r[2] % static_cast<quint32>(info.cents));
            s.newDue = today().addDays(a.r[2] % 45);
        }
        s.postBook = !chance(a.r[3], 15);
        s.book = static_cast<Books::Book>(static_cast<int>(Books::Book::Caixa) + a.r[4] % 3);
        s.postClient = !chance(a.r[4] / 3, 20);
        if (!s.postBook) marks.declined.insert(payment);
        if (s.postBook)
            if (const auto earlier = Accounts::postedBefore(db(), s.receivable,
                                                            partial ? s.paidCents : info.cents)) {
                // "… Lançar novamente?", Enter answers No: only what is not
                // in the books yet is posted.
                if (chance(a.r[3] / 100, 10)) {
                    s.postAgain = true;
                    marks.postAgain.insert(payment);
                } else if (earlier->withoutAsking == 0) {
                    s.postBook = false;
                }
            }
        Accounts::Settle(db(), s);
    }

    // frmMoviCheques::Lista_KeyDown, key P.
    void toggleCheque(const Action& a) {
        const qint64 code = pick("SELECT Codigo FROM Cheques ORDER BY Codigo", a.r[0]);
        const auto c = ReceivedCheques::find(db(), code);
        if (!c) return;
        bool post = false, reverse = false;
        const qint64 payment = ReceivedCheques::payment(db(), *c);
        if (!c->cleared) {
            if (!ReceivedCheques::standingEntry(db(), *c)) {
                post = !chance(a.r[1], 20);  // "Lançar Recebimento do Cheque no Livro Caixa"
                if (!post) marks.declined.insert(payment);
            }
        } else if (payment > 0 && Payments::state(db(), payment).inBooks != 0) {
            reverse = chance(a.r[1], 70);  // "… Lançar o estorno?"
            if (!reverse) marks.declined.insert(payment);
        }
        ReceivedCheques::toggleCleared(db(), *c, post, today(), reverse);
    }

    // frmMoviFiados::Lista_KeyDown, key P.
    void toggleSale(const Action& a) {
        const qint64 code = pick("SELECT Codigo FROM Fiados ORDER BY Codigo", a.r[0]);
        const auto s = CreditSales::find(db(), code);
        if (!s || s->codOs == 0 || !CreditSales::orderExists(db(), s->codOs)) return;
        bool post = false, reverse = false;
        const qint64 payment = CreditSales::payment(db(), *s);
        if (!s->paid) {
            if (!CreditSales::standingEntry(db(), *s)) {
                post = !chance(a.r[1], 20);  // "Lançar pagamento da O.S. pendente no Livro Caixa"
                if (!post) marks.declined.insert(payment);
            }
        } else if (payment > 0 && Payments::state(db(), payment).inBooks != 0) {
            reverse = chance(a.r[1], 70);
            if (!reverse) marks.declined.insert(payment);
        }
        CreditSales::togglePaid(db(), *s, post, today(), reverse);
    }

    // frmMoviContasPR::settleKey on a paid account: "Reabrir a conta?" Yes,
    // then the reversal question when its money is in the books.
    void reopen(const Action& a, Accounts::Table t) {
        const qint64 code =
            pick(QStringLiteral("SELECT Codigo FROM %1 WHERE IFNULL(Pago, 0) <> 0 ORDER BY Codigo")
                     .arg(Accounts::tableName(t)),
                 a.r[0]);
        if (!code) return;
        bool reverse = false;
        if (const auto inBooks = Accounts::moneyInBooks(db(), t, code)) {
            reverse = chance(a.r[1], 60);
            if (!reverse) marks.declined.insert(inBooks->payment);
        }
        Accounts::Reopen(db(), t, code, reverse, today());
    }

    // frmMoviContasPR::settleKey on an open payable (one typed by hand first
    // when there is none): the date and amount asked, then "Lançar
    // novamente?" when its earlier exit stands.
    void payPayable(const Action& a) {
        qint64 code = pick(
            "SELECT Codigo FROM ContasPagar WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo", a.r[0]);
        if (!code || chance(a.r[1], 25)) {
            Accounts::Account acc;
            acc.date = today().addDays(-5);
            acc.description = QStringLiteral("FORNECEDOR %1").arg(a.r[1] % 100);
            acc.cents = 1000 + a.r[2] % 50000;
            acc.due = today().addDays(a.r[2] % 30);
            Accounts::Insert(db(), Accounts::Table::Pagar, acc);
            return;
        }
        const qint64 value =
            cents(db().scalar("SELECT Valor FROM ContasPagar WHERE Codigo = ?", {code}));
        const qint64 paid = chance(a.r[2], 70) ? value : 100 + a.r[2] % 60000;
        const qint64 payment = PaymentPairs::paymentOfPayable(db(), code);
        bool post = true;
        bool again = false;
        if (paid != value && Payments::state(db(), payment).inBooks)
            marks.editedOverBooks.insert(payment);
        if (Accounts::payablePostedBefore(db(), code, paid)) {
            post = again = chance(a.r[3], 10);
            if (post) marks.postAgain.insert(payment);
        }
        Accounts::PayPayable(db(), code, today().addDays(static_cast<int>(a.r[4] % 5)), paid,
                             today(), post, again);
    }

    void alterReceivable(const Action& a) {
        const qint64 code = pick("SELECT Codigo FROM ContasReceber ORDER BY Codigo", a.r[0]);
        if (!code) return;
        const auto row = db().rows(
            "SELECT Data, Descricao, Valor, Vencimento, IFNULL(Pago, 0) FROM ContasReceber "
            "WHERE Codigo = ?",
            {code});
        Accounts::Account acc;
        acc.date = PtBr::fromDb(row[0][0])->date();
        acc.description = row[0][1].toString();
        acc.cents = cents(row[0][2]);
        acc.due = PtBr::fromDb(row[0][3])->date();
        if (row[0][4].toLongLong() == 0 && chance(a.r[1], 50)) {
            acc.cents = std::max<qint64>(1, acc.cents + static_cast<int>(a.r[2] % 4001) - 2000);
            const qint64 payment = PaymentPairs::paymentOfReceivable(db(), code);
            const Payments::State s = Payments::state(db(), payment);
            if (s.cheque || s.sale) marks.editedApart.insert(payment);
            if (s.inBooks) marks.editedOverBooks.insert(payment);
        } else
            acc.due = acc.due.addDays(static_cast<int>(a.r[2] % 61) - 30);
        Accounts::Alter(db(), Accounts::Table::Receber, code, acc);
    }

    void alterCheque(const Action& a) {
        const qint64 code = pick("SELECT Codigo FROM Cheques ORDER BY Codigo", a.r[0]);
        if (!code) return;
        const auto row = db().rows(
            "SELECT Banco, Conta, Numero, Valor, Vencimento, Observacoes, Pago FROM Cheques "
            "WHERE Codigo = ?",
            {code});
        ReceivedCheques::Entry e;
        e.banco = row[0][0].toString();
        e.conta = row[0][1].toString();
        e.numero = row[0][2].toString();
        qint64 value = cents(row[0][3]);
        QDate due = PtBr::fromDb(row[0][4])->date();
        e.observacoes = row[0][5].toString();
        if (row[0][6].toLongLong() != ReceivedCheques::Cleared && chance(a.r[1], 50)) {
            value = std::max<qint64>(1, value + static_cast<int>(a.r[2] % 4001) - 2000);
            // (Its open receivable follows the new amount; an amount below what
            // the payment received is refused.)
            const qint64 payment = PaymentPairs::paymentOfCheque(db(), code);
            if (Payments::state(db(), payment).inBooks) marks.editedOverBooks.insert(payment);
        } else
            due = due.addDays(static_cast<int>(a.r[2] % 61) - 30);
        e.valor = PtBr::formatUnits(value, 2);
        e.vencimento = PtBr::date(due);
        ReceivedCheques::update(db(), code, e, today());
    }

    void accountByHand(const Action& a) {
        const qint64 client = pick("SELECT Codigo FROM Clientes ORDER BY Codigo", a.r[0]);
        ClientAccount::Entry e;
        e.data = PtBr::date(today().addDays(-static_cast<int>(a.r[1] % 40)));
        e.descricao = QStringLiteral("LANÇAMENTO %1").arg(a.r[2] % 1000);
        e.valor = PtBr::formatUnits(100 + a.r[2] % 30000, 2);
        e.entrada = chance(a.r[3], 50);
        ClientAccount::insert(db(), client, e);
    }

    void bookByHand(const Action& a) {
        CashBook::Entry e;
        e.date = today().addDays(-static_cast<int>(a.r[1] % 40));
        e.description = QStringLiteral("MOVIMENTO %1").arg(a.r[2] % 1000);
        e.cents = 100 + a.r[2] % 30000;
        e.direction = chance(a.r[3], 60) ? Books::Direction::In : Books::Direction::Out;
        CashBook::Insert(
            db(), static_cast<Books::Book>(static_cast<int>(Books::Book::Caixa) + a.r[0] % 3), e);
    }

    // frmOSAltera: the closed order's "Em Aberto" ticked and saved, then an
    // item added or taken off as the alteration window does.
    void reopenOrder(const Action& a) {
        const qint64 order =
            pick("SELECT Codigo FROM OrdemServico WHERE EmAberto = 0 ORDER BY Codigo", a.r[0]);
        if (!order) return;
        const auto o = OrderEdit::load(db(), order);
        if (!o) return;
        OrderEdit::Header h;
        h.km = o->km;
        h.observacao = o->observacao;
        h.emAberto = true;
        h.pago = o->pago;
        h.dataPagto = o->dataPagto;
        h.formaPagto = o->formaPagto;
        h.descricao = o->descricao;
        h.mecanico = o->mecanico;
        OrderEdit::saveHeader(db(), order, h);
        const auto items = OrderQuery::items(db(), order);
        if (chance(a.r[1], 40) && items.size() > 1) {
            const auto& it = items[a.r[2] % items.size()];
            OrderEdit::removeItem(
                db(), order, it.codigo,
                PtBr::fromCents(orderTotal(order) - (it.psa == Items::KindMaterial
                                                         ? 0
                                                         : PtBr::toCents(it.lineTotal()))));
        } else if (chance(a.r[1], 80)) {
            OrderEdit::Item it;
            const bool part = chance(a.r[2], 60);
            it.codPeca = part ? 1 : 2;
            it.quantidade = 1 + a.r[3] % 3;
            it.descricao = part ? QStringLiteral("FILTRO") : QStringLiteral("MÃO DE OBRA");
            it.valorUnit = 5 + a.r[3] % 50;
            it.psa = part ? QStringLiteral("P") : QStringLiteral("S");
            OrderEdit::addItem(
                db(), order, it,
                PtBr::fromCents(orderTotal(order) + PtBr::toCents(it.quantidade * it.valorUnit)));
        }
    }
};

// ---- the invariants --------------------------------------------------------------------------

// Saldo is the running sum of Entrada less Saida in (Data, Codigo) order.
void checkChain(const QString& table, const QString& where, const QVariantList& args,
                const QString& name, QStringList& out) {
    qint64 running = 0;
    bool reported = false;
    db().forEachRow(
        QStringLiteral("SELECT Codigo, Entrada, Saida, Saldo FROM %1 %2 ORDER BY Data, Codigo")
            .arg(table, where),
        args, [&](const Database::RowReader& r) {
            running += (r.isNull(1) ? 0 : PtBr::toCents(r.toDouble(1))) -
                       (r.isNull(2) ? 0 : PtBr::toCents(r.toDouble(2)));
            const qint64 saldo = r.isNull(3) ? 0 : PtBr::toCents(r.toDouble(3));
            if (saldo != running && !reported) {
                out << QStringLiteral("%1: row %2 has Saldo %3, the running sum is %4")
                           .arg(name)
                           .arg(r.toInt64(0))
                           .arg(saldo)
                           .arg(running);
                reported = true;
            }
        });
}

QStringList violations(const Marks& marks) {
    QStringList out;
    for (const char* book : {"Caixa", "Banco1", "Banco2"})
        checkChain(QString::fromLatin1(book), QString(), {}, QString::fromLatin1(book), out);
    for (const QVariantList& c : db().rows("SELECT DISTINCT CodCliente FROM ContaFiado"))
        checkChain("ContaFiado", "WHERE CodCliente = ?", {c[0]},
                   "ContaFiado of client " + c[0].toString(), out);

    for (const QVariantList& row : db().rows("SELECT Codigo FROM Pagamentos ORDER BY Codigo")) {
        const qint64 p = row[0].toLongLong();
        const Payments::State s = Payments::state(db(), p);
        const bool declined = marks.declined.count(p) > 0;
        const bool again = marks.postAgain.count(p) > 0;
        const QString who = QStringLiteral("payment %1 (whole %2, in books %3): ")
                                .arg(p)
                                .arg(s.whole)
                                .arg(s.inBooks);
        // Money moved by the payment: in for a receipt, out for a payable.
        const qint64 moved = s.payable ? -s.inBooks : s.inBooks;
        if (moved < 0) out << who + "more money taken back than brought";
        // (An amount edited below the money a declined reversal left in the
        // books is let through: whether the edit should be refused is open.)
        if (!again && moved > s.whole && !(declined && marks.editedOverBooks.count(p)))
            out << who + "more money in the books than its amount";
        qint64 openCents = 0;
        db().forEachRow(
            "SELECT Valor FROM ContasReceber WHERE CodPagamento = ? AND IFNULL(Pago, 0) = 0", {p},
            [&](const Database::RowReader& r) { openCents += PtBr::toCents(r.toDouble(0)); });
        // Every side paid: its receivables, its sale, its cheque cleared.
        bool allPaid = s.openReceivables == 0 && (!s.sale || s.salePaid);
        if (s.cheque)
            allPaid =
                allPaid &&
                db().scalar("SELECT Pago FROM Cheques WHERE Codigo = ?", {s.cheque}).toLongLong() ==
                    ReceivedCheques::Cleared;
        if (s.payable)
            allPaid =
                db().scalar("SELECT IFNULL(Pago, 0) FROM ContasPagar WHERE Codigo = ?", {s.payable})
                    .toLongLong() != 0;
        const bool open = !allPaid;
        if (!declined && !again) {
            if (allPaid && !marks.editedApart.count(p) && moved != s.whole)
                out << who + "every side is paid, the books differ";
            if (open && !marks.editedApart.count(p) && moved + openCents > s.whole)
                out << who +
                           QStringLiteral("the open amount %1 is in the books too").arg(openCents);
            if (s.payable && open && moved != 0) out << who + "an open payable's money is out";
            if (s.sale && !s.receivables && open && moved != 0)
                out << who + "an unpaid sale's money is in the books";
        }
        if (s.accountDebt < 0)
            out << who + QStringLiteral("the client's account credited %1 beyond its debt")
                             .arg(-s.accountDebt);
    }
    for (const QVariantList& c : db().rows(
             "SELECT CodCliente, SUM(IFNULL(Entrada, 0)), SUM(IFNULL(Saida, 0)) FROM ContaFiado "
             "WHERE CodPagamento IS NOT NULL GROUP BY CodCliente"))
        if (cents(c[2]) > cents(c[1]))
            out << "client " + c[0].toString() + ": its account credited beyond its debits";

    // A closed order's stock-controlled parts are issued once, as its items say.
    for (const QVariantList& o :
         db().rows("SELECT Codigo FROM OrdemServico WHERE EmAberto = 0 ORDER BY Codigo")) {
        const qint64 order = o[0].toLongLong();
        std::map<qint64, qint64> wanted, issued;  // thousandths
        db().forEachRow(
            "SELECT OSPecas.CodPeca, OSPecas.Quantidade FROM OSPecas JOIN Pecas ON Pecas.Codigo "
            "= OSPecas.CodPeca WHERE OSPecas.CodOS = ? AND COALESCE(Pecas.ControlaEstoque, 0) <> 0",
            {order}, [&](const Database::RowReader& r) {
                wanted[r.toInt64(0)] += std::llround(r.toDouble(1) * 1000);
            });
        db().forEachRow(
            "SELECT CodPeca, IFNULL(Saida, 0) - IFNULL(Entrada, 0) FROM Estoque "
            "WHERE Descricao = ?",
            {PostingTexts::stockSale(order)}, [&](const Database::RowReader& r) {
                issued[r.toInt64(0)] += std::llround(r.toDouble(1) * 1000);
            });
        for (auto it = issued.begin(); it != issued.end();)
            it = it->second == 0 ? issued.erase(it) : std::next(it);
        if (wanted != issued)
            out << QStringLiteral("order %1: its parts were not issued as its items say")
                       .arg(order);
    }
    return out;
}

// ---- the fixture -----------------------------------------------------------------------------

quint64 envNumber(const char* name, quint64 fallback) {
    bool ok = false;
    const quint64 v = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? v : fallback;
}

class MoneyPaths : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(startOnNewDataFile());
        Forms::registerForm("frmOSConsulta", [] { return new frmOSConsulta; });
        Forms::registerForm("frmOSFormaPagto", [] { return new frmOSFormaPagto; });
        const qint64 alfa =
            insertRow("Clientes", {{"Nome", "TRANSPORTES ALFA"}, {"LimiteCredito", 5000.0}});
        const qint64 maria =
            insertRow("Clientes", {{"Nome", "MARIA SOUZA"}, {"LimiteCredito", 5000.0}});
        const qint64 filtro = insertRow("Pecas", {{"Nome", "FILTRO"},
                                                  {"PS", "P"},
                                                  {"UM", 0},
                                                  {"ValorVenda", 25.0},
                                                  {"ControlaEstoque", -1}});
        const qint64 servico =
            insertRow("Pecas", {{"Nome", "ALINHAMENTO"}, {"PS", "S"}, {"UM", 0}});
        ASSERT_EQ(filtro, 1);
        ASSERT_EQ(servico, 2);
        addOpeningStock(db(), filtro, 1000, today().addYears(-1));
        for (int i = 0; i < 8; ++i) {
            const qint64 client = i % 2 ? alfa : maria;
            const qint64 vehicle =
                insertRow("Veiculos", {{"CodCliente", client},
                                       {"MarcaModelo", "VW GOL"},
                                       {"Ano", "2010"},
                                       {"Placas", QStringLiteral("ABC%1").arg(1000 + i)}});
            const double total = 25.0 * (1 + i % 3) + 40.0 + i * 7.35;
            const qint64 os = insertRow("OrdemServico", {{"CodCliente", client},
                                                         {"CodVeiculo", vehicle},
                                                         {"DataIn", "2024-03-05 17:40:00"},
                                                         {"KM", "1000"},
                                                         {"Valor", total},
                                                         {"EmAberto", 1},
                                                         {"Pago", 0}});
            insertRow("OSPecas", {{"CodOS", os},
                                  {"CodPeca", filtro},
                                  {"Quantidade", 1 + i % 3},
                                  {"Descricao", "FILTRO"},
                                  {"ValorUnit", 25.0},
                                  {"PSA", "P"}});
            insertRow("OSPecas", {{"CodOS", os},
                                  {"CodPeca", servico},
                                  {"Quantidade", 1},
                                  {"Descricao", "ALINHAMENTO"},
                                  {"ValorUnit", 40.0 + i * 7.35},
                                  {"PSA", "S"}});
        }
        live_ = db().path();
        template_ = live_ + ".template";
        db().close();
        ASSERT_TRUE(QFile::copy(live_, template_));
    }
    void TearDown() override {
        Forms::discardAll();
        resetProgramValues();
    }

    // The walk replayed on a fresh copy of the workshop: the violations after
    // the first action that breaks the books (and its index), or none.
    struct Outcome {
        int failedAt = -1;
        QStringList violations;
    };
    Outcome replay(const std::vector<Action>& actions) {
        db().close();
        QFile::remove(live_);
        if (!QFile::copy(template_, live_) || db().open(live_) != Database::OpenResult::Ok) {
            ADD_FAILURE() << "the workshop copy did not open";
            return {0, {"no data file"}};
        }
        // A walk is thrown away after it: no need to wait for the disk.
        db().exec(QStringLiteral("PRAGMA synchronous = OFF"));
        Walk walk(boxes_);
        for (size_t i = 0; i < actions.size(); ++i) {
            walk.run(actions[i]);
            QStringList v = violations(walk.marks);
            if (!walk.windowTrouble.isEmpty()) v << walk.windowTrouble;
            if (!v.isEmpty()) return {static_cast<int>(i), v};
        }
        return {};
    }

    // The smallest sublist of a failing walk that still fails (delta
    // debugging: drop chunks, then single actions, while the rest fails).
    std::vector<Action> shrink(std::vector<Action> actions) {
        int n = 2;
        while (actions.size() >= 2) {
            const size_t chunk = (actions.size() + n - 1) / n;
            bool cut = false;
            for (size_t start = 0; start < actions.size(); start += chunk) {
                std::vector<Action> rest(actions.begin(), actions.begin() + start);
                rest.insert(rest.end(), actions.begin() + std::min(actions.size(), start + chunk),
                            actions.end());
                if (!rest.empty() && replay(rest).failedAt >= 0) {
                    actions = rest;
                    n = std::max(n - 1, 2);
                    cut = true;
                    break;
                }
            }
            if (!cut) {
                if (chunk == 1) break;
                n = std::min<int>(static_cast<int>(actions.size()), n * 2);
            }
        }
        return actions;
    }

    static std::vector<Action> walkOf(quint64 seed, int steps) {
        std::mt19937_64 rng(seed);
        // Closings first and often, so the other paths find rows to act on.
        static const int weights[KindCount] = {14, 3, 12, 10, 9, 8, 8, 5, 3, 5, 4, 3, 3, 5};
        std::discrete_distribution<int> kind(std::begin(weights), std::end(weights));
        std::vector<Action> actions;
        for (int i = 0; i < steps; ++i) {
            Action a;
            a.kind = i < 4 ? CloseOrder : kind(rng);
            for (quint32& r : a.r) r = static_cast<quint32>(rng());
            actions.push_back(a);
        }
        return actions;
    }

    TempProgramFolder home_;
    ScriptedDialogs boxes_;
    QString template_, live_;
};

TEST_F(MoneyPaths, RandomWalksKeepTheBooksRight) {
    const quint64 seed = envNumber("VELUTRA_MONEY_SEED", 20261214);
    const int steps = static_cast<int>(envNumber("VELUTRA_MONEY_STEPS", 60));
    const int runs = static_cast<int>(envNumber("VELUTRA_MONEY_RUNS", 3));
    for (int run = 0; run < runs; ++run) {
        const quint64 s = seed + run;
        const std::vector<Action> actions = walkOf(s, steps);
        const Outcome first = replay(actions);
        if (first.failedAt < 0) continue;
        const std::vector<Action> head(actions.begin(), actions.begin() + first.failedAt + 1);
        const std::vector<Action> smallest = shrink(head);
        const Outcome last = replay(smallest);
        std::string text = "seed " + std::to_string(s) + ": the books went wrong after action " +
                           std::to_string(first.failedAt + 1) +
                           "; the shortest walk that still "
                           "fails (" +
                           std::to_string(smallest.size()) + " actions):\n";
        for (const Action& a : smallest) text += "  " + describe(a) + "\n";
        for (const QString& v : last.violations) text += "  -> " + v.toStdString() + "\n";
        ADD_FAILURE() << text;
        return;
    }
}

}  // namespace
