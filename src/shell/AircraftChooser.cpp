#include "shell/AircraftChooser.h"

#include <string>

#include "datafiles/AircraftFile.h"
#include "kit/Kit.h"
#include "shell/ListWindow.h"
#include "shell/Menus.h"
#include "shell/MessageBoxes.h"
#include "shell/ShellActions.h"
#include "shell/ShellState.h"
#include "widgets/PickList.h"

namespace shell {

namespace {

// The text of the picked entry, shared by every entry of the list.
std::string pickedText;

// What the choice leads to, once chosenAircraft is set.
void chosen() {
    const ShellState& s = shellState();
    if (s.deleteFlag) {
        deleteChosenAircraft();
    } else if (s.activity == Activity::kNavigate) {
        openRouteMenu();
    } else if (s.activity == Activity::kWeightBalance) {
        runShellAction(shellActions().weightAndBalance);
    } else {
        runShellAction(shellActions().editAircraft);
    }
}

void entryPicked(kit::Frame* frame, kit::ClickArea*) {
    ShellState& s = shellState();
    std::optional<uint32_t> n = datafiles::findAircraftByListText(pickedText);
    kit::DropFrame(frame);
    if (s.activity == Activity::kAircraft || s.activity == Activity::kNavigate) {
        const int button = s.activity == Activity::kAircraft ? 3 : 1;
        movePointerToMainButton(button);
        confinePointerToMainButton(button);
    } else {
        // Not left confined to the list that is gone; the calculator
        // confines it to itself.
        kit::FreeMouse();
    }
    if (!n) return;
    s.chosenAircraft = static_cast<uint8_t>(*n);
    chosen();
}

void chooserCancelled(kit::Frame* frame, kit::ClickArea* area) {
    if (!kit::TrackButtonPress(frame, area)) return;
    kit::DropFrame(frame);
    const ShellState& s = shellState();
    if (s.activity == Activity::kAircraft) {
        movePointerToMainButton(3, 5);
        confinePointerToMainButton(3);
    } else {
        kit::MoveMouse(kit::ScreenMaxX() / 2, kit::ScreenMaxY() / 2);
        kit::FreeMouse();
    }
}

const char* chooserHeading(Activity activity) {
    switch (activity) {
        case Activity::kNavigate:
            return "Which aircraft will you be flying?";
        case Activity::kWeightBalance:
            return "Weight and Balance for which aircraft?";
        default:
            return "Please select an aircraft";
    }
}

void showChooserList() {
    kit::Frame* frame =
        openListWindow(headedListRect(), colourTable().buttonFaceColour, chooserCancelled);
    widgets::OwnedPickList owned = createShellPickList();
    // At most as many aircraft as can be chosen are listed.
    std::vector<std::string> texts = datafiles::aircraftListTexts();
    if (texts.size() > datafiles::kMaxAircraft) texts.resize(datafiles::kMaxAircraft);
    for (const std::string& text : texts)
        widgets::AddPickEntry(owned.get(), text, entryPicked, pickedText);
    showHeadedList(frame, chooserHeading(shellState().activity), std::move(owned));
}

}  // namespace

void runAircraftChooser() {
    ShellState& s = shellState();
    if (!datafiles::aircraftFileExists()) {
        s.aircraftFileMissing = true;
        ResultBox box;
        box.lines[0] = "The aircraft data was not found!";
        box.lines[1] = "Please select ADD AN AIRCRAFT to set up an aircraft.";
        box.displayMs = 4000;
        showResultBox(box);
        return;
    }
    s.aircraftFileMissing = false;
    const uint32_t count = datafiles::aircraftCount();
    if (count != 1) {
        showChooserList();
        return;
    }
    s.chosenAircraft = 1;
    const datafiles::AircraftRecord record = datafiles::readAircraft(1);
    const std::string name = datafiles::aircraftListText(record);
    if (s.activity == Activity::kAircraft && s.subMode == PlanMode::kDelete) {
        deleteChosenAircraft();
    } else if (s.activity == Activity::kAircraft) {
        if (askQuestion("Edit " + name))
            runShellAction(shellActions().editAircraft);
        else
            confinePointerToMainButton(3);
    } else if (s.activity == Activity::kNavigate) {
        if (askQuestion("Will you be flying " + name))
            openRouteMenu();
        else
            kit::FreeMouse();
    } else if (s.activity == Activity::kWeightBalance) {
        if (askQuestion("Calculate Weight and Balance for " + name))
            runShellAction(shellActions().weightAndBalance);
        else
            kit::FreeMouse();
    }
}

void deleteChosenAircraft() {
    ShellState& s = shellState();
    const datafiles::AircraftRecord record = datafiles::readAircraft(s.chosenAircraft);
    if (askQuestion("Delete " + datafiles::aircraftListText(record)))
        datafiles::deleteAircraft(s.chosenAircraft);
    confinePointerToMainButton(3);
}

}  // namespace shell
