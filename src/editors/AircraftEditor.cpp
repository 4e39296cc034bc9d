#include "editors/AircraftEditor.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "datafiles/AircraftFile.h"
#include "datafiles/Settings.h"
#include "datafiles/TextNumber.h"
#include "editors/AltitudeField.h"
#include "kit/Font.h"
#include "kit/Kit.h"
#include "shell/ShellState.h"
#include "widgets/Dialog.h"
#include "widgets/DialogActiveNotice.h"
#include "widgets/FieldLayout.h"
#include "widgets/PushButton.h"

namespace editors {

namespace {

using Record = datafiles::AircraftRecord;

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

// The rows from the top, each as far below the one above as a number
// of lines and half lines; the kind says how far a row's controls
// reach above and below its line.
enum class RowKind { Fields, Label, Buttons };
struct Row {
    int lines, halfLines;
    RowKind kind;
};
constexpr Row kRows[] = {
    {0, 1, RowKind::Fields},   // N_Number, TYPE
    {2, 0, RowKind::Fields},   // TAKEOFF RATE, KTS
    {1, 1, RowKind::Fields},   // CLIMB RATE, MPH
    {3, 0, RowKind::Buttons},  // TAKEOFF IAS, DESCENT IAS, CRUISE IAS
    {3, 0, RowKind::Label},    // FUEL
    {2, 0, RowKind::Fields},   // CAPACITY, STARTUP
    {2, 0, RowKind::Fields},   // TAKEOFF, CRUISE
    {2, 0, RowKind::Fields},   // EMPTY WEIGHT, TAKEOFF WEIGHT
    {3, 0, RowKind::Label},    // WEIGHT AND BALANCE ARMS
    {2, 0, RowKind::Fields},   // AIRCRAFT MOMENT
    {2, 0, RowKind::Fields},   // FORWARD LIMIT, INCHES
    {1, 1, RowKind::Fields},   // AFT LIMIT, MILLIMETERS
    {2, 0, RowKind::Fields},   // ROW 1 to 4
    {2, 0, RowKind::Fields},   // FORWARD, AFT, FUEL
};
constexpr size_t kRowCount = std::size(kRows);

// Above and below a row's line: a field's box 2 pixels, a push button's
// face 5 (PushButton.cpp), a label nothing.
int reachAbove(RowKind k) {
    return k == RowKind::Buttons ? 5 : k == RowKind::Fields ? 2 : 0;
}
int reachBelow(RowKind k) {
    return reachAbove(k);
}
// The least distance between the lines of two rows, one pixel apart.
int leastGap(RowKind upper, RowKind lower, int h) {
    return h + reachBelow(upper) + 1 + reachAbove(lower);
}

struct RowPlaces {
    std::array<int, kRowCount> y{};
    int buttons = 0;  // OK and CANCEL, two lines above the bottom
    bool fit = true;
    int neededHeight = 0;
};

RowPlaces placeRows(int h, int clientHeight) {
    RowPlaces p;
    p.buttons = clientHeight - 2 * h;
    // The last row, then OK and CANCEL, whose face must end inside.
    const int bottomNeed = leastGap(kRows[kRowCount - 1].kind, RowKind::Buttons, h);
    auto placeWith = [&](double share) {
        int y = 0;
        for (size_t i = 0; i < kRowCount; ++i) {
            const Row& r = kRows[i];
            const int gap = r.lines * h + r.halfLines * (h / 2);
            const int least =
                i == 0 ? reachAbove(r.kind) + 1 : leastGap(kRows[i - 1].kind, r.kind, h);
            y += std::max(least, share >= 1.0 ? gap : static_cast<int>(gap * share));
            p.y[i] = y;
        }
        return y + bottomNeed <= p.buttons;
    };
    for (double share = 1.0; share > 0.0; share -= 0.02)
        if (placeWith(share)) return p;
    placeWith(0.0);
    p.fit = false;
    p.neededHeight = p.y[kRowCount - 1] + bottomNeed + 2 * h;
    return p;
}

// What the editor's buttons do; nothing when its fields are walked for
// their values only.
struct EditorButtons {
    widgets::Action cruise, ok, cancel;
};

// Every control of the editor in its order of focus, each field with the
// record member it loads from and saves to, and then the cruise table,
// which "CRUISE IAS" edits.
template <class Walk, class Copies>
void editorFields(Walk& f, int w, const RowPlaces& rows, Copies& c, const EditorButtons& on) {
    using widgets::element;
    // The speeds are in knots when the flag is not 0 (KTS, the first
    // choice); it is written as 1.
    const auto knots = widgets::converted(
        [](const Record& r) -> int16_t { return r.speedsInKnots != 0 ? 1 : 2; },
        [](Record& r, int16_t choice) { r.speedsInKnots = choice == 1 ? 1 : 0; });
    const auto armUnits = widgets::converted(
        [](const Record& r) { return static_cast<int16_t>(datafiles::readWord(r.armUnits)); },
        [](Record& r, int16_t choice) {
            datafiles::writeWord(r.armUnits, static_cast<uint16_t>(choice));
        });
    const auto& y = rows.y;
    f.text(5, y[0], "N_Number:", 10, c.nNumber, &Record::nNumber);
    f.text(w / 2, y[0], "TYPE:", 20, c.typeName, &Record::typeName);
    f.text(5, y[1], "TAKEOFF RATE (FPM):", 4, c.takeoffRate, &Record::takeoffRate);
    f.text(5, y[2], "  CLIMB RATE (FPM):", 4, c.climbRate, &Record::climbRate);
    f.choices(c.speedRadio, knots, {{w / 2, y[1], "KTS"}, {w / 2, y[2], "MPH"}});
    f.text(5, y[3], "TAKEOFF IAS:", 3, c.takeoffIas, &Record::takeoffIas);
    f.text(w / 3, y[3], "DESCENT IAS:", 3, c.descentIas, &Record::descentIas);
    f.button(w - w / 3, y[3], "CRUISE IAS", on.cruise);
    f.centredLabel(y[4], fuelHeading(datafiles::liveSettings().fuelUnit));
    f.text(w / 8, y[5], "    CAPACITY:", 4, c.fuelCapacity, &Record::fuelCapacity);
    f.text(w / 2, y[5], "       STARTUP:", 3, c.fuelStartup, &Record::fuelStartup);
    f.text(w / 8, y[6], "     TAKEOFF:", 2, c.fuelTakeoff, &Record::fuelTakeoff);
    f.text(w / 2, y[6], "        CRUISE:", 3, c.fuelCruise, &Record::fuelCruise);
    f.text(w / 8, y[7], "EMPTY WEIGHT:", 6, c.emptyWeight, &Record::emptyWeight);
    f.text(w / 2, y[7], "TAKEOFF WEIGHT:", 6, c.takeoffWeight, &Record::takeoffWeight);
    f.centredLabel(y[8], "WEIGHT AND BALANCE ARMS");
    f.text(w / 8, y[9], "AIRCRAFT MOMENT:", 7, c.aircraftMoment, &Record::aircraftMoment);
    f.text(w / 8, y[10], "FORWARD LIMIT:", 5, c.forwardLimit, &Record::forwardLimit);
    f.text(w / 8, y[11], "    AFT LIMIT:", 5, c.aftLimit, &Record::aftLimit);
    f.choices(c.armUnitRadio, armUnits,
              {{w - w / 3, y[10], "INCHES"}, {w - w / 3, y[11], "MILLIMETERS"}});
    const int rowX[4] = {5, w / 4, w / 2, w - w / 4};
    const char* rowLabel[4] = {"ROW 1:", "ROW 2:", "ROW 3:", "ROW 4:"};
    for (size_t i = 0; i < 4; ++i)
        f.text(rowX[i], y[12], rowLabel[i], 5, c.arms[i], element(&Record::arms, i));
    using datafiles::kAftBaggage, datafiles::kForwardBaggage, datafiles::kFuelArm;
    f.text(5, y[13], "FORWARD:", 5, c.arms[kForwardBaggage],
           element(&Record::arms, kForwardBaggage));
    f.text(w / 3, y[13], "AFT:", 5, c.arms[kAftBaggage], element(&Record::arms, kAftBaggage));
    f.text(w - w / 3, y[13], "FUEL:", 5, c.arms[kFuelArm], element(&Record::arms, kFuelArm));
    f.button(w / 3, rows.buttons, "OK", on.ok);
    f.button(w - w / 3, rows.buttons, "CANCEL", on.cancel);
    // A longer speed keeps its first three digits.
    for (size_t j = 0; j < datafiles::kCruiseAltitudes; ++j)
        f.value(c.cruiseIas[j], element(&Record::cruiseIas, j));
}

// The copies' values only: no place, no buttons.
template <class Walk, class Copies>
void recordFields(Walk&& f, Copies& c) {
    editorFields(f, 0, RowPlaces{}, c, EditorButtons{});
}

}  // namespace

AircraftEditingCopies& aircraftEditingCopies() {
    static AircraftEditingCopies copies;
    return copies;
}

void fillForAdding(AircraftEditingCopies& c) {
    recordFields(widgets::FieldEmptier{}, c);
    c.breakpoints = {};
}

void fillFromRecord(AircraftEditingCopies& c, const Record& r) {
    recordFields(widgets::FieldLoader{r}, c);
    c.breakpoints = formBreakpoints(c.cruiseIas);
}

Record recordFromCopies(const AircraftEditingCopies& c, const Record& base) {
    Record r = base;
    recordFields(widgets::FieldSaver{r}, c);
    return r;
}

namespace {

class AircraftEditor;
AircraftEditor* openEditor = nullptr;

void pointerToCentreWithin(const kit::Rect& r) {
    kit::MoveMouse(kit::ScreenMaxX() / 2, kit::ScreenMaxY() / 2);
    kit::SetMouseLimits(r.x1, r.y1, r.x2, r.y2);
}

class CruiseIasDialog : public widgets::Dialog {
  public:
    CruiseIasDialog(AircraftEditingCopies& copies, kit::Rect editorRect)
        : Dialog(0, 0, 100, 100), copies_(copies), editorRect_(editorRect) {
        const int W = kit::ScreenMaxX(), H = kit::ScreenMaxY();
        KitWindow::SetFont(kit::FontForScreen());
        SetFont(kit::FontForScreen());
        CentreWindow(W / 2, H - H / 4);
        SetBackgroundColour(kit::kLightGrey);
        SetPaintProc(kit::StandardPaint);
        SetFocusColour(7);
        SetLabelTextColour(1);
        SetInputTextColour(0);
        SetLineColour(0);
        kit::SelectFont(DialogFont());
        const int h = kit::FontHeight();
        copies.breakpoints[0].altitude = 1000;
        saved_ = copies.breakpoints;
        // One column of breakpoints where the rows fit above "FINISHED",
        // their boxes (h + 4 high) apart; else two side by side (CGA), in a
        // dialog twice as wide.
        const int top = h / 2 + 2 * h;
        const int pitch = std::max(h + h / 2, h + 5);
        const int finishedTop = ClientHeight() - 2 * h - 5;
        const int rowsThatFit = (finishedTop - 1 - (h + 2) - top) / pitch + 1;
        const int columns = rowsThatFit >= kBreakpoints ? 1 : 2;
        if (columns == 2) {
            const int border = WindowWidth() - ClientWidth();
            CentreWindow(std::min(kit::ScreenMaxX() + 1, 2 * ClientWidth() + border),
                         WindowHeight());
        }
        const int w = ClientWidth();
        const int column = w / columns;
        const int perColumn = (kBreakpoints + columns - 1) / columns;
        AddCentredLabel(h / 2, "CRUISE IAS");
        for (int k = 0; k < kBreakpoints; ++k) {
            const int x = (k / perColumn) * column;
            const int y = top + (k % perColumn) * pitch;
            add<AltitudeField>(x + 5, y, "ALTITUDE:", copies.breakpoints[k].altitude, 5);
            AddIntegerField(x + column / 2, y, "IAS", copies.breakpoints[k].ias, 5);
        }
        AddButton(w / 3, ClientHeight() - 2 * h, "FINISHED").onActivate([this] {
            rebuildCruiseTable(copies_.breakpoints, copies_.cruiseIas);
            finish();
        });
        onEscape([this] {
            // Whatever was typed goes with the dialog.
            copies_.breakpoints = saved_;
            finish();
        });
    }

    void Show() override {
        Dialog::Show();
        pointerToCentreWithin(WindowRect());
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
        KitWindow::SetFont(kit::FontForScreen());
        SetFont(kit::FontForScreen());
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

    void OutsideClick() override { widgets::ShowDialogActiveNotice(); }

    void abandon() {
        if (file_) file_->close();
        close();
    }

  private:
    void addControls(AircraftEditingCopies& c) {
        kit::SelectFont(DialogFont());
        const int h = kit::FontHeight();
        const int border = WindowWidth() - ClientWidth();
        const int borderHeight = WindowHeight() - ClientHeight();
        // Rows as tall as the screen's lines give them where they fit (VGA,
        // EGA, Hercules); closer, and the dialog taller and wider up to the
        // screen, where they do not (CGA).
        RowPlaces rows = placeRows(h, ClientHeight());
        if (!rows.fit) {
            const int height = std::min(kit::ScreenMaxY() + 1, rows.neededHeight + borderHeight);
            CentreWindow(WindowWidth(), height);
            rows = placeRows(h, ClientHeight());
        }
        const int width = widgets::fittingClientWidth(
            ClientWidth(), kit::ScreenMaxX() + 1 - border,
            [&](int w, auto& walk) { editorFields(walk, w, rows, c, EditorButtons{}); });
        if (width > ClientWidth()) CentreWindow(width + border, WindowHeight());
        const EditorButtons buttons{[this] { openCruiseTable(); }, [this] { save(); },
                                    [this] { abandon(); }};
        widgets::FieldBuilder build(*this);
        editorFields(build, ClientWidth(), rows, c, buttons);
        onEscape([this] { abandon(); });
    }

    void openCruiseTable() {
        auto* cruise = new CruiseIasDialog(aircraftEditingCopies(), WindowRect());
        cruise->Show();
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
