#pragma once
// What the order window tests share: a program folder with a real data file
// made by the schema creation, and a window's controls found by name.
#include <gtest/gtest.h>

#include <QLabel>
#include <QString>
#include <QWidget>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "support/NewDataFile.h"

class OrderWindowFixture : public ::testing::Test {
  protected:
    // A fresh data file, the test workshop's name and the order layout
    // `layoutOS` ("1" one list, "3" tabbed items).
    static void openWorkshop(const char* layoutOS) {
        ASSERT_TRUE(startOnNewDataFile());
        ASSERT_TRUE(WriteIni("Config", "LayoutOS", layoutOS));
    }

    template <class T>
    T* ctl(QWidget* w, const char* name) {
        auto* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString text(QWidget* w, const char* name) { return ctl<QLabel>(w, name)->text(); }
};
