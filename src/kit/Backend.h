#pragma once
// Where the screen goes and where input and sound come from: a window
// (SDL2) or the headless screen. Only the backends' own sources include SDL.

#include <memory>
#include <string>

namespace kit {

struct Event;

class Backend {
  public:
    virtual ~Backend() = default;
    // Opens the screen of the mode's size; false with a message on failure.
    virtual bool open(int width, int height, std::string& error) = 0;
    // Shows the screen buffer and the pointer (when visible).
    virtual void present() = 0;
    // Waits up to timeoutMs for one input event; false when none came.
    virtual bool poll(Event& event, int timeoutMs) = 0;
    // The speaker: a square wave of hz, 0 for silence.
    virtual void sound(int hz) = 0;
    virtual void suspend() {}
    virtual void resume() {}
    virtual void close() = 0;
    virtual bool isWindow() const { return false; }
};

std::unique_ptr<Backend> makeHeadlessBackend();
std::unique_ptr<Backend> makeWindowBackend();

}  // namespace kit
