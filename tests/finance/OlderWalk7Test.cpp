// Earlier orders shrunk from the older-files walk: remainders written twice
// after their day was retyped, and raises typed over on earlier documents;
// built row by row as the earlier version wrote them, upgraded by the real
// first start, worked through the real windows with every question at its
// default, and judged by the books read back with plain SQL.
#include "finance/EarlierOrderMoney.h"

namespace {

class OlderWalk7 : public EarlierOrderMoney {
  protected:
    void markOrUnmark(qint64 sale) {
        pressOnSale(sale);
        Forms::discardAll();
    }
};

// ---------------------------------------------------------------------------
// A custom plan of three rows of 51,00 (153,00), sold on the client's
// account. On one day the earlier version settled row 02 in part for 45,90
// into Banco 02 (its remainder of 5,10 then deleted: forgiven) and row 03 in
// part for 20,40 into Banco 01; row 03's remainder of 30,60 had its day
// retyped twelve days later in "Alterar" and was written twice (a save
// clicked twice); row 01 stayed open. The first start read the two rows of
// 30,60 as two real remainders, one for each settlement in part of that day,
// though row 02's left 5,10 and only row 03's can have left 30,60: the
// order's figure was 112,20, and settling everything at the defaults
// brought 112,20. Sound: what the documents leave owed, 51,00 and one
// remainder of 30,60 (81,60).
TEST_F(OlderWalk7, ARemainderWrittenTwiceAfterItsDayWasRetypedIsOne) {
    const PlanRow one = creditRow(5100, closed, 1, today.addDays(5));
    const PlanRow two = creditRow(5100, closed, 2, today.addDays(35));
    const PlanRow three = creditRow(5100, closed, 3, today.addDays(65));
    const qint64 forgiven = settledInPart(two.pending, 4590, partDay, Books::Book::Banco2);
    ASSERT_TRUE(db().exec("DELETE FROM ContasReceber WHERE Codigo = ?", {forgiven}));
    const qint64 rest = settledInPart(three.pending, 2040, partDay, Books::Book::Banco1);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(partDay.addDays(12)), rest}));
    const qint64 copy = add("ContasReceber",
                            {{"Data", PtBr::toDbDate(partDay.addDays(12))},
                             {"Descricao", PostingTexts::partialRemainder(kOrder)},
                             {"Valor", PtBr::fromCents(3060)},
                             {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                             {"Pago", 0},
                             {"CodOs", kOrder}});
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settle(one.pending);
    settle(rest);
    settle(copy);
    judge("the open rows settled", 8160);
    for (const qint64 sale : {two.sale, three.sale})
        if (!paid("Fiados", sale)) {
            pressOnSale(sale);
            Forms::discardAll();
        }
    judge("the sales marked after", 8160);
}

// ---------------------------------------------------------------------------
// A custom plan of two rows of 97,00 sold on the client's account; the
// earlier version settled row 01's pending receivable in part for 29,10
// into Banco 02, its remainder of 67,90 open, and row 02 open (164,90 owed).
// The operator marks sale 01 in O.S. Pendentes (67,90 comes in), un-marks it
// keeping the money in the cash book (the reversal declined: the receivable
// beside it reopens at 29,10), types that receivable over with interest
// (31,13: 2,03 owed more), marks sale 01 again (31,13 comes in: the sale as
// typed, 99,03, less its 67,90), settles the remainder and marks sale 02,
// every other question at its default. The sale's payment then held more
// than the sale's own 97,00, and the order's money counted what it held
// above that as posted again, covering no other document: marking sale 02
// brought 2,03 with no question. Sound: what the order owed with the raise,
// 166,93.
TEST_F(OlderWalk7, ARaiseOnAReceivableReopenedBesideItsSaleIsOwedOnce) {
    const PlanRow one = creditRow(9700, closed, 1, today.addDays(5));
    const PlanRow two = creditRow(9700, closed, 2, today.addDays(35));
    const qint64 rest = settledInPart(one.pending, 2910, partDay, Books::Book::Banco2);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    markOrUnmark(one.sale);
    judge("sale 01 marked", 6790);
    op_->answer("estorno", MsgResult::No);
    markOrUnmark(one.sale);
    ASSERT_FALSE(paid("ContasReceber", one.pending)) << op_->said().toStdString();
    ASSERT_NO_FATAL_FAILURE(typeOver(one.pending, "31,13"));
    markOrUnmark(one.sale);
    judge("sale 01 marked again", 9903);
    settle(rest);
    judge("the remainder settled", 16693);
    markOrUnmark(two.sale);
    judge("sale 02 marked", 16693);
}

// ---------------------------------------------------------------------------
// A booklet of three instalments of 69,00 (207,00), all open at the first
// start. The operator types 01 over to 89,00 (20,00 owed more: 227,00),
// settles it, reopens it keeping its money in the books (the reversal
// declined), settles it again answering Sim to "… Lançar novamente?" (89,00
// posted twice, by the operator's choice), then settles 02 and 03 with every
// question at its default. The money posted again is 01's alone: it pays for
// no other instalment, so 02 and 03 bring their 69,00 each (316,00 in all).
TEST_F(OlderWalk7, AnInstalmentRaisedAndPostedAgainPaysForNoOtherInstalment) {
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 207.0 WHERE Codigo = ?", {kOrder}));
    std::vector<qint64> rows;
    for (int i = 1; i <= 3; ++i)
        rows.push_back(receivable(PostingTexts::bookletInstalment(kOrder, i), 6900, closed,
                                  today.addDays(i)));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    ASSERT_NO_FATAL_FAILURE(typeOver(rows[0], "89,00"));
    settle(rows[0]);
    judge("01 settled as raised", 8900);
    op_->answer("estorno", MsgResult::No);
    pressOnReceivable(rows[0]);
    Forms::discardAll();
    ASSERT_FALSE(paid("ContasReceber", rows[0])) << op_->said().toStdString();
    op_->answer("já foi lançado no", MsgResult::Yes);
    settle(rows[0]);
    judge("01 posted again", 17800);
    settle(rows[1]);
    judge("02 settled", 24700);
    settle(rows[2]);
    judge("03 settled", 31600);
}

// ---------------------------------------------------------------------------
// A booklet of three instalments of 69,00 (207,00). The earlier version
// settled 01 in part for 62,10 into Banco 01 (its remainder of 6,90 then
// deleted: forgiven); 02 in part for 20,70 into the cash book and its
// remainder of 48,30 in part for 20,70 with no book ticked (27,60 left
// open); 03 in part for 27,60 into Banco 01, its remainder of 41,40 retyped
// onto 01's day and written twice. The first start read 01's settlement as
// the one that made one of the two rows of 41,40, though it left 6,90: the
// order's figure was 110,40, and settling every open row at the defaults
// brought 110,40. Sound: 27,60 and one remainder of 41,40 (69,00), which
// the first start reads since each remainder is matched with a settlement
// in part that can have left it (seeds 82022 and 82652 of the older-files
// walk).
TEST_F(OlderWalk7, ASettlementInPartLeavesOnlyARemainderOfWhatItLeft) {
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 207.0 WHERE Codigo = ?", {kOrder}));
    std::vector<qint64> rows;
    for (int i = 1; i <= 3; ++i)
        rows.push_back(receivable(PostingTexts::bookletInstalment(kOrder, i), 6900, closed,
                                  today.addDays(30 * i - 25)));
    const QDate day = partDay;
    const qint64 forgiven = settledInPart(rows[0], 6210, day.addDays(18), Books::Book::Banco1);
    ASSERT_TRUE(db().exec("DELETE FROM ContasReceber WHERE Codigo = ?", {forgiven}));
    const qint64 half = settledInPart(rows[1], 2070, day, Books::Book::Caixa);
    const qint64 open = settledInPart(half, 2070, day.addDays(3), std::nullopt);
    const qint64 rest = settledInPart(rows[2], 2760, day.addDays(17), Books::Book::Banco1);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(day.addDays(18)), rest}));
    const qint64 copy = add("ContasReceber",
                            {{"Data", PtBr::toDbDate(day.addDays(18))},
                             {"Descricao", PostingTexts::partialRemainder(kOrder)},
                             {"Valor", PtBr::fromCents(4140)},
                             {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                             {"Pago", 0},
                             {"CodOs", kOrder}});
    ASSERT_NO_FATAL_FAILURE(firstStart());

    for (const qint64 r : {open, rest, copy}) settle(r);
    judge("every open row settled", 6900);
}

}  // namespace
