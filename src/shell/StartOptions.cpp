#include "shell/StartOptions.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "dos/HostFolders.h"
#include "dos/OwnFiles.h"
#include "dos/Version.h"
#include "shell/PilotHome.h"

namespace shell {
namespace {

constexpr const char* kUsage = "usage: veltaris [--home] [--help | --version]\n";

constexpr const char* kHelp =
    "The graphical shell of VELTARIS, a flight planner: the navaid database, the\n"
    "aircraft, route planning, weight and balance, the converter and the setup.\n"
    "\n"
    "Without options it works in the current directory: setup.ovl there holds the\n"
    "settings, and the data path in it leads to the database (A.IDX to Z.IDX,\n"
    "0.IDX to 9.IDX), Aircraft.dat and the saved routes.\n"
    "\n"
    "  --home      start in your own data folder,\n"
    "              ${XDG_DATA_HOME:-~/.local/share}/veltaris, made on first use with\n"
    "              a copy of the demo database and aircraft and a setup.ovl whose\n"
    "              data path is that folder; what is there is never overwritten\n"
    "              (the desktop entry starts VELTARIS so)\n"
    "  -h, --help  this text\n"
    "  --version   the program's version\n"
    "\n"
    "DBMERGE and the navigation program are looked for in the current directory,\n"
    "then beside this program, then along PATH. VELTARIS_DISPLAY, VELTARIS_MODE and\n"
    "VELTARIS_SCRIPT choose the screen and the input.\n"
    "\n"
    "Exit status: 0 after EXIT, 1 when the data folder cannot be made, 2 on a usage\n"
    "error, otherwise the number of the run-time error reported.\n";

}  // namespace

std::optional<int> handleStartOptions(int argc, char** argv) {
    bool home = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::fputs(kUsage, stdout);
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (std::strcmp(arg, "--version") == 0) {
            dos::printVersion("veltaris");
            return 0;
        }
        if (std::strcmp(arg, "--home") == 0) {
            home = true;
        } else if (arg[0] == '-') {
            std::fprintf(stderr, "veltaris: unknown option '%s'\n%sTry 'veltaris --help'.\n", arg,
                         kUsage);
            return 2;
        }
    }
    if (!home) return std::nullopt;
    // A script named from where VELTARIS was started stays that script.
    dos::anchorEnvironmentPath("VELTARIS_SCRIPT");
    dos::anchorEnvironmentPath("VELTARIS_CHILD_SCRIPT");
    std::string folder = pilotHomeFolder();
    std::string message = "no home folder is known (HOME is not set)";
    if (folder.empty() || !enterPilotHome(folder, dos::programDataDirectory() + "/demo", message)) {
        std::fprintf(stderr, "veltaris: %s\n", message.c_str());
        return 1;
    }
    return std::nullopt;
}

}  // namespace shell
