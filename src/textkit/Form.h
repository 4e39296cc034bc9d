#pragma once
// Forms of the text toolkit: string fields, buttons with a hot letter, hot
// keys and the control keys, run until an item gives an ending result. The
// mouse pointer is shown while a form runs. A button acts when the mouse
// button is released over it.
//
// Result codes: 0 nothing, 1 next field (Tab), 2 previous field (Shift+Tab);
// every result from 3 up ends the form: 3 is F10, 4 is Esc, and buttons and
// hot keys give their own.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "textkit/Kit.h"

namespace textkit {

constexpr int kResultNone = 0;
constexpr int kResultNextField = 1;
constexpr int kResultPreviousField = 2;
constexpr int kResultFinished = 3;  // F10
constexpr int kResultEscape = 4;    // Esc
constexpr bool isEndingResult(int result) {
    return result >= kResultFinished;
}

struct FormColours {
    uint8_t field = attribute(0, 3);
    uint8_t activeField = attribute(15, 1);
    uint8_t button = attribute(0, 7);
    uint8_t buttonHotLetter = attribute(4, 7);
    uint8_t activeButton = attribute(15, 2);
    uint8_t activeButtonHotLetter = attribute(14, 2);
};

// A line of text input: `visibleWidth` cells wide, holding up to
// `maxLength` characters, with its label written to the left of it.
class StringField {
  public:
    StringField(int column, int row, int visibleWidth, int maxLength, std::string label);

    const std::string& text() const { return text_; }
    void setText(std::string_view text);

    // Editing: characters, Backspace, Del, Ctrl+Del (empties the field),
    // Left, Right, Home, End, Ins. False for a key the field does not take.
    bool editKey(int key);
    // Puts the cursor under a clicked column of the field.
    void placeCursorAt(int column);

    bool contains(int column, int row) const {
        return row == row_ && column >= column_ && column < column_ + visibleWidth_;
    }
    void draw(Screen& screen, const FormColours& colours, bool active);
    int cursorColumn() const { return column_ + static_cast<int>(cursor_ - scroll_); }
    int row() const { return row_; }

  private:
    void keepCursorVisible();

    int column_, row_, visibleWidth_;
    size_t maxLength_;
    std::string label_;
    std::string text_;
    size_t cursor_ = 0;
    size_t scroll_ = 0;
    bool insert_ = true;
    int labelAttribute_ = -1;  // taken from the screen where the label first stands
};

class Form {
  public:
    explicit Form(Kit& kit) : kit_(kit) {}

    // F10 ends with 3, Esc with 4, Tab and Shift+Tab move between fields.
    void addControlKeys();
    StringField& addStringField(int column, int row, int visibleWidth, int maxLength,
                                std::string label);
    // `caption` marks its hot letter between "~" signs, as " ~C~ontinue ".
    void addButton(int column, int row, std::string_view caption, int result, int hotKey);
    void addHotKey(int key, int result);

    // Draws the items and runs until an ending result, which it returns.
    int run();
    // Drops every item, so the form can be filled again.
    void dispose();

    FormColours& colours() { return colours_; }

  private:
    struct Button {
        int column, row;
        std::string text;  // without the ~ marks
        int hotIndex;      // position of the hot letter in text, or -1
        int result;
        int hotKey;
        bool contains(int c, int r) const {
            return r == row && c >= column && c < column + static_cast<int>(text.size());
        }
    };
    struct HotKey {
        int key, result;
    };
    struct ControlKeys {};
    using Item = std::variant<ControlKeys, StringField, Button, HotKey>;

    void draw();
    void drawButton(const Button& button, bool active);
    bool focusable(size_t index) const;
    void moveFocus(int step);
    int handleKey(int key);
    int handleMouse(const InputEvent& event);
    void placeCursor();

    Kit& kit_;
    FormColours colours_;
    std::deque<Item> items_;  // a deque keeps the fields in place for their callers
    bool controlKeys_ = false;
    size_t focus_ = 0;
    int pressed_ = -1;  // the item the mouse button went down on
};

}  // namespace textkit
