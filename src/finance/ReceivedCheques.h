#pragma once
// The register of received cheques (table Cheques): the listing of a period of
// due dates with its three totals, a cheque entered by hand, its alteration and
// deletion, and the cleared mark with its cash-book entry.
//
// Pago keeps its stored values: -1 cleared, 0 not; only -1 counts as cleared.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "finance/PaymentPairs.h"
#include "finance/ShownFigures.h"
#include "platform/TextTable.h"
#include "registers/RegisterCommon.h"

class Database;

namespace ReceivedCheques {

inline constexpr int Cleared = -1;
inline constexpr int NotCleared = 0;

// The list's rows (code, order, entry date, bank, account, number, amount,
// due date, "Sim"/"Não", notes) with each row's order (0 for a cheque entered
// by hand), and the totals of the rows listed.
struct Listing {
    TextTable rows{10};
    QVector<qint64> orders;
    QVector<char> icons;  // 1 for a cheque of an order
    qint64 toClear = 0;
    qint64 cleared = 0;
    qint64 total = 0;
    bool ok = true;  // false when the query failed
};
// The cheques due from `from` to `to` (both included), in order of entry date
// and code.
Listing list(Database& db, const QDate& from, const QDate& to);

// The typed fields of a cheque.
struct Entry {
    QString banco;
    QString conta;
    QString numero;
    QString valor;
    QString vencimento;
    QString observacoes;
};
// "Valor inválido" (txtValor), "Data de Vencimento inválida" (txtData), and a
// text longer than its column (the column's field).
Registers::FieldCheck check(const Entry& entry);

// A new cheque entered by hand: CodOs 0, Data today, Pago 0. The new code, or
// -1 when the checks refuse or the write fails.
qint64 insert(Database& db, const Entry& entry, const QDate& today);

enum class Saved { Written, Missing, Failed, AmountLocked, BelowReceived, Changed };
// Alters the cheque: Data becomes today, the typed fields are written; CodOs
// and the cleared mark stay as they were. A new amount on a cleared cheque
// whose money is in the books is refused (AmountLocked, nothing written). On a
// cheque not cleared the amount may change, but never below what its payment
// has received already (its money in the books, its receivables settled):
// BelowReceived. Its open receivable follows the new amount, and the next
// posting brings in only the difference.
// With `shown` (the cheque as the list showed it when the alteration began),
// a cheque changed since (corrected, cleared or un-cleared at another
// computer, lowered by a reclosing) is refused: Changed, nothing written, and
// `*changed` says how (ShownFigures::refusal). A due date typed over never
// writes the old amount back.
Saved update(Database& db, qint64 codigo, const Entry& entry, const QDate& today,
             const ShownFigures::Figures* shown = nullptr, QString* changed = nullptr);

// Deletes the cheque; one of an earlier version's order lowers the order's
// figure by what its instalment no longer owes. With `shown` (the cheque as
// the list showed it when "Excluir" was pressed), a cheque changed since
// (corrected, moved, cleared or un-cleared at another computer) is not
// deleted: false, nothing written, and `*changed` says how
// (ShownFigures::refusal). A cheque already gone deletes nothing and
// succeeds.
bool remove(Database& db, qint64 codigo, const ShownFigures::Figures* shown = nullptr,
            QString* changed = nullptr);

struct Cheque {
    qint64 codigo = 0;
    qint64 codOs = 0;
    qint64 cents = 0;
    bool cleared = false;
};
std::optional<Cheque> find(Database& db, qint64 codigo);

// The cash-book text of a cleared cheque: "CHEQUE CÓD 0031/0012".
QString postingText(const Cheque& cheque);

// The cheque's payment (its receivable's too): linked now when the cheque
// has none. 0 when the cheque is gone, -1 on a failed write.
qint64 payment(Database& db, const Cheque& cheque);
// The cheque's money is wholly in a book already (its cleared entry, its
// receivable's settlements, whichever window wrote them), clearing it would
// bring nothing (Payments::State::chequeMissing): where.
// Writes nothing.
std::optional<PaymentPairs::Entry> standingEntry(Database& db, const Cheque& cheque);
// The state of the cheque's payment, read as the action would link it
// (nothing is written); its `ok` is false when a read failed.
Payments::State moneyOf(Database& db, const Cheque& cheque);

// What clearing the cheque with its posting brings in
// (Payments::State::chequeMissing: what its receivables ask as typed), on
// an earlier version's order no more than the order still lacks when it
// lacks some (what a question about the order answered at its default, Não,
// lets in; one that lacks nothing is said by that question), read as the
// action would link it; -1 when a read fails. Writes nothing. The posting
// question names it, and the action posts no other figure than the one
// named.
qint64 toPost(Database& db, const Cheque& cheque);

// Marks the cheque cleared (when it was not) or not cleared (when it was), in
// one transaction with its payment. Clearing marks the payment's receivables
// paid on `today` (the remainder of a partial settlement too) and, with
// `post`, brings into the cash book what the payment still misses there
// ("CHEQUE CÓD 0031/0012", in, dated `today`): the whole cheque, or the rest
// of it after a partial settlement or a corrected amount. Un-clearing (a
// cheque returned) opens the payment's receivables again and, with
// `reverse`, takes its money back out of the books it went into. False, with
// nothing written, on failure, and for a cheque whose amount is no money
// (clearRefusal).
// A cheque of an earlier version's order brings in at most what the order
// still lacks, unless `beyondOrder` (the operator answered Yes to
// PaymentPairs::orderQuestion).
// With `shown` (the cheque as the list showed it), a cheque changed since
// (corrected, cleared or un-cleared at another computer) is not touched:
// false, nothing written, and `*changed` says how (ShownFigures::refusal);
// so is a posting that would bring in other than what its question named
// (ShownFigures::postRefusal).
bool toggleCleared(Database& db, const Cheque& cheque, bool post, const QDate& today,
                   bool reverse = false, bool beyondOrder = false,
                   const ShownFigures::Figures* shown = nullptr, QString* changed = nullptr);
// What clearing the cheque with its posting asks first (the order question of
// an earlier version's order). Writes nothing.
PaymentPairs::OrderAsk orderAsk(Database& db, const Cheque& cheque);

// Why the cheque may not be marked cleared: its stored amount is no money
// ("1.234,56" or "abc" kept as text, a negative or an absurd amount), so
// clearing it would bring nothing, or a wrong figure, in. Empty when it may
// (or is gone). Reads only.
QString clearRefusal(Database& db, qint64 codigo);

// What the cheque's payment has received already (its money in the books,
// or its receivables settled, whichever is more). Reads only: a cheque of no
// payment yet is read as an action would link it, and nothing is written.
qint64 receivedCents(Database& db, qint64 cheque);
// The message of BelowReceived, with the amount received.
QString belowReceivedMessage(qint64 receivedCents);

// An alteration of a cleared cheque whose cash entry stands may not change
// its amount: the entry would keep the old one.
inline const QString kValorCompensado = QStringLiteral(
    "Este cheque está compensado e o seu valor já foi lançado no Livro Caixa: o valor não pode "
    "ser alterado. Desmarque a compensação (tecla P) antes de alterar o valor.");

}  // namespace ReceivedCheques
