// A closed order whose items the operator changes in the alteration window
// (the Insert and Delete keys of its item lists): the change is asked first,
// with No as the default, and once answered Sim it reopens the order in the
// same write, keeping its closing moment, so that its next closing settles
// the money with the new total. A No writes nothing. Every figure is read
// back from the data file.
#include "orders/AlterationWindowFixture.h"

namespace {

enum class Key { Delete, Insert };

class ReopenByItems : public AlterationWindow, public ::testing::WithParamInterface<Key> {
  protected:
    // The order closed and paid in cash at the counter (185,00), then loaded
    // into the alteration window: shown closed.
    frmOSAltera* closedAndLoaded() {
        EXPECT_NE(handOver(os), nullptr);
        tab(0);
        close(0);
        EXPECT_TRUE(bothClosed());
        boxes_.clear();
        frmOSAltera* w = alteration();
        typeOrder(w, os);
        EXPECT_TRUE(ctl<QRadioButton>(w, "optNao2")->isChecked());
        EXPECT_FALSE(ctl<QPushButton>(w, "btnItemAdd")->isEnabled());
        return w;
    }
    // The key on the ALINHAMENTO row (40,00). An Insert edit that goes on
    // types its unit value down to 20,00, every other box kept.
    void press(frmOSAltera* w, Key key, MsgResult answer) {
        auto* lista = ctl<ListView>(w, "Lista");
        lista->setSelectedIndex(4);
        lista->setFocus();
        boxes_.answer(answer);
        if (key == Key::Insert && answer == MsgResult::Yes)
            boxes_.answerInput("").answerInput("").answerInput("").answerInput("").answerInput(
                "20");
        QTest::keyClick(lista, key == Key::Delete ? Qt::Key_Delete : Qt::Key_Insert);
        QCoreApplication::processEvents();
    }
    // A Valor as the data file returns it ("145.00").
    static QString stored(qint64 cents) { return QString::number(cents / 100.0, 'f', 2); }
    QString closingMoment() {
        return rows("OrdemServico", "DataOut", "Codigo = " + QString::number(os)).value(0);
    }
};

}  // namespace

TEST_P(ReopenByItems, IsAskedFirstAndReopensTheOrderForItsNextClosing) {
    const Key key = GetParam();
    frmOSAltera* w = closedAndLoaded();
    const QStringList closed = orderAndItems();
    const QString moment = closingMoment();
    ASSERT_FALSE(moment.isEmpty());
    const QStringList cashBook = rows("Caixa", "Descricao, Entrada, Saida");
    ASSERT_EQ(cashBook.size(), 1);

    // Answered Não (the default): nothing is asked after it and nothing is
    // written; the window still shows the order closed.
    press(w, key, MsgResult::No);
    ASSERT_EQ(boxes_.count(), 1);
    const QString question = boxes_.last().text;
    EXPECT_TRUE(question.startsWith("A Ordem de Serviço " + PtBr::code(os) + " está fechada."))
        << question.toStdString();
    EXPECT_TRUE(question.endsWith("Reabrir a O.S.?")) << question.toStdString();
    EXPECT_EQ(boxes_.last().buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(boxes_.last().icon, MsgIcon::Question);
    EXPECT_TRUE(boxes_.allAnswered());
    EXPECT_EQ(orderAndItems(), closed);
    EXPECT_EQ(ctl<ListView>(w, "Lista")->count(), 6);
    EXPECT_TRUE(ctl<QRadioButton>(w, "optNao2")->isChecked());

    // Answered Sim: the item is changed, the order is open again with its
    // closing moment and its paid mark as the closing left them, and the
    // window shows it open with its save and item buttons back.
    boxes_.clear();
    press(w, key, MsgResult::Yes);
    EXPECT_TRUE(boxes_.allAnswered());
    const qint64 total = key == Key::Delete ? 14500 : 16500;
    EXPECT_EQ(rows("OrdemServico", "Valor, EmAberto, Pago, FormaPagto",
                   "Codigo = " + QString::number(os)),
              QStringList{stored(total) + "|1|1|À VISTA"});
    EXPECT_EQ(closingMoment(), moment);
    EXPECT_EQ(rows("OSPecas", "Codigo", "Descricao = 'ALINHAMENTO'").size(),
              key == Key::Delete ? 0 : 1);
    EXPECT_EQ(rows("Caixa", "Descricao, Entrada, Saida"), cashBook);
    EXPECT_TRUE(ctl<QRadioButton>(w, "optSim2")->isChecked());
    for (const char* b : {"btnIncluir", "btnItemAdd", "btnItemRemove"})
        EXPECT_TRUE(ctl<QPushButton>(w, b)->isEnabled()) << b;
    EXPECT_EQ(ctl<QLabel>(w, "lblTotal")->text(), PtBr::formatUnits(total, 2));

    // A second change while it is open asks nothing.
    boxes_.clear();
    auto* lista = ctl<ListView>(w, "Lista");
    lista->setSelectedIndex(1);
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes_.count(), 0);
    const qint64 lower = total - 5000;  // the first row: two filters of 25,00
    EXPECT_EQ(rows("OrdemServico", "Valor", "Codigo = " + QString::number(os)),
              QStringList{stored(lower)});

    // Closed again at the counter: nothing is asked, the money paid above
    // the new total is to be given back, and the cash book is as it was.
    ASSERT_NE(handOver(os), nullptr);
    EXPECT_EQ(text("lblValor"), "0,00");
    tab(0);
    boxes_.clear();
    boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
    click(button("btnFechar_0"));
    ASSERT_TRUE(bothClosed());
    EXPECT_TRUE(boxes_.last().text.contains(
        "em R$ " + PtBr::formatUnits(18500 - lower, 2) +
        " (dinheiro recebido ou cheques): valor a devolver"))
        << boxes_.last().text.toStdString();
    EXPECT_EQ(rows("OrdemServico", "EmAberto", "Codigo = " + QString::number(os)),
              QStringList{"0"});
    EXPECT_EQ(rows("Caixa", "Descricao, Entrada, Saida"), cashBook);
}

INSTANTIATE_TEST_SUITE_P(Keys, ReopenByItems, ::testing::Values(Key::Delete, Key::Insert),
                         [](const auto& info) {
                             return std::string(info.param == Key::Delete ? "Delete" : "Insert");
                         });
