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
#include "shell/MainWindowFixture.h"
#include "shell/frmMDI.h"
#include "support/ScriptedDialogs.h"
#include "support/Shots.h"
#include "support/TempProgramFolder.h"

namespace {

class WindowShots : public MainWindowFixture {
  protected:
    void SetUp() override { loadMainWindow("Personalizacao", "2-2"); }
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
