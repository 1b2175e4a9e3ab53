#pragma once
// The pieces the list windows build alike: the period a list covers (the two
// date pickers with their captions and the fill button), the list, amount
// panels in a totals row, a row of buttons, the print buttons, the typing aids
// of a date or amount field and the window's input aids. Each window makes its
// own controls with these, keeps its own names, captions and handlers, and
// lays the rows out in its own order; what is built here is only what every
// one of them built the same way by hand.
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

#include "platform/Controls.h"
#include "platform/WindowBuild.h"

class Form;
class QGridLayout;
class QHBoxLayout;
class QWidget;

namespace ListWindow {

// The period of a list: its two pickers, txtDataInicio and txtDataFim, with
// their tips, made with the window; `row` or `cells` lays them out with their
// captions ("Período de:", "Até:"), made by the window's own `caption`
// (numbered or named as the window names them).
class Period {
  public:
    explicit Period(QWidget* parent);
    // In a row of their own; the window adds what follows on the row.
    QHBoxLayout* row(WindowBuild::Captions& caption);
    // In one row of a grid, from `column` on.
    void cells(QGridLayout* grid, int row, int column, WindowBuild::Captions& caption);

    QDateEdit* const inicio;
    QDateEdit* const fim;
    // The captions, once laid out.
    QLabel* de = nullptr;
    QLabel* ate = nullptr;
};

// The button that fills the list for the period (btnPreenche, "Preencher"),
// in bold where the window's other buttons are.
QPushButton* fillButton(QWidget* parent, bool bold);

// A list named `name`; a click on a column header sorts it only when
// `sortsOnHeaderClick`.
ListView* list(QWidget* parent, const QString& name, bool sortsOnHeaderClick);

// The list's one row when the period has none: "0000" in the code column,
// "Registro Não Localizado" in `textColumn`, the columns between them blank.
void showNotFound(ListView* list, int textColumn);

// A sunken panel showing an amount, right-aligned, at least `minWidth` pixels
// wide.
QLabel* amountPanel(QWidget* parent, const QString& name, int minWidth = 110);

// Each total's caption (made by `caption`) followed by its panel, then the
// room left.
QHBoxLayout* totalsRow(WindowBuild::Captions& caption,
                       std::initializer_list<std::pair<QString, QLabel*>> totals);

// The room left, then the buttons (a window's row of captioned buttons).
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons);

// The preview and print buttons of a window that prints its list
// (btnPrevisualizar "Visualizar", btnPrint "Imprimir"), and the hidden label
// the print preview raises to ask the window to print (lblPrint).
struct PrintButtons {
    QPushButton* previsualizar = nullptr;
    QPushButton* print = nullptr;
    ChangeLabel* lblPrint = nullptr;
};
PrintButtons printButtons(QWidget* parent);

// F1 in the field runs `handler`.
void onF1(QLineEdit* field, std::function<void()> handler);
// A date typed "dd/mm/yyyy": digits only, the slashes put in as it is typed,
// F1 writes today.
void dateField(QLineEdit* field);
// An amount: digits and the decimal comma, the thousands points put in.
void amountField(QLineEdit* field);

// The window's input aids: the tab (and Enter) order as listed, Enter moves
// on and letters arrive in capitals, a button takes the focus (running the
// field's lost-focus handler) before its click, Escape presses `cancel`.
void inputAids(Form* window, const QList<QWidget*>& tabOrder, QPushButton* cancel);

}  // namespace ListWindow
