#include "dos/Program.h"

#include <dirent.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "dos/HostPath.h"
#include "dos/Version.h"

extern char** environ;

namespace dos {
namespace {

bool isExecutableFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// Keeps SIGINT and SIGQUIT ignored for as long as it lives.
class IgnoredInterrupts {
  public:
    IgnoredInterrupts() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGINT, &ignore, &savedInt_);
        ::sigaction(SIGQUIT, &ignore, &savedQuit_);
    }
    ~IgnoredInterrupts() {
        ::sigaction(SIGINT, &savedInt_, nullptr);
        ::sigaction(SIGQUIT, &savedQuit_, nullptr);
    }
    IgnoredInterrupts(const IgnoredInterrupts&) = delete;
    IgnoredInterrupts& operator=(const IgnoredInterrupts&) = delete;

  private:
    struct sigaction savedInt_ {};
    struct sigaction savedQuit_ {};
};

std::vector<char*> pointers(const std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (const std::string& t : texts) out.push_back(const_cast<char*>(t.c_str()));
    out.push_back(nullptr);
    return out;
}

}  // namespace

std::string executableFile(const std::vector<std::string>& dosNames) {
    if (dosNames.empty()) return {};
    auto separatorAfter = [](std::string_view name) {
        size_t at = name.find_last_of("\\/");
        return at == std::string_view::npos ? 0 : at + 1;
    };
    const std::string& first = dosNames.front();
    size_t leafStart = separatorAfter(first);
    std::vector<std::string> leaves;
    for (const std::string& name : dosNames)
        if (separatorAfter(name) == leafStart && name.size() > leafStart)
            leaves.push_back(name.substr(leafStart));
    for (size_t i = 0, named = leaves.size(); i < named; ++i) {
        size_t dot = leaves[i].rfind('.');
        if (dot == std::string::npos || dot == 0) continue;
        std::string_view ext = std::string_view(leaves[i]).substr(dot);
        if (equalsIgnoreCase(ext, ".EXE") || equalsIgnoreCase(ext, ".COM"))
            leaves.push_back(leaves[i].substr(0, dot));
    }
    std::string dir = leafStart == 0 ? "" : hostPath(std::string_view(first).substr(0, leafStart));
    if (!dir.empty() && dir.back() != '/') dir += '/';
    std::vector<std::string> entries;
    if (DIR* d = ::opendir(dir.empty() ? "." : dir.c_str())) {
        while (const dirent* e = ::readdir(d)) entries.emplace_back(e->d_name);
        ::closedir(d);
    }
    // As for every DOS name: the exact spelling first, else the first
    // entry in bytewise order that matches ignoring case.
    for (const std::string& leaf : leaves) {
        const std::string* match = nullptr;
        for (const std::string& entry : entries) {
            if (entry == leaf) {
                match = &entry;
                break;
            }
            if (equalsIgnoreCase(entry, leaf) && (!match || entry < *match)) match = &entry;
        }
        if (match && isExecutableFile(dir + *match)) return dir + *match;
    }
    return {};
}

ProgramEnd runProgram(const std::string& path, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment) {
    std::vector<std::string> argvTexts{path};
    argvTexts.insert(argvTexts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = pointers(argvTexts);
    std::vector<char*> envp = pointers(environment);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    ProgramEnd end;
    IgnoredInterrupts ignored;
    pid_t pid = 0;
    int error = ::posix_spawn(&pid, path.c_str(), nullptr, &attr, argv.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    if (error != 0) {
        end.code = error;
        return end;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            end.code = errno;
            return end;
        }
    }
    if (WIFSIGNALED(status)) {
        end.kind = ProgramEnd::Kind::Signalled;
        end.code = WTERMSIG(status);
    } else {
        end.kind = ProgramEnd::Kind::Exited;
        end.code = WEXITSTATUS(status);
    }
    return end;
}

std::vector<std::string> currentEnvironment() {
    std::vector<std::string> out;
    for (char** e = environ; e && *e; ++e) out.emplace_back(*e);
    return out;
}

std::optional<int> helpOnlyCommandLine(int argc, char** argv, const char* program,
                                       const char* usage, const char* help) {
    if (argc <= 1) return std::nullopt;
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        std::fputs(help, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        printVersion(program);
        return 0;
    }
    std::fprintf(stderr, "%s: unexpected argument '%s'\n%sTry '%s --help'.\n", program, argv[1],
                 usage, program);
    return 2;
}

int currentProcessId() {
    return static_cast<int>(::getpid());
}

bool processRunning(int pid) {
    if (pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace dos
