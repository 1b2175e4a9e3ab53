#pragma once
// The general balance of a period, on screen only: six lines (orders, entry
// notes, receivables, payables, loose cheques, client debts), each with its
// count, total, paid and open amounts, and a totals row over the ticked
// lines. The figures are kept as numbers; the labels only show them.
#include <array>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "reports/PartsSold.h"

class frmBalanco : public Form {
    Q_OBJECT
  public:
    frmBalanco();

    void Form_Load() override;
    void btnPreenche_Click();
    void btnCalcular_Click();

    const Reports::Balance& lines() const { return lines_; }
    const Reports::BalanceLine& totals() const { return totals_; }

  private:
    void showLine(int line);
    void lblTotal_Change(int index);

    QDateEdit *txtDataInicio_ = nullptr, *txtDataFim_ = nullptr;
    QPushButton *btnPreenche_ = nullptr, *btnCalcular_ = nullptr;
    std::array<std::array<QLabel*, 4>, 6> cells_{};
    std::array<QCheckBox*, 6> checks_{};
    std::array<ChangeLabel*, 4> lblTotal_{};
    Reports::Balance lines_{};
    Reports::BalanceLine totals_;
};
