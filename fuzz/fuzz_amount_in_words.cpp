// The amount in words of any typed amount: no crash; a typed amount that reads
// as a number within the range gives words, the same as the number itself.
#include <cmath>

#include "FuzzSupport.h"
#include "common/Funcoes.h"
#include "platform/PtBr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::start();
    const QString text = Fuzz::text(data, size);
    const QString words = AmountInWords(QVariant(text));
    (void)AmountInWords(QVariant(text), false);
    const std::optional<double> n = PtBr::parseNumber(text);
    if (!n) {
        FUZZ_CHECK(words.isEmpty());
        return 0;
    }
    FUZZ_CHECK(words == AmountInWords(QVariant(*n)));
    if (std::isfinite(*n) && *n >= 0.01 && *n <= 9999999.99) FUZZ_CHECK(!words.isEmpty());
    if (size >= 8) {
        // The raw bytes as a double: NaN, infinities, denormals.
        double raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        (void)AmountInWords(QVariant(raw));
    }
    return 0;
}
