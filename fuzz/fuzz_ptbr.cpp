// The pt-BR number and date parsers on any typed text: no crash, the yes/no
// forms agree with the parsers, a parsed number shown as money reads back as
// the same cents (and the fast money writer gives the same text), a parsed date
// shown reads back as the same date.
#include <cmath>

#include "FuzzSupport.h"
#include "platform/PtBr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::start();
    const QString text = Fuzz::text(data, size);

    const std::optional<double> n = PtBr::parseNumber(text);
    FUZZ_CHECK(PtBr::isNumeric(text) == n.has_value());
    if (n && std::isfinite(*n) && std::fabs(*n) < 1e12) {
        const double v = *n;
        const QString shown = PtBr::money(v);
        const std::optional<double> back = PtBr::parseNumber(shown);
        FUZZ_CHECK(back.has_value());
        FUZZ_CHECK(PtBr::toCents(*back) == PtBr::toCents(PtBr::roundCents(v)));
        char buf[32];
        const int len = PtBr::writeMoney(v, buf);
        if (len >= 0) FUZZ_CHECK(QString::fromLatin1(buf, len) == PtBr::money(PtBr::roundCents(v)));
        qint64 units = 0;
        if (PtBr::scaledUnits(v, 3, &units)) {
            const std::optional<double> q = PtBr::parseNumber(PtBr::formatUnits(units, 3));
            FUZZ_CHECK(q.has_value());
            FUZZ_CHECK(std::fabs(*q - v) <= 0.0005 + std::fabs(v) * 1e-12);
        }
    }
    (void)PtBr::val(text);

    const std::optional<QDate> d = PtBr::parseDate(text);
    FUZZ_CHECK(PtBr::isDate(text) == d.has_value());
    if (d) {
        FUZZ_CHECK(d->isValid());
        FUZZ_CHECK(PtBr::parseDate(PtBr::date(*d)) == d);
        FUZZ_CHECK(PtBr::fromDb(PtBr::toDbDate(*d)).value_or(QDateTime()).date() == *d);
    }
    (void)PtBr::upper(text);
    (void)PtBr::fromDb(text);
    return 0;
}
