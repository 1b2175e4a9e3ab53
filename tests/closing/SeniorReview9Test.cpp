// A new data file worked at the counter through the real windows: hand edits
// of a payment's documents or of its cash-book row meeting a reclosing, a
// reversal or a second marking, and a client-account row whose date an
// outside tool stored in another text form. After each step the books, the
// client's account and the open documents are read back with plain SQL and
// held against the workshop owner's own arithmetic: what came in plus what
// is still asked is what the order charges, a write-off is never money
// received, and a payment marked paid with no posting was paid off the books.
#include <QRegularExpression>
#include <functional>

#include "closing/CounterReviewFixture.h"
#include "finance/frmMoviFiadosConta.h"

namespace {

class SeniorReview9 : public CounterReview {};

// An order of 50,00 (10,00 and 40,00 of service) closed on the client's
// account, the sale marked paid in O.S. Pendentes with its posting (50,00 in
// the cash book); reopened, 50,00 added and closed in a booklet of one
// (50,00), the instalment typed down to 40,00 in "Alterar" and settled into
// the cash book (10,00 written off). Reopened again, its 40,00 service taken
// off and closed again (60,00): 90,00 came in, so 30,00 is to be given back.
// Then the sale un-marked with its reversal answered Sim: 40,00 stays in the
// books, the order charges 60,00, so the sale asks 20,00 and the client's
// account owes 20,00. The booklet's write-off is the booklet's, never money
// that came in nor a part of the sale's bound.
TEST_F(SeniorReview9, AReversalAfterALowerReclosingLetsGoOfNoOtherPaymentsWriteOff) {
    const qint64 o = order(silva, gol);
    item(o, servico, 1, "ALINHAMENTO", 10, "S");
    item(o, servico, 1, "MAO DE OBRA", 40, "S");
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 50 WHERE Codigo = ?", {o}));
    closeOnAccount(o);
    const qint64 sale = saleOf(o);
    ASSERT_GT(sale, 0) << rowsOf(o);
    pressOnSale(sale, {MsgResult::Yes});
    ASSERT_TRUE(salePaid(sale)) << rowsOf(o);
    ASSERT_EQ(inBooks(o), 5000) << rowsOf(o);
    ASSERT_EQ(owed(), 0) << rowsOf(o);

    reopenOrder(o);
    addLine(o, "REGULAGEM", "50,00");
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {o}), 10000);
    closeBooklet(o, 1);
    const qint64 booklet = receivableOf(o, "CARN%");
    ASSERT_GT(booklet, 0) << rowsOf(o);
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {booklet}),
              5000);
    alterAmount(booklet, "40,00");
    EXPECT_EQ(settle(booklet, 0, 0, "optCaixa"), "40,00");
    ASSERT_EQ(inBooks(o), 9000) << rowsOf(o);
    ASSERT_EQ(openOf(o), 0) << rowsOf(o);

    reopenOrder(o);
    removeLine(o, "MAO DE OBRA");
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {o}), 6000);
    const QString said = recloseInCash(o);
    EXPECT_EQ(givenBack(said), 3000) << said.toStdString();

    yesToAll([&] { pressOnSale(sale, {}); });
    ASSERT_FALSE(salePaid(sale)) << rowsOf(o);
    EXPECT_EQ(inBooks(o), 4000) << rowsOf(o);
    EXPECT_EQ(openOf(o), 2000) << rowsOf(o);
    EXPECT_EQ(owed(), 2000) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// An order of 65,00 closed on the client's account, the sale marked paid in
// O.S. Pendentes with its posting (65,00 in the cash book), that cash row
// deleted by hand in the cash book window, the sale un-marked (the account
// owes 65,00 again), then marked paid again with "Lançar pagamento…"
// answered Não: the client paid off the books, the account owes nothing.
// Reopened and closed again unchanged, the order asks nothing: the hand edit
// belonged to the marking that was undone.
TEST_F(SeniorReview9, AMarkingAfterAnUndoneMarkingWhoseRowWasDeletedIsPaid) {
    const qint64 o = order65();
    closeOnAccount(o);
    const qint64 sale = saleOf(o);
    ASSERT_GT(sale, 0) << rowsOf(o);
    pressOnSale(sale, {MsgResult::Yes});
    ASSERT_EQ(inBooks(o), 6500) << rowsOf(o);
    handEditCashRow(newestCashRowOf(o), QString());
    ASSERT_EQ(inBooks(o), 0) << rowsOf(o);

    yesToAll([&] { pressOnSale(sale, {}); });
    ASSERT_FALSE(salePaid(sale)) << rowsOf(o);
    EXPECT_EQ(owed(), 6500) << rowsOf(o);
    pressOnSale(sale, {MsgResult::No});
    ASSERT_TRUE(salePaid(sale)) << rowsOf(o);
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);

    reopenOrder(o);
    QString asked;
    const QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// A booklet of two (65,00: 32,50 each) both settled into the cash book, the
// second settlement's cash row deleted or typed down to 20,00 by hand in the
// cash book window; the order reopened, an item taken off and closed again
// on the cash tab; then the second instalment reopened in Contas a Receber
// with its reversal answered Sim. What it asks then is what the order
// charges less the money the books hold for the order's other payments:
// nothing when the order charges 25,00 (the service off), 7,50 when it
// charges 40,00 (the filter off) and only 32,50 came in; and nothing when the
// reclosing asked its 7,50 in cash.
TEST_F(SeniorReview9, AReversalAfterABookRowWasChangedByHandAsksWhatTheOrderLacks) {
    struct Case {
        const char* name;
        const char* typed;   // the cash row's new amount ("": deleted)
        const char* takenOff;
        qint64 charges;
        qint64 asks;         // what the reopened instalment asks
    };
    const std::vector<Case> cases = {
        {"deleted, the service taken off", "", "MAO DE OBRA", 2500, 0},
        {"typed down to 20,00, the service taken off", "20,00", "MAO DE OBRA", 2500, 0},
        {"deleted, the filter taken off", "", "FILTRO", 4000, 0},
        {"typed down to 20,00, the filter taken off", "20,00", "FILTRO", 4000, 750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 second = receivableOf(o, "CARN%-02");
        settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa");
        settle(second, 0, 0, "optCaixa");
        ASSERT_EQ(inBooks(o), 6500) << rowsOf(o);
        handEditCashRow(newestCashRowOf(o), QString::fromLatin1(c.typed));
        ASSERT_EQ(inBooks(o), *c.typed ? 5250 : 3250) << rowsOf(o);
        reopenOrder(o);
        removeLine(o, QString::fromLatin1(c.takenOff));
        const QString said = recloseInCash(o);
        const qint64 cameIn = inBooks(o);

        yesToAll([&] { pressOnReceivable(second, {}); });
        // The reversal took out what the books held for the second
        // instalment, never more.
        EXPECT_EQ(inBooks(o), cameIn - (*c.typed ? 2000 : 0)) << rowsOf(o);
        EXPECT_EQ(openOf(o), c.asks) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o), std::max(c.charges, inBooks(o))) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// An order of 65,00 closed in a booklet of two at 3% (66,95), reopened with
// 30,17 of service added and closed in a second booklet of two at 3% (31,08);
// then reopened, an item taken off and closed again on the cash tab. Each
// closing's booklet keeps its own interest: the service taken off takes the
// second booklet whole (66,95 still asked), the filter taken off (25,00)
// cuts the second booklet by 25,00 and its 3% (5,33 left of it: 72,28 asked
// in all, the order's 70,17 with the interest of its two plans). Nothing is
// given back and nothing new is asked.
TEST_F(SeniorReview9, TwoBookletsOfOneRateFromTwoClosingsKeepTheirInterestAtAReclosing) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    struct Case {
        const char* name;
        const char* takenOff;
        qint64 asked;  // what the two booklets still ask after the reclosing
    };
    const std::vector<Case> cases = {
        {"the added service taken off", "REGULAGEM", 6695},
        {"the filter taken off", "FILTRO", 7228},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        ASSERT_EQ(openOf(o), 6695) << rowsOf(o);
        reopenOrder(o);
        addLine(o, "REGULAGEM", "30,17");
        closeBooklet(o, 2);
        ASSERT_EQ(openOf(o), 6695 + 3108) << rowsOf(o);
        reopenOrder(o);
        removeLine(o, QString::fromLatin1(c.takenOff));
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString();
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
        EXPECT_EQ(openOf(o), c.asked) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A row of the client's account whose date an outside tool stored as
// "25/03/2026" (the list shows no date for it). "Alterar" on it in "Contas
// do Cliente", the date typed and the amount typed over, is saved: the row
// as shown is the row as it stands, so it is not refused as changed.
TEST_F(SeniorReview9, AnAccountRowDatedInAnotherFormIsSavedOverInTheAccountWindow) {
    const qint64 row = insert("ContaFiado", {{"CodCliente", silva},
                                             {"Data", "25/03/2026"},
                                             {"Descricao", "AJUSTE DE CONTA"},
                                             {"Entrada", 30.0},
                                             {"Saldo", 30.0}});
    CodRegistro = static_cast<qint32>(silva);
    ModoAbertura = ModoNormal;
    auto* f = Forms::show<frmMoviFiadosConta>();
    ASSERT_NE(f, nullptr);
    ListView* l = ctl<ListView>(f, "Lista");
    const int at = listRowOf(l, row);
    ASSERT_GT(at, 0);
    l->setSelectedIndex(at);
    f->Lista_ItemClick(at);
    ctl<QPushButton>(f, "btnAlterar")->click();
    ctl<QLineEdit>(f, "txtData")->setText("25/03/2026");
    ctl<QLineEdit>(f, "txtValor")->setText("35,00");
    const int before = boxes_.count();
    boxes_.setLenient(true);
    ctl<QPushButton>(f, "btnAlterar")->click();
    boxes_.setLenient(false);
    const QString said = boxes_.texts().mid(before).join(" | ");
    Forms::discardAll();
    EXPECT_FALSE(said.contains("foi alterado")) << said.toStdString();
    EXPECT_EQ(sql("SELECT ROUND(Entrada * 100) FROM ContaFiado WHERE Codigo = ?", {row}), 3500)
        << said.toStdString();
    EXPECT_EQ(owed(), 3500);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace
