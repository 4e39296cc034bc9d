#include "dbmerge/Screens.h"

#include <cstdio>
#include <optional>

#include "dbmerge/ScreenColours.h"
#include "textkit/KeyCode.h"
#include "textkit/PopupWindow.h"

namespace dbmerge {
namespace {

using datafiles::NavaidRecord;
using textkit::attribute;
using textkit::kDoubleLine;


// The green "Comparing" box and pop-up windows.
constexpr uint8_t kGreenBorder = attribute(10, 2);
constexpr uint8_t kGreenTitle = attribute(15, 2);
constexpr uint8_t kGreenBody = attribute(14, 2);
constexpr uint8_t kGreenLabel = attribute(14, 2);
constexpr uint8_t kGreenValue = attribute(15, 2);
constexpr uint8_t kGreenHeading = attribute(11, 2);
constexpr uint8_t kCloseMarkAttribute = attribute(15, 4);

void fillBackground(textkit::Screen& screen) {
    screen.clear();
    screen.fill(kFillCharacter, kFillAttribute);
}

// Fields and buttons that read well on the red box.
void setFormColours(textkit::Form& form) {
    textkit::FormColours& c = form.colours();
    c.field = attribute(15, 1);
    c.activeField = attribute(14, 1);
    c.button = attribute(0, 7);
    c.buttonHotLetter = attribute(4, 7);
    c.activeButton = attribute(15, 2);
    c.activeButtonHotLetter = attribute(14, 2);
}

}  // namespace

std::optional<TypedDirectories> runStartScreen(textkit::Kit& kit, textkit::Form& form) {
    textkit::Screen& screen = kit.screen();
    fillBackground(screen);
    screen.box({7, 8, 73, 18}, attribute(12, 4), attribute(15, 4), attribute(14, 4), kDoubleLine,
               " DBMERGE ");
    screen.writeCentred(18, 15, "Press TAB to switch fields and press ESC or F10 to end");

    form.dispose();
    setFormColours(form);
    form.addControlKeys();
    textkit::StringField& current =
        form.addStringField(40, 10, 30, 50, "Directory of Current Database");
    textkit::StringField& incoming =
        form.addStringField(40, 12, 30, 50, "    Directory of New Database");
    form.addButton(22, 16, " ~C~ontinue ", kContinueResult, textkit::altKey('C'));
    form.addButton(53, 16, " ~A~bort ", kAbortResult, textkit::altKey('A'));
    form.addHotKey(textkit::altKey('X'), kStartQuitResult);
    if (form.run() != kContinueResult) return std::nullopt;
    return TypedDirectories{current.text(), incoming.text()};
}

void endWithMessage(textkit::Kit& kit, std::string_view message) {
    kit.screen().clear();
    kit.screen().writeAt(1, 1, textkit::kDefaultAttribute, message);
    // A DOS screen kept the message after the program ended; a terminal is
    // given back, so the message waits for a key and is printed again after.
    for (;;) {
        textkit::InputEvent e = kit.nextEvent();
        if (e.type == textkit::InputEvent::Type::Key ||
            e.type == textkit::InputEvent::Type::MouseUp)
            break;
    }
    kit.display().restore();
    std::printf("%.*s\n", static_cast<int>(message.size()), message.data());
    kit.end(0);
}

void showComparing(textkit::Kit& kit, char letter) {
    textkit::Screen& screen = kit.screen();
    screen.box({31, 12, 49, 14}, kGreenBorder, kGreenBorder, kGreenBorder, kDoubleLine, "");
    std::string text = "Comparing ";
    text += letter;
    text += ".IDX";
    screen.writeCentred(13, attribute(14, 2), text);
    kit.present();
}

CompareAnswer showCompareScreen(textkit::Kit& kit, textkit::Form& form, const NavaidRecord& current,
                                const NavaidRecord& incoming) {
    textkit::Screen& screen = kit.screen();
    form.dispose();
    fillBackground(screen);
    // The frame, the headings and the labels are the same for every record:
    // drawn once, then put back before the values of each.
    static std::optional<textkit::SavedArea> frame;
    const bool drawFrame = !frame;
    if (drawFrame) {
        screen.box({1, 3, 80, 23}, kRedBorder, kRedTitle, kRedBody, kDoubleLine,
                   " COMPARE RECORDS ");
        screen.writeCentred(25, kRedTitle, " Press ALT-X to Quit DBMERGE ");
        screen.verticalLine(40, 4, 21, kRedBorder, kDoubleLine);
        screen.horizontalLine(21, 1, 80, kRedBorder, kDoubleLine);
        screen.writeAt(13, 4, kRedHeading, "CURRENT RECORD");
        screen.writeAt(55, 4, kRedHeading, "NEW RECORD");
    } else {
        screen.restore(*frame);
    }

    // The right half is the left half 40 columns on. With the frame, the
    // labels first and the frame saved; then the values.
    for (int pass = drawFrame ? 0 : 1; pass < 2; ++pass) {
        for (int half = 0; half < 2; ++half) {
            const NavaidRecord& r = half == 0 ? current : incoming;
            int dx = 40 * half;
            auto field = [&](const char* label, int labelCol, int labelRow, std::string_view value,
                             int valueCol, int valueRow) {
                if (pass == 0)
                    screen.writeAt(labelCol + dx, labelRow, kRedLabel, label);
                else
                    screen.writeAt(valueCol + dx, valueRow, kRedValue, value);
            };
            std::string latitude = r.latDegrees.str() + "' " + r.latMinutes.str() + "\"";
            std::string longitude = r.lonDegrees.str() + "' " + r.lonMinutes.str() + "\"";
            std::string_view comments = r.comments.view();
            field("ID", 3, 7, r.id.view(), 6, 7);
            field("NAME", 15, 7, r.name.view(), 20, 7);
            field("STATE", 3, 9, r.state.view(), 9, 9);
            field("MAG VAR", 13, 9, r.magVariation.view(), 21, 9);
            field("ELEV", 26, 9, r.elevation.view(), 31, 9);
            field("TYPE", 3, 11, r.navaidType.view(), 8, 11);
            field("DESCRIPTION", 15, 11, r.description.view(), 27, 11);
            field("LATITUDE", 3, 13, latitude, 12, 13);
            field("LONGITUDE", 20, 13, longitude, 30, 13);
            field("SCENERY", 16, 15, r.scenery.view(), 3, 16);
            field("COMMENTS", 16, 18, comments.substr(0, 35), 3, 19);
            if (pass == 1)
                screen.writeAt(3 + dx, 20, kRedValue,
                               comments.substr(std::min<size_t>(35, comments.size())));
        }
        if (pass == 0) frame = screen.save({1, 1, textkit::kColumns, textkit::kRows});
    }

    setFormColours(form);
    form.addButton(7, 22, " ~F~requencies ", kFrequenciesResult, textkit::altKey('F'));
    form.addButton(25, 22, " ~R~unways ", kRunwaysResult, textkit::altKey('R'));
    form.addButton(49, 22, " ~U~pdate ", kUpdateResult, textkit::altKey('U'));
    form.addButton(64, 22, " ~L~eave As Is ", kLeaveAsIsResult, textkit::altKey('L'));
    form.addHotKey(textkit::altKey('X'), kCompareQuitResult);
    form.addControlKeys();
    for (;;) {
        switch (form.run()) {
            case kUpdateResult:
                return CompareAnswer::Update;
            case kLeaveAsIsResult:
                return CompareAnswer::LeaveAsIs;
            case kCompareQuitResult:
                return CompareAnswer::Quit;
            case kFrequenciesResult:
                showFrequencies(kit, current, incoming);
                break;
            case kRunwaysResult:
                showRunways(kit, current, incoming);
                break;
            default:
                break;
        }
    }
}

namespace {

// Waits until Esc, Enter or a click on the close mark; other keys do nothing.
void waitToClose(textkit::Kit& kit) {
    for (;;) {
        int key = kit.waitKey();
        if (key == textkit::key::kEsc || key == textkit::key::kEnter ||
            key == textkit::key::kCloseMark)
            return;
    }
}

void drawHalves(textkit::PopupWindow& window, int lastRow) {
    window.verticalLine(30, 1, lastRow, kGreenBorder, kDoubleLine);
    window.writeAt(6, 2, kGreenHeading, "CURRENT RECORD");
    window.writeAt(40, 2, kGreenHeading, "NEW RECORD");
}

constexpr textkit::WindowColours kWindowColours{kGreenBorder, kGreenTitle, kGreenBody,
                                                kCloseMarkAttribute};

}  // namespace

void showFrequencies(textkit::Kit& kit, const NavaidRecord& current, const NavaidRecord& incoming) {
    using namespace datafiles;
    textkit::PopupWindow window(kit, {10, 3, 70, 23}, kDoubleLine, kWindowColours, "FREQUENCIES");
    window.show();
    drawHalves(window, 19);
    static constexpr const char* kLabels[] = {
        "      ATIS:", " CLEARANCE:", "    GROUND:", "     TOWER:", "       FSS:", "    UNICOM:",
        " DEPARTURE:", "  APPROACH:", "       VOR:", "       NDB:", "ILS:"};
    // Row by row: the first and (where there is one) the second frequency.
    // FSS is shown above UNICOM, the other way round from the stored order.
    struct Line {
        int row;
        int first;
        int second;
    };
    static constexpr Line kLines[] = {
        {4, kAtis1, kAtis2},
        {5, kClearance1, kClearance2},
        {6, kGround, -1},
        {7, kTower, -1},
        {8, kFss, -1},
        {9, kUnicom, -1},
        {10, kDeparture1, kDeparture2},
        {11, kApproach1, kApproach2},
        {12, kVor, -1},
        {13, kNdb, -1},
    };
    for (int half = 0; half < 2; ++half) {
        const NavaidRecord& r = half == 0 ? current : incoming;
        int dx = 30 * half;
        for (int i = 0; i < 11; ++i) window.writeAt(3 + dx, 4 + i, kGreenLabel, kLabels[i]);
        for (const Line& line : kLines) {
            window.writeAt(16 + dx, line.row, kGreenValue,
                           r.frequencies[static_cast<size_t>(line.first)].view());
            if (line.second >= 0)
                window.writeAt(24 + dx, line.row, kGreenValue,
                               r.frequencies[static_cast<size_t>(line.second)].view());
        }
        for (size_t i = 0; i < kIlsLines; ++i)
            window.writeAt(8 + dx, 14 + static_cast<int>(i), kGreenValue, r.ilsLines[i].view());
    }
    waitToClose(kit);
    window.close();
}

void showRunways(textkit::Kit& kit, const NavaidRecord& current, const NavaidRecord& incoming) {
    textkit::PopupWindow window(kit, {10, 7, 70, 18}, kDoubleLine, kWindowColours, "RUNWAYS");
    window.show();
    drawHalves(window, 19);
    for (int half = 0; half < 2; ++half) {
        const NavaidRecord& r = half == 0 ? current : incoming;
        for (size_t i = 0; i < datafiles::kRunwayLines; ++i)
            window.writeAt(5 + 30 * half, 4 + static_cast<int>(i), kGreenValue,
                           r.runways[i].view());
    }
    waitToClose(kit);
    window.close();
}

}  // namespace dbmerge
