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
#include "finance/EarlierOrderMoney.h"
#include "platform/ListTexts.h"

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

class EarlierReview : public EarlierOrderMoney {};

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

TEST_F(EarlierReview, ARemainderWrittenTwiceOnADayWithASettlementInFullComesInOnce) {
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

TEST_F(EarlierReview, RemaindersWithUnreadableDaysAreNotTakenForCopies) {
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

TEST_F(EarlierReview, RemaindersLeftApartByTheReleaseBeforeAreBothOwed) {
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

TEST_F(EarlierReview, RemaindersWhoseSettledRowsWereDeletedAreBothOwed) {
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

TEST_F(EarlierReview, APendingReceivableWhoseDueDateWasRetypedIsCountedOnce) {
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

TEST_F(EarlierReview, AnInstalmentWhoseHalvesTheReleaseBeforeLeftApartComesInOnce) {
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

class EarlierRaise : public EarlierReview, public ::testing::WithParamInterface<RaiseCase> {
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

TEST_F(EarlierReview, MoneyPostedAgainAndReversedLeavesNoInstalmentShort) {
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

TEST_F(EarlierReview, AChequeClearedAfterMoneyPostedAgainBringsItsMoney) {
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

TEST_F(EarlierReview, MarkingASaleCreditsTheAccountNoMoreThanCameIn) {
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
