// Write-offs (a remainder or an instalment deleted, forgiven): what was written
// off stays forgiven when lines come and go, comes off a lower reclosing once, and
// is never money received nor money to give back.
#include <QComboBox>
#include <QDateEdit>
#include <QRegularExpression>
#include <functional>
#include <initializer_list>
#include <vector>

#include "closing/ActedMeanwhileSteps.h"
#include "closing/ChequeTypedBackUpSteps.h"
#include "closing/ChequeTypedOverSteps.h"
#include "closing/CounterOrderFixture.h"
#include "closing/CounterPlans.h"
#include "closing/DeletedReceivableSteps.h"
#include "closing/EveryPlanSteps.h"
#include "closing/LineOnAndOffSteps.h"
#include "closing/OtherSideSteps.h"
#include "closing/PlansAboveTheOrderSteps.h"
#include "closing/ReclosingKeepingSteps.h"
#include "closing/SettleAllOpenSteps.h"
#include "closing/TypedDownInstalmentSteps.h"
#include "closing/TypedOnFixture.h"
#include "closing/TypedUpAndReclosedSteps.h"
#include "common/Funcoes.h"
#include "finance/CreditSales.h"
#include "finance/frmMoviFiados.h"

// A booklet with interest whose money came in above what a
// reclosing that charges less leaves of the order: one instalment settled
// whole, another in part with its remainder typed down by hand and settled
// (a write-off), a line added and paid in cash, then a line taken off. Worked
// at the counter through the real windows at an interest of 0,03, and
// read back with plain SQL, in cents: what came in, less what the closing
// said to give back, plus what is still asked, against what the order
// charges (its lines and the interest its payments keep).
namespace given_back {

namespace {

class NothingAskedWhileGivenBack : public CounterOrderSteps {
  protected:
    // An open order of 129,70: a filter of 25,00, 29,70 of labour and a
    // 75,00 alignment.
    qint64 order12970() {
        const qint64 o = order(silva, gol);
        item(o, filtro, 1, "FILTRO", 25, "P");
        item(o, servico, 1, "MAO DE OBRA", 29.70, "S");
        item(o, servico, 1, "ALINHAMENTO", 75, "S");
        EXPECT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 129.70 WHERE Codigo = ?", {o}));
        return o;
    }
    // A booklet of `instalments`, every question of the closing answered
    // Yes but the print offer.
    void closeBooklet(qint64 o, int instalments) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabCarne);
        for (int i = 1; i < instalments; ++i) click(button("btnParcelasAdd_2"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
        yesToAll([&] { click(button("btnFechar_2")); });
        EXPECT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    // The interest the order's payments keep, as stored.
    qint64 interestOf(qint64 o) {
        return sql("SELECT IFNULL(SUM(ROUND(IFNULL(Juros, 0) * 100)), 0) FROM Pagamentos WHERE "
                   "CodOs = ?",
                   {o});
    }
};

// The order of 129,70 closed on a booklet of three at 0,03 (45,83, 45,83
// and 45,82: 7,78 of interest). Reopened and given a 30,00 line; meanwhile
// the first instalment settled whole (45,83) and the second in part (45,65,
// a remainder of 0,18 left); the order closed again, its 30,00 paid in
// cash. The remainder typed down to 0,09 and settled: 121,57 came in, 0,09
// written off, the third instalment (45,82) still open. The 75,00
// alignment then taken off and the order closed again: it charges 84,70.
// The same
// with the remainder settled whole (121,66 in, nothing written off): the
// write-off is no part of the fault.
// What is sound: 121,57 is far above anything the order now charges (84,70
// with at most the 7,78 of interest its booklet carried), so the open
// instalment goes whole and nothing is still asked while money is given
// back; what came in, less what is given back, plus what is still asked, is
// the order's lines with the interest its payments keep.
// What the program did: the reclosing's lowering (Writer::lowerOpenDocuments
// in Closing.cpp) cut the third instalment (45,82: 43,23 of charge, 2,59
// of interest) partly in the place of the 30,00 paid in cash (cut bearing
// none of the interest) and the rest of its charge (13,23) through
// Payments::lowering, which took only the interest in proportion to that
// rest (0,79): 44,02 off, 1,80 left open, all of it interest, on a payment
// that settled nothing of the order any more. One whose charge all goes
// took its interest with it while money was to be given back only where
// the cash alone covered its charge, not where the cash and the rest
// covered it together. Payments::toGiveBack then found 33,59 above the
// price: "ainda têm R$ 1,80 em aberto" beside "R$ 33,59 ... valor a
// devolver". Once no money stood in for the instalment's charge where money
// was to be given back anyway, it went whole with its interest (31,79 given
// back, 31,88 without the write-off, nothing open), yet with the write-off
// the figures were still a cent apart: 121,57 - 31,79 = 89,78, the order's
// price (as without the write-off: 121,66 - 31,88), while the payments kept
// 5,09 of interest (the second instalment 0,70): the write-off's 0,01 share
// stayed on its payment's interest though the excess took that write-off
// whole and its plan's cut counted the share as gone. It proves both: a
// document whose charge goes while money is given back takes its interest
// with it, and a write-off taken whole leaves its payment's interest as
// if it had been paid (0,69).
TEST_F(NothingAskedWhileGivenBack, NothingIsStillAskedWhileMoneyIsGivenBack) {
    struct Case {
        const char* name;
        const char* remainderTo;  // the remainder typed down to this first ("" for none)
        qint64 in;                // what came in
    };
    const std::vector<Case> cases = {
        {"the remainder typed down to 0,09 and settled", "0,09", 12157},
        {"the remainder settled whole", "", 12166},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order12970();
        closeBooklet(o, 3);
        ASSERT_EQ(interestOf(o), 778) << rowsOf(o);
        const qint64 first = receivableOf(o, "CARN%-01");
        const qint64 second = receivableOf(o, "CARN%-02");
        ASSERT_GT(first, 0) << rowsOf(o);
        ASSERT_GT(second, 0) << rowsOf(o);
        boxes_.clear();

        reopenOrder(o);
        addLine(o, "REGULAGEM", "30,00");
        settle(first, 0, 0, "optBanco2");
        settle(second, 4565, 0, "optCaixa");
        const qint64 remainder = receivableOf(o, "PAG. PARCIAL%");
        ASSERT_GT(remainder, 0) << rowsOf(o);
        ASSERT_EQ(
            sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {remainder}), 18)
            << rowsOf(o);
        QString asked;
        recloseInCash(o, &asked);
        ASSERT_EQ(asked, "30,00") << rowsOf(o);
        boxes_.clear();

        if (*c.remainderTo) alterAmount(remainder, QString::fromLatin1(c.remainderTo));
        settle(remainder, 0, 0, "optBanco2");
        ASSERT_EQ(inBooks(o), c.in) << rowsOf(o);
        ASSERT_EQ(openOf(o), 4582) << rowsOf(o);
        boxes_.clear();

        const QString said = recloseWithout(o, "ALINHAMENTO");
        ASSERT_EQ(itemsOf(o), 8470) << rowsOf(o);
        EXPECT_GT(givenBack(said), 0) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(accounted(o, said), itemsOf(o) + interestOf(o))
            << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
        Forms::discardAll();
    }
}

}  // namespace

}  // namespace given_back

// Payments of a new file worked through the real windows after a hand edit
// and a reclosing: what a reopened document asks is read back with plain
// SQL, in cents, against what the order still asks of it.
namespace reopened_write_off {

namespace {

class ReopenedWriteOff : public TypedOnFixture {
  public:
    // The order of 100,00 closed on a custom plan with 4,00 off: 50,00 on
    // the client's account (a sale with its "O.S. PENDENTE" receivable) and
    // a post-dated cheque of 46,00.
    void customPlan() {
        TypedOnFixture::freshOrder("Desconto", "0,10");
        ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
        closeCustomPlan();
        boxes_.clear();
    }
    qint64 sale() { return code("SELECT Codigo FROM Fiados"); }
    // "P" on the sale in O.S. Pendentes, the window's questions answered.
    void pressOnSale(std::initializer_list<MsgResult> answers) {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviFiados*>(Forms::show(QStringLiteral("frmMoviFiados")));
        ASSERT_NE(f, nullptr);
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(CreditSales::Todas);
        ctl<QPushButton>(f, "btnTodos")->click();
        for (MsgResult a : answers) boxes_.answer(a);
        pressKeyOnRow(ctl<ListView>(f, "Lista"), sale());
        f->unload();
    }
    // "P" on the paid receivable in Contas a Receber: reopened, with its
    // reversal.
    void reopenWithReversal(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes);  // reopen; reversal
        pressKeyOnRow(f->list(Accounts::Table::Receber), receivable);
        f->unload();
    }
    // One of the two filters taken off (the order now charges 75,00) and
    // the order closed again on what was paid before.
    void filterTakenOffAndReclosed() {
        reopenOrder();
        ASSERT_TRUE(db().exec(
            "UPDATE OSPecas SET Quantidade = 1 WHERE CodOS = ? AND Descricao = 'FILTRO'", {os}));
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 75 WHERE Codigo = ?", {os}));
        ASSERT_TRUE(handOver(os));
        said_ = closeOnEarlierPayments();
        boxes_.clear();
    }
    // What the client's account owes: its last balance.
    qint64 accountOwes() {
        return cents("SELECT IFNULL((SELECT Saldo FROM ContaFiado ORDER BY Data DESC, Codigo DESC "
                     "LIMIT 1), 0)");
    }
    QString said_;
};

// ---------------------------------------------------------------------------
// The on-credit row's receivable typed down by hand from 50,00 to 20,00 (30,00
// forgiven) and settled into the cash book; one filter taken off and the
// order closed again: it now charges 71,00 (75,00 less the 4,00 off), of
// which the cheque held pays 46,00, so at most 25,00 is asked of the sale.
// The sale is then un-marked (or its receivable reopened) with its reversal:
// the 20,00 leaves the book, and the sale open again asks at most 25,00 on
// its receivable, the sale and the client's account alike. The lowering on
// reopening was skipped when what the receivables ask (20,00) stands below
// what the payment still asks (25,00), and the receivable was then raised
// back to the sale's 50,00 from before the reclosing: the client was asked
// 50,00, twice what the order asks of the sale, and more than ever stood on
// the receivable after its hand edit. (With 10,00 forgiven instead, the
// receivable's 40,00 stands above the 25,00 and all is brought down.) The
// sale falls to what the payment still asks whatever its receivables ask.

TEST_F(ReopenedWriteOff, AReopenedWriteOffLargerThanTheReclosingsDropAsksNoMoreThanTheOrder) {
    struct Case {
        const char* name;
        void (*undone)(ReopenedWriteOff&);
    };
    const Case cases[] = {
        {"sale un-marked with its reversal in O.S. Pendentes",
         [](ReopenedWriteOff& t) { t.pressOnSale({MsgResult::Yes}); }},
        {"receivable reopened with its reversal in Contas a Receber",
         [](ReopenedWriteOff& t) { t.reopenWithReversal(t.onCredit()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        customPlan();
        if (HasFatalFailure()) return;
        typeOver(onCredit(), "20,00");
        settle(onCredit());
        if (HasFatalFailure()) return;
        ASSERT_EQ(books(), 2000);
        ASSERT_EQ(code("SELECT Pago FROM Fiados"), 1);
        filterTakenOffAndReclosed();
        if (HasFatalFailure()) return;
        c.undone(*this);
        if (HasFatalFailure()) return;
        const std::string said = (said_ + " | " + boxes_.texts().join(" | ")).toStdString();
        EXPECT_EQ(books(), 0) << said;
        EXPECT_EQ(code("SELECT IFNULL(Pago, 0) FROM Fiados"), 0) << said;
        EXPECT_LE(cents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE IFNULL(Pago, 0) = "
                        "0 AND Descricao LIKE 'O.S. PENDENTE%'"),
                  2500)
            << said;
        EXPECT_LE(cents("SELECT Valor FROM Fiados"), 2500) << said;
        EXPECT_LE(accountOwes(), 2500) << said;
        Forms::discardAll();
        boxes_.clear();
    }
}

}  // namespace

}  // namespace reopened_write_off

namespace deleted_receivable {

class WriteOffsDeletedReceivable : public DeletedReceivableSteps {};

// What was
// written off by hand on the order's document (typed down and left open, or
// settled in part with its remainder deleted) stays written off when the
// order is brought down to 50,00 and its service is put back later (100,00
// again): never reclosed, the client would pay what the document was left
// at, and so he does, whether the document is a booklet's instalment or a
// sale on the client's account. The sale once let the write-off go at the
// lower reclosing (what its payment settled of the order fell to what its
// document still asked), so putting the service back asked the written-off
// part again: 50,00 where the booklet asked 30,00, and 50,00 where it asked
// nothing.
TEST_F(WriteOffsDeletedReceivable, AWriteOffStaysWrittenOffWhenTheItemComesBack) {
    struct Case {
        const char* name;
        bool onCredit;
        std::function<void(DeletedReceivableSteps&)> writeOff;
        qint64 pays;  // what the client pays in the end
    };
    const auto typedDown = [](DeletedReceivableSteps& t) { t.typeOver(t.firstReceivable(), "80,00"); };
    const auto partThenDeleted = [](DeletedReceivableSteps& t) {
        t.settle(t.firstReceivable(), 3000);
        if (t.HasFatalFailure()) return;
        t.deleteReceivable(t.newestReceivable());
    };
    const std::vector<Case> cases = {
        {"a booklet typed down to 80,00", false, typedDown, 8000},
        {"a sale typed down to 80,00", true, typedDown, 8000},
        {"a booklet, 30,00 paid and its remainder deleted", false, partThenDeleted, 3000},
        {"a sale, 30,00 paid and its remainder deleted", true, partThenDeleted, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder("Juros", "0");
        if (c.onCredit)
            closeOnCredit();
        else
            closeBooklet();
        if (HasFatalFailure()) return;
        ASSERT_EQ(cents("SELECT SUM(Valor) FROM ContasReceber"), 10000);
        c.writeOff(*this);
        if (HasFatalFailure()) return;
        reopenOrder();
        takeOff(false);
        closeInCash();
        if (HasFatalFailure()) return;
        reopenOrder();
        item(os, servico, 1, "ALINHAMENTO", 50, "S");
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 100 WHERE Codigo = ?", {os}));
        closeInCash();
        if (HasFatalFailure()) return;
        EXPECT_EQ(pays(), c.pays);
        // The client's account owes what its sale's receivables still ask.
        EXPECT_EQ(cents("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM "
                        "ContaFiado"),
                  cents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE IFNULL(Pago, 0) "
                        "= 0 AND Descricao LIKE 'O.S. PENDENTE%'"));
        Forms::discardAll();
        boxes_.clear();
    }
}

}  // namespace deleted_receivable

namespace reclosing_keeping {

class WriteOffsReclosingKeeping : public ReclosingKeepingSteps {};

// A post-dated cheque of 65,00 whose receivable was typed down to 45,00 in
// "Alterar" and settled in the cash book, then that settlement reopened in
// Contas a Receber with its reversal answered Yes: the receivable asks again
// what was typed, 45,00 (the reopening keeps what was typed over). When the
// order was reopened before, its filter taken off and closed again (40,00;
// 5,00 to give back), the reopened receivable asks at most the 40,00 the order
// now charges.
TEST_F(WriteOffsReclosingKeeping, AChequesWrittenOffSettlementReopenedAsksWhatWasTyped) {
    struct Case {
        const char* name;
        bool reclose;
        qint64 asked;  // sound
    };
    const std::vector<Case> cases = {
        {"reopened", false, 4500},
        {"reclosed down to 40,00, then reopened", true, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeChequePre(o);
        const qint64 receivable = receivableOf(o, "CHEQUE%");
        ASSERT_GT(receivable, 0);
        alterAmount(receivable, "45,00");
        EXPECT_EQ(settle(receivable, 0, 0, "optCaixa"), "45,00");
        QString said;
        if (c.reclose) {
            reopenOrder(o);
            removeLine(o, "FILTRO");
            said = recloseInCash(o);
            EXPECT_EQ(givenBack(said), 500) << said.toStdString();
        }
        yesToAll([&] { pressOnReceivable(receivable, {}); });
        EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
        EXPECT_EQ(openOf(o), c.asked) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace reclosing_keeping

namespace other_side {

class WriteOffsOtherSide : public OtherSideSteps {};

// A booklet of two (65,00: 32,50 each): the first instalment settled into
// the cash book, the second settled in part for 20,00 into the cash book
// (12,50 left due), that 20,00 cash row then deleted by hand in the cash book
// window; the order reopened, its filter taken off and closed again (40,00).
// The books hold 32,50: the 20,00 taken out never came in, so the remainder
// is lowered only by what the order no longer charges (to 7,50), nothing is
// given back, and what the books hold plus what is still asked is 40,00.
TEST_F(WriteOffsOtherSide, APartSettlementDeletedByHandIsNotForgivenAtALowerReclosing) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
    const qint64 o = order65();
    closeBooklet(o, 2);
    settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa");
    settle(receivableOf(o, "CARN%-02"), 2000, 0, "optCaixa");
    EXPECT_EQ(inBooks(o), 5250) << rowsOf(o);
    EXPECT_EQ(openOf(o), 1250) << rowsOf(o);
    handEditCashRow(sql("SELECT MAX(Codigo) FROM Caixa"), "");
    EXPECT_EQ(inBooks(o), 3250) << rowsOf(o);

    QString asked;
    const QString said = recloseWithout(o, "FILTRO", &asked, Windows::Kept);
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_EQ(inBooks(o), 3250) << rowsOf(o);
    EXPECT_EQ(openOf(o), 750) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(inBooks(o) - givenBack(said) + openOf(o), 4000)
        << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace other_side

namespace plans_above {

class WriteOffsPlansAboveTheOrder : public PlansAboveTheOrderSteps {};

// A booklet of two with no interest ([Config] `Juros` 0): 32,50 and 32,50
// for the order of 65,00; the second instalment typed down to 30,00 in
// "Alterar" (2,50 forgiven), or settled in part into the cash book (20,00)
// and its remainder of 12,50 deleted in Contas a Receber (12,50 forgiven).
// The order reopened with 50,00 of service added and closed in cash (50,00
// in), then reopened with that line taken off and closed again in cash.
// The order is back to the items the booklet was made for, and to what the
// client was asked for them: 62,50 or 52,50, what was forgiven staying
// forgiven, as it does when the order is closed again unchanged
// (AnInstalmentTypedOverThenHigherThenUnchangedTwice). The 50,00 the line
// brought is given back or left to pay the booklet: what came in, less
// what is given back, plus what the booklet still asks is 62,50 or 52,50.
// It failed before: the closing that took the line off lowered the booklet
// by 47,50 and gave back nothing, or lowered it by 32,50 and gave back
// 5,00: it counted what was forgiven against the 50,00 the order came down
// by, though the order charged no less than when the booklet was made, and
// ended the order at 65,00 either way, the client asked again what the
// workshop had let go, for adding a line and taking it off.
// At the plan's 3% (66,95: 33,48 and 33,47) the same: the second typed down
// by 2,50 to 30,97, or settled 20,00 in part and its remainder of 13,47
// deleted, the order ends at the booklet as typed, 64,45 or 53,48 (it
// ended at 66,88 or 66,95 before).
TEST_F(WriteOffsPlansAboveTheOrder, AWriteOffStaysAfterALineIsAddedAndTakenOffAgain) {
    struct Case {
        const char* name;
        const char* rate;
        qint64 booklet;
        const char* typed;  // nullptr: settled 20,00 in part, the remainder deleted
        qint64 price;
    };
    const std::vector<Case> cases = {
        {"typed down to 30,00", "0", 6500, "30,00", 6250},
        {"settled 20,00 in part, the remainder deleted", "0", 6500, nullptr, 5250},
        {"at 3%, typed down to 30,97", "0,03", 6695, "30,97", 6445},
        {"at 3%, settled 20,00 in part, the remainder deleted", "0,03", 6695, nullptr, 5348},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteIni("Config", "Juros", c.rate));
        const qint64 o = order65();
        closeBooklet(o, 2);
        ASSERT_EQ(openOf(o), c.booklet) << rowsOf(o);
        const qint64 second = receivableOf(o, "CARN%-02");
        if (!c.typed) {
            const qint64 last = sql("SELECT MAX(Codigo) FROM ContasReceber");
            settle(second, 2000, 0, "optCaixa");
            const qint64 rest =
                sql("SELECT MAX(Codigo) FROM ContasReceber WHERE Codigo > ?", {last});
            ASSERT_GT(rest, 0) << rowsOf(o);
            auto* f = accounts();
            ListView* l = f->list(Table::Receber);
            l->setSelectedIndex(listRowOf(l, rest));
            boxes_.answer(MsgResult::Yes);  // "Excluir o Registro Selecionado"
            QTest::mouseClick(ctl<QPushButton>(f, "btnExcluir"), Qt::LeftButton);
            Forms::discardAll();
            ASSERT_EQ(sql("SELECT COUNT(*) FROM ContasReceber WHERE Codigo = ?", {rest}), 0);
        } else {
            alterAmount(second, c.typed);
        }
        const qint64 in = inBooks(o);
        ASSERT_EQ(in + openOf(o), c.price) << rowsOf(o);

        reopenOrder(o);
        addLine(o, "REGULAGEM", "50,00");
        QString asked;
        QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "50,00") << said.toStdString();
        EXPECT_EQ(accounted(o, said), c.price + 5000) << said.toStdString() << "\n" << rowsOf(o);

        reopenOrder(o);
        removeLine(o, "REGULAGEM");
        said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString();
        EXPECT_EQ(inBooks(o), in + 5000) << rowsOf(o);
        EXPECT_EQ(accounted(o, said), c.price) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace plans_above

namespace typed_up {

class WriteOffsTypedUpAndReclosed : public TypedUpAndReclosedSteps {};

// A booklet of two (32,50 each), 20,00 of the first settled into the cash
// book (12,50 left in a remainder), the filter taken off (40,00: the second
// falls to 7,50), and then the remainder deleted by hand: 12,50 let go. Then
// the order closed again as it stands (7,50 still asked, nothing more), with
// a line of 25,00 put back (25,00 asked whole), or with the labour taken off
// too (nothing charged: 20,00 given back and the second cut to nothing); or
// first the part settled reopened with its reversal (it asks its 20,00
// again, the 12,50 let go staying let go) and the line put back.
TEST_F(WriteOffsTypedUpAndReclosed, ARemainderDeletedAfterALowerReclosingStaysLetGo) {
    struct Case {
        const char* name;
        bool reversed;
        const char* off;   // a line taken off, or
        const char* back;  // a line of 25,00 put back; neither: closed again as it stands
        qint64 asked, price, back25;
    };
    const Case cases[] = {
        {"closed again as it stands", false, nullptr, nullptr, 0, 2750, 0},
        {"a line put back", false, nullptr, "LAVAGEM", 2500, 5250, 0},
        {"the labour taken off", false, "MAO DE OBRA", nullptr, 0, 0, 2000},
        {"the part reversed, a line put back", true, nullptr, "LAVAGEM", 2500, 5250, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 first = receivableOf(o, "CARN%-01");
        settle(first, 2000, 0, "optCaixa");
        const qint64 rest = remainderOf(o);
        ASSERT_EQ(amountOf(rest), 1250) << rowsOf(o);
        const QString lowered = recloseWithout(o, "FILTRO");
        ASSERT_EQ(price(o, lowered), 4000) << lowered.toStdString() << "\n" << rowsOf(o);
        ASSERT_NO_FATAL_FAILURE(deleteReceivable(rest));
        ASSERT_EQ(amountOf(rest), -1);
        ASSERT_EQ(price(o, {}), 2750) << rowsOf(o);
        if (c.reversed) {
            reopenWithReversal(first);
            EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
            EXPECT_EQ(amountOf(first), 2000) << rowsOf(o);
            EXPECT_EQ(openOf(o), 2750) << rowsOf(o);
        }
        QString asked, said;
        if (c.off) {
            said = recloseWithout(o, QString::fromLatin1(c.off), &asked);
        } else if (c.back) {
            said = recloseWithLine(o, QString::fromLatin1(c.back), "25,00", &asked);
        } else {
            reopenOrder(o);
            said = recloseInCash(o, &asked);
        }
        EXPECT_EQ(asked, PtBr::formatUnits(c.asked, 2)) << said.toStdString();
        EXPECT_EQ(givenBack(said), c.back25) << said.toStdString();
        EXPECT_EQ(price(o, said), c.price) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        Forms::discardAll();
        boxes_.clear();
    }
}

}  // namespace typed_up

namespace line_on_and_off {

class WriteOffsLineOnAndOff : public LineOnAndOffSteps {};

// A guard on a new data file: the booklet of 65,00 with 2,50 written off on
// its second instalment, a line of 50,00 added and paid in cash, then taken
// off again. The 50,00 excess is the cash's; the 2,50 stays forgiven: the
// open instalment (32,50) falls to nothing and 17,50 is to be given back,
// 62,50 in all.
TEST_F(WriteOffsLineOnAndOff, AWriteOffStaysForgivenAfterALinePaidAndTakenOffAgain) {
    const qint64 o = order65();
    const QString said = writeOffThenALineOnAndOff(o, false);
    EXPECT_EQ(givenBack(said), 1750) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(accounted(o, said), 6250) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// The same story on a file of the release before this one: the booklet
// and its write-off were made before the closing's total was kept, so its
// payments' TotalFechamento is Null; the line's closing is this release's
// and keeps 115,00.
// As on a new file: what the booklet was made for is known all the same,
// the closing of the line charged 115,00 and settled 50,00 of it, so the
// order stood at 65,00 before it; the 50,00 excess is the cash's and the
// 2,50 stays forgiven: 17,50 to give back, the client pays 62,50.
// The program took a write-off whose closing total is Null off the excess
// as far as the excess went (Payments::writeOffs, "no bound but the
// excess"): the open instalment fell to nothing and it said 15,00 was to be
// given back, keeping 2,50 of the cash the client paid for a line no longer
// there: the client paid 65,00, the write-off taken back.
TEST_F(WriteOffsLineOnAndOff, AWriteOffOfAPaymentWrittenBeforeTheTotalWasKeptStaysForgiven) {
    const qint64 o = order65();
    const QString said = writeOffThenALineOnAndOff(o, true);
    EXPECT_EQ(givenBack(said), 1750) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(accounted(o, said), 6250) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// The booklet of 65,00 with 2,50 written off on its second instalment
// (62,50 to pay). Closed again step by step in cash: the filter taken off
// (40,00: 25,00 below the booklet's 65,00, so the 2,50 comes off the excess
// and the client pays 40,00); a new filter of 25,00 put on (65,00: back at
// the booklet's total, the 2,50 forgiven again, 62,50); taken off again
// (40,00); a line of 10,00 put on (50,00: 15,00 below the booklet's 65,00,
// room for the 2,50, so 50,00). Each step's price is the order's at that
// total whatever came before: what came in, less what is given back, plus
// what is asked. (The same with a cheque let go in the place of the
// instalment does not hold: the cheque's known fault below.)
TEST_F(WriteOffsLineOnAndOff, AWriteOffTakenByALowerReclosingIsNoPaymentForALineAddedAfter) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 second = receivableOf(o, "CARN%-02");
    alterAmount(second, "30,00");
    settle(second, 0, 0, "optCaixa");
    ASSERT_EQ(inBooks(o), 3000) << rowsOf(o);
    struct Step {
        const char* off;
        const char* on;
        const char* amount;
        qint64 price;
    };
    const Step steps[] = {{"FILTRO", nullptr, nullptr, 4000},
                          {nullptr, "FILTRO NOVO", "25,00", 6250},
                          {"FILTRO NOVO", nullptr, nullptr, 4000},
                          {nullptr, "REGULAGEM", "10,00", 5000}};
    int n = 0;
    for (const Step& st : steps) {
        SCOPED_TRACE(++n);
        boxes_.clear();
        const QString said = reclose(o, [&] {
            if (st.off) removeLine(o, QString::fromLatin1(st.off));
            if (st.on) addLine(o, QString::fromLatin1(st.on), QString::fromLatin1(st.amount));
        });
        EXPECT_EQ(accounted(o, said), st.price) << said.toStdString() << "\n" << rowsOf(o);
    }
    EXPECT_EQ(brokenChains(), QStringList());
}
// The guard's story on a new data file (the price 62,50: 80,00 came in,
// 17,50 to give back, the 2,50 written off forgiven), then the settlement of
// the instalment typed down (30,00) reopened in Contas a Receber with its
// reversal answered Sim (30,00 out of the cash book), and settled again.
// 50,00 is held for a price of 62,50, so the reopened instalment asks
// 12,50, and settled the books hold the order's 62,50 with nothing to give
// back. (The closing's money to give back counts the 2,50 forgiven,
// Payments::toGiveBack: what a reopened payment still asks counts it alike,
// or something stays asked while money is given back.)
// The instalment asked 15,00 (Payments::stillAsks priced the order with
// Payments::priceOf alone, the write-off left forgiven counted in it):
// settled, the books held 65,00 for the price of 62,50, the 2,50 let go
// asked again. Taking the forgiven part off in stillAsks alone left a cheque
// typed back down after a lower reclosing raising the others back too little
// (ChequesAtReclosingTest's AChequeTypedUpAndBackDown…): mid-way through that raise-back what
// the payments settle still stands lowered, so the write-off the cheque
// gives up again reads as forgiven. The reopened payment now asks the price
// less what stays forgiven; the raise-back reads the price alone.
TEST_F(WriteOffsLineOnAndOff, ASettlementReversedAfterALineOnAndOffAsksNoForgivenWriteOff) {
    const qint64 o = order65();
    const QString said = writeOffThenALineOnAndOff(o, false);
    ASSERT_EQ(accounted(o, said), 6250) << said.toStdString() << "\n" << rowsOf(o);
    const qint64 second = receivableOf(o, "CARN%-02");
    boxes_.clear();
    yesToAll([&] { pressOnReceivable(second, {}); });
    ASSERT_EQ(inBooks(o), 5000) << boxes_.texts().join(" | ").toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(openOf(o), 1250) << boxes_.texts().join(" | ").toStdString() << "\n" << rowsOf(o);
    boxes_.clear();
    yesToAll([&] { settle(second, 0, 0, "optCaixa"); });
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(inBooks(o), 6250) << boxes_.texts().join(" | ").toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace line_on_and_off

namespace cheque_typed_back_up {

class WriteOffsChequeTypedBackUp : public ChequeTypedBackUpSteps {};

// The order of 119,40 closed on a cheque of 119,40 or a booklet of two of
// 59,70; the cheque (or the first instalment) typed down by 45,37 and
// settled: 74,03 came in, 45,37 written off. Reopened, the alignment (one of
// the lines that closing charged for) taken off and a 60,00 line added in
// the same reopening, and closed again: the order charges 129,40.
// What is sound: the lines the written-off payment's closing charged for
// fell by 50,00, room for the whole 45,37, so that write-off is taken, as
// the alignment taken off alone and closed again takes it (4,63 to give
// back, WriteOffLines). The reclosing asks 55,37: 74,03 + 55,37 = 129,40.
// What the program does: the reclosing asks the order's total less what the
// earlier payments settle (119,40, the written-off 45,37 among it), and
// Payments::writeOffs takes a write-off only off an excess of what they
// settle over the new total, of which there is none when the reclosing
// charges more: it asks 10,00 and the 45,37 stays forgiven, the order ending
// at 84,03 for 129,40 of lines.
// Still open: taking a write-off as far as its lines fell beyond the excess
// (asking the rest again) makes this hold, but then a later reclosing asks
// again a write-off that a lower reclosing took, once a line is put back in
// a reopening after it, which these hold sound:
// AWriteOffStaysWrittenOffWhenTheItemComesBack (the client pays 100,00 for
// 80,00, and 80,00 for 30,00),
// AWriteOffTakenByALowerReclosingIsNoPaymentForALineAddedAfter (65,00 for
// 62,50), AnItemPutBackAfterATypedDownReclosingAsksWhatTheWriteOffLeft
// (50,00 asked for 30,00) and
// AWriteOffKeptAtALowerReclosingIsAlikeForABookletAndASale (20,00 asked for
// 0,00). A reclosing that asks nothing writes no payment, so this story and
// theirs leave the same rows: telling them apart needs the lines each
// closing charged for (its highest line, its total) kept on the order.
// Known fault R83: a line swapped for a dearer one in one reopening is paid by the write-off.
TEST_F(WriteOffsChequeTypedBackUp, DISABLED_ALineTakenOffAndADearerOneAddedTogetherTakeTheWriteOff) {
    enum class Paid { Cheque, Booklet };
    struct Case {
        const char* name;
        Paid first;
    };
    const std::vector<Case> cases = {{"a cheque", Paid::Cheque}, {"a booklet", Paid::Booklet}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order11940();
        if (c.first == Paid::Cheque) {
            ASSERT_NO_FATAL_FAILURE(closeChequePre(o, "119,40", "601"));
            const qint64 cheque = chequeOf(o);
            ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, "74,03"));
            settle(receivableOf(o, "%"), 0, 0, "optCaixa");
        } else {
            closeBooklet(o, 2);
            const qint64 first = receivableOf(o, "CARN%-01");
            alterAmount(first, "14,33");
            settle(first, 0, 0, "optCaixa");
            settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa");
        }
        ASSERT_EQ(openOf(o), 0) << rowsOf(o);
        ASSERT_EQ(inBooks(o), 7403) << rowsOf(o);
        boxes_.clear();

        reopenOrder(o);
        removeLine(o, "ALINHAMENTO");
        addLine(o, "REGULAGEM", "60,00");
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "55,37") << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(accounted(o, said), 12940) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// The same two changes closed one after the other, on the booklet of two of
// 59,70 whose first instalment was typed down to 14,33 and both settled
// (74,03 in, 45,37 written off): the alignment taken off and closed again in
// cash (the write-off's lines fell by 50,00, so the whole 45,37 comes off
// the 50,00 excess and 4,63 is to be given back: this holds), then the 60,00
// line added and closed again in cash.
// What is sound: the order charged 69,40 and 74,03 - 4,63 paid it; the line
// adds 60,00, so the second reclosing asks 60,00 and the order ends at
// 129,40 (74,03 - 4,63 + 60,00).
// What the program does: the booklet's payments still read as settling the
// 119,40 their closing charged (Pagamentos.ValorOS: nothing was open for the
// lowering to cut, so nothing brought it down), the 45,37 the first
// reclosing took off its excess among it, so the second reclosing asks
// 10,00 (129,40 - 119,40): 79,40 for an order of 129,40. The write-off is
// counted as payment for the new line (even with the 4,63 taken as still
// held, the line would ask 55,37, not 10,00). (The line put on and off in
// AWriteOffTakenByALowerReclosingIsNoPaymentForALineAddedAfter holds only
// because its booklet still had an instalment open to cut; this is the
// cheque's known fault below, on a booklet all
// settled.)
// (The same shape with the line taken off put back, a filter of 25,00 for
// one of 25,00, asks nothing and counts what was said to be given back as
// still held: AWriteOffKeptAtALowerReclosingIsAlike-
// ForABookletAndASale. Lowering, at the first reclosing, what the
// written-off instalment's payment settles by the 45,37 taken makes this
// ask 55,37, not 60,00, and breaks that test: the later reclosing has to
// tell a line put back from another one added.)
// Known fault R82: a line added after a lower reclosing took a settled booklet's write-off is paid by it.
TEST_F(WriteOffsChequeTypedBackUp,
       DISABLED_ALineAddedAfterALowerReclosingThatTookASettledBookletsWriteOffIsCharged) {
    const qint64 o = order11940();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    alterAmount(first, "14,33");
    settle(first, 0, 0, "optCaixa");
    settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa");
    ASSERT_EQ(inBooks(o), 7403) << rowsOf(o);
    ASSERT_EQ(openOf(o), 0) << rowsOf(o);
    boxes_.clear();
    const QString off = recloseWithout(o, "ALINHAMENTO");
    ASSERT_EQ(givenBack(off), 463) << off.toStdString() << "\n" << rowsOf(o);
    ASSERT_EQ(accounted(o, off), 6940) << off.toStdString() << "\n" << rowsOf(o);
    boxes_.clear();
    QString asked;
    const QString on = recloseWithLine(o, "REGULAGEM", "60,00", &asked);
    EXPECT_EQ(asked, "60,00") << on.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(inBooks(o) - givenBack(off) + openOf(o), 12940) << on.toStdString() << "\n"
                                                              << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace cheque_typed_back_up

namespace cheque_typed_over {

class WriteOffsChequeTypedOver : public ChequeTypedOverSteps {};

// The same story, then the order reopened once more, a line of 10,00 added
// and closed again in cash; then the cheque cleared (it brings nothing: its
// receivable was settled) and the sale marked paid.
// What is sound: the order charges 75,00: 75,00 is still 70,00 below the
// 145,00 the cheque's closing charged, room for the 43,20 the cheque let go,
// which the lower reclosing took off its excess; so the reclosing asks the
// 10,00 of the line (the sale lowered to 38,20 at 75,00 from the start
// would be the same price), and the books end at 75,00 once the cheque is
// cleared and the sale marked.
// What the program does: the cheque's payment still reads as settling its
// 80,00 (Pagamentos.ValorOS), 43,20 of it let go, so the order reads as
// settling 108,20; the reclosing at 75,00 takes it for one lower still,
// asks nothing ("ainda têm R$ 28,20 em aberto") and the line of 10,00 is
// never charged: 65,00 for an order of 75,00. (Nothing here is the
// cheque's own: a booklet's instalment let go in the same way asks 0,00 as
// well, ABookletsWriteOffTakenByALowerReclosingLeavesALineAddedAfterCharged
// below; AWriteOffTakenByALowerReclosingIsNoPaymentForA-
// LineAddedAfter holds because its excess there is never below the
// write-off. The reclosing takes of a write-off no more than its excess,
// Payments::writeOffs, and asks the order's total less what the payments
// settle, the write-off in.)
// (Lowering, at the lower reclosing, what the written-off payment settles by
// the part taken makes the booklet's case below ask its 10,00 (a cheque's
// payment kept apart: its charge is what tells a cheque typed back up, as
// in AChequeTypedUpAndBackDown… above), but asks the written-off part
// again when the item taken off is put back instead, which
// AWriteOffStaysWrittenOffWhenTheItemComesBack,
// AnItemPutBackAfterATypedDownReclosingAsksWhatTheWriteOffLeft and
// AWriteOffKeptAtALowerReclosingIsAlikeForABookletAndASale
// hold it must not: what the lower reclosing writes cannot tell the two
// apart; the reclosing that charges more can.)
// Known fault R81: a line added after a lower reclosing took a cheque's write-off is paid by it.
TEST_F(WriteOffsChequeTypedOver, DISABLED_ALineAddedAfterALowerReclosingThatTookAChequesWriteOffIsCharged) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(chequeLetGoThenLowerReclosing(o));
    const qint64 cheque = chequeOf(o);
    reopenOrder(o);
    addLine(o, "REGULAGEM NOVA", "10,00");
    QString asked;
    const QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "10,00") << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(accounted(o, said), 7500) << said.toStdString() << "\n" << rowsOf(o);
    boxes_.clear();
    yesToAll([&] { pressOnCheque(cheque, {}); });
    yesToAll([&] { pressOnSale(saleOf(o), {}); });
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(inBooks(o) - givenBack(said), 7500) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// The same story with a booklet of one instalment in the place of the
// cheque: the order of 65,00 sold on the client's account; reopened, a line
// of 80,00 added and closed on the booklet; its instalment typed down to
// 36,80 in Contas a Receber and settled into the cash book; the line taken
// off and the order closed again in cash (the sale lowered to 28,20); then
// reopened, a line of 10,00 added and closed again in cash.
// What is sound: as with the cheque, the order charges 75,00 and 65,00 came
// in or is asked: the reclosing asks the line's 10,00.
// What the program does: it asks 0,00 ("ainda têm R$ 28,20 em aberto"): the
// booklet's payment still settles its 80,00, so the order reads as settling
// 108,20, and the write-off is taken only as far as the excess of 33,20
// goes, the other 10,00 of it forgiven again.
// (Lowering, at the lower reclosing, what the written-off payment settles by
// the part taken makes this ask its 10,00, but asks the written-off part
// again when the item taken off is put back instead, which
// AWriteOffStaysWrittenOffWhenTheItemComesBack,
// AnItemPutBackAfterATypedDownReclosingAsksWhatTheWriteOffLeft and
// AWriteOffKeptAtALowerReclosingIsAlikeForABookletAndASale
// hold it must not: what the lower reclosing writes cannot tell the two
// apart; the reclosing that charges more can.)
// Known fault R82: a line added after a lower reclosing took a booklet's write-off is paid by it.
TEST_F(WriteOffsChequeTypedOver, DISABLED_ABookletsWriteOffTakenByALowerReclosingLeavesALineAddedAfterCharged) {
    const qint64 o = order65();
    ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
    closeOnAccount(o);
    reopenOrder(o);
    addLine(o, "REGULAGEM", "80,00");
    closeBooklet(o, 1);
    const qint64 r = sql("SELECT MAX(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT "
                         "Codigo FROM Pagamentos WHERE CodOs = ? AND Tipo = 3)",
                         {o});
    ASSERT_GT(r, 0) << rowsOf(o);
    alterAmount(r, "36,80");
    settle(r, 0, 0, "optCaixa");
    ASSERT_EQ(inBooks(o), 3680) << rowsOf(o);
    reopenOrder(o);
    removeLine(o, "REGULAGEM");
    const QString lower = recloseInCash(o);
    ASSERT_EQ(accounted(o, lower), 6500) << lower.toStdString() << "\n" << rowsOf(o);
    ASSERT_EQ(saleCents(o), 2820) << rowsOf(o);
    boxes_.clear();
    reopenOrder(o);
    addLine(o, "REGULAGEM NOVA", "10,00");
    QString asked;
    const QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "10,00") << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(accounted(o, said), 7500) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace cheque_typed_over

namespace every_plan {

class WriteOffsEveryPlan : public EveryPlanSteps {};

// The same booklet of one, typed down and left open, reclosed at 50,00 as
// above; then reopened again and its service put back: the order charges
// 100,00 once more. Never reclosed, the client would pay what the document
// was typed down to (80,00, or 30,00: the rest written off); with the 80,00
// settled before the reclosing, its 30,00 to give back pays for the service
// put back and nothing more is asked. Left open, the document asks 50,00 (or
// 30,00), so the closing should ask 30,00 (or nothing): the same 80,00 (or
// 30,00) in the end. A reclosing that counted the written-off part as lowered
// too would ask 50,00 here: the write-off taken back.
TEST_F(WriteOffsEveryPlan, AnItemPutBackAfterATypedDownReclosingAsksWhatTheWriteOffLeft) {
    struct Case {
        const char* typed;
        qint64 open;
        const char* asked;
    };
    const std::vector<Case> cases = {{"80,00", 5000, "30,00"}, {"30,00", 3000, "0,00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        fresh();
        closeBooklet(1);
        typeOver(onlyReceivable(), QString::fromLatin1(c.typed));
        reopenWithoutService();
        closeOnEarlierPayments();
        ASSERT_EQ(stillAsked(), c.open);
        reopenOrder();
        item(os, servico, 1, "ALINHAMENTO", 50, "S");
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 100 WHERE Codigo = ?", {os}));
        ASSERT_TRUE(handOver(os));
        EXPECT_EQ(text("lblValor"), QString::fromLatin1(c.asked));
        Forms::discardAll();
        boxes_.clear();
    }
}

}  // namespace every_plan

namespace settle_all_open {

class WriteOffsSettleAllOpen : public SettleAllOpenSteps {};

// An order of 65,00 closed in a booklet of one or in one on-credit row of
// the custom tab (a sale on the client's account with its receivable); the
// receivable typed down to 45,00 in "Alterar" and settled into the cash book
// (20,00 written off). Reopened, its filter taken off and closed again
// (40,00): 45,00 came in, so 5,00 is to be given back, nothing asked, the
// client's account owing nothing more. Reopened again and a 25,00 filter
// put back (65,00): the write-off stays written off whatever the document,
// so both ask the same, nothing (45,00 came in, 20,00 was forgiven).
TEST_F(WriteOffsSettleAllOpen, AWriteOffKeptAtALowerReclosingIsAlikeForABookletAndASale) {
    struct Case {
        const char* name;
        bool sale;
    };
    const std::vector<Case> cases = {{"a booklet of one", false}, {"an on-credit row", true}};
    std::vector<QString> putBack;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        if (c.sale) {
            ASSERT_TRUE(handOver(o));
            typeCustom({{1, 30, "65"}});
            closeOn(Closing::TabPersonalizado, {MsgResult::Yes, MsgResult::No});
        } else {
            closeBooklet(o, 1);
        }
        const qint64 r =
            sql("SELECT MIN(Codigo) FROM ContasReceber WHERE CodPagamento IN "
                "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
                {o});
        ASSERT_GT(r, 0) << rowsOf(o);
        alterAmount(r, "45,00");
        yesToAll([&] { settle(r, 0, 0, "optCaixa"); });
        ASSERT_EQ(inBooks(o), 4500) << rowsOf(o);
        ASSERT_EQ(openOf(o), 0) << rowsOf(o);
        const qint64 owedBefore = owed();

        reopenOrder(o);
        removeLine(o, "FILTRO");
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(givenBack(said), 500) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(inBooks(o), 4500) << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(owed(), owedBefore) << rowsOf(o);

        reopenOrder(o);
        addLine(o, "FILTRO NOVO", "25,00");
        QString again;
        const QString said2 = recloseInCash(o, &again);
        putBack.push_back(again);
        EXPECT_EQ(again, "0,00") << said2.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(inBooks(o), 4500) << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << said2.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(owed(), owedBefore) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
    ASSERT_EQ(putBack.size(), 2u);
    EXPECT_EQ(putBack[0], putBack[1]);
}
// An order of 65,00 closed with [Config] Juros 0,03 in a booklet of one
// (which bears no interest) or of two (66,95); every instalment typed down in
// "Alterar" so that 50,00 is asked in all, and settled into the cash book
// (the rest written off). Reopened, its filter taken off and closed again
// (40,00; with the booklet of two's 3%, 41,20): 50,00 came in, so 10,00 or
// 8,80 is to be given back, nothing asked; a write-off is never money
// received.
TEST_F(WriteOffsSettleAllOpen, AWriteOffWithInterestThenALowerReclosingGivesBackWhatCameInAbove) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    struct Case {
        const char* name;
        int instalments;
        std::vector<const char*> typed;
        qint64 back;
    };
    const std::vector<Case> cases = {
        {"a booklet of one", 1, {"50,00"}, 1000},
        {"a booklet of two", 2, {"25,00", "25,00"}, 880},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, c.instalments);
        const qint64 price = inBooks(o) + openOf(o);
        for (size_t i = 0; i < c.typed.size(); ++i) {
            const qint64 r =
                receivableOf(o, QStringLiteral("CARN%-0%1").arg(i + 1).toLatin1().constData());
            ASSERT_GT(r, 0) << rowsOf(o);
            alterAmount(r, QString::fromLatin1(c.typed[i]));
            yesToAll([&] { settle(r, 0, 0, "optCaixa"); });
        }
        ASSERT_EQ(inBooks(o), 5000) << rowsOf(o);
        ASSERT_EQ(openOf(o), 0) << rowsOf(o);
        reopenOrder(o);
        removeLine(o, "FILTRO");
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(givenBack(said), c.back) << "price was " << price << "\n"
                                           << said.toStdString() << "\n"
                                           << rowsOf(o);
        EXPECT_EQ(inBooks(o), 5000) << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace settle_all_open

namespace typed_down_instalment {

class WriteOffsTypedDownInstalment : public TypedDownInstalmentSteps {};

// A booklet of two instalments of 32,50 (no interest) with its second
// instalment typed down to 12,50 in "Alterar" (20,00 written off) and left
// open; the order reopened, its 25,00 filter taken off and closed again
// (40,00). The write-off already asks that much less, so it comes off the
// 25,00 first: the typed-down instalment falls to 7,50 and the client pays
// the 40,00 the order now charges (the first instalment's 32,50 and 7,50),
// as a booklet of one typed down and settled is given back only what came in
// above the order (AWriteOffKeptAtALowerReclosingIsAlikeForABookletAndASale).
TEST_F(WriteOffsTypedDownInstalment, AnOpenInstalmentTypedDownTakesItsWriteOffOffALowerReclosingFirst) {
    std::string rows;
    EXPECT_EQ(paysAfterALowerReclosing({"the second typed down, open", "CARN%-02", false}, &rows),
              4000)
        << rows;
}
// The same booklet of two (32,50 each, no interest) with one instalment typed
// down to 12,50 in "Alterar" (20,00 written off): the second settled into the
// cash book before the reclosing, or the first, settled or left open; or the
// second settled in part, 12,50 into the cash book, and its remainder of 20,00
// deleted in Contas a Receber (written off alike). The
// order reopened, its filter taken off and closed again (40,00). Sound, as
// with the second typed down and left open (the test above) and as a booklet
// of one typed down and settled (given back only what came in above the
// order): the write-off comes off the 25,00 the order charges less first, and
// the client pays the 40,00 the order charges, whether the typed-down
// instalment's money had come in or not and whichever instalment it was.
// It failed before: the program lowered the other, untouched instalment by
// the whole 25,00 (to 7,50), so the client paid 20,00 (12,50 and 7,50) for
// the order of 40,00: the 20,00 written off was forgiven twice, once as the
// write-off and once in the cut. Closing's Writer::lowerOpenDocuments took a
// typed-down write-off off the excess only for an open document that it
// reached before the excess was spent (newest first): a typed-down
// instalment already settled had nothing open and was passed over, and an
// older one was reached after the newer instalment took the whole cut.
TEST_F(WriteOffsTypedDownInstalment, AWriteOffComesOffALowerReclosingOnceWhicheverInstalmentAndWhenever) {
    const std::vector<TypedDown> cases = {
        {"the second typed down and settled", "CARN%-02", true},
        {"the first typed down and settled", "CARN%-01", true},
        {"the first typed down, open", "CARN%-01", false},
        {"the second settled in part, its remainder deleted", "CARN%-02", true, true},
    };
    for (const TypedDown& c : cases) {
        SCOPED_TRACE(c.name);
        std::string rows;
        EXPECT_EQ(paysAfterALowerReclosing(c, &rows), 4000) << rows;
        boxes_.clear();
    }
}
// The same booklet of two at the plan's 3% (66,95: 33,48 and 33,47), one
// instalment typed down by 20,00 in "Alterar" (that much written off),
// settled into the cash book before the reclosing or left open; the order
// reopened, its filter taken off and closed again (40,00). The order now
// charges 40,00 with its plan's 3%, 41,20, and the client asks 46,95 less
// what the reclosing cuts: the write-off comes off the excess first, its
// share of the interest with it, so the client pays the 41,20 whichever
// instalment was typed down and whether its money had come in or not, as
// with no interest above.
// It failed before: the lowering took a write-off off the excess only where
// the payment carried no interest, so the booklet was cut by the whole
// 25,00 with its interest (25,75, or 25,97 with the first typed down and
// open) and the client paid 21,20 (20,98): the 20,00 was forgiven twice.
TEST_F(WriteOffsTypedDownInstalment, AWriteOffAtThePlansRateComesOffALowerReclosingOnce) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    struct Case {
        const char* name;
        const char* instalment;
        bool settled;
    };
    const std::vector<Case> cases = {
        {"the second typed down, open", "CARN%-02", false},
        {"the second typed down and settled", "CARN%-02", true},
        {"the first typed down, open", "CARN%-01", false},
        {"the first typed down and settled", "CARN%-01", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        ASSERT_EQ(openOf(o), 6695) << rowsOf(o);
        const qint64 typed = receivableOf(o, c.instalment);
        ASSERT_GT(typed, 0) << rowsOf(o);
        const qint64 was = sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?",
                               {typed});
        const qint64 down = was - 2000;
        alterAmount(typed, QStringLiteral("%1,%2")
                               .arg(down / 100)
                               .arg(down % 100, 2, 10, QLatin1Char('0')));
        if (c.settled) yesToAll([&] { settle(typed, 0, 0, "optCaixa"); });
        ASSERT_EQ(inBooks(o), c.settled ? down : 0) << rowsOf(o);
        ASSERT_EQ(inBooks(o) + openOf(o), 4695) << rowsOf(o);

        reopenOrder(o);
        removeLine(o, "FILTRO");
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(inBooks(o), c.settled ? down : 0) << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o) - givenBack(said), 4120)
            << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace typed_down_instalment

namespace acted_meanwhile {

class WriteOffsActedMeanwhile : public ActedMeanwhileSteps {};

// The booklet's first instalment settled into the Livro Caixa (32,50 in)
// and deleted with "Excluir" in Contas a Receber, paid as it stands or
// first reopened without its reversal. Its money paid it: the deletion
// forgives nothing, so the 32,50 still counts as money received. The order
// closed again without the filter (40,00): the second falls to 7,50 and
// nothing is given back; without the labour (25,00): the second falls to
// nothing and 7,50 is given back. A line of 10,00 put back after is asked
// whole. (A write-off counted as money received would leave the client
// owing 32,50 less, or a line put back paid by money never in.)
TEST_F(WriteOffsActedMeanwhile, AnInstalmentDeletedWithItsMoneyInForgivesNothing) {
    struct Case {
        const char* name;
        bool reopened;
        const char* off;
        qint64 back, open, price;
    };
    const Case cases[] = {
        {"paid, the filter off", false, "FILTRO", 0, 750, 4000},
        {"paid, the labour off", false, "MAO DE OBRA", 750, 0, 2500},
        {"reopened, the filter off", true, "FILTRO", 0, 750, 4000},
        {"reopened, the labour off", true, "MAO DE OBRA", 750, 0, 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 first = receivableOf(o, "CARN%-01");
        settle(first, 0, 0, "optCaixa");
        if (c.reopened) pressOnReceivable(first, {MsgResult::Yes, MsgResult::No});
        ASSERT_NO_FATAL_FAILURE(deleteReceivable(first));
        ASSERT_EQ(sql("SELECT COUNT(*) FROM ContasReceber WHERE Codigo = ?", {first}), 0);
        ASSERT_EQ(inBooks(o), 3250) << rowsOf(o);
        QString said = recloseWithout(o, QString::fromLatin1(c.off));
        EXPECT_EQ(givenBack(said), c.back) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(openOf(o), c.open) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(accounted(o, said), c.price) << said.toStdString() << "\n" << rowsOf(o);
        said = recloseWithLine(o, "LAVAGEM", "10,00");
        EXPECT_EQ(accounted(o, said), c.price + 1000) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        Forms::discardAll();
        boxes_.clear();
    }
}

}  // namespace acted_meanwhile

// A write-off against the lines its closing charged for, worked at the
// counter through the real windows. An order of 119,40 (a 25,00 filter,
// 44,40 of labour and a 50,00 alignment) closed on a post-dated cheque or a
// booklet of two; the cheque typed down in Relação de Cheques, or the first
// instalment typed down in Contas a Receber, to 45,37 below what the
// closing wrote, and settled (the workshop let the 45,37 go). Reopened, a
// 34,00 line added and closed again (a second cheque, or cash). Reopened
// once more, a line taken off and closed again in cash: the write-off comes
// off the reclosing's excess only as far as the lines its closing charged
// for fell, whatever was added since. After each reclosing the books and the
// open documents are read back with plain SQL: what came in, less what the
// closing says to give back, plus what is still asked is what the order
// charges less what stays written off (with the interest its plan still
// carries).
namespace write_off_lines {

namespace {

class WriteOffLines : public CounterOrder {
  protected:
    // An open order of 119,40: a filter of 25,00, 44,40 of labour and a
    // 50,00 alignment.
    qint64 order11940() {
        const qint64 o = order(silva, gol);
        item(o, filtro, 1, "FILTRO", 25, "P");
        item(o, servico, 1, "MAO DE OBRA", 44.40, "S");
        item(o, servico, 1, "ALINHAMENTO", 50, "S");
        EXPECT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 119.40 WHERE Codigo = ?", {o}));
        return o;
    }
    // One post-dated cheque ("Cheque Pré") of `amount`, due in a month,
    // every question Sim but the print offer.
    void closeChequePre(qint64 o, const QString& amount, const QString& number) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabChequePre);
        type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
        typeAndLeave(edit("txtConta_1"), "12345");
        typeAndLeave(edit("txtNumCheque_1"), number);
        typeAndLeave(edit("txtValor_1"), amount);
        type(edit("txtData_1"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
        yesToAll([&] { click(button("btnFechar_1")); });
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    qint64 lastLine(qint64 o) {
        return sql("SELECT IFNULL(MAX(Codigo), 0) FROM OSPecas WHERE CodOS = ?", {o});
    }
    // The highest line code each payment of the order recorded, by payment.
    QStringList marks(qint64 o) {
        return rows("Pagamentos", "Codigo, ItemFechamento", QStringLiteral("CodOs = %1").arg(o));
    }

    enum class Paid { Cheque, Booklet };
    struct Story {
        const char* name;
        const char* rate;     // [Config] Juros
        Paid first;           // the first closing's document
        const char* typed;    // what the cheque or the first instalment is typed down to
        const char* removed;  // the line taken off at the last reclosing
        bool unmarked;        // the file made one whose payments recorded no lines
        qint64 back;          // what the last reclosing says to give back
        qint64 price;         // what the order then charges, less what stays written off
    };

    // The story of one case, up to and with the last reclosing; the
    // figures held against the case's.
    void tell(const Story& c) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteIni("Config", "Juros", c.rate));
        const qint64 o = order11940();
        const qint64 firstLines = lastLine(o);
        if (c.first == Paid::Cheque) {
            ASSERT_NO_FATAL_FAILURE(closeChequePre(o, "119,40", "601"));
        } else {
            closeBooklet(o, 2);
        }
        // Each payment of the closing records the order's highest line code.
        const QStringList firstMarks = marks(o);
        ASSERT_EQ(firstMarks.size(), c.first == Paid::Cheque ? 1 : 2) << rowsOf(o);
        for (const QString& m : firstMarks)
            EXPECT_TRUE(m.endsWith(QStringLiteral("|%1").arg(firstLines))) << m.toStdString();

        // The first document typed down and settled: the rest written off.
        if (c.first == Paid::Cheque) {
            const qint64 cheque = sql("SELECT MIN(Codigo) FROM Cheques WHERE CodOs = ?", {o});
            ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, c.typed, ChequeQuestions::Scripted));
            settle(receivableOf(o, "%"), 0, 0, "optCaixa");
        } else {
            const qint64 first = receivableOf(o, "CARN%-01");
            alterAmount(first, c.typed);
            settle(first, 0, 0, "optCaixa");
            settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa");
        }
        ASSERT_EQ(openOf(o), 0) << rowsOf(o);
        const qint64 firstIn = inBooks(o);

        // A 34,00 line added and paid.
        reopenOrder(o);
        addLine(o, "REGULAGEM", "34,00");
        const qint64 secondLines = lastLine(o);
        ASSERT_GT(secondLines, firstLines);
        if (c.first == Paid::Cheque) {
            ASSERT_NO_FATAL_FAILURE(closeChequePre(o, "34,00", "602"));
        } else {
            QString asked;
            recloseInCash(o, &asked);
            ASSERT_EQ(asked, "34,00");
        }
        const QStringList recorded = marks(o);
        ASSERT_EQ(recorded.size(), c.first == Paid::Cheque ? 2 : 3) << rowsOf(o);
        EXPECT_TRUE(recorded.back().endsWith(QStringLiteral("|%1").arg(secondLines)))
            << recorded.join(" / ").toStdString();

        if (c.unmarked) {
            // A file of the release before the lines were kept: the column
            // dropped, and the start-up's schema step adds it back, Null.
            ASSERT_TRUE(db().exec("ALTER TABLE Pagamentos DROP COLUMN ItemFechamento"))
                << db().lastError().toStdString();
            CriarDB(db());
            ASSERT_EQ(sql("SELECT COUNT(*) FROM Pagamentos WHERE ItemFechamento IS NOT NULL"), 0);
        }

        // A line taken off and closed again in cash.
        reopenOrder(o);
        removeLine(o, c.removed);
        const QString said = recloseInCash(o);
        EXPECT_EQ(givenBack(said), c.back) << said.toStdString() << "\n" << rowsOf(o, true);
        EXPECT_EQ(accounted(o, said), c.price) << said.toStdString() << "\n" << rowsOf(o, true);
        // Nothing more came in at the last reclosing: the cheque of 34,00
        // still held, or the cash of the second closing in the books.
        EXPECT_EQ(inBooks(o), firstIn + (c.first == Paid::Cheque ? 0 : 3400)) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
};

// At the windows: the alignment, one of the
// lines the written-off cheque paid for, taken off after the 34,00 line was
// added and paid. The cheque's lines fell by 50,00, so its whole write-off
// of 45,37 comes off the excess: 4,63 to give back, the order charging
// 103,40 (108,03 came in). At 3% the booklet's 122,98 (61,49 each) with its
// first instalment typed down to 16,12: 111,61 came in, the order charges
// 103,40 with its plan's interest on what the booklet still finances
// (3,58 on 119,40: 3,10), so 5,11. (The write-off came off only as far as
// the order's whole total fell below 119,40, 16,00, the 34,00 line counted
// as the cheque's: 34,00 to give back, 29,37 of the write-off kept.)
TEST_F(WriteOffLines, AnOriginalLineTakenOffTakesTheWriteOffWhateverWasAddedSince) {
    const std::vector<Story> stories = {
        {"cheques", "0", Paid::Cheque, "74,03", "ALINHAMENTO", false, 463, 10340},
        {"a booklet", "0", Paid::Booklet, "14,33", "ALINHAMENTO", false, 463, 10340},
        {"a booklet at 3%", "0,03", Paid::Booklet, "16,12", "ALINHAMENTO", false, 511, 10650},
        // The filter, 25,00 of the cheque's lines, taken off: the write-off
        // comes off by 25,00 and 20,37 of it stays. 108,03 came in for an
        // order of 128,40: nothing to give back, nothing asked. (It came off
        // by nothing, the order's whole total above 119,40: 25,00 to give
        // back.)
        {"cheques, the filter taken off", "0", Paid::Cheque, "74,03", "FILTRO", false, 0, 10803},
    };
    for (const Story& c : stories) ASSERT_NO_FATAL_FAILURE(tell(c));
}

// The line added after the write-off, paid and taken off again: the lines
// the cheque paid for did not fall, so the write-off stays written off and
// the 34,00 paid for the line goes back (the order charges 119,40 less the
// 45,37 let go).
TEST_F(WriteOffLines, ALineAddedAndTakenOffAgainLeavesTheWriteOff) {
    const std::vector<Story> stories = {
        {"cheques", "0", Paid::Cheque, "74,03", "REGULAGEM", false, 3400, 7403},
        {"a booklet", "0", Paid::Booklet, "14,33", "REGULAGEM", false, 3400, 7403},
    };
    for (const Story& c : stories) ASSERT_NO_FATAL_FAILURE(tell(c));
}

// A file whose payments recorded no lines (written before they were kept):
// the write-off comes off only as far as the order's whole total fell below
// what its closing charged, 16,00 of it, as before: 34,00 to give back.
TEST_F(WriteOffLines, PaymentsThatRecordedNoLinesKeepTheOrdersWholeTotal) {
    const std::vector<Story> stories = {
        {"cheques", "0", Paid::Cheque, "74,03", "ALINHAMENTO", true, 3400, 7403},
        {"a booklet", "0", Paid::Booklet, "14,33", "ALINHAMENTO", true, 3400, 7403},
    };
    for (const Story& c : stories) ASSERT_NO_FATAL_FAILURE(tell(c));
}

}  // namespace

}  // namespace write_off_lines

// A booklet instalment typed down by hand (a write-off) beside a line paid
// later with a post-dated cheque; the other instalment settled, the later
// line taken off again and the order closed for less, then that settlement
// reversed. The booklet's own lines charge what they did, so its write-off
// stays forgiven: the reopened instalment asks the price less it and less
// the cheque, and what it lets go of is money the order's payments settled
// above the order, which bears no interest. Every step goes through the real
// windows; each figure is read back from the data file with plain SQL, in
// cents, against the workshop's own arithmetic.
namespace beside_a_forgiven_write_off {

namespace {

class ReversalBesideAForgivenWriteOff : public CounterPlans {
  protected:
    // The order's receivables, oldest first.
    std::vector<qint64> receivablesOf(qint64 o) {
        std::vector<qint64> out;
        for (const QVariantList& r :
             db().rows("SELECT Codigo FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo "
                       "FROM Pagamentos WHERE CodOs = ?) ORDER BY Codigo",
                       {o}))
            out.push_back(r[0].toLongLong());
        return out;
    }
    qint64 amountOf(qint64 receivable) {
        return sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {receivable});
    }
    // What the order's payments say they settle of it, and the interest the
    // receivable's payment carries.
    qint64 settledOf(qint64 o) {
        return sql("SELECT IFNULL(SUM(ROUND(ValorOS * 100)), 0) FROM Pagamentos WHERE CodOs = ?",
                   {o});
    }
    qint64 interestOn(qint64 receivable) {
        return sql(
            "SELECT ROUND(IFNULL(Juros, 0) * 100) FROM Pagamentos WHERE Codigo = (SELECT "
            "CodPagamento FROM ContasReceber WHERE Codigo = ?)",
            {receivable});
    }
};

}  // namespace

// 65,00 in a booklet of two at 3%: 66,95, instalments of 33,48 and 33,47
// (0,98 and 0,97 of interest, each settling 32,50 of the order). The first
// typed down to 23,48 in "Alterar": 10,00 written off. A line of 30,00
// added and paid with a post-dated cheque of 30,00; the second instalment
// settled into the cash book (33,47). The line taken off and the order
// closed again at 65,00: the booklet's own lines charge as before, so its
// 10,00 stays forgiven, and the first instalment is cut to nothing, 0,29 of
// interest left on it (the forgiven part's share): it settles 9,71 of the
// order. The payments then settle 9,71 + 32,50 + 30,00 = 72,21 for an order
// of 65,00, 7,21 above it.
// The settlement reversed (33,47 out of the cash book): the reopened
// instalment lets go of those 7,21 (33,47 - 7,21 = 26,26), which were
// settled above the order and bear no interest: it keeps its 0,97 and
// settles 32,50 - 7,21 = 25,29, so the payments settle the order's 65,00
// again and a line of 20,00 added afterwards is asked whole. Once the 7,21
// took 0,21 of interest with it in proportion (0,76 left, 25,50 settled):
// the payments settled 65,21 and the line of 20,00 asked 19,79.
TEST_F(ReversalBesideAForgivenWriteOff, LetsGoOfWhatWasSettledAboveTheOrderWithoutInterest) {
    const qint64 o = order65();
    closeOnPlan(o, Plan::Booklet);
    const std::vector<qint64> booklet = receivablesOf(o);
    ASSERT_EQ(booklet.size(), 2u) << rowsOf(o);
    const qint64 first = booklet[0], second = booklet[1];
    ASSERT_EQ(amountOf(first), 3348) << rowsOf(o);
    ASSERT_EQ(amountOf(second), 3347) << rowsOf(o);
    ASSERT_EQ(interestOn(second), 97) << rowsOf(o);

    alterAmount(first, "23,48");
    ASSERT_EQ(amountOf(first), 2348) << rowsOf(o);

    reopenOrder(o);
    addLine(o, "REGULAGEM", "30,00");
    ASSERT_EQ(valor(o), 9500);
    chequeAmount_ = "30,00";
    closeOnPlan(o, Plan::ChequePre);
    ASSERT_EQ(sql("SELECT COUNT(*) FROM Cheques WHERE ROUND(Valor * 100) = 3000"), 1)
        << rowsOf(o, true);

    yesToAll([&] { settle(second, 0, 0, "optCaixa"); });
    ASSERT_EQ(inBooks(o), 3347) << rowsOf(o);

    const QString said = recloseWithout(o, "REGULAGEM");
    ASSERT_EQ(valor(o), 6500);
    EXPECT_EQ(amountOf(first), 0) << said.toStdString() << "\n" << rowsOf(o);
    ASSERT_EQ(settledOf(o), 7221) << said.toStdString() << "\n" << rowsOf(o);

    boxes_.clear();
    pressOnReceivable(second, {MsgResult::Yes, MsgResult::Yes});  // reopened, reversed
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
    EXPECT_EQ(amountOf(second), 2626) << rowsOf(o);
    EXPECT_EQ(interestOn(second), 97) << rowsOf(o);
    EXPECT_EQ(settledOf(o), 6500) << rowsOf(o);

    // A line added afterwards is asked whole.
    QString asked;
    const QString later = recloseWithLine(o, "BALANCEAMENTO", "20,00", &asked);
    EXPECT_EQ(asked, "20,00") << later.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(inBooks(o), 2000) << rowsOf(o);
    EXPECT_EQ(amountOf(second), 2626) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// The same order, the second instalment's money in and reversed after the
// reclosing, or never in: the client's price should be alike. Never in, the
// reclosing cuts the second instalment in the cheque's place (33,47 - 30,00
// = 3,47 left, its interest kept) and the client pays 23,48 + 3,47 + 30,00 =
// 56,95 (65,00 and the booklet's 1,95 of interest, less the 10,00
// forgiven); with the money in, the reclosing gives back 6,52 (63,47 held
// less 56,95). Reversed, the second instalment should ask 56,95 - 30,00 =
// 26,95, letting go of just what was to be given back. It asks 26,26: the
// reclosing cut the first instalment to nothing with 0,69 of its interest
// (the excess being more than the open documents could take), and the
// reopening reads the price from the interest the payments now carry (1,26,
// not the 1,95 the price keeps), so the client pays 0,69 less for having
// had the money taken back out.
// Known fault R85: a reversal beside a forgiven write-off lets 0,69 of the interest go.
TEST_F(ReversalBesideAForgivenWriteOff, DISABLED_TheClientsPriceIsAlikeWhetherTheMoneyCameInOrNot) {
    for (const bool moneyIn : {false, true}) {
        SCOPED_TRACE(moneyIn ? "money in, reversed" : "money never in");
        const qint64 o = order65();
        closeOnPlan(o, Plan::Booklet);
        const std::vector<qint64> booklet = receivablesOf(o);
        ASSERT_EQ(booklet.size(), 2u) << rowsOf(o);
        const qint64 first = booklet[0], second = booklet[1];
        alterAmount(first, "23,48");
        reopenOrder(o);
        addLine(o, "REGULAGEM", "30,00");
        chequeAmount_ = "30,00";
        closeOnPlan(o, Plan::ChequePre);
        if (moneyIn) yesToAll([&] { settle(second, 0, 0, "optCaixa"); });
        const QString said = recloseWithout(o, "REGULAGEM");
        if (moneyIn) {
            EXPECT_EQ(inBooks(o) - givenBack(said) + openOf(o), 5695)
                << said.toStdString() << rowsOf(o);
            boxes_.clear();
            pressOnReceivable(second, {MsgResult::Yes, MsgResult::Yes});
            ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
        }
        // What the client pays: money kept in the books and every open
        // document, the cheque's receivable (the cheque held) among them.
        EXPECT_EQ(inBooks(o) + openOf(o), 5695) << said.toStdString() << "\n" << rowsOf(o);
        boxes_.clear();
    }
}

}  // namespace beside_a_forgiven_write_off

// A booklet instalment typed down by hand in Contas a Receber ("Alterar") and
// left open: the part typed off was forgiven, never money received. When the
// order is then reopened, items taken off and closed again for less, the
// money to give back is only what came in above what the order now charges;
// the forgiven part, which the reclosing's lowering takes off what the
// payments settle above the order first, is never counted as money to give
// back. Read back with
// plain SQL, the amount to give back from the closing's own message.
namespace forgiven_while_open {

namespace {

class ForgivenWhileOpen : public TypedOnFixture {
  public:
    // The order of 100,00 closed in a booklet of two instalments of 52,50
    // (5% of interest).
    void booklet() {
        TypedOnFixture::freshOrder("Juros", "0,05");
        ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabCarne);
        click(button("btnParcelasAdd_2"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
        click(button("btnFechar_2"));
        ASSERT_TRUE(bothClosed());
        ASSERT_EQ(cents("SELECT SUM(Valor) FROM ContasReceber"), 10500);
        boxes_.clear();
    }
    qint64 instalment(int n) {
        return db()
            .scalar(QStringLiteral("SELECT Codigo FROM ContasReceber WHERE Descricao LIKE "
                                   "'CARNÊ%-0%1'")
                        .arg(n))
            .toLongLong();
    }
    // The amount the closing's message says is to be given back (0: none).
    static qint64 givenBack(const QString& said) {
        static const QRegularExpression back(
            QStringLiteral("passam o total da O\\.S\\. em R\\$ ([0-9.]+),([0-9]{2})"));
        const auto m = back.match(said);
        return m.hasMatch() ? QString(m.captured(1)).remove(QLatin1Char('.')).toLongLong() * 100 +
                                  m.captured(2).toLongLong()
                            : 0;
    }
};

}  // namespace

// The second instalment typed down from 52,50 to 40,00 (12,50 forgiven), the
// order reopened and brought down to 25,00 (its service and a filter taken
// off), closed again.
// (Failed before the change with the first instalment settled: "passam o
// total da O.S. em R$ 37,50", 12,50 more than the 27,50 that came in above
// the 25,00 the order now charges.)
TEST_F(ForgivenWhileOpen, TheForgivenPartIsNoMoneyToGiveBack) {
    struct Case {
        const char* name;
        bool firstSettled;
        qint64 mostAsked;  // what the documents may still ask
    };
    const std::vector<Case> cases = {
        {"first instalment settled", true, 0},
        // The forgiven part is taken by the lowering: the client pays the
        // price the order now makes, the 25,00 with its 5% (26,25), as when
        // the money had come in.
        {"nothing settled", false, 2625},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        booklet();
        if (HasFatalFailure()) return;
        if (c.firstSettled) settle(instalment(1));
        if (HasFatalFailure()) return;
        typeOver(instalment(2), "40,00");
        if (HasFatalFailure()) return;
        ASSERT_EQ(cents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {instalment(2)}), 4000);
        const qint64 in = books();
        ASSERT_EQ(in, c.firstSettled ? 5250 : 0);
        reopenOrder();
        takeOff(true);
        ASSERT_TRUE(handOver(os));
        closeOnEarlierPayments();
        const QString said = boxes_.texts().join(" | ");
        // No more is asked than the price the order now makes, and no more
        // is to be given back than what came in above its 25,00.
        EXPECT_LE(openReceivables(true), c.mostAsked) << said.toStdString();
        EXPECT_LE(givenBack(said), std::max<qint64>(0, in - 2500)) << said.toStdString();
        if (in > 2500) EXPECT_GT(givenBack(said), 0) << said.toStdString();
        Forms::discardAll();
        boxes_.clear();
    }
}

}  // namespace forgiven_while_open
