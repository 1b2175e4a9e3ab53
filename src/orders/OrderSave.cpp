/*
 * Turns the rows of a window's item lists into the OSPecas rows to write, and writes a new order
 * in one database transaction. readCode and Items::readNumber parse the code and number cells;
 * itemFromRow builds one item from one row; itemsFromLists walks the lists in saving order and
 * yields all items or none. saveNewOrder inserts the header first, then each item under the
 * header's new code, and commits only after every insert succeeded.
 */
#include "orders/OrderSave.h"

#include "platform/Database.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"

namespace OrderSave {

namespace {

// A code column: a whole number ("0007" -> 7, a typed line's "0000" -> 0).
std::optional<qint64> readCode(const QString& text) {
    // Spaces around the code are trimmed; empty or non-numeric text fails toLongLong, so a missing
    // cell gives nullopt.
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok || v < 0) return std::nullopt;
    return v;
}

}  // namespace

std::optional<Item> itemFromRow(Items::ListKind list, const QStringList& cells) {
    Item item;
    const bool material = list == Items::ListKind::Material;
    // QStringList::value returns an empty string for a missing index, so a row with too few cells
    // fails here instead of reading past its end.
    const auto code = readCode(cells.value(material ? int(Items::MatCode) : int(Items::ColCode)));
    const auto qty =
        Items::readNumber(cells.value(material ? int(Items::MatQty) : int(Items::ColQty)));
    if (!code || !qty) return std::nullopt;
    item.codPeca = *code;
    item.quantidade = *qty;
    // A material row reads only code, quantity and description: its unit value is always 0 and its
    // letter always KindMaterial, whatever else the row holds.
    if (material) {
        item.descricao = cells.value(Items::MatDesc);
        item.valorUnit = 0;
        item.psa = Items::KindMaterial;
        return item;
    }
    const auto unit = Items::readNumber(cells.value(Items::ColUnit));
    if (!unit) return std::nullopt;
    item.descricao = cells.value(Items::ColDesc);
    item.valorUnit = PtBr::roundCents(*unit);
    // The letter comes from Items::savedKind, from the list the row came from together with its
    // kind column.
    item.psa = Items::savedKind(list, cells.value(Items::ColKind));
    return item;
}

std::vector<Item> itemsFromLists(const ListView* first, const ListView* services,
                                 const ListView* outsourced, const ListView* material,
                                 bool tabLayout, bool* ok, QStringList* badRow) {
    std::vector<Item> items;
    if (ok) *ok = true;
    // A null list pointer adds nothing and counts as read. The first unreadable row stops the
    // walk, and its cells go to badRow.
    auto take = [&](const ListView* list, Items::ListKind kind) {
        if (!list) return true;
        for (const QStringList& cells : list->listModel()->rows()) {
            auto item = itemFromRow(kind, cells);
            if (!item) {
                if (badRow) *badRow = cells;
                return false;
            }
            items.push_back(std::move(*item));
        }
        return true;
    };
    bool good = take(first, Items::ListKind::First);
    // The && chain stops at the first list that fails, so later lists are not read; in the
    // one-list layout the other three lists are never read.
    if (good && tabLayout) {
        good = take(services, Items::ListKind::Services) &&
               take(outsourced, Items::ListKind::Outsourced) &&
               take(material, Items::ListKind::Material);
    }
    // Whatever was gathered before the failing row is dropped.
    if (!good) {
        items.clear();
        if (ok) *ok = false;
    }
    return items;
}

// An early return below leaves tx without its commit; only the end of the function sets
// result.codigo, so it stays -1 after any failure.
Result saveNewOrder(Database& db, const Header& header, const std::vector<Item>& items) {
    Result result;
    Database::Transaction tx(db);
    const qint64 codigo = db.insert(QStringLiteral("OrdemServico"),
                                    {{QStringLiteral("CodCliente"), header.codCliente},
                                     {QStringLiteral("CodVeiculo"), header.codVeiculo},
                                     {QStringLiteral("DataIn"), PtBr::toDbDateTime(header.dataIn)},
                                     {QStringLiteral("KM"), header.km},
                                     {QStringLiteral("Observacao"), header.observacao},
                                     {QStringLiteral("Valor"), PtBr::roundCents(header.valor)},
                                     {QStringLiteral("EmAberto"), 1},
                                     {QStringLiteral("Pago"), 0},
                                     {QStringLiteral("Descricao"), header.descricao},
                                     {QStringLiteral("Mecanico"), header.mecanico}});
    // An insert result of 0 or less is taken as failure, and db.lastError() gives its reason.
    if (codigo <= 0) {
        result.error = db.lastError();
        return result;
    }
    for (const Item& item : items) {
        // Each item gets the new header's code as CodOS, which is why the header must be inserted
        // first.
        const qint64 row =
            db.insert(QStringLiteral("OSPecas"),
                      {{QStringLiteral("CodOS"), codigo},
                       {QStringLiteral("CodPeca"), item.codPeca},
                       {QStringLiteral("Quantidade"), item.quantidade},
                       {QStringLiteral("Descricao"), item.descricao},
                       {QStringLiteral("ValorUnit"), PtBr::roundCents(item.valorUnit)},
                       {QStringLiteral("PSA"), item.psa}});
        if (row <= 0) {
            result.error = db.lastError();
            return result;  // the transaction rolls the header back
        }
    }
    if (!tx.commit()) {
        result.error = db.lastError();
        return result;
    }
    result.codigo = codigo;
    return result;
}

}  // namespace OrderSave
