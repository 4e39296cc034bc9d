#pragma once
// The notice that the editor-type dialogs show for a click outside them:
// "Dialog Active, please finish." with an OK button. Itself a modal dialog,
// it closes on any event.

namespace widgets {

void ShowDialogActiveNotice();

}  // namespace widgets
