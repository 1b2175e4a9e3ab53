// Earlier orders shrunk from the older-files walk: remainders written twice
// after their day was retyped, and raises typed over on earlier documents;
// built row by row as the earlier version wrote them, upgraded by the real
// first start, worked through the real windows with every question at its
// default, and judged by the books read back with plain SQL.
#include "finance/EarlierOrderMoney.h"

namespace {

class OlderWalk7 : public EarlierOrderMoney {};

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

}  // namespace
