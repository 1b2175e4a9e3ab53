#pragma once
// The received cheques: the cheques due in a period with their three totals,
// a cheque entered, altered (two phases) or deleted by hand, the cleared mark
// ("P") with its optional cash-book entry, and the order behind a cheque taken
// at a closing.
#include "finance/FinanceWindow.h"
#include "finance/ShownFigures.h"
#include "platform/Controls.h"
#include "platform/Form.h"

class frmMoviCheques : public Form {
    Q_OBJECT
  public:
    frmMoviCheques();

    void Form_Load() override;

    void btnPreenche_Click();
    void btnIncluir_Click();
    void btnAlterar_Click();
    void btnVoltar_Click();
    void btnExcluir_Click();
    void Lista_ItemClick(int index);
    void Lista_DblClick();
    // The "P" key on the list; true when the key was used.
    bool Lista_KeyDown(int key);

  private:
    void showSelectedCode();
    void showAgain(qint64 code);
    void setEditing(bool editing);

    QComboBox* txtBanco_;
    QLineEdit* txtConta_;
    QLineEdit* txtNumCheque_;
    QLineEdit* txtValor_;
    QLineEdit* txtData_;
    QLineEdit* txtObs_;
    QLabel* lblCodigo_;
    QDateEdit* txtDataInicio_;
    QDateEdit* txtDataFim_;
    QLabel* lblCompensar_;
    QLabel* lblCompensado_;
    QLabel* lblTotal_;
    QLabel* lblNaoListados_;  // the cheques of a due date it cannot read
    QPushButton* btnPreenche_;
    QPushButton* btnBancoAdd_;
    QPushButton* btnBancoRemove_;
    ListView* Lista_;
    FinanceWindow::EntryButtons entryButtons_;
    ShownFigures::Figures editShown_;  // the altered cheque as its row showed it
};
