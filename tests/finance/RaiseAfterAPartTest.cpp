// A sale on the client's account whose receivable was settled in part, its
// remainder then raised by hand in Contas a Receber ("Alterar"): the raise is
// owed whichever side records the rest. Marking the sale paid in O.S.
// Pendentes brings in what the remainder asks as typed, as settling the
// remainder itself does, and leaves nothing open. Read back with plain SQL.
#include <QComboBox>
#include <functional>
#include <vector>

#include "closing/TypedOnFixture.h"
#include "finance/CreditSales.h"
#include "finance/frmMoviFiados.h"

namespace {

class RaiseAfterAPart : public TypedOnFixture {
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
    qint64 remainder() {
        return code("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND Descricao "
                    "NOT LIKE 'CHEQUE%'");
    }
    // "P" on the sale in O.S. Pendentes, its posting answered Yes.
    void markSale() {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviFiados*>(Forms::show(QStringLiteral("frmMoviFiados")));
        ASSERT_NE(f, nullptr);
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(CreditSales::Todas);
        ctl<QPushButton>(f, "btnTodos")->click();
        boxes_.answer(MsgResult::Yes);  // "Lançar pagamento…"
        pressKeyOnRow(ctl<ListView>(f, "Lista"), code("SELECT Codigo FROM Fiados"));
        f->unload();
    }
};

}  // namespace

// 20,00 settled into the cash book, the 30,00 remainder raised to 40,00:
// recording the rest brings 40,00 in, by either window.
// (Failed before the change for the marking: it brought 30,00, the sale less
// what was settled, and marked the 40,00 remainder paid.)
TEST_F(RaiseAfterAPart, TheRestComesInAsTypedWhicheverSideRecordsIt) {
    struct Case {
        const char* name;
        std::function<void(RaiseAfterAPart&)> rest;
    };
    const std::vector<Case> cases = {
        {"remainder settled in Contas a Receber",
         [](RaiseAfterAPart& t) { t.settle(t.remainder()); }},
        {"sale marked in O.S. Pendentes", [](RaiseAfterAPart& t) { t.markSale(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        customPlan();
        if (HasFatalFailure()) return;
        settle(onCredit(), 2000);
        if (HasFatalFailure()) return;
        ASSERT_EQ(books(), 2000);
        ASSERT_EQ(cents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {remainder()}), 3000);
        typeOver(remainder(), "40,00");
        if (HasFatalFailure()) return;
        c.rest(*this);
        if (HasFatalFailure()) return;
        const QString said = boxes_.texts().join(" | ");
        EXPECT_EQ(books(), 6000) << said.toStdString();
        EXPECT_EQ(openReceivables(false), 0) << said.toStdString();
        EXPECT_EQ(code("SELECT IFNULL(Pago, 0) FROM Fiados"), 1) << said.toStdString();
        Forms::discardAll();
        boxes_.clear();
    }
}
