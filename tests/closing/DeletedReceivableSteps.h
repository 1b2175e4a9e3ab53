// Counter steps for an order closed on a booklet, on credit or in cash, and a
// receivable deleted. Shared by the reclosing test files.
//
// Shapes cut down to their few steps and driven
// through the real windows: the order of 100,00 (two 25,00 filters and a
// 50,00 service) closed in the closing window, its receivable typed down or
// settled in part with the remainder deleted in Contas a Receber, the order
// reopened, its service taken off and closed again, then reopened once more
// with the service put back. What the client pays in the end is read back
// from the data file with plain SQL, in cents.
#pragma once
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <vector>
#include "closing/TypedOnFixture.h"

namespace {

class DeletedReceivableSteps : public TypedOnFixture {
  public:
    // A booklet of one instalment of 100,00 (no interest).
    void closeBooklet() {
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabCarne);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
        click(button("btnFechar_2"));
        ASSERT_TRUE(bothClosed());
    }
    // A custom plan of one row: 100,00 on the client's account in 30 days
    // (the sale, its account debit and its "O.S. PENDENTE" receivable).
    void closeOnCredit() {
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabPersonalizado);
        typeAndLeave(edit("txtParcela_5"), "1");
        typeAndLeave(edit("txtData_5"), PtBr::date(QDate::currentDate().addDays(30)));
        typeAndLeave(edit("txtValor_5"), "100,00");
        ctl<QRadioButton>(pagto_, "optDocumento_1")->setChecked(true);
        click(button("btnItemAdd"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed());
    }
    qint64 firstReceivable() { return code("SELECT Codigo FROM ContasReceber ORDER BY Codigo"); }
    qint64 newestReceivable() {
        return code("SELECT Codigo FROM ContasReceber ORDER BY Codigo DESC");
    }
    // "Excluir" on the receivable's row in Contas a Receber, answered Yes.
    void deleteReceivable(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        ListView* l = f->list(Accounts::Table::Receber);
        const int i = listRowOf(l, receivable);
        ASSERT_GT(i, 0);
        l->setSelectedIndex(i);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes);
        QTest::mouseClick(ctl<QPushButton>(f, "btnExcluir"), Qt::LeftButton);
        f->unload();
        boxes_.clear();
        ASSERT_EQ(db().scalar("SELECT COUNT(*) FROM ContasReceber WHERE Codigo = ?", {receivable})
                      .toLongLong(),
                  0);
    }
    // The reopened order handed over and closed on the cash tab, paying in
    // cash what the window asks.
    void closeInCash() {
        ASSERT_TRUE(handOver(os));
        tab(0);
        if (text("lblValor") == "0,00")
            boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
        else
            boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
        click(button("btnFechar_0"));
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join('|').toStdString();
        boxes_.clear();
    }
    // What the client pays in the end: what the books hold and what is
    // still asked (open receivables, sales on the account that have none).
    qint64 pays() {
        return books() + openReceivables(true) +
               cents(
                   "SELECT IFNULL(SUM(Valor), 0) FROM Fiados f WHERE IFNULL(f.Pago, 0) = 0 AND "
                   "NOT EXISTS (SELECT 1 FROM ContasReceber r WHERE r.CodPagamento = "
                   "f.CodPagamento AND IFNULL(r.Pago, 0) = 0)");
    }
};

}  // namespace
