// The chains of the key index: search order kept through inserts at the end,
// inserts before later records, and removals of the first, a middle and the
// last record, with many records sharing one key.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dbmerge/KeyIndex.h"

namespace dbmerge {
namespace {

std::vector<KeyIndex::RecordId> chain(const KeyIndex& index, uint64_t key) {
    std::vector<KeyIndex::RecordId> ids;
    for (auto id = index.first(key); id != KeyIndex::kNone; id = index.next(id)) ids.push_back(id);
    return ids;
}

TEST(KeyIndex, ChainsKeepSearchOrderThroughInsertsAndRemovals) {
    constexpr uint32_t kShared = 20000;  // one key, as records with empty ids have
    KeyIndex index(4);
    auto never = [](KeyIndex::RecordId) { return false; };
    std::vector<KeyIndex::RecordId> expected;
    for (uint32_t id = 0; id < kShared; ++id) {
        index.insert(0, id, never);
        index.insert(uint64_t{id} + 1, kShared + id, never);  // grows the table past its start
        expected.push_back(id);
    }
    EXPECT_EQ(chain(index, 0), expected);
    EXPECT_EQ(chain(index, 7), std::vector<KeyIndex::RecordId>{kShared + 6});

    // The last, the first and a middle record go; the chain still ends right.
    for (KeyIndex::RecordId gone : {kShared - 1, 0u, kShared / 2}) {
        index.remove(0, gone);
        expected.erase(std::find(expected.begin(), expected.end(), gone));
    }
    KeyIndex::RecordId added = 2 * kShared;
    index.insert(0, added, never);
    expected.push_back(added);
    // One that goes before every record from 100 on.
    index.insert(0, added + 1, [](KeyIndex::RecordId other) { return other >= 100; });
    expected.insert(std::find(expected.begin(), expected.end(), 100u), added + 1);
    EXPECT_EQ(chain(index, 0), expected);

    // Emptied, the key takes records again.
    for (auto id : chain(index, 0)) index.remove(0, id);
    EXPECT_TRUE(chain(index, 0).empty());
    index.insert(0, 5, never);
    index.insert(0, 3, never);
    EXPECT_EQ(chain(index, 0), (std::vector<KeyIndex::RecordId>{5, 3}));
    EXPECT_TRUE(chain(index, uint64_t{kShared} + 5).empty());
}

}  // namespace
}  // namespace dbmerge
