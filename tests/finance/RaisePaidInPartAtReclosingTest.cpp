// A sale on the client's account whose receivable was typed up by hand in
// Contas a Receber and then settled in part, the order reopened, an item
// taken off and closed again on what was paid before, the lowering reaching
// past what the sale's remainder still charged into the money received on
// it. Read back with plain SQL, in cents, the amount to give back from the
// closing's own message.
#include <QRegularExpression>

#include "closing/TypedOnFixture.h"

namespace {

class RaisePaidInPartAtReclosing : public TypedOnFixture {
  public:
    // The order of 100,00 closed on the custom plan with 4,00 off: a sale
    // of 50,00 on the client's account (the row that carries the discount)
    // and a post-dated cheque of 46,00, whose receivable is settled at once,
    // so the sale's is the only document left open.
    void closedAndChequeIn() {
        TypedOnFixture::freshOrder("Desconto", "0,10");
        ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
        closeCustomPlan();
        if (HasFatalFailure()) return;
        settle(code("SELECT Codigo FROM ContasReceber WHERE Descricao LIKE 'CHEQUE%'"));
        boxes_.clear();
    }
    // The amount the closing's message says is to be given back (0: none).
    static qint64 givenBack(const QString& said) {
        static const QRegularExpression back(
            QStringLiteral("passam o total da O\\.S\\. em R\\$ ([0-9.]+),([0-9]{2})"));
        const auto m = back.match(said);
        return m.hasMatch() ? QString(m.captured(1)).remove(QLatin1Char('.')).toLongLong() * 100 +
                                  m.captured(2).toLongLong()
                            : 0;
    }
};

}  // namespace

// The counter walk's seed 57999, cut to sixteen actions: an order of 119,40
// closed with 2,38 off on four rows, two cheques cleared after their
// receivables were typed up by hand (both raises came in), the sale's
// pending receivable typed up from 29,26 to 36,76 (7,50 typed on) and 6,07
// of it settled, the order reopened and its items changed to 94,40 and
// closed again on what was paid. The order's price is 92,02 (its discount
// kept); 93,83 came in for it besides the two raises, so the 1,81 above the
// price, all of it on the raised sale, pays 1,81 of the 7,50 typed on and
// 5,69 is still owed. The reclosing cut the sale's 30,69 remainder whole
// ("reduzidos em R$ 30,69", while the order charges 25,00 less) and said
// nothing was to be given back: 5,69 of the raise was let go without a word
// (Writer::lowerOpenDocuments in src/closing/Closing.cpp marked a raise
// paid by money only where money from other payments took the document's
// whole charge, not where the lowering reached past it into the money
// received on the same payment, so keepRaisesAsked asked nothing).
// Here: the sale's receivable typed up from 50,00 to 80,00 (30,00 typed on)
// and 45,00 of it settled (35,00 left open: 5,00 of its charge and the
// raise), a filter of 25,00 taken off: the order charges 75,00, its price
// 71,00. The sale's charge falls by 25,00 to 25,00, so 20,00 of the 45,00
// received on it is above the price and pays 20,00 of the raise: nothing
// to give back, and the remainder still asks the other 10,00, so the books'
// 91,00 and the 10,00 open make the price with the 30,00 typed on. It
// failed with "reduzidos em R$ 35,00 ao que ela cobra agora (R$ 75,00)",
// nothing to give back and nothing open, 10,00 of the raise let go; it
// proves a raise is paid by money in part, the rest still asked.
TEST_F(RaisePaidInPartAtReclosing, ARaiseTheMoneyAboveThePricePaysInPartStaysAsked) {
    closedAndChequeIn();
    if (HasFatalFailure()) return;
    typeOver(onCredit(), QStringLiteral("80,00"));
    if (HasFatalFailure()) return;
    settle(onCredit(), 4500);
    if (HasFatalFailure()) return;
    ASSERT_EQ(books(), 9100);
    ASSERT_EQ(openReceivables(false), 3500);
    boxes_.clear();

    reopenOrder();
    ASSERT_TRUE(
        db().exec("UPDATE OSPecas SET Quantidade = 1 WHERE CodOS = ? AND Descricao = 'FILTRO'", {os}));
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 75 WHERE Codigo = ?", {os}));
    ASSERT_TRUE(handOver(os));
    closeOnEarlierPayments();
    const QString said = boxes_.texts().join(" | ");
    const qint64 back = givenBack(said), open = openReceivables(false);
    EXPECT_EQ(back, 0) << said.toStdString();
    EXPECT_EQ(open, 1000) << said.toStdString();
    EXPECT_EQ(books() - back + open, 7100 + 3000) << said.toStdString();
}
