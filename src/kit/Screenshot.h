#pragma once
// The screen as an 8-bit palette PNG, for a script's `screenshot`. Inside
// the toolkit only.

#include <string>

namespace kit {

// False on a write failure.
bool writeScreenshot(const std::string& path);

}  // namespace kit
