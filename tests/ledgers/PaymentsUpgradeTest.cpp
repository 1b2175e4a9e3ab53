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

TEST_F(PaymentsUpgrade, PairsAreLinkedOnceAndAmbiguousRowsAreLeftAlone) {
    add("Clientes", {{"Codigo", 7}, {"Nome", "ANA"}});
    // A post-dated cheque with its receivable, settled in part into the
    // bank, its remainder open, and cleared into the cash book.
    const qint64 c1 = cheque(1000, 300.0);
    const QString c1Text = PostingTexts::postDatedCheque(c1, 1000);
    const qint64 r1 = receivable(c1Text, 100.0, true);
    post(Books::Book::Banco1, PostingTexts::partialPayment(c1Text), 10000);
    const qint64 rem1 = receivable(PostingTexts::partialRemainder(1000), 200.0);
    post(Books::Book::Caixa, PostingTexts::clearedCheque(c1, 1000), 20000);
    // A custom plan's sale on credit: its debit, its pending receivable
    // settled in full with the client's payment.
    const qint64 s2 = sale(2000, 80.0);
    post(Books::Book::ContaFiado, PostingTexts::customAccountDebit(2000, 2), 8000,
         Books::Direction::In, 7);
    const QString p2Text = PostingTexts::customPending("ANA", 2000, 2);
    const qint64 r2 = receivable(p2Text, 80.0, true);
    post(Books::Book::Caixa, p2Text, 8000);
    post(Books::Book::ContaFiado, PostingTexts::accountPayment(p2Text), 8000, Books::Direction::Out,
         7);
    // A booklet instalment, and a cash closing with its discount.
    const qint64 r3 = receivable(PostingTexts::bookletInstalment(3000, 1), 50.0);
    post(Books::Book::Caixa, PostingTexts::cashSale(4000), 9000);
    post(Books::Book::Caixa, PostingTexts::discount(4000), 500, Books::Direction::Out);
    // A cheque whose receivable was written twice; ambiguous: an order sold
    // on credit twice for the same amount, neither sale marked paid, with
    // one marking's cash entry.
    const qint64 c5 = cheque(5000, 40.0);
    const qint64 r5a = receivable(PostingTexts::postDatedCheque(c5, 5000), 40.0);
    const qint64 r5b = receivable(PostingTexts::postDatedCheque(c5, 5000), 40.0);
    const qint64 s6a = sale(6000, 60.0, 10);
    const qint64 s6b = sale(6000, 60.0, 20);
    post(Books::Book::Caixa, PostingTexts::cashSale(6000), 6000);
    // A receivable typed by hand, settled, and a month's rent paid.
    const qint64 hand = receivable(QStringLiteral("ALUGUEL SALA"), 700.0, true);
    post(Books::Book::Caixa, QStringLiteral("ALUGUEL SALA"), 70000);

    const auto before = contents();
    CriarDB(db);
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db).ok);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(contents(), before);  // nothing but the links changed

    // The cheque: its receivable, its remainder, the bank's partial entry
    // and the cash entry are one payment, whole and wholly in the books.
    const qint64 p1 = link("Cheques", c1);
    ASSERT_GT(p1, 0);
    EXPECT_EQ(link("ContasReceber", r1), p1);
    EXPECT_EQ(link("ContasReceber", rem1), p1);
    EXPECT_EQ(linkOf("Banco1", PostingTexts::partialPayment(c1Text)), p1);
    EXPECT_EQ(linkOf("Caixa", PostingTexts::clearedCheque(c1, 1000)), p1);
    const Payments::State st1 = Payments::state(db, p1);
    EXPECT_EQ(st1.whole, 30000);
    EXPECT_EQ(st1.inBooks, 30000);
    EXPECT_EQ(st1.missing(), 0);

    // The sale: its debit, receivable, cash entry and the account's payment.
    const qint64 p2 = link("Fiados", s2);
    ASSERT_GT(p2, 0);
    EXPECT_EQ(link("ContasReceber", r2), p2);
    EXPECT_EQ(linkOf("ContaFiado", PostingTexts::customAccountDebit(2000, 2)), p2);
    EXPECT_EQ(linkOf("ContaFiado", PostingTexts::accountPayment(p2Text)), p2);
    EXPECT_EQ(linkOf("Caixa", p2Text), p2);
    // The settlements' book rows name the receivable they settled.
    EXPECT_EQ(db.scalar("SELECT CodReceber FROM Caixa WHERE Descricao = ?", {p2Text}).toLongLong(),
              r2);
    EXPECT_EQ(db.scalar("SELECT CodReceber FROM Banco1 WHERE Descricao = ?",
                        {PostingTexts::partialPayment(c1Text)})
                  .toLongLong(),
              r1);
    const Payments::State st2 = Payments::state(db, p2);
    EXPECT_EQ(st2.accountDebt, 0);
    EXPECT_EQ(st2.missing(), 0);

    // The booklet and the cash closing: a payment each.
    const qint64 p3 = link("ContasReceber", r3);
    EXPECT_GT(p3, 0);
    const qint64 p4 = linkOf("Caixa", PostingTexts::cashSale(4000));
    EXPECT_GT(p4, 0);
    EXPECT_EQ(linkOf("Caixa", PostingTexts::discount(4000)), p4);
    // The cash closing settles the order's 90,00: 85,00 in the book and its
    // 5,00 discount.
    EXPECT_EQ(Payments::orderPayments(db, 4000).settled, 9000);
    EXPECT_EQ(std::set<qint64>({p1, p2, p3, p4}).size(), 4u);

    // Both receivables that name the cheque by its code are its money.
    const qint64 p5 = link("Cheques", c5);
    EXPECT_GT(p5, 0);
    EXPECT_EQ(link("ContasReceber", r5a), p5);
    EXPECT_EQ(link("ContasReceber", r5b), p5);
    EXPECT_EQ(Payments::state(db, p5).whole, 4000);
    EXPECT_EQ(std::set<qint64>({p1, p2, p3, p4, p5}).size(), 5u);
    // Left alone: the equal sales' marking entry (neither sale marked paid),
    // the receivable typed by hand and its entry.
    EXPECT_GT(link("Fiados", s6a), 0);
    EXPECT_GT(link("Fiados", s6b), 0);
    EXPECT_EQ(linkOf("Caixa", PostingTexts::cashSale(6000)), 0);
    EXPECT_EQ(link("ContasReceber", hand), 0);
    EXPECT_EQ(linkOf("Caixa", QStringLiteral("ALUGUEL SALA")), 0);

    // Once: a second start links nothing more and makes no payment.
    const qint64 payments = db.scalar("SELECT COUNT(*) FROM Pagamentos").toLongLong();
    CriarDB(db);
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db).ok);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Pagamentos").toLongLong(), payments);
    EXPECT_EQ(contents(), before);
}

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

// A pending receivable whose due date was postponed before the upgrade still
// pairs with its sale: settled, then the sale marked, 100,00 in the book.
TEST_F(PaymentsUpgrade, APostponedReceivableStillPairsWithItsSale) {
    add("Clientes", {{"Codigo", 7}, {"Nome", "ANA"}});
    const PlanRow row = creditRow(2000, 1, 100.0, kDay.addDays(30));
    ASSERT_TRUE(db.exec("UPDATE ContasReceber SET Vencimento = ? WHERE Codigo = ?",
                        {PtBr::toDbDate(kDay.addDays(60)), row.pending}));

    const auto before = contents();
    CriarDB(db);
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db).ok);
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(link("ContasReceber", row.pending), link("Fiados", row.sale));

    ASSERT_TRUE(settle(row.pending, kDay.addDays(40)).ok);
    EXPECT_TRUE(paidFlag("Fiados", row.sale));
    // Marking it again (unmark, then mark with the posting asked for) finds
    // the money in the book already.
    const auto sale = CreditSales::find(db, row.sale);
    ASSERT_TRUE(sale);
    EXPECT_TRUE(CreditSales::standingEntry(db, *sale).has_value());
    EXPECT_EQ(cashCents(), 10000);
    EXPECT_EQ(Payments::orderPayments(db, 2000).settled, 10000);
}

// Two instalments of one order, each settled in part before the upgrade:
// each remainder belongs to the payment of the receivable it came from, so
// settling them makes the sales paid and the order's book 100,00.
TEST_F(PaymentsUpgrade, TwoRemaindersOfOneOrderEachJoinTheirSettlement) {
    add("Clientes", {{"Codigo", 7}, {"Nome", "ANA"}});
    const QDate due = kDay.addDays(30);
    const PlanRow a = creditRow(3000, 1, 50.0, due);
    const PlanRow b = creditRow(3000, 2, 50.0, due.addDays(30));
    const qint64 restA = settledInPart(a.pending, 3000, 4000, kDay.addDays(3));
    const qint64 restB = settledInPart(b.pending, 3000, 2500, kDay.addDays(4));

    const auto before = contents();
    CriarDB(db);
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db).ok);
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(link("ContasReceber", restA), link("Fiados", a.sale));
    EXPECT_EQ(link("ContasReceber", restB), link("Fiados", b.sale));
    // The partial entries carry the receivable they settled.
    EXPECT_EQ(db.scalar("SELECT CodReceber FROM Caixa WHERE Descricao = ?",
                        {PostingTexts::partialPayment(PostingTexts::customPending("ANA", 3000, 1))})
                  .toLongLong(),
              a.pending);

    ASSERT_TRUE(settle(restA, kDay.addDays(10)).ok);
    ASSERT_TRUE(settle(restB, kDay.addDays(11)).ok);
    EXPECT_TRUE(paidFlag("Fiados", a.sale));
    EXPECT_TRUE(paidFlag("Fiados", b.sale));
    EXPECT_EQ(cashCentsOn(kDay.addDays(10)), 1000);
    EXPECT_EQ(cashCentsOn(kDay.addDays(11)), 2500);
    EXPECT_EQ(cashCents(), 10000);
    // Marked again, nothing more is posted: the money is in the book.
    for (const qint64 code : {a.sale, b.sale}) {
        const auto sale = CreditSales::find(db, code);
        ASSERT_TRUE(sale);
        EXPECT_TRUE(CreditSales::standingEntry(db, *sale).has_value());
    }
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

// Two instalments of one order settled in part on one day, their two
// remainders of equal amount then settled on one day: the two "PAG. PARCIAL
// O.S.: 3000" entries of 60,00 agree in text, amount and day with both
// remainders, so whichever pairs with which, each instalment's payment holds
// one of them. Left unlinked, instalment A's payment reads 40,00 in the books
// for its 100,00, and marking its sale paid again posts 60,00 more without
// asking "... Lançar novamente?" (260,00 in the cash book for 200,00).
TEST_F(PaymentsUpgrade, EqualRemaindersSettledOnOneDayEachKeepTheirMoney) {
    add("Clientes", {{"Codigo", 7}, {"Nome", "ANA"}});
    const QDate due = kDay.addDays(30);
    const PlanRow a = creditRow(3000, 1, 100.0, due);
    const PlanRow b = creditRow(3000, 2, 100.0, due.addDays(30));
    const QDate partDay = kDay.addDays(3), restDay = kDay.addDays(5);
    const qint64 restA = settledInPart(a.pending, 3000, 4000, partDay);
    const qint64 restB = settledInPart(b.pending, 3000, 4000, partDay);
    // The earlier version settled both remainders in full on one day, and
    // the sales with them.
    for (const qint64 rest : {restA, restB}) {
        ASSERT_TRUE(db.exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                            {PtBr::toDbDate(restDay), rest}));
        ASSERT_TRUE(
            Books::LancaNoLivro(db, posting(Books::Book::Caixa, restDay, 6000, Books::Direction::In,
                                            PostingTexts::partialRemainder(3000), 0))
                .ok);
    }
    ASSERT_TRUE(db.exec("UPDATE Fiados SET Pago = 1 WHERE CodOs = 3000"));
    ASSERT_EQ(cashCents(), 20000);

    CriarDB(db);
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db).ok);
    ASSERT_EQ(link("ContasReceber", restA), link("Fiados", a.sale));
    ASSERT_EQ(link("ContasReceber", restB), link("Fiados", b.sale));

    // The sale's money is in the book: marking it again asks first.
    const auto sale = CreditSales::find(db, a.sale);
    ASSERT_TRUE(sale);
    EXPECT_TRUE(CreditSales::standingEntry(db, *sale).has_value());
    // Unmarked without the reversal and marked again: nothing more is posted.
    ASSERT_TRUE(CreditSales::togglePaid(db, *sale, true, kDay.addDays(9), false));
    const auto unpaid = CreditSales::find(db, a.sale);
    ASSERT_TRUE(unpaid);
    ASSERT_TRUE(CreditSales::togglePaid(db, *unpaid, true, kDay.addDays(9), false));
    EXPECT_EQ(cashCentsOn(kDay.addDays(9)), 0);
    EXPECT_EQ(cashCents(), 20000);
}

// Two instalments of one order settled in part on one day, one into the cash
// book and one into the bank: the order of entry of two books tells nothing,
// so each remainder pairs with the receivable whose kept part it makes whole
// again (its instalment's account debit). Unpaired, pending receivable A
// (holding the 40,00 it kept) would agree with no sale, and settling
// remainder A (60,00 in) and marking sale A paid (its payment reading nothing
// in the books) would bring 200,00 into the cash book for the 100,00
// instalment.
TEST_F(PaymentsUpgrade, RemaindersOfOneDayInTwoBooksJoinTheirSettlements) {
    add("Clientes", {{"Codigo", 7}, {"Nome", "ANA"}});
    const QDate due = kDay.addDays(30);
    const PlanRow a = creditRow(3000, 1, 100.0, due);
    const PlanRow b = creditRow(3000, 2, 100.0, due.addDays(30));
    const QDate partDay = kDay.addDays(3);
    const qint64 restA = settledInPart(a.pending, 3000, 4000, partDay, Books::Book::Caixa);
    const qint64 restB = settledInPart(b.pending, 3000, 2500, partDay, Books::Book::Banco1);

    CriarDB(db);
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db).ok);
    EXPECT_EQ(link("ContasReceber", restA), link("Fiados", a.sale));
    EXPECT_EQ(link("ContasReceber", restB), link("Fiados", b.sale));

    ASSERT_TRUE(settle(restA, kDay.addDays(10)).ok);
    const auto sale = CreditSales::find(db, a.sale);
    ASSERT_TRUE(sale);
    if (!sale->paid) {
        EXPECT_TRUE(CreditSales::standingEntry(db, *sale).has_value());
        ASSERT_TRUE(CreditSales::togglePaid(db, *sale, true, kDay.addDays(11), false));
    }
    EXPECT_EQ(cashCents(), 10000) << "instalment A's money in the cash book";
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
                              "ContaFiado", "Pagamentos"})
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

// Instalment 01 (70,00) settled in part on one day into the cash book (30,00
// kept, a 40,00 remainder, its "P.P. " entry), its receivable's day of
// payment left blank by the earlier version; on a later day instalment 02
// (90,00, corrected by hand to 80,00) settled in part with no book ticked
// (40,00 kept, a 40,00 remainder). The first start pairs the first remainder
// with instalment 01 and leaves the second apart (no receivable it makes
// whole). A window acting later on the order links its rows by the same rule
// and must give the same answer: the second remainder never joins
// instalment 01, whose kept part the first remainder made whole already.
TEST_F(PaymentsUpgrade, AWindowsLinkingOfOneOrderAgreesWithTheFirstStart) {
    add("Clientes", {{"Codigo", 7}, {"Nome", "ANA"}});
    const QDate due = kDay.addDays(30);
    const PlanRow first = creditRow(5000, 1, 70.0, due);
    const PlanRow second = creditRow(5000, 2, 90.0, due.addDays(30));
    const QDate d1 = kDay.addDays(3);
    const QDate d2 = kDay.addDays(5);
    const qint64 restA = settledInPart(first.pending, 5000, 3000, d1);
    ASSERT_TRUE(
        db.exec("UPDATE ContasReceber SET DataPagto = NULL WHERE Codigo = ?", {first.pending}));
    ASSERT_TRUE(db.exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ?, Valor = 40 WHERE "
                        "Codigo = ?",
                        {PtBr::toDbDate(d2), second.pending}));
    const qint64 restB = account(PostingTexts::partialRemainder(5000), 40.0, d2.addDays(30),
                                 false, d2, QDate(), 5000);
    CriarDB(db);
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db).ok);
    const qint64 ofA = link("ContasReceber", first.pending);
    ASSERT_GT(ofA, 0);
    EXPECT_EQ(link("ContasReceber", restA), ofA);
    const qint64 atStart = link("ContasReceber", restB);
    EXPECT_NE(atStart, ofA);
    EXPECT_EQ(link("ContasReceber", restB), atStart);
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
