#include "dos/HostPath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

namespace dos {
namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

bool entryExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `dir` whose name equals `component` ignoring case; the first
// in bytewise order when several do, so the choice does not depend on the
// order of the directory.
bool findIgnoringCase(const std::string& dir, std::string_view component, std::string& found) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    bool any = false;
    while (const dirent* e = ::readdir(d)) {
        std::string_view name(e->d_name);
        if (name == "." || name == "..") continue;
        if (equalsIgnoreCase(name, component) && (!any || name < found)) {
            found.assign(name);
            any = true;
        }
    }
    ::closedir(d);
    return any;
}

}  // namespace

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

std::string upperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
}

namespace {

// The name with '/' between its components and the separators of a run
// made one, as the search below spells it when every component exists as
// spelled.
std::string spelledPath(std::string_view dosName) {
    std::string result;
    size_t i = 0;
    if (!dosName.empty() && isSeparator(dosName[0])) {
        result = "/";
        while (i < dosName.size() && isSeparator(dosName[i])) ++i;
    }
    while (i < dosName.size()) {
        size_t j = i;
        while (j < dosName.size() && !isSeparator(dosName[j])) ++j;
        if (!result.empty() && result.back() != '/') result += '/';
        result.append(dosName.substr(i, j - i));
        if (j < dosName.size()) result += '/';
        while (j < dosName.size() && isSeparator(dosName[j])) ++j;
        i = j;
    }
    if (result.empty()) result = ".";
    return result;
}

}  // namespace

std::string hostPath(std::string_view dosName) {
    // A name that stands as spelled is its own host path: the kernel found
    // every component of it, so each one exists as spelled. One look-up
    // instead of one for each component.
    std::string spelled = spelledPath(dosName);
    if (entryExists(spelled)) return spelled;
    std::string result;
    size_t i = 0;
    if (!dosName.empty() && isSeparator(dosName[0])) {
        result = "/";
        while (i < dosName.size() && isSeparator(dosName[i])) ++i;
    }
    bool resolving = true;  // once a component is missing, the rest is as spelled
    while (i < dosName.size()) {
        size_t j = i;
        while (j < dosName.size() && !isSeparator(dosName[j])) ++j;
        std::string_view component = dosName.substr(i, j - i);
        bool last = j >= dosName.size();
        while (j < dosName.size() && isSeparator(dosName[j])) ++j;
        i = j;

        std::string dir = result;
        std::string candidate = dir;
        if (!candidate.empty() && candidate.back() != '/') candidate += '/';
        candidate.append(component);
        if (resolving && component != "." && component != ".." && !entryExists(candidate)) {
            std::string found;
            if (findIgnoringCase(dir, component, found)) {
                candidate = dir;
                if (!candidate.empty() && candidate.back() != '/') candidate += '/';
                candidate += found;
            } else {
                resolving = false;
            }
        }
        result = std::move(candidate);
        if (!last && result.back() != '/') result += '/';
    }
    if (result.empty()) result = ".";
    return result;
}

bool fileExists(std::string_view dosName) {
    if (dosName.empty()) return false;
    return entryExists(hostPath(dosName));
}

bool existsAsSpelled(const std::string& hostPath) {
    return entryExists(hostPath);
}

bool directoryExists(std::string_view dosName) {
    struct stat st;
    std::string path = dosName.empty() ? std::string(".") : hostPath(dosName);
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool listDirectory(std::string_view dosName, std::vector<std::string>& names) {
    names.clear();
    std::string path = dosName.empty() ? std::string(".") : hostPath(dosName);
    DIR* d = ::opendir(path.c_str());
    if (!d) return false;
    while (const dirent* e = ::readdir(d)) {
        std::string_view name(e->d_name);
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return true;
}

}  // namespace dos
