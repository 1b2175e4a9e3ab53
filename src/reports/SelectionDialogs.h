#pragma once
// The selection dialogs of the money reports: a period (two date pickers) and
// the report's choices. "Preenche" sets the report's opening mode and shows
// the report window, which reads the dialog when it loads, hides it, and
// closes it when the report window itself closes.
#include <QStringList>

#include "platform/Controls.h"
#include "platform/Form.h"

class QGridLayout;

class ReportSelectionDialog : public Form {
    Q_OBJECT
  public:
    virtual void btnPreenche_Click();
    void btnVoltar_Click();

  protected:
    // `mode` is the report window's opening mode; `caption` the text after
    // NomeEmpresa; `frame` the frame's caption.
    ReportSelectionDialog(qint16 mode, const QString& caption, const QString& frame);
    // Adds a labelled drop-down list (no typing) on the next row.
    QComboBox* addChoice(const QString& name, const QString& label, const QStringList& items,
                         int index);
    // Places the two date pickers on the next rows, with their load values.
    void addPeriod(const QDate& first, const QDate& last);
    // A control across both columns of the next row.
    void addRow(QWidget* widget);
    void finish();
    QGridLayout* grid() const { return grid_; }
    QString formCaption() const { return caption_; }

    QDateEdit *txtDataInicio_ = nullptr, *txtDataFim_ = nullptr;

  private:
    qint16 mode_;
    QString caption_;
    QGridLayout* grid_ = nullptr;
    int row_ = 0;
    QPushButton *btnPreenche_ = nullptr, *btnVoltar_ = nullptr;
};

// The orders of a period: situation "Pagos", "Não Pagos", "Todos".
class frmRelaSelecaoOS : public ReportSelectionDialog {
    Q_OBJECT
  public:
    frmRelaSelecaoOS();
    void Form_Load() override;
};

// Payables or receivables due in a period, which of them, in which order, and
// the client's name in place of a cheque's code.
class frmRelaSelecaoContasPR : public ReportSelectionDialog {
    Q_OBJECT
  public:
    frmRelaSelecaoContasPR();
    void Form_Load() override;
};

// The parts and services sold in the orders of a period: this dialog fills
// the report window itself, shows it and closes.
class frmRelaSelecaoPecas : public ReportSelectionDialog {
    Q_OBJECT
  public:
    frmRelaSelecaoPecas();
    void Form_Load() override;
    void btnPreenche_Click() override;
};

// The cheques due in a period: cleared, not cleared or all.
class frmRelaSelecaoCheques : public ReportSelectionDialog {
    Q_OBJECT
  public:
    frmRelaSelecaoCheques();
    void Form_Load() override;
};
