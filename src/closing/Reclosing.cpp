#include "closing/Reclosing.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "closing/PaymentPlans.h"
#include "ledgers/Books.h"
#include "ledgers/PaymentFigures.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/Payments.h"
#include "ledgers/PostingTexts.h"
#include "platform/Database.h"
#include "platform/PtBr.h"

namespace Closing::Reclosing {

qint64 interestShare(qint64 cents, qint64 interest, qint64 base) {
    return base > 0 ? Payments::interestShare(cents, interest, base) : 0;
}

qint64 typedOnByHand(qint64 whole, qint64 receivablesWhole, qint64 discount, qint64 interest,
                     qint64 settles, qint64 takenOutByHand) {
    const qint64 carried = std::clamp<qint64>(interest, 0, std::max<qint64>(1, whole));
    return Payments::typedOnByHand(whole, receivablesWhole, discount, carried, settles,
                                   takenOutByHand);
}

qint64 settledItCanLose(qint64 open, qint64 settles, qint64 interest, qint64 discount) {
    const qint64 whole = std::max<qint64>(1, settles + interest - discount);
    const qint64 carried = std::clamp<qint64>(interest, 0, whole);
    return std::clamp<qint64>(open - interestShare(open, carried, whole), 0,
                              std::max<qint64>(0, settles));
}

qint64 PlanCut::interestFor(qint64 cents) const {
    return interestShare(cents, interest, std::max<qint64>(1, base));
}

std::map<size_t, PlanCut> planCutsOf(const std::vector<Payments::OrderPayments::Entry>& payments,
                                     const std::vector<size_t>& plan) {
    std::map<size_t, PlanCut> cuts;
    for (size_t k = 0; k < plan.size(); ++k) {
        const Payments::OrderPayments::Entry& x = payments[k];
        PlanCut& pc = cuts[plan[k]];
        ++pc.instalments;
        pc.interest += std::max<qint64>(0, x.interest);
        pc.base += x.settles - x.discount;
    }
    return cuts;
}

StandIn standIn(MoneyAbove& money, qint64 room, bool givenBackAnyway) {
    StandIn s;
    s.fromCash = std::clamp<qint64>(money.cash, 0, room);
    s.fromHeld = std::clamp<qint64>(money.held, 0, room - s.fromCash);
    s.free = givenBackAnyway ? 0 : s.fromCash + s.fromHeld;
    if (!givenBackAnyway) {
        money.cash -= s.fromCash;
        money.held -= s.fromHeld;
    }
    return s;
}

bool takesTheCharge(qint64 inItsPlace, qint64 typedOn, qint64 charged, qint64 interest,
                    qint64 whole) {
    return typedOn > 0 && inItsPlace > 0 &&
           inItsPlace >=
               charged - interestShare(charged, interest, std::max<qint64>(1, whole - typedOn));
}

SaleWriteOff saleWriteOff(qint64 whole, qint64 receivablesWhole, qint64 saleCents, qint64 cut,
                          qint64 interestLeft) {
    SaleWriteOff w;
    const qint64 gone =
        std::max<qint64>(0, std::min(whole - receivablesWhole, saleCents - cut));
    const qint64 left = std::max<qint64>(0, interestLeft);
    w.interest = interestShare(gone, left, std::max<qint64>(1, saleCents - cut));
    w.cents = std::max<qint64>(0, gone - w.interest);
    return w;
}

qint64 raiseGone(qint64 typedOn, qint64 open, qint64 cut, qint64 in, qint64 settles,
                 qint64 interest, qint64 discount, qint64 drop, qint64 interestCut) {
    const qint64 raiseOpen = std::min(typedOn, open);
    const qint64 ownAboveBefore =
        std::max<qint64>(0, in - std::max<qint64>(0, settles + interest - discount));
    const qint64 ownAbove = std::max<qint64>(
        0, in - std::max<qint64>(0, settles - drop + interest - interestCut - discount));
    return std::max<qint64>(0, raiseOpen - std::min(raiseOpen, open - cut) -
                                   std::max<qint64>(0, ownAbove - ownAboveBefore));
}

// What the payment may lose (`most`) and what of its documents was typed
// down by hand (the write-off taken off the excess first) are worked out
// first; then the money standing in, the plan's cut, the sale's write-off
// and the raise the cut took.
DocumentCut cutOfDocuments(const Payments::OrderPayments::Entry& e, const Payments::State& st,
                           const OpenDocuments& d, size_t k, Cutting& c) {
    DocumentCut r;
    const qint64 open = d.cents, stays = d.stays, typedOn = d.typedOn;
    const qint64 woInterest = c.writeOffInterest[k];
    const qint64 whole = std::max<qint64>(1, st.whole - stays);
    const qint64 interestAll = std::clamp<qint64>(e.interest, 0, whole);
    // A write-off came off the excess with its share of the interest, which
    // stays on the payment: of what it settles only the rest may still go.
    r.interest = std::clamp<qint64>(e.interest - woInterest, 0, whole);
    const qint64 most = std::min(
        c.excess,
        woInterest > 0 ? std::max<qint64>(0, e.settles - (e.writtenOff - woInterest)) : e.settles);
    // See docs/money-rules.md: a document typed down by hand had that part written off.
    if (interestAll == 0 && typedOn == 0 && stays == 0 && open > 0 && st.receivables > 0 &&
        !e.earlier) {
        r.typedDown = std::max<qint64>(
            0, e.settles - st.discount - e.in - open - e.held - e.writtenOff);
        r.typedDownDrop = std::min(r.typedDown, most);
    }
    // (One whose charge would all go keeps its interest only while nothing is
    // to be given back: Cutting::canTake.)
    const bool givenBackAnyway = c.excess > c.canTake[k];
    const StandIn in = standIn(c.money, std::clamp<qint64>(most - r.typedDownDrop, 0, open),
                               givenBackAnyway);
    // See docs/money-rules.md: a raise typed by hand whose charge money paid is still owed.
    const qint64 charged = std::max<qint64>(0, open - typedOn);
    r.paidByCash = takesTheCharge(givenBackAnyway ? in.fromCash : in.free, typedOn, charged,
                                  r.interest, whole);
    r.paidByPaper = !r.paidByCash && givenBackAnyway &&
                    takesTheCharge(in.fromCash + in.fromHeld, typedOn, charged, r.interest, whole);
    const qint64 rest = most - r.typedDownDrop - in.free;
    Payments::Lowering l = Payments::lowering(open - in.free, whole, r.interest, typedOn, rest);
    PlanCut& pc = c.planCuts[c.plan[k]];
    if (pc.instalments > 1 && (typedOn != 0 || r.typedDownDrop != 0)) pc.apart = true;
    if ((pc.instalments > 1 || pc.forgiven > 0) && !pc.apart) {
        // Cut short of all that is open: its interest is what the plan's cut
        // so far takes less what its newer instalments took with theirs.
        if (l.cut < open - in.free && l.drop == rest) {
            const qint64 interestCut = std::clamp<qint64>(
                pc.interestFor(pc.drop + rest) - pc.interestCut, 0, r.interest);
            l.cut = std::min(open - in.free, rest + interestCut);
            l.interestCut = l.cut - rest;
        }
        pc.drop += l.drop;
        pc.interestCut += l.interestCut;
        pc.newest = std::min(pc.newest, k);
    }
    r.cut = l.cut + in.free;
    r.drop = l.drop + in.free;
    r.interestCut = l.interestCut;
    if (r.cut <= 0 && !d.writtenOffSale && r.typedDown <= 0) return r;
    r.any = true;
    // See docs/money-rules.md: a sale's write-off goes with its debit, never asked again.
    if (r.cut == d.documents && typedOn == 0 && st.sale && d.saleCents > 0 &&
        st.receivables > 0 && r.typedDown <= 0) {
        const SaleWriteOff w = saleWriteOff(st.whole, st.receivablesWhole, d.saleCents, r.cut,
                                            r.interest - r.interestCut);
        r.writtenOffInterest = w.interest;
        r.writtenOff = w.cents;
        // (An earlier version's sale, whose write-off its order's figure
        // counts, still settles that much less.)
        if (e.earlier) r.writtenOff = std::min(r.writtenOff, std::max<qint64>(0, most - r.drop));
    }
    r.typedCut = std::max<qint64>(0, r.cut - r.interestCut - r.drop);
    // See docs/money-rules.md: what was typed on by hand is left open last.
    r.raiseGone = raiseGone(typedOn, open, r.cut, e.in, e.settles, r.interest, e.discount, r.drop,
                            r.interestCut);
    return r;
}

namespace {

QVariant amount(qint64 cents) { return PtBr::fromCents(cents); }

// The writes of one lowering; the first failure stops them and keeps its
// reason.
class Writer {
  public:
    Writer(Database& db, const Request& r, bool layout)
        : tabLayout(layout), db_(db), r_(r), todayDb_(PtBr::toDbDate(r.now.date())) {}

    QString error;
    // The windows' layout leaves the consumables out of the order's total.
    const bool tabLayout;

    bool failed(const QString& what) {
        error = what;
        const QString reason = db_.lastError();
        if (!reason.isEmpty()) error += QStringLiteral(": ") + reason;
        return false;
    }

    // An open receivable lowered from `was` by `down` cents: to nothing, it
    // is settled today (nothing is left to ask).
    bool lowerReceivable(qint64 code, qint64 was, qint64 down) {
        return was - down > 0
                   ? db_.exec(QStringLiteral("UPDATE ContasReceber SET Valor = ? WHERE Codigo = ?"),
                              {amount(was - down), code})
                   : db_.exec(QStringLiteral("UPDATE ContasReceber SET Valor = 0, Pago = 1, "
                                             "DataPagto = ? WHERE Codigo = ?"),
                              {todayDb_, code});
    }


    // The interest the payment's row carries now (Pagamentos.Juros).
    bool readInterest(qint64 payment, qint64& cents) {
        cents = 0;
        return db_.forEachRow(QStringLiteral("SELECT Juros FROM Pagamentos WHERE Codigo = ?"),
                              {payment},
                              [&](const Database::RowReader& r) {
                                  cents = r.isNull(0) ? 0 : PtBr::toCents(r.toDouble(0));
                              }) ||
               failed(QStringLiteral("pagamentos anteriores"));
    }

    // The payment's open receivables (code, cents; newest first) and their
    // sum, and its sale's amount when the sale is unpaid. A sale on the
    // account alone (no receivable) is open for its whole amount.
    bool readOpen(const Payments::State& st, std::vector<std::pair<qint64, qint64>>& open,
                  qint64& openCents, qint64& saleCents) {
        open.clear();
        openCents = saleCents = 0;
        if (!db_.forEachRow(QStringLiteral("SELECT Codigo, Valor FROM ContasReceber WHERE "
                                           "CodPagamento = ? AND IFNULL(Pago, 0) = 0 ORDER "
                                           "BY Codigo DESC"),
                            {st.payment}, [&](const Database::RowReader& r) {
                                const qint64 c = r.isNull(1) ? 0 : PtBr::toCents(r.toDouble(1));
                                open.push_back({r.toInt64(0), std::max<qint64>(0, c)});
                                openCents += std::max<qint64>(0, c);
                            }))
            return failed(QStringLiteral("contas a receber"));
        if (st.sale && !st.salePaid) {
            if (!db_.forEachRow(
                    QStringLiteral("SELECT IFNULL(Valor, 0) FROM Fiados WHERE Codigo = ?"),
                    {st.sale}, [&](const Database::RowReader& r) {
                        saleCents = PtBr::toCents(r.toDouble(0));
                    }))
                return failed(QStringLiteral("venda a prazo"));
            if (st.receivables == 0) openCents = saleCents;
        }
        return true;
    }

    // A payment's open documents as a cut of its interest finds them: `asks`
    // is what of them no book holds yet; none found for a cheque's payment,
    // whose paper is never lowered.
    struct Lowerable {
        Payments::State st;
        std::vector<std::pair<qint64, qint64>> open;
        qint64 openCents = 0, saleCents = 0, asks = 0;
        bool found = false;
    };
    bool readLowerable(qint64 payment, Lowerable& d) {
        d.st = Payments::state(db_, payment);
        if (!d.st.ok) return failed(QStringLiteral("pagamentos anteriores"));
        if (d.st.cheque) return true;
        if (!readOpen(d.st, d.open, d.openCents, d.saleCents)) return false;
        d.asks = std::min(d.openCents, d.st.receivablesMissing());
        d.found = true;
        return true;
    }

    // Of what the payment's documents leave open, the rest of a raise that
    // money held above the order's price already paid part of at an earlier
    // reclosing (Entry::raisePaid): it stays asked, the cut takes only the
    // order's charge. See docs/money-rules.md: a raise money began to pay stays asked.
    static qint64 raiseStaying(const Payments::OrderPayments::Entry& e,
                               const Payments::State& st, qint64 open) {
        if (e.raisePaid <= 0) return 0;
        return std::clamp<qint64>(typedOnOf(e, st), 0, std::max<qint64>(0, open));
    }
    static qint64 typedOnOf(const Payments::OrderPayments::Entry& e, const Payments::State& st) {
        return typedOnByHand(st.whole, st.receivablesWhole, st.discount, e.interest, e.settles,
                             st.takenOutByHand());
    }

    // An order that now charges less than its earlier payments settle: its
    // open documents are lowered by the excess, newest first, so the client
    // never owes more than the order charges; cheques held and money received
    // are not lowered, what of the excess they hold is `receivedAbove`.
    // See docs/money-rules.md: a reclosing for less lowers the open documents, newest first.
    // The steps: write-offs off the excess, what each document can give, the
    // cut payment by payment, the plans' roundings, the interest repriced and
    // what is given back.
    bool lowerOpenDocuments(const Payments::OrderPayments& earlier) {
        Cutting c;
        c.excess = std::max<qint64>(0, r_.earlierCents - r_.totalCents);
        c.plan = Payments::plans(earlier);
        c.planCuts = planCutsOf(earlier.payments, c.plan);
        takeWriteOffs(earlier, c);
        if (!readCanTake(earlier, c)) return false;
        for (size_t k = earlier.payments.size(); k-- > 0 && c.excess > 0;)
            if (!lowerDocumentsOf(earlier.payments[k], k, c)) return false;
        if (!planRounding(earlier, c.plan, c.planCuts)) return false;
        return repriceAndGiveBack(earlier, c.excess);
    }

    // The write-offs come off the excess first, each only for the part that
    // was a charge of the order (its share of the plan's interest apart) and
    // only as far as the order now charges below what its closing charged.
    // See docs/money-rules.md: a write-off is taken off a reclosing's excess, never asked again.
    // With documents still to cut, each plan's cut counts its own write-offs,
    // so their interest is worked and rounded once with the plan's.
    void takeWriteOffs(const Payments::OrderPayments& earlier, Cutting& c) {
        const Payments::WriteOffs writeOffs =
            Payments::writeOffs(earlier, r_.totalCents, !tabLayout);
        c.writeOffInterest = writeOffs.interest;
        writeOffInterestOf.clear();
        writeOffShareTaken.clear();
        writeOffInterestTotal = 0;
        for (size_t k = 0; k < c.plan.size(); ++k) {
            if (c.writeOffInterest[k] <= 0) continue;
            writeOffInterestTotal += c.writeOffInterest[k];
            writeOffInterestOf[earlier.payments[k].payment] = c.writeOffInterest[k];
        }
        c.excess -= std::clamp<qint64>(writeOffs.takenTotal, 0, c.excess);
        if (c.excess <= 0) return;
        for (size_t k = 0; k < c.plan.size(); ++k) {
            if (c.writeOffInterest[k] <= 0 || writeOffs.taken[k] <= 0) continue;
            PlanCut& pc = c.planCuts[c.plan[k]];
            pc.forgiven += writeOffs.taken[k];
            pc.drop += writeOffs.taken[k];
            const qint64 shareTaken = interestShare(writeOffs.taken[k], c.writeOffInterest[k],
                                                    writeOffs.charge[k]);
            pc.interestCut += shareTaken;
            writeOffShareTaken[earlier.payments[k].payment] = shareTaken;
        }
    }

    // What each document could still lose of what it settles, its interest
    // apart, summed from the oldest (Cutting::canTake): while the excess is
    // no more than that, nothing is given back and a document cut in the
    // place of money keeps its plan's interest.
    bool readCanTake(const Payments::OrderPayments& earlier, Cutting& c) {
        c.canTake.assign(earlier.payments.size(), 0);
        for (size_t k = 0; k < earlier.payments.size(); ++k) {
            const Payments::OrderPayments::Entry& e = earlier.payments[k];
            qint64 own = 0;
            if (!(e.settles <= 0 && e.earlier) && e.kind != Payments::Kind::Cash &&
                e.kind != Payments::Kind::Payable && e.open > 0) {
                // (The rest of a raise money began to pay stays: the cut
                // cannot take it.)
                qint64 open = e.open;
                if (e.raisePaid > 0) {
                    const Payments::State st = Payments::state(db_, e.payment);
                    if (!st.ok) return failed(QStringLiteral("pagamentos anteriores"));
                    open -= raiseStaying(e, st, open);
                }
                own = settledItCanLose(open, e.settles, e.interest, e.discount);
            }
            c.canTake[k] = (k > 0 ? c.canTake[k - 1] : 0) + own;
        }
        return true;
    }

    // One payment of the lowering (the `k`th of the order's, newest first):
    // money in cash and cheques held stand in for the documents cut after
    // them; a cheque the workshop holds is never lowered; the payment's open
    // documents (money already in a book apart) are cut by cutOfDocuments.
    bool lowerDocumentsOf(const Payments::OrderPayments::Entry& e, size_t k, Cutting& c) {
        if (Payments::interestFree(e) && e.settles > 0) c.money.cash += e.settles;
        if ((e.settles <= 0 && e.earlier) || e.kind == Payments::Kind::Cash ||
            e.kind == Payments::Kind::Payable)
            return true;
        const Payments::State st = Payments::state(db_, e.payment);
        if (!st.ok) return failed(QStringLiteral("pagamentos anteriores"));
        if (st.cheque) {
            // One of no interest pays for the order as money in cash does
            // (a cheque's interest is left to lowerForHeldInterest).
            if (e.kind == Payments::Kind::Cheque && !e.earlier && e.interest <= 0 &&
                e.planInterest <= 0 && e.writtenOff <= 0 && e.settles > 0)
                c.money.held += e.settles;
            return true;
        }
        OpenDocuments d;
        if (!readOpen(st, d.open, d.cents, d.saleCents)) return false;
        // What of them is in a book already is money received, not lowered.
        d.documents = d.cents;
        d.cents = std::min(d.cents, st.receivablesMissing());
        // A sale still unpaid whose receivables are all settled or gone (a
        // remainder deleted: written off) asks nothing more, yet its account
        // debit still holds what was written off: it goes below.
        d.writtenOffSale = st.sale && !st.salePaid && st.receivables > 0 && d.saleCents > 0 &&
                           st.openReceivables == 0 && st.whole > st.receivablesWhole;
        // One whose receivables stand for no less than it, its account owing
        // nothing of it, asks nothing more: it is paid.
        if (st.sale && !st.salePaid && st.receivables > 0 && st.openReceivables == 0 &&
            st.whole <= st.receivablesWhole && st.accountDebt <= 0 && st.saleMissing() == 0)
            return Payments::markSale(db_, st.sale, true) ||
                   failed(QStringLiteral("venda a prazo"));
        if (d.cents <= 0 && !d.writtenOffSale) return true;
        d.cents = std::max<qint64>(0, d.cents);
        // The rest of a raise money began to pay stays asked: the cut works
        // on the rest of the documents, which asked that much less.
        d.stays = d.writtenOffSale ? 0 : raiseStaying(e, st, d.cents);
        if (d.cents - d.stays <= 0 && !d.writtenOffSale) return true;
        d.cents -= d.stays;
        d.typedOn = std::max<qint64>(0, typedOnOf(e, st) - d.stays);
        const DocumentCut cut = cutOfDocuments(e, st, d, k, c);
        return !cut.any || writeDocumentCut(e, st, d, k, cut, c);
    }

    // The writes of one payment's cut: the raises money paid in the
    // documents' place kept (raisedAndPaid), the documents lowered, and an
    // earlier version's order's figure and remainders with them.
    bool writeDocumentCut(const Payments::OrderPayments::Entry& e, const Payments::State& st,
                          const OpenDocuments& d, size_t k, const DocumentCut& cut, Cutting& c) {
        if (cut.paidByMoney() && cut.raiseGone > 0) {
            raisedAndPaid += cut.raiseGone;
            raisedAndPaidOf.push_back({e.payment, d.open.empty() ? 0 : d.open.front().first,
                                       cut.raiseGone, cut.paidByPaper});
        }
        qint64 drop = cut.drop, writtenOff = cut.writtenOff;
        if (e.earlier) drop += writtenOff;
        if (st.sale) writtenOff += cut.typedDown;
        c.excess -= drop + cut.typedDownDrop;
        // What the documents lost, their interest included: what the message
        // says was taken off.
        lowered += cut.cut;
        if (!lowerPayment(e, st, d.open, cut.cut, d.saleCents,
                          cut.interest - cut.interestCut + c.writeOffInterest[k] -
                              (e.earlier ? cut.writtenOffInterest : 0),
                          drop, cut.typedCut, writtenOff + cut.writtenOffInterest))
            return false;
        if (!e.earlier && !payIfAllIn(e.payment)) return false;
        // An earlier order's documents lowered owe that much less: its figure
        // falls with them, so a copy of a lowered row finds no room under it.
        if (e.earlier && !PaymentLinks::lowerFigure(db_, r_.order, cut.cut))
            return failed(QStringLiteral("O.S. anterior"));
        // An earlier sale below its receivables: what it lost comes off the
        // remainders the earlier version kept, which the order's figure counts.
        if (e.earlier && writtenOff + cut.writtenOffInterest > 0 &&
            !lowerEarlierRemainders(e.payment, writtenOff + cut.writtenOffInterest))
            return false;
        return true;
    }

    // The whole excess gone with documents still open: the interest the
    // payments carry above the price's comes off the documents left open;
    // then the plans' interest follows the price the order now makes, and
    // what the payments hold above that price is what is given back.
    // See docs/money-rules.md: the interest follows the price a reclosing makes.
    bool repriceAndGiveBack(const Payments::OrderPayments& earlier, qint64 excess) {
        const qint64 interestNow = Payments::priceOf(earlier, r_.totalCents) -
                                   std::max<qint64>(0, r_.totalCents - earlier.discount);
        // (The write-offs' shares of the interest stay on their payments,
        // counted apart, never trimmed nor moved.)
        if (excess == 0 && !trimOpenInterest(earlier, interestNow + writeOffInterestTotal))
            return false;
        if (!repriceInterest(interestNow + writeOffInterestTotal)) return false;
        const Payments::OrderPayments after = Payments::orderPayments(db_, r_.order);
        if (!after.ok) return failed(QStringLiteral("pagamentos anteriores"));
        aboveThePrice = Payments::toGiveBack(earlier, after, r_.totalCents, !tabLayout);
        keepPaperPaidRaises(after);
        receivedAbove = std::max<qint64>(0, aboveThePrice - raisedAndPaid);
        return true;
    }

    // A raise a cheque held paid in its document's place, where money is given
    // back anyway, stays paid only where nothing is then given back: where
    // the cheques go back too, it is asked again whole (keepRaisesAsked).
    // See docs/money-rules.md: paper given back pays no raise.
    void keepPaperPaidRaises(const Payments::OrderPayments& after) {
        if (aboveThePrice <= raisedAndPaid) return;
        const qint64 paperGivenBack = aboveThePrice - after.received;
        if (paperGivenBack > 0 && paperGivenBack < after.held) return;
        const bool paperBack = paperGivenBack > 0;
        for (auto r = raisedAndPaidOf.begin(); r != raisedAndPaidOf.end();) {
            if (!r->paper || r->askedWhole) {
                ++r;
                continue;
            }
            raisedAndPaid -= r->typed;
            if (paperBack) {
                r->askedWhole = true;
                ++r;
            } else {
                r = raisedAndPaidOf.erase(r);
            }
        }
    }

    // What was typed by hand on documents cut whole in the place of money
    // received (raisedAndPaid) is paid first by the money held above the
    // price; the rest is asked again on the payment it was typed on, newest
    // first: its receivable, its sale and the sale's account debit rise with
    // it. What the money paid is recorded (recordRaisesPaid).
    // See docs/money-rules.md: a raise typed by hand is never let go without a word.
    bool keepRaisesAsked() {
        qint64 rest = std::max<qint64>(0, raisedAndPaid - std::max<qint64>(0, aboveThePrice));
        std::vector<std::pair<qint64, qint64>> paidOf;  // raised payment, cents the money paid
        for (const RaiseKept& raise : raisedAndPaidOf) {
            const qint64 keep =
                raise.askedWhole ? raise.typed : std::clamp<qint64>(rest, 0, raise.typed);
            if (raise.typed - keep > 0) paidOf.push_back({raise.payment, raise.typed - keep});
            if (keep <= 0) continue;
            const Payments::State st = Payments::state(db_, raise.payment);
            if (!st.ok) return failed(QStringLiteral("pagamentos anteriores"));
            // Its receivable as the cut left it (lowered to nothing: paid
            // today, with nothing posted).
            if (raise.receivable > 0 &&
                !db_.exec(QStringLiteral("UPDATE ContasReceber SET Valor = (ROUND(IFNULL(Valor, "
                                         "0) * 100) + ?) / 100.0, Pago = 0, DataPagto = NULL "
                                         "WHERE Codigo = ? AND CodPagamento = ?"),
                          {keep, raise.receivable, raise.payment}))
                return failed(QStringLiteral("conta a receber"));
            if (st.sale && !raiseSale(st, keep)) return false;
            // An earlier order's documents asking that much again: its
            // figure, which the cut lowered with them, rises with them, so
            // the windows may bring it in.
            if (st.isEarlier &&
                !db_.exec(QStringLiteral("UPDATE OSAnteriores SET Devido = (ROUND(IFNULL(Devido, "
                                         "0) * 100) + ?) / 100.0 WHERE CodOs = ?"),
                          {keep, r_.order}))
                return failed(QStringLiteral("O.S. anterior"));
            if (!raise.askedWhole) rest -= keep;
            lowered -= keep;
        }
        return recordRaisesPaid(paidOf);
    }

    // What the money held above the price paid of those raises, summed over
    // the reclosings on each raised payment (Pagamentos.AjustePago).
    // See docs/money-rules.md: money that paid a raise pays for no item.
    bool recordRaisesPaid(const std::vector<std::pair<qint64, qint64>>& paidOf) {
        for (const auto& [payment, paid] : paidOf)
            if (paid > 0 &&
                !db_.exec(QStringLiteral("UPDATE Pagamentos SET AjustePago = (ROUND(IFNULL("
                                         "AjustePago, 0) * 100) + ?) / 100.0 WHERE Codigo = ?"),
                          {paid, payment}))
                return failed(QStringLiteral("pagamento"));
        return true;
    }

    // The payment's sale raised by `cents` and left unpaid, its debit on the
    // client's account with it (the debit the cut lowered, to nothing
    // maybe) and the account's balances re-chained. A client's sale whose
    // debit is not in the account is refused: the account would owe less
    // than the sale asks.
    bool raiseSale(const Payments::State& st, qint64 cents) {
        if (!db_.exec(QStringLiteral("UPDATE Fiados SET Valor = (ROUND(IFNULL(Valor, 0) * 100) + "
                                     "?) / 100.0 WHERE Codigo = ?"),
                      {cents, st.sale}))
            return failed(QStringLiteral("venda a prazo"));
        if (st.salePaid && !Payments::markSale(db_, st.sale, false))
            return failed(QStringLiteral("venda a prazo"));
        if (st.client <= 0) return true;
        qint64 code = 0;
        if (!db_.forEachRow(QStringLiteral("SELECT Codigo FROM ContaFiado WHERE CodPagamento = ? "
                                           "AND Entrada IS NOT NULL AND Descricao NOT LIKE "
                                           "'ESTORNO: %' ORDER BY Codigo DESC LIMIT 1"),
                            {st.payment},
                            [&](const Database::RowReader& r) { code = r.toInt64(0); }))
            return failed(QStringLiteral("conta do cliente"));
        if (code == 0) {
            error = QStringLiteral("A venda a prazo da O.S. %1 voltaria a cobrar R$ %2 digitados "
                                   "a mais, mas o seu débito não foi encontrado na conta do "
                                   "cliente %3: a conta não cobraria o que a venda cobra.")
                        .arg(PtBr::code(r_.order), PaymentPlans::money(cents),
                             PtBr::code(st.client));
            return false;
        }
        if (!db_.exec(QStringLiteral("UPDATE ContaFiado SET Entrada = (ROUND(IFNULL(Entrada, 0) "
                                     "* 100) + ?) / 100.0 WHERE Codigo = ?"),
                      {cents, code}) ||
            !Payments::trimAccountCredits(db_, st.payment) ||
            !Books::RecalculaSaldos(db_, Books::Book::ContaFiado, st.client))
            return failed(QStringLiteral("conta do cliente"));
        return true;
    }

    // A payment the lowering cut whose open documents now ask no more than
    // its money already in a book (a sale un-marked, a receivable reopened,
    // with the reversal declined, and then raised by hand: the raise lowered
    // away) asks nothing more, its account leaving nothing open: as a
    // document lowered to nothing, its documents are paid, that money being
    // theirs, nothing posted and the client's account not credited again.
    // So nothing it lowered is left open while money is to be given back.
    bool payIfAllIn(qint64 payment) {
        const Payments::State now = Payments::state(db_, payment);
        if (!now.ok) return failed(QStringLiteral("pagamentos anteriores"));
        const bool open = now.openReceivables > 0 || (now.sale && !now.salePaid);
        if (!open || now.cheque || now.payable || now.inBooks <= 0 || now.isEarlier) return true;
        if (now.receivablesMissing() > 0 || (now.sale && now.saleMissing() > 0)) return true;
        if (!Payments::settle(db_, payment, r_.now.date(), false, QString(), &now))
            return failed(QStringLiteral("pagamento"));
        return true;
    }

    // A plan whose cut ended with an instalment cut whole: the interest its
    // instalments took is theirs as each was rounded, which may differ by a
    // cent or so from the plan's. The difference goes on the next of its
    // instalments still open (lowered, or raised where they took more),
    // with its interest; what it settles of the order stays.
    bool planRounding(const Payments::OrderPayments& earlier, const std::vector<size_t>& plan,
                      const std::map<size_t, PlanCut>& planCuts) {
        for (const auto& [oldest, pc] : planCuts) {
            qint64 rest = pc.interestFor(pc.drop) - pc.interestCut;
            if (pc.apart || pc.drop - pc.forgiven <= 0 || rest == 0) continue;
            for (size_t k = pc.newest; k-- > oldest && rest != 0;) {
                if (plan[k] != oldest) continue;
                const Payments::OrderPayments::Entry& x = earlier.payments[k];
                const Payments::State st = Payments::state(db_, x.payment);
                if (!st.ok) return failed(QStringLiteral("pagamentos anteriores"));
                if (st.sale || st.cheque) continue;
                std::vector<std::pair<qint64, qint64>> open;
                qint64 openCents = 0, saleCents = 0;
                if (!readOpen(st, open, openCents, saleCents)) return false;
                qint64 left = 0;
                if (!readInterest(x.payment, left)) return false;
                const qint64 asks = std::min(openCents, st.receivablesMissing());
                if (open.empty() || asks <= 0) continue;
                // Lowered by at most what it asks and the interest it
                // carries; raised on its newest open receivable.
                const qint64 cut = std::min({rest, left, asks});
                if (cut > 0) {
                    if (!lowerPayment(x, st, open, cut, saleCents, left - cut, 0, 0, 0))
                        return false;
                } else if (cut < 0) {
                    const auto& [code, cents] = open.front();
                    if (!lowerReceivable(code, cents, cut) ||
                        !db_.exec(QStringLiteral("UPDATE Pagamentos SET Juros = ? WHERE Codigo = ?"),
                                  {amount(left - cut), x.payment}))
                        return failed(QStringLiteral("conta a receber"));
                }
                lowered += cut;
                rest -= cut;
            }
        }
        return true;
    }

    // The earlier order's open receivables of payments other than `sale`'s
    // lowered by `cents`, newest first, no further than what the order's
    // figure still leaves owed, and the figure with them.
    bool lowerEarlierRemainders(qint64 sale, qint64 cents) {
        const PaymentLinks::OrderLeft left = PaymentLinks::orderLeft(db_, sale);
        if (!left.ok) return failed(QStringLiteral("O.S. anterior"));
        qint64 rest = std::min(cents, left.left());
        if (!left.applies || rest <= 0) return true;
        std::vector<std::pair<qint64, qint64>> open;  // code, cents; newest first
        if (!db_.forEachRow(
                QStringLiteral("SELECT r.Codigo, r.Valor FROM ContasReceber AS r JOIN Pagamentos "
                               "AS p ON p.Codigo = r.CodPagamento WHERE p.CodOs = ? AND "
                               "p.Anterior IS NOT NULL AND IFNULL(p.Copia, 0) = 0 AND p.Codigo "
                               "<> ? AND IFNULL(r.Pago, 0) = 0 ORDER BY r.Codigo DESC"),
                {r_.order, sale}, [&](const Database::RowReader& r) {
                    open.push_back({r.toInt64(0), Payments::storedCents(r.value(1)).value_or(0)});
                }))
            return failed(QStringLiteral("contas a receber"));
        qint64 taken = 0;
        for (const auto& [code, was] : open) {
            if (rest <= 0) break;
            const qint64 down = std::min(rest, was);
            if (down <= 0) continue;
            rest -= down;
            taken += down;
            if (!lowerReceivable(code, was, down)) return failed(QStringLiteral("conta a receber"));
        }
        lowered += taken;
        if (!PaymentLinks::lowerFigure(db_, r_.order, taken))
            return failed(QStringLiteral("O.S. anterior"));
        return true;
    }

    // The interest the order's payments carry above `interest` taken off
    // their open documents, newest first, and with them off their interest,
    // as far as they and it go.
    // The interest they carry is read from their accounts: a share of it
    // went with money a hand edit took out of the books, asked again.
    bool trimOpenInterest(const Payments::OrderPayments& earlier, qint64 interest) {
        const Payments::OrderPayments now = Payments::orderPayments(db_, r_.order);
        if (!now.ok) return failed(QStringLiteral("pagamentos anteriores"));
        qint64 above = now.interest - interest;
        for (auto e = earlier.payments.rbegin(); e != earlier.payments.rend() && above > 0; ++e) {
            if (e->interest <= 0 || e->earlier || e->kind == Payments::Kind::Cash ||
                e->kind == Payments::Kind::Cheque || e->kind == Payments::Kind::Payable)
                continue;
            qint64 left = 0;
            if (!readInterest(e->payment, left)) return false;
            const qint64 share = writeOffInterestOf.count(e->payment)
                                     ? writeOffInterestOf.at(e->payment)
                                     : 0;
            if (left - share <= 0) continue;
            Lowerable d;
            if (!readLowerable(e->payment, d)) return false;
            if (!d.found) continue;
            const qint64 cut = std::min({above, left - share, d.asks});
            if (cut <= 0) continue;
            above -= cut;
            lowered += cut;
            if (!lowerPayment(*e, d.st, d.open, cut, d.saleCents, left - cut, 0, 0, 0))
                return false;
        }
        return above <= 0 || lowerForHeldInterest(earlier, now, above);
    }

    // The interest above the price's that cheques the workshop holds still
    // carry (their paper is never lowered): the documents still open are
    // lowered by it in their place, newest first, and as much of the cheques'
    // interest becomes what they settle. A write-off's share stays.
    // See docs/money-rules.md: a cheque held is never lowered.
    bool lowerForHeldInterest(const Payments::OrderPayments& earlier,
                              const Payments::OrderPayments& now, qint64 above) {
        std::vector<std::pair<qint64, qint64>> held;  // payment, interest that may go; newest first
        qint64 carried = 0;
        for (auto e = now.payments.rbegin(); e != now.payments.rend(); ++e) {
            if (e->held <= 0 || e->interest <= 0 || e->earlier) continue;
            qint64 stored = 0;
            bool recorded = false;
            if (!db_.forEachRow(QStringLiteral("SELECT Juros, ValorOS IS NOT NULL FROM "
                                               "Pagamentos WHERE Codigo = ?"),
                                {e->payment}, [&](const Database::RowReader& r) {
                                    stored = r.isNull(0) ? 0 : PtBr::toCents(r.toDouble(0));
                                    recorded = r.toInt64(1) != 0;
                                }))
                return failed(QStringLiteral("pagamentos anteriores"));
            const auto share = writeOffInterestOf.find(e->payment);
            const qint64 movable =
                std::min(stored, e->interest) -
                (share == writeOffInterestOf.end() ? 0 : share->second);
            if (!recorded || movable <= 0) continue;
            held.push_back({e->payment, movable});
            carried += movable;
        }
        qint64 rest = std::min(above, carried), taken = 0;
        for (auto e = earlier.payments.rbegin(); e != earlier.payments.rend() && rest > 0; ++e) {
            if (e->earlier || e->kind == Payments::Kind::Cash ||
                e->kind == Payments::Kind::Cheque || e->kind == Payments::Kind::Payable)
                continue;
            Lowerable d;
            if (!readLowerable(e->payment, d)) return false;
            if (!d.found) continue;
            const qint64 cut = std::min(rest, d.asks);
            if (cut <= 0) continue;
            qint64 left = 0;
            if (!readInterest(e->payment, left)) return false;
            rest -= cut;
            taken += cut;
            lowered += cut;
            if (!lowerPayment(*e, d.st, d.open, cut, d.saleCents, left, cut, 0, 0) ||
                !payIfAllIn(e->payment))
                return false;
        }
        for (const auto& [payment, movable] : held) {
            const qint64 moved = std::min(taken, movable);
            if (moved <= 0) break;
            taken -= moved;
            if (!db_.exec(QStringLiteral("UPDATE Pagamentos SET Juros = CASE WHEN ROUND(Juros * "
                                         "100) - ? > 0 THEN (ROUND(Juros * 100) - ?) / 100.0 END, "
                                         "ValorOS = (ROUND(ValorOS * 100) + ?) / 100.0 WHERE "
                                         "Codigo = ?"),
                          {moved, moved, moved, payment}))
                return failed(QStringLiteral("pagamento"));
        }
        return true;
    }

    // The interest the order's payments carry brought down to `interest`,
    // newest first, from payments with nothing left open: what goes from a
    // payment's interest goes to what it settles (ValorOS), so what it asks is
    // unchanged. A cheque's payment keeps its interest; a share a hand edit
    // took out of the books is never moved.
    // See docs/money-rules.md: the interest follows the price a reclosing makes.
    bool repriceInterest(qint64 interest) {
        const Payments::OrderPayments now = Payments::orderPayments(db_, r_.order);
        if (!now.ok) return failed(QStringLiteral("pagamentos anteriores"));
        std::map<qint64, qint64> carries;  // payment, interest
        for (const Payments::OrderPayments::Entry& e : now.payments)
            carries[e.payment] = e.interest;
        struct Carried {
            qint64 payment, stored, movable;
        };
        std::vector<Carried> carried;  // newest first
        const qint64 sum = now.interest;
        if (!db_.forEachRow(
                QStringLiteral(
                    "SELECT Codigo, Juros, ValorOS IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
                    "ContasReceber WHERE CodPagamento = Pagamentos.Codigo AND IFNULL(Pago, 0) = "
                    "0) AND NOT EXISTS (SELECT 1 FROM Fiados WHERE CodPagamento = "
                    "Pagamentos.Codigo AND IFNULL(Pago, 0) = 0) AND NOT EXISTS (SELECT 1 FROM "
                    "Cheques WHERE CodPagamento = Pagamentos.Codigo) FROM Pagamentos WHERE "
                    "CodOs = ? AND Juros > 0 ORDER BY Codigo DESC"),
                {r_.order}, [&](const Database::RowReader& r) {
                    const qint64 c = PtBr::toCents(r.toDouble(1));
                    const auto share = writeOffInterestOf.find(r.toInt64(0));
                    const auto taken = writeOffShareTaken.find(r.toInt64(0));
                    if (r.toInt64(2) != 0)
                        carried.push_back(
                            {r.toInt64(0), c,
                             std::min(c, carries[r.toInt64(0)]) -
                                 (share == writeOffInterestOf.end() ? 0 : share->second) +
                                 (taken == writeOffShareTaken.end() ? 0 : taken->second)});
                }))
            return failed(QStringLiteral("pagamentos anteriores"));
        qint64 above = sum - std::max<qint64>(0, interest);
        // The share of a write-off the excess took, on a payment with
        // nothing left open, is no interest kept: it goes like the rest.
        for (const Carried& c : carried)
            if (const auto taken = writeOffShareTaken.find(c.payment);
                taken != writeOffShareTaken.end())
                above += taken->second;
        for (const Carried& c : carried) {
            if (above <= 0) break;
            const qint64 moved = std::clamp<qint64>(c.movable, 0, above);
            above -= moved;
            if (moved > 0 &&
                !db_.exec(
                    QStringLiteral("UPDATE Pagamentos SET Juros = ?, ValorOS = (ROUND(ValorOS "
                                   "* 100) + ?) / 100.0 WHERE Codigo = ?"),
                    {c.stored - moved > 0 ? QVariant(amount(c.stored - moved)) : QVariant(), moved,
                     c.payment}))
                return failed(QStringLiteral("pagamento"));
        }
        return true;
    }

    // An order of an earlier version's file charging less than its payments
    // settle: its total at the upgrade, which its earlier documents settle
    // at least, comes down with it to what the order now charges beyond its
    // other payments, so that a reclosing after this one finds nothing more
    // to lower.
    bool lowerUpgradeTotal() {
        const Payments::OrderPayments after = Payments::orderPayments(db_, r_.order);
        if (!after.ok) return failed(QStringLiteral("pagamentos anteriores"));
        qint64 others = 0;
        for (const Payments::OrderPayments::Entry& e : after.payments)
            if (!e.earlier) others += e.settles;
        if (!db_.exec(QStringLiteral("UPDATE OSAnteriores SET ValorOS = MIN(ValorOS, ?) WHERE "
                                     "CodOs = ? AND ValorOS IS NOT NULL"),
                      {amount(std::max<qint64>(0, r_.totalCents - others)), r_.order}))
            return failed(QStringLiteral("O.S. anterior"));
        return true;
    }

    // The payment's open documents lowered by `cut`, newest first; what it
    // settles of the order falls by `drop`. `typedCut` of the cut was typed
    // on its receivables by hand, above the sale: the sale and its account
    // debit fall by the rest only; by `writtenOff` more, what its
    // receivables were typed down below it.
    bool lowerPayment(const Payments::OrderPayments::Entry& e, const Payments::State& st,
                      const std::vector<std::pair<qint64, qint64>>& open, qint64 cut,
                      qint64 saleCents, qint64 interestLeft, qint64 drop, qint64 typedCut,
                      qint64 writtenOff) {
        const qint64 p = e.payment;
        qint64 rest = cut;
        for (const auto& [code, cents] : open) {
            if (rest <= 0) break;
            const qint64 down = std::min(rest, cents);
            rest -= down;
            if (!lowerReceivable(code, cents, down))
                return failed(QStringLiteral("conta a receber"));
        }
        if (st.sale && saleCents > 0) {
            // (A sale that itself asks a raise kept at an earlier reclosing,
            // its charge gone then, falls with it: only what its receivables
            // stand above it was typed on them alone.)
            const qint64 typedAbove =
                st.receivables > 0
                    ? std::min(typedCut, std::max<qint64>(0, st.receivablesWhole - st.whole))
                    : typedCut;
            const qint64 down =
                std::min(cut - std::min(cut, typedAbove) + writtenOff, saleCents);
            if (!db_.exec(QStringLiteral("UPDATE Fiados SET Valor = ? WHERE Codigo = ?"),
                          {amount(saleCents - down), st.sale}))
                return failed(QStringLiteral("venda a prazo"));
            // The account's debit of the sale follows it.
            if (st.client > 0 && !lowerDebit(e, st, saleCents, down)) return false;
        }
        if (e.interest > 0 &&
            !db_.exec(QStringLiteral("UPDATE Pagamentos SET Juros = ? WHERE Codigo = ?"),
                      {interestLeft > 0 ? QVariant(amount(interestLeft)) : QVariant(), p}))
            return failed(QStringLiteral("pagamento"));
        // What the payment settles of the order falls by what was taken off
        // its documents, less the interest that went with it and what was
        // typed on by hand. The subtraction is in whole cents, so the stored
        // figure stays one of two decimals.
        if (!db_.exec(QStringLiteral("UPDATE Pagamentos SET ValorOS = MAX(0, ROUND(ValorOS * "
                                     "100) - ?) / 100.0 WHERE Codigo = ? AND ValorOS IS NOT NULL"),
                      {drop, p}))
            return failed(QStringLiteral("pagamento"));
        // Nothing of it left open: its sale is paid too.
        if (st.sale && !st.salePaid) {
            const Payments::State now = Payments::state(db_, p);
            if (!now.ok) return failed(QStringLiteral("pagamentos anteriores"));
            const bool nothingOpen =
                now.openReceivables == 0 && (now.receivables > 0 || saleCents - cut <= 0);
            if (nothingOpen && !Payments::markSale(db_, st.sale, true))
                return failed(QStringLiteral("venda a prazo"));
        }
        return true;
    }

    // The client's account debit of the payment's sale of `saleCents`,
    // lowered by `down` in place (the balances re-chained); credits the
    // account already held of the sale above the lowered debit (a marking
    // with no posting, un-marked) follow it down. A file of an
    // earlier version may hold it without the payment's code (an order sold
    // on the account twice): then it is the order's debit of that client, of
    // the sale's amount and text, not claimed by any payment, which becomes
    // this payment's. With none, the client would owe more than the order
    // charges: the closing is refused with the figures.
    bool lowerDebit(const Payments::OrderPayments::Entry& e, const Payments::State& st,
                    qint64 saleCents, qint64 down) {
        qint64 code = 0, was = 0;
        if (!db_.forEachRow(QStringLiteral("SELECT Codigo, Entrada FROM ContaFiado WHERE "
                                           "CodPagamento = ? AND Entrada > 0 AND Descricao NOT "
                                           "LIKE 'ESTORNO: %' ORDER BY Codigo DESC LIMIT 1"),
                            {e.payment}, [&](const Database::RowReader& r) {
                                code = r.toInt64(0);
                                was = PtBr::toCents(r.toDouble(1));
                            }))
            return failed(QStringLiteral("conta do cliente"));
        const bool unlinked = code == 0;
        if (unlinked) {
            // The instalment of a custom plan's sale is named by its
            // receivable's text; a sale of the whole order has none.
            int instalment = -1;
            if (st.receivables > 0 &&
                !db_.forEachRow(QStringLiteral("SELECT Descricao FROM ContasReceber WHERE "
                                               "CodPagamento = ? ORDER BY Codigo LIMIT 1"),
                                {e.payment}, [&](const Database::RowReader& r) {
                                    instalment = PostingTexts::parse(r.text(0)).instalment;
                                }))
                return failed(QStringLiteral("contas a receber"));
            const QString text = instalment > 0
                                     ? PostingTexts::customAccountDebit(r_.order, instalment)
                                     : PostingTexts::accountDebit(r_.order);
            const PostingTexts::Kind kind = instalment > 0 ? PostingTexts::Kind::CustomAccountDebit
                                                           : PostingTexts::Kind::AccountDebit;
            if (!db_.forEachRow(QStringLiteral("SELECT Codigo, Entrada, Descricao FROM ContaFiado "
                                               "WHERE CodCliente = ? AND IFNULL(CodPagamento, "
                                               "0) = 0 AND Entrada > 0 ORDER BY Codigo DESC"),
                                {st.client}, [&](const Database::RowReader& r) {
                                    if (code != 0 || PtBr::toCents(r.toDouble(1)) != saleCents)
                                        return;
                                    const PostingTexts::Parsed d = PostingTexts::parse(r.text(2));
                                    if (d.kind == kind && d.order == r_.order &&
                                        (instalment <= 0 || d.instalment == instalment) &&
                                        !d.partialPayment && !d.accountPayment)
                                        code = r.toInt64(0), was = saleCents;
                                }))
                return failed(QStringLiteral("conta do cliente"));
            if (code == 0) {
                error = QStringLiteral(
                            "A venda a prazo de R$ %1 da O.S. %2 seria reduzida em R$ "
                            "%3, mas o débito \"%4\" de R$ %1 não foi encontrado na "
                            "conta do cliente %5: o cliente ficaria devendo mais do "
                            "que a O.S. cobra agora (R$ %6).")
                            .arg(PaymentPlans::money(saleCents), PtBr::code(r_.order),
                                 PaymentPlans::money(down), text, PtBr::code(st.client),
                                 PaymentPlans::money(r_.totalCents));
                return false;
            }
        }
        const QVariant lowered = amount(std::max<qint64>(0, was - down));
        if (!(unlinked ? db_.exec(QStringLiteral("UPDATE ContaFiado SET Entrada = ?, "
                                                 "CodPagamento = ? WHERE Codigo = ?"),
                                  {lowered, e.payment, code})
                       : db_.exec(QStringLiteral("UPDATE ContaFiado SET Entrada = ? WHERE "
                                                 "Codigo = ?"),
                                  {lowered, code})) ||
            !Payments::trimAccountCredits(db_, e.payment) ||
            !Books::RecalculaSaldos(db_, Books::Book::ContaFiado, st.client))
            return failed(QStringLiteral("conta do cliente"));
        return true;
    }

    // What lowerOpenDocuments took off the open documents, and what of the
    // excess stays in money received or cheques.
    qint64 lowered = 0;
    qint64 receivedAbove = 0;
    // What was typed by hand on documents lowered whole in the place of money
    // received that pays their charge: still owed, kept of that money.
    qint64 raisedAndPaid = 0;
    // Of it, by payment, newest first, with the newest of its receivables
    // the cut found open (0: none); and what the payments hold above the
    // order's price before it is kept (Payments::toGiveBack).
    struct RaiseKept {
        qint64 payment = 0, receivable = 0, typed = 0;
        // Paid in the document's place by a cheque held, where money is to
        // be given back anyway; and so asked again whole, that cheque going
        // back (keepPaperPaidRaises).
        bool paper = false, askedWhole = false;
    };
    std::vector<RaiseKept> raisedAndPaidOf;
    qint64 aboveThePrice = 0;
    // What lowerOpenDocuments left on the payments' interest as their
    // write-offs' share, by payment, and summed.
    std::map<qint64, qint64> writeOffInterestOf;
    // Of those shares, what went with a write-off the excess took (by payment).
    std::map<qint64, qint64> writeOffShareTaken;
    qint64 writeOffInterestTotal = 0;

  private:
    Database& db_;
    const Request& r_;
    QString todayDb_;
};

}  // namespace

Lowered lowerOpenDocuments(Database& db, const Request& request, bool tabLayout,
                           const Payments::OrderPayments& earlier) {
    Writer w(db, request, tabLayout);
    Lowered result;
    result.ok = w.lowerOpenDocuments(earlier) && w.keepRaisesAsked() && w.lowerUpgradeTotal();
    result.error = w.error;
    result.cents = w.lowered;
    result.receivedAboveCents = w.receivedAbove;
    return result;
}

}  // namespace Closing::Reclosing
