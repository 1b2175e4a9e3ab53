// Earlier orders whose money went wrong only rarely in long random walks,
// each cut down to its fewest rows and actions and worked through the real
// windows with every question at its default. The order's money is judged
// as a whole: what came into the books for it since the first start, read
// back with plain SQL, against what its documents left owed.
#include "finance/EarlierOrderMoney.h"

namespace {

class OlderWalkRare : public EarlierOrderMoney {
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

class CopyOfARetypedRemainder : public OlderWalkRare,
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

TEST_F(OlderWalkRare, TwoRemaindersOfOneDayAndACopyBesideItsTwinBringWhatWasOwed) {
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

void OlderWalkRare::twoPairsOfAlikeRemainders(bool copiedPairFirst) {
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

    // As the walk did: the second 62,50 and the copy in part, what they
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

TEST_F(OlderWalkRare, TwoPairsOfAlikeRemaindersOneCopyBetweenThem) {
    twoPairsOfAlikeRemainders(false);
}

// The same rows with 04's remainder and its copy entered before the 62,50
// pair: the first start read the 62,50 pair as holding the copy (260,50),
// and booklet 01's 90,00 was asked "… Lançar novamente?", its default
// bringing 89,33. Sound: 90,00, no question. (Reading the smallest row that
// may be a copy as the copy passed it but failed the older walk's seed
// 102210 the other way: a custom plan whose remainder of 46,20 was written
// twice with its day retyped, beside two remainders of 38,50 of one day,
// brought 110,90 for the 103,20 it owed. The settlements alike read both
// rightly: one instalment left 46,20, two left 38,50.)
TEST_F(OlderWalkRare, TwoPairsOfAlikeRemaindersOneCopyBetweenThemTheCopiedPairEnteredFirst) {
    twoPairsOfAlikeRemainders(true);
}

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

TEST_F(OlderWalkRare, ACopyOfAChequesReceivableWithinTheOrderIsNotAskedAgain) {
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
// Older walk, seed 102083 (VELUTRA_OLDER_KNOWN), cut down: a booklet of three
// instalments of 100,00. 01 settled in part for 50,00, its remainder of
// 50,00 settled in part for 25,00 on a later day (25,00 left); 02 settled in
// part for 70,00 on 01's day, its remainder of 30,00 typed down to 25,00 and
// settled. Both remainders, settled by the earlier version, read alike now
// (one day, due date and 25,00). Each reopened and settled in part again:
// the second was asked "Este resto de R$ 25,00 é igual ao resto …, já
// recebido … pode ser o mesmo resto gravado duas vezes", naming the first,
// which stood at 50,00 when written. A row the earlier version settled is
// no copy: nothing is named.

TEST_F(OlderWalkRare, ARemainderTheEarlierVersionSettledIsNotAskedAboutAsACopy) {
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
// Older walk, seed 103147, cut down: two instalment cheques of 27,00, the
// first one's receivable written twice. The order owes 54,00. Each copy
// settled in part (16,00 into Banco 01, 25,29 into the cash book): 41,29,
// within the order's figure. The first cheque cleared (its payment holds
// more than it asks: nothing posted) and un-cleared with its reversal
// declined, which reopens both copies with their money still in the books.
// Clearing the second cheque read the 14,29 the copies hold above the
// cheque as money posted again, its own, and brought 12,58 beyond what the
// order lacked (99,78 for 87,20 in the walk). Sound: 12,71, what the order
// still lacks: 54,00 in all.

TEST_F(OlderWalkRare, AChequeUnclearedWithItsReversalDeclinedLeavesItsCopiesMoneyToTheOrder) {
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
