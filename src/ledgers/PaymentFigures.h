#pragma once
// Figures of a payment that several steps of the money code work out alike:
// one function each, so the closing, the reclosing and the payments' own
// files read the same figure the same way.
#include <QtGlobal>
#include <algorithm>

#include "ledgers/Payments.h"
#include "platform/PtBr.h"

namespace Payments {

// The share of `interest` that goes with `part` of `base` (in proportion,
// rounded to the cent), never more than `interest` itself. A base below one
// cent counts as one.
inline qint64 interestShare(qint64 part, qint64 interest, qint64 base) {
    return std::min(interest, PtBr::mulDivRound(part, interest, std::max<qint64>(1, base)));
}

// What was typed by hand on the payment's documents above what its closing
// charged: the larger of its amount and what its receivables stand for, with
// its discount, above what it settles of the order (`settles`) with
// `interest`. `takenOut`: money a hand edit took out of the books for its
// settled documents, which is asked again rather than raised (0 where the
// caller counts it elsewhere). Never below 0.
inline qint64 typedOnByHand(qint64 whole, qint64 receivablesWhole, qint64 discount,
                            qint64 interest, qint64 settles, qint64 takenOut) {
    return std::max<qint64>(0, std::max(whole, receivablesWhole) + discount - interest - settles -
                                   takenOut);
}
inline qint64 typedOnByHand(const State& s, qint64 settles, qint64 interest, qint64 takenOut = 0) {
    return typedOnByHand(s.whole, s.receivablesWhole, s.discount, interest, settles, takenOut);
}

}  // namespace Payments
