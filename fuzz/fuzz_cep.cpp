// The postal-code look-up's input: the key of any typed text is read only from
// a complete code of digits, and equals those digits; the look-up on such a
// text with the postal-code file closed does nothing.
#include "FuzzSupport.h"
#include "registers/Cep.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::start();
    const QString text = Fuzz::text(data, size);
    const std::optional<qint64> key = Cep::keyOf(text);
    if (key) {
        FUZZ_CHECK(text.size() == 10);
        const QString digits = text.mid(0, 2) + text.mid(3, 3) + text.mid(7, 3);
        FUZZ_CHECK(digits.toLongLong() == *key);
    }
    Cep::Address a;
    FUZZ_CHECK(Cep::lookup(text, &a) == Cep::Outcome::NotRun);
    return 0;
}
