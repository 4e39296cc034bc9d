#pragma once
// Click areas: rectangles of a frame (in frame coordinates) that call an
// action when the mouse is pressed on them, and key bindings of a frame.
// Each frame numbers its areas 1 up in the order defined; mouse areas, key
// bindings, buttons, text input areas and sliders all take numbers. A press
// goes to the newest area under the pointer on the topmost frame there; an
// area reaches only as far as its frame.
//
// Every button acts only when the mouse button is released over it: its
// action calls TrackButtonPress first.

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/Geometry.h"

namespace kit {

struct Frame;
struct ClickArea;

using ClickAction = void (*)(Frame* frame, ClickArea* area);
// The null procedure: an area that does nothing.
void NullAction(Frame* frame, ClickArea* area);

enum MouseButton : int { kLeftButton = 1, kRightButton = 2, kAnyButton = 3 };

// `buttons` says which mouse buttons the area answers; `flag` is kept for
// the caller (ClickAreaFlag) and has no effect on mouse areas.
ClickArea* DefineMouseClickArea(Frame* frame, int x1, int y1, int x2, int y2, int buttons,
                                ClickAction action, int flag = 0);
// Removes an area (and a button's dump entry); its number is not reused.
void RemoveMouseClickArea(Frame* frame, ClickArea* area);
// Shows (or hides again) the outlines of the frame's mouse areas, dotted in
// exclusive-or: a look at where the clicks go.
void HighlightClickAreas(Frame* frame);

// A key code: shift state x 256 + BIOS scan code.
constexpr uint16_t MakeKeyCode(int shiftState, int scanCode) {
    return static_cast<uint16_t>((shiftState & 0xFF) << 8 | (scanCode & 0xFF));
}
// A key binding of the frame. `data` is kept on the area (ClickAreaData).
// Flag 1: the key first ends the editing of a text input area (its end-edit
// notice arrives before the action), as Enter and Esc always do; flag 0:
// other keys leave the editing alone. Keys go to the bindings of the top
// frame, newest first.
ClickArea* DefineKeyClickArea(Frame* frame, void* data, uint16_t keyCode, int flag,
                              ClickAction action);
// The same binding three times: without shift and with either shift key, as
// a letter is bound whichever case it is typed in.
void DefineKeyClickAreaAnyShift(Frame* frame, void* data, int scanCode, int flag,
                                ClickAction action);

// The number of the next area that the frame will define, and a step back by
// one so that the next area takes the same number as the last.
int NextClickAreaNumber(const Frame* frame);
void StepBackClickAreaNumber(Frame* frame);
ClickArea* FindClickArea(const Frame* frame, int number);

int ClickAreaNumber(const ClickArea* area);
Frame* ClickAreaFrame(const ClickArea* area);
// The rectangle in frame coordinates; ClickAreaScreenRect in screen ones.
Rect ClickAreaRect(const ClickArea* area);
Rect ClickAreaScreenRect(const ClickArea* area);
int ClickAreaFlag(const ClickArea* area);
void* ClickAreaData(const ClickArea* area);
void SetClickAreaData(ClickArea* area, void* data);
uint16_t ClickAreaKeyCode(const ClickArea* area);
bool IsKeyArea(const ClickArea* area);
// The area under a screen point on the frame (newest first), or nullptr.
ClickArea* ClickAreaAt(const Frame* frame, int x, int y);

// A small bitmap of palette indices, row by row; kTransparent is not drawn.
struct Image {
    int width = 0;
    int height = 0;
    const uint8_t* pixels = nullptr;
    static constexpr uint8_t kTransparent = 0xFF;
};
const Image& ArrowUpImage();
const Image& ArrowDownImage();
const Image& DropDownImage();
void DrawImage(int x, int y, const Image& image);

// A raised button on the frame rectangle with its caption at (captionX,
// captionY) from the button's corner, in colour 0; defines a mouse area on
// it (left button). The dump lists it with its rectangle and caption.
ClickArea* DrawLabelledButton(Frame* frame, int x1, int y1, int x2, int y2, int captionX,
                              int captionY, std::string_view caption, ClickAction action);
// The same with an image in place of the caption.
ClickArea* DrawImageButton(Frame* frame, int x1, int y1, int x2, int y2, int imageX, int imageY,
                           const Image& image, ClickAction action);
// Redraws a button raised or pressed (the caption moves one pixel down and
// right when pressed).
void DrawButtonUp(Frame* frame, ClickArea* button);
void DrawButtonDown(Frame* frame, ClickArea* button);
const std::string& ButtonCaption(const ClickArea* button);
// Whether the button is drawn pressed now.
bool ButtonShownPressed(const ClickArea* button);

// The keyboard's focus on a button: a dotted outline inside its face,
// kept while the button is drawn pressed or raised again. Setting it draws
// the button at once, so it is set only on a frame that nothing covers.
void SetButtonFocus(ClickArea* button, bool on);
bool ButtonHasFocus(const ClickArea* button);
// Presses a button from the keyboard: its action runs as for a click, and
// TrackButtonPress of that button shows it pressed while the key (a scan
// code) is held and always completes, wherever the pointer is.
void PressButtonByKey(Frame* frame, ClickArea* button, int scanCode);

// Follows a press on an area until the mouse button is released: a button
// shows pressed while the pointer is over it and raised when it leaves.
// True when released over the area; the button then stays pressed (the
// caller draws it up when it has acted). Runs dispatch steps meanwhile.
bool TrackButtonPress(Frame* frame, ClickArea* area);

}  // namespace kit
