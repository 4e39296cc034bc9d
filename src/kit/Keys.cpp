// Scan codes of the keys that type characters, on a US keyboard.

#include "kit/Keys.h"

#include <cctype>
#include <cstring>

namespace kit {

namespace {

// Scan codes of the main block, row by row, unshifted and shifted.
struct KeyRow {
    int firstScan;
    const char* plain;
    const char* shifted;
};
constexpr KeyRow kRows[] = {
    {2, "1234567890-=", "!@#$%^&*()_+"},
    {16, "qwertyuiop[]", "QWERTYUIOP{}"},
    {30, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {43, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
};

}  // namespace

int ScanCodeOfChar(char c) {
    if (c == ' ') return 57;
    for (const KeyRow& row : kRows) {
        if (const char* p = std::strchr(row.plain, c); p && c)
            return row.firstScan + int(p - row.plain);
        if (const char* p = std::strchr(row.shifted, c); p && c)
            return row.firstScan + int(p - row.shifted);
    }
    return 0;
}

bool CharNeedsShift(char c) {
    for (const KeyRow& row : kRows)
        if (c && std::strchr(row.shifted, c)) return true;
    return false;
}

int ScanCodeOfLetter(char letter) {
    return ScanCodeOfChar(static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
}

}  // namespace kit
