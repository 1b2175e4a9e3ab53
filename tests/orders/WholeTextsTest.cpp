// The order windows show each text whole, from its start, at the size they
// open with on a 1366 x 768 screen: the item lists' captions, every column of
// the item lists within the list (no scrolling to reach "V. Total"), the
// vehicle's year beside a long make/model, and a description filled in by a
// part's code showing its beginning.
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "OrderWindowFixture.h"
#include "orders/frmOSAbre.h"
#include "orders/frmOSAltera.h"
#include "support/ListCells.h"
#include "support/ScriptedDialogs.h"

namespace {

class WholeTexts : public OrderWindowFixture {
  protected:
    void SetUp() override {
        openWorkshop("3");
        const qint64 ana = insert("Clientes", {{"Nome", "ANA MARIA D'ÁVILA SOUZA"},
                                               {"Fone1", "(19) 3642-8318"},
                                               {"Celular", "(19) 99657-8620"}});
        QString model = QStringLiteral("HONDA CIVIC EXL 2.0 16V FLEXONE AUTOMÁTICO");
        while (model.size() < 200) model += QStringLiteral(" COM TETO SOLAR");
        vehicle = insert("Veiculos", {{"CodCliente", ana},
                                      {"MarcaModelo", model.left(200)},
                                      {"Ano", "2012/2013"},
                                      {"Cor", "PRATA"},
                                      {"Placas", "ABC1234"},
                                      {"Combustivel", "FLEX"}});
        pastilha = insert("Pecas", {{"Nome", "PASTILHA DE FREIO DIANTEIRA DO JOGO COMPLETO"},
                                    {"MarcaModelo", "GERAL"},
                                    {"PS", "P"},
                                    {"UM", 0},
                                    {"ValorVenda", 150.0},
                                    {"ControlaEstoque", 0}});
        os = insert("OrdemServico", {{"CodCliente", ana},
                                     {"CodVeiculo", vehicle},
                                     {"DataIn", "2024-03-05 17:40:00"},
                                     {"Valor", 12345.67},
                                     {"EmAberto", 1},
                                     {"Pago", 0}});
        item(os, pastilha, 1.888, "PASTILHA DE FREIO DIANT. REF 4021", 4500.0, "P");
        item(os, 0, 2, "LONA DE FREIO TRAS. REF 422", 278.63, "P");
        item(os, 0, 1, "REPARO ELÉTRICO 430", 3528.07, "S");
    }
    Form* show(const char* form, qint16 mode) {
        ModoAbertura = mode;
        CodRegistro = static_cast<qint32>(os);
        Form* f = Forms::show(QString::fromLatin1(form));
        EXPECT_NE(f, nullptr) << form;
        if (f) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        }
        return f;
    }
    // The order's details in the window: looked up by its code, or picked
    // from the list of open orders.
    void loadOrder(Form* f) {
        if (auto* altera = qobject_cast<frmOSAltera*>(f)) {
            ctl<QLineEdit>(f, "txtCodOS")->setText(QString::number(os));
            altera->txtCodOS_LostFocus();
        } else if (ModoAbertura == ModoFechaOS) {
            ListView* orders = ctl<ListView>(f, "Lista");
            ASSERT_GE(orders->count(), 1);
            QTest::mouseClick(orders->viewport(), Qt::LeftButton, {},
                              orders->visualRect(orders->model()->index(0, 0)).center());
        }
    }
    // A text drawn whole in a label: its advance within the label's contents.
    static bool wholeIn(const QLabel* l) {
        return l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width();
    }
    // A field whose start shows: the caret at 0, and the first character
    // at the field's left edge.
    static bool showsStart(QLineEdit* e) {
        e->grab();  // lays out and paints, so the scroll follows the caret
        return e->cursorPosition() == 0 &&
               e->cursorPositionAt(QPoint(e->contentsRect().left() + 4, e->height() / 2)) == 0;
    }

    ScriptedDialogs boxes;
    qint64 vehicle = 0, pastilha = 0, os = 0;
};

struct ListCase {
    const char* form;
    qint16 mode;
    const char* list;
};
const ListCase kItemLists[] = {
    {"frmOSAbre", ModoNormal, "Lista"},
    {"frmOSAltera", ModoNormal, "Lista"},
    {"frmOSConsulta", ModoVerOS, "lstPecas"},
    {"frmOSConsulta", ModoFechaOS, "lstPecas"},
};

}  // namespace

TEST_F(WholeTexts, ItemListsShowEveryCaptionAndEveryColumnWithinTheList) {
    for (const ListCase& c : kItemLists) {
        SCOPED_TRACE(std::string(c.form) + " mode " + std::to_string(c.mode));
        Form* f = show(c.form, c.mode);
        ASSERT_NE(f, nullptr);
        EXPECT_LE(f->width(), 1366);
        loadOrder(f);
        QCoreApplication::processEvents();
        ListView* l = ctl<ListView>(f, c.list);
        EXPECT_EQ(ListCells::cutCaptions(l), QStringList());
        if (c.mode != ModoNormal || qobject_cast<frmOSAltera*>(f)) {
            EXPECT_GE(l->count(), 1);
            for (int col : {0, 2, 4, 5}) EXPECT_EQ(ListCells::cutCells(l, col), QStringList());
            EXPECT_LE(ListCells::columnsWidth(l), l->viewport()->width());
        }
        Forms::discardAll();
        QCoreApplication::processEvents();
    }
}

TEST_F(WholeTexts, TheYearShowsWholeBesideALongMakeAndModel) {
    for (const ListCase& c : kItemLists) {
        SCOPED_TRACE(std::string(c.form) + " mode " + std::to_string(c.mode));
        Form* f = show(c.form, c.mode);
        ASSERT_NE(f, nullptr);
        if (auto* abre = qobject_cast<frmOSAbre*>(f)) {
            ctl<QLineEdit>(f, "txtCodVeiculo")->setText(QString::number(vehicle));
            abre->txtCodVeiculo_LostFocus();
        }
        loadOrder(f);
        QCoreApplication::processEvents();
        QLabel* ano = ctl<QLabel>(f, "lblAno");
        EXPECT_EQ(ano->text(), QStringLiteral("2012/2013"));
        EXPECT_TRUE(wholeIn(ano)) << ano->contentsRect().width();
        Forms::discardAll();
        QCoreApplication::processEvents();
    }
}

TEST_F(WholeTexts, ADescriptionFilledInByAPartsCodeShowsItsStart) {
    for (const char* form : {"frmOSAbre", "frmOSAltera"}) {
        SCOPED_TRACE(form);
        Form* f = show(form, ModoNormal);
        ASSERT_NE(f, nullptr);
        loadOrder(f);
        ctl<QLineEdit>(f, "txtCodPeca")->setText(QString::number(pastilha));
        if (auto* abre = qobject_cast<frmOSAbre*>(f))
            abre->txtCodPeca_LostFocus();
        else
            qobject_cast<frmOSAltera*>(f)->txtCodPeca_LostFocus();
        auto* description = ctl<QComboBox>(f, "txtDescricao");
        ASSERT_EQ(description->currentText(),
                  QStringLiteral("PASTILHA DE FREIO DIANTEIRA DO JOGO COMPLETO"));
        EXPECT_TRUE(showsStart(description->lineEdit()));
        Forms::discardAll();
        QCoreApplication::processEvents();
    }
}

// The quick registration gives the make/model its focus with the whole text
// selected once the client is found: the box shows the text's start.
TEST_F(WholeTexts, TheQuickRegistrationsMakeAndModelShowsItsStartWhenSelected) {
    Form* f = show("frmCadaFast", ModoNormal);
    ASSERT_NE(f, nullptr);
    auto* marca = ctl<QComboBox>(f, "cboMarca");
    const QString text = QStringLiteral("HONDA CIVIC EXL 2.0 16V FLEXONE AUTOMÁTICO");
    marca->setEditText(text);
    auto* code = ctl<QLineEdit>(f, "txtCodCliente");
    code->setFocus(Qt::OtherFocusReason);
    code->setText(QStringLiteral("1"));
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_EQ(ctl<QLineEdit>(f, "txtNome")->text(), QStringLiteral("ANA MARIA D'ÁVILA SOUZA"));
    EXPECT_EQ(marca->lineEdit()->selectedText(), text);
    EXPECT_TRUE(showsStart(marca->lineEdit()));
}
