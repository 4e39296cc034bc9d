#include "dos/OwnFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

namespace {

TEST(OwnFiles, TheProgramsPartsLieBesideItsExecutable) {
    std::string dir = dos::programDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_NE(dir.back(), '/');
    // The test executable itself stands in that folder.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "dos_tests"));
    EXPECT_EQ(dos::programDataDirectory(), dir + "/../share/veltaris");
    EXPECT_EQ(dos::programModuleDirectory(), dir + "/../lib/veltaris");
}

}  // namespace
