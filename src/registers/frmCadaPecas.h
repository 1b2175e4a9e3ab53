#pragma once
// The parts and services register: the list of parts and services, the search
// row, the detail fields of one part with its stock switch, and the record
// buttons. It doubles as the picker and adder of parts for the order, quote,
// entry-note and stock windows.
#include "platform/Controls.h"
#include "registers/MakeModelControls.h"
#include "registers/Parts.h"
#include "registers/RegisterWindow.h"

class frmCadaPecas : public Registers::RegisterWindow, protected Registers::MakeModelControls {
    Q_OBJECT
  public:
    frmCadaPecas();

    void Form_Load() override;

    void btnIncluir_Click();
    void btnAlterar_Click();
    void btnExcluir_Click();
    void btnCancelar_Click();
    void optSim_Click();
    void optNao_Click();
    void txtEstoque_LostFocus();
    void txtEstoqueAtual_LostFocus();

  private:
    Parts::Fields fields() const;
    void showPart(qint64 code);
    void clearFields();
    void chooseStockSwitch(bool on);
    void showStockFields(bool on);
    void refuse(const Parts::Refusal& r);

    QLabel* lblCodigo_;
    QLineEdit* txtNome_;
    QGroupBox* Frame1_;
    QRadioButton* optPeca_;
    QRadioButton* optServico_;
    QLineEdit* txtCodExterno_;
    QLineEdit* txtICMS_;
    QLineEdit* txtClass_;
    QComboBox* cboUnidade_;
    QLineEdit* txtCusto_;
    QLineEdit* txtVenda_;
    QRadioButton* optSim_;
    QRadioButton* optNao_;
    QLineEdit* txtEstoque_;
    QLineEdit* txtEstoqueAtual_;
    QList<QLabel*> Rotulos_;
};
