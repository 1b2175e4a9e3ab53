// The amount of a receipt written out in Portuguese words. Worked in whole
// centavos so that no binary fraction changes a word.
#include <cmath>

#include "common/Funcoes.h"
#include "platform/PtBr.h"

namespace {

// Indexed by a value from 0 to 19; every word carries its trailing space, so the pieces join
// without separators.
const char* const kUnits[20] = {"",        "Um ",        "Dois ",      "Tres ",    "Quatro ",
                                "Cinco ",  "Seis ",      "Sete ",      "Oito ",    "Nove ",
                                "Dez ",    "Onze ",      "Doze ",      "Treze ",   "Quatorze ",
                                "Quinze ", "Dezesseis ", "Dezessete ", "Dezoito ", "Dezenove "};
// Indexed by the tens digit of a value from 20 to 99; values below 20 take kUnits instead, so only
// entries 2 to 9 are read.
const char* const kTens[10] = {"",           "Dez ",      "Vinte ",   "Trinta ",  "Quarenta ",
                               "Cinquenta ", "Sessenta ", "Setenta ", "Oitenta ", "Noventa "};
// Indexed by the hundreds digit; "Cento " is used only when more digits follow, because an exact
// hundred returns early.
const char* const kHundreds[10] = {"",
                                   "Cento ",
                                   "Duzentos ",
                                   "Trezentos ",
                                   "Quatrocentos ",
                                   "Quinhentos ",
                                   "Seiscentos ",
                                   "Setecentos ",
                                   "Oitocentos ",
                                   "Novecentos "};

// Words of one group of three digits (0 to 999); "" for 0.
QString groupWords(int g) {
    QString w;
    const int hundreds = g / 100;
    const int lastTwo = g % 100;
    if (hundreds > 0) {
        // An exact hundred ends here with no "e": 300 gives "Trezentos " and 100 gives "Cem ".
        if (lastTwo == 0) return QString::fromUtf8(hundreds == 1 ? "Cem " : kHundreds[hundreds]);
        w += QString::fromUtf8(kHundreds[hundreds]) + QStringLiteral("e ");
    }
    // For example, 115 gives "Cento e " followed by "Quinze ".
    if (lastTwo < 20) return w + QString::fromUtf8(kUnits[lastTwo]);
    w += QString::fromUtf8(kTens[lastTwo / 10]);
    // For example, 47 gives "Quarenta " followed by "e Sete ".
    if (lastTwo % 10 != 0) w += QStringLiteral("e ") + QString::fromUtf8(kUnits[lastTwo % 10]);
    return w;
}

// Text goes through PtBr::parseNumber, and any other type goes through QVariant's own conversion;
// an unconvertible or non-finite value gives nullopt.
std::optional<double> amountValue(const QVariant& amount) {
    if (!amount.isValid() || amount.isNull()) return std::nullopt;
    if (amount.typeId() == QMetaType::QString || amount.typeId() == QMetaType::QByteArray)
        return PtBr::parseNumber(amount.toString());
    bool ok = false;
    const double v = amount.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

QString AmountInWords(const QVariant& amount, bool money) {
    const auto value = amountValue(amount);
    // The negated comparison also rejects NaN along with zero and negative values; anything
    // refused yields an empty string.
    if (!value || !(*value > 0.0) || *value > 9999999.99) return QString();
    const qint64 cents = PtBr::toCents(*value);
    if (cents <= 0 || cents > 999999999) return QString();  // below half a centavo

    // For 1234567.89: cents is 123456789, whole 1234567, c 89, millions 1, thousands 234, units
    // 567.
    const qint64 whole = cents / 100;
    const int c = static_cast<int>(cents % 100);
    const int millions = static_cast<int>(whole / 1000000);
    const int thousands = static_cast<int>((whole / 1000) % 1000);
    const int units = static_cast<int>(whole % 1000);

    const auto centavos = [&]() {
        return groupWords(c) +
               (money ? (c == 1 ? QStringLiteral("centavo") : QStringLiteral("centavos"))
                      : QString());
    };
    // Below one real only the centavos are written: 0.50 gives "Cinquenta centavos".
    if (whole == 0) return centavos();

    QString r;
    if (millions != 0)
        r += groupWords(millions) +
             (millions == 1 ? QStringLiteral("milhão ") : QStringLiteral("milhões "));
    // A round million takes "de": 2000000 as money gives "Dois milhões de reais ".
    if (thousands == 0 && units == 0) {
        if (money) r += QStringLiteral("de ");
    } else if (thousands != 0) {
        r += groupWords(thousands) + QStringLiteral("Mil ");
    }
    r += groupWords(units);
    if (money) r += whole == 1 ? QStringLiteral("real ") : QStringLiteral("reais ");
    // For 1.05: "Um ", then "real ", then "e Cinco centavos".
    if (c != 0) r += QStringLiteral("e ") + centavos();
    return r;
}
