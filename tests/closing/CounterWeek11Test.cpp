// An eleventh week at the counter on a new data file, as a new operator works
// it through the real windows, with [Config] `Juros` at 0,03: an order of
// 65,00 (a 25,00 filter and 40,00 of service) whose one payment ends with its
// money in two books, part settled into Banco 01 in Contas a Receber and the
// rest brought into the Livro Caixa by the other side. What the windows then
// say about where that money was posted is held against the books read back
// with plain SQL.
#include "closing/CounterWeekPlans.h"

namespace {

class CounterWeek11 : public CounterWeekPlans {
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

class MoneyInTwoBooks : public CounterWeek11, public ::testing::WithParamInterface<TwoBooks> {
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
