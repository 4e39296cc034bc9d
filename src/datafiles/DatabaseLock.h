#pragma once
// One writer at a time, and no reader in the middle of a commit.
//
// Each database folder has a lock: an advisory flock on the folder itself
// (no file is made for it, and a read-only disk can be locked too). Every write to the database
// (IDXSORT, dbimport, DBMERGE for the current database, the shell's editors, deletes and setup
// save, the navigation program's saved routes) and every roll-forward of a
// commit journal holds it exclusively; a reader that reads several letter
// files as one (a scan of the alphabet, DBMERGE's new database) holds it
// shared. A lone read of one letter file takes no lock: a rename replaces a
// file whole, so it sees the old file or the new one.
//
// A program that finds the lock held waits up to a few seconds, with a line
// on standard error saying which program holds it (from the kernel's table
// of locks), then ends with a message and
// exit status 1, having changed nothing. Within one program the lock is
// counted: taking it again, shared under exclusive or the same kind twice,
// costs nothing, and it is let go when the last holder goes.

#include <string>
#include <string_view>

namespace datafiles {

enum class LockKind { Shared, Exclusive };

class DatabaseLock {
  public:
    // `directory` as dataPath: empty (the current directory) or ending with
    // a separator.
    DatabaseLock(std::string_view directory, LockKind kind);
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

  private:
    std::string key_;
    std::string dir_;
    LockKind kind_;
};

// Takes the folder's lock exclusively if no other program holds it, at
// once; true when it did (and then holds it until releaseIfTaken). A
// program uses this to tell that no writer is at work in the folder.
class TryExclusiveLock {
  public:
    explicit TryExclusiveLock(std::string_view directory);
    ~TryExclusiveLock();
    TryExclusiveLock(const TryExclusiveLock&) = delete;
    TryExclusiveLock& operator=(const TryExclusiveLock&) = delete;
    bool taken() const { return taken_; }

  private:
    std::string key_;
    bool taken_ = false;
};

// How long a program waits for a held lock (5 seconds); tests shorten it.
void setLockWaitMilliseconds(int ms);

}  // namespace datafiles
