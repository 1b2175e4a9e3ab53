#pragma once
// The quick registration: a vehicle together with its owner, a new client typed
// here or an existing one chosen by code. The order-opening window opens it
// with the plate it could not find and receives the new vehicle's code.
#include "platform/Controls.h"
#include "platform/Form.h"
#include "registers/AddressControls.h"
#include "registers/MakeModelControls.h"
#include "registers/RegisterCommon.h"

class frmCadaFast : public Form,
                    protected Registers::AddressControls,
                    protected Registers::MakeModelControls {
    Q_OBJECT
  public:
    frmCadaFast();

    void Form_Load() override;
    void txtCodCliente_LostFocus();
    void btnClienteFind_Click();
    void txtNome_LostFocus();
    void txtPlaca_LostFocus();
    void btnIncluir_Click();
    void btnVoltar_Click();

  private:
    void clearClient();

    QLineEdit* txtCodCliente = nullptr;
    QLineEdit* txtNome = nullptr;
    QLineEdit* txtFone1 = nullptr;
    QLineEdit* txtCelular = nullptr;
    QLineEdit* txtAno = nullptr;
    QLineEdit* txtCor = nullptr;
    QLineEdit* txtPlaca = nullptr;
    QLineEdit* txtCombustivel = nullptr;
    QPushButton* btnIncluir = nullptr;
    QPushButton* btnVoltar = nullptr;
    QPushButton* btnClienteFind = nullptr;
};
