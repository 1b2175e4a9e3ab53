#pragma once
// The book of origins: the entries of a period with their totals, entered,
// altered and deleted by hand, sorted by any column, and printed or previewed
// as the "RELATÓRIO DE ORIGENS" (public LivroOrigem).
#include "finance/FinanceWindow.h"
#include "platform/Controls.h"
#include "platform/Form.h"

class frmMoviLivroOrigem : public Form {
    Q_OBJECT
  public:
    frmMoviLivroOrigem();

    void Form_Load() override;

    void btnPreenche_Click();
    void btnIncluir_Click();
    void btnAlterar_Click();
    void btnExcluir_Click();
    void btnVoltar_Click();
    void btnPrevisualizar_Click();
    void btnPrint_Click();
    void lblPrint_Change();
    void Lista_ItemClick(int index);

    // Prints what the list shows: 4 on the printer, 5 in the preview; other
    // codes print nothing. The pages drawn.
    int LivroOrigem(qint32 Destino);

  private:
    bool fieldsPass();
    void afterWrite();

    QLineEdit* txtData_;
    QLineEdit* txtOrigem_;
    QLineEdit* txtDinheiro_;
    QLineEdit* txtAvista_;
    QLineEdit* txtAPrazo_;
    QLineEdit* txtDuplicata_;
    QDateEdit* txtDataInicio_;
    QDateEdit* txtDataFim_;
    QPushButton* btnPreenche_;
    QPushButton* btnPrevisualizar_;
    QPushButton* btnPrint_;
    ChangeLabel* lblPrint_;
    ListView* Lista_;
    FinanceWindow::EntryButtons entryButtons_;
};
