#pragma once
// Databases for the merge tests: letter files written from records, with
// chosen stamps, and read back as bytes and stamps.

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/NavaidRecord.h"
#include "dbmerge/Database.h"
#include "dos/Stamp.h"

namespace dbmerge::testing {

namespace fs = std::filesystem;

inline datafiles::NavaidRecord navaid(std::string_view id, std::string_view state,
                                      std::string_view name = "FIELD") {
    datafiles::NavaidRecord r{};
    r.id = id;
    r.state = state;
    r.name = name;
    r.navaidType = "A";
    r.latDegrees = "37";
    r.latMinutes = "37";
    r.lonDegrees = "122";
    r.lonMinutes = "22";
    r.runways[0] = "10L/28R 11870";
    r.frequencies[datafiles::kTower] = "120.5";
    return r;
}

inline dos::Stamp stampOn(int year, int month, int day, int hour = 12, int minute = 0) {
    return {static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day),
            static_cast<uint16_t>(hour << 11 | minute << 5)};
}

// A scratch directory, removed at the end; under /dev/shm when asked and
// there is one (the tests that write thousands of small databases).
class ScratchDir {
  public:
    explicit ScratchDir(bool inMemory = false) {
        fs::path base = fs::temp_directory_path();
        std::error_code ec;
        if (inMemory && fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
            base = "/dev/shm";
        std::string templ = (base / "dbmerge-XXXXXX").string();
        path_ = ::mkdtemp(templ.data());
    }
    ~ScratchDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }
    // The DOS name of the directory, ending in a separator.
    std::string dosDir(std::string_view sub) const { return (path_ / sub).string() + "/"; }

  private:
    fs::path path_;
};

// Letter files by name ("A.IDX", "a.IDX", "1.IDX") with their stamps.
struct DatabaseFiles {
    std::map<std::string, std::vector<datafiles::NavaidRecord>> records;
    std::map<std::string, dos::Stamp> stamps;
    std::map<std::string, std::string> tails;  // bytes of a torn last record
};

inline void writeDatabase(const fs::path& dir, const DatabaseFiles& db) {
    fs::create_directories(dir);
    for (const auto& [name, records] : db.records) {
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(records.data()),
                  static_cast<std::streamsize>(records.size() * sizeof(datafiles::NavaidRecord)));
        if (auto t = db.tails.find(name); t != db.tails.end()) out << t->second;
    }
    for (const auto& [name, stamp] : db.stamps) dos::setFileStamp((dir / name).string(), stamp);
}

// A database of all 26 letter files, empty unless given, every file with
// the same stamp.
inline DatabaseFiles allLetters(dos::Stamp stamp) {
    DatabaseFiles db;
    for (char c = 'A'; c <= 'Z'; ++c) {
        std::string name = std::string(1, c) + ".IDX";
        db.records[name];
        db.stamps[name] = stamp;
    }
    return db;
}

inline std::vector<datafiles::NavaidRecord> readRecords(const fs::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::vector<datafiles::NavaidRecord> records(static_cast<size_t>(in.tellg()) /
                                                 sizeof(datafiles::NavaidRecord));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(records.data()),
            static_cast<std::streamsize>(records.size() * sizeof(datafiles::NavaidRecord)));
    return records;
}

inline std::vector<std::string> idsIn(const fs::path& file) {
    std::vector<std::string> ids;
    for (const auto& r : readRecords(file)) ids.push_back(r.id.str() + "/" + r.state.str());
    return ids;
}

// Every file of a directory: its bytes and its stamp; a stamp from today on
// is "fresh" (the file was written and no stamp copied onto it).
struct FileState {
    std::string bytes;
    std::string stamp;
    friend bool operator==(const FileState&, const FileState&) = default;
};

inline std::map<std::string, FileState> directoryState(const fs::path& dir) {
    std::map<std::string, FileState> state;
    dos::Stamp today = dos::stampFromHostTime(std::time(nullptr) - 86400);
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary | std::ios::ate);
        FileState s;
        s.bytes.resize(static_cast<size_t>(in.tellg()));
        in.seekg(0);
        in.read(s.bytes.data(), static_cast<std::streamsize>(s.bytes.size()));
        dos::Stamp stamp = dos::fileStamp(entry.path().string());
        s.stamp = stamp.date >= today.date ? "fresh" : std::to_string(stamp.packed());
        state[entry.path().filename().string()] = std::move(s);
    }
    return state;
}

}  // namespace dbmerge::testing
