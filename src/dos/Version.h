#pragma once
// The one version of the programs and the package.

namespace dos {

// "0.3.0": the project's version, as the package is numbered.
const char* projectVersion();

// Prints "PROGRAM VERSION" and a newline on standard output, as --version
// of every program does.
void printVersion(const char* program);

}  // namespace dos
