#include "navigate/screens/ScreenState.h"

#include "kit/Kit.h"
#include "navigate/core/NavLog.h"

namespace navigate::screens {

Screen& screenOf(kit::Frame* frame) {
    return *static_cast<Screen*>(kit::FindFrameData(frame, kit::kNavigateScreenKey));
}

void selectScreenFont() {
    kit::SelectFont(kit::FontForScreen());
}

// Text cut to a width in pixels.
std::string fitted(std::string text, int width) {
    while (!text.empty() && kit::TextWidth(text) > width) text.pop_back();
    return text;
}

// Lines of at most `width` pixels, broken at blanks.
std::vector<std::string> wrapped(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line, word;
    auto flush = [&] {
        if (!line.empty()) lines.push_back(line);
        line.clear();
    };
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ') {
            std::string tryLine = line.empty() ? word : line + " " + word;
            if (kit::TextWidth(tryLine) > width && !line.empty()) {
                flush();
                line = word;
            } else {
                line = tryLine;
            }
            word.clear();
        } else {
            word += text[i];
        }
    }
    flush();
    return lines;
}

void recompute(Screen& s) {
    computeLog(s.plan);
    if (!s.plan.log.error.empty()) {
        s.status = s.plan.log.error;
        s.statusIsWarning = true;
    }
}

void setStatus(Screen& s, std::string text, bool warning) {
    s.status = std::move(text);
    s.statusIsWarning = warning;
    drawStatus(s);
}

}  // namespace navigate::screens
