// Chains of settlements in part in a data file of an earlier version.
//
// Two instalments of one order (booklet instalments, instalment cheques or a
// custom plan's sales), each settled in part on one day into two different
// books, and each remainder settled in part again on a later day: with no
// book ticked, or into the cash book for the same amount as its twin's (two
// "P.P. PAG. PARCIAL O.S.: nnnn" entries alike). The remainders now hold
// their kept parts, no longer what they stood for, and the entries of the
// second parts tell no instalment apart; the twins are alike, so the money
// is the same whichever pairs with which, and every remainder joins its
// instalment's payment.
//
// After the first start, settling the last remainders through the settling
// window brings in what they hold, asks nothing, and a later marking of the
// sales (or clearing of the cheques) brings in only what never reached a
// book. The figures are read back with plain SQL.
#include <QCheckBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "finance/FinanceFixture.h"
#include "finance/frmMoviCheques.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "finance/frmMoviFiados.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/PostingTexts.h"
#include "support/OperatorSteps.h"

using Accounts::Table;

namespace {

constexpr qint64 kClient = 42;
constexpr qint64 kOrder = 12;
constexpr qint64 kEach = 10000;

enum class Plan { Booklet, Cheques, Sales };

struct Chain {
    const char* name;
    Plan plan;
    qint64 firstPart;   // settled in part into a book (Caixa, Banco1), one day
    qint64 secondPart;  // the remainder settled in part on a later day
    bool secondIntoBook;  // ... into the cash book, else with no book ticked
};

void PrintTo(const Chain& c, std::ostream* os) { *os << c.name; }

const Chain kChains[] = {
    {"booklet, second part with no book", Plan::Booklet, 3000, 3000, false},
    {"cheques, second part with no book", Plan::Cheques, 3000, 3000, false},
    {"custom plan, second part with no book", Plan::Sales, 3000, 3000, false},
    {"booklet, second parts alike in the cash book", Plan::Booklet, 5000, 1000, true},
    {"cheques, second parts alike in the cash book", Plan::Cheques, 5000, 1000, true},
    {"custom plan, second parts alike in the cash book", Plan::Sales, 5000, 1000, true},
};

class OlderRemainderChains : public FinanceFixture, public ::testing::WithParamInterface<Chain> {
  protected:
    void SetUp() override {
        FinanceFixture::SetUp();
        clientWithClosedOrder(kClient, kOrder);
    }

    // ---- rows as the earlier version wrote them (no payment) ----

    qint64 add(const char* table, const Database::Values& v) {
        const qint64 code = db().insert(QString::fromLatin1(table), v);
        EXPECT_GT(code, 0) << table;
        return code;
    }
    void book(Books::Book b, const QDate& day, qint64 cents, const QString& text, qint64 client = 0,
              Books::Direction d = Books::Direction::In) {
        const Books::PostResult r =
            Books::LancaNoLivro(db(), posting(b, day, cents, d, text, client));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    qint64 receivable(const QString& text, qint64 cents, const QDate& day) {
        return add("ContasReceber", {{"Data", PtBr::toDbDate(day)},
                                     {"Descricao", text},
                                     {"Valor", PtBr::fromCents(cents)},
                                     {"Vencimento", PtBr::toDbDate(day.addDays(30))},
                                     {"Pago", 0},
                                     {"CodOs", kOrder}});
    }
    // The closing's rows of instalment `n`: its receivable (and its cheque,
    // or its sale and the account's debit).
    struct Instalment {
        qint64 receivable = 0, cheque = 0, sale = 0;
    };
    Instalment instalment(Plan plan, int n) {
        Instalment i;
        const QDate due = closed.addDays(30 * n);
        switch (plan) {
            case Plan::Booklet:
                i.receivable = receivable(PostingTexts::bookletInstalment(kOrder, n), kEach, closed);
                break;
            case Plan::Cheques:
                i.cheque = add("Cheques", {{"CodOs", kOrder},
                                           {"Data", PtBr::toDbDate(closed)},
                                           {"Banco", "BANCO"},
                                           {"Numero", QString::number(100 + n)},
                                           {"Valor", PtBr::fromCents(kEach)},
                                           {"Vencimento", PtBr::toDbDate(due)},
                                           {"Pago", 0}});
                i.receivable = receivable(PostingTexts::instalmentCheque(i.cheque, kOrder, n),
                                          kEach, closed);
                break;
            case Plan::Sales:
                i.sale = add("Fiados", {{"CodOs", kOrder},
                                        {"CodCliente", kClient},
                                        {"Data", PtBr::toDbDate(closed)},
                                        {"Valor", PtBr::fromCents(kEach)},
                                        {"Vencimento", PtBr::toDbDate(due)},
                                        {"Pago", 0}});
                book(Books::Book::ContaFiado, closed, kEach,
                     PostingTexts::customAccountDebit(kOrder, n), kClient);
                i.receivable = receivable(
                    PostingTexts::customPending(QStringLiteral("TRANSPORTES ALFA"), kOrder, n),
                    kEach, closed);
                break;
        }
        return i;
    }
    // The earlier version's settlement in part: the receivable paid for the
    // part, its "P.P. " entry in `into` (none with no book ticked), and the
    // remainder, a new receivable of the order dated that day.
    qint64 settledInPart(qint64 r, qint64 part, const QDate& day,
                         std::optional<Books::Book> into) {
        const QString text =
            db().scalar("SELECT Descricao FROM ContasReceber WHERE Codigo = ?", {r}).toString();
        const qint64 open = PtBr::toCents(
            db().scalar("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {r}).toDouble());
        EXPECT_TRUE(db().exec(
            "UPDATE ContasReceber SET Pago = 1, DataPagto = ?, Valor = ? WHERE Codigo = ?",
            {PtBr::toDbDate(day), PtBr::fromCents(part), r}));
        if (into) book(*into, day, part, PostingTexts::partialPayment(text));
        return receivable(PostingTexts::partialRemainder(kOrder), open - part, day);
    }
    // The first start of the earlier file.
    void upgrade() {
        for (const char* t :
             {"Caixa", "Banco1", "Banco2", "ContasReceber", "Cheques", "Fiados", "ContaFiado"})
            ASSERT_TRUE(db().exec(
                QStringLiteral("UPDATE %1 SET CodPagamento = NULL").arg(QLatin1String(t))));
        ASSERT_TRUE(db().exec("PRAGMA user_version = 0"));
        ASSERT_TRUE(PaymentLinks::linkEarlierRows(db()).ok);
    }

    // ---- the windows ----

    frmMoviContasPR* accounts() {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviContasPR*>(Forms::show(QStringLiteral("frmMoviContasPR")));
        EXPECT_NE(f, nullptr);
        ctl<QTabWidget>(f, "tabContas")->setCurrentIndex(0);
        ctl<QPushButton>(f, "btnPreenche")->click();
        return f;
    }
    // Settled in full into the cash book.
    void settleFull(qint64 r) {
        pressKeyOnRow(accounts()->list(Table::Receber), r);
        auto* d = qobject_cast<frmMoviContasPRBaixa*>(Forms::find("frmMoviContasPRBaixa"));
        ASSERT_NE(d, nullptr);
        type(d, "txtVencimento", PtBr::date(today));
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
        ctl<QRadioButton>(d, "optCaixa")->setChecked(true);
        click(d, "btnSalvar");
        Forms::discardAll();
    }
    // "P" on the sale in O.S. Pendentes (all sales listed).
    void markSale(qint64 sale) {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviFiados*>(Forms::show(QStringLiteral("frmMoviFiados")));
        ASSERT_NE(f, nullptr);
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);  // Todas
        ctl<QPushButton>(f, "btnTodos")->click();
        pressKeyOnRow(ctl<ListView>(f, "Lista"), sale);
        Forms::discardAll();
    }
    // "P" on the cheque in the cheques window (every due date listed).
    void clearCheque(qint64 cheque) {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviCheques*>(Forms::show(QStringLiteral("frmMoviCheques")));
        ASSERT_NE(f, nullptr);
        const auto dates = f->findChildren<QDateEdit*>();
        ASSERT_GE(dates.size(), 2);
        dates[0]->setDate(QDate(2000, 1, 1));
        dates[1]->setDate(QDate(2099, 12, 31));
        f->btnPreenche_Click();
        pressKeyOnRow(ctl<ListView>(f, "Lista"), cheque);
        Forms::discardAll();
    }

    // ---- the figures, read with plain SQL ----

    qint64 sum(const QString& sql, const QVariantList& values = {}) {
        return db().scalar(sql, values).toLongLong();
    }
    qint64 booksCents() {
        qint64 total = 0;
        for (const char* t : {"Caixa", "Banco1", "Banco2"})
            total += sum(QStringLiteral("SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - "
                                        "ROUND(IFNULL(Saida, 0) * 100)), 0) FROM %1")
                             .arg(QLatin1String(t)));
        return total;
    }
    bool askedAgain() const {
        for (const QString& t : boxes.texts())
            if (t.contains(QStringLiteral("novamente")) || t.contains(QStringLiteral("já foi")))
                return true;
        return false;
    }

    const QDate closed = today.addDays(-60);
    const QDate firstDay = today.addDays(-40);
    const QDate secondDay = today.addDays(-30);
};

TEST_P(OlderRemainderChains, EveryRemainderJoinsItsInstalmentAndItsMoneyComesInOnce) {
    const Chain& c = GetParam();
    const Instalment one = instalment(c.plan, 1);
    const Instalment two = instalment(c.plan, 2);
    // Both settled in part on one day, into two books.
    const qint64 a1 = settledInPart(one.receivable, c.firstPart, firstDay, Books::Book::Caixa);
    const qint64 a2 = settledInPart(two.receivable, c.firstPart, firstDay, Books::Book::Banco1);
    // Each remainder settled in part on a later day for the same amount.
    const auto into = c.secondIntoBook ? std::optional<Books::Book>(Books::Book::Caixa)
                                       : std::optional<Books::Book>();
    const qint64 b1 = settledInPart(a1, c.secondPart, secondDay, into);
    const qint64 b2 = settledInPart(a2, c.secondPart, secondDay, into);
    const qint64 last = kEach - c.firstPart - c.secondPart;
    const qint64 noBook = c.secondIntoBook ? 0 : c.secondPart;
    upgrade();

    // Every receivable joined an instalment's payment, each standing whole,
    // and every settlement entry is its payment's.
    EXPECT_EQ(sum("SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento IS NULL"), 0);
    const auto payments =
        db().rows("SELECT CodPagamento, SUM(ROUND(Valor * 100)) FROM ContasReceber GROUP BY "
                  "CodPagamento ORDER BY CodPagamento");
    ASSERT_EQ(payments.size(), 2u);
    for (const QVariantList& p : payments) EXPECT_EQ(p[1].toLongLong(), kEach) << p[0].toLongLong();
    for (const char* t : {"Caixa", "Banco1"})
        EXPECT_EQ(sum(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CodPagamento IS NULL")
                          .arg(QLatin1String(t))),
                  0)
            << t;

    // The last remainders settled: what they hold comes in, nothing asked.
    const qint64 start = booksCents();
    boxes.setPermissive(true);
    settleFull(b1);
    settleFull(b2);
    EXPECT_FALSE(askedAgain()) << boxes.texts().join(" / ").toStdString();
    EXPECT_EQ(booksCents() - start, 2 * last);

    // Marking the sales or clearing the cheques afterwards brings in only
    // what never reached a book (the parts taken with no book ticked).
    if (c.plan == Plan::Sales) {
        for (const qint64 sale : {one.sale, two.sale})
            if (sum("SELECT IFNULL(Pago, 0) FROM Fiados WHERE Codigo = ?", {sale}) == 0)
                markSale(sale);
        EXPECT_LE(booksCents() - start, 2 * (last + noBook));
    } else if (c.plan == Plan::Cheques) {
        clearCheque(one.cheque);
        clearCheque(two.cheque);
        EXPECT_EQ(booksCents() - start, 2 * (last + noBook));
    }
    EXPECT_LE(booksCents(), 2 * kEach);
}

INSTANTIATE_TEST_SUITE_P(Stories, OlderRemainderChains, ::testing::ValuesIn(kChains),
                         [](const ::testing::TestParamInfo<Chain>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")),
                                          QStringLiteral("_"));
                             return name.toStdString();
                         });

}  // namespace
