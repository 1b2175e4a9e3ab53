#pragma once
// The quote query window: lists the quotes, searches them by number, client
// name, make/model or phone, shows the clicked quote with its items, prints
// or previews it, opens it in the alteration window (and hands it back to
// that window as a picker), opens the new-quote window, and turns the quote
// shown into a new service order in the order-opening window.
#include "platform/Controls.h"
#include "platform/TextTable.h"
#include "quotes/QuoteWindows.h"

class frmOSOrcaConsulta : public QuotePrintingWindow {
    Q_OBJECT
  public:
    frmOSOrcaConsulta();

    void Form_Load() override;

    void btnTodos_Click();
    void btnPesquisar_Click();
    void Lista_ItemClick(int index);
    void Lista_DblClick();
    void btnOSAdd_Click();
    void btnOSAltera_Click();
    void btnOSNovo_Click();
    void btnOSPrint_Click();
    void btnPrevisualizar_Click();

  protected:
    // The printed quote of the quote shown.
    void print(int layout, int acao) override;

  private:
    // Shows the rows found; none empties the list, the search text and the
    // details, and gives false.
    bool fillList(TextTable rows);
    void selectShownRow();
    void clearDetails();
    // Writes the selected quote's number into the alteration window and
    // closes this one.
    void handToAlteration();

    QComboBox* cboPesquisa_ = nullptr;
    QLineEdit* txtTexto_ = nullptr;
    ListView* Lista_ = nullptr;
    QLabel *lblCodigo_ = nullptr, *lblData_ = nullptr, *lblMarca_ = nullptr, *lblAno_ = nullptr;
    QLabel *lblCodCliente_ = nullptr, *lblNome_ = nullptr, *lblFone_ = nullptr;
    QLabel* lblValor_ = nullptr;
    ChangeLabel* lblObs_ = nullptr;
    ListView* lstPecas_ = nullptr;
    QPushButton* btnPrevisualizar_ = nullptr;
};
