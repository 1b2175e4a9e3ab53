// The cheques, credit sales, client accounts and due-date notices: the notices
// window as it opens at start-up, the client account opened from the menu
// (stepping through the clients) and a step to the next client, and the rows
// of the cheques and credit-sales lists, each against its bare statements.
// Before a money window acts it checks that the payments' tables are fit
// (finance2.tables_check, against the bare PRAGMA reads), and before it brings
// money in for a sale it reads what the sale's order may still bring in
// (finance2.order_ask: an unpaid sale of the newest year, against the bare
// read of the sale's payment).
#include <QDate>

#include "BenchSupport.h"
#include "common/Modulo.h"
#include "finance/ClientAccount.h"
#include "finance/CreditSales.h"
#include "finance/Notices.h"
#include "finance/ReceivedCheques.h"
#include "finance/frmInfoAviso.h"
#include "finance/frmMoviFiadosConta.h"
#include "ledgers/PaymentTables.h"
#include "platform/ChangeLabel.h"

VELUTRA_BENCH_GROUP(finance2) {
    using namespace Bench;
    Database& db = *env().db;
    // A day inside the generated ten years, so the date lists find rows.
    const QDate day(2024, 12, 20);
    const QString from = QStringLiteral("2024-12-05 00:00:00");
    const QString to = QStringLiteral("2025-01-04 23:59:59");

    auto balances = std::make_shared<RawStatement>(
        env().raw,
        QStringLiteral("SELECT d.k, c.Saldo, c.Data, Clientes.Nome FROM (SELECT DISTINCT "
                       "CodCliente AS k FROM ContaFiado) AS d JOIN ContaFiado AS c ON c.Codigo = "
                       "(SELECT x.Codigo FROM ContaFiado AS x WHERE x.CodCliente = d.k ORDER BY "
                       "x.Data DESC, x.Codigo DESC LIMIT 1) LEFT JOIN Clientes ON "
                       "Clientes.Codigo = d.k ORDER BY d.k"));
    add(
        "finance2.notices_balances",
        [&db] { benchmark::DoNotOptimize(Notices::clientBalances(db)); },
        [balances] { balances->run(); });

    auto pagar = std::make_shared<RawStatement>(
        env().raw, QStringLiteral("SELECT Descricao, Valor, Vencimento FROM ContasPagar WHERE "
                                  "Vencimento BETWEEN ? AND ? AND Pago = 0"));
    auto receber = std::make_shared<RawStatement>(
        env().raw, QStringLiteral("SELECT Descricao, Valor, Vencimento FROM ContasReceber WHERE "
                                  "Vencimento BETWEEN ? AND ? AND Pago = 0"));
    auto cheques = std::make_shared<RawStatement>(
        env().raw, QStringLiteral("SELECT Codigo, Valor, Vencimento FROM Cheques WHERE "
                                  "Vencimento BETWEEN ? AND ? AND Pago = 0"));
    // The window built and filled as the start-up opens it (the lists of a
    // busy day), then thrown away.
    add(
        "finance2.notices_open",
        [&db, day] {
            frmInfoAviso f;
            f.Form_Load();
            Database& d = db;
            benchmark::DoNotOptimize(Notices::payables(d, day));
            benchmark::DoNotOptimize(Notices::receivables(d, day));
            benchmark::DoNotOptimize(Notices::cheques(d, day));
        },
        [balances, pagar, receber, cheques, from, to] {
            pagar->run({from, to});
            receber->run({from, to});
            cheques->run({from, to});
            balances->run();
        });

    auto clients = std::make_shared<RawStatement>(
        env().raw, QStringLiteral("SELECT Clientes.Codigo, Clientes.Nome, Clientes.Fone1 FROM "
                                  "Clientes, ContaFiado WHERE Clientes.Codigo = "
                                  "ContaFiado.CodCliente ORDER BY Clientes.Codigo"));
    auto rows = std::make_shared<RawStatement>(
        env().raw, QStringLiteral("SELECT * FROM ContaFiado WHERE CodCliente = ? ORDER BY Data, "
                                  "Codigo"));
    // The menu's opening: the clients with an account and the first one's rows.
    add(
        "finance2.account_open",
        [] {
            ModoAbertura = ModoClientesPendentes;
            frmMoviFiadosConta f;
            f.Form_Load();
        },
        [clients, rows] {
            clients->run();
            rows->run({1});
        });

    // One step to the next client (back again at the last one).
    auto window = std::make_shared<std::unique_ptr<frmMoviFiadosConta>>();
    auto forward = std::make_shared<bool>(true);
    auto step = std::make_shared<long long>(0);
    add(
        "finance2.account_step",
        [window, forward] {
            if (!*window) {
                ModoAbertura = ModoClientesPendentes;
                *window = std::make_unique<frmMoviFiadosConta>();
                (*window)->Form_Load();
            }
            auto* code = (*window)->findChild<ChangeLabel*>(QStringLiteral("lblCodigo"));
            const QString before = code->text();
            if (*forward)
                (*window)->btnProximo_Click();
            else
                (*window)->btnAnterior_Click();
            if (code->text() == before) *forward = !*forward;
        },
        [rows, step] { rows->run({1 + (*step)++ % 2000}); });

    auto chequeRows = std::make_shared<RawStatement>(
        env().raw, QStringLiteral("SELECT * FROM Cheques WHERE Vencimento BETWEEN ? AND ? "
                                  "ORDER BY Data, Codigo"));
    const QString yearFrom = QStringLiteral("2024-01-01 00:00:00");
    const QString yearTo = QStringLiteral("2024-12-31 23:59:59");
    add(
        "finance2.cheques_rows",
        [&db] {
            benchmark::DoNotOptimize(
                ReceivedCheques::list(db, QDate(2024, 1, 1), QDate(2024, 12, 31)));
        },
        [chequeRows, yearFrom, yearTo] {
            chequeRows->run({yearFrom, yearTo});
        });

    auto salesRows = std::make_shared<RawStatement>(
        env().raw, QStringLiteral("SELECT Fiados.*, Clientes.Nome FROM Fiados, Clientes WHERE "
                                  "Fiados.Pago = 0 AND Clientes.Codigo = Fiados.CodCliente "
                                  "ORDER BY Fiados.Vencimento"));
    auto allSales = std::make_shared<RawStatement>(
        env().raw,
        QStringLiteral("SELECT Fiados.*, Clientes.Nome FROM Fiados, Clientes WHERE "
                       "Clientes.Codigo = Fiados.CodCliente ORDER BY Fiados.Vencimento"));
    add(
        "finance2.sales_rows",
        [&db] { benchmark::DoNotOptimize(CreditSales::list(db, CreditSales::NaoPagas)); },
        [salesRows] { salesRows->run(); });
    add(
        "finance2.sales_rows_all",
        [&db] { benchmark::DoNotOptimize(CreditSales::list(db, CreditSales::Todas)); },
        [allSales] { allSales->run(); });

    auto pragmas = std::make_shared<std::vector<std::shared_ptr<RawStatement>>>();
    for (const char* table : {"Pagamentos", "Caixa", "Banco1", "Banco2", "ContasReceber",
                              "ContasPagar", "Cheques", "Fiados", "ContaFiado", "OrdemServico"})
        pragmas->push_back(std::make_shared<RawStatement>(
            env().raw, QStringLiteral("SELECT type FROM sqlite_master WHERE name = '%1' UNION ALL "
                                      "SELECT name FROM pragma_table_info('%1')")
                           .arg(QLatin1String(table))));
    add(
        "finance2.tables_check",
        [&db] { benchmark::DoNotOptimize(PaymentTables::unfit(db)); },
        [pragmas] {
            for (const auto& p : *pragmas) p->run();
        });

    const auto unpaid = db.rows(QStringLiteral(
        "SELECT Codigo, CodOs FROM Fiados WHERE IFNULL(Pago, 0) = 0 AND CodOs > 0 "
        "ORDER BY Codigo DESC LIMIT 1"));
    if (!unpaid.empty()) {
        const std::optional<CreditSales::Sale> sale =
            CreditSales::find(db, unpaid.front().value(0).toLongLong());
        auto read = std::make_shared<RawStatement>(
            env().raw, QStringLiteral("SELECT CodPagamento FROM Fiados WHERE Codigo = ?"));
        const qint64 code = unpaid.front().value(0).toLongLong();
        if (sale)
            add(
                "finance2.order_ask",
                [&db, sale] { benchmark::DoNotOptimize(CreditSales::orderAsk(db, *sale)); },
                [read, code] { read->run({code}); });
    }
}
