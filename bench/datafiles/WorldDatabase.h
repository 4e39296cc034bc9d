#pragma once
// A generated database of world size for the benchmarks: letter files A to Z
// in a directory, records spread over the letters about as real identifiers
// are, with a few misplaced and lower-case identifiers for the re-sort.

#include <cstdint>
#include <string>

namespace bench {

struct WorldDatabaseStats {
    uint64_t records = 0;
    uint64_t bytes = 0;
};

// Writes A.IDX to Z.IDX into `directory` (a host path, created if missing).
// The same seed gives the same bytes.
// `misplacedPerMille` of the records stand in another letter's file, as after
// an edit that changed the first character of the id.
WorldDatabaseStats writeWorldDatabase(const std::string& directory, uint32_t records = 64000,
                                      uint32_t misplacedPerMille = 30, uint32_t seed = 1);

}  // namespace bench
