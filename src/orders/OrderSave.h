#pragma once
// Saving a new service order: the header row of OrdemServico and one OSPecas
// row per item, written together in one transaction so that an order is never
// left with only some of its items.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "orders/Items.h"

class Database;
class ListView;

namespace OrderSave {

// One OSPecas row to write.
struct Item {
    qint64 codPeca = 0;
    double quantidade = 0;
    QString descricao;
    double valorUnit = 0;  // rounded to the cent when written
    QString psa;
};

// The header of a new order. Optional texts hold Null (an invalid QVariant)
// when their box was empty.
struct Header {
    qint64 codCliente = 0;
    qint64 codVeiculo = 0;
    QDateTime dataIn;
    QVariant km;
    QVariant observacao;
    double valor = 0;  // rounded to the cent when written
    QVariant descricao;
    QVariant mecanico;
};

// The widest texts the columns take.
inline constexpr int MaxItemDescription = 255;
inline constexpr int MaxMecanico = 200;

// The item of one list row. `list` says which list it comes from (and so its
// letter); a material row has three columns, every other row six. nullopt
// when a number column does not read as a number.
std::optional<Item> itemFromRow(Items::ListKind list, const QStringList& cells);

// The rows of a window's lists in saving order: in the one-list layout only the
// first list; in the tabbed layout the first list, the services, the
// outsourced services, then the consumables. `badRow` (when given) receives
// the cells of the first row that could not be read; the result is then empty.
std::vector<Item> itemsFromLists(const ListView* first, const ListView* services,
                                 const ListView* outsourced, const ListView* material,
                                 bool tabLayout, bool* ok = nullptr, QStringList* badRow = nullptr);

struct Result {
    qint64 codigo = -1;  // the new order number; -1 when nothing was written
    QString error;       // the data file's reason when the save failed
    bool ok() const { return codigo > 0; }
};

// Writes the header (open, unpaid, DataOut/DataPagto/FormaPagto Null) and every
// item with the new order's number, all or nothing.
Result saveNewOrder(Database& db, const Header& header, const std::vector<Item>& items);

}  // namespace OrderSave
