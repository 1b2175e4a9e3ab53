#pragma once
// What the payments' own files share among themselves and no caller reads:
// the figures of a closed order that bound what a payment's documents ask,
// and the steps a reopening and a hand edit both take. Callers use
// ledgers/Payments.h.
#include <QDate>
#include <QString>
#include <QtGlobal>

#include "ledgers/Books.h"
#include "ledgers/Payments.h"
#include "ledgers/PostingTexts.h"

class Database;

namespace Payments::detail {

inline constexpr Books::Book kBooks[3] = {Books::Book::Caixa, Books::Book::Banco1,
                                          Books::Book::Banco2};

inline const QString kReversal = QStringLiteral("ESTORNO: ");

// A reversing row's text: "ESTORNO: " and the text it reverses.
inline QString reversalText(const QString& text) {
    return (kReversal + text).left(PostingTexts::DescriptionMax);
}

// What a closed order charges, from its stored total (`stored`): once a
// closing recorded whether its total counted the consumables, the order's
// lines counted so (a closed order's lines are those its last closing
// charged, whatever layout the window that wrote the stored total had);
// before that, the stored total, counting them when it is the lines' total
// with them (the alteration window wrote it in its layout).
struct OrderCharge {
    bool ok = true;
    qint64 total = 0;
    bool withConsumables = false;
};
OrderCharge orderCharge(Database& db, qint64 order, const OrderPayments& earlier, qint64 stored);

// Whether the interest the payments of an order closed for less than they
// settle carry is the price's already: a reclosing that charged less brought
// their interest down to the price the order then made (in proportion to
// what it still charges), and what they settle above the order is money paid
// for it, bearing no interest. Not for an earlier version's documents.
bool interestIsThePrices(const OrderPayments& earlier);

// What a payment counts for its order: the money received and the cheque
// held (`holds`), with what its documents still ask (`asks`), no more than
// what its closing charged (what it settles with its interest, less its
// discount) less what it holds. A raise typed by hand on a document still
// open is owed on it but pays for no item: it never makes the order's other
// payments ask less, nor the money held pay less.
struct Counted {
    qint64 holds = 0, asks = 0;
    qint64 total() const { return holds + asks; }
};
Counted counted(qint64 received, qint64 held, qint64 open, qint64 settles, qint64 interest,
                qint64 discount);
Counted counted(const OrderPayments::Entry& e);

// What the payment may still ask (stillAsks), with what the payments wrote
// off and the order leaves forgiven taken off it or not (`lessForgiven`).
qint64 asksOfThePrice(Database& db, const State& s, bool* ok, bool lessForgiven);

// What the payments of the payment's order, which is closed, settle above
// what it now charges (0 when not above), with the payment's own figures
// among them (`mine`). What the order's other payments wrote off (typed down
// by hand and settled) they settle but never brought in: the part of it a
// reclosing's excess took is theirs, never this payment's to let go of; of
// it, only the part that is what they settle (the write-off's charge), its
// share of their interest being no part of what they settle. The
// part the reclosing left forgiven is let go of (stillAsks takes it off the
// price, as the money to give back counts it), so what they settle of it
// stands above the price as money to give back does, and bears no interest.
// `ok` false when a read fails; `above` -1 when the order is not closed or
// the payment is not among them.
struct SettledAbove {
    bool ok = true;
    qint64 above = -1;
    OrderPayments::Entry mine;
    // The payments' interest is the price's already (interestIsThePrices).
    bool repriced = false;
};
SettledAbove settledAbove(Database& db, const State& s);

// What a payment's row says it settles of its order (`ValorOS`, -1 when
// Null) and the interest it carries (`Juros`, 0 when Null), in cents.
struct StoredCharge {
    bool ok = false;
    qint64 settles = -1;
    qint64 interest = 0;
};
StoredCharge storedCharge(Database& db, qint64 payment);

// The interest that goes with `cents` of a payment's documents at its
// plan's own rate (what its closing charged and the interest on it), or at
// the rate its row carries where the plan's figures were not kept.
qint64 interestAtPlanRate(const SettledAbove& over, qint64 payment, qint64 cents,
                          qint64 settles, qint64 interest, qint64 discount);

// The payment's reopened documents brought down to what it still asks, the
// newest first; a sale falls with them, its account debit in place.
bool boundToWhatItAsks(Database& db, qint64 payment);

// What the payment's documents ask in all: its receivables, or its sale
// when that is more.
qint64 documentsOf(const State& s);

// The payment's documents lowered by `cut` on reopening: what of its
// closing's charge neither came in nor is still asked is no longer settled
// (Reopening.cpp says how). `forARaise`: the documents came down because a
// cheque typed back up asks again part of what its write-off let go.
bool settleLess(Database& db, const State& now, qint64 cut, bool forARaise = false);

// The client's account debited back `cents` of the payment's credits
// ("ESTORNO: " and the text of its newest credit).
bool debitBack(Database& db, qint64 payment, qint64 client, qint64 cents, const QDate& date);

// What stays forgiven of the write-off of the `k`th payment of the order's
// payments as `w` took it: its charge not taken, and the share of the
// interest that went with it.
qint64 forgivenOf(const WriteOffs& w, size_t k);

}  // namespace Payments::detail

namespace Payments {
// What state() would read of a payment of `kind` and `order` made for the row
// `codigo` of `side` alone, as the first action on a row of no payment makes
// it (PaymentLinks::ownPayment), built without writing one: the row its only
// side, nothing in the books or the client's account. Its `payment` is 0.
State stateOfOwn(Database& db, Side side, qint64 codigo, qint64 order, Kind kind);
}  // namespace Payments
