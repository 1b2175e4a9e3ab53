/*
 * Checks that Program takes its folder from the temporary folder made by TempProgramFolder and
 * joins relative paths onto it. It also checks that end() only counts a request under test.
 */
#include <gtest/gtest.h>

#include "platform/Program.h"
#include "support/TempProgramFolder.h"

TEST(Program, FolderFollowsVelutraHome) {
    TempProgramFolder home;
    EXPECT_EQ(Program::folder(), QDir(home.path()).absolutePath());
    EXPECT_EQ(Program::path("dados/logo.bmp"), Program::folder() + "/dados/logo.bmp");
    // Backslashes become slashes and the leading separator is dropped, so both spellings join to
    // the same path.
    EXPECT_EQ(Program::path("\\dados\\bg800.bmp"), Program::folder() + "/dados/bg800.bmp");
}

TEST(Program, EndIsRecordedNotExecutedInTests) {
    // Reset first so that ends requested earlier in the same process do not change the count.
    Program::resetEndRequests();
    Program::end();
    EXPECT_EQ(Program::endRequests(), 1);
}
