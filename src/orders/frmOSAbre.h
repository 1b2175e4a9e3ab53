#pragma once
// The order-opening window: a vehicle found by code, plate or chassis (with the
// offer of the quick registration when it is not registered) fixes the order's
// client; parts, services, outsourced services and consumables are gathered in
// the item lists; "Incluir" stores the order with its items.
//
// Other windows write into it: the vehicle register and the quick
// registration hand a vehicle code into txtCodVeiculo, the parts register a
// part code into txtCodPeca, and a converted quote appends item rows to Lista
// and sets lblTotal.
#include <QString>

#include "orders/ItemEntry.h"
#include "orders/Items.h"
#include "platform/Controls.h"
#include "platform/Form.h"

class frmOSAbre : public Form {
    Q_OBJECT
  public:
    frmOSAbre();

    void Form_Load() override;

    // Recomputes the four total labels from the lists.
    void SomarItems();

    // ---- vehicle, client and header ----
    void txtCodVeiculo_LostFocus();
    void btnVeiculoFind_Click();
    void btnVeiculoAdd_Click();
    void btnInfoCliente_Click();
    void btnInfoVeiculo_Click();
    void btnMecAdd_Click();
    void btnMecRemove_Click();
    void btnCancelar_Click();  // "Limpar Campos"
    void btnLimpa_Click();     // "Limpar Lista"
    void btnVoltar_Click();
    void btnIncluir_Click();

    // ---- item entry ----
    void txtCodPeca_LostFocus();
    void txtQuantidade_GotFocus();
    void txtQuantidade_LostFocus();
    void btnMarcaAdd_Click();
    void btnMarcaRemove_Click();
    void btnItemAdd_Click();
    void btnItemRemove_Click();
    void Lista_Insert();  // the Insert key on Lista: edits the selected row
    void btnPecaFind_Click();
    void btnPecaAdd_Click();
    void btnAdicionar_Click();  // the quick items

    // True when the window shows the four tabbed lists.
    bool tabLayout() const;

  private:
    Items::WindowLists lists() const;
    ItemEntry::Fields entryFields() const;
    ListView* listOfTab(int tab) const;
    void clearEntry();
    void clearVehicleDetails();
    // The code of the vehicle shown, when the vehicle field still names it.
    bool vehicleShown(qint64* codVeiculo) const;

    QLineEdit* txtCodVeiculo_ = nullptr;
    QLineEdit* txtKm_ = nullptr;
    QLineEdit* txtObs_ = nullptr;
    QComboBox* txtMecanico_ = nullptr;
    QLineEdit* txtServicos_ = nullptr;
    QLabel* lblCodVeiculo_ = nullptr;
    QLabel* lblMarca_ = nullptr;
    QLabel* lblAno_ = nullptr;
    QLabel* lblCor_ = nullptr;
    QLabel* lblPlacas_ = nullptr;
    QLabel* lblCombustivel_ = nullptr;
    QLabel* lblCodCliente_ = nullptr;
    QLabel* lblNome_ = nullptr;
    QLabel* lblFone1_ = nullptr;
    QLabel* lblCelular_ = nullptr;

    ItemEntry::Row row_;
    QPushButton* btnAdicionar_ = nullptr;

    QTabWidget* tabItems_ = nullptr;
    ListView* Lista_ = nullptr;
    ListView* lstServicos_ = nullptr;
    ListView* lstTercerizados_ = nullptr;
    ListView* lstMaterial_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QLabel* lblTotalP_ = nullptr;
    QLabel* lblTotalS_ = nullptr;
    QLabel* lblTotalT_ = nullptr;
    QLabel* captionTotalT_ = nullptr;  // Rotulos element 18

    // The code text that the last part lookup wrote into txtCodPeca; an item
    // is added with a code only while the field still holds it.
    QString foundPartCode_;
};
