// A week at the counter as a new operator works it, through the real windows:
// orders closed on every tab, reopened in "Altera O.S." with a line added or
// taken off and closed again, receivables typed over, settled in full and in
// part into different books, reopened, cheques cleared and un-cleared, sales
// marked, un-marked and marked again. After each day every book, the client's
// account and the open receivables are read back with plain SQL and compared
// with the bookkeeper's own arithmetic, written out in the test.
#include "closing/CounterFixture.h"

TEST_F(CounterWeek, EveryBookMatchesTheBookkeepersArithmeticEachDay) {
    // ---- Monday ----
    // A: cash with a 10,00 discount.
    const qint64 a = newOrder();
    ASSERT_TRUE(handOver(a));
    typeAndLeave(edit("txtDesconto"), "10");
    EXPECT_EQ(text("lblValor"), "90,00");
    tab(0);
    closeOn(0, {MsgResult::Yes, MsgResult::No});
    // B: a booklet of two at 3%: 103,00 in 51,50 and 51,50.
    const qint64 b = newOrder();
    ASSERT_TRUE(handOver(b));
    tab(2);
    click(button("btnParcelasAdd_2"));
    ASSERT_EQ(ctl<ListView>(pagto_, "Lista_2")->text(1, 2), "51,50");
    closeOn(2, {MsgResult::Yes, MsgResult::No});
    // C: on the client's own account.
    const qint64 c = newOrder();
    ASSERT_TRUE(handOver(c));
    tab(4);
    typeAndLeave(edit("txtData_4"), day(10));
    closeOn(4, {MsgResult::Yes, MsgResult::No});
    expectDay("Monday", {9000, 0, 0, 10000, 10300});

    // ---- Tuesday ----
    // A reopened, a 30,00 wash added, closed again in cash: 30,00 to pay.
    reopenOrder(a);
    addLine(a, "LAVAGEM", "30");
    EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {a}), 13000);
    ASSERT_TRUE(handOver(a));
    EXPECT_EQ(text("lblValor"), "30,00") << "A: 130,00 less 90,00 paid and 10,00 granted";
    tab(0);
    closeOn(0, {MsgResult::Yes, MsgResult::No});
    // B's first instalment settled in full into Banco 01, back-dated.
    const qint64 b1 =
        sql("SELECT MIN(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM "
            "Pagamentos WHERE CodOs = ?)",
            {b});
    EXPECT_EQ(settle(b1, 0, -3, "optBanco1"), "51,50");
    // C reopened, its 50,00 service taken off, closed again: the client owes
    // 50,00 on the account and on the receivable.
    reopenOrder(c);
    removeLine(c, "ALINHAMENTO");
    EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {c}), 5000);
    ASSERT_TRUE(handOver(c));
    tab(0);
    boxes_.setLenient(true);  // whatever the reclosing says about the lowering
    click(button("btnFechar_0"));
    boxes_.setLenient(false);
    EXPECT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    const qint64 cSale = sql("SELECT Codigo FROM Fiados WHERE CodOs = ?", {c});
    EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM Fiados WHERE Codigo = ?", {cSale}), 5000);
    expectDay("Tuesday", {12000, 5150, 0, 5000, 5150});

    // ---- Wednesday ----
    // D: custom plan, 40,00 cash, 30,00 on credit, 30,00 post-dated cheque.
    const qint64 d = newOrder();
    ASSERT_TRUE(handOver(d));
    typeCustom({{0, 0, "40"}, {1, 30, "30"}, {2, 20, "30"}});
    boxes_.answer(MsgResult::Yes);
    boxes_.answerInput("ITAU").answerInput("1").answerInput("501");
    boxes_.answer(MsgResult::No);
    click(button("btnFechar_5"));
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    const qint64 dCredit =
        sql("SELECT Codigo FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM Pagamentos "
            "WHERE CodOs = ?) AND Descricao NOT LIKE 'CHEQUE%'",
            {d});
    const qint64 dCheque = sql("SELECT Codigo FROM Cheques WHERE CodOs = ?", {d});
    expectDay("Wednesday, D closed", {16000, 5150, 0, 8000, 5150 + 3000 + 3000});
    // The on-credit instalment raised to 35,00, 20,00 taken into the cash
    // book, the 15,00 remainder into Banco 02.
    alterAmount(dCredit, "35,00");
    settle(dCredit, 2000, -2, "optCaixa");
    const qint64 dRest =
        sql("SELECT MAX(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM "
            "Pagamentos WHERE CodOs = ?)",
            {d});
    ASSERT_NE(dRest, dCredit);
    EXPECT_EQ(settle(dRest, 0, -1, "optBanco2"), "15,00");
    expectDay("Wednesday, D's instalment settled", {18000, 5150, 1500, 5000, 5150 + 3000});
    // The paid remainder reopened with its reversal: both parts come out of
    // their books, the whole 35,00 is open again and the account owes it.
    boxes_.clear();
    pressOnReceivable(dRest, {MsgResult::Yes, MsgResult::Yes});
    const QString reversal = lastQuestion();
    EXPECT_TRUE(reversal.contains("Livro Caixa") && reversal.contains("20,00") &&
                reversal.contains("Banco 02") && reversal.contains("15,00") &&
                reversal.contains("35,00"))
        << reversal.toStdString();
    expectDay("Wednesday, D's instalment reopened", {16000, 5150, 0, 8000, 5150 + 3000 + 3500});
    // Settled again in full in the cash book, what stands open of it: the
    // 35,00 typed over, as the dialogs showed it before.
    qint64 shownAgain = 0;
    for (int guard = 0; guard < 3; ++guard) {
        const qint64 open = sql(
            "SELECT MIN(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM "
            "Pagamentos WHERE CodOs = ?) AND IFNULL(Pago, 0) = 0 AND Descricao NOT LIKE 'CHEQUE%'",
            {d});
        if (!open) break;
        shownAgain += PtBr::toCents(*PtBr::parseNumber(settle(open, 0, 0, "optCaixa")));
    }
    EXPECT_EQ(shownAgain, 3500);
    expectDay("Wednesday, D's instalment settled again", {19500, 5150, 0, 5000, 5150 + 3000});
    // D's cheque cleared, un-cleared with no reversal, cleared again.
    pressOnCheque(dCheque, {MsgResult::Yes});
    expectDay("Wednesday, cheque cleared", {22500, 5150, 0, 5000, 5150});
    pressOnCheque(dCheque, {MsgResult::No});
    pressOnCheque(dCheque, {MsgResult::OK});
    expectDay("Wednesday", {22500, 5150, 0, 5000, 5150});

    // ---- Thursday ----
    // E: two instalment cheques at 3%, 51,50 each; reopened, 20,00 added,
    // closed again in cash: 20,00 to pay, the interest pays nothing of it.
    const qint64 e = newOrder();
    ASSERT_TRUE(handOver(e));
    tab(3);
    type(ctl<QComboBox>(pagto_, "txtBanco_3"), "ITAU");
    typeAndLeave(edit("txtConta_3"), "9");
    click(button("btnParcelasAdd_3"));
    boxes_.answer(MsgResult::Yes).answerInput("601").answerInput("602").answer(MsgResult::No);
    click(button("btnFechar_3"));
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    reopenOrder(e);
    addLine(e, "LAVAGEM", "20");
    ASSERT_TRUE(handOver(e));
    EXPECT_EQ(text("lblValor"), "20,00");
    tab(0);
    closeOn(0, {MsgResult::Yes, MsgResult::No});
    const qint64 e1 = sql("SELECT MIN(Codigo) FROM Cheques WHERE CodOs = ?", {e});
    pressOnCheque(e1, {MsgResult::Yes});
    expectDay("Thursday, E", {22500 + 2000 + 5150, 5150, 0, 5000, 5150 + 5150});
    // C's sale marked paid, un-marked with its reversal, marked again.
    pressOnSale(cSale, {MsgResult::Yes});
    expectDay("Thursday, C marked", {29650 + 5000, 5150, 0, 0, 5150 + 5150});
    pressOnSale(cSale, {MsgResult::Yes});
    expectDay("Thursday, C un-marked", {29650, 5150, 0, 5000, 5150 + 5150});
    pressOnSale(cSale, {MsgResult::Yes});
    expectDay("Thursday", {29650 + 5000, 5150, 0, 0, 5150 + 5150});

    // ---- Friday ----
    // B's second instalment: 30,00 into the cash book, the 21,50 into Banco 02.
    const qint64 b2 =
        sql("SELECT MIN(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM "
            "Pagamentos WHERE CodOs = ?) AND IFNULL(Pago, 0) = 0",
            {b});
    settle(b2, 3000, 0, "optCaixa");
    const qint64 bRest =
        sql("SELECT MAX(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM "
            "Pagamentos WHERE CodOs = ?) AND IFNULL(Pago, 0) = 0",
            {b});
    EXPECT_EQ(settle(bRest, 0, 0, "optBanco2"), "21,50");
    expectDay("Friday", {34650 + 3000, 5150, 2150, 0, 5150});
    // Every order's paid mark as the bookkeeper reads it: no sale on the
    // account left unpaid.
    for (qint64 o : {a, b, c, d, e})
        EXPECT_EQ(sql("SELECT Pago FROM OrdemServico WHERE Codigo = ?", {o}), 1) << o;
}

// An on-credit instalment raised by hand (30,00 to 35,00), 20,00 settled into
// the cash book and the 15,00 remainder into Banco 02, then the paid remainder
// reopened in Contas a Receber with its reversal: the 35,00 the client was
// charged stands open again, and settled again it brings the 35,00 back.
TEST_F(CounterWeek, AReopenedRaisedInstalmentKeepsWhatWasTypedOver) {
    const qint64 d = newOrder();
    ASSERT_TRUE(handOver(d));
    typeCustom({{0, 0, "70"}, {1, 30, "30"}});
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
    click(button("btnFechar_5"));
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    const QString ofD = QStringLiteral(
        "SELECT %1 FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM Pagamentos "
        "WHERE CodOs = %2) AND IFNULL(Pago, 0) = 0");
    const qint64 credit = sql(ofD.arg("MIN(Codigo)").arg(d));
    alterAmount(credit, "35,00");
    settle(credit, 2000, -2, "optCaixa");
    const qint64 rest = sql(ofD.arg("MIN(Codigo)").arg(d));
    EXPECT_EQ(settle(rest, 0, -1, "optBanco2"), "15,00");
    ASSERT_EQ(net("Caixa"), 7000 + 2000);
    ASSERT_EQ(net("Banco2"), 1500);
    pressOnReceivable(rest, {MsgResult::Yes, MsgResult::Yes});
    EXPECT_EQ(net("Caixa"), 7000);
    EXPECT_EQ(net("Banco2"), 0);
    EXPECT_EQ(sql(ofD.arg("IFNULL(SUM(ROUND(Valor * 100)), 0)").arg(d)), 3500)
        << "open after the reopening";
    for (int guard = 0; guard < 3; ++guard) {
        const qint64 open = sql(ofD.arg("MIN(Codigo)").arg(d));
        if (!open) break;
        settle(open, 0, 0, "optCaixa");
    }
    EXPECT_EQ(net("Caixa"), 7000 + 3500);
    EXPECT_EQ(owed(), 0);
    EXPECT_EQ(brokenChains(), QStringList());
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
}
