#include "shell/MessageBoxes.h"

#include <algorithm>

#include "kit/Font.h"
#include "kit/Kit.h"
#include "shell/ShellState.h"

namespace shell {

kit::Frame* openMessageBox(std::string_view widthCaption, std::string_view line1,
                           std::string_view line2) {
    const ColourTable& c = colourTable();
    // The boxes draw in their own style; the caller's comes back after.
    kit::SavedDrawingState keep;
    selectScreenFont();
    const int maxX = kit::ScreenMaxX(), maxY = kit::ScreenMaxY();
    const int h = kit::FontHeight();
    kit::SetViewPort(kit::ScreenRect(), true);
    kit::SetBoxFaceColour(c.messageFaceColour);
    kit::SetColour(c.messageTextColour);
    const int width = kit::TextWidth(widthCaption);
    kit::Frame* box = kit::OpenDialogBox(maxX / 2 - width / 2, maxY / 2 - 2 * h, width, 4 * h);
    kit::SetTextJustify(kit::kJustifyCentre, kit::kJustifyTop);
    kit::WriteText(maxX / 2, maxY / 2 - h, line1);
    if (!line2.empty()) kit::WriteText(maxX / 2, maxY / 2, line2);
    return box;
}

void showDatabaseMissing() {
    kit::SavedDrawingState keep;
    kit::Frame* box = openMessageBox("SSAirport Database Not FoundSS", "Airport Database Not Found",
                                     "Please Check Your Setup");
    kit::SetBoxFaceColour(colourTable().panelFaceColour);
    kit::Delay(5000);
    kit::DropFrame(box);
}

bool askQuestion(const std::string& question) {
    const ColourTable& c = colourTable();
    selectScreenFont();
    kit::SetBoxFaceColour(c.questionFaceColour);
    kit::SetColour(c.messageTextColour);
    const int w = kit::TextWidth(question + "?");
    const bool yes = kit::AskYesNo(kit::ScreenMaxX() / 2 - w / 2, kit::ScreenMaxY() / 2, question);
    kit::SetBoxFaceColour(c.menuFaceColour);
    return yes;
}

void showResultBox(const ResultBox& box) {
    const ColourTable& c = colourTable();
    kit::SavedDrawingState keep;
    selectScreenFont();
    int h = kit::FontHeight();
    int count = 0;
    while (count < ResultBox::kMaxLines && !box.lines[count].empty()) ++count;
    auto line = [&](int i) { return box.lines[i].substr(0, ResultBox::kMaxLength); };
    int w = 0;
    for (int i = 0; i < std::min(count, 2); ++i) w = std::max(w, kit::TextWidth(line(i)));

    auto* window = new kit::KitWindow(0, 0, 10, 10);
    window->SetFont(kit::FontForScreen());
    window->SetTitle("MESSAGE");
    window->SetTitleBarColour(c.panelFaceColour);
    window->SetTitleTextColour(c.promptColour);
    window->SetBackgroundColour(c.messageFaceColour);
    window->SetFixed();
    int border = window->BorderWidth();
    int titleBar = window->TitleBarHeight() + 1;
    window->CentreWindow(w + w / 3 + 2 * border, (count + 2) * h + 2 * border + titleBar);
    window->Show();
    window->BeginClientDrawing();
    kit::SetColour(c.messageTextColour);
    kit::SetTextJustify(kit::kJustifyCentre, kit::kJustifyTop);
    for (int i = 0; i < count; ++i)
        kit::WriteText(window->ClientWidth() / 2, h / 2 + i * (3 * h / 2), line(i));
    window->EndClientDrawing();
    kit::Delay(box.displayMs);
    window->Close();
}

}  // namespace shell
