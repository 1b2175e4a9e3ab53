/*
 * Money arithmetic in whole cents over PtBr's number parsing. Rates are held in millionths, so
 * that applying a rate is an integer PtBr::mulDivRound. The readers turn the window's texts into
 * cents or rates. planTotal feeds instalmentPlan, interestShares splits the excess of a plan's
 * rows over the amount, and the custom-plan helpers number rows, propose the next one and compute
 * the balance. No function keeps state between calls.
 */
#include "closing/PaymentPlans.h"

#include <algorithm>
#include <cmath>

#include "platform/PtBr.h"

namespace PaymentPlans {

namespace {

// A whole rate of 1 is a million millionths: "0,05" becomes 50000.
constexpr qint64 kMillion = 1000000;

}  // namespace

std::optional<qint64> readMoney(const QString& text) {
    const auto v = PtBr::parseNumber(text);
    if (!v) return std::nullopt;
    qint64 cents = 0;
    // The value is scaled to two decimals; a value that cannot be scaled, or that is below zero,
    // is not money.
    if (!PtBr::scaledUnits(*v, 2, &cents) || cents < 0) return std::nullopt;
    // "-0" reads as zero cents; a minus sign is still not money.
    if (text.trimmed().startsWith(QLatin1Char('-'))) return std::nullopt;
    return cents;
}

std::optional<qint64> readSignedMoney(const QString& text) {
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('-'))) {
        // The rest is read as plain money, so "-1.234,56" gives -123456, while "--5" fails because
        // readMoney rejects the second minus.
        const auto v = readMoney(t.mid(1));
        return v ? std::optional<qint64>(-*v) : std::nullopt;
    }
    return readMoney(t);
}

QString money(qint64 cents) { return PtBr::formatUnits(cents, 2); }

std::optional<qint64> readRate(const QString& text) {
    if (text.trimmed().isEmpty()) return 0;
    const auto v = PtBr::parseNumber(text);
    // Rates above 1000 are rejected, which keeps the result at or below 10^9 millionths; llround
    // takes the nearest millionth.
    if (!v || *v < 0 || !std::isfinite(*v) || *v > 1000.0) return std::nullopt;
    return static_cast<qint64>(std::llround(*v * kMillion));
}

qint64 maxDiscount(qint64 totalCents, qint64 rateMillionths) {
    if (totalCents <= 0 || rateMillionths <= 0) return 0;
    // For example, 10000 cents at 50000 millionths gives 10000 × 50000 / 1000000 = 500 cents.
    return PtBr::mulDivRound(totalCents, rateMillionths, kMillion);
}

qint64 planTotal(qint64 amountCents, int count, qint64 rateMillionths) {
    if (count <= 1 || rateMillionths <= 0 || amountCents <= 0) return amountCents;
    // For example, 100000 cents in 3 instalments at 0,05: 100000 + 100000 × 100000 / 1000000 =
    // 110000 cents.
    return amountCents + PtBr::mulDivRound(amountCents, rateMillionths * (count - 1), kMillion);
}

std::vector<Instalment> instalmentPlan(qint64 amountCents, int count, qint64 rateMillionths,
                                       const QDate& today) {
    count = std::clamp(count, MinInstalments, MaxInstalments);
    const qint64 total = std::max<qint64>(0, planTotal(amountCents, count, rateMillionths));
    // The share rounded half away from zero.
    qint64 share = (total * 2 + count) / (2 * count);
    // This triggers for a total such as 2 cents in 4: the share 1 would leave the last one at -1.
    // The share becomes 2 / 4 = 0, and the plan is 0, 0, 0, 2.
    if (share * (count - 1) > total) share = total / count;
    std::vector<Instalment> plan;
    plan.reserve(static_cast<size_t>(count));
    QDate due = count == 1 ? PtBr::addMonths(today, 1) : today;
    for (int k = 1; k <= count; ++k) {
        const qint64 cents = k < count ? share : total - share * (count - 1);
        plan.push_back({k, due, cents});
        // Each date is built from the previous due date, not from today.
        due = PtBr::addMonths(due, 1);
    }
    return plan;
}

std::vector<qint64> interestShares(qint64 amountCents, const std::vector<qint64>& rows) {
    std::vector<qint64> shares(rows.size(), 0);
    qint64 rest = 0;  // the rows still to share over
    for (const qint64 r : rows) rest += std::max<qint64>(0, r);
    // Negative rows count as zero, both in the sum and in the sharing.
    qint64 interest = std::max<qint64>(0, rest - std::max<qint64>(0, amountCents));
    // Each row takes its part of what is left of the interest over what is
    // left of the rows, so the last row takes what remains, and never more
    // than itself (what is left of the interest never passes what is left of
    // the rows).
    for (size_t i = 0; i < rows.size() && interest > 0 && rest > 0; ++i) {
        const qint64 row = std::max<qint64>(0, rows[i]);
        // For rows 3667, 3667 and 3666 over an amount of 10000, the interest of 1000 splits as
        // 333, then round(667 × 3667 / 7333) = 334, then the remaining 333.
        const qint64 share = std::min(row, PtBr::mulDivRound(interest, row, rest));
        shares[i] = share;
        interest -= share;
        rest -= row;
    }
    return shares;
}

QString documentText(Document d) {
    switch (d) {
        case Document::DinheiroAVista:
            return QStringLiteral("DINHEIRO À VISTA");
        case Document::DinheiroAPrazo:
            return QStringLiteral("DINHEIRO À PRAZO");
        case Document::ChequePre:
            return QStringLiteral("CHEQUE PRÉ");
    }
    // Only a value outside the three enumerators reaches this line, and it gives an empty text.
    return QString();
}

std::optional<Document> documentFromText(const QString& text) {
    for (Document d : {Document::DinheiroAVista, Document::DinheiroAPrazo, Document::ChequePre})
        if (documentText(d) == text) return d;
    return std::nullopt;
}

qint64 customBalance(qint64 amountCents, const std::vector<CustomRow>& rows) {
    qint64 balance = amountCents;
    for (const CustomRow& r : rows) balance -= r.cents;
    // No clamp is applied, so rows above the amount make the balance negative.
    return balance;
}

CustomRow nextProposal(const CustomRow& row) {
    // The proposal keeps the row's value and document; only its number and due date move on.
    CustomRow next = row;
    next.number = row.number + 1;
    next.due = PtBr::addMonths(row.due, 1);
    return next;
}

QString rowNumber(int number) {
    // Negative numbers are not padded: -3 gives "-3".
    return number >= 0 ? QString::number(number).rightJustified(2, QLatin1Char('0'))
                       : QString::number(number);
}

}  // namespace PaymentPlans
