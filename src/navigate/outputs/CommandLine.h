#pragma once
// navigate [--leg-length NM] [--altitude FT] [--wind DDD/KT] [--log FILE]...
//          [--export FILE]... [--save] [--load LOAD] [--fuel N] [--wb FILE]...
// navigate --import FILE...
// Without options the screens open; with any, the program does what they
// say on the same inputs and ends without a screen.

#include <optional>
#include <string>
#include <vector>

#include "navigate/core/WeightBalance.h"
#include "navigate/core/WindTriangle.h"

namespace navigate {

struct CommandLine {
    bool help = false;
    bool batch = false;  // an option was given: no screens
    std::optional<double> legLengthNm;
    std::optional<double> altitudeFt;
    std::optional<Wind> wind;
    std::vector<std::string> logFiles;  // "-" standard output
    std::vector<std::string> exports;
    bool save = false;
    std::vector<std::string> imports;  // flight plans to save as saved routes
    LoadChoice load;                   // --load, --fuel
    std::vector<std::string> wbFiles;  // --wb, "-" standard output
};

// A number that is wholly one, within [low, high]; a wind "DDD/KT" (degrees
// true 0 to 360, knots 0 to 250). The screens read the pilot's answers so.
bool parseNumber(const std::string& text, double low, double high, double& value);
// The same with digits only (whole feet).
bool parseWholeNumber(const std::string& text, double low, double high, double& value);
bool parseWind(const std::string& text, Wind& wind);

// False with the message for a bad option or value.
bool parseCommandLine(int argc, char** argv, CommandLine& line, std::string& message);

extern const char kUsage[];

// The work of the options. Exit status 0, 1 when an input or an output
// fails (the program's main: 2 for a bad command line).
int runBatch(const CommandLine& line);

}  // namespace navigate
