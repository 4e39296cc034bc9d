#pragma once
// The records of each key, in search order, as chains through a flat
// open-addressing table: one probe finds a key's first record, and each
// record links to the next one with the same key. A key's slot also knows
// its last record, so that records added in search order (as when a
// database is read, however many share a key) are linked at once.
//
// The table of a world database is far larger than the cache, and a probe
// costs a cache miss. It is zeroed memory (no slot is written before its
// first key) and asks for huge pages, so that a probe does not wait for a
// page-table walk as well.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dbmerge {

class KeyIndex {
  public:
    using RecordId = uint32_t;
    static constexpr RecordId kNone = UINT32_MAX;

    explicit KeyIndex(size_t expectedKeys = 0);

    RecordId first(uint64_t key) const;
    // Asks for the key's slot to be brought into the cache: a table far
    // larger than the cache costs a miss a probe, which inserts made some
    // keys ahead no longer wait for.
    void prefetch(uint64_t key) const;
    RecordId next(RecordId id) const { return next_[id]; }

    // Links `id` into the chain of its key before the first record for which
    // `comesLater(other)` holds, or at the end.
    template <typename ComesLater>
    void insert(uint64_t key, RecordId id, ComesLater comesLater) {
        if (id >= next_.size()) next_.resize(id + 1, kNone);
        Slot& slot = slots_.at(slotFor(key));
        if (slot.head == kNone || !comesLater(slot.tail)) {
            (slot.head == kNone ? slot.head : next_[slot.tail]) = id;
            next_[id] = kNone;
            slot.tail = id;
            return;
        }
        RecordId* link = &slot.head;
        while (!comesLater(*link)) link = &next_[*link];
        next_[id] = *link;
        *link = id;
    }
    void remove(uint64_t key, RecordId id);

  private:
    // A slot holds its key's complement, so that an empty slot is all
    // zeroes: no packed key has all bits set.
    static constexpr uint64_t kEmpty = 0;
    static uint64_t stored(uint64_t key) { return ~key; }
    size_t probe(uint64_t key) const;
    // The slot of the key, taken when it has none.
    size_t slotFor(uint64_t key);
    void grow();

    // A key and the first and last records of its chain side by side: one
    // cache line a probe.
    struct Slot {
        uint64_t key;  // stored(key), or kEmpty
        RecordId head;
        RecordId tail;
    };
    // Zeroed slots in an anonymous mapping of their own.
    class Slots {
      public:
        explicit Slots(size_t count = 0);
        ~Slots();
        Slots(Slots&& other) noexcept;
        Slots& operator=(Slots&& other) noexcept;
        size_t size() const { return count_; }
        Slot& at(size_t i) { return data_[i]; }
        const Slot& at(size_t i) const { return data_[i]; }

      private:
        Slot* data_ = nullptr;
        size_t count_ = 0;
        size_t mappedBytes_ = 0;
        void* mapped_ = nullptr;
    };
    Slots slots_;
    std::vector<RecordId> next_;
    size_t used_ = 0;
};

}  // namespace dbmerge
