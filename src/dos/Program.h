#pragma once
// Programs as DOS loads them, met on Linux: a DOS program name finds a host
// executable, and a child program runs as a process of its own.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// The host path of the executable file that the first of the DOS program
// names finds (names of one directory, told apart by their extensions, in
// the order of trying): each name matched ignoring case, then, for a name
// ending in .COM or .EXE, the file named by its stem ("DbMerge.EXE" finds
// the built "dbmerge"). Only a regular file that the user may execute
// counts; a directory of the name does not. Empty when there is none. The
// directory is read once, however many names are tried.
std::string executableFile(const std::vector<std::string>& dosNames);

// How a child program ended.
struct ProgramEnd {
    enum class Kind { Exited, Signalled, NotStarted };
    Kind kind = Kind::NotStarted;
    int code = 0;  // the exit status, the signal number, or the host's error number
};

// Runs the program at the host path with the arguments (after its name) and
// the environment ("NAME=VALUE" texts), in the current directory, and waits
// for its end. Meanwhile SIGINT and SIGQUIT are ignored here, as system()
// does, so that Ctrl+C in a terminal ends the child and not this program;
// the child gets their default actions.
ProgramEnd runProgram(const std::string& path, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment);

// The environment of this program, as "NAME=VALUE" texts.
std::vector<std::string> currentEnvironment();

// The command line of a program that takes no argument but --help (or -h)
// and --version: with --help alone, the usage and the help are printed and
// 0 is returned; with --version alone, "PROGRAM VERSION" and 0;
// with anything else, a usage error goes to standard error and 2 is
// returned; with no argument, nothing (the program runs). Nothing is read
// or written but the two streams.
std::optional<int> helpOnlyCommandLine(int argc, char** argv, const char* program,
                                       const char* usage, const char* help);

// This program's process number, and whether a process of that number is
// running (staging files named by a program's number outlive it only when
// it was killed).
int currentProcessId();
bool processRunning(int pid);

}  // namespace dos
