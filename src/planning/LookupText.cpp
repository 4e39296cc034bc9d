#include "planning/LookupText.h"

#include <algorithm>
#include <array>

#include "datafiles/UpperCase.h"

namespace planning {

namespace {

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isLetterOrDigit(char c) {
    return isLetter(c) || (c >= '0' && c <= '9');
}
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string trimmedUpper(std::string_view s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    const size_t b = s.find_last_not_of(' ');
    return datafiles::upperCase(s.substr(a, b - a + 1));
}

bool isAirportKind(const datafiles::NavaidRecord& r) {
    const std::string_view t = r.navaidType.view();
    return t.size() == 1 &&
           (upper(t[0]) == 'A' || upper(t[0]) == 'S' || upper(t[0]) == 'H' || t[0] == '*');
}

// What dbimport writes into a navaid's description when its id is whole.
constexpr std::array<std::string_view, 4> kNavaidKinds = {"VOR", "VOR-DME", "VORTAC", "NDB"};

}  // namespace

std::string wholeIdentifier(const datafiles::NavaidRecord& r) {
    const std::string id = trimmedUpper(r.id.view());
    std::string d = trimmedUpper(r.description.view());
    if (id.empty() || d.size() <= id.size()) return {};
    if (!std::all_of(d.begin(), d.end(), [](char c) { return isLetterOrDigit(c) || c == '-'; }))
        return {};
    if (std::find(kNavaidKinds.begin(), kNavaidKinds.end(), d) != kNavaidKinds.end()) return {};
    if (d.ends_with(id)) return d;
    const bool icaoForm =
        d.size() == 4 && isLetter(d[0]) && std::all_of(d.begin(), d.end(), isLetterOrDigit);
    return icaoForm && isAirportKind(r) ? d : std::string();
}

std::string_view cutIdentifier(std::string_view identifier) {
    return identifier.size() > 3 ? identifier.substr(identifier.size() - 3) : identifier;
}

std::string shownText(const datafiles::NavaidRecord& r) {
    std::string text = datafiles::listText(r);
    if (const std::string whole = wholeIdentifier(r); !whole.empty()) text += " (" + whole + ")";
    return text;
}

std::string_view listTextOfShown(std::string_view shown) {
    // The list text ends with ", " and the state; what a shown text adds
    // comes after them.
    const size_t comma = shown.rfind(", ");
    const size_t open = shown.rfind(" (");
    if (comma == std::string_view::npos || open == std::string_view::npos || open < comma ||
        !shown.ends_with(')'))
        return shown;
    return shown.substr(0, open);
}

NameWords::NameWords(std::string_view typed) {
    std::string word;
    for (char c : typed) {
        if (isLetterOrDigit(c)) {
            word += upper(c);
        } else if (!word.empty()) {
            words_.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words_.push_back(std::move(word));
}

bool NameWords::heldBy(std::string_view name) const {
    if (words_.empty()) return false;
    // A name holds 20 characters: an upper-case copy on the stack, so that
    // a scan of 45,000 names allocates nothing.
    char copy[64];
    const size_t n = std::min(name.size(), sizeof copy);
    std::transform(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(n), copy, upper);
    const std::string_view text(copy, n);
    auto standsAsWord = [&](const std::string& w) {
        for (size_t at = text.find(w); at != std::string_view::npos; at = text.find(w, at + 1)) {
            const size_t end = at + w.size();
            if ((at == 0 || !isLetterOrDigit(text[at - 1])) &&
                (end == text.size() || !isLetterOrDigit(text[end])))
                return true;
        }
        return false;
    };
    return std::all_of(words_.begin(), words_.end(), standsAsWord);
}

}  // namespace planning
