#pragma once
// What the text field and the integer field share: a label, a box, and the
// toolkit's text input area that edits the field's own buffer. The buffer
// holds at most maxLength characters; Transfer moves text between it and
// the caller's variable.

#include <string>

#include "widgets/DialogControl.h"

namespace widgets {

class InputField : public DialogControl {
  public:
    void Activate() override;
    void Draw() override;
    // Ctrl+Del empties the field.
    void Key(uint16_t keyCode) override;
    kit::ClickArea* TextArea() const override { return editArea; }

    std::string editBuffer;
    kit::ClickArea* editArea = nullptr;
    // The field holds a value to be changed: it starts chosen when the
    // focus comes to it, so that what is typed replaces it (set before Show).
    bool startsChosen = false;

  protected:
    InputField(Dialog& owner, const ControlStyle& style, ControlKind kind, int x, int y,
               std::string_view label, const void* variable, uint8_t maxLength);
    void setBuffer(std::string_view text);
    // The box's left edge: after the label, counted in characters. A kind
    // whose boxes line up in a column of its own says where.
    virtual int boxLeft() const;
};

}  // namespace widgets
