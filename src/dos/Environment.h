#pragma once
// The environment as the DOS programs see it: COMSPEC, PATH, TMP and TEMP
// come from the host environment; PATH splits at ':' and at ';'. A DOS
// program name with the extension .EXE or .COM also finds a host executable
// named by its stem, so "DbMerge.EXE" finds the built "dbmerge".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

std::optional<std::string> environmentValue(std::string_view name);

// The directories of PATH, in order, empty entries left out.
std::vector<std::string> searchPath();

// The host path of the program: `name` as given (with a separator it is a
// path; without one, the current directory and then PATH are searched),
// trying the name itself before its stem, each ignoring case. Only regular
// executable files count. Empty when nothing is found.
std::string findProgram(std::string_view name);

// This program's process number, and whether a process of that number is
// running (a program's staging files are named by its number, and outlive
// it only when it was killed).
int currentProcessId();
bool processRunning(int pid);

}  // namespace dos
