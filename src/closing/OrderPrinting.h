#pragma once
// The printed service order as the windows ask for it: the order query
// window's PrintOSLay1/2/3 (installed into it from here, since the order
// folder cannot reach the printouts) and the closing window's ImprimeOS,
// PrintOSLay2 and PrintOSLay3 with the payment section, the print offer
// after a closing and its print button.
//
// Output codes (Acao): 4 the system printer, 5 the preview window (layouts 2
// and 3); any other code draws nothing. The previews of orders have no Print
// button.
#include <QString>
#include <optional>

#include "closing/OrderPrint.h"

class QWidget;

namespace OrderPrinting {

inline constexpr int AcaoImprimir = 4;
inline constexpr int AcaoVisualizar = 5;

// The order that the order query window shows (its labels, text box and
// lists, the phones looked up in the register); nullopt when no order is
// shown (lblCodigo empty).
std::optional<OrderPrint::Order> fromQueryWindow(QWidget* window);

// The order to print for the closing of order `codigo` ("0000"): the query
// window's when it still shows that order; otherwise (closed meanwhile, or
// showing another order) the order as the data file holds it, with the
// closing moment `dataOut` when one is given. nullopt when neither has it.
std::optional<OrderPrint::Order> orderForClosing(const QString& codigo,
                                                 const QString& dataOut = QString());

// Draws one copy of an order in a layout on the output `acao`. Layout 1
// always goes to the printer. False when nothing was drawn (bad code or
// layout) or the print job failed (no printer: the operator was told).
bool print(int layout, int acao, const OrderPrint::Order& order, OrderPrint::Source source,
           const OrderPrint::Payment* payment = nullptr);

// The closing window's procedures: the order of `codigo` with the payment
// section of `payment`.
bool ImprimeOS(const QString& codigo, const OrderPrint::Payment& payment);
bool PrintOSLay2(int acao, const QString& codigo, const OrderPrint::Payment& payment);
bool PrintOSLay3(int acao, const QString& codigo, const OrderPrint::Payment& payment);

// The print offer after a closing: "Imprime Ordem de Serviço Nº ...", one
// copy in the layout of [Config] LayoutOS with the payment section of the
// closing tab, then "Imprimir Outra Via ?" for each further copy. Returns
// the copies printed.
int offerPrint(const QString& codigo, const OrderPrint::Payment& payment);

}  // namespace OrderPrinting
