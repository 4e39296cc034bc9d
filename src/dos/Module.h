#pragma once
// Parts of a program that it loads only when they are asked for (the window
// of either toolkit, the kneeboard's PDF writer), so that the paths that
// need none of them start without the libraries they bring. A module is a
// shared object in programModuleDirectory(); a program run from the build
// tree's test and benchmark folders finds the build tree's modules.

#include <string>
#include <string_view>

namespace dos {

// The address of `symbol` in module `name` ("kit-window.so"), loaded on the
// first call and kept for the rest of the run; nullptr with the reason in
// `error` when the module or the symbol cannot be had.
void* moduleSymbol(std::string_view name, const char* symbol, std::string& error);

}  // namespace dos
