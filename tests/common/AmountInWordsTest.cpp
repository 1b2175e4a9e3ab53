/*
 * Checks AmountInWords against expected Portuguese wordings of amounts in reais and centavos. One
 * value-parameterized fixture runs Words pairs from three suites: receipt amounts given as doubles
 * or as Brazilian-notation strings, sums of binary fractions near a centavo boundary, and inputs
 * expected to give an empty string. Two plain tests check word spacing and the effect of passing
 * false as the second argument.
 */
#include <gtest/gtest.h>

#include <QVariant>

#include "common/Funcoes.h"

namespace {

// A QVariant input lets one suite mix doubles, QStrings and an empty variant, each paired with its
// expected UTF-8 text.
struct Words {
    QVariant amount;
    const char* text;
};

// Without PrintTo, googletest would label a failing case with the struct's raw bytes. It sits in
// the same namespace as Words so that argument-dependent lookup finds it.
void PrintTo(const Words& w, std::ostream* os) { *os << w.amount.toString().toStdString(); }

class AmountInWordsCases : public ::testing::TestWithParam<Words> {};

TEST_P(AmountInWordsCases, WritesTheAmountOut) {
    // fromUtf8 is needed because expected texts such as "milhão" and "milhões" contain non-ASCII
    // characters.
    EXPECT_EQ(AmountInWords(GetParam().amount), QString::fromUtf8(GetParam().text));
}

// Texts without centavos end in a trailing space, as in "Um real ". An exact number of millions
// takes "de reais", while 1000001 gives "Um milhão Um reais ".
INSTANTIATE_TEST_SUITE_P(
    Receipts, AmountInWordsCases,
    ::testing::Values(
        Words{1.0, "Um real "}, Words{2.0, "Dois reais "}, Words{0.01, "Um centavo"},
        Words{0.10, "Dez centavos"}, Words{0.50, "Cinquenta centavos"},
        Words{3.01, "Tres reais e Um centavo"}, Words{21.0, "Vinte e Um reais "},
        Words{30.0, "Trinta reais "}, Words{100.0, "Cem reais "}, Words{101.0, "Cento e Um reais "},
        Words{110.0, "Cento e Dez reais "}, Words{115.0, "Cento e Quinze reais "},
        Words{120.0, "Cento e Vinte reais "}, Words{200.0, "Duzentos reais "},
        Words{999.0, "Novecentos e Noventa e Nove reais "}, Words{1000.0, "Um Mil reais "},
        Words{1100.0, "Um Mil Cem reais "}, Words{2001.0, "Dois Mil Um reais "},
        Words{2001.01, "Dois Mil Um reais e Um centavo"},
        Words{1234.56, "Um Mil Duzentos e Trinta e Quatro reais e Cinquenta e Seis centavos"},
        Words{1000000.0, "Um milhão de reais "}, Words{1000001.0, "Um milhão Um reais "},
        Words{1500000.0, "Um milhão Quinhentos Mil reais "},
        Words{2000000.50, "Dois milhões de reais e Cinquenta centavos"},
        Words{9999999.99,
              "Nove milhões Novecentos e Noventa e Nove Mil Novecentos e Noventa e Nove "
              "reais e Noventa e Nove centavos"},
        // Texts in the Brazilian notation, as the receipts pass their fields.
        Words{QString("1.234,56"),
              "Um Mil Duzentos e Trinta e Quatro reais e Cinquenta e Seis centavos"},
        Words{QString("2.000.000,50"), "Dois milhões de reais e Cinquenta centavos"},
        Words{QString("0,01"), "Um centavo"}));

// Sums of binary fractions that a single-precision or truncating conversion
// would turn into the wrong centavo.
INSTANTIATE_TEST_SUITE_P(
    ExactToTheCentavo, AmountInWordsCases,
    ::testing::Values(Words{0.1 + 0.2, "Trinta centavos"}, Words{1.005, "Um real e Um centavo"},
                      Words{4.35, "Quatro reais e Trinta e Cinco centavos"},
                      Words{9999999.985,
                            "Nove milhões Novecentos e Noventa e Nove Mil Novecentos e Noventa e "
                            "Nove reais e Noventa e Nove centavos"},
                      Words{1234567.89,
                            "Um milhão Duzentos e Trinta e Quatro Mil Quinhentos e "
                            "Sessenta e Sete reais e Oitenta e Nove centavos"}));

// Each input here, whether empty, zero, negative, non-numeric, at or above ten million, or below
// one centavo, expects an empty string.
INSTANTIATE_TEST_SUITE_P(Refused, AmountInWordsCases,
                         ::testing::Values(Words{QVariant(), ""}, Words{0.0, ""}, Words{-5.0, ""},
                                           Words{QString("-1,00"), ""}, Words{QString("abc"), ""},
                                           Words{QString(""), ""}, Words{10000000.0, ""},
                                           Words{QString("10.000.000,00"), ""},
                                           Words{9999999.991, ""}, Words{0.004, ""}));

}  // namespace

TEST(AmountInWords, EveryWordIsFollowedByExactlyOneSpace) {
    for (double v : {1.0, 21.0, 101.01, 1234.56, 1000000.0, 2000000.5, 9999999.99}) {
        const QString t = AmountInWords(v);
        // A trailing space is allowed, but a doubled or leading space is not.
        EXPECT_FALSE(t.contains("  ")) << t.toStdString();
        EXPECT_FALSE(t.startsWith(' ')) << t.toStdString();
    }
}

TEST(AmountInWords, WithoutTheMoneyFlagLeavesTheUnitWordsOut) {
    // With false, the unit words drop out, but the " e " before the centavo part stays, and an
    // exact million loses its "de".
    EXPECT_EQ(AmountInWords(1234.56, false),
              "Um Mil Duzentos e Trinta e Quatro e Cinquenta e Seis ");
    EXPECT_EQ(AmountInWords(1000000.0, false), "Um milhão ");
    EXPECT_EQ(AmountInWords(0.01, false), "Um ");
}
