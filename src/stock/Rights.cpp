#include "stock/Rights.h"

#include "common/Modulo.h"
#include "platform/Dialogs.h"
#include "shell/SqlConsole.h"

namespace StockRights {

bool administratorOrRefuse() {
    if (SqlConsole::isAdministrator(BancoDados(), CodOperador)) return true;
    MsgBox(QStringLiteral("Somente o administrador pode excluir estes registros"), MsgButtons::OK,
           MsgIcon::Exclamation, NomeEmpresa);
    return false;
}

}  // namespace StockRights
