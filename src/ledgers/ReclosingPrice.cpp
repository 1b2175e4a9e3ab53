// The reclosing's arithmetic: what a lowering cuts, the write-offs an
// excess takes, the plans, the price the order's payments make and the
// money to give back.
#include "ledgers/Payments.h"

#include <algorithm>
#include <vector>

#include "ledgers/PaymentDetails.h"
#include "ledgers/PaymentFigures.h"
#include "platform/PtBr.h"

namespace Payments {

namespace detail {

// What stays forgiven of the write-off of the `k`th payment of the order's
// payments as `w` took it: its charge not taken, and the share of the
// interest that went with it.
qint64 forgivenOf(const WriteOffs& w, size_t k) {
    if (w.charge[k] <= 0) return 0;
    return w.charge[k] - w.taken[k] + w.interest[k] -
           interestShare(w.taken[k], w.interest[k], w.charge[k]);
}

}  // namespace detail

using namespace detail;

Lowering lowering(qint64 open, qint64 whole, qint64 interest, qint64 typedOn, qint64 most) {
    whole = std::max<qint64>(1, whole);
    Lowering l;
    l.cut = open;
    // A raise typed by hand bears none of the interest: the cut takes it
    // first, with none, then the documents its closing charged, with their
    // share of the interest.
    l.interestCut = interestShare(std::max<qint64>(0, open - typedOn), interest, whole - typedOn);
    l.drop = std::clamp<qint64>(l.cut - l.interestCut - typedOn, 0, most);
    if (l.cut - l.interestCut - typedOn > most) {
        // The interest goes at the plan's rate on what its closing charged:
        // a raise typed by hand stays owed, and bears none of it.
        l.interestCut = interestShare(most, interest, whole - interest - typedOn);
        l.cut = std::min(open, most + l.interestCut);
        l.interestCut = l.cut - most;
        l.drop = most;
    }
    return l;
}

bool interestFree(const OrderPayments::Entry& e) {
    return e.kind == Kind::Cash && !e.earlier && e.interest <= 0 && e.planInterest <= 0;
}

std::vector<size_t> plans(const OrderPayments& earlier) {
    const std::vector<OrderPayments::Entry>& p = earlier.payments;
    std::vector<size_t> first(p.size());
    // A booklet's instalments, and the rows of a custom plan (money today,
    // sales on the client's account, post-dated cheques, each carrying its
    // share of the plan's interest): payments of a plan with interest.
    const auto instalment = [](const OrderPayments::Entry& e) {
        return (e.kind == Kind::Booklet || e.kind == Kind::Cash || e.kind == Kind::Sale ||
                e.kind == Kind::Cheque) &&
               !e.earlier && e.interest > 0 && e.settles - e.discount > 0;
    };
    for (size_t k = 0; k < p.size(); ++k) {
        first[k] = k;
        if (k == 0 || !instalment(p[k]) || !instalment(p[k - 1])) continue;
        // One rate: each share of the interest is its instalment's part to
        // within a cent or so of rounding, so the cross products of interest
        // and charge differ by no more than the two instalments' amounts.
        const OrderPayments::Entry& a = p[k - 1];
        const OrderPayments::Entry& b = p[k];
        const qint64 baseA = a.settles - a.discount, baseB = b.settles - b.discount;
        const qint64 apart = std::abs(a.interest * baseB - b.interest * baseA);
        if (apart <= 2 * (baseA + a.interest + baseB + b.interest)) first[k] = first[k - 1];
    }
    return first;
}

WriteOffs writeOffs(const OrderPayments& earlier, qint64 total, bool withConsumables) {
    const std::vector<OrderPayments::Entry>& p = earlier.payments;
    WriteOffs w;
    w.charge.assign(p.size(), 0);
    w.interest.assign(p.size(), 0);
    w.taken.assign(p.size(), 0);
    // Each plan's interest and what it charged (its discount apart): a
    // write-off's share of the interest is at its plan's rate.
    const std::vector<size_t> plan = plans(earlier);
    std::vector<qint64> planInterest(p.size(), 0), planBase(p.size(), 0);
    for (size_t k = 0; k < p.size(); ++k) {
        planInterest[plan[k]] += std::max<qint64>(0, p[k].interest);
        planBase[plan[k]] += p[k].settles - p[k].discount;
    }
    for (size_t k = 0; k < p.size(); ++k) {
        const OrderPayments::Entry& e = p[k];
        if (e.earlier || e.kind == Kind::Sale || e.writtenOff <= 0) continue;
        if (e.interest > 0)
            w.interest[k] = std::min(
                {e.interest, e.writtenOff,
                 PtBr::mulDivRound(e.writtenOff, planInterest[plan[k]],
                                   std::max<qint64>(1, planBase[plan[k]] + planInterest[plan[k]]))});
        w.charge[k] = e.writtenOff - w.interest[k];
    }
    w.upgrade = earlier.upgradeWrittenOff;
    // The room each write-off has: how far the lines its closing charged
    // for now charge below the total that closing charged, shared by the
    // write-offs of closings that charged no more, the lowest first (the
    // earlier version's documents, the oldest, before a payment of the same
    // figure). The lines added since that closing are no part of it: a line
    // added, paid and taken off again leaves the write-off where it was,
    // while one it paid for taken off takes it, whatever was added since
    // (a line edited in place kept its code, so it is the closing's own).
    // The lines added since count as the reclosing's total counts them,
    // the consumables in only when it counts them.
    const qint64 now = std::max<qint64>(0, total);
    const auto later = [&](const OrderPayments::Entry& e) {
        return e.closingItem < 0 ? 0 : (withConsumables ? e.laterEveryRow : e.laterCharged);
    };
    // A payment written before its closing's total was kept: the first later
    // closing that kept one charged its total for the order as the older
    // payments left it and what its own payments charged, which are the
    // payments after it that carry its total and line (one closing writes
    // them together); the lines added after it were added after the older
    // payment too.
    struct Known {
        qint64 closing = -1;  // what the order stood at before it
        size_t at = 0;        // its first payment
    };
    std::vector<Known> known(p.size());
    for (size_t k = p.size(); k-- > 0;) {
        if (p[k].closingTotal >= 0) {
            qint64 charged = 0;
            for (size_t j = k; j < p.size() && p[j].closingTotal == p[k].closingTotal &&
                               p[j].closingItem == p[k].closingItem;
                 ++j)
                if (p[j].kind != Kind::Payable) charged += std::max<qint64>(0, p[j].planSettles);
            known[k] = {std::max<qint64>(0, p[k].closingTotal - charged), k};
        } else if (k + 1 < p.size()) {
            known[k] = known[k + 1];
        }
    }
    struct Claim {
        qint64 closing;  // -1: not recorded, no bound but the excess
        size_t order;    // 0: the earlier version's documents, else 1 + index
        qint64 fall;     // how far its lines fell (when `closing` is recorded)
    };
    std::vector<Claim> claims;
    // The earlier version's documents were for the lines the order had at
    // the upgrade (their payments carry its highest line then): those added
    // since are no part of what they settled. An order upgraded before that
    // was kept counts its whole total now.
    if (w.upgrade > 0) {
        qint64 since = 0;
        for (const OrderPayments::Entry& e : p)
            if (e.earlier && e.closingItem >= 0) {
                since = later(e);
                break;
            }
        claims.push_back({earlier.upgradeTotal, 0,
                          earlier.upgradeTotal - std::max<qint64>(0, now - since)});
    }
    for (size_t k = 0; k < p.size(); ++k) {
        if (w.charge[k] <= 0) continue;
        const OrderPayments::Entry& e = p[k];
        if (e.closingTotal >= 0 || known[k].closing < 0) {
            claims.push_back(
                {e.closingTotal, k + 1, e.closingTotal - std::max<qint64>(0, now - later(e))});
            continue;
        }
        const qint64 since = e.closingItem >= 0 ? later(e) : later(p[known[k].at]);
        claims.push_back(
            {known[k].closing, k + 1, known[k].closing - std::max<qint64>(0, now - since)});
    }
    std::stable_sort(claims.begin(), claims.end(), [](const Claim& a, const Claim& b) {
        const bool aKnown = a.closing >= 0, bKnown = b.closing >= 0;
        if (aKnown != bKnown) return aKnown;
        return aKnown && a.closing < b.closing;
    });
    const qint64 excess = std::max<qint64>(0, earlier.settled - std::max<qint64>(0, total));
    for (const Claim& c : claims) {
        qint64 room = excess - w.takenTotal;
        if (c.closing >= 0)
            room = std::min(room, std::max<qint64>(0, c.fall) - w.takenTotal);
        const qint64 charge = c.order == 0 ? w.upgrade : w.charge[c.order - 1];
        const qint64 taken = std::clamp<qint64>(room, 0, charge);
        (c.order == 0 ? w.upgradeTaken : w.taken[c.order - 1]) = taken;
        w.takenTotal += taken;
    }
    // What is not taken stays forgiven.
    w.left = w.upgrade - w.upgradeTaken;
    for (size_t k = 0; k < p.size(); ++k) w.left += forgivenOf(w, k);
    return w;
}

namespace {

// The price of the payments of an order of this program's alone charging
// `total` (priceOf), from their figures as `earlier` holds them.
qint64 cutPrice(const OrderPayments& earlier, qint64 total) {
    qint64 price = 0, settles = 0;
    for (const OrderPayments::Entry& e : earlier.payments) {
        if (e.kind == Kind::Payable) continue;
        price += std::max<qint64>(0, e.settles + e.interest - e.discount);
        settles += e.settles;
    }
    qint64 excess = std::max<qint64>(0, earlier.settled - std::max<qint64>(0, total));
    // Newest first, whatever the payment: what the order no longer charges is
    // what its newest closings brought for it, so a line taken off takes the
    // payment made for it with its interest, a cheque as a document, and
    // money paid in cash with none (an older plan keeps the interest on what
    // it financed). The lowering cuts the open documents and gives back the
    // money and cheques, to the same price.
    const std::vector<size_t> plan = plans(earlier);
    for (size_t k = earlier.payments.size(); k-- > 0 && excess > 0;) {
        const OrderPayments::Entry& e = earlier.payments[k];
        if (e.kind == Kind::Payable || e.settles <= 0) continue;
        // A plan's payments go as one: the plan's interest follows what it
        // still charges, rounded once, whichever of its rows the cut reaches.
        qint64 whole = 0, interest = 0, planSettles = 0;
        for (size_t j = plan[k]; j <= k; ++j) {
            const OrderPayments::Entry& x = earlier.payments[j];
            const qint64 w = std::max<qint64>(1, x.settles + x.interest - x.discount);
            whole += w;
            interest += std::clamp<qint64>(x.interest, 0, w);
            planSettles += x.settles;
        }
        k = plan[k];
        const Lowering l = lowering(whole, whole, interest, 0, std::min(excess, planSettles));
        price -= l.cut;
        excess -= l.drop;
    }
    return std::max<qint64>(0, price - excess + std::max<qint64>(0, total - settles));
}

}  // namespace

qint64 priceOf(const OrderPayments& earlier, qint64 total) {
    // The price is what the payments' documents would ask if none of their
    // money had come in and a reclosing lowered them, newest first, by what
    // they settle above the order: each payment's cut taking its interest
    // with it (all of it when its whole charge goes, else in proportion; a
    // plan's rows as one, rounded once), a cheque or money paid in cash in
    // its turn as a document would be. So the same order ends at the same
    // price whether its money came in or not, and whatever document a line
    // was paid with, to the cent.
    bool anyEarlier = false;
    qint64 asked = 0, settles = 0;
    for (const OrderPayments::Entry& e : earlier.payments) {
        anyEarlier = anyEarlier || e.earlier;
        if (e.kind == Kind::Payable) continue;
        asked += std::max<qint64>(0, e.settles + e.interest - e.discount);
        settles += e.settles;
    }
    if (!anyEarlier && settles == earlier.settled) {
        // Worked on each plan's own figures, as the closing that made its
        // payments charged them: a reclosing for less lowered the figures
        // and turned interest into what they settle, so its rate read from
        // them would take the interest a second time. Never more than what
        // the payments ask now with what they settle above the order let go
        // of bearing none: money a reclosing for less turned from interest
        // into payment for the order, and an item put back later took, stays
        // paid.
        OrderPayments plan;
        plan.payments = earlier.payments;
        for (OrderPayments::Entry& e : plan.payments) {
            e.settles = e.planSettles;
            e.interest = e.planInterest;
            if (e.kind != Kind::Payable) plan.settled += e.settles;
        }
        return std::max<qint64>(0, std::min(cutPrice(plan, total), asked + total - settles));
    }
    qint64 interest = earlier.interest;
    if (earlier.settled > 0 && total < earlier.settled)
        interest = static_cast<qint64>(
            (static_cast<__int128>(earlier.interest) * std::max<qint64>(0, total) +
             earlier.settled / 2) /
            earlier.settled);
    return std::max<qint64>(0, total - earlier.discount) + interest;
}

qint64 toGiveBack(const OrderPayments& before, const OrderPayments& after, qint64 total,
                  bool withConsumables) {
    // A write-off the reclosing's excess did not take (the excess made by
    // newer money) stays forgiven: the client pays the price less it.
    const qint64 forgiven = writeOffs(before, total, withConsumables).left;
    qint64 holds = 0, asks = 0;
    for (const OrderPayments::Entry& e : after.payments) {
        const Counted c = counted(e);
        holds += c.holds;
        asks += c.asks;
    }
    // Never more than came in above the order's items less its discounts
    // and what stays forgiven: the price is never below that, its rounding
    // aside.
    return std::clamp<qint64>(holds + asks - (priceOf(before, total) - forgiven), 0,
                              std::clamp<qint64>(holds + before.discount + forgiven - total, 0,
                                                 holds));
}

}  // namespace Payments
