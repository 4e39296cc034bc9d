#pragma once
// An advisory lock (flock) on a folder itself, shared or exclusive, that
// never blocks: the caller decides how long to wait and what to say
// meanwhile. Locking the folder, not a file in it, leaves nothing behind and
// works on a read-only disk too. Who holds it is read from the kernel's
// table of locks (/proc/locks), so that a program that has to wait can name
// the program it waits for.

#include <optional>
#include <string>
#include <string_view>

namespace dos {

class FolderLock {
  public:
    enum class Kind { Shared, Exclusive };

    // Opens the folder; nothing when it cannot be opened (it is missing, or
    // not a folder): a program cannot lock it, and goes on without.
    static std::optional<FolderLock> open(std::string_view dosName);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // Takes (or converts to) the lock of that kind at once, or false when
    // another program holds it so that this kind cannot be had now. A file
    // system that cannot lock a folder counts as taken.
    bool tryLock(Kind kind);
    void unlock();

    // "PROGRAM (process PID)" of another process that holds a lock on the
    // folder, or empty when none can be told.
    std::string holder() const;

  private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// What tells a folder apart however it is named ("", "DATA\\", a path
// through a link): its device and inode numbers as text, or the host path
// when it cannot be read.
std::string folderIdentity(std::string_view dosName);

// Whether the folder can be written (not a read-only disk, not denied);
// false with the host's reason in `reason`.
bool directoryWritable(std::string_view dosName, std::string& reason);

// Waits a number of milliseconds (real time: a lock is held by another
// process, which runs in real time whatever the toolkit's clock does).
void sleepMilliseconds(int ms);

}  // namespace dos
