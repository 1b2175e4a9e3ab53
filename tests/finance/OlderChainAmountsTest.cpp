// Twin instalments of an earlier version's file whose remainders went
// different ways.
//
// Two equal instalments of one order (booklet instalments, instalment cheques
// or a custom plan's sales) were each settled in part for the same amount on
// one day, into two different books. Later only one of the two remainders was
// settled in part again (with no book ticked, or into the cash book), so it
// now holds its kept part and a remainder of its own; the other remainder is
// still open for what it stood for. Measured by what they hold now the two
// remainders disagree, and neither instalment finds its remainder; measured by
// what they stood for (the kept part and what their own remainder holds) they
// are alike, and the twins pair in order of entry: the money is the same
// whichever pairs with which.
//
// After the first start every receivable belongs to an instalment that stands
// whole; settling what is open brings it in once, nothing asked, and a later
// clearing of the cheques (or marking of the sales) brings in only what never
// reached a book. The figures are read back with plain SQL, in cents.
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
constexpr qint64 kFirstPart = 3000;

enum class Plan { Booklet, Cheques, Sales };

struct Story {
    const char* name;
    Plan plan;
    int again;            // the instalment (1 or 2) whose remainder was settled in part again
    qint64 secondPart;    // ... for this much
    bool secondIntoBook;  // ... into the cash book, else with no book ticked
};

void PrintTo(const Story& s, std::ostream* os) { *os << s.name; }

const Story kStories[] = {
    {"cheques, the first remainder again with no book", Plan::Cheques, 1, 3000, false},
    {"cheques, the second remainder again into the cash book", Plan::Cheques, 2, 2500, true},
    {"custom plan, the second remainder again into the cash book", Plan::Sales, 2, 6500, true},
    {"custom plan, the first remainder again with no book", Plan::Sales, 1, 3000, false},
    {"booklet, the second remainder again into the cash book", Plan::Booklet, 2, 6500, true},
    {"booklet, the first remainder again with no book", Plan::Booklet, 1, 3000, false},
};

class OlderChainAmounts : public FinanceFixture, public ::testing::WithParamInterface<Story> {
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
    void book(Books::Book b, const QDate& day, qint64 cents, const QString& text,
              qint64 client = 0) {
        const Books::PostResult r =
            Books::LancaNoLivro(db(), posting(b, day, cents, Books::Direction::In, text, client));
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
    struct Instalment {
        qint64 receivable = 0, cheque = 0, sale = 0;
    };
    // The closing's rows of instalment `n`: its receivable (and its cheque,
    // or its sale and the account's debit).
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

TEST_P(OlderChainAmounts, TwinsWhoseRemaindersWentDifferentWaysEachStandWhole) {
    const Story& s = GetParam();
    const Instalment one = instalment(s.plan, 1);
    const Instalment two = instalment(s.plan, 2);
    // Both settled in part for the same amount on one day, into two books.
    const qint64 a1 = settledInPart(one.receivable, kFirstPart, firstDay, Books::Book::Caixa);
    const qint64 a2 = settledInPart(two.receivable, kFirstPart, firstDay, Books::Book::Banco1);
    // One remainder settled in part again on a later day; the other open.
    const auto into = s.secondIntoBook ? std::optional<Books::Book>(Books::Book::Caixa)
                                       : std::optional<Books::Book>();
    const qint64 again = s.again == 1 ? a1 : a2;
    const qint64 open = s.again == 1 ? a2 : a1;
    const qint64 last = settledInPart(again, s.secondPart, secondDay, into);
    const qint64 noBook = s.secondIntoBook ? 0 : s.secondPart;
    const qint64 before = booksCents();
    upgrade();

    // Every receivable joined an instalment's payment, each standing whole,
    // and every settlement entry is its payment's.
    EXPECT_EQ(sum("SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento IS NULL"), 0);
    const auto payments =
        db().rows("SELECT CodPagamento, SUM(ROUND(Valor * 100)) FROM ContasReceber GROUP BY "
                  "CodPagamento ORDER BY CodPagamento");
    EXPECT_EQ(payments.size(), 2u);
    for (const QVariantList& p : payments) EXPECT_EQ(p[1].toLongLong(), kEach) << p[0].toLongLong();
    for (const char* t : {"Caixa", "Banco1"})
        EXPECT_EQ(sum(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CodPagamento IS NULL")
                          .arg(QLatin1String(t))),
                  0)
            << t;

    // What is open settled: it comes in once, nothing asked.
    const qint64 openCents = (kEach - kFirstPart) + (kEach - kFirstPart - s.secondPart);
    boxes.setPermissive(true);
    settleFull(last);
    settleFull(open);
    EXPECT_FALSE(askedAgain()) << boxes.texts().join(" / ").toStdString();
    EXPECT_EQ(booksCents() - before, openCents);

    // Clearing the cheques or marking the sales afterwards brings in only
    // what never reached a book (the part taken with no book ticked).
    if (s.plan == Plan::Sales) {
        for (const qint64 sale : {one.sale, two.sale})
            if (sum("SELECT IFNULL(Pago, 0) FROM Fiados WHERE Codigo = ?", {sale}) == 0)
                markSale(sale);
        EXPECT_LE(booksCents() - before, openCents + noBook);
    } else if (s.plan == Plan::Cheques) {
        clearCheque(one.cheque);
        clearCheque(two.cheque);
        EXPECT_EQ(booksCents() - before, openCents + noBook);
    }
    EXPECT_LE(booksCents(), 2 * kEach);
}

INSTANTIATE_TEST_SUITE_P(Stories, OlderChainAmounts, ::testing::ValuesIn(kStories),
                         [](const ::testing::TestParamInfo<Story>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")),
                                          QStringLiteral("_"));
                             return name.toStdString();
                         });

}  // namespace
