#pragma once
// The quote settings window: the five yes/no switches, the number of
// instalment options and the two closing lines of the printed quote, kept in
// section Orcamento of config.ini.
#include "platform/Controls.h"
#include "platform/Form.h"

class frmConfigOrcamento : public Form {
    Q_OBJECT
  public:
    frmConfigOrcamento();

    void Form_Load() override;
    void btnGravar_Click();
    void btnCancelar_Click();

  private:
    // opt[k][0] "Sim", opt[k][1] "Não" of switch P(k+1).
    QRadioButton* opt_[5][2] = {};
    QComboBox* cboParcelas_ = nullptr;
    QLineEdit* txtLinha1_ = nullptr;
    QLineEdit* txtLinha2_ = nullptr;
};
