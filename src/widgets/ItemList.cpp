#include "widgets/ItemList.h"

namespace widgets {

void ItemList::Done() {
    while (head != nullptr) {
        ListItem* old = head;
        head = old->next;
        if (head != nullptr) head->prev = nullptr;
        delete old;
    }
    head = nullptr;
    tail = nullptr;
}

void ItemList::Append(std::unique_ptr<ListItem> owned) {
    ListItem* item = owned.release();
    item->next = nullptr;
    item->prev = tail;
    if (head == nullptr) {
        head = item;
    } else {
        tail->next = item;
    }
    tail = item;
}

}  // namespace widgets
