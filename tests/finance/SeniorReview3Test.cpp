// Senior review of the late money changes: the reclosing's lowering of a
// sale's receivable typed over by hand, the linking of an earlier file's
// remainders, and the two halves of an upgraded instalment. Every figure is
// read back from the data file with plain SQL, in cents.
#include <QComboBox>
#include <functional>
#include <vector>

#include "closing/TypedOnFixture.h"
#include "finance/frmMoviFiados.h"

namespace {

class LoweredSale : public TypedOnFixture {
  public:
    // Discounts up to 10% allowed.
    void freshOrder() { TypedOnFixture::freshOrder("Desconto", "0,10"); }
    qint64 open() { return openReceivables(false); }

    // "P" on the order's sale in O.S. Pendentes (marked paid, or unpaid
    // again), the boxes answered as queued.
    void pressOnSale() {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviFiados*>(Forms::show(QStringLiteral("frmMoviFiados")));
        ASSERT_NE(f, nullptr);
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);  // Todas
        ctl<QPushButton>(f, "btnTodos")->click();
        pressKeyOnRow(ctl<ListView>(f, "Lista"), code("SELECT Codigo FROM Fiados"));
        f->unload();
    }
};


}  // namespace

// (Failed before the mend: the sale and its account debit were lowered only
// by the receivable's 45,00, leaving the account owing 5,00 for a sale
// marked paid and the 5,00 forgiven counted as money to give back: R$ 1,00
// and R$ 26,00.)
// The on-credit row's receivable typed DOWN by hand (50,00 -> 45,00, the
// operator forgiving 5,00 of it), the order reopened and brought down: the
// cheque (46,00) and the discount (4,00) pay for what the order now charges
// or more. Nothing of the sale is left on the client's account, nothing is
// left open, and what is to be given back is what the cheque holds above
// what the order now asks (its discount kept, as a lowered sale keeps it),
// nothing made up from the 5,00 forgiven.
TEST_F(LoweredSale, AReceivableLoweredByHandLeavesNoDebtAndNoMoneyToGiveBack) {
    struct Case {
        const char* name;
        bool filterToo;      // down to 25,00, else to 50,00
        const char* said;    // in the closing's message ("" for nothing)
        const char* unsaid;  // never in it
    };
    const Case cases[] = {
        {"lowered, down to 50,00", false, "", "devolver"},
        {"lowered, down to 25,00", true,
         "em R$ 25,00 (dinheiro recebido ou cheques): valor a devolver", "R$ 26,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder();
        closeCustomPlan();
        typeOver(onCredit(), "45,00");
        reopenOrder();
        takeOff(c.filterToo);
        ASSERT_TRUE(handOver(os));
        const QString said = closeOnEarlierPayments();
        if (*c.said) {
            EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
        }
        EXPECT_FALSE(said.contains(QString::fromUtf8(c.unsaid))) << said.toStdString();
        EXPECT_EQ(books(), 0);
        EXPECT_EQ(open(), 0);
        EXPECT_EQ(code("SELECT COUNT(*) FROM Fiados WHERE IFNULL(Pago, 0) = 0"), 0);
        // The client owes nothing on the account for a sale marked paid.
        EXPECT_EQ(cents("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM "
                        "ContaFiado"),
                  0);
        EXPECT_GE(cents("SELECT MIN(IFNULL(ValorOS, 0)) FROM Pagamentos"), 0);
        boxes_.clear();
    }
}


// (The reclosing once lowered only the 5,00 typed on and left the
// receivable open for 50,00 beside the 50,00 in the cash book, while its
// message said the earlier payments passed the order by R$ 50,00 "valor a
// devolver ao cliente": Contas a Receber asked the client for money counted
// as received and to be given back.)
//
// The on-credit row's sale marked paid in O.S. Pendentes with its 50,00
// posted, marked unpaid again keeping the money (the reversal declined): its
// receivable is open again beside 50,00 in the cash book. The receivable is
// then typed up to 55,00, the order reopened and brought down to 50,00. The
// cheque (46,00) and the 50,00 received pay for it and more: nothing is left
// open while money is to be given back, and the account owes nothing.
TEST_F(LoweredSale, ARaisedReceivableBesideMoneyReceivedIsNotLeftOpen) {
    freshOrder();
    closeCustomPlan();
    boxes_.answer(MsgResult::Yes);  // posted
    pressOnSale();
    ASSERT_EQ(books(), 5000) << boxes_.texts().join('|').toStdString();
    boxes_.answer(MsgResult::No);  // no reversal
    pressOnSale();
    ASSERT_EQ(books(), 5000);
    ASSERT_EQ(open(), 5000) << boxes_.texts().join('|').toStdString();
    typeOver(onCredit(), "55,00");
    reopenOrder();
    takeOff(false);
    ASSERT_TRUE(handOver(os));
    const QString said = closeOnEarlierPayments();
    EXPECT_EQ(books(), 5000);
    EXPECT_EQ(open(), 0) << said.toStdString();
    EXPECT_FALSE(open() > 0 && said.contains("devolver")) << said.toStdString();
    EXPECT_EQ(cents("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM "
                    "ContaFiado"),
              0);
    EXPECT_GE(cents("SELECT MIN(IFNULL(ValorOS, 0)) FROM Pagamentos"), 0);
}
