#pragma once
// Driving the toolkit from tests in the same process: the headless screen,
// virtual time, queued input and the dump as text. Programs do not use it;
// they are driven from outside through VELTARIS_SCRIPT.

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/ClickArea.h"

namespace kit::testing {

// Starts the toolkit on the headless screen in virtual time (once per
// process; later calls only reset). Every call leaves a clean desktop: all
// frames dropped, screen 0, pointer free at the centre, no input queued.
void StartHeadless(int width = 640, int height = 480);

void QueueMove(int x, int y);
void QueueDown(int button = kLeftButton);
void QueueUp(int button = kLeftButton);
// Move, down, up.
void QueueClick(int x, int y);
// A key as the script names it ("Enter", "Shift+Tab", "a", ...); false for
// an unknown name.
bool QueueKey(std::string_view name);
void QueueType(std::string_view text);
// Dispatch steps until no input is queued.
void RunQueued();
bool InputQueued();

// Called whenever a dispatch step finds no input queued (a callback waiting
// for an answer, say); it may queue input. When it queues none the test ends
// with a fatal error rather than hang. nullptr: the default, which fails.
void OnInputRanOut(void (*supply)());

// Called at the start of every Delay (time then passes at once): a test sees
// a timed box while it is shown. nullptr: none.
void OnDelay(void (*seen)(uint32_t ms));

// The dump of the screen as the script's dump writes it.
std::string Dump();
// Milliseconds of virtual time so far.
unsigned long long VirtualNow();

}  // namespace kit::testing
