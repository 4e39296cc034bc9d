// The YES/NO question box.

#include "kit/AskYesNo.h"

#include <string>

#include "kit/ButtonRow.h"
#include "kit/ClickArea.h"
#include "kit/Events.h"
#include "kit/Font.h"
#include "kit/Frame.h"
#include "kit/FrameDataKeys.h"
#include "kit/Keys.h"
#include "kit/ModalCover.h"
#include "kit/Screen.h"

namespace kit {

namespace {

// The answer lives on the box frame (kAskYesNoAnswerKey), so that
// questions may nest.
enum Answer { kNoAnswer = 0, kYes = 1, kNo = 2 };

void setAnswer(Frame* frame, int answer) {
    if (int* a = static_cast<int*>(FindFrameData(frame, kAskYesNoAnswerKey))) *a = answer;
}

void yesClicked(Frame* frame, ClickArea* area) {
    if (TrackButtonPress(frame, area)) setAnswer(frame, kYes);
}
void noClicked(Frame* frame, ClickArea* area) {
    if (TrackButtonPress(frame, area)) setAnswer(frame, kNo);
}
void yesKey(Frame* frame, ClickArea*) {
    setAnswer(frame, kYes);
}
void noKey(Frame* frame, ClickArea*) {
    setAnswer(frame, kNo);
}
void outsideClick(Frame*, ClickArea*) {
    OutsideClickBeep();
}

}  // namespace

bool AskYesNo(int x, int y, std::string_view question) {
    std::string text = std::string(question) + "?";
    Rect limits = MouseLimits();
    // The question writes in its own style, in the caller's font and colour.
    SavedDrawingState keep;
    SetViewPort(ScreenRect(), true);

    int h = FontHeight();
    int margin = TextWidth("SS");
    int buttonWidth = WideButtonWidth("YES");
    int buttonHeight = h + h / 2 + 4;
    int textWidth = TextWidth(text);
    int inner = std::max(textWidth, 2 * buttonWidth + margin);
    int shadow = ShadowWidth();
    int width = inner + 2 * margin + shadow;
    int height = h + h + h / 2 + buttonHeight + h + shadow;

    Frame* cover = OpenModalCover(outsideClick);
    Frame* box = OpenDialogBox(x - margin, y - h, width, height);
    SetFrameMovable(box, false);
    SetFrameParent(cover, box);
    int answer = kNoAnswer;
    AttachFrameData(box, kAskYesNoAnswerKey, &answer, EmptyTermination);
    Rect r = FrameRect(box);

    // The question where asked, unless the box had to move onto the screen.
    int tx = x + (r.x1 - (x - margin));
    int ty = y + (r.y1 - (y - h));
    SetTextJustify(kJustifyLeft, kJustifyTop);
    WriteText(tx, ty, text);

    // YES and NO, both as wide as YES with two "S" each side: YES a third
    // of the room they leave in from the face's left edge, NO as far in
    // from its right edge.
    int faceWidth = width - shadow;
    int gap = (faceWidth - 2 * buttonWidth) / 3;
    const RowButton buttons[] = {{"YES", yesClicked}, {"NO", noClicked}};
    const int widths[] = {buttonWidth, buttonWidth};
    ButtonRowLayout row;
    row.lead = gap;
    row.gap = faceWidth - 2 * gap - 2 * buttonWidth;
    row.y = ty - r.y1 + h + h / 2;
    row.height = buttonHeight;
    row.captionY = (buttonHeight - h) / 2;
    DrawButtonRow(box, buttons, row, widths);
    DefineKeyClickArea(box, nullptr, MakeKeyCode(0, ScanCodeOfLetter('Y')), 0, yesKey);
    DefineKeyClickArea(box, nullptr, MakeKeyCode(kLeftShift, ScanCodeOfLetter('Y')), 0, yesKey);
    DefineKeyClickArea(box, nullptr, MakeKeyCode(0, ScanCodeOfLetter('N')), 0, noKey);
    DefineKeyClickArea(box, nullptr, MakeKeyCode(kLeftShift, ScanCodeOfLetter('N')), 0, noKey);
    DefineKeyClickArea(box, nullptr, MakeKeyCode(0, kScanEsc), 0, noKey);
    SetMouseLimits(r.x1, r.y1, r.x2 - shadow, r.y2 - shadow);

    while (answer == kNoAnswer && FrameIsOpen(box)) DispatchStep();
    WaitForRelease();

    if (FrameIsOpen(box)) DropFrame(box);
    if (FrameIsOpen(cover)) DropFrame(cover);
    SetMouseLimits(limits.x1, limits.y1, limits.x2, limits.y2);
    return answer == kYes;
}

}  // namespace kit
