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

// The sale's own entry "O.S. 0042" of its amount stands in the cash book (it
// was marked paid with its entry, and maybe unmarked since): the order's
// entries of the sale's amount outnumber its other paid sales of that amount.
std::optional<PaymentPairs::Entry> ownEntry(Database& db, const Sale& sale);
// The sale's money is in a book already: its own entry stands, or its pending
// receivable was settled in full with a book entry that still stands. A
// receivable settled without a book entry does not count.
std::optional<PaymentPairs::Entry> standingEntry(Database& db, const Sale& sale);
bool alreadyPosted(Database& db, const Sale& sale);

// Sets the sale's paid mark, and the order's: paid exactly when none of its
// sales is left unpaid (an order sold in instalments is paid after its last
// one). No posting. False when a write fails.
bool markPaid(Database& db, qint64 sale, bool paid);

// Inverts the sale's paid mark (markPaid), in one transaction with its
// pending receivable: a sale becoming paid marks its receivable paid on
// `today`; unmarking opens the receivable again when it has no book entry of
// its own (the marking was what settled it). A sale becoming paid with `post`
// gets its cash-book entry "O.S. 0042" (Caixa, in, dated `today`, the sale's
// amount), unless its money is in a book already. The client's account is
// left as it is. False with nothing written on failure.
bool togglePaid(Database& db, const Sale& sale, bool post, const QDate& today);

}  // namespace CreditSales
