#pragma once
// The words of a line of a script (VELTARIS_SCRIPT), as both toolkits read
// them: bare words split at blanks (space, tab, carriage return), and
// strings in double quotes, in which \" and \\ stand for a quote and a
// backslash and any other character stands for itself.

#include <string>
#include <string_view>
#include <vector>

namespace automation {

struct ScriptWord {
    std::string text;
    bool quoted = false;
};

// The words of the line; false when a quote is not closed.
bool splitScriptLine(std::string_view line, std::vector<ScriptWord>& words);

}  // namespace automation
