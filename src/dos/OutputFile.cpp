#include "dos/OutputFile.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

#include "dos/HostPath.h"
#include "dos/RuntimeError.h"

namespace dos {
namespace {

constexpr int kMostLinks = 40;  // as the kernel follows them

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows a chain of symbolic links to the name at its end (which may not
// exist yet). False when the chain goes round or is too long.
bool endOfLinks(std::string& path, struct stat& st, bool& exists) {
    for (int i = 0; i <= kMostLinks; ++i) {
        if (::lstat(path.c_str(), &st) != 0) {
            exists = false;
            return true;
        }
        exists = true;
        if (!S_ISLNK(st.st_mode)) return true;
        std::string to(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
        if (n < 0) return true;  // gone meanwhile: lstat tells next time round
        to.resize(static_cast<size_t>(n));
        path = !to.empty() && to[0] == '/' ? to : folderOf(path) + "/" + to;
    }
    return false;
}

// A write into a FIFO whose reader has gone raises SIGPIPE, which would end
// the program without a word; while writing, the error comes back instead.
class NoPipeSignal {
  public:
    NoPipeSignal() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, &old_);
    }
    ~NoPipeSignal() { ::sigaction(SIGPIPE, &old_, nullptr); }

  private:
    struct sigaction old_ {};
};

}  // namespace

OutputFile::OutputFile(std::string_view dosName) : name_(dosName) {
    std::string path = hostPath(dosName);
    struct stat st {};
    bool exists = false;
    if (!endOfLinks(path, st, exists)) {
        refuse(ELOOP, name_ + " could not be written: its symbolic links go round in a loop.");
        return;
    }
    target_ = path;
    if (!exists) {
        std::string folder = folderOf(path);
        struct stat fs {};
        if (::stat(folder.c_str(), &fs) != 0 || !S_ISDIR(fs.st_mode)) {
            // Named as the caller wrote it, where it is the caller's folder.
            std::string told = folder;
            std::string given = name_;
            size_t slash = given.find_last_of("/\\");
            if (path == hostPath(dosName) && slash != std::string::npos)
                told = slash == 0 ? "/" : given.substr(0, slash);
            refuse(ENOENT, name_ + ": the folder " + told + " does not exist.");
            return;
        }
        openBeside(path, false, 0644, 0, 0);
        return;
    }
    if (S_ISREG(st.st_mode)) {
        openBeside(path, true, st.st_mode & 07777, st.st_uid, st.st_gid);
    } else if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) {
        openDirect(path, false);
    } else if (S_ISSOCK(st.st_mode)) {
        openDirect(path, true);
    } else if (S_ISDIR(st.st_mode)) {
        refuse(EISDIR, name_ + " is a folder, not a file: nothing was written.");
    } else {
        refuse(ENOTSUP, name_ + " is a block device: nothing was written to it.");
    }
}

OutputFile::~OutputFile() {
    if (way_ == Way::Replace) removeExitCleanup(&OutputFile::cleanup, this);
    if (!committed_) dropTemporary();
    if (fd_ >= 0) ::close(fd_);
}

void OutputFile::cleanup(void* self) {
    static_cast<OutputFile*>(self)->dropTemporary();
}

void OutputFile::dropTemporary() {
    if (way_ != Way::Replace || temp_.empty()) return;
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    ::unlink(temp_.c_str());
    temp_.clear();
}

void OutputFile::refuse(int hostErrno, std::string sentence) {
    way_ = Way::Refused;
    errno_ = hostErrno;
    operation_ = "create";
    error_ = std::move(sentence);
}

void OutputFile::fail(int hostErrno, std::string_view operation) {
    errno_ = hostErrno;
    operation_ = std::string(operation);
    std::string why;
    switch (hostErrno) {
        case ENOSPC:
            why = "the disk is full";
            break;
        case EFBIG:
            why = "it would pass the file-size limit";
            break;
        case EDQUOT:
            why = "the disk quota is used up";
            break;
        case EPIPE:
            why = "its reader has gone";
            break;
        case EACCES:
        case EPERM:
            why = way_ == Way::Replace && operation == "create"
                      ? "the folder " + folderOf(target_) + " may not be written"
                      : "its permissions do not allow writing";
            break;
        case EROFS:
            why = "the disk is read-only";
            break;
        case ECONNREFUSED:
            why = "nothing listens on the socket";
            break;
        default:
            why = std::strerror(hostErrno);
            for (char& c : why) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    error_ = name_ + " could not be written: " + why +
             (way_ == Way::Replace && hadOld_ && operation != "create" ? "; the old file is kept."
                                                                       : ".");
    dropTemporary();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

void OutputFile::openBeside(const std::string& target, bool exists, unsigned mode, unsigned owner,
                            unsigned group) {
    way_ = Way::Replace;
    hadOld_ = exists;
    // A file its owner made read-only is not replaced behind its back.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        fail(errno, "open");
        return;
    }
    // A name no other program writes: this one's number. One left by a
    // killed run of the same number is taken over.
    temp_ = target + ".~" + std::to_string(::getpid());
    for (int attempt = 0; attempt < 2; ++attempt) {
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd_ >= 0 || errno != EEXIST) break;
        ::unlink(temp_.c_str());
    }
    if (fd_ < 0) {
        int e = errno;
        temp_.clear();
        fail(e, "create");
        return;
    }
    addExitCleanup(&OutputFile::cleanup, this);
    if (exists) {
        // The new file stands in for the old one: its permissions, and its
        // owner where this program may give them (a file of root's replaced
        // by root keeps root's).
        (void)::fchown(fd_, owner, group);
        (void)::fchmod(fd_, mode);
    }
}

void OutputFile::openDirect(const std::string& target, bool socket) {
    way_ = Way::Direct;
    socket_ = socket;
    if (!socket) {
        do {
            fd_ = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0) fail(errno, "open");
        return;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (target.size() >= sizeof address.sun_path) {
        fail(ENAMETOOLONG, "connect");
        return;
    }
    std::memcpy(address.sun_path, target.c_str(), target.size() + 1);
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0 || ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        fail(errno, "connect");
}

bool OutputFile::write(const void* data, size_t bytes) {
    if (!ok() || fd_ < 0) return false;
    NoPipeSignal quiet;
    auto* in = static_cast<const char*>(data);
    while (bytes > 0) {
        ssize_t n = socket_ ? ::send(fd_, in, bytes, MSG_NOSIGNAL) : ::write(fd_, in, bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fail(n < 0 ? errno : ENOSPC, "write");
            return false;
        }
        in += n;
        bytes -= static_cast<size_t>(n);
    }
    return true;
}

bool OutputFile::commit() {
    if (!ok() || fd_ < 0) return false;
    if (way_ == Way::Direct) {
        int fd = std::exchange(fd_, -1);
        if (::close(fd) != 0 && errno != EINTR) {
            fail(errno, "close");
            return false;
        }
        committed_ = true;
        return true;
    }
    // On disk before the rename makes it the file.
    if (::fsync(fd_) != 0) {
        fail(errno, "flush");
        return false;
    }
    int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno != EINTR) {
        fail(errno, "close");
        return false;
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        fail(errno, "replace");
        return false;
    }
    temp_.clear();
    committed_ = true;
    return true;
}

void OutputFile::stopWithRuntimeError() const {
    runtimeErrorFromErrno(errno_, true, operation_, name_);
}

std::string writeOutput(std::string_view dosName, std::string_view bytes) {
    OutputFile out(dosName);
    if (out.write(bytes.data(), bytes.size())) out.commit();
    return out.error();
}

}  // namespace dos
