#include "shell/MainScreen.h"

#include <string>

#include "datafiles/LetterFiles.h"
#include "datafiles/TextNumber.h"
#include "kit/Kit.h"
#include "shell/AircraftChooser.h"
#include "shell/KeyboardFocus.h"
#include "shell/Menus.h"
#include "shell/MessageBoxes.h"
#include "shell/ShellActions.h"
#include "shell/ShellState.h"

namespace shell {

namespace {

int roundHalfAway(double value) {
    return static_cast<int>(datafiles::roundHalfAway(value));
}

constexpr const char* kCaptions[7] = {"",    "NAVIGATE", "NAVAIDS", "AIRCRAFT",
                                      "W/B", "CONVERT",  "OPTIONS"};

// The desktop behind the main buttons.
constexpr int kDesktopColour = kit::kCyan;

// NAVIGATE and NAVAIDS need the database; without it a message box says so
// and the button does nothing more.
bool databaseChecked() {
    if (datafiles::databasePresent()) return true;
    showDatabaseMissing();
    return false;
}

void navigatePressed(kit::Frame* frame, kit::ClickArea* area) {
    if (!kit::TrackButtonPress(frame, area)) return;
    kit::DrawButtonUp(frame, area);
    ShellState& s = shellState();
    s.activity = Activity::kNavigate;
    if (!databaseChecked()) return;
    kit::FreeMouse();
    s.addFlag = false;
    s.deleteFlag = false;
    runAircraftChooser();
}

void navaidsPressed(kit::Frame* frame, kit::ClickArea* area) {
    shellState().activity = Activity::kNavaids;
    // The check comes as soon as the button is pressed.
    if (!databaseChecked()) return;
    if (!kit::TrackButtonPress(frame, area)) return;
    kit::DrawButtonUp(frame, area);
    openNavaidMenu();
}

void aircraftPressed(kit::Frame* frame, kit::ClickArea* area) {
    if (!kit::TrackButtonPress(frame, area)) return;
    kit::DrawButtonUp(frame, area);
    openAircraftMenu();
}

void weightBalancePressed(kit::Frame* frame, kit::ClickArea* area) {
    if (!kit::TrackButtonPress(frame, area)) return;
    kit::DrawButtonUp(frame, area);
    ShellState& s = shellState();
    s.activity = Activity::kWeightBalance;
    kit::FreeMouse();
    s.addFlag = false;
    s.deleteFlag = false;
    runAircraftChooser();
}

void convertPressed(kit::Frame* frame, kit::ClickArea* area) {
    if (!kit::TrackButtonPress(frame, area)) return;
    kit::DrawButtonUp(frame, area);
    kit::FreeMouse();
    runShellAction(shellActions().converter);
}

void optionsPressed(kit::Frame* frame, kit::ClickArea* area) {
    if (!kit::TrackButtonPress(frame, area)) return;
    kit::DrawButtonUp(frame, area);
    openOptionsMenu();
}

constexpr kit::ClickAction kHandlers[7] = {nullptr,         navigatePressed,      navaidsPressed,
                                           aircraftPressed, weightBalancePressed, convertPressed,
                                           optionsPressed};

void exitPressed(kit::Frame* frame, kit::ClickArea* area) {
    if (!kit::TrackButtonPress(frame, area)) return;
    // Nothing is written or deleted at exit.
    kit::KitExit(0);
}

}  // namespace

kit::Rect mainButtonGeometry(int i, int maxX, int maxY) {
    static constexpr double kColumn[3] = {0.93, 0.62, 0.31};
    int column = (i - 1) % 3;
    int x1 = roundHalfAway(maxX - maxX * kColumn[column]);
    int y1 = roundHalfAway(i <= 3 ? maxY - maxY * 0.88 : maxY - maxY * 0.46);
    return {x1, y1, x1 + roundHalfAway(maxX * 0.24), y1 + roundHalfAway(maxY * 0.34)};
}

void paintDesktop() {
    kit::SetViewPort(kit::ScreenRect(), true);
    kit::FillSolidRect(0, 0, kit::ScreenMaxX(), kit::ScreenMaxY(), kDesktopColour);
}

void drawExitButton() {
    selectScreenFont();
    int maxX = kit::ScreenMaxX(), maxY = kit::ScreenMaxY();
    int h = kit::FontHeight();
    int wide = kit::WideButtonWidth("EXIT");
    kit::Frame* frame =
        kit::OpenFrame(maxX - wide, maxY - h / 2 - h, maxX - kit::TextWidth("SS"), maxY);
    kit::SetFrameMovable(frame, false);
    kit::ClickArea* button = kit::DrawLabelledButton(
        frame, 0, 0, wide, h / 2 + h, (kit::TextWidth("SEXITS") - kit::TextWidth("EXIT")) / 2,
        h / 4, "EXIT", exitPressed);
    bindMainScreenKeys(frame, button, 7);
}

void drawTitleBand() {
    selectScreenFont();
    int maxX = kit::ScreenMaxX(), maxY = kit::ScreenMaxY();
    int h = kit::FontHeight();
    kit::SetViewPort(kit::ScreenRect(), true);
    kit::SetFillStyle(kit::kSolidFill, kit::kRed);
    kit::FillBar(roundHalfAway(maxX - maxX * 0.93), maxY / 2 - h, roundHalfAway(maxX - maxX * 0.07),
                 maxY / 2 + h);
    kit::SelectFont(kit::TitleFont());
    kit::SetColour(kit::kYellow);
    kit::SetTextJustify(kit::kJustifyLeft, kit::kJustifyTop);
    kit::WriteText(maxX / 2 - kit::TextWidth(kTitle) / 2, maxY / 2 - kit::FontHeight() / 2, kTitle);
    selectScreenFont();
}

void drawMainButtons() {
    ShellState& s = shellState();
    int maxX = kit::ScreenMaxX(), maxY = kit::ScreenMaxY();
    kit::SetViewPort(kit::ScreenRect(), true);
    for (int i = 1; i <= 6; ++i) {
        kit::Rect r = mainButtonGeometry(i, maxX, maxY);
        s.mainButtonRect[i] = r;
        selectScreenFont();
        kit::Frame* frame = kit::OpenFrame(r.x1, r.y1, r.x2, r.y2);
        kit::SetFrameMovable(frame, false);
        kit::SetBoxFaceColour(colourTable().buttonFaceColour);
        kit::DrawShadowBox(r.x1, r.y1, r.x2, r.y2);
        // The diagonals of the rectangle, seen on the face only: the shadow
        // and the outline stay whole.
        {
            kit::SavedDrawingState keep;
            int shadow = kit::ShadowWidth();
            kit::SetViewPort(r.x1 + 1, r.y1 + 1, r.x2 - shadow - 1, r.y2 - shadow - 1, true);
            kit::SetColour(kit::kLightBlue);
            kit::DrawLine(-1, -1, r.x2 - r.x1 - 1, r.y2 - r.y1 - 1);
            kit::DrawLine(r.x2 - r.x1 - 1, -1, -1, r.y2 - r.y1 - 1);
        }
        double w = r.x2 - r.x1, h = r.y2 - r.y1;
        int bx1 = roundHalfAway(w / 4), by1 = roundHalfAway(h / 4);
        int bx2 = roundHalfAway(3 * w / 4), by2 = roundHalfAway(3 * h / 4);
        std::string caption = kCaptions[i];
        int captionX = roundHalfAway(w / 4 - 8.0 * caption.size() / 2);
        int captionY = roundHalfAway(h / 4 - 6);
        // The offsets assume characters 8 pixels wide; where the caption in
        // the screen's font would leave the button, it is centred instead.
        int textWidth = kit::TextWidth(caption);
        if (captionX < 1 || captionX + textWidth > bx2 - bx1 - 1)
            captionX = (bx2 - bx1 + 1 - textWidth) / 2;
        if (captionY < 1 || captionY + kit::FontHeight() > by2 - by1 - 1)
            captionY = (by2 - by1 + 1 - kit::FontHeight()) / 2;
        kit::ClickArea* button = kit::DrawLabelledButton(frame, bx1, by1, bx2, by2, captionX,
                                                         captionY, caption, kHandlers[i]);
        bindMainScreenKeys(frame, button, i);
    }
}

}  // namespace shell
