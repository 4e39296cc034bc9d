#include "editors/CruiseTable.h"

#include <string>

#include "datafiles/TextNumber.h"

namespace editors {

namespace {

constexpr int kEntries = static_cast<int>(datafiles::kCruiseAltitudes);

// The altitude in feet as the field holds it: the 16 bits unsigned, so
// that 33,000 to 50,000 ft come back as they were formed.
int feet(const Breakpoint& b) {
    return static_cast<uint16_t>(b.altitude);
}

void fill(CruiseTexts& table, int from, int to, const std::string& speed) {
    for (int j = std::max(from, 1); j <= std::min(to, kEntries); ++j) table[j - 1] = speed;
}

}  // namespace

BreakpointTable formBreakpoints(const CruiseTexts& table) {
    BreakpointTable b{};
    b[0].ias = datafiles::textToInt16(table[0]);
    const std::string* last = &table[0];
    int k = 2;
    for (int j = 2; j <= kEntries; ++j) {
        if (table[j - 1] == *last) continue;
        if (k <= kBreakpoints) {
            b[k - 1] = {static_cast<int16_t>(j * 1000), datafiles::textToInt16(table[j - 1])};
            ++k;
        }
        last = &table[j - 1];
    }
    return b;
}

void rebuildCruiseTable(const BreakpointTable& breakpoints, CruiseTexts& table) {
    if (breakpoints[0].ias == 0) return;
    std::string previous = std::to_string(breakpoints[0].ias);
    table[0] = previous;
    int start = 1;
    for (int k = 2; k <= kBreakpoints; ++k) {
        const Breakpoint& b = breakpoints[k - 1];
        if (b.ias == 0) {
            fill(table, start, kEntries, previous);
            return;
        }
        const int a = feet(b);
        const int thousand = a / 1000;
        const std::string digits = std::to_string(a);
        const char hundreds = digits.size() >= 3 ? digits[digits.size() - 3] : digits[0];
        const int end = hundreds == '0' ? thousand - 1 : thousand;
        const int newStart = hundreds == '0' ? thousand : thousand + 1;
        fill(table, start, end, previous);
        start = newStart;
        previous = std::to_string(b.ias);
    }
    fill(table, start, kEntries, previous);
}

}  // namespace editors
