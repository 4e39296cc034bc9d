#include <gtest/gtest.h>

#include "TestInput.h"
#include "textkit/Form.h"
#include "textkit/KeyCode.h"
#include "textkit/ScreenDump.h"

namespace textkit::testing {
namespace {

using Type = InputEvent::Type;

// The directory form of the merge tool: two fields, two buttons, ALT-X.
struct DirectoryForm : TestKit {
    DirectoryForm() : form(*kit) {
        form.addControlKeys();
        first = &form.addStringField(40, 10, 30, 50, "Directory of Current Database");
        second = &form.addStringField(40, 12, 30, 50, "    Directory of New Database");
        form.addButton(22, 16, " ~C~ontinue ", 3, altKey('C'));
        form.addButton(53, 16, " ~A~bort ", 4, altKey('A'));
        form.addHotKey(altKey('X'), 10);
    }
    Form form;
    StringField* first;
    StringField* second;
};

TEST(Form, EndingResultsComeFromKeysButtonsAndHotKeys) {
    const std::pair<int, int> cases[] = {
        {key::kF10, 3}, {key::kEsc, 4}, {altKey('C'), 3}, {altKey('A'), 4}, {altKey('X'), 10}};
    for (const auto& [code, result] : cases) {
        DirectoryForm f;
        f.key(code);
        EXPECT_EQ(f.form.run(), result) << code;
        EXPECT_FALSE(f.kit->pointer().visible);  // shown only while the form runs
    }
}

TEST(Form, TabMovesBetweenFieldsAndEnterPressesTheFocusedButton) {
    DirectoryForm f;
    f.type("cur");
    f.key(key::kTab);
    f.type("new");
    f.key(key::kTab);  // Continue
    f.key(key::kTab);  // Abort
    f.key(key::kShiftTab);
    f.key(key::kEnter);
    EXPECT_EQ(f.form.run(), 3);
    EXPECT_EQ(f.first->text(), "cur");
    EXPECT_EQ(f.second->text(), "new");
}

TEST(Form, DrawsLabelsBeforeTheFieldsAndCaptionsWithoutMarks) {
    DirectoryForm f;
    f.kit->screen().fillRect({7, 8, 73, 18}, ' ', 0x4E);
    f.key(key::kEsc);
    f.form.run();
    const Screen& s = f.kit->screen();
    EXPECT_EQ(rowText(s, 10).substr(9, 29), "Directory of Current Database");
    EXPECT_EQ(s.cell(10, 10).attribute, 0x4E);  // labels take the colour they stand on
    EXPECT_EQ(rowText(s, 12).substr(9, 29), "    Directory of New Database");
    EXPECT_EQ(rowText(s, 16).substr(21, 10), " Continue ");
    EXPECT_EQ(rowText(s, 16).substr(52, 7), " Abort ");
    EXPECT_NE(s.cell(23, 16).attribute, s.cell(24, 16).attribute);  // the hot letter
    ASSERT_EQ(s.buttonSpots().size(), 2u);
    EXPECT_EQ(s.buttonSpots()[0].caption, "Continue");
    EXPECT_EQ(s.buttonSpots()[1].caption, "Abort");
}

// Editing keys on a field holding "ABCDE" with the cursor at the end.
struct EditCase {
    std::vector<int> keys;
    const char* text;
};

TEST(StringField, EditingKeys) {
    const EditCase cases[] = {
        {{key::kBackspace}, "ABCD"},
        {{key::kHome, key::kDel}, "BCDE"},
        {{key::kLeft, key::kLeft, 'x'}, "ABCxDE"},
        {{key::kHome, key::kRight, key::kIns, 'x', 'y'}, "AxyDE"},
        {{key::kCtrlDel, 'q'}, "q"},
        {{key::kEnd, key::kRight, key::kDel, 'F'}, "ABCDEF"},
        {{key::kHome, key::kLeft, key::kBackspace}, "ABCDE"},
    };
    for (const EditCase& c : cases) {
        StringField field(40, 10, 30, 50, "");
        field.setText("ABCDE");
        for (int k : c.keys) EXPECT_TRUE(field.editKey(k));
        EXPECT_EQ(field.text(), c.text);
    }
}

TEST(StringField, HoldsFiftyCharactersAndScrollsInThirtyCells) {
    TestKit t;
    Form form(*t.kit);
    StringField& field = form.addStringField(40, 10, 30, 50, "Dir");
    t.type(std::string(60, 'x').replace(44, 1, "Q"));
    t.key(key::kF10);  // no control keys: F10 does nothing...
    t.key(altKey('Q'));
    form.addHotKey(altKey('Q'), 7);
    EXPECT_EQ(form.run(), 7);
    EXPECT_EQ(field.text().size(), 50u);
    EXPECT_EQ(field.text()[44], 'Q');
    // The cursor stands behind the last character, in the last cell.
    EXPECT_EQ(t.kit->screen().cell(69, 10).character, ' ');
    EXPECT_EQ(t.kit->screen().cell(63, 10).character, 'Q');
    EXPECT_EQ(t.kit->screen().cell(70, 10).character, ' ');
}

TEST(Form, AButtonActsWhenTheMouseIsReleasedOverIt) {
    DirectoryForm f;
    f.mouse(Type::MouseDown, 24, 16);  // on Continue
    f.mouse(Type::MouseUp, 40, 16);    // released beside it: nothing
    f.mouse(Type::MouseDown, 30, 14);
    f.mouse(Type::MouseUp, 24, 16);    // pressed elsewhere: nothing
    f.mouse(Type::MouseDown, 45, 12);  // a click in a field focuses it
    f.mouse(Type::MouseUp, 45, 12);
    f.type("Z");
    f.click(55, 16);  // Abort
    EXPECT_EQ(f.form.run(), 4);
    EXPECT_EQ(f.second->text(), "Z");
}

TEST(Form, RunAgainKeepsTheFocus) {
    DirectoryForm f;
    f.key(key::kTab);
    f.key(key::kTab);  // Continue
    f.key(altKey('X'));
    EXPECT_EQ(f.form.run(), 10);
    f.key(key::kEnter);
    EXPECT_EQ(f.form.run(), 3);
}

TEST(FormDeathTest, AnEmptyFormIsAToolkitFault) {
    TestKit t;
    Form form(*t.kit);
    form.addControlKeys();
    EXPECT_EXIT(form.run(), ::testing::ExitedWithCode(0x21),
                "Program aborted. form has no items  Return Error code \\[21-33\\]");
}

}  // namespace
}  // namespace textkit::testing
