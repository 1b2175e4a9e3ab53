#pragma once
// Reading service orders: the statements of the order list and of its
// searches, the header of one order with its vehicle and client, and an
// order's items with the unit of measure of each part (one query for all the
// items, never one per item).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <optional>

#include "platform/TextTable.h"

class Database;

namespace OrderQuery {

struct Consulta {
    QString sql;
    QVariantList valores;
};

// The open/closed filter of the full list, by position in its drop-down.
inline constexpr int FiltroAbertas = 0;
inline constexpr int FiltroFechadas = 1;
inline constexpr int FiltroTodos = 2;

// Search fields, by position in the search drop-down.
inline constexpr int PesquisaCodigo = 0;
inline constexpr int PesquisaCliente = 1;
inline constexpr int PesquisaMarcaModelo = 2;
inline constexpr int PesquisaDataEntrada = 3;
inline constexpr int PesquisaDataSaida = 4;
inline constexpr int PesquisaPlacas = 5;
inline constexpr int PesquisaChassi = 6;

// Every order (with its vehicle and client) that passes the filter, by code.
Consulta SqlTodos(int filtro);
// The statement of a search; open and closed orders are both found. nullopt
// when the text cannot match anything in that field (a code that is not a
// whole number): the window then shows an empty result. Text fields match the
// text anywhere, case and accents ignored, "%" and "_" matching themselves;
// dates match the whole typed day.
std::optional<Consulta> SqlPesquisa(int posicao, const QString& texto);
// The rows of the order list: code "0000", make/model, year, plates. One
// query; *ok false when it failed.
TextTable LinhasLista(Database& db, const Consulta& consulta, bool* ok = nullptr);

// One order as the query window's detail area shows it.
struct Detalhe {
    qint64 codigo = 0;
    QString marcaModelo, placas, ano, nome;
    qint64 codCliente = 0;
    QString dataIn;    // "dd/mm/yyyy hh:mm:ss", "" when none
    QString dataOut;   // idem
    double valor = 0;  // stored value, to the cent
    QString km;
    bool emAberto = false;
    bool pago = false;
    QString observacao;
    QString dataPagto;  // "dd/mm/yyyy"
    QString formaPagto;
    QString descricao;
    QString mecanico;
    QString chassi;
};
// The order with its vehicle and client; nullopt when the order, its vehicle
// or its client does not exist.
std::optional<Detalhe> LeDetalhe(Database& db, qint64 codigo);

// One stored item (OSPecas) with the unit of its part.
struct Item {
    qint64 codigo = 0;  // OSPecas.Codigo
    qint64 codPeca = 0;
    QVariant quantidade;  // as stored (may be Null)
    double valorUnit = 0;
    QString descricao;
    bool descricaoNula = false;
    QString psa;
    bool psaNulo = false;
    int unidade = 0;  // Pecas.UM; 0 (UNIDADE) when no part has that code

    QString quantidadeTexto() const;  // by the part's unit
    double totalLinha() const;        // quantity x unit value, to the cent
};
// The order's items in the order they were stored.
QVector<Item> Itens(Database& db, qint64 codOS);

}  // namespace OrderQuery
