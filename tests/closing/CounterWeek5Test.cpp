// A fifth week at the counter on a new data file, as a new operator works it
// through the real windows: orders of 65,00 (a 25,00 filter and 40,00 of
// service) closed in a booklet at 3%, on the client's account, on a
// post-dated cheque and on a custom plan; instalments settled in part with
// the amount typed over in the settling dialog, orders closed again higher
// and lower with their money in or not yet in, money windows left open while
// another window records the same payment, markings and clearings undone
// with their reversal answered No and done again, and Enter pressed through
// the settling dialog. After each step every book, the client's account and
// the open documents are read back with plain SQL and held against the
// workshop owner's own arithmetic: what came in plus what is still asked is
// what the order charges with its interest, and the money to give back is
// what came in above that.
#include "closing/CounterReviewFixture.h"
#include "finance/frmMoviFiadosConta.h"

namespace {

class CounterWeek5 : public CounterReviewSteps {
  protected:
    void closeChequePre(qint64 o) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabChequePre);
        type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
        typeAndLeave(edit("txtConta_1"), "12345");
        typeAndLeave(edit("txtNumCheque_1"), "778");
        type(edit("txtData_1"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        closeOn(Closing::TabChequePre, {MsgResult::Yes, MsgResult::No});
    }
    void closeBooklet(qint64 o, int instalments) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabCarne);
        for (int i = 1; i < instalments; ++i) click(button("btnParcelasAdd_2"));
        closeOn(Closing::TabCarne, {MsgResult::Yes, MsgResult::No});
    }
    // Closed on a post-dated cheque (`cheque`), else on the client's account.
    void closeOnChequeOrAccount(qint64 o, bool cheque) {
        if (cheque)
            closeChequePre(o);
        else
            closeOnAccount(o);
    }
    // "P" on the other side of the order's payment, `answers` given: its
    // cheque in Relação de Cheques (`cheque`), else its sale in O.S.
    // Pendentes.
    void pressOnOtherSide(qint64 o, bool cheque, std::initializer_list<MsgResult> answers) {
        if (cheque)
            pressOnCheque(sql("SELECT Codigo FROM Cheques WHERE CodOs = ?", {o}), answers);
        else
            pressOnSale(sql("SELECT Codigo FROM Fiados WHERE CodOs = ?", {o}), answers);
    }
    // A custom plan of one on-credit row of 65,00 (a sale with its receivable).
    void closeCustomOnCredit(qint64 o) {
        ASSERT_TRUE(handOver(o));
        typeCustom({{1, 30, "65"}});
        closeOn(Closing::TabPersonalizado, {MsgResult::Yes, MsgResult::No});
    }
    static qint64 centsOf(const QString& shown) {
        QString t = shown;
        t.remove('.').replace(',', '.');
        return qRound64(t.toDouble() * 100);
    }
    qint64 anyReceivableOf(qint64 o) {
        return sql(
            "SELECT MIN(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM "
            "Pagamentos WHERE CodOs = ?)",
            {o});
    }
    // The order's rows for a failure's message, its cheques among them.
    std::string rowsOf(qint64 o) { return CounterReviewSteps::rowsOf(o, true); }
    // The settling dialog opened on the receivable from the accounts window,
    // left open for the test.
    frmMoviContasPRBaixa* openDialog(qint64 receivable) {
        auto* f = accounts();
        pressKeyOnRow(f->list(Table::Receber), receivable);
        auto* d = Forms::find<frmMoviContasPRBaixa>();
        EXPECT_NE(d, nullptr);
        return d;
    }
};

// A booklet of two at 3% (66,95: 33,48 and 33,47). The operator types a
// smaller amount over the first instalment in the settling dialog's
// "Pagamento Parcial" (20,00 into Banco 01, 13,48 left due in a month); an
// amount above the instalment (34,00) is refused with nothing written, and
// the whole instalment typed with no new due date settles it. Then the order
// is reopened, its filter taken off and closed again (40,00 and its 3%:
// 41,20): nothing is to be given back, and what came in plus what is still
// asked is 41,20.
TEST_F(CounterWeek5, AnInstalmentTypedOverInTheSettlingDialogThenALowerReclosing) {
    struct Case {
        const char* name;
        const char* typed;  // the amount typed in "Pagamento Parcial"
        bool refused;       // "Valor Pagamento Inválido", nothing written
        qint64 in;          // the payment's money after the settling
        qint64 open;        // what the booklet still asks after it
    };
    const std::vector<Case> cases = {
        {"less than the instalment", "20,00", false, 2000, 4695},
        {"more than the instalment", "34,00", true, 0, 6695},
        {"the whole instalment, no new due date", "33,48", false, 3348, 3347},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        ASSERT_EQ(openOf(o), 6695) << rowsOf(o);
        const qint64 first = receivableOf(o, "CARN%-01");
        auto* d = openDialog(first);
        ASSERT_NE(d, nullptr);
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
        ctl<QRadioButton>(d, "optBanco1")->setChecked(true);
        ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
        ctl<QLineEdit>(d, "txtDataPagto")->setText(day(0));
        auto* valor = ctl<QLineEdit>(d, "txtValor");
        valor->setFocus();
        QTest::keyClicks(valor, QString::fromLatin1(c.typed));
        d->txtValor_LostFocus();
        if (QString::fromLatin1(c.typed) != "33,48")
            ctl<QLineEdit>(d, "txtNovaData")->setText(day(30));
        const int before = boxes_.count();
        if (c.refused) boxes_.answer(MsgResult::OK);
        ctl<QPushButton>(d, "btnSalvar")->click();
        if (c.refused) {
            ASSERT_GT(boxes_.count(), before);
            EXPECT_EQ(boxes_.last().text, Accounts::kValorPagamentoInvalido);
        }
        Forms::discardAll();
        EXPECT_EQ(bookOf(o, "Banco1"), c.in) << rowsOf(o);
        EXPECT_EQ(inBooks(o), c.in) << rowsOf(o);
        EXPECT_EQ(openOf(o), c.open) << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o), 6695) << rowsOf(o);

        const QString said = recloseWithout(o, "FILTRO", nullptr, Windows::Kept);
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(inBooks(o), c.in) << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o), 4120) << rowsOf(o);
        EXPECT_EQ(owed(), 0) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// An order closed, then reopened with 30,00 more service and closed again in
// cash: the closing asks only the 30,00 the order added, whatever plan the
// first closing took and whether its money had come in. What came in plus
// what is still asked is the first closing's charge (with its interest) and
// the 30,00; nothing is to be given back; the client's account nets to what
// is still owed on it.
TEST_F(CounterWeek5, AHigherReclosingAsksOnlyWhatTheOrderAdded) {
    struct Case {
        const char* name;
        int plan;           // 0 booklet of two at 3%, 1 on the client's account, 2 cheque
        bool moneyIn;       // the first instalment settled / the sale marked / cheque cleared
        qint64 firstCharge; // what the first closing charged, with its interest
    };
    const std::vector<Case> cases = {
        {"booklet, nothing in", 0, false, 6695},
        {"booklet, first instalment settled", 0, true, 6695},
        {"on the account, nothing in", 1, false, 6500},
        {"on the account, the sale marked paid", 1, true, 6500},
        {"post-dated cheque, not cleared", 2, false, 6500},
        {"post-dated cheque, cleared", 2, true, 6500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        if (c.plan == 0) closeBooklet(o, 2);
        if (c.plan == 1) closeOnAccount(o);
        if (c.plan == 2) closeChequePre(o);
        if (c.moneyIn) {
            if (c.plan == 0) settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa");
            if (c.plan == 1)
                pressOnSale(sql("SELECT Codigo FROM Fiados WHERE CodOs = ?", {o}),
                            {MsgResult::Yes});
            if (c.plan == 2)
                pressOnCheque(sql("SELECT Codigo FROM Cheques WHERE CodOs = ?", {o}),
                              {MsgResult::Yes});
        }
        const qint64 inBefore = inBooks(o);
        EXPECT_EQ(inBefore + openOf(o), c.firstCharge) << rowsOf(o);

        reopenOrder(o);
        addLine(o, "REGULAGEM", "30,00");
        EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {o}), 9500);
        QString asked;
        const QString said = recloseInCash(o, &asked, Windows::Kept);
        EXPECT_EQ(asked, "30,00") << said.toStdString();
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(inBooks(o), inBefore + 3000) << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o), c.firstCharge + 3000) << rowsOf(o);
        EXPECT_EQ(owed(), c.plan == 1 && !c.moneyIn ? 6500 : 0) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// The cheques window filled and left open on a post-dated cheque of 65,00
// while the order is reopened, its filter taken off and closed again
// (40,00); "P" on the cheque in the window left open, whatever it asks
// answered Yes, then once more from a fresh window if it was refused. The
// client pays the order's 40,00: the books, less what the closing said to
// give back, plus what is still asked.
TEST_F(CounterWeek5, AChequesWindowLeftOpenAcrossALowerReclosing) {
    const qint64 o = order65();
    closeChequePre(o);
    const qint64 cheque = sql("SELECT Codigo FROM Cheques WHERE CodOs = ?", {o});
    auto* f = window<frmMoviCheques>("frmMoviCheques");
    ctl<QPushButton>(f, "btnPreenche")->click();

    reopenOrder(o, Windows::Kept);
    removeLine(o, "FILTRO", Windows::Kept);
    const QString said = recloseInCash(o, nullptr, Windows::Kept);
    const qint64 back = givenBack(said);

    yesToAll([&] { pressKeyOnRow(ctl<ListView>(f, "Lista"), cheque); });
    Forms::discardAll();
    if (sql("SELECT IFNULL(Pago, 0) <> 0 FROM Cheques WHERE Codigo = ?", {cheque}) == 0) {
        // Refused with its new figure: recorded from a fresh window.
        EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
        yesToAll([&] { pressOnCheque(cheque, {}); });
    }
    EXPECT_EQ(sql("SELECT IFNULL(Pago, 0) <> 0 FROM Cheques WHERE Codigo = ?", {cheque}), 1);
    EXPECT_EQ(inBooks(o) - back + openOf(o), 4000) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// A settling dialog opened on the receivable of a payment and left open while
// the payment's other side is recorded in its own window (the custom plan's
// sale marked paid in O.S. Pendentes, or the cheque cleared, its posting
// answered Yes). "Salvar" in the dialog left open must not bring the money a
// second time: the books hold 65,00 and nothing is open.
TEST_F(CounterWeek5, ASettlingDialogLeftOpenWhileTheOtherSideIsRecorded) {
    struct Case {
        const char* name;
        bool cheque;
    };
    const std::vector<Case> cases = {
        {"the sale marked paid", false},
        {"the cheque cleared", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        if (c.cheque) {
            closeChequePre(o);
        } else {
            closeCustomOnCredit(o);
        }
        const qint64 receivable = anyReceivableOf(o);
        ASSERT_GT(receivable, 0);
        auto* d = openDialog(receivable);
        ASSERT_NE(d, nullptr);
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
        ctl<QRadioButton>(d, "optCaixa")->setChecked(true);
        ctl<QLineEdit>(d, "txtVencimento")->setText(day(0));

        if (c.cheque) {
            auto* w = window<frmMoviCheques>("frmMoviCheques");
            ctl<QPushButton>(w, "btnPreenche")->click();
            boxes_.answer(MsgResult::Yes);
            pressKeyOnRow(ctl<ListView>(w, "Lista"),
                          sql("SELECT Codigo FROM Cheques WHERE CodOs = ?", {o}));
            w->unload();
        } else {
            auto* w = window<frmMoviFiados>("frmMoviFiados");
            ctl<QComboBox>(w, "cboOS")->setCurrentIndex(2);
            ctl<QPushButton>(w, "btnTodos")->click();
            boxes_.answer(MsgResult::Yes);
            pressKeyOnRow(ctl<ListView>(w, "Lista"),
                          sql("SELECT Codigo FROM Fiados WHERE CodOs = ?", {o}));
            w->unload();
        }
        EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);

        yesToAll([&] { ctl<QPushButton>(d, "btnSalvar")->click(); });
        Forms::discardAll();
        EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(owed(), 0) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A recording undone with its reversal answered No (the money stays in the
// book) and done again: a sale on the account marked paid with its posting,
// un-marked keeping the money, marked again; a cheque cleared with its
// posting, un-cleared keeping the money, cleared again. Whatever the second
// recording asks at its default, the books hold 65,00 once, and nothing is
// asked of the client.
TEST_F(CounterWeek5, ARecordingUndoneKeepingTheMoneyAndDoneAgainBringsItOnce) {
    struct Case {
        const char* name;
        bool cheque;
    };
    const std::vector<Case> cases = {
        {"sale on the account", false},
        {"post-dated cheque", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        const auto press = [&](std::initializer_list<MsgResult> answers) {
            pressOnOtherSide(o, c.cheque, answers);
        };
        closeOnChequeOrAccount(o, c.cheque);
        press({MsgResult::Yes});
        EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
        EXPECT_EQ(owed(), 0) << rowsOf(o);
        press({MsgResult::No});  // the reversal: the money stays in the book
        EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
        boxes_.setAnswerDefaults(true);
        press({});
        boxes_.setAnswerDefaults(false);
        EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(owed(), 0) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// The settling dialog worked with the keyboard only, as a new operator does,
// on its "Pagamento Parcial" tab: the payment date typed, Enter, 20,00 typed
// over the booklet's first instalment (33,48 at 3%), Enter, the new due date
// typed, then Enter through every choice until the dialog is gone, every
// question at its default. The cash book gets the 20,00, the instalment's
// remainder asks 13,48, and the booklet still asks 66,95 in all.
TEST_F(CounterWeek5, EnterThroughAPartSettlementTypedOver) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    auto* f = accounts();
    auto* list = f->list(Table::Receber);
    f->show();
    QApplication::setActiveWindow(f);
    list->setSelectedIndex(listRowOf(list, first));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_P);
    auto* d = Forms::find<frmMoviContasPRBaixa>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(ctl<QLabel>(d, "lblValor")->text(), "33,48");
    ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
    QApplication::setActiveWindow(d);
    auto* date = ctl<QLineEdit>(d, "txtDataPagto");
    date->setFocus();
    QCoreApplication::processEvents();
    const auto at = [&] {
        QWidget* w = QApplication::focusWidget();
        return w ? w : d->focusWidget() ? d->focusWidget() : static_cast<QWidget*>(d);
    };
    QTest::keyClicks(at(), QDate::currentDate().toString("ddMMyyyy"));
    QTest::keyClick(at(), Qt::Key_Return);
    EXPECT_EQ(at()->objectName(), "txtValor");
    QTest::keyClicks(at(), "20,00");
    QTest::keyClick(at(), Qt::Key_Return);
    EXPECT_EQ(at()->objectName(), "txtNovaData");
    EXPECT_EQ(ctl<QLabel>(d, "lblSaldo")->text(), "13,48");
    QTest::keyClicks(at(), QDate::currentDate().addMonths(1).toString("ddMMyyyy"));
    boxes_.setAnswerDefaults(true);
    for (int i = 0; i < 12 && Forms::find<frmMoviContasPRBaixa>(); ++i)
        QTest::keyClick(at(), Qt::Key_Return);
    boxes_.setAnswerDefaults(false);
    EXPECT_EQ(Forms::find<frmMoviContasPRBaixa>(), nullptr) << "the dialog stayed open";
    Forms::discardAll();
    EXPECT_EQ(net("Caixa"), 2000) << rowsOf(o);
    EXPECT_EQ(inBooks(o), 2000) << rowsOf(o);
    EXPECT_EQ(openOf(o), 4695) << rowsOf(o);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND "
                  "ROUND(Valor * 100) = 1348"),
              1)
        << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// A booklet of one (65,00) settled into the cash book, then the cash book's
// row of that settlement changed by hand in the cash book window: deleted, or
// typed down to 60,00. The instalment is then reopened in Contas a Receber
// with its reversal answered Sim. The reversal takes out of the book what
// the payment has there, never more: the order's money in the books ends at
// 0,00 (not below), and the instalment asks its 65,00 again.
TEST_F(CounterWeek5, AReversalAfterTheBooksRowWasChangedByHand) {
    struct Case {
        const char* name;
        const char* typed;  // "" the row deleted
    };
    const std::vector<Case> cases = {
        {"the cash row deleted", ""},
        {"the cash row typed down to 60,00", "60,00"},
    };
    ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 1);
        const qint64 r = receivableOf(o, "CARN%");
        EXPECT_EQ(settle(r, 0, 0, "optCaixa"), "65,00");
        EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
        const qint64 row = sql(
            "SELECT MAX(Codigo) FROM Caixa WHERE CodPagamento IN (SELECT Codigo FROM Pagamentos "
            "WHERE CodOs = ?)",
            {o});
        handEditCashRow(row, QString::fromLatin1(c.typed));
        EXPECT_EQ(inBooks(o), *c.typed ? 6000 : 0) << rowsOf(o);

        yesToAll([&] { pressOnReceivable(r, {}); });
        EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
        EXPECT_EQ(openOf(o), 6500) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A booklet of two (65,00: 32,50 each) both settled into the cash book, one
// settlement's cash row then deleted by hand in the cash book window; the
// order reopened, its filter taken off and closed again (40,00). The books
// hold 32,50 of the order's money, less than it now charges: nothing is to be
// given back, and what the books hold plus what is still asked is at most
// the 40,00 the order charges. The reversal reads the same books (see
// AReversalAfterTheBooksRowWasChangedByHand: it takes out only what the
// book holds). The program's figures: the closing window shows "Pago
// Anteriormente: 65,00" (sound: 32,50, what the books hold) and says "Os
// pagamentos anteriores passam o total da O.S. em R$ 25,00 … valor a
// devolver" with 32,50 in the books, so the client would end paying 7,50 for
// an order of 40,00; sound: 0,00 to give back.
// The program once counted the deleted row's instalment as money come in off
// the books (its paid mark), showing 65,00 and giving back 25,00.
TEST_F(CounterWeek5, AReclosingAfterACashRowWasDeletedGivesBackNoMoneyTheBooksLack) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
    const qint64 o = order65();
    closeBooklet(o, 2);
    settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa");
    settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa");
    EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
    handEditCashRow(sql("SELECT MAX(Codigo) FROM Caixa"), "");
    EXPECT_EQ(inBooks(o), 3250) << rowsOf(o);

    reopenOrder(o);
    removeLine(o, "FILTRO");
    // The closing window shows as received what the books hold.
    ASSERT_TRUE(handOver(o));
    EXPECT_EQ(text("lblAnterior"), "32,50");
    Forms::discardAll();
    const QString said = recloseInCash(o, nullptr, Windows::Kept);
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_LE(inBooks(o) + openOf(o) - givenBack(said), 4000) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// A booklet of two (65,00: 32,50 each) both settled into the cash book, the
// second settlement's cash row then deleted or typed down by hand in the
// cash book window, the order reopened (its filter taken off or not) and
// closed again on the cash tab. What the books no longer hold never came in
// and was not forgiven either: the closing asks it again, or the order's
// lower charge takes it off first, so what the books hold, less what is
// given back, plus what is still asked is what the order charges.
TEST_F(CounterWeek5, MoneyTakenOutOfTheBooksByHandIsAskedAgainAtAReclosing) {
    struct Case {
        const char* name;
        const char* typed;  // the cash row's new amount ("": deleted)
        bool filterOff;     // the 25,00 filter taken off before the reclosing
        const char* asked;  // what the closing window asks
        qint64 back;        // what the closing says to give back
    };
    const std::vector<Case> cases = {
        {"deleted, the filter taken off", "", true, "7,50", 0},
        {"deleted, nothing changed", "", false, "32,50", 0},
        {"typed down to 20,00, the filter taken off", "20,00", true, "0,00", 1250},
        {"typed down to 20,00, nothing changed", "20,00", false, "12,50", 0},
    };
    ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa");
        settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa");
        handEditCashRow(sql("SELECT MAX(Codigo) FROM Caixa"), QString::fromLatin1(c.typed));
        EXPECT_EQ(inBooks(o), *c.typed ? 5250 : 3250) << rowsOf(o);
        reopenOrder(o);
        if (c.filterOff) removeLine(o, "FILTRO");
        const qint64 charges = c.filterOff ? 4000 : 6500;
        QString asked;
        const QString said = recloseInCash(o, &asked, Windows::Kept);
        EXPECT_EQ(asked, c.asked) << said.toStdString();
        EXPECT_EQ(givenBack(said), c.back) << said.toStdString();
        EXPECT_EQ(inBooks(o) - givenBack(said) + openOf(o), charges)
            << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A booklet of two (65,00: 32,50 each): the first instalment settled into
// the cash book, the second settled in part for 20,00 into the cash book
// (12,50 left due), that 20,00 cash row then deleted by hand in the cash book
// window; the order reopened, its filter taken off and closed again (40,00).
// The books hold 32,50: the 20,00 taken out never came in, so the remainder
// is lowered only by what the order no longer charges (to 7,50), nothing is
// given back, and what the books hold plus what is still asked is 40,00.
TEST_F(CounterWeek5, APartSettlementDeletedByHandIsNotForgivenAtALowerReclosing) {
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

// A booklet of two at 3% (66,95) closed again lower after some of its money
// came in: the service taken off, the order charges 25,00 and its 3%, 25,75,
// whatever had been settled. The closing gives back what came in above
// 25,75, the books keep what came in, and what is still asked is what the
// 25,75 lacks.
TEST_F(CounterWeek5, ABookletReclosedBelowWhatCameInEndsAtOnePrice) {
    struct Case {
        const char* name;
        int settled;  // instalments settled before the reclosing
    };
    const std::vector<Case> cases = {
        {"nothing settled", 0},
        {"the first settled", 1},
        {"both settled", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        if (c.settled >= 1) settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa");
        if (c.settled >= 2) settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa");
        const qint64 in = inBooks(o);
        const QString said = recloseWithout(o, "MAO DE OBRA", nullptr, Windows::Kept);
        EXPECT_EQ(inBooks(o), in) << rowsOf(o);
        EXPECT_EQ(givenBack(said), std::max<qint64>(0, in - 2575)) << said.toStdString();
        EXPECT_EQ(inBooks(o) - givenBack(said) + openOf(o), 2575)
            << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A booklet of two at 3% (66,95: 33,48 and 33,47) whose first instalment was
// settled in part (20,00, its 13,48 left due), then that part reopened in
// Contas a Receber with its reversal answered Sim (a remainder settled since
// is named and reopened with it, its money reversed too), the remainder
// settled before or left: the part and the remainder together ask the
// instalment's 33,48 again, never more, and nothing stays in the books.
TEST_F(CounterWeek5, APartReopenedBesideItsRemainderAsksTheInstalmentOnce) {
    struct Case {
        const char* name;
        bool remainderSettled;
    };
    const std::vector<Case> cases = {
        {"the remainder left open", false},
        {"the remainder settled", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 first = receivableOf(o, "CARN%-01");
        settle(first, 2000, 0, "optCaixa");
        const qint64 remainder = receivableOf(o, "PAG. PARCIAL%");
        ASSERT_GT(remainder, 0) << rowsOf(o);
        EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?",
                      {remainder}),
                  1348);
        if (c.remainderSettled) settle(remainder, 0, 0, "optBanco2");
        const qint64 before = inBooks(o);
        EXPECT_EQ(before, c.remainderSettled ? 3348 : 2000) << rowsOf(o);
        yesToAll([&] { pressOnReceivable(first, {}); });
        EXPECT_GT(before, 0);
        EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o), 6695) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A booklet of two at 3% whose first instalment the operator raised by hand
// in "Alterar" for a late payment (33,48 to 35,00) and settled; the order is
// then reopened, its filter taken off and closed again (40,00 and its 3%:
// 41,20). The raise is owed whatever the order charges: nothing is given
// back, and what came in plus what is still asked is 41,20 and the 1,52 raise.
TEST_F(CounterWeek5, ARaisedInstalmentSettledThenALowerReclosingKeepsTheRaise) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    alterAmount(first, "35,00");
    EXPECT_EQ(settle(first, 0, 0, "optCaixa"), "35,00");
    EXPECT_EQ(inBooks(o), 3500);
    EXPECT_EQ(inBooks(o) + openOf(o), 6847) << rowsOf(o);
    const QString said = recloseWithout(o, "FILTRO", nullptr, Windows::Kept);
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_EQ(inBooks(o), 3500) << rowsOf(o);
    EXPECT_EQ(inBooks(o) + openOf(o), 4272) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// The other side of a payment recorded with its posting (the cheque cleared,
// the sale on the account marked paid), the cash book's row of that posting
// deleted by hand in the cash book window, then the recording undone with its
// reversal answered Sim. The reversal takes out what the book still holds of
// the payment, nothing: the order's money in the books stays at 0,00 (never
// below), and the document asks its 65,00 again.
TEST_F(CounterWeek5, UndoingARecordingWhoseBookRowWasDeletedTakesOutNothing) {
    struct Case {
        const char* name;
        bool cheque;
    };
    const std::vector<Case> cases = {
        {"the cheque un-cleared", true},
        {"the sale un-marked", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        const auto press = [&](std::initializer_list<MsgResult> answers) {
            pressOnOtherSide(o, c.cheque, answers);
        };
        closeOnChequeOrAccount(o, c.cheque);
        press({MsgResult::Yes});
        EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
        handEditCashRow(sql("SELECT MAX(Codigo) FROM Caixa"), "");
        EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
        yesToAll([&] { press({}); });
        EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
        EXPECT_GE(net("Caixa"), 0) << rowsOf(o);
        EXPECT_EQ(openOf(o), 6500) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A post-dated cheque of 65,00 corrected down to 45,00 in the cheques
// window's "Alterar" before it is cleared, then the order reopened, its
// filter taken off and closed again (40,00), then the cheque cleared with its
// posting. The client pays the order's 40,00: the books, less what the
// closing said to give back, plus what is still asked.
TEST_F(CounterWeek5, AChequeLoweredInItsWindowThenALowerReclosing) {
    const qint64 o = order65();
    closeChequePre(o);
    const qint64 cheque = sql("SELECT Codigo FROM Cheques WHERE CodOs = ?", {o});
    auto* f = window<frmMoviCheques>("frmMoviCheques");
    ctl<QPushButton>(f, "btnPreenche")->click();
    auto* l = ctl<ListView>(f, "Lista");
    l->setSelectedIndex(listRowOf(l, cheque));
    auto* alterar = ctl<QPushButton>(f, "btnAlterar");
    alterar->click();
    ASSERT_EQ(ctl<QLineEdit>(f, "txtValor")->text(), "65,00");
    ctl<QLineEdit>(f, "txtValor")->setText("45,00");
    alterar->click();
    ASSERT_EQ(alterar->text(), "Alterar") << boxes_.texts().join('|').toStdString();
    Forms::discardAll();
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM Cheques WHERE Codigo = ?", {cheque}), 4500);
    EXPECT_EQ(openOf(o), 4500) << rowsOf(o);

    const QString said = recloseWithout(o, "FILTRO", nullptr, Windows::Kept);
    yesToAll([&] { pressOnCheque(cheque, {}); });
    EXPECT_EQ(inBooks(o) - givenBack(said) + openOf(o), 4000)
        << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// A sale on the client's account (65,00), the order then reopened with 30,00
// more service and closed again on the client's account ("Outros") for what
// it adds: the account owes 95,00, the open documents ask 95,00, and marking
// both sales paid with their posting brings 95,00 into the cash book and
// leaves the account at 0,00.
TEST_F(CounterWeek5, AnAccountSaleReclosedHigherOnTheAccount) {
    const qint64 o = order65();
    closeOnAccount(o);
    EXPECT_EQ(owed(), 6500);
    reopenOrder(o);
    addLine(o, "REGULAGEM", "30,00");
    ASSERT_TRUE(handOver(o));
    EXPECT_EQ(text("lblValor"), "30,00");
    Forms::discardAll();
    closeOnAccount(o);
    EXPECT_EQ(owed(), 9500) << rowsOf(o);
    EXPECT_EQ(openOf(o), 9500) << rowsOf(o);
    for (const QVariantList& r :
         db().rows("SELECT Codigo FROM Fiados WHERE CodOs = ? ORDER BY Codigo", {o}))
        pressOnSale(r[0].toLongLong(), {MsgResult::Yes});
    EXPECT_EQ(inBooks(o), 9500) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// A booklet instalment (no debt on the client's account) settled with
// "Lançar Conta Cliente" ticked by the operator: the client's account nets to
// what is still owed on it, nothing, never a credit for a debt it never held.
TEST_F(CounterWeek5, ABookletSettledWithTheClientsAccountTickedLeavesTheAccountAtNothing) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
    const qint64 o = order65();
    closeBooklet(o, 1);
    const qint64 r = receivableOf(o, "CARN%");
    auto* d = openDialog(r);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(ctl<QCheckBox>(d, "chkCliente")->isChecked());
    ctl<QCheckBox>(d, "chkCliente")->setChecked(true);
    ctl<QLineEdit>(d, "txtVencimento")->setText(day(0));
    ctl<QPushButton>(d, "btnSalvar")->click();
    Forms::discardAll();
    EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// A sale on the client's account (65,00) whose debit row the operator deleted
// by hand in the client's account window ("Excluir", answered Sim): the
// account owes nothing. The sale is then marked paid in O.S. Pendentes with
// its posting: the cash book gets 65,00 and the account stays at what is still
// owed on it, nothing; never a credit of 65,00 for a debt it no longer held.
TEST_F(CounterWeek5, MarkingASaleWhoseDebitWasDeletedByHandCreditsNothing) {
    const qint64 o = order65();
    closeOnAccount(o);
    ASSERT_EQ(owed(), 6500);
    CodRegistro = static_cast<qint32>(silva);
    ModoAbertura = ModoNormal;
    auto* f = Forms::show<frmMoviFiadosConta>();
    ASSERT_NE(f, nullptr);
    ListView* l = ctl<ListView>(f, "Lista");
    int debit = 0;
    for (int i = 1; i <= l->count(); ++i)
        if (l->text(i, 3) == "65,00") debit = i;
    ASSERT_GT(debit, 0);
    l->setSelectedIndex(debit);
    f->Lista_ItemClick(debit);
    boxes_.answer(MsgResult::Yes);
    ctl<QPushButton>(f, "btnExcluir")->click();
    ASSERT_TRUE(boxes_.allAnswered());
    Forms::discardAll();
    ASSERT_EQ(owed(), 0) << rowsOf(o);

    pressOnSale(sql("SELECT Codigo FROM Fiados WHERE CodOs = ?", {o}), {MsgResult::Yes});
    EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace
