#include "shell/KeyboardFocus.h"

#include "kit/Kit.h"
#include "shell/PopupMenu.h"

namespace shell {

namespace {

constexpr int kExit = 7;
constexpr int kSpaceScan = 57;

bool inUse = false;

// The main screen's buttons: 1 to 6 the main buttons, 7 EXIT.
struct MainButton {
    kit::Frame* frame = nullptr;
    kit::ClickArea* button = nullptr;
};
MainButton mainButtons[kExit + 1];

int focusedMainButton() {
    for (int i = 1; i <= kExit; ++i)
        if (kit::ButtonHasFocus(mainButtons[i].button)) return i;
    return 0;
}

// Where a key moves the focus from button i: the upper row 1 2 3 over the
// lower 4 5 6, EXIT right of and below OPTIONS.
int stepFrom(int i, int scan, int shift) {
    switch (scan) {
        case kit::kScanLeft:
            return i == kExit ? 6 : (i == 1 || i == 4) ? i : i - 1;
        case kit::kScanRight:
            return i == 6 ? kExit : (i == 3 || i == kExit) ? i : i + 1;
        case kit::kScanUp:
            return i == kExit ? 6 : i > 3 ? i - 3 : i;
        case kit::kScanDown:
            return i == 6 ? kExit : i <= 3 ? i + 3 : i;
        case kit::kScanTab:
            return shift ? (i == 1 ? kExit : i - 1) : (i == kExit ? 1 : i + 1);
        default:
            return i;
    }
}

void mainScreenKey(kit::Frame*, kit::ClickArea* key) {
    inUse = true;
    const uint16_t code = kit::ClickAreaKeyCode(key);
    const int scan = code & 0xFF, shift = code >> 8;
    const int from = focusedMainButton();
    const int at = from == 0 ? 1 : from;  // the first key starts on NAVIGATE
    const int to = stepFrom(at, scan, shift);
    if (from != to) {
        if (from != 0) kit::SetButtonFocus(mainButtons[from].button, false);
        kit::SetButtonFocus(mainButtons[to].button, true);
    }
    if (scan == kit::kScanEnter || scan == kSpaceScan)
        kit::PressButtonByKey(mainButtons[to].frame, mainButtons[to].button, scan);
}

// The menu's entry that has the focus, or -1.
int focusedEntry(const PopupMenu& menu) {
    for (int i = 0; i < menu.EntryCount(); ++i)
        if (kit::ButtonHasFocus(menu.EntryButton(i))) return i;
    return -1;
}

int firstEntry(const PopupMenu& menu) {
    for (int i = 0; i < menu.EntryCount(); ++i)
        if (menu.EntryButton(i)) return i;
    return -1;
}

void menuKey(kit::Frame* frame, kit::ClickArea* key) {
    inUse = true;
    PopupMenu* menu = popupMenuOfFrame(frame);
    if (menu == nullptr || firstEntry(*menu) < 0) return;
    const uint16_t code = kit::ClickAreaKeyCode(key);
    const int scan = code & 0xFF, shift = code >> 8;
    const int n = menu->EntryCount();
    if (scan == kit::kScanEsc) {
        // As the closing entry does, shown pressed while Esc is held.
        kit::PressButtonByKey(frame, menu->EntryButton(n - 1), scan);
        return;
    }
    const int from = focusedEntry(*menu);
    int to = from < 0 ? firstEntry(*menu) : from;
    const int step = scan == kit::kScanUp || (scan == kit::kScanTab && shift) ? -1
                     : scan == kit::kScanDown || scan == kit::kScanTab        ? 1
                                                                              : 0;
    // Round the column; a place left empty (the navaid selection list's
    // FINISHED) is passed over.
    if (step != 0) do {
            to = (to + step + n) % n;
        } while (menu->EntryButton(to) == nullptr);
    if (from != to) {
        if (from >= 0) kit::SetButtonFocus(menu->EntryButton(from), false);
        kit::SetButtonFocus(menu->EntryButton(to), true);
    }
    if (scan == kit::kScanEnter || scan == kSpaceScan)
        kit::PressButtonByKey(frame, menu->EntryButton(to), scan);
}

// The keys a focus moves with or presses, as key codes.
constexpr int kPlain = 0;
struct KeySpec {
    int shift, scan;
};
constexpr KeySpec kFocusKeys[] = {
    {kPlain, kit::kScanLeft},          {kPlain, kit::kScanRight}, {kPlain, kit::kScanUp},
    {kPlain, kit::kScanDown},          {kPlain, kit::kScanTab},   {kit::kLeftShift, kit::kScanTab},
    {kit::kRightShift, kit::kScanTab}, {kPlain, kit::kScanEnter}, {kPlain, kSpaceScan},
};

}  // namespace

void bindMainScreenKeys(kit::Frame* frame, kit::ClickArea* button, int index) {
    if (index < 1 || index > kExit) return;
    mainButtons[index] = {frame, button};
    for (const KeySpec& k : kFocusKeys)
        kit::DefineKeyClickArea(frame, nullptr, kit::MakeKeyCode(k.shift, k.scan), 0,
                                mainScreenKey);
}

void bindMenuKeys(PopupMenu& menu) {
    kit::Frame* frame = menu.GetFrame();
    for (const KeySpec& k : kFocusKeys)
        if (k.scan != kit::kScanLeft && k.scan != kit::kScanRight)
            kit::DefineKeyClickArea(frame, nullptr, kit::MakeKeyCode(k.shift, k.scan), 0, menuKey);
    kit::DefineKeyClickArea(frame, nullptr, kit::MakeKeyCode(kPlain, kit::kScanEsc), 0, menuKey);
    const int first = firstEntry(menu);
    if (inUse && first >= 0) kit::SetButtonFocus(menu.EntryButton(first), true);
}

bool keyboardInUse() {
    return inUse;
}

int mainScreenFocus() {
    return focusedMainButton();
}

}  // namespace shell
