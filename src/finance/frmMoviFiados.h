#pragma once
// The service orders sold on the client's account: listed by situation,
// searched among the unpaid ones, found by client name, marked paid or
// unpaid ("P") with the optional cash-book entry, and leading to the order
// and to the client's credit account.
#include "finance/CreditSales.h"
#include "platform/Controls.h"
#include "platform/Form.h"

class frmMoviFiados : public Form {
    Q_OBJECT
  public:
    frmMoviFiados();

    void Form_Load() override;

    void cboOS_Click();
    void btnTodos_Click();
    void btnPesquisar_Click();
    void btnLocalizar_Click();
    void btnConta_Click();
    void btnVoltar_Click();
    void Lista_DblClick();
    // The "P" key on the list; true when the key was used.
    bool Lista_KeyDown(int key);

  private:
    void show(CreditSales::Listing listing);
    qint64 selectedSale() const;

    ListView* Lista_;
    QComboBox* cboOS_;
    QComboBox* cboPesquisa_;
    QLineEdit* txtTexto_;
    QPushButton* btnPesquisar_;
    QPushButton* btnLocalizar_;
    QPushButton* btnTodos_;
    QPushButton* btnConta_;
    QPushButton* btnVoltar_;
    bool loaded_ = false;
};
