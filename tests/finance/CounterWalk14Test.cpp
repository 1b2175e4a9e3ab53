// Faults the counter walk found, cut down to the fewest steps through the real
// windows: an order closed on a custom plan with a cheque, the cheque typed
// down in Relação de Cheques and cleared, the order reopened and closed again
// on what was paid before, the cheque un-cleared with its posting kept (or
// reversed) and typed up again. Read back with plain SQL, in cents.
#include "closing/CounterReviewFixture.h"

namespace {

class CounterWalk14 : public CounterReview {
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

// The counter walk's seed 44207, cut to four actions: an order of 141,45
// closed on a custom plan of three payments of 47,15 (a cheque, cash, a sale
// on the client's account); the cheque typed down to 19,81 and cleared into
// the cash book, 50,00 taken off the order and closed again on what was paid
// (the sale lowered by 22,66 to 24,49: 47,15 + 19,81 + 24,49 = 91,45); the
// cheque un-cleared with its 19,81 left in the cash book, then typed up to
// 39,45. The walk found the order holding 86,60 (the cash, the 19,81 in the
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
TEST_F(CounterWalk14, AChequeUnclearedAndTypedUpAfterAWriteOffReclosingLowersTheSale) {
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
TEST_F(CounterWalk14, AChequeUnclearedTypedUpAndBackDownLeavesTheOrderWhole) {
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
// at 48,00 (50,00 less the 2,00 let go). (Counter walk seed 59186: a cheque
// typed down once after a lower reclosing once raised the order's booklet
// instalment by what it let go, the client charged what the workshop let go.)
TEST_F(CounterWalk14, AChequeTypedDownBelowWhereItStoodWritesTheRestOffAndRaisesNothing) {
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
