#pragma once
// The quote alteration window: a stored quote loaded by its number, its
// header changed and saved with "Alterar", its lines added and removed (each
// change written at once with the quote's new value), printed, or deleted
// with its items.
//
// Other windows write into it: the quote query window hands a quote number
// into txtCodOrcamento, the parts register a part code into txtCodPeca.
#include <QString>

#include "orders/ItemEntry.h"
#include "platform/Controls.h"
#include "platform/Form.h"

class frmOSOrcaAltera : public Form {
    Q_OBJECT
  public:
    frmOSOrcaAltera();

    void Form_Load() override;

    void txtCodOrcamento_LostFocus();
    void txtCodCliente_LostFocus();
    void PreencheLista(qint32& codigo);
    void btnIncluir_Click();  // "Alterar"
    void btnExcluir_Click();
    void btnCancelar_Click();
    void btnVoltar_Click();
    void btnOSFind_Click();
    void btnOSAdd_Click();
    void btnPrint_Click();
    void btnMarcaAdd_Click(int index);
    void btnMarcaRemove_Click(int index);

    // ---- item entry ----
    void btnPecaFind_Click();
    void btnPecaAdd_Click();
    void txtCodPeca_LostFocus();
    void btnItemAdd_Click();
    void btnItemRemove_Click();

    // The printed quote (acao 4 printer, 5 preview).
    void ImprimeOrcaLay1();
    void ImprimeOrcaLay2(int acao);
    void ImprimeOrcaLay3(int acao);

  private:
    ItemEntry::Fields entryFields() const;
    void print(int layout, int acao);
    void warn(const QString& text, QWidget* focus);

    QLineEdit* txtCodOrcamento_ = nullptr;
    QLabel* lblData_ = nullptr;
    QComboBox* cboMarca_ = nullptr;
    QComboBox* cboAno_ = nullptr;
    QLineEdit* txtCodCliente_ = nullptr;
    QLineEdit* txtNome_ = nullptr;
    QLineEdit* txtFone1_ = nullptr;
    QLineEdit* txtObs_ = nullptr;
    ListView* Lista_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QLineEdit* txtCodPeca_ = nullptr;
    QLineEdit* txtQuantidade_ = nullptr;
    QComboBox* txtDescricao_ = nullptr;
    QLineEdit* txtValor_ = nullptr;

    QString foundPartCode_;
};
