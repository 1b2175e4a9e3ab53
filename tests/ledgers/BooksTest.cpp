#include <gtest/gtest.h>

#include "common/Funcoes.h"
#include "ledgers/Books.h"
#include "platform/Database.h"
#include "platform/PtBr.h"
#include "support/TempProgramFolder.h"
#include "support/Postings.h"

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
