#pragma once
// The quote alteration window: a stored quote loaded by its number, its
// header changed and saved with "Alterar", its lines added and removed (each
// change written at once with the quote's new value), printed, or deleted
// with its items.
//
// Other windows write into it: the quote query window hands a quote number
// into txtCodOrcamento, the parts register a part code into txtCodPeca.
#include <QString>

#include "platform/Controls.h"
#include "quotes/QuoteWindows.h"

class frmOSOrcaAltera : public QuoteEditWindow {
    Q_OBJECT
  public:
    frmOSOrcaAltera();

    void Form_Load() override;

    void txtCodOrcamento_LostFocus();
    void txtCodCliente_LostFocus() override;
    void PreencheLista(qint32& codigo);
    void btnIncluir_Click();  // "Alterar"
    void btnExcluir_Click();
    void btnCancelar_Click();
    void btnVoltar_Click();
    void btnOSFind_Click();
    void btnOSAdd_Click();
    void btnPrint_Click();
    void btnItemAdd_Click() override;
    void btnItemRemove_Click() override;

  protected:
    void print(int layout, int acao) override;

  private:
    void warn(const QString& text, QWidget* focus);

    QLineEdit* txtCodOrcamento_ = nullptr;
    QLabel* lblData_ = nullptr;
};
