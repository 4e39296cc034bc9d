// An output over each kind of thing that can stand at its name: what is
// written where, what stays, and the sentence of each failure.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <set>
#include <sstream>

#include "TempDir.h"
#include "dos/OutputFile.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Nothing but the names given is left in the folder (no file beside).
void expectOnly(const fs::path& folder, std::set<std::string> names) {
    std::set<std::string> found;
    for (const auto& e : fs::directory_iterator(folder)) found.insert(e.path().filename());
    EXPECT_EQ(found, names);
}

// Everything the reader end of a FIFO or socket receives, on a thread.
std::future<std::string> readAll(int fd) {
    return std::async(std::launch::async, [fd] {
        std::string got;
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) got.append(buffer, n);
        ::close(fd);
        return got;
    });
}

// What `work` returns, run in a child process (with limits or a user of its
// own that this process keeps out of).
std::string inChild(const std::function<std::string()>& work) {
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe";
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        std::string said = work();
        (void)!::write(pipe[1], said.data(), said.size());
        _exit(0);
    }
    ::close(pipe[1]);
    std::string said = readAll(pipe[0]).get();
    ::waitpid(child, nullptr, 0);
    return said;
}

}  // namespace

TEST(OutputFile, PlainFilesAndLinksAreReplacedWholeAndLinksStay) {
    TempDir dir;
    fs::create_directory("sub");
    put("old.txt", "old text");
    ::chmod("old.txt", 0600);
    put("sub/aimed.txt", "aimed at");
    fs::create_symlink("sub/aimed.txt", "link.txt");
    fs::create_symlink("link.txt", "chain.txt");  // a link to a link
    fs::create_symlink("sub/later.txt", "dangling.txt");
    struct Case {
        const char* name;
        const char* written;  // the file that holds the text afterwards
    } cases[] = {
        {"new.txt", "new.txt"},
        {"old.txt", "old.txt"},
        {"link.txt", "sub/aimed.txt"},
        {"chain.txt", "sub/aimed.txt"},
        {"dangling.txt", "sub/later.txt"},
        {"OLD.TXT", "old.txt"},  // names are matched as DOS matches them
    };
    for (const Case& c : cases) {
        std::string text = std::string("through ") + c.name;
        EXPECT_EQ(dos::writeOutput(c.name, text), "") << c.name;
        EXPECT_EQ(slurp(c.written), text) << c.name;
    }
    EXPECT_TRUE(fs::is_symlink("link.txt"));
    EXPECT_TRUE(fs::is_symlink("chain.txt"));
    EXPECT_TRUE(fs::is_symlink("dangling.txt"));
    EXPECT_EQ(fs::status("old.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    expectOnly(".", {"sub", "new.txt", "old.txt", "link.txt", "chain.txt", "dangling.txt"});
    expectOnly("sub", {"aimed.txt", "later.txt"});

    // Dropped before commit: the old file as it was, nothing beside.
    {
        dos::OutputFile out("old.txt");
        EXPECT_EQ(out.way(), dos::OutputFile::Way::Replace);
        EXPECT_TRUE(out.write("half", 4));
    }
    EXPECT_EQ(slurp("old.txt"), "through OLD.TXT");
    expectOnly("sub", {"aimed.txt", "later.txt"});
}

TEST(OutputFile, FoldersBlockDevicesLoopsAndMissingFoldersAreRefused) {
    TempDir dir;
    fs::create_directory("folder");
    fs::create_symlink("folder", "to-folder");
    fs::create_symlink("loop-b", "loop-a");
    fs::create_symlink("loop-a", "loop-b");
    struct Case {
        const char* name;
        const char* sentence;
    } cases[] = {
        {"folder", "folder is a folder, not a file: nothing was written."},
        {"to-folder", "to-folder is a folder, not a file: nothing was written."},
        {"loop-a", "loop-a could not be written: its symbolic links go round in a loop."},
        {"nowhere/a.fms", "nowhere/a.fms: the folder nowhere does not exist."},
    };
    for (const Case& c : cases) {
        dos::OutputFile out(c.name);
        EXPECT_EQ(out.way(), dos::OutputFile::Way::Refused) << c.name;
        EXPECT_EQ(out.error(), c.sentence);
        EXPECT_FALSE(out.write("x", 1));
        EXPECT_FALSE(out.commit());
    }
    EXPECT_TRUE(fs::is_empty("folder"));
    EXPECT_EQ(dos::OutputFile("folder").errorNumber(), EISDIR);
    // A block device is a disk: a log is never written over one.
    if (::geteuid() == 0) {
        ASSERT_EQ(::mknod("disk", S_IFBLK | 0600, makedev(7, 200)), 0) << std::strerror(errno);
        EXPECT_EQ(dos::writeOutput("disk", "x"),
                  "disk is a block device: nothing was written to it.");
    }
}

TEST(OutputFile, FifosSocketsAndCharacterDevicesAreWrittenDirectly) {
    TempDir dir;
    std::string text(100000, 'p');  // more than a pipe holds at once
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    {
        // The reader opens while the writer waits for it, as a shell's does.
        auto reader = std::async(std::launch::async, [] {
            int fd = ::open("pipe", O_RDONLY);
            return readAll(fd).get();
        });
        EXPECT_EQ(dos::writeOutput("pipe", text), "");
        EXPECT_EQ(reader.get(), text);
        EXPECT_TRUE(fs::is_fifo("pipe"));
    }
    {
        // A reader that goes away: told, and the program goes on.
        auto reader = std::async(std::launch::async, [] { ::close(::open("pipe", O_RDONLY)); });
        dos::OutputFile out("pipe");
        reader.get();
        EXPECT_FALSE(out.write(text.data(), text.size()));
        EXPECT_EQ(out.error(), "pipe could not be written: its reader has gone.");
    }

    int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = (dir.path() / "socket").string();
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    auto received = std::async(std::launch::async, [listener] {
        return readAll(::accept(listener, nullptr, nullptr)).get();
    });
    EXPECT_EQ(dos::writeOutput("socket", text), "");
    EXPECT_EQ(received.get(), text);
    ::close(listener);
    EXPECT_EQ(dos::writeOutput("socket", "x"),
              "socket could not be written: nothing listens on the socket.");
    EXPECT_TRUE(fs::is_socket("socket"));

    if (::geteuid() != 0) GTEST_SKIP() << "character devices are made as root";
    // Devices of our own in the scratch folder: the null device takes
    // everything, the full device nothing; both stay devices.
    ASSERT_EQ(::mknod("null", S_IFCHR | 0600, makedev(1, 3)), 0) << std::strerror(errno);
    ASSERT_EQ(::mknod("full", S_IFCHR | 0600, makedev(1, 7)), 0);
    EXPECT_EQ(dos::writeOutput("null", text), "");
    EXPECT_EQ(dos::writeOutput("full", text), "full could not be written: the disk is full.");
    EXPECT_TRUE(fs::is_character_file("null"));
    EXPECT_TRUE(fs::is_character_file("full"));
    expectOnly(".", {"pipe", "socket", "null", "full"});
}

TEST(OutputFile, AFailedWriteKeepsTheOldFile) {
    TempDir dir;
    put("log.txt", "the old log");
    // A file-size limit of 8 KB, as `ulimit -f 8` sets it.
    EXPECT_EQ(inChild([] {
                  std::signal(SIGXFSZ, SIG_IGN);
                  rlimit limit{8192, 8192};
                  ::setrlimit(RLIMIT_FSIZE, &limit);
                  return dos::writeOutput("log.txt", std::string(20000, 'x'));
              }),
              "log.txt could not be written: it would pass the file-size limit; the old file is "
              "kept.");
    EXPECT_EQ(slurp("log.txt"), "the old log");
    expectOnly(".", {"log.txt"});

    // A folder that may not be written, and a file made read-only in one
    // that may: as a user without root's rights (root takes them back).
    ::chmod(".", 0755);
    fs::create_directory("shut");
    put("shut/log.txt", "kept");
    ::chmod("shut/log.txt", 0666);  // the file may be written, its folder not
    ::chmod("shut", 0555);
    fs::create_directory("open");
    put("open/log.txt", "read-only");
    ::chmod("open/log.txt", 0444);
    ::chmod("open", 0777);
    auto asUser = [](const char* name) {
        return inChild([name] {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                return std::string("no user to be");
            return dos::writeOutput(name, "new");
        });
    };
    EXPECT_EQ(asUser("shut/log.txt"),
              "shut/log.txt could not be written: the folder shut may not be written.");
    EXPECT_EQ(asUser("open/log.txt"),
              "open/log.txt could not be written: its permissions do not allow writing; the old "
              "file is kept.");
    EXPECT_EQ(slurp("shut/log.txt"), "kept");
    EXPECT_EQ(slurp("open/log.txt"), "read-only");
    expectOnly("open", {"log.txt"});
    ::chmod("shut", 0755);
}
