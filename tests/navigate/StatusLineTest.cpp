// The status line's lines and pages, measured one unit a character.

#include <gtest/gtest.h>

#include "navigate/outputs/StatusLine.h"

namespace navigate {
namespace {

const TextWidthOf kChars = [](const std::string& t) { return static_cast<int>(t.size()); };

using Pages = std::vector<std::vector<std::string>>;

TEST(StatusLine, AMessageThatFitsIsOnePageBrokenAtBlanks) {
    EXPECT_EQ(statusPages("", 20, 2, kChars), (Pages{{""}}));
    EXPECT_EQ(statusPages("Saved as Route.001.", 20, 2, kChars), (Pages{{"Saved as Route.001."}}));
    EXPECT_EQ(statusPages("the quick  brown fox", 10, 2, kChars),
              (Pages{{"the quick", "brown fox"}}));
    // A word wider than a line is broken where the line is full.
    EXPECT_EQ(statusPages("to /a/very/long/path.fms", 10, 4, kChars),
              (Pages{{"to", "/a/very/lo", "ng/path.fm", "s"}}));
}

// A longer message: pages of the lines that fit, the last line of each
// marked with its number, nothing lost and nothing wider than the line.
TEST(StatusLine, ALongerMessageIsPagedAndKeepsEveryWord) {
    const std::string message =
        "No chain of navaids joins KBOS and KSFO with legs of at most 60 NM: it ends at "
        "KXYZ, 37 NM short of KSFO. The direct legs are shown.";
    for (int width : {30, 45, 60}) {
        SCOPED_TRACE(width);
        const Pages pages = statusPages(message, width, 2, kChars);
        ASSERT_GT(pages.size(), 1u);
        std::string words;
        for (size_t p = 0; p < pages.size(); ++p) {
            ASSERT_FALSE(pages[p].empty());
            EXPECT_LE(pages[p].size(), 2u);
            const std::string mark =
                " " + statusPageMark(static_cast<int>(p + 1), static_cast<int>(pages.size()));
            for (size_t i = 0; i < pages[p].size(); ++i) {
                std::string line = pages[p][i];
                EXPECT_LE(static_cast<int>(line.size()), width) << line;
                if (i + 1 == pages[p].size()) {
                    ASSERT_GE(line.size(), mark.size());
                    EXPECT_EQ(line.substr(line.size() - mark.size()), mark);
                    line.resize(line.size() - mark.size());
                }
                words += (words.empty() ? "" : " ") + line;
            }
        }
        EXPECT_EQ(words, message);
    }
    EXPECT_EQ(statusPageMark(1, 3), "(1/3, SPACE: more)");
    EXPECT_EQ(statusPageMark(3, 3), "(3/3, SPACE: first)");
}

}  // namespace
}  // namespace navigate
