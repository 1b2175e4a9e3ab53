#pragma once
// The printed quote: one document that the three quote windows print from
// their own controls, in the three layouts of the printed service order.
// The body (header lines, item table, total, observation, payment options,
// closing lines) is the same in every layout; the page head and foot and the
// paging are the layout's.
//
// Everything here takes plain values, so tests compare the printed lines on
// a recorder without a window.
#include <QString>
#include <QStringList>
#include <QVector>

class PrintSurface;

namespace QuotePrint {

// What a window supplies.
struct Document {
    QString number;  // the quote number as typed or stored ("" for none)
    QString date;    // "dd/mm/yyyy"
    QString codCliente, nome, fone, marca, ano;
    QVector<QStringList> rows;  // item rows (LinhaItem)
    QString total;              // money text "###,##0.00"
    QString obs;
};

// The settings the printout reads ([Orcamento] and [Config]), as texts.
struct Settings {
    QString p1, p2, p3, p4, p5, parcelas, texto1, texto2;
    QString desconto, juros;
    QString nomeEmpresa, endereco, bairro, telefone;
};
// Reads them from config.ini now (decoded).
Settings readSettings();

// The title: "ORÇAMENTO Nº 0042", or "ORÇAMENTO" without a number.
QString title(const QString& number);

// The payment-options lines for a total in cents (no heading, no blank
// lines): the cash line, the 30-day line and the instalment lines. Every
// amount is computed in whole cents and rounded once (half away from zero).
QStringList paymentLines(qint64 totalCents, const Settings& s);

// Rows per page in layouts 2 and 3: at most 40 on the first page and 45 on
// each further one, and never more than the page holds above the rest of the
// body and the foot (a row that would pass the printable area goes on to the
// next page).
inline constexpr int FirstPageRows = 40;
inline constexpr int NextPageRows = 45;

// Draws the whole document in `layout` (1 to 3) on `out` with the page
// engine of the printed orders (OrderPage): every page, the new pages
// between them, and the end of the document. Returns the number of pages.
int draw(PrintSurface& out, int layout, const Document& doc, const Settings& s,
         const QString& logoPath);

// Output of a window's print: layout 1 and acao 4 go to the printer (through
// PrinterOutput, which tests capture), acao 5 into the preview window (its
// Print button hidden). Other values draw nothing. Returns the number of
// pages drawn.
int output(int layout, int acao, const Document& doc);

}  // namespace QuotePrint
