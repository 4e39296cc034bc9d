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
        const int width = fittingWidth(c, rows, ClientWidth(), kit::ScreenMaxX() + 1 - border);
        if (width > ClientWidth()) CentreWindow(width + border, WindowHeight());
        Adder adder{*this};
        layout(ClientWidth(), rows, c, adder);
        cruiseNumber_ = adder.cruise;
        okNumber_ = adder.ok;
        cancelNumber_ = adder.cancel;
    }

    // ---- The layout ----------------------------------------------------

    // The rows from the top, each as far below the one above as a number
    // of lines and half lines; the kind says how far a row's controls
    // reach above and below its line.
    enum class RowKind { Fields, Label, Buttons };
    struct Row {
        int lines, halfLines;
        RowKind kind;
    };
    static constexpr Row kRows[] = {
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
    static constexpr size_t kRowCount = std::size(kRows);

    // Above and below a row's line: a field's box 2 pixels, a push button's
    // face 5 (PushButton.cpp), a label nothing.
    static int reachAbove(RowKind k) {
        return k == RowKind::Buttons ? 5 : k == RowKind::Fields ? 2 : 0;
    }
    static int reachBelow(RowKind k) { return reachAbove(k); }
    // The least distance between the lines of two rows, one pixel apart.
    static int leastGap(RowKind upper, RowKind lower, int h) {
        return h + reachBelow(upper) + 1 + reachAbove(lower);
    }

    struct RowPlaces {
        std::array<int, kRowCount> y{};
        int buttons = 0;  // OK and CANCEL, two lines above the bottom
        bool fit = true;
        int neededHeight = 0;
    };

    static RowPlaces placeRows(int h, int clientHeight) {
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

    // Places every control, in the dialog's order of focus.
    template <typename Placer>
    static void layout(int w, const RowPlaces& rows, AircraftEditingCopies& c, Placer& p) {
        const auto& y = rows.y;
        p.field(5, y[0], "N_Number:", c.nNumber, 10);
        p.field(w / 2, y[0], "TYPE:", c.typeName, 20);
        p.field(5, y[1], "TAKEOFF RATE (FPM):", c.takeoffRate, 4);
        p.field(5, y[2], "  CLIMB RATE (FPM):", c.climbRate, 4);
        p.radio(w / 2, y[1], "KTS", c.speedRadio);
        p.radio(w / 2, y[2], "MPH", c.speedRadio);
        p.field(5, y[3], "TAKEOFF IAS:", c.takeoffIas, 3);
        p.field(w / 3, y[3], "DESCENT IAS:", c.descentIas, 3);
        p.cruise = p.button(w - w / 3, y[3], "CRUISE IAS");
        p.label(y[4], fuelHeading(datafiles::liveSettings().fuelUnit));
        p.field(w / 8, y[5], "    CAPACITY:", c.fuelCapacity, 4);
        p.field(w / 2, y[5], "       STARTUP:", c.fuelStartup, 3);
        p.field(w / 8, y[6], "     TAKEOFF:", c.fuelTakeoff, 2);
        p.field(w / 2, y[6], "        CRUISE:", c.fuelCruise, 3);
        p.field(w / 8, y[7], "EMPTY WEIGHT:", c.emptyWeight, 6);
        p.field(w / 2, y[7], "TAKEOFF WEIGHT:", c.takeoffWeight, 6);
        p.label(y[8], "WEIGHT AND BALANCE ARMS");
        p.field(w / 8, y[9], "AIRCRAFT MOMENT:", c.aircraftMoment, 7);
        p.field(w / 8, y[10], "FORWARD LIMIT:", c.forwardLimit, 5);
        p.field(w / 8, y[11], "    AFT LIMIT:", c.aftLimit, 5);
        p.radio(w - w / 3, y[10], "INCHES", c.armUnitRadio);
        p.radio(w - w / 3, y[11], "MILLIMETERS", c.armUnitRadio);
        const int rowX[4] = {5, w / 4, w / 2, w - w / 4};
        const char* rowLabel[4] = {"ROW 1:", "ROW 2:", "ROW 3:", "ROW 4:"};
        for (int i = 0; i < 4; ++i) p.field(rowX[i], y[12], rowLabel[i], c.arms[i], 5);
        p.field(5, y[13], "FORWARD:", c.arms[datafiles::kForwardBaggage], 5);
        p.field(w / 3, y[13], "AFT:", c.arms[datafiles::kAftBaggage], 5);
        p.field(w - w / 3, y[13], "FUEL:", c.arms[datafiles::kFuelArm], 5);
        p.ok = p.button(w / 3, rows.buttons, "OK");
        p.cancel = p.button(w - w / 3, rows.buttons, "CANCEL");
    }

    // Adds the controls to the dialog.
    struct Adder {
        AircraftEditor& d;
        int16_t cruise = 0, ok = 0, cancel = 0;
        void field(int x, int y, std::string_view label, widgets::TextVariable v, uint8_t n) {
            d.AddTextField(x, y, label, v, n);
        }
        void radio(int x, int y, std::string_view caption, int16_t& v) {
            d.AddRadioButton(x, y, caption, v);
        }
        int16_t button(int x, int y, std::string_view caption) {
            return d.AddButton(x, y, caption).number;
        }
        void label(int y, std::string_view text) { d.AddCentredLabel(y, text); }
    };

    // Measures where the controls reach across, as the dialog draws them:
    // every character of a label, caption and box is a "w" wide.
    struct Measurer {
        int cell;
        struct Extent {
            int y, x1, x2;
        };
        std::vector<Extent> extents;
        int16_t cruise = 0, ok = 0, cancel = 0;
        int captionRight(int x, std::string_view caption) const {
            return x + (static_cast<int>(caption.size()) + 1) * cell + 2;
        }
        void field(int x, int y, std::string_view label, widgets::TextVariable, uint8_t n) {
            extents.push_back(
                {y, x, x + cell * static_cast<int>(label.size()) + 5 + cell * (n + 1)});
        }
        void radio(int x, int y, std::string_view caption, int16_t&) {
            extents.push_back({y, x, captionRight(x, caption)});
        }
        int16_t button(int x, int y, std::string_view caption) {
            extents.push_back({y, x - 8, captionRight(x, caption) + 8});
            return 0;
        }
        void label(int, std::string_view) {}
    };

    // The client width, from `width` up to `widest`, at which no control
    // runs into the next one of its row, nor the last one out of the dialog.
    static int fittingWidth(AircraftEditingCopies& c, const RowPlaces& rows, int width,
                            int widest) {
        constexpr int kGap = 4;
        for (int w = width; w < widest; ++w) {
            Measurer m{kit::TextWidth("w"), {}};
            layout(w, rows, c, m);
            bool fits = true;
            for (const auto& e : m.extents) {
                int limit = w - kGap;
                for (const auto& other : m.extents)
                    if (other.y == e.y && other.x1 > e.x1) limit = std::min(limit, other.x1 - kGap);
                fits = fits && e.x2 <= limit;
            }
            if (fits) return w;
        }
        return widest;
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
