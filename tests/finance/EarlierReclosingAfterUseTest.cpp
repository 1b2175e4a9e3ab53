// An earlier version's orders after the first start, where this program's
// own actions meet what the earlier version left: a reclosing after the
// order's figure was partly used, a sale or a cheque the earlier version
// recorded undone here, a second window left open across a reversal, an
// order closed again untouched or with a line raised beside cash, interest
// and copies of its documents. Each order (200,00 in two typed lines of
// 100,00, REVISAO and MAO DE OBRA) is upgraded by the real first start and
// worked through the real windows with every question at its default but
// those the story answers; its money is read back with plain SQL: what came
// into the books for it since the first start, what a closing said to give
// back, what its documents still ask.
#include "finance/EarlierAlterationFixture.h"
#include "platform/ListTexts.h"
#include "shell/StartUp.h"

namespace {

class EarlierReclosingAfterUse : public EarlierAlteration {
  protected:
    // The order's money in the books before the first start (of its text,
    // order or payment), read when the rows are written.
    qint64 orderMoneyBefore() {
        qint64 total = 0;
        for (const char* t : {"Caixa", "Banco1", "Banco2"})
            total += number(QStringLiteral("SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - "
                                           "ROUND(IFNULL(Saida, 0) * 100)), 0) FROM %1 WHERE "
                                           "Descricao LIKE ? OR IFNULL(CodOs, 0) = ?")
                                .arg(QLatin1String(t)),
                            {QStringLiteral("%0012%"), kOrder});
        return total;
    }
    // The order sold on the client's account in two rows of 100,00 (sale,
    // account debit and pending receivable each), due in five and in
    // thirty-five days.
    std::pair<PlanRow, PlanRow> soldOnTheAccount() {
        const PlanRow one = creditRow(10000, closed, 1, today.addDays(5));
        const PlanRow two = creditRow(10000, closed, 2, today.addDays(35));
        EXPECT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 200, EmAberto = 0, Pago = 0 WHERE "
                              "Codigo = ?",
                              {kOrder}));
        return {one, two};
    }
    void markOrUnmark(qint64 sale) {
        pressOnSale(sale);
        Forms::discardAll();
    }
    void clearOrUnclear(qint64 cheque) {
        pressOnCheque(cheque);
        Forms::discardAll();
    }
    // The earlier version's save clicked twice on the receivable: the row
    // written again with every field alike. The copy's code.
    qint64 writtenTwice(qint64 code) {
        EXPECT_TRUE(db().exec(
            "INSERT INTO ContasReceber (Data, Descricao, Valor, Vencimento, Pago, CodOs) SELECT "
            "Data, Descricao, Valor, Vencimento, Pago, CodOs FROM ContasReceber WHERE Codigo = ?",
            {code}));
        return number("SELECT MAX(Codigo) FROM ContasReceber");
    }
    // Relação de Cheques, every due date listed: the cheque's amount typed
    // over in "Alterar" and saved.
    void chequeTypedOver(qint64 cheque, const QString& amount) {
        frmMoviCheques* f = chequesListingAll();
        ASSERT_NE(f, nullptr);
        ListTexts::selectCode(ctl<ListView>(f, "Lista"), cheque);
        ctl<QPushButton>(f, "btnAlterar")->click();
        ctl<QLineEdit>(f, "txtValor")->setText(amount);
        ctl<QPushButton>(f, "btnAlterar")->click();
        Forms::discardAll();
    }
    // The order of 200,00 closed on two cheques of 100,00 (instalments 01
    // and 02, due in five and thirty-five days), each with its receivable.
    std::pair<ChequeRow, ChequeRow> twoCheques() {
        EXPECT_NO_FATAL_FAILURE(emptyMoneyTables());
        EXPECT_NO_FATAL_FAILURE(twoLines());
        EXPECT_TRUE(db().exec(
            "UPDATE OrdemServico SET Valor = 200, EmAberto = 0, Pago = 1 WHERE Codigo = ?",
            {kOrder}));
        const ChequeRow one = chequeWithItsReceivable(10000, 1, closed, today.addDays(5));
        const ChequeRow two = chequeWithItsReceivable(10000, 2, closed, today.addDays(35));
        return {one, two};
    }
    qint64 openSales() {
        return number("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM Fiados WHERE IFNULL(Pago, "
                      "0) = 0");
    }
    qint64 openCheques() {
        return number("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM Cheques WHERE IFNULL(Pago, "
                      "0) = 0");
    }
};

}  // namespace

// Booklet 01 and 02 of 100,00, nothing paid: the order's figure is 200,00.
// After the first start 01 is settled in part for 40,00 (a remainder of
// 60,00), so 40,00 of the figure is used. REVISAO taken off and the order
// closed again in cash: it charges 100,00, of which 40,00 came in; nothing
// is to pay, and the open documents (02 and the remainder, 160,00) fall to
// the 60,00 the order still lacks. Settled with Enter, every one of them
// brings 100,00 in all, less what the closing said to give back.
TEST_F(EarlierReclosingAfterUse, AReclosingAfterTheFigureWasPartlyUsedLeavesWhatTheOrderLacks) {
    const qint64 one = booklet(1);
    booklet(2);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    const qint64 rest = settlePart(one, QStringLiteral("40,00"));
    Forms::discardAll();
    ASSERT_GT(rest, 0) << why();
    ASSERT_EQ(orderMoney(), 4000) << why();
    ASSERT_EQ(stillAsked(), 16000) << why();

    press(Qt::Key_Delete, "REVISAO", MsgResult::Yes);
    op_->seen.clear();
    EXPECT_EQ(closedAgainInCash([this] { return why(); }).value_or(QString()), "0,00") << why();
    const qint64 back = givenBack();
    EXPECT_EQ(back, 0) << why();
    EXPECT_EQ(stillAsked(), 6000) << why();
    EXPECT_EQ(orderMoney() - back + stillAsked(), 10000) << why();
    chained();

    settleWithEnterAll();
    EXPECT_EQ(stillAsked(), 0) << why();
    EXPECT_EQ(orderMoney() - back, 10000) << why();
    chained();
}

// The order sold on the account in two rows of 100,00; the earlier version
// marked the first sale paid in O.S. Pendentes, its 100,00 posted as "O.S.
// 0012" (it never touched the pending receivable). After the first start:
// closed again untouched, it charges nothing and gives nothing back; the
// second sale marked, 100,00 in; REVISAO taken off and closed again, the
// order charges 100,00 and 200,00 came in: 100,00 is to be given back.
// Nothing is left to ask: every receivable still open settled at the
// defaults brings nothing more.
TEST_F(EarlierReclosingAfterUse, AnOrderWhoseSaleTheEarlierVersionMarkedGivesBackWhatCameInAbove) {
    const auto [one, two] = soldOnTheAccount();
    ASSERT_NO_FATAL_FAILURE(markedByEarlierVersion(one.sale, 10000, partDay));
    const qint64 before = orderMoneyBefore();
    ASSERT_EQ(before, 10000);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    reopenOrder(Windows::Closed);
    op_->seen.clear();
    EXPECT_EQ(closedAgainInCash([this] { return why(); }).value_or(QString()), "0,00") << why();
    EXPECT_EQ(givenBack(), 0) << why();
    EXPECT_EQ(orderMoney(), 0) << why();
    EXPECT_EQ(openSales(), 10000) << why();

    markOrUnmark(two.sale);
    EXPECT_EQ(orderMoney(), 10000) << why();
    EXPECT_EQ(openSales(), 0) << why();

    press(Qt::Key_Delete, "REVISAO", MsgResult::Yes);
    op_->seen.clear();
    EXPECT_EQ(closedAgainInCash([this] { return why(); }).value_or(QString()), "0,00") << why();
    const qint64 back = givenBack();
    EXPECT_EQ(back, 10000) << why();
    chained();

    settleWithEnterAll();
    EXPECT_EQ(before + orderMoney() - back, 10000) << why();
    EXPECT_EQ(openSales(), 0) << why();
    chained();
}

// The same order, its first sale marked by the earlier version (100,00 in
// as "O.S. 0012", of no document): at the first start the order still owed
// the second sale's 100,00. After it the operator un-marks the first sale
// in O.S. Pendentes (by mistake) and marks it again, then marks the second,
// every question at its default: the order is the unit, so whichever sale
// brings it, 100,00 comes in, and the second sale's marking asks before
// bringing more ("… Lançar novamente?", Não). The order's 200,00 came in
// once, and the client's account, every sale paid, owes nothing and holds
// no credit.
TEST_F(EarlierReclosingAfterUse, AnEarlierMarkedSaleUnmarkedAndMarkedAgainBringsTheOrderOnce) {
    const auto [one, two] = soldOnTheAccount();
    ASSERT_NO_FATAL_FAILURE(markedByEarlierVersion(one.sale, 10000, partDay));
    const qint64 before = orderMoneyBefore();
    ASSERT_EQ(before, 10000);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    const qint64 account = accountCents();
    ASSERT_EQ(account, 20000);

    markOrUnmark(one.sale);
    EXPECT_EQ(openSales(), 20000) << why();
    EXPECT_EQ(orderMoney(), 0) << why();
    markOrUnmark(one.sale);
    EXPECT_LE(orderMoney(), 10000) << why();
    markOrUnmark(two.sale);
    EXPECT_EQ(orderMoney(), 10000) << why();
    EXPECT_EQ(before + orderMoney(), 20000) << why();
    EXPECT_EQ(openSales(), 0) << why();
    EXPECT_EQ(accountCents(), 0) << why();
    chained();
}

// Two cheques of 100,00; the earlier version cleared the first, its 100,00
// posted "CHEQUE CÓD …" (its receivable left open). After the first start
// the first cheque comes back from the bank: un-cleared with its money taken
// back out (-100,00). REVISAO taken off and the order closed again: it
// charges 100,00 against two cheques held. Both cleared: the order's money,
// before and since the first start, less what the closing gave back, is the
// 100,00 it charges.
TEST_F(EarlierReclosingAfterUse, AnEarlierClearedChequeReturnedThenTheOrderClosedForLess) {
    ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
    ASSERT_NO_FATAL_FAILURE(twoLines());
    ASSERT_TRUE(db().exec(
        "UPDATE OrdemServico SET Valor = 200, EmAberto = 0, Pago = 1 WHERE Codigo = ?", {kOrder}));
    const ChequeRow one = chequeWithItsReceivable(10000, 1, closed, today.addDays(-5));
    const ChequeRow two = chequeWithItsReceivable(10000, 2, closed, today.addDays(25));
    ASSERT_TRUE(db().exec("UPDATE Cheques SET Pago = -1 WHERE Codigo = ?", {one.cheque}));
    book(Books::Book::Caixa, today.addDays(-5), 10000,
         PostingTexts::clearedCheque(one.cheque, kOrder));
    const qint64 before = orderMoneyBefore();
    ASSERT_EQ(before, 10000);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    op_->answer("estorno", MsgResult::Yes);
    clearOrUnclear(one.cheque);
    EXPECT_EQ(orderMoney(), -10000) << why();
    EXPECT_EQ(openCheques(), 20000) << why();

    press(Qt::Key_Delete, "REVISAO", MsgResult::Yes);
    op_->seen.clear();
    closedAgainInCash([this] { return why(); });
    const qint64 back = givenBack();
    chained();

    op_->answer("Livro Caixa", MsgResult::Yes);
    for (const qint64 c : {one.cheque, two.cheque})
        if (number("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?", {c}) == 0)
            clearOrUnclear(c);
    EXPECT_EQ(openCheques(), 0) << why();
    EXPECT_EQ(before + orderMoney() - back, 10000) << why();
    settleWithEnterAll();
    EXPECT_EQ(before + orderMoney() - back, 10000) << why();
    chained();
}

// Booklet 01 and 02 of 100,00, nothing paid. After the first start 01 is
// settled (100,00 in); the settling dialog of 02 is opened and left open;
// meanwhile 01's settlement is reopened with its money taken back out.
// The dialog of 02 saved with Enter brings its 100,00, and 01 settled again
// its 100,00: the order's 200,00, each instalment once.
TEST_F(EarlierReclosingAfterUse, ADialogLeftOpenAcrossAReversalBringsItsInstalmentOnce) {
    const qint64 one = booklet(1);
    const qint64 two = booklet(2);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    settleWithEnter(one);
    ASSERT_EQ(orderMoney(), 10000) << why();

    frmMoviContasPRBaixa* d = openSettling(two);
    ASSERT_NE(d, nullptr);
    op_->answer("Reabrir a conta\\?$", MsgResult::Yes);
    op_->answer("estorno\\?$", MsgResult::Yes);
    pressOnReceivable(one);
    EXPECT_EQ(orderMoney(), 0) << why();
    ASSERT_NE(Forms::find("frmMoviContasPRBaixa"), nullptr);
    type(d, "txtVencimento", PtBr::date(today));
    click(d, "btnSalvar");
    EXPECT_EQ(Forms::find("frmMoviContasPRBaixa"), nullptr) << why();
    Forms::discardAll();
    EXPECT_EQ(orderMoney(), 10000) << why();

    settleWithEnter(one);
    EXPECT_EQ(orderMoney(), 20000) << why();
    EXPECT_EQ(stillAsked(), 0) << why();
    chained();
}

// The order closed on two cheques of 100,00; the first cheque's receivable
// written twice by the earlier version (its save clicked twice: the copies
// of one document, one instalment). After the first start the client
// brings a cheque of 80,00 in place of the first and the operator types it
// down in Relação de Cheques: the open receivable takes the change, so the
// instalment is 80,00 and the 20,00 is forgiven. Cleared at the defaults,
// the first cheque brings its 80,00 and the second its 100,00: 180,00 in
// all, nothing left open. `copy`: whether the receivable was written twice
// (without the copy, the same story: the control case).
class ChequeTypedDown : public EarlierReclosingAfterUse, public ::testing::WithParamInterface<bool> {};

TEST_P(ChequeTypedDown, AnEarlierChequeTypedDownBringsItsPaper) {
    const auto [one, two] = twoCheques();
    if (GetParam()) writtenTwice(one.receivable);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(chequeTypedOver(one.cheque, QStringLiteral("80,00")));
    ASSERT_EQ(number("SELECT ROUND(Valor * 100) FROM Cheques WHERE Codigo = ?", {one.cheque}),
              8000)
        << why();

    clearOrUnclear(one.cheque);
    EXPECT_EQ(orderMoney(), 8000) << why();
    clearOrUnclear(two.cheque);
    EXPECT_EQ(orderMoney(), 18000) << why();
    EXPECT_EQ(openCheques(), 0) << why();
    EXPECT_EQ(stillAsked(), 0) << why();
    settleWithEnterAll();
    EXPECT_EQ(orderMoney(), 18000) << why();
    chained();
}

INSTANTIATE_TEST_SUITE_P(EarlierReclosingAfterUse, ChequeTypedDown, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "ItsReceivableWrittenTwice"
                                                        : "ItsReceivableOnce");
                         });

// The order of 200,00 closed by the earlier version in two instalments of
// 110,00: the earlier version put its plan's interest in them and kept no
// record of it (nor of a raise typed on them, owed all the same). Nothing
// paid. After the first start the order is put back in the open and closed
// again untouched: its lines did not change, so it charges nothing, nothing
// is to be given back and its documents stay as they were, 220,00 asked.
// Brought in at the defaults (settled with Enter, cleared, marked) they
// bring the 220,00 the documents left owed at the first start.
// The program lowered them by 20,00 ("Os documentos em aberto desta O.S.
// foram reduzidos em R$ 20,00 ao que ela cobra agora (R$ 200,00)"; a
// cheque, which is never lowered, is said to be given back: 20,00): the
// earlier documents are counted as settling 220,00 of an order of 200,00
// (Payments::orderPayments: at least the total at the first start, above
// it up to what the order's figure holds, which counts the 20,00), and the
// 20,00 above the lines is taken for an excess. 20,00 the client owed is
// lost at every reclosing of such an order, a line changed or not.
enum class EarlierPlan { Booklet, Cheques, Sales };
void PrintTo(EarlierPlan p, std::ostream* os) {
    *os << (p == EarlierPlan::Booklet ? "booklet" : p == EarlierPlan::Cheques ? "cheques" : "sales");
}

class InterestInTheInstalments : public EarlierReclosingAfterUse,
                                 public ::testing::WithParamInterface<EarlierPlan> {
  protected:
    // What the documents still ask: the open receivables, or the cheques
    // not cleared, or the sales not marked.
    qint64 documentsAsk() {
        switch (GetParam()) {
            case EarlierPlan::Booklet:
                return stillAsked();
            case EarlierPlan::Cheques:
                return openCheques();
            case EarlierPlan::Sales:
                return openSales();
        }
        return 0;
    }
    // The order's two instalments of 110,00 written as the earlier version
    // wrote them, the first start; the sales to mark or the cheques to
    // clear.
    std::vector<qint64> instalmentsOf110() {
        std::vector<qint64> toRecord;
        if (GetParam() == EarlierPlan::Cheques) {
            EXPECT_NO_FATAL_FAILURE(emptyMoneyTables());
            EXPECT_NO_FATAL_FAILURE(twoLines());
        }
        for (const int n : {1, 2}) {
            switch (GetParam()) {
                case EarlierPlan::Booklet:
                    receivable(PostingTexts::bookletInstalment(kOrder, n), 11000, closed,
                               today.addDays(4 + n), true);
                    break;
                case EarlierPlan::Cheques:
                    toRecord.push_back(
                        chequeWithItsReceivable(11000, n, closed, today.addDays(4 + n)).cheque);
                    break;
                case EarlierPlan::Sales:
                    toRecord.push_back(creditRow(11000, closed, n, today.addDays(4 + n)).sale);
                    break;
            }
        }
        EXPECT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 200, EmAberto = 0, Pago = ? WHERE "
                              "Codigo = ?",
                              {GetParam() == EarlierPlan::Sales ? 0 : 1, kOrder}));
        EXPECT_NO_FATAL_FAILURE(firstStart());
        EXPECT_EQ(documentsAsk(), 22000);
        return toRecord;
    }
    // Everything still open brought in at the defaults.
    void bringEverything(const std::vector<qint64>& toRecord) {
        for (const qint64 code : toRecord)
            GetParam() == EarlierPlan::Cheques ? clearOrUnclear(code) : markOrUnmark(code);
        settleWithEnterAll();
    }
};

TEST_P(InterestInTheInstalments, AnEarlierOrderClosedAgainUntouchedKeepsThem) {
    const std::vector<qint64> toRecord = instalmentsOf110();
    ASSERT_FALSE(HasFatalFailure());
    reopenOrder(Windows::Closed);
    op_->seen.clear();
    EXPECT_EQ(closedAgainInCash([this] { return why(); }).value_or(QString()), "0,00") << why();
    EXPECT_EQ(givenBack(), 0) << why();
    EXPECT_EQ(documentsAsk(), 22000) << why();
    EXPECT_EQ(orderMoney(), 0) << why();

    bringEverything(toRecord);
    EXPECT_EQ(orderMoney(), 22000) << why();
    chained();
}

// The same order, MAO DE OBRA typed up from 100,00 to 150,00 and the order
// closed again in cash: it charges the 50,00 its lines changed by (paid in
// cash), its documents stay at 220,00 and nothing is given back. Everything
// brought in at the defaults: 270,00.
// The program charged 30,00 and lowered nothing: the 20,00 of the earlier
// instalments above the order's total is taken for money paid for the new
// line (the same counting as above).
TEST_P(InterestInTheInstalments, AnEarlierOrderWithALineRaisedChargesTheRaise) {
    const std::vector<qint64> toRecord = instalmentsOf110();
    ASSERT_FALSE(HasFatalFailure());
    press(Qt::Key_Insert, "MAO DE OBRA", MsgResult::Yes, "150");
    op_->seen.clear();
    EXPECT_EQ(closedAgainInCash([this] { return why(); }).value_or(QString()), "50,00") << why();
    EXPECT_EQ(givenBack(), 0) << why();
    EXPECT_EQ(documentsAsk(), 22000) << why();

    bringEverything(toRecord);
    EXPECT_EQ(orderMoney(), 27000) << why();
    chained();
}

INSTANTIATE_TEST_SUITE_P(EarlierReclosingAfterUse, InterestInTheInstalments,
                         ::testing::Values(EarlierPlan::Booklet, EarlierPlan::Cheques,
                                           EarlierPlan::Sales),
                         [](const ::testing::TestParamInfo<EarlierPlan>& i) {
                             switch (i.param) {
                                 case EarlierPlan::Booklet:
                                     return std::string("Booklet");
                                 case EarlierPlan::Cheques:
                                     return std::string("Cheques");
                                 case EarlierPlan::Sales:
                                     return std::string("SalesOnTheAccount");
                             }
                             return std::string();
                         });

// An earlier order paid in part in cash at its closing and in part by
// documents: a cash entry of its own beside them. After the first start the
// order is put back in the open and closed again untouched: it charges
// nothing, its documents stay as they were and nothing is given back; the
// documents brought in at the defaults bring what they asked (100,00 of the
// custom plan's sale; 50,00 of the booklet).
// The program forgave the documents whole: "Nada resta a pagar … Os
// documentos em aberto desta O.S. foram reduzidos em R$ 100,00" (the sale
// and its pending receivable gone to nothing), and after the booklet "…
// reduzidos em R$ 50,00 … Os pagamentos anteriores passam o total da O.S.
// em R$ 150,00 …: valor a devolver ao cliente", money the client never
// overpaid. The first start's figure of the order's total
// (OSAnteriores.ValorOS, PaymentLinks.cpp, figures()) takes off only what
// payments of this program's closings settle (their ValorOS), and the cash
// payments the first start itself makes for the "O.S. 0012" and "O.S. 0012
// Parcela 01" entries have none: so the earlier documents are counted as
// settling the whole total (Payments::orderPayments, their floor), and the
// cash payments what their books hold besides, the cash counted twice.
struct CashBeside {
    const char* name;
    // The order's rows as the earlier version left them; the documents'
    // amount. The sales to mark are returned in `sales`.
    qint64 (*write)(EarlierReclosingAfterUse& t, std::vector<qint64>& sales);
};
void PrintTo(const CashBeside& c, std::ostream* os) { *os << c.name; }

class CashBesideDocuments : public EarlierReclosingAfterUse,
                            public ::testing::WithParamInterface<CashBeside> {
  public:
    // A custom plan of two rows of 100,00: the first paid in cash ("O.S.
    // 0012 Parcela 01"), the second sold on the client's account.
    static qint64 customPlan(EarlierReclosingAfterUse& t, std::vector<qint64>& sales) {
        auto& f = static_cast<CashBesideDocuments&>(t);
        f.book(Books::Book::Caixa, f.closed, 10000, PostingTexts::customCash(kOrder, 1));
        sales.push_back(f.creditRow(10000, f.closed, 2, f.today.addDays(5)).sale);
        EXPECT_TRUE(f.db().exec(
            "UPDATE OrdemServico SET Valor = 200, EmAberto = 0, Pago = 0 WHERE Codigo = ?",
            {kOrder}));
        return 10000;
    }
    // Closed in cash for its 200,00 ("O.S. 0012"), reopened by the earlier
    // version, a line of 50,00 added and closed again on a booklet of two
    // instalments of 25,00.
    static qint64 cashThenBooklet(EarlierReclosingAfterUse& t, std::vector<qint64>&) {
        auto& f = static_cast<CashBesideDocuments&>(t);
        f.book(Books::Book::Caixa, f.closed, 20000, PostingTexts::cashSale(kOrder));
        f.add("OSPecas", {{"CodOS", kOrder},
                          {"CodPeca", 0},
                          {"Quantidade", 1},
                          {"Descricao", "ALINHAMENTO"},
                          {"ValorUnit", 50.0},
                          {"PSA", "A"}});
        for (const int n : {1, 2})
            f.receivable(PostingTexts::bookletInstalment(kOrder, n), 2500, f.closed.addDays(10),
                         f.today.addDays(4 + n), true);
        EXPECT_TRUE(f.db().exec(
            "UPDATE OrdemServico SET Valor = 250, EmAberto = 0, Pago = 1 WHERE Codigo = ?",
            {kOrder}));
        return 5000;
    }
    qint64 documentsAsk() { return stillAsked(); }
};

TEST_P(CashBesideDocuments, AnEarlierOrderClosedAgainUntouchedKeepsItsDocuments) {
    std::vector<qint64> sales;
    const qint64 documents = GetParam().write(*this, sales);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_EQ(documentsAsk(), documents);

    reopenOrder(Windows::Closed);
    op_->seen.clear();
    EXPECT_EQ(closedAgainInCash([this] { return why(); }).value_or(QString()), "0,00") << why();
    EXPECT_EQ(givenBack(), 0) << why();
    EXPECT_EQ(documentsAsk(), documents) << why();
    EXPECT_EQ(orderMoney(), 0) << why();

    for (const qint64 sale : sales) markOrUnmark(sale);
    settleWithEnterAll();
    EXPECT_EQ(orderMoney(), documents) << why();
    chained();
}

INSTANTIATE_TEST_SUITE_P(
    EarlierReclosingAfterUse, CashBesideDocuments,
    ::testing::Values(CashBeside{"ACustomPlansCashRowBesideASale", &CashBesideDocuments::customPlan},
                      CashBeside{"ACashClosingThenABookletForALineAdded",
                                 &CashBesideDocuments::cashThenBooklet}),
    [](const ::testing::TestParamInfo<CashBeside>& i) { return std::string(i.param.name); });

// Earlier orders of 200,00 of several shapes, each put back in the open and
// closed again untouched after the first start: its lines did not change,
// so the closing charges nothing, names nothing to give back, and leaves
// every document and book as it was.
struct Shape {
    const char* name;
    void (*write)(EarlierReclosingAfterUse& t);
};
void PrintTo(const Shape& c, std::ostream* os) { *os << c.name; }

class UntouchedReclosing : public EarlierReclosingAfterUse, public ::testing::WithParamInterface<Shape> {
  public:
    static void bookletOfTwo(EarlierReclosingAfterUse& t) {
        auto& f = static_cast<UntouchedReclosing&>(t);
        for (const int n : {1, 2}) f.booklet(n);
    }
    // Booklet 01 settled in part for 60,00 into the cash book (a remainder
    // of 40,00), that remainder written twice; 02 open.
    static void partWithACopy(EarlierReclosingAfterUse& t) {
        auto& f = static_cast<UntouchedReclosing&>(t);
        const qint64 one = f.booklet(1);
        f.booklet(2);
        f.writtenTwice(f.settledInPart(one, 6000, f.partDay, Books::Book::Caixa));
    }
    // Booklet 02 deleted by the earlier version (forgiven); 01 open.
    static void oneForgiven(EarlierReclosingAfterUse& t) {
        auto& f = static_cast<UntouchedReclosing&>(t);
        f.booklet(1);
        const qint64 two = f.booklet(2);
        EXPECT_TRUE(f.db().exec("DELETE FROM ContasReceber WHERE Codigo = ?", {two}));
    }
    // Two cheques of 100,00; the second cheque's row deleted, its
    // receivable still naming it.
    static void aChequeRowDeleted(EarlierReclosingAfterUse& t) {
        auto& f = static_cast<UntouchedReclosing&>(t);
        f.chequeWithItsReceivable(10000, 1, f.closed, f.today.addDays(5));
        const ChequeRow two = f.chequeWithItsReceivable(10000, 2, f.closed, f.today.addDays(6));
        EXPECT_TRUE(f.db().exec("DELETE FROM Cheques WHERE Codigo = ?", {two.cheque}));
    }
    // Two cheques of 100,00, the first cleared ("CHEQUE CÓD …" in the cash
    // book), its receivable left open.
    static void aChequeCleared(EarlierReclosingAfterUse& t) {
        auto& f = static_cast<UntouchedReclosing&>(t);
        const ChequeRow one = f.chequeWithItsReceivable(10000, 1, f.closed, f.today.addDays(-5));
        f.chequeWithItsReceivable(10000, 2, f.closed, f.today.addDays(6));
        EXPECT_TRUE(f.db().exec("UPDATE Cheques SET Pago = -1 WHERE Codigo = ?", {one.cheque}));
        f.book(Books::Book::Caixa, f.today.addDays(-5), 10000,
               PostingTexts::clearedCheque(one.cheque, kOrder));
    }
    // Sold on the account in two rows; the first row's pending receivable
    // settled in part for 60,00 into the cash book (a remainder of 40,00),
    // its sale left unpaid.
    static void aPendingSettledInPart(EarlierReclosingAfterUse& t) {
        auto& f = static_cast<UntouchedReclosing&>(t);
        const PlanRow one = f.creditRow(10000, f.closed, 1, f.today.addDays(5));
        f.creditRow(10000, f.closed, 2, f.today.addDays(6));
        f.settledInPart(one.pending, 6000, f.partDay, Books::Book::Caixa);
    }
    // A custom plan: a cheque of 100,00 and a row of 100,00 sold on the
    // account.
    static void aChequeAndASale(EarlierReclosingAfterUse& t) {
        auto& f = static_cast<UntouchedReclosing&>(t);
        const qint64 cheque = f.add("Cheques", {{"CodOs", kOrder},
                                                {"Data", PtBr::toDbDate(f.closed)},
                                                {"Banco", "BANCO"},
                                                {"Numero", "101"},
                                                {"Valor", PtBr::fromCents(10000)},
                                                {"Vencimento", PtBr::toDbDate(f.today.addDays(5))},
                                                {"Pago", 0}});
        f.receivable(PostingTexts::customCheque(QStringLiteral("TRANSPORTES ALFA"), cheque,
                                                kOrder, 1),
                     10000, f.closed, f.today.addDays(5), true);
        f.creditRow(10000, f.closed, 2, f.today.addDays(6));
    }
    // The documents, their amounts and marks, and the books' rows.
    QStringList documentsAndBooks() {
        QStringList all;
        for (const char* sql :
             {"SELECT 'R', Codigo, ROUND(Valor * 100), IFNULL(Pago, 0) FROM ContasReceber",
              "SELECT 'C', Codigo, ROUND(Valor * 100), IFNULL(Pago, 0) FROM Cheques",
              "SELECT 'S', Codigo, ROUND(Valor * 100), IFNULL(Pago, 0) FROM Fiados",
              "SELECT 'A', Codigo, ROUND(IFNULL(Entrada, 0) * 100), ROUND(IFNULL(Saida, 0) * 100) "
              "FROM ContaFiado",
              "SELECT 'B', Codigo, ROUND(IFNULL(Entrada, 0) * 100), ROUND(IFNULL(Saida, 0) * 100) "
              "FROM Caixa"})
            for (const QVariantList& r : db().rows(QString::fromLatin1(sql))) {
                QStringList cells;
                for (const QVariant& v : r) cells << v.toString();
                all << cells.join(QLatin1Char('|'));
            }
        all.sort();
        return all;
    }
};

TEST_P(UntouchedReclosing, AnEarlierOrderClosedAgainUntouchedChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
    ASSERT_NO_FATAL_FAILURE(twoLines());
    GetParam().write(*this);
    ASSERT_TRUE(db().exec(
        "UPDATE OrdemServico SET Valor = 200, EmAberto = 0, Pago = 0 WHERE Codigo = ?", {kOrder}));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    const QStringList before = documentsAndBooks();

    reopenOrder(Windows::Closed);
    op_->seen.clear();
    EXPECT_EQ(closedAgainInCash([this] { return why(); }).value_or(QString()), "0,00") << why();
    EXPECT_EQ(givenBack(), 0) << why();
    EXPECT_EQ(documentsAndBooks(), before) << why();
}

// The same shapes, MAO DE OBRA typed up from 100,00 to 150,00: the closing
// charges the 50,00 its lines changed by (paid in cash), names nothing to
// give back and leaves every earlier document and the client's account as
// they were.
TEST_P(UntouchedReclosing, AnEarlierOrderWithALineRaisedChargesTheRaise) {
    ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
    ASSERT_NO_FATAL_FAILURE(twoLines());
    GetParam().write(*this);
    ASSERT_TRUE(db().exec(
        "UPDATE OrdemServico SET Valor = 200, EmAberto = 0, Pago = 0 WHERE Codigo = ?", {kOrder}));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    QStringList before = documentsAndBooks();

    press(Qt::Key_Insert, "MAO DE OBRA", MsgResult::Yes, "150");
    op_->seen.clear();
    EXPECT_EQ(closedAgainInCash([this] { return why(); }).value_or(QString()), "50,00") << why();
    EXPECT_EQ(givenBack(), 0) << why();
    EXPECT_EQ(orderMoney(), 5000) << why();
    QStringList after = documentsAndBooks();
    after.removeIf([](const QString& r) { return r.startsWith(u'B'); });
    before.removeIf([](const QString& r) { return r.startsWith(u'B'); });
    EXPECT_EQ(after, before) << why();
    chained();
}

INSTANTIATE_TEST_SUITE_P(
    EarlierReclosingAfterUse, UntouchedReclosing,
    ::testing::Values(Shape{"ABookletOfTwo", &UntouchedReclosing::bookletOfTwo},
                      Shape{"APartWithItsRemainderWrittenTwice", &UntouchedReclosing::partWithACopy},
                      Shape{"AnInstalmentForgiven", &UntouchedReclosing::oneForgiven},
                      Shape{"AChequesRowDeleted", &UntouchedReclosing::aChequeRowDeleted},
                      Shape{"AChequeCleared", &UntouchedReclosing::aChequeCleared},
                      Shape{"APendingReceivableSettledInPart",
                            &UntouchedReclosing::aPendingSettledInPart},
                      Shape{"AChequeAndASale", &UntouchedReclosing::aChequeAndASale}),
    [](const ::testing::TestParamInfo<Shape>& i) { return std::string(i.param.name); });

// Booklet 01 and 02 of 100,00, nothing paid, 01 written twice by the
// earlier version (its save clicked twice: the copy written right after it,
// or after 02). After the first start REVISAO is taken off and the order
// closed again: it charges 100,00 and nothing came in, so its open
// documents must ask 100,00 in all, each instalment once (the copy and its
// original one document); settled with Enter, every open row brings 100,00
// in all.
class CopyAtALowerReclosing : public EarlierReclosingAfterUse,
                              public ::testing::WithParamInterface<bool> {};

TEST_P(CopyAtALowerReclosing, TheOpenDocumentsAskWhatTheOrderCharges) {
    const qint64 one = booklet(1);
    if (GetParam()) writtenTwice(one);
    booklet(2);
    if (!GetParam()) writtenTwice(one);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    press(Qt::Key_Delete, "REVISAO", MsgResult::Yes);
    op_->seen.clear();
    EXPECT_EQ(closedAgainInCash([this] { return why(); }).value_or(QString()), "0,00") << why();
    const qint64 back = givenBack();
    EXPECT_EQ(back, 0) << why();
    // Each instalment once: the open rows of one text count once.
    const qint64 asked = number(
        "SELECT IFNULL(SUM(v), 0) FROM (SELECT MAX(ROUND(Valor * 100)) AS v FROM ContasReceber "
        "WHERE IFNULL(Pago, 0) = 0 GROUP BY Descricao)");
    EXPECT_EQ(asked, 10000) << why();

    settleWithEnterAll();
    EXPECT_EQ(orderMoney() - back, 10000) << why();
    chained();
}

INSTANTIATE_TEST_SUITE_P(EarlierReclosingAfterUse, CopyAtALowerReclosing, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "TheCopyRightAfterIt"
                                                        : "TheCopyAfterTheNext");
                         });

// Booklet 01 and 02 of 100,00, nothing paid at the first start; then an
// operator's edit or action on them; then the order put back in the open
// and closed again untouched: it charges nothing, names nothing to give
// back and leaves every document and book as the edit left them.
struct Edit {
    const char* name;
    void (*act)(EarlierReclosingAfterUse& t, qint64 one, qint64 two);
};
void PrintTo(const Edit& c, std::ostream* os) { *os << c.name; }

class EditThenUntouched : public EarlierReclosingAfterUse, public ::testing::WithParamInterface<Edit> {
  public:
    void alterReceivable(qint64 code, const QString& amount) {
        frmMoviContasPR* f = accounts();
        ASSERT_NE(f, nullptr);
        ListTexts::selectCode(f->list(Accounts::Table::Receber), code);
        click(f, "btnAlterar");
        type(f, "txtValor", amount);
        click(f, "btnAlterar");
        Forms::discardAll();
    }
    static void secondDeleted(EarlierReclosingAfterUse& t, qint64, qint64 two) {
        auto& f = static_cast<EditThenUntouched&>(t);
        f.op_->answer("Excluir", MsgResult::Yes);
        frmMoviContasPR* w = f.accounts();
        ASSERT_NE(w, nullptr);
        ListTexts::selectCode(w->list(Accounts::Table::Receber), two);
        f.click(w, "btnExcluir");
        Forms::discardAll();
        ASSERT_EQ(f.number("SELECT COUNT(*) FROM ContasReceber WHERE Codigo = ?", {two}), 0);
    }
    static void secondTypedDown(EarlierReclosingAfterUse& t, qint64, qint64 two) {
        static_cast<EditThenUntouched&>(t).alterReceivable(two, QStringLiteral("60,00"));
    }
    static void secondTypedUp(EarlierReclosingAfterUse& t, qint64, qint64 two) {
        static_cast<EditThenUntouched&>(t).alterReceivable(two, QStringLiteral("130,00"));
    }
    static void firstSettledInPart(EarlierReclosingAfterUse& t, qint64 one, qint64) {
        auto& f = static_cast<EditThenUntouched&>(t);
        EXPECT_GT(f.settlePart(one, QStringLiteral("40,00")), 0);
        Forms::discardAll();
    }
    static void firstSettledAndReopenedKeepingItsMoney(EarlierReclosingAfterUse& t, qint64 one,
                                                       qint64) {
        auto& f = static_cast<EditThenUntouched&>(t);
        f.settleWithEnter(one);
        f.op_->answer("Reabrir a conta\\?$", MsgResult::Yes);
        f.op_->answer("estorno\\?$", MsgResult::No);
        f.pressOnReceivable(one);
        Forms::discardAll();
        ASSERT_FALSE(f.paid("ContasReceber", one));
    }
    QStringList documentsAndBooks() {
        QStringList all;
        for (const char* sql :
             {"SELECT 'R', Codigo, ROUND(Valor * 100), IFNULL(Pago, 0) FROM ContasReceber",
              "SELECT 'B', Codigo, ROUND(IFNULL(Entrada, 0) * 100), ROUND(IFNULL(Saida, 0) * 100) "
              "FROM Caixa"})
            for (const QVariantList& r : db().rows(QString::fromLatin1(sql))) {
                QStringList cells;
                for (const QVariant& v : r) cells << v.toString();
                all << cells.join(QLatin1Char('|'));
            }
        all.sort();
        return all;
    }
};

TEST_P(EditThenUntouched, AnEarlierOrderClosedAgainUntouchedChangesNothing) {
    const qint64 one = booklet(1);
    const qint64 two = booklet(2);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(GetParam().act(*this, one, two));
    const QStringList before = documentsAndBooks();

    reopenOrder(Windows::Closed);
    op_->seen.clear();
    EXPECT_EQ(closedAgainInCash([this] { return why(); }).value_or(QString()), "0,00") << why();
    EXPECT_EQ(givenBack(), 0) << why();
    EXPECT_EQ(documentsAndBooks(), before) << why();
}

INSTANTIATE_TEST_SUITE_P(
    EarlierReclosingAfterUse, EditThenUntouched,
    ::testing::Values(
        Edit{"TheSecondDeleted", &EditThenUntouched::secondDeleted},
        Edit{"TheSecondTypedDown", &EditThenUntouched::secondTypedDown},
        Edit{"TheSecondTypedUp", &EditThenUntouched::secondTypedUp},
        Edit{"TheFirstSettledInPart", &EditThenUntouched::firstSettledInPart},
        Edit{"TheFirstSettledAndReopenedKeepingItsMoney",
             &EditThenUntouched::firstSettledAndReopenedKeepingItsMoney}),
    [](const ::testing::TestParamInfo<Edit>& i) { return std::string(i.param.name); });

// The earlier version closed the order of 200,00 in cash ("O.S. 0012",
// 200,00), reopened it, added ALINHAMENTO of 50,00 and closed it again on
// the client's account (a sale of 50,00 with its debit "ORDEM SERVIÇO Nº
// 0012"). After the first start REVISAO (100,00) is taken off and the
// order closed again: it now charges 150,00, of which 200,00 came in and
// 50,00 is still owed on the sale; the sale falls to nothing and 50,00 is
// to be given back. Whatever is still open brought in at the defaults, the
// books hold 150,00 for the order beyond what the closing gives back.
// The program kept the sale of 50,00 open and gave nothing back ("A O.S.
// foi fechada com os pagamentos anteriores, que ainda têm R$ 50,00 em
// aberto"); marking the sale brings 50,00: 250,00 paid for an order of
// 150,00, 100,00 lost to the client. At the first start an "O.S. 0012"
// entry of an order with a sale on the account is taken for a sale's
// marking (PaymentLinks.cpp, cashClosings: soldOnCredit_), linked to
// nothing, though the order's only sale is unpaid; so the 200,00 paid in
// cash is no payment of the order, and the reclosing reads the earlier
// documents' floor (the order's 250,00 at the first start against the
// sale's 50,00) as 200,00 written off, which the lower reclosing's excess
// takes first (Payments::orderPayments, upgradeWrittenOff).
TEST_F(EarlierReclosingAfterUse, ACashClosingThenASaleForALineAddedClosedForLess) {
    book(Books::Book::Caixa, closed, 20000, PostingTexts::cashSale(kOrder));
    add("OSPecas", {{"CodOS", kOrder},
                    {"CodPeca", 0},
                    {"Quantidade", 1},
                    {"Descricao", "ALINHAMENTO"},
                    {"ValorUnit", 50.0},
                    {"PSA", "A"}});
    const qint64 s = sale(5000, closed.addDays(10), today.addDays(5));
    book(Books::Book::ContaFiado, closed.addDays(10), 5000, PostingTexts::accountDebit(kOrder),
         kClient);
    ASSERT_TRUE(db().exec(
        "UPDATE OrdemServico SET Valor = 250, EmAberto = 0, Pago = 0 WHERE Codigo = ?", {kOrder}));
    const qint64 before = orderMoneyBefore();
    ASSERT_EQ(before, 20000);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    press(Qt::Key_Delete, "REVISAO", MsgResult::Yes);
    op_->seen.clear();
    EXPECT_EQ(closedAgainInCash([this] { return why(); }).value_or(QString()), "0,00") << why();
    const qint64 back = givenBack();
    EXPECT_EQ(back, 5000) << why();
    EXPECT_EQ(openSales(), 0) << why();
    if (!paid("Fiados", s)) markOrUnmark(s);
    settleWithEnterAll();
    EXPECT_EQ(before + orderMoney() - back, 15000) << why();
    chained();
}

// An earlier file whose table of order lines (OSPecas) another program
// rebuilt without its key: Codigo a plain column, the order's two lines
// sharing one code. The first start (its tables brought up to date, its
// payments linked) names the table in its log, as it names a payment table
// in that state: a line is found, changed and taken off by its Codigo, and
// a reclosing of an earlier order tells the lines its documents paid for
// from those added since by it.
// (Unnamed, taking REVISAO off in "Alterar/Excluir O.S." was refused with
// "Os itens da Ordem de Serviço 0012 foram alterados em outro computador.
// Nada foi alterado.", which was not so.)
TEST_F(EarlierReclosingAfterUse, OrderLinesWhoseCodigoIsNoKeyAreNamedAtTheFirstStart) {
    booklet(1);
    booklet(2);
    ASSERT_TRUE(db().exec("CREATE TABLE OSPecasSemChave AS SELECT * FROM OSPecas"));
    ASSERT_TRUE(db().exec("DROP TABLE OSPecas"));
    ASSERT_TRUE(db().exec("ALTER TABLE OSPecasSemChave RENAME TO OSPecas"));
    ASSERT_TRUE(db().exec("UPDATE OSPecas SET Codigo = (SELECT MIN(Codigo) FROM OSPecas)"));
    for (const char* t :
         {"Caixa", "Banco1", "Banco2", "ContasReceber", "Cheques", "Fiados", "ContaFiado"})
        ASSERT_TRUE(db().exec(
            QStringLiteral("UPDATE %1 SET CodPagamento = NULL").arg(QLatin1String(t))));
    ASSERT_TRUE(db().exec("PRAGMA user_version = 0"));

    const QString linking = StartUp::linkPayments();
    QStringList log = StartUp::unusableRows(!linking.isEmpty());
    log.prepend(linking);
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [](const QString& l) { return l.contains(QStringLiteral("OSPecas")); }))
        << log.join(QStringLiteral(" | ")).toStdString();
}
