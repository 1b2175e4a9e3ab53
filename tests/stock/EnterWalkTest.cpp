// Enter through the fields of the entry note window and the stock movements
// window, as an operator types: each Enter moves to the next field, top to
// bottom and left to right, never onto a small find, add or list button
// beside a field (where the next Enter would open a register or change a
// remembered list) and onto one option of a group only, the chosen one; the
// walk ends on the window's action button, no other window opens and no box
// is shown on the way.
#include <QApplication>
#include <QRadioButton>

#include "platform/PtBr.h"
#include "stock/StockWindowFixture.h"
#include "stock/frmMoviEntradaPeca.h"
#include "stock/frmMoviEstoque.h"
#include "support/EnterWalk.h"

namespace {

struct Step {
    const char* field;  // the field the focus is on
    const char* typed;  // what is typed there before Enter ("%part", "%supplier")
};

struct Walk {
    const char* name;
    const char* form;
    const char* option;       // the option chosen before the walk, or nullptr
    std::vector<Step> steps;  // the last is a button, nothing typed there
};

class StockEnterWalk : public StockWindowFixture, public ::testing::WithParamInterface<Walk> {};

}  // namespace

TEST_P(StockEnterWalk, EnterMovesThroughTheFieldsInReadingOrder) {
    const Walk& walk = GetParam();
    const qint64 peca = part("FILTRO DE OLEO", 0, 18.9, true);
    const qint64 forn = supplier("CASA DAS PECAS");
    Form* f = nullptr;
    const QString form = QString::fromLatin1(walk.form);
    if (form == "frmMoviEntradaPeca") f = open<frmMoviEntradaPeca>();
    if (form == "frmMoviEstoque") f = open<frmMoviEstoque>();
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(f);
    if (walk.option) ctl<QRadioButton>(f, walk.option)->setChecked(true);
    const int openBefore = Forms::openForms().size();
    ctl(f, walk.steps.front().field)->setFocus(Qt::OtherFocusReason);
    QStringList expected, seen;
    for (size_t i = 0; i < walk.steps.size(); ++i) {
        const Step& s = walk.steps[i];
        expected << QString::fromLatin1(s.field);
        seen << focusWidgetName(f);
        if (i + 1 == walk.steps.size()) break;
        QString typed = QString::fromLatin1(s.typed);
        typed.replace("%part", QString::number(peca)).replace("%supplier", QString::number(forn));
        if (!typed.isEmpty()) QTest::keyClicks(f->focusWidget(), typed);
        QTest::keyClick(f->focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(seen, expected) << seen.join(" > ").toStdString();
    EXPECT_EQ(Forms::openForms().size(), openBefore);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(" | ").toStdString();
    EXPECT_TRUE(qobject_cast<QPushButton*>(f->focusWidget()));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, StockEnterWalk,
    ::testing::Values(
        // A part line: the lookup fills the description and the cost.
        Walk{"EntryNotePartLine",
             "frmMoviEntradaPeca",
             nullptr,
             {{"txtCodFornecedor", "%supplier"},
              {"txtCodPeca", "%part"},
              {"txtQuantidade", "2"},
              {"txtDescricao", ""},
              {"txtValor", ""},
              {"btnItemAdd", ""}}},
        // A free line: no code, the description typed by hand.
        Walk{"EntryNoteFreeLine",
             "frmMoviEntradaPeca",
             nullptr,
             {{"txtCodFornecedor", ""},
              {"txtCodPeca", ""},
              {"txtQuantidade", ""},
              {"txtDescricao", "FRETE"},
              {"txtValor", "25,00"},
              {"btnItemAdd", ""}}},
        // After the lines, the observations lead to saving.
        Walk{"EntryNoteObservations",
             "frmMoviEntradaPeca",
             nullptr,
             {{"txtObs", "ENTREGA PARCIAL"}, {"btnIncluir", ""}}},
        Walk{"StockMovementIn",
             "frmMoviEstoque",
             nullptr,
             {{"txtCodPeca", "%part"},
              {"txtData", "14122026"},
              {"txtDescricao", "COMPRA BALCAO"},
              {"optEntrada", ""},
              {"txtValor", "3"},
              {"btnIncluir", ""}}},
        Walk{"StockMovementOut",
             "frmMoviEstoque",
             "optSaida",
             {{"txtCodPeca", "%part"},
              {"txtData", ""},
              {"txtDescricao", ""},
              {"optSaida", ""},
              {"txtValor", ""},
              {"btnIncluir", ""}}},
        // No part yet: Enter goes on to the period, never to the find button.
        Walk{"StockPeriod",
             "frmMoviEstoque",
             nullptr,
             {{"txtCodPeca", ""}, {"txtDataInicio", ""}, {"txtDataFim", ""}, {"btnPreenche", ""}}}),
    [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

namespace {

class StockKeyboardLine : public StockWindowFixture {};

// A whole entry note line typed with the keyboard only: the part's code,
// Enter through the fields the lookup filled, Enter on "Adicionar"; the line
// is in the list and the code field is ready for the next one.
TEST_F(StockKeyboardLine, AnEntryNoteLineIsEnteredWithEnterAlone) {
    const qint64 peca = part("FILTRO DE OLEO", 0, 18.9, true);
    auto* f = open<frmMoviEntradaPeca>();
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(f);
    ctl(f, "txtCodPeca")->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(f->focusWidget(), QString::number(peca));
    for (int i = 0; i < 5 && !qobject_cast<QPushButton*>(f->focusWidget()); ++i)
        QTest::keyClick(f->focusWidget(), Qt::Key_Return);
    ASSERT_EQ(focusWidgetName(f), "btnItemAdd");
    QTest::keyClick(f->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(" | ").toStdString();
    auto* l = ctl<ListView>(f, "Lista");
    ASSERT_EQ(l->count(), 1);
    EXPECT_EQ(l->row(1),
              QStringList({PtBr::code(peca), "P", "01", "FILTRO DE OLEO", "18,90", "18,90"}));
    EXPECT_EQ(focusWidgetName(f), "txtCodPeca");
}

}  // namespace

namespace {

// F1 and F2 in the code fields: the supplier's answers F1 only (its add
// button is reached by the mouse), the part's both; F1 in the movement's date
// writes today.
struct FKey {
    const char* name;
    const char* form;
    const char* field;
    Qt::Key key;
    const char* opens;  // the register that opens, or nullptr
    qint16 mode;        // the opening mode it is asked in
};

class StockFunctionKeys : public StockWindowFixture, public ::testing::WithParamInterface<FKey> {};

TEST_P(StockFunctionKeys, TheKeyRunsItsButtonOrNothing) {
    const FKey& k = GetParam();
    Form* f = nullptr;
    if (QString::fromLatin1(k.form) == "frmMoviEntradaPeca") f = open<frmMoviEntradaPeca>();
    if (QString::fromLatin1(k.form) == "frmMoviEstoque") f = open<frmMoviEstoque>();
    ASSERT_NE(f, nullptr);
    const qint16 before = ModoAbertura;
    QWidget* field = ctl(f, k.field);
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, k.key);
    if (k.opens) {
        EXPECT_TRUE(Forms::isOpen(QString::fromLatin1(k.opens)));
        EXPECT_EQ(ModoAbertura, k.mode);
    } else {
        EXPECT_FALSE(Forms::isOpen("frmCadaFornecedor"));
        EXPECT_FALSE(Forms::isOpen("frmCadaPecas"));
        EXPECT_EQ(ModoAbertura, before);
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Fields, StockFunctionKeys,
    ::testing::Values(
        FKey{"SupplierF1", "frmMoviEntradaPeca", "txtCodFornecedor", Qt::Key_F1,
             "frmCadaFornecedor", ModoBuscaFornecedorEntrada},
        FKey{"SupplierF2", "frmMoviEntradaPeca", "txtCodFornecedor", Qt::Key_F2, nullptr, 0},
        FKey{"PartF1", "frmMoviEntradaPeca", "txtCodPeca", Qt::Key_F1, "frmCadaPecas",
             ModoBuscaPecaEntrada},
        FKey{"PartF2", "frmMoviEntradaPeca", "txtCodPeca", Qt::Key_F2, "frmCadaPecas",
             ModoNovaPecaEntrada},
        FKey{"QuantityF1", "frmMoviEntradaPeca", "txtQuantidade", Qt::Key_F1, nullptr, 0}),
    [](const ::testing::TestParamInfo<FKey>& info) { return std::string(info.param.name); });

class StockDateKey : public StockWindowFixture {};

TEST_F(StockDateKey, F1InTheMovementDateWritesToday) {
    auto* f = open<frmMoviEstoque>();
    ASSERT_NE(f, nullptr);
    QWidget* field = ctl(f, "txtData");
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(field, "01");
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_EQ(text(f, "txtData"), PtBr::date(QDate::currentDate()));
}

}  // namespace
