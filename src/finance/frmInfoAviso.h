#pragma once
// The due-date notices: four lists of what needs attention around today (the
// unpaid payables, receivables and cheques due within fifteen days either
// side, and the clients whose credit account does not stand at zero), filled
// once when the window loads.
#include "platform/Controls.h"
#include "platform/Form.h"

class frmInfoAviso : public Form {
    Q_OBJECT
  public:
    frmInfoAviso();

    void Form_Load() override;
    void Command1_Click();

  private:
    ListView* Lista_[4];
    QPushButton* Command1_;
    QPushButton* btnFechar_;
};
