// The masks of typed fields, typed character by character into a real line
// edit with the mask installed (as the windows do): the date, phone, money and
// model-year masks and the postal-code mask of the registers. The first byte
// picks the mask; in the rest a DEL byte (0x7F) is a Backspace and a BS byte
// (0x08) moves the caret home, so edits in the middle are tried too. No crash,
// no endless loop of change handlers, and the postal-code key of the result
// reads only a complete code.
#include <QLineEdit>

#include "FuzzSupport.h"
#include "common/Funcoes.h"
#include "registers/AddressControls.h"
#include "registers/Cep.h"

namespace {

// The registers' address fields, made the way a register window makes them.
class AddressFields : public QWidget, public Registers::AddressControls {
  public:
    AddressFields() { buildAddressFields(this, false); }
    QLineEdit* postalCode() const { return txtCEP_; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::start();
    if (size == 0) return 0;
    const int pick = data[0] % 6;
    const QString keys = Fuzz::text(data + 1, size - 1);
    QLineEdit masked;
    AddressFields address;
    QLineEdit* box = &masked;
    if (pick == 5)
        box = address.postalCode();
    else
        InstallMaskInput(box, pick);  // 0 is no mask: other modes do nothing
    for (const QChar c : keys) {
        if (c == QChar(0x7F))
            box->backspace();
        else if (c == QChar(0x08))
            box->home(false);
        else
            box->insert(QString(c));
    }
    MaskInput(box, MaskValor);  // what the money box does when it loses the focus
    const QString result = box->text();
    FUZZ_CHECK(result.size() <= box->maxLength());
    if (const std::optional<qint64> key = Cep::keyOf(result)) {
        FUZZ_CHECK(result.size() == 10);
        FUZZ_CHECK(*key >= 0 && *key <= 99999999);
    }
    return 0;
}
