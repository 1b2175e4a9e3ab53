#pragma once
// Records the order, quote and lookup tests find by code, plate, chassis or
// external code, written straight into a data file.
#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

#include "common/Funcoes.h"
#include "platform/Database.h"

// Adds a row to a table of the program's data file; its new Codigo (a
// failure fails the test with the database's reason).
inline qint64 insertRow(const char* table,
                        std::initializer_list<std::pair<const char*, QVariant>> values) {
    Database::Values row;
    for (const auto& [k, x] : values) row.push_back({QString::fromLatin1(k), x});
    const qint64 c = BancoDados().insert(QString::fromLatin1(table), row);
    EXPECT_GT(c, 0) << BancoDados().lastError().toStdString();
    return c;
}

// A part or service sold without stock control: its name, "P" or "S", unit,
// sale price and external code (Null for none).
inline qint64 insertSalePart(Database& db, const QString& nome, const QString& ps,
                             const QVariant& um, double venda, const QVariant& externo) {
    return db.insert("Pecas", {{"Nome", nome},
                               {"PS", ps},
                               {"UM", um},
                               {"ValorVenda", venda},
                               {"ControlaEstoque", 0},
                               {"CodExterno", externo}});
}

// The silver VW GOL of `owner`, plate ABC1234, with a full chassis number and
// its notes (Null for none).
inline qint64 insertGol(Database& db, qint64 owner, const QVariant& notes = QVariant()) {
    return db.insert("Veiculos", {{"CodCliente", owner},
                                  {"MarcaModelo", "VW GOL"},
                                  {"Ano", "2010/2011"},
                                  {"Cor", "PRATA"},
                                  {"Placas", "ABC1234"},
                                  {"Combustivel", "FLEX"},
                                  {"Observacoes", notes},
                                  {"Chassi", "9BWZZZ377VT004251"}});
}

// Two clients and three vehicles to look up: ANA SOUZA's GOL (insertGol),
// BRUNO LIMA's FIAT UNO, whose chassis is digits only (as a code it finds
// nothing, then as a chassis it finds the vehicle), and a vehicle whose owner
// is gone.
struct LookupVehicles {
    qint64 ana = 0, bruno = 0, gol = 0, uno = 0, orphan = 0;
};
inline LookupVehicles insertLookupVehicles(Database& db, const QVariant& golNotes = QVariant()) {
    LookupVehicles v;
    v.ana = db.insert(
        "Clientes",
        {{"Nome", "ANA SOUZA"}, {"Fone1", "(13) 3222-1111"}, {"Celular", "(13) 9999-0000"}});
    v.bruno = db.insert("Clientes", {{"Nome", "BRUNO LIMA"}});
    v.gol = insertGol(db, v.ana, golNotes);
    v.uno = db.insert("Veiculos", {{"CodCliente", v.bruno},
                                   {"MarcaModelo", "FIAT UNO"},
                                   {"Placas", "XYZ9876"},
                                   {"Chassi", "778899"}});
    v.orphan = db.insert("Veiculos",
                         {{"CodCliente", 999}, {"MarcaModelo", "SEM DONO"}, {"Placas", "ORF0001"}});
    return v;
}
