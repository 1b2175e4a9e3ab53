// A payment's documents typed over by hand: the cheque corrected in "Alterar"
// and what it asks of the order's other documents, an earlier version's
// receivables typed over.
#include "ledgers/Payments.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ledgers/PaymentDetails.h"
#include "platform/Database.h"
#include "platform/PtBr.h"

namespace Payments {

using namespace detail;

namespace {
bool boundTheOthers(Database& db, const State& s);
bool raiseTheOthers(Database& db, const State& s, qint64 cents);
qint64 countedForOrder(Database& db, const State& s);
struct OverPrice {
    bool ok = true;
    // The order is closed for less than its payments settle: its price
    // bounds what its documents ask.
    bool applies = false;
    qint64 over = 0;
};
OverPrice overPrice(Database& db, qint64 order);
qint64 moveTheEarlier(Database& db, qint64 order, qint64 cents);

bool writeChequeTypedOn(Database& db, qint64 payment, qint64 cents) {
    return db.exec(QStringLiteral("UPDATE Pagamentos SET AjusteCheque = ? WHERE Codigo = ?"),
                   {PtBr::fromCents(cents), payment});
}

// What the cheque's raises typed by hand asked again of its order's price
// and the order's other documents gave up for it (Pagamentos.AjusteChequeOS),
// in cents; -1 when the read fails.
qint64 askedAgain(Database& db, qint64 payment) {
    qint64 cents = 0;
    const bool ok = db.forEachRow(
        QStringLiteral("SELECT AjusteChequeOS FROM Pagamentos WHERE Codigo = ?"), {payment},
        [&](const Database::RowReader& r) {
            cents = r.isNull(0) ? 0 : std::max<qint64>(0, PtBr::toCents(r.toDouble(0)));
        });
    return ok ? cents : -1;
}
bool writeAskedAgain(Database& db, qint64 payment, qint64 cents) {
    return db.exec(QStringLiteral("UPDATE Pagamentos SET AjusteChequeOS = ? WHERE Codigo = ?"),
                   {cents > 0 ? QVariant(PtBr::fromCents(cents)) : QVariant(), payment});
}
// The payment's newest open receivable raised by `cents` (lowered, below 0).
bool shiftOpenReceivable(Database& db, qint64 payment, qint64 cents) {
    return db.exec(QStringLiteral("UPDATE ContasReceber SET Valor = ROUND(Valor * 100 + ?) / "
                                  "100.0 WHERE Codigo = (SELECT MAX(Codigo) FROM ContasReceber "
                                  "WHERE CodPagamento = ? AND IFNULL(Pago, 0) = 0)"),
                   {cents, payment});
}
}  // namespace

bool recordChequeTypedOver(Database& db, const State& before, qint64 delta) {
    // Only where clearing the cheque reads what its receivables stand for.
    const qint64 standsFor = before.chequeStandsFor();
    if (standsFor < 0 || before.payment <= 0 || before.isEarlier) return true;
    // The first correction records what the rows said the cheque stood
    // above its receivables until then.
    const qint64 was =
        before.chequeTypedOn ? *before.chequeTypedOn : standsFor - before.receivablesWhole;
    const qint64 now = was + (before.openReceivables == 0 ? delta : 0);
    if (!(before.chequeTypedOn && now == was) && !writeChequeTypedOn(db, before.payment, now))
        return false;
    if (delta == 0) return true;
    // One rule, whichever way the cheque was typed and whichever side takes
    // it (an open receivable, or the cheque once none is open): once a
    // reclosing charged less than the order's payments settle, the order's
    // price is fixed, and what the cheque counts of it (what came in, the
    // paper held and what it still asks, no more than its closing charged:
    // what it stands above that charge is owed on the cheque alone) is what
    // the order's other open documents do not ask. Raised, it asks again
    // part of what it let go: they fall by as much, as far as they are open;
    // what none of them can give is no part of what the order charges, so
    // the cheque does not ask it. Lowered, it gives that part up: they ask
    // it again, each no more than it still asks (stillAsks), so a cheque
    // typed up and back down leaves the order as it was.
    const qint64 kept = askedAgain(db, before.payment);
    if (kept < 0) return false;
    // With none of its receivables open, what its raises left unasked is
    // paper the cheque does not carry: it stands that much above its
    // receivables and what it carries (kept apart with what the others gave
    // up). It is measured as paper all the same: a raise after it fills the
    // room its closing's charge leaves above it, and a lowering takes it
    // first, as the paper it is.
    const bool noneOpen = before.openReceivables == 0;
    const qint64 unasked =
        noneOpen ? std::clamp<qint64>(before.whole - before.receivablesWhole -
                                          std::max<qint64>(0, was),
                                      0, kept)
                 : 0;
    const auto countedAsPaper = [&](State s, qint64 typedOn) {
        if (unasked > 0) s.chequeTypedOn = typedOn + unasked;
        return countedForOrder(db, s);
    };
    const qint64 counted = countedAsPaper(before, was);
    if (counted < 0) return false;
    const State after = state(db, before.payment);
    if (!after.ok) return false;
    const qint64 countedNow = countedAsPaper(after, now);
    if (countedNow < 0) return false;
    if (countedNow == counted) return true;
    const OverPrice typed = overPrice(db, after.order);
    if (!typed.ok) return false;
    // (Never reclosed for less: the order has no price that bounds its
    // documents, and a raise is owed, a lowering written off.)
    if (!typed.applies) return true;
    if (countedNow < counted) {
        // Typed back down, it first undoes what its raises asked again of
        // the price (kept apart on the payment): the documents that gave it
        // up ask it once more. A lowering beyond that is a write-off of the
        // cheque's own, which asks nothing of the others.
        // With none of its receivables open, the lowering comes first off
        // what the cheque carries of its raises within its closing's charge
        // beyond what the others gave up for them: the raise it asked on
        // its own. Typed straight to the lower figure it would have asked
        // that much less and left as much unasked, and the path the cheque
        // was typed along changes nothing it asks.
        const qint64 ownAsked =
            noneOpen ? std::max<qint64>(0, was -
                                               std::max<qint64>(0, before.whole -
                                                                       before.closingAsked) -
                                               (kept - unasked))
                     : 0;
        const qint64 given =
            std::min(std::max<qint64>(0, counted - countedNow - ownAsked), kept);
        if (given <= 0) return true;
        if (!writeAskedAgain(db, after.payment, kept - given)) return false;
        if (!raiseTheOthers(db, after, given)) return false;
        // The earlier version's documents of the order then, by what the
        // order still lacks of its price.
        const OverPrice raised = overPrice(db, after.order);
        if (!raised.ok) return false;
        const qint64 took = std::max<qint64>(0, raised.over - typed.over);
        const qint64 left = std::min(given - took, -raised.over);
        const qint64 moved = left > 0 ? moveTheEarlier(db, after.order, left) : 0;
        if (moved < 0) return false;
        // What none of them takes back is what the raise left unasked: its
        // open receivable asks it again, as before the raise; with none
        // open, the lowering came off the paper the cheque did not carry,
        // and it carries what it did (never more than that paper: the bank
        // pays no more than the cheque).
        const qint64 rest = given - took - moved;
        if (rest <= 0) return true;
        if (after.openReceivables > 0) return shiftOpenReceivable(db, after.payment, rest);
        const qint64 back = std::min(rest, unasked);
        return back <= 0 || writeChequeTypedOn(db, after.payment, now + back);
    }
    const qint64 asked = countedNow - counted;
    // The order's figures read as the cheque's paper counts (what its
    // raises left unasked among it), as `counted` is.
    const qint64 carried = countedForOrder(db, after);
    if (carried < 0) return false;
    const qint64 asPaper = countedNow - carried;
    // What the order's payments held and asked above its price before the
    // raise (money to give back): the raise adds nothing to it.
    const qint64 above = std::max<qint64>(0, typed.over + asPaper - asked);
    if (!boundTheOthers(db, after)) return false;
    const OverPrice bounded = overPrice(db, after.order);
    if (!bounded.ok) return false;
    qint64 beyond = std::clamp<qint64>(bounded.over + asPaper - above, 0, asked);
    qint64 lowered = 0;
    if (beyond > 0) {
        lowered = moveTheEarlier(db, after.order, -beyond);
        if (lowered < 0) return false;
        beyond -= lowered;
    }
    // What none of them gave up is left unasked only as far as the order's
    // other payments hold and ask above its price on their own: they have
    // paid the cheque's part of it, which the order would charge twice.
    // Where the price's money above it is the cheque's own, the raise is
    // owed on the cheque, as any raise typed by hand. What its raises left
    // unasked before is part of that already.
    beyond = std::clamp<qint64>(bounded.over + asPaper - lowered - countedNow - unasked, 0,
                                beyond);
    // What the others gave up is kept apart, for typing the cheque back
    // down to give it back to them; so is what the raise left unasked (its
    // open receivable left below the paper, or with none open, the paper
    // the cheque does not carry), which a lowering takes first. What the
    // raise filled of a price nothing asked (a write-off) is the cheque's
    // own: typed back down, it is written off again, never asked of another
    // document.
    const qint64 apart = (typed.over - bounded.over) + lowered + beyond;
    if (apart > 0 && !writeAskedAgain(db, after.payment, kept + apart)) return false;
    if (beyond <= 0) return true;
    // Not asked: its open receivable keeps that much less than the paper,
    // or the cheque carries that much less of the raise.
    if (after.openReceivables > 0)
        return shiftOpenReceivable(db, after.payment, -beyond);
    return writeChequeTypedOn(db, after.payment, now - beyond);
}

bool recordTypedOver(Database& db, qint64 payment, qint64 delta) {
    if (payment <= 0 || delta == 0) return true;
    return db.exec(QStringLiteral("UPDATE Pagamentos SET AjusteReceber = (ROUND(IFNULL("
                                  "AjusteReceber, 0) * 100) + ?) / 100.0 WHERE Codigo = ? AND "
                                  "Anterior IS NOT NULL"),
                   {delta, payment});
}

namespace {

// What the payment counts for its order as the order's other payments read
// it (stillAsks): what came in for it and the cheque held, with what its
// documents still ask, all of it no more than its closing charged. -1 when a
// read fails; 0 for a payment whose closing recorded no charge.
qint64 countedForOrder(Database& db, const State& s) {
    const StoredCharge stored = storedCharge(db, s.payment);
    if (!stored.ok) return -1;
    const qint64 charged = stored.settles, interest = std::max<qint64>(0, stored.interest);
    if (charged < 0) return 0;
    const Account a = account(s, charged, interest);
    return counted(a.received, a.held, a.open, charged, interest, s.discount).total();
}

// What the order's payments hold and still ask (each no more than its
// closing charged) above the price it makes (below 0: below it). Applies only to an order closed for less than its
// payments settle: before that it has no price but its total, and nothing
// bounds its documents.
OverPrice overPrice(Database& db, qint64 order) {
    OverPrice out;
    if (order <= 0) return out;
    bool closed = false;
    qint64 total = 0;
    out.ok =
        db.forEachRow(QStringLiteral("SELECT EmAberto, Valor FROM OrdemServico WHERE Codigo = ?"),
                      {order}, [&](const Database::RowReader& r) {
                          closed = !r.isNull(0) && r.toInt64(0) == 0;
                          total = storedCents(r.value(1)).value_or(0);
                      });
    if (!out.ok || !closed) return out;
    const OrderPayments earlier = orderPayments(db, order);
    const OrderCharge charge = orderCharge(db, order, earlier, total);
    out.ok = earlier.ok && charge.ok;
    total = charge.total;
    if (!out.ok || total >= earlier.settled) return out;
    // The price the reclosing charged and gave back on (priceOf): never the
    // interest the payments' rows carry, which a cheque held keeps as its
    // closing wrote it, since no reclosing lowers the client's paper.
    const qint64 price = priceOf(earlier, total);
    qint64 counts = 0;
    for (const OrderPayments::Entry& e : earlier.payments) counts += counted(e).total();
    out.applies = true;
    out.over = counts - price;
    return out;
}

// The open receivables of the order's earlier version's documents (of no
// cheque nor sale, whose paper and account debit stay as they are) moved by
// `cents`: lowered (below 0), the newest first, a receivable lowered to
// nothing paid; or raised, the newest still open taking it. The order's
// figure (OSAnteriores.Devido) follows them, as a reclosing's lowering
// takes it: they owe that much less, or more. What was moved (never below
// 0), or -1 when a read or a write fails.
qint64 moveTheEarlier(Database& db, qint64 order, qint64 cents) {
    if (order <= 0 || cents == 0) return 0;
    std::vector<qint64> earlier;
    if (!db.forEachRow(QStringLiteral("SELECT Codigo FROM Pagamentos WHERE CodOs = ? AND Anterior "
                                      "IS NOT NULL ORDER BY Codigo DESC"),
                       {order},
                       [&](const Database::RowReader& r) { earlier.push_back(r.toInt64(0)); }))
        return -1;
    const qint64 wanted = std::abs(cents);
    qint64 rest = wanted;
    for (const qint64 payment : earlier) {
        if (rest <= 0) break;
        const State p = state(db, payment);
        if (!p.ok) return -1;
        if (p.cheque || p.sale || p.openReceivables == 0) continue;
        std::vector<std::pair<qint64, qint64>> open;  // code, cents; the newest first
        if (!db.forEachRow(QStringLiteral("SELECT Codigo, Valor FROM ContasReceber WHERE "
                                          "CodPagamento = ? AND IFNULL(Pago, 0) = 0 ORDER BY "
                                          "Codigo DESC"),
                           {payment}, [&](const Database::RowReader& r) {
                               open.push_back({r.toInt64(0), storedCents(r.value(1)).value_or(0)});
                           }))
            return -1;
        for (const auto& [code, was] : open) {
            if (rest <= 0) break;
            const qint64 by = cents > 0 ? rest : std::min(rest, was);
            if (by <= 0) continue;
            rest -= by;
            const bool written =
                cents > 0 || was - by > 0
                    ? db.exec(QStringLiteral("UPDATE ContasReceber SET Valor = ? WHERE Codigo = ?"),
                              {PtBr::fromCents(cents > 0 ? was + by : was - by), code})
                    : db.exec(QStringLiteral("UPDATE ContasReceber SET Valor = 0, Pago = 1, "
                                             "DataPagto = Data WHERE Codigo = ?"),
                              {code});
            if (!written) return -1;
        }
    }
    const qint64 moved = wanted - rest;
    if (moved > 0 &&
        !db.exec(QStringLiteral("UPDATE OSAnteriores SET Devido = MAX(0, ROUND(IFNULL(Devido, 0) * "
                                "100) + ?) / 100.0 WHERE CodOs = ?"),
                 {cents > 0 ? moved : -moved, order}))
        return -1;
    return moved;
}

// The order's payments but `s`'s own, of this program's, the newest first.
bool othersOfTheOrder(Database& db, const State& s, std::vector<qint64>& others) {
    return db.forEachRow(QStringLiteral("SELECT Codigo FROM Pagamentos WHERE CodOs = ? AND Codigo "
                                        "<> ? AND Anterior IS NULL ORDER BY Codigo DESC"),
                         {s.order, s.payment},
                         [&](const Database::RowReader& r) { others.push_back(r.toInt64(0)); });
}

// The order's payments but `s`'s own, of this program's, with their open
// documents brought down to what each still asks, the newest first (as a
// reclosing cuts them), and what they settle with them (settleLess).
bool boundTheOthers(Database& db, const State& s) {
    if (s.order <= 0) return true;
    std::vector<qint64> others;
    if (!othersOfTheOrder(db, s, others)) return false;
    for (const qint64 payment : others) {
        const State before = state(db, payment);
        if (!before.ok || !boundToWhatItAsks(db, payment)) return false;
        const State now = state(db, payment);
        if (!now.ok || !settleLess(db, now, documentsOf(before) - documentsOf(now), true))
            return false;
    }
    return true;
}

// The order's payments but `s`'s own, of this program's, with their open
// documents raised back by `cents` in all, the newest first, each to no more
// than the price leaves it (stillAsks before what stays forgiven is taken
// off): the way back of boundTheOthers, as the
// paper held that brought them down is given up. Every open side goes up
// alike (a receivable, the sale with its account debit) and what the
// payment settles with them, its interest at its plan's rate, as the
// raise took it (settleLess).
bool raiseTheOthers(Database& db, const State& s, qint64 cents) {
    if (s.order <= 0 || cents <= 0) return true;
    std::vector<qint64> others;
    if (!othersOfTheOrder(db, s, others)) return false;
    qint64 rest = cents;
    for (const qint64 payment : others) {
        if (rest <= 0) break;
        const State p = state(db, payment);
        if (!p.ok) return false;
        // The documents boundToWhatItAsks brings down, still open.
        const bool chequeReceivables = p.kind == Kind::Cheque && p.receivables > 0;
        if (!chequeReceivables && (p.cheque || (p.kind != Kind::Sale && p.kind != Kind::Booklet &&
                                                p.kind != Kind::Receivable)))
            continue;
        if (p.receivables > 0 ? p.openReceivables == 0 : !p.sale || p.salePaid) continue;
        // Each to no more than the price leaves it, what the payments wrote
        // off counted in: while this raise-back is under way, what they
        // settle still stands as the raise lowered it, so the excess read now
        // falls short of the write-off the cheque gives up again and would
        // leave part of it as forgiven, which the raise-back is putting back
        // where it stood (no more than the raise took: `cents`).
        bool ok = true;
        const qint64 most = asksOfThePrice(db, p, &ok, false);
        if (!ok) return false;
        const qint64 asks = p.receivables > 0 ? p.receivablesOpen : p.whole;
        const qint64 up = std::min(rest, most - asks);
        if (most < 0 || up <= 0) continue;
        rest -= up;
        if (p.receivables > 0 && !shiftOpenReceivable(db, payment, up)) return false;
        if (p.sale && p.kind == Kind::Sale) {
            if (!db.exec(QStringLiteral("UPDATE Fiados SET Valor = ? WHERE Codigo = ?"),
                         {PtBr::fromCents(p.whole + up), p.sale}) ||
                !db.exec(QStringLiteral("UPDATE ContaFiado SET Entrada = ROUND(Entrada * 100 + "
                                        "?) / 100.0 WHERE Codigo = (SELECT MAX(Codigo) FROM "
                                        "ContaFiado WHERE CodPagamento = ? AND Entrada IS NOT "
                                        "NULL AND Descricao NOT LIKE 'ESTORNO: %')"),
                         {up, payment}) ||
                (p.client > 0 && !Books::RecalculaSaldos(db, Books::Book::ContaFiado, p.client)))
                return false;
        }
        // A cheque's payment keeps what its closing charged (settleLess).
        if (p.cheque) continue;
        const StoredCharge stored = storedCharge(db, payment);
        if (!stored.ok) return false;
        const qint64 settles = stored.settles, interest = stored.interest;
        if (settles < 0) continue;
        const SettledAbove over = settledAbove(db, p);
        if (!over.ok) return false;
        // (Its interest back as the raise took it: at the plan's rate.)
        const qint64 interestUp = std::min(
            up, interestAtPlanRate(over, payment, up, settles, interest, p.discount));
        if (!db.exec(QStringLiteral("UPDATE Pagamentos SET Juros = ?, ValorOS = ? WHERE Codigo = ?"),
                     {interest + interestUp > 0 ? QVariant(PtBr::fromCents(interest + interestUp))
                                                : QVariant(),
                      PtBr::fromCents(settles + up - interestUp), payment}))
            return false;
    }
    return true;
}

}  // namespace

}  // namespace Payments
