// A day of the eighth week at the counter on a data file of an earlier
// version. The earlier version left an order of 200,00 (two typed lines of
// 100,00, REVISAO and MAO DE OBRA) closed on two booklet instalments of
// 100,00, nothing paid. After the first start the operator changes the
// closed order the way "Alterar/Excluir O.S." allows it: a row removed with
// the Delete key or typed over with the Insert key, the question "… está
// fechada … Reabrir a O.S.?" answered Não (nothing may change) or Sim, and
// the order closed again on the cash tab; what is left is settled with
// Enter, the first instalment settled in part before the reopening or not.
// The books and the documents are read back with plain SQL: the money that
// came in since the first start, less what the closing said to give back,
// plus what is still asked is what the order charges now.
#include "finance/EarlierAlterationFixture.h"

namespace {

class EarlierCounterWeek8 : public EarlierAlteration {};

// The Delete key on REVISAO and the Insert key on MAO DE OBRA answered Não:
// nothing is written anywhere, and the question's default is Não.
TEST_F(EarlierCounterWeek8, NaoToTheReopeningQuestionWritesNothing) {
    booklet(1);
    booklet(2);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    const QStringList before = everyRow();
    press(Qt::Key_Delete, "REVISAO", MsgResult::No);
    press(Qt::Key_Insert, "MAO DE OBRA", MsgResult::No);
    EXPECT_EQ(everyRow(), before) << why();
    const auto asked = op_->boxesLike("Reabrir a O.S.");
    ASSERT_EQ(asked.size(), 2u) << why();
    for (const auto& [text, buttons] : asked) EXPECT_EQ(buttons, MsgButtons::YesNoDefaultNo);
}

// REVISAO removed with the Delete key (the order 100,00), MAO DE OBRA typed
// up to 150,00 with the Insert key (250,00), or typed down to 60,00 (160,00);
// with the first instalment settled in part (30,00 typed over in the
// settling dialog) before, or not. Closed again in cash, the order asks
// what it grew by and nothing else; what came in since the first start,
// less what is given back, plus what is still asked is what it charges, and
// once the rest is settled with Enter the books hold exactly that.
TEST_F(EarlierCounterWeek8, ReopenedByItsKeysThenClosedAgainInCash) {
    struct Case {
        const char* name;
        Qt::Key key;
        const char* what;
        const char* unit;
        qint64 price;
        const char* charged;
    };
    const std::vector<Case> cases = {
        {"REVISAO removed", Qt::Key_Delete, "REVISAO", "", 10000, "0,00"},
        {"MAO DE OBRA up to 150,00", Qt::Key_Insert, "MAO DE OBRA", "150", 25000, "50,00"},
        {"MAO DE OBRA down to 60,00", Qt::Key_Insert, "MAO DE OBRA", "60", 16000, "0,00"},
    };
    for (const bool part : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (part ? ", a part settled" : ""));
            if (op_) op_.reset();
            ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
            ASSERT_NO_FATAL_FAILURE(twoLines());
            ASSERT_TRUE(db().exec(
                "UPDATE OrdemServico SET Valor = 200, EmAberto = 0, Pago = 1 WHERE Codigo = ?",
                {kOrder}));
            const qint64 one = booklet(1);
            booklet(2);
            ASSERT_NO_FATAL_FAILURE(firstStart());
            ASSERT_EQ(stillAsked(), 20000);
            if (part) {
                frmMoviContasPRBaixa* d = openSettling(one);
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
                QTest::keyClicks(at(), "30,00");
                QTest::keyClick(at(), Qt::Key_Return);
                QTest::keyClicks(at(), PtBr::date(today.addDays(10)).remove(QLatin1Char('/')));
                for (int i = 0; i < 12 && Forms::find("frmMoviContasPRBaixa"); ++i) {
                    QTest::keyClick(at(), Qt::Key_Return);
                    QCoreApplication::processEvents();
                }
                ASSERT_EQ(Forms::find("frmMoviContasPRBaixa"), nullptr) << why();
                Forms::discardAll();
                ASSERT_EQ(orderMoney(), 3000) << why();
            }

            press(c.key, c.what, MsgResult::Yes, QString::fromLatin1(c.unit));
            ASSERT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 1)
                << why();
            EXPECT_EQ(
                number("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {kOrder}),
                c.price);
            op_->seen.clear();
            const auto shown = closedAgainInCash([this] { return why(); });
            EXPECT_EQ(shown.value_or(QString()), c.charged) << why();
            const qint64 back = givenBack();
            EXPECT_EQ(orderMoney() - back + stillAsked(), c.price) << why();
            chained();

            settleWithEnterAll();
            EXPECT_EQ(stillAsked(), 0) << why();
            EXPECT_EQ(orderMoney() - back, c.price) << why();
            chained();
        }
    }
}


// The earlier version closed the order of 200,00 in cash ("O.S. 0012" in
// the cash book) or sold it on the client's account (the sale and the
// account's debit "ORDEM SERVIÇO Nº 0012"). After the first start REVISAO is
// removed with the Delete key (the order 100,00) and the order closed again
// in cash; then MAO DE OBRA typed up to 150,00 with the Insert key (the
// order 150,00) and closed again. Each reclosing asks only what the order
// grew by above what the earlier closing charged, says what was received
// above it, and lowers the sale: the 200,00 received before the first start
// (or what the sale still asks), plus what came in since, less what the last
// closing says to give back, is what the order charges; the client's account
// owes what the sale asks.
TEST_F(EarlierCounterWeek8, AnEarlierCashOrAccountClosingReopenedByItsKeys) {
    for (const bool onAccount : {false, true}) {
        SCOPED_TRACE(onAccount ? "sold on the account" : "closed in cash");
        if (op_) op_.reset();
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        ASSERT_NO_FATAL_FAILURE(twoLines());
        ASSERT_TRUE(db().exec(
            "UPDATE OrdemServico SET Valor = 200, EmAberto = 0, Pago = ?, FormaPagto = ?, "
            "DataPagto = ? WHERE Codigo = ?",
            {onAccount ? 0 : 1, onAccount ? QString() : QStringLiteral("À VISTA"),
             PtBr::toDbDate(closed), kOrder}));
        qint64 sold = 0;
        if (onAccount) {
            sold = sale(20000, closed, closed.addDays(30));
            book(Books::Book::ContaFiado, closed, 20000, PostingTexts::accountDebit(kOrder),
                 kClient);
        } else {
            book(Books::Book::Caixa, closed, 20000, PostingTexts::cashSale(kOrder));
        }
        ASSERT_NO_FATAL_FAILURE(firstStart());
        const qint64 before = onAccount ? 0 : 20000;
        const auto saleAsks = [&] {
            return number("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM Fiados WHERE Codigo = ? "
                          "AND IFNULL(Pago, 0) = 0",
                          {sold});
        };
        struct Step {
            Qt::Key key;
            const char* what;
            const char* unit;
            qint64 price;
            const char* asked;
        };
        for (const Step& step : {Step{Qt::Key_Delete, "REVISAO", "", 10000, "0,00"},
                                 Step{Qt::Key_Insert, "MAO DE OBRA", "150", 15000,
                                      onAccount ? "50,00" : "0,00"}}) {
            SCOPED_TRACE(step.what);
            press(step.key, step.what, MsgResult::Yes, QString::fromLatin1(step.unit));
            op_->seen.clear();
            EXPECT_EQ(closedAgainInCash([this] { return why(); }).value_or(QString()), step.asked)
                << why();
            EXPECT_EQ(before + orderMoney() - givenBack() + saleAsks() + stillAsked(), step.price)
                << why();
            EXPECT_EQ(accountCents(), saleAsks()) << why();
            chained();
        }
    }
}

}  // namespace
