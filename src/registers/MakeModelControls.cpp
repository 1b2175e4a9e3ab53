/*
 * Wires the make combo and its add and remove buttons to ComboTexts over ListaMarcaModelo.
 * fillMakeModels passes mode 1, the add button 2 and the remove button 3; both buttons pass the
 * combo's current text.
 */
#include "registers/MakeModelControls.h"

#include <QComboBox>
#include <QPushButton>

#include "common/Funcoes.h"
#include "common/Modulo.h"

namespace Registers {

void MakeModelControls::btnMarcaAdd_Click() {
    ComboTexts(cboMarca_, ListaMarcaModelo, 2, cboMarca_->currentText());
}

void MakeModelControls::btnMarcaRemove_Click() {
    ComboTexts(cboMarca_, ListaMarcaModelo, 3, cboMarca_->currentText());
}

void MakeModelControls::wireMakeModel(QWidget* window) {
    // cboMarca_, btnMarcaAdd_ and btnMarcaRemove_ must already exist when this runs, because their
    // pointers are used directly.
    InstallComboAutoComplete(cboMarca_);
    QObject::connect(btnMarcaAdd_, &QPushButton::clicked, window, [this] { btnMarcaAdd_Click(); });
    QObject::connect(btnMarcaRemove_, &QPushButton::clicked, window,
                     [this] { btnMarcaRemove_Click(); });
}

void MakeModelControls::fillMakeModels() { ComboTexts(cboMarca_, ListaMarcaModelo, 1); }

}  // namespace Registers
