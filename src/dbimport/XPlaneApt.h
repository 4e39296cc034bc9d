#pragma once
// The airports of an X-Plane apt.dat (versions 1000 to 1200): airport,
// seaplane base and heliport headers (rows 1, 16, 17), land and water
// runways and helipads (100, 101, 102), frequencies (50-56 in tens of kHz,
// 1050-1056 in kHz) and the metadata rows (1302). Layout rows are skipped.

#include <optional>
#include <string_view>

#include "dbimport/Catalogue.h"
#include "dbimport/Place.h"

namespace dbimport {

class AptReader {
  public:
    AptReader(Catalogue& catalogue, LineReport& report) : catalogue_(catalogue), report_(report) {}

    // One line after the two header lines.
    void line(std::string_view text, uint64_t lineNumber);
    // The end of the file (or its "99" row).
    void finish();

    // Surface code of rows 100 and 102 to its abbreviation ("" if none).
    static const char* surfaceName(long code);

  private:
    void startAirport(int code, std::string_view text, uint64_t lineNumber);
    void landRunway(std::string_view text, uint64_t lineNumber);
    void waterRunway(std::string_view text, uint64_t lineNumber);
    void helipad(std::string_view text, uint64_t lineNumber);
    void frequency(int code, std::string_view text, uint64_t lineNumber);
    void metadata(std::string_view text, uint64_t lineNumber);
    void fallbackPosition(std::string_view text, size_t latField);

    Catalogue& catalogue_;
    LineReport& report_;
    bool open_ = false;
    bool closed_ = false;  // "[X]" in the name: a closed airport, left out
    bool ended_ = false;
    bool skipping_ = false;  // after a malformed airport header
    Place place_;
    std::vector<Frequency> legacy_;  // rows 50-56, used where 1050-1056 are absent
    // The position: the datum where the metadata gives one, else the middle
    // of the runway ends, else of the helipads, else a tower or start spot.
    double sumLat_ = 0, sumLon_ = 0, padLat_ = 0, padLon_ = 0;
    int points_ = 0, pads_ = 0;
    std::optional<double> datumLat_, datumLon_;
    std::optional<std::pair<double, double>> fallback_;
};

}  // namespace dbimport
