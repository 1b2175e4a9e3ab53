// A cheque whose receivable is settled, typed up and down in Relação de
// Cheques after a reclosing that charged less, where the order's other
// payments hold its price on their own, so a raise of the cheque within what
// its closing charged asks nothing (Payments::recordChequeTypedOver). Worked
// at the counter through the real windows with no interest, and read back
// with plain SQL, in cents.
#include "closing/CounterReviewFixture.h"

namespace {

class ChequeRaiseLeftUnasked : public CounterReview {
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
// charge lost. (Counter walk seed 64380: a cheque raised 16,37 -> 30,23 with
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
// (Counter walk: an order of 141,45 on three cheques of 49,98, one typed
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
