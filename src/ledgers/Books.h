#pragma once
// The workshop's ledgers with a running balance: the cash book Caixa, the bank
// books Banco1 and Banco2, and each client's credit account (the client's rows
// of ContaFiado). One row per movement: the amount in Entrada or Saida (the
// other Null) and the balance after the row in Saldo.
//
// Saldo always means the running sum of the ledger in (Data, Codigo) order.
// A row whose Data is not a date the program reads (text of another form,
// "25/03/2026": StoredDates) has no place in that order: it counts in no
// balance, no posting moves it, no balance is read from it, and its own
// Saldo stays as stored. These three functions are the only code that writes
// or reads it:
//  - LancaNoLivro posts a row: it takes the balance of the last row at or
//    before its date and moves the balance of every later row by its amount,
//    so a back-dated posting leaves the ledger consistent;
//  - RecalculaSaldos rewrites every balance of the ledger from its rows;
//  - currentBalance reads the balance after the last row in that order.
// Amounts are whole cents; the columns hold them as reals with two decimals.
//
// Each call runs in a transaction of its own, or inside the caller's (then as
// a savepoint), so a posting and the moves of later rows are never half done.
#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>

class Database;

namespace Books {

enum class Book { Caixa, Banco1, Banco2, ContaFiado };
enum class Direction { In, Out };

// "Caixa", "Banco1", "Banco2", "ContaFiado".
QString tableName(Book book);
// The book as the windows name it to the operator: "Livro Caixa", "Banco 01",
// "Banco 02" (the client's account has no caption of its own here).
QString caption(Book book);

struct Posting {
    Book book = Book::Caixa;
    qint64 client = 0;  // ContaFiado only: the client's code
    QDate date;
    QString description;  // at most 100 characters
    qint64 cents = 0;     // the amount, not negative
    Direction direction = Direction::In;
    std::optional<qint64> codOs;  // the three books only; Null when empty
    // The payment the row belongs to (Pagamentos.Codigo); 0 for a row of no
    // payment, stored as Null.
    qint64 codPagamento = 0;
    // The three books only: the receivable whose settlement brings this
    // money in (ContasReceber.Codigo); 0 stored as Null.
    qint64 codReceber = 0;
};

struct PostResult {
    bool ok = false;
    qint64 codigo = -1;        // the new row
    qint64 balanceCents = 0;   // its Saldo
    QString error;             // why nothing was written
};

// Posts one row (see above). Nothing is written when the date is not valid,
// the amount is negative, the description is longer than its column, a
// ContaFiado posting names no client, or a write fails.
PostResult LancaNoLivro(Database& db, const Posting& posting);

// Rewrites Saldo of every row of the book (of the client's rows, for
// ContaFiado) as the running sum in (Data, Codigo) order: an in-row (Entrada
// not Null) adds Entrada, any other row subtracts Saida (Null as 0).
bool RecalculaSaldos(Database& db, Book book, qint64 client = 0);

// The balance after the last row in (Data, Codigo) order; 0 for an empty
// ledger (or a Null Saldo).
qint64 currentBalance(Database& db, Book book, qint64 client = 0);

// The balance after the last row dated on or before `date`; 0 when none.
qint64 balanceAt(Database& db, Book book, const QDate& date, qint64 client = 0);

}  // namespace Books
