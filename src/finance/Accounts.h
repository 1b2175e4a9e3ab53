#pragma once
// Accounts receivable (ContasReceber) and payable (ContasPagar), without
// widgets: the list of a period with its three totals, the account's checks,
// insert, alteration and deletion, and the settling actions: paying a payable
// (with its cash-book exit), reopening a paid account, and settling a
// receivable in full or in part (with its remainder, its book entry and its
// client-account payment). Each action is one transaction; a refused action
// writes nothing and says why.
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

#include "finance/CashBook.h"
#include "finance/PaymentPairs.h"
#include "finance/ShownFigures.h"
#include "ledgers/Books.h"
#include "ledgers/Payments.h"
#include "platform/TextTable.h"

class Database;

namespace Accounts {

enum class Table { Receber, Pagar };
QString tableName(Table t);  // "ContasReceber", "ContasPagar"

// Seven columns: code "0000", "dd/mm/yyyy", description, value, due date,
// "Sim"/"Não", payment date (empty while unpaid). The account rows, then the
// three total rows; a period without accounts gives the single row
// "0000" / "Registro Não Localizado" (value " ") and no totals.
struct ListRows {
    TextTable table{7};
    QVector<qint64> order;  // per row: the order it belongs to, 0 when none
    int accounts = 0;       // account rows (the totals follow them)
    qint64 totalCents = 0;
    qint64 paidCents = 0;
    qint64 openCents = 0;
    bool notFound = false;
};

// The accounts due from..to (both included) in (Vencimento, Codigo) order;
// with a filter only those whose description contains it (case and accents
// folded; "%", "_" and "'" match themselves).
ListRows Rows(Database& db, Table t, const QDate& from, const QDate& to,
              const QString& filter = QString(), bool* ok = nullptr);

// The total rows' labels.
QString totalAllLabel();
QString totalPaidLabel(Table t);
QString totalOpenLabel(Table t);

// An account as typed.
struct Account {
    QDate date;
    QString description;
    qint64 cents = 0;
    QDate due;
};

using CashBook::Outcome;

// The document kind of the table, for ShownFigures.
ShownFigures::Document document(Table t);

Outcome Insert(Database& db, Table t, const Account& a);
// Date, description, value and due date of the account `codigo`; the paid
// flag, payment date and order link stay. With `shown` (the account as the
// window showed it when the alteration began), an account changed since (a
// reclosing lowered it, another window paid it) is refused with its new
// figures (ShownFigures::refusal, `*changed` true) and nothing is written: a
// due date typed over never writes the old amount back.
Outcome Alter(Database& db, Table t, qint64 codigo, const Account& a,
              const ShownFigures::Figures* shown = nullptr, bool* changed = nullptr);
// The account deleted. With `shown` (its row as the list showed it when
// "Excluir" was pressed), one changed since is refused as Alter refuses it:
// an instalment a reclosing lowered is never written off unseen.
Outcome Delete(Database& db, Table t, qint64 codigo, const ShownFigures::Figures* shown = nullptr,
               bool* changed = nullptr);

// A paid account back to unpaid (Pago false, DataPagto Null), with every
// side of its payment: a receivable's whole payment opens again (its settled
// parts, its remainders, its sale), so the open amounts show what is not in
// the books. With `reverse` the payment's money is taken back out of the
// books it went into (and the client's account debited again with what the
// payment had credited). Refused when the account is gone, when a read of its
// payment fails, and for the receivable of a cheque that stands cleared
// (kChequeCompensado: the cheque is un-cleared in its own window, which
// reopens the receivable with it); an account already unpaid is left as it
// is. With `shown`, an account changed since the window showed it is refused
// as in Alter, nothing written.
Outcome Reopen(Database& db, Table t, qint64 codigo, bool reverse = false,
               const QDate& today = QDate::currentDate(),
               const ShownFigures::Figures* shown = nullptr, bool* changed = nullptr);

// The account's payment (linked now when it has none), for an action that
// writes it in its own transaction; 0 when the account is gone, -1 on a
// failed write.
qint64 paymentOf(Database& db, Table t, qint64 codigo);
// The account's payment when its money stands in the books (so reopening it
// offers the reversing entry). Writes nothing: an account of no payment yet
// is read as the action would link it. Nothing when a read fails (the action
// then fails with the reason).
std::optional<Payments::State> moneyInBooks(Database& db, Table t, qint64 codigo);
// Why the paid account may not be reopened (Reopen's refusals that need no
// write), or empty. Writes nothing.
QString reopenRefusal(Database& db, Table t, qint64 codigo);

// The question asked before a paid account is reopened, with its payment
// date: "Esta conta foi paga em 14/12/2026. Reabrir a conta?". A receivable
// whose payment has other sides paid (the part settled before a remainder,
// the remainder of a part, the sale in O.S. Pendentes) names them, with
// their amounts, before the question: reopening it reopens them too.
QString reopenQuestion(Database& db, Table t, qint64 codigo);

// A receivable whose stored amount is no money ("1.234,56" or "abc" kept as
// text, "", a negative or an absurd amount) is not settled: the message
// names its description and the amount as stored. Empty when it may be
// settled (or is gone). Writes nothing.
QString settleRefusal(Database& db, qint64 codigo);
QString notMoneyMessage(const QString& description, const QVariant& stored);

// Pays the payable: Valor = the amount paid, Pago, DataPagto = the payment
// date, and (with `post`) an exit of that amount in Caixa dated `today` with
// the payable's description. Refused when the payable is gone or already
// paid, or the amount is not above zero.
// An exit of the payable paid before and reopened may still stand: the new
// exit is only what the payment has not taken out yet, unless the operator
// asked to post again (`postAgain`: the whole amount).
// With `shown` (the payable as its row showed it when "P" was pressed), one
// changed since (altered or paid at another computer while the date and the
// amount were asked) is refused as in Alter, nothing written.
Outcome PayPayable(Database& db, qint64 codigo, const QDate& paymentDate, qint64 cents,
                   const QDate& today, bool post = true, bool postAgain = false,
                   const ShownFigures::Figures* shown = nullptr, bool* changed = nullptr);

// ---- one payment, one record: the receivable's side (see PaymentPairs) ----

// A settlement of `paidCents` of the receivable finds money of it in the
// books already: its own money (an earlier settlement of this receivable,
// reopened without its reversal), or its payment's (the other side, a
// cheque's clearing or a sale's marking), or, for a file of an earlier
// version, a book row of its text. The settlement then asks before posting
// again ("… Lançar novamente?", No the default), and answered No posts only
// `withoutAsking`: what the receivable's own money lacks of the amount, at
// most what the payment misses (0 for a row found by its text). A receivable
// of an earlier version's order whose payment holds less than it asks, all
// of it what the payment's other receivables brought in under their own
// codes, is not measured by the payment (that money is theirs; the order's
// figure bounds what it brings, PaymentLinks) and asks nothing here.
// Writes nothing.
struct Earlier {
    PaymentPairs::Entry entry;  // the newest of those book rows
    qint64 withoutAsking = 0;
};
std::optional<Earlier> postedBefore(Database& db, qint64 codigo, qint64 paidCents);
// The same for a payable paid before and reopened whose exit still stands.
// Writes nothing.
std::optional<PaymentPairs::Entry> payablePostedBefore(Database& db, qint64 codigo, qint64 cents);

// What the settling dialog shows of a receivable.
struct ReceivableInfo {
    bool found = false;
    QString data;  // "dd/mm/yyyy"
    QString descricao;
    qint64 cents = 0;
    QString vencimento;  // "dd/mm/yyyy"
    bool paid = false;
    qint64 order = 0;   // 0 when the description names none
    qint64 client = 0;  // the order's client, 0 when none
    QString clientName;
    // Its payment holds a debt in the client's account (a sale on the
    // client's account, whichever of its receivables this is): the
    // settlement pays it off there.
    bool accountDebt = false;
};
ReceivableInfo DescribeReceivable(Database& db, qint64 codigo);

// The order's client and the client's name (0 and "" when unknown).
qint64 clientOfOrder(Database& db, qint64 order);
QString clientName(Database& db, qint64 client);

struct Settlement {
    qint64 receivable = 0;
    bool partial = false;
    QDate paymentDate;
    qint64 paidCents = 0;  // partial only; a full payment takes the open value
    QDate newDue;          // partial only: the remainder's due date
    bool postBook = true;
    Books::Book book = Books::Book::Caixa;
    bool postClient = true;
    // The operator answered Yes to posting again a payment whose money is in
    // the books already (postedBefore): the whole amount is posted.
    bool postAgain = false;
    // The operator answered Yes to PaymentPairs::orderQuestion: a receivable
    // of an earlier version's order brings in more than the order lacks.
    // Otherwise it brings in at most that.
    bool beyondOrder = false;
    // The operator answered Yes to PaymentPairs::twinQuestion of a remainder
    // the upgrade read as its settled twin written twice: it is a remainder
    // of its own, so its earlier order's figure grows by its open amount
    // first (in the settlement's transaction).
    bool anotherRemainder = false;
    // The receivable as the dialog showed it: changed since (a reclosing
    // lowered it), the settlement is refused with its new figures.
    std::optional<ShownFigures::Figures> shown;
};
// What a settlement of `paidCents` of the receivable asks first (the order
// question of an earlier version's order). Writes nothing.
PaymentPairs::OrderAsk orderAsk(Database& db, qint64 codigo, qint64 paidCents);

// The settlement, in one transaction: the receivable is read inside it and
// must still be there and unpaid, as the dialog showed it (`shown`: its
// amount and due date; otherwise `changed`, with ShownFigures::refusal as
// the error), its amount money (settleRefusal); a
// partial amount must be above zero and not
// above the open value ("Valor Pagamento Inválido"); a partial amount equal
// to the open value is a full settlement; the remainder is the open value
// minus the amount in cents, and belongs to the same payment. The
// book row carries the receivable's stored description ("P.P. " in front for
// a partial payment, cut to the column), its order in CodOs and its payment;
// the client-account row "PAGAMENTO: " and the description.
//
// The book row carries the receivable in CodReceber. Unless the operator
// asked to post again, the book gets what the receivable's own money in the
// books lacks of the amount (an earlier settlement of it, reopened without
// its reversal, stays counted), at most what the payment still misses (the
// other side may have brought it in); with nothing posted `alreadyPosted`
// says where. A failed read fails the settlement. The client's account is
// credited with at most what it holds of the payment's debt (nothing for a
// debt it never held). When the settlement leaves none of the payment's receivables open,
// every side is paid: the sale (and the order when none of its sales is left
// unpaid); a cheque keeps its own cleared mark.
struct SettleOutcome {
    bool ok = false;
    QString error;
    qint64 remainderCode = 0;  // the new receivable of a partial payment
    std::optional<PaymentPairs::Entry> alreadyPosted;
    // The receivable changed since the dialog showed it: `error` says how.
    bool changed = false;
};
SettleOutcome Settle(Database& db, const Settlement& s);

inline const QString kValorPagamentoInvalido = QStringLiteral("Valor Pagamento Inválido");
inline const QString kContaJaPaga = QStringLiteral("Esta Conta já Está Paga");
inline const QString kChequeCompensado = QStringLiteral(
    "Esta conta é de um cheque compensado. Para reabri-la, desmarque a compensação do cheque "
    "em Relação de Cheques (cheques recebidos).");

// The longest description the accounts keep.
inline constexpr int kDescricaoMax = 100;

}  // namespace Accounts
