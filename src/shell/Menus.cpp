#include "shell/Menus.h"

#include <string>

#include "datafiles/AircraftFile.h"
#include "kit/Kit.h"
#include "shell/AircraftChooser.h"
#include "shell/MessageBoxes.h"
#include "shell/PopupMenu.h"
#include "shell/ShellActions.h"
#include "shell/ShellState.h"

namespace shell {

namespace {

// A menu as its table gives it: the entries, the caption its buttons are
// as wide as (with an "S" added), the side margin's divisor, and the main
// buttons it is centred on across and down.
struct MenuTable {
    std::span<const MenuEntry> entries;
    std::string_view widthCaption;
    int divisor;
    int across;
    int down;
};

PopupMenu* openMenu(const MenuTable& t) {
    return openPopupMenu(t.entries, menuLayoutOn(t.across, t.down, t.widthCaption, t.divisor,
                                                 static_cast<int>(t.entries.size())));
}

// NAVAIDS.

void addNavaid(PopupMenu*) {
    kit::FreeMouse();
    shellState().addFlag = true;
    runShellAction(shellActions().addNavaid);
}

void editNavaid(PopupMenu*) {
    kit::FreeMouse();
    shellState().subMode = PlanMode::kEdit;
    runShellAction(shellActions().openSelectionList);
}

void deleteNavaid(PopupMenu*) {
    shellState().subMode = PlanMode::kDelete;
    runShellAction(shellActions().openSelectionList);
}

constexpr MenuEntry kNavaidEntries[] = {
    {"ADD A NAVAID", addNavaid},
    {"EDIT A NAVAID", editNavaid},
    {"DELETE A NAVAID", deleteNavaid},
    {"CANCEL", closePopupMenu},
};

// AIRCRAFT.

void addAircraft(PopupMenu*) {
    // The chosen aircraft is a signed byte and "Temp.dat" hands it on in
    // one: a full file takes no more, and nothing is written.
    if (datafiles::aircraftCount() >= datafiles::kMaxAircraft) {
        ResultBox box;
        box.lines[0] = "The aircraft file is full!";
        box.lines[1] = "It holds " + std::to_string(datafiles::kMaxAircraft) +
                       " aircraft; please delete one first.";
        box.displayMs = 4000;
        showResultBox(box);
        confinePointerToMenu(shellState().menuDepth);
        return;
    }
    kit::FreeMouse();
    ShellState& s = shellState();
    s.addFlag = true;
    s.chosenAircraft = 0;
    runShellAction(shellActions().addAircraft);
}

void editAircraft(PopupMenu*) {
    kit::FreeMouse();
    ShellState& s = shellState();
    s.activity = Activity::kAircraft;
    s.subMode = PlanMode::kEdit;
    s.addFlag = false;
    s.deleteFlag = false;
    runAircraftChooser();
}

void deleteAircraft(PopupMenu*) {
    ShellState& s = shellState();
    s.activity = Activity::kAircraft;
    s.subMode = PlanMode::kDelete;
    s.deleteFlag = true;
    runAircraftChooser();
}

constexpr MenuEntry kAircraftEntries[] = {
    {"ADD AN AIRCRAFT", addAircraft},
    {"EDIT AN AIRCRAFT", editAircraft},
    {"DELETE AN AIRCRAFT", deleteAircraft},
    {"CANCEL", closePopupMenu},
};

// OPTIONS.

void pointerToOptionsButton() {
    movePointerToMainButton(6);
    confinePointerToMainButton(6);
}

void setup(PopupMenu*) {
    selectScreenFont();
    runShellAction(shellActions().setup);
}

void dbMerge(PopupMenu*) {
    runShellAction(shellActions().dbMerge);
    pointerToOptionsButton();
}

constexpr MenuEntry kOptionsEntries[] = {
    {"SETUP", setup},
    {"DBMERGE", dbMerge},
    {"CANCEL", closePopupMenu},
};

// Route planning.

void automaticRoute(PopupMenu*) {
    shellState().subMode = PlanMode::kAutomatic;
    openNavaidKindMenu();
}

void manualRoute(PopupMenu*) {
    ShellState& s = shellState();
    s.activity = Activity::kNavigate;
    s.subMode = PlanMode::kManual;
    runShellAction(shellActions().manualRoute);
}

void previousRoute(PopupMenu*) {
    runShellAction(shellActions().previousRoute);
}

constexpr MenuEntry kRouteEntries[] = {
    {"AUTOMATIC ROUTE", automaticRoute},
    {"MANUAL ROUTE", manualRoute},
    {"PREVIOUS ROUTE", previousRoute},
    {"CANCEL", closePopupMenu},
};

void navaidKind(bool vorOnly) {
    ShellState& s = shellState();
    s.subMode = PlanMode::kAutomatic;
    s.vorOnly = vorOnly;
    runShellAction(shellActions().automaticRoute);
}

void allNavaids(PopupMenu*) {
    navaidKind(false);
}

void vorOnly(PopupMenu*) {
    navaidKind(true);
}

constexpr MenuEntry kNavaidKindEntries[] = {
    {"ALL NAVAIDS", allNavaids},
    {"VOR ONLY", vorOnly},
    {"CANCEL", closePopupMenu},
};

}  // namespace

void openNavaidMenu() {
    openMenu({kNavaidEntries, "DELETE A NAVAID", 15, 2, 1});
}

void openAircraftMenu() {
    openMenu({kAircraftEntries, "DELETE AN AIRCRAFT", 18, 3, 1});
}

void openOptionsMenu() {
    openMenu({kOptionsEntries, "DBMERGE", 5, 6, 6});
    pointerToOptionsButton();
}

void openRouteMenu() {
    shellState().activity = Activity::kNavigate;
    openMenu({kRouteEntries, "AUTOMATIC ROUTE", 15, 1, 1});
}

void openNavaidKindMenu() {
    openMenu({kNavaidKindEntries, "ALL NAVAIDS", 11, 1, 1});
}

}  // namespace shell
