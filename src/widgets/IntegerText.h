#pragma once
// The decimal texts of an integer field. A field shows its number
// right-aligned to the field's length, edits it without the blanks, and reads
// back whatever was typed: a text that is not wholly a number stores 0, and a
// number too large for 16 bits keeps its low 16 bits.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace widgets {

// The value in decimal, right-aligned with blanks to `width` characters;
// a longer text is cut to `width` characters.
std::string integerLoadText(int16_t value, size_t width);

// The value in decimal without blanks, cut to `width` characters.
std::string integerEditText(int16_t value, size_t width);

// Leading blanks are skipped; the rest must be an optional minus and one or
// more digits, else the value is 0. The result is the low 16 bits.
int16_t integerStoreValue(std::string_view text);

}  // namespace widgets
