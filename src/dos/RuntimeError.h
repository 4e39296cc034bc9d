#pragma once
// The one place where an input/output failure ends a program, as the DOS run
// time did: "Runtime error N", the operation and the file, exit status N.

#include <string>
#include <string_view>

namespace dos {

// The classic run-time error numbers.
enum RuntimeErrorCode : int {
    kFileNotFound = 2,
    kPathNotFound = 3,
    kTooManyOpenFiles = 4,
    kAccessDenied = 5,
    kInvalidHandle = 6,
    kDiskReadError = 100,
    kDiskWriteError = 101,
    kFileNotAssigned = 102,
    kFileNotOpen = 103,
    kFileNotOpenForInput = 104,
    kFileNotOpenForOutput = 105,
};

// Prints "Runtime error N: OPERATION "FILE" (detail)" on standard error and
// exits with status N. Output buffers are flushed first.
[[noreturn]] void runtimeError(int code, std::string_view operation, std::string_view fileName,
                               std::string_view detail = {});

// A program whose exit statuses are its own (dbimport: 1 for any failed
// import) ends a run-time error with this status instead of N; the report
// still names N. A note, when set, is printed on the line after the report.
void setRuntimeErrorExitStatus(int status);
void setRuntimeErrorNote(std::string note);

// A file-size limit (ulimit -f) would kill the program by SIGXFSZ in the
// middle of a write, with no message and nothing cleaned up. Ignored, the
// write fails instead and ends the program as a full disk does: the file
// named, the exit cleanups run. Every program calls this first.
void ignoreFileSizeLimitSignal();

// Work that must happen even when a run-time error ends the program (give the
// terminal back, remove a half-written replacement file). Run newest first.
using ExitCleanup = void (*)(void* context);
void addExitCleanup(ExitCleanup cleanup, void* context);
void removeExitCleanup(ExitCleanup cleanup, void* context);
// Runs them all now, newest first (a program that ends by other ways than
// runtimeError, or hands its place to another program).
void runExitCleanups();

// Ends the program with a message of its own (no run-time error number) on
// standard error and the exit status, after the exit cleanups.
[[noreturn]] void endProgram(std::string_view message, int status);

// Maps a host errno to the run-time error number of the operation.
int runtimeCodeFromErrno(int hostErrno, bool writing);

// Same as runtimeError, with the code and detail derived from errno.
[[noreturn]] void runtimeErrorFromErrno(int hostErrno, bool writing, std::string_view operation,
                                        std::string_view fileName);

}  // namespace dos
