// A post-dated cheque whose receivable was typed down and settled, typed back
// up in Relação de Cheques after the order was closed again for less: the
// sale on the client's account makes room for what the cheque asks again,
// and its interest follows what it still charges. Worked at the counter
// through the real windows ([Config] Juros 0,03); the data file read back
// with plain SQL, in cents.
#include <vector>

#include "closing/CounterWeekPlans.h"

namespace {

class ChequeRaiseTakesTheSalesInterest : public CounterWeekPlans {
  protected:
    // An open order of 87,05: a filter of 25,00 and 62,05 of service.
    qint64 order87() {
        const qint64 o = order(silva, gol);
        item(o, filtro, 1, "FILTRO", 25, "P");
        item(o, servico, 1, "MAO DE OBRA", 62.05, "S");
        EXPECT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 87.05 WHERE Codigo = ?", {o}));
        return o;
    }
    // The custom tab, the plan's interest typed on each row: 31,63 on the
    // client's account in 60 days, 29,01 in cash today and a cheque of 29,02
    // in 30 days (89,66 for the 87,05; "maior ... Fechar assim mesmo?" Sim).
    void closeCustom(qint64 o) {
        ASSERT_TRUE(handOver(o));
        typeCustom({{1, 60, "31,63"}, {0, 0, "29,01"}, {2, 30, "29,02"}});
        for (const char* t : {"ITAU", "12345", "901"}) boxes_.answerInput(t);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        boxes_.clear();
    }
    qint64 saleAmount(qint64 sale) {
        return sql("SELECT ROUND(Valor * 100) FROM Fiados WHERE Codigo = ?", {sale});
    }
    // What the sale's payment settles of the order, and its interest.
    qint64 settlesOfSale(qint64 sale) {
        return sql(
            "SELECT ROUND(IFNULL(ValorOS, 0) * 100) FROM Pagamentos WHERE Codigo = (SELECT "
            "CodPagamento FROM Fiados WHERE Codigo = ?)",
            {sale});
    }
    qint64 interestOfSale(qint64 sale) {
        return sql(
            "SELECT ROUND(IFNULL(Juros, 0) * 100) FROM Pagamentos WHERE Codigo = (SELECT "
            "CodPagamento FROM Fiados WHERE Codigo = ?)",
            {sale});
    }
    void typedUpThenBack(bool back);
};

}  // namespace

// Closed at 87,05 at 3%: the sale 31,63 (30,71 and 0,92 of interest), the
// cash 29,01 (28,17 and 0,84), the cheque 29,02 (28,17 and 0,85). The
// cheque's receivable typed down to 12,18 and settled: 16,84 let go, 16,35
// of its charge and 0,49 of its interest. The filter taken off and the order
// closed again at 62,05: the write-off's 16,35 goes first and the sale gives
// up the other 8,65 with its 0,26 of interest, 22,72 (22,06 and 0,66).
// The cheque typed back up to 42,68 asks again 13,66 of its write-off, 13,26
// of its charge and 0,40 of its interest at the plan's 3%, so the sale falls
// by 13,66 to 9,06 and gives up as much, 13,26 of charge and 0,40 of
// interest: 8,80 and 0,26 left. Then what the three payments settle (8,80 +
// 28,17 + 28,17) less the charge still written off on the cheque (3,09 of
// its 3,18) is the
// order's 62,05, and their interest less the write-off's (0,26 + 0,84 + 0,85
// - 0,09) is the plan's 1,86 on it. Typed back down to 29,02, the sale takes
// its 13,66 back the same way: 22,72, 22,06 and 0,66 as it stood.
// What the program did: it let the 13,26 go from what the sale settles as if
// money had come in above the order, bearing no interest, and took the rest
// in proportion: 8,43 and 0,63, so the order counted 0,37 short of its price
// while its documents still asked all of it (counter walk, a sale beside a
// cheque typed up after a lower reclosing).
void ChequeRaiseTakesTheSalesInterest::typedUpThenBack(bool back) {
    const qint64 o = order87();
    closeCustom(o);
    const qint64 sale = saleOf(o);
    ASSERT_GT(sale, 0) << rowsOf(o, true);
    ASSERT_EQ(saleAmount(sale), 3163) << rowsOf(o, true);
    ASSERT_EQ(interestOfSale(sale), 92) << rowsOf(o, true);

    const qint64 chequeReceivable = receivableOf(o, "CHEQUE%");
    alterAmount(chequeReceivable, "12,18");
    settle(chequeReceivable, 0, 0, "optCaixa");
    ASSERT_EQ(sql("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?", {chequeReceivable}),
              1)
        << rowsOf(o, true);
    boxes_.clear();
    recloseWithout(o, "FILTRO");
    ASSERT_EQ(valor(o), 6205);
    ASSERT_EQ(saleAmount(sale), 2272) << rowsOf(o, true);
    ASSERT_EQ(settlesOfSale(sale), 2206) << rowsOf(o, true);
    ASSERT_EQ(interestOfSale(sale), 66) << rowsOf(o, true);
    boxes_.clear();

    struct Step {
        const char* typed;
        qint64 sale, settles, interest;
    };
    const qint64 cheque = chequeOf(o);
    std::vector<Step> steps{{"42,68", 906, 880, 26}};
    if (back) steps.push_back({"29,02", 2272, 2206, 66});
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, QString::fromLatin1(s.typed)));
        EXPECT_EQ(saleAmount(sale), s.sale) << rowsOf(o, true);
        EXPECT_EQ(settlesOfSale(sale), s.settles) << rowsOf(o, true);
        EXPECT_EQ(interestOfSale(sale), s.interest) << rowsOf(o, true);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

TEST_F(ChequeRaiseTakesTheSalesInterest, TheSaleGivesUpItsInterestWithItsCharge) {
    typedUpThenBack(false);
}

// Typed back down to 29,02 the sale should stand again at 22,72 (22,06 and
// 0,66): the cheque gives back the 13,66 it asked again. The program gives
// back only 3,18 (the sale ends at 12,24), so the order then asks 10,48 less
// than its price: open.
TEST_F(ChequeRaiseTakesTheSalesInterest, DISABLED_TypedBackDownTheSaleTakesItAllBack) {
    typedUpThenBack(true);
}
