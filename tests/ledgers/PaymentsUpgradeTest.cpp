// A data file of the version before payments had codes: its tables without
// CodPagamento and no Pagamentos, its rows as that version's closings and
// settlements wrote them. The upgrade links each payment's rows once, leaves
// the rows it cannot tell apart unlinked, and changes nothing else.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "common/Funcoes.h"
#include "ledgers/Books.h"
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
    // Every table's rows without the payment column, for "nothing else
    // changed".
    std::map<QString, QStringList> contents() {
        std::map<QString, QStringList> all;
        for (const char* t : kTables) {
            QStringList cols = db.columns(QString::fromLatin1(t));
            cols.removeAll(QStringLiteral("CodPagamento"));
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
    // Ambiguous: two receivables of one cheque's text; an order sold on
    // credit twice for the same amount, with one marking's cash entry.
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
    ASSERT_TRUE(Payments::linkEarlierRows(db));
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

    // Left alone: the cheque with two receivables, the equal sales' marking
    // entry, the receivable typed by hand and its entry.
    EXPECT_EQ(link("Cheques", c5), 0);
    EXPECT_EQ(link("ContasReceber", r5a), 0);
    EXPECT_EQ(link("ContasReceber", r5b), 0);
    EXPECT_GT(link("Fiados", s6a), 0);
    EXPECT_GT(link("Fiados", s6b), 0);
    EXPECT_EQ(linkOf("Caixa", PostingTexts::cashSale(6000)), 0);
    EXPECT_EQ(link("ContasReceber", hand), 0);
    EXPECT_EQ(linkOf("Caixa", QStringLiteral("ALUGUEL SALA")), 0);

    // Once: a second start links nothing more and makes no payment.
    const qint64 payments = db.scalar("SELECT COUNT(*) FROM Pagamentos").toLongLong();
    CriarDB(db);
    ASSERT_TRUE(Payments::linkEarlierRows(db));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Pagamentos").toLongLong(), payments);
    EXPECT_EQ(contents(), before);
}

TEST_F(PaymentsUpgrade, ANewFileIsMarkedDoneWithoutLinking) {
    Database fresh(QStringLiteral("payments_upgrade_new"));
    ASSERT_TRUE(fresh.create(home.file("dados/novo.db")));
    CriarDB(fresh);
    ASSERT_TRUE(Payments::linkEarlierRows(fresh));
    EXPECT_EQ(fresh.scalar("PRAGMA user_version").toInt(), 1);
    EXPECT_EQ(fresh.scalar("SELECT COUNT(*) FROM Pagamentos").toInt(), 0);
    fresh.close();
}
