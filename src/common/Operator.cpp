/*
 * Answers whether an operator is an administrator by reading his Senha row's Admin flag each time
 * it is asked.
 */
#include "common/Operator.h"

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Database.h"

namespace Operator {

bool isAdministrator(Database& db, qint16 operatorCode) {
    const QVariant flag = DLookup(db, QStringLiteral("Admin"), QStringLiteral("Senha"),
                                  QStringLiteral("Codigo = ?"), {operatorCode});
    bool ok = false;
    const qlonglong value = flag.toLongLong(&ok);
    // A flag that does not convert to a whole number makes ok false, so it counts as not an
    // administrator.
    return ok && value != 0;
}

bool isAdministrator() { return isAdministrator(BancoDados(), CodOperador); }

}  // namespace Operator
