// Enter through the fields of the three quote windows, as an operator types a
// quote: each Enter moves to the next field, top to bottom and left to right
// (the alteration window in its own order: the description before the
// quantity), never onto a small find, add or list button beside a field,
// where the next Enter would open a register or change a remembered list, and
// ends on the window's action button; no other window opens and no box is
// shown on the way.
#include <QApplication>

#include "quotes/QuoteFixture.h"
#include "quotes/frmConfigOrcamento.h"
#include "quotes/frmOSOrcaAltera.h"
#include "quotes/frmOSOrcaConsulta.h"
#include "quotes/frmOSOrcaNovo.h"

namespace {

struct Walk {
    const char* form;
    bool loadQuote;      // the alteration window first loads a stored quote
    QStringList fields;  // the first is focused by hand, the last is a button
};

class QuoteEnterWalk : public QuoteFixture, public ::testing::WithParamInterface<Walk> {};

QString focusName(QWidget* window) {
    QWidget* f = window->focusWidget();
    // An editable drop-down's line edit stands for its drop-down.
    if (f && f->parentWidget() && qobject_cast<QComboBox*>(f->parentWidget()))
        f = f->parentWidget();
    return f ? f->objectName() : QStringLiteral("(none)");
}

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
    QStringList seen = {focusName(f)};
    for (int i = 1; i < walk.fields.size(); ++i) {
        QTest::keyClick(f->focusWidget(), Qt::Key_Return);
        seen.append(focusName(f));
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
