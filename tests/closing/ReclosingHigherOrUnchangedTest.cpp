// Reclosing an order for more or for the same: a higher reclosing asks only what
// the order added, an unchanged one keeps the price and every document as it
// stood, and plans typed above or short of the order are not asked again.
#include "closing/ChequesInInstalmentsSteps.h"
#include "closing/LineOnAndOffSteps.h"
#include "closing/OtherSideSteps.h"
#include "closing/PlansAboveTheOrderSteps.h"
#include "closing/SettleAllOpenSteps.h"
#include "closing/SettleEverythingSteps.h"

namespace other_side {

class ReclosingHigherOrUnchangedOtherSide : public OtherSideSteps {};

// An order closed, then reopened with 30,00 more service and closed again in
// cash: the closing asks only the 30,00 the order added, whatever plan the
// first closing took and whether its money had come in. What came in plus
// what is still asked is the first closing's charge (with its interest) and
// the 30,00; nothing is to be given back; the client's account nets to what
// is still owed on it.
TEST_F(ReclosingHigherOrUnchangedOtherSide, AHigherReclosingAsksOnlyWhatTheOrderAdded) {
    struct Case {
        const char* name;
        int plan;           // 0 booklet of two at 3%, 1 on the client's account, 2 cheque
        bool moneyIn;       // the first instalment settled / the sale marked / cheque cleared
        qint64 firstCharge; // what the first closing charged, with its interest
    };
    const std::vector<Case> cases = {
        {"booklet, nothing in", 0, false, 6695},
        {"booklet, first instalment settled", 0, true, 6695},
        {"on the account, nothing in", 1, false, 6500},
        {"on the account, the sale marked paid", 1, true, 6500},
        {"post-dated cheque, not cleared", 2, false, 6500},
        {"post-dated cheque, cleared", 2, true, 6500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        if (c.plan == 0) closeBooklet(o, 2);
        if (c.plan == 1) closeOnAccount(o);
        if (c.plan == 2) closeChequePre(o);
        if (c.moneyIn) {
            if (c.plan == 0) settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa");
            if (c.plan == 1)
                pressOnSale(sql("SELECT Codigo FROM Fiados WHERE CodOs = ?", {o}),
                            {MsgResult::Yes});
            if (c.plan == 2)
                pressOnCheque(sql("SELECT Codigo FROM Cheques WHERE CodOs = ?", {o}),
                              {MsgResult::Yes});
        }
        const qint64 inBefore = inBooks(o);
        EXPECT_EQ(inBefore + openOf(o), c.firstCharge) << rowsOf(o);

        reopenOrder(o);
        addLine(o, "REGULAGEM", "30,00");
        EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {o}), 9500);
        QString asked;
        const QString said = recloseInCash(o, &asked, Windows::Kept);
        EXPECT_EQ(asked, "30,00") << said.toStdString();
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(inBooks(o), inBefore + 3000) << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o), c.firstCharge + 3000) << rowsOf(o);
        EXPECT_EQ(owed(), c.plan == 1 && !c.moneyIn ? 6500 : 0) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// A sale on the client's account (65,00), the order then reopened with 30,00
// more service and closed again on the client's account ("Outros") for what
// it adds: the account owes 95,00, the open documents ask 95,00, and marking
// both sales paid with their posting brings 95,00 into the cash book and
// leaves the account at 0,00.
TEST_F(ReclosingHigherOrUnchangedOtherSide, AnAccountSaleReclosedHigherOnTheAccount) {
    const qint64 o = order65();
    closeOnAccount(o);
    EXPECT_EQ(owed(), 6500);
    reopenOrder(o);
    addLine(o, "REGULAGEM", "30,00");
    ASSERT_TRUE(handOver(o));
    EXPECT_EQ(text("lblValor"), "30,00");
    Forms::discardAll();
    closeOnAccount(o);
    EXPECT_EQ(owed(), 9500) << rowsOf(o);
    EXPECT_EQ(openOf(o), 9500) << rowsOf(o);
    for (const QVariantList& r :
         db().rows("SELECT Codigo FROM Fiados WHERE CodOs = ? ORDER BY Codigo", {o}))
        pressOnSale(r[0].toLongLong(), {MsgResult::Yes});
    EXPECT_EQ(inBooks(o), 9500) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace other_side

namespace cheques_in_instalments {

class ReclosingHigherOrUnchangedChequesInInstalments : public ChequesInInstalmentsSteps {};

// A booklet of two at 3% for 65,00 (66,95: 33,48 and 33,47), its first
// instalment settled into the cash book or not; the order reopened with
// 30,00 of service added and closed in cash (30,00 asked and paid), then
// reopened again, that 30,00 line taken off and closed in cash once more.
// The order is back to the items its booklet was made for, 65,00, and
// charges what it charged then with the plan's 3%: 66,95. Whether the
// 30,00 the line brought is given back or left to pay the booklet, what
// came in, less what is given back, plus what the booklet still asks is
// 66,95.
// It failed before: the second closing lowered the booklet's open instalment
// by the 30,00 and 0,90 of its interest (33,47 to 2,57), said nothing was to
// be given back, and the order ended at 66,05: the 30,00 paid in cash carried
// no interest, yet the lowering took the plan's interest on it off the
// booklet, so 0,90 of the interest the booklet charged for the 65,00 was lost.
TEST_F(ReclosingHigherOrUnchangedChequesInInstalments, ALineAddedThenTakenOffAgainKeepsTheBookletsPrice) {
    for (const bool firstSettled : {true, false}) {
        SCOPED_TRACE(firstSettled ? "first instalment settled" : "nothing settled");
        const qint64 o = order65();
        closeBooklet(o, 2);
        if (firstSettled) settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa");
        const qint64 inBefore = inBooks(o);

        QString asked;
        const QString first = recloseWithLine(o, "REGULAGEM", "30,00", &asked);
        EXPECT_EQ(asked, "30,00") << first.toStdString();
        EXPECT_EQ(inBooks(o), inBefore + 3000) << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o), 6695 + 3000) << rowsOf(o);

        const QString second = recloseWithout(o, "REGULAGEM", &asked);
        EXPECT_EQ(asked, "0,00") << second.toStdString();
        EXPECT_EQ(inBooks(o), inBefore + 3000) << rowsOf(o);
        EXPECT_EQ(accounted(o, second), 6695) << second.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// A booklet of two at 3% closed with a discount of 5,00 typed in the closing
// (65,00 less 5,00 is 60,00; with one month's 3%, 61,80: 30,90 each), the
// first instalment settled into the cash book; the order reopened with
// 30,00 of service added and closed in cash. The discount stays given: the
// closing asks the 30,00 the order added, gives nothing back, and what came
// in plus what the booklet still asks is 61,80 and the 30,00.
TEST_F(ReclosingHigherOrUnchangedChequesInInstalments, ADiscountedBookletClosedAgainHigherAsksOnlyTheLine) {
    ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
    const qint64 o = order65();
    ASSERT_TRUE(handOver(o));
    typeAndLeave(edit("txtDesconto"), "5");
    tab(Closing::TabCarne);
    click(button("btnParcelasAdd_2"));
    closeOn(Closing::TabCarne, {MsgResult::Yes, MsgResult::No});
    ASSERT_EQ(openOf(o), 6180) << rowsOf(o);
    settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa");
    ASSERT_EQ(inBooks(o), 3090) << rowsOf(o);

    QString asked;
    const QString said = recloseWithLine(o, "REGULAGEM", "30,00", &asked);
    EXPECT_EQ(asked, "30,00") << said.toStdString();
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_EQ(inBooks(o), 3090 + 3000) << rowsOf(o);
    EXPECT_EQ(inBooks(o) + openOf(o), 6180 + 3000) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// An order of 65,00 on the client's account ("Outros"), its sale marked paid
// in O.S. Pendentes with its posting; the order reopened with 30,00 of
// service added and closed again on the account. The closing debits only the
// 30,00: the account owes 30,00, the books hold 65,00, and once the new sale
// is marked paid with its posting the books hold 95,00 and the account owes
// nothing.
TEST_F(ReclosingHigherOrUnchangedChequesInInstalments, AnAccountSalePaidThenTheOrderClosedAgainHigherOnTheAccount) {
    ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
    const qint64 o = order65();
    closeOnAccount(o);
    pressOnSale(saleOf(o), {MsgResult::Yes});
    ASSERT_EQ(inBooks(o), 6500) << rowsOf(o);
    ASSERT_EQ(owed(), 0) << rowsOf(o);

    reopenOrder(o);
    addLine(o, "REGULAGEM", "30,00");
    ASSERT_TRUE(handOver(o));
    EXPECT_EQ(text("lblValor"), "30,00");
    tab(4);
    type(edit("txtData_4"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
    yesToAll([&] { click(button("btnFechar_4")); });
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    EXPECT_EQ(owed(), 3000) << rowsOf(o);
    EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
    EXPECT_EQ(inBooks(o) + openOf(o), 9500) << rowsOf(o);

    const qint64 newSale =
        sql("SELECT MAX(Codigo) FROM Fiados WHERE CodOs = ? AND IFNULL(Pago, 0) = 0", {o});
    ASSERT_GT(newSale, 0) << rowsOf(o);
    pressOnSale(newSale, {MsgResult::Yes});
    EXPECT_EQ(inBooks(o), 9500) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// A booklet of two at 3% for 65,00 (66,95); the order reopened with 30,00 of
// service added and closed on a booklet of two (30,90), then reopened with
// 20,00 more and closed in cash. Each closing asks only what the order
// added: the second 20,00, and what came in plus what is still asked is
// 66,95, 30,90 and 20,00.
TEST_F(ReclosingHigherOrUnchangedChequesInInstalments, TwoHigherReclosingsInARowOnABookletThenInCash) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    reopenOrder(o);
    addLine(o, "REGULAGEM", "30,00");
    ASSERT_TRUE(handOver(o));
    EXPECT_EQ(text("lblValor"), "30,00");
    tab(Closing::TabCarne);
    click(button("btnParcelasAdd_2"));
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
    yesToAll([&] { click(button("btnFechar_2")); });
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    EXPECT_EQ(inBooks(o) + openOf(o), 6695 + 3090) << rowsOf(o);

    QString asked;
    const QString said = recloseWithLine(o, "BALANCEAMENTO", "20,00", &asked);
    EXPECT_EQ(asked, "20,00") << said.toStdString();
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_EQ(inBooks(o), 2000) << rowsOf(o);
    EXPECT_EQ(inBooks(o) + openOf(o), 6695 + 3090 + 2000) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace cheques_in_instalments

namespace plans_above {

class ReclosingHigherOrUnchangedPlansAboveTheOrder : public PlansAboveTheOrderSteps {};

// Plans above the order closed again: a custom plan of 70,00 for the order
// of 65,00 (30,00 in cash today, 40,00 on the client's account in a month;
// 5,00 of interest) and a post-dated cheque typed at 70,00. The order
// reopened and closed again in cash with 30,00 of service added, then with
// nothing changed; or with nothing changed twice. The closing asks the
// 30,00 or nothing, gives nothing back, and what came in plus what is
// still asked is the 70,00 the plan charged and what the order added; the
// client's account owes what the order's sales still ask.
TEST_F(ReclosingHigherOrUnchangedPlansAboveTheOrder, PlansAboveTheOrderClosedAgainHigherOrUnchanged) {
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
TEST_F(ReclosingHigherOrUnchangedPlansAboveTheOrder, ACustomPlanShortOfTheOrderIsNotAskedAgainAtAReclosing) {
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

}  // namespace plans_above

namespace settle_everything {

class ReclosingHigherOrUnchangedSettleEverything : public SettleEverythingSteps {};

// Every plan the counter closes on, then three reclosings in a row on the cash
// tab: a typed line of 20,00 added (higher), the same line taken off again
// (lower), and the order closed once more untouched (unchanged). After each
// the order's documents and books hold what it charges: 65,00 at the plan's
// rate and the 20,00 at none (the raise is paid in cash); then 65,00 at the
// plan's rate again, less what the newest closing says to give back; and
// the unchanged reclosing asks nothing, writes nothing in the books and
// names the same amount to give back as the lower one.
TEST_F(ReclosingHigherOrUnchangedSettleEverything, ThreeReclosingsInARowHigherLowerUnchanged) {
    for (const Closed& c : everyPlan()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, c.plan));
        QStringList said;
        QString asked;

        said << recloseWithLine(o, "REGULAGEM", "20,00", &asked);
        EXPECT_EQ(asked, "20,00") << said.join(" | ").toStdString();
        EXPECT_EQ(valor(o), 8500);
        EXPECT_EQ(accountedAll(o, said), c.charged + 2000) << said.join(" | ").toStdString()
                                                            << "\n" << rowsOf(o);

        said << recloseWithout(o, "REGULAGEM", &asked);
        EXPECT_EQ(asked, "0,00") << said.join(" | ").toStdString();
        EXPECT_EQ(valor(o), 6500);
        EXPECT_EQ(accountedAll(o, said), c.charged) << said.join(" | ").toStdString() << "\n"
                                                    << rowsOf(o);

        const QStringList books = rows("Caixa", "*") + rows("Banco1", "*") +
                                  rows("ContasReceber", "*") + rows("Cheques", "*") +
                                  rows("Fiados", "*") + rows("ContaFiado", "*");
        reopenOrder(o);
        said << recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.join(" | ").toStdString();
        EXPECT_EQ(givenBack(said.back()), givenBack(said[1])) << said.back().toStdString();
        EXPECT_EQ(rows("Caixa", "*") + rows("Banco1", "*") + rows("ContasReceber", "*") +
                      rows("Cheques", "*") + rows("Fiados", "*") + rows("ContaFiado", "*"),
                  books);
        EXPECT_EQ(accountedAll(o, said), c.charged) << said.join(" | ").toStdString() << "\n"
                                                    << rowsOf(o);
        expectAccountFollowsTheSales(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// A custom plan typed over so that its rows do not make the order: cash
// 30,00 and 30,00 on the account (60,00), or cash 30,00 and 40,00 on the
// account (70,00), for an order of 65,00. The closing asks "A soma das
// parcelas (…) é menor/maior que o valor a pagar (65,00). Fechar assim
// mesmo?": answered Não nothing is written and the window stays; answered
// Sim the documents and book rows make what the rows were typed for, and
// the account owes its sale.
TEST_F(ReclosingHigherOrUnchangedSettleEverything, ACustomPlanThatDoesNotMakeTheOrder) {
    for (const char* second : {"30", "40"})
        for (const int answer : {0, 2}) {  // Não, Sim
            SCOPED_TRACE(std::string(second) + (answer == 0 ? ", Nao" : ", Sim"));
            ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
            const qint64 o = order65();
            const QStringList before = everyRow();
            ASSERT_TRUE(handOver(o));
            typeCustom({{0, 0, "30"}, {1, 30, second}});
            const int at = boxes_.count();
            boxes_.answer(MsgResult::Yes);
            if (answer == 0) boxes_.answer(MsgResult::No);
            if (answer == 2) boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
            click(button("btnFechar_5"));
            QCoreApplication::processEvents();
            const QString said = boxes_.texts().mid(at).join(" | ");
            ASSERT_GE(boxes_.count() - at, 2) << said.toStdString();
            EXPECT_TRUE(boxes_.boxes()[at + 1].text.contains("Fechar assim mesmo?"))
                << said.toStdString();
            if (answer < 2) {
                EXPECT_EQ(boxes_.count() - at, 2) << said.toStdString();
                EXPECT_TRUE(Forms::isOpen("frmOSFormaPagto"));
                Forms::discardAll();
                EXPECT_EQ(everyRow(), before) << said.toStdString();
            } else {
                Forms::discardAll();
                EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 0);
                EXPECT_EQ(inBooks(o) + openOf(o), 3000 + QString(second).toLongLong() * 100)
                    << said.toStdString() << "\n" << rowsOf(o);
                expectAccountFollowsTheSales(o);
            }
            EXPECT_EQ(brokenChains(), QStringList());
            boxes_.clear();
        }
}

}  // namespace settle_everything

namespace settle_all_open {

class ReclosingHigherOrUnchangedSettleAllOpen : public SettleAllOpenSteps {};

// A booklet of two at 3% (65,00: 66,95) with the first instalment settled
// into the cash book or none; the order reopened, its filter taken off and
// closed again (40,00 and its 3%: 41,20), then reopened and closed again
// unchanged: what came in plus what is still asked stays 41,20, nothing
// asked at the counter, nothing given back.
TEST_F(ReclosingHigherOrUnchangedSettleAllOpen, AnUnchangedReclosingAfterALowerOneWithDocumentsOpenKeepsThePrice) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    struct Case {
        const char* name;
        bool firstSettled;
    };
    const std::vector<Case> cases = {{"the first settled", true}, {"none settled", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        if (c.firstSettled)
            yesToAll([&] { settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa"); });
        reopenOrder(o);
        removeLine(o, "FILTRO");
        const QString first = recloseInCash(o);
        EXPECT_EQ(givenBack(first), 0) << first.toStdString();
        EXPECT_EQ(inBooks(o) + openOf(o), 4120) << first.toStdString() << "\n" << rowsOf(o);
        reopenOrder(o);
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(inBooks(o) + openOf(o), 4120) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// A booklet of two at 3% (65,00: 66,95) both settled into the cash book; the
// order reopened, its filter taken off and closed again (40,00 and its 3%:
// 41,20; 25,75 to give back). Then the second instalment reopened in Contas
// a Receber with its reversal answered Sim (33,47 out of the books; it asks
// 7,72) and settled again with every question at its default, and the order
// reopened and closed again unchanged: 41,20 in the books, nothing asked,
// nothing to give back.
TEST_F(ReclosingHigherOrUnchangedSettleAllOpen, AnUnchangedReclosingAfterAReversedInstalmentSettledAgainKeepsThePrice) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 second = receivableOf(o, "CARN%-02");
    yesToAll([&] { settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa"); });
    yesToAll([&] { settle(second, 0, 0, "optCaixa"); });
    ASSERT_EQ(inBooks(o), 6695) << rowsOf(o);
    reopenOrder(o);
    removeLine(o, "FILTRO");
    const QString first = recloseInCash(o);
    ASSERT_EQ(givenBack(first), 2575) << first.toStdString() << "\n" << rowsOf(o);
    pressOnReceivable(second, {MsgResult::Yes, MsgResult::Yes});
    ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
    settleAllOpenAtDefaults(o);
    EXPECT_EQ(inBooks(o), 4120) << rowsOf(o);
    reopenOrder(o);
    QString asked;
    const QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(givenBack(said), 0) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(inBooks(o), 4120) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// A booklet of two at 3% (65,00: 66,95) both settled into the cash book; the
// order reopened, its filter taken off and closed again (40,00 and its 3%:
// 41,20): "… passam o total da O.S. em R$ 25,75 …". Then the order reopened
// and closed again unchanged, either straight away or after the second
// instalment was reopened in Contas a Receber with its reversal answered Não
// (its 33,47 stays in the books; it asks 7,72) and settled again with every
// question at its default (nothing posted). The books still hold 66,95 and
// the order still costs 41,20: 25,75 is to be given back, as the first
// reclosing said, nothing asked. This failed before the plan's own figures
// were kept on the payment: the program said 25,92, the unchanged reclosing
// moving 0,17 of the second payment's interest into what it settles of the
// order (ValorOS 33,25 to 33,42, Juros 0,22 to 0,05), so the price fell to
// 41,03: the closing's price lowered the plan again as if what the payments
// settle above the order still bore interest.
TEST_F(ReclosingHigherOrUnchangedSettleAllOpen, AnUnchangedReclosingAfterALowerOneKeepsThePrice) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    struct Case {
        const char* name;
        bool reopen;
    };
    const std::vector<Case> cases = {
        {"closed again straight away", false},
        {"the second reopened, reversal Nao, settled again at the defaults", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 second = receivableOf(o, "CARN%-02");
        yesToAll([&] { settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa"); });
        yesToAll([&] { settle(second, 0, 0, "optCaixa"); });
        ASSERT_EQ(inBooks(o), 6695) << rowsOf(o);
        reopenOrder(o);
        removeLine(o, "FILTRO");
        const QString first = recloseInCash(o);
        ASSERT_EQ(givenBack(first), 2575) << first.toStdString() << "\n" << rowsOf(o);
        if (c.reopen) {
            pressOnReceivable(second, {MsgResult::Yes, MsgResult::No});
            ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
            settleAllOpenAtDefaults(o);
        }
        EXPECT_EQ(inBooks(o), 6695) << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        reopenOrder(o);
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(inBooks(o), 6695) << rowsOf(o);
        EXPECT_EQ(givenBack(said), 2575) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace settle_all_open

namespace line_on_and_off {

class ReclosingHigherOrUnchangedLineOnAndOff : public LineOnAndOffSteps {};

// The one-list layout ([Config] LayoutOS 1, the program's default): an open
// order of 65,00 with a consumable (ESTOPA, no value) among its lines; the
// Insert key on the consumable's row with 5,00 typed as its unit value
// writes it at 5,00 (kind K kept), and the window counts it: 70,00. Closed
// in cash, 70,00 comes in. Then LayoutOS is set to 3 (the tab layout, a
// print layout setting) and the order reopened and closed again with
// nothing changed.
// What is sound: an order whose lines did not change charges what it
// charged: nothing to give back, nothing asked, 70,00 accounted for,
// whatever the print layout in the settings.
// The program took the tab layout's total, which leaves the consumable out
// (65,00), so the unchanged reclosing found 5,00 paid above the order and
// said to give it back; set back to the one-list layout, the next unchanged
// reclosing asked it again. The same lines charged 70,00 or 65,00 by the
// setting of the computer that closed the order. The closing now records
// whether its total counted the consumables, and a reclosing counts the
// lines so.
TEST_F(ReclosingHigherOrUnchangedLineOnAndOff, AnUnchangedOrderChargesTheSameWhateverTheLayout) {
    ASSERT_TRUE(WriteIni("Config", "LayoutOS", "1"));
    const qint64 o = order65();
    item(o, filtro, 1, "ESTOPA", 0, "K");
    ASSERT_NO_FATAL_FAILURE(pressOnLine(o, Qt::Key_Insert, "ESTOPA", {"", "", "", "", "5,00"}));
    ASSERT_EQ(sql("SELECT ROUND(ValorUnit * 100) FROM OSPecas WHERE CodOS = ? AND Descricao = "
                  "'ESTOPA' AND PSA = 'K'",
                  {o}),
              500)
        << boxes_.texts().join(" | ").toStdString();
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {o}), 7000);
    boxes_.clear();
    ASSERT_TRUE(handOver(o));
    ASSERT_EQ(text("lblValor"), "70,00");
    tab(Closing::TabAVista);
    closeOn(Closing::TabAVista, {MsgResult::Yes, MsgResult::No});
    ASSERT_EQ(inBooks(o), 7000) << rowsOf(o);
    boxes_.clear();

    ASSERT_TRUE(WriteIni("Config", "LayoutOS", "3"));
    QString asked;
    reopenOrder(o);
    const QString said = recloseInCash(o, &asked);
    EXPECT_EQ(givenBack(said), 0) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(accounted(o, said), 7000) << said.toStdString() << "\n" << rowsOf(o);
    boxes_.clear();

    ASSERT_TRUE(WriteIni("Config", "LayoutOS", "1"));
    reopenOrder(o);
    const QString again = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "0,00") << again.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(accounted(o, again), 7000) << again.toStdString() << "\n" << rowsOf(o);
}

}  // namespace line_on_and_off
