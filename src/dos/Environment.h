#pragma once
// The environment as the DOS programs see it: COMSPEC, PATH, TMP and TEMP
// come from the host environment; PATH splits at ':' and at ';'.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

std::optional<std::string> environmentValue(std::string_view name);

// The directories of PATH, in order, empty entries left out.
std::vector<std::string> searchPath();

}  // namespace dos
