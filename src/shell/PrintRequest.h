#pragma once
// The print request of the preview window: the preview does not know what it
// shows, so its Print button asks the window that drew the pages to print the
// same report again on the printer. That window keeps a hidden ChangeLabel
// named "lblPrint" (caption "0" at first); counting its caption up runs the
// window's own printing, exactly as its Print button does.
#include <QString>
#include <QtGlobal>

// The window that owns the report drawn under an opening mode: the cash book
// (ModoRelaLivroCaixa) frmMoviCaixa, one supplier's entry notes
// (ModoConsultaNotasFornecedor) frmMoviEntradaPecaConsultaFornecedor, the book
// of origins (ModoRelaLivroOrigem) frmMoviLivroOrigem, any other mode the
// report window frmRelatorio.
//
// The report window's clients' visits report runs under the same value as the
// cash book, so a drawer that knows who it is names itself to the preview
// instead of leaving the choice to this rule.
QString ReportOwnerForMode(qint16 mode);

// The outcome of a print request.
enum class PrintRequestResult {
    Sent,          // the owner's lblPrint counted up (its printing ran)
    OwnerClosed,   // the owner window is no longer open: nothing printed
    NoPrintLabel,  // the owner has no lblPrint: nothing printed
};

// Counts up the caption of the owner window's lblPrint ("0" becomes "1", then
// "2" ...; a caption that is not a whole number counts as 0).
//
// The owner must still be open: a window opened afresh would load for the
// opening mode in force now and print whatever that shows, not the pages the
// operator previewed. A closed owner gets "O relatório desta pré-visualização
// foi fechado. Abra o relatório novamente para imprimi-lo." (exclamation icon)
// and nothing is printed.
PrintRequestResult PedidoImpressao(const QString& ownerForm);
