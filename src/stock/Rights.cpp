/*
 * Shows the refusal itself, so a caller only has to return when the check gives false.
 */
#include "stock/Rights.h"

#include "common/Modulo.h"
#include "common/Operator.h"
#include "platform/Dialogs.h"

namespace StockRights {

bool administratorOrRefuse() {
    if (Operator::isAdministrator()) return true;
    MsgBox(QStringLiteral("Somente o administrador pode excluir estes registros"), MsgButtons::OK,
           MsgIcon::Exclamation, NomeEmpresa);
    return false;
}

}  // namespace StockRights
