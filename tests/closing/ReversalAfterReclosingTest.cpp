// A reversal after a reclosing (a settlement reopened, a sale unmarked, a cheque
// uncleared): the document open again asks the price the reclosing made, never
// more than the order, whichever came first.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <functional>
#include <vector>

#include "closing/ActedMeanwhileSteps.h"
#include "closing/CounterOrderFixture.h"
#include "closing/CounterPlans.h"
#include "closing/EveryPlanSteps.h"
#include "closing/OtherSideSteps.h"
#include "closing/PlansAboveTheOrderSteps.h"
#include "closing/ReclosingKeepingSteps.h"
#include "closing/SettleAllOpenSteps.h"
#include "closing/SettleEverythingSteps.h"
#include "closing/TypedOnFixture.h"
#include "closing/TypedUpAndReclosedSteps.h"
#include "finance/CreditSales.h"
#include "finance/frmMoviFiados.h"
#include "finance/frmMoviFiadosConta.h"

// A sale on the client's account asking more than the order (the client's
// interest), marked paid in "O.S. Pendentes" with its money posted; the
// order reopened, its service taken off and closed again, money to give
// back; then the marking undone with its reversal. The sale open again asks
// the order's price as the reclosing made it: what the client pays is the
// same whether the money had come in or not. Each figure is read back from
// the data file with plain SQL, in cents.
namespace sale_on_the_account {

namespace {

class ReversedSaleOnTheAccount : public TypedOnFixture {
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
TEST_F(ReversedSaleOnTheAccount, AReversalAfterALowerReclosingAsksThePriceTheReclosingMade) {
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

}  // namespace sale_on_the_account

// A settlement reopened after the order was closed again for less: a booklet
// of four instalments at the plan's rate, two settled into the cash book, one
// settled with nothing posted (no money came in for it), one left open; the
// order reopened, its service brought down to 1,00 and closed again (the open
// instalment cut to nothing, the unbooked one counted as settled); then the
// unbooked one reopened in "Contas a Receber". The order's price is its items
// and the plan's interest in proportion to them (not what the payments' rows
// carry as interest once the reopened one was brought down): the documents
// then ask what that price lacks after the money in the books, no more and no
// less. Each figure is read back from the data file with plain SQL, in cents.
namespace what_the_price_lacks {

namespace {

class ReversalWhatThePriceLacks : public TypedOnFixture {
  protected:
    // "P" on the receivable in "Contas a Receber", its dialog saved with
    // the posting unticked: settled, nothing in any book.
    void settleUnbooked(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        pressKeyOnRow(f->list(Accounts::Table::Receber), receivable);
        auto* d = Forms::find<frmMoviContasPRBaixa>();
        ASSERT_NE(d, nullptr);
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(false);
        ctl<QLineEdit>(d, "txtVencimento")->setText(PtBr::date(QDate::currentDate()));
        ctl<QPushButton>(d, "btnSalvar")->click();
        ASSERT_EQ(Forms::find<frmMoviContasPRBaixa>(), nullptr) << "the dialog stayed open";
        f->unload();
    }
    // "P" on the settled receivable: "Reabrir a conta?" answered Yes (it
    // has no money in the books, so no reversal is asked).
    void reopenReceivable(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        boxes_.answer(MsgResult::Yes);
        pressKeyOnRow(f->list(Accounts::Table::Receber), receivable);
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
        f->unload();
    }
    qint64 interestCarried() {
        return cents("SELECT IFNULL(SUM(ROUND(Juros * 100)), 0) / 100.0 FROM Pagamentos WHERE "
                     "CodOs = ?",
                     {os});
    }
};

}  // namespace

// 100,00 in four instalments with the plan's interest I; the first and the
// last settled into the cash book (about 50,00 + I/2 in), the third settled
// with nothing posted, the second open. The order brought down to 51,00: its
// price 51,00 + I x 51/100 (rounded), a little more than the money in. The
// third reopened: the documents ask that price less the money in the books.
// (With I = 9,00: 54,50 in, the price 51,00 + 4,59 = 55,59, so 1,09 asked;
// the payments' rows then carry 3,43 of interest, the reopened one brought
// down to its 1,09, but the order's price does not fall with that split.)
TEST_F(ReversalWhatThePriceLacks, AReversalAfterALowerReclosingAsksWhatThePriceLacksAfterTheMoney) {
    freshOrder("Juros", "0,03");
    ASSERT_TRUE(handOver(os));
    tab(Closing::TabCarne);
    for (int i = 0; i < 3; ++i) click(button("btnParcelasAdd_2"));
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
    click(button("btnFechar_2"));
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join('|').toStdString();
    std::vector<qint64> rows;
    for (const QVariantList& r : db().rows("SELECT Codigo FROM ContasReceber ORDER BY Codigo"))
        rows.push_back(r[0].toLongLong());
    ASSERT_EQ(rows.size(), 4u);
    const qint64 interest = interestCarried();
    ASSERT_GT(interest, 0);
    ASSERT_EQ(cents("SELECT SUM(Valor) FROM ContasReceber"), 10000 + interest);

    settle(rows[0]);
    settle(rows[3]);
    settleUnbooked(rows[2]);
    const qint64 money = books();
    ASSERT_EQ(money, cents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {rows[0]}) +
                         cents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {rows[3]}));

    reopenOrder();
    ASSERT_TRUE(db().exec(
        "UPDATE OSPecas SET ValorUnit = 1 WHERE CodOS = ? AND Descricao = 'ALINHAMENTO'", {os}));
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 51 WHERE Codigo = ?", {os}));
    ASSERT_TRUE(handOver(os));
    const QString said = closeOnEarlierPayments();
    const qint64 price = 5100 + (interest * 5100 + 5000) / 10000;
    ASSERT_GT(price, money) << said.toStdString();
    ASSERT_EQ(openReceivables(true), 0) << said.toStdString();
    ASSERT_EQ(books(), money);

    reopenReceivable(rows[2]);
    EXPECT_EQ(books(), money);
    EXPECT_EQ(openReceivables(true), price - money)
        << "interest now carried " << interestCarried() << ", price " << price << ", money "
        << money;
}

}  // namespace what_the_price_lacks

// Shapes cut down to their fewest steps and driven
// through the real windows: the order of 100,00 (two 25,00 filters and a
// 50,00 service) closed in the closing window, its documents settled or
// reopened in Contas a Receber, the order reopened, an item taken off and
// closed again. What the client pays and is still asked is read back from the
// data file with plain SQL, in cents.
namespace instalment_reopened {

namespace {

class ReopenedInstalmentAfterLowering : public TypedOnFixture {
  public:
    // A booklet of `instalments` at the [Config] rate.
    void closeBooklet(int instalments) {
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabCarne);
        for (int i = 1; i < instalments; ++i) click(button("btnParcelasAdd_2"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
        click(button("btnFechar_2"));
        ASSERT_TRUE(bothClosed());
        boxes_.clear();
    }
    qint64 instalment(int n) {
        return code(QStringLiteral("SELECT Codigo FROM ContasReceber WHERE Descricao LIKE "
                                   "'CARNÊ%-%1'")
                        .arg(n, 2, 10, QLatin1Char('0'))
                        .toUtf8()
                        .constData());
    }
    // "Pagamento Total" in the settling dialog with "Lançar no Livro Caixa"
    // unticked: the counter took the money, no book gets it.
    void settleWithoutBook(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        pressKeyOnRow(f->list(Accounts::Table::Receber), receivable);
        auto* d = Forms::find<frmMoviContasPRBaixa>();
        ASSERT_NE(d, nullptr);
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(false);
        ctl<QLineEdit>(d, "txtVencimento")->setText(PtBr::date(QDate::currentDate()));
        ctl<QPushButton>(d, "btnSalvar")->click();
        ASSERT_EQ(Forms::find<frmMoviContasPRBaixa>(), nullptr) << "the dialog stayed open";
        f->unload();
    }
    // "P" on a paid receivable in Contas a Receber: "Reabrir a conta?" Yes
    // (its money is in no book: no reversal is asked).
    void reopen(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        boxes_.answer(MsgResult::Yes);
        pressKeyOnRow(f->list(Accounts::Table::Receber), receivable);
        f->unload();
    }
    qint64 interestOnFile() { return cents("SELECT IFNULL(SUM(Juros), 0) FROM Pagamentos"); }
};

}  // namespace

// A booklet of three at 3%
// (34,40, 34,40 and 34,39 for an order of 100,00), the second instalment
// settled into the cash book and the first settled with no book ticked; the
// order reopened, its 50,00 service taken off and closed again ("… valor a
// devolver"); then the first instalment reopened (no reversal: its money is
// in no book). The client has paid 34,40; the order charges 50,00 and the
// interest its plan still carries. What the books hold and the documents
// still ask come to no more than that, and the payments settle no more than
// the 50,00 of the order.
// The reopened instalment once asked 18,11, 17,08 of it for the order, while
// the settled one counted 33,34 for it (its interest cut from 1,94 to 1,06 at
// the reclosing): 50,42 for an order of 50,00, 42 cents charged above it.
TEST_F(ReopenedInstalmentAfterLowering, AnInstalmentReopenedAfterALowerReclosingAsksNoMoreThanTheOrder) {
    freshOrder("Juros", "0,03");
    closeBooklet(3);
    if (HasFatalFailure()) return;
    ASSERT_EQ(cents("SELECT SUM(Valor) FROM ContasReceber"), 10600);
    const qint64 first = instalment(1), second = instalment(2);
    settle(second);
    if (HasFatalFailure()) return;
    settleWithoutBook(first);
    if (HasFatalFailure()) return;
    ASSERT_EQ(books(), cents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {second}));
    reopenOrder();
    if (HasFatalFailure()) return;
    takeOff(false);
    ASSERT_TRUE(handOver(os));
    const QString said = closeOnEarlierPayments();
    boxes_.clear();
    reopen(first);
    if (HasFatalFailure()) return;
    ASSERT_EQ(code("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = " +
                   QByteArray::number(first)),
              0)
        << said.toStdString();
    EXPECT_LE(books() + openReceivables(true), 5000 + interestOnFile()) << said.toStdString();
    EXPECT_LE(cents("SELECT IFNULL(SUM(ValorOS), 0) FROM Pagamentos"), 5000) << said.toStdString();
}

}  // namespace instalment_reopened

namespace reclosing_keeping {

class ReversalAfterReclosingReclosingKeeping : public ReclosingKeepingSteps {};

// A sale on the client's account: marked paid in O.S. Pendentes with
// "Lançar pagamento…" answered No, un-marked (the account owes 65,00 again),
// marked paid with its posting, the order reopened with the "O.S.
// Pendentes" window left open, its filter taken off and closed again (25,00
// to give back), then un-marked in the window left open with its reversal:
// nothing in the books, and the sale and the account ask 40,00, what the
// order now charges.
TEST_F(ReversalAfterReclosingReclosingKeeping, ASaleMarkedUnmarkedAndReversedAfterAReclosing) {
    const qint64 o = order65();
    closeOnAccount(o);
    const qint64 sale = sql("SELECT Codigo FROM Fiados WHERE CodOs = ?", {o});
    ASSERT_GT(sale, 0);
    EXPECT_EQ(owed(), 6500);

    pressOnSale(sale, {MsgResult::No});
    EXPECT_EQ(owed(), 0);
    EXPECT_EQ(inBooks(o), 0);
    pressOnSale(sale, {});
    EXPECT_EQ(sql("SELECT Pago FROM Fiados WHERE Codigo = ?", {sale}), 0);
    EXPECT_EQ(owed(), 6500) << rowsOf(o);

    pressOnSale(sale, {MsgResult::Yes});
    EXPECT_EQ(owed(), 0);
    EXPECT_EQ(inBooks(o), 6500);

    auto* f = window<frmMoviFiados>("frmMoviFiados");
    ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);
    ctl<QPushButton>(f, "btnTodos")->click();
    reopenKeeping(o);
    removeLineKeeping(o, "FILTRO");
    const QString said = recloseInCash(o);
    EXPECT_EQ(givenBack(said), 2500) << said.toStdString();

    boxes_.answer(MsgResult::Yes);
    pressKeyOnRow(ctl<ListView>(f, "Lista"), sale);
    Forms::discardAll();
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
    EXPECT_EQ(owed(), 4000) << rowsOf(o);
    EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM Fiados WHERE Codigo = ?", {sale}), 4000);
    EXPECT_EQ(sql("SELECT Pago FROM Fiados WHERE Codigo = ?", {sale}), 0);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace reclosing_keeping

namespace other_side {

class ReversalAfterReclosingOtherSide : public OtherSideSteps {};

// A booklet of two at 3% (66,95: 33,48 and 33,47) whose first instalment was
// settled in part (20,00, its 13,48 left due), then that part reopened in
// Contas a Receber with its reversal answered Sim (a remainder settled since
// is named and reopened with it, its money reversed too), the remainder
// settled before or left: the part and the remainder together ask the
// instalment's 33,48 again, never more, and nothing stays in the books.
TEST_F(ReversalAfterReclosingOtherSide, APartReopenedBesideItsRemainderAsksTheInstalmentOnce) {
    struct Case {
        const char* name;
        bool remainderSettled;
    };
    const std::vector<Case> cases = {
        {"the remainder left open", false},
        {"the remainder settled", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 first = receivableOf(o, "CARN%-01");
        settle(first, 2000, 0, "optCaixa");
        const qint64 remainder = receivableOf(o, "PAG. PARCIAL%");
        ASSERT_GT(remainder, 0) << rowsOf(o);
        EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?",
                      {remainder}),
                  1348);
        if (c.remainderSettled) settle(remainder, 0, 0, "optBanco2");
        const qint64 before = inBooks(o);
        EXPECT_EQ(before, c.remainderSettled ? 3348 : 2000) << rowsOf(o);
        yesToAll([&] { pressOnReceivable(first, {}); });
        EXPECT_GT(before, 0);
        EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o), 6695) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace other_side

namespace plans_above {

class ReversalAfterReclosingPlansAboveTheOrder : public PlansAboveTheOrderSteps {};

// A booklet of two at 3% (33,48 and 33,47), the first instalment settled
// into the cash book; the order reopened with 30,00 of service added and
// closed in cash (30,00 in). Then the first settlement is reopened in
// Contas a Receber with its reversal answered Sim: the 33,48 leaves the
// cash book and the instalment asks it again. The order closed again with
// nothing changed asks nothing; once both instalments are settled the
// books hold 66,95 and the 30,00, and nothing is open.
TEST_F(ReversalAfterReclosingPlansAboveTheOrder, ASettlementReversedAfterAHigherReclosing) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    const qint64 second = receivableOf(o, "CARN%-02");
    settle(first, 0, 0, "optCaixa");
    reopenOrder(o);
    addLine(o, "REGULAGEM", "30,00");
    QString asked;
    QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "30,00") << said.toStdString();
    ASSERT_EQ(inBooks(o), 3348 + 3000) << rowsOf(o);

    yesToAll([&] { pressOnReceivable(first, {}); });
    EXPECT_EQ(inBooks(o), 3000) << rowsOf(o);
    EXPECT_EQ(openOf(o), 6695) << rowsOf(o);

    reopenOrder(o);
    said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "0,00") << said.toStdString();
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_EQ(accounted(o, said), 6695 + 3000) << said.toStdString() << "\n" << rowsOf(o);

    settle(first, 0, 0, "optCaixa");
    settle(second, 0, 0, "optBanco1");
    EXPECT_EQ(inBooks(o), 6695 + 3000) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// A booklet of two at 3% (33,48 and 33,47), the first instalment settled
// into the cash book and reopened in Contas a Receber with the reversal
// answered Não (the client's 33,48 stays in the cash book, the instalment
// open again). The order reopened, its filter taken off and closed again
// in cash: it charges 40,00 at 3%, 41,20. Then every instalment still open
// is settled in the settling dialog with each question at the button
// Enter presses (a question whose Sim would post money again answers Não).
// In the end the books hold the order's 41,20 and whatever the closing said
// to give back above it, nothing counted twice.
TEST_F(ReversalAfterReclosingPlansAboveTheOrder, AReopenedSettlementKeptInTheBookThenALowerReclosing) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    settle(first, 0, 0, "optCaixa");
    pressOnReceivable(first, {MsgResult::Yes, MsgResult::No});  // reopened, no reversal
    const QString reopenSaid = boxes_.texts().join(" | ");
    boxes_.clear();
    ASSERT_EQ(inBooks(o), 3348) << rowsOf(o) << "\n" << reopenSaid.toStdString();
    ASSERT_EQ(sql("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?", {first}), 0)
        << rowsOf(o) << "\n" << reopenSaid.toStdString();

    reopenOrder(o);
    removeLine(o, "FILTRO");
    const QString said = recloseInCash(o);

    boxes_.setAnswerDefaults(true);
    for (const QVariantList& r :
         db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND CodPagamento "
                   "IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?) ORDER BY Codigo",
                   {o})) {
        auto* f = accounts();
        pressKeyOnRow(f->list(Table::Receber), r.value(0).toLongLong());
        if (auto* d = Forms::find<frmMoviContasPRBaixa>()) {
            ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
            ctl<QRadioButton>(d, "optCaixa")->setChecked(true);
            ctl<QLineEdit>(d, "txtVencimento")->setText(day(0));
            ctl<QPushButton>(d, "btnSalvar")->click();
        }
        Forms::discardAll();
    }
    boxes_.setAnswerDefaults(false);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(inBooks(o) - givenBack(said), 4120) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace plans_above

namespace settle_everything {

class ReversalAfterReclosingSettleEverything : public SettleEverythingSteps {};

// A booklet of two at 3%: the first instalment settled in full into the
// cash book (33,48), then reopened with "P" in Contas a Receber. The
// reopening question answered Não writes nothing; answered Sim, with its
// money taken back out of the books (Sim), the instalment is open again
// and the order's books hold nothing. The filter's row taken off and the
// order closed again, it charges 41,20; every instalment settled, the books
// hold 41,20 beyond what the closing said to give back.
TEST_F(ReversalAfterReclosingSettleEverything, ASettlementReversedThenTheOrderReclosedLower) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    settle(first, 0, 0, "optCaixa");
    ASSERT_EQ(inBooks(o), 3348) << rowsOf(o);

    const QStringList before = everyRow();
    boxes_.clear();
    pressOnReceivable(first, {MsgResult::No});
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
    EXPECT_EQ(everyRow(), before);

    boxes_.clear();
    pressOnReceivable(first, {MsgResult::Yes, MsgResult::Yes});
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
    EXPECT_EQ(openOf(o), 6695) << rowsOf(o);

    QString asked;
    const QString said = recloseWithout(o, "FILTRO", &asked);
    EXPECT_EQ(asked, "0,00") << said.toStdString();
    EXPECT_EQ(accounted(o, said), 4120) << said.toStdString() << "\n" << rowsOf(o);
    for (const QVariantList& r :
         db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND "
                   "CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?) ORDER BY "
                   "Codigo",
                   {o}))
        yesToAll([&] { settle(r.value(0).toLongLong(), 0, 0, "optCaixa"); });
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(inBooks(o) - givenBack(said), 4120) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// The whole order on the client's account (65,00). Its sale marked paid in
// O.S. Pendentes (the 65,00 into the cash book), then marked unpaid again
// with the money taken back out; the filter's row taken off and the order
// closed again (40,00); the sale marked paid again. After each step what
// came in, less what the closing said to give back, plus what is open is
// what the order charges, and the client's account owes what its unpaid
// sales ask.
TEST_F(ReversalAfterReclosingSettleEverything, ASaleMarkedPaidAndUnpaidAroundALowerReclosing) {
    ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, Plan::Account));
    const qint64 sale = saleOf(o);
    ASSERT_GT(sale, 0);
    yesToAll([&] { pressOnSale(sale, {}); });
    EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
    EXPECT_EQ(accounted(o, {}), 6500) << rowsOf(o);
    expectAccountFollowsTheSales(o);

    yesToAll([&] { pressOnSale(sale, {}); });
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
    EXPECT_EQ(accounted(o, {}), 6500) << rowsOf(o);
    expectAccountFollowsTheSales(o);

    QString asked;
    const QString said = recloseWithout(o, "FILTRO", &asked);
    EXPECT_EQ(asked, "0,00") << said.toStdString();
    EXPECT_EQ(accounted(o, said), 4000) << said.toStdString() << "\n" << rowsOf(o);
    expectAccountFollowsTheSales(o);

    for (const QVariantList& r : db().rows(
             "SELECT Codigo FROM Fiados WHERE CodOs = ? AND IFNULL(Pago, 0) = 0", {o}))
        yesToAll([&] { pressOnSale(r.value(0).toLongLong(), {}); });
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(inBooks(o) - givenBack(said), 4000) << said.toStdString() << "\n" << rowsOf(o);
    expectAccountFollowsTheSales(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// A booklet of two at 3% (33,48 and 33,47); the first instalment settled in
// part with 20,00 into the cash book (13,48 left on a new receivable), or
// the 13,48 settled too; then the part settled reopened with "P" in Contas
// a Receber, every question Sim (its money taken back out). What came in
// plus what is open is still 66,95, nothing asked twice: the part and
// whatever was left of it are one instalment again. The filter's row taken
// off and the order closed again in cash, it charges 41,20; everything
// open settled, the books hold 41,20 beyond what was given back.
TEST_F(ReversalAfterReclosingSettleEverything, APartSettlementReversed) {
    for (const bool restPaid : {false, true}) {
        SCOPED_TRACE(restPaid ? "the rest paid too" : "the rest open");
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 first = receivableOf(o, "CARN%-01");
        settle(first, 2000, 0, "optCaixa");
        ASSERT_EQ(inBooks(o), 2000) << rowsOf(o);
        ASSERT_EQ(inBooks(o) + openOf(o), 6695) << rowsOf(o);
        if (restPaid) {
            const qint64 rest = sql(
                "SELECT MAX(Codigo) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND "
                "CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?) AND Codigo <> ?",
                {o, receivableOf(o, "CARN%-02")});
            ASSERT_GT(rest, 0) << rowsOf(o);
            yesToAll([&] { settle(rest, 0, 0, "optCaixa"); });
            ASSERT_EQ(inBooks(o), 3348) << rowsOf(o);
        }
        yesToAll([&] { pressOnReceivable(first, {}); });
        EXPECT_EQ(inBooks(o) + openOf(o), 6695) << rowsOf(o);
        EXPECT_EQ(openOf(o), 6695 - inBooks(o)) << rowsOf(o);

        QString asked;
        const QString said = recloseWithout(o, "FILTRO", &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString();
        EXPECT_EQ(accounted(o, said), 4120) << said.toStdString() << "\n" << rowsOf(o);
        settleEverything(o);
        EXPECT_EQ(inBooks(o) - givenBack(said), 4120) << said.toStdString() << "\n"
                                                      << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace settle_everything

namespace every_plan {

class ReversalAfterReclosingEveryPlan : public EveryPlanSteps {};

// Paid in full on a document that goes down at a reclosing, reopened, its
// service taken off and closed again; then the payment's recording undone with
// its reversal answered Yes: the documents ask again no more than the order
// now charges, and the client's account owes what they ask. Shapes beside the
// sale alone and the booklet of one: a custom plan's on-credit row (a sale
// with its receivable), a sale closed with 10,00 off (the order then charges
// 40,00 with its discount), and a booklet of two at 5% whose instalments are
// reopened one after the other.
TEST_F(ReversalAfterReclosingEveryPlan, AReversalAfterALowerReclosingAsksNoMoreThanTheOrder) {
    struct Case {
        const char* name;
        const char* interest;
        std::function<void(EveryPlanSteps&)> pay;
        std::function<void(EveryPlanSteps&)> undo;
        qint64 paid, givenBack, asked, owed;
    };
    const auto reopenAll = [](EveryPlanSteps& t) {
        for (const auto& r : t.db().rows("SELECT Codigo FROM ContasReceber ORDER BY Codigo DESC"))
            t.reopenReceivable(r.value(0).toLongLong(), {MsgResult::Yes, MsgResult::Yes});
    };
    const std::vector<Case> cases = {
        {"a custom on-credit row settled, reopened", "0",
         [](EveryPlanSteps& t) {
             t.closeCustomOnCredit();
             t.settleAll();
         },
         reopenAll, 10000, 5000, 5000, 5000},
        {"a custom on-credit sale marked, un-marked", "0",
         [](EveryPlanSteps& t) {
             t.closeCustomOnCredit();
             t.pressP({MsgResult::Yes});
         },
         [](EveryPlanSteps& t) { t.pressP({MsgResult::Yes}); }, 10000, 5000, 5000, 5000},
        {"a sale with 10,00 off marked, un-marked", "0",
         [](EveryPlanSteps& t) {
             t.closeOnAccount("10");
             t.pressP({MsgResult::Yes});
         },
         [](EveryPlanSteps& t) { t.pressP({MsgResult::Yes}); }, 9000, 5000, 4000, 4000},
        {"a booklet of two at 5% settled, the second reopened then the first", "0,05",
         [](EveryPlanSteps& t) {
             t.closeBooklet(2);
             t.settleAll();
         },
         reopenAll, 10500, 5250, 5250, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh(c.interest);
        c.pay(*this);
        ASSERT_EQ(books(), c.paid);
        reopenWithoutService();
        const QString said = closeOnEarlierPayments();
        EXPECT_EQ(giveBackSaid(said), c.givenBack) << said.toStdString();
        c.undo(*this);
        EXPECT_EQ(books(), 0);
        EXPECT_EQ(stillAsked(), c.asked);
        EXPECT_EQ(owed(), c.owed);
        boxes_.clear();
    }
}
// A post-dated cheque of 100,00 cleared with its posting (or its receivable
// settled in the dialog), the order reopened, its service taken off and closed
// again: 50,00 to give back, worked with the cheque's money in. The cheque then
// comes back (un-cleared, or its receivable reopened) with the reversal
// answered Yes: the books hold nothing and the cheque's receivable asks the
// paper again, 100,00, since the bank pays the cheque's whole amount when it
// is cleared again; less the 50,00 the reclosing said to give back, the
// client paid the order's 50,00.
// (This once held the reopened receivable to the order's 50,00: cleared again,
// the books ended at 50,00 while the 50,00 to give back still stood, so the
// client had paid nothing for the order and the bank book no longer matched
// the bank's.)
TEST_F(ReversalAfterReclosingEveryPlan, AChequeReversedAfterALowerReclosingAsksThePaperAgain) {
    struct Case {
        const char* name;
        std::function<void(EveryPlanSteps&)> pay;
        std::function<void(EveryPlanSteps&)> undo;
    };
    const auto clear = [](EveryPlanSteps& t) { t.pressOnCheque({MsgResult::Yes}); };
    const auto settle = [](EveryPlanSteps& t) { t.settleAll(); };
    const std::vector<Case> cases = {
        {"cleared and un-cleared in Cheques Recebidos", clear, clear},
        {"its receivable settled and reopened in Contas a Receber", settle,
         [](EveryPlanSteps& t) {
             t.reopenReceivable(t.onlyReceivable(), {MsgResult::Yes, MsgResult::Yes});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        closeChequePre();
        c.pay(*this);
        ASSERT_EQ(books(), 10000);
        reopenWithoutService();
        const QString said = closeOnEarlierPayments();
        ASSERT_EQ(giveBackSaid(said), 5000) << said.toStdString();
        c.undo(*this);
        EXPECT_EQ(books(), 0);
        EXPECT_EQ(stillAsked(), 10000);
        c.pay(*this);  // recorded again, with its posting
        EXPECT_EQ(books(), 10000);
        EXPECT_EQ(stillAsked(), 0);
        EXPECT_EQ(books() - giveBackSaid(said), 5000);
        boxes_.clear();
    }
}
// A custom plan's on-credit row (or a booklet of one) whose receivable is
// raised by hand from 100,00 to 120,00 and settled; the order reopened, its
// service taken off and closed again: 50,00 to give back, so the client pays
// 70,00 (the order's 50,00 and the 20,00 raise), as a reclosing of the same
// raised document left open asks 70,00. The receivable then reopened with its
// reversal answered Yes: the books hold nothing, the document should ask the
// 70,00 the payment still asked, and the client's account owe what the sale
// and its receivable ask: the reversal never forgives the raise, and the sale
// falls only by what goes beyond it.
TEST_F(ReversalAfterReclosingEveryPlan, AReversalOfARaiseAfterALowerReclosingAsksWhatThePaymentAsked) {
    struct Case {
        const char* name;
        std::function<void(EveryPlanSteps&)> close;
        bool onAccount;
    };
    const std::vector<Case> cases = {
        {"a custom on-credit row", [](EveryPlanSteps& t) { t.closeCustomOnCredit(); }, true},
        {"a booklet of one", [](EveryPlanSteps& t) { t.closeBooklet(1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.close(*this);
        typeOver(onlyReceivable(), "120,00");
        settleAll();
        ASSERT_EQ(books(), 12000);
        reopenWithoutService();
        const QString said = closeOnEarlierPayments();
        ASSERT_EQ(giveBackSaid(said), 5000) << said.toStdString();
        reopenReceivable(onlyReceivable(), {MsgResult::Yes, MsgResult::Yes});
        EXPECT_EQ(books(), 0);
        EXPECT_EQ(stillAsked(), 7000);
        if (c.onAccount) {
            EXPECT_EQ(owed(), stillAsked());
            EXPECT_EQ(cents("SELECT Valor FROM Fiados"), stillAsked());
        }
        boxes_.clear();
    }
}
// A custom plan of 50,00 in cash and 50,00 on the client's account; the
// on-credit receivable raised by hand to 60,00 and settled. The order
// reopened, its service and a filter taken off (it charges 25,00) and closed
// again; the receivable then reopened with its reversal answered Yes. The
// client owes the order's 25,00 and the 10,00 raise, and the cash row holds
// 50,00 already: the reopened receivable asks nothing, the sale and the
// client's account owe nothing (the raise is owed, but what the cash holds
// above the order pays it first). Reopening the raise on top would charge the
// client 60,00 for 35,00.
TEST_F(ReversalAfterReclosingEveryPlan, AReversedRaiseIsPaidFirstByWhatTheOtherPaymentsHoldAboveTheOrder) {
    fresh();
    closeCustom("", {{"50,00", 0}, {"50,00", 1}}, false);
    ASSERT_EQ(books(), 5000);
    typeOver(onCredit(), "60,00");
    settle(onCredit());
    ASSERT_EQ(books(), 11000);
    reopenOrder();
    takeOff(true);
    ASSERT_TRUE(handOver(os));
    closeOnEarlierPayments();
    reopenReceivable(onCredit(), {MsgResult::Yes, MsgResult::Yes});
    EXPECT_EQ(books(), 5000);
    EXPECT_EQ(stillAsked(), 0);
    EXPECT_EQ(owed(), 0);
    EXPECT_EQ(cents("SELECT Valor FROM Fiados"), 0);
}

}  // namespace every_plan

namespace at_the_counter {

class ReversalAfterReclosingAtTheCounter : public CounterOrder {};

// An order of 50,00 (10,00 and 40,00 of service) closed on the client's
// account, the sale marked paid in O.S. Pendentes with its posting (50,00 in
// the cash book); reopened, 50,00 added and closed in a booklet of one
// (50,00), the instalment typed down to 40,00 in "Alterar" and settled into
// the cash book (10,00 written off). Reopened again, its 40,00 service taken
// off and closed again (60,00): 90,00 came in, so 30,00 is to be given back.
// Then the sale un-marked with its reversal answered Sim: 40,00 stays in the
// books, the order charges 60,00, so the sale asks 20,00 and the client's
// account owes 20,00. The booklet's write-off is the booklet's, never money
// that came in nor a part of the sale's bound.
TEST_F(ReversalAfterReclosingAtTheCounter, AReversalAfterALowerReclosingLetsGoOfNoOtherPaymentsWriteOff) {
    const qint64 o = order(silva, gol);
    item(o, servico, 1, "ALINHAMENTO", 10, "S");
    item(o, servico, 1, "MAO DE OBRA", 40, "S");
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 50 WHERE Codigo = ?", {o}));
    closeOnAccount(o);
    const qint64 sale = saleOf(o);
    ASSERT_GT(sale, 0) << rowsOf(o);
    pressOnSale(sale, {MsgResult::Yes});
    ASSERT_TRUE(salePaid(sale)) << rowsOf(o);
    ASSERT_EQ(inBooks(o), 5000) << rowsOf(o);
    ASSERT_EQ(owed(), 0) << rowsOf(o);

    reopenOrder(o);
    addLine(o, "REGULAGEM", "50,00");
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {o}), 10000);
    closeBooklet(o, 1);
    const qint64 booklet = receivableOf(o, "CARN%");
    ASSERT_GT(booklet, 0) << rowsOf(o);
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {booklet}),
              5000);
    alterAmount(booklet, "40,00");
    EXPECT_EQ(settle(booklet, 0, 0, "optCaixa"), "40,00");
    ASSERT_EQ(inBooks(o), 9000) << rowsOf(o);
    ASSERT_EQ(openOf(o), 0) << rowsOf(o);

    reopenOrder(o);
    removeLine(o, "MAO DE OBRA");
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {o}), 6000);
    const QString said = recloseInCash(o);
    EXPECT_EQ(givenBack(said), 3000) << said.toStdString();

    yesToAll([&] { pressOnSale(sale, {}); });
    ASSERT_FALSE(salePaid(sale)) << rowsOf(o);
    EXPECT_EQ(inBooks(o), 4000) << rowsOf(o);
    EXPECT_EQ(openOf(o), 2000) << rowsOf(o);
    EXPECT_EQ(owed(), 2000) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace at_the_counter

namespace settle_all_open {

class ReversalAfterReclosingSettleAllOpen : public SettleAllOpenSteps {};

// A booklet of two at 3% (66,95) with one or both instalments settled into
// the cash book; the order reopened, its filter taken off and closed again
// (40,00 and its 3%: 41,20). Then a settled instalment reopened in Contas a
// Receber, its reversal answered Sim: what the books hold plus what the
// documents ask is the 41,20 the order now costs, or what the books hold when
// that is more; never more than the order. Its reversal answered Não, it is
// settled again at the defaults: only what the books lack is posted (the
// reopened instalment's money is there; an instalment never settled brings
// its 7,72).
TEST_F(ReversalAfterReclosingSettleAllOpen, AReversalAfterALowerReclosingWithInterestAsksNoMoreThanTheOrder) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    struct Case {
        const char* name;
        bool bothSettled;
        bool reverse;
    };
    const std::vector<Case> cases = {
        {"both settled, the second reopened, reversal Sim", true, true},
        {"both settled, the second reopened, reversal Nao", true, false},
        {"the first settled and reopened, reversal Sim", false, true},
        {"the first settled and reopened, reversal Nao", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        ASSERT_EQ(openOf(o), 6695) << rowsOf(o);
        const qint64 first = receivableOf(o, "CARN%-01");
        const qint64 second = receivableOf(o, "CARN%-02");
        yesToAll([&] { settle(first, 0, 0, "optCaixa"); });
        if (c.bothSettled) yesToAll([&] { settle(second, 0, 0, "optCaixa"); });
        reopenOrder(o);
        removeLine(o, "FILTRO");
        const QString said = recloseInCash(o);
        const qint64 afterReclosing = inBooks(o) + openOf(o) - givenBack(said);
        EXPECT_EQ(afterReclosing, 4120) << said.toStdString() << "\n" << rowsOf(o);
        pressOnReceivable(c.bothSettled ? second : first,
                          {MsgResult::Yes, c.reverse ? MsgResult::Yes : MsgResult::No});
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
        if (c.reverse) {
            EXPECT_EQ(inBooks(o) + openOf(o), std::max<qint64>(4120, inBooks(o)))
                << said.toStdString() << "\n"
                << rowsOf(o);
        } else {
            // The money stayed in the books: settled again at the defaults,
            // only what the books lack comes in.
            settleAllOpenAtDefaults(o);
            EXPECT_EQ(openOf(o), 0) << rowsOf(o);
            EXPECT_EQ(inBooks(o), c.bothSettled ? 6695 : 4120) << rowsOf(o);
        }
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace settle_all_open

namespace every_plan_reclosed {

class ReversalAfterReclosingEveryPlanReclosed : public EveryPlanReclosedSteps {};

// Plans at 3% a month (a booklet of three, two cheques) and custom plans
// of mixed rows, the order taken down, a line put back and taken down
// again: after every reclosing the client pays the same whichever of the
// plan's documents had been settled before (none, each alone, or all).
TEST_F(ReversalAfterReclosingEveryPlanReclosed, ThePriceAfterEachReclosingIsAlikeWhicheverMoneyCameIn) {
    const PlanCase cases[] = {
        {"cash, a cheque and a sale", 0, {{0, 0, "20"}, {2, 30, "20"}, {1, 60, "25"}}},
        {"a sale and a cheque", 0, {{1, 30, "30"}, {2, 60, "35"}}},
        {"a booklet of three", 1, {}},
        {"two cheques", 2, {}},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<qint64> none = prices(c, 0);
        ASSERT_EQ(none.size(), 3u);
        // The line put back is charged whole on top of what was charged.
        EXPECT_GE(none[1], none[0] + 1000) << c.name;
        for (const unsigned mask : {1u, 2u, 4u, 7u}) {
            SCOPED_TRACE(mask);
            EXPECT_EQ(prices(c, mask), none);
        }
    }
}
// A booklet of three at 3% a month (65,00: 68,90), the first or the second
// instalment typed up by 2,00 in "Alterar" (a late charge); settled and
// reopened with its reversal before the filter is taken off (40,00), settled
// and reversed after, or never settled. Whichever, nothing is in the books
// and the client owes the booklet's rate on the 40,00 (42,40) with the 2,00
// typed on: 44,40, the reopened instalment asking its late charge again.
TEST_F(ReversalAfterReclosingEveryPlanReclosed, ALateChargeReversedAroundALowerReclosingIsAskedAgain) {
    for (const char* which : {"CARN%-01", "CARN%-02"})
        for (const int when : {0, 1, 2}) {  // reversed after, before, never settled
            SCOPED_TRACE(std::string(which) + " " + std::to_string(when));
            const qint64 o = order65();
            closeBooklet(o, 3);
            const qint64 r = receivableOf(o, which);
            typeUp(r, 200);
            if (when != 2) settle(r, 0, 0, "optCaixa");
            if (when == 1) reopenWithReversal(r);
            const QString said = recloseWithout(o, "FILTRO");
            if (when == 0) reopenWithReversal(r);
            EXPECT_EQ(givenBack(said), 0) << said.toStdString();
            EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
            EXPECT_EQ(openOf(o), 4440) << said.toStdString() << "\n" << rowsOf(o);
            EXPECT_EQ(brokenChains(), QStringList());
            Forms::discardAll();
            boxes_.clear();
        }
}

}  // namespace every_plan_reclosed

namespace every_plan_reversed {

class ReversalAfterReclosingEveryPlanReversed : public EveryPlanReversedSteps {};

// A booklet at 3% a month, every instalment settled into the Livro Caixa,
// then the order closed again for less (money above the price to give back)
// and each settlement reopened with "P", its reversal Sim, one after another.
// Nothing is then in the books, and the documents ask what the same order
// asks whose money never came in, whichever instalment was reversed first;
// a line of 10,00 put back then is asked whole. A booklet of two (33,48 and
// 33,47) without the labour: 25,75 (25,00 at the booklet's rate), then
// 35,75; of three (22,97, 22,97 and 22,96) without the filter: 42,40, then
// 52,40; of four without the filter: 43,60, then 53,60.
// Newest first the program asks those figures. Oldest first it asks 25,00,
// 41,10 and 42,14: the first instalment, reversed while the others still
// hold money above the price, is brought down to nothing and marked paid at
// 0,00, its interest taken with it (Payments::reopen, boundToWhatItAsks and
// settleLess in src/ledgers/Payments.cpp); the later reversals take that
// money out, and nothing asks its interest again (0,75, 1,30, 1,46). The
// order the clerk reverses in lets that much go, and the line put back is
// asked on the lower price.
// Known fault R84: instalments reversed oldest first after a lower reclosing ask less than newest first.
TEST_F(ReversalAfterReclosingEveryPlanReversed, DISABLED_EveryInstalmentReversedAfterALowerReclosingAsksTheSameWhicheverFirst) {
    struct Case {
        const char* name;
        int instalments;
        const char* off;
        qint64 in, back, price;
    };
    const Case cases[] = {
        {"a booklet of two, the labour off", 2, "MAO DE OBRA", 6695, 4120, 2575},
        {"a booklet of three, the filter off", 3, "FILTRO", 6890, 2650, 4240},
        {"a booklet of four, the filter off", 4, "FILTRO", -1, -1, 4360},
    };
    for (const Case& c : cases)
        for (const bool oldestFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (oldestFirst ? ", oldest first" : ", newest first"));
            const qint64 o = order65();
            closeBooklet(o, c.instalments);
            std::vector<qint64> booklet;
            for (const QVariantList& r :
                 db().rows("SELECT Codigo FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo "
                           "FROM Pagamentos WHERE CodOs = ?) ORDER BY Vencimento, Codigo",
                           {o}))
                booklet.push_back(r.value(0).toLongLong());
            ASSERT_EQ(booklet.size(), size_t(c.instalments)) << rowsOf(o);
            for (const qint64 r : booklet) yesToAll([&] { settle(r, 0, 0, "optCaixa"); });
            if (c.in >= 0) ASSERT_EQ(inBooks(o), c.in) << rowsOf(o);
            QString said = recloseWithout(o, QString::fromLatin1(c.off));
            if (c.back >= 0)
                ASSERT_EQ(givenBack(said), c.back) << said.toStdString() << "\n" << rowsOf(o);
            if (!oldestFirst) std::reverse(booklet.begin(), booklet.end());
            for (const qint64 r : booklet) yesToAll([&] { pressOnReceivable(r, {}); });
            EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
            EXPECT_EQ(openOf(o), c.price) << rowsOf(o);
            said = recloseWithLine(o, "LAVAGEM", "10,00");
            EXPECT_EQ(accounted(o, said), c.price + 1000) << said.toStdString() << "\n"
                                                          << rowsOf(o);
            EXPECT_EQ(brokenChains(), QStringList());
            Forms::discardAll();
            boxes_.clear();
        }
}
// The same with sales on the client's account: a custom plan of 68,90 for
// the 65,00 (3,90 of interest), three sales of 22,97, 22,97 and 22,96, or
// 20,00 in cash and sales of 25,00 and 23,90; each sale marked paid in O.S.
// Pendentes into the Livro Caixa, the order closed again without the
// filter (42,40 at the plan's rate, the rest to give back), and each sale
// marked unpaid again with its reversal (Sim), one after another (the cash
// stays). The documents and the cash then make the 42,40 the same order
// makes whose sales were never paid, whichever sale was un-marked first;
// a line of 10,00 put back is asked whole (52,40).
// Newest first the program makes 42,40; oldest first 41,10 and 41,13:
// the first sale un-marked while the others held money above the price is
// brought down to nothing, and its share of the interest (1,30, 1,27) is
// never asked again once their money goes out (CreditSales::togglePaid,
// then Payments::reopen as above).
// Known fault R84: sales unmarked oldest first after a lower reclosing ask less than newest first.
TEST_F(ReversalAfterReclosingEveryPlanReversed, DISABLED_EverySaleUnmarkedAfterALowerReclosingAsksTheSameWhicheverFirst) {
    struct Case {
        const char* name;
        std::vector<Row> plan;
    };
    const Case cases[] = {
        {"three sales", {{1, 30, "22,97"}, {1, 60, "22,97"}, {1, 90, "22,96"}}},
        {"cash and two sales", {{0, 0, "20,00"}, {1, 30, "25,00"}, {1, 60, "23,90"}}},
    };
    for (const Case& c : cases)
        for (const bool oldestFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (oldestFirst ? ", oldest first" : ", newest first"));
            const qint64 o = order65();
            ASSERT_NO_FATAL_FAILURE(closeCustom(o, c.plan));
            std::vector<qint64> sales;
            for (const QVariantList& r : db().rows(
                     "SELECT Codigo FROM Fiados WHERE CodOs = ? ORDER BY Vencimento, Codigo", {o}))
                sales.push_back(r.value(0).toLongLong());
            for (const qint64 sale : sales) yesToAll([&] { pressOnSale(sale, {}); });
            ASSERT_EQ(inBooks(o), 6890) << rowsOf(o);
            QString said = recloseWithout(o, "FILTRO");
            ASSERT_EQ(givenBack(said), 2650) << said.toStdString() << "\n" << rowsOf(o);
            if (!oldestFirst) std::reverse(sales.begin(), sales.end());
            for (const qint64 sale : sales) yesToAll([&] { pressOnSale(sale, {}); });
            for (const qint64 sale : sales) EXPECT_FALSE(salePaid(sale)) << rowsOf(o);
            EXPECT_EQ(inBooks(o) + openOf(o), 4240) << rowsOf(o);
            said = recloseWithLine(o, "LAVAGEM", "10,00");
            EXPECT_EQ(accounted(o, said), 5240) << said.toStdString() << "\n" << rowsOf(o);
            EXPECT_EQ(brokenChains(), QStringList());
            Forms::discardAll();
            boxes_.clear();
        }
}

}  // namespace every_plan_reversed

// A custom plan's sale on the client's account paid (marked in "O.S.
// Pendentes", or its receivable settled into the cash book), beside a
// post-dated cheque whose receivable was typed down by hand and settled with
// nothing posted; the order closed again for less, giving money back, and
// the sale's money then taken back out. The same order with the sale's money
// never in is the measure: the client's price after the reclosing, and what
// a line added afterwards is asked, must not hang on whether the money came
// in and went out again. Every step goes through the real windows; each
// figure is read back from the data file with plain SQL, in cents.
namespace sale_unmarked {

namespace {

class SaleUnmarkedAfterLowerReclosing : public CounterPlans {
  protected:
    // An open order of 151,75: three filters of 25,00 and 76,75 of service.
    qint64 order151() {
        const qint64 o = order(silva, gol);
        item(o, filtro, 3, "FILTRO", 25, "P");
        item(o, servico, 1, "MAO DE OBRA", 76.75, "S");
        EXPECT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 151.75 WHERE Codigo = ?", {o}));
        return o;
    }
    // 6,07 off, on the custom tab: 52,93 on the client's account in 60 days,
    // a cheque of 48,56 for today and 48,56 in cash, 4,37 above the 145,68
    // to pay (the plan's interest, "maior ... Fechar assim mesmo?" Sim).
    void closeCustom(qint64 o) {
        ASSERT_TRUE(handOver(o));
        typeAndLeave(edit("txtDesconto"), "6,07");
        typeCustom({{1, 60, "52,93"}, {2, 0, "48,56"}, {0, 0, "48,56"}});
        for (const char* t : {"ITAU", "12345", "901"}) boxes_.answerInput(t);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        boxes_.clear();
    }
    // "P" on the receivable, its dialog saved with the posting unticked:
    // settled, nothing in any book.
    void settleUnbooked(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        pressKeyOnRow(f->list(Accounts::Table::Receber), receivable);
        auto* d = Forms::find<frmMoviContasPRBaixa>();
        ASSERT_NE(d, nullptr);
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(false);
        ctl<QLineEdit>(d, "txtVencimento")->setText(PtBr::date(QDate::currentDate()));
        ctl<QPushButton>(d, "btnSalvar")->click();
        ASSERT_EQ(Forms::find<frmMoviContasPRBaixa>(), nullptr) << "the dialog stayed open";
        Forms::discardAll();
    }
    // The order closed, the cheque's receivable typed down to 23,31 and
    // settled with nothing posted (25,25 written off).
    qint64 closedWithAWriteOff() {
        const qint64 o = order151();
        closeCustom(o);
        const qint64 cheque = receivableOf(o, "CHEQUE%");
        alterAmount(cheque, "23,31");
        settleUnbooked(cheque);
        EXPECT_EQ(sql("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?", {cheque}), 1)
            << rowsOf(o);
        return o;
    }
    // What the client's account owes for the order's payments.
    qint64 accountOwesFor(qint64 o) {
        return sql(
            "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100)), 0) - "
            "IFNULL(SUM(ROUND(IFNULL(Saida, 0) * 100)), 0) FROM ContaFiado WHERE CodPagamento IN "
            "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
            {o});
    }
    qint64 saleAmount(qint64 sale) {
        return sql("SELECT ROUND(Valor * 100) FROM Fiados WHERE Codigo = ?", {sale});
    }
    qint64 interestOfSale(qint64 sale) {
        return sql(
            "SELECT ROUND(IFNULL(Juros, 0) * 100) FROM Pagamentos WHERE Codigo = (SELECT "
            "CodPagamento FROM Fiados WHERE Codigo = ?)",
            {sale});
    }
};

}  // namespace

// Closed with the sale open, the order then closed again at 76,75 (the
// filters taken off): its price is 76,75 less the 6,07 off with the plan's
// interest on what it still charges (2,12), 72,80; the cash (48,56) and the
// cheque's receivable as typed (23,31) leave 0,93 on the sale. A line of
// 50,00 added afterwards is asked 25,49.
// With the sale's 52,93 in the cash book first, the reclosing gives back
// 52,00 (124,80 held less 72,80), and the interest the sale carries is the
// price's already (1,44, as with the sale open: the plan's interest the
// reclosing takes off went from what the payments settle instead). Taking
// the 52,93 back out reopens the sale for 0,93 and lets go of those 52,00,
// money settled above the order, which bears no interest: the sale keeps its
// 1,44 and the line of 50,00 is asked 25,49 as well. Once 0,74 of the 52,00
// counted as the sale's own charge (the cheque's write-off taken whole, its
// 0,74 of interest too, as settled for the order) and took 0,64 of interest
// with it: the line was asked 24,85.
TEST_F(SaleUnmarkedAfterLowerReclosing, LetsGoOfTheMoneyGivenBackAndKeepsItsInterest) {
    QString twinAsked;
    {
        SCOPED_TRACE("the sale's money never in");
        const qint64 o = closedWithAWriteOff();
        const qint64 sale = saleOf(o);
        const QString said = recloseWithout(o, "FILTRO");
        ASSERT_EQ(valor(o), 7675);
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(saleAmount(sale), 93) << said.toStdString() << "\n" << rowsOf(o);
        recloseWithLine(o, "BALANCEAMENTO", "50,00", &twinAsked);
        EXPECT_EQ(twinAsked, "25,49") << rowsOf(o);
        boxes_.clear();
    }
    struct Way {
        const char* name;
        bool bySale;  // marked and un-marked in "O.S. Pendentes", else its receivable
    };
    for (const Way& way : {Way{"the sale marked paid, then un-marked", true},
                           Way{"its receivable settled, then reopened", false}}) {
        SCOPED_TRACE(way.name);
        const qint64 o = closedWithAWriteOff();
        const qint64 sale = saleOf(o);
        const qint64 receivable = receivableOf(o, "O.S. PENDENTE%");
        if (way.bySale)
            yesToAll([&] { pressOnSale(sale, {}); });
        else
            yesToAll([&] { settle(receivable, 0, 0, "optCaixa"); });
        ASSERT_EQ(inBooks(o), 4856 + 5293) << rowsOf(o);

        const QString said = recloseWithout(o, "FILTRO");
        ASSERT_EQ(valor(o), 7675);
        ASSERT_EQ(givenBack(said), 5200) << said.toStdString() << "\n" << rowsOf(o);
        ASSERT_EQ(interestOfSale(sale), 144) << rowsOf(o);

        boxes_.clear();
        if (way.bySale)
            yesToAll([&] { pressOnSale(sale, {}); });
        else
            pressOnReceivable(receivable, {MsgResult::Yes, MsgResult::Yes});  // reopened, reversed
        EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
        EXPECT_EQ(inBooks(o), 4856) << rowsOf(o);
        EXPECT_EQ(saleAmount(sale), 93) << rowsOf(o);
        EXPECT_EQ(openOf(o), 93) << rowsOf(o);
        EXPECT_EQ(interestOfSale(sale), 144) << rowsOf(o);
        EXPECT_EQ(accountOwesFor(o), 93) << rowsOf(o);

        QString asked;
        const QString later = recloseWithLine(o, "BALANCEAMENTO", "50,00", &asked);
        EXPECT_EQ(asked, twinAsked) << later.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace sale_unmarked

// A sale on the client's account paid (its receivable settled in Contas a
// Receber, or the sale marked in O.S. Pendentes, with its posting), the order
// then reopened, an item taken off and closed again: the closing says what is
// to be given back. Undone afterwards with its reversal (the money taken back
// out of the book), the sale is open again for what the order still asks of
// it, never for the amount the order charged before the item came off: the
// client is never asked more than the order. Read back with plain SQL, in
// cents.
namespace reversal_after_lowering {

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

}  // namespace reversal_after_lowering
