// Counter steps for a cheque kept at a lower reclosing and an instalment typed
// down before one. Shared by the reclosing test files.
//
// A new data file worked at the counter through the real windows: a cheque
// payment whose cheque was deleted in Relação de Cheques while its receivable
// stayed open, and a booklet of two with one instalment written off by hand,
// each order then closed again for less. After each step the
// books and the open documents are read back with plain SQL and held against
// the workshop owner's own arithmetic: what came in plus what is still asked,
// less what is given back, is what the order charges.
#pragma once
#include "closing/CounterOrderFixture.h"
#include "finance/frmMoviCheques.h"

namespace {

class TypedDownInstalmentSteps : public CounterOrder {
  protected:
    void SetUp() override {
        CounterOrder::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Desconto", "0"));
    }
    // The cheque-pré tab: one post-dated cheque of the whole 65,00.
    void closeChequePre(qint64 o) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabChequePre);
        type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
        typeAndLeave(edit("txtConta_1"), "12345");
        typeAndLeave(edit("txtNumCheque_1"), "779");
        type(edit("txtData_1"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        closeOn(Closing::TabChequePre, {MsgResult::Yes, MsgResult::No});
    }
    // The custom tab: one post-dated cheque row of 65,00.
    void closeCustomCheque(qint64 o) {
        ASSERT_TRUE(handOver(o));
        typeCustom({{2, 30, "65"}});
        boxes_.answer(MsgResult::Yes);
        boxes_.answerInput("ITAU").answerInput("1").answerInput("502");
        boxes_.answer(MsgResult::No);
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    // A booklet of two (32,50 each, no interest), one instalment typed down
    // to 12,50 in "Alterar" (20,00 written off) and settled into the cash
    // book or left open; the order reopened, its 25,00 filter taken off and
    // closed again (40,00). What came in plus what is still asked, less what
    // is given back: what the client ends up paying.
    struct TypedDown {
        const char* name;
        const char* instalment;  // "CARN%-01" or "CARN%-02"
        bool settled;
        // Instead of typed down: settled in part, 12,50 into the cash book,
        // and its remainder of 20,00 deleted in Contas a Receber.
        bool remainderDeleted = false;
    };
    qint64 paysAfterALowerReclosing(const TypedDown& c, std::string* rows) {
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 typed = receivableOf(o, c.instalment);
        EXPECT_GT(typed, 0) << rowsOf(o);
        if (c.remainderDeleted) {
            yesToAll([&] { settle(typed, 1250, 0, "optCaixa"); });
            deleteReceivable(receivableOf(o, "PAG. PARCIAL%"));
        } else {
            alterAmount(typed, "12,50");
            if (c.settled) yesToAll([&] { settle(typed, 0, 0, "optCaixa"); });
        }
        EXPECT_EQ(inBooks(o), c.settled ? 1250 : 0) << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o), 4500) << rowsOf(o);
        reopenOrder(o);
        removeLine(o, "FILTRO");
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        *rows = said.toStdString() + "\n" + rowsOf(o);
        return inBooks(o) + openOf(o) - givenBack(said);
    }

    // "Excluir" on the receivable's row in Contas a Receber, answered Sim.
    void deleteReceivable(qint64 receivable) {
        ASSERT_GT(receivable, 0);
        frmMoviContasPR* f = accounts();
        ListView* l = f->list(Table::Receber);
        const int i = listRowOf(l, receivable);
        ASSERT_GT(i, 0);
        l->setSelectedIndex(i);
        f->Lista_ItemClick(0, i);
        boxes_.answer(MsgResult::Yes);
        ctl<QPushButton>(f, "btnExcluir")->click();
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        ASSERT_EQ(sql("SELECT COUNT(*) FROM ContasReceber WHERE Codigo = ?", {receivable}), 0);
    }

    // "Excluir" on the cheque's row in Relação de Cheques, answered Sim.
    void deleteCheque(qint64 cheque) {
        auto* f = window<frmMoviCheques>("frmMoviCheques");
        ctl<QPushButton>(f, "btnPreenche")->click();
        auto* l = ctl<ListView>(f, "Lista");
        const int i = listRowOf(l, cheque);
        ASSERT_GT(i, 0);
        l->setSelectedIndex(i);
        f->Lista_ItemClick(i);
        boxes_.answer(MsgResult::Yes);
        ctl<QPushButton>(f, "btnExcluir")->click();
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
};






}  // namespace
