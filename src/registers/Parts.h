#pragma once
// The rules of the parts and services register that are not about widgets:
// the field checks, saving a part with its first stock row, altering, deleting
// (refused while orders, quotes or entry notes still name the part), reading a
// part with its current stock, and the statements of the searches.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <optional>

#include "platform/TextTable.h"
#include "registers/RegisterCommon.h"

class Database;

namespace Parts {

// The units of measure in the order of Pecas.UM (0 UNIDADE ... 4 PACOTE).
QStringList units();

// A part as the register's fields hold it: texts as typed.
struct Fields {
    QString nome;
    QString marcaModelo;
    bool servico = false;  // "S" when true, "P" otherwise
    int unidade = 0;       // position in units()
    QString custo;         // "1.234,56"
    QString venda;
    bool controlaEstoque = true;  // the stock switch "Sim"
    QString estoqueMinimo;        // read only with the switch on
    QString estoqueAtual;         // read only at an insertion with the switch on
    QString codExterno;
    QString icms;
    QString classFiscal;
};

// The field a check refused, for the window to focus.
enum class Field {
    None,
    Name,
    Make,
    Cost,
    Price,
    MinimumStock,
    CurrentStock,
    ExternalCode,
    Icms,
    FiscalClass
};
using Refusal = Registers::Refusal<Field>;

// Longest texts the fields take.
inline constexpr int MaxName = 50;      // typed
inline constexpr int NameColumn = 200;  // stored
inline constexpr int MaxMake = 200;
inline constexpr int MaxExternalCode = 20;
inline constexpr int MaxFiscalClass = 13;     // typed
inline constexpr int FiscalClassColumn = 20;  // stored
inline constexpr int MaxValue = 10;  // the value and quantity fields

// The checks of a save, in the register's order; the first that fails is
// returned. `inclusao` adds the check of the opening stock.
Refusal check(const Fields& p, bool inclusao);

// Adds the part and its first stock row ("ENTRADA INICIAL" with the opening
// stock, 0 without stock control) in one transaction. The caller has run
// check. Returns the new Codigo, or -1 with nothing written.
qint64 insert(Database& db, const Fields& p, const QDate& hoje = QDate::currentDate());

enum class Result { Ok, NotFound, InUse, Failed };

bool exists(Database& db, qint64 codigo);

// Rewrites the part's columns; its stock rows are not touched and the opening
// stock is not read. With the switch off the minimum stock becomes Null.
Result update(Database& db, qint64 codigo, const Fields& p);

// Where the part is still named: order items (OSPecas), quote items
// (OrcaPecas), entry-note items (NotasPecas).
struct Usage {
    bool orders = false;
    bool quotes = false;
    bool entryNotes = false;
    bool inUse() const { return orders || quotes || entryNotes; }
};
Usage usage(Database& db, qint64 codigo);
// The refusal of a deletion, naming the documents that use the part.
QString inUseMessage(const Usage& uso);

// Deletes the part and its whole stock ledger in one transaction; EmUso (with
// nothing deleted) while documents still name it.
Result remove(Database& db, qint64 codigo);

// A stored part as the register's fields show it.
struct Loaded {
    qint64 codigo = 0;
    Fields fields;     // custo/venda "###,##0.00", quantities by the part's unit
    double stock = 0;  // current stock (newest ledger row; 0 without rows)
};
std::optional<Loaded> load(Database& db, qint64 codigo);

// ---- list and searches ----
// Search choices of the register, by position.
inline constexpr int SearchCode = 0;
inline constexpr int SearchName = 1;
inline constexpr int SearchExternalCode = 2;

using Query = Registers::Query;
// The statement of a search. nullopt when the text does not suit the field (a
// code that is not a whole number): the window says "Tipo de Dados Inválido
// para Pesquisa". Text searches find the text anywhere, case and accents
// ignored; "%" and "_" typed match themselves.
std::optional<Query> searchQuery(int posicao, const QString& texto);
// Every part: parts before services, each by name, then by make/model.
Query allQuery();

// The nine list cells of each part the statement finds, in its order; false
// in *ok when the statement failed.
TextTable listRows(Database& db, const Query& consulta, bool* ok = nullptr);

}  // namespace Parts
