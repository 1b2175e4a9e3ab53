#pragma once
// The invoice window: gathers service orders of one client (typed, or picked
// in the order query window) and prints their parts and their services on
// the pre-printed fiscal forms, each with its running number.
#include <span>

#include "closing/Invoices.h"
#include "platform/Controls.h"
#include "platform/Form.h"

class frmNota : public Form {
    Q_OBJECT
  public:
    frmNota();

    void Form_Load() override;

    // Adds the order whose number is in txtOS; the order query window calls
    // it for every order picked in its invoice mode.
    Q_INVOKABLE void btnItemAdd_Click();
    void btnOSFind_Click();
    void Command1_Click();
    void Command2_Click();

    // The printer that was current when the window was loaded.
    QString loadedPrinter() const { return impressora_; }

  private:
    struct ClientPanel;
    static std::span<const ClientPanel> clientPanels();
    void refuse(const QString& message);
    void showClient(const Invoices::Client& c);
    Invoices::Invoice invoice(ListView* rows, QLabel* total) const;
    void printInvoice(bool parts);

    QLineEdit* txtOS_ = nullptr;
    QPushButton *btnOSFind_ = nullptr, *btnItemAdd_ = nullptr, *btnItemRemove_ = nullptr;
    ListView *lstOS_ = nullptr, *lstPecas_ = nullptr, *lstServicos_ = nullptr;
    QLabel *lblCodCliente_ = nullptr, *lblNome_ = nullptr, *lblCPF_ = nullptr,
           *lblEndereco_ = nullptr, *lblBairro_ = nullptr, *lblCEP_ = nullptr,
           *lblCidade_ = nullptr, *lblFone_ = nullptr, *lblUF_ = nullptr, *lblRG_ = nullptr;
    QLabel *lblTotalPecas_ = nullptr, *lblTotalServicos_ = nullptr;
    QComboBox* cboPrinter_ = nullptr;
    QPushButton *Command1_ = nullptr, *Command2_ = nullptr;
    QString impressora_;
};
