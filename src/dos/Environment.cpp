#include "dos/Environment.h"

#include <cstdlib>

namespace dos {

std::optional<std::string> environmentValue(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

std::vector<std::string> searchPath() {
    std::vector<std::string> dirs;
    std::optional<std::string> path = environmentValue("PATH");
    if (!path) return dirs;
    size_t start = 0;
    for (size_t i = 0; i <= path->size(); ++i) {
        if (i == path->size() || (*path)[i] == ':' || (*path)[i] == ';') {
            if (i > start) dirs.push_back(path->substr(start, i - start));
            start = i + 1;
        }
    }
    return dirs;
}

}  // namespace dos
