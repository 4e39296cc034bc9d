/*
 * Asks for the load in a dialog and turns the answer into one line of text. askLoad fills an
 * Entries from the plan, LoadDialog edits its strings, and askLoad reads them back once the wait
 * ends with OK. The labels, names, weights and entries are parallel arrays in one order with the
 * fuel last, so a change to one must be made in all.
 */
#include "navigate/screens/LoadDialog.h"

#include <algorithm>
#include <array>

#include "kit/Kit.h"
#include "navigate/core/NavLog.h"
#include "navigate/core/TextFormat.h"
#include "navigate/screens/AnswerDialog.h"
#include "widgets/ColumnField.h"
#include "widgets/Dialog.h"
#include "widgets/TextField.h"

namespace navigate {
namespace {

constexpr int kFields = 8;  // seven stations and the fuel

struct Entries : screens::Outcome {
    std::array<std::string, kFields> text;
};

// A field whose box stands in the column of all the boxes.
using LoadField = widgets::ColumnField<widgets::TextField>;

class LoadDialog : public screens::AnswerDialog {
  public:
    LoadDialog(Entries& entries, const std::array<std::string, kFields>& labels,
               const kit::BitmapFont* font)
        : AnswerDialog(entries) {
        // The screen's font, so that the fields fit a CGA screen too.
        KitWindow::SetFont(font);
        SetFont(font);
        const int h = kit::FontHeightOf(font);
        kit::SelectFont(font);
        const char* hint = "POUNDS, OR KG AFTER THE FIGURE";
        int widest = 0;
        for (const std::string& l : labels) widest = std::max(widest, kit::TextWidth(l));
        const int column = h + widest + kit::TextWidth("S");
        // Wide enough for the most demanding of three rows: the fields, the hint and the two
        // buttons.
        const int width =
            std::max({column + kit::TextWidth("MMMMMMM") + 2 * h, kit::TextWidth(hint) + 3 * h + 8,
                      kit::WideButtonWidth("OK") + kit::WideButtonWidth("CANCEL") + 3 * h});
        const int rowH = h + h / 2 + 2;
        SetTitle("LOAD");
        // The height must match the positions below. With a font height of 8 a row takes 14 and
        // the inside 152: fields start at 16, end at 128, and the buttons stand at 132.
        CentreWindow(width, h / 2 + h + kFields * rowH + 3 * h + h / 2 + TitleBarHeight());
        SetBackgroundColour(kit::kLightGrey);
        SetPaintProc(kit::StandardPaint);
        AddLabel(h, h / 2, hint);
        int y = h / 2 + h + h / 2;
        for (int i = 0; i < kFields; ++i, y += rowH)
            add<LoadField>(h, y, labels[i], entries.text[i], 6, column).onActivate([this] {
                answer(true);
            });
        addAnswerButtons(h, y + h / 2);
    }
};

}  // namespace

std::optional<std::string> askLoad(const Plan& plan, int fuelUnit) {
    const StationLoad& l = plan.load.load;
    const int pounds[kFields - 1] = {l.pilot, l.copilot,        l.row2,      l.row3,
                                     l.row4,  l.forwardBaggage, l.aftBaggage};
    const char* names[kFields] = {"pilot", "copilot", "row2", "row3", "row4", "fwd", "aft", "fuel"};
    const std::array<std::string, kFields> labels = {
        "PILOT:", "COPILOT:",  "ROW 2:",    "ROW 3:",
        "ROW 4:", "FWD BAG.:", "AFT BAG.:", std::string("FUEL (") + fuelUnitText(fuelUnit) + "):"};
    Entries entries;
    // A station at zero is shown as an empty field, which reads back as 0.
    for (int i = 0; i < kFields - 1; ++i)
        if (pounds[i] != 0) entries.text[i] = std::to_string(pounds[i]);
    if (plan.load.rampFuel) entries.text[kFields - 1] = textf("%g", *plan.load.rampFuel);
    if (!screens::waitForAnswer(new LoadDialog(entries, labels, kit::CurrentFont()), entries))
        return std::nullopt;
    // The fields as --load words; an empty station weighs nothing, an
    // empty fuel is full tanks.
    std::string text;
    for (int i = 0; i < kFields; ++i) {
        std::string t = entries.text[i];
        // With nothing but blanks the search returns npos, and erase then empties the whole
        // string.
        t.erase(0, t.find_first_not_of(' '));
        if (t.empty()) t = i == kFields - 1 ? "" : "0";
        // Only the fuel can still be empty here, and its word is dropped. With just 180 for the
        // pilot the text starts "pilot=180,copilot=0" and ends "aft=0". Other text, such as
        // "77kg", goes on as typed.
        if (t.empty()) continue;
        text += (text.empty() ? "" : ",") + std::string(names[i]) + "=" + t;
    }
    return text;
}

}  // namespace navigate
