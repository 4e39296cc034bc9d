// The selection list's state lives on its menu's frame: it goes with the
// menu, and so do the header panel and a list window, shown or still being
// filled.

#include <gtest/gtest.h>

#include "kit/Kit.h"
#include "kit/Testing.h"
#include "shell/MainScreen.h"
#include "shell/SelectionList.h"
#include "shell/ShellState.h"

namespace {

void chosenA(const shell::ChosenRecord&) {}
void chosenB(const shell::ChosenRecord&) {}

void open(shell::Activity activity, void (*chosen)(const shell::ChosenRecord&)) {
    shell::ShellState& s = shell::shellState();
    s.activity = activity;
    shell::SelectionClient client;
    client.recordChosen = chosen;
    shell::openSelectionList(client);
}

TEST(SelectionList, ItsHeaderPanelListWindowAndClientGoWithIt) {
    kit::testing::StartHeadless(640, 480);
    shell::drawMainButtons();
    shell::shellState().menuDepth = 0;
    kit::Frame* beneath = kit::TopFrame();

    open(shell::Activity::kNavigate, chosenA);
    EXPECT_EQ(shell::selectionListLevel(), 1);
    EXPECT_NE(shell::headerPanel(), nullptr);
    EXPECT_EQ(shell::selectionClient().recordChosen, chosenA);
    // "Which one?" being filled: no frame holds it yet.
    shell::openPlaceList(shell::PlaceListKind::WhichOne);
    shell::addPlaceListEntry("BOS  BOSTON LOGAN INTL, MA", {'B', 0});
    shell::addPlaceListEntry("BOS  BOSTON, MA", {'B', 1});
    EXPECT_EQ(shell::placeListSize(), 2u);

    shell::removeSelectionList();
    shell::shellState().menuDepth = 0;
    EXPECT_EQ(kit::TopFrame(), beneath) << "menu and header panel gone";
    EXPECT_EQ(shell::selectionListLevel(), 0);
    EXPECT_EQ(shell::headerPanel(), nullptr);
    EXPECT_FALSE(shell::placeListOpen());
    EXPECT_EQ(shell::placeListSize(), 0u);
    EXPECT_EQ(shell::selectionClient().recordChosen, nullptr);
    // Without a selection list a list window has nothing to belong to.
    shell::openPlaceList(shell::PlaceListKind::State);
    EXPECT_FALSE(shell::placeListOpen());
    EXPECT_EQ(kit::TopFrame(), beneath);

    // The next one starts afresh: the navaid menu's has no header panel.
    open(shell::Activity::kNavaids, chosenB);
    EXPECT_EQ(shell::selectionListLevel(), 1);
    EXPECT_EQ(shell::headerPanel(), nullptr);
    EXPECT_EQ(shell::selectionClient().recordChosen, chosenB);
    EXPECT_FALSE(shell::placeListOpen());
    shell::openPlaceList(shell::PlaceListKind::State);
    shell::addPlaceListEntry("BED  LAURENCE G HANSCOM FLD, MA", {'B', 2});
    shell::showPlaceList();
    EXPECT_TRUE(shell::placeListOpen());

    // A clean desktop drops every frame, the list window over the menu and
    // the menu whose window object stays behind: nothing of them is left.
    kit::testing::StartHeadless(640, 480);
    EXPECT_EQ(shell::selectionListLevel(), 0);
    EXPECT_FALSE(shell::placeListOpen());
    EXPECT_EQ(shell::headerPanel(), nullptr);
}

}  // namespace
