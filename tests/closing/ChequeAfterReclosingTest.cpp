// Cheques of an order closed again for less, worked at the counter through
// the real windows: a cheque cleared with its posting, the order reopened,
// its 25,00 filter taken off and closed again in cash (40,00), then the
// cheque un-cleared in Relação de Cheques, its reversal answered Sim or Não,
// and cleared again. The books and the open documents are read back with
// plain SQL and held against the workshop owner's arithmetic: the bank pays
// the cheque's amount whenever it is cleared, and what came in, less what the
// reclosing said to give back, plus what is still asked is what the order
// charges.
#include "closing/CounterReviewFixture.h"

namespace {

class ChequeAfterReclosing : public CounterReview {
  protected:
    // "Parcelado Cheque" in `count` cheques (no interest), their numbers
    // typed in the boxes that ask them; the print offer declined.
    void closeCheques(qint64 o, int count) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabParcCheque);
        for (int i = 1; i < count; ++i) click(button("btnParcelasAdd_3"));
        boxes_.answer(MsgResult::Yes);
        for (int i = 0; i < count; ++i) boxes_.answerInput(QString::number(800 + i));
        boxes_.answer(MsgResult::No);
        click(button("btnFechar_3"));
        EXPECT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    std::vector<qint64> chequesOf(qint64 o) {
        std::vector<qint64> out;
        for (const QVariantList& r :
             db().rows("SELECT Codigo FROM Cheques WHERE CodOs = ? ORDER BY Vencimento, Codigo",
                       {o}))
            out.push_back(r.value(0).toLongLong());
        return out;
    }
    bool cleared(qint64 cheque) {
        return sql("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?", {cheque}) != 0;
    }
};

// One cheque of 65,00 or two of 32,50, the first cleared with its posting;
// the order closed again in cash for 40,00 (25,00 to give back, the cheques
// counting as paid). The first cheque un-cleared with its reversal answered
// Sim (its money taken back out of the cash book) or Não (its money stays),
// then cleared again with the posting answered Sim, and the second cheque, if
// any, cleared too. The cheque brings its amount into the books once, as
// before it was un-cleared: the books end at 65,00, and less the 25,00 to
// give back the client paid the 40,00 the order charges, nothing left open.
TEST_F(ChequeAfterReclosing, AChequeUnclearedAndClearedAgainBringsItsAmountOnce) {
    struct Case {
        const char* name;
        int cheques;
        bool reverse;  // the un-clearing's reversal answered Sim
        qint64 first;  // the first cheque's amount
    };
    const std::vector<Case> cases = {
        {"one cheque, reversal Sim", 1, true, 6500},
        {"one cheque, reversal Não", 1, false, 6500},
        {"two cheques, reversal Não", 2, false, 3250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeCheques(o, c.cheques);
        const std::vector<qint64> cheques = chequesOf(o);
        ASSERT_EQ(cheques.size(), static_cast<size_t>(c.cheques)) << rowsOf(o);
        pressOnCheque(cheques[0], {MsgResult::Yes});
        ASSERT_EQ(inBooks(o), c.first) << rowsOf(o);
        reopenOrder(o);
        removeLine(o, "FILTRO");
        const QString said = recloseInCash(o);
        ASSERT_EQ(givenBack(said), 2500) << said.toStdString();
        ASSERT_EQ(inBooks(o), c.first) << rowsOf(o);

        // Un-cleared: the reversal question answered as the case says.
        boxes_.answer(c.reverse ? MsgResult::Yes : MsgResult::No);
        yesToAll([&] { pressOnCheque(cheques[0], {}); });
        ASSERT_FALSE(cleared(cheques[0])) << boxes_.texts().join(" | ").toStdString();
        EXPECT_EQ(inBooks(o), c.reverse ? 0 : c.first) << rowsOf(o);
        // Its receivable open again at the paper's amount, not lowered to
        // the order's new charge.
        EXPECT_EQ(openOf(o), 6500) << rowsOf(o);

        yesToAll([&] { pressOnCheque(cheques[0], {}); });
        EXPECT_TRUE(cleared(cheques[0])) << boxes_.texts().join(" | ").toStdString();
        EXPECT_EQ(inBooks(o), c.first) << rowsOf(o);
        for (size_t i = 1; i < cheques.size(); ++i)
            yesToAll([&] { pressOnCheque(cheques[i], {}); });
        EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(inBooks(o) - givenBack(said) + openOf(o), 4000) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace
