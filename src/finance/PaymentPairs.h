#pragma once
// One payment, one posting: a payment can reach the books from two windows.
// A cheque taken at a closing is a Cheques row and a receivable ("CHEQUE CÓD
// 0031/0012-00", "CHEQUE: name - CÓD 0031/0012-03"); an on-credit row of a
// custom plan is a Fiados row, a client-account row and a receivable ("O.S.
// PENDENTE: name - Nº 0012-03"). The two sides find each other by the texts'
// order, cheque and instalment (PostingTexts::parse): a cheque by its code and
// order, a sale by its order and due date (the k-th pending receivable of the
// order due that day pairs with the k-th sale of the order due that day).
// Whichever side is settled second posts nothing more.
//
// This unit holds what both sides read and write of the pair; the cheques
// (ReceivedCheques), the sales (CreditSales) and the receivables (Accounts)
// stand on it.
#include <QDate>
#include <QString>
#include <optional>

#include "ledgers/Books.h"
#include "ledgers/PostingTexts.h"

class Database;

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
QString postAgainQuestion(const Entry& entry);

// The book row of an earlier settlement of the receivable that still stands
// in one of the three books (its text, or "P.P. " and its text, with its
// amount), when such rows outnumber the other paid receivables of the same
// text and amount (a text typed by hand may repeat month after month).
std::optional<Entry> receivableEntry(Database& db, qint64 codigo);
// The same for a payable's cash exit of `cents`.
std::optional<Entry> payableEntry(Database& db, qint64 codigo, qint64 cents);

// The receivable the closing wrote for the cheque `cheque` of `order`; 0 when
// none.
qint64 receivableOfCheque(Database& db, qint64 cheque, qint64 order);
// The pending receivable ("O.S. PENDENTE") of the sale `sale`; 0 when none.
qint64 receivableOfSale(Database& db, qint64 sale);
// The sale (Fiados) of the pending receivable `codigo`; 0 when none or when
// the receivable is of another kind.
qint64 saleOfReceivable(Database& db, qint64 codigo);

// Marks the receivable paid on `date` (unpaid when `paid` is false), without
// any posting. False when the write fails.
bool markReceivable(Database& db, qint64 codigo, bool paid, const QDate& date);

// A cheque's receivable text ("CHEQUE CÓD …", "CHEQUE: … CÓD …").
bool isChequeText(PostingTexts::Kind kind);

// The book row of the paired receivable `receivable` when that receivable was
// settled whole: its amount is `cents`, the whole of the cheque or sale (a
// receivable settled in part holds only what was paid and stands for no
// more). Nullopt when `receivable` is 0.
std::optional<Entry> wholeReceivableEntry(Database& db, qint64 receivable, qint64 cents);

// The end shared by clearing a cheque and marking a sale paid, or undoing
// either, inside the caller's transaction, after the side's own mark is
// written. Becoming paid: `posting` (when given) goes into its book and the
// paired receivable (0: none) is marked paid on `today`. Becoming unpaid: the
// receivable opens again unless it has a book row of its own (then it was
// settled in its own window, not by this side). False when a write fails.
bool followSide(Database& db, qint64 receivable, bool paid,
                const std::optional<Books::Posting>& posting, const QDate& today);

}  // namespace PaymentPairs
