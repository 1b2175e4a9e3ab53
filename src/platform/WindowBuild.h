#pragma once
// The small builders the windows lay out their controls with: each makes one
// control with its objectName (the name the code and the tests find it by)
// and the settings every window gives that kind of control.
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QWidget>

#include "platform/Controls.h"

class QFont;
class QWidget;

namespace WindowBuild {

// The house font, bold or regular.
QFont houseFont(bool bold);

// The house background and font on a window that is not a Form (the login
// and splash windows).
void houseLook(QWidget* window);

// A label covering the whole window, its picture scaled to fit: the window's
// backdrop, made first so that the controls made after it stand above it.
QLabel* backdrop(QWidget* window, const QString& name);

// A text box; `maxLength` applies when it is above 0.
QLineEdit* lineEdit(QWidget* parent, const QString& name, int maxLength);

// A date picker shown as dd/MM/yyyy with a drop-down calendar; the tip shows
// when given.
QDateEdit* datePicker(QWidget* parent, const QString& name, const QString& toolTip = QString());

// A label in the house font, bold unless asked otherwise.
QLabel* label(QWidget* parent, const QString& name, const QString& text, bool bold = true);

// The numbered captions of a window ("Rotulos_0", "Rotulos_1", ... in the
// order they are made), each a label tied to the field it names (Alt plus its
// underlined letter goes to that field):
//     WindowBuild::Captions caption(this);
//     grid->addWidget(caption(QStringLiteral("Data:"), txtData_), 0, 0);
// A window whose captions carry names of their own gives them in the order
// the captions are made: WindowBuild::Captions caption(this, {"lblPeriodo", "lblAte"}).
class Captions {
  public:
    explicit Captions(QWidget* window, int first = 0) : window_(window), next_(first) {}
    Captions(QWidget* window, QStringList names)
        : window_(window), next_(0), names_(std::move(names)) {}
    Captions(const Captions&) = delete;  // one count per window, never two copies
    Captions& operator=(const Captions&) = delete;
    QLabel* operator()(const QString& text, QWidget* buddy = nullptr);

  private:
    QWidget* window_;
    int next_;
    QStringList names_;
};

// A sunken panel that shows a value; `minWidth` applies when it is above 0.
QLabel* valuePanel(QWidget* parent, const QString& name, int minWidth = 0);

// A button that Enter does not press unless it has the focus; the tip shows
// when given.
QPushButton* pushButton(QWidget* parent, const QString& name, const QString& caption,
                        const QString& toolTip = QString());
// The same with its caption in the bold house font.
QPushButton* boldButton(QWidget* parent, const QString& name, const QString& caption,
                        const QString& toolTip = QString());
// A button showing one of the style's standard pictures (24 x 24).
QPushButton* iconButton(QWidget* parent, const QString& name, QStyle::StandardPixmap icon);

// Shows a text box's (or an editable drop-down's) text from its start, the
// caret at 0, as a text written in by the program should show: a text wider
// than the box otherwise shows only its end.
void showFromStart(QWidget* field);

// Widens each shown column of a list to at least its header's whole caption;
// a column narrower than `hiddenBelowTwips` is hidden on purpose and stays so.
void fitHeaders(ListView* list, int hiddenBelowTwips = 100);

// Sets the tab order (and so the Enter order) of a window's controls to the
// order they are listed in.
template <class Range>
void chainTabOrder(const Range& order) {
    QWidget* previous = nullptr;
    for (QWidget* w : order) {
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

// Places `w` at `geometry` and gives it back, for windows laid out by position.
template <class W>
W* at(W* w, const QRect& geometry) {
    w->setGeometry(geometry);
    return w;
}

}  // namespace WindowBuild
