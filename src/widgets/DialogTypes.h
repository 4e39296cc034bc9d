#pragma once
// The small value types that dialogs and their controls share.

#include <cstdint>

namespace widgets {

// A control's kind; 3 is an intermediate kind of which no control exists.
// Kinds 6 and 7 are the input fields.
enum class ControlKind : int16_t {
    Control = 0,
    Label = 1,
    PushButton = 2,
    RadioButton = 4,
    CheckBox = 5,
    TextField = 6,
    IntegerField = 7,
    PickList = 8,
};

enum class DialogEvent : int16_t {
    Click = 0,           // mouse click on a control
    Focus = 1,           // TAB, Shift+TAB, a field's label, or Show
    Enter = 2,           // Enter key
    Escape = 3,          // Esc key
    PressCancelled = 4,  // a push button pressed and released outside itself
};

enum class TransferCode : int16_t {
    Load = 0,       // edit buffer from the variable
    BeginEdit = 1,  // edit buffer as the user edits it
    Clear = 2,      // empty edit buffer
    Store = 3,      // variable from the edit buffer
};

// A control's number until it has a click area: matches no click.
inline constexpr int16_t kNoClickNumber = 32000;

}  // namespace widgets
