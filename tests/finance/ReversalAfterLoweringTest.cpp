// A sale on the client's account paid (its receivable settled in Contas a
// Receber, or the sale marked in O.S. Pendentes, with its posting), the order
// then reopened, an item taken off and closed again: the closing says what is
// to be given back. Undone afterwards with its reversal (the money taken back
// out of the book), the sale is open again for what the order still asks of
// it, never for the amount the order charged before the item came off: the
// client is never asked more than the order. Read back with plain SQL, in
// cents.
#include <QComboBox>
#include <functional>
#include <vector>

#include "closing/TypedOnFixture.h"
#include "finance/CreditSales.h"
#include "finance/frmMoviFiados.h"

namespace {

class ReversalAfterLowering : public TypedOnFixture {
  public:
    // The order of 100,00 closed on a custom plan with 4,00 off: 50,00 on
    // the client's account (a sale with its "O.S. PENDENTE" receivable) and
    // a post-dated cheque of 46,00.
    void customPlan() {
        TypedOnFixture::freshOrder("Desconto", "0,10");
        ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
        closeCustomPlan();
        boxes_.clear();
    }
    qint64 sale() { return code("SELECT Codigo FROM Fiados"); }
    // "P" on the sale in O.S. Pendentes, the window's questions answered.
    void pressOnSale(std::initializer_list<MsgResult> answers) {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviFiados*>(Forms::show(QStringLiteral("frmMoviFiados")));
        ASSERT_NE(f, nullptr);
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(CreditSales::Todas);
        ctl<QPushButton>(f, "btnTodos")->click();
        for (MsgResult a : answers) boxes_.answer(a);
        pressKeyOnRow(ctl<ListView>(f, "Lista"), sale());
        f->unload();
    }
    // "P" on the paid receivable in Contas a Receber: reopened, with its
    // reversal.
    void reopenWithReversal(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes);  // reopen; reversal
        pressKeyOnRow(f->list(Accounts::Table::Receber), receivable);
        f->unload();
    }
    // One of the two filters taken off (the order now charges 75,00) and
    // the order closed again on what was paid before.
    void filterTakenOffAndReclosed() {
        reopenOrder();
        ASSERT_TRUE(db().exec(
            "UPDATE OSPecas SET Quantidade = 1 WHERE CodOS = ? AND Descricao = 'FILTRO'", {os}));
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 75 WHERE Codigo = ?", {os}));
        ASSERT_TRUE(handOver(os));
        closeOnEarlierPayments();
        boxes_.clear();
    }
    // What the client's account owes: its last balance.
    qint64 accountOwes() {
        return cents("SELECT IFNULL((SELECT Saldo FROM ContaFiado ORDER BY Data DESC, Codigo DESC "
                     "LIMIT 1), 0)");
    }
};

}  // namespace

// The order now charges 75,00, the 4,00 discount kept: 71,00, of which the
// cheque held pays 46,00. The sale open again asks 25,00, on its receivable,
// the sale itself and the client's account alike, and the book keeps nothing
// of it.
// (Failed before the change: the reopened receivable asked 50,00 again; after
// a write-off, the sale and its receivable asked 35,00.)
TEST_F(ReversalAfterLowering, TheSaleReopensForWhatTheOrderStillAsks) {
    struct Case {
        const char* name;
        std::function<void(ReversalAfterLowering&)> paid;
        std::function<void(ReversalAfterLowering&)> undone;
        qint64 in = 5000;  // what the payment brought into the book
    };
    const std::vector<Case> cases = {
        {"receivable settled, reopened with its reversal in Contas a Receber",
         [](ReversalAfterLowering& t) { t.settle(t.onCredit()); },
         [](ReversalAfterLowering& t) { t.reopenWithReversal(t.onCredit()); }},
        {"sale marked with its posting, un-marked with its reversal in O.S. Pendentes",
         [](ReversalAfterLowering& t) { t.pressOnSale({MsgResult::Yes}); },
         [](ReversalAfterLowering& t) { t.pressOnSale({MsgResult::Yes}); }},
        {"receivable settled, sale un-marked with its reversal in O.S. Pendentes",
         [](ReversalAfterLowering& t) { t.settle(t.onCredit()); },
         [](ReversalAfterLowering& t) { t.pressOnSale({MsgResult::Yes}); }},
        // 10,00 written off: what the payment asks again is still what the
        // order asks of it, the sale falling with its receivable.
        {"receivable typed down to 40,00 and settled, sale un-marked with its reversal",
         [](ReversalAfterLowering& t) {
             t.typeOver(t.onCredit(), "40,00");
             t.settle(t.onCredit());
         },
         [](ReversalAfterLowering& t) { t.pressOnSale({MsgResult::Yes}); }, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        customPlan();
        if (HasFatalFailure()) return;
        c.paid(*this);
        if (HasFatalFailure()) return;
        ASSERT_EQ(books(), c.in);
        ASSERT_EQ(code("SELECT Pago FROM Fiados"), 1);
        filterTakenOffAndReclosed();
        if (HasFatalFailure()) return;
        c.undone(*this);
        if (HasFatalFailure()) return;
        const QString said = boxes_.texts().join(" | ");
        EXPECT_EQ(books(), 0) << said.toStdString();
        EXPECT_EQ(code("SELECT IFNULL(Pago, 0) FROM Fiados"), 0) << said.toStdString();
        EXPECT_EQ(cents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE IFNULL(Pago, 0) = "
                        "0 AND Descricao LIKE 'O.S. PENDENTE%'"),
                  2500)
            << said.toStdString();
        EXPECT_EQ(cents("SELECT Valor FROM Fiados"), 2500);
        EXPECT_EQ(accountOwes(), 2500);
        Forms::discardAll();
        boxes_.clear();
    }
}
