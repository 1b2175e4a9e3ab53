// The first start of the ten-year workshop as a file of an earlier version:
//  - upgrade.first_start_10y: every payment link taken away (the sides', the
//    books' and the client accounts' CodPagamento, the books' CodReceber, the
//    Pagamentos rows and the version mark), then the start-up's linking of the
//    whole file (PaymentLinks::linkEarlierRows); against the taking away alone.
// Both run inside a transaction that is rolled back, so every run starts from
// the same file. The linking's own time is the program's less the baseline's.
//  - upgrade.order_ask_sale: the read a window makes before it brings money
//    in for a document of an earlier order (CreditSales::orderAsk) on the
//    upgraded file, for the newest unpaid sale of an earlier order: the
//    sale's payment, its state and the order's figure with what its earlier
//    documents brought in since. Against the bare reads of the figure and of
//    the three books' rows of the order's earlier payments.
//  - upgrade.startup_checks_10y: what every start names before the login
//    (StartUp::unusableRows: the payment tables' columns and keys, the
//    stored dates of the four books and the four due-date tables the program
//    cannot read, and the earlier remainders alike); against reading every
//    one of those date columns bare.
//  - upgrade.settled_twin: the settling dialog's read of a settled remainder
//    alike to an open earlier remainder (PaymentLinks::settledTwin): the
//    newest open receivable of an earlier order made a remainder, with its
//    twin settled beside it; against the same making and reading that
//    receivable's row by its code.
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
    db.exec(QStringLiteral("DELETE FROM OSAnteriores"));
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

    // The newest open receivable of an earlier order, made a remainder (the
    // generated file settles nothing in part) with its twin beside it, in a
    // transaction rolled back at each run: the read the settling dialog makes
    // for a remainder alike to one settled already.
    const QVariant open = db.scalar(QStringLiteral(
        "SELECT r.Codigo FROM ContasReceber AS r JOIN Pagamentos AS p ON p.Codigo = "
        "r.CodPagamento WHERE IFNULL(r.Pago, 0) = 0 AND p.Anterior IS NOT NULL AND p.CodOs > 0 "
        "ORDER BY r.Codigo DESC LIMIT 1"));
    if (open.isValid()) {
        const qint64 code = open.toLongLong();
        const auto twinBeside = [&db, code] {
            db.exec(QStringLiteral("UPDATE ContasReceber SET Descricao = 'PAG. PARCIAL O.S.: ' "
                                   "|| Descricao WHERE Codigo = ?"),
                    {code});
            db.exec(QStringLiteral(
                        "INSERT INTO ContasReceber (Data, Descricao, Valor, Vencimento, Pago, "
                        "DataPagto, CodOs, CodPagamento) SELECT Data, Descricao, Valor, "
                        "Vencimento, 1, Data, CodOs, CodPagamento FROM ContasReceber WHERE "
                        "Codigo = ?"),
                    {code});
        };
        auto bare = std::make_shared<RawStatement>(
            env().raw, QStringLiteral("SELECT Descricao, Data, Vencimento, Valor, CodPagamento "
                                      "FROM ContasReceber WHERE Codigo = ?"));
        add(
            "upgrade.settled_twin",
            [&db, code, twinBeside] {
                Database::Transaction outer(db);
                twinBeside();
                benchmark::DoNotOptimize(PaymentLinks::settledTwin(db, code).codigo);
            },
            [&db, code, twinBeside, bare] {
                Database::Transaction outer(db);
                twinBeside();
                bare->run({code});
            });
    }

    // The newest unpaid sale of an earlier order.
    const auto newest = db.rows(QStringLiteral(
        "SELECT f.Codigo, f.CodOs FROM Fiados AS f JOIN Pagamentos AS p ON p.Codigo = "
        "f.CodPagamento WHERE IFNULL(f.Pago, 0) = 0 AND f.CodOs > 0 AND p.Anterior IS NOT NULL "
        "ORDER BY f.Codigo DESC LIMIT 1"));
    if (newest.empty()) return;
    const std::optional<CreditSales::Sale> sale =
        CreditSales::find(db, newest.front().value(0).toLongLong());
    if (!sale) return;
    const qint64 order = newest.front().value(1).toLongLong();
    auto reads = std::make_shared<std::vector<std::shared_ptr<RawStatement>>>();
    reads->push_back(std::make_shared<RawStatement>(
        env().raw, QStringLiteral("SELECT Devido FROM OSAnteriores WHERE CodOs = ?")));
    for (const char* book : {"Caixa", "Banco1", "Banco2"})
        reads->push_back(std::make_shared<RawStatement>(
            env().raw, QStringLiteral("SELECT Entrada, Saida FROM %1 WHERE CodPagamento IN "
                                      "(SELECT Codigo FROM Pagamentos WHERE CodOs = ? AND "
                                      "Anterior IS NOT NULL)")
                           .arg(QLatin1String(book))));
    add(
        "upgrade.order_ask_sale",
        [&db, sale] { benchmark::DoNotOptimize(CreditSales::orderAsk(db, *sale)); },
        [reads, order] {
            for (const auto& s : *reads) s->run({order});
        });
}
