// One payment's account: what came in for it, what of it pays for the
// order, the paper held, what it still asks and what it wrote off.
#include "ledgers/Payments.h"

#include <algorithm>

namespace Payments {

namespace {

// What the payment's settled documents (or its sale marked) stand for; a
// cash payment's document is its closing, which brought in what it asked.
qint64 settledDocuments(const State& s) {
    if (s.kind == Kind::Cash) return std::max<qint64>(0, s.closingAsked);
    return s.receivables > 0 ? s.receivablesPaid : (s.sale && s.salePaid ? s.whole : 0);
}

// Its money in the books (what an earlier version settled counted in).
qint64 booksHold(const State& s) {
    return std::max<qint64>(0, (s.payable ? -s.inBooks : s.inBooks) + s.earlier);
}

// What hand edits took out of its books (never below 0).
qint64 handOut(const State& s) {
    return std::max<qint64>(0, s.payable ? s.booksTypedOver : -s.booksTypedOver);
}

}  // namespace

qint64 State::takenOutByHand() const {
    return std::clamp<qint64>(settledDocuments(*this) - booksHold(*this), 0, handOut(*this));
}

qint64 cameIn(const State& s) {
    // Documents settled (or a sale marked) with no posting were paid off the
    // books: what they stand for came in. What the books held of them and a
    // hand edit took out (a row deleted or typed down in the cash book
    // window) was not paid off them: it never came in.
    return std::max(booksHold(s), settledDocuments(s) - handOut(s));
}

Account account(const State& s, qint64 charged, qint64 interest) {
    Account a;
    a.discount = s.discount;
    a.in = cameIn(s);
    // What its documents asked as its closing wrote them (lowered with them
    // by a reclosing).
    const qint64 asked = std::max<qint64>(0, charged + interest - s.discount);
    a.received = std::min(a.in, asked);
    // What its documents still ask and is not in yet: its open receivables,
    // or a sale of its own left unpaid.
    qint64 open = 0;
    if (s.receivables > 0)
        open = std::min(s.receivablesOpen, s.receivablesMissing());
    else if ((s.sale && !s.salePaid) || (s.cheque && s.kind == Kind::Cheque))
        open = s.missing();
    // A cheque raised in "Alterar" once none of its receivables was open
    // carries the raise (State::chequeTypedOn): until it is cleared, what it
    // stands for above what came in is what clearing it brings, the paper
    // held, as an open receivable of it would be.
    const bool chequeRaised = s.cheque && s.kind == Kind::Cheque && !s.isEarlier &&
                              !s.chequeCleared && s.receivables > 0 &&
                              s.openReceivables == 0 && s.chequeTypedOn &&
                              *s.chequeTypedOn > 0;
    if (chequeRaised)
        open = std::min(s.chequeMissing(), std::max<qint64>(0, s.chequeStandsFor() - a.in));
    // The cheque held is paper of its own amount as it stands: a receivable
    // raised above it is owed, but held is only what the cheque is worth
    // beyond what came in; one typed down below it is a write-off, and
    // clearing the cheque brings what its receivables stand for as typed
    // (State::chequeMissing), so the paper counts no more than that.
    if (s.cheque && (s.kind == Kind::Cheque || s.kind == Kind::Unknown))
        a.held = std::min({open, std::max<qint64>(0, asked - a.received),
                           std::max<qint64>(0, s.whole - a.in)});
    else
        a.open = open;
    // All of it is asked, the paper held or not: a cheque's receivables
    // raised above the paper ask the raise too.
    a.asks = open;
    const bool nothingOpen =
        s.openReceivables == 0 && !(s.sale && !s.salePaid && s.receivables == 0) &&
        !(s.cheque && s.receivables == 0 && open > 0) && !(chequeRaised && open > 0);
    if (nothingOpen && !s.isEarlier && s.kind != Kind::Cash)
        a.writtenOff = std::max<qint64>(0, asked - a.in);
    // Something still open: what its documents were typed down below what
    // its closing wrote (an open instalment lowered by hand, a cheque
    // corrected down) is neither asked nor came in. A reclosing's lowering
    // takes off only what is open, so this part would otherwise still count
    // as settled. (A sale's is taken off with its debit by the lowering.)
    else if (!s.isEarlier && s.kind != Kind::Cash && !s.sale)
        a.writtenOff = std::max<qint64>(0, asked - a.in - a.open - a.held);
    return a;
}

}  // namespace Payments
