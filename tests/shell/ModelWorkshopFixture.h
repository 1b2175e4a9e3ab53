#pragma once
// What the tests of the shell's windows that need no data file share: fresh
// program values with the model workshop's name on the boxes, a program
// folder of the test's own, the scripted boxes, and every window closed at
// the end.
#include <gtest/gtest.h>

#include "common/Modulo.h"
#include "platform/Forms.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

class ModelWorkshopFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProgramValues();
        NomeEmpresa = QStringLiteral("Oficina Modelo");
    }
    void TearDown() override {
        Forms::discardAll();
        resetProgramValues();
    }

    TempProgramFolder home_;
    ScriptedDialogs boxes_;
};
