// A settlement and a re-chaining killed at random moments: the receivable,
// its remainder, the book row and the client-account row are all there or
// none is; a book keeps every balance chained, with the new entry or without
// it.
#include <gtest/gtest.h>

#include <iostream>

#include "common/Funcoes.h"
#include "finance/Accounts.h"
#include "finance/Books.h"
#include "finance/CashBook.h"
#include "platform/Database.h"
#include "platform/PtBr.h"
#include "support/KillTrial.h"

namespace {

const QDate kDay(2024, 3, 5);

void settlementSetup(Database& db) {
    CriarDB(db);
    Database::Transaction transaction(db);
    db.exec("INSERT INTO Clientes (Codigo, Nome) VALUES (42, 'JOSÉ')");
    db.exec("INSERT INTO OrdemServico (Codigo, CodCliente) VALUES (123, 42)");
    db.insert("ContasReceber", {{"Data", PtBr::toDbDate(kDay)},
                                {"Descricao", QStringLiteral("CARNÊ Nº 0123-01")},
                                {"Valor", 300.0},
                                {"Vencimento", PtBr::toDbDate(kDay)},
                                {"Pago", 0}});
    // A book with history, so the posting moves rows.
    for (int i = 0; i < 2000; ++i) {
        Books::Posting p;
        p.book = Books::Book::Banco1;
        p.date = kDay.addDays(i % 60 - 30);
        p.description = QStringLiteral("MOV %1").arg(i);
        p.cents = 1000 + i;
        Books::LancaNoLivro(db, p);
    }
    transaction.commit();
}

}  // namespace

VELUTRA_KILL_TRIAL_ACTION(financeSettlement) {
    Accounts::Settlement s;
    s.receivable = 1;
    s.partial = true;
    s.paymentDate = kDay;
    s.paidCents = 10000;
    s.newDue = kDay.addMonths(1);
    s.book = Books::Book::Banco1;
    s.client = 42;
    Accounts::Settle(db, s);
}

VELUTRA_KILL_TRIAL_ACTION(financeRechain) {
    CashBook::Entry e;
    e.date = kDay.addDays(-40);  // before every row: every balance moves
    e.description = QStringLiteral("APORTE");
    e.cents = 123456;
    CashBook::Insert(db, Books::Book::Banco1, e);
}

namespace {

bool chained(Database& db, const QString& table) {
    qint64 running = 0;
    bool ok = true;
    db.forEachRow(
        QStringLiteral("SELECT Entrada, Saida, Saldo FROM %1 ORDER BY Data, Codigo").arg(table), {},
        [&](const Database::RowReader& r) {
            running += r.isNull(0) ? -PtBr::toCents(r.toDouble(1)) : PtBr::toCents(r.toDouble(0));
            if (PtBr::toCents(r.toDouble(2)) != running) ok = false;
        });
    return ok;
}

}  // namespace

TEST(FinanceKill, ASettlementIsWholeOrAbsent) {
    KillTrial::Options o;
    o.action = "financeSettlement";
    o.setup = settlementSetup;
    o.state = [](Database& db) {
        const bool paid = db.scalar("SELECT Pago FROM ContasReceber WHERE Codigo = 1").toInt() != 0;
        const qint64 receivables = db.scalar("SELECT COUNT(*) FROM ContasReceber").toLongLong();
        const qint64 bank = db.scalar("SELECT COUNT(*) FROM Banco1").toLongLong();
        const qint64 account = db.scalar("SELECT COUNT(*) FROM ContaFiado").toLongLong();
        if (!chained(db, "Banco1")) return KillTrial::Part;
        if (!paid && receivables == 1 && bank == 2000 && account == 0) return KillTrial::None;
        if (paid && receivables == 2 && bank == 2001 && account == 1) return KillTrial::All;
        return KillTrial::Part;
    };
    const KillTrial::Report r = KillTrial::run(o);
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
        return n == 2000 ? KillTrial::None : n == 2001 ? KillTrial::All : KillTrial::Part;
    };
    const KillTrial::Report r = KillTrial::run(o);
    EXPECT_TRUE(r.ok()) << r.summary().toStdString();
    std::cout << r.summary().toStdString() << std::endl;
}
