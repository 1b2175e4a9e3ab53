// The tax-number checks and the document formatting on any typed text: no
// crash; only the digits count for a verdict (the formatted number has the
// same verdict as its digits); formatting then stripping gives the digits back.
#include "FuzzSupport.h"
#include "common/Funcoes.h"

namespace {

QString digitsOf(const QString& s) {
    QString d;
    for (const QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) d += c;
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::start();
    const QString text = Fuzz::text(data, size);
    const QString cpf = CheckCPF(text);
    const QString cnpj = CheckCNPJ(text);
    const QString digits = digitsOf(text);
    FUZZ_CHECK(CheckCPF(digits) == cpf);
    FUZZ_CHECK(CheckCNPJ(digits) == cnpj);

    const QVariant stripped = FormatDocNumber(text, true);
    const QVariant formatted = FormatDocNumber(text, false);
    FUZZ_CHECK(text.isEmpty() == stripped.isNull());
    if (digits.size() == 11 || digits.size() == 14) {
        const QString shown = FormatDocNumber(digits, false).toString();
        FUZZ_CHECK(FormatDocNumber(shown, true).toString() == digits);
        FUZZ_CHECK(CheckCPF(shown) == CheckCPF(digits));
        FUZZ_CHECK(CheckCNPJ(shown) == CheckCNPJ(digits));
    }
    (void)formatted;
    return 0;
}
