// Counter steps for documents typed up by hand, reopened with their reversal
// and closed again without a line, and the price an order ends at. Shared by
// the reclosing test files.
//
// One payment's account as the money windows read it, worked at the counter through the real windows on a new data file: an
// order of 65,00 (a filter of 25,00 and 40,00 of labour) in a booklet, on a
// post-dated cheque, on cheques or on a custom plan, its documents settled,
// typed over, deleted or reversed around the reclosings that take a line off
// or put one back, at no interest (plans at 3% a month at the end), and the
// money windows left open across a reclosing. After each step the books and
// the open documents are read back with plain SQL and held against the
// workshop's arithmetic, in cents.
#pragma once
#include "closing/CounterOrderFixture.h"
#include "finance/CashBook.h"
#include "support/ActedWhileAsked.h"

namespace {

class TypedUpAndReclosedSteps : public CounterOrder {
  protected:
    // The cheque-pré tab: one post-dated cheque of the whole order.
    void closeChequePre(qint64 o) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabChequePre);
        type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
        typeAndLeave(edit("txtConta_1"), "12345");
        typeAndLeave(edit("txtNumCheque_1"), "781");
        type(edit("txtData_1"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        closeOn(Closing::TabChequePre, {MsgResult::Yes, MsgResult::No});
    }
    // The receivable's amount in cents; -1 when it is gone.
    qint64 amountOf(qint64 receivable) {
        return sql(
            "SELECT IFNULL((SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = "
            "?), -1)",
            {receivable});
    }
    // The open remainder a settlement in part left ("PAG. PARCIAL …").
    qint64 remainderOf(qint64 o) {
        return sql(
            "SELECT MAX(Codigo) FROM ContasReceber WHERE Descricao LIKE 'PAG. PARCIAL%' "
            "AND IFNULL(Pago, 0) = 0 AND CodPagamento IN (SELECT Codigo FROM Pagamentos "
            "WHERE CodOs = ?)",
            {o});
    }
    // "P" on a paid receivable: reopened (Sim), its money reversed (Sim).
    void reopenWithReversal(qint64 receivable) {
        pressOnReceivable(receivable, {MsgResult::Yes, MsgResult::Yes});
    }
    // The receivable typed up by `cents` in "Alterar".
    void typeUp(qint64 receivable, qint64 cents) {
        alterAmount(receivable, PtBr::formatUnits(amountOf(receivable) + cents, 2));
    }
    // The order reopened, every line taken off, and closed again in cash.
    QString recloseWithNoLine(qint64 o) {
        reopenOrder(o);
        removeLine(o, "FILTRO");
        removeLine(o, "MAO DE OBRA");
        return recloseInCash(o);
    }
    // The custom plan's rows typed, the closing confirmed (a cheque row's
    // bank, account and number typed in its boxes), the print offer declined.
    void closeCustom(qint64 o, const std::vector<Row>& plan) {
        ASSERT_TRUE(handOver(o));
        typeCustom(plan);
        boxes_.answer(MsgResult::Yes);
        for (const Row& r : plan)
            if (r.document == 2)
                for (const char* t : {"ITAU", "12345", "901"}) boxes_.answerInput(t);
        boxes_.answer(MsgResult::No);
        yesToAll([&] { click(button("btnFechar_5")); });
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    // What the client pays for the order in all: the money in and what is
    // still open, less what the closing said to give back.
    qint64 price(qint64 o, const QString& said) { return inBooks(o) + openOf(o) - givenBack(said); }
};

// ---- a raise typed by hand on a document whose charge a reclosing cuts ----







// ---- a money window left open ----





// ---- paths that keep the books right ----




// ---- the price after several reclosings, whichever money came in ----

struct PlanCase {
    const char* name;
    int kind;  // 0: a custom plan of `plan`; 1: a booklet of three; 2: two cheques
    struct Row {
        int document, days;
        const char* amount;
    };
    std::vector<Row> plan;
};

class EveryPlanReclosedSteps : public TypedUpAndReclosedSteps {
  protected:
    void SetUp() override {
        TypedUpAndReclosedSteps::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    }
    // "Parcelado Cheque" in `count` cheques, their numbers typed in the
    // boxes that ask them; the closing confirmed, the print offer declined.
    void closeCheques(qint64 o, int count) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabParcCheque);
        for (int i = 1; i < count; ++i) click(button("btnParcelasAdd_3"));
        boxes_.answer(MsgResult::Yes);
        for (int i = 0; i < count; ++i) boxes_.answerInput(QString::number(900 + i));
        boxes_.answer(MsgResult::No);
        click(button("btnFechar_3"));
        EXPECT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    std::vector<qint64> openReceivablesOf(qint64 o) {
        std::vector<qint64> out;
        for (const QVariantList& r : db().rows(
                 "SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND CodPagamento IN "
                 "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?) ORDER BY Vencimento, Codigo",
                 {o}))
            out.push_back(r.value(0).toLongLong());
        return out;
    }
    // The order closed on the case's plan, the open receivables of `mask`
    // settled in full into the cash book (bit i: the i-th by due date),
    // then the filter taken off, a line of 10,00 put back, and the labour
    // taken off: what the client pays after each reclosing.
    std::vector<qint64> prices(const PlanCase& c, unsigned mask) {
        const qint64 o = order65();
        std::vector<AtTheCounter::Row> plan;
        for (const PlanCase::Row& r : c.plan) plan.push_back({r.document, r.days, r.amount});
        if (c.kind == 0) closeCustom(o, plan);
        if (c.kind == 1) closeBooklet(o, 3);
        if (c.kind == 2) closeCheques(o, 2);
        const std::vector<qint64> open = openReceivablesOf(o);
        for (size_t i = 0; i < open.size(); ++i)
            if (mask & (1u << i)) yesToAll([&] { settle(open[i], 0, 0, "optCaixa"); });
        std::vector<qint64> out;
        QString said = recloseWithout(o, "FILTRO");
        out.push_back(price(o, said));
        said = recloseWithLine(o, "LAVAGEM", "10,00");
        out.push_back(price(o, said));
        said = recloseWithout(o, "MAO DE OBRA");
        out.push_back(price(o, said));
        EXPECT_EQ(brokenChains(), QStringList());
        Forms::discardAll();
        boxes_.clear();
        return out;
    }
};



}  // namespace
