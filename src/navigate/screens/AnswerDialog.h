#pragma once
// The frame of navigate's questions: a dialog answered by OK (or Enter in
// one of its fields) or by CANCEL (or Esc), which the screen waits for.

#include "widgets/Dialog.h"

namespace navigate::screens {

// How a question ended; it outlives the dialog, which goes when answered.
struct Outcome {
    bool done = false;
    bool accepted = false;
};

class AnswerDialog : public widgets::Dialog {
  protected:
    explicit AnswerDialog(Outcome& outcome) : Dialog(0, 0, 100, 100), outcome_(outcome) {}

    // OK `margin` pixels in from the left and CANCEL as far in from the
    // right, on the row at `y`, and Esc as CANCEL. Tab and Shift+Tab only
    // move the focus: Enter or a click on a button answers.
    void addAnswerButtons(int margin, int y);
    // Ends the question; the dialog closes.
    void answer(bool accepted);

  private:
    Outcome& outcome_;
};

// Shows the dialog and runs the program until it is answered; true for OK.
// The dialog is gone then, the pointer free and the whole screen drawn on.
bool waitForAnswer(AnswerDialog* dialog, const Outcome& outcome);

}  // namespace navigate::screens
