// Files that are not ours, or that are too broken to trust, stop the import.

#include <gtest/gtest.h>

#include <fstream>

#include "../dos/TempDir.h"
#include "ImportSupport.h"

namespace {

void writeFile(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
}

}  // namespace

TEST(BadInput, FilesOfOtherFormatsAndVersions) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string text;
        const char* said;
    } cases[] = {
        {"fix.dat", "I\n600 Version - data cycle 2013.10, metadata FixXP600.\n\n40.0 -73.0 ABCDE\n",
         "neither apt.dat nor nav.dat"},
        {"old.dat", "I\n850 Version - metadata AptXP850.\n\n1 13 1 0 KJFK Kennedy\n",
         "apt.dat version 850 is not read"},
        {"nav.dat",
         "I\n740 Version - metadata NavXP740.\n\n2 38.0 -77.0 0 396 50 0.0 APH A P HILL\n",
         "nav.dat version 740 is not read"},
        {"noversion.dat", "I\nhello\n", "without a version line"},
        {"people.csv", "\"name\",\"age\"\n\"Ann\",3\n", "not a recognised format"},
        {"empty.dat", "", "empty file"},
        {"binary.dat",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         "not a recognised format"},
    };
    for (const auto& c : cases) {
        writeFile(c.name, c.text);
        auto db = importFiles({c.name});
        EXPECT_FALSE(db.ok) << c.name;
        EXPECT_TRUE(db.said(c.said))
            << c.name << ": " << (db.messages.empty() ? "" : db.messages[0]);
    }
}

TEST(BadInput, AShareOfMalformedLinesEndsTheImport) {
    TempDir dir;
    std::string good = "I\n1000 Version - metadata AptXP1000.\n\n";
    std::string bad = good;
    for (int i = 0; i < 200; ++i) {
        std::string id = {'A', char('A' + i / 26), char('A' + i % 26)};
        std::string row =
            "1 10 0 0 " + id + " Field " + std::to_string(i) + "\n" +
            "100 30 1 0 0.25 0 0 0 09 41.0 -73.0 0 0 1 0 0 0 27 41.0 -72.99 0 0 1 0 0 0\n";
        good += row;
        bad += row;
        if (i < 12) bad += "100 30 1 0 0.25 0 0 0 09 41.0\n";  // 12 of 412 rows: 2.9%
    }
    writeFile("good.dat", good);
    writeFile("bad.dat", bad);
    EXPECT_TRUE(importFiles({"good.dat"}).ok);

    auto db = importFiles({"bad.dat"});
    EXPECT_FALSE(db.ok);
    EXPECT_TRUE(db.said("12 of 412 data lines are malformed"));
    EXPECT_FALSE(db.said("further malformed lines are counted"));

    dbimport::ImportOptions lenient;
    lenient.maxBadShare = 0.05;
    auto ok = importFiles({"bad.dat"}, lenient);
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.summary.badLines, 12u);
    EXPECT_EQ(ok.count(), 200u);
}

TEST(BadInput, AnUnbalancedQuoteIsReportedAtItsRecord) {
    TempDir dir;
    std::string csv =
        "\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\",\"iso_country\","
        "\"iso_region\"\n"
        "\"ABC\",\"small_airport\",\"Open quote,1,2,US,US-NY\n"
        "\"DEF\",\"small_airport\",\"Fine\",41,-72,\"US\",\"US-CT\"\n";
    writeFile("airports.csv", csv);
    dbimport::ImportOptions lenient;
    lenient.maxBadShare = 1;
    auto db = importFiles({"airports.csv"}, lenient);
    ASSERT_TRUE(db.ok);
    // The open quote swallows the next line; the record is reported where it began.
    EXPECT_TRUE(db.said("airports.csv:2: "));
    EXPECT_EQ(db.count(), 0u);
}

TEST(BadInput, AMalformedAirportHeaderTakesItsRowsAlong) {
    TempDir dir;
    writeFile("apt.dat",
              "I\n1000 Version - metadata AptXP1000.\n\n"
              "1 high 0 0 KAAA Broken\n"
              "100 30 1 0 0.25 0 0 0 09 41.0 -73.0 0 0 1 0 0 0 27 41.0 -72.99 0 0 1 0 0 0\n"
              "54 11810 TWR\n"
              "1 10 0 0 KBBB Fine\n"
              "100 30 1 0 0.25 0 0 0 09 42.0 -73.0 0 0 1 0 0 0 27 42.0 -72.99 0 0 1 0 0 0\n");
    auto db = importFiles({"apt.dat"});
    ASSERT_TRUE(db.ok);
    EXPECT_EQ(db.summary.badLines, 1u);
    EXPECT_TRUE(db.said("apt.dat:4: airport header"));
    EXPECT_TRUE(db.find("BBB", 'A'));
}

TEST(BadInput, AByteOrderMarkBeforeTheHeaderRow) {
    TempDir dir;
    writeFile("airports.csv",
              "\xEF\xBB\xBF\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\","
              "\"iso_country\",\"iso_region\"\n"
              "\"DEF\",\"small_airport\",\"Fine\",41,-72,\"US\",\"US-CT\"\n");
    auto db = importFiles({"airports.csv"});
    ASSERT_TRUE(db.ok);
    EXPECT_TRUE(db.find("DEF", 'A'));
}
