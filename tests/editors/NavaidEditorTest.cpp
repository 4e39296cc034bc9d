// The navaid editor's strings and records, and what it does when the record
// to edit is not there, or a click lands outside it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Fixtures.h"
#include "TempDir.h"
#include "datafiles/Settings.h"
#include "editors/NavaidEditor.h"
#include "kit/Kit.h"
#include "kit/Testing.h"
#include "shell/MainScreen.h"
#include "shell/ShellState.h"

namespace {

using datafiles::NavaidRecord;
using editors::NavaidEditingStrings;

TEST(NavaidEditingStrings, CommentsAreSplitAtThirtyFiveAndJoinedPaddedBack) {
    struct Case {
        std::string stored, line1, line2, saved;
    } cases[] = {
        {"", "", "", std::string(35, ' ')},
        {"TEN CHARS!", "TEN CHARS!", "", "TEN CHARS!" + std::string(25, ' ')},
        {std::string(35, ' ') + "SECOND", "", "SECOND", std::string(35, ' ') + "SECOND"},
        {"ONE" + std::string(32, ' ') + "TWO  ", "ONE", "TWO  ",
         "ONE" + std::string(32, ' ') + "TWO  "},
        {std::string(70, 'X'), std::string(35, 'X'), std::string(35, 'X'), std::string(70, 'X')},
    };
    for (const Case& c : cases) {
        NavaidRecord r{};
        r.comments = c.stored;
        NavaidEditingStrings e;
        editors::fillFromRecord(e, r);
        EXPECT_EQ(e.comment1.str(), c.line1) << c.stored;
        EXPECT_EQ(e.comment2.str(), c.line2) << c.stored;
        EXPECT_EQ(editors::recordFromStrings(e, r).comments.str(), c.saved) << c.stored;
    }
    // Lines longer than a line are cut to it before they are joined.
    NavaidEditingStrings e;
    editors::fillForAdding(e);
    e.comment1 = std::string(40, 'A');
    e.comment2 = std::string(40, 'B');
    EXPECT_EQ(editors::recordFromStrings(e, NavaidRecord{}).comments.str(),
              std::string(35, 'A') + std::string(35, 'B'));
}

TEST(NavaidEditingStrings, EveryTextIsCutToItsFieldAndTheBytesBehindStay) {
    NavaidRecord base{};
    base.name = "A VERY LONG NAME OF A";
    base.name = "SHORT";  // the rest of the long name stays behind the length
    NavaidEditingStrings e;
    editors::fillFromRecord(e, base);
    e.id = "ABCD";
    e.state = "NYC";
    e.frequencies[datafiles::kNdb] = "1234567";
    e.runways[5] = std::string(25, 'R');
    const NavaidRecord r = editors::recordFromStrings(e, base);
    EXPECT_EQ(r.id.str(), "ABC");
    EXPECT_EQ(r.state.str(), "NY");
    EXPECT_EQ(r.frequencies[datafiles::kNdb].str(), "123456");
    EXPECT_EQ(r.runways[5].str(), std::string(20, 'R'));
    EXPECT_EQ(std::string(r.name.chars, 20), "SHORTY LONG NAME OF ");
}

std::string seenBox;
void seen(uint32_t) {
    seenBox = kit::testing::Dump();
}

class EditorOnScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        datafiles::liveSettings() = datafiles::LiveSettings{};
        kit::testing::StartHeadless(640, 480);
        shell::drawMainButtons();
        kit::testing::OnDelay(seen);
        seenBox.clear();
    }
    void TearDown() override {
        editors::abandonNavaidEditor();
        kit::testing::OnDelay(nullptr);
    }
    TempDir dir;
};

TEST_F(EditorOnScreen, ARecordNoLongerThereIsNotEditedAndTheMenuGoesOn) {
    const NavaidRecord a = makeNavaid("BAA", "FIRST"), b = makeNavaid("BED", "HANSCOM");
    writeLetterFile("B.IDX", {a, b});
    const auto before = fileBytes("B.IDX");
    struct Case {
        const char* key;
        std::optional<shell::RecordPlace> place;
        bool found;
    } cases[] = {
        {"BEDHANSCOM", shell::RecordPlace{'B', 1}, true},
        {"bedhanscom", std::nullopt, true},
        // The place holds another record by now: the first with the key.
        {"BEDHANSCOM", shell::RecordPlace{'B', 0}, true},
        {"BEDHANSCOM", shell::RecordPlace{'B', 7}, true},
        {"BEDNOWHERE", shell::RecordPlace{'B', 1}, false},
        {"QEDHANSCOM", std::nullopt, false},
        {"", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        seenBox.clear();
        shell::ShellState& s = shell::shellState();
        s.menuDepth = 2;
        editors::openNavaidEditorForEditing(c.key, c.place);
        EXPECT_EQ(editors::navaidEditorOpen(), c.found);
        if (c.found) {
            EXPECT_EQ(editors::navaidEditingStrings().name.str(), "HANSCOM");
            editors::abandonNavaidEditor();
        } else {
            EXPECT_NE(seenBox.find("\"Navaid not found!\""), std::string::npos);
        }
        EXPECT_EQ(s.menuDepth, 1);
        const kit::Rect& navaids = s.mainButtonRect[2];
        EXPECT_EQ(kit::MouseLimits(), (kit::Rect{navaids.x1, navaids.y1, navaids.x2, navaids.y2}));
        EXPECT_EQ(fileBytes("B.IDX"), before);
    }
    EXPECT_FALSE(std::filesystem::exists("Q.IDX"));
}

TEST_F(EditorOnScreen, AClickOutsideShowsTheDialogActiveNotice) {
    editors::openNavaidEditorForAdding();
    ASSERT_TRUE(editors::navaidEditorOpen());
    kit::FreeMouse();  // as a pointer let loose would be
    kit::testing::QueueClick(2, 2);
    kit::testing::RunQueued();
    EXPECT_NE(kit::testing::Dump().find("\"Dialog Active, please finish.\""), std::string::npos);
    kit::testing::QueueKey("Enter");
    kit::testing::RunQueued();
    EXPECT_EQ(kit::testing::Dump().find("Dialog Active"), std::string::npos);
    EXPECT_TRUE(editors::navaidEditorOpen());
}

}  // namespace
