#pragma once
// The small doubly linked list that holds a dialog's controls in order of
// addition. The list owns its items: destroying the list destroys every item,
// head first.

#include <memory>

namespace widgets {

class ItemList;

class ListItem {
  public:
    ListItem() = default;
    ListItem(const ListItem&) = delete;
    ListItem& operator=(const ListItem&) = delete;
    // Done: destroys the item.
    virtual ~ListItem() = default;

    ListItem* next = nullptr;
    ListItem* prev = nullptr;
};

class ItemList {
  public:
    ItemList() = default;
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;
    ~ItemList() { Done(); }

    // Destroys every item, head first, and leaves the list empty.
    void Done();

    ListItem* First() const { return head; }
    ListItem* Last() const { return tail; }
    bool empty() const { return head == nullptr; }

    // Takes the item over and makes it the tail.
    void Append(std::unique_ptr<ListItem> item);

    ListItem* head = nullptr;
    ListItem* tail = nullptr;
};

}  // namespace widgets
