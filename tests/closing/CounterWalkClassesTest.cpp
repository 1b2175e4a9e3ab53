// Where the counter's walk found an order's money read two ways, each cut
// down to its few steps through the real windows: an order of 100,00 (two
// filters and a 50,00 service) closed in a booklet of two at 5% (52,50 each),
// its money brought in (all of it, part of it, or none yet), then reopened,
// items taken off and closed again on what was paid before. What the client
// ends up paying (what the books hold, less what the closing says is to be
// given back, plus what is still asked) is read back from the data file with
// plain SQL, in cents, and held against the workshop owner's own figure.
#include <QRegularExpression>
#include <functional>
#include <vector>

#include "closing/TypedOnFixture.h"
#include "finance/ReceivedCheques.h"

namespace {

class CounterWalkClasses : public TypedOnFixture {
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
TEST_F(CounterWalkClasses, TheSameOrderEndsAtOnePriceWhetherItsMoneyCameInOrNot) {
    struct Case {
        const char* name;
        std::function<void(CounterWalkClasses&)> story;
        bool filterToo;  // the order comes down to 25,00, else to 50,00
        qint64 price;    // what the client ends up paying
    };
    const auto none = [](CounterWalkClasses&) {};
    const auto first = [](CounterWalkClasses& t) { t.settle(t.instalment(1)); };
    const auto both = [](CounterWalkClasses& t) {
        t.settle(t.instalment(1));
        t.settle(t.instalment(2));
    };
    const auto part = [](CounterWalkClasses& t) { t.settle(t.instalment(1), 3000); };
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
TEST_F(CounterWalkClasses, ASaleWhoseRemainderWasDeletedAsksNothingAfterALowering) {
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
TEST_F(CounterWalkClasses, AChequeHeldIsWorthItsOwnAmountAtAReclosing) {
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
TEST_F(CounterWalkClasses, ASaleWithInterestTypedDownAsksNothingAfterALowering) {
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
TEST_F(CounterWalkClasses, ARaisedInstalmentLowersWithInterestAtThePlansRate) {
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
TEST_F(CounterWalkClasses, OpenInstalmentsAskThePriceToTheCentAfterALowering) {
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
TEST_F(CounterWalkClasses, AChequeHeldCountsAtWhatItsReceivableWasTypedDownTo) {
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
TEST_F(CounterWalkClasses, ATypedOnDocumentOfAPaymentLoweredToNothingGoesWithALowering) {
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
