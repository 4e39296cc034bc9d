#include "editors/AircraftEditor.h"

#include <optional>
#include <string>

#include "datafiles/AircraftFile.h"
#include "datafiles/Settings.h"
#include "datafiles/TextNumber.h"
#include "editors/AltitudeField.h"
#include "kit/Kit.h"
#include "shell/ShellState.h"
#include "widgets/Dialog.h"
#include "widgets/DialogActiveNotice.h"
#include "widgets/PushButton.h"

namespace editors {

using widgets::DialogEvent;

AircraftEditingCopies& aircraftEditingCopies() {
    static AircraftEditingCopies copies;
    return copies;
}

void fillForAdding(AircraftEditingCopies& c) {
    for (auto* t :
         {&c.nNumber, &c.typeName, &c.takeoffRate, &c.climbRate, &c.takeoffIas, &c.descentIas,
          &c.fuelStartup, &c.fuelTakeoff, &c.fuelCruise, &c.fuelCapacity, &c.forwardLimit,
          &c.aftLimit, &c.takeoffWeight, &c.emptyWeight, &c.aircraftMoment})
        t->assign("");
    for (auto& arm : c.arms) arm.assign("");
    for (auto& speed : c.cruiseIas) speed.clear();
    c.breakpoints = {};
    c.speedRadio = 1;
    c.armUnitRadio = 1;
}

void fillFromRecord(AircraftEditingCopies& c, const datafiles::AircraftRecord& r) {
    c.nNumber = r.nNumber.view();
    c.typeName = r.typeName.view();
    c.takeoffRate = r.takeoffRate.view();
    c.climbRate = r.climbRate.view();
    c.takeoffIas = r.takeoffIas.view();
    c.descentIas = r.descentIas.view();
    c.fuelStartup = r.fuelStartup.view();
    c.fuelTakeoff = r.fuelTakeoff.view();
    c.fuelCruise = r.fuelCruise.view();
    c.fuelCapacity = r.fuelCapacity.view();
    c.forwardLimit = r.forwardLimit.view();
    c.aftLimit = r.aftLimit.view();
    c.takeoffWeight = r.takeoffWeight.view();
    c.emptyWeight = r.emptyWeight.view();
    c.aircraftMoment = r.aircraftMoment.view();
    for (size_t i = 0; i < datafiles::kLoadingArms; ++i) c.arms[i] = r.arms[i].view();
    for (size_t j = 0; j < datafiles::kCruiseAltitudes; ++j) c.cruiseIas[j] = r.cruiseIas[j].str();
    c.speedRadio = r.speedsInKnots != 0 ? 1 : 2;
    c.armUnitRadio = static_cast<int16_t>(datafiles::readWord(r.armUnits));
    c.breakpoints = formBreakpoints(c.cruiseIas);
}

datafiles::AircraftRecord recordFromCopies(const AircraftEditingCopies& c,
                                           const datafiles::AircraftRecord& base) {
    datafiles::AircraftRecord r = base;
    r.nNumber = c.nNumber.view();
    r.typeName = c.typeName.view();
    r.takeoffRate = c.takeoffRate.view();
    r.climbRate = c.climbRate.view();
    r.takeoffIas = c.takeoffIas.view();
    r.descentIas = c.descentIas.view();
    r.fuelStartup = c.fuelStartup.view();
    r.fuelTakeoff = c.fuelTakeoff.view();
    r.fuelCruise = c.fuelCruise.view();
    r.fuelCapacity = c.fuelCapacity.view();
    r.forwardLimit = c.forwardLimit.view();
    r.aftLimit = c.aftLimit.view();
    r.takeoffWeight = c.takeoffWeight.view();
    r.emptyWeight = c.emptyWeight.view();
    r.aircraftMoment = c.aircraftMoment.view();
    for (size_t i = 0; i < datafiles::kLoadingArms; ++i) r.arms[i] = c.arms[i].view();
    // A longer speed keeps its first three digits.
    for (size_t j = 0; j < datafiles::kCruiseAltitudes; ++j) r.cruiseIas[j] = c.cruiseIas[j];
    r.speedsInKnots = c.speedRadio == 1 ? 1 : 0;
    datafiles::writeWord(r.armUnits, static_cast<uint16_t>(c.armUnitRadio));
    return r;
}

namespace {

class AircraftEditor;
AircraftEditor* openEditor = nullptr;

void pointerToCentreWithin(const kit::Rect& r) {
    kit::MoveMouse(kit::ScreenMaxX() / 2, kit::ScreenMaxY() / 2);
    kit::SetMouseLimits(r.x1, r.y1, r.x2, r.y2);
}

const char* fuelHeading(uint8_t fuelUnit) {
    switch (fuelUnit) {
        case 1:
            return "FUEL (US Gallons)";
        case 2:
            return "FUEL (Imperial Gallons)";
        case 3:
            return "FUEL (Liters)";
        default:
            return "FUEL";
    }
}

class CruiseIasDialog : public widgets::Dialog {
  public:
    CruiseIasDialog(AircraftEditingCopies& copies, kit::Rect editorRect)
        : Dialog(0, 0, 100, 100), copies_(copies), editorRect_(editorRect) {
        const int W = kit::ScreenMaxX(), H = kit::ScreenMaxY();
        KitWindow::SetFont(shell::fontForScreen());
        SetFont(shell::fontForScreen());
        CentreWindow(W / 2, H - H / 4);
        SetBackgroundColour(kit::kLightGrey);
        SetPaintProc(kit::StandardPaint);
        SetFocusColour(7);
        SetLabelTextColour(1);
        SetInputTextColour(0);
        SetLineColour(0);
        kit::SelectFont(DialogFont());
        const int h = kit::FontHeight(), w = ClientWidth();
        copies.breakpoints[0].altitude = 1000;
        saved_ = copies.breakpoints;
        AddCentredLabel(h / 2, "CRUISE IAS");
        for (int k = 0; k < kBreakpoints; ++k) {
            const int y = h / 2 + 2 * h + k * (h + h / 2);
            add<AltitudeField>(5, y, "ALTITUDE:", copies.breakpoints[k].altitude, 5);
            AddIntegerField(w / 2, y, "IAS", copies.breakpoints[k].ias, 5);
        }
        finishedNumber_ = AddButton(w / 3, ClientHeight() - 2 * h, "FINISHED").number;
    }

    void Show() override {
        Dialog::Show();
        pointerToCentreWithin(WindowRect());
    }

    void HandleEvent() override {
        if (Event() == DialogEvent::Escape) {
            // Whatever was typed goes with the dialog.
            copies_.breakpoints = saved_;
            finish();
        } else if ((Event() == DialogEvent::Click || Event() == DialogEvent::Enter) &&
                   ActivatedNumber() == finishedNumber_) {
            rebuildCruiseTable(copies_.breakpoints, copies_.cruiseIas);
            finish();
        }
    }

  private:
    void finish() {
        const kit::Rect editor = editorRect_;
        Close();
        pointerToCentreWithin(editor);
    }

    AircraftEditingCopies& copies_;
    kit::Rect editorRect_;
    BreakpointTable saved_{};
    int16_t finishedNumber_ = 0;
};

class AircraftEditor : public widgets::Dialog {
  public:
    explicit AircraftEditor(bool adding) : Dialog(0, 0, 100, 100), adding_(adding) {
        AircraftEditingCopies& c = aircraftEditingCopies();
        if (adding) {
            fillForAdding(c);
        } else {
            file_.emplace(datafiles::openAircraftFile());
            record_ = datafiles::readAircraft(*file_, shell::shellState().chosenAircraft);
            fillFromRecord(c, record_);
        }
        const int W = kit::ScreenMaxX(), H = kit::ScreenMaxY();
        KitWindow::SetFont(shell::fontForScreen());
        SetFont(shell::fontForScreen());
        CentreWindow(W - W / 4, H - H / 6);
        SetBackgroundColour(kit::kLightGrey);
        SetPaintProc(kit::StandardPaint);
        SetFocusColour(7);
        SetLabelTextColour(1);
        SetInputTextColour(0);
        SetLineColour(0);
        addControls(c);
    }

    ~AircraftEditor() override {
        if (openEditor == this) openEditor = nullptr;
    }

    void Show() override {
        Dialog::Show();
        kit::ShowMouse();
        pointerToCentreWithin(WindowRect());
    }

    void HandleEvent() override {
        if (Event() == DialogEvent::Escape) {
            abandon();
            return;
        }
        if (Event() != DialogEvent::Click && Event() != DialogEvent::Enter) return;
        if (ActivatedNumber() == cancelNumber_) {
            abandon();
        } else if (ActivatedNumber() == okNumber_) {
            save();
        } else if (ActivatedNumber() == cruiseNumber_) {
            auto* cruise = new CruiseIasDialog(aircraftEditingCopies(), WindowRect());
            cruise->Show();
        }
    }

    void OutsideClick() override { widgets::ShowDialogActiveNotice(); }

    void abandon() {
        if (file_) file_->close();
        close();
    }

  private:
    void addControls(AircraftEditingCopies& c) {
        kit::SelectFont(DialogFont());
        const int h = kit::FontHeight(), w = ClientWidth();
        int y = h / 2;
        AddTextField(5, y, "N_Number:", c.nNumber, 10);
        AddTextField(w / 2, y, "TYPE:", c.typeName, 20);
        y += 2 * h;
        AddTextField(5, y, "TAKEOFF RATE (FPM):", c.takeoffRate, 4);
        AddTextField(5, y + h + h / 2, "  CLIMB RATE (FPM):", c.climbRate, 4);
        AddRadioButton(w / 2, y, "KTS", c.speedRadio);
        AddRadioButton(w / 2, y + h + h / 2, "MPH", c.speedRadio);
        y += h + h / 2 + 3 * h;
        AddTextField(5, y, "TAKEOFF IAS:", c.takeoffIas, 3);
        AddTextField(w / 3, y, "DESCENT IAS:", c.descentIas, 3);
        cruiseNumber_ = AddButton(w - w / 3, y, "CRUISE IAS").number;
        y += 3 * h;
        AddCentredLabel(y, fuelHeading(datafiles::liveSettings().fuelUnit));
        y += 2 * h;
        AddTextField(w / 8, y, "    CAPACITY:", c.fuelCapacity, 4);
        AddTextField(w / 2, y, "       STARTUP:", c.fuelStartup, 3);
        y += 2 * h;
        AddTextField(w / 8, y, "     TAKEOFF:", c.fuelTakeoff, 2);
        AddTextField(w / 2, y, "        CRUISE:", c.fuelCruise, 3);
        y += 2 * h;
        AddTextField(w / 8, y, "EMPTY WEIGHT:", c.emptyWeight, 6);
        AddTextField(w / 2, y, "TAKEOFF WEIGHT:", c.takeoffWeight, 6);
        y += 3 * h;
        AddCentredLabel(y, "WEIGHT AND BALANCE ARMS");
        y += 2 * h;
        AddTextField(w / 8, y, "AIRCRAFT MOMENT:", c.aircraftMoment, 7);
        y += 2 * h;
        AddTextField(w / 8, y, "FORWARD LIMIT:", c.forwardLimit, 5);
        AddTextField(w / 8, y + h + h / 2, "    AFT LIMIT:", c.aftLimit, 5);
        AddRadioButton(w - w / 3, y, "INCHES", c.armUnitRadio);
        AddRadioButton(w - w / 3, y + h + h / 2, "MILLIMETERS", c.armUnitRadio);
        y += h + h / 2 + 2 * h;
        const int rowX[4] = {5, w / 4, w / 2, w - w / 4};
        const char* rowLabel[4] = {"ROW 1:", "ROW 2:", "ROW 3:", "ROW 4:"};
        for (int i = 0; i < 4; ++i) AddTextField(rowX[i], y, rowLabel[i], c.arms[i], 5);
        y += 2 * h;
        AddTextField(5, y, "FORWARD:", c.arms[datafiles::kForwardBaggage], 5);
        AddTextField(w / 3, y, "AFT:", c.arms[datafiles::kAftBaggage], 5);
        AddTextField(w - w / 3, y, "FUEL:", c.arms[datafiles::kFuelArm], 5);
        const int buttons = ClientHeight() - 2 * h;
        okNumber_ = AddButton(w / 3, buttons, "OK").number;
        cancelNumber_ = AddButton(w - w / 3, buttons, "CANCEL").number;
    }

    void save() {
        BeginClientDrawing();
        kit::FillSolidRect(0, 0, ClientWidth() - 1, ClientHeight() - 1, BackgroundColour());
        EndClientDrawing();
        const datafiles::AircraftRecord record = recordFromCopies(aircraftEditingCopies(), record_);
        if (adding_) {
            datafiles::addAircraft(record);
        } else {
            datafiles::replaceAircraft(*file_, shell::shellState().chosenAircraft, record);
            file_->close();
        }
        close();
    }

    void close() {
        const bool editing = !adding_;
        Close();
        shell::ShellState& s = shell::shellState();
        // Editing came through the chooser, which opened no menu level: the
        // count never goes below 0.
        if (editing && s.menuDepth > 0) --s.menuDepth;
        shell::confinePointerToMainButton(3);
    }

    bool adding_;
    std::optional<dos::File> file_;
    // Zero for a new aircraft; the record as read for an edit, so that the
    // bytes behind each text's length stay as they were.
    datafiles::AircraftRecord record_{};
    int16_t okNumber_ = 0, cancelNumber_ = 0, cruiseNumber_ = 0;
};

void openAircraftEditor(bool adding) {
    auto* editor = new AircraftEditor(adding);
    openEditor = editor;
    editor->Show();
}

}  // namespace

void openAircraftEditorForAdding() {
    openAircraftEditor(true);
}

void openAircraftEditorForEditing() {
    openAircraftEditor(false);
}

bool aircraftEditorOpen() {
    return openEditor != nullptr;
}

void abandonAircraftEditor() {
    if (openEditor != nullptr) openEditor->abandon();
}

}  // namespace editors
