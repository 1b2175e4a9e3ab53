#include "closing/Reclosing.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "closing/PaymentPlans.h"
#include "ledgers/Books.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/Payments.h"
#include "ledgers/PostingTexts.h"
#include "platform/Database.h"
#include "platform/PtBr.h"

namespace Closing::Reclosing {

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

    // What was typed by hand on the payment's documents above what its
    // closing charged (and the plan's interest), money a hand edit took out
    // of the books for its settled documents apart (that is asked again, no
    // raise).
    static qint64 typedOnOf(const Payments::OrderPayments::Entry& e, const Payments::State& st) {
        const qint64 interest = std::clamp<qint64>(e.interest, 0, std::max<qint64>(1, st.whole));
        return std::max<qint64>(0, std::max(st.whole, st.receivablesWhole) + st.discount -
                                       interest - e.settles - st.takenOutByHand());
    }
    // Of what the payment's documents leave open, the rest of a raise that
    // money held above the order's price has already paid part of at an
    // earlier reclosing (Entry::raisePaid): the client took that raise on
    // and began paying it, so a later reclosing for less leaves it asked
    // and cuts only what the documents charge for the order. What is left
    // open of a raised document is the raise first (the money in paid what
    // its closing charged first). A raise no money ever paid any of still
    // goes with its documents.
    static qint64 raiseStaying(const Payments::OrderPayments::Entry& e,
                               const Payments::State& st, qint64 open) {
        if (e.raisePaid <= 0) return 0;
        return std::clamp<qint64>(typedOnOf(e, st), 0, std::max<qint64>(0, open));
    }

    // An order that now charges less than its earlier payments settle (an
    // item taken off after a closing): the client is never left owing more
    // than the order charges. The documents still open are lowered by the
    // excess, newest first: a sale on the client's account with its account
    // debit and its pending receivable, a booklet's open instalments (with the
    // interest they carry, in proportion). A document lowered to nothing is
    // paid. Cheques (the client's own paper) and money received are not
    // lowered: what of the excess they hold is kept in `receivedAbove`.
    // What is left open of a raise typed by hand that money already paid
    // part of is not lowered either (raiseStaying): only what the documents
    // charge for the order is cut.
    bool lowerOpenDocuments(const Payments::OrderPayments& earlier) {
        qint64 excess = std::max<qint64>(0, r_.earlierCents - r_.totalCents);
        // An earlier order's documents settle at least its total at the
        // upgrade; what they stand for below it (typed down, a remainder
        // forgiven, by the earlier version or since) was written off and is
        // asked no more, so, as an open document's write-off below, it comes
        // off the excess first and the documents are cut only by the rest.
        // It is the part of the order's write-off no payment's account holds.
        // The write-off of any other payment (an instalment typed down,
        // settled for less, its remainder deleted) is never money received
        // either: what the payments settle above the order is counted after
        // it, once, whichever document it was, whether it is still open or
        // was settled before this closing, and whatever interest it carries.
        // A sale's is left to its own lowering below, which brings its debit
        // down with it.
        // A booklet's instalments are cut as one plan (Payments::plans): the
        // interest that goes with what its instalments no longer charge is
        // the plan's, worked on the plan's figures and rounded once, as the
        // price the order now makes takes it.
        const std::vector<size_t> plan = Payments::plans(earlier);
        std::map<size_t, PlanCut> planCuts;  // by the plan's oldest payment
        for (size_t k = 0; k < plan.size(); ++k) {
            const Payments::OrderPayments::Entry& x = earlier.payments[k];
            PlanCut& pc = planCuts[plan[k]];
            ++pc.instalments;
            pc.interest += std::max<qint64>(0, x.interest);
            pc.base += x.settles - x.discount;
        }
        // A write-off of a payment that carries interest asked its share of
        // that interest too, at its plan's rate: only the rest was a charge
        // of the order, and only that much comes off the excess. The share
        // stays on the payment's interest, written off with it, so that
        // neither the interest the order's price carries nor a later
        // reclosing counts it again.
        // And only as far as the order now charges below what the payment's
        // closing charged (Payments::writeOffs): an excess that newer money
        // made (a line added, paid and taken off again) is that money's, and
        // what was let go before stays let go.
        const Payments::WriteOffs writeOffs =
            Payments::writeOffs(earlier, r_.totalCents, !tabLayout);
        const std::vector<qint64>& writeOffInterest = writeOffs.interest;
        writeOffInterestOf.clear();
        writeOffShareTaken.clear();
        writeOffInterestTotal = 0;
        for (size_t k = 0; k < plan.size(); ++k) {
            if (writeOffInterest[k] <= 0) continue;
            writeOffInterestTotal += writeOffInterest[k];
            writeOffInterestOf[earlier.payments[k].payment] = writeOffInterest[k];
        }
        const qint64 forgiven = std::clamp<qint64>(writeOffs.takenTotal, 0, excess);
        excess -= forgiven;
        // With documents still to cut, the write-offs taken went whole: each
        // plan's cut counts its own, so that the interest that goes with
        // what it no longer charges, the write-off's share included, is
        // worked once and rounded once. That share went with the cut: on a
        // payment with nothing left open it is no longer kept apart on its
        // interest, which follows the price as if the write-off had been
        // paid (repriceInterest); one still open asks none of it already.
        if (excess > 0)
            for (size_t k = 0; k < plan.size(); ++k) {
                if (writeOffInterest[k] <= 0 || writeOffs.taken[k] <= 0) continue;
                PlanCut& pc = planCuts[plan[k]];
                pc.forgiven += writeOffs.taken[k];
                pc.drop += writeOffs.taken[k];
                const qint64 shareTaken = std::min(
                    writeOffInterest[k],
                    PtBr::mulDivRound(writeOffs.taken[k], writeOffInterest[k],
                                      writeOffs.charge[k]));
                pc.interestCut += shareTaken;
                writeOffShareTaken[earlier.payments[k].payment] = shareTaken;
            }
        // (A payment of this program that settles nothing of the order any
        // more, lowered to nothing before, is not passed over: what was typed
        // on its documents by hand since goes like any typed part, while
        // money is to be given back; nothing of the order's charge goes with
        // it. An earlier version's copy of a document settles nothing and
        // stays as it is.)
        // A cheque payment is passed over while its cheque stands; one whose
        // cheque was deleted (the client took it back) leaves its open
        // receivables as an ordinary debt, lowered like any document.
        //
        // Money of no interest newer than the document being cut, paid in
        // cash (Payments::interestFree) or a cheque the workshop holds: the
        // price cuts it in its turn with nothing else, so where this
        // document and the older ones can take the excess left keeping
        // their interest (nothing being given back), the document cut in its
        // place loses that much with none of its interest, that money paying
        // for it. Where money is to be given back anyway, the documents are
        // cut by the excess with their interest: one whose charge goes takes
        // its interest with it, so that none is left open while money is
        // given back. Cash or paper, the one rule (the cash taken first).
        qint64 cashAbove = 0, heldAbove = 0;
        // What each document could still lose of what it settles, its
        // interest apart, summed from the oldest: while the excess left is
        // no more than this and the older ones can take, cutting them leaves
        // nothing to give back, and a document cut in the place of that
        // money keeps the interest on what its plan still finances, even
        // where the money takes all its charge (the price cuts the money
        // first and leaves the plan whole); the interest is then all it
        // asks. Only where the excess is more than they can take, so that
        // money is to be given back anyway, does one whose charge all goes
        // take its interest with it, nothing being left asking interest
        // alone while money is given back.
        std::vector<qint64> canTake(earlier.payments.size(), 0);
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
                const qint64 whole = std::max<qint64>(1, e.settles + e.interest - e.discount);
                const qint64 interest = std::clamp<qint64>(e.interest, 0, whole);
                own = std::clamp<qint64>(
                    open - std::min(interest, PtBr::mulDivRound(open, interest, whole)), 0,
                    std::max<qint64>(0, e.settles));
            }
            canTake[k] = (k > 0 ? canTake[k - 1] : 0) + own;
        }
        for (auto e = earlier.payments.rbegin(); e != earlier.payments.rend() && excess > 0; ++e) {
            if (Payments::interestFree(*e) && e->settles > 0) cashAbove += e->settles;
            if ((e->settles <= 0 && e->earlier) || e->kind == Payments::Kind::Cash ||
                e->kind == Payments::Kind::Payable)
                continue;
            const Payments::State st = Payments::state(db_, e->payment);
            if (!st.ok) return failed(QStringLiteral("pagamentos anteriores"));
            if (st.cheque) {
                // A cheque the workshop holds is never lowered; one of no
                // interest pays for the order as money in cash does. (A
                // cheque's interest above the price is left to
                // lowerForHeldInterest; one written off pays only in part.)
                if (e->kind == Payments::Kind::Cheque && !e->earlier && e->interest <= 0 &&
                    e->planInterest <= 0 && e->writtenOff <= 0 && e->settles > 0)
                    heldAbove += e->settles;
                continue;
            }
            std::vector<std::pair<qint64, qint64>> open;  // code, cents; newest first
            qint64 openCents = 0, saleCents = 0;
            if (!readOpen(st, open, openCents, saleCents)) return false;
            // What of them is in a book already (a sale un-marked, a
            // receivable reopened, with no reversal) is money received: not
            // lowered, it counts in `receivedAbove`. Receivables are measured
            // as they stand (one raised by hand above its sale asks its new
            // amount), a sale alone by its own amount.
            const qint64 openDocuments = openCents;
            openCents = std::min(openCents, st.receivablesMissing());
            // A sale still unpaid whose receivables are all settled or gone
            // (a remainder deleted: written off) asks nothing more, yet its
            // account debit still holds what was written off: it goes below.
            const bool writtenOffSale = st.sale && !st.salePaid && st.receivables > 0 &&
                                        saleCents > 0 && st.openReceivables == 0 &&
                                        st.whole > st.receivablesWhole;
            // A sale still unpaid whose receivables, all settled or gone,
            // stand for no less than it (raised by hand and settled above
            // it) asks nothing more, its account owing nothing of it: it is
            // paid, as a document lowered to nothing, so the order is no
            // longer shown owing it.
            if (st.sale && !st.salePaid && st.receivables > 0 && st.openReceivables == 0 &&
                st.whole <= st.receivablesWhole && st.accountDebt <= 0 &&
                st.saleMissing() == 0) {
                if (!Payments::markSale(db_, st.sale, true))
                    return failed(QStringLiteral("venda a prazo"));
                continue;
            }
            if (openCents <= 0 && !writtenOffSale) continue;
            openCents = std::max<qint64>(0, openCents);
            // The cut of the documents and of the interest they carry, so
            // that what the payment settles of the order falls by at most the
            // excess: all that is open, with its share of the interest, or
            // the excess with the interest that goes with it.
            const size_t k = static_cast<size_t>(earlier.payments.rend() - e) - 1;
            // The rest of a raise money began to pay stays asked: the cut
            // works on the rest of the documents, which asked that much less.
            const qint64 stays = writtenOffSale ? 0 : raiseStaying(*e, st, openCents);
            if (openCents - stays <= 0 && !writtenOffSale) continue;
            openCents -= stays;
            const qint64 whole = std::max<qint64>(1, st.whole - stays);
            const qint64 interestAll = std::clamp<qint64>(e->interest, 0, whole);
            // A write-off came off the excess above with its share of the
            // interest, which stays on the payment: its open documents carry
            // the rest, and of what it settles only what was not written off
            // may still go.
            const qint64 interest =
                std::clamp<qint64>(e->interest - writeOffInterest[k], 0, whole);
            const qint64 most = std::min(
                excess,
                writeOffInterest[k] > 0
                    ? std::max<qint64>(0, e->settles - (e->writtenOff - writeOffInterest[k]))
                    : e->settles);
            // What was typed on its documents by hand above what its closing
            // charged (and the plan's interest) is no charge of the order:
            // where no money ever paid any of it (the rest of one that money
            // began to pay stays, above), when all that is open goes, it
            // goes too, and the payment still
            // settles what was received on it (less its interest), so
            // nothing is left open while money is to be given back. Money a
            // hand edit took out of the books for its settled documents
            // (which it settles that much less for, with its interest) was
            // never typed on: it is asked again, so it is no raise to cut.
            const qint64 typedOn = std::max<qint64>(0, typedOnOf(*e, st) - stays);
            // An open document typed down by hand below what its closing
            // wrote had that part written off: it already asks that much
            // less, so the write-off comes off the excess first (above, from
            // the payments' accounts) and the document is cut only by the
            // rest. What the payment settles of the order falls by the cut
            // alone, whatever its document, as when the written-off document
            // had been settled and nothing was left to lower: the write-off
            // stays written off, so an item put back later is asked alike.
            // A sale's write-off, which its account leaves to its debit, is
            // taken here (the sale and its debit fall with the whole
            // write-off, to what the receivables ask), only where the
            // payment carries no interest, whose share of it is not told.
            qint64 typedDown = 0, typedDownDrop = 0;
            if (interestAll == 0 && typedOn == 0 && stays == 0 && openCents > 0 &&
                st.receivables > 0 && !e->earlier) {
                typedDown = std::max<qint64>(
                    0, e->settles - st.discount - e->in - openCents - e->held - e->writtenOff);
                typedDownDrop = std::min(typedDown, most);
            }
            // (One whose charge would all go keeps its interest only while
            // nothing is to be given back: see canTake above.)
            const bool givenBackAnyway = excess > canTake[k];
            const qint64 room = std::clamp<qint64>(most - typedDownDrop, 0, openCents);
            const qint64 fromCash = std::clamp<qint64>(cashAbove, 0, room);
            const qint64 fromHeld = std::clamp<qint64>(heldAbove, 0, room - fromCash);
            const qint64 free = givenBackAnyway ? 0 : fromCash + fromHeld;
            if (!givenBackAnyway) {
                cashAbove -= fromCash;
                heldAbove -= fromHeld;
            }
            // Where that money takes all its charge (what is open less what
            // was typed on by hand and the interest), the order's price
            // still keeps the document's charge, the money having paid it,
            // and so what was typed on it by hand is still owed
            // (raisedAndPaid). Where money is given back anyway, a cheque
            // held pays it as cash does only where nothing is then given
            // back (keepPaperPaidRaises): paper given back goes back as it
            // is.
            const qint64 charged = std::max<qint64>(0, openCents - typedOn);
            const auto takesTheCharge = [&](qint64 inItsPlace) {
                return typedOn > 0 && inItsPlace > 0 &&
                       inItsPlace >=
                           charged - std::min(interest,
                                              PtBr::mulDivRound(
                                                  charged, interest,
                                                  std::max<qint64>(1, whole - typedOn)));
            };
            const bool paidByCash = takesTheCharge(givenBackAnyway ? fromCash : free);
            const bool paidByPaper =
                !paidByCash && givenBackAnyway && takesTheCharge(fromCash + fromHeld);
            const bool paidByMoney = paidByCash || paidByPaper;
            const qint64 rest = most - typedDownDrop - free;
            Payments::Lowering l =
                Payments::lowering(openCents - free, whole, interest, typedOn, rest);
            PlanCut& pc = planCuts[plan[k]];
            // An instalment typed on by hand is cut on its own figures: its
            // plan is then left to the instalments' own roundings.
            if (pc.instalments > 1 && (typedOn != 0 || typedDownDrop != 0)) pc.apart = true;
            if ((pc.instalments > 1 || pc.forgiven > 0) && !pc.apart) {
                // Cut short of all that is open: its interest is what the
                // plan's cut so far takes less what its newer instalments
                // took with theirs.
                if (l.cut < openCents - free && l.drop == rest) {
                    const qint64 interestCut = std::clamp<qint64>(
                        pc.interestFor(pc.drop + rest) - pc.interestCut, 0, interest);
                    l.cut = std::min(openCents - free, rest + interestCut);
                    l.interestCut = l.cut - rest;
                }
                pc.drop += l.drop;
                pc.interestCut += l.interestCut;
                pc.newest = std::min(pc.newest, k);
            }
            l.cut += free;
            l.drop += free;
            const qint64 cut = l.cut, interestCut = l.interestCut;
            qint64 drop = l.drop;
            if (cut <= 0 && !writtenOffSale && typedDown <= 0) continue;
            // A sale whose receivables stand below it (one typed down by
            // hand, a remainder deleted) had the difference written off:
            // when all that is open goes, the sale and its debit go whole,
            // down to what its receivables stand for, so the client's
            // account owes nothing that was written off. What the payment
            // settles of the order and its interest stay as its closing
            // charged them, as a booklet's whose written-off instalment was
            // settled: the write-off is no lowering of the order, and an
            // item put back later is asked alike. What the sale keeps after
            // the cut still carries the interest the cut left; the part
            // written off its share of it, in proportion.
            qint64 writtenOff = 0, writtenOffInterest = 0;
            if (cut == openDocuments && typedOn == 0 && st.sale && saleCents > 0 &&
                st.receivables > 0 && typedDown <= 0) {
                const qint64 gone =
                    std::max<qint64>(0, std::min(st.whole - st.receivablesWhole, saleCents - cut));
                const qint64 left = std::max<qint64>(0, interest - interestCut);
                writtenOffInterest = std::min(
                    left, PtBr::mulDivRound(gone, left, std::max<qint64>(1, saleCents - cut)));
                writtenOff = std::max<qint64>(0, gone - writtenOffInterest);
                // (An earlier version's sale, whose write-off its order's
                // figure counts, still settles that much less.)
                if (e->earlier)
                    writtenOff = std::min(writtenOff, std::max<qint64>(0, most - drop));
            }
            const qint64 typedCut = std::max<qint64>(0, cut - interestCut - l.drop);
            // What was typed on by hand is what is left open last (the
            // money in paid what its closing charged first): the cut took
            // what it leaves of it no longer open. Where money took all the
            // document's charge, what the money received on the document
            // itself holds above what it asks after the cut paid that much
            // of the raise already; the money held above the order's price
            // pays the rest as far as it goes, and what it does not is asked
            // again (keepRaisesAsked): in part as well as whole. A raise cut
            // with its charge, no money in its place, goes with the
            // documents. What that money held above the charge before the
            // cut is no longer open (a receivable settled above it, or
            // reopened with its money left in the book): it paid raise the
            // cut never reached, so only what the cut brings above it pays
            // the raise the cut took.
            const qint64 raiseOpen = std::min(typedOn, openCents);
            const qint64 ownAboveBefore = std::max<qint64>(
                0, e->in - std::max<qint64>(0, e->settles + interest - e->discount));
            const qint64 ownAbove = std::max<qint64>(
                0, e->in - std::max<qint64>(0, e->settles - drop + interest - interestCut -
                                                   e->discount));
            const qint64 raiseGone = std::max<qint64>(
                0, raiseOpen - std::min(raiseOpen, openCents - cut) -
                       std::max<qint64>(0, ownAbove - ownAboveBefore));
            if (paidByMoney && raiseGone > 0) {
                raisedAndPaid += raiseGone;
                raisedAndPaidOf.push_back(
                    {e->payment, open.empty() ? 0 : open.front().first, raiseGone, paidByPaper});
            }
            if (e->earlier) drop += writtenOff;
            if (st.sale) writtenOff += typedDown;
            excess -= drop + typedDownDrop;
            // What the documents lost, the interest that went with them
            // included: what the message says was taken off.
            lowered += cut;
            if (!lowerPayment(*e, st, open, cut, saleCents,
                              interest - interestCut + writeOffInterest[k] -
                                  (e->earlier ? writtenOffInterest : 0),
                              drop, typedCut,
                              writtenOff + writtenOffInterest))
                return false;
            if (!e->earlier && !payIfAllIn(e->payment)) return false;
            // An earlier order's documents lowered owe that much less: its
            // figure falls with them, so a copy of a lowered row finds no
            // room left under it.
            if (e->earlier && !PaymentLinks::lowerFigure(db_, r_.order, cut))
                return failed(QStringLiteral("O.S. anterior"));
            // An earlier sale whose receivables stand below it is no
            // write-off known: the earlier version kept the rest of a
            // settlement in part in a remainder of its own, which the
            // order's figure counts. What the sale lost comes off those.
            if (e->earlier && writtenOff + writtenOffInterest > 0 &&
                !lowerEarlierRemainders(e->payment, writtenOff + writtenOffInterest))
                return false;
        }
        if (!planRounding(earlier, plan, planCuts)) return false;
        const qint64 interestNow = Payments::priceOf(earlier, r_.totalCents) -
                                   std::max<qint64>(0, r_.totalCents - earlier.discount);
        // The whole excess gone with documents still open: what the payments
        // settle is the order's charge, and the interest they still carry
        // above the price's (each cut worked out in whole cents, payment by
        // payment, where the price cuts the newest whatever came in) is asked
        // for none of the order's items: it comes off the documents left
        // open, newest first, with their interest.
        // (The write-offs' shares of the interest, which stay on their
        // payments, are no interest the price carries: they are counted
        // apart and never trimmed nor moved.)
        if (excess == 0 && !trimOpenInterest(earlier, interestNow + writeOffInterestTotal))
            return false;
        // The interest the plans carry follows the price the order now makes,
        // in proportion to what it still charges, whether their money came
        // in or not: what it carries above that is no longer interest but
        // money paid for the order (what each payment asks stays as it is),
        // so that an item added later is paid with what is given back.
        if (!repriceInterest(interestNow + writeOffInterestTotal)) return false;
        // What the payments hold and still ask above the price the order
        // now makes is money received or cheques held: to be given back.
        const Payments::OrderPayments after = Payments::orderPayments(db_, r_.order);
        if (!after.ok) return failed(QStringLiteral("pagamentos anteriores"));
        aboveThePrice = Payments::toGiveBack(earlier, after, r_.totalCents, !tabLayout);
        keepPaperPaidRaises(after);
        receivedAbove = std::max<qint64>(0, aboveThePrice - raisedAndPaid);
        return true;
    }

    // A raise a cheque held paid in its document's place where money is to
    // be given back anyway stays paid only where nothing is then given back.
    // Where the money received covers what is given back, the cheque stays
    // and the raise goes with its document's charge, as one no money stands
    // in for; where cheques go back too (the money received, given back
    // first, falls short), a cheque goes back as it is, paying nothing, and
    // the raise, which no document's charge took with it, is asked again
    // whole on its document (keepRaisesAsked), as typed. Cheques go back so
    // only where what is given back beyond the money received takes all the
    // paper held: short of that the paper stays for the price, and what it
    // holds above the price pays the raise as cash does, so nothing is
    // asked again while money is given back.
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
    // received is owed all the same (raisedAndPaid): the money held above
    // the order's price pays it first, and what that money does not cover
    // is asked again on the payment it was typed on, the newest first, so
    // none of it is let go without a word. Every open side of that payment
    // asks it alike: the receivable it was typed on opens again for that
    // much, and its sale with it (un-marked, so the order is not shown paid
    // while it asks) and the sale's debit on the client's account, whose
    // balances are re-chained; what the payment settles of the order stays
    // as the cut left it, so the part kept is a raise owed there alone.
    // What that money does pay of them, in part or whole, is recorded on
    // the payment each was typed on (recordRaisesPaid). A raise a cheque
    // given back paid is asked again whole (keepPaperPaidRaises).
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

    // What the money held above the order's price paid of those raises is
    // recorded on each raised payment (Pagamentos.AjustePago), summed over
    // the reclosings: the order's money carries it, the newest first
    // (Payments::orderPayments), and pays for none of the items with it, so
    // an item put back later is asked whole, a reclosing that charges less
    // gives back only what is left, and money of it taken out of the books
    // afterwards leaves that much to be asked again (the order's other money
    // then carries the raise, paying that much less of the items).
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

    // A booklet's figures for its lowering as one plan: its instalments, its
    // interest and what it charged (its discount apart); what the lowering
    // took off what it settles and of its interest, down to its instalment
    // `newest` (an index of the order's payments).
    struct PlanCut {
        int instalments = 0;
        bool apart = false;
        qint64 interest = 0, base = 0, drop = 0, interestCut = 0;
        // Of `drop`, what its write-offs took off the excess (their share of
        // the interest in `interestCut`).
        qint64 forgiven = 0;
        size_t newest = std::numeric_limits<size_t>::max();
        // The interest that goes with `drop` of what the plan charges.
        qint64 interestFor(qint64 drop) const {
            return std::min(interest,
                            PtBr::mulDivRound(drop, interest, std::max<qint64>(1, base)));
        }
    };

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
                if (!db_.forEachRow(QStringLiteral("SELECT Juros FROM Pagamentos WHERE Codigo = ?"),
                                    {x.payment}, [&](const Database::RowReader& r) {
                                        left = r.isNull(0) ? 0 : PtBr::toCents(r.toDouble(0));
                                    }))
                    return failed(QStringLiteral("pagamentos anteriores"));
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
            if (!db_.forEachRow(QStringLiteral("SELECT Juros FROM Pagamentos WHERE Codigo = ?"),
                                {e->payment}, [&](const Database::RowReader& r) {
                                    left = r.isNull(0) ? 0 : PtBr::toCents(r.toDouble(0));
                                }))
                return failed(QStringLiteral("pagamentos anteriores"));
            const qint64 share = writeOffInterestOf.count(e->payment)
                                     ? writeOffInterestOf.at(e->payment)
                                     : 0;
            if (left - share <= 0) continue;
            const Payments::State st = Payments::state(db_, e->payment);
            if (!st.ok) return failed(QStringLiteral("pagamentos anteriores"));
            if (st.cheque) continue;
            std::vector<std::pair<qint64, qint64>> open;
            qint64 openCents = 0, saleCents = 0;
            if (!readOpen(st, open, openCents, saleCents)) return false;
            const qint64 cut =
                std::min({above, left - share, std::min(openCents, st.receivablesMissing())});
            if (cut <= 0) continue;
            above -= cut;
            lowered += cut;
            if (!lowerPayment(*e, st, open, cut, saleCents, left - cut, 0, 0, 0)) return false;
        }
        return above <= 0 || lowerForHeldInterest(earlier, now, above);
    }

    // What of the interest above the price's is still carried, once the open
    // documents' own went, by cheques the workshop holds: the client's
    // paper, never lowered, whose interest the price took with the line it
    // paid for (Payments::priceOf cuts it as a document, newest first). The
    // documents still open are lowered by it in the cheques' place, newest
    // first, what they settle of the order falling with it, and as much of
    // the cheques' interest is turned into what they settle (what each
    // cheque asks stays as it is): the older documents fall by all the
    // cheques bring above what the order now charges, their interest
    // included, nothing is left to give back while they are open, and the
    // payments still settle the order's charge. (A write-off's share of the
    // interest stays where it is.)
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
            const Payments::State st = Payments::state(db_, e->payment);
            if (!st.ok) return failed(QStringLiteral("pagamentos anteriores"));
            if (st.cheque) continue;
            std::vector<std::pair<qint64, qint64>> open;
            qint64 openCents = 0, saleCents = 0;
            if (!readOpen(st, open, openCents, saleCents)) return false;
            const qint64 cut = std::min(rest, std::min(openCents, st.receivablesMissing()));
            if (cut <= 0) continue;
            qint64 left = 0;
            if (!db_.forEachRow(QStringLiteral("SELECT Juros FROM Pagamentos WHERE Codigo = ?"),
                                {e->payment}, [&](const Database::RowReader& r) {
                                    left = r.isNull(0) ? 0 : PtBr::toCents(r.toDouble(0));
                                }))
                return failed(QStringLiteral("pagamentos anteriores"));
            rest -= cut;
            taken += cut;
            lowered += cut;
            if (!lowerPayment(*e, st, open, cut, saleCents, left, cut, 0, 0) ||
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
    // newest first, from the payments with nothing left open (the interest
    // of documents still open stays what they ask): what goes from a
    // payment's interest goes to what it settles of the order (ValorOS), so
    // what it asks is unchanged.
    // Each payment's interest is its account's: the share that went with
    // money a hand edit took out of the books is asked again, never moved.
    // A cheque's payment keeps its interest, cleared or not: its paper is
    // never lowered, so the price takes its interest as a document's
    // whether its money came in or not, and clearing it changes where the
    // money is, not what the order charges when an item is put back.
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
