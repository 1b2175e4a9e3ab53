// Reclosing an order for less: the same order ends at one price whatever
// plan it was closed on and whether its money came in or not, what is given
// back is what came in above the new price, and open documents fall with it.
#include <QRegularExpression>
#include <functional>
#include <vector>

#include "closing/ChequesInInstalmentsSteps.h"
#include "closing/EveryPlanSteps.h"
#include "closing/OtherSideSteps.h"
#include "closing/PlansAboveTheOrderSteps.h"
#include "closing/SettleAllOpenSteps.h"
#include "closing/SettleEverythingSteps.h"
#include "closing/TypedOnFixture.h"
#include "finance/ReceivedCheques.h"

// Where an order's money could be read two ways, each in its few steps
// through the real windows: an order of 100,00 (two
// filters and a 50,00 service) closed in a booklet of two at 5% (52,50 each),
// its money brought in (all of it, part of it, or none yet), then reopened,
// items taken off and closed again on what was paid before. What the client
// ends up paying (what the books hold, less what the closing says is to be
// given back, plus what is still asked) is read back from the data file with
// plain SQL, in cents, and held against the workshop owner's own figure.
namespace of_each_kind {

namespace {

class LowerReclosingOfEachKind : public TypedOnFixture {
  public:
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
    // What the closing's message says is to be given back, in cents.
    static qint64 givenBack(const QString& said) {
        static const QRegularExpression back(
            QStringLiteral("passam o total da O\\.S\\. em R\\$ ([0-9.]+),([0-9]{2})"));
        const QRegularExpressionMatch m = back.match(said);
        if (!m.hasMatch()) return 0;
        return QString(m.captured(1)).remove(QLatin1Char('.')).toLongLong() * 100 +
               m.captured(2).toLongLong();
    }
    // "Excluir" on the receivable's row in Contas a Receber, answered Yes.
    void deleteReceivable(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        ListView* l = f->list(Accounts::Table::Receber);
        const int i = listRowOf(l, receivable);
        ASSERT_GT(i, 0);
        l->setSelectedIndex(i);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes);
        QTest::mouseClick(ctl<QPushButton>(f, "btnExcluir"), Qt::LeftButton);
        f->unload();
        ASSERT_EQ(code(QStringLiteral("SELECT COUNT(*) FROM ContasReceber WHERE Codigo = %1")
                           .arg(receivable)
                           .toUtf8()
                           .constData()),
                  0)
            << boxes_.texts().join('|').toStdString();
    }
    // What the client's account owes on the order's payments.
    qint64 accountOwes() {
        return cents("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM ContaFiado");
    }
    // What the client ends up paying after a closing that said `said`.
    qint64 pays(const QString& said) { return books() - givenBack(said) + openReceivables(true); }
    // The reopened order handed over and closed on the cash tab, paying in
    // cash what the window asks; the closing's last message.
    QString closeInCash() {
        if (!handOver(os)) return QStringLiteral("not handed over");
        if (text("lblValor") == "0,00") return closeOnEarlierPayments();
        tab(0);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_0"));
        EXPECT_TRUE(bothClosed());
        return boxes_.count() ? boxes_.last().text : QString();
    }
};

// The same order reclosed with its money in or not yet in ends at the same
// price: the order's items with their discount, and the plan's interest in
// proportion to what the order still charges (the booklet's 5,00 on 100,00:
// 2,50 on 50,00, 1,25 on 25,00). An 80,00 service added afterwards (the
// order then charging more than its first closing did) is paid first with
// what was to be given back, at no interest: the price grows by 80,00.
TEST_F(LowerReclosingOfEachKind, TheSameOrderEndsAtOnePriceWhetherItsMoneyCameInOrNot) {
    struct Case {
        const char* name;
        std::function<void(LowerReclosingOfEachKind&)> story;
        bool filterToo;  // the order comes down to 25,00, else to 50,00
        qint64 price;    // what the client ends up paying
    };
    const auto none = [](LowerReclosingOfEachKind&) {};
    const auto first = [](LowerReclosingOfEachKind& t) { t.settle(t.instalment(1)); };
    const auto both = [](LowerReclosingOfEachKind& t) {
        t.settle(t.instalment(1));
        t.settle(t.instalment(2));
    };
    const auto part = [](LowerReclosingOfEachKind& t) { t.settle(t.instalment(1), 3000); };
    const std::vector<Case> cases = {
        {"nothing in yet, down to 50,00", none, false, 5250},
        {"the first in, down to 50,00", first, false, 5250},
        {"both in, down to 50,00", both, false, 5250},
        {"30,00 of the first in, down to 50,00", part, false, 5250},
        {"nothing in yet, down to 25,00", none, true, 2625},
        {"the first in, down to 25,00", first, true, 2625},
        {"both in, down to 25,00", both, true, 2625},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder("Juros", "0,05");
        closeBooklet();
        c.story(*this);
        reopenOrder();
        takeOff(c.filterToo);
        const QString said = closeInCash();
        EXPECT_EQ(pays(said), c.price) << said.toStdString();
        // Never both: money asked and money to be given back.
        EXPECT_FALSE(openReceivables(true) > 0 && givenBack(said) > 0) << said.toStdString();

        reopenOrder();
        item(os, servico, 1, "BALANCEAMENTO", 80, "S");
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = Valor + 80 WHERE Codigo = ?", {os}));
        const QString again = closeInCash();
        EXPECT_EQ(pays(again), c.price + 8000) << again.toStdString();
        boxes_.clear();
    }
}

// A custom plan of 100,00 with 4,00 off: 50,00 on the client's account and a
// post-dated cheque of 46,00. 20,00 of the sale's receivable is paid into the
// cash book and its remainder (30,00) deleted: written off. The order is then
// reopened, its 50,00 service taken off and closed again: it charges 50,00,
// 46,00 with its discount. The client gave 20,00 and the cheque: 20,00 is to
// be given back, and neither the sale nor the client's account asks anything
// more (the written-off 30,00 is no debt once the order charges less).
TEST_F(LowerReclosingOfEachKind, ASaleWhoseRemainderWasDeletedAsksNothingAfterALowering) {
    freshOrder("Juros", "0");
    ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
    closeCustomPlan();
    const qint64 pending = onCredit();
    settle(pending, 2000);
    const qint64 rest = code(
        "SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND Descricao LIKE "
        "'PAG. PARCIAL%'");
    ASSERT_GT(rest, 0);
    deleteReceivable(rest);
    ASSERT_EQ(accountOwes(), 3000);
    reopenOrder();
    takeOff(false);
    const QString said = closeInCash();
    EXPECT_EQ(givenBack(said), 2000) << said.toStdString();
    EXPECT_EQ(accountOwes(), 0) << said.toStdString();
    EXPECT_EQ(code("SELECT COUNT(*) FROM Fiados WHERE IFNULL(Pago, 0) = 0"), 0);
    // The cheque is the client's paper, still held: nothing else is asked.
    EXPECT_EQ(openReceivables(false), 0);
    EXPECT_EQ(pays(said), 4600) << said.toStdString();
}

// The same custom plan; the cheque's receivable raised by hand from 46,00 to
// 70,00 in "Alterar", then the cheque itself corrected down to 40,00 (its
// receivable follows, to 64,00). The order is reopened and comes down to
// 25,00 (21,00 with its discount). The sale goes with the lowering; what is
// held is the cheque, paper of 40,00: 19,00 is to be given back, never more
// than the paper is worth above the order (the raise is owed on the
// receivable, but no cheque of 46,00 is held).
TEST_F(LowerReclosingOfEachKind, AChequeHeldIsWorthItsOwnAmountAtAReclosing) {
    freshOrder("Juros", "0");
    ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
    closeCustomPlan();
    const qint64 chequeReceivable =
        code("SELECT Codigo FROM ContasReceber WHERE Descricao LIKE 'CHEQUE%'");
    ASSERT_GT(chequeReceivable, 0);
    typeOver(chequeReceivable, "70,00");
    const qint64 cheque = code("SELECT Codigo FROM Cheques");
    ReceivedCheques::Entry e;
    e.banco = "BRADESCO";
    e.conta = "555";
    e.numero = "CH-9";
    e.valor = "40,00";
    e.vencimento = PtBr::date(QDate::currentDate().addDays(40));
    ASSERT_EQ(ReceivedCheques::update(db(), cheque, e, QDate::currentDate()),
              ReceivedCheques::Saved::Written);
    ASSERT_EQ(cents("SELECT Valor FROM Cheques"), 4000);
    reopenOrder();
    takeOff(true);
    const QString said = closeInCash();
    EXPECT_EQ(givenBack(said), 1900) << said.toStdString();
    EXPECT_EQ(accountOwes(), 0) << said.toStdString();
}

// The order of 100,00 closed on a custom plan of one row on the client's
// account typed at 103,00 (3,00 of interest for paying later). 40,00 of its
// receivable is paid into the cash book; the remainder (63,00) is typed down
// by hand to 53,00 (10,00 written off) and 30,00 of it paid: 70,00 came in
// and 23,00 is still open. The order is reopened, its 50,00 service taken
// off and closed again: it charges 50,00 with 1,50 of interest. The client
// gave 70,00: 18,50 is to be given back, and neither the sale nor the
// client's account asks anything more (the written-off 10,00, interest and
// all, is no debt once the order charges less than came in).
TEST_F(LowerReclosingOfEachKind, ASaleWithInterestTypedDownAsksNothingAfterALowering) {
    freshOrder("Juros", "0");
    ASSERT_TRUE(handOver(os));
    tab(Closing::TabPersonalizado);
    typeAndLeave(edit("txtParcela_5"), "1");
    typeAndLeave(edit("txtData_5"), PtBr::date(QDate::currentDate().addDays(20)));
    typeAndLeave(edit("txtValor_5"), "103");
    ctl<QRadioButton>(pagto_, QStringLiteral("optDocumento_1"))->setChecked(true);
    click(button("btnItemAdd"));
    // The plan above the amount; the closing; no printout.
    boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::No);
    click(button("btnFechar_5"));
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join('|').toStdString();
    ASSERT_EQ(cents("SELECT SUM(Valor) FROM Fiados"), 10300);
    ASSERT_EQ(cents("SELECT SUM(Juros) FROM Pagamentos"), 300);

    settle(onCredit(), 4000);
    const auto remainder = [this] {
        return code(
            "SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND Descricao LIKE "
            "'PAG. PARCIAL%'");
    };
    const qint64 rest = remainder();
    ASSERT_GT(rest, 0);
    typeOver(rest, "53,00");
    settle(rest, 3000);
    ASSERT_EQ(books(), 7000);
    ASSERT_EQ(openReceivables(true), 2300);
    ASSERT_EQ(accountOwes(), 3300);

    reopenOrder();
    takeOff(false);
    const QString said = closeInCash();
    EXPECT_EQ(givenBack(said), 1850) << said.toStdString();
    EXPECT_EQ(accountOwes(), 0) << said.toStdString();
    EXPECT_EQ(code("SELECT COUNT(*) FROM Fiados WHERE IFNULL(Pago, 0) = 0"), 0);
    EXPECT_EQ(openReceivables(true), 0);
    EXPECT_EQ(pays(said), 5150) << said.toStdString();
}

// The booklet of two at 5% (52,50 each: 50,00 and 2,50 of interest); the
// first instalment raised by hand in "Alterar" to 62,50, the second paid in
// cash. The order is reopened and one filter taken off: it charges 75,00,
// 3,75 of interest at the plan's rate, and the raise of 10,00 is still owed.
// The first instalment comes down by the 25,00 taken off with its interest
// at the plan's rate on what its closing charged (1,25), never on the raise
// typed over it: it asks 36,25, and the client ends up paying 88,75.
TEST_F(LowerReclosingOfEachKind, ARaisedInstalmentLowersWithInterestAtThePlansRate) {
    freshOrder("Juros", "0,05");
    closeBooklet();
    typeOver(instalment(1), "62,50");
    settle(instalment(2));
    ASSERT_EQ(books(), 5250);
    reopenOrder();
    ASSERT_TRUE(db().exec(
        "UPDATE OSPecas SET Quantidade = 1 WHERE CodOS = ? AND Descricao = 'FILTRO'", {os}));
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 75 WHERE Codigo = ?", {os}));
    const QString said = closeInCash();
    EXPECT_EQ(openReceivables(true), 3625) << said.toStdString();
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_EQ(pays(said), 8875) << said.toStdString();
}

// A booklet of six at 2% on the order of 100,00 (five of 18,33 and one of
// 18,35, 10,00 of interest shared 1,67 or 1,66 an instalment), its last
// instalment paid. The order is reopened and its 50,00 service taken off: it
// charges 50,00 with 5,00 of interest, 55,00 in all, whether the money came
// in or not. The open instalments come down newest first, each cut's
// interest worked out in whole cents: what they are left asking is what the
// price lacks after the 18,35 paid, to the cent (36,65), never the cent of
// interest the rounding would keep above it.
TEST_F(LowerReclosingOfEachKind, OpenInstalmentsAskThePriceToTheCentAfterALowering) {
    freshOrder("Juros", "0,02");
    ASSERT_TRUE(handOver(os));
    tab(Closing::TabCarne);
    for (int i = 0; i < 5; ++i) click(button("btnParcelasAdd_2"));
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
    click(button("btnFechar_2"));
    ASSERT_TRUE(bothClosed());
    ASSERT_EQ(cents("SELECT SUM(Valor) FROM ContasReceber"), 11000);
    ASSERT_EQ(cents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {instalment(6)}), 1835);
    settle(instalment(6));
    reopenOrder();
    takeOff(false);
    const QString said = closeInCash();
    EXPECT_EQ(openReceivables(true), 3665) << said.toStdString();
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_EQ(pays(said), 5500) << said.toStdString();
}

// The custom plan of 100,00 with 4,00 off (50,00 on the client's account,
// a post-dated cheque of 46,00); 20,00 of the sale's receivable paid into
// the cash book, and the cheque's receivable typed down by hand to 30,00
// while the cheque itself still says 46,00: 16,00 written off, and clearing
// the cheque brings 30,00 in, as settling its receivable would. The order is
// reopened and its 50,00 service taken off: it charges 46,00 with its
// discount. The client gave 20,00 and holds to pay 30,00 by the cheque: 4,00
// is to be given back, never the write-off.
TEST_F(LowerReclosingOfEachKind, AChequeHeldCountsAtWhatItsReceivableWasTypedDownTo) {
    freshOrder("Juros", "0");
    ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
    closeCustomPlan();
    settle(onCredit(), 2000);
    const qint64 chequeReceivable =
        code("SELECT Codigo FROM ContasReceber WHERE Descricao LIKE 'CHEQUE%'");
    ASSERT_GT(chequeReceivable, 0);
    typeOver(chequeReceivable, "30,00");
    ASSERT_EQ(cents("SELECT Valor FROM Cheques"), 4600);
    reopenOrder();
    takeOff(false);
    const QString said = closeInCash();
    EXPECT_EQ(givenBack(said), 400) << said.toStdString();
    EXPECT_EQ(accountOwes(), 0) << said.toStdString();
    EXPECT_EQ(openReceivables(false), 0) << said.toStdString();
}

// A booklet of two at no interest (50,00 each). The order comes down to
// 50,00 and is closed again: the second instalment goes to nothing and is
// paid. It is reopened in Contas a Receber and typed over by hand to 8,80,
// and the first is paid in cash. The order comes down again, to 25,00: the
// client gave 50,00, so 25,00 is to be given back, and the 8,80 typed on a
// document the order no longer charges goes with the lowering, as the typed
// part of any document whose open rest goes: nothing stays asked while money
// is to be given back, and the client ends up paying what the order charges.
TEST_F(LowerReclosingOfEachKind, ATypedOnDocumentOfAPaymentLoweredToNothingGoesWithALowering) {
    freshOrder("Juros", "0");
    ASSERT_TRUE(handOver(os));
    tab(Closing::TabCarne);
    click(button("btnParcelasAdd_2"));
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
    click(button("btnFechar_2"));
    ASSERT_TRUE(bothClosed());
    ASSERT_EQ(cents("SELECT SUM(Valor) FROM ContasReceber"), 10000);
    reopenOrder();
    takeOff(false);
    closeInCash();
    ASSERT_EQ(cents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {instalment(2)}), 0);
    {
        frmMoviContasPR* f = accounts();
        boxes_.answer(MsgResult::Yes);
        pressKeyOnRow(f->list(Accounts::Table::Receber), instalment(2));
        f->unload();
    }
    ASSERT_EQ(code("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0"), 2)
        << boxes_.texts().join('|').toStdString();
    typeOver(instalment(2), "8,80");
    settle(instalment(1));
    ASSERT_EQ(books(), 5000);
    ASSERT_EQ(openReceivables(true), 880);
    reopenOrder();
    takeOff(true);
    const QString said = closeInCash();
    EXPECT_EQ(openReceivables(true), 0) << said.toStdString();
    EXPECT_EQ(givenBack(said), 2500) << said.toStdString();
    EXPECT_EQ(pays(said), 2500) << said.toStdString();
}

}  // namespace

}  // namespace of_each_kind

namespace other_side {

class ReclosingForLessOtherSide : public OtherSideSteps {};

// A booklet of two at 3% (66,95) closed again lower after some of its money
// came in: the service taken off, the order charges 25,00 and its 3%, 25,75,
// whatever had been settled. The closing gives back what came in above
// 25,75, the books keep what came in, and what is still asked is what the
// 25,75 lacks.
TEST_F(ReclosingForLessOtherSide, ABookletReclosedBelowWhatCameInEndsAtOnePrice) {
    struct Case {
        const char* name;
        int settled;  // instalments settled before the reclosing
    };
    const std::vector<Case> cases = {
        {"nothing settled", 0},
        {"the first settled", 1},
        {"both settled", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        if (c.settled >= 1) settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa");
        if (c.settled >= 2) settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa");
        const qint64 in = inBooks(o);
        const QString said = recloseWithout(o, "MAO DE OBRA", nullptr, Windows::Kept);
        EXPECT_EQ(inBooks(o), in) << rowsOf(o);
        EXPECT_EQ(givenBack(said), std::max<qint64>(0, in - 2575)) << said.toStdString();
        EXPECT_EQ(inBooks(o) - givenBack(said) + openOf(o), 2575)
            << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace other_side

namespace cheques_in_instalments {

class ReclosingForLessChequesInInstalments : public ChequesInInstalmentsSteps {};

// A custom plan for 65,00 of three rows: 20,00 in cash today, 25,00 on the
// client's account in a month, 20,00 on a post-dated cheque in two months
// (no interest: the rows add up to the order). The order reopened, its
// filter taken off and closed again in cash: it charges 40,00; the books
// hold the 20,00 that came in, nothing is given back, and what came in plus
// what is still asked is 40,00, with the client's account owing no more than
// what its sale still asks.
TEST_F(ReclosingForLessChequesInInstalments, ACustomPlanOfCashAccountAndChequeClosedAgainLower) {
    const qint64 o = order65();
    ASSERT_TRUE(handOver(o));
    typeCustom({{0, 0, "20"}, {1, 30, "25"}, {2, 60, "20"}});
    boxes_.answer(MsgResult::Yes);
    boxes_.setLenient(true);
    for (const char* typed : {"ITAU", "12345", "901"}) boxes_.answerInput(typed);
    click(button("btnFechar_5"));
    boxes_.setLenient(false);
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    ASSERT_EQ(inBooks(o), 2000) << rowsOf(o);
    ASSERT_EQ(inBooks(o) + openOf(o), 6500) << rowsOf(o);
    ASSERT_EQ(owed(), 2500) << rowsOf(o);

    const QString said = recloseWithout(o, "FILTRO");
    EXPECT_EQ(inBooks(o), 2000) << rowsOf(o);
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_EQ(accounted(o, said), 4000) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_LE(owed(), openOf(o)) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// An order of 65,00 closed first in cash or on a booklet of two at 3%
// (66,95), reopened with 30,00 of service added and closed on a booklet of
// two (30,00 and its 3%: 30,90), then reopened again, that line taken off and
// closed in cash. The order is back to its first closing: the newer booklet,
// which stood only for the line, is lowered away with its interest, nothing
// is given back, and what came in plus what is still asked is what the first
// closing charged.
TEST_F(ReclosingForLessChequesInInstalments, ALinePaidOnItsOwnBookletThenTakenOff) {
    for (const bool firstBooklet : {false, true}) {
        SCOPED_TRACE(firstBooklet ? "first closing on a booklet" : "first closing in cash");
        const qint64 o = order65();
        if (firstBooklet) {
            closeBooklet(o, 2);
        } else {
            ASSERT_TRUE(handOver(o));
            tab(0);
            closeOn(0, {MsgResult::Yes, MsgResult::No});
        }
        const qint64 charge = firstBooklet ? 6695 : 6500;
        ASSERT_EQ(inBooks(o) + openOf(o), charge) << rowsOf(o);

        reopenOrder(o);
        addLine(o, "REGULAGEM", "30,00");
        ASSERT_TRUE(handOver(o));
        EXPECT_EQ(text("lblValor"), "30,00");
        tab(Closing::TabCarne);
        click(button("btnParcelasAdd_2"));
        boxes_.setLenient(true);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_2"));
        boxes_.setLenient(false);
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        EXPECT_EQ(inBooks(o) + openOf(o), charge + 3090) << rowsOf(o);

        const QString said = recloseWithout(o, "REGULAGEM");
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(accounted(o, said), charge) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// A booklet of three at 3% for 65,00 (68,90: 22,97, 22,97 and 22,96), none,
// one, two or all of its instalments settled into the cash book; the order
// reopened, its 40,00 of service taken off and closed again in cash. The
// order now charges 25,00 with the plan's two months of 3%: 26,50. What came
// in, less what is given back, plus what the booklet still asks is 26,50,
// and what is given back is what came in above it.
TEST_F(ReclosingForLessChequesInInstalments, ABookletOfThreeClosedAgainLower) {
    for (int settled = 0; settled <= 3; ++settled) {
        SCOPED_TRACE(settled);
        const qint64 o = order65();
        closeBooklet(o, 3);
        ASSERT_EQ(openOf(o), 6890) << rowsOf(o);
        for (int i = 1; i <= settled; ++i)
            settle(receivableOf(o, QStringLiteral("CARN%%-0%1").arg(i).toLatin1().constData()), 0,
                   0, "optCaixa");
        const qint64 in = inBooks(o);

        const QString said = recloseWithout(o, "MAO DE OBRA");
        EXPECT_EQ(inBooks(o), in) << rowsOf(o);
        EXPECT_EQ(givenBack(said), std::max<qint64>(0, in - 2650)) << said.toStdString();
        EXPECT_EQ(accounted(o, said), 2650) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// An order of 65,00 closed with a discount of 5,00 typed in the closing, in
// cash (60,00 in) or on a booklet of two at 3% (60,00 and its 3%: 61,80);
// the order reopened, its filter taken off and closed again in cash. The
// discount granted stays whole: the order charges 40,00 less 5,00, with the
// booklet's 3% on it (36,05) or not (35,00). What came in, less what is
// given back, plus what is still asked is that price.
TEST_F(ReclosingForLessChequesInInstalments, ADiscountedClosingThenALowerReclosing) {
    ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
    struct Case {
        const char* name;
        bool booklet;
        bool settled;
        qint64 price;
    };
    const std::vector<Case> cases = {
        {"in cash", false, false, 3500},
        {"booklet, nothing settled", true, false, 3605},
        {"booklet, first instalment settled", true, true, 3605},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        ASSERT_TRUE(handOver(o));
        typeAndLeave(edit("txtDesconto"), "5");
        if (c.booklet) {
            tab(Closing::TabCarne);
            click(button("btnParcelasAdd_2"));
            closeOn(Closing::TabCarne, {MsgResult::Yes, MsgResult::No});
        } else {
            tab(0);
            closeOn(0, {MsgResult::Yes, MsgResult::No});
        }
        if (c.settled) settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa");
        ASSERT_EQ(inBooks(o) + openOf(o), c.booklet ? 6180 : 6000) << rowsOf(o);

        const QString said = recloseWithout(o, "FILTRO");
        EXPECT_EQ(accounted(o, said), c.price) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace cheques_in_instalments

namespace plans_above {

class ReclosingForLessSecondClosing : public SecondClosingSteps {};

// In cash with 50,00 typed (30,00 in the cash book) or on the booklet: the
// 30,00 is given back, or the booklet lowered to nothing. After a first
// booklet, the line on two cheques at the booklet's rate: the order ends at
// the first booklet's 66,95.
TEST_F(ReclosingForLessSecondClosing, InCashTypedOverOrOnABookletThenItsLineTakenOff) {
    {
        SCOPED_TRACE("cash typed 50,00");
        story(Closing::TabAVista, 3000, 3000);
    }
    {
        SCOPED_TRACE("booklet of two");
        story(Closing::TabCarne, 3090, 0);
    }
    {
        SCOPED_TRACE("a first booklet, then a booklet of two");
        story(Closing::TabCarne, 3090, 0, true);
    }
}
// On cheques: the cheques the workshop holds are not lowered, so all they
// bring is to be given back: 30,90, or the post-dated cheque's 35,00.
// The program said to give back only the 30,00 of the line (the cheques'
// share of the order) and kept their interest, 0,90 or 5,00, on the
// payments (Pagamentos.Juros): the order of 65,00 paid in cash at its first
// closing ended at 65,90 or 70,00, the client paying interest for a line
// the order no longer had. The price cut the first closing's cash, which
// carries no interest, before the newer cheques (Payments::priceOf lowered
// interest-free cash in a first pass and cheques in a second), so the
// line's interest stayed although the line was gone. A booklet in the
// cheques' place is lowered to nothing, interest and all (the test above).
TEST_F(ReclosingForLessSecondClosing, OnChequesThenItsLineTakenOffGivesTheirInterestBack) {
    {
        SCOPED_TRACE("cheques in two at 3%");
        story(Closing::TabParcCheque, 3090, 3090);
    }
    {
        SCOPED_TRACE("one post-dated cheque of 35,00");
        story(Closing::TabChequePre, 3500, 3500);
    }
}
// After a first closing on a booklet of two at 3% (66,95), the line's
// post-dated cheque of 35,00 taken off again. The rule: nothing stays open
// while money is given back, so the workshop keeps the cheque it holds and
// the booklet, still open, is lowered by the cheque's 35,00 (to 31,95):
// nothing is given back and the order ends at the booklet's 66,95. It
// failed before: the program lowered the first booklet by the 30,00 and its
// 3% (30,90, to 33,48 and 2,57), and then, the price cutting the newer
// cheque first (66,95), by the interest the booklet still carried (to 32,50
// and 2,50): nothing was given back, but the order ended at 70,00, the
// cheque's 5,00 of interest kept for a line the order no longer had. The
// lowering skipped the held cheque and cut the older open documents by the
// line's charge, not by what the cheque brought; the cheque's interest,
// which the price no longer carries, now lowers the booklet in its place
// and is turned into what the cheque settles of the order.
// The line on two cheques at the booklet's own 3% (30,90) instead: the
// booklet falls by the 30,90 the cheques bring, and the order ends at 66,95
// alike.
TEST_F(ReclosingForLessSecondClosing, OnABookletThenAChequeItsLineTakenOffLowersTheBooklet) {
    {
        SCOPED_TRACE("one post-dated cheque of 35,00");
        story(Closing::TabChequePre, 3500, 0, true);
    }
    {
        SCOPED_TRACE("cheques in two at 3%");
        story(Closing::TabParcCheque, 3090, 0, true);
    }
}
// After a first closing on a booklet of two at 3% (66,95), the line of
// 30,00 paid by a post-dated cheque of just 30,00 (no interest) and taken
// off again. By the rule above the booklet, still open, falls by what the
// cheque brought, 30,00, and the order ends at the booklet's 66,95 (the
// price: the line's cheque cut first). What the program did: the cheque
// carries no interest above the price, so the booklet was lowered by the
// line's 30,00 with its 3% (30,90, to 33,48 and 2,57): nothing was given
// back and the order ended at 66,05, the booklet's 0,90 of interest on the
// 30,00 the cheque paid in its place let go. The lowering cut the documents
// older than a held cheque by the excess with their interest, not in the
// cheque's place; a held cheque of no interest now pays for the order as
// money in cash of no interest does, the booklet losing what it brought with
// none of its own interest.
TEST_F(ReclosingForLessSecondClosing, OnABookletThenAChequeOfNoInterestItsLineTakenOff) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    reopenOrder(o);
    addLine(o, "REGULAGEM", "30,00");
    closeChequePre(o, "30,00");
    ASSERT_EQ(inBooks(o) + openOf(o), 9695) << rowsOf(o);
    reopenOrder(o);
    removeLine(o, "REGULAGEM");
    QString asked;
    const QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "0,00") << said.toStdString();
    EXPECT_EQ(givenBack(said), 0) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(accounted(o, said), 6695) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace plans_above

namespace settle_everything {

class ReclosingForLessSettleEverything : public SettleEverythingSteps {};

// Two orders of the same client closed the same way, every plan the
// counter closes on; the first one's filter taken off and closed again in cash, then a
// typed line of 20,00 added to it and closed again (asked in cash, or
// carried by two cheques still open at their 3%: 61,80). The second order's
// documents, sales and book rows are untouched by both, and the client's
// account owes what the two orders' unpaid sales ask.
TEST_F(ReclosingForLessSettleEverything, ReclosingOneOrderLeavesTheClientsOtherOrderAlone) {
    for (const Closed& c : everyPlan()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 a = order65();
        ASSERT_NO_FATAL_FAILURE(closeOnPlan(a, c.plan));
        const qint64 b = order65();
        ASSERT_NO_FATAL_FAILURE(closeOnPlan(b, c.plan));
        const QString ofB =
            QStringLiteral("CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = %1)")
                .arg(b);
        const auto rowsOfB = [&] {
            return rows("ContasReceber", "*", ofB) + rows("Cheques", "*", ofB) +
                   rows("Fiados", "*", ofB) + rows("Caixa", "*", ofB) +
                   rows("Pagamentos", "*", QStringLiteral("CodOs = %1").arg(b));
        };
        const QStringList before = rowsOfB();
        const qint64 bAsks = inBooks(b) + openOf(b);
        const auto unpaidSales = [&] {
            return sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM Fiados WHERE CodOs IN "
                       "(?, ?) AND IFNULL(Pago, 0) = 0",
                       {a, b});
        };

        QString said = recloseWithout(a, "FILTRO");
        EXPECT_EQ(accounted(a, said), atRate(4000, c.charged)) << said.toStdString() << "\n"
                                                               << rowsOf(a);
        EXPECT_EQ(rowsOfB(), before);
        EXPECT_EQ(inBooks(b) + openOf(b), bAsks);
        EXPECT_EQ(owed(), unpaidSales()) << rowsOf(a);

        // The raise is asked in cash, or carried by cheques still open
        // at their rate when they cover it.
        said = recloseWithLine(a, "REGULAGEM", "20,00");
        EXPECT_EQ(accounted(a, said), c.plan == Plan::Cheques ? atRate(6000, c.charged)
                                                              : atRate(4000, c.charged) + 2000)
            << said.toStdString() << "\n" << rowsOf(a);
        EXPECT_EQ(rowsOfB(), before);
        EXPECT_EQ(owed(), unpaidSales()) << rowsOf(a);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace settle_everything

namespace every_plan {

class ReclosingForLessEveryPlan : public EveryPlanSteps {};

// Plans beside the booklet alone: a booklet of two with 10,00 off, and custom
// plans whose rows add up to more than the order (the excess is interest,
// shared over the rows) mixing the client's account with a post-dated cheque
// or with cash. Reopened, brought down to 50,00 (or 25,00) and closed again
// with their money not yet in or all in: the client ends up paying the order
// less its discount and the plan's interest in proportion to what the order
// still charges, alike both ways.
TEST_F(ReclosingForLessEveryPlan, MixedPlansEndAtOnePriceWithTheirMoneyInOrNot) {
    struct Case {
        const char* name;
        std::function<void(EveryPlanSteps&)> close;
        qint64 discount;
    };
    const std::vector<Case> cases = {
        {"a booklet of two with 10,00 off", [](EveryPlanSteps& t) { t.closeBookletOff("10", 2); },
         1000},
        {"60,00 on the account and a cheque of 50,00",
         [](EveryPlanSteps& t) {
             t.closeCustom("", {{"60,00", 1}, {"50,00", 2}}, true);
         },
         0},
        {"a cheque of 50,00 and 60,00 on the account",
         [](EveryPlanSteps& t) {
             t.closeCustom("", {{"50,00", 2}, {"60,00", 1}}, true);
         },
         0},
        {"30,00 in cash and 77,00 on the account",
         [](EveryPlanSteps& t) {
             t.closeCustom("", {{"30,00", 0}, {"77,00", 1}}, true);
         },
         0},
    };
    for (const Case& c : cases)
        for (const bool filterToo : {false, true})
            for (const bool settled : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1, to %2, %3")
                                 .arg(c.name, filterToo ? "25,00" : "50,00",
                                      settled ? "all in" : "nothing in")
                                 .toStdString());
                fresh();
                c.close(*this);
                // What the plan's documents and money stand for above the
                // order less its discount: the interest.
                const qint64 interest = cents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber") +
                                        books() - (10000 - c.discount);
                if (settled) settleAll();
                reopenOrder();
                takeOff(filterToo);
                ASSERT_TRUE(handOver(os));
                const QString said = closeOnEarlierPayments();
                const qint64 total = filterToo ? 2500 : 5000;
                ASSERT_EQ(interest * total % 10000, 0);
                EXPECT_EQ(books() - giveBackSaid(said) + stillAsked(),
                          total - c.discount + interest * total / 10000)
                    << said.toStdString();
                boxes_.clear();
            }
}

}  // namespace every_plan

namespace settle_all_open {

class ReclosingForLessSettleAllOpen : public SettleAllOpenSteps {};

// A booklet of two at 3% (65,00: 66,95), both instalments settled into the
// cash book or none; the order reopened, its filter taken off and closed
// again (40,00 and its 3%: 41,20), then reopened, a 25,00 filter put back and
// closed again on the cash tab, every question Yes. What the order ends up
// costing (what came in, less what is given back, plus what is still open)
// is the same whether its money had come in or not: 66,20, the 41,20 and the
// 25,00 put back, which the cash tab charges with no interest.
TEST_F(ReclosingForLessSettleAllOpen, AnItemPutBackAfterALowerReclosingCostsAlikeWithTheMoneyInOrNot) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    std::vector<qint64> price;
    for (const bool settled : {true, false}) {
        SCOPED_TRACE(settled ? "both settled" : "none settled");
        const qint64 o = order65();
        closeBooklet(o, 2);
        if (settled) {
            yesToAll([&] { settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa"); });
            yesToAll([&] { settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa"); });
        }
        reopenOrder(o);
        removeLine(o, "FILTRO");
        const QString lower = recloseInCash(o);
        EXPECT_EQ(inBooks(o) + openOf(o) - givenBack(lower), 4120) << lower.toStdString();
        reopenOrder(o);
        addLine(o, "FILTRO NOVO", "25,00");
        const QString said = recloseInCash(o);
        price.push_back(inBooks(o) + openOf(o) - givenBack(said));
        SCOPED_TRACE(said.toStdString() + "\n" + rowsOf(o));
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
    ASSERT_EQ(price.size(), 2u);
    EXPECT_EQ(price[0], price[1]);
    EXPECT_EQ(price[0], 6620);
}

}  // namespace settle_all_open
