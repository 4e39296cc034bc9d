#include "convert/Converter.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

#include "convert/Conversion.h"
#include "kit/Font.h"
#include "kit/Kit.h"
#include "shell/ShellState.h"

namespace convert {

namespace {

constexpr const char* kUnitNames[2][3] = {
    {"NAUTICAL MILES", "STATUTE MILES", "KILOMETERS"},
    {"US GALLONS", "IMPERIAL GALLONS", "LITERS"},
};
constexpr const char* kModeTitles[2] = {"DISTANCE CONVERSION", "FUEL CONVERSION"};

// The buttons in the order made, then the three unit displays.
constexpr const char* kButtonCaptions[] = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "CLR", "Calculate", "DISTANCE", "FUEL"};
constexpr int kButtons = 15;
enum Button { kPoint = 10, kClear = 11, kCalculate = 12, kDistance = 13, kFuel = 14 };

// The layout in pixels of a VGA-sized window; a smaller client area (CGA)
// shrinks it to fit, across and down separately.
constexpr int kKeyWidth = 42;
constexpr int kKeyHeight = 24;
constexpr int kDisplayOffset = 168;  // from the keypad's left to the displays
constexpr int kLayoutHeight = 168;   // from the keypad's top to the mode buttons' foot

// The calculator's state, kept for the program's life and reset at opening.
struct State {
    bool distance = true;
    int selected = 1;
    std::string entry = std::string(kEntryLength, ' ');
    bool resultShown = false;
    bool firstDrawing = true;
    int shownUnit[3] = {0, 0, 0};  // which names are drawn, for erasing
};

class Converter;
Converter* openWindow = nullptr;

class Converter : public kit::TextWindow {
  public:
    Converter(int x1, int y1, int x2, int y2) : kit::TextWindow(x1, y1, x2, y2) {}
    ~Converter() override {
        if (openWindow == this) openWindow = nullptr;
    }

    void Show() override {
        kit::TextWindow::Show();
        build();
    }

    // A unit display's line chooses the unit; a button acts when it is
    // released over itself, after a result has been cleared away.
    void HandleEvent(kit::Frame* frame, kit::ClickArea* area) override {
        for (int unit = 1; unit <= 3; ++unit) {
            if (area == unitAreas_[unit - 1]) {
                selectUnit(unit);
                return;
            }
        }
        const auto key = std::find_if(std::begin(keys_), std::end(keys_),
                                      [area](const Key& k) { return k.area == area; });
        if (key == std::end(keys_)) return;
        if (!kit::TrackButtonPress(frame, area)) return;
        if (state_.resultShown) {
            clearDisplays();
            state_.resultShown = false;
        }
        kit::DrawButtonUp(frame, area);
        key->action();
    }

  private:
    struct Layout {
        int kx = 0, ky = 0;
        int w8 = 8, h = 8;
        int displayTop = 0;  // the first inner area's top
        double sx = 1, sy = 1;
        int x(int pixels) const { return static_cast<int>(pixels * sx); }
        int y(int pixels) const { return static_cast<int>(pixels * sy); }
        int keypadWidth() const { return 3 * x(kKeyWidth); }
    };

    int titleY() const { return std::max(1, (ClientHeight() / 8 - layout_.h) / 2); }

    kit::Rect innerArea(int unit) const {
        const int x = layout_.kx + layout_.x(kDisplayOffset);
        const int y = layout_.displayTop + (unit - 1) * 6 * layout_.h;
        return {x, y, x + 10 * layout_.w8 - 1, y + 2 * layout_.h - 1};
    }

    void build() {
        BeginClientDrawing();
        kit::SelectFont(Font());
        Layout& l = layout_;
        l.h = kit::FontHeight();
        l.w8 = kit::TextWidth("8");
        const int cw = ClientWidth(), ch = ClientHeight();
        l.kx = cw / 8;
        l.sx = std::min(1.0, (cw - l.kx - 2) / double(kDisplayOffset + 12 * l.w8));
        l.sy = std::min(1.0, (ch - ch / 8 - 2) / double(kLayoutHeight));
        l.ky = ch / 8 + l.y(72);
        // The displays start where their formula puts them, or lower, so
        // that the first unit's name stands clear below the mode title.
        l.displayTop = std::max(l.ky - l.y(96), titleY() + 3 * l.h + 1);
        EndClientDrawing();

        kit::Frame* frame = GetFrame();
        auto button = [&](int k, int x, int y, int width) {
            kit::SelectFont(Font());
            const char* caption = kButtonCaptions[k];
            keys_[k].area = kit::DrawLabelledButton(
                frame, ClientToFrameX(x), ClientToFrameY(y), ClientToFrameX(x + width),
                ClientToFrameY(y + l.y(kKeyHeight)),
                std::max(0, (width - kit::TextWidth(caption)) / 2),
                std::max(0, (l.y(kKeyHeight) - kit::FontHeight()) / 2), caption, kit::WindowClick);
        };
        // The keypad rows: 7 8 9 / 4 5 6 / 1 2 3 / 0 . CLR.
        const int keys[4][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}, {0, kPoint, kClear}};
        // Made in caption order.
        for (int k = 0; k <= kClear; ++k)
            for (int row = 0; row < 4; ++row)
                for (int col = 0; col < 3; ++col)
                    if (keys[row][col] == k)
                        button(k, l.kx + col * l.x(kKeyWidth),
                               l.ky - l.y(72) + row * l.y(kKeyHeight), l.x(kKeyWidth));
        kit::SelectFont(Font());
        const int calcWidth = kit::TextWidth(" CALCULATE ");
        button(kCalculate, l.kx + (l.keypadWidth() - calcWidth) / 2, l.ky + l.y(24), calcWidth);
        const int modeWidth = kit::TextWidth(" DISTANCE ");
        const int modeX = l.kx + (l.keypadWidth() - 2 * kit::TextWidth(" DISTANCE  ")) / 2;
        button(kDistance, modeX, l.ky + l.y(72), modeWidth);
        button(kFuel, modeX + kit::TextWidth("  DISTANCE  "), l.ky + l.y(72), modeWidth);

        // A unit is chosen on the line of its display's text.
        for (int unit = 1; unit <= 3; ++unit) {
            const kit::Rect r = innerArea(unit);
            const int y = displayCell(unit).top;
            unitAreas_[unit - 1] = kit::DefineMouseClickArea(
                frame, ClientToFrameX(r.x1), ClientToFrameY(y), ClientToFrameX(r.x2),
                ClientToFrameY(y + CellHeight() - 1), kit::kLeftButton, kit::WindowClick);
        }
        for (int k = 0; k <= kPoint; ++k)
            keys_[k].action = [this, c = kButtonCaptions[k][0]] { type(c); };
        keys_[kClear].action = [this] { clearDisplays(); };
        keys_[kCalculate].action = [this] { calculateNow(); };
        keys_[kDistance].action = [this] { chooseGroup(true); };
        keys_[kFuel].action = [this] { chooseGroup(false); };
        state_.distance = true;
        drawMode();
        clearDisplays();
        bindKeys(frame);
    }

    void chooseGroup(bool distance) {
        clearDisplays();
        state_.distance = distance;
        drawMode();
    }

    // The keyboard: the digits and "." press their keys, Enter presses
    // "Calculate", Backspace takes back the last character typed, Esc closes
    // the window as its close box does.
    void bindKeys(kit::Frame* frame) {
        for (char c : std::string_view("0123456789.")) {
            const int k = c == '.' ? kPoint : c - '0';
            kit::ClickArea* key = kit::DefineKeyClickArea(
                frame, nullptr, kit::MakeKeyCode(0, kit::ScanCodeOfChar(c)), 0, keyPressed);
            kit::SetClickAreaData(key, keys_[k].area);
        }
        kit::ClickArea* enter = kit::DefineKeyClickArea(
            frame, nullptr, kit::MakeKeyCode(0, kit::kScanEnter), 0, keyPressed);
        kit::SetClickAreaData(enter, keys_[kCalculate].area);
        kit::DefineKeyClickArea(frame, nullptr, kit::MakeKeyCode(0, kit::kScanBackspace), 0,
                                keyPressed);
        kit::DefineKeyClickArea(frame, nullptr, kit::MakeKeyCode(0, kit::kScanEsc), 0, keyPressed);
    }

    static void keyPressed(kit::Frame* frame, kit::ClickArea* key) {
        auto* self = dynamic_cast<Converter*>(kit::WindowOfFrame(frame));
        if (self == nullptr) return;
        const int scan = kit::ClickAreaKeyCode(key) & 0xFF;
        if (auto* button = static_cast<kit::ClickArea*>(kit::ClickAreaData(key))) {
            kit::PressButtonByKey(frame, button, scan);
        } else if (scan == kit::kScanBackspace) {
            self->backspace();
        } else if (scan == kit::kScanEsc) {
            self->Close();
        }
    }

    // As a press after a result, Backspace first clears the displays.
    void backspace() {
        if (state_.resultShown) {
            clearDisplays();
            state_.resultShown = false;
            return;
        }
        state_.entry = " " + state_.entry.substr(0, state_.entry.size() - 1);
        writeDisplay(state_.selected, state_.entry, kit::kBlack);
    }

    void drawMode() {
        const int group = state_.distance ? 0 : 1;
        const Layout& l = layout_;
        BeginClientDrawing();
        kit::SelectFont(Font());
        kit::SetTextJustify(kit::kJustifyCentre, kit::kJustifyTop);
        const int titleX = l.kx + l.keypadWidth() / 2;
        kit::SetColour(kit::kBlue);
        kit::WriteText(titleX, titleY(), kModeTitles[1 - group]);
        kit::SetColour(kit::kWhite);
        kit::WriteText(titleX, titleY(), kModeTitles[group]);
        for (int unit = 1; unit <= 3; ++unit) {
            const kit::Rect r = innerArea(unit);
            kit::FillSolidRect(r.x1 - 2 * l.w8, r.y1 - l.h, r.x2 + 2 * l.w8, r.y2 + l.h,
                               kit::kBlue);
            kit::FillSolidRect(r.x1 - l.w8, r.y1 - l.h / 2, r.x2 + l.w8, r.y2 + l.h / 2,
                               kit::kLightCyan);
            kit::FillSolidRect(r.x1, r.y1, r.x2, r.y2, kit::kWhite);
            const int nameX = (r.x1 + r.x2) / 2;
            const int nameY = r.y1 - l.h / 2 - l.h - 1;
            const int shown = state_.shownUnit[unit - 1];
            if (!state_.firstDrawing && shown != group + 1) {
                kit::SetColour(kit::kBlue);
                kit::WriteText(nameX, nameY, kUnitNames[shown - 1][unit - 1]);
            }
            kit::SetColour(unit == state_.selected ? kit::kWhite : kit::kLightCyan);
            kit::WriteText(nameX, nameY, kUnitNames[group][unit - 1]);
            state_.shownUnit[unit - 1] = group + 1;
        }
        kit::SetTextJustify(kit::kJustifyLeft, kit::kJustifyTop);
        EndClientDrawing();
        state_.firstDrawing = false;
        // The displays were painted over: their texts come back.
        redrawDisplays();
    }

    // The text cells of a unit's display: the first whole cells of the
    // upper line of its inner area, as column and row from 1, and the
    // row's top in client pixels.
    struct Cell {
        int column, row, top;
    };
    Cell displayCell(int unit) const {
        const kit::Rect r = innerArea(unit);
        const int column = (r.x1 + CellWidth() - 1) / CellWidth() + 1;
        const int row = (r.y1 + CellHeight() - 1) / CellHeight() + 1;
        return {column, row, (row - 1) * CellHeight()};
    }

    void writeDisplay(int unit, const std::string& text, int colour) {
        const Cell cell = displayCell(unit);
        SetTextColours(colour, kit::kWhite);
        WriteAt(cell.column, cell.row, text);
        shown_[unit - 1] = text;
        shownColour_[unit - 1] = colour;
    }

    void redrawDisplays() {
        for (int unit = 1; unit <= 3; ++unit)
            if (!shown_[unit - 1].empty())
                writeDisplay(unit, shown_[unit - 1], shownColour_[unit - 1]);
    }

    void clearDisplays() {
        const std::string blanks(kEntryLength, ' ');
        for (int unit = 1; unit <= 3; ++unit) writeDisplay(unit, blanks, kit::kBlack);
        state_.entry = blanks;
    }

    void type(char c) {
        state_.entry = state_.entry.substr(1) + c;
        writeDisplay(state_.selected, state_.entry, kit::kBlack);
    }

    void calculateNow() {
        const std::array<std::string, 3> texts = calculate(
            state_.distance ? Group::Distance : Group::Fuel, state_.selected, state_.entry);
        for (int unit = 1; unit <= 3; ++unit) writeDisplay(unit, texts[unit - 1], kit::kBlue);
        state_.resultShown = true;
    }

    void selectUnit(int unit) {
        clearDisplays();
        state_.selected = unit;
        drawMode();
    }

    State state_;
    Layout layout_;
    // A button's click area and what it does.
    struct Key {
        kit::ClickArea* area = nullptr;
        std::function<void()> action;
    };
    Key keys_[kButtons];
    kit::ClickArea* unitAreas_[3] = {};
    std::string shown_[3];
    int shownColour_[3] = {0, 0, 0};
};

}  // namespace

void openConverter() {
    if (openWindow != nullptr) closeConverter();
    shell::ShellState& s = shell::shellState();
    if (s.menuDepth > 0) --s.menuDepth;
    const shell::ColourTable& c = shell::colourTable();
    const int W = kit::ScreenMaxX(), H = kit::ScreenMaxY();
    auto* window = new Converter(W / 8, H / 6, W - W / 8, H - H / 6);
    window->SetTitle("CONVERSION");
    window->SetFont(kit::FontForScreen());
    window->SetBackgroundColour(c.buttonFaceColour);
    window->SetTitleBarColour(c.titleBarColour);
    window->SetBorderColours(c.questionFaceColour, kit::kDarkGrey);
    window->SetSizeLimits(W / 4, H / 4, W / 2, H / 2);
    window->SetPaintProc(kit::StandardPaint);
    // The keypad is laid out in pixels: the window keeps its size.
    window->SetResizable(false);
    window->EnableMaximise(false);
    window->EnableMinimise(false);
    openWindow = window;
    window->Show();
}

bool converterOpen() {
    return openWindow != nullptr;
}

void closeConverter() {
    if (openWindow != nullptr) openWindow->Close();
}

}  // namespace convert
