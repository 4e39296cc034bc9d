#pragma once
// Where the modules above the shell connect to the menus. The menus, the
// main buttons and the aircraft chooser call these actions; each module
// puts its own in at start-up (the program's wiring, before the main
// screen is drawn), and an action left empty does nothing. The shell state
// changes and the pointer handling around an action stay in the shell, so
// a module only does its own work.

namespace shell {

using ShellAction = void (*)();

struct ShellActions {
    // NAVAIDS menu. "ADD A NAVAID": the navaid record editor on a new record
    // (the add flag is set). "EDIT A NAVAID" and "DELETE A NAVAID" open the
    // selection list with subMode kEdit or kDelete already set.
    ShellAction addNavaid = nullptr;
    ShellAction openSelectionList = nullptr;

    // Route planning, after NAVIGATE and the aircraft chooser. A manual route
    // starts with kNavigate and kManual; an automatic one with kAutomatic
    // and vorOnly set from "ALL NAVAIDS" / "VOR ONLY". The route and
    // navaid-kind menus stay open beneath (levels 1 and 2).
    ShellAction manualRoute = nullptr;
    ShellAction automaticRoute = nullptr;
    ShellAction previousRoute = nullptr;

    // The weight-and-balance calculator on chosenAircraft.
    ShellAction weightAndBalance = nullptr;

    // The aircraft editor: on a new record (chosenAircraft 0), or on
    // chosenAircraft.
    ShellAction addAircraft = nullptr;
    ShellAction editAircraft = nullptr;

    // OPTIONS menu. "DBMERGE" runs the merge tool; the shell gives the
    // pointer back to the OPTIONS button when it returns.
    ShellAction setup = nullptr;
    ShellAction dbMerge = nullptr;

    // CONVERT: the distance and fuel converter.
    ShellAction converter = nullptr;
};

ShellActions& shellActions();

// Runs the action when one is connected.
inline void runShellAction(ShellAction action) {
    if (action != nullptr) action();
}

}  // namespace shell
