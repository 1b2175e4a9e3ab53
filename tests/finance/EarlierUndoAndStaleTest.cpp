// An earlier version's order whose documents are undone and redone after the
// first start, and windows left open while another acts on the same order:
// receivables typed over and reopened, cheques cleared, un-cleared and
// cleared again, sales marked, un-marked and marked again, settling dialogs
// saved after a reclosing or a settlement elsewhere. The order's money,
// read back with plain SQL, never exceeds at the defaults, and once settled
// equals, what its documents left owed (as hand edits since changed it).
#include <ostream>
#include <utility>
#include <vector>

#include "finance/EarlierCounterFixture.h"
#include "finance/EarlierOrderMoney.h"
#include "platform/ListTexts.h"

// ==========================================================================
// Worked as a new operator works: documents typed over in "Alterar" after the
// upgrade and then settled, reopened and settled again; cheques cleared,
// un-cleared and cleared again; sales marked, un-marked and marked again;
// lists and the settling dialog left open while another window acts on the
// same order (a reclosing among them); an earlier order closed again with
// interest. Enter is pressed through every field, every question is answered
// at its default and, where the story says, Sim or Não. After each action
// every book (Caixa, Banco1, Banco2, ContaFiado) and the documents are read
// back with plain SQL and the order's money is judged as a whole: at the
// defaults it never exceeds, and when everything is settled equals, what the
// order's documents left owed at the upgrade (as hand edits since raised or
// lowered it); with "Lançar novamente?" answered Sim it never ends below it;
// nothing is half written; the client's account nets to what is still owed on
// it.
namespace {

class EarlierUndoneAndRedone : public EarlierCounter {
  protected:
    qint64 booklet(int n, qint64 cents) {
        return receivable(PostingTexts::bookletInstalment(kOrder, n), cents, closed, due, true);
    }
    // An instalment cheque of the order with its receivable naming it.
    ChequeRow instalmentCheque(int n, qint64 cents) {
        return chequeWithItsReceivable(cents, n, closed, due);
    }

    // Nothing half written: every row of the four books since the first
    // start belongs to a payment, every document has one, a paid receivable
    // has its day, and each book's balances run as the sum of its rows.
    void nothingHalfWritten() {
        int i = 0;
        for (const char* t : kBooks)
            EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Codigo > ? AND "
                                            "CodPagamento IS NULL")
                                 .arg(QLatin1String(t)),
                             {last_[i++]}),
                      0)
                << t;
        for (const char* t : {"ContasReceber", "Cheques", "Fiados"})
            EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CodPagamento IS NULL")
                                 .arg(QLatin1String(t))),
                      0)
                << t;
        EXPECT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) <> 0 AND "
                         "DataPagto IS NULL"),
                  0);
        expectChained(Books::Book::Caixa);
        expectChained(Books::Book::Banco1);
        expectChained(Books::Book::Banco2);
        expectChained(Books::Book::ContaFiado, kClient);
    }
    // The order's money after an action, between `atLeast` and `atMost`.
    void judge(const char* after, qint64 atLeast, qint64 atMost) {
        SCOPED_TRACE(after);
        const qint64 money = orderMoney();
        EXPECT_GE(money, atLeast) << said() << "\n" << rowsDump().toStdString();
        EXPECT_LE(money, atMost) << said() << "\n" << rowsDump().toStdString();
        nothingHalfWritten();
    }
    void judge(const char* after, qint64 exactly) { judge(after, exactly, exactly); }

    qint64 cents(const char* table, qint64 code) {
        return number(QStringLiteral("SELECT ROUND(Valor * 100) FROM %1 WHERE Codigo = ?")
                          .arg(QLatin1String(table)),
                      {code});
    }
    // The operator back at a window left open: its window brought to the
    // front and the field clicked, its text selected to be typed over.
    void backTo(QLineEdit* field) {
        QWidget* w = field->window();
        w->activateWindow();
        QCoreApplication::processEvents();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        ASSERT_EQ(QApplication::focusWidget(), field);
    }
    // "Alterar" in Contas a Receber: the receivable's amount typed over.
    void alterReceivable(qint64 code, const QString& amount) {
        frmMoviContasPR* f = accounts();
        ASSERT_NE(f, nullptr);
        ListTexts::selectCode(f->list(Accounts::Table::Receber), code);
        click(f, "btnAlterar");
        type(f, "txtValor", amount);
        click(f, "btnAlterar");
        Forms::discardAll();
    }
    // "P" on a paid receivable: reopened ("Reabrir a conta?" and the offer of
    // a reversal as the operator answers them).
    void reopen(qint64 code) {
        pressOnReceivable(code);
        Forms::discardAll();
        ASSERT_FALSE(paid("ContasReceber", code)) << said();
    }
    void onCheque(qint64 cheque) {
        pressOnCheque(cheque);
        Forms::discardAll();
    }
    void onSale(qint64 sale) {
        pressOnSale(sale);
        Forms::discardAll();
    }
    // The cheques window with every due date listed.
    frmMoviCheques* chequesWindow() {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviCheques*>(Forms::show(QStringLiteral("frmMoviCheques")));
        EXPECT_NE(f, nullptr);
        if (!f) return nullptr;
        const auto dates = f->findChildren<QDateEdit*>();
        EXPECT_GE(dates.size(), 2);
        if (dates.size() < 2) return nullptr;
        dates[0]->setDate(QDate(2000, 1, 1));
        dates[1]->setDate(QDate(2099, 12, 31));
        ctl<QPushButton>(f, "btnPreenche")->click();
        return f;
    }

    // Due in a few days: "Alterar" refuses a due date already past.
    const QDate due = today.addDays(5);
};

// ---------------------------------------------------------------------------
// A receivable typed over after the upgrade, settled, reopened and settled
// again. Two booklet instalments of 100,00, 01 settled by the earlier
// version: 100,00 owed. 02 typed over in "Alterar" to 80,00 (20,00 forgiven)
// or 120,00 (a raise is owed), settled with Enter (the typed figure comes
// in), reopened with its reversal at the default (Sim: the money goes back
// out) or declined, and settled again with Enter. The reopened receivable
// asks the typed figure, never the 100,00 it stood at before the edit; at
// the defaults the order ends with the typed figure; with "Lançar
// novamente?" answered Sim, never below it.

struct EditCase {
    const char* amount;
    qint64 typed;
    MsgResult reversal;
    MsgResult again;  // "… Lançar novamente?"
    const char* name;
};
const EditCase kEditCases[] = {
    {"80,00", 8000, MsgResult::Yes, MsgResult::No, "LoweredReversedAtDefaults"},
    {"80,00", 8000, MsgResult::No, MsgResult::No, "LoweredReversalDeclined"},
    {"80,00", 8000, MsgResult::No, MsgResult::Yes, "LoweredReversalDeclinedSimAgain"},
    {"120,00", 12000, MsgResult::Yes, MsgResult::No, "RaisedReversedAtDefaults"},
    {"120,00", 12000, MsgResult::No, MsgResult::No, "RaisedReversalDeclined"},
    {"120,00", 12000, MsgResult::No, MsgResult::Yes, "RaisedReversalDeclinedSimAgain"}};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class TypedOverThenReopened : public EarlierUndoneAndRedone,
                              public ::testing::WithParamInterface<EditCase> {};

TEST_P(TypedOverThenReopened, TheReopenedReceivableAsksTheTypedFigure) {
    const EditCase& c = GetParam();
    const qint64 one = booklet(1, 10000);
    const qint64 two = booklet(2, 10000);
    settledByEarlierVersion(one, 10000, partDay);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    op_->answer("estorno", c.reversal);
    op_->answer("novamente", c.again);

    ASSERT_NO_FATAL_FAILURE(alterReceivable(two, QString::fromLatin1(c.amount)));
    ASSERT_EQ(cents("ContasReceber", two), c.typed) << said();
    judge("typed over", 0);
    EXPECT_EQ(settleWithEnter(two), QString::fromLatin1(c.amount));
    judge("settled", c.typed);
    ASSERT_NO_FATAL_FAILURE(reopen(two));
    EXPECT_EQ(cents("ContasReceber", two), c.typed) << said();
    const bool reversed = c.reversal == MsgResult::Yes;
    judge("reopened", reversed ? 0 : c.typed);
    EXPECT_EQ(settleWithEnter(two), QString::fromLatin1(c.amount))
        << "the reopened receivable asks what it asked when it was settled";
    EXPECT_TRUE(paid("ContasReceber", two)) << said();
    EXPECT_EQ(openReceivables(), 0);
    if (c.again == MsgResult::Yes && !reversed)
        judge("settled again, Sim", c.typed, 2 * c.typed);
    else
        judge("settled again", c.typed);
    for (const auto& box : op_->boxesLike("novamente|passa o que"))
        EXPECT_FALSE(box.first.contains(QStringLiteral("100,00"))) << box.first.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Edits, TypedOverThenReopened, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& i) {
                             return std::string(i.param.name);
                         });

// ---------------------------------------------------------------------------
// A cheque's receivable typed down after the upgrade: an instalment cheque of
// 100,00 with its receivable, nothing settled before the upgrade; the
// receivable typed down in "Alterar" to 90,00 (10,00 forgiven). The cheque
// cleared in the cheques window brings the 90,00 as typed; un-cleared (its
// reversal at the default Sim, or declined) and cleared again, it brings the
// 90,00 once in net: its receivable reopened with it asks 90,00, never the
// 100,00 it stood at before the edit.

struct ChequeCase {
    MsgResult reversal;
    MsgResult again;
    const char* name;
};
const ChequeCase kChequeCases[] = {{MsgResult::Yes, MsgResult::No, "ReversedAtDefaults"},
                                   {MsgResult::No, MsgResult::No, "ReversalDeclined"},
                                   {MsgResult::No, MsgResult::Yes, "ReversalDeclinedSimAgain"}};
void PrintTo(const ChequeCase& c, std::ostream* os) { *os << c.name; }

class ChequeReceivableTypedDown : public EarlierUndoneAndRedone,
                                  public ::testing::WithParamInterface<ChequeCase> {};

// On a new file clearing such a cheque brings 90,00 (a cheque's receivable
// typed down is a write-off, whichever side is recorded). The program
// brings the cheque's 100,00 at the first clearing, and after the reversal
// 100,00 again (90,00 sound); declined, nothing more, 100,00 in net; with
// "Lançar novamente?" Sim, 190,00 (at most 180,00 sound). The 10,00
// forgiven in "Alterar" is collected.
TEST_P(ChequeReceivableTypedDown, UnclearedAndClearedAgainBringsTheTypedFigure) {
    const ChequeCase& c = GetParam();
    const ChequeRow row = instalmentCheque(1, 10000);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    op_->answer("estorno", c.reversal);
    op_->answer("novamente", c.again);

    ASSERT_NO_FATAL_FAILURE(alterReceivable(row.receivable, QStringLiteral("90,00")));
    ASSERT_EQ(cents("ContasReceber", row.receivable), 9000) << said();
    ASSERT_NO_FATAL_FAILURE(onCheque(row.cheque));
    EXPECT_TRUE(paid("Cheques", row.cheque)) << said();
    EXPECT_TRUE(paid("ContasReceber", row.receivable)) << said();
    judge("cleared", 9000);
    ASSERT_NO_FATAL_FAILURE(onCheque(row.cheque));
    ASSERT_FALSE(paid("Cheques", row.cheque)) << said();
    EXPECT_FALSE(paid("ContasReceber", row.receivable)) << said();
    EXPECT_EQ(cents("ContasReceber", row.receivable), 9000) << said();
    const bool reversed = c.reversal == MsgResult::Yes;
    judge("un-cleared", reversed ? 0 : 9000);
    ASSERT_NO_FATAL_FAILURE(onCheque(row.cheque));
    EXPECT_TRUE(paid("Cheques", row.cheque)) << said();
    EXPECT_EQ(openReceivables(), 0);
    if (c.again == MsgResult::Yes && !reversed)
        judge("cleared again, Sim", 9000, 18000);
    else
        judge("cleared again", 9000);
}

// The same, the receivable settled in the accounts window with Enter in
// place of the first clearing (90,00 come in), then the cheque cleared, the
// cheque un-cleared and its receivable settled again with Enter: 90,00 in
// net at the defaults. The program's clearing after the settlement brings
// the forgiven 10,00 ("CHEQUE CÓD 0001/0012", 100,00 in all), and so again
// after the reversal.
TEST_P(ChequeReceivableTypedDown, SettledUnclearedAndSettledAgainBringsTheTypedFigure) {
    const ChequeCase& c = GetParam();
    const ChequeRow row = instalmentCheque(1, 10000);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    op_->answer("estorno", c.reversal);
    op_->answer("novamente", c.again);

    ASSERT_NO_FATAL_FAILURE(alterReceivable(row.receivable, QStringLiteral("90,00")));
    EXPECT_EQ(settleWithEnter(row.receivable), "90,00");
    judge("settled", 9000);
    if (!paid("Cheques", row.cheque)) {
        ASSERT_NO_FATAL_FAILURE(onCheque(row.cheque));
    }
    judge("the cheque cleared", 9000);
    ASSERT_NO_FATAL_FAILURE(onCheque(row.cheque));
    ASSERT_FALSE(paid("Cheques", row.cheque)) << said();
    ASSERT_FALSE(paid("ContasReceber", row.receivable)) << said();
    const bool reversed = c.reversal == MsgResult::Yes;
    judge("un-cleared", reversed ? 0 : 9000);
    EXPECT_EQ(settleWithEnter(row.receivable), "90,00");
    if (!paid("Cheques", row.cheque)) {
        ASSERT_NO_FATAL_FAILURE(onCheque(row.cheque));
    }
    EXPECT_EQ(openReceivables(), 0);
    if (c.again == MsgResult::Yes && !reversed)
        judge("settled again, Sim", 9000, 18000);
    else
        judge("settled again", 9000);
}

INSTANTIATE_TEST_SUITE_P(Answers, ChequeReceivableTypedDown, ::testing::ValuesIn(kChequeCases),
                         [](const ::testing::TestParamInfo<ChequeCase>& i) {
                             return std::string(i.param.name);
                         });

// ---------------------------------------------------------------------------
// A custom plan's instalment of 100,00 on the client's account (sale, account
// debit, pending receivable), nothing settled before the upgrade; its
// pending receivable typed over in "Alterar". The sale marked in O.S.
// Pendentes, un-marked (reversal at the default, or declined) and marked
// again brings its money once in net, and the client's account nets to
// nothing: the instalment is settled.

struct SaleCase {
    const char* amount;
    qint64 typed;
    qint64 brings;  // what the instalment brings in net
    MsgResult reversal;
    const char* name;
};
void PrintTo(const SaleCase& c, std::ostream* os) { *os << c.name; }

class SalePendingTypedOver : public EarlierUndoneAndRedone {
  protected:
    void story(const SaleCase& c) {
        const PlanRow row = creditRow(10000, closed, 1, due);
        ASSERT_NO_FATAL_FAILURE(firstStart());
        op_->answer("estorno", c.reversal);
        ASSERT_EQ(accountCents(), 10000);

        ASSERT_NO_FATAL_FAILURE(alterReceivable(row.pending, QString::fromLatin1(c.amount)));
        ASSERT_EQ(cents("ContasReceber", row.pending), c.typed) << said();
        ASSERT_NO_FATAL_FAILURE(onSale(row.sale));
        EXPECT_TRUE(paid("Fiados", row.sale)) << said();
        judge("marked", c.brings);
        ASSERT_NO_FATAL_FAILURE(onSale(row.sale));
        ASSERT_FALSE(paid("Fiados", row.sale)) << said();
        judge("un-marked", c.reversal == MsgResult::Yes ? 0 : c.brings);
        ASSERT_NO_FATAL_FAILURE(onSale(row.sale));
        EXPECT_TRUE(paid("Fiados", row.sale)) << said();
        if (!paid("ContasReceber", row.pending)) settleWithEnter(row.pending);
        EXPECT_EQ(openReceivables(), 0);
        judge("marked again", c.brings);
        EXPECT_EQ(accountCents(), 0) << said() << "\n" << rowsDump().toStdString();
    }
};

// Typed down to 80,00 before anything is settled: marking the sale brings
// the sale's own 100,00, as on a new file (the sale is what the client
// bought on the account).
const SaleCase kLoweredCases[] = {
    {"80,00", 8000, 10000, MsgResult::Yes, "LoweredReversedAtDefaults"},
    {"80,00", 8000, 10000, MsgResult::No, "LoweredReversalDeclined"}};

class SalePendingTypedDown : public SalePendingTypedOver,
                             public ::testing::WithParamInterface<SaleCase> {};

TEST_P(SalePendingTypedDown, MarkedUnmarkedAndMarkedAgainBringsTheSale) { story(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Answers, SalePendingTypedDown, ::testing::ValuesIn(kLoweredCases),
                         [](const ::testing::TestParamInfo<SaleCase>& i) {
                             return std::string(i.param.name);
                         });

// Raised to 120,00: the raise is owed (the order's figure grows by it in the
// edit's transaction, and settling the pending receivable brings 120,00),
// so marking the sale brings 120,00, as on a new file. The program brings
// the sale's 100,00 and marks the instalment settled: the 20,00 raise is
// owed by no open document and never comes in (100,00 in all, at the
// defaults and with the reversal declined alike).
const SaleCase kRaisedCases[] = {
    {"120,00", 12000, 12000, MsgResult::Yes, "RaisedReversedAtDefaults"},
    {"120,00", 12000, 12000, MsgResult::No, "RaisedReversalDeclined"}};

class SalePendingRaised : public SalePendingTypedOver,
                          public ::testing::WithParamInterface<SaleCase> {};

TEST_P(SalePendingRaised, MarkedUnmarkedAndMarkedAgainBringsTheRaise) {
    story(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Answers, SalePendingRaised, ::testing::ValuesIn(kRaisedCases),
                         [](const ::testing::TestParamInfo<SaleCase>& i) {
                             return std::string(i.param.name);
                         });

// ---------------------------------------------------------------------------
// O.S. Pendentes left open on its list while the accounts window settles the
// sale's pending receivable with Enter (which marks the sale paid with it):
// back in the list, still showing the sale unpaid, "P" is refused with its
// new figures; the sale stays paid, 100,00 came in once and the client's
// account nets to nothing.
TEST_F(EarlierUndoneAndRedone, APendingListLeftOpenRefusesItsStaleRow) {
    const PlanRow row = creditRow(10000, closed, 1, due);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    frmMoviFiados* list = pending();
    ASSERT_NE(list, nullptr);
    // The accounts window settles the receivable; the pending list stays as
    // it was drawn.
    frmMoviContasPRBaixa* d = openSettling(row.pending);
    ASSERT_NE(d, nullptr);
    auto* day = ctl<QLineEdit>(d, "txtVencimento");
    day->setFocus(Qt::OtherFocusReason);
    day->selectAll();
    QTest::keyClicks(day, PtBr::date(today).remove(QLatin1Char('/')));
    enterThrough(d);
    judge("the pending receivable settled", 10000);
    ASSERT_TRUE(paid("Fiados", row.sale)) << said();

    ASSERT_NE(Forms::find("frmMoviFiados"), nullptr);
    pressKeyOnRow(ctl<ListView>(list, "Lista"), row.sale);
    Forms::discardAll();
    EXPECT_TRUE(paid("Fiados", row.sale)) << said();
    EXPECT_TRUE(paid("ContasReceber", row.pending)) << said();
    judge("P on the stale row", 10000);
    EXPECT_EQ(accountCents(), 0) << said();
}

// ---------------------------------------------------------------------------
// An earlier order reopened in "Altera O.S." and closed again. The order of
// 200,00 (two lines of 100,00) on two booklet instalments of 100,00, 01
// settled by the earlier version: 100,00 owed.

class EarlierOrderAtTheCounter : public EarlierUndoneAndRedone {
  protected:
    // The order of 200,00: a vehicle, two typed lines of 100,00.
    void SetUp() override {
        EarlierUndoneAndRedone::SetUp();
        earlierOrder(closed, 100);
    }
    // Closed again on the cash tab; the windows of the closing closed after.
    void closeInCash(const char* charged) {
        ASSERT_NO_FATAL_FAILURE(
            closeAgainInCash(charged, Windows::Kept, [this] { return said(); }));
    }
    void lineTakenOff() {
        ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = ?",
                              {kOrder, "MAO DE OBRA"}));
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 100 WHERE Codigo = ?", {kOrder}));
    }
    void lineAdded(double price) {
        add("OSPecas", {{"CodOS", kOrder},
                        {"CodPeca", 0},
                        {"Quantidade", 1},
                        {"Descricao", "ALINHAMENTO"},
                        {"ValorUnit", price},
                        {"PSA", "A"}});
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = Valor + ? WHERE Codigo = ?",
                              {price, kOrder}));
    }
};

// The settling dialog of 02 left open while the order is reopened, its
// labour line of 100,00 taken off and the order closed again (02 falls to
// nothing: the order's 100,00 were paid by 01). Back at the dialog, still
// showing 100,00, Enter is refused with the new figures and nothing comes in.
TEST_F(EarlierOrderAtTheCounter, ASettlingDialogLeftOpenAcrossAReclosingBringsNothingMore) {
    const qint64 one = booklet(1, 10000);
    const qint64 two = booklet(2, 10000);
    settledByEarlierVersion(one, 10000, partDay);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    answerTheClosing();

    frmMoviContasPRBaixa* d = openSettling(two);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(ctl<QLabel>(d, "lblValor")->text(), "100,00");
    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    ASSERT_NO_FATAL_FAILURE(lineTakenOff());
    ASSERT_NO_FATAL_FAILURE(closeInCash("0,00"));
    judge("closed again for less", 0);
    const qint64 left = paid("ContasReceber", two) ? 0 : cents("ContasReceber", two);
    EXPECT_EQ(left, 0) << said() << "\n" << rowsDump().toStdString();

    d = qobject_cast<frmMoviContasPRBaixa*>(Forms::find("frmMoviContasPRBaixa"));
    ASSERT_NE(d, nullptr) << "the dialog left open";
    auto* day = ctl<QLineEdit>(d, "txtVencimento");
    ASSERT_NO_FATAL_FAILURE(backTo(day));
    QTest::keyClicks(day, PtBr::date(today).remove(QLatin1Char('/')));
    for (int i = 0; i < 8 && Forms::find("frmMoviContasPRBaixa"); ++i) {
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at ? at : d, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    Forms::discardAll();
    judge("the stale dialog's Enter", left);
    EXPECT_EQ(openReceivables(), 0) << said();
}

// The same with 02 of 100,00 reduced by a line of 50,00 taken off (the order
// of 150,00): the dialog left open across the reclosing, still showing
// 100,00, is refused and shows 50,00; Enter again brings 50,00.
TEST_F(EarlierOrderAtTheCounter, ASettlingDialogLeftOpenAcrossAReclosingAsksTheNewFigure) {
    const qint64 one = booklet(1, 10000);
    const qint64 two = booklet(2, 10000);
    settledByEarlierVersion(one, 10000, partDay);
    add("OSPecas", {{"CodOS", kOrder},
                    {"CodPeca", 0},
                    {"Quantidade", 1},
                    {"Descricao", "FILTRO"},
                    {"ValorUnit", 50.0},
                    {"PSA", "A"}});
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 250 WHERE Codigo = ?", {kOrder}));
    // The earlier closing's booklet was of 250,00: 01 of 150,00 paid.
    typedOver(one, 15000);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    answerTheClosing();

    frmMoviContasPRBaixa* d = openSettling(two);
    ASSERT_NE(d, nullptr);
    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = ?",
                          {kOrder, "FILTRO"}));
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 200 WHERE Codigo = ?", {kOrder}));
    ASSERT_NO_FATAL_FAILURE(closeInCash("0,00"));
    judge("closed again for less", 0);
    ASSERT_EQ(cents("ContasReceber", two), 5000) << said() << "\n" << rowsDump().toStdString();

    d = qobject_cast<frmMoviContasPRBaixa*>(Forms::find("frmMoviContasPRBaixa"));
    ASSERT_NE(d, nullptr) << "the dialog left open";
    auto* day = ctl<QLineEdit>(d, "txtVencimento");
    ASSERT_NO_FATAL_FAILURE(backTo(day));
    QTest::keyClicks(day, PtBr::date(today).remove(QLatin1Char('/')));
    enterThrough(d, true);
    EXPECT_TRUE(op_->saw("o valor agora é R\\$ 50,00")) << said();
    EXPECT_EQ(ctl<QLabel>(d, "lblValor")->text(), "50,00");
    judge("refused", 0);
    enterThrough(d);
    Forms::discardAll();
    EXPECT_EQ(openReceivables(), 0) << said();
    judge("settled at the new figure", 5000);
}

// ---------------------------------------------------------------------------
// An earlier order with an instalment cheque (100,00 with its receivable,
// not cleared) beside booklet 01 settled by the earlier version: reopened,
// an item of 20,00 added and closed again on the booklet tab in two
// instalments at 5% interest (10,50 each). The cheque cleared, un-cleared
// (reversal at the default, or declined) and cleared again; the new
// instalments settled with Enter: 100,00 + 21,00 at the defaults; with
// "Lançar novamente?" answered Sim, no less.

struct ReclosedChequeCase {
    MsgResult reversal;
    MsgResult again;
    const char* name;
};
const ReclosedChequeCase kReclosedChequeCases[] = {
    {MsgResult::Yes, MsgResult::No, "ReversedAtDefaults"},
    {MsgResult::No, MsgResult::No, "ReversalDeclined"},
    {MsgResult::No, MsgResult::Yes, "ReversalDeclinedSimAgain"}};
void PrintTo(const ReclosedChequeCase& c, std::ostream* os) { *os << c.name; }

class ReclosedWithInterestBesideACheque
    : public EarlierOrderAtTheCounter,
      public ::testing::WithParamInterface<ReclosedChequeCase> {};

TEST_P(ReclosedWithInterestBesideACheque, TheOrderBringsItsChequeAndTheNewCharge) {
    const ReclosedChequeCase& c = GetParam();
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,05"));
    const qint64 one = booklet(1, 10000);
    const ChequeRow cheque = instalmentCheque(2, 10000);
    settledByEarlierVersion(one, 10000, partDay);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    answerTheClosing();
    op_->answer("estorno", c.reversal);
    op_->answer("novamente", c.again);

    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    ASSERT_NO_FATAL_FAILURE(lineAdded(20.0));
    ASSERT_NO_FATAL_FAILURE(closeAgainOnABookletOfTwo("20,00", 2100));
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Vencimento = ? WHERE IFNULL(Pago, 0) = 0",
                          {PtBr::toDbDate(today)}));
    judge("closed again", 0);

    ASSERT_NO_FATAL_FAILURE(onCheque(cheque.cheque));
    ASSERT_TRUE(paid("Cheques", cheque.cheque)) << said();
    judge("the cheque cleared", 10000);
    ASSERT_NO_FATAL_FAILURE(onCheque(cheque.cheque));
    ASSERT_FALSE(paid("Cheques", cheque.cheque)) << said();
    const bool reversed = c.reversal == MsgResult::Yes;
    judge("the cheque un-cleared", reversed ? 0 : 10000);
    ASSERT_NO_FATAL_FAILURE(onCheque(cheque.cheque));
    ASSERT_TRUE(paid("Cheques", cheque.cheque)) << said();
    const bool sim = c.again == MsgResult::Yes && !reversed;
    judge("the cheque cleared again", 10000, sim ? 20000 : 10000);

    const auto open =
        db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo");
    ASSERT_EQ(open.size(), 2u) << rowsDump().toStdString();
    for (const QVariantList& r : open) {
        EXPECT_EQ(settleWithEnter(r.front().toLongLong()), "10,50");
        judge("a new instalment settled", 10000, sim ? 22100 : 12100);
    }
    EXPECT_EQ(openReceivables(), 0);
    judge("everything settled", 12100, sim ? 22100 : 12100);
}

INSTANTIATE_TEST_SUITE_P(Answers, ReclosedWithInterestBesideACheque,
                         ::testing::ValuesIn(kReclosedChequeCases),
                         [](const ::testing::TestParamInfo<ReclosedChequeCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// An earlier booklet instalment of 100,00 beside one of 50,00 (150,00 owed),
// 01 settled in part at the counter with real keys on the "Pagamento
// Parcial" tab (the day, 30,00 and the new due date typed, Enter through
// every field): 30,00 in, a remainder of 70,00. The part is reopened (its
// reversal at the default Sim, or declined) and still asks its 30,00; it is
// settled again with Enter, then the remainder and 02. At the defaults the
// order brings 150,00; with "Lançar novamente?" answered Sim, no less.

struct PartCase {
    MsgResult reversal;
    MsgResult again;
    const char* name;
};
const PartCase kPartCases[] = {{MsgResult::Yes, MsgResult::No, "ReversedAtDefaults"},
                               {MsgResult::No, MsgResult::No, "ReversalDeclined"},
                               {MsgResult::No, MsgResult::Yes, "ReversalDeclinedSimAgain"}};
void PrintTo(const PartCase& c, std::ostream* os) { *os << c.name; }

class APartReopened : public EarlierUndoneAndRedone, public ::testing::WithParamInterface<PartCase> {
  protected:
    // The partial tab worked with real keys: the day, the amount and the new
    // due date typed, Enter after each, then Enter until the dialog closes.
    // The remainder written, 0 when none.
    qint64 settlePartWithKeys(qint64 code, const QString& amount) {
        const qint64 last = number("SELECT IFNULL(MAX(Codigo), 0) FROM ContasReceber");
        frmMoviContasPRBaixa* d = openSettling(code);
        EXPECT_NE(d, nullptr);
        if (!d) return 0;
        ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
        QCoreApplication::processEvents();
        auto* day = ctl<QLineEdit>(d, "txtDataPagto");
        day->setFocus(Qt::OtherFocusReason);
        day->selectAll();
        QTest::keyClicks(day, PtBr::date(today).remove(QLatin1Char('/')));
        QTest::keyClick(day, Qt::Key_Return);
        QWidget* at = QApplication::focusWidget();
        EXPECT_EQ(at, ctl<QLineEdit>(d, "txtValor"));
        QTest::keyClicks(at, amount);
        QTest::keyClick(at, Qt::Key_Return);
        at = QApplication::focusWidget();
        EXPECT_EQ(at, ctl<QLineEdit>(d, "txtNovaData"));
        QTest::keyClicks(at, PtBr::date(today.addDays(10)).remove(QLatin1Char('/')));
        enterThrough(d);
        Forms::discardAll();
        return number("SELECT IFNULL(MAX(Codigo), 0) FROM ContasReceber WHERE Codigo > ?", {last});
    }
};

TEST_P(APartReopened, StillAsksItsPartAndTheOrderBringsWhatItOwed) {
    const PartCase& c = GetParam();
    const qint64 one = booklet(1, 10000);
    const qint64 two = booklet(2, 5000);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    op_->answer("estorno", c.reversal);
    op_->answer("novamente", c.again);
    const bool sim = c.again == MsgResult::Yes;

    const qint64 rest = settlePartWithKeys(one, QStringLiteral("30,00"));
    ASSERT_GT(rest, 0) << said();
    EXPECT_EQ(cents("ContasReceber", one), 3000);
    EXPECT_EQ(cents("ContasReceber", rest), 7000);
    judge("settled in part", 3000);
    ASSERT_NO_FATAL_FAILURE(reopen(one));
    EXPECT_EQ(cents("ContasReceber", one), 3000) << "the reopened part asks what it asked";
    EXPECT_FALSE(paid("ContasReceber", rest)) << said();
    judge("the part reopened", c.reversal == MsgResult::Yes ? 0 : 3000);
    EXPECT_EQ(settleWithEnter(one), "30,00");
    judge("the part settled again", 3000, sim ? 6000 : 3000);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Vencimento = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(due), rest}));
    EXPECT_EQ(settleWithEnter(rest), "70,00");
    judge("the remainder settled", 10000, sim ? 13000 : 10000);
    EXPECT_EQ(settleWithEnter(two), "50,00");
    EXPECT_EQ(openReceivables(), 0);
    judge("everything settled", 15000, sim ? 18000 : 15000);
}

INSTANTIATE_TEST_SUITE_P(Answers, APartReopened, ::testing::ValuesIn(kPartCases),
                         [](const ::testing::TestParamInfo<PartCase>& i) {
                             return std::string(i.param.name);
                         });

// ---------------------------------------------------------------------------
// A sale un-marked: what the client's account says. An earlier custom plan's
// sale of 100,00 (sale, account debit, pending receivable), nothing settled
// before the upgrade, marked in O.S. Pendentes (posting answered Sim, or
// Não: the money went elsewhere) and un-marked (its reversal, when there is
// money to reverse, at the default Sim or declined), then marked again with
// posting answered Sim. While the sale stands unpaid again the client's
// account owes it, less what stays in the books for it (a reversal
// declined); once marked again the account nets to nothing and the order
// has brought 100,00 once.

struct UnmarkCase {
    MsgResult post;      // "Lançar pagamento da O.S. pendente no Livro Caixa"
    MsgResult reversal;  // the offer of the reversal at the un-marking
    qint64 owedUnmarked;  // the account's net while the sale is unpaid again
    const char* name;
};
void PrintTo(const UnmarkCase& c, std::ostream* os) { *os << c.name; }

class ASaleUnmarked : public EarlierUndoneAndRedone {
  protected:
    void story(const UnmarkCase& c) {
        const PlanRow row = creditRow(10000, closed, 1, due);
        ASSERT_NO_FATAL_FAILURE(firstStart());
        op_->answer("^Lançar pagamento da O.S. pendente", c.post);
        op_->answer("estorno", c.reversal);
        const bool posted = c.post == MsgResult::Yes;

        ASSERT_NO_FATAL_FAILURE(onSale(row.sale));
        ASSERT_TRUE(paid("Fiados", row.sale)) << said();
        judge("marked", posted ? 10000 : 0);
        EXPECT_EQ(accountCents(), 0) << said() << "\n" << rowsDump().toStdString();
        ASSERT_NO_FATAL_FAILURE(onSale(row.sale));
        ASSERT_FALSE(paid("Fiados", row.sale)) << said();
        const bool reversed = posted && c.reversal == MsgResult::Yes;
        judge("un-marked", posted && !reversed ? 10000 : 0);
        EXPECT_EQ(accountCents(), c.owedUnmarked) << said();
        op_->answer("^Lançar pagamento da O.S. pendente", MsgResult::Yes);
        ASSERT_NO_FATAL_FAILURE(onSale(row.sale));
        ASSERT_TRUE(paid("Fiados", row.sale)) << said();
        if (!paid("ContasReceber", row.pending)) settleWithEnter(row.pending);
        EXPECT_EQ(openReceivables(), 0);
        judge("marked again", 10000);
        EXPECT_EQ(accountCents(), 0) << said();
    }
};

// Posted and un-marked with the reversal declined, the money stays in the
// book for the sale, so the account owes nothing more; reversed at the
// default, the account owes the sale again.
const UnmarkCase kPostedCases[] = {
    {MsgResult::Yes, MsgResult::No, 0, "PostedReversalDeclined"},
    {MsgResult::Yes, MsgResult::Yes, 10000, "PostedAndReversedAtDefaults"}};

class APostedSaleUnmarked : public ASaleUnmarked,
                            public ::testing::WithParamInterface<UnmarkCase> {};

TEST_P(APostedSaleUnmarked, TheAccountOwesWhatTheBooksNoLongerHold) { story(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Answers, APostedSaleUnmarked, ::testing::ValuesIn(kPostedCases),
                         [](const ::testing::TestParamInfo<UnmarkCase>& i) {
                             return std::string(i.param.name);
                         });

// Marked with "Lançar pagamento …" answered Não (the account credited with
// nothing in the books), then un-marked: the sale is unpaid again with none
// of its money in the books, so the client's account owes its 100,00 again,
// as after a posted marking reversed (above) and as on a new file (undoing
// a marking undoes its credit). The program leaves the account at 0,00
// while the sale stands open (marked again, it nets to 0,00 once more).
TEST_F(ASaleUnmarked, MarkedWithoutPostingTheAccountOwesItAgain) {
    story({MsgResult::No, MsgResult::Yes, 10000, "NotPosted"});
}

// An instalment cheque of 100,00 cleared with "Lançar Recebimento do Cheque
// no Livro Caixa" answered Não (the cheque paid with nothing brought in),
// un-cleared (no money to reverse) and cleared again answered Sim: 100,00
// once.
TEST_F(EarlierUndoneAndRedone, AChequeClearedWithoutPostingThenUnclearedAndClearedBringsItOnce) {
    const ChequeRow row = instalmentCheque(1, 10000);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    op_->answer("^Lançar Recebimento do Cheque", MsgResult::No);

    ASSERT_NO_FATAL_FAILURE(onCheque(row.cheque));
    ASSERT_TRUE(paid("Cheques", row.cheque)) << said();
    judge("cleared, Não to posting", 0);
    ASSERT_NO_FATAL_FAILURE(onCheque(row.cheque));
    ASSERT_FALSE(paid("Cheques", row.cheque)) << said();
    EXPECT_FALSE(paid("ContasReceber", row.receivable)) << said();
    judge("un-cleared", 0);
    op_->answer("^Lançar Recebimento do Cheque", MsgResult::Yes);
    ASSERT_NO_FATAL_FAILURE(onCheque(row.cheque));
    ASSERT_TRUE(paid("Cheques", row.cheque)) << said();
    EXPECT_EQ(openReceivables(), 0);
    judge("cleared again, Sim", 10000);
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// The accounts window left open while the cheques window clears the cheque
// of an earlier instalment (100,00 with its receivable): its list still
// shows the receivable unpaid. "P" on that row, meant to settle it, is
// refused with its new figures and does not reopen it; a settling dialog
// opened before the clearing and saved after it with Enter brings nothing.
// 100,00 once.

class StaleAccounts : public EarlierUndoneAndRedone, public ::testing::WithParamInterface<bool> {};

TEST_P(StaleAccounts, ARowSettledElsewhereIsNeitherReopenedNorSettledAgain) {
    const bool dialog = GetParam();
    const ChequeRow row = instalmentCheque(1, 10000);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    frmMoviContasPR* f = accounts();
    ASSERT_NE(f, nullptr);
    frmMoviContasPRBaixa* d = dialog ? openSettling(row.receivable) : nullptr;
    if (dialog) {
        ASSERT_NE(d, nullptr);
    }
    ASSERT_NO_FATAL_FAILURE(pressOnCheque(row.cheque));
    if (auto* cheques = Forms::find("frmMoviCheques")) cheques->close();
    QCoreApplication::processEvents();
    ASSERT_TRUE(paid("Cheques", row.cheque)) << said();
    ASSERT_TRUE(paid("ContasReceber", row.receivable)) << said();
    judge("the cheque cleared", 10000);

    if (dialog) {
        d = qobject_cast<frmMoviContasPRBaixa*>(Forms::find("frmMoviContasPRBaixa"));
        ASSERT_NE(d, nullptr) << "the dialog left open";
        auto* day = ctl<QLineEdit>(d, "txtVencimento");
        ASSERT_NO_FATAL_FAILURE(backTo(day));
        QTest::keyClicks(day, PtBr::date(today).remove(QLatin1Char('/')));
        for (int i = 0; i < 8 && Forms::find("frmMoviContasPRBaixa"); ++i) {
            QWidget* at = QApplication::focusWidget();
            QTest::keyClick(at ? at : d, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
    } else {
        ASSERT_NE(Forms::find("frmMoviContasPR"), nullptr);
        pressKeyOnRow(f->list(Accounts::Table::Receber), row.receivable);
    }
    Forms::discardAll();
    EXPECT_TRUE(paid("ContasReceber", row.receivable)) << said();
    EXPECT_TRUE(paid("Cheques", row.cheque)) << said();
    EXPECT_TRUE(op_->saw("alterada enquanto esta janela estava aberta|já Está Paga")) << said();
    judge("the stale window's action", 10000);
}

INSTANTIATE_TEST_SUITE_P(Windows, StaleAccounts, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "SettlingDialog" : "AccountsList");
                         });

// ---------------------------------------------------------------------------
// A remainder written twice (booklet 01 of 100,00 settled in part for 40,00
// by the earlier version into the cash book, the save clicked twice: 60,00
// owed once). The operator types the first row down to 50,00 in "Alterar"
// (10,00 forgiven) and settles it with Enter: 50,00. The other row, the
// copy, settled with Enter after: the first start read it as the first
// written twice, so it brings nothing at the defaults and the 10,00 stays
// forgiven: 50,00 in all. The program's figure kept the 60,00 (the copy,
// still at 60,00, stood as the instalment's largest open row when the first
// was typed down), the copy is no longer alike to the settled row, and
// Enter at "… Lançar novamente?" (which says the order still owed R$ 10,00)
// brings the 10,00 forgiven: 60,00.

TEST_F(EarlierUndoneAndRedone, ARemainderTypedDownStaysForgivenBesideItsCopy) {
    const qint64 one = booklet(1, 10000);
    const qint64 first = settledInPart(one, 4000, partDay, Books::Book::Caixa, due);
    ASSERT_TRUE(db().exec(
        "INSERT INTO ContasReceber (Data, Descricao, Valor, Vencimento, Pago, CodOs) SELECT Data, "
        "Descricao, Valor, Vencimento, Pago, CodOs FROM ContasReceber WHERE Codigo = ?",
        {first}));
    const qint64 copy = number("SELECT MAX(Codigo) FROM ContasReceber");
    ASSERT_NO_FATAL_FAILURE(firstStart());

    ASSERT_NO_FATAL_FAILURE(alterReceivable(first, QStringLiteral("50,00")));
    ASSERT_EQ(cents("ContasReceber", first), 5000) << said();
    EXPECT_EQ(settleWithEnter(first), "50,00");
    judge("the first typed down and settled", 5000);
    // Enter through the copy's settling dialog: whatever it asks is answered
    // at its default (it may stay open, nothing written).
    frmMoviContasPRBaixa* d = openSettling(copy);
    ASSERT_NE(d, nullptr);
    auto* day = ctl<QLineEdit>(d, "txtVencimento");
    ASSERT_NO_FATAL_FAILURE(backTo(day));
    QTest::keyClicks(day, PtBr::date(today).remove(QLatin1Char('/')));
    for (int i = 0; i < 8 && Forms::find("frmMoviContasPRBaixa"); ++i) {
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at ? at : d, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    Forms::discardAll();
    judge("the copy at Enter", 5000);
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// An earlier instalment cheque of 100,00 whose receivable is raised to
// 110,00 in "Alterar" after the upgrade (the order's figure grows by the
// 10,00 raise in the edit's transaction; settling that receivable would
// bring 110,00). A receivable raised by hand above its cheque is owed
// whichever side is recorded, so clearing the cheque brings 110,00, as on a
// new file. The program brings the cheque's 100,00, marks the receivable
// paid with it, and the 10,00 raise, owed by no open document, never comes
// in.

TEST_F(EarlierUndoneAndRedone, AChequesReceivableRaisedIsBroughtInByTheClearing) {
    const ChequeRow row = instalmentCheque(1, 10000);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    ASSERT_NO_FATAL_FAILURE(alterReceivable(row.receivable, QStringLiteral("110,00")));
    ASSERT_EQ(cents("ContasReceber", row.receivable), 11000) << said();
    ASSERT_NO_FATAL_FAILURE(onCheque(row.cheque));
    ASSERT_TRUE(paid("Cheques", row.cheque)) << said();
    if (!paid("ContasReceber", row.receivable)) settleWithEnter(row.receivable);
    EXPECT_EQ(openReceivables(), 0);
    judge("cleared", 11000);
}

// ---------------------------------------------------------------------------
// "Reabrir a conta?" answered Não on a receivable of an earlier order settled
// at the counter (booklet 01 of 100,00): nothing is written, the receivable
// stays paid and its 100,00 stay in the books; "P" again answered at the
// default reopens it.

TEST_F(EarlierUndoneAndRedone, AReopeningAnsweredNaoWritesNothing) {
    const qint64 one = booklet(1, 10000);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    EXPECT_EQ(settleWithEnter(one), "100,00");
    judge("settled", 10000);
    const qint64 rows = number("SELECT COUNT(*) FROM Caixa");

    op_->answer("Reabrir a conta", MsgResult::No);
    pressOnReceivable(one);
    Forms::discardAll();
    EXPECT_TRUE(paid("ContasReceber", one)) << said();
    EXPECT_EQ(number("SELECT COUNT(*) FROM Caixa"), rows);
    EXPECT_TRUE(op_->boxesLike("estorno").empty()) << said();
    judge("Não to the reopening", 10000);

    op_->answer("Reabrir a conta", MsgResult::Yes);
    ASSERT_NO_FATAL_FAILURE(reopen(one));
    judge("reopened, its reversal at the default", 0);
    EXPECT_EQ(settleWithEnter(one), "100,00");
    judge("settled again", 10000);
}

}  // namespace

// ==========================================================================
// Earlier orders whose settling dialogs were left filled while another window
// acted on a document of the same order, then saved. Built row by row as the
// earlier version wrote them, upgraded by the real first start, worked
// through the real windows with every other question at its default, and
// judged as a whole: what came into the books for the order since the first
// start, read back with plain SQL, against what its documents left owed.
namespace {

class EarlierStaleDialogs : public EarlierOrderMoney {
  protected:
    // An instalment cheque with its receivable, and at times the receivable
    // written twice (a second click on the earlier version's save): every
    // field alike, both naming the cheque by its code.
    struct Instalment {
        ChequeRow row;
        qint64 copy = 0;
    };
    Instalment chequeOf(int n, bool twice = false) {
        Instalment out;
        out.row = chequeWithItsReceivable(10000, n, closed, today.addDays(n));
        if (twice) {
            EXPECT_TRUE(db().exec(
                "INSERT INTO ContasReceber (Data, Descricao, Valor, Vencimento, Pago, CodOs) "
                "SELECT Data, Descricao, Valor, Vencimento, 0, CodOs FROM ContasReceber WHERE "
                "Codigo = ?",
                {out.row.receivable}));
            out.copy = number("SELECT MAX(Codigo) FROM ContasReceber");
        }
        return out;
    }
    // The settling dialog of the receivable filled: in full, or in part for
    // `part` (the rest due in thirty days), paid on `day`, into `into` (none:
    // no book ticked). Left on screen, not saved.
    frmMoviContasPRBaixa* filled(qint64 receivable, std::optional<qint64> part,
                                 std::optional<Books::Book> into, const QDate& day) {
        frmMoviContasPRBaixa* d = openSettling(receivable);
        EXPECT_NE(d, nullptr);
        if (!d) return nullptr;
        if (part) {
            ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
            type(d, "txtDataPagto", PtBr::date(day));
            type(d, "txtValor", PtBr::formatUnits(*part, 2));
            type(d, "txtNovaData", PtBr::date(day.addDays(30)));
        } else {
            type(d, "txtVencimento", PtBr::date(day));
        }
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(into.has_value());
        const char* option = !into || *into == Books::Book::Caixa ? "optCaixa"
                             : *into == Books::Book::Banco1       ? "optBanco1"
                                                                  : "optBanco2";
        ctl<QRadioButton>(d, option)->setChecked(true);
        return d;
    }
    void saved(frmMoviContasPRBaixa* d) {
        ASSERT_NE(d, nullptr);
        click(d, "btnSalvar");
        Forms::discardAll();
    }
    void settled(qint64 receivable, std::optional<qint64> part, std::optional<Books::Book> into,
                 const QDate& day) {
        saved(filled(receivable, part, into, day));
    }
    // "P" on a settled receivable in Contas a Receber: reopened with the
    // rest of its payment, its money left in the books or reversed.
    void reopened(qint64 receivable, bool reversed) {
        op_->answer("estorno", reversed ? MsgResult::Yes : MsgResult::No);
        pressOnReceivable(receivable);
        op_->answer("", MsgResult::No);
        EXPECT_FALSE(paid("ContasReceber", receivable)) << op_->said().toStdString();
    }
};

// ---------------------------------------------------------------------------
// Four instalment cheques of 100,00 with their receivables; the fourth's
// receivable written twice. The earlier version settled the third's
// receivable in part for 30,00 into the cash book and its remainder of 70,00
// in part for 30,00 with no book ticked, leaving 40,00: the order owes 100,00
// + 100,00 + 40,00 + 100,00 = 340,00. The remainder is settled with no book,
// the first cheque cleared (100,00), the fourth's receivable settled in part
// for 81,13 into Banco 01 and its copy in full into the cash book (100,00:
// within what the order owes). The settling of the second's receivable is
// filled (into Banco 01), the copy is reopened with the part beside it, its
// money left in the books, and the dialog saved: the order still lacks 58,87
// of its figure, which is what it brings, asking "… Lançar novamente?" (No)
// of the rest. It brought its 100,00 without a question (381,13 for 340,00):
// the reckoning of the order read what the cheque's payment held above the
// cheque, once its two receivables were open again, as money posted again,
// covering no other document, though each had brought its own part within the
// figure.
TEST_F(EarlierStaleDialogs, AReopenedCopyOfAChequesReceivableLeavesItsMoneyTheOrders) {
    const Instalment one = chequeOf(1), two = chequeOf(2), three = chequeOf(3),
                     four = chequeOf(4, true);
    const qint64 rest = settledInPart(three.row.receivable, 3000, partDay, Books::Book::Caixa);
    const qint64 left = settledInPart(rest, 3000, partDay.addDays(10), std::nullopt);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settled(left, std::nullopt, std::nullopt, today.addDays(-20));
    pressOnCheque(one.row.cheque);
    Forms::discardAll();
    judge("the first cheque cleared", 10000);
    settled(four.row.receivable, 8113, Books::Book::Banco1, today.addDays(-15));
    settled(four.copy, std::nullopt, Books::Book::Caixa, today.addDays(-10));
    judge("the fourth's receivable and its copy settled", 28113);

    frmMoviContasPRBaixa* d = filled(two.row.receivable, std::nullopt, Books::Book::Banco1,
                                     today.addDays(-5));
    ASSERT_NO_FATAL_FAILURE(reopened(four.copy, false));
    ASSERT_FALSE(paid("ContasReceber", four.row.receivable)) << op_->said().toStdString();
    judge("the copy reopened", 28113);
    op_->seen.clear();
    ASSERT_NO_FATAL_FAILURE(saved(d));
    judge("the second's receivable settled", 34000);
    EXPECT_TRUE(op_->saw("novamente")) << op_->said().toStdString();
    EXPECT_TRUE(paid("ContasReceber", two.row.receivable)) << op_->said().toStdString();
}

// ---------------------------------------------------------------------------
// The same on two instalment cheques of 100,00, the first's receivable
// written twice (200,00 owed): the first's receivable settled in part for
// 81,13 into Banco 01 and its copy in full into the cash book (181,13), one
// of the two reopened (the other with it), its money left in the books or
// reversed, and the second's receivable settled in full into Banco 01, its
// dialog filled before the reopening or after. Left in the books, the
// order lacks 18,87, which the settlement brings, asking of the rest;
// reversed, it lacks 200,00 and brings the 100,00.
struct ReopenedCase {
    bool copyReopened;  // the copy reopened (else the part, the copy with it)
    bool filledFirst;   // the dialog filled before the reopening, saved after
    bool reversed;      // the reversal answered Sim
    qint64 sound;       // the order's money in the books at the end
    bool asked;         // "… Lançar novamente?" asked at the save
    const char* name;
};
void PrintTo(const ReopenedCase& c, std::ostream* os) { *os << c.name; }

class ReopenedBesideItsCopy : public EarlierStaleDialogs,
                              public ::testing::WithParamInterface<ReopenedCase> {};

TEST_P(ReopenedBesideItsCopy, TheNextSettlementBringsWhatTheOrderLacks) {
    const ReopenedCase& t = GetParam();
    const Instalment one = chequeOf(1, true), two = chequeOf(2);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settled(one.row.receivable, 8113, Books::Book::Banco1, today.addDays(-15));
    settled(one.copy, std::nullopt, Books::Book::Caixa, today.addDays(-10));
    judge("the first's receivable and its copy settled", 18113);

    const qint64 reopen = t.copyReopened ? one.copy : one.row.receivable;
    frmMoviContasPRBaixa* d = nullptr;
    if (t.filledFirst)
        d = filled(two.row.receivable, std::nullopt, Books::Book::Banco1, today.addDays(-5));
    ASSERT_NO_FATAL_FAILURE(reopened(reopen, t.reversed));
    judge("reopened", t.reversed ? 0 : 18113);
    if (!t.filledFirst) {
        Forms::discardAll();
        d = filled(two.row.receivable, std::nullopt, Books::Book::Banco1, today.addDays(-5));
    }
    op_->seen.clear();
    ASSERT_NO_FATAL_FAILURE(saved(d));
    judge("the second's receivable settled", t.sound);
    EXPECT_EQ(op_->saw("novamente"), t.asked) << op_->said().toStdString();
}

const ReopenedCase kReopenedCases[] = {
    {true, true, false, 20000, true, "CopyReopenedWhileTheDialogIsFilled"},
    {false, true, false, 20000, true, "PartReopenedWhileTheDialogIsFilled"},
    {true, false, false, 20000, true, "CopyReopenedBeforeTheDialog"},
    {false, false, false, 20000, true, "PartReopenedBeforeTheDialog"},
    {true, true, true, 10000, false, "CopyReopenedAndReversedWhileTheDialogIsFilled"},
};
INSTANTIATE_TEST_SUITE_P(Cases, ReopenedBesideItsCopy, ::testing::ValuesIn(kReopenedCases),
                         [](const ::testing::TestParamInfo<ReopenedCase>& i) {
                             return std::string(i.param.name);
                         });

// ---------------------------------------------------------------------------
// Four instalment cheques of 51,00 with their receivables, each settled in
// part by the earlier version. The first's for 20,40 (30,60 left), its
// remainder's day retyped and the remainder written twice, then settled in
// part for 15,00 (15,60 left); the second's and the third's for 25,50 on one
// day (25,50 left each, rows alike in every field), the second's remainder
// settled in part for 15,00 on the day of the first's (10,50 left); the
// fourth's for 20,40 (30,60 left, its day retyped). The order owes 30,60 +
// 15,60 + 10,50 + 25,50 = 82,20: the open 30,60 beside its settled twin is
// the copy, the 25,50 beside the second's settled remainder is the third's
// own. The 15,60 is settled, the fourth cheque cleared (51,00), and the
// fourth's remainder settled, its dialog filled before the cheque is
// un-cleared (its reversal declined) and saved after, or settled at once: it
// brings the 15,60 the order lacks and asks "… Lançar novamente?" (No) of the
// rest. It brings 20,70 (87,30 for 82,20): the first start read each settled
// remainder as having stood at what it kept and any remainder of its
// settlement's day, both at once at 25,50, so the third's own 25,50 was left
// with no settlement and read as the copy, and the copy of 30,60 was counted.
struct AlikeRestsCase {
    bool stale;  // the dialog filled before the cheque is un-cleared, saved after
    const char* name;
};
void PrintTo(const AlikeRestsCase& c, std::ostream* os) { *os << c.name; }

class SettledRestsOfOneDay : public EarlierStaleDialogs,
                             public ::testing::WithParamInterface<AlikeRestsCase> {};

TEST_P(SettledRestsOfOneDay, EachStoodAtItsOwnRemainder) {
    const auto cheque = [&](int n) {
        return chequeWithItsReceivable(5100, n, closed, closed.addMonths(n));
    };
    const ChequeRow one = cheque(1), two = cheque(2), three = cheque(3), four = cheque(4);
    const QDate second = closed.addDays(30);
    const qint64 firstRest = settledInPart(one.receivable, 2040, closed.addDays(20),
                                           Books::Book::Banco1, today.addDays(4));
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(closed), firstRest}));
    // Written twice: every field alike.
    ASSERT_TRUE(db().exec(
        "INSERT INTO ContasReceber (Data, Descricao, Valor, Vencimento, Pago, CodOs) SELECT Data, "
        "Descricao, Valor, Vencimento, 0, CodOs FROM ContasReceber WHERE Codigo = ?",
        {firstRest}));
    const qint64 fifteenSixty =
        settledInPart(firstRest, 1500, second, Books::Book::Banco1, today.addDays(6));
    const qint64 secondRest = settledInPart(two.receivable, 2550, closed.addDays(17),
                                            Books::Book::Banco2, today.addDays(2));
    settledInPart(secondRest, 1500, second, Books::Book::Caixa, today.addDays(6));
    settledInPart(three.receivable, 2550, closed.addDays(17), Books::Book::Caixa, today.addDays(2));
    const qint64 fourthRest = settledInPart(four.receivable, 2040, closed.addDays(13),
                                            Books::Book::Caixa, today.addDays(1));
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(closed.addDays(5)), fourthRest}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settled(fifteenSixty, std::nullopt, Books::Book::Caixa, today.addDays(-20));
    pressOnCheque(four.cheque);
    Forms::discardAll();
    judge("the 15,60 settled and the fourth cheque cleared", 6660);

    op_->answer("estorno", MsgResult::No);
    if (GetParam().stale) {
        frmMoviContasPRBaixa* d =
            filled(fourthRest, std::nullopt, Books::Book::Banco2, today.addDays(-5));
        pressOnCheque(four.cheque);
        ASSERT_FALSE(paid("Cheques", four.cheque)) << op_->said().toStdString();
        judge("the fourth cheque un-cleared, its money left", 6660);
        op_->seen.clear();
        ASSERT_NO_FATAL_FAILURE(saved(d));
    } else {
        op_->seen.clear();
        settled(fourthRest, std::nullopt, Books::Book::Banco2, today.addDays(-5));
    }
    judge("the fourth's remainder settled", 8220);
    EXPECT_TRUE(op_->saw("novamente")) << op_->said().toStdString();
}

const AlikeRestsCase kAlikeRestsCases[] = {
    {true, "SavedAfterTheChequeUncleared"},
    {false, "SettledAtOnce"},
};
INSTANTIATE_TEST_SUITE_P(Cases, SettledRestsOfOneDay, ::testing::ValuesIn(kAlikeRestsCases),
                         [](const ::testing::TestParamInfo<AlikeRestsCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
