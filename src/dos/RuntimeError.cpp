#include "dos/RuntimeError.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace dos {
namespace {

struct CleanupEntry {
    ExitCleanup cleanup;
    void* context;
};

std::vector<CleanupEntry>& cleanups() {
    static std::vector<CleanupEntry> list;
    return list;
}

int exitStatusOverride = 0;

std::string& runtimeErrorNote() {
    static std::string note;
    return note;
}

}  // namespace

void setRuntimeErrorExitStatus(int status) {
    exitStatusOverride = status;
}

void setRuntimeErrorNote(std::string note) {
    runtimeErrorNote() = std::move(note);
}

void ignoreFileSizeLimitSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

void addExitCleanup(ExitCleanup cleanup, void* context) {
    cleanups().push_back({cleanup, context});
}

void removeExitCleanup(ExitCleanup cleanup, void* context) {
    auto& list = cleanups();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->cleanup == cleanup && it->context == context) {
            list.erase(std::next(it).base());
            return;
        }
    }
}

void runExitCleanups() {
    auto& list = cleanups();
    while (!list.empty()) {
        CleanupEntry entry = list.back();
        list.pop_back();
        entry.cleanup(entry.context);
    }
}

void runtimeError(int code, std::string_view operation, std::string_view fileName,
                  std::string_view detail) {
    // Cleanups first, so that a terminal is given back before the report is
    // written to it. The texts are copied: a cleanup may free what they name.
    std::string report = "Runtime error " + std::to_string(code) + ": " + std::string(operation) +
                         " \"" + std::string(fileName) + "\"";
    if (!detail.empty()) report += " (" + std::string(detail) + ")";
    runExitCleanups();
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", report.c_str());
    if (!runtimeErrorNote().empty()) std::fprintf(stderr, "%s\n", runtimeErrorNote().c_str());
    std::fflush(stderr);
    std::_Exit(exitStatusOverride != 0 ? exitStatusOverride : code);
}

void endProgram(std::string_view message, int status) {
    std::string text(message);
    runExitCleanups();
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    std::_Exit(status);
}

int runtimeCodeFromErrno(int hostErrno, bool writing) {
    switch (hostErrno) {
        case ENOENT:
            return kFileNotFound;
        case ENOTDIR:
            return kPathNotFound;
        case EMFILE:
        case ENFILE:
            return kTooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case EEXIST:
        case ENOTEMPTY:
            return kAccessDenied;
        case EBADF:
            return kInvalidHandle;
        default:
            return writing ? kDiskWriteError : kDiskReadError;
    }
}

void runtimeErrorFromErrno(int hostErrno, bool writing, std::string_view operation,
                           std::string_view fileName) {
    runtimeError(runtimeCodeFromErrno(hostErrno, writing), operation, fileName,
                 std::strerror(hostErrno));
}

}  // namespace dos
