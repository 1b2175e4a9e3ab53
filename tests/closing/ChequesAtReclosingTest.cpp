// Cheques at a reclosing: a cheque held counts at its own amount (or what its
// receivable was typed to), cleared, uncleared, raised or typed back over around a
// reclosing it brings its money once and the order never asks more than it charges.
#include <QComboBox>
#include <QDateEdit>
#include <functional>
#include <vector>

#include "closing/ChequeTypedBackUpSteps.h"
#include "closing/ChequeTypedOverSteps.h"
#include "closing/ChequesInInstalmentsSteps.h"
#include "closing/CounterOrderFixture.h"
#include "closing/CounterPlans.h"
#include "closing/EveryPlanSteps.h"
#include "closing/OtherSideSteps.h"
#include "closing/PlansAboveTheOrderSteps.h"
#include "closing/ReclosingKeepingSteps.h"
#include "closing/SettleEverythingSteps.h"
#include "closing/TypedDownInstalmentSteps.h"
#include "closing/TypedOnFixture.h"
#include "closing/TypedUpAndReclosedSteps.h"
#include "finance/EarlierReclosingFixture.h"
#include "finance/frmMoviCheques.h"
#include "support/ChequeSteps.h"

// An order paid with cash, two post-dated cheques and a sale on
// the client's account, with a discount, closed again for less while one of
// its cheques stands cleared with its posting declined: the cheque came in
// all the same, so the money to give back counts it, and un-clearing it
// afterwards gives back nothing more. A raise typed by hand on the sale's
// receivable, lowered to nothing by the reclosing, is then asked in full.
// Worked at the counter through the real windows and read back with plain
// SQL, in cents.
namespace cleared_unposted {

namespace {

class ChequeClearedUnposted : public CounterOrderSteps {
  protected:
    // The order of 100,00 closed on the custom tab with 4,00 off (96,00): a
    // cheque of 24,00 (row 01, which carries the discount), 24,00 in cash
    // today, a second cheque of 24,00 and 24,00 on the client's account.
    void closeFourWays(qint64 o) {
        ASSERT_TRUE(handOver(o));
        typeAndLeave(edit("txtDesconto"), "4");
        typeCustom({{2, 30, "24"}, {0, 0, "24"}, {2, 60, "24"}, {1, 30, "24"}});
        ASSERT_EQ(text("lblSaldo_5"), "0,00");
        boxes_.answer(MsgResult::Yes);
        for (const char* t : {"ITAU", "12345", "901", "ITAU", "12345", "902"})
            boxes_.answerInput(t);
        boxes_.answer(MsgResult::No);
        yesToAll([&] { click(button("btnFechar_5")); });
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        boxes_.clear();
    }
    // The order's cheques, oldest first.
    std::vector<qint64> chequesOf(qint64 o) {
        std::vector<qint64> out;
        for (const QVariantList& r :
             db().rows("SELECT Codigo FROM Cheques WHERE CodPagamento IN (SELECT Codigo FROM "
                       "Pagamentos WHERE CodOs = ?) ORDER BY Codigo",
                       {o}))
            out.push_back(r[0].toLongLong());
        return out;
    }
    bool cleared(qint64 cheque) {
        return sql("SELECT IFNULL(Pago, 0) <> 0 FROM Cheques WHERE Codigo = ?", {cheque}) != 0;
    }
    // What the order's cheques and money held come to: the money in the
    // books and every cheque of its payments, cleared or not.
    qint64 held(qint64 o) {
        return inBooks(o) + sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM Cheques WHERE "
                                "CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
                                {o});
    }
    // What the sale's receivable asks while open (0 when settled).
    qint64 pendingAsks(qint64 receivable) {
        return sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM ContasReceber WHERE Codigo = "
                   "? AND IFNULL(Pago, 0) = 0",
                   {receivable});
    }
};

}  // namespace

// The order of 100,00 (4,00 off) closed in four ways as above. The second
// cheque cleared in Relação de Cheques with "Lançar Recebimento" answered
// Não, or left as it is; then the 50,00 alignment taken off and the order
// closed again: it charges 50,00, its price is 46,00 (the discount stays
// granted), the sale is lowered to nothing, and the cash with the two
// cheques (72,00) are 26,00 above the price: to give back, whether the
// cheque was cleared or not. The cleared cheque then un-cleared (nothing of
// it in a book to take back out), the sale un-marked in O.S. Pendentes and
// its receivable typed up from 0,00 to 23,82 in Contas a Receber: the raise
// is owed in full, the 26,00 having gone back. What the payments hold, less
// what was given back, plus what the receivable asks, is the price with the
// raise: 72,00 - 26,00 + 23,82 = 69,82. (It was once met as 41,60 given back with the cheque cleared unposted, and judged
// the raise against what it then read as held without that cheque.)
TEST_F(ChequeClearedUnposted, AChequeClearedUnpostedCountsInWhatAReclosingGivesBack) {
    struct Case {
        const char* name;
        bool clearUnposted;  // the second cheque cleared, its posting declined
    };
    const std::vector<Case> cases = {
        {"the second cheque cleared unposted, un-cleared after", true},
        {"the second cheque never cleared", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = newOrder();
        closeFourWays(o);
        const std::vector<qint64> cheques = chequesOf(o);
        ASSERT_EQ(cheques.size(), 2u) << rowsOf(o, true);
        ASSERT_EQ(inBooks(o), 2400) << rowsOf(o);
        const qint64 pending = receivableOf(o, "O.S. PENDENTE%");
        ASSERT_GT(pending, 0) << rowsOf(o);
        if (c.clearUnposted) {
            pressOnCheque(cheques[1], {MsgResult::No});
            ASSERT_TRUE(cleared(cheques[1])) << boxes_.texts().join(" | ").toStdString();
            ASSERT_EQ(inBooks(o), 2400) << rowsOf(o, true);
        }
        boxes_.clear();

        const QString said = recloseWithout(o, "ALINHAMENTO");
        ASSERT_EQ(itemsOf(o), 5000) << rowsOf(o);
        EXPECT_EQ(givenBack(said), 2600) << said.toStdString() << "\n" << rowsOf(o, true);
        EXPECT_EQ(pendingAsks(pending), 0) << rowsOf(o);
        boxes_.clear();

        if (c.clearUnposted) {
            yesToAll([&] { pressOnCheque(cheques[1], {}); });
            ASSERT_FALSE(cleared(cheques[1])) << boxes_.texts().join(" | ").toStdString();
            EXPECT_EQ(inBooks(o), 2400) << rowsOf(o, true);
            boxes_.clear();
        }
        const qint64 sale = sql("SELECT MIN(Codigo) FROM Fiados WHERE CodOs = ?", {o});
        ASSERT_GT(sale, 0) << rowsOf(o);
        if (sql("SELECT IFNULL(Pago, 0) FROM Fiados WHERE Codigo = ?", {sale}) != 0)
            yesToAll([&] { pressOnSale(sale, {}); });
        boxes_.clear();
        alterAmount(pending, "23,82");
        EXPECT_EQ(pendingAsks(pending), 2382) << rowsOf(o);
        EXPECT_EQ(held(o) - givenBack(said) + pendingAsks(pending), 4600 + 2382)
            << rowsOf(o, true);
        boxes_.clear();
    }
}

}  // namespace cleared_unposted

// Faults cut down to the fewest steps through the real windows: an order closed on a custom plan with a cheque, the cheque typed
// down in Relação de Cheques and cleared, the order reopened and closed again
// on what was paid before, the cheque un-cleared with its posting kept (or
// reversed) and typed up again. Read back with plain SQL, in cents.
namespace uncleared_and_typed {

namespace {

class ChequeUnclearedAndTyped : public CounterOrder {
  protected:
    // The story both tests start from: the order of 100,00 on a cheque of
    // 20,00 today, 20,00 in cash and 60,00 on the client's account in two
    // months; the cheque typed down to 10,00 and cleared; the 50,00 service
    // taken off and the order closed again on what was paid (the sale
    // lowered to 20,00); the cheque un-cleared, its posting's reversal
    // answered `reversal`. The order's code; its cheque in `cheque`.
    qint64 unclearedAfterAWriteOffReclosing(MsgResult reversal, qint64& cheque,
                                            qint64 chequeInBooks) {
        qint64 out = 0;
        [&] {
            const qint64 o = out = newOrder();
            ASSERT_TRUE(handOver(o));
            typeCustom({{2, 0, "20"}, {0, 0, "20"}, {1, 60, "60"}});
            boxes_.answer(MsgResult::Yes);
            for (const char* t : {"ITAU", "12345", "901"}) boxes_.answerInput(t);
            boxes_.answer(MsgResult::No);
            yesToAll([&] { click(button("btnFechar_5")); });
            ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
            Forms::discardAll();
            boxes_.clear();
            cheque = chequeOf(o);
            ASSERT_GT(cheque, 0) << rowsOf(o, true);
            ASSERT_EQ(inBooks(o), 2000) << rowsOf(o);
            ASSERT_EQ(saleCents(o), 6000) << rowsOf(o);

            // The cheque typed down to 10,00 and cleared into the cash book.
            typeChequeOver(cheque, QStringLiteral("10,00"));
            ASSERT_EQ(chequeCents(cheque), 1000) << rowsOf(o, true);
            pressOnCheque(cheque, {MsgResult::Yes});
            ASSERT_EQ(inBooks(o), 3000) << rowsOf(o);
            boxes_.clear();

            // The service taken off: the order charges 50,00, the sale goes to
            // 20,00.
            const QString said = recloseWithout(o, "ALINHAMENTO");
            ASSERT_EQ(inBooks(o), 3000) << said.toStdString() << "\n" << rowsOf(o);
            ASSERT_EQ(saleCents(o), 2000) << said.toStdString() << "\n" << rowsOf(o);
            boxes_.clear();

            // Un-cleared, its posting kept or reversed.
            pressOnCheque(cheque, {reversal});
            ASSERT_EQ(inBooks(o), 2000 + chequeInBooks) << rowsOf(o, true);
            boxes_.clear();
        }();
        return out;
    }
    qint64 chequeCents(qint64 cheque) {
        return sql("SELECT ROUND(Valor * 100) FROM Cheques WHERE Codigo = ?", {cheque});
    }
    qint64 saleCents(qint64 o) {
        return sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM Fiados WHERE CodOs = ? AND "
                   "IFNULL(Pago, 0) = 0",
                   {o});
    }
};

}  // namespace

// An order of 141,45
// closed on a custom plan of three payments of 47,15 (a cheque, cash, a sale
// on the client's account); the cheque typed down to 19,81 and cleared into
// the cash book, 50,00 taken off the order and closed again on what was paid
// (the sale lowered by 22,66 to 24,49: 47,15 + 19,81 + 24,49 = 91,45); the
// cheque un-cleared with its 19,81 left in the cash book, then typed up to
// 39,45. The order was once found holding 86,60 (the cash, the 19,81 in the
// book and the 19,64 the cheque stands above it) while its sale still asked
// 24,49: 111,09 for an order of 91,45. Only a cheque raised with none of its
// receivables open lowered the order's other documents; un-cleared, its
// reopened receivable took the raise and nothing else moved.
// Here: the order of 100,00 on a cheque of 20,00 today, 20,00 in cash and
// 60,00 on the client's account in two months; the cheque typed down to
// 10,00 and cleared (10,00 into the cash book: 10,00 let go of its 20,00),
// the 50,00 service taken off and the order closed again on what was paid:
// the sale lowered to 20,00 (20,00 + 10,00 + 20,00 = 50,00). The cheque
// un-cleared, its posting kept or reversed, and typed up again: what it asks
// again of the 10,00 it let go is part of the order's price, so the sale
// (its receivable and the client's account) falls by as much, and what came
// in plus what the cheque stands above its money in the books plus the sale
// is the order's 50,00. Typed up above the 20,00 its closing charged, the
// cheque asks again all it let go and the sale falls by that 10,00 only: what
// it stands above its closing's charge is owed on the cheque alone, as any
// raise typed by hand (the pinned figures had the sale fall by the whole
// 15,00, counting that raise as payment for the order). Clearing the cheque
// and marking the sale, each with its posting, then bring the books to the
// order's 50,00 and the raise.
TEST_F(ChequeUnclearedAndTyped, AChequeUnclearedAndTypedUpAfterAWriteOffReclosingLowersTheSale) {
    struct Case {
        const char* name;
        MsgResult reversal;  // the un-clearing's reversal answered
        const char* to;      // the cheque typed up to
        qint64 chequeInBooks;  // what the cheque's posting left in the cash book
        qint64 sale;           // what the sale then asks
        qint64 raisedAbove;    // what the cheque stands above its closing's 20,00
    };
    const std::vector<Case> cases = {
        {"posting kept, typed up to 17,00", MsgResult::No, "17,00", 1000, 1300, 0},
        {"posting kept, typed up to 25,00", MsgResult::No, "25,00", 1000, 1000, 500},
        {"posting reversed, typed up to 17,00", MsgResult::Yes, "17,00", 0, 1300, 0},
        {"posting reversed, typed up to 25,00", MsgResult::Yes, "25,00", 0, 1000, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 owedBefore = owed();
        qint64 cheque = 0;
        const qint64 o = unclearedAfterAWriteOffReclosing(c.reversal, cheque, c.chequeInBooks);
        if (HasFatalFailure()) return;
        typeChequeOver(cheque, QString::fromLatin1(c.to));
        const qint64 typed = chequeCents(cheque);
        ASSERT_EQ(typed, QString::fromLatin1(c.to).remove(',').toLongLong())
            << boxes_.texts().join('|').toStdString() << "\n"
            << rowsOf(o, true);

        const qint64 sale = saleCents(o);
        EXPECT_EQ(sale, c.sale) << rowsOf(o);
        EXPECT_EQ(openOf(o) - sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM ContasReceber "
                                  "WHERE IFNULL(Pago, 0) = 0 AND Descricao LIKE 'CHEQUE%' AND "
                                  "CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs "
                                  "= ?)",
                                  {o}),
                  c.sale)
            << rowsOf(o);
        EXPECT_EQ(owed() - owedBefore, c.sale) << rowsOf(o);
        EXPECT_EQ(inBooks(o) + (typed - c.chequeInBooks) + sale, 5000 + c.raisedAbove)
            << rowsOf(o, true);

        // The cheque cleared and the sale marked, each with its posting.
        yesToAll([&] { pressOnCheque(cheque, {}); });
        yesToAll([&] { pressOnSale(saleOf(o), {}); });
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(inBooks(o), 5000 + c.raisedAbove) << rowsOf(o, true);
        EXPECT_EQ(owed(), owedBefore) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
        Forms::discardAll();
    }
}

// The same story, the cheque un-cleared with its posting kept and typed up to
// 17,00 (the sale falls by the 7,00 it asks again to 13,00, which holds),
// then typed back down to 10,00, where it stood, on its open receivable.
// What is sound: the cheque is back where it was, so the order is as before
// the raise: the sale asks 20,00 again and the client's account owes it;
// the cheque cleared and the sale marked, the books end at the order's 50,00.
// What the program did: a cheque lowered on its open receivable was read as
// a write-off (recordChequeTypedOver raised the other documents back only
// for a raise the cheque carried with none of its receivables open, which
// the lowering gave up): the sale stayed at 13,00 and the books ended at
// 43,00. Now what the raise took from the sale is kept on the cheque's
// payment, and typing the cheque back down gives it back to the sale first,
// whichever side carries the cheque's amount.
TEST_F(ChequeUnclearedAndTyped, AChequeUnclearedTypedUpAndBackDownLeavesTheOrderWhole) {
    const qint64 owedBefore = owed();
    qint64 cheque = 0;
    const qint64 o = unclearedAfterAWriteOffReclosing(MsgResult::No, cheque, 1000);
    ASSERT_FALSE(HasFatalFailure());
    typeChequeOver(cheque, QStringLiteral("17,00"));
    ASSERT_EQ(saleCents(o), 1300) << rowsOf(o, true);
    boxes_.clear();
    typeChequeOver(cheque, QStringLiteral("10,00"));
    ASSERT_EQ(chequeCents(cheque), 1000) << rowsOf(o, true);
    EXPECT_EQ(saleCents(o), 2000) << rowsOf(o, true);
    EXPECT_EQ(owed() - owedBefore, 2000) << rowsOf(o);
    yesToAll([&] { pressOnCheque(cheque, {}); });
    yesToAll([&] { pressOnSale(saleOf(o), {}); });
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(inBooks(o), 5000) << rowsOf(o, true);
    EXPECT_EQ(owed(), owedBefore) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// The same story, the cheque un-cleared with its posting reversed (nothing
// of it in the books), then typed down below the 10,00 it stood at: straight
// to 8,00, or first up to 17,00 (the sale falls by the 7,00 to 13,00) and
// then down to 8,00.
// What is sound: a lowering is first the undoing of a raise typed before it,
// which gives back to the sale what the raise took from it; the rest (the
// 2,00 below where the cheque stood) is a write-off of the cheque's own,
// which asks nothing more of the order's other documents: the sale asks its
// 20,00 either way, and the cheque cleared and the sale marked, the books end
// at 48,00 (50,00 less the 2,00 let go). (A cheque
// typed down once after a lower reclosing once raised the order's booklet
// instalment by what it let go, the client charged what the workshop let go.)
TEST_F(ChequeUnclearedAndTyped, AChequeTypedDownBelowWhereItStoodWritesTheRestOffAndRaisesNothing) {
    struct Case {
        const char* name;
        const char* first;  // typed first (nullptr: straight down)
    };
    const std::vector<Case> cases = {
        {"typed straight down to 8,00", nullptr},
        {"typed up to 17,00, then down to 8,00", "17,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 owedBefore = owed();
        qint64 cheque = 0;
        const qint64 o = unclearedAfterAWriteOffReclosing(MsgResult::Yes, cheque, 0);
        if (HasFatalFailure()) return;
        if (c.first) {
            typeChequeOver(cheque, QString::fromLatin1(c.first));
            ASSERT_EQ(saleCents(o), 1300) << rowsOf(o, true);
            boxes_.clear();
        }
        typeChequeOver(cheque, QStringLiteral("8,00"));
        ASSERT_EQ(chequeCents(cheque), 800) << boxes_.texts().join('|').toStdString() << "\n"
                                            << rowsOf(o, true);
        EXPECT_EQ(saleCents(o), 2000) << rowsOf(o, true);
        EXPECT_EQ(owed() - owedBefore, 2000) << rowsOf(o);
        yesToAll([&] { pressOnCheque(cheque, {}); });
        yesToAll([&] { pressOnSale(saleOf(o), {}); });
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(inBooks(o), 4800) << rowsOf(o, true);
        EXPECT_EQ(owed(), owedBefore) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
        Forms::discardAll();
    }
}

}  // namespace uncleared_and_typed

namespace reclosing_keeping {

class ChequesAtReclosingReclosingKeeping : public ReclosingKeepingSteps {};

// A post-dated cheque of 65,00 whose receivable the operator typed down to
// 45,00 in "Alterar": 20,00 written off. Settling the receivable brings
// 45,00; clearing the cheque in the cheques window (its entry into the cash
// book answered Yes) must bring the same, whichever side is recorded and in
// whichever order, as a raise is owed whichever side is recorded. After a
// reclosing down to 40,00 (the filter taken off) whose message says 5,00 is
// to be given back, the books hold 45,00 and the client pays 40,00.
TEST_F(ChequesAtReclosingReclosingKeeping, ClearingAChequeAfterItsWrittenOffSettlementBringsNoMore) {
    struct Case {
        const char* name;
        bool settleFirst;  // the receivable settled before the cheque is cleared
        bool reclose;      // the filter taken off and the order closed again first
        qint64 inBooks;    // the payment's money, sound
        qint64 givenBack;  // what the reclosing says, sound
    };
    const std::vector<Case> cases = {
        {"only the cheque cleared", false, false, 4500, 0},
        {"settled, then the cheque cleared", true, false, 4500, 0},
        {"settled, reclosed down to 40,00, then the cheque cleared", true, true, 4500, 500},
        {"reclosed down to 40,00, then the cheque cleared", false, true, 4500, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeChequePre(o);
        const qint64 receivable = receivableOf(o, "CHEQUE%");
        ASSERT_GT(receivable, 0);
        alterAmount(receivable, "45,00");
        if (c.settleFirst) {
            EXPECT_EQ(settle(receivable, 0, 0, "optCaixa"), "45,00");
            EXPECT_EQ(inBooks(o), 4500);
        }
        QString said;
        if (c.reclose) {
            reopenOrder(o);
            removeLine(o, "FILTRO");
            said = recloseInCash(o);
            EXPECT_EQ(givenBack(said), c.givenBack) << said.toStdString();
        }
        const qint64 cheque = sql("SELECT Codigo FROM Cheques WHERE CodOs = ?", {o});
        pressOnCheque(cheque, {MsgResult::Yes});
        EXPECT_EQ(inBooks(o), c.inBooks) << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        if (c.reclose) {
            EXPECT_EQ(inBooks(o) - givenBack(said), 4000) << rowsOf(o);
        }
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// A post-dated cheque of 65,00 whose receivable was settled in the cash book,
// then the cheque itself corrected up to 80,00 in the cheques window's
// "Alterar": the raise stays on the cheque (its receivable was paid), so
// clearing the cheque brings the 15,00 more, and un-clearing it with its
// reversal reopens the receivable for the whole 80,00. A receivable settled
// at what the closing wrote is no write-off.
TEST_F(ChequesAtReclosingReclosingKeeping, AChequeRaisedAfterItsSettlementBringsTheRaise) {
    const qint64 o = order65();
    closeChequePre(o);
    const qint64 receivable = receivableOf(o, "CHEQUE%");
    ASSERT_GT(receivable, 0);
    EXPECT_EQ(settle(receivable, 0, 0, "optCaixa"), "65,00");
    EXPECT_EQ(inBooks(o), 6500);
    const qint64 cheque = sql("SELECT Codigo FROM Cheques WHERE CodOs = ?", {o});

    auto* f = window<frmMoviCheques>("frmMoviCheques");
    ctl<QPushButton>(f, "btnPreenche")->click();
    auto* l = ctl<ListView>(f, "Lista");
    l->setSelectedIndex(listRowOf(l, cheque));
    auto* alterar = ctl<QPushButton>(f, "btnAlterar");
    alterar->click();
    ASSERT_EQ(ctl<QLineEdit>(f, "txtValor")->text(), "65,00");
    ctl<QLineEdit>(f, "txtValor")->setText("80,00");
    alterar->click();
    ASSERT_EQ(alterar->text(), "Alterar") << boxes_.texts().join('|').toStdString();
    Forms::discardAll();
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM Cheques WHERE Codigo = ?", {cheque}), 8000);

    pressOnCheque(cheque, {MsgResult::Yes});
    EXPECT_EQ(inBooks(o), 8000) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);

    yesToAll([&] { pressOnCheque(cheque, {}); });
    EXPECT_EQ(sql("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?", {cheque}), 0);
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
    EXPECT_EQ(openOf(o), 8000) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// A post-dated cheque of 65,00 whose receivable the operator raised to 80,00
// in "Alterar", then the order reopened, its filter taken off and closed
// again: the closing's message names what the payment still has open, the
// 80,00 its receivable asks (clearing the cheque then brings 80,00, and the
// 25,00 said to be given back leaves the client paying 55,00: the 40,00 of
// the order and the 15,00 raise, as a raised sale on the account ends).
// The message once said "… que ainda têm R$ 65,00 em aberto" while the
// receivable asked 80,00 and clearing brought 80,00.
TEST_F(ChequesAtReclosingReclosingKeeping, TheReclosingNamesWhatARaisedChequeStillAsks) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
    const qint64 o = order65();
    closeChequePre(o);
    const qint64 receivable = receivableOf(o, "CHEQUE%");
    ASSERT_GT(receivable, 0);
    alterAmount(receivable, "80,00");
    reopenOrder(o);
    removeLine(o, "FILTRO");
    const QString said = recloseInCash(o);
    EXPECT_EQ(openOf(o), 8000) << rowsOf(o);
    EXPECT_TRUE(said.contains("têm R$ 80,00 em aberto")) << said.toStdString();
    EXPECT_EQ(givenBack(said), 2500) << said.toStdString();
    const qint64 cheque = sql("SELECT Codigo FROM Cheques WHERE CodOs = ?", {o});
    pressOnCheque(cheque, {MsgResult::Yes});
    EXPECT_EQ(inBooks(o), 8000) << rowsOf(o);
    EXPECT_EQ(inBooks(o) - givenBack(said), 5500) << rowsOf(o);
}

}  // namespace reclosing_keeping

namespace other_side {

class ChequesAtReclosingOtherSide : public OtherSideSteps {};

// A post-dated cheque of 65,00 corrected down to 45,00 in the cheques
// window's "Alterar" before it is cleared, then the order reopened, its
// filter taken off and closed again (40,00), then the cheque cleared with its
// posting. The client pays the order's 40,00: the books, less what the
// closing said to give back, plus what is still asked.
TEST_F(ChequesAtReclosingOtherSide, AChequeLoweredInItsWindowThenALowerReclosing) {
    const qint64 o = order65();
    closeChequePre(o);
    const qint64 cheque = sql("SELECT Codigo FROM Cheques WHERE CodOs = ?", {o});
    auto* f = window<frmMoviCheques>("frmMoviCheques");
    ctl<QPushButton>(f, "btnPreenche")->click();
    auto* l = ctl<ListView>(f, "Lista");
    l->setSelectedIndex(listRowOf(l, cheque));
    auto* alterar = ctl<QPushButton>(f, "btnAlterar");
    alterar->click();
    ASSERT_EQ(ctl<QLineEdit>(f, "txtValor")->text(), "65,00");
    ctl<QLineEdit>(f, "txtValor")->setText("45,00");
    alterar->click();
    ASSERT_EQ(alterar->text(), "Alterar") << boxes_.texts().join('|').toStdString();
    Forms::discardAll();
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM Cheques WHERE Codigo = ?", {cheque}), 4500);
    EXPECT_EQ(openOf(o), 4500) << rowsOf(o);

    const QString said = recloseWithout(o, "FILTRO", nullptr, Windows::Kept);
    yesToAll([&] { pressOnCheque(cheque, {}); });
    EXPECT_EQ(inBooks(o) - givenBack(said) + openOf(o), 4000)
        << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace other_side

namespace cheques_in_instalments {

class ChequesAtReclosingChequesInInstalments : public ChequesInInstalmentsSteps {};

// Two cheques at 3% for 65,00 (66,95: 33,48 and 33,47), none, the first or
// both cleared with their posting; the order reopened, its filter taken off
// and closed again on the cash tab (every question Sim). The order now
// charges 40,00 and one month's 3%: 41,20. The cheques the workshop holds
// stand for money received, cleared or not: the closing gives back the 25,75
// they bring above the order, and what came in, less that, plus what the
// cheques still ask is 41,20.
TEST_F(ChequesAtReclosingChequesInInstalments, ChequesInInstalmentsClosedAgainLower) {
    struct Case {
        const char* name;
        int cleared;
        qint64 in;  // the order's money in the books after the clearings
    };
    const std::vector<Case> cases = {
        {"no cheque cleared", 0, 0},
        {"the first cheque cleared", 1, 3348},
        {"both cheques cleared", 2, 6695},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        closeCheques(o, 2);
        ASSERT_EQ(openOf(o), 6695) << rowsOf(o);
        const std::vector<qint64> cheques = chequesOf(o);
        ASSERT_EQ(cheques.size(), 2u);
        for (int i = 0; i < c.cleared; ++i) clear(cheques[i]);
        ASSERT_EQ(inBooks(o), c.in) << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o), 6695) << rowsOf(o);

        const QString said = recloseWithout(o, "FILTRO");
        EXPECT_EQ(inBooks(o), c.in) << rowsOf(o);
        EXPECT_EQ(accounted(o, said), 4120) << said.toStdString() << "\n" << rowsOf(o);
        // The cheques the workshop holds count as paid: what they bring
        // above the 41,20 is given back now, cleared or not.
        EXPECT_EQ(givenBack(said), 2575) << said.toStdString();
        EXPECT_EQ(owed(), 0) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());

        // The cheques still held are cleared with their posting: each brings
        // its own amount, and nothing is left to ask.
        for (int i = c.cleared; i < 2; ++i) yesToAll([&] { pressOnCheque(cheques[i], {}); });
        EXPECT_EQ(inBooks(o), 6695) << rowsOf(o);
        EXPECT_EQ(accounted(o, said), 4120) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// Two cheques at 3% for 65,00, the first cleared or not; the order reopened
// with 30,00 more service and closed again in cash: the closing asks the
// 30,00 the order added and nothing else, gives nothing back, and what came
// in plus what the cheques still ask is 66,95 and the 30,00.
TEST_F(ChequesAtReclosingChequesInInstalments, ChequesInInstalmentsClosedAgainHigher) {
    for (const bool firstCleared : {false, true}) {
        SCOPED_TRACE(firstCleared ? "first cheque cleared" : "no cheque cleared");
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        closeCheques(o, 2);
        if (firstCleared) clear(chequesOf(o).front());
        const qint64 inBefore = inBooks(o);

        QString asked;
        const QString said = recloseWithLine(o, "REGULAGEM", "30,00", &asked);
        EXPECT_EQ(asked, "30,00") << said.toStdString();
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(inBooks(o), inBefore + 3000) << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o), 6695 + 3000) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// Two cheques at 3% for 65,00, the first cleared; the order reopened and
// closed again in cash with nothing changed, twice in a row. Each closing
// asks nothing, gives nothing back and leaves the books and the cheques as
// they stood: 33,48 in, 33,47 still asked.
TEST_F(ChequesAtReclosingChequesInInstalments, ChequesInInstalmentsClosedAgainUnchangedTwice) {
    const qint64 o = order65();
    closeCheques(o, 2);
    clear(chequesOf(o).front());
    ASSERT_EQ(inBooks(o), 3348) << rowsOf(o);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        reopenOrder(o);
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString();
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(inBooks(o), 3348) << rowsOf(o);
        EXPECT_EQ(openOf(o), 3347) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
    }
}
// Two cheques at 3% (33,48 and 33,47; at no interest, 32,50 each), the
// first cleared with its posting; the order reopened, its filter taken off
// and closed again in cash (41,20: 25,75 to give back, the cheques counting
// as paid; at no interest 40,00 and 25,00). Then the first cheque
// is un-cleared in Relação de Cheques with its reversal answered Sim and
// cleared again with its posting answered Sim, and the second cheque cleared
// with its posting. Un-clearing and clearing the same cheque again changes
// nothing: the cheque brings its 33,48 into the books once, as it did
// before, and with the second cheque the books hold 66,95 (65,00), as when
// the first cheque was never un-cleared (ChequesInInstalmentsClosedAgainLower).
// It caught the un-clearing lowering the cheque's receivable to the share of
// the 41,20 the second cheque left, so the clearing after it posted only
// R$ 7,73 ("o que este pagamento ainda pede (a lista mostra R$ 33,48)"; 7,50
// of 40,00 at no interest) and the books ended at the order's price although
// the bank received the cheque's whole amount: 25,75 (25,00) that came in was
// in no book while the closing still said it was to be given back.
TEST_F(ChequesAtReclosingChequesInInstalments, AChequeUnclearedAndClearedAgainBringsItsAmountOnce) {
    struct Case {
        const char* name;
        const char* rate;  // [Config] Juros
        qint64 first, second, price, back;
    };
    const std::vector<Case> cases = {
        {"at 3%", "0,03", 3348, 3347, 4120, 2575},
        {"at no interest", "0", 3250, 3250, 4000, 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteIni("Config", "Juros", c.rate));
        const qint64 o = order65();
        closeCheques(o, 2);
        const std::vector<qint64> cheques = chequesOf(o);
        ASSERT_EQ(cheques.size(), 2u);
        clear(cheques[0]);
        const QString said = recloseWithout(o, "FILTRO");
        ASSERT_EQ(givenBack(said), c.back) << said.toStdString();
        ASSERT_EQ(inBooks(o), c.first) << rowsOf(o);

        yesToAll([&] { pressOnCheque(cheques[0], {}); });
        ASSERT_EQ(sql("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?", {cheques[0]}), 0);
        ASSERT_EQ(inBooks(o), 0) << rowsOf(o);
        yesToAll([&] { pressOnCheque(cheques[0], {}); });
        ASSERT_NE(sql("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?", {cheques[0]}), 0);
        EXPECT_EQ(inBooks(o), c.first) << rowsOf(o);

        yesToAll([&] { pressOnCheque(cheques[1], {}); });
        EXPECT_EQ(inBooks(o), c.first + c.second) << rowsOf(o);
        EXPECT_EQ(accounted(o, said), c.price) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace cheques_in_instalments

namespace plans_above {

class ChequesAtReclosingPlansAboveTheOrder : public PlansAboveTheOrderSteps {};

// A post-dated cheque typed at 70,00 for the order of 65,00 (the 5,00 above
// is the client's price for paying later), cleared with its posting or
// not; the order reopened, its filter taken off and closed again in cash.
// The order charges 40,00 at the cheque's rate: 43,08. The cheque stands
// for its 70,00 cleared or not, so the closing gives back 26,92, and what
// came in, less that, plus what the cheque still asks is 43,08.
TEST_F(ChequesAtReclosingPlansAboveTheOrder, AChequeAboveTheOrderClosedAgainLower) {
    for (const bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "cheque cleared" : "cheque held");
        const qint64 o = order65();
        closeChequePre(o, "70,00");
        ASSERT_EQ(openOf(o), 7000) << rowsOf(o);
        if (cleared) pressOnCheque(chequeOf(o), {MsgResult::Yes});
        ASSERT_EQ(inBooks(o), cleared ? 7000 : 0) << rowsOf(o);

        reopenOrder(o);
        removeLine(o, "FILTRO");
        const QString said = recloseInCash(o);
        EXPECT_EQ(givenBack(said), 2692) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(accounted(o, said), 4308) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// Two cheques at 3% for 65,00 (33,48 and 33,47), the first cleared with its
// posting; the order reopened with 30,00 of service added and closed in
// cash (30,00 in). Then the first cheque is un-cleared in Relação de
// Cheques with its reversal answered Sim (it came back from the bank: the
// 33,48 leaves the cash book and its receivable asks it again), cleared
// again with its posting, and the second cleared: each cheque brings its
// amount once, and the books hold 66,95 and the 30,00.
TEST_F(ChequesAtReclosingPlansAboveTheOrder, AChequeUnclearedAndClearedAgainAfterAHigherReclosing) {
    const qint64 o = order65();
    ASSERT_TRUE(handOver(o));
    tab(Closing::TabParcCheque);
    click(button("btnParcelasAdd_3"));
    boxes_.answer(MsgResult::Yes);
    for (const char* n : {"701", "702"}) boxes_.answerInput(n);
    boxes_.answer(MsgResult::No);
    click(button("btnFechar_3"));
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    std::vector<qint64> cheques;
    for (const QVariantList& r :
         db().rows("SELECT Codigo FROM Cheques WHERE CodOs = ? ORDER BY Vencimento, Codigo", {o}))
        cheques.push_back(r.value(0).toLongLong());
    ASSERT_EQ(cheques.size(), 2u);
    pressOnCheque(cheques[0], {MsgResult::Yes});
    ASSERT_EQ(inBooks(o), 3348) << rowsOf(o);

    reopenOrder(o);
    addLine(o, "REGULAGEM", "30,00");
    QString asked;
    const QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "30,00") << said.toStdString();
    EXPECT_EQ(inBooks(o), 3348 + 3000) << rowsOf(o);

    yesToAll([&] { pressOnCheque(cheques[0], {}); });
    EXPECT_EQ(inBooks(o), 3000) << rowsOf(o);
    EXPECT_EQ(openOf(o), 6695) << rowsOf(o);
    yesToAll([&] { pressOnCheque(cheques[0], {}); });
    EXPECT_EQ(inBooks(o), 3348 + 3000) << rowsOf(o);
    yesToAll([&] { pressOnCheque(cheques[1], {}); });
    EXPECT_EQ(inBooks(o), 6695 + 3000) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// Every question Sim, worked at the windows: the order of 65,00 sold
// on the client's account; reopened with a line of 80,00 added and closed
// on a post-dated cheque of 80,00; the cheque typed down to 36,80 in
// Relação de Cheques (its receivable follows: 43,20 let go) and its
// receivable settled into the cash book; the order reopened, the 80,00 line
// taken off and closed again in cash (the sale lowered by the 36,80 the
// cheque brought, to 28,20: the order's 65,00 is whole). Then the cheque is
// typed up again to 49,03 in its window (12,23 of what was let go asked
// again), cleared with its posting, and the sale marked paid with its
// posting.
// What is sound: the client pays the order's 65,00 and no more; asking
// again part of what the cheque let go can only take it off what the sale
// still asks, so the books end at 65,00.
// What the program did: the raise was owed on the cheque (its clearing
// brought 12,23) while the sale still asked the 28,20 it was lowered to: the
// books ended at 77,23 for the order of 65,00. Now the cheque raised with its
// receivable settled is paper held for the order again: as it is saved the
// sale falls by the 12,23 to 15,97, its account debit with it, so clearing
// the cheque brings 12,23 and marking the sale 15,97.
TEST_F(ChequesAtReclosingPlansAboveTheOrder, AChequeTypedBackUpAfterALowerReclosingChargesNoMoreThanTheOrder) {
    ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
    const qint64 o = order65();
    closeOnAccount(o);
    reopenOrder(o);
    addLine(o, "REGULAGEM", "80,00");
    closeChequePre(o, "80,00");
    const qint64 cheque = chequeOf(o);
    ASSERT_GT(cheque, 0) << rowsOf(o);
    typeChequeOver(cheque, "36,80");
    const qint64 r =
        sql("SELECT MIN(Codigo) FROM ContasReceber WHERE CodPagamento = (SELECT CodPagamento "
            "FROM Cheques WHERE Codigo = ?)",
            {cheque});
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {r}), 3680)
        << rowsOf(o);
    settle(r, 0, 0, "optCaixa");
    ASSERT_EQ(inBooks(o), 3680) << rowsOf(o);

    reopenOrder(o);
    removeLine(o, "REGULAGEM");
    QString asked;
    const QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "0,00") << said.toStdString();
    EXPECT_EQ(accounted(o, said), 6500) << said.toStdString() << "\n" << rowsOf(o);

    typeChequeOver(cheque, "49,03");
    EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM Fiados WHERE Codigo = ?", {saleOf(o)}), 1597)
        << rowsOf(o);
    EXPECT_EQ(owed(), 1597) << rowsOf(o);
    yesToAll([&] { pressOnCheque(cheque, {}); });
    yesToAll([&] { pressOnSale(saleOf(o), {}); });
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace plans_above

namespace settle_everything {

class ChequesAtReclosingSettleEverything : public SettleEverythingSteps {};

// Two cheques at 3% (33,48 and 33,47). The first cleared in Relação de
// Cheques (its 33,48 into the cash book); the filter's row taken off and
// the order closed again (41,20: the cheques are paper, 25,75 is to be
// given back); the first cheque un-cleared with its money taken back out:
// what came in, less what the closing says to give back, plus what is open
// is still 41,20.
TEST_F(ChequesAtReclosingSettleEverything, AChequeClearedAndUnclearedAroundALowerReclosing) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, Plan::Cheques));
    const std::vector<qint64> cheques = chequesOf(o);
    ASSERT_EQ(cheques.size(), 2u);
    yesToAll([&] { pressOnCheque(cheques[0], {}); });
    ASSERT_EQ(inBooks(o), 3348) << rowsOf(o, true);

    QString asked;
    const QString said = recloseWithout(o, "FILTRO", &asked);
    EXPECT_EQ(asked, "0,00") << said.toStdString();
    EXPECT_EQ(accounted(o, said), 4120) << said.toStdString() << "\n" << rowsOf(o, true);

    yesToAll([&] { pressOnCheque(cheques[0], {}); });
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o, true);
    EXPECT_EQ(accounted(o, said), 4120) << said.toStdString() << "\n" << rowsOf(o, true);
    EXPECT_EQ(brokenChains(), QStringList());
}
// Two cheques at 3% for 65,00 (33,48 and 33,47), the order's items later
// 40,00 and then 60,00, both cheques still open and nothing in the books:
// the same documents and the same items, reached two ways.
// What an operator does: the first cheque cleared (33,48 into the cash
// book), the filter's row taken off and the order closed again in cash
// (41,20, 25,75 to give back), the first cheque un-cleared with its money
// taken back out (the cheque came back) or left cleared, a typed line of
// 20,00 added and the order closed again in cash: it asks nothing, the
// cheques cover it.
// Then both cheques cleared.
// What is sound: the cheques, not cash, carry the 20,00 (clearing a cheque
// changes where its money is, not the plan), so the order
// charges its 60,00 at the cheques' rate, 61,80, and the closing says to
// give back 5,15; the same as when the first cheque was never cleared (the
// order closed again at 40,00 and at 60,00 with both cheques open says
// 5,15: ReclosingOneOrderLeavesTheClientsOtherOrderAlone). Once both
// cheques are in, the books hold 61,80 beyond what is given back.
// The program said to give back 5,75 (the order at 61,20): the lower
// reclosing, with the first cheque's money in, restated that payment at
// 33,25 of the order and 0,23 of interest, and the raise carried by the
// cheques was then charged no interest (the payments kept 1,20 of
// interest, the rate on 40,00, for an order of 60,00). A cheque's payment
// now keeps its interest at a lower reclosing, cleared or not.
TEST_F(ChequesAtReclosingSettleEverything, ARaiseCarriedByChequesOnceClearedAndReturnedBearsTheirRate) {
    for (const bool returned : {true, false}) {
        SCOPED_TRACE(returned ? "the first cheque returned" : "the first cheque kept cleared");
        const qint64 o = order65();
        ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, Plan::Cheques));
        const std::vector<qint64> cheques = chequesOf(o);
        ASSERT_EQ(cheques.size(), 2u);
        yesToAll([&] { pressOnCheque(cheques[0], {}); });
        ASSERT_EQ(inBooks(o), 3348) << rowsOf(o, true);
        QStringList said;
        QString asked;
        said << recloseWithout(o, "FILTRO", &asked);
        ASSERT_EQ(accountedAll(o, said), 4120) << said.join(" | ").toStdString() << "\n"
                                               << rowsOf(o, true);
        if (returned) {
            yesToAll([&] { pressOnCheque(cheques[0], {}); });
            ASSERT_EQ(inBooks(o), 0) << rowsOf(o, true);
        }

        said << recloseWithLine(o, "REGULAGEM", "20,00", &asked);
        EXPECT_EQ(asked, "0,00") << said.join(" | ").toStdString();
        EXPECT_EQ(givenBack(said.back()), 515) << said.back().toStdString();
        EXPECT_EQ(accountedAll(o, said), 6180) << said.join(" | ").toStdString() << "\n"
                                               << rowsOf(o);

        for (const qint64 c : chequesOf(o))
            if (sql("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?", {c}) == 0)
                yesToAll([&] { pressOnCheque(c, {}); });
        EXPECT_EQ(openOf(o), 0) << rowsOf(o, true);
        EXPECT_EQ(inBooks(o) - givenBackAll(said), 6180) << said.join(" | ").toStdString()
                                                         << "\n" << rowsOf(o, true);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace settle_everything

namespace typed_up {

class ChequesAtReclosingTypedUpAndReclosed : public TypedUpAndReclosedSteps {};

// A post-dated cheque of the whole order (65,00), typed up by 5,00 on its
// receivable in Contas a Receber or on the cheque itself in Relação de
// Cheques (70,00), cleared (70,00 in), returned with its reversal before or
// after the filter is taken off (40,00: 25,00 of the cheque to give back),
// and cleared again: the client pays the 40,00 and the 5,00 typed on,
// nothing left open.
TEST_F(ChequesAtReclosingTypedUpAndReclosed, AChequeRaisedClearedAndReturnedAroundALowerReclosing) {
    for (const bool onTheCheque : {false, true})
        for (const bool returnedFirst : {true, false}) {
            SCOPED_TRACE(
                std::string(onTheCheque ? "the cheque typed up" : "its receivable typed up") +
                (returnedFirst ? ", returned before" : ", returned after"));
            const qint64 o = order65();
            ASSERT_NO_FATAL_FAILURE(closeChequePre(o));
            const qint64 cheque = chequeOf(o);
            if (onTheCheque) {
                ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, "70,00"));
            } else {
                typeUp(receivableOf(o, "%"), 500);
            }
            yesToAll([&] { pressOnCheque(cheque, {}); });
            ASSERT_EQ(inBooks(o), 7000) << rowsOf(o, true);
            QString said;
            if (returnedFirst) yesToAll([&] { pressOnCheque(cheque, {}); });
            said = recloseWithout(o, "FILTRO");
            if (!returnedFirst) yesToAll([&] { pressOnCheque(cheque, {}); });
            EXPECT_EQ(inBooks(o), 0) << rowsOf(o, true);
            EXPECT_EQ(givenBack(said), 2500) << said.toStdString();
            yesToAll([&] { pressOnCheque(cheque, {}); });
            EXPECT_EQ(inBooks(o), 7000) << rowsOf(o, true);
            EXPECT_EQ(openOf(o), 0) << rowsOf(o, true);
            EXPECT_EQ(price(o, said), 4500) << said.toStdString() << "\n" << rowsOf(o, true);
            EXPECT_EQ(brokenChains(), QStringList());
            Forms::discardAll();
            boxes_.clear();
        }
}

}  // namespace typed_up

namespace cheque_typed_back_up {

class ChequesAtReclosingChequeTypedBackUp : public ChequeTypedBackUpSteps {};

// The order of 100,00 closed on a custom plan: a cheque of 20,00 today,
// 75,00 in cash and 5,00 on a receivable in a month. The cheque typed down
// to 10,00 (10,00 let go) and its money brought in (its receivable settled
// into the cash book, or the cheque cleared with its posting); the 50,00
// service taken off and the order closed again in cash: of the 50,00 excess
// the write-off takes 10,00, the receivable falls to nothing and 35,00 is to
// be given back (75,00 + 10,00 - 35,00 = 50,00). The cheque (un-cleared
// first where it was cleared, its posting kept or reversed) then typed back
// up to 20,00, and cleared, every question Sim.
// What is sound: the 10,00 it asks again is part of the order's price,
// which the order's other documents no longer ask; with none of them left
// open to fall, the order still charges its 50,00: what came in, less what
// was said to give back, plus what is still asked, is 50,00 (the raise asks
// nothing the order does not charge, or it is said to be given back too).
// What the program did: the raise lowered nothing (recordChequeTypedOver
// only brought the other payments' open documents down, and none was
// open), nothing more was said to give back, and clearing the cheque
// brought the 10,00 ("o que este pagamento ainda pede"): 60,00 for an order
// of 50,00. Now what no other document gives of the raise the cheque does
// not ask as far as the other payments hold above the price on their own
// (the 75,00 in cash does): its receivable, or what it carries with none
// open, stays below the paper by it, and clearing it brings nothing more.
// (Where that money above the price is the cheque's own, the raise is owed
// on it: ChequeTypedOver's ARaiseAfterACorrectionDownAndASettlementIs-
// BroughtInByTheClearing.)
TEST_F(ChequesAtReclosingChequeTypedBackUp, AChequeTypedBackUpWithNothingElseOpenAsksNoMoreThanTheOrder) {
    enum class Before { ReceivableSettled, UnclearedKept, UnclearedReversed };
    struct Case {
        const char* name;
        Before before;
    };
    const std::vector<Case> cases = {
        {"its receivable settled, the cheque held", Before::ReceivableSettled},
        {"cleared, un-cleared with its posting kept", Before::UnclearedKept},
        {"cleared, un-cleared with its posting reversed", Before::UnclearedReversed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = newOrder();
        ASSERT_TRUE(handOver(o));
        typeCustom({{2, 0, "20"}, {0, 0, "75"}, {1, 30, "5"}});
        boxes_.answer(MsgResult::Yes);
        for (const char* t : {"ITAU", "12345", "901"}) boxes_.answerInput(t);
        boxes_.answer(MsgResult::No);
        yesToAll([&] { click(button("btnFechar_5")); });
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        boxes_.clear();
        const qint64 cheque = chequeOf(o);
        ASSERT_GT(cheque, 0) << rowsOf(o, true);
        ASSERT_EQ(inBooks(o), 7500) << rowsOf(o);

        ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, QStringLiteral("10,00")));
        ASSERT_EQ(chequeCents(cheque), 1000) << rowsOf(o, true);
        if (c.before == Before::ReceivableSettled)
            settle(receivableOf(o, "CHEQUE%"), 0, 0, "optCaixa");
        else
            pressOnCheque(cheque, {MsgResult::Yes});
        ASSERT_EQ(inBooks(o), 8500) << rowsOf(o, true);
        boxes_.clear();

        const QString said = recloseWithout(o, "ALINHAMENTO");
        ASSERT_EQ(givenBack(said), 3500) << said.toStdString() << "\n" << rowsOf(o);
        ASSERT_EQ(accounted(o, said), 5000) << said.toStdString() << "\n" << rowsOf(o);
        boxes_.clear();

        if (c.before != Before::ReceivableSettled) {
            const bool reversed = c.before == Before::UnclearedReversed;
            pressOnCheque(cheque, {reversed ? MsgResult::Yes : MsgResult::No});
            ASSERT_EQ(inBooks(o), reversed ? 7500 : 8500) << rowsOf(o, true);
            boxes_.clear();
        }
        ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, QStringLiteral("20,00")));
        ASSERT_EQ(chequeCents(cheque), 2000) << boxes_.texts().join('|').toStdString() << "\n"
                                             << rowsOf(o, true);
        yesToAll([&] { pressOnCheque(cheque, {}); });
        EXPECT_EQ(openOf(o), 0) << rowsOf(o, true);
        EXPECT_EQ(accounted(o, said), 5000) << said.toStdString() << "\n" << rowsOf(o, true);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
        Forms::discardAll();
    }
}
// The same story, the cheque un-cleared (its posting kept or reversed), typed
// up to 20,00 (its open receivable left at 10,00 below the paper: the cash
// holds the order's price) and then back down to 10,00, where it stood, and
// cleared, every question Sim.
// What is sound: the cheque is back where it was, so its receivable asks its
// 10,00 again and the order ends at its 50,00 (what came in, less what was
// said to give back, plus what is still asked).
TEST_F(ChequesAtReclosingChequeTypedBackUp, AChequeTypedBackUpAndDownAgainWithNothingElseOpenLeavesTheOrderWhole) {
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "posting reversed" : "posting kept");
        const qint64 o = newOrder();
        ASSERT_TRUE(handOver(o));
        typeCustom({{2, 0, "20"}, {0, 0, "75"}, {1, 30, "5"}});
        boxes_.answer(MsgResult::Yes);
        for (const char* t : {"ITAU", "12345", "901"}) boxes_.answerInput(t);
        boxes_.answer(MsgResult::No);
        yesToAll([&] { click(button("btnFechar_5")); });
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        boxes_.clear();
        const qint64 cheque = chequeOf(o);
        ASSERT_GT(cheque, 0) << rowsOf(o, true);
        ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, QStringLiteral("10,00")));
        pressOnCheque(cheque, {MsgResult::Yes});
        ASSERT_EQ(inBooks(o), 8500) << rowsOf(o, true);
        boxes_.clear();
        const QString said = recloseWithout(o, "ALINHAMENTO");
        ASSERT_EQ(givenBack(said), 3500) << said.toStdString() << "\n" << rowsOf(o);
        boxes_.clear();
        pressOnCheque(cheque, {reversed ? MsgResult::Yes : MsgResult::No});
        ASSERT_EQ(inBooks(o), reversed ? 7500 : 8500) << rowsOf(o, true);
        boxes_.clear();

        ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, QStringLiteral("20,00")));
        ASSERT_EQ(chequeCents(cheque), 2000) << rowsOf(o, true);
        ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, QStringLiteral("10,00")));
        ASSERT_EQ(chequeCents(cheque), 1000) << boxes_.texts().join('|').toStdString() << "\n"
                                             << rowsOf(o, true);
        EXPECT_EQ(accounted(o, said), 5000) << said.toStdString() << "\n" << rowsOf(o, true);
        yesToAll([&] { pressOnCheque(cheque, {}); });
        EXPECT_EQ(openOf(o), 0) << rowsOf(o, true);
        EXPECT_EQ(accounted(o, said), 5000) << said.toStdString() << "\n" << rowsOf(o, true);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
        Forms::discardAll();
    }
}

}  // namespace cheque_typed_back_up

namespace cheque_typed_over {

class ChequesAtReclosingChequeTypedOver : public ChequeTypedOverSteps {};

// The order of 65,00 sold on the client's account; reopened, a line of 80,00
// added and closed on a post-dated cheque of 80,00; the cheque typed down to
// 36,80 (43,20 let go) and its receivable settled into the cash book; the
// line taken off and the order closed again in cash: the sale lowered to
// 28,20, the order's 65,00 whole (36,80 + 28,20). Then the cheque typed up to
// 49,03 (12,23 of what it let go asked again): the sale falls by it to 15,97
// (this holds). Then the operator types the cheque back down to 36,80, where
// it stood, and the cheque is cleared and the sale marked paid.
// What is sound: the cheque is back where it was, asking nothing more, so the
// order is as it was before the raise: the sale asks 28,20 again, the
// client's account owes it, and the books end at the order's 65,00.
// What the program did: lowering the cheque wrote only its own adjustment
// (recordChequeTypedOver brought the others down on a raise, never back up on
// the lowering that undid it): the sale stayed at 15,97 and the books ended
// at 52,77 for the order of 65,00: 12,23 lost. Now the part of the raise the
// cheque gives up is asked again of the documents it brought down: the sale
// goes back to 28,20 with its account debit, and what its payment settles.
TEST_F(ChequesAtReclosingChequeTypedOver, AChequeTypedUpAndBackDownAfterALowerReclosingLeavesTheOrderWhole) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(chequeLetGoThenLowerReclosing(o));
    const qint64 cheque = chequeOf(o);
    typeChequeOver(cheque, "49,03");
    ASSERT_EQ(saleCents(o), 1597) << rowsOf(o);
    boxes_.clear();
    typeChequeOver(cheque, "36,80");
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM Cheques WHERE Codigo = ?", {cheque}), 3680);
    EXPECT_EQ(saleCents(o), 2820) << boxes_.texts().join(" | ").toStdString() << "\n"
                                  << rowsOf(o);
    EXPECT_EQ(owed(), 2820) << rowsOf(o);
    yesToAll([&] { pressOnCheque(cheque, {}); });
    yesToAll([&] { pressOnSale(saleOf(o), {}); });
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace cheque_typed_over

namespace every_plan {

class ChequesAtReclosingEveryPlan : public EveryPlanSteps {};

// A post-dated cheque of 100,00 whose receivable is raised by hand to 120,00
// in "Alterar" and left open: clearing the cheque brings the 120,00 (a raise
// is owed whichever side is recorded). The order reopened: the closing window
// should show the 120,00 as open on its earlier payments, as the printed page
// lists it; closed again for less, its message should say the 120,00 is still
// open, as clearing the cheque then brings it.
// The window's "em aberto" and the message once said 100,00 (the cheque's
// paper), while the document asked 120,00 and clearing it brought 120,00.
TEST_F(ChequesAtReclosingEveryPlan, ARaisedChequeIsShownOpenAtWhatItsReceivableAsks) {
    fresh();
    closeChequePre();
    typeOver(onlyReceivable(), "120,00");
    reopenWithoutService();
    EXPECT_EQ(text("lblAnterior"), "0,00");
    EXPECT_EQ(text("lblEmAberto"), money(stillAsked()));
    const QString said = closeOnEarlierPayments();
    EXPECT_EQ(stillAsked(), 12000);
    EXPECT_TRUE(said.contains("que ainda têm R$ 120,00 em aberto")) << said.toStdString();
    pressOnCheque({MsgResult::Yes});
    EXPECT_EQ(books(), 12000);
    EXPECT_EQ(stillAsked(), 0);
}

}  // namespace every_plan

namespace typed_down_instalment {

class ChequesAtReclosingTypedDownInstalment : public TypedDownInstalmentSteps {};

// An order of 65,00 closed on one post-dated cheque (the cheque-pré tab, or a
// cheque row of the custom tab), its receivable settled in part first (30,00
// into the cash book) or not at all, the cheque kept. The order reopened, its
// 25,00 filter taken off and closed again (40,00): the cheque is the client's
// own paper and is not lowered, so what it holds above the order is to be
// given back (25,00), and what came in plus what is still asked, less that,
// is the 40,00 the order charges.
TEST_F(ChequesAtReclosingTypedDownInstalment, AChequeKeptAtALowerReclosingIsHeldAndItsExcessGivenBack) {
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
TEST_F(ChequesAtReclosingTypedDownInstalment, AnOpenReceivableOfADeletedChequeFallsWithItsOrder) {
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

}  // namespace typed_down_instalment

// Cheques of an order closed again for less, worked at the counter through
// the real windows: a cheque cleared with its posting, the order reopened,
// its 25,00 filter taken off and closed again in cash, then the cheque
// un-cleared in Relação de Cheques and cleared again. The books and the open
// documents are read back with plain SQL and held against the workshop
// owner's arithmetic: what came in, less what the reclosing said to give
// back, plus what is still asked is what the order charges.
namespace uncleared_cleared_again {

namespace {

class ChequeAfterReclosing : public CounterOrder {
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

}  // namespace uncleared_cleared_again

// An order of 65,00 paid in cash, a regulation of 30,00 added and closed
// on two cheques at 3% (15,45 each: 0,90 of interest), then taken off again
// and the order closed again in cash: the order makes 65,00 again, its
// cheques' line and their interest gone with it (30,90 given back, as the
// closing's message and the printout say), while the cheques the workshop
// holds are no documents a reclosing lowers, so their payments' rows keep
// the 0,90 they were written with. Worked at the counter through the real
// windows; the data file read back with plain SQL.
namespace cheque_interest {

namespace {

class ChequeInterestAfterReclosing : public CounterOrder {
  protected:
    // "Parcelado Cheque" in two cheques, their numbers typed in the boxes
    // that ask them; the print offer declined.
    void closeTwoCheques(qint64 o) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabParcCheque);
        click(button("btnParcelasAdd_3"));
        boxes_.answer(MsgResult::Yes);
        for (int i = 0; i < 2; ++i) boxes_.answerInput(QString::number(900 + i));
        boxes_.answer(MsgResult::No);
        click(button("btnFechar_3"));
        EXPECT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    qint64 newestCheque(qint64 o) {
        return sql(
            "SELECT MAX(Codigo) FROM Cheques WHERE CodPagamento IN (SELECT Codigo FROM "
            "Pagamentos WHERE CodOs = ?)",
            {o});
    }
    // What the cheque's open receivables ask, in cents.
    qint64 askedOn(qint64 cheque) {
        return PtBr::toCents(
            db().scalar("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE IFNULL(Pago, 0) = "
                        "0 AND CodPagamento = (SELECT CodPagamento FROM Cheques WHERE Codigo = ?)",
                        {cheque})
                .toDouble());
    }
};

// The newer cheque typed down to 0,45 in Relação de Cheques (its receivable
// follows: 15,00 written off) and back up to its 15,45. Raised, a cheque
// asks again only what the order's other payments do not hold above its
// price: here the cash's 65,00 and the other cheque's 15,45 hold 15,45
// above the 65,00 the order makes, so the 15,00 is no part of what the
// order charges and its receivable stays at 0,45. Read at 65,90 (the order
// and the 0,90 the cheques' rows still carry), they held only 14,55 above
// it, and the receivable asked 0,90: 0,45 charged above the price the
// reclosing charged and gave back on.
TEST_F(ChequeInterestAfterReclosing, AChequeTypedDownAndBackUpMeetsThePriceTheReclosingCharged) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    const qint64 o = order65();
    recloseInCash(o);
    ASSERT_EQ(inBooks(o), 6500) << rowsOf(o);
    reopenOrder(o);
    addLine(o, "REGULAGEM", "30,00");
    closeTwoCheques(o);
    const qint64 cheque = newestCheque(o);
    ASSERT_EQ(askedOn(cheque), 1545) << rowsOf(o, true);
    reopenOrder(o);
    removeLine(o, "REGULAGEM");
    const QString said = recloseInCash(o);
    ASSERT_EQ(givenBack(said), 3090) << said.toStdString();

    typeChequeOver(cheque, "0,45");
    ASSERT_EQ(askedOn(cheque), 45) << rowsOf(o, true);
    typeChequeOver(cheque, "15,45");
    EXPECT_EQ(askedOn(cheque), 45) << rowsOf(o, true);
    EXPECT_EQ(openOf(o), 1545 + 45) << rowsOf(o, true);
}

// The order of 65,00 closed in a booklet (of one instalment at no interest,
// 65,00; of two at 3%, 33,48 and 33,47: 66,95), then the regulation of 30,00
// added and closed on two cheques at 3% (15,45 each), taken off again and the
// order closed again in cash: it makes the booklet's price again. The
// booklet's receivables settled into Banco 01 before that reclosing or after
// it, then their settlements reversed: reopened, they ask what the booklet's
// price leaves beside the 30,90 the cheques hold (34,10; 36,05), as the
// reclosing lowered them to when they were still open. Read at 65,90 (the
// order and the 0,90 the cheques' rows still carry), the booklet of no
// interest settled before the reclosing asked 35,00: 0,90 above the price
// the reclosing charged and gave back on. (The booklet at 3% has its rows'
// interest brought to the price's by the reclosing: read either way, the
// same.)
TEST_F(ChequeInterestAfterReclosing, ABookletReopenedAsksWhatTheReclosingsPriceLeavesIt) {
    struct Case {
        const char* name;
        const char* rate;  // [Config] Juros when the booklet is made
        int instalments;
        bool settledBefore;  // settled before the reclosing, else after it
        qint64 price;        // the booklet's price: what the order makes again
        qint64 back;         // what the reclosing says to give back
    };
    const std::vector<Case> cases = {
        {"one at no interest, settled before the reclosing", "0", 1, true, 6500, 3090},
        {"one at no interest, settled after the reclosing", "0", 1, false, 6500, 0},
        {"two at 3%, settled before the reclosing", "0,03", 2, true, 6695, 3090},
        {"two at 3%, settled after the reclosing", "0,03", 2, false, 6695, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteIni("Config", "Juros", c.rate));
        const qint64 o = order65();
        closeBooklet(o, c.instalments);
        std::vector<qint64> booklet;
        db().forEachRow(
            "SELECT Codigo FROM ContasReceber WHERE Descricao LIKE 'CARN%' AND CodPagamento IN "
            "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?) ORDER BY Codigo",
            {o}, [&](const Database::RowReader& r) { booklet.push_back(r.toInt64(0)); });
        ASSERT_EQ(booklet.size(), size_t(c.instalments)) << rowsOf(o);
        // Settled in full: before the reclosing its price, after it what the
        // reclosing lowered it to.
        const auto settleAll = [&](qint64 in) {
            for (const qint64 r : booklet) settle(r, 0, 0, "optBanco1");
            ASSERT_EQ(inBooks(o), in) << rowsOf(o);
        };
        if (c.settledBefore) ASSERT_NO_FATAL_FAILURE(settleAll(c.price));
        ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
        reopenOrder(o);
        addLine(o, "REGULAGEM", "30,00");
        closeTwoCheques(o);
        ASSERT_EQ(askedOn(newestCheque(o)), 1545) << rowsOf(o, true);
        reopenOrder(o);
        removeLine(o, "REGULAGEM");
        boxes_.clear();
        const QString said = recloseInCash(o);
        ASSERT_EQ(givenBack(said), c.back) << said.toStdString();
        if (!c.settledBefore) ASSERT_NO_FATAL_FAILURE(settleAll(c.price - 2 * 1545));
        boxes_.clear();

        // Reversed, the newest first.
        for (auto r = booklet.rbegin(); r != booklet.rend(); ++r)
            yesToAll([&] { pressOnReceivable(*r, {}); });
        EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
        EXPECT_EQ(sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM ContasReceber WHERE "
                      "Descricao LIKE 'CARN%' AND IFNULL(Pago, 0) = 0 AND CodPagamento IN "
                      "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
                      {o}),
                  c.price - 2 * 1545)
            << rowsOf(o, true);
        EXPECT_EQ(openOf(o), c.price) << rowsOf(o, true);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace

}  // namespace cheque_interest

// A cheque whose receivable is settled, typed up and down in Relação de
// Cheques after a reclosing that charged less, where the order's other
// payments hold its price on their own, so a raise of the cheque within what
// its closing charged asks nothing (Payments::recordChequeTypedOver). Worked
// at the counter through the real windows with no interest, and read back
// with plain SQL, in cents.
namespace raise_left_unasked {

namespace {

class ChequeRaiseLeftUnasked : public CounterOrder {
  protected:
    qint64 chequeCents(qint64 cheque) {
        return sql("SELECT ROUND(Valor * 100) FROM Cheques WHERE Codigo = ?", {cheque});
    }
    struct Case {
        const char* name;
        std::vector<const char*> typed;  // the amounts typed over, in order
        qint64 chequeEnds;
        qint64 clearingBrings;
    };
    // The order below, its cheque typed over as the case says and cleared:
    // where it ends and what its clearing brings.
    // The story the order's plan tells before the cheque is typed over: its
    // cash and its receivable, the money in once the cheque's receivable is
    // settled, and what its reclosing gives back.
    struct Story {
        const char* cash;
        const char* receivable;
        qint64 inBooks;
        qint64 givenBack;
    };
    void typeThePathAndClear(const Case& c, const Story& story = {"75", "5", 8500, 3500}) {
        const qint64 o = newOrder();
        ASSERT_TRUE(handOver(o));
        typeCustom({{2, 0, "20"}, {0, 0, story.cash}, {1, 30, story.receivable}});
        boxes_.answer(MsgResult::Yes);
        for (const char* t : {"ITAU", "12345", "901"}) boxes_.answerInput(t);
        boxes_.answer(MsgResult::No);
        yesToAll([&] { click(button("btnFechar_5")); });
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        boxes_.clear();
        const qint64 cheque = chequeOf(o);
        ASSERT_GT(cheque, 0) << rowsOf(o, true);

        ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, QStringLiteral("10,00")));
        ASSERT_EQ(chequeCents(cheque), 1000) << rowsOf(o, true);
        settle(receivableOf(o, "CHEQUE%"), 0, 0, "optCaixa");
        ASSERT_EQ(inBooks(o), story.inBooks) << rowsOf(o, true);
        boxes_.clear();
        const QString said = recloseWithout(o, "ALINHAMENTO");
        ASSERT_EQ(givenBack(said), story.givenBack) << said.toStdString() << "\n" << rowsOf(o);
        ASSERT_EQ(accounted(o, said), 5000) << said.toStdString() << "\n" << rowsOf(o);
        boxes_.clear();

        for (const char* amount : c.typed)
            ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, QString::fromLatin1(amount)));
        ASSERT_EQ(chequeCents(cheque), c.chequeEnds)
            << boxes_.texts().join('|').toStdString() << "\n"
            << rowsOf(o, true);
        boxes_.clear();
        yesToAll([&] { pressOnCheque(cheque, {}); });
        EXPECT_EQ(sql("SELECT COUNT(*) FROM Cheques WHERE Codigo = ? AND Pago = -1", {cheque}), 1)
            << rowsOf(o, true);
        EXPECT_EQ(inBooks(o), story.inBooks + c.clearingBrings)
            << boxes_.texts().join('|').toStdString() << "\n"
            << rowsOf(o, true);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o, true);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
        Forms::discardAll();
    }
};

// The order of 100,00 closed on a custom plan: a cheque of 20,00 today, 75,00
// in cash and 5,00 on a receivable in a month. The cheque typed down to 10,00
// with its receivable (10,00 let go) and the receivable settled into the
// cash book (85,00 in); the 50,00 service taken off and the order closed
// again in cash: the receivable falls to nothing and 35,00 is to be given
// back. The cash (75,00) now holds the order's price (50,00) on its own, so
// whatever the cheque is raised by up to the 20,00 its closing charged asks
// nothing; what it stands above that charge is typed on by hand and owed on
// the cheque alone. The cheque is then typed over as each case says and
// cleared, every question Sim.
// What is sound: the path does not matter, only where the cheque ends. Typed
// straight to 30,00 its clearing brings the 10,00 above its charge; typed up
// to 20,00 (nothing asked), down to 15,00 (the lowering comes off the raise
// nothing asked: the cheque still stands 5,00 above its settled receivable,
// unasked) and up to 30,00, it brings the same 10,00; up to 25,00, 5,00.
// Left at 15,00, it brings nothing: the 5,00 it stands above its settled
// receivable is the raise nothing asked.
// What the program did: the lowering to 15,00 was written off (the cheque
// carried 5,00 less than its receivable stood for) instead of coming off the
// raise left unasked, so the raise back up first filled that write-off and
// clearing brought nothing, the 10,00 (or 5,00) typed above the cheque's
// charge lost. (So too a cheque raised 16,37 -> 30,23 with
// two cheques of the order holding its price, then typed down to 21,47: the
// lowering was written off, -8,76, while the cheque stood 5,10 above its
// settled receivable.)
TEST_F(ChequeRaiseLeftUnasked, ATypedPathEndsWhereTypingStraightThereEnds) {
    const std::vector<Case> cases = {
        {"straight to 30,00", {"30,00"}, 3000, 1000},
        {"up to 20,00, down to 15,00, up to 30,00", {"20,00", "15,00", "30,00"}, 3000, 1000},
        {"up to 20,00, down to 15,00, up to 25,00", {"20,00", "15,00", "25,00"}, 2500, 500},
        {"up to 20,00, down to 15,00", {"20,00", "15,00"}, 1500, 0},
        {"up to 20,00, down to 12,00, up to 28,00", {"20,00", "12,00", "28,00"}, 2800, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(typeThePathAndClear(c));
    }
}

// Longer paths of the same order: several lowerings in a row, a lowering to
// just the settled receivable, a raise above the closing's charge first
// (owed on the cheque alone) then lowered into the part nothing asked.
// Sound as above: the clearing brings what the cheque ends above its
// closing's 20,00 and nothing when it ends within it.
TEST_F(ChequeRaiseLeftUnasked, LongerTypedPathsEndWhereTypingStraightThereEnds) {
    const std::vector<Case> cases = {
        {"up to 20,00, down to 15,00, down to 12,00, up to 30,00",
         {"20,00", "15,00", "12,00", "30,00"},
         3000,
         1000},
        {"up to 18,00, down to 14,00, up to 20,00, up to 26,00",
         {"18,00", "14,00", "20,00", "26,00"},
         2600,
         600},
        {"up to 20,00, down to 15,00, up to 18,00, down to 16,00, up to 24,00",
         {"20,00", "15,00", "18,00", "16,00", "24,00"},
         2400,
         400},
        {"up to 20,00, down to 10,00, up to 30,00", {"20,00", "10,00", "30,00"}, 3000, 1000},
        {"up to 25,00, down to 15,00, up to 30,00", {"25,00", "15,00", "30,00"}, 3000, 1000},
        {"up to 25,00, down to 22,00", {"25,00", "22,00"}, 2200, 200},
        {"up to 30,00, down to 18,00", {"30,00", "18,00"}, 1800, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(typeThePathAndClear(c));
    }
}

// The same order closed on a cheque of 20,00 today, 55,00 in cash and 25,00
// on a receivable in a month. The cheque typed down to 10,00 with its
// receivable (10,00 let go) and the receivable settled (65,00 in); the
// order closed again at 50,00: the 25,00 receivable falls to nothing and
// 15,00 is to be given back, the cheque's own 10,00 and the 5,00 the cash
// holds above the price. So of a raise of the cheque within its closing's
// 20,00, 5,00 asks nothing (the cash paid the cheque's part) and the rest is
// owed on the cheque, as the cheque's own money above the price would leave
// it.
// What is sound: only where the cheque ends matters. Typed straight to
// 20,00 its clearing brings 5,00; to 18,00, 3,00; to 15,00, nothing (the
// 5,00 it stands above its settled receivable is what asks nothing); to
// 28,00, 13,00 (5,00 within its charge and the 8,00 above it).
// What the program did: typed up to 20,00 (5,00 asked, 5,00 not) and back
// down, the lowering came off the part nothing asked first, so at 15,00 the
// clearing still brought 5,00 and at 18,00 5,00 as well: the cheque asked
// more, its path alone deciding, than typing it straight there asks.
// (So too an order of 141,45 on three cheques of 49,98, one typed
// down to 39,99 and settled, the order closed again at 91,45; the cheque
// typed up to 47,62 leaves the 3,02 the others hold above the price
// unasked and its clearing brings 4,61; typed on down to 46,62 it still
// brought 4,61 instead of 3,61.)
TEST_F(ChequeRaiseLeftUnasked, PartOfARaiseAskedComesOffFirstWhenTypedBackDown) {
    const std::vector<Case> cases = {
        {"straight to 20,00", {"20,00"}, 2000, 500},
        {"straight to 18,00", {"18,00"}, 1800, 300},
        {"straight to 15,00", {"15,00"}, 1500, 0},
        {"up to 20,00, down to 18,00", {"20,00", "18,00"}, 1800, 300},
        {"up to 20,00, down to 15,00", {"20,00", "15,00"}, 1500, 0},
        {"up to 20,00, down to 10,00", {"20,00", "10,00"}, 1000, 0},
        {"up to 25,00, down to 17,00", {"25,00", "17,00"}, 1700, 200},
        {"up to 20,00, down to 15,00, up to 25,00", {"20,00", "15,00", "25,00"}, 2500, 1000},
        {"up to 20,00, down to 12,00, up to 28,00", {"20,00", "12,00", "28,00"}, 2800, 1300},
        {"up to 18,00, down to 16,00, up to 19,00", {"18,00", "16,00", "19,00"}, 1900, 400},
        {"up to 14,00, up to 20,00", {"14,00", "20,00"}, 2000, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(typeThePathAndClear(c, {"55", "25", 6500, 1500}));
    }
}

}  // namespace

}  // namespace raise_left_unasked

// A post-dated cheque whose receivable was typed down and settled, typed back
// up in Relação de Cheques after the order was closed again for less: the
// sale on the client's account makes room for what the cheque asks again,
// and its interest follows what it still charges. Worked at the counter
// through the real windows ([Config] Juros 0,03); the data file read back
// with plain SQL, in cents.
namespace raise_takes_sales_interest {

namespace {

class ChequeRaiseTakesTheSalesInterest : public CounterPlans {
  protected:
    // An open order of 87,05: a filter of 25,00 and 62,05 of service.
    qint64 order87() {
        const qint64 o = order(silva, gol);
        item(o, filtro, 1, "FILTRO", 25, "P");
        item(o, servico, 1, "MAO DE OBRA", 62.05, "S");
        EXPECT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 87.05 WHERE Codigo = ?", {o}));
        return o;
    }
    // The custom tab, the plan's interest typed on each row: 31,63 on the
    // client's account in 60 days, 29,01 in cash today and a cheque of 29,02
    // in 30 days (89,66 for the 87,05; "maior ... Fechar assim mesmo?" Sim).
    void closeCustom(qint64 o) {
        ASSERT_TRUE(handOver(o));
        typeCustom({{1, 60, "31,63"}, {0, 0, "29,01"}, {2, 30, "29,02"}});
        for (const char* t : {"ITAU", "12345", "901"}) boxes_.answerInput(t);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        boxes_.clear();
    }
    qint64 saleAmount(qint64 sale) {
        return sql("SELECT ROUND(Valor * 100) FROM Fiados WHERE Codigo = ?", {sale});
    }
    // What the sale's payment settles of the order, and its interest.
    qint64 settlesOfSale(qint64 sale) {
        return sql(
            "SELECT ROUND(IFNULL(ValorOS, 0) * 100) FROM Pagamentos WHERE Codigo = (SELECT "
            "CodPagamento FROM Fiados WHERE Codigo = ?)",
            {sale});
    }
    qint64 interestOfSale(qint64 sale) {
        return sql(
            "SELECT ROUND(IFNULL(Juros, 0) * 100) FROM Pagamentos WHERE Codigo = (SELECT "
            "CodPagamento FROM Fiados WHERE Codigo = ?)",
            {sale});
    }
    void typedUpThenBack(bool back);
};

}  // namespace

// Closed at 87,05 at 3%: the sale 31,63 (30,71 and 0,92 of interest), the
// cash 29,01 (28,17 and 0,84), the cheque 29,02 (28,17 and 0,85). The
// cheque's receivable typed down to 12,18 and settled: 16,84 let go, 16,35
// of its charge and 0,49 of its interest. The filter taken off and the order
// closed again at 62,05: the write-off's 16,35 goes first and the sale gives
// up the other 8,65 with its 0,26 of interest, 22,72 (22,06 and 0,66).
// The cheque typed back up to 42,68 asks again 13,66 of its write-off, 13,26
// of its charge and 0,40 of its interest at the plan's 3%, so the sale falls
// by 13,66 to 9,06 and gives up as much, 13,26 of charge and 0,40 of
// interest: 8,80 and 0,26 left. Then what the three payments settle (8,80 +
// 28,17 + 28,17) less the charge still written off on the cheque (3,09 of
// its 3,18) is the
// order's 62,05, and their interest less the write-off's (0,26 + 0,84 + 0,85
// - 0,09) is the plan's 1,86 on it. Typed back down to 29,02, the sale takes
// its 13,66 back the same way: 22,72, 22,06 and 0,66 as it stood.
// What the program did: it let the 13,26 go from what the sale settles as if
// money had come in above the order, bearing no interest, and took the rest
// in proportion: 8,43 and 0,63, so the order counted 0,37 short of its price
// while its documents still asked all of it (a sale beside a cheque typed up
// after a lower reclosing).
void ChequeRaiseTakesTheSalesInterest::typedUpThenBack(bool back) {
    const qint64 o = order87();
    closeCustom(o);
    const qint64 sale = saleOf(o);
    ASSERT_GT(sale, 0) << rowsOf(o, true);
    ASSERT_EQ(saleAmount(sale), 3163) << rowsOf(o, true);
    ASSERT_EQ(interestOfSale(sale), 92) << rowsOf(o, true);

    const qint64 chequeReceivable = receivableOf(o, "CHEQUE%");
    alterAmount(chequeReceivable, "12,18");
    settle(chequeReceivable, 0, 0, "optCaixa");
    ASSERT_EQ(sql("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?", {chequeReceivable}),
              1)
        << rowsOf(o, true);
    boxes_.clear();
    recloseWithout(o, "FILTRO");
    ASSERT_EQ(valor(o), 6205);
    ASSERT_EQ(saleAmount(sale), 2272) << rowsOf(o, true);
    ASSERT_EQ(settlesOfSale(sale), 2206) << rowsOf(o, true);
    ASSERT_EQ(interestOfSale(sale), 66) << rowsOf(o, true);
    boxes_.clear();

    struct Step {
        const char* typed;
        qint64 sale, settles, interest;
    };
    const qint64 cheque = chequeOf(o);
    std::vector<Step> steps{{"42,68", 906, 880, 26}};
    if (back) steps.push_back({"29,02", 2272, 2206, 66});
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, QString::fromLatin1(s.typed)));
        EXPECT_EQ(saleAmount(sale), s.sale) << rowsOf(o, true);
        EXPECT_EQ(settlesOfSale(sale), s.settles) << rowsOf(o, true);
        EXPECT_EQ(interestOfSale(sale), s.interest) << rowsOf(o, true);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

TEST_F(ChequeRaiseTakesTheSalesInterest, TheSaleGivesUpItsInterestWithItsCharge) {
    typedUpThenBack(false);
}

// Typed back down to 29,02 the sale should stand again at 22,72 (22,06 and
// 0,66): the cheque gives back the 13,66 it asked again. The program gives
// back only 3,18 (the sale ends at 12,24), so the order then asks 10,48 less
// than its price: open.
// Known fault R87: a cheque typed back down gives back only 3,18 of the 13,66 its sale gave up.
TEST_F(ChequeRaiseTakesTheSalesInterest, DISABLED_TypedBackDownTheSaleTakesItAllBack) {
    typedUpThenBack(true);
}

}  // namespace raise_takes_sales_interest

// A cheque typed up and back down in Relação de Cheques after its receivable
// was let go in part and the order closed again for less, read back with
// plain SQL, in cents.
namespace raised_over_a_write_off {

namespace {

class ChequeRaisedOverAWriteOff : public CounterPlans {
  protected:
    qint64 receivableCents(qint64 r) {
        return sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {r});
    }
};

}  // namespace

// The order of 65,00 on a post-dated cheque of 65,00; its receivable typed
// down to 30,00 and settled into Banco 01 (35,00 let go); the filter taken
// off and the order closed again (40,00: nothing asked). The cheque typed up
// to 85,00 (20,00 more, asked on the cheque: nothing else of the order is
// open to give it up), the receivable's settlement reversed (it asks the
// 30,00 again and the raise: 50,00), then the cheque typed down to 55,00.
// What is sound: a lowering first undoes the raise typed before it, and what
// goes beyond is a write-off of the cheque's own: the receivable asks 50,00
// less the 30,00, 20,00. (Once the raise was kept apart
// as if the order's other documents had given it up, and typed back down it
// was put back on the cheque's own receivable, which asked 40,00.)
TEST_F(ChequeRaisedOverAWriteOff, TypedBackDownAfterTheSettlementReversedAsksNoMoreThanItsPaper) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(closeChequePre(o, "65,00"));
    const qint64 cheque = chequeOf(o);
    ASSERT_GT(cheque, 0) << rowsOf(o, true);
    const qint64 r = receivableOf(o, "CHEQUE%");
    ASSERT_GT(r, 0) << rowsOf(o, true);
    alterAmount(r, "30,00");
    settle(r, 0, 0, "optBanco1");
    ASSERT_EQ(inBooks(o), 3000) << rowsOf(o, true);
    boxes_.clear();
    QString asked;
    const QString said = recloseWithout(o, "FILTRO", &asked);
    ASSERT_EQ(asked, "0,00") << said.toStdString();
    boxes_.clear();

    typeChequeOver(cheque, QStringLiteral("85,00"));
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM Cheques WHERE Codigo = ?", {cheque}), 8500);
    boxes_.clear();
    yesToAll([&] { pressOnReceivable(r, {}); });
    ASSERT_EQ(inBooks(o), 0) << rowsOf(o, true);
    ASSERT_EQ(receivableCents(r), 5000) << rowsOf(o, true);
    boxes_.clear();

    typeChequeOver(cheque, QStringLiteral("55,00"));
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM Cheques WHERE Codigo = ?", {cheque}), 5500);
    EXPECT_EQ(receivableCents(r), 2000) << rowsOf(o, true);
    EXPECT_EQ(openOf(o), 2000) << rowsOf(o, true);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace raised_over_a_write_off

// A post-dated cheque of 100,00 (the order of two 25,00 filters and a 50,00
// service) corrected in "Cheques Recebidos" ("Alterar"), around a settlement
// of its receivable or a reclosing that charges less, then cleared with "P"
// and its posting taken. What the cheque's clearing brings into the cash
// book is read back from the data file with plain SQL, in cents: the
// cheque's receivable as it stands, with what the cheque was typed over by
// hand once nothing of it was open (a raise is owed whichever side is
// recorded; a cheque typed down with its receivable and settled was a
// write-off, and raising it again asks the raise).
namespace cheque_typed_over {

namespace {

class ChequeTypedOver : public TypedOnFixture {
  protected:
    void SetUp() override {
        TypedOnFixture::SetUp();
        Forms::registerForm("frmMoviCheques", [] { return new frmMoviCheques; });
    }

  public:
    // Public: the case tables call them.
    void closeChequePre() {
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabChequePre);
        type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
        typeAndLeave(edit("txtConta_1"), "1");
        typeAndLeave(edit("txtNumCheque_1"), "77");
        type(edit("txtData_1"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        close(Closing::TabChequePre);
        ASSERT_TRUE(bothClosed());
        ASSERT_EQ(cents("SELECT SUM(Valor) FROM Cheques"), 10000);
    }
    qint64 cheque() { return code("SELECT Codigo FROM Cheques"); }
    qint64 receivable() { return code("SELECT Codigo FROM ContasReceber ORDER BY Codigo"); }

    frmMoviCheques* cheques() {
        ModoAbertura = ModoNormal;
        auto* f = Forms::show<frmMoviCheques>();
        EXPECT_NE(f, nullptr);
        if (auto* end = f->findChild<QDateEdit*>("txtDataFim"))
            end->setDate(QDate::currentDate().addYears(1));
        ctl<QPushButton>(f, "btnPreenche")->click();
        return f;
    }
    // "Alterar" on the cheque's row, its amount typed over, "Salvar", each
    // question answered as the test queued it.
    void typeChequeOver(const QString& amount) {
        frmMoviCheques* f = cheques();
        ASSERT_NO_FATAL_FAILURE(
            ::typeChequeOver(f, cheque(), amount, boxes_, ChequeQuestions::Scripted));
        f->unload();
    }
    // "P" on the cheque, each question answered as given.
    void pressOnCheque(std::initializer_list<MsgResult> answers) {
        frmMoviCheques* f = cheques();
        for (MsgResult a : answers) boxes_.answer(a);
        pressKeyOnRow(ctl<ListView>(f, "Lista"), cheque());
        f->unload();
    }
    // The order reopened, its service taken off (it then charges 50,00) and
    // closed again on what was paid before.
    void reclose() {
        reopenOrder();
        takeOff(false);
        ASSERT_TRUE(handOver(os));
        ASSERT_EQ(text("lblValor"), "0,00");
        closeOnEarlierPayments();
        ASSERT_EQ(code(QStringLiteral("SELECT EmAberto FROM OrdemServico WHERE Codigo = %1")
                           .arg(os)
                           .toUtf8()
                           .constData()),
                  0);
    }
    // "P" on the settled receivable in "Contas a Receber": "Reabrir a
    // conta?" and the reversal, each answered as given.
    void reopenReceivable(std::initializer_list<MsgResult> answers) {
        frmMoviContasPR* f = accounts();
        for (MsgResult a : answers) boxes_.answer(a);
        pressKeyOnRow(f->list(Accounts::Table::Receber), receivable());
        f->unload();
    }
    qint64 caixa() {
        return cents("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM Caixa");
    }
};

// Typed down from 100,00 to 70,00 while its receivable was open (the
// receivable follows: 30,00 written off), the receivable settled into the
// cash book, then the cheque raised again in "Alterar": the raise is owed,
// and clearing the cheque brings it in. Alike with the order reclosed for
// less between the settlement and the raise, and with the raise going
// above what the closing wrote.
TEST_F(ChequeTypedOver, ARaiseAfterACorrectionDownAndASettlementIsBroughtInByTheClearing) {
    struct Case {
        const char* name;
        bool reclosed;      // the order reclosed at 50,00 after the settlement
        const char* to;     // the cheque raised to
        qint64 cashBook;    // the cash book once the cheque is cleared
    };
    const std::vector<Case> cases = {
        {"raised to 85,00", false, "85,00", 8500},
        {"reclosed, raised to 85,00", true, "85,00", 8500},
        {"raised to 110,00", false, "110,00", 11000},
        {"reclosed, raised to 110,00", true, "110,00", 11000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder("Juros", "0");
        closeChequePre();
        typeChequeOver("70,00");
        ASSERT_EQ(cents("SELECT Valor FROM ContasReceber"), 7000);
        settle(receivable());
        ASSERT_EQ(caixa(), 7000);
        if (c.reclosed) reclose();
        typeChequeOver(QString::fromLatin1(c.to));
        pressOnCheque({MsgResult::Yes});  // "Lançar Recebimento do Cheque no Livro Caixa"
        EXPECT_EQ(code("SELECT COUNT(*) FROM Cheques WHERE Pago = -1"), 1);
        EXPECT_EQ(caixa(), c.cashBook) << boxes_.texts().join('|').toStdString();
        EXPECT_EQ(openReceivables(true), 0);
        boxes_.clear();
        Forms::discardAll();
    }
}

// Cleared with its posting (100,00 in), the order reclosed at 50,00 (50,00
// to give back), the cheque un-cleared with its reversal (its receivable
// reopens at the paper, 100,00: the bank pays the cheque's whole amount), then
// raised by 10,00 in "Alterar": its open receivable takes the raise (110,00),
// and clearing the cheque brings in what the receivable asks, never the raise
// twice.
TEST_F(ChequeTypedOver, ARaiseTakenByTheOpenReceivableIsBroughtInOnce) {
    freshOrder("Juros", "0");
    closeChequePre();
    pressOnCheque({MsgResult::Yes});
    ASSERT_EQ(caixa(), 10000);
    reclose();
    pressOnCheque({MsgResult::Yes});  // the reversal
    ASSERT_EQ(caixa(), 0);
    ASSERT_EQ(cents("SELECT Valor FROM ContasReceber WHERE IFNULL(Pago, 0) = 0"), 10000);
    ASSERT_EQ(cents("SELECT Valor FROM Cheques"), 10000);
    typeChequeOver("110,00");
    ASSERT_EQ(cents("SELECT Valor FROM ContasReceber WHERE IFNULL(Pago, 0) = 0"), 11000);
    pressOnCheque({MsgResult::Yes});
    EXPECT_EQ(code("SELECT COUNT(*) FROM Cheques WHERE Pago = -1"), 1);
    EXPECT_EQ(caixa(), 11000) << boxes_.texts().join('|').toStdString();
    EXPECT_EQ(openReceivables(true), 0);
}

// Typed down to 70,00 with its receivable, the receivable settled, the
// cheque raised to 85,00, then the receivable reopened with its reversal:
// it asks the whole cheque again (85,00), and clearing the cheque brings
// that in, the raise once.
TEST_F(ChequeTypedOver, AReopenedReceivableTakesTheChequesRaise) {
    freshOrder("Juros", "0");
    closeChequePre();
    typeChequeOver("70,00");
    settle(receivable());
    ASSERT_EQ(caixa(), 7000);
    typeChequeOver("85,00");
    reopenReceivable({MsgResult::Yes, MsgResult::Yes});  // reopen; the reversal
    ASSERT_EQ(caixa(), 0) << boxes_.texts().join('|').toStdString();
    EXPECT_EQ(cents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0"),
              8500);
    pressOnCheque({MsgResult::Yes});
    EXPECT_EQ(caixa(), 8500) << boxes_.texts().join('|').toStdString();
    EXPECT_EQ(openReceivables(true), 0);
}

}  // namespace

}  // namespace cheque_typed_over

// On an earlier version's order upgraded by the real first start, worked
// through the real windows (the cheques, "Altera O.S.", the order's reclosing,
// the settling), every question at its default; the money of the order and its
// open documents judged with plain SQL on the data file.
namespace earlier_cheques {

namespace {

class EarlierChequesAtReclosing : public EarlierReclosing {
  protected:
    // The order of 100,00 marked closed again as it is written.
    EarlierChequesAtReclosing() : EarlierReclosing(true) {}

    // The earlier version's cheque-pré closing: the cheque of 100,00 and its
    // receivable naming it by its code, both open.
    ChequeRow postDatedCheque() {
        return chequeWithItsReceivable(10000, 0, closed, today.addDays(5), ChequeKind::PostDated);
    }

    // "Excluir" on the cheque's row in Relação de Cheques, answered Sim.
    void deleteCheque(qint64 cheque) {
        deleteInWindow<frmMoviCheques>("frmMoviCheques", "Cheques", cheque);
    }

    // "Altera O.S.": the order put back in the open ("O.S. em aberto" Sim),
    // then its line `what` taken off.
    void reopenWithout(const QString& what) {
        op_.reset();
        AtTheReclosing altering(AtTheReclosing::Deletion::Confirmed);
        ASSERT_NO_FATAL_FAILURE(reopenOrder(Windows::Closed));
        ASSERT_NO_FATAL_FAILURE(removeLine(what));
    }

    // The order closed again on the cash tab from the order query; the amount
    // the payment window showed to pay.
    QString closedAgain() {
        AtTheReclosing closing(AtTheReclosing::Deletion::Confirmed);
        const std::optional<QString> shown =
            closedAgainInCash([&] { return closing.said().toStdString(); });
        if (!shown) return {};
        closingSaid_ = closing.said();
        op_.emplace();
        return *shown;
    }
};

}  // namespace

// An order of 100,00 closed by the earlier version on one post-dated cheque
// of 100,00 with its receivable naming it, both open at the first start. The
// order reopened in "Altera O.S.", a 50,00 line taken off, and closed again on
// the cash tab: the cheque is the client's own paper, held and not lowered, so
// the closing says 50,00 is to be given back, and settling the receivable at
// the defaults brings the cheque's 100,00 in.
TEST_F(EarlierChequesAtReclosing, AnEarlierChequeKeptAtALowerReclosingIsHeldAndItsExcessGivenBack) {
    const ChequeRow row = postDatedCheque();
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(reopenWithout(QStringLiteral("REVISAO")));
    ASSERT_EQ(number("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {kOrder}),
              5000);
    EXPECT_EQ(closedAgain(), "0,00") << closingSaid_.toStdString();
    EXPECT_EQ(givenBack(closingSaid_), 5000) << closingSaid_.toStdString();
    EXPECT_EQ(openOfOrder(), 10000) << rowsDump().toStdString();
    settleAllOpen();
    EXPECT_TRUE(paid("ContasReceber", row.receivable));
    SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
    judge("closed again for 50,00, the cheque's receivable settled at the defaults", 10000);
}

// An order of 100,00 closed by the earlier version on one post-dated cheque
// of 100,00 with its receivable naming it, both open at the first start. The
// cheque is then deleted in Relação de Cheques (the client took it back), its
// receivable left open as the client's debt of 100,00. The order reopened in
// "Altera O.S.", a 50,00 line taken off, and closed again on the cash tab: it
// now charges 50,00 and nothing came in, so sound is the receivable lowered
// to 50,00, and settling it at the defaults brings 50,00 in.
// It caught the closing saying "A O.S. foi fechada com os pagamentos
// anteriores, que ainda têm R$ 100,00 em aberto.", the receivable left at
// 100,00 and its settlement bringing in 100,00 for the order of 50,00: with
// its cheque gone the payment (of the cheque kind) read its amount from the
// cheque alone, 0,00, so the order's total at the upgrade counted as written
// off and came off the excess first, and the lowering passed over a payment
// of the cheque kind anyway.
TEST_F(EarlierChequesAtReclosing, AnOpenReceivableOfADeletedEarlierChequeFallsWithItsOrder) {
    const ChequeRow row = postDatedCheque();
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(deleteCheque(row.cheque));
    ASSERT_FALSE(paid("ContasReceber", row.receivable));
    ASSERT_EQ(openOfOrder(), 10000) << rowsDump().toStdString();

    ASSERT_NO_FATAL_FAILURE(reopenWithout(QStringLiteral("REVISAO")));
    ASSERT_EQ(number("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {kOrder}),
              5000);
    EXPECT_EQ(closedAgain(), "0,00") << closingSaid_.toStdString();
    EXPECT_EQ(openOfOrder(), 5000) << closingSaid_.toStdString() << "\n"
                                   << rowsDump().toStdString();
    settleAllOpen();
    SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
    judge("closed again for 50,00, every open receivable settled at the defaults", 5000);
}

}  // namespace earlier_cheques
