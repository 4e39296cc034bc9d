#include "planning/LookupText.h"

#include <algorithm>

#include "datafiles/WholeIdentifier.h"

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

}  // namespace

std::string wholeIdentifier(const datafiles::NavaidRecord& r) {
    return datafiles::wholeIdentifier(r, datafiles::IdentifierCharacters::LettersDigitsAndHyphen);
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
