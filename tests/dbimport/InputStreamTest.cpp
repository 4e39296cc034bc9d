#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "../dos/TempDir.h"
#include "dbimport/InputStream.h"

namespace {

void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

std::string gzipped(const std::string& text) {
    z_stream zs{};
    deflateInit2(&zs, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&zs, text.size()) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

std::vector<std::string> readAll(const std::string& name, bool* damaged = nullptr) {
    dbimport::InputStream in(name);
    std::vector<std::string> out;
    std::string_view line;
    while (in.nextLine(line)) out.emplace_back(line);
    if (damaged) *damaged = in.damaged();
    return out;
}

}  // namespace

TEST(InputStream, LineEndingsOfEveryKind) {
    TempDir dir;
    using V = std::vector<std::string>;
    struct Case {
        std::string bytes;
        V lines;
    } cases[] = {
        {"a\nb\n", V{"a", "b"}},
        {"a\r\nb\r\n", V{"a", "b"}},
        {"a\rb\r", V{"a", "b"}},  // old Macintosh files
        {"a\n\nb", V{"a", "", "b"}},
        {"", V{}},
        {"\r\n810 Version\r\n", V{"", "810 Version"}},
    };
    for (const auto& c : cases) {
        writeFile("plain.txt", c.bytes);
        EXPECT_EQ(readAll("plain.txt"), c.lines) << c.bytes;
        writeFile("packed.gz", gzipped(c.bytes));
        EXPECT_EQ(readAll("packed.gz"), c.lines) << c.bytes;
    }
}

TEST(InputStream, LinesLongerThanABlockAndCrLfAcrossBlocks) {
    TempDir dir;
    std::string longLine(3 << 20, 'x');
    // A CR LF that straddles the edge of the first decoded block.
    std::string first((1 << 20) - 1, 'y');
    std::string text = first + "\r\n" + longLine + "\nend";
    writeFile("long.txt", text);
    auto lines = readAll("long.txt");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], first);
    EXPECT_EQ(lines[1], longLine);
    EXPECT_EQ(lines[2], "end");
    writeFile("long.gz", gzipped(text));
    EXPECT_EQ(readAll("long.gz"), lines);
}

TEST(InputStream, ConcatenatedMembersReadAsOneText) {
    TempDir dir;
    writeFile("two.gz", gzipped("a\nb") + gzipped("c\nd\n"));
    EXPECT_EQ(readAll("two.gz"), (std::vector<std::string>{"a", "bc", "d"}));
}

TEST(InputStream, TruncatedOrCorruptCompressedDataIsDamage) {
    TempDir dir;
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "100 line " + std::to_string(i * 7919) + "\n";
    std::string packed = gzipped(text);

    bool damaged = false;
    writeFile("cut.gz", packed.substr(0, packed.size() / 2));
    readAll("cut.gz", &damaged);
    EXPECT_TRUE(damaged);

    std::string corrupt = packed;
    for (size_t i = 100; i < 200; ++i) corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5a);
    writeFile("corrupt.gz", corrupt);
    readAll("corrupt.gz", &damaged);
    EXPECT_TRUE(damaged);

    writeFile("good.gz", packed);
    EXPECT_EQ(readAll("good.gz", &damaged).size(), 20000u);
    EXPECT_FALSE(damaged);
}
