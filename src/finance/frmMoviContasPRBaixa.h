#pragma once
// The receivable-settling dialog: the receivable's data in labels, the
// payment in full or in part (the tab on show decides), where to post it
// (a book, the client's account), its receipt and the save. The save is one
// transaction (Accounts::Settle) that reads the receivable again: one paid or
// deleted meanwhile is refused and nothing is written, and so is one whose
// amount or due date changed since the dialog showed it (a reclosing lowered
// it): the dialog then says so and shows it again.
#include "finance/Accounts.h"
#include "platform/Controls.h"
#include "platform/Form.h"

class frmMoviContasPRBaixa : public Form {
    Q_OBJECT
  public:
    frmMoviContasPRBaixa();

    void Form_Load() override;

    // Aims the dialog at a receivable: its code in the Tag and its data in the
    // labels; typed fields are kept.
    void target(qint64 codigo, const Accounts::ReceivableInfo& info);
    qint64 receivable() const;

    void btnSalvar_Click();
    void btnOSPrint_Click();
    void txtValor_LostFocus();

  private:
    bool refuse(const QString& message, QLineEdit* field);
    // The receivable changed since it was shown: said, and shown again here
    // and in the accounts window.
    void showChanged(const QString& why);

    QLabel *lblData_, *lblDescricao_, *lblValor_, *lblVencimento_, *lblCodOS_, *lblCodCliente_,
        *lblNome_, *lblSaldo_;
    QTabWidget* tabPagto_;
    QLineEdit *txtVencimento_, *txtDataPagto_, *txtValor_, *txtNovaData_;
    QCheckBox *chkCaixa_, *chkCliente_;
    QRadioButton *optCaixa_, *optBanco1_, *optBanco2_;
    QPushButton *btnOSPrint_, *btnSalvar_;
    qint64 openCents_ = 0;
    // The receivable as the labels show it: the save is refused when it
    // changed since.
    ShownFigures::Figures shown_;
};
