#pragma once
// What the closing tests share: a program folder with a real data file made by
// the schema creation, a client with a credit limit and a vehicle, three parts
// (one stock-controlled with ten in stock) and one open order whose items add
// up to 185,00; and the rows of a table as texts, for exact comparisons.
#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <ostream>
#include <utility>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "ledgers/StockLedger.h"
#include "orders/OrderWindowFixture.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/PtBr.h"
#include "support/CounterSteps.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

class ClosingFixture : public OrderWindowFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openWorkshop("1"));
        silva = insert("Clientes", {{"Nome", "TRANSPORTES ALFA"}, {"LimiteCredito", 500.0}});
        maria = insert("Clientes", {{"Nome", "MARIA SOUZA"}, {"LimiteCredito", 1000.0}});
        gol = insert("Veiculos", {{"CodCliente", silva},
                                  {"MarcaModelo", "VW GOL"},
                                  {"Ano", "2010"},
                                  {"Placas", "ABC1234"}});
        filtro = insert("Pecas", {{"Nome", "FILTRO"},
                                  {"PS", "P"},
                                  {"UM", 0},
                                  {"ValorVenda", 25.0},
                                  {"ControlaEstoque", -1}});
        addOpeningStock(db(), filtro, 10, QDate(2024, 1, 2));
        oleo = insert("Pecas", {{"Nome", "OLEO"}, {"PS", "P"}, {"UM", 2}, {"ControlaEstoque", 0}});
        servico = insert("Pecas", {{"Nome", "ALINHAMENTO"}, {"PS", "S"}, {"UM", 0}});
        os = order(silva, gol);
        item(os, filtro, 2, "FILTRO", 25, "P");
        item(os, filtro, 3, "FILTRO", 25, "P");
        item(os, oleo, 1, "OLEO", 10, "P");
        item(os, servico, 1, "ALINHAMENTO", 40, "S");
        item(os, 0, 1, "AVULSO", 10, "A");
        item(os, filtro, 1, "ESTOPA", 0, "K");
    }

    qint64 order(qint64 client, qint64 vehicle) {
        return insert("OrdemServico", {{"CodCliente", client},
                                       {"CodVeiculo", vehicle},
                                       {"DataIn", "2024-03-05 17:40:00"},
                                       {"KM", "1000"},
                                       {"Valor", 185.0},
                                       {"EmAberto", 1},
                                       {"Pago", 0}});
    }

    // Every row of `columns` of `table` in Codigo order, the cells joined by
    // "|" (Null as "NULL", reals to the cent, dates as stored).
    QStringList rows(const char* table, const char* columns, const QString& where = QString()) {
        QString sql =
            QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(columns), QLatin1String(table));
        if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
        sql += QStringLiteral(" ORDER BY Codigo");
        return CounterSteps::tableRows(db(), sql, CounterSteps::Reals::ToTheCent);
    }
    // Everything a closing may write, for all-or-nothing checks.
    QStringList everything() {
        QStringList all;
        for (const char* t : {"Caixa", "Cheques", "ContasReceber", "Fiados", "ContaFiado",
                              "Estoque", "OrdemServico"})
            all << rows(t, "*");
        return all;
    }

    static QString day(const QDate& d) { return PtBr::toDbDate(d); }
    static QString today() { return day(QDate::currentDate()); }

    TempProgramFolder home_;
    ScriptedDialogs boxes_;
    qint64 silva = 0, maria = 0, gol = 0, filtro = 0, oleo = 0, servico = 0, os = 0;
};
