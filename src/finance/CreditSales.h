#pragma once
// The service orders sold on the client's account (table Fiados, one row per
// sale: the whole order, or one instalment of a custom plan): their listing by
// situation, the search among the unpaid ones, and the paid mark with the
// order's own paid flag and the optional cash-book entry.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "finance/PaymentPairs.h"
#include "finance/ShownFigures.h"
#include "platform/TextTable.h"

class Database;

namespace CreditSales {

// The items of the situation list, in its order.
enum Situation { Pagas = 0, NaoPagas = 1, Todas = 2 };
// The items of the search-field list, in its order.
enum Field { NomeCliente = 0, Fone1 = 1, Celular = 2, Placa = 3 };

// Rows of the list (code, order, client name, date, amount, due date, paid
// "Sim"/"Não"), each with its order (0 when none); a sale whose client no
// longer exists is not listed. In order of due date.
struct Listing {
    TextTable rows{7};
    QVector<qint64> orders;
    QVector<char> icons;  // 1 for a sale of an order
    bool ok = true;
};
Listing list(Database& db, Situation situation);
// The unpaid sales whose client's field (or the order's vehicle plate)
// contains `text` anywhere, case and accents folded; the paid column stays
// empty. An empty text finds nothing.
Listing search(Database& db, Field field, const QString& text);

struct Sale {
    qint64 codigo = 0;
    qint64 codOs = 0;
    qint64 codCliente = 0;
    qint64 cents = 0;
    bool paid = false;
    QDate vencimento;
};
std::optional<Sale> find(Database& db, qint64 codigo);
bool orderExists(Database& db, qint64 order);

// The sale's payment (its pending receivable's and account debit's too):
// linked now when the sale has none. 0 when the sale is gone, -1 on a failed
// write.
qint64 payment(Database& db, const Sale& sale);
// The sale's money is wholly in a book already (its marking's entry, its
// receivable's settlements, whichever window wrote them), or its
// receivables leave nothing open: where its newest money is.
// Writes nothing.
std::optional<PaymentPairs::Entry> standingEntry(Database& db, const Sale& sale);
// The state of the sale's payment, read as the action would link it
// (nothing is written); its `ok` is false when a read failed.
Payments::State moneyOf(Database& db, const Sale& sale);

// What marking the sale paid with its posting brings in
// (Payments::State::saleMissing: what its receivables ask as typed), on an
// earlier version's order no more than the order still lacks (what a
// question about the order answered at its default, Não, lets in), read as
// the action would link it; -1 when a read fails. Writes nothing. The
// posting question names it, and the action posts no other figure than the
// one named.
qint64 toPost(Database& db, const Sale& sale);

// Why the sale may not be marked paid: its stored amount is no money (a
// text, a negative or an absurd amount), so the marking would bring nothing
// in. Empty when it may (or is gone). Reads only.
QString markRefusal(Database& db, qint64 codigo);

// Inverts the sale's paid mark, in one transaction with its payment. A sale
// becoming paid marks its receivables paid on `today` (a partial
// settlement's remainder too), credits the client's account with what it
// still holds of the sale's debt, and with `post` brings into the cash book
// what the payment still misses there ("O.S. 0042", in, dated `today`), never
// more than its receivables leave open (Payments::State::saleMissing).
// Unmarking opens its receivables again and, with `reverse`, takes its money
// back out of the books and debits the account again with what the payment
// had credited. False with nothing written on failure, and for a sale
// becoming paid whose amount is no money (markRefusal).
// A sale of an earlier version's order brings in at most what the order still
// lacks, unless `beyondOrder` (the operator answered Yes to
// PaymentPairs::orderQuestion).
// With `shown` (the sale as the list showed it), a sale changed since (a
// reclosing lowered it, another window marked or un-marked it) is not
// touched: false, nothing written, and `*changed` says how
// (ShownFigures::refusal); so is a posting that would bring in other than
// what its question named (ShownFigures::postRefusal).
bool togglePaid(Database& db, const Sale& sale, bool post, const QDate& today,
                bool reverse = false, bool beyondOrder = false,
                const ShownFigures::Figures* shown = nullptr, QString* changed = nullptr);
// What marking the sale with its posting asks first (the order question of
// an earlier version's order). Writes nothing.
PaymentPairs::OrderAsk orderAsk(Database& db, const Sale& sale);

}  // namespace CreditSales
