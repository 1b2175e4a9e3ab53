// What the counter is told: the closing's and the reclosing's questions and
// messages, the posting questions and the printed order name the figures the data
// file holds, and a question answered Não writes nothing.
#include "closing/ActedMeanwhileSteps.h"
#include "closing/ChequesInInstalmentsSteps.h"
#include "closing/CounterPlans.h"
#include "closing/EveryPlanSteps.h"
#include "closing/SettleEverythingSteps.h"
#include "closing/SettledIntoNoBookSteps.h"
#include "finance/EarlierOrderMoney.h"

// At the counter on a new data file, as a new operator works it through the real windows, with [Config] `Juros` at 0,03: an order of 65,00
// (a 25,00 filter and 40,00 of service) closed on a post-dated cheque, the
// cheque cleared and un-cleared with its reversal, and the cheque's
// receivable then settled in Contas a Receber on the day the client really
// paid, a week back. What every later question and message says about where
// and when the payment's money came in is held against the books read back
// with plain SQL.
namespace day_named {

namespace {

class DayOfTheMoneyStanding : public CounterPlans {
  protected:
    // The texts of the boxes shown since `from`.
    QStringList boxesSince(int from) const { return boxes_.texts().mid(from); }
    // The Caixa rows of the order's payments, "date amount" each, in (Data,
    // Codigo) order: a failure's message.
    std::string cashRowsOf(qint64 o) {
        QStringList out;
        for (const QVariantList& r : db().rows(
                 "SELECT Codigo, Data, Descricao, Entrada, Saida FROM Caixa WHERE CodPagamento "
                 "IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?) ORDER BY Data, Codigo",
                 {o}))
            out << QStringLiteral("%1 %2 %3 +%4 -%5")
                       .arg(r[0].toString(), r[1].toString().left(10), r[2].toString(),
                            r[3].toString(), r[4].toString());
        return out.join(" | ").toStdString();
    }
};

// A post-dated cheque of 65,00. "P" in Relação de Cheques clears it today
// with its entry into the cash book (Sim); "P" again un-clears it with the
// reversing exit (Sim). The cheque's receivable is then settled in full in
// Contas a Receber, into the cash book, on the day the client paid, seven
// days back. The payment's money standing in the books is that one entry of
// 65,00 dated seven days back: today's entry was taken back out.
// "P" on the cheque then clears it with nothing to post, and says when the
// money was posted; "P" once more asks whether to reverse it, naming the
// book, the day and the amount.
// What is sound: both name the day of the entry that holds the money,
// seven days back ("… no Livro Caixa em <a week back>"), the one the
// reversal takes out.
// (Both named today, the day of the entry the un-clearing had already
// reversed, so the clerk was told the money came in on a day it did not.)
TEST_F(DayOfTheMoneyStanding, TheDayNamedIsTheDayOfTheMoneyStandingNotOfAReversedEntry) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, Plan::ChequePre));
    const qint64 c = chequeOf(o);
    ASSERT_GT(c, 0);
    const qint64 r = sql(
        "SELECT MIN(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM "
        "Pagamentos WHERE CodOs = ?)",
        {o});
    ASSERT_GT(r, 0);

    // Cleared today with its entry, then un-cleared with the reversal.
    pressOnCheque(c, {MsgResult::Yes});
    ASSERT_EQ(net("Caixa"), 6500) << cashRowsOf(o);
    pressOnCheque(c, {MsgResult::Yes});
    ASSERT_EQ(net("Caixa"), 0) << cashRowsOf(o);
    ASSERT_EQ(sql("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?", {c}), 0);

    // The client paid a week back: the receivable settled on that day.
    settle(r, 0, -7, "optCaixa");
    ASSERT_EQ(net("Caixa"), 6500) << cashRowsOf(o);
    ASSERT_EQ(sql("SELECT COUNT(*) FROM Caixa WHERE CodPagamento IN (SELECT Codigo FROM "
                  "Pagamentos WHERE CodOs = ?) AND Data LIKE ? || '%' AND Entrada > 0",
                  {o, PtBr::toDbDate(QDate::currentDate().addDays(-7)).left(10)}),
              1)
        << cashRowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());

    const QString weekBack = day(-7);
    // The cheque cleared: nothing to post, and the day it was posted said.
    int from = boxes_.count();
    pressOnCheque(c, {MsgResult::OK});
    EXPECT_EQ(sql("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?", {c}) != 0, true);
    EXPECT_EQ(net("Caixa"), 6500) << cashRowsOf(o);
    QStringList said = boxesSince(from);
    ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
    EXPECT_EQ(said[0], QStringLiteral("Este pagamento já foi lançado no Livro Caixa em ") + weekBack)
        << cashRowsOf(o);

    // Un-cleared again: the reversal question names the entry it takes out.
    from = boxes_.count();
    pressOnCheque(c, {MsgResult::No});
    said = boxesSince(from);
    ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("Este pagamento foi lançado no Livro Caixa em ") +
                                   weekBack + QStringLiteral(" (R$ 65,00).")))
        << said[0].toStdString() << "\n"
        << cashRowsOf(o);
    // Answered Não: the money stays where it is.
    EXPECT_EQ(net("Caixa"), 6500) << cashRowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// [Config] `PermiteLC` "N" (the credit limit blocks) and a client whose
// limit is 50,00 with nothing owed on the account. The order of 65,00
// closed so that 60,00 of it is debited on the client's account, every
// question answered Sim: on "Outros" (the whole order on the account) and on
// a custom plan of 5,00 in cash today and 60,00 on credit in 30 days
// ("Dinheiro à Prazo").
// The rule (docs/money-rules.md R4, R5): "Outros" is held to the limit, so
// it is refused with "Limite de Crédito Indisponível." and writes nothing
// (the order stays open, the account owes nothing, no sale, no payment); a
// custom plan's on-credit rows are not held to it, so the custom plan closes
// the order with 5,00 into the Livro Caixa and the 60,00 row debited on the
// account (60,00 owed, past the 50,00 limit) as one sale of 60,00, without a
// word about the limit.
TEST_F(DayOfTheMoneyStanding, OnlyTheWholeOrderOnTheAccountIsHeldToTheCreditLimit) {
    ASSERT_TRUE(WriteIni("Config", "PermiteLC", "N"));
    ASSERT_TRUE(db().exec("UPDATE Clientes SET LimiteCredito = 50 WHERE Codigo = ?", {silva}));
    struct Case {
        const char* name;
        int tab;
        bool refused;
        qint64 cash;  // into the Livro Caixa at the closing
        qint64 owed;  // on the client's account
    };
    for (const Case& c :
         {Case{"the whole order on the account", Closing::TabOutros, true, 0, 0},
          Case{"a custom plan with 60,00 on credit", Closing::TabPersonalizado, false, 500, 6000}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        ASSERT_TRUE(db().exec("DELETE FROM Caixa"));
        const qint64 o = order65();
        ASSERT_TRUE(handOver(o));
        if (c.tab == Closing::TabOutros) {
            tab(Closing::TabOutros);
            type(edit("txtData_4"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        } else {
            typeCustom({{0, 0, "5"}, {1, 30, "60"}});
        }
        const int from = boxes_.count();
        yesToAll([&] { click(button(QStringLiteral("btnFechar_%1").arg(c.tab))); });
        const QStringList said = boxes_.texts().mid(from);
        EXPECT_EQ(said.contains(QStringLiteral("Limite de Crédito Indisponível.")), c.refused)
            << said.join(" | ").toStdString();
        EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}),
                  c.refused ? 1 : 0);
        EXPECT_EQ(owed(), c.owed);
        EXPECT_EQ(net("Caixa"), c.cash);
        EXPECT_EQ(sql("SELECT COUNT(*) FROM Fiados WHERE CodOs = ?", {o}), c.refused ? 0 : 1);
        EXPECT_EQ(sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM Fiados WHERE CodOs = ?", {o}),
                  c.owed);
        if (c.refused)
            EXPECT_EQ(sql("SELECT COUNT(*) FROM Pagamentos WHERE CodOs = ?", {o}), 0);
        Forms::discardAll();
        boxes_.clear();
    }
}

}  // namespace

}  // namespace day_named

// At the counter on a new data file, as a new operator works it through the real windows, with [Config] `Juros` at 0,03: an order of
// 65,00 (a 25,00 filter and 40,00 of service) whose one payment ends with its
// money in two books, part settled into Banco 01 in Contas a Receber and the
// rest brought into the Livro Caixa by the other side. What the windows then
// say about where that money was posted is held against the books read back
// with plain SQL.
namespace two_books {

namespace {

class MoneyInTwoBooksSteps : public CounterPlans {
  protected:
    QStringList boxesSince(int from) const { return boxes_.texts().mid(from); }
    // The payment's money in `book`, in cents.
    qint64 inBook(qint64 o, const char* book) { return bookOf(o, book); }
    // What a message names of one book: the book, its amount in the message's
    // form "(R$ 20,00)".
    static bool names(const QString& said, const QString& book, const QString& amount) {
        return said.contains(QStringLiteral("no ") + book) &&
               said.contains(QStringLiteral("(R$ ") + amount + QStringLiteral(")"));
    }
};

// One payment, its money in two books: its receivable settled in part in
// Contas a Receber, 20,00 today into Banco 01; the other side then recorded
// ("P" in Relação de Cheques on the post-dated cheque of 65,00, or in Ordens
// de Serviços Pendentes on the sale of a custom plan's 35,00 on credit),
// bringing what the payment still asks into the Livro Caixa (Sim); "P" again
// undoes it with the reversal declined (Não), so both entries stay; the
// reversal question named both books. The payment is then recorded again
// with nothing to post: "P" once more on the cheque or the sale (told where
// the money was posted), or the cheque's reopened receivable settled in
// full (asked "… Lançar novamente?", answered Não).
// What is sound: the money stands in two books, so the message and the
// question name both, as the reversal question does: the Livro Caixa with its
// amount (45,00 of the cheque, 15,00 of the sale) and Banco 01 with 20,00.
// It failed saying "Este pagamento já foi lançado no Banco 01 em <today>"
// (". Lançar novamente?" on the settlement): one book, the newest row's, so
// the clerk looked there for the whole payment and found 20,00 of it.
struct TwoBooks {
    const char* name;
    bool cheque;             // a post-dated cheque, or a custom plan's sale
    const char* receivable;  // the payment's receivable, as its text starts
    const char* restInCash;  // what the other side brings into the Livro Caixa
    qint64 restCents;
    bool settleAgain = false;  // recorded again by settling the receivable instead
};
void PrintTo(const TwoBooks& c, std::ostream* os) { *os << c.name; }

class MoneyInTwoBooks : public MoneyInTwoBooksSteps, public ::testing::WithParamInterface<TwoBooks> {
  protected:
    // "P" on the payment's other side: the cheque or the sale.
    void pressOnOtherSide(qint64 o, MsgResult answer) {
        if (GetParam().cheque)
            pressOnCheque(chequeOf(o), {answer});
        else
            pressOnSale(saleOf(o), {answer});
    }
    bool otherSidePaid(qint64 o) {
        return GetParam().cheque
                   ? sql("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?", {chequeOf(o)}) != 0
                   : salePaid(saleOf(o));
    }
};

TEST_P(MoneyInTwoBooks, MoneyAlreadyPostedIsNamedInBothBooks) {
    const TwoBooks& c = GetParam();
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, c.cheque ? Plan::ChequePre : Plan::Custom));
    const qint64 r = receivableOf(o, (QByteArray(c.receivable) + "%").constData());
    ASSERT_GT(r, 0) << rowsOf(o, true);
    const qint64 inCashBefore = inBook(o, "Caixa");

    // 20,00 of it settled today into Banco 01.
    settle(r, 2000, 0, "optBanco1");
    ASSERT_EQ(inBook(o, "Banco1"), 2000) << rowsOf(o, true);

    // The other side recorded: the rest comes into the Livro Caixa.
    pressOnOtherSide(o, MsgResult::Yes);
    ASSERT_TRUE(otherSidePaid(o)) << rowsOf(o, true);
    ASSERT_EQ(inBook(o, "Caixa") - inCashBefore, c.restCents) << rowsOf(o, true);

    // Undone with the reversal declined: both entries stay.
    int from = boxes_.count();
    pressOnOtherSide(o, MsgResult::No);
    QStringList said = boxesSince(from);
    ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
    EXPECT_TRUE(names(said[0], QStringLiteral("Livro Caixa"), QString::fromUtf8(c.restInCash)) &&
                names(said[0], QStringLiteral("Banco 01"), QStringLiteral("20,00")))
        << said[0].toStdString();
    ASSERT_FALSE(otherSidePaid(o)) << rowsOf(o, true);
    ASSERT_EQ(inBook(o, "Caixa") - inCashBefore, c.restCents) << rowsOf(o, true);
    ASSERT_EQ(inBook(o, "Banco1"), 2000) << rowsOf(o, true);

    // Recorded again: nothing to post, and where the money is said.
    from = boxes_.count();
    if (c.settleAgain) {
        boxes_.setLenient(true);
        settle(r, 0, 0, "optCaixa", {MsgResult::No});
        boxes_.setLenient(false);
    } else {
        pressOnOtherSide(o, MsgResult::OK);
    }
    said = boxesSince(from);
    EXPECT_TRUE(c.settleAgain || otherSidePaid(o)) << rowsOf(o, true);
    EXPECT_EQ(inBook(o, "Caixa") - inCashBefore, c.restCents) << rowsOf(o, true);
    EXPECT_EQ(inBook(o, "Banco1"), 2000) << rowsOf(o, true);
    ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("Este pagamento já foi lançado no ")))
        << said[0].toStdString();
    EXPECT_TRUE(names(said[0], QStringLiteral("Livro Caixa"), QString::fromUtf8(c.restInCash)))
        << said[0].toStdString();
    EXPECT_TRUE(names(said[0], QStringLiteral("Banco 01"), QStringLiteral("20,00")))
        << said[0].toStdString();
    EXPECT_EQ(brokenChains(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    OtherSides, MoneyInTwoBooks,
    ::testing::Values(TwoBooks{"ThePostDatedCheque", true, "CHEQUE",
                               "45,00", 4500},
                      TwoBooks{"TheSaleOnCredit", false, "O.S. PENDENTE",
                               "15,00", 1500},
                      TwoBooks{"TheChequesReceivableSettled", true, "CHEQUE", "45,00", 4500, true}),
    [](const ::testing::TestParamInfo<TwoBooks>& i) { return std::string(i.param.name); });

}  // namespace

}  // namespace two_books

namespace settled_into_no_book {

class CounterTextsSettledIntoNoBook : public SettledIntoNoBookSteps {};

// A sale of 63,93 on
// the client's account (a custom plan's row), its receivable settled in part
// for 39,08 into no book (the counter took the money), the order closed
// again lower (the remainder cut to nothing), the part reopened with its
// reversal (its remainder with it, at 0,00) and settled again in full into
// no book; marking the sale paid in O.S. Pendentes offered the cash-book
// posting of what its payment still missed, which was nothing.
// Here: the order of 100,00 on the client's account in thirty days, 50,00
// of its receivable settled into no book, the 50,00 service taken off and
// the order closed again (every document paid); the part reopened with its
// reversal and settled again into no book: the sale asks 50,00 and its
// remainder, open, nothing.
// What is sound: the sale's money came in with its receivable's settlement,
// so marking it paid offers no posting (there is nothing to bring in and
// nothing in a book to name) and posts nothing; the sale is paid.
// What the program did: it asked "Lançar pagamento da O.S. pendente no Livro
// Caixa: R$ 0,00, o que este pagamento ainda pede (a lista mostra R$ 50,00)"
TEST_F(CounterTextsSettledIntoNoBook, MarkingASaleSettledIntoNoBookOffersNoPostingOfNothing) {
    const qint64 o = newOrder();
    ASSERT_TRUE(handOver(o));
    typeCustom({{1, 30, "100"}});
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
    yesToAll([&] { click(button("btnFechar_5")); });
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    boxes_.clear();
    const qint64 sale = saleOf(o);
    const qint64 r = receivableOf(o, "O.S. PENDENTE%");
    ASSERT_GT(sale, 0) << rowsOf(o);
    ASSERT_GT(r, 0) << rowsOf(o);

    settleFrom(r, 5000, nullptr);
    ASSERT_EQ(inBooks(o), 0) << rowsOf(o);
    ASSERT_EQ(openOf(o), 5000) << rowsOf(o);
    boxes_.clear();

    const QString said = recloseWithout(o, "ALINHAMENTO");
    ASSERT_EQ(inBooks(o), 0) << said.toStdString() << "\n" << rowsOf(o);
    ASSERT_EQ(openOf(o), 0) << said.toStdString() << "\n" << rowsOf(o);
    boxes_.clear();

    // The part reopened (its remainder with it, at nothing) and settled
    // again in full into no book: the remainder stays open at 0,00.
    pressOnReceivable(r, {MsgResult::Yes, MsgResult::Yes});
    ASSERT_FALSE(salePaid(sale)) << rowsOf(o);
    boxes_.clear();
    settleFrom(r, 0, nullptr);
    ASSERT_FALSE(salePaid(sale)) << rowsOf(o);
    ASSERT_EQ(inBooks(o), 0) << rowsOf(o);
    ASSERT_EQ(openOf(o), 0) << rowsOf(o);
    boxes_.clear();

    boxes_.setLenient(true);
    pressOnSale(sale, {});
    boxes_.setLenient(false);
    EXPECT_FALSE(asked("Lançar pagamento")) << boxes_.texts().join(" | ").toStdString();
    EXPECT_TRUE(salePaid(sale)) << rowsOf(o);
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace settled_into_no_book

namespace cheques_in_instalments {

class CounterTextsChequesInInstalments : public ChequesInInstalmentsSteps {};

// Each closing tab's question answered Não, then the same closing answered
// Sim: Não writes nothing (no payment, no book row, no document, the order
// still open); Sim closes it once, with the money its tab records.
TEST_F(CounterTextsChequesInInstalments, EachClosingQuestionAnsweredNoThenYes) {
    struct Case {
        const char* name;
        int tab;
        qint64 charge;  // what the closing charges, interest included
    };
    const std::vector<Case> cases = {
        {"cash", Closing::TabAVista, 6500},
        {"booklet of two", Closing::TabCarne, 6695},
        {"cheques in two", Closing::TabParcCheque, 6695},
        {"on the account", Closing::TabOutros, 6500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        const qint64 before = sql("SELECT COUNT(*) FROM Pagamentos");
        for (const bool yes : {false, true}) {
            ASSERT_TRUE(handOver(o));
            tab(c.tab);
            if (c.tab == Closing::TabCarne || c.tab == Closing::TabParcCheque)
                click(button(QStringLiteral("btnParcelasAdd_%1").arg(c.tab)));
            if (c.tab == Closing::TabOutros)
                type(edit("txtData_4"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
            boxes_.answer(yes ? MsgResult::Yes : MsgResult::No);
            if (yes && c.tab == Closing::TabParcCheque)
                for (const char* n : {"801", "802"}) boxes_.answerInput(n);
            if (yes) boxes_.answer(MsgResult::No);
            click(button(QStringLiteral("btnFechar_%1").arg(c.tab)));
            if (!yes) {
                EXPECT_EQ(sql("SELECT COUNT(*) FROM Pagamentos"), before);
                EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1);
                EXPECT_EQ(inBooks(o) + openOf(o), 0) << rowsOf(o);
                Forms::discardAll();
            } else {
                EXPECT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
                Forms::discardAll();
            }
        }
        EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 0);
        EXPECT_EQ(inBooks(o) + openOf(o), c.charge) << rowsOf(o);
        EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
        boxes_.clear();
    }
}

}  // namespace cheques_in_instalments

namespace settle_everything {

class CounterTextsSettleEverything : public SettleEverythingSteps {};

// The first closing with the keyboard alone on each tab: handed over, the
// focus in "Desconto", Enter from field to field (on the booklet tab one
// instalment added first; on the post-dated cheque tab its bank, account,
// number and due day typed as the focus reaches them; on "Outros" its due
// day), every box answered by the button Enter presses. The order is
// closed and what came in plus what is open is what the plan charges.
TEST_F(CounterTextsSettleEverything, EnterThroughTheFirstClosingOnEachTab) {
    struct Case {
        const char* name;
        int tab;
        qint64 charged;
    };
    const std::vector<Case> cases = {{"cash", Closing::TabAVista, 6500},
                                     {"booklet of two", Closing::TabCarne, 6695},
                                     {"post-dated cheque", Closing::TabChequePre, 6500},
                                     {"the account", 4, 6500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        ASSERT_TRUE(handOver(o));
        tab(c.tab);
        if (c.tab == Closing::TabCarne) click(button("btnParcelasAdd_2"));
        edit("txtDesconto")->setFocus();
        QCoreApplication::processEvents();
        const int before = boxes_.count();
        boxes_.setAnswerDefaults(true);
        QStringList walked;
        for (int i = 0; i < 14 && Forms::isOpen("frmOSFormaPagto"); ++i) {
            QWidget* at = QApplication::focusWidget();
            const QString name = at ? at->objectName() : QString("(none)");
            walked << name;
            if (name == "txtBanco_1") QTest::keyClicks(at, "ITAU");
            if (name == "txtConta_1") QTest::keyClicks(at, "12345");
            if (name == "txtNumCheque_1") QTest::keyClicks(at, "778");
            if (name == "txtData_1" || name == "txtData_4")
                QTest::keyClicks(at, QDate::currentDate().addDays(30).toString("ddMMyyyy"));
            QTest::keyClick(at ? at : pagto_, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        boxes_.setAnswerDefaults(false);
        const QString said = boxes_.texts().mid(before).join(" | ");
        Forms::discardAll();
        EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 0)
            << walked.join(" > ").toStdString() << "\n" << said.toStdString();
        EXPECT_EQ(inBooks(o) + openOf(o), c.charged) << walked.join(" > ").toStdString() << "\n"
                                                     << said.toStdString() << "\n" << rowsOf(o);
        expectAccountFollowsTheSales(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// What a reclosing's messages say, held against the data file: "… que
// ainda têm R$ X em aberto" is what the order's documents still ask after
// the closing, and "… foram reduzidos em R$ Y …" is by how much they ask
// less than before it. Every plan the counter closes on, nothing settled or its first
// document settled (receivables into the cash book, cheques cleared, sales
// marked paid), then the filter's row taken off (lower), a typed line of
// 20,00 added (higher) or nothing changed, and closed again in cash.
TEST_F(CounterTextsSettleEverything, EveryReclosingMessagesFiguresAreTheFiles) {
    static const QRegularExpression stillOpen(
        QStringLiteral("ainda têm R\\$ ([0-9.]+,[0-9]{2}) em aberto"));
    static const QRegularExpression lowered(
        QStringLiteral("foram reduzidos em R\\$ ([0-9.]+,[0-9]{2})"));
    const auto cents = [](const QString& money) {
        return QString(money).remove(QLatin1Char('.')).remove(QLatin1Char(',')).toLongLong();
    };
    enum class Change { Lower, Higher, Same };
    for (const Closed& c : everyPlan())
        for (const bool firstSettled : {false, true})
            for (const Change change : {Change::Lower, Change::Higher, Change::Same}) {
                SCOPED_TRACE(std::string(c.name) + (firstSettled ? ", first settled" : "") +
                             (change == Change::Lower    ? ", lower"
                              : change == Change::Higher ? ", higher"
                                                         : ", unchanged"));
                ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
                const qint64 o = order65();
                ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, c.plan));
                if (firstSettled) {
                    const qint64 r = sql(
                        "SELECT MIN(Codigo) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND "
                        "CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
                        {o});
                    const std::vector<qint64> cheques = chequesOf(o);
                    if (!cheques.empty())
                        yesToAll([&] { pressOnCheque(cheques.front(), {}); });
                    else if (saleOf(o) > 0)
                        yesToAll([&] { pressOnSale(saleOf(o), {}); });
                    else if (r > 0)
                        yesToAll([&] { settle(r, 0, 0, "optCaixa"); });
                }
                const qint64 openBefore = openOf(o);
                reopenOrder(o);
                if (change == Change::Lower) removeLine(o, "FILTRO");
                if (change == Change::Higher) addLine(o, "REGULAGEM", "20,00");
                const QString said = recloseInCash(o);
                const QRegularExpressionMatch open = stillOpen.match(said);
                if (open.hasMatch())
                    EXPECT_EQ(cents(open.captured(1)), openOf(o)) << said.toStdString() << "\n"
                                                                  << rowsOf(o);
                const QRegularExpressionMatch less = lowered.match(said);
                if (less.hasMatch())
                    EXPECT_EQ(cents(less.captured(1)), openBefore - openOf(o))
                        << said.toStdString() << "\n" << rowsOf(o);
                const qint64 price = change == Change::Lower    ? atRate(4000, c.charged)
                                     : change == Change::Higher ? c.charged + 2000
                                                                : c.charged;
                EXPECT_EQ(accounted(o, said), price) << said.toStdString() << "\n" << rowsOf(o);
                expectAccountFollowsTheSales(o);
                EXPECT_EQ(brokenChains(), QStringList());
                boxes_.clear();
            }
}
// The closing's own question answered Não on every tab, for a first
// closing and for a reclosing that asks 20,00 more (a booklet of two at 3%
// closed first, a typed line of 20,00 added): nothing is written anywhere,
// no other question follows, and the payment window stays on screen with
// the order still open.
TEST_F(CounterTextsSettleEverything, NaoToTheClosingQuestionWritesNothingOnEveryTab) {
    struct Tab {
        const char* name;
        int tab;
    };
    const std::vector<Tab> tabs = {{"cash", Closing::TabAVista},
                                   {"post-dated cheque", Closing::TabChequePre},
                                   {"booklet", Closing::TabCarne},
                                   {"cheques", Closing::TabParcCheque},
                                   {"account", 4}};
    for (const bool again : {false, true})
        for (const Tab& t : tabs) {
            SCOPED_TRACE(std::string(t.name) + (again ? ", a reclosing" : ", a first closing"));
            const qint64 o = order65();
            if (again) {
                closeBooklet(o, 2);
                reopenOrder(o);
                addLine(o, "REGULAGEM", "20,00");
            }
            const QStringList before = everyRow();
            ASSERT_TRUE(handOver(o));
            tab(t.tab);
            if (t.tab == Closing::TabChequePre) {
                type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
                typeAndLeave(edit("txtConta_1"), "12345");
                typeAndLeave(edit("txtNumCheque_1"), "779");
                type(edit("txtData_1"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
            }
            if (t.tab == 4)
                type(edit("txtData_4"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
            const int at = boxes_.count();
            boxes_.answer(MsgResult::No);
            click(button(QStringLiteral("btnFechar_%1").arg(t.tab)));
            QCoreApplication::processEvents();
            const QStringList seen = boxes_.texts().mid(at);
            EXPECT_TRUE(boxes_.allAnswered()) << seen.join(" | ").toStdString();
            EXPECT_EQ(seen.size(), 1) << seen.join(" | ").toStdString();
            EXPECT_TRUE(Forms::isOpen("frmOSFormaPagto"));
            Forms::discardAll();
            EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1);
            EXPECT_EQ(everyRow(), before) << seen.join(" | ").toStdString();
            boxes_.clear();
        }
}

}  // namespace settle_everything

namespace every_plan {

class CounterTextsEveryPlan : public EveryPlanSteps {};

// A booklet's instalment settled and then reopened in Contas a Receber with
// the reversal answered No (or a sale marked with its posting, then un-marked
// with the reversal answered No): the 100,00 stays in the books, and the
// closing window shows it as paid before with nothing open. The order then
// reopened, a 5,00 service added and closed in cash with its printout: the
// page should say what the window says, the 100,00 received and nothing open.
// (The page once printed "Em aberto: R$ 100,00 com vencimento em …" beside
// "Pagamentos anteriores recebidos: R$ 100,00": it asked the client again for
// money already in the books.)
TEST_F(CounterTextsEveryPlan, ThePrintedOrderAsksNothingAlreadyInTheBooks) {
    struct Case {
        const char* name;
        std::function<void(EveryPlanSteps&)> story;
    };
    const std::vector<Case> cases = {
        {"an instalment settled, reopened with no reversal",
         [](EveryPlanSteps& t) {
             t.closeBooklet(1);
             t.settleAll();
             t.reopenReceivable(t.onlyReceivable(), {MsgResult::Yes, MsgResult::No});
         }},
        {"a sale marked with its posting, un-marked with no reversal",
         [](EveryPlanSteps& t) {
             t.closeOnAccount();
             t.pressP({MsgResult::Yes});
             t.pressP({MsgResult::No});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.story(*this);
        ASSERT_EQ(books(), 10000);
        reopenOrder();
        item(os, servico, 1, "BALANCEAMENTO", 5, "S");
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = Valor + 5 WHERE Codigo = ?", {os}));
        ASSERT_TRUE(handOver(os));
        EXPECT_EQ(text("lblAnterior"), money(books()));
        EXPECT_EQ(text("lblEmAberto"), "0,00");
        tab(Closing::TabAVista);
        auto printer = std::make_shared<PrintRecorder>();
        SystemPrinter::setOpener([printer](const QString&) { return printer; });
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_0"));
        SystemPrinter::setOpener({});
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join('|').toStdString();
        ASSERT_EQ(printer->documentsEnded(), 1);
        const QString page = printer->pageLines(1).join("\n");
        EXPECT_TRUE(page.contains("Pagamentos anteriores recebidos: R$ 100,00."))
            << page.toStdString();
        EXPECT_FALSE(page.contains("Em aberto:")) << page.toStdString();
        boxes_.clear();
    }
}
// The same raised cheque on the printed order: the order reopened, a 5,00
// service added and closed in cash with its printout. The page lists what is
// still open on the earlier payment as the window shows it, the 120,00 its
// receivable asks, not the cheque's 100,00 paper.
TEST_F(CounterTextsEveryPlan, ThePrintedOrderListsARaisedChequeAtWhatItAsks) {
    fresh();
    closeChequePre();
    typeOver(onlyReceivable(), "120,00");
    reopenOrder();
    item(os, servico, 1, "BALANCEAMENTO", 5, "S");
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = Valor + 5 WHERE Codigo = ?", {os}));
    ASSERT_TRUE(handOver(os));
    EXPECT_EQ(text("lblEmAberto"), "120,00");
    tab(Closing::TabAVista);
    auto printer = std::make_shared<PrintRecorder>();
    SystemPrinter::setOpener([printer](const QString&) { return printer; });
    boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::No);
    click(button("btnFechar_0"));
    SystemPrinter::setOpener({});
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join('|').toStdString();
    ASSERT_EQ(printer->documentsEnded(), 1);
    const QString page = printer->pageLines(1).join("\n");
    EXPECT_TRUE(page.contains("Em aberto: R$ 120,00")) << page.toStdString();
    EXPECT_FALSE(page.contains("Em aberto: R$ 100,00")) << page.toStdString();
    EXPECT_EQ(stillAsked(), 12000);
}
// The 100,00 receivable of a custom plan's on-credit row, or of a post-dated
// cheque, raised by hand to 120,00 in "Alterar". In "O.S. Pendentes" the sale's
// row shows 100,00, in "Cheques Recebidos" the cheque's row shows 100,00, and
// "P" asks only "Lançar … no Livro Caixa": the counter takes the 100,00 the
// row shows. What the books get should be that figure, or the question should
// name what is to be posted. A raise is owed whichever side is recorded, so
// the books get the 120,00 and the question names it.
// The books once got 120,00 with no word of it (a cheque of 100,00 cleared
// for 120,00): 20,00 in the cash book that the drawer never had.
TEST_F(CounterTextsEveryPlan, MarkingOrClearingPostsWhatTheRowShowedOrSaysWhy) {
    struct Case {
        const char* name;
        std::function<void(EveryPlanSteps&)> close;
        bool cheque;
    };
    const std::vector<Case> cases = {
        {"a custom on-credit row's sale marked", [](EveryPlanSteps& t) { t.closeCustomOnCredit(); },
         false},
        {"a post-dated cheque cleared", [](EveryPlanSteps& t) { t.closeChequePre(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.close(*this);
        typeOver(onlyReceivable(), "120,00");
        boxes_.clear();
        ModoAbertura = ModoNormal;
        ListView* l = nullptr;
        Form* f = nullptr;
        qint64 row = 0;
        int amountColumn = 0;
        if (c.cheque) {
            auto* w = Forms::show<frmMoviCheques>();
            ASSERT_NE(w, nullptr);
            if (auto* end = w->findChild<QDateEdit*>("txtDataFim"))
                end->setDate(QDate::currentDate().addYears(1));
            ctl<QPushButton>(w, "btnPreenche")->click();
            f = w;
            row = code("SELECT Codigo FROM Cheques");
            amountColumn = 6;
        } else {
            auto* w = Forms::show<frmMoviFiados>();
            ASSERT_NE(w, nullptr);
            ctl<QComboBox>(w, "cboOS")->setCurrentIndex(2);
            ctl<QPushButton>(w, "btnTodos")->click();
            f = w;
            row = sale();
            amountColumn = 4;
        }
        l = ctl<ListView>(f, "Lista");
        const QString shown = l->row(listRowOf(l, row)).value(amountColumn);
        ASSERT_EQ(shown, "100,00");
        boxes_.answer(MsgResult::Yes);  // "Lançar … no Livro Caixa"
        pressKeyOnRow(l, row);
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
        f->unload();
        const bool named = boxes_.texts().join('|').contains("120,00");
        EXPECT_EQ(books(), 12000) << boxes_.texts().join('|').toStdString();
        EXPECT_TRUE(named) << "posted " << books()
                           << " after: " << boxes_.texts().join('|').toStdString();
        boxes_.clear();
    }
}

}  // namespace every_plan

namespace acted_meanwhile {

class CounterTextsActedMeanwhile : public ActedMeanwhileSteps {};

// The first instalment settled into one book, reopened with its reversal,
// settled again into the other book, and reopened without its reversal:
// its 32,50 stands in the second book alone (the first book's entry and
// exit net to nothing). Settled once more into the Livro Caixa, the dialog
// asks "Este pagamento já foi lançado no <book> em <today>. Lançar
// novamente?" (Não: nothing is posted): the book named is the one that
// holds the money, whichever book came first.
// What the program does: settled first into Banco 01 and then into the
// Livro Caixa, it names Banco 01, whose entry the reversal took back out,
// and the clerk looks for the 32,50 in a book that holds nothing of it.
// The receivable's own money in one book is named from its newest entry
// (newestOfReceivable, reached through whereItStands in Accounts.cpp),
// which passes over the reversals and, among entries of one day, keeps
// whichever book is read last.
// Known fault R89: the posting question names a book whose entry was reversed.
TEST_F(CounterTextsActedMeanwhile, DISABLED_MoneyAlreadyPostedIsSaidToStandInTheBookThatHoldsIt) {
    struct Case {
        const char* name;
        const char* first;   // the book settled into, then reversed
        const char* second;  // the book settled into and left
        const char* holds;   // as the books' tables are named
        const char* named;   // and as the question names it
        const char* notNamed;
    };
    const Case cases[] = {
        {"Banco 01, then the Livro Caixa", "optBanco1", "optCaixa", "Caixa", "Livro Caixa",
         "Banco 01"},
        {"the Livro Caixa, then Banco 01", "optCaixa", "optBanco1", "Banco1", "Banco 01",
         "Livro Caixa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 first = receivableOf(o, "CARN%-01");
        settle(first, 0, 0, c.first);
        pressOnReceivable(first, {MsgResult::Yes, MsgResult::Yes});
        ASSERT_EQ(inBooks(o), 0) << rowsOf(o);
        settle(first, 0, 0, c.second);
        pressOnReceivable(first, {MsgResult::Yes, MsgResult::No});
        ASSERT_FALSE(paid(first)) << rowsOf(o);
        ASSERT_EQ(bookOf(o, c.holds), 3250) << rowsOf(o);
        ASSERT_EQ(inBooks(o), 3250) << rowsOf(o);

        const int from = boxes_.count();
        boxes_.setLenient(true);
        settle(first, 0, 0, "optCaixa", {MsgResult::No});
        boxes_.setLenient(false);
        const QStringList said = boxes_.texts().mid(from);
        const QString again = said.filter("Lançar novamente").join('|');
        ASSERT_FALSE(again.isEmpty()) << said.join(" | ").toStdString();
        EXPECT_TRUE(again.contains(c.named)) << again.toStdString();
        EXPECT_FALSE(again.contains(c.notNamed)) << again.toStdString();
        EXPECT_TRUE(paid(first)) << rowsOf(o);
        EXPECT_EQ(inBooks(o), 3250) << rowsOf(o);
        EXPECT_EQ(bookOf(o, c.holds), 3250) << rowsOf(o);
        Forms::discardAll();
        boxes_.clear();
    }
}

}  // namespace acted_meanwhile

// On an earlier version's order upgraded by the real first start, worked
// through the same windows: the first posting question of a sale, a cheque or a
// remainder names what the posting brings.
namespace earlier_sale {

namespace {

class EarlierSalePostingQuestion : public EarlierOrderMoney {};

// A custom plan's row of 100,00 sold by the earlier version on the client's
// account (sale, debit, pending receivable); the earlier version settled the
// pending receivable in part, 40,00 into the cash book, leaving a remainder
// of 60,00: the order still owes 60,00 at the first start. Since then the
// remainder was settled in part, 40,00, so the order lacks 20,00. "P" on the
// sale in O.S. Pendentes: the posting question names what the marking will
// post, the 20,00 the order lacks (the sale's own 60,00 passes it, which the
// second question, answered at its default Não, says), and 20,00 comes in.
TEST_F(EarlierSalePostingQuestion, TheFirstPostingQuestionOfAnEarlierSaleNamesWhatThePostingBrings) {
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 100 WHERE Codigo = ?", {kOrder}));
    const PlanRow row = creditRow(10000, closed, 1, today.addDays(5));
    const qint64 rest =
        settledInPart(row.pending, 4000, partDay, Books::Book::Caixa, today.addDays(5));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    const qint64 restOfRest = settlePart(rest, QStringLiteral("40,00"));
    Forms::discardAll();
    ASSERT_GT(restOfRest, 0) << op_->said().toStdString();
    judge("the remainder settled in part", 4000);

    op_.emplace();
    pressOnSale(row.sale);
    Forms::discardAll();
    ASSERT_TRUE(paid("Fiados", row.sale)) << op_->said().toStdString();
    const QString said = op_->said();
    EXPECT_TRUE(said.contains(QStringLiteral("Livro Caixa: R$ 20,00"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Livro Caixa: R$ 60,00"))) << said.toStdString();
    judge("the sale marked at the defaults", 6000);
}

}  // namespace

}  // namespace earlier_sale

namespace earlier_cheque_and_remainder {

namespace {

class EarlierPostingQuestions : public EarlierOrderMoney {};

// An instalment cheque of 100,00 whose receivable the earlier version settled
// in part, 40,00 into the cash book, leaving a remainder of 60,00: the order
// still owes 60,00 at the first start. Since then the remainder was settled
// in part, 40,00, so the order lacks 20,00. "P" on the cheque: the posting
// question names no more than the clearing then posts, the 20,00 the order
// lacks (the second question, answered at its default Não, says what the
// cheque would bring beyond it), and 20,00 comes in.
TEST_F(EarlierPostingQuestions, TheFirstPostingQuestionOfAnEarlierChequeNamesWhatThePostingBrings) {
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 100 WHERE Codigo = ?", {kOrder}));
    const ChequeRow row = instalmentCheque(10000, 1);
    const qint64 rest =
        settledInPart(row.receivable, 4000, partDay, Books::Book::Caixa, today.addDays(5));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    const qint64 restOfRest = settlePart(rest, QStringLiteral("40,00"));
    Forms::discardAll();
    ASSERT_GT(restOfRest, 0) << op_->said().toStdString();
    judge("the remainder settled in part", 4000);

    op_.emplace();
    pressOnCheque(row.cheque);
    Forms::discardAll();
    ASSERT_TRUE(paid("Cheques", row.cheque)) << op_->said().toStdString();
    const QString said = op_->said();
    const qint64 posted = orderMoney() - 4000;
    EXPECT_EQ(posted, 2000) << said.toStdString();
    // The posting question (the first box) names the figure posted.
    const QString first = op_->seen.value(0);
    EXPECT_TRUE(first.startsWith(QStringLiteral("Lançar Recebimento do Cheque"))) << said.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Livro Caixa: R$ 20,00"))) << said.toStdString();
    judge("the cheque cleared at the defaults", 6000);
}

// Two rows of a custom plan sold on the client's account, 100,00 and 50,00;
// the earlier version settled the first one's pending receivable in part,
// 40,00 into the cash book, leaving a remainder of 60,00: the order still
// owes 110,00 at the first start. Since then the first sale was marked with
// its posting (60,00 in), so the order lacks 50,00. Settling the 60,00
// remainder in full: the settlement's first question is the one about the
// order, which names what the order still lacks (50,00) beside the
// remainder's 60,00; answered at its default Não, 50,00 comes in, no more
// than it named. The second sale's receivable then brings nothing more in at
// the defaults: 110,00 in all.
TEST_F(EarlierPostingQuestions, TheFirstQuestionOfSettlingAnEarlierRemainderNamesWhatThePostingBrings) {
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 150 WHERE Codigo = ?", {kOrder}));
    const PlanRow one = creditRow(10000, closed, 1, today.addDays(5));
    const PlanRow two = creditRow(5000, closed, 2, today.addDays(6));
    const qint64 rest =
        settledInPart(one.pending, 4000, partDay, Books::Book::Caixa, today.addDays(5));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    pressOnSale(one.sale);
    Forms::discardAll();
    ASSERT_TRUE(paid("Fiados", one.sale)) << op_->said().toStdString();
    judge("the first sale marked at the defaults", 6000);

    op_.emplace();
    settle(rest);
    ASSERT_TRUE(paid("ContasReceber", rest)) << op_->said().toStdString();
    const QString said = op_->said();
    EXPECT_EQ(orderMoney(), 11000) << said.toStdString();
    const QString first = op_->seen.value(0);
    EXPECT_TRUE(first.contains(QStringLiteral("(R$ 50,00)"))) << said.toStdString();
    EXPECT_FALSE(first.startsWith(QStringLiteral("Lançar"))) << said.toStdString();

    op_.emplace();
    settle(two.pending);
    judge("the second sale's receivable settled at the defaults", 11000);
}

}  // namespace

}  // namespace earlier_cheque_and_remainder
