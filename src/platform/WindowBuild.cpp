/*
 * Creates the widgets of a window in the program's look. Each helper makes a child of the given
 * parent, sets its object name and then its font, frame or behaviour, and returns it for the
 * caller to place. Captions hands out labels one after another, each named from its list or by a
 * running number. showFromStart and fitHeaders adjust widgets that already exist.
 */
#include "platform/WindowBuild.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <algorithm>

#include "platform/DateTyping.h"
#include "platform/Form.h"
#include "platform/ListView.h"

namespace WindowBuild {

QFont houseFont(bool bold) {
    QFont f = Form::houseFont();
    f.setBold(bold);
    return f;
}

void houseLook(QWidget* window) {
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, Form::backgroundColour());
    // The window colour is painted only because autoFillBackground is set on the next line.
    window->setPalette(pal);
    window->setAutoFillBackground(true);
    window->setFont(Form::houseFont());
}

QLabel* backdrop(QWidget* window, const QString& name) {
    auto* l = new QLabel(window);
    l->setObjectName(name);
    // Sized to the window as it is at this call; scaled contents stretch the label's picture over
    // that area.
    l->setGeometry(0, 0, window->width(), window->height());
    l->setScaledContents(true);
    return l;
}

QLineEdit* lineEdit(QWidget* parent, const QString& name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // A maxLength of 0 or below keeps QLineEdit's own limit.
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

QDateEdit* datePicker(QWidget* parent, const QString& name, const QString& toolTip) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setDate(QDate::currentDate());
    if (!toolTip.isEmpty()) d->setToolTip(toolTip);
    DateTyping::install(d);
    return d;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, bool bold) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty()) l->setObjectName(name);
    l->setFont(houseFont(bold));
    return l;
}

QLabel* Captions::operator()(const QString& text, QWidget* buddy) {
    // Each call takes the counter's next number: with no names, a counter at 2 gives "Rotulos_2".
    // With names, value(n) gives "" past the end of the list, and label then leaves the caption
    // unnamed.
    const int n = next_++;
    QLabel* l = label(
        window_, names_.isEmpty() ? QStringLiteral("Rotulos_%1").arg(n) : names_.value(n), text);
    if (buddy) l->setBuddy(buddy);
    return l;
}

QLabel* valuePanel(QWidget* parent, const QString& name, int minWidth) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    if (minWidth > 0) l->setMinimumWidth(minWidth);
    return l;
}

QPushButton* pushButton(QWidget* parent, const QString& name, const QString& caption,
                        const QString& toolTip) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Not auto-default, so Enter in a dialog does not press a button just because it has focus.
    b->setAutoDefault(false);
    if (!toolTip.isEmpty()) b->setToolTip(toolTip);
    return b;
}

QPushButton* boldButton(QWidget* parent, const QString& name, const QString& caption,
                        const QString& toolTip) {
    QPushButton* b = pushButton(parent, name, caption, toolTip);
    b->setFont(houseFont(true));
    return b;
}

QPushButton* iconButton(QWidget* parent, const QString& name, QStyle::StandardPixmap icon) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    // The icon comes from the parent's style, so parent must not be null.
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(24, 24));
    b->setAutoDefault(false);
    return b;
}

void showFromStart(QWidget* field) {
    QLineEdit* e = qobject_cast<QLineEdit*>(field);
    // A combo box's own line edit is used; a box that is not editable has none, and then nothing
    // moves.
    if (auto* box = qobject_cast<QComboBox*>(field)) e = box->lineEdit();
    if (e) e->setCursorPosition(0);
}

void fitHeaders(ListView* list, int hiddenBelowTwips) {
    QHeaderView* header = list->header();
    // Only columns at least hiddenBelowTwips wide are widened to their header's size hint, never
    // narrowed; narrower columns keep their size.
    for (int i = 0; i < list->columnCount(); ++i)
        if (list->columnWidthTwips(i) >= hiddenBelowTwips)
            header->resizeSection(i, std::max(header->sectionSize(i), header->sectionSizeHint(i)));
}

}  // namespace WindowBuild
