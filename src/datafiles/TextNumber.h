#pragma once
// Numbers in the data files are decimal text typed by the user. They are read
// the way the DOS run time's Val read them: leading blanks are skipped, then
// the rest must be wholly a signed decimal integer; anything else (a trailing
// blank, a letter, empty text) reads as 0.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace datafiles {

// The whole number of the text, or nothing when the text is not wholly one
// (or does not fit 64 bits).
std::optional<int64_t> parseWholeNumber(std::string_view text);

// The 16-bit and 32-bit readings. A number outside the range of the reading
// is not a number of that kind and reads as 0, like any other bad text.
int16_t textToInt16(std::string_view text);
int32_t textToInt32(std::string_view text);

// The text with its first blank removed, wherever it stands ("77 " and " 77"
// both become "77"); longitude degrees are read this way.
std::string withoutFirstBlank(std::string_view text);

// Rounding to an integer: the nearest one, halves away from zero.
int64_t roundHalfAway(double value);
// Truncation: the fraction dropped.
int64_t truncateToInteger(double value);

}  // namespace datafiles
