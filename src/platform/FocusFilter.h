#pragma once
// Lost-focus and got-focus handlers for fields.
//
// A field's lost-focus handler runs when the operator moves on (Tab, Enter
// under the key rule, a click on another field or on a button). Push buttons
// take the focus when clicked, so a field's lost-focus handler runs before the
// clicked button's handler, as the windows expect.
//
// Focus changes that come from another window being activated (a message box
// opening or closing, the operator switching windows, a pop-up list) do not run
// the handlers: the field has not been left by the operator. A handler is never
// re-entered for the same field while it runs (a handler that shows a message
// box or moves the focus back does not trigger itself).
//
// When its handlers run, the field's focus-out is theirs: an event filter
// installed on the field before them (a mask applied on leaving) does not see
// it, so such a field's handler applies the mask itself.
#include <functional>

class QWidget;

namespace FocusFilter {

void onLostFocus(QWidget* field, std::function<void()> handler);
void onGotFocus(QWidget* field, std::function<void()> handler);
// Removes the handlers of a field.
void clear(QWidget* field);

// Makes every push button of the window take the focus on click (the Linux
// default; set explicitly so that no style changes it).
void buttonsTakeFocus(QWidget* window);

}  // namespace FocusFilter
