#pragma once
// The shell's word for a child program that it found nowhere.

#include <string>
#include <string_view>

namespace launcher {

// "The navigation program (Navigate.exe) was not found beside VELTARIS or
// on PATH.", and the same for DBMERGE ("DBMERGE (DbMerge.EXE) ...") and for
// any other name (the name alone), in two lines: the first up to "found".
struct NotFoundLines {
    std::string first, second;
};
NotFoundLines programNotFoundLines(std::string_view program);

// The message in the shell's message box for 4000 ms; the screen beneath
// comes back.
void showProgramNotFound(std::string_view program);

}  // namespace launcher
