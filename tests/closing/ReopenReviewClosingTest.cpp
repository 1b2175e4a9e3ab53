// A closed order reopened by the Insert and Delete keys of "Alterar/Excluir
// O.S.", looked at from the corners: two alteration windows on the same
// order, one left open across the closing, the header saved over the
// reopening, every line taken off, the one-list layout with a consumable,
// and the reopened order deleted by "Excluir". Every figure is read back
// from the data file with plain SQL and held against the owner's own
// arithmetic: what came in, less what the closing said to give back, plus
// what is still asked is what the order's lines charge now.
#include "closing/CounterReviewFixture.h"

namespace {

class ReopenReview : public CounterReview {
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
TEST_F(ReopenReview, AWindowStaleAcrossAReopeningElsewhere) {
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
TEST_F(ReopenReview, AWindowLeftOpenAcrossTheReclosingWritesNothing) {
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
TEST_F(ReopenReview, TheHeaderNeverClosesAReopenedOrder) {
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
TEST_F(ReopenReview, EveryLineTakenOffThenClosedAgain) {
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
TEST_F(ReopenReview, OneListLayoutWithAConsumable) {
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
