#pragma once
// The closing-and-payment window: receives one order from the order query
// window (code, vehicle, client, total), takes a discount, and closes the
// order with one of six payment forms, one per tab: cash, one post-dated
// cheque, instalments by booklet, instalments by cheques, a debit on a
// client's credit account, or a custom plan. Every question is asked before
// anything is written; the writing itself is Closing::closeOrder, one
// transaction. After the commit the window offers the printout and closes
// itself and the order query window.
//
// Control arrays are named "<name>_<tab>" (txtValor_0, Lista_5, btnFechar_3).
#include <QDate>
#include <optional>
#include <vector>

#include "closing/Closing.h"
#include "closing/PaymentPlans.h"
#include "ledgers/Payments.h"
#include "platform/Controls.h"
#include "platform/Form.h"

class frmOSFormaPagto : public Form {
    Q_OBJECT
  public:
    frmOSFormaPagto();

    void Form_Load() override;

    // ---- handlers ----
    void btnVoltar_Click();
    void btnPrint_Click();
    void tabPagto_Click();
    void lblCodigo_Change();
    void lblValor_Change();
    void lblTotal_Change();
    void txtDesconto_LostFocus();
    void txtValor_LostFocus(int index);
    void txtData_LostFocus(int index);
    void btnBancoAdd_Click(int index);
    void btnBancoRemove_Click(int index);
    void btnClienteFind_Click();
    void txtCodCliente_LostFocus();
    void btnFechar_Click(int index);
    void btnParcelasAdd_Click(int index);
    void btnParcelasMenos_Click(int index);
    void lblParcelas_Change(int index);
    void btnItemAdd_Click();
    void btnItemRemove_Click();
    void lblSaldo_Change();

    // ---- printouts (filled by the printed-order unit) ----
    // The printed order in layout 1 on the printer, and layouts 2 and 3 on the
    // printer (acao 4) or the preview (acao 5), each with the payment section
    // of tab `formaPagto`. They read the order from the order query window.
    void ImprimeOS(int formaPagto);
    void PrintOSLay2(int acao, int formaPagto);
    void PrintOSLay3(int acao, int formaPagto);
    // The print offer after a closing on tab `formaPagto` has been committed:
    // asks whether to print and prints the copies asked for. Both windows are
    // still open while it runs (the order query window already shows DataOut).
    void OfereceImpressao(int formaPagto);

    // ---- what the closing and the printouts read ----
    // The plan rows of tab 2, 3 or 5 as the list shows them.
    const std::vector<PaymentPlans::Instalment>& instalmentPlan(int tab) const {
        return plans_[tab == 3 ? 1 : 0];
    }
    const std::vector<PaymentPlans::CustomRow>& customPlan() const { return custom_; }
    // The client a debit on tab 4 goes to: the other client of the last
    // successful look-up, else the order's own client.
    qint64 clientToCharge() const;

  private:
    // The request for a closing on `tab`, with every answer asked; nullopt
    // when a check refused or the operator gave up.
    std::optional<Closing::Request> prepare(int tab);
    bool checkDiscount();
    bool refuse(const QString& message, QWidget* focus);
    std::optional<QDate> dueDate(QLineEdit* box, const QString& pastMessage);
    bool askCustomCheques(std::vector<Closing::PlanRow>& rows);
    bool askText(const QString& prompt, const QString& proposal, QString* answer);
    bool bankFits(QComboBox* box, QLineEdit* conta);

    void resetForNewOrder();
    void showCustomPlan();
    void showInstalmentPlan(int tab);
    void showAvailableCredit(qint64 client);
    // The order's earlier payments read again, shown, and what is left to pay
    // with them; false (said) when the read failed.
    bool readEarlierPayments();
    // The earlier payments as the window read them still stand; otherwise
    // the window shows them as they are now and says so.
    bool earlierPaymentsStand();
    QString changedMessage() const;
    // The order's total less what its earlier payments settle.
    qint64 leftCents() const;
    qint64 orderClient() const;
    qint64 totalCents() const;
    qint64 amountCents() const;
    QDate today() const;

    // header
    ChangeLabel *lblCodigo_ = nullptr, *lblTotal_ = nullptr, *lblValor_ = nullptr;
    QLabel *lblPlacas_ = nullptr, *lblMarca_ = nullptr, *lblAno_ = nullptr, *lblNome_ = nullptr;
    QLineEdit* txtDesconto_ = nullptr;
    QLabel *lblAnteriorCaption_ = nullptr, *lblAnterior_ = nullptr;
    // Beside it, apart: the discounts the earlier closings granted and what
    // their payments still leave open (cheques held too).
    QLabel *lblDescontoAnteriorCaption_ = nullptr, *lblDescontoAnterior_ = nullptr;
    QLabel *lblEmAbertoCaption_ = nullptr, *lblEmAberto_ = nullptr;
    QPushButton *btnPrint_ = nullptr, *btnVoltar_ = nullptr;
    QTabWidget* tabPagto_ = nullptr;
    // arrays by tab (null where a tab has no such control)
    QLineEdit *txtValor_[6] = {}, *txtData_[6] = {}, *txtConta_[6] = {};
    QComboBox* txtBanco_[6] = {};
    QPushButton *btnBancoAdd_[6] = {}, *btnBancoRemove_[6] = {}, *btnFechar_[6] = {};
    ChangeLabel* lblParcelas_[6] = {};
    QPushButton *btnParcelasAdd_[6] = {}, *btnParcelasMenos_[6] = {};
    ListView* Lista_[6] = {};
    // tab 0
    QLabel* lblTroco_ = nullptr;
    // tab 1
    QLineEdit* txtNumCheque_ = nullptr;
    // tab 4
    QLabel* lblLC_ = nullptr;
    QGroupBox* Frame1_ = nullptr;
    QLineEdit* txtCodCliente_ = nullptr;
    QPushButton* btnClienteFind_ = nullptr;
    QLabel* lblNomeCliente_ = nullptr;
    // tab 5
    QLineEdit* txtParcela_ = nullptr;
    QRadioButton* optDocumento_[3] = {};
    QPushButton *btnItemAdd_ = nullptr, *btnItemRemove_ = nullptr;
    ChangeLabel* lblSaldo_ = nullptr;

    QString shownOrder_;                              // the order code the window was last handed
    std::vector<PaymentPlans::Instalment> plans_[2];  // tabs 2 and 3
    std::vector<PaymentPlans::CustomRow> custom_;
    qint64 otherClient_ = 0;  // tab 4: the client of the last successful look-up
    bool closing_ = false;    // a closing is running (no re-entry)
    // The order's earlier payments as the window read them when the order
    // was handed over (none for an order closed for the first time).
    Payments::OrderPayments earlier_;
    // What the order charges above the total shown (below 0: below it): its
    // lines counted as its earlier closings counted the consumables, where
    // this computer's layout counts them otherwise (Closing::chargeOf).
    qint64 chargeShift_ = 0;
};
