#include "textkit/Form.h"

#include <algorithm>
#include <utility>

#include "textkit/KeyCode.h"

namespace textkit {

StringField::StringField(int column, int row, int visibleWidth, int maxLength, std::string label)
    : column_(column),
      row_(row),
      visibleWidth_(visibleWidth),
      maxLength_(static_cast<size_t>(maxLength)),
      label_(std::move(label)) {
    if (visibleWidth < 1 || maxLength < 1 || column < 1 || column + visibleWidth - 1 > kColumns ||
        row < 1 || row > kRows)
        kitFatalError(kKitBadItem, "string field outside the screen");
}

void StringField::setText(std::string_view text) {
    text_ = std::string(text.substr(0, maxLength_));
    cursor_ = text_.size();
    scroll_ = 0;
    keepCursorVisible();
}

void StringField::keepCursorVisible() {
    // The cursor may stand one place behind the last character.
    size_t width = static_cast<size_t>(visibleWidth_);
    if (cursor_ < scroll_) scroll_ = cursor_;
    if (cursor_ >= scroll_ + width) scroll_ = cursor_ - width + 1;
}

bool StringField::editKey(int key) {
    switch (key) {
        case key::kLeft:
            if (cursor_ > 0) --cursor_;
            break;
        case key::kRight:
            if (cursor_ < text_.size()) ++cursor_;
            break;
        case key::kHome:
            cursor_ = 0;
            break;
        case key::kEnd:
            cursor_ = text_.size();
            break;
        case key::kIns:
            insert_ = !insert_;
            break;
        case key::kBackspace:
            if (cursor_ > 0) text_.erase(--cursor_, 1);
            break;
        case key::kDel:
            if (cursor_ < text_.size()) text_.erase(cursor_, 1);
            break;
        case key::kCtrlDel:
            text_.clear();
            cursor_ = 0;
            break;
        default:
            if (key < 32 || key > 255 || key == 127) return false;
            if (!insert_ && cursor_ < text_.size()) {
                text_[cursor_++] = static_cast<char>(key);
            } else if (text_.size() < maxLength_) {
                text_.insert(cursor_++, 1, static_cast<char>(key));
            }
            break;
    }
    keepCursorVisible();
    return true;
}

void StringField::placeCursorAt(int column) {
    size_t pos = scroll_ + static_cast<size_t>(std::max(0, column - column_));
    cursor_ = std::min(pos, text_.size());
    keepCursorVisible();
}

void StringField::draw(Screen& screen, const FormColours& colours, bool active) {
    int labelColumn = column_ - static_cast<int>(label_.size()) - 1;
    if (!label_.empty()) {
        if (labelAttribute_ < 0) labelAttribute_ = screen.cell(labelColumn, row_).attribute;
        screen.writeAt(labelColumn, row_, static_cast<uint8_t>(labelAttribute_), label_);
    }
    uint8_t attr = active ? colours.activeField : colours.field;
    for (int i = 0; i < visibleWidth_; ++i) {
        size_t pos = scroll_ + static_cast<size_t>(i);
        uint8_t c = pos < text_.size() ? static_cast<uint8_t>(text_[pos]) : ' ';
        screen.put(column_ + i, row_, c, attr);
    }
}

void Form::addControlKeys() {
    items_.emplace_back(ControlKeys{});
    controlKeys_ = true;
}

StringField& Form::addStringField(int column, int row, int visibleWidth, int maxLength,
                                  std::string label) {
    items_.emplace_back(StringField(column, row, visibleWidth, maxLength, std::move(label)));
    return std::get<StringField>(items_.back());
}

void Form::addButton(int column, int row, std::string_view caption, int result, int hotKey) {
    Button b{column, row, {}, -1, result, hotKey};
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '~') {
            if (b.hotIndex < 0) b.hotIndex = static_cast<int>(b.text.size());
            continue;
        }
        b.text += caption[i];
    }
    if (b.text.empty() || column < 1 || row < 1 || row > kRows ||
        column + static_cast<int>(b.text.size()) - 1 > kColumns)
        kitFatalError(kKitBadItem, "button outside the screen");
    items_.emplace_back(std::move(b));
}

void Form::addHotKey(int key, int result) {
    items_.emplace_back(HotKey{key, result});
}

void Form::dispose() {
    items_.clear();
    controlKeys_ = false;
    focus_ = 0;
    pressed_ = -1;
}

bool Form::focusable(size_t index) const {
    return std::holds_alternative<StringField>(items_[index]) ||
           std::holds_alternative<Button>(items_[index]);
}

void Form::moveFocus(int step) {
    size_t n = items_.size();
    for (size_t tried = 0; tried < n; ++tried) {
        focus_ = (focus_ + (step > 0 ? 1 : n - 1)) % n;
        if (focusable(focus_)) return;
    }
}

void Form::drawButton(const Button& b, bool active) {
    Screen& screen = kit_.screen();
    uint8_t attr = active ? colours_.activeButton : colours_.button;
    uint8_t hot = active ? colours_.activeButtonHotLetter : colours_.buttonHotLetter;
    for (size_t i = 0; i < b.text.size(); ++i)
        screen.put(b.column + static_cast<int>(i), b.row, static_cast<uint8_t>(b.text[i]),
                   static_cast<int>(i) == b.hotIndex ? hot : attr);
    // A person reads the caption without the blanks around it.
    size_t first = b.text.find_first_not_of(' ');
    size_t last = b.text.find_last_not_of(' ');
    screen.addButtonSpot(
        {b.column, b.row, static_cast<int>(b.text.size()), b.text.substr(first, last - first + 1)});
}

void Form::draw() {
    for (size_t i = 0; i < items_.size(); ++i) {
        bool active = i == focus_;
        if (auto* f = std::get_if<StringField>(&items_[i]))
            f->draw(kit_.screen(), colours_, active);
        if (auto* b = std::get_if<Button>(&items_[i])) drawButton(*b, active);
    }
    placeCursor();
}

void Form::placeCursor() {
    if (auto* f = std::get_if<StringField>(&items_[focus_]))
        kit_.showCursor(f->cursorColumn(), f->row());
    else
        kit_.hideCursor();
}

int Form::handleKey(int key) {
    for (const Item& item : items_) {
        if (auto* h = std::get_if<HotKey>(&item); h && h->key == key) return h->result;
        if (auto* b = std::get_if<Button>(&item); b && b->hotKey == key) return b->result;
    }
    if (controlKeys_) {
        switch (key) {
            case key::kF10:
                return kResultFinished;
            case key::kEsc:
                return kResultEscape;
            case key::kTab:
                return kResultNextField;
            case key::kShiftTab:
                return kResultPreviousField;
            default:
                break;
        }
    }
    Item& item = items_[focus_];
    if (auto* f = std::get_if<StringField>(&item)) {
        if (key == key::kEnter || key == key::kDown) return kResultNextField;
        if (key == key::kUp) return kResultPreviousField;
        f->editKey(key);
        return kResultNone;
    }
    if (auto* b = std::get_if<Button>(&item)) {
        if (key == key::kEnter || key == ' ') return b->result;
        if (key == key::kRight || key == key::kDown) return kResultNextField;
        if (key == key::kLeft || key == key::kUp) return kResultPreviousField;
    }
    return kResultNone;
}

int Form::handleMouse(const InputEvent& e) {
    if (e.rightButton || e.type == InputEvent::Type::MouseMove) return kResultNone;
    int hit = -1;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (auto* f = std::get_if<StringField>(&items_[i]); f && f->contains(e.column, e.row))
            hit = static_cast<int>(i);
        if (auto* b = std::get_if<Button>(&items_[i]); b && b->contains(e.column, e.row))
            hit = static_cast<int>(i);
    }
    if (e.type == InputEvent::Type::MouseDown) {
        pressed_ = hit;
        if (hit >= 0) {
            focus_ = static_cast<size_t>(hit);
            if (auto* f = std::get_if<StringField>(&items_[focus_])) f->placeCursorAt(e.column);
        }
        return kResultNone;
    }
    int pressed = std::exchange(pressed_, -1);
    if (hit >= 0 && hit == pressed)
        if (auto* b = std::get_if<Button>(&items_[static_cast<size_t>(hit)])) return b->result;
    return kResultNone;
}

int Form::run() {
    if (std::none_of(items_.begin(), items_.end(),
                     [](const Item& i) { return !std::holds_alternative<ControlKeys>(i); }))
        kitFatalError(kKitEmptyForm, "form has no items");
    if (focus_ >= items_.size() || !focusable(focus_)) {
        focus_ = 0;
        if (!focusable(focus_)) moveFocus(1);
    }
    pressed_ = -1;
    kit_.showPointer();
    for (;;) {
        draw();
        InputEvent e = kit_.nextEvent();
        int result = e.type == InputEvent::Type::Key ? handleKey(e.key) : handleMouse(e);
        if (result == kResultNextField) moveFocus(1);
        if (result == kResultPreviousField) moveFocus(-1);
        if (isEndingResult(result)) {
            draw();
            kit_.hideCursor();
            kit_.hidePointer();
            return result;
        }
    }
}

}  // namespace textkit
