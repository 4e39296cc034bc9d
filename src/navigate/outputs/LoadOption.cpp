/*
 * Turns the load options and the typed load into numbers, and reports the balance worked out from
 * them. parseLoad() splits the text at its commas and finds each station in a table that leads to
 * the field to fill; parseBalanceOption() uses it for --load and gathers the options in the
 * CommandLine. reportBalance() reads them back once the plan is made. The parsers return false
 * with a message for the user and print nothing themselves.
 */
#include "navigate/outputs/LoadOption.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "datafiles/Settings.h"
#include "loadsheet/LoadSheet.h"
#include "navigate/core/Plan.h"
#include "navigate/outputs/CommandLine.h"
#include "navigate/outputs/Exports.h"

namespace navigate {
namespace {

struct Station {
    const char* name;
    // A pointer to the member, so that one lookup by name gives the field to write in whichever
    // StationLoad is being filled.
    int StationLoad::*pounds;
};

// The names have to be in lower case here, since parseLoad() lowers what was typed before it
// compares.
const Station kStations[] = {
    {"pilot", &StationLoad::pilot},    {"copilot", &StationLoad::copilot},
    {"row2", &StationLoad::row2},      {"row3", &StationLoad::row3},
    {"row4", &StationLoad::row4},      {"fwd", &StationLoad::forwardBaggage},
    {"aft", &StationLoad::aftBaggage},
};

constexpr int kMostPerStation = 999;  // the calculator's fields take three digits

std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string lower(std::string text) {
    // std::tolower() is undefined for negative values, which a plain char above 127 can have;
    // hence the cast.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A whole number of pounds, or of kilograms with "kg" after it.
bool parseWeight(const std::string& text, int& pounds) {
    std::string figure = lower(text), unit;
    // Splits at the first character that is no digit: "77 kg" gives 77 and "kg". A sign or a
    // decimal point is refused by the same split, as "-5" leaves no figure and "1.5" leaves ".5"
    // for a unit.
    size_t digits = figure.find_first_not_of("0123456789");
    if (digits != std::string::npos) {
        unit = trimmed(figure.substr(digits));
        figure = figure.substr(0, digits);
    }
    // The length is checked before std::atoi(), so the conversion cannot overflow.
    if (figure.empty() || figure.size() > 3 || (unit != "" && unit != "lb" && unit != "kg"))
        return false;
    const int value = std::atoi(figure.c_str());
    if (value > kMostPerStation) return false;
    pounds = unit == "kg" ? static_cast<int>(loadsheet::poundsFromKilograms(value)) : value;
    return true;
}

}  // namespace

bool parseLoad(const std::string& text, bool fuelAllowed, LoadAnswer& answer,
               std::string& message) {
    // Filled in place of `answer`, which is written only when the whole text has proved good;
    // after a failure the caller's values stand unchanged.
    LoadAnswer result;
    std::vector<std::string> given;
    size_t start = 0;
    if (trimmed(text).empty()) {
        message = "no station is given (pilot, copilot, row2, row3, row4, fwd, aft)";
        return false;
    }
    // The comparison includes the end of the text so that a trailing comma is caught: after
    // "pilot=170," start is 10, equal to the size, and one more round finds the empty part.
    // Without that comma start is one past the size and the loop ends.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        const std::string part = trimmed(text.substr(start, comma - start));
        start = comma + 1;
        const size_t eq = part.find('=');
        if (part.empty()) {
            message = "a part between the commas is empty";
            return false;
        }
        if (eq == std::string::npos) {
            message = "'" + part + "' is not STATION=WEIGHT (pilot=170, row2=77kg)";
            return false;
        }
        const std::string name = lower(trimmed(part.substr(0, eq)));
        const std::string value = trimmed(part.substr(eq + 1));
        // Compared after trimming and lowering, so "Pilot=170, pilot=80" counts as given twice.
        for (const std::string& g : given)
            if (g == name) {
                message = name + " is given twice";
                return false;
            }
        given.push_back(name);
        // Where fuel is not allowed the name falls through to the station table, is not found
        // there, and the message points to --fuel.
        if (fuelAllowed && name == "fuel") {
            double fuel;
            if (!parseNumber(value, 0, 9999, fuel)) {
                message = "fuel takes the fuel at the ramp from 0 to 9999, not '" + value + "'";
                return false;
            }
            result.fuel = fuel;
            continue;
        }
        const Station* station = nullptr;
        for (const Station& s : kStations)
            if (name == s.name) station = &s;
        if (station == nullptr) {
            message = "'" + name + "' is no station (pilot, copilot, row2, row3, row4, fwd, aft" +
                      (fuelAllowed ? ", fuel)" : "; --fuel gives the fuel)");
            return false;
        }
        if (!parseWeight(value, result.load.*(station->pounds))) {
            message = name + " takes a whole number of pounds from 0 to 999 (kg after it for " +
                      "kilograms), not '" + value + "'";
            return false;
        }
    }
    answer = result;
    return true;
}

// A name other than --load and --fuel is handled as --wb, so the caller must pass only these
// three. A second --load replaces the whole load of the first and a second --fuel its figure,
// while each --wb adds another file.
bool parseBalanceOption(const std::string& name, const std::string& value, CommandLine& line,
                        std::string& message) {
    // reportBalance() stays silent unless this is set.
    line.load.given = true;
    if (name == "--load") {
        LoadAnswer answer;
        if (!parseLoad(value, false, answer, message)) {
            message = "--load: " + message;
            return false;
        }
        line.load.load = answer.load;
    } else if (name == "--fuel") {
        double fuel;
        if (!parseNumber(value, 0, 9999, fuel)) {
            message =
                "--fuel takes the fuel at the ramp from 0 to 9999 in the settings' unit, "
                "not '" +
                value + "'";
            return false;
        }
        line.load.rampFuel = fuel;
    } else {
        if (value.empty()) {
            message = "--wb needs a file name (- for standard output)";
            return false;
        }
        line.wbFiles.push_back(value);
    }
    return true;
}

// Problems and warnings go to standard error, so that a table sent to standard output with "-" is
// not mixed with them. The fuel is checked first, and too much of it ends the report before the
// balance is looked at.
int reportBalance(const CommandLine& line, const Plan& plan) {
    if (!line.load.given) return 0;
    const int fuelUnit = datafiles::liveSettings().fuelUnit;
    if (std::optional<std::string> fuel = rampFuelProblem(line.load, plan.log, fuelUnit)) {
        std::fprintf(stderr, "navigate: --fuel: %s\n", fuel->c_str());
        return 2;
    }
    const Balance& b = plan.balance;
    if (!b.ok()) {
        std::fprintf(stderr, "navigate: %s\n", b.problem.c_str());
        // A balance that cannot be worked out is a failure only if a table was asked for;
        // otherwise the message is enough.
        return line.wbFiles.empty() ? 0 : 1;
    }
    for (const std::string& w : b.warnings) std::fprintf(stderr, "navigate: %s\n", w.c_str());
    int status = 0;
    const std::string table = balanceTable(b);
    for (const std::string& file : line.wbFiles) {
        if (file == "-") {
            std::fwrite(table.data(), 1, table.size(), stdout);
            continue;
        }
        ExportResult r = writeTextFile(file, table);
        // A file that fails does not keep the others from being written; the status remembers it.
        if (!r.ok) {
            std::fprintf(stderr, "navigate: %s\n", r.message.c_str());
            status = 1;
        }
    }
    return status;
}

}  // namespace navigate
