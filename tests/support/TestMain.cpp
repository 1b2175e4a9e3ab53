// The main of every test program: a QApplication on the offscreen platform,
// Program::end replaced so that no test quits the run, then GoogleTest.
// Started again by a kill trial, the program runs that trial's action instead.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "platform/Program.h"
#include "support/KillTrial.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const int status = KillTrial::childMain(); status >= 0) return status;
    Program::setEndHandler([] {});  // tests assert Program::endRequests()
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
