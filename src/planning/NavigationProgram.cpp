#include "planning/NavigationProgram.h"

#include "setup/Launcher.h"

namespace planning {

void runNavigationProgram() {
    setup::runChild(kNavigationProgramName);
}

}  // namespace planning
