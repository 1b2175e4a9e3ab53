// The check digits of the Brazilian tax numbers (modulus 11). Only the digits
// of the typed number count, so punctuation, spaces and letters are ignored.
#include <array>

#include "common/Funcoes.h"

namespace {

// Keeps only the ASCII digits, in order: "123.456.789-09" gives eleven digits, and the callers'
// length checks count these alone.
QVector<int> digitsOf(const QString& number) {
    QVector<int> d;
    for (const QChar c : number) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') d << (u - u'0');
    }
    return d;
}

// The check digit for the first weights.size() digits.
template <std::size_t N>
int checkDigit(const QVector<int>& d, const std::array<int, N>& weights) {
    // Takes the weighted sum modulo 11, with remainders 0 and 1 giving 0. For 111.444.777-35,
    // weights 10..2 sum to 162, 162 % 11 = 8, so the digit is 3. The caller must supply at least N
    // digits.
    int s = 0;
    for (std::size_t i = 0; i < N; ++i) s += weights[i] * d[static_cast<int>(i)];
    const int r = s % 11;
    return r < 2 ? 0 : 11 - r;
}

// An all-zero number passes both check digits, because every sum is 0, so it is refused here.
bool allZero(const QVector<int>& d) {
    for (int v : d)
        if (v != 0) return false;
    return true;
}

}  // namespace

QString CheckCPF(const QString& number) {
    const QVector<int> d = digitsOf(number);
    if (d.size() != 11) return QStringLiteral("É Necessário um CPF com 11 Dígitos");
    if (allZero(d)) return QStringLiteral("CPF Inválido");
    // The second digit weighs ten digits, the first check digit included: 204 % 11 = 6 gives 5.
    if (checkDigit(d, std::array<int, 9>{10, 9, 8, 7, 6, 5, 4, 3, 2}) != d[9])
        return QStringLiteral("CPF Inválido");
    if (checkDigit(d, std::array<int, 10>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) != d[10])
        return QStringLiteral("CPF Inválido");
    return CpfValido;
}

QString CheckCNPJ(const QString& number) {
    const QVector<int> d = digitsOf(number);
    if (d.size() != 14) return QStringLiteral("É obrigatório o CNPJ com 14 dígitos");
    if (allZero(d)) return QStringLiteral("CNPJ Inválido");
    // The CNPJ weights restart at 9 after reaching 2.
    if (checkDigit(d, std::array<int, 12>{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) != d[12])
        return QStringLiteral("CNPJ inválido");
    if (checkDigit(d, std::array<int, 13>{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) != d[13])
        return QStringLiteral("CNPJ inválido");
    return CnpjValido;
}
