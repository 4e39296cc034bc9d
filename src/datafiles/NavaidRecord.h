#pragma once
// One airport or navaid of the letter files: 517 bytes, every field a counted
// text, numbers included.

#include <cstddef>
#include <string>
#include <string_view>

#include "datafiles/CountedString.h"

namespace datafiles {

constexpr size_t kRunwayLines = 6;
constexpr size_t kIlsLines = 6;
constexpr size_t kFrequencySlots = 14;

// The order of the fourteen frequency slots.
enum FrequencySlot : size_t {
    kAtis1,
    kAtis2,
    kClearance1,
    kClearance2,
    kGround,
    kTower,
    kUnicom,
    kFss,
    kDeparture1,
    kDeparture2,
    kApproach1,
    kApproach2,
    kVor,
    kNdb,
};

#pragma pack(push, 1)
struct NavaidRecord {
    CountedString<3> id;
    CountedString<20> name;
    CountedString<1> navaidType;
    CountedString<2> state;
    CountedString<10> description;
    CountedString<3> latDegrees;
    CountedString<2> latMinutes;
    CountedString<3> lonDegrees;
    CountedString<2> lonMinutes;
    CountedString<3> magVariation;
    CountedString<5> elevation;
    CountedString<20> runways[kRunwayLines];
    CountedString<6> frequencies[kFrequencySlots];
    CountedString<20> ilsLines[kIlsLines];
    CountedString<30> scenery;
    CountedString<70> comments;
};
#pragma pack(pop)

static_assert(sizeof(NavaidRecord) == 517);
static_assert(offsetof(NavaidRecord, id) == 0);
static_assert(offsetof(NavaidRecord, name) == 4);
static_assert(offsetof(NavaidRecord, navaidType) == 25);
static_assert(offsetof(NavaidRecord, state) == 27);
static_assert(offsetof(NavaidRecord, description) == 30);
static_assert(offsetof(NavaidRecord, latDegrees) == 41);
static_assert(offsetof(NavaidRecord, latMinutes) == 45);
static_assert(offsetof(NavaidRecord, lonDegrees) == 48);
static_assert(offsetof(NavaidRecord, lonMinutes) == 52);
static_assert(offsetof(NavaidRecord, magVariation) == 55);
static_assert(offsetof(NavaidRecord, elevation) == 59);
static_assert(offsetof(NavaidRecord, runways) == 65);
static_assert(offsetof(NavaidRecord, frequencies) == 191);
static_assert(offsetof(NavaidRecord, ilsLines) == 289);
static_assert(offsetof(NavaidRecord, scenery) == 415);
static_assert(offsetof(NavaidRecord, comments) == 446);

constexpr size_t kNavaidRecordSize = sizeof(NavaidRecord);

// How the lists show a record: id, two blanks, name, ", ", state.
std::string listText(const NavaidRecord& record);
// id + name + state joined with no separator.
std::string candidateKey(const NavaidRecord& record);
// id + name joined, the key of the editor and of the delete.
std::string idAndName(const NavaidRecord& record);

// A list text taken apart by position: the id is characters 1 to 3 and the
// name runs from character 6 up to the last four (", " and the state). Only a
// record with a 3-character id and a 2-character state comes back whole.
struct ListTextParts {
    std::string id;
    std::string name;
};
ListTextParts parseListText(std::string_view text);

}  // namespace datafiles
