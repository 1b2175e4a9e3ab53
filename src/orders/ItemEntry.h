#pragma once
// The item entry row shared by the order and quote windows: the part code
// field (with the kind letter of the part found in its tag), the quantity
// (with the part's unit in its tag), the description drop-down and the unit
// value. The part lookup, the quantity's got- and lost-focus rules, the
// checks before a line is added and the emptying after it are the same in
// every window that has the row; each window decides where the line goes.
#include <QString>
#include <optional>

#include "platform/Controls.h"

class QWidget;

namespace ItemEntry {

struct Fields {
    QLineEdit* code = nullptr;         // txtCodPeca
    QLineEdit* quantity = nullptr;     // txtQuantidade
    QComboBox* description = nullptr;  // txtDescricao
    QLineEdit* value = nullptr;        // txtValor
};

// ---- the controls of the row and its neighbours ----
// An editable drop-down box that keeps what is typed out of its list (the
// description, and the make/model and mechanic boxes of the same windows).
QComboBox* editableCombo(QWidget* parent, const char* name);
// A list of item rows: a click on its header does not sort it, the rows keep
// the order they were entered in.
ListView* itemList(QWidget* parent, const char* name);
// A total in a sunken panel, right-aligned, "0,00" until something is added.
QLabel* totalPanel(QWidget* parent, const char* name, int minWidth);

// Puts the field rules on the row: the quantity and value take digits, point
// and comma only, the value is masked as money when left and selects its text
// when entered, the description completes from its list.
void installRules(const Fields& f);

// The part lookup when the code field is left. An empty field does nothing
// (nullopt, no message). A code that names no part: "Código não Localizado",
// the code field focused with its text selected, nullopt. A part: its name,
// sale price and own code "0000" fill the row, the kind letter and unit go
// into the tags, the quantity gets the focus with its text selected; the
// code text written is returned.
std::optional<QString> lookupPart(const Fields& f);

// The quantity's got-focus rule: an empty field becomes "1", selected.
void quantityGotFocus(QLineEdit* quantity);
// The quantity's lost-focus rule: by the unit in the tag; without one (a
// hand-typed line) a fraction keeps three decimals and a whole number is "00".
// A text that is not a number is left as typed.
void quantityLostFocus(QLineEdit* quantity);

// The line the row holds once its checks passed.
struct Line {
    double quantity = 0;
    double unitValue = 0;  // to the cent
    QString description;
};
// The checks before a line is added, in order: "Quantidade Inválida",
// "Valor Unitário Inválido", "Descrição da Peça/Serviço Inválido" (empty or
// longer than `maxDescription`); a refusal focuses its field with its text
// selected and gives nullopt.
std::optional<Line> checkLine(const Fields& f, int maxDescription);

// The kind letter the code field's lookup found ("" when none).
QString kindTag(const Fields& f);

// Empties the four fields and both tags.
void clear(const Fields& f);

}  // namespace ItemEntry
