#pragma once
// One aircraft of "Aircraft.dat": 346 bytes, the figures as the typed text.

#include <cstddef>
#include <cstdint>

#include "datafiles/CountedString.h"

namespace datafiles {

constexpr size_t kCruiseAltitudes = 50;  // entry j: the speed at j x 1,000 ft
constexpr size_t kLoadingArms = 7;

// The order of the loading arms.
enum LoadingArm : size_t { kRow1, kRow2, kRow3, kRow4, kForwardBaggage, kAftBaggage, kFuelArm };

#pragma pack(push, 1)
struct AircraftRecord {
    CountedString<10> nNumber;
    CountedString<20> typeName;
    CountedString<4> takeoffRate;
    CountedString<4> climbRate;
    CountedString<3> takeoffIas;
    CountedString<3> cruiseIas[kCruiseAltitudes];
    CountedString<3> descentIas;
    CountedString<3> fuelStartup;
    CountedString<3> fuelTakeoff;
    CountedString<3> fuelCruise;
    CountedString<4> fuelCapacity;
    CountedString<5> forwardLimit;
    CountedString<5> aftLimit;
    CountedString<6> takeoffWeight;
    CountedString<6> emptyWeight;
    CountedString<7> aircraftMoment;
    CountedString<5> arms[kLoadingArms];
    uint8_t speedsInKnots;  // 0 false, any other value true; written as 1
    uint8_t armUnits[2];    // 16-bit little-endian: 1 inches, 2 millimetres
};
#pragma pack(pop)

static_assert(sizeof(AircraftRecord) == 346);
static_assert(offsetof(AircraftRecord, typeName) == 11);
static_assert(offsetof(AircraftRecord, takeoffRate) == 32);
static_assert(offsetof(AircraftRecord, climbRate) == 37);
static_assert(offsetof(AircraftRecord, takeoffIas) == 42);
static_assert(offsetof(AircraftRecord, cruiseIas) == 46);
static_assert(offsetof(AircraftRecord, descentIas) == 246);
static_assert(offsetof(AircraftRecord, fuelStartup) == 250);
static_assert(offsetof(AircraftRecord, fuelTakeoff) == 254);
static_assert(offsetof(AircraftRecord, fuelCruise) == 258);
static_assert(offsetof(AircraftRecord, fuelCapacity) == 262);
static_assert(offsetof(AircraftRecord, forwardLimit) == 267);
static_assert(offsetof(AircraftRecord, aftLimit) == 273);
static_assert(offsetof(AircraftRecord, takeoffWeight) == 279);
static_assert(offsetof(AircraftRecord, emptyWeight) == 286);
static_assert(offsetof(AircraftRecord, aircraftMoment) == 293);
static_assert(offsetof(AircraftRecord, arms) == 301);
static_assert(offsetof(AircraftRecord, speedsInKnots) == 343);
static_assert(offsetof(AircraftRecord, armUnits) == 344);

constexpr size_t kAircraftRecordSize = sizeof(AircraftRecord);

}  // namespace datafiles
