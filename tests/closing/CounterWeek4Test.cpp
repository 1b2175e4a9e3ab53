// A fourth week at the counter, as a new operator works it through the real
// windows: orders of 65,00 (a 25,00 filter and 40,00 of service) closed in a
// booklet at 3%, on the client's account and on a post-dated cheque; amounts
// typed down in "Alterar" and settled, items taken off and the orders closed
// again, reversals after a reclosing, and money windows left open across a
// reclosing. After each step every book, the client's account and the open
// documents are read back with plain SQL and held against the workshop
// owner's own arithmetic: the money in equals what the order now charges,
// plus what the closing said is to be given back.
#include <QRegularExpression>
#include <functional>

#include "closing/CounterFixture.h"

namespace {

class CounterWeek4 : public CounterWeek {
  protected:
    // An open order of 65,00: a filter of 25,00 and 40,00 of service.
    qint64 order65() {
        const qint64 o = order(silva, gol);
        item(o, filtro, 1, "FILTRO", 25, "P");
        item(o, servico, 1, "MAO DE OBRA", 40, "S");
        EXPECT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 65 WHERE Codigo = ?", {o}));
        return o;
    }
    void closeChequePre(qint64 o) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabChequePre);
        type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
        typeAndLeave(edit("txtConta_1"), "12345");
        typeAndLeave(edit("txtNumCheque_1"), "777");
        type(edit("txtData_1"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        closeOn(Closing::TabChequePre, {MsgResult::Yes, MsgResult::No});
    }
    void closeBooklet(qint64 o, int instalments) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabCarne);
        for (int i = 1; i < instalments; ++i) click(button("btnParcelasAdd_2"));
        closeOn(Closing::TabCarne, {MsgResult::Yes, MsgResult::No});
    }
    // "Outros": the whole order debited on the client's account.
    void closeOnAccount(qint64 o) {
        ASSERT_TRUE(handOver(o));
        tab(4);
        type(edit("txtData_4"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        closeOn(4, {MsgResult::Yes, MsgResult::No});
    }
    void closeCustomOnCredit(qint64 o) {
        ASSERT_TRUE(handOver(o));
        typeCustom({{1, 30, "65"}});
        closeOn(Closing::TabPersonalizado, {MsgResult::Yes, MsgResult::No});
    }
    // Whatever the window asks answered Yes (its posting or reversal).
    void yesToAll(const std::function<void()>& action) {
        boxes_.setLenient(true);
        action();
        boxes_.setLenient(false);
    }
    // The reopened order closed again on the cash tab with what the window
    // asks; the closing's messages joined.
    QString recloseInCash(qint64 o) {
        EXPECT_TRUE(handOver(o));
        tab(0);
        const int before = boxes_.count();
        boxes_.setLenient(true);
        click(button("btnFechar_0"));
        boxes_.setLenient(false);
        EXPECT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        return boxes_.texts().mid(before).join(" | ");
    }
    // "Altera O.S." opened on the order and closed again, every other window
    // left as it stands: "O.S. em aberto" Sim saved, or the line of `what`
    // taken off.
    frmOSAltera* alterationKeeping(qint64 o) {
        auto* w = Forms::show<frmOSAltera>();
        EXPECT_NE(w, nullptr);
        ctl<QLineEdit>(w, "txtCodOS")->setText(QString::number(o));
        w->txtCodOS_LostFocus();
        return w;
    }
    void reopenKeeping(qint64 o) {
        frmOSAltera* w = alterationKeeping(o);
        ctl<QPushButton>(w, "btnIncluir")->setEnabled(true);
        ctl<QRadioButton>(w, "optSim2")->setChecked(true);
        boxes_.answer(MsgResult::Yes);  // "Confirma Alteração"
        ctl<QPushButton>(w, "btnIncluir")->click();
        w->unload();
        QCoreApplication::processEvents();
        ASSERT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1);
    }
    void removeLineKeeping(qint64 o, const QString& what) {
        frmOSAltera* w = alterationKeeping(o);
        auto* lista = ctl<ListView>(w, "Lista");
        int at = 0;
        for (int i = 1; i <= lista->count(); ++i)
            if (lista->row(i).join('|').contains(what)) at = i;
        ASSERT_GT(at, 0) << what.toStdString();
        lista->setSelectedIndex(at);
        QTest::mouseClick(ctl<QPushButton>(w, "btnItemRemove"), Qt::LeftButton);
        w->unload();
        QCoreApplication::processEvents();
    }
    static qint64 givenBack(const QString& said) {
        static const QRegularExpression back(
            QStringLiteral("passam o total da O\\.S\\. em R\\$ ([0-9.]+),([0-9]{2})"));
        const QRegularExpressionMatch m = back.match(said);
        if (!m.hasMatch()) return 0;
        return QString(m.captured(1)).remove(QLatin1Char('.')).toLongLong() * 100 +
               m.captured(2).toLongLong();
    }
    // The order's money in the three books, from the rows of its payments.
    qint64 inBooks(qint64 o) {
        qint64 sum = 0;
        for (const char* b : {"Caixa", "Banco1", "Banco2"})
            sum += sql(QStringLiteral("SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100)), 0) - "
                                      "IFNULL(SUM(ROUND(IFNULL(Saida, 0) * 100)), 0) FROM %1 "
                                      "WHERE CodPagamento IN (SELECT Codigo FROM Pagamentos "
                                      "WHERE CodOs = ?)")
                           .arg(QLatin1String(b)),
                       {o});
        return sum;
    }
    qint64 openOf(qint64 o) {
        return sql(
            "SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM ContasReceber WHERE IFNULL(Pago, 0) "
            "= 0 AND CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
            {o});
    }
    qint64 receivableOf(qint64 o, const char* like) {
        return sql(QStringLiteral("SELECT MIN(Codigo) FROM ContasReceber WHERE Descricao LIKE "
                                  "'%1' AND CodPagamento IN (SELECT Codigo FROM Pagamentos "
                                  "WHERE CodOs = ?)")
                       .arg(QLatin1String(like)),
                   {o});
    }
    // Every row of the order's money, for a failure's message.
    std::string rowsOf(qint64 o) {
        QStringList out;
        const QString ofOrder =
            QStringLiteral("CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = %1)")
                .arg(o);
        out << rows("ContasReceber", "Codigo, Descricao, Valor, Pago", ofOrder);
        out << rows("Cheques", "Codigo, Valor, Pago", ofOrder);
        out << rows("Fiados", "Codigo, Valor, Pago", ofOrder);
        for (const char* b : {"Caixa", "Banco1", "Banco2", "ContaFiado"})
            out << rows(b, "Codigo, Descricao, Entrada, Saida", ofOrder);
        return out.join("\n").toStdString();
    }
};

// A post-dated cheque of 65,00 whose receivable the operator typed down to
// 45,00 in "Alterar": 20,00 written off. Settling the receivable brings
// 45,00; clearing the cheque in the cheques window (its entry into the cash
// book answered Yes) must bring the same, whichever side is recorded and in
// whichever order, as a raise is owed whichever side is recorded. After a
// reclosing down to 40,00 (the filter taken off) whose message says 5,00 is
// to be given back, the books hold 45,00 and the client pays 40,00.
TEST_F(CounterWeek4, ClearingAChequeAfterItsWrittenOffSettlementBringsNoMore) {
    struct Case {
        const char* name;
        bool settleFirst;  // the receivable settled before the cheque is cleared
        bool reclose;      // the filter taken off and the order closed again first
        qint64 inBooks;    // the payment's money, sound
        qint64 givenBack;  // what the reclosing says, sound
    };
    const std::vector<Case> cases = {
        {"only the cheque cleared", false, false, 4500, 0},
        {"settled, then the cheque cleared", true, false, 4500, 0},
        {"settled, reclosed down to 40,00, then the cheque cleared", true, true, 4500, 500},
        {"reclosed down to 40,00, then the cheque cleared", false, true, 4500, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeChequePre(o);
        const qint64 receivable = receivableOf(o, "CHEQUE%");
        ASSERT_GT(receivable, 0);
        alterAmount(receivable, "45,00");
        if (c.settleFirst) {
            EXPECT_EQ(settle(receivable, 0, 0, "optCaixa"), "45,00");
            EXPECT_EQ(inBooks(o), 4500);
        }
        QString said;
        if (c.reclose) {
            reopenOrder(o);
            removeLine(o, "FILTRO");
            said = recloseInCash(o);
            EXPECT_EQ(givenBack(said), c.givenBack) << said.toStdString();
        }
        const qint64 cheque = sql("SELECT Codigo FROM Cheques WHERE CodOs = ?", {o});
        pressOnCheque(cheque, {MsgResult::Yes});
        EXPECT_EQ(inBooks(o), c.inBooks) << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        if (c.reclose) {
            EXPECT_EQ(inBooks(o) - givenBack(said), 4000) << rowsOf(o);
        }
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A post-dated cheque of 65,00 whose receivable was settled in the cash book,
// then the cheque itself corrected up to 80,00 in the cheques window's
// "Alterar": the raise stays on the cheque (its receivable was paid), so
// clearing the cheque brings the 15,00 more, and un-clearing it with its
// reversal reopens the receivable for the whole 80,00. A receivable settled
// at what the closing wrote is no write-off.
TEST_F(CounterWeek4, AChequeRaisedAfterItsSettlementBringsTheRaise) {
    const qint64 o = order65();
    closeChequePre(o);
    const qint64 receivable = receivableOf(o, "CHEQUE%");
    ASSERT_GT(receivable, 0);
    EXPECT_EQ(settle(receivable, 0, 0, "optCaixa"), "65,00");
    EXPECT_EQ(inBooks(o), 6500);
    const qint64 cheque = sql("SELECT Codigo FROM Cheques WHERE CodOs = ?", {o});

    auto* f = window<frmMoviCheques>("frmMoviCheques");
    ctl<QPushButton>(f, "btnPreenche")->click();
    auto* l = ctl<ListView>(f, "Lista");
    l->setSelectedIndex(listRowOf(l, cheque));
    auto* alterar = ctl<QPushButton>(f, "btnAlterar");
    alterar->click();
    ASSERT_EQ(ctl<QLineEdit>(f, "txtValor")->text(), "65,00");
    ctl<QLineEdit>(f, "txtValor")->setText("80,00");
    alterar->click();
    ASSERT_EQ(alterar->text(), "Alterar") << boxes_.texts().join('|').toStdString();
    Forms::discardAll();
    ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM Cheques WHERE Codigo = ?", {cheque}), 8000);

    pressOnCheque(cheque, {MsgResult::Yes});
    EXPECT_EQ(inBooks(o), 8000) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);

    yesToAll([&] { pressOnCheque(cheque, {}); });
    EXPECT_EQ(sql("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?", {cheque}), 0);
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
    EXPECT_EQ(openOf(o), 8000) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// The week as it held, each day's books read back: a booklet of two at 3%
// (66,95: 33,48 and 33,47), the first instalment settled in cash and a
// settling dialog left open on the second while the order is reopened, its
// filter taken off and closed again (the second falls to 7,72: the order now
// charges 41,20 with its interest); "Pagamento Total" in the dialog left open
// is refused with the new figure, and the first instalment reopened with its
// reversal opens 33,48 again (41,20 asked in all, never the old 66,95).
TEST_F(CounterWeek4, ABookletReclosedWithADialogLeftOpenThenReversed) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    const qint64 o = order65();
    closeBooklet(o, 2);
    ASSERT_EQ(openOf(o), 6695) << rowsOf(o);
    const qint64 first = receivableOf(o, "CARN%-01");
    const qint64 second = receivableOf(o, "CARN%-02");
    EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {first}), 3348);
    EXPECT_EQ(settle(first, 0, 0, "optCaixa"), "33,48");
    EXPECT_EQ(inBooks(o), 3348);

    // The settling dialog opened on the second instalment and left open.
    auto* f = accounts();
    pressKeyOnRow(f->list(Table::Receber), second);
    auto* d = Forms::find<frmMoviContasPRBaixa>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(ctl<QLabel>(d, "lblValor")->text(), "33,47");
    ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
    ctl<QRadioButton>(d, "optCaixa")->setChecked(true);
    ctl<QLineEdit>(d, "txtVencimento")->setText(day(0));

    reopenKeeping(o);
    removeLineKeeping(o, "FILTRO");
    const QString said = recloseInCash(o);
    EXPECT_TRUE(said.contains("7,72")) << said.toStdString();
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_EQ(openOf(o), 772) << rowsOf(o);

    // "Salvar" in the dialog that showed 33,47: refused with the new figure.
    const int before = boxes_.count();
    boxes_.answer(MsgResult::OK);
    ctl<QPushButton>(d, "btnSalvar")->click();
    ASSERT_GT(boxes_.count(), before);
    EXPECT_TRUE(boxes_.last().text.contains("7,72") && boxes_.last().text.contains("33,47"))
        << boxes_.last().text.toStdString();
    EXPECT_EQ(inBooks(o), 3348) << rowsOf(o);
    EXPECT_EQ(openOf(o), 772) << rowsOf(o);
    Forms::discardAll();

    // The first instalment reopened with its reversal.
    pressOnReceivable(first, {MsgResult::Yes, MsgResult::Yes});
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
    EXPECT_EQ(openOf(o), 4120) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// A sale on the client's account: marked paid in O.S. Pendentes with
// "Lançar pagamento…" answered No, un-marked (the account owes 65,00 again),
// marked paid with its posting, the order reopened with the "O.S.
// Pendentes" window left open, its filter taken off and closed again (25,00
// to give back), then un-marked in the window left open with its reversal:
// nothing in the books, and the sale and the account ask 40,00, what the
// order now charges.
TEST_F(CounterWeek4, ASaleMarkedUnmarkedAndReversedAfterAReclosing) {
    const qint64 o = order65();
    closeOnAccount(o);
    const qint64 sale = sql("SELECT Codigo FROM Fiados WHERE CodOs = ?", {o});
    ASSERT_GT(sale, 0);
    EXPECT_EQ(owed(), 6500);

    pressOnSale(sale, {MsgResult::No});
    EXPECT_EQ(owed(), 0);
    EXPECT_EQ(inBooks(o), 0);
    pressOnSale(sale, {});
    EXPECT_EQ(sql("SELECT Pago FROM Fiados WHERE Codigo = ?", {sale}), 0);
    EXPECT_EQ(owed(), 6500) << rowsOf(o);

    pressOnSale(sale, {MsgResult::Yes});
    EXPECT_EQ(owed(), 0);
    EXPECT_EQ(inBooks(o), 6500);

    auto* f = window<frmMoviFiados>("frmMoviFiados");
    ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);
    ctl<QPushButton>(f, "btnTodos")->click();
    reopenKeeping(o);
    removeLineKeeping(o, "FILTRO");
    const QString said = recloseInCash(o);
    EXPECT_EQ(givenBack(said), 2500) << said.toStdString();

    boxes_.answer(MsgResult::Yes);
    pressKeyOnRow(ctl<ListView>(f, "Lista"), sale);
    Forms::discardAll();
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
    EXPECT_EQ(owed(), 4000) << rowsOf(o);
    EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM Fiados WHERE Codigo = ?", {sale}), 4000);
    EXPECT_EQ(sql("SELECT Pago FROM Fiados WHERE Codigo = ?", {sale}), 0);
    EXPECT_EQ(brokenChains(), QStringList());
}

// A payment of 65,00 whose receivable was typed down to 45,00 in "Alterar"
// and settled in the cash book (20,00 written off), then the order reopened,
// its filter taken off and closed again (40,00; 5,00 to give back), then the
// other side of the payment recorded or the settlement reversed. Whatever
// the window, the client never ends up charged more than the order: the
// books hold what came in, and what the documents still ask plus what is in
// the books, less what the closing said to give back, is at most 40,00.
TEST_F(CounterWeek4, AWriteOffThenAReclosingThenAnotherWindow) {
    struct Case {
        const char* name;
        bool cheque;  // a post-dated cheque, else an on-credit row of a custom plan
        int step;     // 0 the receivable reopened with its reversal, 1 the other side recorded
    };
    const std::vector<Case> cases = {
        {"on-credit row, the settlement reversed", false, 0},
        {"on-credit row, the sale marked paid", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        if (c.cheque) {
            closeChequePre(o);
        } else {
            closeCustomOnCredit(o);
        }
        const qint64 receivable = sql(
            "SELECT MIN(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM "
            "Pagamentos WHERE CodOs = ?)",
            {o});
        ASSERT_GT(receivable, 0);
        alterAmount(receivable, "45,00");
        EXPECT_EQ(settle(receivable, 0, 0, "optCaixa"), "45,00");
        reopenOrder(o);
        removeLine(o, "FILTRO");
        const QString said = recloseInCash(o);
        EXPECT_EQ(givenBack(said), 500) << said.toStdString();
        if (c.step == 0) {
            yesToAll([&] { pressOnReceivable(receivable, {}); });
        } else {
            const qint64 sale = sql("SELECT Codigo FROM Fiados WHERE CodOs = ?", {o});
            yesToAll([&] { pressOnSale(sale, {}); });
        }
        const qint64 asked = openOf(o);
        const qint64 owes = owed();
        EXPECT_LE(inBooks(o) + asked - givenBack(said), 4000)
            << "in " << inBooks(o) << ", asked " << asked << "\n" << rowsOf(o);
        EXPECT_LE(owes, 4000) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
    }
}

// A post-dated cheque of 65,00 whose receivable was typed down to 45,00 in
// "Alterar" and settled in the cash book, then that settlement reopened in
// Contas a Receber with its reversal answered Yes: the receivable asks again
// what was typed, 45,00 (the reopening keeps what was typed over). When the
// order was reopened before, its filter taken off and closed again (40,00;
// 5,00 to give back), the reopened receivable asks at most the 40,00 the order
// now charges.
TEST_F(CounterWeek4, AChequesWrittenOffSettlementReopenedAsksWhatWasTyped) {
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

// A post-dated cheque of 65,00 whose receivable the operator raised to 80,00
// in "Alterar", then the order reopened, its filter taken off and closed
// again: the closing's message names what the payment still has open, the
// 80,00 its receivable asks (clearing the cheque then brings 80,00, and the
// 25,00 said to be given back leaves the client paying 55,00: the 40,00 of
// the order and the 15,00 raise, as a raised sale on the account ends).
// The message once said "… que ainda têm R$ 65,00 em aberto" while the
// receivable asked 80,00 and clearing brought 80,00.
TEST_F(CounterWeek4, TheReclosingNamesWhatARaisedChequeStillAsks) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
    const qint64 o = order65();
    closeChequePre(o);
    const qint64 receivable = receivableOf(o, "CHEQUE%");
    ASSERT_GT(receivable, 0);
    alterAmount(receivable, "80,00");
    reopenOrder(o);
    removeLine(o, "FILTRO");
    const QString said = recloseInCash(o);
    EXPECT_EQ(openOf(o), 8000) << rowsOf(o);
    EXPECT_TRUE(said.contains("têm R$ 80,00 em aberto")) << said.toStdString();
    EXPECT_EQ(givenBack(said), 2500) << said.toStdString();
    const qint64 cheque = sql("SELECT Codigo FROM Cheques WHERE CodOs = ?", {o});
    pressOnCheque(cheque, {MsgResult::Yes});
    EXPECT_EQ(inBooks(o), 8000) << rowsOf(o);
    EXPECT_EQ(inBooks(o) - givenBack(said), 5500) << rowsOf(o);
}

}  // namespace
