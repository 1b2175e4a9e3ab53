// Orders of an earlier version's file, upgraded by the real first start and
// worked through the real windows (accounts, settling, pending orders,
// cheques, the order's reclosing), with every question at its default; the
// money of the order judged with plain SQL on the data file. Each case's
// comment tells the shape as it was found, then the sound figure the test
// holds the program to.
#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "finance/EarlierReclosingFixture.h"
#include "shell/StartUp.h"

namespace {

class SeniorReview7 : public EarlierReclosing {
  protected:
    // An instalment cheque of the order of `cents`, not cleared, due in
    // `days`, with its receivable: the cheque's code and the receivable's.
    std::pair<qint64, qint64> chequeOf(qint64 cents, int days, int instalment = 1) {
        const ChequeRow row = instalmentCheque(cents, instalment, days);
        return {row.cheque, row.receivable};
    }
    // The order reopened and closed again on its earlier payments (the cash
    // tab, nothing left to pay), after `change` (the order's lines changed
    // while open), with the boxes of the closing answered.
    template <class Change>
    void reclosed(Change change) {
        op_.reset();
        AtTheReclosing closing;
        ASSERT_NO_FATAL_FAILURE(reopenOrder());
        change();
        frmOSFormaPagto* pay = handOver();
        ASSERT_NE(pay, nullptr);
        ASSERT_EQ(ctl<QLabel>(pay, "lblValor")->text(), "0,00") << closing.said().toStdString();
        closeOnCashTab(pay);
        Forms::discardAll();
        ASSERT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 0)
            << closing.said().toStdString();
        closingSaid_ = closing.said();
    }
};

// ---------------------------------------------------------------------------
// An order of 100,00 closed by the earlier version on a booklet of two
// instalments of 50,00, all still open. The operator reopens the order in
// "Altera O.S." and closes it again unchanged (nothing left to pay), then
// settles every open instalment at the defaults. The reclosing reads what
// the earlier payments settle from their documents as they stand, so it
// finds the order charging less than they settle and lowers the newest open
// instalment, the order's figure with it:
// - instalment 01 written twice (two "CARNÊ Nº 0012-01" rows: one
//   instalment, the figure counts it once, 100,00): the copy counts as 50,00
//   settled, so 02 is lowered to nothing and marked paid, the figure falls
//   to 50,00, and settling 01 and its copy brings 50,00 (the copy's question
//   "… passa o que esta O.S. ainda devia … Lançar novamente?", default No);
// - instalment 01 raised by hand to 60,00 after the first start (a raise is
//   owed: the figure goes to 110,00): the raise counts as settled, 02 falls
//   to 40,00 and 100,00 comes in.
// Money lost. Sound: an unchanged reclosing lowers no open document (what
// a raise adds is owed, a copy settles nothing), and settling brings what
// the order's documents left owed: 100,00, and 110,00 with the raise.
// Still failing: a fault the order's figure does not yet settle (run with
// --gtest_also_run_disabled_tests).
TEST_F(SeniorReview7, AnUnchangedReclosingLowersNothingOfAnEarlierOrder) {
    for (const bool copied : {true, false}) {
        SCOPED_TRACE(copied ? "instalment 01 written twice"
                            : "instalment 01 raised to 60,00 after the first start");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        Forms::discardAll();
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET EmAberto = 0 WHERE Codigo = ?", {kOrder}));
        std::vector<qint64> rows{bookletOf50(1)};
        if (copied) rows.push_back(bookletOf50(1));
        rows.push_back(bookletOf50(2));
        ASSERT_NO_FATAL_FAILURE(firstStart());
        if (!copied) {
            ASSERT_NO_FATAL_FAILURE(alterAmount(rows.front(), "60,00"));
        }
        const qint64 sound = copied ? 10000 : 11000;
        // Each receivable's code, amount in cents and paid mark.
        const auto amounts = [&] {
            QStringList out;
            for (const QVariantList& r :
                 db().rows("SELECT Codigo, ROUND(Valor * 100), IFNULL(Pago, 0) FROM "
                           "ContasReceber ORDER BY Codigo"))
                out << QStringLiteral("%1: %2 %3").arg(r[0].toLongLong()).arg(r[1].toLongLong())
                           .arg(r[2].toLongLong() ? "paid" : "open");
            return out.join(QStringLiteral(", ")).toStdString();
        };
        const auto before = amounts();
        op_.reset();
        {
            AtTheReclosing closing;
            ASSERT_NO_FATAL_FAILURE(reopenOrder());
            frmOSFormaPagto* pay = handOver();
            ASSERT_NE(pay, nullptr);
            ASSERT_EQ(ctl<QLabel>(pay, "lblValor")->text(), "0,00")
                << closing.said().toStdString();
            closeOnCashTab(pay);
            Forms::discardAll();
            ASSERT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 0)
                << closing.said().toStdString();
            EXPECT_EQ(amounts(), before) << "the unchanged reclosing changed the open documents: "
                                         << closing.said().toStdString();
        }
        noteBooks();
        for (const qint64 code : rows)
            if (!paid("ContasReceber", code)) settle(code);
        judge("every open instalment settled at the defaults after the reclosing", sound);
    }
}

// ---------------------------------------------------------------------------
// The same order (100,00, booklet of two instalments of 50,00 all open,
// instalment 01 written twice). The operator reopens it and adds an item of
// 50,00 (the order now 150,00): the payment window shows "0,00" to pay, the
// copy of 01 being read as 50,00 already settled, so the added item is
// never charged. Sound: 50,00 to pay (the documents stand for 100,00).
// Still failing: a fault the order's figure does not yet settle (run with
// --gtest_also_run_disabled_tests).
TEST_F(SeniorReview7, AnItemAddedToAnOrderWithABookletRowWrittenTwiceIsCharged) {
    bookletOf50(1);
    bookletOf50(1);
    bookletOf50(2);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    op_.reset();
    AtTheReclosing closing;
    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    add("OSPecas", {{"CodOS", kOrder},
                    {"CodPeca", 0},
                    {"Quantidade", 1},
                    {"Descricao", "ALINHAMENTO"},
                    {"ValorUnit", 50.0},
                    {"PSA", "A"}});
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 150 WHERE Codigo = ?", {kOrder}));
    frmOSFormaPagto* pay = handOver();
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(ctl<QLabel>(pay, "lblValor")->text(), "50,00") << closing.said().toStdString();
    Forms::discardAll();
}

// ---------------------------------------------------------------------------
// Due dates another program wrote in a form this program reads as a date (the
// start-up names none of them): a bare day ("2026-12-01") or a day and a time
// joined by "T" ("2026-12-31T10:00:00"). Two open receivables of the order,
// one due on the first day of the accounts window's period as it opens
// (fifteen days ago) stored as a bare day, one due on its last day (in
// fifteen days) stored with "T". The list compares the stored text with
// "yyyy-MM-dd 00:00:00" and "yyyy-MM-dd 23:59:59": the bare day sorts
// before the first bound, the "T" after the last, so neither row is listed,
// and the notice of rows not listed stays hidden (it counts only dates the
// program cannot read). The operator never sees either instalment, while
// rows of those days stored as the program writes them are listed. The
// cheques window does the same with a cheque due on its period's first day
// stored as a bare day. Sound:
// each row is listed in the period its day falls in, or named as not
// listed.
TEST_F(SeniorReview7, ADueDateReadAsADayIsListedOnThePeriodsEdges) {
    const QDate first = today.addDays(-15);
    const QDate last = today.addDays(15);
    struct Case {
        const char* name;
        QString stored;
    };
    const Case cases[] = {
        {"the program's own form on the period's first day", PtBr::toDbDate(first)},
        {"the program's own form on the period's last day", PtBr::toDbDate(last)},
        {"a bare day on the period's first day", first.toString(QStringLiteral("yyyy-MM-dd"))},
        {"a day and a time joined by T on its last day",
         last.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T10:00:00")},
    };
    std::vector<std::pair<const Case*, qint64>> rows;
    for (const Case& c : cases) {
        const qint64 code = bookletOf50(int(rows.size()) + 1);
        ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Vencimento = ? WHERE Codigo = ?",
                              {c.stored, code}));
        rows.push_back({&c, code});
    }
    ASSERT_NO_FATAL_FAILURE(firstStart());
    // The start-up reads them as dates: it names none.
    for (const QString& line : StartUp::unusableRows(false))
        EXPECT_FALSE(line.contains(QStringLiteral("ContasReceber"))) << line.toStdString();

    frmMoviContasPR* f = accounts();
    ASSERT_NE(f, nullptr);
    QLabel* notListed = ctl<QLabel>(f, "lblNaoListados_0");
    for (const auto& [c, code] : rows) {
        SCOPED_TRACE(c->name);
        const bool listed = listRowOf(f->list(Accounts::Table::Receber), code) > 0;
        const bool named =
            notListed->isVisibleTo(f) && notListed->text().contains(PtBr::code(code));
        EXPECT_TRUE(listed || named) << "stored as \"" << c->stored.toStdString() << "\"";
    }
    Forms::discardAll();

    // The cheques window, its period from the first day to the last: a
    // cheque due on the first day stored as a bare day.
    const qint64 cheque = chequeOf(5000, -15, 3).first;
    const qint64 asWritten = chequeOf(5000, -15, 4).first;  // as the program writes it
    ASSERT_TRUE(db().exec("UPDATE Cheques SET Vencimento = ? WHERE Codigo = ?",
                          {first.toString(QStringLiteral("yyyy-MM-dd")), cheque}));
    ModoAbertura = ModoNormal;
    auto* w = qobject_cast<frmMoviCheques*>(Forms::show(QStringLiteral("frmMoviCheques")));
    ASSERT_NE(w, nullptr);
    const auto dates = w->findChildren<QDateEdit*>();
    ASSERT_GE(dates.size(), 2);
    dates[0]->setDate(first);
    dates[1]->setDate(last);
    ctl<QPushButton>(w, "btnPreenche")->click();
    QLabel* chequesNotListed = ctl<QLabel>(w, "lblNaoListados");
    EXPECT_TRUE(listRowOf(ctl<ListView>(w, "Lista"), cheque) > 0 ||
                (chequesNotListed->isVisibleTo(w) &&
                 chequesNotListed->text().contains(PtBr::code(cheque))))
        << "the cheque due on the period's first day, stored as a bare day";
    EXPECT_GT(listRowOf(ctl<ListView>(w, "Lista"), asWritten), 0);
    Forms::discardAll();
}

// ---------------------------------------------------------------------------
// A raise typed by hand after the first start is owed whichever side is
// recorded (the order's figure grows by it in the edit's transaction). An
// order of 100,00 closed by the earlier version on one document still open:
// a sale on the client's account with its pending receivable ("O.S.
// PENDENTE: … Nº 0012-01"), or an instalment cheque with its receivable
// ("CHEQUE CÓD …/0012-01"). After the first start the operator raises the
// receivable to 120,00 in "Alterar" (the figure goes to 120,00), then
// records the other side: "P" on the sale in O.S. Pendentes, or on the
// cheque in the cheques window, every question at its default. The marking
// or clearing brings in the sale's or cheque's own 100,00 and marks the
// raised receivable paid with it: the 20,00 the order still owes never
// comes in. Sound: 120,00 in the books, as settling the receivable brings.
TEST_F(SeniorReview7, ARaiseTypedAfterTheUpgradeIsBroughtInByTheOtherSide) {
    for (const bool cheque : {false, true}) {
        SCOPED_TRACE(cheque ? "the cheque cleared" : "the sale marked");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        Forms::discardAll();
        qint64 side = 0, pendingOrCheque = 0;
        if (cheque) {
            std::tie(side, pendingOrCheque) = chequeOf(10000, 5);
        } else {
            const PlanRow row = creditRow(10000, closed, 1, today.addDays(5));
            side = row.sale;
            pendingOrCheque = row.pending;
        }
        ASSERT_NO_FATAL_FAILURE(firstStart());
        ASSERT_NO_FATAL_FAILURE(alterAmount(pendingOrCheque, "120,00"));
        EXPECT_EQ(number("SELECT ROUND(Devido * 100) FROM OSAnteriores WHERE CodOs = ?", {kOrder}),
                  12000);

        if (cheque)
            pressOnCheque(side);
        else
            pressOnSale(side);
        Forms::discardAll();
        if (!paid("ContasReceber", pendingOrCheque)) settle(pendingOrCheque);
        judge("the other side recorded, then the receivable if still open", 12000);
    }
}

// ---------------------------------------------------------------------------
// A receivable names its cheque by the cheque's own code, whether or not the
// cheque's row still stands. An order of 100,00 closed by the earlier
// version on one instalment cheque; the cheque's receivable ("CHEQUE CÓD
// 0001/0012-01", 100,00) written twice, as a save clicked twice writes it;
// then the cheque's row deleted by the earlier version. Sound: one
// instalment, 100,00 (the second settlement asks, and its default No brings
// nothing).
// The first start once joined two receivables naming one cheque into one
// document only when the cheque stood; with it gone each got a payment of
// its own, the order's figure counted the instalment twice (200,00), and
// settling both at the defaults brought 200,00 with no question.
TEST_F(SeniorReview7, ReceivablesNamingOneDeletedChequeAreOneInstalment) {
    const auto [cheque, first] = chequeOf(10000, 5);
    const qint64 second = receivable(PostingTexts::instalmentCheque(cheque, kOrder, 1), 10000,
                                     closed, today.addDays(5), true);
    ASSERT_TRUE(db().exec("DELETE FROM Cheques WHERE Codigo = ?", {cheque}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settle(first);
    settle(second);
    judge("both receivables settled at the defaults", 10000);
}

// ---------------------------------------------------------------------------
// A write-off this program's own windows made on an earlier document stays
// written off. One instalment of an earlier order of 100,00, all open at the
// first start: a custom plan's row sold on the client's account (sale,
// debit "… PARCELA 01", pending receivable "… Nº 0012-01"), or an
// instalment cheque with its receivable ("CHEQUE CÓD …/0012-01"). The
// operator settles the receivable in part in Contas a Receber, 40,00 into
// the cash book (the remainder of 60,00 joins the instalment's payment),
// then forgives part of the rest: types the remainder down to 50,00 in
// "Alterar", or deletes it ("Excluir"). "P" on the sale in O.S. Pendentes,
// or on the cheque in the cheques window, every question at its default,
// then brings in 60,00: an earlier sale lacks what its receivables did not
// settle (100,00 less the 40,00 part), an earlier cheque what is not in the
// books, whatever the open remainder was lowered to, and the order's figure
// was not lowered with it. Sound: what the documents as they stand leave
// owed, 50,00 after the lowering (90,00 in all) and nothing after the
// deletion (40,00 in all), as for a sale or cheque of this program's own
// closing.
TEST_F(SeniorReview7, ARemainderForgivenAfterTheUpgradeStaysForgivenWhenTheOtherSideIsRecorded) {
    for (const int shape : {0, 1, 2, 3}) {
        const bool deleted = shape & 1;
        const bool cheque = shape & 2;
        SCOPED_TRACE(cheque ? "an instalment cheque, cleared" : "a sale, marked");
        SCOPED_TRACE(deleted ? "the remainder deleted" : "the remainder typed down to 50,00");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        Forms::discardAll();
        qint64 side = 0, receivableCode = 0;
        if (cheque) {
            std::tie(side, receivableCode) = chequeOf(10000, 5);
        } else {
            const PlanRow row = creditRow(10000, closed, 1, today.addDays(5));
            side = row.sale;
            receivableCode = row.pending;
        }
        ASSERT_NO_FATAL_FAILURE(firstStart());
        const qint64 rest = settlePart(receivableCode, QStringLiteral("40,00"));
        Forms::discardAll();
        ASSERT_GT(rest, 0);
        judge("the part settled", 4000);
        if (deleted) {
            ASSERT_NO_FATAL_FAILURE(deleteReceivable(rest));
        } else {
            ASSERT_NO_FATAL_FAILURE(alterAmount(rest, "50,00"));
        }

        if (cheque)
            pressOnCheque(side);
        else
            pressOnSale(side);
        Forms::discardAll();
        if (!deleted && !paid("ContasReceber", rest)) settle(rest);
        judge("the other side recorded at the defaults", deleted ? 4000 : 9000);
    }
}

// ---------------------------------------------------------------------------
// An earlier order closed again for less lowers what is still open, once.
// An order of 100,00 closed by the earlier version on a custom plan's row
// sold on the client's account (sale, debit "… PARCELA 01", pending
// receivable "… Nº 0012-01"); the earlier version settled the pending
// receivable in part, 40,00 into the cash book, leaving a remainder of
// 60,00 open, the sale unmarked. After the first start the operator
// reopens the order, brings the labour down from 50,00 to 20,00 (the order
// now 70,00) and closes it again (nothing left to pay). The reclosing
// takes the sale, whose receivable is settled, for a sale whose rest was
// written off, and lowers the sale and its debit by 30,00 (to 70,00); the
// remainder, a document of its own, stays at 60,00 and the order's figure
// at 60,00 ("… que ainda têm R$ 60,00 em aberto").
// Settling the remainder at the defaults then brings 60,00: 100,00 for an
// order of 70,00. Sound: the client pays what the order now charges, 30,00
// more (70,00 in all).
// Still failing: a fault the order's figure does not yet settle (run with
// --gtest_also_run_disabled_tests).
TEST_F(SeniorReview7, AnOrderClosedAgainForLessLowersTheRemainderThatIsOpen) {
    const PlanRow row = creditRow(10000, closed, 1, today.addDays(5));
    const qint64 rest =
        settledInPart(row.pending, 4000, partDay, Books::Book::Caixa, today.addDays(5));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(reclosed([&] {
        ASSERT_TRUE(db().exec("UPDATE OSPecas SET ValorUnit = 20 WHERE CodOS = ? AND "
                              "Descricao = ?",
                              {kOrder, "MAO DE OBRA"}));
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 70 WHERE Codigo = ?", {kOrder}));
    }));
    noteBooks();
    if (!paid("ContasReceber", rest)) settle(rest);
    if (!paid("Fiados", row.sale)) {
        pressOnSale(row.sale);
        Forms::discardAll();
    }
    SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
    judge("the remainder settled and the sale marked at the defaults", 3000);
}

// ---------------------------------------------------------------------------
// Deleting a document of an earlier order forgives what it still owed, and
// a document the earlier version settled owed nothing. An order of 200,00
// closed by the earlier version on a booklet of two instalments of 100,00;
// the earlier version settled 01 in full (100,00 into the cash book), 02
// is open: the order's figure is 100,00. After the first start the
// operator reopens 01 by mistake ("P" in Contas a Receber, "Reabrir a
// conta?" Sim; no reversal is offered, none of its money is linked), then
// deletes it ("Excluir"): the deletion lowers the figure by the 100,00 the
// reopened row asks, to nothing, so settling 02 at the defaults meets "…
// passa o que esta O.S. ainda devia … Lançar novamente?" and its default No
// brings nothing. Money lost. Sound: 02's 100,00 comes in (what 01 asked
// after its reopening was in the books already; deleting it forgives
// nothing the order still owed).
// Still failing: a fault the order's figure does not yet settle (run with
// --gtest_also_run_disabled_tests).
TEST_F(SeniorReview7, AnEarlierSettledRowReopenedAndDeletedForgivesNothing) {
    const qint64 one = receivable(PostingTexts::bookletInstalment(kOrder, 1), 10000, closed,
                                  today.addDays(-5), true);
    const qint64 two = receivable(PostingTexts::bookletInstalment(kOrder, 2), 10000, closed,
                                  today.addDays(5), true);
    ASSERT_NO_FATAL_FAILURE(settledByEarlierVersion(one, 10000, partDay));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    pressOnReceivable(one);
    Forms::discardAll();
    ASSERT_FALSE(paid("ContasReceber", one)) << op_->said().toStdString();
    ASSERT_NO_FATAL_FAILURE(deleteReceivable(one));
    settle(two);
    judge("02 settled at the defaults", 10000);
}

// ---------------------------------------------------------------------------
// Checked and sound, beside the sale above: the same reclosing for less on a
// booklet. An order of 100,00 closed by the earlier version on a booklet of
// two instalments of 50,00; the earlier version settled 01 in part, 20,00
// into the cash book, leaving a remainder of 30,00 open; 02 open. Closed
// again at 70,00 (the labour from 50,00 to 20,00), the reclosing lowers
// what stays open by 30,00 (and the order's figure with it), and settling
// what stays open at the defaults brings the 50,00 the order still charges
// beyond the 20,00 part.
TEST_F(SeniorReview7, ABookletOrderClosedAgainForLessBringsWhatItNowCharges) {
    const qint64 one = bookletOf50(1);
    const qint64 two = bookletOf50(2);
    const qint64 rest = settledInPart(one, 2000, partDay, Books::Book::Caixa, today.addDays(5));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(reclosed([&] {
        ASSERT_TRUE(db().exec("UPDATE OSPecas SET ValorUnit = 20 WHERE CodOS = ? AND "
                              "Descricao = ?",
                              {kOrder, "MAO DE OBRA"}));
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 70 WHERE Codigo = ?", {kOrder}));
    }));
    noteBooks();
    for (const qint64 code : {rest, two})
        if (!paid("ContasReceber", code)) settle(code);
    SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
    judge("what stayed open settled at the defaults", 5000);
}

// ---------------------------------------------------------------------------
// Remainders alike are named whatever form their day is stored in. A booklet
// instalment of 100,00 settled in part by the earlier version (40,00 into
// the cash book), its remainder of 60,00 written twice, the second row's
// day stored as a bare day ("2026-11-06", a form the program reads; the
// first as "2026-11-06 00:00:00"). The first start reads the second as the
// first written twice (alike in order, day, due date and amount) and counts
// it nothing, yet the start-up log names no "Restos iguais" (it groups the
// rows by their stored text), and settling the first and then the second
// never asks whether the second is another remainder (the question compares
// the stored text too): its 60,00 can only come in through "… Lançar
// novamente?". Sound: the log names the two rows and the settling of the
// second asks, as they do when both days are stored alike.
TEST_F(SeniorReview7, RemaindersAlikeAreNamedWhateverFormTheirDayIsStoredIn) {
    for (const bool bare : {false, true}) {
        SCOPED_TRACE(bare ? "the second's day stored as a bare day"
                          : "both days stored as the program writes them");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        const qint64 instalment = receivable(PostingTexts::bookletInstalment(kOrder, 1), 10000,
                                             closed, today.addDays(-30), true);
        const QDate due = today.addDays(5);
        const qint64 rest = settledInPart(instalment, 4000, partDay, Books::Book::Caixa, due);
        const qint64 copy =
            receivable(PostingTexts::partialRemainder(kOrder), 6000, partDay, due, true);
        if (bare) {
            ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                                  {partDay.toString(QStringLiteral("yyyy-MM-dd")), copy}));
        }
        ASSERT_NO_FATAL_FAILURE(firstStart());
        // The first start read the second as the first written twice.
        ASSERT_EQ(number("SELECT IFNULL(p.Copia, 0) FROM Pagamentos p JOIN ContasReceber r ON "
                         "r.CodPagamento = p.Codigo WHERE r.Codigo = ?",
                         {copy}),
                  1);
        const QStringList lines = StartUp::unusableRows(false);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const QString& l) {
                                    return l.startsWith(QStringLiteral("Restos iguais")) &&
                                           l.contains(PtBr::code(rest)) &&
                                           l.contains(PtBr::code(copy));
                                }))
            << lines.join(QStringLiteral(" | ")).toStdString();
        // Settling the first and then the second asks whether the second is
        // another remainder.
        settle(rest);
        settle(copy);
        EXPECT_TRUE(op_->saw("igual ao resto")) << op_->said().toStdString();
        Forms::discardAll();
    }
}

}  // namespace
