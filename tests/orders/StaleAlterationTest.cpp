// An alteration window left open on an order while the order is closed and
// paid at the counter: every item change typed into that window afterwards,
// and its header save, is refused with nothing written, and the window then
// shows the order as closed.
#include "orders/AlterationWindowFixture.h"

namespace {

enum class Change { AddLine, RemoveByButton, RemoveByDelete, EditByInsert };

using StaleWindow = AlterationWindow;

class StaleAlteration : public StaleWindow, public ::testing::WithParamInterface<Change> {};

TEST_P(StaleAlteration, AnItemChangeOnAnOrderClosedMeanwhileIsRefusedAndWritesNothing) {
    frmOSAltera* w = alteration();
    typeOrder(w, os);
    auto* lista = ctl<ListView>(w, "Lista");
    ASSERT_EQ(lista->count(), 6);
    ASSERT_TRUE(ctl<QRadioButton>(w, "optSim2")->isChecked());
    ASSERT_TRUE(ctl<QPushButton>(w, "btnItemAdd")->isEnabled());
    ASSERT_EQ(ctl<QLabel>(w, "lblTotal")->text(), "185,00");

    // Meanwhile the order is closed and paid in cash at the counter.
    ASSERT_NE(handOver(os), nullptr);
    tab(0);
    close(0);
    ASSERT_TRUE(bothClosed());
    ASSERT_TRUE(boxes_.allAnswered());
    const QStringList closed = orderAndItems();
    ASSERT_EQ(closed.first(), QString::number(os) + "|185.00|0|1|" + today() + "|À VISTA");
    const QStringList cashBook = rows("Caixa", "Descricao, Entrada");
    ASSERT_EQ(cashBook.size(), 1);

    // Back in the window left open on it.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    boxes_.clear();
    switch (GetParam()) {
        case Change::AddLine:
            typeAndLeave(ctl<QLineEdit>(w, "txtQuantidade"), "1");
            typeAndLeave(ctl<QLineEdit>(w, "txtValor"), "30");
            ctl<QComboBox>(w, "txtDescricao")->setEditText("LAVAGEM");
            boxes_.answer(MsgResult::OK);
            QTest::mouseClick(ctl<QPushButton>(w, "btnItemAdd"), Qt::LeftButton);
            break;
        case Change::RemoveByButton:
            lista->setSelectedIndex(4);
            boxes_.answer(MsgResult::OK);
            QTest::mouseClick(ctl<QPushButton>(w, "btnItemRemove"), Qt::LeftButton);
            break;
        case Change::RemoveByDelete:
            lista->setSelectedIndex(4);
            lista->setFocus();
            boxes_.answer(MsgResult::OK);
            QTest::keyClick(lista, Qt::Key_Delete);
            break;
        case Change::EditByInsert:
            lista->setSelectedIndex(4);
            lista->setFocus();
            boxes_.answerInput("").answerInput("").answerInput("3").answerInput("").answerInput("");
            boxes_.answer(MsgResult::OK);
            QTest::keyClick(lista, Qt::Key_Insert);
            break;
    }
    QCoreApplication::processEvents();

    // Refused with the window's word, nothing written.
    EXPECT_EQ(boxes_.texts().filter("fechada"),
              QStringList{"A Ordem de Serviço " + PtBr::code(os) +
                          " já está fechada. Nada foi alterado."});
    if (boxes_.count() > 0) {
        EXPECT_EQ(boxes_.last().icon, MsgIcon::Exclamation);
        EXPECT_EQ(boxes_.last().title, "OFICINA TESTE");
    }
    EXPECT_TRUE(boxes_.allAnswered());
    EXPECT_EQ(orderAndItems(), closed);
    EXPECT_EQ(rows("Caixa", "Descricao, Entrada"), cashBook);

    // The window shows the order as it stands: closed, locked, its stored
    // items and value.
    EXPECT_EQ(ctl<QLineEdit>(w, "txtCodOS")->text(), PtBr::code(os));
    EXPECT_TRUE(ctl<QRadioButton>(w, "optNao2")->isChecked());
    EXPECT_TRUE(ctl<QRadioButton>(w, "OptSim1")->isChecked());
    EXPECT_EQ(ctl<QLineEdit>(w, "txtFormaPg")->text(), "À VISTA");
    for (const char* b : {"btnIncluir", "btnItemAdd", "btnItemRemove"})
        EXPECT_FALSE(ctl<QPushButton>(w, b)->isEnabled()) << b;
    EXPECT_EQ(lista->count(), 6);
    EXPECT_EQ(lista->text(4, Items::ColQty), "01");
    EXPECT_EQ(ctl<QLabel>(w, "lblTotal")->text(), "185,00");
}

// Only the KM changed in the window left open, "Alterar" answered Sim: the
// window's out-of-date open mark, paid mark, date and form are not written
// over the closing's; nothing is, and the order is shown again as closed.
TEST_F(StaleWindow, AHeaderSaveOnAnOrderClosedMeanwhileIsRefusedAndWritesNothing) {
    frmOSAltera* w = loadThenCloseInCash();
    const QStringList closed = orderAndItems();
    ASSERT_EQ(closed.first(), QString::number(os) + "|185.00|0|1|" + today() + "|À VISTA");
    const QStringList header = rows("OrdemServico", "KM, Observacao, DataOut, Descricao, Mecanico",
                                    "Codigo = " + QString::number(os));
    const QStringList cashBook = rows("Caixa", "Descricao, Entrada, CodPagamento");
    ASSERT_EQ(cashBook.size(), 1);

    typeAndLeave(ctl<QLineEdit>(w, "txtKm"), "1500");
    boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
    QTest::mouseClick(ctl<QPushButton>(w, "btnIncluir"), Qt::LeftButton);
    QCoreApplication::processEvents();

    EXPECT_EQ(boxes_.texts(),
              (QStringList{"Confirma Alteração", "A Ordem de Serviço " + PtBr::code(os) +
                                                     " já está fechada. Nada foi alterado."}));
    EXPECT_EQ(boxes_.last().icon, MsgIcon::Exclamation);
    EXPECT_TRUE(boxes_.allAnswered());
    EXPECT_EQ(orderAndItems(), closed);
    EXPECT_EQ(rows("OrdemServico", "KM, Observacao, DataOut, Descricao, Mecanico",
                   "Codigo = " + QString::number(os)),
              header);
    EXPECT_EQ(rows("Caixa", "Descricao, Entrada, CodPagamento"), cashBook);

    // Shown as it stands: closed and paid, its KM as stored, locked.
    EXPECT_EQ(ctl<QLineEdit>(w, "txtCodOS")->text(), PtBr::code(os));
    EXPECT_EQ(ctl<QLineEdit>(w, "txtKm")->text(), "1000");
    EXPECT_TRUE(ctl<QRadioButton>(w, "optNao2")->isChecked());
    EXPECT_TRUE(ctl<QRadioButton>(w, "OptSim1")->isChecked());
    EXPECT_EQ(ctl<QLineEdit>(w, "txtFormaPg")->text(), "À VISTA");
    EXPECT_FALSE(ctl<QPushButton>(w, "btnIncluir")->isEnabled());
}

// The same window's header save still writes while nobody closed the order.
TEST_F(StaleWindow, AHeaderSaveOnAnOrderStillAsLoadedIsWritten) {
    frmOSAltera* w = alteration();
    typeOrder(w, os);
    typeAndLeave(ctl<QLineEdit>(w, "txtKm"), "1500");
    boxes_.answer(MsgResult::Yes);
    QTest::mouseClick(ctl<QPushButton>(w, "btnIncluir"), Qt::LeftButton);
    EXPECT_EQ(boxes_.texts(), QStringList{"Confirma Alteração"});
    EXPECT_EQ(rows("OrdemServico", "KM, EmAberto, Pago, DataPagto, FormaPagto, DataOut",
                   "Codigo = " + QString::number(os)),
              QStringList{"1500|1|0|NULL|NULL|NULL"});
    EXPECT_EQ(ctl<QLineEdit>(w, "txtCodOS")->text(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryItemWrite, StaleAlteration,
                         ::testing::Values(Change::AddLine, Change::RemoveByButton,
                                           Change::RemoveByDelete, Change::EditByInsert),
                         [](const ::testing::TestParamInfo<Change>& info) {
                             switch (info.param) {
                                 case Change::AddLine:
                                     return "AddLine";
                                 case Change::RemoveByButton:
                                     return "RemoveByButton";
                                 case Change::RemoveByDelete:
                                     return "RemoveByDelete";
                                 case Change::EditByInsert:
                                     return "EditByInsert";
                             }
                             return "Unknown";
                         });

}  // namespace
