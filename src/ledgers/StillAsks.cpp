// What a payment's documents may still ask once its order is closed for
// less than its payments settle: the price's bound on them.
#include "ledgers/Payments.h"

#include <algorithm>
#include <optional>

#include "ledgers/PaymentDetails.h"
#include "ledgers/PaymentFigures.h"
#include "platform/Database.h"
#include "platform/PtBr.h"

namespace Payments {

namespace detail {

OrderCharge orderCharge(Database& db, qint64 order, const OrderPayments& earlier, qint64 stored) {
    OrderCharge c;
    c.total = stored;
    c.withConsumables = stored != earlier.itemsCharged && stored == earlier.itemsEveryRow;
    const std::optional<bool> counts = closingCountsConsumables(db, order, &c.ok);
    // (The lines are read whenever a payment recorded its closing's lines,
    // as every closing that recorded the count did.)
    if (!c.ok || !counts ||
        std::none_of(earlier.payments.begin(), earlier.payments.end(),
                     [](const OrderPayments::Entry& e) { return e.closingItem >= 0; }))
        return c;
    c.withConsumables = *counts;
    c.total = *counts ? earlier.itemsEveryRow : earlier.itemsCharged;
    return c;
}
// Whether the interest the payments of an order closed for less than they
// settle carry is the price's already: a reclosing that charged less brought
// their interest down to the price the order then made (in proportion to
// what it still charges), and what they settle above the order is money paid
// for it, bearing no interest. Not for an earlier version's documents.
bool interestIsThePrices(const OrderPayments& earlier) {
    qint64 settles = 0;
    for (const OrderPayments::Entry& e : earlier.payments) {
        if (e.earlier) return false;
        if (e.kind != Kind::Payable) settles += e.settles;
    }
    return settles == earlier.settled;
}
Counted counted(qint64 received, qint64 held, qint64 open, qint64 settles, qint64 interest,
                qint64 discount) {
    const qint64 asked = std::max<qint64>(0, settles + interest - discount);
    return {received + held, std::min(open, std::max<qint64>(0, asked - received - held))};
}
Counted counted(const OrderPayments::Entry& e) {
    return counted(e.received, e.held, e.open, e.settles, e.interest, e.discount);
}
// What the payment may still ask (stillAsks), with what the payments wrote
// off and the order leaves forgiven taken off it or not (`lessForgiven`).
qint64 asksOfThePrice(Database& db, const State& s, bool* ok, bool lessForgiven) {
    *ok = true;
    if (s.order <= 0 || s.isEarlier || s.payable) return -1;
    // A cheque whose receivables stand for the paper as given asks the
    // paper: the bank pays its whole amount whenever it is cleared, and what
    // a reclosing said to give back was worked with that paper counted as
    // paid, so un-clearing it with its reversal and clearing it again leaves
    // the books as they were.
    if (s.cheque && s.kind == Kind::Cheque && s.chequeStandsFor() >= s.whole) return -1;
    // Only a payment whose closing recorded what it charged for the order.
    bool charged = false;
    *ok = db.forEachRow(QStringLiteral("SELECT ValorOS FROM Pagamentos WHERE Codigo = ?"),
                        {s.payment},
                        [&](const Database::RowReader& r) { charged = !r.isNull(0); });
    if (!*ok || !charged) return -1;
    bool closed = false;
    qint64 total = 0;
    *ok = db.forEachRow(QStringLiteral("SELECT EmAberto, Valor FROM OrdemServico WHERE Codigo = ?"),
                        {s.order}, [&](const Database::RowReader& r) {
                            closed = !r.isNull(0) && r.toInt64(0) == 0;
                            total = storedCents(r.value(1)).value_or(0);
                        });
    if (!*ok || !closed) return -1;
    const OrderPayments earlier = orderPayments(db, s.order);
    const OrderCharge charge = orderCharge(db, s.order, earlier, total);
    if (!earlier.ok || !charge.ok) {
        *ok = false;
        return -1;
    }
    total = charge.total;
    if (total >= earlier.settled) return -1;
    qint64 others = 0, typedOn = 0;
    for (const OrderPayments::Entry& e : earlier.payments) {
        if (e.payment != s.payment) {
            // Another payment counts what it holds and what its documents
            // still ask of what its closing charged: a raise typed on one of
            // them by hand is owed on that document alone.
            others += counted(e).total();
            continue;
        }
        // What was typed on its documents by hand above what its closing
        // charged is no part of the order's price, yet owed all the same: a
        // reversal never forgives it. What the other payments hold above the
        // price goes to it first, as to any part of what the order asks.
        typedOn = typedOnByHand(s, e.settles, e.interest);
    }
    // The price the reclosing charged and gave back on (priceOf): never the
    // interest the payments' rows carry, which a cheque held keeps as its
    // closing wrote it, since no reclosing lowers the client's paper.
    const qint64 price = priceOf(earlier, total);
    // What the payments wrote off and the reclosing left forgiven is never
    // asked again, as the money to give back counts it: a reopened document
    // asking it would leave it asked while the money above the price is
    // given back.
    const qint64 forgiven =
        lessForgiven ? writeOffs(earlier, total, charge.withConsumables).left : 0;
    return std::max<qint64>(0, price - forgiven - others + typedOn);
}

SettledAbove settledAbove(Database& db, const State& s) {
    SettledAbove out;
    if (s.order <= 0) return out;
    qint64 total = -1;
    out.ok = db.forEachRow(
        QStringLiteral("SELECT Valor FROM OrdemServico WHERE Codigo = ? AND EmAberto = 0"),
        {s.order},
        [&](const Database::RowReader& r) { total = storedCents(r.value(0)).value_or(-1); });
    if (!out.ok || total < 0) return out;
    const OrderPayments earlier = orderPayments(db, s.order);
    out.ok = earlier.ok;
    if (!out.ok) return out;
    const OrderCharge charge = orderCharge(db, s.order, earlier, total);
    out.ok = charge.ok;
    if (!out.ok) return out;
    total = charge.total;
    out.repriced = interestIsThePrices(earlier);
    const WriteOffs w = writeOffs(earlier, total, charge.withConsumables);
    qint64 othersWroteOff = 0;
    bool mine = false;
    for (size_t k = 0; k < earlier.payments.size(); ++k) {
        const OrderPayments::Entry& e = earlier.payments[k];
        if (e.payment != s.payment) {
            othersWroteOff +=
                w.charge[k] > 0 ? w.taken[k] : std::max<qint64>(0, e.writtenOff - forgivenOf(w, k));
            continue;
        }
        out.mine = e;
        mine = true;
    }
    if (mine) out.above = std::max<qint64>(0, earlier.settled - total - othersWroteOff);
    return out;
}
StoredCharge storedCharge(Database& db, qint64 payment) {
    StoredCharge c;
    c.ok = db.forEachRow(QStringLiteral("SELECT ValorOS, Juros FROM Pagamentos WHERE Codigo = ?"),
                         {payment}, [&](const Database::RowReader& r) {
                             if (!r.isNull(0))
                                 c.settles = std::max<qint64>(0, PtBr::toCents(r.toDouble(0)));
                             c.interest = r.isNull(1) ? 0 : PtBr::toCents(r.toDouble(1));
                         });
    return c;
}
// The interest that goes with `cents` of a payment's documents at its
// plan's own rate (what its closing charged and the interest on it), or at
// the rate its row carries where the plan's figures were not kept; the same
// both ways, so a cheque typed up and back down leaves the row as it was.
qint64 interestAtPlanRate(const SettledAbove& over, qint64 payment, qint64 cents,
                          qint64 settles, qint64 interest, qint64 discount) {
    const bool plan = over.mine.payment == payment && over.mine.planSettles > 0;
    const qint64 charge = plan ? over.mine.planSettles : settles;
    const qint64 rate = plan ? over.mine.planInterest : interest;
    if (rate <= 0 || cents <= 0) return 0;
    return PtBr::mulDivRound(cents, rate, std::max<qint64>(1, charge + rate - discount));
}

}  // namespace detail

qint64 stillAsks(Database& db, const State& s, bool* ok) {
    return detail::asksOfThePrice(db, s, ok, true);
}

}  // namespace Payments
