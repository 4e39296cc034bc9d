#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "dos/File.h"
#include "dos/HostPath.h"
#include "dos/RuntimeError.h"

namespace fs = std::filesystem;

TEST(File, WriteReadTruncate) {
    TempDir dir;
    {
        dos::File f = dos::File::create("Test.DAT");
        f.write("abcdef", 6);
        f.seek(2);
        f.write("XY", 2);
        EXPECT_EQ(f.size(), 6u);
        f.seek(4);
        f.truncate();
    }
    dos::File f = dos::File::open("test.dat", dos::File::Mode::Read);
    char buf[8] = {};
    EXPECT_EQ(f.readSome(buf, sizeof buf), 4u);
    EXPECT_STREQ(buf, "abXY");
}

TEST(File, StampRoundTripsInTwoSecondSteps) {
    TempDir dir;
    dos::File::create("A.IDX").write("x", 1);
    dos::Stamp s{static_cast<uint16_t>((2024 - 1980) << 9 | 7 << 5 | 14),
                 static_cast<uint16_t>(13 << 11 | 45 << 5 | 29)};
    dos::setFileStamp("a.idx", s);
    EXPECT_EQ(dos::fileStamp("A.IDX"), s);
    EXPECT_EQ(dos::Stamp::fromPacked(s.packed()), s);
}

TEST(File, ReplacementLeavesOldFileUntilCommit) {
    TempDir dir;
    dos::File::create("setup.ovl").write("old", 3);
    {
        dos::ReplacementFile r("SETUP.OVL");
        r.file().write("new!", 4);
        EXPECT_EQ(fs::file_size("setup.ovl"), 3u);
    }  // dropped: nothing changes, no temporary left
    EXPECT_EQ(fs::file_size("setup.ovl"), 3u);
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
    fs::permissions("setup.ovl", fs::perms::owner_read | fs::perms::owner_write);
    {
        dos::ReplacementFile r("SETUP.OVL");
        r.file().write("new!", 4);
        r.commit();
    }
    EXPECT_EQ(fs::file_size("setup.ovl"), 4u);
    EXPECT_EQ(fs::status("setup.ovl").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

using FileDeathTest = ::testing::Test;

TEST(FileDeathTest, RuntimeErrorsNameTheFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    EXPECT_EXIT(dos::File::open("Nothing.IDX"), ::testing::ExitedWithCode(2),
                "Runtime error 2: open \"Nothing.IDX\"");
    EXPECT_EXIT(dos::File::create("no\\such\\dir\\A.IDX"), ::testing::ExitedWithCode(2),
                "Runtime error 2: create");
    EXPECT_EXIT(
        {
            dos::File f = dos::File::create("Short.dat");
            char buf[4];
            f.read(buf, 4);
        },
        ::testing::ExitedWithCode(100), "Runtime error 100: read past end of \"Short.dat\"");
}

// A link planted at the name of a replacement's temporary file is not
// followed: the file it points to is not truncated, and the write fails.
TEST(ReplacementFileDeathTest, ALinkAtTheTemporaryNameIsNotFollowed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    std::ofstream("victim") << "keep me";
    std::ofstream("TARGET.DAT") << "old";
    EXPECT_EXIT(
        {
            std::filesystem::create_symlink("victim", "TARGET.DAT.~" + std::to_string(::getpid()));
            dos::ReplacementFile r("TARGET.DAT");
        },
        ::testing::ExitedWithCode(5), "Runtime error 5: create .*TARGET.DAT");
    std::ifstream in("victim");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "keep me");
}
