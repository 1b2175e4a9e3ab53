#pragma once
// The item entry row shared by the order, quote and entry-note windows: the
// part code field (with the kind letter of the part found in its tag), its
// find and add buttons, the quantity (with the part's unit in its tag), the
// description drop-down with its remember and forget buttons, the unit value
// and the add and remove buttons. The controls and their names, the part
// lookup, the quantity's got- and lost-focus rules, the checks before a line
// is added and the emptying after it are the same in every window that has
// the row; each window decides where the line goes.
#include <QObject>
#include <QPushButton>
#include <QString>
#include <functional>
#include <optional>

#include "platform/Controls.h"
#include "platform/FocusFilter.h"
#include "platform/KeyRule.h"
#include "platform/ListView.h"

class QHBoxLayout;
class QWidget;

namespace ItemEntry {

struct Fields {
    QLineEdit* code = nullptr;         // txtCodPeca
    QLineEdit* quantity = nullptr;     // txtQuantidade
    QComboBox* description = nullptr;  // txtDescricao
    QLineEdit* value = nullptr;        // txtValor
};

// ---- the controls of the row and its neighbours ----
// The row's controls, with the names every window gives them.
struct Row {
    QLineEdit* txtCodPeca = nullptr;
    QPushButton* btnPecaFind = nullptr;
    QPushButton* btnPecaAdd = nullptr;
    QLineEdit* txtQuantidade = nullptr;
    QComboBox* txtDescricao = nullptr;
    QPushButton* btnMarcaAdd = nullptr;     // remembers the description typed
    QPushButton* btnMarcaRemove = nullptr;  // forgets it
    QLineEdit* txtValor = nullptr;
    QPushButton* btnItemAdd = nullptr;
    QPushButton* btnItemRemove = nullptr;

    Fields fields() const { return {txtCodPeca, txtQuantidade, txtDescricao, txtValor}; }
};
// Makes the row's controls in the order above. The code field takes
// `codeLength` characters in `codeWidth` pixels; `listButtonSuffix` ends the
// names of the remember and forget buttons (the quote windows number theirs
// after the make/model pair: "_1").
Row makeRow(QWidget* parent, int codeLength, int codeWidth, const char* listButtonSuffix = "");
// The row laid out on one line: each field after its caption ("Codigo P/S.:",
// "Quantidade:", "Descrição:", "V. Unit.:", numbered from `firstCaption`),
// the find and add buttons after the code, remember and forget after the
// description, which takes the spare width.
QHBoxLayout* rowLayout(QWidget* parent, const Row& r, int firstCaption);
// The line under the row: add, remove, then `extra` when given (the quick
// items), at the left.
QHBoxLayout* buttonsLayout(const Row& r, QPushButton* extra = nullptr);

// Connects the row to the window's handlers of the same names: the find and
// add buttons (and F1/F2 in the code field), the code field's lost focus, the
// add and remove buttons, and Delete in the window's item list.
template <class Window>
void connectRow(Window* w, const Row& r, ListView* list) {
    KeyRule::setFindAdd(r.txtCodPeca, r.btnPecaFind, r.btnPecaAdd);
    FocusFilter::onLostFocus(r.txtCodPeca, [w] { w->txtCodPeca_LostFocus(); });
    QObject::connect(r.btnPecaFind, &QPushButton::clicked, w, [w] { w->btnPecaFind_Click(); });
    QObject::connect(r.btnPecaAdd, &QPushButton::clicked, w, [w] { w->btnPecaAdd_Click(); });
    QObject::connect(r.btnItemAdd, &QPushButton::clicked, w, [w] { w->btnItemAdd_Click(); });
    QObject::connect(r.btnItemRemove, &QPushButton::clicked, w, [w] { w->btnItemRemove_Click(); });
    QObject::connect(list, &ListView::deletePressed, w, [w](int) { w->btnItemRemove_Click(); });
}

// A narrow button beside a field (find "...", add "+", forget "-").
QPushButton* smallButton(QWidget* parent, const char* name, const char* text, const char* tip = "");
// A numbered caption of the window's "Rotulos" array (clearing leaves it).
QLabel* caption(QWidget* parent, int index, const QString& text);
// An editable drop-down box that keeps what is typed out of its list (the
// description, and the make/model and mechanic boxes of the same windows).
QComboBox* editableCombo(QWidget* parent, const char* name);
// A list of item rows: a click on its header does not sort it, the rows keep
// the order they were entered in.
ListView* itemList(QWidget* parent, const char* name);
// A total in a sunken panel, right-aligned, "0,00" until something is added.
QLabel* totalPanel(QWidget* parent, const char* name, int minWidth);

// The remember and forget buttons: the description typed joins the
// remembered descriptions, or leaves them.
void rememberDescription(QComboBox* description);
void forgetDescription(QComboBox* description);
// Opens the parts register in `mode` (search or new part) for `asker`, so the
// part chosen comes back to that window's code field.
void showPartsWindow(const QString& asker, qint16 mode);
// The quick items ("Adicionar Itens"): a value asked for each of the usual
// services (bodywork, painting, ...); each one answered with a number becomes
// a line of quantity "01" with the service's description, added by `add`.
void addQuickItems(const Fields& f, const std::function<void()>& add);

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
