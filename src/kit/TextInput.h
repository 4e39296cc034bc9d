#pragma once
// Text input areas: a line of editable text on a frame. One area at a time
// is being edited; it shows an edit cursor, takes the typed characters that
// its key filter accepts (inserting, or overwriting after Ins), Backspace,
// Del, Left, Right, Home and End, and keeps at most maxLength characters.
//
// Editing begins with PlaceEditCursor or a click on the area, and ends with
// Enter, Esc, a bound key of the frame, a click elsewhere, or the start of
// editing elsewhere. The notices:
//   beginEdit  when editing begins (before the cursor shows);
//   endEdit    when it ends (while the caller still sees it as current);
//   clicked    after a click on the area has placed the cursor;
//   accepts    for each typed character (printable 32..255).
// When beginEdit or endEdit return true the area's text is drawn again. A
// click on the area ends its own editing too (endEdit, then beginEdit), so
// the caller has seen the text before it acts on the click.

#include <string>

#include "kit/Geometry.h"

namespace kit {

struct Frame;
struct ClickArea;
struct BitmapFont;

struct TextInputCallbacks {
    bool (*accepts)(Frame* frame, ClickArea* area, char c) = nullptr;  // nullptr: all
    bool (*beginEdit)(Frame* frame, ClickArea* area) = nullptr;
    bool (*endEdit)(Frame* frame, ClickArea* area) = nullptr;
    void (*clicked)(Frame* frame, ClickArea* area) = nullptr;
};

struct TextInputOptions {
    int maxLength = 1;
    int textColour = 0;
    // The colour behind the text; -1 takes the pixel at the area's corner.
    int background = -1;
    const BitmapFont* font = nullptr;  // nullptr: the current font
    bool proportional = true;
    std::string* text = nullptr;  // the caller's buffer; cut to maxLength
    TextInputCallbacks callbacks;
    // A value the user is asked to change: when editing begins other than
    // by a click, the whole text is chosen (drawn inverted). The first
    // character typed then replaces it, Backspace or Del empty it; Left,
    // Right, Home, End and a click keep it and move the cursor as usual.
    bool startsChosen = false;
};

// Defines the area on the frame rectangle (frame coordinates), calls the
// begin-edit and end-edit notices once, and draws the text.
ClickArea* DefineTextInputArea(Frame* frame, int x1, int y1, int x2, int y2,
                               const TextInputOptions& options);
// Begins editing the area with the cursor behind character `position` (0 is
// taken as 1; kept within the text).
void PlaceEditCursor(ClickArea* area, int position);
// Ends the editing in progress (with its end-edit notice); nothing if none.
void EndTextEditing();
ClickArea* EditedTextArea();
int EditCursorPosition();
// Whether the text of the area being edited is chosen now.
bool EditTextChosen();
// Draws the area's text again from its buffer (after the caller changed it).
void RedrawTextInput(ClickArea* area);
std::string& TextInputText(ClickArea* area);

}  // namespace kit
