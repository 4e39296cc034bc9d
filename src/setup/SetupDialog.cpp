#include "setup/SetupDialog.h"

#include <algorithm>

#include "datafiles/CountedString.h"
#include "datafiles/Settings.h"
#include "kit/Font.h"
#include "kit/Kit.h"
#include "shell/ShellState.h"
#include "widgets/Dialog.h"
#include "widgets/DialogActiveNotice.h"
#include "widgets/PushButton.h"

namespace setup {

std::string withTrailingSeparator(std::string path) {
    if (path.empty() || path.back() == '\\' || path.back() == '/') return path;
    path += path.find('/') != std::string::npos ? '/' : '\\';
    return path;
}

namespace {

using widgets::DialogEvent;

// A push button's face reaches this far above and below its line.
constexpr int kButtonReach = 5;

constexpr char kMainPathLabel[] = "Path for the Main (*.exe) Files :";
constexpr char kDataPathLabel[] = "Path for the Data Files :";
// A path of the settings record holds 50 characters: 49 typed, and the
// separator that OK adds.
constexpr uint8_t kPathLength = 49;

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

        const datafiles::LiveSettings& live = datafiles::liveSettings();
        pilotName.assign(live.pilotName);
        mainPath.assign(live.mainPath);
        dataPath.assign(live.dataPath);
        distanceUnit = live.distanceUnit;
        fuelUnit = live.fuelUnit;
        simulatorFlag = live.simulatorDataOnly != 0;

        SetFocusColour(7);
        SetInputTextColour(0);
        SetLabelTextColour(1);
        SetLineColour(0);
        kit::SelectFont(DialogFont());
        const int L = kit::TextWidth(std::string(kMainPathLabel) + " ");
        AddTextField(L - kit::TextWidth("Pilot Name :") + 5, y1, "Pilot Name : ", pilotName, 20);
        AddLabel(5, y2, kMainPathLabel);
        AddTextField(5, y2 + pitch, "", mainPath, kPathLength);
        AddLabel(5, y3, kDataPathLabel);
        AddTextField(5, y3 + pitch, "", dataPath, kPathLength);
        AddRadioButton(W / 8, y4, "Nautical Miles", distanceUnit);
        AddRadioButton(W / 8, y4 + pitch, "Statute Miles", distanceUnit);
        AddRadioButton(W / 8, y4 + 2 * pitch, "Kilometers", distanceUnit);
        AddRadioButton(W / 2, y4, "U.S. Gallons", fuelUnit);
        AddRadioButton(W / 2, y4 + pitch, "Imperial Gallons", fuelUnit);
        AddRadioButton(W / 2, y4 + 2 * pitch, "Liters", fuelUnit);
        AddCheckBox(W / 4, checkBox, "Flight Simulator(tm) Data Only", simulatorFlag);
        okNumber = AddCentredButton(H - 2 * h, "OK").number;
        cancelNumber = AddButton(W - 80, H - 2 * h, "CANCEL").number;
    }

    void Show() override {
        Dialog::Show();
        const kit::Rect client = ClientRect();
        kit::SetMouseLimits(client.x1, client.y1, client.x2, client.y2);
    }

    void HandleEvent() override {
        const bool pressed = Event() == DialogEvent::Click || Event() == DialogEvent::Enter;
        if (Event() == DialogEvent::Escape || (pressed && ActivatedNumber() == cancelNumber)) {
            pointerToOptions();
            Close();
        } else if (pressed && ActivatedNumber() == okNumber) {
            store();
        }
    }

    void OutsideClick() override { widgets::ShowDialogActiveNotice(); }

    int16_t cancelNumber = 0;
    int16_t okNumber = 0;
    datafiles::CountedString<255> pilotName;
    datafiles::CountedString<255> mainPath;
    datafiles::CountedString<255> dataPath;
    bool simulatorFlag = false;
    int16_t distanceUnit = 1;
    int16_t fuelUnit = 1;

  private:
    static void pointerToOptions() {
        shell::movePointerToMainButton(6);
        shell::confinePointerToMainButton(6);
    }

    void store() {
        BeginClientDrawing();
        kit::FillSolidRect(0, 0, ClientWidth() - 1, ClientHeight() - 1, BackgroundColour());
        EndClientDrawing();
        const std::string main = withTrailingSeparator(mainPath.str());
        const std::string data = withTrailingSeparator(dataPath.str());
        datafiles::SetupRecord& r = datafiles::settingsRecord();
        r.pilotName.assign(pilotName.view());
        r.mainPath.assign(main);
        r.dataPath.assign(data);
        datafiles::writeWord(r.distanceUnit, static_cast<uint16_t>(distanceUnit));
        datafiles::writeWord(r.fuelUnit, static_cast<uint16_t>(fuelUnit));
        r.simulatorDataOnly = simulatorFlag ? 1 : 0;
        datafiles::LiveSettings& live = datafiles::liveSettings();
        live.pilotName = r.pilotName.str();
        live.mainPath = main;
        live.dataPath = data;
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
