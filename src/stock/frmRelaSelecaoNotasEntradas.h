#pragma once
// The supplier notes selection dialog: one supplier, a period and a situation
// for the entry notes of that supplier. It leads to the supplier entry-notes
// report (the report window) or, opened from the movements menu
// (ModoConsultaNotasFornecedor), to the window of one supplier's notes; the
// window it led to reads its controls and keeps it loaded and hidden.
#include <QDate>
#include <QString>

#include "platform/Controls.h"
#include "platform/Form.h"

class frmRelaSelecaoNotasEntradas : public Form {
    Q_OBJECT
  public:
    frmRelaSelecaoNotasEntradas();

    void Form_Load() override;

    void btnFornecedorFind_Click();
    void txtCodForn_LostFocus();
    void btnPreenche_Click();
    void btnVoltar_Click();

    // What the readers take from the dialog.
    qint64 supplierCode() const;
    QString supplierName() const;
    QDate firstDay() const;
    QDate lastDay() const;
    int situation() const;         // 0 paid, 1 unpaid, 2 all
    QString situationText() const;

  private:
    QLineEdit* txtCodForn_ = nullptr;
    QLabel* lblFornecedor_ = nullptr;
    QDateEdit *txtDataInicio_ = nullptr, *txtDataFim_ = nullptr;
    QComboBox* cboPago_ = nullptr;
    qint64 shownSupplier_ = 0;  // the supplier whose name is shown
};
