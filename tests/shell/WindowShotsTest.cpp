// Pictures of windows in the main window on a 1366 x 768 screen, for a person
// to look at. Not run by CI:
//   test_shell --gtest_also_run_disabled_tests --gtest_filter='*WindowShots*'
// The PNGs go to $SHOTS_DIR (default /tmp/shots-shell).
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Forms.h"
#include "shell/frmMDI.h"
#include "support/ScriptedDialogs.h"
#include "support/Shots.h"
#include "support/TempProgramFolder.h"

namespace {

class WindowShots : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProgramValues();
        ArquivoConfig = home.file("config.ini");
        ASSERT_TRUE(EnsureConfigDefaults());
        ASSERT_TRUE(WriteIni("Config", "Personalizacao", "2-2"));
        NomeEmpresa = QStringLiteral("Oficina Teste");
        Database& db = BancoDados();
        ASSERT_TRUE(db.create(home.file("dados/dados.db"))) << db.lastError().toStdString();
        ASSERT_TRUE(CreateSenhaTable(db));
        ASSERT_TRUE(db.exec("INSERT INTO Senha (Codigo, Nome, Senha, Admin) VALUES (?, ?, ?, ?)",
                            {1, "CHEFE", "x", 1}));
        CodOperador = 1;
        boxes.setLenient(true);
        window = std::make_unique<frmMDI>();
        window->MDIForm_Load();
        window->setWindowState(Qt::WindowNoState);
        window->setGeometry(0, 0, 1366, 740);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        Forms::discardAll();
        window.reset();
        resetProgramValues();
    }
    TempProgramFolder home;
    ScriptedDialogs boxes;
    std::unique_ptr<frmMDI> window;
};

}  // namespace

TEST_F(WindowShots, DISABLED_TheInvoiceWindowAndTheOrderWindowsAt1366x768) {
    const struct {
        const char* item;
        const char* file;
    } shots[] = {
        {"itmOSImprimirNota", "mdi-invoice.png"},
        {"itmOSAbrir", "mdi-order-open.png"},
        {"itmOSOrcaConsulta", "mdi-quote-query.png"},
        {"itmOSConsultar", "mdi-order-query.png"},
        {"itmCadaVeiculos", "mdi-vehicles.png"},
    };
    for (const auto& s : shots) {
        Forms::discardAll();
        QCoreApplication::processEvents();
        window->item(s.item)->trigger();
        QCoreApplication::processEvents();
        Shots::save(window.get(), s.file, QStringLiteral("/tmp/shots-shell"));
    }
}
