// Payments of a new file worked through the real windows after a hand edit
// and a reclosing: what a reopened document asks is read back with plain
// SQL, in cents, against what the order still asks of it.
//
// (Apart from SeniorReview4Test.cpp: the reclosing's fixture and the
// earlier-file fixtures cannot meet in one source file.)
#include <QComboBox>
#include <initializer_list>

#include "closing/TypedOnFixture.h"
#include "finance/CreditSales.h"
#include "finance/frmMoviFiados.h"

namespace {

class SeniorReview4NewFiles : public TypedOnFixture {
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
        said_ = closeOnEarlierPayments();
        boxes_.clear();
    }
    // What the client's account owes: its last balance.
    qint64 accountOwes() {
        return cents("SELECT IFNULL((SELECT Saldo FROM ContaFiado ORDER BY Data DESC, Codigo DESC "
                     "LIMIT 1), 0)");
    }
    QString said_;
};

// ---------------------------------------------------------------------------
// The on-credit row's receivable typed down by hand from 50,00 to 20,00 (30,00
// forgiven) and settled into the cash book; one filter taken off and the
// order closed again: it now charges 71,00 (75,00 less the 4,00 off), of
// which the cheque held pays 46,00, so at most 25,00 is asked of the sale.
// The sale is then un-marked (or its receivable reopened) with its reversal:
// the 20,00 leaves the book, and the sale open again asks at most 25,00 on
// its receivable, the sale and the client's account alike. The lowering on
// reopening was skipped when what the receivables ask (20,00) stands below
// what the payment still asks (25,00), and the receivable was then raised
// back to the sale's 50,00 from before the reclosing: the client was asked
// 50,00, twice what the order asks of the sale, and more than ever stood on
// the receivable after its hand edit. (With 10,00 forgiven instead, the
// receivable's 40,00 stands above the 25,00 and all is brought down.) The
// sale falls to what the payment still asks whatever its receivables ask.

TEST_F(SeniorReview4NewFiles, AReopenedWriteOffLargerThanTheReclosingsDropAsksNoMoreThanTheOrder) {
    struct Case {
        const char* name;
        void (*undone)(SeniorReview4NewFiles&);
    };
    const Case cases[] = {
        {"sale un-marked with its reversal in O.S. Pendentes",
         [](SeniorReview4NewFiles& t) { t.pressOnSale({MsgResult::Yes}); }},
        {"receivable reopened with its reversal in Contas a Receber",
         [](SeniorReview4NewFiles& t) { t.reopenWithReversal(t.onCredit()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        customPlan();
        if (HasFatalFailure()) return;
        typeOver(onCredit(), "20,00");
        settle(onCredit());
        if (HasFatalFailure()) return;
        ASSERT_EQ(books(), 2000);
        ASSERT_EQ(code("SELECT Pago FROM Fiados"), 1);
        filterTakenOffAndReclosed();
        if (HasFatalFailure()) return;
        c.undone(*this);
        if (HasFatalFailure()) return;
        const std::string said = (said_ + " | " + boxes_.texts().join(" | ")).toStdString();
        EXPECT_EQ(books(), 0) << said;
        EXPECT_EQ(code("SELECT IFNULL(Pago, 0) FROM Fiados"), 0) << said;
        EXPECT_LE(cents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE IFNULL(Pago, 0) = "
                        "0 AND Descricao LIKE 'O.S. PENDENTE%'"),
                  2500)
            << said;
        EXPECT_LE(cents("SELECT Valor FROM Fiados"), 2500) << said;
        EXPECT_LE(accountOwes(), 2500) << said;
        Forms::discardAll();
        boxes_.clear();
    }
}

}  // namespace
