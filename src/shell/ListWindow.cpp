#include "shell/ListWindow.h"

#include <algorithm>
#include <string>

#include "kit/Font.h"
#include "kit/Kit.h"
#include "shell/ShellState.h"

namespace shell {

kit::Frame* openListWindow(const kit::Rect& r, uint8_t face, kit::ClickAction cancel,
                           kit::ClickAction escape) {
    kit::SetMouseLimits(r.x1, r.y1, r.x2, r.y2);
    kit::SetViewPort(kit::ScreenRect(), true);
    selectScreenFont();
    const int h = kit::FontHeight();
    kit::Frame* frame = kit::OpenFrame(r.x1, r.y1, r.x2, r.y2);
    kit::SetFrameMovable(frame, false);
    kit::SetBoxFaceColour(face);
    kit::BeginFrameDrawing(frame);
    kit::DrawShadowBox(0, 0, r.width() - 1, r.height() - 1);
    kit::EndFrameDrawing();
    kit::SetBoxFaceColour(colourTable().menuFaceColour);

    const int W = r.width() - 1, H = r.height() - 1;
    const int cancelWidth = kit::WideButtonWidth("CANCEL");
    kit::DrawLabelledButton(frame, W / 2 - cancelWidth / 2, H - 2 * h, cancelWidth / 2 + W / 2,
                            H - h / 2, (cancelWidth - kit::TextWidth("CANCEL")) / 2, 3, "CANCEL",
                            cancel);
    if (escape != nullptr)
        kit::DefineKeyClickArea(frame, nullptr, kit::MakeKeyCode(0, kit::kScanEsc), 1, escape);
    return frame;
}

widgets::OwnedPickList createShellPickList() {
    return widgets::CreatePickList(kit::FontForScreen());
}

namespace {

// Around its text a list box has its margins, its scroll bar and its lines.
int boxExtra(const widgets::PickList* list) {
    constexpr int kScrollBarAndLines = 12 + 2;
    return 2 * widgets::PickMenu(list).margin + kScrollBarAndLines;
}

// The room an entry's text needs beyond its pixels (where the list writes
// it in its row).
constexpr int kTextInset = 3;

// Between a list's box and the top of "CANCEL" under it.
constexpr int kListGap = 2;
constexpr int kHeadedListRows = 5;

// A list has at least two rows (one row is a drop-down), and as many as
// its scroll bar needs.
int leastRows() {
    return std::max(2, kit::OptionMenuLeastRows(kit::FontForScreen()));
}

}  // namespace

int listTextWidthToFill(const widgets::PickList* list, int W, int x, int gap, int least) {
    return std::max(least, W - gap - x - boxExtra(list));
}

widgets::PickList* showHeadedList(kit::Frame* frame, std::string_view heading,
                                  widgets::OwnedPickList owned) {
    selectScreenFont();
    const int h = kit::FontHeight();
    const int sWidth = kit::TextWidth("S");
    const int W = kit::FrameRect(frame).width() - 1;
    const int width = headedListTextWidth(owned.get());
    const int x =
        std::max(4, std::min(W / 2 - (34 * sWidth) / 2, W - 4 - width - boxExtra(owned.get())));
    widgets::SetPickWidth(owned.get(), width);
    // Five rows where they fit above "CANCEL"; in a window as low as CGA's
    // (67 pixels) as many as fit, and never fewer than a list has.
    const int H = kit::FrameRect(frame).height() - 1;
    const int pitch = kit::OptionRowPitch(kit::FontForScreen());
    const int room = cancelTop(H) - kListGap - 4 * h - 2;
    const int rows = std::clamp(room / pitch, leastRows(), kHeadedListRows);
    const uint32_t first = widgets::PickEntryCount(owned.get()) > 0 ? 1 : 0;
    widgets::PickList* list = widgets::AttachPickList(frame, std::move(owned));
    kit::BeginFrameDrawing(frame);
    kit::SetColour(colourTable().promptColour);
    kit::SetTextJustify(kit::kJustifyCentre, kit::kJustifyTop);
    kit::WriteText(W / 2, 2 * h, heading);
    kit::SetTextJustify(kit::kJustifyLeft, kit::kJustifyTop);
    kit::EndFrameDrawing();
    widgets::ShowPickList(frame, x, 4 * h, static_cast<int>(first), rows, list);
    widgets::DefinePickListKeys(frame, list);
    return list;
}

int headedListTextWidth(const widgets::PickList* list) {
    selectScreenFont();
    int width = 30 * kit::TextWidth("S");
    for (uint32_t i = 1; i <= widgets::PickEntryCount(list); ++i) {
        const widgets::PickEntry* e = widgets::PickEntryAt(list, static_cast<int>(i));
        width = std::max(width, kit::TextWidthIn(kit::FontForScreen(), e->text) + kTextInset);
    }
    return width;
}

kit::Rect headedListRect(const widgets::PickList* list) {
    const int maxX = kit::ScreenMaxX(), maxY = kit::ScreenMaxY();
    kit::Rect r{maxX / 4, maxY / 3, maxX - maxX / 4, maxY - maxY / 3};
    // Wider, alike left and right, where the entries need it (CGA), as far
    // as the screen goes.
    if (list != nullptr) {
        const int missing = headedListTextWidth(list) + boxExtra(list) + 8 - (r.width() - 1);
        if (missing > 0) {
            r.x1 = std::max(0, r.x1 - (missing + 1) / 2);
            r.x2 = std::min(maxX, r.x2 + missing / 2 + missing % 2);
        }
    }
    // Heading, the least list and "CANCEL" under it: the window grows
    // alike above and below where they need more than it has.
    selectScreenFont();
    const int h = kit::FontHeight();
    const int needed =
        4 * h + leastRows() * kit::OptionRowPitch(kit::FontForScreen()) + 2 + kListGap + 2 * h;
    const int missing = needed - (r.height() - 1);
    if (missing > 0) {
        r.y1 -= (missing + 1) / 2;
        r.y2 += missing / 2 + missing % 2;
    }
    return r;
}

int cancelTop(int H) {
    selectScreenFont();
    return H - 2 * kit::FontHeight();
}

namespace {

// Type-to-find: what has been typed into a list, and when.
struct TypedPrefix {
    widgets::PickList* list;
    std::string typed;
    uint32_t lastMs = 0;
};
constexpr uint16_t kTypedPrefixKey = 0x5E13;
// Keys typed further apart than this start a new text.
constexpr uint32_t kTypingPauseMs = 1000;

void typedPrefixGone(kit::Frame*, void* data) {
    delete static_cast<TypedPrefix*>(data);
}

bool startsWith(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The character a bound key types: its scan code read back.
char typedCharacter(uint16_t keyCode) {
    const int scan = keyCode & 0xFF;
    for (char c : kTypeToFindCharacters)
        if (kit::ScanCodeOfLetter(c) == scan) return c;
    return 0;
}

void keyTyped(kit::Frame* frame, kit::ClickArea* area) {
    auto* prefix = static_cast<TypedPrefix*>(kit::FindFrameData(frame, kTypedPrefixKey));
    const char c = typedCharacter(kit::ClickAreaKeyCode(area));
    if (prefix == nullptr || c == 0) return;
    const uint32_t now = kit::ClockMs();
    if (now - prefix->lastMs > kTypingPauseMs) prefix->typed.clear();
    prefix->lastMs = now;
    const std::string wanted = prefix->typed + c;
    widgets::PickList* list = prefix->list;
    const uint32_t count = widgets::PickEntryCount(list);
    for (uint32_t i = 1; i <= count; ++i) {
        if (!startsWith(widgets::PickEntryAt(list, static_cast<int>(i))->text, wanted)) continue;
        prefix->typed = wanted;
        // Found further down, the entry comes to the top row, with what
        // follows it under it.
        const uint32_t rows = widgets::PickMenu(list).visibleRows;
        if (i >= widgets::PickTopRow(list) + rows)
            widgets::HighlightPickEntry(list, std::min(count, i + rows - 1));
        widgets::HighlightPickEntry(list, i);
        return;
    }
    // Nothing starts so: the choice stays, and so does what was typed.
}

}  // namespace

void defineTypeToFind(kit::Frame* frame, widgets::PickList* list) {
    kit::AttachFrameData(frame, kTypedPrefixKey, new TypedPrefix{list, {}, 0}, typedPrefixGone);
    for (char c : kTypeToFindCharacters) {
        const int scan = kit::ScanCodeOfLetter(c);
        const bool letter = c >= 'A' && c <= 'Z';
        // A letter in either case; a digit without shift.
        for (int shift :
             {0, int{kit::kLeftShift}, int{kit::kRightShift}, kit::kLeftShift | kit::kRightShift}) {
            if (shift != 0 && !letter) break;
            kit::DefineKeyClickArea(frame, nullptr, kit::MakeKeyCode(shift, scan), 0, keyTyped);
        }
    }
}

}  // namespace shell
