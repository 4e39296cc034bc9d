#pragma once
// DOS file names on a Linux file system. The programs form names such as
// dataPath + "A.IDX" with '\' as the separator and expect case not to
// matter; here '\' and '/' both separate, and each component is matched
// against the directory's entries ignoring ASCII case (an exact match first).
// A component that matches nothing is kept as spelled, so a new file is
// created with the program's spelling.

#include <string>
#include <string_view>
#include <vector>

namespace dos {

// The host path for a DOS name. A leading separator makes the name absolute;
// otherwise it is relative to the current directory.
std::string hostPath(std::string_view dosName);

// A directory search for the name with every attribute allowed: true when an
// entry of that name exists (a file, a directory, hidden or not).
bool fileExists(std::string_view dosName);

bool directoryExists(std::string_view dosName);

// Whether a host path exists exactly as spelled, with no search ignoring
// case: a quick test for a name that only the programs themselves write.
bool existsAsSpelled(const std::string& hostPath);

// ASCII-only comparisons and the upper-case copy used for names.
bool equalsIgnoreCase(std::string_view a, std::string_view b);
std::string upperCase(std::string_view text);

// Names of the entries of a directory (no "." or ".."), sorted bytewise.
// An unreadable directory gives an empty list and false.
bool listDirectory(std::string_view dosName, std::vector<std::string>& names);

}  // namespace dos
