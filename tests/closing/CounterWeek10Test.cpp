// A tenth week at the counter on a new data file, as a new operator works it
// through the real windows, with [Config] `Juros` at 0,03: an order of 65,00
// (a 25,00 filter and 40,00 of service) closed on a post-dated cheque, the
// cheque cleared and un-cleared with its reversal, and the cheque's
// receivable then settled in Contas a Receber on the day the client really
// paid, a week back. What every later question and message says about where
// and when the payment's money came in is held against the books read back
// with plain SQL.
#include "closing/CounterWeekPlans.h"

namespace {

class CounterWeek10 : public CounterWeekPlans {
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
TEST_F(CounterWeek10, TheDayNamedIsTheDayOfTheMoneyStandingNotOfAReversedEntry) {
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
// closed so that 60,00 of it is debited on the client's account: on
// "Outros" (the whole order on the account) and on a custom plan of 5,00 in
// cash today and 60,00 on credit in 30 days ("Dinheiro à Prazo"), every
// question answered Sim.
// What is sound: either way the account would owe 60,00 or more against a
// limit of 50,00, so the closing is refused with "Limite de Crédito
// Indisponível." and writes nothing: the order stays open, the account
// owes nothing, no sale is written.
// What the program does: "Outros" is refused; the custom plan closes the
// order, debits 60,00 on the account past its 50,00 limit and writes the
// sale, without a word about the limit.
TEST_F(CounterWeek10, DISABLED_AnOnCreditRowOfACustomPlanIsHeldToTheCreditLimit) {
    ASSERT_TRUE(WriteIni("Config", "PermiteLC", "N"));
    ASSERT_TRUE(db().exec("UPDATE Clientes SET LimiteCredito = 50 WHERE Codigo = ?", {silva}));
    struct Case {
        const char* name;
        int tab;
    };
    for (const Case& c : {Case{"the whole order on the account", Closing::TabOutros},
                          Case{"a custom plan with 60,00 on credit", Closing::TabPersonalizado}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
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
        EXPECT_TRUE(said.contains(QStringLiteral("Limite de Crédito Indisponível.")))
            << said.join(" | ").toStdString();
        EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1);
        EXPECT_EQ(owed(), 0);
        EXPECT_EQ(sql("SELECT COUNT(*) FROM Fiados WHERE CodOs = ?", {o}), 0);
        EXPECT_EQ(sql("SELECT COUNT(*) FROM Pagamentos WHERE CodOs = ?", {o}), 0);
        Forms::discardAll();
        boxes_.clear();
    }
}

}  // namespace
