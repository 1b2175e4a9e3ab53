// Plans of instalments in a data file of an earlier version, settled in part
// before the upgrade so that their remainders cannot all be told apart, and
// settled after it through the real accounts and settling windows.
//
// A remainder the first start could not pair with the receivable it came from
// gets a payment of its own the first time a window settles it. It is still
// one of its day's remainders: the other remainder of that day is never
// given to an instalment by elimination (which would make a remainder lowered
// by hand another instalment's money, and marking that instalment's sale
// bring it in though that instalment is whole). And a remainder of a payment
// of its own whose money no book holds is settled without "… Lançar
// novamente?": the book rows of its text that the linking gave to other
// payments are their money, not this remainder's.
//
// Every figure is read back from the data file with plain SQL, in cents.
#include <QComboBox>
#include <QTabWidget>

#include "finance/FinanceFixture.h"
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

class OlderPlanStories : public FinanceFixture {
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
                                     {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                                     {"Pago", 0}});
    }
    // A custom-plan row sold on the client's account: the sale, the
    // account's debit and the pending receivable, one after another.
    struct PlanRow {
        qint64 sale = 0;
        qint64 pending = 0;
    };
    PlanRow creditRow(qint64 cents, const QDate& day, int number) {
        PlanRow row;
        row.sale = add("Fiados", {{"CodOs", kOrder},
                                  {"CodCliente", kClient},
                                  {"Data", PtBr::toDbDate(day)},
                                  {"Valor", PtBr::fromCents(cents)},
                                  {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                                  {"Pago", 0}});
        book(Books::Book::ContaFiado, day, cents, PostingTexts::customAccountDebit(kOrder, number),
             kClient);
        row.pending = receivable(
            PostingTexts::customPending(QStringLiteral("TRANSPORTES ALFA"), kOrder, number), cents,
            day);
        return row;
    }
    // The earlier version's settlement in part: the receivable keeps the part
    // paid, a remainder of the rest is written after it, dated the day, and
    // the part is posted as "P.P. " and its text into `into` (none: no book
    // ticked). The remainder's code.
    qint64 settledInPart(qint64 code, qint64 paid, const QDate& day,
                         std::optional<Books::Book> into) {
        const auto row =
            db().rows("SELECT Descricao, Valor FROM ContasReceber WHERE Codigo = ?", {code});
        EXPECT_EQ(row.size(), 1u);
        const QString text = row.front().value(0).toString();
        const qint64 open = PtBr::toCents(row.front().value(1).toDouble());
        EXPECT_TRUE(db().exec(
            "UPDATE ContasReceber SET Pago = 1, DataPagto = ?, Valor = ? WHERE Codigo = ?",
            {PtBr::toDbDate(day), PtBr::fromCents(paid), code}));
        const qint64 rest = add("ContasReceber", {{"Data", PtBr::toDbDate(day)},
                                                  {"Descricao", PostingTexts::partialRemainder(kOrder)},
                                                  {"Valor", PtBr::fromCents(open - paid)},
                                                  {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                                                  {"Pago", 0},
                                                  {"CodOs", kOrder}});
        if (into) book(*into, day, paid, PostingTexts::partialPayment(text));
        return rest;
    }
    void typedOver(qint64 code, qint64 cents) {
        ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Valor = ? WHERE Codigo = ?",
                              {PtBr::fromCents(cents), code}));
    }
    // The first start of the earlier file: the file below the linked
    // version, then the linking.
    void upgrade() {
        for (const char* t :
             {"Caixa", "Banco1", "Banco2", "ContasReceber", "Cheques", "Fiados", "ContaFiado"})
            ASSERT_TRUE(db().exec(
                QStringLiteral("UPDATE %1 SET CodPagamento = NULL").arg(QLatin1String(t))));
        ASSERT_TRUE(db().exec("PRAGMA user_version = 0"));
        ASSERT_TRUE(PaymentLinks::linkEarlierRows(db()).ok);
        upgradedAt_ = booksCents();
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
    // The settling dialog of the receivable, paid in full on `day` into the
    // cash book.
    void settleFull(qint64 code, const QDate& day) {
        pressKeyOnRow(accounts()->list(Table::Receber), code);
        auto* d = qobject_cast<frmMoviContasPRBaixa*>(Forms::find("frmMoviContasPRBaixa"));
        ASSERT_NE(d, nullptr);
        type(d, "txtVencimento", PtBr::date(day));
        click(d, "btnSalvar");
    }
    // "P" on a paid receivable: the reopening answered Yes, its reversal No.
    void reopenWithoutReversal(qint64 code) {
        boxes.answer(MsgResult::Yes);
        boxes.answer(MsgResult::No);
        pressKeyOnRow(accounts()->list(Table::Receber), code);
    }
    // "P" on the sale in O.S. Pendentes, the posting offered answered Yes.
    void markSale(qint64 sale) {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviFiados*>(Forms::show(QStringLiteral("frmMoviFiados")));
        ASSERT_NE(f, nullptr);
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);  // Todas
        ctl<QPushButton>(f, "btnTodos")->click();
        pressKeyOnRow(ctl<ListView>(f, "Lista"), sale);
    }

    // ---- the figures, read with plain SQL ----

    qint64 number(const QString& sql, const QVariantList& values = {}) {
        return db().scalar(sql, values).toLongLong();
    }
    // The net money of the three books, in cents.
    qint64 booksCents() {
        qint64 total = 0;
        for (const char* t : {"Caixa", "Banco1", "Banco2"})
            total += number(QStringLiteral("SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - "
                                           "ROUND(IFNULL(Saida, 0) * 100)), 0) FROM %1")
                                .arg(QLatin1String(t)));
        return total;
    }
    // What came into the books since the upgrade.
    qint64 broughtIn() { return booksCents() - upgradedAt_; }
    bool paid(const char* table, qint64 code) {
        return number(QStringLiteral("SELECT IFNULL(Pago, 0) FROM %1 WHERE Codigo = ?")
                          .arg(QLatin1String(table)),
                      {code}) != 0;
    }
    bool askedAgain() const {
        for (const QString& t : boxes.texts())
            if (t.contains(QStringLiteral("novamente"))) return true;
        return false;
    }

    const QDate start = today.addDays(-60);
    const QDate partDay = today.addDays(-50);
    qint64 upgradedAt_ = 0;
};

// Two instalments of 100,00 of a custom plan, each settled in part for 25,00
// on one day: the first into Banco 01, the second with no book ticked and its
// remainder lowered by hand 75,00 -> 70,00. The first start cannot tell which
// remainder came from which instalment and leaves both apart. The client pays
// the first instalment's 75,00 at the counter; the sale of the first
// instalment, whole now, is then marked paid in O.S. Pendentes: nothing comes
// in and the second instalment's remainder stays open, until its own 70,00 is
// paid and posted without a question.
TEST_F(OlderPlanStories, ARemainderSettledOnItsOwnLeavesItsDaysOtherRemainderApart) {
    const PlanRow first = creditRow(10000, start, 1);
    const PlanRow second = creditRow(10000, start, 2);
    const qint64 firstRest = settledInPart(first.pending, 2500, partDay, Books::Book::Banco1);
    const qint64 secondRest = settledInPart(second.pending, 2500, partDay, std::nullopt);
    typedOver(secondRest, 7000);
    upgrade();

    settleFull(firstRest, today);
    EXPECT_EQ(broughtIn(), 7500);
    EXPECT_FALSE(askedAgain()) << boxes.texts().join('|').toStdString();

    boxes.setLenient(true);  // the posting offer, if any, answered Yes
    markSale(first.sale);
    boxes.setLenient(false);
    EXPECT_EQ(broughtIn(), 7500) << "the first instalment, whole, brought in more: "
                                 << boxes.texts().join('|').toStdString();
    EXPECT_FALSE(paid("ContasReceber", secondRest))
        << "the second instalment's remainder was paid by the first one's sale";

    boxes.clear();
    settleFull(secondRest, today);
    EXPECT_TRUE(paid("ContasReceber", secondRest));
    EXPECT_FALSE(askedAgain()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(broughtIn(), 7500 + 7000);
}

// Two booklet instalments of 100,00, each settled in part for 50,00 on its
// own day and its remainder settled in part for 25,00 into the cash book on
// one day: two "P.P. PAG. PARCIAL O.S.: 0012" entries of 25,00 alike, two
// remainders of 25,00 left apart by the first start. The second instalment's
// first remainder is reopened without its reversal (its 25,00 stays in the
// book, its own money). The client pays the last 25,00 of the second
// instalment: it is posted without "… Lançar novamente?", as no book holds
// it; so is the first instalment's last 25,00.
TEST_F(OlderPlanStories, ARemainderOfAPaymentOfItsOwnIsNotAskedAboutOtherPaymentsEntries) {
    const qint64 first = receivable(PostingTexts::bookletInstalment(kOrder, 1), 10000, start);
    const qint64 second = receivable(PostingTexts::bookletInstalment(kOrder, 2), 10000, start);
    const qint64 firstRest = settledInPart(first, 5000, start.addDays(2), Books::Book::Banco1);
    const qint64 secondRest = settledInPart(second, 5000, start.addDays(4), Books::Book::Caixa);
    const qint64 firstLast = settledInPart(firstRest, 2500, partDay, Books::Book::Caixa);
    const qint64 secondLast = settledInPart(secondRest, 2500, partDay, Books::Book::Caixa);
    upgrade();

    reopenWithoutReversal(secondRest);
    ASSERT_FALSE(paid("ContasReceber", secondRest));
    EXPECT_EQ(broughtIn(), 0);

    boxes.clear();
    settleFull(secondLast, today);
    EXPECT_TRUE(paid("ContasReceber", secondLast));
    EXPECT_FALSE(askedAgain()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(broughtIn(), 2500);

    boxes.clear();
    settleFull(firstLast, today);
    EXPECT_TRUE(paid("ContasReceber", firstLast));
    EXPECT_FALSE(askedAgain()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(broughtIn(), 5000);
}

}  // namespace
