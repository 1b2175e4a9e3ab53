// A fifth week at the counter on a data file of an earlier version, worked
// as a new operator works: book rows of an earlier order's settlements
// deleted or retyped by hand in the cash book window and the order then
// closed again; the client's account changed by hand before a sale of an
// earlier custom plan is marked; sales marked with and without their
// posting, un-marked and marked again. Every question is answered at its
// default and, where the story says, Sim or Não. After each action the
// books (Caixa, Banco1, Banco2, ContaFiado) and the documents are read back
// with plain SQL and the order's money is judged as a whole: what came in
// for the order since the first start plus what is still asked never
// exceeds what the earlier documents left owed, and ends equal to it once
// all is settled at the defaults.
#include "finance/EarlierCounterFixture.h"
#include "finance/frmMoviCaixa.h"
#include "finance/frmMoviFiadosConta.h"

namespace {

class EarlierCounterWeek5 : public EarlierCounter {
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

class EarlierCashRowByHand : public EarlierCounterWeek5,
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
TEST_F(EarlierCounterWeek5, ASaleMarkedWithNoPostingThenUnmarkedIsOwedAgain) {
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
TEST_F(EarlierCounterWeek5, MarkingASaleWhoseEarlierDebitWasDeletedByHandCreditsNothing) {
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
