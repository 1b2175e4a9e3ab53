#include "reports/PartsSold.h"

#include <QHash>
#include <algorithm>
#include <vector>

#include "common/Funcoes.h"
#include "ledgers/StoredDates.h"
#include "platform/Database.h"
#include "platform/PtBr.h"

namespace Reports {

namespace {

using ReportPage::Fit;
using ReportPage::Label;

QString money(qint64 cents) { return PtBr::money(PtBr::fromCents(cents)); }

}  // namespace

List partsSold(Database& db, const QDate& first, const QDate& last, const QString& kind) {
    List list;
    list.columns = {{QStringLiteral("Código"), 1000},
                    {QStringLiteral("Descrição"), 5000},
                    {QStringLiteral("Quantidade"), 1500, Qt::AlignRight},
                    {QStringLiteral("V. Unit."), 1500, Qt::AlignRight},
                    {QStringLiteral("Total"), 1500, Qt::AlignRight}};
    const QVariantList period = PtBr::dayBounds(first, last);
    const QVariant anyOrder = db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM OrdemServico "
                                                       "WHERE DataIn BETWEEN ? AND ?)"),
                                        period);
    // A read that failed is said as such, never as a period without orders.
    if (!anyOrder.isValid()) {
        list.error = db.lastError();
        return list;
    }
    if (anyOrder.toInt() == 0) {
        list.emptyMessage = NoOrderMessage;
        list.emptyMessagePlain = true;
        return list;
    }
    QString kinds = QStringLiteral("'P', 'S'");
    if (kind == QStringLiteral("Peças"))
        kinds = QStringLiteral("'P'");
    else if (kind == QStringLiteral("Serviços"))
        kinds = QStringLiteral("'S'");
    // One row per code: the summed quantity and the summed line values (each
    // line's value rounded to the cent before it is summed, as the order
    // showed it), and the description and unit value of its first line (the
    // lowest Codigo). The lines are summed here as they come rather than by a
    // GROUP BY: sorting the half a million lines of ten years by code took
    // most of the report's time. They come in the order a grouped query takes
    // them (orders by opening moment, each order's lines by their index), and
    // RealSum adds as SUM() does, so every sum is the one SQL would give.
    const QString sql =
        QStringLiteral(
            "SELECT i.Codigo, i.CodPeca, i.Quantidade, "
            "CAST(ROUND(i.ValorUnit * i.Quantidade * 100) AS INTEGER), i.Descricao, i.ValorUnit "
            "FROM OSPecas i JOIN OrdemServico o ON o.Codigo = i.CodOS "
            "WHERE o.DataIn BETWEEN ? AND ? AND i.PSA IN (%1) AND i.CodPeca IS NOT NULL")
            .arg(kinds);
    struct Sold {
        qint64 code = 0;
        Database::RealSum quantity;
        bool anyQuantity = false;  // SUM() of Nulls only is Null, sorted last
        qint64 cents = 0;
        qint64 firstLine = 0;
        QString description;
        double unitValue = 0;
    };
    std::vector<Sold> sold;
    QHash<qint64, qsizetype> byCode;
    const bool ok = db.forEachRow(sql, period, [&](const Database::RowReader& r) {
        const qint64 code = r.toInt64(1);
        const qint64 line = r.toInt64(0);
        auto at = byCode.constFind(code);
        const bool isNew = at == byCode.cend();
        if (isNew) {
            at = byCode.insert(code, qsizetype(sold.size()));
            sold.emplace_back();
            sold.back().code = code;
        }
        Sold& s = sold[size_t(*at)];
        if (!r.isNull(2)) {
            s.quantity.add(r.toDouble(2));
            s.anyQuantity = true;
        }
        s.cents += r.toInt64(3);  // Null is 0, as SUM() leaves it out
        if (isNew || line < s.firstLine) {
            s.firstLine = line;
            s.description = r.isNull(4) ? QString() : r.text(4);
            s.unitValue = r.toDouble(5);
        }
    });
    if (!ok) {
        list.error = db.lastError();
        return list;
    }
    // The biggest quantity first (a code whose lines have no quantity last,
    // where a descending SQL order puts Null), then by code.
    std::vector<std::pair<double, const Sold*>> order;
    order.reserve(sold.size());
    for (const Sold& s : sold) order.emplace_back(s.quantity.value(), &s);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        if (a.second->anyQuantity != b.second->anyQuantity) return a.second->anyQuantity;
        if (a.first != b.first) return a.first > b.first;
        return a.second->code < b.second->code;
    });
    // The unit of each part sold (none, 0, for a code no longer registered).
    QHash<qint64, int> units;
    if (!sold.empty()) {
        const bool unitsOk = db.forEachRow(QStringLiteral("SELECT Codigo, UM FROM Pecas"), {},
                                           [&](const Database::RowReader& r) {
                                               if (!r.isNull(1) && byCode.contains(r.toInt64(0)))
                                                   units.insert(r.toInt64(0), int(r.toInt64(1)));
                                           });
        if (!unitsOk) {
            list.error = db.lastError();
            return list;
        }
    }
    qint64 total = 0;
    list.rows.reserve(qsizetype(order.size()) + 1);
    for (const auto& [quantity, s] : order) {
        list.rows.push_back({PtBr::code(s->code), s->description,
                             FormatQtyByUnit(quantity, units.value(s->code, 0)),
                             PtBr::money(s->unitValue), money(s->cents)});
        total += s->cents;
    }
    if (list.rows.isEmpty()) {
        list.rows = {{NotFoundRow}};
        return list;
    }
    const QString space = QStringLiteral(" ");
    list.rows.push_back({space, QStringLiteral("TOTAL:"), space, space, money(total)});
    return list;
}

ReportPage::Layout partsSoldLayout() {
    ReportPage::Layout page;
    page.title = {QStringLiteral("PEÇAS/SERVIÇOS VENDIDOS")};
    page.labelLines = {{Label::today(QStringLiteral("Data.............: "))},
                       {Label::rowCount(QStringLiteral("Nº de Registros..: "))},
                       {Label::showing(QStringLiteral("Exibindo.....: de: "))}};
    page.blankLines = 1;
    page.header = {QStringLiteral("COD.P/S - DESCRIÇÃO                                       - "
                                  "QUANTIDADE - V.UNIT.    - V.TOTAL   ")};
    page.rowLines = {{{0, 7, Fit::PadRight},
                      {1, 47, Fit::PadRight},
                      {2, 10, Fit::PadLeft},
                      {3, 10, Fit::PadLeft},
                      {4, 10, Fit::PadLeft}}};
    return page;
}

// ---- general balance -------------------------------------------------------------

Balance balance(Database& db, const QDate& first, const QDate& last, QString* error) {
    Balance lines;
    bool failed = false;
    auto noteFailure = [&](bool ok) {
        if (ok || failed) return;
        failed = true;
        if (error) *error = db.lastError();
    };
    const QVariantList period = PtBr::dayBounds(first, last);
    // One pass per table: the count and the three sums in whole cents.
    auto line = [&](const QString& table, const QString& column, const QString& where,
                    const QString& paid) {
        BalanceLine out;
        const QString cents = QStringLiteral("CAST(ROUND(COALESCE(Valor, 0) * 100) AS INTEGER)");
        const QString sql =
            QStringLiteral("SELECT COUNT(*), TOTAL(%1), TOTAL(CASE WHEN %2 THEN %1 ELSE 0 END), "
                           "TOTAL(CASE WHEN %2 THEN 0 ELSE %1 END) FROM %3 WHERE %4 BETWEEN ? AND ?%5")
                .arg(cents, paid, table, column, where);
        noteFailure(db.forEachRow(sql, period, [&](const Database::RowReader& r) {
            out.count = r.toInt64(0);
            out.total = qint64(r.toDouble(1));
            out.paid = qint64(r.toDouble(2));
            out.open = qint64(r.toDouble(3));
        }));
        return out;
    };
    const QString paidFlag = QStringLiteral("COALESCE(Pago, 0) <> 0");
    lines[Orders] = line(QStringLiteral("OrdemServico"), QStringLiteral("DataIn"), QString(), paidFlag);
    lines[EntryNotes] = line(QStringLiteral("NotasEntradas"), QStringLiteral("Data"), QString(), paidFlag);
    lines[Receivables] =
        line(QStringLiteral("ContasReceber"), QStringLiteral("Vencimento"), QString(), paidFlag);
    lines[Payables] =
        line(QStringLiteral("ContasPagar"), QStringLiteral("Vencimento"), QString(), paidFlag);
    lines[LooseCheques] = line(QStringLiteral("Cheques"), QStringLiteral("Vencimento"),
                               QStringLiteral(" AND CodOs = 0"), paidFlag);
    // Each client's current balance: the last row of the account in (Data,
    // Codigo) order, for every client, whatever the period. The clients come
    // from the account's client index and each one's last row through its
    // (CodCliente, Data) index; a window function over the whole account
    // sorted every row and took several times as long.
    noteFailure(db.forEachRow(
        QStringLiteral("SELECT COUNT(*), TOTAL(c) FROM (SELECT CAST(ROUND(COALESCE((SELECT "
                       "x.Saldo FROM ContaFiado AS x WHERE x.CodCliente = d.k AND %1 ORDER BY "
                       "x.Data DESC, x.Codigo DESC LIMIT 1), 0) * 100) AS INTEGER) AS c FROM "
                       "(SELECT DISTINCT CodCliente AS k FROM ContaFiado WHERE CodCliente IS NOT "
                       "NULL) AS d) WHERE c <> 0")
            .arg(StoredDates::ordered(QStringLiteral("x.Data"))),
        {}, [&](const Database::RowReader& r) {
            lines[ClientDebts].count = r.toInt64(0);
            lines[ClientDebts].total = qint64(r.toDouble(1));
            lines[ClientDebts].open = lines[ClientDebts].total;
        }));
    return lines;
}

BalanceLine balanceTotals(const Balance& lines, const std::array<bool, 6>& ticked) {
    BalanceLine t;
    for (int i = 0; i < 6; ++i) {
        if (!ticked[i]) continue;
        const int sign = (i == EntryNotes || i == Payables) ? -1 : 1;
        t.count += lines[i].count;
        t.total += sign * lines[i].total;
        t.paid += sign * lines[i].paid;
        t.open += sign * lines[i].open;
    }
    return t;
}

}  // namespace Reports
