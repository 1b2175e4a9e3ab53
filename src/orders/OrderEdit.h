#pragma once
// Changing a stored service order: reading it for the alteration window,
// adding, removing and editing an item together with the order's value,
// saving the header fields, moving the order to another client and deleting
// it with its items. Each change is whole: a change that touches two rows
// runs in one transaction, so an item is never stored without the order's
// new value (or the other way round).
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>

class Database;

namespace OrderEdit {

// The order as the alteration window shows it (vehicle, client, header).
struct Ordem {
    qint64 codVeiculo = 0;
    QString marcaModelo, ano, placas, combustivel, cor;
    QString km, observacao;
    qint64 codCliente = 0;
    QString nome, fone1, celular;
    double valor = 0;
    QString dataPagto;  // "dd/mm/yyyy", "" when none
    QString formaPagto;
    bool pago = false;
    bool emAberto = false;
    QString descricao, mecanico;
};
// nullopt when no order has that code, or its client or vehicle is missing.
std::optional<Ordem> LeOrdem(Database& db, qint64 codigo);
bool OrdemExiste(Database& db, qint64 codigo);

// An item as its list row holds it, in numbers.
struct Item {
    qint64 codPeca = 0;  // 0 for a hand-typed line
    double quantidade = 0;
    QString descricao;
    double valorUnit = 0;  // to the cent
    QString psa;           // kind letter stored
};
// Longest description an item keeps (OSPecas.Descricao).
int DescricaoMax(Database& db);

// Adds the item to the order and sets the order's Valor, together. Returns
// the new item's Codigo, or -1 with nothing written (no such order, a
// description too long for its column, a failed write).
qint64 AdicionaItem(Database& db, qint64 codOS, const Item& item, double valorOrdem);
// Deletes the item and sets the order's Valor, together. False with nothing
// changed when the write failed.
bool RemoveItem(Database& db, qint64 codOS, qint64 codItem, double valorOrdem);

enum class Resultado { Ok, NaoLocalizado, ClienteNaoLocalizado, Recusado, Falhou };

// Rewrites the stored item and the order's Valor, together. An empty
// `item.psa` keeps the kind letter the item was stored with. NaoLocalizado
// when no item has that Codigo; Recusado when the description does not fit.
Resultado AlteraItem(Database& db, qint64 codOS, qint64 codItem, const Item& item,
                     double valorOrdem);

// The header fields of the alteration window, as typed.
struct Cabecalho {
    QString km, observacao;
    bool emAberto = false;
    bool pago = false;
    QString dataPagto;  // "dd/mm/yyyy" or ""
    QString formaPagto, descricao, mecanico;
};
// Which header field is too long for its column (its column name: "KM",
// "Observacao", "FormaPagto", "Descricao", "Mecanico") and that column's size;
// an empty name when all fit.
struct Excesso {
    QString coluna;
    int tamanho = 0;
    bool ok() const { return coluna.isEmpty(); }
};
Excesso ConfereCabecalho(Database& db, const Cabecalho& c);
// Writes KM, Observacao, EmAberto, Pago, DataPagto, FormaPagto, Descricao and
// Mecanico (empty texts as Null); never the client, vehicle, dates of entry
// and exit or the value. Recusado when a text does not fit or the payment
// date is not a date.
Resultado SalvaCabecalho(Database& db, qint64 codOS, const Cabecalho& c);

// Moves the order to a registered client.
Resultado TrocaCliente(Database& db, qint64 codOS, qint64 codCliente);

// Deletes the order and all its items, together. Deleting a code that names
// no order deletes nothing and succeeds.
bool ExcluiOrdem(Database& db, qint64 codOS);

}  // namespace OrderEdit
