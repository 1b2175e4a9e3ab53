#include <gtest/gtest.h>

#include <tuple>

#include "common/Funcoes.h"
#include "ledgers/Books.h"
#include "platform/Database.h"
#include "platform/PtBr.h"
#include "support/Postings.h"
#include "support/TempProgramFolder.h"

namespace {

using Books::Book;
using Books::Direction;

class BooksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(db.create(home.file("dados/dados.db")));
        CriarDB(db);
    }
    Books::PostResult post(Book book, QDate date, qint64 cents, Direction d = Direction::In,
                           qint64 client = 0, const QString& text = QStringLiteral("MOV")) {
        return Books::LancaNoLivro(db, posting(book, date, cents, d, text, client));
    }
    // The balances of a ledger in (Data, Codigo) order, in cents.
    std::vector<qint64> balances(Book book, qint64 client = 0) {
        std::vector<qint64> out;
        const QString where = book == Book::ContaFiado ? QStringLiteral(" WHERE CodCliente = ?")
                                                       : QString();
        for (const QVariantList& r :
             db.rows(QStringLiteral("SELECT Saldo FROM %1%2 ORDER BY Data, Codigo")
                         .arg(Books::tableName(book), where),
                     book == Book::ContaFiado ? QVariantList{client} : QVariantList{}))
            out.push_back(PtBr::toCents(r[0].toDouble()));
        return out;
    }

    TempProgramFolder home;
    Database db{QStringLiteral("books_test")};
    const QDate jan10{2024, 1, 10};
};

TEST_F(BooksTest, PostingChainsInDateOrderAndMovesLaterRows) {
    for (Book book : {Book::Caixa, Book::Banco1, Book::Banco2}) {
        SCOPED_TRACE(Books::tableName(book).toStdString());
        Books::PostResult r = post(book, jan10, 10000);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.balanceCents, 10000);
        EXPECT_EQ(post(book, jan10, 3000, Direction::Out).balanceCents, 7000);
        // Dated before both: its balance starts from nothing and both later rows move.
        r = post(book, jan10.addDays(-5), 5000);
        EXPECT_EQ(r.balanceCents, 5000);
        EXPECT_EQ(balances(book), (std::vector<qint64>{5000, 15000, 12000}));
        EXPECT_EQ(Books::currentBalance(db, book), 12000);
        EXPECT_EQ(Books::balanceAt(db, book, jan10.addDays(-1)), 5000);
        // A re-chain finds nothing to change.
        ASSERT_TRUE(Books::RecalculaSaldos(db, book));
        EXPECT_EQ(balances(book), (std::vector<qint64>{5000, 15000, 12000}));
    }
    // The other books were not touched by one book's postings.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Caixa").toInt(), 3);
}

TEST_F(BooksTest, ClientAccountsChainPerClient) {
    ASSERT_TRUE(post(Book::ContaFiado, jan10, 15000, Direction::In, 1).ok);
    ASSERT_TRUE(post(Book::ContaFiado, jan10, 99900, Direction::In, 2).ok);
    EXPECT_EQ(post(Book::ContaFiado, jan10, 5000, Direction::In, 1).balanceCents, 20000);
    EXPECT_EQ(post(Book::ContaFiado, jan10.addDays(1), 2000, Direction::Out, 1).balanceCents,
              18000);
    EXPECT_EQ(Books::currentBalance(db, Book::ContaFiado, 1), 18000);
    EXPECT_EQ(Books::currentBalance(db, Book::ContaFiado, 2), 99900);
    EXPECT_EQ(Books::currentBalance(db, Book::ContaFiado, 3), 0);
    // An account posting needs a client.
    EXPECT_FALSE(post(Book::ContaFiado, jan10, 100, Direction::In, 0).ok);
}

// Rows written out of date order by hand (or by an older program) are set
// right by the re-chain; an in-row with a Saida filled adds its Entrada only,
// and an Entrada of 0 adds nothing.
TEST_F(BooksTest, RechainFollowsDataThenCodigo) {
    auto raw = [&](const char* date, QVariant in, QVariant out) {
        db.exec("INSERT INTO Caixa (Data, Descricao, Entrada, Saida, Saldo) VALUES (?,?,?,?,?)",
                {QString::fromLatin1(date), QStringLiteral("X"), in, out, 999.0});
    };
    raw("2024-01-10 00:00:00", 100.0, QVariant());
    raw("2024-01-05 00:00:00", 50.0, QVariant());
    raw("2024-01-10 00:00:00", 0.0, 30.0);
    raw("2024-01-10 00:00:00", 10.0, 4.0);
    raw("2024-01-11 00:00:00", QVariant(), 0.1);
    raw("2024-01-11 00:00:00", QVariant(), QVariant());
    ASSERT_TRUE(Books::RecalculaSaldos(db, Book::Caixa));
    EXPECT_EQ(balances(Book::Caixa), (std::vector<qint64>{5000, 15000, 15000, 16000, 15990, 15990}));
    EXPECT_EQ(Books::currentBalance(db, Book::Caixa), 15990);
}

TEST_F(BooksTest, ManyPostingsStayExactToTheCent) {
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(post(Book::Caixa, jan10.addDays(i % 7), 10, Direction::In).ok);  // 0,10 each
    EXPECT_EQ(Books::currentBalance(db, Book::Caixa), 3000);
    ASSERT_TRUE(Books::RecalculaSaldos(db, Book::Caixa));
    EXPECT_EQ(Books::currentBalance(db, Book::Caixa), 3000);
    // Near a million reais a cent still counts.
    EXPECT_EQ(post(Book::Caixa, jan10.addDays(30), 99999999).balanceCents, 100002999);
    EXPECT_EQ(post(Book::Caixa, jan10.addDays(30), 1, Direction::Out).balanceCents, 100002998);
}

TEST_F(BooksTest, RefusalsWriteNothing) {
    EXPECT_FALSE(post(Book::Caixa, QDate(), 100).ok);
    EXPECT_FALSE(post(Book::Caixa, jan10, -1).ok);
    EXPECT_FALSE(post(Book::Caixa, jan10, 100, Direction::In, 0, QString(101, 'X')).ok);
    EXPECT_TRUE(post(Book::Caixa, jan10, 100, Direction::In, 0, QString(100, 'X')).ok);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Caixa").toInt(), 1);
}

// A posting is one step of its caller's action: when the caller gives up,
// the row and the moves of later rows go with it.
TEST_F(BooksTest, PostingInsideACallersTransactionRollsBackWithIt) {
    ASSERT_TRUE(post(Book::Caixa, jan10, 10000).ok);
    {
        Database::Transaction t(db);
        ASSERT_TRUE(post(Book::Caixa, jan10.addDays(-3), 500).ok);
        EXPECT_EQ(Books::currentBalance(db, Book::Caixa), 10500);
    }
    EXPECT_EQ(balances(Book::Caixa), (std::vector<qint64>{10000}));
}

}  // namespace

// Rows whose Data another program stored in another form: "25/03/2026"
// compares as text after every ISO date, "01/04/2026" before every one, and
// "2026-02-31" is no day. None has a place in the (Data, Codigo) order: a
// posting of today does not move it, it counts in no other row's balance,
// no balance is read from it, and neither its date nor its Saldo is
// rewritten. The rows of dates the program reads chain as if it were not
// there; a row of no date (Null) stays first, as SQLite orders it.
TEST_F(BooksTest, RowsOfAnUnreadableDateStayOutOfTheRunningBalance) {
    struct Case {
        const char* stored;
        bool counted;  // a Null date keeps its place before every date
    };
    const Case cases[] = {
        {"25/03/2026", false}, {"01/04/2026", false}, {"2026-02-31 00:00:00", false},
        {"", false},           {"2026-3-5", false},   {nullptr, true},
    };
    for (Book book : {Book::Caixa, Book::ContaFiado}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(Books::tableName(book).toStdString() + " " +
                         (c.stored ? c.stored : "Null"));
            const QString table = Books::tableName(book);
            const qint64 client = book == Book::ContaFiado ? 7 : 0;
            ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM %1").arg(table)));
            const QString clientColumn = client ? QStringLiteral("CodCliente, ") : QString();
            const QString clientValue = client ? QStringLiteral("7, ") : QString();
            // Two rows of ISO dates, the odd one (Saldo 999,99 as stored),
            // entered between them.
            for (const auto& [codigo, data, entrada, saldo] :
                 {std::tuple<int, QVariant, double, double>{1, "2026-01-10 00:00:00", 100.0, 100.0},
                  {2, c.stored ? QVariant(QString::fromLatin1(c.stored)) : QVariant(), 40.0,
                   999.99},
                  {3, "2026-01-20 00:00:00", 10.0, 110.0}})
                ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO %1 (%2Codigo, Data, Descricao, "
                                                   "Entrada, Saldo) VALUES (%3?, ?, 'MOV', ?, ?)")
                                        .arg(table, clientColumn, clientValue),
                                    {codigo, data, entrada, saldo}))
                    << db.lastError().toStdString();
            const qint64 odd = c.counted ? 4000 : 0;

            // A posting: its balance is that of the last row of a date the
            // program reads before it, and only such rows dated after it move.
            const Books::PostResult r = post(book, QDate(2026, 1, 15), 500, Direction::In, client);
            ASSERT_TRUE(r.ok) << r.error.toStdString();
            EXPECT_EQ(r.balanceCents, 10500);
            const auto saldoOf = [&](qint64 codigo) {
                return PtBr::toCents(
                    db.scalar(QStringLiteral("SELECT Saldo FROM %1 WHERE Codigo = ?").arg(table),
                              {codigo})
                        .toDouble());
            };
            EXPECT_EQ(saldoOf(2), 999'99);
            EXPECT_EQ(saldoOf(3), 11000 + 500);
            EXPECT_EQ(Books::currentBalance(db, book, client), 11500);
            EXPECT_EQ(Books::balanceAt(db, book, QDate(2026, 12, 31), client), 11500);

            // The re-chain: the odd row counts only when it is of no date.
            ASSERT_TRUE(Books::RecalculaSaldos(db, book, client));
            EXPECT_EQ(saldoOf(1), 10000 + odd);
            EXPECT_EQ(saldoOf(3), 11500 + odd);
            EXPECT_EQ(Books::currentBalance(db, book, client), 11500 + odd);
            if (c.counted)
                EXPECT_EQ(saldoOf(2), 4000);
            else
                EXPECT_EQ(saldoOf(2), 999'99);
            // Its date is as it was stored.
            const QVariant data =
                db.scalar(QStringLiteral("SELECT Data FROM %1 WHERE Codigo = 2").arg(table));
            if (c.stored)
                EXPECT_EQ(data.toString(), QString::fromLatin1(c.stored));
            else
                EXPECT_TRUE(data.isNull());
        }
    }
}
