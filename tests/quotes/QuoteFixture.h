#pragma once
// What the quote tests share: a program folder with a real data file, a few
// clients and parts, the scripted boxes, and the steps an operator takes in
// a window (type and leave a field, click a button, enter an item line).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Form.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "support/SampleRecords.h"
#include "support/NewDataFile.h"
#include "support/OperatorSteps.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

class QuoteFixture : public ::testing::Test, protected WindowSteps<Form> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(openNewDataFile(home, QStringLiteral("OFICINA TESTE")));
        ArquivoLogo = home.file("dados/logo.bmp");
        ASSERT_TRUE(EnsureConfigDefaults());
        ASSERT_TRUE(WriteIni("Config", "LayoutOS", "1"));
        Database& db = BancoDados();
        ana = db.insert("Clientes", {{"Nome", "ANA SOUZA"}, {"Fone1", "(13) 3222-1111"}});
        filtro = part("FILTRO DE OLEO", "P", 0, 25.9, "FLT-77");
        oleo = part("OLEO 5W30", "P", 2, 32.5, QVariant());
        alinhamento = part("ALINHAMENTO", "S", 0, 80, QVariant());
    }
    void TearDown() override {
        Forms::discardAll();
        flushClosed();
        resetProgramValues();
    }

    qint64 part(const QString& nome, const QString& ps, int um, double venda,
                const QVariant& externo) {
        return insertSalePart(BancoDados(), nome, ps, um, venda, externo);
    }

    template <class T>
    T* open(qint16 mode = ModoNormal) {
        T* f = showFromMenu<T>(mode);
        if (f) w = f;
        return f;
    }

    // One item line: code (looked up when left), quantity, description,
    // unit value, then "Adicionar".
    void addItem(const QString& code, const QString& qty, const QString& desc,
                 const QString& value) {
        if (!code.isEmpty()) typeAndLeave("txtCodPeca", code);
        typeAndLeave("txtQuantidade", qty);
        if (!desc.isEmpty()) typeIn("txtDescricao", desc);
        if (!value.isEmpty()) typeAndLeave("txtValor", value);
        click("btnItemAdd");
    }

    TempProgramFolder home;
    ScriptedDialogs boxes;
    qint64 ana = 0, filtro = 0, oleo = 0, alinhamento = 0;
};
