// A small record screen described once: the walks that build it, load and
// save its record, empty its copies and fit its width.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafiles/CountedString.h"
#include "datafiles/Settings.h"
#include "kit/Kit.h"
#include "kit/Testing.h"
#include "widgets/FieldLayout.h"

namespace {

using namespace widgets;
using datafiles::CountedString;
namespace kt = kit::testing;

// Sends one screen description, describe, through several walks and checks what each does with it.
// A loader copies a Record into the Copies, a saver writes them back, an emptier resets them, a
// builder turns the same calls into dialog controls bound to them, and an extents walk measures
// whether each row fits a width. Since every walk makes the same calls in the same order, a field
// added to describe reaches all of them at once. Converters stand between record bytes and screen
// values where the two differ.
struct Record {
    CountedString<3> id;
    CountedString<5> lines[2];
    uint8_t knots;     // not 0: the first choice
    uint8_t units[2];  // a word
    uint8_t wide;
    CountedString<10> note;
};

// The id has room for 255 characters while the record's holds 3, so typing is not cut on the
// screen but when it is saved.
struct Copies {
    CountedString<255> id, note;
    std::string lines[2];
    int16_t speed = 0, unit = 0;
    bool word = false;
};

// C is deduced, so the saver can walk a const Copies while the loader and emptier need a mutable
// one.
template <class Walk, class C>
void describe(Walk&& f, int w, C& c, const Action& ok = {}) {
    // Choices count from 1. A stored 7 loads as choice 1 and saves as 1, so the original non-zero
    // value does not survive a round trip.
    const auto knots = converted([](const Record& r) -> int16_t { return r.knots != 0 ? 1 : 2; },
                                 [](Record& r, int16_t choice) { r.knots = choice == 1 ? 1 : 0; });
    // The two casts mirror each other: a word above 32767 shows as negative and goes back to the
    // same bits.
    const auto units = converted(
        [](const Record& r) { return static_cast<int16_t>(datafiles::readWord(r.units)); },
        [](Record& r, int16_t v) { datafiles::writeWord(r.units, static_cast<uint16_t>(v)); });
    const auto wide = converted([](const Record& r) { return r.wide != 0; },
                                [](Record& r, bool on) { r.wide = on ? 1 : 0; });
    f.text(5, 10, "ID :", 3, c.id, &Record::id);
    f.text(w / 2, 10, "LINE :", 5, c.lines[0], element(&Record::lines, 0));
    f.centredLabel(30, "MORE");
    f.text(5, 50, "", 5, c.lines[1], element(&Record::lines, 1));
    f.choices(c.speed, knots, {{5, 70, "KTS"}, {5, 90, "MPH"}});
    f.value(c.unit, units);
    f.check(w / 2, 70, "WIDE", c.word, wide);
    // With no member behind it, loading and saving pass this field by, but emptying still clears
    // it.
    f.text(5, 110, "NOTE :", 10, c.note, unbound);
    f.button(5, 130, "OK", ok);
}

TEST(FieldLayout, LoadingAndSavingWalkTheSameMembers) {
    Record r{};
    r.id = "KBO";
    r.lines[0] = "ABCDE";
    r.lines[0] = "AB";  // "CDE" stays behind the length
    r.lines[1] = "XY";
    r.knots = 7;
    datafiles::writeWord(r.units, 258);
    r.wide = 3;
    r.note = "KEPT";
    Copies c;
    c.note = "TYPED";
    describe(FieldLoader{r}, 0, c);
    EXPECT_EQ(c.id.str(), "KBO");
    EXPECT_EQ(c.lines[0], "AB");
    EXPECT_EQ(c.lines[1], "XY");
    EXPECT_EQ(c.speed, 1);
    EXPECT_EQ(c.unit, 258);
    EXPECT_TRUE(c.word);
    EXPECT_EQ(c.note.str(), "TYPED");  // unbound: the screen's own

    c.id = "BOSTON";
    c.lines[0] = "A";
    c.speed = 2;
    c.unit = 2;
    c.word = false;
    const Copies& typed = c;
    Record saved = r;
    describe(FieldSaver{saved}, 0, typed);
    EXPECT_EQ(saved.id.str(), "BOS");  // cut to the member's capacity
    // Saving "A" over "AB" writes one character and the length; the bytes behind it stay as they
    // were.
    EXPECT_EQ(std::string(saved.lines[0].chars, 5), "ABCDE");
    EXPECT_EQ(saved.lines[0].str(), "A");
    EXPECT_EQ(saved.lines[1].str(), "XY");
    EXPECT_EQ(saved.knots, 0);
    EXPECT_EQ(datafiles::readWord(saved.units), 2);
    EXPECT_EQ(saved.wide, 0);
    EXPECT_EQ(saved.note.str(), "KEPT");

    describe(FieldEmptier{}, 0, c);
    EXPECT_TRUE(c.id.empty());
    EXPECT_TRUE(c.lines[0].empty());
    EXPECT_TRUE(c.note.empty());
    // An emptied choice falls back to 1, the first button, not to 0, which would stand for no
    // button.
    EXPECT_EQ(c.speed, 1);
    EXPECT_EQ(c.unit, 0);
    EXPECT_FALSE(c.word);
}

TEST(FieldLayout, TheBuilderAddsTheControlsInOrderBoundToTheCopies) {
    kt::StartHeadless();
    Copies c;
    c.id = "KBO";
    c.speed = 2;
    int pressed = 0;
    auto* d = new Dialog(0, 0, 100, 100);
    d->CentreWindow(400, 200);
    FieldBuilder build(*d);
    describe(build, d->ClientWidth(), c, [&] { ++pressed; });
    // Nine calls give nine controls, but not one each: choices adds two radio buttons and value
    // adds none.
    const std::vector<ControlKind> kinds = {
        ControlKind::TextField, ControlKind::TextField,   ControlKind::Label,
        ControlKind::TextField, ControlKind::RadioButton, ControlKind::RadioButton,
        ControlKind::CheckBox,  ControlKind::TextField,   ControlKind::PushButton};
    ASSERT_EQ(d->ControlCount(), static_cast<int16_t>(kinds.size()));
    for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(d->Controls()[i]->kind, kinds[i]) << i;
    EXPECT_EQ(d->Controls()[1]->x, d->ClientWidth() / 2);
    EXPECT_EQ(d->Controls()[4]->caption, "KTS");
    d->Show();
    const DialogControl& ok = *d->Controls().back();
    kt::QueueClick(d->ClientToScreenX(ok.x + 4), d->ClientToScreenY(ok.y + 2));
    const DialogControl& mph = *d->Controls()[5];
    kt::QueueClick(d->ClientToScreenX(mph.x + 2), d->ClientToScreenY(mph.y + 2));
    kt::RunQueued();
    EXPECT_EQ(pressed, 1);
    // MPH is choice 2, which was already set, so this click changes nothing; the click on KTS
    // below shows that the binding writes.
    EXPECT_EQ(c.speed, 2);
    const DialogControl& kts = *d->Controls()[4];
    kt::QueueClick(d->ClientToScreenX(kts.x + 2), d->ClientToScreenY(kts.y + 2));
    kt::RunQueued();
    EXPECT_EQ(c.speed, 1);
    d->Close();
}

TEST(FieldLayout, TheFittingWidthIsTheLeastAtWhichNoControlRunsIntoTheNext) {
    kt::StartHeadless();
    kit::SelectFont(kit::DefaultWindowFont());
    Copies c;
    // The second column stands at w / 2, so each width tried needs the whole description walked
    // again.
    auto at = [&](int w, auto& walk) { describe(walk, w, c); };
    const int width = fittingClientWidth(100, 2000, at);
    auto fits = [&](int w) {
        FieldExtents extents(kit::TextWidth("w"));
        describe(extents, w, c);
        return extents.fitIn(w);
    };
    // Were the answer just the lower limit of 100, the check at width - 1 would prove nothing
    // about the search.
    EXPECT_GT(width, 100);
    EXPECT_TRUE(fits(width));
    EXPECT_FALSE(fits(width - 1));
    // A width that holds the row already stays; none that fits: the widest.
    EXPECT_EQ(fittingClientWidth(width + 50, 2000, at), width + 50);
    EXPECT_EQ(fittingClientWidth(100, width - 1, at), width - 1);

    // A field reaches 5 + a cell a character of its box and one more (to
    // 37 here); a button's face 8 either side of its caption. A control
    // ends 4 before the next one of its row, and 4 inside the width.
    FieldExtents row(8);
    row.text(0, 0, "", 3, c.id, unbound);
    row.text(0, 20, "", 3, c.note, unbound);  // alone on its row
    row.button(45, 0, "OK", {});              // from 37
    // 200 leaves ample room on the right, so the gap decides: the field ends at 37 and needs the
    // next face at 41 or later, but it starts at 45 - 8 = 37.
    EXPECT_FALSE(row.fitIn(200));
    FieldExtents gap(8);
    gap.text(0, 0, "", 3, c.id, unbound);
    gap.button(49, 0, "OK", {});  // from 41 to 83
    // The face ends at 83, and 83 + 4 = 87 is the least width that holds it.
    EXPECT_TRUE(gap.fitIn(87));
    EXPECT_FALSE(gap.fitIn(86));
}

}  // namespace
