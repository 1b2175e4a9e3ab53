#pragma once
// The new-quote window: a free-text vehicle, an optional client (by register
// code, or a typed name and phone), an observation and the item lines;
// "Incluir" stores the quote with its items and offers to print it.
//
// Other windows write into it: the client register hands a client code into
// txtCodCliente, the parts register a part code into txtCodPeca.
#include <QString>

#include "platform/Controls.h"
#include "quotes/QuoteWindows.h"

class frmOSOrcaNovo : public QuoteEditWindow {
    Q_OBJECT
  public:
    frmOSOrcaNovo();

    void Form_Load() override;

    void txtCodCliente_LostFocus() override;
    void btnClienteFind_Click();
    void btnClienteAdd_Click();
    void btnItemAdd_Click() override;
    void btnItemRemove_Click() override;
    void btnLimpa_Click();
    void btnAdicionar_Click();
    void btnIncluir_Click();
    void btnPrint_Click();
    void btnCancelar_Click();
    void btnVoltar_Click();

    // The number of the quote whose print follows its save (0 at any other
    // time). ModoAbertura 13 alone does not say it: the client register
    // opened by btnClienteAdd leaves 13 behind too.
    qint32 justSaved() const { return justSaved_; }

  protected:
    void print(int layout, int acao) override;

  private:
    QPushButton* btnAdicionar_ = nullptr;
    qint32 justSaved_ = 0;
};
