// Closing an order with the process killed at random moments: the file holds
// the whole closing (payments, the order's closed state, the stock issues) or
// none of it.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <iostream>

#include "closing/Closing.h"
#include "common/Funcoes.h"
#include "ledgers/StockLedger.h"
#include "platform/Database.h"
#include "support/KillTrial.h"

namespace {

constexpr int kItems = 30;     // stock-controlled item rows, one issue each
constexpr int kPlanRows = 12;  // a custom plan of every document in turn
constexpr qint64 kItemCents = 1000;

Closing::Request closingRequest() {
    Closing::Request r;
    r.order = 1;
    r.tab = Closing::TabPersonalizado;
    r.totalCents = kItems * kItemCents;
    r.amountCents = r.totalCents;
    r.client = 1;
    r.clientName = QStringLiteral("TRANSPORTES ALFA");
    r.now = QDateTime(QDate(2026, 3, 10), QTime(10, 0));
    const qint64 share = r.totalCents / kPlanRows;
    for (int k = 1; k <= kPlanRows; ++k) {
        Closing::PlanRow row;
        row.number = k;
        row.due = QDate(2026, 3, 10).addMonths(k - 1);
        row.cents = share;
        row.document = static_cast<PaymentPlans::Document>((k - 1) % 3);
        row.cheque = {QStringLiteral("BANCO"), QStringLiteral("123"), QString::number(k)};
        r.plan.push_back(row);
    }
    return r;
}

void fillWorkshop(Database& db) {
    CriarDB(db);
    db.insert("Clientes", {{"Nome", "TRANSPORTES ALFA"}, {"LimiteCredito", 10000.0}});
    db.insert("Veiculos", {{"CodCliente", 1}, {"MarcaModelo", "VW GOL"}, {"Placas", "ABC1234"}});
    db.insert("OrdemServico", {{"CodCliente", 1},
                               {"CodVeiculo", 1},
                               {"DataIn", "2026-03-09 08:00:00"},
                               {"Valor", kItems * kItemCents / 100.0},
                               {"EmAberto", 1},
                               {"Pago", 0}});
    for (int i = 0; i < kItems; ++i) {
        const qint64 part = db.insert("Pecas", {{"Nome", QStringLiteral("PECA %1").arg(i)},
                                                {"PS", "P"},
                                                {"UM", 0},
                                                {"ControlaEstoque", -1}});
        addOpeningStock(db, part, 50, QDate(2026, 1, 2));
        db.insert("OSPecas", {{"CodOS", 1},
                              {"CodPeca", part},
                              {"Quantidade", 1.0},
                              {"Descricao", "PECA"},
                              {"ValorUnit", kItemCents / 100.0},
                              {"PSA", "P"}});
    }
}

qint64 count(Database& db, const char* sql) {
    return db.scalar(QString::fromLatin1(sql)).toLongLong();
}

}  // namespace

VELUTRA_KILL_TRIAL_ACTION(closeOrderCustomPlan) {
    const Closing::Result r = Closing::closeOrder(db, closingRequest());
    if (!r.ok) qFatal("closing refused: %s", qPrintable(r.error));
}

TEST(ClosingKill, AClosingIsInTheFileWholeOrNotAtAll) {
    KillTrial::Options o;
    o.action = QStringLiteral("closeOrderCustomPlan");
    o.trials = 50;
    o.setup = fillWorkshop;
    o.state = [](Database& db) {
        // Four rows of each document: cash rows, credit sales with their
        // account rows and receivables, cheques with their receivables.
        const qint64 counts[] = {
            count(db, "SELECT count(*) FROM Caixa"),
            count(db, "SELECT count(*) FROM Fiados"),
            count(db, "SELECT count(*) FROM ContaFiado"),
            count(db, "SELECT count(*) FROM Cheques"),
            count(db, "SELECT count(*) FROM ContasReceber"),
            count(db, "SELECT count(*) FROM Estoque WHERE Descricao LIKE 'VENDA%'"),
            count(db, "SELECT count(*) FROM OrdemServico WHERE EmAberto = 0"),
        };
        const qint64 all[] = {4, 4, 4, 4, 8, kItems, 1};
        bool none = true, whole = true;
        for (size_t i = 0; i < std::size(counts); ++i) {
            none = none && counts[i] == 0;
            whole = whole && counts[i] == all[i];
        }
        return whole ? KillTrial::All : none ? KillTrial::None : KillTrial::Part;
    };
    const KillTrial::Report r = KillTrial::run(o);
    EXPECT_TRUE(r.ok()) << r.summary().toStdString();
    EXPECT_GE(r.trials, 50);
    std::cout << r.summary().toStdString() << std::endl;
}
