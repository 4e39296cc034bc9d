#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbimport/Csv.h"

using Fields = std::vector<std::string>;

TEST(CsvParser, QuotedFieldsCommasAndQuotes) {
    struct Case {
        std::string line;
        Fields fields;
    } cases[] = {
        {"a,b,c", Fields{"a", "b", "c"}},
        {"\"a\",\"b,c\",d", Fields{"a", "b,c", "d"}},
        {"\"say \"\"hi\"\"\",x", Fields{"say \"hi\"", "x"}},
        {",,", Fields{"", "", ""}},
        {"\"\",\"\"\"\"", Fields{"", "\""}},
        {"1,,3", Fields{"1", "", "3"}},
    };
    for (const auto& c : cases) {
        dbimport::CsvParser p;
        ASSERT_TRUE(p.feed(c.line)) << c.line;
        EXPECT_EQ(p.fields(), c.fields) << c.line;
        EXPECT_FALSE(p.malformed()) << c.line;
    }
}

TEST(CsvParser, AQuotedFieldMaySpanLines) {
    dbimport::CsvParser p;
    EXPECT_FALSE(p.feed("1,\"Town"));
    EXPECT_TRUE(p.pending());
    EXPECT_FALSE(p.feed("on, three"));
    EXPECT_TRUE(p.feed("lines\",end"));
    EXPECT_EQ(p.fields(), (Fields{"1", "Town\non, three\nlines", "end"}));
    EXPECT_EQ(p.linesInRecord(), 3);
    // The next record starts afresh.
    EXPECT_TRUE(p.feed("x"));
    EXPECT_EQ(p.fields(), Fields{"x"});
}

TEST(CsvParser, TextBehindAClosingQuoteIsMalformed) {
    dbimport::CsvParser p;
    ASSERT_TRUE(p.feed("\"ab\"cd,e"));
    EXPECT_TRUE(p.malformed());
    ASSERT_TRUE(p.feed("a\"b,c"));
    EXPECT_TRUE(p.malformed());
}
