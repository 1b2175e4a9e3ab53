#pragma once
// The new-quote window: a free-text vehicle, an optional client (by register
// code, or a typed name and phone), an observation and the item lines;
// "Incluir" stores the quote with its items and offers to print it.
//
// Other windows write into it: the client register hands a client code into
// txtCodCliente, the parts register a part code into txtCodPeca.
#include <QString>

#include "orders/ItemEntry.h"
#include "platform/Controls.h"
#include "platform/Form.h"

class frmOSOrcaNovo : public Form {
    Q_OBJECT
  public:
    frmOSOrcaNovo();

    void Form_Load() override;

    void txtCodCliente_LostFocus();
    void btnClienteFind_Click();
    void btnClienteAdd_Click();
    void btnMarcaAdd_Click(int index);
    void btnMarcaRemove_Click(int index);
    void btnPecaFind_Click();
    void btnPecaAdd_Click();
    void txtCodPeca_LostFocus();
    void btnItemAdd_Click();
    void btnItemRemove_Click();
    void btnLimpa_Click();
    void btnAdicionar_Click();
    void btnIncluir_Click();
    void btnPrint_Click();
    void btnCancelar_Click();
    void btnVoltar_Click();

    // The printed quote in its three layouts (acao 4 printer, 5 preview).
    void ImprimeOrcaLay1();
    void ImprimeOrcaLay2(int acao);
    void ImprimeOrcaLay3(int acao);

    // The number of the quote whose print follows its save (0 at any other
    // time). ModoAbertura 13 alone does not say it: the client register
    // opened by btnClienteAdd leaves 13 behind too.
    qint32 justSaved() const { return justSaved_; }

  private:
    ItemEntry::Fields entryFields() const;
    void setTotalCents(qint64 cents);
    void print(int layout, int acao);

    QLineEdit* txtCodCliente_ = nullptr;
    QLineEdit* txtNome_ = nullptr;
    QLineEdit* txtFone1_ = nullptr;
    QComboBox* cboMarca_ = nullptr;
    QComboBox* cboAno_ = nullptr;
    QLineEdit* txtObs_ = nullptr;
    QLineEdit* txtCodPeca_ = nullptr;
    QLineEdit* txtQuantidade_ = nullptr;
    QComboBox* txtDescricao_ = nullptr;
    QLineEdit* txtValor_ = nullptr;
    ListView* Lista_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QPushButton* btnAdicionar_ = nullptr;

    QString foundPartCode_;
    qint32 justSaved_ = 0;
};
