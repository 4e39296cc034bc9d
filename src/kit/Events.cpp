// The event supervisor: dispatch of presses and keys, the clock and its
// delays, showing the screen, and letting go of it around a child program.

#include "kit/Events.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "kit/Backend.h"
#include "kit/ClickArea.h"
#include "kit/Frame.h"
#include "kit/Keys.h"
#include "kit/KitState.h"
#include "kit/Life.h"
#include "kit/Screen.h"
#include "kit/Script.h"
#include "kit/TextInput.h"

namespace kit {

namespace {

using SteadyClock = std::chrono::steady_clock;
const SteadyClock::time_point kStart = SteadyClock::now();

// How long an idle dispatch step waits for input in real time.
constexpr int kIdleWaitMs = 50;

constexpr uint64_t kNoDeadline = Script::kNoDeadline;

// Pulls the next event: from the queue, else from the script (which may run
// dumps and waits first), else from the backend. Without input the wait
// ends at the deadline (on the toolkit's clock); kNoDeadline: an idle step.
bool nextEvent(Event& e, uint64_t deadline) {
    KitState& s = state();
    if (s.events.empty()) {
        if (s.testInputRanOut) {
            s.testInputRanOut(deadline != kNoDeadline);
            // Tests: time passes at once.
            if (s.events.empty() && deadline != kNoDeadline)
                s.virtualMs = std::max(s.virtualMs, deadline);
        } else if (s.script) {
            s.script->runUntilInput(deadline);
        } else if (s.backend) {
            presentIfDirty();
            uint64_t now = clockNow();
            int wait = deadline == kNoDeadline ? kIdleWaitMs
                       : deadline <= now
                           ? 0
                           : static_cast<int>(std::min<uint64_t>(deadline - now, kIdleWaitMs));
            Event in;
            if (s.backend->poll(in, wait)) s.events.push_back(in);
        }
    }
    if (s.events.empty()) return false;
    e = s.events.front();
    s.events.pop_front();
    return true;
}

// Moves what the window has received into the queue, without waiting and
// without dispatching: pending keys can then be seen.
void takeWaitingInput() {
    KitState& s = state();
    if (!s.backend || s.script || s.testInputRanOut || s.suspended) return;
    Event in;
    while (s.backend->poll(in, 0)) s.events.push_back(in);
}

ClickArea* boundKey(const Frame* frame, const Event& e) {
    if (!frame) return nullptr;
    uint16_t code = MakeKeyCode(e.shift & 0x0F, e.scan);
    for (auto it = frame->areas.rbegin(); it != frame->areas.rend(); ++it)
        if ((*it)->kind == AreaKind::Key && (*it)->keyCode == code) return *it;
    return nullptr;
}

bool boundKeyWaits() {
    const KitState& s = state();
    for (const Event& e : s.events)
        if (e.type == Event::KeyDown && boundKey(TopFrame(), e)) return true;
    return false;
}

void handleKey(const Event& e) {
    KitState& s = state();
    if (textInputKey(e)) return;
    Frame* top = TopFrame();
    ClickArea* binding = boundKey(top, e);
    bool endsEdit = e.scan == kScanEnter || e.scan == kScanEsc || (binding && binding->flag == 1);
    if (s.edited && endsEdit) EndTextEditing();
    if (binding && FrameIsOpen(top) && !binding->removed) binding->action(top, binding);
}

// Tells the idle procedures of the frames other than `hit` of a press.
void tellOthers(Frame* hit) {
    std::vector<std::pair<Frame*, LifeWatch>> watchers;
    for (Frame* f : state().frames)
        if (f != hit && f->idle) watchers.push_back({f, WatchFrame(f)});
    for (auto it = watchers.rbegin(); it != watchers.rend(); ++it) {
        Frame* f = it->first;
        if (!it->second.Alive() || !f->idle) continue;
        if (f->idle(f, nullptr) && it->second.Alive()) DropFrame(f);
    }
}

void handlePress(int button) {
    KitState& s = state();
    int x = s.mouseX, y = s.mouseY;
    tellOthers(FrameAt(x, y));
    Frame* frame = FrameAt(x, y);
    const LifeWatch frameOpen = WatchFrame(frame);
    ClickArea* area = ClickAreaAt(frame, x, y);
    if (area && !(area->buttons & button)) area = nullptr;
    if (s.edited && s.edited != area) EndTextEditing();
    if (!frameOpen.Alive()) return;
    if (area && area->removed) area = nullptr;
    if (area) {
        switch (area->kind) {
            case AreaKind::TextInput:
                textInputClick(area, x);
                break;
            case AreaKind::SliderThumb:
                sliderThumbPress(area);
                break;
            case AreaKind::SliderTrack:
                sliderTrackPress(area, y);
                break;
            default:
                area->action(frame, area);
                break;
        }
    } else if (frame->movable && frame == TopFrame() && button == kLeftButton) {
        Rect drag = frame->dragRect.empty() ? frame->rect
                                            : frame->dragRect.moved(frame->rect.x1, frame->rect.y1);
        if (drag.contains(x, y)) dragFrame(frame);
    }
    if (frameOpen.Alive() && frame->idle) {
        ClickArea* told = (area && !area->removed) ? area : nullptr;
        if (frame->idle(frame, told) && frameOpen.Alive()) DropFrame(frame);
    }
}

void handle(const Event& e) {
    KitState& s = state();
    switch (e.type) {
        case Event::MouseMove:
            if (!s.mousePresent) return;
            followSystemPointer(e.x, e.y);
            break;
        case Event::MouseDown:
            if (!s.mousePresent) return;
            s.mouseButtons |= e.button;
            handlePress(e.button);
            break;
        case Event::MouseUp:
            s.mouseButtons &= ~e.button;
            break;
        case Event::KeyDown: {
            bool& held = s.keysHeld[e.scan & 0x7F];
            // The repeats of a key that is waited on for its release are
            // not keys of their own.
            if (held && s.awaitedKey == (e.scan & 0x7F)) return;
            held = true;
            handleKey(e);
            break;
        }
        case Event::KeyUp:
            s.keysHeld[e.scan & 0x7F] = false;
            break;
        case Event::Quit:
            KitExit(0);
        case Event::Redraw:
            markDirty();
            break;
    }
}

bool idleNow() {
    return state().mouseButtons == 0 && !boundKeyWaits();
}

uint64_t deadlineOf(uint32_t clockMs) {
    // On the 32-bit clock a deadline up to 24 days ahead; one that has
    // passed is now.
    int32_t left = static_cast<int32_t>(clockMs - static_cast<uint32_t>(clockNow()));
    return clockNow() + static_cast<uint64_t>(std::max(left, 0));
}

bool step(uint64_t deadline) {
    KitState& s = state();
    ++s.dispatchDepth;
    Event e;
    if (nextEvent(e, deadline)) handle(e);
    --s.dispatchDepth;
    collectGarbage();
    return KitIdle();
}

}  // namespace

void pushEvent(const Event& e) {
    state().events.push_back(e);
}

void pushMouseEvent(Event::Type type, int x, int y, int button) {
    Event e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = button;
    pushEvent(e);
}

namespace {
SteadyClock::time_point lastPresent;
// About 25 updates a second while a callback draws without pause.
constexpr auto kPresentInterval = std::chrono::milliseconds(40);
}  // namespace

void presentIfDirty() {
    KitState& s = state();
    if (s.dirty && s.backend && !s.suspended) {
        s.dirty = false;
        lastPresent = SteadyClock::now();
        const ScreenImage screen{s.pixels.data(), s.width, s.height, paletteColours()};
        PointerImage pointer;
        pointer.visible = MouseVisible();
        pointer.x = s.mouseX;
        pointer.y = s.mouseY;
        pointer.image = &pointerImage(s.pointerShape, pointer.hotX, pointer.hotY);
        s.backend->present(screen, pointer);
    }
}

void presentIfDue() {
    static bool presenting = false;
    if (presenting || SteadyClock::now() - lastPresent < kPresentInterval) return;
    presenting = true;
    presentIfDirty();
    presenting = false;
}

void FlushScreen() {
    presentIfDirty();
}

uint64_t clockNow() {
    const KitState& s = state();
    if (s.virtualTime) return s.virtualMs;
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - kStart).count());
}

void RunSupervisor() {
    for (;;) {
        DispatchStep();
        collectGarbage();
    }
}

bool DispatchStep() {
    return step(kNoDeadline);
}

bool DispatchStepUntil(uint32_t clockMs) {
    return step(deadlineOf(clockMs));
}

bool KitIdle() {
    takeWaitingInput();
    return idleNow();
}

void WaitForRelease() {
    // No step at all when nothing is held: the next input is not taken.
    while (!KitIdle()) DispatchStep();
}

bool KeyHeld(int scan) {
    return state().keysHeld[scan & 0x7F];
}

void WaitForKeyRelease(int scan) {
    KitState& s = state();
    int saved = s.awaitedKey;
    s.awaitedKey = scan & 0x7F;
    while (KeyHeld(scan)) DispatchStep();
    s.awaitedKey = saved;
}

int DispatchDepth() {
    return state().dispatchDepth;
}

uint32_t ClockMs() {
    return static_cast<uint32_t>(clockNow());
}

void Delay(uint32_t ms) {
    KitState& s = state();
    uint64_t until = clockNow() + ms;
    if (s.script) {
        s.script->runWhileWaiting(until);
        return;
    }
    if (s.virtualTime) {  // tests: time passes at once
        if (s.testDelay) s.testDelay(ms);
        s.virtualMs = until;
        return;
    }
    presentIfDirty();
    // Keys typed meanwhile wait for later; presses are lost, as with a
    // polled mouse. The button state still follows the mouse.
    std::deque<Event> kept;
    while (clockNow() < until) {
        Event e;
        int left = static_cast<int>(until - clockNow());
        if (s.backend && s.backend->poll(e, std::min(left, kIdleWaitMs))) {
            switch (e.type) {
                case Event::KeyDown:
                case Event::KeyUp:
                    kept.push_back(e);
                    break;
                case Event::MouseMove:
                    followSystemPointer(e.x, e.y);
                    break;
                case Event::MouseDown:
                    s.mouseButtons |= e.button;
                    break;
                case Event::MouseUp:
                    s.mouseButtons &= ~e.button;
                    break;
                case Event::Quit:
                    KitExit(0);
                case Event::Redraw:
                    markDirty();
                    break;
            }
            presentIfDirty();
        } else if (!s.backend) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(left, kIdleWaitMs)));
        }
    }
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) s.events.push_front(*it);
}

void SuspendKit() {
    KitState& s = state();
    if (s.suspended) return;
    NoSound();
    EndTextEditing();
    presentIfDirty();
    if (s.backend) s.backend->suspend();
    s.suspended = true;
}

void ResumeKit() {
    KitState& s = state();
    if (!s.suspended) return;
    s.suspended = false;
    s.mouseButtons = 0;
    s.keysHeld.fill(false);
    if (!s.script) s.events.clear();  // a person's input from while it ran
    if (s.backend) s.backend->resume();
    s.dirty = true;
    presentIfDirty();
}

bool KitSuspended() {
    return state().suspended;
}

}  // namespace kit
