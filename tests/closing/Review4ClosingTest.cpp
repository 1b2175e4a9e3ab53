// A review of the write-off kept by the lines its closing charged for
// (Pagamentos.ItemFechamento, Payments::writeOffs) and of a cheque typed back
// up after a reclosing that charged less (Payments::recordChequeTypedOver),
// worked at the counter through the real windows with no interest, and read
// back with plain SQL, in cents: what came in, less what the closing said to
// give back, plus what is still asked, against what the order charges.
#include "closing/CounterReviewFixture.h"

namespace {

class Review4Closing : public CounterReview {
  protected:
    // An open order of 119,40: a filter of 25,00, 44,40 of labour and a
    // 50,00 alignment.
    qint64 order11940() {
        const qint64 o = order(silva, gol);
        item(o, filtro, 1, "FILTRO", 25, "P");
        item(o, servico, 1, "MAO DE OBRA", 44.40, "S");
        item(o, servico, 1, "ALINHAMENTO", 50, "S");
        EXPECT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 119.40 WHERE Codigo = ?", {o}));
        return o;
    }
    // One post-dated cheque ("Cheque Pré") of `amount`, due in a month,
    // every question Sim but the print offer.
    void closeChequePre(qint64 o, const QString& amount, const QString& number) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabChequePre);
        type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
        typeAndLeave(edit("txtConta_1"), "12345");
        typeAndLeave(edit("txtNumCheque_1"), number);
        typeAndLeave(edit("txtValor_1"), amount);
        type(edit("txtData_1"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
        yesToAll([&] { click(button("btnFechar_1")); });
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    qint64 chequeCents(qint64 cheque) {
        return sql("SELECT ROUND(Valor * 100) FROM Cheques WHERE Codigo = ?", {cheque});
    }
};

// The order of 119,40 closed on a cheque of 119,40 or a booklet of two of
// 59,70; the cheque (or the first instalment) typed down by 45,37 and
// settled: 74,03 came in, 45,37 written off. Reopened, the alignment (one of
// the lines that closing charged for) taken off and a 60,00 line added in
// the same reopening, and closed again: the order charges 129,40.
// What is sound: the lines the written-off payment's closing charged for
// fell by 50,00, room for the whole 45,37, so that write-off is taken, as
// the alignment taken off alone and closed again takes it (4,63 to give
// back, WriteOffLines). The reclosing asks 55,37: 74,03 + 55,37 = 129,40.
// What the program does: the reclosing asks the order's total less what the
// earlier payments settle (119,40, the written-off 45,37 among it), and
// Payments::writeOffs takes a write-off only off an excess of what they
// settle over the new total, of which there is none when the reclosing
// charges more: it asks 10,00 and the 45,37 stays forgiven, the order ending
// at 84,03 for 129,40 of lines.
// Still open: taking a write-off as far as its lines fell beyond the excess
// (asking the rest again) makes this hold, but then a later reclosing asks
// again a write-off that a lower reclosing took, once a line is put back in
// a reopening after it, which these hold sound: CounterWalk8.
// AWriteOffStaysWrittenOffWhenTheItemComesBack (the client pays 100,00 for
// 80,00, and 80,00 for 30,00), Review3Closing.
// AWriteOffTakenByALowerReclosingIsNoPaymentForALineAddedAfter (65,00 for
// 62,50), SeniorReview6.AnItemPutBackAfterATypedDownReclosingAsksWhatTheWriteOffLeft
// (50,00 asked for 30,00) and SeniorReview12.
// AWriteOffKeptAtALowerReclosingIsAlikeForABookletAndASale (20,00 asked for
// 0,00). A reclosing that asks nothing writes no payment, so this story and
// theirs leave the same rows: telling them apart needs the lines each
// closing charged for (its highest line, its total) kept on the order.
TEST_F(Review4Closing, DISABLED_ALineTakenOffAndADearerOneAddedTogetherTakeTheWriteOff) {
    enum class Paid { Cheque, Booklet };
    struct Case {
        const char* name;
        Paid first;
    };
    const std::vector<Case> cases = {{"a cheque", Paid::Cheque}, {"a booklet", Paid::Booklet}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order11940();
        if (c.first == Paid::Cheque) {
            ASSERT_NO_FATAL_FAILURE(closeChequePre(o, "119,40", "601"));
            const qint64 cheque = chequeOf(o);
            ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, "74,03"));
            settle(receivableOf(o, "%"), 0, 0, "optCaixa");
        } else {
            closeBooklet(o, 2);
            const qint64 first = receivableOf(o, "CARN%-01");
            alterAmount(first, "14,33");
            settle(first, 0, 0, "optCaixa");
            settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa");
        }
        ASSERT_EQ(openOf(o), 0) << rowsOf(o);
        ASSERT_EQ(inBooks(o), 7403) << rowsOf(o);
        boxes_.clear();

        reopenOrder(o);
        removeLine(o, "ALINHAMENTO");
        addLine(o, "REGULAGEM", "60,00");
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "55,37") << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(accounted(o, said), 12940) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// The same two changes closed one after the other, on the booklet of two of
// 59,70 whose first instalment was typed down to 14,33 and both settled
// (74,03 in, 45,37 written off): the alignment taken off and closed again in
// cash (the write-off's lines fell by 50,00, so the whole 45,37 comes off
// the 50,00 excess and 4,63 is to be given back: this holds), then the 60,00
// line added and closed again in cash.
// What is sound: the order charged 69,40 and 74,03 - 4,63 paid it; the line
// adds 60,00, so the second reclosing asks 60,00 and the order ends at
// 129,40 (74,03 - 4,63 + 60,00).
// What the program does: the booklet's payments still read as settling the
// 119,40 their closing charged (Pagamentos.ValorOS: nothing was open for the
// lowering to cut, so nothing brought it down), the 45,37 the first
// reclosing took off its excess among it, so the second reclosing asks
// 10,00 (129,40 - 119,40): 79,40 for an order of 129,40. The write-off is
// counted as payment for the new line (even with the 4,63 taken as still
// held, the line would ask 55,37, not 10,00). (Review3Closing's
// AWriteOffTakenByALowerReclosingIsNoPaymentForALineAddedAfter holds only
// because its booklet still had an instalment open to cut; this is the
// cheque's fault of Review3 in the finance tests, on a booklet all
// settled.)
// (The same shape with the line taken off put back, a filter of 25,00 for
// one of 25,00, asks nothing and counts what was said to be given back as
// still held: SeniorReview12's AWriteOffKeptAtALowerReclosingIsAlike-
// ForABookletAndASale. Lowering, at the first reclosing, what the
// written-off instalment's payment settles by the 45,37 taken makes this
// ask 55,37, not 60,00, and breaks that test: the later reclosing has to
// tell a line put back from another one added.)
TEST_F(Review4Closing,
       DISABLED_ALineAddedAfterALowerReclosingThatTookASettledBookletsWriteOffIsCharged) {
    const qint64 o = order11940();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    alterAmount(first, "14,33");
    settle(first, 0, 0, "optCaixa");
    settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa");
    ASSERT_EQ(inBooks(o), 7403) << rowsOf(o);
    ASSERT_EQ(openOf(o), 0) << rowsOf(o);
    boxes_.clear();
    const QString off = recloseWithout(o, "ALINHAMENTO");
    ASSERT_EQ(givenBack(off), 463) << off.toStdString() << "\n" << rowsOf(o);
    ASSERT_EQ(accounted(o, off), 6940) << off.toStdString() << "\n" << rowsOf(o);
    boxes_.clear();
    QString asked;
    const QString on = recloseWithLine(o, "REGULAGEM", "60,00", &asked);
    EXPECT_EQ(asked, "60,00") << on.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(inBooks(o) - givenBack(off) + openOf(o), 12940) << on.toStdString() << "\n"
                                                              << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// The order of 100,00 closed on a custom plan: a cheque of 20,00 today,
// 75,00 in cash and 5,00 on a receivable in a month. The cheque typed down
// to 10,00 (10,00 let go) and its money brought in (its receivable settled
// into the cash book, or the cheque cleared with its posting); the 50,00
// service taken off and the order closed again in cash: of the 50,00 excess
// the write-off takes 10,00, the receivable falls to nothing and 35,00 is to
// be given back (75,00 + 10,00 - 35,00 = 50,00). The cheque (un-cleared
// first where it was cleared, its posting kept or reversed) then typed back
// up to 20,00, and cleared, every question Sim.
// What is sound: the 10,00 it asks again is part of the order's price,
// which the order's other documents no longer ask; with none of them left
// open to fall, the order still charges its 50,00: what came in, less what
// was said to give back, plus what is still asked, is 50,00 (the raise asks
// nothing the order does not charge, or it is said to be given back too).
// What the program did: the raise lowered nothing (recordChequeTypedOver
// only brought the other payments' open documents down, and none was
// open), nothing more was said to give back, and clearing the cheque
// brought the 10,00 ("o que este pagamento ainda pede"): 60,00 for an order
// of 50,00. Now what no other document gives of the raise the cheque does
// not ask as far as the other payments hold above the price on their own
// (the 75,00 in cash does): its receivable, or what it carries with none
// open, stays below the paper by it, and clearing it brings nothing more.
// (Where that money above the price is the cheque's own, the raise is owed
// on it: ChequeTypedOver's ARaiseAfterACorrectionDownAndASettlementIs-
// BroughtInByTheClearing, counter walk seed 59029.)
TEST_F(Review4Closing, AChequeTypedBackUpWithNothingElseOpenAsksNoMoreThanTheOrder) {
    enum class Before { ReceivableSettled, UnclearedKept, UnclearedReversed };
    struct Case {
        const char* name;
        Before before;
    };
    const std::vector<Case> cases = {
        {"its receivable settled, the cheque held", Before::ReceivableSettled},
        {"cleared, un-cleared with its posting kept", Before::UnclearedKept},
        {"cleared, un-cleared with its posting reversed", Before::UnclearedReversed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = newOrder();
        ASSERT_TRUE(handOver(o));
        typeCustom({{2, 0, "20"}, {0, 0, "75"}, {1, 30, "5"}});
        boxes_.answer(MsgResult::Yes);
        for (const char* t : {"ITAU", "12345", "901"}) boxes_.answerInput(t);
        boxes_.answer(MsgResult::No);
        yesToAll([&] { click(button("btnFechar_5")); });
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        boxes_.clear();
        const qint64 cheque = chequeOf(o);
        ASSERT_GT(cheque, 0) << rowsOf(o, true);
        ASSERT_EQ(inBooks(o), 7500) << rowsOf(o);

        ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, QStringLiteral("10,00")));
        ASSERT_EQ(chequeCents(cheque), 1000) << rowsOf(o, true);
        if (c.before == Before::ReceivableSettled)
            settle(receivableOf(o, "CHEQUE%"), 0, 0, "optCaixa");
        else
            pressOnCheque(cheque, {MsgResult::Yes});
        ASSERT_EQ(inBooks(o), 8500) << rowsOf(o, true);
        boxes_.clear();

        const QString said = recloseWithout(o, "ALINHAMENTO");
        ASSERT_EQ(givenBack(said), 3500) << said.toStdString() << "\n" << rowsOf(o);
        ASSERT_EQ(accounted(o, said), 5000) << said.toStdString() << "\n" << rowsOf(o);
        boxes_.clear();

        if (c.before != Before::ReceivableSettled) {
            const bool reversed = c.before == Before::UnclearedReversed;
            pressOnCheque(cheque, {reversed ? MsgResult::Yes : MsgResult::No});
            ASSERT_EQ(inBooks(o), reversed ? 7500 : 8500) << rowsOf(o, true);
            boxes_.clear();
        }
        ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, QStringLiteral("20,00")));
        ASSERT_EQ(chequeCents(cheque), 2000) << boxes_.texts().join('|').toStdString() << "\n"
                                             << rowsOf(o, true);
        yesToAll([&] { pressOnCheque(cheque, {}); });
        EXPECT_EQ(openOf(o), 0) << rowsOf(o, true);
        EXPECT_EQ(accounted(o, said), 5000) << said.toStdString() << "\n" << rowsOf(o, true);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
        Forms::discardAll();
    }
}

// The same story, the cheque un-cleared (its posting kept or reversed), typed
// up to 20,00 (its open receivable left at 10,00 below the paper: the cash
// holds the order's price) and then back down to 10,00, where it stood, and
// cleared, every question Sim.
// What is sound: the cheque is back where it was, so its receivable asks its
// 10,00 again and the order ends at its 50,00 (what came in, less what was
// said to give back, plus what is still asked).
TEST_F(Review4Closing, AChequeTypedBackUpAndDownAgainWithNothingElseOpenLeavesTheOrderWhole) {
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "posting reversed" : "posting kept");
        const qint64 o = newOrder();
        ASSERT_TRUE(handOver(o));
        typeCustom({{2, 0, "20"}, {0, 0, "75"}, {1, 30, "5"}});
        boxes_.answer(MsgResult::Yes);
        for (const char* t : {"ITAU", "12345", "901"}) boxes_.answerInput(t);
        boxes_.answer(MsgResult::No);
        yesToAll([&] { click(button("btnFechar_5")); });
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        boxes_.clear();
        const qint64 cheque = chequeOf(o);
        ASSERT_GT(cheque, 0) << rowsOf(o, true);
        ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, QStringLiteral("10,00")));
        pressOnCheque(cheque, {MsgResult::Yes});
        ASSERT_EQ(inBooks(o), 8500) << rowsOf(o, true);
        boxes_.clear();
        const QString said = recloseWithout(o, "ALINHAMENTO");
        ASSERT_EQ(givenBack(said), 3500) << said.toStdString() << "\n" << rowsOf(o);
        boxes_.clear();
        pressOnCheque(cheque, {reversed ? MsgResult::Yes : MsgResult::No});
        ASSERT_EQ(inBooks(o), reversed ? 7500 : 8500) << rowsOf(o, true);
        boxes_.clear();

        ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, QStringLiteral("20,00")));
        ASSERT_EQ(chequeCents(cheque), 2000) << rowsOf(o, true);
        ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, QStringLiteral("10,00")));
        ASSERT_EQ(chequeCents(cheque), 1000) << boxes_.texts().join('|').toStdString() << "\n"
                                             << rowsOf(o, true);
        EXPECT_EQ(accounted(o, said), 5000) << said.toStdString() << "\n" << rowsOf(o, true);
        yesToAll([&] { pressOnCheque(cheque, {}); });
        EXPECT_EQ(openOf(o), 0) << rowsOf(o, true);
        EXPECT_EQ(accounted(o, said), 5000) << said.toStdString() << "\n" << rowsOf(o, true);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
        Forms::discardAll();
    }
}

}  // namespace
