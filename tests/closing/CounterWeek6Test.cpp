// A sixth week at the counter on a new data file, as a new operator works it
// through the real windows, with [Config] `Juros` at 0,03: orders of 65,00
// (a 25,00 filter and 40,00 of service) closed by cheques in instalments
// ("Parcelado Cheque") and on a custom plan that mixes cash, the client's
// account and a post-dated cheque; some cheques cleared with their posting,
// then the order reopened and closed again on the cash tab lower, higher or
// unchanged, twice in a row. After each step the books, the client's account
// and the open documents are read back with plain SQL and held against the
// workshop owner's own arithmetic: what came in, less what the closing says
// to give back, plus what is still asked is what the order charges with the
// interest of its plan.
#include "closing/CounterReviewFixture.h"

namespace {

class CounterWeek6 : public CounterReview {
  protected:
    void SetUp() override {
        CounterReview::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    }
    // "Parcelado Cheque" in `count` cheques, their numbers typed in the
    // boxes that ask them; the closing confirmed, the print offer declined.
    void closeCheques(qint64 o, int count) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabParcCheque);
        for (int i = 1; i < count; ++i) click(button("btnParcelasAdd_3"));
        boxes_.answer(MsgResult::Yes);
        for (int i = 0; i < count; ++i) boxes_.answerInput(QString::number(700 + i));
        boxes_.answer(MsgResult::No);
        click(button("btnFechar_3"));
        EXPECT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    std::vector<qint64> chequesOf(qint64 o) {
        std::vector<qint64> out;
        for (const QVariantList& r :
             db().rows("SELECT Codigo FROM Cheques WHERE CodOs = ? ORDER BY Vencimento, Codigo",
                       {o}))
            out.push_back(r.value(0).toLongLong());
        return out;
    }
    // The cheque cleared in Relação de Cheques ("P"), its posting answered Sim.
    void clear(qint64 cheque) { pressOnCheque(cheque, {MsgResult::Yes}); }
    // What came in, less what the closing said to give back, plus what the
    // order's documents still ask.
    qint64 accounted(qint64 o, const QString& said) {
        return inBooks(o) - givenBack(said) + openOf(o);
    }
};

// Two cheques at 3% for 65,00 (66,95: 33,48 and 33,47), none, the first or
// both cleared with their posting; the order reopened, its filter taken off
// and closed again on the cash tab (every question Sim). The order now
// charges 40,00 and one month's 3%: 41,20. The cheques the workshop holds
// stand for money received, cleared or not: the closing gives back the 25,75
// they bring above the order, and what came in, less that, plus what the
// cheques still ask is 41,20.
TEST_F(CounterWeek6, ChequesInInstalmentsClosedAgainLower) {
    struct Case {
        const char* name;
        int cleared;
        qint64 in;  // the order's money in the books after the clearings
    };
    const std::vector<Case> cases = {
        {"no cheque cleared", 0, 0},
        {"the first cheque cleared", 1, 3348},
        {"both cheques cleared", 2, 6695},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        closeCheques(o, 2);
        ASSERT_EQ(openOf(o), 6695) << rowsOf(o);
        const std::vector<qint64> cheques = chequesOf(o);
        ASSERT_EQ(cheques.size(), 2u);
        for (int i = 0; i < c.cleared; ++i) clear(cheques[i]);
        ASSERT_EQ(inBooks(o), c.in) << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o), 6695) << rowsOf(o);

        const QString said = recloseWithout(o, "FILTRO");
        EXPECT_EQ(inBooks(o), c.in) << rowsOf(o);
        EXPECT_EQ(accounted(o, said), 4120) << said.toStdString() << "\n" << rowsOf(o);
        // The cheques the workshop holds count as paid: what they bring
        // above the 41,20 is given back now, cleared or not.
        EXPECT_EQ(givenBack(said), 2575) << said.toStdString();
        EXPECT_EQ(owed(), 0) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());

        // The cheques still held are cleared with their posting: each brings
        // its own amount, and nothing is left to ask.
        for (int i = c.cleared; i < 2; ++i) yesToAll([&] { pressOnCheque(cheques[i], {}); });
        EXPECT_EQ(inBooks(o), 6695) << rowsOf(o);
        EXPECT_EQ(accounted(o, said), 4120) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// Two cheques at 3% for 65,00, the first cleared or not; the order reopened
// with 30,00 more service and closed again in cash: the closing asks the
// 30,00 the order added and nothing else, gives nothing back, and what came
// in plus what the cheques still ask is 66,95 and the 30,00.
TEST_F(CounterWeek6, ChequesInInstalmentsClosedAgainHigher) {
    for (const bool firstCleared : {false, true}) {
        SCOPED_TRACE(firstCleared ? "first cheque cleared" : "no cheque cleared");
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        closeCheques(o, 2);
        if (firstCleared) clear(chequesOf(o).front());
        const qint64 inBefore = inBooks(o);

        QString asked;
        const QString said = recloseWithLine(o, "REGULAGEM", "30,00", &asked);
        EXPECT_EQ(asked, "30,00") << said.toStdString();
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(inBooks(o), inBefore + 3000) << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o), 6695 + 3000) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// Two cheques at 3% for 65,00, the first cleared; the order reopened and
// closed again in cash with nothing changed, twice in a row. Each closing
// asks nothing, gives nothing back and leaves the books and the cheques as
// they stood: 33,48 in, 33,47 still asked.
TEST_F(CounterWeek6, ChequesInInstalmentsClosedAgainUnchangedTwice) {
    const qint64 o = order65();
    closeCheques(o, 2);
    clear(chequesOf(o).front());
    ASSERT_EQ(inBooks(o), 3348) << rowsOf(o);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        reopenOrder(o);
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString();
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(inBooks(o), 3348) << rowsOf(o);
        EXPECT_EQ(openOf(o), 3347) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
    }
}

// A custom plan for 65,00 of three rows: 20,00 in cash today, 25,00 on the
// client's account in a month, 20,00 on a post-dated cheque in two months
// (no interest: the rows add up to the order). The order reopened, its
// filter taken off and closed again in cash: it charges 40,00; the books
// hold the 20,00 that came in, nothing is given back, and what came in plus
// what is still asked is 40,00, with the client's account owing no more than
// what its sale still asks.
TEST_F(CounterWeek6, ACustomPlanOfCashAccountAndChequeClosedAgainLower) {
    const qint64 o = order65();
    ASSERT_TRUE(handOver(o));
    typeCustom({{0, 0, "20"}, {1, 30, "25"}, {2, 60, "20"}});
    boxes_.answer(MsgResult::Yes);
    boxes_.setLenient(true);
    for (const char* typed : {"ITAU", "12345", "901"}) boxes_.answerInput(typed);
    click(button("btnFechar_5"));
    boxes_.setLenient(false);
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    ASSERT_EQ(inBooks(o), 2000) << rowsOf(o);
    ASSERT_EQ(inBooks(o) + openOf(o), 6500) << rowsOf(o);
    ASSERT_EQ(owed(), 2500) << rowsOf(o);

    const QString said = recloseWithout(o, "FILTRO");
    EXPECT_EQ(inBooks(o), 2000) << rowsOf(o);
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_EQ(accounted(o, said), 4000) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_LE(owed(), openOf(o)) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// A booklet of two at 3% for 65,00 (66,95: 33,48 and 33,47), its first
// instalment settled into the cash book or not; the order reopened with
// 30,00 of service added and closed in cash (30,00 asked and paid), then
// reopened again, that 30,00 line taken off and closed in cash once more.
// The order is back to the items its booklet was made for, 65,00, and
// charges what it charged then with the plan's 3%: 66,95. Whether the
// 30,00 the line brought is given back or left to pay the booklet, what
// came in, less what is given back, plus what the booklet still asks is
// 66,95.
// It failed before: the second closing lowered the booklet's open instalment
// by the 30,00 and 0,90 of its interest (33,47 to 2,57), said nothing was to
// be given back, and the order ended at 66,05: the 30,00 paid in cash carried
// no interest, yet the lowering took the plan's interest on it off the
// booklet, so 0,90 of the interest the booklet charged for the 65,00 was lost.
TEST_F(CounterWeek6, ALineAddedThenTakenOffAgainKeepsTheBookletsPrice) {
    for (const bool firstSettled : {true, false}) {
        SCOPED_TRACE(firstSettled ? "first instalment settled" : "nothing settled");
        const qint64 o = order65();
        closeBooklet(o, 2);
        if (firstSettled) settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa");
        const qint64 inBefore = inBooks(o);

        QString asked;
        const QString first = recloseWithLine(o, "REGULAGEM", "30,00", &asked);
        EXPECT_EQ(asked, "30,00") << first.toStdString();
        EXPECT_EQ(inBooks(o), inBefore + 3000) << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o), 6695 + 3000) << rowsOf(o);

        const QString second = recloseWithout(o, "REGULAGEM", &asked);
        EXPECT_EQ(asked, "0,00") << second.toStdString();
        EXPECT_EQ(inBooks(o), inBefore + 3000) << rowsOf(o);
        EXPECT_EQ(accounted(o, second), 6695) << second.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A booklet of two at 3% closed with a discount of 5,00 typed in the closing
// (65,00 less 5,00 is 60,00; with one month's 3%, 61,80: 30,90 each), the
// first instalment settled into the cash book; the order reopened with
// 30,00 of service added and closed in cash. The discount stays given: the
// closing asks the 30,00 the order added, gives nothing back, and what came
// in plus what the booklet still asks is 61,80 and the 30,00.
TEST_F(CounterWeek6, ADiscountedBookletClosedAgainHigherAsksOnlyTheLine) {
    ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
    const qint64 o = order65();
    ASSERT_TRUE(handOver(o));
    typeAndLeave(edit("txtDesconto"), "5");
    tab(Closing::TabCarne);
    click(button("btnParcelasAdd_2"));
    closeOn(Closing::TabCarne, {MsgResult::Yes, MsgResult::No});
    ASSERT_EQ(openOf(o), 6180) << rowsOf(o);
    settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa");
    ASSERT_EQ(inBooks(o), 3090) << rowsOf(o);

    QString asked;
    const QString said = recloseWithLine(o, "REGULAGEM", "30,00", &asked);
    EXPECT_EQ(asked, "30,00") << said.toStdString();
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_EQ(inBooks(o), 3090 + 3000) << rowsOf(o);
    EXPECT_EQ(inBooks(o) + openOf(o), 6180 + 3000) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// A booklet of two at 3% (33,48 and 33,47), the first instalment settled
// into the cash book. The settling dialog is opened on the second, its
// "Pagamento Parcial" tab filled (20,00 typed over, a new due date) and left
// open while the order is reopened, its filter taken off and closed again in
// cash in other windows (the order now 41,20: the instalment asks 7,72).
// "Salvar" in the dialog left open says the instalment changed and writes
// nothing; "Salvar" again with the 20,00 still typed is refused as more than
// the instalment; "Pagamento Total" then settles the 7,72. The books hold
// 41,20 for the order, nothing is given back and nothing stays open.
TEST_F(CounterWeek6, APartTypedInASettlingDialogLeftOpenAcrossALowerReclosing) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa");
    const qint64 second = receivableOf(o, "CARN%-02");
    auto* f = accounts();
    pressKeyOnRow(f->list(Table::Receber), second);
    auto* d = Forms::find<frmMoviContasPRBaixa>();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(ctl<QLabel>(d, "lblValor")->text(), "33,47");
    ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
    ctl<QRadioButton>(d, "optCaixa")->setChecked(true);
    ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
    ctl<QLineEdit>(d, "txtDataPagto")->setText(day(0));
    ctl<QLineEdit>(d, "txtValor")->setText("20,00");
    d->txtValor_LostFocus();
    ctl<QLineEdit>(d, "txtNovaData")->setText(day(30));

    reopenOrder(o, Windows::Kept);
    removeLine(o, "FILTRO", Windows::Kept);
    const QString said = recloseInCash(o, nullptr, Windows::Kept);
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    ASSERT_EQ(openOf(o), 772) << rowsOf(o);

    d = Forms::find<frmMoviContasPRBaixa>();
    ASSERT_NE(d, nullptr) << "the dialog left open was closed by the other windows";
    const qint64 before = inBooks(o);
    boxes_.answer(MsgResult::OK);
    ctl<QPushButton>(d, "btnSalvar")->click();
    EXPECT_EQ(inBooks(o), before) << rowsOf(o);
    EXPECT_EQ(ctl<QLabel>(d, "lblValor")->text(), "7,72");
    boxes_.answer(MsgResult::OK);
    ctl<QPushButton>(d, "btnSalvar")->click();
    EXPECT_EQ(boxes_.last().text, Accounts::kValorPagamentoInvalido);
    EXPECT_EQ(inBooks(o), before) << rowsOf(o);
    ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(0);
    ctl<QLineEdit>(d, "txtVencimento")->setText(day(0));
    boxes_.setLenient(true);
    ctl<QPushButton>(d, "btnSalvar")->click();
    boxes_.setLenient(false);
    Forms::discardAll();
    EXPECT_EQ(inBooks(o), 4120) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
}

// An order of 65,00 closed first in cash or on a booklet of two at 3%
// (66,95), reopened with 30,00 of service added and closed on a booklet of
// two (30,00 and its 3%: 30,90), then reopened again, that line taken off and
// closed in cash. The order is back to its first closing: the newer booklet,
// which stood only for the line, is lowered away with its interest, nothing
// is given back, and what came in plus what is still asked is what the first
// closing charged.
TEST_F(CounterWeek6, ALinePaidOnItsOwnBookletThenTakenOff) {
    for (const bool firstBooklet : {false, true}) {
        SCOPED_TRACE(firstBooklet ? "first closing on a booklet" : "first closing in cash");
        const qint64 o = order65();
        if (firstBooklet) {
            closeBooklet(o, 2);
        } else {
            ASSERT_TRUE(handOver(o));
            tab(0);
            closeOn(0, {MsgResult::Yes, MsgResult::No});
        }
        const qint64 charge = firstBooklet ? 6695 : 6500;
        ASSERT_EQ(inBooks(o) + openOf(o), charge) << rowsOf(o);

        reopenOrder(o);
        addLine(o, "REGULAGEM", "30,00");
        ASSERT_TRUE(handOver(o));
        EXPECT_EQ(text("lblValor"), "30,00");
        tab(Closing::TabCarne);
        click(button("btnParcelasAdd_2"));
        boxes_.setLenient(true);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_2"));
        boxes_.setLenient(false);
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        EXPECT_EQ(inBooks(o) + openOf(o), charge + 3090) << rowsOf(o);

        const QString said = recloseWithout(o, "REGULAGEM");
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(accounted(o, said), charge) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A booklet of two at 3% (33,48 and 33,47) whose second instalment the
// operator types down in "Alterar" to 30,00 (3,47 forgiven); the order is
// reopened with 30,00 of service added and closed in cash, twice in a row
// (the second time unchanged). The forgiven 3,47 stays forgiven and the line
// is asked once: what came in plus what is still asked is 66,95 less 3,47
// and the 30,00, and nothing is given back.
TEST_F(CounterWeek6, AnInstalmentTypedDownThenClosedAgainHigherTwice) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    alterAmount(receivableOf(o, "CARN%-02"), "30,00");
    ASSERT_EQ(openOf(o), 3348 + 3000) << rowsOf(o);

    QString asked;
    const QString first = recloseWithLine(o, "REGULAGEM", "30,00", &asked);
    EXPECT_EQ(asked, "30,00") << first.toStdString();
    EXPECT_EQ(givenBack(first), 0) << first.toStdString();
    EXPECT_EQ(inBooks(o) + openOf(o), 6695 - 347 + 3000) << rowsOf(o);

    reopenOrder(o);
    const QString second = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "0,00") << second.toStdString();
    EXPECT_EQ(givenBack(second), 0) << second.toStdString();
    EXPECT_EQ(inBooks(o) + openOf(o), 6695 - 347 + 3000) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// Two cheques at 3% (33,48 and 33,47; at no interest, 32,50 each), the
// first cleared with its posting; the order reopened, its filter taken off
// and closed again in cash (41,20: 25,75 to give back, the cheques counting
// as paid; at no interest 40,00 and 25,00). Then the first cheque
// is un-cleared in Relação de Cheques with its reversal answered Sim and
// cleared again with its posting answered Sim, and the second cheque cleared
// with its posting. Un-clearing and clearing the same cheque again changes
// nothing: the cheque brings its 33,48 into the books once, as it did
// before, and with the second cheque the books hold 66,95 (65,00), as when
// the first cheque was never un-cleared (ChequesInInstalmentsClosedAgainLower).
// It caught the un-clearing lowering the cheque's receivable to the share of
// the 41,20 the second cheque left, so the clearing after it posted only
// R$ 7,73 ("o que este pagamento ainda pede (a lista mostra R$ 33,48)"; 7,50
// of 40,00 at no interest) and the books ended at the order's price although
// the bank received the cheque's whole amount: 25,75 (25,00) that came in was
// in no book while the closing still said it was to be given back.
TEST_F(CounterWeek6, AChequeUnclearedAndClearedAgainBringsItsAmountOnce) {
    struct Case {
        const char* name;
        const char* rate;  // [Config] Juros
        qint64 first, second, price, back;
    };
    const std::vector<Case> cases = {
        {"at 3%", "0,03", 3348, 3347, 4120, 2575},
        {"at no interest", "0", 3250, 3250, 4000, 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteIni("Config", "Juros", c.rate));
        const qint64 o = order65();
        closeCheques(o, 2);
        const std::vector<qint64> cheques = chequesOf(o);
        ASSERT_EQ(cheques.size(), 2u);
        clear(cheques[0]);
        const QString said = recloseWithout(o, "FILTRO");
        ASSERT_EQ(givenBack(said), c.back) << said.toStdString();
        ASSERT_EQ(inBooks(o), c.first) << rowsOf(o);

        yesToAll([&] { pressOnCheque(cheques[0], {}); });
        ASSERT_EQ(sql("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?", {cheques[0]}), 0);
        ASSERT_EQ(inBooks(o), 0) << rowsOf(o);
        yesToAll([&] { pressOnCheque(cheques[0], {}); });
        ASSERT_NE(sql("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?", {cheques[0]}), 0);
        EXPECT_EQ(inBooks(o), c.first) << rowsOf(o);

        yesToAll([&] { pressOnCheque(cheques[1], {}); });
        EXPECT_EQ(inBooks(o), c.first + c.second) << rowsOf(o);
        EXPECT_EQ(accounted(o, said), c.price) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// An order of 65,00 on the client's account ("Outros"), its sale marked paid
// in O.S. Pendentes with its posting; the order reopened with 30,00 of
// service added and closed again on the account. The closing debits only the
// 30,00: the account owes 30,00, the books hold 65,00, and once the new sale
// is marked paid with its posting the books hold 95,00 and the account owes
// nothing.
TEST_F(CounterWeek6, AnAccountSalePaidThenTheOrderClosedAgainHigherOnTheAccount) {
    ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
    const qint64 o = order65();
    closeOnAccount(o);
    pressOnSale(saleOf(o), {MsgResult::Yes});
    ASSERT_EQ(inBooks(o), 6500) << rowsOf(o);
    ASSERT_EQ(owed(), 0) << rowsOf(o);

    reopenOrder(o);
    addLine(o, "REGULAGEM", "30,00");
    ASSERT_TRUE(handOver(o));
    EXPECT_EQ(text("lblValor"), "30,00");
    tab(4);
    type(edit("txtData_4"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
    yesToAll([&] { click(button("btnFechar_4")); });
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    EXPECT_EQ(owed(), 3000) << rowsOf(o);
    EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
    EXPECT_EQ(inBooks(o) + openOf(o), 9500) << rowsOf(o);

    const qint64 newSale =
        sql("SELECT MAX(Codigo) FROM Fiados WHERE CodOs = ? AND IFNULL(Pago, 0) = 0", {o});
    ASSERT_GT(newSale, 0) << rowsOf(o);
    pressOnSale(newSale, {MsgResult::Yes});
    EXPECT_EQ(inBooks(o), 9500) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// The closing window worked with the keyboard: a discount above the
// maximum typed in "Desconto" and Enter (refused, OK), the discount erased
// with Backspace, Enter to "Valor Recebido" and 70 typed for the 65,00 the
// client hands over. The amount field takes the focus with its whole text
// selected, so what is typed replaces it: it reads 70 and the change is
// 5,00.
TEST_F(CounterWeek6, ValorRecebidoTypedOverAfterARefusedDiscount) {
    const qint64 o = order65();
    ASSERT_TRUE(handOver(o));
    auto* desconto = edit("txtDesconto");
    desconto->setFocus();
    QCoreApplication::processEvents();
    const auto at = [&]() -> QWidget* {
        QWidget* w = QApplication::focusWidget();
        return w ? w : pagto_;
    };
    QTest::keyClicks(at(), "10");
    boxes_.answer(MsgResult::OK);
    QTest::keyClick(at(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_GT(boxes_.count(), 0);
    EXPECT_TRUE(boxes_.last().text.startsWith("Desconto máximo")) << boxes_.last().text.toStdString();
    EXPECT_EQ(at(), desconto);
    QTest::keyClick(at(), Qt::Key_Backspace);
    QTest::keyClick(at(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(at(), edit("txtValor_0"));
    QTest::keyClicks(at(), "70");
    EXPECT_EQ(edit("txtValor_0")->text(), "70");
    leave(edit("txtValor_0"));
    EXPECT_EQ(text("lblTroco"), "5,00");
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
}

// A booklet of three at 3% for 65,00 (68,90: 22,97, 22,97 and 22,96), none,
// one, two or all of its instalments settled into the cash book; the order
// reopened, its 40,00 of service taken off and closed again in cash. The
// order now charges 25,00 with the plan's two months of 3%: 26,50. What came
// in, less what is given back, plus what the booklet still asks is 26,50,
// and what is given back is what came in above it.
TEST_F(CounterWeek6, ABookletOfThreeClosedAgainLower) {
    for (int settled = 0; settled <= 3; ++settled) {
        SCOPED_TRACE(settled);
        const qint64 o = order65();
        closeBooklet(o, 3);
        ASSERT_EQ(openOf(o), 6890) << rowsOf(o);
        for (int i = 1; i <= settled; ++i)
            settle(receivableOf(o, QStringLiteral("CARN%%-0%1").arg(i).toLatin1().constData()), 0,
                   0, "optCaixa");
        const qint64 in = inBooks(o);

        const QString said = recloseWithout(o, "MAO DE OBRA");
        EXPECT_EQ(inBooks(o), in) << rowsOf(o);
        EXPECT_EQ(givenBack(said), std::max<qint64>(0, in - 2650)) << said.toStdString();
        EXPECT_EQ(accounted(o, said), 2650) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A booklet of two at 3% for 65,00 (66,95); the order reopened with 30,00 of
// service added and closed on a booklet of two (30,90), then reopened with
// 20,00 more and closed in cash. Each closing asks only what the order
// added: the second 20,00, and what came in plus what is still asked is
// 66,95, 30,90 and 20,00.
TEST_F(CounterWeek6, TwoHigherReclosingsInARowOnABookletThenInCash) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    reopenOrder(o);
    addLine(o, "REGULAGEM", "30,00");
    ASSERT_TRUE(handOver(o));
    EXPECT_EQ(text("lblValor"), "30,00");
    tab(Closing::TabCarne);
    click(button("btnParcelasAdd_2"));
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
    yesToAll([&] { click(button("btnFechar_2")); });
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    EXPECT_EQ(inBooks(o) + openOf(o), 6695 + 3090) << rowsOf(o);

    QString asked;
    const QString said = recloseWithLine(o, "BALANCEAMENTO", "20,00", &asked);
    EXPECT_EQ(asked, "20,00") << said.toStdString();
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_EQ(inBooks(o), 2000) << rowsOf(o);
    EXPECT_EQ(inBooks(o) + openOf(o), 6695 + 3090 + 2000) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// Settlements typed with earlier payment days than rows already in the
// book: a booklet of two at 3% (33,48 and 33,47); the first instalment
// settled into Banco 01 today, then the second into Banco 01 dated ten days
// ago, then the second settled in part into Banco 02 dated five days ago
// after its settlement was reopened with its reversal; and the other
// order's cash closing between them. Every book's balances stay the running
// sum in (Data, Codigo) order, and the order's money is what came in.
TEST_F(CounterWeek6, SettlementsDatedEarlierKeepTheRunningBalances) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    const qint64 second = receivableOf(o, "CARN%-02");
    settle(first, 0, 0, "optBanco1");
    settle(second, 0, -10, "optBanco1");
    EXPECT_EQ(bookOf(o, "Banco1"), 6695) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());

    const qint64 other = order65();
    ASSERT_TRUE(handOver(other));
    tab(0);
    closeOn(0, {MsgResult::Yes, MsgResult::No});

    yesToAll([&] { pressOnReceivable(second, {}); });
    EXPECT_EQ(bookOf(o, "Banco1"), 3348) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
    settle(second, 2000, -5, "optBanco2");
    EXPECT_EQ(bookOf(o, "Banco2"), 2000) << rowsOf(o);
    EXPECT_EQ(inBooks(o) + openOf(o), 6695) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// An order of 65,00 closed with a discount of 5,00 typed in the closing, in
// cash (60,00 in) or on a booklet of two at 3% (60,00 and its 3%: 61,80);
// the order reopened, its filter taken off and closed again in cash. The
// discount granted stays whole: the order charges 40,00 less 5,00, with the
// booklet's 3% on it (36,05) or not (35,00). What came in, less what is
// given back, plus what is still asked is that price.
TEST_F(CounterWeek6, ADiscountedClosingThenALowerReclosing) {
    ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
    struct Case {
        const char* name;
        bool booklet;
        bool settled;
        qint64 price;
    };
    const std::vector<Case> cases = {
        {"in cash", false, false, 3500},
        {"booklet, nothing settled", true, false, 3605},
        {"booklet, first instalment settled", true, true, 3605},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        ASSERT_TRUE(handOver(o));
        typeAndLeave(edit("txtDesconto"), "5");
        if (c.booklet) {
            tab(Closing::TabCarne);
            click(button("btnParcelasAdd_2"));
            closeOn(Closing::TabCarne, {MsgResult::Yes, MsgResult::No});
        } else {
            tab(0);
            closeOn(0, {MsgResult::Yes, MsgResult::No});
        }
        if (c.settled) settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa");
        ASSERT_EQ(inBooks(o) + openOf(o), c.booklet ? 6180 : 6000) << rowsOf(o);

        const QString said = recloseWithout(o, "FILTRO");
        EXPECT_EQ(accounted(o, said), c.price) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A custom plan of one on-credit row of 65,00 (a sale on the client's
// account with its receivable); the receivable raised in "Alterar" to 70,00
// for a late payment and settled into the cash book (70,00 in). Then the
// sale is un-marked in O.S. Pendentes with its reversal answered Sim and
// marked again with its posting answered Sim, every other question at Sim.
// The raise is owed whichever window records the payment: the books hold
// 70,00 once, nothing is asked and the account owes nothing.
TEST_F(CounterWeek6, ARaisedReceivableSettledThenItsSaleUnmarkedAndMarkedAgain) {
    ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
    const qint64 o = order65();
    ASSERT_TRUE(handOver(o));
    typeCustom({{1, 30, "65"}});
    closeOn(Closing::TabPersonalizado, {MsgResult::Yes, MsgResult::No});
    const qint64 r = receivableOf(o, "%");
    ASSERT_GT(r, 0) << rowsOf(o);
    alterAmount(r, "70,00");
    settle(r, 0, 0, "optCaixa");
    ASSERT_EQ(inBooks(o), 7000) << rowsOf(o);
    ASSERT_EQ(owed(), 0) << rowsOf(o);

    yesToAll([&] { pressOnSale(saleOf(o), {}); });
    EXPECT_FALSE(salePaid(saleOf(o))) << rowsOf(o);
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
    EXPECT_EQ(openOf(o), 7000) << rowsOf(o);
    yesToAll([&] { pressOnSale(saleOf(o), {}); });
    EXPECT_TRUE(salePaid(saleOf(o))) << rowsOf(o);
    EXPECT_EQ(inBooks(o), 7000) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// Each closing tab's question answered Não, then the same closing answered
// Sim: Não writes nothing (no payment, no book row, no document, the order
// still open); Sim closes it once, with the money its tab records.
TEST_F(CounterWeek6, EachClosingQuestionAnsweredNoThenYes) {
    struct Case {
        const char* name;
        int tab;
        qint64 charge;  // what the closing charges, interest included
    };
    const std::vector<Case> cases = {
        {"cash", Closing::TabAVista, 6500},
        {"booklet of two", Closing::TabCarne, 6695},
        {"cheques in two", Closing::TabParcCheque, 6695},
        {"on the account", Closing::TabOutros, 6500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        const qint64 before = sql("SELECT COUNT(*) FROM Pagamentos");
        for (const bool yes : {false, true}) {
            ASSERT_TRUE(handOver(o));
            tab(c.tab);
            if (c.tab == Closing::TabCarne || c.tab == Closing::TabParcCheque)
                click(button(QStringLiteral("btnParcelasAdd_%1").arg(c.tab)));
            if (c.tab == Closing::TabOutros)
                type(edit("txtData_4"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
            boxes_.answer(yes ? MsgResult::Yes : MsgResult::No);
            if (yes && c.tab == Closing::TabParcCheque)
                for (const char* n : {"801", "802"}) boxes_.answerInput(n);
            if (yes) boxes_.answer(MsgResult::No);
            click(button(QStringLiteral("btnFechar_%1").arg(c.tab)));
            if (!yes) {
                EXPECT_EQ(sql("SELECT COUNT(*) FROM Pagamentos"), before);
                EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1);
                EXPECT_EQ(inBooks(o) + openOf(o), 0) << rowsOf(o);
                Forms::discardAll();
            } else {
                EXPECT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
                Forms::discardAll();
            }
        }
        EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 0);
        EXPECT_EQ(inBooks(o) + openOf(o), c.charge) << rowsOf(o);
        EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
        boxes_.clear();
    }
}

// A booklet of two at 3% (33,48 and 33,47) both settled into the cash book
// today, another order closed in cash today; then the cash row of the first
// settlement moved by hand in the cash book window ("Alterar") to ten days
// ago, its amount kept, and the first instalment reopened in Contas a
// Receber with its reversal answered Sim. The cash book's balances stay the
// running sum in (Data, Codigo) order, the reversal takes out the 33,48 the
// row holds, and the booklet asks it again.
TEST_F(CounterWeek6, ACashRowMovedEarlierByHandThenItsSettlementReopened) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    settle(first, 0, 0, "optCaixa");
    settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa");
    const qint64 other = order65();
    ASSERT_TRUE(handOver(other));
    tab(0);
    closeOn(0, {MsgResult::Yes, MsgResult::No});
    const qint64 row = sql("SELECT Codigo FROM Caixa WHERE CodReceber = ?", {first});
    ASSERT_GT(row, 0);

    frmMoviCaixa* f = nullptr;
    ASSERT_NO_FATAL_FAILURE(selectCashRow(row, f));
    ctl<QPushButton>(f, "btnAlterar")->click();
    ctl<QLineEdit>(f, "txtData")->setText(day(-10));
    yesToAll([&] { ctl<QPushButton>(f, "btnAlterar")->click(); });
    Forms::discardAll();
    EXPECT_EQ(sql("SELECT COUNT(*) FROM Caixa WHERE Codigo = ? AND date(Data) = date('now', "
                  "'localtime', '-10 days')",
                  {row}),
              1);
    EXPECT_EQ(brokenChains(), QStringList());

    yesToAll([&] { pressOnReceivable(first, {}); });
    EXPECT_EQ(inBooks(o), 3347) << rowsOf(o);
    EXPECT_EQ(inBooks(o) + openOf(o), 6695) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace
