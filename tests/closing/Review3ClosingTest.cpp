// A review of the reopening by key and the closing's kept total, worked at the
// real windows: the closing window left showing an order whose items another
// computer changed since it read them (the one-list layout, a consumable with
// a price among the lines), and a write-off on a payment written before the
// closing's total was kept (Pagamentos.TotalFechamento Null) meeting a line
// added, paid and taken off again. Every figure is read back from the data
// file with plain SQL, in cents.
#include "closing/CounterReviewFixture.h"
#include "common/Funcoes.h"

namespace {

class Review3Closing : public CounterReview {
  protected:
    qint64 accounted(qint64 o, const QString& said) {
        return inBooks(o) - givenBack(said) + openOf(o);
    }
    // The alteration window with the order's number typed and Enter
    // pressed; `elsewhere` run; the row of `what` in its first list picked
    // and `key` pressed on it, the input boxes of the Insert key answered
    // `inputs`.
    void pressOnLine(qint64 o, Qt::Key key, const QString& what, const QStringList& inputs,
                     const std::function<void()>& elsewhere = {}) {
        auto* w = Forms::show<frmOSAltera>();
        ASSERT_NE(w, nullptr);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        auto* code = ctl<QLineEdit>(w, "txtCodOS");
        code->setFocus();
        code->selectAll();
        QTest::keyClicks(code, QString::number(o));
        QTest::keyClick(code, Qt::Key_Return);
        QCoreApplication::processEvents();
        // What another computer writes while this window shows the order.
        if (elsewhere) elsewhere();
        auto* l = ctl<ListView>(w, "Lista");
        int at = 0;
        for (int i = 1; i <= l->count(); ++i)
            if (l->row(i).join('|').contains(what)) at = i;
        ASSERT_GT(at, 0) << what.toStdString();
        l->setSelectedIndex(at);
        for (const QString& s : inputs) boxes_.answerInput(s);
        boxes_.setLenient(true);
        QTest::keyClick(l, key);
        QCoreApplication::processEvents();
        boxes_.setLenient(false);
        Forms::discardAll();
    }
    QString reclose(qint64 o, const std::function<void()>& change) {
        reopenOrder(o);
        change();
        return recloseInCash(o);
    }
    // The order of 65,00 with a consumable of 5,00 (ESTOPA) among its lines
    // (what the Insert key on its row writes in the one-list layout when a
    // unit value is typed: AnUnchangedOrderChargesTheSameWhateverTheLayout
    // below does it at the window), in the one-list layout, which counts it:
    // 70,00. Handed over to the closing window, which shows 70,00.
    qint64 order70OnOneList() {
        EXPECT_TRUE(WriteIni("Config", "LayoutOS", "1"));
        const qint64 o = order65();
        item(o, filtro, 1, "ESTOPA", 5, "K");
        EXPECT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 70 WHERE Codigo = ?", {o}));
        EXPECT_TRUE(handOver(o));
        EXPECT_EQ(text("lblValor"), "70,00");
        return o;
    }
    // What another computer's alteration window (one-list layout too) leaves
    // in the file after typing the filter over at `filter`: the line and the
    // order's Valor, every row counted.
    void filterTypedOverElsewhere(qint64 o, double filter) {
        ASSERT_TRUE(db().exec(
            "UPDATE OSPecas SET ValorUnit = ? WHERE CodOS = ? AND Descricao = 'FILTRO'", {filter, o}));
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = ? WHERE Codigo = ?",
                              {filter + 40 + 5, o}));
    }
    // The cash tab's closing button, every question Sim.
    void pressCashClosing() {
        tab(Closing::TabAVista);
        yesToAll([&] { click(button("btnFechar_0")); });
    }
    // The write-off story of the two tests below: a booklet of two of 32,50,
    // the second typed down to 30,00 and settled (2,50 written off); when
    // `columnAfter`, this release is then started on the file as the release
    // before it left it (the payments' closing total not kept: the column is
    // added at the start, Null). A line of 50,00 is added and paid in cash,
    // then taken off again. The closing's message of that last reclosing.
    QString writeOffThenALineOnAndOff(qint64 o, bool columnAfter) {
        closeBooklet(o, 2);
        const qint64 second = receivableOf(o, "CARN%-02");
        alterAmount(second, "30,00");
        settle(second, 0, 0, "optCaixa");
        EXPECT_EQ(inBooks(o), 3000) << rowsOf(o);
        EXPECT_EQ(openOf(o), 3250) << rowsOf(o);
        if (columnAfter) {
            EXPECT_TRUE(db().exec("ALTER TABLE Pagamentos DROP COLUMN TotalFechamento"))
                << db().lastError().toStdString();
            CriarDB(db());
            EXPECT_EQ(sql("SELECT COUNT(*) FROM Pagamentos WHERE TotalFechamento IS NULL"),
                      sql("SELECT COUNT(*) FROM Pagamentos"));
        }
        const QString up = reclose(o, [&] { addLine(o, "REGULAGEM", "50,00"); });
        EXPECT_EQ(inBooks(o), 8000) << up.toStdString() << "\n" << rowsOf(o);
        boxes_.clear();
        return reclose(o, [&] { removeLine(o, "REGULAGEM"); });
    }
};

// The closing window shows the order at 70,00 (one-list layout: 25,00 of
// filter, 40,00 of labour, 5,00 of a consumable). Before its closing button
// is pressed, another computer types the filter over at 30,00: the order
// stands at 75,00 as this window's layout counts it.
// The closing window's figures are not the order's any more, so the closing
// is refused ("Os itens … foram alterados"), nothing written, as for any
// other change of the items. The program took the window's 70,00 as the
// order standing "without the consumables" (either count was accepted,
// whatever the layout: 30 + 40 = 70), closed the order, and the client paid
// 70,00 in cash for an order of 75,00: 5,00 lost. The count is now the
// layout's.
TEST_F(Review3Closing, AClosingWindowShowingItemsChangedSinceNeverCloses) {
    const qint64 o = order70OnOneList();
    ASSERT_NO_FATAL_FAILURE(filterTypedOverElsewhere(o, 30));
    boxes_.clear();
    pressCashClosing();
    EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1)
        << boxes_.texts().join(" | ").toStdString();
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
    EXPECT_TRUE(boxes_.texts().join('|').contains("foram alterados"))
        << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
}

// The same window, the filter typed over at 35,00 elsewhere: the order now
// stands at 80,00 in this window's layout (75,00 without the consumable).
// The closing is refused, nothing written (this holds).
// The refusal names the order's total as the window's layout shows it,
// 80,00, beside the 70,00 the window shows. It said "o total agora é R$
// 75,00, e esta janela mostra R$ 70,00": the total of the tab layout, which
// no window on this computer shows.
TEST_F(Review3Closing, TheRefusalOverChangedItemsNamesTheTotalTheWindowWouldShow) {
    const qint64 o = order70OnOneList();
    ASSERT_NO_FATAL_FAILURE(filterTypedOverElsewhere(o, 35));
    boxes_.clear();
    pressCashClosing();
    ASSERT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1);
    ASSERT_EQ(inBooks(o), 0) << rowsOf(o);
    const QString said = boxes_.texts().join('|');
    ASSERT_TRUE(said.contains("foram alterados")) << said.toStdString();
    EXPECT_TRUE(said.contains("80,00")) << said.toStdString();
    EXPECT_FALSE(said.contains("75,00")) << said.toStdString();
    Forms::discardAll();
}

// A guard on a new data file: the booklet of 65,00 with 2,50 written off on
// its second instalment, a line of 50,00 added and paid in cash, then taken
// off again. The 50,00 excess is the cash's; the 2,50 stays forgiven: the
// open instalment (32,50) falls to nothing and 17,50 is to be given back,
// 62,50 in all.
TEST_F(Review3Closing, AWriteOffStaysForgivenAfterALinePaidAndTakenOffAgain) {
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
TEST_F(Review3Closing, AWriteOffOfAPaymentWrittenBeforeTheTotalWasKeptStaysForgiven) {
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
// instalment does not hold: Review3 in the finance tests.)
TEST_F(Review3Closing, AWriteOffTakenByALowerReclosingIsNoPaymentForALineAddedAfter) {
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
// (Review3.AChequeTypedUpAndBackDown…): mid-way through that raise-back what
// the payments settle still stands lowered, so the write-off the cheque
// gives up again reads as forgiven. The reopened payment now asks the price
// less what stays forgiven; the raise-back reads the price alone.
TEST_F(Review3Closing, ASettlementReversedAfterALineOnAndOffAsksNoForgivenWriteOff) {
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

// The one-list layout ([Config] LayoutOS 1, the program's default): an open
// order of 65,00 with a consumable (ESTOPA, no value) among its lines; the
// Insert key on the consumable's row with 5,00 typed as its unit value
// writes it at 5,00 (kind K kept), and the window counts it: 70,00. Closed
// in cash, 70,00 comes in. Then LayoutOS is set to 3 (the tab layout, a
// print layout setting) and the order reopened and closed again with
// nothing changed.
// What is sound: an order whose lines did not change charges what it
// charged: nothing to give back, nothing asked, 70,00 accounted for,
// whatever the print layout in the settings.
// The program took the tab layout's total, which leaves the consumable out
// (65,00), so the unchanged reclosing found 5,00 paid above the order and
// said to give it back; set back to the one-list layout, the next unchanged
// reclosing asked it again. The same lines charged 70,00 or 65,00 by the
// setting of the computer that closed the order. The closing now records
// whether its total counted the consumables, and a reclosing counts the
// lines so.
TEST_F(Review3Closing, AnUnchangedOrderChargesTheSameWhateverTheLayout) {
    ASSERT_TRUE(WriteIni("Config", "LayoutOS", "1"));
    const qint64 o = order65();
    item(o, filtro, 1, "ESTOPA", 0, "K");
    ASSERT_NO_FATAL_FAILURE(pressOnLine(o, Qt::Key_Insert, "ESTOPA", {"", "", "", "", "5,00"}));
    ASSERT_EQ(sql("SELECT ROUND(ValorUnit * 100) FROM OSPecas WHERE CodOS = ? AND Descricao = "
                  "'ESTOPA' AND PSA = 'K'",
                  {o}),
              500)
        << boxes_.texts().join(" | ").toStdString();
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {o}), 7000);
    boxes_.clear();
    ASSERT_TRUE(handOver(o));
    ASSERT_EQ(text("lblValor"), "70,00");
    tab(Closing::TabAVista);
    closeOn(Closing::TabAVista, {MsgResult::Yes, MsgResult::No});
    ASSERT_EQ(inBooks(o), 7000) << rowsOf(o);
    boxes_.clear();

    ASSERT_TRUE(WriteIni("Config", "LayoutOS", "3"));
    QString asked;
    reopenOrder(o);
    const QString said = recloseInCash(o, &asked);
    EXPECT_EQ(givenBack(said), 0) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(accounted(o, said), 7000) << said.toStdString() << "\n" << rowsOf(o);
    boxes_.clear();

    ASSERT_TRUE(WriteIni("Config", "LayoutOS", "1"));
    reopenOrder(o);
    const QString again = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "0,00") << again.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(accounted(o, again), 7000) << again.toStdString() << "\n" << rowsOf(o);
}

// The alteration window (one-list layout) shows the open order at 70,00:
// 25,00 of filter, 40,00 of labour, a consumable at 5,00. Another computer
// types the filter over at 30,00 (the order stands at 75,00). In the window,
// still showing the filter at 25,00, the labour's row is taken off with the
// Delete key.
// The window's items are not the order's any more, so the write is refused
// ("foram alterados em outro computador"), nothing written: the labour stays
// and the order's Valor stays 75,00. The window's total after the change
// (30,00) was the stored items' without the consumable, which was accepted
// in either layout, so the labour was deleted and the order's Valor written
// at 30,00 while its lines added up to 35,00 in this layout.
TEST_F(Review3Closing, AnAlterationWindowShowingItemsChangedSinceWritesNothing) {
    ASSERT_TRUE(WriteIni("Config", "LayoutOS", "1"));
    const qint64 o = order65();
    item(o, filtro, 1, "ESTOPA", 5, "K");
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 70 WHERE Codigo = ?", {o}));
    boxes_.clear();
    ASSERT_NO_FATAL_FAILURE(pressOnLine(o, Qt::Key_Delete, "MAO DE OBRA", {}, [&] {
        filterTypedOverElsewhere(o, 30);
    }));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM OSPecas WHERE CodOS = ? AND Descricao = 'MAO DE OBRA'",
                  {o}),
              1)
        << boxes_.texts().join(" | ").toStdString();
    EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {o}), 7500);
    EXPECT_TRUE(boxes_.texts().join('|').contains("foram alterados em outro computador"))
        << boxes_.texts().join(" | ").toStdString();
}

}  // namespace
