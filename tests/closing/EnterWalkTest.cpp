// Enter through the closing-and-payment window as an operator walks it: from
// the discount into the first field of the tab on show, then field by field
// to that tab's closing button, never through a small button (bank list,
// "+"/"-", client search), where Enter would press it.
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "ClosingFixture.h"
#include "closing/frmOSFormaPagto.h"

namespace {

// The named control that holds the focus (an editable combo's line edit
// answers with its combo's name).
QString focusName() {
    for (QWidget* p = QApplication::focusWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            return p->objectName();
    return QStringLiteral("(none)");
}

class EnterWalk : public ClosingFixture {
  protected:
    void SetUp() override {
        ClosingFixture::SetUp();
        Forms::registerForm("frmOSFormaPagto", [] { return new frmOSFormaPagto; });
        boxes_.setLenient(true);
        w_ = Forms::show<frmOSFormaPagto>();
        w_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w_));
        tabs_ = w_->findChild<QTabWidget*>("tabPagto");
    }
    void focus(const char* name) {
        QWidget* f = w_->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(f, nullptr) << name;
        f->setFocus();
        QCoreApplication::processEvents();
    }
    void enter() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    frmOSFormaPagto* w_ = nullptr;
    QTabWidget* tabs_ = nullptr;
};

TEST_F(EnterWalk, EachTabFromTheDiscountToItsClosingButton) {
    const struct {
        int tab;
        QStringList walk;  // from the discount: every stop of Enter, the last a button
    } cases[] = {
        {0, {"txtValor_0", "btnFechar_0"}},
        {1,
         {"txtBanco_1", "txtConta_1", "txtNumCheque_1", "txtValor_1", "txtData_1", "btnFechar_1"}},
        {2, {"btnFechar_2"}},
        {3, {"txtBanco_3", "txtConta_3", "btnFechar_3"}},
        {4, {"txtData_4", "txtCodCliente", "btnFechar_4"}},
        // the custom plan's entry row ends at the button that adds the row
        {5, {"txtParcela_5", "txtData_5", "txtValor_5", "optDocumento_0", "btnItemAdd"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        tabs_->setCurrentIndex(c.tab);
        focus("txtDesconto");
        QStringList walked;
        for (int k = 0; k < c.walk.size(); ++k) {
            enter();
            walked << focusName();
            if (qobject_cast<QPushButton*>(QApplication::focusWidget())) break;
        }
        EXPECT_EQ(walked, c.walk);
        EXPECT_EQ(tabs_->currentIndex(), c.tab);
    }
}

// Enter stops at the chosen document of the custom plan, not at the first
// option; the arrow keys change the choice and Enter goes on to the add button.
TEST_F(EnterWalk, TheCustomPlanStopsAtTheChosenDocument) {
    tabs_->setCurrentIndex(5);
    w_->findChild<QRadioButton*>("optDocumento_2")->setChecked(true);
    focus("txtValor_5");
    enter();
    EXPECT_EQ(focusName(), QStringLiteral("optDocumento_2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_TRUE(w_->findChild<QRadioButton*>("optDocumento_1")->isChecked());
    EXPECT_EQ(focusName(), QStringLiteral("optDocumento_1"));
    enter();
    EXPECT_EQ(focusName(), QStringLiteral("btnItemAdd"));
}

TEST_F(EnterWalk, AddingACustomRowReturnsToTheRowNumber) {
    tabs_->setCurrentIndex(5);
    focus("txtParcela_5");
    QTest::keyClicks(QApplication::focusWidget(), "1");
    enter();  // to the due date
    QTest::keyClicks(
        QApplication::focusWidget(),
        PtBr::date(QDate::currentDate()).remove(QLatin1Char('/')).toLatin1().constData());
    enter();  // to the value
    QTest::keyClicks(QApplication::focusWidget(), "50");
    enter();  // to the document
    enter();  // to the add button
    ASSERT_EQ(focusName(), QStringLiteral("btnItemAdd"));
    enter();  // adds the row
    EXPECT_EQ(w_->customPlan().size(), 1u);
    EXPECT_EQ(focusName(), QStringLiteral("txtParcela_5"));
    EXPECT_EQ(boxes_.count(), 0) << "no refusal on the way";
}

}  // namespace

namespace {

// The tips of the small buttons, which Enter does not reach, read as
// Portuguese ("à lista", "da Lista").
TEST_F(EnterWalk, SmallButtonsSayWhatTheyDo) {
    const struct {
        const char* button;
        const char* tip;
    } cases[] = {
        {"btnBancoAdd_1", "Clique Aqui para adicionar o texto à Lista de Bancos"},
        {"btnBancoRemove_3", "Clique Aqui para remover o texto da Lista de Bancos"},
        {"btnItemAdd", "Clique aqui para adicionar o item à lista"},
        {"btnItemRemove", "Clique aqui para Remover o item selecionado da lista"},
        {"btnClienteFind", "Clique aqui para pesquisar o código do cliente"},
        {"btnParcelasAdd_2", "Clique Aqui para Adicionar o Número de Parcelas"},
    };
    for (const auto& c : cases) {
        auto* b = w_->findChild<QPushButton*>(c.button);
        ASSERT_TRUE(b) << c.button;
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.tip)) << c.button;
    }
}

}  // namespace
