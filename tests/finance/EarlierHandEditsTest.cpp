// Hand edits on an earlier version's order after the first start: book rows
// of its settlements deleted or retyped in the cash book window, documents
// typed up or down in "Alterar" (with interest, over a part settled, over a
// raise), write-offs, and the order then settled, reopened or closed again.
// The books and the documents are read back with plain SQL: what came in for
// the order since the first start plus what is still asked never exceeds
// what its documents, as edited by hand, leave owed.
#include <QLabel>
#include <QTest>
#include <ostream>
#include <vector>

#include "closing/frmOSFormaPagto.h"
#include "finance/EarlierCounterFixture.h"
#include "finance/EarlierOrderMoney.h"
#include "finance/EarlierReclosingFixture.h"
#include "finance/frmMoviCaixa.h"
#include "finance/frmMoviFiadosConta.h"
#include "orders/frmOSAltera.h"
#include "orders/frmOSConsulta.h"
#include "platform/ListView.h"

// ==========================================================================
// Worked as a new operator works: book rows of an earlier order's settlements
// deleted or retyped by hand in the cash book window and the order then
// closed again; the client's account changed by hand before a sale of an
// earlier custom plan is marked; sales marked with and without their posting,
// un-marked and marked again. Every question is answered at its default and,
// where the story says, Sim or Não. After each action the books (Caixa,
// Banco1, Banco2, ContaFiado) and the documents are read back with plain SQL
// and the order's money is judged as a whole: what came in for the order
// since the first start plus what is still asked never exceeds what the
// earlier documents left owed, and ends equal to it once all is settled at
// the defaults.
namespace {

class EarlierBookRowsByHand : public EarlierCounter {
  protected:
    // The order of 200,00: a vehicle, two typed lines of 100,00; the cash
    // book and the client's account windows ready to open.
    void SetUp() override {
        EarlierCounter::SetUp();
        earlierOrder(closed, 100);
        Forms::registerForm("frmMoviCaixa", [] { return new frmMoviCaixa; });
        Forms::registerForm("frmMoviFiadosConta", [] { return new frmMoviFiadosConta; });
    }

    qint64 booklet(int n, qint64 cents) {
        return receivable(PostingTexts::bookletInstalment(kOrder, n), cents, closed, due, true);
    }

    // Where every book stood at the first start; the operator at the boxes,
    // who confirms a deletion and the closing and declines the print offer.
    void started() override {
        EarlierCounter::started();
        op_->answer("^Excluir o Registro", MsgResult::Yes);
        answerTheClosing();
    }

    // A row of the cash book changed by hand in the cash book window (the
    // administrator): deleted ("Excluir", answered Sim), or its amount typed
    // over in "Alterar" when `amount` is given.
    void handEditCashRow(qint64 row, const QString& amount = {}) {
        frmMoviCaixa* f = nullptr;
        ASSERT_NO_FATAL_FAILURE(selectInWindow("frmMoviCaixa", row, f));
        if (amount.isEmpty()) {
            ctl<QPushButton>(f, "btnExcluir")->click();
        } else {
            ctl<QPushButton>(f, "btnAlterar")->click();
            ctl<QLineEdit>(f, "txtValor")->setText(amount);
            ctl<QPushButton>(f, "btnAlterar")->click();
        }
        Forms::discardAll();
    }

    // The order closed again on the cash tab; what the closing showed it
    // charged.
    QString closeInCash() {
        return closedAgainInCash([this] { return said(); }).value_or(QString());
    }

    const QDate due = today.addDays(5);
};

// ---------------------------------------------------------------------------
// The cash-book row of an earlier remainder's settlement changed by hand.
// The order of 200,00 on two booklet instalments of 100,00; the earlier
// version settled 01 in part (40,00 into the cash book, a remainder of
// 60,00): 160,00 owed at the first start. The remainder is settled at the
// counter with Enter into the cash book (60,00 in); that cash row is then
// deleted by hand in the cash book window, or its 60,00 retyped as 50,00;
// 02 is settled with Enter (100,00 in). The order is reopened and closed
// again unchanged: the money the hand edit took out of the remainder's
// payment is asked again (60,00 or 10,00), as on a new file, and once the
// closing's cash comes in the order has brought its 160,00.
struct CashRowCase {
    const char* name;
    const char* retyped;  // nullptr: the row deleted
    qint64 lost;          // what the hand edit took out
};
const CashRowCase kCashRowCases[] = {{"Deleted", nullptr, 6000},
                                     {"RetypedLower", "50,00", 1000}};
void PrintTo(const CashRowCase& c, std::ostream* os) { *os << c.name; }

class EarlierCashRowByHand : public EarlierBookRowsByHand,
                             public ::testing::WithParamInterface<CashRowCase> {};

// Sound: the closing asks 60,00 or 10,00, as it does for a new file's
// payment, and the order ends at 160,00.
// The program once showed 0,00, the order ending at 100,00 or 150,00.
TEST_P(EarlierCashRowByHand, TheReclosingAsksWhatTheHandEditTookOut) {
    const CashRowCase& c = GetParam();
    const qint64 one = booklet(1, 10000);
    const qint64 two = booklet(2, 10000);
    const qint64 rest = settledInPart(one, 4000, partDay, Books::Book::Caixa);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_EQ(stillAsked(), 16000);

    settleFull(rest, today, true);
    Forms::discardAll();
    ASSERT_TRUE(paid("ContasReceber", rest)) << why();
    ASSERT_EQ(orderMoney(), 6000) << why();
    const qint64 row = number("SELECT MAX(Codigo) FROM Caixa");
    ASSERT_EQ(number("SELECT ROUND(Entrada * 100) FROM Caixa WHERE Codigo = ?", {row}), 6000);

    ASSERT_NO_FATAL_FAILURE(
        handEditCashRow(row, c.retyped ? QString::fromLatin1(c.retyped) : QString()));
    EXPECT_EQ(orderMoney(), 6000 - c.lost) << why();
    chained();

    EXPECT_EQ(settleWithEnter(two), "100,00");
    EXPECT_EQ(orderMoney(), 16000 - c.lost) << why();
    EXPECT_EQ(openReceivables(), 0) << why();

    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    const QString charged = closeInCash();
    EXPECT_EQ(charged, PtBr::money(c.lost / 100.0)) << why();
    EXPECT_EQ(orderMoney(), 16000) << why();
    EXPECT_EQ(stillAsked(), 0) << why();
    chained();
}

// The same, the order closed again with its labour line of 100,00 taken off
// (the order now 100,00): the books hold 140,00 (deleted) or 190,00 (typed
// down) for it, so the closing asks nothing and says 40,00 or 90,00 is to be
// given back, never the 100,00 the settled documents stand for.
TEST_P(EarlierCashRowByHand, ALowerReclosingGivesBackOnlyWhatTheBooksHold) {
    const CashRowCase& c = GetParam();
    const qint64 one = booklet(1, 10000);
    const qint64 two = booklet(2, 10000);
    const qint64 rest = settledInPart(one, 4000, partDay, Books::Book::Caixa);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    settleFull(rest, today, true);
    Forms::discardAll();
    const qint64 row = number("SELECT MAX(Codigo) FROM Caixa");
    ASSERT_NO_FATAL_FAILURE(
        handEditCashRow(row, c.retyped ? QString::fromLatin1(c.retyped) : QString()));
    EXPECT_EQ(settleWithEnter(two), "100,00");
    ASSERT_EQ(orderMoney(), 16000 - c.lost) << why();

    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = ?",
                          {kOrder, "MAO DE OBRA"}));
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 100 WHERE Codigo = ?", {kOrder}));
    EXPECT_EQ(closeInCash(), "0,00") << why();
    // The books' money for the order (40,00 before the first start, the rest
    // since) less the 100,00 it now charges.
    const qint64 back = 4000 + (16000 - c.lost) - 10000;
    EXPECT_TRUE(op_->saw(QStringLiteral("passam o total da O.S. em R\\$ %1 ")
                             .arg(PtBr::money(back / 100.0))
                             .toUtf8()
                             .constData()))
        << why();
    EXPECT_EQ(orderMoney(), 16000 - c.lost) << why();
    EXPECT_EQ(stillAsked(), 0) << why();
    chained();
}

// The same remainder settled into the cash book and its row changed by hand,
// then the remainder reopened at the counter ("P" on the paid row, the
// reversal's question at its default) and settled again with Enter. The
// reversal takes out no more than the payment's books still hold (0,00 or
// 50,00), so the order's money never goes below nothing since the first
// start, and once settled again it has brought the remainder's 60,00.
TEST_P(EarlierCashRowByHand, AReopeningAfterTheHandEditTakesOutOnlyWhatIsLeft) {
    const CashRowCase& c = GetParam();
    const qint64 one = booklet(1, 10000);
    booklet(2, 10000);
    const qint64 rest = settledInPart(one, 4000, partDay, Books::Book::Caixa);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settleFull(rest, today, true);
    Forms::discardAll();
    ASSERT_TRUE(paid("ContasReceber", rest)) << why();
    const qint64 row = number("SELECT MAX(Codigo) FROM Caixa");
    ASSERT_NO_FATAL_FAILURE(
        handEditCashRow(row, c.retyped ? QString::fromLatin1(c.retyped) : QString()));
    ASSERT_EQ(orderMoney(), 6000 - c.lost) << why();

    pressOnReceivable(rest);
    Forms::discardAll();
    ASSERT_FALSE(paid("ContasReceber", rest)) << why();
    EXPECT_GE(orderMoney(), 0) << why();
    EXPECT_FALSE(op_->saw("R\\$ 60,00\\)")) << "the reversal names money the books no longer hold: "
                                           << why();
    chained();

    EXPECT_EQ(settleWithEnter(rest), "60,00");
    EXPECT_TRUE(paid("ContasReceber", rest)) << why();
    EXPECT_EQ(orderMoney(), 6000) << why();
    chained();
}

// An earlier instalment cheque of 100,00 with its receivable, nothing
// settled before the first start (100,00 owed): cleared in the cheques
// window ("CHEQUE CÓD …" in the cash book, 100,00 in), that cash row deleted
// by hand in the cash book window, or (the retyping case) typed down to
// 40,00, un-cleared
// with the reversal's question at its default and cleared again. The
// reversal takes out no more than the cash book still holds of it, and once
// cleared again the order has brought the cheque's 100,00.
TEST_P(EarlierCashRowByHand, AChequeUnclearedAfterTheHandEditTakesOutOnlyWhatIsLeft) {
    const CashRowCase& c = GetParam();
    const qint64 cheque = add("Cheques", {{"CodOs", kOrder},
                                          {"Data", PtBr::toDbDate(closed)},
                                          {"Banco", "BANCO"},
                                          {"Numero", "101"},
                                          {"Valor", PtBr::fromCents(10000)},
                                          {"Vencimento", PtBr::toDbDate(due)},
                                          {"Pago", 0}});
    receivable(PostingTexts::instalmentCheque(cheque, kOrder, 1), 10000, closed, due, true);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    pressOnCheque(cheque);
    Forms::discardAll();
    ASSERT_TRUE(paid("Cheques", cheque)) << why();
    ASSERT_EQ(orderMoney(), 10000) << why();
    const qint64 row = number("SELECT MAX(Codigo) FROM Caixa");
    ASSERT_EQ(number("SELECT ROUND(Entrada * 100) FROM Caixa WHERE Codigo = ?", {row}), 10000);
    const qint64 lost = c.retyped ? 6000 : 10000;
    ASSERT_NO_FATAL_FAILURE(handEditCashRow(row, c.retyped ? QStringLiteral("40,00") : QString()));
    ASSERT_EQ(orderMoney(), 10000 - lost) << why();

    pressOnCheque(cheque);
    Forms::discardAll();
    ASSERT_FALSE(paid("Cheques", cheque)) << why();
    EXPECT_GE(orderMoney(), 0) << why();
    EXPECT_FALSE(op_->saw("R\\$ 100,00\\)")) << "the reversal names money the books no longer hold: "
                                            << why();
    chained();

    pressOnCheque(cheque);
    Forms::discardAll();
    EXPECT_TRUE(paid("Cheques", cheque)) << why();
    EXPECT_EQ(orderMoney(), 10000) << why();
    EXPECT_EQ(openReceivables(), 0) << why();
    chained();
}

INSTANTIATE_TEST_SUITE_P(Edits, EarlierCashRowByHand, ::testing::ValuesIn(kCashRowCases),
                         [](const ::testing::TestParamInfo<CashRowCase>& i) {
                             return std::string(i.param.name);
                         });

// ---------------------------------------------------------------------------
// An earlier custom plan's instalment of 100,00 on the client's account
// (sale, account debit, pending receivable), nothing settled before the
// first start: 100,00 owed and the account owes 100,00.

// Marked paid in O.S. Pendentes with "Lançar pagamento…" answered Não
// (nothing comes in; the marking credits the account, so it owes nothing),
// then marked unpaid again with the reversal's question at its default: the
// sale is open again, so the account owes its 100,00 again and the pending
// receivable asks it. Marked again, its posting answered Sim, the order
// brings 100,00 and the account owes nothing.
TEST_F(EarlierBookRowsByHand, ASaleMarkedWithNoPostingThenUnmarkedIsOwedAgain) {
    const PlanRow row = creditRow(10000, closed, 1);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_EQ(accountCents(), 10000);

    op_->answer("^Lançar pagamento", MsgResult::No);
    pressOnSale(row.sale);
    Forms::discardAll();
    ASSERT_TRUE(paid("Fiados", row.sale)) << why();
    EXPECT_EQ(orderMoney(), 0) << why();
    EXPECT_EQ(accountCents(), 0) << why();
    chained();

    pressOnSale(row.sale);
    Forms::discardAll();
    ASSERT_FALSE(paid("Fiados", row.sale)) << why();
    EXPECT_EQ(orderMoney(), 0) << why();
    EXPECT_EQ(accountCents(), 10000) << why();
    EXPECT_FALSE(paid("ContasReceber", row.pending)) << why();
    chained();

    op_->answer("^Lançar pagamento", MsgResult::Yes);
    pressOnSale(row.sale);
    Forms::discardAll();
    ASSERT_TRUE(paid("Fiados", row.sale)) << why();
    EXPECT_EQ(orderMoney(), 10000) << why();
    EXPECT_EQ(accountCents(), 0) << why();
    EXPECT_EQ(openReceivables(), 0) << why();
    chained();
}

// The account's debit of that instalment deleted by hand in the client's
// account window ("Excluir", answered Sim): the account owes nothing. The
// sale is then marked in O.S. Pendentes with its posting: 100,00 comes in
// and the account stays at nothing, never a credit of 100,00 for a debt it
// no longer held.
TEST_F(EarlierBookRowsByHand, MarkingASaleWhoseEarlierDebitWasDeletedByHandCreditsNothing) {
    const PlanRow row = creditRow(10000, closed, 1);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    CodRegistro = static_cast<qint32>(kClient);
    ModoAbertura = ModoNormal;
    auto* f = Forms::show<frmMoviFiadosConta>();
    ASSERT_NE(f, nullptr);
    ListView* l = ctl<ListView>(f, "Lista");
    int debit = 0;
    for (int i = 1; i <= l->count(); ++i)
        for (int col = 1; col <= 5; ++col)
            if (l->text(i, col) == "100,00") debit = i;
    ASSERT_GT(debit, 0);
    l->setSelectedIndex(debit);
    f->Lista_ItemClick(debit);
    ctl<QPushButton>(f, "btnExcluir")->click();
    Forms::discardAll();
    ASSERT_EQ(accountCents(), 0) << why();

    op_->answer("^Lançar pagamento", MsgResult::Yes);
    pressOnSale(row.sale);
    Forms::discardAll();
    ASSERT_TRUE(paid("Fiados", row.sale)) << why();
    EXPECT_EQ(orderMoney(), 10000) << why();
    EXPECT_EQ(accountCents(), 0) << why();
    EXPECT_EQ(openReceivables(), 0) << why();
    chained();
}

}  // namespace

// ==========================================================================
// The earlier version left an order of 200,00 on two booklet instalments of
// 100,00, nothing paid: after the first start the operator settles the first
// instalment in part with the amount typed over in the settling dialog, the
// order is reopened with a line added or taken off in the alteration window
// and closed again on the cash tab, and what is left is settled with Enter.
// Or it left two instalment cheques of 100,00: the first is cleared, the
// order closed again lower, and that cheque un-cleared and cleared again. The
// books and the documents are read back with plain SQL: the money that came
// in since the first start, less what the closing said to give back, plus
// what is still asked is what the order charges now.
namespace {

class EarlierTypedInPart : public EarlierCounter {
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
TEST_F(EarlierTypedInPart, APartTypedOverThenTheOrderClosedAgain) {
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
TEST_F(EarlierTypedInPart, AnEarlierChequeUnclearedAndClearedAgainBringsItsAmount) {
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

// ==========================================================================
// Orders of an earlier version's file, upgraded by the real first start and
// worked through the real windows (accounts, settling, pending orders,
// cheques, the order's reclosing), with every question at its default; the
// money of the order judged with plain SQL on the data file. Each case's
// comment tells the shape, then the sound figure the test holds the program
// to.
namespace {

class EarlierHandEdits : public EarlierReclosing {
  protected:
    // The labour line of the order set to `labour` reais (the order then
    // 50,00 + labour).
    void labourAt(int labour) {
        ASSERT_TRUE(db().exec("UPDATE OSPecas SET ValorUnit = ? WHERE CodOS = ? AND Descricao = ?",
                              {labour, kOrder, "MAO DE OBRA"}));
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = ? WHERE Codigo = ?",
                              {50 + labour, kOrder}));
    }

    // The order reopened in "Altera O.S." and closed again on its earlier
    // payments (the cash tab) after `change`; the amount the payment window
    // showed to pay.
    template <class Change>
    QString reclosed(Change change) {
        return reclosedAfter(change, AtTheReclosing::Deletion::AtItsDefault, false);
    }

    struct WriteOffCase {
        const char* name;
        int labour;
        bool firstSettled, allSettled;
        qint64 sound;
        const char* toGiveBack;
        bool byEarlierVersion = false;  // typed down before the upgrade
    };
    void writeOffThenReclosing(const WriteOffCase& c);

    // What the client owes on the account: its debits less its credits.
    qint64 owedOnAccount() {
        return number(
            "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - ROUND(IFNULL(Saida, 0) * 100)), "
            "0) FROM ContaFiado WHERE CodCliente = ?",
            {kClient});
    }
};

// ---------------------------------------------------------------------------
// An order of 100,00 closed by the earlier version on a booklet of two
// instalments of 50,00, both open. Closed again twice for less (the labour
// from 50,00 to 20,00, then to 10,00), every open instalment settled at the
// defaults: what comes in is what the order charges at the last closing
// (60,00); a second reclosing charging the same as the first (70,00, 70,00)
// lowers nothing more.
TEST_F(EarlierHandEdits, TwoReclosingsForLessOfAnEarlierBookletBringWhatTheLastCharges) {
    struct Case {
        const char* name;
        int first, second;
        qint64 sound;
    };
    for (const Case& c : {Case{"70,00 then 70,00", 20, 20, 7000},
                          Case{"70,00 then 60,00", 20, 10, 6000}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        closingSaid_.clear();
        labourAt(50);
        bookletOf50(1);
        bookletOf50(2);
        ASSERT_NO_FATAL_FAILURE(firstStart());
        EXPECT_EQ(reclosed([&] { labourAt(c.first); }), "0,00");
        EXPECT_EQ(reclosed([&] { labourAt(c.second); }), "0,00");
        settleAllOpen();
        SCOPED_TRACE("the reclosings' boxes: " + closingSaid_.toStdString());
        judge("every open instalment settled at the defaults", c.sound);
    }
}

// The same booklet (two instalments of 50,00 open); after the first start
// instalment 01 typed down to 45,00 in "Alterar" (5,00 forgiven; or typed
// down by the earlier version before it), then the order closed again, and
// every instalment still open settled at the defaults.
void EarlierHandEdits::writeOffThenReclosing(const WriteOffCase& c) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
    closingSaid_.clear();
    labourAt(50);
    const qint64 one = bookletOf50(1);
    const qint64 two = bookletOf50(2);
    if (c.byEarlierVersion) {
        ASSERT_NO_FATAL_FAILURE(typedOver(one, 4500));
    }
    ASSERT_NO_FATAL_FAILURE(firstStart());
    if (!c.byEarlierVersion) {
        ASSERT_NO_FATAL_FAILURE(alterAmount(one, "45,00"));
    }
    if (c.firstSettled) settle(one);
    if (c.allSettled) settle(two);
    EXPECT_EQ(reclosed([&] { labourAt(c.labour); }), "0,00");
    settleAllOpen();
    SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
    judge("every open instalment settled at the defaults", c.sound);
    if (c.toGiveBack) {
        EXPECT_TRUE(closingSaid_.contains(QString::fromUtf8(c.toGiveBack)));
    }
}

// Checked and sound: closed again unchanged, the reclosing lowers nothing
// and 95,00 comes in; with both instalments settled first (95,00) and the
// order closed again for 70,00 (the labour to 20,00), 25,00 is named to be
// given back: the client pays what the order now charges, the write-off
// never counted as money received. The same when the earlier version typed
// 01 down before the upgrade.
TEST_F(EarlierHandEdits, AWriteOffTypedAfterTheUpgradeIsNeverMoneyToGiveBack) {
    for (const WriteOffCase& c :
         {WriteOffCase{"closed again unchanged", 50, false, false, 9500, nullptr},
          WriteOffCase{"closed again for 70,00, both settled first", 20, true, true, 9500,
                       "R$ 25,00"},
          WriteOffCase{"typed down by the earlier version, both settled first", 20, true, true,
                       9500, "R$ 25,00", true}})
        ASSERT_NO_FATAL_FAILURE(writeOffThenReclosing(c));
}

// ---------------------------------------------------------------------------
// The same shape with the documents still open at the reclosing for 70,00:
// both instalments open (45,00 and 50,00), or 01's 45,00 settled first, or
// both open with 01 typed down by the earlier version before the upgrade. The
// reclosing counts the earlier documents as settling at least the order's
// total at the upgrade (100,00, the 5,00 forgiven counted as settled); had it
// cut the whole 30,00 off what stays open, 65,00 would come in in all: the
// write-off taken off twice, and the price hanging on whether the money had
// come in (both settled first, 25,00 is given back and the client pays
// 70,00, the test above). A new file's reclosing takes an
// open document's write-off off the excess first
// (ADocumentTypedDownAndLeftOpenAsksWhatTheOrderNowCharges), and an earlier
// cheque's receivable typed down leaves the write-off out of what is given
// back (AnEarlierChequesWriteOffIsLeftOutOfWhatAReclosingGivesBack, the
// client pays 70,00); the closing leaves earlier booklets out of that.
// Sound: 70,00 in all, what the order now charges, in every case.
// The program once cut the whole 30,00 off what stayed open ("ainda têm R$
// 65,00 em aberto ... reduzidos em R$ 30,00"): 65,00 came in in all.
TEST_F(EarlierHandEdits, AWriteOffTypedAfterTheUpgradeIsTakenOffOnceAtAReclosing) {
    for (const WriteOffCase& c :
         {WriteOffCase{"closed again for 70,00, both open", 20, false, false, 7000, nullptr},
          WriteOffCase{"closed again for 70,00, 01 settled first", 20, true, false, 7000,
                       nullptr},
          WriteOffCase{"typed down by the earlier version, both open", 20, false, false, 7000,
                       nullptr, true}})
        ASSERT_NO_FATAL_FAILURE(writeOffThenReclosing(c));
}

// ---------------------------------------------------------------------------
// The same booklet (two instalments of 50,00 open); after the first start
// instalment 01 is raised to 60,00 in "Alterar" (10,00 more owed, paying for
// no item). The order closed again for 70,00 (the labour to 20,00): the
// raise is owed all the same, so what comes in is what the order now
// charges and the raise, 80,00, whether 01's 60,00 came in before the
// reclosing or not.
TEST_F(EarlierHandEdits, ARaiseTypedAfterTheUpgradeIsOwedAfterAReclosingForLess) {
    for (const bool firstSettled : {false, true}) {
        SCOPED_TRACE(firstSettled ? "01 settled first" : "both open");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        closingSaid_.clear();
        labourAt(50);
        const qint64 one = bookletOf50(1);
        bookletOf50(2);
        ASSERT_NO_FATAL_FAILURE(firstStart());
        ASSERT_NO_FATAL_FAILURE(alterAmount(one, "60,00"));
        if (firstSettled) settle(one);
        EXPECT_EQ(reclosed([&] { labourAt(20); }), "0,00");
        settleAllOpen();
        SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
        judge("every open instalment settled at the defaults", 8000);
    }
}

// ---------------------------------------------------------------------------
// The same booklet; the earlier version settled 01 in part, 20,00 into the
// cash book, leaving a remainder of 30,00; after the first start the
// remainder is deleted (30,00 forgiven). The order closed again for 70,00
// (the labour to 20,00), and 02 settled at the defaults. The client pays
// what the order now charges: 20,00 came in before, so 50,00 comes in now
// (the forgiven 30,00 is part of the excess, as a write-off typed by hand).
// Sound: 50,00.
// The program once counted the earlier documents as settling the order's
// whole total at the upgrade (100,00, the forgiven 30,00 as settled) and cut
// the whole 30,00 off 02 ("ainda têm R$ 20,00 em aberto"): 20,00 came in, the
// client paid 40,00 for an order of 70,00.
TEST_F(EarlierHandEdits, ARemainderForgivenAfterTheUpgradeIsTakenOffOnceAtAReclosing) {
    labourAt(50);
    const qint64 one = bookletOf50(1);
    bookletOf50(2);
    const qint64 rest = settledInPart(one, 2000, partDay, Books::Book::Caixa, today.addDays(5));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(deleteReceivable(rest));
    EXPECT_EQ(reclosed([&] { labourAt(20); }), "0,00");
    settleAllOpen();
    SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
    judge("02 settled at the defaults", 5000);
}

// ---------------------------------------------------------------------------
// A custom plan's row of the order sold by the earlier version on the
// client's account (the sale of 100,00, the account's debit and the pending
// receivable), all open. After the first start "P" on the sale in O.S.
// Pendentes marks it paid (its money posted), "P" again marks it unpaid
// (the reversal answered Yes, its default, or No), and "P" a third time
// marks it paid again. What came in is the sale's 100,00 and the client's
// account owes nothing: never a credit for money that did not come in.
TEST_F(EarlierHandEdits, AnEarlierSaleMarkedUnmarkedAndMarkedAgainCreditsTheAccountOnce) {
    for (const bool reversed : {true, false}) {
        SCOPED_TRACE(reversed ? "the reversal answered Yes" : "the reversal answered No");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        const PlanRow row = creditRow(10000, closed);
        ASSERT_NO_FATAL_FAILURE(firstStart());
        ASSERT_EQ(owedOnAccount(), 10000);
        pressOnSale(row.sale);
        Forms::discardAll();
        ASSERT_TRUE(paid("Fiados", row.sale)) << op_->said().toStdString();
        if (!reversed) op_->answer("estorno", MsgResult::No);
        pressOnSale(row.sale);
        Forms::discardAll();
        ASSERT_FALSE(paid("Fiados", row.sale)) << op_->said().toStdString();
        pressOnSale(row.sale);
        Forms::discardAll();
        ASSERT_TRUE(paid("Fiados", row.sale)) << op_->said().toStdString();
        judge("marked, unmarked and marked again", 10000);
        EXPECT_EQ(owedOnAccount(), 0) << op_->said().toStdString() << "\n"
                                      << rowsDump().toStdString();
    }
}

// ---------------------------------------------------------------------------
// A custom plan's row of 100,00 sold by the earlier version on the client's
// account (sale, debit, pending receivable); the earlier version settled
// the pending receivable in part, 40,00 into the cash book, leaving a
// remainder of 60,00. After the first start the remainder is typed down to
// 50,00 in "Alterar" (10,00 forgiven) and the order closed again for 70,00
// (the labour to 20,00); then the remainder settled and the sale marked at
// the defaults. The client pays what the order now charges: 40,00 came in
// before, so 30,00 comes in now (the forgiven 10,00 part of the excess).
// Sound: 30,00.
// The program once cut the whole 30,00 off the remainder ("ainda têm R$ 20,00
// em aberto ... reduzidos em R$ 30,00"), so 20,00 came in: the client paid
// 60,00 for an order of 70,00, the write-off taken off twice.
TEST_F(EarlierHandEdits, AnEarlierSaleWithARemainderTypedDownClosedAgainForLess) {
    labourAt(50);
    const PlanRow row = creditRow(10000, closed, 1, today.addDays(5));
    const qint64 rest =
        settledInPart(row.pending, 4000, partDay, Books::Book::Caixa, today.addDays(5));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(alterAmount(rest, "50,00"));
    EXPECT_EQ(reclosed([&] { labourAt(20); }), "0,00");
    op_.emplace();
    if (!paid("ContasReceber", rest)) settle(rest);
    if (!paid("Fiados", row.sale)) {
        pressOnSale(row.sale);
        Forms::discardAll();
    }
    SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
    judge("the remainder settled and the sale marked at the defaults", 3000);
}

// ---------------------------------------------------------------------------
// The same booklet (two instalments of 50,00 open); after the first start
// instalment 01 is typed down to 45,00 in "Alterar" (5,00 forgiven) and
// settled; then reopened ("P" on it, "Reabrir a conta?" Sim), the reversal
// answered Yes (its default) or No, and settled again, and 02 settled: the
// write-off stays written off, so 95,00 is in the books in the end.
TEST_F(EarlierHandEdits, AWriteOffTypedAfterTheUpgradeStaysWrittenOffWhenReopened) {
    for (const bool reversed : {true, false}) {
        SCOPED_TRACE(reversed ? "the reversal answered Yes" : "the reversal answered No");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        labourAt(50);
        const qint64 one = bookletOf50(1);
        const qint64 two = bookletOf50(2);
        ASSERT_NO_FATAL_FAILURE(firstStart());
        ASSERT_NO_FATAL_FAILURE(alterAmount(one, "45,00"));
        settle(one);
        ASSERT_TRUE(paid("ContasReceber", one));
        op_->answer("estorno", reversed ? MsgResult::Yes : MsgResult::No);
        pressOnReceivable(one);
        Forms::discardAll();
        ASSERT_FALSE(paid("ContasReceber", one)) << op_->said().toStdString();
        ASSERT_TRUE(op_->saw("estorno")) << op_->said().toStdString();
        settle(one);
        settle(two);
        judge("01 reopened and settled again, 02 settled", 9500);
        EXPECT_EQ(number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {one}),
                  4500);
    }
}

// ---------------------------------------------------------------------------
// The same booklet (two instalments of 50,00 open), a hand edit after the
// first start, then the order reopened and an item of 20,00 added (the
// order 120,00): the payment window asks the 20,00 the item adds, whatever
// the edit (a raise pays for no item, a write-off stays written off), and
// whether the edited instalment's money came in first or not.
TEST_F(EarlierHandEdits, AnItemAddedAfterAHandEditOfAnEarlierBookletIsChargedOnce) {
    struct Case {
        const char* name;
        const char* typed;  // 01's amount typed over, or none
        bool settledFirst, partForgiven;
    };
    for (const Case& c : {Case{"01 raised to 60,00", "60,00", false, false},
                          Case{"01 raised to 60,00 and settled", "60,00", true, false},
                          Case{"01 typed down to 45,00", "45,00", false, false},
                          Case{"01 typed down to 45,00 and settled", "45,00", true, false},
                          Case{"01's remainder forgiven", nullptr, false, true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = ?",
                              {kOrder, "ALINHAMENTO"}));
        labourAt(50);
        const qint64 one = bookletOf50(1);
        bookletOf50(2);
        const qint64 rest =
            c.partForgiven ? settledInPart(one, 2000, partDay, Books::Book::Caixa) : 0;
        ASSERT_NO_FATAL_FAILURE(firstStart());
        if (c.typed) {
            ASSERT_NO_FATAL_FAILURE(alterAmount(one, c.typed));
        }
        if (c.settledFirst) settle(one);
        if (rest) {
            ASSERT_NO_FATAL_FAILURE(deleteReceivable(rest));
        }
        op_.reset();
        {
            AtTheReclosing closing;
            ASSERT_NO_FATAL_FAILURE(reopenOrder());
            add("OSPecas", {{"CodOS", kOrder},
                            {"CodPeca", 0},
                            {"Quantidade", 1},
                            {"Descricao", "ALINHAMENTO"},
                            {"ValorUnit", 20.0},
                            {"PSA", "A"}});
            ASSERT_TRUE(
                db().exec("UPDATE OrdemServico SET Valor = 120 WHERE Codigo = ?", {kOrder}));
            frmOSFormaPagto* pay = handOver();
            ASSERT_NE(pay, nullptr);
            EXPECT_EQ(ctl<QLabel>(pay, "lblValor")->text(), "20,00")
                << closing.said().toStdString();
            Forms::discardAll();
        }
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET EmAberto = 0 WHERE Codigo = ?", {kOrder}));
    }
}

// ---------------------------------------------------------------------------
// The order of 100,00 closed by the earlier version on one instalment cheque
// of 100,00 with its receivable ("CHEQUE CÓD …/0012-01"), both open; after
// the first start the receivable is typed down to 90,00 in "Alterar" (10,00
// forgiven), the order closed again for 70,00 (the labour to 20,00), then
// the cheque cleared and whatever stays open settled at the defaults.
// Checked and sound: the cheque stays as given, so the reclosing names the
// 20,00 it holds above the order's charge, the write-off left out ("… passam
// o total da O.S. em R$ 20,00 … valor a devolver"), and clearing it brings
// the 90,00 it stands for: the client pays 70,00, what the order now charges.
TEST_F(EarlierHandEdits, AnEarlierChequesWriteOffIsLeftOutOfWhatAReclosingGivesBack) {
    labourAt(50);
    const auto [cheque, r] = instalmentCheque(10000, 1, 10);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(alterAmount(r, "90,00"));
    EXPECT_EQ(reclosed([&] { labourAt(20); }), "0,00");
    op_.emplace();
    pressOnCheque(cheque);
    Forms::discardAll();
    settleAllOpen();
    SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
    judge("the cheque cleared and what stays open settled at the defaults", 9000);
    EXPECT_TRUE(closingSaid_.contains(QStringLiteral("em R$ 20,00")));
    EXPECT_TRUE(paid("Cheques", cheque));
    EXPECT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0"), 0);
}

// ---------------------------------------------------------------------------
// The order of 100,00 closed by the earlier version on one instalment cheque
// of 100,00 whose receivable was written twice (two "CHEQUE CÓD …/0012-01"
// rows of 100,00), all open. After the first start the first receivable is
// settled in part (30,00, its remainder of 70,00 due in ten days), then the
// copy and the remainder settled in either order, and the cheque cleared,
// every question at its default. Checked and sound: the copy's settlement,
// whose payment holds only what the first receivable brought under its own
// code, is bounded by the order: 100,00 comes in, once.
TEST_F(EarlierHandEdits, AChequesReceivableWrittenTwiceBesideAPartBringsTheChequeOnce) {
    for (const bool copyFirst : {true, false}) {
        SCOPED_TRACE(copyFirst ? "the copy settled before the remainder"
                               : "the remainder settled before the copy");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        labourAt(50);
        const auto [cheque, first] = instalmentCheque(10000, 1, 10);
        const QString text = PostingTexts::instalmentCheque(cheque, kOrder, 1);
        const qint64 copy = receivable(text, 10000, closed, today.addDays(10), true);
        ASSERT_NO_FATAL_FAILURE(firstStart());
        const qint64 rest = settlePart(first, QStringLiteral("30,00"));
        Forms::discardAll();
        ASSERT_GT(rest, 0) << op_->said().toStdString();
        for (const qint64 code : copyFirst ? std::vector<qint64>{copy, rest}
                                           : std::vector<qint64>{rest, copy})
            if (!paid("ContasReceber", code)) settle(code);
        if (!paid("Cheques", cheque)) {
            pressOnCheque(cheque);
            Forms::discardAll();
        }
        judge("the copy, the remainder and the cheque at the defaults", 10000);
    }
}

}  // namespace

// ==========================================================================
// Earlier orders with windows left open, amounts typed over with interest and
// orders closed again in this program: built row by row as the earlier
// version wrote them, upgraded by the real first start, worked through the
// real windows, and judged by the books read back with plain SQL.
namespace {

class EarlierTypedWithInterest : public EarlierOrderMoney {
  protected:
    void SetUp() override {
        EarlierOrderMoney::SetUp();
        Forms::registerForm("frmOSConsulta", [] { return new frmOSConsulta; });
        Forms::registerForm("frmOSFormaPagto", [] { return new frmOSFormaPagto; });
        Forms::registerForm("frmOSAltera", [] { return new frmOSAltera; });
    }

    // The order as its closing left it: one line of `cents`, a vehicle, its
    // days.
    void orderOf(qint64 cents) {
        const qint64 vehicle = add("Veiculos", {{"CodCliente", kClient},
                                                {"MarcaModelo", "VW GOL"},
                                                {"Ano", "2010"},
                                                {"Placas", "ABC1234"}});
        add("OSPecas", {{"CodOS", kOrder},
                        {"CodPeca", 0},
                        {"Quantidade", 1},
                        {"Descricao", "REVISAO"},
                        {"ValorUnit", PtBr::fromCents(cents)},
                        {"PSA", "A"}});
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET CodVeiculo = ?, DataIn = ?, DataOut = ?, "
                              "KM = '1000', Valor = ? WHERE Codigo = ?",
                              {vehicle, PtBr::toDbDate(closed), PtBr::toDbDate(closed),
                               PtBr::fromCents(cents), kOrder}));
    }
    // "Altera O.S.": the order reopened.
    void reopenOrder() {
        auto* w = Forms::show<frmOSAltera>();
        ASSERT_NE(w, nullptr);
        ctl<QLineEdit>(w, "txtCodOS")->setText(QString::number(kOrder));
        ctl<QPushButton>(w, "btnIncluir")->setEnabled(true);
        w->txtCodOS_LostFocus();
        ctl<QPushButton>(w, "btnIncluir")->setEnabled(true);
        ctl<QRadioButton>(w, "optSim2")->setChecked(true);
        ctl<QPushButton>(w, "btnIncluir")->click();
        w->unload();
        ASSERT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 1)
            << op_->said().toStdString();
    }
    // A line of `cents` added to the reopened order.
    void itemAdded(qint64 cents) {
        add("OSPecas", {{"CodOS", kOrder},
                        {"CodPeca", 0},
                        {"Quantidade", 1},
                        {"Descricao", "ALINHAMENTO"},
                        {"ValorUnit", PtBr::fromCents(cents)},
                        {"PSA", "A"}});
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = ROUND(Valor + ?, 2) WHERE Codigo = ?",
                              {PtBr::fromCents(cents), kOrder}));
    }
    // "Fechar" in the orders' query, the order picked: its closing window.
    frmOSFormaPagto* handOver() {
        ModoAbertura = ModoFechaOS;
        auto* query = Forms::show<frmOSConsulta>();
        EXPECT_NE(query, nullptr);
        if (!query) return nullptr;
        auto* list = ctl<ListView>(query, "Lista");
        for (int i = 1; i <= list->count(); ++i)
            if (list->text(i) == PtBr::code(kOrder)) {
                const QRect r = list->visualRect(list->model()->index(i - 1, 0));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
            }
        ctl<QPushButton>(query, "btnFechar")->click();
        return Forms::find<frmOSFormaPagto>();
    }
    // Closed again on a booklet of `count` instalments ([Config] Juros
    // 0,05); the new receivables, in order.
    std::vector<qint64> closeOnBooklet(int count) {
        EXPECT_TRUE(WriteIni("Config", "Juros", "0,05"));
        op_->answer("^Imprime", MsgResult::No);
        const qint64 last = number("SELECT IFNULL(MAX(Codigo), 0) FROM ContasReceber");
        frmOSFormaPagto* pay = handOver();
        EXPECT_NE(pay, nullptr);
        if (!pay) return {};
        ctl<QTabWidget>(pay, "tabPagto")->setCurrentIndex(2);
        QCoreApplication::processEvents();
        for (int i = 1; i < count; ++i)
            QTest::mouseClick(ctl<QPushButton>(pay, "btnParcelasAdd_2"), Qt::LeftButton);
        QTest::mouseClick(ctl<QPushButton>(pay, "btnFechar_2"), Qt::LeftButton);
        QCoreApplication::processEvents();
        Forms::discardAll();
        EXPECT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 0)
            << op_->said().toStdString();
        std::vector<qint64> out;
        for (const QVariantList& r :
             db().rows("SELECT Codigo FROM ContasReceber WHERE Codigo > ? ORDER BY Codigo", {last}))
            out.push_back(r.front().toLongLong());
        return out;
    }
    // Closed again in cash; what the closing asks, as shown.
    QString closeInCash() {
        op_->answer("^Imprime", MsgResult::No);
        frmOSFormaPagto* pay = handOver();
        EXPECT_NE(pay, nullptr);
        if (!pay) return {};
        const QString asked = ctl<QLabel>(pay, "lblValor")->text();
        ctl<QTabWidget>(pay, "tabPagto")->setCurrentIndex(0);
        QCoreApplication::processEvents();
        QTest::mouseClick(ctl<QPushButton>(pay, "btnFechar_0"), Qt::LeftButton);
        QCoreApplication::processEvents();
        Forms::discardAll();
        EXPECT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 0)
            << op_->said().toStdString();
        return asked;
    }
};

// A raise typed by hand is owed, yet a reclosing once counted it as paying
// for the order's items. One booklet instalment of 100,00, settled in part by the
// earlier version (40,00 into the cash book): its remainder of 60,00 is typed
// over to 66,00 in "Alterar" (the interest of paying late). The order
// reopened, a line of 20,00 added, closed again in cash: the closing asks
// 14,00, the item less the raise (sound: 20,00, the item; the raise stays
// owed on its receivable). Settled after, the remainder brings 66,00: 80,00
// in all for 86,00 owed.
TEST_F(EarlierTypedWithInterest, ARaiseTypedOverIsNotTakenFromWhatAReclosingCharges) {
    ASSERT_NO_FATAL_FAILURE(orderOf(10000));
    const qint64 first = receivable(PostingTexts::bookletInstalment(kOrder, 1), 10000, closed,
                                    today.addDays(-30), true);
    const qint64 rest = settledInPart(first, 4000, partDay, Books::Book::Caixa);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(typeOver(rest, QStringLiteral("66,00")));
    judge("the remainder typed over", 0);

    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    ASSERT_NO_FATAL_FAILURE(itemAdded(2000));
    EXPECT_EQ(closeInCash(), QStringLiteral("20,00")) << op_->said().toStdString();
    judge("closed again in cash with an item of 20,00", 2000);
    settle(rest);
    judge("the remainder settled", 8600);
}

// A reclosing once counted an instalment written twice as two documents. Two
// booklet instalments of 100,00 (200,00), the second written twice by the
// earlier version (a second click on its save), then settled in part for
// 25,00 with no book ticked, its remainder of 75,00 left open. The order owes
// 175,00 at the first start. Reopened, a line of 14,00 added and closed again
// in cash, it charges 14,00 (189,00 owed), yet the closing reads 275,00 open
// on 214,00 and lowers the open documents by 86,00 (the remainder to nothing,
// the copy to 89,00) and the order's figure with them: every row then settled
// at the defaults brings 89,00 (sound: 189,00).
TEST_F(EarlierTypedWithInterest, AnInstalmentWrittenTwiceIsNotLoweredByAReclosingThatChargesMore) {
    ASSERT_NO_FATAL_FAILURE(orderOf(20000));
    receivable(PostingTexts::bookletInstalment(kOrder, 1), 10000, closed, today.addDays(3), true);
    const qint64 second = receivable(PostingTexts::bookletInstalment(kOrder, 2), 10000, closed,
                                     today.addDays(4), true);
    receivable(PostingTexts::bookletInstalment(kOrder, 2), 10000, closed, today.addDays(4), false);
    settledInPart(second, 2500, partDay, std::nullopt);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    ASSERT_NO_FATAL_FAILURE(itemAdded(1400));
    closeInCash();
    const qint64 owed = 21400 - 2500;
    const qint64 afterClosing = orderMoney();
    const qint64 open = number("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM ContasReceber WHERE "
                         "IFNULL(Pago, 0) = 0");
    EXPECT_GE(afterClosing + open, owed) << "closed again: " << op_->said().toStdString() << "\n"
                                         << rowsDump().toStdString();
    for (const QVariantList& r :
         db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo"))
        settle(r.front().toLongLong());
    judge("every row settled at the defaults", owed);
}

// A raise typed over on an earlier instalment's receivable was once lost when
// the other side of the instalment settled it. One instalment cheque of
// 100,00 with its receivable ("CHEQUE CÓD …-01"), nothing settled; the
// receivable typed over to 101,00 in "Alterar" (the interest of paying late),
// which the order then owes; the cheque cleared in the cheques window, its
// posting taken: it brings 100,00 and marks the receivable paid (sound:
// 101,00, a raise is owed whichever side is recorded).
TEST_F(EarlierTypedWithInterest, ClearingTheChequeOfARaisedReceivableBringsTheRaise) {
    ASSERT_NO_FATAL_FAILURE(orderOf(10000));
    const qint64 cheque = add("Cheques", {{"CodOs", kOrder},
                                          {"Data", PtBr::toDbDate(closed)},
                                          {"Banco", "BANCO"},
                                          {"Numero", "101"},
                                          {"Valor", PtBr::fromCents(10000)},
                                          {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                                          {"Pago", 0}});
    const qint64 r = receivable(PostingTexts::instalmentCheque(cheque, kOrder, 1), 10000, closed,
                                today.addDays(5), true);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(typeOver(r, QStringLiteral("101,00")));

    pressOnCheque(cheque);
    Forms::discardAll();
    ASSERT_TRUE(paid("Cheques", cheque)) << op_->said().toStdString();
    judge("the cheque cleared", 10100);
    EXPECT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0"), 0);
}

// A settlement told "Este pagamento já foi lançado …", naming another
// instalment's settlement, after that instalment's cheque was cleared while
// the dialog was open, would be wrong: such a notice is the clearing's own
// (true of that cheque), never the save's. Four
// instalment cheques of 100,00 with their receivables, nothing settled; the
// fourth and second receivables settled into Banco 02, the second's cheque
// then cleared (nothing more to bring), and the first receivable settled
// into the cash book, its dialog filled before the clearing or after. The
// first's 100,00 comes in, and the save says nothing of money posted.
struct NoticeCase {
    bool chequeNamesAnotherOrder;  // the second cheque's own row names order 0094
    bool dialogFilledFirst;        // the first's dialog open across the clearing
    const char* name;
};
class NoticeOfAnotherInstalment : public EarlierTypedWithInterest,
                                  public ::testing::WithParamInterface<NoticeCase> {};
TEST_P(NoticeOfAnotherInstalment, IsNotGivenForAReceivableOfItsOwn) {
    const NoticeCase& t = GetParam();
    ASSERT_NO_FATAL_FAILURE(orderOf(40000));
    qint64 cheques[4] = {0, 0, 0, 0}, receivables[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        cheques[i] = add("Cheques", {{"CodOs", i == 1 && t.chequeNamesAnotherOrder ? 94 : kOrder},
                                     {"Data", PtBr::toDbDate(closed)},
                                     {"Banco", "BANCO"},
                                     {"Numero", QString::number(101 + i)},
                                     {"Valor", PtBr::fromCents(10000)},
                                     {"Vencimento", PtBr::toDbDate(today.addDays(5 + i))},
                                     {"Pago", 0}});
        receivables[i] = receivable(PostingTexts::instalmentCheque(cheques[i], kOrder, i + 1),
                                    10000, closed, today.addDays(5 + i), true);
    }
    ASSERT_NO_FATAL_FAILURE(firstStart());
    frmMoviContasPRBaixa* d = nullptr;
    for (int i : {3, 1}) {
        d = openSettling(receivables[i]);
        ASSERT_NE(d, nullptr);
        type(d, "txtVencimento", PtBr::date(today.addDays(i == 3 ? -45 : -40)));
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
        ctl<QRadioButton>(d, "optBanco2")->setChecked(true);
        click(d, "btnSalvar");
        Forms::discardAll();
    }
    judge("the fourth and second receivables settled", 20000);

    const auto clearSecond = [this, &cheques] {
        pressOnCheque(cheques[1]);
        Forms::discardAll();
    };
    if (!t.dialogFilledFirst) clearSecond();
    d = openSettling(receivables[0]);
    ASSERT_NE(d, nullptr);
    // (A day before the other settlements.)
    type(d, "txtVencimento", PtBr::date(today.addDays(-46)));
    ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
    ctl<QRadioButton>(d, "optCaixa")->setChecked(true);
    if (t.dialogFilledFirst) {
        // (The accounts window the dialog came from stays; the cheques
        // window opens beside it.)
        pressOnCheque(cheques[1]);
        if (auto* cheques = Forms::find("frmMoviCheques")) cheques->unload();
    }
    judge("the second cheque cleared", 20000);
    op_->seen.clear();
    click(d, "btnSalvar");
    Forms::discardAll();
    judge("the first receivable settled", 30000);
    EXPECT_FALSE(op_->saw("já foi lançado")) << op_->said().toStdString();
}
const NoticeCase kNoticeCases[] = {{false, false, "ClearedBefore"},
                                   {false, true, "ClearedWhileTheDialogIsOpen"},
                                   {true, false, "ChequeOfAnotherOrderClearedBefore"},
                                   {true, true, "ChequeOfAnotherOrderClearedWhileTheDialogIsOpen"}};
void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }
INSTANTIATE_TEST_SUITE_P(Cases, NoticeOfAnotherInstalment, ::testing::ValuesIn(kNoticeCases),
                         [](const ::testing::TestParamInfo<NoticeCase>& i) {
                             return std::string(i.param.name);
                         });

// The same on a sale's side: a custom plan's instalment of
// 28,00 on the client's account (the sale, its account debit and its pending
// receivable, nothing settled); the pending receivable typed over to 30,24;
// the sale marked paid in O.S. Pendentes, its posting taken: it brings 28,00
// and marks the receivable paid (sound: 30,24).
TEST_F(EarlierTypedWithInterest, MarkingTheSaleOfARaisedReceivableBringsTheRaise) {
    ASSERT_NO_FATAL_FAILURE(orderOf(2800));
    const PlanRow row = creditRow(2800, closed, 1, today.addDays(5));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(typeOver(row.pending, QStringLiteral("30,24")));

    pressOnSale(row.sale);
    Forms::discardAll();
    ASSERT_TRUE(paid("Fiados", row.sale)) << op_->said().toStdString();
    judge("the sale marked", 3024);
}

// After a raise typed over on an earlier document, reopening a receivable of
// a reclosing lowers its remainder. One booklet instalment of 100,00, settled
// in part by the earlier version (10,00 into the cash book): its remainder of
// 90,00 is open. The order reopened, a line of 48,00 added, closed again on a
// booklet of two at 5% (25,20 each); then the earlier remainder typed over to
// 97,20 in "Alterar" (the interest of paying late: owed too). The first new
// instalment settled in part for 0,10 leaves 25,10 open; reopened without its
// reversal, its remainder falls to 17,79 (sound: it stays 25,10). Every row
// then settled at the defaults brings 140,29 in all (sound: 147,60, the
// raised remainder and the booklet's 50,40, the 0,10 once).
TEST_F(EarlierTypedWithInterest, ARaiseOnAnEarlierRemainderLeavesTheReclosingsInstalmentsAlone) {
    ASSERT_NO_FATAL_FAILURE(orderOf(10000));
    const qint64 first = receivable(PostingTexts::bookletInstalment(kOrder, 1), 10000, closed,
                                    today.addDays(-30), true);
    const qint64 earlierRest = settledInPart(first, 1000, partDay, Books::Book::Caixa);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    ASSERT_NO_FATAL_FAILURE(itemAdded(4800));
    const std::vector<qint64> fresh = closeOnBooklet(2);
    ASSERT_EQ(fresh.size(), 2u) << rowsDump().toStdString();
    ASSERT_EQ(number("SELECT SUM(ROUND(Valor * 100)) FROM ContasReceber WHERE Codigo > ?",
                     {earlierRest}),
              5040);
    // (Their due dates brought into the accounts window's days.)
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Vencimento = ? WHERE Codigo > ?",
                          {PtBr::toDbDate(today.addDays(3)), earlierRest}));
    ASSERT_NO_FATAL_FAILURE(typeOver(earlierRest, QStringLiteral("97,20")));

    const qint64 rest = settlePart(fresh[0], QStringLiteral("0,10"));
    Forms::discardAll();
    ASSERT_GT(rest, 0) << op_->said().toStdString();
    EXPECT_EQ(number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {rest}), 2510)
        << "settled in part\n" << rowsDump().toStdString();
    judge("the first new instalment settled in part", 10);
    op_->answer("estorno", MsgResult::No);
    pressOnReceivable(fresh[0]);
    Forms::discardAll();
    ASSERT_FALSE(paid("ContasReceber", fresh[0])) << op_->said().toStdString();
    EXPECT_EQ(number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {rest}), 2510)
        << "reopened\n" << rowsDump().toStdString();
    for (const QVariantList& r :
         db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo"))
        settle(r.front().toLongLong());
    judge("every row settled at the defaults", 10 + 14750);
}

}  // namespace

// ==========================================================================
// Earlier orders in the older files' known shapes: an instalment written
// twice beside a raise typed over, the order then closed again in this
// program; and a raise typed over on the part an earlier settlement left on a
// sale's pending receivable. Built row by row as the earlier version wrote
// them, upgraded by the real first start, worked through the real windows
// with every question at its default, and judged by the books read back with
// plain SQL.
namespace {

class EarlierRaisesBesideCopies : public EarlierOrderMoney {
  protected:
    void SetUp() override {
        EarlierOrderMoney::SetUp();
        Forms::registerForm("frmOSConsulta", [] { return new frmOSConsulta; });
        Forms::registerForm("frmOSFormaPagto", [] { return new frmOSFormaPagto; });
        Forms::registerForm("frmOSAltera", [] { return new frmOSAltera; });
    }

    // The order as its closing left it: one line of `cents`, a vehicle, its
    // days.
    void orderOf(qint64 cents) {
        const qint64 vehicle = add("Veiculos", {{"CodCliente", kClient},
                                                {"MarcaModelo", "VW GOL"},
                                                {"Ano", "2010"},
                                                {"Placas", "ABC1234"}});
        add("OSPecas", {{"CodOS", kOrder},
                        {"CodPeca", 0},
                        {"Quantidade", 1},
                        {"Descricao", "REVISAO"},
                        {"ValorUnit", PtBr::fromCents(cents)},
                        {"PSA", "A"}});
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET CodVeiculo = ?, DataIn = ?, DataOut = ?, "
                              "KM = '1000', Valor = ? WHERE Codigo = ?",
                              {vehicle, PtBr::toDbDate(closed), PtBr::toDbDate(closed),
                               PtBr::fromCents(cents), kOrder}));
    }
    // A booklet instalment `number` of `cents`, and at times a second row
    // alike (a second click on the earlier version's save); the first's code.
    qint64 instalment(int number, qint64 cents, bool twice) {
        const qint64 row = receivable(PostingTexts::bookletInstalment(kOrder, number), cents, closed,
                                      today.addDays(number));
        if (twice)
            receivable(PostingTexts::bookletInstalment(kOrder, number), cents, closed,
                       today.addDays(number));
        return row;
    }
    // The earlier version's settlement in full into the cash book.
    void settledInFull(qint64 row, qint64 cents, const QDate& day) {
        ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                              {PtBr::toDbDate(day), row}));
        book(Books::Book::Caixa, day,  cents,
             db().scalar("SELECT Descricao FROM ContasReceber WHERE Codigo = ?", {row}).toString());
    }
    // "Altera O.S.": the order reopened.
    void reopenOrder() {
        auto* w = Forms::show<frmOSAltera>();
        ASSERT_NE(w, nullptr);
        ctl<QLineEdit>(w, "txtCodOS")->setText(QString::number(kOrder));
        ctl<QPushButton>(w, "btnIncluir")->setEnabled(true);
        w->txtCodOS_LostFocus();
        ctl<QPushButton>(w, "btnIncluir")->setEnabled(true);
        ctl<QRadioButton>(w, "optSim2")->setChecked(true);
        ctl<QPushButton>(w, "btnIncluir")->click();
        w->unload();
        ASSERT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 1)
            << op_->said().toStdString();
    }
    // A line of `cents` added to the reopened order.
    void itemAdded(qint64 cents) {
        add("OSPecas", {{"CodOS", kOrder},
                        {"CodPeca", 0},
                        {"Quantidade", 1},
                        {"Descricao", "ALINHAMENTO"},
                        {"ValorUnit", PtBr::fromCents(cents)},
                        {"PSA", "A"}});
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = ROUND(Valor + ?, 2) WHERE Codigo = ?",
                              {PtBr::fromCents(cents), kOrder}));
    }
    // "Fechar" in the orders' query, the order picked: its closing window.
    frmOSFormaPagto* handOver() {
        ModoAbertura = ModoFechaOS;
        auto* query = Forms::show<frmOSConsulta>();
        EXPECT_NE(query, nullptr);
        if (!query) return nullptr;
        auto* list = ctl<ListView>(query, "Lista");
        for (int i = 1; i <= list->count(); ++i)
            if (list->text(i) == PtBr::code(kOrder)) {
                const QRect r = list->visualRect(list->model()->index(i - 1, 0));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
            }
        ctl<QPushButton>(query, "btnFechar")->click();
        return Forms::find<frmOSFormaPagto>();
    }
    // Closed again in cash; what the closing asks, as shown.
    QString closeInCash() {
        op_->answer("^Imprime", MsgResult::No);
        frmOSFormaPagto* pay = handOver();
        EXPECT_NE(pay, nullptr);
        if (!pay) return {};
        const QString asked = ctl<QLabel>(pay, "lblValor")->text();
        ctl<QTabWidget>(pay, "tabPagto")->setCurrentIndex(0);
        QCoreApplication::processEvents();
        QTest::mouseClick(ctl<QPushButton>(pay, "btnFechar_0"), Qt::LeftButton);
        QCoreApplication::processEvents();
        Forms::discardAll();
        EXPECT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 0)
            << op_->said().toStdString();
        return asked;
    }
    // Closed again on a booklet of `count` instalments ([Config] Juros
    // 0,05); what its new receivables ask, in cents.
    qint64 closeOnBooklet(int count) {
        EXPECT_TRUE(WriteIni("Config", "Juros", "0,05"));
        op_->answer("^Imprime", MsgResult::No);
        const qint64 last = number("SELECT IFNULL(MAX(Codigo), 0) FROM ContasReceber");
        frmOSFormaPagto* pay = handOver();
        EXPECT_NE(pay, nullptr);
        if (!pay) return 0;
        ctl<QTabWidget>(pay, "tabPagto")->setCurrentIndex(2);
        QCoreApplication::processEvents();
        for (int i = 1; i < count; ++i)
            QTest::mouseClick(ctl<QPushButton>(pay, "btnParcelasAdd_2"), Qt::LeftButton);
        QTest::mouseClick(ctl<QPushButton>(pay, "btnFechar_2"), Qt::LeftButton);
        QCoreApplication::processEvents();
        Forms::discardAll();
        EXPECT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 0)
            << op_->said().toStdString();
        return number("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM ContasReceber WHERE Codigo > ?",
                      {last});
    }
    // Every open receivable settled at the defaults, in code order.
    void settleEveryOpenRow() {
        for (const QVariantList& r :
             db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo"))
            settle(r.front().toLongLong());
    }
};

// ---------------------------------------------------------------------------
// A raise typed by hand is owed, and beside an instalment written twice a
// reclosing counted it as paying for the item it adds. A booklet of two
// instalments of 100,00 (200,00): 01 settled in part by the earlier version
// (40,00 into the cash book), its remainder of 60,00 open; 02 written twice
// (a second click on its save) and settled in full into the cash book, the
// second row left open, no debt of its own (the order's figure is the two
// instalments'). At the first start the order owes the 60,00. The remainder
// is typed over to 66,00 in "Alterar" (the interest of paying late), in two
// of the cases settled then; the order reopened, a line of 20,00 added and
// closed again. In cash the closing asked 14,00, the item less the raise; on
// a booklet of two at the 5% of [Config] Juros its receivables asked 14,70
// (14,00 with interest), so the 6,00 of the raise was never brought in: the
// row written twice settled its instalment a second time. Proves the closing
// asks the item, 20,00 in cash and 21,00 on the booklet, as with no row
// written twice
// (EarlierTypedWithInterest.ARaiseTypedOverIsNotTakenFromWhatAReclosingCharges),
// and the raise stays owed on its receivable.
struct ReclosingCase {
    const char* name;
    bool remainderSettled;  // the raised remainder settled before the reopening
    bool booklet;           // closed again on a booklet of two, else in cash
    qint64 asks;            // sound: what the reclosing charges
};
void PrintTo(const ReclosingCase& c, std::ostream* os) { *os << c.name; }

class EarlierRaiseAtReclosing : public EarlierRaisesBesideCopies,
                            public ::testing::WithParamInterface<ReclosingCase> {};

TEST_P(EarlierRaiseAtReclosing, ARaiseBesideAnInstalmentWrittenTwiceIsNotTakenFromIt) {
    const ReclosingCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(orderOf(20000));
    const qint64 one = instalment(1, 10000, false);
    const qint64 two = instalment(2, 10000, true);
    const qint64 rest = settledInPart(one, 4000, partDay, Books::Book::Caixa);
    ASSERT_NO_FATAL_FAILURE(settledInFull(two, 10000, partDay.addDays(2)));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(typeOver(rest, QStringLiteral("66,00")));
    qint64 in = 0;
    if (c.remainderSettled) {
        settle(rest);
        in += 6600;
        judge("the raised remainder settled", in);
    }

    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    ASSERT_NO_FATAL_FAILURE(itemAdded(2000));
    if (c.booklet) {
        EXPECT_EQ(closeOnBooklet(2), c.asks) << op_->said().toStdString() << "\n"
                                             << rowsDump().toStdString();
    } else {
        EXPECT_EQ(closeInCash(), PtBr::formatUnits(c.asks, 2)) << op_->said().toStdString();
        in += c.asks;
        judge("closed again in cash with an item of 20,00", in);
    }
    if (!c.remainderSettled) {
        settle(rest);
        in += 6600;
        judge("the raised remainder settled after", in);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EarlierRaiseAtReclosing,
    ::testing::Values(
        ReclosingCase{"RemainderOpenClosedInCash", false, false, 2000},
        ReclosingCase{"RemainderSettledClosedInCash", true, false, 2000},
        ReclosingCase{"RemainderOpenClosedOnABooklet", false, true, 2100},
        ReclosingCase{"RemainderSettledClosedOnABooklet", true, true, 2100}),
    [](const ::testing::TestParamInfo<ReclosingCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------
// The same, the raise typed on the instalment written twice itself. A booklet
// of two instalments of 100,00, both open, 02 written twice (a second click
// on the earlier version's save): the order owes 200,00 at the first start.
// One row of 02 typed over to 106,00 in "Alterar" (6,00 owed more, whichever
// of the two rows is the copy); the order reopened, a line of 20,00 added and
// closed again on a booklet of two at the 5% of [Config] Juros: its
// receivables asked 14,70, the item less the raise with interest. Proves they
// ask 21,00, the item with interest, as with no row written twice.
TEST_F(EarlierRaisesBesideCopies, ARaiseOnAnInstalmentWrittenTwiceIsNotTakenFromAReclosing) {
    ASSERT_NO_FATAL_FAILURE(orderOf(20000));
    instalment(1, 10000, false);
    const qint64 two = instalment(2, 10000, true);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(typeOver(two, QStringLiteral("106,00")));

    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    ASSERT_NO_FATAL_FAILURE(itemAdded(2000));
    EXPECT_EQ(closeOnBooklet(2), 2100) << op_->said().toStdString() << "\n"
                                       << rowsDump().toStdString();
}

// ---------------------------------------------------------------------------
// A raise typed over on the part an earlier settlement left on a pending
// receivable was read as in the books already when the sale beside it had
// brought more than that part. A custom plan of two rows of 60,00 sold on the
// client's account; the earlier version settled row 02's pending receivable
// in part (42,00 into the cash book) and its remainder in full (18,00 into
// Banco 02; or typed down to 13,00 first, 5,00 written off), sale 02 left
// open; row 01 open: the order owes 60,00 at the first start. The operator
// reopens row 02's receivable (nothing of this program's to reverse), marks
// sale 02 (60,00 comes in: what the order owed), settles row 01 and marks its
// sale (nothing comes in, the order's 60,00 being in), reopens row 02's
// receivable again keeping the money (the reversal declined), types it over
// from 42,00 to 45,78 in "Alterar" (3,78 owed more) and settles it. That
// settlement asked "Este pagamento já foi lançado … Lançar novamente?" and at
// its default No brought nothing, as the sale's 60,00 passed the 45,78,
// leaving 60,00 in. Proves 63,78 comes in, the order's 60,00 and the raise,
// as when the earlier version had settled row 02 in full.
struct PartRaiseCase {
    const char* name;
    qint64 remainder;  // what the earlier version settled the remainder for (18,00 less what it wrote off)
};
void PrintTo(const PartRaiseCase& c, std::ostream* os) { *os << c.name; }

class EarlierRaiseOnAPart : public EarlierRaisesBesideCopies,
                            public ::testing::WithParamInterface<PartRaiseCase> {};

TEST_P(EarlierRaiseOnAPart, ARaiseOnThePartLeftOnAReceivableIsOwedBesideItsSale) {
    const PartRaiseCase& c = GetParam();
    const PlanRow one = creditRow(6000, closed, 1, today.addDays(5));
    const PlanRow two = creditRow(6000, closed, 2, today.addDays(6));
    const qint64 rest = settledInPart(two.pending, 4200, partDay, Books::Book::Caixa);
    ASSERT_NO_FATAL_FAILURE(typedOver(rest, c.remainder));
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(partDay.addDays(2)), rest}));
    book(Books::Book::Banco2, partDay.addDays(2), c.remainder,
         PostingTexts::partialRemainder(kOrder));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    pressOnReceivable(two.pending);
    Forms::discardAll();
    ASSERT_FALSE(paid("ContasReceber", two.pending)) << op_->said().toStdString();
    pressOnSale(two.sale);
    Forms::discardAll();
    judge("sale 02 marked", 6000);
    settle(one.pending);
    if (!paid("Fiados", one.sale)) {
        pressOnSale(one.sale);
        Forms::discardAll();
    }
    judge("row 01 settled", 6000);
    op_->answer("estorno", MsgResult::No);
    pressOnReceivable(two.pending);
    Forms::discardAll();
    ASSERT_FALSE(paid("ContasReceber", two.pending)) << op_->said().toStdString();
    ASSERT_NO_FATAL_FAILURE(typeOver(two.pending, QStringLiteral("45,78")));
    settle(two.pending);
    if (!paid("Fiados", two.sale)) {
        pressOnSale(two.sale);
        Forms::discardAll();
    }
    judge("row 02's receivable raised and settled", 6378);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EarlierRaiseOnAPart,
    ::testing::Values(PartRaiseCase{"RemainderSettledInFull", 1800},
                      PartRaiseCase{"RemainderWrittenDown", 1300}),
    [](const ::testing::TestParamInfo<PartRaiseCase>& i) { return std::string(i.param.name); });

}  // namespace
