// The printed service order drawn into the preview: a 200-item order read
// from the data file and drawn on the preview's pages in layouts 2 and 3 with
// the first page shown, against the bare queries of the same order (its
// header with vehicle and client, its items with their units).
#include <QSqlQuery>

#include "BenchSupport.h"
#include "closing/OrderPrint.h"
#include "closing/OrderPrinting.h"
#include "common/Modulo.h"
#include "platform/Forms.h"
#include "shell/frmRelaPreVisualiza.h"

namespace {

// A 200-item order of the first vehicle in the workshop: parts, services and
// outsourced lines, as a long job card has them.
qint64 addLongOrder(Database& db) {
    QSqlQuery v =
        db.query(QStringLiteral("SELECT Codigo, CodCliente FROM Veiculos ORDER BY Codigo LIMIT 1"));
    if (!v.next()) return 0;
    const qint64 order =
        db.insert(QStringLiteral("OrdemServico"),
                  {{QStringLiteral("CodCliente"), v.value(1)},
                   {QStringLiteral("CodVeiculo"), v.value(0)},
                   {QStringLiteral("DataIn"), QStringLiteral("2026-12-10 08:30:00")},
                   {QStringLiteral("KM"), QStringLiteral("123456")},
                   {QStringLiteral("Observacao"), QStringLiteral("REVISÃO GERAL")},
                   {QStringLiteral("Valor"), 0.0},
                   {QStringLiteral("EmAberto"), 1},
                   {QStringLiteral("Pago"), 0}});
    Database::Transaction t(db);
    for (int i = 1; i <= 200; ++i) {
        const char* kind = i % 5 == 0 ? "S" : i % 17 == 0 ? "X" : "P";
        db.insert(QStringLiteral("OSPecas"),
                  {{QStringLiteral("CodOS"), order},
                   {QStringLiteral("CodPeca"), 0},
                   {QStringLiteral("Quantidade"), 1 + i % 3},
                   {QStringLiteral("Descricao"), QStringLiteral("ITEM DA ORDEM NÚMERO %1").arg(i)},
                   {QStringLiteral("ValorUnit"), 10.0 + i},
                   {QStringLiteral("PSA"), QString::fromLatin1(kind)}});
    }
    t.commit();
    return order;
}

}  // namespace

VELUTRA_BENCH_GROUP(print) {
    using namespace Bench;
    Database& db = *env().db;
    const qint64 order = addLongOrder(db);
    if (order == 0) return;
    auto header = std::make_shared<RawStatement>(
        env().raw,
        QStringLiteral("SELECT OrdemServico.*, Veiculos.MarcaModelo, Veiculos.Ano, "
                       "Veiculos.Placas, Veiculos.Chassi, Clientes.Nome, Clientes.Fone1, "
                       "Clientes.Celular FROM OrdemServico JOIN Veiculos ON Veiculos.Codigo = "
                       "OrdemServico.CodVeiculo JOIN Clientes ON Clientes.Codigo = "
                       "OrdemServico.CodCliente WHERE OrdemServico.Codigo = ?"));
    auto items = std::make_shared<RawStatement>(
        env().raw, QStringLiteral("SELECT OSPecas.*, Pecas.UM FROM OSPecas LEFT JOIN Pecas ON "
                                  "Pecas.Codigo = OSPecas.CodPeca WHERE OSPecas.CodOS = ? "
                                  "ORDER BY OSPecas.Codigo"));
    const auto bare = [header, items, order] {
        header->run({order});
        items->run({order});
    };
    for (int layout : {2, 3}) {
        add(
            "print.order_layout" + std::to_string(layout) + "_preview",
            [&db, order, layout] {
                const auto o = OrderPrint::fromDatabase(db, order, layout == 3);
                if (!o) return;
                OrderPrinting::print(layout, OrderPrinting::AcaoVisualizar, *o,
                                     OrderPrint::Source::QueryWindow);
                // The first page on screen.
                QCoreApplication::processEvents();
            },
            bare);
    }
}
