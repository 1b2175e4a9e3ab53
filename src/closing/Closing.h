#pragma once
// Closing a service order and taking its payment: one function that writes the
// payment rows of the chosen payment form (cash book, cheques, receivables,
// credit sales, the client's account), marks the order closed (and paid, but
// for a sale on the client's account) and issues its stock-controlled parts
// from stock, all in one transaction. Every answer the operator gives (cheque
// numbers, banks, accounts) is in the request: nothing is asked once writing
// has begun, so a refusal or a failure leaves the data file as it was.
//
// The payment forms are numbered as the closing window's tabs.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <vector>

#include "closing/ClosingRequest.h"
#include "closing/PaymentPlans.h"

class Database;

namespace Closing {

// OrdemServico.FormaPagto of a closing on that tab ("" for tab 4, which writes none).
QString formaPagto(int tab);

struct Result {
    bool ok = false;
    QString error;      // why nothing was written
    // Refused because the order's earlier payments changed since the window
    // read them (error says so); the window reads them again.
    bool paymentsChanged = false;
    // Nothing was left to pay: no payment was written and the order stays
    // closed on its earlier payments.
    bool nothingLeft = false;
    QDateTime dataOut;  // the order's DataOut as stored
    // An order that now charges less than its earlier payments settle: what
    // was taken off its open documents, and what of the excess stays in
    // money received and cheques (the client's to get back).
    qint64 loweredCents = 0;
    qint64 receivedAboveCents = 0;
    // Closed on its earlier payments: what they still leave open (their
    // open documents as recording them brings it, the cheques held among
    // them), after any lowering.
    qint64 openCents = 0;
    // What the closing charged for the order (chargeOf).
    qint64 chargedCents = 0;
};

// The sizes of the cheque columns (Banco, Conta, Numero).
inline constexpr int ChequeTextMax = 50;

// Closes the order in one transaction. Refused, with nothing written, when the
// order does not exist, is already closed, or its items no longer add up to
// totalCents (the total the operator was shown), or its earlier payments are
// not as the window read them (any of their rows changed, even when the sum
// stayed); also when a read or any write fails (the reason is in error).
//
// Each payment of the plan is a payment of its own (Pagamentos) and every row
// written for it carries its code; the closing's discount is recorded on its
// first payment, and what a custom plan's rows fall short of the amount to
// pay (accepted as typed: the client has the order for what they ask) on its
// newest, as a discount too, so a later reclosing does not ask it again. An order closed before, reopened and closed again posts only
// what is left after its earlier payments and issues from stock only the
// difference between its items and what its earlier closings issued (a part
// taken off the order goes back into stock). With nothing to pay and no
// discount, whatever the tab, no payment is written: the order is closed on
// the payments it has, its payment form and day as they were; an order that
// now charges less than they settle (an item taken off) has its open
// documents lowered by the excess, newest first, so the client never owes
// more than the order charges. Every closing leaves the order paid exactly
// when none of its sales on the client's account is unpaid.
//
// The instalments of the booklet and cheque plans record the interest they
// carry (what the plan adds to the amount to pay), and so do a post-dated
// cheque above the amount to pay and the rows of a custom plan that add up to
// more: it pays for no item, so a later reclosing does not count it as
// settling the order.
Result closeOrder(Database& db, const Request& request);

// What the order charges where a window shows `shown` as its total in its
// layout (`tabLayout`: the tabs, which leave the consumables out; the one
// list counts them). Once a closing of the order recorded whether its total
// counted the consumables, its lines are counted so, whatever the layout of
// the computer that closes it again (`tabLayout` then that count's), so an
// order whose lines did not change charges what it charged; before, the
// window's total. `ok` false when a read fails.
struct Charge {
    bool ok = true;
    qint64 cents = 0;
    bool tabLayout = false;
};
Charge chargeOf(Database& db, qint64 order, qint64 shown, bool tabLayout);

// The request's earlier payments (earlierCents, earlierFingerprint) as the
// data file holds them now, as the closing window reads them when an order is
// handed over. False when the read fails.
bool readEarlierPayments(Database& db, Request& request);

}  // namespace Closing
