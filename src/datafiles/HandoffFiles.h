#pragma once
// The files that hand a route to the navigation program, in the current
// directory (no path in front): "Temp.dat" (the planning mode), "Select.dat"
// (the chosen points) and "route.dat" (a recalled saved route, written as
// "Route.DAT"; the names match without regard to case). Each write leaves the
// file complete: a file that is created anew, or whose records are moved, is
// written beside the old one and renamed over it.

#include <cstddef>
#include <cstdint>

#include "datafiles/NavaidRecord.h"

namespace datafiles {

inline constexpr char kPlanModeFileName[] = "Temp.dat";
inline constexpr char kSelectionFileName[] = "Select.dat";
inline constexpr char kRecalledRouteFileName[] = "Route.DAT";

enum PlanMode : uint16_t { kAutomaticRoute = 1, kManualRoute = 2 };

#pragma pack(push, 1)
struct PlanModeRecord {
    uint8_t planMode[2];     // 16-bit little-endian: 1 automatic (and recall), 2 manual
    uint8_t aircraftNumber;  // position of the chosen aircraft, from 1
    uint8_t vorOnlyFlag;     // automatic route: 1 "VOR ONLY", 0 "ALL NAVAIDS"
};
#pragma pack(pop)
static_assert(sizeof(PlanModeRecord) == 4);

// Writes "Temp.dat" as its one record. The manual route and the recall write
// a vorOnlyFlag of 0.
void writePlanMode(uint16_t planMode, uint8_t aircraftNumber, uint8_t vorOnlyFlag = 0);

// "Select.dat": the departure starts the file anew as record 0.
void startSelection(const NavaidRecord& departure);
// Manual route: every later accepted destination after the last record.
void appendSelection(const NavaidRecord& destination);
// Automatic route: the destination is record 1 ...
void writeAutomaticDestination(const NavaidRecord& destination);
// ... and the navaid to overfly comes last: the destination moves to record 2
// and the navaid takes record 1, so the file reads departure, navaid,
// destination.
void writeAutomaticNavaid(const NavaidRecord& navaid);

// Erases "route.dat" (any case) when it exists.
void eraseRecalledRoute();

}  // namespace datafiles
