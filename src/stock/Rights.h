#pragma once
// The administrator's rights in the stock and entry-note windows: deleting
// ledger rows and notes. The menus that lead there are disabled for other
// operators, and the handlers check again, whichever way the window was opened.

namespace StockRights {

// True when the logged-in operator is an administrator; otherwise shows
// the refusal (exclamation icon, title NomeEmpresa) and gives false.
bool administratorOrRefuse();

}  // namespace StockRights
