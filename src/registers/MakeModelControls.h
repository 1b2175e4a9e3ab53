#pragma once
// The make/model picker of the vehicle, quick and parts registers: the
// editable drop-down list of the remembered make/model texts (cboMarca) with
// its add and remove buttons. Each window makes the three controls its own
// way (their looks differ) into these members, then wires them here, where
// they are filled, completed and used the same way.
class QComboBox;
class QPushButton;
class QWidget;

namespace Registers {

class MakeModelControls {
  public:
    // Remembers the text shown (list ListaMarcaModelo).
    void btnMarcaAdd_Click();
    // Forgets the text shown.
    void btnMarcaRemove_Click();

  protected:
    // Completes a typed text from the remembered ones and connects the two
    // buttons to the handlers above.
    void wireMakeModel(QWidget* window);
    // Fills the list with the remembered texts.
    void fillMakeModels();

    QComboBox* cboMarca_ = nullptr;
    QPushButton* btnMarcaAdd_ = nullptr;
    QPushButton* btnMarcaRemove_ = nullptr;
};

}  // namespace Registers
