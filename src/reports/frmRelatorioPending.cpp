// The report procedures whose reports are not built yet: the window shows an
// empty list for them and prints nothing. Each is replaced by its report's
// own unit as it is built.
#include "reports/frmRelatorio.h"

void frmRelatorio::NotaEntradaUmFornecedor(qint32, qint32, const QString&, const QString&, qint16) {}
void frmRelatorio::RelaPecasVendidas(qint32, const QString&, const QString&, const QString&) {}
