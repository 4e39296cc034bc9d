#pragma once
// The command line of VELTARIS: --help, --version and --home; every other
// argument is left to the toolkit (which looks for "/NOMOUSE").

#include <optional>

namespace shell {

// Handles the command line before anything else runs. --help and --version
// print and give 0, an unknown option (an argument starting with "-") gives
// a usage error and 2; otherwise nothing is returned and the shell starts,
// in the pilot's data folder with --home (a folder that cannot be made or
// entered ends the program with a message and 1).
std::optional<int> handleStartOptions(int argc, char** argv);

}  // namespace shell
