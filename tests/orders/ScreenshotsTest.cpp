// Pictures of the order windows as the operator sees them, with an order that
// has items of every kind, in both item layouts, for a person to look at.
// Made on request:
//   VELUTRA_PICTURES=1 test_orders --gtest_filter='*Screenshots*'
// The PNGs go to $SHOTS_DIR (default /tmp/shots-reg).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "orders/frmOSAbre.h"
#include "orders/frmOSAltera.h"
#include "orders/frmOSConsulta.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "support/NewDataFile.h"
#include "support/OperatorSteps.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"
#include "support/Shots.h"

namespace {

// Every picture goes through Shots::save with /tmp/shots-reg as the folder passed in.
void save(QWidget* w, const QString& file) {
    Shots::save(w, file, QStringLiteral("/tmp/shots-reg"));
}

// Every tab of the window's item tab control that the layout shows.
void saveTabs(Form* w, const QString& stem) {
    // The tab widget must exist in both layouts, since both are pictured through it.
    auto* tabs = w->findChild<QTabWidget*>("tabItems");
    ASSERT_NE(tabs, nullptr);
    for (int t = 0; t < tabs->count(); ++t) {
        // Hidden tabs are skipped but keep their index in the file name, so a layout showing tabs
        // 0 and 2 writes stem-tab0.png and stem-tab2.png.
        if (!tabs->isTabVisible(t)) continue;
        tabs->setCurrentIndex(t);
        save(w, QStringLiteral("%1-tab%2.png").arg(stem).arg(t));
    }
}

class OrderScreenshots : public ::testing::Test {
  protected:
    // The data for every picture: a client with phones and a second client, a vehicle, four parts,
    // one mechanic name and one open, unpaid order. Its seven lines are one of each kind, P, P, A,
    // S, Z, X and K, mixing part-based lines with typed ones (part 0).
    void SetUp() override {
        ASSERT_TRUE(openNewDataFile(home, QStringLiteral("Oficina Teste")));
        Database& db = BancoDados();
        // An apostrophe and accented letters in the name show how the windows display them.
        const qint64 ana = db.insert("Clientes", {{"Nome", "ANA MARIA D'ÁVILA SOUZA"},
                                                  {"Fone1", "(81) 3222-1111"},
                                                  {"Celular", "(81) 9999-0000"}});
        db.insert("Clientes", {{"Nome", "BRUNO LIMA"}});
        gol = db.insert("Veiculos", {{"CodCliente", ana},
                                     {"MarcaModelo", "VW GOL 1.0 TREND"},
                                     {"Ano", "2010/2011"},
                                     {"Cor", "PRATA"},
                                     {"Placas", "ABC1234"},
                                     {"Combustivel", "FLEX"},
                                     {"Chassi", "9BWZZZ377VT004251"}});
        // Each part gets its kind ("P" or "S"), a unit-of-measure number and a sale value.
        // ESTOPA's value is 0, so a zero-priced line also appears.
        filtro = part("FILTRO DE ÓLEO", "P", 0, 25.9);
        oleo = part("ÓLEO 5W30 SINTÉTICO", "P", 2, 32.5);
        alinha = part("ALINHAMENTO E BALANCEAMENTO", "S", 0, 80);
        estopa = part("ESTOPA", "P", 1, 0);
        // The mechanic name stored in the order is also offered as a combo entry.
        db.insert("Combos", {{"Codigo", ListaMecanicos}, {"Texto", "JOSÉ"}});
        os = db.insert("OrdemServico", {{"CodCliente", ana},
                                        {"CodVeiculo", gol},
                                        {"DataIn", "2024-03-05 17:40:00"},
                                        {"KM", "123456"},
                                        {"Observacao", "BARULHO NA SUSPENSÃO DIANTEIRA"},
                                        {"Valor", 1423.4},
                                        {"EmAberto", 1},
                                        {"Pago", 0},
                                        {"Descricao", "TROCA DE ÓLEO E REVISÃO DOS FREIOS"},
                                        {"Mecanico", "JOSÉ"}});
        item(filtro, 1, "FILTRO DE ÓLEO", 25.9, "P");
        item(oleo, 3.5, "ÓLEO 5W30 SINTÉTICO", 32.5, "P");
        item(0, 2, "PASTILHA DE FREIO DIANTEIRA (JOGO)", 150, "A");
        item(alinha, 1, "ALINHAMENTO E BALANCEAMENTO", 80, "S");
        item(0, 1, "REVISÃO DOS FREIOS", 120, "Z");
        item(0, 1, "RETÍFICA DO DISCO DE FREIO (TORNEARIA)", 795.35, "X");
        item(estopa, 0.25, "ESTOPA", 0, "K");
    }
    void TearDown() override {
        Forms::discardAll();
        // Discarded windows are deleted later. Posting the deferred deletes destroys them before
        // the program values are reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetProgramValues();
    }
    // Every part is stored with stock control off.
    qint64 part(const QString& nome, const QString& ps, int um, double venda) {
        return BancoDados().insert("Pecas", {{"Nome", nome},
                                             {"MarcaModelo", "GERAL"},
                                             {"PS", ps},
                                             {"UM", um},
                                             {"ValorVenda", venda},
                                             {"ControlaEstoque", 0}});
    }
    // Lines always belong to the fixture's order, so os must be set before this is called.
    void item(qint64 peca, double q, const QString& d, double unit, const QString& psa) {
        BancoDados().insert("OSPecas", {{"CodOS", os},
                                        {"CodPeca", peca},
                                        {"Quantidade", q},
                                        {"Descricao", d},
                                        {"ValorUnit", unit},
                                        {"PSA", psa}});
    }
    // The layout and the customisation setting are written before showFromMenu, so the window
    // opened there reads them.
    template <class T>
    T* show(const QString& layout, qint16 mode = ModoNormal) {
        EXPECT_TRUE(WriteIni("Config", "LayoutOS", layout));
        EXPECT_TRUE(WriteIni("Config", "Personalizacao", "1-1"));
        return showFromMenu<T>(mode);
    }
    // A member of the same name hides the free function, so the global one is called with :: after
    // the control is found by name.
    static void typeAndLeave(Form* w, const char* name, const QString& text) {
        ::typeAndLeave(w->findChild<QWidget*>(name), text);
    }
    // One item through the opening window's entry strip.
    static void addItem(Form* w, const QString& code, const QString& qty, const QString& desc,
                        const QString& value) {
        // An empty code leaves a typed line. The description and value are then filled in by hand
        // instead of from the part.
        if (!code.isEmpty()) typeAndLeave(w, "txtCodPeca", code);
        typeAndLeave(w, "txtQuantidade", qty);
        if (!desc.isEmpty()) {
            auto* d = w->findChild<QComboBox*>("txtDescricao");
            d->setFocus(Qt::OtherFocusReason);
            // Selecting all first makes the typed keys replace any text already in the description
            // box.
            d->lineEdit()->selectAll();
            QTest::keyClicks(d, desc);
        }
        if (!value.isEmpty()) typeAndLeave(w, "txtValor", value);
        // The line is added by clicking the entry strip's add button, as the operator would.
        QTest::mouseClick(w->findChild<QPushButton*>("btnItemAdd"), Qt::LeftButton);
    }

    TempProgramFolder home;
    ScriptedDialogs boxes;
    qint64 gol = 0, filtro = 0, oleo = 0, alinha = 0, estopa = 0, os = 0;
};

TEST_F(OrderScreenshots, OpeningWindowInBothLayouts) {
    MAKES_PICTURES_ON_REQUEST();
    // Both layouts are pictured in one test, each with a fresh window shown through the fixture.
    for (const QString layout : {"1", "3"}) {
        auto* w = show<frmOSAbre>(layout);
        ASSERT_NE(w, nullptr);
        typeAndLeave(w, "txtCodVeiculo", QString::number(gol));
        typeAndLeave(w, "txtKm", "123456");
        auto* tabs = w->findChild<QTabWidget*>("tabItems");
        tabs->setCurrentIndex(0);
        addItem(w, QString::number(filtro), "1", "", "");
        addItem(w, QString::number(oleo), "3,5", "", "");
        addItem(w, "", "2", "PASTILHA DE FREIO DIANTEIRA", "150");
        // In the tabbed layout the service lines go on the second tab. The X and K lines are only
        // added there, on the third and fourth tabs.
        if (layout == "3") tabs->setCurrentIndex(1);
        addItem(w, QString::number(alinha), "1", "", "");
        addItem(w, "", "1", "REVISAO DOS FREIOS", "120");
        if (layout == "3") {
            tabs->setCurrentIndex(2);
            addItem(w, "", "1", "RETIFICA DO DISCO DE FREIO", "795,35");
            tabs->setCurrentIndex(3);
            addItem(w, QString::number(estopa), "0,25", "", "");
        }
        saveTabs(w, "frmOSAbre-layout" + layout);
        // The window is discarded and deleted before the next layout is shown, so the next one is
        // built anew.
        Forms::discardAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(OrderScreenshots, AlterationWindowInBothLayouts) {
    MAKES_PICTURES_ON_REQUEST();
    for (const QString layout : {"1", "3"}) {
        auto* w = show<frmOSAltera>(layout);
        ASSERT_NE(w, nullptr);
        // Only the order's code is typed into the alteration window before its tabs are pictured.
        w->findChild<QLineEdit*>("txtCodOS")->setText(QString::number(os));
        saveTabs(w, "frmOSAltera-layout" + layout);
        Forms::discardAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(OrderScreenshots, QueryWindowInBothLayoutsAndForOneOrder) {
    MAKES_PICTURES_ON_REQUEST();
    // Long everyday details: a forty-letter name, a closed and paid order and
    // an observation longer than a line.
    Database& db = BancoDados();
    // These updates make the order closed and paid, with long names and a long observation, so the
    // query window shows how it fits long text.
    ASSERT_TRUE(db.exec("UPDATE Clientes SET Nome = ? WHERE Nome = ?",
                        {"MARIA APARECIDA DOS SANTOS OLIVEIRA LIMA", "ANA MARIA D'ÁVILA SOUZA"}));
    ASSERT_TRUE(db.exec("UPDATE Veiculos SET MarcaModelo = ? WHERE Codigo = ?",
                        {"CHEVROLET CORSA CLASSIC SEDAN LIFE 1.0", gol}));
    ASSERT_TRUE(
        db.exec("UPDATE OrdemServico SET DataOut = ?, Pago = 1, DataPagto = ?, FormaPagto = ?, "
                "Observacao = ? WHERE Codigo = ?",
                {"2024-03-06 10:15:00", "2024-03-06 00:00:00", "PAGAMENTO PERSONALIZADO 3X",
                 "BARULHO NA SUSPENSÃO DIANTEIRA AO PASSAR EM LOMBADAS, VOLANTE PUXANDO PARA A "
                 "DIREITA EM FRENAGENS FORTES; VERIFICAR TAMBÉM O AR CONDICIONADO",
                 os}));
    for (const QString layout : {"1", "3"}) {
        auto* w = show<frmOSConsulta>(layout);
        ASSERT_NE(w, nullptr);
        auto* lista = w->findChild<ListView*>("Lista");
        ASSERT_GT(lista->count(), 0);
        // The first row is selected and its click handler called directly, so the window's detail
        // shows that order before the pictures.
        lista->setSelectedIndex(1);
        w->Lista_ItemClick(1);
        saveTabs(w, "frmOSConsulta-layout" + layout);
        Forms::discardAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // CodRegistro carries the order's code to the query window opened in ModoVerOS.
    CodRegistro = static_cast<qint32>(os);
    auto* w = show<frmOSConsulta>("3", ModoVerOS);
    ASSERT_NE(w, nullptr);
    // A single picture of the whole window, with no per-tab pictures.
    save(w, "frmOSConsulta-ModoVerOS.png");
}

}  // namespace
