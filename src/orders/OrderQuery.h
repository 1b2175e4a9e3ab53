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

struct Query {
    QString sql;
    QVariantList params;
};

// The open/closed filter of the full list, by position in its drop-down.
inline constexpr int FilterOpen = 0;
inline constexpr int FilterClosed = 1;
inline constexpr int FilterAll = 2;

// Search fields, by position in the search drop-down.
inline constexpr int SearchCode = 0;
inline constexpr int SearchClient = 1;
inline constexpr int SearchMakeModel = 2;
inline constexpr int SearchDateIn = 3;
inline constexpr int SearchDateOut = 4;
inline constexpr int SearchPlates = 5;
inline constexpr int SearchChassis = 6;

// Every order (with its vehicle and client) that passes the filter, by code.
Query allQuery(int filtro);
// The statement of a search; open and closed orders are both found. nullopt
// when the text cannot match anything in that field (a code that is not a
// whole number): the window then shows an empty result. Text fields match the
// text anywhere, case and accents ignored, "%" and "_" matching themselves;
// dates match the whole typed day.
std::optional<Query> searchQuery(int posicao, const QString& texto);
// The rows of the order list: code "0000", make/model, year, plates. One
// query; *ok false when it failed.
TextTable listRows(Database& db, const Query& consulta, bool* ok = nullptr);

// One order as the query window's detail area shows it.
struct Detail {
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
std::optional<Detail> loadDetail(Database& db, qint64 codigo);

// The payment breakdown an order's payment form opens (the query window's
// "Pagamento" button): 24 cheques, 25 booklet, 36 custom plan (the
// ModoPagto* opening modes); 0 when the form has none (cash, the client's
// account). Every breakdown lists all the payments of the order.
int breakdownMode(const QString& formaPagto);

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

    QString quantityText() const;  // by the part's unit
    double lineTotal() const;      // quantity x unit value, to the cent
};
// The order's items in the order they were stored.
QVector<Item> items(Database& db, qint64 codOS);

// What the order's stored items add up to, in cents, each line as
// Item::lineTotal gives it: without the consumables, as the tab layout's
// lists and every closing count them, and with them, as the one-list layout
// counts every row it lists. A window's total is the order as it stands when
// it is either. ok is false when the items could not be read.
struct ItemTotals {
    bool ok = false;
    qint64 charged = 0;   // consumables left out
    qint64 everyRow = 0;  // consumables in
    // The total a window of the layout (Items::isTabLayout) shows for these
    // items: the one-list layout counts the consumables, the tabs leave them
    // out.
    qint64 inLayout(bool tabLayout) const { return tabLayout ? charged : everyRow; }
    bool shows(qint64 total, bool tabLayout) const { return ok && total == inLayout(tabLayout); }
};
ItemTotals itemTotals(Database& db, qint64 codOS);

}  // namespace OrderQuery
