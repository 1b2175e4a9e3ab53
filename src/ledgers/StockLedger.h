#pragma once
// The stock ledger of the parts: table Estoque holds one row per movement of a
// part, and each row carries the part's stock as it stood right after that
// movement. A part's current stock is read from its newest row (highest
// Codigo), never summed, and older rows are never recomputed.
//
// These functions open no transaction of their own, so a writer that posts
// several rows (an entry note, a closing) or a part together with its first
// row wraps them in its own Database::Transaction.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QtGlobal>
#include <optional>

#include "platform/TextTable.h"

class Database;

// The fixed descriptions of the rows the program writes by itself.
inline const QString OpeningEntryText = QStringLiteral("ENTRADA INICIAL");
inline const QString StartText = QStringLiteral("INÍCIO");
// "ENTRADA NOTA: 0012" for note 12 (all the digits of a longer number).
QString entryNoteText(qint64 codNota);
// "VENDA O.S. 0157" for order 157: PostingTexts::stockSale, the one writer of
// the texts that carry an order number.
QString orderSaleText(qint64 codOS);

// The longest description the ledger keeps (Estoque.Descricao).
inline constexpr int MaxStockDescription = 50;

enum class StockOperation {
    In = 1,     // Entrada = quantity, Estoque = current + quantity
    Out = 2,    // Saida = quantity, Estoque = current - quantity
    Count = 3,  // Entrada = Saida = Estoque = the counted quantity
};

// The part's current stock: Estoque of its row with the highest Codigo; 0 when
// the part has no row (or that row's Estoque is Null). Quantities are kept to
// the thousandth, the finest the program shows.
double SaldoEstoque(Database& db, qint64 codPeca);

// Appends one movement of the part, reading the current stock right before.
// Returns the new row's Codigo, or -1 when nothing was written (a description
// over 50 characters, a date that is not valid, or a failed write). Writers
// check the description first and tell the operator.
qint64 LancaNoEstoque(Database& db, qint64 codPeca, const QDate& data, const QString& descricao,
                      StockOperation operacao, double quantidade);
// The same with the quantity as the lists and fields hold it ("1.234,500");
// -1 with nothing written when the text is not a number.
qint64 LancaNoEstoque(Database& db, qint64 codPeca, const QDate& data, const QString& descricao,
                      StockOperation operacao, const QString& quantidade);

// The first row of a new part or service: today's "ENTRADA INICIAL" with the
// opening stock in Entrada and Estoque (0 for a part without stock control)
// and Saida Null. Returns the row's Codigo, or -1.
qint64 addOpeningStock(Database& db, qint64 codPeca, double quantidade,
                       const QDate& data = QDate::currentDate());

// Removes every row of the part (its whole ledger); false when the statement
// failed.
bool deletePartStock(Database& db, qint64 codPeca);

namespace StockLedger {

// Removes the part's newest row (highest Codigo), whatever its kind; the row
// before it holds the current stock again. False when the part has no row or
// the statement failed.
bool deleteNewestRow(Database& db, qint64 codPeca);

// The part's newest row as the confirmation of its deletion names it.
struct NewestRow {
    qint64 codigo = 0;
    QDate data;
    QString descricao;
};
std::optional<NewestRow> newestRow(Database& db, qint64 codPeca);

// ---- the stock movements window ----

// A part as the stock window shows it.
struct Part {
    qint64 codigo = 0;
    QString nome;
    int um = 0;              // Pecas.UM
    QVariant estoqueMinimo;  // Null when not set
    bool controlaEstoque = false;
};
// The part whose code is the text's leading number, or whose external code is
// the whole text (bound as typed); of several, the lowest code.
std::optional<Part> findPart(Database& db, const QString& typed);

// The window's list of one part's rows dated from `from` to `to`, both days
// whole, in Codigo order: code "0000", date, description, then Entrada, Saida
// and Estoque by the part's unit (a Null quantity shows " "). When the period
// has none and the part has no row at all, its zero start row ("INÍCIO",
// today) is written first; a period still without rows gives the one row
// " " / "Registro Não Localizado". A read or the start row that failed gives
// no rows and `error`, the message for the operator.
struct Listing {
    TextTable rows{6};
    // The sale rows (description beginning "VENDA O.S. "), 1-based; the
    // window reads their order through PostingTexts when one is opened.
    QVector<int> saleRows;
    bool found = false;  // false: the one "Registro Não Localizado" row
    QString error;       // "" unless something failed (nothing was written)
};
Listing listMovements(Database& db, qint64 codPeca, int unit, const QDate& from, const QDate& to,
                      const QDate& today = QDate::currentDate());

}  // namespace StockLedger
