// Cheques of an order closed again for less, worked at the counter through
// the real windows: a cheque cleared with its posting, the order reopened,
// its 25,00 filter taken off and closed again in cash, then the cheque
// un-cleared in Relação de Cheques and cleared again. The books and the open
// documents are read back with plain SQL and held against the workshop
// owner's arithmetic: what came in, less what the reclosing said to give
// back, plus what is still asked is what the order charges.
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

// Two cheques (at no interest 32,50 each; at 3% 33,48 and 33,47), the first
// cleared with its posting; the order closed again in cash (40,00, 25,00 to
// give back; at 3% 41,20 and 25,75), the cheques counting as paid. The first
// cheque un-cleared with its reversal answered Não: its money stays in the
// cash book and its receivable is open again at the paper's amount, not
// lowered to what the order now charges. Cleared again with the posting
// answered Sim it brings nothing more (its money is in already), and with the
// second cheque cleared the books hold both cheques; less what the reclosing
// said to give back, the client paid what the order charges, nothing open.
TEST_F(ChequeAfterReclosing, AChequeUnclearedWithNoReversalAndClearedAgainBringsNothingMore) {
    struct Case {
        const char* name;
        const char* rate;  // [Config] Juros
        qint64 first, second, price, back;
    };
    const std::vector<Case> cases = {
        {"at no interest", "0", 3250, 3250, 4000, 2500},
        {"at 3%", "0,03", 3348, 3347, 4120, 2575},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteIni("Config", "Juros", c.rate));
        const qint64 o = order65();
        closeCheques(o, 2);
        const std::vector<qint64> cheques = chequesOf(o);
        ASSERT_EQ(cheques.size(), 2u) << rowsOf(o);
        pressOnCheque(cheques[0], {MsgResult::Yes});
        ASSERT_EQ(inBooks(o), c.first) << rowsOf(o);
        reopenOrder(o);
        removeLine(o, "FILTRO");
        const QString said = recloseInCash(o);
        ASSERT_EQ(givenBack(said), c.back) << said.toStdString();
        ASSERT_EQ(inBooks(o), c.first) << rowsOf(o);

        // Un-cleared, the reversal answered Não.
        boxes_.answer(MsgResult::No);
        yesToAll([&] { pressOnCheque(cheques[0], {}); });
        ASSERT_FALSE(cleared(cheques[0])) << boxes_.texts().join(" | ").toStdString();
        EXPECT_EQ(inBooks(o), c.first) << rowsOf(o);
        EXPECT_EQ(openOf(o), c.first + c.second) << rowsOf(o);

        yesToAll([&] { pressOnCheque(cheques[0], {}); });
        EXPECT_TRUE(cleared(cheques[0])) << boxes_.texts().join(" | ").toStdString();
        EXPECT_EQ(inBooks(o), c.first) << rowsOf(o);
        yesToAll([&] { pressOnCheque(cheques[1], {}); });
        EXPECT_EQ(inBooks(o), c.first + c.second) << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(inBooks(o) - givenBack(said) + openOf(o), c.price) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace
