#include <gtest/gtest.h>

#include "kit/Script.h"

namespace {

TEST(ScriptTest, WordsSplitAtBlanksAndQuotesTakeEscapes) {
    std::vector<std::string> w;
    std::vector<bool> q;
    ASSERT_TRUE(kit::Script::split(R"(click  "SAY \"HI\" \\ NOW"  12)", w, q));
    EXPECT_EQ(w, (std::vector<std::string>{"click", "SAY \"HI\" \\ NOW", "12"}));
    EXPECT_EQ(q, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(kit::Script::split(R"(type "open)", w, q));
}

}  // namespace
