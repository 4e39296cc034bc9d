// Which route each panel of the browser acts on, and where the pages go,
// as routes are deleted.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "routes/RoutePages.h"

namespace {

using routes::RoutePages;

// Saved routes 1 to `count`, as the files stand; a deletion renumbers them.
struct SavedRoutes {
    uint32_t count;
    bool saved(uint32_t n) const { return n >= 1 && n <= count; }
};

RoutePages pageOf(const SavedRoutes& routes, uint32_t first) {
    RoutePages pages;
    pages.showPage(first, [&](uint32_t n) { return routes.saved(n); });
    return pages;
}

TEST(RoutePages, APageShowsTheSavedRoutesFromItsFirstAndLeavesTheRestEmpty) {
    struct Case {
        uint32_t saved, first;
        std::vector<bool> open;
        uint32_t next;
    } cases[] = {
        {5, 1, {true, true, true, true}, 5},
        {5, 5, {true, false, false, false}, 9},
        {3, 1, {true, true, true, false}, 5},
        {999, 997, {true, true, true, false}, 1001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        const RoutePages pages = pageOf({c.saved}, c.first);
        for (int slot = 0; slot < routes::kPanelsPerPage; ++slot) {
            EXPECT_EQ(pages.panel(slot).open, c.open[slot]) << slot;
            EXPECT_EQ(pages.panel(slot).title, c.first + slot);
            EXPECT_EQ(pages.panel(slot).route, c.first + slot);
        }
        EXPECT_EQ(pages.nextRouteNumber(), c.next);
    }
}

TEST(RoutePages, AfterADeletionEachPanelFollowsItsOwnRouteUnderItsOldTitle) {
    // Routes 1 to 5, route 2 deleted: 3, 4 and 5 become 2, 3 and 4.
    RoutePages pages = pageOf({5}, 1);
    pages.routeDeleted(1);
    EXPECT_FALSE(pages.panel(1).open);
    const uint32_t titles[] = {1, 2, 3, 4}, files[] = {1, 2, 2, 3};
    for (int slot : {0, 2, 3}) {
        EXPECT_EQ(pages.panel(slot).title, titles[slot]);
        EXPECT_EQ(pages.panel(slot).route, files[slot]) << slot;
    }
    // The next page begins with the former route 5, which is now route 4.
    EXPECT_EQ(pages.nextRouteNumber(), 4u);

    // Then the panel titled 4 (its route now 3): the one titled 3 keeps 2.
    pages.routeDeleted(3);
    EXPECT_EQ(pages.panel(2).route, 2u);
    EXPECT_EQ(pages.panel(0).route, 1u);
    EXPECT_EQ(pages.nextRouteNumber(), 3u);

    // A closed panel is not deleted twice.
    pages.routeDeleted(3);
    EXPECT_EQ(pages.nextRouteNumber(), 3u);
}

TEST(RoutePages, EveryDeletionOrderLeavesEachPanelOnTheRouteItShowed) {
    // The routes as contents: the panel titled t showed the route first
    // saved as t. Delete the page's four in every order and check that each
    // panel still names the file that holds its route.
    std::vector<int> order = {0, 1, 2, 3};
    do {
        std::vector<uint32_t> files = {1, 2, 3, 4, 5, 6};  // contents by file number - 1
        RoutePages pages = pageOf({6}, 1);
        for (int slot : order) {
            for (int s = 0; s < routes::kPanelsPerPage; ++s) {
                if (!pages.panel(s).open) continue;
                ASSERT_EQ(files[pages.panel(s).route - 1], pages.panel(s).title);
            }
            const uint32_t route = pages.panel(slot).route;
            files.erase(files.begin() + (route - 1));
            pages.routeDeleted(slot);
            ASSERT_EQ(files[pages.nextRouteNumber() - 1], 5u) << "the next page starts at 5";
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(RoutePages, ThePreviousPageIsFourRoutesBackAndNoneBeforeTheFirst) {
    struct Case {
        uint32_t first;
        std::optional<uint32_t> previous;
    } cases[] = {{1, std::nullopt}, {5, 1}, {9, 5}, {4, 1}, {2, 1}, {997, 993}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(pageOf({999}, c.first).previousPageStart(), c.previous);
    }
    // A deletion on the second page moves nothing before it.
    RoutePages pages = pageOf({9}, 5);
    pages.routeDeleted(1);
    EXPECT_EQ(pages.previousPageStart(), 1u);
    EXPECT_EQ(pages.nextRouteNumber(), 8u);
}

}  // namespace
