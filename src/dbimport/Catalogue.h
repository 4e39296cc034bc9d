#pragma once
// What the readers hand over: finished places, and the parts that belong to
// an airport of another file (localizers from nav.dat, runways and
// frequencies from the OurAirports files), keyed by the airport's identifier.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dbimport/Place.h"

namespace dbimport {

// Counts the lines of one file and reports the malformed ones.
class LineReport {
  public:
    LineReport(std::string fileName, std::function<void(const std::string&)> print)
        : fileName_(std::move(fileName)), print_(std::move(print)) {}

    void dataLine() { ++dataLines_; }
    void bad(uint64_t lineNumber, std::string_view why);

    uint64_t dataLines() const { return dataLines_; }
    uint64_t badLines() const { return badLines_; }
    const std::string& fileName() const { return fileName_; }

    // Messages beyond this many per file are counted, not printed.
    static constexpr uint64_t kPrintedPerFile = 20;

  private:
    std::string fileName_;
    std::function<void(const std::string&)> print_;
    uint64_t dataLines_ = 0;
    uint64_t badLines_ = 0;
};

class Catalogue {
  public:
    // Takes a finished place; the import decides whether it is kept.
    std::function<void(Place&&)> addPlace;

    std::unordered_map<std::string, std::vector<Localizer>> localizers;
    std::unordered_map<std::string, std::vector<Runway>> runways;
    std::unordered_map<std::string, std::vector<Frequency>> frequencies;

    uint64_t closedAirports = 0;  // marked closed in the data, never kept

    uint32_t nextOrder() { return order_++; }

  private:
    uint32_t order_ = 0;
};

}  // namespace dbimport
