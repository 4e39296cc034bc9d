#include <gtest/gtest.h>

#include <cstring>

#include "Fixtures.h"
#include "datafiles/NavaidRecord.h"

using namespace datafiles;

TEST(NavaidRecord, BytesAreTheFileLayout) {
    NavaidRecord r{};
    r.id = "SFO";
    r.name = "SAN FRANCISCO";
    r.navaidType = "A";
    r.state = "CA";
    r.latDegrees = "37";
    r.lonDegrees = "122";
    r.runways[5] = "28R";
    r.frequencies[kNdb] = "338";
    r.ilsLines[0] = "I-SFO";
    r.scenery = "Y";
    r.comments = "LAST";

    std::vector<unsigned char> expected(517, 0);
    auto put = [&](size_t offset, const char* text) {
        expected[offset] = static_cast<unsigned char>(std::strlen(text));
        std::memcpy(&expected[offset + 1], text, std::strlen(text));
    };
    put(0, "SFO");
    put(4, "SAN FRANCISCO");
    put(25, "A");
    put(27, "CA");
    put(41, "37");
    put(48, "122");
    put(65 + 5 * 21, "28R");
    put(191 + 13 * 7, "338");
    put(289, "I-SFO");
    put(415, "Y");
    put(446, "LAST");
    EXPECT_EQ(recordBytes(r), expected);
}

TEST(CountedString, KeepsTheBytesBehindTheLength) {
    CountedString<5> s;
    s = "ABCDE";
    s = "XY";
    EXPECT_EQ(s.view(), "XY");
    EXPECT_EQ(std::string(s.chars, 5), "XYCDE");
    s = "TOO LONG FOR IT";
    EXPECT_EQ(s.view(), "TOO L");
    s.length = 200;  // a damaged length never reads past the capacity
    EXPECT_EQ(s.view().size(), 5u);
}

TEST(NavaidRecord, ListTextAndCandidateKey) {
    NavaidRecord r = makeNavaid("ABC", "TEN CHARS.", "ST");
    EXPECT_EQ(listText(r), "ABC  TEN CHARS., ST");
    EXPECT_EQ(listText(r).size(), 19u);
    EXPECT_EQ(candidateKey(r), "ABCTEN CHARS.ST");
    EXPECT_EQ(idAndName(r), "ABCTEN CHARS.");
    EXPECT_EQ(listText(makeNavaid("", "", "")), "  , ");
}

TEST(NavaidRecord, ParseOfListTextAssumesThreeAndTwo) {
    struct Case {
        const char* text;
        const char* id;
        const char* name;
    } cases[] = {
        {"ABC  TEN CHARS., ST", "ABC", "TEN CHARS."},
        {"ABC  , ST", "ABC", ""},
        {"AB  NAME, ST", "AB ", "AME"},  // short id: the name shifts
        {"ABC  NAME, S", "ABC", "NAM"},  // short state: the name loses a character
        {"AB", "AB", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        ListTextParts p = parseListText(c.text);
        EXPECT_EQ(p.id, c.id) << c.text;
        EXPECT_EQ(p.name, c.name) << c.text;
    }
}
