#pragma once
// The entry note window: a supplier's delivery of parts, one line per part
// bought (or a free line), the unit cost of each line and the note's total,
// saved with its cost prices and stock rows in one transaction.
#include <QString>

#include "orders/ItemEntry.h"
#include "platform/Controls.h"
#include "platform/Form.h"

class frmMoviEntradaPeca : public Form {
    Q_OBJECT
  public:
    frmMoviEntradaPeca();

    void Form_Load() override;

    void txtCodFornecedor_LostFocus();
    void btnClienteFind_Click();
    void btnClienteAdd_Click();
    void txtCodPeca_LostFocus();
    void btnPecaFind_Click();
    void btnPecaAdd_Click();
    void txtQuantidade_GotFocus();
    void txtQuantidade_LostFocus();
    void btnMarcaAdd_Click();
    void btnMarcaRemove_Click();
    void btnItemAdd_Click();
    void btnItemRemove_Click();
    void Lista_DblClick();
    void btnLimpa_Click();
    void btnCancelar_Click();
    void btnIncluir_Click();
    void btnVoltar_Click();

  private:
    void showTotal();
    void clearEntry();

    QLineEdit *txtCodFornecedor_ = nullptr, *txtObs_ = nullptr;
    ItemEntry::Row row_;
    QLabel *lblNome_ = nullptr, *lblTotal_ = nullptr;
    ListView* Lista_ = nullptr;
    QString foundPartCode_;      // the code the last part lookup wrote, "" when refused
    qint64 shownSupplier_ = 0;   // the supplier whose name is shown
};
