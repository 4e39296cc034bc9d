#pragma once
// Packed DOS date and time stamps. DOS keeps local time in 2-second steps:
//   date = (year - 1980) << 9 | month << 5 | day
//   time = hour << 11 | minute << 5 | second / 2
// Here they are derived from the host modification time, and setting a stamp
// sets that time.

#include <cstdint>
#include <ctime>
#include <string_view>

namespace dos {

struct Stamp {
    uint16_t date = 0;
    uint16_t time = 0;

    // The 32-bit form that DOS returns: date in the high word.
    uint32_t packed() const { return static_cast<uint32_t>(date) << 16 | time; }
    static Stamp fromPacked(uint32_t value) {
        return {static_cast<uint16_t>(value >> 16), static_cast<uint16_t>(value & 0xFFFF)};
    }
    friend bool operator==(const Stamp&, const Stamp&) = default;
};

Stamp stampFromHostTime(std::time_t t);
std::time_t hostTimeFromStamp(Stamp stamp);

// The stamp of a file by name; a missing file ends the program (error 2).
Stamp fileStamp(std::string_view dosName);
void setFileStamp(std::string_view dosName, Stamp stamp);

// Whether the first file was last written before the second, to the host's
// finest step: two seconds cannot tell apart files written one after the
// other by one run. A missing file ends the program (error 2).
bool writtenBefore(std::string_view firstDosName, std::string_view secondDosName);

}  // namespace dos
