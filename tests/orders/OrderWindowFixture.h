#pragma once
// What the order window tests share: a program folder with a real data file
// made by the schema creation, and a window's controls found by name.
#include <gtest/gtest.h>

#include <QLabel>
#include <QString>
#include <QWidget>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Forms.h"
#include "support/NewDataFile.h"
#include "support/SampleRecords.h"

class OrderWindowFixture : public ::testing::Test {
  protected:
    // A fresh data file, the test workshop's name and the order layout
    // `layoutOS` ("1" one list, "3" tabbed items).
    static void openWorkshop(const char* layoutOS) {
        ASSERT_TRUE(startOnNewDataFile());
        ASSERT_TRUE(WriteIni("Config", "LayoutOS", layoutOS));
    }

    void TearDown() override {
        Forms::discardAll();
        resetProgramValues();
    }

    static Database& db() { return BancoDados(); }
    static qint64 insert(const char* table,
                         std::initializer_list<std::pair<const char*, QVariant>> v) {
        return insertRow(table, v);
    }
    // An item line of order `os`: part (0 for a typed line), quantity,
    // description, unit value and kind ("P", "S", "A", "Z", "X", "K"); its code.
    static qint64 item(qint64 os, qint64 peca, double q, const QString& d, double u,
                       const char* psa) {
        return insert("OSPecas", {{"CodOS", os},
                           {"CodPeca", peca},
                           {"Quantidade", q},
                           {"Descricao", d},
                           {"ValorUnit", u},
                           {"PSA", psa}});
    }

    template <class T>
    T* ctl(QWidget* w, const char* name) {
        auto* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString text(QWidget* w, const char* name) { return ctl<QLabel>(w, name)->text(); }
};
