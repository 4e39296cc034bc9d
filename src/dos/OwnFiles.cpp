#include "dos/OwnFiles.h"

#include <unistd.h>

#include <climits>

namespace dos {

std::string programDirectory() {
    char buffer[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buffer) return {};
    std::string path(buffer, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return path.substr(0, slash == 0 ? 1 : slash);
}

namespace {
std::string besideProgram(const char* relative) {
    std::string dir = programDirectory();
    if (dir.empty()) return {};
    if (dir.back() != '/') dir += '/';
    return dir + relative;
}
}  // namespace

std::string programDataDirectory() { return besideProgram("../share/veltaris"); }

std::string programModuleDirectory() { return besideProgram("../lib/veltaris"); }

}  // namespace dos
