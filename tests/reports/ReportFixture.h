/*
 * Base fixture for the report tests. SetUp opens a fresh data file, and TearDown closes every form
 * and resets program values. The helpers insert parts, stock ledger rows, clients, vehicles and
 * service orders in the columns the reports read, and most return the value of the insert so that
 * tests can link rows and compare printed codes.
 */
#pragma once
// What the report tests share: a program folder with a real data file and a
// few rows written the way the program writes them.
#include <gtest/gtest.h>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/PtBr.h"
#include "shell/StartUp.h"
#include "support/NewDataFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

class ReportFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(startOnNewDataFile());
    }
    void TearDown() override {
        Forms::discardAll();
        resetProgramValues();
    }
    Database& db() { return BancoDados(); }

    // ps is the part-or-service flag stored in PS. Stock-controlled parts store -1 and others
    // store 0, and minimum is a QVariant so that a test can leave it null.
    qint64 part(const QString& name, const QString& ps, int unit, QVariant minimum, bool stock,
                const QString& application = QString(), double cost = 0, double price = 0) {
        return db().insert("Pecas", {{"Nome", name},
                                     {"MarcaModelo", application},
                                     {"PS", ps},
                                     {"UM", unit},
                                     {"ValorCusto", cost},
                                     {"ValorVenda", price},
                                     {"EstoqueMinimo", minimum},
                                     {"ControlaEstoque", stock ? -1 : 0}});
    }
    // Every stock row has the same date and equal entry and balance, so several rows for one part
    // differ only in their insertion order.
    void stockRow(qint64 part, double balance) {
        db().insert("Estoque", {{"CodPeca", part},
                                {"Data", "2024-01-02 00:00:00"},
                                {"Descricao", "ENTRADA INICIAL"},
                                {"Entrada", balance},
                                {"Estoque", balance}});
    }
    // An empty birth date is stored as null rather than as an empty string.
    qint64 client(const QString& name, const QString& born = QString()) {
        return db().insert("Clientes", {{"Nome", name},
                                        {"DataNascimento", born.isEmpty() ? QVariant() : born}});
    }
    qint64 vehicle(qint64 owner, const QString& model) {
        return db().insert("Veiculos", {{"CodCliente", owner}, {"MarcaModelo", model}});
    }
    qint64 order(qint64 client, qint64 vehicle, const QString& opened) {
        return db().insert("OrdemServico",
                           {{"CodCliente", client}, {"CodVeiculo", vehicle}, {"DataIn", opened}});
    }

    TempProgramFolder folder_;
    // Scripted answers for message boxes: tests queue answers with answer() and read the shown
    // texts with texts() and last().
    ScriptedDialogs boxes_;
};
