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

// An order closed, reopened with ten more parts and a part taken off, closed
// again: the second closing posts only what is left to pay and issues only
// the difference, all of it or none.
namespace {

const QDateTime kReclose(QDate(2026, 3, 12), QTime(9, 0));

qint64 itemsCents(Database& db) {
    return count(db,
                 "SELECT CAST(ROUND(SUM(Quantidade * ValorUnit) * 100) AS INTEGER) FROM "
                 "OSPecas WHERE CodOS = 1");
}

void reopenedOrder(Database& db) {
    fillWorkshop(db);
    Closing::Request first;
    first.order = 1;
    first.tab = Closing::TabAVista;
    first.totalCents = first.amountCents = kItems * kItemCents;
    first.client = 1;
    first.now = QDateTime(QDate(2026, 3, 10), QTime(10, 0));
    if (!Closing::closeOrder(db, first).ok) qFatal("first closing refused");
    // Reopened in the alteration window, changed, waiting to be closed again.
    db.exec("UPDATE OrdemServico SET EmAberto = 1 WHERE Codigo = 1");
    db.exec("DELETE FROM OSPecas WHERE Codigo = (SELECT MIN(Codigo) FROM OSPecas)");
    for (int i = 0; i < 10; ++i)
        db.insert("OSPecas", {{"CodOS", 1},
                              {"CodPeca", 2 + i},
                              {"Quantidade", 2.0},
                              {"Descricao", "PECA"},
                              {"ValorUnit", kItemCents / 100.0},
                              {"PSA", "P"}});
}

}  // namespace

VELUTRA_KILL_TRIAL_ACTION(recloseOrder) {
    Closing::Request r;
    r.order = 1;
    r.tab = Closing::TabAVista;
    r.totalCents = itemsCents(db);
    if (!Closing::readEarlierPayments(db, r)) qFatal("earlier payments unread");
    r.amountCents = r.totalCents - r.earlierCents;
    r.client = 1;
    r.now = kReclose;
    const Closing::Result res = Closing::closeOrder(db, r);
    if (!res.ok) qFatal("reclosing refused: %s", qPrintable(res.error));
}

TEST(ClosingKill, AReclosingPostsAndIssuesOnlyTheDifferenceWholeOrNotAtAll) {
    KillTrial::Options o;
    o.action = "recloseOrder";
    o.setup = reopenedOrder;
    o.state = [](Database& db) {
        const bool open = count(db, "SELECT EmAberto FROM OrdemServico WHERE Codigo = 1") != 0;
        const qint64 payments = count(db, "SELECT COUNT(*) FROM Pagamentos");
        const qint64 cash = count(db, "SELECT COUNT(*) FROM Caixa");
        const qint64 linkedCash = count(db, "SELECT COUNT(*) FROM Caixa WHERE CodPagamento = 2");
        const qint64 issues =
            count(db, "SELECT COUNT(*) FROM Estoque WHERE Descricao LIKE 'VENDA%'");
        const qint64 netIssued =
            count(db,
                  "SELECT CAST(ROUND(SUM(IFNULL(Saida, 0) - IFNULL(Entrada, 0))) AS INTEGER) FROM "
                  "Estoque WHERE Descricao LIKE 'VENDA%'");
        // None: the first closing's cash row and 30 issues.
        if (open && payments == 1 && cash == 1 && issues == kItems && netIssued == kItems)
            return KillTrial::None;
        // All: one more payment, its cash row of the difference (ten parts
        // of two less the one taken off: 19 items), 10 more issues and the
        // part taken off back into stock.
        if (!open && payments == 2 && cash == 2 && linkedCash == 1 &&
            count(db,
                  "SELECT CAST(ROUND(Entrada * 100) AS INTEGER) FROM Caixa WHERE "
                  "CodPagamento = 2") == 19 * kItemCents &&
            issues == kItems + 11 && netIssued == kItems + 19)
            return KillTrial::All;
        return KillTrial::Part;
    };
    const KillTrial::Report r = KillTrial::run(o);
    EXPECT_TRUE(r.ok()) << r.summary().toStdString();
    std::cout << r.summary().toStdString() << std::endl;
}
