#pragma once
// The description texts that carry an order number: what a closing writes into
// the books, receivables, client accounts and stock ledger, what a settlement
// prefixes to them, and the one parser that reads the order (and cheque and
// instalment) back. Every writer and every reader of these texts goes through
// this unit, so an order number is always written whole ("O.S. 12345") and
// read whole (never 2345 or 1234).
//
// Codes are written "0000" (wider codes in full), instalment numbers "00".
#include <QString>
#include <QtGlobal>

namespace PostingTexts {

// The longest description the books, receivables and client accounts keep.
inline constexpr int DescriptionMax = 100;

QString cashSale(qint64 order);                                // O.S. 0012
QString discount(qint64 order);                                // DESCONTO DA O.S. 0012
QString postDatedCheque(qint64 cheque, qint64 order);          // CHEQUE CÓD 0031/0012-00
QString bookletInstalment(qint64 order, int instalment);       // CARNÊ Nº 0012-03
QString instalmentCheque(qint64 cheque, qint64 order, int instalment);  // CHEQUE CÓD 0031/0012-03
QString accountDebit(qint64 order);                            // ORDEM SERVIÇO Nº 0012
QString customCash(qint64 order, int instalment);              // O.S. 0012 Parcela 03
QString customAccountDebit(qint64 order, int instalment);      // ORDEM SERVIÇO Nº 0012 PARCELA 03
// The two texts that hold the client's name: a name too long for the column is
// cut (the tail, which the readers parse, is always whole).
QString customPending(const QString& client, qint64 order, int instalment,
                      int maxLength = DescriptionMax);  // O.S. PENDENTE: ALFA - Nº 0012-03
QString customCheque(const QString& client, qint64 cheque, qint64 order, int instalment,
                     int maxLength = DescriptionMax);   // CHEQUE: ALFA - CÓD 0031/0012-03
// The cash-book entry of a received cheque marked cleared (order 0000 for a
// cheque entered by hand).
QString clearedCheque(qint64 cheque, qint64 order);            // CHEQUE CÓD 0031/0012
QString stockSale(qint64 order);                               // VENDA O.S. 0012
// The receivable left by a partial settlement.
QString partialRemainder(qint64 order);                        // PAG. PARCIAL O.S.: 0012
// A remainder's text, of an order or of none (the settlement of a receivable
// of no order writes "PAG. PARCIAL O.S.: " alone).
bool isPartialRemainder(const QString& text);

// Prefixes a settlement puts before a receivable's text (book row of a partial
// payment; client-account row of any payment). The result is cut to
// `maxLength` at its end only when the text itself is longer than the column
// allows, which the closing's own texts never are.
QString partialPayment(const QString& receivable, int maxLength = DescriptionMax);  // P.P. ...
QString accountPayment(const QString& receivable, int maxLength = DescriptionMax);  // PAGAMENTO: ...

// A description fitted to a printed column `width` characters wide. A text
// that fits is kept. A longer text that holds a client's name (a custom
// plan's pending instalment or cheque, whatever settlement or reversal
// prefixes stand before it) gives up the end of the name, so the order and
// instalment at its tail stay in the column; any other text is cut at its end.
QString fitToColumn(const QString& description, int width);

enum class Kind {
    None,                // no order in the text
    CashSale,            // O.S. 0012
    Discount,            // DESCONTO DA O.S. 0012
    PostDatedCheque,     // CHEQUE CÓD 0031/0012-00
    BookletInstalment,   // CARNÊ Nº 0012-03
    InstalmentCheque,    // CHEQUE CÓD 0031/0012-03
    AccountDebit,        // ORDEM SERVIÇO Nº 0012
    CustomCash,          // O.S. 0012 Parcela 03
    CustomAccountDebit,  // ORDEM SERVIÇO Nº 0012 PARCELA 03
    CustomPending,       // O.S. PENDENTE: name - Nº 0012-03
    CustomCheque,        // CHEQUE: name - CÓD 0031/0012-03
    ClearedCheque,       // CHEQUE CÓD 0031/0012 (order 0 for a cheque entered by hand)
    StockSale,           // VENDA O.S. 0012
    PartialRemainder,    // PAG. PARCIAL O.S.: 0012
};

struct Parsed {
    Kind kind = Kind::None;
    qint64 order = 0;       // 0 when none
    qint64 cheque = 0;      // the Cheques row's code, for the cheque texts
    int instalment = -1;    // -1 when the text has none; 0 for the post-dated cheque
    // The settlement prefix in front of the text, if any.
    bool partialPayment = false;  // "P.P. "
    bool accountPayment = false;  // "PAGAMENTO: "
    QString client;               // the name inside the custom-plan texts
    bool isOrder() const { return kind != Kind::None; }
};

// Reads any of the texts above (with or without a settlement prefix, trailing
// blanks ignored). Numbers are read whole, of any length; anything else gives
// Kind::None.
Parsed parse(const QString& description);

// The order named by a description, or 0.
inline qint64 orderNumber(const QString& description) { return parse(description).order; }

}  // namespace PostingTexts
