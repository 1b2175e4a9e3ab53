#pragma once
// The vehicle register: vehicles with their owners, the search row, the detail
// fields of one vehicle and the record buttons. The order-opening window opens
// it to pick a vehicle or to add one; for the owner it opens the client register.
#include "platform/Controls.h"
#include "platform/Form.h"

namespace Vehicles {
struct Fields;
}

class frmCadaVeiculos : public Form {
    Q_OBJECT
  public:
    frmCadaVeiculos();

    void Form_Load() override;
    void btnIncluir_Click();
    void btnAlterar_Click();
    void btnExcluir_Click();
    void btnCancelar_Click();
    void btnVoltar_Click();
    void btnClienteFind_Click();
    void btnClienteAdd_Click();
    void btnClienteInfo_Click();
    void btnMarcaAdd_Click();
    void btnMarcaRemove_Click();
    void btnPesquisar_Click();
    void btnLocalizar_Click();
    void btnTodos_Click();
    void txtCodCliente_LostFocus();
    void txtPlaca_LostFocus();
    void Lista_ItemClick(int index);
    void Lista_DblClick();

  private:
    Vehicles::Fields fields() const;
    void loadVehicle(const QString& code);

    ListView* Lista = nullptr;
    QLineEdit* txtTexto = nullptr;
    QComboBox* cboPesquisa = nullptr;
    QLabel* lblCodigo = nullptr;
    QLineEdit* txtCodCliente = nullptr;
    QLabel* lblNomeCliente = nullptr;
    QComboBox* cboMarca = nullptr;
    QLineEdit* txtAno = nullptr;
    QLineEdit* txtCor = nullptr;
    QLineEdit* txtPlaca = nullptr;
    QLineEdit* txtCombustivel = nullptr;
    QLineEdit* txtChassi = nullptr;
    QLineEdit* txtObservacoes = nullptr;
    QPushButton* btnIncluir = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnAlterar = nullptr;
    QPushButton* btnVoltar = nullptr;
    QPushButton* btnClienteFind = nullptr;
    QPushButton* btnClienteAdd = nullptr;
    QPushButton* btnClienteInfo = nullptr;
    QPushButton* btnMarcaAdd = nullptr;
    QPushButton* btnMarcaRemove = nullptr;
    QPushButton* btnTodos = nullptr;
    QPushButton* btnLocalizar = nullptr;
    QPushButton* btnPesquisar = nullptr;
};
