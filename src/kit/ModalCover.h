#pragma once
// The cover under a modal box (a dialog, a question): a frame over the
// whole screen that saves and draws nothing and answers every click outside
// the box, by default with a short beep.

#include "kit/ClickArea.h"

namespace kit {

struct Frame;

// Opens the cover, fixed, with one area over the screen for any button that
// calls `outside`; open the box after it, and drop both when done.
Frame* OpenModalCover(ClickAction outside);
// The answer to a click outside a modal box: 2000 Hz for 50 ms, then the
// press is let end.
void OutsideClickBeep();

}  // namespace kit
