#pragma once
// An input field (a TextField or an IntegerField) whose box stands in a
// column shared by the fields of a dialog, whatever its label's width: the
// label is its own, and a click on it focuses the field. The focus marker
// goes round the label, as on any labelled field.

#include <cstdint>
#include <string_view>
#include <utility>

#include "kit/Kit.h"
#include "widgets/Dialog.h"

namespace widgets {

template <class Field>
class ColumnField : public Field {
  public:
    // The arguments of Field's own constructor after the label, then the
    // column's left edge in client coordinates.
    template <class Variable>
    ColumnField(Dialog& owner, const ControlStyle& style, int x, int y, std::string_view label,
                Variable&& variable, uint8_t length, int column)
        : Field(owner, style, x, y, label, std::forward<Variable>(variable), length),
          column_(column) {
        this->right = static_cast<int16_t>(column - 2);
        this->focusRect = {static_cast<int16_t>(x - 3), static_cast<int16_t>(y - 2),
                           static_cast<int16_t>(x + kit::TextWidth(label) + 2),
                           static_cast<int16_t>(y + style.lineHeight + 2)};
    }

  protected:
    int boxLeft() const override { return column_; }

  private:
    int column_;
};

}  // namespace widgets
