#pragma once
// "setup.ovl": one 129-byte settings record in the current directory.

#include <cstddef>
#include <cstdint>

#include "datafiles/CountedString.h"

namespace datafiles {

#pragma pack(push, 1)
struct SetupRecord {
    uint8_t reserved;  // 1 in a new record, otherwise carried unchanged
    CountedString<50> mainPath;
    CountedString<50> dataPath;
    CountedString<20> pilotName;
    uint8_t distanceUnit[2];  // 16-bit little-endian: 1 NM, 2 SM, 3 km
    uint8_t fuelUnit[2];      // 16-bit little-endian: 1 US gal, 2 Imp gal, 3 litres
    uint8_t simulatorDataOnly;
};
#pragma pack(pop)

static_assert(sizeof(SetupRecord) == 129);
static_assert(offsetof(SetupRecord, mainPath) == 1);
static_assert(offsetof(SetupRecord, dataPath) == 52);
static_assert(offsetof(SetupRecord, pilotName) == 103);
static_assert(offsetof(SetupRecord, distanceUnit) == 124);
static_assert(offsetof(SetupRecord, fuelUnit) == 126);
static_assert(offsetof(SetupRecord, simulatorDataOnly) == 128);

constexpr size_t kSetupRecordSize = sizeof(SetupRecord);

}  // namespace datafiles
