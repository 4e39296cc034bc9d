#include "datafiles/DatabaseLock.h"

#include <cstdio>
#include <map>
#include <optional>

#include "dos/FolderLock.h"
#include "dos/Program.h"
#include "dos/RuntimeError.h"

namespace datafiles {
namespace {

int gWaitMs = 5000;
constexpr int kPollMs = 50;

// The locks this program holds, by folder. The folder is opened by the
// process that locks it: a child forked while a parent held it open opens
// its own, so that what the child takes dies with it.
struct Held {
    std::optional<dos::FolderLock> file;
    int openedBy = 0;
    bool lockable = true;
    int shared = 0;
    int exclusive = 0;
};

std::map<std::string, Held>& held() {
    static std::map<std::string, Held> map;
    return map;
}

std::string folderText(std::string_view directory) {
    return directory.empty() ? std::string(".") : std::string(directory);
}

// The entry of the folder with the folder open in this process; false when
// it cannot be opened (it is missing), and the program goes on without.
bool openLockFile(Held& h, std::string_view directory) {
    if (h.openedBy != dos::currentProcessId()) {
        if (h.file) {
            // Dropped without unlocking: the parent's lock is not ours to end.
            dos::FolderLock inherited = std::move(*h.file);
            (void)inherited;
        }
        h = Held{};
        h.openedBy = dos::currentProcessId();
        h.file = dos::FolderLock::open(directory);
        h.lockable = h.file.has_value();
    }
    return h.lockable;
}

void lockOrEnd(Held& h, std::string_view directory, LockKind kind) {
    dos::FolderLock::Kind k = kind == LockKind::Exclusive ? dos::FolderLock::Kind::Exclusive
                                                          : dos::FolderLock::Kind::Shared;
    bool said = false;
    std::string who;
    for (int waited = 0;; waited += kPollMs) {
        if (h.file->tryLock(k)) return;
        std::string now = h.file->holder();
        if (!now.empty()) who = now;
        if (!said) {
            std::fprintf(stderr, "The database in \"%s\" is in use by %s; waiting for it...\n",
                         folderText(directory).c_str(),
                         who.empty() ? "another program" : who.c_str());
            std::fflush(stderr);
            said = true;
        }
        if (waited >= gWaitMs) break;
        dos::sleepMilliseconds(kPollMs);
    }
    dos::endProgram("The database in \"" + folderText(directory) + "\" is still in use by " +
                        (who.empty() ? std::string("another program") : who) +
                        "; nothing was changed. Try again when it has finished.",
                    1);
}

}  // namespace

DatabaseLock::DatabaseLock(std::string_view directory, LockKind kind)
    : key_(dos::folderIdentity(directory)), kind_(kind) {
    Held& h = held()[key_];
    if (openLockFile(h, directory)) {
        bool need =
            kind == LockKind::Exclusive ? h.exclusive == 0 : h.exclusive == 0 && h.shared == 0;
        if (need) lockOrEnd(h, directory, kind);
    }
    (kind == LockKind::Exclusive ? h.exclusive : h.shared)++;
    dir_ = std::string(directory);
}

DatabaseLock::~DatabaseLock() {
    auto it = held().find(key_);
    if (it == held().end()) return;
    Held& h = it->second;
    if (h.openedBy != dos::currentProcessId()) return;
    int& count = kind_ == LockKind::Exclusive ? h.exclusive : h.shared;
    if (count > 0) --count;
    if (h.exclusive == 0 && h.shared == 0) {
        if (h.file) h.file->unlock();
        held().erase(it);
    } else if (!h.file) {
        return;
    } else if (kind_ == LockKind::Exclusive && h.exclusive == 0) {
        lockOrEnd(h, dir_, LockKind::Shared);
    }
}

TryExclusiveLock::TryExclusiveLock(std::string_view directory)
    : key_(dos::folderIdentity(directory)) {
    Held& h = held()[key_];
    if (!openLockFile(h, directory)) return;
    if (h.exclusive > 0) {
        taken_ = true;
    } else if (h.shared == 0) {
        taken_ = h.file->tryLock(dos::FolderLock::Kind::Exclusive);
    }
    // A shared hold of this program is not converted: a failed conversion
    // would lose it.
    if (taken_) ++h.exclusive;
}

TryExclusiveLock::~TryExclusiveLock() {
    if (!taken_) return;
    auto it = held().find(key_);
    if (it == held().end()) return;
    Held& h = it->second;
    if (h.openedBy != dos::currentProcessId()) return;
    if (--h.exclusive == 0 && h.shared == 0) {
        h.file->unlock();
        held().erase(it);
    }
}

void setLockWaitMilliseconds(int ms) {
    gWaitMs = ms;
}

}  // namespace datafiles
