#include "finance/Notices.h"

#include "common/Funcoes.h"
#include "ledgers/PostingTexts.h"
#include "ledgers/StoredDates.h"
#include "platform/Database.h"
#include "platform/ListTexts.h"
#include "platform/PtBr.h"

namespace Notices {

namespace {

QStringList totalRow(qint64 cents) {
    return {QStringLiteral("TOTAL:"), ListTexts::money(cents), QStringLiteral(" ")};
}

// Rows of (description, amount, due date) of an unpaid list in the window.
Rows dueList(Database& db, const QString& sql, const QDate& today, bool cheques) {
    Rows out;
    qint64 total = 0;
    bool found = false;
    const SqlDateBounds range =
        SqlDateRange(PtBr::date(firstDay(today)), 5, PtBr::date(lastDay(today)));
    const QString chequeReceivable = QStringLiteral("CHEQUE CÓD ");
    db.forEachRow(sql.arg(range.sql), range.values, [&](const Database::RowReader& r) {
        found = true;
        QString first;
        if (cheques) {
            first = QStringLiteral("CHEQUE CÓD: ") + PtBr::code(r.toInt64(0));
        } else {
            first = r.text(0);
            // The receivables of cheques taken at closing: the cheques list
            // shows them from the cheques themselves (a custom plan's cheque
            // too, whose text names the client first).
            if (first.contains(chequeReceivable) ||
                PostingTexts::parse(first).kind == PostingTexts::Kind::CustomCheque)
                return;
        }
        const qint64 cents = ListTexts::cents(r.toDouble(1));
        total += cents;
        out.append({first, ListTexts::money(cents), ListTexts::date(QStringView(r.text(2)))});
    });
    if (found) out.append(totalRow(total));
    return out;
}

}  // namespace

Rows payables(Database& db, const QDate& today) {
    return dueList(db,
                   QStringLiteral("SELECT Descricao, Valor, Vencimento FROM ContasPagar WHERE "
                                  "Vencimento BETWEEN %1 AND IFNULL(Pago, 0) = 0 ORDER BY Codigo"),
                   today, false);
}

Rows receivables(Database& db, const QDate& today) {
    return dueList(db,
                   QStringLiteral("SELECT Descricao, Valor, Vencimento FROM ContasReceber WHERE "
                                  "Vencimento BETWEEN %1 AND IFNULL(Pago, 0) = 0 ORDER BY Codigo"),
                   today, false);
}

Rows cheques(Database& db, const QDate& today) {
    return dueList(
        db,
        QStringLiteral("SELECT Codigo, Valor, Vencimento FROM Cheques WHERE "
                       "Vencimento BETWEEN %1 AND IFNULL(Pago, 0) <> -1 ORDER BY Codigo"),
        today, true);
}

Rows clientBalances(Database& db) {
    Rows out;
    qint64 total = 0;
    bool any = false;
    // The last row of each client in (Data, Codigo) order, joined to the
    // client's name: one statement that visits each client once through the
    // account's (CodCliente, Data) index.
    db.forEachRow(
        QStringLiteral("SELECT d.k, c.Saldo, c.Data, Clientes.Nome, Clientes.Codigo FROM "
                       "(SELECT DISTINCT CodCliente AS k FROM ContaFiado) AS d "
                       "JOIN ContaFiado AS c ON c.Codigo = (SELECT x.Codigo FROM ContaFiado AS x "
                       "WHERE x.CodCliente = d.k AND %1 ORDER BY x.Data DESC, x.Codigo DESC "
                       "LIMIT 1) LEFT JOIN Clientes ON Clientes.Codigo = d.k ORDER BY d.k")
            .arg(StoredDates::ordered(QStringLiteral("x.Data"))),
        {}, [&](const Database::RowReader& r) {
            any = true;
            const qint64 cents = ListTexts::cents(r.toDouble(1));
            if (cents == 0) return;
            total += cents;
            out.append({r.isNull(4) ? QStringLiteral("REGISTRO NÃO LOCALIZADO") : r.text(3),
                        ListTexts::money(cents), ListTexts::date(QStringView(r.text(2)))});
        });
    if (!any) return {{QStringLiteral("Registro não Localizado")}};
    out.append(totalRow(total));
    return out;
}

}  // namespace Notices
