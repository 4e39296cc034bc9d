#include "planning/NavigationProgram.h"

#include "launcher/Launcher.h"

namespace planning {

void runNavigationProgram() {
    setup::runChild(kNavigationProgramName);
}

}  // namespace planning
