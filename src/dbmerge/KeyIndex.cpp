#include "dbmerge/KeyIndex.h"

#include <sys/mman.h>

#include <new>
#include <utility>

namespace dbmerge {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;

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

KeyIndex::Slots::Slots(size_t count) : count_(count) {
    if (count == 0) return;
    const size_t bytes = count * sizeof(Slot);
    // A table of a huge page or more starts on one, so that the kernel can
    // back it with huge pages.
    const size_t align = bytes >= kHugePage ? kHugePage : 0;
    mappedBytes_ = bytes + align;
    mapped_ =
        ::mmap(nullptr, mappedBytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped_ == MAP_FAILED) {
        mapped_ = nullptr;
        throw std::bad_alloc();
    }
    auto start = reinterpret_cast<uintptr_t>(mapped_);
    if (align != 0) {
        start = (start + align - 1) & ~(align - 1);
        (void)::madvise(reinterpret_cast<void*>(start), bytes, MADV_HUGEPAGE);
    }
    data_ = reinterpret_cast<Slot*>(start);
}

KeyIndex::Slots::~Slots() {
    if (mapped_ != nullptr) ::munmap(mapped_, mappedBytes_);
}

KeyIndex::Slots::Slots(Slots&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      count_(std::exchange(other.count_, 0)),
      mappedBytes_(std::exchange(other.mappedBytes_, 0)),
      mapped_(std::exchange(other.mapped_, nullptr)) {}

KeyIndex::Slots& KeyIndex::Slots::operator=(Slots&& other) noexcept {
    if (this != &other) {
        if (mapped_ != nullptr) ::munmap(mapped_, mappedBytes_);
        data_ = std::exchange(other.data_, nullptr);
        count_ = std::exchange(other.count_, 0);
        mappedBytes_ = std::exchange(other.mappedBytes_, 0);
        mapped_ = std::exchange(other.mapped_, nullptr);
    }
    return *this;
}

// At most three slots in four are taken: the smaller the table, the fewer
// its cache misses and the less memory cleared for it, and a probe past a
// taken slot mostly stays in the same cache line.
KeyIndex::KeyIndex(size_t expectedKeys) {
    size_t size = 64;
    while (size * 3 < expectedKeys * 4) size *= 2;
    slots_ = Slots(size);
}

size_t KeyIndex::probe(uint64_t key) const {
    const uint64_t wanted = stored(key);
    size_t mask = slots_.size() - 1;
    size_t slot = hashOf(key) & mask;
    while (slots_.at(slot).key != kEmpty && slots_.at(slot).key != wanted) slot = (slot + 1) & mask;
    return slot;
}

void KeyIndex::prefetch(uint64_t key) const {
    __builtin_prefetch(&slots_.at(hashOf(key) & (slots_.size() - 1)));
}

KeyIndex::RecordId KeyIndex::first(uint64_t key) const {
    const Slot& slot = slots_.at(probe(key));
    return slot.key == stored(key) ? slot.head : kNone;
}

size_t KeyIndex::slotFor(uint64_t key) {
    size_t slot = probe(key);
    if (slots_.at(slot).key == stored(key)) return slot;
    if ((used_ + 1) * 4 > slots_.size() * 3) {
        grow();
        slot = probe(key);
    }
    slots_.at(slot) = Slot{stored(key), kNone, kNone};
    ++used_;
    return slot;
}

void KeyIndex::grow() {
    Slots old(slots_.size() * 2);
    std::swap(old, slots_);
    for (size_t i = 0; i < old.size(); ++i) {
        const Slot& s = old.at(i);
        if (s.key != kEmpty) slots_.at(probe(~s.key)) = s;  // the key from its complement
    }
}

void KeyIndex::remove(uint64_t key, RecordId id) {
    Slot& slot = slots_.at(probe(key));
    if (slot.key != stored(key)) return;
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
