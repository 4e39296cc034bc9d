// Boston Logan in a world database imported from the shared X-Plane data:
// found by identifier, by name and in the list of its state, its tower
// frequency edited; DBMERGE then shows the edit when the unedited database
// is merged into the edited one. Skipped where the shared data is absent.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "NavaidFixtures.h"
#include "ShellFixtures.h"

namespace {

using namespace scenario;
namespace fs = std::filesystem;

constexpr const char* kLogan = "BOS  BOSTON LOGAN INTL, --";
// "Which one?" shows the whole identifier beside the list text.
constexpr const char* kLoganShown = "BOS  BOSTON LOGAN INTL, -- (KBOS)";
constexpr uint32_t kTowerOffset = 191 + 7 * datafiles::kTower;

// Runs a program in `dir` on the headless screen, with a script when given.
int runIn(const fs::path& dir, const char* program, const std::vector<std::string>& args,
          const std::string& script = "") {
    if (!script.empty()) std::ofstream(dir / "merge-script.txt") << script;
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        setenv("VELTARIS_DISPLAY", "headless", 1);
        if (script.empty()) {
            unsetenv("VELTARIS_SCRIPT");
        } else {
            setenv("VELTARIS_SCRIPT", "merge-script.txt", 1);
        }
        if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
        std::vector<char*> argv{const_cast<char*>(program)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The rows of a text screen's dump.
std::string textRows(const fs::path& dump) {
    std::ifstream in(dump);
    std::string rows;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("row ", 0) == 0) rows += line + "\n";
    return rows;
}

class WorldDatabase : public ::testing::Test {
  protected:
    // The database is imported into the session's directory, where VELTARIS
    // runs with an empty data path; a copy with the same stamps stays
    // unedited beside it.
    void SetUp() override {
        const fs::path data = fs::path(VELTARIS_SHARED_DIR) / "data" / "xplane";
        if (!fs::exists(data / "apt.dat.gz") || !fs::exists(data / "nav.dat.gz"))
            GTEST_SKIP() << "the shared X-Plane data is not at " << data;
        ASSERT_EQ(
            runIn(world.dir(), DBIMPORT_PROGRAM,
                  {"--quiet", ".", (data / "apt.dat.gz").string(), (data / "nav.dat.gz").string()}),
            0);
        // Imported a day ago: the edit of today gives its letter file a
        // stamp of its own (stamps go in steps of two seconds).
        const auto imported = fs::file_time_type::clock::now() - std::chrono::hours(24);
        for (const auto& f : fs::directory_iterator(world.dir())) {
            const fs::path copy = unedited.dir() / f.path().filename();
            fs::last_write_time(f.path(), imported);
            fs::copy_file(f.path(), copy);
            fs::last_write_time(copy, imported);
        }
        world.touch("Aircraft.dat", bytesOf({aircraft("N1", "CUB")}));
    }

    // The place of Logan's row on the list dumped after each PgDn, and the
    // number of PgDn that brings it into view.
    std::pair<int, std::string> loganInStateList() {
        std::string script =
            "click \"NAVAIDS\"\nclick \"EDIT A NAVAID\"\nclick \"STATE\"\n"
            "type \"--\"\nkey Enter\nkey Down\n";
        constexpr int kPages = 200;
        for (int i = 0; i <= kPages; ++i)
            script += "dump page" + std::to_string(i) + ".txt\nkey PgDn\n";
        EXPECT_EQ(world.run(script).status, 0);
        for (int i = 0; i <= kPages; ++i) {
            const Dump d = parseDump(world.text("page" + std::to_string(i) + ".txt"));
            if (const Text* row = d.text(kLogan)) return {i, clickOn(*row)};
        }
        return {-1, ""};
    }

    Session world, unedited;
};

TEST_F(WorldDatabase, BostonLoganIsFoundThreeWaysItsTowerEditedAndDbmergeShowsTheEdit) {
    const std::string edit = "click \"NAVAIDS\"\nclick \"EDIT A NAVAID\"\n";
    const std::string before = world.text("B.IDX");

    // By identifier: one of four records.
    auto r = world.run(edit + "click \"ID\"\ntype \"bos\"\nkey Enter\ndump which.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const Dump which = parseDump(world.text("which.txt"));
    const Text* row = which.text(kLoganShown);
    ASSERT_NE(row, nullptr);
    EXPECT_NE(which.text("BOS  BOSTON VOR-DME, MA"), nullptr);
    r = world.run(edit + "click \"ID\"\ntype \"bos\"\nkey Enter\n" + clickOn(*row) +
                  "dump byid.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(fieldsOf(parseDump(world.text("byid.txt"))).at(1).text, "BOSTON LOGAN INTL");

    // By name: the only one, shown found.
    r = world.run(edit + "click \"NAME\"\ntype \"Boston Logan Intl\"\nkey Enter\n" +
                  "dump found.txt\nwait 2000\ndump byname.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(parseDump(world.text("found.txt")).text("FOUND"), nullptr);
    EXPECT_EQ(fieldsOf(parseDump(world.text("byname.txt"))).at(0).text, "BOS");
    EXPECT_TRUE(world.text("B.IDX") == before) << "found and left with nothing changed";

    // From the list of its state, a few hundred entries down; the tower
    // frequency (the sixth field of "FREQUENCIES") edited and saved.
    const auto [pages, click] = loganInStateList();
    ASSERT_GE(pages, 0) << "Logan is not in the list of \"--\"";
    std::string script = edit + "click \"STATE\"\ntype \"--\"\nkey Enter\nkey Down\n";
    for (int i = 0; i < pages; ++i) script += "key PgDn\n";
    script += click +
              "dump bystate.txt\nclick \"FREQUENCIES\"\nkey Tab\nkey Tab\nkey Tab\n"
              "key Tab\nkey Tab\nkey Ctrl+Del\ntype \"128.80\"\nkey Esc\nclick \"OK\"\n";
    r = world.run(script);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(fieldsOf(parseDump(world.text("bystate.txt"))).at(1).text, "BOSTON LOGAN INTL");

    // Only Logan's record changed: its tower, and its comments, which the
    // editor stores padded to their first line.
    const std::string after = world.text("B.IDX");
    ASSERT_EQ(after.size(), before.size());
    const size_t logan = before.find(std::string("\x11") + "BOSTON LOGAN INTL") - 4;
    ASSERT_EQ(logan % 517, 0u);
    EXPECT_EQ(after.substr(logan + kTowerOffset, 7), std::string("\x06") + "128.80");
    EXPECT_EQ(before.substr(logan + kTowerOffset, 7), std::string("\x06") + "132.22");
    for (size_t i = 0; i < after.size(); ++i) {
        const bool inLogan = i >= logan && i < logan + 517;
        if (!inLogan && after[i] != before[i]) {
            ADD_FAILURE() << "byte " << i << " changed outside Logan's record";
            break;
        }
    }

    // DBMERGE with the edited database as the current one: the compare
    // screens come one by one (records whose identifier and state repeat
    // are compared too); each one's frequencies are looked at, and the
    // record is left as it is.
    std::string merge = "type \".\"\nkey Tab\ntype \"" + unedited.dir().string() + "\"\nkey F10\n";
    constexpr int kScreens = 400;
    for (int i = 0; i < kScreens; ++i) {
        const std::string n = std::to_string(i);
        // ALT-F, not a click on "Frequencies": on the last screen, which the
        // merge ends on, a key ends the program.
        merge += "dump compare" + n + ".txt\nkey Alt+F\ndump frequencies" + n +
                 ".txt\nkey Esc\nkey Esc\n";
    }
    ASSERT_EQ(runIn(world.dir(), DBMERGE_PROGRAM, {}, merge), 0);
    int screen = -1;
    for (int i = 0; i < kScreens && world.exists("compare" + std::to_string(i) + ".txt"); ++i) {
        const std::string rows = textRows(world.dir() / ("compare" + std::to_string(i) + ".txt"));
        if (rows.find("NAME BOSTON LOGAN INTL") != std::string::npos) {
            screen = i;
            break;
        }
    }
    ASSERT_GE(screen, 0) << "no compare screen shows Logan";
    const std::string frequencies =
        textRows(world.dir() / ("frequencies" + std::to_string(screen) + ".txt"));
    const size_t current = frequencies.find("128.80"), incoming = frequencies.find("132.22");
    ASSERT_NE(current, std::string::npos) << frequencies;
    ASSERT_NE(incoming, std::string::npos) << frequencies;
    // Both on the tower's row: the current record left, the new one right.
    EXPECT_EQ(frequencies.rfind("row ", current), frequencies.rfind("row ", incoming));
    EXPECT_LT(current, incoming);
    // Left as it is, the edit stays in its place.
    EXPECT_EQ(world.text("B.IDX").substr(logan + kTowerOffset, 7), std::string("\x06") + "128.80");
}

}  // namespace
