#pragma once
// The address fields of the client, supplier and quick registers, held the
// same way by the three windows: txtCEP, txtEndereco, txtNumero,
// txtComplemento, txtBairro, txtCidade and cboEstado with the 27 states, the
// postal code punctuated while it is typed, filled from the postal code, and
// filled from a record. A window inherits them next to its Form base and lays
// them out, checks and saves them its own way:
//
//     class frmCadaFast : public Form, protected Registers::AddressControls
//     ...
//     buildAddressFields(this, false);
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <optional>

#include "registers/Cep.h"

class QWidget;

namespace Registers {

class AddressControls {
  public:
    // The postal code's mask while it is typed: "01" -> "01.", "01.310" ->
    // "01.310-".
    void txtCEP_Change();

  protected:
    // Makes the fields, in the order above, and wires txtCEP_Change.
    // `required` marks the street and the number as fields a save refuses
    // empty.
    void buildAddressFields(QWidget* window, bool required);

    // Shows a record's address (a Fields with endereco, numero, complemento,
    // bairro, cidade, estado and cep), the postal code last.
    template <class RecordFields>
    void showAddress(const RecordFields& f) {
        showAddressTexts(f.endereco, f.numero, f.complemento, f.bairro, f.cidade, f.estado, f.cep);
    }

    // Reads the address as shown into a record's Fields (endereco, numero,
    // complemento, bairro, cidade, estado and cep).
    template <class RecordFields>
    void readAddress(RecordFields& f) const {
        f.cep = txtCEP_->text();
        f.endereco = txtEndereco_->text();
        f.numero = txtNumero_->text();
        f.complemento = txtComplemento_->text();
        f.bairro = txtBairro_->text();
        f.cidade = txtCidade_->text();
        f.estado = cboEstado_->currentText();
    }

    // Looks the typed postal code up and, when found, fills the street,
    // district and city; a code not found beeps. The address found, for the
    // window's state.
    std::optional<Cep::Address> fillFromPostalCode();

    QLineEdit* txtCEP_ = nullptr;
    QLineEdit* txtEndereco_ = nullptr;
    QLineEdit* txtNumero_ = nullptr;
    QLineEdit* txtComplemento_ = nullptr;
    QLineEdit* txtBairro_ = nullptr;
    QLineEdit* txtCidade_ = nullptr;
    QComboBox* cboEstado_ = nullptr;

  private:
    void showAddressTexts(const QString& endereco, const QString& numero,
                          const QString& complemento, const QString& bairro, const QString& cidade,
                          const QString& estado, const QString& cep);
};

}  // namespace Registers
