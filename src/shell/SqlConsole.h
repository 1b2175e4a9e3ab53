#pragma once
// The hidden SQL console of the main window's status bar: the one place where
// a typed statement runs on the data file. It opens only for an operator with
// the administrator flag.
#include <QtGlobal>

class Database;

namespace SqlConsole {

// Asks for a statement ("Comando SQL") and runs it on the data file, then says
// how it went: the data engine's error in a critical box, or "Comando
// Executado com sucesso". A statement that returns rows is refused (nothing is
// ever listed here). Does nothing, and returns false, for an operator who is
// not an administrator (common/Operator.h).
bool ConsoleSQL(Database& db, qint16 operatorCode);

}  // namespace SqlConsole
