/*
 * Both buttons and Esc end in answer(), which records the outcome and closes the dialog; the loop
 * in waitForAnswer runs until it sees that record.
 */
#include "navigate/screens/AnswerDialog.h"

#include "kit/Kit.h"
#include "widgets/PushButton.h"

namespace navigate::screens {

void AnswerDialog::addAnswerButtons(int margin, int y) {
    AddButton(margin, y, "OK").onActivate([this] { answer(true); });
    AddButton(ClientWidth() - margin - kit::WideButtonWidth("CANCEL"), y, "CANCEL")
        .onActivate([this] { answer(false); });
    onEscape([this] { answer(false); });
}

void AnswerDialog::answer(bool accepted) {
    outcome_.accepted = accepted;
    outcome_.done = true;
    Close();
}

bool waitForAnswer(AnswerDialog* dialog, const Outcome& outcome) {
    dialog->Show();
    while (!outcome.done) kit::DispatchStep();
    kit::FreeMouse();
    kit::SetViewPort(kit::ScreenRect(), true);
    return outcome.accepted;
}

}  // namespace navigate::screens
