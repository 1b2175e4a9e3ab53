#pragma once
// The reclosing's lowering: an order closed again on its earlier payments
// alone, for less than they already settle (an item taken off after a
// closing), has its open documents lowered by the excess, so the client never
// owes more than the order charges; what of the excess stays in money
// received and cheques held is the client's to get back. It writes inside the
// closing's transaction (Closing::closeOrder) and reports what it lowered.
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "closing/ClosingRequest.h"
#include "ledgers/Payments.h"

class Database;

namespace Closing::Reclosing {

// ---- the reclosing's price arithmetic: plain figures in whole cents --------

// The share of `interest` that goes with `cents` of `base` (the figure the
// interest was worked on), rounded half up and never above the interest
// itself; none on a base of 0 or less (else Payments::interestShare).
qint64 interestShare(qint64 cents, qint64 interest, qint64 base);

// What was typed by hand on a payment's documents above what its closing
// charged: what they stand for (`whole`, its receivables' `receivablesWhole`
// where more) and its `discount`, less its `interest` (at most `whole`),
// what it `settles` of the order and what a hand edit took out of the books
// for its settled documents (asked again, no raise). Never below 0.
// Payments::typedOnByHand with the interest bounded so.
qint64 typedOnByHand(qint64 whole, qint64 receivablesWhole, qint64 discount, qint64 interest,
                     qint64 settles, qint64 takenOutByHand);

// What a document with `open` cents open may still lose of what its payment
// `settles`, the interest that goes with that open part apart (the payment
// carries `interest` on settles + interest - discount).
qint64 settledItCanLose(qint64 open, qint64 settles, qint64 interest, qint64 discount);

// One plan's figures for its lowering as one plan (Payments::plans): its
// instalments, its interest and what it charged (its discount apart); what
// the lowering took off what it settles (`drop`, of which `forgiven` its
// write-offs took) and of its interest, down to its instalment `newest` (an
// index of the order's payments). `apart`: an instalment typed on by hand is
// cut on its own figures, the plan left to the instalments' roundings.
struct PlanCut {
    int instalments = 0;
    bool apart = false;
    qint64 interest = 0, base = 0, drop = 0, interestCut = 0;
    qint64 forgiven = 0;
    size_t newest = std::numeric_limits<size_t>::max();
    // The interest that goes with `drop` of what the plan charges.
    qint64 interestFor(qint64 drop) const;
};
// The plans of the order's payments (`plan`: each payment's plan, by its
// oldest payment), keyed by their oldest payment.
std::map<size_t, PlanCut> planCutsOf(const std::vector<Payments::OrderPayments::Entry>& payments,
                                     const std::vector<size_t>& plan);

// Money of no interest newer than the document being cut, in cash and in
// cheques the workshop holds: it stands in for the documents cut after it.
struct MoneyAbove {
    qint64 cash = 0, held = 0;
};

// The running figures of one lowering: the excess left, the plans, the
// write-offs' shares of the interest and what the documents can take (both
// by payment), the money that may stand in for a document.
struct Cutting {
    qint64 excess = 0;
    std::vector<size_t> plan;
    std::map<size_t, PlanCut> planCuts;
    std::vector<qint64> writeOffInterest;
    std::vector<qint64> canTake;  // summed from the oldest
    MoneyAbove money;
};

// A payment's open documents as the lowering finds them: its open
// receivables (code, cents; newest first), all they ask (`documents`), what
// of it may be cut (`cents`: money already in a book and the rest of a raise
// money began to pay, `stays`, apart), its unpaid sale's amount, whether the
// sale still holds a write-off, and what was typed on them by hand.
struct OpenDocuments {
    std::vector<std::pair<qint64, qint64>> open;
    qint64 documents = 0, cents = 0, saleCents = 0, stays = 0, typedOn = 0;
    bool writtenOffSale = false;
};

// Of the money standing in (`money`, taken from), what pays for a document
// in its place: cash first, then paper, within `room`; `free` is what the
// document then loses with none of its interest (nothing where money is
// given back anyway, and then nothing is taken from `money`).
struct StandIn {
    qint64 fromCash = 0, fromHeld = 0, free = 0;
};
StandIn standIn(MoneyAbove& money, qint64 room, bool givenBackAnyway);

// Whether money in a document's place (`inItsPlace`) takes all its charge:
// what is open less what was typed on by hand (`charged`) less the interest
// that goes with it, on a document of `whole` carrying `interest`. Only a
// document typed on by hand asks.
bool takesTheCharge(qint64 inItsPlace, qint64 typedOn, qint64 charged, qint64 interest,
                    qint64 whole);

// A sale whose receivables stand below it (`whole` above `receivablesWhole`)
// cut of all that is open: what of its `saleCents` after the `cut` was
// written off, and the share of the `interestLeft` that goes with it.
struct SaleWriteOff {
    qint64 cents = 0, interest = 0;
};
SaleWriteOff saleWriteOff(qint64 whole, qint64 receivablesWhole, qint64 saleCents, qint64 cut,
                          qint64 interestLeft);

// What the cut took of a raise typed by hand (`typedOn`, left open last) on
// documents `open` cut by `cut`, less what the money received on the payment
// (`in`) holds above what it asks after the cut beyond what it held before.
qint64 raiseGone(qint64 typedOn, qint64 open, qint64 cut, qint64 in, qint64 settles,
                 qint64 interest, qint64 discount, qint64 drop, qint64 interestCut);

// The cut of one payment's documents, the interest that goes with it and
// what the payment then settles less; the parts of it typed on by hand,
// typed down and written off of its sale; whether money paid the document's
// charge in its place (in cash or paper). `any` false: nothing to write.
struct DocumentCut {
    bool any = false;
    qint64 cut = 0, interestCut = 0, drop = 0, interest = 0, typedCut = 0;
    qint64 typedDown = 0, typedDownDrop = 0;
    qint64 writtenOff = 0, writtenOffInterest = 0;
    qint64 raiseGone = 0;
    bool paidByCash = false, paidByPaper = false;
    bool paidByMoney() const { return paidByCash || paidByPaper; }
};
// Works out the cut of payment `k` (`e`, its account `st`, its documents
// `d`) within the excess left in `c`, its plan's figures and the money
// standing in taken as it goes.
DocumentCut cutOfDocuments(const Payments::OrderPayments::Entry& e, const Payments::State& st,
                           const OpenDocuments& d, size_t k, Cutting& c);

// ---- the lowering ---------------------------------------------------------

struct Lowered {
    bool ok = false;
    QString error;  // why the closing is refused (nothing is committed)
    // What was taken off the open documents, and what of the excess stays in
    // money received and cheques.
    qint64 cents = 0;
    qint64 receivedAboveCents = 0;
};

// Lowers the open documents of `request`'s order, whose `earlier` payments
// (as read before this closing wrote anything) settle more than
// request.totalCents. `tabLayout`: the order's lines are counted as the tab
// layout counts them (the consumables left out).
Lowered lowerOpenDocuments(Database& db, const Request& request, bool tabLayout,
                           const Payments::OrderPayments& earlier);

}  // namespace Closing::Reclosing
