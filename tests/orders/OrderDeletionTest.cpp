// Deleting an order in "Altera O.S.": Enter never reaches "Excluir", the
// question answers Não on Enter, and an order whose payments brought money
// into a book is not deleted (its money stays with an order that exists).
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "closing/PaymentWindowFixture.h"
#include "orders/frmOSAltera.h"
#include "support/EnterWalk.h"

namespace {

class OrderDeletion : public PaymentWindow {
  protected:
    void SetUp() override {
        PaymentWindow::SetUp();
        Forms::registerForm("frmOSAltera", [] { return new frmOSAltera; });
    }

    frmOSAltera* alteration(qint64 order) {
        auto* w = Forms::show<frmOSAltera>();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        auto* code = ctl<QLineEdit>(w, "txtCodOS");
        code->setFocus();
        code->selectAll();
        QTest::keyClicks(code, QString::number(order));
        QTest::keyClick(code, Qt::Key_Return);
        return w;
    }
    // The order closed and paid in cash at the counter (185,00 into the cash
    // book today).
    void closeInCash() {
        ASSERT_NE(handOver(os), nullptr);
        tab(0);
        close(0);
        ASSERT_TRUE(bothClosed());
        ASSERT_TRUE(boxes_.allAnswered());
        ASSERT_EQ(rows("Caixa", "Descricao, Entrada").size(), 1);
        boxes_.clear();
    }
    // Everything a deletion could take or leave behind.
    QStringList stored() {
        QStringList all = everything();
        for (const char* t : {"OSPecas", "Banco1", "Banco2", "Pagamentos"}) all << rows(t, "*");
        return all;
    }
    static QString shown(const QDate& d) { return PtBr::date(d); }
};

// The counter's case: a closed, paid order loaded, a part's code and a
// quantity typed, Enter through Qtde, V. Unit and Descrição (its add and
// remove buttons disabled), then Enter again, every box answered by its
// default button as Enter answers it. Nothing is deleted and no deletion is
// even asked.
TEST_F(OrderDeletion, EnterOverAClosedOrdersItemEntryNeverReachesExcluir) {
    closeInCash();
    const QStringList before = stored();
    frmOSAltera* w = alteration(os);
    ASSERT_TRUE(ctl<QRadioButton>(w, "optNao2")->isChecked());
    for (const char* b : {"btnItemAdd", "btnItemRemove", "btnIncluir"})
        ASSERT_FALSE(ctl<QPushButton>(w, b)->isEnabled()) << b;
    ASSERT_TRUE(ctl<QPushButton>(w, "btnExcluir")->isEnabled());
    boxes_.setAnswerDefaults(true);

    auto* codPeca = ctl<QLineEdit>(w, "txtCodPeca");
    codPeca->setFocus();
    QTest::keyClicks(codPeca, QString::number(filtro));
    QTest::keyClick(codPeca, Qt::Key_Return);
    EXPECT_EQ(focusWidgetName(w), "txtQuantidade");
    QTest::keyClicks(w->focusWidget(), "2");
    QStringList seen{focusWidgetName(w)};
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        if (!Forms::isOpen("frmOSAltera")) break;
        seen << focusWidgetName(w);
    }
    EXPECT_EQ(seen.mid(0, 3), (QStringList{"txtQuantidade", "txtValor", "txtDescricao"}))
        << seen.join(" > ").toStdString();
    EXPECT_FALSE(seen.contains("btnExcluir")) << seen.join(" > ").toStdString();
    EXPECT_FALSE(seen.contains("btnItemRemove")) << seen.join(" > ").toStdString();
    EXPECT_TRUE(boxes_.texts().filter("Excluir").isEmpty()) << boxes_.texts().join(" | ").toStdString();
    EXPECT_EQ(stored(), before);
}

// Deleting an open order with nothing in the books: the question has Não as
// its default; Sim deletes the order and its items.
TEST_F(OrderDeletion, AnOpenOrderWithNothingInTheBooksIsDeletedOnSim) {
    frmOSAltera* w = alteration(os);
    boxes_.answer(MsgResult::No);
    QTest::mouseClick(ctl<QPushButton>(w, "btnExcluir"), Qt::LeftButton);
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().text, "Excluir a Ordem de Serviço selecionada");
    EXPECT_EQ(boxes_.last().buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(rows("OrdemServico", "Codigo").size(), 1);

    boxes_.answer(MsgResult::Yes);
    QTest::mouseClick(ctl<QPushButton>(w, "btnExcluir"), Qt::LeftButton);
    EXPECT_TRUE(rows("OrdemServico", "Codigo").isEmpty());
    EXPECT_TRUE(rows("OSPecas", "Codigo").isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(w, "txtCodOS")->text(), "");
    EXPECT_TRUE(boxes_.allAnswered());
}

// A paid order whose closing brought 185,00 into the cash book: "Excluir" is
// refused with the book, the amount and the day, before any question, and
// nothing is written.
TEST_F(OrderDeletion, APaidOrderWithMoneyInTheCashBookIsNotDeleted) {
    closeInCash();
    const QStringList before = stored();
    frmOSAltera* w = alteration(os);
    boxes_.answer(MsgResult::OK);
    QTest::mouseClick(ctl<QPushButton>(w, "btnExcluir"), Qt::LeftButton);
    EXPECT_EQ(boxes_.texts(), QStringList{"Esta O.S. tem R$ 185,00 no Livro Caixa em " +
                                          shown(QDate::currentDate()) +
                                          ". Estorne o pagamento antes de excluí-la."});
    EXPECT_EQ(boxes_.last().icon, MsgIcon::Exclamation);
    EXPECT_TRUE(boxes_.allAnswered());
    EXPECT_EQ(stored(), before);
    // The order stays on screen.
    EXPECT_EQ(ctl<QLineEdit>(w, "txtCodOS")->text(), PtBr::code(os));
}

struct BookRows {
    const char* name;
    // Rows of the three books: table, day offset from 10/03/2024, text
    // ("%1" for the order's number), entry and exit in cents, whether the row
    // carries the order in CodOs.
    struct Row {
        const char* table;
        int day;
        const char* text;
        qint64 in, out;
        bool codOs;
    };
    std::vector<Row> rows;
    // The refusal, "" when the order is deleted.
    const char* refusal;
};

class OrderDeletionByBooks : public OrderDeletion,
                             public ::testing::WithParamInterface<BookRows> {};

// What the books hold of the order decides, whichever way a row names it: by
// the order's code in CodOs, or (a file of an earlier version) only by its
// text, read whole; money reversed is money no longer there.
TEST_P(OrderDeletionByBooks, MoneyLeftInABookRefusesTheDeletion) {
    const BookRows& c = GetParam();
    const QDate base(2024, 3, 10);
    for (const auto& r : c.rows) {
        QString text = QString::fromUtf8(r.text);
        if (text.contains("%1")) text = text.arg(PtBr::code(os));
        ASSERT_TRUE(db().exec(
            QStringLiteral("INSERT INTO %1 (Data, Descricao, Entrada, Saida, Saldo, CodOs) "
                           "VALUES (?, ?, ?, ?, 0, ?)")
                .arg(QLatin1String(r.table)),
            {PtBr::toDbDate(base.addDays(r.day)), text,
             r.in ? QVariant(PtBr::fromCents(r.in)) : QVariant(),
             r.out ? QVariant(PtBr::fromCents(r.out)) : QVariant(),
             r.codOs ? QVariant(os) : QVariant()}));
    }
    const QStringList before = stored();
    frmOSAltera* w = alteration(os);
    const QString refusal = QString::fromUtf8(c.refusal);
    if (refusal.isEmpty())
        boxes_.answer(MsgResult::Yes);
    else
        boxes_.answer(MsgResult::OK);
    QTest::mouseClick(ctl<QPushButton>(w, "btnExcluir"), Qt::LeftButton);
    EXPECT_TRUE(boxes_.allAnswered());
    if (refusal.isEmpty()) {
        EXPECT_EQ(boxes_.texts(), QStringList{"Excluir a Ordem de Serviço selecionada"});
        EXPECT_TRUE(rows("OrdemServico", "Codigo").isEmpty());
    } else {
        EXPECT_EQ(boxes_.texts(), QStringList{refusal});
        EXPECT_EQ(stored(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Books, OrderDeletionByBooks,
    ::testing::Values(
        BookRows{"ByItsCodeInABank",
                 {{"Banco1", 2, "DEPOSITO", 5000, 0, true}},
                 "Esta O.S. tem R$ 50,00 no Banco 01 em 12/03/2024. Estorne o pagamento antes "
                 "de excluí-la."},
        BookRows{"ByItsTextAlone",
                 {{"Caixa", 0, "O.S. %1", 4000, 0, false},
                  {"Caixa", 1, "P.P. CARNÊ Nº %1-02", 2500, 0, false}},
                 "Esta O.S. tem R$ 65,00 no Livro Caixa em 11/03/2024. Estorne o pagamento "
                 "antes de excluí-la."},
        BookRows{"InTwoBooks",
                 {{"Caixa", 0, "O.S. %1", 4000, 0, true},
                  {"Banco2", 3, "CHEQUE CÓD 0031/%1", 3000, 0, false}},
                 "Esta O.S. tem R$ 40,00 no Livro Caixa em 10/03/2024 e R$ 30,00 no Banco 02 "
                 "em 13/03/2024. Estorne os pagamentos antes de excluí-la."},
        BookRows{"ReversedInFull",
                 {{"Caixa", 0, "O.S. %1", 4000, 0, true},
                  {"Caixa", 1, "ESTORNO: O.S. %1", 0, 4000, true}},
                 ""},
        // Order 12's text holds the deleted order's digits (1).
        BookRows{"AnotherOrdersNumberHoldingItsDigits",
                 {{"Caixa", 0, "O.S. 0012", 4000, 0, false}},
                 ""}),
    [](const ::testing::TestParamInfo<BookRows>& info) { return std::string(info.param.name); });

}  // namespace
