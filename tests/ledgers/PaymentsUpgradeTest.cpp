// A data file of the version before payments had codes: its tables without
// CodPagamento and no Pagamentos, its rows as that version's closings and
// settlements wrote them. The upgrade links each payment's rows once, leaves
// the rows it cannot tell apart unlinked, and changes nothing else.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "closing/Closing.h"
#include "closing/PaymentPlans.h"
#include "common/Funcoes.h"
#include "finance/Accounts.h"
#include "finance/CreditSales.h"
#include "finance/PaymentPairs.h"
#include "finance/ReceivedCheques.h"
#include "ledgers/Books.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/Payments.h"
#include "ledgers/PostingTexts.h"
#include "platform/Database.h"
#include "platform/PtBr.h"
#include "support/Postings.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

namespace {

const QDate kDay(2025, 6, 2);
const char* const kTables[] = {"Clientes",      "OrdemServico", "Caixa",   "Banco1", "Banco2",
                               "ContasReceber", "ContasPagar",  "Cheques", "Fiados", "ContaFiado"};

class PaymentsUpgrade : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(db.create(home.file("dados/dados.db")));
        // The earlier version's tables: today's definitions without the
        // payment column.
        for (const char* t : kTables) {
            QString definition = TableDefinition(QString::fromLatin1(t));
            definition.remove(QStringLiteral(",CodPagamento.Long"));
            ASSERT_TRUE(CreateTable(db, QString::fromLatin1(t), definition)) << t;
        }
        ASSERT_FALSE(db.columns("Caixa").contains("CodPagamento"));
    }

    qint64 add(const char* table, const Database::Values& v) {
        const qint64 code = db.insert(QString::fromLatin1(table), v);
        EXPECT_GT(code, 0) << table;
        return code;
    }
    qint64 receivable(const QString& text, double valor, bool paid = false) {
        return add("ContasReceber", {{"Data", PtBr::toDbDate(kDay)},
                                     {"Descricao", text},
                                     {"Valor", valor},
                                     {"Vencimento", PtBr::toDbDate(kDay.addDays(30))},
                                     {"Pago", paid ? 1 : 0}});
    }
    // A receivable as the earlier version wrote it, every date given.
    qint64 account(const QString& text, double valor, const QDate& due, bool paid = false,
                   const QDate& data = kDay, const QDate& paidOn = QDate(), qint64 order = 0) {
        return add("ContasReceber",
                   {{"Data", PtBr::toDbDate(data)},
                    {"Descricao", text},
                    {"Valor", valor},
                    {"Vencimento", PtBr::toDbDate(due)},
                    {"Pago", paid ? 1 : 0},
                    {"DataPagto", paidOn.isValid() ? QVariant(PtBr::toDbDate(paidOn)) : QVariant()},
                    {"CodOs", order > 0 ? QVariant(order) : QVariant()}});
    }
    // The earlier version's settlement in part of `settled` (open `open`):
    // the receivable keeps what was paid, the book gets "P.P. " and its text,
    // and the remainder is a new receivable dated the payment's day.
    qint64 settledInPart(qint64 settled, qint64 order, qint64 paidCents, const QDate& on,
                         Books::Book book = Books::Book::Caixa) {
        const QString text =
            db.scalar("SELECT Descricao FROM ContasReceber WHERE Codigo = ?", {settled}).toString();
        const qint64 open = PtBr::toCents(
            db.scalar("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {settled}).toDouble());
        EXPECT_TRUE(
            db.exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ?, Valor = ? WHERE "
                    "Codigo = ?",
                    {PtBr::toDbDate(on), PtBr::fromCents(paidCents), settled}));
        const qint64 rest =
            account(PostingTexts::partialRemainder(order), PtBr::fromCents(open - paidCents),
                    on.addDays(30), false, on, QDate(), order);
        EXPECT_TRUE(Books::LancaNoLivro(db, posting(book, on, paidCents, Books::Direction::In,
                                                    PostingTexts::partialPayment(text), 0))
                        .ok);
        return rest;
    }
    // What the cash book holds in cents, read with plain SQL.
    qint64 cashCents() {
        return db
            .scalar(
                "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - "
                "ROUND(IFNULL(Saida, 0) * 100)), 0) FROM Caixa")
            .toLongLong();
    }
    qint64 cashCentsOn(const QDate& day) {
        return db
            .scalar(
                "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - "
                "ROUND(IFNULL(Saida, 0) * 100)), 0) FROM Caixa WHERE date(Data) = ?",
                {day.toString(Qt::ISODate)})
            .toLongLong();
    }
    // The client's account balance in cents (debits less credits).
    qint64 accountCents(qint64 client) {
        return db
            .scalar(
                "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - "
                "ROUND(IFNULL(Saida, 0) * 100)), 0) FROM ContaFiado WHERE CodCliente = ?",
                {client})
            .toLongLong();
    }
    bool paidFlag(const char* table, qint64 code) {
        return db.scalar(QStringLiteral("SELECT IFNULL(Pago, 0) FROM %1 WHERE Codigo = ?")
                             .arg(QLatin1String(table)),
                         {code})
                   .toLongLong() != 0;
    }
    Accounts::SettleOutcome settle(qint64 receivable, const QDate& on) {
        Accounts::Settlement s;
        s.receivable = receivable;
        s.paymentDate = on;
        return Accounts::Settle(db, s);
    }
    // The earlier version's custom-plan row sold on credit: the sale, the
    // account's debit and the pending receivable, one after another.
    struct PlanRow {
        qint64 sale = 0;
        qint64 pending = 0;
    };
    PlanRow creditRow(qint64 order, int number, double valor, const QDate& due) {
        PlanRow row;
        row.sale = add("Fiados", {{"CodOs", order},
                                  {"CodCliente", 7},
                                  {"Data", PtBr::toDbDate(kDay)},
                                  {"Valor", valor},
                                  {"Vencimento", PtBr::toDbDate(due)},
                                  {"Pago", 0}});
        post(Books::Book::ContaFiado, PostingTexts::customAccountDebit(order, number),
             PtBr::toCents(valor), Books::Direction::In, 7);
        row.pending = account(PostingTexts::customPending("ANA", order, number), valor, due);
        return row;
    }

    qint64 cheque(qint64 order, double valor) {
        return add("Cheques", {{"CodOs", order},
                               {"Data", PtBr::toDbDate(kDay)},
                               {"Valor", valor},
                               {"Vencimento", PtBr::toDbDate(kDay.addDays(30))},
                               {"Pago", 0}});
    }
    qint64 sale(qint64 order, double valor, int days = 30) {
        return add("Fiados", {{"CodOs", order},
                              {"CodCliente", 7},
                              {"Data", PtBr::toDbDate(kDay)},
                              {"Valor", valor},
                              {"Vencimento", PtBr::toDbDate(kDay.addDays(days))},
                              {"Pago", 0}});
    }
    void post(Books::Book book, const QString& text, qint64 cents,
              Books::Direction d = Books::Direction::In, qint64 client = 0) {
        ASSERT_TRUE(Books::LancaNoLivro(db, posting(book, kDay, cents, d, text, client)).ok)
            << text.toStdString();
    }
    qint64 link(const char* table, qint64 code) {
        return db
            .scalar(QStringLiteral("SELECT CodPagamento FROM %1 WHERE Codigo = ?")
                        .arg(QLatin1String(table)),
                    {code})
            .toLongLong();
    }
    qint64 linkOf(const char* table, const QString& text) {
        return db
            .scalar(QStringLiteral("SELECT CodPagamento FROM %1 WHERE Descricao = ?")
                        .arg(QLatin1String(table)),
                    {text})
            .toLongLong();
    }
    // Every table's rows without the link columns (the payment, and the
    // receivable a book row's money came from), for "nothing else changed".
    std::map<QString, QStringList> contents() {
        std::map<QString, QStringList> all;
        for (const char* t : kTables) {
            QStringList cols = db.columns(QString::fromLatin1(t));
            cols.removeAll(QStringLiteral("CodPagamento"));
            cols.removeAll(QStringLiteral("CodReceber"));
            for (const QVariantList& r :
                 db.rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY Codigo")
                             .arg(cols.join(QStringLiteral(", ")), QLatin1String(t)))) {
                QStringList cells;
                for (const QVariant& v : r)
                    cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
                all[QString::fromLatin1(t)] << cells.join(QLatin1Char('|'));
            }
        }
        return all;
    }

    TempProgramFolder home;
    ScriptedDialogs boxes;
    Database db{QStringLiteral("payments_upgrade")};
};

}  // namespace

TEST_F(PaymentsUpgrade, ANewFileIsMarkedDoneWithoutLinking) {
    Database fresh(QStringLiteral("payments_upgrade_new"));
    ASSERT_TRUE(fresh.create(home.file("dados/novo.db")));
    CriarDB(fresh);
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(fresh).ok);
    EXPECT_EQ(fresh.scalar("PRAGMA user_version").toInt(), PaymentLinks::LinkedVersion);
    EXPECT_EQ(fresh.scalar("SELECT COUNT(*) FROM Pagamentos").toInt(), 0);
    fresh.close();
}

// A custom plan typed out of order (02 of 30,00, then 01 of 70,00, due the
// same day): each sale pairs with the receivable written beside it, so the
// client's 70,00 in cash puts 70,00 in the book and both payments end whole.
TEST_F(PaymentsUpgrade, InstalmentsTypedOutOfOrderPairByPosition) {
    add("Clientes", {{"Codigo", 7}, {"Nome", "ANA"}});
    const QDate due = kDay.addDays(30);
    const PlanRow second = creditRow(1000, 2, 30.0, due);
    const PlanRow first = creditRow(1000, 1, 70.0, due);

    const auto before = contents();
    CriarDB(db);
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db).ok);
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(link("ContasReceber", first.pending), link("Fiados", first.sale));
    EXPECT_EQ(link("ContasReceber", second.pending), link("Fiados", second.sale));

    const QDate on = kDay.addDays(5);
    ASSERT_TRUE(settle(first.pending, on).ok);
    EXPECT_EQ(cashCentsOn(on), 7000);
    EXPECT_TRUE(paidFlag("Fiados", first.sale));
    EXPECT_FALSE(paidFlag("Fiados", second.sale));
    ASSERT_TRUE(settle(second.pending, on.addDays(1)).ok);
    EXPECT_EQ(cashCentsOn(on.addDays(1)), 3000);
    EXPECT_EQ(cashCents(), 10000);
    EXPECT_TRUE(paidFlag("Fiados", second.sale));
    EXPECT_EQ(accountCents(7), 0);
}

// A pending receivable whose due date was postponed before the upgrade no
// longer says which sale it is: the two halves stay apart and count once.
// Settled, then the sale marked, 100,00 in the book.
TEST_F(PaymentsUpgrade, APostponedReceivableAndItsSaleCountOnce) {
    add("Clientes", {{"Codigo", 7}, {"Nome", "ANA"}});
    const PlanRow row = creditRow(2000, 1, 100.0, kDay.addDays(30));
    ASSERT_TRUE(db.exec("UPDATE ContasReceber SET Vencimento = ? WHERE Codigo = ?",
                        {PtBr::toDbDate(kDay.addDays(60)), row.pending}));

    const auto before = contents();
    CriarDB(db);
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db).ok);
    EXPECT_EQ(contents(), before);
    // Its due date no longer says which sale it is: the two stay apart, and
    // count once, in the order's figure and in what a reclosing counts paid.
    EXPECT_NE(link("ContasReceber", row.pending), link("Fiados", row.sale));
    EXPECT_EQ(PtBr::toCents(db.scalar("SELECT Devido FROM OSAnteriores WHERE CodOs = 2000")
                                .toDouble()),
              10000);
    EXPECT_EQ(Payments::orderPayments(db, 2000).settled, 10000);

    ASSERT_TRUE(settle(row.pending, kDay.addDays(40)).ok);
    EXPECT_EQ(cashCents(), 10000);
    // Marking the sale then asks before bringing the order's money in again,
    // and brings in nothing without a Yes.
    const auto sale = CreditSales::find(db, row.sale);
    ASSERT_TRUE(sale);
    EXPECT_FALSE(CreditSales::orderAsk(db, *sale).question.isEmpty());
    ASSERT_TRUE(CreditSales::togglePaid(db, *sale, true, kDay.addDays(41)));
    EXPECT_EQ(cashCents(), 10000);
}

// A first linking that fails (the file busy) is tried again at the next start
// even though a closing has written payments since: the old cheque and its
// receivable become one payment, and settling and clearing put 120,00 in.
TEST_F(PaymentsUpgrade, AFailedFirstLinkingIsTriedAgainAfterAClosing) {
    const qint64 c = cheque(4000, 120.0);
    const qint64 r = receivable(PostingTexts::postDatedCheque(c, 4000), 120.0);
    const auto before = contents();

    CriarDB(db);
    ASSERT_TRUE(
        db.exec("CREATE TEMP TRIGGER busy BEFORE UPDATE ON Cheques BEGIN "
                "SELECT RAISE(ABORT, 'database is locked'); END"));
    EXPECT_FALSE(PaymentLinks::linkEarlierRows(db).ok);
    EXPECT_EQ(link("Cheques", c), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Pagamentos").toLongLong(), 0);
    ASSERT_TRUE(db.exec("DROP TRIGGER temp.busy"));

    EXPECT_EQ(contents(), before);

    // A closing of another order in between, by this version: a custom plan
    // of cash, a sale on the client's account and a cheque, its payments
    // written while the earlier rows are still unlinked.
    add("Clientes", {{"Codigo", 9}, {"Nome", "BETO"}, {"LimiteCredito", 9000.0}});
    add("OrdemServico",
        {{"Codigo", 4100}, {"CodCliente", 9}, {"Valor", 150.0}, {"EmAberto", 1}, {"Pago", 0}});
    add("OSPecas", {{"CodOS", 4100},
                    {"Quantidade", 1},
                    {"Descricao", "SERVIÇO"},
                    {"ValorUnit", 150.0},
                    {"PSA", "S"}});
    Closing::Request closing;
    closing.order = 4100;
    closing.tab = Closing::TabPersonalizado;
    closing.totalCents = closing.amountCents = 15000;
    closing.client = 9;
    closing.clientName = QStringLiteral("BETO");
    closing.now = QDateTime(kDay.addDays(1), QTime(9, 0));
    closing.plan.push_back({1, kDay.addDays(1), 5000, PaymentPlans::Document::DinheiroAVista, {}});
    closing.plan.push_back({2, kDay.addDays(30), 6000, PaymentPlans::Document::DinheiroAPrazo, {}});
    closing.plan.push_back(
        {3, kDay.addDays(60), 4000, PaymentPlans::Document::ChequePre, {"BANCO", "1", "77"}});
    ASSERT_TRUE(Closing::closeOrder(db, closing).ok);
    const auto linksOf = [&]() {
        QStringList all;
        for (const char* t : kTables)
            if (db.columns(QString::fromLatin1(t)).contains("CodPagamento"))
                for (const QStringList& r :
                     db.textRows(QStringLiteral("SELECT Codigo, CodPagamento FROM %1 WHERE "
                                                "CodPagamento IS NOT NULL ORDER BY Codigo")
                                     .arg(QLatin1String(t))))
                    all << QLatin1String(t) + QLatin1Char(':') + r.join('|');
        return all;
    };
    const QStringList closingLinks = linksOf();
    ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM Pagamentos").toLongLong(), 3);
    const qint64 cash = linkOf("Caixa", PostingTexts::customCash(4100, 1));
    ASSERT_GT(cash, 0);
    const auto closed = contents();

    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db).ok);
    EXPECT_EQ(contents(), closed);
    const qint64 p = link("Cheques", c);
    ASSERT_GT(p, 0);
    EXPECT_EQ(link("ContasReceber", r), p);
    EXPECT_EQ(linkOf("Caixa", PostingTexts::customCash(4100, 1)), cash);
    // The closing's rows keep their links; the one new payment is the old
    // cheque's.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Pagamentos").toLongLong(), 4);
    for (const QString& l : closingLinks) EXPECT_TRUE(linksOf().contains(l)) << l.toStdString();

    ASSERT_TRUE(settle(r, kDay.addDays(30)).ok);
    const auto found = ReceivedCheques::find(db, c);
    ASSERT_TRUE(found);
    ASSERT_TRUE(ReceivedCheques::toggleCleared(db, *found, true, kDay.addDays(31)));
    EXPECT_EQ(cashCents(), 5000 + 12000);
    EXPECT_EQ(Payments::orderPayments(db, 4000).settled, 12000);
}

// An order of an earlier version closed in cash, reopened and closed again
// with a part added: two "O.S. 3000" entries, 100,00 and 25,00, for its
// 125,00. Left unlinked (two rows of one text), the order's earlier payments
// would read 0,00 and, reopened again, it would be asked (and would post) the
// whole 125,00 a third time: each entry is a cash payment of its own.
TEST_F(PaymentsUpgrade, AnOrderClosedTwiceInCashSettlesWhatItsEntriesBrought) {
    add("OrdemServico", {{"Codigo", 3000}, {"EmAberto", 0}, {"Pago", 1}});
    post(Books::Book::Caixa, PostingTexts::cashSale(3000), 10000);
    post(Books::Book::Caixa, PostingTexts::cashSale(3000), 2500);

    CriarDB(db);
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db).ok);
    EXPECT_EQ(Payments::orderPayments(db, 3000).settled, cashCents());
}

// Instalment 01 (70,00) settled in part before the upgrade with no book ticked
// (30,00 kept, a 40,00 remainder, no "P.P. " entry to tell which receivable
// the remainder came from): its receivable now reads 30,00, the amount of
// instalment 02's sale. It is never paired with that sale: instalment 02's
// receivable still is, so settling it in full (30,00) marks instalment 02's
// sale paid and the book holds 30,00.
TEST_F(PaymentsUpgrade, AReceivableKeptInPartIsNeverPairedWithAnotherInstalmentsSale) {
    add("Clientes", {{"Codigo", 7}, {"Nome", "ANA"}});
    const QDate due = kDay.addDays(30);
    const PlanRow first = creditRow(5000, 1, 70.0, due);
    const PlanRow second = creditRow(5000, 2, 30.0, due.addDays(30));
    const QDate on = kDay.addDays(3);
    ASSERT_TRUE(db.exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ?, Valor = 30 WHERE "
                        "Codigo = ?",
                        {PtBr::toDbDate(on), first.pending}));
    account(PostingTexts::partialRemainder(5000), 40.0, due.addDays(10), false, on, QDate(), 5000);

    const auto before = contents();
    CriarDB(db);
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db).ok);
    EXPECT_EQ(contents(), before);
    const qint64 kept = link("ContasReceber", first.pending);
    EXPECT_TRUE(kept == 0 || kept != link("Fiados", second.sale))
        << "instalment 01's receivable joined instalment 02's sale";
    EXPECT_EQ(link("ContasReceber", second.pending), link("Fiados", second.sale));

    ASSERT_TRUE(settle(second.pending, kDay.addDays(40)).ok);
    EXPECT_EQ(cashCents(), 3000);
    EXPECT_TRUE(paidFlag("Fiados", second.sale));
    EXPECT_FALSE(paidFlag("Fiados", first.sale));
}

// A cheque of 120,00 whose amount was corrected to 125,00 in the cheques
// window before the upgrade, its receivable still reading 120,00: the
// receivable names the cheque by its code, so the two are one payment whatever
// the amounts read. Cleared, then its receivable settled, the cash book holds
// the cheque's money once (125,00 at most), not 245,00: the clearing paid the
// receivable with it, or its settlement asks first.
TEST_F(PaymentsUpgrade, AChequeCorrectedBeforeTheUpgradeIsCountedOnce) {
    const qint64 c = cheque(6000, 125.0);
    const qint64 r = receivable(PostingTexts::postDatedCheque(c, 6000), 120.0);
    CriarDB(db);
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db).ok);
    const auto found = ReceivedCheques::find(db, c);
    ASSERT_TRUE(found);
    ASSERT_TRUE(ReceivedCheques::toggleCleared(db, *found, true, kDay.addDays(30)));
    EXPECT_EQ(cashCents(), 12500);
    const auto done = settle(r, kDay.addDays(31));
    if (!done.ok) {
        EXPECT_EQ(done.error, Accounts::kContaJaPaga);
    }
    EXPECT_LE(cashCents(), 12500);
}

// The other half of the settlement in part made with no book ticked: the
// 40,00 remainder makes instalment 01's kept 30,00 whole again (its 70,00
// account debit), so the remainder, the receivable and the 70,00 sale are one
// payment. Settling the remainder (40,00 in) and then marking the sale paid
// must not post the whole 70,00 again (140,00 in the cash book for a 100,00
// order of which 30,00 was taken with no book).
TEST_F(PaymentsUpgrade, ARemainderWithoutItsEntryIsNotPostedAgainByItsSale) {
    add("Clientes", {{"Codigo", 7}, {"Nome", "ANA"}});
    const QDate due = kDay.addDays(30);
    const PlanRow first = creditRow(5000, 1, 70.0, due);
    const PlanRow second = creditRow(5000, 2, 30.0, due.addDays(30));
    const QDate on = kDay.addDays(3);
    ASSERT_TRUE(db.exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ?, Valor = 30 WHERE "
                        "Codigo = ?",
                        {PtBr::toDbDate(on), first.pending}));
    const qint64 rest = account(PostingTexts::partialRemainder(5000), 40.0, due.addDays(10),
                                false, on, QDate(), 5000);
    CriarDB(db);
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db).ok);
    ASSERT_TRUE(settle(second.pending, kDay.addDays(40)).ok);
    ASSERT_TRUE(settle(rest, kDay.addDays(41)).ok);
    EXPECT_EQ(cashCents(), 7000);
    const auto sale = CreditSales::find(db, first.sale);
    ASSERT_TRUE(sale);
    if (!paidFlag("Fiados", first.sale)) {
        const bool askedAgain = CreditSales::standingEntry(db, *sale).has_value();
        ASSERT_TRUE(CreditSales::togglePaid(db, *sale, !askedAgain, kDay.addDays(42)));
    }
    EXPECT_EQ(cashCents(), 7000);
}

// Two instalments of 70,00 of one order, both touched on one day before the
// upgrade with no book ticked: instalment 01's receivable was corrected by
// hand to 60,00 and settled in part (20,00 kept, a 40,00 remainder);
// instalment 02's was lowered by hand to 30,00 and settled (a write-off). The
// remainder is instalment 01's, yet instalment 02's kept 30,00 and the 40,00
// make its 70,00 debit whole again, and instalment 01's 20,00 + 40,00 do not:
// the remainder must not be paired with instalment 02.
TEST_F(PaymentsUpgrade, ARemainderIsNotPairedWithAWrittenOffInstalmentThatItsAmountCompletes) {
    add("Clientes", {{"Codigo", 7}, {"Nome", "ANA"}});
    const QDate due = kDay.addDays(30);
    const PlanRow first = creditRow(5000, 1, 70.0, due);
    const PlanRow second = creditRow(5000, 2, 70.0, due.addDays(30));
    const QDate on = kDay.addDays(3);
    ASSERT_TRUE(db.exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ?, Valor = 20 WHERE "
                        "Codigo = ?",
                        {PtBr::toDbDate(on), first.pending}));
    ASSERT_TRUE(db.exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ?, Valor = 30 WHERE "
                        "Codigo = ?",
                        {PtBr::toDbDate(on), second.pending}));
    ASSERT_TRUE(db.exec("UPDATE Fiados SET Pago = 1 WHERE Codigo = ?", {second.sale}));
    const qint64 rest = account(PostingTexts::partialRemainder(5000), 40.0, due.addDays(10),
                                false, on, QDate(), 5000);
    const auto before = contents();
    CriarDB(db);
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db).ok);
    EXPECT_EQ(contents(), before);
    const qint64 paired = link("ContasReceber", rest);
    EXPECT_TRUE(paired == 0 || paired != link("ContasReceber", second.pending))
        << "instalment 01's remainder joined instalment 02's payment";
}

// A second start over a file linked at its first start changes nothing, the
// links included.
TEST_F(PaymentsUpgrade, ASecondStartChangesNothing) {
    add("Clientes", {{"Codigo", 7}, {"Nome", "ANA"}});
    const QDate due = kDay.addDays(30);
    const PlanRow first = creditRow(5000, 1, 70.0, due);
    creditRow(5000, 2, 30.0, due.addDays(30));
    const QDate on = kDay.addDays(3);
    settledInPart(first.pending, 5000, 3000, on);
    const qint64 c = cheque(6000, 125.0);
    receivable(PostingTexts::postDatedCheque(c, 6000), 120.0);
    add("OrdemServico", {{"Codigo", 3000}, {"EmAberto", 0}, {"Pago", 1}});
    post(Books::Book::Caixa, PostingTexts::cashSale(3000), 10000);
    post(Books::Book::Caixa, PostingTexts::cashSale(3000), 2500);
    CriarDB(db);
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db).ok);
    const auto linked = [this] {
        std::map<QString, QStringList> all;
        for (const char* t : {"ContasReceber", "Fiados", "Cheques", "Caixa", "Banco1", "Banco2",
                              "ContaFiado", "Pagamentos", "OSAnteriores"})
            for (const QVariantList& r : db.rows(QStringLiteral("SELECT * FROM %1 ORDER BY Codigo")
                                                     .arg(QLatin1String(t)))) {
                QStringList cells;
                for (const QVariant& v : r)
                    cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
                all[QString::fromLatin1(t)] << cells.join(QLatin1Char('|'));
            }
        return all;
    };
    const auto once = linked();
    CriarDB(db);
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db).ok);
    EXPECT_EQ(linked(), once);
}

// Twins: two instalments of 70,00 of one order settled in part on one day,
// 30,00 each, one into the cash book and one into the bank, two remainders of
// 40,00. Nothing tells which remainder is whose, yet each instalment is paid
// in full once both remainders are settled: marking the sales paid afterwards
// must not bring their 70,00 in again (the cash book holds 30,00 + 40,00 +
// 40,00 = 110,00 at most).
TEST_F(PaymentsUpgrade, TwinRemaindersInTwoBooksAreNotPostedAgainByTheirSales) {
    add("Clientes", {{"Codigo", 7}, {"Nome", "ANA"}});
    const QDate due = kDay.addDays(30);
    const PlanRow first = creditRow(5000, 1, 70.0, due);
    const PlanRow second = creditRow(5000, 2, 70.0, due.addDays(30));
    const QDate on = kDay.addDays(3);
    const qint64 restA = settledInPart(first.pending, 5000, 3000, on);
    const qint64 restB = settledInPart(second.pending, 5000, 3000, on, Books::Book::Banco1);
    CriarDB(db);
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db).ok);
    ASSERT_TRUE(settle(restA, kDay.addDays(40)).ok);
    ASSERT_TRUE(settle(restB, kDay.addDays(41)).ok);
    EXPECT_EQ(cashCents(), 11000);
    for (const qint64 code : {first.sale, second.sale}) {
        const auto sale = CreditSales::find(db, code);
        ASSERT_TRUE(sale);
        if (!paidFlag("Fiados", code)) {
            const bool askedAgain = CreditSales::standingEntry(db, *sale).has_value();
            ASSERT_TRUE(CreditSales::togglePaid(db, *sale, !askedAgain, kDay.addDays(42)));
        }
    }
    EXPECT_LE(cashCents(), 11000);
}

// A remainder of a remainder: instalment 01 (100,00) settled in part into the
// cash book (30,00, a 70,00 remainder), the remainder settled in part on a
// later day with no book ticked (30,00 kept, a 40,00 remainder). Settling the
// last remainder (40,00 in) pays the instalment in full: marking its sale
// paid afterwards must not post its missing money again (the cash book holds
// 30,00 + 40,00 = 70,00, the 30,00 taken with no book never in it): the last
// remainder pairs along the chain with the remainder whose kept part it makes
// whole again (the instalment's account debit).
TEST_F(PaymentsUpgrade, ARemainderOfARemainderIsNotPostedAgainByItsSale) {
    add("Clientes", {{"Codigo", 7}, {"Nome", "ANA"}});
    const PlanRow first = creditRow(5000, 1, 100.0, kDay.addDays(30));
    const qint64 r1 = settledInPart(first.pending, 5000, 3000, kDay.addDays(3));
    const QDate d2 = kDay.addDays(6);
    ASSERT_TRUE(db.exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ?, Valor = 30 WHERE "
                        "Codigo = ?",
                        {PtBr::toDbDate(d2), r1}));
    const qint64 r2 = account(PostingTexts::partialRemainder(5000), 40.0, d2.addDays(30), false,
                              d2, QDate(), 5000);
    CriarDB(db);
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db).ok);
    ASSERT_TRUE(settle(r2, kDay.addDays(40)).ok);
    EXPECT_EQ(cashCents(), 7000);
    const auto sale = CreditSales::find(db, first.sale);
    ASSERT_TRUE(sale);
    if (!paidFlag("Fiados", first.sale)) {
        const bool askedAgain = CreditSales::standingEntry(db, *sale).has_value();
        ASSERT_TRUE(CreditSales::togglePaid(db, *sale, !askedAgain, kDay.addDays(42)));
    }
    EXPECT_EQ(cashCents(), 7000);
}

namespace {

// An earlier order as its documents stand at the upgrade, and what they
// still leave owed, worked out by hand.
struct EarlierStory {
    const char* name;
    qint64 order;
    qint64 owed;  // cents
};

}  // namespace

// The upgrade keeps one figure per earlier order: what its documents as they
// stand still leave owed, each instalment once whichever of its sides is
// open, a remainder as itself, a write-off written off.
TEST_F(PaymentsUpgrade, EachEarlierOrderKeepsWhatItsDocumentsStillLeaveOwed) {
    const QDate d1 = kDay.addDays(3), d2 = kDay.addDays(9);
    // 3001: a booklet of three 100,00; 01 settled 40,00 in part, its 60,00
    // remainder settled in full into the cash book.
    for (int i = 1; i <= 3; ++i)
        account(PostingTexts::bookletInstalment(3001, i), 100.0, kDay.addMonths(i));
    {
        const qint64 first = db.scalar("SELECT MIN(Codigo) FROM ContasReceber").toLongLong();
        const qint64 rest = settledInPart(first, 3001, 4000, d1);
        ASSERT_TRUE(db.exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                            {PtBr::toDbDate(d2), rest}));
        post(Books::Book::Caixa, PostingTexts::partialRemainder(3001), 6000);
    }
    // 3002: a custom plan of two 100,00; 01 settled 25,00 in part into the
    // cash book, 02 25,00 in part with no book (its remainder typed down to
    // 70,00).
    {
        const PlanRow a = creditRow(3002, 1, 100.0, kDay.addMonths(1));
        const PlanRow b = creditRow(3002, 2, 100.0, kDay.addMonths(2));
        settledInPart(a.pending, 3002, 2500, d1);
        const qint64 restB = settledInPart(b.pending, 3002, 2500, d1);
        ASSERT_TRUE(db.exec("UPDATE ContasReceber SET Valor = 70 WHERE Codigo = ?", {restB}));
    }
    // 3003: a sale corrected by hand to 105,00 beside its receivable of
    // 100,00 (one instalment, counted once at what is most), and a second
    // instalment whose sale the earlier version marked paid.
    {
        const PlanRow a = creditRow(3003, 1, 100.0, kDay.addMonths(1));
        const PlanRow b = creditRow(3003, 2, 100.0, kDay.addMonths(2));
        ASSERT_TRUE(db.exec("UPDATE Fiados SET Valor = 105 WHERE Codigo = ?", {a.sale}));
        ASSERT_TRUE(db.exec("UPDATE Fiados SET Pago = 1 WHERE Codigo = ?", {b.sale}));
    }
    // 3004: an instalment written off (typed down 50,00 -> 45,00, settled)
    // and a copy of another instalment's pending receivable with no sale.
    {
        const PlanRow a = creditRow(3004, 1, 50.0, kDay.addMonths(1));
        creditRow(3004, 2, 50.0, kDay.addMonths(2));
        account(PostingTexts::customPending("ANA", 3004, 2), 50.0, kDay.addMonths(2));
        ASSERT_TRUE(db.exec("UPDATE ContasReceber SET Valor = 45, Pago = 1, DataPagto = ? WHERE "
                            "Codigo = ?",
                            {PtBr::toDbDate(d1), a.pending}));
    }
    // 3005: a receivable whose due date was postponed by hand: it no longer
    // pairs with its sale, and the two halves count once.
    {
        const PlanRow a = creditRow(3005, 1, 80.0, kDay.addMonths(1));
        ASSERT_TRUE(db.exec("UPDATE ContasReceber SET Vencimento = ? WHERE Codigo = ?",
                            {PtBr::toDbDate(kDay.addMonths(3)), a.pending}));
    }
    const EarlierStory stories[] = {
        {"a booklet's remainder settled", 3001, 20000},
        {"remainders of two instalments", 3002, 14500},
        {"a sale corrected by hand, a sale marked", 3003, 10500},
        {"a write-off and a copy", 3004, 5000},
        {"a postponed receivable", 3005, 8000},
    };
    CriarDB(db);
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db).ok);
    for (const EarlierStory& s : stories) {
        SCOPED_TRACE(s.name);
        const auto rows = db.rows("SELECT ROUND(Devido * 100) FROM OSAnteriores WHERE CodOs = ?",
                                  {s.order});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows.front().value(0).toLongLong(), s.owed);
    }
    // Every earlier document has a payment; no book row of a settlement
    // was given to one.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento IS NULL").toInt(),
              0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Fiados WHERE CodPagamento IS NULL").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Caixa WHERE CodPagamento IS NOT NULL AND "
                        "substr(Descricao, 1, 5) = 'P.P. '")
                  .toInt(),
              0);
}
