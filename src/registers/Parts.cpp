/*
 * Implements the parts register's data rules on the Pecas table and its stock ledger. check tests
 * the typed texts in a fixed order and returns the first refusal. values turns a part's fields
 * into the stored columns, and both insert and update use it. insert writes the part and its
 * opening ledger row inside one transaction. remove first asks usage whether order, quote or
 * entry-note items name the part, then deletes the row and its ledger together. load reads a part
 * back into field texts with its newest ledger balance, and listRows turns the statements of
 * searchQuery or allQuery into nine text cells per part.
 */
#include "registers/Parts.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <cmath>

#include "common/Funcoes.h"
#include "ledgers/StockLedger.h"
#include "platform/Database.h"
#include "platform/PtBr.h"
#include "registers/RegisterCommon.h"

namespace Parts {

namespace {

// The nine list columns, in the positions listRows reads (0 Codigo to 8 ControlaEstoque);
// searchQuery puts its WHERE between these and kOrdem.
const QString kColunasLista = QStringLiteral(
    "SELECT Codigo, Nome, MarcaModelo, PS, UM, ValorCusto, ValorVenda, EstoqueMinimo, "
    "ControlaEstoque FROM Pecas");
// PS holds "P" for a part and "S" for a service, so sorting on it first lists parts before
// services.
const QString kOrdem = QStringLiteral(" ORDER BY PS, Nome, MarcaModelo, Codigo");

// Rounds to three decimals, e.g. 2.34567 gives 2.346; any result equal to zero, such as -0.0 from
// -0.0004, comes back as plain 0.0 so it never shows as a negative zero.
double roundQty(double v) {
    const double r = std::round(v * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;
}

// An invalid or Null column gives an empty field; any other value is rounded to cents before it is
// formatted.
QString moneyText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    return PtBr::money(PtBr::roundCents(v.toDouble()));
}

QString text(const QVariant& v) { return NullToEmpty(v).toString(); }

// The columns of a save, positions 1 to 11 of Pecas.
Database::Values values(const Fields& p) {
    // A text that does not parse is stored as 0; check refuses such cost, price and minimum texts
    // before a normal save.
    const auto numero = [](const QString& t) { return PtBr::parseNumber(t).value_or(0.0); };
    const auto nullIfEmpty = [](const QString& t) {
        return t.isEmpty() ? QVariant() : QVariant(t);
    };
    // An empty ICMS is stored as Null; otherwise its one or two digits become an integer, e.g.
    // "07" gives 7.
    QVariant icms;
    if (!p.icms.isEmpty()) icms = p.icms.toInt();
    // The minimum stock is stored, rounded to three decimals, only with stock control on, and is
    // Null otherwise; ControlaEstoque stores -1 for on and 0 for off, and load treats any nonzero
    // value as on.
    return {
        {QStringLiteral("Nome"), p.nome},
        {QStringLiteral("MarcaModelo"), p.marcaModelo},
        {QStringLiteral("PS"), p.servico ? QStringLiteral("S") : QStringLiteral("P")},
        {QStringLiteral("UM"), p.unidade},
        {QStringLiteral("ValorCusto"), PtBr::roundCents(numero(p.custo))},
        {QStringLiteral("ValorVenda"), PtBr::roundCents(numero(p.venda))},
        {QStringLiteral("EstoqueMinimo"),
         p.controlaEstoque ? QVariant(roundQty(numero(p.estoqueMinimo))) : QVariant()},
        {QStringLiteral("ControlaEstoque"), p.controlaEstoque ? -1 : 0},
        {QStringLiteral("CodExterno"), nullIfEmpty(p.codExterno)},
        {QStringLiteral("ICMS"), icms},
        {QStringLiteral("ClassFiscal"), nullIfEmpty(p.classFiscal)},
    };
}

}  // namespace

bool exists(Database& db, qint64 codigo) {
    return db.scalar(QStringLiteral("SELECT Codigo FROM Pecas WHERE Codigo = ?"), {codigo})
        .isValid();
}

// Each position in this list is a stored UM value, so reordering the list would change the meaning
// of every stored unit.
QStringList units() {
    return {QStringLiteral("UNIDADE"), QStringLiteral("QUILOS"), QStringLiteral("LITROS"),
            QStringLiteral("GALÃO"), QStringLiteral("PACOTE")};
}

// The name is measured against the stored column size NameColumn, not the typing limit MaxName.
// The opening stock is checked only on an insertion with stock control on, because update never
// reads it.
Refusal check(const Fields& p, bool inclusao) {
    const auto numero = [](const QString& t) { return PtBr::isNumeric(t); };
    if (p.nome.isEmpty() || p.nome.size() > NameColumn)
        return {Field::Name, QStringLiteral("Nome Inválido")};
    if (p.marcaModelo.isEmpty() || p.marcaModelo.size() > MaxMake)
        return {Field::Make, QStringLiteral("Marca Inválida")};
    if (!numero(p.custo)) return {Field::Cost, QStringLiteral("Valor de Custo Inválido")};
    if (!numero(p.venda)) return {Field::Price, QStringLiteral("Valor de Venda Inválido")};
    if (p.controlaEstoque && !numero(p.estoqueMinimo))
        return {Field::MinimumStock, QStringLiteral("Estoque Mínimo Inválido")};
    if (inclusao && p.controlaEstoque && !numero(p.estoqueAtual))
        return {Field::CurrentStock, QStringLiteral("Estoque Atual Inválido")};
    // The fields below are free, but the data file only takes what fits: an
    // over-long or pasted text is refused before anything is written.
    if (p.codExterno.size() > MaxExternalCode)
        return {Field::ExternalCode, QStringLiteral("Código Externo Inválido")};
    // Accepts one or two digits and nothing else: "7" and "12" pass, while "123", "-1" and " 7"
    // are refused; an empty ICMS passes and is stored as Null.
    static const QRegularExpression twoDigits(QStringLiteral("^[0-9]{1,2}$"));
    if (!p.icms.isEmpty() && !twoDigits.match(p.icms).hasMatch())
        return {Field::Icms, QStringLiteral("ICMS Inválido")};
    if (p.classFiscal.size() > FiscalClassColumn)
        return {Field::FiscalClass, QStringLiteral("Class. Fiscal Inválida")};
    return {};
}

// The part and its opening ledger row are both written inside t, and every failure returns before
// commit, so a code is returned only once both are committed.
qint64 insert(Database& db, const Fields& p, const QDate& hoje) {
    Database::Transaction t(db);
    const qint64 codigo = db.insert(QStringLiteral("Pecas"), values(p));
    if (codigo < 0) return -1;
    // The opening row is written even without stock control, then with 0; an opening text that
    // does not parse also gives 0.
    const double abertura =
        p.controlaEstoque ? PtBr::parseNumber(p.estoqueAtual).value_or(0.0) : 0.0;
    if (addOpeningStock(db, codigo, abertura, hoje) < 0) return -1;
    if (!t.commit()) return -1;
    return codigo;
}

// The existence test comes first so that a missing part reports NotFound rather than Failed.
Result update(Database& db, qint64 codigo, const Fields& p) {
    if (!exists(db, codigo)) return Result::NotFound;
    return db.update(QStringLiteral("Pecas"), values(p), codigo) ? Result::Ok : Result::Failed;
}

// Each item table is probed with LIMIT 1, so the probe stops at the first row that names the part
// instead of counting them all.
Usage usage(Database& db, qint64 codigo) {
    const auto named = [&](const char* table) {
        return db
            .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE CodPeca = ? LIMIT 1")
                        .arg(QLatin1String(table)),
                    {codigo})
            .isValid();
    };
    Usage u;
    u.orders = named("OSPecas");
    u.quotes = named("OrcaPecas");
    u.entryNotes = named("NotasPecas");
    return u;
}

// Joins the names the Portuguese way: one alone, two as "A e B", three as "A, B e C"; the last gap
// takes " e " and any earlier gap takes ", ".
QString inUseMessage(const Usage& uso) {
    QStringList onde;
    if (uso.orders) onde << QStringLiteral("Ordens de Serviço");
    if (uso.quotes) onde << QStringLiteral("Orçamentos");
    if (uso.entryNotes) onde << QStringLiteral("Notas de Entrada");
    QString lista;
    for (int i = 0; i < onde.size(); ++i) {
        if (i > 0) lista += (i == onde.size() - 1) ? QStringLiteral(" e ") : QStringLiteral(", ");
        lista += onde[i];
    }
    return QStringLiteral("Peça/Serviço não pode ser excluída: consta em %1").arg(lista);
}

Result remove(Database& db, qint64 codigo) {
    // The usage probe runs before the transaction opens, so an InUse answer leaves everything
    // untouched; then the part row and its whole ledger go together, or neither is committed.
    if (usage(db, codigo).inUse()) return Result::InUse;
    Database::Transaction t(db);
    if (!db.exec(QStringLiteral("DELETE FROM Pecas WHERE Codigo = ?"), {codigo}))
        return Result::Failed;
    if (!deletePartStock(db, codigo)) return Result::Failed;
    return t.commit() ? Result::Ok : Result::Failed;
}

std::optional<Loaded> load(Database& db, qint64 codigo) {
    // Column 12 is the balance of the ledger row with the highest Codigo (Null when the part has
    // no rows), and column 13 says whether any ledger row exists at all.
    QSqlQuery q = db.query(
        QStringLiteral(
            "SELECT p.Codigo, p.Nome, p.MarcaModelo, p.PS, p.UM, p.ValorCusto, p.ValorVenda, "
            "p.EstoqueMinimo, p.ControlaEstoque, p.CodExterno, p.ICMS, p.ClassFiscal, "
            "(SELECT e.Estoque FROM Estoque e WHERE e.CodPeca = p.Codigo "
            "ORDER BY e.Codigo DESC LIMIT 1), "
            "EXISTS (SELECT 1 FROM Estoque e WHERE e.CodPeca = p.Codigo) "
            "FROM Pecas p WHERE p.Codigo = ?"),
        {codigo});
    // An unknown code or a failed query gives nullopt.
    if (!q.isActive() || !q.next()) return std::nullopt;
    Loaded g;
    g.codigo = q.value(0).toLongLong();
    Fields& p = g.fields;
    p.nome = text(q.value(1));
    p.marcaModelo = text(q.value(2));
    // Only a stored "P" loads as a part; any other PS value, Null included, loads as a service.
    p.servico = text(q.value(3)) != QLatin1String("P");
    // The unit is read before any quantity because the minimum and current stock texts are
    // formatted by it; a Null UM counts as 0.
    p.unidade = q.value(4).isNull() ? 0 : q.value(4).toInt();
    p.custo = moneyText(q.value(5));
    p.venda = moneyText(q.value(6));
    p.controlaEstoque = q.value(8).toInt() != 0;
    p.estoqueMinimo = FormatQtyByUnit(q.value(7), p.unidade);
    g.stock = q.value(12).isNull() ? 0.0 : roundQty(q.value(12).toDouble());
    // No ledger row at all is a stock of 0; a newest row without a balance
    // shows as an empty field.
    const bool semSaldo = q.value(13).toInt() != 0 && q.value(12).isNull();
    p.estoqueAtual = semSaldo ? QString() : FormatQtyByUnit(g.stock, p.unidade);
    p.codExterno = text(q.value(9));
    // ICMS keeps its stored digits as text; Null gives an empty field, which check accepts.
    p.icms = q.value(10).isNull() ? QString() : q.value(10).toString();
    p.classFiscal = text(q.value(11));
    return g;
}

// posicao is one of the Search constants; any other value gives nullopt.
std::optional<Query> searchQuery(int posicao, const QString& texto) {
    switch (posicao) {
        case SearchCode: {
            // At most 18 digits always fit a qint64; the text is trimmed first, so " 0012 "
            // searches code 12, while "12a" or an empty text gives nullopt.
            static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
            const QString t = texto.trimmed();
            if (!digits.match(t).hasMatch()) return std::nullopt;
            return Query{kColunasLista + QStringLiteral(" WHERE Codigo = ?") + kOrdem,
                         {t.toLongLong()}};
        }
        case SearchName:
        // Name and external code searches share one statement and differ only in the column;
        // containsPattern escapes the untrimmed text, and kLikeEscape names the escape character.
        case SearchExternalCode: {
            const QString column =
                posicao == SearchName ? QStringLiteral("Nome") : QStringLiteral("CodExterno");
            return Query{kColunasLista + QStringLiteral(" WHERE ") + column +
                             QStringLiteral(" LIKE ?") + Registers::kLikeEscape + kOrdem,
                         {Registers::containsPattern(texto)}};
        }
        default:
            return std::nullopt;
    }
}

Query allQuery() { return Query{kColunasLista + kOrdem, {}}; }

TextTable listRows(Database& db, const Query& consulta, bool* ok) {
    // Every row must append exactly nine cells in column order, because a missing cell would shift
    // all the cells after it.
    TextTable out(9);
    // The texts that repeat from row to row, as UTF-8 once.
    const QByteArray sim = QStringLiteral("Sim").toUtf8();
    const QByteArray nao = QStringLiteral("Não").toUtf8();
    QByteArray units[5];
    // The five known unit names are encoded once here; a UM outside 0 to 4 is formatted again on
    // every row.
    for (int um = 0; um < 5; ++um) units[um] = FormatQtyByUnit(um, um, true).toUtf8();
    // buf is scratch space shared by the code, money and minimum writers; each result is appended
    // before the next write overwrites it.
    char buf[32];
    // Only 64-bit integer and double values take the fast writers; a value of any other type falls
    // back to text formatting.
    const auto isNumber = [](const QVariant& v) {
        return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double;
    };
    // moneyText of the column, written straight into the table when the value
    // is a number.
    const auto money = [&](const Database::RowReader& r, int col) {
        if (r.isNull(col)) return out.appendEmpty();
        const QVariant v = r.value(col);
        if (!isNumber(v)) return out.append(QStringView(moneyText(v)));
        // A negative length means writeMoney did not write the value, so the slower moneyText is
        // used.
        const int n = PtBr::writeMoney(v.toDouble(), buf);
        if (n >= 0)
            out.append(QByteArrayView(buf, n));
        else
            out.append(QStringView(moneyText(v)));
    };
    const bool done =
        db.forEachRow(consulta.sql, consulta.params, [&](const Database::RowReader& r) {
            // A Null UM counts as 0, as it does in load.
            const int um = r.isNull(4) ? 0 : r.value(4).toInt();
            out.append(QByteArrayView(buf, PtBr::writeCode(r.toInt64(0), buf)));
            r.appendText(1, out);
            r.appendText(2, out);
            r.appendText(3, out);
            if (um >= 0 && um < 5)
                out.append(QByteArrayView(units[um]));
            else
                out.append(QStringView(FormatQtyByUnit(um, um, true)));
            money(r, 5);
            money(r, 6);
            // The minimum stock; a blank cell when there is none.
            const QVariant minimo = r.value(7);
            // The writer's result chooses the cell: a positive length is copied, 0 becomes a
            // single space, and a negative result or a non-number falls back to FormatQtyByUnit,
            // whose empty text also shows as a space.
            const int n = isNumber(minimo) ? WriteQtyByUnit(minimo.toDouble(), um, buf) : -1;
            if (n > 0) {
                out.append(QByteArrayView(buf, n));
            } else if (n == 0) {
                out.append(QByteArrayView(" "));
            } else {
                const QString texto = FormatQtyByUnit(minimo, um);
                out.append(texto.isEmpty() ? QStringView(u" ") : QStringView(texto));
            }
            // Any nonzero stored flag shows "Sim", including the -1 that values writes.
            out.append(QByteArrayView(r.value(8).toInt() != 0 ? sim : nao));
        });
    if (ok) *ok = done;
    // When the query fails, the rows already read are dropped so that a list is never filled with
    // part of a result.
    if (!done) out.clear();
    return out;
}

}  // namespace Parts
