// A new data file worked at the counter through the real windows: a cheque
// payment whose cheque was deleted in Relação de Cheques while its receivable
// stayed open, and a booklet of two with one instalment written off by hand,
// each order then closed again for less. After each step the
// books and the open documents are read back with plain SQL and held against
// the workshop owner's own arithmetic: what came in plus what is still asked,
// less what is given back, is what the order charges.
#include "closing/CounterReviewFixture.h"
#include "finance/frmMoviCheques.h"

namespace {

class SeniorReview13 : public CounterReview {
  protected:
    void SetUp() override {
        CounterReview::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Desconto", "0"));
    }
    // The cheque-pré tab: one post-dated cheque of the whole 65,00.
    void closeChequePre(qint64 o) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabChequePre);
        type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
        typeAndLeave(edit("txtConta_1"), "12345");
        typeAndLeave(edit("txtNumCheque_1"), "779");
        type(edit("txtData_1"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        closeOn(Closing::TabChequePre, {MsgResult::Yes, MsgResult::No});
    }
    // The custom tab: one post-dated cheque row of 65,00.
    void closeCustomCheque(qint64 o) {
        ASSERT_TRUE(handOver(o));
        typeCustom({{2, 30, "65"}});
        boxes_.answer(MsgResult::Yes);
        boxes_.answerInput("ITAU").answerInput("1").answerInput("502");
        boxes_.answer(MsgResult::No);
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    // A booklet of two (32,50 each, no interest), one instalment typed down
    // to 12,50 in "Alterar" (20,00 written off) and settled into the cash
    // book or left open; the order reopened, its 25,00 filter taken off and
    // closed again (40,00). What came in plus what is still asked, less what
    // is given back: what the client ends up paying.
    struct TypedDown {
        const char* name;
        const char* instalment;  // "CARN%-01" or "CARN%-02"
        bool settled;
        // Instead of typed down: settled in part, 12,50 into the cash book,
        // and its remainder of 20,00 deleted in Contas a Receber.
        bool remainderDeleted = false;
    };
    qint64 paysAfterALowerReclosing(const TypedDown& c, std::string* rows) {
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 typed = receivableOf(o, c.instalment);
        EXPECT_GT(typed, 0) << rowsOf(o);
        if (c.remainderDeleted) {
            yesToAll([&] { settle(typed, 1250, 0, "optCaixa"); });
            deleteReceivable(receivableOf(o, "PAG. PARCIAL%"));
        } else {
            alterAmount(typed, "12,50");
            if (c.settled) yesToAll([&] { settle(typed, 0, 0, "optCaixa"); });
        }
        EXPECT_EQ(inBooks(o), c.settled ? 1250 : 0) << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o), 4500) << rowsOf(o);
        reopenOrder(o);
        removeLine(o, "FILTRO");
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        *rows = said.toStdString() + "\n" + rowsOf(o);
        return inBooks(o) + openOf(o) - givenBack(said);
    }

    // "Excluir" on the receivable's row in Contas a Receber, answered Sim.
    void deleteReceivable(qint64 receivable) {
        ASSERT_GT(receivable, 0);
        frmMoviContasPR* f = accounts();
        ListView* l = f->list(Table::Receber);
        const int i = listRowOf(l, receivable);
        ASSERT_GT(i, 0);
        l->setSelectedIndex(i);
        f->Lista_ItemClick(0, i);
        boxes_.answer(MsgResult::Yes);
        ctl<QPushButton>(f, "btnExcluir")->click();
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        ASSERT_EQ(sql("SELECT COUNT(*) FROM ContasReceber WHERE Codigo = ?", {receivable}), 0);
    }

    // "Excluir" on the cheque's row in Relação de Cheques, answered Sim.
    void deleteCheque(qint64 cheque) {
        auto* f = window<frmMoviCheques>("frmMoviCheques");
        ctl<QPushButton>(f, "btnPreenche")->click();
        auto* l = ctl<ListView>(f, "Lista");
        const int i = listRowOf(l, cheque);
        ASSERT_GT(i, 0);
        l->setSelectedIndex(i);
        f->Lista_ItemClick(i);
        boxes_.answer(MsgResult::Yes);
        ctl<QPushButton>(f, "btnExcluir")->click();
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
};

// An order of 65,00 closed on one post-dated cheque (the cheque-pré tab, or a
// cheque row of the custom tab), its receivable settled in part first (30,00
// into the cash book) or not at all, the cheque kept. The order reopened, its
// 25,00 filter taken off and closed again (40,00): the cheque is the client's
// own paper and is not lowered, so what it holds above the order is to be
// given back (25,00), and what came in plus what is still asked, less that,
// is the 40,00 the order charges.
TEST_F(SeniorReview13, AChequeKeptAtALowerReclosingIsHeldAndItsExcessGivenBack) {
    struct Case {
        const char* name;
        bool custom;
        qint64 partFirst;
    };
    const std::vector<Case> cases = {
        {"cheque-pré, nothing settled", false, 0},
        {"cheque-pré, 30,00 settled first", false, 3000},
        {"custom cheque row, 30,00 settled first", true, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        if (c.custom)
            closeCustomCheque(o);
        else
            closeChequePre(o);
        const qint64 receivable = receivableOf(o, "CHEQUE%");
        ASSERT_GT(receivable, 0) << rowsOf(o);
        if (c.partFirst > 0) yesToAll([&] { settle(receivable, c.partFirst, 0, "optCaixa"); });
        reopenOrder(o);
        removeLine(o, "FILTRO");
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(inBooks(o), c.partFirst) << rowsOf(o);
        EXPECT_EQ(givenBack(said), 2500) << said.toStdString();
        EXPECT_EQ(openOf(o), 6500 - c.partFirst) << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o) - givenBack(said), 4000)
            << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// An order of 65,00 closed on one post-dated cheque (the cheque-pré tab, or a
// cheque row of the custom tab): a cheque of 65,00 and its receivable. The
// receivable settled in part first (30,00 into the cash book, a remainder of
// 35,00) or not at all; then the cheque deleted in Relação de Cheques (the
// client took it back), its receivable left open as the client's debt. The
// order reopened, its 25,00 filter taken off and closed again (40,00): with
// no cheque left there is no paper to hold, so the open receivable is an
// ordinary debt and the client owes the 40,00 the order charges less what
// came in (40,00 or 10,00 still asked), nothing to give back.
// It caught the receivable left at 65,00 or 35,00 (the client asked 25,00
// above the order, "A O.S. foi fechada com os pagamentos anteriores, que
// ainda têm R$ 65,00 em aberto.", 35,00) with nothing given back: the
// closing's lowering passed over every payment of the cheque kind, taking
// its documents for the client's paper, even when the payment no longer had
// a cheque.
TEST_F(SeniorReview13, AnOpenReceivableOfADeletedChequeFallsWithItsOrder) {
    struct Case {
        const char* name;
        bool custom;
        qint64 partFirst;  // settled in part into the cash book before; 0: none
    };
    const std::vector<Case> cases = {
        {"cheque-pré, nothing settled", false, 0},
        {"cheque-pré, 30,00 settled first", false, 3000},
        {"custom cheque row, nothing settled", true, 0},
        {"custom cheque row, 30,00 settled first", true, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        if (c.custom)
            closeCustomCheque(o);
        else
            closeChequePre(o);
        const qint64 cheque = sql("SELECT MIN(Codigo) FROM Cheques WHERE CodOs = ?", {o});
        ASSERT_GT(cheque, 0) << rowsOf(o);
        const qint64 receivable = receivableOf(o, "CHEQUE%");
        ASSERT_GT(receivable, 0) << rowsOf(o);
        if (c.partFirst > 0) yesToAll([&] { settle(receivable, c.partFirst, 0, "optCaixa"); });
        ASSERT_EQ(inBooks(o), c.partFirst) << rowsOf(o);
        ASSERT_EQ(openOf(o), 6500 - c.partFirst) << rowsOf(o);
        deleteCheque(cheque);
        ASSERT_EQ(sql("SELECT COUNT(*) FROM Cheques WHERE Codigo = ?", {cheque}), 0);
        ASSERT_EQ(openOf(o), 6500 - c.partFirst) << rowsOf(o);

        reopenOrder(o);
        removeLine(o, "FILTRO");
        ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {o}), 4000);
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(inBooks(o), c.partFirst) << rowsOf(o);
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(openOf(o), 4000 - c.partFirst) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o) - givenBack(said), 4000)
            << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A booklet of two instalments of 32,50 (no interest) with its second
// instalment typed down to 12,50 in "Alterar" (20,00 written off) and left
// open; the order reopened, its 25,00 filter taken off and closed again
// (40,00). The write-off already asks that much less, so it comes off the
// 25,00 first: the typed-down instalment falls to 7,50 and the client pays
// the 40,00 the order now charges (the first instalment's 32,50 and 7,50),
// as a booklet of one typed down and settled is given back only what came in
// above the order (SeniorReview12).
TEST_F(SeniorReview13, AnOpenInstalmentTypedDownTakesItsWriteOffOffALowerReclosingFirst) {
    std::string rows;
    EXPECT_EQ(paysAfterALowerReclosing({"the second typed down, open", "CARN%-02", false}, &rows),
              4000)
        << rows;
}

// The same booklet of two (32,50 each, no interest) with one instalment typed
// down to 12,50 in "Alterar" (20,00 written off): the second settled into the
// cash book before the reclosing, or the first, settled or left open; or the
// second settled in part, 12,50 into the cash book, and its remainder of 20,00
// deleted in Contas a Receber (written off alike). The
// order reopened, its filter taken off and closed again (40,00). Sound, as
// with the second typed down and left open (the test above) and as a booklet
// of one typed down and settled (given back only what came in above the
// order): the write-off comes off the 25,00 the order charges less first, and
// the client pays the 40,00 the order charges, whether the typed-down
// instalment's money had come in or not and whichever instalment it was.
// It failed before: the program lowered the other, untouched instalment by
// the whole 25,00 (to 7,50), so the client paid 20,00 (12,50 and 7,50) for
// the order of 40,00: the 20,00 written off was forgiven twice, once as the
// write-off and once in the cut. Closing's Writer::lowerOpenDocuments took a
// typed-down write-off off the excess only for an open document that it
// reached before the excess was spent (newest first): a typed-down
// instalment already settled had nothing open and was passed over, and an
// older one was reached after the newer instalment took the whole cut.
TEST_F(SeniorReview13, AWriteOffComesOffALowerReclosingOnceWhicheverInstalmentAndWhenever) {
    const std::vector<TypedDown> cases = {
        {"the second typed down and settled", "CARN%-02", true},
        {"the first typed down and settled", "CARN%-01", true},
        {"the first typed down, open", "CARN%-01", false},
        {"the second settled in part, its remainder deleted", "CARN%-02", true, true},
    };
    for (const TypedDown& c : cases) {
        SCOPED_TRACE(c.name);
        std::string rows;
        EXPECT_EQ(paysAfterALowerReclosing(c, &rows), 4000) << rows;
        boxes_.clear();
    }
}

// The same booklet of two at the plan's 3% (66,95: 33,48 and 33,47), one
// instalment typed down by 20,00 in "Alterar" (that much written off),
// settled into the cash book before the reclosing or left open; the order
// reopened, its filter taken off and closed again (40,00). The order now
// charges 40,00 with its plan's 3%, 41,20, and the client asks 46,95 less
// what the reclosing cuts: the write-off comes off the excess first, its
// share of the interest with it, so the client pays the 41,20 whichever
// instalment was typed down and whether its money had come in or not, as
// with no interest above.
// It failed before: the lowering took a write-off off the excess only where
// the payment carried no interest, so the booklet was cut by the whole
// 25,00 with its interest (25,75, or 25,97 with the first typed down and
// open) and the client paid 21,20 (20,98): the 20,00 was forgiven twice.
TEST_F(SeniorReview13, AWriteOffAtThePlansRateComesOffALowerReclosingOnce) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    struct Case {
        const char* name;
        const char* instalment;
        bool settled;
    };
    const std::vector<Case> cases = {
        {"the second typed down, open", "CARN%-02", false},
        {"the second typed down and settled", "CARN%-02", true},
        {"the first typed down, open", "CARN%-01", false},
        {"the first typed down and settled", "CARN%-01", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        ASSERT_EQ(openOf(o), 6695) << rowsOf(o);
        const qint64 typed = receivableOf(o, c.instalment);
        ASSERT_GT(typed, 0) << rowsOf(o);
        const qint64 was = sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?",
                               {typed});
        const qint64 down = was - 2000;
        alterAmount(typed, QStringLiteral("%1,%2")
                               .arg(down / 100)
                               .arg(down % 100, 2, 10, QLatin1Char('0')));
        if (c.settled) yesToAll([&] { settle(typed, 0, 0, "optCaixa"); });
        ASSERT_EQ(inBooks(o), c.settled ? down : 0) << rowsOf(o);
        ASSERT_EQ(inBooks(o) + openOf(o), 4695) << rowsOf(o);

        reopenOrder(o);
        removeLine(o, "FILTRO");
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(inBooks(o), c.settled ? down : 0) << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o) - givenBack(said), 4120)
            << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace
