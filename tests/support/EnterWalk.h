#pragma once
// Walks a window's fields with Enter, as the operator does, and names where
// the focus went at each step.
#include <QComboBox>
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

// The focus widget's own name, "(none)" when the window has no focus; only an
// editable drop-down's text box answers for its drop-down. Stricter than
// focusName: no other unnamed inner part passes for its control.
inline QString focusWidgetName(QWidget* window) {
    QWidget* f = window->focusWidget();
    if (f && f->parentWidget() && qobject_cast<QComboBox*>(f->parentWidget()))
        f = f->parentWidget();
    return f ? f->objectName() : QStringLiteral("(none)");
}

// Gives `first` the focus, then presses Enter `presses` times; the focused
// control's name (by `nameOf`) before the first press and after each one.
inline QStringList walkEnter(QWidget* window, QWidget* first, int presses,
                             QString (*nameOf)(QWidget*) = focusName) {
    first->setFocus();
    QStringList seen{nameOf(window)};
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Return);
        seen << nameOf(window);
    }
    return seen;
}
