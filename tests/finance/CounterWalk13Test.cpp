// Faults the counter walk found, cut down to the fewest steps through the real
// windows: the order closed on a custom plan whose rows carry interest, a
// row's pending receivable typed over in Contas a Receber, another settled,
// the order reopened and closed again on what was paid before. Read back
// with plain SQL, in cents.
#include <QRegularExpression>

#include "closing/TypedOnFixture.h"

namespace {

class CounterWalk13 : public TypedOnFixture {
  public:
    // The order of 100,00 closed on a custom plan of two rows on the client's
    // account, 50,00 in 20 days and 53,00 in 40: 3,00 above the order, the
    // plan's interest. The excess accepted, the print offer declined.
    void closeOnTwoSales() {
        freshOrder("Juros", "0,03");
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabPersonalizado);
        const auto add = [&](const char* n, int days, const char* v) {
            typeAndLeave(edit("txtParcela_5"), n);
            typeAndLeave(edit("txtData_5"), PtBr::date(QDate::currentDate().addDays(days)));
            typeAndLeave(edit("txtValor_5"), v);
            ctl<QRadioButton>(pagto_, QStringLiteral("optDocumento_1"))->setChecked(true);
            click(button("btnItemAdd"));
        };
        add("1", 20, "50");
        add("2", 40, "53");
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        boxes_.clear();
        ASSERT_EQ(cents("SELECT SUM(Valor) FROM Fiados"), 10300);
    }
    qint64 receivable(int row) {
        return db()
            .scalar(QStringLiteral("SELECT Codigo FROM ContasReceber WHERE Descricao LIKE "
                                   "'O.S. PENDENTE%%-0%1'")
                        .arg(row))
            .toLongLong();
    }
    static qint64 givenBack(const QString& said) {
        static const QRegularExpression back(
            QStringLiteral("passam o total da O\\.S\\. em R\\$ ([0-9.]+),([0-9]{2})"));
        const QRegularExpressionMatch m = back.match(said);
        if (!m.hasMatch()) return 0;
        return QString(m.captured(1)).remove(QLatin1Char('.')).toLongLong() * 100 +
               m.captured(2).toLongLong();
    }
};

}  // namespace

// The counter walk's seed 40859, once a raise on another payment
// no longer made a reopened payment ask less (the fault it was first cut down
// to, CounterWalk12), cut down again. There a custom plan at 3% on three rows
// (sales of 32,45 and 35,37 with their pending receivables, a cheque of
// 32,45), the second sale's receivable typed up by 19,36 to 54,73, 62,00 more
// in cash after a line was added, the first sale marked paid with its
// posting; the order brought down from 159,35 to 109,35: the reclosing
// lowered the raised receivable by the 34,34 its sale charged and left 20,39
// open (the raise, and the sale's 1,03 of interest with its whole charge
// gone) while it said 15,66 was to be given back.
// Here: the order of 100,00 on two sales of 50,00 and 53,00 (3,00 of the
// plan's interest: 1,46 and 1,54), the second's receivable typed up to 73,00
// (20,00 typed on), a line of 62,00 added and closed again in cash, the first
// settled into the cash book: 112,00 in. The service and a filter taken off,
// the order charges 87,00; at the plan's rate, its price is 89,61 (the
// cash's 62,00 and 13,00 of the second sale's charge go, with 0,39 of its
// interest), and the 20,00 typed on is owed besides: 109,61.
// What is sound: nothing is left asked of the client while the same
// reclosing says money is to be given back (money given back would pay what
// is asked): the second sale goes whole, its raise and interest with it, and
// 2,39 (112,00 less 109,61) is given back.
// What the program did: it lowered the second receivable by the 51,46 its
// sale charged only, leaving 21,54 open (the 20,00 typed on and the 1,54 of
// interest), and said 23,93 was to be given back. A document lowered whole in
// the place of money received now goes whole, what was typed on it kept out
// of the money given back.
TEST_F(CounterWalk13, ARaisedSaleOfAPlanWithInterestIsNotLeftOpenWhileMoneyIsGivenBack) {
    closeOnTwoSales();
    const qint64 first = receivable(1), second = receivable(2);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    typeOver(second, QStringLiteral("73,00"));
    ASSERT_EQ(cents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {second}), 7300);
    // A line of 62,00 added and the order closed again in cash.
    reopenOrder();
    item(os, servico, 1, "BALANCEAMENTO", 62, "S");
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = Valor + 62 WHERE Codigo = ?", {os}));
    ASSERT_TRUE(handOver(os));
    tab(0);
    close(0);
    ASSERT_TRUE(bothClosed());
    boxes_.clear();
    ASSERT_EQ(books(), 6200);
    settle(first);
    ASSERT_EQ(books(), 11200);
    // The 50,00 service and a filter taken off: the order charges 87,00.
    reopenOrder();
    ASSERT_TRUE(
        db().exec("DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = 'ALINHAMENTO'", {os}));
    ASSERT_TRUE(db().exec(
        "UPDATE OSPecas SET Quantidade = 1 WHERE CodOS = ? AND Descricao = 'FILTRO'", {os}));
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = Valor - 75 WHERE Codigo = ?", {os}));
    ASSERT_TRUE(handOver(os));
    const QString said = closeOnEarlierPayments();
    const qint64 back = givenBack(said), open = openReceivables(false);
    EXPECT_FALSE(back > 0 && open > 0)
        << "asks " << open << " while " << back << " is to be given back: " << said.toStdString();
    EXPECT_EQ(open, 0) << said.toStdString();
    EXPECT_EQ(back, 239) << said.toStdString();
    EXPECT_EQ(books() - back + open, 8700 + 261 + 2000) << said.toStdString();
}
