#pragma once
// The load as the pilot gives it, on the command line (--load) and in the
// LOAD question: "pilot=170,copilot=77kg,row2=150,fwd=20,aft=10", any of
// the seven stations (pilot, copilot, row2, row3, row4, fwd, aft) in any
// order, each a whole number from 0 to 999 of pounds, or of kilograms with
// "kg" after it ("lb" may stand after pounds); blanks around the parts are
// allowed. The LOAD question's answer also takes "fuel=N", the fuel at the
// ramp in the settings' unit (--fuel on the command line).

#include <optional>
#include <string>

#include "navigate/core/WeightBalance.h"

namespace navigate {

struct CommandLine;
struct Plan;

struct LoadAnswer {
    StationLoad load;
    std::optional<double> fuel;
};

// False with the reason when the text is not a load.
bool parseLoad(const std::string& text, bool fuelAllowed, LoadAnswer& answer, std::string& message);

// The options --load LOAD, --fuel N and --wb FILE into the command line;
// false with the message for a bad value.
bool parseBalanceOption(const std::string& name, const std::string& value, CommandLine& line,
                        std::string& message);

// After the log, when the command line asks about the load: the warnings on
// standard error and the --wb tables. The exit status: 0, 1 for a table
// that cannot be made or written, 2 for more fuel than the tanks hold.
int reportBalance(const CommandLine& line, const Plan& plan);

}  // namespace navigate
