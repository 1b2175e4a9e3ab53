// A senior review of the first start's reading of an earlier version's
// remainders (a remainder written twice, its save clicked twice, is one
// document), each settlement in part matched with the remainder it left: an
// earlier order upgraded by the real first start, then worked through the
// real settling window with every question at its default, its money judged
// with plain SQL on the data file.
#include "finance/EarlierOrderMoney.h"

namespace {

class SeniorReview14Earlier : public EarlierOrderMoney {
  protected:
    void SetUp() override {
        EarlierOrderMoney::SetUp();
        // The order of 100,00 closed in a booklet of one: its instalment
        // asked the whole order.
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 100 WHERE Codigo = ?", {kOrder}));
    }
    qint64 booklet(int n, qint64 cents) {
        return receivable(PostingTexts::bookletInstalment(kOrder, n), cents, closed,
                          today.addDays(5), true);
    }
    // The earlier version's save clicked twice: the row written again with
    // every field alike. The copy's code.
    qint64 writtenTwice(qint64 code) {
        EXPECT_TRUE(db().exec(
            "INSERT INTO ContasReceber (Data, Descricao, Valor, Vencimento, Pago, CodOs) SELECT "
            "Data, Descricao, Valor, Vencimento, Pago, CodOs FROM ContasReceber WHERE Codigo = ?",
            {code}));
        return number("SELECT MAX(Codigo) FROM ContasReceber");
    }
    // The earlier version's settlement in full of a remainder on `day`,
    // its text posted into the cash book or, no book ticked, nothing posted.
    void settledInFull(qint64 code, const QDate& day, bool posted) {
        ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                              {PtBr::toDbDate(day), code}));
        if (!posted) return;
        const qint64 cents =
            number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {code});
        const QString text =
            db().scalar("SELECT Descricao FROM ContasReceber WHERE Codigo = ?", {code}).toString();
        book(Books::Book::Caixa, day, cents, text);
    }

    void copyBesideARemainderSettledInPart(int apart);
    struct Story {
        const char* name;
        int settledDaysAfterThePart;  // the remainder's settlement in full
        bool posted;
    };
    // The booklet's 01 (100,00) settled in part for 40,00 into the cash book
    // forty days ago, its remainder of 60,00 written twice; the first of the
    // two then settled in full. At the first start the second is a copy: the
    // one settlement in part left one remainder, the one settled since.
    // Settling the copy at the defaults then brings nothing; what came in
    // since the start is returned.
    qint64 copySettledAfterTheStart(const Story& s) {
        const qint64 one = booklet(1, 10000);
        const qint64 rest = settledInPart(one, 4000, partDay, Books::Book::Caixa);
        const qint64 copy = writtenTwice(rest);
        EXPECT_NO_FATAL_FAILURE(
            settledInFull(rest, partDay.addDays(s.settledDaysAfterThePart), s.posted));
        EXPECT_NO_FATAL_FAILURE(firstStart());
        EXPECT_FALSE(paid("ContasReceber", copy));
        settle(copy);
        return orderMoney();
    }
};

}  // namespace

// The copy's original settled in full into the cash book, on a later day or
// the day of the part: the day's entry of its text says it was settled in
// full, so it stood at the 60,00 it kept, the remainder the part left, and
// the copy beside it owes nothing: settled at the defaults it brings nothing
// ("… Lançar novamente?" answered Não).
TEST_F(SeniorReview14Earlier, ACopyOfARemainderSettledAndPostedBringsNothing) {
    const std::vector<Story> stories = {
        {"settled twenty days after the part", 20, true},
        {"settled the day of the part", 0, true},
    };
    for (const Story& s : stories) {
        SCOPED_TRACE(s.name);
        const qint64 money = copySettledAfterTheStart(s);
        EXPECT_EQ(money, 0) << op_->said().toStdString() << "\n" << rowsDump().toStdString();
        emptyMoneyTables();
        op_.reset();
    }
}

// The same, the copy's original settled in full by the earlier version with
// no book ticked (the money taken, nothing posted), on a later day or the
// day of the part. Nothing else of the order can have left a remainder: the
// one settlement in part, 01's, left 60,00 once, and the row settled since
// stood at the 60,00 it kept (settled in part, it would have left a
// remainder dated the day of its settlement, and there is none). So the
// open row alike to it is the remainder written twice and owes nothing:
// settled at the defaults it brings nothing, 100,00 paid in all.
// The program brought 60,00 more: the settling asked "Este resto de R$ 60,00
// é igual ao resto …, já recebido …: pode ser o mesmo resto gravado duas
// vezes ou outro resto de mesmo valor. Receber também este?" with Sim as the
// default, as the first start counted the copy as a remainder of its own
// (the order's figure 60,00). PaymentLinks.cpp, Upgrade::remainderCopies:
// with no entry of its text that day the settled remainder was read as
// maybe settled in part, and `stood` then gave only what it stood at in part
// (what it kept and a remainder dated its day of settlement: none, or on
// the day of the part only the 60,00 of itself and its copy), never the
// 60,00 it kept; so it fitted no settlement, and the open copy took 01's,
// which only one of the two can have left. A settled remainder that left no
// remainder dated its day now counts as settled in full.
TEST_F(SeniorReview14Earlier, ACopyOfARemainderSettledWithNothingPostedBringsNothing) {
    const std::vector<Story> stories = {
        {"settled twenty days after the part", 20, false},
        {"settled the day of the part", 0, false},
    };
    for (const Story& s : stories) {
        SCOPED_TRACE(s.name);
        const qint64 money = copySettledAfterTheStart(s);
        EXPECT_EQ(money, 0) << op_->said().toStdString() << "\n" << rowsDump().toStdString();
        emptyMoneyTables();
        op_.reset();
    }
}

// Booklet 01 and 02 of 50,00 each (the order's 100,00 in two), both settled
// in part forty days ago into the cash book: 01 for 20,00 (a remainder of
// 30,00, written twice), 02 for 10,00 (a remainder of 40,00). Later 01's
// remainder is settled in full into the cash book (its text posted as it
// stands) and 02's in part for 15,00 ("P.P. " and its text), leaving a
// remainder of 25,00; settled on the same day or on two days. The rows tell
// one story: each settlement in part left one remainder, so the open row of
// 30,00 alike to the one settled in full is that one written twice; the
// order owes only the 25,00: the copy then the last remainder settled at
// the defaults bring 25,00 in all (the order is the unit: whichever row
// brings it). `apart`: the days between the two.
void SeniorReview14Earlier::copyBesideARemainderSettledInPart(int apart) {
    const QDate later = partDay.addDays(20);
    const qint64 one = booklet(1, 5000);
    const qint64 two = booklet(2, 5000);
    const qint64 restOne = settledInPart(one, 2000, partDay, Books::Book::Caixa);
    const qint64 copy = writtenTwice(restOne);
    const qint64 restTwo = settledInPart(two, 1000, partDay, Books::Book::Caixa);
    EXPECT_NO_FATAL_FAILURE(settledInFull(restOne, later, true));
    const qint64 last = settledInPart(restTwo, 1500, later.addDays(apart), Books::Book::Caixa);
    EXPECT_GT(last, 0);
    EXPECT_NO_FATAL_FAILURE(firstStart());
    settle(copy);
    EXPECT_LE(orderMoney(), 2500) << op_->said().toStdString() << "\n" << rowsDump().toStdString();
    settle(last);
    EXPECT_EQ(orderMoney(), 2500) << op_->said().toStdString() << "\n" << rowsDump().toStdString();
}

TEST_F(SeniorReview14Earlier, ACopyBesideItsOriginalSettledAndPostedAnotherDayThanAPart) {
    copyBesideARemainderSettledInPart(1);
}

// The same, both settled on one day.
// The program brought 30,00 more, on the copy ("… Receber também este?", Sim
// the default; 55,00 in all): the day's one entry of the remainders' text
// left room for one of the day's two settled remainders to have been
// settled in part, and Upgrade::remainderCopies took the older one, the one
// settled in full, as that one; its `stood` then read only what it stood at
// in part (30,00 and the 25,00 left that day: 55,00, more than any
// instalment left), so it fitted no settlement and the copy took 01's
// (PaymentLinks.cpp). Such a row left no remainder and now counts as settled
// in full, and the day's room in part goes to 02's remainder.
TEST_F(SeniorReview14Earlier,
       ACopyBesideItsOriginalSettledAndPostedTheDayAnotherWasSettledInPart) {
    copyBesideARemainderSettledInPart(0);
}
