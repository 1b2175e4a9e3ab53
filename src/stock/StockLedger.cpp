/*
 * Keeps a per-part stock ledger in the Estoque table, where each row stores one movement and the
 * balance after it. An in or out movement reads the current balance from the part's latest row,
 * moves it by the rounded quantity and inserts a new row through addRow. addRow refuses an invalid
 * date or an overlong description with -1. A count and an opening entry set the balance outright
 * instead of moving it.
 */
#include "stock/StockLedger.h"

#include <cmath>

#include "platform/Database.h"
#include "platform/PtBr.h"

namespace {

// Quantities to the thousandth: the ledger carries each balance forward, so a
// binary fraction left on one row would creep into every later one.
double roundQty(double value) {
    // For example 0.1 + 0.2 is 0.30000000000000004; times 1000 it rounds to 300, giving back 0.3.
    const double r = std::round(value * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0"
}

qint64 addRow(Database& db, qint64 codPeca, const QDate& data, const QString& descricao,
              const QVariant& entrada, const QVariant& saida, double estoque) {
    if (!data.isValid() || descricao.size() > MaxStockDescription) return -1;
    return db.insert(QStringLiteral("Estoque"), {{QStringLiteral("CodPeca"), codPeca},
                                                 {QStringLiteral("Data"), PtBr::toDbDate(data)},
                                                 {QStringLiteral("Descricao"), descricao},
                                                 {QStringLiteral("Entrada"), entrada},
                                                 {QStringLiteral("Saida"), saida},
                                                 {QStringLiteral("Estoque"), roundQty(estoque)}});
}

}  // namespace

QString entryNoteText(qint64 codNota) {
    return QStringLiteral("ENTRADA NOTA: ") + PtBr::code(codNota);
}

QString orderSaleText(qint64 codOS) { return QStringLiteral("VENDA O.S. ") + PtBr::code(codOS); }

// The balance comes from the part's row with the highest Codigo, so the last row inserted decides,
// whatever its Data; a part with no rows or a failed read gives 0.
double SaldoEstoque(Database& db, qint64 codPeca) {
    const QVariant v =
        db.scalar(QStringLiteral(
                      "SELECT Estoque FROM Estoque WHERE CodPeca = ? ORDER BY Codigo DESC LIMIT 1"),
                  {codPeca});
    if (!v.isValid() || v.isNull()) return 0.0;
    return roundQty(v.toDouble());
}

qint64 LancaNoEstoque(Database& db, qint64 codPeca, const QDate& data, const QString& descricao,
                      StockOperation operacao, double quantidade) {
    const double q = roundQty(quantidade);
    switch (operacao) {
        case StockOperation::In:
            return addRow(db, codPeca, data, descricao, q, QVariant(),
                          SaldoEstoque(db, codPeca) + q);
        case StockOperation::Out:
            return addRow(db, codPeca, data, descricao, QVariant(), q,
                          SaldoEstoque(db, codPeca) - q);
        case StockOperation::Count:
            // A count writes the quantity as both in and out and as the new balance, so counting 7
            // against a balance of 10 writes 7, 7 and 7.
            return addRow(db, codPeca, data, descricao, q, q, q);
    }
    return -1;
}

qint64 LancaNoEstoque(Database& db, qint64 codPeca, const QDate& data, const QString& descricao,
                      StockOperation operacao, const QString& quantidade) {
    const auto q = PtBr::parseNumber(quantidade);
    // A text that is no number writes nothing and gives -1, as a refused row does.
    if (!q) return -1;
    return LancaNoEstoque(db, codPeca, data, descricao, operacao, *q);
}

qint64 addOpeningStock(Database& db, qint64 codPeca, double quantidade, const QDate& data) {
    const double q = roundQty(quantidade);
    // The opening row ignores any balance the part already has.
    return addRow(db, codPeca, data, OpeningEntryText, q, QVariant(), q);
}

bool deletePartStock(Database& db, qint64 codPeca) {
    return db.exec(QStringLiteral("DELETE FROM Estoque WHERE CodPeca = ?"), {codPeca});
}
