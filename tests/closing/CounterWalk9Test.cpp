// A sale on the client's account asking more than the order (the client's
// interest), marked paid in "O.S. Pendentes" with its money posted; the
// order reopened, its service taken off and closed again, money to give
// back; then the marking undone with its reversal. The sale open again asks
// the order's price as the reclosing made it: what the client pays is the
// same whether the money had come in or not. Each figure is read back from
// the data file with plain SQL, in cents.
#include <QComboBox>
#include <QRegularExpression>

#include "closing/TypedOnFixture.h"
#include "finance/frmMoviFiados.h"

namespace {

class CounterWalk9 : public TypedOnFixture {
  protected:
    void SetUp() override {
        TypedOnFixture::SetUp();
        Forms::registerForm("frmMoviFiados", [] { return new frmMoviFiados; });
    }
    // A custom plan of one row on the client's account of `amount`, above
    // the order, the operator saying to close all the same.
    void closeOnCredit(const char* amount) {
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabPersonalizado);
        typeAndLeave(edit("txtParcela_5"), "1");
        typeAndLeave(edit("txtData_5"), PtBr::date(QDate::currentDate().addMonths(1)));
        typeAndLeave(edit("txtValor_5"), amount);
        ctl<QRadioButton>(pagto_, "optDocumento_1")->setChecked(true);
        click(button("btnItemAdd"));
        // the plan above the amount; closing; no printout
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join('|').toStdString();
    }
    // "P" on the sale in "O.S. Pendentes" (every situation listed), the
    // boxes answered as given.
    void pressP(qint64 sale, std::initializer_list<MsgResult> answers) {
        ModoAbertura = ModoNormal;
        auto* f = Forms::show<frmMoviFiados>();
        ASSERT_NE(f, nullptr);
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);
        ctl<QPushButton>(f, "btnTodos")->click();
        for (MsgResult a : answers) boxes_.answer(a);
        pressKeyOnRow(ctl<ListView>(f, "Lista"), sale);
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
        f->unload();
    }
    static qint64 giveBackSaid(const QString& said) {
        static const QRegularExpression re(
            QStringLiteral("em R\\$ ([0-9.,]+) \\(dinheiro recebido ou cheques\\)"));
        const auto m = re.match(said);
        if (!m.hasMatch()) return 0;
        QString t = m.captured(1);
        t.remove('.').replace(',', '.');
        return qRound64(t.toDouble() * 100);
    }
    // What the sale still asks, and the interest the order's payments carry.
    qint64 saleAsks() {
        return cents("SELECT IFNULL(SUM(Valor), 0) FROM Fiados WHERE IFNULL(Pago, 0) = 0");
    }
    qint64 interestCarried() {
        return cents("SELECT IFNULL(SUM(ROUND(Juros * 100)), 0) / 100.0 FROM Pagamentos WHERE "
                     "CodOs = ?",
                     {os});
    }
};

}  // namespace

// 103,00 on the account for the order of 100,00 (3,00 of interest), marked
// paid with its 103,00 posted; the order brought down to 50,00 and closed
// again: the plan's interest follows what it still charges (1,50), so 51,50
// is the price and 51,50 is to be given back. The marking undone with its
// reversal: the 103,00 leaves the books and the sale asks the 51,50 again,
// its interest kept. Once the reopened sale took its interest in proportion
// a second time (0,76 more) and asked 50,74: the client's price fell by
// having the money taken back out.
TEST_F(CounterWalk9, AReversalAfterALowerReclosingAsksThePriceTheReclosingMade) {
    freshOrder("Juros", "0");
    closeOnCredit("103,00");
    const qint64 sale = code("SELECT Codigo FROM Fiados");
    ASSERT_GT(sale, 0);
    ASSERT_EQ(interestCarried(), 300);
    pressP(sale, {MsgResult::Yes});  // "Lançar pagamento…": Yes
    ASSERT_EQ(books(), 10300);
    reopenOrder();
    takeOff(false);
    ASSERT_TRUE(handOver(os));
    const QString said = closeOnEarlierPayments();
    const qint64 price = 5000 + 150;
    EXPECT_EQ(books() - giveBackSaid(said) + saleAsks(), price) << said.toStdString();

    pressP(sale, {MsgResult::Yes});  // un-marked, its reversal: Yes
    EXPECT_EQ(books(), 0);
    EXPECT_EQ(saleAsks(), price);
    EXPECT_EQ(openReceivables(true), price);
    EXPECT_EQ(interestCarried(), 150);
    // The client's account owes what the sale asks.
    EXPECT_EQ(cents("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM "
                    "ContaFiado"),
              price);
}
