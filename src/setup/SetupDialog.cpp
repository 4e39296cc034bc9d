#include "setup/SetupDialog.h"

#include <algorithm>

#include "datafiles/CountedString.h"
#include "datafiles/Settings.h"
#include "kit/Font.h"
#include "kit/Kit.h"
#include "shell/ShellState.h"
#include "widgets/Dialog.h"
#include "widgets/DialogActiveNotice.h"
#include "widgets/FieldLayout.h"
#include "widgets/PushButton.h"

namespace setup {

std::string withTrailingSeparator(std::string path) {
    if (path.empty() || path.back() == '\\' || path.back() == '/') return path;
    path += path.find('/') != std::string::npos ? '/' : '\\';
    return path;
}

namespace {

// A push button's face reaches this far above and below its line.
constexpr int kButtonReach = 5;

constexpr char kMainPathLabel[] = "Path for the Main (*.exe) Files :";
constexpr char kDataPathLabel[] = "Path for the Data Files :";
// A path of the settings record holds 50 characters: 49 typed, and the
// separator that OK adds.
constexpr uint8_t kPathLength = 49;

using datafiles::SetupRecord;
using Text = datafiles::CountedString<255>;

// A unit is the low byte of its stored word, as the live settings read it.
auto unitOf(uint8_t (SetupRecord::*unit)[2]) {
    return widgets::converted([unit](const SetupRecord& r) -> int16_t { return (r.*unit)[0]; },
                              [unit](SetupRecord& r, int16_t choice) {
                                  datafiles::writeWord(r.*unit, static_cast<uint16_t>(choice));
                              });
}

// A path is stored with its trailing separator.
auto pathOf(datafiles::CountedString<50> SetupRecord::*path) {
    return widgets::converted([path](const SetupRecord& r) { return (r.*path).str(); },
                              [path](SetupRecord& r, const Text& typed) {
                                  (r.*path).assign(withTrailingSeparator(typed.str()));
                              });
}

const auto simulatorDataOnly =
    widgets::converted([](const SetupRecord& r) { return r.simulatorDataOnly != 0; },
                       [](SetupRecord& r, bool on) { r.simulatorDataOnly = on ? 1 : 0; });

// Where the dialog's controls stand: the pilot name's x; the lines of the
// pilot's name, of the two path labels (each box a pitch under its label),
// of the first unit choices (the others a pitch apart) and of the check
// box; the client width.
struct Places {
    int nameX, name, mainPath, dataPath, units, checkBox, pitch, width;
};

class SetupDialog : public widgets::Dialog {
  public:
    SetupDialog() : Dialog(0, 0, 100, 100) {}

    void build() {
        datafiles::loadSettings();
        SetPaintProc(kit::StandardPaint);
        KitWindow::SetFont(kit::FontForScreen());
        SetFont(kit::FontForScreen());
        const int maxX = kit::ScreenMaxX(), maxY = kit::ScreenMaxY();
        const int W0 = maxX - maxX / 8;
        kit::SelectFont(DialogFont());
        const int h = kit::FontHeight();
        const int pitch = h + h / 2;
        // A path's box, 49 characters long, does not fit beside its label:
        // each path has its label on a line of its own, the box under it,
        // and the dialog is as tall as that needs (CGA) or half the screen.
        const int y1 = h / 2 + h;
        const int y2 = y1 + pitch;
        const int y3 = y2 + 2 * pitch;
        const int y4 = y3 + pitch + 2 * h;
        const int checkBox = y4 + 2 * pitch + 2 * h;
        const int needed = checkBox + h + kButtonReach + 1 + kButtonReach + 2 * h;
        const int H0 = std::min(maxY, std::max(maxY / 2, needed + 2 * BorderWidth()));
        CentreWindow(W0, H0);
        kit::FreeMouse();
        kit::SetMouseLimits(maxX / 2 - W0 / 2, maxY / 2 - H0 / 2, maxX / 2 + W0 / 2,
                            maxY / 2 + H0 / 2);
        const int W = W0 - 2 * BorderWidth(), H = H0 - 2 * BorderWidth();
        // The settings just read.
        fields(widgets::FieldLoader{datafiles::settingsRecord()}, Places{});

        SetFocusColour(7);
        SetInputTextColour(0);
        SetLabelTextColour(1);
        SetLineColour(0);
        kit::SelectFont(DialogFont());
        const int L = kit::TextWidth(std::string(kMainPathLabel) + " ");
        const int nameX = L - kit::TextWidth("Pilot Name :") + 5;
        fields(widgets::FieldBuilder{*this}, Places{nameX, y1, y2, y3, y4, checkBox, pitch, W});
        AddCentredButton(H - 2 * h, "OK").onActivate([this] { store(); });
        AddButton(W - 80, H - 2 * h, "CANCEL").onActivate([this] { cancel(); });
        onEscape([this] { cancel(); });
    }

    void Show() override {
        Dialog::Show();
        const kit::Rect client = ClientRect();
        kit::SetMouseLimits(client.x1, client.y1, client.x2, client.y2);
    }

    void OutsideClick() override { widgets::ShowDialogActiveNotice(); }

    Text pilotName;
    Text mainPath;
    Text dataPath;
    bool simulatorFlag = false;
    int16_t distanceUnit = 1;
    int16_t fuelUnit = 1;

  private:
    // Every field in the order of focus, with the member of the settings
    // record it loads from and saves to.
    template <class Walk>
    void fields(Walk&& f, const Places& p) {
        const int x1 = p.width / 8, x2 = p.width / 2;
        const int y = p.units, pitch = p.pitch;
        f.text(p.nameX, p.name, "Pilot Name : ", 20, pilotName, &SetupRecord::pilotName);
        f.label(5, p.mainPath, kMainPathLabel);
        f.text(5, p.mainPath + pitch, "", kPathLength, mainPath, pathOf(&SetupRecord::mainPath));
        f.label(5, p.dataPath, kDataPathLabel);
        f.text(5, p.dataPath + pitch, "", kPathLength, dataPath, pathOf(&SetupRecord::dataPath));
        f.choices(distanceUnit, unitOf(&SetupRecord::distanceUnit),
                  {{x1, y, "Nautical Miles"},
                   {x1, y + pitch, "Statute Miles"},
                   {x1, y + 2 * pitch, "Kilometers"}});
        f.choices(fuelUnit, unitOf(&SetupRecord::fuelUnit),
                  {{x2, y, "U.S. Gallons"},
                   {x2, y + pitch, "Imperial Gallons"},
                   {x2, y + 2 * pitch, "Liters"}});
        f.check(p.width / 4, p.checkBox, "Flight Simulator(tm) Data Only", simulatorFlag,
                simulatorDataOnly);
    }

    static void pointerToOptions() {
        shell::movePointerToMainButton(6);
        shell::confinePointerToMainButton(6);
    }

    void cancel() {
        pointerToOptions();
        Close();
    }

    void store() {
        BeginClientDrawing();
        kit::FillSolidRect(0, 0, ClientWidth() - 1, ClientHeight() - 1, BackgroundColour());
        EndClientDrawing();
        SetupRecord& r = datafiles::settingsRecord();
        fields(widgets::FieldSaver{r}, Places{});
        datafiles::LiveSettings& live = datafiles::liveSettings();
        live.pilotName = r.pilotName.str();
        live.mainPath = r.mainPath.str();
        live.dataPath = r.dataPath.str();
        shell::setColourTable();
        datafiles::saveSettings();
        Close();
        datafiles::loadSettings();
        pointerToOptions();
    }
};

}  // namespace

void openSetupDialog() {
    auto* dialog = new SetupDialog;
    dialog->build();
    dialog->Show();
}

}  // namespace setup
