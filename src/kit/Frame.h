#pragma once
// Frames: rectangles of the screen stacked in the order opened. Opening a
// frame saves the pixels beneath it; dropping it puts them back, even when
// frames opened later overlap it and are still open. A frame owns its click
// areas, key bindings, user data (each with a termination procedure) and
// idle procedure; all of them die with it.
//
// The desktop is the bottom frame, the whole screen; it is always open.

#include <cstdint>
#include <vector>

#include "kit/Geometry.h"
#include "kit/Lifetime.h"

namespace kit {

struct Frame;
struct ClickArea;
class KitWindow;

// Opens a frame on the screen rectangle; it becomes the top frame. Nothing
// is drawn. A rectangle that is not wholly on the screen is a fatal error.
Frame* OpenFrame(int x1, int y1, int x2, int y2);
// A frame that saves nothing and draws nothing: it catches the clicks on
// its rectangle (a dialog's modal cover). It is fixed.
Frame* OpenCoverFrame(int x1, int y1, int x2, int y2);
// A frame on (x, y) to (x + width, y + height), moved onto the screen where
// it sticks out, with a shadowed box drawn on it in the box face colour.
Frame* OpenDialogBox(int x, int y, int width, int height);
// Drops any open frame: its termination procedures run (newest first), its
// areas go, and the screen beneath it comes back.
void DropFrame(Frame* frame);
bool FrameIsOpen(const Frame* frame);
// Says whether the frame is still open after a nested dispatch step: gone
// from the moment DropFrame begins (its termination procedures see it gone).
LifeWatch WatchFrame(const Frame* frame);

// The pixels a frame saved beneath it (row by row), handed out to be kept
// elsewhere (the swap store of a child program), and given back before the
// frame is dropped or another frame over it is; until then either is a
// fatal error.
std::vector<uint8_t> TakeSavedPixels(Frame* frame);
void GiveBackSavedPixels(Frame* frame, std::vector<uint8_t> pixels);

Frame* DesktopFrame();
Frame* TopFrame();
// The topmost open frame that contains the screen point.
Frame* FrameAt(int x, int y);

Rect FrameRect(const Frame* frame);
// A movable frame can be dragged by a press on it outside its click areas.
// Frames start movable, except the desktop and cover frames.
void SetFrameMovable(Frame* frame, bool movable);
bool FrameIsMovable(const Frame* frame);
// Frame data and windows are looked for in the parent too.
void SetFrameParent(Frame* frame, Frame* parent);
Frame* FrameParent(const Frame* frame);

// Drawing on a frame: the view port becomes the frame (or an area of it in
// frame coordinates) with clipping on, and texts written meanwhile belong to
// that frame. EndFrameDrawing gives back the view port of before; the pairs
// nest.
void BeginFrameDrawing(Frame* frame);
void BeginAreaDrawing(Frame* frame, int x1, int y1, int x2, int y2);
void EndFrameDrawing();

// User data, found by a 16-bit key (every key the programs use is in
// FrameDataKeys.h). The termination procedure runs when the frame is dropped
// (not when the record is removed).
using FrameDataDone = void (*)(Frame* frame, void* data);
void EmptyTermination(Frame* frame, void* data);
void AttachFrameData(Frame* frame, uint16_t key, void* data, FrameDataDone done);
// The data of the newest record with the key on the frame, else on its
// parent (and so on); nullptr when there is none.
void* FindFrameData(const Frame* frame, uint16_t key);
// Removes the newest record with the key from the frame itself, without
// running its termination; false when there was none.
bool RemoveFrameData(Frame* frame, uint16_t key);

// Told of every mouse press: `area` is the click area hit on `frame` (after
// its action ran), or nullptr for a press elsewhere (before it is
// dispatched) or on the frame outside its areas. Returning true drops the
// frame.
using IdleProc = bool (*)(Frame* frame, ClickArea* area);
void SetIdleProc(Frame* frame, IdleProc proc);

// The window whose frame this is, or of its parent; nullptr if none.
KitWindow* WindowOfFrame(const Frame* frame);

}  // namespace kit
