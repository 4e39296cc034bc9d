// The database folder's lock between processes: a writer and a reader that
// meet a held lock wait, say who holds it, and end with status 1 having
// changed nothing; a lock that is let go within the wait lets them on.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "Fixtures.h"
#include "TempDir.h"
#include "datafiles/DatabaseLock.h"
#include "datafiles/LetterFiles.h"
#include "datafiles/Settings.h"

namespace fs = std::filesystem;
using namespace datafiles;

namespace {

// Another program holding the lock of the current directory: a child
// process that has taken it when this returns, and lets it go with this
// object (or after `ms`, when given).
class Holder {
  public:
    explicit Holder(LockKind kind, int ms = -1) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(release_), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release_[1]);
            DatabaseLock lock("", kind);
            (void)!::write(ready[1], "x", 1);
            char c;
            if (ms >= 0)
                ::usleep(static_cast<useconds_t>(ms) * 1000);
            else
                (void)!::read(release_[0], &c, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release_[0]);
        char c;
        EXPECT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
    }
    ~Holder() {
        ::close(release_[1]);
        int status;
        ::waitpid(pid_, &status, 0);
    }
    int pid() const { return pid_; }

  private:
    pid_t pid_;
    int release_[2];
};

struct Ended {
    int status = -1;
    std::string err;
};

// Runs `work` in a child process, as another program would: its exit status
// (0 when the work returned) and what it wrote on standard error.
Ended runAsProgram(const std::function<void()>& work) {
    fs::path err = fs::current_path() / "stderr.txt";
    pid_t pid = ::fork();
    if (pid == 0) {
        if (!std::freopen(err.c_str(), "w", stderr)) ::_exit(99);
        work();
        std::fflush(stderr);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Ended e;
    e.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto bytes = fileBytes(err);
    e.err.assign(bytes.begin(), bytes.end());
    fs::remove(err);
    return e;
}

class DatabaseLocks : public ::testing::Test {
  protected:
    void SetUp() override {
        liveSettings() = LiveSettings{};
        writeLetterFile("A.IDX", {makeNavaid("AAA", "ONE")});
    }
    void TearDown() override {
        setLockWaitMilliseconds(5000);
        liveSettings() = LiveSettings{};
    }
    static void writeLetterFile(const std::string& name, const std::vector<NavaidRecord>& rs) {
        writeBytes(name, rs.data(), rs.size() * sizeof(NavaidRecord));
    }
    TempDir dir;
};

struct Operation {
    const char* name;
    bool writes;
    std::function<void()> run;
};

const Operation kOperations[] = {
    {"append", true, [] { appendRecord(makeNavaid("ABC", "TWO")); }},
    {"delete", true, [] { deleteRecord(makeNavaid("AAA", "ONE")); }},
    {"settings save", true, [] { saveSettings(); }},
    {"scan of the alphabet", false, [] { scanAll([](char, uint32_t, const NavaidRecord&) {}); }},
    {"concurrent scan of the alphabet", false,
     [] { scanAllConcurrently([](char, std::span<const NavaidRecord>) {}); }},
};

}  // namespace

// Held exclusively by another program, every operation waits, then ends
// with status 1 and the holder named; held shared, only the writers do.
TEST_F(DatabaseLocks, AHeldLockStopsWhatItExcludesAfterAWaitNamingTheHolder) {
    setLockWaitMilliseconds(300);
    const auto before = fileBytes("A.IDX");
    for (LockKind held : {LockKind::Exclusive, LockKind::Shared}) {
        Holder holder(held);
        const std::string who = "datafiles_tests (process " + std::to_string(holder.pid()) + ")";
        for (const Operation& op : kOperations) {
            SCOPED_TRACE(std::string(op.name) +
                         (held == LockKind::Exclusive ? ", held exclusively" : ", held shared"));
            Ended e = runAsProgram(op.run);
            if (held == LockKind::Shared && !op.writes) {
                EXPECT_EQ(e.status, 0) << e.err;
                EXPECT_EQ(e.err, "");
                continue;
            }
            EXPECT_EQ(e.status, 1);
            EXPECT_NE(e.err.find("The database in \".\" is in use by " + who + "; waiting"),
                      std::string::npos)
                << e.err;
            EXPECT_NE(e.err.find("is still in use by " + who +
                                 "; nothing was changed. Try again when it has finished."),
                      std::string::npos)
                << e.err;
            EXPECT_EQ(fileBytes("A.IDX"), before);
            EXPECT_FALSE(fs::exists("setup.ovl"));
        }
    }
}

// A lock let go within the wait: the writer goes on and does its work.
TEST_F(DatabaseLocks, ALockLetGoWithinTheWaitLetsTheWriterOn) {
    Holder holder(LockKind::Exclusive, 300);
    Ended e = runAsProgram([] { appendRecord(makeNavaid("ABC", "TWO")); });
    EXPECT_EQ(e.status, 0) << e.err;
    EXPECT_NE(e.err.find("is in use by datafiles_tests"), std::string::npos) << e.err;
    EXPECT_EQ(fs::file_size("A.IDX"), 2 * sizeof(NavaidRecord));
}

// Within one program the lock is counted: taken again (shared under
// exclusive, exclusive twice) it costs nothing, and once the last holder
// goes another program takes it at once.
TEST_F(DatabaseLocks, OneProgramTakesItsOwnLockAgainAndLetsItGoWhole) {
    setLockWaitMilliseconds(0);
    {
        DatabaseLock writing("", LockKind::Exclusive);
        {
            DatabaseLock again("", LockKind::Exclusive);
            DatabaseLock reading("", LockKind::Shared);
            appendRecord(makeNavaid("ABC", "TWO"));
            scanAll([](char, uint32_t, const NavaidRecord&) {});
        }
        EXPECT_EQ(runAsProgram([] { DatabaseLock other("", LockKind::Shared); }).status, 1);
    }
    Ended e = runAsProgram([] { DatabaseLock other("", LockKind::Exclusive); });
    EXPECT_EQ(e.status, 0) << e.err;
}
