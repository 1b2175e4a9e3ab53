#pragma once
// The receipts of the finance windows: the cash book's receipt of the entry in
// its fields and the settlement receipt of the receivable-settling dialog. Both
// are one page on the printer: the logo, "  RECIBO R$ " and the amount as the
// field shows it, the amount in words (from the exact cents of that text), the
// lines of the payment and the signature line.
#include <QString>

class PrintSurface;

namespace Receipts {

struct Receipt {
    QString amountText;      // as the field holds it ("1.234,56")
    bool showPayer = false;  // the settlement receipt names the payer
    QString payer;
    QString referenceLabel = QStringLiteral("Descrição.....: ");
    QString reference;
    QString dateText;  // written "dd/mm/yyyy" when it is a date, else as it is
    // The settlement receipt of a partial payment.
    bool partial = false;
    QString originalText;  // the receivable's total, as shown
    QString nextDueText;   // the remainder's due date, as typed
    QString logoPath;
};

// Draws the receipt and ends the document.
void ImprimeRecibo(PrintSurface& out, const Receipt& receipt);

// "VALOR" in words, upper-case, from the amount text; "" for a text that is
// not an amount above zero.
QString amountInWordsUpper(const QString& amountText);

}  // namespace Receipts
