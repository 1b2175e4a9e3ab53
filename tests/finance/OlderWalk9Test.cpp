// Earlier orders whose money the first start's figure reads wrong, found by
// walking older files and by reading the linking: built row by row as the
// earlier version wrote them, upgraded by the real first start, worked
// through the real windows with every question at its default, and judged
// by the books read back with plain SQL.
#include <QDateEdit>
#include <QLineEdit>
#include <string>

#include "finance/EarlierOrderMoney.h"
#include "platform/ListView.h"

namespace {

class OlderWalk9 : public EarlierOrderMoney {
  protected:
    // The order's total as its closing left it.
    void orderTotal(qint64 cents) {
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = ? WHERE Codigo = ?",
                              {PtBr::fromCents(cents), kOrder}));
    }
    // Booklet instalment `number` of `cents`, open.
    qint64 instalment(int number, qint64 cents) {
        return receivable(PostingTexts::bookletInstalment(kOrder, number), cents, closed,
                          today.addDays(30 * number));
    }
    // The receivable `row` written a second time, every field alike (a
    // second click on the earlier version's save).
    qint64 writtenTwice(qint64 row) {
        Database::Values v;
        for (const char* field : {"Data", "Descricao", "Valor", "Vencimento", "CodOs"})
            v.push_back({QString::fromLatin1(field),
                         db().scalar(QStringLiteral("SELECT %1 FROM ContasReceber WHERE Codigo = ?")
                                         .arg(QLatin1String(field)),
                                     {row})});
        v.push_back({QStringLiteral("Pago"), 0});
        return add("ContasReceber", v);
    }
    // "P" on the receivable in Contas a Receber, every due date listed: a
    // paid one reopened (a reversal offered answered at its default), an
    // open one's settling dialog saved as it opens (in full, today).
    void pressListed(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        ASSERT_NE(f, nullptr);
        const auto dates = f->findChildren<QDateEdit*>();
        ASSERT_GE(dates.size(), 2);
        dates[0]->setDate(QDate(2000, 1, 1));
        dates[1]->setDate(QDate(2099, 12, 31));
        click(f, "btnPreenche");
        ASSERT_NO_FATAL_FAILURE(pressKeyOnRow(f->list(Accounts::Table::Receber), receivable));
        if (auto* d = qobject_cast<frmMoviContasPRBaixa*>(Forms::find("frmMoviContasPRBaixa"))) {
            type(d, "txtVencimento", PtBr::date(today));
            click(d, "btnSalvar");
        }
        Forms::discardAll();
    }
};

// ---------------------------------------------------------------------------
// A day stored in another of its forms. The earlier version's settlement in
// full of a remainder wrote its day of payment as a bare "2025-06-05" while
// the book's entry of it holds "2025-06-05 00:00:00": the same day, which the
// program reads in either form. A booklet of three instalments of 100,00
// (300,00), each settled in part by the earlier version into the cash book:
// 01 kept 80,00 (remainder A of 20,00, later settled in full into the cash
// book), 02 kept 30,00 on A's day of payment (remainder B of 70,00, written
// twice: C, alike in every field) and 03 kept 5,00 (remainder E of 95,00).
// The order owes B and E, 165,00: C is B written twice, as only one
// settlement left 70,00. Settling B, C and E at the defaults brings in
// 165,00 (the question of C, alike to B received, at its default No leaves
// C open), whichever form each day is stored in. (With the bare day the
// first start once compared the stored texts of the two days, so it did not
// count A's entry as its settlement in full, read A as settled in part
// leaving B, and so C as a remainder of its own: 235,00 came in, C's 70,00
// twice.)
struct DayForm {
    const char* name;
    const char* paidDay;  // A's DataPagto as stored ("%1" the day)
};

class OlderWalk9DayForms : public OlderWalk9 {
  protected:
    void walk(const DayForm& form) {
        SCOPED_TRACE(form.name);
        ASSERT_NO_FATAL_FAILURE(orderTotal(30000));
        const qint64 one = instalment(1, 10000);
        const qint64 two = instalment(2, 10000);
        const qint64 three = instalment(3, 10000);
        const qint64 a =
            settledInPart(one, 8000, closed.addDays(5), Books::Book::Caixa, today.addDays(6));
        ASSERT_TRUE(db().exec(
            "UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
            {QString::fromLatin1(form.paidDay).arg(partDay.toString(QStringLiteral("yyyy-MM-dd"))),
             a}));
        ASSERT_NO_FATAL_FAILURE(
            book(Books::Book::Caixa, partDay, 2000, PostingTexts::partialRemainder(kOrder)));
        const qint64 b = settledInPart(two, 3000, partDay, Books::Book::Caixa, today.addDays(5));
        const qint64 c = writtenTwice(b);
        const qint64 e =
            settledInPart(three, 500, partDay.addDays(3), Books::Book::Caixa, today.addDays(7));
        ASSERT_NO_FATAL_FAILURE(firstStart());

        settle(b);
        judge("remainder B settled", 7000);
        settle(c);
        settle(e);
        judge("B, C and E settled at the defaults", 16500);
        EXPECT_FALSE(paid("ContasReceber", c)) << op_->said().toStdString();
    }
};

TEST_F(OlderWalk9DayForms, ARemainderWrittenTwiceBesideASettlementInFullOfOneFormIsACopy) {
    walk({"BothWithTheTime", "%1 00:00:00"});
}

TEST_F(OlderWalk9DayForms, ARemainderWrittenTwiceBesideASettlementInFullWhoseDayIsBareIsACopy) {
    walk({"DayOfPaymentBare", "%1"});
}

// ---------------------------------------------------------------------------
// One of two real remainders alike typed down by hand. A booklet of two
// instalments of 100,00 (200,00), each settled in part by the earlier
// version (30,00 taken with no book ticked): 01 on one day, 02 five days
// later, each leaving a remainder of 70,00 due on one day; in one case the
// second remainder's day was retyped in "Alterar" onto the first's, so the
// two are alike in every stored field. The first start counts both (two
// settlements left 70,00 each): the order owes 140,00. Remainder 1 is typed
// down to 20,00 in "Alterar" (50,00 written off: the order owes 90,00), both
// remainders are settled (90,00 in), and then instalment 01, settled before
// the upgrade, is reopened and settled again: the order has all it owes, so
// its settling asks "… Lançar novamente?" and at the default No brings
// nothing: 90,00 in, whether the two remainders are alike in every field or
// not. (Alike, the typing down once forgave nothing: what the instalment
// owed was read as the larger of the two rows, the other remainder's 70,00,
// as if one were the other written twice, so instalment 01's 30,00 came in
// again without a question: 120,00.)
class OlderWalk9Twins : public OlderWalk9 {
  protected:
    // Remainder 1 typed down to 20,00 (the order then owes 90,00), or
    // deleted in "Excluir" (70,00).
    void walk(bool alike, bool deleted) {
        SCOPED_TRACE(std::string(alike ? "the second remainder's day retyped onto the first's"
                                       : "the remainders of two days") +
                     (deleted ? ", remainder 1 deleted" : ", remainder 1 typed down"));
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        ASSERT_NO_FATAL_FAILURE(orderTotal(20000));
        const qint64 one = instalment(1, 10000);
        const qint64 two = instalment(2, 10000);
        const QDate due = today.addDays(5);
        const qint64 first = settledInPart(one, 3000, partDay, std::nullopt, due);
        const qint64 second = settledInPart(two, 3000, partDay.addDays(5), std::nullopt, due);
        if (alike) {
            ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                                  {PtBr::toDbDate(partDay), second}));
        }
        ASSERT_NO_FATAL_FAILURE(firstStart());

        const qint64 owes = deleted ? 7000 : 9000;
        if (deleted) {
            ASSERT_NO_FATAL_FAILURE(deleteReceivable(first));
            Forms::discardAll();
        } else {
            ASSERT_NO_FATAL_FAILURE(typeOver(first, QStringLiteral("20,00")));
            Forms::discardAll();
            settle(first);
        }
        settle(second);
        judge("what is left of the remainders settled", owes);
        ASSERT_NO_FATAL_FAILURE(pressListed(one));
        ASSERT_FALSE(paid("ContasReceber", one)) << op_->said().toStdString();
        ASSERT_NO_FATAL_FAILURE(pressListed(one));
        judge("instalment 01 reopened and settled again at the defaults", owes);
    }
};

TEST_F(OlderWalk9Twins, ARemainderForgivenByHandForgivesItsPartApartFromAnother) {
    for (const bool deleted : {false, true}) ASSERT_NO_FATAL_FAILURE(walk(false, deleted));
}

TEST_F(OlderWalk9Twins, ARemainderForgivenByHandForgivesItsPartBesideARealTwin) {
    for (const bool deleted : {false, true}) ASSERT_NO_FATAL_FAILURE(walk(true, deleted));
}

// ---------------------------------------------------------------------------
// A booklet instalment deleted by the earlier version. A booklet of three
// instalments of 100,00 (300,00): 01 settled in full with no book ticked,
// 03 settled in part (50,00 into the cash book), its remainder B of 50,00
// written twice (C, alike in every field); 02 open, or deleted by hand in
// the earlier version (forgiven). What each instalment asked is 100,00
// either way: the numbers run to 03, and 01 kept 100,00. With 02 open the
// first start reads 01 as settled in full, so only 03's settlement left a
// remainder, and C is B written twice: the order owes 150,00 (02 and B),
// and settling B, C and 02 at the defaults brings that (the question of C
// at its default No leaves it open). With 02 deleted the order owes B
// alone: settling B and C brings 50,00 (C, asked about at once as B
// written twice and as beyond the order's figure, brings nothing at the
// default No). (The first start once took the instalment's share as the total over
// the two rows left, 150,00, read 01 as settled in part leaving 50,00, and
// so C as a remainder of its own: settling B and C brought 100,00.)
class OlderWalk9Forgiven : public OlderWalk9 {
  protected:
    void walk(bool deleted) {
        SCOPED_TRACE(deleted ? "instalment 02 deleted" : "instalment 02 open");
        ASSERT_NO_FATAL_FAILURE(orderTotal(30000));
        const qint64 one = instalment(1, 10000);
        const qint64 two = instalment(2, 10000);
        const qint64 three = instalment(3, 10000);
        ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                              {PtBr::toDbDate(closed.addDays(3)), one}));
        const qint64 b = settledInPart(three, 5000, partDay, Books::Book::Caixa, today.addDays(5));
        const qint64 c = writtenTwice(b);
        if (deleted) {
            ASSERT_TRUE(db().exec("DELETE FROM ContasReceber WHERE Codigo = ?", {two}));
        }
        ASSERT_NO_FATAL_FAILURE(firstStart());

        settle(b);
        settle(c);
        if (!deleted) {
            ASSERT_NO_FATAL_FAILURE(pressListed(two));
        }
        judge("every row settled at the defaults", deleted ? 5000 : 15000);
        // Beyond the order's figure the default No closes C with nothing
        // brought in, as it does any row there; within it, C stays open.
        EXPECT_EQ(paid("ContasReceber", c), deleted) << op_->said().toStdString();
    }
};

TEST_F(OlderWalk9Forgiven, ARemainderWrittenTwiceBesideAnInstalmentSettledInFullIsACopy) {
    walk(false);
}

TEST_F(OlderWalk9Forgiven,
       ARemainderWrittenTwiceBesideAnInstalmentSettledInFullIsACopyWithAnotherDeleted) {
    ASSERT_NO_FATAL_FAILURE(walk(true));
}

}  // namespace
