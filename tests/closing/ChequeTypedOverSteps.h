// Counter steps for a cheque typed over in Relação de Cheques after a
// reclosing that charged less than the order's payments settled, with [Config]
// Juros 0,03. Shared by the reclosing test files.
//
// A cheque typed over in Relação de Cheques after a reclosing that
// charged less than the order's payments settled (recordChequeTypedOver and
// the order's other open documents it brings down), worked at the real
// windows with [Config] Juros 0,03 and read back with plain SQL, in cents.
#pragma once
#include "closing/CounterOrderFixture.h"

namespace {

class ChequeTypedOverSteps : public CounterOrder {
  protected:
    void SetUp() override {
        CounterOrder::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    }
    qint64 accounted(qint64 o, const QString& said) {
        return inBooks(o) - givenBack(said) + openOf(o);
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
    // "Alterar" on the cheque's row in Relação de Cheques, its amount typed
    // over, "Salvar" (every question Sim).
    void typeChequeOver(qint64 cheque, const QString& amount) {
        auto* f = window<frmMoviCheques>("frmMoviCheques");
        if (auto* start = f->findChild<QDateEdit*>("txtDataInicio"))
            start->setDate(QDate::currentDate().addYears(-1));
        ctl<QPushButton>(f, "btnPreenche")->click();
        ListView* l = ctl<ListView>(f, "Lista");
        const int i = listRowOf(l, cheque);
        ASSERT_GT(i, 0);
        l->setSelectedIndex(i);
        auto* alterar = ctl<QPushButton>(f, "btnAlterar");
        QTest::mouseClick(alterar, Qt::LeftButton);
        ASSERT_EQ(alterar->text(), "Salvar");
        auto* valor = ctl<QLineEdit>(f, "txtValor");
        valor->setFocus();
        valor->selectAll();
        QTest::keyClicks(valor, amount);
        yesToAll([&] { QTest::mouseClick(alterar, Qt::LeftButton); });
        ASSERT_EQ(alterar->text(), "Alterar") << boxes_.texts().join('|').toStdString();
        Forms::discardAll();
    }
    qint64 chequeOf(qint64 o) {
        return sql("SELECT MIN(Codigo) FROM Cheques WHERE CodPagamento IN (SELECT Codigo FROM "
                   "Pagamentos WHERE CodOs = ?)",
                   {o});
    }
    // The story both tests start from: the order of 65,00 sold on the
    // client's account; reopened, a line of 80,00 added and closed on a
    // post-dated cheque of 80,00; the cheque typed down to 36,80 and its
    // receivable settled into the cash book; the line taken off and the
    // order closed again in cash: the sale lowered to 28,20.
    void chequeLetGoThenLowerReclosing(qint64 o) {
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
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
        const QString said = recloseInCash(o);
        ASSERT_EQ(accounted(o, said), 6500) << said.toStdString() << "\n" << rowsOf(o);
        ASSERT_EQ(saleCents(o), 2820) << rowsOf(o);
        boxes_.clear();
    }
    qint64 saleCents(qint64 o) {
        return sql("SELECT ROUND(Valor * 100) FROM Fiados WHERE Codigo = ?", {saleOf(o)});
    }
};




}  // namespace
