#pragma once
// The files of a directory by name and bytes, to compare a database before
// and after a crash, and to put it back.

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace directory_snapshot {

using Files = std::map<std::string, std::string>;  // name -> bytes; "(directory)" for one

// In one read: tests read world-size databases back after every crash.
inline std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

inline Files filesIn(const std::filesystem::path& dir) {
    Files files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files[e.path().filename()] =
            std::filesystem::is_directory(e.path()) ? "(directory)" : fileBytes(e.path());
    return files;
}

// The letter files only (".IDX").
inline Files letterFilesOf(const Files& files) {
    Files out;
    for (const auto& [name, bytes] : files)
        if (std::filesystem::path(name).extension() == ".IDX") out[name] = bytes;
    return out;
}

// The directory made to hold exactly these files (it may be ".").
inline void restore(const std::filesystem::path& dir, const Files& files) {
    std::filesystem::create_directories(dir);
    for (const auto& e : std::filesystem::directory_iterator(dir))
        std::filesystem::remove_all(e.path());
    for (const auto& [name, bytes] : files) std::ofstream(dir / name, std::ios::binary) << bytes;
}

}  // namespace directory_snapshot
