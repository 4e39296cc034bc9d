// Faults the programs must survive, on the built programs: kill -9 at random
// moments on a world-size database, a file-size limit (ulimit -f), and a
// full disk (a small tmpfs, where the test may mount one). Each time the
// database is whole (wholly old or wholly new), and nothing is left behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "DirectorySnapshot.h"
#include "TempDir.h"
#include "datafiles/DatabaseCommit.h"
#include "datafiles/NavaidRecord.h"

namespace fs = std::filesystem;

namespace {

using directory_snapshot::Files;
using directory_snapshot::filesIn;
using directory_snapshot::letterFilesOf;
using directory_snapshot::restore;

std::string slurp(const fs::path& p) {
    return directory_snapshot::fileBytes(p);
}

// The records of the letter files, each by a hash of its 517 bytes,
// sorted: what a crash must not change.
std::vector<size_t> recordMultiset(const Files& files) {
    std::vector<size_t> records;
    for (const auto& [name, bytes] : letterFilesOf(files))
        for (size_t at = 0; at + datafiles::kNavaidRecordSize <= bytes.size();
             at += datafiles::kNavaidRecordSize)
            records.push_back(std::hash<std::string_view>{}(
                std::string_view(bytes).substr(at, datafiles::kNavaidRecordSize)));
    std::sort(records.begin(), records.end());
    return records;
}

struct RunResult {
    int status = -1;  // -1: killed
    std::string out, err;
};

struct Launch {
    std::string program;
    std::vector<std::string> args;
    fs::path dir;
    std::optional<rlim_t> fileSizeLimit;  // bytes, as ulimit -f sets it
    std::string script;                   // VELTARIS_SCRIPT, for dbmerge
    fs::path output;                      // where standard output and error go
};

pid_t spawn(const Launch& l) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(l.dir.c_str()) != 0) ::_exit(127);
        int out = ::open(l.output.empty() ? "/dev/null" : (l.output.string() + ".out").c_str(),
                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(l.output.empty() ? "/dev/null" : (l.output.string() + ".err").c_str(),
                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int in = ::open("/dev/null", O_RDONLY);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (l.fileSizeLimit) {
            rlimit limit{*l.fileSizeLimit, *l.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::setenv("VELTARIS_DISPLAY", "headless", 1);
        if (!l.script.empty()) ::setenv("VELTARIS_SCRIPT", l.script.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(l.program.c_str())};
        for (const std::string& a : l.args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(l.program.c_str(), argv.data());
        ::_exit(127);
    }
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

RunResult run(Launch l, const fs::path& outputs) {
    l.output = outputs / "run";
    RunResult r;
    r.status = waitFor(spawn(l));
    r.out = slurp(l.output.string() + ".out");
    r.err = slurp(l.output.string() + ".err");
    return r;
}

double secondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

std::string sharedFile(const char* name) {
    return std::string(VELTARIS_SHARED_DIR) + "/data/xplane/" + name;
}

// The world database with every record in the wrong file (each file's
// records in the file of the next letter or digit): IDXSORT has all of it
// to move.
Files shuffledWorld(const Files& world) {
    Files out;
    for (const auto& [name, bytes] : world) {
        char c = name[0];
        char next = c == 'Z' ? 'A' : c == '9' ? '0' : static_cast<char>(c + 1);
        out[std::string(1, next) + ".IDX"] = bytes;
    }
    return out;
}

// The world import of the shared data, made once for the kill loops.
class WorldFaults : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!fs::exists(sharedFile("apt.dat.gz")) || !fs::exists(sharedFile("nav.dat.gz"))) return;
        scratch_ = new TempDir(memoryBackedTempBase());
        fs::path outputs = scratch_->path();
        RunResult r = run({DBIMPORT_PROGRAM,
                           {"--quiet", "world", sharedFile("apt.dat.gz"), sharedFile("nav.dat.gz")},
                           scratch_->path()},
                          outputs);
        if (r.status == 0) world_ = new Files(filesIn(scratch_->path() / "world"));
    }
    static void TearDownTestSuite() {
        delete world_;
        delete scratch_;
        world_ = nullptr;
        scratch_ = nullptr;
    }
    void SetUp() override {
        if (!world_)
            GTEST_SKIP() << "the shared X-Plane data is not at " << VELTARIS_SHARED_DIR
                         << "/data/xplane (set VELTARIS_SHARED_DIR)";
    }
    // The shuffled world database in `db`, re-sorted once by IDXSORT and
    // timed: what a run leaves it, with every record once.
    struct Resort {
        Files before, after;
        double seconds = 0;
    };
    static Resort resortOnce(const fs::path& db) {
        Resort r;
        r.before = shuffledWorld(*world_);
        restore(db, r.before);
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(waitFor(spawn({IDXSORT_PROGRAM, {}, db})), 0);
        r.seconds = secondsSince(start);
        r.after = filesIn(db);
        EXPECT_EQ(recordMultiset(r.after), recordMultiset(r.before));
        return r;
    }
    static TempDir* scratch_;
    static Files* world_;
};

TempDir* WorldFaults::scratch_ = nullptr;
Files* WorldFaults::world_ = nullptr;

// Kills IDXSORT at random moments on the world database with every record
// in the wrong file (each file's records in the file of the next letter or
// digit). After each kill the database as the next program opens it is the
// old one or the re-sorted one, with the same records.
TEST_F(WorldFaults, IdxsortKilledAtRandomMomentsLosesNothing) {
    fs::path db = scratch_->path() / "resort";
    Launch idxsort{IDXSORT_PROGRAM, {}, db};
    const auto [before, after, fullRun] = resortOnce(db);
    const std::vector<size_t> records = recordMultiset(before);
    ASSERT_NE(after, before);

    std::mt19937 rng(9);
    int old = 0, fresh = 0, journals = 0, runs = 0;
    auto loopStart = std::chrono::steady_clock::now();
    for (int i = 0; i < 20 && secondsSince(loopStart) < 12; ++i, ++runs) {
        SCOPED_TRACE("kill " + std::to_string(i));
        restore(db, before);
        // Half the kills anywhere, half near the end, where the files are
        // replaced.
        double from = i % 2 ? 0.0 : 0.75 * fullRun, to = i % 2 ? 1.1 * fullRun : 1.05 * fullRun;
        auto delay = std::chrono::duration<double>(std::uniform_real_distribution<>(from, to)(rng));
        pid_t pid = spawn(idxsort);
        std::this_thread::sleep_for(delay);
        ::kill(pid, SIGKILL);
        waitFor(pid);
        journals += datafiles::commitJournalPresent(db.string() + "/");
        datafiles::completeInterruptedCommit(db.string() + "/");
        Files letters = letterFilesOf(filesIn(db));
        bool isOld = letters == letterFilesOf(before), isNew = letters == letterFilesOf(after);
        EXPECT_TRUE(isOld || isNew);
        EXPECT_EQ(recordMultiset(letters), records);
        old += isOld;
        fresh += isNew;
        if (i % 4 == 0) {  // the next run leaves the re-sorted database and nothing else
            ASSERT_EQ(waitFor(spawn(idxsort)), 0);
            EXPECT_EQ(filesIn(db), after);
        }
    }
    std::printf(
        "%d kills over a run of %.3f s: %d left the old database, %d the new one (%d with "
        "the journal standing)\n",
        runs, fullRun, old, fresh, journals);
}

// Kills dbimport while it replaces a world database by a fresh import of the
// world data: the old one has every seventh record of each file left out
// and no digit files.
TEST_F(WorldFaults, DbimportKilledAtRandomMomentsLeavesTheOldOrTheNewDatabase) {
    fs::path root = scratch_->path();
    Files before;
    for (const auto& [name, bytes] : *world_) {
        if (!std::isalpha(static_cast<unsigned char>(name[0]))) continue;
        std::string kept;
        for (size_t at = 0, n = 0; at < bytes.size(); at += datafiles::kNavaidRecordSize, ++n)
            if (n % 7 != 3) kept += bytes.substr(at, datafiles::kNavaidRecordSize);
        before[name] = kept;
    }
    const Files after = *world_;
    Launch import{
        DBIMPORT_PROGRAM,
        {"--quiet", "--replace", "target", sharedFile("apt.dat.gz"), sharedFile("nav.dat.gz")},
        root};

    // A whole run first, to time it: the files are written in its last
    // fifth or so, where most kills land.
    restore(root / "target", before);
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(waitFor(spawn(import)), 0);
    const double fullRun = secondsSince(start);
    ASSERT_EQ(filesIn(root / "target"), after);

    std::mt19937 rng(3);
    int old = 0, fresh = 0, runs = 0;
    auto loopStart = std::chrono::steady_clock::now();
    for (int i = 0; i < 6 && secondsSince(loopStart) < 10; ++i, ++runs) {
        SCOPED_TRACE("kill " + std::to_string(i));
        restore(root / "target", before);
        auto delay = std::chrono::duration<double>(
            std::uniform_real_distribution<>(0.75 * fullRun, 1.1 * fullRun)(rng));
        pid_t pid = spawn(import);
        std::this_thread::sleep_for(delay);
        ::kill(pid, SIGKILL);
        waitFor(pid);
        datafiles::completeInterruptedCommit((root / "target").string() + "/");
        Files letters = letterFilesOf(filesIn(root / "target"));
        bool isOld = letters == before, isNew = letters == after;
        EXPECT_TRUE(isOld || isNew);
        old += isOld;
        fresh += isNew;
        if (i % 3 == 0) {  // the next import removes what the killed one left
            ASSERT_EQ(waitFor(spawn(import)), 0);
            EXPECT_EQ(filesIn(root / "target"), after);
        }
    }
    std::printf("%d kills over a run of %.3f s: %d left the old database, %d the new one\n", runs,
                fullRun, old, fresh);
}

// Small databases for the limit and full-disk cases.
datafiles::NavaidRecord record(const std::string& id) {
    datafiles::NavaidRecord r{};
    r.id = id;
    r.name = "FIELD " + id;
    r.state = "NY";
    r.navaidType = "A";
    return r;
}

std::string recordsBytes(const std::vector<std::string>& ids) {
    std::string bytes;
    for (const auto& id : ids) {
        datafiles::NavaidRecord r = record(id);
        bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    }
    return bytes;
}

// A database of all 26 letters; K.IDX has `inK` records, one of them
// misplaced (an A in K), so that a re-sort changes it.
Files smallDatabase(int inK) {
    Files db;
    for (char c = 'A'; c <= 'Z'; ++c) db[std::string(1, c) + ".IDX"] = "";
    std::vector<std::string> ids{"AKK"};
    for (int i = 0; i < inK - 1; ++i) ids.push_back("K" + std::to_string(10 + i));
    db["K.IDX"] = recordsBytes(ids);
    return db;
}

// DBMERGE started on two directories and answering every compare screen.
Launch dbmergeOn(const fs::path& dir, const fs::path& scriptFile, const char* current,
                 const char* incoming) {
    std::ofstream(scriptFile) << "type \"" << current << "\"\nkey Tab\ntype \"" << incoming
                              << "\"\nkey F10\nkey F10\nkey F10\n";
    return {DBMERGE_PROGRAM, {}, dir, std::nullopt, scriptFile.string()};
}

void setStamps(const fs::path& dir, int year) {
    for (const auto& e : fs::directory_iterator(dir)) {
        struct timespec times[2];
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = 0;
        t.tm_mday = 2;
        t.tm_hour = 12;
        times[0].tv_sec = times[1].tv_sec = std::mktime(&t);
        times[0].tv_nsec = times[1].tv_nsec = 0;
        ::utimensat(AT_FDCWD, e.path().c_str(), times, 0);
    }
}

// Everything in a directory tree but the letter files: what a failed run
// must not leave.
std::vector<std::string> leftovers(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.path().extension() != ".IDX" && e.path().filename() != "filler")
            out.push_back(fs::relative(e.path(), dir));
    return out;
}

// A file-size limit below what the program must write: the run-time error
// of that write, naming the file; the database as it was; nothing left.
TEST(FileSizeLimit, EachProgramEndsWithTheWriteErrorAndLeavesTheDatabase) {
    TempDir dir;
    {
        SCOPED_TRACE("idxsort");
        restore(dir.path() / "db", smallDatabase(40));  // K.IDX: 20,680 bytes
        Files before = filesIn(dir.path() / "db");
        Launch l{IDXSORT_PROGRAM, {}, dir.path() / "db", 16 * 1024};
        RunResult r = run(l, dir.path());
        EXPECT_EQ(r.status, 101);
        EXPECT_NE(r.err.find("Runtime error 101: write \"K.IDT\" (File too large)"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(filesIn(dir.path() / "db"), before);
    }
    {
        SCOPED_TRACE("dbmerge");
        restore(dir.path() / "cur", smallDatabase(40));
        Files incoming = smallDatabase(40);
        incoming["K.IDX"] += recordsBytes({"KNEW"});
        restore(dir.path() / "new", incoming);
        setStamps(dir.path() / "cur", 2001);
        Files before = filesIn(dir.path() / "cur");
        // Room for a part of the record that the merge appends to K.IDX.
        Launch l = dbmergeOn(dir.path(), dir.path() / "script.txt", "cur", "new");
        l.fileSizeLimit = before["K.IDX"].size() + 200;
        RunResult r = run(l, dir.path());
        EXPECT_EQ(r.status, 101);
        EXPECT_NE(r.err.find("Runtime error 101: write \"cur\\K.IDX\" (File too large)"),
                  std::string::npos)
            << r.err;
        // No torn record at the end of K.IDX, nothing else written.
        EXPECT_EQ(filesIn(dir.path() / "cur"), before);
        EXPECT_EQ(leftovers(dir.path() / "cur"), std::vector<std::string>{});
    }
    // dbimport: tests/dbimport/CommandTest.cpp runs it under ulimit -f.
}

// Runs `body` in a child process with a private tmpfs of `size` mounted on
// `mountPoint`; the mount goes with the child. The child's exit status, or
// 77 when no tmpfs can be mounted here.
int withSmallTmpfs(const fs::path& mountPoint, const char* size, const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        uid_t uid = ::geteuid();
        gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWNS) != 0) {
            // Not root: a user namespace of our own may mount one.
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(77);
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(77);
        std::string options = std::string("size=") + size;
        if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, options.c_str()) != 0) ::_exit(77);
        int status = body();
        ::umount(mountPoint.c_str());
        ::_exit(status);
    }
    return waitFor(pid);
}

// Fills the file system of `dir` with a file until it is full, then frees
// `spare` bytes of it.
void fillDisk(const fs::path& dir, size_t spare) {
    std::string block(4096, 'f');
    {
        std::ofstream filler(dir / "filler", std::ios::binary);
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    uintmax_t size = fs::file_size(dir / "filler");
    fs::resize_file(dir / "filler", size > spare ? size - spare : 0);
}

uint64_t freeBytes(const fs::path& dir) {
    struct statvfs s;
    ::statvfs(dir.c_str(), &s);
    return static_cast<uint64_t>(s.f_bavail) * s.f_frsize;
}

// The same checks as under a file-size limit, on a full disk; and the space
// that the failed run took is free again.
TEST(FullDisk, EachProgramEndsWithTheWriteErrorAndLeavesTheDatabase) {
    TempDir dir;
    fs::path disk = dir.path() / "disk";
    fs::create_directory(disk);
    fs::path results = dir.path() / "results";
    fs::create_directory(results);
    auto report = [&](const std::string& name, const std::string& text) {
        std::ofstream(results / name, std::ios::binary) << text;
    };
    int status = withSmallTmpfs(disk, "512k", [&] {
        // idxsort: the database fits, its re-sorted copy does not.
        restore(disk / "db", smallDatabase(300));  // K.IDX: 155,100 bytes
        fillDisk(disk, 64 * 1024);
        Files before = filesIn(disk / "db");
        uint64_t free = freeBytes(disk);
        RunResult r = run({IDXSORT_PROGRAM, {}, disk / "db"}, results);
        report("idxsort.status", std::to_string(r.status));
        report("idxsort.err", r.err);
        report("idxsort.whole", filesIn(disk / "db") == before ? "yes" : "no");
        report("idxsort.freed", freeBytes(disk) == free ? "yes" : "no");

        // dbimport: a database replaced by a bigger one.
        fs::remove_all(disk / "db");
        fs::remove(disk / "filler");
        RunResult first =
            run({DBIMPORT_PROGRAM, {"--quiet", "target", FIXTURES "/apt1100.dat"}, disk}, results);
        if (first.status != 0) return 1;
        before = filesIn(disk / "target");
        fillDisk(disk, 8 * 1024);
        free = freeBytes(disk);
        r = run({DBIMPORT_PROGRAM,
                 {"--quiet", "--replace", "target", FIXTURES "/apt1000.dat",
                  FIXTURES "/apt1100.dat", FIXTURES "/nav810.dat", FIXTURES "/airports.csv"},
                 disk},
                results);
        report("dbimport.status", std::to_string(r.status));
        report("dbimport.err", r.err);
        report("dbimport.whole", filesIn(disk / "target") == before ? "yes" : "no");
        report("dbimport.freed", freeBytes(disk) == free ? "yes" : "no");

        // dbmerge: an append to an empty letter file needs a block that the
        // full disk does not have.
        fs::remove_all(disk / "target");
        fs::remove(disk / "filler");
        Files current = smallDatabase(2), incoming = smallDatabase(2);
        incoming["Q.IDX"] = recordsBytes({"QNEW"});
        restore(disk / "cur", current);
        restore(disk / "new", incoming);
        setStamps(disk / "cur", 2001);
        fillDisk(disk, 0);
        before = filesIn(disk / "cur");
        r = run(dbmergeOn(disk, results / "script.txt", "cur", "new"), results);
        report("dbmerge.status", std::to_string(r.status));
        report("dbmerge.err", r.err);
        report("dbmerge.whole", filesIn(disk / "cur") == before ? "yes" : "no");
        report("dbmerge.leftovers", std::to_string(leftovers(disk / "cur").size()));
        return 0;
    });
    if (status == 77) GTEST_SKIP() << "no tmpfs can be mounted here";
    ASSERT_EQ(status, 0);
    auto result = [&](const std::string& name) { return slurp(results / name); };

    EXPECT_EQ(result("idxsort.status"), "101");
    EXPECT_NE(result("idxsort.err")
                  .find("Runtime error 101: write \"K.IDT\" (No space left on "
                        "device)"),
              std::string::npos)
        << result("idxsort.err");
    EXPECT_EQ(result("idxsort.whole"), "yes");
    EXPECT_EQ(result("idxsort.freed"), "yes");

    EXPECT_EQ(result("dbimport.status"), "1");
    EXPECT_NE(result("dbimport.err").find("(No space left on device)"), std::string::npos)
        << result("dbimport.err");
    EXPECT_NE(result("dbimport.err").find("Runtime error 101: write \"target/"), std::string::npos)
        << result("dbimport.err");
    EXPECT_NE(result("dbimport.err").find("dbimport: import stopped; target is unchanged"),
              std::string::npos);
    EXPECT_EQ(result("dbimport.whole"), "yes");
    EXPECT_EQ(result("dbimport.freed"), "yes");

    EXPECT_EQ(result("dbmerge.status"), "101");
    EXPECT_NE(result("dbmerge.err")
                  .find("Runtime error 101: write \"cur\\Q.IDX\" (No space left "
                        "on device)"),
              std::string::npos)
        << result("dbmerge.err");
    EXPECT_EQ(result("dbmerge.whole"), "yes");
    EXPECT_EQ(result("dbmerge.leftovers"), "0");
}

}  // namespace

// Two IDXSORT runs started a random moment apart on the shuffled world
// database: the second waits for the first, and the database ends re-sorted
// with every record once.
TEST_F(WorldFaults, TwoIdxsortRunsAtOnceLoseNothing) {
    fs::path db = scratch_->path() / "twice";
    Launch idxsort{IDXSORT_PROGRAM, {}, db};
    const auto [before, after, fullRun] = resortOnce(db);

    std::mt19937 rng(20);
    int runs = 0, waited = 0;
    auto loopStart = std::chrono::steady_clock::now();
    for (; runs < 40 && secondsSince(loopStart) < 6; ++runs) {
        SCOPED_TRACE("run " + std::to_string(runs));
        restore(db, before);
        auto gap = std::chrono::duration<double>(
            std::uniform_real_distribution<>(0.0, 1.1 * fullRun)(rng));
        Launch first = idxsort, second = idxsort;
        first.output = scratch_->path() / "first";
        second.output = scratch_->path() / "second";
        pid_t a = spawn(first);
        std::this_thread::sleep_for(gap);
        pid_t b = spawn(second);
        EXPECT_EQ(waitFor(a), 0);
        EXPECT_EQ(waitFor(b), 0);
        waited += slurp(second.output.string() + ".err").find("is in use by idxsort") !=
                  std::string::npos;
        EXPECT_TRUE(filesIn(db) == after);
    }
    std::printf("%d pairs over a run of %.3f s: the second waited for the first %d times\n", runs,
                fullRun, waited);
}

// IDXSORT started at a random moment of a DBMERGE that updates 400 records
// and appends 100 on the world database: whichever comes first, the other
// waits, and every merged change is in the database at the end.
TEST_F(WorldFaults, IdxsortDuringADbmergeLosesNoMergedChange) {
    fs::path root = scratch_->path();
    const Files current = *world_;
    Files incoming = *world_;
    int updated = 0;
    for (auto& [name, bytes] : incoming) {
        for (size_t at = 0; at + datafiles::kNavaidRecordSize <= bytes.size() && updated < 400;
             at += 97 * datafiles::kNavaidRecordSize) {
            datafiles::NavaidRecord r;
            std::memcpy(&r, bytes.data() + at, sizeof r);
            r.comments = "CHANGED " + std::to_string(updated++);
            std::memcpy(bytes.data() + at, &r, sizeof r);
        }
    }
    ASSERT_EQ(updated, 400);
    for (int i = 0; i < 100; ++i) {
        datafiles::NavaidRecord r = record("Q" + std::to_string(100 + i));
        r.state = "QQ";
        incoming["Q.IDX"].append(reinterpret_cast<const char*>(&r), sizeof r);
    }
    std::string script = "type \"cur\"\nkey Tab\ntype \"new\"\nkey F10\n";
    for (int i = 0; i < 450; ++i) script += "key F10\n";
    std::ofstream(root / "merge.txt") << script;
    Launch merge{DBMERGE_PROGRAM, {}, root, std::nullopt, (root / "merge.txt").string()};
    merge.output = root / "merge";
    Launch idxsort{IDXSORT_PROGRAM, {}, root / "cur"};
    idxsort.output = root / "idxsort";
    auto reset = [&] {
        restore(root / "cur", current);
        restore(root / "new", incoming);
        // Stamps that a re-sort's fresh ones differ from too.
        setStamps(root / "new", 1999);
        setStamps(root / "cur", 2001);
    };

    // The merge alone, to time it and to know its result: the world stays
    // sorted, so that a re-sort before or after it changes no byte.
    reset();
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(waitFor(spawn(merge)), 0);
    const double fullRun = secondsSince(start);
    ASSERT_NE(slurp(merge.output.string() + ".out").find("400 updated"), std::string::npos)
        << slurp(merge.output.string() + ".out");
    const Files merged = letterFilesOf(filesIn(root / "cur"));
    ASSERT_EQ(waitFor(spawn(idxsort)), 0);
    ASSERT_TRUE(letterFilesOf(filesIn(root / "cur")) == merged);

    std::mt19937 rng(23);
    int runs = 0, sortWaited = 0, mergeWaited = 0, sortGaveUp = 0;
    auto loopStart = std::chrono::steady_clock::now();
    for (; runs < 20 && secondsSince(loopStart) < 8; ++runs) {
        SCOPED_TRACE("run " + std::to_string(runs));
        reset();
        auto offset = std::chrono::duration<double>(
            std::uniform_real_distribution<>(0.0, 1.1 * fullRun)(rng));
        pid_t m = spawn(merge);
        std::this_thread::sleep_for(offset);
        pid_t s = spawn(idxsort);
        const int sortStatus = waitFor(s);
        EXPECT_EQ(waitFor(m), 0);
        const std::string sortErr = slurp(idxsort.output.string() + ".err");
        // A merge longer than the wait makes IDXSORT give up, having
        // changed nothing.
        EXPECT_TRUE(sortStatus == 0 ||
                    (sortStatus == 1 && sortErr.find("nothing was changed") != std::string::npos))
            << sortStatus << ": " << sortErr;
        sortWaited += sortErr.find("is in use by dbmerge") != std::string::npos;
        sortGaveUp += sortStatus == 1;
        mergeWaited +=
            slurp(merge.output.string() + ".err").find("is in use by idxsort") != std::string::npos;
        EXPECT_NE(slurp(merge.output.string() + ".out").find("400 updated"), std::string::npos);
        EXPECT_TRUE(letterFilesOf(filesIn(root / "cur")) == merged);
    }
    std::printf(
        "%d runs over a merge of %.3f s: IDXSORT waited for DBMERGE %d times (gave up %d), "
        "DBMERGE for IDXSORT %d times\n",
        runs, fullRun, sortWaited, sortGaveUp, mergeWaited);
}

namespace {

// Waits for the program at most `seconds`; a program that blocks is killed
// and reported as -2.
int waitAtMost(pid_t pid, double seconds) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (secondsSince(start) > seconds) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The regular files of a directory by name and bytes: what stands at the
// other names is never opened.
Files regularFilesIn(const fs::path& dir) {
    Files files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && !e.is_symlink()) files[e.path().filename()] = slurp(e.path());
    return files;
}

enum class Special { Link, Fifo, Device };

// Makes a symbolic link to `outside`, a FIFO or a device (the null device)
// at `at`; false when this system does not let the test make a device.
bool makeSpecial(Special kind, const fs::path& at, const fs::path& outside) {
    switch (kind) {
        case Special::Link:
            fs::create_symlink(outside, at);
            return true;
        case Special::Fifo:
            return ::mkfifo(at.c_str(), 0644) == 0;
        case Special::Device:
            return ::mknod(at.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
    }
    return false;
}

}  // namespace

// A symbolic link, a FIFO or a device where a letter file or the journal
// stands: each program refuses it at once, naming it, writes nothing, and
// what a link points to is untouched.
TEST(SpecialFiles, EachProgramRefusesThemWithoutBlockingAndWritesNothing) {
    TempDir dir;
    const std::string outsideText = "root:x:0:0:root:/root:/bin/bash\n";
    struct Kind {
        Special kind;
        const char* says;
    } kinds[] = {{Special::Link, "a symbolic link"},
                 {Special::Fifo, "a FIFO"},
                 {Special::Device, "a device"}};
    struct Program {
        const char* name;
        const char* special;  // the entry made special, in the database folder
        int status;
        const char* says;  // the name it is reported by
        std::function<Launch()> launch;
    } programs[] = {
        {"idxsort", "K.IDX", 5, "\"K.IDX\"",
         [&] {
             return Launch{IDXSORT_PROGRAM, {}, dir.path() / "db"};
         }},
        {"idxsort, the journal", "COMMIT.JNL", 5, "\"COMMIT.JNL\"",
         [&] {
             return Launch{IDXSORT_PROGRAM, {}, dir.path() / "db"};
         }},
        {"dbmerge, the current database", "K.IDX", 5, "db\\K.IDX",
         [&] { return dbmergeOn(dir.path(), dir.path() / "script.txt", "db", "new"); }},
        {"dbimport", "K.IDX", 1, "K.IDX: ",
         [&] {
             return Launch{DBIMPORT_PROGRAM,
                           {"--quiet", "--replace", "db", FIXTURES "/apt1100.dat"},
                           dir.path()};
         }},
    };
    for (const Program& p : programs) {
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(p.name) + ": " + k.says);
            restore(dir.path() / "db", smallDatabase(3));
            restore(dir.path() / "new", smallDatabase(4));
            setStamps(dir.path() / "db", 2001);
            std::ofstream(dir.path() / "outside.txt") << outsideText;
            fs::remove(dir.path() / "db" / p.special);
            if (!makeSpecial(k.kind, dir.path() / "db" / p.special, dir.path() / "outside.txt")) {
                std::printf("no device can be made here: %s skipped\n", p.name);
                continue;
            }
            const Files before = regularFilesIn(dir.path() / "db");
            Launch l = p.launch();
            l.output = dir.path() / "run";
            EXPECT_EQ(waitAtMost(spawn(l), 10), p.status);
            const std::string err = slurp(dir.path() / "run.err");
            EXPECT_NE(err.find(p.says), std::string::npos) << err;
            EXPECT_NE(err.find(k.says), std::string::npos) << err;
            EXPECT_TRUE(regularFilesIn(dir.path() / "db") == before);
            EXPECT_EQ(slurp(dir.path() / "outside.txt"), outsideText);
        }
    }
}

// A journal that names a file through a link to a folder elsewhere, or
// through a folder that is no staging folder, is refused before its first
// rename: the outside file stays where it is, the database as it was.
TEST(SpecialFiles, AJournalReachingOutsideTheDatabaseIsRefused) {
    TempDir dir;
    fs::create_directory(dir.path() / "elsewhere");
    std::ofstream(dir.path() / "elsewhere" / "passwd") << "secret\n";
    struct Case {
        const char* journal;
        int status;
        const char* says;
    } cases[] = {
        {"rename .lnk/passwd A.IDX\n", 5, "names a symbolic link as a staging folder"},
        {"rename lnk/passwd A.IDX\n", 100, "not a whole commit journal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.journal);
        restore(dir.path() / "db", smallDatabase(3));
        fs::create_directory_symlink(dir.path() / "elsewhere", dir.path() / "db" / ".lnk");
        fs::create_directory_symlink(dir.path() / "elsewhere", dir.path() / "db" / "lnk");
        std::ofstream(dir.path() / "db" / "COMMIT.JNL") << "VELTARIS COMMIT JOURNAL\n"
                                                        << c.journal << "end 1\n";
        const Files before = regularFilesIn(dir.path() / "db");
        RunResult r = run({IDXSORT_PROGRAM, {}, dir.path() / "db"}, dir.path());
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("COMMIT.JNL"), std::string::npos) << r.err;
        EXPECT_TRUE(regularFilesIn(dir.path() / "db") == before);
        EXPECT_EQ(slurp(dir.path() / "elsewhere" / "passwd"), "secret\n");
    }
}

// What killed writers left in a database is removed by the next program
// that opens it and takes its lock at once; what a live one has is kept.
TEST(Leftovers, TheNextProgramRemovesWhatDeadWritersLeft) {
    TempDir dir;
    restore(dir.path() / "db", smallDatabase(3));
    restore(dir.path() / "new", smallDatabase(3));
    const Files letters = letterFilesOf(filesIn(dir.path() / "db"));
    const std::string live = ".~" + std::to_string(::getpid());
    for (const char* name :
         {"J.IDX.~9999999", "setup.ovl.~9999999", "Route.006.~9999999", "A.IDT", "COMMIT.TMP"})
        std::ofstream(dir.path() / "db" / name) << "left";
    std::ofstream(dir.path() / "db" / ("J.IDX" + live)) << "being written";
    fs::create_directory(dir.path() / "db" / ".dbimport-9999999");
    std::ofstream(dir.path() / "db" / ".dbimport-9999999" / "A.IDX") << "staged";
    RunResult r = run(dbmergeOn(dir.path(), dir.path() / "script.txt", "db", "new"), dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    Files after = filesIn(dir.path() / "db");
    EXPECT_TRUE(letterFilesOf(after) == letters);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : after)
        if (!letters.count(name)) names.push_back(name);
    EXPECT_EQ(names, std::vector<std::string>{"J.IDX" + live});
}

// dbimport finds a folder where a letter file goes before it writes its
// journal: the import stops with status 1, the database as it was.
TEST(Leftovers, DbimportWithAFolderWhereALetterFileGoesChangesNothing) {
    TempDir dir;
    ASSERT_EQ(run({DBIMPORT_PROGRAM, {"--quiet", "target", FIXTURES "/apt1100.dat"}, dir.path()},
                  dir.path())
                  .status,
              0);
    fs::remove(dir.path() / "target" / "M.IDX");
    fs::create_directory(dir.path() / "target" / "M.IDX");
    const Files before = filesIn(dir.path() / "target");
    RunResult r =
        run({DBIMPORT_PROGRAM,
             {"--quiet", "--replace", "target", FIXTURES "/apt1000.dat", FIXTURES "/apt1100.dat"},
             dir.path()},
            dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("M.IDX: a directory stands where a letter file goes"), std::string::npos)
        << r.err;
    EXPECT_TRUE(filesIn(dir.path() / "target") == before);
}

// A journal standing on a disk that has become read-only cannot be carried
// out: the program says so and what to do, and the database stays as it is.
TEST(ReadOnlyDisk, AJournalThatCannotBeRolledForwardIsToldWithWhatToDo) {
    TempDir dir;
    fs::path disk = dir.path() / "disk";
    fs::create_directory(disk);
    fs::path results = dir.path() / "results";
    fs::create_directory(results);
    int status = withSmallTmpfs(disk, "1m", [&] {
        restore(disk / "db", smallDatabase(3));
        std::ofstream(disk / "db" / "K.IDT") << recordsBytes({"K10", "K11", "K12"});
        std::ofstream(disk / "db" / "COMMIT.JNL")
            << "VELTARIS COMMIT JOURNAL\nrename K.IDT K.IDX\nend 1\n";
        if (::mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return 77;
        RunResult r = run({IDXSORT_PROGRAM, {}, disk / "db"}, results);
        std::ofstream(results / "status") << r.status;
        std::ofstream(results / "err") << r.err;
        std::ofstream(results / "journal") << fs::exists(disk / "db" / "COMMIT.JNL");
        return 0;
    });
    if (status == 77) GTEST_SKIP() << "no tmpfs can be mounted and made read-only here";
    ASSERT_EQ(status, 0);
    EXPECT_EQ(slurp(results / "status"), "5");
    const std::string err = slurp(results / "err");
    EXPECT_NE(err.find("Runtime error 5: finish the commit of \"COMMIT.JNL\" (Read-only file "
                       "system; a re-sort or an import was stopped half-way"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("make it writable (or copy the database to a disk that is) and start the "
                       "program again"),
              std::string::npos)
        << err;
    EXPECT_EQ(slurp(results / "journal"), "1");
}
