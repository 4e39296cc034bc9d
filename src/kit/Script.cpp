// The script runner: the commands, in virtual time, and the keys by name.

#include "kit/Script.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "automation/ScriptFile.h"
#include "automation/ScriptWords.h"
#include "kit/Backend.h"
#include "kit/Events.h"
#include "kit/Frame.h"
#include "kit/Keys.h"
#include "kit/KitState.h"
#include "kit/Life.h"
#include "kit/Screen.h"
#include "kit/ScreenDump.h"
#include "kit/Screenshot.h"

namespace kit {

namespace {

constexpr int kScriptFailure = 90;

bool parseInt(const std::string& s, int& value) {
    if (s.empty() || s.size() > 9) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    value = std::stoi(s);
    return true;
}

// Which halves of a key stroke keyEvents queues (tests hold keys down).
bool queuePress = true, queueRelease = true;

void keyEvents(int scan, int shift, char ch) {
    Event down;
    down.type = Event::KeyDown;
    down.scan = scan;
    down.shift = shift;
    down.ch = ch;
    if (queuePress) pushEvent(down);
    Event up = down;
    up.type = Event::KeyUp;
    if (queueRelease) pushEvent(up);
}

bool charKey(char c) {
    int scan = ScanCodeOfChar(c);
    if (scan == 0 && static_cast<unsigned char>(c) < 128) return false;
    keyEvents(scan, CharNeedsShift(c) ? kLeftShift : 0, c);
    return true;
}

}  // namespace

bool queueKeyHalfByName(const std::string& name, bool press) {
    queuePress = press;
    queueRelease = !press;
    bool known = queueKeyByName(name);
    queuePress = queueRelease = true;
    return known;
}

// The named keys of the script.
bool queueKeyByName(const std::string& name) {
    struct Named {
        const char* name;
        int scan, shift;
        char ch;
    };
    static const Named kNamed[] = {
        {"Enter", kScanEnter, 0, 13},
        {"Esc", kScanEsc, 0, 27},
        {"Tab", kScanTab, 0, 9},
        {"Shift+Tab", kScanTab, kLeftShift, 0},
        {"Backspace", kScanBackspace, 0, 8},
        {"Del", kScanDel, 0, 0},
        {"Ctrl+Del", kScanDel, kCtrl, 0},
        {"Left", kScanLeft, 0, 0},
        {"Right", kScanRight, 0, 0},
        {"Up", kScanUp, 0, 0},
        {"Down", kScanDown, 0, 0},
        {"Home", kScanHome, 0, 0},
        {"End", kScanEnd, 0, 0},
        {"PgUp", kScanPgUp, 0, 0},
        {"PgDn", kScanPgDn, 0, 0},
    };
    for (const Named& k : kNamed)
        if (name == k.name) {
            keyEvents(k.scan, k.shift, k.ch);
            return true;
        }
    if (name.size() >= 2 && name[0] == 'F') {
        int n;
        if (parseInt(name.substr(1), n) && n >= 1 && n <= 10) {
            keyEvents(kScanF1 + n - 1, 0, 0);
            return true;
        }
    }
    if (name.size() == 5 && name.compare(0, 4, "Alt+") == 0 && name[4] >= 'A' && name[4] <= 'Z') {
        keyEvents(ScanCodeOfLetter(name[4]), kAlt, 0);
        return true;
    }
    if (name.size() == 1 && static_cast<unsigned char>(name[0]) >= 32) return charKey(name[0]);
    return false;
}

namespace {

// Where the input so far leaves the pointer: the queued moves count.
void pointerAfterQueue(int& x, int& y) {
    x = MouseX();
    y = MouseY();
    for (const Event& e : state().events)
        if (e.type == Event::MouseMove) {
            x = e.x;
            y = e.y;
        }
}

// Keeps a window alive and up to date while the script drives it.
void refreshWindow() {
    KitState& s = state();
    if (!s.backend || !s.backend->isWindow()) return;
    Event ignored;
    while (s.backend && s.backend->poll(ignored, 0)) {
        if (ignored.type == Event::Quit) KitExit(0);
        if (ignored.type == Event::Redraw) markDirty();
    }
    presentIfDirty();
}

}  // namespace

std::unique_ptr<Script> Script::load(const std::string& path) {
    std::string text, error;
    if (!automation::readScriptFile(path, text, error)) {
        std::fprintf(stderr, "VELTARIS_SCRIPT \"%s\": cannot read the script: %s\n", path.c_str(),
                     error.c_str());
        std::exit(kScriptFailure);
    }
    return fromText(text);
}

std::unique_ptr<Script> Script::fromText(const std::string& text) {
    auto script = std::unique_ptr<Script>(new Script);
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        script->lines_.push_back({number, line.substr(start)});
    }
    return script;
}

void Script::fail(const Line& line, const std::string& message) {
    std::fflush(stdout);
    EndGraphics();
    std::fprintf(stderr, "script line %d: %s: %s\n", line.number, message.c_str(),
                 line.text.c_str());
    std::exit(kScriptFailure);
}

Script::Kind Script::runLine(const Line& line) {
    std::vector<automation::ScriptWord> words;
    if (!automation::splitScriptLine(line.text, words)) fail(line, "unclosed quote");
    if (words.empty()) fail(line, "unknown command");
    std::vector<std::string> w;
    std::vector<bool> q;
    for (const auto& word : words) {
        w.push_back(word.text);
        q.push_back(word.quoted);
    }
    const std::string& cmd = w[0];
    auto count = [&](size_t n) {
        if (w.size() != n) fail(line, "wrong number of arguments");
    };
    auto number = [&](size_t i) {
        int v = 0;
        if (q[i] || !parseInt(w[i], v)) fail(line, "not a number: " + w[i]);
        return v;
    };
    if (cmd == "move") {
        count(3);
        pushMouseEvent(Event::MouseMove, number(1), number(2), 0);
        return Kind::Input;
    }
    if (cmd == "down" || cmd == "up") {
        int button = kLeftButton;
        if (w.size() == 2 && !q[1] && w[1] == "right")
            button = kRightButton;
        else if (w.size() != 1)
            fail(line, "expected nothing or \"right\"");
        int x, y;
        pointerAfterQueue(x, y);
        pushMouseEvent(cmd == "down" ? Event::MouseDown : Event::MouseUp, x, y, button);
        return Kind::Input;
    }
    if (cmd == "click") {
        int x, y;
        if (w.size() == 2 && q[1]) {
            // The topmost button with that caption on an open frame.
            const ClickArea* found = nullptr;
            const auto& frames = state().frames;
            for (auto f = frames.rbegin(); f != frames.rend() && !found; ++f)
                for (auto a = (*f)->areas.rbegin(); a != (*f)->areas.rend(); ++a) {
                    if ((*a)->kind != AreaKind::Button) continue;
                    const std::string& c = (*a)->caption;
                    size_t b = c.find_first_not_of(' '), e = c.find_last_not_of(' ');
                    if (b != std::string::npos && c.substr(b, e - b + 1) == w[1]) {
                        found = *a;
                        break;
                    }
                }
            if (!found) fail(line, "no button \"" + w[1] + "\" on an open frame");
            Rect r = ClickAreaScreenRect(found).intersection(found->frame->rect);
            x = (r.x1 + r.x2) / 2;
            y = (r.y1 + r.y2) / 2;
        } else {
            count(3);
            x = number(1);
            y = number(2);
        }
        pushMouseEvent(Event::MouseMove, x, y, 0);
        pushMouseEvent(Event::MouseDown, x, y, kLeftButton);
        pushMouseEvent(Event::MouseUp, x, y, kLeftButton);
        return Kind::Input;
    }
    if (cmd == "key") {
        count(2);
        if (q[1] || !queueKeyByName(w[1])) fail(line, "unknown key " + w[1]);
        return Kind::Input;
    }
    if (cmd == "type") {
        count(2);
        if (!q[1]) fail(line, "expected a quoted text");
        for (char c : w[1])
            if (ScanCodeOfChar(c) == 0 && static_cast<unsigned char>(c) < 128)
                fail(line, "a character that no key types");
        queueAllTyping();
        typing_ = w[1];
        typed_ = 0;
        typeNext();
        return Kind::Input;
    }
    if (cmd == "wait") {
        count(2);
        int ms = number(1);
        if (ms < 0) fail(line, "negative wait");
        // The clock moves on as the program's waits allow (passWaitUntil).
        waitLeft_ = static_cast<uint64_t>(ms);
        return Kind::Wait;
    }
    if (cmd == "screenshot" || cmd == "dump") {
        count(2);
        bool ok = cmd == "dump" ? writeDump(w[1]) : writeScreenshot(w[1]);
        if (!ok) fail(line, "cannot write " + w[1]);
        return Kind::Other;
    }
    fail(line, "unknown command");
}

void Script::passWaitUntil(uint64_t limit) {
    KitState& s = state();
    if (waitLeft_ == 0 || s.virtualMs >= limit) return;
    uint64_t step = std::min(waitLeft_, limit - s.virtualMs);
    s.virtualMs += step;
    waitLeft_ -= step;
}

bool Script::typeNext() {
    if (typed_ >= typing_.size()) return false;
    charKey(typing_[typed_++]);
    return true;
}

void Script::queueAllTyping() {
    while (typeNext()) {
    }
    typing_.clear();
    typed_ = 0;
}

bool Script::runUntilInput(uint64_t deadline) {
    KitState& s = state();
    // The rest of a typed text stands in the queue before anything else.
    if (typeNext()) return true;
    for (;;) {
        passWaitUntil(deadline);
        if (s.virtualMs >= deadline) return false;
        refreshWindow();
        if (next_ >= lines_.size()) KitExit(0);
        const Line& line = lines_[next_++];
        if (runLine(line) == Kind::Input) return true;
    }
}

namespace {
bool isInputLine(const std::string& text) {
    std::vector<automation::ScriptWord> w;
    if (!automation::splitScriptLine(text, w) || w.empty()) return false;
    const std::string& c = w[0].text;
    return c == "move" || c == "down" || c == "up" || c == "click" || c == "key" || c == "type";
}
}  // namespace

void Script::runWhileWaiting(uint64_t until) {
    KitState& s = state();
    for (;;) {
        passWaitUntil(until);
        if (s.virtualMs >= until) return;
        refreshWindow();
        if (next_ >= lines_.size()) KitExit(0);
        const Line& line = lines_[next_++];
        if (isInputLine(line.text)) {
            // The wait runs out first; the input comes after it, and after
            // the rest of a typed text.
            queueAllTyping();
            s.virtualMs = until;
            runLine(line);
            return;
        }
        runLine(line);
    }
}

}  // namespace kit
