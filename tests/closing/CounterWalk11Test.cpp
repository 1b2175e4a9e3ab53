// An order reclosed for less twice: a sale on the client's account asking
// more than the order (the client's interest), marked paid in "O.S.
// Pendentes" with its money posted; the order reopened, its service taken off
// and closed again (money to give back), then reopened and closed again, with
// nothing more taken off or with a filter off too. The plan's interest is its
// rate on what the order charges, whichever reclosing brought it there: the
// second reclosing must not take it in proportion a second time. Each figure
// is read back from the data file with plain SQL, in cents.
#include <QComboBox>
#include <QRegularExpression>

#include "closing/TypedOnFixture.h"
#include "finance/frmMoviFiados.h"

namespace {

class CounterWalk11 : public TypedOnFixture {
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
    qint64 interestCarried() {
        return cents("SELECT IFNULL(SUM(ROUND(Juros * 100)), 0) / 100.0 FROM Pagamentos WHERE "
                     "CodOs = ?",
                     {os});
    }
    qint64 settledForTheOrder() {
        return cents("SELECT IFNULL(SUM(ROUND(ValorOS * 100)), 0) / 100.0 FROM Pagamentos WHERE "
                     "CodOs = ?",
                     {os});
    }
};

struct SecondReclosing {
    const char* name;
    bool filterToo;    // the second reclosing takes a filter off too
    qint64 total;      // what the order then charges
    qint64 interest;   // 3,00 on 100,00: the plan's rate on it
};

}  // namespace

// 103,00 on the account for the order of 100,00 (3,00 of interest), marked
// paid with its 103,00 posted; the order brought down to 50,00 and closed
// again: its interest 1,50, 51,50 the price, 51,50 to be given back. Then
// reopened and closed again: at 50,00 still the price stays 51,50 (interest
// 1,50), at 25,00 it is 25,75 (interest 0,75). What the payment carries and
// settles still comes to the 103,00 it asked.
// This failed before the plan's own figures were kept on the payment: at
// 25,00 the second reclosing left 0,37 of interest and gave back 77,63 (the
// 1,50 the first reclosing left taken in proportion to 25,00 of the 101,50
// it settles, not of the 50,00 it was the price of), where the plan's rate
// makes 0,75 and 77,25.
TEST_F(CounterWalk11, ASecondLowerReclosingKeepsThePlansRateOnTheOrder) {
    for (const SecondReclosing& c :
         {SecondReclosing{"nothing more taken off", false, 5000, 150},
          SecondReclosing{"a filter taken off too", true, 2500, 75}}) {
        SCOPED_TRACE(c.name);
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
        const QString first = closeOnEarlierPayments();
        ASSERT_EQ(interestCarried(), 150) << first.toStdString();
        ASSERT_EQ(books() - giveBackSaid(first), 5000 + 150) << first.toStdString();

        reopenOrder();
        takeOff(c.filterToo);
        ASSERT_TRUE(handOver(os));
        const QString second = closeOnEarlierPayments();
        EXPECT_EQ(interestCarried(), c.interest) << second.toStdString();
        EXPECT_EQ(books() - giveBackSaid(second), c.total + c.interest) << second.toStdString();
        EXPECT_EQ(settledForTheOrder() + interestCarried(), 10300);
    }
}

// A booklet of two instalments at the plan's rate, both settled into the
// cash book; the order brought down to 25,00 and closed again, its interest
// following the plan's rate on the 25,00 (a quarter of what the first
// closing charged in interest on the 100,00, rounded): the newest
// instalment then settles its whole 51,50 for the order, bearing none, the
// first the rest with that interest. Reopened and closed again with nothing
// changed: the price is the same, so is the interest and what is given back
// (not the first instalment's interest taken in proportion a second time,
// as if the plan's rate were worked on the figures the first reclosing
// made).
// This failed before the plan's own figures were kept on the payment: the
// second reclosing left 0,37 of interest (the first instalment's 0,75 cut
// again by 25,75 of its 50,75) and gave back 77,63, not 77,25.
TEST_F(CounterWalk11, ABookletReclosedTwiceAtTheSameChargeKeepsItsInterest) {
    freshOrder("Juros", "0,03");
    ASSERT_TRUE(handOver(os));
    tab(Closing::TabCarne);
    click(button("btnParcelasAdd_2"));
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
    click(button("btnFechar_2"));
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join('|').toStdString();
    ASSERT_EQ(cents("SELECT COUNT(*) / 100.0 FROM ContasReceber"), 2);
    const qint64 interest = interestCarried();
    ASSERT_GT(interest, 0);
    ASSERT_EQ(settledForTheOrder(), 10000);
    const qint64 asked = cents("SELECT SUM(Valor) FROM ContasReceber");
    ASSERT_EQ(asked, 10000 + interest);
    for (const QVariantList& r : db().rows("SELECT Codigo FROM ContasReceber ORDER BY Codigo"))
        settle(r[0].toLongLong());
    ASSERT_EQ(books(), asked);

    reopenOrder();
    takeOff(true);
    ASSERT_TRUE(handOver(os));
    const QString first = closeOnEarlierPayments();
    const qint64 atQuarter = (interest * 2500 + 5000) / 10000;
    ASSERT_EQ(interestCarried(), atQuarter) << first.toStdString();
    ASSERT_EQ(books() - giveBackSaid(first), 2500 + atQuarter) << first.toStdString();

    reopenOrder();
    ASSERT_TRUE(handOver(os));
    const QString second = closeOnEarlierPayments();
    EXPECT_EQ(interestCarried(), atQuarter) << second.toStdString();
    EXPECT_EQ(giveBackSaid(second), giveBackSaid(first)) << second.toStdString();
    EXPECT_EQ(settledForTheOrder() + interestCarried(), asked);
}
