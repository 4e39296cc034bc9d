#pragma once
// The caller's text that a text field edits: a counted string of any
// capacity (the record fields) or a std::string. The binding keeps only the
// address, so the variable must outlive the dialog, as every bound variable
// does.

#include <cstddef>
#include <string>
#include <string_view>

#include "datafiles/CountedString.h"

namespace widgets {

class TextVariable {
  public:
    template <size_t N>
    TextVariable(datafiles::CountedString<N>& text)  // NOLINT: binds implicitly
        : address_(&text),
          get_([](const void* a) {
              return static_cast<const datafiles::CountedString<N>*>(a)->str();
          }),
          set_([](void* a, std::string_view t) {
              static_cast<datafiles::CountedString<N>*>(a)->assign(t);
          }) {}

    TextVariable(std::string& text)  // NOLINT: binds implicitly
        : address_(&text),
          get_([](const void* a) { return *static_cast<const std::string*>(a); }),
          set_([](void* a, std::string_view t) { static_cast<std::string*>(a)->assign(t); }) {}

    std::string get() const { return get_(address_); }
    // A counted string keeps as much as its capacity holds.
    void set(std::string_view text) const { set_(address_, text); }
    // Identity of the variable, for grouping like controls.
    const void* address() const { return address_; }

  private:
    void* address_;
    std::string (*get_)(const void*);
    void (*set_)(void*, std::string_view);
};

}  // namespace widgets
