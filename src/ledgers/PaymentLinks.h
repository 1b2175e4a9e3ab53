#pragma once
// Files of an earlier version: that version wrote no link between a sale, its
// receivables, its cheque and the book rows of their money, and its windows
// settled one side without marking the other. The upgrade keeps only the
// pairs the rows state exactly, and lets the order's figure settle every
// other doubt:
// - a received cheque with every receivable that names it by its code
//   ("CHEQUE CÓD 0031/0012-00", "CHEQUE: … CÓD 0031/0012-03"), whatever order
//   either row names and whatever the amounts read now (the code is the
//   cheque's own; the earlier version may have written the receivable twice;
//   with the cheque's row deleted, the receivables naming it are one
//   document all the same), and a cleared cheque with its clearing's cash entry ("CHEQUE CÓD
//   0031/0012"), so a cheque returned can take its money back out;
// - a sale on the client's account with the pending receivable ("O.S.
//   PENDENTE: … Nº 0012-03") of its order and due date that the same closing
//   wrote beside it (of one order and due date, the receivable of the sale's
//   instalment, which the account debit written beside the sale numbers,
//   else in order of entry), with that instalment's account debit ("ORDEM
//   SERVIÇO Nº 0012 PARCELA 03") when it is the one of its text; in a file
//   linked by the release before, a sale of no receivable joins the payment
//   that release gave its order and due date's pending receivable alone (and
//   the payments of that receivable's copies); a
//   sale of an account
//   closing with the account debit ("ORDEM SERVIÇO Nº 0012") when the order's
//   such sales and debits are as many, in order of entry;
// - the client-account credits a settlement wrote ("PAGAMENTO: " and the
//   receivable's text) with the payment every receivable of that text is in;
// - each cash entry of an order closed in cash ("O.S. 0012", with the
//   discount exit its closing wrote after it that day, or "O.S. 0012 Parcela
//   03"), a payment of its own, so a reclosing counts it as paid (an "O.S.
//   0012" of an order sold on the account is a sale's marking, of no
//   document, unless it was written before the order's first sale).
// Nothing else is paired: a remainder of a settlement in part ("PAG. PARCIAL
// O.S.: 0012") is not joined to the receivable that made it, and no book row
// of a settlement is joined to a document. Every other document gets a
// payment of its own, of its order.
//
// Which document an earlier book row paid is therefore not known; the money
// of an earlier order is kept right as a whole. Each earlier order gets one
// figure (OSAnteriores.Devido): what its documents as they stand still left
// owed, each instalment once, whichever of its documents is open and however
// many times one was written (a cheque and the receivables naming it, a sale
// and the pending receivables of its instalment, the booklet receivables of
// one instalment): settled on any side, in full or in part, it counts
// nothing, what is left of it being in its remainders, each counted as
// itself; a remainder written twice (a save clicked twice) is one: an open
// row alike to another (an open one of one day, due date and amount, or a
// settled one that stood at its amount) that no settlement in part of its
// order can have left, each settlement leaving one remainder of at most what
// it left (see remainderCopies); a write-off stays written off (plus what the
// entries linked to its documents hold, since the figure is measured
// against their books' rows). A raise typed by hand after the upgrade raises the figure
// (a raise is owed). Its payments record what their documents had settled
// (Pagamentos.Anterior, which marks them as earlier), but a document asks
// what it asks as it stands: from then on a window that brings money in for
// a document of that order brings in at most that figure less what came in
// for the order's earlier documents since (reversals add back; money a
// payment holds above what it asks, posted again, covers no other document);
// beyond it, the window asks (No the default), as for money posted before.
// An order closed at the upgrade keeps its total then, less what its cash
// closings' entries brought in (OSAnteriores.ValorOS, and on its earlier
// documents' payments, Pagamentos.TotalFechamento): its earlier documents
// together settle at least that for a reclosing, so a write-off stays
// written off there too, and above it no more than the figure says came in
// or is owed, so a copy or a raise settles no item; a plan's instalments
// settle no more than that total beside the account closings' sales, what
// they ask above it being the plan's interest. Of
// an instalment's receivables written twice, each in a payment of its own,
// one payment settles the instalment (the first that settled any of it,
// else the first): the others settle nothing (Pagamentos.ValorOS 0), as
// the figure counts the instalment once, so a raise beside or on one is
// never taken from what a reclosing charges.
//
// Every function writes inside the caller's transaction (a savepoint of it,
// or its own when there is none).
#include <QString>
#include <QtGlobal>
#include <algorithm>

#include "ledgers/Payments.h"

class Database;

namespace PaymentLinks {

// PRAGMA user_version of a file whose earlier rows the upgrade has linked,
// whose payments carry their kind and whose cash payments their discount. A
// file linked by the release before (2, which paired by amounts and days and
// left what it could not pair for the windows) has its rows still of no
// payment upgraded the same way.
inline constexpr int LinkedVersion = 3;

// A payment of its own for the row `codigo` of `side` that has none (a row
// typed by hand): of no order (a cheque or a sale keeps the order its row
// names), of the side's kind. The row's payment (the one it has, when it has
// one), 0 when the row is gone, -1 when a read or a write fails.
qint64 ownPayment(Database& db, Payments::Side side, qint64 codigo);
// The payment of the row `codigo` of `side`, read only: the one it has, 0
// when it has none or is gone, -1 when the read fails.
qint64 linkedPayment(Database& db, Payments::Side side, qint64 codigo);
// The state of the row's payment, read only: the one it has, or for a row of
// no payment the payment ownPayment would give it, built without writing
// (Payments::stateOfOwn, its `payment` 0). A row gone reads as a payment of
// nothing (ok, `payment` 0, no side); not ok when a read fails.
Payments::State ownPaymentState(Database& db, Payments::Side side, qint64 codigo);

// What an earlier order's documents may still bring in (see above), for the
// payment `payment`: applies only to a payment the upgrade made for earlier
// documents of an order.
struct OrderLeft {
    bool ok = true;        // false when a read failed: the action fails, posts nothing
    bool applies = false;  // the payment is one of an earlier order's documents
    qint64 order = 0;
    qint64 owed = 0;   // what the order's documents left owed at the upgrade
    qint64 since = 0;  // the net money its earlier documents brought in since
    qint64 left() const { return std::max<qint64>(0, owed - since); }
};
OrderLeft orderLeft(Database& db, qint64 payment);
// The earlier order `order`'s figure lowered by `cents` (never below
// nothing): documents of it lowered or forgiven owe that much less. In the
// caller's transaction; false when the write fails.
bool lowerFigure(Database& db, qint64 order, qint64 cents);
// What an action may post for `payment` without asking: `wanted` itself, or
// for an earlier order's document at most what the order still lacks.
qint64 withinOrder(const OrderLeft& left, qint64 wanted);

// Remainders the stored rows cannot tell apart. Two remainders of an earlier
// order ("PAG. PARCIAL O.S.: 0012") alike in every field the earlier version
// wrote (text, day, due date and amount) are either one remainder written
// twice (its save clicked twice) or two settlements in part of one amount on
// one day (or a day retyped onto the other's). The upgrade's figure reads a
// row as written twice only where its order's settlements in part cannot
// have left it (see remainderCopies; of rows alike, two remainders of their
// own were left by two settlements alike, so where the settlements leave
// one row over, the copy is the row no settlement alike to its twin's can
// have left); the start-up names such rows and the settling of the second
// one the earlier version left open asks, so the operator, who knows the
// client, decides.
struct Twin {
    bool ok = true;    // false when the read failed
    qint64 codigo = 0;  // the settled twin of the receivable, 0 for none
    // The upgrade read the receivable as its twin written twice
    // (Pagamentos.Copia): its order's figure does not count it.
    bool counted = true;
};
// A settled remainder of its order alike to the receivable `codigo` (an earlier
// payment's remainder itself, left open by the earlier version), in
// whichever payment, the lowest code first.
Twin settledTwin(Database& db, qint64 codigo);
// The start-up log's lines: each set of an earlier order's remainders alike,
// an earlier one open ('Restos iguais na tabela ContasReceber, registros 0011
// e 0012 (PAG. PARCIAL O.S.: 0012, R$ 60,00): a baixa de cada um depois da
// primeira pergunta se é outro resto.'), by code. Empty when none.
QStringList twinLines(Database& db);

// The start-up's step for a file below LinkedVersion: the pairs over the
// whole file, a payment for every other earlier document, the order figures,
// the kinds (and cash discounts) of payments that have none, and the version
// mark, in one transaction. It runs at every start until it has succeeded
// once.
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
