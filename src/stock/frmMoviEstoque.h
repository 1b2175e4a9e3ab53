#pragma once
// The stock movements window: one stock-controlled part's ledger over a
// period, a manual movement (entry, exit or count) added to it, its newest row
// deleted by an administrator, and the order behind a sale row opened. Opened
// from the menu it starts empty; opened by the stock report (ModoEstoquePeca)
// it stays on the part the report named.
#include "platform/Controls.h"
#include "platform/Form.h"

class frmMoviEstoque : public Form {
    Q_OBJECT
  public:
    frmMoviEstoque();

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void txtCodPeca_LostFocus();
    void btnPecaFind_Click();
    void btnPreenche_Click();
    void btnIncluir_Click();
    void btnExcluir_Click();
    void Lista_DblClick();
    void txtValor_LostFocus();
    void btnVoltar_Click();

  private:
    void clearPart();
    // The part whose ledger is shown, when the code field still names it;
    // 0 otherwise.
    qint64 partShown() const;
    bool refuseWithoutPart();

    QLineEdit *txtCodPeca_ = nullptr, *txtData_ = nullptr, *txtDescricao_ = nullptr,
              *txtValor_ = nullptr;
    QPushButton *btnPecaFind_ = nullptr, *btnIncluir_ = nullptr, *btnExcluir_ = nullptr;
    QLabel *lblNome_ = nullptr, *lblUM_ = nullptr, *lblEstoqueMin_ = nullptr;
    QDateEdit *txtDataInicio_ = nullptr, *txtDataFim_ = nullptr;
    QRadioButton *optEntrada_ = nullptr, *optSaida_ = nullptr, *optConf_ = nullptr;
    ListView* Lista_ = nullptr;
    qint64 shownPart_ = 0;  // the part the labels and the list belong to
    int unit_ = 0;          // its unit of measure (lblUM's tag)
    bool loading_ = false;
};
