#pragma once
// The arithmetic of the converter, all in Real6: the typed number in one
// unit of a group, the other two computed from it and each rounded to an
// integer (halves away from zero) before the next is derived from it.
//
//   distance: 1.1508 statute miles a nautical mile, 1.609 km a statute mile
//   fuel:     3.7853 litres a US gallon, 4.546 litres an Imperial gallon

#include <array>
#include <string>
#include <string_view>

namespace convert {

enum class Group { Distance, Fuel };

inline constexpr int kEntryLength = 9;

// The display shown for a value too large for a signed 32-bit number.
inline constexpr char kTooLarge[] = "TOO LARGE";

// The three display texts of "Calculate": the computed units their values
// rounded, right-aligned in 9 characters (a longer number shows its first
// 10); the selected unit shows the entry as typed when it is unit 1, and
// the typed value rounded when it is unit 2 or 3. The entry reads as Val
// reads a real (leading blanks skipped; anything not wholly a number is 0).
std::array<std::string, 3> calculate(Group group, int selected, std::string_view entry);

}  // namespace convert
