// Finding places of the world database imported from the shared X-Plane
// data, as a pilot types them: ICAO codes and other long identifiers, names
// by their words, and the places of the digit files, in VGA and CGA.
// Skipped where the shared data is absent.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "NavaidFixtures.h"
#include "ShellFixtures.h"

namespace {

using namespace scenario;
namespace fs = std::filesystem;

const std::string kEdit = "click \"NAVAIDS\"\nclick \"EDIT A NAVAID\"\n";

class WorldFinding : public ::testing::TestWithParam<Mode> {
  protected:
    // One import for the tests of a run; VELTARIS runs in its directory
    // with an empty data path, and only reads the letter files.
    static void SetUpTestSuite() {
        const fs::path data = fs::path(VELTARIS_SHARED_DIR) / "data" / "xplane";
        if (!fs::exists(data / "apt.dat.gz") || !fs::exists(data / "nav.dat.gz")) return;
        world_ = new Session;
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(world_->dir().c_str()) != 0) _exit(127);
            const std::string apt = (data / "apt.dat.gz").string(),
                              nav = (data / "nav.dat.gz").string();
            execl(DBIMPORT_PROGRAM, DBIMPORT_PROGRAM, "--quiet", ".", apt.c_str(), nav.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        world_->touch("Aircraft.dat", bytesOf({aircraft("N1", "CUB")}));
    }
    static void TearDownTestSuite() {
        delete world_;
        world_ = nullptr;
    }
    void SetUp() override {
        if (world_ == nullptr)
            GTEST_SKIP() << "the shared X-Plane data is not at " << VELTARIS_SHARED_DIR;
    }

    Dump runAndDump(const std::string& script) {
        auto r = world_->run(script + "dump out.txt\n", GetParam().name);
        EXPECT_EQ(r.status, 0) << r.errors;
        return parseDump(world_->text("out.txt"));
    }
    // The id and name fields of the navaid editor opened on what the
    // script chose.
    std::pair<std::string, std::string> edited(const std::string& script) {
        const std::vector<Field> fields = fieldsOf(runAndDump(script + "wait 2000\n"));
        if (fields.size() < 2) return {};
        return {fields[0].text, fields[1].text};
    }

    static Session* world_;
};

Session* WorldFinding::world_ = nullptr;

// The texts of the list rows shown on the top frame, in order.
std::vector<std::string> rowsOf(const Dump& d) {
    std::vector<std::string> rows;
    for (const Text& t : d.frames.back().texts)
        if (t.text.find(", ") != std::string::npos) rows.push_back(t.text);
    return rows;
}

TEST_P(WorldFinding, IcaoCodesAndOtherLongIdentifiersAreFoundWhole) {
    struct Case {
        const char* typed;
        std::string found, id, name;
    } cases[] = {
        {"EGLL", "GLL  LONDON HEATHROW, EG (EGLL)", "GLL", "LONDON HEATHROW"},
        {"kbos", "BOS  BOSTON LOGAN INTL, -- (KBOS)", "BOS", "BOSTON LOGAN INTL"},
        {"LFPG", "FPG  PARIS CHARLES DE GAU, LF (LFPG)", "FPG", "PARIS CHARLES DE GAU"},
        {"KSFO", "SFO  SAN FRANCISCO INTL, -- (KSFO)", "SFO", "SAN FRANCISCO INTL"},
        {"NY22", "Y22  KLINE KILL, NY (NY22)", "Y22", "KLINE KILL"},
        // Three characters are an id, as ever.
        {"10N", "10N  KOBELT, --", "10N", "KOBELT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string search = kEdit + "click \"ID\"\ntype \"" + c.typed + "\"\nkey Enter\n";
        const Dump found = runAndDump(search);
        EXPECT_NE(found.text(c.found), nullptr) << "the FOUND box shows the whole identifier";
        EXPECT_NE(found.text("FOUND"), nullptr);
        EXPECT_EQ(edited(search), std::make_pair(c.id, c.name));
    }
    // "Which one?" shows the whole identifiers beside the list texts: the
    // airport JFK and the places cut to JFK.
    const Dump which = runAndDump(kEdit + "click \"ID\"\ntype \"JFK\"\nkey Enter\n");
    const std::vector<std::string> rows = rowsOf(which);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "JFK  JOHN F KENNEDY INTL, -- (KJFK)"),
              rows.end())
        << ::testing::PrintToString(rows);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "JFK  KENNEDY VOR-DME, NY"), rows.end());
    // A long identifier that no place has is not found.
    EXPECT_NE(
        runAndDump(kEdit + "click \"ID\"\ntype \"EGZZ\"\nkey Enter\n").text("Navaid not found!"),
        nullptr);
}

TEST_P(WorldFinding, ANameOffersThePlacesHoldingItsWordsAndTakesNoneUnasked) {
    // "HEATHROW": the field of that very name first, then London Heathrow;
    // neither is taken before the pilot's pick.
    const std::string heathrow = kEdit + "click \"NAME\"\ntype \"HEATHROW\"\nkey Enter\n";
    const Dump which = runAndDump(heathrow);
    ASSERT_NE(which.text("Which one?"), nullptr);
    EXPECT_EQ(which.text("FOUND"), nullptr);
    const std::vector<std::string> rows = rowsOf(which);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], "E17  HEATHROW, TE (TE17)");
    EXPECT_EQ(rows[1], "GLL  LONDON HEATHROW, EG (EGLL)");
    EXPECT_EQ(edited(heathrow + "key Down\nkey Enter\n"),
              std::make_pair(std::string("GLL"), std::string("LONDON HEATHROW")));

    // "BURLINGTON": no place is called so; those holding the word are
    // offered, in the order of the letter files.
    const Dump burlington =
        runAndDump(kEdit + "click \"NAME\"\ntype \"Burlington\"\nkey Enter\nkey End\n");
    EXPECT_NE(burlington.text("Which one?"), nullptr);
    EXPECT_EQ(runAndDump(kEdit + "click \"NAME\"\ntype \"Burlington\"\nkey Enter\n").text("FOUND"),
              nullptr);
    EXPECT_EQ(edited(kEdit + "click \"NAME\"\ntype \"intl burlington\"\nkey Enter\nkey Enter\n"),
              std::make_pair(std::string("BTV"), std::string("BURLINGTON INTL")));
    // A name with its state keeps to it.
    const std::vector<std::string> vermont =
        rowsOf(runAndDump(kEdit + "click \"NAME\"\ntype \"burlington, vt\"\nkey Enter\n"));
    ASSERT_FALSE(vermont.empty());
    EXPECT_NE(std::find(vermont.begin(), vermont.end(), "BTV  BURLINGTON VOR-DME, VT"),
              vermont.end());
    for (const std::string& row : vermont) EXPECT_TRUE(row.ends_with(", VT")) << row;
}

TEST_P(WorldFinding, ThePlacesOfTheDigitFilesAreFoundByNameStateAndInTheDatabase) {
    // By name: the field whose id begins with a digit.
    const std::string kobelt = kEdit + "click \"NAME\"\ntype \"KOBELT\"\nkey Enter\n";
    EXPECT_NE(runAndDump(kobelt).text("10N  KOBELT, --"), nullptr);
    EXPECT_EQ(edited(kobelt), std::make_pair(std::string("10N"), std::string("KOBELT")));
    // In the list of its state, after Z: typed to.
    EXPECT_EQ(edited(kEdit + "click \"STATE\"\ntype \"NY\"\nkey Enter\ntype \"00N\"\nkey Enter\n")
                  .first.substr(0, 1),
              "0");
    // In the whole database: typed to, and taken with Enter.
    const std::string database = kEdit + "click \"DATABASE\"\ntype \"10N\"\n";
    const Dump listed = runAndDump(database);
    EXPECT_NE(listed.text("10N  KOBELT, --"), nullptr);
    EXPECT_EQ(edited(database + "key Enter\n"),
              std::make_pair(std::string("10N"), std::string("KOBELT")));
}

INSTANTIATE_TEST_SUITE_P(Modes, WorldFinding, ::testing::Values(kVga, kCga),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
