#pragma once
// The one place where an input/output failure ends a program, as the DOS run
// time did: "Runtime error N", the operation and the file, exit status N.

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

// Work that must happen even when a run-time error ends the program (give the
// terminal back, remove a half-written replacement file). Run newest first.
using ExitCleanup = void (*)(void* context);
void addExitCleanup(ExitCleanup cleanup, void* context);
void removeExitCleanup(ExitCleanup cleanup, void* context);
// Runs them all now, newest first (a program that ends by other ways than
// runtimeError, or hands its place to another program).
void runExitCleanups();

// Maps a host errno to the run-time error number of the operation.
int runtimeCodeFromErrno(int hostErrno, bool writing);

// Same as runtimeError, with the code and detail derived from errno.
[[noreturn]] void runtimeErrorFromErrno(int hostErrno, bool writing, std::string_view operation,
                                        std::string_view fileName);

}  // namespace dos
