#pragma once
// The order rules of a dialog's controls: numbering and grouping as they are
// added, and the TAB order over the focusable ones.

#include <cstdint>

#include "widgets/DialogControl.h"

namespace widgets {

// Gives a new control its number and group. Consecutive controls of one kind
// bound to one variable share a group and count their place in it from 1; a
// radio button's value is its place in the group.
void numberAndGroup(DialogControl& control, const DialogControl* previous, int16_t number);

// The next focusable control after `current`, wrapping to the first; the
// previous one before it, wrapping to the last. Null when none is focusable.
DialogControl* nextFocusable(const ControlList& controls, const DialogControl* current);
DialogControl* previousFocusable(const ControlList& controls, const DialogControl* current);
DialogControl* firstFocusable(const ControlList& controls);

}  // namespace widgets
