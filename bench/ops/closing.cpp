// Closing an order, and re-chaining a whole book.
//  - closing.close_custom12: an order of the workshop closed with a custom plan
//    of twelve rows (four of each document) in one transaction, against the
//    bare reads it cannot do without (the order and its items, the balance
//    each new book, account and stock row follows) and the bare inserts of the
//    same rows in one transaction (a payment row for each plan row included). Both sides are rolled
//    back after each run, so every run closes the same open order.
//  - closing.recalcula_caixa: RecalculaSaldos of the cash book (45,000 rows at
//    scale 1) against one bare UPDATE that computes every balance with a
//    window function.
#include "closing/Closing.h"

#include "BenchSupport.h"
#include "ledgers/Books.h"
#include "orders/OrderQuery.h"
#include "platform/PtBr.h"

namespace {

struct ClosingCase {
    qint64 order = 0;
    Closing::Request request;
    std::vector<std::pair<qint64, double>> stockItems;  // part, quantity
};

std::shared_ptr<ClosingCase> prepareCase(Database& db) {
    auto c = std::make_shared<ClosingCase>();
    // An order with several stock-controlled items.
    const auto found = db.rows(QStringLiteral(
        "SELECT OSPecas.CodOS FROM OSPecas JOIN Pecas ON Pecas.Codigo = OSPecas.CodPeca "
        "WHERE Pecas.ControlaEstoque <> 0 GROUP BY OSPecas.CodOS HAVING count(*) >= 4 "
        "ORDER BY OSPecas.CodOS DESC LIMIT 1"));
    if (found.empty()) return c;
    c->order = found.front().value(0).toLongLong();
    // An order never closed: open, without a closing moment or payments.
    db.exec(QStringLiteral("UPDATE OrdemServico SET EmAberto = 1, DataOut = NULL WHERE Codigo = ?"),
            {c->order});
    db.exec(QStringLiteral("UPDATE Pagamentos SET CodOs = NULL WHERE CodOs = ?"), {c->order});
    qint64 total = 0;
    for (const OrderQuery::Item& it : OrderQuery::items(db, c->order))
        if (it.psa != QStringLiteral("K")) total += PtBr::toCents(it.lineTotal());
    for (const QVariantList& r :
         db.rows(QStringLiteral("SELECT OSPecas.CodPeca, OSPecas.Quantidade FROM OSPecas "
                                "JOIN Pecas ON Pecas.Codigo = OSPecas.CodPeca "
                                "WHERE OSPecas.CodOS = ? AND Pecas.ControlaEstoque <> 0 "
                                "ORDER BY OSPecas.Codigo"),
                 {c->order}))
        c->stockItems.push_back({r.value(0).toLongLong(), r.value(1).toDouble()});
    Closing::Request& r = c->request;
    r.order = c->order;
    r.tab = Closing::TabPersonalizado;
    r.totalCents = total;
    r.amountCents = total;
    r.client = db.scalar(QStringLiteral("SELECT CodCliente FROM OrdemServico WHERE Codigo = ?"),
                         {c->order})
                   .toLongLong();
    r.clientName = QStringLiteral("CLIENTE DA OFICINA");
    r.now = QDateTime(QDate(2026, 3, 10), QTime(10, 0));
    for (int k = 1; k <= 12; ++k) {
        Closing::PlanRow row;
        row.number = k;
        row.due = QDate(2026, 3, 10).addMonths(k - 1);
        row.cents = total / 12;
        row.document = static_cast<PaymentPlans::Document>((k - 1) % 3);
        row.cheque = {QStringLiteral("BANCO"), QStringLiteral("123"), QString::number(k)};
        r.plan.push_back(row);
    }
    return c;
}

}  // namespace

VELUTRA_BENCH_GROUP(closing) {
    using namespace Bench;
    Database& db = *env().db;
    sqlite3* raw = env().raw;

    auto c = prepareCase(db);
    if (c->order > 0) {
        // The same rows, bare: four cash rows, four credit sales (each with its
        // account row and receivable), four cheques (each with its
        // receivable), the order row and the stock issues.
        auto caixa = std::make_shared<RawStatement>(
            raw, QStringLiteral("INSERT INTO Caixa (Data, Descricao, Entrada, Saldo) "
                                "VALUES (?, ?, ?, ?)"));
        auto fiado = std::make_shared<RawStatement>(
            raw, QStringLiteral("INSERT INTO Fiados (CodOs, CodCliente, Data, Valor, Vencimento, "
                                "Pago) VALUES (?, ?, ?, ?, ?, 0)"));
        auto conta = std::make_shared<RawStatement>(
            raw, QStringLiteral("INSERT INTO ContaFiado (CodCliente, Data, Descricao, Entrada, "
                                "Saldo) VALUES (?, ?, ?, ?, ?)"));
        auto receber = std::make_shared<RawStatement>(
            raw, QStringLiteral("INSERT INTO ContasReceber (Data, Descricao, Valor, Vencimento, "
                                "Pago) VALUES (?, ?, ?, ?, 0)"));
        auto cheque = std::make_shared<RawStatement>(
            raw, QStringLiteral("INSERT INTO Cheques (CodOs, Data, Banco, Conta, Numero, Valor, "
                                "Vencimento, Pago) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"));
        auto ordem = std::make_shared<RawStatement>(
            raw, QStringLiteral("UPDATE OrdemServico SET DataOut = ?, EmAberto = 0, Pago = 1, "
                                "DataPagto = ?, FormaPagto = ? WHERE Codigo = ?"));
        auto estoque = std::make_shared<RawStatement>(
            raw, QStringLiteral("INSERT INTO Estoque (CodPeca, Data, Descricao, Saida, Estoque) "
                                "VALUES (?, ?, ?, ?, ?)"));
        // Each row of the plan is a payment of its own.
        auto pagamento = std::make_shared<RawStatement>(
            raw, QStringLiteral("INSERT INTO Pagamentos (CodOs, Data) VALUES (?, ?)"));
        // The reads no closing can do without: the order and its items (the
        // total it was shown), the balance each new book, account and stock
        // row follows.
        auto order = std::make_shared<RawStatement>(
            raw, QStringLiteral("SELECT EmAberto, DataOut FROM OrdemServico WHERE Codigo = ?"));
        auto items = std::make_shared<RawStatement>(
            raw, QStringLiteral("SELECT Quantidade, ValorUnit, PSA FROM OSPecas WHERE CodOS = ?"));
        auto cashBalance = std::make_shared<RawStatement>(
            raw, QStringLiteral("SELECT Saldo FROM Caixa WHERE Data <= ? ORDER BY Data DESC, "
                                "Codigo DESC LIMIT 1"));
        auto accountBalance = std::make_shared<RawStatement>(
            raw, QStringLiteral("SELECT Saldo FROM ContaFiado WHERE CodCliente = ? AND Data <= ? "
                                "ORDER BY Data DESC, Codigo DESC LIMIT 1"));
        auto stockBalance = std::make_shared<RawStatement>(
            raw, QStringLiteral("SELECT Estoque FROM Estoque WHERE CodPeca = ? ORDER BY Codigo "
                                "DESC LIMIT 1"));
        add(
            "closing.close_custom12",
            [&db, c] {
                // Rolled back, so every run closes the same open order (an
                // order closed and reopened would be a reclosing).
                Database::Transaction outer(db);
                const Closing::Result r = Closing::closeOrder(db, c->request);
                if (!r.ok) std::fprintf(stderr, "closing failed: %s\n", qPrintable(r.error));
            },
            [raw, c, caixa, fiado, conta, receber, cheque, ordem, estoque, pagamento, order, items,
             cashBalance, accountBalance, stockBalance] {
                const Closing::Request& q = c->request;
                const QString day = QStringLiteral("2026-03-10 00:00:00");
                rawExec(raw, "BEGIN IMMEDIATE");
                order->run({q.order});
                items->run({q.order});
                for (const Closing::PlanRow& row : q.plan) {
                    pagamento->insert({q.order, day});
                    const double v = row.cents / 100.0;
                    const QString due = PtBr::toDbDate(row.due);
                    switch (row.document) {
                        case PaymentPlans::Document::DinheiroAVista:
                            cashBalance->run({day});
                            caixa->insert({day, QStringLiteral("O.S. 0001 Parcela 01"), v, v});
                            break;
                        case PaymentPlans::Document::DinheiroAPrazo:
                            fiado->insert({q.order, q.client, day, v, due});
                            accountBalance->run({q.client, day});
                            conta->insert(
                                {q.client, day, QStringLiteral("ORDEM SERVIÇO Nº 0001"), v, v});
                            receber->insert(
                                {day, QStringLiteral("O.S. PENDENTE: X - Nº 0001-01"), v, due});
                            break;
                        case PaymentPlans::Document::ChequePre:
                            cheque->insert({q.order, day, QStringLiteral("BANCO"),
                                            QStringLiteral("123"), QStringLiteral("1"), v, due});
                            receber->insert(
                                {day, QStringLiteral("CHEQUE: X - CÓD 0001/0001-01"), v, due});
                            break;
                    }
                }
                ordem->insert({QStringLiteral("2026-03-10 10:00:00"), day,
                               QStringLiteral("PAGAMENTO PERSONALIZADO"), q.order});
                for (const auto& [part, qty] : c->stockItems) {
                    stockBalance->run({part});
                    estoque->insert({part, day, QStringLiteral("VENDA O.S. 0001"), qty, 0.0});
                }
                rawExec(raw, "ROLLBACK");
            });
    }

    auto rechain = std::make_shared<RawStatement>(
        raw, QStringLiteral(
                 "UPDATE Caixa SET Saldo = s.saldo FROM (SELECT Codigo, round(sum(CASE WHEN "
                 "Entrada IS NOT NULL THEN Entrada ELSE -coalesce(Saida, 0) END) OVER (ORDER BY "
                 "Data, Codigo), 2) AS saldo FROM Caixa) AS s WHERE Caixa.Codigo = s.Codigo"));
    add(
        "closing.recalcula_caixa", [&db] { Books::RecalculaSaldos(db, Books::Book::Caixa); },
        [raw, rechain] {
            rawExec(raw, "BEGIN IMMEDIATE");
            rechain->run();
            rawExec(raw, "COMMIT");
        });
}
