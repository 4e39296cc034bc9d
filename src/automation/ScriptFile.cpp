#include "automation/ScriptFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace automation {

bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
    text.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    // A directory opens, and its first read fails.
    const bool failed = std::ferror(file) != 0;
    const int reason = errno;
    std::fclose(file);
    if (failed) {
        error = std::strerror(reason);
        text.clear();
        return false;
    }
    return true;
}

}  // namespace automation
