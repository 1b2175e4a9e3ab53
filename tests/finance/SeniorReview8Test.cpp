// Orders of an earlier version's file, upgraded by the real first start and
// worked through the real windows (accounts, settling, pending orders, cheques,
// the order's reclosing), with every question at its default; the money of the
// order judged with plain SQL on the data file. Each case's comment tells
// the shape, then the sound figure the test holds the program to.
#include <vector>

#include "finance/EarlierReclosingFixture.h"

namespace {

class SeniorReview8 : public EarlierReclosing {
  protected:
    // The labour line of the order set to `labour` reais (the order then
    // 50,00 + labour).
    void labourAt(int labour) {
        ASSERT_TRUE(db().exec("UPDATE OSPecas SET ValorUnit = ? WHERE CodOS = ? AND Descricao = ?",
                              {labour, kOrder, "MAO DE OBRA"}));
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = ? WHERE Codigo = ?",
                              {50 + labour, kOrder}));
    }

    // The order reopened in "Altera O.S." and closed again on its earlier
    // payments (the cash tab) after `change`; the amount the payment window
    // showed to pay.
    template <class Change>
    QString reclosed(Change change) {
        return reclosedAfter(change, AtTheReclosing::Deletion::AtItsDefault, false);
    }

    struct WriteOffCase {
        const char* name;
        int labour;
        bool firstSettled, allSettled;
        qint64 sound;
        const char* toGiveBack;
        bool byEarlierVersion = false;  // typed down before the upgrade
    };
    void writeOffThenReclosing(const WriteOffCase& c);

    // What the client owes on the account: its debits less its credits.
    qint64 owedOnAccount() {
        return number(
            "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - ROUND(IFNULL(Saida, 0) * 100)), "
            "0) FROM ContaFiado WHERE CodCliente = ?",
            {kClient});
    }
};

// ---------------------------------------------------------------------------
// An order of 100,00 closed by the earlier version on a booklet of two
// instalments of 50,00, both open. Closed again twice for less (the labour
// from 50,00 to 20,00, then to 10,00), every open instalment settled at the
// defaults: what comes in is what the order charges at the last closing
// (60,00); a second reclosing charging the same as the first (70,00, 70,00)
// lowers nothing more.
TEST_F(SeniorReview8, TwoReclosingsForLessOfAnEarlierBookletBringWhatTheLastCharges) {
    struct Case {
        const char* name;
        int first, second;
        qint64 sound;
    };
    for (const Case& c : {Case{"70,00 then 70,00", 20, 20, 7000},
                          Case{"70,00 then 60,00", 20, 10, 6000}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        closingSaid_.clear();
        labourAt(50);
        bookletOf50(1);
        bookletOf50(2);
        ASSERT_NO_FATAL_FAILURE(firstStart());
        EXPECT_EQ(reclosed([&] { labourAt(c.first); }), "0,00");
        EXPECT_EQ(reclosed([&] { labourAt(c.second); }), "0,00");
        settleAllOpen();
        SCOPED_TRACE("the reclosings' boxes: " + closingSaid_.toStdString());
        judge("every open instalment settled at the defaults", c.sound);
    }
}

// The same booklet (two instalments of 50,00 open); after the first start
// instalment 01 typed down to 45,00 in "Alterar" (5,00 forgiven; or typed
// down by the earlier version before it), then the order closed again, and
// every instalment still open settled at the defaults.
void SeniorReview8::writeOffThenReclosing(const WriteOffCase& c) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
    closingSaid_.clear();
    labourAt(50);
    const qint64 one = bookletOf50(1);
    const qint64 two = bookletOf50(2);
    if (c.byEarlierVersion) {
        ASSERT_NO_FATAL_FAILURE(typedOver(one, 4500));
    }
    ASSERT_NO_FATAL_FAILURE(firstStart());
    if (!c.byEarlierVersion) {
        ASSERT_NO_FATAL_FAILURE(alterAmount(one, "45,00"));
    }
    if (c.firstSettled) settle(one);
    if (c.allSettled) settle(two);
    EXPECT_EQ(reclosed([&] { labourAt(c.labour); }), "0,00");
    settleAllOpen();
    SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
    judge("every open instalment settled at the defaults", c.sound);
    if (c.toGiveBack) {
        EXPECT_TRUE(closingSaid_.contains(QString::fromUtf8(c.toGiveBack)));
    }
}

// Checked and sound: closed again unchanged, the reclosing lowers nothing
// and 95,00 comes in; with both instalments settled first (95,00) and the
// order closed again for 70,00 (the labour to 20,00), 25,00 is named to be
// given back: the client pays what the order now charges, the write-off
// never counted as money received. The same when the earlier version typed
// 01 down before the upgrade.
TEST_F(SeniorReview8, AWriteOffTypedAfterTheUpgradeIsNeverMoneyToGiveBack) {
    for (const WriteOffCase& c :
         {WriteOffCase{"closed again unchanged", 50, false, false, 9500, nullptr},
          WriteOffCase{"closed again for 70,00, both settled first", 20, true, true, 9500,
                       "R$ 25,00"},
          WriteOffCase{"typed down by the earlier version, both settled first", 20, true, true,
                       9500, "R$ 25,00", true}})
        ASSERT_NO_FATAL_FAILURE(writeOffThenReclosing(c));
}

// ---------------------------------------------------------------------------
// The same shape with the documents still open at the reclosing for 70,00:
// both instalments open (45,00 and 50,00), or 01's 45,00 settled first, or
// both open with 01 typed down by the earlier version before the upgrade. The
// reclosing counts the earlier documents as settling at least the order's
// total at the upgrade (100,00, the 5,00 forgiven counted as settled); had it
// cut the whole 30,00 off what stays open, 65,00 would come in in all: the
// write-off taken off twice, and the price hanging on whether the money had
// come in (both settled first, 25,00 is given back and the client pays
// 70,00, the test above). A new file's reclosing takes an
// open document's write-off off the excess first
// (ADocumentTypedDownAndLeftOpenAsksWhatTheOrderNowCharges), and an earlier
// cheque's receivable typed down leaves the write-off out of what is given
// back (AnEarlierChequesWriteOffIsLeftOutOfWhatAReclosingGivesBack, the
// client pays 70,00); the closing leaves earlier booklets out of that.
// Sound: 70,00 in all, what the order now charges, in every case.
// The program once cut the whole 30,00 off what stayed open ("ainda têm R$
// 65,00 em aberto ... reduzidos em R$ 30,00"): 65,00 came in in all.
TEST_F(SeniorReview8, AWriteOffTypedAfterTheUpgradeIsTakenOffOnceAtAReclosing) {
    for (const WriteOffCase& c :
         {WriteOffCase{"closed again for 70,00, both open", 20, false, false, 7000, nullptr},
          WriteOffCase{"closed again for 70,00, 01 settled first", 20, true, false, 7000,
                       nullptr},
          WriteOffCase{"typed down by the earlier version, both open", 20, false, false, 7000,
                       nullptr, true}})
        ASSERT_NO_FATAL_FAILURE(writeOffThenReclosing(c));
}

// ---------------------------------------------------------------------------
// The same booklet (two instalments of 50,00 open); after the first start
// instalment 01 is raised to 60,00 in "Alterar" (10,00 more owed, paying for
// no item). The order closed again for 70,00 (the labour to 20,00): the
// raise is owed all the same, so what comes in is what the order now
// charges and the raise, 80,00, whether 01's 60,00 came in before the
// reclosing or not.
TEST_F(SeniorReview8, ARaiseTypedAfterTheUpgradeIsOwedAfterAReclosingForLess) {
    for (const bool firstSettled : {false, true}) {
        SCOPED_TRACE(firstSettled ? "01 settled first" : "both open");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        closingSaid_.clear();
        labourAt(50);
        const qint64 one = bookletOf50(1);
        bookletOf50(2);
        ASSERT_NO_FATAL_FAILURE(firstStart());
        ASSERT_NO_FATAL_FAILURE(alterAmount(one, "60,00"));
        if (firstSettled) settle(one);
        EXPECT_EQ(reclosed([&] { labourAt(20); }), "0,00");
        settleAllOpen();
        SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
        judge("every open instalment settled at the defaults", 8000);
    }
}

// ---------------------------------------------------------------------------
// The same booklet; the earlier version settled 01 in part, 20,00 into the
// cash book, leaving a remainder of 30,00; after the first start the
// remainder is deleted (30,00 forgiven). The order closed again for 70,00
// (the labour to 20,00), and 02 settled at the defaults. The client pays
// what the order now charges: 20,00 came in before, so 50,00 comes in now
// (the forgiven 30,00 is part of the excess, as a write-off typed by hand).
// Sound: 50,00.
// The program once counted the earlier documents as settling the order's
// whole total at the upgrade (100,00, the forgiven 30,00 as settled) and cut
// the whole 30,00 off 02 ("ainda têm R$ 20,00 em aberto"): 20,00 came in, the
// client paid 40,00 for an order of 70,00.
TEST_F(SeniorReview8, ARemainderForgivenAfterTheUpgradeIsTakenOffOnceAtAReclosing) {
    labourAt(50);
    const qint64 one = bookletOf50(1);
    bookletOf50(2);
    const qint64 rest = settledInPart(one, 2000, partDay, Books::Book::Caixa, today.addDays(5));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(deleteReceivable(rest));
    EXPECT_EQ(reclosed([&] { labourAt(20); }), "0,00");
    settleAllOpen();
    SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
    judge("02 settled at the defaults", 5000);
}

// ---------------------------------------------------------------------------
// A custom plan's row of the order sold by the earlier version on the
// client's account (the sale of 100,00, the account's debit and the pending
// receivable), all open. After the first start "P" on the sale in O.S.
// Pendentes marks it paid (its money posted), "P" again marks it unpaid
// (the reversal answered Yes, its default, or No), and "P" a third time
// marks it paid again. What came in is the sale's 100,00 and the client's
// account owes nothing: never a credit for money that did not come in.
TEST_F(SeniorReview8, AnEarlierSaleMarkedUnmarkedAndMarkedAgainCreditsTheAccountOnce) {
    for (const bool reversed : {true, false}) {
        SCOPED_TRACE(reversed ? "the reversal answered Yes" : "the reversal answered No");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        const PlanRow row = creditRow(10000, closed);
        ASSERT_NO_FATAL_FAILURE(firstStart());
        ASSERT_EQ(owedOnAccount(), 10000);
        pressOnSale(row.sale);
        Forms::discardAll();
        ASSERT_TRUE(paid("Fiados", row.sale)) << op_->said().toStdString();
        if (!reversed) op_->answer("estorno", MsgResult::No);
        pressOnSale(row.sale);
        Forms::discardAll();
        ASSERT_FALSE(paid("Fiados", row.sale)) << op_->said().toStdString();
        pressOnSale(row.sale);
        Forms::discardAll();
        ASSERT_TRUE(paid("Fiados", row.sale)) << op_->said().toStdString();
        judge("marked, unmarked and marked again", 10000);
        EXPECT_EQ(owedOnAccount(), 0) << op_->said().toStdString() << "\n"
                                      << rowsDump().toStdString();
    }
}

// ---------------------------------------------------------------------------
// A custom plan's row of 100,00 sold by the earlier version on the client's
// account (sale, debit, pending receivable); the earlier version settled
// the pending receivable in part, 40,00 into the cash book, leaving a
// remainder of 60,00. After the first start the remainder is typed down to
// 50,00 in "Alterar" (10,00 forgiven) and the order closed again for 70,00
// (the labour to 20,00); then the remainder settled and the sale marked at
// the defaults. The client pays what the order now charges: 40,00 came in
// before, so 30,00 comes in now (the forgiven 10,00 part of the excess).
// Sound: 30,00.
// The program once cut the whole 30,00 off the remainder ("ainda têm R$ 20,00
// em aberto ... reduzidos em R$ 30,00"), so 20,00 came in: the client paid
// 60,00 for an order of 70,00, the write-off taken off twice.
TEST_F(SeniorReview8, AnEarlierSaleWithARemainderTypedDownClosedAgainForLess) {
    labourAt(50);
    const PlanRow row = creditRow(10000, closed, 1, today.addDays(5));
    const qint64 rest =
        settledInPart(row.pending, 4000, partDay, Books::Book::Caixa, today.addDays(5));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(alterAmount(rest, "50,00"));
    EXPECT_EQ(reclosed([&] { labourAt(20); }), "0,00");
    op_.emplace();
    if (!paid("ContasReceber", rest)) settle(rest);
    if (!paid("Fiados", row.sale)) {
        pressOnSale(row.sale);
        Forms::discardAll();
    }
    SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
    judge("the remainder settled and the sale marked at the defaults", 3000);
}

// ---------------------------------------------------------------------------
// The same booklet (two instalments of 50,00 open); after the first start
// instalment 01 is typed down to 45,00 in "Alterar" (5,00 forgiven) and
// settled; then reopened ("P" on it, "Reabrir a conta?" Sim), the reversal
// answered Yes (its default) or No, and settled again, and 02 settled: the
// write-off stays written off, so 95,00 is in the books in the end.
TEST_F(SeniorReview8, AWriteOffTypedAfterTheUpgradeStaysWrittenOffWhenReopened) {
    for (const bool reversed : {true, false}) {
        SCOPED_TRACE(reversed ? "the reversal answered Yes" : "the reversal answered No");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        labourAt(50);
        const qint64 one = bookletOf50(1);
        const qint64 two = bookletOf50(2);
        ASSERT_NO_FATAL_FAILURE(firstStart());
        ASSERT_NO_FATAL_FAILURE(alterAmount(one, "45,00"));
        settle(one);
        ASSERT_TRUE(paid("ContasReceber", one));
        op_->answer("estorno", reversed ? MsgResult::Yes : MsgResult::No);
        pressOnReceivable(one);
        Forms::discardAll();
        ASSERT_FALSE(paid("ContasReceber", one)) << op_->said().toStdString();
        ASSERT_TRUE(op_->saw("estorno")) << op_->said().toStdString();
        settle(one);
        settle(two);
        judge("01 reopened and settled again, 02 settled", 9500);
        EXPECT_EQ(number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {one}),
                  4500);
    }
}

// ---------------------------------------------------------------------------
// The same booklet (two instalments of 50,00 open), a hand edit after the
// first start, then the order reopened and an item of 20,00 added (the
// order 120,00): the payment window asks the 20,00 the item adds, whatever
// the edit (a raise pays for no item, a write-off stays written off), and
// whether the edited instalment's money came in first or not.
TEST_F(SeniorReview8, AnItemAddedAfterAHandEditOfAnEarlierBookletIsChargedOnce) {
    struct Case {
        const char* name;
        const char* typed;  // 01's amount typed over, or none
        bool settledFirst, partForgiven;
    };
    for (const Case& c : {Case{"01 raised to 60,00", "60,00", false, false},
                          Case{"01 raised to 60,00 and settled", "60,00", true, false},
                          Case{"01 typed down to 45,00", "45,00", false, false},
                          Case{"01 typed down to 45,00 and settled", "45,00", true, false},
                          Case{"01's remainder forgiven", nullptr, false, true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = ?",
                              {kOrder, "ALINHAMENTO"}));
        labourAt(50);
        const qint64 one = bookletOf50(1);
        bookletOf50(2);
        const qint64 rest =
            c.partForgiven ? settledInPart(one, 2000, partDay, Books::Book::Caixa) : 0;
        ASSERT_NO_FATAL_FAILURE(firstStart());
        if (c.typed) {
            ASSERT_NO_FATAL_FAILURE(alterAmount(one, c.typed));
        }
        if (c.settledFirst) settle(one);
        if (rest) {
            ASSERT_NO_FATAL_FAILURE(deleteReceivable(rest));
        }
        op_.reset();
        {
            AtTheReclosing closing;
            ASSERT_NO_FATAL_FAILURE(reopenOrder());
            add("OSPecas", {{"CodOS", kOrder},
                            {"CodPeca", 0},
                            {"Quantidade", 1},
                            {"Descricao", "ALINHAMENTO"},
                            {"ValorUnit", 20.0},
                            {"PSA", "A"}});
            ASSERT_TRUE(
                db().exec("UPDATE OrdemServico SET Valor = 120 WHERE Codigo = ?", {kOrder}));
            frmOSFormaPagto* pay = handOver();
            ASSERT_NE(pay, nullptr);
            EXPECT_EQ(ctl<QLabel>(pay, "lblValor")->text(), "20,00")
                << closing.said().toStdString();
            Forms::discardAll();
        }
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET EmAberto = 0 WHERE Codigo = ?", {kOrder}));
    }
}

// ---------------------------------------------------------------------------
// The order of 100,00 closed by the earlier version on one instalment cheque
// of 100,00 with its receivable ("CHEQUE CÓD …/0012-01"), both open; after
// the first start the receivable is typed down to 90,00 in "Alterar" (10,00
// forgiven), the order closed again for 70,00 (the labour to 20,00), then
// the cheque cleared and whatever stays open settled at the defaults.
// Checked and sound: the cheque stays as given, so the reclosing names the
// 20,00 it holds above the order's charge, the write-off left out ("… passam
// o total da O.S. em R$ 20,00 … valor a devolver"), and clearing it brings
// the 90,00 it stands for: the client pays 70,00, what the order now charges.
TEST_F(SeniorReview8, AnEarlierChequesWriteOffIsLeftOutOfWhatAReclosingGivesBack) {
    labourAt(50);
    const auto [cheque, r] = instalmentCheque(10000, 1, 10);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(alterAmount(r, "90,00"));
    EXPECT_EQ(reclosed([&] { labourAt(20); }), "0,00");
    op_.emplace();
    pressOnCheque(cheque);
    Forms::discardAll();
    settleAllOpen();
    SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
    judge("the cheque cleared and what stays open settled at the defaults", 9000);
    EXPECT_TRUE(closingSaid_.contains(QStringLiteral("em R$ 20,00")));
    EXPECT_TRUE(paid("Cheques", cheque));
    EXPECT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0"), 0);
}

// ---------------------------------------------------------------------------
// The order of 100,00 closed by the earlier version on one instalment cheque
// of 100,00 whose receivable was written twice (two "CHEQUE CÓD …/0012-01"
// rows of 100,00), all open. After the first start the first receivable is
// settled in part (30,00, its remainder of 70,00 due in ten days), then the
// copy and the remainder settled in either order, and the cheque cleared,
// every question at its default. Checked and sound: the copy's settlement,
// whose payment holds only what the first receivable brought under its own
// code, is bounded by the order: 100,00 comes in, once.
TEST_F(SeniorReview8, AChequesReceivableWrittenTwiceBesideAPartBringsTheChequeOnce) {
    for (const bool copyFirst : {true, false}) {
        SCOPED_TRACE(copyFirst ? "the copy settled before the remainder"
                               : "the remainder settled before the copy");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        labourAt(50);
        const auto [cheque, first] = instalmentCheque(10000, 1, 10);
        const QString text = PostingTexts::instalmentCheque(cheque, kOrder, 1);
        const qint64 copy = receivable(text, 10000, closed, today.addDays(10), true);
        ASSERT_NO_FATAL_FAILURE(firstStart());
        const qint64 rest = settlePart(first, QStringLiteral("30,00"));
        Forms::discardAll();
        ASSERT_GT(rest, 0) << op_->said().toStdString();
        for (const qint64 code : copyFirst ? std::vector<qint64>{copy, rest}
                                           : std::vector<qint64>{rest, copy})
            if (!paid("ContasReceber", code)) settle(code);
        if (!paid("Cheques", cheque)) {
            pressOnCheque(cheque);
            Forms::discardAll();
        }
        judge("the copy, the remainder and the cheque at the defaults", 10000);
    }
}

}  // namespace
