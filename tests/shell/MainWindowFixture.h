#pragma once
// The main window on a 1366 x 768 screen, loaded over a fresh data file with
// one administrator logged in: the base of the tests that open windows from
// its menus and look at where and how they stand.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "shell/frmMDI.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

// The settings file with its defaults and a data file holding only the
// operators' table in `home`, with the administrator CHEFE (code 1) logged
// in: all the main window needs to load. Call it inside
// ASSERT_NO_FATAL_FAILURE.
inline void startWithChiefLoggedIn(const TempProgramFolder& home) {
    ArquivoConfig = home.file("config.ini");
    ASSERT_TRUE(EnsureConfigDefaults());
    NomeEmpresa = QStringLiteral("Oficina Teste");
    Database& db = BancoDados();
    ASSERT_TRUE(db.create(home.file("dados/dados.db"))) << db.lastError().toStdString();
    ASSERT_TRUE(CreateSenhaTable(db));
    ASSERT_TRUE(db.exec("INSERT INTO Senha (Codigo, Nome, Senha, Admin) VALUES (?, ?, ?, ?)",
                        {1, "CHEFE", "x", 1}));
    CodOperador = 1;
}

class MainWindowFixture : public ::testing::Test {
  protected:
    // `setting` = `value` is written into the settings' Config section before
    // the main window loads (the layout or customisation under test).
    void loadMainWindow(const char* setting, const char* value) {
        resetProgramValues();
        ASSERT_NO_FATAL_FAILURE(startWithChiefLoggedIn(home));
        ASSERT_TRUE(WriteIni("Config", setting, value));
        boxes.setLenient(true);  // a window may greet with a notice
        window = std::make_unique<frmMDI>();
        window->MDIForm_Load();
        // The whole 1366 x 768 screen less a window manager's title bar (the
        // test platform's own screen is smaller than that).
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
