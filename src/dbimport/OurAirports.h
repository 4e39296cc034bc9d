#pragma once
// The OurAirports CSV files: airports.csv, runways.csv,
// airport-frequencies.csv and navaids.csv, told apart by their header rows
// and read by column name, so that added or reordered columns do no harm.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dbimport/Catalogue.h"
#include "dbimport/Csv.h"

namespace dbimport {

enum class CsvKind { Airports, Runways, Frequencies, Navaids };

class CsvTableReader {
  public:
    // The kind of table whose header row this is, if any.
    static std::optional<CsvKind> recognise(const std::vector<std::string>& header);

    CsvTableReader(Catalogue& catalogue, LineReport& report, CsvKind kind,
                   const std::vector<std::string>& header);

    // One record after the header row.
    void record(const std::vector<std::string>& fields, uint64_t lineNumber);

    static std::string surfaceName(std::string_view text);
    static std::optional<Service> serviceOf(std::string_view type);

  private:
    int column(std::string_view name) const;
    std::string_view get(const std::vector<std::string>& fields, int column) const;

    void airport(const std::vector<std::string>& fields, uint64_t lineNumber);
    void runway(const std::vector<std::string>& fields, uint64_t lineNumber);
    void frequency(const std::vector<std::string>& fields, uint64_t lineNumber);
    void navaid(const std::vector<std::string>& fields, uint64_t lineNumber);

    Catalogue& catalogue_;
    LineReport& report_;
    CsvKind kind_;
    std::unordered_map<std::string, int> columns_;
    // The columns used, looked up once.
    int ident_, type_, name_, lat_, lon_, elevation_, country_, region_, localCode_;
    int airportIdent_, length_, surface_, closed_, leIdent_, heIdent_, leLat_, leLon_, heLat_,
        heLon_;
    int frequencyMhz_, frequencyKhz_, variation_, associatedAirport_;
};

}  // namespace dbimport
