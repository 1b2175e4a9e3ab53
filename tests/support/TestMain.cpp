// The main of every test program: a QApplication on the offscreen platform,
// Program::end replaced so that no test quits the run, then GoogleTest.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "platform/Program.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Program::setEndHandler([] {});  // tests assert Program::endRequests()
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
