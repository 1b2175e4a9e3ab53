// Counter steps for an order closed on a cheque, a booklet or the client's account
// whose other side (the cheque or the sale) is then pressed on. Shared by the
// reclosing test files.
//
// At the counter on a new data file, as a new operator works it through the
// real windows: orders of 65,00 (a 25,00 filter and 40,00 of
// service) closed in a booklet at 3%, on the client's account, on a
// post-dated cheque and on a custom plan; instalments settled in part with
// the amount typed over in the settling dialog, orders closed again higher
// and lower with their money in or not yet in, money windows left open while
// another window records the same payment, markings and clearings undone
// with their reversal answered No and done again, and Enter pressed through
// the settling dialog. After each step every book, the client's account and
// the open documents are read back with plain SQL and held against the
// workshop owner's own arithmetic: what came in plus what is still asked is
// what the order charges with its interest, and the money to give back is
// what came in above that.
#pragma once
#include "closing/CounterOrderFixture.h"
#include "finance/frmMoviFiadosConta.h"

namespace {

class OtherSideSteps : public CounterOrderSteps {
  protected:
    void closeChequePre(qint64 o) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabChequePre);
        type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
        typeAndLeave(edit("txtConta_1"), "12345");
        typeAndLeave(edit("txtNumCheque_1"), "778");
        type(edit("txtData_1"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        closeOn(Closing::TabChequePre, {MsgResult::Yes, MsgResult::No});
    }
    void closeBooklet(qint64 o, int instalments) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabCarne);
        for (int i = 1; i < instalments; ++i) click(button("btnParcelasAdd_2"));
        closeOn(Closing::TabCarne, {MsgResult::Yes, MsgResult::No});
    }
    // Closed on a post-dated cheque (`cheque`), else on the client's account.
    void closeOnChequeOrAccount(qint64 o, bool cheque) {
        if (cheque)
            closeChequePre(o);
        else
            closeOnAccount(o);
    }
    // "P" on the other side of the order's payment, `answers` given: its
    // cheque in Relação de Cheques (`cheque`), else its sale in O.S.
    // Pendentes.
    void pressOnOtherSide(qint64 o, bool cheque, std::initializer_list<MsgResult> answers) {
        if (cheque)
            pressOnCheque(sql("SELECT Codigo FROM Cheques WHERE CodOs = ?", {o}), answers);
        else
            pressOnSale(sql("SELECT Codigo FROM Fiados WHERE CodOs = ?", {o}), answers);
    }
    // A custom plan of one on-credit row of 65,00 (a sale with its receivable).
    void closeCustomOnCredit(qint64 o) {
        ASSERT_TRUE(handOver(o));
        typeCustom({{1, 30, "65"}});
        closeOn(Closing::TabPersonalizado, {MsgResult::Yes, MsgResult::No});
    }
    static qint64 centsOf(const QString& shown) {
        QString t = shown;
        t.remove('.').replace(',', '.');
        return qRound64(t.toDouble() * 100);
    }
    qint64 anyReceivableOf(qint64 o) {
        return sql(
            "SELECT MIN(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM "
            "Pagamentos WHERE CodOs = ?)",
            {o});
    }
    // The order's rows for a failure's message, its cheques among them.
    std::string rowsOf(qint64 o) { return CounterOrderSteps::rowsOf(o, true); }
    // The settling dialog opened on the receivable from the accounts window,
    // left open for the test.
    frmMoviContasPRBaixa* openDialog(qint64 receivable) {
        auto* f = accounts();
        pressKeyOnRow(f->list(Table::Receber), receivable);
        auto* d = Forms::find<frmMoviContasPRBaixa>();
        EXPECT_NE(d, nullptr);
        return d;
    }
};



















}  // namespace
