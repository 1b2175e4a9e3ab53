// A cheque cleared with its cash entry, an instalment sale marked with its
// order and a back-dated client-account entry with the re-chain of the
// client, each killed at random moments: all of it is in the file or none.
#include <gtest/gtest.h>

#include <iostream>

#include "common/Funcoes.h"
#include "finance/ClientAccount.h"
#include "finance/CreditSales.h"
#include "finance/ReceivedCheques.h"
#include "ledgers/Books.h"
#include "platform/Database.h"
#include "platform/PtBr.h"
#include "support/KillTrial.h"

namespace {

// A fixed day keeps every date in the set-up and the actions the same from run to run.
const QDate kDay(2024, 3, 5);

// A cash book and a client account with history, so the postings move rows.
void creditSetup(Database& db) {
    CriarDB(db);
    // The whole set-up commits at once, so each trial starts from a complete file.
    Database::Transaction transaction(db);
    db.exec("INSERT INTO Clientes (Codigo, Nome) VALUES (42, 'JOSÉ')");
    db.exec("INSERT INTO OrdemServico (Codigo, CodCliente, Pago) VALUES (123, 42, 0)");
    // This is the only cheque; chequeCleared looks up cheque 1.
    db.insert("Cheques", {{"CodOs", 123},
                          {"Data", PtBr::toDbDate(kDay)},
                          {"Valor", 300.0},
                          {"Vencimento", PtBr::toDbDate(kDay)},
                          {"Pago", 0}});
    // Two instalments of order 123: the first paid already.
    db.insert("Fiados", {{"CodOs", 123},
                         {"CodCliente", 42},
                         {"Data", PtBr::toDbDate(kDay)},
                         {"Valor", 60.0},
                         {"Vencimento", PtBr::toDbDate(kDay)},
                         {"Pago", 1}});
    // This is the unpaid second instalment of order 123. saleMarked looks up sale 2; the first
    // instalment is already paid, so paying this one should pay the order.
    db.insert("Fiados", {{"CodOs", 123},
                         {"CodCliente", 42},
                         {"Data", PtBr::toDbDate(kDay)},
                         {"Valor", 40.0},
                         {"Vencimento", PtBr::toDbDate(kDay)},
                         {"Pago", 0}});
    // There are 1500 postings for client 42. Odd i goes to Caixa and even i to ContaFiado, 750
    // each. The dates run from kDay-30 to kDay+29, and the amounts 1000+i cents are all distinct,
    // so a misplaced balance shows.
    for (int i = 0; i < 1500; ++i) {
        Books::Posting p;
        p.book = i % 2 ? Books::Book::Caixa : Books::Book::ContaFiado;
        p.client = 42;
        p.date = kDay.addDays(i % 60 - 30);
        p.description = QStringLiteral("MOV %1").arg(i);
        p.cents = 1000 + i;
        Books::LancaNoLivro(db, p);
    }
    transaction.commit();
}

// It reads any single value as an integer; it is used for Pago flags as well as counts.
qint64 count(Database& db, const char* sql) {
    return db.scalar(QString::fromUtf8(sql)).toLongLong();
}

// Every balance of the ledger is the running sum in (Data, Codigo) order.
bool chained(Database& db, const QString& table, const QString& where = QString()) {
    // A row with a null Entrada counts as a Saida. For example, Entrada 10,00 then Saida 3,00 give
    // runs of 1000 and 700 cents, and each Saldo must equal its run. Once ok is false it stays
    // false.
    qint64 run = 0;
    bool ok = true;
    for (const QVariantList& r :
         db.rows("SELECT Entrada, Saida, Saldo FROM " + table + where + " ORDER BY Data, Codigo")) {
        run += r[0].isNull() ? -PtBr::toCents(r[1].toDouble()) : PtBr::toCents(r[0].toDouble());
        ok = ok && PtBr::toCents(r[2].toDouble()) == run;
    }
    return ok;
}

}  // namespace

VELUTRA_KILL_TRIAL_ACTION(chequeCleared) {
    // The cheque is cleared twenty days before kDay, inside the range the Caixa postings cover.
    ReceivedCheques::toggleCleared(db, *ReceivedCheques::find(db, 1), true, kDay.addDays(-20));
}

VELUTRA_KILL_TRIAL_ACTION(saleMarked) {
    CreditSales::togglePaid(db, *CreditSales::find(db, 2), true, kDay.addDays(-20));
}

VELUTRA_KILL_TRIAL_ACTION(accountEntry) {
    // Forty days back is before every set-up posting (the earliest is kDay-30), so every row of
    // client 42's account must be re-balanced.
    ClientAccount::insert(db, 42, {PtBr::date(kDay.addDays(-40)), "SALDO ANTERIOR", "50,00", true});
}

TEST(CreditKill, AClearedChequeAndItsCashEntryGoTogether) {
    KillTrial::Options o;
    o.action = "chequeCleared";
    o.trials = 16;
    o.setup = creditSetup;
    o.state = [](Database& db) {
        // Pago = -1 is how a cleared cheque is stored here.
        const qint64 cleared = count(db, "SELECT count(*) FROM Cheques WHERE Pago = -1");
        const qint64 posted =
            count(db, "SELECT count(*) FROM Caixa WHERE Descricao LIKE 'CHEQUE%'");
        // A broken Caixa chain counts as a partial state even when the counts agree.
        if (!chained(db, "Caixa")) return KillTrial::Part;
        if (cleared == 0 && posted == 0) return KillTrial::None;
        return cleared == 1 && posted == 1 ? KillTrial::All : KillTrial::Part;
    };
    const KillTrial::Report r = KillTrial::run(o);
    EXPECT_TRUE(r.ok()) << r.summary().toStdString();
    // The summary is printed on a pass too, not only on a failure.
    std::cout << r.summary().toStdString() << std::endl;
}

TEST(CreditKill, TheLastInstalmentPaysItsOrderWithItsCashEntry) {
    KillTrial::Options o;
    o.action = "saleMarked";
    o.trials = 16;
    o.maxDelayUs = 25000;  // the first run is slower than the warm ones
    o.setup = creditSetup;
    o.state = [](Database& db) {
        const qint64 sale = count(db, "SELECT Pago FROM Fiados WHERE Codigo = 2");
        const qint64 order = count(db, "SELECT Pago FROM OrdemServico WHERE Codigo = 123");
        // The order code appears zero-padded to four digits in the cash description.
        const qint64 posted = count(db, "SELECT count(*) FROM Caixa WHERE Descricao = 'O.S. 0123'");
        if (!chained(db, "Caixa")) return KillTrial::Part;
        if (sale == 0 && order == 0 && posted == 0) return KillTrial::None;
        // A paid sale and a paid order need exactly one cash row; anything in between is partial.
        return sale != 0 && order != 0 && posted == 1 ? KillTrial::All : KillTrial::Part;
    };
    const KillTrial::Report r = KillTrial::run(o);
    EXPECT_TRUE(r.ok()) << r.summary().toStdString();
    std::cout << r.summary().toStdString() << std::endl;
}

TEST(CreditKill, ABackDatedAccountEntryAndTheClientsReChainGoTogether) {
    KillTrial::Options o;
    o.action = "accountEntry";
    o.trials = 16;
    o.maxDelayUs = 12000;
    o.setup = creditSetup;
    o.state = [](Database& db) {
        // Only client 42's rows are chained, in (Data, Codigo) order.
        if (!chained(db, "ContaFiado", " WHERE CodCliente = 42")) return KillTrial::Part;
        const qint64 n =
            count(db, "SELECT count(*) FROM ContaFiado WHERE Descricao = 'SALDO ANTERIOR'");
        // More than one SALDO ANTERIOR row also counts as partial.
        return n == 0 ? KillTrial::None : n == 1 ? KillTrial::All : KillTrial::Part;
    };
    const KillTrial::Report r = KillTrial::run(o);
    EXPECT_TRUE(r.ok()) << r.summary().toStdString();
    std::cout << r.summary().toStdString() << std::endl;
}
