/*
 * Builds and drives the address widgets shared by the registers. buildAddressFields creates the
 * six line edits and the state combo on the given window and wires the postal code's change
 * handler. txtCEP_Change inserts the '.' and '-' while the code is typed. showAddressTexts fills
 * the fields from a record, and fillFromPostalCode asks Cep::lookup for the typed code and copies
 * the street, district and city it finds. buildAddressFields must run before any other member,
 * because the others use the pointers it sets.
 */
#include "registers/AddressControls.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QObject>

#include "registers/RegisterCommon.h"

namespace Registers {

void AddressControls::buildAddressFields(QWidget* window, bool required) {
    txtCEP_ = field(window, QStringLiteral("txtCEP"), 10);
    txtEndereco_ = field(window, QStringLiteral("txtEndereco"), 200, required);
    txtNumero_ = field(window, QStringLiteral("txtNumero"), 6, required);
    txtComplemento_ = field(window, QStringLiteral("txtComplemento"), 30);
    txtBairro_ = field(window, QStringLiteral("txtBairro"), 50);
    txtCidade_ = field(window, QStringLiteral("txtCidade"), 80);
    txtCidade_->setToolTip(QStringLiteral("Digite a Cidade"));
    cboEstado_ = new QComboBox(window);
    cboEstado_->setObjectName(QStringLiteral("cboEstado"));
    cboEstado_->addItems(allStates());
    // The lambda captures this, so the AddressControls part must live as long as the window;
    // passing the window as the context object ends the connection when the window is destroyed.
    QObject::connect(txtCEP_, &QLineEdit::textChanged, window, [this] { txtCEP_Change(); });
}

void AddressControls::txtCEP_Change() {
    // setText runs this handler again; the longer text then needs nothing.
    const QString t = txtCEP_->text();
    // Example: typing "01" gives size 2, so "01." is set and the cursor goes after the dot. Typing
    // on to "01.310" gives size 6 and becomes "01.310-". Deleting back to two characters adds the
    // dot again.
    if (t.size() == 2) {
        txtCEP_->setText(t + QLatin1Char('.'));
        txtCEP_->setCursorPosition(3);
    } else if (t.size() == 6) {
        txtCEP_->setText(t + QLatin1Char('-'));
        txtCEP_->setCursorPosition(7);
    }
}

void AddressControls::showAddressTexts(const QString& endereco, const QString& numero,
                                       const QString& complemento, const QString& bairro,
                                       const QString& cidade, const QString& estado,
                                       const QString& cep) {
    txtEndereco_->setText(endereco);
    txtNumero_->setText(numero);
    txtComplemento_->setText(complemento);
    txtBairro_->setText(bairro);
    txtCidade_->setText(cidade);
    selectState(cboEstado_, estado);
    // This setText fires txtCEP_Change as well; a full stored code has 10 characters, so neither
    // branch of the mask applies to it.
    txtCEP_->setText(cep);
}

std::optional<Cep::Address> AddressControls::fillFromPostalCode() {
    Cep::Address a;
    // NotRun covers an incomplete code, a lookup switched off or no file, and it leaves the fields
    // untouched without a sound; only NotFound beeps.
    switch (Cep::lookup(txtCEP_->text(), &a)) {
        case Cep::Outcome::NotRun:
            return std::nullopt;
        case Cep::Outcome::NotFound:
            QApplication::beep();
            return std::nullopt;
        case Cep::Outcome::Found:
            break;
    }
    // Number, complement and state are left as they are; the state found is only in the returned
    // Address.
    txtEndereco_->setText(a.street());
    txtBairro_->setText(a.bairro);
    txtCidade_->setText(a.cidade);
    return a;
}

}  // namespace Registers
