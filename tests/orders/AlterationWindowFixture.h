#pragma once
// The order alteration window driven as the operator drives it, beside the
// closing-and-payment window of the same workshop: an order typed into it, and
// what the order and its items hold read straight from the data file.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "closing/PaymentWindowFixture.h"
#include "orders/frmOSAltera.h"

class AlterationWindow : public PaymentWindow {
  protected:
    void SetUp() override {
        PaymentWindow::SetUp();
        Forms::registerForm("frmOSAltera", [] { return new frmOSAltera; });
    }

    // The alteration window with the order typed into it, as the operator
    // loads it.
    frmOSAltera* alteration() {
        auto* w = Forms::show<frmOSAltera>();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    void typeOrder(frmOSAltera* w, qint64 order) {
        auto* code = ctl<QLineEdit>(w, "txtCodOS");
        code->setFocus();
        code->selectAll();
        QTest::keyClicks(code, QString::number(order));
        QTest::keyClick(code, Qt::Key_Return);
    }
    // What the order and its items hold, read straight from the data file.
    QStringList orderAndItems() {
        return rows("OrdemServico", "Codigo, Valor, EmAberto, Pago, DataPagto, FormaPagto",
                    "Codigo = " + QString::number(os)) +
               rows("OSPecas", "Codigo, CodOS, CodPeca, Quantidade, Descricao, ValorUnit, PSA");
    }
    // The order loaded into a window opened before its closing, then closed
    // and paid in cash at the counter; the window active again.
    frmOSAltera* loadThenCloseInCash() {
        frmOSAltera* w = alteration();
        typeOrder(w, os);
        EXPECT_TRUE(ctl<QRadioButton>(w, "optSim2")->isChecked());
        EXPECT_TRUE(ctl<QPushButton>(w, "btnIncluir")->isEnabled());
        EXPECT_NE(handOver(os), nullptr);
        tab(0);
        close(0);
        EXPECT_TRUE(bothClosed());
        EXPECT_TRUE(boxes_.allAnswered());
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        boxes_.clear();
        return w;
    }
};
