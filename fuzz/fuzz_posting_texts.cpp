// The one parser of the description texts that carry an order number: any
// text parses without a crash; a text it reads as an order's, written again by
// the writer of its kind, reads back the same; the writers' texts of numbers
// taken from the input read back whole.
#include <cstring>

#include "FuzzSupport.h"
#include "ledgers/PostingTexts.h"

namespace {

using PostingTexts::Kind;

// The text the writers give for a parsed description (without its prefix).
QString rewrite(const PostingTexts::Parsed& p) {
    switch (p.kind) {
        case Kind::CashSale:
            return PostingTexts::cashSale(p.order);
        case Kind::Discount:
            return PostingTexts::discount(p.order);
        case Kind::PostDatedCheque:
            return PostingTexts::postDatedCheque(p.cheque, p.order);
        case Kind::BookletInstalment:
            return PostingTexts::bookletInstalment(p.order, p.instalment);
        case Kind::InstalmentCheque:
            return PostingTexts::instalmentCheque(p.cheque, p.order, p.instalment);
        case Kind::AccountDebit:
            return PostingTexts::accountDebit(p.order);
        case Kind::CustomCash:
            return PostingTexts::customCash(p.order, p.instalment);
        case Kind::CustomAccountDebit:
            return PostingTexts::customAccountDebit(p.order, p.instalment);
        case Kind::CustomPending:
            return PostingTexts::customPending(p.client, p.order, p.instalment, 1000000);
        case Kind::CustomCheque:
            return PostingTexts::customCheque(p.client, p.cheque, p.order, p.instalment, 1000000);
        case Kind::ClearedCheque:
            return PostingTexts::clearedCheque(p.cheque, p.order);
        case Kind::StockSale:
            return PostingTexts::stockSale(p.order);
        case Kind::PartialRemainder:
            return PostingTexts::partialRemainder(p.order);
        case Kind::None:
            break;
    }
    return QString();
}

// `b` was written from `a`: the writers store the name trimmed.
bool same(const PostingTexts::Parsed& a, const PostingTexts::Parsed& b) {
    return a.kind == b.kind && a.order == b.order && a.cheque == b.cheque &&
           a.instalment == b.instalment && a.client.trimmed() == b.client;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::start();
    const QString text = Fuzz::text(data, size);
    const PostingTexts::Parsed p = PostingTexts::parse(text);
    if (p.isOrder()) {
        const PostingTexts::Parsed again = PostingTexts::parse(rewrite(p));
        FUZZ_CHECK(same(p, again));
        (void)PostingTexts::parse(PostingTexts::partialPayment(text));
        (void)PostingTexts::parse(PostingTexts::accountPayment(text));
    }

    if (size >= 12) {
        // Numbers from the input's bytes, written then read back.
        quint32 order = 0, cheque = 0;
        std::memcpy(&order, data, 4);
        std::memcpy(&cheque, data + 4, 4);
        const int instalment = data[8] % 100;
        const QString client = Fuzz::text(data + 12, size - 12);
        FUZZ_CHECK(PostingTexts::parse(PostingTexts::cashSale(order)).order == order);
        FUZZ_CHECK(PostingTexts::parse(PostingTexts::accountDebit(order)).order == order);
        const PostingTexts::Parsed ch =
            PostingTexts::parse(PostingTexts::instalmentCheque(cheque, order, instalment));
        FUZZ_CHECK(ch.order == order && ch.cheque == cheque && ch.instalment == instalment);
        const PostingTexts::Parsed pend =
            PostingTexts::parse(PostingTexts::customPending(client, order, instalment));
        FUZZ_CHECK(pend.order == order && pend.instalment == instalment);
        const PostingTexts::Parsed pay = PostingTexts::parse(PostingTexts::accountPayment(
            PostingTexts::customCheque(client, cheque, order, instalment)));
        FUZZ_CHECK(pay.order == order && pay.cheque == cheque && pay.accountPayment);
    }
    return 0;
}
