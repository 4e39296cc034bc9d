// Start and end of the toolkit, memory, and the fatal error report.

#include "kit/Life.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dos/RuntimeError.h"
#include "kit/Backend.h"
#include "kit/Events.h"
#include "kit/Font.h"
#include "kit/Frame.h"
#include "kit/KitState.h"
#include "kit/Screen.h"
#include "kit/Script.h"

namespace kit {

KitState& state() {
    static KitState* s = new KitState;
    return *s;
}

namespace {

// Larger screens than any adapter had, and than the buffers are meant for.
constexpr int kLargestSide = 4096;

std::string programName = "veltaris";

[[noreturn]] void setupFailure(const std::string& message) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\n", programName.c_str(), message.c_str());
    std::exit(1);
}

bool parseMode(const char* text, int& width, int& height) {
    std::string m;
    for (const char* p = text; *p; ++p)
        m += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    if (m.empty() || m == "vga") return width = 640, height = 480, true;
    if (m == "ega") return width = 640, height = 350, true;
    if (m == "cga") return width = 320, height = 200, true;
    if (m == "hercules") return width = 720, height = 348, true;
    size_t x = m.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= m.size()) return false;
    for (size_t i = 0; i < m.size(); ++i)
        if (i != x && !std::isdigit(static_cast<unsigned char>(m[i]))) return false;
    if (x > 6 || m.size() - x - 1 > 6) return false;
    width = std::atoi(m.substr(0, x).c_str());
    height = std::atoi(m.substr(x + 1).c_str());
    return true;
}

void endGraphicsCleanup(void*) {
    EndGraphics();
}

}  // namespace

void StartGraphics(int argc, char** argv) {
    KitState& s = state();
    if (s.started) return;
    if (argc > 0 && argv[0] && *argv[0]) {
        programName = argv[0];
        if (size_t slash = programName.rfind('/'); slash != std::string::npos)
            programName = programName.substr(slash + 1);
    }
    const char* display = std::getenv("VELTARIS_DISPLAY");
    std::string which = display && *display ? display : "window";
    const char* modeText = std::getenv("VELTARIS_MODE");
    int width = 640, height = 480;
    if (!parseMode(modeText ? modeText : "", width, height))
        setupFailure(std::string("VELTARIS_MODE: unknown graphics mode \"") + modeText +
                     "\" (vga, ega, cga, hercules or WIDTHxHEIGHT)");
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide)
        KitFatalError(kErrorGraphicsMode, "Graphics mode not supported");

    if (which == "headless")
        s.backend = makeHeadlessBackend();
    else if (which == "window")
        s.backend = makeWindowBackend();
    else
        setupFailure("VELTARIS_DISPLAY: unknown display \"" + which + "\" (window or headless)");

    s.mousePresent = true;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        for (char& c : arg) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (arg.find("/NOMOUSE") != std::string::npos) s.mousePresent = false;
    }

    initScreen(width, height);
    s.mouseLimits = ScreenRect();
    s.mouseX = width / 2;
    s.mouseY = height / 2;
    s.mouseVisible = s.mousePresent;
    s.draw.font = LargeFont();
    initFrames();

    const char* script = std::getenv("VELTARIS_SCRIPT");
    if ((script && *script) || which == "headless") {
        // Nothing could ever give a headless program input without a
        // script: it runs as with an empty one, and ends at its first wait.
        s.script = script && *script ? Script::load(script) : Script::fromText("");
        s.virtualTime = true;
        s.virtualMs = 0;
    }

    std::string error;
    if (!s.backend->open(width, height, error)) {
        s.backend.reset();
        setupFailure(which == "window" ? "cannot open the window: " + error
                                       : "cannot open the " + which + " screen: " + error);
    }
    s.started = true;
    // A run-time error ends the program with the window closed.
    dos::addExitCleanup(endGraphicsCleanup, nullptr);
}

bool GraphicsStarted() {
    return state().started;
}

void EndGraphics() {
    KitState& s = state();
    if (!s.started) return;
    s.started = false;
    if (s.backend) {
        s.backend->sound(0);
        s.backend->close();
        s.backend.reset();
    }
}

void KitExit(int status) {
    std::fflush(stdout);
    EndGraphics();
    std::exit(status);
}

void* KitAlloc(size_t bytes) {
    void* p = std::malloc(bytes ? bytes : 1);
    if (!p) KitFatalError(kErrorOutOfMemory, "Out of memory");
    return p;
}

void KitFree(void* block) {
    std::free(block);
}

void KitFatalError(int code, std::string_view message) {
    std::fflush(stdout);
    EndGraphics();
    std::fprintf(stderr, "Program aborted. %.*s\n  Return Error code [%04X-%d]\n",
                 static_cast<int>(message.size()), message.data(), code & 0xFFFF, code);
    std::fflush(stderr);
    std::exit(code);
}

}  // namespace kit
