#pragma once
// One payment, one record: the finance windows' side of the payments of
// ledgers/Payments. A cheque taken at a closing is a Cheques row and a
// receivable ("CHEQUE CÓD 0031/0012-00", "CHEQUE: name - CÓD 0031/0012-03");
// an on-credit row of a custom plan is a Fiados row, a client-account debit
// and a receivable ("O.S. PENDENTE: name - Nº 0012-03"). Their rows carry the
// code of the payment they belong to, and so does every book row that moves
// the payment's money: whichever window records the payment posts at most
// what is not in the books yet (unless the operator, asked "… Lançar
// novamente?", answers Yes), and marks every side paid.
//
// A row without a payment (one typed by hand; the upgrade of an earlier
// version's file gave every document of that version one) gets a payment of
// its own the first time a window acts on it (of no order, unless it is a
// cheque or a sale, whose own row names its order).
//
// A document of an earlier version's order brings in at most what the order
// still lacks of the figure its upgrade stored (ledgers/PaymentLinks): beyond
// it, the window asks (orderQuestion, No the default).
//
// The cheques (ReceivedCheques), the sales (CreditSales) and the receivables
// (Accounts) stand on this unit.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "ledgers/Books.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/Payments.h"
#include "ledgers/PostingTexts.h"
#include "platform/Database.h"

namespace PaymentPairs {

// A book row that already holds a payment.
struct Entry {
    Books::Book book = Books::Book::Caixa;
    QDate date;
    // Where the payment's money stands in more than one book, each of them
    // as a phrase ("no Livro Caixa em 15/12/2026 (R$ 30,00)"); else empty.
    QStringList books;
};
// "Este pagamento já foi lançado no Livro Caixa em 14/12/2026"; money in
// more than one book names each: "… lançado no Livro Caixa em 15/12/2026
// (R$ 45,00) e no Banco 01 em 14/12/2026 (R$ 20,00)"
QString alreadyPostedMessage(const Entry& entry);
// "Este pagamento já foi lançado no Livro Caixa em 14/12/2026. Lançar novamente?"
// (asked with No as the default button)
QString postAgainQuestion(const Entry& entry);
// "Este pagamento foi lançado no Livro Caixa em 14/12/2026 (R$ 300,00).
// Lançar o estorno?"; a payment whose money is in more than one book names
// each, with its amount and the date of its newest row there, and the total:
// "Este pagamento foi lançado no Livro Caixa em 15/12/2026 (R$ 30,00) e no
// Banco 01 em 15/12/2026 (R$ 40,00), total R$ 70,00.", and the question on a
// line of its own.
QString reverseQuestion(const Payments::State& state);

// How an amount that is no money (Payments::storedCents) is stored, for a
// message that names it: "gravado como \"1.234,56\"", "gravado em branco".
QString storedPhrase(const QVariant& stored);

// The newest book row of the payment's money, when it has one.
std::optional<Entry> entryOf(const Payments::State& state);

// The payment of a cheque, a sale, a receivable or a payable for an action
// on it, linked now when the row has none (see above): in the action's own
// transaction (a savepoint of it), or in their own when there is none. 0 when
// the row is gone, -1 when a read or a write fails.
qint64 paymentOfCheque(Database& db, qint64 cheque);
qint64 paymentOfSale(Database& db, qint64 sale);
qint64 paymentOfReceivable(Database& db, qint64 receivable);
qint64 paymentOfPayable(Database& db, qint64 payable);
// A read never writes: it takes the payment a row has
// (PaymentLinks::linkedPayment: none yet, 0), or the state the row's action
// would link it to (PaymentLinks::ownPaymentState), so it is made while
// another computer holds the file too.

// For a payable of no linked book row (a file of an earlier version): its
// cash exit of `cents` that still stands in the cash book and that no
// payment holds, when such rows outnumber the other paid payables of the same
// text and amount whose money no payment holds in a book.
std::optional<Entry> payableEntry(Database& db, qint64 codigo, qint64 cents);
// The same for a receivable of no order (no order's figure bounds it): a book
// entry of its text (or of its settlement in part) and amount that no payment
// holds.
std::optional<Entry> receivableEntry(Database& db, qint64 codigo);

// ---- a document of an earlier version's order ----
//
// Asked when `wanted` goes beyond what the order lacks: "Este pagamento de
// R$ 75,00 passa o que esta O.S. ainda devia desde a conversão do arquivo de
// dados (R$ 70,00): o resto já foi lançado. Lançar novamente?" (No the
// default: No brings in only what the order lacks, Yes all of it).
QString orderQuestion(const PaymentLinks::OrderLeft& left, qint64 wanted);
// What a window asks before an action on a document: the order question, or
// nothing; `ok` false with the data file's reason when a read failed.
struct OrderAsk {
    bool ok = true;
    QString error;
    QString question;  // empty: nothing to ask
};
// `payment` reads the document's payment (0: none yet, whose payment of its
// own belongs to no earlier order and asks nothing; -1: the read failed),
// `wanted` what the action would bring in for it. Writes nothing.
OrderAsk orderAsk(Database& db, const std::function<qint64()>& payment,
                  const std::function<qint64(qint64 payment)>& wanted);
// The question before settling an earlier remainder alike to the settled
// remainder `twin` (PaymentLinks::settledTwin), whose open amount is
// `cents`: it names the twin and that the row may be it written twice; with
// `beyond` (the order question it joins) it ends with that question, else
// with "Receber também este?".
QString twinQuestion(qint64 twin, qint64 cents, const QString& beyond);
// What the action brings in for `payment`: `wanted`, at most what its earlier
// order lacks unless `beyond` (the operator answered Yes to orderQuestion).
// `read`: the order's figure (PaymentLinks::orderLeft) already read for the
// payment, when the caller has it. -1 when the read fails.
qint64 withinOrder(Database& db, qint64 payment, qint64 wanted, bool beyond,
                   const PaymentLinks::OrderLeft* read = nullptr);
// What a posting of `wanted` for the payment of `s` brings in, its question
// answered Sim and any question about the order at its default: on an
// earlier version's order, no more than the order still lacks. An order that
// lacks nothing brings nothing unless asked again, which the question about
// the order says with `wanted`: the posting question then names that figure.
// -1 when a read fails.
qint64 postedAtDefaults(Database& db, const Payments::State& s, qint64 wanted);
// A document of `payment` raised by hand by `raise`: a raise is owed whichever
// side is recorded, so an earlier order's figure grows by it, in the caller's
// transaction (a lowering: lowerOrderFigure). Nothing for a payment of no
// earlier order; false when a read or a write fails.
bool raiseOrderFigure(Database& db, qint64 payment, qint64 raise);

// A document of an earlier order lowered or deleted by hand: what its
// instalment still owes (nothing when any document of its payment is
// settled, else its largest open one) read before the edit, and the order's
// figure lowered by what that falls after it, in the caller's transaction: a
// write-off stays written off. Never by more than the order lacked beyond
// what its other documents still ask (each instalment once: the open
// receivables of one text, and for a remainder of one day and due date, are
// one): deleting a copy lowers nothing while the row it repeats still stands
// for the instalment, and a settled row reopened asks again money already
// in, so forgiving it forgives nothing the
// order owed.
struct Instalment {
    bool ok = true;
    bool applies = false;  // a document of an earlier order's payment
    qint64 order = 0;
    qint64 payment = 0;
    QString text;  // a receivable's text, empty for a cheque or a sale
    QVariant data, vencimento;
    bool remainder = false;
    qint64 owed = 0;
};
Instalment instalmentOf(Database& db, Payments::Side side, qint64 codigo);
// After the edit: false when a read or the write fails.
bool lowerOrderFigure(Database& db, const Instalment& before);

}  // namespace PaymentPairs
