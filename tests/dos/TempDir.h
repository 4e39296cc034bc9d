#pragma once
// A scratch directory that is the current directory for one test.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A directory in memory when there is one: tests that flush files thousands
// of times (the crash tests) run there, as a crash that kills the program
// leaves the same files on any file system.
inline std::filesystem::path memoryBackedTempBase() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

class TempDir {
  public:
    explicit TempDir(const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        std::string templ = (base / "veltaris-XXXXXX").string();
        path_ = ::mkdtemp(templ.data());
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~TempDir() {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(path_);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::filesystem::path old_;
};
