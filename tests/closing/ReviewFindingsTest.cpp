// Faults found by a review of the reclosing's lowering of open documents on
// files of an earlier version. Each test asserts the sound behaviour, with the
// figures read back from the data file with plain SQL.
#include "closing/PaymentWindowFixture.h"
#include "finance/Accounts.h"
#include "finance/CreditSales.h"
#include "ledgers/PaymentLinks.h"
#include "orders/frmOSAltera.h"

namespace {

class ReviewFindings : public PaymentWindow {
  protected:
    void SetUp() override {
        PaymentWindow::SetUp();
        if (!db().hasTable("Senha")) {
            ASSERT_TRUE(CreateSenhaTable(db()));
        }
        ASSERT_TRUE(
            db().exec("INSERT INTO Senha (Codigo, Nome, Senha, Admin) VALUES (1, 'ADM', 'x', 1)"));
        CodOperador = 1;
        // The order: 100,00, two filters from stock and a 50,00 service.
        ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE CodOS = ?", {os}));
        item(os, filtro, 2, "FILTRO", 25, "P");
        item(os, servico, 1, "ALINHAMENTO", 50, "S");
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 100 WHERE Codigo = ?", {os}));
    }
    void TearDown() override {
        Forms::discardAll();
        PaymentWindow::TearDown();
    }
    void reopenOrder() {
        auto* w = Forms::show<frmOSAltera>();
        ASSERT_NE(w, nullptr);
        ctl<QLineEdit>(w, "txtCodOS")->setText(QString::number(os));
        ctl<QPushButton>(w, "btnIncluir")->setEnabled(true);
        w->txtCodOS_LostFocus();
        ctl<QPushButton>(w, "btnIncluir")->setEnabled(true);
        ctl<QRadioButton>(w, "optSim2")->setChecked(true);
        boxes_.answer(MsgResult::Yes);  // "Confirma Alteração"
        ctl<QPushButton>(w, "btnIncluir")->click();
        w->unload();
        ASSERT_EQ(db().scalar("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {os}).toInt(),
                  1);
    }
    qint64 cents(const QString& sql, const QVariantList& p = {}) {
        return PtBr::toCents(db().scalar(sql, p).toDouble());
    }
    // The client's account as its rows add up (debits less credits).
    qint64 accountOwes() {
        return cents("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM "
                     "ContaFiado WHERE CodCliente = ?",
                     {silva});
    }
    qint64 unpaidSales() {
        return cents("SELECT IFNULL(SUM(Valor), 0) FROM Fiados WHERE IFNULL(Pago, 0) = 0");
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
    // What the earlier version wrote: no payments, no codes.
    const QString day = PtBr::toDbDate(QDate::currentDate().addDays(-40));
    const QString due = PtBr::toDbDate(QDate::currentDate().addDays(-10));
    for (int i = 0; i < 2; ++i) {
        ASSERT_GT(insert("Fiados", {{"CodOs", os},
                                    {"CodCliente", silva},
                                    {"Data", day},
                                    {"Valor", 100.0},
                                    {"Vencimento", due},
                                    {"Pago", 0}}),
                  0);
        ASSERT_GT(insert("ContaFiado", {{"CodCliente", silva},
                                        {"Data", day},
                                        {"Descricao", PostingTexts::accountDebit(os)},
                                        {"Entrada", 100.0},
                                        {"Saida", 0.0},
                                        {"Saldo", 100.0 * (i + 1)}}),
                  0);
    }
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET EmAberto = 0, Pago = 0, DataOut = ? WHERE "
                          "Codigo = ?",
                          {day + QStringLiteral(" 10:00:00"), os}));
    ASSERT_TRUE(PaymentLinks::linkRows(db(), 0));
    ASSERT_EQ(accountOwes(), 20000);
    ASSERT_EQ(unpaidSales(), 20000);

    reopenOrder();
    ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = 'ALINHAMENTO'",
                          {os}));
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 50 WHERE Codigo = ?", {os}));
    ASSERT_TRUE(handOver(os));
    EXPECT_EQ(text("lblTotal"), "50,00");
    EXPECT_EQ(text("lblValor"), "0,00");
    tab(0);
    boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
    click(button("btnFechar_0"));
    ASSERT_TRUE(bothClosed());

    // The sales were lowered to the order's 50,00 ...
    EXPECT_EQ(unpaidSales(), 5000);
    // ... and the client's account must follow them.
    EXPECT_EQ(accountOwes(), 5000) << "the account keeps the debits the sales no longer hold";
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
}

// An order of 100,00 paid in cash with a 10,00 discount (90,00 received),
// reopened, its 50,00 service taken off and closed again: the message tells
// the operator to give back "R$ 50,00" as money received above the new total,
// while only 90,00 was received for an order that now charges 50,00. What the
// client paid above what the order charges is 40,00; the discount granted was
// never money received.
TEST_F(ReviewFindings, MoneyReceivedAboveTheNewTotalLeavesOutTheDiscount) {
    ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
    ASSERT_TRUE(handOver(os));
    typeAndLeave(edit("txtDesconto"), "10");
    tab(0);
    close(0);
    ASSERT_TRUE(bothClosed());
    const QString caixa = QStringLiteral(
        "SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM Caixa");
    ASSERT_EQ(cents(caixa), 9000);

    reopenOrder();
    ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = 'ALINHAMENTO'",
                          {os}));
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 50 WHERE Codigo = ?", {os}));
    ASSERT_TRUE(handOver(os));
    EXPECT_EQ(text("lblTotal"), "50,00");
    EXPECT_EQ(text("lblValor"), "0,00");
    tab(0);
    boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
    click(button("btnFechar_0"));
    ASSERT_TRUE(bothClosed());
    const QString said = boxes_.count() ? boxes_.last().text : QString();
    // Received 90,00 (read back from the cash book), the order charges 50,00.
    EXPECT_EQ(cents(caixa), 9000);
    EXPECT_TRUE(said.contains("passam o total da O.S. em R$ 40,00")) << said.toStdString();
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
}

// A custom plan's 100,00 on credit; 90,00 of its receivable settled in part
// into the cash book and the 10,00 remainder deleted in Contas a Receber (a
// write-off, as the documents now stand: 90,00 for 90,00). Marking its sale
// paid in O.S. Pendentes, answered Yes to "Lançar pagamento da O.S. pendente
// no Livro Caixa", posts the deleted 10,00 again: the sale's amount at closing
// is taken over its receivables as they stand. (Through the same calls the
// window makes once its questions are answered.)
TEST_F(ReviewFindings, MarkingASaleAfterItsRemainderWasDeletedBringsNothingMore) {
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

    Accounts::Settlement s;
    s.receivable = receivable;
    s.partial = true;
    s.paymentDate = QDate::currentDate();
    s.paidCents = 9000;
    s.newDue = QDate::currentDate().addMonths(1);
    ASSERT_TRUE(Accounts::Settle(db(), s).ok);
    const qint64 remainder =
        db().scalar("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0").toLongLong();
    ASSERT_GT(remainder, 0);
    ASSERT_EQ(cents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {remainder}), 1000);
    ASSERT_TRUE(Accounts::Delete(db(), Accounts::Table::Receber, remainder).ok);
    const QString caixa = QStringLiteral(
        "SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM Caixa");
    ASSERT_EQ(cents(caixa), 9000);

    const auto sale = CreditSales::find(db(), saleCode);
    ASSERT_TRUE(sale.has_value());
    ASSERT_FALSE(sale->paid);
    ASSERT_TRUE(CreditSales::togglePaid(db(), *sale, true, QDate::currentDate(), false, false));
    EXPECT_EQ(db().scalar("SELECT Pago FROM Fiados WHERE Codigo = ?", {saleCode}).toInt(), 1);
    EXPECT_EQ(cents(caixa), 9000) << "the deleted remainder was brought in again";
}
