#include <gtest/gtest.h>

#include <sstream>

#include "automation/ScriptWords.h"
#include "kit/Script.h"

namespace {

// The words of a line as a script runner reads them: texts, and quoted or not.
bool split(const std::string& line, std::vector<std::string>& w, std::vector<bool>& q) {
    std::vector<automation::ScriptWord> words;
    const bool closed = automation::splitScriptLine(line, words);
    w.clear();
    q.clear();
    for (const auto& word : words) {
        w.push_back(word.text);
        q.push_back(word.quoted);
    }
    return closed;
}

TEST(ScriptTest, WordsSplitAtBlanksAndQuotesTakeEscapes) {
    std::vector<std::string> w;
    std::vector<bool> q;
    ASSERT_TRUE(split(R"(click  "SAY \"HI\" \\ NOW"  12)", w, q));
    EXPECT_EQ(w, (std::vector<std::string>{"click", "SAY \"HI\" \\ NOW", "12"}));
    EXPECT_EQ(q, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(split(R"(type "open)", w, q));
}

}  // namespace

namespace {

// Random bytes never crash the parser; every line it keeps is split or
// refused whole.
TEST(ScriptTest, RandomTextNeverBreaksTheParser) {
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    const std::string alphabet = "\" \\\t\r\n#clickmoveydwnup0123456789-";
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        int n = static_cast<int>(next() % 200);
        for (int i = 0; i < n; ++i)
            text += next() % 4 == 0 ? static_cast<char>(next() % 256)
                                    : alphabet[next() % alphabet.size()];
        auto script = kit::Script::fromText(text);
        ASSERT_NE(script, nullptr);
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            std::vector<std::string> w;
            std::vector<bool> q;
            if (split(line, w, q)) {
                ASSERT_EQ(w.size(), q.size());
            }
        }
    }
}

}  // namespace
