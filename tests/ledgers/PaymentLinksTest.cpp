// The linking rule of files of earlier versions beyond the first start's
// pairs: equal twins, a lone receivable acted on by a window, the kinds of
// payments linked by the version before kinds were recorded, the start-up
// log's line, and kill trials through the upgrade.
#include <gtest/gtest.h>

#include <iostream>

#include "common/Funcoes.h"
#include "finance/Accounts.h"
#include "finance/PaymentPairs.h"
#include "ledgers/Books.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/Payments.h"
#include "ledgers/PostingTexts.h"
#include "platform/Database.h"
#include "platform/PtBr.h"
#include "support/KillTrial.h"
#include "support/Postings.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

namespace {

const QDate kDay(2025, 6, 2);
const char* const kEarlierTables[] = {"Clientes", "OrdemServico",  "Caixa",       "Banco1",
                                      "Banco2",   "ContasReceber", "ContasPagar", "Cheques",
                                      "Fiados",   "ContaFiado"};

// The tables of the version before payments had codes.
void earlierTables(Database& db) {
    for (const char* t : kEarlierTables) {
        QString definition = TableDefinition(QString::fromLatin1(t));
        definition.remove(QStringLiteral(",CodPagamento.Long"));
        CreateTable(db, QString::fromLatin1(t), definition);
    }
}

void post(Database& db, Books::Book book, const QString& text, qint64 cents,
          Books::Direction d = Books::Direction::In, qint64 client = 0) {
    Books::LancaNoLivro(db, posting(book, kDay, cents, d, text, client));
}

struct PlanRow {
    qint64 sale = 0;
    qint64 pending = 0;
};
// A custom plan's row sold on credit, as the earlier version's closing wrote
// it: the sale, the account's debit, the pending receivable.
PlanRow creditRow(Database& db, qint64 order, int number, double valor) {
    PlanRow row;
    row.sale = db.insert("Fiados", {{"CodOs", order},
                                    {"CodCliente", 7},
                                    {"Data", PtBr::toDbDate(kDay)},
                                    {"Valor", valor},
                                    {"Vencimento", PtBr::toDbDate(kDay.addDays(30 * number))},
                                    {"Pago", 0}});
    post(db, Books::Book::ContaFiado, PostingTexts::customAccountDebit(order, number),
         PtBr::toCents(valor), Books::Direction::In, 7);
    row.pending = db.insert("ContasReceber",
                            {{"Data", PtBr::toDbDate(kDay)},
                             {"Descricao", PostingTexts::customPending("ANA", order, number)},
                             {"Valor", valor},
                             {"Vencimento", PtBr::toDbDate(kDay.addDays(30 * number))},
                             {"Pago", 0}});
    return row;
}

qint64 linkOf(Database& db, const char* table, qint64 code) {
    return db
        .scalar(QStringLiteral("SELECT CodPagamento FROM %1 WHERE Codigo = ?")
                    .arg(QLatin1String(table)),
                {code})
        .toLongLong();
}

class PaymentLinksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(db.create(home.file("dados/dados.db")));
        earlierTables(db);
    }
    TempProgramFolder home;
    ScriptedDialogs boxes;
    Database db{QStringLiteral("payment_links")};
};

}  // namespace

// Two plan rows of one amount pair by position, each sale with the receivable
// and the debit written beside it; a second start changes nothing.
TEST_F(PaymentLinksTest, EqualTwinsPairByPosition) {
    const PlanRow a = creditRow(db, 1000, 1, 50.0);
    const PlanRow b = creditRow(db, 1000, 2, 50.0);
    CriarDB(db);
    const PaymentLinks::Outcome first = PaymentLinks::linkEarlierRows(db);
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_TRUE(first.ran);
    EXPECT_TRUE(first.earlierRows);
    const qint64 pa = linkOf(db, "Fiados", a.sale);
    const qint64 pb = linkOf(db, "Fiados", b.sale);
    ASSERT_GT(pa, 0);
    ASSERT_GT(pb, 0);
    EXPECT_NE(pa, pb);
    EXPECT_EQ(linkOf(db, "ContasReceber", a.pending), pa);
    EXPECT_EQ(linkOf(db, "ContasReceber", b.pending), pb);
    EXPECT_EQ(db.scalar("SELECT CodPagamento FROM ContaFiado WHERE Descricao = ?",
                        {PostingTexts::customAccountDebit(1000, 2)})
                  .toLongLong(),
              pb);
    EXPECT_EQ(
        db.scalar("SELECT COUNT(*) FROM Pagamentos WHERE Tipo = ?", {int(Payments::Kind::Sale)})
            .toInt(),
        2);
    EXPECT_EQ(db.scalar("PRAGMA user_version").toInt(), PaymentLinks::LinkedVersion);

    const qint64 payments = db.scalar("SELECT COUNT(*) FROM Pagamentos").toLongLong();
    const PaymentLinks::Outcome second = PaymentLinks::linkEarlierRows(db);
    EXPECT_FALSE(second.ran);
    EXPECT_TRUE(PaymentLinks::logLine(second).isEmpty());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Pagamentos").toLongLong(), payments);
}

// A cheque the release before linked while leaving its receivables apart
// (written twice by the earlier version): the upgrade joins each receivable
// naming the cheque by its code to the cheque's payment, so its settlement
// asks before bringing the cheque's money in again.
TEST_F(PaymentLinksTest, AReceivableNamingAChequeLinkedBeforeJoinsItsPayment) {
    const qint64 cheque = db.insert("Cheques", {{"CodOs", 9200},
                                                {"Data", PtBr::toDbDate(kDay)},
                                                {"Valor", 60.0},
                                                {"Vencimento", PtBr::toDbDate(kDay)},
                                                {"Pago", 0}});
    const QString text = PostingTexts::customCheque(QStringLiteral("ANA"), cheque, 9200, 2);
    const auto receivable = [&] {
        return db.insert("ContasReceber", {{"Data", PtBr::toDbDate(kDay)},
                                           {"Descricao", text},
                                           {"Valor", 60.0},
                                           {"Vencimento", PtBr::toDbDate(kDay)},
                                           {"Pago", 0}});
    };
    const qint64 a = receivable(), b = receivable();
    CriarDB(db);
    const qint64 own = Payments::create(db, 9200, kDay, Payments::Kind::Cheque);
    ASSERT_TRUE(Payments::link(db, Payments::Side::Cheque, cheque, own));
    ASSERT_TRUE(db.exec("PRAGMA user_version = 2"));
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db).ok);

    EXPECT_EQ(PaymentPairs::paymentOfReceivable(db, a), own);
    EXPECT_EQ(linkOf(db, "ContasReceber", b), own);
    EXPECT_EQ(Payments::state(db, own).whole, 6000);
}

// A file linked by the version before kinds were recorded: its payments get
// their kinds and a cash closing its discount, and the links it made stay as
// they are.
TEST_F(PaymentLinksTest, PaymentsOfTheVersionBeforeGetTheirKindsAndNoLinkMoves) {
    CriarDB(db);
    const auto payment = [&]() {
        return db.insert("Pagamentos", {{"CodOs", 3000}, {"Data", PtBr::toDbDate(kDay)}});
    };
    const qint64 cash = payment(), cheque = payment(), sale = payment(), booklet = payment(),
                 typed = payment(), payable = payment();
    ASSERT_TRUE(Payments::post(db, cash,
                               posting(Books::Book::Caixa, kDay, 9000, Books::Direction::In,
                                       PostingTexts::cashSale(3000), 0))
                    .ok);
    ASSERT_TRUE(Payments::post(db, cash,
                               posting(Books::Book::Caixa, kDay, 500, Books::Direction::Out,
                                       PostingTexts::discount(3000), 0))
                    .ok);
    db.insert("Cheques", {{"CodOs", 3000}, {"Valor", 10.0}, {"CodPagamento", cheque}});
    db.insert("Fiados", {{"CodOs", 3000}, {"Valor", 20.0}, {"CodPagamento", sale}});
    db.insert("ContasReceber", {{"Descricao", PostingTexts::bookletInstalment(3000, 1)},
                                {"Valor", 30.0},
                                {"CodPagamento", booklet}});
    db.insert("ContasReceber",
              {{"Descricao", QStringLiteral("ALUGUEL")}, {"Valor", 40.0}, {"CodPagamento", typed}});
    db.insert("ContasPagar",
              {{"Descricao", QStringLiteral("LUZ")}, {"Valor", 50.0}, {"CodPagamento", payable}});
    // A row the version before left unlinked, of a text no rule reads.
    db.insert("ContasReceber", {{"Descricao", QStringLiteral("ALUGUEL")}, {"Valor", 40.0}});
    ASSERT_TRUE(db.exec("PRAGMA user_version = 1"));
    const auto links = [&]() {
        QStringList all;
        for (const QStringList& r :
             db.textRows("SELECT Codigo, CodPagamento FROM ContasReceber ORDER BY Codigo"))
            all << r.join('|');
        return all;
    };
    const QStringList linksBefore = links();

    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db).ok);
    const auto kind = [&](qint64 p) {
        return db.scalar("SELECT Tipo FROM Pagamentos WHERE Codigo = ?", {p}).toInt();
    };
    EXPECT_EQ(kind(cash), int(Payments::Kind::Cash));
    EXPECT_EQ(kind(cheque), int(Payments::Kind::Cheque));
    EXPECT_EQ(kind(sale), int(Payments::Kind::Sale));
    EXPECT_EQ(kind(booklet), int(Payments::Kind::Booklet));
    EXPECT_EQ(kind(typed), int(Payments::Kind::Receivable));
    EXPECT_EQ(kind(payable), int(Payments::Kind::Payable));
    EXPECT_EQ(Payments::state(db, cash).discount, 500);
    // 85,00 received and 5,00 granted settle the 90,00 of the order.
    EXPECT_EQ(Payments::state(db, cash).settles(), 9000);
    // The links it made stay; the row it left unlinked gets a payment of its
    // own.
    EXPECT_EQ(links().mid(0, 2), linksBefore.mid(0, 2));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento IS NULL").toInt(),
              0);
    EXPECT_EQ(db.scalar("PRAGMA user_version").toInt(), PaymentLinks::LinkedVersion);
}

// A read that fails while the upgrade asks whether the file holds rows of an
// earlier version (here a table of the connection's own in front of
// Pagamentos) is a failure: nothing is linked, the version mark stays below
// the linked version and the next start links the rows.
TEST_F(PaymentLinksTest, AFailedReadOfWhetherEarlierRowsAreHeldIsAFailureAndTriedAgain) {
    const PlanRow row = creditRow(db, 1000, 1, 50.0);
    CriarDB(db);
    const int before = db.scalar("PRAGMA user_version").toInt();
    ASSERT_LT(before, PaymentLinks::LinkedVersion);
    ASSERT_TRUE(db.exec("CREATE TEMP TABLE Pagamentos (Codigo INTEGER)"));
    const PaymentLinks::Outcome failed = PaymentLinks::linkEarlierRows(db);
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(PaymentLinks::logLine(failed).isEmpty());
    ASSERT_TRUE(db.exec("DROP TABLE temp.Pagamentos"));
    EXPECT_EQ(db.scalar("PRAGMA user_version").toInt(), before);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM main.Pagamentos").toInt(), 0);

    const PaymentLinks::Outcome retried = PaymentLinks::linkEarlierRows(db);
    ASSERT_TRUE(retried.ok) << retried.error.toStdString();
    const qint64 p = linkOf(db, "Fiados", row.sale);
    EXPECT_GT(p, 0);
    EXPECT_EQ(linkOf(db, "ContasReceber", row.pending), p);
    EXPECT_EQ(db.scalar("PRAGMA user_version").toInt(), PaymentLinks::LinkedVersion);
}

TEST(PaymentLinksLog, TheStartUpLogSaysTheTimeOrTheFailure) {
    PaymentLinks::Outcome done;
    done.ran = true;
    done.earlierRows = true;
    done.milliseconds = 1730;
    EXPECT_EQ(PaymentLinks::logLine(done), QStringLiteral("Vínculos dos pagamentos: 1,7 s"));
    PaymentLinks::Outcome fresh;
    fresh.ran = true;
    EXPECT_TRUE(PaymentLinks::logLine(fresh).isEmpty());
    PaymentLinks::Outcome failed;
    failed.ran = true;
    failed.ok = false;
    failed.error = QStringLiteral("database is locked");
    // The program's words first, SQLite's message after them.
    EXPECT_EQ(PaymentLinks::logLine(failed),
              QStringLiteral("Vínculos dos pagamentos - Os vínculos não foram gravados e serão "
                             "refeitos no próximo início: database is locked"));
    PaymentLinks::Outcome inTheWay = failed;
    inTheWay.reason =
        QStringLiteral("A tabela Pagamentos do arquivo de dados não tem a coluna CodOs.");
    EXPECT_EQ(PaymentLinks::logLine(inTheWay),
              QStringLiteral("Vínculos dos pagamentos - ") + inTheWay.reason);
}

// ---- kill trials -----------------------------------------------------------------------------

namespace {

constexpr int kOrders = 400;

// An earlier file of many orders: each a cheque with its receivable, and a
// custom plan of two sales with their receivables.
void upgradeSetup(Database& db) {
    earlierTables(db);
    Database::Transaction t(db);
    for (int i = 0; i < kOrders; ++i) {
        const qint64 order = 100 + i;
        const qint64 c = db.insert("Cheques", {{"CodOs", order},
                                               {"Data", PtBr::toDbDate(kDay)},
                                               {"Valor", 120.0},
                                               {"Vencimento", PtBr::toDbDate(kDay)},
                                               {"Pago", 0}});
        db.insert("ContasReceber", {{"Data", PtBr::toDbDate(kDay)},
                                    {"Descricao", PostingTexts::postDatedCheque(c, order)},
                                    {"Valor", 120.0},
                                    {"Vencimento", PtBr::toDbDate(kDay)},
                                    {"Pago", 0}});
        creditRow(db, order, 2, 30.0);
        creditRow(db, order, 1, 70.0);
    }
    t.commit();
}

bool hasColumn(Database& db) { return db.columns("Cheques").contains("CodPagamento"); }

int unlinked(Database& db) {
    return db
        .scalar(
            "SELECT (SELECT COUNT(*) FROM Cheques WHERE CodPagamento IS NULL) + (SELECT "
            "COUNT(*) FROM Fiados WHERE CodPagamento IS NULL) + (SELECT COUNT(*) FROM "
            "ContasReceber WHERE CodPagamento IS NULL) + (SELECT COUNT(*) FROM ContaFiado "
            "WHERE CodPagamento IS NULL)")
        .toInt();
}

// Every sale with the receivable of its own amount.
bool pairedRight(Database& db) {
    return db.scalar(
                 "SELECT COUNT(*) FROM Fiados f JOIN ContasReceber r ON r.CodPagamento = "
                 "f.CodPagamento WHERE ROUND(r.Valor * 100) = ROUND(f.Valor * 100)")
               .toInt() == 2 * kOrders;
}

}  // namespace

VELUTRA_KILL_TRIAL_ACTION(upgradeLinking) {
    CriarDB(db);
    PaymentLinks::linkEarlierRows(db);
}

TEST(PaymentLinksKill, TheUpgradeLeavesTheFileUntouchedOrWhollyLinked) {
    KillTrial::Options o;
    o.action = "upgradeLinking";
    o.setup = upgradeSetup;
    o.trials = 16;
    o.state = [](Database& db) {
        KillTrial::Seen seen = KillTrial::Part;
        const int version = db.scalar("PRAGMA user_version").toInt();
        if (version >= PaymentLinks::LinkedVersion)
            seen = hasColumn(db) && unlinked(db) == 0 && pairedRight(db) ? KillTrial::All
                                                                         : KillTrial::Part;
        else if (!hasColumn(db) || unlinked(db) == 8 * kOrders)
            seen = KillTrial::None;
        if (seen == KillTrial::Part) return seen;
        // A restart completes what the kill left undone.
        CriarDB(db);
        if (!PaymentLinks::linkEarlierRows(db).ok || unlinked(db) != 0 || !pairedRight(db))
            return KillTrial::Part;
        return seen;
    };
    const KillTrial::Report r = KillTrial::run(o);
    std::cerr << r.summary().toStdString() << '\n';
    EXPECT_TRUE(r.ok()) << r.summary().toStdString();
    EXPECT_GT(r.killedDuring, 0);
}
