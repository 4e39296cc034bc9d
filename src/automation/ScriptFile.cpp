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
    // Endless input (/dev/zero, a pipe that never ends) is stopped at the
    // first line or the first size that no script reaches, so that memory
    // stays bounded.
    char buffer[4096];
    size_t got;
    size_t lineStart = 0, lineNumber = 1;
    bool tooLarge = false, lineTooLong = false;
    while (!tooLarge && !lineTooLong && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        if (text.size() + got > kMaxScriptBytes) {
            tooLarge = true;
            break;
        }
        size_t from = text.size();
        text.append(buffer, got);
        for (size_t i = from; i < text.size(); ++i) {
            if (text[i] == '\n') {
                lineStart = i + 1;
                ++lineNumber;
            }
        }
        if (text.size() - lineStart > kMaxScriptLineBytes) lineTooLong = true;
    }
    // A directory opens, and its first read fails.
    const bool failed = std::ferror(file) != 0;
    const int reason = errno;
    std::fclose(file);
    if (tooLarge || lineTooLong || failed) {
        if (tooLarge)
            error = "larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB";
        else if (lineTooLong)
            error = "line " + std::to_string(lineNumber) + " is longer than " +
                    std::to_string(kMaxScriptLineBytes >> 10) + " KB";
        else
            error = std::strerror(reason);
        text.clear();
        text.shrink_to_fit();
        return false;
    }
    return true;
}

}  // namespace automation
