// Saving a new order with its items, killed at random moments: the data file
// holds the order with every item or nothing of it, and stays whole.
#include <gtest/gtest.h>

#include "common/Funcoes.h"
#include "orders/OrderSave.h"
#include "platform/Database.h"
#include "support/KillTrial.h"

namespace {

// The item count shared by the action and the state check, so the one count both writes the lines
// and judges them.
constexpr int kItems = 40;

}  // namespace

// The body run in the process that gets killed, registered under the name "saveNewOrder" that the
// test's options name. It builds one header and kItems lines and makes a single
// OrderSave::saveNewOrder call, so all of it lands in one call.
VELUTRA_KILL_TRIAL_ACTION(saveNewOrder) {
    OrderSave::Header header;
    header.codCliente = 1;
    header.codVeiculo = 1;
    header.dataIn = QDateTime(QDate(2024, 3, 15), QTime(9, 30));
    header.km = 120500;
    header.descricao = QStringLiteral("REVISÃO GERAL");
    std::vector<OrderSave::Item> items;
    for (int i = 1; i <= kItems; ++i)
        items.push_back({i, 1.5, QStringLiteral("ITEM %1").arg(i), 10.25 * i, QStringLiteral("P")});
    header.valor = 0;
    // The header total is the sum of quantity times unit value: 1.5 × 10.25 × (1 + … + 40) = 1.5 ×
    // 10.25 × 820 = 12607.5.
    for (const auto& it : items) header.valor += it.quantidade * it.valorUnit;
    OrderSave::saveNewOrder(db, header, items);
}

TEST(OrderSaveKill, OrderIsSavedWithAllItemsOrNotAtAll) {
    KillTrial::Options o;
    o.action = QStringLiteral("saveNewOrder");
    o.setup = [](Database& db) { CriarDB(db); };
    o.state = [](Database& db) {
        const qint64 orders =
            db.scalar(QStringLiteral("SELECT count(*) FROM OrdemServico")).toLongLong();
        const qint64 items = db.scalar(QStringLiteral("SELECT count(*) FROM OSPecas")).toLongLong();
        // No order row and no item row means the kill came before anything was kept.
        if (orders == 0 && items == 0) return KillTrial::None;
        const qint64 ofOrder =
            db.scalar(QStringLiteral("SELECT count(*) FROM OSPecas WHERE CodOS = "
                                     "(SELECT Codigo FROM OrdemServico)"))
                .toLongLong();
        // All needs exactly one order and kItems lines that all point at it. An order with 12
        // lines, or lines with no order, is Part, and the test requires no trial to end that way.
        return orders == 1 && items == kItems && ofOrder == kItems ? KillTrial::All
                                                                   : KillTrial::Part;
    };
    const KillTrial::Report r = KillTrial::run(o);
    EXPECT_TRUE(r.ok()) << r.summary().toStdString();
    EXPECT_EQ(r.part, 0);
    std::printf("[ kill trials ] saving an order: %s\n", qPrintable(r.summary()));
}
