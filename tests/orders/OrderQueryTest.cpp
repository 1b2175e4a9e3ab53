/*
 * Drives the order query window through its real widgets against a workshop data file holding two
 * clients, two vehicles, one part and three orders. The closing, invoice and report windows it
 * hands orders to are registered under their form names as small test windows that record what
 * they receive: the closing labels, the orders added to the invoice and the report's opening mode.
 * Each test opens the window through open(), which sets the program-wide ModoAbertura and
 * CodRegistro before showing it, because the mode decides the title, which controls are enabled
 * and what a pick does. Message boxes go to ScriptedDialogs, so an answer is queued before the
 * click that raises a box.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "OrderWindowFixture.h"
#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "orders/OrderQuery.h"
#include "orders/frmOSAltera.h"
#include "orders/frmOSConsulta.h"
#include "platform/ChangeLabel.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "shell/StartUp.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

// Stand-ins for the windows of the closing, invoice and report units: they
// hold the controls the query window writes into, and count what it asks.
class QueryClosingStandIn : public Form {
    Q_OBJECT
  public:
    // Creates the labels and value box the query window fills when it hands an order to closing,
    // and logs the order in which lblValor and lblTotal report a change.
    QueryClosingStandIn() {
        auto* lay = new QVBoxLayout(this);
        for (const char* n :
             {"lblCodigo", "lblValor", "lblTotal", "lblMarca", "lblNome", "lblPlacas", "lblAno"}) {
            auto* l = new ChangeLabel(this);
            l->setObjectName(n);
            lay->addWidget(l);
        }
        auto* v = new QLineEdit(this);
        v->setObjectName("txtValor_0");
        lay->addWidget(v);
        connect(findChild<ChangeLabel*>("lblValor"), &ChangeLabel::changed, this,
                [this] { order << "lblValor"; });
        connect(findChild<ChangeLabel*>("lblTotal"), &ChangeLabel::changed, this,
                [this] { order << "lblTotal"; });
    }
    // Names of the two watched labels, one entry per changed signal, in arrival order.
    QStringList order;
};

class QueryInvoiceStandIn : public Form {
    Q_OBJECT
  public:
    // Holds only txtOS; btnItemAdd_Click is Q_INVOKABLE, so it can be called by name through Qt's
    // meta-object system, and it records the text txtOS holds at that moment.
    QueryInvoiceStandIn() {
        auto* t = new QLineEdit(this);
        t->setObjectName("txtOS");
    }
    Q_INVOKABLE void btnItemAdd_Click() { added << findChild<QLineEdit*>("txtOS")->text(); }
    // Static so it outlives each window instance; SetUp empties it for every test.
    static inline QStringList added;
};

class QueryReportStandIn : public Form {
    Q_OBJECT
  public:
    // Records ModoAbertura at construction, which is the mode the report window was opened in.
    QueryReportStandIn() { modes << ModoAbertura; }
    static inline QList<int> modes;
};

namespace {

class QueryFixture : public OrderWindowFixture {
  protected:
    void SetUp() override {
        // ASSERT_NO_FATAL_FAILURE ends SetUp if the helper failed fatally, so no rows are inserted
        // into a workshop that did not open.
        ASSERT_NO_FATAL_FAILURE(openWorkshop("3"));
        // Name-to-factory registrations: the query window opens forms by these names, so closing,
        // invoice and report get the test classes above.
        Forms::registerForm("frmOSAltera", [] { return new frmOSAltera; });
        Forms::registerForm("frmOSConsulta", [] { return new frmOSConsulta; });
        Forms::registerForm("frmOSFormaPagto", [] { return new QueryClosingStandIn; });
        Forms::registerForm("frmNota", [] { return new QueryInvoiceStandIn; });
        Forms::registerForm("frmRelatorio", [] { return new QueryReportStandIn; });
        // These static lists keep what earlier tests recorded, so they are emptied here.
        QueryInvoiceStandIn::added.clear();
        QueryReportStandIn::modes.clear();

        silva = insert("Clientes", {{"Nome", "JOÃO DA SILVA"}});
        // The percent sign in this name is what the wildcard search cases are checked against.
        maria = insert("Clientes", {{"Nome", "MARIA 100% PAGA"}});
        gol = insert("Veiculos", {{"CodCliente", silva},
                                  {"MarcaModelo", "VW GOL"},
                                  {"Ano", "2010"},
                                  {"Placas", "ABC1234"},
                                  {"Chassi", "9BWZZZ377VT004251"}});
        uno = insert("Veiculos", {{"CodCliente", maria},
                                  {"MarcaModelo", "FIAT UNO"},
                                  {"Ano", "2005"},
                                  {"Placas", "XYZ9876"}});
        filtro =
            insert("Pecas", {{"Nome", "FILTRO"}, {"PS", "P"}, {"UM", 0}, {"ValorVenda", 25.0}});
        // Order 1: open, with one item of each kind; stored value not their sum.
        os1 = order(silva, gol, true, "2024-03-05 17:40:00", QVariant(), 999.0);
        // The row click puts kinds P and A in lstPecas (2 × 25 + 10 = 60 in lblTotalP), Z in
        // lstServicos (5,50), counts X in lblTotalT (100) and sends K to lstMaterial with no
        // value, so lblValor shows 50 + 10 + 5,50 + 100 = 165,50.
        item(os1, filtro, 2, "FILTRO", 25, "P");
        item(os1, 0, 1, "AVULSO", 10, "A");
        item(os1, 0, 1, "LAVAGEM", 5.5, "Z");
        item(os1, 0, 1, "RETIFICA", 100, "X");
        item(os1, filtro, 3, "ESTOPA", 0, "K");
        // Order 2: closed, paid by cheques.
        os2 = order(maria, uno, false, "2024-03-06 08:00:00", "2024-03-07 10:15:00", 30.0);
        item(os2, 0, 1, "SERVICO", 30, "A");
        // Paid, with a cheque payment form: this is what enables btnPagtoInfo for os2 and opens
        // the report in ModoPagtoCheque.
        ASSERT_TRUE(
            BancoDados().exec("UPDATE OrdemServico SET Pago = 1, FormaPagto = ?, "
                              "DataPagto = '2024-03-07 00:00:00' WHERE Codigo = ?",
                              {"PARCELADO CHEQUE", os2}));
        // Order 3: open, consumables only.
        os3 = order(maria, uno, true, "2024-03-07 09:00:00", QVariant(), 0);
        // Its only item is of kind K, so closing refuses os3 as having no records.
        item(os3, filtro, 1, "ESTOPA", 0, "K");
    }

    // Every order gets the same KM, observation and mechanic and starts unpaid; open sets EmAberto
    // to 1 or 0, and a null out leaves DataOut empty.
    qint64 order(qint64 cli, qint64 vei, bool open, const char* in, const QVariant& out, double v) {
        return insert("OrdemServico", {{"CodCliente", cli},
                                       {"CodVeiculo", vei},
                                       {"DataIn", in},
                                       {"DataOut", out},
                                       {"KM", "1000"},
                                       {"Valor", v},
                                       {"EmAberto", open ? 1 : 0},
                                       {"Pago", 0},
                                       {"Observacao", "BARULHO NA SUSPENSAO"},
                                       {"Mecanico", "JOSE"}});
    }

    // Sets the two program-wide values the window reads when it opens, then waits until it is
    // active so key clicks reach it; EXPECT rather than ASSERT, since ASSERT works only in
    // functions returning void.
    frmOSConsulta* open(qint16 mode, qint32 record = 0) {
        ModoAbertura = mode;
        CodRegistro = record;
        auto* w = Forms::show<frmOSConsulta>();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    // ListView rows count from 1, and text(i) gives the order code shown first in row i.
    QStringList codes(QWidget* w) {
        QStringList out;
        auto* l = ctl<ListView>(w, "Lista");
        for (int i = 1; i <= l->count(); ++i) out << l->text(i);
        return out;
    }
    void clickRow(ListView* list, int index) {
        // The 1-based row becomes model row index - 1, and the click lands in the middle of that
        // row's first cell.
        const QRect r = list->visualRect(list->model()->index(index - 1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Picks the field by combo index, types the text and presses the search button; the
    // OrderQuery::Search constants serve as these indices.
    void search(QWidget* w, int field, const QString& t) {
        ctl<QComboBox>(w, "cboPesquisa")->setCurrentIndex(field);
        auto* box = ctl<QLineEdit>(w, "txtTexto");
        box->setText(t);
        ctl<QPushButton>(w, "btnPesquisar")->click();
    }

    TempProgramFolder home_;
    ScriptedDialogs boxes_;
    qint64 silva = 0, maria = 0, gol = 0, uno = 0, filtro = 0, os1 = 0, os2 = 0, os3 = 0;
};

using QueryWindow = QueryFixture;

TEST_F(QueryWindow, PlainOpeningListsOpenOrdersAndTheFilterRefills) {
    frmOSConsulta* w = open(ModoNormal);
    EXPECT_EQ(w->windowTitle(), "OFICINA TESTE - [Consulta O.S.]");
    EXPECT_FALSE(ctl<QPushButton>(w, "btnFechar")->isVisible());
    EXPECT_TRUE(ctl<QComboBox>(w, "cboOS")->isEnabled());
    // A plain opening lists open orders only, so the closed os2 is absent.
    EXPECT_EQ(codes(w), QStringList({PtBr::code(os1), PtBr::code(os3)}));
    auto* lista = ctl<ListView>(w, "Lista");
    EXPECT_EQ(lista->row(1), QStringList({PtBr::code(os1), "VW GOL", "2010", "ABC1234"}));
    EXPECT_EQ(lista->columnText(3), "Placas");

    auto* filter = ctl<QComboBox>(w, "cboOS");
    filter->setFocus();
    // Key_Down moves the filter from its first entry, and that alone refills the list.
    QTest::keyClick(filter, Qt::Key_Down);  // "Fechadas"
    EXPECT_EQ(codes(w), QStringList({PtBr::code(os2)}));
    QTest::keyClick(filter, Qt::Key_Down);  // "Todos"
    EXPECT_EQ(codes(w), QStringList({PtBr::code(os1), PtBr::code(os2), PtBr::code(os3)}));

    // A lower-case letter arrives upper-cased; Escape closes the window.
    auto* t = ctl<QLineEdit>(w, "txtTexto");
    t->setFocus();
    QTest::keyClicks(t, "gol");
    EXPECT_EQ(t->text(), "GOL");
    QTest::keyClick(t, Qt::Key_Escape);
    EXPECT_FALSE(Forms::isOpen("frmOSConsulta"));
}

TEST_F(QueryWindow, EverySearchFieldFindsOpenAndClosedOrders) {
    struct Case {
        int field;
        const char* text;
        QList<qint64*> expected;
    };
    // "0%" finding only maria's orders shows that a percent sign is matched as typed; the date
    // cases match the day whatever the time, and plates and chassis match on part of the value,
    // unlike the lookup.
    const Case cases[] = {
        {OrderQuery::SearchCode, "2", {&os2}},
        {OrderQuery::SearchClient, "SILVA", {&os1}},
        {OrderQuery::SearchClient, "JOAO", {&os1}},  // accents folded
        {OrderQuery::SearchClient, "100%", {&os2, &os3}},
        {OrderQuery::SearchClient, "0%", {&os2, &os3}},
        {OrderQuery::SearchClient, "_", {}},  // "_" is no wildcard
        {OrderQuery::SearchMakeModel, "UNO", {&os2, &os3}},
        {OrderQuery::SearchDateIn, "05/03/2024", {&os1}},  // opened at 17:40
        {OrderQuery::SearchDateOut, "07/03/2024", {&os2}},
        {OrderQuery::SearchPlates, "1234", {&os1}},
        {OrderQuery::SearchChassis, "377VT", {&os1}},
    };
    frmOSConsulta* w = open(ModoNormal);
    for (const Case& c : cases) {
        search(w, c.field, c.text);
        QStringList expected;
        for (qint64* e : c.expected) expected << PtBr::code(*e);
        EXPECT_EQ(codes(w), expected) << c.field << " " << c.text;
    }
    // No search, not even one that finds nothing, raises a message box.
    EXPECT_EQ(boxes_.count(), 0);
}

TEST_F(QueryWindow, ASearchWithoutResultEmptiesTheListsAndLabels) {
    frmOSConsulta* w = open(ModoNormal);
    auto* lista = ctl<ListView>(w, "Lista");
    clickRow(lista, 1);
    ASSERT_EQ(text(w, "lblCodigo"), PtBr::code(os1));
    // A text with no order, a SQL-looking text and an impossible date each give an empty result
    // without a message.
    for (const char* t : {"ABC", "4242", "1 OR 1=1", "31/02/2024"}) {
        // Only the date goes to SearchDateIn; the other texts are searched as codes.
        search(w, t == QString("31/02/2024") ? OrderQuery::SearchDateIn : OrderQuery::SearchCode,
               t);
        EXPECT_EQ(lista->count(), 0) << t;
        EXPECT_EQ(ctl<ListView>(w, "lstPecas")->count(), 0);
        for (const char* l : {"lblCodigo", "lblNome", "lblValor", "lblTotalP"})
            EXPECT_EQ(text(w, l), "") << l;
        EXPECT_EQ(text(w, "Rotulos_2"), "Código O.S.:");
        ctl<QPushButton>(w, "btnTodos")->click();
    }
    // An empty search text leaves the list as it is.
    search(w, OrderQuery::SearchCode, "");
    EXPECT_EQ(lista->count(), 2);
    EXPECT_EQ(boxes_.count(), 0);
}

TEST_F(QueryWindow, RowClickShowsTheOrderWithItemsByKindAndTheirSum) {
    frmOSConsulta* w = open(ModoNormal);
    auto* lista = ctl<ListView>(w, "Lista");
    clickRow(lista, 1);
    EXPECT_EQ(text(w, "lblCodigo"), PtBr::code(os1));
    EXPECT_EQ(text(w, "lblNome"), "JOÃO DA SILVA");
    // The client's code travels in the label's Tag property.
    EXPECT_EQ(ctl<QLabel>(w, "lblNome")->property("Tag").toString(), QString::number(silva));
    EXPECT_EQ(text(w, "lblDataIn"), "05/03/2024 17:40:00");
    EXPECT_EQ(text(w, "lblDataOut"), "");
    EXPECT_EQ(text(w, "lblOsAberta"), "SIM");
    EXPECT_EQ(text(w, "lblOsPaga"), "NÃO");
    EXPECT_EQ(text(w, "lblMecanico"), "JOSE");
    EXPECT_EQ(ctl<QLabel>(w, "lblPlacas")->toolTip(), "9BWZZZ377VT004251");
    EXPECT_EQ(ctl<QLabel>(w, "lblObs")->toolTip(), "BARULHO NA SUSPENSAO");
    auto* pecas = ctl<ListView>(w, "lstPecas");
    ASSERT_EQ(pecas->count(), 2);
    // Quantities as two digits and money with a decimal comma: 2 × 25,00 = 50,00.
    EXPECT_EQ(pecas->row(1),
              QStringList({PtBr::code(filtro), "P", "02", "FILTRO", "25,00", "50,00"}));
    EXPECT_EQ(ctl<ListView>(w, "lstServicos")->row(1),
              QStringList({"0000", "A", "01", "LAVAGEM", "5,50", "5,50"}));
    EXPECT_EQ(ctl<ListView>(w, "lstTercerizados")->text(1, 1), "A");
    EXPECT_EQ(ctl<ListView>(w, "lstMaterial")->row(1),
              QStringList({PtBr::code(filtro), "03", "ESTOPA"}));
    EXPECT_EQ(text(w, "lblValor"), "165,50");  // the items' sum, not the stored 999
    EXPECT_EQ(text(w, "lblTotalP"), "60,00");
    EXPECT_EQ(text(w, "lblTotalS"), "5,50");
    EXPECT_EQ(text(w, "lblTotalT"), "100,00");
    EXPECT_FALSE(ctl<QPushButton>(w, "btnPagtoInfo")->isEnabled());

    // The next order replaces every list; its payment form enables the button,
    // which opens the report window on this order's cheques.
    ctl<QComboBox>(w, "cboOS")->setCurrentIndex(2);
    w->cboOS_Click();
    clickRow(lista, 2);
    EXPECT_EQ(text(w, "lblDataOut"), "07/03/2024 10:15:00");
    EXPECT_EQ(text(w, "lblDataPg"), "07/03/2024");
    EXPECT_EQ(ctl<ListView>(w, "lstServicos")->count(), 0);
    EXPECT_EQ(ctl<ListView>(w, "lstMaterial")->count(), 0);
    auto* pagto = ctl<QPushButton>(w, "btnPagtoInfo");
    EXPECT_TRUE(pagto->isEnabled());
    pagto->click();
    // The report window saw ModoPagtoCheque, and CodRegistro holds os2.
    EXPECT_EQ(QueryReportStandIn::modes, QList<int>({ModoPagtoCheque}));
    EXPECT_EQ(CodRegistro, os2);
}

// LayoutOS is written before the window opens, so the window reads the one-list layout when it
// opens.
TEST_F(QueryWindow, OneListLayoutHidesTabsAndThePreviewButton) {
    ASSERT_TRUE(WriteIni("Config", "LayoutOS", "1"));
    frmOSConsulta* w = open(ModoNormal);
    auto* tabs = ctl<QTabWidget>(w, "tabItems");
    EXPECT_FALSE(tabs->isTabVisible(1));
    EXPECT_FALSE(tabs->isTabVisible(2));
    EXPECT_TRUE(tabs->isTabVisible(3));
    EXPECT_EQ(text(w, "Rotulos_14"), "T.A.");
    EXPECT_FALSE(ctl<QPushButton>(w, "btnPrevisualizar")->isVisible());
    clickRow(ctl<ListView>(w, "Lista"), 1);
    EXPECT_EQ(ctl<ListView>(w, "lstPecas")->count(), 5);  // every kind, "K" included
    EXPECT_EQ(text(w, "lblValor"), "165,50");
    EXPECT_EQ(text(w, "lblTotalT"), "10,00");  // the "A" line
}

TEST_F(QueryWindow, ClosingModeHandsTheShownOrderToClosing) {
    frmOSConsulta* w = open(ModoFechaOS);
    EXPECT_EQ(w->windowTitle(), "OFICINA TESTE - [Fecha O.S.]");
    EXPECT_FALSE(ctl<QComboBox>(w, "cboOS")->isEnabled());
    EXPECT_TRUE(ctl<QPushButton>(w, "btnFechar")->isVisible());
    auto* lista = ctl<ListView>(w, "Lista");

    // Nothing shown, or consumables only: the refusal.
    boxes_.answer(MsgResult::OK);
    // With no row shown yet, the close button is refused; the OK answer is queued first so the box
    // gets it.
    ctl<QPushButton>(w, "btnFechar")->click();
    EXPECT_EQ(boxes_.last().text,
              "Você não pode Fechar uma Ordem de Serviço sem registros Cadastrados");
    // In closing mode the list holds open orders only, so row 2 is os3.
    clickRow(lista, 2);
    ASSERT_EQ(text(w, "lblCodigo"), PtBr::code(os3));
    boxes_.answer(MsgResult::OK);
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(boxes_.last().text,
              "Você não pode Fechar uma Ordem de Serviço sem registros Cadastrados");
    EXPECT_FALSE(Forms::isOpen("frmOSFormaPagto"));

    // Enter on the row of an open order: the closing window gets its figures.
    clickRow(lista, 1);
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Return);
    auto* pagto = qobject_cast<QueryClosingStandIn*>(Forms::find("frmOSFormaPagto"));
    ASSERT_NE(pagto, nullptr);
    EXPECT_EQ(pagto->findChild<QLabel*>("lblCodigo")->text(), PtBr::code(os1));
    EXPECT_EQ(pagto->findChild<QLabel*>("lblValor")->text(), "165,50");
    EXPECT_EQ(pagto->findChild<QLabel*>("lblTotal")->text(), "165,50");
    EXPECT_EQ(pagto->findChild<QLineEdit*>("txtValor_0")->text(), "165,50");
    // The window's log proves lblValor changed before lblTotal, once each.
    EXPECT_EQ(pagto->order, QStringList({"lblValor", "lblTotal"}));
    EXPECT_EQ(pagto->findChild<QLabel*>("lblNome")->text(), "JOÃO DA SILVA");
    EXPECT_EQ(pagto->findChild<QLabel*>("lblNome")->property("Tag").toString(),
              QString::number(silva));
    EXPECT_EQ(pagto->findChild<QLabel*>("lblPlacas")->text(), "ABC1234");
    EXPECT_EQ(pagto->findChild<QLabel*>("lblAno")->text(), "2010");
    EXPECT_TRUE(Forms::isOpen("frmOSConsulta"));
    Forms::find("frmOSFormaPagto")->unload();
}

// No row is drawn selected before one is picked, so Enter, a double-click
// and "Fechar O.S." find no order; the first arrow key selects the first row
// and shows it, and Enter then hands that order to the closing.
TEST_F(QueryWindow, ClosingModeDrawsNoRowSelectedUntilOneIsPicked) {
    // Each pass opens a fresh window and tries Enter, or a direct call of the double-click
    // handler.
    for (const bool doubleClick : {false, true}) {
        SCOPED_TRACE(doubleClick);
        frmOSConsulta* w = open(ModoFechaOS);
        auto* lista = ctl<ListView>(w, "Lista");
        ASSERT_EQ(lista->count(), 2);
        // selectedIndex 0 means no row, as rows count from 1.
        EXPECT_EQ(lista->selectedIndex(), 0);
        EXPECT_EQ(text(w, "lblCodigo"), "");
        lista->setFocus();
        if (doubleClick)
            w->Lista_DblClick();
        else
            QTest::keyClick(lista, Qt::Key_Return);
        // The box texts are joined into the failure message to show what was asked.
        EXPECT_EQ(boxes_.count(), 0) << boxes_.texts().join('|').toStdString();
        EXPECT_FALSE(Forms::isOpen("frmOSFormaPagto"));

        QTest::keyClick(lista, Qt::Key_Down);
        ASSERT_EQ(lista->selectedIndex(), 1);
        EXPECT_EQ(text(w, "lblCodigo"), PtBr::code(os1));
        if (doubleClick)
            w->Lista_DblClick();
        else
            QTest::keyClick(lista, Qt::Key_Return);
        EXPECT_EQ(boxes_.count(), 0) << boxes_.texts().join('|').toStdString();
        ASSERT_TRUE(Forms::isOpen("frmOSFormaPagto"));
        EXPECT_EQ(Forms::find("frmOSFormaPagto")->findChild<QLabel*>("lblValor")->text(),
                  "165,50");
        Forms::find("frmOSFormaPagto")->unload();
        w->unload();
        // Runs the deferred deletions queued for the unloaded windows before the next pass opens
        // one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A refill keeps the order shown drawn selected when it is listed, and draws
// none when it is not: the row drawn selected is always the order the detail
// area shows.
TEST_F(QueryWindow, ARefillKeepsTheShownOrderSelectedOrNone) {
    frmOSConsulta* w = open(ModoNormal);
    auto* lista = ctl<ListView>(w, "Lista");
    auto* filter = ctl<QComboBox>(w, "cboOS");
    clickRow(lista, 2);
    ASSERT_EQ(text(w, "lblCodigo"), PtBr::code(os3));
    ctl<QPushButton>(w, "btnTodos")->click();
    EXPECT_EQ(lista->selectedIndex(), 2);
    filter->setCurrentIndex(1);  // "Fechadas": order 3 is not listed
    ctl<QPushButton>(w, "btnTodos")->click();
    ASSERT_EQ(codes(w), QStringList({PtBr::code(os2)}));
    EXPECT_EQ(lista->selectedIndex(), 0);
    // The details still show os3 though its row is no longer listed.
    EXPECT_EQ(text(w, "lblCodigo"), PtBr::code(os3));
    filter->setCurrentIndex(2);  // "Todos"
    ctl<QPushButton>(w, "btnTodos")->click();
    EXPECT_EQ(lista->selectedIndex(), 3);
    // An order deleted since it was listed: its click leaves the details and
    // the selection on the order shown.
    ASSERT_TRUE(BancoDados().exec("DELETE FROM OrdemServico WHERE Codigo = ?", {os1}));
    // os1 was deleted after it was listed, so its row is still there to click.
    clickRow(lista, 1);
    EXPECT_EQ(text(w, "lblCodigo"), PtBr::code(os3));
    EXPECT_EQ(lista->selectedIndex(), 3);
}

TEST_F(QueryWindow, ClosingRefusesAClosedOrderAndDetailsThatAreNoLongerTheStoredOnes) {
    frmOSConsulta* w = open(ModoFechaOS);
    auto* lista = ctl<ListView>(w, "Lista");
    auto* fechar = ctl<QPushButton>(w, "btnFechar");

    // A search also finds the closed order.
    search(w, OrderQuery::SearchCode, QString::number(os2));
    clickRow(lista, 1);
    boxes_.answer(MsgResult::OK);
    // Closing refuses os2 by its closed state and names its code.
    fechar->click();
    EXPECT_EQ(boxes_.last().text, "A Ordem de Serviço " + PtBr::code(os2) + " já está fechada");
    EXPECT_FALSE(Forms::isOpen("frmOSFormaPagto"));

    const QString stale =
        "A Ordem de Serviço mostrada foi alterada ou excluída. Selecione-a novamente na lista";
    // An item added since the order was shown.
    ctl<QPushButton>(w, "btnTodos")->click();
    clickRow(lista, 1);
    // The item changes the stored order after it was shown, so closing the shown details is
    // refused.
    item(os1, 0, 1, "EXTRA", 7, "A");
    boxes_.answer(MsgResult::OK);
    fechar->click();
    EXPECT_EQ(boxes_.last().text, stale);
    // Shown again: accepted.
    clickRow(lista, 2);
    // Clicking away and back shows os1 again with the new item: 165,50 + 7,00 = 172,50.
    clickRow(lista, 1);
    fechar->click();
    ASSERT_TRUE(Forms::isOpen("frmOSFormaPagto"));
    EXPECT_EQ(Forms::find("frmOSFormaPagto")->findChild<QLabel*>("lblValor")->text(), "172,50");
    Forms::find("frmOSFormaPagto")->unload();

    // The order deleted meanwhile: its row's click changes nothing, the
    // selection stays on the row of the order shown, and Enter acts on that
    // order (consumables only: refused), never on the deleted one.
    clickRow(lista, 2);
    // Row 2, os3, was just clicked and shown; deleting os1 now leaves its row listed but gone from
    // the file.
    ASSERT_TRUE(BancoDados().exec("DELETE FROM OrdemServico WHERE Codigo = ?", {os1}));
    clickRow(lista, 1);
    EXPECT_EQ(text(w, "lblCodigo"), PtBr::code(os3));
    EXPECT_EQ(lista->selectedIndex(), 2);
    boxes_.answer(MsgResult::OK);
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(boxes_.last().text,
              "Você não pode Fechar uma Ordem de Serviço sem registros Cadastrados");
    EXPECT_FALSE(Forms::isOpen("frmOSFormaPagto"));
    // Every queued answer was used, so each expected box did appear.
    EXPECT_TRUE(boxes_.allAnswered());
}

TEST_F(QueryWindow, SingleOrderViewShowsTheOrderAsItsRowClickDoes) {
    // What a click on the order's row shows...
    frmOSConsulta* w = open(ModoNormal);
    clickRow(ctl<ListView>(w, "Lista"), 1);
    ASSERT_EQ(text(w, "lblCodigo"), PtBr::code(os1));
    const char* const lists[] = {"lstPecas", "lstServicos", "lstTercerizados", "lstMaterial"};
    const char* const labels[] = {"lblValor", "lblTotalP", "lblTotalS", "lblTotalT",
                                  "lblMecanico", "lblDataIn", "lblNome", "lblObs"};
    // Rows and label texts from the row click, kept to compare with the single-order view after
    // this window is unloaded.
    QMap<QString, QVector<QStringList>> rows;
    for (const char* l : lists)
        for (int i = 1; i <= ctl<ListView>(w, l)->count(); ++i)
            rows[l].push_back(ctl<ListView>(w, l)->row(i));
    QMap<QString, QString> shown;
    for (const char* l : labels) shown[l] = text(w, l);
    w->unload();

    // ...an order opened on its own (from a cash-book row, a receivable, a
    // cheque) shows too: items by kind, their totals, the mechanic.
    w = open(ModoVerOS, static_cast<qint32>(os1));
    // Opened in ModoVerOS with CodRegistro set to os1, the title carries that order's code.
    EXPECT_EQ(w->windowTitle(), "OFICINA TESTE - [Consulta O.S. " + PtBr::code(os1) + "]");
    for (const char* c :
         {"cboOS", "btnPesquisar", "btnTodos", "cboPesquisa", "Lista", "btnOSAdd", "btnOSAltera"})
        EXPECT_FALSE(ctl<QWidget>(w, c)->isEnabled()) << c;
    // The order list stays empty and its controls disabled, as this view shows only the given
    // order.
    EXPECT_EQ(ctl<ListView>(w, "Lista")->count(), 0);
    for (const char* l : lists) {
        QVector<QStringList> got;
        for (int i = 1; i <= ctl<ListView>(w, l)->count(); ++i)
            got.push_back(ctl<ListView>(w, l)->row(i));
        EXPECT_EQ(got, rows[l]) << l;
    }
    for (const char* l : labels) EXPECT_EQ(text(w, l), shown[l]) << l;
    EXPECT_EQ(ctl<ListView>(w, "lstPecas")->count(), 2);
    EXPECT_EQ(text(w, "lblTotalS"), "5,50");
    EXPECT_EQ(text(w, "lblMecanico"), "JOSE");
    EXPECT_EQ(ctl<QLabel>(w, "lblPlacas")->toolTip(), "9BWZZZ377VT004251");

    // A second opening only brings the window forward.
    open(ModoVerOS, static_cast<qint32>(os2));
    // The returned pointer is ignored; w is still the first window, which keeps showing os1.
    EXPECT_EQ(text(w, "lblCodigo"), PtBr::code(os1));
}

TEST_F(QueryWindow, PicksHandTheOrderToTheAlterationAndInvoiceWindows) {
    // Mode 7: the alteration window shows the order at once; the query closes.
    frmOSConsulta* w = open(ModoBuscaOSAltera);
    auto* lista = ctl<ListView>(w, "Lista");
    // Row 2 of the open orders is os3.
    lista->setSelectedIndex(2);
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_FALSE(Forms::isOpen("frmOSConsulta"));
    auto* alt = Forms::find<frmOSAltera>();
    ASSERT_NE(alt, nullptr);
    EXPECT_EQ(alt->findChild<QLineEdit*>("txtCodOS")->text(), PtBr::code(os3));
    EXPECT_EQ(alt->findChild<QLabel*>("lblNome")->text(), "MARIA 100% PAGA");
    EXPECT_EQ(alt->findChild<ListView*>("lstMaterial")->count(), 1);
    EXPECT_EQ(ModoAbertura, ModoBuscaOSAltera);

    // The alter button does the same with the order shown.
    alt->unload();
    // The query window closed, so this opens a new one in plain mode.
    w = open(ModoNormal);
    clickRow(ctl<ListView>(w, "Lista"), 1);
    ctl<QPushButton>(w, "btnOSAltera")->click();
    EXPECT_FALSE(Forms::isOpen("frmOSConsulta"));
    alt = Forms::find<frmOSAltera>();
    ASSERT_NE(alt, nullptr);
    // The alteration window shows os1's total as the items' sum, as the query does.
    EXPECT_EQ(alt->findChild<QLabel*>("lblTotal")->text(), "165,50");

    // Mode 40: each pick goes to the invoice; the query stays open.
    w = open(ModoBuscaOSNota);
    lista = ctl<ListView>(w, "Lista");
    lista->setFocus();
    // Rows 1 and 2 in turn, os1 then os3, each put in the invoice's txtOS and added.
    lista->setSelectedIndex(1);
    QTest::keyClick(lista, Qt::Key_Return);
    lista->setSelectedIndex(2);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(QueryInvoiceStandIn::added, QStringList({PtBr::code(os1), PtBr::code(os3)}));
    EXPECT_TRUE(Forms::isOpen("frmOSConsulta"));
    EXPECT_EQ(boxes_.count(), 0);
}

// Room a framed label leaves for its text: its contents less the indent it
// keeps on the aligned side (half an "x" when the indent is not set).
int textRoom(const QLabel* l) {
    // With a frame and no indent set, an "x" advance of 7 gives an indent of 7 / 2 = 3, so a
    // contents width of 200 and a margin of 2 leave 200 - 4 - 3 = 193.
    const int indent = l->indent() >= 0 ? l->indent()
                       : l->frameWidth() > 0
                           ? l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2
                           : 0;
    return l->contentsRect().width() - 2 * l->margin() - indent;
}

TEST_F(QueryWindow, LongEverydayDetailsShowWholeAndEveryTabFitsAtTheNormalSize) {
    const QString nome = "MARIA APARECIDA DOS SANTOS OLIVEIRA LIMA";
    ASSERT_EQ(nome.size(), 40);
    const QString obs =
        "CLIENTE RELATA BARULHO NA SUSPENSÃO DIANTEIRA AO PASSAR EM LOMBADAS E BURACOS, "
        "VOLANTE PUXANDO PARA A DIREITA EM FRENAGENS FORTES, LUZ DO ÓLEO ACENDENDO EM "
        "MARCHA LENTA; VERIFICAR TAMBÉM O AR CONDICIONADO QUE NÃO GELA DIREITO NO CALOR";
    ASSERT_TRUE(BancoDados().exec("UPDATE Clientes SET Nome = ? WHERE Codigo = ?", {nome, maria}));
    ASSERT_TRUE(BancoDados().exec(
        "UPDATE Veiculos SET MarcaModelo = ?, Ano = ?, Placas = ? WHERE Codigo = ?",
        {"CHEVROLET CORSA CLASSIC SEDAN LIFE 1.0", "2010/2011", "ABC1D23", uno}));
    ASSERT_TRUE(BancoDados().exec(
        "UPDATE OrdemServico SET Observacao = ?, KM = ?, Mecanico = ?, FormaPagto = ? "
        "WHERE Codigo = ?",
        {obs, "1234567", "JOSÉ CARLOS DA SILVA PEREIRA", "PAGAMENTO PERSONALIZADO 3X", os2}));
    // Adds 123456,78 to os2's 30,00, which shows as 123.486,78 with a dot between thousands.
    item(os2, 0, 1, "MOTOR COMPLETO", 123456.78, "P");

    const char* const labels[] = {
        "lblCodigo",  "lblNome",    "lblMarca",    "lblPlacas",   "lblAno",    "lblDataIn",
        "lblDataOut", "lblKm",      "lblValor",    "lblOsAberta", "lblOsPaga", "lblObs",
        "lblDataPg",  "lblFormaPg", "lblMecanico", "lblTotalP",   "lblTotalS", "lblTotalT"};
    // The same checks under layout 3 and layout 1, each written before its window opens.
    for (const char* layout : {"3", "1"}) {
        SCOPED_TRACE(layout);
        ASSERT_TRUE(WriteIni("Config", "LayoutOS", layout));
        frmOSConsulta* w = open(ModoNormal);
        search(w, 0, QString::number(os2));
        clickRow(ctl<ListView>(w, "Lista"), 1);
        // Lets pending layout and resize events run before sizes are measured.
        QCoreApplication::processEvents();
        ASSERT_EQ(text(w, "lblNome"), nome);
        EXPECT_EQ(text(w, "lblDataOut"), "07/03/2024 10:15:00");
        EXPECT_EQ(text(w, "lblValor"), "123.486,78");

        for (const char* name : labels) {
            auto* l = ctl<QLabel>(w, name);
            ASSERT_TRUE(l->isVisible()) << name;
            if (l->wordWrap()) {
                // A wrapped label shows every line, and its tooltip holds it all.
                EXPECT_LE(l->heightForWidth(l->width()), l->height()) << name;
                EXPECT_EQ(l->toolTip(), l->text()) << name;
            } else {
                // An unwrapped label's text fits in textRoom, the width left after margin and
                // indent.
                EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), textRoom(l))
                    << name << ": " << l->text().toStdString();
            }
            EXPECT_TRUE(w->rect().contains(QRect(l->mapTo(w, QPoint()), l->size()))) << name;
        }
        EXPECT_GT(ctl<QLabel>(w, "lblObs")->fontMetrics().horizontalAdvance(obs),
                  ctl<QLabel>(w, "lblObs")->width());  // the case of a wrap is really met

        // Every shown tab whole inside the bar, with no scroll arrows.
        auto* tabs = ctl<QTabWidget>(w, "tabItems");
        QTabBar* bar = tabs->tabBar();
        int shown = 0;
        for (int t = 0; t < bar->count(); ++t) {
            if (!bar->isTabVisible(t)) continue;
            ++shown;
            EXPECT_TRUE(bar->rect().contains(bar->tabRect(t))) << t;
            EXPECT_GE(bar->tabRect(t).width(),
                      bar->fontMetrics().horizontalAdvance(bar->tabText(t)))
                << t;
        }
        EXPECT_EQ(shown, QString(layout) == "3" ? 4 : 2);
        // The tab bar's scroll arrows are tool buttons among its children; none is visible, so no
        // tab is scrolled out of sight.
        for (const QToolButton* arrow : bar->findChildren<QToolButton*>())
            EXPECT_FALSE(arrow->isVisible());
        EXPECT_TRUE(w->rect().contains(QRect(bar->mapTo(w, QPoint()), bar->size())));

        // All windows are discarded and deleted, so the next layout opens a new window that reads
        // the new setting.
        Forms::discardAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(QueryWindow, PrintAsksFirstAndPrintsTheLayoutOfTheSetting) {
    QList<QPair<int, int>> printed;
    // The print call is replaced by a recorder of the layout and destination each print asks for.
    frmOSConsulta::setPrinter([&](frmOSConsulta&, int layout, int destino) {
        printed.append({layout, destino});
    });
    frmOSConsulta* w = open(ModoNormal);
    ctl<QPushButton>(w, "btnOSPrint")->click();  // nothing shown: nothing asked
    EXPECT_EQ(boxes_.count(), 0);
    clickRow(ctl<ListView>(w, "Lista"), 1);
    // No declines the confirmation, and nothing is printed.
    boxes_.answer(MsgResult::No);
    ctl<QPushButton>(w, "btnOSPrint")->click();
    EXPECT_EQ(boxes_.last().text, "Confirma impressão da Ordem de Serviço Nº " + PtBr::code(os1));
    EXPECT_TRUE(printed.isEmpty());
    boxes_.answer(MsgResult::Yes);
    ctl<QPushButton>(w, "btnOSPrint")->click();
    ctl<QPushButton>(w, "btnPrevisualizar")->click();
    ASSERT_TRUE(WriteIni("Config", "LayoutOS", "X"));
    boxes_.answer(MsgResult::Yes);
    ctl<QPushButton>(w, "btnOSPrint")->click();
    // Two recorded calls, both with layout 3, in the order they were made.
    EXPECT_EQ(printed, (QList<QPair<int, int>>{{3, 4}, {3, 5}}));
    // Cleared because the recorder captures printed by reference, and printed ends with this test.
    frmOSConsulta::setPrinter(nullptr);
}

TEST_F(QueryWindow, OrderListSortsByTheClickedHeaderAndItemListsKeepTheStoredOrder) {
    frmOSConsulta* w = open(ModoNormal);
    auto* lista = ctl<ListView>(w, "Lista");
    // Clicks 5 pixels into the header section of column col, at half the header's height.
    const auto clickHeader = [](ListView* l, int col) {
        QHeaderView* h = l->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(col) + 5, h->height() / 2));
    };
    const auto codes = [&] {
        QStringList c;
        for (int i = 1; i <= lista->count(); ++i) c << lista->text(i);
        return c;
    };
    ASSERT_EQ(codes(), QStringList({PtBr::code(os1), PtBr::code(os3)}));
    // "Placas" ascending, a second click descending, then "Ano" ascending.
    clickHeader(lista, 3);
    // ABC1234 sorts before XYZ9876, so ascending plates keep os1 first.
    EXPECT_EQ(codes(), QStringList({PtBr::code(os1), PtBr::code(os3)}));
    clickHeader(lista, 3);
    EXPECT_EQ(codes(), QStringList({PtBr::code(os3), PtBr::code(os1)}));
    clickHeader(lista, 2);
    EXPECT_EQ(codes(), QStringList({PtBr::code(os3), PtBr::code(os1)}));  // 2005, 2010
    clickHeader(lista, 2);
    EXPECT_EQ(codes(), QStringList({PtBr::code(os1), PtBr::code(os3)}));

    // The item rows stay as stored: the printed order reads them in this order.
    clickRow(lista, 1);
    auto* pecas = ctl<ListView>(w, "lstPecas");
    ASSERT_EQ(pecas->count(), 2);
    // A header click on the item list leaves FILTRO before AVULSO; sorted by name, AVULSO would
    // come first.
    clickHeader(pecas, 0);
    EXPECT_EQ(pecas->text(1, 3), "FILTRO");
    EXPECT_EQ(pecas->text(2, 3), "AVULSO");
}

}  // namespace

#include "OrderQueryTest.moc"
