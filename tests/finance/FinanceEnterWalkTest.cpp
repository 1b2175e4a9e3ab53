// Enter through the data-entry fields of the cash book, the accounts window
// and the receivable-settling dialog, as an operator types an entry: each
// Enter moves to the next field in reading order (one stop on the checked
// option of a group), never onto a small add/remove button beside a field,
// and ends on the window's action button; no other window opens and no box
// is shown on the way.
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>

#include "FinanceFixture.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "support/EnterWalk.h"

namespace {

struct Walk {
    const char* form;
    int tab;             // the settling dialog's tab on show; -1 elsewhere
    QStringList fields;  // the first is focused by hand, the last is a button
};

class FinanceEnterWalk : public FinanceFixture, public ::testing::WithParamInterface<Walk> {};

}  // namespace

TEST_P(FinanceEnterWalk, EnterMovesThroughTheFieldsInReadingOrder) {
    const Walk& w = GetParam();
    ModoAbertura = ModoNormal;
    Form* f = Forms::show(QString::fromLatin1(w.form));
    ASSERT_NE(f, nullptr);
    if (auto* d = qobject_cast<frmMoviContasPRBaixa*>(f)) {
        Accounts::ReceivableInfo info;
        info.descricao = QStringLiteral("CARNÊ Nº 0123-01");
        info.cents = 30000;
        d->target(1, info);
        ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(w.tab);
    }
    f->show();
    QApplication::setActiveWindow(f);
    const int openBefore = Forms::openForms().size();
    QWidget* first = f->findChild<QWidget*>(w.fields.front());
    ASSERT_NE(first, nullptr);
    const QStringList seen = walkEnter(f, first, w.fields.size() - 1, focusWidgetName);
    EXPECT_EQ(seen, w.fields) << seen.join(" > ").toStdString();
    // Each stop is right of the one before on the same line, or on a line
    // below it: the caret never jumps back up the window.
    for (int i = 1; i < w.fields.size(); ++i) {
        auto* a = f->findChild<QWidget*>(w.fields[i - 1]);
        auto* b = f->findChild<QWidget*>(w.fields[i]);
        ASSERT_TRUE(a && b);
        const QRect ra(a->mapTo(f, QPoint(0, 0)), a->size());
        const QRect rb(b->mapTo(f, QPoint(0, 0)), b->size());
        const bool sameLine = rb.center().y() >= ra.top() && rb.center().y() <= ra.bottom();
        EXPECT_TRUE(sameLine ? rb.left() > ra.left() : rb.top() > ra.bottom())
            << w.fields[i - 1].toStdString() << " > " << w.fields[i].toStdString();
    }
    EXPECT_EQ(Forms::openForms().size(), openBefore);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(" | ").toStdString();
    EXPECT_TRUE(qobject_cast<QPushButton*>(f->focusWidget()));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FinanceEnterWalk,
    ::testing::Values(
        // The date, the operation and the value on the first line, the
        // description under them.
        Walk{"frmMoviCaixa",
             -1,
             {"txtData", "optEntrada", "txtValor", "txtDescricao", "btnIncluir"}},
        Walk{"frmMoviContasPR",
             -1,
             {"txtData", "txtDescricao", "txtValor", "txtVencimento", "btnIncluir"}},
        // The settling dialog ends on "Salvar": Enter there must not print a
        // receipt on paper instead.
        Walk{"frmMoviContasPRBaixa",
             0,
             {"txtVencimento", "chkCaixa", "optCaixa", "chkCliente", "btnSalvar"}},
        Walk{"frmMoviContasPRBaixa",
             1,
             {"txtDataPagto", "txtValor", "txtNovaData", "chkCaixa", "optCaixa", "chkCliente",
              "btnSalvar"}}),
    [](const ::testing::TestParamInfo<Walk>& info) {
        return std::string(info.param.form) + (info.param.tab > 0 ? "Parcial" : "");
    });

namespace {

struct F1Case {
    const char* form;
    const char* field;
    int months;  // the date F1 writes: today plus this many calendar months
};

class FinanceF1 : public FinanceFixture, public ::testing::WithParamInterface<F1Case> {};

}  // namespace

// F1 in a date field writes today's date (a new account's due date: one
// calendar month on), replacing what was typed.
TEST_P(FinanceF1, WritesTheDate) {
    const F1Case& c = GetParam();
    ModoAbertura = ModoNormal;
    Form* f = Forms::show(QString::fromLatin1(c.form));
    ASSERT_NE(f, nullptr);
    f->show();
    QApplication::setActiveWindow(f);
    auto* field = ctl<QLineEdit>(f, c.field);
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->setText(QStringLiteral("01/01/20"));
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_EQ(field->text(), PtBr::date(PtBr::addMonths(QDate::currentDate(), c.months)));
    EXPECT_EQ(boxes.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(DateFields, FinanceF1,
                         ::testing::Values(F1Case{"frmMoviCaixa", "txtData", 0},
                                           F1Case{"frmMoviContasPR", "txtData", 0},
                                           F1Case{"frmMoviContasPR", "txtVencimento", 1},
                                           F1Case{"frmMoviContasPRBaixa", "txtVencimento", 0},
                                           F1Case{"frmMoviContasPRBaixa", "txtDataPagto", 0}),
                         [](const ::testing::TestParamInfo<F1Case>& info) {
                             return std::string(info.param.form) + "_" + info.param.field;
                         });

namespace {

// The accounts window open on one unpaid receivable, and "P" pressed on it.
class SettlingFromTheList : public FinanceFixture {
  protected:
    void SetUp() override {
        FinanceFixture::SetUp();
        code = db().insert("ContasReceber", {{"Data", PtBr::toDbDate(today)},
                                             {"Descricao", QStringLiteral("CONSERTO")},
                                             {"Valor", 123.45},
                                             {"Vencimento", PtBr::toDbDate(today)},
                                             {"Pago", 0}});
        ModoAbertura = ModoNormal;
        accounts = Forms::show(QStringLiteral("frmMoviContasPR"));
        ASSERT_NE(accounts, nullptr);
        list = ctl<ListView>(accounts, "Lista_0");
    }
    // The dialog, active, after "P" on the receivable.
    Form* pressP() {
        QApplication::setActiveWindow(accounts);
        list->setSelectedIndex(1);
        EXPECT_EQ(list->text(1), PtBr::code(code));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_P);
        Form* d = Forms::find(QStringLiteral("frmMoviContasPRBaixa"));
        EXPECT_NE(d, nullptr);
        if (d) QApplication::setActiveWindow(d);
        QCoreApplication::processEvents();
        return d;
    }
    qint64 code = 0;
    Form* accounts = nullptr;
    ListView* list = nullptr;
};

}  // namespace

// "P" on a receivable opens the settling dialog ready for the payment date
// (F1 writes today there), whichever tab was left on show.
TEST_F(SettlingFromTheList, OpensOnThePaymentDateOfTheTabOnShow) {
    // First opened on the first tab, then re-targeted with the second on show.
    for (const auto& [tab, field] : {std::pair{0, "txtVencimento"}, std::pair{1, "txtDataPagto"}}) {
        SCOPED_TRACE(field);
        if (Form* open = Forms::find(QStringLiteral("frmMoviContasPRBaixa")))
            ctl<QTabWidget>(open, "tabPagto")->setCurrentIndex(tab);
        Form* d = pressP();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(focusWidgetName(d), QString::fromLatin1(field));
    }
}

// A receivable settled in full with the keyboard alone: "P" on the row, F1 in
// the payment date, Enter through the choices and on "Salvar". The receivable
// is paid, the cash book has its entry, nothing is printed and no box is shown.
TEST_F(SettlingFromTheList, FullPaymentWithEnterAlone) {
    Form* d = pressP();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(focusWidgetName(d), "txtVencimento");
    QTest::keyClick(d->focusWidget(), Qt::Key_F1);
    for (int i = 0; i < 8 && focusWidgetName(d) != "btnSalvar"; ++i)
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    ASSERT_EQ(focusWidgetName(d), "btnSalvar");
    QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(printer.documentsEnded(), 0);
    EXPECT_EQ(db().scalar("SELECT Pago FROM ContasReceber WHERE Codigo = ?", {code}).toInt(), 1);
    EXPECT_EQ(count("Caixa"), 1);
    EXPECT_EQ(PtBr::toCents(db().scalar("SELECT Entrada FROM Caixa").toDouble()), 12345);
    EXPECT_EQ(list->text(1, 5), QStringLiteral("Sim"));
}

namespace {
class EntryByKeyboard : public FinanceFixture {};
}  // namespace

// An exit typed into the cash book with the keyboard alone: F1 for today, the
// arrow to "Saída", the value, the description, Enter on "Incluir". The row is
// in the book and the list, and the date field is ready for the next one.
TEST_F(EntryByKeyboard, ACashBookExitWithTheKeyboardAlone) {
    ModoAbertura = ModoNormal;
    Form* f = Forms::show(QStringLiteral("frmMoviCaixa"));
    ASSERT_NE(f, nullptr);
    f->show();
    QApplication::setActiveWindow(f);
    auto* data = ctl<QLineEdit>(f, "txtData");
    data->setFocus();
    QTest::keyClick(data, Qt::Key_F1);
    QTest::keyClick(f->focusWidget(), Qt::Key_Return);
    ASSERT_EQ(focusWidgetName(f), "optEntrada");
    QTest::keyClick(f->focusWidget(), Qt::Key_Right);
    ASSERT_EQ(focusWidgetName(f), "optSaida");
    EXPECT_TRUE(ctl<QRadioButton>(f, "optSaida")->isChecked());
    QTest::keyClick(f->focusWidget(), Qt::Key_Return);
    ASSERT_EQ(focusWidgetName(f), "txtValor");
    QTest::keyClicks(f->focusWidget(), "1234,5");
    QTest::keyClick(f->focusWidget(), Qt::Key_Return);
    ASSERT_EQ(focusWidgetName(f), "txtDescricao");
    QTest::keyClicks(f->focusWidget(), QStringLiteral("conta de luz"));
    QTest::keyClick(f->focusWidget(), Qt::Key_Return);
    ASSERT_EQ(focusWidgetName(f), "btnIncluir");
    QTest::keyClick(f->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(" | ").toStdString();
    const auto rows = db().rows("SELECT Descricao, Entrada, Saida, Saldo FROM Caixa");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toString(), "CONTA DE LUZ");
    EXPECT_TRUE(rows[0][1].isNull());
    EXPECT_EQ(PtBr::toCents(rows[0][2].toDouble()), 123450);
    EXPECT_EQ(PtBr::toCents(rows[0][3].toDouble()), -123450);
    auto* l = ctl<ListView>(f, "Lista");
    ASSERT_EQ(l->count(), 1);
    EXPECT_EQ(l->text(1, 4), "1.234,50");
    EXPECT_EQ(focusWidgetName(f), "txtData");
}
