// VELTARIS: the main program of the graphical shell. In the order it starts
// things: the command line (--help, --version, --home), the heap, the menu
// entries connected to the modules that answer them, the settings, the
// graphics toolkit, the main screen; then the toolkit's supervisor runs the
// menus until the pilot leaves.

#include "convert/Converter.h"
#include "datafiles/Settings.h"
#include "dos/File.h"
#include "dos/RuntimeError.h"
#include "editors/AircraftEditor.h"
#include "editors/NavaidChoice.h"
#include "editors/NavaidEditor.h"
#include "kit/Kit.h"
#include "planning/Lookup.h"
#include "planning/RoutePlanning.h"
#include "routes/RouteBrowser.h"
#include "launcher/Launcher.h"
#include "setup/SetupDialog.h"
#include "shell/HeapTuning.h"
#include "shell/MainScreen.h"
#include "shell/SelectionList.h"
#include "shell/ShellActions.h"
#include "shell/ShellState.h"
#include "shell/StartOptions.h"
#include "weightbalance/Calculator.h"

namespace {

void runDbMerge() {
    launcher::runChild("DbMerge.EXE");
}

// Which module answers which menu entry.
void connectActions() {
    shell::ShellActions& a = shell::shellActions();
    a.addAircraft = editors::openAircraftEditorForAdding;
    a.editAircraft = editors::openAircraftEditorForEditing;
    a.addNavaid = editors::openNavaidEditorForAdding;
    a.openSelectionList = editors::openNavaidSelectionList;
    a.manualRoute = planning::manualRoute;
    a.automaticRoute = planning::automaticRoute;
    a.previousRoute = [] { planning::previousRoute(routes::openRouteBrowser); };
    a.setup = setup::openSetupDialog;
    a.dbMerge = runDbMerge;
    a.converter = convert::openConverter;
    a.weightAndBalance = weightbalance::openCalculator;
    planning::connectLookups();
}

}  // namespace

int main(int argc, char** argv) {
    dos::ignoreFileSizeLimitSignal();
    if (std::optional<int> status = shell::handleStartOptions(argc, argv)) return *status;
    shell::keepFreedHeapForReuse();
    connectActions();
    // Overlays have no meaning here: the whole program is in memory.
    // The toolkit keeps its video modes, fonts and images built in, and the
    // child launcher's replacement environment starts out empty.
    datafiles::setColourTableHook(shell::setColourTable);
    datafiles::loadSettings();
    // Saved screen areas need no size limit: the heap is not the 640 KB of DOS.
    kit::StartGraphics(argc, argv);
    shell::paintDesktop();
    shell::paintDesktop();
    datafiles::loadSettings();
    shell::clearShellFlags();
    // A plan left over from an earlier run is discarded, in any letter case.
    dos::eraseIfExists("route.dat");
    shell::drawExitButton();
    shell::drawTitleBand();
    shell::shellState().menuDepth = 0;
    shell::drawMainButtons();
    kit::RunSupervisor();
}
