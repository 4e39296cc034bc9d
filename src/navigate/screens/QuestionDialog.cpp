#include <algorithm>
#include <vector>

#include "navigate/screens/AnswerDialog.h"
#include "navigate/screens/ScreenState.h"
#include "widgets/Dialog.h"
#include "widgets/TextField.h"

namespace navigate::screens {
namespace {

// ---- A one-line question: a dialog with a text field, OK and CANCEL. ----

struct Answer : Outcome {
    std::string text;
};

class QuestionDialog : public AnswerDialog {
  public:
    QuestionDialog(const std::string& question, Answer& reply, int maxLength)
        : AnswerDialog(reply) {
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
        widgets::TextField& field = add<widgets::TextField>(h, h + rows * h, "", reply.text,
                                                            static_cast<uint8_t>(maxLength));
        field.startsChosen = true;  // what the pilot types replaces the value shown
        field.onActivate([this] { answer(true); });
        addAnswerButtons(h, 3 * h + rows * h + h / 2);
    }
};

}  // namespace

// Asks for a line of text; nothing when cancelled. Enter takes the text,
// Esc cancels, Ctrl+Del empties the field.
std::optional<std::string> askText(const std::string& question, const std::string& initial,
                                   int maxLength) {
    Answer answer;
    answer.text = initial;
    if (!waitForAnswer(new QuestionDialog(question, answer, maxLength), answer))
        return std::nullopt;
    return answer.text;
}

}  // namespace navigate::screens
