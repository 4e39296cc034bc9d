#pragma once
// The PC character set of the text screen and its Unicode equivalents, for
// the terminal, the text dump and the screenshot font.

#include <cstdint>
#include <optional>
#include <string>

namespace textkit {

// The Unicode character shown for a PC character (0 shows as a blank).
char32_t unicodeOf(uint8_t pcCharacter);

// The PC character of a Unicode character, if the PC set has one.
std::optional<uint8_t> pcCharacterOf(char32_t unicode);

void appendUtf8(std::string& out, char32_t unicode);

// Decodes one UTF-8 sequence at text[pos]; advances pos. Malformed input
// gives nothing and skips one byte.
std::optional<char32_t> decodeUtf8(const std::string& text, size_t& pos);

}  // namespace textkit
