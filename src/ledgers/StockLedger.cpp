/*
 * Writes and reads a part's Estoque ledger, where each row stores the balance left after its
 * movement. Every write goes through addRow, which turns away an invalid date or an overlong
 * description and rounds the balance it stores. LancaNoEstoque reads the current balance from the
 * newest row and adds the new row on top of it. listMovements reads a period with readPeriod; for
 * a part with no rows at all it writes a zero start row and reads again.
 */
#include "ledgers/StockLedger.h"

#include <QSqlQuery>
#include <cmath>

#include "common/Funcoes.h"
#include "ledgers/PostingTexts.h"
#include "platform/Database.h"
#include "platform/ListTexts.h"
#include "platform/PtBr.h"

namespace {

// Quantities to the thousandth: the ledger carries each balance forward, so a
// binary fraction left on one row would creep into every later one.
double roundQty(double value) {
    // Rounding to thousandths keeps float error out of the balances: 0.1 + 0.2 gives
    // 0.30000000000000004, which times 1000 rounds to 300 and comes back as 0.3.
    const double r = std::round(value * 1000.0) / 1000.0;
    // A small negative value such as -0.0004 rounds to -0.0; it compares equal to 0.0, so plain
    // 0.0 is returned instead.
    return r == 0.0 ? 0.0 : r;  // no "-0"
}

qint64 addRow(Database& db, qint64 codPeca, const QDate& data, const QString& descricao,
              const QVariant& entrada, const QVariant& saida, double estoque) {
    // Nothing is inserted on a bad date or a description over 50 characters; the -1 matches what a
    // failed insert reports to the callers.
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

QString orderSaleText(qint64 codOS) { return PostingTexts::stockSale(codOS); }

double SaldoEstoque(Database& db, qint64 codPeca) {
    const QVariant v =
        db.scalar(QStringLiteral(
                      "SELECT Estoque FROM Estoque WHERE CodPeca = ? ORDER BY Codigo DESC LIMIT 1"),
                  {codPeca});
    // An empty result and a Null Estoque both give 0, so a part's first movement starts from a
    // balance of zero.
    if (!v.isValid() || v.isNull()) return 0.0;
    return roundQty(v.toDouble());
}

qint64 LancaNoEstoque(Database& db, qint64 codPeca, const QDate& data, const QString& descricao,
                      StockOperation operacao, double quantidade) {
    // The quantity is rounded before use, so the Entrada or Saida cell and the new balance are
    // both based on the same three-decimal value.
    const double q = roundQty(quantidade);
    switch (operacao) {
        case StockOperation::In:
            // For example, a balance of 2.5 plus an entry of 0.75 stores Entrada 0.75 and Estoque
            // 3.25; the balance is taken from the highest Codigo, not the latest Data.
            return addRow(db, codPeca, data, descricao, q, QVariant(),
                          SaldoEstoque(db, codPeca) + q);
        case StockOperation::Out:
            return addRow(db, codPeca, data, descricao, QVariant(), q,
                          SaldoEstoque(db, codPeca) - q);
        case StockOperation::Count:
            // A count replaces the balance outright: the previous balance is never read, and the
            // counted quantity fills Entrada, Saida and Estoque.
            return addRow(db, codPeca, data, descricao, q, q, q);
    }
    // Reached only by a value outside the three listed operations.
    return -1;
}

qint64 LancaNoEstoque(Database& db, qint64 codPeca, const QDate& data, const QString& descricao,
                      StockOperation operacao, const QString& quantidade) {
    const auto q = PtBr::parseNumber(quantidade);
    // Text that does not parse writes nothing, and returns the same -1 as any other failed write.
    if (!q) return -1;
    return LancaNoEstoque(db, codPeca, data, descricao, operacao, *q);
}

qint64 addOpeningStock(Database& db, qint64 codPeca, double quantidade, const QDate& data) {
    const double q = roundQty(quantidade);
    // The opening quantity is both the movement and the balance, since the part has no earlier row
    // to add to.
    return addRow(db, codPeca, data, OpeningEntryText, q, QVariant(), q);
}

bool deletePartStock(Database& db, qint64 codPeca) {
    return db.exec(QStringLiteral("DELETE FROM Estoque WHERE CodPeca = ?"), {codPeca});
}

namespace StockLedger {

bool deleteNewestRow(Database& db, qint64 codPeca) {
    const QVariant newest = db.scalar(
        QStringLiteral("SELECT Codigo FROM Estoque WHERE CodPeca = ? ORDER BY Codigo DESC LIMIT 1"),
        {codPeca});
    // A part with no rows and a failed lookup both give false without running the delete.
    if (!newest.isValid() || newest.isNull()) return false;
    return db.exec(QStringLiteral("DELETE FROM Estoque WHERE Codigo = ?"), {newest});
}

std::optional<NewestRow> newestRow(Database& db, qint64 codPeca) {
    QSqlQuery q = db.query(QStringLiteral("SELECT Codigo, Data, Descricao FROM Estoque "
                                          "WHERE CodPeca = ? ORDER BY Codigo DESC LIMIT 1"),
                           {codPeca});
    if (!q.next()) return std::nullopt;
    NewestRow r;
    r.codigo = q.value(0).toLongLong();
    // A Data that cannot be read leaves data as an invalid QDate, while codigo and descricao are
    // still filled in.
    if (const auto when = PtBr::fromDb(q.value(1))) r.data = when->date();
    r.descricao = q.value(2).toString();
    return r;
}

std::optional<Part> findPart(Database& db, const QString& typed) {
    if (typed.isEmpty()) return std::nullopt;
    // The leading number is matched against Codigo and the whole text, as typed, against
    // CodExterno; if both match different parts, the lower Codigo wins.
    const auto leading = qint64(PtBr::val(typed));
    QSqlQuery q = db.query(
        QStringLiteral("SELECT Codigo, Nome, UM, EstoqueMinimo, ControlaEstoque FROM Pecas "
                       "WHERE Codigo = ? OR CodExterno = ? ORDER BY Codigo LIMIT 1"),
        {leading, typed});
    if (!q.next()) return std::nullopt;
    Part p;
    p.codigo = q.value(0).toLongLong();
    p.nome = q.value(1).toString();
    p.um = q.value(2).toInt();
    // A Null minimum is stored as an invalid QVariant, so the window can tell "not set" apart from
    // a minimum of zero.
    p.estoqueMinimo = q.value(3).isNull() ? QVariant() : q.value(3);
    p.controlaEstoque = q.value(4).toInt() != 0;
    return p;
}

namespace {

// A quantity cell by the part's unit; a Null one shows a single blank.
void appendQty(TextTable& t, const Database::RowReader& r, int col, int unit) {
    if (r.isNull(col)) {
        t.append(QByteArrayView(" "));
        return;
    }
    char buf[32];
    // The fast writer fills the stack buffer; if it reports a negative length, FormatQtyByUnit
    // builds the same cell instead.
    const int n = WriteQtyByUnit(r.toDouble(col), unit, buf);
    if (n >= 0)
        t.append(QByteArrayView(buf, n));
    else
        t.append(FormatQtyByUnit(r.toDouble(col), unit));
}

const QString kPeriodRows = QStringLiteral(
    "SELECT Codigo, Data, Descricao, Entrada, Saida, Estoque FROM Estoque "
    "WHERE CodPeca = ? AND Data BETWEEN ? AND ? ORDER BY Codigo");

bool readPeriod(Database& db, qint64 codPeca, int unit, const QDate& from, const QDate& to,
                Listing& out) {
    // Both days whole (the ledger's dates hold no time of day, but a row
    // written with one still belongs to its day).
    const QVariantList params{codPeca, PtBr::dayStart(from), PtBr::toDbDayEnd(to)};
    // The prefix is built once as UTF-8 bytes so each row is checked against the table's own
    // bytes.
    static const QByteArray salePrefix = QStringLiteral("VENDA O.S. ").toUtf8();
    return db.forEachRow(kPeriodRows, params, [&](const Database::RowReader& r) {
        TextTable& t = out.rows;
        ListTexts::appendCode(t, r.toInt64(0));
        ListTexts::appendDate(t, r.utf8(1));
        r.appendText(2, t);
        appendQty(t, r, 3, unit);
        appendQty(t, r, 4, unit);
        appendQty(t, r, 5, unit);
        // The row just appended is at index rowCount()-1, and column 2 is its description;
        // rowCount() itself is stored, which makes the saved index 1-based.
        if (t.utf8(t.rowCount() - 1, 2).startsWith(salePrefix)) out.saleRows.append(t.rowCount());
    });
}

}  // namespace

Listing listMovements(Database& db, qint64 codPeca, int unit, const QDate& from, const QDate& to,
                      const QDate& today) {
    Listing out;
    const auto failed = [&](const QString& what) {
        // Resetting out drops any rows read before the failure; the message is the text for the
        // operator, a carriage return, then the database's error.
        out = Listing();
        out.error = what + QChar(13) + db.lastError();
        return out;
    };
    const QString readFailed = QStringLiteral("Não foi possível ler os registros do estoque.");
    if (!readPeriod(db, codPeca, unit, from, to, out)) return failed(readFailed);
    if (out.rows.isEmpty()) {
        const QVariant any = db.scalar(
            QStringLiteral("SELECT Codigo FROM Estoque WHERE CodPeca = ? LIMIT 1"), {codPeca});
        // An invalid value with an error set means the read failed; an invalid value with no error
        // means the part has no rows at all.
        if (!any.isValid() && !db.lastError().isEmpty()) return failed(readFailed);
        if (!any.isValid() &&
            LancaNoEstoque(db, codPeca, today, StartText, StockOperation::In, 0.0) < 0)
            return failed(QStringLiteral(
                "Não foi possível gravar o registro inicial (INÍCIO) do estoque. Nada foi "
                "gravado."));
        // The second read also returns nothing when the part already had rows outside the period,
        // or when today lies outside from–to.
        if (!readPeriod(db, codPeca, unit, from, to, out)) return failed(readFailed);
    }
    if (out.rows.isEmpty()) {
        // Exactly six cells, one per column: a blank code, an empty date, the message as the
        // description and three empty quantities.
        out.rows.append(QStringView(u" "));
        out.rows.appendEmpty();
        out.rows.append(QStringView(u"Registro Não Localizado"));
        for (int c = 0; c < 3; ++c) out.rows.appendEmpty();
        return out;
    }
    out.found = true;
    return out;
}

}  // namespace StockLedger
