#pragma once
// The order alteration window: loads a stored service order by its number and
// writes every change at once — each item added, removed or edited together
// with the order's value, the header fields by "Alterar", the order's client
// by a double-click on its name, the whole order by "Excluir". A closed order
// is shown with its header save and item buttons disabled, and its items are
// never written: an item change (the buttons, Insert or Delete) or a header
// save on an order closed since it was loaded is refused and the order shown
// again as closed. An order with money in a book is not deleted.
// The fifth tab holds the cost calculator.
#include "orders/Items.h"
#include "orders/OrderEdit.h"
#include "platform/Controls.h"
#include "platform/Form.h"

class frmOSAltera : public Form {
    Q_OBJECT
  public:
    frmOSAltera();

    void Form_Load() override;

    // Lists the items of the order whose number stands in txtCodOS.
    void PreencheLista(qint32 codOS);
    // Recomputes the four total labels from the lists.
    void SomarItems();

    // Loads the order whose number stands in txtCodOS. Also run when another
    // window writes a number into that field.
    void txtCodOS_LostFocus();
    void btnOSFind_Click();
    void btnOSAdd_Click();
    void btnCancelar_Click();  // "Limpar Campos"
    void btnVoltar_Click();

    // Item strip.
    void txtCodPeca_LostFocus();
    void btnPecaFind_Click();
    void btnPecaAdd_Click();
    void btnItemAdd_Click();
    void btnItemRemove_Click();
    void btnMarcaAdd_Click();
    void btnMarcaRemove_Click();

    // Header, client, item edits and deletion.
    void btnIncluir_Click();  // "Alterar"
    void btnExcluir_Click();
    void lblNome_DblClick();
    void editItem(ListView* list);  // the Insert key in an item list
    void btnInfoCliente_Click();
    void btnInfoVeiculo_Click();
    void btnMecAdd_Click();
    void btnMecRemove_Click();

    // Cost calculator.
    void btnCalcular_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildItemTabs();
    void buildCalculator(QWidget* page);
    void clearWindow();                     // the common part of a failed load and "Limpar Campos"
    void setCodeText(const QString& text);  // writes txtCodOS without reloading
    bool tabLayout() const;
    ListView* listOfTab(int tab) const;
    Items::WindowLists lists() const;
    void txtQuantidade_GotFocus();
    void txtQuantidade_LostFocus();
    void onCodeChanged();
    // The order was closed after this window loaded it: shows it again as it
    // now stands (locked) and says that nothing was changed.
    void showOrderAgain();
    void refuseClosedOrder();
    void refuseChangedItems();
    // Whether an item of the order shown may be changed: an order loaded
    // closed is reopened by the change, asked first; `reopen` says so.
    bool mayChangeItems(OrderEdit::WhenClosed* reopen);
    void afterItemWrite(OrderEdit::WhenClosed reopen);

    QLineEdit* txtCodOS_ = nullptr;
    QLabel *lblCodVeiculo_ = nullptr, *lblMarca_ = nullptr, *lblAno_ = nullptr,
           *lblPlacas_ = nullptr, *lblCombustivel_ = nullptr, *lblCor_ = nullptr;
    QLineEdit *txtKm_ = nullptr, *txtObs_ = nullptr;
    QLabel *lblCodCliente_ = nullptr, *lblNome_ = nullptr, *lblFone1_ = nullptr,
           *lblCelular_ = nullptr;
    QLabel *lblTotal_ = nullptr, *lblTotalP_ = nullptr, *lblTotalS_ = nullptr,
           *lblTotalT_ = nullptr;
    QLabel* rotuloTT_ = nullptr;
    QLineEdit *txtDataPg_ = nullptr, *txtFormaPg_ = nullptr;
    QRadioButton *OptSim1_ = nullptr, *optNao1_ = nullptr, *optSim2_ = nullptr, *optNao2_ = nullptr;
    QLineEdit* txtServicos_ = nullptr;
    QComboBox* txtMecanico_ = nullptr;
    QTabWidget* tabItems_ = nullptr;
    ListView *Lista_ = nullptr, *lstServicos_ = nullptr, *lstTercerizados_ = nullptr,
             *lstMaterial_ = nullptr;
    QLineEdit *txtCodPeca_ = nullptr, *txtQuantidade_ = nullptr, *txtValor_ = nullptr;
    QComboBox* txtDescricao_ = nullptr;
    QPushButton *btnIncluir_ = nullptr, *btnItemAdd_ = nullptr, *btnItemRemove_ = nullptr;
    // Calculator.
    QLineEdit *txtHorasTrabalhadas_ = nullptr, *txtCustoPecas_ = nullptr, *txtPDespesa_ = nullptr,
              *txtPTaxaLucro_ = nullptr, *txtPISS_ = nullptr, *txtPSimples_ = nullptr;
    QLabel *lblValorMO_ = nullptr, *lblTotalMO_ = nullptr, *lblDespesasAdmin_ = nullptr,
           *lblLucro_ = nullptr, *lblISS_ = nullptr, *lblSimples_ = nullptr,
           *lblCustoTotal_ = nullptr;

    qint64 loadedOrder_ = 0;    // the order on screen; 0 when none
    OrderEdit::Marks loadedMarks_;  // its open and paid marks as loaded
    QString resolvedCode_;      // txtCodPeca's text after its last successful lookup
    bool writingCode_ = false;  // txtCodOS is being written by this window
};
