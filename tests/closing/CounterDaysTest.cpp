// Several days at the counter end to end on a new data file, through the real
// windows: after each day every book, the client's account and the open documents
// are read back with plain SQL and held against the bookkeeper's own arithmetic.
#include <QRegularExpression>

#include "closing/CounterFixture.h"
#include "ledgers/PaymentLinks.h"
#include "platform/SystemPrinter.h"

// Days at the counter as a new operator works them, through the real windows:
// orders closed on every tab, reopened in "Altera O.S." with a line added or
// taken off and closed again, receivables typed over, settled in full and in
// part into different books, reopened, cheques cleared and un-cleared, sales
// marked, un-marked and marked again. After each day every book, the client's
// account and the open receivables are read back with plain SQL and compared
// with the bookkeeper's own arithmetic, written out in the test.
namespace several_days {

class CounterDays : public AtTheCounter {};

TEST_F(CounterDays, EveryBookMatchesTheBookkeepersArithmeticEachDay) {
    // ---- Monday ----
    // A: cash with a 10,00 discount.
    const qint64 a = newOrder();
    ASSERT_TRUE(handOver(a));
    typeAndLeave(edit("txtDesconto"), "10");
    EXPECT_EQ(text("lblValor"), "90,00");
    tab(0);
    closeOn(0, {MsgResult::Yes, MsgResult::No});
    // B: a booklet of two at 3%: 103,00 in 51,50 and 51,50.
    const qint64 b = newOrder();
    ASSERT_TRUE(handOver(b));
    tab(2);
    click(button("btnParcelasAdd_2"));
    ASSERT_EQ(ctl<ListView>(pagto_, "Lista_2")->text(1, 2), "51,50");
    closeOn(2, {MsgResult::Yes, MsgResult::No});
    // C: on the client's own account.
    const qint64 c = newOrder();
    ASSERT_TRUE(handOver(c));
    tab(4);
    typeAndLeave(edit("txtData_4"), day(10));
    closeOn(4, {MsgResult::Yes, MsgResult::No});
    expectDay("Monday", {9000, 0, 0, 10000, 10300});

    // ---- Tuesday ----
    // A reopened, a 30,00 wash added, closed again in cash: 30,00 to pay.
    reopenOrder(a);
    addLine(a, "LAVAGEM", "30");
    EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {a}), 13000);
    ASSERT_TRUE(handOver(a));
    EXPECT_EQ(text("lblValor"), "30,00") << "A: 130,00 less 90,00 paid and 10,00 granted";
    tab(0);
    closeOn(0, {MsgResult::Yes, MsgResult::No});
    // B's first instalment settled in full into Banco 01, back-dated.
    const qint64 b1 =
        sql("SELECT MIN(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM "
            "Pagamentos WHERE CodOs = ?)",
            {b});
    EXPECT_EQ(settle(b1, 0, -3, "optBanco1"), "51,50");
    // C reopened, its 50,00 service taken off, closed again: the client owes
    // 50,00 on the account and on the receivable.
    reopenOrder(c);
    removeLine(c, "ALINHAMENTO");
    EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {c}), 5000);
    ASSERT_TRUE(handOver(c));
    tab(0);
    boxes_.setLenient(true);  // whatever the reclosing says about the lowering
    click(button("btnFechar_0"));
    boxes_.setLenient(false);
    EXPECT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    const qint64 cSale = sql("SELECT Codigo FROM Fiados WHERE CodOs = ?", {c});
    EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM Fiados WHERE Codigo = ?", {cSale}), 5000);
    expectDay("Tuesday", {12000, 5150, 0, 5000, 5150});

    // ---- Wednesday ----
    // D: custom plan, 40,00 cash, 30,00 on credit, 30,00 post-dated cheque.
    const qint64 d = newOrder();
    ASSERT_TRUE(handOver(d));
    typeCustom({{0, 0, "40"}, {1, 30, "30"}, {2, 20, "30"}});
    boxes_.answer(MsgResult::Yes);
    boxes_.answerInput("ITAU").answerInput("1").answerInput("501");
    boxes_.answer(MsgResult::No);
    click(button("btnFechar_5"));
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    const qint64 dCredit =
        sql("SELECT Codigo FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM Pagamentos "
            "WHERE CodOs = ?) AND Descricao NOT LIKE 'CHEQUE%'",
            {d});
    const qint64 dCheque = sql("SELECT Codigo FROM Cheques WHERE CodOs = ?", {d});
    expectDay("Wednesday, D closed", {16000, 5150, 0, 8000, 5150 + 3000 + 3000});
    // The on-credit instalment raised to 35,00, 20,00 taken into the cash
    // book, the 15,00 remainder into Banco 02.
    alterAmount(dCredit, "35,00");
    settle(dCredit, 2000, -2, "optCaixa");
    const qint64 dRest =
        sql("SELECT MAX(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM "
            "Pagamentos WHERE CodOs = ?)",
            {d});
    ASSERT_NE(dRest, dCredit);
    EXPECT_EQ(settle(dRest, 0, -1, "optBanco2"), "15,00");
    expectDay("Wednesday, D's instalment settled", {18000, 5150, 1500, 5000, 5150 + 3000});
    // The paid remainder reopened with its reversal: both parts come out of
    // their books, the whole 35,00 is open again and the account owes it.
    boxes_.clear();
    pressOnReceivable(dRest, {MsgResult::Yes, MsgResult::Yes});
    const QString reversal = lastQuestion();
    EXPECT_TRUE(reversal.contains("Livro Caixa") && reversal.contains("20,00") &&
                reversal.contains("Banco 02") && reversal.contains("15,00") &&
                reversal.contains("35,00"))
        << reversal.toStdString();
    expectDay("Wednesday, D's instalment reopened", {16000, 5150, 0, 8000, 5150 + 3000 + 3500});
    // Settled again in full in the cash book, what stands open of it: the
    // 35,00 typed over, as the dialogs showed it before.
    qint64 shownAgain = 0;
    for (int guard = 0; guard < 3; ++guard) {
        const qint64 open = sql(
            "SELECT MIN(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM "
            "Pagamentos WHERE CodOs = ?) AND IFNULL(Pago, 0) = 0 AND Descricao NOT LIKE 'CHEQUE%'",
            {d});
        if (!open) break;
        shownAgain += PtBr::toCents(*PtBr::parseNumber(settle(open, 0, 0, "optCaixa")));
    }
    EXPECT_EQ(shownAgain, 3500);
    expectDay("Wednesday, D's instalment settled again", {19500, 5150, 0, 5000, 5150 + 3000});
    // D's cheque cleared, un-cleared with no reversal, cleared again.
    pressOnCheque(dCheque, {MsgResult::Yes});
    expectDay("Wednesday, cheque cleared", {22500, 5150, 0, 5000, 5150});
    pressOnCheque(dCheque, {MsgResult::No});
    pressOnCheque(dCheque, {MsgResult::OK});
    expectDay("Wednesday", {22500, 5150, 0, 5000, 5150});

    // ---- Thursday ----
    // E: two instalment cheques at 3%, 51,50 each; reopened, 20,00 added,
    // closed again in cash: 20,00 to pay, the interest pays nothing of it.
    const qint64 e = newOrder();
    ASSERT_TRUE(handOver(e));
    tab(3);
    type(ctl<QComboBox>(pagto_, "txtBanco_3"), "ITAU");
    typeAndLeave(edit("txtConta_3"), "9");
    click(button("btnParcelasAdd_3"));
    boxes_.answer(MsgResult::Yes).answerInput("601").answerInput("602").answer(MsgResult::No);
    click(button("btnFechar_3"));
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    reopenOrder(e);
    addLine(e, "LAVAGEM", "20");
    ASSERT_TRUE(handOver(e));
    EXPECT_EQ(text("lblValor"), "20,00");
    tab(0);
    closeOn(0, {MsgResult::Yes, MsgResult::No});
    const qint64 e1 = sql("SELECT MIN(Codigo) FROM Cheques WHERE CodOs = ?", {e});
    pressOnCheque(e1, {MsgResult::Yes});
    expectDay("Thursday, E", {22500 + 2000 + 5150, 5150, 0, 5000, 5150 + 5150});
    // C's sale marked paid, un-marked with its reversal, marked again.
    pressOnSale(cSale, {MsgResult::Yes});
    expectDay("Thursday, C marked", {29650 + 5000, 5150, 0, 0, 5150 + 5150});
    pressOnSale(cSale, {MsgResult::Yes});
    expectDay("Thursday, C un-marked", {29650, 5150, 0, 5000, 5150 + 5150});
    pressOnSale(cSale, {MsgResult::Yes});
    expectDay("Thursday", {29650 + 5000, 5150, 0, 0, 5150 + 5150});

    // ---- Friday ----
    // B's second instalment: 30,00 into the cash book, the 21,50 into Banco 02.
    const qint64 b2 =
        sql("SELECT MIN(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM "
            "Pagamentos WHERE CodOs = ?) AND IFNULL(Pago, 0) = 0",
            {b});
    settle(b2, 3000, 0, "optCaixa");
    const qint64 bRest =
        sql("SELECT MAX(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM "
            "Pagamentos WHERE CodOs = ?) AND IFNULL(Pago, 0) = 0",
            {b});
    EXPECT_EQ(settle(bRest, 0, 0, "optBanco2"), "21,50");
    expectDay("Friday", {34650 + 3000, 5150, 2150, 0, 5150});
    // Every order's paid mark as the bookkeeper reads it: no sale on the
    // account left unpaid.
    for (qint64 o : {a, b, c, d, e})
        EXPECT_EQ(sql("SELECT Pago FROM OrdemServico WHERE Codigo = ?", {o}), 1) << o;
}

// An on-credit instalment raised by hand (30,00 to 35,00), 20,00 settled into
// the cash book and the 15,00 remainder into Banco 02, then the paid remainder
// reopened in Contas a Receber with its reversal: the 35,00 the client was
// charged stands open again, and settled again it brings the 35,00 back.
TEST_F(CounterDays, AReopenedRaisedInstalmentKeepsWhatWasTypedOver) {
    const qint64 d = newOrder();
    ASSERT_TRUE(handOver(d));
    typeCustom({{0, 0, "70"}, {1, 30, "30"}});
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
    click(button("btnFechar_5"));
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    const QString ofD = QStringLiteral(
        "SELECT %1 FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM Pagamentos "
        "WHERE CodOs = %2) AND IFNULL(Pago, 0) = 0");
    const qint64 credit = sql(ofD.arg("MIN(Codigo)").arg(d));
    alterAmount(credit, "35,00");
    settle(credit, 2000, -2, "optCaixa");
    const qint64 rest = sql(ofD.arg("MIN(Codigo)").arg(d));
    EXPECT_EQ(settle(rest, 0, -1, "optBanco2"), "15,00");
    ASSERT_EQ(net("Caixa"), 7000 + 2000);
    ASSERT_EQ(net("Banco2"), 1500);
    pressOnReceivable(rest, {MsgResult::Yes, MsgResult::Yes});
    EXPECT_EQ(net("Caixa"), 7000);
    EXPECT_EQ(net("Banco2"), 0);
    EXPECT_EQ(sql(ofD.arg("IFNULL(SUM(ROUND(Valor * 100)), 0)").arg(d)), 3500)
        << "open after the reopening";
    for (int guard = 0; guard < 3; ++guard) {
        const qint64 open = sql(ofD.arg("MIN(Codigo)").arg(d));
        if (!open) break;
        settle(open, 0, 0, "optCaixa");
    }
    EXPECT_EQ(net("Caixa"), 7000 + 3500);
    EXPECT_EQ(owed(), 0);
    EXPECT_EQ(brokenChains(), QStringList());
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
}

}  // namespace several_days

// Days at the counter, through the real windows, where the
// reclosings meet what the operator typed by hand: a booklet instalment
// raised in "Alterar" and the order then charging less, a sale on the
// client's account marked paid with no posting and its order lowered, a
// custom plan's instalment settled in part with no book ticked before its
// order comes down, cheques of a plan reclosed, and an alteration window
// left open across a closing. After each day every book, the client's
// account and the open receivables are read back with plain SQL and held
// against the workshop owner's own arithmetic, and every message the
// closing gives is held against the books.
namespace books_and_messages {

namespace {

class CounterDaysBooksAndMessages : public AtTheCounter {
  protected:
    // Every row of the order's money, for a failure's message.
    std::string rowsOf(qint64 order) {
        QStringList out;
        const QString ofOrder =
            QStringLiteral("CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = %1)")
                .arg(order);
        out << rows("Pagamentos", "Codigo, Tipo, Valor, ValorOS, Juros",
                    QStringLiteral("CodOs = %1").arg(order));
        out << rows("ContasReceber", "Codigo, Descricao, Valor, Pago, CodPagamento", ofOrder);
        out << rows("Fiados", "Codigo, Valor, Pago, CodPagamento",
                    QStringLiteral("CodOs = %1").arg(order));
        out << rows("Cheques", "Codigo, Valor, Compensado, CodPagamento",
                    QStringLiteral("CodOs = %1").arg(order));
        for (const char* b : {"Caixa", "Banco1", "Banco2", "ContaFiado"})
            out << rows(b, "Codigo, Descricao, Entrada, Saida, Saldo, CodPagamento", ofOrder);
        return out.join("\n").toStdString();
    }
    // A settlement with no book ticked: the receivable paid, no money posted.
    void settleNoBook(qint64 receivable, qint64 cents) {
        auto* f = accounts();
        pressKeyOnRow(f->list(Table::Receber), receivable);
        auto* d = Forms::find<frmMoviContasPRBaixa>();
        ASSERT_NE(d, nullptr);
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(false);
        if (cents > 0) {
            ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
            ctl<QLineEdit>(d, "txtDataPagto")->setText(day(0));
            ctl<QLineEdit>(d, "txtValor")->setText(PtBr::formatUnits(cents, 2));
            d->txtValor_LostFocus();
            ctl<QLineEdit>(d, "txtNovaData")->setText(day(30));
        } else {
            ctl<QLineEdit>(d, "txtVencimento")->setText(day(0));
        }
        ctl<QPushButton>(d, "btnSalvar")->click();
        EXPECT_EQ(Forms::find<frmMoviContasPRBaixa>(), nullptr)
            << "the dialog stayed open: " << boxes_.texts().join('|').toStdString();
        Forms::discardAll();
    }
    // The reopened order handed over and closed on the cash tab with what the
    // window asks; the closing's last message.
    QString recloseInCash(qint64 order, const QString& toPay) {
        EXPECT_TRUE(handOver(order));
        EXPECT_EQ(text("lblValor"), toPay);
        tab(0);
        const int before = boxes_.count();
        boxes_.setLenient(true);  // the confirmation, then what the closing says
        click(button("btnFechar_0"));
        boxes_.setLenient(false);
        EXPECT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        return boxes_.count() > before ? boxes_.last().text : QString();
    }
    qint64 instalmentOf(qint64 order, int nth) {
        return sql(QStringLiteral("SELECT Codigo FROM ContasReceber WHERE CodPagamento IN "
                                  "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?) ORDER BY "
                                  "Codigo LIMIT 1 OFFSET %1")
                       .arg(nth - 1),
                   {order});
    }
    qint64 openOf(qint64 order) {
        return sql(
            "SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM ContasReceber WHERE "
            "IFNULL(Pago, 0) = 0 AND (CodPagamento IN (SELECT Codigo FROM Pagamentos "
            "WHERE CodOs = ?) OR CodOs = ?)",
            {order, order});
    }
};

}  // namespace

TEST_F(CounterDaysBooksAndMessages, TheBooksAndTheMessagesAgreeEachDay) {
    // ---- Monday ----
    // A: a booklet of two at 3%, 51,50 each (50,00 of the order and 1,50 of
    // interest). The first paid at the counter into the cash book, the
    // second typed up by hand to 61,50 (a 10,00 fee of the workshop's own).
    const qint64 a = newOrder();
    ASSERT_TRUE(handOver(a));
    tab(2);
    click(button("btnParcelasAdd_2"));
    closeOn(2, {MsgResult::Yes, MsgResult::No});
    const qint64 a1 = instalmentOf(a, 1), a2 = instalmentOf(a, 2);
    EXPECT_EQ(settle(a1, 0, 0, "optCaixa"), "51,50");
    alterAmount(a2, "61,50");
    // B: on the client's own account; the sale marked paid in O.S.
    // Pendentes without posting (the client paid at home, say): the
    // account is credited, no book gets money.
    const qint64 b = newOrder();
    ASSERT_TRUE(handOver(b));
    tab(4);
    typeAndLeave(edit("txtData_4"), day(10));
    closeOn(4, {MsgResult::Yes, MsgResult::No});
    const qint64 bSale = sql("SELECT Codigo FROM Fiados WHERE CodOs = ?", {b});
    pressOnSale(bSale, {MsgResult::No});
    // C: cash with the 10,00 discount.
    const qint64 c = newOrder();
    ASSERT_TRUE(handOver(c));
    typeAndLeave(edit("txtDesconto"), "10");
    tab(0);
    closeOn(0, {MsgResult::Yes, MsgResult::No});
    expectDay("Monday", {5150 + 9000, 0, 0, 0, 6150});

    // ---- Tuesday ----
    // A reopened, its 50,00 service taken off: the order charges 50,00, the
    // client paid 51,50 on the first instalment (50,00 of the order and
    // its interest). Nothing is left to ask, and nothing is to be given
    // back: the 10,00 typed on goes with the instalment it was typed on.
    reopenOrder(a);
    removeLine(a, "ALINHAMENTO");
    const QString saidA = recloseInCash(a, "0,00");
    EXPECT_TRUE(saidA.startsWith("Nada resta a pagar")) << saidA.toStdString();
    EXPECT_FALSE(saidA.contains("devolver")) << saidA.toStdString() << "\n" << rowsOf(a);
    EXPECT_EQ(openOf(a), 0) << rowsOf(a);
    // B reopened, its service taken off, closed again: the client paid
    // 100,00 (off the books) for an order of 50,00; the account owes
    // nothing and never credits the client more than the sale asks.
    reopenOrder(b);
    removeLine(b, "ALINHAMENTO");
    const QString saidB = recloseInCash(b, "0,00");
    EXPECT_TRUE(saidB.contains("devolver")) << saidB.toStdString() << "\n" << rowsOf(b);
    // C reopened, a 20,00 wash added: 20,00 to pay, in cash.
    reopenOrder(c);
    addLine(c, "LAVAGEM", "20");
    ASSERT_TRUE(handOver(c));
    EXPECT_EQ(text("lblValor"), "20,00");
    tab(0);
    // Printed: the order's items as they stand now.
    auto printer = std::make_shared<PrintRecorder>();
    SystemPrinter::setOpener([printer](const QString&) { return printer; });
    closeOn(0, {MsgResult::Yes, MsgResult::Yes, MsgResult::No});
    SystemPrinter::setOpener({});
    EXPECT_EQ(printer->documentsEnded(), 1);
    EXPECT_TRUE(printer->pageLines(1).join("\n").contains("LAVAGEM"))
        << printer->pageLines(1).join("\n").toStdString();
    expectDay("Tuesday", {5150 + 9000 + 2000, 0, 0, 0, 0});
    EXPECT_EQ(sql("SELECT IFNULL(SUM(ROUND(Saida * 100)), 0) FROM ContaFiado WHERE "
                  "CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
                  {b}),
              sql("SELECT IFNULL(SUM(ROUND(Entrada * 100)), 0) FROM ContaFiado WHERE "
                  "CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
                  {b}))
        << rowsOf(b);

    // ---- Wednesday ----
    // D: custom plan, 40,00 cash and 60,00 on the account (one instalment).
    const qint64 d = newOrder();
    ASSERT_TRUE(handOver(d));
    typeCustom({{0, 0, "40"}, {1, 30, "60"}});
    closeOn(5, {MsgResult::Yes, MsgResult::No});
    const qint64 dCredit =
        sql("SELECT Codigo FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM Pagamentos "
            "WHERE CodOs = ?)",
            {d});
    // 20,00 of it settled with no book ticked (paid at home), 15,00 into
    // Banco 01; 25,00 stays open.
    settleNoBook(dCredit, 2000);
    const qint64 dRest =
        sql("SELECT MAX(Codigo) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND CodPagamento IN "
            "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
            {d});
    ASSERT_NE(dRest, dCredit) << rowsOf(d);
    settle(dRest, 1500, 0, "optBanco1");
    expectDay("Wednesday, D paid in part", {16150 + 4000, 1500, 0, 2500, 2500});
    // D reopened, its service taken off: 50,00 charged, 40,00 + 20,00 +
    // 15,00 paid: nothing open, 25,00 to give back, and the account owes
    // nothing.
    reopenOrder(d);
    removeLine(d, "ALINHAMENTO");
    const QString saidD = recloseInCash(d, "0,00");
    EXPECT_TRUE(saidD.contains("R$ 25,00 (dinheiro recebido")) << saidD.toStdString() << "\n"
                                                               << rowsOf(d);
    expectDay("Wednesday", {16150 + 4000, 1500, 0, 0, 0});
    if (HasFailure()) ADD_FAILURE() << rowsOf(d);

    // ---- Thursday ----
    // E: two instalment cheques at 3%, 51,50 each; the first cleared into
    // the cash book, cleared back without a reversal and cleared again.
    const qint64 e = newOrder();
    ASSERT_TRUE(handOver(e));
    tab(3);
    type(ctl<QComboBox>(pagto_, "txtBanco_3"), "ITAU");
    typeAndLeave(edit("txtConta_3"), "9");
    click(button("btnParcelasAdd_3"));
    boxes_.answer(MsgResult::Yes).answerInput("701").answerInput("702").answer(MsgResult::No);
    click(button("btnFechar_3"));
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    const qint64 e1 = sql("SELECT MIN(Codigo) FROM Cheques WHERE CodOs = ?", {e});
    pressOnCheque(e1, {MsgResult::Yes});
    pressOnCheque(e1, {MsgResult::No});
    pressOnCheque(e1, {MsgResult::OK});
    expectDay("Thursday, E's cheque", {20150 + 5150, 1500, 0, 0, 5150});
    // F: left open in "Altera O.S." while it is closed in cash at the
    // counter; a line added in that window is refused, nothing written.
    const qint64 f = newOrder();
    frmOSAltera* stale = alteration(f);
    ASSERT_TRUE(handOver(f));
    tab(0);
    close(0);  // the alteration window stays open
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    ASSERT_EQ(Forms::find<frmOSAltera>(), stale);
    typeAndLeave(ctl<QLineEdit>(stale, "txtQuantidade"), "1");
    typeAndLeave(ctl<QLineEdit>(stale, "txtValor"), "30");
    ctl<QComboBox>(stale, "txtDescricao")->setEditText("LAVAGEM");
    boxes_.setLenient(true);
    QTest::mouseClick(ctl<QPushButton>(stale, "btnItemAdd"), Qt::LeftButton);
    boxes_.setLenient(false);
    Forms::discardAll();
    EXPECT_EQ(sql("SELECT COUNT(*) FROM OSPecas WHERE CodOS = ?", {f}), 2);
    EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {f}), 10000);
    expectDay("Thursday", {25300 + 10000, 1500, 0, 0, 5150});

    // ---- Friday ----
    // E reopened, its service taken off: 50,00 charged, cheques of 103,00
    // given: nothing asked, 51,50 of cheques above the order (the cheque
    // not yet cleared stays the client's paper).
    reopenOrder(e);
    removeLine(e, "ALINHAMENTO");
    const QString saidE = recloseInCash(e, "0,00");
    EXPECT_TRUE(saidE.contains("devolver")) << saidE.toStdString();
    EXPECT_EQ(openOf(e), 5150) << rowsOf(e);
    expectDay("Friday", {35300, 1500, 0, 0, 5150});
    for (qint64 o : {a, b, c, d, f})
        EXPECT_EQ(sql("SELECT Pago FROM OrdemServico WHERE Codigo = ?", {o}), 1) << o;
}

// A booklet of two at 3% (51,50 each: 50,00 of the order and 1,50 of
// interest). The first paid in full, 20,00 of the second paid into the cash
// book and its remainder (31,50) typed up by hand to 41,50. The order is then
// reopened and its 50,00 service taken off: it charges 50,00, the client paid
// 71,50. Nothing is left open, and what is to be given back is what the
// client's order money stands above the price the order now makes (50,00 and
// the plan's interest in proportion, 1,50: the price the same order makes with
// its booklet still open): reopened again with a 40,00 service, the order asks
// exactly 40,00 less that, and the books get it.
TEST_F(CounterDaysBooksAndMessages, WhatIsGivenBackIsWhatALaterItemIsPaidWith) {
    const qint64 a = newOrder();
    ASSERT_TRUE(handOver(a));
    tab(2);
    click(button("btnParcelasAdd_2"));
    closeOn(2, {MsgResult::Yes, MsgResult::No});
    settle(instalmentOf(a, 1), 0, 0, "optCaixa");
    settle(instalmentOf(a, 2), 2000, 0, "optCaixa");
    const qint64 rest = sql("SELECT MAX(Codigo) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0");
    alterAmount(rest, "41,50");
    ASSERT_EQ(net("Caixa"), 7150);
    reopenOrder(a);
    removeLine(a, "ALINHAMENTO");
    const QString said = recloseInCash(a, "0,00");
    const QRegularExpressionMatch back =
        QRegularExpression("em R\\$ ([0-9.,]+) \\(dinheiro recebido").match(said);
    ASSERT_TRUE(back.hasMatch()) << said.toStdString() << "\n" << rowsOf(a);
    const qint64 above = PtBr::toCents(*PtBr::parseNumber(back.captured(1)));
    // Above the order's price (51,50): the 20,00 paid on the second.
    EXPECT_EQ(above, 2000);
    EXPECT_EQ(openOf(a), 0) << rowsOf(a);
    reopenOrder(a);
    addLine(a, "BALANCEAMENTO", "40");
    ASSERT_TRUE(handOver(a));
    EXPECT_EQ(text("lblValor"), PtBr::formatUnits(4000 - above, 2)) << rowsOf(a);
    tab(0);
    closeOn(0, {MsgResult::Yes, MsgResult::No});
    EXPECT_EQ(net("Caixa"), 7150 + 4000 - above);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace books_and_messages
