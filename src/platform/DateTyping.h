#pragma once
// Typing a whole date into a date picker.
//
// A date picker left to itself takes typed digits only into the part of the
// date the caret stands in, and only when that part was selected by arriving
// with Tab: after a click, or after Ctrl+A, the digits are dropped, and a day
// that does not exist in the month shown makes the following digits land in
// the wrong parts. With the typing installed, the digits typed always write
// the date from its start, day, month, then year, as in the masked date
// fields: eight digits give dd/MM/yyyy however the picker was entered. The
// digits show as they are typed; the picker's date changes once the date is
// whole (the eighth digit, or leaving the picker with a whole date shown). A
// date that does not exist (31/02) beeps and the picker keeps its date.
// Slashes may be typed and are passed over; Backspace takes back the last
// digit; a click, Ctrl+A or entering the picker again starts a new date.
class QDateEdit;

namespace DateTyping {

void install(QDateEdit* picker);

}  // namespace DateTyping
