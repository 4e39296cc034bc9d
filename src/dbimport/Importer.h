#pragma once
// The import as a whole: reads every file (its format recognised from its
// content), keeps the places that the options choose, maps them to records
// and writes the letter files of the target directory, replacing them only
// when everything succeeded.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "datafiles/NavaidRecord.h"
#include "dbimport/Mapping.h"
#include "dbimport/Place.h"

namespace dbimport {

struct Box {
    double south, west, north, east;  // signed degrees; west > east crosses 180
    bool contains(double lat, double lon) const;
};

struct ImportOptions {
    std::optional<Box> box;
    std::vector<std::string> regions;  // upper case
    std::array<bool, kPlaceKinds> kinds{true, true, true, true, true, true, true};
    LongIds longIds = LongIds::Keep;  // identifiers longer than three characters
    double maxBadShare = 0.01;        // of a file's data lines
    bool progress = false;            // a progress bar on standard error
    bool quiet = false;               // no summary
};

// Why places were left out; the summary counts them by kind. LongId: an
// identifier longer than three characters under --long-ids=drop; BadId: one
// whose (last three) characters are not all letters and digits.
enum class LeftOut { Region, Kind, LongId, BadId, Clash, NoPosition };
constexpr int kLeftOutReasons = 6;

struct ImportSummary {
    std::array<uint64_t, kPlaceKinds> kept{};
    std::array<std::array<uint64_t, kLeftOutReasons>, kPlaceKinds> leftOut{};
    uint64_t closed = 0;
    uint64_t records = 0;
    uint64_t badLines = 0;
    uint64_t localizers = 0;  // ILS lines written
    uint64_t digitFiles = 0;  // records in files of identifiers that start with a digit
    uint64_t lastThree = 0;   // records whose id is the last three characters of a longer one
};

// The result of reading: every record in the order it is written, by file.
struct LetterFiles {
    // Files by their one-character name ('A'..'Z', '0'..'9').
    std::vector<std::pair<char, std::vector<datafiles::NavaidRecord>>> files;
};

class Importer {
  public:
    Importer(ImportOptions options, std::function<void(const std::string&)> message);

    // Reads one file; false (with a message) when the import must stop.
    bool readFile(const std::string& path);
    // Maps and orders the places read, and hands the letter files over one
    // at a time in the order of their names: all of A..Z, the digits when
    // they hold records.
    using LetterSink = std::function<void(char letter, std::vector<datafiles::NavaidRecord>&&)>;
    void finish(const LetterSink& sink);
    // The same, all files at once.
    LetterFiles finish();
    const ImportSummary& summary() const { return summary_; }

  private:
    struct State;
    std::shared_ptr<State> state_;
    ImportOptions options_;
    std::function<void(const std::string&)> message_;
    ImportSummary summary_;
};

// Writes letter files into a new directory inside the target, one at a time,
// and moves them in only when all are written (commit); without a commit the
// target stays as it was. A letter file whose bytes would not change is left
// as it is, with its date stamp; digit files of an earlier import that were
// not written are removed by the commit.
class DatabaseWriter {
  public:
    DatabaseWriter(std::string targetDir, std::function<void(const std::string&)> message);
    ~DatabaseWriter();
    DatabaseWriter(const DatabaseWriter&) = delete;
    DatabaseWriter& operator=(const DatabaseWriter&) = delete;

    // Makes the target if need be and the new directory; false with a
    // message when the target cannot be used.
    bool open();
    void write(char letter, const std::vector<datafiles::NavaidRecord>& records);
    void commit();

  private:
    struct Cleanup;
    std::string targetDir_, target_;
    std::function<void(const std::string&)> message_;
    std::unique_ptr<Cleanup> cleanup_;
    std::vector<char> written_, changed_;
};

// Writes the letter files (all of A..Z, the others when they hold records)
// into a new directory beside the target and moves them in only when all are
// written; false with a message when the target cannot be used.
bool writeDatabase(const std::string& targetDir, const LetterFiles& files,
                   const std::function<void(const std::string&)>& message);

std::string summaryText(const ImportSummary& summary);

}  // namespace dbimport
