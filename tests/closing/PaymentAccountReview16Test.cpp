// A senior review of one payment's account as the money windows read it,
// worked at the counter through the real windows on a new data file: an
// order of 65,00 (a filter of 25,00 and 40,00 of labour) in a booklet, on a
// post-dated cheque, on cheques or on a custom plan, its documents settled,
// typed over, deleted or reversed around the reclosings that take a line off
// or put one back, at no interest (plans at 3% a month at the end), and the
// money windows left open across a reclosing. After each step the books and
// the open documents are read back with plain SQL and held against the
// workshop's arithmetic, in cents.
#include "closing/CounterReviewFixture.h"
#include "finance/CashBook.h"
#include "support/ActedWhileAsked.h"

namespace {

class PaymentAccountReview16 : public CounterReview {
  protected:
    // The cheque-pré tab: one post-dated cheque of the whole order.
    void closeChequePre(qint64 o) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabChequePre);
        type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
        typeAndLeave(edit("txtConta_1"), "12345");
        typeAndLeave(edit("txtNumCheque_1"), "781");
        type(edit("txtData_1"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        closeOn(Closing::TabChequePre, {MsgResult::Yes, MsgResult::No});
    }
    // The receivable's amount in cents; -1 when it is gone.
    qint64 amountOf(qint64 receivable) {
        return sql(
            "SELECT IFNULL((SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = "
            "?), -1)",
            {receivable});
    }
    // The open remainder a settlement in part left ("PAG. PARCIAL …").
    qint64 remainderOf(qint64 o) {
        return sql(
            "SELECT MAX(Codigo) FROM ContasReceber WHERE Descricao LIKE 'PAG. PARCIAL%' "
            "AND IFNULL(Pago, 0) = 0 AND CodPagamento IN (SELECT Codigo FROM Pagamentos "
            "WHERE CodOs = ?)",
            {o});
    }
    // "P" on a paid receivable: reopened (Sim), its money reversed (Sim).
    void reopenWithReversal(qint64 receivable) {
        pressOnReceivable(receivable, {MsgResult::Yes, MsgResult::Yes});
    }
    // The receivable typed up by `cents` in "Alterar".
    void typeUp(qint64 receivable, qint64 cents) {
        alterAmount(receivable, PtBr::formatUnits(amountOf(receivable) + cents, 2));
    }
    // The order reopened, every line taken off, and closed again in cash.
    QString recloseWithNoLine(qint64 o) {
        reopenOrder(o);
        removeLine(o, "FILTRO");
        removeLine(o, "MAO DE OBRA");
        return recloseInCash(o);
    }
    // The custom plan's rows typed, the closing confirmed (a cheque row's
    // bank, account and number typed in its boxes), the print offer declined.
    void closeCustom(qint64 o, const std::vector<Row>& plan) {
        ASSERT_TRUE(handOver(o));
        typeCustom(plan);
        boxes_.answer(MsgResult::Yes);
        for (const Row& r : plan)
            if (r.document == 2)
                for (const char* t : {"ITAU", "12345", "901"}) boxes_.answerInput(t);
        boxes_.answer(MsgResult::No);
        yesToAll([&] { click(button("btnFechar_5")); });
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    // What the client pays for the order in all: the money in and what is
    // still open, less what the closing said to give back.
    qint64 price(qint64 o, const QString& said) { return inBooks(o) + openOf(o) - givenBack(said); }
};

// ---- a raise typed by hand on a document whose charge a reclosing cuts ----

// A booklet of three (21,67, 21,67 and 21,66), the second instalment typed
// up by 5,00 in "Alterar" (26,67), the third settled into the cash book or
// left open, then the filter taken off and the order closed again (40,00).
// Nothing is given back either way (at most 21,66 came in). The client owes
// the 40,00 the order charges and the 5,00 typed on: 45,00, whether the
// third's money had come in or not (the price is the same either way, and a
// raise is owed whichever document is recorded).
// With the third open the program cuts it whole and the second by 3,34:
// 45,00, right. With the third settled the cut of 25,00 falls on the second
// first and takes all of it, the 5,00 typed on with its charge, then 3,33 of
// the first: the client owes 40,00, the raise let go with nothing given back,
// only because another instalment's money came in first.
TEST_F(PaymentAccountReview16, DISABLED_ARaiseOnAnInstalmentStaysOwedWhenTheCutMovesOntoIt) {
    for (const bool thirdSettled : {false, true}) {
        SCOPED_TRACE(thirdSettled ? "the third settled" : "nothing settled");
        const qint64 o = order65();
        closeBooklet(o, 3);
        const qint64 second = receivableOf(o, "CARN%-02");
        ASSERT_EQ(amountOf(second), 2167) << rowsOf(o);
        typeUp(second, 500);
        if (thirdSettled) settle(receivableOf(o, "CARN%-03"), 0, 0, "optCaixa");
        const QString said = recloseWithout(o, "FILTRO");
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(price(o, said), 4500) << said.toStdString() << "\n" << rowsOf(o);
        Forms::discardAll();
        boxes_.clear();
    }
}

// A booklet of three (21,67, 21,67 and 21,66), the first typed up by 10,00
// (31,67), then the labour taken off and the order closed again (25,00),
// the other two settled into the cash book first or left open. With both
// open the program cuts the third whole and the second to 3,33: the client
// owes 35,00, the 25,00 the order charges and the 10,00 typed on. With both
// settled (43,33 in) the order's price is the same 35,00: the money above
// the 25,00 pays the 10,00 typed on and only 8,33 is given back.
// The program cuts the first whole, 31,67, the 10,00 typed on with it, and
// gives back 18,33: the client pays 25,00, the raise let go because the
// money above the price (18,33) falls short of the first's charge (21,67),
// though it covers the raise.
TEST_F(PaymentAccountReview16, DISABLED_ARaiseStaysOwedWhenTheMoneyAboveFallsShortOfItsCharge) {
    for (const bool othersSettled : {false, true}) {
        SCOPED_TRACE(othersSettled ? "the other two settled" : "nothing settled");
        const qint64 o = order65();
        closeBooklet(o, 3);
        const qint64 first = receivableOf(o, "CARN%-01");
        ASSERT_EQ(amountOf(first), 2167) << rowsOf(o);
        typeUp(first, 1000);
        if (othersSettled) {
            settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa");
            settle(receivableOf(o, "CARN%-03"), 0, 0, "optCaixa");
            ASSERT_EQ(inBooks(o), 4333) << rowsOf(o);
        }
        const QString said = recloseWithout(o, "MAO DE OBRA");
        EXPECT_EQ(givenBack(said), othersSettled ? 833 : 0) << said.toStdString();
        EXPECT_EQ(price(o, said), 3500) << said.toStdString() << "\n" << rowsOf(o);
        Forms::discardAll();
        boxes_.clear();
    }
}

// Half the order (32,50) paid and the other half owed on a document typed
// up by 10,00 (42,50), then every line taken off and the order closed again
// (0,00): the money in (32,50) is above the price and pays the 10,00 typed
// on, so 22,50 is given back and the client pays 10,00 in all, whichever
// way the plan was laid out and whichever money it was: a custom plan of
// 32,50 on the client's account (the sale's receivable typed up) then 32,50
// in cash (the program keeps the raise: right), the same two rows the other
// way round, the sale then a post-dated cheque of 32,50 cleared into the
// cash book, or a booklet of two whose second instalment was settled into
// the cash book (the first typed up).
// With the cash row first, or the booklet, the program cuts the raised
// document whole, 42,50, the raise with it, and gives back all 32,50: the
// client pays nothing, only because the raised document is the newest; so
// it does beside the cheque cleared, which, held, would have left the raise
// asked on the sale (10,00 owed, the cheque going back as it is).
TEST_F(PaymentAccountReview16, DISABLED_EveryLineTakenOffKeepsARaiseOwedWhicheverMoneyPaidTheRest) {
    struct Case {
        const char* name;
        std::vector<Row> plan;  // none: a booklet of two
    };
    const Case cases[] = {
        {"the sale, then the cash", {{1, 30, "32,50"}, {0, 0, "32,50"}}},
        {"the cash, then the sale", {{0, 0, "32,50"}, {1, 30, "32,50"}}},
        {"the sale, then a cheque cleared", {{1, 30, "32,50"}, {2, 60, "32,50"}}},
        {"a booklet's second instalment settled", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        qint64 raised = 0;
        if (c.plan.empty()) {
            closeBooklet(o, 2);
            raised = receivableOf(o, "CARN%-01");
            settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa");
        } else {
            ASSERT_NO_FATAL_FAILURE(closeCustom(o, c.plan));
            raised = receivableOf(o, "O.S. PENDENTE%");
            if (const qint64 cheque = chequeOf(o); cheque > 0)
                yesToAll([&] { pressOnCheque(cheque, {}); });
        }
        ASSERT_EQ(inBooks(o), 3250) << rowsOf(o);
        ASSERT_EQ(amountOf(raised), 3250) << rowsOf(o);
        typeUp(raised, 1000);
        const QString said = recloseWithNoLine(o);
        EXPECT_EQ(givenBack(said), 2250) << said.toStdString();
        EXPECT_EQ(price(o, said), 1000) << said.toStdString() << "\n" << rowsOf(o);
        Forms::discardAll();
        boxes_.clear();
    }
}

// A custom plan: 20,00 in cash today, a post-dated cheque of 20,00 and
// 25,00 on the client's account; the sale's receivable typed up by 5,00
// (30,00), then the filter taken off and the order closed again (40,00).
// The cash and the cheque held make the 40,00 the order charges, so nothing
// is given back and the sale's charge goes; the 5,00 typed on it is owed all
// the same: 45,00 in all, the sale still asking 5,00 (as when the sale's
// receivable had been settled first: its 5,00 stays paid).
// The program cuts the sale's receivable whole, 30,00, the raise with it:
// the client owes 40,00, nothing given back.
TEST_F(PaymentAccountReview16, DISABLED_ARaiseOnASaleStaysOwedBesideItsPlansOtherMoney) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(closeCustom(o, {{0, 0, "20"}, {2, 30, "20"}, {1, 60, "25"}}));
    const qint64 sale = receivableOf(o, "O.S. PENDENTE%");
    ASSERT_EQ(amountOf(sale), 2500) << rowsOf(o);
    typeUp(sale, 500);
    const QString said = recloseWithout(o, "FILTRO");
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_EQ(price(o, said), 4500) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(amountOf(sale), 500) << rowsOf(o);
    expectAccountFollowsTheSales(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// A booklet of two (32,50 each), the first typed up by 5,00 (37,50), then
// every line taken off and the order closed again (0,00): the client owes
// the 5,00 typed on, whether the first instalment's money had come in (the
// program keeps 5,00 of it and gives back 32,50: right) or nothing had come
// in at all (nothing is then given back, and the first instalment still
// asks 5,00).
// With nothing in, the program cuts both instalments to nothing ("reduzidos
// em R$ 70,00"), the raise with them: the client owes nothing, 5,00 less
// than when the money had come in.
TEST_F(PaymentAccountReview16, DISABLED_EveryLineTakenOffKeepsARaiseOwedWithNothingIn) {
    for (const bool firstSettled : {true, false}) {
        SCOPED_TRACE(firstSettled ? "the first settled" : "nothing in");
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 first = receivableOf(o, "CARN%-01");
        typeUp(first, 500);
        if (firstSettled) settle(first, 0, 0, "optCaixa");
        const QString said = recloseWithNoLine(o);
        EXPECT_EQ(givenBack(said), firstSettled ? 3250 : 0) << said.toStdString();
        EXPECT_EQ(price(o, said), 500) << said.toStdString() << "\n" << rowsOf(o);
        Forms::discardAll();
        boxes_.clear();
    }
}

// A custom plan: 30,00 on the client's account and a post-dated cheque of
// 35,00; the sale's receivable typed up by 5,00 (35,00). The filter taken
// off (40,00): 45,00 owed, right. Every line taken off (0,00): the sale asks
// the 5,00 typed on and the cheque's 35,00 is to be given back: 5,00 owed,
// right. Then a line of 30,00 put back: the item put back is asked whole,
// so the client owes 35,00 (the cheque held pays the line and the raise,
// nothing given back; or the sale still asks 5,00 and 5,00 is given back).
// The program cuts the sale's 5,00 and gives back 5,00 of the cheque: the
// client owes 30,00, the line put back asked only 25,00.
TEST_F(PaymentAccountReview16, DISABLED_ALinePutBackIsAskedWholeBesideARaiseKeptAtNothing) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(closeCustom(o, {{1, 30, "30"}, {2, 60, "35"}}));
    const qint64 sale = receivableOf(o, "O.S. PENDENTE%");
    ASSERT_EQ(amountOf(sale), 3000) << rowsOf(o);
    typeUp(sale, 500);
    QString said = recloseWithout(o, "FILTRO");
    ASSERT_EQ(price(o, said), 4500) << said.toStdString() << "\n" << rowsOf(o, true);
    said = recloseWithout(o, "MAO DE OBRA");
    ASSERT_EQ(price(o, said), 500) << said.toStdString() << "\n" << rowsOf(o, true);
    said = recloseWithLine(o, "LAVAGEM", "30,00");
    EXPECT_EQ(price(o, said), 3500) << said.toStdString() << "\n" << rowsOf(o, true);
    expectAccountFollowsTheSales(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// ---- a money window left open ----

// Contas a Receber listing a booklet of two (32,50 each) is left open while
// the order is reopened, its filter taken off and closed again (40,00: the
// second instalment falls to 7,50). "Excluir" on the second's row, which
// still shows 32,50, answered Sim: like "Alterar" and "P" on that row, the
// deletion acts on the figures the list showed, so it is refused with the
// new ones (7,50), nothing written, and the list shows the row again; the
// next "Excluir" then forgives what the operator sees.
// It failed deleting the instalment at once: 7,50 written off from a row
// the operator saw at 32,50, with no word of the change.
TEST_F(PaymentAccountReview16, DeletingAReceivableLoweredSinceTheListShowedItIsRefused) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 second = receivableOf(o, "CARN%-02");
    frmMoviContasPR* f = accounts();
    ListView* l = f->list(Table::Receber);
    reopenOrder(o, Windows::Kept);
    removeLine(o, "FILTRO", Windows::Kept);
    const QString said = recloseInCash(o, nullptr, Windows::Kept);
    ASSERT_EQ(amountOf(second), 750) << said.toStdString() << "\n" << rowsOf(o);
    const QStringList before = everyRow();

    f->activateWindow();
    const int i = listRowOf(l, second);
    ASSERT_GT(i, 0);
    ASSERT_EQ(l->text(i, 3), "32,50") << l->row(i).join('|').toStdString();
    l->setSelectedIndex(i);
    f->Lista_ItemClick(0, i);
    boxes_.clear();
    boxes_.setPermissive(true);
    QTest::mouseClick(ctl<QPushButton>(f, "btnExcluir"), Qt::LeftButton);
    boxes_.setPermissive(false);
    EXPECT_EQ(amountOf(second), 750) << boxes_.texts().join(" | ").toStdString();
    EXPECT_EQ(everyRow(), before);
    EXPECT_TRUE(std::any_of(boxes_.boxes().begin(), boxes_.boxes().end(), [](const auto& b) {
        return b.text.contains("7,50");
    })) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
}

// The settling dialog of a booklet's second instalment (32,50) left open
// while the order is reopened, its filter taken off and closed again (40,00:
// the instalment falls to 7,50); then "Imprimir Recibo" in the dialog, as
// the clerk prints the receipt before saving. The receipt the client takes
// home names what the instalment asks (7,50), or none is printed and the
// new figure is said, as "Salvar" refuses it: never a receipt of 32,50 for
// an instalment that asks 7,50.
// It failed printing "RECIBO R$ 32,50" from the dialog's labels as loaded
// ("Salvar" then refused the 32,50 and showed 7,50).
TEST_F(PaymentAccountReview16, AReceiptFromASettlingDialogLeftOpenNamesTheNewFigure) {
    PrintRecorder printer;
    PrinterOutput::Capture capture{printer};
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 second = receivableOf(o, "CARN%-02");
    frmMoviContasPR* f = accounts();
    pressKeyOnRow(f->list(Table::Receber), second);
    QPointer<frmMoviContasPRBaixa> d = Forms::find<frmMoviContasPRBaixa>();
    ASSERT_TRUE(d);
    ASSERT_EQ(ctl<QLabel>(d, "lblValor")->text(), "32,50");
    ctl<QLineEdit>(d, "txtVencimento")->setText(day(0));
    reopenOrder(o, Windows::Kept);
    removeLine(o, "FILTRO", Windows::Kept);
    const QString said = recloseInCash(o, nullptr, Windows::Kept);
    ASSERT_EQ(amountOf(second), 750) << said.toStdString() << "\n" << rowsOf(o);
    ASSERT_TRUE(d);

    boxes_.setPermissive(true);
    ctl<QPushButton>(d, "btnOSPrint")->click();
    boxes_.setPermissive(false);
    QStringList printed;
    for (const PrintRecorder::Text& t : printer.texts()) printed << t.text;
    EXPECT_FALSE(printed.join('\n').contains("32,50")) << printed.join('\n').toStdString();
    Forms::discardAll();
}

// A booklet's first instalment (32,50) settled into the cash book, then
// reopened with "P" in Contas a Receber: while the reversal question names
// the 32,50 in the cash book, another computer types that cash row down to
// 20,00 in the cash book window. Sim: the question named money no longer
// there, so the reopening is refused with the new figure (20,00) and writes
// nothing, as a document changed while a question is on screen is; the
// next "P" asks about the 20,00.
// It failed writing a reversal of 20,00 and reopening the instalment under
// the question that named 32,50.
TEST_F(PaymentAccountReview16, AReversalAskedOfMoneyTypedDownMeanwhileWritesNothing) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    settle(first, 0, 0, "optCaixa");
    const qint64 row = newestCashRowOf(o);
    ASSERT_EQ(inBooks(o), 3250) << rowsOf(o);
    const QString text =
        db().scalar("SELECT Descricao FROM Caixa WHERE Codigo = ?", {row}).toString();
    QStringList seen;
    {
        ActedWhileAsked race(QStringLiteral("Lançar o estorno"), [&] {
            const CashBook::Entry e{QDate::currentDate(), text, 2000, Books::Direction::In};
            ASSERT_TRUE(CashBook::Alter(db(), Books::Book::Caixa, row, e).ok);
        });
        frmMoviContasPR* f = accounts();
        pressKeyOnRow(f->list(Table::Receber), first);
        Forms::discardAll();
        seen = race.texts();
    }
    ASSERT_TRUE(seen.join('|').contains("32,50")) << seen.join(" | ").toStdString();
    EXPECT_EQ(inBooks(o), 2000) << seen.join(" | ").toStdString() << "\n" << rowsOf(o);
    EXPECT_NE(sql("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?", {first}), 0)
        << rowsOf(o);
    EXPECT_TRUE(seen.last().contains("20,00")) << seen.join(" | ").toStdString();
}

// The same race in the other windows that undo a payment: a post-dated
// cheque (65,00) cleared into the cash book and un-cleared with "P" in
// Relação de Cheques, or a sale on the client's account marked paid into
// the cash book and marked unpaid in O.S. Pendentes. While the reversal
// question names the 65,00, another computer types the cash row down to
// 20,00. Sim: refused with the new figure, nothing written; the cheque
// stays cleared, the sale paid, the cash book holds the 20,00.
// It failed reversing the 20,00 and reopening the document under the
// question that named 65,00.
TEST_F(PaymentAccountReview16, AReversalAskedInTheChequeOrSaleWindowOfMoneyTypedDownWritesNothing) {
    for (const bool cheque : {true, false}) {
        SCOPED_TRACE(cheque ? "cheque" : "sale");
        const qint64 o = order65();
        qint64 doc = 0;
        if (cheque) {
            ASSERT_NO_FATAL_FAILURE(closeChequePre(o));
            doc = chequeOf(o);
            yesToAll([&] { pressOnCheque(doc, {}); });
        } else {
            ASSERT_NO_FATAL_FAILURE(closeOnAccount(o));
            doc = saleOf(o);
            yesToAll([&] { pressOnSale(doc, {}); });
        }
        ASSERT_EQ(inBooks(o), 6500) << rowsOf(o);
        const qint64 row = newestCashRowOf(o);
        const QString text =
            db().scalar("SELECT Descricao FROM Caixa WHERE Codigo = ?", {row}).toString();
        QStringList seen;
        {
            ActedWhileAsked race(QStringLiteral("Lançar o estorno"), [&] {
                const CashBook::Entry e{QDate::currentDate(), text, 2000, Books::Direction::In};
                ASSERT_TRUE(CashBook::Alter(db(), Books::Book::Caixa, row, e).ok);
            });
            if (cheque)
                pressOnCheque(doc, {});
            else
                pressOnSale(doc, {});
            seen = race.texts();
        }
        ASSERT_TRUE(seen.join('|').contains("65,00")) << seen.join(" | ").toStdString();
        EXPECT_EQ(inBooks(o), 2000) << seen.join(" | ").toStdString() << "\n" << rowsOf(o);
        if (cheque)
            EXPECT_NE(sql("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?", {doc}), 0);
        else
            EXPECT_TRUE(salePaid(doc));
        EXPECT_TRUE(seen.last().contains("20,00")) << seen.join(" | ").toStdString();
        boxes_.clear();
    }
}

// ---- paths that keep the books right ----

// A booklet of two (32,50 each), 20,00 of the first settled into the cash
// book (12,50 left in a remainder), the filter taken off (40,00: the second
// falls to 7,50), and then the remainder deleted by hand: 12,50 let go. Then
// the order closed again as it stands (7,50 still asked, nothing more), with
// a line of 25,00 put back (25,00 asked whole), or with the labour taken off
// too (nothing charged: 20,00 given back and the second cut to nothing); or
// first the part settled reopened with its reversal (it asks its 20,00
// again, the 12,50 let go staying let go) and the line put back.
TEST_F(PaymentAccountReview16, ARemainderDeletedAfterALowerReclosingStaysLetGo) {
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

// A booklet of two (32,50 each), the first typed up by 2,50 in "Alterar"
// (a late charge) and settled at 35,00 into the cash book; the filter taken
// off (40,00: the second falls to 7,50) and the settlement reopened with its
// reversal, or the reversal first and then the reclosing. Either way nothing
// is in the books and the client owes the 40,00 with the 2,50 typed on: the
// first asks its 35,00 again and the second 7,50.
TEST_F(PaymentAccountReview16, ARaiseSettledAndReversedAroundALowerReclosingIsAskedAgain) {
    for (const bool reversedFirst : {false, true}) {
        SCOPED_TRACE(reversedFirst ? "reversed, then closed again" : "closed again, then reversed");
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 first = receivableOf(o, "CARN%-01");
        typeUp(first, 250);
        settle(first, 0, 0, "optCaixa");
        ASSERT_EQ(inBooks(o), 3500);
        if (reversedFirst) reopenWithReversal(first);
        const QString said = recloseWithout(o, "FILTRO");
        if (!reversedFirst) reopenWithReversal(first);
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
        EXPECT_EQ(amountOf(first), 3500) << rowsOf(o);
        EXPECT_EQ(openOf(o), 4250) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        Forms::discardAll();
        boxes_.clear();
    }
}

// A post-dated cheque of the whole order (65,00), typed up by 5,00 on its
// receivable in Contas a Receber or on the cheque itself in Relação de
// Cheques (70,00), cleared (70,00 in), returned with its reversal before or
// after the filter is taken off (40,00: 25,00 of the cheque to give back),
// and cleared again: the client pays the 40,00 and the 5,00 typed on,
// nothing left open.
TEST_F(PaymentAccountReview16, AChequeRaisedClearedAndReturnedAroundALowerReclosing) {
    for (const bool onTheCheque : {false, true})
        for (const bool returnedFirst : {true, false}) {
            SCOPED_TRACE(
                std::string(onTheCheque ? "the cheque typed up" : "its receivable typed up") +
                (returnedFirst ? ", returned before" : ", returned after"));
            const qint64 o = order65();
            ASSERT_NO_FATAL_FAILURE(closeChequePre(o));
            const qint64 cheque = chequeOf(o);
            if (onTheCheque) {
                ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, "70,00"));
            } else {
                typeUp(receivableOf(o, "%"), 500);
            }
            yesToAll([&] { pressOnCheque(cheque, {}); });
            ASSERT_EQ(inBooks(o), 7000) << rowsOf(o, true);
            QString said;
            if (returnedFirst) yesToAll([&] { pressOnCheque(cheque, {}); });
            said = recloseWithout(o, "FILTRO");
            if (!returnedFirst) yesToAll([&] { pressOnCheque(cheque, {}); });
            EXPECT_EQ(inBooks(o), 0) << rowsOf(o, true);
            EXPECT_EQ(givenBack(said), 2500) << said.toStdString();
            yesToAll([&] { pressOnCheque(cheque, {}); });
            EXPECT_EQ(inBooks(o), 7000) << rowsOf(o, true);
            EXPECT_EQ(openOf(o), 0) << rowsOf(o, true);
            EXPECT_EQ(price(o, said), 4500) << said.toStdString() << "\n" << rowsOf(o, true);
            EXPECT_EQ(brokenChains(), QStringList());
            Forms::discardAll();
            boxes_.clear();
        }
}

// ---- the price after several reclosings, whichever money came in ----

struct PlanCase {
    const char* name;
    int kind;  // 0: a custom plan of `plan`; 1: a booklet of three; 2: two cheques
    struct Row {
        int document, days;
        const char* amount;
    };
    std::vector<Row> plan;
};

class PaymentAccountReview16Plans : public PaymentAccountReview16 {
  protected:
    void SetUp() override {
        PaymentAccountReview16::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    }
    // "Parcelado Cheque" in `count` cheques, their numbers typed in the
    // boxes that ask them; the closing confirmed, the print offer declined.
    void closeCheques(qint64 o, int count) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabParcCheque);
        for (int i = 1; i < count; ++i) click(button("btnParcelasAdd_3"));
        boxes_.answer(MsgResult::Yes);
        for (int i = 0; i < count; ++i) boxes_.answerInput(QString::number(900 + i));
        boxes_.answer(MsgResult::No);
        click(button("btnFechar_3"));
        EXPECT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    std::vector<qint64> openReceivablesOf(qint64 o) {
        std::vector<qint64> out;
        for (const QVariantList& r : db().rows(
                 "SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND CodPagamento IN "
                 "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?) ORDER BY Vencimento, Codigo",
                 {o}))
            out.push_back(r.value(0).toLongLong());
        return out;
    }
    // The order closed on the case's plan, the open receivables of `mask`
    // settled in full into the cash book (bit i: the i-th by due date),
    // then the filter taken off, a line of 10,00 put back, and the labour
    // taken off: what the client pays after each reclosing.
    std::vector<qint64> prices(const PlanCase& c, unsigned mask) {
        const qint64 o = order65();
        std::vector<CounterWeek::Row> plan;
        for (const PlanCase::Row& r : c.plan) plan.push_back({r.document, r.days, r.amount});
        if (c.kind == 0) closeCustom(o, plan);
        if (c.kind == 1) closeBooklet(o, 3);
        if (c.kind == 2) closeCheques(o, 2);
        const std::vector<qint64> open = openReceivablesOf(o);
        for (size_t i = 0; i < open.size(); ++i)
            if (mask & (1u << i)) yesToAll([&] { settle(open[i], 0, 0, "optCaixa"); });
        std::vector<qint64> out;
        QString said = recloseWithout(o, "FILTRO");
        out.push_back(price(o, said));
        said = recloseWithLine(o, "LAVAGEM", "10,00");
        out.push_back(price(o, said));
        said = recloseWithout(o, "MAO DE OBRA");
        out.push_back(price(o, said));
        EXPECT_EQ(brokenChains(), QStringList());
        Forms::discardAll();
        boxes_.clear();
        return out;
    }
};

// Plans at 3% a month (a booklet of three, two cheques) and custom plans
// of mixed rows, the order taken down, a line put back and taken down
// again: after every reclosing the client pays the same whichever of the
// plan's documents had been settled before (none, each alone, or all).
TEST_F(PaymentAccountReview16Plans, ThePriceAfterEachReclosingIsAlikeWhicheverMoneyCameIn) {
    const PlanCase cases[] = {
        {"cash, a cheque and a sale", 0, {{0, 0, "20"}, {2, 30, "20"}, {1, 60, "25"}}},
        {"a sale and a cheque", 0, {{1, 30, "30"}, {2, 60, "35"}}},
        {"a booklet of three", 1, {}},
        {"two cheques", 2, {}},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<qint64> none = prices(c, 0);
        ASSERT_EQ(none.size(), 3u);
        // The line put back is charged whole on top of what was charged.
        EXPECT_GE(none[1], none[0] + 1000) << c.name;
        for (const unsigned mask : {1u, 2u, 4u, 7u}) {
            SCOPED_TRACE(mask);
            EXPECT_EQ(prices(c, mask), none);
        }
    }
}

// A booklet of three at 3% a month (65,00: 68,90), the first or the second
// instalment typed up by 2,00 in "Alterar" (a late charge); settled and
// reopened with its reversal before the filter is taken off (40,00), settled
// and reversed after, or never settled. Whichever, nothing is in the books
// and the client owes the booklet's rate on the 40,00 (42,40) with the 2,00
// typed on: 44,40, the reopened instalment asking its late charge again.
TEST_F(PaymentAccountReview16Plans, ALateChargeReversedAroundALowerReclosingIsAskedAgain) {
    for (const char* which : {"CARN%-01", "CARN%-02"})
        for (const int when : {0, 1, 2}) {  // reversed after, before, never settled
            SCOPED_TRACE(std::string(which) + " " + std::to_string(when));
            const qint64 o = order65();
            closeBooklet(o, 3);
            const qint64 r = receivableOf(o, which);
            typeUp(r, 200);
            if (when != 2) settle(r, 0, 0, "optCaixa");
            if (when == 1) reopenWithReversal(r);
            const QString said = recloseWithout(o, "FILTRO");
            if (when == 0) reopenWithReversal(r);
            EXPECT_EQ(givenBack(said), 0) << said.toStdString();
            EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
            EXPECT_EQ(openOf(o), 4440) << said.toStdString() << "\n" << rowsOf(o);
            EXPECT_EQ(brokenChains(), QStringList());
            Forms::discardAll();
            boxes_.clear();
        }
}

}  // namespace
