#include <algorithm>
#include <vector>

#include "navigate/screens/ScreenState.h"
#include "widgets/Dialog.h"
#include "widgets/PushButton.h"
#include "widgets/TextField.h"

namespace navigate::screens {
namespace {

// ---- A one-line question: a dialog with a text field, OK and CANCEL. ----

struct Answer {
    std::string text;
    bool done = false;
    bool accepted = false;
};

class QuestionDialog : public widgets::Dialog {
  public:
    QuestionDialog(const std::string& question, Answer& answer, int maxLength)
        : Dialog(0, 0, 100, 100), answer_(answer) {
        const kit::BitmapFont* font = DialogFont();
        const int h = kit::FontHeightOf(font);
        kit::SelectFont(font);
        // As wide as the question and the field, within the screen; a field
        // too long for the screen takes fewer characters.
        int widest = kit::ScreenMaxX() - 2 * h;
        int fieldWidth = kit::TextWidth(std::string(maxLength, 'M')) + 4 * h;
        int width = std::min(widest, std::max({36 * kit::TextWidth("0"),
                                               kit::TextWidth(question) + 4 * h, fieldWidth}));
        while (maxLength > 8 && kit::TextWidth(std::string(maxLength, 'M')) + 4 * h > width)
            --maxLength;
        std::vector<std::string> lines = wrapped(question, width - 4 * h);
        int rows = static_cast<int>(lines.size());
        SetTitle("NAVIGATE");
        CentreWindow(width, (rows + 7) * h + TitleBarHeight());
        SetBackgroundColour(kit::kLightGrey);
        SetPaintProc(kit::StandardPaint);
        for (int i = 0; i < rows; ++i) AddLabel(h, h / 2 + i * h, lines[i]);
        widgets::TextField& field = add<widgets::TextField>(h, h + rows * h, "", answer.text,
                                                            static_cast<uint8_t>(maxLength));
        field.startsChosen = true;  // what the pilot types replaces the value shown
        const auto accept = [this] { finish(true); };
        const auto cancel = [this] { finish(false); };
        field.onActivate(accept);
        int buttonY = 3 * h + rows * h + h / 2;
        // Tab and Shift+Tab only move the focus: Enter or a click on a
        // button answers.
        AddButton(h, buttonY, "OK").onActivate(accept);
        AddButton(ClientWidth() - h - kit::TextWidth("SSCANCELSS"), buttonY, "CANCEL")
            .onActivate(cancel);
        onEscape(cancel);
    }

  private:
    void finish(bool accepted) {
        answer_.accepted = accepted;
        answer_.done = true;
        Close();
    }
    Answer& answer_;
};

}  // namespace

// Asks for a line of text; nothing when cancelled. Enter takes the text,
// Esc cancels, Ctrl+Del empties the field.
std::optional<std::string> askText(const std::string& question, const std::string& initial,
                                   int maxLength) {
    Answer answer;
    answer.text = initial;
    (new QuestionDialog(question, answer, maxLength))->Show();
    while (!answer.done) kit::DispatchStep();
    kit::FreeMouse();
    kit::SetViewPort(kit::ScreenRect(), true);
    if (!answer.accepted) return std::nullopt;
    return answer.text;
}

}  // namespace navigate::screens
