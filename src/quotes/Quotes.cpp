/*
 * Reads and writes quotes in the Orcamento table and their items in OrcaPecas, converting between
 * the windows' whole-cent amounts and the table's REAL values through PtBr. The multi-statement
 * writes (saveNewQuote, addItem, removeItem, deleteQuote) each open a Database::Transaction and
 * return before commit at the first failed step, so that call's statements are not committed. The
 * list works in two steps: sqlAll or sqlSearch builds a Consulta, and listRows runs it, writing
 * each row straight into a five-column TextTable. The row helpers turn the item list's text cells
 * back into Item values and a total in cents.
 */
#include "quotes/Quotes.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include "common/Funcoes.h"
#include "orders/Items.h"
#include "platform/Database.h"
#include "platform/PtBr.h"
#include "registers/RegisterCommon.h"

namespace Quotes {

namespace {

// Empty texts go to the table as Null rather than as empty strings. text() below does the reverse,
// so an empty field reads back as an empty QString either way.
QVariant nullIfEmpty(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Shared by sqlAll and sqlSearch. listRows reads these five columns by position 0 to 4, so they
// must stay in this order.
const QString kListColumns =
    QStringLiteral("SELECT Codigo, Data, MarcaModelo, Ano, NomeCliente FROM Orcamento");

// "yyyy-MM-dd..." as "dd/MM/yyyy", byte by byte (no string per row); a text
// of another form is kept as it is.
void appendDate(QByteArrayView iso, TextTable& out) {
    // Only the separators at positions 4 and 7 are checked, not the digits. Anything shorter than
    // ten bytes, including an empty value, is appended unchanged.
    if (iso.size() < 10 || iso[4] != '-' || iso[7] != '-') {
        out.append(iso);
        return;
    }
    // Bytes 8-9 (day), 5-6 (month) and 0-3 (year) are copied into a stack buffer, so any time part
    // after byte 9 is dropped.
    const char d[10] = {iso[8], iso[9], '/', iso[5], iso[6], '/', iso[0], iso[1], iso[2], iso[3]};
    out.append(QByteArrayView(d, 10));
}

// Used both for the insert of a new quote and for saveHeader's update. MarcaModelo and CodCliente
// go in as they are, while an empty Ano, NomeCliente, Fone or Observacoes becomes Null. Valor is
// converted from cents to the REAL the table keeps.
Database::Values headerValues(const Header& h) {
    return {{QStringLiteral("Data"), PtBr::toDbDate(h.data)},
            {QStringLiteral("MarcaModelo"), h.marcaModelo},
            {QStringLiteral("Ano"), nullIfEmpty(h.ano)},
            {QStringLiteral("CodCliente"), h.codCliente},
            {QStringLiteral("NomeCliente"), nullIfEmpty(h.nomeCliente)},
            {QStringLiteral("Fone"), nullIfEmpty(h.fone)},
            {QStringLiteral("Observacoes"), nullIfEmpty(h.observacoes)},
            {QStringLiteral("Valor"), PtBr::fromCents(h.valorCents)}};
}

// Returns the Codigo that db.insert gives the new OrcaPecas row; callers treat zero or less as a
// failed write.
qint64 insertItem(Database& db, qint64 codOrca, const Item& item) {
    return db.insert(QStringLiteral("OrcaPecas"),
                     {{QStringLiteral("CodOrca"), codOrca},
                      {QStringLiteral("CodPeca"), item.codPeca},
                      {QStringLiteral("Quantidade"), item.quantidade},
                      {QStringLiteral("Descricao"), item.descricao},
                      {QStringLiteral("ValorUnit"), PtBr::fromCents(item.valorUnitCents)},
                      {QStringLiteral("PSA"), item.psa}});
}

// Valor is set to the quote's whole new total as the caller worked it out, not to an amount added
// to the stored one.
bool setValor(Database& db, qint64 codOrca, qint64 valorCents) {
    return db.exec(QStringLiteral("UPDATE Orcamento SET Valor = ? WHERE Codigo = ?"),
                   {PtBr::fromCents(valorCents), codOrca});
}

}  // namespace

// Only the quantity and unit-value cells can make the row fail. A code cell that is empty or not a
// number gives codPeca 0 through toLongLong, the value used for hand-typed lines.
std::optional<Item> itemFromRow(const QStringList& cells) {
    const auto qty = Items::readNumber(cells.value(Items::ColQty));
    const auto unit = Items::readNumber(cells.value(Items::ColUnit));
    if (!qty || !unit) return std::nullopt;
    Item it;
    it.codPeca = cells.value(Items::ColCode).toLongLong();
    it.quantidade = *qty;
    it.descricao = cells.value(Items::ColDesc);
    it.valorUnitCents = PtBr::toCents(*unit);
    it.psa = cells.value(Items::ColKind);
    return it;
}

// Stops at the first unreadable row and discards the rows read before it, so a partial list is
// never returned.
std::optional<std::vector<Item>> itemsFromRows(const QVector<QStringList>& rows,
                                               QStringList* badRow) {
    std::vector<Item> out;
    out.reserve(size_t(rows.size()));
    for (const QStringList& cells : rows) {
        auto it = itemFromRow(cells);
        if (!it) {
            if (badRow) *badRow = cells;
            return std::nullopt;
        }
        out.push_back(std::move(*it));
    }
    return out;
}

// Each row's total cell is read as cents by Items::readCents and added to the running total.
qint64 sumOfRows(const QVector<QStringList>& rows) {
    qint64 total = 0;
    for (const QStringList& cells : rows) total += Items::readCents(cells.value(Items::ColTotal));
    return total;
}

Result saveNewQuote(Database& db, const Header& header, const std::vector<Item>& items) {
    Result result;
    // Every return below that comes before the commit leaves the transaction uncommitted.
    Database::Transaction tx(db);
    const qint64 codigo = db.insert(QStringLiteral("Orcamento"), headerValues(header));
    if (codigo <= 0) {
        result.error = db.lastError();
        return result;
    }
    for (const Item& item : items) {
        if (insertItem(db, codigo, item) <= 0) {
            result.error = db.lastError();
            return result;  // the transaction takes the header back
        }
    }
    if (!tx.commit()) {
        result.error = db.lastError();
        return result;
    }
    // The number is set only after the commit succeeds, so ok() stays false on every failed path.
    result.codigo = codigo;
    return result;
}

std::optional<Quote> readQuote(Database& db, qint64 codigo) {
    QSqlQuery q = db.query(QStringLiteral("SELECT Codigo, Data, MarcaModelo, Ano, CodCliente, "
                                          "NomeCliente, Fone, Observacoes, Valor FROM Orcamento "
                                          "WHERE Codigo = ?"),
                           {codigo});
    // A failed statement and an empty result both give nullopt, so callers cannot tell a missing
    // quote from a read error.
    if (!q.isActive() || !q.next()) return std::nullopt;
    Quote o;
    o.codigo = q.value(0).toLongLong();
    // Only the date part is kept; a Data value that PtBr::fromDb cannot read leaves data empty.
    if (const auto d = PtBr::fromDb(q.value(1))) o.data = PtBr::date(d->date());
    o.marcaModelo = text(q.value(2));
    o.ano = text(q.value(3));
    // A stored client code is kept as a qint64 and a Null one as a Null QVariant, the same form
    // Header uses.
    o.codCliente = q.value(4).isNull() ? QVariant() : QVariant(q.value(4).toLongLong());
    o.nomeCliente = text(q.value(5));
    o.fone = text(q.value(6));
    o.observacoes = text(q.value(7));
    o.valorCents = PtBr::toCents(q.value(8).toDouble());
    return o;
}

bool quoteExists(Database& db, qint64 codigo) {
    // scalar gives an invalid QVariant when no row comes back, so any returned row counts as an
    // existing quote.
    return db.scalar(QStringLiteral("SELECT 1 FROM Orcamento WHERE Codigo = ?"), {codigo})
        .isValid();
}

QStringList StoredItem::row() const {
    // The cents are turned back into a double so that the line total is computed from the same
    // unit value the row shows.
    const double unit = PtBr::fromCents(valorUnitCents);
    return Items::LinhaItem(codPeca, psa, FormatQtyByUnit(quantidade, unidade), descricao, unit,
                            Items::lineTotal(quantidade.toDouble(), unit));
}

// The LEFT JOIN keeps items whose CodPeca matches no part; their UM is Null, so unidade becomes 0.
// Rows come in item Codigo order.
QVector<StoredItem> items(Database& db, qint64 codOrca) {
    QVector<StoredItem> out;
    db.forEachRow(
        QStringLiteral("SELECT OrcaPecas.Codigo, OrcaPecas.CodPeca, OrcaPecas.Quantidade, "
                       "OrcaPecas.Descricao, OrcaPecas.ValorUnit, OrcaPecas.PSA, Pecas.UM "
                       "FROM OrcaPecas LEFT JOIN Pecas ON Pecas.Codigo = OrcaPecas.CodPeca "
                       "WHERE OrcaPecas.CodOrca = ? ORDER BY OrcaPecas.Codigo"),
        {codOrca}, [&out](const Database::RowReader& r) {
            StoredItem it;
            it.codigo = r.toInt64(0);
            it.codPeca = r.toInt64(1);
            // A Null quantity stays Null rather than becoming 0.
            it.quantidade = r.isNull(2) ? QVariant() : QVariant(r.toDouble(2));
            it.descricao = r.text(3);
            it.valorUnitCents = PtBr::toCents(r.toDouble(4));
            it.psa = r.text(5);
            it.unidade = r.isNull(6) ? 0 : int(r.toInt64(6));
            out.push_back(std::move(it));
        });
    return out;
}

Consulta sqlAll() { return {kListColumns + QStringLiteral(" ORDER BY Codigo"), {}}; }

std::optional<Consulta> sqlSearch(int field, const QString& typed) {
    // Builds a LIKE statement on the given column with the shared escape clause and binds the
    // typed text as the pattern from Registers::containsPattern.
    const auto contains = [&](const char* column) {
        return Consulta{kListColumns + QStringLiteral(" WHERE ") + QLatin1String(column) +
                            QStringLiteral(" LIKE ?") + Registers::kLikeEscape,
                        {Registers::containsPattern(typed)}};
    };
    switch (field) {
        case PesquisaCodigo: {
            qint64 code = 0;
            // The text is trimmed first. A code that does not parse returns nullopt, so no
            // statement runs.
            if (!Registers::parseCode(typed.trimmed(), &code)) return std::nullopt;
            return Consulta{kListColumns + QStringLiteral(" WHERE Codigo = ?"), {code}};
        }
        case PesquisaNome:
            return contains("NomeCliente");
        case PesquisaMarcaModelo:
            return contains("MarcaModelo");
        case PesquisaFone:
            return contains("Fone");
        // An unknown field index also gives nullopt.
        default:
            return std::nullopt;
    }
}

TextTable listRows(Database& db, const Consulta& consulta, bool* ok) {
    // The five columns are filled in kListColumns order: code, date, make/model, year, client
    // name.
    TextTable out(5);
    const bool done =
        db.forEachRow(consulta.sql, consulta.params, [&out](const Database::RowReader& r) {
            // PtBr::writeCode writes the formatted code into this buffer and returns its length,
            // which sizes the view.
            char code[32];
            out.append(QByteArrayView(code, PtBr::writeCode(r.toInt64(0), code)));
            appendDate(r.utf8(1), out);
            for (int c = 2; c <= 4; ++c) r.appendText(c, out);
        });
    if (ok) *ok = done;
    // On a failed query the rows already appended are thrown away, so the caller gets either the
    // whole list or an empty table.
    if (!done) out.clear();
    return out;
}

std::optional<Client> client(Database& db, qint64 codigo) {
    QSqlQuery q = db.query(
        QStringLiteral("SELECT Codigo, Nome, Fone1 FROM Clientes WHERE Codigo = ?"), {codigo});
    if (!q.isActive() || !q.next()) return std::nullopt;
    return Client{q.value(0).toLongLong(), text(q.value(1)), text(q.value(2))};
}

qint64 addItem(Database& db, qint64 codOrca, const Item& item, qint64 valorCents) {
    // The existence check runs before the transaction opens, so no insert is tried for a number
    // that names no quote.
    if (!quoteExists(db, codOrca)) return -1;
    Database::Transaction tx(db);
    const qint64 codigo = insertItem(db, codOrca, item);
    // The steps short-circuit. A failed insert skips the Valor update, and any failure returns -1
    // before the commit.
    if (codigo <= 0 || !setValor(db, codOrca, valorCents) || !tx.commit()) return -1;
    return codigo;
}

bool removeItem(Database& db, qint64 codOrca, qint64 codItem, qint64 valorCents) {
    Database::Transaction tx(db);
    // The item is deleted by its own Codigo alone; codOrca is used only for the Valor update.
    if (!db.exec(QStringLiteral("DELETE FROM OrcaPecas WHERE Codigo = ?"), {codItem})) return false;
    if (!setValor(db, codOrca, valorCents)) return false;
    return tx.commit();
}

bool saveHeader(Database& db, qint64 codigo, const Header& header) {
    return db.update(QStringLiteral("Orcamento"), headerValues(header), codigo);
}

bool deleteQuote(Database& db, qint64 codigo) {
    Database::Transaction tx(db);
    // Both deletes run in one transaction, so if either fails, neither is committed.
    if (!db.exec(QStringLiteral("DELETE FROM Orcamento WHERE Codigo = ?"), {codigo})) return false;
    if (!db.exec(QStringLiteral("DELETE FROM OrcaPecas WHERE CodOrca = ?"), {codigo})) return false;
    return tx.commit();
}

}  // namespace Quotes
