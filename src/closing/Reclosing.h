#pragma once
// The reclosing's lowering: an order closed again on its earlier payments
// alone, for less than they already settle (an item taken off after a
// closing), has its open documents lowered by the excess, so the client never
// owes more than the order charges; what of the excess stays in money
// received and cheques held is the client's to get back. It writes inside the
// closing's transaction (Closing::closeOrder) and reports what it lowered.
#include <QString>
#include <QtGlobal>

#include "closing/Closing.h"
#include "ledgers/Payments.h"

class Database;

namespace Closing::Reclosing {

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
