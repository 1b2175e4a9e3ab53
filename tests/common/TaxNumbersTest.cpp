#include <gtest/gtest.h>

#include "common/Funcoes.h"

namespace {

struct Verdict {
    const char* number;
    const char* cpf;
    const char* cnpj;
};

void PrintTo(const Verdict& v, std::ostream* os) { *os << '"' << v.number << '"'; }

class TaxNumberCases : public ::testing::TestWithParam<Verdict> {};

TEST_P(TaxNumberCases, GivesTheVerdictText) {
    const QString number = QString::fromUtf8(GetParam().number);
    EXPECT_EQ(CheckCPF(number), QString::fromUtf8(GetParam().cpf));
    EXPECT_EQ(CheckCNPJ(number), QString::fromUtf8(GetParam().cnpj));
}

const char* const kCpf11 = "É Necessário um CPF com 11 Dígitos";
const char* const kCnpj14 = "É obrigatório o CNPJ com 14 dígitos";

INSTANTIATE_TEST_SUITE_P(Numbers, TaxNumberCases,
                         ::testing::Values(
                             // Valid CPFs, typed with and without punctuation, with stray letters.
                             Verdict{"52998224725", "CPF Válido", kCnpj14},
                             Verdict{"529.982.247-25", "CPF Válido", kCnpj14},
                             Verdict{" 529 982 247 25 X", "CPF Válido", kCnpj14},
                             Verdict{"111.444.777-35", "CPF Válido", kCnpj14},
                             // A wrong first or second check digit.
                             Verdict{"529.982.247-35", "CPF Inválido", kCnpj14},
                             Verdict{"529.982.247-26", "CPF Inválido", kCnpj14},
                             // Only the all-zero number is refused outright; repeated other digits
                             // pass both check digits.
                             Verdict{"00000000000", "CPF Inválido", kCnpj14},
                             Verdict{"11111111111", "CPF Válido", kCnpj14},
                             Verdict{"999.999.999-99", "CPF Válido", kCnpj14},
                             // Valid CNPJs.
                             Verdict{"11.222.333/0001-81", kCpf11, "CNPJ válido"},
                             Verdict{"11222333000181", kCpf11, "CNPJ válido"},
                             // Last digit off by one, first check digit wrong, all zeros.
                             Verdict{"11.222.333/0001-82", kCpf11, "CNPJ inválido"},
                             Verdict{"11.222.333/0001-71", kCpf11, "CNPJ inválido"},
                             Verdict{"00.000.000/0000-00", kCpf11, "CNPJ Inválido"},
                             // Wrong lengths and no digits at all.
                             Verdict{"", kCpf11, kCnpj14}, Verdict{"ABC.DEF", kCpf11, kCnpj14},
                             Verdict{"5299822472", kCpf11, kCnpj14},
                             Verdict{"529982247250", kCpf11, kCnpj14},
                             Verdict{"' OR 'A'='A", kCpf11, kCnpj14}));

}  // namespace

TEST(TaxNumbers, ValidTextsAreTheOnesCallersCompareWith) {
    EXPECT_EQ(CheckCPF("52998224725"), CpfValido);
    EXPECT_EQ(CheckCNPJ("11222333000181"), CnpjValido);
}
