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
// A row without a payment (one of an earlier version that the start-up's
// linking left unlinked, or one typed by hand) gets its payment the first
// time a window acts on it: the linking rule of ledgers/PaymentLinks runs over
// the rows of the row's order, the very rule the start-up runs over the whole
// file (less its cash closings, which only the whole file's run makes a
// payment of), and a row it still leaves unlinked gets a payment of its own
// (of no order, unless it is a cheque or a sale, whose own row names its
// order).
//
// The cheques (ReceivedCheques), the sales (CreditSales) and the receivables
// (Accounts) stand on this unit.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "ledgers/Books.h"
#include "ledgers/Payments.h"
#include "ledgers/PostingTexts.h"
#include "platform/Database.h"

namespace PaymentPairs {

// A book row that already holds a payment.
struct Entry {
    Books::Book book = Books::Book::Caixa;
    QDate date;
};
// "Livro Caixa", "Banco 01", "Banco 02".
QString bookCaption(Books::Book book);
// "Este pagamento já foi lançado no Livro Caixa em 14/12/2026"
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
// The payment's money is wholly in the books: where.
std::optional<Entry> wholeEntry(const Payments::State& state);

// The payment of a cheque, a sale, a receivable or a payable, linked now when
// the row has none (see above). They write in the caller's transaction (a
// savepoint of it), or in their own when there is none. 0 when the row is
// gone, -1 when a read or a write fails.
qint64 paymentOfCheque(Database& db, qint64 cheque);
qint64 paymentOfSale(Database& db, qint64 sale);
qint64 paymentOfReceivable(Database& db, qint64 receivable);
qint64 paymentOfPayable(Database& db, qint64 payable);

// Runs a read that may have to link a row of no payment first (a row typed by
// hand, or one the upgrade could not link) inside a transaction that is never
// committed: it sees what the action would link, and keeps nothing. A read
// never writes a payment; the action links it in its own transaction. When
// the transaction cannot begin (the file busy) the read is not made and
// `unread` is what it gives.
template <class Read, class Result>
Result withoutWriting(Database& db, Read read, Result unread) {
    Database::Transaction undone(db);
    if (!db.inTransaction()) return unread;
    return read();
}

// The state of the payment `link` gives (one of the four above), read inside
// a transaction that is rolled back: a row of no payment yet is read as the
// action would link it, and nothing is kept. Not ok when the transaction
// cannot begin (the file busy) or the link fails.
Payments::State stateWithoutWriting(Database& db, const std::function<qint64()>& link);

// For rows of no linked book row (files of earlier versions): the book row of
// an earlier settlement of the receivable that still stands in one of the
// three books (its text, or "P.P. " and its text, with its amount) and that
// no payment holds, when such rows outnumber the other paid receivables of the
// same text and amount whose money no payment holds in a book (a text typed
// by hand may repeat month after month).
std::optional<Entry> receivableEntry(Database& db, qint64 codigo);
// The same for a payable's cash exit of `cents`.
std::optional<Entry> payableEntry(Database& db, qint64 codigo, qint64 cents);

// What the linking rule would join, for rows not linked yet, written nowhere
// (the rule runs in a savepoint that is rolled back): the receivable of the
// cheque `cheque` of `order`; the pending receivable ("O.S. PENDENTE") of the
// sale `sale`; the sale of the pending receivable `codigo`. 0 when none.
qint64 receivableOfCheque(Database& db, qint64 cheque, qint64 order);
qint64 receivableOfSale(Database& db, qint64 sale);
qint64 saleOfReceivable(Database& db, qint64 codigo);

// A cheque's receivable text ("CHEQUE CÓD …", "CHEQUE: … CÓD …").
bool isChequeText(PostingTexts::Kind kind);

// ---- an order's money in the books that no document claims ----
//
// A file of an earlier version may keep book rows of an order's payments that
// the linking could pair with no one document: an "O.S. 0012" entry whose
// amount no sale of the order agrees with, two entries of one sale's marking
// (marked, un-marked and marked again: that version offered no reversal), the
// entries of markings it undid. (Twin sales, or an order closed twice on the
// account, whose marks and entries are as many pair in order, and a
// receivable lowered by hand pairs with its sale: those entries are their
// documents' own money.) Such a row carries no payment, yet it is that
// order's money: the order is then the unit of last resort. Before a window brings in
// new money for a document of the order (a receivable settled, a cheque
// cleared, a sale marked) it asks, showing that money, with No as the
// default; answered No, those rows are tied to the document's payment (their
// CodPagamento) and only what the document lacks beyond them is posted.
// Answered Yes, the new money is posted and the rows stay as they were (they
// may be another document's money of the order, and are asked about again).
//
// A row counts when it brought money in (Entrada), carries no payment, and
// its text is one the closings and settlements write for an order's payment
// money ("O.S. 0012", "O.S. 0012 Parcela 03", a receivable's text, with or
// without "P.P. " or "PAGAMENTO: ", "CHEQUE CÓD 0031/0012"), read by the one
// parser as of that order; never a discount, a stock sale or an account
// debit. An entry typed by hand into a book with such a text counts too: it is
// money the operator recorded for that order, as the earlier version read it.
//
// The two halves of a custom-plan instalment that the linking left apart (a
// sale corrected by hand beside its receivable as it was: each became a
// payment of its own, made by the linking) are the same kind of doubt: the
// money one lone half brought into a book may be the instalment's money the
// other half is about to bring in. For a lone sale (a payment of the linking
// that holds a sale and no receivable) what is still lacking after those
// rows is asked about with the money in the books of the lone pending
// receivable (one with no sale) of its position, as the linking pairs them
// (the order's sales and its pending receivables, each in order of entry,
// when they are as many), and the other way round; never a payment a closing
// made, never another instalment's half. Answered No, the two halves
// become one payment (every row of the other half carries the document's
// payment, which is then of the order and of the sale kind), and the
// document posts what the joined payment lacks, as for any sale and its
// receivable; answered Yes, they stay apart.
struct Unclaimed {
    bool ok = true;  // false when a read failed: the action fails, posts nothing
    QString error;   // the data file's reason of a failed read
    struct Row {
        Books::Book book = Books::Book::Caixa;
        qint64 codigo = 0;
        QDate date;
        QString description;
        qint64 cents = 0;
        // The lone half whose money this is (its rows in that book, newest
        // date and text); 0 for a row of no payment.
        qint64 half = 0;
    };
    // The rows that No ties to the document, in order of entry: as many as
    // cover what it lacks (the others stay for the order's other documents).
    std::vector<Row> rows;
    qint64 cents = 0;  // their money
};
// The unclaimed rows of `order` that cover `lacking` (what the action would
// post without them); none when `lacking` or `order` is not above zero.
// `payment`: the payment of the document acted on, for the money of the
// other half of its instalment when it is a lone half.
Unclaimed unclaimedMoney(Database& db, qint64 order, qint64 lacking, qint64 payment = 0);
// The order's unclaimed money (unclaimedMoney) that an action on one row
// would be asked about: `link` gives the row's payment (one of the payment...
// functions above) and `lacking` what of its state the action may still
// bring in. Read inside a transaction that is rolled back, so a row of no
// payment yet is read as the action would link it; `ok` false, with the
// reason, when a read failed.
Unclaimed unclaimedFor(Database& db, qint64 order, const std::function<qint64()>& link,
                       qint64 (Payments::State::*lacking)() const);

// The same rows tied to `payment` (and the other half joined to it), in the
// caller's transaction: the money tied, or -1 when a read or a write fails.
qint64 claimUnclaimed(Database& db, qint64 order, qint64 lacking, qint64 payment);
// A lone sale half of a custom-plan instalment marked paid: the client's
// account is credited, as for any sale with its receivable, with what the
// other half of its position holds of the instalment's debit (the linking
// gives that debit to the pending receivable whose amount it holds), never
// beyond it, so the debit is credited once whichever half is settled first.
// The amount credited, or -1 when a read or a write fails.
qint64 creditOtherHalf(Database& db, qint64 order, qint64 payment, const QDate& date);
// That sale marked unpaid again with its money taken back out of the books:
// the client's account is debited again with what the other half's debit
// was credited, when that half settled nothing itself (none of its
// receivables paid, nothing of it in a book), as the sale's own credits are.
// False when a read or a write fails.
bool reverseOtherHalf(Database& db, qint64 order, qint64 payment, const QDate& date);
// "Há R$ 50,00 desta O.S. no Livro Caixa em 10/03/2024 que nenhum documento
// explica ("O.S. 0012"). Lançar assim mesmo?" (asked with No as the default
// button); rows in several books or days are listed one by one. The money of
// a lone half is "… que só um documento sem par explica …".
QString unclaimedQuestion(const Unclaimed& unclaimed);

}  // namespace PaymentPairs
