#pragma once
// The mouse. Without a mouse (none answered, or "/NOMOUSE" in an argument)
// the pointer is never shown and mouse input is ignored. The toolkit draws
// its own pointer and keeps it within the limits, as a mouse driver does.

#include "kit/Geometry.h"

namespace kit {

bool MousePresent();
int MouseX();
int MouseY();
// The buttons held now (kLeftButton | kRightButton).
int MouseButtons();
// Confines the pointer (screen coordinates); it is moved inside at once.
void SetMouseLimits(int x1, int y1, int x2, int y2);
void FreeMouse();  // the whole screen
Rect MouseLimits();
// Within the limits.
void MoveMouse(int x, int y);
void ShowMouse();
void HideMouse();
bool MouseVisible();
enum PointerShape : int { kArrowPointer = 0, kHourglassPointer = 1 };
void SetPointerShape(int shape);
int PointerShapeNow();

}  // namespace kit
