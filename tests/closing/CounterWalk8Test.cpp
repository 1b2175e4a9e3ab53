// Shapes the counter's walk found, cut down to their few steps and driven
// through the real windows: the order of 100,00 (two 25,00 filters and a
// 50,00 service) closed in the closing window, its receivable typed down or
// settled in part with the remainder deleted in Contas a Receber, the order
// reopened, its service taken off and closed again, then reopened once more
// with the service put back. What the client pays in the end is read back
// from the data file with plain SQL, in cents.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <vector>

#include "closing/TypedOnFixture.h"

namespace {

class CounterWalk8 : public TypedOnFixture {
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

// Seeds 28258, 25632 and 28039 of the counter's walk, cut down: what was
// written off by hand on the order's document (typed down and left open, or
// settled in part with its remainder deleted) stays written off when the
// order is brought down to 50,00 and its service is put back later (100,00
// again): never reclosed, the client would pay what the document was left
// at, and so he does, whether the document is a booklet's instalment or a
// sale on the client's account. The sale once let the write-off go at the
// lower reclosing (what its payment settled of the order fell to what its
// document still asked), so putting the service back asked the written-off
// part again: 50,00 where the booklet asked 30,00, and 50,00 where it asked
// nothing.
TEST_F(CounterWalk8, AWriteOffStaysWrittenOffWhenTheItemComesBack) {
    struct Case {
        const char* name;
        bool onCredit;
        std::function<void(CounterWalk8&)> writeOff;
        qint64 pays;  // what the client pays in the end
    };
    const auto typedDown = [](CounterWalk8& t) { t.typeOver(t.firstReceivable(), "80,00"); };
    const auto partThenDeleted = [](CounterWalk8& t) {
        t.settle(t.firstReceivable(), 3000);
        if (t.HasFatalFailure()) return;
        t.deleteReceivable(t.newestReceivable());
    };
    const std::vector<Case> cases = {
        {"a booklet typed down to 80,00", false, typedDown, 8000},
        {"a sale typed down to 80,00", true, typedDown, 8000},
        {"a booklet, 30,00 paid and its remainder deleted", false, partThenDeleted, 3000},
        {"a sale, 30,00 paid and its remainder deleted", true, partThenDeleted, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder("Juros", "0");
        if (c.onCredit)
            closeOnCredit();
        else
            closeBooklet();
        if (HasFatalFailure()) return;
        ASSERT_EQ(cents("SELECT SUM(Valor) FROM ContasReceber"), 10000);
        c.writeOff(*this);
        if (HasFatalFailure()) return;
        reopenOrder();
        takeOff(false);
        closeInCash();
        if (HasFatalFailure()) return;
        reopenOrder();
        item(os, servico, 1, "ALINHAMENTO", 50, "S");
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 100 WHERE Codigo = ?", {os}));
        closeInCash();
        if (HasFatalFailure()) return;
        EXPECT_EQ(pays(), c.pays);
        // The client's account owes what its sale's receivables still ask.
        EXPECT_EQ(cents("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM "
                        "ContaFiado"),
                  cents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE IFNULL(Pago, 0) "
                        "= 0 AND Descricao LIKE 'O.S. PENDENTE%'"));
        Forms::discardAll();
        boxes_.clear();
    }
}

// Seed 24859 of the counter's walk, cut down: a custom plan's on-credit row
// of 100,00 whose receivable is raised to 120,00 in "Alterar", settled in
// part (105,00 into the cash book, more than the sale) and its remainder of
// 15,00 deleted: nothing of the payment is open and the client's account owes
// nothing on it. The order reopened, its service taken off and closed again
// (50,00): the sale is no document the client still owes.
TEST_F(CounterWalk8, ASaleWhoseRaisedReceivableWasPaidStaysNoDebtAfterALowerReclosing) {
    freshOrder("Juros", "0");
    closeOnCredit();
    if (HasFatalFailure()) return;
    typeOver(firstReceivable(), "120,00");
    if (HasFatalFailure()) return;
    settle(firstReceivable(), 10500);
    if (HasFatalFailure()) return;
    deleteReceivable(newestReceivable());
    if (HasFatalFailure()) return;
    ASSERT_EQ(books(), 10500);
    ASSERT_EQ(openReceivables(true), 0);
    reopenOrder();
    takeOff(false);
    closeInCash();
    if (HasFatalFailure()) return;
    EXPECT_EQ(cents("SELECT IFNULL(SUM(Valor), 0) FROM Fiados WHERE IFNULL(Pago, 0) = 0"), 0);
    EXPECT_EQ(cents("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM ContaFiado"),
              0);
    EXPECT_EQ(db().scalar("SELECT IFNULL(Pago, 0) <> 0 FROM OrdemServico WHERE Codigo = ?", {os})
                  .toLongLong(),
              1);
}
