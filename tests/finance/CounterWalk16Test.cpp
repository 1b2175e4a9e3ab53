// Faults the counter walk found, cut down to the fewest steps through the real
// windows: an order closed on a custom plan of money today, a sale on the
// client's account and a post-dated cheque, the sale's pending receivable
// typed up in Contas a Receber, the order reopened, a line taken off in
// "Altera O.S." and closed again on what was paid before. Read back with
// plain SQL, in cents.
#include "closing/CounterReviewFixture.h"

namespace {

class CounterWalk16 : public CounterReview {
  protected:
    // An open order of 100,00: a filter of 25,00, 45,00 of service and a
    // wash of 30,00.
    qint64 order100() {
        const qint64 o = order(silva, gol);
        item(o, filtro, 1, "FILTRO", 25, "P");
        item(o, servico, 1, "ALINHAMENTO", 45, "S");
        item(o, servico, 1, "LAVAGEM", 30, "S");
        EXPECT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 100 WHERE Codigo = ?", {o}));
        return o;
    }
    // The custom plan of four rows of 25,00: money today, a sale on the
    // client's account in 30 days, money today, a cheque for 60 days; every
    // question Yes but the print offer.
    void closeOnFourRows(qint64 o) {
        ASSERT_TRUE(handOver(o));
        typeCustom({{0, 0, "25"}, {1, 30, "25"}, {0, 0, "25"}, {2, 60, "25"}});
        boxes_.answer(MsgResult::Yes);
        for (const char* t : {"ITAU", "12345", "901"}) boxes_.answerInput(t);
        boxes_.answer(MsgResult::No);
        yesToAll([&] { click(button("btnFechar_5")); });
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        boxes_.clear();
    }
    // The cheques of the order still held (not cleared).
    qint64 chequesHeld(qint64 o) {
        return sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM Cheques WHERE IFNULL(Pago, "
                   "0) = 0 AND CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
                   {o});
    }
    // What the order's documents other than its cheques still ask.
    qint64 openBesidesCheques(qint64 o) {
        return openOf(o) -
               sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM ContasReceber WHERE "
                   "IFNULL(Pago, 0) = 0 AND Descricao LIKE 'CHEQUE%' AND CodPagamento IN "
                   "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
                   {o});
    }
};

}  // namespace

// The counter walk's seed 45011, cut to nine actions: an order of 151,75
// closed on a custom plan of four rows (37,93 in cash, a sale of 37,94 on the
// client's account, 37,94 in cash, a cheque of 37,94), reopened in "Altera
// O.S." and its items changed to 106,75, the sale's receivable typed up to
// 52,72 (14,78 typed on), the sale marked paid with no posting and un-marked,
// and the order closed again on what was paid. The reclosing cut the raised
// receivable whole (52,72) and said nothing was to be given back: the client
// holds 113,81 in (75,87 in cash, the cheque of 37,94) for items of 106,75.
// Here: the order of 100,00 on four rows of 25,00 (cash, a sale, cash, a
// cheque), the sale's receivable typed up to 40,00 (15,00 typed on), the
// 30,00 wash taken off: the order charges 70,00. Its price cuts the newest
// first: the cheque whole and 5,00 of the second cash row, so the price
// keeps the sale's 25,00, paid by the money; 75,00 is held for 70,00.
// What is sound: the raise is owed whichever side is recorded (as the
// reclosing that gives back money less the raise on a document lowered in
// the place of money received holds it), so the 5,00 the money holds above
// the price pays 5,00 of the 15,00 raise and the sale's receivable still
// asks the other 10,00: nothing to give back, and 50,00 in the books, the
// cheque's 25,00 and the 10,00 still asked make the order's 70,00 with the
// 15,00 typed on. Nothing is left unsaid: what is kept of the money is asked
// no more, what is still owed is open.
// What the program did: it took what the raise came to (15,00) off the 5,00
// to give back and cut the receivable whole all the same, so 10,00 of the
// raise was let go without a word and the 5,00 kept was told nowhere: the
// client paid 75,00 for items of 70,00 and a raise it no longer owed. A
// first mend put the 10,00 back on the receivable alone, leaving the sale and
// the client's account debit at 0,00. It proves the 10,00 is asked again on
// every open side of that instalment in the reclosing's one transaction: the
// receivable, the sale (unpaid) and its debit on the client's account, the
// account's balance owing 10,00.
TEST_F(CounterWalk16, ARaiseAboveWhatTheMoneyHoldsOverThePriceStaysAsked) {
    const qint64 o = order100();
    closeOnFourRows(o);
    ASSERT_EQ(inBooks(o), 5000) << rowsOf(o);
    ASSERT_EQ(chequesHeld(o), 2500) << rowsOf(o, true);
    const qint64 pending = receivableOf(o, "O.S. PENDENTE%");
    ASSERT_GT(pending, 0) << rowsOf(o);

    // The sale's receivable typed up by 15,00.
    alterAmount(pending, QStringLiteral("40,00"));
    ASSERT_EQ(openBesidesCheques(o), 4000) << rowsOf(o);
    boxes_.clear();

    // The wash taken off: the order charges 70,00.
    const QString said = recloseWithout(o, "LAVAGEM");
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {o}), 7000)
        << said.toStdString();
    const qint64 back = givenBack(said), open = openBesidesCheques(o);
    EXPECT_EQ(back, 0) << said.toStdString() << "\n" << rowsOf(o, true);
    EXPECT_EQ(open, 1000) << said.toStdString() << "\n" << rowsOf(o, true);
    EXPECT_EQ(inBooks(o) + chequesHeld(o) - back + open, 7000 + 1500)
        << said.toStdString() << "\n"
        << rowsOf(o, true);
    // Said: what stays open, the cheque held and the raise still asked; and
    // the order is not shown paid while its sale's receivable asks.
    EXPECT_TRUE(said.contains(QStringLiteral("R$ 35,00 em aberto"))) << said.toStdString();
    EXPECT_EQ(sql("SELECT IFNULL(Pago, 0) FROM OrdemServico WHERE Codigo = ?", {o}), 0)
        << rowsOf(o);
    // The client's account owes what the sale's receivable asks.
    EXPECT_EQ(sql("SELECT ROUND((IFNULL(SUM(Entrada), 0) - IFNULL(SUM(Saida), 0)) * 100) FROM "
                  "ContaFiado"),
              1000)
        << rowsOf(o, true);
    // Every open side of the instalment asks the 10,00 kept alike: the
    // sale's receivable, the sale itself (unpaid), its debit on the account,
    // and the account's running balance after its last row.
    EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ? AND "
                  "IFNULL(Pago, 0) = 0",
                  {pending}),
              1000)
        << rowsOf(o, true);
    EXPECT_EQ(sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM Fiados WHERE CodOs = ? AND "
                  "IFNULL(Pago, 0) = 0",
                  {o}),
              1000)
        << rowsOf(o, true);
    EXPECT_EQ(sql("SELECT IFNULL(SUM(ROUND(Entrada * 100)), 0) FROM ContaFiado WHERE "
                  "Descricao NOT LIKE 'ESTORNO: %' AND CodPagamento IN (SELECT CodPagamento "
                  "FROM Fiados WHERE CodOs = ?)",
                  {o}),
              1000)
        << rowsOf(o, true);
    EXPECT_EQ(sql("SELECT ROUND(Saldo * 100) FROM ContaFiado ORDER BY Data DESC, Codigo DESC "
                  "LIMIT 1"),
              1000)
        << rowsOf(o, true);
    EXPECT_EQ(brokenChains(), QStringList());
}

// The same reclosing, the client's account refusing the kept raise's debit
// (a trigger aborts any raise of an account debit, which only that step
// writes here): the closing is refused with the file's reason, and nothing
// of it is written, neither the cut of the receivable, the sale and its
// debit nor the order's closing; closed again once the account takes it, it
// ends as above.
TEST_F(CounterWalk16, AKeptRaiseTheAccountRefusesWritesNothing) {
    const qint64 o = order100();
    closeOnFourRows(o);
    const qint64 pending = receivableOf(o, "O.S. PENDENTE%");
    ASSERT_GT(pending, 0) << rowsOf(o);
    alterAmount(pending, QStringLiteral("40,00"));
    boxes_.clear();
    reopenOrder(o);
    removeLine(o, "LAVAGEM");
    ASSERT_TRUE(db().exec("CREATE TRIGGER NoDebitRaised BEFORE UPDATE OF Entrada ON ContaFiado "
                          "WHEN NEW.Entrada > OLD.Entrada BEGIN SELECT RAISE(ABORT, 'conta "
                          "travada'); END"));
    const auto all = [&] {
        QStringList out = everything();
        for (const char* t : {"Pagamentos", "Banco1", "Banco2"}) out << rows(t, "*");
        return out;
    };
    const QStringList before = all();

    ASSERT_TRUE(handOver(o));
    tab(0);
    yesToAll([&] { click(button("btnFechar_0")); });
    EXPECT_TRUE(Forms::isOpen("frmOSFormaPagto"));
    EXPECT_TRUE(boxes_.texts().join(" | ").contains(
        QStringLiteral("A Ordem de Serviço não foi fechada; nada foi gravado.")))
        << boxes_.texts().join(" | ").toStdString();
    EXPECT_TRUE(boxes_.texts().join(" | ").contains(QStringLiteral("conta travada")))
        << boxes_.texts().join(" | ").toStdString();
    EXPECT_EQ(all(), before);
    EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1);

    // The account takes it again: the same closing, from the window left open.
    ASSERT_TRUE(db().exec("DROP TRIGGER NoDebitRaised"));
    boxes_.clear();
    yesToAll([&] { click(button("btnFechar_0")); });
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    const QString said = boxes_.texts().join(" | ");
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("R$ 35,00 em aberto"))) << said.toStdString();
    EXPECT_EQ(openBesidesCheques(o), 1000) << rowsOf(o, true);
    EXPECT_EQ(sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM Fiados WHERE CodOs = ? AND "
                  "IFNULL(Pago, 0) = 0",
                  {o}),
              1000)
        << rowsOf(o, true);
    EXPECT_EQ(sql("SELECT ROUND((IFNULL(SUM(Entrada), 0) - IFNULL(SUM(Saida), 0)) * 100) FROM "
                  "ContaFiado"),
              1000)
        << rowsOf(o, true);
    EXPECT_EQ(brokenChains(), QStringList());
}
