#include "dos/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

#include "dos/HostPath.h"
#include "dos/Program.h"

namespace dos {
namespace {

std::string folderPath(std::string_view dosName) {
    return dosName.empty() ? std::string(".") : hostPath(dosName);
}

std::string programNameOf(int pid) {
    std::string path = "/proc/" + std::to_string(pid) + "/comm";
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return {};
    char name[64] = {};
    bool got = std::fgets(name, sizeof name, f) != nullptr;
    std::fclose(f);
    if (!got) return {};
    std::string s(name);
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    return s;
}

}  // namespace

std::optional<FolderLock> FolderLock::open(std::string_view dosName) {
    std::string path = folderPath(dosName);
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return std::nullopt;
    return FolderLock(fd);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool FolderLock::tryLock(Kind kind) {
    if (fd_ < 0) return true;
    int op = (kind == Kind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    for (;;) {
        if (::flock(fd_, op) == 0) return true;
        if (errno == EINTR) continue;
        // A file system without folder locks: the program goes on without.
        return errno != EWOULDBLOCK;
    }
}

void FolderLock::unlock() {
    if (fd_ >= 0) (void)::flock(fd_, LOCK_UN);
}

std::string FolderLock::holder() const {
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return {};
    char wanted[64];
    std::snprintf(wanted, sizeof wanted, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    std::FILE* f = std::fopen("/proc/locks", "r");
    if (!f) return {};
    std::string found;
    char line[256];
    while (found.empty() && std::fgets(line, sizeof line, f)) {
        // "1: FLOCK  ADVISORY  WRITE 4711 08:01:1234 0 EOF"; a waiter's line
        // has "->" and is not a holder.
        char kind[16], advisory[16], mode[16], device[64];
        int pid = 0;
        if (std::strstr(line, "->")) continue;
        const char* colon = std::strchr(line, ':');
        if (!colon) continue;
        if (std::sscanf(colon + 1, "%15s %15s %15s %d %63s", kind, advisory, mode, &pid, device) !=
            5)
            continue;
        if (std::strcmp(kind, "FLOCK") != 0 || std::strcmp(device, wanted) != 0) continue;
        if (pid <= 0 || pid == currentProcessId()) continue;
        std::string name = programNameOf(pid);
        if (!name.empty()) found = name + " (process " + std::to_string(pid) + ")";
    }
    std::fclose(f);
    return found;
}

std::string folderIdentity(std::string_view dosName) {
    std::string path = folderPath(dosName);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return path;
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

bool directoryWritable(std::string_view dosName, std::string& reason) {
    std::string path = folderPath(dosName);
    if (::access(path.c_str(), W_OK) == 0) return true;
    reason = std::strerror(errno);
    return false;
}

void sleepMilliseconds(int ms) {
    struct timespec t {
        ms / 1000, static_cast<long>(ms % 1000) * 1000000L
    };
    while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

}  // namespace dos
