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

// The same reversal, then the filter put back (the order charges 100,00
// again) and the order closed once more: the closing window asks what the
// order lacks after what its payments still hold or ask, read here with
// plain SQL: its items, less the discount granted, the cheque held and what
// the sale asks now. A payment reopened for less than it was charged no
// longer counts as paying the part it no longer asks.
// (Failed before the change: the window asked 0,00 and closed the order on
// "Nada resta a pagar…", the sale's 25,00 taken off counted as still paid.)
TEST_F(ReversalAfterLowering, AnItemPutBackAfterTheReversalIsAskedAgain) {
    struct Case {
        const char* name;
        std::function<void(ReversalAfterLowering&)> paid;
        std::function<void(ReversalAfterLowering&)> undone;
    };
    const std::vector<Case> cases = {
        {"sale marked with its posting, un-marked with its reversal in O.S. Pendentes",
         [](ReversalAfterLowering& t) { t.pressOnSale({MsgResult::Yes}); },
         [](ReversalAfterLowering& t) { t.pressOnSale({MsgResult::Yes}); }},
        {"receivable settled, reopened with its reversal in Contas a Receber",
         [](ReversalAfterLowering& t) { t.settle(t.onCredit()); },
         [](ReversalAfterLowering& t) { t.reopenWithReversal(t.onCredit()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        customPlan();
        if (HasFatalFailure()) return;
        c.paid(*this);
        if (HasFatalFailure()) return;
        filterTakenOffAndReclosed();
        if (HasFatalFailure()) return;
        c.undone(*this);
        if (HasFatalFailure()) return;
        ASSERT_EQ(books(), 0);
        reopenOrder();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(db().exec(
            "UPDATE OSPecas SET Quantidade = 2 WHERE CodOS = ? AND Descricao = 'FILTRO'", {os}));
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 100 WHERE Codigo = ?", {os}));
        const qint64 lacks =
            cents(
                "SELECT SUM(ROUND(Quantidade * ValorUnit * 100)) / 100.0 FROM OSPecas WHERE "
                "CodOS = ?",
                {os}) -
            cents("SELECT IFNULL(SUM(Desconto), 0) FROM Pagamentos") -
            cents("SELECT IFNULL(SUM(Valor), 0) FROM Cheques WHERE IFNULL(Pago, 0) = 0") -
            cents("SELECT IFNULL(SUM(Valor), 0) FROM Fiados WHERE IFNULL(Pago, 0) = 0") - books();
        ASSERT_EQ(lacks, 2500);
        ASSERT_TRUE(handOver(os));
        EXPECT_EQ(text("lblValor"), PtBr::formatUnits(lacks, 2))
            << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        boxes_.clear();
    }
}

// A booklet of two instalments of 52,50 (5% of interest): the first settled
// into the cash book, the order brought down to 25,00 (its service and a
// filter taken off) and closed again, the second instalment lowered to
// nothing; then the first reopened with its reversal, for what the order
// still asks of it, its interest falling with it. Everything put back (the
// order charges 100,00 again) and the order closed once more: the window
// asks the order less what the instalment still asks for its items (its
// amount less the interest it carries), read with plain SQL.
// (Failed before the change: the instalment reopened for less but still
// counted as paying 51,25 of the order, so the window asked 48,75.)
TEST_F(ReversalAfterLowering, ABookletInstalmentReopenedForLessPaysNoMore) {
    TypedOnFixture::freshOrder("Juros", "0,05");
    ASSERT_TRUE(handOver(os));
    tab(Closing::TabCarne);
    click(button("btnParcelasAdd_2"));
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
    click(button("btnFechar_2"));
    ASSERT_TRUE(bothClosed());
    ASSERT_EQ(cents("SELECT SUM(Valor) FROM ContasReceber"), 10500);
    boxes_.clear();
    const qint64 first = code("SELECT Codigo FROM ContasReceber WHERE Descricao LIKE 'CARNÊ%-01'");
    settle(first);
    if (HasFatalFailure()) return;
    ASSERT_EQ(books(), 5250);
    reopenOrder();
    if (HasFatalFailure()) return;
    takeOff(true);
    ASSERT_TRUE(handOver(os));
    closeOnEarlierPayments();
    boxes_.clear();
    reopenWithReversal(first);
    if (HasFatalFailure()) return;
    ASSERT_EQ(books(), 0);
    ASSERT_EQ(code("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = " +
                   QByteArray::number(first)),
              0);
    // Nothing reopened above what the order charges with its interest.
    ASSERT_LE(openReceivables(false), 2500 + 125);
    reopenOrder();
    if (HasFatalFailure()) return;
    item(os, servico, 1, "ALINHAMENTO", 50, "S");
    ASSERT_TRUE(db().exec(
        "UPDATE OSPecas SET Quantidade = 2 WHERE CodOS = ? AND Descricao = 'FILTRO'", {os}));
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 100 WHERE Codigo = ?", {os}));
    const qint64 lacks =
        cents(
            "SELECT SUM(ROUND(Quantidade * ValorUnit * 100)) / 100.0 FROM OSPecas WHERE CodOS = "
            "?",
            {os}) -
        openReceivables(false) + cents("SELECT IFNULL(SUM(Juros), 0) FROM Pagamentos") - books();
    ASSERT_TRUE(handOver(os));
    EXPECT_EQ(text("lblValor"), PtBr::formatUnits(lacks, 2))
        << boxes_.texts().join(" | ").toStdString();
    EXPECT_EQ(lacks, 7500);
}
