#pragma once
// The client register: the list of clients with its search row, the detail
// fields of one client, and the record buttons. Other windows open it to pick a
// client or to add one; the code goes back by the opening mode (HandBack).
#include "platform/Controls.h"
#include "registers/AddressControls.h"
#include "registers/RegisterCommon.h"
#include "registers/RegisterWindow.h"

namespace Clients {
struct Fields;
}

class frmCadaCliente : public Registers::RegisterWindow, protected Registers::AddressControls {
    Q_OBJECT
  public:
    frmCadaCliente();

    void Form_Load() override;
    void btnIncluir_Click();
    void btnAlterar_Click();
    void btnExcluir_Click();
    void btnCancelar_Click();
    // Locating shows the client as a click does, but leaves the person type
    // and the tax number's punctuation as they are.
    void btnLocalizar_Click() override;
    // A pick for the credit-account window hands over the name and phone too.
    void Lista_DblClick() override;
    void txtNome_LostFocus();
    void txtCEP_LostFocus();
    void txtCPF_LostFocus();

  private:
    Clients::Fields fields() const;
    // Loads client `code` into the detail fields; a click also sets the person
    // type and punctuates the tax number, locating does neither.
    void loadClient(qint64 code, bool asClick);

    QLabel* lblCodigo = nullptr;
    QLabel* lblDataCadastro = nullptr;
    QLineEdit* txtNome = nullptr;
    QLineEdit* txtPontoReferencia = nullptr;
    QLineEdit* txtFone1 = nullptr;
    QLineEdit* txtFone2 = nullptr;
    QLineEdit* txtCelular = nullptr;
    QLineEdit* txtRG = nullptr;
    QComboBox* cboPessoa = nullptr;
    QLineEdit* txtCPF = nullptr;
    QLineEdit* txtDataNascimento = nullptr;
    QLineEdit* txtLimite = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtObservacoes = nullptr;
};
