/*
 * Turns the argument list into a CommandLine record and carries out the options without screens.
 * parseCommandLine fills the record and stops at the first bad argument with a sentence in
 * message; parseNumber, parseWholeNumber and parseWind check the figures for it. runBatch then
 * either hands the imports over and returns, or loads a plan, lays the options over it, makes the
 * route, computes the log and writes the outputs. The options must be in the plan before makeRoute
 * and computeLog work on it. Problems go to standard error, apart from the log and the saved
 * route's name on standard output.
 */
#include "navigate/outputs/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "datafiles/HandoffFiles.h"
#include "datafiles/Settings.h"
#include "dos/HostPath.h"
#include "navigate/core/Plan.h"
#include "navigate/core/SavedRoute.h"
#include "navigate/outputs/Exports.h"
#include "navigate/outputs/FlightPlanImport.h"
#include "navigate/outputs/Kneeboard.h"
#include "navigate/outputs/LoadOption.h"
#include "navigate/outputs/LogText.h"

namespace navigate {

// The extern declaration in the header gives this const array external linkage. The limits and
// defaults in the text are typed by hand, so a change to the parsing below has to be repeated
// here.
const char kUsage[] =
    "usage: navigate [--leg-length NM] [--altitude FT] [--wind DDD/KT] [--log FILE]...\n"
    "                [--export FILE]... [--save] [--load LOAD] [--fuel N] [--wb FILE]...\n"
    "       navigate --import FILE...\n"
    "\n"
    "Reads the route that VELTARIS hands over in the current directory (Temp.dat,\n"
    "then Route.DAT or Select.dat), the settings (setup.ovl), Aircraft.dat and the\n"
    "navaid database under the data path. Without options it shows the route, the\n"
    "navigation log and the radio card; with options it does what they say and\n"
    "ends without a screen.\n"
    "\n"
    "  --leg-length NM  longest leg of an automatic route's chain of navaids\n"
    "                   (default 80)\n"
    "  --altitude FT    cruise altitude of every leg in whole feet (default: the VFR\n"
    "                   hemispheric altitude of each leg, 1,000 ft above both ends\n"
    "                   at least)\n"
    "  --wind DDD/KT    wind from DDD degrees true at KT knots (default calm)\n"
    "  --log FILE       the navigation log: a kneeboard PDF when FILE ends in .pdf,\n"
    "                   else tab-separated text (- for standard output)\n"
    "  --export FILE    the route for another program, by extension: .fms (X-Plane),\n"
    "                   .pln (Microsoft Flight Simulator), .fpl (Garmin), .gpx\n"
    "  --save           save the route as the next Route.NNN and print its name\n"
    "  --import FILE    save a flight plan (.fms, .pln, .fpl, .gpx) as the next\n"
    "                   Route.NNN and print its name (alone; no hand-off is read)\n"
    "  --load LOAD      the load in pounds: pilot=LB,copilot=LB,row2=LB,row3=LB,\n"
    "                   row4=LB,fwd=LB,aft=LB, any of them (kg after a figure for\n"
    "                   kilograms); weight and balance at the ramp, take-off and\n"
    "                   landing, warned about on standard error\n"
    "  --fuel N         the fuel at the ramp in the settings' unit (default: the\n"
    "                   tanks full)\n"
    "  --wb FILE        the weight and balance as tab-separated text (- for\n"
    "                   standard output)\n"
    "  -h, --help       this text\n"
    "  --version        the program's version\n"
    "\n"
    "With options and no --log, --export, --save or --wb the log goes to standard\n"
    "output.\n"
    "Exit status: 0 done, 1 an input or output could not be read or written,\n"
    "2 a bad option.\n";

// The value is written before the range is checked, so a caller may use it only after a true
// result.
bool parseNumber(const std::string& text, double low, double high, double& value) {
    // Plain decimals only: strtod would also take "0x10", "inf" and blanks.
    if (text.empty() || text.find_first_not_of("0123456789.+-") != std::string::npos) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The character test lets "1-2" and "-" through. strtod stops before the end of both, so *end
    // is not 0 and they are refused here.
    return end && *end == 0 && std::isfinite(value) && value >= low && value <= high;
}

bool parseWholeNumber(const std::string& text, double low, double high, double& value) {
    // An empty text passes the digit test, since nothing in it is a wrong character; parseNumber
    // then refuses it. "5.0" and "+5" fail here already.
    return text.find_first_not_of("0123456789") == std::string::npos &&
           parseNumber(text, low, high, value);
}

bool parseWind(const std::string& text, Wind& wind) {
    // The split is at the first slash, so "270/15/3" leaves "15/3" as the speed, which parseNumber
    // refuses.
    size_t slash = text.find('/');
    if (slash == std::string::npos) return false;
    std::string fromText = text.substr(0, slash), speedText = text.substr(slash + 1);
    double from, speed;
    if (!parseNumber(fromText, 0, 360, from) || !parseNumber(speedText, 0, 250, speed))
        return false;
    // North has two spellings and is kept as 0: "360/10" gives {0, 10}. The caller's wind is
    // untouched when either half is bad.
    wind = {from == 360 ? 0 : from, speed};
    return true;
}

// Options go into line as they are met, so after a false result it may be partly filled. A
// repeated single-valued option keeps the last value, while files add up in their lists.
bool parseCommandLine(int argc, char** argv, CommandLine& line, std::string& message) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string upper = arg;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Skipped before batch is set, so this switch alone still opens the screens.
        if (upper.find("/NOMOUSE") != std::string::npos) continue;  // the toolkit's own
        // Help sets its flag but not batch, and parsing goes on: a bad option after it still
        // returns false.
        if (arg == "-h" || arg == "--help") {
            line.help = true;
            continue;
        }
        std::string name = arg, value;
        bool inlineValue = false;
        // Only an argument that begins with "--" is split, and at its first '=':
        // "--load=pilot=170" gives the name "--load" and the value "pilot=170".
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= argc) {
                message = name + " needs a value";
                return false;
            }
            // Moving i here keeps the loop from reading the value as an option. The next argument
            // is taken even when it starts with a dash, which is what makes "--log -" work.
            value = argv[++i];
            return true;
        };
        line.batch = true;
        double v;
        // "--save" takes no value, so "--save=x" fails this test and ends as an unknown option.
        if (name == "--save" && !inlineValue) {
            line.save = true;
        } else if (name == "--leg-length") {
            if (!takeValue()) return false;
            if (!parseNumber(value, 1, 1000, v)) {
                message = "--leg-length takes nautical miles from 1 to 1000, not '" + value + "'";
                return false;
            }
            line.legLengthNm = v;
        } else if (name == "--altitude") {
            if (!takeValue()) return false;
            if (!parseWholeNumber(value, 0, 50000, v)) {
                message = "--altitude takes whole feet from 0 to 50000, not '" + value + "'";
                return false;
            }
            line.altitudeFt = v;
        } else if (name == "--wind") {
            if (!takeValue()) return false;
            Wind w;
            if (!parseWind(value, w)) {
                message = "--wind takes DDD/KT (degrees true 0 to 360, knots 0 to 250), not '" +
                          value + "'";
                return false;
            }
            line.wind = w;
        } else if (name == "--log") {
            if (!takeValue()) return false;
            if (value.empty()) {
                message = "--log needs a file name (- for standard output)";
                return false;
            }
            line.logFiles.push_back(value);
        } else if (name == "--export") {
            if (!takeValue()) return false;
            // The extension is checked while parsing, so a wrong one stops the run before any file
            // is written.
            if (exportFormatOf(value) == ExportFormat::Unknown) {
                message = "--export: '" + value + "' does not end in .fms, .pln, .fpl or .gpx";
                return false;
            }
            line.exports.push_back(value);
        } else if (name == "--import") {
            if (!takeValue()) return false;
            line.imports.push_back(value);
        } else if (name == "--load" || name == "--fuel" || name == "--wb") {
            if (!takeValue() || !parseBalanceOption(name, value, line, message)) return false;
        } else {
            message = "unknown option '" + arg + "'";
            return false;
        }
    }
    // Tested after the loop, so the clash is found whichever option comes first.
    if (!line.imports.empty() && (line.legLengthNm || line.altitudeFt || line.wind || line.save ||
                                  !line.logFiles.empty() || !line.exports.empty() ||
                                  line.load.given || !line.wbFiles.empty())) {
        message = "--import takes no other options: it saves the plan as a saved route";
        return false;
    }
    return true;
}

int runBatch(const CommandLine& line) {
    // Imports need no hand-off files, so they return before loadPlan, which would fail without
    // them.
    if (!line.imports.empty()) return runImports(line.imports);
    Plan plan;
    std::string message;
    if (!loadPlan(plan, message)) {
        std::fprintf(stderr, "navigate: %s\n", message.c_str());
        return 1;
    }
    // The tests ask whether the option was given, not whether its value is nonzero: "--altitude 0"
    // still replaces the plan's choice. What was not given stays as loadPlan left it.
    if (line.legLengthNm) plan.legLengthNm = *line.legLengthNm;
    if (line.altitudeFt) plan.choices.altitudeFt = *line.altitudeFt;
    if (line.wind) plan.choices.wind = *line.wind;
    plan.load = line.load;
    std::optional<NavaidIndex> index;
    makeRoute(plan, index);
    // A failed chain is a warning and leaves the exit status alone, unlike an error in the log
    // below, which ends the run before any output.
    if (plan.chainFailed)
        std::fprintf(stderr, "navigate: %s The direct legs are flown instead.\n",
                     plan.routeMessage.c_str());
    computeLog(plan);
    if (!plan.log.error.empty()) {
        std::fprintf(stderr, "navigate: %s\n", plan.log.error.c_str());
        return 1;
    }
    for (const std::string& w : plan.log.warnings)
        std::fprintf(stderr, "navigate: %s\n", w.c_str());

    // Each output on its own: one that fails is told in a sentence that
    // names it, and the others are still written.
    int status = 0;
    // A copy, because line is const and the default "-" may have to be added.
    std::vector<std::string> logFiles = line.logFiles;
    if (logFiles.empty() && line.exports.empty() && !line.save && line.wbFiles.empty())
        logFiles.push_back("-");
    // Status 2 ends the run before the log, exports and save; another nonzero status is remembered
    // while they are still written.
    if (int s = reportBalance(line, plan); s != 0) {
        if (s == 2) return 2;
        status = 1;
    }
    const auto& settings = datafiles::liveSettings();
    for (const std::string& file : logFiles) {
        std::string problem;
        if (file == "-") {
            std::string t = logText(plan.route, plan.log);
            // The flush belongs to the test: fwrite may only fill the buffer, and a full disk
            // would then show up later, without the log being named.
            if (std::fwrite(t.data(), 1, t.size(), stdout) != t.size() || std::fflush(stdout) != 0)
                problem = std::string("The log could not be written to standard output (") +
                          std::strerror(errno) + ").";
        } else if (file.size() > 4 && dos::equalsIgnoreCase(file.substr(file.size() - 4), ".pdf")) {
            // The balance is passed only when a load was given; otherwise the kneeboard gets a
            // null pointer.
            KneeboardResult k = writeKneeboard(file, plan.route, plan.log, plan.inputs.aircraft,
                                               {settings.distanceUnit, settings.fuelUnit,
                                                plan.inputs.aircraft.speedsInKnots != 0},
                                               plan.load.given ? &plan.balance : nullptr);
            if (!k.ok) problem = k.message;
        } else {
            ExportResult r = writeTextFile(file, logText(plan.route, plan.log));
            if (!r.ok) problem = r.message;
        }
        if (!problem.empty()) {
            std::fprintf(stderr, "navigate: %s\n", problem.c_str());
            status = 1;
        }
    }
    for (const std::string& file : line.exports) {
        ExportResult r = exportRoute(file, plan.route, plan.log);
        if (!r.ok) {
            std::fprintf(stderr, "navigate: %s\n", r.message.c_str());
            status = 1;
        }
    }
    if (line.save) {
        SaveResult s = saveRoute(plan.route, !plan.inputs.recalled && plan.manual);
        if (!s.ok) {
            std::fprintf(stderr, "navigate: %s\n", s.message.c_str());
            status = 1;
        } else {
            std::printf("%s\n", s.fileName.c_str());
        }
    }
    // The saved route's name may still be in the buffer after printf, so a failed write can first
    // show here and must still change the exit status.
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "navigate: standard output could not be written (%s).\n",
                     std::strerror(errno));
        status = 1;
    }
    return status;
}

}  // namespace navigate
