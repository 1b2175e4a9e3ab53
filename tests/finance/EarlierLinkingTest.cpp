// The first start's reading and linking of an earlier version's data file:
// which of the rows the earlier version left are one document (a remainder
// written twice, an instalment's two halves, a day stored in another form,
// a cheque and its disagreeing receivable) and which are two, and what the
// order's documents therefore still left owed. Each story builds the rows
// as the earlier version wrote them, upgrades the file by the real first
// start, works it through the real windows and reads the books back with
// plain SQL, in cents.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <string>

#include "finance/Accounts.h"
#include "finance/EarlierOrderMoney.h"
#include "finance/FinanceFixture.h"
#include "finance/ReceivedCheques.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "finance/frmMoviFiados.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/Payments.h"
#include "ledgers/PostingTexts.h"
#include "platform/ListTexts.h"
#include "platform/ListView.h"
#include "support/OperatorSteps.h"

// ==========================================================================
// Orders of an earlier version's file whose rows the first start reads
// wrongly: what the order's documents left owed, brought in through the real
// windows with every question at its default, against the books read back
// with plain SQL.
//
// The sound figure of such an order is what its documents, as they stood at
// the first start, still left owed: each instalment once, a remainder as
// itself (a row written twice by a second click on the earlier version's
// save is one remainder), a write-off written off. With every question at
// its default (No for "… Lançar novamente?"), settling everything brings in
// exactly that.
namespace {

// The operator with some answers scripted: each question whose text holds
// the next scripted pattern gets its answer; every other question its
// default.
class Scripted : public AtDefaults {
  public:
    void then(const char* pattern, MsgResult answer) { script_.push_back({pattern, answer}); }

  protected:
    MsgResult decide(const QString& text) override {
        if (!script_.empty() && text.contains(QString::fromUtf8(script_.front().first))) {
            const MsgResult answer = script_.front().second;
            script_.erase(script_.begin());
            return answer;
        }
        return AtDefaults::decide(text);
    }

  private:
    std::vector<std::pair<const char*, MsgResult>> script_;
};

class EarlierLinking : public EarlierOrderMoney {};

// ---------------------------------------------------------------------------
// Two booklet instalments of 100,00. On one day the earlier version settled
// the first in part (40,00 into the cash book, "P.P. CARNÊ Nº 0012-01"), its
// save clicked twice, so the remainder of 60,00 is written twice (same day,
// text, amount, due date and order), and settled the second in full (its
// own text, 100,00, into the cash book). That day holds one settlement in
// part: one remainder, 60,00 owed. A first start counting every settlement
// of the day took the copy for a
// second remainder because the day holds two settlements, one of them in
// full, which leaves no remainder: settling both rows brings in 120,00 with
// no question.

TEST_F(EarlierLinking, ARemainderWrittenTwiceOnADayWithASettlementInFullComesInOnce) {
    const qint64 first = receivable(PostingTexts::bookletInstalment(kOrder, 1), 10000, closed,
                                    today.addDays(-30), true);
    const qint64 second = receivable(PostingTexts::bookletInstalment(kOrder, 2), 10000, closed,
                                     today.addDays(-30), true);
    const QDate remainderDue = today.addDays(5);
    const qint64 rest = settledInPart(first, 4000, partDay, Books::Book::Caixa, remainderDue);
    const qint64 copy = receivable(PostingTexts::partialRemainder(kOrder), 6000, partDay,
                                   remainderDue, true);
    settledByEarlierVersion(second, 10000, partDay);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settle(rest);
    judge("the remainder settled", 6000);
    settle(copy);
    judge("its copy settled at the defaults", 6000);
}

// ---------------------------------------------------------------------------
// Two booklet instalments of 100,00, each settled in part (40,00 into the
// cash book) on one day, the two remainders of 60,00 due on one day: two
// remainders, 120,00 owed. The receivables' dates are stored as text in
// another format ("25/03/2026", as an outside tool rewrote them), which the
// program cannot read. The first start takes the second remainder for a copy
// of the first (alike, with no settlement it can date): at the defaults the
// second remainder's money is never brought in.

TEST_F(EarlierLinking, RemaindersWithUnreadableDaysAreNotTakenForCopies) {
    const qint64 first = receivable(PostingTexts::bookletInstalment(kOrder, 1), 10000, closed,
                                    today.addDays(-30), true);
    const qint64 second = receivable(PostingTexts::bookletInstalment(kOrder, 2), 10000, closed,
                                     today.addDays(-30), true);
    const QDate remainderDue = today.addDays(5);
    const qint64 rest1 = settledInPart(first, 4000, partDay, Books::Book::Caixa, remainderDue);
    const qint64 rest2 = settledInPart(second, 4000, partDay, Books::Book::Caixa, remainderDue);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ?, DataPagto = CASE WHEN DataPagto "
                          "IS NULL THEN NULL ELSE ? END",
                          {partDay.toString(QStringLiteral("dd/MM/yyyy")),
                           partDay.toString(QStringLiteral("dd/MM/yyyy"))}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settle(rest1);
    judge("the first remainder settled", 6000);
    settle(rest2);
    judge("the second remainder settled at the defaults", 12000);
}

// ---------------------------------------------------------------------------
// A file linked by the release before (user_version 2). Two booklet
// instalments of 100,00 were settled in part by the earlier version on one
// day, 40,00 into the cash book and 30,00 into Banco 01, their remainders
// (60,00 and 70,00) due on one day. That release gave each booklet receivable
// a payment of its own with its "P.P. " entry, and left both remainders
// apart (two settlements of one day, their entries in two books, not alike).
// The order owes the two remainders, 130,00. Upgrading it, a first start
// reads only the rows still of no payment: the day's two settlements are
// out of its sight, so the second remainder is taken for a copy of the first
// (alike in order, day and due date, whatever their amounts) and at the
// defaults its 70,00 is never brought in.

TEST_F(EarlierLinking, RemaindersLeftApartByTheReleaseBeforeAreBothOwed) {
    const qint64 first = receivable(PostingTexts::bookletInstalment(kOrder, 1), 10000, closed,
                                    today.addDays(-30), true);
    const qint64 second = receivable(PostingTexts::bookletInstalment(kOrder, 2), 10000, closed,
                                     today.addDays(-30), true);
    const QDate remainderDue = today.addDays(5);
    const qint64 rest1 = settledInPart(first, 4000, partDay, Books::Book::Caixa, remainderDue);
    const qint64 rest2 = settledInPart(second, 3000, partDay, Books::Book::Banco1, remainderDue);
    // As the release before left the file: every row of no payment, then
    // each booklet receivable and its "P.P. " entry in a payment of its own.
    for (const char* t :
         {"Caixa", "Banco1", "Banco2", "ContasReceber", "Cheques", "Fiados", "ContaFiado"})
        ASSERT_TRUE(
            db().exec(QStringLiteral("UPDATE %1 SET CodPagamento = NULL").arg(QLatin1String(t))));
    ASSERT_TRUE(db().exec("DELETE FROM Pagamentos"));
    ASSERT_TRUE(db().exec("DELETE FROM OSAnteriores"));
    const auto ownPayment = [&](qint64 receivable, const char* book) {
        const qint64 payment = add("Pagamentos", {{"CodOs", kOrder},
                                                  {"Data", PtBr::toDbDate(closed)},
                                                  {"Tipo", int(Payments::Kind::Booklet)}});
        ASSERT_TRUE(db().exec("UPDATE ContasReceber SET CodPagamento = ? WHERE Codigo = ?",
                              {payment, receivable}));
        ASSERT_TRUE(db().exec(QStringLiteral("UPDATE %1 SET CodPagamento = ?, CodReceber = ? "
                                             "WHERE Descricao LIKE 'P.P. %'")
                                  .arg(QLatin1String(book)),
                              {payment, receivable}));
    };
    ownPayment(first, "Caixa");
    ownPayment(second, "Banco1");
    ASSERT_TRUE(db().exec("PRAGMA user_version = 2"));
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db()).ok);
    upgradedAt_ = booksCents();
    noteBooks();

    settle(rest1);
    judge("the first remainder settled", 6000);
    settle(rest2);
    judge("the second remainder settled at the defaults", 13000);
}

// ---------------------------------------------------------------------------
// The same two settlements in part of one day in a file of the earlier
// version itself, whose operator then deleted the two paid booklet rows
// ("Excluir", tidying the list of receivables): the two remainders (60,00
// and 70,00, due on one day) are what the order owes, 130,00. With no
// settlement of that day left to count, a first start took the second
// remainder for a copy of the first.

TEST_F(EarlierLinking, RemaindersWhoseSettledRowsWereDeletedAreBothOwed) {
    const qint64 first = receivable(PostingTexts::bookletInstalment(kOrder, 1), 10000, closed,
                                    today.addDays(-30), true);
    const qint64 second = receivable(PostingTexts::bookletInstalment(kOrder, 2), 10000, closed,
                                     today.addDays(-30), true);
    const QDate remainderDue = today.addDays(5);
    const qint64 rest1 = settledInPart(first, 4000, partDay, Books::Book::Caixa, remainderDue);
    const qint64 rest2 = settledInPart(second, 3000, partDay, Books::Book::Banco1, remainderDue);
    ASSERT_TRUE(db().exec("DELETE FROM ContasReceber WHERE Codigo IN (?, ?)", {first, second}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settle(rest1);
    judge("the first remainder settled", 6000);
    settle(rest2);
    judge("the second remainder settled at the defaults", 13000);
}

// ---------------------------------------------------------------------------
// A custom plan of two rows sold on the client's account: 100,00 due twenty
// days ago and 50,00 due in two days, each a sale, its account debit and its
// pending receivable ("… Nº 0012-01", "… Nº 0012-02"). In the earlier version
// the client asked to pay the first row with the second, and the operator
// retyped the first pending receivable's due date in "Alterar" to the
// second's. Nothing is settled: the order owes 150,00. Pairing by due date
// and order of entry alone, the first start paired
// the second sale (50,00) with the first receivable (100,00, now of that due
// date) and the first sale with the second receivable, and counts each
// crossed pair at its larger side: 200,00. Settling the two receivables and
// marking the first sale, every question at its default, brings in 200,00.

TEST_F(EarlierLinking, APendingReceivableWhoseDueDateWasRetypedIsCountedOnce) {
    const QDate firstDue = today.addDays(-20);
    const QDate secondDue = today.addDays(2);
    const PlanRow first = creditRow(10000, closed, 1, firstDue);
    const PlanRow second = creditRow(5000, closed, 2, secondDue);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Vencimento = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(secondDue), first.pending}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settle(first.pending);
    judge("the first row's receivable settled", 10000);
    settle(second.pending);
    judge("the second row's receivable settled", 15000);
    for (const qint64 sale : {first.sale, second.sale})
        if (number("SELECT IFNULL(Pago, 0) FROM Fiados WHERE Codigo = ?", {sale}) == 0) {
            pressOnSale(sale);
            Forms::discardAll();
        }
    judge("the sales left open marked at the defaults", 15000);
}

// ---------------------------------------------------------------------------
// A custom plan's row sold on the client's account for 100,00 (sale, account
// debit "… PARCELA 01", pending receivable "… Nº 0012-01"), its sale
// corrected by hand to 105,00 in the earlier version: one instalment. In a
// file linked by the release before (user_version 2), that release paired a
// sale with its receivable only where the amounts agreed, so it left the two
// apart: the pending receivable, with its instalment's debit, in a payment
// of its own of no order; the sale of no payment. The upgrade gave the sale
// a payment of the order, counted in the order's figure, while the
// receivable's payment stayed one of a new file's: settling the receivable
// and marking the sale, every question at its default, brought in 205,00.
// The instalment comes in once, as in the same file never linked: between
// the receivable's 100,00 and the sale's 105,00 (which of the two the hand
// correction meant the rows cannot say), and alike in both files.

TEST_F(EarlierLinking, AnInstalmentWhoseHalvesTheReleaseBeforeLeftApartComesInOnce) {
    std::vector<qint64> brought;
    for (const bool releaseBefore : {false, true}) {
        SCOPED_TRACE(releaseBefore ? "linked by the release before" : "never linked");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        const PlanRow row = creditRow(10000, closed, 1, today.addDays(2));
        ASSERT_TRUE(db().exec("UPDATE Fiados SET Valor = ? WHERE Codigo = ?", {105.0, row.sale}));
        if (releaseBefore) {
            // As the release before left the file.
            const qint64 own = add("Pagamentos", {{"Data", PtBr::toDbDate(closed)},
                                                  {"Tipo", int(Payments::Kind::Receivable)}});
            ASSERT_TRUE(db().exec("UPDATE ContasReceber SET CodPagamento = ? WHERE Codigo = ?",
                                  {own, row.pending}));
            ASSERT_TRUE(db().exec("UPDATE ContaFiado SET CodPagamento = ? WHERE Descricao = ?",
                                  {own, PostingTexts::customAccountDebit(kOrder, 1)}));
        }
        ASSERT_TRUE(
            db().exec(QStringLiteral("PRAGMA user_version = %1").arg(releaseBefore ? 2 : 0)));
        ASSERT_TRUE(PaymentLinks::linkEarlierRows(db()).ok);
        upgradedAt_ = booksCents();
        noteBooks();

        settle(row.pending);
        judge("the receivable settled", 10000);
        if (number("SELECT IFNULL(Pago, 0) FROM Fiados WHERE Codigo = ?", {row.sale}) == 0) {
            pressOnSale(row.sale);
            Forms::discardAll();
        }
        SCOPED_TRACE("the sale marked at the defaults");
        brought.push_back(orderMoney());
        EXPECT_GE(brought.back(), 10000) << rowsDump().toStdString();
        EXPECT_LE(brought.back(), 10500) << rowsDump().toStdString();
    }
    EXPECT_EQ(brought.front(), brought.back());
}

// ---------------------------------------------------------------------------
// A document of 100,00 of an earlier order, open; after the first start the
// operator raises it to 110,00 in "Alterar" (interest agreed with the
// client): a booklet instalment in Contas a Receber, or an instalment cheque
// (with its receivable naming it) in the cheques window. Nothing of the
// order has come into the books since. Settling the instalment, or clearing
// the cheque, asked "… passa o que esta O.S. ainda devia … (R$ 100,00): o
// resto já foi lançado. Lançar novamente?": no rest was ever posted, and
// nothing would be posted "again". A raise is owed whichever side is
// recorded: it brings its 110,00 in with no such question.

enum class Raised { BookletInstalment, InstalmentCheque };
struct RaiseCase {
    Raised document;
    const char* name;
};
const RaiseCase kRaiseCases[] = {
    {Raised::BookletInstalment, "BookletInstalment"},
    {Raised::InstalmentCheque, "InstalmentCheque"},
};
void PrintTo(const RaiseCase& c, std::ostream* os) { *os << c.name; }

class EarlierRaise : public EarlierLinking, public ::testing::WithParamInterface<RaiseCase> {
  protected:
    // The cheques window with every due date listed.
    frmMoviCheques* cheques() {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviCheques*>(Forms::show(QStringLiteral("frmMoviCheques")));
        EXPECT_NE(f, nullptr);
        if (!f) return nullptr;
        const auto dates = f->findChildren<QDateEdit*>();
        EXPECT_GE(dates.size(), 2);
        if (dates.size() < 2) return nullptr;
        dates[0]->setDate(QDate(2000, 1, 1));
        dates[1]->setDate(QDate(2099, 12, 31));
        click(f, "btnPreenche");
        return f;
    }
};

TEST_P(EarlierRaise, NoQuestionSaysMoneyWasPostedWhenNoneOfTheOrdersCameIn) {
    const RaiseCase& c = GetParam();
    qint64 cheque = 0;
    qint64 instalment = 0;
    if (c.document == Raised::InstalmentCheque) {
        cheque = add("Cheques", {{"CodOs", kOrder},
                                 {"Data", PtBr::toDbDate(closed)},
                                 {"Banco", "BANCO"},
                                 {"Numero", "101"},
                                 {"Valor", 100.0},
                                 {"Vencimento", PtBr::toDbDate(today.addDays(2))},
                                 {"Pago", 0}});
        instalment = receivable(PostingTexts::instalmentCheque(cheque, kOrder, 1), 10000, closed,
                                today.addDays(2), true);
    } else {
        instalment = receivable(PostingTexts::bookletInstalment(kOrder, 1), 10000, closed,
                                today.addDays(2), true);
    }
    ASSERT_NO_FATAL_FAILURE(firstStart());
    if (cheque > 0) {
        frmMoviCheques* f = cheques();
        ASSERT_NE(f, nullptr);
        ListTexts::selectCode(ctl<ListView>(f, "Lista"), cheque);
        click(f, "btnAlterar");
        type(f, "txtValor", QStringLiteral("110,00"));
        click(f, "btnAlterar");
        Forms::discardAll();
        ASSERT_EQ(number("SELECT ROUND(Valor * 100) FROM Cheques WHERE Codigo = ?", {cheque}),
                  11000);
    } else {
        frmMoviContasPR* f = accounts();
        ASSERT_NE(f, nullptr);
        ListTexts::selectCode(f->list(Accounts::Table::Receber), instalment);
        click(f, "btnAlterar");
        type(f, "txtValor", QStringLiteral("110,00"));
        click(f, "btnAlterar");
        Forms::discardAll();
    }
    ASSERT_EQ(number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?",
                     {instalment}),
              11000);
    ASSERT_EQ(orderMoney(), 0);  // nothing of the order in the books since

    if (cheque > 0) {
        pressOnCheque(cheque);
        Forms::discardAll();
    } else {
        settle(instalment);
    }
    EXPECT_FALSE(op_->saw("já foi lançado|novamente")) << op_->said().toStdString();
    judge("the raised document settled at the defaults", 11000);
}

INSTANTIATE_TEST_SUITE_P(Documents, EarlierRaise, ::testing::ValuesIn(kRaiseCases),
                         [](const ::testing::TestParamInfo<RaiseCase>& i) {
                             return std::string(i.param.name);
                         });

// ---------------------------------------------------------------------------
// Two booklet instalments of 100,00 of an earlier order, both open: 200,00
// owed. The first is settled (100,00 in), reopened with its money left in
// the books (the reversal declined) and settled again, "… Lançar
// novamente?" answered Yes: 100,00 more. The second is settled: beyond the
// order's figure, asked, and at the default No it is marked paid with
// nothing brought in. The first is reopened again, its reversal taken (the
// default): 200,00 out. Settled once more it brings its 100,00. Everything
// is settled and 100,00 of the order is in the books: a Yes was answered,
// and the order still lacks the second instalment's money.

TEST_F(EarlierLinking, MoneyPostedAgainAndReversedLeavesNoInstalmentShort) {
    const qint64 first = receivable(PostingTexts::bookletInstalment(kOrder, 1), 10000, closed,
                                    today.addDays(2), true);
    const qint64 second = receivable(PostingTexts::bookletInstalment(kOrder, 2), 10000, closed,
                                     today.addDays(2), true);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    Scripted op;
    op.then("estorno", MsgResult::No);
    op.then("novamente", MsgResult::Yes);

    settle(first);
    pressOnReceivable(first);  // reopened, the money left in the books
    Forms::discardAll();
    settle(first);             // posted again
    settle(second);            // beyond the order's figure: No, the default
    pressOnReceivable(first);  // reopened, the reversal taken
    Forms::discardAll();
    settle(first);
    ASSERT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0"), 0);
    EXPECT_GE(orderMoney(), 20000) << op.said().toStdString() << "\nrows:\n"
                                   << rowsDump().toStdString();
}

// ---------------------------------------------------------------------------
// A booklet instalment and an instalment cheque of 100,00 of an earlier
// order, both open: 200,00 owed. The booklet instalment is settled (100,00
// in), reopened with its money left in the books (the reversal declined) and
// settled again, "… Lançar novamente?" answered Yes: 100,00 more, which the
// instalment holds as its own. The order still lacks the cheque's 100,00:
// the cheque cleared with every question at its default brings it in.

TEST_F(EarlierLinking, AChequeClearedAfterMoneyPostedAgainBringsItsMoney) {
    const qint64 first = receivable(PostingTexts::bookletInstalment(kOrder, 1), 10000, closed,
                                    today.addDays(2), true);
    const qint64 cheque = add("Cheques", {{"CodOs", kOrder},
                                          {"Data", PtBr::toDbDate(closed)},
                                          {"Banco", "BANCO"},
                                          {"Numero", "102"},
                                          {"Valor", 100.0},
                                          {"Vencimento", PtBr::toDbDate(today.addDays(2))},
                                          {"Pago", 0}});
    const qint64 ofCheque = receivable(PostingTexts::instalmentCheque(cheque, kOrder, 2), 10000,
                                       closed, today.addDays(2), true);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    Scripted op;
    op.then("estorno", MsgResult::No);
    op.then("novamente", MsgResult::Yes);

    settle(first);
    pressOnReceivable(first);  // reopened, the money left in the books
    Forms::discardAll();
    settle(first);  // posted again
    ASSERT_EQ(orderMoney(), 20000) << op.said().toStdString() << "\nrows:\n"
                                   << rowsDump().toStdString();
    pressOnCheque(cheque);
    Forms::discardAll();

    EXPECT_NE(number("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?", {cheque}), 0);
    EXPECT_NE(number("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?", {ofCheque}), 0);
    EXPECT_EQ(number("SELECT IFNULL(SUM(ROUND(Entrada * 100)), 0) FROM Caixa WHERE Descricao = ?",
                     {PostingTexts::clearedCheque(cheque, kOrder)}),
              10000)
        << op.said().toStdString() << "\nrows:\n"
        << rowsDump().toStdString();
    EXPECT_EQ(orderMoney(), 30000) << op.said().toStdString();
}

// ---------------------------------------------------------------------------
// A custom plan's row sold on the client's account for 100,00 (sale, debit
// "… PARCELA 01", pending receivable "… Nº 0012-01"), the pending receivable
// written twice by the earlier version (a second with no sale of its own).
// That version settled the first in full: 100,00 into the cash book and
// "PAGAMENTO: O.S. PENDENTE: …" crediting the client's account. The client
// owes nothing: the account nets to 0,00. "P" on the sale in O.S. Pendentes,
// every question at its default, brings nothing in (right) and credits the
// client's account 100,00 again: the client is left with 100,00 of credit
// that no money stands for.

TEST_F(EarlierLinking, MarkingASaleCreditsTheAccountNoMoreThanCameIn) {
    const PlanRow row = creditRow(10000, closed, 1, today.addDays(2));
    const qint64 copy = receivable(pendingText(1), 10000, closed, today.addDays(2));
    ASSERT_GT(copy, 0);
    settledByEarlierVersion(row.pending, 10000, partDay);
    const auto accountBalance = [&] {
        return number("SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - "
                      "ROUND(IFNULL(Saida, 0) * 100)), 0) FROM ContaFiado WHERE CodCliente = ?",
                      {kClient});
    };
    ASSERT_EQ(accountBalance(), 0);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    pressOnSale(row.sale);
    Forms::discardAll();
    judge("the sale marked at the defaults", 0);
    EXPECT_EQ(accountBalance(), 0) << op_->said().toStdString();
}

}  // namespace

// ==========================================================================
// Accounts and paired documents of an earlier version's file that the first
// start links to earlier book entries or to each other, then reopened and
// settled again in this version; each story's figures are read back from the
// data file with plain SQL.
using Accounts::Table;

namespace {

class EarlierAccountsLinking : public FinanceFixture {
  protected:
    qint64 number(const QString& sql, const QVariantList& values = {}) {
        return db().scalar(sql, values).toLongLong();
    }
    qint64 cashCents(const char* column) {
        return number(QStringLiteral("SELECT IFNULL(SUM(ROUND(%1 * 100)), 0) FROM Caixa WHERE %1 "
                                     "IS NOT NULL")
                          .arg(QLatin1String(column)));
    }
    frmMoviContasPR* accounts(Table table) {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviContasPR*>(Forms::show(QStringLiteral("frmMoviContasPR")));
        EXPECT_NE(f, nullptr);
        ctl<QTabWidget>(f, "tabContas")->setCurrentIndex(table == Table::Receber ? 0 : 1);
        ctl<QPushButton>(f, "btnPreenche")->click();
        return f;
    }
    // "P" on the open account: a receivable settled in full today in the
    // settling dialog with its entry in the cash book, a payable paid today
    // for its amount. Boxes the action raises are answered by the script.
    void settle(Table table, qint64 codigo, const QString& amount) {
        frmMoviContasPR* f = accounts(table);
        if (table == Table::Pagar) {
            boxes.answerInput(PtBr::date(today)).answerInput(amount);
            pressKeyOnRow(f->list(Table::Pagar), codigo);
            return;
        }
        pressKeyOnRow(f->list(Table::Receber), codigo);
        auto* d = qobject_cast<frmMoviContasPRBaixa*>(Forms::find("frmMoviContasPRBaixa"));
        ASSERT_NE(d, nullptr);
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
        type(d, "txtVencimento", PtBr::date(today));
        click(d, "btnSalvar");
    }
};

// An account of an earlier version's file, settled there with its cash book
// entry and then reopened by hand (the entry stands, of no payment), and its
// next month of the same text and amount, open. The next month is settled
// first in this version (asked, since the earlier entry stands: answered
// Yes, it is a new month's money, its entry now of its own payment). The
// reopened account, settled again, must still be asked about its earlier
// entry: the next month's entry is its own payment's money, so it explains
// neither that entry nor counts as a month that may have made it. No posts
// nothing.
TEST_F(EarlierAccountsLinking, AReopenedEarlierAccountIsAskedAboutAfterItsTwinWasSettledInThisVersion) {
    struct Case {
        const char* name;
        Table table;
        const char* column;  // of the cash book
    };
    const Case cases[] = {{"receivable", Table::Receber, "Entrada"},
                          {"payable", Table::Pagar, "Saida"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Forms::discardAll();
        boxes.clear();
        for (const char* t : {"Caixa", "ContasReceber", "ContasPagar", "Pagamentos", "OSAnteriores"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))));
        const QString table =
            c.table == Table::Receber ? QStringLiteral("ContasReceber") : QStringLiteral("ContasPagar");
        const QString text = QStringLiteral("MENSALIDADE OFICINA");
        const QDate earlier = today.addDays(-30);
        const auto account = [&](const QDate& day) {
            return db().insert(table, {{"Data", PtBr::toDbDate(day)},
                                       {"Descricao", text},
                                       {"Valor", 150.0},
                                       {"Vencimento", PtBr::toDbDate(day)},
                                       {"Pago", 0}});
        };
        // (Due today, both listed by the window.)
        const qint64 reopened = account(today);
        ASSERT_GT(db().insert("Caixa", {{"Data", PtBr::toDbDate(earlier)},
                                        {"Descricao", text},
                                        {QString::fromLatin1(c.column), 150.0}}),
                  0);
        const qint64 next = account(today);
        // The earlier file's first start.
        ASSERT_TRUE(db().exec("PRAGMA user_version = 0"));
        ASSERT_TRUE(PaymentLinks::linkEarlierRows(db()).ok);
        const QString asked = QStringLiteral("Este pagamento já foi lançado no Livro Caixa em "
                                             "%1. Lançar novamente?")
                                  .arg(PtBr::date(earlier));

        boxes.answer(MsgResult::Yes);
        settle(c.table, next, QStringLiteral("150,00"));
        EXPECT_TRUE(boxes.texts().contains(asked)) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(cashCents(c.column), 30000);
        EXPECT_EQ(number(QStringLiteral("SELECT IFNULL(Pago, 0) FROM %1 WHERE Codigo = ?").arg(table),
                         {next}),
                  1);
        boxes.clear();

        boxes.answer(MsgResult::No);
        settle(c.table, reopened, QStringLiteral("150,00"));
        EXPECT_TRUE(boxes.texts().contains(asked)) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(cashCents(c.column), 30000);
        EXPECT_EQ(number(QStringLiteral("SELECT IFNULL(Pago, 0) FROM %1 WHERE Codigo = ?").arg(table),
                         {reopened}),
                  1);
        Forms::discardAll();
    }
}

// A custom-plan instalment whose sale was corrected by hand 50,00 -> 55,00
// before the upgrade: the upgrade pairs the sale with its pending receivable
// (same order, same due date), so the receivable settled in full brings
// 50,00 in and marks the sale with it. "P" on the sale then reopens the pair;
// a write refused in the middle of it leaves the file as it was (the sale
// and receivable paid, no row moved, no new money). Done again with the
// reversal declined, and the sale marked once more with no posting, the
// instalment's money stays in the books once.
TEST_F(EarlierAccountsLinking, AReopenedPairFailingInTheMiddleWritesNothing) {
    constexpr qint64 kClient = 42, kOrder = 12;
    clientWithClosedOrder(kClient, kOrder);
    const QDate day = today.addDays(-20);
    qint64 sale = 0, pending = 0;
    for (int n = 1; n <= 2; ++n) {
        const qint64 s = db().insert("Fiados", {{"CodOs", kOrder},
                                                {"CodCliente", kClient},
                                                {"Data", PtBr::toDbDate(day)},
                                                {"Valor", 50.0},
                                                {"Vencimento", PtBr::toDbDate(today.addDays(n))},
                                                {"Pago", 0}});
        ASSERT_TRUE(Books::LancaNoLivro(db(), posting(Books::Book::ContaFiado, day, 5000,
                                                      Books::Direction::In,
                                                      PostingTexts::customAccountDebit(kOrder, n),
                                                      kClient))
                        .ok);
        const qint64 r = db().insert(
            "ContasReceber",
            {{"Data", PtBr::toDbDate(day)},
             {"Descricao",
              PostingTexts::customPending(QStringLiteral("TRANSPORTES ALFA"), kOrder, n)},
             {"Valor", 50.0},
             {"Vencimento", PtBr::toDbDate(today.addDays(n))},
             {"Pago", 0}});
        if (n == 1) sale = s, pending = r;
    }
    ASSERT_TRUE(db().exec("UPDATE Fiados SET Valor = 55 WHERE Codigo = ?", {sale}));
    ASSERT_TRUE(db().exec("PRAGMA user_version = 0"));
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db()).ok);
    const auto paymentOf = [&](const char* table, qint64 code) {
        return number(QStringLiteral("SELECT IFNULL(CodPagamento, 0) FROM %1 WHERE Codigo = ?")
                          .arg(QLatin1String(table)),
                      {code});
    };
    ASSERT_EQ(paymentOf("Fiados", sale), paymentOf("ContasReceber", pending));

    settle(Table::Receber, pending, QStringLiteral("50,00"));
    ASSERT_EQ(cashCents("Entrada"), 5000);
    EXPECT_EQ(number("SELECT Pago FROM Fiados WHERE Codigo = ?", {sale}), 1);
    Forms::discardAll();
    boxes.clear();

    // Every row of every table that carries a payment, as it stands.
    const auto snapshot = [&] {
        QStringList out;
        for (const char* t : {"Caixa", "Banco1", "Banco2", "ContaFiado", "Cheques", "Fiados",
                              "ContasReceber", "ContasPagar"})
            for (const QVariantList& r :
                 db().rows(QStringLiteral("SELECT Codigo, IFNULL(CodPagamento, 0), IFNULL(Pago, "
                                          "0) FROM %1 ORDER BY Codigo")
                               .arg(QLatin1String(t))))
                out << QStringLiteral("%1 %2 %3 %4")
                           .arg(QLatin1String(t), r.value(0).toString(), r.value(1).toString(),
                                r.value(2).toString());
        for (const QVariantList& r :
             db().rows(QStringLiteral("SELECT Codigo, IFNULL(CodOs, 0), IFNULL(Tipo, 0) FROM "
                                      "Pagamentos ORDER BY Codigo")))
            out << QStringLiteral("Pagamentos %1 %2 %3")
                       .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString());
        return out;
    };
    const auto pressOnSale = [&] {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviFiados*>(Forms::show(QStringLiteral("frmMoviFiados")));
        ASSERT_NE(f, nullptr);
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);  // Todas
        ctl<QPushButton>(f, "btnTodos")->click();
        pressKeyOnRow(ctl<ListView>(f, "Lista"), sale);
    };
    const QString reversal = QStringLiteral(
        "Este pagamento foi lançado no Livro Caixa em %1 (R$ 50,00). Lançar o estorno?")
                                 .arg(PtBr::date(today));
    const QStringList before = snapshot();
    ASSERT_TRUE(db().exec("CREATE TRIGGER refuse BEFORE UPDATE ON ContasReceber BEGIN SELECT "
                          "RAISE(ABORT, 'recusado'); END"));
    boxes.answer(MsgResult::Yes).answer(MsgResult::OK);
    pressOnSale();
    EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(boxes.texts().value(0), reversal);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(cashCents("Entrada") - cashCents("Saida"), 5000);
    Forms::discardAll();
    boxes.clear();

    ASSERT_TRUE(db().exec("DROP TRIGGER refuse"));
    boxes.answer(MsgResult::No);
    pressOnSale();
    EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(number("SELECT Pago FROM Fiados WHERE Codigo = ?", {sale}), 0);
    EXPECT_EQ(number("SELECT Pago FROM ContasReceber WHERE Codigo = ?", {pending}), 0);
    Forms::discardAll();
    boxes.clear();
    // Marked again without posting: the instalment's 50,00 stands once.
    boxes.answer(MsgResult::No);
    pressOnSale();
    EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(number("SELECT Pago FROM Fiados WHERE Codigo = ?", {sale}), 1);
    EXPECT_EQ(cashCents("Entrada") - cashCents("Saida"), 5000);
    for (const char* t : {"Caixa", "Banco1", "Banco2", "ContaFiado", "Cheques", "Fiados",
                          "ContasReceber", "ContasPagar"})
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CodPagamento IS NOT NULL "
                                        "AND CodPagamento NOT IN (SELECT Codigo FROM Pagamentos)")
                             .arg(QLatin1String(t))),
                  0)
            << t;
}

}  // namespace

// ==========================================================================
// Earlier orders whose money the first start's figure once read wrong: built
// row by row as the earlier version wrote them, upgraded by the real first
// start, worked through the real windows with every question at its default,
// and judged by the books read back with plain SQL.
namespace {

class EarlierLinkingOrders : public EarlierOrderMoney {
  protected:
    // The order's total as its closing left it.
    void orderTotal(qint64 cents) {
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = ? WHERE Codigo = ?",
                              {PtBr::fromCents(cents), kOrder}));
    }
    // Booklet instalment `number` of `cents`, open.
    qint64 instalment(int number, qint64 cents) {
        return receivable(PostingTexts::bookletInstalment(kOrder, number), cents, closed,
                          today.addDays(30 * number));
    }
    // The receivable `row` written a second time, every field alike (a
    // second click on the earlier version's save).
    qint64 writtenTwice(qint64 row) {
        Database::Values v;
        for (const char* field : {"Data", "Descricao", "Valor", "Vencimento", "CodOs"})
            v.push_back({QString::fromLatin1(field),
                         db().scalar(QStringLiteral("SELECT %1 FROM ContasReceber WHERE Codigo = ?")
                                         .arg(QLatin1String(field)),
                                     {row})});
        v.push_back({QStringLiteral("Pago"), 0});
        return add("ContasReceber", v);
    }
    // "P" on the receivable in Contas a Receber, every due date listed: a
    // paid one reopened (a reversal offered answered at its default), an
    // open one's settling dialog saved as it opens (in full, today).
    void pressListed(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        ASSERT_NE(f, nullptr);
        const auto dates = f->findChildren<QDateEdit*>();
        ASSERT_GE(dates.size(), 2);
        dates[0]->setDate(QDate(2000, 1, 1));
        dates[1]->setDate(QDate(2099, 12, 31));
        click(f, "btnPreenche");
        ASSERT_NO_FATAL_FAILURE(pressKeyOnRow(f->list(Accounts::Table::Receber), receivable));
        if (auto* d = qobject_cast<frmMoviContasPRBaixa*>(Forms::find("frmMoviContasPRBaixa"))) {
            type(d, "txtVencimento", PtBr::date(today));
            click(d, "btnSalvar");
        }
        Forms::discardAll();
    }
};

// ---------------------------------------------------------------------------
// A day stored in another of its forms. The earlier version's settlement in
// full of a remainder wrote its day of payment as a bare "2025-06-05" while
// the book's entry of it holds "2025-06-05 00:00:00": the same day, which the
// program reads in either form. A booklet of three instalments of 100,00
// (300,00), each settled in part by the earlier version into the cash book:
// 01 kept 80,00 (remainder A of 20,00, later settled in full into the cash
// book), 02 kept 30,00 on A's day of payment (remainder B of 70,00, written
// twice: C, alike in every field) and 03 kept 5,00 (remainder E of 95,00).
// The order owes B and E, 165,00: C is B written twice, as only one
// settlement left 70,00. Settling B, C and E at the defaults brings in
// 165,00 (the question of C, alike to B received, at its default No leaves
// C open), whichever form each day is stored in. (With the bare day the
// first start once compared the stored texts of the two days, so it did not
// count A's entry as its settlement in full, read A as settled in part
// leaving B, and so C as a remainder of its own: 235,00 came in, C's 70,00
// twice.)
struct DayForm {
    const char* name;
    const char* paidDay;  // A's DataPagto as stored ("%1" the day)
};

class EarlierLinkingDayForms : public EarlierLinkingOrders,
                               public ::testing::WithParamInterface<DayForm> {
  protected:
    void walk(const DayForm& form) {
        SCOPED_TRACE(form.name);
        ASSERT_NO_FATAL_FAILURE(orderTotal(30000));
        const qint64 one = instalment(1, 10000);
        const qint64 two = instalment(2, 10000);
        const qint64 three = instalment(3, 10000);
        const qint64 a =
            settledInPart(one, 8000, closed.addDays(5), Books::Book::Caixa, today.addDays(6));
        ASSERT_TRUE(db().exec(
            "UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
            {QString::fromLatin1(form.paidDay).arg(partDay.toString(QStringLiteral("yyyy-MM-dd"))),
             a}));
        ASSERT_NO_FATAL_FAILURE(
            book(Books::Book::Caixa, partDay, 2000, PostingTexts::partialRemainder(kOrder)));
        const qint64 b = settledInPart(two, 3000, partDay, Books::Book::Caixa, today.addDays(5));
        const qint64 c = writtenTwice(b);
        const qint64 e =
            settledInPart(three, 500, partDay.addDays(3), Books::Book::Caixa, today.addDays(7));
        ASSERT_NO_FATAL_FAILURE(firstStart());

        settle(b);
        judge("remainder B settled", 7000);
        settle(c);
        settle(e);
        judge("B, C and E settled at the defaults", 16500);
        EXPECT_FALSE(paid("ContasReceber", c)) << op_->said().toStdString();
    }
};

TEST_P(EarlierLinkingDayForms, ARemainderWrittenTwiceBesideASettlementInFullIsACopy) {
    walk(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Days, EarlierLinkingDayForms,
                         ::testing::Values(DayForm{"BothWithTheTime", "%1 00:00:00"},
                                           DayForm{"DayOfPaymentBare", "%1"}),
                         [](const ::testing::TestParamInfo<DayForm>& i) {
                             return std::string(i.param.name);
                         });

// ---------------------------------------------------------------------------
// One of two real remainders alike typed down by hand. A booklet of two
// instalments of 100,00 (200,00), each settled in part by the earlier
// version (30,00 taken with no book ticked): 01 on one day, 02 five days
// later, each leaving a remainder of 70,00 due on one day; in one case the
// second remainder's day was retyped in "Alterar" onto the first's, so the
// two are alike in every stored field. The first start counts both (two
// settlements left 70,00 each): the order owes 140,00. Remainder 1 is typed
// down to 20,00 in "Alterar" (50,00 written off: the order owes 90,00), both
// remainders are settled (90,00 in), and then instalment 01, settled before
// the upgrade, is reopened and settled again: the order has all it owes, so
// its settling asks "… Lançar novamente?" and at the default No brings
// nothing: 90,00 in, whether the two remainders are alike in every field or
// not. (Alike, the typing down once forgave nothing: what the instalment
// owed was read as the larger of the two rows, the other remainder's 70,00,
// as if one were the other written twice, so instalment 01's 30,00 came in
// again without a question: 120,00.)
class EarlierLinkingForgivenTwins : public EarlierLinkingOrders,
                                    public ::testing::WithParamInterface<bool> {
  protected:
    // Remainder 1 typed down to 20,00 (the order then owes 90,00), or
    // deleted in "Excluir" (70,00).
    void walk(bool alike, bool deleted) {
        SCOPED_TRACE(std::string(alike ? "the second remainder's day retyped onto the first's"
                                       : "the remainders of two days") +
                     (deleted ? ", remainder 1 deleted" : ", remainder 1 typed down"));
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        ASSERT_NO_FATAL_FAILURE(orderTotal(20000));
        const qint64 one = instalment(1, 10000);
        const qint64 two = instalment(2, 10000);
        const QDate due = today.addDays(5);
        const qint64 first = settledInPart(one, 3000, partDay, std::nullopt, due);
        const qint64 second = settledInPart(two, 3000, partDay.addDays(5), std::nullopt, due);
        if (alike) {
            ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                                  {PtBr::toDbDate(partDay), second}));
        }
        ASSERT_NO_FATAL_FAILURE(firstStart());

        const qint64 owes = deleted ? 7000 : 9000;
        if (deleted) {
            ASSERT_NO_FATAL_FAILURE(deleteReceivable(first));
            Forms::discardAll();
        } else {
            ASSERT_NO_FATAL_FAILURE(typeOver(first, QStringLiteral("20,00")));
            Forms::discardAll();
            settle(first);
        }
        settle(second);
        judge("what is left of the remainders settled", owes);
        ASSERT_NO_FATAL_FAILURE(pressListed(one));
        ASSERT_FALSE(paid("ContasReceber", one)) << op_->said().toStdString();
        ASSERT_NO_FATAL_FAILURE(pressListed(one));
        judge("instalment 01 reopened and settled again at the defaults", owes);
    }
};

// Rows: the remainders of two days (ApartFromAnother), or the second's day
// retyped onto the first's (BesideARealTwin); each typed down, then deleted.
TEST_P(EarlierLinkingForgivenTwins, ARemainderForgivenByHandForgivesItsPart) {
    for (const bool deleted : {false, true}) ASSERT_NO_FATAL_FAILURE(walk(GetParam(), deleted));
}

INSTANTIATE_TEST_SUITE_P(Days, EarlierLinkingForgivenTwins, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "BesideARealTwin" : "ApartFromAnother");
                         });

// ---------------------------------------------------------------------------
// A booklet instalment deleted by the earlier version. A booklet of three
// instalments of 100,00 (300,00): 01 settled in full with no book ticked,
// 03 settled in part (50,00 into the cash book), its remainder B of 50,00
// written twice (C, alike in every field); 02 open, or deleted by hand in
// the earlier version (forgiven). What each instalment asked is 100,00
// either way: the numbers run to 03, and 01 kept 100,00. With 02 open the
// first start reads 01 as settled in full, so only 03's settlement left a
// remainder, and C is B written twice: the order owes 150,00 (02 and B),
// and settling B, C and 02 at the defaults brings that (the question of C
// at its default No leaves it open). With 02 deleted the order owes B
// alone: settling B and C brings 50,00 (C, asked about at once as B
// written twice and as beyond the order's figure, brings nothing at the
// default No). (The first start once took the instalment's share as the total over
// the two rows left, 150,00, read 01 as settled in part leaving 50,00, and
// so C as a remainder of its own: settling B and C brought 100,00.)
class EarlierLinkingForgivenCopies : public EarlierLinkingOrders,
                                     public ::testing::WithParamInterface<bool> {
  protected:
    void walk(bool deleted) {
        SCOPED_TRACE(deleted ? "instalment 02 deleted" : "instalment 02 open");
        ASSERT_NO_FATAL_FAILURE(orderTotal(30000));
        const qint64 one = instalment(1, 10000);
        const qint64 two = instalment(2, 10000);
        const qint64 three = instalment(3, 10000);
        ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                              {PtBr::toDbDate(closed.addDays(3)), one}));
        const qint64 b = settledInPart(three, 5000, partDay, Books::Book::Caixa, today.addDays(5));
        const qint64 c = writtenTwice(b);
        if (deleted) {
            ASSERT_TRUE(db().exec("DELETE FROM ContasReceber WHERE Codigo = ?", {two}));
        }
        ASSERT_NO_FATAL_FAILURE(firstStart());

        settle(b);
        settle(c);
        if (!deleted) {
            ASSERT_NO_FATAL_FAILURE(pressListed(two));
        }
        judge("every row settled at the defaults", deleted ? 5000 : 15000);
        // Beyond the order's figure the default No closes C with nothing
        // brought in, as it does any row there; within it, C stays open.
        EXPECT_EQ(paid("ContasReceber", c), deleted) << op_->said().toStdString();
    }
};

// Rows: instalment 02 open, or deleted by hand in the earlier version.
TEST_P(EarlierLinkingForgivenCopies, ARemainderWrittenTwiceBesideAnInstalmentSettledInFullIsACopy) {
    ASSERT_NO_FATAL_FAILURE(walk(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Instalments, EarlierLinkingForgivenCopies, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "AnotherDeleted" : "AnotherOpen");
                         });

}  // namespace

// ==========================================================================
// A cheque of an earlier version's file and its receivable, which the linking
// leaves apart when they disagree in amount: the same money must not come in
// twice. Figures read back in cents with plain SQL.
namespace {

constexpr qint64 kClient = 42;
constexpr qint64 kOrder = 12;

class EarlierChequeLinking : public FinanceFixture {
  protected:
    void SetUp() override {
        FinanceFixture::SetUp();
        ASSERT_TRUE(db().exec("INSERT INTO Clientes (Codigo, Nome) VALUES (?, ?)",
                              {kClient, QStringLiteral("TRANSPORTES ALFA")}));
        ASSERT_TRUE(
            db().exec("INSERT INTO OrdemServico (Codigo, CodCliente, EmAberto, Pago) VALUES "
                      "(?, ?, 0, 0)",
                      {kOrder, kClient}));
    }

    qint64 cents(const QString& sql, const QVariantList& values = {}) {
        return PtBr::toCents(db().scalar(sql, values).toDouble());
    }

    // A cheque of the order as a version before payment codes wrote it: no
    // payment, its receivable "CHEQUE CÓD 0001/0012-00" beside it.
    struct OldCheque {
        qint64 cheque = 0;
        qint64 receivable = 0;
    };
    OldCheque oldCheque(qint64 chequeCents, qint64 receivableCents) {
        OldCheque c;
        c.cheque = db().insert("Cheques", {{"CodOs", kOrder},
                                           {"Data", PtBr::toDbDate(today)},
                                           {"Banco", "BRADESCO"},
                                           {"Valor", PtBr::fromCents(chequeCents)},
                                           {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                                           {"Pago", ReceivedCheques::NotCleared}});
        EXPECT_GT(c.cheque, 0);
        c.receivable = db().insert("ContasReceber",
                                   {{"Data", PtBr::toDbDate(today)},
                                    {"Descricao", PostingTexts::postDatedCheque(c.cheque, kOrder)},
                                    {"Valor", PtBr::fromCents(receivableCents)},
                                    {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                                    {"Pago", 0},
                                    {"CodOs", kOrder}});
        EXPECT_GT(c.receivable, 0);
        return c;
    }
    // The earlier file's first start: the rows written so far are linked.
    void upgrade() {
        ASSERT_TRUE(db().exec("PRAGMA user_version = 0"));
        ASSERT_TRUE(PaymentLinks::linkEarlierRows(db()).ok);
    }
};

// A cheque whose receivable no longer agrees with it in amount (lowered by
// hand before payment codes): clearing the cheque brings its 120,00 in, and
// the receivable, which names the cheque by its code, must not bring its
// 100,00 in again without a question (220,00 in the cash book for a 120,00
// cheque). Cleared, the cheque's payment is whole, so its receivable is paid
// with it and a settlement of it is refused, or asks before posting again.
TEST_F(EarlierChequeLinking, AChequeAndItsDisagreeingReceivableBringItsMoneyInOnce) {
    const OldCheque c = oldCheque(12000, 10000);
    upgrade();
    const auto cheque = ReceivedCheques::find(db(), c.cheque);
    ASSERT_TRUE(cheque);
    ASSERT_TRUE(ReceivedCheques::toggleCleared(db(), *cheque, true, today, false));
    ASSERT_EQ(cents("SELECT IFNULL(SUM(Entrada), 0) FROM Caixa"), 12000);

    // The settling dialog asks "... Lançar novamente?" only when this says so.
    const auto asked = Accounts::postedBefore(db(), c.receivable, 10000);
    Accounts::Settlement s;
    s.receivable = c.receivable;
    s.paymentDate = today;
    s.postAgain = false;
    const Accounts::SettleOutcome done = Accounts::Settle(db(), s);
    if (!done.ok) {
        EXPECT_EQ(done.error, Accounts::kContaJaPaga);
    }
    EXPECT_TRUE(asked.has_value() || cents("SELECT IFNULL(SUM(Entrada), 0) FROM Caixa") <= 12000)
        << "cash book: " << cents("SELECT IFNULL(SUM(Entrada), 0) FROM Caixa")
        << " cents for a 12000-cent cheque, with no question asked";
}

}  // namespace
