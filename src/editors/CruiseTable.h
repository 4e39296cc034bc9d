#pragma once
// The cruise airspeed table of an aircraft: 50 texts, entry j the speed at
// j x 1,000 feet, shown to the pilot as at most fifteen breakpoints
// (altitude, IAS), each giving the IAS from its altitude upward. An IAS of
// 0 ends the list.

#include <array>
#include <cstdint>
#include <string>

#include "datafiles/AircraftRecord.h"

namespace editors {

inline constexpr int kBreakpoints = 15;

struct Breakpoint {
    // Feet, 0 to 65535 in 16 bits (the table reaches 50,000 ft); the
    // dialog's field shows and takes it so.
    int16_t altitude = 0;
    int16_t ias = 0;
};

using BreakpointTable = std::array<Breakpoint, kBreakpoints>;
using CruiseTexts = std::array<std::string, datafiles::kCruiseAltitudes>;

// The breakpoints of a table: breakpoint 1 takes entry 1; every entry whose
// text differs from the one before it (the texts, not their values, so
// "110" and " 110" differ) starts the next breakpoint, while there are
// breakpoints left. The rest are (0, 0).
BreakpointTable formBreakpoints(const CruiseTexts& table);

// The table from the breakpoints ("FINISHED"). With breakpoint 1's IAS 0
// the table stays as it is. Otherwise each IAS fills the entries from its
// start up to the next breakpoint's: an altitude whose hundreds digit is
// "0" starts its speed at its own thousand (4,000 and 4,050 at entry 4),
// any other at the next (4,500 at entry 5). Entries outside 1 to 50 are
// never written.
void rebuildCruiseTable(const BreakpointTable& breakpoints, CruiseTexts& table);

}  // namespace editors
