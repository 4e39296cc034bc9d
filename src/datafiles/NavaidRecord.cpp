#include "datafiles/NavaidRecord.h"

namespace datafiles {

std::string listText(const NavaidRecord& record) {
    std::string text(record.id.view());
    text += "  ";
    text += record.name.view();
    text += ", ";
    text += record.state.view();
    return text;
}

std::string candidateKey(const NavaidRecord& record) {
    std::string key(record.id.view());
    key += record.name.view();
    key += record.state.view();
    return key;
}

std::string idAndName(const NavaidRecord& record) {
    std::string key(record.id.view());
    key += record.name.view();
    return key;
}

ListTextParts parseListText(std::string_view text) {
    ListTextParts parts;
    parts.id = std::string(text.substr(0, 3));
    if (text.size() > 9) parts.name = std::string(text.substr(5, text.size() - 9));
    return parts;
}

}  // namespace datafiles
