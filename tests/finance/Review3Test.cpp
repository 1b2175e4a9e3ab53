// A review of a cheque typed over in Relação de Cheques after a reclosing that
// charged less than the order's payments settled (recordChequeTypedOver and
// the order's other open documents it brings down), worked at the real
// windows with [Config] Juros 0,03 and read back with plain SQL, in cents.
#include "closing/CounterReviewFixture.h"

namespace {

class Review3 : public CounterReview {
  protected:
    void SetUp() override {
        CounterReview::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    }
    qint64 accounted(qint64 o, const QString& said) {
        return inBooks(o) - givenBack(said) + openOf(o);
    }
    // One post-dated cheque ("Cheque Pré") of `amount`, due in a month,
    // every question Sim but the print offer.
    void closeChequePre(qint64 o, const QString& amount) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabChequePre);
        type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
        typeAndLeave(edit("txtConta_1"), "12345");
        typeAndLeave(edit("txtNumCheque_1"), "777");
        typeAndLeave(edit("txtValor_1"), amount);
        type(edit("txtData_1"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
        yesToAll([&] { click(button("btnFechar_1")); });
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    // "Alterar" on the cheque's row in Relação de Cheques, its amount typed
    // over, "Salvar" (every question Sim).
    void typeChequeOver(qint64 cheque, const QString& amount) {
        auto* f = window<frmMoviCheques>("frmMoviCheques");
        if (auto* start = f->findChild<QDateEdit*>("txtDataInicio"))
            start->setDate(QDate::currentDate().addYears(-1));
        ctl<QPushButton>(f, "btnPreenche")->click();
        ListView* l = ctl<ListView>(f, "Lista");
        const int i = listRowOf(l, cheque);
        ASSERT_GT(i, 0);
        l->setSelectedIndex(i);
        auto* alterar = ctl<QPushButton>(f, "btnAlterar");
        QTest::mouseClick(alterar, Qt::LeftButton);
        ASSERT_EQ(alterar->text(), "Salvar");
        auto* valor = ctl<QLineEdit>(f, "txtValor");
        valor->setFocus();
        valor->selectAll();
        QTest::keyClicks(valor, amount);
        yesToAll([&] { QTest::mouseClick(alterar, Qt::LeftButton); });
        ASSERT_EQ(alterar->text(), "Alterar") << boxes_.texts().join('|').toStdString();
        Forms::discardAll();
    }
    qint64 chequeOf(qint64 o) {
        return sql("SELECT MIN(Codigo) FROM Cheques WHERE CodPagamento IN (SELECT Codigo FROM "
                   "Pagamentos WHERE CodOs = ?)",
                   {o});
    }
    // The story both tests start from: the order of 65,00 sold on the
    // client's account; reopened, a line of 80,00 added and closed on a
    // post-dated cheque of 80,00; the cheque typed down to 36,80 and its
    // receivable settled into the cash book; the line taken off and the
    // order closed again in cash: the sale lowered to 28,20.
    void chequeLetGoThenLowerReclosing(qint64 o) {
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        closeOnAccount(o);
        reopenOrder(o);
        addLine(o, "REGULAGEM", "80,00");
        closeChequePre(o, "80,00");
        const qint64 cheque = chequeOf(o);
        ASSERT_GT(cheque, 0) << rowsOf(o);
        typeChequeOver(cheque, "36,80");
        const qint64 r =
            sql("SELECT MIN(Codigo) FROM ContasReceber WHERE CodPagamento = (SELECT CodPagamento "
                "FROM Cheques WHERE Codigo = ?)",
                {cheque});
        ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {r}), 3680)
            << rowsOf(o);
        settle(r, 0, 0, "optCaixa");
        ASSERT_EQ(inBooks(o), 3680) << rowsOf(o);
        reopenOrder(o);
        removeLine(o, "REGULAGEM");
        const QString said = recloseInCash(o);
        ASSERT_EQ(accounted(o, said), 6500) << said.toStdString() << "\n" << rowsOf(o);
        ASSERT_EQ(saleCents(o), 2820) << rowsOf(o);
        boxes_.clear();
    }
    qint64 saleCents(qint64 o) {
        return sql("SELECT ROUND(Valor * 100) FROM Fiados WHERE Codigo = ?", {saleOf(o)});
    }
};

// The order of 65,00 sold on the client's account; reopened, a line of 80,00
// added and closed on a post-dated cheque of 80,00; the cheque typed down to
// 36,80 (43,20 let go) and its receivable settled into the cash book; the
// line taken off and the order closed again in cash: the sale lowered to
// 28,20, the order's 65,00 whole (36,80 + 28,20). Then the cheque typed up to
// 49,03 (12,23 of what it let go asked again): the sale falls by it to 15,97
// (this holds). Then the operator types the cheque back down to 36,80, where
// it stood, and the cheque is cleared and the sale marked paid.
// What is sound: the cheque is back where it was, asking nothing more, so the
// order is as it was before the raise: the sale asks 28,20 again, the
// client's account owes it, and the books end at the order's 65,00.
// What the program did: lowering the cheque wrote only its own adjustment
// (recordChequeTypedOver brought the others down on a raise, never back up on
// the lowering that undid it): the sale stayed at 15,97 and the books ended
// at 52,77 for the order of 65,00: 12,23 lost. Now the part of the raise the
// cheque gives up is asked again of the documents it brought down: the sale
// goes back to 28,20 with its account debit, and what its payment settles.
TEST_F(Review3, AChequeTypedUpAndBackDownAfterALowerReclosingLeavesTheOrderWhole) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(chequeLetGoThenLowerReclosing(o));
    const qint64 cheque = chequeOf(o);
    typeChequeOver(cheque, "49,03");
    ASSERT_EQ(saleCents(o), 1597) << rowsOf(o);
    boxes_.clear();
    typeChequeOver(cheque, "36,80");
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM Cheques WHERE Codigo = ?", {cheque}), 3680);
    EXPECT_EQ(saleCents(o), 2820) << boxes_.texts().join(" | ").toStdString() << "\n"
                                  << rowsOf(o);
    EXPECT_EQ(owed(), 2820) << rowsOf(o);
    yesToAll([&] { pressOnCheque(cheque, {}); });
    yesToAll([&] { pressOnSale(saleOf(o), {}); });
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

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
// below; Review3Closing's AWriteOffTakenByALowerReclosingIsNoPaymentForA-
// LineAddedAfter holds because its excess there is never below the
// write-off. The reclosing takes of a write-off no more than its excess,
// Payments::writeOffs, and asks the order's total less what the payments
// settle, the write-off in.)
// (Lowering, at the lower reclosing, what the written-off payment settles by
// the part taken makes the booklet's case below ask its 10,00 (a cheque's
// payment kept apart: its charge is what tells a cheque typed back up, as
// in AChequeTypedUpAndBackDown… above), but asks the written-off part
// again when the item taken off is put back instead, which CounterWalk8's
// AWriteOffStaysWrittenOffWhenTheItemComesBack, SeniorReview6's
// AnItemPutBackAfterATypedDownReclosingAsksWhatTheWriteOffLeft and
// SeniorReview12's AWriteOffKeptAtALowerReclosingIsAlikeForABookletAndASale
// hold it must not: what the lower reclosing writes cannot tell the two
// apart; the reclosing that charges more can.)
TEST_F(Review3, DISABLED_ALineAddedAfterALowerReclosingThatTookAChequesWriteOffIsCharged) {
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
// again when the item taken off is put back instead, which CounterWalk8's
// AWriteOffStaysWrittenOffWhenTheItemComesBack, SeniorReview6's
// AnItemPutBackAfterATypedDownReclosingAsksWhatTheWriteOffLeft and
// SeniorReview12's AWriteOffKeptAtALowerReclosingIsAlikeForABookletAndASale
// hold it must not: what the lower reclosing writes cannot tell the two
// apart; the reclosing that charges more can.)
TEST_F(Review3, DISABLED_ABookletsWriteOffTakenByALowerReclosingLeavesALineAddedAfterCharged) {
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

}  // namespace
