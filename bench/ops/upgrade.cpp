// The first start of the ten-year workshop as a file of an earlier version:
//  - upgrade.first_start_10y: every payment link taken away (the sides', the
//    books' and the client accounts' CodPagamento, the books' CodReceber, the
//    Pagamentos rows and the version mark), then the start-up's linking of the
//    whole file (PaymentLinks::linkEarlierRows); against the taking away alone.
// Both run inside a transaction that is rolled back, so every run starts from
// the same file. The linking's own time is the program's less the baseline's.
//  - upgrade.unclaimed_read_lone_sale: the read a window makes before it brings
//    money in for an order (CreditSales::unclaimedMoney) on the upgraded file,
//    for the newest unpaid account sale whose payment the linking made holding
//    that sale alone: besides the order's book rows of no payment, the search
//    for the other half of the instalment runs (the payment's sides, the
//    order's sales and one LIKE scan of ContasReceber for the order's pending
//    receivables). Against the bare scans of the three books for the order's
//    number and the bare scan of ContasReceber for the order's pattern.
//  - upgrade.startup_checks_10y: what every start names before the login
//    (StartUp::unusableRows: the payment tables' columns and keys, and the
//    stored dates of the four books and the four due-date tables the program
//    cannot read); against reading every one of those date columns bare.
// The generated file is the upgraded file: the generator writes the rows as
// the earlier version did and links them by the start-up's rule, once (the
// first start above is rolled back, so the file stays as that left it).
#include "BenchSupport.h"
#include "finance/CreditSales.h"
#include "ledgers/PaymentLinks.h"
#include "shell/StartUp.h"

namespace {

void unlinkAll(Database& db) {
    for (const char* table : {"Caixa", "Banco1", "Banco2"})
        db.exec(QStringLiteral("UPDATE %1 SET CodPagamento = NULL, CodReceber = NULL WHERE "
                               "CodPagamento IS NOT NULL OR CodReceber IS NOT NULL")
                    .arg(QLatin1String(table)));
    for (const char* table : {"ContasReceber", "ContasPagar", "Cheques", "Fiados", "ContaFiado"})
        db.exec(QStringLiteral("UPDATE %1 SET CodPagamento = NULL WHERE CodPagamento IS NOT NULL")
                    .arg(QLatin1String(table)));
    db.exec(QStringLiteral("DELETE FROM Pagamentos"));
    db.exec(QStringLiteral("PRAGMA user_version = 0"));
}

}  // namespace

VELUTRA_BENCH_GROUP(upgrade) {
    using namespace Bench;
    Database& db = *env().db;
    add(
        "upgrade.first_start_10y",
        [&db] {
            Database::Transaction outer(db);
            unlinkAll(db);
            const PaymentLinks::Outcome o = PaymentLinks::linkEarlierRows(db);
            benchmark::DoNotOptimize(o.ok);
        },
        [&db] {
            Database::Transaction outer(db);
            unlinkAll(db);
        });

    auto dateScans = std::make_shared<std::vector<std::shared_ptr<RawStatement>>>();
    for (const char* sql :
         {"SELECT Codigo, Data FROM Caixa", "SELECT Codigo, Data FROM Banco1",
          "SELECT Codigo, Data FROM Banco2", "SELECT Codigo, Data FROM ContaFiado",
          "SELECT Codigo, Vencimento FROM ContasReceber",
          "SELECT Codigo, Vencimento FROM ContasPagar", "SELECT Codigo, Vencimento FROM Cheques",
          "SELECT Codigo, Vencimento FROM Fiados"})
        dateScans->push_back(std::make_shared<RawStatement>(env().raw, QString::fromLatin1(sql)));
    add(
        "upgrade.startup_checks_10y",
        [] { benchmark::DoNotOptimize(StartUp::unusableRows(false)); },
        [dateScans] {
            for (const auto& s : *dateScans) s->run({});
        });

    // The newest unpaid account sale whose payment is the linking's (no
    // closing's charge on it) and holds that sale alone: no receivable, no
    // cheque, no payable, no other sale.
    const auto lone = db.rows(QStringLiteral(
        "SELECT f.Codigo, f.CodOs FROM Fiados AS f JOIN Pagamentos AS p ON p.Codigo = "
        "f.CodPagamento WHERE IFNULL(f.Pago, 0) = 0 AND f.CodOs > 0 AND p.ValorOS IS NULL AND "
        "(SELECT COUNT(*) FROM Fiados WHERE CodPagamento = p.Codigo) = 1 AND NOT EXISTS (SELECT 1 "
        "FROM ContasReceber WHERE CodPagamento = p.Codigo) AND NOT EXISTS (SELECT 1 FROM Cheques "
        "WHERE CodPagamento = p.Codigo) AND NOT EXISTS (SELECT 1 FROM ContasPagar WHERE "
        "CodPagamento = p.Codigo) ORDER BY f.Codigo DESC LIMIT 1"));
    if (lone.empty()) return;
    const std::optional<CreditSales::Sale> sale =
        CreditSales::find(db, lone.front().value(0).toLongLong());
    if (!sale) return;
    const QString pattern = QStringLiteral("%%1%").arg(lone.front().value(1).toLongLong());
    auto scans = std::make_shared<std::vector<std::shared_ptr<RawStatement>>>();
    for (const char* book : {"Caixa", "Banco1", "Banco2"})
        scans->push_back(std::make_shared<RawStatement>(
            env().raw, QStringLiteral("SELECT Codigo, Data, Descricao, Entrada FROM %1 WHERE "
                                      "(CodPagamento IS NULL OR CodPagamento = 0) AND Entrada > 0 "
                                      "AND Descricao LIKE ?")
                           .arg(QLatin1String(book))));
    scans->push_back(std::make_shared<RawStatement>(
        env().raw, QStringLiteral("SELECT CodPagamento, Descricao FROM ContasReceber WHERE "
                                  "Descricao LIKE ? ORDER BY Codigo")));
    add(
        "upgrade.unclaimed_read_lone_sale",
        [&db, sale] { benchmark::DoNotOptimize(CreditSales::unclaimedMoney(db, *sale)); },
        [scans, pattern] {
            for (const auto& s : *scans) s->run({pattern});
        });
}
