#pragma once
// The stored quotes (Orcamento) and their items (OrcaPecas): saving a new
// quote with its items, reading one with its items, the list and its
// searches, the item changes of the alteration window with the quote's value,
// the header save and the deletion. Every multi-row write is whole: a quote
// is never left with only some of its items, nor an item without the quote's
// new value.
//
// Amounts are whole cents here; the data file keeps them as REAL rounded to
// the cent.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <optional>
#include <vector>

#include "orders/OrderQuery.h"
#include "platform/TextTable.h"

class Database;

namespace Quotes {

// The widest texts the columns take.
inline constexpr int MaxMarcaModelo = 200;
inline constexpr int MaxAno = 9;
inline constexpr int MaxNomeCliente = 250;
inline constexpr int MaxFone = 25;
inline constexpr int MaxObservacoes = 250;
inline constexpr int MaxDescricao = 200;

// One item to write.
struct Item {
    qint64 codPeca = 0;  // 0 for a hand-typed line
    double quantidade = 0;
    QString descricao;
    qint64 valorUnitCents = 0;
    QString psa;  // "P", "S" or "A"
};

// The header of a quote as the windows hold it. Texts that are empty are
// stored as Null; codCliente is Null when it holds no number.
struct Header {
    QDate data;
    QString marcaModelo;
    QString ano;
    QVariant codCliente;  // qint64, or Null
    QString nomeCliente;
    QString fone;
    QString observacoes;
    qint64 valorCents = 0;
};

// The item of one six-column list row (LinhaItem); nullopt when its quantity
// or unit value does not read as a number.
std::optional<Item> itemFromRow(const QStringList& cells);
// Every row of a list's rows; nullopt (with *badRow set when given) at the
// first row that cannot be read.
std::optional<std::vector<Item>> itemsFromRows(const QVector<QStringList>& rows,
                                               QStringList* badRow = nullptr);
// The sum of the line totals (column 5) of the rows, in cents.
qint64 sumOfRows(const QVector<QStringList>& rows);

struct Result {
    qint64 codigo = -1;  // the new quote number; -1 when nothing was written
    QString error;       // the data file's reason when the save failed
    bool ok() const { return codigo > 0; }
};
// Writes the Orcamento row and one OrcaPecas row per item, in order, all or
// nothing.
Result saveNewQuote(Database& db, const Header& header, const std::vector<Item>& items);

// A stored quote, as the query and alteration windows show it.
struct Quote {
    qint64 codigo = 0;
    QString data;  // "dd/mm/yyyy", "" when none
    QString marcaModelo, ano;
    QVariant codCliente;  // Null when none
    QString nomeCliente, fone, observacoes;
    qint64 valorCents = 0;
};
std::optional<Quote> readQuote(Database& db, qint64 codigo);
bool quoteExists(Database& db, qint64 codigo);

// One stored item with the unit of its part (0 when no part has its code).
struct StoredItem {
    qint64 codigo = 0;  // OrcaPecas.Codigo
    qint64 codPeca = 0;
    QVariant quantidade;
    QString descricao;
    qint64 valorUnitCents = 0;
    QString psa;
    int unidade = 0;
    // The six texts of its list row.
    QStringList row() const;
};
// The quote's items in the order they were stored; one query, the units
// joined in.
QVector<StoredItem> items(Database& db, qint64 codOrca);

// ---- the quote list and its searches ---------------------------------------
// A statement of the list with its bound values, of the same kind as the
// order list's.
using Consulta = OrderQuery::Query;
// Search fields, by position in the search drop-down.
inline constexpr int PesquisaCodigo = 0;
inline constexpr int PesquisaNome = 1;
inline constexpr int PesquisaMarcaModelo = 2;
inline constexpr int PesquisaFone = 3;
// Every quote, by number.
Consulta sqlAll();
// The search; nullopt when the text cannot match anything in that field (a
// code that is not a whole number): no statement runs. The text searches find
// the text anywhere, case and accents ignored, "%" and "_" matching only
// themselves.
std::optional<Consulta> sqlSearch(int field, const QString& text);
// The rows of the quote list: code "0000", date "dd/mm/yyyy", make/model,
// year, client name. One query.
TextTable listRows(Database& db, const Consulta& consulta, bool* ok = nullptr);

// ---- a registered client's name and phone ----------------------------------
struct Client {
    qint64 codigo = 0;
    QString nome, fone1;
};
std::optional<Client> client(Database& db, qint64 codigo);

// ---- changes of the alteration window ---------------------------------------
// Adds the item to the quote and sets the quote's Valor, together. The new
// item's Codigo, or -1 with nothing written (no such quote, a failed write).
qint64 addItem(Database& db, qint64 codOrca, const Item& item, qint64 valorCents);
// Deletes the item and sets the quote's Valor, together. False with nothing
// changed when the write failed. A quote number that names no quote only
// deletes the item.
bool removeItem(Database& db, qint64 codOrca, qint64 codItem, qint64 valorCents);
// Rewrites the header (Data, MarcaModelo, Ano, CodCliente, NomeCliente, Fone,
// Observacoes, Valor); false when the write failed.
bool saveHeader(Database& db, qint64 codigo, const Header& header);
// Deletes the quote and its items, together.
bool deleteQuote(Database& db, qint64 codigo);

}  // namespace Quotes
