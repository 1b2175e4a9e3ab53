// The cash book and the accounts (finance I):
//  - finance.book_fill_year / finance.book_fill_all: the list rows of the
//    cash book for its last year and for all of it (CashBook::Rows: codes,
//    dates, amounts written, order marks) against the bare SELECT of the same
//    rows and columns;
//  - finance.receivables_fill: every receivable with the three totals summed
//    in the same pass (Accounts::Rows) against the bare SELECT;
//  - finance.entry_insert / entry_alter / entry_delete: a manual entry in the
//    middle of the cash book with the re-chaining of the whole book, each in
//    its transaction, against the bare insert (update, delete) and the bare
//    re-chaining UPDATE in one transaction;
//  - finance.settle_partial: a partial settlement (receivable, remainder,
//    bank row with the later rows moved, client-account row) against the
//    bare reads it cannot do without (the receivable, the two balances) and
//    the bare writes of the same rows in one transaction.
//  - finance.settle_pending: a pending receivable of a custom plan's sale
//    settled in full: its payment read, the cash entry linked, the client's
//    account credited, the sale and its order marked paid; against the bare
//    reads and writes of the same rows;
//  - finance.clear_cheque: a cheque of a closing cleared with its cash entry
//    (what its payment misses) and its receivable marked paid; against the
//    bare reads and writes of the same rows.
// The writes are rolled back after each run (an outer transaction around
// both sides), so every run works on the same book.
#include "BenchSupport.h"
#include "finance/Accounts.h"
#include "finance/CashBook.h"
#include "finance/ReceivedCheques.h"
#include "ledgers/Books.h"
#include "ledgers/Payments.h"
#include "ledgers/PostingTexts.h"
#include "platform/PtBr.h"

namespace {

// Turns a stored date through PtBr::fromDb; when that yields nothing the result is a null QDate.
// The callers check for a NULL value before calling.
QDate dbDate(const QVariant& v) {
    const auto d = PtBr::fromDb(v);
    return d ? d->date() : QDate();
}

// Runs `f` inside a transaction that is rolled back afterwards.
template <class F>
void rolledBack(Database& db, F f) {
    // No commit is issued here, so the rollback rests on `outer` ending with the scope while f's
    // writes are still uncommitted. Each run then starts from the same book.
    Database::Transaction outer(db);
    f();
}

// Recomputes every Saldo of Caixa as a running sum over the whole book, ordered by Data then
// Codigo. Each row counts in integer cents: Entrada when present, otherwise minus Saida, with a
// NULL Saida taken as 0. Example: Entrada 10.00, then Saida 2.50 gives 1000 and -250, running sums
// 1000 and 750, so Saldo becomes 10.0 and 7.5.
const char* const kRechain =
    "UPDATE Caixa SET Saldo = r.s / 100.0 FROM (SELECT Codigo AS c, SUM(CASE WHEN Entrada IS NOT "
    "NULL THEN CAST(ROUND(Entrada * 100) AS INTEGER) ELSE -CAST(ROUND(COALESCE(Saida, 0) * 100) "
    "AS INTEGER) END) OVER (ORDER BY Data, Codigo ROWS UNBOUNDED PRECEDING) AS s FROM Caixa) AS r "
    "WHERE Caixa.Codigo = r.c";

}  // namespace

// Each add() registers a pair of bodies under one name: the application call first, then the bare
// SQL doing the same rows.
VELUTRA_BENCH_GROUP(finance) {
    using namespace Bench;
    Database& db = *env().db;
    sqlite3* raw = env().raw;

    const auto span = db.rows(QStringLiteral("SELECT MIN(Data), MAX(Data) FROM Caixa"));
    // On an empty Caixa, MIN/MAX still return one row, but its values are NULL, so the isNull test
    // is what catches an empty book. Returning here skips every benchmark of the group.
    if (span.empty() || span.front().value(0).isNull()) return;
    const QDate first = dbDate(span.front().value(0));
    const QDate last = dbDate(span.front().value(1));
    // One year back plus a day, so the range ends on `last` and spans a single year. Example: last
    // 2024-03-10 gives 2023-03-11.
    const QDate yearAgo = last.addYears(-1).addDays(1);
    // The day count is halved with integer division. Example: first Jan 1 and last Jan 10 are 9
    // days apart, 9/2 = 4, so middle is Jan 5.
    const QDate middle = first.addDays(first.daysTo(last) / 2);

    // Held by shared_ptr so that the closures copied into add() share one prepared statement.
    auto bookSelect = std::make_shared<RawStatement>(
        raw, QStringLiteral("SELECT Codigo, Data, Descricao, Entrada, Saida, Saldo, CodOs FROM "
                            "Caixa WHERE Data >= ? AND Data < ? ORDER BY Data, Codigo"));
    // The bare side queries the half-open range [from, to + 1 day), so rows dated on `to` are
    // included.
    const auto bookFill = [&db, bookSelect](const char* name, QDate from, QDate to) {
        add(
            name,
            [&db, from, to] {
                // rowCount is passed to DoNotOptimize so the filled rows count as used work.
                benchmark::DoNotOptimize(
                    CashBook::Rows(db, Books::Book::Caixa, from, to).rowCount());
            },
            [bookSelect, from, to] {
                bookSelect->run({PtBr::toDbDate(from), PtBr::toDbDate(to.addDays(1))});
            });
    };
    bookFill("finance.book_fill_year", yearAgo, last);
    bookFill("finance.book_fill_all", first, last);

    const auto due =
        db.rows(QStringLiteral("SELECT MIN(Vencimento), MAX(Vencimento) FROM ContasReceber"));
    // Unlike the cash book check, an empty receivables table skips only this benchmark; the ones
    // below still register.
    if (!due.empty() && !due.front().value(0).isNull()) {
        const QDate from = dbDate(due.front().value(0));
        const QDate to = dbDate(due.front().value(1));
        auto select = std::make_shared<RawStatement>(
            raw,
            QStringLiteral("SELECT Codigo, Data, Descricao, Valor, Vencimento, Pago, DataPagto "
                           "FROM ContasReceber WHERE Vencimento >= ? AND Vencimento < ? "
                           "ORDER BY Vencimento, Codigo"));
        add(
            "finance.receivables_fill",
            [&db, from, to] {
                // totalCents is read so the totals summed in the same pass are part of what is
                // measured.
                benchmark::DoNotOptimize(
                    Accounts::Rows(db, Accounts::Table::Receber, from, to).totalCents);
            },
            [select, from, to] {
                select->run({PtBr::toDbDate(from), PtBr::toDbDate(to.addDays(1))});
            });
    }

    // ---- manual entries in the middle of the book ----
    CashBook::Entry entry;
    // Dated in the middle of the book, so re-chaining must rewrite every later row, about half the
    // book.
    entry.date = middle;
    entry.description = QStringLiteral("APORTE DE CAPITAL");
    // 123456 cents is the 1234.56 that the bare insert writes in insertValues.
    entry.cents = 123456;
    // Saldo is written as 0 only as a placeholder; the re-chaining UPDATE that follows sets it.
    auto insert = std::make_shared<RawStatement>(
        raw,
        QStringLiteral("INSERT INTO Caixa (Data, Descricao, Entrada, Saldo) VALUES (?, ?, ?, 0)"));
    auto rechain = std::make_shared<RawStatement>(raw, QString::fromLatin1(kRechain));
    const QVariantList insertValues{PtBr::toDbDate(middle), entry.description, 1234.56};
    add(
        "finance.entry_insert",
        [&db, entry] { rolledBack(db, [&] { CashBook::Insert(db, Books::Book::Caixa, entry); }); },
        [raw, insert, rechain, insertValues] {
            // BEGIN IMMEDIATE takes the write lock up front. The ROLLBACK undoes both the insert
            // and the re-chaining, so every iteration sees the same book.
            rawExec(raw, "BEGIN IMMEDIATE");
            insert->insert(insertValues);
            rechain->run();
            rawExec(raw, "ROLLBACK");
        });
    // The first row on or after `middle` in book order is the row that the alter and delete
    // benchmarks change.
    const qint64 midRow =
        db.scalar(QStringLiteral(
                      "SELECT Codigo FROM Caixa WHERE Data >= ? ORDER BY Data, Codigo LIMIT 1"),
                  {PtBr::toDbDate(middle)})
            .toLongLong();
    auto update = std::make_shared<RawStatement>(
        raw, QStringLiteral("UPDATE Caixa SET Data = ?, Descricao = ?, Entrada = NULL, Saida = ? "
                            "WHERE Codigo = ?"));
    CashBook::Entry altered = entry;
    // Only the direction changes, so the bare update mirrors it by clearing Entrada and writing
    // the same amount as Saida.
    altered.direction = Books::Direction::Out;
    add(
        "finance.entry_alter",
        [&db, altered, midRow] {
            rolledBack(db, [&] { CashBook::Alter(db, Books::Book::Caixa, midRow, altered); });
        },
        [raw, update, rechain, insertValues, midRow] {
            rawExec(raw, "BEGIN IMMEDIATE");
            // Reuses insertValues: the middle date, the description and 1234.56, here written as
            // Saida.
            update->run({insertValues[0], insertValues[1], insertValues[2], midRow});
            rechain->run();
            rawExec(raw, "ROLLBACK");
        });
    auto remove =
        std::make_shared<RawStatement>(raw, QStringLiteral("DELETE FROM Caixa WHERE Codigo = ?"));
    add(
        "finance.entry_delete",
        [&db, midRow] {
            rolledBack(db, [&] { CashBook::Delete(db, Books::Book::Caixa, midRow); });
        },
        [raw, remove, rechain, midRow] {
            rawExec(raw, "BEGIN IMMEDIATE");
            // The row deleted is midRow, so the later half of the book is re-chained after it.
            remove->run({midRow});
            rechain->run();
            rawExec(raw, "ROLLBACK");
        });

    // ---- a partial settlement ----
    const auto open = db.rows(QStringLiteral(
        "SELECT ContasReceber.Codigo, OrdemServico.CodCliente, ContasReceber.Valor FROM "
        "ContasReceber "
        "JOIN OrdemServico ON OrdemServico.Codigo = CAST(substr(ContasReceber.Descricao, 11, 4) AS "
        "INTEGER) WHERE ContasReceber.Pago = 0 AND ContasReceber.Descricao LIKE 'CARN% Nº %' "
        "AND ContasReceber.Valor >= 2 ORDER BY ContasReceber.Codigo DESC LIMIT 1"));
    // Needs an unpaid carnet receivable whose description holds the order code at characters
    // 11–14, with Valor of at least 2. A 1.00 payment then leaves a remainder of at least 1. If
    // none exists, the pending and cheque benchmarks are skipped as well.
    if (open.empty()) return;
    Accounts::Settlement s;
    s.receivable = open.front().value(0).toLongLong();
    const qint64 client = open.front().value(1).toLongLong();
    s.partial = true;
    s.paymentDate = last;
    // 100 cents is the 1.0 used on the bare side: the settled value, the bank Entrada and the
    // account Saida.
    s.paidCents = 100;
    s.newDue = last.addMonths(1);
    // The settlement goes to the Banco1 book, which is why the bare side writes and shifts Banco1
    // rows.
    s.book = Books::Book::Banco1;
    const double openValue = open.front().value(2).toDouble();
    // The receivable is rewritten to the paid amount and marked paid; the rest goes into a new
    // unpaid receivable inserted by `remainder`.
    auto settle = std::make_shared<RawStatement>(
        raw, QStringLiteral(
                 "UPDATE ContasReceber SET Valor = ?, Pago = 1, DataPagto = ? WHERE Codigo = ?"));
    auto remainder = std::make_shared<RawStatement>(
        raw, QStringLiteral(
                 "INSERT INTO ContasReceber (Data, Descricao, Valor, Vencimento, Pago, CodOs) "
                 "VALUES (?, 'PAG. PARCIAL O.S.: 0001', ?, ?, 0, 1)"));
    auto bank = std::make_shared<RawStatement>(
        raw, QStringLiteral("INSERT INTO Banco1 (Data, Descricao, Entrada, Saldo, CodOs) "
                            "VALUES (?, 'P.P. CARNÊ', 1, 0, 1)"));
    // Rows strictly after the day move up by the paid 1; rows on the same day keep their Saldo.
    auto moveLater = std::make_shared<RawStatement>(
        raw, QStringLiteral("UPDATE Banco1 SET Saldo = Saldo + 1 WHERE Data > ?"));
    // The client-account row records the payment as Saida 1, with Saldo left as 0.
    auto account = std::make_shared<RawStatement>(
        raw, QStringLiteral("INSERT INTO ContaFiado (CodCliente, Data, Descricao, Saida, Saldo) "
                            "VALUES (?, ?, 'PAGAMENTO: CARNÊ', 1, 0)"));
    // The reads no settlement can do without: the receivable itself and the
    // balances the two new rows follow.
    auto readReceivable = std::make_shared<RawStatement>(
        raw,
        QStringLiteral("SELECT Descricao, Valor, Pago, CodOs FROM ContasReceber WHERE Codigo = ?"));
    auto bankBalance = std::make_shared<RawStatement>(
        raw,
        QStringLiteral("SELECT Saldo FROM Banco1 WHERE Data <= ? ORDER BY Data DESC, Codigo DESC "
                       "LIMIT 1"));
    auto accountBalance = std::make_shared<RawStatement>(
        raw, QStringLiteral("SELECT Saldo FROM ContaFiado WHERE CodCliente = ? AND Data <= ? "
                            "ORDER BY Data DESC, Codigo DESC LIMIT 1"));
    const QString day = PtBr::toDbDate(last);
    add(
        "finance.settle_partial",
        [&db, s] { rolledBack(db, [&] { benchmark::DoNotOptimize(Accounts::Settle(db, s).ok); }); },
        [raw, settle, remainder, bank, moveLater, account, readReceivable, bankBalance,
         accountBalance, s, client, day, openValue] {
            rawExec(raw, "BEGIN IMMEDIATE");
            // The three reads come before any write, in the same transaction as the writes.
            readReceivable->run({s.receivable});
            bankBalance->run({day});
            accountBalance->run({client, day});
            settle->run({1.0, day, s.receivable});
            // The remainder is the open value less the paid 1.0. Example: an open 50.00 leaves
            // 49.00, due on `day`.
            remainder->insert({day, openValue - 1.0, day});
            bank->insert({day});
            moveLater->run({day});
            account->insert({client, day});
            rawExec(raw, "ROLLBACK");
        });

    // ---- a pending receivable settled in full, and a cheque cleared ----
    // The reads every settlement of a payment makes: its rows in the side
    // tables and the books, by its code.
    auto paymentReads = std::make_shared<std::vector<std::shared_ptr<RawStatement>>>();
    for (const char* sql :
         {"SELECT Codigo, Valor FROM Cheques WHERE CodPagamento = ?",
          "SELECT Codigo, Valor, Pago, CodCliente FROM Fiados WHERE CodPagamento = ?",
          "SELECT Valor, Pago FROM ContasReceber WHERE CodPagamento = ?",
          "SELECT Data, Entrada, Saida FROM Caixa WHERE CodPagamento = ?",
          "SELECT Entrada, Saida FROM ContaFiado WHERE CodPagamento = ?"})
        paymentReads->push_back(std::make_shared<RawStatement>(raw, QString::fromLatin1(sql)));
    // The latest Caixa balance on or before the day, by Data then Codigo: the balance a row
    // inserted that day would follow.
    auto cashBalance = std::make_shared<RawStatement>(
        raw, QStringLiteral("SELECT Saldo FROM Caixa WHERE Data <= ? ORDER BY Data DESC, Codigo "
                            "DESC LIMIT 1"));
    auto cashIn = std::make_shared<RawStatement>(
        raw, QStringLiteral("INSERT INTO Caixa (Data, Descricao, Entrada, Saldo, CodOs, "
                            "CodPagamento) VALUES (?, 'O.S. PENDENTE', ?, 0, ?, ?)"));
    auto cashMove = std::make_shared<RawStatement>(
        raw, QStringLiteral("UPDATE Caixa SET Saldo = Saldo + 1 WHERE Data > ?"));
    // `Pago = 0` keeps receivables of the payment that are already paid from having their
    // DataPagto restamped.
    auto paid = std::make_shared<RawStatement>(
        raw, QStringLiteral("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE "
                            "CodPagamento = ? AND Pago = 0"));

    // The generated workshop sells on credit by the "Outros" tab only: one
    // custom plan's sale on credit is written as a closing writes it (a
    // payment, the sale, the account's debit, the pending receivable).
    if (!db.scalar(QStringLiteral("SELECT 1 FROM ContasReceber WHERE Descricao LIKE 'O.S. "
                                  "PENDENTE%' AND Pago = 0"))
             .isValid()) {
        // Seeding runs only when no unpaid "O.S. PENDENTE" receivable exists, and it borrows the
        // order and client of the newest Fiados row. These writes are not wrapped in rolledBack.
        const auto sold = db.rows(
            QStringLiteral("SELECT CodOs, CodCliente FROM Fiados ORDER BY Codigo DESC LIMIT 1"));
        if (!sold.empty()) {
            const qint64 order = sold.front().value(0).toLongLong();
            const qint64 client = sold.front().value(1).toLongLong();
            // The payment code returned here links the sale, the account debit and the pending
            // receivable, so later reads find all three by CodPagamento.
            const qint64 payment = Payments::create(db, order, last, Payments::Kind::Sale);
            // 150.0 here matches the debit's 15000 cents and the receivable's Valor.
            db.insert(QStringLiteral("Fiados"),
                      {{QStringLiteral("CodOs"), order},
                       {QStringLiteral("CodCliente"), client},
                       {QStringLiteral("Data"), PtBr::toDbDate(last)},
                       {QStringLiteral("Valor"), 150.0},
                       {QStringLiteral("Vencimento"), PtBr::toDbDate(last.addMonths(1))},
                       {QStringLiteral("Pago"), 0},
                       {QStringLiteral("CodPagamento"), payment}});
            Books::Posting debit;
            debit.book = Books::Book::ContaFiado;
            debit.client = client;
            debit.date = last;
            debit.description = PostingTexts::customAccountDebit(order, 2);
            debit.cents = 15000;
            Payments::post(db, payment, debit);
            db.insert(QStringLiteral("ContasReceber"),
                      {{QStringLiteral("Data"), PtBr::toDbDate(last)},
                       {QStringLiteral("Descricao"),
                        PostingTexts::customPending(QStringLiteral("CLIENTE"), order, 2)},
                       {QStringLiteral("Valor"), 150.0},
                       {QStringLiteral("Vencimento"), PtBr::toDbDate(last.addMonths(1))},
                       {QStringLiteral("Pago"), 0},
                       {QStringLiteral("CodPagamento"), payment}});
        }
    }
    // Joining on CodPagamento pairs the newest unpaid pending receivable with its sale, giving the
    // sale code, client and order.
    const auto pending = db.rows(QStringLiteral(
        "SELECT ContasReceber.Codigo, ContasReceber.CodPagamento, Fiados.Codigo, "
        "Fiados.CodCliente, Fiados.CodOs, ContasReceber.Valor FROM ContasReceber JOIN Fiados ON "
        "Fiados.CodPagamento = ContasReceber.CodPagamento WHERE ContasReceber.Pago = 0 AND "
        "ContasReceber.Descricao LIKE 'O.S. PENDENTE%' ORDER BY ContasReceber.Codigo DESC "
        "LIMIT 1"));
    if (!pending.empty()) {
        Accounts::Settlement full;
        full.receivable = pending.front().value(0).toLongLong();
        full.paymentDate = last;
        const qint64 owner = pending.front().value(3).toLongLong();
        const qint64 payment = pending.front().value(1).toLongLong();
        const qint64 sale = pending.front().value(2).toLongLong();
        const qint64 order = pending.front().value(4).toLongLong();
        const double value = pending.front().value(5).toDouble();
        auto account = std::make_shared<RawStatement>(
            raw, QStringLiteral("INSERT INTO ContaFiado (CodCliente, Data, Descricao, Saida, "
                                "Saldo, CodPagamento) VALUES (?, ?, 'PAGAMENTO: O.S. PENDENTE', "
                                "?, 0, ?)"));
        // Later rows of the same client drop by 1, strictly after the day.
        auto accountMove = std::make_shared<RawStatement>(
            raw, QStringLiteral("UPDATE ContaFiado SET Saldo = Saldo - 1 WHERE CodCliente = ? AND "
                                "Data > ?"));
        auto salePaid =
            std::make_shared<RawStatement>(raw, QStringLiteral("UPDATE Fiados SET Pago = 1 WHERE "
                                                               "Codigo = ?"));
        // The order is marked paid only when no unpaid Fiados remain for it. It runs after
        // salePaid, so the sale just settled already counts as paid.
        auto orderPaid = std::make_shared<RawStatement>(
            raw, QStringLiteral("UPDATE OrdemServico SET Pago = NOT EXISTS (SELECT 1 FROM Fiados "
                                "WHERE CodOs = ? AND Pago = 0) WHERE Codigo = ?"));
        auto readReceivable = std::make_shared<RawStatement>(
            raw, QStringLiteral("SELECT Descricao, Valor, Pago, CodOs, CodPagamento FROM "
                                "ContasReceber WHERE Codigo = ?"));
        const QString day = PtBr::toDbDate(last);
        add(
            "finance.settle_pending",
            [&db, full] {
                rolledBack(db, [&] { benchmark::DoNotOptimize(Accounts::Settle(db, full).ok); });
            },
            [raw, paymentReads, readReceivable, cashBalance, accountBalance, cashIn, cashMove,
             account, accountMove, paid, salePaid, orderPaid, full, owner, payment, sale, order,
             value, day] {
                rawExec(raw, "BEGIN IMMEDIATE");
                readReceivable->run({full.receivable});
                // The same five side-table and book reads for the payment, in a fixed order.
                for (const auto& r : *paymentReads) r->run({payment});
                cashBalance->run({day});
                accountBalance->run({owner, day});
                paid->run({day, payment});
                // The cash entry carries the receivable's value and is linked to both the order
                // and the payment.
                cashIn->insert({day, value, order, payment});
                cashMove->run({day});
                account->insert({owner, day, value, payment});
                accountMove->run({owner, day});
                salePaid->run({sale});
                orderPaid->run({order, order});
                rawExec(raw, "ROLLBACK");
            });
    }

    // The newest unpaid cheque whose payment still has an unpaid receivable, so clearing it has a
    // receivable to mark paid.
    const auto cheques = db.rows(QStringLiteral(
        "SELECT Cheques.Codigo, Cheques.CodPagamento, Cheques.Valor FROM Cheques JOIN "
        "ContasReceber ON ContasReceber.CodPagamento = Cheques.CodPagamento WHERE Cheques.Pago = "
        "0 AND ContasReceber.Pago = 0 ORDER BY Cheques.Codigo DESC LIMIT 1"));
    if (!cheques.empty()) {
        // When find returns nothing, the benchmark is not registered (see the `if (c)` below).
        const std::optional<ReceivedCheques::Cheque> c =
            ReceivedCheques::find(db, cheques.front().value(0).toLongLong());
        const qint64 payment = cheques.front().value(1).toLongLong();
        const double value = cheques.front().value(2).toDouble();
        // Clearing writes Pago = -1 on the cheque.
        auto clear = std::make_shared<RawStatement>(
            raw, QStringLiteral("UPDATE Cheques SET Pago = -1 WHERE Codigo = ?"));
        auto readCheque = std::make_shared<RawStatement>(
            raw,
            QStringLiteral("SELECT Codigo, CodOs, Valor, Pago, CodPagamento FROM Cheques WHERE "
                           "Codigo = ?"));
        const QString day = PtBr::toDbDate(last);
        if (c)
            add(
                "finance.clear_cheque",
                [&db, c, last] {
                    rolledBack(db, [&] {
                        benchmark::DoNotOptimize(
                            ReceivedCheques::toggleCleared(db, *c, true, last));
                    });
                },
                [raw, paymentReads, readCheque, cashBalance, cashIn, cashMove, clear, paid, c,
                 payment, value, day] {
                    rawExec(raw, "BEGIN IMMEDIATE");
                    // The cheque is read by its own code before the payment reads keyed by
                    // CodPagamento.
                    readCheque->run({c->codigo});
                    for (const auto& r : *paymentReads) r->run({payment});
                    cashBalance->run({day});
                    clear->run({c->codigo});
                    // The cash entry takes the cheque's value and order and is linked to its
                    // payment.
                    cashIn->insert({day, value, c->codOs, payment});
                    cashMove->run({day});
                    // Marking the receivable paid comes last, after the cash entry and the shift
                    // of later rows.
                    paid->run({day, payment});
                    rawExec(raw, "ROLLBACK");
                });
    }
}
