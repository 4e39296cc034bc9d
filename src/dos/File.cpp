#include "dos/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "dos/HostPath.h"
#include "dos/RuntimeError.h"

namespace dos {
namespace {

DiskStepHook diskStepHook = nullptr;

void step(std::string_view operation, std::string_view dosName) {
    if (diskStepHook) diskStepHook(operation, dosName);
}

// A plain open follows no symbolic link and does not wait on a FIFO or a
// device: it opens without blocking, and keeps only a regular file.
int openHost(std::string_view dosName, int flags, std::string_view operation,
             std::string_view reportName, bool plain = false) {
    std::string path = hostPath(dosName);
    if (plain) flags |= O_NOFOLLOW | O_NONBLOCK;
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0 && plain && errno == ELOOP)
        runtimeError(kAccessDenied, operation, reportName,
                     "a symbolic link; the database's files must be plain files");
    if (fd < 0)
        runtimeErrorFromErrno(errno, (flags & O_ACCMODE) != O_RDONLY, operation, reportName);
    // DOS refuses to open a directory as a file; so do we, at the open.
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        runtimeError(kAccessDenied, operation, dosName, "a directory");
    }
    if (plain) {
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            runtimeError(kAccessDenied, operation, reportName,
                         S_ISFIFO(st.st_mode)
                             ? "a FIFO; the database's files must be plain files"
                             : "a device; the database's files must be plain files");
        }
        (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    return fd;
}

}  // namespace

File File::create(std::string_view dosName) {
    return create(dosName, dosName);
}

void setDiskStepHook(DiskStepHook hook) {
    diskStepHook = hook;
}

File File::create(std::string_view dosName, std::string_view reportName) {
    step("create", reportName);
    return File(openHost(dosName, O_RDWR | O_CREAT | O_TRUNC, "create", reportName, true),
                std::string(reportName));
}

File File::open(std::string_view dosName, Mode mode) {
    int flags = mode == Mode::Read ? O_RDONLY : O_RDWR;
    return File(openHost(dosName, flags, "open", dosName), std::string(dosName));
}

File File::openOrCreate(std::string_view dosName) {
    if (!fileExists(dosName)) step("create", dosName);
    return File(openHost(dosName, O_RDWR | O_CREAT, "open", dosName), std::string(dosName));
}

File File::openPlain(std::string_view dosName, Mode mode) {
    int flags = mode == Mode::Read ? O_RDONLY : O_RDWR;
    return File(openHost(dosName, flags, "open", dosName, true), std::string(dosName));
}

File File::openOrCreatePlain(std::string_view dosName) {
    if (!fileExists(dosName)) step("create", dosName);
    return File(openHost(dosName, O_RDWR | O_CREAT, "open", dosName, true),
                std::string(dosName));
}

File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      name_(std::move(other.name_)),
      position_(other.position_),
      sizeAtLeast_(other.sizeAtLeast_) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        name_ = std::move(other.name_);
        position_ = other.position_;
        sizeAtLeast_ = other.sizeAtLeast_;
    }
    return *this;
}

File::~File() {
    if (fd_ >= 0) ::close(fd_);
}

void File::requireOpen(std::string_view operation) const {
    if (fd_ < 0) runtimeError(kFileNotOpen, operation, name_);
}

uint64_t File::size() const {
    requireOpen("size of");
    struct stat st;
    if (::fstat(fd_, &st) != 0) runtimeErrorFromErrno(errno, false, "size of", name_);
    return static_cast<uint64_t>(st.st_size);
}

void File::seek(uint64_t offset) {
    requireOpen("seek in");
    position_ = offset;
}

size_t File::readSome(void* buffer, size_t bytes) {
    requireOpen("read");
    size_t done = 0;
    auto* out = static_cast<char*>(buffer);
    while (done < bytes) {
        ssize_t n = ::pread(fd_, out + done, bytes - done, static_cast<off_t>(position_ + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            runtimeErrorFromErrno(errno, false, "read", name_);
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    position_ += done;
    return done;
}

void File::read(void* buffer, size_t bytes) {
    if (readSome(buffer, bytes) != bytes) runtimeError(kDiskReadError, "read past end of", name_);
}

void File::write(const void* buffer, size_t bytes) {
    requireOpen("write");
    step("write", name_);
    struct stat st;
    // Only a write that may pass the end has a part to cut off when it
    // fails, and needs the size before it; a write inside what this handle
    // already wrote or found cannot make the file longer.
    const bool mayGrow = position_ + bytes > sizeAtLeast_;
    const off_t sizeBefore = mayGrow && ::fstat(fd_, &st) == 0 ? st.st_size : -1;
    if (sizeBefore > 0) sizeAtLeast_ = std::max(sizeAtLeast_, static_cast<uint64_t>(sizeBefore));
    auto fail = [&](int hostErrno) {
        if (sizeBefore >= 0 && ::fstat(fd_, &st) == 0 && st.st_size > sizeBefore)
            (void)::ftruncate(fd_, sizeBefore);
        if (hostErrno == 0) runtimeError(kDiskWriteError, "write", name_, "disk full");
        runtimeErrorFromErrno(hostErrno, true, "write", name_);
    };
    size_t done = 0;
    auto* in = static_cast<const char*>(buffer);
    while (done < bytes) {
        ssize_t n = ::pwrite(fd_, in + done, bytes - done, static_cast<off_t>(position_ + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        if (n == 0) fail(0);
        done += static_cast<size_t>(n);
    }
    position_ += done;
    sizeAtLeast_ = std::max(sizeAtLeast_, position_);
}

void File::truncate() {
    requireOpen("truncate");
    step("truncate", name_);
    if (::ftruncate(fd_, static_cast<off_t>(position_)) != 0)
        runtimeErrorFromErrno(errno, true, "truncate", name_);
    sizeAtLeast_ = std::min(sizeAtLeast_, position_);
}

void File::sync() {
    requireOpen("flush");
    step("flush", name_);
    if (::fsync(fd_) != 0) runtimeErrorFromErrno(errno, true, "flush", name_);
}

void File::startWriteBack() {
    requireOpen("flush");
#ifdef SYNC_FILE_RANGE_WRITE
    // Only a hint: sync() reports what fails.
    (void)::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

void File::close() {
    if (fd_ < 0) return;
    int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno != EINTR) runtimeErrorFromErrno(errno, true, "close", name_);
}

Stamp File::stamp() const {
    requireOpen("stamp of");
    struct stat st;
    if (::fstat(fd_, &st) != 0) runtimeErrorFromErrno(errno, false, "stamp of", name_);
    return stampFromHostTime(st.st_mtim.tv_sec);
}

void File::setStamp(Stamp stamp) {
    requireOpen("set stamp of");
    step("set stamp of", name_);
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = hostTimeFromStamp(stamp);
    times[0].tv_nsec = times[1].tv_nsec = 0;
    if (::futimens(fd_, times) != 0) runtimeErrorFromErrno(errno, true, "set stamp of", name_);
}

bool File::isStillAt(std::string_view dosName) const {
    struct stat open, named;
    return fd_ >= 0 && ::fstat(fd_, &open) == 0 &&
           ::lstat(hostPath(dosName).c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

void eraseFile(std::string_view dosName) {
    step("erase", dosName);
    std::string path = hostPath(dosName);
    if (::unlink(path.c_str()) != 0) runtimeErrorFromErrno(errno, true, "erase", dosName);
}

bool eraseIfExists(std::string_view dosName) {
    if (!fileExists(dosName)) return false;
    eraseFile(dosName);
    return true;
}

void eraseQuietly(std::string_view dosName) {
    std::string path = hostPath(dosName);
    (void)::unlink(path.c_str());
}

void syncDirectoryOf(std::string_view dosName) {
    step("flush directory of", dosName);
    std::string path = hostPath(dosName);
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) runtimeErrorFromErrno(errno, false, "open directory of", dosName);
    if (::fsync(fd) != 0 && errno != EINVAL) {
        int e = errno;
        ::close(fd);
        runtimeErrorFromErrno(e, true, "flush directory of", dosName);
    }
    ::close(fd);
}

void removeDirectoryWithFiles(std::string_view dosName) {
    if (!directoryExists(dosName)) return;
    step("remove directory", dosName);
    std::string path = hostPath(dosName);
    std::vector<std::string> names;
    listDirectory(dosName, names);
    for (const std::string& name : names) {
        std::string entry = path + "/" + name;
        if (::unlink(entry.c_str()) != 0 && errno != ENOENT)
            runtimeErrorFromErrno(errno, true, "erase", std::string(dosName) + "/" + name);
    }
    if (::rmdir(path.c_str()) != 0 && errno != ENOENT)
        runtimeErrorFromErrno(errno, true, "remove directory", dosName);
}

void renameFile(std::string_view fromDosName, std::string_view toDosName) {
    step("rename", fromDosName);
    std::string from = hostPath(fromDosName);
    std::string to = hostPath(toDosName);
    if (::rename(from.c_str(), to.c_str()) != 0)
        runtimeErrorFromErrno(errno, true, "rename", fromDosName);
}

ReplacementFile::ReplacementFile(std::string_view targetDosName)
    : target_(targetDosName),
      tempName_(hostPath(targetDosName) + ".~" + std::to_string(::getpid())),
      file_(File::create(tempName_, targetDosName)) {
    addExitCleanup(&ReplacementFile::cleanup, this);
    // The new file keeps the old one's permissions.
    struct stat st;
    if (::stat(hostPath(targetDosName).c_str(), &st) == 0)
        (void)::chmod(tempName_.c_str(), st.st_mode & 07777);
}

ReplacementFile::~ReplacementFile() {
    removeExitCleanup(&ReplacementFile::cleanup, this);
    if (!committed_) cleanup(this);
}

void ReplacementFile::cleanup(void* self) {
    auto* r = static_cast<ReplacementFile*>(self);
    if (r->committed_) return;
    if (r->file_.isOpen()) {
        File dropped = std::move(r->file_);
    }
    ::unlink(r->tempName_.c_str());
}

void ReplacementFile::commit() {
    file_.sync();
    file_.close();
    step("replace", target_);
    std::string to = hostPath(target_);
    if (::rename(tempName_.c_str(), to.c_str()) != 0)
        runtimeErrorFromErrno(errno, true, "replace", target_);
    committed_ = true;
}

}  // namespace dos
