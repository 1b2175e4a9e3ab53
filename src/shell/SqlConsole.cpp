/*
 * Runs one statement typed by an administrator and reports the outcome in a message box. The
 * return value only says whether the console opened: every path past the administrator check
 * returns true, whatever the statement did.
 */
#include "shell/SqlConsole.h"

#include <QSqlQuery>

#include "common/Funcoes.h"
#include "common/Operator.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"

namespace SqlConsole {

bool ConsoleSQL(Database& db, qint16 operatorCode) {
    // Any statement typed here reaches every table: only an administrator
    // may use it.
    if (!Operator::isAdministrator(db, operatorCode)) return false;

    const QString statement = InputBox(QStringLiteral("Comando SQL"), QString(), QString());
    if (statement.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Comando SQL vazio: nenhuma instrução para executar."),
               MsgButtons::OK, MsgIcon::Critical);
        return true;
    }
    QSqlQuery q = db.query(statement);
    if (!db.lastError().isEmpty()) {
        MsgBox(db.lastError(), MsgButtons::OK, MsgIcon::Critical);
        return true;
    }
    // The statement has already run when this is checked; the box only tells the operator that no
    // rows are listed.
    if (q.isSelect()) {
        MsgBox(QStringLiteral("Não é possível executar uma consulta de seleção."), MsgButtons::OK,
               MsgIcon::Critical);
        return true;
    }
    MsgBox(QStringLiteral("Comando Executado com sucesso"), MsgButtons::OK, MsgIcon::Information);
    return true;
}

}  // namespace SqlConsole
