#pragma once
// The one rule that joins the rows of a payment written before payments had
// codes (files of earlier versions), from what the closings and the
// settlements wrote. The first start of such a file runs it over the whole
// file; a window that acts on a row still without a payment runs it over that
// row's order (PaymentPairs), so both link alike.
//
// The rule pairs only what agrees in order, amount and position; where equal
// sides agree alike, it pairs them by what they agree on (paid marks, order
// of entry), as the money is the same whichever pairs with which:
// - a received cheque of an order with every receivable that names its code
//   and order ("CHEQUE CÓD 0031/0012-00", "CHEQUE: … CÓD 0031/0012-03"; the
//   earlier version may have written one twice), whatever the amounts read
//   now (the code is the cheque's own), and with the cash entry of its
//   clearing; a receivable naming a cheque that has a payment already joins
//   that payment;
// - a sale on the client's account with the pending receivable ("O.S.
//   PENDENTE: … Nº 0012-03") the closing wrote beside it: the closing writes a
//   custom plan row by row (sale, account debit, receivable), so the sales and
//   the pending receivables of an order, each in order of entry, pair one by
//   one by position (the due date, which the operator may postpone, is no
//   key; instalments typed out of order and equal twins pair by position)
//   where the amounts agree, or where the account debit of the receivable's
//   instalment holds the sale's amount (the receivable typed over, or a
//   remainder of it lowered or deleted, after the closing); with the account
//   debit of that instalment and amount. What disagrees at its position
//   stays apart, never paired with another instalment's side; the pending
//   receivable so left apart is that instalment's debt: the one unlinked
//   account debit of its instalment for the sale's client that holds the
//   receivable's amount (not the sale's) goes with it, in a payment of its
//   own of no order when it has none (as ownPayment makes). Only where the
//   sales and the pending receivables are not as many (a row deleted) does a
//   receivable pair with the next sale of its amount, and then never one
//   whose instalment's debit holds another amount (one kept after a
//   settlement in part whose remainder cannot be told);
// - a booklet instalment ("CARNÊ Nº 0012-03"), a payment of its own;
// - a partial settlement's remainder ("PAG. PARCIAL O.S.: 0012") with the
//   receivable whose settlement made it: settled, of the same order, with its
//   "P.P. " book entry of the amount it kept on the remainder's date (two
//   such settlements of one order on one day pair in order of entry when
//   their entries are in one book, or, whatever books their entries are
//   in or with none, when the settled receivables are alike in what they
//   kept and stand for whole and the remainders alike in what they stood
//   for (those with no remainder of their own alike in their own settlement
//   too): twins, the money the same whichever pairs with which);
//   else, for a custom plan's pending
//   receivable, an instalment cheque's receivable or a remainder of one (a
//   chain of settlements in part), the one remainder that makes what the
//   chain kept whole again (the amount of its instalment's account debit, or
//   of the cheque), the entry in any book or none, when that
//   day's receivables below their debit are as many as its remainders (twins
//   of one amount pair in order of entry). A remainder settled in part since
//   holds only its kept part: it is measured by what it stood for, its kept
//   part and what its own remainder stands for, that remainder being the one
//   linked to it or, when none is, the one left apart dated the day it was
//   paid, where no other receivable of its order was settled that day; paired
//   so, that remainder (and its "P.P. " entry, when one) joins it. A
//   receivable has at most one
//   remainder: one whose remainder is linked already (a window acting on the
//   order after the first start) is never given a second. A remainder left
//   apart that a window then gave a payment of its own still counts among its
//   day's remainders: the others of that day are never paired by elimination;
//   nor are they when a receivable settled in part that day has been
//   reopened by a window since (or settled again another day): its "P.P. "
//   entry of that day, linked to its payment, still counts it among the
//   day's settlements;
// - a receivable's settlement rows (its text, or "P.P. " and it, in a book;
//   "PAGAMENTO: " and it in the client's account) with the one receivable of
//   that text, amount and date (the book rows record it in CodReceber);
//   rows of one book as many as the linked receivables of that text, amount
//   and date (two remainders of equal amount settled on one day) pair with
//   them in order of entry; else with the payment every receivable of that
//   text belongs to;
// - each cash entry of an order ("O.S. 0012", with the "DESCONTO DA O.S.
//   0012" exit its closing wrote after it that day, or "O.S. 0012 Parcela
//   03"; an order closed again in cash has one per closing), a payment of its
//   own (at the first start only); on an order sold on
//   credit, the "O.S. 0012" entry of a sale's marking with the one sale of
//   that amount, or, of several sales of that amount, with those marked paid
//   when they are as many as such entries, in order of entry.
// Rows already linked are never moved; a row that agrees with nothing stays
// unlinked, and a window that later acts on it gives it a payment of its own
// that carries no order (ownPayment), so its money is not counted among its
// order's earlier payments.
//
// Every function writes inside the caller's transaction (a savepoint of it,
// or its own when there is none).
#include <QString>
#include <QtGlobal>

#include "ledgers/Payments.h"

class Database;

namespace PaymentLinks {

// PRAGMA user_version of a file whose earlier rows the rule has linked, whose
// payments carry their kind and whose cash payments their discount.
inline constexpr int LinkedVersion = 2;

// Links by the rule the rows of `order` that have no payment yet (every
// order's when 0), making the payments they need. False when a read or a
// write fails.
bool linkRows(Database& db, qint64 order = 0);

// A payment of its own for the row `codigo` of `side` that the rule left
// unlinked: of no order (a cheque or a sale of an order keeps its order, which
// its own row names), of the side's kind; a receivable's remainders and
// settlement rows follow it. The row's payment (the one it has, when it has
// one), 0 when the row is gone, -1 when a read or a write fails.
qint64 ownPayment(Database& db, Payments::Side side, qint64 codigo);

// The start-up's step for a file below LinkedVersion: the rule over the
// whole file, the kinds (and cash discounts) of payments that have none, and
// the version mark, in one transaction. It runs at every start until it has
// succeeded once.
struct Outcome {
    bool ran = false;          // the file was below LinkedVersion
    bool ok = true;            // nothing failed (or nothing ran)
    bool earlierRows = false;  // the file held rows of an earlier version
    qint64 milliseconds = 0;
    QString reason;  // a table in the way, in the operator's words (PaymentTables)
    QString error;   // SQLite's message of a failure
};
Outcome linkEarlierRows(Database& db);
// The start-up log's line of an outcome worth showing ("Vínculos dos
// pagamentos: 1,7 s", or " - " and the reason of a failure in the operator's
// words, SQLite's message after them), empty for a new file or one linked
// before.
QString logLine(const Outcome& outcome);

}  // namespace PaymentLinks
