#pragma once
// What an import kept and left out, and the table that dbimport prints.

#include <array>
#include <cstdint>
#include <string>

#include "dbimport/Place.h"

namespace dbimport {

// Why places were left out; the summary counts them by kind. LongId: an
// identifier longer than three characters under --long-ids=drop; BadId: one
// whose (last three) characters are not all letters and digits.
enum class LeftOut { Region, Kind, LongId, BadId, Clash, NoPosition };
constexpr int kLeftOutReasons = 6;

struct ImportSummary {
    std::array<uint64_t, kPlaceKinds> kept{};
    std::array<std::array<uint64_t, kLeftOutReasons>, kPlaceKinds> leftOut{};
    uint64_t closed = 0;
    uint64_t records = 0;
    uint64_t badLines = 0;
    uint64_t localizers = 0;  // ILS lines written
    uint64_t digitFiles = 0;  // records in files of identifiers that start with a digit
    uint64_t lastThree = 0;   // records whose id is the last three characters of a longer one
};

std::string summaryText(const ImportSummary& summary);

}  // namespace dbimport
