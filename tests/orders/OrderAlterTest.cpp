/*
 * Drives the order alteration window against a real data file. Each test seeds clients, a vehicle,
 * parts, orders and items, opens the window and types into its fields with Enter as an operator
 * does. It then checks both what the window shows and the stored rows. Message and input boxes are
 * answered through ScriptedDialogs, so each answer is queued before the action that raises its box
 * and inspected afterwards. Item adds, edits and removals must write the item and the order value
 * at once, while the header save writes only the header. OrderEdit is also called directly, to
 * show that a failed value update undoes the item change with it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "OrderWindowFixture.h"
#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "orders/OrderEdit.h"
#include "orders/frmOSAltera.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "shell/StartUp.h"
#include "support/EnterWalk.h"
#include "support/ItemTyping.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

namespace {

// A program folder with a real data file made by the schema creation, the
// tabbed item layout unless a test says otherwise, and a few registered
// clients, vehicles and parts.
class AlterFixture : public OrderWindowFixture {
  protected:
    void SetUp() override {
        // Layout setting "3" is one isTabLayout accepts, so these windows open with tabs unless a
        // test writes another setting before opening.
        ASSERT_NO_FATAL_FAILURE(openWorkshop("3"));
        // The real window, whatever stand-in another test program file registered.
        Forms::registerForm(QStringLiteral("frmOSAltera"), [] { return new frmOSAltera; });

        ana = insert("Clientes", {{"Nome", "ANA SOUZA"}, {"Fone1", "(11) 1111-1111"}});
        beto = insert("Clientes", {{"Nome", "BETO LIMA"}});
        gol = insert("Veiculos", {{"CodCliente", ana},
                                  {"MarcaModelo", "VW GOL"},
                                  {"Ano", "2010/2011"},
                                  {"Placas", "ABC1234"},
                                  {"Cor", "PRATA"}});
        // The parts differ in unit: filtro has UM 0, oleo UM 2. The quantity-format test relies on
        // oleo's unit showing three decimals. alinha is a registered part with PS "S" and no cost.
        filtro = insert("Pecas", {{"Nome", "FILTRO DE OLEO"},
                                  {"PS", "P"},
                                  {"UM", 0},
                                  {"ValorCusto", 10.0},
                                  {"ValorVenda", 25.9}});
        oleo = insert("Pecas", {{"Nome", "OLEO 5W30"},
                                {"PS", "P"},
                                {"UM", 2},
                                {"ValorCusto", 20.0},
                                {"ValorVenda", 32.5}});
        alinha = insert("Pecas",
                        {{"Nome", "ALINHAMENTO"}, {"PS", "S"}, {"UM", 0}, {"ValorVenda", 60.0}});
    }

    // Pago is always stored as 0. A client of 0 means the first client, and open maps to EmAberto
    // 1 or 0.
    qint64 order(bool open = true, double valor = 0, qint64 client = 0) {
        return insert("OrdemServico", {{"CodCliente", client ? client : ana},
                                       {"CodVeiculo", gol},
                                       {"DataIn", "2024-03-05 17:40:00"},
                                       {"KM", "12000"},
                                       {"Valor", valor},
                                       {"EmAberto", open ? 1 : 0},
                                       {"Pago", 0}});
    }
    // The result is invalid when no row matches; the removal test uses this to show that an item
    // is gone.
    QVariant stored(const QString& sql, const QVariantList& params) {
        return db().scalar(sql, params);
    }
    double valor(qint64 os) {
        return stored("SELECT Valor FROM OrdemServico WHERE Codigo = ?", {os}).toDouble();
    }
    int itemCount(qint64 os) {
        return stored("SELECT COUNT(*) FROM OSPecas WHERE CodOS = ?", {os}).toInt();
    }

    frmOSAltera* open() {
        auto* w = Forms::show<frmOSAltera>();
        // The window is made active and waited for because typing, Enter and the focus checks need
        // keyboard focus inside it.
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    // Types into a field and leaves it with Enter, as the operator does.
    void type(QWidget* w, const char* name, const QString& keys) {
        auto* f = ctl<QLineEdit>(w, name);
        f->setFocus();
        // Selecting first makes the typed keys replace the text. With no keys, Delete empties the
        // field instead. Return then leaves the field, which runs its lookup or formatting.
        f->selectAll();
        if (keys.isEmpty())
            QTest::keyClick(f, Qt::Key_Delete);
        else
            QTest::keyClicks(f, keys);
        QTest::keyClick(f, Qt::Key_Return);
    }
    void setDescription(QWidget* w, const QString& d) {
        // The description is an editable combo box, so it is set through its edit text.
        ctl<QComboBox>(w, "txtDescricao")->setEditText(d);
    }

    TempProgramFolder home_;
    ScriptedDialogs boxes_;
    qint64 ana = 0, beto = 0, gol = 0, filtro = 0, oleo = 0, alinha = 0;
};

using AlterWindow = AlterFixture;

TEST_F(AlterWindow, NumberHandedInLoadsAtOnceTypedNumberLoadsOnLeaving) {
    // The stored Valor of 999 matches no sum of the items, so the totals shown must come from the
    // rows.
    const qint64 os = order(true, 999.0);  // a stored value the items do not add up to
    const qint64 p = item(os, filtro, 2, "FILTRO DE OLEO", 25.9, "P");
    const qint64 z = item(os, 0, 1, "LAVAGEM", 5.5, "Z");
    const qint64 x = item(os, 0, 1.5, "RETIFICA", 100, "X");
    item(os, oleo, 4, "OLEO 5W30", 0, "K");
    const qint64 closed = order(false);
    frmOSAltera* w = open();
    EXPECT_EQ(w->windowTitle(), "OFICINA TESTE - [Altera Ordem de Serviço]");

    // Another window writes the number: the order shows without the field being left.
    Forms::control<QLineEdit>("frmOSAltera", "txtCodOS")->setText(QString::number(os));
    EXPECT_EQ(ctl<QLineEdit>(w, "txtCodOS")->text(), PtBr::code(os));
    EXPECT_EQ(text(w, "lblNome"), "ANA SOUZA");
    EXPECT_EQ(text(w, "lblCodVeiculo"), PtBr::code(gol));
    EXPECT_EQ(text(w, "lblPlacas"), "ABC1234");
    EXPECT_EQ(text(w, "lblCodCliente"), QString::number(ana));
    EXPECT_EQ(ctl<QLineEdit>(w, "txtKm")->text(), "12000");
    // EmAberto 1 checks optSim2 and Pago 0 checks optNao1. The header-save test confirms which
    // option group writes which column.
    EXPECT_TRUE(ctl<QRadioButton>(w, "optSim2")->isChecked());
    EXPECT_TRUE(ctl<QRadioButton>(w, "optNao1")->isChecked());

    auto* lista = ctl<ListView>(w, "Lista");
    auto* servicos = ctl<ListView>(w, "lstServicos");
    auto* terc = ctl<ListView>(w, "lstTercerizados");
    auto* material = ctl<ListView>(w, "lstMaterial");
    ASSERT_EQ(lista->count(), 1);
    // Rows are numbered from 1. The row tag holds the stored item's Codigo as text, which later
    // removals and edits use.
    EXPECT_EQ(lista->row(1),
              QStringList({PtBr::code(filtro), "P", "02", "FILTRO DE OLEO", "25,90", "51,80"}));
    EXPECT_EQ(lista->tag(1).toString(), QString::number(p));
    ASSERT_EQ(servicos->count(), 1);
    // A stored "Z" line with no part shows code "0000" and letter "A" in the services list.
    EXPECT_EQ(servicos->row(1), QStringList({"0000", "A", "01", "LAVAGEM", "5,50", "5,50"}));
    EXPECT_EQ(servicos->tag(1).toString(), QString::number(z));
    ASSERT_EQ(terc->count(), 1);
    // A stored "X" line also shows "A". Its quantity of 1.5 shows as "1,500".
    EXPECT_EQ(terc->text(1, 1), "A");
    EXPECT_EQ(terc->text(1, 2), "1,500");
    EXPECT_EQ(terc->tag(1).toString(), QString::number(x));
    ASSERT_EQ(material->count(), 1);
    EXPECT_EQ(material->row(1), QStringList({PtBr::code(oleo), "4,000", "OLEO 5W30"}));
    // The totals are the rows' sum, not the stored value.
    EXPECT_EQ(text(w, "lblTotal"), "207,30");
    EXPECT_EQ(text(w, "lblTotalP"), "51,80");
    EXPECT_EQ(text(w, "lblTotalS"), "5,50");
    EXPECT_EQ(text(w, "lblTotalT"), "150,00");
    EXPECT_EQ(boxes_.count(), 0);

    // Typed: loaded when the field is left; a closed order locks three buttons.
    type(w, "txtCodOS", QString::number(closed));
    EXPECT_EQ(ctl<QLineEdit>(w, "txtCodOS")->text(), PtBr::code(closed));
    // The closed order has no items and EmAberto 0, so optNao2 is checked and the first list is
    // empty.
    EXPECT_TRUE(ctl<QRadioButton>(w, "optNao2")->isChecked());
    EXPECT_EQ(lista->count(), 0);
    for (const char* b : {"btnIncluir", "btnItemAdd", "btnItemRemove"})
        EXPECT_FALSE(ctl<QPushButton>(w, b)->isEnabled()) << b;
    EXPECT_TRUE(ctl<QPushButton>(w, "btnExcluir")->isEnabled());

    // Letters never reach the field.
    auto* code = ctl<QLineEdit>(w, "txtCodOS");
    code->setFocus();
    code->selectAll();
    QTest::keyClicks(code, "AB");
    EXPECT_EQ(code->text(), PtBr::code(closed));

    // A number no order has: the window empties, the lock stays until an open
    // order loads.
    boxes_.answer(MsgResult::OK);
    type(w, "txtCodOS", "9999");
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().text, "Código da O.S. não localizado");
    EXPECT_EQ(boxes_.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(boxes_.last().title, "OFICINA TESTE");
    EXPECT_EQ(code->text(), "");
    EXPECT_EQ(text(w, "lblNome"), "");
    for (const char* t : {"lblTotal", "lblTotalP", "lblTotalS", "lblTotalT"})
        EXPECT_EQ(text(w, t), "0,00") << t;
    // The lock from the closed order outlasts the failed lookup. Loading the open order lifts it.
    EXPECT_FALSE(ctl<QPushButton>(w, "btnItemAdd")->isEnabled());
    type(w, "txtCodOS", QString::number(os));
    EXPECT_TRUE(ctl<QPushButton>(w, "btnItemAdd")->isEnabled());
    // Still one row after loading the same order again, so loading replaces the rows instead of
    // adding to them.
    EXPECT_EQ(servicos->count(), 1);
}

TEST_F(AlterWindow, OneListLayoutListsEveryKindInTheFirstList) {
    // The setting is written before the window opens, so the window reads the one-list layout when
    // it is built.
    ASSERT_TRUE(WriteIni("Config", "LayoutOS", "1"));
    const qint64 os = order();
    item(os, filtro, 1, "FILTRO", 10, "P");
    item(os, 0, 1, "LAVAGEM", 5, "Z");
    item(os, 0, 2, "AVULSO", 3, "A");
    item(os, oleo, 1, "OLEO", 0, "K");
    frmOSAltera* w = open();
    auto* tabs = ctl<QTabWidget>(w, "tabItems");
    EXPECT_FALSE(tabs->isTabVisible(1));
    EXPECT_FALSE(tabs->isTabVisible(2));
    EXPECT_TRUE(tabs->isTabVisible(3));
    // No fifth tab exists, and Qt reports an out-of-range tab as not enabled.
    EXPECT_FALSE(tabs->isTabEnabled(4));
    // Rotulos_10 is the third subtotal caption, which this layout renames.
    EXPECT_EQ(text(w, "Rotulos_10"), "T.A.");
    type(w, "txtCodOS", QString::number(os));
    auto* lista = ctl<ListView>(w, "Lista");
    ASSERT_EQ(lista->count(), 4);
    QStringList kinds;
    for (int i = 1; i <= 4; ++i) kinds << lista->text(i, 1);
    // In this layout, every item loads into the first list in stored order with its stored letter.
    // "Z" shows as "Z" here, not as "A".
    EXPECT_EQ(kinds, QStringList({"P", "Z", "A", "K"}));
    EXPECT_EQ(ctl<ListView>(w, "lstMaterial")->count(), 0);
    // 10 + 5 + 2 × 3 = 21. The "K" line is valued at 0. The "A" subtotal is 6, and the "Z" line
    // counts only in the grand total.
    EXPECT_EQ(text(w, "lblTotal"), "21,00");
    EXPECT_EQ(text(w, "lblTotalP"), "10,00");
    EXPECT_EQ(text(w, "lblTotalT"), "6,00");  // "A" lines
}

TEST_F(AlterWindow, EveryItemAddAndRemovalIsStoredAtOnceWithTheOrderValue) {
    const qint64 os = order(true, 0);
    frmOSAltera* w = open();
    type(w, "txtCodOS", QString::number(os));
    auto* tabs = ctl<QTabWidget>(w, "tabItems");
    auto* lista = ctl<ListView>(w, "Lista");
    auto* servicos = ctl<ListView>(w, "lstServicos");
    auto* material = ctl<ListView>(w, "lstMaterial");
    const auto psaOf = [&](qint64 codigo) {
        return stored("SELECT PSA FROM OSPecas WHERE Codigo = ?", {codigo}).toString();
    };

    // A hand-typed line on the services tab: shown "A", stored "Z".
    tabs->setCurrentIndex(1);
    type(w, "txtQuantidade", "2");
    type(w, "txtValor", "5,5");
    // Leaving the value field writes it with two decimals.
    EXPECT_EQ(ctl<QLineEdit>(w, "txtValor")->text(), "5,50");
    setDescription(w, "LAVAGEM");
    ctl<QPushButton>(w, "btnItemAdd")->click();
    ASSERT_EQ(servicos->count(), 1);
    EXPECT_EQ(servicos->row(1), QStringList({"0000", "A", "02", "LAVAGEM", "5,50", "11,00"}));
    const qint64 lavagem = servicos->tag(1).toString().toLongLong();
    // Typed on the services tab, the line shows "A" but is stored "Z", as savedKind gives for the
    // services list.
    EXPECT_EQ(psaOf(lavagem), "Z");
    // The order value changes at the add itself, with no header save.
    EXPECT_DOUBLE_EQ(valor(os), 11.0);
    // The strip is emptied and the code field has the focus.
    EXPECT_EQ(ctl<QLineEdit>(w, "txtQuantidade")->text(), "");
    EXPECT_EQ(ctl<QComboBox>(w, "txtDescricao")->currentText(), "");
    EXPECT_EQ(QApplication::focusWidget(), ctl<QLineEdit>(w, "txtCodPeca"));

    // A registered part on the outsourced tab: shown in the parts list as "P",
    // stored "X". The code's lookup fills the strip.
    tabs->setCurrentIndex(2);
    type(w, "txtCodPeca", QString::number(filtro));
    EXPECT_EQ(ctl<QLineEdit>(w, "txtCodPeca")->text(), PtBr::code(filtro));
    EXPECT_EQ(ctl<QComboBox>(w, "txtDescricao")->currentText(), "FILTRO DE OLEO");
    EXPECT_EQ(ctl<QLineEdit>(w, "txtValor")->text(), "25,90");
    EXPECT_EQ(ctl<QLineEdit>(w, "txtQuantidade")->text(), "1");
    ctl<QPushButton>(w, "btnItemAdd")->click();
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->text(1, 1), "P");
    EXPECT_EQ(psaOf(lista->tag(1).toString().toLongLong()), "X");
    EXPECT_DOUBLE_EQ(valor(os), 36.9);

    // The consumables tab takes only coded items; they are stored "K" at zero
    // and count in no total.
    tabs->setCurrentIndex(3);
    type(w, "txtQuantidade", "1");
    type(w, "txtValor", "3");
    setDescription(w, "ESTOPA");
    boxes_.answer(MsgResult::OK);
    ctl<QPushButton>(w, "btnItemAdd")->click();
    EXPECT_EQ(boxes_.last().text, "Somente Peças podem ser lançado aqui");
    // The refused typed line adds nothing, so the count stays at 2.
    EXPECT_EQ(itemCount(os), 2);
    // alinha is coded, so the consumables tab takes it even though its PS is "S". It is stored "K"
    // with unit value 0 rather than its sale price, and the order value stays 36,90.
    type(w, "txtCodPeca", QString::number(alinha));
    ctl<QPushButton>(w, "btnItemAdd")->click();
    ASSERT_EQ(material->count(), 1);
    const qint64 k = material->tag(1).toString().toLongLong();
    EXPECT_EQ(psaOf(k), "K");
    EXPECT_DOUBLE_EQ(stored("SELECT ValorUnit FROM OSPecas WHERE Codigo = ?", {k}).toDouble(), 0);
    EXPECT_DOUBLE_EQ(valor(os), 36.9);
    EXPECT_EQ(text(w, "lblTotal"), "36,90");

    // A description over 200 characters is refused with nothing written.
    tabs->setCurrentIndex(0);
    type(w, "txtQuantidade", "1");
    type(w, "txtValor", "1");
    setDescription(w, QString(201, QLatin1Char('D')));
    boxes_.answer(MsgResult::OK);
    ctl<QPushButton>(w, "btnItemAdd")->click();
    EXPECT_EQ(boxes_.last().text, "Descrição da Peça/Serviço Inválido");
    // The 201-character description is refused with nothing written. The count of 3 includes the
    // "K" line.
    EXPECT_EQ(itemCount(os), 3);
    setDescription(w, QString(200, QLatin1Char('D')));
    ctl<QPushButton>(w, "btnItemAdd")->click();
    // 200 characters is accepted: 36,90 + 1,00 = 37,90.
    EXPECT_EQ(itemCount(os), 4);
    EXPECT_DOUBLE_EQ(valor(os), 37.9);

    // Delete in the services list removes the row and its stored item.
    tabs->setCurrentIndex(1);
    servicos->setSelectedIndex(1);
    servicos->setFocus();
    QTest::keyClick(servicos, Qt::Key_Delete);
    EXPECT_EQ(servicos->count(), 0);
    EXPECT_FALSE(stored("SELECT Codigo FROM OSPecas WHERE Codigo = ?", {lavagem}).isValid());
    // 37,90 - 11,00 = 26,90. The removal rewrites the stored value at once.
    EXPECT_DOUBLE_EQ(valor(os), 26.9);
    EXPECT_EQ(text(w, "lblTotal"), "26,90");
    // Delete does nothing in the consumables list; the button removes the row.
    tabs->setCurrentIndex(3);
    material->setSelectedIndex(1);
    material->setFocus();
    QTest::keyClick(material, Qt::Key_Delete);
    EXPECT_EQ(material->count(), 1);
    // The remove button acts on the selected row of the current tab. Taking out the "K" line
    // changes no value, leaving the "X" part and the long line.
    ctl<QPushButton>(w, "btnItemRemove")->click();
    EXPECT_EQ(material->count(), 0);
    EXPECT_EQ(itemCount(os), 2);
    EXPECT_TRUE(boxes_.allAnswered());
}

TEST_F(AlterWindow, UnknownCodeAndNoOrderRefuseTheAdd) {
    const qint64 os = order();
    frmOSAltera* w = open();
    // No order loaded: nothing to attach the item to.
    type(w, "txtQuantidade", "1");
    type(w, "txtValor", "1");
    setDescription(w, "AVULSO");
    boxes_.answer(MsgResult::OK);
    ctl<QPushButton>(w, "btnItemAdd")->click();
    EXPECT_EQ(boxes_.last().text, "Código da Ordem de Serviço Inválida");
    // The count is taken over the whole item table, so no order received the line.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM OSPecas", {}).toInt(), 0);

    type(w, "txtCodOS", QString::number(os));
    boxes_.answer(MsgResult::OK);
    type(w, "txtCodPeca", "777");
    EXPECT_EQ(boxes_.last().text, "Código não Localizado");
    // The field keeps the code no lookup resolved; the add refuses it.
    EXPECT_EQ(QApplication::focusWidget(), ctl<QLineEdit>(w, "txtCodPeca"));
    ctl<QLineEdit>(w, "txtQuantidade")->setText("1");
    ctl<QLineEdit>(w, "txtValor")->setText("1,00");
    setDescription(w, "AVULSO");
    boxes_.answer(MsgResult::OK);
    ctl<QPushButton>(w, "btnItemAdd")->click();
    EXPECT_EQ(boxes_.last().text, "Código não Localizado");
    EXPECT_EQ(itemCount(os), 0);
}

TEST_F(AlterWindow, InsertEditsARowInPlaceAndKeepsItsStoredKind) {
    const qint64 os = order();
    const qint64 z = item(os, 0, 1, "LAVAGEM", 5.5, "Z");
    const qint64 x = item(os, 0, 1, "RETIFICA", 100, "X");
    frmOSAltera* w = open();
    type(w, "txtCodOS", QString::number(os));
    auto* servicos = ctl<ListView>(w, "lstServicos");
    ctl<QTabWidget>(w, "tabItems")->setCurrentIndex(1);
    servicos->setSelectedIndex(1);
    servicos->setFocus();

    // The kind shown "A" is kept as it is: the stored "Z" stays.
    boxes_.answerInput("0000")
        .answerInput("A")
        .answerInput("3")
        .answerInput("lavagem completa")
        .answerInput("2");
    // Insert opens five input boxes in turn: code, kind, quantity, description and unit value. The
    // description is stored in capitals. The quantity keeps the text typed, and 3 × 2,00 gives
    // 6,00. The order value becomes 6 + 100 = 106.
    QTest::keyClick(servicos, Qt::Key_Insert);
    ASSERT_EQ(boxes_.count(), 5);
    EXPECT_EQ(boxes_.boxes()[1].text, "Tipo:\nP - Peça\nS - Serviços\nA - Avulso");
    EXPECT_EQ(boxes_.boxes()[1].defaultText, "A");
    EXPECT_EQ(boxes_.boxes()[2].defaultText, "01");
    EXPECT_EQ(servicos->row(1),
              QStringList({"0000", "A", "3", "LAVAGEM COMPLETA", "2,00", "6,00"}));
    auto row = db().rows(
        "SELECT CodPeca, Quantidade, Descricao, ValorUnit, PSA FROM OSPecas "
        "WHERE Codigo = ?",
        {z});
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0][1].toDouble(), 3.0);
    EXPECT_EQ(row[0][2].toString(), "LAVAGEM COMPLETA");
    EXPECT_EQ(row[0][3].toDouble(), 2.0);
    EXPECT_EQ(row[0][4].toString(), "Z");
    EXPECT_DOUBLE_EQ(valor(os), 106.0);

    // A letter the operator changes is stored; cancelled boxes keep their columns;
    // a description longer than its column is refused before anything is written.
    boxes_.clear();
    // Empty answers cancel a box and keep that column. The lowercase "x" is stored as "X", while
    // the 256-character description is refused.
    boxes_.answerInput("")
        .answerInput("x")
        .answerInput("")
        .answerInput(QString(256, 'L'))
        .answerInput("");
    boxes_.answer(MsgResult::OK);
    QTest::keyClick(servicos, Qt::Key_Insert);
    EXPECT_TRUE(boxes_.texts().contains("O Campo ultrapassou o limite máximo de caracteres (255)"));
    row = db().rows("SELECT Descricao, PSA FROM OSPecas WHERE Codigo = ?", {z});
    EXPECT_EQ(row[0][0].toString(), "LAVAGEM COMPLETA");
    EXPECT_EQ(row[0][1].toString(), "X");
    EXPECT_EQ(servicos->text(1, 3), "LAVAGEM COMPLETA");

    // "K" is no kind for an edit; the outsourced row keeps its stored "X".
    auto* terc = ctl<ListView>(w, "lstTercerizados");
    ctl<QTabWidget>(w, "tabItems")->setCurrentIndex(2);
    terc->setSelectedIndex(1);
    terc->setFocus();
    boxes_.clear();
    // Answering "K" for the kind leaves the stored letter unchanged.
    boxes_.answerInput("").answerInput("K").answerInput("").answerInput("").answerInput("");
    QTest::keyClick(terc, Qt::Key_Insert);
    EXPECT_EQ(stored("SELECT PSA FROM OSPecas WHERE Codigo = ?", {x}).toString(), "X");

    // The stored row is gone: the screen keeps the edit, nothing is written.
    ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE Codigo = ?", {x}));
    boxes_.clear();
    boxes_.answerInput("").answerInput("").answerInput("2").answerInput("").answerInput("");
    boxes_.answer(MsgResult::OK);
    QTest::keyClick(terc, Qt::Key_Insert);
    // With the stored row gone, the edited quantity stays on screen but the order value stays at
    // 106.
    EXPECT_EQ(boxes_.last().text, "Código do Item Não Localizado.");
    EXPECT_EQ(terc->text(1, 2), "2");
    EXPECT_DOUBLE_EQ(valor(os), 106.0);
}

TEST_F(AlterWindow, HeaderSaveRefusesBadFieldsAndWritesOnlyTheHeader) {
    const qint64 os = order(true, 50.0);
    item(os, 0, 1, "AVULSO", 80, "A");
    frmOSAltera* w = open();
    type(w, "txtCodOS", QString::number(os));

    // A payment form longer than its column: refused, nothing written.
    ctl<QLineEdit>(w, "txtFormaPg")->setText(QString(41, 'F'));
    boxes_.answer(MsgResult::OK);
    ctl<QPushButton>(w, "btnIncluir")->click();
    // FormaPagto holds at most 40 characters. The save stops and puts the focus back in the field.
    EXPECT_EQ(boxes_.last().text, "O Campo ultrapassou o limite máximo de caracteres (40)");
    EXPECT_EQ(QApplication::focusWidget(), ctl<QLineEdit>(w, "txtFormaPg"));
    ctl<QLineEdit>(w, "txtFormaPg")->setText("PIX");

    // 31/02 is no date.
    type(w, "txtDataPg", "31022024");
    // Typed digits get the slashes of the date mask, but a day the month lacks is refused at save.
    EXPECT_EQ(ctl<QLineEdit>(w, "txtDataPg")->text(), "31/02/2024");
    boxes_.answer(MsgResult::OK);
    ctl<QPushButton>(w, "btnIncluir")->click();
    EXPECT_EQ(boxes_.last().text, "Data de Pagamento Inválida");

    // "No" writes nothing; "Yes" writes the header and clears the window.
    type(w, "txtDataPg", "29022024");
    // An emptied kilometre field is stored as NULL.
    type(w, "txtKm", "");
    // OptSim1 writes Pago 1 and optNao2 writes EmAberto 0.
    ctl<QRadioButton>(w, "OptSim1")->setChecked(true);
    ctl<QRadioButton>(w, "optNao2")->setChecked(true);
    ctl<QComboBox>(w, "txtMecanico")->setEditText("JOSE");
    boxes_.answer(MsgResult::No);
    ctl<QPushButton>(w, "btnIncluir")->click();
    EXPECT_EQ(boxes_.last().text, "Confirma Alteração");
    EXPECT_EQ(stored("SELECT KM FROM OrdemServico WHERE Codigo = ?", {os}).toString(), "12000");
    boxes_.answer(MsgResult::Yes);
    ctl<QPushButton>(w, "btnIncluir")->click();
    const auto row = db().rows(
        "SELECT KM, Pago, EmAberto, DataPagto, FormaPagto, Mecanico, Valor, "
        "CodCliente FROM OrdemServico WHERE Codigo = ?",
        {os});
    ASSERT_EQ(row.size(), 1u);
    EXPECT_TRUE(row[0][0].isNull());
    EXPECT_EQ(row[0][1].toInt(), 1);
    EXPECT_EQ(row[0][2].toInt(), 0);
    EXPECT_EQ(row[0][3].toString(), "2024-02-29 00:00:00");
    EXPECT_EQ(row[0][4].toString(), "PIX");
    EXPECT_EQ(row[0][5].toString(), "JOSE");
    // The item totals 80, but the header save keeps the stored 50: it does not recompute the order
    // value.
    EXPECT_DOUBLE_EQ(row[0][6].toDouble(), 50.0);  // the value is not the header's
    EXPECT_EQ(row[0][7].toLongLong(), ana);
    EXPECT_EQ(ctl<QLineEdit>(w, "txtCodOS")->text(), "");
    EXPECT_EQ(ctl<ListView>(w, "Lista")->count(), 0);
    EXPECT_TRUE(boxes_.allAnswered());
}

TEST_F(AlterWindow, ClientChangeAcceptsOnlyARegisteredClient) {
    const qint64 os = order();
    frmOSAltera* w = open();
    type(w, "txtCodOS", QString::number(os));
    auto* nome = ctl<QLabel>(w, "lblNome");

    // Not a number, or cancelled: nothing.
    boxes_.answerInput("ABC");
    // A double-click on the client name opens an input box for the new code. A non-number or an
    // empty answer changes nothing.
    QTest::mouseDClick(nome, Qt::LeftButton);
    boxes_.answerInput("");
    QTest::mouseDClick(nome, Qt::LeftButton);
    EXPECT_EQ(stored("SELECT CodCliente FROM OrdemServico WHERE Codigo = ?", {os}).toLongLong(),
              ana);

    // A code no client has is refused.
    boxes_.answerInput("4321").answer(MsgResult::OK);
    QTest::mouseDClick(nome, Qt::LeftButton);
    EXPECT_EQ(boxes_.last().text, "Código do Cliente Não Localizado");
    EXPECT_EQ(stored("SELECT CodCliente FROM OrdemServico WHERE Codigo = ?", {os}).toLongLong(),
              ana);
    EXPECT_EQ(nome->text(), "ANA SOUZA");

    // A registered client: stored, and the order shows again with the new client.
    boxes_.answerInput(QString::number(beto));
    QTest::mouseDClick(nome, Qt::LeftButton);
    EXPECT_EQ(boxes_.last().text, "Digite o novo código do cliente");
    EXPECT_EQ(stored("SELECT CodCliente FROM OrdemServico WHERE Codigo = ?", {os}).toLongLong(),
              beto);
    EXPECT_EQ(nome->text(), "BETO LIMA");

    // An order that is gone.
    ASSERT_TRUE(db().exec("DELETE FROM OrdemServico WHERE Codigo = ?", {os}));
    // The order is gone, so a registered client is still refused after its code is given.
    boxes_.answerInput(QString::number(ana)).answer(MsgResult::OK);
    QTest::mouseDClick(nome, Qt::LeftButton);
    EXPECT_EQ(boxes_.last().text, "OS Não Localizada");
    EXPECT_TRUE(boxes_.allAnswered());
}

TEST_F(AlterWindow, DeletionRemovesTheOrderWithAllItsItemsOnly) {
    const qint64 os = order();
    item(os, filtro, 1, "FILTRO", 10, "P");
    item(os, 0, 1, "AVULSO", 5, "A");
    const qint64 other = order();
    item(other, filtro, 1, "FILTRO", 10, "P");
    frmOSAltera* w = open();
    type(w, "txtCodOS", QString::number(os));

    boxes_.answer(MsgResult::No);
    ctl<QPushButton>(w, "btnExcluir")->click();
    // "No" keeps the order.
    EXPECT_EQ(boxes_.last().text, "Excluir a Ordem de Serviço selecionada");
    EXPECT_TRUE(OrderEdit::exists(db(), os));

    boxes_.answer(MsgResult::Yes);
    ctl<QPushButton>(w, "btnExcluir")->click();
    EXPECT_FALSE(OrderEdit::exists(db(), os));
    EXPECT_EQ(itemCount(os), 0);
    // Only the items of the removed order go; the other order keeps its item.
    EXPECT_EQ(itemCount(other), 1);
    EXPECT_EQ(ctl<QLineEdit>(w, "txtCodOS")->text(), "");

    // An empty number is refused.
    boxes_.answer(MsgResult::OK);
    ctl<QPushButton>(w, "btnExcluir")->click();
    EXPECT_EQ(boxes_.last().text, "Código da Ordem de Serviço Inválida");
    EXPECT_TRUE(boxes_.allAnswered());
}

TEST_F(AlterWindow, AnItemChangeThatFailsLeavesNeitherItemNorValueHalfWritten) {
    const qint64 os = order(true, 10.0);
    // A value that cannot be written makes the second statement fail.
    ASSERT_TRUE(
        db().exec("CREATE TRIGGER no_value BEFORE UPDATE OF Valor ON OrdemServico "
                  "BEGIN SELECT RAISE(ABORT, 'blocked'); END"));
    qint64 n = -1;
    EXPECT_EQ(OrderEdit::addItem(db(), os, {0, 1, "AVULSO", 5, "A"}, 5.0, &n),
              OrderEdit::Result::Failed);
    // On failure, the new item's number is left as it was passed in.
    EXPECT_EQ(n, -1);
    EXPECT_EQ(itemCount(os), 0);
    const qint64 it = item(os, 0, 1, "AVULSO", 5, "A");
    EXPECT_EQ(OrderEdit::removeItem(db(), os, it, 0.0), OrderEdit::Result::Failed);
    EXPECT_EQ(itemCount(os), 1);
    EXPECT_EQ(OrderEdit::updateItem(db(), os, it, {0, 2, "AVULSO", 5, ""}, 10.0),
              OrderEdit::Result::Failed);
    // The failed update leaves the stored quantity at 1.
    EXPECT_DOUBLE_EQ(stored("SELECT Quantidade FROM OSPecas WHERE Codigo = ?", {it}).toDouble(),
                     1.0);
}

TEST_F(AlterWindow, AQuantityTypedAfterAClickIntoTheBoxReplacesTheOne) {
    const qint64 os = order(true, 0);
    frmOSAltera* w = open();
    type(w, "txtCodOS", QString::number(os));
    typeCodeClickQuantity(w, QString::number(filtro), Qt::Key_3);
    // typeCodeClickQuantity may stop with a fatal failure of its own, so the test ends there
    // instead of going on.
    if (HasFatalFailure()) return;
    QTest::mouseClick(ctl<QPushButton>(w, "btnItemAdd"), Qt::LeftButton);
    auto* lista = ctl<ListView>(w, "Lista");
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->row(1).value(2), "03");
    // 3 × 25,90 = 77,70. The typed 3 replaced the quantity the code lookup had filled in.
    EXPECT_DOUBLE_EQ(valor(os), 77.7);
    EXPECT_DOUBLE_EQ(stored("SELECT Quantidade FROM OSPecas WHERE CodOS = ?", {os}).toDouble(), 3);
}

TEST_F(AlterWindow, TypedQuantitiesTakeTheFormatOfTheirUnitAndKeepTheirFraction) {
    const qint64 os = order();
    frmOSAltera* w = open();
    type(w, "txtCodOS", QString::number(os));
    auto* qtd = ctl<QLineEdit>(w, "txtQuantidade");
    // Hand-typed (no unit): whole units "00", a fraction three decimals,
    // whichever separator was typed.
    const struct {
        const char* typed;
        const char* shown;
    } typed[] = {{"2", "02"}, {"1,5", "1,500"}, {"1.5", "1,500"}, {"0", "00"}};
    for (const auto& c : typed) {
        type(w, "txtQuantidade", c.typed);
        EXPECT_EQ(qtd->text(), c.shown) << c.typed;
    }
    // A part sold in litres always shows three decimals.
    type(w, "txtCodPeca", QString::number(oleo));
    type(w, "txtQuantidade", "2");
    EXPECT_EQ(qtd->text(), "2,000");

    // The quantity typed with a point is stored as typed, not rounded up.
    ctl<QLineEdit>(w, "txtCodPeca")->clear();
    // Clearing the code text and the two Tag properties forgets the looked-up part, so the next
    // add is a hand-typed line, as its "0000" code shows.
    ctl<QLineEdit>(w, "txtCodPeca")->setProperty("Tag", QString());
    qtd->setProperty("Tag", QString());
    type(w, "txtQuantidade", "1.5");
    type(w, "txtValor", "10");
    setDescription(w, "MEIA HORA");
    ctl<QPushButton>(w, "btnItemAdd")->click();
    auto* lista = ctl<ListView>(w, "Lista");
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->row(1), QStringList({"0000", "A", "1,500", "MEIA HORA", "10,00", "15,00"}));
    const qint64 it = lista->tag(1).toString().toLongLong();
    EXPECT_DOUBLE_EQ(stored("SELECT Quantidade FROM OSPecas WHERE Codigo = ?", {it}).toDouble(),
                     1.5);
    // 1,5 × 10 = 15: the stored quantity was not rounded to a whole unit.
    EXPECT_DOUBLE_EQ(valor(os), 15.0);
}

TEST_F(AlterWindow, HeaderSaveLooksForTheOrderBeforeCheckingTheTextLengths) {
    const qint64 os = order();
    frmOSAltera* w = open();
    type(w, "txtCodOS", QString::number(os));
    // The order is deleted elsewhere while it is on screen.
    ASSERT_EQ(OrderEdit::remove(db(), os), OrderEdit::Result::Ok);
    ctl<QLineEdit>(w, "txtFormaPg")->setText(QString(41, 'F'));
    boxes_.answer(MsgResult::OK);
    ctl<QPushButton>(w, "btnIncluir")->click();
    // The 41-character payment form would otherwise raise the length box; the missing order is
    // reported first and the focus goes back to the order number.
    EXPECT_EQ(boxes_.last().text, "Código da Ordem de Serviço Não Localizado");
    EXPECT_EQ(QApplication::focusWidget(), ctl<QLineEdit>(w, "txtCodOS"));
    EXPECT_TRUE(boxes_.allAnswered());
}

TEST_F(AlterWindow, ItemListsKeepTheirOrderWhenAHeaderIsClicked) {
    const qint64 os = order();
    item(os, filtro, 1, "FILTRO", 10, "P");
    item(os, 0, 1, "AVULSO", 3, "A");
    frmOSAltera* w = open();
    type(w, "txtCodOS", QString::number(os));
    auto* lista = ctl<ListView>(w, "Lista");
    ASSERT_EQ(lista->count(), 2);
    QHeaderView* h = lista->header();
    for (int col : {0, 3}) {
        // Clicks a point inside header sections 0 and 3. Rows stay in load order, as the lists'
        // sortOnHeaderClick setting gives.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(col) + 5, h->height() / 2));
        EXPECT_EQ(lista->text(1, 3), "FILTRO") << col;
        EXPECT_EQ(lista->text(2, 3), "AVULSO") << col;
    }
}

}  // namespace

// Enter walks the loaded order's fields and its item entry past the option
// buttons and the find and add buttons, to the item's add button.
TEST_F(AlterWindow, EnterWalksTheFieldsPastTheOptionsAndTheFindAndAddButtons) {
    const qint64 os = order();
    frmOSAltera* w = open();
    type(w, "txtCodOS", QString::number(os));
    const QStringList fields = {"txtCodOS",   "txtKm",       "txtObs",        "txtDataPg",
                                "txtFormaPg", "txtMecanico", "txtCodPeca",    "txtQuantidade",
                                "txtValor",   "txtDescricao", "btnItemAdd"};
    const int open = Forms::openForms().size();
    // Starting from the order number, Enter is pressed once per step, ten times for eleven fields.
    // Each field it lands on is recorded and must match the list.
    EXPECT_EQ(walkEnter(w, ctl<QLineEdit>(w, "txtCodOS"), fields.size() - 1), fields);
    // The count of open windows is unchanged, so no Enter along the way opened another window.
    EXPECT_EQ(Forms::openForms().size(), open);
}
