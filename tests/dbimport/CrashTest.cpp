// An import replacing a database, crashed at every step that changes the
// disk: the database is the old one or the new one, and the next import
// leaves nothing of the crashed one behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "../dos/CrashHarness.h"
#include "../dos/DirectorySnapshot.h"
#include "../dos/TempDir.h"
#include "ImportSupport.h"
#include "datafiles/DatabaseCommit.h"
#include "dbimport/DatabaseWriter.h"
#include "dbimport/Importer.h"

namespace fs = std::filesystem;

namespace {

using directory_snapshot::Files;
using directory_snapshot::filesIn;
using directory_snapshot::letterFilesOf;
using directory_snapshot::restore;

void importInto(const std::string& target, const std::vector<std::string>& inputs) {
    auto quiet = [](const std::string&) {};
    dbimport::Importer importer({}, quiet);
    for (const auto& f : inputs)
        if (!importer.readFile(f)) std::abort();
    dbimport::DatabaseWriter writer(target, quiet);
    if (!writer.open()) std::abort();
    importer.finish([&](char letter, std::vector<datafiles::NavaidRecord>&& records) {
        writer.write(letter, records);
    });
    writer.commit();
}

}  // namespace

TEST(ImportCrash, ACrashAtAnyStepLeavesTheOldOrTheNewDatabase) {
    TempDir dir(memoryBackedTempBase());
    // The old database has a digit file (0.IDX) that the new one has not,
    // the new one a digit file (4.IDX) that the old one has not; some
    // letters do not change and are not written.
    importInto("db", {fixture("apt1000.dat"), fixture("airports.csv")});
    std::ofstream("db/Aircraft.dat") << "not a letter file";
    const Files before = filesIn("db");
    const std::vector<std::string> newInputs = {fixture("apt1000.dat"), fixture("apt1100.dat"),
                                                fixture("nav810.dat"), fixture("long-ids.dat")};
    auto work = [&] { importInto("db", newInputs); };
    const int steps = crash_harness::countDiskSteps(work);
    const Files after = filesIn("db");
    ASSERT_GT(steps, 40);
    ASSERT_TRUE(before.count("0.IDX") && !after.count("0.IDX"));
    ASSERT_TRUE(!before.count("4.IDX") && after.count("4.IDX"));
    ASSERT_EQ(after.at("Aircraft.dat"), "not a letter file");

    int old = 0, fresh = 0, journals = 0;
    for (int k = 1; k <= steps; ++k) {
        SCOPED_TRACE("crash before step " + std::to_string(k) + " of " + std::to_string(steps));
        restore("db", before);
        ASSERT_EQ(crash_harness::runInChild(work, k), -1);
        bool journal = datafiles::commitJournalPresent("db/");
        journals += journal;
        datafiles::completeInterruptedCommit("db/");  // as any program opening it does
        Files letters = letterFilesOf(filesIn("db"));
        bool isOld = letters == letterFilesOf(before), isNew = letters == letterFilesOf(after);
        EXPECT_TRUE(isOld || isNew);
        EXPECT_TRUE(isNew || !journal);
        old += isOld;
        fresh += isNew;
        // The next import removes the staging folder of the crashed one.
        importInto("db", newInputs);
        EXPECT_EQ(filesIn("db"), after);
    }
    EXPECT_GT(old, 10);
    EXPECT_GT(journals, 5);
    EXPECT_GE(fresh, journals);
}
