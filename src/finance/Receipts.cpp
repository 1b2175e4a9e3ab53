/*
 * Prints a receipt onto a PrintSurface in one pass. It sets the page up, draws the logo and the
 * bold amount heading at the top right, writes the detail lines in 10-point type from 4 cm down,
 * then the signature rule, and ends the document.
 */
#include "finance/Receipts.h"

#include "common/Funcoes.h"
#include "platform/PrintSurface.h"
#include "platform/PtBr.h"

namespace Receipts {

QString amountInWordsUpper(const QString& amountText) {
    return PtBr::upper(AmountInWords(QVariant(amountText.trimmed()), true));
}

void ImprimeRecibo(PrintSurface& out, const Receipt& r) {
    out.setColorMode(2);
    out.setFontName(QStringLiteral("Courier New"));
    out.setFontSize(12);
    // Set before any placement, so the logo box (x 0, y 1, 12 by 3.5) and the heading's position
    // (x 12, y 2) are read as centimetres.
    out.setScaleMode(PrintSurface::Scale::Centimetres);
    out.paintPicture(r.logoPath, 0, 1, 12, 3.5);

    out.setFontSize(18);
    out.setFontBold(true);
    out.setCurrentY(2);
    out.setCurrentX(12);
    out.print(QStringLiteral("  RECIBO R$ ") + r.amountText);
    // Kept at x 12 so the note sits under the heading, in smaller type.
    if (r.partial) {
        out.setFontSize(10);
        out.setCurrentX(12);
        out.print(QStringLiteral("    PAGAMENTO PARCIAL"));
    }
    out.setFontBold(false);
    out.setCurrentY(4);
    out.setFontSize(10);
    out.print(QStringLiteral(" "));
    out.print(QStringLiteral(" "));
    if (r.showPayer) out.print(QStringLiteral("Nome..........: ") + r.payer);
    out.print(QStringLiteral("Valor Extenso.: ") + amountInWordsUpper(r.amountText));
    if (r.partial) out.print(QStringLiteral("Valor Original: ") + r.originalText);
    out.print(r.referenceLabel + r.reference);
    const auto date = PtBr::parseDate(r.dateText);
    const QString dateText = date ? PtBr::date(*date) : r.dateText;
    if (r.partial)
        out.print(QStringLiteral("Data..........: ") + dateText +
                  QStringLiteral("      NOVA DATA PAGAMENTO....: ") + r.nextDueText);
    else
        out.print(QStringLiteral("Data..........: ") + dateText);
    // The five blank lines leave room to sign above the rule.
    for (int i = 0; i < 5; ++i) out.print(QStringLiteral(" "));
    out.print(PadCentre(QString(44, u'_'), 96));
    out.print(PadCentre(QStringLiteral("ASSINATURA"), 96));
    out.endDoc();
}

}  // namespace Receipts
