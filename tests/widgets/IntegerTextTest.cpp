#include <gtest/gtest.h>

#include "widgets/IntegerText.h"

namespace {

TEST(IntegerText, LoadRightAlignsAndCutsToTheFieldLength) {
    struct Case {
        int16_t value;
        size_t width;
        const char* load;
        const char* edit;
    } cases[] = {
        {5, 3, "  5", "5"},     {0, 4, "   0", "0"},       {-12, 5, "  -12", "-12"},
        {123, 3, "123", "123"}, {-32768, 3, "-32", "-32"},  // longer than the field: cut
        {32767, 0, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(widgets::integerLoadText(c.value, c.width), c.load) << c.value;
        EXPECT_EQ(widgets::integerEditText(c.value, c.width), c.edit) << c.value;
    }
}

TEST(IntegerText, StoreReadsWholeNumbersAndKeepsTheLow16Bits) {
    struct Case {
        const char* text;
        int16_t value;
    } cases[] = {
        {"5", 5},
        {"  42", 42},  // leading blanks skipped
        {"-7", -7},
        {"", 0},
        {"-", 0},    // a lone minus
        {"   ", 0},  // blanks only
        {"4 ", 0},   // a trailing blank is not a number
        {"1-2", 0},
        {"--3", 0},
        {"32767", 32767},
        {"32768", -32768},
        {"70000", 4464},  // 70000 - 65536
        {"-70000", -4464},
        {"65536", 0},
        {"123456789012345678901234567890", static_cast<int16_t>(0x0AD2)},  // low 16 bits only
        {"00012", 12},
    };
    for (const Case& c : cases) EXPECT_EQ(widgets::integerStoreValue(c.text), c.value) << c.text;
}

}  // namespace
