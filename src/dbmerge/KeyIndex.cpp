#include "dbmerge/KeyIndex.h"

namespace dbmerge {
namespace {

// Every bit of the key reaches the low bits that pick the slot.
size_t hashOf(uint64_t key) {
    key ^= key >> 33;
    key *= 0xFF51AFD7ED558CCDull;
    key ^= key >> 33;
    key *= 0xC4CEB9FE1A85EC53ull;
    key ^= key >> 33;
    return static_cast<size_t>(key);
}

}  // namespace

KeyIndex::KeyIndex(size_t expectedKeys) {
    size_t size = 64;
    while (size < expectedKeys * 2) size *= 2;
    slots_.assign(size, Slot{});
}

size_t KeyIndex::probe(uint64_t key) const {
    size_t mask = slots_.size() - 1;
    size_t slot = hashOf(key) & mask;
    while (slots_[slot].key != kEmpty && slots_[slot].key != key) slot = (slot + 1) & mask;
    return slot;
}

void KeyIndex::prefetch(uint64_t key) const {
    __builtin_prefetch(&slots_[hashOf(key) & (slots_.size() - 1)]);
}

KeyIndex::RecordId KeyIndex::first(uint64_t key) const {
    const Slot& slot = slots_[probe(key)];
    return slot.key == key ? slot.head : kNone;
}

size_t KeyIndex::slotFor(uint64_t key) {
    size_t slot = probe(key);
    if (slots_[slot].key == key) return slot;
    if ((used_ + 1) * 2 > slots_.size()) {
        grow();
        slot = probe(key);
    }
    slots_[slot].key = key;
    ++used_;
    return slot;
}

void KeyIndex::grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& s : old)
        if (s.key != kEmpty) slots_[probe(s.key)] = s;
}

void KeyIndex::remove(uint64_t key, RecordId id) {
    Slot& slot = slots_[probe(key)];
    if (slot.key != key) return;
    RecordId* link = &slot.head;
    RecordId before = kNone;
    while (*link != kNone && *link != id) {
        before = *link;
        link = &next_[*link];
    }
    if (*link != id) return;
    *link = next_[id];
    if (slot.tail == id) slot.tail = before;
    next_[id] = kNone;
}

}  // namespace dbmerge
