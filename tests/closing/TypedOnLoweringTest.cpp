// A booklet instalment typed up by hand in Contas a Receber ("Alterar"), the
// order then reopened and items taken off it: the reclosing lowers the open
// documents, and what was typed on by hand goes with them once all that
// instalment charged is above what the order charges now. The client is never
// asked for money on an order whose closing says money is to be given back,
// and what the client paid on an instalment still counts as paid.
// Every figure is read back from the data file with plain SQL, in cents.
#include <functional>
#include <vector>

#include "closing/TypedOnFixture.h"

namespace {

class TypedOnLowering : public TypedOnFixture {
  public:
    // [Config] `Juros` 0,05.
    void freshOrder() { TypedOnFixture::freshOrder("Juros", "0,05"); }
    // The booklet tab closed in two instalments (52,50 each at 5%).
    void closeBooklet() {
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabCarne);
        click(button("btnParcelasAdd_2"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_2"));
        ASSERT_TRUE(bothClosed());
        ASSERT_EQ(cents("SELECT SUM(Valor) FROM ContasReceber"), 10500);
    }
    qint64 instalment(int n) {
        return db()
            .scalar("SELECT Codigo FROM ContasReceber WHERE Descricao LIKE ? ORDER BY Codigo",
                    {QStringLiteral("CARNÊ Nº %-%1").arg(n, 2, 10, QChar('0'))})
            .toLongLong();
    }
    qint64 open() { return openReceivables(true); }
};

}  // namespace

// Two booklet instalments of 52,50 (50,00 each and 2,50 of interest) on an
// order of 100,00; one of them typed over by hand, the order reopened and
// items taken off. What the client is still asked, what the books hold, and
// what the closing says, as a workshop owner reckons them:
TEST_F(TypedOnLowering, WhatWasTypedOnGoesWithTheInstalmentsCharge) {
    struct Case {
        const char* name;
        std::function<void(TypedOnLowering&)> story;
        bool filterToo;      // the order comes down to 25,00, else to 50,00
        qint64 books;        // what the client paid, in the three books
        qint64 open;         // what is still asked of the client
        const char* said;    // in the closing's message
        const char* unsaid;  // never in it ("" for none)
        // Reopened again and given a 40,00 service: what is asked (the order
        // less what the client paid for it and what is still open for it,
        // their interest excluded).
        qint64 lacks;
    };
    const std::vector<Case> cases = {
        // The first paid (52,50), the second raised to 60,00, the order down
        // to 25,00: its price is 26,25 (25,00 and the plan's interest in
        // proportion, 1,25, as with its booklet still open), so 26,25 is the
        // client's to get back, and the instalment raised, all of whose
        // 50,00 is gone, asks nothing. The 40,00 service is paid first with
        // that money: 13,75 is asked.
        {"first paid, second raised, down to 25,00",
         [](TypedOnLowering& t) {
             t.settle(t.instalment(1));
             t.typeOver(t.instalment(2), "60,00");
         },
         true, 5250, 0, "em R$ 26,25 (dinheiro recebido ou cheques): valor a devolver", "",
         1375},
        // The same down to 50,00: the first pays for it all, nothing is to
        // be given back and the raised instalment asks nothing either (its
        // 60,00, interest and raise included, is what the documents lost).
        {"first paid, second raised, down to 50,00",
         [](TypedOnLowering& t) {
             t.settle(t.instalment(1));
             t.typeOver(t.instalment(2), "60,00");
         },
         false, 5250, 0, "reduzidos em R$ 60,00", "devolver", 4000},
        // 10,00 paid on the second, its remainder (42,50) raised to 50,00,
        // the first open, the order down to 25,00: the 10,00 paid is kept as
        // paid and the raise of 7,50, which bears no interest, goes with the
        // second's charge; the first is lowered to what the order's price at
        // 5% (26,25) still lacks, 16,25, and nothing is to be given back.
        // (It once spread the plan's interest over the raise, read the 10,00
        // as 9,58 and 0,42 of interest and asked 16,19: 6 cents below the
        // price, as against the same story without the raise.)
        {"part of the second paid, its remainder raised, down to 25,00",
         [](TypedOnLowering& t) {
             t.settle(t.instalment(2), 1000);
             t.typeOver(t.code("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND "
                               "Descricao LIKE 'PAG. PARCIAL%'"),
                        "50,00");
         },
         true, 1000, 1625, "reduzidos em R$ ", "devolver", 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder();
        closeBooklet();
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
        EXPECT_EQ(open(), c.open);
        // Never both: money asked and money to be given back.
        EXPECT_FALSE(open() > 0 && said.contains("devolver")) << said.toStdString();
        // A document lowered to nothing is paid.
        EXPECT_EQ(code("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND "
                       "IFNULL(Valor, 0) <= 0"),
                  0);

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
