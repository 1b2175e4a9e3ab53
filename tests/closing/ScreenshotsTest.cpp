// Pictures of the closing-and-payment window, one per tab, with an order
// handed over and each tab filled as an operator would, for a person to look
// at. Made on request:
//   VELUTRA_PICTURES=1 test_closing --gtest_filter='*Screenshots*'
// The PNGs go to $SHOTS_DIR (default /tmp/shots-closing).
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "ClosingFixture.h"
#include "closing/frmOSFormaPagto.h"
#include "orders/frmOSConsulta.h"
#include "platform/ListView.h"
#include "support/Shots.h"

namespace {

// Every picture in this file goes through here, so they all share the same fallback directory.
void save(QWidget* w, const QString& file) {
    Shots::save(w, file, QStringLiteral("/tmp/shots-closing"));
}

// An empty subclass whose only job is to give these tests their own name for the gtest filter.
class ClosingScreenshots : public ClosingFixture {};

TEST_F(ClosingScreenshots, EveryTabOfThePaymentWindow) {
    MAKES_PICTURES_ON_REQUEST();
    // Both windows are registered by name so that Forms::show and the query's btnFechar can build
    // them.
    Forms::registerForm("frmOSConsulta", [] { return new frmOSConsulta; });
    Forms::registerForm("frmOSFormaPagto", [] { return new frmOSFormaPagto; });
    // The discount and interest settings are written before any window is shown.
    ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,02"));
    // Two banks are added to the ListaBancos list; their names are typed into the bank boxes of
    // tabs 1, 3 and 5 below.
    db().insert("Combos", {{"Codigo", ListaBancos}, {"Texto", "BANCO DO BRASIL"}});
    db().insert("Combos", {{"Codigo", ListaBancos}, {"Texto", "ITAÚ UNIBANCO"}});
    boxes_.setLenient(true);

    // The mode is set before the query is shown, so that its btnFechar leads to frmOSFormaPagto.
    ModoAbertura = ModoFechaOS;
    auto* query = Forms::show<frmOSConsulta>();
    auto* lista = query->findChild<ListView*>("Lista");
    // Clicks the centre of the first row to pick the first order, so the fixture's data must hold
    // at least one order.
    const QRect r = lista->visualRect(lista->model()->index(0, 0));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
    query->findChild<QPushButton*>("btnFechar")->click();
    auto* w = Forms::find<frmOSFormaPagto>();
    ASSERT_NE(w, nullptr);
    // The window is made active and waited on because QTest key clicks go to the focused widget.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const auto edit = [w](const char* name) { return w->findChild<QLineEdit*>(name); };
    auto* tabs = w->findChild<QTabWidget*>("tabPagto");

    edit("txtDesconto")->setFocus();
    QTest::keyClicks(edit("txtDesconto"), "5");
    // Tab leaves the field, so whatever runs when the discount is left has run before the picture.
    QTest::keyClick(edit("txtDesconto"), Qt::Key_Tab);
    edit("txtValor_0")->setFocus();
    // Selecting everything first makes "200" replace the field's text instead of adding to it.
    edit("txtValor_0")->selectAll();
    QTest::keyClicks(edit("txtValor_0"), "200");
    QTest::keyClick(edit("txtValor_0"), Qt::Key_Tab);
    save(w, "pagto-tab0.png");

    tabs->setCurrentIndex(1);
    w->findChild<QComboBox*>("txtBanco_1")->setEditText("BANCO DO BRASIL");
    edit("txtConta_1")->setText("12345-6");
    edit("txtNumCheque_1")->setText("000777");
    edit("txtData_1")->setText(PtBr::date(QDate::currentDate().addDays(30)));
    save(w, "pagto-tab1.png");

    tabs->setCurrentIndex(2);
    // The add button is pressed four times before the picture is taken.
    for (int i = 0; i < 4; ++i) w->findChild<QPushButton*>("btnParcelasAdd_2")->click();
    save(w, "pagto-tab2.png");

    tabs->setCurrentIndex(3);
    w->findChild<QPushButton*>("btnParcelasAdd_3")->click();
    w->findChild<QComboBox*>("txtBanco_3")->setEditText("ITAÚ UNIBANCO");
    edit("txtConta_3")->setText("998877");
    save(w, "pagto-tab3.png");

    tabs->setCurrentIndex(4);
    edit("txtData_4")->setText(PtBr::date(QDate::currentDate().addDays(15)));
    edit("txtCodCliente")->setFocus();
    // The client code is typed key by key and left with Tab, as an operator would do it, rather
    // than set directly.
    QTest::keyClicks(edit("txtCodCliente"), QByteArray::number(maria).constData());
    QTest::keyClick(edit("txtCodCliente"), Qt::Key_Tab);
    save(w, "pagto-tab4.png");

    tabs->setCurrentIndex(5);
    const QDate t = QDate::currentDate();
    // Each row is an instalment number, a date, a value and the index of the optDocumento_ radio:
    // 50,00 today, 60,00 in one month, 40,00 in two.
    const struct {
        const char* n;
        QDate d;
        const char* v;
        int doc;
    } rows[] = {
        {"1", t, "50,00", 0}, {"2", t.addMonths(1), "60,00", 1}, {"3", t.addMonths(2), "40,00", 2}};
    for (const auto& row : rows) {
        edit("txtParcela_5")->setText(row.n);
        edit("txtData_5")->setText(PtBr::date(row.d));
        edit("txtValor_5")->setText(row.v);
        w->findChild<QRadioButton*>(QStringLiteral("optDocumento_%1").arg(row.doc))
            ->setChecked(true);
        w->findChild<QPushButton*>("btnItemAdd")->click();
    }
    w->findChild<QComboBox*>("txtBanco_5")->setEditText("BANCO DO BRASIL");
    edit("txtConta_5")->setText("12345-6");
    save(w, "pagto-tab5.png");
}

}  // namespace
