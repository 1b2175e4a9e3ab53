// Closing an order, and re-chaining a whole book.
//  - closing.close_custom12: an order of the workshop closed with a custom plan
//    of twelve rows (four of each document) in one transaction, against the
//    bare reads it cannot do without (the order and its items, the balance
//    each new book, account and stock row follows) and the bare inserts of the
//    same rows in one transaction (a payment row for each plan row included). Both sides are rolled
//    back after each run, so every run closes the same open order.
//  - closing.reclose_lower_custom12: another order closed once with the same
//    twelve-row plan (kept), then, each run, its dearest line taken off with
//    the Delete key's write on a closed order (which reopens it) and the
//    order closed again on its earlier payments, lowering its open documents;
//    against the bare reads and writes of the same (the order's open mark,
//    the item and the order's value, every document and book row of its
//    payments, one lowered receivable and sale debit with the client's
//    account re-chained, what the closings issued and the part put back into
//    stock, the order's closing marks).
//    Both sides are rolled back after each run.
//  - closing.recalcula_caixa: RecalculaSaldos of the cash book (45,000 rows at
//    scale 1) against one bare UPDATE that computes every balance with a
//    window function.
#include "closing/Closing.h"

#include "BenchSupport.h"
#include "ledgers/Books.h"
#include "orders/OrderEdit.h"
#include "orders/OrderQuery.h"
#include "platform/PtBr.h"

namespace {

struct ClosingCase {
    qint64 order = 0;
    Closing::Request request;
    std::vector<std::pair<qint64, double>> stockItems;  // part, quantity
};

// `nth`: which of the orders with several stock-controlled items, newest
// first (the closing takes the first, the reclosing the second).
std::shared_ptr<ClosingCase> prepareCase(Database& db, int nth = 0) {
    auto c = std::make_shared<ClosingCase>();
    // An order with several stock-controlled items.
    const auto found = db.rows(
        QStringLiteral(
            "SELECT OSPecas.CodOS FROM OSPecas JOIN Pecas ON Pecas.Codigo = OSPecas.CodPeca "
            "WHERE Pecas.ControlaEstoque <> 0 GROUP BY OSPecas.CodOS HAVING count(*) >= 4 "
            "ORDER BY OSPecas.CodOS DESC LIMIT 1 OFFSET ?"),
        {nth});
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

struct ReclosingCase {
    qint64 order = 0;
    qint64 item = 0;          // the line taken off (its OSPecas Codigo)
    qint64 lineCents = 0;     // its line total
    qint64 totalCents = 0;    // the order's total once it is gone
    qint64 client = 0;
};

// The second order closed for good with the twelve-row plan; its dearest
// line is the one each run takes off.
std::shared_ptr<ReclosingCase> prepareReclosing(Database& db) {
    auto rc = std::make_shared<ReclosingCase>();
    auto c = prepareCase(db, 1);
    if (c->order <= 0) return rc;
    const Closing::Result first = Closing::closeOrder(db, c->request);
    if (!first.ok) {
        std::fprintf(stderr, "first closing failed: %s\n", qPrintable(first.error));
        return rc;
    }
    for (const OrderQuery::Item& it : OrderQuery::items(db, c->order)) {
        if (it.psa == QStringLiteral("K")) continue;
        const qint64 line = PtBr::toCents(it.lineTotal());
        if (line > rc->lineCents) {
            rc->lineCents = line;
            rc->item = it.codigo;
        }
    }
    rc->order = c->order;
    rc->totalCents = c->request.totalCents - rc->lineCents;
    rc->client = c->request.client;
    return rc;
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

    auto rc = prepareReclosing(db);
    if (rc->order > 0 && rc->item > 0) {
        auto marks = std::make_shared<RawStatement>(
            raw, QStringLiteral("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?"));
        auto reopen = std::make_shared<RawStatement>(
            raw, QStringLiteral("UPDATE OrdemServico SET EmAberto = 1, Valor = ? WHERE Codigo = ?"));
        auto dropItem =
            std::make_shared<RawStatement>(raw, QStringLiteral("DELETE FROM OSPecas WHERE Codigo = ?"));
        auto items = std::make_shared<RawStatement>(
            raw, QStringLiteral("SELECT Quantidade, ValorUnit, PSA FROM OSPecas WHERE CodOS = ?"));
        auto payments = std::make_shared<RawStatement>(
            raw, QStringLiteral("SELECT Codigo FROM Pagamentos WHERE CodOs = ? ORDER BY Codigo DESC"));
        // Every document and book row of the order's payments, as the
        // reclosing must read them to know what is open and what came in.
        std::vector<std::shared_ptr<RawStatement>> documents;
        for (const char* table : {"ContasReceber", "Cheques", "Fiados", "ContaFiado", "Caixa",
                                  "Banco1", "Banco2"})
            documents.push_back(std::make_shared<RawStatement>(
                raw, QStringLiteral("SELECT * FROM %1 WHERE CodPagamento IN (SELECT Codigo FROM "
                                    "Pagamentos WHERE CodOs = ?)")
                         .arg(QLatin1String(table))));
        // The excess comes off the newest open document.
        auto lower = std::make_shared<RawStatement>(
            raw, QStringLiteral("UPDATE ContasReceber SET Valor = max(0, Valor - ?) WHERE Codigo = "
                                "(SELECT MAX(Codigo) FROM ContasReceber WHERE CodPagamento IN "
                                "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?) AND Pago = 0)"));
        // A sale lowered: its debit on the client's account, and the account's
        // balances after it re-chained.
        auto debit = std::make_shared<RawStatement>(
            raw, QStringLiteral("UPDATE ContaFiado SET Entrada = max(0, Entrada - ?) WHERE Codigo = "
                                "(SELECT MAX(Codigo) FROM ContaFiado WHERE CodPagamento IN "
                                "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?))"));
        auto rechainAccount = std::make_shared<RawStatement>(
            raw, QStringLiteral(
                     "UPDATE ContaFiado SET Saldo = s.saldo FROM (SELECT Codigo, round(sum("
                     "coalesce(Entrada, 0) - coalesce(Saida, 0)) OVER (ORDER BY Data, Codigo), 2) "
                     "AS saldo FROM ContaFiado WHERE CodCliente = ?) AS s WHERE ContaFiado.Codigo "
                     "= s.Codigo"));
        // The line's part back into stock, after what the closings issued.
        auto issued = std::make_shared<RawStatement>(
            raw, QStringLiteral("SELECT CodPeca, SUM(Saida) FROM Estoque WHERE Descricao = ? "
                                "COLLATE BINARY GROUP BY CodPeca"));
        auto stockBalance2 = std::make_shared<RawStatement>(
            raw, QStringLiteral("SELECT Estoque FROM Estoque WHERE CodPeca = ? ORDER BY Codigo "
                                "DESC LIMIT 1"));
        auto stockBack = std::make_shared<RawStatement>(
            raw, QStringLiteral("INSERT INTO Estoque (CodPeca, Data, Descricao, Entrada, Estoque) "
                                "VALUES (?, ?, ?, ?, ?)"));
        auto close = std::make_shared<RawStatement>(
            raw, QStringLiteral("UPDATE OrdemServico SET DataOut = ?, EmAberto = 0 WHERE Codigo = ?"));
        const qint64 part =
            db.scalar(QStringLiteral("SELECT CodPeca FROM OSPecas WHERE Codigo = ?"), {rc->item})
                .toLongLong();
        add(
            "closing.reclose_lower_custom12",
            [&db, rc] {
                Database::Transaction outer(db);
                const auto removed =
                    OrderEdit::removeItem(db, rc->order, rc->item, PtBr::fromCents(rc->totalCents),
                                          OrderEdit::WhenClosed::Reopen);
                if (removed != OrderEdit::Result::Ok) std::fprintf(stderr, "item not removed\n");
                Closing::Request q;
                q.order = rc->order;
                q.tab = Closing::TabAVista;
                q.totalCents = rc->totalCents;
                q.client = rc->client;
                q.now = QDateTime(QDate(2026, 3, 20), QTime(10, 0));
                if (!Closing::readEarlierPayments(db, q)) std::fprintf(stderr, "unread\n");
                q.amountCents = std::max<qint64>(0, q.totalCents - q.earlierCents);
                const Closing::Result r = Closing::closeOrder(db, q);
                if (!r.ok) std::fprintf(stderr, "reclosing failed: %s\n", qPrintable(r.error));
            },
            [raw, rc, part, marks, reopen, dropItem, items, payments, documents, lower, debit,
             rechainAccount, issued, stockBalance2, stockBack, close] {
                const QString text = QStringLiteral("VENDA O.S. %1").arg(rc->order, 4, 10, QChar('0'));
                rawExec(raw, "BEGIN IMMEDIATE");
                marks->run({rc->order});
                dropItem->run({rc->item});
                reopen->run({rc->totalCents / 100.0, rc->order});
                marks->run({rc->order});
                items->run({rc->order});
                payments->run({rc->order});
                for (const auto& d : documents) d->run({rc->order});
                lower->run({rc->lineCents / 100.0, rc->order});
                debit->run({rc->lineCents / 100.0, rc->order});
                rechainAccount->run({rc->client});
                issued->run({text});
                stockBalance2->run({part});
                stockBack->insert({part, QStringLiteral("2026-03-20 00:00:00"), text, 1.0, 0.0});
                close->run({QStringLiteral("2026-03-20 10:00:00"), rc->order});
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
