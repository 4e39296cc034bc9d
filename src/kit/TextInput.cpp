// Text input areas: one line of editable text with an edit cursor.

#include "kit/TextInput.h"

#include <algorithm>

#include "kit/BitmapFont.h"
#include "kit/Font.h"
#include "kit/Frame.h"
#include "kit/Keys.h"
#include "kit/KitState.h"
#include "kit/Life.h"
#include "kit/Screen.h"

namespace kit {

namespace {

TextInputState& inputOf(ClickArea* area) {
    if (!area || area->kind != AreaKind::TextInput || !area->input)
        KitFatalError(kErrorBadArea, "Not a text input area");
    return *area->input;
}

std::string& textOf(TextInputState& in) {
    return in.options.text ? *in.options.text : in.ownText;
}

void cutToMax(TextInputState& in) {
    std::string& t = textOf(in);
    if (static_cast<int>(t.size()) > in.options.maxLength) t.resize(in.options.maxLength);
}

// The x offset of the cursor behind `chars` characters.
int cursorOffset(TextInputState& in, int chars) {
    SavedDrawingState keep;
    SetProportional(in.options.proportional);
    return TextWidthIn(in.options.font, std::string_view(textOf(in)).substr(0, chars));
}

}  // namespace

void drawTextInput(ClickArea* area) {
    KitState& s = state();
    if (!area || area->removed || !FrameIsOpen(area->frame)) return;
    TextInputState& in = inputOf(area);
    cutToMax(in);
    // The area draws in its own font and colours.
    SavedDrawingState saved;
    BeginAreaDrawing(area->frame, area->rect.x1, area->rect.y1, area->rect.x2, area->rect.y2);
    Rect screen = ClickAreaScreenRect(area).intersection(area->frame->rect);
    fillScreenRect(screen, in.background);
    SelectFont(in.options.font);
    SetProportional(in.options.proportional);
    const BitmapFont* f = CurrentFont();
    std::string& text = textOf(in);
    // The text is not listed among the frame's texts: the dump shows it as
    // the field's own.
    auto savedTexts = area->frame->texts;
    SetColour(in.options.textColour);
    SetTextJustify(kJustifyLeft, kJustifyTop);
    int top = std::max(0, (area->rect.height() - f->height) / 2);
    const bool chosen = s.edited == area && s.chosen && !text.empty();
    if (chosen) {
        // A chosen text stands inverted: the background's colour on the text's.
        FillSolidRect(0, top, TextWidth(text) + 1, top + f->height - 1, in.options.textColour);
        SetColour(in.background);
    }
    WriteText(1, top, text);
    area->frame->texts = std::move(savedTexts);
    if (s.edited == area && !chosen) {
        int cx = 1 + cursorOffset(in, s.cursor);
        if (s.overwrite) {
            int cw = s.cursor < static_cast<int>(text.size()) ? CharWidth(text[s.cursor])
                                                              : CharWidth(' ');
            FillSolidRect(cx, top + f->height - 1, cx + std::max(1, cw - 1), top + f->height - 1,
                          in.options.textColour);
        } else {
            FillSolidRect(cx - 1, top, cx - 1, top + f->height - 1, in.options.textColour);
        }
    }
    EndFrameDrawing();
}

ClickArea* DefineTextInputArea(Frame* frame, int x1, int y1, int x2, int y2,
                               const TextInputOptions& options) {
    ClickArea* a = newArea(frame, AreaKind::TextInput, {x1, y1, x2, y2});
    a->input = std::make_unique<TextInputState>();
    TextInputState& in = *a->input;
    in.options = options;
    if (!in.options.font) in.options.font = CurrentFont();
    in.options.maxLength = std::clamp(in.options.maxLength, 0, 255);
    if (options.background >= 0) {
        in.background = options.background & 0x0F;
    } else {
        const KitState& s = state();
        int sx = std::clamp(frame->rect.x1 + a->rect.x1, 0, s.width - 1);
        int sy = std::clamp(frame->rect.y1 + a->rect.y1, 0, s.height - 1);
        in.background = s.pixels[static_cast<size_t>(sy) * s.width + sx];
    }
    cutToMax(in);
    const LifeWatch frameOpen = WatchFrame(frame);
    if (in.options.callbacks.beginEdit) in.options.callbacks.beginEdit(frame, a);
    if (frameOpen.Alive() && !a->removed && in.options.callbacks.endEdit)
        in.options.callbacks.endEdit(frame, a);
    drawTextInput(a);
    return a;
}

void EndTextEditing() {
    KitState& s = state();
    ClickArea* a = s.edited;
    if (!a) return;
    s.edited = nullptr;
    s.chosen = false;
    if (a->removed || !FrameIsOpen(a->frame)) return;
    drawTextInput(a);  // without the cursor
    TextInputState& in = inputOf(a);
    if (in.options.callbacks.endEdit && in.options.callbacks.endEdit(a->frame, a)) drawTextInput(a);
}

void PlaceEditCursor(ClickArea* area, int position) {
    KitState& s = state();
    TextInputState& in = inputOf(area);
    if (area->removed || !FrameIsOpen(area->frame)) return;
    if (s.edited != area) {
        EndTextEditing();
        if (area->removed || !FrameIsOpen(area->frame)) return;
        if (in.options.callbacks.beginEdit) in.options.callbacks.beginEdit(area->frame, area);
        if (area->removed || !FrameIsOpen(area->frame)) return;
        cutToMax(in);
        s.edited = area;
        s.overwrite = false;
        s.chosen = in.options.startsChosen && !textOf(in).empty();
    }
    if (position < 1) position = 1;
    s.cursor = std::clamp(position, 0, static_cast<int>(textOf(in).size()));
    drawTextInput(area);
}

ClickArea* EditedTextArea() {
    return state().edited;
}
int EditCursorPosition() {
    return state().cursor;
}
bool EditTextChosen() {
    const KitState& s = state();
    return s.edited && s.chosen && !textOf(*s.edited->input).empty();
}

void RedrawTextInput(ClickArea* area) {
    KitState& s = state();
    TextInputState& in = inputOf(area);
    cutToMax(in);
    if (s.edited == area) s.cursor = std::min(s.cursor, static_cast<int>(textOf(in).size()));
    drawTextInput(area);
}

std::string& TextInputText(ClickArea* area) {
    return textOf(inputOf(area));
}

void forgetEditingOn(Frame* frame) {
    KitState& s = state();
    if (s.edited && s.edited->frame == frame) s.edited = nullptr;
}

void textInputClick(ClickArea* area, int screenX) {
    KitState& s = state();
    Frame* frame = area->frame;
    const LifeWatch frameOpen = WatchFrame(frame);
    TextInputState& in = inputOf(area);
    // The click ends the editing in progress, this area's own included, so
    // that the caller has the text before it acts on the click.
    EndTextEditing();
    if (!frameOpen.Alive() || area->removed) return;
    // The cursor goes to the character boundary nearest the click.
    std::string& text = textOf(in);
    int x = screenX - (frame->rect.x1 + area->rect.x1 + 1);
    int best = 0;
    for (int i = 0; i <= static_cast<int>(text.size()); ++i) {
        int off = cursorOffset(in, i);
        if (std::abs(off - x) < std::abs(cursorOffset(in, best) - x)) best = i;
    }
    if (in.options.callbacks.beginEdit) in.options.callbacks.beginEdit(frame, area);
    if (!frameOpen.Alive() || area->removed) return;
    cutToMax(in);
    s.edited = area;
    s.overwrite = false;
    s.chosen = false;  // a click places the cursor
    s.cursor = std::min(best, static_cast<int>(textOf(in).size()));
    drawTextInput(area);
    if (in.options.callbacks.clicked) in.options.callbacks.clicked(frame, area);
}

bool textInputKey(const Event& e) {
    KitState& s = state();
    ClickArea* a = s.edited;
    if (!a || a->removed || a->frame != TopFrame()) return false;
    TextInputState& in = inputOf(a);
    std::string& text = textOf(in);
    int len = static_cast<int>(text.size());
    int shift = e.shift & 0x0F;
    bool plain = (shift & (kCtrl | kAlt)) == 0;
    unsigned char c = static_cast<unsigned char>(e.ch);
    if (plain && c >= 32 && c != 127) {
        if (in.options.callbacks.accepts &&
            !in.options.callbacks.accepts(a->frame, a, static_cast<char>(c)))
            return true;
        if (s.chosen) {  // the first character typed replaces a chosen text
            text.clear();
            s.cursor = len = 0;
            s.chosen = false;
        }
        if (s.overwrite && s.cursor < len) {
            text[s.cursor++] = static_cast<char>(c);
        } else if (len < in.options.maxLength) {
            text.insert(text.begin() + s.cursor, static_cast<char>(c));
            ++s.cursor;
        }
        drawTextInput(a);
        return true;
    }
    if (!plain) return false;
    if (s.chosen && (e.scan == kScanBackspace || e.scan == kScanDel)) {
        text.clear();
        s.cursor = 0;
        s.chosen = false;
        drawTextInput(a);
        return true;
    }
    const bool wasChosen = s.chosen;
    s.chosen = false;  // any other editing key keeps the text and drops the choice
    switch (e.scan) {
        case kScanBackspace:
            if (s.cursor > 0) text.erase(--s.cursor, 1);
            break;
        case kScanDel:
            if (s.cursor < len) text.erase(s.cursor, 1);
            break;
        case kScanLeft:
            s.cursor = std::max(0, s.cursor - 1);
            break;
        case kScanRight:
            s.cursor = std::min(len, s.cursor + 1);
            break;
        case kScanHome:
            s.cursor = 0;
            break;
        case kScanEnd:
            s.cursor = len;
            break;
        case kScanIns:
            s.overwrite = !s.overwrite;
            break;
        default:
            s.chosen = wasChosen;
            return false;
    }
    drawTextInput(a);
    return true;
}

}  // namespace kit
