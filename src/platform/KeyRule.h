#pragma once
// The window key rule of the data-entry windows, as one installable filter that
// sees the keys before the focused field:
//   - Enter/Return moves the focus to the next field in tab order, never onto
//     a button that deletes (see deletes) nor a disabled one (in windows
//     that ask for it, passing over option buttons and small picture buttons
//     too, see passedByEnter); on a push
//     button it presses the button; multi-line text fields and lists keep it
//     (a list picks its row on Enter).
//   - every typed letter reaches the field in capitals, accented letters
//     included (ç -> Ç), in line edits, editable combo boxes and multi-line
//     text fields; a field with the dynamic property "keepCase" = true keeps
//     the letters as typed.
//   - optionally, Escape closes the window.
// F1 and F2 in a code field run its find and add buttons (setFindAdd).
#include <QString>

class QWidget;
class QLineEdit;
class QPushButton;

namespace KeyRule {

struct Options {
    bool enterMovesOn = true;
    bool upperCase = true;
    // Escape closes the window (close(), so its unload hooks run).
    bool escapeCloses = false;
    // Enter passes over option buttons and the small picture buttons (see
    // passedByEnter).
    bool enterPassesPickers = false;
};

// Puts the rule on a window (a Form or a dialog) and every field it holds,
// including fields created later. Installing again replaces the options.
void install(QWidget* window, const Options& options = Options());
void uninstall(QWidget* window);
bool isInstalled(const QWidget* window);

// Leaves the typed letters of this field as typed (sets "keepCase").
void keepCase(QWidget* field, bool keep = true);

// Whether Enter passes over this control when it moves on in a window installed
// with enterPassesPickers: option buttons and
// buttons whose caption has no letter (the small find, add, remove and
// information buttons) always, and any control marked with passByEnter. Tab,
// the mouse and F1/F2 still reach them.
bool passedByEnter(const QWidget* w);
void passByEnter(QWidget* w, bool pass = true);

// Whether the control is a button that deletes something stored: the program
// names them "btnExcluir…" (a record, an order, a quote, the stock's newest
// row, a note) and "btn…Remove…" (an item, a remembered text). Enter passes
// over them in every window with the rule, so a field's Enter never hands
// the focus to one and an Enter more never presses it; Tab and the mouse
// still reach them.
bool deletes(const QWidget* w);

// F1 in the field presses find, F2 presses add (either may be nullptr).
void setFindAdd(QLineEdit* field, QPushButton* find, QPushButton* add);

}  // namespace KeyRule
