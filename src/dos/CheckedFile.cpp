#include "dos/CheckedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "dos/HostPath.h"

namespace dos {

CheckedFile CheckedFile::createNew(std::string_view dosName) {
    CheckedFile f;
    if (fileExists(dosName)) {
        f.error_ = EEXIST;
        return f;
    }
    f.fd_ = ::open(hostPath(dosName).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (f.fd_ < 0) f.error_ = errno;
    return f;
}

CheckedFile CheckedFile::openForReading(std::string_view dosName) {
    CheckedFile f;
    f.fd_ = ::open(hostPath(dosName).c_str(), O_RDONLY | O_CLOEXEC);
    if (f.fd_ < 0) f.error_ = errno;
    return f;
}

CheckedFile::~CheckedFile() {
    if (fd_ >= 0) ::close(fd_);
}

CheckedFile::CheckedFile(CheckedFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(other.error_) {}

CheckedFile& CheckedFile::operator=(CheckedFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        error_ = other.error_;
    }
    return *this;
}

bool CheckedFile::write(const void* data, size_t bytes) {
    const char* p = static_cast<const char*>(data);
    while (bytes > 0) {
        ssize_t n = ::write(fd_, p, bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = n < 0 ? errno : ENOSPC;
            return false;
        }
        p += n;
        bytes -= static_cast<size_t>(n);
    }
    return true;
}

bool CheckedFile::read(void* data, size_t bytes) {
    char* p = static_cast<char*>(data);
    while (bytes > 0) {
        ssize_t n = ::read(fd_, p, bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = n < 0 ? errno : EIO;
            return false;
        }
        p += n;
        bytes -= static_cast<size_t>(n);
    }
    return true;
}

bool CheckedFile::atEnd() {
    char c;
    ssize_t n;
    do n = ::read(fd_, &c, 1);
    while (n < 0 && errno == EINTR);
    return n == 0;
}

bool CheckedFile::close() {
    if (fd_ < 0) return true;
    int result = ::close(std::exchange(fd_, -1));
    if (result != 0) error_ = errno;
    return result == 0;
}

bool CheckedFile::remove(std::string_view dosName) {
    return ::unlink(hostPath(dosName).c_str()) == 0;
}

}  // namespace dos
