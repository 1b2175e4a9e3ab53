// The first start of the ten-year workshop as a file of an earlier version:
//  - upgrade.first_start_10y: every payment link taken away (the sides', the
//    books' and the client accounts' CodPagamento, the books' CodReceber, the
//    Pagamentos rows and the version mark), then the start-up's linking of the
//    whole file (PaymentLinks::linkEarlierRows); against the taking away alone.
// Both run inside a transaction that is rolled back, so every run starts from
// the same file. The linking's own time is the program's less the baseline's.
#include "BenchSupport.h"
#include "ledgers/PaymentLinks.h"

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
}
