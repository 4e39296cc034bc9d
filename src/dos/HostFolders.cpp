#include "dos/HostFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace dos {
namespace {

bool isFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Copies one regular file to a new file `temp` (created, never opened over
// another), flushed to disk.
bool copyToNewFile(const std::string& source, const std::string& temp, int& error) {
    Descriptor in{::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
    if (in.fd < 0) return error = errno, false;
    Descriptor out{::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)};
    if (out.fd < 0) return error = errno, false;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        ssize_t n = ::read(in.fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return error = errno, false;
        if (n == 0) break;
        if (!writeAll(out.fd, buffer.data(), static_cast<size_t>(n))) {
            error = errno ? errno : EIO;
            return false;
        }
    }
    if (::fsync(out.fd) != 0) return error = errno, false;
    return true;
}

}  // namespace

std::string userDataHome() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return xdg;
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid());
               pw && pw->pw_dir && pw->pw_dir[0] == '/') {
        home = pw->pw_dir;
    }
    if (home.empty()) return {};
    if (home.size() > 1 && home.back() == '/') home.pop_back();
    return (home == "/" ? "" : home) + "/.local/share";
}

bool makeFolders(const std::string& path, int& error) {
    if (path.empty()) return error = ENOENT, false;
    // Each prefix that ends before a slash, then the whole path.
    for (size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
        std::string part = at == std::string::npos ? path : path.substr(0, at);
        if (!part.empty() && part.back() != '/' && ::mkdir(part.c_str(), 0700) != 0 &&
            errno != EEXIST)
            return error = errno, false;
        if (!part.empty() && part.back() != '/' && !isFolder(part)) return error = ENOTDIR, false;
        if (at == std::string::npos) return true;
    }
}

bool copyMissingFiles(const std::string& from, const std::string& to, int& error) {
    DIR* dir = ::opendir(from.c_str());
    if (!dir) {
        if (errno == ENOENT) return true;
        return error = errno, false;
    }
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) {
        std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        names.emplace_back(name);
    }
    ::closedir(dir);
    const std::string temp = to + "/.copy-" + std::to_string(::getpid()) + ".tmp";
    for (const std::string& name : names) {
        const std::string source = from + "/" + name, target = to + "/" + name;
        struct stat st;
        if (::lstat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (hostFileExists(target)) continue;
        ::unlink(temp.c_str());  // left by a copy that was stopped
        bool copied = copyToNewFile(source, temp, error);
        // link() never replaces: a file made meanwhile under the name stays.
        if (copied && ::link(temp.c_str(), target.c_str()) != 0 && errno != EEXIST) {
            // A file system without hard links: the rename, where nothing is.
            bool noLinks = errno == EPERM || errno == ENOTSUP || errno == ENOSYS;
            if (!noLinks ||
                (!hostFileExists(target) && ::rename(temp.c_str(), target.c_str()) != 0)) {
                error = errno;
                copied = false;
            }
        }
        ::unlink(temp.c_str());
        if (!copied) return false;
    }
    Descriptor folder{::open(to.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd >= 0) ::fsync(folder.fd);
    return true;
}

bool hostFileExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

void anchorEnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value || value[0] == '/') return;
    std::vector<char> cwd(4096);
    while (!::getcwd(cwd.data(), cwd.size())) {
        if (errno != ERANGE) return;
        cwd.resize(cwd.size() * 2);
    }
    std::string path = std::string(cwd.data()) + "/" + value;
    ::setenv(name, path.c_str(), 1);
}

bool changeDirectory(const std::string& path, int& error) {
    if (::chdir(path.c_str()) != 0) return error = errno, false;
    return true;
}

}  // namespace dos
