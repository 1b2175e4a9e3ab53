// A day of the sixth week at the counter on a data file of an earlier
// version. The earlier version left an order of 200,00 on two booklet
// instalments of 100,00, nothing paid: after the first start the operator
// settles the first instalment in part with the amount typed over in the
// settling dialog, the order is reopened with a line added or taken off in
// the alteration window and closed again on the cash tab, and what is left
// is settled with Enter. Or it left two instalment cheques of 100,00: the
// first is cleared, the order closed again lower, and that cheque un-cleared
// and cleared again. The books and the documents are read back with plain
// SQL: the money that came in since the first start, less what the closing
// said to give back, plus what is still asked is what the order charges now.
#include "finance/EarlierCounterFixture.h"

namespace {

class EarlierCounterWeek6 : public EarlierCounter {
  protected:
    // The order of 200,00: a vehicle, two typed lines of 100,00.
    void SetUp() override {
        EarlierCounter::SetUp();
        earlierOrder(closed, 100);
    }

    qint64 booklet(int n) {
        return receivable(PostingTexts::bookletInstalment(kOrder, n), 10000, closed,
                          today.addDays(4 + n), true);
    }
    // Where every book stood at the first start; the operator at the boxes,
    // who confirms the closing and the alteration and declines the print
    // offer.
    void started() override {
        EarlierCounter::started();
        op_->answer("^Fechar O.S.", MsgResult::Yes);
        op_->answer("^Confirma", MsgResult::Yes);
        op_->answer("^Imprime", MsgResult::No);
    }
    qint64 givenBack() const { return EarlierCounter::givenBack(op_ ? op_->all() : QString()); }

    // The settling dialog on its "Pagamento Parcial" tab worked with the
    // keyboard: the day typed, Enter, the amount typed over, Enter, the new
    // due date typed, then Enter until it is gone.
    void settlePartWithEnter(qint64 code, const QString& amount) {
        frmMoviContasPRBaixa* d = openSettling(code);
        ASSERT_NE(d, nullptr);
        ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
        auto* day = ctl<QLineEdit>(d, "txtDataPagto");
        day->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        const auto at = [&]() -> QWidget* {
            QWidget* w = QApplication::focusWidget();
            return w ? w : d;
        };
        QTest::keyClicks(at(), PtBr::date(today).remove(QLatin1Char('/')));
        QTest::keyClick(at(), Qt::Key_Return);
        QTest::keyClicks(at(), amount);
        QTest::keyClick(at(), Qt::Key_Return);
        QTest::keyClicks(at(), PtBr::date(today.addDays(10)).remove(QLatin1Char('/')));
        for (int i = 0; i < 12 && Forms::find("frmMoviContasPRBaixa"); ++i) {
            QTest::keyClick(at(), Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(Forms::find("frmMoviContasPRBaixa"), nullptr) << why();
        Forms::discardAll();
    }
    void settleWithEnter(qint64 code) {
        frmMoviContasPRBaixa* d = openSettling(code);
        ASSERT_NE(d, nullptr);
        typeTheDay(d);
        for (int i = 0; i < 12 && Forms::find("frmMoviContasPRBaixa"); ++i) {
            QWidget* at = QApplication::focusWidget();
            QTest::keyClick(at ? at : d, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(Forms::find("frmMoviContasPRBaixa"), nullptr) << why();
        Forms::discardAll();
    }

    // ---- the order reopened, a line added or taken off, closed again ----
    void addLine(const QString& what, const QString& amount) {
        frmOSAltera* w = alteration();
        auto* qty = ctl<QLineEdit>(w, "txtQuantidade");
        qty->setFocus();
        QTest::keyClicks(qty, "1");
        auto* value = ctl<QLineEdit>(w, "txtValor");
        value->setFocus();
        QTest::keyClicks(value, amount);
        ctl<QComboBox>(w, "txtDescricao")->setEditText(what);
        QTest::mouseClick(ctl<QPushButton>(w, "btnItemAdd"), Qt::LeftButton);
        w->unload();
        Forms::discardAll();
    }
    // Closed again on the cash tab; what the closing showed it charged.
    QString closeInCash() {
        return closedAgainInCash([this] { return why(); }).value_or(QString());
    }
};

// The first instalment settled in part at the counter (30,00 typed over its
// 100,00 into the book the dialog ticks, 70,00 left due), then the order
// reopened and closed again in cash: with 50,00 of labour added (the order
// 250,00) the closing asks the 50,00 and nothing is given back; with its
// labour line taken off (the order 100,00) it asks nothing and gives nothing
// back (30,00 is all that came in). What came in since the first start, less
// what is given back, plus what is still asked is what the order charges;
// once the rest is settled with Enter, the books hold exactly that.
TEST_F(EarlierCounterWeek6, APartTypedOverThenTheOrderClosedAgain) {
    struct Case {
        const char* name;
        bool add;        // 50,00 of labour added; otherwise MAO DE OBRA taken off
        qint64 price;    // what the order charges after the reclosing
        const char* charged;  // what the cash tab asks
    };
    const std::vector<Case> cases = {
        {"labour added", true, 25000, "50,00"},
        {"labour taken off", false, 10000, "0,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (op_) op_.reset();
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = ?",
                              {kOrder, "REGULAGEM"}));
        if (number("SELECT COUNT(*) FROM OSPecas WHERE CodOS = ? AND Descricao = ?",
                   {kOrder, "MAO DE OBRA"}) == 0)
            add("OSPecas", {{"CodOS", kOrder},
                            {"CodPeca", 0},
                            {"Quantidade", 1},
                            {"Descricao", "MAO DE OBRA"},
                            {"ValorUnit", 100.0},
                            {"PSA", "A"}});
        ASSERT_TRUE(db().exec(
            "UPDATE OrdemServico SET Valor = 200, EmAberto = 0, Pago = 1 WHERE Codigo = ?",
            {kOrder}));
        const qint64 one = booklet(1);
        const qint64 two = booklet(2);
        ASSERT_NO_FATAL_FAILURE(firstStart());
        ASSERT_EQ(stillAsked(), 20000);

        ASSERT_NO_FATAL_FAILURE(settlePartWithEnter(one, "30,00"));
        EXPECT_EQ(orderMoney(), 3000) << why();
        EXPECT_EQ(stillAsked(), 17000) << why();
        chained();

        ASSERT_NO_FATAL_FAILURE(reopenOrder(Windows::Closed));
        if (c.add)
            addLine("REGULAGEM", "50,00");
        else
            removeLine("MAO DE OBRA");
        EXPECT_EQ(number("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {kOrder}),
                  c.price);
        EXPECT_EQ(closeInCash(), c.charged) << why();
        const qint64 back = givenBack();
        EXPECT_EQ(back, 0) << why();
        EXPECT_EQ(orderMoney() - back + stillAsked(), c.price) << why();
        chained();

        // What is left, settled with Enter.
        for (const QVariantList& r : db().rows(
                 "SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo"))
            settleWithEnter(r.value(0).toLongLong());
        EXPECT_EQ(stillAsked(), 0) << why();
        EXPECT_EQ(orderMoney() - back, c.price) << why();
        chained();
        (void)two;
    }
}

// Two instalment cheques of 100,00 the earlier version took for the order
// of 200,00, each with its receivable, nothing cleared before the first
// start. At the counter the first cheque is cleared with its posting, the
// order reopened, its labour line taken off and closed again in cash (the
// order now 100,00; the cheques held count as paid, 100,00 to give back).
// Then the first cheque is un-cleared with its reversal answered Sim and
// cleared again with its posting answered Sim, and the second cheque is
// cleared. Undoing and redoing the first clearing changes nothing: each
// cheque brings its 100,00 into the books once, 200,00 in all since the
// first start, of which the closing said 100,00 was to be given back.
TEST_F(EarlierCounterWeek6, AnEarlierChequeUnclearedAndClearedAgainBringsItsAmount) {
    std::vector<qint64> cheques;
    for (int n = 1; n <= 2; ++n) {
        const QDate due = today.addDays(4 + n);
        const qint64 cheque = add("Cheques", {{"CodOs", kOrder},
                                              {"Data", PtBr::toDbDate(closed)},
                                              {"Banco", "BANCO"},
                                              {"Numero", QString::number(100 + n)},
                                              {"Valor", PtBr::fromCents(10000)},
                                              {"Vencimento", PtBr::toDbDate(due)},
                                              {"Pago", 0}});
        receivable(PostingTexts::instalmentCheque(cheque, kOrder, n), 10000, closed, due, true);
        cheques.push_back(cheque);
    }
    ASSERT_NO_FATAL_FAILURE(firstStart());
    op_->answer("Lançar Recebimento", MsgResult::Yes);
    op_->answer("estorno", MsgResult::Yes);
    ASSERT_EQ(stillAsked(), 20000);

    pressOnCheque(cheques[0]);
    Forms::discardAll();
    ASSERT_TRUE(paid("Cheques", cheques[0])) << why();
    ASSERT_EQ(orderMoney(), 10000) << why();

    ASSERT_NO_FATAL_FAILURE(reopenOrder(Windows::Closed));
    removeLine("MAO DE OBRA");
    EXPECT_EQ(closeInCash(), "0,00") << why();
    const qint64 back = givenBack();
    EXPECT_EQ(back, 10000) << why();

    pressOnCheque(cheques[0]);
    Forms::discardAll();
    ASSERT_FALSE(paid("Cheques", cheques[0])) << why();
    EXPECT_EQ(orderMoney(), 0) << why();
    pressOnCheque(cheques[0]);
    Forms::discardAll();
    ASSERT_TRUE(paid("Cheques", cheques[0])) << why();
    EXPECT_EQ(orderMoney(), 10000) << why();

    pressOnCheque(cheques[1]);
    Forms::discardAll();
    EXPECT_TRUE(paid("Cheques", cheques[1])) << why();
    EXPECT_EQ(orderMoney(), 20000) << why();
    EXPECT_EQ(orderMoney() - back + stillAsked(), 10000) << why();
    chained();
}

}  // namespace
