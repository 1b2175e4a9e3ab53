// Enter through the data-entry fields of the cheques, client-account, origins
// and pending-orders windows, as an operator types a row: each Enter moves to
// the next field, top to bottom and left to right, never onto a small picture
// button beside a field, and ends on the window's action button; no other
// window opens and no box is shown on the way.
#include <QApplication>
#include <QPushButton>

#include "CreditWindowsFixture.h"
#include "support/EnterWalk.h"

namespace {

// One parameter row: the window to open, the mode put in ModoAbertura before it opens, and the
// object names focus is expected to visit.
struct Walk {
    const char* form;
    int mode;
    QStringList fields;  // the first is focused by hand, the last is a button
};

// All the set-up comes from CreditWindowsFixture; the parameter only picks the window, the mode
// and the expected walk.
class CreditEnterWalk : public CreditWindowsFixture, public ::testing::WithParamInterface<Walk> {};

// The focus widget's own name: none of these windows has an editable
// drop-down on the walk, so no inner text box answers for its control.
QString ownFocusName(QWidget* window) {
    // A window with no focus widget yields "(none)", so the walk's list shows where focus was lost
    // instead of dereferencing null.
    QWidget* f = window->focusWidget();
    return f ? f->objectName() : QStringLiteral("(none)");
}

}  // namespace

// One client with one account row is created first, so the windows that work on a client have a
// record to open on.
TEST_P(CreditEnterWalk, EnterMovesThroughTheFieldsInReadingOrder) {
    const Walk& w = GetParam();
    const qint64 client = addClient("ANA");
    accountRow(client, today, "COMPRA", 1000, true);
    // CodRegistro and ModoAbertura are set before Forms::show, so the window opens on this client
    // and in this mode.
    CodRegistro = static_cast<qint32>(client);
    ModoAbertura = static_cast<qint16>(w.mode);
    Form* f = Forms::show(QString::fromLatin1(w.form));
    ASSERT_NE(f, nullptr);
    f->show();
    QApplication::setActiveWindow(f);
    // The count is taken with the window already open, so the later check fails only if an Enter
    // opened another window.
    const int openBefore = Forms::openForms().size();
    QWidget* first = ctl(f, w.fields.front().toLatin1().constData());
    ASSERT_NE(first, nullptr);
    // The press count is one less than the names, because the first name is where focus starts:
    // the cheques row has 7 names, so 6 Enters must end on btnIncluir.
    EXPECT_EQ(walkEnter(f, first, w.fields.size() - 1, ownFocusName), w.fields);
    EXPECT_EQ(Forms::openForms().size(), openBefore);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(" | ").toStdString();
    // This backs up the last name: the walk must end on a push button.
    EXPECT_TRUE(qobject_cast<QPushButton*>(f->focusWidget()));
}

// Both frmMoviFiadosConta rows expect the same order; only the opening mode differs.
INSTANTIATE_TEST_SUITE_P(
    Windows, CreditEnterWalk,
    ::testing::Values(
        Walk{"frmMoviCheques",
             ModoNormal,
             {"txtBanco", "txtConta", "txtNumCheque", "txtValor", "txtData", "txtObs",
              "btnIncluir"}},
        Walk{"frmMoviFiadosConta",
             ModoNormal,
             {"txtData", "optEntrada", "txtDescricao", "txtValor", "btnIncluir"}},
        Walk{"frmMoviFiadosConta",
             ModoClientesPendentes,
             {"txtData", "optEntrada", "txtDescricao", "txtValor", "btnIncluir"}},
        Walk{"frmMoviLivroOrigem",
             ModoNormal,
             {"txtData", "txtOrigem", "txtDinheiro", "txtAvista", "txtAPrazo", "txtDuplicata",
              "btnIncluir"}},
        Walk{"frmMoviFiados", ModoNormal, {"cboOS", "cboPesquisa", "txtTexto", "btnPesquisar"}}),
    [](const ::testing::TestParamInfo<Walk>& info) {
        // The mode number keeps the two frmMoviFiadosConta rows apart, because parameter names
        // must be unique (for example frmMoviFiadosConta_ followed by each mode's value).
        return std::string(info.param.form) + "_" + std::to_string(info.param.mode);
    });

namespace {
// A window and the name of its date field, for the F1 test.
struct DateField {
    const char* form;
    const char* field;
};
class CreditF1 : public CreditWindowsFixture, public ::testing::WithParamInterface<DateField> {};
}  // namespace

// The window is not shown by hand here. Only it may be open afterwards, and no box may appear.
TEST_P(CreditF1, F1InTheDateFieldEntersToday) {
    const qint64 client = addClient("ANA");
    CodRegistro = static_cast<qint32>(client);
    ModoAbertura = ModoNormal;
    Form* f = Forms::show(QString::fromLatin1(GetParam().form));
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(f);
    auto* date = ctl<QLineEdit>(f, GetParam().field);
    date->setFocus();
    // Partial text is typed first, so the check proves F1 replaces what is there instead of only
    // filling an empty field.
    QTest::keyClicks(date, "0102");
    QTest::keyClick(date, Qt::Key_F1);
    EXPECT_EQ(date->text(), PtBr::date(today));
    EXPECT_EQ(Forms::openForms().size(), 1);
    EXPECT_EQ(boxes.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, CreditF1,
                         ::testing::Values(DateField{"frmMoviFiadosConta", "txtData"},
                                           DateField{"frmMoviLivroOrigem", "txtData"}),
                         [](const ::testing::TestParamInfo<DateField>& info) {
                             return std::string(info.param.form);
                         });

// No client is set; every field is typed as text and closed with Enter, just as an operator would.
TEST_F(CreditWindowsFixture, AChequeTypedFromTheKeyboardAloneIsSaved) {
    ModoAbertura = ModoNormal;
    Form* f = Forms::show(QStringLiteral("frmMoviCheques"));
    ASSERT_NE(f, nullptr);
    f->show();
    QApplication::setActiveWindow(f);
    ctl(f, "txtBanco")->setFocus();
    const auto type = [&](const char* text) {
        typeText(f->focusWidget(), QString::fromUtf8(text));
        QTest::keyClick(f->focusWidget(), Qt::Key_Return);
    };
    // It is typed in lower case and saved upper case, as the check on Banco shows.
    type("banco do brasil");
    type("1234-5");
    type("000777");
    // The comma is the decimal separator: "1234,5" is stored as 1234.5.
    type("1234,5");
    // The date is typed as bare digits, day, month and year: "10012027" is stored as 2027-01-10.
    type("10012027");
    type("pré-datado");
    EXPECT_EQ(f->focusWidget()->objectName(), "btnIncluir");
    QTest::keyClick(f->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(" | ").toStdString();
    const auto r = db().rows(
        "SELECT Banco, Conta, Numero, Valor, Vencimento, Observacoes, CodOs, "
        "Pago FROM Cheques");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].toString(), "BANCO DO BRASIL");
    EXPECT_EQ(r[0][1].toString(), "1234-5");
    EXPECT_EQ(r[0][2].toString(), "000777");
    EXPECT_DOUBLE_EQ(r[0][3].toDouble(), 1234.5);
    EXPECT_EQ(r[0][4].toString(), "2027-01-10 00:00:00");
    EXPECT_EQ(r[0][5].toString(), "PRÉ-DATADO");
    // A cheque typed here belongs to no order (CodOs 0) and is not cleared (Pago 0).
    EXPECT_EQ(r[0][6].toLongLong(), 0);
    EXPECT_EQ(r[0][7].toLongLong(), 0);
    // Ready for the next cheque.
    EXPECT_EQ(f->focusWidget()->objectName(), "txtBanco");
}

// The client has no account rows, so the saved row's balance starts from zero.
TEST_F(CreditWindowsFixture, AnAccountRowTypedFromTheKeyboardAloneIsSaved) {
    const qint64 client = addClient("ANA");
    CodRegistro = static_cast<qint32>(client);
    ModoAbertura = ModoNormal;
    Form* f = Forms::show(QStringLiteral("frmMoviFiadosConta"));
    ASSERT_NE(f, nullptr);
    f->show();
    QApplication::setActiveWindow(f);
    ctl(f, "txtData")->setFocus();
    // F1 fills today's date in the empty date field, as the CreditF1 test shows.
    QTest::keyClick(f->focusWidget(), Qt::Key_F1);
    QTest::keyClick(f->focusWidget(), Qt::Key_Return);
    QTest::keyClick(f->focusWidget(), Qt::Key_Right);  // Pagamento
    QTest::keyClick(f->focusWidget(), Qt::Key_Return);
    QTest::keyClicks(f->focusWidget(), "pagamento em dinheiro");
    QTest::keyClick(f->focusWidget(), Qt::Key_Return);
    QTest::keyClicks(f->focusWidget(), "50,25");
    QTest::keyClick(f->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f->focusWidget()->objectName(), "btnIncluir");
    QTest::keyClick(f->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(" | ").toStdString();
    const auto r = db().rows("SELECT Data, Descricao, Entrada, Saida, Saldo FROM ContaFiado");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].toString(), day(today));
    EXPECT_EQ(r[0][1].toString(), "PAGAMENTO EM DINHEIRO");
    // A payment leaves Entrada null and fills Saida. Being the only row, its balance is -50,25.
    EXPECT_TRUE(r[0][2].isNull());
    EXPECT_DOUBLE_EQ(r[0][3].toDouble(), 50.25);
    EXPECT_DOUBLE_EQ(r[0][4].toDouble(), -50.25);
    EXPECT_EQ(f->focusWidget()->objectName(), "txtData");
}

TEST_F(CreditWindowsFixture, AnOriginTypedFromTheKeyboardAloneIsSaved) {
    ModoAbertura = ModoNormal;
    Form* f = Forms::show(QStringLiteral("frmMoviLivroOrigem"));
    ASSERT_NE(f, nullptr);
    f->show();
    QApplication::setActiveWindow(f);
    ctl(f, "txtData")->setFocus();
    // The six texts go into the six fields in order. The first "" lands on txtData and takes F1
    // for today. The second "" lands on txtAvista and leaves it empty. So "20,5" goes to txtAPrazo
    // and "7" to txtDuplicata.
    for (const char* text : {"", "venda balcão", "100", "", "20,5", "7"}) {
        // F1 is sent only for the empty text that lands on the date field; the empty Avista stays
        // blank.
        if (!*text && f->focusWidget()->objectName() == "txtData")
            QTest::keyClick(f->focusWidget(), Qt::Key_F1);
        typeText(f->focusWidget(), QString::fromUtf8(text));
        QTest::keyClick(f->focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(f->focusWidget()->objectName(), "btnIncluir");
    QTest::keyClick(f->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(" | ").toStdString();
    const auto r =
        db().rows("SELECT Data, Origem, Dinheiro, Avista, Aprazo, Duplicata FROM LivroOrigem");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].toString(), day(today));
    EXPECT_EQ(r[0][1].toString(), "VENDA BALCÃO");
    EXPECT_DOUBLE_EQ(r[0][2].toDouble(), 100.0);
    // The Avista field was left empty and is stored as 0.
    EXPECT_DOUBLE_EQ(r[0][3].toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(r[0][4].toDouble(), 20.5);
    EXPECT_DOUBLE_EQ(r[0][5].toDouble(), 7.0);
    EXPECT_EQ(f->focusWidget()->objectName(), "txtData");
}
