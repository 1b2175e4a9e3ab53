// A custom plan's sale on the client's account paid (marked in "O.S.
// Pendentes", or its receivable settled into the cash book), beside a
// post-dated cheque whose receivable was typed down by hand and settled with
// nothing posted; the order closed again for less, giving money back, and
// the sale's money then taken back out. The same order with the sale's money
// never in is the measure: the client's price after the reclosing, and what
// a line added afterwards is asked, must not hang on whether the money came
// in and went out again. Every step goes through the real windows; each
// figure is read back from the data file with plain SQL, in cents.
#include "closing/CounterWeekPlans.h"

namespace {

class SaleUnmarkedAfterLowerReclosing : public CounterWeekPlans {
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
// with it: the line was asked 24,85 (counter walk seed 81357).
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
