// The report procedure whose report is not built yet: the window shows an
// empty list for it and prints nothing, until its own unit replaces it.
#include "reports/frmRelatorio.h"

void frmRelatorio::NotaEntradaUmFornecedor(qint32, qint32, const QString&, const QString&, qint16) {}
