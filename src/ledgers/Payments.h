#pragma once
// One payment, one record. A closing writes each payment of an order as
// several rows: a received cheque and its receivable, a sale on the client's
// account with the account's debit and its "O.S. PENDENTE" receivable, a
// booklet instalment's receivable, a cash entry. A partial settlement's
// remainder belongs to the payment of the receivable it came from. Every one
// of these rows, and every book or client-account row written for the payment
// later (settling, clearing, marking, reversing), carries the payment's code
// (Pagamentos.Codigo) in CodPagamento.
//
// So the sides find each other by that code, never by their texts, due dates
// or amounts, which the operator may change freely. The payment's money in the
// books is the sum of its linked book rows; whichever window records the
// payment posts at most what is not in the books yet, unless the operator,
// asked "… Lançar novamente?", answers Yes.
//
// Every function here writes inside the caller's transaction (or its own).
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <algorithm>
#include <optional>
#include <vector>

#include "ledgers/Books.h"

class Database;

namespace Payments {

// What a payment is; stored in Pagamentos.Tipo, written when the payment is
// made (a file of an earlier version gets it once at its upgrade).
enum class Kind : int {
    Unknown = 0,
    Cash = 1,        // money in at the closing (Caixa), with its discount
    Cheque = 2,      // a received cheque with its receivable
    Booklet = 3,     // a booklet instalment (a receivable)
    Sale = 4,        // a sale on the client's account (Fiados), with its
                     // account debit and, on a custom plan, its receivable
    Receivable = 5,  // a receivable of its own (typed by hand, or not linkable)
    Payable = 6,     // a payable
};

// The tables a side of a payment is a row of.
enum class Side { Cheque, Sale, Receivable, Payable };
QString tableName(Side side);  // "Cheques", "Fiados", "ContasReceber", "ContasPagar"

// A new payment of `order` (0: of no order) of `kind`, with the discount its
// closing granted. Its code, or -1 when the write fails.
// A closing also records the interest its documents carry (Juros), what
// the payment settles of the order as it charged it (ValorOS; -1: not
// recorded, read from its documents), the order's total it charged
// (TotalFechamento; -1: none) and the highest code of the order's lines then
// (ItemFechamento, OSPecas.Codigo: 0 for an order of no lines; -1: none),
// and whether that total counted the consumables (MaterialFechamento: 1 or
// 0; -1: none).
qint64 create(Database& db, qint64 order, const QDate& date, Kind kind, qint64 discountCents = 0,
              qint64 interestCents = 0, qint64 chargedCents = -1, qint64 closingTotalCents = -1,
              qint64 closingItem = -1, int closingCountedConsumables = -1);
// Whether the order's total as its newest closing that recorded it charged
// it counted the consumables (Pagamentos.MaterialFechamento); nullopt when
// none of its payments recorded it, or when the read fails (`ok` false).
// A reclosing counts the order's lines so, whatever the layout of the
// computer that closes it again.
std::optional<bool> closingCountsConsumables(Database& db, qint64 order, bool* ok);
// Writes `payment` into the row's CodPagamento.
bool link(Database& db, Side side, qint64 codigo, qint64 payment);
// The payment of the row; 0 when the row has none or is gone.
qint64 of(Database& db, Side side, qint64 codigo);

// A book row that holds money of a payment.
struct BookRow {
    Books::Book book = Books::Book::Caixa;
    QDate date;
    QString description;
};

// What the data file holds of one payment, in whole cents.
struct State {
    // False when a read failed: nothing else here may then be trusted, and
    // the caller's action fails rather than posting.
    bool ok = true;
    qint64 payment = 0;
    qint64 order = 0;
    Kind kind = Kind::Unknown;
    // The discount the payment's closing granted: the payment settles
    // whole + discount of its order.
    qint64 discount = 0;
    // What its documents asked as its closing wrote them: what it charged
    // for the order (ValorOS, the discount in) with its interest, less the
    // discount. -1 when its closing recorded none.
    qint64 closingAsked = -1;
    // The payment's amount, by its kind: a cheque payment's cheque, a sale's
    // sale, a booklet's or a receivable's receivables (the settled parts and
    // the remainders), a payable's payable, a cash payment the money it
    // brought in. A payment of no kind yet (a file the upgrade has not
    // reached) is read from the side it has, in that order.
    qint64 whole = 0;
    // What its receivables stand for now (the settled parts and the
    // remainders, as typed over by hand): what a settlement of one of them
    // is measured against. Receivables naming one cheque by its code are
    // copies of one document and count once (the largest). 0 when it has
    // none.
    qint64 receivablesWhole = 0;
    // The amounts of its receivables still open, as they stand.
    qint64 receivablesOpen = 0;
    // The net money of its rows in the three books (entries less exits).
    qint64 inBooks = 0;
    qint64 perBook[3] = {0, 0, 0};  // Caixa, Banco1, Banco2
    // Per book, the date of the newest row that brought its money in (for a
    // payable, took it out); invalid when none.
    QDate perBookDate[3];
    // Its rows in the client's account: the debt it holds (debits less
    // credits), and the debits that were not reversals.
    qint64 client = 0;
    qint64 accountDebt = 0;
    qint64 accountDebited = 0;
    // A payment the upgrade of an earlier version's file made for that
    // version's documents (Pagamentos.Anterior not Null), and what they had
    // settled by then: money that came in for the order before, in no row of
    // this program (which earlier book row it was is not known). What such a
    // payment's documents bring in is bounded by its order's figure
    // (PaymentLinks), not by this.
    bool isEarlier = false;
    qint64 earlier = 0;
    // Such a payment's receivables typed over by hand since the upgrade
    // (Pagamentos.AjusteReceber: raised, or lowered below 0; an open one
    // deleted, its amount below 0). What its cheque or sale stands for as
    // typed is its amount with these: the earlier version's own edits
    // cannot be seen.
    qint64 typedSince = 0;
    // The amounts of its receivables marked paid, as they stand.
    qint64 receivablesPaid = 0;
    // What its book rows were typed over or deleted by hand in the cash
    // book window (Pagamentos.AjusteLivros: entries less exits, below 0 when
    // money was taken out). What the books no longer hold never came in.
    qint64 booksTypedOver = 0;
    // Of what its settled documents (or its sale marked) stand for, what
    // the books held and a hand edit took out: neither in the books nor
    // paid off them (cameIn), so it settles nothing of the order.
    qint64 takenOutByHand() const;
    qint64 cheque = 0;   // its Cheques row, 0 when none
    bool chequeCleared = false;  // that row marked cleared
    qint64 sale = 0;     // its Fiados row, 0 when none
    qint64 payable = 0;  // its ContasPagar row, 0 when none
    bool salePaid = false;
    int receivables = 0;
    int openReceivables = 0;
    // The newest of its book rows that brought money in (or, for a payable,
    // took it out).
    std::optional<BookRow> newest;
    // What the payment still misses in the books (a payable: what it still has
    // to take out). Never below 0.
    qint64 missing() const;
    // What a settlement of its receivables may still bring in: what they
    // stand for now less the payment's money in the books. A receivable
    // raised by hand brings its new amount in; one lowered leaves the rest
    // unpaid (a write-off). missing() for a payment of no receivable.
    qint64 receivablesMissing() const;
    // What marking its sale paid may still bring in: missing(), never more
    // than its receivables leave open once one of them has been settled. A
    // receivable settled is the sale's money settled, whatever book it went
    // into or none (a file of an earlier version settled it without marking
    // the sale), and one lowered by hand and settled, or a remainder deleted,
    // is a write-off. Before any settlement what its receivables ask as
    // typed is what comes in, as settling them brings it: raised by hand, the
    // raise is owed whichever side is recorded; typed down, the rest is
    // written off whichever side is recorded. After one, what the open ones
    // ask as typed when they stand raised above the sale. For an earlier version's sale, whose
    // receivable's remainder the upgrade left apart, what its receivables did
    // not settle (the order's figure bounds it: PaymentLinks), measured from
    // the sale as typed since the upgrade (typedSince): a raise is owed, and
    // once one of them is settled a lowering or a remainder deleted is a
    // write-off.
    qint64 saleMissing() const;
    // What clearing its cheque may still bring in: what its receivables
    // stand for as typed (chequeStandsFor), less its money in the books,
    // as settling them brings it. A receivable raised by hand is owed
    // whichever side is recorded; one typed down (and settled or not) is a
    // write-off, never money the cheque brings. missing() for a cheque of no
    // receivable, or whose closing recorded nothing.
    qint64 chequeMissing() const;
    // What a cheque payment's documents stand for: its receivables as typed,
    // with what the cheque was raised by in "Alterar" while none of them was
    // open (chequeTypedOn: a raise the open receivables would have taken;
    // a cheque typed down with its receivable and raised again asks the
    // raise). A payment whose cheque was never corrected since that was
    // recorded reads it from its rows: what the cheque stands above both
    // its receivables and what its closing wrote. For an earlier version's
    // cheque, the cheque with what its receivables were typed over since the
    // upgrade (typedSince). -1 where chequeMissing() reads missing().
    qint64 chequeStandsFor() const;
    // What its cheque was typed over by hand while none of its receivables
    // was open, which they do not carry (Pagamentos.AjusteCheque: raised,
    // or lowered below 0); nullopt when never recorded.
    std::optional<qint64> chequeTypedOn;
    // What it settles of its order's total: what its closing charged for the
    // order, its amount with the discount granted and without `interest`, the
    // interest its closing charged for paying later (Pagamentos.Juros).
    qint64 settles(qint64 interest = 0) const {
        return std::max<qint64>(0, whole + discount - interest);
    }
};
State state(Database& db, qint64 payment);

// A stored amount read as money, in cents: a number (integer or real) from 0
// up to (not including) 10^11 cents. Null, a text (a column of numbers holds
// text only when it could not be read as one: "1.234,56", "abc", ""), a
// negative, an infinite or an absurd amount is no money: nullopt.
std::optional<qint64> storedCents(const QVariant& stored);

// The net money in the three books that the settlements of the receivable
// `receivable` brought in (their rows carry it in CodReceber), reversals
// included. -1 when the read fails.
qint64 receivableInBooks(Database& db, qint64 receivable);

// Records a correction of the payment's cheque in "Alterar" by `delta` cents, in the caller's
// transaction, the cheque and its open receivable already written; `before` is the payment's
// state before it. While a receivable of it is open the receivable takes the change; once none
// is, the cheque carries it (State::chequeTypedOn). After a reclosing that charged less than the
// order's payments settle, what the cheque counts of its closing's charge is part of the order's
// price, whichever side takes the change. Raised, the order's other open documents (an earlier
// version's too) fall by as much, the newest first; what none of them can give the cheque does
// not ask as far as the other payments hold above the price on their own (what earlier raises
// left unasked counted in), and what they gave up and what it left unasked are kept on the
// payment (Pagamentos.AjusteChequeOS). Lowered, the cheque first gives that back: they ask it
// again, each no more than it still asks (stillAsks), and the rest comes off what was left
// unasked (its open receivable asks it again; with none open, the cheque carries what it did);
// a lowering beyond it is a write-off, which raises none of them. With none of its receivables
// open, what was left unasked still counts as the cheque's paper: a later raise fills the room
// its closing's charge leaves above it. What it stands above its closing's charge is owed on the
// cheque alone. False when a read or a write fails.
bool recordChequeTypedOver(Database& db, const State& before, qint64 delta);

// A receivable of the payment typed over by hand by `delta` cents (an open
// one deleted: its amount, below 0), recorded on a payment of an earlier
// version's documents (State::typedSince), in the caller's transaction;
// nothing on any other. False when the write fails.
bool recordTypedOver(Database& db, qint64 payment, qint64 delta);

// Posts into a book on behalf of the payment (the row carries its code).
Books::PostResult post(Database& db, qint64 payment, Books::Posting posting);

// Credits the client's account with at most what it holds of the payment's
// debt: min(cents, accountDebt). A payment whose debt the account never held
// gets nothing; a payment of an earlier order also no more than the client's
// account holds owed for that order (its earlier payments' rows, and rows of
// no payment whose text names it): the earlier version credited a
// settlement under the settled row's text, a remainder's or a copy's in
// another payment than the sale's debit. The amount credited, or -1 when a
// read or the write fails.
// `known`: the payment's state as the caller read it, when nothing written
// since changed its client-account rows.
qint64 creditAccount(Database& db, qint64 payment, qint64 cents, const QDate& date,
                     const QString& description, const State* known = nullptr);

// The payment's credits in the client's account brought down, newest first,
// to what its debits hold now (a debit lowered in place below what the
// account had already credited of it, a marking whose money reached no
// book): the account never shows the client a credit of the payment that
// nobody paid. The caller re-chains the balances. False when a read or a
// write fails.
bool trimAccountCredits(Database& db, qint64 payment);

// Every side of the payment paid on `date`: its open receivables (the
// remainders too) and its sale, with the sale's order paid when none of its
// sales is left unpaid. With `creditAccount` the client's account is credited
// with what it still holds of the payment's debt, under `description`.
bool settle(Database& db, qint64 payment, const QDate& date, bool creditAccount,
            const QString& description, const State* known = nullptr);
// The payment open again (on `date`): its receivables unpaid (the settled parts too, so
// its open amount is the whole; the newest takes what a cheque or sale
// raised after the settlement adds, while receivables typed over above the
// cheque or sale, or a cheque's typed down, stand as typed; an earlier
// version's documents reopen as they stand) and its sale unpaid, with the
// order's paid mark.
// The cheque keeps its cleared mark. After a reclosing that charged less
// (its order closed, charging less than its payments settle), the reopened
// documents ask at most what the payment still asks (stillAsks): the
// newest first lowered to it, a sale with its account debit, the
// receivables of a cheque typed down but never the cheque; what of its closing's charge it then
// neither holds in a book nor asks no longer settles the order (ValorOS
// down by it less its share of the interest, Juros down by that share; a
// cheque's payment keeps its charge). The client's account is debited again
// with what it credited of the payment beyond the money the payment still has
// in the books: undoing a marking (or a settlement) that posted nothing, or
// whose money was taken back out, undoes its credit ("ESTORNO: " and the
// credit's text).
bool reopen(Database& db, qint64 payment, const QDate& date);
// What a payment of an order closed for less than its payments settle may
// still ask: its part of the price the order now makes (priceOf), less what
// the payments wrote off and stays forgiven (writeOffs: as the money to give
// back counts it), after what the order's other payments brought, hold or still ask of what their
// closings charged (a raise typed by hand on one of their documents is owed
// there alone), and what was typed on its own documents by hand above what
// its closing charged (a raise is owed all the same). -1 when nothing
// bounds it (no order, an open order, an order charging no less than its
// payments settle, a payment of an earlier version, a cheque whose
// receivables stand for the paper as given: the bank pays the paper's whole
// amount, and a reclosing's money to give back was worked with it) or a read
// fails (`ok`).
qint64 stillAsks(Database& db, const State& s, bool* ok);

// Takes the payment's money back out of every book it went into ("ESTORNO: "
// and the text of the newest row of that book): one reversing row per book,
// per receivable whose settlement brought money in and per order the rows
// reversed carry, carrying that receivable (CodReceber) and that order
// (CodOs), so a reversed part no longer counts as the receivable's money in
// the books and a sum by order nets to what stands. Debits the client's account again with
// what the payment had credited. Nothing when nothing is in; false, with
// nothing written, when a read or a write fails.
bool reverse(Database& db, qint64 payment, const QDate& date);

// A sale's paid mark and its order's: the order is paid exactly when none of
// its sales is left unpaid.
bool markSale(Database& db, qint64 sale, bool paid);

// What the earlier closings of an order paid, for a closing of an order that
// was closed before and reopened.
struct OrderPayments {
    // False when a read failed: the closing then fails rather than posting.
    bool ok = true;
    // What the order's payments settle of its total: each payment's amount
    // and the discount its closing granted, less the interest it charged
    // (State::settles). An order reopened without a change has nothing left
    // to pay. A payment of a file written before the interest was recorded
    // reads no interest. The earlier version's documents of an order closed
    // at the upgrade settle together at least its total then
    // (OSAnteriores.ValorOS): what they fall short of it was written off;
    // above it, no more than its figure says came in or is owed (a row
    // written twice pays for no item, nor does a raise typed by hand).
    qint64 settled = 0;
    // Each payment of the order (Pagamentos.CodOs), in code order, with what
    // it settles and the interest its closing charged.
    struct Entry {
        qint64 payment = 0;
        Kind kind = Kind::Unknown;
        qint64 settles = 0;
        qint64 interest = 0;
        // The payment's account (account()).
        qint64 discount = 0;
        qint64 in = 0;
        qint64 received = 0;
        qint64 held = 0;
        qint64 open = 0;
        qint64 writtenOff = 0;
        // A payment the upgrade made for an earlier version's documents.
        bool earlier = false;
        // What recording it still brings in (Account::asks).
        qint64 asks = 0;
        // What it settles and its interest as the closing that made it
        // charged them, before any reclosing lowered or repriced them
        // (Pagamentos.ValorOSPlano and JurosPlano; a payment written before
        // they were kept: `settles` and `interest`): the plan's rate.
        qint64 planSettles = 0;
        qint64 planInterest = 0;
        // The order's total as the closing that made it charged it
        // (Pagamentos.TotalFechamento); -1 when not recorded.
        qint64 closingTotal = -1;
        // The highest code of the order's lines when that closing charged
        // it (Pagamentos.ItemFechamento; an earlier version's documents: at
        // the upgrade); -1 when not recorded. What the
        // lines with a code above it, added since, charge now, without the
        // consumables and with them (a line edited in place keeps its code,
        // so it stays the closing's).
        qint64 closingItem = -1;
        qint64 laterCharged = 0, laterEveryRow = 0;
        // What money held above the order's price paid, at earlier
        // reclosings, of what was typed on its documents by hand
        // (Pagamentos.AjustePago, summed over them): a raise money started
        // to pay is a debt the client took on, so the rest of it stays asked
        // on its documents however low the order goes later.
        qint64 raisePaid = 0;
    };
    std::vector<Entry> payments;
    // Their accounts summed: the discounts and interest their closings
    // granted and charged, the money that came in, what of it pays for the
    // order, the cheques held and what their other documents still ask.
    qint64 discount = 0;
    qint64 interest = 0;
    qint64 in = 0;
    qint64 received = 0;
    qint64 held = 0;
    qint64 open = 0;
    // What they wrote off, with, for an earlier version's documents, what
    // they stand for below the order's total at the upgrade (in no entry).
    qint64 writtenOff = 0;
    // Of that, what the earlier version's documents stand for below the
    // order's total at the upgrade, and that total (OSAnteriores.ValorOS as
    // it stands; -1 when none).
    qint64 upgradeWrittenOff = 0;
    qint64 upgradeTotal = -1;
    // What the order's lines charge now, without the consumables and with
    // them (read only when a payment recorded its closing's lines): the
    // order's stored total is one or the other, as the window that wrote it
    // counts them.
    qint64 itemsCharged = 0, itemsEveryRow = 0;
    // What they still ask, as the closing shows it open (Account::asks).
    qint64 asks = 0;
    // Every row linked to those payments as the data file holds it: the
    // payments, their cheques, sales, receivables and payables (code, amount,
    // paid mark), and their book and client-account rows (code, date, entry,
    // exit). Two reads with equal fingerprints saw the same payments, even
    // when a change kept their sum.
    QByteArray fingerprint;
};
// Reads only: it writes no payment.
OrderPayments orderPayments(Database& db, qint64 order);

// One payment's account, in whole cents, from its state, what its closing
// charged for the order (the discount in, the interest apart: ValorOS, or
// State::settles for a payment that did not record it) and its interest.
// Every window, question and printout that shows what a payment brought or
// still asks reads it from here.
struct Account {
    qint64 discount = 0;
    // What came in for it: the money in the books (what an earlier version
    // settled counted in), or what its settled documents stand for where
    // that is more (settled or marked with no posting: paid off the books).
    qint64 in = 0;
    // Of that money, what pays for the order: never more than its documents
    // asked as its closing wrote them (charged, with its interest, less its
    // discount). A raise typed by hand is owed on its document but pays for
    // no item; a write-off never came in, so it is never counted.
    qint64 received = 0;
    // A cheque of it still held (its receivable open, or, none open and the
    // cheque not cleared, what it was raised by in "Alterar" that clearing
    // brings in): the client's paper, never lowered, counted with the money
    // received.
    qint64 held = 0;
    // What its other documents (open receivables, a sale of its own) still
    // ask and is not in the books yet.
    qint64 open = 0;
    // What recording it now still brings in, as every window shows it open:
    // `open` and `held`, and what a cheque's receivables were raised by hand
    // above the paper held, or its cheque, none of them open, above what its
    // closing charged (owed whichever side is recorded, clearing the cheque
    // brings it, yet no paper and no part of the order's price).
    qint64 asks = 0;
    // Nothing open on it: what its documents asked as its closing wrote them
    // and never came in (typed down by hand and settled, a remainder
    // deleted). Something open (not a sale's): what they asked and neither
    // came in nor is still asked (an open document typed down by hand).
    // Never money received, so never money to give back.
    qint64 writtenOff = 0;
};
Account account(const State& s, qint64 charged, qint64 interest);
// Account::in of the payment: what came in for it, as every window and
// printout shows it: its money in the books, or what its settled documents
// stand for where that is more (paid off the books), less what a hand edit
// took out of the books (State::takenOutByHand).
qint64 cameIn(const State& s);

// A payment's open documents lowered because the order charges less than its
// payments settle: `open` of them may go, of a payment whose documents stand
// for `whole` with `interest` of it (and `typedOn` typed by hand above what
// its closing charged); what it settles of the order may fall by at most
// `most`. The cut of the documents (`cut`), the interest that goes with it
// (`interestCut`) and what the payment then settles less (`drop`): all that
// is open with its share of the interest, or `most` with the interest that
// goes with it (at the plan's rate on what its closing charged: a raise
// typed by hand bears none).
struct Lowering {
    qint64 cut = 0, interestCut = 0, drop = 0;
};
Lowering lowering(qint64 open, qint64 whole, qint64 interest, qint64 typedOn, qint64 most);

// What the payments wrote off (Account::writtenOff; a sale's apart, which
// goes with its own lowering) meeting a reclosing that charges `total`.
// Each write-off of a payment with interest asked its share of that
// interest at its plan's rate (`interest`); only the rest (`charge`) was a
// charge of the order. Of it, a reclosing's excess takes first (`taken`)
// only as far as the lines the payment's closing charged for now charge
// less (Entry::closingTotal less the order's total now without the lines
// added since, Entry::closingItem; a payment that recorded no lines: less
// the order's whole total now; the earlier version's documents: their
// total at the upgrade less the order's now, without the lines added since
// the upgrade when their payments carry its highest line then): a write-off
// is never taken off an excess that newer money made, a line added and paid
// and taken off again, so what was let go stays let go; a line the payment
// paid for taken off takes it, whatever was added since. The write-offs of
// payments of one closing, or of closings charging less, share that room,
// the oldest closing's first. A payment written before its closing's total
// was kept was charged for what the order stood at before the first later closing
// that kept one: that closing's total less what its own payments charged
// (Entry::planSettles); of its lines, those added after that closing are
// no part of it (nor, when it recorded its own, those added after it).
// With no such closing it takes as far as the excess goes. What is not
// taken stays forgiven apart from the price the order makes (`left`: the
// charge not taken with its share of the interest).
// `withConsumables`: `total` counts the consumables (the one-list layout's
// total; the tab layout's leaves them out), and the lines added since are
// counted alike.
struct WriteOffs {
    std::vector<qint64> charge, interest, taken;  // by payment, as `earlier` lists them
    qint64 upgrade = 0, upgradeTaken = 0;         // the earlier version's documents
    qint64 takenTotal = 0;                        // all that is taken, within the excess
    qint64 left = 0;
};
WriteOffs writeOffs(const OrderPayments& earlier, qint64 total, bool withConsumables);

// The instalments of one plan: consecutive payments of the order carrying
// interest at one rate (each one's interest over what it charged, its
// discount apart, alike to the rounding of its share): a booklet's
// instalments, a custom plan's rows (money today, sales on the client's
// account, post-dated cheques), a plan of cheques. A reclosing takes their
// interest as one plan's, in proportion to what the plan still charges,
// worked once and rounded once, so the same order ends at the same price to
// the cent whichever of its rows the cut reaches, and whichever row kept
// which share of the plan's interest. For each payment of `earlier`, the
// index of the oldest payment of its plan (its own index when it is a plan
// of its own).
std::vector<size_t> plans(const OrderPayments& earlier);

// A payment of this program's in cash that carries no interest: money that
// pays for the order as it came in. A reclosing charging less cuts it in its
// turn, newest first, as it would the document had the money been left on
// the client's account: an older plan's document cut in its place keeps the
// interest on what its plan financed.
bool interestFree(const OrderPayments::Entry& e);

// What the order's payments make the client pay once the order charges
// `total`, below what they were charged for: what their documents would ask
// had none of their money come in and a reclosing lowered them (newest
// first, whatever the payment, each cut with its interest: all of it when
// its whole charge goes, else in proportion, a plan's payments cut as one
// (plans); a cheque or money paid in cash in its turn, so what a line was
// paid with goes with it when the line is taken off, its interest too),
// so alike whether the money has come in or not; the discounts
// their closings granted are kept whole. Worked on each payment's charge
// and interest as the closing that made it wrote them (Entry::planSettles,
// planInterest), so it is the same however many reclosings came before; never
// above what they ask now less what they settle above `total`, bearing no
// interest (what a reclosing turned from interest into payment for the order
// and an item put back since took stays paid). Payments of an earlier
// version's documents: the order less the discounts, and the interest in
// proportion to what is still charged.
qint64 priceOf(const OrderPayments& earlier, qint64 total);
// The money to give back after a reclosing that charges `total`: what the
// payments hold (money received, cheques held) and still ask (each no more
// than its documents asked as its closing wrote them, less what it holds)
// above the price the order now makes, read from the payments as they were
// (`before`) and as the reclosing's lowering left them (`after`). Alike
// whether the money had come in or not: a lowering of open documents and
// money given back meet the same price. A write-off never came in, so it is
// never given back; never more than came in with the cheques held.
// `withConsumables` as writeOffs takes it.
qint64 toGiveBack(const OrderPayments& before, const OrderPayments& after, qint64 total,
                  bool withConsumables);

// An order's money in the three books, in whole cents: the net (entries less
// exits) of the rows that belong to it. A row belongs to the order of its
// payment (Pagamentos.CodOs); a row of no payment, or of a payment of no
// order, to the order in its CodOs, or else to the order its text names (a
// file of an earlier version: "O.S. 0012", "P.P. CARNÊ Nº 0012-03", read
// whole by the one parser). A reversal ("ESTORNO: …") carries its payment and
// order, so money taken back out is no longer there.
struct OrderMoney {
    bool ok = true;  // false when a read failed: nothing here may be trusted
    qint64 perBook[3] = {0, 0, 0};  // Caixa, Banco1, Banco2
    // Per book, the date of the newest of those rows that brought money in;
    // invalid when none.
    QDate perBookDate[3];
    bool any() const { return perBook[0] > 0 || perBook[1] > 0 || perBook[2] > 0; }
};
OrderMoney orderInBooks(Database& db, qint64 order);

// Files of earlier versions are linked by ledgers/PaymentLinks.

}  // namespace Payments
