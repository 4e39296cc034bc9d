#pragma once
// Reading the script file that VELTARIS_SCRIPT names. A path that cannot be
// read as a file (missing, a directory, no permission) is an error with the
// system's reason, so that the runner can end with status 90 naming it
// instead of taking it for an empty script. Pipes and devices are read to
// their end like files, up to a bound: a line longer than 64 KB or a script
// larger than 64 MB is an error too (/dev/zero is no script).

#include <cstddef>
#include <string>

namespace automation {

inline constexpr size_t kMaxScriptLineBytes = size_t{64} << 10;
inline constexpr size_t kMaxScriptBytes = size_t{64} << 20;

// The whole text of the file; false with the reason in `error`.
bool readScriptFile(const std::string& path, std::string& text, std::string& error);

}  // namespace automation
