/*
 * Builds and runs the read statements for service orders. allQuery and searchQuery only compose
 * SQL text with its bound values, on the shared kColunas select and joins; listRows then runs
 * either one into the list's text table. loadDetail, items and itemTotals each read one order or
 * its OSPecas rows by code, turning Null columns into empty text, false or zero through the small
 * helpers. breakdownMode maps a stored payment form to the window mode of its payment breakdown.
 */
#include "orders/OrderQuery.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "orders/Items.h"
#include "platform/Database.h"
#include "platform/PtBr.h"
#include "registers/RegisterCommon.h"

namespace OrderQuery {

namespace {

// The inner joins drop any order whose vehicle or client row is missing, so every list and search
// statement built on this text leaves those orders out.
const QString kColunas = QStringLiteral(
    "SELECT OrdemServico.Codigo, Veiculos.MarcaModelo, Veiculos.Ano, Veiculos.Placas, "
    "Clientes.Nome FROM OrdemServico "
    "JOIN Veiculos ON Veiculos.Codigo = OrdemServico.CodVeiculo "
    "JOIN Clientes ON Clientes.Codigo = OrdemServico.CodCliente");

// A Null column becomes an empty QString, so a caller cannot tell Null from stored empty text;
// items reads isNull itself where that difference counts.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A value PtBr::fromDb cannot read as a date and time gives empty text, the same as Null.
QString dateTimeText(const QVariant& v) {
    const auto dt = PtBr::fromDb(v);
    return dt ? PtBr::dateTime(*dt) : QString();
}

QString dateText(const QVariant& v) {
    const auto dt = PtBr::fromDb(v);
    return dt ? PtBr::date(dt->date()) : QString();
}

// Null reads as false, and any nonzero number as true, not only 1.
bool flag(const QVariant& v) { return !v.isNull() && v.toLongLong() != 0; }

}  // namespace

Query allQuery(int filtro) {
    QString sql = kColunas;
    // "<> 0" is never true for a Null EmAberto, so Null orders fall under the closed filter below
    // and never under the open one. FilterAll, or any value other than the two filters, adds no
    // WHERE.
    if (filtro == FilterOpen)
        sql += QStringLiteral(" WHERE OrdemServico.EmAberto <> 0");
    else if (filtro == FilterClosed)
        sql +=
            QStringLiteral(" WHERE (OrdemServico.EmAberto = 0 OR OrdemServico.EmAberto IS NULL)");
    sql += QStringLiteral(" ORDER BY OrdemServico.Codigo");
    return {sql, {}};
}

// Each text search is built by `like` and each date search by `data`; both append one condition to
// kColunas and carry the bound values with it.
std::optional<Query> searchQuery(int posicao, const QString& texto) {
    const auto like = [&](const QString& column) {
        return Query{kColunas + QStringLiteral(" WHERE ") + column + QStringLiteral(" LIKE ?") +
                         Registers::kLikeEscape,
                     {Registers::containsPattern(texto)}};
    };
    const auto data = [&](const QString& column) {
        // d.sql holds the text after BETWEEN and d.values the values it binds, so a date search
        // can bind more than one value.
        const SqlDateBounds d = SqlDateRange(texto, 3);
        return Query{
            kColunas + QStringLiteral(" WHERE ") + column + QStringLiteral(" BETWEEN ") + d.sql,
            d.values};
    };
    switch (posicao) {
        case SearchCode: {
            // At most 18 digits always fit in a qint64 (whose largest value has 19 digits), so
            // toLongLong below cannot overflow. Spaces around the code are trimmed first; " 42 "
            // searches code 42, while "4a" or "-1" yields nullopt.
            static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
            const QString t = texto.trimmed();
            if (!digits.match(t).hasMatch()) return std::nullopt;
            return Query{kColunas + QStringLiteral(" WHERE OrdemServico.Codigo = ?"),
                         {t.toLongLong()}};
        }
        case SearchClient:
            return like(QStringLiteral("Clientes.Nome"));
        case SearchMakeModel:
            return like(QStringLiteral("Veiculos.MarcaModelo"));
        case SearchDateIn:
            return data(QStringLiteral("OrdemServico.DataIn"));
        case SearchDateOut:
            return data(QStringLiteral("OrdemServico.DataOut"));
        case SearchPlates:
            return like(QStringLiteral("Veiculos.Placas"));
        case SearchChassis:
            return like(QStringLiteral("Veiculos.Chassi"));
        // A position outside the search constants yields nullopt, the same as an unmatched code.
        default:
            return std::nullopt;
    }
}

TextTable listRows(Database& db, const Query& consulta, bool* ok) {
    // Column 0 is the code as PtBr::writeCode formats it into the stack buffer (its return value
    // is the length written); columns 1 to 3 copy make/model, year and plates as the row gives
    // them.
    TextTable out(4);
    const bool done =
        db.forEachRow(consulta.sql, consulta.params, [&out](const Database::RowReader& r) {
            char code[32];
            out.append(QByteArrayView(code, PtBr::writeCode(r.toInt64(0), code)));
            for (int c = 1; c <= 3; ++c) r.appendText(c, out);
        });
    if (ok) *ok = done;
    // On failure the rows read so far are dropped, so the caller gets either every row or none.
    if (!done) out.clear();
    return out;
}

std::optional<Detail> loadDetail(Database& db, qint64 codigo) {
    QSqlQuery q = db.query(
        QStringLiteral(
            "SELECT OrdemServico.Codigo, Veiculos.MarcaModelo, Veiculos.Placas, Veiculos.Ano, "
            "Clientes.Nome, OrdemServico.DataIn, OrdemServico.DataOut, OrdemServico.Valor, "
            "OrdemServico.KM, OrdemServico.EmAberto, OrdemServico.Pago, "
            "OrdemServico.Observacao, OrdemServico.CodCliente, OrdemServico.DataPagto, "
            "OrdemServico.FormaPagto, OrdemServico.Descricao, OrdemServico.Mecanico, "
            "Veiculos.Chassi FROM OrdemServico "
            "JOIN Veiculos ON Veiculos.Codigo = OrdemServico.CodVeiculo "
            "JOIN Clientes ON Clientes.Codigo = OrdemServico.CodCliente "
            "WHERE OrdemServico.Codigo = ?"),
        {codigo});
    // An inactive query or no row (no such order, or its vehicle or client is gone through the
    // inner joins) gives nullopt. The column indexes below follow this select list, which puts
    // Placas before Ano.
    if (!q.isActive() || !q.next()) return std::nullopt;
    Detail d;
    d.codigo = q.value(0).toLongLong();
    d.marcaModelo = text(q.value(1));
    d.placas = text(q.value(2));
    d.ano = text(q.value(3));
    d.nome = text(q.value(4));
    d.dataIn = dateTimeText(q.value(5));
    d.dataOut = dateTimeText(q.value(6));
    d.valor = PtBr::roundCents(q.value(7).toDouble());
    d.km = text(q.value(8));
    d.emAberto = flag(q.value(9));
    d.pago = flag(q.value(10));
    d.observacao = text(q.value(11));
    d.codCliente = q.value(12).toLongLong();
    d.dataPagto = dateText(q.value(13));
    d.formaPagto = text(q.value(14));
    d.descricao = text(q.value(15));
    d.mecanico = text(q.value(16));
    d.chassi = text(q.value(17));
    return d;
}

QString Item::quantityText() const { return FormatQtyByUnit(quantidade, unidade); }

double Item::lineTotal() const { return Items::lineTotal(quantidade.toDouble(), valorUnit); }

ItemTotals itemTotals(Database& db, qint64 codOS) {
    ItemTotals t;
    // Through a kept statement: the closing reads it on every click.
    t.ok = db.forEachRow(
        QStringLiteral("SELECT Quantidade, ValorUnit, PSA FROM OSPecas WHERE CodOS = ?"), {codOS},
        [&t](const Database::RowReader& r) {
            const qint64 line = PtBr::toCents(
                Items::lineTotal(r.value(0).toDouble(), PtBr::roundCents(r.value(1).toDouble())));
            t.everyRow += line;
            if (r.text(2) != Items::KindMaterial) t.charged += line;
        });
    // After a failed read both sums go back to zero, so a partial sum is never returned.
    if (!t.ok) t.charged = t.everyRow = 0;
    return t;
}

QVector<Item> items(Database& db, qint64 codOS) {
    QVector<Item> out;
    // The LEFT JOIN keeps items whose part code names no part (for instance 0 on a typed line);
    // their Pecas.UM is Null and the unit becomes 0.
    QSqlQuery q =
        db.query(QStringLiteral("SELECT OSPecas.Codigo, OSPecas.CodPeca, OSPecas.Quantidade, "
                                "OSPecas.Descricao, OSPecas.ValorUnit, OSPecas.PSA, Pecas.UM "
                                "FROM OSPecas LEFT JOIN Pecas ON Pecas.Codigo = OSPecas.CodPeca "
                                "WHERE OSPecas.CodOS = ? ORDER BY OSPecas.Codigo"),
                 {codOS});
    // A failed statement gives an empty vector, indistinguishable here from an order with no
    // items.
    if (!q.isActive()) return out;
    while (q.next()) {
        Item it;
        it.codigo = q.value(0).toLongLong();
        it.codPeca = q.value(1).toLongLong();
        it.quantidade = q.value(2);
        // The Null flags are kept apart from the texts, which text() turns into empty strings.
        it.descricaoNula = q.value(3).isNull();
        it.descricao = text(q.value(3));
        it.valorUnit = PtBr::roundCents(q.value(4).toDouble());
        it.psaNulo = q.value(5).isNull();
        it.psa = text(q.value(5));
        it.unidade = q.value(6).isNull() ? 0 : q.value(6).toInt();
        out.push_back(it);
    }
    return out;
}

// The checks run in this order and the first contained word wins; QString::contains compares
// case-sensitively by default, so only the upper-case words match.
int breakdownMode(const QString& formaPagto) {
    if (formaPagto.contains(QStringLiteral("CHEQUE"))) return ModoPagtoCheque;
    if (formaPagto.contains(QStringLiteral("CARNÊ"))) return ModoPagtoCarne;
    if (formaPagto.contains(QStringLiteral("PAGAMENTO PERSONALIZADO")))
        return ModoPagtoPersonalizado;
    return 0;
}

}  // namespace OrderQuery
