// The money paths walked at random: orders closed by every tab (some through
// the closing window itself) and closed again after a reopening, receivables
// settled in full and in part into each book through the settling dialog,
// cheques cleared and un-cleared, sales marked and unmarked, receivables and
// payables reopened with and without their reversal, amounts and due dates
// altered, entries typed by hand into the cash books and the client accounts,
// orders reopened with parts added or taken off. The operator's answers are
// drawn too, and any money action may be made to fail at a write (or, when
// settling and paying, at a read).
//
// The walk keeps its own record of what each action must post, from the
// amounts it typed and the answers it gave: each book's net money per day,
// each payment's money per book, each receivable's own settlements. After
// every action the data file (read with plain SQL) must agree with it day by
// day, and keep the running balances chained; a question the windows ask
// ("… Lançar novamente?", the reversal, the cheque's posting) must be asked
// exactly when that record says so; an action made to fail must show its
// failure and leave every table as it was; a reclosing asks only what the
// order's total still lacks after its earlier payments (their discount
// included) and, with nothing left, writes no document and leaves the order
// closed and paid; a settlement that leaves nothing of its payment open marks
// every side paid and clears the client's account of the payment's debt.
//
// The counter's walk also walks the shapes where a hand edit meets another
// window (a write-off then a reclosing that charges less, a reversal after a
// lowering, the other side recorded after a raise, an un-marking after a
// marking with no posting, a settling dialog or "Alterar" left open across a
// reclosing, "Alterar" of the client's account left open across one, an order
// and its copy reclosed with their money in and not yet in), each a few steps
// aimed at the rows of its first, and judges them from
// the file and its record: money to give back is only what came in above the
// new charge; what an order's documents ask and its client's account owes stay
// within what it charges less what its payments hold; a raise is owed whichever
// side is recorded; undoing a marking undoes its credit; a window never books
// nor writes back what it showed; the final price never hangs on whether the
// money had come in. VELUTRA_MONEY_WITHOUT=EditsMeetWindows leaves all of it out.
//
// A failing walk is cut down to its fewest actions (replayed on a fresh copy
// of the data file) and printed with its seed. CI walks a few short fixed
// seeds; VELUTRA_MONEY_SEED, VELUTRA_MONEY_STEPS and VELUTRA_MONEY_RUNS walk
// longer by hand, VELUTRA_MONEY_MATCH (a pattern) looks past every report
// that does not match it, to find and cut down one kind of fault, and
// VELUTRA_MONEY_WITHOUT leaves kinds of action out (their names).
// VELUTRA_MONEY_UNCUT reports a failing walk without cutting it down (to
// sort the failures of a long run), VELUTRA_MONEY_SIM=1 or 0 has every
// question answered Sim or not in every walk (one counter's walk in five
// otherwise), VELUTRA_MONEY_REPLAY replays a walk as a report prints it,
// and
// VELUTRA_MONEY_DUMP prints the money tables after each action (and a
// shape's steps and a reclosing's figures as they come).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <utility>

#include "closing/Closing.h"
#include "closing/PaymentPlans.h"
#include "closing/frmOSFormaPagto.h"
#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "finance/Accounts.h"
#include "finance/CashBook.h"
#include "finance/ClientAccount.h"
#include "finance/CreditSales.h"
#include "finance/ReceivedCheques.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "finance/frmMoviFiadosConta.h"
#include "ledgers/Books.h"
#include "ledgers/PostingTexts.h"
#include "ledgers/StockLedger.h"
#include "orders/Items.h"
#include "orders/OrderEdit.h"
#include "orders/OrderQuery.h"
#include "orders/frmOSAltera.h"
#include "orders/frmOSConsulta.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "shell/StartUp.h"
#include "support/NewDataFile.h"
#include "support/SampleRecords.h"
#include "support/TempProgramFolder.h"

namespace {

// ---- the texts of the boxes the walk answers (one place, to follow the windows' wording) ----

// A question that the money may be in a book already, offering to bring it in
// again: answered as drawn for the action.
const QRegularExpression kAgainQuestion(QStringLiteral("novamente"),
                                        QRegularExpression::CaseInsensitiveOption);
// The printout's question: answered No.
const QRegularExpression kPrintQuestion(QStringLiteral("^Imprime"));
// The alteration window's question before an item change reopens a closed
// order: answered as drawn for the action (its default, No, otherwise).
const QRegularExpression kReopenQuestion(QStringLiteral("Reabrir a O\\.S\\.\\?$"));

Database& db() { return BancoDados(); }

qint64 cents(const QVariant& v) { return v.isNull() ? 0 : PtBr::toCents(v.toDouble()); }

qint64 sqlNumber(const QString& sql, const QVariantList& args = {}) {
    return db().scalar(sql, args).toLongLong();
}
qint64 sqlCents(const QString& sql, const QVariantList& args = {}) {
    return cents(db().scalar(sql, args));
}

// A figure as a window shows it ("1.234,56"), in cents; -1 when it is none.
qint64 shownCents(const QString& text) {
    static const QRegularExpression figure(QStringLiteral("^\\s*([0-9.]+),([0-9]{2})\\s*$"));
    const auto m = figure.match(text);
    if (!m.hasMatch()) return -1;
    return QString(m.captured(1)).remove(QLatin1Char('.')).toLongLong() * 100 +
           m.captured(2).toLongLong();
}

const char* const kBooks[3] = {"Caixa", "Banco1", "Banco2"};

// The monthly interest [Config] `Juros` holds in the counter's walk (0,03),
// in millionths, as the closing window reads it.
constexpr qint64 kCounterRate = 30000;

// ---- the operator at the boxes -----------------------------------------------------------------

// Answers the boxes the windows show as the drawn operator does: the closing
// question Yes, the printout No, "… Lançar novamente?" as drawn for the
// action, every other question Yes, every input "1". Records what it saw.
class WalkDialogs : public Dialogs {
  public:
    WalkDialogs() : previous_(&dialogs()) { setDialogs(this); }
    ~WalkDialogs() override { setDialogs(previous_); }
    WalkDialogs(const WalkDialogs&) = delete;
    WalkDialogs& operator=(const WalkDialogs&) = delete;

    MsgResult againAnswer = MsgResult::No;
    // The answer drawn for "… Reabrir a O.S.?" (a walk of Sim answers Sim).
    std::optional<MsgResult> reopenAnswer;
    bool askedReopen = false;
    // What the operator types into the input boxes, in turn: a null text
    // keeps what the box offers (Enter); with none left, "1".
    QStringList inputs;
    // A walk of Sim: every question not drawn by its action (a question whose
    // default is No included) is answered Yes; otherwise such a question gets
    // its default (Enter).
    bool sim = false;
    QStringList seen;
    bool askedAgain = false;
    // A box that tells of a failure: the exclamation or the critical icon, or
    // a box with only OK.
    bool warned = false;

    void clear() {
        seen.clear();
        askedAgain = warned = askedReopen = false;
        againAnswer = MsgResult::No;
        reopenAnswer.reset();
        inputs.clear();
    }
    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString&) override {
        seen << text;
        if (icon == MsgIcon::Exclamation || icon == MsgIcon::Critical || buttons == MsgButtons::OK)
            warned = true;
        if (buttons == MsgButtons::OK) return MsgResult::OK;
        if (buttons == MsgButtons::OKCancel) return MsgResult::OK;
        // (Before "novamente": the reopening's question says the order is
        // to be closed again.)
        if (kReopenQuestion.match(text).hasMatch()) {
            askedReopen = true;
            if (reopenAnswer && !sim) return *reopenAnswer;
            return sim ? MsgResult::Yes : MsgResult::No;
        }
        if (kAgainQuestion.match(text).hasMatch()) {
            askedAgain = true;
            return againAnswer;
        }
        if (kPrintQuestion.match(text).hasMatch()) return MsgResult::No;
        if (buttons == MsgButtons::YesNoDefaultNo && !sim) return MsgResult::No;
        return MsgResult::Yes;
    }
    QString input(const QString& prompt, const QString&, const QString& offered) override {
        seen << prompt;
        if (!inputs.isEmpty()) {
            const QString typed = inputs.takeFirst();
            return typed.isNull() ? offered : typed;
        }
        return QStringLiteral("1");
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }

  private:
    Dialogs* previous_;
};

// ---- the books as the file holds them, and as the walk expects them ---------------------------

struct Ledger {
    std::map<std::pair<int, QString>, qint64> perDay;     // (book, yyyy-MM-dd): net money
    std::map<std::pair<qint64, int>, qint64> perPayment;  // (payment, book): net money

    // this += plus - minus
    void add(const Ledger& plus, const Ledger& minus = Ledger()) {
        for (const auto& [k, v] : plus.perDay) perDay[k] += v;
        for (const auto& [k, v] : minus.perDay) perDay[k] -= v;
        for (const auto& [k, v] : plus.perPayment) perPayment[k] += v;
        for (const auto& [k, v] : minus.perPayment) perPayment[k] -= v;
        prune();
    }
    void post(int book, const QDate& date, qint64 amount, qint64 payment) {
        perDay[{book, date.toString(QStringLiteral("yyyy-MM-dd"))}] += amount;
        if (payment > 0) perPayment[{payment, book}] += amount;
        prune();
    }
    void prune() {
        std::erase_if(perDay, [](const auto& e) { return e.second == 0; });
        std::erase_if(perPayment, [](const auto& e) { return e.second == 0; });
    }
    qint64 ofPayment(qint64 payment) const {
        qint64 sum = 0;
        for (int b = 0; b < 3; ++b)
            if (auto it = perPayment.find({payment, b}); it != perPayment.end()) sum += it->second;
        return sum;
    }
    qint64 ofPayment(qint64 payment, int book) const {
        auto it = perPayment.find({payment, book});
        return it == perPayment.end() ? 0 : it->second;
    }
};

Ledger readLedger() {
    Ledger l;
    for (int b = 0; b < 3; ++b)
        db().forEachRow(QStringLiteral("SELECT substr(Data, 1, 10), Entrada, Saida, "
                                       "IFNULL(CodPagamento, 0) FROM %1")
                            .arg(QString::fromLatin1(kBooks[b])),
                        {}, [&](const Database::RowReader& r) {
                            const qint64 net = (r.isNull(1) ? 0 : PtBr::toCents(r.toDouble(1))) -
                                               (r.isNull(2) ? 0 : PtBr::toCents(r.toDouble(2)));
                            l.perDay[{b, r.text(0)}] += net;
                            if (r.toInt64(3) > 0) l.perPayment[{r.toInt64(3), b}] += net;
                        });
    l.prune();
    return l;
}

// What differs between the expected books and the file's, in words (the
// first few differences).
QStringList ledgerDifferences(const Ledger& expected, const Ledger& found) {
    QStringList out;
    std::set<std::pair<int, QString>> days;
    for (const auto& e : expected.perDay) days.insert(e.first);
    for (const auto& e : found.perDay) days.insert(e.first);
    for (const auto& d : days) {
        const auto e = expected.perDay.count(d) ? expected.perDay.at(d) : 0;
        const auto f = found.perDay.count(d) ? found.perDay.at(d) : 0;
        if (e != f && out.size() < 4)
            out << QStringLiteral("%1 on %2 holds %3 net, the walk's record says %4")
                       .arg(QString::fromLatin1(kBooks[d.first]), d.second)
                       .arg(f)
                       .arg(e);
    }
    std::set<std::pair<qint64, int>> keys;
    for (const auto& e : expected.perPayment) keys.insert(e.first);
    for (const auto& e : found.perPayment) keys.insert(e.first);
    for (const auto& k : keys) {
        const auto e = expected.perPayment.count(k) ? expected.perPayment.at(k) : 0;
        const auto f = found.perPayment.count(k) ? found.perPayment.at(k) : 0;
        if (e != f && out.size() < 8)
            out << QStringLiteral("payment %1 has %2 in %3, the walk's record says %4")
                       .arg(k.first)
                       .arg(f)
                       .arg(QString::fromLatin1(kBooks[k.second]))
                       .arg(e);
    }
    return out;
}

// Every table of the data file as text, to tell that an action wrote nothing.
std::map<QString, QString> dumpTables() {
    std::map<QString, QString> out;
    for (const QVariantList& t : db().rows(QStringLiteral(
             "SELECT name FROM main.sqlite_master WHERE type = 'table' ORDER BY name"))) {
        const QString name = t[0].toString();
        QString text;
        db().forEachRow(QStringLiteral("SELECT * FROM main.\"%1\" ORDER BY rowid").arg(name), {},
                        [&](const Database::RowReader& r) {
                            for (int c = 0; c < r.count(); ++c)
                                text += (r.isNull(c) ? QStringLiteral("<null>") : r.text(c)) + '|';
                            text += '\n';
                        });
        out[name] = text;
    }
    return out;
}

// ---- the actions -----------------------------------------------------------------------------

enum Kind : int {
    CloseOrder,        // Closing::closeOrder on a first closing, any tab, plans typed in any
                       // order; a reclosing goes through the closing window
    CloseInWindow,     // the closing window: cash, cheque, booklet, cheques or "Outros"
    SettleFull,        // frmMoviContasPRBaixa, "Pagamento Total"
    SettlePart,        // frmMoviContasPRBaixa, "Pagamento Parcial" (sometimes of the whole)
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
    DeleteRemainder,   // frmMoviContasPR's deletion of an open remainder (a write-off)
    StaleAlteration,   // frmOSAltera loaded on an open order, the order closed, then an item
                       // added in the window left open
    // The counter's shapes where a hand edit meets another window, each a few
    // steps aimed at the rows of its first (every step judged as its own kind):
    WriteOffReclose,    // a receivable or cheque typed down and settled (or cleared), then its
                        // order reopened, an item taken off and the order closed again
    LowerThenReverse,   // a sale marked or a receivable settled, the order reclosed lower, then
                        // the sale un-marked or the receivable reopened (reversal as drawn)
    RaiseThenOther,     // a receivable beside a cheque or a sale raised in "Alterar", then the
                        // cheque cleared or the sale marked
    MarkThenUnmark,     // a sale marked paid (the posting mostly declined), then un-marked
    StaleSettling,      // the accounts window and its settling dialog open on an instalment
                        // while its order is reclosed lower; then saved, or "Alterar" saved
    TwinReclosing,      // two orders alike closed alike, the money of one brought in, both
                        // reclosed without the same item: the client's final price alike
    StaleAccountRow,    // the client's account window on a payment's debt, "Alterar" pressed,
                        // the order reclosed lower, then "Alterar" saved as it stood
    KindCount
};
constexpr int kFirstShape = WriteOffReclose;

const char* kindName(int k) {
    static const char* names[] = {
        "CloseOrder",  "CloseInWindow",    "SettleFull", "SettlePart",    "ToggleCheque",
        "ToggleSale",  "ReopenReceivable", "PayPayable", "ReopenPayable", "AlterReceivable",
        "AlterCheque", "AccountByHand",    "BookByHand", "ReopenOrder",   "DeleteRemainder",
        "StaleAlteration", "WriteOffReclose", "LowerThenReverse", "RaiseThenOther",
        "MarkThenUnmark", "StaleSettling", "TwinReclosing", "StaleAccountRow"};
    return names[k];
}

// An action holds only drawn numbers: which row it acts on and what the
// operator answers are read from them against the data file as it is then,
// so any subset of a walk replays. r[5] decides whether the action is made
// to fail at its write.
struct Action {
    int kind = 0;
    quint32 r[6] = {};
};

std::string describe(const Action& a) {
    std::string s = std::string(kindName(a.kind)) + "(";
    for (int i = 0; i < 6; ++i) s += (i ? ", " : "") + std::to_string(a.r[i]);
    return s + ")";
}

// A row of `sql` picked by the drawn number; 0 when there is none.
qint64 pick(const QString& sql, quint32 r, const QVariantList& args = {}) {
    const auto rows = db().rows(sql, args);
    if (rows.empty()) return 0;
    return rows[r % rows.size()].value(0).toLongLong();
}

// The lists the actions pick their rows from.
const char* const kOpenOrders = "SELECT Codigo FROM OrdemServico WHERE EmAberto = 1 ORDER BY Codigo";
const char* const kClosedOrders =
    "SELECT Codigo FROM OrdemServico WHERE EmAberto = 0 ORDER BY Codigo";
const char* const kOpenReceivables =
    "SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo";
const char* const kPaidReceivables =
    "SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) <> 0 ORDER BY Codigo";
const char* const kAllReceivables = "SELECT Codigo FROM ContasReceber ORDER BY Codigo";
const char* const kAllCheques = "SELECT Codigo FROM Cheques ORDER BY Codigo";
const char* const kAllSales = "SELECT Codigo FROM Fiados ORDER BY Codigo";
const char* const kOpenRemainders =
    "SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND Descricao LIKE "
    "'PAG. PARCIAL%' ORDER BY Codigo";

// The drawn number that makes `pick(sql, …)` take `code` (a shape aims its
// later steps at the rows of its first).
quint32 aimAt(const char* sql, qint64 code) {
    const auto rows = db().rows(QString::fromLatin1(sql));
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].value(0).toLongLong() == code) return static_cast<quint32>(i);
    return 0;
}

bool chance(quint32 r, int percent) { return static_cast<int>(r % 100) < percent; }

const QDate& today() {
    static const QDate d = QDate::currentDate();
    return d;
}

// The order's total as its items say (materials, kind "K", are not charged).
qint64 orderTotal(qint64 order) {
    qint64 total = 0;
    db().forEachRow(QStringLiteral("SELECT Quantidade, ValorUnit FROM OSPecas WHERE CodOS = ? "
                                   "AND IFNULL(PSA, '') <> 'K'"),
                    {order}, [&](const Database::RowReader& r) {
                        total += PtBr::toCents(r.toDouble(0) * r.toDouble(1));
                    });
    return total;
}

qint64 clientOf(qint64 order) {
    return sqlNumber(QStringLiteral("SELECT CodCliente FROM OrdemServico WHERE Codigo = ?"),
                     {order});
}

qint64 paymentOfRow(const char* table, qint64 code) {
    return sqlNumber(QStringLiteral("SELECT IFNULL(CodPagamento, 0) FROM %1 WHERE Codigo = ?")
                         .arg(QString::fromLatin1(table)),
                     {code});
}

// ---- the walk's own record ---------------------------------------------------------------------

struct PaymentRecord {
    qint64 order = 0;
    // Its amount as the closing wrote it and the operator altered it since.
    qint64 whole = 0;
    // Its amount as its closing wrote it (less what a reclosing lowered of
    // it): what `whole` holds above it was typed on by hand.
    qint64 base = 0;
    bool payable = false;
    // A receivable's amount altered apart from its cheque's or sale's: what
    // the payment must hold is then open, and the walk takes what the file
    // shows for it.
    bool apart = false;
    // The plan's interest on it and the charge that interest was worked on,
    // as its closing wrote them (no later reclosing, reopening nor hand
    // edit changes these): its own rate.
    qint64 planInterest = 0, planCharge = 0;
    // The order's items' total when the closing that made it charged the
    // order, and the highest code of the order's lines then (OSPecas, read
    // by the walk itself; -1 when the walk did not see the closing): the
    // lines with a code above it were added since.
    qint64 closingTotal = -1, closingItem = -1;
    // What the cheque's raises typed by hand left unasked of its closing's
    // charge (the order's other payments had paid its part of the order's
    // price): a lowering gives that up first.
    qint64 unasked = 0;
};

struct Record {
    Ledger books;
    std::map<qint64, PaymentRecord> payments;
    // Each receivable's own settlements, net of their reversals, in the books.
    std::map<qint64, qint64> ownMoney;
    std::map<qint64, qint64> discount;  // order: the discount its first closing granted
    std::set<qint64> closedOnce;        // orders closed at least once
    qint64 lastPayment = 0;
    // The counter's walk: what each order's closings charged for it (their
    // discount included, the plans' interest excluded), the interest they
    // added, what was typed over its receivables above what they were, and the
    // payments whose documents were typed over (their cheques and sales then
    // follow the file).
    bool counter = false;
    std::map<qint64, qint64> charged, interest, raised;
    std::set<qint64> altered;

    // The counter's walk: each closing that charged an order, as the walk
    // typed it and the closing wrote its documents: what it charged without
    // interest, the interest its documents ask above that, and what of that
    // charge the order still makes. The order's price is worked at each
    // plan's own rate on what it still charges, whatever the payments' rows
    // carry as interest later (a reopening after a lower reclosing splits
    // the interest between them anew, the price stays).
    struct Plan {
        qint64 charge = 0, interest = 0, kept = 0;
    };
    std::map<qint64, std::vector<Plan>> plans;

    void planCharged(qint64 order, qint64 charge, qint64 interest) {
        if (charge > 0) plans[order].push_back({charge, std::max<qint64>(0, interest), charge});
    }
    // The order now charges no more than `most` (its discount counted):
    // the newest plans give up what is above it first, as a lowering cuts
    // the newest documents first.
    void planCut(qint64 order, qint64 most) {
        auto it = plans.find(order);
        if (it == plans.end()) return;
        qint64 kept = discount.count(order) ? discount.at(order) : 0;
        for (const Plan& p : it->second) kept += p.kept;
        qint64 excess = std::max<qint64>(0, kept - std::max<qint64>(0, most));
        for (auto p = it->second.rbegin(); p != it->second.rend() && excess > 0; ++p) {
            const qint64 cut = std::min(excess, p->kept);
            p->kept -= cut;
            excess -= cut;
        }
    }
    // The interest of the order's price: each plan's interest in proportion
    // to what of its charge the order still makes, rounded up (a cent per
    // plan of slack for the rounding).
    qint64 planInterest(qint64 order) const {
        const auto it = plans.find(order);
        if (it == plans.end()) return 0;
        qint64 sum = 0;
        for (const Plan& p : it->second)
            sum += (p.interest * p.kept + p.charge - 1) / p.charge;
        return sum;
    }

    // What the order's payments settle of its total (their discounts included).
    qint64 settles(qint64 order) const {
        if (counter) return charged.count(order) ? charged.at(order) : 0;
        qint64 sum = discount.count(order) ? discount.at(order) : 0;
        // What each closing wrote: an amount typed over by hand later (an
        // instalment raised or typed down, a cheque corrected, a remainder
        // deleted) is what the client owes on that document, never payment
        // for an item added later nor an item taken back.
        for (const auto& [p, r] : payments)
            if (r.order == order && !r.payable) sum += r.base;
        // What the documents ask above what their closings charged (a plan's
        // interest, a cheque above the amount) pays for no later item.
        return sum - (interest.count(order) ? interest.at(order) : 0);
    }
    bool apartOrder(qint64 order) const {
        if (counter) return false;
        for (const auto& [p, r] : payments)
            if (r.order == order && r.apart) return true;
        return false;
    }
    qint64 missing(qint64 payment) const {
        const auto it = payments.find(payment);
        if (it == payments.end()) return 0;
        return std::max<qint64>(0, it->second.whole - books.ofPayment(payment));
    }
    // A payment's money back out of every book it went into, on `date`.
    void reverse(Ledger& into, qint64 payment, const QDate& date) const {
        for (int b = 0; b < 3; ++b)
            if (const qint64 in = books.ofPayment(payment, b)) into.post(b, date, -in, payment);
    }
};

// The receivables of a payment (by the file's links).
std::vector<qint64> receivablesOf(qint64 payment) {
    std::vector<qint64> out;
    for (const QVariantList& r : db().rows(
             QStringLiteral("SELECT Codigo FROM ContasReceber WHERE CodPagamento = ?"), {payment}))
        out.push_back(r[0].toLongLong());
    return out;
}

// ---- the walk --------------------------------------------------------------------------------

// VELUTRA_MONEY_WITHOUT naming this leaves out the counter's shapes where a
// hand edit meets another window, and the judgments that came with them: the
// counter's walks are then those drawn, and judged, before.
const char* const kShapesSwitch = "EditsMeetWindows";
bool shapesOn() {
    static const bool on =
        !qEnvironmentVariable("VELUTRA_MONEY_WITHOUT").contains(QLatin1String(kShapesSwitch));
    return on;
}

class Walk {
  public:
    explicit Walk(WalkDialogs& boxes, bool counter = false) : boxes_(boxes) {
        record.counter = counter;
    }

    Record record;
    QStringList problems;  // what went wrong in the last action

    void run(const Action& a) {
        problems.clear();
        notes_.clear();
        if (a.kind >= kFirstShape)
            shape(a);
        else
            step(a);
        // A note alone (what a shape did, a change made while a window stood
        // open) is no report; beside one it tells how it came about.
        if (std::all_of(problems.begin(), problems.end(),
                        [](const QString& t) { return t.startsWith(QLatin1Char('(')); }))
            problems.clear();
        else
            problems << notes_;
        // After a report the record takes the file's figures, so a walk that
        // looks past it (VELUTRA_MONEY_MATCH) is not drowned in its echoes.
        if (!problems.isEmpty()) record.books = readLedger();
    }

  private:
    // One action of a kind the walk knows alone, judged.
    void step(const Action& a) {
        stepWith(a, [&] {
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
                    reopenReceivable(a);
                    break;
                case PayPayable:
                    payPayable(a);
                    break;
                case ReopenPayable:
                    reopenPayable(a);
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
                case DeleteRemainder:
                    deleteRemainder(a);
                    break;
                case StaleAlteration:
                    staleAlteration(a);
                    break;
            }
        });
    }

    // A step whose body is given: what it posts is expected, or followed
    // from the file (sync_), and the books judged after it.
    void stepWith(const Action& a, const std::function<void()>& body) {
        expected_ = Ledger();
        sync_ = false;
        armed_.clear();
        failureShown_ = false;
        closing_ = nullptr;
        boxes_.clear();
        const Ledger before = readLedger();
        body();
        discardWindows();
        db().exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.velutra_falha"));
        if (!shadow_.isEmpty())
            db().exec(
                QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(std::exchange(shadow_, {})));
        const Ledger after = readLedger();
        if (!armed_.isEmpty()) {
            const auto now = dumpTables();
            QStringList changed;
            for (const auto& [name, text] : now)
                if (!armedDump_.count(name) || armedDump_.at(name) != text) changed << name;
            if (!changed.isEmpty())
                problems << QStringLiteral("%1 made to fail at %2 still wrote %3")
                                .arg(QString::fromLatin1(kindName(a.kind)), armed_,
                                     changed.join(", "));
            if (!failureShown_)
                problems << QStringLiteral("%1 made to fail at %2 did not say so")
                                .arg(QString::fromLatin1(kindName(a.kind)), armed_);
            // The record follows the file, so the walk can go on after a report.
            if (!changed.isEmpty()) record.books.add(after, before);
        } else if (sync_) {
            record.books.add(after, before);
            // (A shape's reclosing inside a step followed from the file.)
            if (closing_) closing_();
        } else {
            record.books.add(expected_);
            if (closing_) closing_();
        }
        registerNewPayments(before, after);
        problems << ledgerDifferences(record.books, after);
        if (judging()) problems << orderBounds();
    }

    WalkDialogs& boxes_;
    Ledger expected_;  // what the action must post
    bool sync_ = false;
    QString armed_;
    std::map<QString, QString> armedDump_;
    bool failureShown_ = false;
    std::function<void()> closing_;  // the record's bookkeeping once the action wrote
    qint64 cameIn_ = 0;              // what had come in for the order a reclosing acts on
    qint64 writeOffKept_ = 0;        // what of its write-offs the reclosing may keep (writeOffKept)
    qint64 interestKept_ = 0;        // the interest its new charge still carries (interestKept)

    // The action's next write into `table` fails (when r[5] draws it).
    bool arm(const Action& a, const QString& table, const char* event = "INSERT") {
        if (!chance(a.r[5], 12)) return false;
        if (qEnvironmentVariableIsSet("VELUTRA_MONEY_TRACE")) qInfo("armed %s", qPrintable(table));
        armedDump_ = dumpTables();
        armed_ = QStringLiteral("a write into ") + table;
        db().exec(QStringLiteral("CREATE TEMP TRIGGER velutra_falha BEFORE %1 ON main.%2 "
                                 "BEGIN SELECT RAISE(ABORT, 'falha forçada'); END")
                      .arg(QString::fromLatin1(event), table));
        return true;
    }

    // The action's reads of `table` fail (when r[5] draws it): a table of
    // the connection's own, of that name and without its columns, stands in
    // front of the file's for every statement that does not name the file.
    bool armRead(const Action& a, const QString& table) {
        if (!chance(a.r[5] / 100, 10)) return false;
        armedDump_ = dumpTables();
        armed_ = QStringLiteral("a read of ") + table;
        shadow_ = table;
        db().exec(QStringLiteral("CREATE TEMP TABLE %1 (velutra_falha)").arg(table));
        return true;
    }
    QString shadow_;

    void problem(const QString& text) { problems << text; }
    // Every question answered Sim in this walk (the drawn answers otherwise).
    bool sim() const { return boxes_.sim; }

    // Payments the action made: their amounts from the documents written for
    // them (a cash payment's is what the closing brought in).
    void registerNewPayments(const Ledger& before, const Ledger& after) {
        for (const QVariantList& row :
             db().rows(QStringLiteral("SELECT Codigo, IFNULL(CodOs, 0) FROM Pagamentos WHERE "
                                      "Codigo > ? ORDER BY Codigo"),
                       {record.lastPayment})) {
            const qint64 p = row[0].toLongLong();
            record.lastPayment = std::max(record.lastPayment, p);
            PaymentRecord& r = record.payments[p];
            r.order = row[1].toLongLong();
            const QVariantList args{p};
            if (sqlNumber("SELECT COUNT(*) FROM Cheques WHERE CodPagamento = ?", args))
                r.whole = sqlCents("SELECT SUM(Valor) FROM Cheques WHERE CodPagamento = ?", args);
            else if (sqlNumber("SELECT COUNT(*) FROM Fiados WHERE CodPagamento = ?", args))
                r.whole = sqlCents("SELECT SUM(Valor) FROM Fiados WHERE CodPagamento = ?", args);
            else if (sqlNumber("SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento = ?", args))
                r.whole =
                    sqlCents("SELECT SUM(Valor) FROM ContasReceber WHERE CodPagamento = ?", args);
            else if (sqlNumber("SELECT COUNT(*) FROM ContasPagar WHERE CodPagamento = ?", args))
                r.payable = true;
            else {
                Ledger moved;
                moved.add(after, before);
                r.whole = moved.ofPayment(p);
            }
            r.base = r.whole;
            r.planInterest = std::max<qint64>(
                0, sqlCents("SELECT IFNULL(Juros, 0) FROM Pagamentos WHERE Codigo = ?", args));
            r.planCharge = std::max<qint64>(0, r.whole - r.planInterest);
            if (r.order > 0) {
                r.closingTotal = orderTotal(r.order);
                r.closingItem = sqlNumber(
                    "SELECT IFNULL(MAX(Codigo), 0) FROM OSPecas WHERE CodOS = ?", {r.order});
            }
        }
    }

    // ---- closings ----

    // Closing::closeOrder as the closing window calls it, on an order never
    // closed: any tab, a discount sometimes, the plans' rows typed in any order.
    void closeOrder(const Action& a) {
        const qint64 order =
            pick(kOpenOrders, a.r[0]);
        if (!order) return;
        if (record.closedOnce.count(order) ||
            sqlNumber("SELECT COUNT(*) FROM Pagamentos WHERE CodOs = ?", {order})) {
            closeInWindow(a, order);
            return;
        }
        const int tab = static_cast<int>(a.r[1] % Closing::TabCount);
        Closing::Request r;
        r.order = order;
        r.tab = tab;
        r.totalCents = orderTotal(order);
        const qint64 discount = chance(a.r[2], 30) ? (a.r[2] % 10) * r.totalCents / 100 : 0;
        r.amountCents = r.totalCents - discount;
        r.client = clientOf(order);
        r.clientName = Accounts::clientName(db(), r.client);
        r.now = QDateTime(today(), QTime(10, 0));
        const qint64 amount = r.amountCents;
        const int count = 1 + static_cast<int>(a.r[3] % 4);
        std::mt19937 shuffle(a.r[4]);
        qint64 cashRows = 0;
        switch (tab) {
            case Closing::TabChequePre:
                r.chequeCents = amount + (chance(a.r[3], 20) ? 500 : 0);
                r.due = today().addDays(a.r[4] % 60);
                r.cheque = {"BANCO", "123", QString::number(a.r[4] % 1000)};
                break;
            case Closing::TabCarne:
            case Closing::TabParcCheque:
                for (const auto& i : PaymentPlans::instalmentPlan(
                         amount, count,
                         record.counter ? kCounterRate : chance(a.r[4], 50) ? 20000 : 0,
                         today())) {
                    Closing::PlanRow row;
                    row.number = i.number;
                    row.due = i.due;
                    row.cents = i.cents;
                    if (tab == Closing::TabParcCheque)
                        row.cheque = {"BANCO", "1", QString::number(i.number)};
                    r.plan.push_back(row);
                }
                std::shuffle(r.plan.begin(), r.plan.end(), shuffle);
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
                    if (row.document == PaymentPlans::Document::DinheiroAVista)
                        cashRows += row.cents;
                    left -= row.cents;
                    r.plan.push_back(row);
                }
                // The counter's plans sometimes ask more than the order (the
                // client's interest), accepted as typed.
                if (record.counter && chance(a.r[2] / 100, 40) && !r.plan.empty() &&
                    r.plan.back().document != PaymentPlans::Document::DinheiroAVista)
                    r.plan.back().cents += std::max<qint64>(1, amount * 3 / 100);
                std::shuffle(r.plan.begin(), r.plan.end(), shuffle);
                break;
            }
            default:
                break;
        }
        const bool failing = arm(a, tab == Closing::TabAVista ? "Caixa" : "Pagamentos");
        const Closing::Result done = Closing::closeOrder(db(), r);
        if (failing) {
            failureShown_ = !done.ok && !done.error.isEmpty();
            return;
        }
        if (!done.ok) {
            problem("the closing of order " + QString::number(order) +
                    " was refused: " + done.error);
            sync_ = true;
            return;
        }
        if (tab == Closing::TabAVista) expected_.post(0, today(), amount, -1);
        if (cashRows) expected_.post(0, today(), cashRows, -1);
        // (The payments' own figures follow from the documents written; the
        // day's money is what this closing brought in.)
        expected_.perPayment.clear();
        sync_ = false;
        qint64 documents = amount;
        if (tab == Closing::TabChequePre) documents = r.chequeCents;
        if (tab == Closing::TabCarne || tab == Closing::TabParcCheque ||
            tab == Closing::TabPersonalizado) {
            documents = 0;
            for (const auto& row : r.plan) documents += row.cents;
        }
        closing_ = [this, order, discount, r, documents, amount] {
            record.closedOnce.insert(order);
            record.discount[order] = discount;
            record.charged[order] += r.totalCents;
            record.interest[order] += documents - amount;
            record.planCharged(order, amount, documents - amount);
            followPayments();
        };
    }

    // After a closing: the new payments' money per book is taken from the
    // file (their sum per day is checked against what the closing had to
    // bring in).
    void followPayments() {
        const Ledger now = readLedger();
        for (const auto& [k, v] : now.perPayment)
            if (k.first > record.lastPayment) record.books.perPayment[k] = v;
    }

    // The order query window opened to close, the order's row clicked, its
    // closing button: the closing window on a tab, closed as the operator
    // closes it. What it asks must be what the order lacks after its earlier
    // payments; with nothing left it writes no document.
    // The interest the order's new charge still carries, worked before the
    // reclosing: a reclosing prices the order as if none of its money had
    // come in, the closings' plans cut newest first by what they charged
    // above the new charge, each plan's interest going with its cut at the
    // plan's own rate (all of it with its whole charge), rounded once per
    // plan. Say a booklet of two instalments, the first (due the closing
    // day) carrying 0,02 on 60,88 and paid in full, the second 2,28 on 75,87
    // still open, an order of 136,75 reclosed at 60,00: the plan keeps 60,00
    // with 2,30 x 60,00 / 136,75 = 1,01 of interest, a price of 61,01. The
    // 60,90 that came in is below that price though the second instalment
    // is the one the lowering takes away (money received is never lowered):
    // the client owes nothing more and gets nothing back, as the twin order
    // reclosed without its money would ask 61,01. Counting only the interest
    // of what was paid (0,02) would call 0,88 of it money to give back.
    // The rate is the plan's as its closing charged it, never read again
    // from the payments' rows an earlier lower reclosing cut in the place
    // of money held (they keep their interest while their charge falls):
    // say a booklet of 151,75 carrying 9,11, a cheque of 90,00 added, the
    // order reclosed at 166,75 (the instalments cut in the cheque's place,
    // one to its interest alone) and then at 76,75: the booklet keeps 76,75
    // with 4,61, a price of 81,36, and the cheque's 8,64 above it pays that
    // much of a raise (seed 77651; the rows read 3,04 + 3,04 = 6,08). Never
    // more than the interest the payments' rows still carry: what a
    // reclosing turned from interest into payment for the order stays paid.
    qint64 interestKept(qint64 order, qint64 total) const {
        const qint64 rowsCarry = sqlCents(
            "SELECT IFNULL(SUM(Juros), 0) FROM Pagamentos WHERE CodOs = ? "
            "AND Codigo NOT IN (SELECT IFNULL(CodPagamento, 0) FROM ContasPagar)",
            {order});
        const auto it = record.plans.find(order);
        if (it == record.plans.end()) return 0;
        qint64 kept = valueOr(record.discount, order);
        for (const Record::Plan& p : it->second) kept += p.kept;
        qint64 excess = std::max<qint64>(0, kept - std::max<qint64>(0, total));
        qint64 interest = 0;
        for (auto p = it->second.rbegin(); p != it->second.rend(); ++p) {
            const qint64 cut = std::min(excess, p->kept);
            excess -= cut;
            const qint64 gone = p->charge - (p->kept - cut);
            interest += p->interest - std::min(p->interest, (p->interest * gone + p->charge / 2) /
                                                                 std::max<qint64>(1, p->charge));
        }
        return std::min(interest, rowsCarry);
    }

    void closeInWindow(const Action& a, qint64 order = 0) {
        if (!order)
            order =
                pick(kOpenOrders, a.r[0]);
        if (!order) return;
        const qint64 total = orderTotal(order);
        const bool reclosing = record.closedOnce.count(order) > 0;
        const qint64 lacks = std::max<qint64>(0, total - record.settles(order));
        const bool apart = record.apartOrder(order);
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
            problem("the closing window did not open for order " + QString::number(order));
            sync_ = true;
            return;
        }
        pagto->activateWindow();
        (void)QTest::qWaitForWindowActive(pagto);
        const qint64 asked =
            shownCents(pagto->findChild<QLabel*>(QStringLiteral("lblValor"))->text());
        if (asked != lacks && !apart)
            problem(QStringLiteral("the closing window of order %1 asks %2; after its earlier "
                                   "payments (%3 settled of %4) it lacks %5")
                        .arg(order)
                        .arg(asked)
                        .arg(record.settles(order))
                        .arg(total)
                        .arg(lacks));
        static const int tabs[] = {Closing::TabAVista, Closing::TabChequePre, Closing::TabCarne,
                                   Closing::TabParcCheque, Closing::TabOutros};
        const int tab = tabs[a.r[1] % 5];
        auto* tabWidget = pagto->findChild<QTabWidget*>(QStringLiteral("tabPagto"));
        tabWidget->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        const QString due = PtBr::date(today().addDays(static_cast<int>(a.r[4] % 30)));
        if (auto* d = pagto->findChild<QLineEdit*>(QStringLiteral("txtData_%1").arg(tab)))
            d->setText(due);
        // An earlier payment of the order changed elsewhere while the window
        // stands open (an instalment raised in Contas a Receber).
        qint64 raised = 0;
        if (reclosing && chance(a.r[3], 25))
            if (const qint64 code =
                    pick("SELECT ContasReceber.Codigo FROM ContasReceber JOIN Pagamentos ON "
                         "Pagamentos.Codigo = ContasReceber.CodPagamento WHERE Pagamentos.CodOs "
                         "= ? AND IFNULL(ContasReceber.Pago, 0) = 0 ORDER BY 1",
                         a.r[2], {order}))
                raised = alterAmount(code, 3000);
        const qint64 lacksNow = std::max<qint64>(0, total - record.settles(order));
        const bool failing =
            lacksNow > 0 && arm(a, tab == Closing::TabAVista ? "Caixa" : "Pagamentos");
        const qint64 lastCheque = sqlNumber("SELECT IFNULL(MAX(Codigo), 0) FROM Cheques");
        const qint64 lastSale = sqlNumber("SELECT IFNULL(MAX(Codigo), 0) FROM Fiados");
        const qint64 lastReceivable = sqlNumber("SELECT IFNULL(MAX(Codigo), 0) FROM ContasReceber");
        const qint64 lastPayment = sqlNumber("SELECT IFNULL(MAX(Codigo), 0) FROM Pagamentos");
        const std::map<qint64, std::pair<qint64, qint64>> documentsBefore = documentFigures(order);
        cameIn_ = judging() ? cameIn(order) : 0;
        writeOffKept_ = judging() ? writeOffKept(order, total) : 0;
        interestKept_ = judging() ? interestKept(order, total) : 0;
        boxes_.clear();
        QTest::mouseClick(pagto->findChild<QPushButton*>(QStringLiteral("btnFechar_%1").arg(tab)),
                          Qt::LeftButton);
        QCoreApplication::processEvents();
        const bool closed = !Forms::isOpen("frmOSFormaPagto");
        const bool isClosedNow =
            sqlNumber("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {order}) == 0;
        if (isClosedNow) reclosed_.insert(order);
        if (failing) {
            failureShown_ = boxes_.warned;
            return;
        }
        if (raised) {
            // Whatever goes wrong below is told with the change that caused it.
            problems << QStringLiteral(
                            "(receivable of order %1 changed by %2 while its closing "
                            "window stood open)")
                            .arg(order)
                            .arg(raised);
            // Refused before anything is written, or closed on the new figure.
            if (!isClosedNow) {
                if (boxes_.seen.size() < 2)
                    problem("the closing of order " + QString::number(order) +
                            " was refused without a word after its earlier payment changed");
                return;
            }
        }
        if (record.counter && total < record.settles(order)) {
            lessThanCharged(order, total, isClosedNow && closed,
                            {lastCheque, lastSale, lastReceivable, lastPayment}, documentsBefore);
            return;
        }
        // The first walk: a reclosing that charges less lowers the documents
        // still open; the record follows them (the counter's walk judges the
        // lowering itself).
        if (!record.counter && isClosedNow && closed && !apart && total < record.settles(order))
            followReclosing(order, documentsBefore);
        if (!isClosedNow || !closed) {
            problem(QStringLiteral("the closing window of order %1 did not close on tab %2: %3")
                        .arg(order)
                        .arg(tab)
                        .arg(boxes_.seen.join(" / ")));
            sync_ = true;
            return;
        }
        if (apart) {
            sync_ = true;
            closing_ = nullptr;
            record.closedOnce.insert(order);
            return;
        }
        const QVariantList after{lastCheque, lastSale, lastReceivable, lastPayment};
        const qint64 written = sqlNumber(
            "SELECT (SELECT COUNT(*) FROM Cheques WHERE Codigo > ?) + (SELECT COUNT(*) "
            "FROM Fiados WHERE Codigo > ?) + (SELECT COUNT(*) FROM ContasReceber WHERE "
            "Codigo > ?) + (SELECT COUNT(*) FROM Pagamentos WHERE Codigo > ?)",
            after);
        if (lacksNow == 0) {
            if (written)
                problem(QStringLiteral("order %1 had nothing left to pay; its closing on tab %2 "
                                       "wrote %3 documents")
                            .arg(order)
                            .arg(tab)
                            .arg(written));
            if (!sqlNumber("SELECT IFNULL(Pago, 0) <> 0 FROM OrdemServico WHERE Codigo = ?",
                           {order}) &&
                !sqlNumber("SELECT COUNT(*) FROM Fiados WHERE CodOs = ? AND IFNULL(Pago, 0) = 0",
                           {order}))
                problem(QStringLiteral("order %1 had nothing left to pay; closed on tab %2 it is "
                                       "marked unpaid")
                            .arg(order)
                            .arg(tab));
        } else {
            if (tab == Closing::TabAVista) expected_.post(0, today(), lacksNow, -1);
            if (tab != Closing::TabCarne && tab != Closing::TabParcCheque) {
                const qint64 brought = sqlCents(
                    "SELECT IFNULL((SELECT SUM(Valor) FROM Cheques WHERE Codigo > ?), 0) "
                    "+ IFNULL((SELECT SUM(Valor) FROM Fiados WHERE Codigo > ?), 0) + "
                    "IFNULL((SELECT SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)) FROM Caixa "
                    "WHERE CodPagamento > ?), 0)",
                    {lastCheque, lastSale, lastPayment});
                if (brought != lacksNow)
                    problem(QStringLiteral("the closing of order %1 on tab %2 wrote a payment of "
                                           "%3; the order lacked %4")
                                .arg(order)
                                .arg(tab)
                                .arg(brought)
                                .arg(lacksNow));
            }
        }
        if (reclosing)
            for (const QVariantList& r :
                 db().rows("SELECT Codigo FROM Pagamentos WHERE Codigo > ?", {lastPayment}))
                if (sqlNumber("SELECT COUNT(*) FROM Caixa WHERE CodPagamento = ? AND Descricao = "
                              "?",
                              {r[0], QStringLiteral("DESCONTO DA O.S. %1")
                                         .arg(order, 4, 10, QLatin1Char('0'))}))
                    problem("the reclosing of order " + QString::number(order) +
                            " posted the discount again");
        // What the new documents ask (the plan's interest included).
        const qint64 documents =
            tab == Closing::TabAVista ? lacksNow
            : tab == Closing::TabCarne
                ? sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE Codigo > ?",
                           {lastReceivable})
            : tab == Closing::TabOutros
                ? sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM Fiados WHERE Codigo > ?", {lastSale})
                : sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM Cheques WHERE Codigo > ?",
                           {lastCheque});
        expected_.perPayment.clear();
        closing_ = [this, order, reclosing, lacksNow, documents] {
            if (!reclosing) record.discount[order] = 0;
            if (lacksNow > 0) {
                // (What the earlier plans no longer settle, a reopening after
                // a lower reclosing having taken it off, is charged anew by
                // this one.)
                record.planCut(order, record.settles(order));
                record.planCharged(order, lacksNow, documents - lacksNow);
                record.charged[order] += lacksNow;
                record.interest[order] += documents - lacksNow;
            }
            record.closedOnce.insert(order);
            followPayments();
        };
    }

    // What a reclosing took off each payment's documents (`before`: their
    // figures before it) no longer belongs to it: its amount follows its
    // documents as they now stand (a cheque is never lowered), what its
    // closing charged falls by what was taken off, and the order's interest
    // by the interest that went with it.
    void followReclosing(qint64 order, const std::map<qint64, std::pair<qint64, qint64>>& before) {
        const auto now = documentFigures(order);
        for (const auto& [p, was] : before) {
            const auto it = now.find(p);
            const auto r = record.payments.find(p);
            if (it == now.end() || r == record.payments.end() || r->second.payable) continue;
            const qint64 cut = std::max<qint64>(0, was.first - it->second.first);
            const qint64 interest = std::max<qint64>(0, was.second - it->second.second);
            if (cut <= 0 && interest <= 0) continue;
            const qint64 cheque =
                sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM Cheques WHERE CodPagamento = ?", {p});
            // A reclosing lowers what the closing charged and leaves what was
            // typed on by hand owed on the document, unless the payment's open
            // documents go entirely: then the raise goes with them, and only
            // the rest of the cut comes off what the closing wrote (a
            // remainder raised by 6,43 and cut whole leaves the 54,10 that
            // came in settling the order, not 47,67).
            const qint64 typed = std::max<qint64>(0, r->second.whole - r->second.base);
            const qint64 openAfter = std::max(
                sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE CodPagamento = ? "
                         "AND IFNULL(Pago, 0) = 0",
                         {p}),
                sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM Fiados WHERE CodPagamento = ? AND "
                         "IFNULL(Pago, 0) = 0",
                         {p}));
            const qint64 typedGone = std::max<qint64>(0, typed - openAfter);
            r->second.whole = std::min(r->second.whole, std::max(it->second.first, cheque));
            r->second.base =
                std::max<qint64>(0, r->second.base - std::max<qint64>(0, cut - typedGone));
            record.interest[order] -= interest;
        }
    }

    // The order's payments' documents still open: per payment the most any
    // of its sides (receivables, sales, cheques) still asks, and never more
    // than the walk's record says it misses in the books (a sale un-marked or
    // a receivable reopened without its reversal keeps its money there).
    // Without the payments of a cheque when `butCheques`.
    // `beyondSettled`: nor more than what its receivables settled leave of
    // it (money settled without a posting is counted as received there).
    qint64 openDocuments(qint64 order, bool butCheques = false, bool beyondSettled = false) const {
        qint64 sum = 0;
        for (const QVariantList& p :
             db().rows("SELECT Codigo FROM Pagamentos WHERE CodOs = ?", {order})) {
            const QVariantList args{p[0]};
            if (butCheques && sqlNumber("SELECT COUNT(*) FROM Cheques WHERE CodPagamento = ?", args))
                continue;
            const qint64 p0 = p[0].toLongLong();
            qint64 most = record.payments.count(p0) ? record.missing(p0)
                                                    : std::numeric_limits<qint64>::max();
            if (beyondSettled && record.payments.count(p0))
                most = std::min(
                    most, std::max<qint64>(
                              0, record.payments.at(p0).whole -
                                     std::max(record.books.ofPayment(p0),
                                              sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM "
                                                       "ContasReceber WHERE CodPagamento = ? "
                                                       "AND IFNULL(Pago, 0) <> 0",
                                                       args))));
            const qint64 docs = std::max(
                {sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE CodPagamento = ? "
                          "AND IFNULL(Pago, 0) = 0",
                          args),
                 sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM Fiados WHERE CodPagamento = ? AND "
                          "IFNULL(Pago, 0) = 0",
                          args),
                 sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM Cheques WHERE CodPagamento = ? AND "
                          "IFNULL(Pago, 0) = 0",
                          args)});
            sum += std::min(most, docs);
        }
        return sum;
    }

    // What the payment's documents still ask, never more than the walk's
    // record says it misses in the books.
    qint64 openOfPayment(qint64 p) const {
        const QVariantList args{p};
        const qint64 docs = std::max(
            sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE CodPagamento = ? AND "
                     "IFNULL(Pago, 0) = 0",
                     args),
            sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM Fiados WHERE CodPagamento = ? AND "
                     "IFNULL(Pago, 0) = 0",
                     args));
        return std::min(record.missing(p), docs);
    }

    // Per payment of the order: what its documents (receivables, sale) ask in
    // all, the most of the two, and the plan's interest it carries. What a
    // reclosing takes off them is read as the change of these.
    std::map<qint64, std::pair<qint64, qint64>> documentFigures(qint64 order) const {
        std::map<qint64, std::pair<qint64, qint64>> out;
        for (const QVariantList& p :
             db().rows("SELECT Codigo, Juros FROM Pagamentos WHERE CodOs = ?", {order})) {
            const QVariantList args{p[0]};
            out[p[0].toLongLong()] = {
                std::max(sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE "
                                  "CodPagamento = ?",
                                  args),
                         sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM Fiados WHERE CodPagamento = ?",
                                  args)),
                cents(p[1])};
        }
        return out;
    }

    // A reclosing of an order whose items now charge less than its earlier
    // closings did (an item taken off): refused with a message and nothing
    // written, or closed with the client owing no more than the order charges
    // (the earlier documents still open lowered).
    void lessThanCharged(qint64 order, qint64 total, bool closedNow,
                         const QVariantList& lastRows,
                         const std::map<qint64, std::pair<qint64, qint64>>& before) {
        sync_ = true;
        closing_ = nullptr;
        const qint64 written = sqlNumber(
            "SELECT (SELECT COUNT(*) FROM Cheques WHERE Codigo > ?) + (SELECT COUNT(*) "
            "FROM Fiados WHERE Codigo > ?) + (SELECT COUNT(*) FROM ContasReceber WHERE "
            "Codigo > ?) + (SELECT COUNT(*) FROM Pagamentos WHERE Codigo > ?)",
            lastRows);
        if (!closedNow) {
            if (boxes_.seen.isEmpty())
                problem(QStringLiteral("the reclosing of order %1 (items %2, its closings charged "
                                       "%3) was refused without a word")
                            .arg(order)
                            .arg(total)
                            .arg(record.settles(order)));
            if (written)
                problem(QStringLiteral("the refused reclosing of order %1 wrote %2 documents")
                            .arg(order)
                            .arg(written));
            return;
        }
        record.closedOnce.insert(order);
        record.planCut(order, total);
        // What was typed on each payment's documents by hand before the
        // reclosing.
        std::map<qint64, qint64> typedBefore;
        for (const auto& [p, r] : record.payments)
            if (r.order == order && !r.payable) typedBefore[p] = std::max<qint64>(0, r.whole - r.base);
        // What each payment asked before it (its documents as typed over,
        // less what was written off): a sale beside receivables typed down or
        // a remainder deleted still names the old whole, which the payment no
        // longer asks.
        std::map<qint64, qint64> askedBefore;
        for (const auto& [p, r] : record.payments)
            if (r.order == order && !r.payable) askedBefore[p] = std::max<qint64>(0, r.whole);
        // The record follows the documents as they now stand, before what
        // they still ask is read from it: a document the reclosing lowered
        // no longer counts as missing from the books (a payment whose rest
        // is a receivable reopened with its money still in a book asks
        // nothing once its other documents are cut). A reclosing only lowers:
        // a payment whose receivables stand below its cheque (a remainder
        // deleted, forgiven) keeps what they stand for, and a cheque is never
        // lowered, so the cheque's amount never brings the forgiven part back.
        for (auto& [p, r] : record.payments)
            if (r.order == order && !r.payable) {
                const QVariantList args{p};
                // A sale whose receivables were typed down below it (a
                // write-off, which the record holds as its whole below what
                // its closing wrote) asks what they ask: the reclosing cuts both by
                // the same amount and the write-off stays written off (the
                // client owes the order's new charge less it), so the sale,
                // still above them by the write-off, is no measure of what
                // the payment asks; a receivable raised above its sale asks
                // its raise, as the larger of the two.
                const qint64 receivablesDocs =
                    sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE "
                             "CodPagamento = ?",
                             args);
                const qint64 saleDocs =
                    sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM Fiados WHERE CodPagamento = ?",
                             args);
                const bool saleWrittenOff =
                    receivablesDocs > 0 && receivablesDocs < saleDocs && r.whole < r.base;
                const qint64 docs = std::max(
                    {receivablesDocs, saleWrittenOff ? receivablesDocs : saleDocs,
                     sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM Cheques WHERE CodPagamento = ?",
                              args)});
                // (A document lowered to nothing counts as nothing: a sale so
                // lowered and paid, un-marked and marked again, brings in
                // nothing. A payment of no document, cash, keeps its money.)
                const bool documents =
                    sqlNumber("SELECT (SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento = "
                              "?) + (SELECT COUNT(*) FROM Fiados WHERE CodPagamento = ?) + "
                              "(SELECT COUNT(*) FROM Cheques WHERE CodPagamento = ?)",
                              {p, p, p}) > 0;
                if (docs > 0 || documents) r.whole = std::min(r.whole, docs);
            }
        // A cheque is the client's own paper: not lowered, it counts with the
        // money received, whose excess the closing's message shows. Each
        // payment counts no more than it asks: money the operator posted
        // again ("… Lançar novamente?" answered Yes) pays no other payment,
        // as the bounds after every step and a reclosing that charges more
        // hold it.
        qint64 received = 0;
        {
            std::map<qint64, qint64> holds;
            for (const auto& [p, r] : record.payments)
                if (r.order == order && !r.payable) holds[p] = record.books.ofPayment(p);
            // (A cheque whose receivable was settled is in the books already:
            // only what of it is not there is held in paper.)
            for (const QVariantList& c : db().rows(
                     "SELECT DISTINCT CodPagamento FROM Cheques WHERE IFNULL(Pago, 0) = 0 AND "
                     "CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
                     {order}))
                holds[c[0].toLongLong()] += paperHeld(c[0].toLongLong());
            for (const auto& [p, money] : holds) {
                const auto r = record.payments.find(p);
                received += r == record.payments.end()
                                ? money
                                : std::min(money, std::max<qint64>(0, r->second.whole));
            }
        }
        // Of it, what pays for the order's items: per payment at most what
        // its closing wrote (less what a reclosing lowered). What was typed
        // on its documents by hand above that (a receivable raised, a cheque
        // corrected) and then received is what the client owed on that
        // document, but never counts as paid at a reclosing, so it is no
        // money to give back either.
        // A receivable the operator settled with its posting unticked was
        // paid all the same (the money is outside the books, not owed any
        // more): it came in at what it was settled, as cameIn counts it, a
        // part typed off before being no money (seed 56684: 27,27 and 27,28
        // in the books and a receivable typed from 2,28 down to 1,78 and so
        // settled, on an order reclosed at 50,00 with 6,42 typed on another
        // receivable by hand and not come in: the 6,33 above pays that much
        // of the raise and 0,09 of it is still asked, nothing to give back).
        const auto settledOf = [](qint64 p) {
            return sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE "
                            "CodPagamento = ? AND IFNULL(Pago, 0) <> 0",
                            {p});
        };
        std::map<qint64, qint64> held;
        for (const auto& [p, r] : record.payments)
            if (r.order == order && !r.payable) held[p] = record.books.ofPayment(p);
        for (const QVariantList& c : db().rows(
                 "SELECT DISTINCT CodPagamento FROM Cheques WHERE IFNULL(Pago, 0) = 0 AND "
                 "CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
                 {order}))
            held[c[0].toLongLong()] += paperHeld(c[0].toLongLong());
        // (Money or paper held already counts what settled it: the larger.)
        for (auto& [p, money] : held) money = std::max(money, settledOf(p));
        qint64 receivedForItems = 0;
        for (const auto& [p, money] : held) {
            const auto r = record.payments.find(p);
            receivedForItems += r == record.payments.end()
                                    ? money
                                    : std::min(money, std::max<qint64>(0, r->second.base));
        }
        // What the client paid to pay later (the interest of cheques held
        // and of payments wholly paid) is no payment for the items. A
        // receivable settled with its posting unticked paid its interest as
        // it paid its charge, its money outside the books (counted above as
        // what settled it): say a booklet instalment of 33,46 carrying 2,76
        // so settled beside 26,16 in Banco 02 of another carrying 2,16, on
        // an order reclosed at 54,70: 59,62 paid 54,70 of items and 4,92 of
        // interest, nothing above the items (seed 67676).
        qint64 interestHeld = 0;
        for (const QVariantList& p :
             db().rows("SELECT Codigo, Juros FROM Pagamentos WHERE CodOs = ?", {order})) {
            const qint64 code = p[0].toLongLong();
            const auto known = record.payments.find(code);
            const qint64 paid = std::max(record.books.ofPayment(code), settledOf(code));
            if (sqlNumber("SELECT COUNT(*) FROM Cheques WHERE CodPagamento = ?", {code}) ||
                (known != record.payments.end() && paid > 0 && paid >= known->second.whole))
                interestHeld += cents(p[1]);
            // An instalment paid in part (a remainder still open) paid its
            // interest along with its charge: each instalment asks its share
            // of the charge and its interest together, so what came in on it
            // carries its interest in proportion (rounded down), and only the
            // rest of it paid for the items. (Say 41,19 in on an instalment
            // of 41,36 carrying 3,42: 3,40 of it was interest.)
            else if (const auto r = record.payments.find(code);
                     r != record.payments.end() && !r->second.payable && paid > 0 &&
                     r->second.whole > 0)
                interestHeld += cents(p[1]) * std::min(paid, r->second.whole) / r->second.whole;
        }
        const qint64 open = openDocuments(order, true);
        // Money to give back is only what came in above what the order now
        // charges (its first closing's discount counted as come in): a
        // write-off is no money received. Yet a write-off the reclosing does
        // not take stays let go, so the order charges that much less and the
        // money above it goes back too (writeOffKept: at most that).
        // The order never charges less than nothing: a discount above the
        // items it now has makes its price nothing, and what of the discount
        // is left over is no money that came in.
        const qint64 discount = valueOr(record.discount, order);
        const qint64 price = std::max<qint64>(0, total - discount);
        if (judging())
            if (const qint64 said = givenBack(),
                most = std::max<qint64>(0, cameIn_ - price) + writeOffKept_;
                said > most)
                problem(QStringLiteral("order %1 reclosed with items of %2 gives back %3; %4 came "
                                       "in for it (discount %5), %6 above what it now charges "
                                       "(%7 of its write-offs may stay)")
                            .arg(order)
                            .arg(total)
                            .arg(said)
                            .arg(cameIn_)
                            .arg(valueOr(record.discount, order))
                            .arg(most - writeOffKept_)
                            .arg(writeOffKept_));
        // The price the order now makes carries the interest of the plan
        // that would charge it had none of the money come in (interestKept):
        // money received up to it is no money to give back, even when the
        // instalments that carried that interest were the ones cut away.
        // What was typed on the order's documents by hand before it, and has
        // not come in on them, is owed all the same, whichever document it
        // was typed on: money received above the items pays it first, so it
        // is no money to give back while what it leaves of the raise is
        // still asked (a document cut in the place of money received keeps
        // that much open), the money kept and the raise still asked making
        // the raise to the cent.
        // The first closing's discount counts as come in here as it does for
        // the money given back above: the order's price is its items less
        // that discount, so money and discount together above the items pay
        // a raise first (seed 50100: 61,62 received and 6,48 of discount on
        // an order of 129,70 reclosed at 54,70, a receivable of it raised by
        // 15,39 by hand: the 13,40 above pays that much of the raise and 1,99
        // of it is still asked, nothing to give back).
        // A discount above the items pays no raise either: it was never
        // money, and the price stops at nothing (seed 74126: an order of
        // 141,45 sold on the client's account with 8,48 off, nothing of it
        // paid, reclosed at 91,45 and again at 8,15: the account falls to
        // nothing and nothing came in, so nothing is to be given back; the
        // 0,33 of discount left over was counted as money above the items).
        // The interest of the order's price is also its plans' at their own
        // rates on what it still charges, as the bounds after every step
        // count it: the payments' rows carry less once a reversal after a
        // lower reclosing has split the interest between them anew, and the
        // price does not fall with that (seed 75463: a booklet of 50,14 and
        // 50,13, each carrying 1,46, on an order of 97,35 cut to 50,00, both
        // paid; the second's settlement reversed reopens it for 1,36 of
        // interest alone, the first left with 50,10 of charge and 0,04 of
        // interest. Reclosed again at 50,00 the price is 51,50: the 50,14
        // in is below it, nothing is to be given back and the 1,36 may be
        // let go; counting only the 0,04 the first payment's row carries
        // called 0,10 of it money above the items).
        const qint64 aboveItems =
            receivedForItems -
            std::max({interestHeld, interestKept_, record.planInterest(order)}) - price;
        // What came in of a raise is the payment's money above what it pays
        // for the items, measured against the same charge as above: never
        // below nothing. A payment whose raise an earlier reclosing cut in
        // the place of money above the price, the rest asked again on it,
        // reads a charge below nothing (what that money paid of the raise
        // stays typed on), which brought no money in (seed 74597: an
        // instalment of 8,00 typed up by 66,27, 54,00 of it so paid and
        // 6,74 asked again, its 13,53 then reversed out and the order closed
        // again 6,00 lower: 52,00 above the items pays that much of the
        // 66,27 and 14,27 is asked, not 46,00 of it counted as come in).
        qint64 typedOn = 0;
        for (const auto& [p, typed] : typedBefore) {
            const auto r = record.payments.find(p);
            const qint64 came =
                r == record.payments.end()
                    ? 0
                    : std::max<qint64>(0, std::max(record.books.ofPayment(p), settledOf(p)) -
                                              std::max<qint64>(0, r->second.base));
            typedOn += std::max<qint64>(0, typed - came);
        }
        // What is still asked of the raises counts a cheque's too: the
        // paper held is received money above, yet a cheque raised after its
        // receivable was settled asks its raise on the paper alone, beyond
        // what it holds (seed 70103: a cheque cleared at 43,24 typed up to
        // 56,19 and down to 43,27, a receivable raised by 12,17, the order
        // reclosed at 75,00 with 86,47 in: the 11,47 above pays that much
        // of the 12,20 typed on, and 0,70 on the receivable and 0,03 on the
        // cheque are still asked, nothing to give back). A cheque's
        // receivable raised above the paper asks its raise beyond the paper
        // too: the payment asks the larger of the two (seed 95516: an order
        // reclosed at 69,40 with 29,85 in cash and two cheques of 29,85
        // held, 30,00 typed on the sale's receivable and 30,00 on a cheque's:
        // the 20,15 above pays that much of the 60,00, and 9,85 on the sale
        // and 30,00 beyond the paper are still asked, nothing to give back).
        // (A sale part of whose receivables was settled without a posting
        // asks only what that settlement leaves: the money above counts the
        // settled part as received (seed 95516: a sale of 9,85 with 1,29
        // settled off the books and 8,56 left on its remainder, 21,44 above
        // paying that much of a raise of 30,00).)
        qint64 stillAsked = openDocuments(order, true, true);
        for (const QVariantList& c : db().rows(
                 "SELECT CodPagamento, SUM(Valor) FROM Cheques WHERE IFNULL(Pago, 0) = 0 AND "
                 "CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?) "
                 "GROUP BY CodPagamento",
                 {order})) {
            const qint64 p = c[0].toLongLong();
            const auto r = record.payments.find(p);
            if (r == record.payments.end() || r->second.payable) continue;
            const qint64 lacks = std::max<qint64>(
                0, r->second.whole - std::max(record.books.ofPayment(p), settledOf(p)));
            const qint64 asks = std::max(
                cents(c[1]), sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE "
                                      "CodPagamento = ? AND IFNULL(Pago, 0) = 0",
                                      {p}));
            // (A settlement of its receivable counts the paper among what it
            // settled: only the paper beyond that still stands for what is
            // asked (seed 95516: a cheque of 29,85 held, its receivable typed
            // up to 46,52 and 39,71 of it settled, 6,81 still asked).)
            const qint64 paperBeyond = std::max<qint64>(0, paperHeld(p) - settledOf(p));
            stillAsked += std::max<qint64>(0, std::min(lacks, asks) - paperBeyond);
        }
        // A write-off the reclosing leaves forgiven (writeOffKept: at most
        // that) lowers the price the client pays as it does the money to
        // give back, so the money above the price is that much more, and
        // pays that much more of the raises (seed 74750: a cheque's
        // receivable typed down from 23,15 to 10,94, the lines its closing
        // charged for rising from 65,00 to 84,96, so its 12,21 stays let go;
        // 102,13 held, the order reclosed at 84,96 with 1,30 off and 1,91 of
        // interest: 16,56 above before the write-off and 28,77 after it pay
        // that much of the 30,00 typed on the sale, 1,23 still asked).
        const qint64 forgivenAbove =
            std::clamp<qint64>(typedOn - stillAsked - aboveItems, 0, writeOffKept_);
        const qint64 aboveThePrice = aboveItems + forgivenAbove;
        // The plans' interest above is each plan's share rounded up, a cent
        // of slack per plan: where that bound is what set the money above,
        // the program's own rounding may keep up to that much less interest
        // and so pay that much more of the raise (seed 77651: a booklet of
        // three carrying 5,22 on 87,05 cut to 62,05 keeps 3,72 of interest;
        // the bound says 3,73, so 24,22 above against the 24,23 that paid
        // the raise of 30,00 with 5,77 still asked).
        qint64 roundingSlack = 0;
        if (const qint64 byPlans = record.planInterest(order),
            other = std::max(interestHeld, interestKept_);
            byPlans > other) {
            qint64 plans = 0;
            if (const auto it = record.plans.find(order); it != record.plans.end())
                for (const Record::Plan& p : it->second) plans += p.interest > 0 ? 1 : 0;
            roundingSlack = std::min(byPlans - other, plans);
        }
        const bool paysARaise = aboveThePrice <= typedOn &&
                                stillAsked + aboveThePrice <= typedOn &&
                                stillAsked + aboveThePrice + roundingSlack >= typedOn;
        if (aboveItems > 0 && !paysARaise &&
            !boxes_.seen.join(' ').contains(QStringLiteral("devolver")))
            problem(QStringLiteral("order %1 reclosed with items of %2 below what it received (%3) "
                                   "without saying so (discount %4)")
                        .arg(order)
                        .arg(total)
                        .arg(receivedForItems - interestHeld)
                        .arg(discount));
        const qint64 allowed = total + (record.interest.count(order) ? record.interest.at(order) : 0) +
                               (record.raised.count(order) ? record.raised.at(order) : 0);
        // What the reclosing gives back is no longer held: the rest of a
        // raise typed by hand that money already paid part of stays asked on
        // its document at a later reclosing for less, while what came in
        // above the order's new charge and the raises paid is given back
        // (seed 74597: an instalment typed up by 60,00, 50,20 of it paid by
        // money above the price and 9,80 asked again; the order taken down
        // from 54,00 to 48,00 cuts the 4,20 of charge open beside the raise
        // and gives back 1,80, the 9,80 still asked with 98,70 held, which
        // counted the 1,80 as still held judged too much).
        if (open > 0 && open + received - givenBack() > allowed)
            problem(QStringLiteral("order %1 reclosed with items of %2 (its closings charged %3): "
                                   "its documents still ask %4 with %5 received (%6)")
                        .arg(order)
                        .arg(total)
                        .arg(record.settles(order))
                        .arg(open)
                        .arg(received)
                        .arg(boxes_.seen.join(" / ")));
        // What the payments settle of the order falls by what was taken off
        // their documents, less the interest that went with it: money
        // received and cheques held stay what they settle, so the order
        // counts as paid above its new total by what they hold above it.
        // A payment whose documents are lowered until nothing of them is
        // open loses what was typed on them by hand too: that was no charge
        // of the order, so what it settles falls by what was taken off less
        // the interest and that amount (what was received on it stays paid).
        qint64 cut = 0, interestCut = 0, typedCut = 0, raiseKept = 0;
        // Money received above the items that pays such a raise keeps it
        // owed, paid, and pays for none of the items: the raise is no more
        // let go than money is given back for it (seed 67470: an order of
        // 186,00 with 30,00 typed on its third instalment, reclosed at
        // 111,00 with 3,92 of interest, the price 114,92; 45,83 in the bank,
        // 88,55 in cash and the second instalment settled for 23,38 with
        // nothing in the books stand above it, so the third is cut to
        // nothing and the 30,00 is paid out of that money and stays owed:
        // 144,92 in all. The second's settlement then reversed reopens it
        // for 10,54, 144,92 less the 134,38 the books hold. Counting the
        // raise as gone with its instalment allowed 114,92, below what the
        // books hold, so any asking was judged too much.)
        // Whether that money stood in for the raise's document, or the
        // document's charge was lowered with no money in its place and the
        // raise goes with it, is read from what the order's payments say
        // their money paid of raises at this reclosing, never more than the
        // money above the items nor the raise (seed 67492: 4,52 typed on a
        // remainder cut with 12,88 given back, nothing said paid: let go as
        // before). A raise on a payment with a cheque held goes with the
        // cheque given back, as before.
        const qint64 raisesPaid = sqlCents(
            "SELECT IFNULL(SUM(AjustePago), 0) FROM Pagamentos WHERE CodOs = ?", {order});
        // Where the money above the price and what the documents still ask
        // make the raise to the cent (paysARaise), none of it was let go,
        // whatever the payments say paid: a payment whose own money, once
        // the reclosing lowered its charge in the place of money held above
        // the price, holds its raise says nothing paid of it, and the rest
        // is asked on another payment's document left open (seed 76311: an
        // order of 141,45 reclosed at 91,45, 35,09 typed on an instalment
        // that had 40,86 in; its open 29,59 was cut in the place of a cheque
        // held, the older instalment cut from 35,36 to 14,95: the 14,64
        // above the price and the 14,95 asked are the 29,59 of the raise
        // not come in, and 126,54 is owed with 111,59 in).
        qint64 raisePaidByAbove =
            paysARaise ? typedOn
                       : std::min(std::clamp<qint64>(aboveThePrice, 0, typedOn),
                                  std::max<qint64>(0, raisesPaid - valueOr(raisesPaidSeen_, order)));
        raisesPaidSeen_[order] = raisesPaid;
        if (qEnvironmentVariableIsSet("VELUTRA_MONEY_DUMP"))
            qInfo("  reclosing: raises typed %lld asked %lld above items %lld above price %lld "
                  "pays %d said paid %lld paid by above %lld",
                  typedOn, stillAsked, aboveItems, aboveThePrice, int(paysARaise),
                  raisesPaid, raisePaidByAbove);
        const auto now = documentFigures(order);
        for (const auto& [p, was] : before) {
            const auto it = now.find(p);
            if (it == now.end()) continue;
            // What the reclosing took off what the payment asks: its
            // documents, never above what it asked before and after (a stale
            // sale brought down to its receivables is no lowering).
            const auto asked = record.payments.find(p);
            const bool known = asked != record.payments.end() && !asked->second.payable &&
                               askedBefore.count(p);
            const qint64 interest = was.second - it->second.second;
            // A booklet's instalment still open after the one cut whole may
            // carry more interest than before: the plan's interest is worked
            // on the plan's new figures and rounded once, and an instalment
            // typed down by hand and cut whole takes all its interest with it
            // (its write-off carried none), so the plan's interest left over
            // lands on the next instalment still open. That instalment then
            // asks more by just that interest: no lowering of what the order
            // charges (the interest cut counts it as interest come back), so
            // its document counts at what it now asks, not clipped at what it
            // asked before, or the documents would seem to have lost that
            // interest twice over (once clipped, once in the interest).
            const qint64 risen = known ? std::max<qint64>(0, -interest) : 0;
            const qint64 docs =
                known ? std::min(was.first, askedBefore.at(p)) -
                            std::min(it->second.first,
                                     std::max<qint64>(0, asked->second.whole) + risen)
                      : was.first - it->second.first;
            cut += docs;
            interestCut += interest;
            auto r = record.payments.find(p);
            if (r == record.payments.end() || r->second.payable) continue;
            qint64 typed = typedBefore.count(p) ? typedBefore.at(p) : 0;
            qint64 off = 0;
            // (Money in pays what the closing charged first, as `received`
            // counts it: what is left open of a raised document is the raise
            // first, so a cut no larger than the raise is all raise, though
            // the payment's interest falls with the price beside it.)
            if (docs > 0 && typed > 0 && openOfPayment(p) == 0) {
                off = std::min(typed, docs);
                const qint64 paid = paperHeld(p) > 0 ? 0 : std::min(off, raisePaidByAbove);
                raisePaidByAbove -= paid;
                raiseKept += paid;
                typedCut += off;
                typed -= off;
            }
            // Its closing's amount falls only by what this reclosing took off
            // it (beyond what was typed on): a receivable typed down by hand
            // is no lowering by a reclosing, and once a reopening brings it
            // back to what the closing wrote, that amount is the closing's
            // own charge, not typed on.
            r->second.base = std::max(r->second.whole - typed,
                                      r->second.base - std::max<qint64>(0, docs - off));
            // (The interest it now carries above what it asked is asked of the
            // client on its document as the closing wrote it: no hand raise.)
            if (risen > 0) {
                const qint64 up = std::max<qint64>(
                    0, std::min(r->second.whole + risen, it->second.first) - r->second.whole);
                r->second.whole += up;
                r->second.base += up;
            }
        }
        if (record.raised.count(order))
            record.raised[order] =
                std::max<qint64>(0, record.raised[order] - (typedCut - raiseKept));
        cut -= typedCut;
        const qint64 charged = record.settles(order);
        // Interest may fall by more than went with the documents: the plans'
        // interest follows the price the order now makes, whether their money
        // came in or not, and what they carried above it is money paid for
        // the order (what each payment asks is unchanged). Never by more than
        // the part of the charge that went at the dearest of the payments'
        // rates, a cent a payment aside for the rounding: each rate as the
        // closing that made the payment wrote it (its interest over what its
        // documents asked without it), never read again from the rows an
        // earlier reclosing or reopening repriced (interest turned into what
        // they settle), nor from documents a raise typed by hand swelled (a
        // raise bears no interest).
        const qint64 gone = std::max<qint64>(0, charged - total);
        qint64 mostInterest = 0;
        for (const auto& [p, was] : before)
            if (const auto r = record.payments.find(p);
                r != record.payments.end() && r->second.planInterest > 0 &&
                r->second.planCharge > 0)
                mostInterest = std::max<qint64>(
                    mostInterest, (r->second.planInterest * gone + r->second.planCharge - 1) /
                                      r->second.planCharge);
        // (VELUTRA_MONEY_DUMP: the figures the reclosing is judged on.)
        if (qEnvironmentVariableIsSet("VELUTRA_MONEY_DUMP")) {
            for (const auto& [p, was] : before)
                qInfo("  reclosing: payment %lld was (%lld, %lld) now (%lld, %lld) typed %lld", p,
                      was.first, was.second, now.count(p) ? now.at(p).first : -1,
                      now.count(p) ? now.at(p).second : -1, valueOr(typedBefore, p));
            qInfo(
                "  reclosing: order %lld total %lld charged %lld interest %lld cut %lld "
                "interestCut %lld "
                "mostInterest %lld",
                order, total, charged, valueOr(record.interest, order), cut, interestCut,
                mostInterest);
        }
        // (The interest of a payment that neither asks nor holds anything, its
        // documents brought to nothing, none of its money in a book and no
        // cheque of it held as paper, is no charge to the client: its going
        // changes nothing the client pays.)
        qint64 deadInterest = 0;
        for (const auto& [p, was] : before)
            if (const auto it = now.find(p);
                it != now.end() && was.first <= 0 && it->second.first <= 0 &&
                record.books.ofPayment(p) == 0 && paperHeld(p) == 0)
                deadInterest += std::max<qint64>(0, was.second - it->second.second);
        const qint64 liveCut = interestCut - deadInterest;
        const bool repricedTooFar =
            liveCut > cut &&
            liveCut > std::min(valueOr(record.interest, order),
                               mostInterest + static_cast<qint64>(before.size()));
        if (cut - interestCut > charged - total || cut < 0 || interestCut < 0 || repricedTooFar)
            problem(QStringLiteral("the reclosing of order %1 (items %2, its closings charged %3) "
                                   "took %4 off its documents, %5 of it interest")
                        .arg(order)
                        .arg(total)
                        .arg(charged)
                        .arg(cut)
                        .arg(interestCut));
        // (The money that paid a raise kept owed pays for none of the items.)
        record.charged[order] = std::max(total, charged - (cut - interestCut) - raiseKept);
        record.interest[order] -= interestCut;
    }

    // ---- settling ----

    // The settling dialog as the accounts window opens it on the receivable,
    // filled and saved. Whether "… Lançar novamente?" must be asked, and what
    // must reach the book, follow from the walk's own record: the question
    // when some of the amount is in a book already (the row's own money, or
    // its payment misses less than the amount there); the book gets what is
    // missing (all of it after Yes).
    void settle(const Action& a, bool partial) {
        const qint64 code = pick(kOpenReceivables, a.r[0]);
        if (!code) return;
        const qint64 open = sqlCents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {code});
        const qint64 p = paymentOfRow("ContasReceber", code);
        const QDate date = today().addDays(static_cast<int>(a.r[1] % 21) - 10);
        qint64 paid = open;
        if (partial) {
            if (open <= 0) return;
            paid = chance(a.r[2] / 100, 20)
                       ? open
                       : 1 + static_cast<qint64>(a.r[2] % static_cast<quint32>(open));
        }
        const bool postBook = !chance(a.r[3], 15);
        const int book = static_cast<int>(a.r[4] % 3);
        const bool yes = sim() || chance(a.r[3] / 100, 15);
        const bool known = p > 0 && record.payments.count(p) && !record.payments.at(p).apart &&
                           !record.payments.at(p).payable;
        const qint64 own = record.ownMoney[code];
        const qint64 posted = p > 0 ? record.books.ofPayment(p) : 0;
        const qint64 missing = record.missing(p);
        const bool mustAsk = postBook && paid > 0 && posted > 0 && (own > 0 || missing < paid);
        const qint64 toBook = !postBook ? 0
                              : (mustAsk && yes)
                                  ? paid
                                  : std::max<qint64>(0, std::min(paid - own, missing));
        const qint64 otherOpen =
            p > 0 ? sqlNumber(
                        "SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento = ? AND "
                        "Codigo <> ? AND IFNULL(Pago, 0) = 0",
                        {p, code})
                  : 1;
        const bool makesWhole = paid == open && otherOpen == 0;
        const qint64 debtBefore =
            p > 0 ? sqlCents(
                        "SELECT SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)) FROM ContaFiado "
                        "WHERE CodPagamento = ?",
                        {p})
                  : 0;

        auto* dlg = Forms::show<frmMoviContasPRBaixa>();
        dlg->target(code, Accounts::DescribeReceivable(db(), code));
        const QString typed = PtBr::date(date);
        dlg->findChild<QTabWidget*>(QStringLiteral("tabPagto"))->setCurrentIndex(partial ? 1 : 0);
        if (partial) {
            dlg->findChild<QLineEdit*>(QStringLiteral("txtDataPagto"))->setText(typed);
            dlg->findChild<QLineEdit*>(QStringLiteral("txtValor"))
                ->setText(PtBr::formatUnits(paid, 2));
            dlg->findChild<QLineEdit*>(QStringLiteral("txtNovaData"))
                ->setText(PtBr::date(today().addDays(a.r[2] % 45)));
        } else {
            dlg->findChild<QLineEdit*>(QStringLiteral("txtVencimento"))->setText(typed);
        }
        dlg->findChild<QCheckBox*>(QStringLiteral("chkCaixa"))->setChecked(postBook);
        static const char* options[] = {"optCaixa", "optBanco1", "optBanco2"};
        dlg->findChild<QRadioButton*>(QString::fromLatin1(options[book]))->setChecked(true);
        const bool failing = armRead(a, QString::fromLatin1(kBooks[(book + 1) % 3])) ||
                             (toBook > 0 ? arm(a, QString::fromLatin1(kBooks[book]))
                                         : arm(a, QStringLiteral("ContasReceber"), "UPDATE"));
        boxes_.clear();
        boxes_.againAnswer = yes ? MsgResult::Yes : MsgResult::No;
        dlg->findChild<QPushButton*>(QStringLiteral("btnSalvar"))->click();
        QCoreApplication::processEvents();
        const bool saved = !Forms::isOpen(QStringLiteral("frmMoviContasPRBaixa"));
        if (failing) {
            failureShown_ = boxes_.warned;
            return;
        }
        if (!saved) {
            problem(QStringLiteral("the settlement of receivable %1 was refused: %2")
                        .arg(code)
                        .arg(boxes_.seen.join(" / ")));
            sync_ = true;
            return;
        }
        if (!known) {
            sync_ = true;
            return;
        }
        // (A receivable of nothing may be asked about or not.)
        if (boxes_.askedAgain != mustAsk && paid > 0)
            problem(QStringLiteral("settling receivable %1 (payment %2, its own money in the books "
                                   "%3, the payment's %4 of %5) %6 \"… Lançar novamente?\"")
                        .arg(code)
                        .arg(p)
                        .arg(own)
                        .arg(posted)
                        .arg(record.payments.at(p).whole)
                        .arg(mustAsk ? "did not ask" : "asked"));
        if (boxes_.askedAgain == mustAsk) {
            expected_.post(book, date, toBook, p);
            record.ownMoney[code] += toBook;
        } else {
            sync_ = true;  // the figures follow from the other answer; the fault is reported
        }
        // A partial settlement leaves its remainder open, in the payment.
        if (partial && paid < open &&
            sqlNumber("SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento = ? AND Codigo <> ? "
                      "AND IFNULL(Pago, 0) = 0 AND Valor BETWEEN ? AND ?",
                      {p, code, PtBr::fromCents(open - paid) - 0.001,
                       PtBr::fromCents(open - paid) + 0.001}) == 0)
            problem(QStringLiteral("the partial settlement of receivable %1 left no remainder of "
                                   "%2 open in payment %3")
                        .arg(code)
                        .arg(open - paid)
                        .arg(p));
        if (makesWhole) {
            const qint64 stillOpen = sqlNumber(
                "SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento = ? AND IFNULL(Pago, 0) = 0",
                {p});
            const qint64 saleOpen = sqlNumber(
                "SELECT COUNT(*) FROM Fiados WHERE CodPagamento = ? AND IFNULL(Pago, 0) = 0", {p});
            const qint64 debt = sqlCents(
                "SELECT SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)) FROM ContaFiado "
                "WHERE CodPagamento = ?",
                {p});
            if (stillOpen || saleOpen)
                problem(QStringLiteral("receivable %1 settled%2 for the whole open %3: payment %4 "
                                       "still has %5 receivables and %6 sales unpaid")
                            .arg(code)
                            .arg(partial ? " in part" : "")
                            .arg(open)
                            .arg(p)
                            .arg(stillOpen)
                            .arg(saleOpen));
            if (debtBefore > 0 && debt != 0)
                problem(QStringLiteral("payment %1 made whole by receivable %2; the client's "
                                       "account still holds %3 of its debt")
                            .arg(p)
                            .arg(code)
                            .arg(debt));
        }
    }

    // ---- cheques and sales ----

    // frmMoviCheques::Lista_KeyDown, key P.
    void toggleCheque(const Action& a) {
        const qint64 code = pick(kAllCheques, a.r[0]);
        const auto c = ReceivedCheques::find(db(), code);
        if (!c) return;
        toggle(a, {"Cheques", "clearing cheque", "un-clearing cheque",
                   "the cheque"},
               code, c->cleared, [&] { return !ReceivedCheques::standingEntry(db(), *c); },
               [&](bool post, bool reverse) {
                   return ReceivedCheques::toggleCleared(db(), *c, post, today(), reverse);
               });
    }

    // frmMoviFiados::Lista_KeyDown, key P.
    void toggleSale(const Action& a) {
        const qint64 code = pick(kAllSales, a.r[0]);
        const auto s = CreditSales::find(db(), code);
        if (!s || s->codOs == 0 || !CreditSales::orderExists(db(), s->codOs)) return;
        // (As frmMoviFiados asks: not when the money stands in a book, nor
        // when the marking brings nothing in and nothing is in a book.)
        toggle(a, {"Fiados", "marking sale", "unmarking sale", "the sale", true}, code,
               s->paid,
               [&] {
                   return !CreditSales::standingEntry(db(), *s) &&
                          CreditSales::toPost(db(), *s) != 0;
               },
               [&](bool post, bool reverse) {
                   return CreditSales::togglePaid(db(), *s, post, today(), reverse);
               });
    }

    // The names a toggle's reports give its row.
    struct ToggleNames {
        const char* table;
        const char* marking;
        const char* unmarking;
        const char* row;
        bool sale = false;
    };
    // What marking a sale of payment `p` brings in: what the payment misses
    // in the books, and once one of its receivables has been settled (into a
    // book or none: the counter took that money) never more than its
    // receivables leave open, the settled parts being the sale's money.
    qint64 saleMissing(qint64 p) const {
        const qint64 missing = record.missing(p);
        const QVariantList args{p};
        const qint64 all = sqlNumber("SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento = ?", args);
        const qint64 open = sqlNumber(
            "SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento = ? AND IFNULL(Pago, 0) = 0", args);
        if (all == 0 || open == all) return missing;
        return std::min(missing, sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE "
                                          "CodPagamento = ? AND IFNULL(Pago, 0) = 0",
                                          args));
    }
    // "P" on a cheque or a sale: marked (with the cash-book posting offered
    // unless the payment's money is wholly in a book) or unmarked (with the
    // reversal offered when the payment has money in the books).
    void toggle(const Action& a, const ToggleNames& n, qint64 code, bool marked,
                const std::function<bool()>& offersPosting,
                const std::function<bool(bool post, bool reverse)>& act) {
        const qint64 p = paymentOfRow(n.table, code);
        const bool known = p > 0 && record.payments.count(p) && !record.payments.at(p).apart &&
                           !record.altered.count(p);
        bool post = false, reverse = false;
        const qint64 missing = n.sale ? saleMissing(p) : record.missing(p);
        const qint64 posted = record.books.ofPayment(p);
        if (!marked) {
            const bool asks = offersPosting();
            if (known && asks != (missing > 0) && record.payments.at(p).whole > 0)
                problem(QStringLiteral("%1 %2 (payment %3 misses %4) %5 the posting")
                            .arg(QString::fromLatin1(n.marking))
                            .arg(code)
                            .arg(p)
                            .arg(missing)
                            .arg(asks ? "offers" : "does not offer"));
            post = asks && (sim() || !chance(a.r[1], 20));
            if (post && missing > 0) {
                expected_.post(0, today(), missing, p);
                if (arm(a, QStringLiteral("Caixa"))) {
                    failureShown_ = !act(post, false);
                    return;
                }
            }
        } else {
            const bool asks = p > 0 && windowFindsMoney(p);
            if (known && asks != (posted != 0))
                problem(QStringLiteral("%1 %2 (payment %3 has %4 in the books) %5 the reversal")
                            .arg(QString::fromLatin1(n.unmarking))
                            .arg(code)
                            .arg(p)
                            .arg(posted)
                            .arg(asks ? "offers" : "does not offer"));
            reverse = asks && (sim() || chance(a.r[1], 70));
            if (reverse) {
                record.reverse(expected_, p, today());
                for (qint64 r : receivablesOf(p)) record.ownMoney[r] = 0;
            }
        }
        if (!known) sync_ = true;
        // What the payment asks before the other side is recorded: its
        // receivables as they stand (a raise typed on them included) or the
        // side itself, never more than it misses in the books; once one of
        // its receivables was settled, what they leave open.
        const QVariantList args{p};
        const auto receivablesOpen = [&] {
            return sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE CodPagamento "
                            "= ? AND IFNULL(Pago, 0) = 0",
                            args);
        };
        const auto sideOpen = [&] {
            return sqlCents(QStringLiteral("SELECT IFNULL(SUM(Valor), 0) FROM %1 WHERE "
                                           "CodPagamento = ? AND IFNULL(Pago, 0) = 0")
                                .arg(QString::fromLatin1(n.table)),
                            args);
        };
        const bool allOpen =
            sqlNumber("SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento = ? AND "
                      "IFNULL(Pago, 0) <> 0",
                      args) == 0;
        const qint64 asked =
            std::min(record.missing(p), allOpen ? std::max(receivablesOpen(), sideOpen())
                                                : receivablesOpen());
        const qint64 inBefore = readLedger().ofPayment(p);
        const auto figuresBefore = paymentFigures(p);
        if (!act(post, reverse)) {
            problem(QString::fromLatin1(n.row) + QLatin1Char(' ') + QString::number(code) +
                    QStringLiteral(" was not toggled"));
            sync_ = true;
            return;
        }
        if (marked) followReopened(p, figuresBefore);
        if (!judging() || p <= 0 || !record.payments.count(p)) return;
        const qint64 brought = readLedger().ofPayment(p) - inBefore;
        if (!marked && post) {
            // A raise is owed whichever side is recorded: what the marking
            // brings in and what it leaves open make what the payment asked.
            const qint64 left = std::max(receivablesOpen(), sideOpen());
            if (brought + left < asked)
                problem(QStringLiteral("%1 %2 brought %3 and leaves %4 open; its payment %5 asked "
                                       "%6 (its receivables as typed)")
                            .arg(QString::fromLatin1(n.marking))
                            .arg(code)
                            .arg(brought)
                            .arg(left)
                            .arg(p)
                            .arg(asked));
        }
        if (marked && n.sale) {
            // Undoing a marking undoes its credit: a sale open again whose
            // money is in no book is owed again on the client's account
            // (as much as it asks, never more than the payment misses).
            const qint64 sale = sideOpen();
            const qint64 inBooks = readLedger().ofPayment(p);
            const qint64 missing =
                std::max<qint64>(0, record.payments.at(p).whole - inBooks);
            const bool onAccount =
                sqlNumber("SELECT COUNT(*) FROM ContaFiado WHERE CodPagamento = ?", args) > 0;
            const bool allOpenNow =
                sqlNumber("SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento = ? AND "
                          "IFNULL(Pago, 0) <> 0",
                          args) == 0;
            if (onAccount && sale > 0 && inBooks == 0 && allOpenNow &&
                accountOwes(p) < std::min(sale, missing))
                problem(QStringLiteral("%1 %2 (payment %3) asks %4 again; the client's account "
                                       "owes %5 on it")
                            .arg(QString::fromLatin1(n.unmarking))
                            .arg(code)
                            .arg(p)
                            .arg(sale)
                            .arg(accountOwes(p)));
        }
    }

    // A payment reopened (a receivable reopened, its cheque un-cleared, its
    // sale un-marked): what the client owes on it is its receivables as the
    // reopening leaves them. Beside a cheque or a sale they stand for the
    // whole of it again, so a remainder deleted before is owed again: the
    // cheque or the sale still asks it.
    // (A sale or cheque of no receivable reopens as its row now stands: a
    // reversal after a reclosing that charged less reopens what the payment
    // still asks; the judgement of the order's documents against what it
    // charges checks that figure.)
    //
    // A reopening after a reclosing that charged less brings the documents
    // down to what the payment still asks: what its closing charged that
    // neither is in a book nor is still asked is no longer paid for by it.
    // What the order's payments settle falls by that, less the interest that
    // goes with it, as a reclosing's lowering takes it (`before`: the
    // payment's documents and interest before the reopening; `forARaise`:
    // they came down for a cheque typed back up).
    void followReopened(qint64 p, std::pair<qint64, qint64> before, bool forARaise = false) {
        if (!record.payments.count(p)) return;
        followLowering(p, before, forARaise);
        if (!receivablesOf(p).empty()) {
            record.payments[p].whole = sqlCents(
                "SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE CodPagamento = ?", {p});
            return;
        }
        for (const char* table : {"Fiados", "Cheques"})
            if (sqlNumber(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CodPagamento = ?")
                              .arg(QLatin1String(table)),
                          {p}) > 0) {
                record.payments[p].whole = sqlCents(
                    QStringLiteral("SELECT IFNULL(SUM(Valor), 0) FROM %1 WHERE CodPagamento = ?")
                        .arg(QLatin1String(table)),
                    {p});
                return;
            }
    }

    void followLowering(qint64 p, std::pair<qint64, qint64> before, bool forARaise = false) {
        PaymentRecord& r = record.payments[p];
        // (A cheque stays as given: its payment keeps its charge.)
        if (r.payable || !r.order ||
            sqlNumber("SELECT COUNT(*) FROM Cheques WHERE CodPagamento = ?", {p}) > 0)
            return;
        const auto now = paymentFigures(p);
        const qint64 cut = before.first - now.first;
        if (cut <= 0) return;
        const qint64 in = std::max<qint64>(0, readLedger().ofPayment(p));
        const qint64 gone = std::clamp<qint64>(r.base - std::max(in, now.first), 0, cut);
        const qint64 interestCut = before.second - now.second;
        // A reclosing that charged less left the interest of the price the
        // order then made (the plans' interest follows what the order still
        // charges): what the order's payments settle above its charge is
        // money paid for it and bears none, so it goes first and takes no
        // interest, though it take what the payment settles below its
        // discount (the interest the reclosing took off is gone already);
        // of this payment, no more than what it settles (its charge without
        // its interest, its discount with it): once that is gone, what goes
        // with it is its interest.
        // (Brought down for a cheque typed back up, the documents make room
        // for part of the cheque's write-off asked again, its charge with
        // its interest: what the payments settle above the order is that
        // write-off, never money that came in, so nothing goes first and
        // the cut takes its interest at the payment's own plan rate.)
        qint64 aboveGone = 0;
        if (!forARaise &&
            sqlNumber("SELECT COUNT(*) FROM OrdemServico WHERE Codigo = ? AND EmAberto = 0",
                      {r.order}) > 0) {
            const qint64 discount = std::max<qint64>(
                0, sqlCents("SELECT IFNULL(Desconto, 0) FROM Pagamentos WHERE Codigo = ?", {p}));
            aboveGone = std::clamp<qint64>(
                record.settles(r.order) -
                    sqlCents("SELECT Valor FROM OrdemServico WHERE Codigo = ?", {r.order}),
                0, std::min(gone, std::max<qint64>(0, r.base - before.second + discount)));
        }
        // The rest of it takes its interest in proportion to what of its
        // charge went (what its closing charged with the interest), a cent
        // aside for rounding.
        const qint64 rest = gone - aboveGone, restBase = r.base - aboveGone;
        const qint64 planDocuments = r.planCharge + r.planInterest;
        const qint64 share =
            forARaise && planDocuments > 0
                ? (gone * r.planInterest + planDocuments / 2) / planDocuments
            : before.second > 0 && restBase > 0 ? (rest * before.second + restBase / 2) / restBase
                                                : 0;
        if (interestCut < 0 || std::abs(interestCut - std::min(share, before.second)) > 1)
            problem(QStringLiteral("payment %1 reopened for %2 less (%3 of its charge neither in "
                                   "a book nor asked) took %4 off its interest of %5")
                        .arg(p)
                        .arg(cut)
                        .arg(gone)
                        .arg(interestCut)
                        .arg(before.second));
        if (gone <= 0) return;
        r.base -= gone;
        record.charged[r.order] -= std::max<qint64>(0, gone - interestCut);
        record.interest[r.order] -= std::max<qint64>(0, interestCut);
    }

    // The payment's documents (receivables, or its sale when more) and the
    // interest it carries, as the file holds them.
    std::pair<qint64, qint64> paymentFigures(qint64 p) const {
        if (p <= 0) return {0, 0};
        const QVariantList args{p};
        return {std::max(sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE "
                                  "CodPagamento = ?",
                                  args),
                         sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM Fiados WHERE CodPagamento = ?",
                                  args)),
                sqlCents("SELECT IFNULL(Juros, 0) FROM Pagamentos WHERE Codigo = ?", args)};
    }

    // Whether the finance windows find the payment's money in the books (the
    // windows' own reading, for the question they ask: plain SQL here).
    static bool windowFindsMoney(qint64 p) { return readLedger().ofPayment(p) != 0; }

    // ---- reopening and payables ----

    // frmMoviContasPR::settleKey on a paid receivable: "Reabrir a conta?" Yes,
    // then the reversal question when its money is in the books. A receivable
    // of a cheque that stands cleared is not reopened (the cheque and its
    // receivable would disagree): refused with a message, nothing changes.
    void reopenReceivable(const Action& a) {
        const qint64 code = pick(kPaidReceivables, a.r[0]);
        if (!code) return;
        const qint64 p = paymentOfRow("ContasReceber", code);
        const bool known = p > 0 && record.payments.count(p) && !record.payments.at(p).apart;
        const bool clearedCheque =
            p > 0 && sqlNumber(
                         "SELECT COUNT(*) FROM Cheques WHERE CodPagamento = ? AND "
                         "IFNULL(Pago, 0) <> 0",
                         {p});
        bool reverse = false;
        if (Accounts::moneyInBooks(db(), Accounts::Table::Receber, code))
            reverse = sim() || chance(a.r[1], 60);
        if (clearedCheque) {
            const auto before = dumpTables();
            const auto done =
                Accounts::Reopen(db(), Accounts::Table::Receber, code, reverse, today());
            if (done.ok || done.error.isEmpty() || dumpTables() != before)
                problem(QStringLiteral("receivable %1 of payment %2 was reopened while its cheque "
                                       "stands cleared")
                            .arg(code)
                            .arg(p));
            sync_ = true;
            return;
        }
        // Reopening a part may reverse that part's money or its whole
        // payment's: the file is followed for it, within what was in.
        sync_ = true;
        const qint64 posted = record.books.ofPayment(p);
        if (reverse && posted != 0 && arm(a, QStringLiteral("Caixa"))) {
            // (Only meaningful when the reversal writes into Caixa.)
            bool intoCaixa = record.books.ofPayment(p, 0) != 0;
            if (!intoCaixa) {
                db().exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.velutra_falha"));
                armed_.clear();
            } else {
                failureShown_ =
                    !Accounts::Reopen(db(), Accounts::Table::Receber, code, reverse, today()).ok;
                return;
            }
        }
        const Ledger before = readLedger();
        const auto figuresBefore = paymentFigures(p);
        const auto done = Accounts::Reopen(db(), Accounts::Table::Receber, code, reverse, today());
        if (!done.ok) {
            problem("receivable " + QString::number(code) + " was not reopened: " + done.error);
            return;
        }
        const Ledger after = readLedger();
        followReopened(p, figuresBefore);
        const qint64 out = before.ofPayment(p) - after.ofPayment(p);
        if (!reverse && out != 0)
            problem(QStringLiteral("receivable %1 reopened without its reversal moved %2 of "
                                   "payment %3")
                        .arg(code)
                        .arg(out)
                        .arg(p));
        if (reverse && known) {
            const qint64 own = record.ownMoney[code];
            if (out != posted && out != own)
                problem(QStringLiteral("receivable %1 reopened with its reversal took %2 out; its "
                                       "payment %3 had %4 in, the receivable's own %5")
                            .arg(code)
                            .arg(out)
                            .arg(p)
                            .arg(posted)
                            .arg(own));
            if (out == posted && posted != own)
                for (qint64 r : receivablesOf(p)) record.ownMoney[r] = 0;
            else
                record.ownMoney[code] = 0;
        }
    }

    // frmMoviContasPR::settleKey on an open payable (one typed by hand first
    // when there is none): the date and amount asked, then "Lançar
    // novamente?" when its earlier exit covers the amount. The exit is what
    // the payable has not taken out yet (all of it after Yes).
    void payPayable(const Action& a) {
        qint64 code = pick(
            "SELECT Codigo FROM ContasPagar WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo", a.r[0]);
        if (!code || chance(a.r[1], 25)) {
            Accounts::Account acc;
            acc.date = today().addDays(-5);
            acc.description = QStringLiteral("FORNECEDOR %1").arg(a.r[1] % 100);
            acc.cents = 1000 + a.r[2] % 50000;
            acc.due = today().addDays(a.r[2] % 30);
            const bool failing = arm(a, QStringLiteral("ContasPagar"));
            const auto done = Accounts::Insert(db(), Accounts::Table::Pagar, acc);
            if (failing) failureShown_ = !done.ok && !done.error.isEmpty();
            return;
        }
        const qint64 value = sqlCents("SELECT Valor FROM ContasPagar WHERE Codigo = ?", {code});
        const qint64 paid = chance(a.r[2], 70) ? value : 100 + a.r[2] % 60000;
        const qint64 p = paymentOfRow("ContasPagar", code);
        const qint64 out = p > 0 ? -record.books.ofPayment(p) : 0;
        const bool mustAsk = out > 0 && out >= paid;
        const bool yes = sim() || chance(a.r[3], 10);
        const bool again = mustAsk && yes;
        const bool post = !mustAsk || again;
        const qint64 exit = !post ? 0 : again ? paid : std::max<qint64>(0, paid - out);
        // Made to fail before the window's first step: whatever it writes on
        // the way must go too.
        const bool failing = armRead(a, QStringLiteral("Banco1")) ||
                             (exit > 0 ? arm(a, QStringLiteral("Caixa"))
                                       : arm(a, QStringLiteral("ContasPagar"), "UPDATE"));
        const bool asks = Accounts::payablePostedBefore(db(), code, paid).has_value();
        if (asks != mustAsk && !failing)
            problem(QStringLiteral("paying payable %1 of %2 (its exit standing %3) %4 \"… Lançar "
                                   "novamente?\"")
                        .arg(code)
                        .arg(paid)
                        .arg(out)
                        .arg(asks ? "asked" : "did not ask"));
        const auto done = Accounts::PayPayable(db(), code, today().addDays(a.r[4] % 5), paid,
                                               today(), !asks || yes, asks && yes);
        if (failing) {
            failureShown_ = !done.ok && !done.error.isEmpty();
            return;
        }
        if (!done.ok) {
            problem("payable " + QString::number(code) + " was not paid: " + done.error);
            sync_ = true;
            return;
        }
        expected_.post(0, today(), -exit, paymentOfRow("ContasPagar", code));
    }

    // frmMoviContasPR::settleKey on a paid payable: reopened, its exit taken
    // back when the operator answers the reversal Yes.
    void reopenPayable(const Action& a) {
        const qint64 code = pick(
            "SELECT Codigo FROM ContasPagar WHERE IFNULL(Pago, 0) <> 0 ORDER BY Codigo", a.r[0]);
        if (!code) return;
        const qint64 p = paymentOfRow("ContasPagar", code);
        bool reverse = false;
        if (Accounts::moneyInBooks(db(), Accounts::Table::Pagar, code)) {
            if (p <= 0 || record.books.ofPayment(p) == 0)
                problem("reopening payable " + QString::number(code) +
                        " offers a reversal of nothing");
            reverse = sim() || chance(a.r[1], 60);
        } else if (p > 0 && record.books.ofPayment(p) != 0) {
            problem("reopening payable " + QString::number(code) +
                    " does not offer the reversal of its exit");
        }
        if (reverse) record.reverse(expected_, p, today());
        const bool failing = reverse ? arm(a, QStringLiteral("Caixa"))
                                     : arm(a, QStringLiteral("ContasPagar"), "UPDATE");
        const auto done = Accounts::Reopen(db(), Accounts::Table::Pagar, code, reverse, today());
        if (failing) {
            failureShown_ = !done.ok && !done.error.isEmpty();
            return;
        }
        if (!done.ok) {
            problem("payable " + QString::number(code) + " was not reopened: " + done.error);
            sync_ = true;
        }
    }

    // ---- alterations ----

    // A receivable's amount changed by `delta` as the alteration window
    // saves it; the record follows: a receivable-only payment's amount is the
    // sum of its receivables; beside a cheque or a sale it stands apart.
    // The change made, 0 when refused.
    qint64 alterAmount(qint64 code, qint64 delta) {
        const auto row = db().rows(
            "SELECT Data, Descricao, Valor, Vencimento FROM ContasReceber WHERE Codigo = ?",
            {code});
        if (row.empty()) return 0;
        Accounts::Account acc;
        acc.date = PtBr::fromDb(row[0][0])->date();
        acc.description = row[0][1].toString();
        acc.cents = std::max<qint64>(1, cents(row[0][2]) + delta);
        acc.due = PtBr::fromDb(row[0][3])->date();
        delta = acc.cents - cents(row[0][2]);
        if (!Accounts::Alter(db(), Accounts::Table::Receber, code, acc).ok) return 0;
        const qint64 p = paymentOfRow("ContasReceber", code);
        if (auto it = record.payments.find(p); record.counter && it != record.payments.end()) {
            // What the client owes on the payment is its documents as they
            // stand: the receivable as typed over.
            it->second.whole += delta;
            record.altered.insert(p);
            if (delta > 0) record.raised[it->second.order] += delta;
        } else if (it != record.payments.end()) {
            const bool beside = sqlNumber(
                                    "SELECT (SELECT COUNT(*) FROM Cheques WHERE CodPagamento "
                                    "= ?) + (SELECT COUNT(*) FROM Fiados WHERE "
                                    "CodPagamento = ?)",
                                    {p, p}) > 0;
            if (beside)
                it->second.apart = true;
            else
                it->second.whole += delta;
        }
        return delta;
    }

    void alterReceivable(const Action& a) {
        const qint64 code = pick(kAllReceivables, a.r[0]);
        if (!code) return;
        const bool open =
            sqlNumber("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?", {code}) == 0;
        if (open && chance(a.r[1], 50)) {
            if (arm(a, QStringLiteral("ContasReceber"), "UPDATE")) {
                failureShown_ = alterAmount(code, static_cast<int>(a.r[2] % 4001) - 2000) == 0;
                return;
            }
            alterAmount(code, static_cast<int>(a.r[2] % 4001) - 2000);
            return;
        }
        const auto row = db().rows(
            "SELECT Data, Descricao, Valor, Vencimento FROM ContasReceber WHERE Codigo = ?",
            {code});
        Accounts::Account acc;
        acc.date = PtBr::fromDb(row[0][0])->date();
        acc.description = row[0][1].toString();
        acc.cents = cents(row[0][2]);
        acc.due = PtBr::fromDb(row[0][3])->date().addDays(static_cast<int>(a.r[2] % 61) - 30);
        const bool failing = arm(a, QStringLiteral("ContasReceber"), "UPDATE");
        const auto done = Accounts::Alter(db(), Accounts::Table::Receber, code, acc);
        if (failing) failureShown_ = !done.ok && !done.error.isEmpty();
    }

    // (`to`: the amount a shape types, its due date kept.)
    void alterCheque(const Action& a, qint64 to = 0) {
        const qint64 code = pick(kAllCheques, a.r[0]);
        if (!code) return;
        const auto row = db().rows(
            "SELECT Banco, Conta, Numero, Valor, Vencimento, Observacoes, Pago FROM Cheques "
            "WHERE Codigo = ?",
            {code});
        ReceivedCheques::Entry e;
        e.banco = row[0][0].toString();
        e.conta = row[0][1].toString();
        e.numero = row[0][2].toString();
        const qint64 old = cents(row[0][3]);
        qint64 value = old;
        QDate due = PtBr::fromDb(row[0][4])->date();
        e.observacoes = row[0][5].toString();
        if (to > 0)
            value = to;
        else if (row[0][6].toLongLong() != ReceivedCheques::Cleared && chance(a.r[1], 50))
            value = std::max<qint64>(1, value + static_cast<int>(a.r[2] % 4001) - 2000);
        else
            due = due.addDays(static_cast<int>(a.r[2] % 61) - 30);
        e.valor = PtBr::formatUnits(value, 2);
        e.vencimento = PtBr::date(due);
        // The documents of the other payments of the cheque's order, as they
        // stand before the save.
        const qint64 chequePayment = paymentOfRow("Cheques", code);
        std::map<qint64, std::pair<qint64, qint64>> othersBefore;
        if (const auto it = record.payments.find(chequePayment);
            record.counter && it != record.payments.end() && it->second.order)
            for (const auto& [q, r] : record.payments)
                if (q != chequePayment && r.order == it->second.order && !r.payable)
                    othersBefore[q] = paymentFigures(q);
        const bool failing = arm(a, QStringLiteral("Cheques"), "UPDATE");
        const auto saved = ReceivedCheques::update(db(), code, e, today());
        if (failing) {
            failureShown_ = saved != ReceivedCheques::Saved::Written;
            return;
        }
        // (Its open receivable follows the new amount; an amount below what
        // the payment received is refused.)
        if (saved == ReceivedCheques::Saved::Written && value != old) {
            const qint64 p = paymentOfRow("Cheques", code);
            if (auto it = record.payments.find(p); it != record.payments.end()) {
                // A cheque corrected by hand is what the client owes on it, as
                // a receivable raised by hand is, but never changes what a
                // reclosing counts as paid (what its closing wrote) and is
                // never lowered: what it stands above its closing's amount
                // is typed on, which a reclosing may leave asked above the
                // order's new total.
                if (record.counter) {
                    const qint64 above = std::max<qint64>(0, value - it->second.base) -
                                         std::max<qint64>(0, old - it->second.base);
                    qint64& raised = record.raised[it->second.order];
                    raised = std::max<qint64>(0, raised + above);
                }
                // (While one of its receivables is open it follows the
                // cheque; once all are settled, a cheque corrected down takes
                // back only what it had been raised above them, never what
                // they stand for. Say receivables settled at 63,84 beside a
                // cheque of 90,31 corrected to 76,77: the payment still owes
                // 63,84.)
                const QVariantList of{p};
                const qint64 receivables =
                    sqlNumber("SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento = ?", of);
                const qint64 open = sqlNumber(
                    "SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento = ? AND "
                    "IFNULL(Pago, 0) = 0",
                    of);
                const qint64 standFor = sqlCents(
                    "SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE CodPagamento = ?", of);
                // (Typed down, it first gives up what its raises left unasked.
                // With none of its receivables open, what they left unasked
                // is paper within its closing's charge above what the
                // receivables stand for: the lowering comes off what the
                // cheque asks first, and the paper keeps what was left
                // unasked as far as it still reaches, so the cheque asks what
                // typing it straight there would ask.)
                const bool noneOpen = receivables > 0 && open == 0;
                qint64 givenUp = 0;
                if (record.counter && value < old)
                    givenUp = noneOpen
                                  ? std::clamp<qint64>(
                                        it->second.unasked -
                                            std::max<qint64>(0, std::min(value, it->second.base) -
                                                                    standFor),
                                        0, old - value)
                                  : std::min(it->second.unasked, old - value);
                it->second.unasked -= givenUp;
                const qint64 by = value - old + givenUp;
                if (record.counter && by < 0 && receivables > 0 && open == 0)
                    it->second.whole =
                        std::max(std::min(it->second.whole, standFor), it->second.whole + by);
                else
                    it->second.whole += by;
            }
            // Raised with none of its receivables open after a reclosing that
            // charged less, the cheque asks again part of what it let go: the
            // order's other open documents fall by it, as a reopening bounds
            // them, and the record follows what they fell by (the bound of
            // the order's documents checks they still ask no more than it
            // charges).
            qint64 othersGave = 0;
            if (value > old)
                for (const auto& [q, before] : othersBefore)
                    if (const qint64 now = paymentFigures(q).first; now < before.first) {
                        othersGave += before.first - now;
                        followReopened(q, before, true);
                    }
            if (value > old) leaveUnasked(chequePayment, old, value, othersGave);
        }
    }

    // A cheque raised by hand from `old` to `value` after its order was
    // closed again for less than its payments settle: what the raise fills
    // of its closing's charge (a part let go by a write-off) is the order's
    // price asked again; what the order's other documents did not give up
    // of it is not asked as far as the other payments alone count above
    // that price (what came in and what they still ask, each no more than
    // its closing charged): they paid the cheque's part, and asking it
    // again would only add to the money to give back. What it stands above
    // its closing's charge is owed, and so is the rest of the raise, where
    // the money above the price is the cheque's own.
    // One of its receivables open, the raise fills the charge from where
    // its record stood. Say an order of 65,00 on three cheques of 22,97
    // (1,30 interest each), one settled at 16,77 (6,20 let go), the order
    // closed again at 25,00 (1,50 interest), the others holding 15,17 and
    // 22,96: that cheque typed from 16,77 to 33,10 asks 10,13 (what it
    // stands above 22,97), and the 6,20 is left unasked (the others count
    // 38,13 against a price of 26,50).
    // None of them open, the paper fills the charge from where it stood
    // (never below what its settled receivables stand for), and what its
    // raises left unasked before has used that much of what the others
    // count above the price already, so the cheque asks what typing it
    // straight to `value` would ask. Say an order of 141,45 on three
    // cheques of 49,98 (2,83 interest each), one typed down to 39,99 and
    // its receivable settled, the order closed again at 91,45 (5,49
    // interest): the others hold 99,96, 3,02 above the price of 96,94, so
    // that cheque typed up to 47,62 leaves 3,02 of the 7,63 unasked and its
    // clearing brings 4,61.
    void leaveUnasked(qint64 p, qint64 old, qint64 value, qint64 othersGave) {
        const auto it = record.payments.find(p);
        if (!record.counter || it == record.payments.end() || it->second.payable) return;
        PaymentRecord& r = it->second;
        const qint64 order = r.order;
        if (!order || !sqlNumber("SELECT COUNT(*) FROM OrdemServico WHERE Codigo = ? AND "
                                 "EmAberto = 0",
                                 {order}))
            return;
        const QVariantList of{p};
        const qint64 receivables =
            sqlNumber("SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento = ?", of);
        if (!receivables) return;
        const bool noneOpen = !sqlNumber("SELECT COUNT(*) FROM ContasReceber WHERE "
                                         "CodPagamento = ? AND IFNULL(Pago, 0) = 0",
                                         of);
        const qint64 total = orderTotal(order);
        if (valueOr(record.charged, order) <= total) return;
        const qint64 raise = value - old;
        qint64 fills = 0;
        if (noneOpen) {
            const qint64 standFor = sqlCents(
                "SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE CodPagamento = ?", of);
            fills = std::max<qint64>(
                0, std::min(value, r.base) - std::max(std::min(old, r.base), standFor));
        } else {
            const qint64 wasWhole = r.whole - raise;
            fills = std::max<qint64>(
                0, std::min(r.whole, r.base) - std::clamp<qint64>(wasWhole, 0, r.base));
        }
        qint64 othersCount = 0;
        for (const auto& [q, o] : record.payments)
            if (q != p && o.order == order && !o.payable)
                othersCount += std::clamp<qint64>(std::max(o.whole, record.books.ofPayment(q)), 0,
                                                  std::max<qint64>(0, o.base));
        const qint64 price = std::max<qint64>(0, total - valueOr(record.discount, order)) +
                             record.planInterest(order);
        const qint64 room = othersCount - price - (noneOpen ? r.unasked : 0);
        const qint64 left = std::clamp<qint64>(std::min(fills - othersGave, room), 0, raise);
        r.whole -= left;
        r.unasked += left;
    }

    // ---- by hand ----

    void accountByHand(const Action& a) {
        const qint64 client = pick("SELECT Codigo FROM Clientes ORDER BY Codigo", a.r[0]);
        ClientAccount::Entry e;
        e.data = PtBr::date(today().addDays(-static_cast<int>(a.r[1] % 40)));
        e.descricao = QStringLiteral("LANÇAMENTO %1").arg(a.r[2] % 1000);
        e.valor = PtBr::formatUnits(100 + a.r[2] % 30000, 2);
        e.entrada = chance(a.r[3], 50);
        const bool failing = arm(a, QStringLiteral("ContaFiado"));
        const qint64 done = ClientAccount::insert(db(), client, e);
        if (failing) failureShown_ = done <= 0;
    }

    void bookByHand(const Action& a) {
        CashBook::Entry e;
        e.date = today().addDays(-static_cast<int>(a.r[1] % 40));
        e.description = QStringLiteral("MOVIMENTO %1").arg(a.r[2] % 1000);
        e.cents = 100 + a.r[2] % 30000;
        e.direction = chance(a.r[3], 60) ? Books::Direction::In : Books::Direction::Out;
        const int book = static_cast<int>(a.r[0] % 3);
        const bool failing = arm(a, QString::fromLatin1(kBooks[book]));
        const auto done = CashBook::Insert(
            db(), static_cast<Books::Book>(static_cast<int>(Books::Book::Caixa) + book), e);
        if (failing) {
            failureShown_ = !done.ok && !done.error.isEmpty();
            return;
        }
        if (done.ok)
            expected_.post(book, e.date, e.direction == Books::Direction::In ? e.cents : -e.cents,
                           0);
        else
            problem("the entry typed into " + QString::fromLatin1(kBooks[book]) +
                    " was refused: " + done.error);
    }
    // frmOSAltera: the closed order's "Em Aberto" ticked and saved, then an
    // item added or taken off as the alteration window does. In a share of
    // the reopenings drawn on their own (never a shape's step) the operator
    // does it in the window itself, by an item's key (reopenAtCounter).
    void reopenOrder(const Action& a) {
        if (record.counter && chance(a.r[5] / 100, 50)) {
            reopenAtCounter(a);
            return;
        }
        const qint64 order =
            pick(kClosedOrders, a.r[0]);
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
        OrderEdit::saveHeader(db(), order, h, o->marks());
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
        // The program has one alteration window: the change above was made
        // in the one the walk left open, which then shows the order as the
        // change left it (never a list older than the file's items).
        if (kept_) typeOrder(kept_, order);
    }

    // ---- "Alterar/Excluir O.S." at the counter ----

    // The alteration window the walk left open across later actions, as the
    // operator leaves it (every other window goes after each step).
    QPointer<frmOSAltera> kept_;
    void discardWindows() {
        if (!kept_) {
            Forms::discardAll();
            return;
        }
        for (Form* f : Forms::openForms()) {
            if (f == kept_) continue;
            if (QMdiSubWindow* sub = f->subWindow())
                delete sub;
            else
                delete f;
        }
    }

    template <class T>
    static T* ctl(QWidget* w, const char* name) {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    // The order's number typed into the window and Enter pressed, as the
    // operator loads it.
    static void typeOrder(frmOSAltera* w, qint64 order) {
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w);
        auto* code = ctl<QLineEdit>(w, "txtCodOS");
        code->setFocus();
        code->selectAll();
        QTest::keyClicks(code, QString::number(order));
        QTest::keyClick(code, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // The order's marks and value, and its items, as the file holds them.
    static QString orderRow(qint64 order) {
        const auto rows = db().rows(
            "SELECT EmAberto, Pago, DataPagto, FormaPagto, DataOut, Valor FROM OrdemServico "
            "WHERE Codigo = ?",
            {order});
        if (rows.empty()) return {};
        QStringList cells;
        for (const QVariant& v : rows.front()) cells << (v.isNull() ? "<null>" : v.toString());
        return cells.join('|');
    }
    struct StoredItem {
        bool found = false;
        qint64 codPeca = 0, quantity = 0, unit = 0;  // the quantity in thousandths
        QString descricao, psa;
    };
    static StoredItem storedItem(qint64 codigo) {
        StoredItem it;
        for (const QVariantList& r :
             db().rows("SELECT IFNULL(CodPeca, 0), Quantidade, ValorUnit, Descricao, PSA FROM "
                       "OSPecas WHERE Codigo = ?",
                       {codigo})) {
            it.found = true;
            it.codPeca = r[0].toLongLong();
            it.quantity = std::llround(r[1].toDouble() * 1000);
            it.unit = cents(r[2]);
            it.descricao = r[3].toString();
            it.psa = r[4].toString();
        }
        return it;
    }
    // Every table but the order's and its items' (and the file's count of
    // the codes it gave) unchanged since `before`.
    QStringList changedBesidesTheOrder(const std::map<QString, QString>& before) const {
        QStringList changed;
        for (const auto& [name, text] : dumpTables())
            if (name != "OrdemServico" && name != "OSPecas" && name != "sqlite_sequence" &&
                (!before.count(name) || before.at(name) != text))
                changed << name;
        return changed;
    }
    // What the order's Valor holds against what its items charge (the
    // payments read the Valor as the order's total).
    void judgeValue(qint64 order, const QString& what) {
        const qint64 valor =
            sqlCents("SELECT Valor FROM OrdemServico WHERE Codigo = ?", {order});
        const qint64 items = orderTotal(order);
        if (valor != items)
            problem(QStringLiteral("%1: the order's Valor holds %2 while its items charge %3")
                        .arg(what)
                        .arg(valor)
                        .arg(items));
    }

    // The operator in "Alterar/Excluir O.S.": a closed order typed in (or the
    // window left open on an order used as it stands), an item row changed by
    // the Insert key (the five boxes, a new quantity or unit value as drawn)
    // or taken off by the Delete key, the question before a closed order is
    // reopened answered as drawn; once the window shows it open, a line added
    // with the item strip sometimes; the window left open sometimes. Judged
    // from the file after every answer: a No, or a window that loaded the
    // order open while it was closed since, writes nothing; a Sim changes the
    // item and reopens the order with its closing's marks, and the order's
    // Valor is what its items charge.
    void reopenAtCounter(const Action& a) {
        const quint32 d = a.r[4];
        frmOSAltera* w = kept_;
        kept_ = nullptr;
        qint64 order = 0;
        if (w && chance(d / 7, 60))
            order = PtBr::wholeNumber(ctl<QLineEdit>(w, "txtCodOS")->text()).value_or(0);
        const bool asItStands = order > 0;
        if (!asItStands) {
            order = pick(kClosedOrders, a.r[0]);
            if (!order) return;
            w = Forms::show<frmOSAltera>();
            if (!w) return;
            typeOrder(w, order);
            if (ctl<QLineEdit>(w, "txtCodOS")->text() != PtBr::code(order)) {
                problem(QStringLiteral("order %1 typed into \"Alterar\" was not loaded")
                            .arg(order));
                return;
            }
            if (!ctl<QRadioButton>(w, "optNao2")->isChecked() ||
                ctl<QPushButton>(w, "btnItemAdd")->isEnabled())
                problem(QStringLiteral("closed order %1 typed into \"Alterar\" is shown open")
                            .arg(order));
        }
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w);
        const QString how = asItStands ? QStringLiteral("(the window left open on it)")
                                       : QStringLiteral("(typed in)");
        // The rows the keys act on: those the window lists with their item's code.
        struct Row {
            ListView* list;
            int index;
            qint64 codigo;
        };
        std::vector<Row> rows;
        for (const char* name : {"Lista", "lstServicos", "lstTercerizados"})
            if (auto* list = ctl<ListView>(w, name))
                for (int i = 1; i <= list->count(); ++i) {
                    bool ok = false;
                    const qint64 codigo = list->tag(i).toString().toLongLong(&ok);
                    if (ok) rows.push_back({list, i, codigo});
                }
        if (rows.empty()) {
            if (chance(d / 19, 30)) kept_ = w;
            return;
        }
        const Row row = rows[a.r[2] % rows.size()];
        const bool shownOpen = ctl<QRadioButton>(w, "optSim2")->isChecked();
        const bool wasOpen =
            sqlNumber("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {order}) != 0;
        const bool byDelete = rows.size() > 1 && chance(d, 50);
        const bool yes = sim() || chance(d / 3, 75);
        const std::map<QString, QString> before = dumpTables();
        const QString orderBefore = orderRow(order);
        const StoredItem itemBefore = storedItem(row.codigo);
        const qint64 itemsBefore =
            sqlNumber("SELECT COUNT(*) FROM OSPecas WHERE CodOS = ?", {order});

        // The key on the row, in the tab that lists it.
        auto* tabs = ctl<QTabWidget>(w, "tabItems");
        for (int t = 0; tabs && t < tabs->count(); ++t)
            if (tabs->widget(t)->isAncestorOf(row.list)) tabs->setCurrentIndex(t);
        boxes_.clear();
        boxes_.reopenAnswer = yes ? MsgResult::Yes : MsgResult::No;
        std::optional<qint64> newQty, newUnit;
        if (!byDelete) {
            if (chance(d / 11, 40)) newQty = 1 + a.r[3] % 3;
            if (chance(d / 13, 40)) newUnit = 500 + a.r[3] % 5000;
            boxes_.inputs = {QString(), QString(),
                             newQty ? QString::number(*newQty) : QString(), QString(),
                             newUnit ? PtBr::money(*newUnit / 100.0) : QString()};
        }
        row.list->setSelectedIndex(row.index);
        row.list->setFocus();
        QTest::keyClick(row.list, byDelete ? Qt::Key_Delete : Qt::Key_Insert);
        QCoreApplication::processEvents();
        const QString change =
            QStringLiteral("order %1 by the %2 key on item %3 %4")
                .arg(order)
                .arg(byDelete ? QStringLiteral("Delete") : QStringLiteral("Insert"))
                .arg(row.codigo)
                .arg(how);
        const QString said = boxes_.seen.join(QStringLiteral(" / "));
        // (VELUTRA_MONEY_DUMP: what the operator did in the window.)
        if (qEnvironmentVariableIsSet("VELUTRA_MONEY_DUMP"))
            qInfo("  .. Alterar: %s, %s, answered %s, typed %s x %s", qPrintable(change),
                  shownOpen ? "shown open" : "shown closed", yes ? "Sim" : "Não",
                  newQty ? qPrintable(QString::number(*newQty)) : "-",
                  newUnit ? qPrintable(QString::number(*newUnit)) : "-");
        if (boxes_.askedReopen == shownOpen)
            problem(QStringLiteral("%1 %2: the reopening was %3 (boxes: %4)")
                        .arg(change, shownOpen ? "shown open" : "shown closed",
                             boxes_.askedReopen ? "asked" : "not asked", said));
        const bool refused = shownOpen && !wasOpen;
        // A row whose item was taken off since the window listed it: its edit
        // is refused before anything is written.
        const bool vanished = !byDelete && !itemBefore.found && (shownOpen || yes);
        if (vanished) {
            if (dumpTables() != before)
                problem(QStringLiteral("%1: the item was gone, yet the file changed").arg(change));
            if (!boxes_.warned)
                problem(QStringLiteral("%1: the item was gone, refused without a word")
                            .arg(change));
        } else if ((!shownOpen && !yes) || refused) {
            // Nothing written: the order, its items, the books, every table.
            if (dumpTables() != before)
                problem(QStringLiteral("%1: %2, yet the file changed")
                            .arg(change, refused ? "closed since the window loaded it open"
                                                 : "the reopening answered Não"));
            if (refused && !boxes_.warned)
                problem(QStringLiteral("%1: closed since the window loaded it open, the "
                                       "change was refused without a word")
                            .arg(change));
        } else {
            const QStringList others = changedBesidesTheOrder(before);
            if (!others.isEmpty())
                problem(QStringLiteral("%1 also wrote %2").arg(change, others.join(", ")));
            // Open, with the marks its closing left (its closing moment kept).
            QStringList was = orderBefore.split('|'), now = orderRow(order).split('|');
            if (was.size() == 6 && now.size() == 6) {
                if (now[0] != "1")
                    problem(QStringLiteral("%1: the order is not open after it").arg(change));
                if (was.mid(1, 4) != now.mid(1, 4))
                    problem(QStringLiteral("%1 moved the closing's marks: %2 -> %3")
                                .arg(change, was.mid(1, 4).join('|'), now.mid(1, 4).join('|')));
            }
            const StoredItem itemAfter = storedItem(row.codigo);
            const qint64 itemsAfter =
                sqlNumber("SELECT COUNT(*) FROM OSPecas WHERE CodOS = ?", {order});
            if (byDelete) {
                if (itemAfter.found || itemsAfter != itemsBefore - (itemBefore.found ? 1 : 0))
                    problem(QStringLiteral("%1 did not take off that item alone")
                                .arg(change));
            } else if (itemBefore.found) {
                StoredItem want = itemBefore;
                if (newQty) want.quantity = *newQty * 1000;
                if (newUnit) want.unit = *newUnit;
                if (!itemAfter.found || itemsAfter != itemsBefore ||
                    itemAfter.codPeca != want.codPeca || itemAfter.quantity != want.quantity ||
                    itemAfter.unit != want.unit || itemAfter.descricao != want.descricao ||
                    itemAfter.psa != want.psa)
                    problem(QStringLiteral("%1: the item holds %2 x %3 (%4, %5, %6), "
                                           "typed %7 x %8")
                                .arg(change)
                                .arg(itemAfter.quantity)
                                .arg(itemAfter.unit)
                                .arg(itemAfter.codPeca)
                                .arg(itemAfter.descricao, itemAfter.psa)
                                .arg(want.quantity)
                                .arg(want.unit));
            }
            judgeValue(order, change);
            // Shown open now, its item buttons back.
            if (!ctl<QRadioButton>(w, "optSim2")->isChecked() ||
                !ctl<QPushButton>(w, "btnItemAdd")->isEnabled())
                problem(QStringLiteral("%1: the window does not show the order open").arg(change));
        }
        if (reported()) return;

        // A line added with the item strip while the window shows the order open.
        if (ctl<QRadioButton>(w, "optSim2")->isChecked() && chance(d / 17, 50))
            addLine(w, order, a, how);
        if (!reported() && chance(d / 19, 30)) kept_ = w;
        if (kept_ && qEnvironmentVariableIsSet("VELUTRA_MONEY_DUMP"))
            qInfo("  .. Alterar left open on order %lld", order);
    }

    // The item strip: a part by its code (its quantity typed) or a line typed
    // whole, then "Adicionar". Written only while the order is open.
    void addLine(frmOSAltera* w, qint64 order, const Action& a, const QString& how) {
        const bool part = chance(a.r[3] / 7, 60);
        const qint64 qty = 1 + a.r[3] / 3 % 3;
        const bool open =
            sqlNumber("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {order}) != 0;
        const std::map<QString, QString> before = dumpTables();
        const qint64 last = sqlNumber("SELECT IFNULL(MAX(Codigo), 0) FROM OSPecas");
        boxes_.clear();
        auto* code = ctl<QLineEdit>(w, "txtCodPeca");
        auto* quantity = ctl<QLineEdit>(w, "txtQuantidade");
        if (auto* tabs = ctl<QTabWidget>(w, "tabItems")) tabs->setCurrentIndex(0);
        code->setFocus();
        code->selectAll();
        if (part) {
            QTest::keyClicks(code, QStringLiteral("1"));
        } else {
            code->clear();
            ctl<QLineEdit>(w, "txtValor")->setText(QStringLiteral("30,00"));
            ctl<QComboBox>(w, "txtDescricao")->setEditText(QStringLiteral("LAVAGEM"));
        }
        quantity->setFocus();  // the part's code looked up as the field is left
        QCoreApplication::processEvents();
        quantity->selectAll();
        QTest::keyClicks(quantity, QString::number(qty));
        ctl<QPushButton>(w, "btnItemAdd")->setFocus();
        QCoreApplication::processEvents();
        QTest::mouseClick(ctl<QPushButton>(w, "btnItemAdd"), Qt::LeftButton);
        QCoreApplication::processEvents();
        const QString what = QStringLiteral("order %1 %2: a line of %3 x %4 added with the item "
                                            "strip")
                                 .arg(order)
                                 .arg(how)
                                 .arg(qty)
                                 .arg(part ? "FILTRO" : "LAVAGEM");
        if (qEnvironmentVariableIsSet("VELUTRA_MONEY_DUMP"))
            qInfo("  .. Alterar: %s", qPrintable(what));
        if (!open) {
            if (dumpTables() != before)
                problem(what + QStringLiteral(", closed since the window loaded it open, was "
                                              "written"));
            else if (!boxes_.warned)
                problem(what + QStringLiteral(", closed since the window loaded it open, was "
                                              "refused without a word"));
            return;
        }
        const QStringList others = changedBesidesTheOrder(before);
        if (!others.isEmpty()) problem(what + QStringLiteral(" also wrote ") + others.join(", "));
        const auto added = db().rows(
            "SELECT IFNULL(CodPeca, 0), Quantidade, ValorUnit, Descricao FROM OSPecas WHERE "
            "CodOS = ? AND Codigo > ?",
            {order, last});
        const qint64 unit = part ? 2500 : 3000;
        if (added.size() != 1 || added[0][0].toLongLong() != (part ? 1 : 0) ||
            std::llround(added[0][1].toDouble() * 1000) != qty * 1000 ||
            cents(added[0][2]) != unit ||
            added[0][3].toString() != (part ? "FILTRO" : "LAVAGEM"))
            problem(what + QStringLiteral(" is not stored as typed (boxes: %1)")
                               .arg(boxes_.seen.join(" / ")));
        judgeValue(order, what);
    }

    // The deletion of an open remainder in Contas a Receber: its money is
    // forgiven (the payment asks that much less).
    void deleteRemainder(const Action& a) {
        const qint64 code = pick(kOpenRemainders, a.r[0]);
        if (!code) return;
        const qint64 amount = sqlCents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {code});
        const qint64 p = paymentOfRow("ContasReceber", code);
        const auto done = Accounts::Delete(db(), Accounts::Table::Receber, code);
        if (!done.ok) return;
        if (auto it = record.payments.find(p); it != record.payments.end()) {
            it->second.whole -= amount;
            record.altered.insert(p);
        }
    }

    // "Altera O.S." loaded on an open order and left open; the order closed
    // through the closing window; then a line of 30,00 added in the window
    // left open. The order is closed: the item is refused with a message and
    // nothing is written.
    void staleAlteration(const Action& a) {
        const qint64 order =
            pick(kOpenOrders, a.r[0]);
        if (!order) return;
        auto* w = Forms::show<frmOSAltera>();
        w->findChild<QLineEdit*>(QStringLiteral("txtCodOS"))->setText(QString::number(order));
        w->txtCodOS_LostFocus();
        closeInWindow(a, order);
        if (sqlNumber("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {order}) != 0) return;
        w = Forms::find<frmOSAltera>();
        if (!w) return;
        const auto items = [order] {
            QStringList rows;
            for (const QVariantList& r :
                 db().rows("SELECT * FROM OSPecas WHERE CodOS = ? ORDER BY Codigo", {order})) {
                QStringList cells;
                for (const QVariant& v : r) cells << v.toString();
                rows << cells.join('|');
            }
            return rows.join('\n') + '#' +
                   db().scalar("SELECT Valor FROM OrdemServico WHERE Codigo = ?", {order})
                       .toString();
        };
        const QString before = items();
        const qsizetype seen = boxes_.seen.size();
        if (auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("tabItems")))
            tabs->setCurrentIndex(1);
        w->findChild<QLineEdit*>(QStringLiteral("txtCodPeca"))->clear();
        w->findChild<QLineEdit*>(QStringLiteral("txtQuantidade"))->setText(QStringLiteral("1"));
        w->findChild<QLineEdit*>(QStringLiteral("txtValor"))->setText(QStringLiteral("30,00"));
        w->findChild<QComboBox*>(QStringLiteral("txtDescricao"))
            ->setEditText(QStringLiteral("LAVAGEM"));
        w->findChild<QPushButton*>(QStringLiteral("btnItemAdd"))->click();
        QCoreApplication::processEvents();
        if (items() != before)
            problem(QStringLiteral("order %1, closed while \"Altera O.S.\" stood open on it, "
                                   "took a line of 30,00 from that window")
                        .arg(order));
        else if (boxes_.seen.size() == seen)
            problem(QStringLiteral("the line added to closed order %1 in a window loaded while it "
                                   "was open was refused without a word")
                        .arg(order));
    }

    // ---- the shapes where a hand edit meets another window ----------------------------------

    // The judgments that came with the shapes (the counter's walk only).
    bool judging() const { return record.counter && shapesOn(); }

    static qint64 valueOr(const std::map<qint64, qint64>& m, qint64 k) {
        const auto it = m.find(k);
        return it == m.end() ? 0 : it->second;
    }

    QStringList notes_;  // what a shape did, told beside a report
    QStringList steps_;  // a shape's steps as they ran

    // A step of a shape: an action of a kind the walk knows alone, aimed by
    // r[0] at a row the shape chose, never made to fail at a write.
    static Action aimed(int kind, quint32 r0, const Action& a, quint32 r1, quint32 r2,
                        quint32 r3) {
        Action s;
        s.kind = kind;
        s.r[0] = r0;
        s.r[1] = r1;
        s.r[2] = r2;
        s.r[3] = r3;
        s.r[4] = a.r[4];
        s.r[5] = 9999;  // (neither chance(…, 12) nor chance(… / 100, 10))
        return s;
    }
    bool reported() const {
        return std::any_of(problems.begin(), problems.end(),
                           [](const QString& t) { return !t.startsWith(QLatin1Char('(')); });
    }
    // Runs a step of a shape; false once something was reported.
    bool then(const Action& s) {
        steps_ << QString::fromStdString(describe(s));
        // (VELUTRA_MONEY_DUMP: each step of a shape as it runs.)
        if (qEnvironmentVariableIsSet("VELUTRA_MONEY_DUMP")) qInfo("  .. %s", describe(s).c_str());
        step(s);
        return !reported();
    }
    // A step of a shape whose body is its own (a document typed over to a
    // figure the shape chose), told as `what`.
    bool thenDo(const Action& a, const QString& what, const std::function<void()>& body) {
        steps_ << what;
        stepWith(a, body);
        return !reported();
    }

    void shape(const Action& a) {
        steps_.clear();
        switch (a.kind) {
            case WriteOffReclose:
                writeOffReclose(a);
                break;
            case LowerThenReverse:
                lowerThenReverse(a);
                break;
            case RaiseThenOther:
                raiseThenOther(a);
                break;
            case MarkThenUnmark:
                markThenUnmark(a);
                break;
            case StaleSettling:
                staleSettling(a);
                break;
            case TwinReclosing:
                twinReclosing(a);
                break;
            case StaleAccountRow:
                staleAccountRow(a);
                break;
            default:
                break;
        }
        if (!steps_.isEmpty())
            notes_ << QStringLiteral("(%1 as it ran: %2)")
                          .arg(QString::fromLatin1(kindName(a.kind)), steps_.join(QStringLiteral(", ")));
    }

    // The order reopened, a drawn item of it that charges taken off, and the
    // order closed again through the closing window (nothing changed while it
    // stands open). False once something was reported.
    bool takeOffAndReclose(qint64 order, const Action& a) {
        if (sqlNumber("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {order}) != 0)
            return true;
        const auto items = OrderQuery::items(db(), order);
        std::vector<quint32> charging;
        for (int i = 0; i < items.size(); ++i)
            if (items[i].psa != Items::KindMaterial && PtBr::toCents(items[i].lineTotal()) > 0)
                charging.push_back(static_cast<quint32>(i));
        if (items.size() < 2 || charging.empty()) return true;
        const quint32 item = charging[a.r[2] % charging.size()];
        if (!then(aimed(ReopenOrder, aimAt(kClosedOrders, order), a, 0, item, 0))) return false;
        return then(aimed(CloseInWindow, aimAt(kOpenOrders, order), a, a.r[1], a.r[2],
                          25 + a.r[3] % 75));
    }

    // A write-off, then a reclosing that charges less: a receivable (or a
    // cheque) of a closed order typed down and settled (the cheque cleared
    // or its receivable settled), or a part settled and its remainder
    // deleted; then the order reclosed without one of its items. What the
    // reclosing gives back is only what came in above its new charge.
    void writeOffReclose(const Action& a) {
        static const char* const cheques =
            "SELECT Cheques.Codigo FROM Cheques JOIN Pagamentos ON Pagamentos.Codigo = "
            "Cheques.CodPagamento JOIN OrdemServico ON OrdemServico.Codigo = Pagamentos.CodOs "
            "WHERE IFNULL(Cheques.Pago, 0) = 0 AND OrdemServico.EmAberto = 0 ORDER BY 1";
        static const char* const receivables =
            "SELECT ContasReceber.Codigo FROM ContasReceber JOIN Pagamentos ON "
            "Pagamentos.Codigo = ContasReceber.CodPagamento JOIN OrdemServico ON "
            "OrdemServico.Codigo = Pagamentos.CodOs WHERE IFNULL(ContasReceber.Pago, 0) = 0 AND "
            "OrdemServico.EmAberto = 0 AND ContasReceber.Valor > 0.015 ORDER BY 1";
        const int percent = 10 + static_cast<int>(a.r[2] % 50);  // typed down by
        if (chance(a.r[1] / 100, 35))
            if (const qint64 cheque = pick(QString::fromLatin1(cheques), a.r[0])) {
                const qint64 p = paymentOfRow("Cheques", cheque);
                const qint64 order = record.payments.count(p) ? record.payments.at(p).order : 0;
                const qint64 value = sqlCents("SELECT Valor FROM Cheques WHERE Codigo = ?", {cheque});
                const qint64 to = value - std::max<qint64>(1, value * percent / 100);
                if (!order || to <= 0) return;
                if (!thenDo(aimed(AlterCheque, aimAt(kAllCheques, cheque), a, 0, 0, 0),
                            QStringLiteral("cheque %1 typed from %2 down to %3")
                                .arg(cheque)
                                .arg(value)
                                .arg(to),
                            [&] { alterCheque(aimed(AlterCheque, aimAt(kAllCheques, cheque), a,
                                                    0, 0, 0),
                                              to); }))
                    return;
                if (chance(a.r[3] / 100, 50)) {
                    if (!then(aimed(ToggleCheque, aimAt(kAllCheques, cheque), a,
                                    20 + a.r[3] % 80, 0, 0)))
                        return;
                } else if (const qint64 r = sqlNumber(
                               "SELECT IFNULL(MIN(Codigo), 0) FROM ContasReceber WHERE "
                               "CodPagamento = ? AND IFNULL(Pago, 0) = 0",
                               {p})) {
                    if (!then(aimed(SettleFull, aimAt(kOpenReceivables, r), a, 10, 0, a.r[3])))
                        return;
                }
                takeOffAndReclose(order, a);
                return;
            }
        const qint64 code = pick(QString::fromLatin1(receivables), a.r[0]);
        if (!code) return;
        const qint64 p = paymentOfRow("ContasReceber", code);
        const qint64 order = record.payments.count(p) ? record.payments.at(p).order : 0;
        const qint64 value = sqlCents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {code});
        if (!order) return;
        if (a.r[2] % 4 == 0 && value >= 2) {
            // A part settled, its remainder deleted.
            const qint64 part = std::max<qint64>(1, value * (100 - percent) / 100);
            quint32 r2 = static_cast<quint32>(part - 1);
            for (int k = 0; k < 200 && (r2 / 100) % 100 < 20; ++k)
                r2 += static_cast<quint32>(value);
            if ((r2 / 100) % 100 < 20) return;
            if (!then(aimed(SettlePart, aimAt(kOpenReceivables, code), a, 10, r2, a.r[3])))
                return;
            const qint64 rest = sqlNumber(
                "SELECT IFNULL(MAX(Codigo), 0) FROM ContasReceber WHERE CodPagamento = ? AND "
                "IFNULL(Pago, 0) = 0 AND Descricao LIKE 'PAG. PARCIAL%'",
                {p});
            if (rest && !then(aimed(DeleteRemainder, aimAt(kOpenRemainders, rest), a, 0, 0, 0)))
                return;
        } else {
            const qint64 drop = std::max<qint64>(1, value * percent / 100);
            if (drop >= value) return;
            if (!thenDo(aimed(AlterReceivable, aimAt(kAllReceivables, code), a, 0, 0, 0),
                        QStringLiteral("receivable %1 typed from %2 down to %3")
                            .arg(code)
                            .arg(value)
                            .arg(value - drop),
                        [&] { alterAmount(code, -drop); }))
                return;
            if (!then(aimed(SettleFull, aimAt(kOpenReceivables, code), a, 10, 0, a.r[3])))
                return;
        }
        takeOffAndReclose(order, a);
    }

    // A reversal after a lowering: a sale on the account marked paid (or a
    // receivable settled), its order reclosed without an item, then the
    // sale un-marked (or the receivable reopened) with the reversal mostly
    // answered Yes. The document and the client's account reopen at most
    // what the payment still asks.
    void lowerThenReverse(const Action& a) {
        static const char* const sales =
            "SELECT Fiados.Codigo FROM Fiados JOIN OrdemServico ON OrdemServico.Codigo = "
            "Fiados.CodOs WHERE OrdemServico.EmAberto = 0 AND Fiados.CodPagamento IS NOT NULL "
            "ORDER BY 1";
        static const char* const receivables =
            "SELECT ContasReceber.Codigo FROM ContasReceber JOIN Pagamentos ON "
            "Pagamentos.Codigo = ContasReceber.CodPagamento JOIN OrdemServico ON "
            "OrdemServico.Codigo = Pagamentos.CodOs WHERE OrdemServico.EmAberto = 0 AND "
            "ContasReceber.Valor > 0.015 AND NOT EXISTS (SELECT 1 FROM Cheques WHERE "
            "Cheques.CodPagamento = ContasReceber.CodPagamento) ORDER BY 1";
        const quint32 reversal = a.r[4] % 85;  // below 70 (a sale) or 60: Yes
        if (chance(a.r[1] / 100, 50))
            if (const qint64 sale = pick(QString::fromLatin1(sales), a.r[0])) {
                const qint64 order = sqlNumber("SELECT CodOs FROM Fiados WHERE Codigo = ?", {sale});
                const auto paid = [sale] {
                    return sqlNumber("SELECT IFNULL(Pago, 0) <> 0 FROM Fiados WHERE Codigo = ?",
                                     {sale}) != 0;
                };
                if (!paid() &&
                    !then(aimed(ToggleSale, aimAt(kAllSales, sale), a, a.r[3], 0, 0)))
                    return;
                if (!paid() || !takeOffAndReclose(order, a) || !paid()) return;
                then(aimed(ToggleSale, aimAt(kAllSales, sale), a, reversal, 0, 0));
                return;
            }
        const qint64 code = pick(QString::fromLatin1(receivables), a.r[0]);
        if (!code) return;
        const qint64 p = paymentOfRow("ContasReceber", code);
        const qint64 order = record.payments.count(p) ? record.payments.at(p).order : 0;
        if (!order) return;
        const auto paid = [code] {
            return sqlNumber("SELECT IFNULL(Pago, 0) <> 0 FROM ContasReceber WHERE Codigo = ?",
                             {code}) != 0;
        };
        if (!paid() &&
            !then(aimed(SettleFull, aimAt(kOpenReceivables, code), a, 10, 0, a.r[3])))
            return;
        if (!paid() || !takeOffAndReclose(order, a) || !paid()) return;
        then(aimed(ReopenReceivable, aimAt(kPaidReceivables, code), a, reversal, 0, 0));
    }

    // The other side recorded after a raise: an open receivable beside a
    // cheque not cleared or a sale not paid raised in "Alterar", then the
    // cheque cleared or the sale marked (the posting mostly taken). The
    // raise is owed whichever side is recorded.
    void raiseThenOther(const Action& a) {
        static const char* const beside =
            "SELECT ContasReceber.Codigo FROM ContasReceber WHERE IFNULL(ContasReceber.Pago, 0) "
            "= 0 AND (EXISTS (SELECT 1 FROM Cheques WHERE Cheques.CodPagamento = "
            "ContasReceber.CodPagamento AND IFNULL(Cheques.Pago, 0) = 0) OR EXISTS (SELECT 1 "
            "FROM Fiados WHERE Fiados.CodPagamento = ContasReceber.CodPagamento AND "
            "IFNULL(Fiados.Pago, 0) = 0)) ORDER BY 1";
        const qint64 code = pick(QString::fromLatin1(beside), a.r[0]);
        if (!code) return;
        const qint64 p = paymentOfRow("ContasReceber", code);
        const qint64 raise = 100 + a.r[2] % 3000;
        if (!thenDo(aimed(AlterReceivable, aimAt(kAllReceivables, code), a, 0, 0, 0),
                    QStringLiteral("receivable %1 raised by %2").arg(code).arg(raise),
                    [&] { alterAmount(code, raise); }))
            return;
        const quint32 posting = chance(a.r[3], 85) ? 20 + a.r[3] % 80 : a.r[3] % 20;
        if (const qint64 cheque = sqlNumber(
                "SELECT IFNULL(MIN(Codigo), 0) FROM Cheques WHERE CodPagamento = ? AND "
                "IFNULL(Pago, 0) = 0",
                {p}))
            then(aimed(ToggleCheque, aimAt(kAllCheques, cheque), a, posting, 0, 0));
        else if (const qint64 sale = sqlNumber(
                     "SELECT IFNULL(MIN(Codigo), 0) FROM Fiados WHERE CodPagamento = ? AND "
                     "IFNULL(Pago, 0) = 0",
                     {p}))
            then(aimed(ToggleSale, aimAt(kAllSales, sale), a, posting, 0, 0));
    }

    // An un-marking after a marking with no posting: a sale not paid marked
    // in O.S. Pendentes ("Lançar pagamento…" mostly answered No), then marked
    // unpaid again (the reversal as drawn). The account's credit goes back.
    void markThenUnmark(const Action& a) {
        const qint64 sale =
            pick("SELECT Codigo FROM Fiados WHERE IFNULL(Pago, 0) = 0 AND CodPagamento IS NOT "
                 "NULL ORDER BY Codigo",
                 a.r[0]);
        if (!sale) return;
        const quint32 posting = chance(a.r[3], 75) ? a.r[3] % 20 : 20 + a.r[3] % 80;
        if (!then(aimed(ToggleSale, aimAt(kAllSales, sale), a, posting, 0, 0))) return;
        if (!sqlNumber("SELECT IFNULL(Pago, 0) <> 0 FROM Fiados WHERE Codigo = ?", {sale})) return;
        then(aimed(ToggleSale, aimAt(kAllSales, sale), a, a.r[4] % 100, 0, 0));
    }

    // ---- what the shapes' judgments read (plain SQL and the walk's record) ----

    // Per payment of the order, what came in for it: the most of its money in
    // the books, its settled receivables (at what they were settled), its
    // paid sale and its cheques (held or cleared). A document typed down or a
    // remainder deleted counts at what was settled, never at what it asked.
    qint64 cameIn(qint64 order) const {
        qint64 sum = 0;
        for (const QVariantList& row :
             db().rows("SELECT Codigo FROM Pagamentos WHERE CodOs = ?", {order})) {
            const qint64 p = row[0].toLongLong();
            if (record.payments.count(p) && record.payments.at(p).payable) continue;
            const QVariantList args{p};
            sum += std::max(
                {record.books.ofPayment(p),
                 sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE CodPagamento = "
                          "? AND IFNULL(Pago, 0) <> 0",
                          args),
                 sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM Fiados WHERE CodPagamento = ? AND "
                          "IFNULL(Pago, 0) <> 0",
                          args),
                 sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM Cheques WHERE CodPagamento = ?",
                          args)});
        }
        return sum;
    }

    // What of the order's write-offs (a payment's documents typed down below
    // what its closing wrote: its record's base above its whole) a
    // reclosing to items of `total` may leave let go: a write-off comes off
    // the excess only as far as the lines its closing charged for fell (the
    // closing's items' total less the order's items now without the lines
    // added since, by the codes the walk read at that closing). Kept an
    // upper bound, so it never blames a sound reclosing: the payments of
    // one closing share one fall, and the falls of different closings
    // overlap (a later closing charged the earlier lines too), so of all
    // the write-offs only what one closing's fall surely takes is counted
    // as taken, the closing whose fall takes most, and never more than the
    // excess the reclosing makes. A payment of a closing the walk did not
    // see takes nothing.
    qint64 writeOffKept(qint64 order, qint64 total) const {
        const auto lineTotalAbove = [&](qint64 mark) {
            qint64 sum = 0;
            db().forEachRow(QStringLiteral("SELECT Quantidade, ValorUnit FROM OSPecas WHERE "
                                           "CodOS = ? AND Codigo > ? AND IFNULL(PSA, '') <> 'K'"),
                            {order, mark}, [&](const Database::RowReader& r) {
                                sum += PtBr::toCents(r.toDouble(0) * r.toDouble(1));
                            });
            return sum;
        };
        qint64 all = 0;
        std::map<std::pair<qint64, qint64>, qint64> byClosing;  // (total, mark): written off
        for (const auto& [p, r] : record.payments) {
            if (r.order != order || r.payable) continue;
            const qint64 off = std::max<qint64>(0, r.base - r.whole);
            if (off <= 0) continue;
            all += off;
            if (r.closingItem >= 0) byClosing[{r.closingTotal, r.closingItem}] += off;
        }
        const qint64 excess = std::max<qint64>(0, record.settles(order) - total);
        qint64 surelyTaken = 0;
        for (const auto& [closing, off] : byClosing) {
            const qint64 fall =
                closing.first - std::max<qint64>(0, total - lineTotalAbove(closing.second));
            surelyTaken = std::max(surelyTaken, std::min({off, std::max<qint64>(0, fall), excess}));
        }
        return all - surelyTaken;
    }

    // What of the payment's cheques not cleared is still the client's paper
    // held, beyond its money in the books. Once every receivable of the
    // payment is settled, a part its settlements did not bring in (typed
    // down, a remainder deleted) was written off, and a write-off is never
    // money received: the cheque is no paper held for it any more. While
    // one is open, a receivable typed down below the cheque wrote off the
    // difference just the same: the paper is worth no more than what the
    // receivables stand for as typed (settled parts and open ones).
    qint64 paperHeld(qint64 p) const {
        const QVariantList args{p};
        const bool receivables =
            sqlNumber("SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento = ?", args) > 0;
        if (receivables && sqlNumber("SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento = ? "
                                     "AND IFNULL(Pago, 0) = 0",
                                     args) == 0)
            return 0;
        qint64 paper = sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM Cheques WHERE "
                                "CodPagamento = ? AND IFNULL(Pago, 0) = 0",
                                args);
        if (receivables)
            paper = std::min(paper, sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber "
                                             "WHERE CodPagamento = ?",
                                             args));
        return std::max<qint64>(0, paper - record.books.ofPayment(p));
    }

    // What the order's payments hold: their money in the books and their
    // cheques not cleared beyond it.
    qint64 heldFor(qint64 order) const {
        qint64 held = 0;
        for (const QVariantList& row :
             db().rows("SELECT Codigo FROM Pagamentos WHERE CodOs = ?", {order})) {
            const qint64 p = row[0].toLongLong();
            if (record.payments.count(p) && record.payments.at(p).payable) continue;
            held += record.books.ofPayment(p) + paperHeld(p);
        }
        return held;
    }

    // What the client's account owes on the payment (its rows of the payment).
    static qint64 accountOwes(qint64 p) {
        return sqlCents(
            "SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM ContaFiado WHERE "
            "CodPagamento = ?",
            {p});
    }

    // After every step of the counter's walk, per closed order: what its
    // documents still ask (per payment its most asking side, never more than
    // the payment misses in the books; cheques apart) and what the client's
    // account still owes on its payments stay within what the order charges
    // now (its items), the interest of its plans and what was typed on by
    // hand, less what its payments hold (each no more than it asks: money
    // posted again by the operator pays no other payment). What a reclosing
    // left held above that is money to give back, and counts as given back
    // while it is still held. A reversal after a lowering reopens no more
    // than that.
    QStringList orderBounds() {
        QStringList out;
        for (const QVariantList& o : db().rows(kClosedOrders)) {
            const qint64 order = o[0].toLongLong();
            if (!record.closedOnce.count(order)) continue;
            const qint64 total = orderTotal(order);
            // The interest of the order's price: its plans' at their own
            // rates on what they still charge, or what the walk followed of
            // the payments' interest when that is more. The payments' rows
            // carry less once a reopening after a lower reclosing took some
            // of it off one of them; the price does not fall with that (the
            // order costs alike whether its money had come in or not).
            const qint64 interest =
                std::max(valueOr(record.interest, order), record.planInterest(order));
            const qint64 allowed = total + interest + valueOr(record.raised, order);
            qint64 held = 0, heldForCharge = 0;
            for (const QVariantList& row :
                 db().rows("SELECT Codigo FROM Pagamentos WHERE CodOs = ?", {order})) {
                const qint64 p = row[0].toLongLong();
                const auto r = record.payments.find(p);
                if (r == record.payments.end() || r->second.payable) continue;
                const qint64 books = record.books.ofPayment(p);
                // A cheque is held whether it is cleared or not, and whether
                // its clearing was posted or not: a cheque cleared with its
                // posting declined came in all the same (the reclosing's
                // money to give back counts it), and un-clearing it makes it
                // paper again. Counting it only while it is paper would make
                // what the payments hold jump between a reclosing and a later
                // un-clearing while what the reclosing left to give back
                // stays as it was read (seed 62541: cash 20,46 and two
                // cheques of 20,46, one cleared unposted, an order of 87,05
                // with 5,22 off reclosed at 25,00 giving back 41,60; the
                // cheque un-cleared and the sale's receivable, lowered to
                // nothing, raised by 23,82: all of it is owed, and it was
                // judged against 15,92 given back).
                const qint64 paper = std::max<qint64>(
                    0, sqlCents("SELECT IFNULL(SUM(Valor), 0) FROM Cheques WHERE CodPagamento = ?",
                                {p}) -
                           books);
                const qint64 holds = std::min(books + paper, std::max<qint64>(0, r->second.whole));
                held += holds;
                heldForCharge += std::min(holds, std::max<qint64>(0, r->second.base));
                // (VELUTRA_MONEY_DUMP: what each payment is judged to hold.)
                if (qEnvironmentVariableIsSet("VELUTRA_MONEY_DUMP"))
                    qInfo("  bounds: order %lld payment %lld books %lld paper %lld whole %lld "
                          "base %lld",
                          order, p, books, paper, r->second.whole, r->second.base);
            }
            if (qEnvironmentVariableIsSet("VELUTRA_MONEY_DUMP"))
                qInfo("  bounds: order %lld total %lld interest %lld (plans %lld) raised %lld "
                      "held %lld over %lld",
                      order, total, valueOr(record.interest, order), record.planInterest(order),
                      valueOr(record.raised, order), held, valueOr(over_, order));
            // What the reclosing left held above the order's price is money
            // to give back; a raise typed on a document but not yet held
            // (a cheque's receivable raised above the paper) hides none of
            // it, so it is also read on what the payments hold of their
            // closings' charges alone.
            if (reclosed_.count(order)) {
                const qint64 above =
                    std::max(held - allowed, heldForCharge - total - interest);
                over_[order] = std::max<qint64>(0, above);
                overAt_[order] = {above, interest};
            }
            // Should the interest counted fall after the reclosing, the price
            // the money held was received for falls by that, and what it
            // holds above the order grows by it, to be given back as the
            // rest. (Read against the interest as it was then, so a fall is
            // never counted twice.)
            qint64 over = valueOr(over_, order);
            if (const auto at = overAt_.find(order); at != overAt_.end())
                over = std::max(over, at->second.first +
                                          std::max<qint64>(0, at->second.second - interest));
            const qint64 room = std::max<qint64>(0, allowed - held + std::min(over, held));
            const qint64 open = openDocuments(order, true);
            qint64 owed = 0;
            for (const QVariantList& row :
                 db().rows("SELECT Codigo FROM Pagamentos WHERE CodOs = ?", {order})) {
                const qint64 p = row[0].toLongLong();
                owed += std::min(std::max<qint64>(0, accountOwes(p)), record.missing(p));
            }
            if (open > room)
                out << QStringLiteral("order %1 (items %2, interest %3, typed on %4) holds %5 and "
                                      "its documents still ask %6: the client is charged more "
                                      "than the order")
                           .arg(order)
                           .arg(total)
                           .arg(interest)
                           .arg(valueOr(record.raised, order))
                           .arg(held)
                           .arg(open);
            if (owed > room)
                out << QStringLiteral("order %1 (items %2, interest %3, typed on %4) holds %5 and "
                                      "the client's account still owes %6 on its payments")
                           .arg(order)
                           .arg(total)
                           .arg(interest)
                           .arg(valueOr(record.raised, order))
                           .arg(held)
                           .arg(owed);
        }
        reclosed_.clear();
        return out;
    }
    std::set<qint64> reclosed_;     // orders closed again by the step
    std::map<qint64, qint64> over_;  // what their reclosing left held above their charge
    std::map<qint64, qint64> raisesPaidSeen_;  // what the orders' payments said paid raises
    // Per order, at its last reclosing: what was held less its charge then
    // (below 0 when less), and the plans' interest it was charged with.
    std::map<qint64, std::pair<qint64, qint64>> overAt_;

    // The figure of "Os pagamentos anteriores passam o total da O.S. em R$ …"
    // among the boxes the action showed; 0 when none says it.
    qint64 givenBack() const {
        static const QRegularExpression said(
            QStringLiteral("passam o total da O\\.S\\. em R\\$ ([0-9.]+),([0-9]{2})"));
        qint64 most = 0;
        for (const QString& t : boxes_.seen)
            if (const auto m = said.match(t); m.hasMatch())
                most = std::max(most, QString(m.captured(1)).remove(QLatin1Char('.')).toLongLong() *
                                              100 +
                                          m.captured(2).toLongLong());
        return most;
    }

    // The accounts window may alter and reopen only under an administrator.
    static void asAdministrator() {
        if (!db().hasTable(QStringLiteral("Senha"))) CreateSenhaTable(db());
        if (!sqlNumber("SELECT COUNT(*) FROM Senha WHERE Codigo = 1"))
            db().exec(QStringLiteral(
                "INSERT INTO Senha (Codigo, Nome, Senha, Admin) VALUES (1, 'ADM', 'x', 1)"));
        CodOperador = 1;
    }

    // A money window left open across a reclosing: the accounts window opened
    // on its receivables, "P" on an open instalment of a closed order (its
    // settling dialog left open on "Pagamento Total") or "Alterar" pressed on
    // its row; the order reopened, one of its items taken off and the order
    // closed again through the closing window; then the dialog saved, or only
    // the due date changed and "Alterar" saved. A window whose document
    // changed under it refuses with a word, or acts on the current figure and
    // says so; it never books nor writes back the figure it showed.
    void staleSettling(const Action& a) {
        static const char* const instalments =
            "SELECT ContasReceber.Codigo FROM ContasReceber JOIN Pagamentos ON "
            "Pagamentos.Codigo = ContasReceber.CodPagamento JOIN OrdemServico ON "
            "OrdemServico.Codigo = Pagamentos.CodOs WHERE IFNULL(ContasReceber.Pago, 0) = 0 AND "
            "OrdemServico.EmAberto = 0 AND ContasReceber.Valor > 0.015 ORDER BY 1";
        const qint64 code = pick(QString::fromLatin1(instalments), a.r[0]);
        if (!code) return;
        const qint64 p = paymentOfRow("ContasReceber", code);
        const qint64 order = record.payments.count(p) ? record.payments.at(p).order : 0;
        if (!order) return;
        const auto items = OrderQuery::items(db(), order);
        std::vector<quint32> charging;
        for (int i = 0; i < items.size(); ++i)
            if (items[i].psa != Items::KindMaterial && PtBr::toCents(items[i].lineTotal()) > 0)
                charging.push_back(static_cast<quint32>(i));
        if (items.size() < 2 || charging.empty()) return;
        const quint32 item = charging[a.r[2] % charging.size()];
        const bool alter = chance(a.r[1] / 100, 40);
        const bool postBook = !chance(a.r[3], 15);
        const int book = static_cast<int>(a.r[4] % 3);
        const auto valueNow = [code] {
            return sqlCents("SELECT IFNULL(MAX(Valor), 0) FROM ContasReceber WHERE Codigo = ?",
                            {code});
        };
        const auto paidNow = [code] {
            return sqlNumber("SELECT IFNULL(MAX(IFNULL(Pago, 0) <> 0), 0) FROM ContasReceber "
                             "WHERE Codigo = ?",
                             {code}) != 0;
        };
        steps_ << QStringLiteral("the accounts window open on receivable %1 (%2 left open); "
                                 "order %3 reopened, its item %4 taken off and closed again on "
                                 "tab %5; then %6")
                      .arg(code)
                      .arg(alter ? QStringLiteral("\"Alterar\"")
                                 : QStringLiteral("its settling dialog"))
                      .arg(order)
                      .arg(item)
                      .arg(a.r[1] % 5)
                      .arg(alter ? QStringLiteral("its due date changed and \"Alterar\" saved")
                                 : QStringLiteral("\"Pagamento Total\" saved"));
        stepWith(aimed(SettleFull, aimAt(kOpenReceivables, code), a, 10, 0, a.r[3]), [&] {
            asAdministrator();
            ModoAbertura = ModoNormal;
            auto* accounts =
                qobject_cast<frmMoviContasPR*>(Forms::show(QStringLiteral("frmMoviContasPR")));
            if (!accounts) return;
            accounts->findChild<QTabWidget*>(QStringLiteral("tabContas"))->setCurrentIndex(0);
            accounts->findChild<QDateEdit*>(QStringLiteral("txtDataInicio"))
                ->setDate(today().addYears(-2));
            accounts->findChild<QDateEdit*>(QStringLiteral("txtDataFim"))
                ->setDate(today().addYears(2));
            accounts->findChild<QPushButton*>(QStringLiteral("btnPreenche"))->click();
            ListView* l = accounts->list(Accounts::Table::Receber);
            int row = 0;
            for (int i = 1; i <= l->count(); ++i)
                if (l->text(i) == PtBr::code(code)) row = i;
            sync_ = true;
            if (!row) {
                problem(QStringLiteral("open receivable %1 is not listed in the accounts window")
                            .arg(code));
                return;
            }
            const qint64 shown = valueNow();
            l->setSelectedIndex(row);
            l->setFocus();
            frmMoviContasPRBaixa* dialog = nullptr;
            if (alter) {
                accounts->findChild<QPushButton*>(QStringLiteral("btnAlterar"))->click();
                if (!accounts->isAltering()) return;
            } else {
                QTest::keyClick(l, Qt::Key_P);
                QCoreApplication::processEvents();
                dialog = Forms::find<frmMoviContasPRBaixa>();
                if (!dialog) return;
                dialog->findChild<QTabWidget*>(QStringLiteral("tabPagto"))->setCurrentIndex(0);
                dialog->findChild<QLineEdit*>(QStringLiteral("txtVencimento"))
                    ->setText(PtBr::date(today()));
                dialog->findChild<QCheckBox*>(QStringLiteral("chkCaixa"))->setChecked(postBook);
                static const char* options[] = {"optCaixa", "optBanco1", "optBanco2"};
                dialog->findChild<QRadioButton*>(QString::fromLatin1(options[book]))
                    ->setChecked(true);
            }
            // The order reclosed lower while the window stands open.
            reopenOrder(aimed(ReopenOrder, aimAt(kClosedOrders, order), a, 0, item, 0));
            closeInWindow(aimed(CloseInWindow, aimAt(kOpenOrders, order), a, a.r[1], a.r[2],
                                25 + a.r[3] % 75),
                          order);
            sync_ = true;
            if (reported()) return;
            const qint64 now = valueNow();
            const bool openNow = !paidNow();
            const qint64 inBefore = readLedger().ofPayment(p);
            const auto tablesBefore = dumpTables();
            boxes_.clear();
            boxes_.againAnswer = sim() ? MsgResult::Yes : MsgResult::No;
            if (alter) {
                auto* due = accounts->findChild<QLineEdit*>(QStringLiteral("txtVencimento"));
                const auto typed = PtBr::parseDate(due->text());
                due->setText(PtBr::date((typed ? *typed : today()).addDays(7)));
                accounts->findChild<QPushButton*>(QStringLiteral("btnAlterar"))->click();
            } else {
                dialog = Forms::find<frmMoviContasPRBaixa>();
                if (!dialog) return;
                dialog->findChild<QPushButton*>(QStringLiteral("btnSalvar"))->click();
            }
            QCoreApplication::processEvents();
            const qint64 brought = readLedger().ofPayment(p) - inBefore;
            // What "Pagamento Total" brought in is the receivable's own money,
            // as a settlement's is: reopened without its reversal, it stays
            // in the book for it, and settling it again brings only what it
            // lacks. (Left out, seeds 44338 and 44346 expected such a
            // settlement at its default No to bring what the payment misses,
            // 13,15 and 4,35, where 10,02 and nothing were sound: the
            // receivable's 75,87 and 21,18 stood in Banco 01, and the 4,35
            // was a remainder's, still open.)
            if (!alter && brought > 0) record.ownMoney[code] += brought;
            if (now == shown && openNow) return;  // nothing changed under the window
            const bool said = !boxes_.seen.isEmpty();
            const bool wrote = dumpTables() != tablesBefore;
            const QString what =
                QStringLiteral("%1 on receivable %2, left open at %3 while order %4 was reclosed "
                               "(the receivable now %5%6)")
                    .arg(alter ? QStringLiteral("\"Alterar\"")
                               : QStringLiteral("the settling dialog"))
                    .arg(code)
                    .arg(shown)
                    .arg(order)
                    .arg(now)
                    .arg(openNow ? QString() : QStringLiteral(", paid"));
            if (alter) {
                if (valueNow() == shown && now != shown)
                    problem(what + QStringLiteral(": only its due date changed, it wrote %1 back "
                                                  "over the lowering")
                                       .arg(shown));
                else if (wrote && !said && (now != shown || !openNow))
                    problem(what + QStringLiteral(": saved without a word"));
                return;
            }
            if (brought == shown && brought != now)
                problem(what + QStringLiteral(": \"Pagamento Total\" booked the %1 it showed")
                                   .arg(shown));
            else if (wrote && !said)
                problem(what + QStringLiteral(": \"Pagamento Total\" booked %1 and marked it "
                                              "paid without a word (the counter took %2)")
                                   .arg(brought)
                                   .arg(shown));
            else if (!wrote && !said)
                problem(what + QStringLiteral(": refused without a word"));
        });
    }
    // The client's account window left open across a reclosing: opened on the
    // client of a closed order, the debt row of one of its payments clicked
    // and "Alterar" pressed (the row's figures in the fields); the order
    // reopened, one of its items taken off and the order closed again through
    // the closing window; then "Alterar" saved as it stood. A row the
    // reclosing lowered is never written back at the figure the window
    // showed, nor changed without a word.
    void staleAccountRow(const Action& a) {
        static const char* const debts =
            "SELECT ContaFiado.Codigo FROM ContaFiado JOIN Pagamentos ON Pagamentos.Codigo = "
            "ContaFiado.CodPagamento JOIN OrdemServico ON OrdemServico.Codigo = "
            "Pagamentos.CodOs WHERE OrdemServico.EmAberto = 0 AND ContaFiado.Entrada > 0.005 AND "
            "ContaFiado.Descricao NOT LIKE 'ESTORNO: %' ORDER BY 1";
        const qint64 row = pick(QString::fromLatin1(debts), a.r[0]);
        if (!row) return;
        const qint64 p =
            sqlNumber("SELECT CodPagamento FROM ContaFiado WHERE Codigo = ?", {row});
        const qint64 client = sqlNumber("SELECT CodCliente FROM ContaFiado WHERE Codigo = ?", {row});
        const qint64 order = sqlNumber("SELECT CodOs FROM Pagamentos WHERE Codigo = ?", {p});
        if (!order || !record.closedOnce.count(order)) return;
        const auto items = OrderQuery::items(db(), order);
        std::vector<quint32> charging;
        for (int i = 0; i < items.size(); ++i)
            if (items[i].psa != Items::KindMaterial && PtBr::toCents(items[i].lineTotal()) > 0)
                charging.push_back(static_cast<quint32>(i));
        if (items.size() < 2 || charging.empty()) return;
        const quint32 item = charging[a.r[2] % charging.size()];
        const auto amountNow = [row] {
            return sqlCents("SELECT IFNULL(MAX(Entrada), 0) FROM ContaFiado WHERE Codigo = ?",
                            {row});
        };
        steps_ << QStringLiteral("the client's account window open on row %1 of payment %2 "
                                 "(\"Alterar\" pressed); order %3 reopened, its item %4 taken "
                                 "off and closed again on tab %5; then \"Alterar\" saved")
                      .arg(row)
                      .arg(p)
                      .arg(order)
                      .arg(item)
                      .arg(a.r[1] % 5);
        stepWith(aimed(AccountByHand, 0, a, 0, 0, 0), [&] {
            ModoAbertura = ModoNormal;
            CodRegistro = static_cast<qint32>(client);
            auto* window = qobject_cast<frmMoviFiadosConta*>(
                Forms::show(QStringLiteral("frmMoviFiadosConta")));
            sync_ = true;
            if (!window) return;
            auto* l = window->findChild<ListView*>(QStringLiteral("Lista"));
            int at = 0;
            for (int i = 1; l && i <= l->count(); ++i)
                if (l->text(i, 0) == PtBr::code(row)) at = i;
            if (!at) {
                problem(QStringLiteral("row %1 of client %2's account is not listed in its window")
                            .arg(row)
                            .arg(client));
                return;
            }
            l->scrollTo(l->model()->index(at - 1, 0));
            const QRect rect = l->visualRect(l->model()->index(at - 1, 0));
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, rect.center());
            if (window->selectedEntry() != PtBr::code(row)) window->Lista_ItemClick(at);
            auto* alterar = window->findChild<QPushButton*>(QStringLiteral("btnAlterar"));
            alterar->click();
            if (alterar->text() != QStringLiteral("Salvar")) return;
            const qint64 shown = amountNow();
            // The order reclosed lower while the row stands in "Alterar".
            reopenOrder(aimed(ReopenOrder, aimAt(kClosedOrders, order), a, 0, item, 0));
            closeInWindow(aimed(CloseInWindow, aimAt(kOpenOrders, order), a, a.r[1], a.r[2],
                                25 + a.r[3] % 75),
                          order);
            sync_ = true;
            if (reported()) return;
            const qint64 now = amountNow();
            const auto tablesBefore = dumpTables();
            boxes_.clear();
            alterar->click();
            QCoreApplication::processEvents();
            if (now == shown) return;  // nothing changed under the window
            const bool said = !boxes_.seen.isEmpty();
            const bool wrote = dumpTables() != tablesBefore;
            const QString what =
                QStringLiteral("\"Alterar\" on row %1 of client %2's account (payment %3), left "
                               "open at %4 while order %5 was reclosed (the row now %6)")
                    .arg(row)
                    .arg(client)
                    .arg(p)
                    .arg(shown)
                    .arg(order)
                    .arg(now);
            if (amountNow() == shown)
                problem(what + QStringLiteral(": saved as it stood, it wrote %1 back over the "
                                              "lowering")
                                   .arg(shown));
            else if (wrote && !said)
                problem(what + QStringLiteral(": saved without a word"));
        });
    }

    // The same order reclosed with its money in or not yet in: an order
    // never closed and a copy of it (its items alike) closed alike (or the
    // first in cash and the copy on the client's account, the same discount),
    // the first one's money all brought in (receivables settled, sales
    // marked, cheques cleared, each posted), then both reopened, the same
    // item taken off and both closed again. What the client ends up paying
    // (what its payments hold, less what the reclosing gives back, plus what
    // its documents still ask) is the same for both, within a cent per
    // instalment of the copy's (their lowering is rounded apart).
    void twinReclosing(const Action& a) {
        const qint64 order = pick(
            "SELECT Codigo FROM OrdemServico WHERE EmAberto = 1 AND Codigo NOT IN (SELECT "
            "IFNULL(CodOs, 0) FROM Pagamentos) ORDER BY Codigo",
            a.r[0]);
        if (!order || record.closedOnce.count(order)) return;
        qint64 twin = 0;
        if (!thenDo(aimed(ReopenOrder, 0, a, 0, 0, 0),
                    QStringLiteral("order %1 copied").arg(order), [&] {
                        db().exec(
                            "INSERT INTO OrdemServico (CodCliente, CodVeiculo, DataIn, KM, Valor, "
                            "EmAberto, Pago) SELECT CodCliente, CodVeiculo, DataIn, KM, Valor, 1, "
                            "0 FROM OrdemServico WHERE Codigo = ?",
                            {order});
                        twin = sqlNumber("SELECT MAX(Codigo) FROM OrdemServico");
                        db().exec(
                            "INSERT INTO OSPecas (CodOS, CodPeca, Quantidade, Descricao, "
                            "ValorUnit, PSA) SELECT ?, CodPeca, Quantidade, Descricao, ValorUnit, "
                            "PSA FROM OSPecas WHERE CodOS = ? ORDER BY Codigo",
                            {twin, order});
                    }))
            return;
        steps_.back() += QStringLiteral(" as order %1").arg(twin);
        // The first closing of both: the same tab, discount and plan; or the
        // first in cash, the copy on the client's account.
        static const quint32 documentTabs[] = {Closing::TabChequePre, Closing::TabCarne,
                                               Closing::TabParcCheque, Closing::TabOutros,
                                               Closing::TabPersonalizado};
        const bool cashAndAccount = chance(a.r[1] / 100, 30);
        const quint32 tab = cashAndAccount ? static_cast<quint32>(Closing::TabOutros)
                                           : documentTabs[a.r[1] % 5];
        const quint32 firstTab = cashAndAccount ? static_cast<quint32>(Closing::TabAVista) : tab;
        if (!then(aimed(CloseOrder, aimAt(kOpenOrders, order), a, firstTab, a.r[2], a.r[3])) ||
            !then(aimed(CloseOrder, aimAt(kOpenOrders, twin), a, tab, a.r[2], a.r[3])))
            return;
        // The first one's money brought in, all of it posted.
        const QVariantList of{order};
        for (int turn = 0; turn < 16; ++turn) {
            if (const qint64 r = sqlNumber(
                    "SELECT IFNULL(MIN(Codigo), 0) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 "
                    "AND Valor > 0.005 AND CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE "
                    "CodOs = ?)",
                    of)) {
                if (!then(aimed(SettleFull, aimAt(kOpenReceivables, r), a, 10, 0, 9999))) return;
            } else if (const qint64 s = sqlNumber(
                           "SELECT IFNULL(MIN(Codigo), 0) FROM Fiados WHERE IFNULL(Pago, 0) = 0 "
                           "AND CodOs = ?",
                           of)) {
                if (!then(aimed(ToggleSale, aimAt(kAllSales, s), a, 50, 0, 0))) return;
            } else if (const qint64 c = sqlNumber(
                           "SELECT IFNULL(MIN(Codigo), 0) FROM Cheques WHERE IFNULL(Pago, 0) = 0 "
                           "AND CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
                           of)) {
                if (!then(aimed(ToggleCheque, aimAt(kAllCheques, c), a, 50, 0, 0))) return;
            } else {
                break;
            }
        }
        // Both reclosed without the same item.
        if (!takeOffAndReclose(order, a)) return;
        const qint64 backFirst = givenBack();
        if (!takeOffAndReclose(twin, a)) return;
        const qint64 backTwin = givenBack();
        if (sqlNumber("SELECT COUNT(*) FROM OrdemServico WHERE Codigo IN (?, ?) AND EmAberto = 0",
                      {order, twin}) != 2 ||
            orderTotal(order) != orderTotal(twin))
            return;
        const qint64 heldFirst = heldFor(order), heldTwin = heldFor(twin);
        const qint64 askedFirst = openDocuments(order, true),
                     askedTwin = openDocuments(twin, true);
        const qint64 first = heldFirst - backFirst + askedFirst;
        const qint64 second = heldTwin - backTwin + askedTwin;
        const qint64 cents = std::max<qint64>(
            1, sqlNumber("SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo "
                         "FROM Pagamentos WHERE CodOs = ?)",
                         {twin}));
        if (std::llabs(first - second) > cents)
            problem(QStringLiteral("orders %1 and %2, alike and closed alike, reclosed with items "
                                   "of %3: the client pays %4 with the money in (held %5, given "
                                   "back %6, still asked %7) and %8 with it not yet in (held %9, "
                                   "given back %10, still asked %11)")
                        .arg(order)
                        .arg(twin)
                        .arg(orderTotal(order))
                        .arg(first)
                        .arg(heldFirst)
                        .arg(backFirst)
                        .arg(askedFirst)
                        .arg(second)
                        .arg(heldTwin)
                        .arg(backTwin)
                        .arg(askedTwin));
    }
};

// ---- the invariants that need no record ------------------------------------------------------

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

QStringList violations() {
    QStringList out;
    for (const char* book : kBooks)
        checkChain(QString::fromLatin1(book), QString(), {}, QString::fromLatin1(book), out);
    for (const QVariantList& c : db().rows("SELECT DISTINCT CodCliente FROM ContaFiado"))
        checkChain("ContaFiado", "WHERE CodCliente = ?", {c[0]},
                   "ContaFiado of client " + c[0].toString(), out);
    // A payment's account rows never credit more than they debited.
    for (const QVariantList& p :
         db().rows("SELECT CodPagamento, SUM(IFNULL(Entrada, 0)), SUM(IFNULL(Saida, 0)) FROM "
                   "ContaFiado WHERE CodPagamento IS NOT NULL GROUP BY CodPagamento"))
        if (cents(p[2]) > cents(p[1]))
            out << QStringLiteral("payment %1: the client's account credited %2 beyond its debt")
                       .arg(p[0].toLongLong())
                       .arg(cents(p[2]) - cents(p[1]));
    // A cheque and its receivable never disagree: a cleared cheque's
    // receivables are paid.
    for (const QVariantList& c : db().rows(
             "SELECT Cheques.Codigo, ContasReceber.Codigo FROM Cheques JOIN ContasReceber ON "
             "ContasReceber.CodPagamento = Cheques.CodPagamento WHERE IFNULL(Cheques.Pago, 0) <> "
             "0 AND IFNULL(ContasReceber.Pago, 0) = 0"))
        out << QStringLiteral("cheque %1 stands cleared while its receivable %2 is open")
                   .arg(c[0].toLongLong())
                   .arg(c[1].toLongLong());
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
            {QStringLiteral("VENDA O.S. %1").arg(order, 4, 10, QLatin1Char('0'))},
            [&](const Database::RowReader& r) {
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
        Forms::registerForm("frmOSAltera", [] { return new frmOSAltera; });
        Forms::registerForm("frmMoviContasPRBaixa", [] { return new frmMoviContasPRBaixa; });
        Forms::registerForm("frmMoviContasPR", [] { return new frmMoviContasPR; });
        Forms::registerForm("frmMoviFiadosConta", [] { return new frmMoviFiadosConta; });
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
        // (A window a walk left open goes with it.)
        Forms::discardAll();
        db().close();
        QFile::remove(live_);
        if (!QFile::copy(template_, live_) || db().open(live_) != Database::OpenResult::Ok) {
            ADD_FAILURE() << "the workshop copy did not open";
            return {0, {"no data file"}};
        }
        // A walk is thrown away after it: no need to wait for the disk.
        db().exec(QStringLiteral("PRAGMA synchronous = OFF"));
        boxes_.sim = sim_;
        Walk walk(boxes_, counter_);
        for (size_t i = 0; i < actions.size(); ++i) {
            walk.run(actions[i]);
            if (qEnvironmentVariableIsSet("VELUTRA_MONEY_DUMP")) dump(actions[i], walk);
            QStringList v = walk.problems;
            v << violations();
            // Looking for one kind of fault: the others are passed over.
            if (!match_.pattern().isEmpty() &&
                std::none_of(v.begin(), v.end(), [this](const QString& t) {
                    return !t.startsWith(QLatin1Char('(')) && match_.match(t).hasMatch();
                }))
                v.clear();
            if (!v.isEmpty()) return {static_cast<int>(i), v};
        }
        return {};
    }

    // VELUTRA_MONEY_DUMP: after each action, what the boxes said and the
    // money tables' rows, to follow a replayed walk by hand.
    void dump(const Action& a, const Walk& walk) {
        qInfo("== %s: %s", describe(a).c_str(), qPrintable(boxes_.seen.join(" / ")));
        for (const QVariantList& r :
             db().rows("SELECT Codigo, Valor, EmAberto FROM OrdemServico ORDER BY Codigo"))
            qInfo("  OrdemServico: %s|%s|%s", qPrintable(r[0].toString()),
                  qPrintable(r[1].toString()), qPrintable(r[2].toString()));
        for (const QVariantList& r :
             db().rows("SELECT CodOS, Codigo, Quantidade, ValorUnit, PSA FROM OSPecas "
                       "ORDER BY CodOS, Codigo"))
            qInfo("  OSPecas: %s|%s|%s|%s|%s", qPrintable(r[0].toString()),
                  qPrintable(r[1].toString()), qPrintable(r[2].toString()),
                  qPrintable(r[3].toString()), qPrintable(r[4].toString()));
        for (const char* t : {"Pagamentos", "Cheques", "Fiados", "ContasReceber", "Caixa", "Banco1",
                              "Banco2", "ContaFiado"})
            for (const QVariantList& r : db().rows(QStringLiteral("SELECT * FROM %1").arg(t))) {
                QStringList cells;
                for (const QVariant& v : r) cells << v.toString();
                qInfo("  %s: %s", t, qPrintable(cells.join('|')));
            }
        qInfo("  problems: %s", qPrintable(walk.problems.join(" / ")));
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

    std::vector<Action> walkOf(quint64 seed, int steps) const {
        std::mt19937_64 rng(seed);
        // Closings first and often, so the other paths find rows to act on.
        static const int weights[KindCount] = {12, 6, 12, 10, 8, 7, 8, 5, 3, 5, 4, 3, 3, 7, 0, 0,
                                               0,  0, 0,  0,  0, 0, 0};
        // The counter's week: more alterations, reopenings and markings, and
        // the shapes where a hand edit meets another window (off, with their
        // judgments, when VELUTRA_MONEY_WITHOUT names kShapesSwitch: the walks
        // are then the very ones drawn before the shapes were known).
        static const int counterWeights[KindCount] = {12, 8, 12, 10, 6, 10, 6, 2, 1, 10, 4,
                                                      1,  1, 10, 4,  5, 4, 4, 4, 3, 3, 2, 2};
        std::vector<int> w(counter_ ? counterWeights : weights,
                           (counter_ ? counterWeights : weights) + KindCount);
        // VELUTRA_MONEY_WITHOUT: kinds of action left out (by name), to find
        // one fault apart from another's echoes.
        const QString without = qEnvironmentVariable("VELUTRA_MONEY_WITHOUT");
        for (int k = 0; k < KindCount; ++k)
            if (without.contains(QString::fromLatin1(kindName(k))) ||
                (k >= kFirstShape && !shapesOn()))
                w[static_cast<size_t>(k)] = 0;
        std::discrete_distribution<int> kind(w.begin(), w.end());
        std::vector<Action> actions;
        for (int i = 0; i < steps; ++i) {
            Action a;
            a.kind = i < 4 ? CloseOrder : kind(rng);
            for (quint32& r : a.r) r = static_cast<quint32>(rng());
            actions.push_back(a);
        }
        return actions;
    }

    // Walks `runs` seeds from `seed`; the first failing one cut down and reported.
    void walkSeeds(quint64 seed, int steps, int runs) {
        // VELUTRA_MONEY_REPLAY: a walk as a report prints it, replayed as is.
        if (qEnvironmentVariableIsSet("VELUTRA_MONEY_REPLAY")) {
            std::vector<Action> list;
            static const QRegularExpression line(QStringLiteral("(\\w+)\\(([0-9, ]+)\\)"));
            auto it = line.globalMatch(qEnvironmentVariable("VELUTRA_MONEY_REPLAY"));
            while (it.hasNext()) {
                const auto m = it.next();
                Action a;
                for (int k = 0; k < KindCount; ++k)
                    if (m.captured(1) == QLatin1String(kindName(k))) a.kind = k;
                const QStringList n = m.captured(2).split(',');
                for (int i = 0; i < 6 && i < n.size(); ++i) a.r[i] = n[i].trimmed().toUInt();
                list.push_back(a);
            }
            // (A replay answers every question Sim only when told to.)
            sim_ = qEnvironmentVariableIntValue("VELUTRA_MONEY_SIM") != 0;
            const Outcome o = replay(list);
            if (o.failedAt >= 0)
                ADD_FAILURE() << "action " << o.failedAt + 1 << ":\n  -> "
                              << o.violations.join(QStringLiteral("\n  -> ")).toStdString();
            return;
        }
        for (int run = 0; run < runs; ++run) {
            const quint64 s = seed + run;
            sim_ = simWalk(s);
            const std::vector<Action> actions = walkOf(s, steps);
            const Outcome first = replay(actions);
            if (first.failedAt < 0) continue;
            const std::vector<Action> head(actions.begin(), actions.begin() + first.failedAt + 1);
            // VELUTRA_MONEY_UNCUT: the failing walk reported as it ran (long
            // runs sorting their failures, each class cut down after).
            const bool uncut = qEnvironmentVariableIsSet("VELUTRA_MONEY_UNCUT");
            const std::vector<Action> smallest = uncut ? head : shrink(head);
            const Outcome last = uncut ? first : replay(smallest);
            std::string text = "seed " + std::to_string(s) + (sim_ ? " (every question Sim)" : "") +
                               ": the books went wrong after action " +
                               std::to_string(first.failedAt + 1) +
                               "; the shortest walk that still "
                               "fails (" +
                               std::to_string(smallest.size()) + " actions):\n";
            for (const Action& a : smallest) text += "  " + describe(a) + "\n";
            for (const QString& v : last.violations) text += "  -> " + v.toStdString() + "\n";
            ADD_FAILURE() << text;
            if (!qEnvironmentVariableIsSet("VELUTRA_MONEY_ALL")) return;
        }
    }

    // The counter's walks answer every question Sim one seed in five (the
    // drawn answers, mostly each question's default, otherwise);
    // VELUTRA_MONEY_SIM=1 or 0 says it for every walk (a replay's too).
    bool simWalk(quint64 seed) const {
        if (qEnvironmentVariableIsSet("VELUTRA_MONEY_SIM"))
            return qEnvironmentVariableIntValue("VELUTRA_MONEY_SIM") != 0;
        return counter_ && seed % 5 == 0;
    }

    bool counter_ = false;
    bool sim_ = false;
    TempProgramFolder home_;
    WalkDialogs boxes_;
    // VELUTRA_MONEY_MATCH: only reports matching this pattern fail a walk.
    QRegularExpression match_{qEnvironmentVariable("VELUTRA_MONEY_MATCH")};
    QString template_, live_;
};

TEST_F(MoneyPaths, RandomWalksKeepTheBooksRight) {
    walkSeeds(envNumber("VELUTRA_MONEY_SEED", 20261214),
              static_cast<int>(envNumber("VELUTRA_MONEY_STEPS", 60)),
              static_cast<int>(envNumber("VELUTRA_MONEY_RUNS", 6)));
}

// What a counter does in a week besides: [Config] `Juros` above zero in every
// plan, receivables typed over (raised and lowered) and remainders deleted,
// items added and taken off between closings, an alteration window left open
// across a closing, sales un-marked and marked again. An earlier payment
// settles of its order what its closing charged (its interest excluded); what
// the client owes on it is its documents as they stand. With them, the shapes
// where a hand edit meets another window (VELUTRA_MONEY_WITHOUT=EditsMeetWindows
// leaves them out).
TEST_F(MoneyPaths, CounterWalksKeepTheBooksRight) {
    counter_ = true;
    ASSERT_TRUE(WriteIni(QStringLiteral("Config"), QStringLiteral("Juros"), QStringLiteral("0,03")));
    walkSeeds(envNumber("VELUTRA_MONEY_SEED", 20261215),
              static_cast<int>(envNumber("VELUTRA_MONEY_STEPS", 60)),
              static_cast<int>(envNumber("VELUTRA_MONEY_RUNS", 4)));
}

}  // namespace
