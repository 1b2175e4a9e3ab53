// Enter through the fields of the three quote windows, as an operator types a
// quote: each Enter moves to the next field, top to bottom and left to right
// (the alteration window in its own order: the description before the
// quantity), never onto a small find, add or list button beside a field,
// where the next Enter would open a register or change a remembered list, and
// ends on the window's action button; no other window opens and no box is
// shown on the way.
#include <QApplication>

#include "platform/PtBr.h"
#include "quotes/QuoteFixture.h"
#include "quotes/frmConfigOrcamento.h"
#include "quotes/frmOSOrcaAltera.h"
#include "quotes/frmOSOrcaConsulta.h"
#include "quotes/frmOSOrcaNovo.h"
#include "support/EnterWalk.h"

namespace {

struct Walk {
    const char* form;
    bool loadQuote;      // the alteration window first loads a stored quote
    QStringList fields;  // the first is focused by hand, the last is a button
};

class QuoteEnterWalk : public QuoteFixture, public ::testing::WithParamInterface<Walk> {};

}  // namespace

TEST_P(QuoteEnterWalk, EnterMovesThroughTheFieldsInReadingOrder) {
    const Walk& walk = GetParam();
    Database& db = BancoDados();
    const qint64 quote = db.insert(
        "Orcamento",
        {{"Data", "2026-01-05"}, {"MarcaModelo", "VW GOL"}, {"Ano", "2010"}, {"Valor", 10.0}});
    db.insert("OrcaPecas", {{"CodOrca", quote},
                            {"CodPeca", 0},
                            {"Quantidade", 1},
                            {"Descricao", "MAO DE OBRA"},
                            {"ValorUnit", 10.0},
                            {"PSA", "A"}});
    Form* f = nullptr;
    const QString form = QString::fromLatin1(walk.form);
    if (form == "frmOSOrcaNovo") f = open<frmOSOrcaNovo>();
    if (form == "frmOSOrcaAltera") f = open<frmOSOrcaAltera>();
    if (form == "frmOSOrcaConsulta") f = open<frmOSOrcaConsulta>();
    if (form == "frmConfigOrcamento") f = open<frmConfigOrcamento>();
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(f);
    const int openBefore = Forms::openForms().size();
    QWidget* first = f->control<QWidget>(walk.fields.front());
    ASSERT_NE(first, nullptr);
    first->setFocus();
    if (walk.loadQuote) QTest::keyClicks(first, QString::number(quote));
    QStringList seen = {focusWidgetName(f)};
    for (int i = 1; i < walk.fields.size(); ++i) {
        QTest::keyClick(f->focusWidget(), Qt::Key_Return);
        seen.append(focusWidgetName(f));
    }
    EXPECT_EQ(seen, walk.fields) << seen.join(" > ").toStdString();
    EXPECT_EQ(Forms::openForms().size(), openBefore);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(" | ").toStdString();
    EXPECT_TRUE(qobject_cast<QPushButton*>(f->focusWidget()));
    if (walk.loadQuote) {
        EXPECT_EQ(combo("cboMarca")->currentText(), "VW GOL");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, QuoteEnterWalk,
    ::testing::Values(
        Walk{"frmOSOrcaNovo",
             false,
             {"txtCodCliente", "txtNome", "txtFone1", "cboMarca", "cboAno", "txtObs", "txtCodPeca",
              "txtQuantidade", "txtDescricao", "txtValor", "btnItemAdd"}},
        Walk{"frmOSOrcaAltera",
             true,
             {"txtCodOrcamento", "cboMarca", "cboAno", "txtCodCliente", "txtNome", "txtFone1",
              "txtObs", "txtCodPeca", "txtDescricao", "txtQuantidade", "txtValor", "btnItemAdd"}},
        Walk{"frmOSOrcaConsulta", false, {"cboPesquisa", "txtTexto", "btnPesquisar"}},
        // One stop per question, on its checked answer.
        Walk{"frmConfigOrcamento",
             false,
             {"opt1_0", "opt2_0", "opt3_0", "opt4_0", "opt5_0", "cboParcelas", "txtLinha1",
              "txtLinha2", "btnGravar"}}),
    [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.form); });

namespace {

class QuoteKeyboardLine : public QuoteFixture {};

// A whole item line typed with the keyboard only: the part's code, Enter
// through the fields the lookup filled, Enter on "Adicionar"; the line is in
// the list and the code field is ready for the next one.
TEST_F(QuoteKeyboardLine, AnItemLineIsEnteredWithEnterAlone) {
    for (const char* form : {"frmOSOrcaNovo", "frmOSOrcaAltera"}) {
        SCOPED_TRACE(form);
        Form* f = nullptr;
        if (QString::fromLatin1(form) == "frmOSOrcaNovo") {
            f = open<frmOSOrcaNovo>();
        } else {
            const qint64 quote = BancoDados().insert(
                "Orcamento", {{"Data", "2026-01-05"}, {"MarcaModelo", "VW GOL"}, {"Valor", 0.0}});
            f = open<frmOSOrcaAltera>();
            typeAndLeave("txtCodOrcamento", QString::number(quote));
        }
        ASSERT_NE(f, nullptr);
        QApplication::setActiveWindow(f);
        edit("txtCodPeca")->setFocus();
        QTest::keyClicks(edit("txtCodPeca"), QString::number(filtro));
        for (int i = 0; i < 4 && !qobject_cast<QPushButton*>(f->focusWidget()); ++i)
            QTest::keyClick(f->focusWidget(), Qt::Key_Return);
        ASSERT_EQ(focusWidgetName(f), "btnItemAdd");
        QTest::keyClick(f->focusWidget(), Qt::Key_Return);
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(" | ").toStdString();
        ASSERT_EQ(list("Lista")->count(), 1);
        EXPECT_EQ(list("Lista")->row(1),
                  QStringList({PtBr::code(filtro), "P", "01", "FILTRO DE OLEO", "25,90", "25,90"}));
        EXPECT_EQ(label("lblTotal")->text(), "25,90");
        EXPECT_EQ(focusWidgetName(f), "txtCodPeca");
        EXPECT_TRUE(edit("txtCodPeca")->text().isEmpty());
        Forms::discardAll();
        flushClosed();
    }
}

}  // namespace
