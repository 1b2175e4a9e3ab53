#pragma once
// The closing-and-payment window driven as the operator drives it: the order
// query window opened in its closing mode hands an order over, the operator
// fills a tab and presses its closing button.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "closing/ClosingFixture.h"
#include "closing/frmOSFormaPagto.h"
#include "ledgers/Books.h"
#include "ledgers/PostingTexts.h"
#include "orders/frmOSConsulta.h"
#include "platform/ListView.h"
#include "registers/HandBack.h"
#include "registers/frmCadaCliente.h"

class PaymentWindow : public ClosingFixture {
  protected:
    void SetUp() override {
        ClosingFixture::SetUp();
        Forms::registerForm("frmOSConsulta", [] { return new frmOSConsulta; });
        Forms::registerForm("frmOSFormaPagto", [] { return new frmOSFormaPagto; });
        Forms::registerForm("frmCadaCliente", [] { return new frmCadaCliente; });
    }

    template <class T>
    T* ctl(QWidget* w, const QString& name) {
        auto* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    QLineEdit* edit(const QString& name) { return ctl<QLineEdit>(pagto_, name); }
    QLabel* label(const QString& name) { return ctl<QLabel>(pagto_, name); }
    QPushButton* button(const QString& name) { return ctl<QPushButton>(pagto_, name); }
    QString text(const QString& name) { return label(name)->text(); }

    // The order query window in its closing mode, the order's row clicked and
    // its closing button pressed: the payment window, active.
    frmOSFormaPagto* handOver(qint64 order) {
        if (!Forms::isOpen("frmOSConsulta")) query_ = CounterSteps::queryToClose();
        query_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(query_));
        CounterSteps::clickOrderRow(query_, order);
        EXPECT_EQ(ctl<QLabel>(query_, "lblCodigo")->text(), PtBr::code(order));
        pagto_ = CounterSteps::pressClose(query_);
        EXPECT_NE(pagto_, nullptr);
        if (!pagto_) return nullptr;
        pagto_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(pagto_));
        return pagto_;
    }

    void tab(int index) {
        ctl<QTabWidget>(pagto_, "tabPagto")->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }
    // Types into a field as the operator does and leaves it with Tab.
    void type(QWidget* field, const QString& t) {
        field->setFocus();
        QCoreApplication::processEvents();
        if (auto* e = qobject_cast<QLineEdit*>(field)) e->selectAll();
        if (auto* c = qobject_cast<QComboBox*>(field)) c->lineEdit()->selectAll();
        if (t.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, t);
    }
    void leave(QWidget* field) {
        QTest::keyClick(field, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    void typeAndLeave(QWidget* field, const QString& t) {
        type(field, t);
        leave(field);
    }
    void click(QPushButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Presses the tab's closing button, confirms, and declines the print
    // offer that follows a closing.
    void close(int tabIndex) {
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
        click(button(QStringLiteral("btnFechar_%1").arg(tabIndex)));
    }
    bool bothClosed() {
        QCoreApplication::processEvents();
        return !Forms::isOpen("frmOSFormaPagto") && !Forms::isOpen("frmOSConsulta");
    }
    QString orderState(qint64 order) {
        return rows("OrdemServico", "EmAberto, Pago, DataPagto, FormaPagto",
                    "Codigo = " + QString::number(order))
            .value(0);
    }
    // The refusal shown last, with its field focused and selected.
    void expectRefusal(const QString& message, QWidget* field) {
        ASSERT_GT(boxes_.count(), 0);
        EXPECT_EQ(boxes_.last().text, message);
        EXPECT_EQ(boxes_.last().icon, MsgIcon::Exclamation);
        EXPECT_EQ(boxes_.last().title, "OFICINA TESTE");
        if (field) {
            EXPECT_TRUE(field->hasFocus()) << field->objectName().toStdString();
            if (auto* e = qobject_cast<QLineEdit*>(field)) {
                EXPECT_EQ(e->selectedText(), e->text());
            }
        }
        EXPECT_TRUE(Forms::isOpen("frmOSFormaPagto"));
    }
    QString stockIssues() {
        return rows("Estoque", "Saida, Estoque", "Descricao LIKE 'VENDA%'").join(" ");
    }

    frmOSConsulta* query_ = nullptr;
    frmOSFormaPagto* pagto_ = nullptr;
};
