// Counter steps for an order of 119,40 closed on a post-dated cheque or a
// booklet, the cheque typed over in its window. Shared by the reclosing test
// files.
//
// The write-off kept by the lines its closing charged for
// (Pagamentos.ItemFechamento, Payments::writeOffs) and of a cheque typed back
// up after a reclosing that charged less (Payments::recordChequeTypedOver),
// worked at the counter through the real windows with no interest, and read
// back with plain SQL, in cents: what came in, less what the closing said to
// give back, plus what is still asked, against what the order charges.
#pragma once
#include "closing/CounterOrderFixture.h"

namespace {

class ChequeTypedBackUpSteps : public CounterOrder {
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





}  // namespace
