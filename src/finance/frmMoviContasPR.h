#pragma once
// The accounts window: receivables (ContasReceber, tab 0) and payables
// (ContasPagar, tab 1), each a list of the accounts due in a period with its
// three totals; the account's fields with insert, two-step alteration and
// deletion; the remembered descriptions; the order behind a row; and the "P"
// and "A" keys of the lists (settle, pay, reopen; show the client's name).
//
// Every action acts on the account it took and on that account's table: an
// alteration saves the row it loaded, a deletion the row shown selected in
// the list on show, and a key the selected row of the list that got it,
// whatever tab is on show at that moment.
#include <QDate>

#include "finance/Accounts.h"
#include "finance/FinanceWindow.h"
#include "platform/Controls.h"
#include "platform/Form.h"

class frmMoviContasPR : public Form {
    Q_OBJECT
  public:
    frmMoviContasPR();

    void Form_Load() override;

    void btnPreenche_Click();
    void btnIncluir_Click();
    void btnAlterar_Click();
    void btnVoltar_Click();
    void btnExcluir_Click();
    void btnDescricaoAdd_Click();
    void btnDescricaoRemove_Click();
    void Lista_ItemClick(int listIndex, int index);
    void Lista_DblClick(int listIndex);
    void Lista_KeyDown(int listIndex, int keyCode);

    // Fills the list of one table (the fill button fills the tab on show).
    void fillList(Accounts::Table table);
    // The receivables list filled again, its selected receivable kept; the
    // settling window calls it by name after a settlement.
    Q_INVOKABLE void fillReceivables();
    ListView* list(Accounts::Table table) const;
    bool isAltering() const { return altering_; }

  private:
    Accounts::Table shownTable() const;
    bool checkAccount(Accounts::Account* account);
    void endAlteration();
    qint64 selectedCode(Accounts::Table table) const;
    void showSelectedCode();
    void refillKeeping(Accounts::Table table, qint64 code);
    void settleKey(Accounts::Table table);
    // The account of the list's row `index` as the row shows it.
    ShownFigures::Figures shownRow(Accounts::Table table, int index) const;
    void showClientNames(Accounts::Table table);

    QDateEdit* txtDataInicio_;
    QDateEdit* txtDataFim_;
    QCheckBox* chkFiltrar_;
    QPushButton* btnPreenche_;
    QLineEdit* txtData_;
    QComboBox* txtDescricao_;
    QPushButton* btnDescricaoAdd_;
    QPushButton* btnDescricaoRemove_;
    QLineEdit* txtValor_;
    QLineEdit* txtVencimento_;
    QLabel* lblCodigo_;
    QTabWidget* tabContas_;
    ListView* Lista_[2];
    QLabel* lblNaoListados_[2];  // the rows of a due date it cannot read

    bool admin_ = false;
    bool altering_ = false;
    Accounts::Table editTable_ = Accounts::Table::Receber;
    qint64 editCode_ = 0;
    ShownFigures::Figures editShown_;  // the altered account as its row showed it
    FinanceWindow::EntryButtons entryButtons_;
};
