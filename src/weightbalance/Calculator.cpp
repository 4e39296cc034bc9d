#include "weightbalance/Calculator.h"

#include <algorithm>
#include <string>

#include "datafiles/AircraftFile.h"
#include "datafiles/Settings.h"
#include "kit/Font.h"
#include "kit/Kit.h"
#include "loadsheet/EnvelopeChart.h"
#include "loadsheet/LoadSheet.h"
#include "shell/ShellState.h"
#include "weightbalance/LoadFigures.h"
#include "widgets/ColumnField.h"
#include "widgets/Dialog.h"
#include "widgets/IntegerField.h"
#include "widgets/PushButton.h"

namespace weightbalance {

namespace {

using namespace loadsheet;

constexpr uint32_t kNoticeMs = 3000;

// A notice in a red shadowed box across the screen's middle for 3 seconds.
void showNotice(const std::string& text) {
    shell::selectScreenFont();
    const int maxX = kit::ScreenMaxX(), maxY = kit::ScreenMaxY();
    const int h = kit::FontHeight();
    const int width = kit::WideButtonWidth(text);
    kit::SetBoxFaceColour(shell::colourTable().messageFaceColour);
    kit::Frame* box = kit::OpenDialogBox(maxX / 2 - width / 2, maxY / 2 - h - h / 2, width, 2 * h);
    const kit::Rect r = kit::FrameRect(box);
    kit::BeginFrameDrawing(box);
    kit::SetColour(shell::colourTable().messageTextColour);
    kit::SetTextJustify(kit::kJustifyCentre, kit::kJustifyTop);
    kit::WriteText(maxX / 2 - r.x1, maxY / 2 - h - r.y1, text);
    kit::SetTextJustify(kit::kJustifyLeft, kit::kJustifyTop);
    kit::EndFrameDrawing();
    kit::Delay(kNoticeMs);
    kit::DropFrame(box);
    kit::SetBoxFaceColour(kit::kDarkGrey);
}

std::string fuelLabel(int fuelUnit) {
    switch (fuelUnit) {
        case 2:
            return "FUEL (Imp.):";
        case 3:
            return "FUEL (Lit.):";
        default:
            return "FUEL (U.S.):";
    }
}

// A weight field whose box stands in the column of all the boxes.
using WeightField = widgets::ColumnField<widgets::IntegerField>;

class WeightDataDialog;
WeightDataDialog* openDialog = nullptr;

class WeightDataDialog : public widgets::Dialog {
  public:
    explicit WeightDataDialog(const AircraftFigures& figures)
        : Dialog(kit::ScreenMaxX() / 16, kit::ScreenMaxY() / 8, kit::ScreenMaxX() / 3,
                 kit::ScreenMaxY() - kit::ScreenMaxY() / 8),
          figures_(figures),
          chart_(figures, chartLayout(kit::FontForScreen())) {
        openDialog = this;
    }
    ~WeightDataDialog() override {
        if (openDialog == this) openDialog = nullptr;
    }

    void build() {
        SetPaintProc(kit::StandardPaint);
        SetBackgroundColour(kit::kLightGrey);
        KitWindow::SetFont(kit::FontForScreen());
        SetFont(kit::FontForScreen());
        SetFocusColour(kit::kLightGrey);
        SetLabelTextColour(kit::kBlue);
        SetInputTextColour(kit::kBlack);
        SetLineColour(kit::kBlack);
        kit::SelectFont(kit::FontForScreen());
        const int h = kit::FontHeight();
        fuelUnit_ = datafiles::liveSettings().fuelUnit;

        AddCentredLabel(h / 2, "WEIGHT DATA");
        int y = 2 * h;
        AddRadioButton(5, y, "POUNDS", load_.unit);
        y += h + h / 2;
        AddRadioButton(5, y, "KILOGRAMS", load_.unit);

        const struct {
            std::string label;
            int16_t* value;
            uint8_t digits;
        } entries[] = {
            {"PILOT:", &load_.pilot, 3},
            {"COPILOT:", &load_.copilot, 3},
            {"ROW 2:", &load_.row2, 3},
            {"ROW 3:", &load_.row3, 3},
            {"ROW 4:", &load_.row4, 3},
            {fuelLabel(fuelUnit_), &load_.fuel, 4},
            {"FWD BAG.:", &load_.forwardBaggage, 3},
            {"AFT BAG.:", &load_.aftBaggage, 3},
        };
        // The boxes stand in one column right of the widest label.
        int widest = 0;
        for (const auto& e : entries) widest = std::max(widest, kit::TextWidth(e.label));
        const int column = 5 + widest + kit::TextWidth("S");
        for (const auto& e : entries) {
            y += 2 * h;
            add<WeightField>(5, y, e.label, *e.value, e.digits, column);
        }

        const int bottomRow = ClientHeight() - 2 * h;
        // Enter on the focused "CALC" or "EXIT" presses it, so that the
        // calculator is used from the keyboard too; Enter in a field only
        // ends the edit.
        widgets::PushButton& calc = AddButton(kit::TextWidth("SS"), bottomRow, "CALC");
        calc.onActivate([this] { calculateNow(); });
        widgets::PushButton& exit =
            AddButton(ClientWidth() - kit::WideButtonWidth("EXIT"), bottomRow, "EXIT");
        exit.onActivate([this] { this->exit(); });
        onEscape([this] { this->exit(); });
        // "EXIT" keeps inside the window, as far from its right edge as
        // "CALC" is from the left one, where the font makes it wide.
        const int overshoot = exit.right - (ClientWidth() - 1 - calc.x);
        if (overshoot > 0) {
            const auto by = static_cast<int16_t>(overshoot);
            exit.x = static_cast<int16_t>(exit.x - by);
            exit.right = static_cast<int16_t>(exit.right - by);
            exit.focusRect.x1 = static_cast<int16_t>(exit.focusRect.x1 - by);
            exit.focusRect.x2 = static_cast<int16_t>(exit.focusRect.x2 - by);
        }
    }

    void open() {
        chart_.open();
        loadFigures_.open();
        Show();
        const kit::Rect r = WindowRect();
        kit::SetMouseLimits(r.x1, r.y1, r.x2, r.y2);
        chart_.redraw();
    }

    void calculateNow() {
        const Totals totals = calculate(figures_, load_, fuelUnit_);
        chart_.plot(totals);
        loadFigures_.show(figures_, totals, load_.unit == kKilograms);
        if (!totals.centreOfGravity) showNotice(totalWeightNotice(totals.weight));
    }

    // The dialog closes, and the chart goes with it.
    void exit() {
        Close();
        kit::FreeMouse();
    }

  private:
    AircraftFigures figures_;
    EnvelopeChart chart_;
    LoadFigures loadFigures_;
    Load load_;
    int fuelUnit_ = 1;
};

}  // namespace

void openCalculator() {
    if (openDialog != nullptr) openDialog->exit();
    const shell::ShellState& s = shell::shellState();
    // The record is read once: changes made to the aircraft meanwhile are
    // not seen.
    const datafiles::AircraftRecord record = datafiles::readAircraft(s.chosenAircraft);
    std::optional<std::string> notice;
    if (std::optional<std::string> missing = missingFigure(record)) {
        notice = missingFigureNotice(*missing);
    } else {
        notice = envelopeFault(chartLayout(kit::FontForScreen()), readFigures(record));
    }
    if (notice) {
        showNotice(*notice);
        kit::FreeMouse();
        return;
    }
    auto* dialog = new WeightDataDialog(readFigures(record));
    dialog->build();
    dialog->open();
}

bool calculatorOpen() {
    return openDialog != nullptr;
}

void pressCalc() {
    if (openDialog != nullptr) openDialog->calculateNow();
}

void pressExit() {
    if (openDialog != nullptr) openDialog->exit();
}

}  // namespace weightbalance
