#pragma once
// The event supervisor, the mouse, the clock and the speaker.
//
// All work runs in callbacks of click areas and key bindings. RunSupervisor
// repeats DispatchStep; a callback may run DispatchStep itself (while it waits
// for a release), so dispatch is re-entrant: a callback may drop its own
// frame, open others, and run nested steps.

#include <cstdint>

#include "kit/Geometry.h"

namespace kit {

// Never returns: the program ends through KitExit or a fatal error.
[[noreturn]] void RunSupervisor();
// Takes one event (waiting a little for one when none is there) and
// dispatches it. True when no mouse button is held and no bound key waits.
bool DispatchStep();
// Runs dispatch steps until no mouse button is held and no bound key waits.
void WaitForRelease();
// The depth of nested dispatch steps (0 outside any).
int DispatchDepth();

// Shows the screen in the window now: before long work that runs no
// dispatch step (a scan behind a "please wait" box). Dispatch steps and
// delays show it by themselves.
void FlushScreen();

// The mouse. Without a mouse (none answered, or "/NOMOUSE" in an argument)
// the pointer is never shown and mouse input is ignored.
bool MousePresent();
int MouseX();
int MouseY();
// The buttons held now (kLeftButton | kRightButton).
int MouseButtons();
// Confines the pointer (screen coordinates); it is moved inside at once.
void SetMouseLimits(int x1, int y1, int x2, int y2);
void FreeMouse();  // the whole screen
Rect MouseLimits();
void MoveMouse(int x, int y);
void ShowMouse();
void HideMouse();
bool MouseVisible();
enum PointerShape : int { kArrowPointer = 0, kHourglassPointer = 1 };
void SetPointerShape(int shape);
int PointerShapeNow();

// One clock for every delay: real time, or virtual time under a script.
uint32_t ClockMs();
// Waits; input that arrives meanwhile is not dispatched (typed keys are kept
// for later, mouse presses are lost).
void Delay(uint32_t ms);

// The PC speaker: a square wave until NoSound.
void Sound(int hz);
void NoSound();
// Sound, Delay, NoSound.
void Beep(int hz, uint32_t ms);

// Around a child program: the toolkit lets go of the screen, keyboard and
// timer, and takes them back.
void SuspendKit();
void ResumeKit();
bool KitSuspended();

}  // namespace kit
