// Reopening a closed order from its list by the Delete and Insert keys (Não or Sim
// to each question, on each plan) and closing it again: the reclosing settles the
// lower price or asks the raise, and a Não writes nothing.
#include <QApplication>
#include <optional>

#include "closing/CounterOrderFixture.h"
#include "closing/CounterPlans.h"

// At the counter on a new data file, as a new operator works it through the real windows, with [Config] `Juros` at 0,03: orders of
// 65,00 (a 25,00 filter and 40,00 of service) closed in cash, on a booklet,
// on cheques, on a post-dated cheque, on the client's account or on a
// custom plan; amounts typed over in Contas a Receber, a receivable settled
// in part; then the closed order changed the way "Alterar/Excluir O.S."
// allows it: its row removed with the Delete key or typed over with the
// Insert key, the question "… está fechada … Reabrir a O.S.?" answered Não
// (nothing may change) or Sim (the order is open again), lines added while
// it is open, and the order closed again through "Fechar O.S.". After each
// step the books and the open documents are read back with plain SQL and
// held against the workshop owner's own arithmetic: what came in, less what
// the closing says to give back, plus what is still asked is what the order
// charges with the interest of its plan.
namespace by_keys {

namespace {

class ReopenByKeys : public CounterPlans {
  protected:
    // ---- "Alterar/Excluir O.S.", by the keys of its item list ----

    // The row clicked with the mouse, and picked by it.
    static void clickRow(ListView* l, int at) {
        clickLine(l, at);
        EXPECT_EQ(l->selectedIndex(), at);
    }
    // The closed order reopened by the Delete key on the row of `what`,
    // answered Sim; every window closed after.
    void reopenByDelete(qint64 o, const QString& what) {
        frmOSAltera* w = loadAlteration(o);
        ASSERT_TRUE(w);
        ASSERT_TRUE(ctl<QRadioButton>(w, "optNao2")->isChecked());
        pressKeyOnLine(w, Qt::Key_Delete, what, MsgResult::Yes);
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
        ASSERT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1);
        ASSERT_EQ(lineRowOf(w, what), 0);
        Forms::discardAll();
    }
    // The same by the Insert key, its unit value typed over.
    void reopenByInsert(qint64 o, const QString& what, const QString& unit) {
        frmOSAltera* w = loadAlteration(o);
        ASSERT_TRUE(w);
        ASSERT_TRUE(ctl<QRadioButton>(w, "optNao2")->isChecked());
        pressKeyOnLine(w, Qt::Key_Insert, what, MsgResult::Yes, {"", "", "", "", unit});
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
        ASSERT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1);
        Forms::discardAll();
    }
    // A typed line added with the item strip while the order is open.
    void addTypedLine(qint64 o, const QString& what, const QString& amount) {
        frmOSAltera* w = loadAlteration(o);
        ASSERT_TRUE(w);
        ASSERT_TRUE(ctl<QPushButton>(w, "btnItemAdd")->isEnabled());
        typeAndLeave(ctl<QLineEdit>(w, "txtQuantidade"), "1");
        typeAndLeave(ctl<QLineEdit>(w, "txtValor"), amount);
        ctl<QComboBox>(w, "txtDescricao")->setEditText(what);
        QTest::mouseClick(ctl<QPushButton>(w, "btnItemAdd"), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_GT(lineRowOf(w, what), 0);
        Forms::discardAll();
    }

    // ---- the data file, read plainly ----

    // The payment window handed the reopened order: what it shows as paid
    // before is what came in, what it shows open is what the documents
    // still ask; the window closed again without closing the order.
    void expectEarlierShownTrue(qint64 o) {
        ASSERT_TRUE(handOver(o));
        EXPECT_EQ(text("lblAnterior"), PtBr::formatUnits(inBooks(o), 2)) << rowsOf(o);
        EXPECT_EQ(text("lblEmAberto"), PtBr::formatUnits(openOf(o), 2)) << rowsOf(o);
        EXPECT_TRUE(label("lblAnterior")->isVisibleTo(pagto_));
        Forms::discardAll();
        pagto_ = nullptr;
        query_ = nullptr;
    }
    // The order's price after 25,00 of its 65,00 went: 40,00 at the plan's
    // rate (66,95 for 65,00: 41,20).
    static qint64 priceOf40(qint64 charged) {
        return (4000 * charged * 2 + 6500) / (6500 * 2);
    }
};

// Every plan the counter closes on, then the filter's row pressed with Delete and
// the MAO DE OBRA row with Insert in "Alterar/Excluir O.S.": each asks
// "A Ordem de Serviço 0000 está fechada. … Reabrir a O.S.?" with Não the
// default. Answered Não, nothing is asked after it and nothing is written
// anywhere; the window still shows the order closed, its buttons disabled,
// and its list as stored.
TEST_F(ReopenByKeys, NaoToTheReopeningQuestionWritesNothing) {
    for (const Closed& c : everyPlan()) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, c.plan));
        const QStringList before = everyRow();
        frmOSAltera* w = loadAlteration(o);
        ASSERT_TRUE(w);
        for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Insert}) {
            SCOPED_TRACE(key == Qt::Key_Delete ? "Delete" : "Insert");
            boxes_.clear();
            pressKeyOnLine(w, key, key == Qt::Key_Delete ? "FILTRO" : "MAO DE OBRA", MsgResult::No);
            ASSERT_EQ(boxes_.count(), 1) << boxes_.texts().join(" | ").toStdString();
            EXPECT_EQ(boxes_.last().text,
                      "A Ordem de Serviço " + PtBr::code(o) +
                          " está fechada. Alterar seus itens reabre a O.S., que deverá ser "
                          "fechada novamente para acertar os pagamentos.\n\nReabrir a O.S.?");
            EXPECT_EQ(boxes_.last().buttons, MsgButtons::YesNoDefaultNo);
            EXPECT_TRUE(boxes_.allAnswered());
            EXPECT_EQ(everyRow(), before);
            EXPECT_TRUE(ctl<QRadioButton>(w, "optNao2")->isChecked());
            for (const char* b : {"btnIncluir", "btnItemAdd", "btnItemRemove"})
                EXPECT_FALSE(ctl<QPushButton>(w, b)->isEnabled()) << b;
            EXPECT_EQ(ctl<ListView>(w, "Lista")->count(), 2);
            EXPECT_EQ(ctl<QLabel>(w, "lblTotal")->text(), "65,00");
        }
        Forms::discardAll();
        boxes_.clear();
    }
}

// Every plan the counter closes on, then the filter's row removed with the Delete
// key, the question answered Sim: the order is open again at 40,00, its
// closing moment kept, nothing else written. Closed again in cash, it asks
// nothing, and what came in, less what the closing says to give back, plus
// what is still open is 40,00 at the plan's rate; the client's account owes
// what the order's sales still ask. Handed over, the payment window shows
// as "Pago Anteriormente" what came in and as "Em Aberto" what is open.
TEST_F(ReopenByKeys, TheDeleteKeyReopensAndTheReclosingSettlesTheLowerPrice) {
    for (const Closed& c : everyPlan()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, c.plan));
        ASSERT_EQ(inBooks(o) + openOf(o), c.charged) << rowsOf(o);
        const QString moment =
            rows("OrdemServico", "DataOut", "Codigo = " + QString::number(o)).value(0);
        const QStringList books = rows("Caixa", "*") + rows("ContasReceber", "*") +
                                  rows("Cheques", "*") + rows("Fiados", "*");

        ASSERT_NO_FATAL_FAILURE(reopenByDelete(o, "FILTRO"));
        EXPECT_EQ(valor(o), 4000);
        EXPECT_EQ(rows("OrdemServico", "DataOut", "Codigo = " + QString::number(o)).value(0),
                  moment);
        EXPECT_EQ(rows("Caixa", "*") + rows("ContasReceber", "*") + rows("Cheques", "*") +
                      rows("Fiados", "*"),
                  books);

        expectEarlierShownTrue(o);
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString();
        EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 0);
        EXPECT_EQ(accounted(o, said), priceOf40(c.charged)) << said.toStdString() << "\n"
                                                            << rowsOf(o);
        expectAccountFollowsTheSales(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// Every plan the counter closes on, then the MAO DE OBRA row typed over with the
// Insert key from 40,00 to 60,00 (Sim, the five boxes: only the unit value
// typed): the order is open again at 85,00; the payment window shows what
// came in and what is open as they stand. Closed again in cash it asks the
// 20,00 and nothing else; nothing is given back.
TEST_F(ReopenByKeys, TheInsertKeyReopensAndTheReclosingAsksTheRaise) {
    for (const Closed& c : everyPlan()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, c.plan));
        const qint64 in = inBooks(o);
        ASSERT_NO_FATAL_FAILURE(reopenByInsert(o, "MAO DE OBRA", "60"));
        EXPECT_EQ(valor(o), 8500);
        EXPECT_EQ(itemsOf(o), 8500);
        expectEarlierShownTrue(o);

        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "20,00") << said.toStdString();
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(inBooks(o), in + 2000) << rowsOf(o);
        EXPECT_EQ(accounted(o, said), c.charged + 2000) << said.toStdString() << "\n"
                                                        << rowsOf(o);
        expectAccountFollowsTheSales(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// The Insert key answered Sim and each of its five boxes cancelled: the row
// stays as it was, the order is open again at its 65,00, and closed again
// it asks nothing and gives nothing back; the books are as the first
// closing left them.
TEST_F(ReopenByKeys, AnInsertWithEveryBoxCancelledReopensTheOrderUnchanged) {
    for (const Closed& c : everyPlan()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, c.plan));
        const QStringList items = rows("OSPecas", "*", "CodOS = " + QString::number(o));
        const qint64 in = inBooks(o);
        const qint64 open = openOf(o);
        ASSERT_NO_FATAL_FAILURE(reopenByInsert(o, "MAO DE OBRA", ""));
        EXPECT_EQ(rows("OSPecas", "*", "CodOS = " + QString::number(o)), items);
        EXPECT_EQ(valor(o), 6500);

        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString();
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(inBooks(o), in) << rowsOf(o);
        EXPECT_EQ(openOf(o), open) << rowsOf(o);
        expectAccountFollowsTheSales(o);
        boxes_.clear();
    }
}

// A booklet of two at 3% (33,48 and 33,47), its first instalment settled in
// part with 20,00 into the cash book (13,48 left on a new receivable), or
// settled in part while the order stands reopened; the filter's row
// removed with Delete (Sim) and the order closed again in cash: it charges
// 41,20. Then everything still open is settled in full into Banco 01: the
// books hold 41,20 and whatever the closing said to give back above it,
// nothing counted twice, nothing left open.
TEST_F(ReopenByKeys, AnInstalmentSettledInPartAroundTheReopening) {
    for (const bool whileOpen : {false, true}) {
        SCOPED_TRACE(whileOpen ? "settled while reopened" : "settled before");
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 first = receivableOf(o, "CARN%-01");
        if (!whileOpen) settle(first, 2000, 0, "optCaixa");
        ASSERT_NO_FATAL_FAILURE(reopenByDelete(o, "FILTRO"));
        if (whileOpen) settle(first, 2000, 0, "optCaixa");
        ASSERT_EQ(inBooks(o), 2000) << rowsOf(o);
        ASSERT_EQ(inBooks(o) + openOf(o), 6695) << rowsOf(o);

        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString();
        EXPECT_EQ(accounted(o, said), 4120) << said.toStdString() << "\n" << rowsOf(o);

        for (const QVariantList& r :
             db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND "
                       "CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?) ORDER BY "
                       "Codigo",
                       {o}))
            yesToAll([&] { settle(r.value(0).toLongLong(), 0, 0, "optBanco1"); });
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(inBooks(o) - givenBack(said), 4120) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A booklet of two at 3% (33,48 and 33,47); its second instalment typed up
// in "Alterar" of Contas a Receber to 40,00 (6,53 of late fee), or its
// post-dated cheque of 65,00 typed up to 70,00 in Relação de Cheques; then
// the MAO DE OBRA row typed over with Insert from 40,00 to 60,00 (Sim) and
// the order closed again in cash: it asks the 20,00 only, gives nothing
// back, and what came in plus what is open is what the documents asked as
// typed and the 20,00.
TEST_F(ReopenByKeys, AnAmountTypedOverThenTheOrderRaisedByInsert) {
    {
        SCOPED_TRACE("instalment typed up");
        const qint64 o = order65();
        closeBooklet(o, 2);
        alterAmount(receivableOf(o, "CARN%-02"), "40,00");
        ASSERT_EQ(openOf(o), 3348 + 4000) << rowsOf(o);
        ASSERT_NO_FATAL_FAILURE(reopenByInsert(o, "MAO DE OBRA", "60"));
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "20,00") << said.toStdString();
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(accounted(o, said), 3348 + 4000 + 2000) << said.toStdString() << "\n"
                                                          << rowsOf(o);
        boxes_.clear();
    }
    {
        SCOPED_TRACE("cheque typed up");
        const qint64 o = order65();
        closeChequePre(o, "65,00");
        const qint64 cheque = chequeOf(o);
        ASSERT_GT(cheque, 0);
        typeChequeOver(cheque, "70,00");
        ASSERT_EQ(openOf(o), 7000) << rowsOf(o);
        ASSERT_NO_FATAL_FAILURE(reopenByInsert(o, "MAO DE OBRA", "60"));
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "20,00") << said.toStdString();
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(accounted(o, said), 7000 + 2000) << said.toStdString() << "\n" << rowsOf(o);
        yesToAll([&] { pressOnCheque(cheque, {}); });
        EXPECT_EQ(inBooks(o), 7000 + 2000) << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A booklet of two at 3% (33,48 and 33,47); Contas a Receber filled and
// left open while the filter's row is removed with Delete (Sim) in
// "Alterar/Excluir O.S." and the order is closed again in cash: the second
// instalment is lowered (the newest document first). "P" on it in the
// window left open is refused with its new figures and writes nothing;
// filled again, the window settles it at its new amount, and the first
// instalment too: the books hold 41,20 and nothing is open.
TEST_F(ReopenByKeys, AccountsLeftOpenAcrossAReopeningByTheDeleteKey) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    const qint64 second = receivableOf(o, "CARN%-02");
    auto* f = window<frmMoviContasPR>("frmMoviContasPR");
    ctl<QPushButton>(f, "btnPreenche")->click();

    frmOSAltera* w = loadAlteration(o);
    ASSERT_TRUE(w);
    pressKeyOnLine(w, Qt::Key_Delete, "FILTRO", MsgResult::Yes);
    w->unload();
    QCoreApplication::processEvents();
    ASSERT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1);
    const QString said = recloseInCash(o, nullptr, Windows::Kept);
    ASSERT_EQ(accounted(o, said), 4120) << said.toStdString() << "\n" << rowsOf(o);
    const qint64 lowered = sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?",
                               {second});
    ASSERT_LT(lowered, 3347) << rowsOf(o);
    const QStringList before = everyRow();

    f->activateWindow();
    boxes_.clear();
    boxes_.answer(MsgResult::OK);
    pressKeyOnRow(f->list(Table::Receber), second);
    EXPECT_EQ(Forms::find<frmMoviContasPRBaixa>(), nullptr);
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_TRUE(boxes_.last().text.contains("enquanto esta janela estava aberta") &&
                boxes_.last().text.contains(PtBr::formatUnits(lowered, 2)))
        << boxes_.last().text.toStdString();
    EXPECT_EQ(everyRow(), before);
    Forms::discardAll();

    settle(second, 0, 0, "optCaixa");
    settle(first, 0, 0, "optCaixa");
    EXPECT_EQ(inBooks(o), 4120) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// "Alterar/Excluir O.S." left open on the order after reopening it with the
// Delete key while the order is closed again at the counter: the window
// still shows it open. The Delete key on the MAO DE OBRA row there is
// refused ("… já está fechada. Nada foi alterado.") and the window shows the
// order closed; pressed again it asks to reopen it, and the Insert key's
// boxes are asked only after the question. Nothing is written before a Sim.
// The MAO DE OBRA typed up to 50,00, the order closed again in cash asks
// the 10,00 above the 40,00 the lowered booklet stands for.
TEST_F(ReopenByKeys, TheAlterationWindowLeftOpenAcrossAReclosing) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    frmOSAltera* w = loadAlteration(o);
    ASSERT_TRUE(w);
    pressKeyOnLine(w, Qt::Key_Delete, "FILTRO", MsgResult::Yes);
    ASSERT_TRUE(ctl<QRadioButton>(w, "optSim2")->isChecked());
    const QString said = recloseInCash(o, nullptr, Windows::Kept);
    ASSERT_EQ(accounted(o, said), 4120) << said.toStdString() << "\n" << rowsOf(o);
    const QStringList closed = everyRow();

    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    boxes_.clear();
    auto* l = ctl<ListView>(w, "Lista");
    clickRow(l, lineRowOf(w, "MAO DE OBRA"));
    boxes_.answer(MsgResult::OK);
    QTest::keyClick(l, Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes_.texts(), QStringList{"A Ordem de Serviço " + PtBr::code(o) +
                                          " já está fechada. Nada foi alterado."});
    EXPECT_EQ(everyRow(), closed);
    EXPECT_TRUE(ctl<QRadioButton>(w, "optNao2")->isChecked());
    EXPECT_GT(lineRowOf(w, "MAO DE OBRA"), 0);

    boxes_.clear();
    pressKeyOnLine(w, Qt::Key_Insert, "MAO DE OBRA", MsgResult::No);
    EXPECT_EQ(boxes_.count(), 1);
    EXPECT_EQ(everyRow(), closed);
    boxes_.clear();
    pressKeyOnLine(w, Qt::Key_Insert, "MAO DE OBRA", MsgResult::Yes, {"", "", "", "", "50"});
    EXPECT_TRUE(boxes_.allAnswered());
    ASSERT_GE(boxes_.count(), 6);
    EXPECT_TRUE(boxes_.boxes()[0].text.endsWith("Reabrir a O.S.?"));
    EXPECT_EQ(boxes_.boxes()[1].text, "Código");
    EXPECT_EQ(valor(o), 5000);
    Forms::discardAll();
    QString asked;
    const QString again = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "10,00") << again.toStdString();
    EXPECT_EQ(accounted(o, again), 4120 + 1000) << again.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// A booklet of two at 3% for 65,00 (66,95). First reopening: the filter's
// row removed with Delete, a typed line of 30,00 added while the order is
// open (70,00), and the order closed again on a booklet of two: it asks the
// 5,00 the order grew by (5,15 at 3%). Second reopening: the Delete key on
// the 30,00 line asks again (the order is closed) and, once answered Sim,
// the order closed again in cash charges 40,00 at the first booklet's rate:
// 41,20.
TEST_F(ReopenByKeys, ASecondReopeningByTheDeleteKey) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    ASSERT_NO_FATAL_FAILURE(reopenByDelete(o, "FILTRO"));
    ASSERT_NO_FATAL_FAILURE(addTypedLine(o, "REGULAGEM", "30,00"));
    EXPECT_EQ(valor(o), 7000);
    ASSERT_TRUE(handOver(o));
    EXPECT_EQ(text("lblValor"), "5,00");
    tab(Closing::TabCarne);
    click(button("btnParcelasAdd_2"));
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
    yesToAll([&] { click(button("btnFechar_2")); });
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    EXPECT_EQ(inBooks(o) + openOf(o), 6695 + 515) << rowsOf(o);

    boxes_.clear();
    ASSERT_NO_FATAL_FAILURE(reopenByDelete(o, "REGULAGEM"));
    EXPECT_EQ(boxes_.count(), 1);
    EXPECT_EQ(valor(o), 4000);
    QString asked;
    const QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "0,00") << said.toStdString();
    EXPECT_EQ(accounted(o, said), 4120) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// The reopened order closed again with the keyboard alone: handed over, the
// focus in "Desconto", Enter field by field to the tab's closing button and
// Enter on it, every box answered by the button Enter presses (the print
// offer after a closing that takes money declined). Lowered (the filter's
// row removed): the closing's question is Sim by default, the order closes
// with its earlier payments and says so. Raised by Insert (MAO DE OBRA
// 60,00): on the cash tab "Valor Recebido" offers the 20,00 and the closing
// books it in the cash book; on the booklet tab the 20,00 goes on the one
// instalment the tab offers (no interest for a single instalment).
TEST_F(ReopenByKeys, EnterThroughTheReclosingWindow) {
    struct Case {
        const char* name;
        bool lower;
        int tab;
        QStringList walk;  // every stop of Enter, the last the closing button
        qint64 price;
        qint64 in;
    };
    const std::vector<Case> cases = {
        {"lower, cash tab", true, Closing::TabAVista,
         {"txtDesconto", "txtValor_0", "btnFechar_0"}, 4120, 0},
        {"higher, cash tab", false, Closing::TabAVista,
         {"txtDesconto", "txtValor_0", "btnFechar_0"}, 6695 + 2000, 2000},
        {"higher, booklet tab", false, Closing::TabCarne, {"txtDesconto", "btnFechar_2"},
         6695 + 2000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        if (c.lower)
            ASSERT_NO_FATAL_FAILURE(reopenByDelete(o, "FILTRO"));
        else
            ASSERT_NO_FATAL_FAILURE(reopenByInsert(o, "MAO DE OBRA", "60"));
        ASSERT_TRUE(handOver(o));
        tab(c.tab);
        edit("txtDesconto")->setFocus();
        QCoreApplication::processEvents();
        const int before = boxes_.count();
        if (!c.lower) boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
        boxes_.setAnswerDefaults(true);
        QStringList walked;
        for (int i = 0; i < 6 && Forms::isOpen("frmOSFormaPagto"); ++i) {
            QWidget* at = QApplication::focusWidget();
            walked << (at ? at->objectName() : QString("(none)"));
            QTest::keyClick(at ? at : pagto_, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        boxes_.setAnswerDefaults(false);
        const QString said = boxes_.texts().mid(before).join(" | ");
        EXPECT_EQ(walked, c.walk) << said.toStdString();
        EXPECT_TRUE(bothClosed()) << said.toStdString();
        Forms::discardAll();
        EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 0);
        EXPECT_EQ(accounted(o, said), c.price) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(inBooks(o), c.in) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A closed order whose every row goes: closed in cash (65,00 in the cash
// book) or on a booklet of two at 3% (66,95, nothing paid); the filter's row
// removed with the Delete key (Sim: the question says the order must be
// closed again to settle its payments), then the MAO DE OBRA row with
// Delete (the order is open: nothing asked). The order charges nothing now.
// The operator then closes it again through "Fechar O.S.".
// What is sound: the closing that the question promised settles the
// payments with the new total, as for any lower reclosing: the order closed
// again, nothing left open of it, the 65,00 said to be given back, or the
// booklet lowered to nothing (what came in, less what is given back, plus
// what is still open is 0,00). A program that instead refused to take the
// last row off a closed order with payments would leave the order at its
// items' price and closed again: the check below holds for it too.
// What the program did: "Fechar O.S." refused the order ("Você não pode
// Fechar uma Ordem de Serviço sem registros Cadastrados"), so it stayed open
// for good with its payments as the first closing left them: the booklet
// still asked 66,95, or the 65,00 stayed in the cash book with nothing saying
// to give it back, for an order of 0,00. The refusal is now kept for an
// order never closed.
TEST_F(ReopenByKeys, EveryRowOfAClosedOrderRemovedItsPaymentsAreSettledAgain) {
    for (const Closed& c : {everyPlan()[0], everyPlan()[1]}) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, c.plan));
        frmOSAltera* w = loadAlteration(o);
        ASSERT_TRUE(w);
        for (const char* what : {"FILTRO", "MAO DE OBRA"}) {
            if (lineRowOf(w, what) == 0) continue;
            auto* l = ctl<ListView>(w, "Lista");
            clickRow(l, lineRowOf(w, what));
            boxes_.setLenient(true);
            QTest::keyClick(l, Qt::Key_Delete);
            QCoreApplication::processEvents();
            boxes_.setLenient(false);
        }
        Forms::discardAll();

        ModoAbertura = ModoFechaOS;
        query_ = Forms::show<frmOSConsulta>();
        auto* lista = ctl<ListView>(query_, "Lista");
        for (int i = 1; i <= lista->count(); ++i)
            if (lista->text(i) == PtBr::code(o)) {
                const QRect r = lista->visualRect(lista->model()->index(i - 1, 0));
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
            }
        const int before = boxes_.count();
        yesToAll([&] {
            ctl<QPushButton>(query_, "btnFechar")->click();
            QCoreApplication::processEvents();
            if (auto* pay = Forms::find<frmOSFormaPagto>()) {
                pagto_ = pay;
                tab(Closing::TabAVista);
                click(button("btnFechar_0"));
            }
        });
        const QString said = boxes_.texts().mid(before).join(" | ");
        Forms::discardAll();
        EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 0)
            << said.toStdString();
        const qint64 price = itemsOf(o) == 0 ? 0 : priceOf40(c.charged);
        EXPECT_EQ(accounted(o, said), price) << said.toStdString() << "\n" << rowsOf(o);
        boxes_.clear();
    }
}

// A booklet of two at 3% for 65,00 (66,95, nothing paid); the filter's row
// removed with the Delete key (Sim): the window shows the order open at
// 40,00, its "Alterar" enabled. The operator, who meant only to take the
// filter off, puts "O.S. em aberto" back to Não and saves with "Alterar"
// ("Confirma Alteração" Sim), instead of closing it at the counter.
// What is sound: a closed order's total never moves without its money: the
// order either stays open until "Fechar O.S." settles it (the save refused
// or the open mark kept), or its documents ask no more than it charges,
// 40,00 at the booklet's rate, 41,20.
// What the program did: the save wrote EmAberto 0: the order was closed at
// 40,00 while its booklet still asked 66,95; nothing said so. The save is
// now refused with a message that sends the operator to "Fechar O.S.".
TEST_F(ReopenByKeys, AReopenedOrderSavedClosedByAlterarOwesNoMoreThanItCharges) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    frmOSAltera* w = loadAlteration(o);
    ASSERT_TRUE(w);
    pressKeyOnLine(w, Qt::Key_Delete, "FILTRO", MsgResult::Yes);
    ASSERT_TRUE(ctl<QPushButton>(w, "btnIncluir")->isEnabled());
    ctl<QRadioButton>(w, "optNao2")->setChecked(true);
    boxes_.setLenient(true);
    QTest::mouseClick(ctl<QPushButton>(w, "btnIncluir"), Qt::LeftButton);
    QCoreApplication::processEvents();
    boxes_.setLenient(false);
    Forms::discardAll();
    const bool closed = sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}) == 0;
    EXPECT_TRUE(!closed || inBooks(o) + openOf(o) <= 4120)
        << "closed at " << valor(o) << " while its documents ask " << openOf(o) << "\n"
        << rowsOf(o);
}

// Two computers on one data file, each with "Alterar/Excluir O.S." open. A
// booklet of two at 3% for 65,00 (66,95); the first computer loads the
// closed order (FILTRO 25,00 and MAO DE OBRA 40,00) and is left so. At the
// second the filter's row is removed with the Delete key (Sim) and the
// order closed again in cash (the booklet lowered to 41,20). Back at the
// first, the MAO DE OBRA row is typed up to 50,00 with the Insert key: the
// question is asked (the order is closed) and answered Sim.
// What is sound: the order's Valor is the total of its stored items, 50,00
// (the closing charges the items: it asks 10,00 above the 40,00 the booklet
// stands for), whatever the window showed of a row another computer took
// off; or the change is refused as made on an order changed since.
// What the program did: it wrote the window's own total, 75,00 (the filter
// gone at the other computer still counted), while the items were 50,00 and
// the closing charged 50,00; Valor is what the order query lists and what
// the money windows read as a closed order's total. The change is now
// refused, said, and the window shows the order as it stands.
TEST_F(ReopenByKeys, AnItemChangedAtAnotherComputerLeavesTheValueOfTheStoredItems) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    auto* other = new frmOSAltera;
    other->setObjectName("otherComputer");
    other->Form_Load();
    other->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other));
    ctl<QLineEdit>(other, "txtCodOS")->setText(QString::number(o));
    other->txtCodOS_LostFocus();
    ASSERT_EQ(ctl<QLabel>(other, "lblTotal")->text(), "65,00");

    ASSERT_NO_FATAL_FAILURE(reopenByDelete(o, "FILTRO"));
    QString said = recloseInCash(o);
    ASSERT_EQ(accounted(o, said), 4120) << said.toStdString() << "\n" << rowsOf(o);

    other->activateWindow();
    auto* l = ctl<ListView>(other, "Lista");
    int at = 0;
    for (int i = 1; i <= l->count(); ++i)
        if (l->row(i).join('|').contains("MAO DE OBRA")) at = i;
    ASSERT_GT(at, 0);
    clickRow(l, at);
    boxes_.answer(MsgResult::Yes);
    for (const char* s : {"", "", "", "", "50"}) boxes_.answerInput(s);
    boxes_.setLenient(true);  // a refusal, when it comes, is said in a box
    QTest::keyClick(l, Qt::Key_Insert);
    QCoreApplication::processEvents();
    boxes_.setLenient(false);
    EXPECT_TRUE(itemsOf(o) == 5000 ||
                boxes_.texts().contains("Os itens da Ordem de Serviço " + PtBr::code(o) +
                                        " foram alterados em outro computador. Nada foi "
                                        "alterado."))
        << boxes_.texts().join(" | ").toStdString();
    const bool written = itemsOf(o) == 5000;
    EXPECT_TRUE(!written || valor(o) == itemsOf(o))
        << "Valor " << valor(o) << ", items " << itemsOf(o) << "\n"
        << boxes_.texts().join(" | ").toStdString();
    delete other;
    boxes_.clear();
    Forms::discardAll();
    if (written) {
        QString asked;
        said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "10,00") << said.toStdString();
        EXPECT_EQ(valor(o), 5000);
        EXPECT_EQ(accounted(o, said), 4120 + 1000) << said.toStdString() << "\n" << rowsOf(o);
    }
}

// An order of 65,00 with a consumable row (ESTOPA, kind K, 0,00: the
// consumables charge nothing) closed in cash; in "Alterar/Excluir O.S.",
// one-list layout, the ESTOPA row typed over with the Insert key, its unit
// value 5,00 (Sim to the question). The window shows 70,00 and writes it as
// the order's Valor. Then "Fechar O.S.".
// What is sound: the order can be closed again, and the closing, the window
// and the stored Valor agree on one price (65,00 when a consumable charges
// nothing, or 70,00), so that what came in, less what is given back, plus
// what is open is that Valor; no message says the items were changed when
// nobody changed them.
// What the program did: the order query handed the order over asking 5,00,
// and the closing refused it: "Os itens da Ordem de Serviço … foram
// alterados: o total agora é R$ 65,00, e esta janela mostra R$ 70,00",
// though nobody changed them (the closing left consumables out of the
// order's total, the one-list window counts them in). Every later try was
// refused the same way: the order stayed open for good with its 65,00 in the
// cash book and Valor 70,00 (an order never closed, its consumable typed
// over the same way, could not be closed at all). The closing now takes
// the window's total with or without the consumables, as its layout counts.
TEST_F(ReopenByKeys, AConsumableTypedOverLeavesTheOrderClosable) {
    const qint64 o = order65();
    item(o, filtro, 1, "ESTOPA", 0, "K");
    ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, Plan::Cash));
    ASSERT_EQ(inBooks(o), 6500);
    frmOSAltera* w = loadAlteration(o);
    ASSERT_TRUE(w);
    pressKeyOnLine(w, Qt::Key_Insert, "ESTOPA", MsgResult::Yes, {"", "", "", "", "5"});
    ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
    ASSERT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1);
    Forms::discardAll();

    ModoAbertura = ModoFechaOS;
    query_ = Forms::show<frmOSConsulta>();
    auto* lista = ctl<ListView>(query_, "Lista");
    for (int i = 1; i <= lista->count(); ++i)
        if (lista->text(i) == PtBr::code(o)) clickRow(lista, i);
    const int before = boxes_.count();
    yesToAll([&] {
        ctl<QPushButton>(query_, "btnFechar")->click();
        QCoreApplication::processEvents();
        if (auto* pay = Forms::find<frmOSFormaPagto>()) {
            pagto_ = pay;
            tab(Closing::TabAVista);
            click(button("btnFechar_0"));
        }
    });
    const QString said = boxes_.texts().mid(before).join(" | ");
    Forms::discardAll();
    EXPECT_FALSE(said.contains("foram alterados")) << said.toStdString();
    EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 0)
        << said.toStdString();
    EXPECT_EQ(accounted(o, said), valor(o)) << said.toStdString() << "\n" << rowsOf(o);
}

}  // namespace

}  // namespace by_keys

// A closed order reopened by the Insert and Delete keys of "Alterar/Excluir
// O.S.", looked at from the corners: two alteration windows on the same
// order, one left open across the closing, the header saved over the
// reopening, every line taken off, the one-list layout with a consumable,
// and the reopened order deleted by "Excluir". Every figure is read back
// from the data file with plain SQL and held against the owner's own
// arithmetic: what came in, less what the closing said to give back, plus
// what is still asked is what the order's lines charge now.
namespace reopen_elsewhere {

namespace {

class ReopenWithWindowsOpen : public CounterOrder {
  protected:
    enum class Plan { Cash, Booklet, Account };
    void closeOnPlan(qint64 o, Plan plan) {
        switch (plan) {
            case Plan::Cash:
                ASSERT_TRUE(handOver(o));
                tab(Closing::TabAVista);
                closeOn(Closing::TabAVista, {MsgResult::Yes, MsgResult::No});
                break;
            case Plan::Booklet:
                closeBooklet(o, 2);
                break;
            case Plan::Account:
                closeOnAccount(o);
                break;
        }
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
        ASSERT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 0);
        boxes_.clear();
    }

    // A second alteration window may stand beside the first: each key is
    // pressed as pressKeyOnLine does in such a window, and the questions past
    // the reopening answered Sim.
    static constexpr LinePress beside{.windowBeside = true, .yesToTheRest = true};
    void press(frmOSAltera* w, Qt::Key key, const QString& what, MsgResult answer) {
        pressKeyOnLine(w, key, what, answer, {"", "", "", "", ""}, beside);
    }
};

// The alteration window loads the closed order of 65,00; at another
// computer the order is reopened and its filter taken off (open at 40,00,
// written here as that computer's write leaves the file). The window, still
// showing 65,00 closed, then takes MAO DE OBRA off (Sim): its total would
// be 25,00 over lines of 0,00, so it is refused, nothing of it is written,
// and it shows the order as it stands; closed again in cash the order
// charges 40,00.
TEST_F(ReopenWithWindowsOpen, AWindowStaleAcrossAReopeningElsewhere) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, Plan::Cash));
    frmOSAltera* w = loadAlteration(o);
    ASSERT_TRUE(w);
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET EmAberto = 1, Valor = 40 WHERE Codigo = ?", {o}));
    ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = 'FILTRO'", {o}));
    const QStringList before = everyRow();
    boxes_.clear();
    ASSERT_NO_FATAL_FAILURE(press(w, Qt::Key_Delete, "MAO DE OBRA", MsgResult::Yes));
    EXPECT_TRUE(boxes_.texts().join('|').contains("foram alterados em outro computador"))
        << boxes_.texts().join(" | ").toStdString();
    EXPECT_EQ(everyRow(), before);
    EXPECT_EQ(valor(o), itemsOf(o));
    EXPECT_EQ(ctl<QLabel>(w, "lblTotal")->text(), "40,00");
    Forms::discardAll();
    boxes_.clear();
    const QString said = recloseInCash(o);
    EXPECT_EQ(accounted(o, said), 4000) << said.toStdString() << "\n" << rowsOf(o);
}

// The order reopened by Delete in a window that stays open; the order is
// closed again at the counter. That window, still showing it open, saves
// its header with "Alterar": refused ("já está fechada"), nothing written;
// the Delete key then asks the reopening question and Não writes nothing.
TEST_F(ReopenWithWindowsOpen, AWindowLeftOpenAcrossTheReclosingWritesNothing) {
    const qint64 o = order65();
    ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, Plan::Cash));
    frmOSAltera* w = loadAlteration(o);
    ASSERT_TRUE(w);
    ASSERT_NO_FATAL_FAILURE(press(w, Qt::Key_Delete, "FILTRO", MsgResult::Yes));
    ASSERT_EQ(valor(o), 4000);
    ASSERT_TRUE(ctl<QPushButton>(w, "btnIncluir")->isEnabled());
    boxes_.clear();
    const QString said = recloseInCash(o, nullptr, Windows::Kept);
    ASSERT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 0);
    ASSERT_EQ(accounted(o, said), 4000) << said.toStdString();
    const QStringList before = everyRow();
    // The header first, the window still showing the order open: its save
    // button is there to press.
    boxes_.clear();
    ASSERT_TRUE(ctl<QPushButton>(w, "btnIncluir")->isEnabled());
    ASSERT_TRUE(ctl<QRadioButton>(w, "optSim2")->isChecked());
    boxes_.setLenient(true);
    QTest::mouseClick(ctl<QPushButton>(w, "btnIncluir"), Qt::LeftButton);
    boxes_.setLenient(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(everyRow(), before) << boxes_.texts().join(" | ").toStdString();
    EXPECT_TRUE(boxes_.texts().join('|').contains("já está fechada"))
        << boxes_.texts().join(" | ").toStdString();
    // Then the Delete key, on the window as the refusal left it.
    boxes_.clear();
    ASSERT_NO_FATAL_FAILURE(press(w, Qt::Key_Delete, "MAO DE OBRA", MsgResult::No));
    EXPECT_EQ(everyRow(), before) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
}

// Reopened by Delete (Sim), the order's header saved with "O.S. em aberto"
// Não and "Alterar": refused, the order stays open at 40,00; closed at the
// counter it settles 40,00 for each way it was first closed.
TEST_F(ReopenWithWindowsOpen, TheHeaderNeverClosesAReopenedOrder) {
    for (Plan plan : {Plan::Cash, Plan::Booklet, Plan::Account}) {
        SCOPED_TRACE(int(plan));
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, plan));
        frmOSAltera* w = loadAlteration(o);
        ASSERT_TRUE(w);
        ASSERT_NO_FATAL_FAILURE(press(w, Qt::Key_Delete, "FILTRO", MsgResult::Yes));
        ASSERT_TRUE(ctl<QRadioButton>(w, "optSim2")->isChecked());
        ctl<QRadioButton>(w, "optNao2")->setChecked(true);
        boxes_.clear();
        boxes_.setLenient(true);
        ctl<QPushButton>(w, "btnIncluir")->click();
        boxes_.setLenient(false);
        QCoreApplication::processEvents();
        EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1)
            << boxes_.texts().join(" | ").toStdString();
        EXPECT_TRUE(boxes_.texts().join('|').contains("foi reaberta depois de fechada"))
            << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        boxes_.clear();
        const QString said = recloseInCash(o);
        EXPECT_EQ(accounted(o, said), 4000) << said.toStdString() << "\n" << rowsOf(o);
        expectAccountFollowsTheSales(o);
        boxes_.clear();
    }
}

// Every line taken off a closed order with Delete (the first asks, Sim; the
// second asks nothing, the order being open): the order stands at 0,00 and
// "Fechar O.S." closes it again; nothing is left asked and what came in is
// given back.
TEST_F(ReopenWithWindowsOpen, EveryLineTakenOffThenClosedAgain) {
    for (Plan plan : {Plan::Cash, Plan::Booklet, Plan::Account}) {
        SCOPED_TRACE(int(plan));
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, plan));
        frmOSAltera* w = loadAlteration(o);
        ASSERT_TRUE(w);
        ASSERT_NO_FATAL_FAILURE(press(w, Qt::Key_Delete, "FILTRO", MsgResult::Yes));
        boxes_.clear();
        ASSERT_NO_FATAL_FAILURE(press(w, Qt::Key_Delete, "MAO DE OBRA", MsgResult::Yes));
        EXPECT_FALSE(boxes_.texts().join('|').contains("Reabrir"));
        Forms::discardAll();
        boxes_.clear();
        ASSERT_EQ(valor(o), 0);
        ASSERT_EQ(itemsOf(o), 0);
        const QString said = recloseInCash(o);
        EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 0) << said.toStdString();
        EXPECT_EQ(accounted(o, said), 0) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        expectAccountFollowsTheSales(o);
        boxes_.clear();
    }
}

// The one-list layout ([Config] LayoutOS 1) with a consumable of no value
// among the lines: the order closed in cash at 65,00, the consumable's row
// taken off with Delete (Sim) reopens it at 65,00, the filter's row then at
// 40,00; closed again it charges 40,00.
TEST_F(ReopenWithWindowsOpen, OneListLayoutWithAConsumable) {
    ASSERT_TRUE(WriteIni("Config", "LayoutOS", "1"));
    const qint64 o = order65();
    item(o, filtro, 1, "ESTOPA", 0, "K");
    ASSERT_NO_FATAL_FAILURE(closeOnPlan(o, Plan::Cash));
    ASSERT_EQ(inBooks(o), 6500);
    frmOSAltera* w = loadAlteration(o);
    ASSERT_TRUE(w);
    ASSERT_EQ(ctl<ListView>(w, "Lista")->count(), 3);
    ASSERT_NO_FATAL_FAILURE(press(w, Qt::Key_Delete, "ESTOPA", MsgResult::Yes));
    EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1)
        << boxes_.texts().join(" | ").toStdString();
    EXPECT_EQ(valor(o), 6500);
    boxes_.clear();
    ASSERT_NO_FATAL_FAILURE(press(w, Qt::Key_Delete, "FILTRO", MsgResult::Yes));
    EXPECT_EQ(valor(o), 4000) << boxes_.texts().join(" | ").toStdString();
    EXPECT_EQ(valor(o), itemsOf(o));
    Forms::discardAll();
    boxes_.clear();
    const QString said = recloseInCash(o);
    EXPECT_EQ(accounted(o, said), 4000) << said.toStdString() << "\n" << rowsOf(o);
}

}  // namespace

}  // namespace reopen_elsewhere
