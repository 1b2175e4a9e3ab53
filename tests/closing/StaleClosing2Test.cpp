// The closing window left open on a reopened order while one of its earlier
// documents is changed in Contas a Receber, worked through the real windows
// as the counter's walk found it: an order of 100,00 (two 25,00 filters and a
// 50,00 service) closed in a custom plan (30,00 and 30,00 on the client's
// account, a 40,00 post-dated cheque), the first sale's receivable settled in
// part (20,00 into the cash book) and its 10,00 remainder deleted (a
// write-off), the order reopened without its filters and closed again (the
// second sale falls to nothing), then reopened with a 40,00 line added. The
// figures are read back from the data file with plain SQL, in cents.
#include <QLabel>

#include "closing/CounterFixture.h"

namespace {

class StaleClosing2 : public CounterWeek {
  protected:
    qint64 ofOrder(const char* table, qint64 o, const char* where = "1") {
        return sql(QStringLiteral("SELECT IFNULL(MIN(Codigo), 0) FROM %1 WHERE CodPagamento IN "
                                  "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?) AND %2")
                       .arg(QLatin1String(table), QLatin1String(where)),
                   {o});
    }
    // "Excluir" on the receivable's row, answered Yes.
    void deleteReceivable(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        ListView* l = f->list(Table::Receber);
        const int i = listRowOf(l, receivable);
        ASSERT_GT(i, 0);
        l->setSelectedIndex(i);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes);
        QTest::mouseClick(ctl<QPushButton>(f, "btnExcluir"), Qt::LeftButton);
        f->unload();
        Forms::discardAll();
        boxes_.clear();
        ASSERT_EQ(sql("SELECT COUNT(*) FROM ContasReceber WHERE Codigo = ?", {receivable}), 0);
    }
    // "Alterar" on the receivable in Contas a Receber, its amount typed over;
    // only that window is closed after (the closing window stays open).
    void alterLeavingOthersOpen(qint64 code, const QString& amount) {
        frmMoviContasPR* f = accounts();
        ListView* l = f->list(Table::Receber);
        l->setSelectedIndex(listRowOf(l, code));
        f->Lista_ItemClick(0, listRowOf(l, code));
        ctl<QPushButton>(f, "btnAlterar")->click();
        ctl<QLineEdit>(f, "txtValor")->setText(amount);
        ctl<QPushButton>(f, "btnAlterar")->click();
        ASSERT_FALSE(f->isAltering()) << boxes_.texts().join('|').toStdString();
        f->unload();
        QCoreApplication::processEvents();
    }
    qint64 cashOfOrder(qint64 o) {
        return sql(
            "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100)), 0) - "
            "IFNULL(SUM(ROUND(IFNULL(Saida, 0) * 100)), 0) FROM Caixa WHERE CodPagamento IN "
            "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
            {o});
    }
};

}  // namespace

// What the earlier payments settle is what their closing charged: the 10,00
// written off stays forgiven, the second sale lowered by the reclosing
// settles nothing, the cheque its 40,00; so the order of 90,00 lacks 20,00.
// The cheque's receivable raised by 30,00 while the window stands open is
// owed on the cheque, never payment for the items: the closing is refused
// with the figures read again, nothing written, and the closing confirmed
// again brings 20,00 into the cash book.
TEST_F(StaleClosing2, AReceivableRaisedWhileTheClosingWindowStandsOpen) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
    const qint64 o = newOrder();
    ASSERT_TRUE(handOver(o));
    typeCustom({{1, 0, "30"}, {1, 30, "30"}, {2, 60, "40"}});
    boxes_.answer(MsgResult::Yes);
    boxes_.answerInput("ITAU").answerInput("1").answerInput("501");
    boxes_.answer(MsgResult::No);
    click(button("btnFechar_5"));
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    boxes_.clear();

    const qint64 first = ofOrder("ContasReceber", o, "Descricao LIKE 'O.S. PENDENTE%'");
    const qint64 chequeReceivable = ofOrder("ContasReceber", o, "Descricao LIKE 'CHEQUE%'");
    ASSERT_GT(first, 0);
    ASSERT_GT(chequeReceivable, 0);
    settle(first, 2000, 0, "optCaixa");
    const qint64 rest = sql(
        "SELECT MAX(Codigo) FROM ContasReceber WHERE CodPagamento = (SELECT CodPagamento FROM "
        "ContasReceber WHERE Codigo = ?)",
        {first});
    ASSERT_NE(rest, first);
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {rest}), 1000);
    deleteReceivable(rest);

    reopenOrder(o);
    removeLine(o, "FILTRO");
    ASSERT_TRUE(handOver(o));
    tab(0);
    boxes_.setLenient(true);  // whatever the reclosing says of the lowering
    click(button("btnFechar_0"));
    boxes_.setLenient(false);
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    boxes_.clear();

    reopenOrder(o);
    addLine(o, "PASTILHA", "40,00");
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {o}),
              9000);
    ASSERT_TRUE(handOver(o));
    EXPECT_EQ(text("lblValor"), "20,00");

    const qint64 books = cashOfOrder(o);
    const qint64 payments = sql("SELECT COUNT(*) FROM Pagamentos");
    alterLeavingOthersOpen(chequeReceivable, "70,00");
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?",
                  {chequeReceivable}),
              7000);
    ASSERT_TRUE(Forms::isOpen("frmOSFormaPagto"));

    tab(0);
    int before = boxes_.count();
    boxes_.setLenient(true);
    click(button("btnFechar_0"));
    boxes_.setLenient(false);
    const QString said = boxes_.texts().mid(before).join(" | ");
    EXPECT_TRUE(said.contains("foram alterados enquanto esta janela estava aberta"))
        << said.toStdString();
    EXPECT_TRUE(said.contains("Resta a pagar: R$ 20,00")) << said.toStdString();
    EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM Pagamentos"), payments);
    EXPECT_EQ(cashOfOrder(o), books);
    EXPECT_EQ(text("lblValor"), "20,00");

    // Confirmed again on the figure read again.
    ASSERT_TRUE(Forms::isOpen("frmOSFormaPagto"));
    tab(0);
    before = boxes_.count();
    boxes_.setLenient(true);
    click(button("btnFechar_0"));
    boxes_.setLenient(false);
    EXPECT_TRUE(bothClosed()) << boxes_.texts().mid(before).join(" | ").toStdString();
    Forms::discardAll();
    EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 0);
    EXPECT_EQ(sql("SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100)), 0) FROM Caixa WHERE "
                  "CodPagamento > ?",
                  {payments}),
              2000);
    EXPECT_EQ(cashOfOrder(o), books + 2000);
    EXPECT_EQ(brokenChains(), QStringList());
}
