#pragma once
// The operator at the keyboard: CodOperador (Modulo.h) is chosen at login and
// read everywhere. Whether he is an administrator is read from his Senha row
// at the moment of asking, so a flag changed in the operators' window counts
// at once.
#include <QtGlobal>

class Database;

namespace Operator {

// True when the operator's Senha row has the administrator flag set (any
// non-zero value); a missing row or an unreadable flag is not an administrator.
bool isAdministrator(Database& db, qint16 operatorCode);
// The same for the logged-in operator (CodOperador) on the data file.
bool isAdministrator();

}  // namespace Operator
