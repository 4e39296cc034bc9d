#include "planning/RoutePlanning.h"

#include <string>
#include <string_view>

#include "datafiles/HandoffFiles.h"
#include "datafiles/RouteFiles.h"
#include "kit/Font.h"
#include "kit/Kit.h"
#include "planning/Lookup.h"
#include "planning/NavigationProgram.h"
#include "shell/MessageBoxes.h"
#include "shell/PopupMenu.h"
#include "shell/ShellState.h"

namespace planning {

static_assert(static_cast<int>(shell::PlanMode::kAutomatic) == datafiles::kAutomaticRoute &&
              static_cast<int>(shell::PlanMode::kManual) == datafiles::kManualRoute);

namespace {

int headerLine = 0;

bool automatic() {
    return shell::shellState().subMode == shell::PlanMode::kAutomatic;
}

// A point line of the header panel at the current line position, in the
// prompt colour, clipped to the panel.
void writeHeaderLine(std::string_view label, std::string_view text) {
    kit::Frame* panel = shell::headerPanel();
    if (panel == nullptr) return;
    kit::SavedDrawingState keep;
    shell::selectScreenFont();
    const kit::Rect r = kit::FrameRect(panel);
    kit::BeginFrameDrawing(panel);
    kit::SetColour(shell::colourTable().promptColour);
    kit::SetTextJustify(kit::kJustifyLeft, kit::kJustifyTop);
    kit::WriteText(kit::ScreenMaxX() / 2 + 5 - r.x1, headerLine - r.y1,
                   std::string(label) + std::string(text));
    kit::EndFrameDrawing();
}

// The old prompt is written again in the panel's face colour, which wipes
// it, and the new one in its place.
void replaceHeaderPrompt(std::string_view old, std::string_view next) {
    const shell::ColourTable& c = shell::colourTable();
    shell::writeHeaderPrompt(old, c.panelFaceColour);
    shell::writeHeaderPrompt(next, c.promptColour);
}

// The header after the point that has just moved `step` on.
void updateHeader(std::string_view pointText) {
    const shell::PlanStep step = shell::shellState().step;
    const int h = kit::FontHeightOf(kit::FontForScreen());
    if (step == shell::PlanStep::kDestination) {
        headerLine = 4 * h + kit::ScreenMaxY() / 8;
        writeHeaderLine("FROM : ", pointText);
        headerLine += h;
        replaceHeaderPrompt(kDeparturePrompt,
                            automatic() ? kDestinationPrompt : kDestinationsPrompt);
    } else if (automatic() && step == shell::PlanStep::kNavaid) {
        writeHeaderLine("  TO : ", pointText);
        headerLine += h;
        replaceHeaderPrompt(kDestinationPrompt, kNavaidPrompt);
    } else if (automatic() && step == shell::PlanStep::kDone) {
        writeHeaderLine("VIA : ", pointText);
    } else if (!automatic() && step > shell::PlanStep::kDestination) {
        writeHeaderLine("  TO : ", pointText);
        headerLine += h;
    }
}

// "Select.dat" after the point that has just moved `step` on; the file is
// closed after each write, so it is whole whenever the program starts.
void writeSelection(const datafiles::NavaidRecord& point) {
    const shell::PlanStep step = shell::shellState().step;
    if (!automatic()) {
        if (step == shell::PlanStep::kDestination)
            datafiles::startSelection(point);
        else
            datafiles::appendSelection(point);
    } else if (step == shell::PlanStep::kDestination) {
        datafiles::startSelection(point);
    } else if (step == shell::PlanStep::kNavaid) {
        datafiles::writeAutomaticDestination(point);
    } else if (step == shell::PlanStep::kDone) {
        // Departure, navaid, destination.
        datafiles::writeAutomaticNavaid(point);
    }
}

// Every planning menu goes before the launch: the navaid-kind menu and the
// route menu beneath the selection list. The main menu is live again when
// the program ends.
void handOver() {
    shell::removeSelectionList();
    for (int level = shell::kMaxMenuDepth; level >= 1; --level)
        shell::removePopupMenu(shell::popupMenuAt(level));
    kit::FreeMouse();
    shell::shellState().menuDepth = 0;
}

void openRouteSelection() {
    shell::SelectionClient client;
    client.recordChosen = continuePlanning;
    client.finished = finishRoute;
    shell::openSelectionList(client);
}

}  // namespace

void manualRoute() {
    datafiles::writePlanMode(datafiles::kManualRoute, shell::shellState().chosenAircraft);
    openRouteSelection();
}

void automaticRoute() {
    const shell::ShellState& s = shell::shellState();
    datafiles::writePlanMode(datafiles::kAutomaticRoute, s.chosenAircraft, s.vorOnly ? 1 : 0);
    openRouteSelection();
}

void previousRoute(shell::ShellAction openRouteBrowser) {
    if (datafiles::routeExists(1))
        shell::runShellAction(openRouteBrowser);
    else
        showRoutesNotFound();
}

void showRoutesNotFound() {
    kit::Frame* box = shell::openMessageBox("SSSearching DatabaseSS", "Routes not found.");
    kit::Delay(3000);
    kit::DropFrame(box);
}

void continuePlanning(const shell::ChosenRecord& chosen) {
    if (lookupState().retry) return;
    const shell::ShellState& s = shell::shellState();
    if (s.activity == shell::Activity::kNavigate && !chosen.pointText.empty())
        updateHeader(chosen.pointText);
    writeSelection(chosen.record);
    if (!(automatic() && s.step == shell::PlanStep::kDone)) return;
    handOver();
    // A recalled route must not stand in for the planned one.
    datafiles::eraseRecalledRoute();
    runNavigationProgram();
}

bool finishAllowed() {
    const shell::ShellState& s = shell::shellState();
    return (s.subMode == shell::PlanMode::kAutomatic && s.step == shell::PlanStep::kNavaid) ||
           (s.subMode == shell::PlanMode::kManual && s.step > shell::PlanStep::kDestination);
}

void finishRoute() {
    if (!finishAllowed()) return;
    handOver();
    runNavigationProgram();
}

int headerLinePosition() {
    return headerLine;
}

}  // namespace planning
