#pragma once
// Where a program finds its own parts: beside its executable, as installed
// (PREFIX/bin/PROGRAM, PREFIX/share/veltaris, PREFIX/lib/veltaris) and as
// built (build/PRESET/bin, build/PRESET/share/veltaris, build/PRESET/lib/veltaris),
// so that an install under any prefix, an unpacked package and the build
// tree all work without a setting.

#include <string>

namespace dos {

// The folder of the running executable (/proc/self/exe), without a final
// "/"; empty when it cannot be told.
std::string programDirectory();

// PROGRAM_DIR/../share/veltaris: data the programs read at run time.
std::string programDataDirectory();

// PROGRAM_DIR/../lib/veltaris: modules the programs load at run time.
std::string programModuleDirectory();

}  // namespace dos
