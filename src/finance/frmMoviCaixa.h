#pragma once
// The cash book window: one of the three books (Caixa, Banco1, Banco2) over
// a period, the search by description, the manual entries (insert, two-step
// alteration, deletion, each saved with the re-chaining of the book), the
// order behind a row, the receipt of the entry in the fields and, in report
// mode, the "LIVRO CAIXA" listing on the printer or the preview.
//
// An alteration is tied to the row it loaded: "Salvar" writes that row of
// that book, whatever book or row is on show when it is pressed. lblCodigo
// follows the selected row, so the row shown selected is the row deleted.
#include <QDate>

#include "finance/CashBook.h"
#include "finance/FinanceWindow.h"
#include "ledgers/Books.h"
#include "platform/Controls.h"
#include "platform/Form.h"

class frmMoviCaixa : public Form {
    Q_OBJECT
  public:
    frmMoviCaixa();

    void Form_Load() override;

    void btnPreenche_Click();
    void optCaixa_Click();
    void optBanco1_Click();
    void optBanco2_Click();
    void Lista_ItemClick(int index);
    void Lista_DblClick();
    void btnLocalizar_Click();
    void btnIncluir_Click();
    void btnAlterar_Click();
    void btnVoltar_Click();
    void btnExcluir_Click();
    void btnBack_Click();
    void btnOSPrint_Click();
    void btnPrevisualizar_Click();
    void btnPrint_Click();
    void lblPrint_Change();
    void txtData_LostFocus();

    // The book on show.
    Books::Book selectedBook() const;
    bool isAltering() const { return altering_; }

  private:
    bool checkEntry(bool refusePast, CashBook::Entry* entry);
    void endAlteration();
    void printListing(qint32 destino);
    QList<QStringList> listRows() const;

    QRadioButton* optCaixa_;
    QRadioButton* optBanco1_;
    QRadioButton* optBanco2_;
    QDateEdit* txtDataInicio_;
    QDateEdit* txtDataFim_;
    QPushButton* btnPreenche_;
    ListView* Lista_;
    QLineEdit* txtTexto_;
    QPushButton* btnLocalizar_;
    QPushButton* btnOSPrint_;
    QFrame* painel_;
    QLineEdit* txtData_;
    QLineEdit* txtDescricao_;
    QRadioButton* optEntrada_;
    QRadioButton* optSaida_;
    QLineEdit* txtValor_;
    QLabel* lblCodigo_;
    QPushButton* btnPrevisualizar_;
    QPushButton* btnPrint_;
    QPushButton* btnBack_;
    ChangeLabel* lblPrint_;

    bool reportMode_ = false;
    bool admin_ = false;
    bool altering_ = false;
    Books::Book editBook_ = Books::Book::Caixa;  // the alteration's row
    qint64 editCode_ = 0;
    FinanceWindow::EntryButtons entryButtons_;
};
