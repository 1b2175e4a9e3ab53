// A sale on the client's account whose pending receivable was typed up by
// hand in Contas a Receber, the order then closed again for so much less
// that the sale's charge goes whole and money received on the order's other
// payment stands above the price: that money pays part of the raise and the
// rest of the raise is still asked on the receivable. Then an item put back
// and the order closed again: the new closing must ask for the item whole,
// the money that paid the raise being no longer there to pay for it.
// Every step through the real windows; the figures read back from the data
// file with plain SQL, in cents, against the workshop's own arithmetic.
#include "closing/CounterReviewFixture.h"
#include "common/Funcoes.h"

namespace {

class RaisePaidByMoneyThenRaised : public CounterReview {
  protected:
    void SetUp() override {
        CounterReview::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Desconto", "0"));
    }
    // The order of 65,00 on the custom plan, its rows in this order: 5,00
    // in cash today, 20,00 on the client's account in 30 days (its sale with
    // an "O.S. PENDENTE" receivable), then 20,00 and 20,00 in cash today.
    void closeCashAndAccount(qint64 o) {
        ASSERT_TRUE(handOver(o));
        typeCustom({{0, 0, "5"}, {1, 30, "20"}, {0, 0, "20"}, {0, 0, "20"}});
        closeOn(Closing::TabPersonalizado, {MsgResult::Yes, MsgResult::No});
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
        ASSERT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 0);
    }
    // Closed so, the sale's receivable typed up from 20,00 to 50,00, and the
    // labour of 40,00 taken off (25,00): the sale's charge goes whole, the
    // 20,00 of cash above the price pays 20,00 of the raise, the receivable
    // asks the other 10,00 and nothing is given back.
    void raiseThenLower(qint64 o) {
        ASSERT_NO_FATAL_FAILURE(closeCashAndAccount(o));
        ASSERT_EQ(inBooks(o), 4500) << rowsOf(o);
        const qint64 pending = receivableOf(o, "O.S. PENDENTE%");
        ASSERT_GT(pending, 0) << rowsOf(o);
        yesToAll([&] { alterAmount(pending, "50,00"); });
        ASSERT_EQ(openOf(o), 5000) << rowsOf(o);
        boxes_.clear();

        QString asked;
        const QString lower = recloseWithout(o, "MAO DE OBRA", &asked);
        EXPECT_EQ(asked, "0,00") << lower.toStdString();
        EXPECT_EQ(givenBack(lower), 0) << lower.toStdString();
        EXPECT_EQ(openOf(o), 1000) << lower.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(inBooks(o) - givenBack(lower) + openOf(o), 2500 + 3000)
            << lower.toStdString() << "\n" << rowsOf(o);
    }
};

}  // namespace

// The counter walk's seed 57586, cut down: an order of 141,45 closed on four
// rows (three in cash, 34,30 each with 4,24 off the first, and a sale of
// 34,31 on the account), the sale's receivable typed up by 30,00 to 64,31,
// the order closed again at 91,45: the sale's 34,31 went whole and the
// 15,69 the cash stood above the price paid that much of the raise, the
// receivable still asking the other 14,31. The order then raised to 193,45
// and closed again: the window asked 86,31 where 102,00 was lacking (the
// 15,69 was counted a second time, as paying for items).
// Here: 45,00 in cash and a sale of 20,00 typed up to 50,00 (30,00 typed
// on); the labour of 40,00 taken off (25,00): the sale's charge goes whole,
// the 20,00 of cash above the price pays 20,00 of the raise, the receivable
// asks the other 10,00 and nothing is given back. A typed line of 40,00
// added (65,00): the client owes the 65,00 and the 30,00 typed on, 95,00;
// 45,00 came in and 10,00 is open, so the closing asks 40,00.
// It failed asking 20,00: the payments counted settling 45,00 of the order
// with the cash, though 20,00 of it paid the raise, and 20,00 of the raise
// was let go.
TEST_F(RaisePaidByMoneyThenRaised, AnItemPutBackIsAskedWholeAfterMoneyPaidARaise) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(raiseThenLower(o));

    QString asked;
    const QString higher = recloseWithLine(o, "REGULAGEM", "40,00", &asked);
    EXPECT_EQ(asked, "40,00") << higher.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(givenBack(higher), 0) << higher.toStdString();
    EXPECT_EQ(inBooks(o) - givenBack(higher) + openOf(o), 6500 + 3000)
        << higher.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// The same on a data file of the release before what money pays of a raise
// was kept on its payment: the two columns dropped, then the start-up's
// schema step run again, which adds them back (Null on every payment). The
// lower reclosing keeps its record there, and the line put back is asked
// whole (40,00), the closings writing nothing half done.
TEST_F(RaisePaidByMoneyThenRaised, AFileOfTheReleaseBeforeKeepsWhatTheMoneyPaid) {
    for (const char* column : {"AjustePago", "CodAjustePago"})
        ASSERT_TRUE(db().exec(
            QStringLiteral("ALTER TABLE Pagamentos DROP COLUMN %1").arg(QLatin1String(column))))
            << db().lastError().toStdString();
    CriarDB(db());
    ASSERT_TRUE(db().columns("Pagamentos").contains("AjustePago"));
    ASSERT_TRUE(db().columns("Pagamentos").contains("CodAjustePago"));
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(raiseThenLower(o));
    EXPECT_EQ(sql("SELECT IFNULL(SUM(ROUND(AjustePago * 100)), 0) FROM Pagamentos WHERE "
                  "CodOs = ?",
                  {o}),
              2000)
        << rowsOf(o);

    QString asked;
    const QString higher = recloseWithLine(o, "REGULAGEM", "40,00", &asked);
    EXPECT_EQ(asked, "40,00") << higher.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(inBooks(o) - givenBack(higher) + openOf(o), 6500 + 3000)
        << higher.toStdString() << "\n" << rowsOf(o);
}

// The same lower reclosing, then the filter taken off too (0,00): the
// 20,00 of cash that paid the raise stays its payment, so only the other
// 25,00 is given back (what is still open of the raise goes as the money
// is given back, as any raise cut with its document's charge).
// It failed giving back 45,00 while nothing recorded that 20,00 of the cash
// paid the raise.
TEST_F(RaisePaidByMoneyThenRaised, NothingLeftGivesBackOnlyWhatThePaidRaiseLeaves) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(raiseThenLower(o));

    QString asked;
    const QString none = recloseWithout(o, "FILTRO", &asked);
    EXPECT_EQ(asked, "0,00") << none.toStdString();
    EXPECT_EQ(givenBack(none), 2500) << none.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(inBooks(o) - givenBack(none), 2000) << none.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
