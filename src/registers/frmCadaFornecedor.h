#pragma once
// The supplier register: the detail fields of one supplier with the record
// buttons, the list of suppliers with the search row, and the picker and adder
// of suppliers for the entry-note windows.
#include "platform/Controls.h"
#include "registers/AddressControls.h"
#include "registers/RegisterCommon.h"
#include "registers/RegisterWindow.h"
#include "registers/Suppliers.h"

class frmCadaFornecedor : public Registers::RegisterWindow, protected Registers::AddressControls {
    Q_OBJECT
  public:
    frmCadaFornecedor();

    void Form_Load() override;

    void btnIncluir_Click();
    void btnAlterar_Click();
    void btnExcluir_Click();
    void btnCancelar_Click();
    void txtCEP_LostFocus();
    void txtCPF_LostFocus();

  private:
    Suppliers::Fields fields() const;
    void showSupplier(qint64 code);
    bool refuse(const Suppliers::Refusal& r);

    QLabel* lblCodigo_;
    QLabel* lblDataCadastro_;
    QLineEdit* txtNome_;
    QLineEdit* txtContato_;
    QLineEdit* txtPontoReferencia_;
    QLineEdit* txtFone1_;
    QLineEdit* txtFone2_;
    QLineEdit* txtCelular_;
    QLineEdit* txtCPF_;
    QLineEdit* txtEmail_;
    QLineEdit* txtObservacoes_;
};
