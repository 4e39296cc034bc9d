#include <gtest/gtest.h>

#include "datafiles/TextNumber.h"
#include "datafiles/UpperCase.h"

using namespace datafiles;

TEST(TextNumber, ReadsWholeDecimalIntegersOrZero) {
    struct Case {
        const char* text;
        int16_t int16;
        int32_t int32;
    } cases[] = {
        {"123", 123, 123},
        {"   42", 42, 42},  // leading blanks skipped
        {"42 ", 0, 0},      // a trailing blank spoils the number
        {"4 2", 0, 0},      // so does an embedded one
        {"", 0, 0},         // empty
        {"   ", 0, 0},      // blanks only
        {"-17", -17, -17},  // signed
        {"+5", 5, 5},
        {"-", 0, 0},
        {"12a", 0, 0},
        {"1.5", 0, 0},  // not whole
        {"0042", 42, 42},
        {"32767", 32767, 32767},
        {"-32768", -32768, -32768},
        {"32768", 0, 32768},  // beyond the 16-bit reading
        {"123456", 0, 123456},
        {"2147483647", 0, 2147483647},
        {"2147483648", 0, 0},  // beyond the 32-bit reading
        {"99999999999999999999999", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textToInt16(c.text), c.int16) << '"' << c.text << '"';
        EXPECT_EQ(textToInt32(c.text), c.int32) << '"' << c.text << '"';
    }
    EXPECT_EQ(parseWholeNumber("-9223372036854775808"), INT64_MIN);
    EXPECT_FALSE(parseWholeNumber("9223372036854775808"));
}

TEST(TextNumber, LongitudeLosesItsFirstBlankOnly) {
    EXPECT_EQ(textToInt16(withoutFirstBlank("77 ")), 77);
    EXPECT_EQ(textToInt16(withoutFirstBlank(" 77")), 77);
    EXPECT_EQ(textToInt16(withoutFirstBlank("1 2")), 12);
    EXPECT_EQ(textToInt16(withoutFirstBlank(" 1 2")), 0);  // the second blank stays
    EXPECT_EQ(textToInt16("77 "), 0);                      // latitude: read as it is
}

TEST(TextNumber, RoundsHalvesAwayFromZeroAndTruncates) {
    struct Case {
        double value;
        int64_t rounded, truncated;
    } cases[] = {
        {2.5, 3, 2}, {-2.5, -3, -2}, {2.4999, 2, 2}, {-0.5, -1, 0},
        {0.5, 1, 0}, {1.5, 2, 1},    {-2.7, -3, -2}, {0.0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roundHalfAway(c.value), c.rounded) << c.value;
        EXPECT_EQ(truncateToInteger(c.value), c.truncated) << c.value;
    }
}

TEST(UpperCase, ChangesOnlyAsciiLetters) {
    EXPECT_EQ(upperCase("abc xyz-09_{}\xe4"), "ABC XYZ-09_{}\xe4");
}
