#pragma once
// The dump of the graphics screen that a script's `dump` writes (the format
// is the automation contract): the screen, the pointer, every open frame
// with its texts, buttons and fields, and the sounds and the child programs
// since the last dump.
// Inside the toolkit only.

#include <string>

namespace kit {

// The dump's text; the sounds and children it lists are then forgotten.
std::string screenDump();
// Writes the dump; false on a write failure.
bool writeDump(const std::string& path);

}  // namespace kit
