#include "widgets/ControlOrder.h"

#include "widgets/DialogControl.h"
#include "widgets/ItemList.h"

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
DialogControl* asControl(ListItem* item) {
    return static_cast<DialogControl*>(item);
}
}  // namespace

DialogControl* firstFocusable(const ItemList& controls) {
    for (ListItem* i = controls.First(); i != nullptr; i = i->next) {
        if (asControl(i)->focusable) return asControl(i);
    }
    return nullptr;
}

DialogControl* nextFocusable(const ItemList& controls, const DialogControl* current) {
    if (current != nullptr) {
        for (ListItem* i = current->next; i != nullptr; i = i->next) {
            if (asControl(i)->focusable) return asControl(i);
        }
    }
    return firstFocusable(controls);
}

DialogControl* previousFocusable(const ItemList& controls, const DialogControl* current) {
    if (current != nullptr) {
        for (ListItem* i = current->prev; i != nullptr; i = i->prev) {
            if (asControl(i)->focusable) return asControl(i);
        }
    }
    for (ListItem* i = controls.Last(); i != nullptr; i = i->prev) {
        if (asControl(i)->focusable) return asControl(i);
    }
    return nullptr;
}

}  // namespace widgets
