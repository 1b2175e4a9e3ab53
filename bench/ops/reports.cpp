// The report window's lists on the ten-year workshop, each against the best
// single SQL query that yields the same rows (run bare, every column read),
// and the first page of a long report drawn into a preview page.
#include "BenchSupport.h"
#include "common/Modulo.h"
#include "common/PaginaRelatorio.h"
#include "platform/PicturePrintSurface.h"
#include "reports/MoneyReports.h"
#include "reports/PartsSold.h"
#include "reports/ReportLists.h"

namespace {

using namespace Bench;

// The newest day of the generated workshop, for the period reports (other
// groups add orders of today while they set up).
QDate lastDay(Database& db) {
    // Takes the newest order date that is at least a month before now. Orders that other groups
    // add with today's date therefore never move the report periods between runs.
    const QVariant v = db.scalar(QStringLiteral(
        "SELECT MAX(DataIn) FROM OrdemServico WHERE DataIn < date('now', '-1 month')"));
    // Only the first ten characters are parsed, as yyyy-MM-dd, so any time part of the stored
    // value is ignored. A NULL maximum gives an empty string, which parses to an invalid date.
    const QDate d = QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    // With no usable order date the reports fall back to today.
    return d.isValid() ? d : QDate::currentDate();
}

// Builds a half-open range for the queries' ">= ? AND < ?". For example, 2023-12-20 to 2024-12-20
// gives "2023-12-20 00:00:00" and "2024-12-21 00:00:00", so every hour of the last day is counted.
QVariantList bounds(const QDate& first, const QDate& last) {
    return {first.toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
            last.addDays(1).toString(QStringLiteral("yyyy-MM-dd 00:00:00"))};
}

}  // namespace

VELUTRA_BENCH_GROUP(reports) {
    Database& db = *env().db;
    sqlite3* raw = env().raw;
    const QDate last = lastDay(db);
    const QDate yearAgo = last.addYears(-1);
    // Eleven years before the last day, so the last day 2024-12-20 gives 2013-12-20.
    const QDate tenYears = last.addYears(-11);
    // Prepares each baseline once on the raw connection. The shared pointer lets every baseline
    // lambda hold its own copy of the statement.
    auto bare = [raw](const char* sql) { return std::make_shared<RawStatement>(raw, QString::fromUtf8(sql)); };

    // The current stock of a part is its Estoque row with the highest Codigo, read once per part
    // that has stock control.
    auto stock = bare(
        "SELECT Codigo, Nome, MarcaModelo, UM, EstoqueMinimo, (SELECT Estoque FROM Estoque WHERE "
        "CodPeca = Pecas.Codigo ORDER BY Codigo DESC LIMIT 1) FROM Pecas WHERE ControlaEstoque <> 0 "
        "ORDER BY Nome, Codigo");
    add("reports.stock_list", [&db] { benchmark::DoNotOptimize(Reports::stockList(db)); },
        [stock] { stock->run(); });
    auto parts = bare(
        "SELECT Codigo, Nome, MarcaModelo, PS, ValorCusto, ValorVenda, EstoqueMinimo, "
        "ControlaEstoque, UM FROM Pecas ORDER BY PS, Nome, MarcaModelo, Codigo");
    add("reports.parts_list", [&db] { benchmark::DoNotOptimize(Reports::partsList(db)); },
        [parts] { parts->run(); });
    // The inner join to the grouped orders leaves out clients who have no orders at all.
    auto visits = bare(
        "SELECT c.Codigo, c.Nome, v.n, v.ultima FROM Clientes c JOIN (SELECT CodCliente, COUNT(*) "
        "AS n, MAX(DataIn) AS ultima FROM OrdemServico WHERE CodCliente IS NOT NULL GROUP BY "
        "CodCliente) v ON v.CodCliente = c.Codigo ORDER BY c.Nome, c.Codigo");
    add("reports.visits_clients", [&db] { benchmark::DoNotOptimize(Reports::clientVisits(db)); },
        [visits] { visits->run(); });
    // Vehicles without a client are kept through the LEFT JOIN, with a NULL name.
    auto vehicles = bare(
        "SELECT ve.Codigo, ve.MarcaModelo, c.Nome, v.n, v.ultima FROM Veiculos ve JOIN (SELECT "
        "CodVeiculo, COUNT(*) AS n, MAX(DataIn) AS ultima FROM OrdemServico WHERE CodVeiculo IS NOT "
        "NULL GROUP BY CodVeiculo) v ON v.CodVeiculo = ve.Codigo LEFT JOIN Clientes c ON c.Codigo = "
        "ve.CodCliente ORDER BY ve.Codigo");
    add("reports.visits_vehicles", [&db] { benchmark::DoNotOptimize(Reports::vehicleVisits(db)); },
        [vehicles] { vehicles->run(); });
    // A part with no Estoque row has a NULL Atual, so the outer filter drops it.
    auto shopping = bare(
        "SELECT Codigo, Nome, EstoqueMinimo, Atual, UM FROM (SELECT Codigo, Nome, EstoqueMinimo, UM, "
        "(SELECT Estoque FROM Estoque WHERE CodPeca = Pecas.Codigo ORDER BY Codigo DESC LIMIT 1) AS "
        "Atual FROM Pecas WHERE ControlaEstoque <> 0) WHERE Atual < EstoqueMinimo ORDER BY Codigo");
    add("reports.shopping_list", [&db] { benchmark::DoNotOptimize(Reports::shoppingList(db)); },
        [shopping] { shopping->run(); });
    // strftime gives the month as text, such as "12", and the cast compares it with last.month(),
    // 12 for December.
    auto birthdays = bare(
        "SELECT Codigo, Nome, DataNascimento FROM Clientes WHERE CAST(strftime('%m', "
        "DataNascimento) AS INTEGER) = ? ORDER BY Codigo");
    add("reports.birthdays",
        [&db, last] { benchmark::DoNotOptimize(Reports::birthdayList(db, last)); },
        [birthdays, last] { birthdays->run({last.month()}); });

    // The inner joins drop any order whose client or vehicle row is missing.
    auto orders = bare(
        "SELECT o.Codigo, c.Nome, v.MarcaModelo, o.DataIn, o.DataOut, o.KM, o.Valor, o.EmAberto, "
        "o.Pago, o.DataPagto, o.FormaPagto, o.Observacao, v.Placas FROM OrdemServico o JOIN Clientes "
        "c ON c.Codigo = o.CodCliente JOIN Veiculos v ON v.Codigo = o.CodVeiculo WHERE o.DataIn >= ? "
        "AND o.DataIn < ? ORDER BY o.Codigo");
    add("reports.orders_year",
        [&db, yearAgo, last] { benchmark::DoNotOptimize(Reports::ordersList(db, yearAgo, last, 2)); },
        [orders, yearAgo, last] { orders->run(bounds(yearAgo, last)); });
    auto receivables = bare(
        "SELECT Data, Descricao, Valor, Vencimento, Pago, DataPagto FROM ContasReceber WHERE "
        "Vencimento >= ? AND Vencimento < ? ORDER BY Vencimento, Codigo");
    add("reports.receivables_year",
        [&db, yearAgo, last] {
            benchmark::DoNotOptimize(Reports::accountsList(db, 1, yearAgo, last, 2, 1, false));
        },
        [receivables, yearAgo, last] { receivables->run(bounds(yearAgo, last)); });
    // ROW_NUMBER numbers each client's account rows from the newest Data, with the higher Codigo
    // first on a tie. Only row 1, the current balance, is kept.
    auto debtors = bare(
        "SELECT a.CodCliente, c.Codigo, c.Nome, a.Saldo, a.Data FROM (SELECT CodCliente, Saldo, "
        "Data, ROW_NUMBER() OVER (PARTITION BY CodCliente ORDER BY Data DESC, Codigo DESC) AS n FROM "
        "ContaFiado) a LEFT JOIN Clientes c ON c.Codigo = a.CodCliente WHERE a.n = 1 ORDER BY "
        "a.CodCliente");
    add("reports.debtors", [&db] { benchmark::DoNotOptimize(Reports::debtorsList(db)); },
        [debtors] { debtors->run(); });
    auto cheques = bare(
        "SELECT Codigo, CodOs, Data, Banco, Conta, Numero, Valor, Vencimento, Pago, Observacoes "
        "FROM Cheques WHERE Vencimento >= ? AND Vencimento < ? ORDER BY Codigo");
    add("reports.cheques_year",
        [&db, yearAgo, last] { benchmark::DoNotOptimize(Reports::chequesList(db, yearAgo, last, 2)); },
        [cheques, yearAgo, last] { cheques->run(bounds(yearAgo, last)); });
    // Money is summed in whole cents, so 12.5 times 3 adds 3750. Only P and S lines with a part
    // code count, grouped per part and ordered by quantity sold.
    auto sold = bare(
        "SELECT i.CodPeca, i.Descricao, i.ValorUnit, SUM(i.Quantidade) AS q, SUM(CAST(ROUND("
        "i.ValorUnit * i.Quantidade * 100) AS INTEGER)), p.UM, MIN(i.Codigo) FROM OSPecas i JOIN "
        "OrdemServico o ON o.Codigo = i.CodOS LEFT JOIN Pecas p ON p.Codigo = i.CodPeca WHERE "
        "o.DataIn >= ? AND o.DataIn < ? AND i.PSA IN ('P', 'S') AND i.CodPeca IS NOT NULL GROUP BY "
        "i.CodPeca ORDER BY q DESC, i.CodPeca");
    add("reports.parts_sold_10_years",
        [&db, tenYears, last] {
            benchmark::DoNotOptimize(Reports::partsSold(db, tenYears, last, QStringLiteral("Todos")));
        },
        [sold, tenYears, last] { sold->run(bounds(tenYears, last)); });
    // The balance against the plain twenty aggregate queries of its first
    // five lines and the bare statement of its sixth (every client's last
    // account row through the account's indexes).
    std::vector<std::shared_ptr<RawStatement>> twenty;
    // Each entry holds a table and its date column, split at the bar.
    for (const char* table : {"OrdemServico|DataIn", "NotasEntradas|Data", "ContasReceber|Vencimento",
                              "ContasPagar|Vencimento", "Cheques|Vencimento"}) {
        const QStringList tc = QString::fromLatin1(table).split('|');
        // There are four aggregates for each of the five tables, twenty statements in all. The
        // date column fills %3 in both bounds.
        for (const char* what : {"COUNT(*)", "SUM(Valor)", "SUM(CASE WHEN Pago <> 0 THEN Valor END)",
                                 "SUM(CASE WHEN Pago = 0 THEN Valor END)"})
            twenty.push_back(std::make_shared<RawStatement>(
                raw, QStringLiteral("SELECT %1 FROM %2 WHERE %3 >= ? AND %3 < ?")
                         .arg(QString::fromLatin1(what), tc[0], tc[1])));
    }
    // Takes each client's newest Saldo by the same Data-then-Codigo order as the debtors list.
    // Rows with no client are left out.
    auto debts = bare(
        "SELECT d.k, (SELECT x.Saldo FROM ContaFiado AS x WHERE x.CodCliente = d.k ORDER BY "
        "x.Data DESC, x.Codigo DESC LIMIT 1) FROM (SELECT DISTINCT CodCliente AS k FROM "
        "ContaFiado WHERE CodCliente IS NOT NULL) AS d");
    add("reports.balance_year",
        [&db, yearAgo, last] { benchmark::DoNotOptimize(Reports::balance(db, yearAgo, last)); },
        [twenty, debts, yearAgo, last] {
            // All twenty run on the same year range, rebuilt on each run.
            for (const auto& s : twenty) s->run(bounds(yearAgo, last));
            debts->run();
        });

    // Picks the supplier with the most entry notes. With no notes the NULL scalar turns into 0.
    const qint64 supplier =
        db.scalar(QStringLiteral("SELECT CodForn FROM NotasEntradas GROUP BY CodForn "
                                 "ORDER BY COUNT(*) DESC LIMIT 1"))
            .toLongLong();
    auto notes = bare(
        "SELECT Codigo, Data, Valor, Pago, DataPagto, Observacoes FROM NotasEntradas WHERE CodForn "
        "= ? AND Data BETWEEN ? AND ? ORDER BY Codigo");
    add("reports.supplier_notes_10_years",
        [&db, supplier, tenYears, last] {
            benchmark::DoNotOptimize(Reports::supplierNotes(db, supplier, tenYears, last, 2));
        },
        [notes, supplier, tenYears, last] {
            // This query uses an inclusive BETWEEN, so its end is the last day at 23:59:59 rather
            // than the next midnight.
            notes->run({supplier, tenYears.toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
                        last.toString(QStringLiteral("yyyy-MM-dd 23:59:59"))});
        });

    // The first page of the year's orders report drawn into a preview page,
    // against the rows' bare query alone.
    add("reports.orders_first_preview_page",
        [&db, yearAgo, last] {
            const Reports::List list = Reports::ordersList(db, yearAgo, last, 2);
            ReportPage::Layout page = Reports::ordersLayout(yearAgo, last, QStringLiteral("Todos"));
            QList<QStringList> first;
            // Takes at most one page of rows, so a list shorter than rowsPerPage is drawn whole.
            for (int i = 0; i < std::min(page.rowsPerPage, list.rowCount()); ++i)
                first.push_back(list.row(i));
            PicturePrintSurface surface;
            PaginaRelatorio(surface, page, first, NomeEmpresa, last);
            // Keeps the drawn pages alive, so the drawing is not optimized away.
            benchmark::DoNotOptimize(surface.pages());
        },
        [orders, yearAgo, last] { orders->run(bounds(yearAgo, last)); });
}
