// The printouts of the closing window: the printed order in its three layouts
// with the payment section of a tab, the print button and the print offer
// after a closing. The drawing itself belongs to the printed-order unit; these
// procedures are where the window reaches it.
#include "closing/frmOSFormaPagto.h"

void frmOSFormaPagto::btnPrint_Click() { ImprimeOS(Closing::TabChequePre); }

void frmOSFormaPagto::ImprimeOS(int formaPagto) { (void)formaPagto; }

void frmOSFormaPagto::PrintOSLay2(int acao, int formaPagto) {
    (void)acao;
    (void)formaPagto;
}

void frmOSFormaPagto::PrintOSLay3(int acao, int formaPagto) {
    (void)acao;
    (void)formaPagto;
}

void frmOSFormaPagto::OfereceImpressao(int formaPagto) { (void)formaPagto; }
