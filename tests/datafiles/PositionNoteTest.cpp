// The hemispheres carried in `comments`: written by the import, read back by
// the navigation program, and no record without the note moved.

#include <gtest/gtest.h>

#include <cmath>

#include "datafiles/PositionNote.h"

using namespace datafiles;

namespace {

NavaidRecord at(const char* latD, const char* latM, const char* lonD, const char* lonM,
                std::string_view comments) {
    NavaidRecord r{};
    r.latDegrees = latD;
    r.latMinutes = latM;
    r.lonDegrees = lonD;
    r.lonMinutes = lonM;
    r.comments = comments;
    return r;
}

}  // namespace

TEST(PositionNote, WrittenAsPilotsWriteIt) {
    struct Case {
        double lat, lon;
        const char* text;
    } cases[] = {
        {51.4783, -0.4614, "N51 28.7 W000 27.7"},      // Heathrow
        {-33.9461, 151.1772, "S33 56.8 E151 10.6"},    // Sydney
        {40.5600, 109.9970, "N40 33.6 E109 59.8"},     // Baotou
        {59.99999, -179.99999, "N60 00.0 W180 00.0"},  // minutes that round up carry
        {0, 0, "N00 00.0 E000 00.0"},
    };
    for (const Case& c : cases) {
        std::string text = positionNoteText(c.lat, c.lon);
        EXPECT_EQ(text, c.text);
        std::optional<GeoPosition> back = readPositionNote(text);
        ASSERT_TRUE(back) << text;
        EXPECT_NEAR(back->lat, c.lat, 1.0 / 1200) << text;
        EXPECT_NEAR(std::fabs(back->lon), std::fabs(c.lon), 1.0 / 1200) << text;
    }
}

TEST(PositionNote, OnlyAWholeNoteIsRead) {
    const char* notes[] = {
        "",
        "N51 28.7 W000 27",     // cut short
        "N51 28.7W000 27.7",    // no blank between
        "X51 28.7 W000 27.7",   // no hemisphere letter
        "N51 60.0 W000 27.7",   // minutes out of range
        "N95 00.0 W000 27.7",   // beyond the pole
        "N51 28.7 W000 27.7X",  // something glued on
        "CALL TOWER ON 118.3",  // a pilot's comment
    };
    for (const char* n : notes) EXPECT_FALSE(readPositionNote(n)) << '"' << n << '"';
    EXPECT_TRUE(readPositionNote("N51 28.7 W000 27.7 PPR ONLY"));  // a comment after it
}

TEST(PositionNote, RecordPositions) {
    // Without a note: north and west, as the database always had it.
    GeoPosition old = recordPosition(at("42", "22", "71", "0", ""));
    EXPECT_DOUBLE_EQ(old.lat, 42 + 22 / 60.0);
    EXPECT_DOUBLE_EQ(old.lon, -71.0);
    // With one: the hemispheres and the tenths.
    GeoPosition syd = recordPosition(at("33", "57", "151", "11", "S33 56.8 E151 10.6"));
    EXPECT_DOUBLE_EQ(syd.lat, -(33 + 56.8 / 60));
    EXPECT_DOUBLE_EQ(syd.lon, 151 + 10.6 / 60);
    // Fields changed in the editor since: their figures, the note's hemispheres.
    GeoPosition moved = recordPosition(at("34", "10", "150", "0", "S33 56.8 E151 10.6"));
    EXPECT_DOUBLE_EQ(moved.lat, -(34 + 10 / 60.0));
    EXPECT_DOUBLE_EQ(moved.lon, 150.0);
    // A longitude with a blank in its degrees reads as ever.
    EXPECT_DOUBLE_EQ(recordPosition(at("40", "0", " 77", "30", "")).lon, -77.5);
}
