#pragma once
// A client's credit account: the client's rows with the balance after each,
// rows entered, altered (two phases) and deleted by hand with the client's
// balances re-chained, the stepping through the clients with an account
// (opened from the menu), the client picked in the client register, the
// client's information box and the order behind an order row.
#include <QString>

#include "finance/ClientAccount.h"
#include "finance/FinanceWindow.h"
#include "platform/Controls.h"
#include "platform/Form.h"

class frmMoviFiadosConta : public Form {
    Q_OBJECT
  public:
    frmMoviFiadosConta();

    void Form_Load() override;

    void btnTodos_Click();
    void btnAnterior_Click();
    void btnProximo_Click();
    void btnIncluir_Click();
    void btnAlterar_Click();
    void btnVoltar_Click();
    void btnExcluir_Click();
    void btnClienteFind_Click();
    void btnClienteInfo_Click();
    void Lista_ItemClick(int index);
    void Lista_DblClick();
    void lblCodigo_Change();

    // The entry Alterar and Excluir act on ("" when none).
    QString selectedEntry() const { return selectedEntry_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void showClient(const ClientAccount::Client& c);
    qint64 shownClient() const;
    void leaveEditing();
    ClientAccount::Entry entry() const;

    QLabel* lblNome_;
    QLabel* lblFone_;
    ChangeLabel* lblCodigo_;
    QPushButton* btnAnterior_;
    QPushButton* btnProximo_;
    QPushButton* btnClienteFind_;
    QPushButton* btnClienteInfo_;
    QLineEdit* txtData_;
    QLineEdit* txtDescricao_;
    QLineEdit* txtValor_;
    QRadioButton* optEntrada_;
    QRadioButton* optSaida_;
    ListView* Lista_;
    QPushButton* btnTodos_;

    ClientAccount::Stepper stepper_;
    QString selectedEntry_;
    // The row as the list showed it when "Alterar" began.
    ClientAccount::Shown editShown_;
    FinanceWindow::EntryButtons entryButtons_;
};
