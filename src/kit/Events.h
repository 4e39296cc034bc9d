#pragma once
// The event supervisor and the clock.
//
// All work runs in callbacks of click areas and key bindings. RunSupervisor
// repeats DispatchStep; a callback may run DispatchStep itself (while it waits
// for a release), so dispatch is re-entrant: a callback may drop its own
// frame, open others, and run nested steps.
//
// The mouse and the speaker have headers of their own, included here since
// every callback that waits on input speaks of them too.

#include <cstdint>
#include <string_view>

#include "kit/Geometry.h"
#include "kit/Mouse.h"
#include "kit/Speaker.h"

namespace kit {

// Never returns: the program ends through KitExit or a fatal error.
[[noreturn]] void RunSupervisor();
// Takes one event (waiting a little for one when none is there) and
// dispatches it. True when no mouse button is held and no bound key waits.
bool DispatchStep();
// The same, for a callback that also waits on time (a held arrow that
// repeats): the wait for input ends when the clock (ClockMs) reaches
// `clockMs`. Under a script a `wait` stops there and the rest of it goes on
// at the next step, so the program sees every moment it waits for.
bool DispatchStepUntil(uint32_t clockMs);
// True when no mouse button is held and no bound key waits; takes no
// dispatch step (input that has arrived is only looked at).
bool KitIdle();
// Runs dispatch steps until no mouse button is held and no bound key waits.
void WaitForRelease();
// Whether the key with that BIOS scan code is held down now: from the press
// dispatched to its release. A script's `key` is a press and a release.
bool KeyHeld(int scanCode);
// Runs dispatch steps until the key is released (none when it is not
// held); its repeats meanwhile are not dispatched, so that one press of
// the key acts once.
void WaitForKeyRelease(int scanCode);
// The depth of nested dispatch steps (0 outside any).
int DispatchDepth();

// Shows the screen in the window now: before long work that runs no
// dispatch step (a scan behind a "please wait" box). Dispatch steps and
// delays show it by themselves.
void FlushScreen();

// One clock for every delay: real time, or virtual time under a script.
uint32_t ClockMs();
// Waits; input that arrives meanwhile is not dispatched (typed keys are kept
// for later, mouse presses are lost). Under a script the wait ends when the
// script's waits reach its end, with the clock exactly there.
void Delay(uint32_t ms);

// Around a child program: the toolkit lets go of the screen, keyboard and
// timer, and takes them back.
void SuspendKit();
void ResumeKit();
bool KitSuspended();
// A child program started, for the dump: the launcher's result and the host
// path started (or the name as given when none was found).
void NoteChildProgram(int result, std::string_view program);

}  // namespace kit
