// Remainders of settlements in part in an earlier version's data file: the
// first start matches each settlement in part with the remainder it left,
// never guesses which instalment an unmatched remainder came from (it is a
// document of its own), and counts each once in its order's figure. Built row
// by row as the earlier version wrote them, upgraded by the real first
// start, worked through the real windows and judged by the books read back
// with plain SQL against what the order's documents still left owed.
#include <functional>

#include "finance/EarlierOrderMoney.h"
#include "finance/OlderFileFixture.h"
#include "platform/ListTexts.h"
#include "shell/StartUp.h"

// ==========================================================================
// Orders of an earlier version's file whose first start or whose windows
// count money wrongly: built row by row as the earlier version wrote them,
// upgraded by the real first start, worked through the real windows with
// every question at its default, and judged by the books read back with plain
// SQL against the sound figure (what the order's documents, as they stood at
// the first start, still left owed).
namespace {

class EarlierRemainders : public EarlierOrderMoney {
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

TEST_F(EarlierRemainders, ARemainderBesideASettledOneOfAnotherAmountIsNoCopy) {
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

class RemaindersAlike : public EarlierRemainders {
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

TEST_F(EarlierRemainders, ASaleJoinsThePendingReceivableThatWasSettledNotItsCopy) {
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

TEST_F(EarlierRemainders, ASecondPendingReceivableWhoseDueDateWasRetypedIsCountedOnce) {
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

// ==========================================================================
// Earlier orders in rare shapes of remainders, each at its fewest rows and
// actions and worked through the real windows with every question at its
// default. The order's money is judged as a whole: what came into the books
// for it since the first start, read back with plain SQL, against what its
// documents left owed.
namespace {

class EarlierRareRemainders : public EarlierOrderMoney {
  protected:
    const QDate start = today.addDays(-200);
    // Two pairs of remainders alike with one copy between them (below).
    void twoPairsOfAlikeRemainders(bool copiedPairFirst);
};

// ---------------------------------------------------------------------------
// A custom plan of three sales of 100,00. Instalment 01 settled in part for
// 40,00 into the cash book; its remainder of 60,00 had its day retyped in
// "Alterar" and was written twice (the save clicked twice), then settled in
// part again for 25,00 into Banco 01, which left a remainder of 35,00.
// Instalment 02 settled in part for 25,00 into Banco 02, 75,00 left;
// instalment 03 in part with no book for 25,00, its remainder typed down to
// 70,00. The order owes 35,00 + 75,00 + 70,00 = 180,00: the open copy of
// 60,00 stands for what its settled twin stood at, not for more money.
// Marking the three sales brings in 180,00, and beyond it "… Lançar
// novamente?" is asked (answered No).

struct RetypedDay {
    int shift;  // the remainder's day retyped to its settlement's day plus this
    const char* name;
};
void PrintTo(const RetypedDay& c, std::ostream* os) { *os << c.name; }

class CopyOfARetypedRemainder : public EarlierRareRemainders,
                                public ::testing::WithParamInterface<RetypedDay> {};

TEST_P(CopyOfARetypedRemainder, MarkingTheSalesBringsWhatWasOwed) {
    const QDate on = start.addDays(13);
    const QDate partDay = start.addDays(5);
    const PlanRow one = creditRow(10000, start, 1, start.addMonths(1));
    const PlanRow two = creditRow(10000, start, 2, start.addMonths(2));
    const PlanRow three = creditRow(10000, start, 3, start.addMonths(3));
    const PlanRow four = creditRow(10000, start, 4, start.addMonths(4));

    const qint64 rest = settledInPart(one.pending, 4000, on, Books::Book::Caixa, on.addDays(30));
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(on.addDays(GetParam().shift)), rest}));
    // Written twice: every field alike.
    ASSERT_TRUE(db().exec(
        "INSERT INTO ContasReceber (Data, Descricao, Valor, Vencimento, Pago, CodOs) SELECT Data, "
        "Descricao, Valor, Vencimento, 0, CodOs FROM ContasReceber WHERE Codigo = ?",
        {rest}));
    settledInPart(rest, 2500, partDay.addDays(25), Books::Book::Banco1);
    settledInPart(two.pending, 2500, partDay, Books::Book::Banco2, partDay.addDays(30));
    const qint64 deleted = settledInPart(three.pending, 9000, on.addDays(-1), Books::Book::Caixa,
                                         on.addDays(29));
    ASSERT_TRUE(db().exec("DELETE FROM ContasReceber WHERE Codigo = ?", {deleted}));
    const qint64 typed = settledInPart(four.pending, 2500, partDay, std::nullopt,
                                       partDay.addDays(30));
    typedOver(typed, 7000);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    for (const qint64 sale : {four.sale, one.sale, two.sale}) {
        pressOnSale(sale);
        Forms::discardAll();
        EXPECT_LE(orderMoney(), 18000) << op_->said().toStdString() << "\n"
                                       << rowsDump().toStdString();
    }
    judge("the three sales marked", 18000);
    EXPECT_TRUE(op_->saw("novamente")) << op_->said().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Days, CopyOfARetypedRemainder,
                         ::testing::Values(RetypedDay{-1, "DayBefore"}, RetypedDay{1, "DayAfter"},
                                           RetypedDay{12, "TwelveDaysOn"},
                                           RetypedDay{-20, "TwentyDaysBack"},
                                           RetypedDay{-8, "OntoTheOthersDay"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A custom plan of four sales of 100,00, pending receivables 02 and 03
// written twice. Instalment 01 settled in part for 70,00 into Banco 01, its
// remainder typed down to 25,00 and settled; 02 and 03 each settled in part
// for 25,00 with no book on one day, both remainders typed down to 70,00
// (two real remainders alike in every field); 04 settled in part for 40,00
// into Banco 01, its remainder of 60,00 retyped onto that day and written
// twice, then settled in part for 20,00 into Banco 02 (40,00 left). The
// order owes 70,00 + 70,00 + 40,00 = 180,00: the open 60,00 is the copy
// beside its settled twin, the two remainders of 70,00 are the day's two
// settlements. Sales 03 and 01 marked, the 40,00 settled, sale 02 marked:
// 180,00 in; the copy of 02's pending receivable settled in part and its
// remainder settled bring nothing more, asked "… Lançar novamente?".

TEST_F(EarlierRareRemainders, TwoRemaindersOfOneDayAndACopyBesideItsTwinBringWhatWasOwed) {
    const QDate partDay = start.addDays(4);
    const auto copyOf = [&](qint64 code) {
        EXPECT_TRUE(db().exec(
            "INSERT INTO ContasReceber (Data, Descricao, Valor, Vencimento, Pago, CodOs) SELECT "
            "Data, Descricao, Valor, Vencimento, 0, CodOs FROM ContasReceber WHERE Codigo = ?",
            {code}));
        return number("SELECT MAX(Codigo) FROM ContasReceber");
    };
    const PlanRow one = creditRow(10000, start, 1, today.addDays(1));
    const PlanRow two = creditRow(10000, start, 2, today.addDays(2));
    const qint64 twoCopy = copyOf(two.pending);
    const PlanRow three = creditRow(10000, start, 3, today.addDays(3));
    copyOf(three.pending);
    const PlanRow four = creditRow(10000, start, 4, today.addDays(4));
    const QDate on1 = start.addDays(17), on4 = start.addDays(19);
    const qint64 rest1 = settledInPart(one.pending, 7000, on1, Books::Book::Banco1, today.addDays(5));
    typedOver(rest1, 2500);
    settledByEarlierVersion(rest1, 2500, on1.addDays(2));
    for (const qint64 pending : {two.pending, three.pending}) {
        const qint64 rest = settledInPart(pending, 2500, partDay, std::nullopt, today.addDays(6));
        typedOver(rest, 7000);
    }
    const qint64 rest4 = settledInPart(four.pending, 4000, on4, Books::Book::Banco1, today.addDays(7));
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(partDay), rest4}));
    copyOf(rest4);
    const qint64 last = settledInPart(rest4, 2000, partDay.addDays(25), Books::Book::Banco2);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    const auto atMost = [&](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_LE(orderMoney(), 18000) << op_->said().toStdString() << "\n"
                                       << rowsDump().toStdString();
    };
    for (const qint64 sale : {three.sale, one.sale}) {
        pressOnSale(sale);
        Forms::discardAll();
        EXPECT_TRUE(paid("Fiados", sale)) << op_->said().toStdString();
        atMost("a sale marked");
    }
    settleFull(last, today, true);
    Forms::discardAll();
    atMost("the 40,00 settled");
    pressOnSale(two.sale);
    Forms::discardAll();
    judge("sale 02 marked", 18000);

    const qint64 rest = settlePart(twoCopy, QStringLiteral("90,75"));
    Forms::discardAll();
    judge("the copy of 02 settled in part", 18000);
    if (rest > 0) {
        settleFull(rest, today, true);
        Forms::discardAll();
        judge("its remainder settled", 18000);
    }
    EXPECT_TRUE(op_->saw("novamente")) << op_->said().toStdString();
}

// ---------------------------------------------------------------------------
// Four booklet instalments of 90,00. 02 and 03 settled in part for 22,50
// with no book on one day, both remainders typed down to 62,50 (two real
// remainders alike in every field); 04 settled in part for 36,00 into
// Banco 02 the next day, its remainder of 54,00 retyped onto the first day
// and written twice. The order owes 90,00 + 62,50 + 62,50 + 54,00 = 269,00.
// The rows hold two pairs alike and one copy between them: the first start
// read the 62,50 pair as the copy (260,50), so after the remainders were
// settled, booklet 01's 90,00 was asked "… Lançar novamente?" and its
// default brought 89,33. Sound: 90,00, no question.
// The stored rows do not say which pair holds the copy. Three settlements
// in part left three remainders; 04's asked 90,00 and kept 36,00, so its
// remainder is a 54,00, which the first day holds. The other two, of 02 and
// 03, were typed over (67,50 each as written), so their amounts say
// nothing: 62,50 and 62,50 (the 54,00 pair holds the copy: 269,00) fits
// every field as well as 62,50 and 54,00 with 03's due date typed as 04's
// (the 62,50 pair holds it: 260,50), and no book row tells them apart (02
// and 03 were settled with no book). Rows alike that are each a remainder
// of its own were left by settlements alike: the two 62,50 by 02's and 03's
// (one day, 67,50 each, typed down alike), while the one settlement that
// left 54,00 is 04's, so the second 54,00 is the copy, whichever pair was
// entered first. (The booklet's closing wrote the order's total, which
// tells what each instalment asked.)

void EarlierRareRemainders::twoPairsOfAlikeRemainders(bool copiedPairFirst) {
    const QDate partDay = start.addDays(3);
    // The booklet's closing wrote the order's total (4 x 90,00).
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = ? WHERE Codigo = ?",
                          {PtBr::fromCents(36000), kOrder}));
    std::vector<qint64> booklet;
    for (int n = 1; n <= 4; ++n)
        booklet.push_back(receivable(PostingTexts::bookletInstalment(kOrder, n), 9000, start,
                                     today.addDays(n)));
    qint64 copy = 0;
    const auto fourthCopied = [&] {
        const qint64 fourth = settledInPart(booklet[3], 3600, partDay.addDays(1),
                                            Books::Book::Banco2, today.addDays(7));
        ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                              {PtBr::toDbDate(partDay), fourth}));
        ASSERT_TRUE(db().exec("INSERT INTO ContasReceber (Data, Descricao, Valor, "
                              "Vencimento, Pago, CodOs) SELECT Data, Descricao, Valor, "
                              "Vencimento, 0, CodOs FROM ContasReceber WHERE Codigo = ?",
                              {fourth}));
        copy = number("SELECT MAX(Codigo) FROM ContasReceber");
    };
    if (copiedPairFirst) ASSERT_NO_FATAL_FAILURE(fourthCopied());
    std::vector<qint64> rests;
    for (const int n : {1, 2}) {
        rests.push_back(settledInPart(booklet[size_t(n)], 2250, partDay, std::nullopt,
                                      today.addDays(6)));
        typedOver(rests.back(), 6250);
    }
    if (!copiedPairFirst) ASSERT_NO_FATAL_FAILURE(fourthCopied());
    ASSERT_NO_FATAL_FAILURE(firstStart());

    // The second 62,50 and the copy in part, what they
    // left in full, then the first 62,50.
    const qint64 left2 = settlePart(rests[1], QStringLiteral("54,55"));
    Forms::discardAll();
    const qint64 leftCopy = settlePart(copy, QStringLiteral("19,87"));
    Forms::discardAll();
    ASSERT_GT(left2, 0);
    ASSERT_GT(leftCopy, 0);
    settlePart(left2, QStringLiteral("0,12"));
    Forms::discardAll();
    settleFull(leftCopy, today, true);
    Forms::discardAll();
    settleFull(rests[0], today, true);
    Forms::discardAll();
    const qint64 before = orderMoney();
    EXPECT_LE(before, 26900 - 9000) << op_->said().toStdString();
    settleFull(booklet[0], today, true);
    Forms::discardAll();
    EXPECT_TRUE(paid("ContasReceber", booklet[0]));
    EXPECT_EQ(orderMoney() - before, 9000) << op_->said().toStdString();
    EXPECT_FALSE(op_->saw("novamente")) << op_->said().toStdString();
}

// The rows in either order of entry: 04's remainder and its copy entered
// after the 62,50 pair (as above), or before it (CopiedPairEnteredFirst):
// then the first start read the 62,50 pair as holding the copy (260,50),
// and booklet 01's 90,00 was asked "… Lançar novamente?", its default
// bringing 89,33. Sound: 90,00, no question. (Reading the smallest row that
// may be a copy as the copy passed it but failed the other way: a custom
// plan whose remainder of 46,20 was written twice with its day retyped,
// beside two remainders of 38,50 of one day, brought 110,90 for the 103,20
// it owed. The settlements alike read both rightly: one instalment left
// 46,20, two left 38,50.)
class TwoPairsOfAlikeRemainders : public EarlierRareRemainders,
                                  public ::testing::WithParamInterface<bool> {};

TEST_P(TwoPairsOfAlikeRemainders, OneCopyBetweenThem) { twoPairsOfAlikeRemainders(GetParam()); }

INSTANTIATE_TEST_SUITE_P(EntryOrders, TwoPairsOfAlikeRemainders, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "CopiedPairEnteredFirst"
                                                        : "CopiedPairEnteredAfter");
                         });

// ---------------------------------------------------------------------------
// Two instalment cheques of 100,00. The earlier version settled the first
// one's receivable in part for 30,00 into Banco 02 (70,00 left in a
// remainder) and had written that receivable twice before. The order owes
// 70,00 + 100,00 = 170,00. Its first cheque cleared and un-cleared (the
// reversal taken) reopens both receivables; the one of 30,00 settled into
// Banco 02, then the copy of 100,00: the order still lacks 140,00, so
// settling the copy asks nothing ("… Lançar novamente?" is for money beyond
// the order's figure) and brings the 100,00 the client paid. The cheque's
// payment holds only the 30,00 of the reopened receivable, less than the
// copy asks: that is not the copy's money (once "Este pagamento já foi
// lançado no Banco 02 … Lançar novamente?" was asked, and its default
// brought 70,00). The remainder and the second cheque's receivable settled
// after it bring what the order still lacks, 40,00, asked beyond it: 170,00
// in all.

TEST_F(EarlierRareRemainders, ACopyOfAChequesReceivableWithinTheOrderIsNotAskedAgain) {
    const auto cheque = [&](int n) {
        return add("Cheques", {{"CodOs", kOrder},
                               {"Data", PtBr::toDbDate(start)},
                               {"Banco", "BANCO"},
                               {"Numero", QString::number(100 + n)},
                               {"Valor", PtBr::fromCents(10000)},
                               {"Vencimento", PtBr::toDbDate(today.addDays(30 * n))},
                               {"Pago", 0}});
    };
    const qint64 first = cheque(1);
    const qint64 firstReceivable = receivable(PostingTexts::instalmentCheque(first, kOrder, 1),
                                              10000, start, today.addDays(1));
    const qint64 copy = receivable(PostingTexts::instalmentCheque(first, kOrder, 1), 10000, start,
                                   today.addDays(1));
    const qint64 second = cheque(2);
    const qint64 secondReceivable = receivable(PostingTexts::instalmentCheque(second, kOrder, 2),
                                               10000, start, today.addDays(2));
    const qint64 rest =
        settledInPart(firstReceivable, 3000, start.addDays(5), Books::Book::Banco2, today.addDays(3));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    op_->answer("estorno", MsgResult::Yes);

    pressOnCheque(first);
    Forms::discardAll();
    ASSERT_EQ(number("SELECT Pago FROM Cheques WHERE Codigo = ?", {first}), -1)
        << op_->said().toStdString();
    pressOnCheque(first);
    Forms::discardAll();
    ASSERT_FALSE(paid("ContasReceber", firstReceivable)) << op_->said().toStdString();
    ASSERT_FALSE(paid("ContasReceber", copy)) << op_->said().toStdString();
    judge("the cheque cleared and un-cleared", 0);

    frmMoviContasPRBaixa* d = openSettling(firstReceivable);
    ASSERT_NE(d, nullptr);
    type(d, "txtVencimento", PtBr::date(today));
    ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
    ctl<QRadioButton>(d, "optBanco2")->setChecked(true);
    click(d, "btnSalvar");
    Forms::discardAll();
    judge("the receivable of 30,00 settled", 3000);

    op_->seen.clear();
    settle(copy);
    EXPECT_TRUE(paid("ContasReceber", copy));
    EXPECT_FALSE(op_->saw("novamente")) << op_->said().toStdString();
    judge("the copy settled", 13000);

    settle(rest);
    judge("the remainder settled", 17000);
    EXPECT_TRUE(op_->saw("ainda devia")) << op_->said().toStdString();
    settle(secondReceivable);
    judge("the second cheque's receivable settled", 17000);
}

// ---------------------------------------------------------------------------
// A booklet of three instalments of 100,00. 01 settled in part for 50,00, its
// remainder of 50,00 settled in part for 25,00 on a later day (25,00 left);
// 02 settled in part for 70,00 on 01's day, its remainder of 30,00 typed down
// to 25,00 and settled. Both remainders, settled by the earlier version, read
// alike now (one day, due date and 25,00). Each reopened and settled in part
// again: the second was asked "Este resto de R$ 25,00 é igual ao resto …, já
// recebido … pode ser o mesmo resto gravado duas vezes", naming the first,
// which stood at 50,00 when written. A row the earlier version settled is no
// copy: nothing is named.

TEST_F(EarlierRareRemainders, ARemainderTheEarlierVersionSettledIsNotAskedAboutAsACopy) {
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = ? WHERE Codigo = ?",
                          {PtBr::fromCents(30000), kOrder}));
    std::vector<qint64> booklet;
    for (int n = 1; n <= 3; ++n)
        booklet.push_back(
            receivable(PostingTexts::bookletInstalment(kOrder, n), 10000, start, today.addDays(n)));
    const QDate on = start.addDays(3);
    const qint64 first = settledInPart(booklet[0], 5000, on, Books::Book::Caixa);
    settledInPart(first, 2500, on.addDays(25), Books::Book::Caixa);
    const qint64 second = settledInPart(booklet[1], 7000, on, Books::Book::Caixa);
    typedOver(second, 2500);
    settledByEarlierVersion(second, 2500, on.addDays(2));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    for (const qint64 rest : {first, second}) {
        pressOnReceivable(rest);  // "Reabrir a conta?" Sim
        Forms::discardAll();
        ASSERT_FALSE(paid("ContasReceber", rest)) << op_->said().toStdString();
        settlePart(rest, QStringLiteral("20,25"));
        Forms::discardAll();
        EXPECT_TRUE(paid("ContasReceber", rest)) << op_->said().toStdString();
    }
    EXPECT_FALSE(op_->saw("igual ao resto")) << op_->said().toStdString();
}

// ---------------------------------------------------------------------------
// Two instalment cheques of 27,00, the first one's receivable written twice.
// The order owes 54,00. Each copy settled in part (16,00 into Banco 01, 25,29
// into the cash book): 41,29, within the order's figure. The first cheque
// cleared (its payment holds more than it asks: nothing posted) and
// un-cleared with its reversal declined, which reopens both copies with their
// money still in the books. Clearing the second cheque read the 14,29 the
// copies hold above the cheque as money posted again, its own, and brought
// 12,58 beyond what the order lacked (in a larger order, 99,78 for 87,20).
// Sound: 12,71, what the order still lacks: 54,00 in all.

TEST_F(EarlierRareRemainders, AChequeUnclearedWithItsReversalDeclinedLeavesItsCopiesMoneyToTheOrder) {
    const auto cheque = [&](int n) {
        return add("Cheques", {{"CodOs", kOrder},
                               {"Data", PtBr::toDbDate(start)},
                               {"Banco", "BANCO"},
                               {"Numero", QString::number(100 + n)},
                               {"Valor", PtBr::fromCents(2700)},
                               {"Vencimento", PtBr::toDbDate(today.addDays(30 * n))},
                               {"Pago", 0}});
    };
    const qint64 first = cheque(1);
    const qint64 firstReceivable =
        receivable(PostingTexts::instalmentCheque(first, kOrder, 1), 2700, start, today.addDays(1));
    const qint64 copy =
        receivable(PostingTexts::instalmentCheque(first, kOrder, 1), 2700, start, today.addDays(1));
    const qint64 second = cheque(2);
    receivable(PostingTexts::instalmentCheque(second, kOrder, 2), 2700, start, today.addDays(2));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    op_->answer("estorno", MsgResult::No);

    const auto partInto = [&](qint64 code, const char* amount, const char* book) {
        frmMoviContasPRBaixa* d = openSettling(code);
        ASSERT_NE(d, nullptr);
        ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
        type(d, "txtDataPagto", PtBr::date(today));
        type(d, "txtValor", QString::fromLatin1(amount));
        type(d, "txtNovaData", PtBr::date(today.addDays(10)));
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
        ctl<QRadioButton>(d, book)->setChecked(true);
        click(d, "btnSalvar");
        Forms::discardAll();
    };
    partInto(copy, "16,00", "optBanco1");
    partInto(firstReceivable, "25,29", "optCaixa");
    judge("both copies settled in part", 4129);

    pressOnCheque(first);
    Forms::discardAll();
    judge("the first cheque cleared", 4129);
    pressOnCheque(first);
    Forms::discardAll();
    ASSERT_EQ(number("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?", {first}), 0)
        << op_->said().toStdString();
    ASSERT_FALSE(paid("ContasReceber", copy)) << op_->said().toStdString();
    judge("the first cheque un-cleared, its reversal declined", 4129);

    pressOnCheque(second);
    Forms::discardAll();
    judge("the second cheque cleared", 5400);
}

}  // namespace

// ==========================================================================
// A custom plan of an earlier version's data file with remainders of
// settlements in part, one instalment's payment then reopened and recorded
// again through the real windows before a remainder is settled.
//
// Two instalments settled in part on one day with one remainder left of that
// day (the other deleted by hand): the first start does not guess which one
// the remainder came from; it is a document of its own, counted as itself in
// its order's figure. Reopening one of the two and recording it again never
// gives the remainder to the other.
//
// Every figure is read back from the data file with plain SQL, in cents.
namespace {

// The operator at the boxes: the reversal Yes; "… Lançar novamente?"
// answered No; everything else Yes (or OK).
class Operator : public OperatorAtTheBoxes {
  public:
    Operator() : OperatorAtTheBoxes(MsgResult::Yes) {}

  protected:
    MsgResult decide(const QString& text) override {
        if (text.contains(QStringLiteral("estorno"))) return MsgResult::Yes;
        if (text.contains(QStringLiteral("novamente"))) return MsgResult::No;
        if (text.startsWith(QStringLiteral("Imprime"))) return MsgResult::No;
        return MsgResult::Yes;
    }
};

class EarlierRemainderOfTwo : public OlderFileFixture {
  protected:
    const QDate start = today.addDays(-60);
    const QDate partDay = today.addDays(-50);
    const QDate laterDay = today.addDays(-40);
};

// Three instalments of 100,00. The first settled in part for 90,00 into
// Banco 01, its remainder of 10,00 deleted by hand; the second for 70,00 on
// another day, its remainder lowered by hand to 25,00 and settled; the third
// for 25,00 into Banco 01 on the first's day, its remainder of 75,00 open.
// The third's receivable is reopened and settled again today (its sale marked
// with it): the earlier version's 25,00 entry is no document's, so nothing is
// offered to reverse, and the 25,00 settled again is money of the order, which
// still lacks its 75,00. Then the 75,00 remainder is settled: only 50,00 are
// left of the order's figure, "… Lançar novamente?" answered No brings that
// in. The plan's 75,00 comes in once, and the first instalment's sale stays
// unpaid.
TEST_F(EarlierRemainderOfTwo, ARemainderOfTwoSettlementsOfItsDayComesInOnceWhenOneIsRecordedAgain) {
    const PlanRow first = creditRow(10000, start, 1);
    const PlanRow second = creditRow(10000, start, 2);
    const PlanRow third = creditRow(10000, start, 3);
    const qint64 firstRest = settledInPart(first.pending, 9000, partDay, Books::Book::Banco1);
    ASSERT_TRUE(db().exec("DELETE FROM ContasReceber WHERE Codigo = ?", {firstRest}));
    const qint64 secondRest = settledInPart(second.pending, 7000, laterDay, Books::Book::Banco1);
    typedOver(secondRest, 2500);
    settledByEarlierVersion(secondRest, 2500, laterDay);
    const qint64 thirdRest = settledInPart(third.pending, 2500, partDay, Books::Book::Banco1);
    upgrade();
    // The remainder is a document of its own: its payment is neither
    // instalment's.
    ASSERT_GT(paymentOf("ContasReceber", thirdRest), 0);
    ASSERT_NE(paymentOf("ContasReceber", thirdRest), paymentOf("ContasReceber", third.pending));
    ASSERT_NE(paymentOf("ContasReceber", thirdRest), paymentOf("ContasReceber", first.pending));

    Operator op;
    pressOnReceivable(third.pending);  // reopened: no entry of its own to reverse
    Forms::discardAll();
    ASSERT_FALSE(paid("ContasReceber", third.pending)) << op.seen.join('|').toStdString();
    EXPECT_FALSE(op.seen.join('|').contains(QStringLiteral("estorno")))
        << op.seen.join('|').toStdString();
    ASSERT_EQ(broughtIn(), 0) << op.seen.join('|').toStdString();
    OlderFileFixture::settleFull(third.pending, today);
    Forms::discardAll();
    ASSERT_TRUE(paid("ContasReceber", third.pending)) << op.seen.join('|').toStdString();
    ASSERT_EQ(broughtIn(), 2500) << op.seen.join('|').toStdString();

    OlderFileFixture::settleFull(thirdRest, today);
    Forms::discardAll();
    ASSERT_TRUE(paid("ContasReceber", thirdRest)) << op.seen.join('|').toStdString();
    EXPECT_NE(paymentOf("ContasReceber", thirdRest), paymentOf("ContasReceber", first.pending))
        << "the remainder joined the first instalment, whose remainder was 10,00";
    EXPECT_FALSE(paid("Fiados", first.sale)) << rowsDump().toStdString();
    EXPECT_TRUE(op.seen.contains(QStringLiteral(
        "Este pagamento de R$ 75,00 passa o que esta O.S. ainda devia desde a conversão do "
        "arquivo de dados (R$ 50,00): o resto já foi lançado.\r\nLançar novamente?")))
        << op.seen.join('|').toStdString();
    EXPECT_EQ(broughtIn(), 7500) << op.seen.join('|').toStdString();
    // The third instalment is whole: its sale was marked with its receivable.
    EXPECT_TRUE(paid("Fiados", third.sale));
}

}  // namespace

// ==========================================================================
// The first start's reading of an earlier version's remainders (a remainder
// written twice, its save clicked twice, is one document), each settlement in
// part matched with the remainder it left: an earlier order upgraded by the
// real first start, then worked through the real settling window with every
// question at its default, its money judged with plain SQL on the data file.
namespace {

class EarlierRemainderMatching : public EarlierOrderMoney {
  protected:
    void SetUp() override {
        EarlierOrderMoney::SetUp();
        // The order of 100,00 closed in a booklet of one: its instalment
        // asked the whole order.
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 100 WHERE Codigo = ?", {kOrder}));
    }
    qint64 booklet(int n, qint64 cents) {
        return receivable(PostingTexts::bookletInstalment(kOrder, n), cents, closed,
                          today.addDays(5), true);
    }
    // The earlier version's save clicked twice: the row written again with
    // every field alike. The copy's code.
    qint64 writtenTwice(qint64 code) {
        EXPECT_TRUE(db().exec(
            "INSERT INTO ContasReceber (Data, Descricao, Valor, Vencimento, Pago, CodOs) SELECT "
            "Data, Descricao, Valor, Vencimento, Pago, CodOs FROM ContasReceber WHERE Codigo = ?",
            {code}));
        return number("SELECT MAX(Codigo) FROM ContasReceber");
    }
    // The earlier version's settlement in full of a remainder on `day`,
    // its text posted into the cash book or, no book ticked, nothing posted.
    void settledInFull(qint64 code, const QDate& day, bool posted) {
        ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                              {PtBr::toDbDate(day), code}));
        if (!posted) return;
        const qint64 cents =
            number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {code});
        const QString text =
            db().scalar("SELECT Descricao FROM ContasReceber WHERE Codigo = ?", {code}).toString();
        book(Books::Book::Caixa, day, cents, text);
    }

    void copyBesideARemainderSettledInPart(int apart);
    struct Story {
        const char* name;
        int settledDaysAfterThePart;  // the remainder's settlement in full
        bool posted;
    };
    // The booklet's 01 (100,00) settled in part for 40,00 into the cash book
    // forty days ago, its remainder of 60,00 written twice; the first of the
    // two then settled in full. At the first start the second is a copy: the
    // one settlement in part left one remainder, the one settled since.
    // Settling the copy at the defaults then brings nothing; what came in
    // since the start is returned.
    qint64 copySettledAfterTheStart(const Story& s) {
        const qint64 one = booklet(1, 10000);
        const qint64 rest = settledInPart(one, 4000, partDay, Books::Book::Caixa);
        const qint64 copy = writtenTwice(rest);
        EXPECT_NO_FATAL_FAILURE(
            settledInFull(rest, partDay.addDays(s.settledDaysAfterThePart), s.posted));
        EXPECT_NO_FATAL_FAILURE(firstStart());
        EXPECT_FALSE(paid("ContasReceber", copy));
        settle(copy);
        return orderMoney();
    }
};

}  // namespace

// The copy's original settled in full into the cash book, on a later day or
// the day of the part: the day's entry of its text says it was settled in
// full, so it stood at the 60,00 it kept, the remainder the part left, and
// the copy beside it owes nothing: settled at the defaults it brings nothing
// ("… Lançar novamente?" answered Não).
TEST_F(EarlierRemainderMatching, ACopyOfARemainderSettledAndPostedBringsNothing) {
    const std::vector<Story> stories = {
        {"settled twenty days after the part", 20, true},
        {"settled the day of the part", 0, true},
    };
    for (const Story& s : stories) {
        SCOPED_TRACE(s.name);
        const qint64 money = copySettledAfterTheStart(s);
        EXPECT_EQ(money, 0) << op_->said().toStdString() << "\n" << rowsDump().toStdString();
        emptyMoneyTables();
        op_.reset();
    }
}

// The same, the copy's original settled in full by the earlier version with
// no book ticked (the money taken, nothing posted), on a later day or the
// day of the part. Nothing else of the order can have left a remainder: the
// one settlement in part, 01's, left 60,00 once, and the row settled since
// stood at the 60,00 it kept (settled in part, it would have left a
// remainder dated the day of its settlement, and there is none). So the
// open row alike to it is the remainder written twice and owes nothing:
// settled at the defaults it brings nothing, 100,00 paid in all.
// The program brought 60,00 more: the settling asked "Este resto de R$ 60,00
// é igual ao resto …, já recebido …: pode ser o mesmo resto gravado duas
// vezes ou outro resto de mesmo valor. Receber também este?" with Sim as the
// default, as the first start counted the copy as a remainder of its own
// (the order's figure 60,00). PaymentLinks.cpp, Upgrade::remainderCopies:
// with no entry of its text that day the settled remainder was read as
// maybe settled in part, and `stood` then gave only what it stood at in part
// (what it kept and a remainder dated its day of settlement: none, or on
// the day of the part only the 60,00 of itself and its copy), never the
// 60,00 it kept; so it fitted no settlement, and the open copy took 01's,
// which only one of the two can have left. A settled remainder that left no
// remainder dated its day now counts as settled in full.
TEST_F(EarlierRemainderMatching, ACopyOfARemainderSettledWithNothingPostedBringsNothing) {
    const std::vector<Story> stories = {
        {"settled twenty days after the part", 20, false},
        {"settled the day of the part", 0, false},
    };
    for (const Story& s : stories) {
        SCOPED_TRACE(s.name);
        const qint64 money = copySettledAfterTheStart(s);
        EXPECT_EQ(money, 0) << op_->said().toStdString() << "\n" << rowsDump().toStdString();
        emptyMoneyTables();
        op_.reset();
    }
}

// Booklet 01 and 02 of 50,00 each (the order's 100,00 in two), both settled
// in part forty days ago into the cash book: 01 for 20,00 (a remainder of
// 30,00, written twice), 02 for 10,00 (a remainder of 40,00). Later 01's
// remainder is settled in full into the cash book (its text posted as it
// stands) and 02's in part for 15,00 ("P.P. " and its text), leaving a
// remainder of 25,00; settled on the same day or on two days. The rows tell
// one story: each settlement in part left one remainder, so the open row of
// 30,00 alike to the one settled in full is that one written twice; the
// order owes only the 25,00: the copy then the last remainder settled at
// the defaults bring 25,00 in all (the order is the unit: whichever row
// brings it). `apart`: the days between the two.
void EarlierRemainderMatching::copyBesideARemainderSettledInPart(int apart) {
    const QDate later = partDay.addDays(20);
    const qint64 one = booklet(1, 5000);
    const qint64 two = booklet(2, 5000);
    const qint64 restOne = settledInPart(one, 2000, partDay, Books::Book::Caixa);
    const qint64 copy = writtenTwice(restOne);
    const qint64 restTwo = settledInPart(two, 1000, partDay, Books::Book::Caixa);
    EXPECT_NO_FATAL_FAILURE(settledInFull(restOne, later, true));
    const qint64 last = settledInPart(restTwo, 1500, later.addDays(apart), Books::Book::Caixa);
    EXPECT_GT(last, 0);
    EXPECT_NO_FATAL_FAILURE(firstStart());
    settle(copy);
    EXPECT_LE(orderMoney(), 2500) << op_->said().toStdString() << "\n" << rowsDump().toStdString();
    settle(last);
    EXPECT_EQ(orderMoney(), 2500) << op_->said().toStdString() << "\n" << rowsDump().toStdString();
}

// Settled a day apart, or both on one day (SameDay). On one day the
// program once brought 30,00 more, on the copy ("… Receber também este?", Sim
// the default; 55,00 in all): the day's one entry of the remainders' text
// left room for one of the day's two settled remainders to have been
// settled in part, and Upgrade::remainderCopies took the older one, the one
// settled in full, as that one; its `stood` then read only what it stood at
// in part (30,00 and the 25,00 left that day: 55,00, more than any
// instalment left), so it fitted no settlement and the copy took 01's
// (PaymentLinks.cpp). Such a row left no remainder and now counts as settled
// in full, and the day's room in part goes to 02's remainder.
class ACopyBesideItsOriginal : public EarlierRemainderMatching,
                               public ::testing::WithParamInterface<int> {};

TEST_P(ACopyBesideItsOriginal, SettledAndPostedBesideAPartBringsWhatTheOrderOwes) {
    copyBesideARemainderSettledInPart(GetParam());
}

INSTANTIATE_TEST_SUITE_P(DaysApart, ACopyBesideItsOriginal, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(i.param == 0 ? "SameDay" : "ADayApart");
                         });

// ==========================================================================
// Plans of instalments in a data file of an earlier version settled in part
// before the upgrade, walked on through the real windows after it: a payment
// reopened, with or without its reversal, and recorded again.
//
// A remainder is a document of its own (the first start does not guess which
// instalment it came from), and the order is the unit of money: its figure is
// what its documents left owed. Reopening a payment takes out of the books
// only what the reversal says; recording it again brings in what the
// reopening took out, and the order never brings in more than its figure
// with every question at its default.
//
// Every figure is read back from the data file with plain SQL, in cents.
namespace {

// The operator at the boxes: the reversal as the case says; "… Lançar
// novamente?" answered No (the default); everything else Yes (or OK).
class ReopeningOperator : public OperatorAtTheBoxes {
  public:
    using OperatorAtTheBoxes::OperatorAtTheBoxes;

  protected:
    MsgResult decide(const QString& text) override {
        if (text.contains(QStringLiteral("estorno"))) return reversal;
        if (text.contains(QStringLiteral("novamente"))) return MsgResult::No;
        if (text.startsWith(QStringLiteral("Imprime"))) return MsgResult::No;
        return MsgResult::Yes;
    }
};

// Each window closed after its action.
class OlderRest : public OlderFileFixture {
  protected:
    // The settling dialog of the receivable, paid in full on `day`.
    void settleFull(qint64 code, const QDate& day) {
        OlderFileFixture::settleFull(code, day);
        Forms::discardAll();
    }
    // "P" on a paid receivable in Contas a Receber: reopened.
    void reopenReceivable(qint64 code) {
        pressOnReceivable(code);
        Forms::discardAll();
    }
    // "P" on the sale in O.S. Pendentes: marked paid, or unpaid again.
    void toggleSale(qint64 sale) {
        pressOnSale(sale);
        Forms::discardAll();
    }

    const QDate start = today.addDays(-60);
    const QDate partDay = today.addDays(-50);
};

enum Undo { UnmarkSale, ReopenReceivable };
enum Redo { MarkSale, SettleReceivable };
struct ReopenCase {
    const char* name;
    Undo undo;
    MsgResult reversal;
    Redo redo;
};
void PrintTo(const ReopenCase& c, std::ostream* os) { *os << c.name; }

class OlderRestReopened : public OlderRest, public ::testing::WithParamInterface<ReopenCase> {};

// Two instalments of 100,00 of a custom plan, each settled in part for 25,00
// on one day: the first into Banco 01, the second with no book ticked and its
// remainder lowered by hand 75,00 -> 70,00. The order's documents leave
// 145,00 owed (the two remainders). The client pays the first instalment's
// 75,00 at the counter, and its sale is marked in O.S. Pendentes: the data
// cannot say the 75,00 remainder was that instalment's, so the sale brings in
// what the order still lacks, 70,00. Its payment is then reopened (its sale
// un-marked, or its receivable reopened in Contas a Receber), with or
// without the reversal of that money, and recorded again (its sale marked,
// or its receivable settled into the cash book). The second instalment's
// remainder is paid last, and a sale still open is marked: whatever the way,
// the order's 145,00 came in once with every question at its default.
TEST_P(OlderRestReopened, AReopenedInstalmentBringsInOnlyWhatWasReversed) {
    const ReopenCase& c = GetParam();
    const PlanRow first = creditRow(10000, start, 1);
    const PlanRow second = creditRow(10000, start, 2);
    const qint64 firstRest = settledInPart(first.pending, 2500, partDay, Books::Book::Banco1);
    const qint64 secondRest = settledInPart(second.pending, 2500, partDay, std::nullopt);
    typedOver(secondRest, 7000);
    upgrade();
    // Each remainder is a payment of its own, neither instalment's.
    for (const qint64 rest : {firstRest, secondRest}) {
        ASSERT_GT(paymentOf("ContasReceber", rest), 0);
        ASSERT_NE(paymentOf("ContasReceber", rest), paymentOf("ContasReceber", first.pending));
        ASSERT_NE(paymentOf("ContasReceber", rest), paymentOf("ContasReceber", second.pending));
    }

    ReopeningOperator op(c.reversal);
    settleFull(firstRest, today);
    toggleSale(first.sale);
    ASSERT_EQ(broughtIn(), 7500 + 7000) << op.seen.join('|').toStdString();
    ASSERT_TRUE(paid("Fiados", first.sale));

    if (c.undo == UnmarkSale)
        toggleSale(first.sale);
    else
        reopenReceivable(first.pending);
    ASSERT_FALSE(paid("Fiados", first.sale)) << op.seen.join('|').toStdString();
    ASSERT_FALSE(paid("ContasReceber", first.pending));
    const qint64 reversed = c.reversal == MsgResult::Yes ? 7000 : 0;
    ASSERT_EQ(broughtIn(), 7500 + 7000 - reversed) << op.seen.join('|').toStdString();

    op.seen.clear();
    if (c.redo == MarkSale)
        toggleSale(first.sale);
    else
        settleFull(first.pending, today);
    EXPECT_TRUE(paid("ContasReceber", first.pending));
    // The sale brings back what the reversal took out. The receivable holds
    // only the part the earlier version received (25,00): settled again it
    // brings that in, within what the order lacks, and its sale stays open
    // for the rest the reversal took out (marking it would forgive it).
    const bool stillLacking = c.redo == SettleReceivable && reversed > 0;
    EXPECT_EQ(paid("Fiados", first.sale), !stillLacking) << op.seen.join('|').toStdString();
    EXPECT_EQ(broughtIn(), 7500 + 7000 - (stillLacking ? reversed - 2500 : 0))
        << op.seen.join('|').toStdString();

    // The second remainder brings in what the order lacks, nothing beyond;
    // then the sales still open are marked.
    op.seen.clear();
    settleFull(secondRest, today);
    EXPECT_TRUE(paid("ContasReceber", secondRest));
    EXPECT_TRUE(op.saw("passa o que esta O.S. ainda devia")) << op.seen.join('|').toStdString();
    for (const qint64 sale : {first.sale, second.sale})
        if (!paid("Fiados", sale)) toggleSale(sale);
    EXPECT_EQ(number("SELECT COUNT(*) FROM Fiados WHERE IFNULL(Pago, 0) = 0"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0"), 0);
    EXPECT_EQ(broughtIn(), 7500 + 7000) << op.seen.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OlderRestReopened,
    ::testing::Values(
        ReopenCase{"UnmarkedReversedMarked", UnmarkSale, MsgResult::Yes, MarkSale},
        ReopenCase{"UnmarkedReversedSettled", UnmarkSale, MsgResult::Yes, SettleReceivable},
        ReopenCase{"UnmarkedKeptMarked", UnmarkSale, MsgResult::No, MarkSale},
        ReopenCase{"UnmarkedKeptSettled", UnmarkSale, MsgResult::No, SettleReceivable},
        ReopenCase{"ReopenedReversedMarked", ReopenReceivable, MsgResult::Yes, MarkSale},
        ReopenCase{"ReopenedReversedSettled", ReopenReceivable, MsgResult::Yes, SettleReceivable},
        ReopenCase{"ReopenedKeptMarked", ReopenReceivable, MsgResult::No, MarkSale},
        ReopenCase{"ReopenedKeptSettled", ReopenReceivable, MsgResult::No, SettleReceivable}),
    [](const ::testing::TestParamInfo<ReopenCase>& i) { return std::string(i.param.name); });

}  // namespace

// ==========================================================================
// Plans of instalments in a data file of an earlier version, settled in part
// before the upgrade, and settled after it through the real accounts and
// settling windows.
//
// A remainder is a document of its own: the first start does not guess which
// receivable it came from, and counts it as itself in its order's figure
// (what the order's documents left owed). Whatever document a window acts on,
// the order brings in that figure once: beyond it, the window asks "…
// Lançar novamente?" with No the default. And a remainder whose money no book
// holds is settled without a question while its order still lacks it: the
// book rows of its text are other documents' money.
//
// Every figure is read back from the data file with plain SQL, in cents.
namespace {

class OlderPlanStories : public OlderFileFixture {
  protected:
    // "P" on a paid receivable: the reopening answered Yes, its reversal No.
    void reopenWithoutReversal(qint64 code) {
        boxes.answer(MsgResult::Yes);
        boxes.answer(MsgResult::No);
        pressOnReceivable(code);
    }
    // A box asked "… Lançar novamente?".
    bool askedAgain() const { return boxesSaid({"novamente"}); }

    const QDate start = today.addDays(-60);
    const QDate partDay = today.addDays(-50);
};

// Two instalments of 100,00 of a custom plan, each settled in part for 25,00
// on one day: the first into Banco 01, the second with no book ticked and its
// remainder lowered by hand 75,00 -> 70,00. The order's documents leave
// 145,00 owed (the two remainders; each instalment was settled in part). The
// client pays the first instalment's 75,00 at the counter; the sale of the
// first instalment is then marked paid in O.S. Pendentes, its posting offered
// and answered Yes: the data cannot say that the first remainder was that
// instalment's, so the sale's 75,00 passes what its order still lacks and is
// asked "… Lançar novamente?"; No (the default) brings in that 70,00 and no
// more. The second instalment's remainder, paid afterwards, would go
// beyond the order's figure: asked "… Lançar novamente?", No (the default)
// marks it paid and brings nothing. The order's 145,00 came in once.
TEST_F(OlderPlanStories, ARemainderSettledOnItsOwnLeavesTheOrderItsFigureOnce) {
    const PlanRow first = creditRow(10000, start, 1);
    const PlanRow second = creditRow(10000, start, 2);
    const qint64 firstRest = settledInPart(first.pending, 2500, partDay, Books::Book::Banco1);
    const qint64 secondRest = settledInPart(second.pending, 2500, partDay, std::nullopt);
    typedOver(secondRest, 7000);
    upgrade();

    settleFull(firstRest, today);
    EXPECT_EQ(broughtIn(), 7500);
    EXPECT_FALSE(askedAgain()) << boxes.texts().join('|').toStdString();

    boxes.clear();
    boxes.answer(MsgResult::Yes);  // "Lançar pagamento da O.S. pendente no Livro Caixa"
    boxes.answer(MsgResult::No);   // beyond the order's figure: Enter's answer
    pressOnSale(first.sale);
    EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(boxes.texts().value(1),
              QStringLiteral("Este pagamento de R$ 75,00 passa o que esta O.S. ainda devia desde "
                             "a conversão do arquivo de dados (R$ 70,00): o resto já foi "
                             "lançado.\r\nLançar novamente?"));
    EXPECT_EQ(boxes.boxes().value(1).buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_TRUE(paid("Fiados", first.sale));
    EXPECT_EQ(broughtIn(), 7500 + 7000) << boxes.texts().join('|').toStdString();

    boxes.clear();
    boxes.answer(MsgResult::No);
    settleFull(secondRest, today);
    EXPECT_TRUE(paid("ContasReceber", secondRest));
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("Este pagamento de R$ 70,00 passa o que esta O.S. ainda "
                                         "devia desde a conversão do arquivo de dados (R$ 0,00): "
                                         "o resto já foi lançado.\r\nLançar novamente?")});
    EXPECT_EQ(boxes.boxes().value(0).buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(broughtIn(), 7500 + 7000);
}

// Two booklet instalments of 100,00, each settled in part for 50,00 on its
// own day and its remainder settled in part for 25,00 into the cash book on
// one day: two "P.P. PAG. PARCIAL O.S.: 0012" entries of 25,00 alike, two
// remainders of 25,00 left apart by the first start. The second instalment's
// first remainder is reopened without its reversal (its 25,00 stays in the
// book, its own money). The client pays the last 25,00 of the second
// instalment: it is posted without "… Lançar novamente?", as no book holds
// it; so is the first instalment's last 25,00, once the operator has said,
// asked at the remainder alike to the one just settled, that it is another
// remainder (Yes, the question's default).
TEST_F(OlderPlanStories, ARemainderOfAPaymentOfItsOwnIsNotAskedAboutOtherPaymentsEntries) {
    const qint64 first =
        receivable(PostingTexts::bookletInstalment(kOrder, 1), 10000, start, today.addDays(5));
    const qint64 second =
        receivable(PostingTexts::bookletInstalment(kOrder, 2), 10000, start, today.addDays(5));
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
    boxes.answer(MsgResult::Yes);
    settleFull(firstLast, today);
    EXPECT_TRUE(boxes.allAnswered());
    EXPECT_TRUE(boxes.texts().value(0).startsWith(
        QStringLiteral("Este resto de R$ 25,00 é igual ao resto %1, já recebido")
            .arg(secondLast, 4, 10, QLatin1Char('0'))))
        << boxes.texts().join('|').toStdString();
    EXPECT_EQ(boxes.boxes().value(0).buttons, MsgButtons::YesNo);
    EXPECT_TRUE(paid("ContasReceber", firstLast));
    EXPECT_FALSE(askedAgain()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(broughtIn(), 5000);
}

}  // namespace

// ==========================================================================
// A post-dated cheque whose receivable an earlier version wrote twice: two
// "CHEQUE CÓD 0001/0012-00" rows of one 37,00 cheque. Both copies stand for
// the one cheque, so whatever the counter does with them after the upgrade
// (settling each in part and in full, the same day or not, clearing and
// un-clearing the cheque with its reversal taken or declined, reopening a
// copy without its reversal), the books end up holding the cheque's 37,00
// once: a settlement that finds the money in already asks "… Lançar
// novamente?" (answered No, as Enter does) and posts only what is lacking.
//
// The rows are written as the earlier version wrote them, the file upgraded
// by the first start's linking, and the stories go through the real
// accounts, settling and cheques windows; the books are read back in cents
// with plain SQL.
namespace {

constexpr qint64 kCheque = 3700;

// The operator at the boxes: "… Lançar novamente?" answered No (Enter), the
// reversal as the story says, every other question Yes; every text kept.
class CopiesOperator : public OperatorAtTheBoxes {
  protected:
    MsgResult decide(const QString& text) override {
        static const QRegularExpression reverse(QStringLiteral("estorno\\s*\\?"));
        if (reverse.match(text).hasMatch()) return reversal;
        if (text.contains(QStringLiteral("novamente?"))) return MsgResult::No;
        return MsgResult::Yes;
    }
};

class OlderChequeCopies : public OlderFileFixture {
  protected:
    // ---- the older file ----

    // The cheque and its receivable written twice, as the earlier version's
    // closing left them; cleared by that version (its entry in the cash
    // book) when `cleared`.
    void olderCheque(bool cleared) {
        const QDate taken = today.addDays(-40), due = today.addDays(-10);
        cheque = add("Cheques", {{"CodOs", kOrder},
                                 {"Data", PtBr::toDbDate(taken)},
                                 {"Banco", "BRADESCO"},
                                 {"Numero", "000123"},
                                 {"Valor", PtBr::fromCents(kCheque)},
                                 {"Vencimento", PtBr::toDbDate(due)},
                                 {"Pago", cleared ? -1 : 0}});
        for (qint64* copy : {&first, &second})
            *copy = receivable(PostingTexts::postDatedCheque(cheque, kOrder), kCheque, taken, due);
        if (cleared)
            post(Books::Book::Caixa, due, kCheque, Books::Direction::In,
                 PostingTexts::clearedCheque(cheque, kOrder));
    }

    // ---- the windows, each settlement's dialog closed by its saving ----

    void settleFull(qint64 receivable) {
        lastSettled = receivable;
        OlderFileFixture::settleFull(receivable);
        EXPECT_EQ(Forms::find("frmMoviContasPRBaixa"), nullptr) << "the dialog stayed open";
    }
    // In part today, the rest due in ten days; the remainder's code.
    qint64 settlePart(qint64 receivable, const QString& amount) {
        lastSettled = receivable;
        const qint64 rest = OlderFileFixture::settlePart(receivable, amount);
        EXPECT_EQ(Forms::find("frmMoviContasPRBaixa"), nullptr) << "the dialog stayed open";
        return rest;
    }
    // "P" on the cheque in the cheques window: cleared, or un-cleared.
    void toggleCheque() { pressOnCheque(cheque); }
    // "P" on a paid receivable: reopened (asked, Yes), the reversal as the
    // operator answers it.
    void reopen(qint64 receivable) { pressOnReceivable(receivable); }

    CopiesOperator op;
    qint64 cheque = 0, first = 0, second = 0;
    qint64 lastSettled = 0;  // the receivable the story settled last
};

}  // namespace

// Each story ends with a settlement that finds the cheque's money in the books
// already: it asks, and with No brings in only what the one cheque lacks.
TEST_F(OlderChequeCopies, TheCopiesOfOneChequeBringItsMoneyInOnce) {
    struct Case {
        const char* story;
        bool clearedBefore;
        std::function<void()> walk;
    };
    const Case cases[] = {
        {"the second copy settled in full, the first in part and then its remainder, all on one "
         "day",
         false,
         [this] {
             settleFull(second);  // the cheque's 37,00 comes in
             const qint64 rest = settlePart(first, "15,92");
             ASSERT_GT(rest, 0);
             op.seen.clear();
             settleFull(rest);
         }},
        {"cleared before the upgrade; each copy settled in part, the cheque un-cleared with the "
         "reversal declined, a copy settled again",
         true,
         [this] {
             settlePart(second, "15,92");
             settlePart(first, "0,57");
             op.reversal = MsgResult::No;
             toggleCheque();
             op.seen.clear();
             settleFull(second);
         }},
        {"each copy settled in part into a book, one reopened without its reversal, the other "
         "settled in full",
         false,
         [this] {
             settlePart(first, "10,00");   // 10,00 in
             settlePart(second, "30,00");  // asked; No brings the 27,00 lacking
             op.reversal = MsgResult::No;
             reopen(first);
             op.seen.clear();
             settleFull(second);
         }},
        {"cleared before the upgrade, a copy settled in part, the cheque un-cleared with its "
         "reversal, the other copy and its remainder settled in part on the same day",
         true,
         [this] {
             settlePart(second, "20,00");
             op.reversal = MsgResult::Yes;
             toggleCheque();                                 // the 37,00 taken out
             const qint64 rest = settlePart(first, "2,00");  // 2,00 in
             ASSERT_GT(rest, 0);
             settlePart(rest, "30,00");  // 30,00 in; 5,00 of the cheque left
             op.seen.clear();
             settlePart(second, "10,00");  // asked; No brings the 5,00 lacking
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        Forms::discardAll();
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        op.reversal = MsgResult::No;
        op.seen.clear();
        olderCheque(c.clearedBefore);
        upgrade();
        c.walk();
        EXPECT_EQ(booksCents(), kCheque) << op.seen.join(" / ").toStdString() << "\n"
                                         << rowsDump().toStdString();
        EXPECT_TRUE(paid("ContasReceber", lastSettled)) << op.seen.join(" / ").toStdString();
        EXPECT_TRUE(op.seen.join('\n').contains(QStringLiteral("novamente?")))
            << "the last settlement did not ask: " << op.seen.join(" / ").toStdString();
    }
}
