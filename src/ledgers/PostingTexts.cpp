#include "ledgers/PostingTexts.h"

#include <QRegularExpression>

namespace PostingTexts {

namespace {

// "0000": four digits, a longer code in full.
QString code(qint64 value) { return QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0')); }
QString instalmentText(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The first `n` characters, never half of a character outside the basic plane
// (an emoji in a name): a cut pair would no longer be text the parser reads.
QString leftWhole(const QString& text, qsizetype n) {
    QString cut = text.left(n);
    if (cut.size() < text.size() && !cut.isEmpty() && cut.back().isHighSurrogate()) cut.chop(1);
    return cut;
}

// `head` + name + `tail`, with the name cut so that the whole fits `maxLength`.
QString withName(const QString& head, const QString& name, const QString& tail, int maxLength) {
    const int room = maxLength - int(head.size()) - int(tail.size());
    QString kept = name.trimmed();
    if (room <= 0)
        kept.clear();
    else if (kept.size() > room)
        kept = leftWhole(kept, room).trimmed();
    return head + kept + tail;
}

// A text too long for the column with its prefix is cut at its end, except a
// custom-plan text, whose name is shortened instead so that the tail the
// readers parse stays whole.
QString prefixed(const QString& prefix, const QString& text, int maxLength) {
    const QString whole = prefix + text;
    if (whole.size() <= maxLength) return whole;
    const Parsed p = parse(text);
    const int room = maxLength - int(prefix.size());
    if (!p.partialPayment && !p.accountPayment) {
        if (p.kind == Kind::CustomPending)
            return prefix + customPending(p.client, p.order, p.instalment, room);
        if (p.kind == Kind::CustomCheque)
            return prefix + customCheque(p.client, p.cheque, p.order, p.instalment, room);
    }
    return leftWhole(whole, maxLength);
}

struct Rule {
    Kind kind;
    QRegularExpression pattern;
    QString lead;    // the text the pattern begins with (checked first: cheap)
    int order;       // capture group of the order number
    int cheque;      // 0: none
    int instalment;  // 0: none
    int client;      // 0: none
};

const std::vector<Rule>& rules() {
    // Numbers are read whole: \d+ anchored on both sides, so 12345 is never
    // read as 1234 or 2345. The custom-plan texts are matched from their tail
    // because the name before it may hold anything, a line break included.
    static const std::vector<Rule> list = [] {
        auto re = [](const char* p) {
            return QRegularExpression(QString::fromUtf8(p),
                                      QRegularExpression::UseUnicodePropertiesOption |
                                          QRegularExpression::DotMatchesEverythingOption);
        };
        return std::vector<Rule>{
            {Kind::CustomPending, re("^O\\.S\\. PENDENTE: (.*) - Nº (\\d+)-(\\d+)$"),
             QStringLiteral("O.S. PENDENTE: "), 2, 0, 3, 1},
            {Kind::CashSale, re("^O\\.S\\. (\\d+)$"), QStringLiteral("O.S. "), 1, 0, 0, 0},
            {Kind::CustomCash, re("^O\\.S\\. (\\d+) Parcela (\\d+)$"), QStringLiteral("O.S. "), 1,
             0, 2, 0},
            {Kind::Discount, re("^DESCONTO DA O\\.S\\. (\\d+)$"),
             QStringLiteral("DESCONTO DA O.S. "), 1, 0, 0, 0},
            {Kind::InstalmentCheque, re("^CHEQUE CÓD (\\d+)/(\\d+)-(\\d+)$"),
             QStringLiteral("CHEQUE CÓD "), 2, 1, 3, 0},
            {Kind::BookletInstalment, re("^CARNÊ Nº (\\d+)-(\\d+)$"), QStringLiteral("CARNÊ Nº "),
             1, 0, 2, 0},
            {Kind::AccountDebit, re("^ORDEM SERVIÇO Nº (\\d+)$"),
             QStringLiteral("ORDEM SERVIÇO Nº "), 1, 0, 0, 0},
            {Kind::CustomAccountDebit, re("^ORDEM SERVIÇO Nº (\\d+) PARCELA (\\d+)$"),
             QStringLiteral("ORDEM SERVIÇO Nº "), 1, 0, 2, 0},
            {Kind::CustomCheque, re("^CHEQUE: (.*) - CÓD (\\d+)/(\\d+)-(\\d+)$"),
             QStringLiteral("CHEQUE: "), 3, 2, 4, 1},
            {Kind::ClearedCheque, re("^CHEQUE CÓD (\\d+)/(\\d+)$"), QStringLiteral("CHEQUE CÓD "),
             2, 1, 0, 0},
            {Kind::StockSale, re("^VENDA O\\.S\\. (\\d+)$"), QStringLiteral("VENDA O.S. "), 1, 0, 0,
             0},
            {Kind::PartialRemainder, re("^PAG\\. PARCIAL O\\.S\\.: (\\d+)$"),
             QStringLiteral("PAG. PARCIAL O.S.: "), 1, 0, 0, 0},
        };
    }();
    return list;
}

const QString kPartial = QStringLiteral("P.P. ");
const QString kPayment = QStringLiteral("PAGAMENTO: ");

}  // namespace

QString cashSale(qint64 order) { return QStringLiteral("O.S. ") + code(order); }
QString discount(qint64 order) { return QStringLiteral("DESCONTO DA O.S. ") + code(order); }
QString clearedCheque(qint64 cheque, qint64 order) {
    return QStringLiteral("CHEQUE CÓD ") + code(cheque) + QLatin1Char('/') + code(order);
}
QString postDatedCheque(qint64 cheque, qint64 order) {
    return QStringLiteral("CHEQUE CÓD ") + code(cheque) + QLatin1Char('/') + code(order) +
           QStringLiteral("-00");
}
QString bookletInstalment(qint64 order, int instalment) {
    return QStringLiteral("CARNÊ Nº ") + code(order) + QLatin1Char('-') +
           instalmentText(instalment);
}
QString instalmentCheque(qint64 cheque, qint64 order, int instalment) {
    return QStringLiteral("CHEQUE CÓD ") + code(cheque) + QLatin1Char('/') + code(order) +
           QLatin1Char('-') + instalmentText(instalment);
}
QString accountDebit(qint64 order) { return QStringLiteral("ORDEM SERVIÇO Nº ") + code(order); }
QString customCash(qint64 order, int instalment) {
    return cashSale(order) + QStringLiteral(" Parcela ") + instalmentText(instalment);
}
QString customAccountDebit(qint64 order, int instalment) {
    return accountDebit(order) + QStringLiteral(" PARCELA ") + instalmentText(instalment);
}
QString customPending(const QString& client, qint64 order, int instalment, int maxLength) {
    return withName(
        QStringLiteral("O.S. PENDENTE: "), client,
        QStringLiteral(" - Nº ") + code(order) + QLatin1Char('-') + instalmentText(instalment),
        maxLength);
}
QString customCheque(const QString& client, qint64 cheque, qint64 order, int instalment,
                     int maxLength) {
    return withName(QStringLiteral("CHEQUE: "), client,
                    QStringLiteral(" - CÓD ") + code(cheque) + QLatin1Char('/') + code(order) +
                        QLatin1Char('-') + instalmentText(instalment),
                    maxLength);
}
QString stockSale(qint64 order) { return QStringLiteral("VENDA O.S. ") + code(order); }
QString partialRemainder(qint64 order) {
    return QStringLiteral("PAG. PARCIAL O.S.: ") + code(order);
}
bool isPartialRemainder(const QString& text) {
    // A remainder of no order is written "PAG. PARCIAL O.S.: " alone.
    return parse(text).kind == Kind::PartialRemainder ||
           text.trimmed() == QStringLiteral("PAG. PARCIAL O.S.:");
}

QString partialPayment(const QString& receivable, int maxLength) {
    return prefixed(kPartial, receivable, maxLength);
}
QString accountPayment(const QString& receivable, int maxLength) {
    return prefixed(kPayment, receivable, maxLength);
}

QString fitToColumn(const QString& description, int width) {
    if (description.size() <= width) return description;
    // The name text begins at the first of its leads that reads as one; what
    // stands before it (a settlement's or a reversal's prefix) is kept whole.
    static const QString leads[] = {QStringLiteral("O.S. PENDENTE: "), QStringLiteral("CHEQUE: ")};
    for (qsizetype at = 0; at < description.size(); ++at) {
        for (const QString& lead : leads) {
            if (!QStringView(description).mid(at).startsWith(lead)) continue;
            const Parsed p = parse(description.mid(at));
            const QString head = description.left(at);
            const int room = width - int(head.size());
            QString fitted;
            if (p.kind == Kind::CustomPending)
                fitted = head + customPending(p.client, p.order, p.instalment, room);
            else if (p.kind == Kind::CustomCheque)
                fitted = head + customCheque(p.client, p.cheque, p.order, p.instalment, room);
            else
                continue;
            if (fitted.size() <= width) return fitted;
            return leftWhole(description, width);
        }
    }
    return leftWhole(description, width);
}

Parsed parse(const QString& description) {
    Parsed result;
    QString text = description;
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    if (text.startsWith(kPartial)) {
        result.partialPayment = true;
        text = text.mid(kPartial.size());
    } else if (text.startsWith(kPayment)) {
        result.accountPayment = true;
        text = text.mid(kPayment.size());
    }
    for (const Rule& rule : rules()) {
        if (!text.startsWith(rule.lead)) continue;
        const QRegularExpressionMatch m = rule.pattern.match(text);
        if (!m.hasMatch()) continue;
        bool ok = false;
        const qint64 order = m.captured(rule.order).toLongLong(&ok);
        if (!ok) continue;  // more digits than a code can hold
        if (rule.cheque) {
            const qint64 cheque = m.captured(rule.cheque).toLongLong(&ok);
            if (!ok) continue;
            result.cheque = cheque;
        }
        if (rule.instalment) {
            const int n = m.captured(rule.instalment).toInt(&ok);
            if (!ok) continue;
            result.instalment = n;
        }
        if (rule.client) result.client = m.captured(rule.client);
        result.order = order;
        result.kind = rule.kind;
        if (rule.kind == Kind::InstalmentCheque && result.instalment == 0)
            result.kind = Kind::PostDatedCheque;
        return result;
    }
    return Parsed{};
}

}  // namespace PostingTexts
