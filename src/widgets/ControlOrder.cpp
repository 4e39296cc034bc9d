#include "widgets/ControlOrder.h"

#include <algorithm>

#include "widgets/DialogControl.h"

namespace widgets {

void numberAndGroup(DialogControl& c, const DialogControl* p, int16_t number) {
    c.number = number;
    if (p == nullptr) {
        c.groupNumber = 1;
        c.groupIndex = 1;
    } else if (p->kind == c.kind && p->variableAddress() == c.variableAddress()) {
        c.groupNumber = p->groupNumber;
        c.groupIndex = static_cast<int16_t>(p->groupIndex + 1);
    } else {
        c.groupNumber = static_cast<int16_t>(p->groupNumber + 1);
        c.groupIndex = 1;
    }
}

namespace {

bool isFocusable(const std::unique_ptr<DialogControl>& c) {
    return c->focusable;
}

// The place of `current` in the list; the end when it is none of them.
ControlList::const_iterator placeOf(const ControlList& controls, const DialogControl* current) {
    return std::find_if(controls.begin(), controls.end(),
                        [&](const auto& c) { return c.get() == current; });
}

}  // namespace

DialogControl* firstFocusable(const ControlList& controls) {
    auto it = std::find_if(controls.begin(), controls.end(), isFocusable);
    return it == controls.end() ? nullptr : it->get();
}

DialogControl* nextFocusable(const ControlList& controls, const DialogControl* current) {
    auto at = placeOf(controls, current);
    if (at != controls.end()) {
        auto it = std::find_if(std::next(at), controls.end(), isFocusable);
        if (it != controls.end()) return it->get();
    }
    return firstFocusable(controls);
}

DialogControl* previousFocusable(const ControlList& controls, const DialogControl* current) {
    auto at = placeOf(controls, current);
    auto from = at == controls.end() ? controls.rbegin() : std::make_reverse_iterator(at);
    auto it = std::find_if(from, controls.rend(), isFocusable);
    if (it == controls.rend()) it = std::find_if(controls.rbegin(), controls.rend(), isFocusable);
    return it == controls.rend() ? nullptr : it->get();
}

}  // namespace widgets
