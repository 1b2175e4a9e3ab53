// A seventh week at the counter on a new data file, as a new operator works
// it through the real windows, with [Config] `Juros` at 0,03: orders of
// 65,00 (a 25,00 filter and 40,00 of service) closed on a custom plan whose
// rows add up to more or less than the order, on a post-dated cheque typed
// above it, on the client's account, or on a booklet whose instalment is
// typed up or down in "Alterar"; then the order reopened and closed again
// higher, lower or unchanged, several times in a row, a second closing's
// line taken off again, a settlement reversed, a cheque un-cleared, a sale
// marked, the accounts or the closing window left open across a change,
// and two counter walks' failing seeds worked at the windows. After each
// step the books and the open documents are read back with plain SQL and
// held against the workshop owner's own arithmetic: what came in, less
// what the closing says to give back, plus what is still asked is what the
// order charges with the interest of its plan, at the plan's own rate.
#include "closing/CounterReviewFixture.h"

namespace {

class CounterWeek7 : public CounterReview {
  protected:
    void SetUp() override {
        CounterReview::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    }
    // A custom plan whose rows add up to more than the order, closed: the
    // closing confirmed, the excess accepted, the print offer declined.
    void closeCustomAbove(qint64 o, const std::vector<Row>& plan) {
        ASSERT_TRUE(handOver(o));
        typeCustom(plan);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    // One post-dated cheque ("Cheque Pré") of `amount`, due in a month,
    // every question Sim but the print offer.
    void closeChequePre(qint64 o, const QString& amount) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabChequePre);
        type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
        typeAndLeave(edit("txtConta_1"), "12345");
        typeAndLeave(edit("txtNumCheque_1"), "777");
        typeAndLeave(edit("txtValor_1"), amount);
        type(edit("txtData_1"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
        yesToAll([&] { click(button("btnFechar_1")); });
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    // "Altera O.S." used as reopenOrder and addLine do, the other windows
    // left as they stand.
    frmOSAltera* alterationKeeping(qint64 o) {
        auto* w = Forms::show<frmOSAltera>();
        EXPECT_NE(w, nullptr);
        ctl<QLineEdit>(w, "txtCodOS")->setText(QString::number(o));
        w->txtCodOS_LostFocus();
        return w;
    }
    void reopenKeeping(qint64 o) {
        frmOSAltera* w = alterationKeeping(o);
        ctl<QPushButton>(w, "btnIncluir")->setEnabled(true);
        ctl<QRadioButton>(w, "optSim2")->setChecked(true);
        boxes_.answer(MsgResult::Yes);  // "Confirma Alteração"
        ctl<QPushButton>(w, "btnIncluir")->click();
        w->unload();
        QCoreApplication::processEvents();
        ASSERT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1);
    }
    void addLineKeeping(qint64 o, const QString& what, const QString& amount) {
        frmOSAltera* w = alterationKeeping(o);
        typeAndLeave(ctl<QLineEdit>(w, "txtQuantidade"), "1");
        typeAndLeave(ctl<QLineEdit>(w, "txtValor"), amount);
        ctl<QComboBox>(w, "txtDescricao")->setEditText(what);
        QTest::mouseClick(ctl<QPushButton>(w, "btnItemAdd"), Qt::LeftButton);
        w->unload();
        QCoreApplication::processEvents();
    }
};

// A custom plan of 70,00 for the order of 65,00: 30,00 in cash today and
// 40,00 on the client's account in a month, or on a post-dated cheque
// (the 5,00 above the order is the plan's interest, 5/65 of what it
// finances). The order reopened, its filter taken off and closed again in
// cash: it charges 40,00 at the plan's rate, 40,00 x 70/65 = 43,08
// (43,0769 rounded once). The 30,00 is in the cash book; what came in,
// less what the closing says to give back (the cheque is not lowered:
// 26,92), plus what the sale or the cheque still asks is 43,08, and the
// client's account owes what the sale asks.
// The program ended the order at 43,07. With the sale it lowered the sale
// to 13,07 (what the sale settled cut by the 25,00, its 2,86 of interest
// cut in proportion and rounded on its own, 0,93); with the cheque it said
// 26,93 was to be given back. The plan's interest was rounded payment by
// payment, the cash row keeping its own share, not once over the plan as a
// booklet's is (Payments::plans took a booklet's instalments alone as one
// plan). The same order on a post-dated cheque of 70,00 alone, or on two
// sales of 35,00, ends at 43,08 (AChequeAboveTheOrderClosedAgainLower).
TEST_F(CounterWeek7, ACustomPlanAboveTheOrderClosedAgainLowerKeepsThePlansRate) {
    struct Case {
        const char* name;
        int document;  // of the second row: 1 on the account, 2 a cheque
        qint64 back;
    };
    const std::vector<Case> cases = {
        {"cash and the client's account", 1, 0},
        {"cash and a post-dated cheque", 2, 2692},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        if (c.document == 1) {
            closeCustomAbove(o, {{0, 0, "30"}, {1, 30, "40"}});
        } else {
            ASSERT_TRUE(handOver(o));
            typeCustom({{0, 0, "30"}, {2, 30, "40"}});
            boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes);
            for (const char* t : {"ITAU", "12345", "901"}) boxes_.answerInput(t);
            boxes_.answer(MsgResult::No);
            click(button("btnFechar_5"));
            ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
            Forms::discardAll();
        }
        ASSERT_EQ(inBooks(o), 3000) << rowsOf(o);
        ASSERT_EQ(inBooks(o) + openOf(o), 7000) << rowsOf(o);

        reopenOrder(o);
        removeLine(o, "FILTRO");
        const QString said = recloseInCash(o);
        EXPECT_EQ(inBooks(o), 3000) << rowsOf(o);
        EXPECT_EQ(givenBack(said), c.back) << said.toStdString();
        EXPECT_EQ(accounted(o, said), 4308) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(owed(), sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM Fiados WHERE "
                              "CodOs = ? AND IFNULL(Pago, 0) = 0",
                              {o}))
            << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A post-dated cheque typed at 70,00 for the order of 65,00 (the 5,00 above
// is the client's price for paying later), cleared with its posting or
// not; the order reopened, its filter taken off and closed again in cash.
// The order charges 40,00 at the cheque's rate: 43,08. The cheque stands
// for its 70,00 cleared or not, so the closing gives back 26,92, and what
// came in, less that, plus what the cheque still asks is 43,08.
TEST_F(CounterWeek7, AChequeAboveTheOrderClosedAgainLower) {
    for (const bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "cheque cleared" : "cheque held");
        const qint64 o = order65();
        closeChequePre(o, "70,00");
        ASSERT_EQ(openOf(o), 7000) << rowsOf(o);
        if (cleared) pressOnCheque(chequeOf(o), {MsgResult::Yes});
        ASSERT_EQ(inBooks(o), cleared ? 7000 : 0) << rowsOf(o);

        reopenOrder(o);
        removeLine(o, "FILTRO");
        const QString said = recloseInCash(o);
        EXPECT_EQ(givenBack(said), 2692) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(accounted(o, said), 4308) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A booklet of two at 3% for 65,00 (33,48 and 33,47); its second
// instalment typed over in "Alterar" in Contas a Receber, up to 40,00 (a
// late fee) or down to 30,00 (3,47 forgiven); the order reopened with 30,00
// of service added and closed in cash, then reopened and closed again with
// nothing changed, twice. Each closing after the first asks nothing; the
// first asks the 30,00 the order added. What came in plus what the
// booklet still asks is the booklet as it was typed, and the 30,00.
TEST_F(CounterWeek7, AnInstalmentTypedOverThenHigherThenUnchangedTwice) {
    struct Case {
        const char* name;
        const char* typed;
        qint64 booklet;  // the booklet as it stands after the typing
    };
    const std::vector<Case> cases = {
        {"typed up to 40,00", "40,00", 3348 + 4000},
        {"typed down to 30,00", "30,00", 3348 + 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        alterAmount(receivableOf(o, "CARN%-02"), c.typed);
        ASSERT_EQ(openOf(o), c.booklet) << rowsOf(o);

        reopenOrder(o);
        addLine(o, "REGULAGEM", "30,00");
        QString asked;
        QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "30,00") << said.toStdString();
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(inBooks(o), 3000) << rowsOf(o);
        EXPECT_EQ(accounted(o, said), c.booklet + 3000) << said.toStdString() << "\n"
                                                         << rowsOf(o);
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            reopenOrder(o);
            said = recloseInCash(o, &asked);
            EXPECT_EQ(asked, "0,00") << said.toStdString();
            EXPECT_EQ(givenBack(said), 0) << said.toStdString();
            EXPECT_EQ(inBooks(o), 3000) << rowsOf(o);
            EXPECT_EQ(accounted(o, said), c.booklet + 3000) << said.toStdString() << "\n"
                                                             << rowsOf(o);
        }
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A booklet of two at 3% (33,48 and 33,47), the first instalment settled
// into the cash book; the order reopened with 30,00 of service added and
// closed in cash (30,00 in). Then the first settlement is reopened in
// Contas a Receber with its reversal answered Sim: the 33,48 leaves the
// cash book and the instalment asks it again. The order closed again with
// nothing changed asks nothing; once both instalments are settled the
// books hold 66,95 and the 30,00, and nothing is open.
TEST_F(CounterWeek7, ASettlementReversedAfterAHigherReclosing) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    const qint64 second = receivableOf(o, "CARN%-02");
    settle(first, 0, 0, "optCaixa");
    reopenOrder(o);
    addLine(o, "REGULAGEM", "30,00");
    QString asked;
    QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "30,00") << said.toStdString();
    ASSERT_EQ(inBooks(o), 3348 + 3000) << rowsOf(o);

    yesToAll([&] { pressOnReceivable(first, {}); });
    EXPECT_EQ(inBooks(o), 3000) << rowsOf(o);
    EXPECT_EQ(openOf(o), 6695) << rowsOf(o);

    reopenOrder(o);
    said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "0,00") << said.toStdString();
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_EQ(accounted(o, said), 6695 + 3000) << said.toStdString() << "\n" << rowsOf(o);

    settle(first, 0, 0, "optCaixa");
    settle(second, 0, 0, "optBanco1");
    EXPECT_EQ(inBooks(o), 6695 + 3000) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// A booklet of two at 3% (33,48 and 33,47), none settled; Contas a Receber
// filled and left open while, in other windows, the order is reopened with
// 30,00 of service added and closed again on a booklet of two (30,00 at 3%:
// 15,45 each). The first instalment has not changed: "P" on it in the
// window left open settles its 33,48. Then the order is reopened, the
// 30,00 line taken off and closed in cash: back to 66,95 in all.
TEST_F(CounterWeek7, AccountsLeftOpenAcrossAHigherReclosingThenTheLineTakenOff) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    auto* f = window<frmMoviContasPR>("frmMoviContasPR");
    ctl<QPushButton>(f, "btnPreenche")->click();

    reopenKeeping(o);
    addLineKeeping(o, "REGULAGEM", "30,00");
    ASSERT_TRUE(handOver(o));
    EXPECT_EQ(text("lblValor"), "30,00");
    tab(Closing::TabCarne);
    click(button("btnParcelasAdd_2"));
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
    yesToAll([&] { click(button("btnFechar_2")); });
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    pagto_ = nullptr;
    query_ = nullptr;
    EXPECT_EQ(inBooks(o) + openOf(o), 6695 + 3090) << rowsOf(o);

    pressKeyOnRow(f->list(Table::Receber), first);
    auto* d = Forms::find<frmMoviContasPRBaixa>();
    ASSERT_NE(d, nullptr) << boxes_.texts().join(" | ").toStdString();
    ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
    ctl<QRadioButton>(d, "optCaixa")->setChecked(true);
    ctl<QLineEdit>(d, "txtVencimento")->setText(day(0));
    yesToAll([&] { ctl<QPushButton>(d, "btnSalvar")->click(); });
    EXPECT_EQ(Forms::find<frmMoviContasPRBaixa>(), nullptr);
    Forms::discardAll();
    EXPECT_EQ(inBooks(o), 3348) << rowsOf(o);
    EXPECT_EQ(inBooks(o) + openOf(o), 6695 + 3090) << rowsOf(o);

    reopenOrder(o);
    removeLine(o, "REGULAGEM");
    QString asked;
    const QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "0,00") << said.toStdString();
    EXPECT_EQ(accounted(o, said), 6695) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// Plans above the order closed again: a custom plan of 70,00 for the order
// of 65,00 (30,00 in cash today, 40,00 on the client's account in a month;
// 5,00 of interest) and a post-dated cheque typed at 70,00. The order
// reopened and closed again in cash with 30,00 of service added, then with
// nothing changed; or with nothing changed twice. The closing asks the
// 30,00 or nothing, gives nothing back, and what came in plus what is
// still asked is the 70,00 the plan charged and what the order added; the
// client's account owes what the order's sales still ask.
TEST_F(CounterWeek7, PlansAboveTheOrderClosedAgainHigherOrUnchanged) {
    struct Case {
        const char* name;
        bool cheque;
        bool higher;
    };
    const std::vector<Case> cases = {
        {"custom 70,00, higher", false, true},
        {"custom 70,00, unchanged", false, false},
        {"cheque 70,00, higher", true, true},
        {"cheque 70,00, unchanged", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        if (c.cheque)
            closeChequePre(o, "70,00");
        else
            closeCustomAbove(o, {{0, 0, "30"}, {1, 30, "40"}});
        ASSERT_EQ(inBooks(o) + openOf(o), 7000) << rowsOf(o);
        const qint64 in = inBooks(o);

        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            reopenOrder(o);
            if (c.higher && round == 1) addLine(o, "REGULAGEM", "30,00");
            QString asked;
            const QString said = recloseInCash(o, &asked);
            EXPECT_EQ(asked, c.higher && round == 1 ? "30,00" : "0,00") << said.toStdString();
            EXPECT_EQ(givenBack(said), 0) << said.toStdString();
            EXPECT_EQ(inBooks(o), in + (c.higher ? 3000 : 0)) << rowsOf(o);
            EXPECT_EQ(accounted(o, said), 7000 + (c.higher ? 3000 : 0))
                << said.toStdString() << "\n" << rowsOf(o);
            EXPECT_EQ(owed(), sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM Fiados WHERE "
                                  "CodOs = ? AND IFNULL(Pago, 0) = 0",
                                  {o}))
                << rowsOf(o);
        }
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A custom plan of 60,00 for the order of 65,00: 20,00 in cash today and
// 40,00 on the client's account in a month, the closing's question "A soma
// das parcelas (60,00) é menor que o valor a pagar (65,00). Fechar assim
// mesmo?" answered Sim: the workshop let the client have the order for
// 60,00. The order is then reopened and closed again in cash, with 30,00
// of service added, with nothing changed (twice), or with its filter taken
// off.
// The 5,00 let go at the question stays let go, as a discount typed in the
// closing does (ADiscountedClosingThenALowerReclosing) and as the 5,00 a plan
// above the order charges stays charged: the reclosings ask 30,00, nothing
// and nothing, and the order without its filter charges 40,00 less the 5,00,
// 35,00. (The program once counted the 5,00 as still owed: the closing with
// 30,00 added asked 35,00, an unchanged one asked 5,00 and booked it in the
// cash book though nobody paid it, and the one without the filter charged
// 40,00. The shortfall is now the newest payment's discount.)
TEST_F(CounterWeek7, ACustomPlanShortOfTheOrderIsNotAskedAgainAtAReclosing) {
    struct Case {
        const char* name;
        int change;  // 1 a line added, 0 nothing, -1 the filter taken off
        qint64 charged;
    };
    const std::vector<Case> cases = {
        {"30,00 added", 1, 6000 + 3000},
        {"nothing changed", 0, 6000},
        {"the filter taken off", -1, 3500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        closeCustomAbove(o, {{0, 0, "20"}, {1, 30, "40"}});
        ASSERT_EQ(inBooks(o), 2000) << rowsOf(o);
        ASSERT_EQ(inBooks(o) + openOf(o), 6000) << rowsOf(o);

        for (int round = 1; round <= (c.change == 0 ? 2 : 1); ++round) {
            SCOPED_TRACE(round);
            reopenOrder(o);
            if (c.change > 0) addLine(o, "REGULAGEM", "30,00");
            if (c.change < 0) removeLine(o, "FILTRO");
            QString asked;
            const QString said = recloseInCash(o, &asked);
            EXPECT_EQ(asked, c.change > 0 ? "30,00" : "0,00") << said.toStdString();
            EXPECT_EQ(givenBack(said), 0) << said.toStdString();
            EXPECT_EQ(inBooks(o), 2000 + (c.change > 0 ? 3000 : 0)) << rowsOf(o);
            EXPECT_EQ(accounted(o, said), c.charged) << said.toStdString() << "\n" << rowsOf(o);
            EXPECT_EQ(owed(), openOf(o)) << rowsOf(o);
        }
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A custom plan of one on-credit row of 65,00 (a sale on the client's
// account with its receivable, due in a month); the receivable typed up to
// 70,00 in "Alterar" (a late fee). The order reopened with 30,00 of
// service added and closed in cash: it asks the 30,00 and nothing else.
// Then the sale is marked paid in O.S. Pendentes with its posting: the
// raise is owed whichever window records the payment, so 70,00 comes in.
// Closed once more with nothing changed, the order asks nothing; the books
// hold 30,00 and 70,00, nothing is open and the account owes nothing.
TEST_F(CounterWeek7, ARaisedSaleClosedAgainHigherThenMarkedPaid) {
    ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
    const qint64 o = order65();
    ASSERT_TRUE(handOver(o));
    typeCustom({{1, 30, "65"}});
    closeOn(Closing::TabPersonalizado, {MsgResult::Yes, MsgResult::No});
    const qint64 r = receivableOf(o, "%");
    ASSERT_GT(r, 0) << rowsOf(o);
    alterAmount(r, "70,00");
    ASSERT_EQ(openOf(o), 7000) << rowsOf(o);

    reopenOrder(o);
    addLine(o, "REGULAGEM", "30,00");
    QString asked;
    QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "30,00") << said.toStdString();
    EXPECT_EQ(inBooks(o), 3000) << rowsOf(o);
    EXPECT_EQ(accounted(o, said), 7000 + 3000) << said.toStdString() << "\n" << rowsOf(o);

    yesToAll([&] { pressOnSale(saleOf(o), {}); });
    EXPECT_TRUE(salePaid(saleOf(o))) << rowsOf(o);
    EXPECT_EQ(inBooks(o), 3000 + 7000) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);

    reopenOrder(o);
    said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "0,00") << said.toStdString();
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_EQ(inBooks(o), 3000 + 7000) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// Two cheques at 3% for 65,00 (33,48 and 33,47), the first cleared with its
// posting; the order reopened with 30,00 of service added and closed in
// cash (30,00 in). Then the first cheque is un-cleared in Relação de
// Cheques with its reversal answered Sim (it came back from the bank: the
// 33,48 leaves the cash book and its receivable asks it again), cleared
// again with its posting, and the second cleared: each cheque brings its
// amount once, and the books hold 66,95 and the 30,00.
TEST_F(CounterWeek7, AChequeUnclearedAndClearedAgainAfterAHigherReclosing) {
    const qint64 o = order65();
    ASSERT_TRUE(handOver(o));
    tab(Closing::TabParcCheque);
    click(button("btnParcelasAdd_3"));
    boxes_.answer(MsgResult::Yes);
    for (const char* n : {"701", "702"}) boxes_.answerInput(n);
    boxes_.answer(MsgResult::No);
    click(button("btnFechar_3"));
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    std::vector<qint64> cheques;
    for (const QVariantList& r :
         db().rows("SELECT Codigo FROM Cheques WHERE CodOs = ? ORDER BY Vencimento, Codigo", {o}))
        cheques.push_back(r.value(0).toLongLong());
    ASSERT_EQ(cheques.size(), 2u);
    pressOnCheque(cheques[0], {MsgResult::Yes});
    ASSERT_EQ(inBooks(o), 3348) << rowsOf(o);

    reopenOrder(o);
    addLine(o, "REGULAGEM", "30,00");
    QString asked;
    const QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "30,00") << said.toStdString();
    EXPECT_EQ(inBooks(o), 3348 + 3000) << rowsOf(o);

    yesToAll([&] { pressOnCheque(cheques[0], {}); });
    EXPECT_EQ(inBooks(o), 3000) << rowsOf(o);
    EXPECT_EQ(openOf(o), 6695) << rowsOf(o);
    yesToAll([&] { pressOnCheque(cheques[0], {}); });
    EXPECT_EQ(inBooks(o), 3348 + 3000) << rowsOf(o);
    yesToAll([&] { pressOnCheque(cheques[1], {}); });
    EXPECT_EQ(inBooks(o), 6695 + 3000) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// A booklet of two at 3% (33,48 and 33,47), the first instalment settled
// into the cash book and reopened in Contas a Receber with the reversal
// answered Não (the client's 33,48 stays in the cash book, the instalment
// open again). The order reopened, its filter taken off and closed again
// in cash: it charges 40,00 at 3%, 41,20. Then every instalment still open
// is settled in the settling dialog with each question at the button
// Enter presses (a question whose Sim would post money again answers Não).
// In the end the books hold the order's 41,20 and whatever the closing said
// to give back above it, nothing counted twice.
TEST_F(CounterWeek7, AReopenedSettlementKeptInTheBookThenALowerReclosing) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    settle(first, 0, 0, "optCaixa");
    pressOnReceivable(first, {MsgResult::Yes, MsgResult::No});  // reopened, no reversal
    const QString reopenSaid = boxes_.texts().join(" | ");
    boxes_.clear();
    ASSERT_EQ(inBooks(o), 3348) << rowsOf(o) << "\n" << reopenSaid.toStdString();
    ASSERT_EQ(sql("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?", {first}), 0)
        << rowsOf(o) << "\n" << reopenSaid.toStdString();

    reopenOrder(o);
    removeLine(o, "FILTRO");
    const QString said = recloseInCash(o);

    boxes_.setAnswerDefaults(true);
    for (const QVariantList& r :
         db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND CodPagamento "
                   "IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?) ORDER BY Codigo",
                   {o})) {
        auto* f = accounts();
        pressKeyOnRow(f->list(Table::Receber), r.value(0).toLongLong());
        if (auto* d = Forms::find<frmMoviContasPRBaixa>()) {
            ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
            ctl<QRadioButton>(d, "optCaixa")->setChecked(true);
            ctl<QLineEdit>(d, "txtVencimento")->setText(day(0));
            ctl<QPushButton>(d, "btnSalvar")->click();
        }
        Forms::discardAll();
    }
    boxes_.setAnswerDefaults(false);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(inBooks(o) - givenBack(said), 4120) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// An order of 65,00 closed in cash, reopened with 30,00 of service added
// and closed again: in cash with 50,00 typed over the 30,00 in "Valor
// Recebido" (the change 20,00), on a booklet of two at 3% (30,90: 15,45
// each), on two cheques at 3% (30,90), or on one post-dated cheque typed at
// 35,00 for the 30,00 asked (5,00 of interest). `kind` is the tab.
class SecondClosing : public CounterWeek7 {
  protected:
    void closeSecond(qint64 o, int kind) {
        if (kind == Closing::TabChequePre) {
            closeChequePre(o, "35,00");
            return;
        }
        ASSERT_TRUE(handOver(o));
        EXPECT_EQ(text("lblValor"), "30,00");
        tab(kind);
        if (kind == Closing::TabAVista) {
            typeAndLeave(edit("txtValor_0"), "50");
            EXPECT_EQ(text("lblTroco"), "20,00");
        } else {
            click(button(QStringLiteral("btnParcelasAdd_%1").arg(kind)));
        }
        boxes_.answer(MsgResult::Yes);
        if (kind == Closing::TabParcCheque)
            for (const char* n : {"801", "802"}) boxes_.answerInput(n);
        boxes_.answer(MsgResult::No);
        click(button(QStringLiteral("btnFechar_%1").arg(kind)));
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    // The order first closed in cash (65,00) or on a booklet of two at 3%
    // (66,95); the second closing made, its line taken off and the order
    // closed again in cash: it charges what its first closing charged, so
    // what the second closing charged goes whole, interest and all: a
    // document still open is lowered to nothing, money received or a cheque
    // held is given back. What came in, less what is given back, plus what
    // is still asked is what the first closing charged.
    void story(int kind, qint64 charged, qint64 back, bool bookletFirst = false) {
        const qint64 first = bookletFirst ? 6695 : 6500;
        const qint64 o = order65();
        if (bookletFirst) {
            closeBooklet(o, 2);
        } else {
            ASSERT_TRUE(handOver(o));
            tab(0);
            closeOn(0, {MsgResult::Yes, MsgResult::No});
        }
        ASSERT_EQ(inBooks(o) + openOf(o), first) << rowsOf(o);

        reopenOrder(o);
        addLine(o, "REGULAGEM", "30,00");
        ASSERT_NO_FATAL_FAILURE(closeSecond(o, kind));
        EXPECT_EQ(inBooks(o) + openOf(o), first + charged) << rowsOf(o);

        reopenOrder(o);
        removeLine(o, "REGULAGEM");
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString();
        EXPECT_EQ(givenBack(said), back) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(accounted(o, said), first) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
};

// In cash with 50,00 typed (30,00 in the cash book) or on the booklet: the
// 30,00 is given back, or the booklet lowered to nothing. After a first
// booklet, the line on two cheques at the booklet's rate: the order ends at
// the first booklet's 66,95.
TEST_F(SecondClosing, InCashTypedOverOrOnABookletThenItsLineTakenOff) {
    {
        SCOPED_TRACE("cash typed 50,00");
        story(Closing::TabAVista, 3000, 3000);
    }
    {
        SCOPED_TRACE("booklet of two");
        story(Closing::TabCarne, 3090, 0);
    }
    {
        SCOPED_TRACE("a first booklet, then a booklet of two");
        story(Closing::TabCarne, 3090, 0, true);
    }
}

// On cheques: the cheques the workshop holds are not lowered, so all they
// bring is to be given back: 30,90, or the post-dated cheque's 35,00.
// The program said to give back only the 30,00 of the line (the cheques'
// share of the order) and kept their interest, 0,90 or 5,00, on the
// payments (Pagamentos.Juros): the order of 65,00 paid in cash at its first
// closing ended at 65,90 or 70,00, the client paying interest for a line
// the order no longer had. The price cut the first closing's cash, which
// carries no interest, before the newer cheques (Payments::priceOf lowered
// interest-free cash in a first pass and cheques in a second), so the
// line's interest stayed although the line was gone. A booklet in the
// cheques' place is lowered to nothing, interest and all (the test above).
TEST_F(SecondClosing, OnChequesThenItsLineTakenOffGivesTheirInterestBack) {
    {
        SCOPED_TRACE("cheques in two at 3%");
        story(Closing::TabParcCheque, 3090, 3090);
    }
    {
        SCOPED_TRACE("one post-dated cheque of 35,00");
        story(Closing::TabChequePre, 3500, 3500);
    }
}

// After a first closing on a booklet of two at 3% (66,95), the line's
// post-dated cheque of 35,00 taken off again. The rule: nothing stays open
// while money is given back, so the workshop keeps the cheque it holds and
// the booklet, still open, is lowered by the cheque's 35,00 (to 31,95):
// nothing is given back and the order ends at the booklet's 66,95. It
// failed before: the program lowered the first booklet by the 30,00 and its
// 3% (30,90, to 33,48 and 2,57), and then, the price cutting the newer
// cheque first (66,95), by the interest the booklet still carried (to 32,50
// and 2,50): nothing was given back, but the order ended at 70,00, the
// cheque's 5,00 of interest kept for a line the order no longer had. The
// lowering skipped the held cheque and cut the older open documents by the
// line's charge, not by what the cheque brought; the cheque's interest,
// which the price no longer carries, now lowers the booklet in its place
// and is turned into what the cheque settles of the order.
// The line on two cheques at the booklet's own 3% (30,90) instead: the
// booklet falls by the 30,90 the cheques bring, and the order ends at 66,95
// alike.
TEST_F(SecondClosing, OnABookletThenAChequeItsLineTakenOffLowersTheBooklet) {
    {
        SCOPED_TRACE("one post-dated cheque of 35,00");
        story(Closing::TabChequePre, 3500, 0, true);
    }
    {
        SCOPED_TRACE("cheques in two at 3%");
        story(Closing::TabParcCheque, 3090, 0, true);
    }
}

// After a first closing on a booklet of two at 3% (66,95), the line of
// 30,00 paid by a post-dated cheque of just 30,00 (no interest) and taken
// off again. By the rule above the booklet, still open, falls by what the
// cheque brought, 30,00, and the order ends at the booklet's 66,95 (the
// price: the line's cheque cut first). What the program did: the cheque
// carries no interest above the price, so the booklet was lowered by the
// line's 30,00 with its 3% (30,90, to 33,48 and 2,57): nothing was given
// back and the order ended at 66,05, the booklet's 0,90 of interest on the
// 30,00 the cheque paid in its place let go. The lowering cut the documents
// older than a held cheque by the excess with their interest, not in the
// cheque's place; a held cheque of no interest now pays for the order as
// money in cash of no interest does, the booklet losing what it brought with
// none of its own interest.
TEST_F(SecondClosing, OnABookletThenAChequeOfNoInterestItsLineTakenOff) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    reopenOrder(o);
    addLine(o, "REGULAGEM", "30,00");
    closeChequePre(o, "30,00");
    ASSERT_EQ(inBooks(o) + openOf(o), 9695) << rowsOf(o);
    reopenOrder(o);
    removeLine(o, "REGULAGEM");
    QString asked;
    const QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "0,00") << said.toStdString();
    EXPECT_EQ(givenBack(said), 0) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(accounted(o, said), 6695) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// A booklet of two with no interest ([Config] `Juros` 0): 32,50 and 32,50
// for the order of 65,00; the second instalment typed down to 30,00 in
// "Alterar" (2,50 forgiven), or settled in part into the cash book (20,00)
// and its remainder of 12,50 deleted in Contas a Receber (12,50 forgiven).
// The order reopened with 50,00 of service added and closed in cash (50,00
// in), then reopened with that line taken off and closed again in cash.
// The order is back to the items the booklet was made for, and to what the
// client was asked for them: 62,50 or 52,50, what was forgiven staying
// forgiven, as it does when the order is closed again unchanged
// (AnInstalmentTypedOverThenHigherThenUnchangedTwice). The 50,00 the line
// brought is given back or left to pay the booklet: what came in, less
// what is given back, plus what the booklet still asks is 62,50 or 52,50.
// It failed before: the closing that took the line off lowered the booklet
// by 47,50 and gave back nothing, or lowered it by 32,50 and gave back
// 5,00: it counted what was forgiven against the 50,00 the order came down
// by, though the order charged no less than when the booklet was made, and
// ended the order at 65,00 either way, the client asked again what the
// workshop had let go, for adding a line and taking it off.
// At the plan's 3% (66,95: 33,48 and 33,47) the same: the second typed down
// by 2,50 to 30,97, or settled 20,00 in part and its remainder of 13,47
// deleted, the order ends at the booklet as typed, 64,45 or 53,48 (it
// ended at 66,88 or 66,95 before).
TEST_F(CounterWeek7, AWriteOffStaysAfterALineIsAddedAndTakenOffAgain) {
    struct Case {
        const char* name;
        const char* rate;
        qint64 booklet;
        const char* typed;  // nullptr: settled 20,00 in part, the remainder deleted
        qint64 price;
    };
    const std::vector<Case> cases = {
        {"typed down to 30,00", "0", 6500, "30,00", 6250},
        {"settled 20,00 in part, the remainder deleted", "0", 6500, nullptr, 5250},
        {"at 3%, typed down to 30,97", "0,03", 6695, "30,97", 6445},
        {"at 3%, settled 20,00 in part, the remainder deleted", "0,03", 6695, nullptr, 5348},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteIni("Config", "Juros", c.rate));
        const qint64 o = order65();
        closeBooklet(o, 2);
        ASSERT_EQ(openOf(o), c.booklet) << rowsOf(o);
        const qint64 second = receivableOf(o, "CARN%-02");
        if (!c.typed) {
            const qint64 last = sql("SELECT MAX(Codigo) FROM ContasReceber");
            settle(second, 2000, 0, "optCaixa");
            const qint64 rest =
                sql("SELECT MAX(Codigo) FROM ContasReceber WHERE Codigo > ?", {last});
            ASSERT_GT(rest, 0) << rowsOf(o);
            auto* f = accounts();
            ListView* l = f->list(Table::Receber);
            l->setSelectedIndex(listRowOf(l, rest));
            boxes_.answer(MsgResult::Yes);  // "Excluir o Registro Selecionado"
            QTest::mouseClick(ctl<QPushButton>(f, "btnExcluir"), Qt::LeftButton);
            Forms::discardAll();
            ASSERT_EQ(sql("SELECT COUNT(*) FROM ContasReceber WHERE Codigo = ?", {rest}), 0);
        } else {
            alterAmount(second, c.typed);
        }
        const qint64 in = inBooks(o);
        ASSERT_EQ(in + openOf(o), c.price) << rowsOf(o);

        reopenOrder(o);
        addLine(o, "REGULAGEM", "50,00");
        QString asked;
        QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "50,00") << said.toStdString();
        EXPECT_EQ(accounted(o, said), c.price + 5000) << said.toStdString() << "\n" << rowsOf(o);

        reopenOrder(o);
        removeLine(o, "REGULAGEM");
        said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString();
        EXPECT_EQ(inBooks(o), in + 5000) << rowsOf(o);
        EXPECT_EQ(accounted(o, said), c.price) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// The closing window open on the order of 65,00, its tab filled (cash, a
// booklet of two, or the client's account), while in "Altera O.S." a line
// of 30,00 is added to the order, still open. The closing button refuses
// with the new total and writes nothing; the window handed the order again
// asks the 95,00 (in cash) and closes it.
TEST_F(CounterWeek7, ALineAddedWhileTheClosingWindowStandsOpen) {
    for (const int kind : {int(Closing::TabAVista), int(Closing::TabCarne), int(Closing::TabOutros)}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        ASSERT_TRUE(handOver(o));
        tab(kind);
        if (kind == Closing::TabCarne) click(button("btnParcelasAdd_2"));
        if (kind == Closing::TabOutros)
            type(edit("txtData_4"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        addLineKeeping(o, "REGULAGEM", "30,00");
        ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {o}), 9500);
        pagto_->activateWindow();
        const int before = boxes_.count();
        boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
        click(button(QStringLiteral("btnFechar_%1").arg(kind)));
        const QString said = boxes_.texts().mid(before).join(" | ");
        EXPECT_TRUE(said.contains("nada foi gravado")) << said.toStdString();
        EXPECT_TRUE(said.contains("95,00")) << said.toStdString();
        EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1);
        EXPECT_EQ(sql("SELECT COUNT(*) FROM Pagamentos WHERE CodOs = ?", {o}), 0) << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o), 0) << rowsOf(o);
        Forms::discardAll();

        QString asked;
        recloseInCash(o, &asked);
        EXPECT_EQ(asked, "95,00");
        EXPECT_EQ(inBooks(o), 9500) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// Counter walk seed 747147 (VELUTRA_MONEY_SEED=747147, cut down to ten
// actions), worked at the windows: a booklet of two at 3% for 65,00 (33,48
// and 33,47); the order reopened with a line of 74,00 added, the second
// instalment typed up to 63,47 in "Alterar" (30,00 of late fee) and the
// order closed again in cash (74,00 in); reopened, its filter taken off
// and closed again (the second instalment lowered to 38,47, the 30,00
// typed on kept); the first instalment settled into Banco 02; then
// reopened, its service taken off and closed again in cash: the order now
// charges its 74,00 line, with the booklet's 1,95 of interest and the
// 30,00 typed on by hand (105,95), and holds 107,48.
// What is sound: nothing is left open while money is to be given back: the
// second instalment goes (its late fee with it, all that is open of it)
// and what the books hold above the 105,95 is given back, 1,53.
// It failed before: the program lowered the second instalment by 7,50
// only, to 30,97, and said at the same time that 32,50 was to be given
// back: the client was told to take 32,50 back and still owed 30,97.
TEST_F(CounterWeek7, NothingLeftOpenWhileMoneyIsGivenBackAfterARaise) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    const qint64 second = receivableOf(o, "CARN%-02");
    reopenOrder(o);
    addLine(o, "REGULAGEM", "74,00");
    alterAmount(second, "63,47");
    QString asked;
    QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "74,00") << said.toStdString();
    ASSERT_EQ(inBooks(o), 7400) << rowsOf(o);

    reopenOrder(o);
    removeLine(o, "FILTRO");
    said = recloseInCash(o, &asked);
    EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {second}),
              3847)
        << said.toStdString() << "\n" << rowsOf(o);

    settle(first, 0, 0, "optBanco2");
    ASSERT_EQ(inBooks(o), 7400 + 3348) << rowsOf(o);

    reopenOrder(o);
    removeLine(o, "MAO DE OBRA");
    said = recloseInCash(o, &asked);
    EXPECT_EQ(openOf(o), 0) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(givenBack(said), 153) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(accounted(o, said), 7400 + 195 + 3000) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// Counter walk seed 748120 (VELUTRA_MONEY_SEED=748120, every question Sim,
// cut down to nine actions), worked at the windows: the order of 65,00 sold
// on the client's account; reopened with a line of 80,00 added and closed
// on a post-dated cheque of 80,00; the cheque typed down to 36,80 in
// Relação de Cheques (its receivable follows: 43,20 let go) and its
// receivable settled into the cash book; the order reopened, the 80,00 line
// taken off and closed again in cash (the sale lowered by the 36,80 the
// cheque brought, to 28,20: the order's 65,00 is whole). Then the cheque is
// typed up again to 49,03 in its window (12,23 of what was let go asked
// again), cleared with its posting, and the sale marked paid with its
// posting.
// What is sound: the client pays the order's 65,00 and no more; asking
// again part of what the cheque let go can only take it off what the sale
// still asks, so the books end at 65,00.
// What the program did: the raise was owed on the cheque (its clearing
// brought 12,23) while the sale still asked the 28,20 it was lowered to: the
// books ended at 77,23 for the order of 65,00. Now the cheque raised with its
// receivable settled is paper held for the order again: as it is saved the
// sale falls by the 12,23 to 15,97, its account debit with it, so clearing
// the cheque brings 12,23 and marking the sale 15,97.
TEST_F(CounterWeek7, AChequeTypedBackUpAfterALowerReclosingChargesNoMoreThanTheOrder) {
    ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
    const qint64 o = order65();
    closeOnAccount(o);
    reopenOrder(o);
    addLine(o, "REGULAGEM", "80,00");
    closeChequePre(o, "80,00");
    const qint64 cheque = chequeOf(o);
    ASSERT_GT(cheque, 0) << rowsOf(o);
    typeChequeOver(cheque, "36,80");
    const qint64 r =
        sql("SELECT MIN(Codigo) FROM ContasReceber WHERE CodPagamento = (SELECT CodPagamento "
            "FROM Cheques WHERE Codigo = ?)",
            {cheque});
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {r}), 3680)
        << rowsOf(o);
    settle(r, 0, 0, "optCaixa");
    ASSERT_EQ(inBooks(o), 3680) << rowsOf(o);

    reopenOrder(o);
    removeLine(o, "REGULAGEM");
    QString asked;
    const QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "0,00") << said.toStdString();
    EXPECT_EQ(accounted(o, said), 6500) << said.toStdString() << "\n" << rowsOf(o);

    typeChequeOver(cheque, "49,03");
    EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM Fiados WHERE Codigo = ?", {saleOf(o)}), 1597)
        << rowsOf(o);
    EXPECT_EQ(owed(), 1597) << rowsOf(o);
    yesToAll([&] { pressOnCheque(cheque, {}); });
    yesToAll([&] { pressOnSale(saleOf(o), {}); });
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace
