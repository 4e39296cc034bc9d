#pragma once
// Crashes a piece of work at a chosen step that changes the disk, as kill -9
// would: in a child process that stops dead before that step, with no exit
// clean-up and no handlers run. The steps are those of dos::setDiskStepHook
// (each create, write, flush, rename, erase, directory flush).

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "dos/File.h"

namespace crash_harness {

inline int& stepsSeen() {
    static int n = 0;
    return n;
}
inline int& crashAtStep() {
    static int n = 0;
    return n;
}

constexpr int kCrashedStatus = 86;

inline void countOrCrash(std::string_view, std::string_view) {
    if (++stepsSeen() == crashAtStep()) ::_exit(kCrashedStatus);
}

// Runs the work in a child that stops before its step `crashAt` (from 1), or
// runs to its end when crashAt is 0. Returns the number of steps the child
// saw, or -1 when it stopped at the crash; -2 when it ended in another way
// (a run-time error, say).
inline int runInChild(const std::function<void()>& work, int crashAt) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return -2;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        stepsSeen() = 0;
        crashAtStep() = crashAt;
        dos::setDiskStepHook(&countOrCrash);
        work();
        int n = stepsSeen();
        if (::write(pipeFds[1], &n, sizeof n) != sizeof n) ::_exit(1);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    int seen = -2;
    if (::read(pipeFds[0], &seen, sizeof seen) != sizeof seen) seen = -2;
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCrashedStatus) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -2;
    return seen;
}

// The number of disk steps of the whole work.
inline int countDiskSteps(const std::function<void()>& work) {
    return runInChild(work, 0);
}

}  // namespace crash_harness
