// Faults found by a review of the reclosing's lowering of open documents on
// files of an earlier version. Each test asserts the sound behaviour, with the
// figures read back from the data file with plain SQL.
#include "closing/ReclosingFixture.h"
#include "finance/Accounts.h"
#include "finance/CreditSales.h"
#include "finance/frmMoviFiados.h"
#include "ledgers/PaymentLinks.h"
#include "orders/frmOSAltera.h"
#include "support/OperatorSteps.h"

namespace {

class ReviewFindings : public ReclosingFixture {
  protected:
    qint64 cents(const QString& sql, const QVariantList& p = {}) {
        return PtBr::toCents(db().scalar(sql, p).toDouble());
    }
    // The client's account as its rows add up (debits less credits).
    qint64 accountOwes() {
        return cents(
            "SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM "
            "ContaFiado WHERE CodCliente = ?",
            {silva});
    }
    qint64 unpaidSales() {
        return cents("SELECT IFNULL(SUM(Valor), 0) FROM Fiados WHERE IFNULL(Pago, 0) = 0");
    }
    // Every balance of the client's account is the running sum of its rows
    // in (Data, Codigo) order.
    bool accountChainHolds() {
        qint64 running = 0;
        bool holds = true;
        for (const QVariantList& r :
             db().rows("SELECT IFNULL(Entrada, 0), IFNULL(Saida, 0), Saldo FROM ContaFiado "
                       "WHERE CodCliente = ? ORDER BY Data, Codigo",
                       {silva})) {
            running += PtBr::toCents(r[0].toDouble()) - PtBr::toCents(r[1].toDouble());
            holds = holds && PtBr::toCents(r[2].toDouble()) == running;
        }
        return holds;
    }
    // An older file's order closed on the client's account twice: two sales
    // of 100,00 and two account debits, written without codes as the earlier
    // version wrote them, then linked as at the upgrade. `secondDebit`: the
    // second debit as it stands (typed over by hand when not 100,00).
    void soldTwiceByAnEarlierVersion(double secondDebit = 100.0) {
        const QString day = PtBr::toDbDate(QDate::currentDate().addDays(-40));
        const QString due = PtBr::toDbDate(QDate::currentDate().addDays(-10));
        double balance = 0;
        for (const double debit : {100.0, secondDebit}) {
            ASSERT_GT(insert("Fiados", {{"CodOs", os},
                                        {"CodCliente", silva},
                                        {"Data", day},
                                        {"Valor", 100.0},
                                        {"Vencimento", due},
                                        {"Pago", 0}}),
                      0);
            balance += debit;
            ASSERT_GT(insert("ContaFiado", {{"CodCliente", silva},
                                            {"Data", day},
                                            {"Descricao", PostingTexts::accountDebit(os)},
                                            {"Entrada", debit},
                                            {"Saida", 0.0},
                                            {"Saldo", balance}}),
                      0);
        }
        ASSERT_TRUE(
            db().exec("UPDATE OrdemServico SET EmAberto = 0, Pago = 0, DataOut = ? WHERE "
                      "Codigo = ?",
                      {day + QStringLiteral(" 10:00:00"), os}));
        ASSERT_TRUE(db().exec("PRAGMA user_version = 0"));
        ASSERT_TRUE(PaymentLinks::linkEarlierRows(db()).ok);
    }
    // The order reopened, its 50,00 service taken off, and closed again on
    // its earlier payments.
    void reclosedWithoutTheService() {
        reopenOrder();
        ASSERT_TRUE(
            db().exec("DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = 'ALINHAMENTO'", {os}));
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 50 WHERE Codigo = ?", {os}));
        ASSERT_TRUE(handOver(os));
        EXPECT_EQ(text("lblTotal"), "50,00");
        EXPECT_EQ(text("lblValor"), "0,00");
        tab(0);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
        click(button("btnFechar_0"));
    }
};

}  // namespace

// A file of an earlier version where the order was closed on the client's
// account twice (two sales of 100,00, two account debits "ORDEM SERVIÇO Nº"):
// the linking leaves both debits without a payment, as the order has two
// sales. Reopened, its 50,00 service taken off and closed again on its
// earlier payments: the sales are lowered to what the order charges, but the
// client's account keeps both debits and owes 200,00 for a 50,00 order. The
// client never owes more than the order now charges.
TEST_F(ReviewFindings, ReclosingLowersTheAccountDebitsOfAnUpgradedOrderSoldTwice) {
    soldTwiceByAnEarlierVersion();
    ASSERT_EQ(accountOwes(), 20000);
    ASSERT_EQ(unpaidSales(), 20000);

    reclosedWithoutTheService();
    ASSERT_TRUE(bothClosed());

    // The sales were lowered to the order's 50,00 ...
    EXPECT_EQ(unpaidSales(), 5000);
    // ... and the client's account must follow them.
    EXPECT_EQ(accountOwes(), 5000) << "the account keeps the debits the sales no longer hold";
    EXPECT_TRUE(accountChainHolds());
    EXPECT_EQ(cents("SELECT Saldo FROM ContaFiado WHERE CodCliente = ? ORDER BY Data DESC, "
                    "Codigo DESC LIMIT 1",
                    {silva}),
              5000);
    // Each debit lowered is its sale's now: a later settlement finds it.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ContaFiado WHERE CodCliente = ? AND "
                          "IFNULL(CodPagamento, 0) = 0",
                          {silva})
                  .toInt(),
              0);
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
}

// The same order where the second debit was typed over by hand (90,00): the
// second sale's debit cannot be told, and lowering the sale alone would leave
// the client owing more than the order charges. The closing is refused with
// the figures, and nothing is written.
TEST_F(ReviewFindings, ReclosingRefusesWhenTheDebitOfALoweredSaleCannotBeFound) {
    soldTwiceByAnEarlierVersion(90.0);
    ASSERT_EQ(accountOwes(), 19000);
    const QString account = QStringLiteral(
        "SELECT group_concat(Codigo || ':' || IFNULL(Entrada, '') || ':' || IFNULL(Saldo, '') || "
        "':' || IFNULL(CodPagamento, ''), ' ') FROM ContaFiado");
    const QString sales = QStringLiteral(
        "SELECT group_concat(Codigo || ':' || Valor || ':' || IFNULL(Pago, 0), ' ') FROM Fiados");
    const QString accountBefore = db().scalar(account).toString();
    const QString salesBefore = db().scalar(sales).toString();

    reclosedWithoutTheService();
    const QString said = boxes_.count() ? boxes_.last().text : QString();
    EXPECT_TRUE(said.startsWith("A Ordem de Serviço não foi fechada; nada foi gravado."))
        << said.toStdString();
    EXPECT_TRUE(said.contains("A venda a prazo de R$ 100,00 da O.S. " + PtBr::code(os) +
                              " seria reduzida em R$ 100,00"))
        << said.toStdString();
    EXPECT_TRUE(said.contains("(R$ 50,00)")) << said.toStdString();
    EXPECT_EQ(db().scalar(account).toString(), accountBefore);
    EXPECT_EQ(db().scalar(sales).toString(), salesBefore);
    EXPECT_EQ(db().scalar("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {os}).toInt(), 1);
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
}

// An order of 100,00 paid in cash with a 10,00 discount (90,00 received),
// reopened, its 50,00 service taken off and closed again: the message tells
// the operator to give back "R$ 50,00" as money received above the new total,
// while only 90,00 was received for an order that now charges 50,00. What the
// client paid above what the order charges is 40,00; the discount granted was
// never money received.
TEST_F(ReviewFindings, MoneyReceivedAboveTheNewTotalLeavesOutTheDiscount) {
    const struct {
        const char* name;
        double service;     // the service's new price; 0: taken off
        const char* total;  // the order's new total
        const char* above;  // the money said to be above it; nullptr: none
    } cases[] = {
        // The 10,00 discount is kept, as it is when the order was left on
        // the account and its sale is lowered: the order now asks 40,00.
        {"service taken off: 90,00 received for 50,00", 0, "50,00", "50,00"},
        // 95,00 with the discount kept asks 85,00.
        {"service cut to 45,00: 90,00 received for 95,00", 45, "95,00", "5,00"},
    };
    ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM Caixa"));
        ASSERT_TRUE(db().exec("DELETE FROM Pagamentos"));
        ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE CodOS = ?", {os}));
        item(os, filtro, 2, "FILTRO", 25, "P");
        item(os, servico, 1, "ALINHAMENTO", 50, "S");
        ASSERT_TRUE(
            db().exec("UPDATE OrdemServico SET Valor = 100, EmAberto = 1, Pago = 0, "
                      "DataOut = NULL WHERE Codigo = ?",
                      {os}));
        ASSERT_TRUE(handOver(os));
        typeAndLeave(edit("txtDesconto"), "10");
        tab(0);
        close(0);
        ASSERT_TRUE(bothClosed());
        const QString caixa = QStringLiteral(
            "SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM Caixa");
        ASSERT_EQ(cents(caixa), 9000);

        reopenOrder();
        if (c.service > 0)
            ASSERT_TRUE(
                db().exec("UPDATE OSPecas SET ValorUnit = ? WHERE CodOS = ? AND Descricao = "
                          "'ALINHAMENTO'",
                          {c.service, os}));
        else
            ASSERT_TRUE(db().exec(
                "DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = 'ALINHAMENTO'", {os}));
        ASSERT_TRUE(
            db().exec("UPDATE OrdemServico SET Valor = ? WHERE Codigo = ?", {50 + c.service, os}));
        ASSERT_TRUE(handOver(os));
        EXPECT_EQ(text("lblTotal"), c.total);
        EXPECT_EQ(text("lblValor"), "0,00");
        tab(0);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
        click(button("btnFechar_0"));
        ASSERT_TRUE(bothClosed());
        const QString said = boxes_.count() ? boxes_.last().text : QString();
        // Received 90,00 (read back from the cash book).
        EXPECT_EQ(cents(caixa), 9000);
        EXPECT_TRUE(said.startsWith("Nada resta a pagar nesta O.S.")) << said.toStdString();
        if (c.above)
            EXPECT_TRUE(said.contains(QStringLiteral("passam o total da O.S. em R$ ") + c.above))
                << said.toStdString();
        else
            EXPECT_FALSE(said.contains("passam o total")) << said.toStdString();
        EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
    }
}

// A custom plan's 100,00 on credit, its receivable then handled in Contas a
// Receber, and its sale marked paid with "P" in O.S. Pendentes. Once a part
// was settled, the receivables as they stand are what the client owes: 90,00
// settled in part and the 10,00 remainder deleted is a write-off (90,00 for
// 90,00), and the marking brings nothing more; the remainder lowered by hand
// brings in what it stands for. Before any settlement the marking brings in
// what the receivable asks as typed, as settling it would: raised by hand, the
// raise is owed; lowered, the rest is written off, whichever side is
// recorded. The posting question names what it brings in beside the 100,00
// the row shows.
TEST_F(ReviewFindings, MarkingASaleAfterItsRemainderWasDeletedBringsNothingMore) {
    enum class Then { Delete, Lower, None };
    const struct {
        const char* name;
        qint64 settled;    // settled in part into the cash book; 0: none
        Then remainder;    // what was done to the remainder
        qint64 typedOver;  // the receivable typed over by hand; 0: not
        bool asked;        // "Lançar pagamento …" asked (answered Yes)
        qint64 caixa;      // the cash book after the marking
    } cases[] = {
        {"90,00 settled, the 10,00 remainder deleted", 9000, Then::Delete, 0, false, 9000},
        {"90,00 settled, the remainder lowered to 4,00", 9000, Then::Lower, 0, true, 9400},
        {"nothing settled, the receivable raised to 120,00", 0, Then::None, 12000, true, 12000},
        {"nothing settled, the receivable lowered to 95,00", 0, Then::None, 9500, true, 9500},
    };
    const QString caixa =
        QStringLiteral("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM Caixa");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"Caixa", "Pagamentos", "Fiados", "ContasReceber", "ContaFiado"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + table));
        ASSERT_TRUE(
            db().exec("UPDATE OrdemServico SET EmAberto = 1, Pago = 0, DataOut = NULL "
                      "WHERE Codigo = ?",
                      {os}));
        ASSERT_TRUE(handOver(os));
        tab(5);
        typeAndLeave(edit("txtParcela_5"), "1");
        typeAndLeave(edit("txtData_5"), PtBr::date(QDate::currentDate().addDays(30)));
        typeAndLeave(edit("txtValor_5"), "100");
        ctl<QRadioButton>(pagto_, "optDocumento_1")->setChecked(true);
        click(button("btnItemAdd"));
        boxes_.answer(MsgResult::Yes);
        boxes_.answer(MsgResult::No);  // no printout
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed());
        const qint64 receivable =
            db().scalar("SELECT Codigo FROM ContasReceber ORDER BY Codigo").toLongLong();
        const qint64 saleCode = db().scalar("SELECT Codigo FROM Fiados").toLongLong();
        ASSERT_GT(receivable, 0);
        ASSERT_GT(saleCode, 0);
        const QString text =
            db().scalar("SELECT Descricao FROM ContasReceber WHERE Codigo = ?", {receivable})
                .toString();
        const auto typeOver = [&](qint64 code, qint64 amount) {
            ASSERT_TRUE(Accounts::Alter(
                            db(), Accounts::Table::Receber, code,
                            {QDate::currentDate(), text, amount, QDate::currentDate().addMonths(1)})
                            .ok);
            ASSERT_EQ(cents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {code}), amount);
        };
        if (c.typedOver) typeOver(receivable, c.typedOver);
        if (c.settled) {
            Accounts::Settlement s;
            s.receivable = receivable;
            s.partial = true;
            s.paymentDate = QDate::currentDate();
            s.paidCents = c.settled;
            s.newDue = QDate::currentDate().addMonths(1);
            ASSERT_TRUE(Accounts::Settle(db(), s).ok);
            const qint64 remainder =
                db().scalar("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0")
                    .toLongLong();
            ASSERT_GT(remainder, 0);
            ASSERT_EQ(cents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {remainder}),
                      10000 - c.settled);
            if (c.remainder == Then::Delete)
                ASSERT_TRUE(Accounts::Delete(db(), Accounts::Table::Receber, remainder).ok);
            else if (c.remainder == Then::Lower)
                typeOver(remainder, 400);
        }
        ASSERT_EQ(cents(caixa), c.settled);

        auto* f = Forms::show<frmMoviFiados>();
        ASSERT_NE(f, nullptr);
        const int before = boxes_.count();
        boxes_.answer(c.asked ? MsgResult::Yes : MsgResult::OK);
        pressKeyOnRow(ctl<ListView>(f, "Lista"), saleCode);
        f->unload();
        ASSERT_EQ(boxes_.count(), before + 1) << boxes_.texts().join('|').toStdString();
        const QString said = boxes_.last().text;
        if (c.asked)
            EXPECT_EQ(said,
                      QStringLiteral("Lançar pagamento da O.S. pendente no Livro Caixa: R$ %1, "
                                     "o que este pagamento ainda pede (a lista mostra R$ "
                                     "100,00)")
                          .arg(PtBr::formatUnits(c.caixa - c.settled, 2)));
        else
            EXPECT_TRUE(said.startsWith("Este pagamento já foi lançado")) << said.toStdString();
        EXPECT_EQ(db().scalar("SELECT Pago FROM Fiados WHERE Codigo = ?", {saleCode}).toInt(), 1);
        EXPECT_EQ(cents(caixa), c.caixa);
        EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
    }
}
