// Orders of an earlier version's file whose first start or whose windows
// count money wrongly: built row by row as the earlier version wrote them,
// upgraded by the real first start, worked through the real windows with
// every question at its default, and judged by the books read back with
// plain SQL against the sound figure (what the order's documents, as they
// stood at the first start, still left owed).
#include "finance/EarlierOrderMoney.h"
#include "platform/ListTexts.h"
#include "shell/StartUp.h"

namespace {

class SeniorReview4 : public EarlierOrderMoney {
  protected:
    qint64 booklet(int n) {
        return receivable(PostingTexts::bookletInstalment(kOrder, n), 10000, closed,
                          today.addDays(-30), true);
    }

    const QDate laterDay = today.addDays(-20);
};

// ---------------------------------------------------------------------------
// Two booklet instalments of 100,00, each settled in part on one day by the
// earlier version (40,00 into the cash book, 30,00 into Banco 01), their
// remainders of 60,00 and 70,00 due on one day; the operator then deleted
// the two paid booklet rows ("Excluir"), and the earlier version later
// settled the first remainder in full (60,00 into the cash book). The
// second remainder, 70,00, is what the order still owes: it is no copy of
// anything (no row of its amount, and a settled remainder of another amount
// beside it). With no settlement of its day left to count, a first start
// that took any open row beside a settled one of its day and due date for a
// copy never brought the 70,00 in at the defaults.

TEST_F(SeniorReview4, ARemainderBesideASettledOneOfAnotherAmountIsNoCopy) {
    const qint64 first = booklet(1);
    const qint64 second = booklet(2);
    const QDate remainderDue = today.addDays(5);
    const qint64 rest1 = settledInPart(first, 4000, partDay, Books::Book::Caixa, remainderDue);
    const qint64 rest2 = settledInPart(second, 3000, partDay, Books::Book::Banco1, remainderDue);
    ASSERT_TRUE(db().exec("DELETE FROM ContasReceber WHERE Codigo IN (?, ?)", {first, second}));
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(laterDay), rest1}));
    book(Books::Book::Caixa, laterDay, 6000, PostingTexts::partialRemainder(kOrder));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settle(rest2);
    judge("the second remainder settled at the defaults", 7000);
    EXPECT_TRUE(paid("ContasReceber", rest2));
}

// ---------------------------------------------------------------------------
// Remainders the stored rows cannot tell apart. A remainder written twice (a
// save clicked twice) and two real remainders of one amount whose days came
// to be one are the same rows: order, text, day, due date and amount. The
// first start reads each such set one way (its figure); the start-up names
// the set, and settling the second row after the first asks, naming the
// first, so the operator's answer, not a guess, decides: a real remainder
// answered Yes comes in, a copy answered No brings nothing and stays open
// for "Excluir".

class RemaindersAlike : public SeniorReview4 {
  protected:
    // The start-up log names the rows `first` and `second` as remainders
    // alike, in one line.
    void named(qint64 first, qint64 second) {
        const QString codes = QStringLiteral("registros %1 e %2")
                                  .arg(first, 4, 10, QLatin1Char('0'))
                                  .arg(second, 4, 10, QLatin1Char('0'));
        const QStringList lines = StartUp::unusableRows(false);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const QString& l) {
                                    return l.startsWith(QStringLiteral("Restos iguais")) &&
                                           l.contains(codes);
                                }))
            << lines.join('\n').toStdString();
    }
    // The question of the second row named the first.
    void askedNaming(qint64 first) {
        EXPECT_TRUE(op_->saw(QStringLiteral("igual ao resto %1, já recebido")
                                 .arg(first, 4, 10, QLatin1Char('0'))
                                 .toUtf8()
                                 .constData()))
            << op_->said().toStdString();
    }
};

// Two booklet instalments of 100,00. On one day the earlier version settled
// the first in part (40,00 into the cash book), its save clicked twice, so
// the remainder of 60,00 is written twice, and settled the second in full:
// with no book ticked, or into the cash book in an order where it also
// settled a third instalment in part on a later day and the operator
// deleted that remainder (forgiven). The order owes 60,00 once; the first
// start counts both rows (the day's two settlements, or the settlement in
// part with no remainder, leave room for them), so settling the copy asks:
// answered No, nothing more comes in and the copy stays open.
struct WrittenTwice {
    const char* name;
    bool forgivenElsewhere;  // else the second settled in full with no book
};

class RemaindersWrittenTwice : public RemaindersAlike,
                               public ::testing::WithParamInterface<WrittenTwice> {};

TEST_P(RemaindersWrittenTwice, ComeInOnceWhenTheOperatorSaysTheSecondIsTheSame) {
    const qint64 first = booklet(1);
    const qint64 second = booklet(2);
    const QDate remainderDue = today.addDays(5);
    const qint64 rest = settledInPart(first, 4000, partDay, Books::Book::Caixa, remainderDue);
    const qint64 copy = receivable(PostingTexts::partialRemainder(kOrder), 6000, partDay,
                                   remainderDue, true);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(partDay), second}));
    if (GetParam().forgivenElsewhere) {
        book(Books::Book::Caixa, partDay, 10000, PostingTexts::bookletInstalment(kOrder, 2));
        const qint64 forgiven =
            settledInPart(booklet(3), 3000, laterDay, Books::Book::Caixa, today.addDays(8));
        ASSERT_TRUE(db().exec("DELETE FROM ContasReceber WHERE Codigo = ?", {forgiven}));
    }
    ASSERT_NO_FATAL_FAILURE(firstStart());
    named(rest, copy);

    settle(rest);
    judge("the remainder settled", 6000);
    EXPECT_FALSE(op_->saw("igual ao resto")) << "the first of the two asks nothing";
    op_->answer("igual ao resto", MsgResult::No);
    settle(copy);
    askedNaming(rest);
    judge("its copy's settling answered No", 6000);
    EXPECT_FALSE(paid("ContasReceber", copy));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RemaindersWrittenTwice,
    ::testing::Values(WrittenTwice{"BesideASettlementInFullOffTheBooks", false},
                      WrittenTwice{"InAnOrderWithAForgivenRemainder", true}),
    [](const ::testing::TestParamInfo<WrittenTwice>& info) { return info.param.name; });

// Two booklet instalments of 100,00, each settled in part for 40,00 into the
// cash book on two days, each remainder of 60,00 due on one day; the
// operator then retyped the second remainder's day onto the first's. The
// order owes both, 120,00. The first start reads them as one written twice
// (one settlement of their day), so the second goes beyond the order's
// figure: its question names the first, and answered Yes the 60,00 comes in.
TEST_F(RemaindersAlike, ARealOneWhoseDayWasRetypedOntoAnothersComesInAnsweredYes) {
    const qint64 first = booklet(1);
    const qint64 second = booklet(2);
    const QDate remainderDue = today.addDays(5);
    const qint64 rest1 = settledInPart(first, 4000, partDay, Books::Book::Caixa, remainderDue);
    const qint64 rest2 = settledInPart(second, 4000, laterDay, Books::Book::Caixa, remainderDue);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(partDay), rest2}));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    named(rest1, rest2);

    settle(rest1);
    judge("the first remainder settled", 6000);
    op_->answer("igual ao resto", MsgResult::Yes);
    settle(rest2);
    askedNaming(rest1);
    judge("the second remainder's settling answered Yes", 12000);
    EXPECT_TRUE(paid("ContasReceber", rest2));
}

// ---------------------------------------------------------------------------
// A custom plan's row sold on the client's account for 100,00 (sale, debit
// "… PARCELA 01", pending receivable "… Nº 0012-01"), the pending receivable
// written twice by the earlier version (a second with no sale of its own),
// and one of the two settled in full by it (100,00 into the cash book,
// "PAGAMENTO: …" crediting the account). The client owes nothing. The file
// was linked by the release before (user_version 2), which left each pending
// receivable in a payment of its own of no order, the settled one's entries
// with it, and the sale of no payment. The order's documents leave nothing
// owed: marking the sale and settling the open row, every question at its
// default, bring nothing in, as they do in the same file never linked. A
// first start that joined the sale to the first held payment of its order,
// due date and amount only left the other held row a payment of no order,
// outside the order's figure: when the open copy is the first, marking the
// sale brings the 100,00 in again; when the settled row is the first, the
// sale is told its payment is in the cash book (right), but the open copy,
// settled, brings the 100,00 in again with no question.

TEST_F(SeniorReview4, ASaleJoinsThePendingReceivableThatWasSettledNotItsCopy) {
    for (const bool firstSettled : {true, false}) {
        SCOPED_TRACE(firstSettled ? "the first row settled" : "the second row settled");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        const QDate due = today.addDays(2);
        const PlanRow row = creditRow(10000, closed, 1, due);
        const qint64 copy = receivable(pendingText(1), 10000, closed, due);
        const qint64 settled = firstSettled ? row.pending : copy;
        const qint64 open = firstSettled ? copy : row.pending;
        ASSERT_NO_FATAL_FAILURE(settledByEarlierVersion(settled, 10000, partDay));
        // As the release before left the file.
        for (const char* t :
             {"Caixa", "Banco1", "Banco2", "ContasReceber", "Cheques", "Fiados", "ContaFiado"})
            ASSERT_TRUE(db().exec(
                QStringLiteral("UPDATE %1 SET CodPagamento = NULL").arg(QLatin1String(t))));
        const auto ownPayment = [&](qint64 receivable) {
            const qint64 payment = add("Pagamentos", {{"Data", PtBr::toDbDate(closed)},
                                                      {"Tipo", int(Payments::Kind::Receivable)}});
            EXPECT_TRUE(db().exec("UPDATE ContasReceber SET CodPagamento = ? WHERE Codigo = ?",
                                  {payment, receivable}));
            return payment;
        };
        ownPayment(open);
        const qint64 paidPayment = ownPayment(settled);
        ASSERT_TRUE(db().exec("UPDATE Caixa SET CodPagamento = ?, CodReceber = ?",
                              {paidPayment, settled}));
        ASSERT_TRUE(db().exec("UPDATE ContaFiado SET CodPagamento = ? WHERE Descricao LIKE "
                              "'PAGAMENTO:%'",
                              {paidPayment}));
        ASSERT_TRUE(db().exec("PRAGMA user_version = 2"));
        ASSERT_TRUE(PaymentLinks::linkEarlierRows(db()).ok);
        upgradedAt_ = booksCents();
        noteBooks();

        pressOnSale(row.sale);
        Forms::discardAll();
        judge("the sale marked at the defaults", 0);
        if (!paid("ContasReceber", open)) settle(open);
        judge("the open row settled at the defaults", 0);
        Forms::discardAll();
    }
}

// ---------------------------------------------------------------------------
// A custom plan of two rows sold on the client's account: 100,00 due in two
// days and 50,00 due in twenty, each a sale, its account debit and its
// pending receivable. In the earlier version the operator retyped the second
// pending receivable's due date in "Alterar" (onto the first's, or onto a
// day of no row). Nothing is settled: the order owes 150,00. Settling the
// two receivables and marking the sales left open, every question at its
// default, brings in 150,00.

TEST_F(SeniorReview4, ASecondPendingReceivableWhoseDueDateWasRetypedIsCountedOnce) {
    const QDate firstDue = today.addDays(2);
    const QDate secondDue = today.addDays(20);
    for (const QDate& retyped : {firstDue, today.addDays(9)}) {
        SCOPED_TRACE(retyped == firstDue ? "onto the first's" : "onto a day of no row");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        const PlanRow first = creditRow(10000, closed, 1, firstDue);
        const PlanRow second = creditRow(5000, closed, 2, secondDue);
        ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Vencimento = ? WHERE Codigo = ?",
                              {PtBr::toDbDate(retyped), second.pending}));
        ASSERT_NO_FATAL_FAILURE(firstStart());

        settle(first.pending);
        settle(second.pending);
        judge("the two receivables settled", 15000);
        for (const qint64 sale : {first.sale, second.sale})
            if (!paid("Fiados", sale)) {
                pressOnSale(sale);
                Forms::discardAll();
            }
        judge("the sales left open marked at the defaults", 15000);
    }
}

}  // namespace
