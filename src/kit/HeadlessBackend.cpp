// The headless screen: the buffer is the screen; nothing is shown and no
// input arrives except from a script.

#include <chrono>
#include <thread>

#include "kit/Backend.h"

namespace kit {

namespace {

class HeadlessBackend final : public Backend {
  public:
    bool open(int, int, std::string&) override { return true; }
    void present(const ScreenImage&, const PointerImage&) override {}
    bool poll(Event&, int timeoutMs) override {
        if (timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        return false;
    }
    void sound(int) override {}
    void close() override {}
};

}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

}  // namespace kit
