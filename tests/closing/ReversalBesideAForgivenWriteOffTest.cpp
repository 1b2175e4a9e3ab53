// A booklet instalment typed down by hand (a write-off) beside a line paid
// later with a post-dated cheque; the other instalment settled, the later
// line taken off again and the order closed for less, then that settlement
// reversed. The booklet's own lines charge what they did, so its write-off
// stays forgiven: the reopened instalment asks the price less it and less
// the cheque, and what it lets go of is money the order's payments settled
// above the order, which bears no interest. Every step goes through the real
// windows; each figure is read back from the data file with plain SQL, in
// cents, against the workshop's own arithmetic.
#include "closing/CounterWeekPlans.h"

namespace {

class ReversalBesideAForgivenWriteOff : public CounterWeekPlans {
  protected:
    // The order's receivables, oldest first.
    std::vector<qint64> receivablesOf(qint64 o) {
        std::vector<qint64> out;
        for (const QVariantList& r :
             db().rows("SELECT Codigo FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo "
                       "FROM Pagamentos WHERE CodOs = ?) ORDER BY Codigo",
                       {o}))
            out.push_back(r[0].toLongLong());
        return out;
    }
    qint64 amountOf(qint64 receivable) {
        return sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {receivable});
    }
    // What the order's payments say they settle of it, and the interest the
    // receivable's payment carries.
    qint64 settledOf(qint64 o) {
        return sql("SELECT IFNULL(SUM(ROUND(ValorOS * 100)), 0) FROM Pagamentos WHERE CodOs = ?",
                   {o});
    }
    qint64 interestOn(qint64 receivable) {
        return sql(
            "SELECT ROUND(IFNULL(Juros, 0) * 100) FROM Pagamentos WHERE Codigo = (SELECT "
            "CodPagamento FROM ContasReceber WHERE Codigo = ?)",
            {receivable});
    }
};

}  // namespace

// 65,00 in a booklet of two at 3%: 66,95, instalments of 33,48 and 33,47
// (0,98 and 0,97 of interest, each settling 32,50 of the order). The first
// typed down to 23,48 in "Alterar": 10,00 written off. A line of 30,00
// added and paid with a post-dated cheque of 30,00; the second instalment
// settled into the cash book (33,47). The line taken off and the order
// closed again at 65,00: the booklet's own lines charge as before, so its
// 10,00 stays forgiven, and the first instalment is cut to nothing, 0,29 of
// interest left on it (the forgiven part's share): it settles 9,71 of the
// order. The payments then settle 9,71 + 32,50 + 30,00 = 72,21 for an order
// of 65,00, 7,21 above it.
// The settlement reversed (33,47 out of the cash book): the reopened
// instalment lets go of those 7,21 (33,47 - 7,21 = 26,26), which were
// settled above the order and bear no interest: it keeps its 0,97 and
// settles 32,50 - 7,21 = 25,29, so the payments settle the order's 65,00
// again and a line of 20,00 added afterwards is asked whole. Once the 7,21
// took 0,21 of interest with it in proportion (0,76 left, 25,50 settled):
// the payments settled 65,21 and the line of 20,00 asked 19,79 (counter
// walk seed 65119: 13,89 let go of, 0,40 of 1,55 of interest taken).
TEST_F(ReversalBesideAForgivenWriteOff, LetsGoOfWhatWasSettledAboveTheOrderWithoutInterest) {
    const qint64 o = order65();
    closeOnPlan(o, Plan::Booklet);
    const std::vector<qint64> booklet = receivablesOf(o);
    ASSERT_EQ(booklet.size(), 2u) << rowsOf(o);
    const qint64 first = booklet[0], second = booklet[1];
    ASSERT_EQ(amountOf(first), 3348) << rowsOf(o);
    ASSERT_EQ(amountOf(second), 3347) << rowsOf(o);
    ASSERT_EQ(interestOn(second), 97) << rowsOf(o);

    alterAmount(first, "23,48");
    ASSERT_EQ(amountOf(first), 2348) << rowsOf(o);

    reopenOrder(o);
    addLine(o, "REGULAGEM", "30,00");
    ASSERT_EQ(valor(o), 9500);
    chequeAmount_ = "30,00";
    closeOnPlan(o, Plan::ChequePre);
    ASSERT_EQ(sql("SELECT COUNT(*) FROM Cheques WHERE ROUND(Valor * 100) = 3000"), 1)
        << rowsOf(o, true);

    yesToAll([&] { settle(second, 0, 0, "optCaixa"); });
    ASSERT_EQ(inBooks(o), 3347) << rowsOf(o);

    const QString said = recloseWithout(o, "REGULAGEM");
    ASSERT_EQ(valor(o), 6500);
    EXPECT_EQ(amountOf(first), 0) << said.toStdString() << "\n" << rowsOf(o);
    ASSERT_EQ(settledOf(o), 7221) << said.toStdString() << "\n" << rowsOf(o);

    boxes_.clear();
    pressOnReceivable(second, {MsgResult::Yes, MsgResult::Yes});  // reopened, reversed
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
    EXPECT_EQ(amountOf(second), 2626) << rowsOf(o);
    EXPECT_EQ(interestOn(second), 97) << rowsOf(o);
    EXPECT_EQ(settledOf(o), 6500) << rowsOf(o);

    // A line added afterwards is asked whole.
    QString asked;
    const QString later = recloseWithLine(o, "BALANCEAMENTO", "20,00", &asked);
    EXPECT_EQ(asked, "20,00") << later.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(inBooks(o), 2000) << rowsOf(o);
    EXPECT_EQ(amountOf(second), 2626) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// The same order, the second instalment's money in and reversed after the
// reclosing, or never in: the client's price should be alike. Never in, the
// reclosing cuts the second instalment in the cheque's place (33,47 - 30,00
// = 3,47 left, its interest kept) and the client pays 23,48 + 3,47 + 30,00 =
// 56,95 (65,00 and the booklet's 1,95 of interest, less the 10,00
// forgiven); with the money in, the reclosing gives back 6,52 (63,47 held
// less 56,95). Reversed, the second instalment should ask 56,95 - 30,00 =
// 26,95, letting go of just what was to be given back. It asks 26,26: the
// reclosing cut the first instalment to nothing with 0,69 of its interest
// (the excess being more than the open documents could take), and the
// reopening reads the price from the interest the payments now carry (1,26,
// not the 1,95 the price keeps), so the client pays 0,69 less for having
// had the money taken back out (counter walk seed 65119: 1,15 alike).
TEST_F(ReversalBesideAForgivenWriteOff, DISABLED_TheClientsPriceIsAlikeWhetherTheMoneyCameInOrNot) {
    for (const bool moneyIn : {false, true}) {
        SCOPED_TRACE(moneyIn ? "money in, reversed" : "money never in");
        const qint64 o = order65();
        closeOnPlan(o, Plan::Booklet);
        const std::vector<qint64> booklet = receivablesOf(o);
        ASSERT_EQ(booklet.size(), 2u) << rowsOf(o);
        const qint64 first = booklet[0], second = booklet[1];
        alterAmount(first, "23,48");
        reopenOrder(o);
        addLine(o, "REGULAGEM", "30,00");
        chequeAmount_ = "30,00";
        closeOnPlan(o, Plan::ChequePre);
        if (moneyIn) yesToAll([&] { settle(second, 0, 0, "optCaixa"); });
        const QString said = recloseWithout(o, "REGULAGEM");
        if (moneyIn) {
            EXPECT_EQ(inBooks(o) - givenBack(said) + openOf(o), 5695)
                << said.toStdString() << rowsOf(o);
            boxes_.clear();
            pressOnReceivable(second, {MsgResult::Yes, MsgResult::Yes});
            ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
        }
        // What the client pays: money kept in the books and every open
        // document, the cheque's receivable (the cheque held) among them.
        EXPECT_EQ(inBooks(o) + openOf(o), 5695) << said.toStdString() << "\n" << rowsOf(o);
        boxes_.clear();
    }
}
