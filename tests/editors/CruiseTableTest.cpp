// The cruise table and its breakpoints: forming them from the table, and
// the table rebuilt from them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/CruiseTable.h"

namespace {

using editors::Breakpoint;
using editors::BreakpointTable;
using editors::CruiseTexts;

// A table from runs of (count, text).
CruiseTexts tableOf(const std::vector<std::pair<int, std::string>>& runs) {
    CruiseTexts t{};
    size_t j = 0;
    for (const auto& [count, text] : runs)
        for (int i = 0; i < count && j < t.size(); ++i) t[j++] = text;
    return t;
}

BreakpointTable breakpointsOf(const std::vector<std::pair<int, int>>& pairs) {
    BreakpointTable b{};
    for (size_t k = 0; k < pairs.size(); ++k)
        b[k] = {static_cast<int16_t>(pairs[k].first), static_cast<int16_t>(pairs[k].second)};
    return b;
}

std::vector<std::pair<int, int>> pairsOf(const BreakpointTable& b) {
    std::vector<std::pair<int, int>> out;
    for (const Breakpoint& p : b)
        if (p.altitude != 0 || p.ias != 0)
            out.emplace_back(static_cast<uint16_t>(p.altitude), p.ias);
    return out;
}

TEST(CruiseTable, ThreeSpeedsFormThreeBreakpointsAndRebuildTheSameTable) {
    const CruiseTexts table = tableOf({{4, "110"}, {5, "105"}, {41, "100"}});
    BreakpointTable b = editors::formBreakpoints(table);
    // Breakpoint 1 has no altitude of its own; the dialog shows 1,000.
    EXPECT_EQ(pairsOf(b), (std::vector<std::pair<int, int>>{{0, 110}, {5000, 105}, {10000, 100}}));
    b[0].altitude = 1000;
    CruiseTexts rebuilt = table;
    rebuilt.fill("x");
    editors::rebuildCruiseTable(b, rebuilt);
    EXPECT_EQ(rebuilt, table);
}

TEST(CruiseTable, TextsNotValuesSeparateTheSpeeds) {
    const CruiseTexts table = tableOf({{2, "110"}, {2, " 110"}, {46, "110"}});
    EXPECT_EQ(pairsOf(editors::formBreakpoints(table)),
              (std::vector<std::pair<int, int>>{{0, 110}, {3000, 110}, {5000, 110}}));
}

TEST(CruiseTable, OnlyFifteenBreakpointsAreFormed) {
    CruiseTexts table{};
    for (size_t j = 0; j < table.size(); ++j) table[j] = std::to_string(200 - j);
    BreakpointTable b = editors::formBreakpoints(table);
    EXPECT_EQ(b[14].altitude, 15000);
    EXPECT_EQ(b[14].ias, 186);
    // Rebuilt, the entries above the fifteenth breakpoint take its speed.
    editors::rebuildCruiseTable(b, table);
    EXPECT_EQ(table[13], "187");
    EXPECT_EQ(table[14], "186");
    EXPECT_EQ(table[49], "186");
}

TEST(CruiseTable, AnAltitudeStartsItsSpeedByItsHundredsDigit) {
    struct Case {
        int altitude;
        size_t firstEntry;  // from 1
    };
    for (const Case& c : {Case{4500, 5}, Case{4000, 4}, Case{4050, 4}, Case{999, 1}, Case{50, 1},
                          Case{50000, 50}, Case{40000, 40}}) {
        CruiseTexts table{};
        editors::rebuildCruiseTable(breakpointsOf({{1000, 120}, {c.altitude, 99}}), table);
        for (size_t j = 1; j <= table.size(); ++j)
            EXPECT_EQ(table[j - 1], j < c.firstEntry ? "120" : "99")
                << c.altitude << " entry " << j;
    }
}

TEST(CruiseTable, AltitudesAbove32767FeetRoundTrip) {
    // Entries from 33,000 ft up are past a signed 16-bit number of feet.
    const CruiseTexts table = tableOf({{32, "250"}, {8, "240"}, {10, "230"}});
    BreakpointTable b = editors::formBreakpoints(table);
    EXPECT_EQ(pairsOf(b), (std::vector<std::pair<int, int>>{{0, 250}, {33000, 240}, {41000, 230}}));
    CruiseTexts rebuilt{};
    editors::rebuildCruiseTable(b, rebuilt);
    EXPECT_EQ(rebuilt, table);
}

TEST(CruiseTable, RebuildingLeavesTheTableWithoutAFirstSpeedAndOutsideItsEntries) {
    const CruiseTexts table = tableOf({{50, "90"}});
    CruiseTexts t = table;
    editors::rebuildCruiseTable(breakpointsOf({{1000, 0}, {5000, 150}}), t);
    EXPECT_EQ(t, table);

    // A decreasing altitude ends the speed before it has begun: 110 fills
    // nothing, and 100 takes over from entry 10.
    t = table;
    editors::rebuildCruiseTable(breakpointsOf({{1000, 120}, {20000, 110}, {10000, 100}}), t);
    EXPECT_EQ(t[8], "120");
    for (size_t j = 10; j <= 50; ++j) EXPECT_EQ(t[j - 1], "100") << j;
}

}  // namespace
