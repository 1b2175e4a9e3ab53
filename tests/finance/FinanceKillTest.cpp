// A settlement and a re-chaining killed at random moments: the receivable,
// its remainder, the book row and the client-account row are all there or
// none is; a book keeps every balance chained, with the new entry or without
// it.
#include <gtest/gtest.h>

#include <iostream>

#include "closing/Closing.h"
#include "common/Funcoes.h"
#include "finance/Accounts.h"
#include "finance/CashBook.h"
#include "finance/CreditSales.h"
#include "finance/ReceivedCheques.h"
#include "ledgers/Books.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/Payments.h"
#include "platform/Database.h"
#include "platform/PtBr.h"
#include "support/KillTrial.h"
#include "support/Postings.h"

namespace {

const QDate kDay(2024, 3, 5);

void settlementSetup(Database& db) {
    // Schema creation and every insert run in one transaction, so each trial starts from a
    // committed file holding client 42, order 123, one unpaid 300,00 receivable and a 2000-row
    // Banco1 history.
    CriarDB(db);
    Database::Transaction transaction(db);
    db.exec("INSERT INTO Clientes (Codigo, Nome) VALUES (42, 'JOSÉ')");
    db.exec("INSERT INTO OrdemServico (Codigo, CodCliente) VALUES (123, 42)");
    // The booklet description and the missing account debit are why the settlement states below
    // expect no ContaFiado rows; the states read this receivable as Codigo 1.
    db.insert("ContasReceber", {{"Data", PtBr::toDbDate(kDay)},
                                {"Descricao", QStringLiteral("CARNÊ Nº 0123-01")},
                                {"Valor", 300.0},
                                {"Vencimento", PtBr::toDbDate(kDay)},
                                {"Pago", 0}});
    // A book with history, so the posting moves rows.
    for (int i = 0; i < 2000; ++i) {
        Books::Posting p;
        p.book = Books::Book::Banco1;
        // i % 60 - 30 spreads dates from kDay-30 to kDay+29, so a posting on kDay lands mid-book
        // and the balances of the rows after it must change.
        p.date = kDay.addDays(i % 60 - 30);
        p.description = QStringLiteral("MOV %1").arg(i);
        p.cents = 1000 + i;
        Books::LancaNoLivro(db, p);
    }
    transaction.commit();
}

}  // namespace

// Pays 100,00 of the 300,00 receivable into Banco1 with a new due date a month on; whole, it
// leaves the receivable paid, one remainder receivable and one more bank row.
VELUTRA_KILL_TRIAL_ACTION(financeSettlement) {
    Accounts::Settlement s;
    s.receivable = 1;
    s.partial = true;
    s.paymentDate = kDay;
    s.paidCents = 10000;
    s.newDue = kDay.addMonths(1);
    s.book = Books::Book::Banco1;
    Accounts::Settle(db, s);
}

VELUTRA_KILL_TRIAL_ACTION(financeRechain) {
    CashBook::Entry e;
    // The setup's earliest row is kDay-30, so this entry sorts first and all 2000 later balances
    // must be rewritten in the same commit as the insert.
    e.date = kDay.addDays(-40);  // before every row: every balance moves
    e.description = QStringLiteral("APORTE");
    e.cents = 123456;
    CashBook::Insert(db, Books::Book::Banco1, e);
}

namespace {

// Walks the table in (Data, Codigo) order, keeping a running total in cents, and fails if any
// Saldo differs from it; an empty table passes. Example: Entrada 10,00 then Saida 3,00 must carry
// Saldo 10,00 then 7,00.
bool chained(Database& db, const QString& table) {
    qint64 running = 0;
    bool ok = true;
    db.forEachRow(
        QStringLiteral("SELECT Entrada, Saida, Saldo FROM %1 ORDER BY Data, Codigo").arg(table), {},
        [&](const Database::RowReader& r) {
            // A row with a null Entrada is read as outgoing, so its Saida is subtracted.
            running += r.isNull(0) ? -PtBr::toCents(r.toDouble(1)) : PtBr::toCents(r.toDouble(0));
            if (PtBr::toCents(r.toDouble(2)) != running) ok = false;
        });
    return ok;
}

}  // namespace

// Each database left by a kill is classified as None, All or Part by the state lambda; the test
// passes only when the report says ok.
TEST(FinanceKill, ASettlementIsWholeOrAbsent) {
    KillTrial::Options o;
    o.action = "financeSettlement";
    o.setup = settlementSetup;
    o.state = [](Database& db) {
        const bool paid = db.scalar("SELECT Pago FROM ContasReceber WHERE Codigo = 1").toInt() != 0;
        const qint64 receivables = db.scalar("SELECT COUNT(*) FROM ContasReceber").toLongLong();
        const qint64 bank = db.scalar("SELECT COUNT(*) FROM Banco1").toLongLong();
        const qint64 account = db.scalar("SELECT COUNT(*) FROM ContaFiado").toLongLong();
        // A broken chain counts as Part whatever the row counts say, since it means a book write
        // stopped halfway.
        if (!chained(db, "Banco1")) return KillTrial::Part;
        // A booklet's debt was never on the client's account: no account row.
        if (!paid && receivables == 1 && bank == 2000 && account == 0) return KillTrial::None;
        // Whole: receivable 1 paid, its remainder as a second receivable, one Banco1 row, and
        // still no account row.
        if (paid && receivables == 2 && bank == 2001 && account == 0) return KillTrial::All;
        return KillTrial::Part;
    };
    const KillTrial::Report r = KillTrial::run(o);
    // The summary is printed on success as well, so each run shows how its kills were classified.
    EXPECT_TRUE(r.ok()) << r.summary().toStdString();
    std::cout << r.summary().toStdString() << std::endl;
}

TEST(FinanceKill, AnEntryAndItsRechainingAreWholeOrAbsent) {
    KillTrial::Options o;
    o.action = "financeRechain";
    o.setup = settlementSetup;
    o.state = [](Database& db) {
        if (!chained(db, "Banco1")) return KillTrial::Part;
        const qint64 n = db.scalar("SELECT COUNT(*) FROM Banco1").toLongLong();
        // Any count other than 2000 or 2001, or a broken chain, is Part.
        return n == 2000 ? KillTrial::None : n == 2001 ? KillTrial::All : KillTrial::Part;
    };
    const KillTrial::Report r = KillTrial::run(o);
    EXPECT_TRUE(r.ok()) << r.summary().toStdString();
    std::cout << r.summary().toStdString() << std::endl;
}

// The two sides of one payment of an earlier version's file, paired at its
// first start, change together: a cheque cleared with its entry marks its
// receivable paid; a pending receivable settled in full marks its sale (and
// the order) paid.
namespace {

void pairSetup(Database& db) {
    // Builds on the settlement setup, so Banco1 and receivable 1 exist here too.
    settlementSetup(db);
    Database::Transaction transaction(db);
    db.exec("INSERT INTO OrdemServico (Codigo, CodCliente, Pago) VALUES (124, 42, 0)");
    const qint64 cheque = db.insert("Cheques", {{"CodOs", 123},
                                                {"Data", PtBr::toDbDate(kDay)},
                                                {"Valor", 185.5},
                                                {"Vencimento", PtBr::toDbDate(kDay)},
                                                {"Pago", 0}});
    // The receivable's description carries the cheque's code padded to four digits, for example
    // cheque 1 gives CÓD 0001.
    db.insert("ContasReceber",
              {{"Data", PtBr::toDbDate(kDay)},
               {"Descricao",
                QStringLiteral("CHEQUE CÓD %1/0123-00").arg(cheque, 4, 10, QLatin1Char('0'))},
               {"Valor", 185.5},
               {"Vencimento", PtBr::toDbDate(kDay)},
               {"Pago", 0}});
    db.insert("Fiados", {{"CodOs", 124},
                         {"CodCliente", 42},
                         {"Data", PtBr::toDbDate(kDay)},
                         {"Valor", 60.0},
                         {"Vencimento", PtBr::toDbDate(kDay.addDays(10))},
                         {"Pago", 0}});
    // The account already holds the sale's 60,00 debit, so a full settlement later adds exactly
    // one credit row.
    Books::LancaNoLivro(db, posting(Books::Book::ContaFiado, kDay, 6000, Books::Direction::In,
                                    QStringLiteral("ORDEM SERVIÇO Nº 0124 PARCELA 02"), 42));
    db.insert("ContasReceber", {{"Data", PtBr::toDbDate(kDay)},
                                {"Descricao", QStringLiteral("O.S. PENDENTE: JOSÉ - Nº 0124-02")},
                                {"Valor", 60.0},
                                {"Vencimento", PtBr::toDbDate(kDay.addDays(10))},
                                {"Pago", 0}});
    // A cash book with history, so the entry moves rows.
    for (int i = 0; i < 2000; ++i) {
        Books::Posting p;
        p.date = kDay.addDays(i % 60 - 30);
        p.description = QStringLiteral("MOV %1").arg(i);
        p.cents = 1000 + i;
        // p.book is left at its default; the states below count these 2000 rows in Caixa.
        Books::LancaNoLivro(db, p);
    }
    transaction.commit();
    // Rows of an earlier version, no payment of theirs: the file's first
    // start pairs each cheque and sale with its receivable.
    db.exec("PRAGMA user_version = 0");
    PaymentLinks::linkEarlierRows(db);
}

// Reads the query's single value as an integer; used both for Pago flags and for counts.
qint64 flag(Database& db, const char* sql) {
    return db.scalar(QString::fromUtf8(sql)).toLongLong();
}

}  // namespace

VELUTRA_KILL_TRIAL_ACTION(financeClearCheque) {
    const auto cheque = ReceivedCheques::find(db, 1);
    // If cheque 1 is not found, the action writes nothing and the state stays None.
    if (cheque) ReceivedCheques::toggleCleared(db, *cheque, true, kDay);
}

VELUTRA_KILL_TRIAL_ACTION(financeSettlePending) {
    Accounts::Settlement s;
    // The pending receivable is found by its description prefix; partial is left unset, so it is
    // settled in full.
    s.receivable = db.scalar(
                         "SELECT Codigo FROM ContasReceber WHERE Descricao LIKE 'O.S. "
                         "PENDENTE%'")
                       .toLongLong();
    s.paymentDate = kDay;
    Accounts::Settle(db, s);
}

TEST(FinanceKill, AChequeAndItsReceivableClearTogether) {
    KillTrial::Options o;
    o.action = "financeClearCheque";
    o.setup = pairSetup;
    o.state = [](Database& db) {
        if (!chained(db, "Caixa")) return KillTrial::Part;
        // A cleared cheque is identified by Pago = -1, while the receivable counts as paid on any
        // nonzero value.
        const bool cleared = flag(db, "SELECT Pago FROM Cheques WHERE Codigo = 1") == -1;
        const bool receivable =
            flag(db, "SELECT Pago FROM ContasReceber WHERE Descricao LIKE 'CHEQUE%'") != 0;
        const qint64 cash = flag(db, "SELECT COUNT(*) FROM Caixa");
        if (!cleared && !receivable && cash == 2000) return KillTrial::None;
        if (cleared && receivable && cash == 2001) return KillTrial::All;
        return KillTrial::Part;
    };
    const KillTrial::Report r = KillTrial::run(o);
    EXPECT_TRUE(r.ok()) << r.summary().toStdString();
    std::cout << r.summary().toStdString() << std::endl;
}

TEST(FinanceKill, APendingReceivableAndItsSaleArePaidTogether) {
    KillTrial::Options o;
    o.action = "financeSettlePending";
    o.setup = pairSetup;
    o.state = [](Database& db) {
        if (!chained(db, "Caixa")) return KillTrial::Part;
        const bool receivable =
            flag(db, "SELECT Pago FROM ContasReceber WHERE Descricao LIKE 'O.S. PENDENTE%'") != 0;
        const bool sale = flag(db, "SELECT Pago FROM Fiados") != 0;
        const bool order = flag(db, "SELECT Pago FROM OrdemServico WHERE Codigo = 124") != 0;
        const qint64 cash = flag(db, "SELECT COUNT(*) FROM Caixa");
        const qint64 account = flag(db, "SELECT COUNT(*) FROM ContaFiado");
        // The account held the sale's debit; the settlement pays it off.
        if (!receivable && !sale && !order && cash == 2000 && account == 1) return KillTrial::None;
        // Whole: receivable, sale and order 124 paid, one Caixa row and the account's credit as
        // its second row.
        if (receivable && sale && order && cash == 2001 && account == 2) return KillTrial::All;
        return KillTrial::Part;
    };
    const KillTrial::Report r = KillTrial::run(o);
    EXPECT_TRUE(r.ok()) << r.summary().toStdString();
    std::cout << r.summary().toStdString() << std::endl;
}

// The linked writes of one payment: a partial settlement of a sale's pending
// receivable (the receivable, its remainder in the same payment, the book row
// and the account's credit, both linked), a cheque un-cleared with its
// reversal (the cheque, its receivable and the reversing entry), and a
// receivable reopened with its reversal (the receivable, its sale and order,
// the reversing entries in the book and the client's account).
namespace {

// Order 1 closed on a custom plan of one sale on the account (payment 1) and
// one post-dated cheque (payment 2), with books and an account of history.
void linkedSetup(Database& db) {
    CriarDB(db);
    Database::Transaction transaction(db);
    db.exec("INSERT INTO Clientes (Codigo, Nome, LimiteCredito) VALUES (42, 'JOSÉ', 9000)");
    db.exec(
        "INSERT INTO OrdemServico (Codigo, CodCliente, Valor, EmAberto, Pago) "
        "VALUES (1, 42, 500, 1, 0)");
    db.exec(
        "INSERT INTO OSPecas (CodOS, Quantidade, Descricao, ValorUnit, PSA) "
        "VALUES (1, 1, 'SERVIÇO', 500, 'S')");
    // Closes order 1 for 500,00 on a custom plan: payment 1, 300,00 on the account due in 30 days,
    // and payment 2, a 200,00 post-dated cheque due in 60 days; their sum equals totalCents.
    Closing::Request r;
    r.order = 1;
    r.tab = Closing::TabPersonalizado;
    r.totalCents = r.amountCents = 50000;
    r.client = 42;
    r.clientName = QStringLiteral("JOSÉ");
    r.now = QDateTime(kDay, QTime(9, 0));
    r.plan.push_back({1, kDay.addDays(30), 30000, PaymentPlans::Document::DinheiroAPrazo, {}});
    r.plan.push_back(
        {2, kDay.addDays(60), 20000, PaymentPlans::Document::ChequePre, {"BANCO", "1", "77"}});
    // qFatal stops the run, so a setup that fails never reaches the trial as a false None.
    if (!Closing::closeOrder(db, r).ok) qFatal("closing refused");
    for (int i = 0; i < 1500; ++i) {
        for (Books::Book b : {Books::Book::Caixa, Books::Book::Banco2}) {
            Books::Posting p;
            p.book = b;
            p.date = kDay.addDays(i % 60 - 30);
            p.description = QStringLiteral("MOV %1").arg(i);
            p.cents = 1000 + i;
            Books::LancaNoLivro(db, p);
        }
        // Every fifth pass adds a 5,00 account posting, giving 300 history rows in ContaFiado
        // besides the closing's own.
        if (i % 5 == 0) {
            Books::Posting a;
            a.book = Books::Book::ContaFiado;
            a.client = 42;
            a.date = kDay.addDays(i % 60 - 30);
            a.description = QStringLiteral("COMPRA %1").arg(i);
            a.cents = 500;
            Books::LancaNoLivro(db, a);
        }
    }
    transaction.commit();
}

qint64 pendingReceivable(Database& db) {
    // With more than one row, the lowest Codigo of payment 1 is the one returned.
    return flag(db, "SELECT Codigo FROM ContasReceber WHERE CodPagamento = 1 ORDER BY Codigo");
}

bool linkedChained(Database& db) {
    return chained(db, "Caixa") && chained(db, "Banco2") && chained(db, "ContaFiado");
}

// The pending receivable settled in full into Banco2 with the account
// credited: the state a reopening starts from.
void settledSetup(Database& db) {
    linkedSetup(db);
    Accounts::Settlement s;
    s.receivable = pendingReceivable(db);
    s.paymentDate = kDay;
    s.book = Books::Book::Banco2;
    // The settlement runs before any kill, so every trial of the reopening starts from this
    // settled state.
    if (!Accounts::Settle(db, s).ok) qFatal("settlement refused");
}

// The cheque cleared with its cash entry: the state an un-clearing starts from.
void clearedSetup(Database& db) {
    linkedSetup(db);
    const auto cheque = ReceivedCheques::find(db, 1);
    // A missing cheque or a refused clearing aborts the setup.
    if (!cheque || !ReceivedCheques::toggleCleared(db, *cheque, true, kDay)) qFatal("not cleared");
}

}  // namespace

VELUTRA_KILL_TRIAL_ACTION(financeLinkedPartial) {
    Accounts::Settlement s;
    s.receivable = pendingReceivable(db);
    s.partial = true;
    // Paid 120,00 of 300,00 twenty days back in a book spanning kDay-30 to kDay+29, so Banco2 rows
    // after that date move.
    s.paymentDate = kDay.addDays(-20);  // back-dated: later rows move
    s.paidCents = 12000;
    s.newDue = kDay.addMonths(2);
    s.book = Books::Book::Banco2;
    // qFatal inside the action aborts the run on a refusal.
    if (!Accounts::Settle(db, s).ok) qFatal("settlement refused");
}

VELUTRA_KILL_TRIAL_ACTION(financeUnclearReversed) {
    const auto cheque = ReceivedCheques::find(db, 1);
    // Un-cleared on kDay-25 with the final argument true; the whole state then requires a
    // reversing Caixa row of 200.
    if (!cheque || !ReceivedCheques::toggleCleared(db, *cheque, false, kDay.addDays(-25), true))
        qFatal("not un-cleared");
}

VELUTRA_KILL_TRIAL_ACTION(financeReopenReversed) {
    // Reopened with its reversal dated kDay-25; the whole state requires a second Banco2 row and a
    // third account row.
    if (!Accounts::Reopen(db, Accounts::Table::Receber, pendingReceivable(db), true,
                          kDay.addDays(-25))
             .ok)
        qFatal("not reopened");
}

TEST(FinanceKill, APartialSettlementOfALinkedPaymentIsWholeOrAbsent) {
    KillTrial::Options o;
    o.action = "financeLinkedPartial";
    o.setup = linkedSetup;
    o.state = [](Database& db) {
        if (!linkedChained(db)) return KillTrial::Part;
        const bool paid = flag(db, "SELECT Pago FROM ContasReceber WHERE Codigo = 1") != 0;
        const qint64 receivables =
            flag(db, "SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento = 1");
        const qint64 bank = flag(db, "SELECT COUNT(*) FROM Banco2 WHERE CodPagamento = 1");
        const qint64 credits =
            flag(db, "SELECT COUNT(*) FROM ContaFiado WHERE CodPagamento = 1 AND Saida > 0");
        // The payment's totals as Payments computes them, checked below in cents.
        const Payments::State s = Payments::state(db, 1);
        // Absent: as closed, with the whole 300,00 still owed on the account.
        if (!paid && receivables == 1 && bank == 0 && credits == 0 && s.accountDebt == 30000)
            return KillTrial::None;
        // Whole: 120,00 in the books and 180,00 owed (30000 - 12000), one open remainder
        // receivable of 18000 cents, and the payment still 30000 as a whole.
        if (paid && receivables == 2 && bank == 1 && credits == 1 && s.inBooks == 12000 &&
            s.accountDebt == 18000 && s.openReceivables == 1 && s.whole == 30000 &&
            flag(db,
                 "SELECT CAST(ROUND(Valor * 100) AS INTEGER) FROM ContasReceber WHERE "
                 "CodPagamento = 1 AND Pago = 0") == 18000)
            return KillTrial::All;
        return KillTrial::Part;
    };
    const KillTrial::Report r = KillTrial::run(o);
    EXPECT_TRUE(r.ok()) << r.summary().toStdString();
    std::cout << r.summary().toStdString() << std::endl;
}

TEST(FinanceKill, AChequeUnclearedWithItsReversalIsWholeOrAbsent) {
    KillTrial::Options o;
    o.action = "financeUnclearReversed";
    o.setup = clearedSetup;
    o.state = [](Database& db) {
        if (!linkedChained(db)) return KillTrial::Part;
        const bool cleared = flag(db, "SELECT Pago FROM Cheques WHERE Codigo = 1") == -1;
        const bool receivablePaid =
            flag(db, "SELECT Pago FROM ContasReceber WHERE CodPagamento = 2") != 0;
        const qint64 rows = flag(db, "SELECT COUNT(*) FROM Caixa WHERE CodPagamento = 2");
        const Payments::State s = Payments::state(db, 2);
        // Absent is the cleared setup: one Caixa row and the cheque's 200,00 in the books.
        if (cleared && receivablePaid && rows == 1 && s.inBooks == 20000) return KillTrial::None;
        // Whole: the entry and its reversal give two rows and nothing in the books.
        if (!cleared && !receivablePaid && rows == 2 && s.inBooks == 0 &&
            flag(db,
                 "SELECT COUNT(*) FROM Caixa WHERE CodPagamento = 2 AND Descricao LIKE "
                 "'ESTORNO: %' AND Saida = 200") == 1)
            return KillTrial::All;
        return KillTrial::Part;
    };
    const KillTrial::Report r = KillTrial::run(o);
    EXPECT_TRUE(r.ok()) << r.summary().toStdString();
    std::cout << r.summary().toStdString() << std::endl;
}

TEST(FinanceKill, AReceivableReopenedWithItsReversalIsWholeOrAbsent) {
    KillTrial::Options o;
    o.action = "financeReopenReversed";
    o.setup = settledSetup;
    o.state = [](Database& db) {
        if (!linkedChained(db)) return KillTrial::Part;
        const bool paid = flag(db, "SELECT Pago FROM ContasReceber WHERE CodPagamento = 1") != 0;
        const bool salePaid = flag(db, "SELECT Pago FROM Fiados WHERE CodPagamento = 1") != 0;
        const qint64 bank = flag(db, "SELECT COUNT(*) FROM Banco2 WHERE CodPagamento = 1");
        const qint64 account = flag(db, "SELECT COUNT(*) FROM ContaFiado WHERE CodPagamento = 1");
        const Payments::State s = Payments::state(db, 1);
        // Absent is the settled setup: one Banco2 row, the account's debit and credit, and nothing
        // owed.
        if (paid && salePaid && bank == 1 && account == 2 && s.inBooks == 30000 &&
            s.accountDebt == 0)
            return KillTrial::None;
        // Whole: a reversing row in Banco2, a third account row restoring the 300,00 debt, and
        // order 1 unpaid again.
        if (!paid && !salePaid && bank == 2 && account == 3 && s.inBooks == 0 &&
            s.accountDebt == 30000 &&
            flag(db, "SELECT Pago FROM OrdemServico WHERE Codigo = 1") == 0)
            return KillTrial::All;
        return KillTrial::Part;
    };
    const KillTrial::Report r = KillTrial::run(o);
    EXPECT_TRUE(r.ok()) << r.summary().toStdString();
    std::cout << r.summary().toStdString() << std::endl;
}
