#pragma once
// The generated ten-year workshop opened in the real main window at the
// screen's size, for the tests that take pictures of it (made on request: they
// skip unless VELUTRA_PICTURES=1 and WORKSHOP_DB names a workshop made by
// ./scripts/bench.sh or by velutra_bench --generate-only).
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <memory>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Forms.h"
#include "shell/StartUp.h"
#include "shell/frmMDI.h"
#include "support/ScriptedDialogs.h"
#include "support/Shots.h"
#include "support/TempProgramFolder.h"

class TenYearWorkshop : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString source = qEnvironmentVariable("WORKSHOP_DB");
        if (source.isEmpty()) GTEST_SKIP() << "WORKSHOP_DB names no generated workshop";
        ASSERT_TRUE(QFile::copy(source, folder_.file("dados/dados.db")));
        resetProgramValues();
        StartUp::setConfigPath();
        StartUp::readValues(0);
        ASSERT_TRUE(StartUp::openDataFile().ok);
        NomeEmpresa = QStringLiteral("OFICINA DEZ ANOS");
        CodOperador = 1;
        ASSERT_TRUE(WriteIni("Config", "ExibeAviso", "N"));
        boxes_.setPermissive(true);
        main_ = std::make_unique<frmMDI>();
        main_->MDIForm_Load();
        main_->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        main_->show();
        QTest::qWait(200);
    }
    void TearDown() override {
        Forms::discardAll();
        main_.reset();
        resetProgramValues();
    }
    // The whole screen, as the operator sees it, into SHOTS_DIR or `fallback`.
    void shotInto(const QString& name, const QString& fallback) {
        QTest::qWait(300);
        const QString dir = Shots::dir(fallback);
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/" + name));
    }

    TempProgramFolder folder_;
    ScriptedDialogs boxes_;
    std::unique_ptr<frmMDI> main_;
};
