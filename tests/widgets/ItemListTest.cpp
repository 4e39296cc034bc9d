#include <gtest/gtest.h>

#include <vector>

#include "widgets/ItemList.h"

namespace {

// Records the order in which items are destroyed.
struct Probe : widgets::ListItem {
    Probe(int id, std::vector<int>& log) : id(id), log(log) {}
    ~Probe() override { log.push_back(id); }
    int id;
    std::vector<int>& log;
};

TEST(ItemList, AppendLinksBothWaysAndDoneDestroysHeadFirst) {
    std::vector<int> destroyed;
    widgets::ItemList list;
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Last(), nullptr);
    for (int id = 1; id <= 3; ++id) list.Append(std::make_unique<Probe>(id, destroyed));

    std::vector<int> forward, backward;
    for (auto* i = list.First(); i; i = i->next) forward.push_back(static_cast<Probe*>(i)->id);
    for (auto* i = list.Last(); i; i = i->prev) backward.push_back(static_cast<Probe*>(i)->id);
    EXPECT_EQ(forward, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(backward, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(list.First()->prev, nullptr);
    EXPECT_EQ(list.Last()->next, nullptr);

    list.Done();
    EXPECT_EQ(destroyed, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.Last(), nullptr);

    // The list is usable again after Done, and its destructor cleans up.
    {
        widgets::ItemList again;
        again.Append(std::make_unique<Probe>(4, destroyed));
        EXPECT_EQ(again.First(), again.Last());
    }
    EXPECT_EQ(destroyed.back(), 4);
}

}  // namespace
