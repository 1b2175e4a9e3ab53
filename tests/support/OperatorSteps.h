#pragma once
// The small steps an operator takes in a window, as the window tests of every
// folder take them: real key events and clicks on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/Modulo.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"

// The row of a list whose first column reads `code` ("0000"), 0 when none.
inline int listRowOf(ListView* l, qint64 code) {
    for (int i = 1; i <= l->count(); ++i)
        if (l->text(i) == PtBr::code(code)) return i;
    return 0;
}
// The row of `code` picked and a key pressed on the list, as the operator
// marks a row with "P".
inline void pressKeyOnRow(ListView* l, qint64 code, Qt::Key key = Qt::Key_P) {
    const int i = listRowOf(l, code);
    ASSERT_GT(i, 0) << "row " << code << " is not listed";
    l->setSelectedIndex(i);
    l->setFocus();
    QTest::keyClick(l, key);
}

// A mouse click on the row of `code`, in column `column`: the operator clicks
// wherever the row is, its description as often as its code.
inline void clickRowOf(ListView* l, qint64 code, int column) {
    const int i = listRowOf(l, code);
    ASSERT_GT(i, 0) << "row " << code << " is not listed";
    const QModelIndex cell = l->model()->index(i - 1, column);
    l->scrollTo(cell);
    const QRect r = l->visualRect(cell);
    ASSERT_TRUE(r.isValid() && l->viewport()->rect().contains(r.center()))
        << "column " << column << " of row " << code << " is not in sight";
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}
// The row of `code` clicked in `column` and a key pressed on the list.
inline void clickRowAndPress(ListView* l, qint64 code, int column, Qt::Key key = Qt::Key_P) {
    clickRowOf(l, code, column);
    if (::testing::Test::HasFatalFailure()) return;
    QTest::keyClick(l, key);
}

// Destroys the windows that closed (their deletion is posted).
inline void flushClosed() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Types a text that may hold accented letters, one key event per character
// (QTest::keyClicks only knows ASCII).
inline void typeText(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClicks(w, QString(c));
        } else {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &release);
        }
    }
}

// Types over a field's whole text and leaves it with Enter, so the window's
// key rule moves on and the field's leaving handler runs. An editable
// drop-down's text box counts as the field.
inline void typeAndLeave(QWidget* field, const QString& text) {
    ASSERT_NE(field, nullptr);
    field->setFocus(Qt::OtherFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(field)) e->selectAll();
    if (auto* c = qobject_cast<QComboBox*>(field); c && c->lineEdit()) c->lineEdit()->selectAll();
    typeText(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// Types over an editable drop-down's text without leaving it.
inline void typeInto(QComboBox* box, const QString& text) {
    ASSERT_NE(box, nullptr);
    box->setFocus(Qt::OtherFocusReason);
    if (box->lineEdit()) box->lineEdit()->selectAll();
    QTest::keyClicks(box, text);
}

// The window gives its focus to the named control (an editable drop-down's
// own text box counts as the drop-down).
inline bool holdsFocus(QWidget* window, const char* name) {
    QWidget* target = window->findChild<QWidget*>(QString::fromLatin1(name));
    QWidget* fw = window->focusWidget();
    return target && fw && (fw == target || target->isAncestorOf(fw));
}

// A mouse click on the window's named push button.
inline void clickButton(QWidget* window, const char* name) {
    auto* b = window->findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Shows window W as the menu does, in opening mode `mode`, and waits until it
// is the active window; nullptr (and a failure) when it did not open.
template <class W>
W* showFromMenu(qint16 mode = ModoNormal) {
    ModoAbertura = mode;
    W* w = Forms::show<W>();
    EXPECT_NE(w, nullptr);
    if (!w) return nullptr;
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    return w;
}

// The same steps on the one window a fixture drives, `w`, with its controls
// found by name.
template <class W>
class WindowSteps {
  protected:
    QLineEdit* edit(const char* name) { return w->template control<QLineEdit>(name); }
    QComboBox* combo(const char* name) { return w->template control<QComboBox>(name); }
    QLabel* label(const char* name) { return w->template control<QLabel>(name); }
    ListView* list(const char* name) { return w->template control<ListView>(name); }
    bool focused(const char* name) { return holdsFocus(w, name); }
    void typeAndLeave(QWidget* field, const QString& text) { ::typeAndLeave(field, text); }
    void typeAndLeave(const char* name, const QString& text) {
        ::typeAndLeave(w->template control<QWidget>(name), text);
    }
    void typeIn(const char* name, const QString& text) { typeInto(combo(name), text); }
    void click(const char* name) { clickButton(w, name); }

    W* w = nullptr;
};
