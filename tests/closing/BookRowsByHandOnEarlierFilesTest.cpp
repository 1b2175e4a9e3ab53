// Book rows deleted by hand on an earlier version's order upgraded by the real
// first start, worked through the real windows (accounts, settling, the cash
// book, the order's reclosing), every question at its default: what was taken
// out by hand is asked again at a reclosing. (Beside BookRowsByHandTest until
// the counter's fixture and the earlier-file fixtures share one PrintTo.)
#include "finance/EarlierReclosingFixture.h"
#include "finance/frmMoviCaixa.h"

namespace earlier_rows_by_hand {

namespace {

class EarlierBookRowsByHand : public EarlierReclosing {
  protected:
    // The order reopened in "Altera O.S." and closed again on its earlier
    // payments (the cash tab) with nothing changed, a deletion confirmed;
    // the amount the payment window showed to pay.
    QString reclosed() {
        return reclosedAfter([] {}, AtTheReclosing::Deletion::Confirmed, true);
    }

    // The newest cash-book row written since the first start.
    qint64 newestCashRow() {
        return number("SELECT IFNULL(MAX(Codigo), 0) FROM Caixa WHERE Codigo > ?",
                      {lastBefore_[0]});
    }
    // A row of the cash book deleted by hand in the cash book window (an
    // administrator: "Excluir", answered Sim).
    void deleteCashRow(qint64 row) { deleteInWindow<frmMoviCaixa>("frmMoviCaixa", "Caixa", row); }
};

}  // namespace

// An order of 100,00 closed by the earlier version on a booklet of two
// instalments of 50,00, both open at the first start. Instalment 01 is
// settled at the defaults into the cash book, and that cash row is then
// deleted by hand in the cash book window: the 50,00 never came in. The
// order reopened with nothing changed and closed again on the cash tab, and
// 02 settled at the defaults: sound, the closing asks the 50,00 the books
// lost again, and 100,00 comes into the books in all, as on a new file
// (BookRowsByHandTest's MoneyTakenOutOfTheBooksByHandIsAskedAgainAtAReclosing).
// The program once asked 0,00, bringing in 50,00 for the order of 100,00.
TEST_F(EarlierBookRowsByHand, ABookRowOfAnEarlierOrderDeletedByHandIsAskedAgainAtAReclosing) {
    const qint64 one = bookletOf50(1);
    bookletOf50(2);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    settle(one);
    judge("01 settled at the defaults", 5000);
    const qint64 row = newestCashRow();
    ASSERT_GT(row, 0) << rowsDump().toStdString();
    ASSERT_NO_FATAL_FAILURE(deleteCashRow(row));
    judge("its cash row deleted by hand", 0);
    EXPECT_EQ(reclosed(), "50,00") << closingSaid_.toStdString();
    settleAllOpen();
    SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
    judge("closed again, every open instalment settled at the defaults", 10000);
}

// The order of 100,00 closed in cash by the earlier version: its cash-book
// row "O.S. 0012" of 100,00, or of 50,00 beside a booklet instalment of
// 50,00 still open. At the first start the cash row is a cash payment of
// its own. That row is then deleted by hand in the cash book window: its
// money never came in. The order reopened with nothing changed and closed
// again on the cash tab asks it again (100,00, or 50,00 with the instalment
// still open and asked apart), and once every open instalment is settled at
// the defaults the order has brought in its 100,00 since the first start.
// The program once asked 0,00 with the instalment open, the order's total at
// the upgrade still counting the deleted row (closed in cash alone it asked
// 100,00 already).
TEST_F(EarlierBookRowsByHand, AnEarlierCashClosingsRowDeletedByHandIsAskedAgainAtAReclosing) {
    struct Case {
        const char* name;
        qint64 cash;        // the closing's cash row
        bool instalment;    // a booklet instalment of 50,00 beside it, open
        const char* asked;  // what the reclosing asks
    };
    const std::vector<Case> cases = {
        {"closed in cash", 10000, false, "100,00"},
        {"half in cash, an instalment open", 5000, true, "50,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyMoneyTables();
        closingSaid_.clear();
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET EmAberto = 0 WHERE Codigo = ?", {kOrder}));
        book(Books::Book::Caixa, closed, c.cash, PostingTexts::cashSale(kOrder));
        if (c.instalment) bookletOf50(1);
        ASSERT_NO_FATAL_FAILURE(firstStart());
        const qint64 row = number("SELECT MAX(Codigo) FROM Caixa");
        ASSERT_NO_FATAL_FAILURE(deleteCashRow(row));
        judge("the closing's cash row deleted by hand", 0);
        EXPECT_EQ(reclosed(), c.asked) << closingSaid_.toStdString();
        settleAllOpen();
        SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
        judge("closed again, every open instalment settled at the defaults", 10000);
    }
}

}  // namespace earlier_rows_by_hand
