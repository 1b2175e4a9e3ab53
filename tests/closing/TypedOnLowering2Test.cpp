// A custom plan's on-credit row (a sale on the client's account with its
// pending receivable) whose receivable is typed up by hand in Contas a
// Receber ("Alterar"), the order then reopened and items taken off: the
// reclosing lowers the receivable as it stands, what was typed on it
// included, not only the sale's own amount. The client is never left asked
// for money on an order whose closing says money is to be given back, and the
// client's account never owes (nor credits) more than what is left of it.
// Every figure is read back from the data file with plain SQL, in cents.
#include <functional>
#include <vector>

#include "closing/TypedOnFixture.h"

namespace {

class TypedOnSale : public TypedOnFixture {
  public:
    // Discounts up to 10% allowed.
    void freshOrder() { TypedOnFixture::freshOrder("Desconto", "0,10"); }
    qint64 open() { return openReceivables(false); }
};

}  // namespace

// An order of 100,00 closed with 4,00 off on a custom plan: 50,00 on the
// client's account and a cheque of 46,00. The on-credit row's receivable
// typed up to 55,00, the order reopened and items taken off. What the client
// is still asked, what the account and the books hold, and what the closing
// says, as a workshop owner reckons them:
TEST_F(TypedOnSale, AReceivableRaisedOverItsSaleGoesWhole) {
    struct Case {
        const char* name;
        std::function<void(TypedOnSale&)> story;
        bool filterToo;      // the order comes down to 25,00, else to 50,00
        qint64 books;        // what the client paid, in the three books
        const char* said;    // in the closing's message
        const char* unsaid;  // never in it ("" for none)
        // Reopened again and given a 40,00 service: what is asked (the order
        // less what the client paid for it: the cheque, the discount, the
        // money received on the account).
        qint64 lacks;
    };
    const std::vector<Case> cases = {
        // Down to 50,00: the cheque and the discount pay for it all; the
        // raised receivable, all of whose 50,00 is gone, asks nothing, and
        // nothing is to be given back.
        {"raised, down to 50,00", [](TypedOnSale& t) { t.typeOver(t.onCredit(), "55,00"); }, false,
         0, "reduzidos em R$ 55,00", "devolver", 4000},
        // Down to 25,00, the 4,00 discount kept: 21,00 is asked, so 25,00
        // of the cheque is above it.
        {"raised, down to 25,00", [](TypedOnSale& t) { t.typeOver(t.onCredit(), "55,00"); }, true,
         0, "em R$ 25,00 (dinheiro recebido ou cheques): valor a devolver", "", 1500},
        // 20,00 paid on the raised receivable, its remainder (35,00) open,
        // down to 50,00: the 20,00 stays paid, the remainder goes, and the
        // cheque with the 20,00 pass what the order asks (46,00, the
        // discount kept) by 20,00.
        {"raised, 20,00 paid on it, down to 50,00",
         [](TypedOnSale& t) {
             t.typeOver(t.onCredit(), "55,00");
             t.settle(t.onCredit(), 2000);
         },
         false, 2000, "em R$ 20,00 (dinheiro recebido ou cheques): valor a devolver", "", 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder();
        closeCustomPlan();
        c.story(*this);
        reopenOrder();
        takeOff(c.filterToo);
        ASSERT_TRUE(handOver(os));
        const QString said = closeOnEarlierPayments();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
        if (*c.unsaid) {
            EXPECT_FALSE(said.contains(QString::fromUtf8(c.unsaid))) << said.toStdString();
        }
        EXPECT_EQ(books(), c.books);
        // Nothing is asked of the client: not in Contas a Receber, not on
        // the account, and the sale is paid.
        EXPECT_EQ(open(), 0);
        EXPECT_FALSE(open() > 0 && said.contains("devolver")) << said.toStdString();
        EXPECT_EQ(code("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND "
                       "IFNULL(Valor, 0) <= 0"),
                  0);
        EXPECT_EQ(code("SELECT COUNT(*) FROM Fiados WHERE IFNULL(Pago, 0) = 0"), 0);
        EXPECT_EQ(cents("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM "
                        "ContaFiado"),
                  0);
        // The account credits what the client paid on it, no more, no less.
        EXPECT_EQ(cents("SELECT IFNULL(SUM(IFNULL(Saida, 0)), 0) FROM ContaFiado"), c.books);

        // Reopened and given a 40,00 service: what the order lacks after what
        // the client paid for it is asked, and closed in cash the books get
        // it.
        reopenOrder();
        item(os, servico, 1, "BALANCEAMENTO", 40, "S");
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = Valor + 40 WHERE Codigo = ?", {os}));
        ASSERT_TRUE(handOver(os));
        EXPECT_EQ(text("lblValor"), PtBr::formatUnits(c.lacks, 2));
        tab(0);
        close(0);
        ASSERT_TRUE(bothClosed());
        EXPECT_EQ(books(), c.books + c.lacks);
        boxes_.clear();
    }
}

namespace {

class TypedOnSaleBesideCash : public TypedOnFixture {
  public:
    // Discounts up to 10% allowed.
    void freshOrder() { TypedOnFixture::freshOrder("Desconto", "0,10"); }
    // The custom tab closed with 4,00 off: 40,00 on the client's account
    // (row 01, which carries the discount) and 56,00 in cash today (row 02).
    void closeCreditAndCash() {
        ASSERT_TRUE(handOver(os));
        typeAndLeave(edit("txtDesconto"), "4");
        tab(Closing::TabPersonalizado);
        const auto add = [&](const char* n, const QDate& d, const char* v, int doc) {
            typeAndLeave(edit("txtParcela_5"), n);
            typeAndLeave(edit("txtData_5"), PtBr::date(d));
            typeAndLeave(edit("txtValor_5"), v);
            ctl<QRadioButton>(pagto_, QStringLiteral("optDocumento_%1").arg(doc))->setChecked(true);
            click(button("btnItemAdd"));
        };
        add("1", QDate::currentDate().addDays(20), "40", 1);
        add("2", QDate::currentDate(), "56", 0);
        ASSERT_EQ(text("lblSaldo_5"), "0,00");
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join('|').toStdString();
        ASSERT_EQ(cents("SELECT SUM(Valor) FROM Fiados"), 4000);
        ASSERT_EQ(books(), 5600);
    }
};

}  // namespace

// An order of 100,00 closed with 4,00 off: 40,00 on the client's account and
// 56,00 in cash. The on-credit row's receivable typed up by hand, the order
// reopened and its service taken off (50,00): its price is 46,00 (the
// discount stays granted), so 10,00 of the cash is above it. That money pays
// what was typed on the receivable first: only what it leaves of the raise
// is still asked (on the receivable, the sale and the client's account
// alike), and only what is left of the money after the raise is to be given
// back. (The counter's walk met it as cash and a discount beside a raised
// instalment, seeds 50100, 51023 and 54298: what is still asked is the raise
// less the money above the price, the discount counted as paid.)
TEST_F(TypedOnSaleBesideCash, MoneyAboveThePricePaysTheRaiseFirst) {
    struct Case {
        const char* typed;   // the receivable typed over to
        qint64 open;         // still asked of the client
        const char* said;    // in the closing's message
        const char* unsaid;  // never in it
    };
    const std::vector<Case> cases = {
        // Raised by 30,00: the 10,00 above pays that much of it, 20,00 is
        // still asked and nothing is to be given back.
        {"70,00", 2000, "ainda têm R$ 20,00 em aberto", "devolver"},
        // Raised by 5,00: the money above pays all of it, and the 5,00 left
        // goes back to the client; nothing is asked.
        {"45,00", 0, "em R$ 5,00 (dinheiro recebido ou cheques): valor a devolver", "ainda têm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        freshOrder();
        closeCreditAndCash();
        typeOver(onCredit(), QString::fromUtf8(c.typed));
        reopenOrder();
        takeOff(false);
        ASSERT_TRUE(handOver(os));
        const QString said = closeOnEarlierPayments();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
        EXPECT_FALSE(said.contains(QString::fromUtf8(c.unsaid))) << said.toStdString();
        EXPECT_EQ(books(), 5600);
        EXPECT_EQ(openReceivables(false), c.open);
        EXPECT_EQ(cents("SELECT IFNULL(SUM(Valor), 0) FROM Fiados WHERE IFNULL(Pago, 0) = 0"),
                  c.open);
        EXPECT_EQ(cents("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM "
                        "ContaFiado"),
                  c.open);
        boxes_.clear();
    }
}
