// The printouts of the closing window: the printed order in its three layouts
// with the payment section of a tab, the print button and the print offer
// after a closing. The drawing belongs to the printed-order unit
// (OrderPrinting); here the window hands it its order number and the fields
// of the payment tab.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "closing/OrderPrinting.h"
#include "closing/frmOSFormaPagto.h"
#include "common/Modulo.h"
#include "ledgers/Payments.h"
#include "platform/ListView.h"

namespace {

QString fieldText(const frmOSFormaPagto& w, const char* name, int tab) {
    const QString control = QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(tab);
    if (auto* box = w.findChild<QComboBox*>(control)) return box->currentText();
    if (auto* edit = w.findChild<QLineEdit*>(control)) return edit->text();
    return QString();
}

// The payment section's fields of tab `tab` as the window holds them now.
OrderPrint::Payment paymentOf(const frmOSFormaPagto& w, int tab) {
    OrderPrint::Payment p;
    p.tab = tab;
    if (auto* valor = w.findChild<QLabel*>(QStringLiteral("lblValor"))) p.amount = valor->text();
    if (tab < 0 || tab >= Closing::TabCount) return p;
    p.bank = fieldText(w, "txtBanco", tab);
    p.account = fieldText(w, "txtConta", tab);
    p.chequeNo = fieldText(w, "txtNumCheque", tab);
    p.value = fieldText(w, "txtValor", tab);
    p.dueDate = fieldText(w, "txtData", tab);
    if (auto* plan = w.findChild<ListView*>(QStringLiteral("Lista_%1").arg(tab)))
        for (int i = 1; i <= plan->count(); ++i) p.plan.push_back(plan->row(i));
    return p;
}

// A reopened order prints its earlier payments (those the window read when
// the order was handed over, not the closing's own) as the data file holds
// them at print time: what was received, and what is still open.
OrderPrint::Payment withEarlier(OrderPrint::Payment p, const Payments::OrderPayments& earlier) {
    if (earlier.payments.empty()) return p;
    std::vector<qint64> codes;
    for (const Payments::OrderPayments::Entry& e : earlier.payments) codes.push_back(e.payment);
    p.earlier = OrderPrint::readEarlier(BancoDados(), codes);
    return p;
}

QString orderCode(const frmOSFormaPagto& w) {
    auto* code = w.findChild<QLabel*>(QStringLiteral("lblCodigo"));
    return code ? code->text() : QString();
}

}  // namespace

void frmOSFormaPagto::btnPrint_Click() { ImprimeOS(Closing::TabChequePre); }

void frmOSFormaPagto::ImprimeOS(int formaPagto) {
    OrderPrinting::ImprimeOS(orderCode(*this), withEarlier(paymentOf(*this, formaPagto), earlier_));
}

void frmOSFormaPagto::PrintOSLay2(int acao, int formaPagto) {
    OrderPrinting::PrintOSLay2(acao, orderCode(*this),
                               withEarlier(paymentOf(*this, formaPagto), earlier_));
}

void frmOSFormaPagto::PrintOSLay3(int acao, int formaPagto) {
    OrderPrinting::PrintOSLay3(acao, orderCode(*this),
                               withEarlier(paymentOf(*this, formaPagto), earlier_));
}

void frmOSFormaPagto::OfereceImpressao(int formaPagto) {
    OrderPrinting::offerPrint(orderCode(*this),
                              withEarlier(paymentOf(*this, formaPagto), earlier_));
}
