#include "datafiles/WholeIdentifier.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "datafiles/UpperCase.h"

namespace datafiles {

namespace {

// Called for records of whole scans: no locale, both cases by hand.
bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool isAirportKind(std::string_view type) {
    if (type.empty()) return false;
    const char t = type[0];
    return t == 'A' || t == 'a' || t == 'S' || t == 's' || t == 'H' || t == 'h' || t == '*';
}

// What dbimport writes into a navaid's description when its id is whole.
constexpr std::array<std::string_view, 4> kNavaidKinds = {"VOR", "VOR-DME", "VORTAC", "NDB"};

}  // namespace

std::string wholeIdentifier(const NavaidRecord& r, IdentifierCharacters allowed) {
    const std::string_view id = trimmed(r.id.view());
    const std::string_view written = trimmed(r.description.view());
    if (id.empty() || written.size() <= id.size()) return {};
    const bool anyCase = allowed == IdentifierCharacters::LettersDigitsAndHyphen;
    const auto allowedChar = [anyCase](char c) {
        if (anyCase) return isLetter(c) || isDigit(c) || c == '-';
        return (c >= 'A' && c <= 'Z') || isDigit(c);
    };
    if (!std::all_of(written.begin(), written.end(), allowedChar)) return {};
    std::string d = upperCase(written);
    if (std::find(kNavaidKinds.begin(), kNavaidKinds.end(), d) != kNavaidKinds.end()) return {};
    if (d.ends_with(upperCase(id))) return d;
    const bool icaoForm =
        d.size() == 4 && isLetter(d[0]) &&
        std::all_of(d.begin(), d.end(), [](char c) { return isLetter(c) || isDigit(c); });
    return icaoForm && isAirportKind(r.navaidType.view()) ? d : std::string();
}

}  // namespace datafiles
