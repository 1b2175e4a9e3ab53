#pragma once
// The vehicle register: vehicles with their owners, the search row, the detail
// fields of one vehicle and the record buttons. The order-opening window opens
// it to pick a vehicle or to add one; for the owner it opens the client register.
#include "platform/Controls.h"
#include "registers/MakeModelControls.h"
#include "registers/RegisterWindow.h"

namespace Vehicles {
struct Fields;
}

class frmCadaVeiculos : public Registers::RegisterWindow, protected Registers::MakeModelControls {
    Q_OBJECT
  public:
    frmCadaVeiculos();

    void Form_Load() override;
    void btnIncluir_Click();
    void btnAlterar_Click();
    void btnExcluir_Click();
    void btnCancelar_Click();
    // The vehicle search says when it found nothing and lists every vehicle
    // again.
    void btnPesquisar_Click() override;
    void btnClienteFind_Click();
    void btnClienteAdd_Click();
    void btnClienteInfo_Click();
    void txtCodCliente_LostFocus();
    void txtPlaca_LostFocus();

  private:
    Vehicles::Fields fields() const;
    void loadVehicle(qint64 code);

    QLabel* lblCodigo = nullptr;
    QLineEdit* txtCodCliente = nullptr;
    QLabel* lblNomeCliente = nullptr;
    QLineEdit* txtAno = nullptr;
    QLineEdit* txtCor = nullptr;
    QLineEdit* txtPlaca = nullptr;
    QLineEdit* txtCombustivel = nullptr;
    QLineEdit* txtChassi = nullptr;
    QLineEdit* txtObservacoes = nullptr;
    QPushButton* btnClienteFind = nullptr;
    QPushButton* btnClienteAdd = nullptr;
    QPushButton* btnClienteInfo = nullptr;
};
