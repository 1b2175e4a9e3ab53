#pragma once
// The order query window: lists the orders (open, closed or all), searches
// them by seven fields, shows the order of the clicked row with its items and
// totals, and hands an order on — to closing, to the alteration window, to
// the invoice window, to printing and preview. Opened for one order
// (ModoVerOS) it shows that order only. Other windows read its labels, their
// tags and its item lists, and the printed orders are drawn from them.
#include <functional>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/TextTable.h"

namespace OrderQuery {
struct Detail;
}

class frmOSConsulta : public Form {
    Q_OBJECT
  public:
    frmOSConsulta();

    void Form_Load() override;

    void btnTodos_Click();
    void cboOS_Click();
    void btnPesquisar_Click();
    void Lista_ItemClick(int index);
    void Lista_DblClick();
    void SomarItems();

    void btnFechar_Click();
    void btnOSAdd_Click();
    void btnOSAltera_Click();
    void btnOSPrint_Click();
    void btnPrevisualizar_Click();
    void btnPagtoInfo_Click();
    void btnClienteInfo_Click();
    void btnVeiculoInfo_Click();

    // The printed order in its three layouts (destino 4 printer, 5 preview).
    // The drawing belongs to the printed-order unit, which installs it with
    // setPrinter; until then they draw nothing.
    void PrintOSLay1();
    void PrintOSLay2(int destino);
    void PrintOSLay3(int destino);
    using Printer = std::function<void(frmOSConsulta& window, int layout, int destino)>;
    static void setPrinter(Printer printer);

  private:
    void MostraOS(qint32& codigo);
    void showHeader(const OrderQuery::Detail& d);
    void showOrder(const OrderQuery::Detail& d);
    void lblFormaPg_Change();
    void lblObs_Change();
    void fillList(TextTable rows);
    void showShownRow();
    // Why the order on screen cannot be closed; "" when it can.
    QString closingRefusal() const;

    QLineEdit* txtTexto_ = nullptr;
    QComboBox *cboPesquisa_ = nullptr, *cboOS_ = nullptr;
    QPushButton *btnPesquisar_ = nullptr, *btnTodos_ = nullptr;
    ListView* Lista_ = nullptr;
    QTabWidget* tabItems_ = nullptr;
    ListView *lstPecas_ = nullptr, *lstServicos_ = nullptr, *lstTercerizados_ = nullptr,
             *lstMaterial_ = nullptr;
    QLineEdit* txtServicos_ = nullptr;
    QLabel* rotuloTT_ = nullptr;
    QLabel *lblCodigo_ = nullptr, *lblNome_ = nullptr, *lblMarca_ = nullptr, *lblPlacas_ = nullptr,
           *lblAno_ = nullptr, *lblDataIn_ = nullptr, *lblDataOut_ = nullptr, *lblKm_ = nullptr,
           *lblValor_ = nullptr, *lblOsAberta_ = nullptr, *lblOsPaga_ = nullptr,
           *lblDataPg_ = nullptr, *lblMecanico_ = nullptr;
    ChangeLabel *lblObs_ = nullptr, *lblFormaPg_ = nullptr;
    QLabel *lblTotalP_ = nullptr, *lblTotalS_ = nullptr, *lblTotalT_ = nullptr;
    QPushButton *btnFechar_ = nullptr, *btnOSAdd_ = nullptr, *btnOSAltera_ = nullptr,
                *btnOSPrint_ = nullptr, *btnPrevisualizar_ = nullptr, *btnPagtoInfo_ = nullptr;
};
