#include "textkit/KeyCode.h"

#include <array>
#include <utility>

namespace textkit {
namespace {

// Scan codes of the letter keys A to Z on the PC keyboard.
constexpr std::array<int, 26> kLetterScanCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,
};

constexpr std::pair<std::string_view, int> kNamedKeys[] = {
    {"Enter", key::kEnter},
    {"Esc", key::kEsc},
    {"Tab", key::kTab},
    {"Shift+Tab", key::kShiftTab},
    {"Backspace", key::kBackspace},
    {"Del", key::kDel},
    {"Ctrl+Del", key::kCtrlDel},
    {"Left", key::kLeft},
    {"Right", key::kRight},
    {"Up", key::kUp},
    {"Down", key::kDown},
    {"Home", key::kHome},
    {"End", key::kEnd},
    {"PgUp", key::kPgUp},
    {"PgDn", key::kPgDn},
};

}  // namespace

int altKey(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 32);
    return 256 + kLetterScanCodes[static_cast<size_t>(letter - 'A')];
}

std::optional<char> letterOfAltKey(int code) {
    for (size_t i = 0; i < kLetterScanCodes.size(); ++i)
        if (code == 256 + kLetterScanCodes[i]) return static_cast<char>('A' + i);
    return std::nullopt;
}

std::optional<int> keyCodeOfName(std::string_view name) {
    if (name.size() == 1 && name[0] >= 32 && name[0] < 127) return name[0];
    for (const auto& [keyName, code] : kNamedKeys)
        if (name == keyName) return code;
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 10 && name[1] != '0') return key::kF1 + n - 1;
        return std::nullopt;
    }
    if (name.size() == 5 && name.substr(0, 4) == "Alt+" && name[4] >= 'A' && name[4] <= 'Z')
        return altKey(name[4]);
    return std::nullopt;
}

}  // namespace textkit
