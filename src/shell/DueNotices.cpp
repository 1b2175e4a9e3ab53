/*
 * Runs four look-ups over a window of dates around a given day, one for each kind of unpaid item,
 * and stops at the first one that returns a row. The two bounds are formatted once as Brazilian
 * dates. Each query gets its BETWEEN text and its bound values from SqlDateRange.
 */
#include "shell/DueNotices.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include "common/Funcoes.h"
#include "platform/Database.h"
#include "platform/PtBr.h"

namespace DueNotices {

bool pending(Database& db, const QDate& today) {
    const QString from = PtBr::date(today.addDays(-15));
    const QString to = PtBr::date(today.addDays(15));
    const QStringList checks = {
        QStringLiteral("SELECT Descricao, Valor, Vencimento FROM ContasPagar "
                       "WHERE Vencimento BETWEEN %1 AND Pago = 0"),
        QStringLiteral("SELECT Descricao, Valor, Vencimento FROM ContasReceber "
                       "WHERE Vencimento BETWEEN %1 AND Pago = 0"),
        QStringLiteral("SELECT Codigo, Valor, Vencimento FROM Cheques "
                       "WHERE Vencimento BETWEEN %1 AND Pago = 0"),
        QStringLiteral("SELECT Clientes.Nome, Fiados.Valor, Fiados.Vencimento FROM Fiados, "
                       "Clientes WHERE Fiados.Vencimento BETWEEN %1 AND Fiados.Pago = 0 AND "
                       "Clientes.Codigo = Fiados.CodCliente"),
    };
    for (const QString& check : checks) {
        // Worked out again for every check, as the day may turn meanwhile.
        const SqlDateBounds range = SqlDateRange(from, 5, to);
        QSqlQuery q = db.query(check.arg(range.sql), range.values);
        // A query the data file refuses leaves lastError set and is passed over, so the next kind
        // is still looked at. Only the existence of a first row counts; its columns are never
        // read.
        if (db.lastError().isEmpty() && q.next()) return true;
    }
    return false;
}

}  // namespace DueNotices
