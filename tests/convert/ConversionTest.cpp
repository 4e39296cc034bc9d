// The converter's arithmetic: each computed unit rounded before the next is
// derived from it, and the selected unit's display.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "convert/Conversion.h"

namespace {

using convert::Group;

TEST(Conversion, TheCasesPilotsCheck) {
    struct Case {
        Group group;
        int selected;
        const char* entry;
        std::array<const char*, 3> shown;
    };
    const Case cases[] = {
        // The kilometres come from the rounded 12 statute miles (13.8 -> 19).
        {Group::Distance, 1, "       10", {"       10", "       12", "       19"}},
        {Group::Distance, 1, "     12.5", {"     12.5", "       14", "       23"}},
        {Group::Distance, 2, "     12.5", {"       11", "       13", "       20"}},
        {Group::Distance, 3, "      100", {"       54", "       62", "      100"}},
        {Group::Fuel, 3, "      100", {"       26", "       22", "      100"}},
        {Group::Fuel, 1, "       25", {"       25", "       21", "       95"}},
        {Group::Fuel, 2, "       10", {"       12", "       10", "       45"}},
        // An empty entry, or one with two points, is 0.
        {Group::Distance, 1, "         ", {"         ", "        0", "        0"}},
        {Group::Distance, 2, "    1.2.3", {"        0", "        0", "        0"}},
        // Nine digits of distance still fit.
        {Group::Distance, 1, "999999999", {"999999999", "1150799999", "1851637198"}},
    };
    for (const Case& c : cases) {
        const auto shown = convert::calculate(c.group, c.selected, c.entry);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(shown[i], c.shown[i])
                << c.entry << " unit " << c.selected << " display " << i + 1;
    }
}

TEST(Conversion, AFuelFigureBeyondSigned32BitsSaysSoAndTheOthersStayRight) {
    // 999,999,999 US gallons are 3,785,299,996 litres: too large; the
    // Imperial gallons derived from them still fit.
    auto shown = convert::calculate(Group::Fuel, 1, "999999999");
    EXPECT_EQ(shown[0], "999999999");
    EXPECT_EQ(shown[2], convert::kTooLarge);
    EXPECT_EQ(shown[1], "832666079");
    // 500,000,000 Imperial gallons are 2,273,000,000 litres: too large; the
    // US gallons derived from them fit again.
    shown = convert::calculate(Group::Fuel, 2, "500000000");
    EXPECT_EQ(shown[2], convert::kTooLarge);
    EXPECT_EQ(shown[0], "600480807");
}

}  // namespace
