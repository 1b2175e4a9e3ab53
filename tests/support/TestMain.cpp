// The main of every test program: a QApplication on the offscreen platform,
// Program::end replaced so that no test quits the run, the machine's printers
// hidden, then GoogleTest. Started again by a kill trial, the program runs
// that trial's action instead.
//
// With the printers hidden every test sees a machine with no printer, whatever
// this machine has: a window that prints on the system printer without a
// recorder of its test in the printer's place is told "Nenhuma impressora
// instalada." and prints nothing, as on a machine without one, and no test
// sends a job to a real printer or waits on CUPS. Only the tests of the
// printer surface itself print, on a private queue they start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "platform/Program.h"
#include "platform/SystemPrinter.h"
#include "support/KillTrial.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SystemPrinter::setMachinePrintersHidden(true);
    if (const int status = KillTrial::childMain(); status >= 0) return status;
    Program::setEndHandler([] {});  // tests assert Program::endRequests()
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
