// The settings encoding: any text that can be encoded decodes back to itself;
// any stored text decodes without a crash, and a decoded value that was read
// without the error box encodes to a text that decodes to the same value.
#include "FuzzSupport.h"
#include "common/Funcoes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietDialogs& boxes = Fuzz::start();
    const QString text = Fuzz::text(data, size);

    bool ok = false;
    const QString encoded = EncodeSetting(text, &ok);
    if (ok) {
        const int before = boxes.boxes;
        FUZZ_CHECK(text.isEmpty() || Base64Check(encoded));
        FUZZ_CHECK(DecodeSetting(encoded) == text);
        FUZZ_CHECK(boxes.boxes == before);
    }

    const int before = boxes.boxes;
    const QString decoded = DecodeSetting(text);
    if (boxes.boxes == before) {
        bool again = false;
        const QString reencoded = EncodeSetting(decoded, &again);
        if (again) FUZZ_CHECK(DecodeSetting(reencoded) == decoded);
    }
    (void)Base64Check(text);
    (void)StripWhitespace(text);
    return 0;
}
