/*
 * Turns stored dates and amounts into the texts the finance lists show and reads typed amounts
 * back into whole cents. The QString helpers serve lists filled with string rows. The append
 * helpers write the same texts as UTF-8 bytes straight into a TextTable. selectCode finds a row by
 * the "0000" text of its code.
 */
#include "platform/ListTexts.h"

#include <QApplication>
#include <QStyle>
#include <cmath>

#include "platform/ListView.h"
#include "platform/PtBr.h"

namespace ListTexts {

QString date(QStringView s) {
    // "yyyy-MM-dd..." -> "dd/MM/yyyy" without parsing a date object per row.
    if (s.size() < 10 || s[4] != u'-' || s[7] != u'-') return QString();
    // A ten-character buffer of slashes gets its digits copied in at positions 0-1, 3-4 and 6-9,
    // so "abcd-ef-gh..." becomes "gh/ef/abcd".
    QString out(10, u'/');
    out[0] = s[8];
    out[1] = s[9];
    out[3] = s[5];
    out[4] = s[6];
    for (int i = 0; i < 4; ++i) out[6 + i] = s[i];
    return out;
}

QString date(const QVariant& stored) {
    if (stored.isNull()) return QString();
    return date(QStringView(stored.toString()));
}

QString money(qint64 cents) { return PtBr::formatUnits(cents, 2); }

// Rounding after the multiplication absorbs the binary error of a real: 0.29 * 100.0 is
// 28.999999999999996, which llround makes 29.
qint64 cents(double stored) { return std::llround(stored * 100.0); }

qint64 cents(const QVariant& stored) {
    if (stored.isNull()) return 0;
    return cents(stored.toDouble());
}

QString moneyOrBlank(const QVariant& stored) {
    if (stored.isNull()) return QStringLiteral(" ");
    return money(cents(stored));
}

std::optional<qint64> parseAmount(const QString& text) {
    const std::optional<double> v = PtBr::parseNumber(text);
    if (!v || !std::isfinite(*v) || *v < 0) return std::nullopt;
    const qint64 c = std::llround(*v * 100.0);
    // 10^11 cents is 1,000,000,000.00, so anything accepted here fits in ten characters.
    if (c >= 100000000000LL) return std::nullopt;
    return c;
}

void appendDate(TextTable& table, QByteArrayView s) {
    if (s.size() < 10 || s[4] != '-' || s[7] != '-') {
        table.appendEmpty();
        return;
    }
    // The same rearrangement as date(QStringView), done on bytes so that no QString is made.
    const char out[10] = {s[8], s[9], '/', s[5], s[6], '/', s[0], s[1], s[2], s[3]};
    table.append(QByteArrayView(out, 10));
}

void appendMoney(TextTable& table, qint64 cents) {
    char buf[32];
    // writeUnits fills buf, and its result is taken as the number of bytes written.
    table.append(QByteArrayView(buf, PtBr::writeUnits(cents, 2, buf)));
}

void appendCode(TextTable& table, qint64 code) {
    char buf[32];
    table.append(QByteArrayView(buf, PtBr::writeCode(code, buf)));
}

void selectCode(ListView* list, qint64 code) {
    const QString text = PtBr::code(code);
    // List rows are counted from 1, so the loop runs to count() inclusive.
    for (int i = 1; i <= list->count(); ++i) {
        if (list->text(i, 0) == text) {
            list->setSelectedIndex(i);
            list->ensureVisible(i);
            return;
        }
    }
    // Row 0 is no row, so this clears both the selection and the current row.
    list->setSelectedIndex(0);
}

QIcon orderIcon() { return QApplication::style()->standardIcon(QStyle::SP_FileIcon); }

}  // namespace ListTexts
