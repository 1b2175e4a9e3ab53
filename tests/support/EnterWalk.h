#pragma once
// Walks a window's fields with Enter, as the operator does, and names where
// the focus went at each step.
#include <QLatin1String>
#include <QStringList>
#include <QTest>
#include <QWidget>

// The named control that holds the window's focus (an editable drop-down's own
// text box stands for the drop-down).
inline QString focusName(QWidget* window) {
    for (QWidget* w = window->focusWidget(); w && w != window; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return QString();
}

// Gives `first` the focus, then presses Enter `presses` times; the focused
// control's name before the first press and after each one.
inline QStringList walkEnter(QWidget* window, QWidget* first, int presses) {
    first->setFocus();
    QStringList seen{focusName(window)};
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Return);
        seen << focusName(window);
    }
    return seen;
}
