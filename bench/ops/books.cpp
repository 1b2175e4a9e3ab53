// The ledgers' shared reads: the current balance of a book and of a client's
// account, each through its (Data, Codigo) index, never by reading the book.
#include "BenchSupport.h"
#include "ledgers/Books.h"

VELUTRA_BENCH_GROUP(books) {
    using namespace Bench;
    Database& db = *env().db;
    auto cash = std::make_shared<RawStatement>(
        env().raw, QStringLiteral("SELECT Saldo FROM Caixa ORDER BY Data DESC, Codigo DESC LIMIT 1"));
    add(
        "books.currentBalance",
        [&db] { benchmark::DoNotOptimize(Books::currentBalance(db, Books::Book::Caixa)); },
        [cash] { cash->run(); });
    auto account = std::make_shared<RawStatement>(
        env().raw, QStringLiteral("SELECT Saldo FROM ContaFiado WHERE CodCliente = ? "
                                  "ORDER BY Data DESC, Codigo DESC LIMIT 1"));
    auto i = std::make_shared<qint64>(0);
    auto j = std::make_shared<qint64>(0);
    add(
        "books.account_balance",
        [&db, i] {
            benchmark::DoNotOptimize(
                Books::currentBalance(db, Books::Book::ContaFiado, 1 + (*i)++ % 2000));
        },
        [account, j] { account->run({1 + (*j)++ % 2000}); });
}
