// The report window's reports that read a period from a selection dialog:
// one supplier's entry notes, the payment breakdown of an order, the orders
// of a period, payables and receivables, debtors, cheques and parts sold.
#include "common/Modulo.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "reports/MoneyReports.h"
#include "reports/PartsSold.h"
#include "reports/frmRelatorio.h"
#include "shell/ReportOutput.h"

namespace {

// Parses a pt-BR date text; a text that does not parse becomes a null QDate, which is handed on to
// the report query or layout unchanged.
QDate day(const QString& text) { return PtBr::parseDate(text).value_or(QDate()); }
// True for the printer (4) and preview (5) outputs. Every procedure below ignores any other code
// except the list output.
bool prints(qint32 destino) {
    return destino == DestinoImpressora || destino == DestinoPreVisualizacao;
}

}  // namespace

// This breakdown only fills the list: print and preview return at once. The kind follows `tipo`:
// -1 gives Cheques, 0 gives Booklet, and any other value, such as 3, gives Custom.
void frmRelatorio::FormaPagto(qint32 Destino, qint16 tipo, qint32 codigo) {
    if (Destino != DestinoLista) return;
    const Reports::BreakdownKind kind = tipo == -1  ? Reports::BreakdownKind::Cheques
                                        : tipo == 0 ? Reports::BreakdownKind::Booklet
                                                    : Reports::BreakdownKind::Custom;
    showList(Reports::paymentBreakdown(BancoDados(), kind, codigo));
}

void frmRelatorio::OrdensServico(qint32 Destino, const QString& inicio, const QString& fim,
                                 qint16 situacao) {
    // Only the list output queries the database with `situacao`. Printing prints the list's rows
    // as they stand, headed with the period and with `selection_.choiceText` read at load. So the
    // list must already be filled for the printout to hold anything.
    if (Destino == DestinoLista)
        showList(Reports::ordersList(BancoDados(), day(inicio), day(fim), situacao));
    else if (prints(Destino))
        printList(Destino, Reports::ordersLayout(day(inicio), day(fim), selection_.choiceText));
}

void frmRelatorio::ContasPagarReceber(qint32 Destino, qint16 tipo, const QString& inicio,
                                      const QString& fim, bool nome) {
    // Which accounts and their order come from the selection read at load, not from the arguments.
    // `nome` affects only the list, and the printed heading repeats the selection's choice text.
    if (Destino == DestinoLista)
        showList(Reports::accountsList(BancoDados(), tipo, day(inicio), day(fim), selection_.show,
                                       selection_.order, nome));
    else if (prints(Destino))
        printList(Destino,
                  Reports::accountsLayout(tipo, day(inicio), day(fim), selection_.choiceText));
}

// Debtors take no period or selection. Both outputs run on the whole table.
void frmRelatorio::ListaDeFiados(qint32 Destino) {
    if (Destino == DestinoLista)
        showList(Reports::debtorsList(BancoDados()));
    else if (prints(Destino))
        printList(Destino, Reports::debtorsLayout());
}

void frmRelatorio::Cheques(qint32 Destino, const QString& inicio, const QString& fim,
                           qint16 situacao) {
    // The same pattern as the orders: query for the list, list rows plus the selection's text for
    // the printout.
    if (Destino == DestinoLista)
        showList(Reports::chequesList(BancoDados(), day(inicio), day(fim), situacao));
    else if (prints(Destino))
        printList(Destino, Reports::chequesLayout(day(inicio), day(fim), selection_.choiceText));
}

void frmRelatorio::RelaPecasVendidas(qint32 Destino, const QString& inicio, const QString& fim,
                                     const QString& tipo) {
    // The printed layout carries no period or type, so a printout of parts sold does not show the
    // selection it was made with.
    if (Destino == DestinoLista)
        showList(Reports::partsSold(BancoDados(), day(inicio), day(fim), tipo));
    else if (prints(Destino))
        printList(Destino, Reports::partsSoldLayout());
}

void frmRelatorio::NotaEntradaUmFornecedor(qint32 Destino, qint32 fornecedor, const QString& inicio,
                                           const QString& fim, qint16 situacao) {
    // The printed heading takes the supplier's name from the selection read at load, not from the
    // `fornecedor` code passed in.
    if (Destino == DestinoLista)
        showList(Reports::supplierNotes(BancoDados(), fornecedor, day(inicio), day(fim), situacao));
    else if (prints(Destino))
        printList(Destino, Reports::supplierNotesLayout(selection_.caption, day(inicio), day(fim),
                                                       selection_.choiceText));
}
