#include "dos/Environment.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "dos/HostPath.h"

namespace dos {
namespace {

bool isExecutableFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// Candidate spellings of a DOS program name: itself, then its stem when the
// extension is .EXE or .COM.
std::vector<std::string> programSpellings(std::string_view name) {
    std::vector<std::string> names{std::string(name)};
    size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        std::string_view ext = name.substr(dot);
        if (equalsIgnoreCase(ext, ".EXE") || equalsIgnoreCase(ext, ".COM"))
            names.emplace_back(name.substr(0, dot));
    }
    return names;
}

std::string findIn(std::string_view dir, const std::vector<std::string>& spellings) {
    for (const std::string& spelling : spellings) {
        std::string dosName(dir);
        if (!dosName.empty() && dosName.back() != '/' && dosName.back() != '\\') dosName += '/';
        dosName += spelling;
        std::string path = hostPath(dosName);
        if (isExecutableFile(path)) return path;
    }
    return {};
}

}  // namespace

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

std::string findProgram(std::string_view name) {
    if (name.empty()) return {};
    std::vector<std::string> spellings = programSpellings(name);
    size_t sep = name.find_last_of("\\/");
    if (sep != std::string_view::npos) {
        std::vector<std::string> leaves;
        for (const std::string& s : spellings) leaves.push_back(s.substr(sep + 1));
        return findIn(name.substr(0, sep + 1), leaves);
    }
    if (std::string found = findIn("", spellings); !found.empty()) return found;
    for (const std::string& dir : searchPath())
        if (std::string found = findIn(dir, spellings); !found.empty()) return found;
    return {};
}

int currentProcessId() { return static_cast<int>(::getpid()); }

bool processRunning(int pid) {
    if (pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace dos
