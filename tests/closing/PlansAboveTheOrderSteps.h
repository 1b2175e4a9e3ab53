// Counter steps for plans typed above the order, a cheque closed post-dated,
// an order reopened keeping its other windows open and a line added. Shared by
// the reclosing test files.
//
// At the counter on a new data file, as a new operator works it through the
// real windows, with [Config] `Juros` at 0,03: orders of
// 65,00 (a 25,00 filter and 40,00 of service) closed on a custom plan whose
// rows add up to more or less than the order, on a post-dated cheque typed
// above it, on the client's account, or on a booklet whose instalment is
// typed up or down in "Alterar"; then the order reopened and closed again
// higher, lower or unchanged, several times in a row, a second closing's
// line taken off again, a settlement reversed, a cheque un-cleared, a sale
// marked, the accounts or the closing window left open across a change,
// and two longer stories worked at the windows. After each
// step the books and the open documents are read back with plain SQL and
// held against the workshop owner's own arithmetic: what came in, less
// what the closing says to give back, plus what is still asked is what the
// order charges with the interest of its plan, at the plan's own rate.
#pragma once
#include "closing/CounterOrderFixture.h"

namespace {

class PlansAboveTheOrderSteps : public CounterOrder {
  protected:
    void SetUp() override {
        CounterOrder::SetUp();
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











// An order of 65,00 closed in cash, reopened with 30,00 of service added
// and closed again: in cash with 50,00 typed over the 30,00 in "Valor
// Recebido" (the change 20,00), on a booklet of two at 3% (30,90: 15,45
// each), on two cheques at 3% (30,90), or on one post-dated cheque typed at
// 35,00 for the 30,00 asked (5,00 of interest). `kind` is the tab.
class SecondClosingSteps : public PlansAboveTheOrderSteps {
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









}  // namespace
