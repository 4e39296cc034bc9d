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
#include "dbimport/DatabaseWriter.h"
#include "dbimport/ImportSummary.h"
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

}  // namespace dbimport
