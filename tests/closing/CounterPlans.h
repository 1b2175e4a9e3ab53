/*
 * Raises [Config] Juros to 0,03 on top of CounterOrder's setup and lists the six plans the payment
 * window offers, each with what it charges in cents for the 65,00 order. closeOnPlan drives the
 * window for one plan through the shared steps. It then checks that every queued answer was used
 * and that the order's EmAberto is 0. Answers go into boxes_ before the click that raises the
 * questions.
 */
#pragma once
// The closings on every plan: an order of 65,00 (a 25,00 filter and 40,00
// of service) closed on each plan the payment window offers, with [Config]
// `Juros` at 0,03.
#include <QComboBox>
#include <QDate>
#include <vector>

#include "closing/CounterOrderFixture.h"

class CounterPlans : public CounterOrder {
  protected:
    void SetUp() override {
        CounterOrder::SetUp();
        // Runs after CounterOrder::SetUp has written 0, so this value is the one the closing
        // reads; the comma is the decimal separator, as in every figure here.
        ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    }

    enum class Plan { Cash, Booklet, Cheques, ChequePre, Account, Custom };
    struct Closed {
        const char* name;
        Plan plan;
        // In cents: 6695 is 6500 plus 3% (195), for the two plans closed in two instalments; every
        // other plan charges 6500.
        qint64 charged;  // what the closing charged for 65,00
    };
    static std::vector<Closed> everyPlan() {
        return {{"in cash", Plan::Cash, 6500},
                {"a booklet of two at 3%", Plan::Booklet, 6695},
                {"two cheques at 3%", Plan::Cheques, 6695},
                {"a post-dated cheque", Plan::ChequePre, 6500},
                {"the client's account", Plan::Account, 6500},
                {"a custom plan, cash and the account", Plan::Custom, 6500}};
    }
    // The order closed on `plan`; a post-dated cheque is written for
    // `chequeAmount_`.
    void closeOnPlan(qint64 o, Plan plan) {
        switch (plan) {
            case Plan::Cash:
                ASSERT_TRUE(handOver(o));
                tab(Closing::TabAVista);
                closeOn(Closing::TabAVista, {MsgResult::Yes, MsgResult::No});
                break;
            case Plan::Booklet:
                closeBooklet(o, 2);
                break;
            case Plan::Cheques:
                ASSERT_TRUE(handOver(o));
                tab(Closing::TabParcCheque);
                click(button("btnParcelasAdd_3"));
                // The closing's question is answered Yes, the two cheques are numbered 701 and 702
                // in turn, and the print offer is answered No.
                boxes_.answer(MsgResult::Yes);
                for (const char* n : {"701", "702"}) boxes_.answerInput(n);
                boxes_.answer(MsgResult::No);
                click(button("btnFechar_3"));
                ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
                Forms::discardAll();
                break;
            case Plan::ChequePre:
                closeChequePre(o, chequeAmount_);
                break;
            case Plan::Account:
                closeOnAccount(o);
                break;
            case Plan::Custom:
                ASSERT_TRUE(handOver(o));
                // Two rows, 30 and 35, that sum to the order's 65,00, so nothing is added and the
                // charge stays 6500.
                typeCustom({{0, 0, "30"}, {1, 30, "35"}});
                closeOn(Closing::TabPersonalizado, {MsgResult::Yes, MsgResult::No});
                break;
        }
        // Checked after every plan, so a plan whose questions differ from the queue fails here
        // with the boxes' texts.
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
        ASSERT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 0);
    }
    void closeChequePre(qint64 o, const QString& amount) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabChequePre);
        type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
        typeAndLeave(edit("txtConta_1"), "12345");
        typeAndLeave(edit("txtNumCheque_1"), "777");
        typeAndLeave(edit("txtValor_1"), amount);
        type(edit("txtData_1"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
        // The closing's Yes and the print offer's No are queued first, and yesToAll answers any
        // further question Sim.
        yesToAll([&] { click(button("btnFechar_1")); });
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    // Read only by the ChequePre case; a test may change it before closing to write the cheque for
    // a figure other than the order's.
    QString chequeAmount_ = "65,00";
};
