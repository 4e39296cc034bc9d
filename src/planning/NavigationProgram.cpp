#include "planning/NavigationProgram.h"

#include "launcher/Launcher.h"

namespace planning {

void runNavigationProgram() {
    launcher::runChild(kNavigationProgramName);
}

}  // namespace planning
