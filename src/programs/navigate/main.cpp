// navigate: the navigation program that VELTARIS starts as "Navigate.exe".
// In the order it starts things: --version, the command line, then either
// the batch run (the outputs without a screen) or the screens.
#include <cstdio>
#include <cstring>

#include "dos/RuntimeError.h"
#include "dos/Version.h"
#include "navigate/outputs/CommandLine.h"
#include "navigate/screens/Screens.h"

namespace navigate {

int runNavigate(int argc, char** argv) {
    CommandLine line;
    std::string message;
    if (!parseCommandLine(argc, argv, line, message)) {
        std::fprintf(stderr, "navigate: %s\n%s", message.c_str(), kUsage);
        return 2;
    }
    if (line.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (line.batch) return runBatch(line);
    return runScreens(argc, argv);
}

}  // namespace navigate

int main(int argc, char** argv) {
    dos::ignoreFileSizeLimitSignal();
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        dos::printVersion("navigate");
        return 0;
    }
    return navigate::runNavigate(argc, argv);
}
